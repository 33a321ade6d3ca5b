// MPEG audio (MP3, MP2) through libmpg123, as float frames at the file's own rate. The library's own
// messages are turned off: a corrupt file is a failed load with a reason, not lines on standard error.

#include <mpg123.h>

#include <mutex>

#include "platform/AudioByteSource.h"
#include "platform/AudioCodec.h"

namespace
{

mpg123_ssize_t SourceRead(void* user, void* buffer, std::size_t count)
{
    return static_cast<mpg123_ssize_t>(
        static_cast<AudioByteSource*>(user)->Read(buffer, static_cast<std::int64_t>(count)));
}

off_t SourceSeek(void* user, off_t offset, int whence)
{
    return static_cast<off_t>(static_cast<AudioByteSource*>(user)->Seek(offset, whence));
}

class MpegCodec final : public AudioCodec
{
public:
    ~MpegCodec() override
    {
        if (m_handle)
        {
            mpg123_close(m_handle);
            mpg123_delete(m_handle);
        }
    }

    // False, with the reason in error, when no MPEG audio frame can be decoded from the data.
    bool Open(AudioByteSource& source, std::string& error)
    {
        static std::once_flag initialised;
        std::call_once(initialised, [] { mpg123_init(); });
        int result = MPG123_OK;
        m_handle = mpg123_new(nullptr, &result);
        if (!m_handle)
        {
            error = std::string("the MPEG decoder cannot start: ") + mpg123_plain_strerror(result);
            return false;
        }
        // Quiet, float samples, encoder delay and padding removed; every rate as it is in the file.
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT | MPG123_GAPLESS, 0.0);
        mpg123_format_none(m_handle);
        const long* rates = nullptr;
        std::size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (std::size_t i = 0; i < rateCount; ++i)
            mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_replace_reader_handle(m_handle, SourceRead, SourceSeek, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_handle, &source) != MPG123_OK ||
            mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK ||
            encoding != MPG123_ENC_FLOAT_32)
        {
            error = std::string("not MPEG audio: ") + mpg123_strerror(m_handle);
            return false;
        }
        // The format stays as found: a later frame of another format ends the decoding.
        mpg123_format_none(m_handle);
        mpg123_format(m_handle, rate, channels, MPG123_ENC_FLOAT_32);
        m_rate = static_cast<int>(rate);
        m_channels = channels;
        const off_t length = mpg123_length(m_handle);
        m_frames = length >= 0 ? static_cast<std::int64_t>(length) : -1;
        long accurate = 0;
        m_framesEstimated =
            mpg123_getstate(m_handle, MPG123_ACCURATE, &accurate, nullptr) != MPG123_OK || accurate == 0;
        return true;
    }

    std::int64_t Read(float* out, std::int64_t frames) override
    {
        const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(m_channels);
        std::size_t done = 0;
        const std::size_t wanted = static_cast<std::size_t>(frames) * frameBytes;
        while (done < wanted)
        {
            std::size_t got = 0;
            const int result =
                mpg123_read(m_handle, reinterpret_cast<unsigned char*>(out) + done, wanted - done, &got);
            done += got;
            if (result == MPG123_DONE)
                break;
            if (result != MPG123_OK)
                return done >= frameBytes ? static_cast<std::int64_t>(done / frameBytes) : -1;
        }
        return static_cast<std::int64_t>(done / frameBytes);
    }

    bool Seek(std::int64_t frame) override
    {
        return mpg123_seek(m_handle, static_cast<off_t>(frame), SEEK_SET) == static_cast<off_t>(frame);
    }

private:
    mpg123_handle* m_handle = nullptr;
};

} // namespace

std::unique_ptr<AudioCodec> AudioCodec_OpenMpeg(AudioByteSource& source, std::string& error)
{
    auto codec = std::make_unique<MpegCodec>();
    if (!codec->Open(source, error))
        return nullptr;
    return codec;
}
