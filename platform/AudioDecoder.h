#pragma once
// Sound-file decoding (Ogg Vorbis, MP3, WAV and the other formats libsndfile reads; see AudioCodec.h),
// to the mixer's format: 44,100 Hz stereo float frames, interleaved, every value finite and within -1..1.
// A mono file plays on both sides; of a file with more channels the first two are played. Another
// rate is converted by linear interpolation.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioDecoder
{
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kMaxChannels = 64;
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 384000;

    // Opens length bytes of a file starting at offset (length 0: to the end of the file). Null on
    // failure, with the reason in error.
    static std::unique_ptr<AudioDecoder> OpenFile(const std::string& path, std::uint64_t offset,
                                                  std::uint64_t length, std::string& error);
    // Opens size bytes of memory, which must stay valid while the decoder lives.
    static std::unique_ptr<AudioDecoder> OpenMemory(const void* data, std::size_t size, std::string& error);

    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Reads up to frames frames (2 floats each) into out; answers how many were read, fewer only at
    // the end of the data or when the data cannot be decoded further (Failed() then answers true).
    std::size_t Read(float* out, std::size_t frames);
    // Back to the first frame.
    bool Rewind();
    // To output frame `frame`; false when the file cannot seek there.
    bool Seek(std::uint64_t frame);
    // Decodes the rest of the data into out (replacing its contents). False, with the reason in
    // error, when the data is corrupt or truncated, holds no frames or more than maxFrames frames.
    bool DecodeAll(std::vector<float>& out, std::size_t maxFrames, std::string& error);

    bool Failed() const { return m_failed; }
    int SourceRate() const;
    int SourceChannels() const;

    struct Impl;

private:
    explicit AudioDecoder(std::unique_ptr<Impl> impl);
    std::size_t ReadDirect(float* out, std::size_t frames);
    bool FetchSourceFrame(float* frame);
    void ResetResampler(double fraction);

    std::unique_ptr<Impl> m_impl;
    bool m_failed = false;
    // Linear resampling state: the source frames around the current output position.
    double m_step = 1.0;
    double m_fraction = 0.0;
    float m_current[2] = {0.0f, 0.0f};
    float m_next[2] = {0.0f, 0.0f};
    bool m_haveCurrent = false;
    bool m_haveNext = false;
    bool m_primed = false;
};
