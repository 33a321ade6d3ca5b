#pragma once
// What the content tests share: the sample game the build made (the build folder, with gfx/, snd/ and
// fx/ beneath it), a renderer made the way the game makes it with those folders as its graphics and
// effect folders, a sound manager on the null output reading the sound folder, pixels compared with a
// tolerance, and frames written as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "BuildDir.h"
#include "TempDir.h"
#include "core/GLog.h"
#include "gui/GUIManager3.h"
#include "level/Level.h"
#include "platform/BassDevice.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"
#include "render/RenderTestFixture.h"
#include "render/ScaledColour.h"
#include "sound/GSndManager.h"
#include "tools/contentbuild/GamePath.h"
#include "tools/contentbuild/StartupData.h"

namespace ContentTest
{

namespace startup = contentbuild::startup;
using contentbuild::GameFilePath;

// A temporary game folder holding copies of the built files a test reads. The engine opens its files
// for exclusive reading, as the game does, so test programs running at once cannot all read the built
// ones themselves.
class CGameCopy
{
public:
    // Paths relative to the game folder, of files or whole folders.
    explicit CGameCopy(std::initializer_list<std::string_view> entries)
    {
        std::error_code ec;
        for (std::string_view entry : entries)
        {
            const std::filesystem::path to = m_dir / entry;
            std::filesystem::create_directories(to.parent_path(), ec);
            std::filesystem::copy(BuildDir() / entry, to, std::filesystem::copy_options::recursive, ec);
            m_copied = m_copied && !ec;
        }
    }

    // Whether every entry was copied.
    bool Valid() const { return m_dir.Valid() && m_copied; }
    const std::filesystem::path& Root() const { return m_dir.Path(); }
    std::filesystem::path Gfx() const { return m_dir / "gfx"; }
    std::filesystem::path Snd() const { return m_dir / "snd"; }

private:
    TempDir m_dir;
    bool m_copied = true;
};

// A path as the engine's file calls take it.
inline std::u16string Wide(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.string());
}

using MaterialTest::Near;
using RenderTest::Scaled;

// A renderer over a copy of the built game's graphics and effect folders, and a sound manager on the
// null output over its sound folder, both made as the game makes them; the logs go to the test's
// temporary folder.
class BuiltGameTest : public RenderTest::RendererTest
{
protected:
    // The built files the test reads besides the effects and the sound table (see CGameCopy).
    explicit BuiltGameTest(std::initializer_list<std::string_view> files) : m_game(files) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_game.Valid() && m_engineFiles.Valid());
        m_createRenderer = false;
        RendererTest::SetUp();
        m_callback.gfxFolder = m_game.Gfx();
        m_callback.effectFolder = m_engineFiles.Root() / "fx";
        m_renderer = GE20::GERender_CreateGERenderer(&m_callback, 0, m_hWnd);
        ASSERT_NE(m_renderer, nullptr);
        BassDevice_SetForceNullOutput(true);
        m_sounds = new GE20::CGSndManager;
        ASSERT_TRUE(m_sounds->Init(Wide(m_engineFiles.Snd()).c_str(), nullptr));
        // The game enters the sound folder to load the sound-name table.
        std::filesystem::current_path(m_engineFiles.Snd());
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

    CGameCopy m_game;
    CGameCopy m_engineFiles{"fx", "snd"};
    GE20::CGSndManager* m_sounds = nullptr;
};

// The built game with a GUI manager over its graphics folder (whose fonts and strings the windows and
// level texts use); the graphics folder is current, as the game enters it before opening a window.
class BuiltGuiTest : public BuiltGameTest
{
protected:
    BuiltGuiTest() : BuiltGameTest({"gfx"}) {}

    void SetUp() override
    {
        BuiltGameTest::SetUp();
        m_gui = new GE20::CGUIManager3;
        ASSERT_TRUE(m_gui->Init(m_sounds, m_renderer, Wide(m_game.Gfx()).c_str()));
        m_gui->SetScreenRect(0, 0, 800, 600);
        std::filesystem::current_path(m_game.Gfx());
    }
    void TearDown() override
    {
        if (m_gui)
        {
            m_gui->CleanUp();
            m_gui->Release();
        }
        BuiltGameTest::TearDown();
    }

    GE20::CGUIManager3* m_gui = nullptr;
};

// A level of the built game loaded as the game loads it: with the sound manager and the GUI manager.
class BuiltLevelTest : public BuiltGuiTest
{
protected:
    explicit BuiltLevelTest(const char* levelFile) : m_levelFile(levelFile) {}

    void SetUp() override
    {
        BuiltGuiTest::SetUp();
        m_level = GE20::CGLevel::LoadFromFile(Wide(m_game.Gfx() / m_levelFile).c_str(), m_renderer, m_gui,
                                              m_sounds);
        ASSERT_NE(m_level, nullptr) << m_levelFile;
    }
    void TearDown() override
    {
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        BuiltGuiTest::TearDown();
    }

    // The level drawn as the game draws it; with GE_CONTENT_SCREENSHOTS set, written as <name>.png.
    void Shot(const std::string& name)
    {
        BeginFrame();
        m_level->Render(m_renderer);
        m_level->RenderTopLayer(m_renderer);
        EndFrame();
        WriteScreenshot(name);
    }

    const char* m_levelFile;
    GE20::CGLevel* m_level = nullptr;
};

} // namespace ContentTest
