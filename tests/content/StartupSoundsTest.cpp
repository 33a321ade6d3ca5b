// The start-up sounds of the built game: every file decodes to its length, and the sound manager
// creates and plays them the way the game does (music by file name as looping streams, interface
// sounds by the names the sound table maps).

#include <gtest/gtest.h>

#include <vector>

#include "ContentTestFixture.h"
#include "platform/AudioDecoder.h"
#include "sound/BassSound.h"

using namespace ContentTest;

namespace
{

std::vector<startup::SSoundFile> AllSounds()
{
    std::vector<startup::SSoundFile> all(startup::MUSIC.begin(), startup::MUSIC.end());
    all.insert(all.end(), startup::UI_SOUNDS.begin(), startup::UI_SOUNDS.end());
    all.push_back(startup::INTRO_MUSIC);
    return all;
}

TEST(StartupSounds, EveryFileDecodesToItsLength)
{
    for (const startup::SSoundFile& sound : AllSounds())
    {
        const std::string path = GameFilePath(BuildDir() / "snd", sound.file).string();
        std::string error;
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::OpenFile(path, 0, 0, error);
        ASSERT_NE(decoder, nullptr) << path << ": " << error;
        EXPECT_EQ(decoder->SourceRate(), AudioDecoder::kOutputRate) << path;
        std::vector<float> frames;
        ASSERT_TRUE(decoder->DecodeAll(frames, 10u * 60u * AudioDecoder::kOutputRate, error))
            << path << ": " << error;
        const auto expected = static_cast<std::size_t>(sound.seconds * AudioDecoder::kOutputRate + 0.5f);
        EXPECT_EQ(frames.size() / 2, expected) << path;
    }
}

class StartupSoundsTest : public BuiltGameTest
{
protected:
    StartupSoundsTest() : BuiltGameTest({}) {}
};

TEST_F(StartupSoundsTest, SoundManagerPlaysThemAsTheGameCreatesThem)
{
    constexpr DWORD kMusicFlags = 0xE0000000u; // stream, fade in, fade out, loop
    constexpr DWORD kSampleFlags = 0x00000001u;
    for (const startup::SSoundFile& music : startup::MUSIC)
    {
        GE20::CGBassSound* sound = m_sounds->CreateSound(music.name, kMusicFlags, 1);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->Play(true)) << Utf16ToUtf8(music.name);
        sound->StopNow();
        sound->Release();
    }
    for (const startup::SSoundFile& ui : startup::UI_SOUNDS)
    {
        GE20::CGBassSound* sound = m_sounds->CreateSound(ui.name, kSampleFlags, 2);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->Play(false)) << Utf16ToUtf8(ui.name);
        sound->Release();
    }
}

} // namespace
