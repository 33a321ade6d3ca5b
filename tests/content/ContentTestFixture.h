#pragma once
// What the content tests share: the sample game the build made (the build folder, with gfx/, snd/ and
// fx/ beneath it), a renderer made the way the game makes it with those folders as its graphics and
// effect folders, a sound manager on the null output reading the sound folder, pixels compared with a
// tolerance, and frames written as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GLog.h"
#include "platform/BassDevice.h"
#include "platform/Utf16.h"
#include "render/RenderTestFixture.h"
#include "sound/GSndManager.h"
#include "tools/contentbuild/GamePath.h"
#include "tools/contentbuild/StartupData.h"

namespace ContentTest
{

namespace startup = contentbuild::startup;
using contentbuild::GameFilePath;

// The game folder the build filled: the build folder (the test program lives in <build>/tests).
inline std::filesystem::path GameFolder()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
inline std::filesystem::path GfxFolder()
{
    return GameFolder() / "gfx";
}
inline std::filesystem::path SndFolder()
{
    return GameFolder() / "snd";
}
// A path as the engine's file calls take it.
inline std::u16string Wide(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.string());
}

// Each channel of two 0xRRGGBB colours within the tolerance.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}
// The colour scaled by a factor, channel by channel (what a fade over black gives).
inline std::uint32_t Scaled(std::uint32_t rgb, float factor)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<std::uint32_t>(static_cast<float>((rgb >> shift) & 0xFF) * factor + 0.5f) << shift;
    return out;
}

// A renderer over the built game's graphics and effect folders, and a sound manager on the null output
// over its sound folder; the logs go to the test's temporary folder.
class BuiltGameTest : public RenderTest::RendererTest
{
protected:
    void SetUp() override
    {
        m_createRenderer = false;
        RendererTest::SetUp();
        m_callback.gfxFolder = GfxFolder();
        m_callback.effectFolder = GameFolder() / "fx";
        m_renderer = GE20::GERender_CreateGERenderer(&m_callback, 0, m_hWnd);
        ASSERT_NE(m_renderer, nullptr);
        BassDevice_SetForceNullOutput(true);
        m_sounds = new GE20::CGSndManager;
        ASSERT_TRUE(m_sounds->Init(Wide(SndFolder()).c_str(), nullptr));
        // The game enters the sound folder to load the sound-name table.
        std::filesystem::current_path(SndFolder());
        ASSERT_TRUE(m_sounds->LoadSoundNames());
    }
    void TearDown() override
    {
        if (m_sounds)
        {
            m_sounds->CleanUp();
            m_sounds->Release();
        }
        BassDevice_SetForceNullOutput(false);
        RendererTest::TearDown();
    }

    // Clears to black and begins the scene; the transforms of the game space applied.
    void BeginFrame()
    {
        ASSERT_EQ(m_renderer->Clear(1.0f), S_OK);
        ASSERT_EQ(m_renderer->BeginScene(), S_OK);
        m_renderer->ApplyTransforms();
    }
    void EndFrame() { m_renderer->EndScene(); }
    std::uint32_t Rgb(int x, int y) const { return Pixel(x, y) & 0xFFFFFFu; }

    // With GE_CONTENT_SCREENSHOTS naming a folder, the frame drawn since the last Present is written
    // there as <name>.png.
    void WriteScreenshot(const std::string& name) const { WriteFrameTo("GE_CONTENT_SCREENSHOTS", name); }

    GE20::CGSndManager* m_sounds = nullptr;
};

} // namespace ContentTest
