// Playing sounds: sample playbacks, fade-in and fade-out timings of music streams, stopping, and the
// slide syncs that end the fades.

#include "SoundTestFixture.h"

#include <limits>

#include "platform/AudioMixer.h"

using namespace GE20;

namespace
{

// Frames of a fade of t seconds, as the audio layer counts them (whole milliseconds).
std::size_t FadeFrames(float seconds)
{
    const auto ms = static_cast<std::uint64_t>(seconds * 1000.0f);
    return static_cast<std::size_t>((ms * 44100 + 999) / 1000);
}

constexpr DWORD kMusicFlags = GESND_CREATE_LOOP | GESND_CREATE_FADEIN | GESND_CREATE_FADEOUT;

class BassSoundTest : public SoundTest
{
protected:
    CGBassSound* Music(float fGroupVolume)
    {
        m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, fGroupVolume);
        return m_pManager->CreateSound(u"music.wav", kMusicFlags, GESND_GROUP_MUSIC);
    }
};

TEST_F(BassSoundTest, TenPlaysOfASampleRunEightAtOnce)
{
    m_pManager->SetGroupVolume(GESND_GROUP_FX, 0.2f);
    Held<CGBassSound> hit(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    std::vector<DWORD> channels;
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(hit->Play(false));
        channels.push_back(hit->m_dwChannel);
        Mix(10);
    }
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 8u);
    EXPECT_NEAR(LastLeft(), 8 * 0.5f * 0.2f, 1e-6f);
    EXPECT_EQ(BASS_ChannelIsActive(channels[0]), BASS_ACTIVE_STOPPED) << "taken over";
    EXPECT_EQ(BASS_ChannelIsActive(channels[1]), BASS_ACTIVE_STOPPED) << "taken over";

    // StopNow stops only the last playback and leaves a fresh channel.
    EXPECT_TRUE(hit->StopNow());
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 7u);
    EXPECT_NE(hit->m_dwChannel, 0u);
    EXPECT_FALSE(hit->IsPlaying());
    // Stop on a sample stops at once, and answers false.
    ASSERT_TRUE(hit->Play(false));
    EXPECT_FALSE(hit->Stop());
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 7u);
    // The others run to their end.
    Mix(kHitFrames);
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 0u);
}

TEST_F(BassSoundTest, FadeTimesFollowTheVolume)
{
    struct Case
    {
        float volume;
        DWORD fadeMs; // trunc(5.0 x volume x 1000), 100 when the volume is not above 0
    };
    const Case cases[] = {{0.25f, 1250}, {0.3f, 1500}, {1.0f, 5000}, {0.0f, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        Held<CGBassSound> music(Music(c.volume));
        ASSERT_TRUE(music->Play(false));
        EXPECT_EQ(music->GetVolume(), 0.0f);
        EXPECT_TRUE(music->m_dwState & GESND_STATE_FADEIN);
        const std::size_t frames = FadeFrames(static_cast<float>(c.fadeMs) / 1000.0f);
        Mix(frames - 1);
        EXPECT_TRUE(music->m_dwState & GESND_STATE_FADEIN);
        if (c.volume > 0.0f)
        {
            EXPECT_LT(music->GetVolume(), c.volume);
        }
        Mix(1);
        EXPECT_EQ(music->GetVolume(), c.volume);
        EXPECT_EQ(music->m_dwState.load(), 0u) << "the fade-in sync cleared the bit";
        EXPECT_TRUE(music->IsPlaying());

        // The fade-out takes the same time from the group volume, then stops and rewinds.
        EXPECT_FALSE(music->Stop());
        EXPECT_TRUE(music->m_dwState & GESND_STATE_FADEOUT);
        Mix(frames - 1);
        EXPECT_TRUE(music->IsPlaying());
        Mix(1);
        EXPECT_FALSE(music->IsPlaying());
        EXPECT_EQ(music->m_dwState.load(), 0u);
        EXPECT_EQ(BASS_ChannelFlags(music->m_dwChannel, 0, 0) & BASS_SAMPLE_LOOP, 0u) << "looping cleared";
        music->StopNow();
        m_pManager->CleanUp();
        ASSERT_TRUE(m_pManager->Init(m_folder.c_str(), nullptr));
        m_pOut = BassDevice_GetNullOutput();
    }
}

TEST_F(BassSoundTest, AFadeTooLongToCountLastsTheLongestItCan)
{
    // 5.0 x 1e6 s and an endless fade do not fit 32-bit milliseconds: neither wraps round to a short
    // fade nor to none; both slide over 2^32 - 1 ms.
    for (float fVolume : {1e6f, std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(fVolume);
        Held<CGBassSound> music(Music(fVolume));
        ASSERT_TRUE(music->Play(false));
        Mix(44100);
        EXPECT_NEAR(music->GetVolume(), 1000.0 / 4294967295.0, 1e-9);
        EXPECT_EQ(music->m_dwState.load(), GESND_STATE_FADEIN);
        music->StopNow();
    }
}

TEST_F(BassSoundTest, PlayWithoutFadeInStartsAtTheGroupVolume)
{
    Held<CGBassSound> music(Music(0.25f));
    ASSERT_TRUE(music->Play(true));
    EXPECT_EQ(music->GetVolume(), 0.25f);
    EXPECT_EQ(music->m_dwState.load(), 0u);
    Mix(100);
    EXPECT_EQ(LastLeft(), 0.125f);
    // Playing on: the stream continues, its volume set anew.
    m_pManager->m_fMusicVolume = 0.5f;
    ASSERT_TRUE(music->Play(true));
    EXPECT_EQ(music->GetVolume(), 0.5f);
    EXPECT_GE(BassDevice_GetMixer().PlayedFrames(music->m_dwChannel), 100u);
}

TEST_F(BassSoundTest, ANewGroupVolumeDuringAFadeOutStopsTheMusic)
{
    Held<CGBassSound> music(Music(0.25f));
    ASSERT_TRUE(music->Play(true));
    music->Stop();
    Mix(1000);
    ASSERT_TRUE(m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, 0.5f));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->m_dwState.load(), 0u);
    EXPECT_LT(music->GetVolume(), 0.25f) << "the new volume is not applied";
}

TEST_F(BassSoundTest, ANewGroupVolumeDuringAFadeInEndsIt)
{
    Held<CGBassSound> music(Music(0.25f));
    ASSERT_TRUE(music->Play(false));
    Mix(1000);
    ASSERT_TRUE(m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, 0.5f));
    EXPECT_EQ(music->GetVolume(), 0.5f);
    Mix(1);
    EXPECT_EQ(music->m_dwState.load(), 0u);
    Mix(FadeFrames(1.25f));
    EXPECT_EQ(music->GetVolume(), 0.5f);
}

TEST_F(BassSoundTest, MusicPlayedAgainDuringItsFadeOutKeepsPlaying)
{
    Held<CGBassSound> music(Music(0.25f));
    ASSERT_TRUE(music->Play(false));
    Mix(FadeFrames(1.25f));
    music->Stop();
    Mix(FadeFrames(0.5f));
    ASSERT_TRUE(music->IsPlaying());

    ASSERT_TRUE(music->Play(false));
    EXPECT_EQ(music->m_dwState.load(), GESND_STATE_FADEIN);
    // Past the end of the fade-in (both the fade-in and the old fade-out syncs fire) and far beyond.
    Mix(FadeFrames(1.25f));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->GetVolume(), 0.25f);
    Mix(FadeFrames(5.0f));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(LastLeft(), 0.125f);

    // A later Stop still fades it out and stops it.
    music->Stop();
    Mix(FadeFrames(1.25f));
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(BassSoundTest, AStopDuringAFadeOutStartsItAgainFromTheCurrentVolume)
{
    Held<CGBassSound> music(Music(1.0f));
    ASSERT_TRUE(music->Play(true));
    music->Stop();
    Mix(FadeFrames(2.5f));
    const float fHalf = music->GetVolume();
    EXPECT_NEAR(fHalf, 0.5f, 1e-4f);
    music->Stop(); // 5.0 x 0.5 = 2.5 s from here
    Mix(FadeFrames(2.5f) - 1);
    EXPECT_TRUE(music->IsPlaying());
    Mix(1);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(BassSoundTest, FadeOutLeadFollowsTheGroupVolume)
{
    Held<CGBassSound> music(Music(0.25f));
    EXPECT_EQ(music->GetFadeOutLead(), 1.25f);
    m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, 0.0f);
    EXPECT_EQ(music->GetFadeOutLead(), 0.1f);
    Held<CGBassSound> alone(new CGBassSound(GESND_GROUP_MUSIC, nullptr));
    EXPECT_EQ(alone->GetFadeOutLead(), 5.0f);
    EXPECT_FALSE(alone->Play(false));
}

TEST_F(BassSoundTest, FreeResetsTheSound)
{
    Held<CGBassSound> music(Music(0.25f));
    ASSERT_TRUE(music->Play(false));
    const DWORD dwHandle = music->m_dwHandle;
    const int nManagerRefs = m_pManager->GetRefCount();
    music->Free();
    EXPECT_EQ(music->m_dwHandle, 0u);
    EXPECT_EQ(music->m_dwChannel, 0u);
    EXPECT_EQ(music->m_dwState.load(), 0u);
    EXPECT_EQ(music->m_dwCreateFlags, 0u);
    EXPECT_EQ(music->m_nGroup, 0);
    EXPECT_EQ(music->m_pManager, nullptr);
    EXPECT_EQ(m_pManager->GetRefCount(), nManagerRefs - 1);
    EXPECT_EQ(BASS_ChannelIsActive(dwHandle), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelPlay(dwHandle, FALSE)) << "the stream is gone";
    Mix(FadeFrames(1.25f)); // its fade-in sync is never called
}

} // namespace
