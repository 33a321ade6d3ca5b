// Streams and sound files on the null output: playback, looping, rewinding, the file formats, and
// files that must not load.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <functional>

#include "TempDir.h"
#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"
#include "platform/Bass.h"
#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"

namespace
{

// Each test gets a fresh temporary directory and BASS initialised on device 0, which selects the
// null output; nothing plays until the test calls mix(n) on that output, so every frame a test
// inspects was produced by its own mix calls.
class BassStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        // Device 0 is what makes BassDevice_GetNullOutput answer an output here, whereas the
        // output test opens device -1 and gets the real output instead.
        ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
        m_out = BassDevice_GetNullOutput();
        ASSERT_NE(m_out, nullptr);
    }
    // gtest runs TearDown even after a failed ASSERT in SetUp or the body, so BASS is always freed
    // before the next test initialises it again.
    void TearDown() override { BASS_Free(); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // lastFrames holds the last mix as interleaved stereo floats, left at even and right at odd
    // indices; at() throws for a frame beyond that mix, e.g. Left(400) after mix(600) reads index
    // 800.
    float Left(std::size_t frame) const { return m_out->lastFrames().at(2 * frame); }
    float Right(std::size_t frame) const { return m_out->lastFrames().at(2 * frame + 1); }

    // Plays a channel to its end and answers the frames it played (the peak level in *peak).
    std::uint64_t PlayToEnd(DWORD channel, float* peak = nullptr)
    {
        EXPECT_TRUE(BASS_ChannelPlay(channel, FALSE));
        float loudest = 0.0f;
        // The bound of 1000 mixes of 4410 frames (4,410,000 frames, 100 s at 44,100 Hz) keeps a
        // channel that never stops, such as a looping one, from hanging the test.
        for (int i = 0; i < 1000 && BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING; ++i)
        {
            m_out->mix(4410);
            // The peak takes the absolute value of every float of every mix, both sides together.
            for (float value : m_out->lastFrames())
                loudest = std::max(loudest, std::fabs(value));
        }
        if (peak)
            *peak = loudest;
        // The mixer's own count is exact even though the last mix of 4410 frames usually runs past
        // the channel's end.
        return BassDevice_GetMixer().PlayedFrames(channel);
    }

    TempDir m_dir;
    NullAudioOutput* m_out = nullptr;
};

TEST_F(BassStreamTest, AStreamPlaysLoopsAndRewinds)
{
    ASSERT_TRUE(WriteRampWav(Path("ramp.wav"), 1000));
    HSTREAM stream = BASS_StreamCreateFile(FALSE, Path("ramp.wav").c_str(), 0, 0, 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    // The ramp has 1000 frames; this first mix plays frames 0..599, so output frame 599 holds ramp
    // frame 599.
    m_out->mix(600);
    EXPECT_EQ(Left(599), RampValue(599));
    // The second mix plays ramp frames 600..999 into output frames 0..399; output frames 400..599
    // are silence and the stream reports itself stopped.
    m_out->mix(600);
    EXPECT_EQ(Left(399), RampValue(999));
    EXPECT_EQ(Left(400), 0.0f);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);

    // Played to its end, it starts again from the beginning; looping, it wraps round.
    EXPECT_EQ(BASS_ChannelFlags(stream, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP), BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    // Without the loop flag play would restart at frame 0 and end at 1000; with it, output frame
    // 1000 holds ramp frame 0 again and 1199 holds frame 199.
    m_out->mix(1200);
    EXPECT_EQ(Left(0), RampValue(0));
    EXPECT_EQ(Left(1000), RampValue(0));
    EXPECT_EQ(Left(1199), RampValue(199));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);

    // Rewinding while it plays, and stopping and playing on (the position is kept).
    ASSERT_TRUE(BASS_ChannelSetPosition(stream, 0, BASS_POS_BYTE));
    m_out->mix(10);
    EXPECT_EQ(Left(0), RampValue(0));
    // Stopping keeps the position: ten frames (0..9) have played, the stopped mix is silent, and
    // playing again without restart resumes at frame 10.
    ASSERT_TRUE(BASS_ChannelStop(stream));
    m_out->mix(10);
    EXPECT_EQ(Left(0), 0.0f);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    m_out->mix(10);
    EXPECT_EQ(Left(0), RampValue(10));
    // Passing TRUE as the restart argument goes back to frame 0 instead.
    ASSERT_TRUE(BASS_ChannelPlay(stream, TRUE));
    m_out->mix(10);
    EXPECT_EQ(Left(0), RampValue(0));
    // Any position in 16-bit stereo bytes.
    ASSERT_TRUE(BASS_ChannelSetPosition(stream, 4 * 500, BASS_POS_BYTE));
    // Four bytes a frame (two 16-bit sides), so byte 2000 is frame 500 even though the file holds
    // floats.
    m_out->mix(1);
    EXPECT_EQ(Left(0), RampValue(500));
    // Positions beyond the end are refused, however large (the second one times 44,100 wraps round
    // 64 bits to 4).
    for (QWORD beyond : {QWORD{4 * 1001}, QWORD{4} * 0x3db67c51d3be25f1u, ~QWORD{0}})
    {
        // 4 * 1001 is frame 1001 of a 1000-frame stream; each refusal leaves the position as it
        // was.
        EXPECT_FALSE(BASS_ChannelSetPosition(stream, beyond, BASS_POS_BYTE)) << beyond;
    }

    ASSERT_TRUE(BASS_StreamFree(stream));
    // A handle freed once is gone: freeing or playing it again fails.
    EXPECT_FALSE(BASS_StreamFree(stream));
    EXPECT_FALSE(BASS_ChannelPlay(stream, FALSE));
}

// Counts how often FreeOwnStream ran for one registration; atomic because syncs may run on another
// thread.
struct FreeingSync
{
    std::atomic<int> calls{0};
};

// Frees the very channel whose sync is running, from inside the sync call.
void CALLBACK FreeOwnStream(HSYNC, DWORD channel, DWORD, void* user)
{
    ++static_cast<FreeingSync*>(user)->calls;
    BASS_StreamFree(channel);
}

TEST_F(BassStreamTest, ASyncMayFreeItsOwnStreamAndLaterSyncsOfItAreNotCalled)
{
    ASSERT_TRUE(WriteRampWav(Path("ramp.wav"), 1000));
    HSTREAM stream = BASS_StreamCreateFile(FALSE, Path("ramp.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
    FreeingSync first, second;
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIXTIME | BASS_SYNC_SLIDE, 0, FreeOwnStream, &first), 0u);
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIXTIME | BASS_SYNC_SLIDE, 0, FreeOwnStream, &second),
              0u);
    BASS_ChannelPlay(stream, FALSE);
    // A 1 ms slide ends well within the 100 frames (about 2.3 ms) of the next mix, so both mixtime
    // slide syncs come due in that mix.
    BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, 0.5f, 1);
    m_out->mix(100);
    // Exactly one runs: it frees the stream, and the other, though registered for the same event,
    // is not called for a freed stream.
    EXPECT_EQ(first.calls + second.calls, 1);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    m_out->mix(100);
    // The freed stream is no longer mixed, so the next mix is silence.
    EXPECT_EQ(Left(0), 0.0f);
}

TEST_F(BassStreamTest, FileFormatsDecodeToStereoAt44100)
{
    struct Case
    {
        const char* file;
        int format;
        int rate;
        int channels;
        // Frames as written at the file's own rate; outFrames is what 44,100 Hz playback yields,
        // e.g. 2205 frames at 22,050 Hz become 4410 and 4800 at 48,000 Hz become 4410 give or take
        // one.
        int frames;
        std::uint64_t outFrames;
        std::uint64_t tolerance; // lossy codecs may pad or trim a little
    };
    const Case cases[] = {
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 4410, 4410, 0},
        {"mono22k.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1, 2205, 4410, 0},
        {"rate48k.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 4800, 4410, 1},
        {"quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 4, 4410, 4410, 0},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100, 44100, 0},
        {"mono22k.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 22050, 44100, 0},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 44100, 44100, 1152},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(WriteToneFile(Path(c.file), c.format, c.rate, c.channels, c.frames));
        // The argument 8 caps how many channels the sample may play at once.
        HSAMPLE sample = BASS_SampleLoad(FALSE, Path(c.file).c_str(), 0, 0, 8, 0);
        ASSERT_NE(sample, 0u);
        HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
        float peak = 0.0f;
        std::uint64_t played = PlayToEnd(channel, &peak);
        EXPECT_NEAR(static_cast<double>(played), static_cast<double>(c.outFrames),
                    static_cast<double>(c.tolerance));
        // WriteToneFile writes a sine of amplitude 0.5, so the mixed peak stays near 0.5 whatever
        // the format or channel count.
        EXPECT_NEAR(peak, 0.5f, 0.05f);

        HSTREAM stream = BASS_StreamCreateFile(FALSE, Path(c.file).c_str(), 0, 0, 0);
        ASSERT_NE(stream, 0u);
        EXPECT_EQ(PlayToEnd(stream), played) << "a stream decodes the same frames";

        // Mono plays on both sides.
        BASS_ChannelPlay(channel, TRUE);
        // The sample is restarted and mixed briefly so both sides of one frame can be compared;
        // only mono files must give equal sides.
        m_out->mix(100);
        if (c.channels == 1)
        {
            EXPECT_EQ(Left(50), Right(50));
        }
        BASS_SampleFree(sample);
        BASS_StreamFree(stream);
    }
}

TEST_F(BassStreamTest, FilesLoadFromMemoryAndThroughThePathResolver)
{
    ASSERT_TRUE(WriteRampWav(Path("ramp.wav"), 1000));
    // Sixteen leading bytes that are not part of the file make the loads honour the offset: both
    // calls start at byte 16 and take size - 16 bytes.
    std::string bytes = "0123456789abcdef" + m_dir.Read("ramp.wav");
    HSAMPLE fromMemory = BASS_SampleLoad(TRUE, bytes.data(), 16, static_cast<DWORD>(bytes.size() - 16), 8, 0);
    ASSERT_NE(fromMemory, 0u);
    EXPECT_EQ(PlayToEnd(BASS_SampleGetChannel(fromMemory, FALSE)), 1000u);
    HSTREAM streamFromMemory = BASS_StreamCreateFile(TRUE, bytes.data(), 16, bytes.size() - 16, 0);
    EXPECT_EQ(PlayToEnd(streamFromMemory), 1000u);
    HSTREAM window = BASS_StreamCreateFile(FALSE, Path("ramp.wav").c_str(), 0, 0, 0);
    EXPECT_NE(window, 0u);

    // Wide names with backslashes and another case reach the file.
    std::filesystem::create_directory(m_dir / "Snd");
    ASSERT_TRUE(WriteRampWav(Path("Snd/Hit.wav"), 100));
    // Relative names now resolve inside the temporary directory for the rest of the test.
    ScopedCurrentDir inside(m_dir.Path());
    // On disk the file is Snd/Hit.wav; this UTF-16 name differs in case and uses a backslash, and
    // BASS_UNICODE says the pointer is a wide string.
    HSAMPLE wide = BASS_SampleLoad(FALSE, u"snd\\HIT.WAV", 0, 0, 8, BASS_UNICODE);
    EXPECT_NE(wide, 0u);
    HSTREAM wideStream = BASS_StreamCreateFile(FALSE, u"SND\\hit.wav", 0, 0, BASS_UNICODE);
    EXPECT_EQ(PlayToEnd(wideStream), 100u);
}

TEST_F(BassStreamTest, CorruptOrTruncatedFilesDoNotLoadAndAreLogged)
{
    ASSERT_TRUE(WriteRampWav(Path("good.wav"), 20000));
    ASSERT_TRUE(WriteToneFile(Path("good.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100));
    ASSERT_TRUE(WriteToneFile(Path("good.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 44100));
    std::string wav = m_dir.Read("good.wav");
    std::string ogg = m_dir.Read("good.ogg");
    std::string mp3 = m_dir.Read("good.mp3");
    // A fixed arithmetic pattern, so every run feeds the same bytes to the decoders.
    std::string noise(5000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) >> 3);

    struct Case
    {
        const char* file;
        std::string bytes;
        bool streamFails; // a stream only reads the header at first
    };
    const Case cases[] = {
        {"empty.wav", "", true},
        {"noise.wav", noise, true},
        {"header-only.wav", wav.substr(0, 40), true},
        {"half.wav", wav.substr(0, wav.size() / 2), true},
        {"half.ogg", ogg.substr(0, ogg.size() / 2), true},
        {"start.ogg", ogg.substr(0, 60), true},
        {"half.mp3", mp3.substr(0, mp3.size() / 2), false},
        {"riff-noise.wav", wav.substr(0, 12) + noise, true},
    };
    // Log lines are collected only while this object lives; Take empties the collection, so each
    // case below counts only its own lines.
    AudioLogCapture logs;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(m_dir.Write(c.file, c.bytes));
        EXPECT_EQ(BASS_SampleLoad(FALSE, Path(c.file).c_str(), 0, 0, 8, 0), 0u);
        std::vector<std::string> lines = logs.Take();
        // Each refused sample load logs one line that names the call and the file.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("BASS_SampleLoad() ->> cannot load"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        HSTREAM stream = BASS_StreamCreateFile(FALSE, Path(c.file).c_str(), 0, 0, 0);
        if (c.streamFails)
        {
            EXPECT_EQ(stream, 0u);
            EXPECT_EQ(logs.Take().size(), 1u);
        }
        else
        {
            // The truncated MP3 opens as a stream, so it is played to its end and freed instead of
            // being checked for refusal.
            PlayToEnd(stream);
            BASS_StreamFree(stream);
        }
    }
    EXPECT_EQ(BASS_SampleLoad(FALSE, Path("missing.wav").c_str(), 0, 0, 8, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, Path("missing.wav").c_str(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, Path("good.wav").c_str(), 0, wav.size() + 1, 0), 0u)
        << "beyond the end";
    EXPECT_EQ(BASS_SampleLoad(TRUE, wav.data(), 0, 0, 8, 0), 0u) << "no bytes";
    // The four refusals above together leave four log lines.
    EXPECT_EQ(logs.Take().size(), 4u);
}

TEST_F(BassStreamTest, DecodersOfDamagedFilesWriteNothingToStandardError)
{
    ASSERT_TRUE(WriteToneFile(Path("good.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100));
    ASSERT_TRUE(WriteToneFile(Path("good.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 44100));
    std::vector<std::string> damaged;
    for (const char* name : {"good.ogg", "good.mp3"})
    {
        std::string bytes = m_dir.Read(name);
        // Overwrites up to 600 bytes from a third of the way in, stopping at the end of short
        // files, with the same pattern as the noise above.
        for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 600 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919u + 13u) >> 3);
        damaged.push_back(bytes);
    }
    AudioLogCapture logs;
    // Captures writes to standard error from here until GetCapturedStderr, covering both loading
    // and playing.
    testing::internal::CaptureStderr();
    for (const std::string& bytes : damaged)
    {
        HSAMPLE sample = BASS_SampleLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 8, 0);
        // Whether the damaged data loads does not matter; only what the decoders print does.
        if (sample)
            BASS_SampleFree(sample);
        HSTREAM stream = BASS_StreamCreateFile(TRUE, bytes.data(), 0, bytes.size(), 0);
        if (stream)
        {
            PlayToEnd(stream);
            BASS_StreamFree(stream);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
