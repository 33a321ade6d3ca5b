#pragma once
// The sample game's music, composed in code: short stereo pieces that loop without a seam (what runs
// past the end of a piece is folded onto its start).

#include "SoundGen.h"

namespace contentbuild
{

// Each piece as long as the seconds asked, which should be whole bars of its tempo.
CSoundClip ComposeMainMenuTheme(float seconds); // bright, C major, 120 beats a minute
CSoundClip ComposeMapTheme(float seconds);      // light plucks over a pad, D major
CSoundClip ComposeLevelTheme(float seconds);    // calm and a little mysterious, A minor
CSoundClip ComposeIntroAmbience(float seconds); // soft chords, wind and chimes in C major, meant to
                                                // sound under the main-menu theme
} // namespace contentbuild
