#pragma once
// The pictures of the intro movie, generated into the graphics folder's "Intro" folder. Every picture
// is a power of two on each side (the texture loader pads other sizes), and the movie stretches it
// over a quad of the size its scene needs.

#include <filesystem>

namespace contentbuild
{

// The texture names the intro's layers use, relative to the graphics folder.
namespace intro_pictures
{
inline constexpr const char16_t* DAWN = u"Intro\\dawn.png";
inline constexpr const char16_t* NIGHT = u"Intro\\night.png";
inline constexpr const char16_t* SUN = u"Intro\\sun.png";
inline constexpr const char16_t* HILLS = u"Intro\\hills.png";
inline constexpr const char16_t* MOUNTAINS = u"Intro\\mountains.png";
inline constexpr const char16_t* FOREST = u"Intro\\forest.png";
inline constexpr const char16_t* MEADOW = u"Intro\\meadow.png";
inline constexpr const char16_t* CLEARING = u"Intro\\clearing.png";
inline constexpr const char16_t* ZUB = u"Intro\\zub.png";
inline constexpr const char16_t* TITLE = u"Intro\\title.png";
} // namespace intro_pictures

// Writes every picture above; false after printing why.
bool WriteIntroPictures(const std::filesystem::path& gfx);

} // namespace contentbuild
