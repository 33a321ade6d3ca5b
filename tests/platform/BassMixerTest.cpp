// The audio calls on the null output, mixed by hand: sample playbacks, volume slides and their syncs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "TempDir.h"
#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"
#include "platform/Bass.h"
#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"

namespace
{

// This log is shared between a test and the sync callback; count is atomic because one test fires
// the sync on a separate mixing thread.
struct SyncLog
{
    std::atomic<int> count{0};
    DWORD channel = 0;
    DWORD data = 0;
    std::function<void(DWORD)> action;
};

// The callback records the channel and data first and raises the count, so any action it runs
// already sees the updated count.
void CALLBACK RecordSync(HSYNC, DWORD channel, DWORD data, void* user)
{
    auto* log = static_cast<SyncLog*>(user);
    log->channel = channel;
    log->data = data;
    ++log->count;
    if (log->action)
        log->action(channel);
}

// Every sync in these tests fires from inside the mix when a slide ends.
constexpr DWORD kSlideSync = BASS_SYNC_MIXTIME | BASS_SYNC_SLIDE;

class BassMixerTest : public ::testing::Test
{
protected:
    // Each test opens device 0 at 44100 Hz on the null output. Tests that free the device must
    // reopen it so that TearDown's BASS_Free still succeeds.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
        m_out = BassDevice_GetNullOutput();
        ASSERT_NE(m_out, nullptr);
    }
    void TearDown() override { BASS_Free(); }

    // This helper writes a WAV at a constant level to the same path on every call. It returns 0 if
    // the write fails. max is the number of playbacks the sample allows, and the default flag lets
    // new plays take over old ones.
    HSAMPLE LoadLevel(float level, int frames, DWORD flags = BASS_SAMPLE_OVER_POS, DWORD max = 8)
    {
        std::string path = (m_dir / "level.wav").string();
        if (!WriteLevelWav(path, frames, level))
            return 0;
        return BASS_SampleLoad(FALSE, path.c_str(), 0, 0, max, flags);
    }
    // A channel of a fresh looping sample at level, playing.
    HCHANNEL PlayingLoop(float level)
    {
        // The 1000-frame sample loops, so the channel keeps playing through a mix of any length.
        HSAMPLE sample = LoadLevel(level, 1000, BASS_SAMPLE_LOOP);
        HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
        BASS_ChannelPlay(channel, FALSE);
        return channel;
    }
    float Volume(DWORD channel)
    {
        // The value starts at -1, so a failed read is easy to see.
        float volume = -1.0f;
        EXPECT_TRUE(BASS_ChannelGetAttribute(channel, BASS_ATTRIB_VOL, &volume));
        return volume;
    }
    // The frames are interleaved stereo, so the left sample of frame n is at 2n; at() throws if
    // the last mix was shorter than that.
    float Left(std::size_t frame) const { return m_out->lastFrames().at(2 * frame); }
    // size - 2 is the left sample of the last frame mixed.
    float LastLeft() const { return m_out->lastFrames().at(m_out->lastFrames().size() - 2); }

    TempDir m_dir;
    NullAudioOutput* m_out = nullptr;
};

TEST_F(BassMixerTest, TenPlaysOfASampleKeepEightAndTakeOverThoseThatPlayedLongest)
{
    struct Case
    {
        const char* name;
        int restarted;           // a playback restarted before the ninth play, or -1
        std::set<int> takenOver; // playbacks the ninth and tenth take over
    };
    const Case cases[] = {
        {"in start order", -1, {0, 1}},
        {"a restarted playback has played least", 0, {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 44100 frames make one second, so no playback ends during the ten 100-frame mixes.
        HSAMPLE sample = LoadLevel(0.05f, 44100);
        ASSERT_NE(sample, 0u);
        std::vector<HCHANNEL> channels;
        for (int i = 0; i < 10; ++i)
        {
            // Restarting playback 0 just before the ninth play resets its played time, which makes
            // 1 and 2 the ones that have played longest.
            if (i == 8 && c.restarted >= 0)
            {
                ASSERT_TRUE(BASS_ChannelPlay(channels[static_cast<std::size_t>(c.restarted)], TRUE));
            }
            HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
            ASSERT_NE(channel, 0u);
            ASSERT_TRUE(BASS_ChannelPlay(channel, FALSE));
            channels.push_back(channel);
            // Each play is followed by a 100-frame mix, so playback i has played (10 - i) * 100
            // frames by the end; the ninth has 200 and the tenth 100.
            m_out->mix(100);
        }
        EXPECT_EQ(std::set<HCHANNEL>(channels.begin(), channels.end()).size(), 10u)
            << "a take-over has a new handle";
        EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 8u);
        for (int i = 0; i < 10; ++i)
        {
            bool stopped = c.takenOver.count(i) > 0;
            EXPECT_EQ(BASS_ChannelIsActive(channels[static_cast<std::size_t>(i)]),
                      stopped ? BASS_ACTIVE_STOPPED : BASS_ACTIVE_PLAYING)
                << "playback " << i;
            if (stopped)
            {
                EXPECT_FALSE(BASS_ChannelPlay(channels[static_cast<std::size_t>(i)], FALSE));
            }
        }
        EXPECT_EQ(BassDevice_GetMixer().PlayedFrames(channels[8]), 200u);
        EXPECT_EQ(BassDevice_GetMixer().PlayedFrames(channels[9]), 100u);
        m_out->mix(1);
        // Eight playbacks at 0.05 add up to 0.4 in the left sample.
        EXPECT_NEAR(Left(0), 8 * 0.05f, 1e-6f);
        ASSERT_TRUE(BASS_SampleFree(sample));
    }
}

TEST_F(BassMixerTest, ChannelsThatAreNotPlayingAreHandedOutAgain)
{
    // With flags 0 the sample has no BASS_SAMPLE_OVER_POS, so new plays cannot take over old ones.
    HSAMPLE sample = LoadLevel(0.05f, 44100, 0);
    HCHANNEL idle = BASS_SampleGetChannel(sample, FALSE);
    ASSERT_NE(idle, 0u);
    EXPECT_EQ(BASS_SampleGetChannel(sample, FALSE), idle) << "fetched and never played";

    std::vector<HCHANNEL> channels;
    for (int i = 0; i < 8; ++i)
    {
        channels.push_back(BASS_SampleGetChannel(sample, FALSE));
        ASSERT_TRUE(BASS_ChannelPlay(channels.back(), FALSE));
    }
    EXPECT_EQ(channels.front(), idle);
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 8u);
    EXPECT_EQ(BASS_SampleGetChannel(sample, FALSE), 0u) << "no take-over without BASS_SAMPLE_OVER_POS";

    // A stopped channel is handed out again, reset.
    ASSERT_TRUE(BASS_ChannelSetAttribute(channels[3], BASS_ATTRIB_VOL, 0.5f));
    ASSERT_TRUE(BASS_ChannelStop(channels[3]));
    // A stopped channel is reused before a take-over is considered, and its volume goes back to 1.
    EXPECT_EQ(BASS_SampleGetChannel(sample, FALSE), channels[3]);
    EXPECT_EQ(Volume(channels[3]), 1.0f);

    // This sample allows one playback and may take it over.
    HSAMPLE overriding = LoadLevel(0.05f, 44100, BASS_SAMPLE_OVER_POS, 1);
    ASSERT_TRUE(BASS_ChannelPlay(BASS_SampleGetChannel(overriding, FALSE), FALSE));
    // Passing TRUE asks only for a fresh channel, so the single busy playback is not taken over;
    // passing FALSE takes it over.
    EXPECT_EQ(BASS_SampleGetChannel(overriding, TRUE), 0u) << "only a new channel is asked for";
    EXPECT_NE(BASS_SampleGetChannel(overriding, FALSE), 0u);
}

TEST_F(BassMixerTest, SamplesEndOrLoop)
{
    for (bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "looping" : "once");
        HSAMPLE sample = LoadLevel(0.25f, 1000, loop ? BASS_SAMPLE_LOOP : 0);
        HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
        EXPECT_EQ(BASS_ChannelFlags(channel, 0, 0) & BASS_SAMPLE_LOOP, loop ? BASS_SAMPLE_LOOP : 0u);
        ASSERT_TRUE(BASS_ChannelPlay(channel, FALSE));
        m_out->mix(999);
        EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
        m_out->mix(1001);
        EXPECT_EQ(BASS_ChannelIsActive(channel), loop ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED);
        EXPECT_EQ(Left(0), 0.25f);
        EXPECT_EQ(Left(1), loop ? 0.25f : 0.0f);

        // Looping is switched by the channel flag; a channel played to its end starts again.
        EXPECT_EQ(BASS_ChannelFlags(channel, loop ? 0 : BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP) &
                      BASS_SAMPLE_LOOP,
                  loop ? 0u : BASS_SAMPLE_LOOP);
        ASSERT_TRUE(BASS_ChannelPlay(channel, FALSE));
        m_out->mix(2000);
        EXPECT_EQ(BASS_ChannelIsActive(channel), loop ? BASS_ACTIVE_STOPPED : BASS_ACTIVE_PLAYING);
        BASS_SampleFree(sample);
    }
}

TEST_F(BassMixerTest, StaleHandlesAreRefused)
{
    HSAMPLE sample = LoadLevel(0.1f, 1000);
    HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
    ASSERT_TRUE(BASS_SampleFree(sample));
    float volume = 0.0f;
    // After the free, every call made with the old sample or channel handle fails; the flags call
    // signals failure as -1 cast to DWORD.
    EXPECT_FALSE(BASS_ChannelPlay(channel, FALSE));
    EXPECT_EQ(BASS_ChannelFlags(channel, 0, 0), static_cast<DWORD>(-1));
    EXPECT_FALSE(BASS_ChannelGetAttribute(channel, BASS_ATTRIB_VOL, &volume));
    EXPECT_FALSE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 10));
    EXPECT_EQ(BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, nullptr), 0u);
    EXPECT_EQ(BASS_SampleGetChannel(sample, FALSE), 0u);
    EXPECT_FALSE(BASS_SampleFree(sample));

    HSAMPLE next = LoadLevel(0.1f, 1000);
    HCHANNEL nextChannel = BASS_SampleGetChannel(next, FALSE);
    // Freed handles are not handed out again to a new sample or channel.
    EXPECT_NE(next, sample);
    EXPECT_NE(next, channel);
    EXPECT_NE(nextChannel, channel);
    EXPECT_FALSE(BASS_StreamFree(nextChannel)) << "a sample's channel is not a stream";

    // Closing the device frees everything; nothing before it comes back after reopening.
    ASSERT_TRUE(BASS_Free());
    EXPECT_FALSE(BASS_ChannelPlay(nextChannel, FALSE));
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    // Reopening creates a new null output, so m_out must be fetched again before any mix or Left
    // call.
    m_out = BassDevice_GetNullOutput();
    HSAMPLE reopened = LoadLevel(0.1f, 1000);
    EXPECT_NE(reopened, 0u);
    // Even after a new load, the handles from before the free stay refused.
    EXPECT_FALSE(BASS_ChannelPlay(nextChannel, FALSE));
    EXPECT_EQ(BASS_SampleGetChannel(next, FALSE), 0u);
}

TEST_F(BassMixerTest, AHalfSecondSlideEndsAfter22050FramesAndFiresItsSyncOnce)
{
    HCHANNEL channel = PlayingLoop(0.5f);
    SyncLog log;
    ASSERT_NE(BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log), 0u);
    // A 500 ms slide at 44100 Hz lasts 22050 frames, going from volume 1 to 0.
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 500));

    m_out->mix(11025);
    EXPECT_FLOAT_EQ(Volume(channel), 0.5f) << "half way";
    // The first frame is at full volume: level 0.5 times volume 1.
    EXPECT_FLOAT_EQ(Left(0), 0.5f);
    // The volume falls linearly with frames since the slide began, so frame 11024 is 0.5 * (1 -
    // 11024/22050).
    EXPECT_NEAR(Left(11024), 0.5f * (1.0f - 11024.0f / 22050.0f), 1e-6f);
    // 11025 + 11024 is 22049 frames, one short of the end, so the volume is still above 0 and no
    // sync has fired.
    m_out->mix(11024);
    EXPECT_GT(Volume(channel), 0.0f);
    EXPECT_EQ(log.count, 0);
    // The 22050th frame ends the slide, and the sync fires once, with the channel and
    // BASS_ATTRIB_VOL as its data.
    m_out->mix(1);
    EXPECT_EQ(Volume(channel), 0.0f);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.channel, channel);
    EXPECT_EQ(log.data, BASS_ATTRIB_VOL);
    // Another second of mixing fires no second sync; the output is silent, but the channel keeps
    // playing.
    m_out->mix(44100);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(LastLeft(), 0.0f);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING) << "a slide to 0 does not stop";
}

TEST_F(BassMixerTest, SlidesAndTheirSyncs)
{
    struct Case
    {
        const char* name;
        std::function<void(DWORD)> act; // what happens to the channel, given after the first slide
        float volume;                   // volume 1 s later
        int syncs;                      // syncs fired by then
    };
    const Case cases[] = {
        {"a slide replaced by another fires once, at the end of the second",
         [](DWORD ch) { BASS_ChannelSlideAttribute(ch, BASS_ATTRIB_VOL, 1.0f, 100); }, 1.0f, 1},
        {"setting the volume ends the slide without a sync",
         [](DWORD ch) { BASS_ChannelSetAttribute(ch, BASS_ATTRIB_VOL, 0.3f); }, 0.3f, 0},
        {"a 0 ms slide completes at the next mix",
         [](DWORD ch) { BASS_ChannelSlideAttribute(ch, BASS_ATTRIB_VOL, 0.25f, 0); }, 0.25f, 1},
        {"the sync stays registered for later slides",
         [](DWORD ch)
         {
             BASS_ChannelSlideAttribute(ch, BASS_ATTRIB_VOL, 0.6f, 0);
             BassDevice_GetNullOutput()->mix(1);
             BASS_ChannelSlideAttribute(ch, BASS_ATTRIB_VOL, 0.8f, 1);
         },
         0.8f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HCHANNEL channel = PlayingLoop(0.5f);
        SyncLog log;
        ASSERT_NE(BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log), 0u);
        // Each case starts a 500 ms slide, then mixes 1000 frames so that the slide is still
        // running when act is applied, then mixes one more second.
        ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 500));
        m_out->mix(1000);
        c.act(channel);
        m_out->mix(44100);
        EXPECT_FLOAT_EQ(Volume(channel), c.volume);
        EXPECT_EQ(log.count, c.syncs);
    }
}

TEST_F(BassMixerTest, AZeroMillisecondSlideSetsTheValueAtOnce)
{
    HCHANNEL channel = PlayingLoop(0.5f);
    SyncLog log;
    BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.25f, 0));
    // A 0 ms slide sets the volume at once, but its sync waits for the next mix.
    EXPECT_EQ(Volume(channel), 0.25f);
    EXPECT_EQ(log.count, 0);
    m_out->mix(1);
    EXPECT_EQ(log.count, 1);
    // The sample level 0.5 times volume 0.25 gives 0.125.
    EXPECT_EQ(Left(0), 0.125f);
    // Values outside 0..1 are clamped.
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 2.0f, 0));
    EXPECT_EQ(Volume(channel), 1.0f);
    ASSERT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, -1.0f));
    EXPECT_EQ(Volume(channel), 0.0f);
    // A value that is not a number is silence, and does not spoil the other channels of the mix.
    HCHANNEL other = PlayingLoop(0.5f);
    // The NaN volume is applied once by set and once by slide. The 10 ms slide is 441 frames, so
    // the 442-frame mix ends it. The volume is set back to 1 after each round so the next round
    // starts from the same state.
    for (bool slide : {false, true})
    {
        SCOPED_TRACE(slide ? "slide" : "set");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        ASSERT_TRUE(slide ? BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, nan, 10)
                          : BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, nan));
        m_out->mix(442);
        EXPECT_EQ(Volume(channel), 0.0f);
        // Only the other loop is heard, at 0.5 times volume 1.
        EXPECT_EQ(LastLeft(), 0.5f) << "only the other channel is heard";
        ASSERT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 1.0f));
    }
    BASS_ChannelStop(other);
}

TEST_F(BassMixerTest, SlidesRunOnChannelsThatDoNotPlay)
{
    // The sample does not loop, and its channel is fetched but never played.
    HSAMPLE sample = LoadLevel(0.5f, 1000);
    HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
    SyncLog log;
    BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 100));
    // The 100 ms slide is 4410 frames, so it ends and fires its sync within this mix, even though
    // the channel stays stopped.
    m_out->mix(4410);
    EXPECT_EQ(Volume(channel), 0.0f);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
}

TEST_F(BassMixerTest, ASyncMayStopItsOwnChannel)
{
    HCHANNEL channel = PlayingLoop(0.5f);
    SyncLog log;
    float seen = -1.0f;
    // Inside the sync, the slide's final volume of 0 is already set, and the sync may rewind, stop
    // and change flags on its own channel.
    log.action = [&seen](DWORD ch)
    {
        BASS_ChannelGetAttribute(ch, BASS_ATTRIB_VOL, &seen);
        BASS_ChannelSetPosition(ch, 0, BASS_POS_BYTE);
        BASS_ChannelStop(ch);
        BASS_ChannelFlags(ch, 0, BASS_SAMPLE_LOOP);
    };
    BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 10));
    // 441 frames is exactly the 10 ms slide.
    m_out->mix(441);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(BASS_ChannelFlags(channel, 0, 0) & BASS_SAMPLE_LOOP, 0u);
    // Raising the volume again shows that the channel is stopped, not just muted: the next mix is
    // silent.
    ASSERT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 1.0f));
    m_out->mix(10);
    EXPECT_EQ(Left(0), 0.0f);
}

TEST_F(BassMixerTest, CallsFromAnotherThreadWaitForARunningSync)
{
    // The mixing thread runs a sync that stops its channel; meanwhile the game thread plays the
    // channel again. The sync came first, so the play must win, as it would had the sync run
    // within the mix.
    HCHANNEL channel = PlayingLoop(0.5f);
    std::atomic<bool> entered{false};
    std::atomic<bool> stopped{false};
    SyncLog log;
    log.action = [&entered, &stopped](DWORD ch)
    {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the other call arrive
        BASS_ChannelStop(ch);
        stopped = true;
    };
    BASS_ChannelSetSync(channel, kSlideSync, 0, RecordSync, &log);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 10));
    std::thread mixing([this] { m_out->mix(441); });
    // Waiting until the sync has started ensures the play call arrives while the sync runs.
    while (!entered)
        std::this_thread::yield();
    EXPECT_TRUE(BASS_ChannelPlay(channel, FALSE));
    // stopped is read as soon as the play call returns, so a true value shows that the call waited
    // for the sync to finish.
    EXPECT_TRUE(stopped) << "the call returned only after the sync";
    mixing.join();
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
}

TEST_F(BassMixerTest, PauseHoldsPlaybackAndSlides)
{
    HCHANNEL channel = PlayingLoop(0.5f);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 100));
    ASSERT_TRUE(BASS_Pause());
    // While paused, a mix returns false and nothing advances: the slide stays at volume 1 and no
    // frames are counted as played.
    EXPECT_FALSE(m_out->mix(4410));
    EXPECT_EQ(Volume(channel), 1.0f);
    EXPECT_EQ(BassDevice_GetMixer().PlayedFrames(channel), 0u);
    ASSERT_TRUE(BASS_Start());
    // After Start, the same 4410 frames (100 ms) play, and the slide runs to its end.
    EXPECT_TRUE(m_out->mix(4410));
    EXPECT_EQ(Volume(channel), 0.0f);
    EXPECT_EQ(BassDevice_GetMixer().PlayedFrames(channel), 4410u);
}

TEST_F(BassMixerTest, DeviceCallsCheckTheirState)
{
    AudioLogCapture logs;
    EXPECT_FALSE(BASS_Init(0, 44100, 0, nullptr, nullptr)) << "already open";
    // max 0 allows no playbacks, so the load fails.
    EXPECT_EQ(LoadLevel(0.1f, 10, 0, 0), 0u) << "no playbacks allowed";
    HCHANNEL channel = PlayingLoop(0.5f);
    EXPECT_FALSE(BASS_ChannelSetAttribute(channel, 1, 0.5f)) << "only the volume attribute";
    EXPECT_EQ(BASS_ChannelSetSync(channel, 2, 0, RecordSync, nullptr), 0u) << "only slide syncs";
    EXPECT_FALSE(BASS_ChannelSetPosition(channel, 0, 1)) << "only byte positions";
    EXPECT_FALSE(BASS_ChannelSetPosition(channel, 4 * 1001, BASS_POS_BYTE)) << "beyond the end";
    ASSERT_TRUE(BASS_Free());
    EXPECT_FALSE(BASS_Free());
    EXPECT_FALSE(BASS_Start());
    EXPECT_EQ(LoadLevel(0.1f, 10), 0u) << "no device";
    EXPECT_FALSE(BASS_Init(2, 44100, 0, nullptr, nullptr)) << "no such device";
    // The device is reopened so that TearDown's BASS_Free has a device to close.
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
}

} // namespace
