/*
 * Turns a byte source into 44,100 Hz stereo frames. Impl owns the source and the codec and hands
 * out source frames one by one as stereo pairs from a block of up to 1024 frames. At 44,100 Hz
 * Read copies those frames straight out. At other rates it interpolates linearly between a current
 * and a next source frame, moving m_step source frames per output frame. Seek turns an output
 * frame into a source frame plus a fraction and resets the interpolation. m_failed stays set until
 * the next Seek.
 */
#include "platform/AudioDecoder.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioByteSource.h"
#include "platform/AudioCodec.h"

namespace
{

// Source frames are read in blocks of this many frames.
constexpr std::size_t kBlockFrames = 1024;

// NaN and infinities become 0, and other values are clamped, so 1.5 gives 1.0.
float CleanValue(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

struct AudioDecoder::Impl
{
    std::unique_ptr<AudioByteSource> source;
    std::unique_ptr<AudioCodec> codec;
    // The current block of source frames, as read (all channels), and the next one to hand out.
    std::vector<float> block;
    std::size_t blockFrames = 0;
    std::size_t blockIndex = 0;
    // Source frames read from the codec since the start of the data.
    std::int64_t framesRead = 0;

    // Opens (or opens again) the data from its first byte.
    bool Open(std::string& error)
    {
        // The old codec is dropped before the source is rewound and handed to a new one.
        codec.reset();
        source->Seek(0, SEEK_SET);
        std::unique_ptr<AudioCodec> opened = AudioCodec::Open(*source, error);
        if (!opened)
            return false;
        if (opened->Channels() < 1 || opened->Channels() > kMaxChannels)
        {
            error = "unsupported channel count " + std::to_string(opened->Channels());
            return false;
        }
        if (opened->Rate() < kMinRate || opened->Rate() > kMaxRate)
        {
            error = "unsupported sample rate " + std::to_string(opened->Rate());
            return false;
        }
        codec = std::move(opened);
        // Sized for every channel of a full block, e.g. 6 channels give 6144 floats.
        block.assign(kBlockFrames * static_cast<std::size_t>(codec->Channels()), 0.0f);
        blockFrames = blockIndex = 0;
        framesRead = 0;
        return true;
    }

    // The next source frame as a stereo pair; false at the end of the data or on an error.
    bool NextFrame(float* frame, bool& failed)
    {
        if (blockIndex == blockFrames)
        {
            // codec is null after a failed reopen in SeekSource; that reads as the end of the
            // data.
            const std::int64_t got = codec ? codec->Read(block.data(), kBlockFrames) : 0;
            if (got <= 0)
            {
                // failed only ever turns on here; the end of the data does not clear it.
                failed = failed || got < 0;
                return false;
            }
            blockFrames = static_cast<std::size_t>(got);
            blockIndex = 0;
            framesRead += got;
        }
        const int channels = codec->Channels();
        const float* in = block.data() + blockIndex * static_cast<std::size_t>(channels);
        frame[0] = CleanValue(in[0]);
        // A mono frame goes to both sides. Of more channels, only the first two are used.
        frame[1] = channels > 1 ? CleanValue(in[1]) : frame[0];
        ++blockIndex;
        return true;
    }

    bool SeekSource(std::int64_t frame)
    {
        blockFrames = blockIndex = 0;
        // When a seek to frame 0 fails, the data is opened again. Open resets framesRead, and a
        // failed reopen leaves codec null.
        if (frame == 0 && !codec->Seek(0))
        {
            // Not every format can seek; opening again always reaches the start.
            std::string error;
            return Open(error);
        }
        if (!codec->Seek(frame))
            return false;
        // Counts the skipped frames as read, so DecodeAll's truncation check still works after a
        // seek.
        framesRead = frame;
        return true;
    }
};

AudioDecoder::AudioDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
    // Source frames per output frame: 22,050 Hz gives 0.5, so each source frame spans two output
    // frames.
    m_step = static_cast<double>(m_impl->codec->Rate()) / kOutputRate;
}

AudioDecoder::~AudioDecoder() = default;

std::unique_ptr<AudioDecoder> AudioDecoder::OpenFile(const std::string& path, std::uint64_t offset,
                                                     std::uint64_t length, std::string& error)
{
    auto impl = std::make_unique<Impl>();
    impl->source = AudioByteSource::OpenFile(path, offset, length, error);
    if (!impl->source || !impl->Open(error))
        return nullptr;
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(impl)));
}

std::unique_ptr<AudioDecoder> AudioDecoder::OpenMemory(const void* data, std::size_t size, std::string& error)
{
    if (!data || size == 0)
    {
        error = "no data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->source = AudioByteSource::FromMemory(data, size);
    if (!impl->Open(error))
        return nullptr;
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(impl)));
}

int AudioDecoder::SourceRate() const
{
    return m_impl->codec->Rate();
}

int AudioDecoder::SourceChannels() const
{
    return m_impl->codec->Channels();
}

std::size_t AudioDecoder::ReadDirect(float* out, std::size_t frames)
{
    std::size_t done = 0;
    while (done < frames && m_impl->NextFrame(out + 2 * done, m_failed))
        ++done;
    return done;
}

bool AudioDecoder::FetchSourceFrame(float* frame)
{
    return m_impl->NextFrame(frame, m_failed);
}

void AudioDecoder::ResetResampler(double fraction)
{
    m_fraction = fraction;
    m_haveCurrent = m_haveNext = false;
    m_primed = false;
}

std::size_t AudioDecoder::Read(float* out, std::size_t frames)
{
    if (m_impl->codec->Rate() == kOutputRate)
        return ReadDirect(out, frames);

    // Priming waits for the first Read, so a Seek or Rewind can reset the state without decoding
    // anything.
    if (!m_primed)
    {
        m_primed = true;
        m_haveCurrent = FetchSourceFrame(m_current);
        m_haveNext = m_haveCurrent && FetchSourceFrame(m_next);
    }
    std::size_t done = 0;
    while (done < frames && m_haveCurrent)
    {
        // At the last source frame there is no next one, so the last value is held.
        const float* next = m_haveNext ? m_next : m_current;
        float t = static_cast<float>(m_fraction);
        out[2 * done] = m_current[0] + (next[0] - m_current[0]) * t;
        out[2 * done + 1] = m_current[1] + (next[1] - m_current[1]) * t;
        ++done;
        m_fraction += m_step;
        // A step above 1 skips source frames. At 88,200 Hz the step is 2, and two frames are
        // passed per output frame.
        while (m_fraction >= 1.0 && m_haveCurrent)
        {
            m_fraction -= 1.0;
            m_haveCurrent = m_haveNext;
            m_current[0] = m_next[0];
            m_current[1] = m_next[1];
            m_haveNext = m_haveNext && FetchSourceFrame(m_next);
        }
    }
    return done;
}

bool AudioDecoder::Rewind()
{
    return Seek(0);
}

bool AudioDecoder::Seek(std::uint64_t frame)
{
    // Example: output frame 3 at 22,050 Hz gives 66150 / 44100 = source frame 1, remainder 22050,
    // fraction 0.5.
    auto rate = static_cast<std::uint64_t>(m_impl->codec->Rate());
    // A position so far out that it cannot be converted lies beyond the end of any file.
    if (frame > UINT64_MAX / rate)
        return false;
    std::uint64_t sourceFrame = frame * rate / kOutputRate;
    double fraction = static_cast<double>(frame * rate % kOutputRate) / kOutputRate;
    // An unknown length (-1) counts as 0, so only the start can be reached.
    if (sourceFrame > static_cast<std::uint64_t>(std::max<std::int64_t>(m_impl->codec->Frames(), 0)))
        return false;
    m_failed = false;
    ResetResampler(fraction);
    return m_impl->SeekSource(static_cast<std::int64_t>(sourceFrame));
}

bool AudioDecoder::DecodeAll(std::vector<float>& out, std::size_t maxFrames, std::string& error)
{
    out.clear();
    constexpr std::size_t kChunk = 4096;
    std::size_t frames = 0;
    for (;;)
    {
        // The limit is checked before each further chunk. 441000 frames reports "longer than 10
        // seconds".
        if (frames > maxFrames)
        {
            out.clear();
            error = "longer than " + std::to_string(maxFrames / kOutputRate) + " seconds";
            return false;
        }
        // Room for a whole chunk is made ahead of each read; the resize below trims the buffer to
        // the frames actually read.
        out.resize(2 * (frames + kChunk));
        std::size_t got = Read(out.data() + 2 * frames, kChunk);
        frames += got;
        if (got < kChunk)
            break;
    }
    out.resize(2 * frames);
    if (m_failed)
    {
        out.clear();
        error = "the data cannot be decoded";
        return false;
    }
    // The header promises a number of frames: fewer means the file was cut short. A length that is an
    // estimate (from an MPEG file's bit rate) gets some slack.
    const std::int64_t promised = m_impl->codec->Frames();
    // An estimated count gets 2% slack: of a promised 100000, at least 98000 source frames must
    // arrive. The check compares source frames, in the header's own units, not output frames.
    const std::int64_t slack = m_impl->codec->FramesEstimated() ? promised / 50 : 0;
    if (promised > 0 && promised != INT64_MAX && m_impl->framesRead + slack < promised)
    {
        out.clear();
        error = "the data is truncated";
        return false;
    }
    // Checked after the failure and truncation tests, so those reasons take precedence.
    if (frames == 0)
    {
        error = "no audio data";
        return false;
    }
    out.shrink_to_fit();
    return true;
}
