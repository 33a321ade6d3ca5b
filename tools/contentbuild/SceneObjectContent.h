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

// The garden's lively objects: a firefly, sparkles over the pond, and the click and hover sounds the
// scene's buttons and hint markers play. False (printed) when something was refused.
bool AddSceneObjects(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::IGLVCAPI& scene);

// A skip button of a puzzle close-up, its top-left corner at the point, that clicks. False (printed)
// when something was refused.
bool AddSkipButton(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::IGLVCAPI& scene, float x,
                   float y);

// The replace template whose flight starts at once, without the found object's pulse first.
inline constexpr const char16_t* REPLACE_AT_ONCE = u"replace_at_once";

// The templates frame's objects: the hint markers (one object asked for, several asked for,
// automatic), "appear_default", "replace_default", REPLACE_AT_ONCE, the dialog balloons "blmsg_default" and
// "blmsg_DefTextHint", the I-spy line "str_ispy_default" and the black bar's sender
// "SendToBlackBar_default". False (printed) when something was refused.
bool AddObjectTemplates(const CContentFolder& folder, GE20::CGERenderer* pRenderer,
                        GE20::IGLVCAPI& templates);

// Where the orchard's counter stands: its apple's centre, clear of the border's bar and targets tab.
constexpr float ORCHARD_COUNTER_X = 720.0f, ORCHARD_COUNTER_Y = 132.0f;

// A scene's texts: the message "txtmsg_orchard" with an apple as its icon, the counter
// "counter_apples" of five on an apple and the number "num_apples_left" (hidden). False (printed) when
// something was refused.
bool AddSceneTexts(const CContentFolder& folder, GE20::CGERenderer* pRenderer, GE20::IGLVCAPI& scene);

} // namespace contentbuild
