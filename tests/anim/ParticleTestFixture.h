#pragma once
// What the particle-system tests share: a renderer without a device (enough for records and the
// simulation; materials built on it keep their exported record), files written and read through the
// engine's file class, a log file in the test's folder, and the known start of the 15-bit random
// sequence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogLines.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ExtParticleSystem.h"
#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "core/GLog.h"
#include "platform/WinText.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"
#include "render/RenderTestFixture.h"

namespace ParticleTest
{

// WinRand() after WinSrand(1), draw by draw.
constexpr int kSeed1[] = {41,    18467, 6334,  26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145,
                          23281, 16827, 9961,  491,   2995,  11942, 4827,  5436,  32391, 14604, 3902, 153,
                          292,   12382, 17421, 18716, 19718, 19895, 5447,  21726, 14771, 11538, 1869, 19912};

// Draw i of that sequence as a unit value, and as a signed one.
inline float U(int i)
{
    return static_cast<float>(kSeed1[i]) / 32768.0f;
}
inline float S(int i)
{
    return 2.0f * U(i) - 1.0f;
}

class ParticleRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    void SetUp() override
    {
        const std::u16string folder = Utf8ToUtf16(m_dir.Str());
        GE20::GELog_SetWorkFolder(folder.c_str());
        GE20::GELog_Reset(u"particles.log", true);
        WinSrand(1);
    }
    void TearDown() override
    {
        GE20::GELog_Shutdown();
        m_renderer->Release();
    }

    template <class TSystem> TSystem* Create()
    {
        return static_cast<TSystem*>(GE20::GEParticle_CreateByClassID(TClassID<TSystem>(), m_renderer));
    }

    // The system's record as GEParticle_SaveToStream writes it.
    std::string Save(GE20::CParticleSystem* pSystem, const std::string& name = "out.psf2")
    {
        return WriteWith(
            [pSystem](GE20::CGFile& file) { return GE20::GEParticle_SaveToStream(pSystem, file); }, name);
    }
    // The system read back from the bytes, or null.
    GE20::CParticleSystem* Load(const std::string& bytes, const std::string& name = "in.psf2")
    {
        EXPECT_TRUE(m_dir.Write(name, bytes));
        return GE20::GEParticle_LoadFromFile(PathOf(name).c_str(), m_renderer);
    }

    std::vector<std::string> LogLines() const { return ReadLogLines(m_dir / "particles.log"); }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : LogLines())
            if (l == line)
                return true;
        return false;
    }

    RenderTest::KeepCurrentDir m_keepDir;
    GE20::CGERenderer* m_renderer = new GE20::CGERenderer;

private:
    template <class TSystem> static int TClassID()
    {
        if constexpr (std::is_same_v<TSystem, GE20::CGeneralParticleSystem>)
            return GE20::EGParticleClass_General;
        else if constexpr (std::is_same_v<TSystem, GE20::C3StateParticleSystem>)
            return GE20::EGParticleClass_3State;
        else
            return GE20::EGParticleClass_Ext;
    }
};

} // namespace ParticleTest
