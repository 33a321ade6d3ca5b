#pragma once
// Particle files of the sample game: a general particle system drawing one generated texture, made by
// the particle factory, set by property name and written with the engine's particle writer.

#include <filesystem>
#include <functional>

#include "PropertySet.h"

namespace GE20
{
class CGERenderer;
} // namespace GE20

namespace contentbuild
{

// Destination blend factors of the particle materials.
constexpr int PARTICLE_BLEND_ONE = 2;           // D3DBLEND_ONE: the particles add light
constexpr int PARTICLE_BLEND_INV_SRC_ALPHA = 6; // D3DBLEND_INVSRCALPHA: they cover what is behind

// Writes a general particle system whose material draws the texture (a path under the graphics folder)
// without depth test. The emitter starts as one burst: one particle born at once, living one life of a
// second, no spin or motion; the function sets the rest. False when a property was refused or the file
// cannot be written.
bool WriteParticleSystem(const std::filesystem::path& path, GE20::CGERenderer* renderer,
                         const char16_t* texture, int blendDst,
                         const std::function<void(CPropertySet&)>& emitter);

} // namespace contentbuild
