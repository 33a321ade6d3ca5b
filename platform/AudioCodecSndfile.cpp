// WAV and the other formats libsndfile reads, through its virtual I/O. Ogg and MPEG data never reach
// it: they have decoders of their own.

#include <sndfile.h>

#include <cstring>
#include <string_view>

#include "platform/AudioByteSource.h"
#include "platform/AudioCodec.h"

namespace
{

sf_count_t SourceLength(void* user)
{
    return static_cast<AudioByteSource*>(user)->Length();
}

sf_count_t SourceSeek(sf_count_t offset, int whence, void* user)
{
    return static_cast<AudioByteSource*>(user)->Seek(offset, whence);
}

sf_count_t SourceRead(void* buffer, sf_count_t count, void* user)
{
    return static_cast<AudioByteSource*>(user)->Read(buffer, count);
}

sf_count_t SourceWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t SourceTell(void* user)
{
    return static_cast<AudioByteSource*>(user)->Tell();
}

SF_VIRTUAL_IO g_virtualIo = {SourceLength, SourceSeek, SourceRead, SourceWrite, SourceTell};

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

class SndfileCodec final : public AudioCodec
{
public:
    SndfileCodec(SNDFILE* file, const SF_INFO& info) : m_file(file)
    {
        m_rate = info.samplerate;
        m_channels = info.channels;
        m_frames = info.frames;
    }
    ~SndfileCodec() override { sf_close(m_file); }

    std::int64_t Read(float* out, std::int64_t frames) override
    {
        const sf_count_t got = sf_readf_float(m_file, out, frames);
        if (got > 0)
            return got;
        return sf_error(m_file) != SF_ERR_NO_ERROR ? -1 : 0;
    }

    bool Seek(std::int64_t frame) override { return sf_seek(m_file, frame, SEEK_SET) == frame; }

private:
    SNDFILE* m_file;
};

} // namespace

std::unique_ptr<AudioCodec> AudioCodec_OpenSndfile(AudioByteSource& source, std::string& error)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open_virtual(&g_virtualIo, SFM_READ, &info, &source);
    if (!file)
    {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    const int container = info.format & SF_FORMAT_TYPEMASK;
    if (container == SF_FORMAT_OGG || container == SF_FORMAT_MPEG)
        error = "not a file of a format read here";
    else if (LogShowsCutData(file))
        error = "the data is truncated";
    else
        return std::make_unique<SndfileCodec>(file, info);
    sf_close(file);
    return nullptr;
}
