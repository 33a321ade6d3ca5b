#include "platform/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Where the encoded bytes come from: a window of a file or a block of memory. libsndfile reads it
// through its virtual I/O callbacks.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual sf_count_t ReadAt(void* buffer, sf_count_t count, sf_count_t position) = 0;

    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
};

class FileSource final : public ByteSource
{
public:
    ~FileSource() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    sf_count_t ReadAt(void* buffer, sf_count_t count, sf_count_t position) override
    {
        ssize_t got = ::pread(m_fd, buffer, static_cast<std::size_t>(count), m_base + position);
        return got < 0 ? 0 : got;
    }

    int m_fd = -1;
    off_t m_base = 0;
};

class MemorySource final : public ByteSource
{
public:
    sf_count_t ReadAt(void* buffer, sf_count_t count, sf_count_t position) override
    {
        std::memcpy(buffer, m_data + position, static_cast<std::size_t>(count));
        return count;
    }

    const unsigned char* m_data = nullptr;
};

sf_count_t SourceLength(void* user)
{
    return static_cast<ByteSource*>(user)->m_length;
}

sf_count_t SourceSeek(sf_count_t offset, int whence, void* user)
{
    auto* source = static_cast<ByteSource*>(user);
    sf_count_t base = whence == SEEK_CUR ? source->m_position : whence == SEEK_END ? source->m_length : 0;
    if ((offset > 0 && base > source->m_length - offset) || base + offset < 0)
        return -1;
    source->m_position = base + offset;
    return source->m_position;
}

sf_count_t SourceRead(void* buffer, sf_count_t count, void* user)
{
    auto* source = static_cast<ByteSource*>(user);
    sf_count_t left = source->m_length - source->m_position;
    count = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
    if (count == 0)
        return 0;
    sf_count_t got = source->ReadAt(buffer, count, source->m_position);
    source->m_position += got;
    return got;
}

sf_count_t SourceWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t SourceTell(void* user)
{
    return static_cast<ByteSource*>(user)->m_position;
}

SF_VIRTUAL_IO g_virtualIo = {SourceLength, SourceSeek, SourceRead, SourceWrite, SourceTell};

// Source frames are read from libsndfile in blocks of this many frames.
constexpr std::size_t kBlockFrames = 1024;

// libsndfile reads a WAV file whose data chunk runs past the end of the file without complaint, noting
// "data : <size> (should be <size>)" in its log; such a file was cut short.
bool LogShowsCutData(SNDFILE* file)
{
    char log[4096] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof(log) - 1);
    for (const char* line = log; *line;)
    {
        const char* end = std::strchr(line, '\n');
        std::string_view text(line, end ? static_cast<std::size_t>(end - line) : std::strlen(line));
        if (text.starts_with("data") && text.find("(should be") != std::string_view::npos)
            return true;
        if (!end)
            break;
        line = end + 1;
    }
    return false;
}

float CleanValue(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

struct AudioDecoder::Impl
{
    std::unique_ptr<ByteSource> source;
    SNDFILE* file = nullptr;
    SF_INFO info = {};
    // The current block of source frames, as read (all channels), and the next one to hand out.
    std::vector<float> block;
    std::size_t blockFrames = 0;
    std::size_t blockIndex = 0;

    ~Impl() { Close(); }

    void Close()
    {
        if (file)
            sf_close(file);
        file = nullptr;
    }

    // Opens (or opens again) the data from its first byte.
    bool Open(std::string& error)
    {
        Close();
        source->m_position = 0;
        info = {};
        file = sf_open_virtual(&g_virtualIo, SFM_READ, &info, source.get());
        if (!file)
        {
            error = sf_strerror(nullptr);
            return false;
        }
        if (LogShowsCutData(file))
        {
            error = "the data is truncated";
            Close();
            return false;
        }
        if (info.channels < 1 || info.channels > kMaxChannels)
        {
            error = "unsupported channel count " + std::to_string(info.channels);
            Close();
            return false;
        }
        if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
        {
            error = "unsupported sample rate " + std::to_string(info.samplerate);
            Close();
            return false;
        }
        block.assign(kBlockFrames * static_cast<std::size_t>(info.channels), 0.0f);
        blockFrames = blockIndex = 0;
        return true;
    }

    // The next source frame as a stereo pair; false at the end of the data or on an error.
    bool NextFrame(float* frame, bool& failed)
    {
        if (blockIndex == blockFrames)
        {
            sf_count_t got = file ? sf_readf_float(file, block.data(), kBlockFrames) : 0;
            if (got <= 0)
            {
                if (file && sf_error(file) != SF_ERR_NO_ERROR)
                    failed = true;
                return false;
            }
            blockFrames = static_cast<std::size_t>(got);
            blockIndex = 0;
        }
        const float* in = block.data() + blockIndex * static_cast<std::size_t>(info.channels);
        frame[0] = CleanValue(in[0]);
        frame[1] = info.channels > 1 ? CleanValue(in[1]) : frame[0];
        ++blockIndex;
        return true;
    }

    bool SeekSource(sf_count_t frame)
    {
        blockFrames = blockIndex = 0;
        if (frame == 0 && sf_seek(file, 0, SEEK_SET) != 0)
        {
            // Not every format can seek; opening again always reaches the start.
            std::string error;
            return Open(error);
        }
        return sf_seek(file, frame, SEEK_SET) == frame;
    }
};

AudioDecoder::AudioDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
    m_step = static_cast<double>(m_impl->info.samplerate) / kOutputRate;
}

AudioDecoder::~AudioDecoder() = default;

std::unique_ptr<AudioDecoder> AudioDecoder::OpenFile(const std::string& path, std::uint64_t offset,
                                                     std::uint64_t length, std::string& error)
{
    auto source = std::make_unique<FileSource>();
    source->m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source->m_fd < 0)
    {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat st = {};
    if (::fstat(source->m_fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        error = "not a file";
        return nullptr;
    }
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (offset > size || (length && length > size - offset))
    {
        error = "offset or length beyond the end of the file";
        return nullptr;
    }
    source->m_base = static_cast<off_t>(offset);
    source->m_length = static_cast<sf_count_t>(length ? length : size - offset);
    auto impl = std::make_unique<Impl>();
    impl->source = std::move(source);
    if (!impl->Open(error))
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
    auto source = std::make_unique<MemorySource>();
    source->m_data = static_cast<const unsigned char*>(data);
    source->m_length = static_cast<sf_count_t>(size);
    auto impl = std::make_unique<Impl>();
    impl->source = std::move(source);
    if (!impl->Open(error))
        return nullptr;
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(impl)));
}

int AudioDecoder::SourceRate() const
{
    return m_impl->info.samplerate;
}

int AudioDecoder::SourceChannels() const
{
    return m_impl->info.channels;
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
    if (m_impl->info.samplerate == kOutputRate)
        return ReadDirect(out, frames);

    if (!m_primed)
    {
        m_primed = true;
        m_haveCurrent = FetchSourceFrame(m_current);
        m_haveNext = m_haveCurrent && FetchSourceFrame(m_next);
    }
    std::size_t done = 0;
    while (done < frames && m_haveCurrent)
    {
        const float* next = m_haveNext ? m_next : m_current;
        float t = static_cast<float>(m_fraction);
        out[2 * done] = m_current[0] + (next[0] - m_current[0]) * t;
        out[2 * done + 1] = m_current[1] + (next[1] - m_current[1]) * t;
        ++done;
        m_fraction += m_step;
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
    auto rate = static_cast<std::uint64_t>(m_impl->info.samplerate);
    // A position so far out that it cannot be converted lies beyond the end of any file.
    if (frame > UINT64_MAX / rate)
        return false;
    std::uint64_t sourceFrame = frame * rate / kOutputRate;
    double fraction = static_cast<double>(frame * rate % kOutputRate) / kOutputRate;
    if (!m_impl->file ||
        sourceFrame > static_cast<std::uint64_t>(std::max<sf_count_t>(m_impl->info.frames, 0)))
        return false;
    m_failed = false;
    ResetResampler(fraction);
    return m_impl->SeekSource(static_cast<sf_count_t>(sourceFrame));
}

bool AudioDecoder::DecodeAll(std::vector<float>& out, std::size_t maxFrames, std::string& error)
{
    out.clear();
    constexpr std::size_t kChunk = 4096;
    std::size_t frames = 0;
    for (;;)
    {
        if (frames > maxFrames)
        {
            out.clear();
            error = "longer than " + std::to_string(maxFrames / kOutputRate) + " seconds";
            return false;
        }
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
    // The header promises a number of frames: fewer means the file was cut short. The length of an
    // MPEG file without a length header is an estimate from its bit rate, so it gets some slack.
    sf_count_t promised = m_impl->info.frames;
    sf_count_t sourceRead = sf_seek(m_impl->file, 0, SEEK_CUR);
    sf_count_t slack = (m_impl->info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG ? promised / 50 : 0;
    if (promised > 0 && promised != SF_COUNT_MAX && sourceRead >= 0 && sourceRead + slack < promised)
    {
        out.clear();
        error = "the data is truncated";
        return false;
    }
    if (frames == 0)
    {
        error = "no audio data";
        return false;
    }
    out.shrink_to_fit();
    return true;
}
