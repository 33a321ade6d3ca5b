#pragma once
// What the scripted plays of the sample game's mini-game levels share: the level loaded from the built
// graphics folder on the offscreen device, its games dealt with a fixed seed (as the game does after
// loading a level), clicks on a fixed tick of 20 ms, frames written to <build>/tests/screenshots/ under
// the level's prefix, the active scene, a scene's game, and the level's completions.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <span>
#include <string>

#include "Held.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevelContent.h"

namespace LevelTest
{

class GamesLevelPlayFixture : public MaterialTest::MaterialRendererTest
{
protected:
    GamesLevelPlayFixture(const char16_t* pszLevelFile, std::span<const contentbuild::SGamesScene> scenes,
                          const char* pszShotPrefix)
        : m_pszLevelFile(pszLevelFile), m_scenes(scenes), m_pszShotPrefix(pszShotPrefix)
    {
    }

    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        m_forward.gfxFolder = MaterialTest::BuildDir() / "gfx";
        const std::u16string path = Utf8ToUtf16((MaterialTest::BuildDir() / "gfx" / m_pszLevelFile).string());
        m_level = GE20::CGLevel::LoadFromFile(path.c_str(), m_renderer, nullptr, nullptr);
        ASSERT_NE(m_level, nullptr);
        m_level->SetUserHandler(&m_handler);
        m_play.m_pLevel = m_level;
        // A fresh level deals its games, as the game does after loading one.
        WinSrand(42);
        m_level->ResetObjects();
    }
    void TearDown() override
    {
        m_held.clear();
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        MaterialRendererTest::TearDown();
    }

    // A click, then the time it takes to show (a tenth of a second unless given).
    void Click(float x, float y, float fWait = 0.1f)
    {
        m_play.Click(x, y);
        m_play.RunFor(fWait);
    }
    void Shot(const std::string& name)
    {
        BeginFrame();
        m_level->Render(m_renderer);
        EndFrame();
        SaveScreenshot(m_pszShotPrefix + name + ".png");
    }
    std::string ActiveFrameName()
    {
        GE20::CGLevelFrame* pFrame = m_level->GetActiveFrame();
        const std::string name = pFrame ? LevelTest::Text(pFrame->GetName()) : "";
        if (pFrame)
            pFrame->Release();
        return name;
    }
    // The game of the scene, held.
    template <class T> T* Game(int nScene)
    {
        Held<GE20::CGLevelFrame> root(m_level->GetRootFrame());
        Held<GE20::CGLevelFrame> scene(
            root->FindFrameByPath(m_scenes[static_cast<std::size_t>(nScene)].path));
        GE20::CGLevelObject* pGame =
            scene ? scene->FindObject(m_scenes[static_cast<std::size_t>(nScene)].game) : nullptr;
        m_held.emplace_back(pGame);
        return static_cast<T*>(pGame);
    }
    // Frames past the moment a won scene stays shown, its game solved: the next scene has opened (or
    // the level has ended) once this returns.
    void RunPastWonScene() { m_play.RunFor(contentbuild::GAMES_SOLVED_PAUSE + 0.2f); }
    int Completions() const
    {
        return static_cast<int>(
            std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"));
    }

    GE20::CGLevel* m_level = nullptr;
    LevelTest::RecordingUserHandler m_handler;
    LevelTest::CLevelPlay m_play;
    std::deque<Held<GE20::CGLevelObject>> m_held;

private:
    const char16_t* m_pszLevelFile;
    std::span<const contentbuild::SGamesScene> m_scenes;
    std::string m_pszShotPrefix;
};

} // namespace LevelTest
