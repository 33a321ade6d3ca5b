/*
 * Keeps samples (decoded frame buffers) and channels in two handle-keyed maps, and on each Mix
 * call sums every playing channel into a zeroed stereo float buffer. Sample channels read shared
 * frame data; stream channels pull frames through their decoder into a scratch buffer, 1024 frames
 * at a time. MixChannel splits each buffer where a volume slide ends, Produce adds the frames with
 * a per-frame volume ramp and handles looping and the end of data, and CompleteSlide queues the
 * channel's syncs. Every public call takes the dispatch lock and then the mixer lock, in that
 * order; Mix calls the queued syncs after dropping only the mixer lock.
 */
#include "platform/AudioMixer.h"

#include <algorithm>

#include "platform/AudioDecoder.h"

namespace
{
// Streams are decoded into the scratch buffer this many frames at a time.
constexpr std::size_t kScratchFrames = 1024;

// Adds count frames of src to out, the volume moving from volume by step each frame.
void AddFrames(float* out, const float* src, std::size_t count, float volume, float step)
{
    // With no slide the volume is constant, so the interleaved left and right floats are scaled in
    // one pass over 2 * count values.
    if (step == 0.0f)
    {
        for (std::size_t i = 0; i < 2 * count; ++i)
            out[i] += src[i] * volume;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        // Frame i gets volume + step * i: a ramp from 0.2 with step 0.001 scales frame 100 by 0.3.
        float v = volume + step * static_cast<float>(i);
        out[2 * i] += src[2 * i] * v;
        out[2 * i + 1] += src[2 * i + 1] * v;
    }
}

// A volume within 0..1; a value that is not a number is silence.
float ClampVolume(float volume)
{
    // Any comparison with NaN is false, so NaN and values at or below 0 give 0, while 1.5 gives 1.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
} // namespace

// A loaded sample: its frames are shared by pointer with every channel made from it, and max caps
// how many channels it may have at once.
struct AudioMixer::Sample
{
    std::shared_ptr<const std::vector<float>> data;
    std::size_t frames = 0;
    DWORD max = 0;
    DWORD flags = 0;
    std::vector<HCHANNEL> channels; // in creation order
};

// A sync registered on a channel; Mix looks up handle to check that the registration still exists
// before calling proc.
struct AudioMixer::Sync
{
    HSYNC handle = 0;
    SYNCPROC* proc = nullptr;
    void* user = nullptr;
};

// A copy of a sync, taken during the mix together with its channel's handle, so that it can be
// called after the mixer lock is released.
struct AudioMixer::FiredSync
{
    HSYNC sync = 0;
    DWORD channel = 0;
    SYNCPROC* proc = nullptr;
    void* user = nullptr;
};

// One playback: a sample channel reads data from position up to dataFrames, while a stream channel
// reads through its own decoder instead.
struct AudioMixer::Channel
{
    DWORD handle = 0;
    HSAMPLE sample = 0; // 0 for a stream
    std::shared_ptr<const std::vector<float>> data;
    std::size_t dataFrames = 0;
    std::unique_ptr<AudioDecoder> decoder;

    std::uint64_t position = 0; // in frames
    bool playing = false;
    bool ended = false; // played to its end: the next play starts from the beginning
    DWORD flags = 0;

    // During a slide, volume is updated at each run boundary; slideDone and slideTotal count
    // frames, and the volume is slideFrom plus the done fraction of the way to slideTo.
    float volume = 1.0f;
    bool sliding = false;
    float slideFrom = 0.0f;
    float slideTo = 0.0f;
    std::uint64_t slideDone = 0;
    std::uint64_t slideTotal = 0;

    std::uint64_t played = 0; // frames since the channel last started
    std::uint64_t serial = 0; // order of starting, for taking over the oldest playback
    std::vector<Sync> syncs;
};

// The scratch buffer holds kScratchFrames stereo frames for decoder reads.
AudioMixer::AudioMixer() : m_scratch(2 * kScratchFrames) {}

AudioMixer::~AudioMixer()
{
    FreeAll();
}

DWORD AudioMixer::NewHandle()
{
    // Samples and channels share one handle space; the counter wraps past the top of DWORD and
    // skips 0 and any handle that either map still holds.
    do
    {
        ++m_nextHandle;
    } while (m_nextHandle == 0 || m_samples.count(m_nextHandle) || m_channels.count(m_nextHandle));
    return m_nextHandle;
}

AudioMixer::Channel* AudioMixer::FindChannel(DWORD handle)
{
    auto it = m_channels.find(handle);
    return it == m_channels.end() ? nullptr : it->second.get();
}

HSAMPLE AudioMixer::AddSample(std::vector<float> frames, DWORD max, DWORD flags)
{
    // Fewer than two floats is no complete stereo frame; an odd last float is dropped by the
    // division below.
    if (max == 0 || frames.size() < 2)
        return 0;
    auto sample = std::make_unique<Sample>();
    sample->frames = frames.size() / 2;
    sample->data = std::make_shared<const std::vector<float>>(std::move(frames));
    sample->max = max;
    // BASS_UNICODE only describes how the file name was passed, so it is not kept among the
    // playback flags.
    sample->flags = flags & ~BASS_UNICODE;
    // Every call takes the dispatch lock before the mixer lock; taking them in the reverse order
    // in any call could deadlock against Mix.
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    HSAMPLE handle = NewHandle();
    m_samples.emplace(handle, std::move(sample));
    return handle;
}

bool AudioMixer::FreeSample(HSAMPLE handle)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    auto it = m_samples.find(handle);
    if (it == m_samples.end())
        return false;
    // The sample's channels go with it, playing or not; syncs still pending for them are skipped
    // by Mix because their handles no longer resolve.
    for (HCHANNEL channel : it->second->channels)
        m_channels.erase(channel);
    m_samples.erase(it);
    return true;
}

void AudioMixer::ResetChannel(Channel& channel)
{
    // Restores the sample's flags, which undoes loop changes made through Flags, and drops the
    // syncs registered for the previous playback; serial is left for Play to set.
    auto sample = m_samples.find(channel.sample);
    channel.position = 0;
    channel.playing = false;
    channel.ended = false;
    channel.flags = sample == m_samples.end() ? 0 : sample->second->flags;
    channel.volume = 1.0f;
    channel.sliding = false;
    channel.played = 0;
    channel.syncs.clear();
}

HCHANNEL AudioMixer::SampleGetChannel(HSAMPLE handle, bool onlyNew)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    auto it = m_samples.find(handle);
    if (it == m_samples.end())
        return 0;
    Sample& sample = *it->second;

    // A channel of the sample that is not playing (never played, stopped or ended) is used again.
    for (HCHANNEL existing : sample.channels)
    {
        // Reuse is tried before any new channel is made, even when onlyNew is set; the first
        // stopped channel in creation order wins.
        Channel& channel = *m_channels.at(existing);
        if (!channel.playing)
        {
            ResetChannel(channel);
            return existing;
        }
    }

    // Below the cap a new channel is made; it starts stopped at position 0 with the sample's
    // flags.
    if (sample.channels.size() < sample.max)
    {
        auto channel = std::make_unique<Channel>();
        channel->handle = NewHandle();
        channel->sample = handle;
        channel->data = sample.data;
        channel->dataFrames = sample.frames;
        ResetChannel(*channel);
        HCHANNEL result = channel->handle;
        sample.channels.push_back(result);
        m_channels.emplace(result, std::move(channel));
        return result;
    }

    // Without BASS_SAMPLE_OVER_POS, or with onlyNew, a sample whose channels are all playing gives
    // no channel.
    if (onlyNew || !(sample.flags & BASS_SAMPLE_OVER_POS))
        return 0;

    // Every channel plays: the one that has played longest (the earliest started among equals) is
    // taken over. It gets a new handle, so its old one no longer reaches the new playback.
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < sample.channels.size(); ++i)
    {
        const Channel& a = *m_channels.at(sample.channels[i]);
        const Channel& b = *m_channels.at(sample.channels[oldest]);
        // Example: played counts of 5000 and 8000 pick the second; two channels both at 8000 pick
        // the lower serial, the one started first.
        if (a.played > b.played || (a.played == b.played && a.serial < b.serial))
            oldest = i;
    }
    // extract changes the map key without freeing the Channel; a sync queued under the old handle
    // finds no channel in Mix and is skipped.
    auto node = m_channels.extract(sample.channels[oldest]);
    HCHANNEL result = NewHandle();
    node.key() = result;
    node.mapped()->handle = result;
    ResetChannel(*node.mapped());
    m_channels.insert(std::move(node));
    sample.channels[oldest] = result;
    return result;
}

HSTREAM AudioMixer::AddStream(std::unique_ptr<AudioDecoder> decoder, DWORD flags)
{
    if (!decoder)
        return 0;
    auto channel = std::make_unique<Channel>();
    channel->decoder = std::move(decoder);
    // A stream keeps these flags as given; only sample channels are ever reset.
    channel->flags = flags & ~BASS_UNICODE;
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    channel->handle = NewHandle();
    HSTREAM handle = channel->handle;
    m_channels.emplace(handle, std::move(channel));
    return handle;
}

bool AudioMixer::FreeStream(HSTREAM handle)
{
    std::unique_ptr<Channel> freed;
    {
        std::lock_guard dispatch(m_dispatch);
        std::lock_guard lock(m_lock);
        auto it = m_channels.find(handle);
        // Sample channels are refused here; they go only with FreeSample.
        if (it == m_channels.end() || it->second->sample != 0)
            return false;
        freed = std::move(it->second);
        m_channels.erase(it);
    }
    return true; // the decoder closes its file outside the locks
}

bool AudioMixer::Play(DWORD handle, bool restart)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // An ended channel starts again from the beginning; a stream whose decoder cannot rewind makes
    // the call fail and keeps its state.
    if (restart || channel->ended)
    {
        if (channel->decoder && !channel->decoder->Rewind())
            return false;
        channel->position = 0;
        channel->ended = false;
    }
    // played and serial restart whenever playback begins, including when a stopped channel resumes
    // at its old position; Play on a playing channel without restart changes nothing.
    if (restart || !channel->playing)
    {
        channel->played = 0;
        channel->serial = ++m_playSerial;
    }
    channel->playing = true;
    return true;
}

bool AudioMixer::Stop(DWORD handle)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // The position is kept, so a later Play resumes; a stopped sample channel may also be handed
    // out again by SampleGetChannel.
    channel->playing = false;
    return true;
}

DWORD AudioMixer::IsActive(DWORD handle)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    // An unknown or freed handle reports stopped, not an error.
    return channel && channel->playing ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
}

DWORD AudioMixer::Flags(DWORD handle, DWORD flags, DWORD mask)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    // All bits set marks an unknown handle.
    if (!channel)
        return static_cast<DWORD>(-1);
    // Only the loop bit can change: mask BASS_SAMPLE_LOOP with flags 0 turns looping off, and mask
    // 0 just reads the flags.
    mask &= BASS_SAMPLE_LOOP;
    channel->flags = (channel->flags & ~mask) | (flags & mask);
    return channel->flags;
}

bool AudioMixer::SetPosition(DWORD handle, QWORD bytes)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // Positions arrive as bytes of 16-bit stereo: 10,000 bytes are frame 2,500, and a remainder
    // below 4 bytes is dropped.
    std::uint64_t frame = bytes / kBytesPerFrame;
    // A sample may be placed exactly at its end, which ends or loops it once it plays; a stream
    // leaves the check to its decoder.
    if (channel->decoder ? !channel->decoder->Seek(frame) : frame > channel->dataFrames)
        return false;
    channel->position = frame;
    // Clearing ended keeps the next Play from rewinding to 0.
    channel->ended = false;
    return true;
}

bool AudioMixer::SetVolume(DWORD handle, float volume)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->volume = ClampVolume(volume);
    // Setting a volume cancels a running slide, and that slide's syncs never fire.
    channel->sliding = false;
    return true;
}

bool AudioMixer::GetVolume(DWORD handle, float& volume)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // During a slide this is the value reached at the last run boundary of the latest mix.
    volume = channel->volume;
    return true;
}

bool AudioMixer::SlideVolume(DWORD handle, float volume, DWORD milliseconds)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    volume = ClampVolume(volume);
    channel->sliding = true;
    // With 0 ms both ends are the target, so the volume jumps now and the next mix completes the
    // slide and fires its syncs.
    channel->slideFrom = milliseconds ? channel->volume : volume;
    channel->slideTo = volume;
    channel->slideDone = 0;
    // Whole frames, never ending before the time has passed: 500 ms are 22,050 frames.
    channel->slideTotal = (static_cast<std::uint64_t>(milliseconds) * kRate + 999) / 1000;
    if (milliseconds == 0)
        channel->volume = volume;
    return true;
}

HSYNC AudioMixer::SetSync(DWORD handle, DWORD type, SYNCPROC* proc, void* user)
{
    // Only slide syncs are accepted, with or without BASS_SYNC_MIXTIME, which changes nothing
    // here: every sync runs after the mix, outside the mixer lock.
    if ((type & ~BASS_SYNC_MIXTIME) != BASS_SYNC_SLIDE || !proc)
        return 0;
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return 0;
    do
    {
        // Sync handles have their own counter and skip 0 on wraparound; a registration fires at
        // every completed slide until ResetChannel clears it or its channel is freed.
        ++m_nextSync;
    } while (m_nextSync == 0);
    channel->syncs.push_back(Sync{m_nextSync, proc, user});
    return m_nextSync;
}

void AudioMixer::FreeAll()
{
    // The maps are swapped out under the locks, and the channels and their decoders are destroyed
    // when the function returns, after the locks are released.
    std::unordered_map<DWORD, std::unique_ptr<Channel>> channels;
    {
        std::lock_guard dispatch(m_dispatch);
        std::lock_guard lock(m_lock);
        channels.swap(m_channels);
        m_samples.clear();
    }
}

void AudioMixer::CompleteSlide(Channel& channel, std::vector<FiredSync>& fired)
{
    channel.sliding = false;
    // The volume lands exactly on the target rather than on the last computed fraction.
    channel.volume = channel.slideTo;
    // Every sync of the channel is queued, in registration order.
    for (const Sync& sync : channel.syncs)
        fired.push_back(FiredSync{sync.handle, channel.handle, sync.proc, sync.user});
}

void AudioMixer::Produce(Channel& channel, float* out, std::size_t frames)
{
    // The volume of the first frame, and its change from frame to frame while a slide runs.
    float step = 0.0f;
    float volume = channel.volume;
    // step is the change per frame across the whole slide; the slideTotal test keeps a zero-frame
    // slide from dividing by zero.
    if (channel.sliding && channel.slideTotal)
        step = (channel.slideTo - channel.slideFrom) / static_cast<float>(channel.slideTotal);

    std::size_t done = 0;
    bool rewound = false;
    while (done < frames && channel.playing)
    {
        std::size_t got = 0;
        std::size_t want = frames - done;
        if (channel.decoder)
        {
            // The scratch buffer holds only kScratchFrames frames, so a longer request takes
            // several reads.
            want = std::min(want, kScratchFrames);
            got = channel.decoder->Read(m_scratch.data(), want);
            // The start volume is advanced by step for the frames already done, so the ramp
            // continues across reads and loop restarts.
            AddFrames(out + 2 * done, m_scratch.data(), got, volume + step * static_cast<float>(done), step);
        }
        else
        {
            // A sample gives what is left before its end, which is 0 when it is positioned exactly
            // there.
            want = std::min<std::uint64_t>(want, channel.dataFrames - channel.position);
            got = want;
            AddFrames(out + 2 * done, channel.data->data() + 2 * channel.position, got,
                      volume + step * static_cast<float>(done), step);
        }
        done += got;
        channel.position += got;
        channel.played += got;
        // rewound marks a loop restart that has produced nothing yet; any frame read clears it.
        if (got > 0)
            rewound = false;
        // A decoder is at its end when it returns fewer frames than asked.
        bool atEnd = channel.decoder ? got < want : channel.position >= channel.dataFrames;
        if (!atEnd)
            continue;
        // At the end: a looping channel starts again (unless the data gives nothing even then).
        if ((channel.flags & BASS_SAMPLE_LOOP) && !rewound &&
            (!channel.decoder || (!channel.decoder->Failed() && channel.decoder->Rewind())))
        {
            channel.position = 0;
            rewound = true;
            continue;
        }
        // Reached when not looping, when a loop restart produced nothing, or when the decoder
        // failed or cannot rewind; the rest of out keeps what was mixed so far, and the next Play
        // rewinds.
        channel.playing = false;
        channel.ended = true;
    }
}

void AudioMixer::MixChannel(Channel& channel, float* out, std::size_t frames, std::vector<FiredSync>& fired)
{
    // A slide of 0 ms took its value at once and completes here.
    if (channel.sliding && channel.slideDone >= channel.slideTotal)
        CompleteSlide(channel, fired);

    // Runs are cut at the slide's end: with 300 slide frames left in a 1024-frame buffer, 300
    // frames ramp, the slide completes, and the other 724 play at the target volume.
    std::size_t done = 0;
    // A stopped channel still advances its slide through the buffer's time, so its syncs fire even
    // while it is silent.
    while (done < frames && (channel.playing || channel.sliding))
    {
        std::size_t run = frames - done;
        if (channel.sliding)
            run = static_cast<std::size_t>(
                std::min<std::uint64_t>(run, channel.slideTotal - channel.slideDone));
        if (channel.playing)
            Produce(channel, out + 2 * done, run);
        if (channel.sliding)
        {
            channel.slideDone += run;
            // The volume comes from the done fraction computed in double rather than from adding
            // step after step, so rounding does not accumulate.
            channel.volume =
                channel.slideFrom + (channel.slideTo - channel.slideFrom) *
                                        static_cast<float>(static_cast<double>(channel.slideDone) /
                                                           static_cast<double>(channel.slideTotal));
            if (channel.slideDone >= channel.slideTotal)
                CompleteSlide(channel, fired);
        }
        done += run;
    }
}

void AudioMixer::Mix(float* out, std::size_t frames)
{
    // The dispatch lock is held from the mix to the last sync, so a call from another thread takes
    // effect either before the slide completed or after its syncs have run, never between.
    std::lock_guard dispatch(m_dispatch);
    // Syncs are gathered from all channels in the map's iteration order.
    std::vector<FiredSync> fired;
    {
        std::lock_guard lock(m_lock);
        // Channels are summed without limiting, so the result may leave the range -1..1.
        std::fill(out, out + 2 * frames, 0.0f);
        for (auto& entry : m_channels)
            MixChannel(*entry.second, out, frames, fired);
    }
    if (fired.empty())
        return;

    // The syncs run without the mixer lock, so they may call any operation; a sync whose channel
    // (or registration) went away since the mix is skipped.
    for (const FiredSync& sync : fired)
    {
        {
            std::lock_guard lock(m_lock);
            Channel* channel = FindChannel(sync.channel);
            if (!channel || std::none_of(channel->syncs.begin(), channel->syncs.end(),
                                         [&](const Sync& s) { return s.handle == sync.sync; }))
                continue;
        }
        // proc receives the sync handle, the channel and BASS_ATTRIB_VOL as its data.
        sync.proc(sync.sync, sync.channel, BASS_ATTRIB_VOL, sync.user);
    }
}

std::size_t AudioMixer::PlayingCount()
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    // Counts channels whose playing flag is set, sample and stream channels alike.
    return static_cast<std::size_t>(std::count_if(m_channels.begin(), m_channels.end(),
                                                  [](const auto& entry) { return entry.second->playing; }));
}

std::uint64_t AudioMixer::PlayedFrames(DWORD handle)
{
    std::lock_guard dispatch(m_dispatch);
    std::lock_guard lock(m_lock);
    Channel* channel = FindChannel(handle);
    return channel ? channel->played : 0;
}
