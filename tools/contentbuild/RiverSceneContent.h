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

// Where the boat moors at the end of its run (its centre), in sight in the middle of the river.
constexpr float BOAT_MOORING_X = 560.0f, BOAT_MOORING_Y = 380.0f;

// The frame "River" with its backdrop, the boat and cloud paths and the fish layer, added to the
// parent frame. False (printed) when something was refused.
bool AddRiverScene(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::CGLevelFrame& parent);

} // namespace contentbuild
