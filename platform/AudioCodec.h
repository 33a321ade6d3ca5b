#pragma once
// The decoder of one sound-file format: float frames at the file's own rate and channel count. Each
// format goes to the library made for it: Ogg Vorbis to libvorbisfile, MPEG audio to libmpg123 (its
// messages kept off standard error), WAV and the other formats to libsndfile. A bad file is refused
// with a reason and leaves nothing allocated behind.

#include <cstdint>
#include <memory>
#include <string>

class AudioByteSource;

class AudioCodec
{
public:
    // Opens the data from the source's first byte with the decoder its first bytes call for ("OggS":
    // Ogg Vorbis; "ID3" or an MPEG frame sync: MPEG audio; anything else: libsndfile). The source
    // must outlive the codec. Null with the reason in error.
    static std::unique_ptr<AudioCodec> Open(AudioByteSource& source, std::string& error);

    virtual ~AudioCodec() = default;
    AudioCodec(const AudioCodec&) = delete;
    AudioCodec& operator=(const AudioCodec&) = delete;

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    // Frames the file says it holds; -1 when it does not say.
    std::int64_t Frames() const { return m_frames; }
    // The count above is an estimate (an MPEG file without a length header).
    bool FramesEstimated() const { return m_framesEstimated; }

    // Reads up to frames frames into out (Channels() floats each); the frames read, 0 at the end of
    // the data, -1 when the data cannot be decoded further.
    virtual std::int64_t Read(float* out, std::int64_t frames) = 0;
    // To a frame; false when the decoder cannot get there.
    virtual bool Seek(std::int64_t frame) = 0;

protected:
    AudioCodec() = default;

    int m_rate = 0;
    int m_channels = 0;
    std::int64_t m_frames = -1;
    bool m_framesEstimated = false;
};

std::unique_ptr<AudioCodec> AudioCodec_OpenVorbis(AudioByteSource& source, std::string& error);
std::unique_ptr<AudioCodec> AudioCodec_OpenMpeg(AudioByteSource& source, std::string& error);
std::unique_ptr<AudioCodec> AudioCodec_OpenSndfile(AudioByteSource& source, std::string& error);
