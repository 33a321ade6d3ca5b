// The real output path: SDL2 audio (the dummy driver in the test environment) pulls the mixer on
// its own thread, and slide syncs run there.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "TempDir.h"
#include "WaitLimit.h"
#include "platform/AudioOutput.h"
#include "platform/Bass.h"
#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"

namespace
{

struct StopOnSlideEnd
{
    std::atomic<int> calls{0};
    std::atomic<std::thread::id> thread;
};

void CALLBACK StopChannel(HSYNC, DWORD channel, DWORD, void* user)
{
    auto* sync = static_cast<StopOnSlideEnd*>(user);
    sync->thread = std::this_thread::get_id();
    BASS_ChannelStop(channel);
    ++sync->calls;
}

TEST(BassOutputTest, TheDefaultDeviceOpensAndPlays)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = (dir / "short.wav").string();
    ASSERT_TRUE(WriteLevelWav(path, 2205, 0.1f));

    // Headless machines have no sound card: SDL's dummy driver stands in unless another is chosen.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    AudioOutput* output = BassDevice_GetOutput();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(BassDevice_GetNullOutput(), nullptr);
    EXPECT_TRUE(output->IsRunning());

    // A sample plays to its end.
    HSAMPLE sample = BASS_SampleLoad(FALSE, path.c_str(), 0, 0, 8, BASS_SAMPLE_OVER_POS);
    ASSERT_NE(sample, 0u);
    HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
    ASSERT_TRUE(BASS_ChannelPlay(channel, FALSE));
    EXPECT_TRUE(WaitFor([&] { return BASS_ChannelIsActive(channel) == BASS_ACTIVE_STOPPED; }));
    EXPECT_GE(output->FramesMixed(), 2205u);

    // A slide's sync runs on the output's thread and may stop its channel there.
    HSTREAM stream = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_LOOP);
    StopOnSlideEnd sync;
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIXTIME | BASS_SYNC_SLIDE, 0, StopChannel, &sync), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    ASSERT_TRUE(BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, 0.0f, 20));
    EXPECT_TRUE(WaitFor([&] { return sync.calls.load() == 1; }));
    EXPECT_NE(sync.thread.load(), std::this_thread::get_id());
    EXPECT_TRUE(WaitFor([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; }));

    // Pausing stops the pulls; starting resumes them.
    ASSERT_TRUE(BASS_Pause());
    EXPECT_FALSE(output->IsRunning());
    ASSERT_TRUE(BASS_Start());
    std::uint64_t before = output->FramesMixed();
    EXPECT_TRUE(WaitFor([&] { return output->FramesMixed() > before; }));

    ASSERT_TRUE(BASS_Free());
    EXPECT_EQ(BassDevice_GetOutput(), nullptr);
}

} // namespace
