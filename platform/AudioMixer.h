#pragma once
// The mixer behind the audio calls of platform/Bass.h: samples, streams and their channels, volume
// slides and slide-end syncs, mixed into 44,100 Hz stereo float frames.
//
// One lock guards the mixer's state; every operation takes it. Mix() collects the syncs of the slides
// that completed while it mixed and calls them after releasing that lock, holding only the dispatch
// lock (recursive, so a sync may make any call, freeing channels included). Mix() holds the dispatch
// lock from the start of the mix to the end of the last sync, and every operation takes it before the
// mixer lock: a call from another thread waits for a mix and its syncs, so it never comes between a
// completed slide and its syncs, nor in the middle of a sync. A sync whose channel was freed
// meanwhile is skipped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Bass.h"

class AudioDecoder;

class AudioMixer
{
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kBytesPerFrame = 4; // positions count 16-bit stereo frames

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A sample of decoded frames (2 floats each); 0 when max is 0 or there are no frames.
    HSAMPLE AddSample(std::vector<float> frames, DWORD max, DWORD flags);
    bool FreeSample(HSAMPLE sample);
    HCHANNEL SampleGetChannel(HSAMPLE sample, bool onlyNew);

    HSTREAM AddStream(std::unique_ptr<AudioDecoder> decoder, DWORD flags);
    bool FreeStream(HSTREAM stream);

    bool Play(DWORD channel, bool restart);
    bool Stop(DWORD channel);
    DWORD IsActive(DWORD channel);
    DWORD Flags(DWORD channel, DWORD flags, DWORD mask);
    bool SetPosition(DWORD channel, QWORD bytes);
    bool SetVolume(DWORD channel, float volume);
    bool GetVolume(DWORD channel, float& volume);
    bool SlideVolume(DWORD channel, float volume, DWORD milliseconds);
    HSYNC SetSync(DWORD channel, DWORD type, SYNCPROC* proc, void* user);

    // Frees every sample, stream and sync.
    void FreeAll();

    // Mixes frames frames into out (2 floats each, overwritten), then calls the syncs of the slides
    // that completed.
    void Mix(float* out, std::size_t frames);

    // Inspection, for tests and diagnostics.
    std::size_t PlayingCount();
    // Frames played since the channel last started (loops included); 0 for a handle not valid.
    std::uint64_t PlayedFrames(DWORD channel);

    struct Sample;
    struct Channel;
    struct Sync;
    struct FiredSync;

private:
    DWORD NewHandle();
    Channel* FindChannel(DWORD handle);
    void ResetChannel(Channel& channel);
    void MixChannel(Channel& channel, float* out, std::size_t frames, std::vector<FiredSync>& fired);
    void Produce(Channel& channel, float* out, std::size_t frames);
    void CompleteSlide(Channel& channel, std::vector<FiredSync>& fired);

    std::mutex m_lock;
    std::recursive_mutex m_dispatch;
    DWORD m_nextHandle = 0;
    DWORD m_nextSync = 0;
    std::uint64_t m_playSerial = 0;
    std::unordered_map<DWORD, std::unique_ptr<Sample>> m_samples;
    std::unordered_map<DWORD, std::unique_ptr<Channel>> m_channels;
    std::vector<float> m_scratch;
};
