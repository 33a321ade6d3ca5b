#pragma once
// A sound manager on the null output, mixed by hand, with its sound folder and log in a temporary
// folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Held.h"
#include "TempDir.h"
#include "core/GLog.h"
#include "platform/AudioOutput.h"
#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"
#include "platform/Utf16.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"
#include "sound/SoundCache.h"

class SoundTest : public ::testing::Test
{
protected:
    // Frames of the effects sample "hit.wav" (level 0.5) and the music stream "music.wav" (level 0.5).
    static constexpr int kHitFrames = 4410;
    static constexpr int kMusicFrames = 44100;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        m_folder = Utf8ToUtf16((m_dir / "snd").string());
        std::filesystem::create_directory(m_dir / "snd");
        ASSERT_TRUE(WriteLevelWav(Path("snd/hit.wav"), kHitFrames, 0.5f));
        ASSERT_TRUE(WriteLevelWav(Path("snd/music.wav"), kMusicFrames, 0.5f));
        ASSERT_TRUE(WriteLevelWav(Path("snd/other.wav"), kMusicFrames, 0.5f));
        GE20::GELog_SetWorkFolder(Utf8ToUtf16(m_dir.Str()).c_str());
        GE20::GELog_Reset(u"sound.log", true);

        BassDevice_SetForceNullOutput(true);
        m_pManager = new GE20::CGSndManager;
        ASSERT_TRUE(m_pManager->Init(m_folder.c_str(), nullptr));
        m_pOut = BassDevice_GetNullOutput();
        ASSERT_NE(m_pOut, nullptr);
    }

    void TearDown() override
    {
        if (m_pManager)
        {
            m_pManager->CleanUp();
            m_pManager->Release();
        }
        BassDevice_SetForceNullOutput(false);
        GE20::GELog_Shutdown();
    }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // Mixes n frames; false when nothing was mixed.
    bool Mix(std::size_t n) { return m_pOut->mix(n); }
    float LastLeft() const { return m_pOut->lastFrames().at(m_pOut->lastFrames().size() - 2); }

    // The log's lines (UTF-16LE after the byte-order mark, each ending in CR LF), as UTF-8.
    std::vector<std::string> LogLines() const
    {
        std::string bytes = m_dir.Read("sound.log");
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
            lines.push_back(Utf16ToUtf8(text.substr(start, end - start)));
        return lines;
    }
    // Log lines that contain the text.
    std::vector<std::string> LogLinesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    ScopedCurrentDir m_keepCurrentDir{std::filesystem::current_path()};
    TempDir m_dir;
    std::u16string m_folder;
    GE20::CGSndManager* m_pManager = nullptr;
    NullAudioOutput* m_pOut = nullptr;
};
