#pragma once
// The sample game's river: a scene where a boat sails a spline path along the water, a cloud circles
// the sky on an ellipse and a school of fish crosses the river. The river-assets part writes its
// pictures and the fish animation (gfx/river_fish.sat) first; the first level then places the scene.

#include "ContentBuild.h"

namespace GE20
{
class CGERenderer;
class CGLevelFrame;
} // namespace GE20

namespace contentbuild
{

// The frame "River" with its backdrop, the boat and cloud paths and the fish layer, added to the
// parent frame. False (printed) when something was refused.
bool AddRiverScene(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::CGLevelFrame& parent);

} // namespace contentbuild
