#pragma once
// The sample game's keypad: a close-up of the shed's lock whose keys type a code into an edit string
// and feed a sequence trigger with the same digits. The pictures part writes the panel and the key
// faces (gfx/keypad_*.png); the first level places the close-up.

#include "ContentBuild.h"

namespace GE20
{
class CGERenderer;
class CGLevelFrame;
} // namespace GE20

namespace contentbuild
{

// How far the keypad stands below its first place (panel centred on the screen): its panel clear of
// the border's bar.
inline constexpr float KEYPAD_DROP = 30.0f;

// The code the keypad opens with, typed key by key.
inline constexpr const char16_t* KEYPAD_CODE = u"1793";

// Writes the keypad's panel and key faces; false (printed) when a picture cannot be written.
bool BuildKeypadPictures(const CContentFolder& folder);

// Adds the close-up "Keypad" under the parent frame: the panel, the code line "edit_string_keypad",
// the keys "btn_key_1" .. "btn_key_9" and "btn_key_clean", and "sequence_trigger_keypad". False
// (printed) when something was refused.
bool AddKeypadScene(GE20::CGERenderer* pRenderer, GE20::CGLevelFrame& parent);

} // namespace contentbuild
