#pragma once
// A sound manager on the null output for the games' sound tests: its sound folder holds two short
// effects, "move.wav" and "wrong.wav", written into the test's folder. Whether a game played a sound
// is read from the sound itself (IsPlaying); nothing is mixed.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"
#include "platform/Utf16.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace MiniGameTest
{

class GameSounds
{
public:
    explicit GameSounds(const std::filesystem::path& dir)
    {
        const std::filesystem::path folder = dir / "snd";
        std::filesystem::create_directory(folder);
        EXPECT_TRUE(WriteLevelWav((folder / "move.wav").string(), 44100, 0.5f));
        EXPECT_TRUE(WriteLevelWav((folder / "wrong.wav").string(), 44100, 0.25f));
        BassDevice_SetForceNullOutput(true);
        m_pManager = new GE20::CGSndManager;
        EXPECT_TRUE(m_pManager->Init(Utf8ToUtf16(folder.string()).c_str(), nullptr));
    }
    ~GameSounds()
    {
        m_pManager->CleanUp();
        m_pManager->Release();
        BassDevice_SetForceNullOutput(false);
    }
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    GE20::CGSndManager* Manager() const { return m_pManager; }

    static bool IsPlaying(GE20::CGBassSound* pSound) { return pSound && pSound->IsPlaying(); }
    // Stops both so that the next play shows.
    static void StopAll(GE20::CGBassSound* pA, GE20::CGBassSound* pB)
    {
        for (GE20::CGBassSound* p : {pA, pB})
            if (p)
                p->StopNow();
    }

private:
    GE20::CGSndManager* m_pManager = nullptr;
};

} // namespace MiniGameTest
