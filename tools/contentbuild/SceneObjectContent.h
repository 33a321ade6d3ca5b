#pragma once
// The sample game's scene objects that a level places: what plays and shows in a scene, and the
// templates the logic copies. They read what the object-assets part wrote (gfx/firefly.sat,
// gfx/sparkle.psf2, the buttons' pictures and sounds), so that part runs first.

#include "ContentBuild.h"

namespace GE20
{
class CGERenderer;
class IGLVCAPI;
} // namespace GE20

namespace contentbuild
{

// The garden's lively objects: a firefly, sparkles over the pond, a push button and a skip button
// that click, and the click and hover sounds they play. False (printed) when something was refused.
bool AddSceneObjects(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::IGLVCAPI& scene);

// The templates frame's objects: the hint markers (one object asked for, several asked for,
// automatic), "appear_default" and "replace_default". False (printed) when something was refused.
bool AddObjectTemplates(const CContentFolder& folder, GE20::CGERenderer* pRenderer,
                        GE20::IGLVCAPI& templates);

} // namespace contentbuild
