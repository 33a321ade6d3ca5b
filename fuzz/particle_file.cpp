// Fuzzes the ".psf2" reader. Whatever loads is listed through its properties, simulated for a few
// steps when its pool and pre-simulation are small, written back, read again and written once more:
// both writes must be equal.

#include <cstdint>
#include <string>

#include "anim/ParticleFactory.h"
#include "anim/QuadParticleSystem.h"
#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
// Simulating larger pools or longer pre-simulations only costs time.
constexpr int kMaxSimulatedParticles = 256;
constexpr float kMaxForcedTime = 4.0f;

CParticleSystem* LoadFrom(const std::string& path, CGERenderer* pRenderer)
{
    return GEParticle_LoadFromFile(Utf8ToUtf16(path).c_str(), pRenderer);
}

bool SaveTo(CParticleSystem* pSystem, const std::string& path)
{
    CGFile file;
    return fuzz::OpenForWriting(file, path) && GEParticle_SaveToStream(pSystem, file);
}

void Exercise(CParticleSystem& system)
{
    CEditParamValue value;
    for (int i = 0; i < system.GetParamCount(); ++i)
        system.GetParam(system.GetParamName(i), value);
    auto& quad = static_cast<CQuadParticleSystem&>(system);
    const int nCount = quad.GetEmitter().m_nParticlesCount;
    if (nCount < 0 || nCount > kMaxSimulatedParticles || !(system.GetOnResetForceTime() <= kMaxForcedTime))
        return;
    system.Reset();
    for (float dt : {0.0f, 0.02f, 0.5f, 3.0f, 30.0f})
        system.Update(dt);
    system.Render();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("particle");
    // A renderer without a device, as the tools use: materials keep their records.
    static CGERenderer* const pRenderer = []
    {
        scratch.StartLog();
        return new CGERenderer;
    }();
    if (!WriteWhole(scratch.input, data, size))
        return 0;
    WinSrand(1);
    CParticleSystem* pSystem = LoadFrom(scratch.input, pRenderer);
    if (!pSystem)
        return 0;
    Exercise(*pSystem);
    Check(SaveTo(pSystem, scratch.output));
    pSystem->Release();

    CParticleSystem* pAgain = LoadFrom(scratch.output, pRenderer);
    Check(pAgain != nullptr);
    Check(SaveTo(pAgain, scratch.again));
    pAgain->Release();
    Check(ReadWhole(scratch.output) == ReadWhole(scratch.again));
    return 0;
}
