// Ogg Vorbis through libvorbisfile.

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/AudioByteSource.h"
#include "platform/AudioCodec.h"

namespace
{

std::size_t SourceRead(void* buffer, std::size_t size, std::size_t count, void* user)
{
    if (size == 0)
        return 0;
    const std::int64_t got =
        static_cast<AudioByteSource*>(user)->Read(buffer, static_cast<std::int64_t>(size * count));
    return static_cast<std::size_t>(got) / size;
}

int SourceSeek(void* user, ogg_int64_t offset, int whence)
{
    return static_cast<AudioByteSource*>(user)->Seek(offset, whence) < 0 ? -1 : 0;
}

long SourceTell(void* user)
{
    return static_cast<long>(static_cast<AudioByteSource*>(user)->Tell());
}

// The largest Ogg page: 27 header bytes, 255 lacing values, 255 x 255 body bytes.
constexpr std::int64_t kMaxPageBytes = 27 + 255 + 255 * 255;

// Whether the data ends with a whole Ogg page that marks the end of its stream: a file cut short ends
// in the middle of a page, or after a page that is not the last.
bool EndsWithEndOfStream(AudioByteSource& source)
{
    const std::int64_t length = source.Length();
    const std::int64_t tail = length < kMaxPageBytes ? length : kMaxPageBytes;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(tail));
    if (!source.ReadAt(bytes.data(), tail, length - tail))
        return false;
    for (std::int64_t at = tail - 27; at >= 0; --at)
    {
        const unsigned char* page = bytes.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0)
            continue;
        const int segments = page[26];
        if (at + 27 + segments > tail)
            continue;
        std::int64_t end = at + 27 + segments;
        for (int i = 0; i < segments; ++i)
            end += page[27 + i];
        if (end == tail)
            return (page[5] & 0x04) != 0;
    }
    return false;
}

class VorbisCodec final : public AudioCodec
{
public:
    VorbisCodec() = default;
    ~VorbisCodec() override
    {
        if (m_open)
            ov_clear(&m_file);
    }

    // False, with the reason in error, when the data is not a whole Ogg Vorbis stream.
    bool Open(AudioByteSource& source, std::string& error)
    {
        const ov_callbacks callbacks = {SourceRead, SourceSeek, nullptr, SourceTell};
        // On failure the library frees what it made itself.
        if (ov_open_callbacks(&source, &m_file, nullptr, 0, callbacks) != 0)
        {
            error = "not an Ogg Vorbis stream";
            return false;
        }
        m_open = true;
        const vorbis_info* info = ov_info(&m_file, -1);
        if (!info)
        {
            error = "no Vorbis stream information";
            return false;
        }
        m_rate = static_cast<int>(info->rate);
        m_channels = info->channels;
        m_frames = ov_pcm_total(&m_file, -1);
        if (!EndsWithEndOfStream(source))
        {
            error = "the data is truncated";
            return false;
        }
        return true;
    }

    std::int64_t Read(float* out, std::int64_t frames) override
    {
        std::int64_t done = 0;
        while (done < frames)
        {
            float** channels = nullptr;
            int section = 0;
            const long got = ov_read_float(&m_file, &channels, static_cast<int>(frames - done), &section);
            if (got == 0)
                break;
            // A hole in the data, a bad link, or a link with another channel count: no further.
            const vorbis_info* info = ov_info(&m_file, section);
            if (got < 0 || !info || info->channels != m_channels)
                return done > 0 ? done : -1;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_channels; ++c)
                    out[(done + i) * m_channels + c] = channels[c][i];
            done += got;
        }
        return done;
    }

    bool Seek(std::int64_t frame) override { return ov_pcm_seek(&m_file, frame) == 0; }

private:
    OggVorbis_File m_file = {};
    bool m_open = false;
};

} // namespace

std::unique_ptr<AudioCodec> AudioCodec_OpenVorbis(AudioByteSource& source, std::string& error)
{
    auto codec = std::make_unique<VorbisCodec>();
    if (!codec->Open(source, error))
        return nullptr;
    return codec;
}
