/*
 * Implements the BASS calls on top of one process-wide device: a mixer that lives for the whole
 * process and an output that BASS_Init opens and BASS_Free closes. Sample and stream calls open a
 * decoder from a file or from memory, log any failure, and hand the result to the mixer. Channel
 * calls forward to the mixer and turn its bool answers into TRUE and FALSE. The device lock guards
 * only the output and its state; the mixer has its own locks, so mixer calls do not take the
 * device lock.
 */
#include "platform/Bass.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/AudioDecoder.h"
#include "platform/AudioLog.h"
#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"
#include "platform/BassDevice.h"
#include "platform/PathResolver.h"

namespace
{

struct Device
{
    std::mutex lock; // opening, closing, starting and pausing the output
    AudioMixer mixer;
    std::unique_ptr<AudioOutput> output;
    // Points into output when that output is a null output, so tests can pull frames through it;
    // it is null otherwise.
    NullAudioOutput* nullOutput = nullptr;
    std::atomic<bool> open{false};
    // Set before BASS_Init to make it choose the null output whatever device is asked for.
    std::atomic<bool> forceNull{false};
};

// Never destroyed: the output thread must not outlive the mixer at process exit.
Device& TheDevice()
{
    static Device* device = new Device;
    return *device;
}

// Upper bound on a sample's max playbacks, checked before any decoding.
constexpr DWORD kMaxPlaybacks = 65535;

std::string FileNameOf(const void* file, DWORD flags)
{
    // With BASS_UNICODE the name is a wide string; otherwise it is read as UTF-8.
    if (flags & BASS_UNICODE)
        return ResolvePath(static_cast<const WCHAR*>(file));
    return ResolvePathUtf8(static_cast<const char*>(file));
}

// Opens the decoder for a call; logs and answers null on failure.
std::unique_ptr<AudioDecoder> OpenDecoder(const char* call, BOOL mem, const void* file, QWORD offset,
                                          QWORD length, DWORD flags, std::string& name)
{
    // Loading needs an open device, so nothing is decoded before BASS_Init or after BASS_Free.
    if (!TheDevice().open)
    {
        AudioLog_Print("%s ->> no audio device is open\n", call);
        return nullptr;
    }
    if (!file)
    {
        AudioLog_Print("%s ->> no file given\n", call);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioDecoder> decoder;
    if (mem)
    {
        name = "<memory>";
        // In memory mode offset is added to the pointer and length gives the size of the data; a
        // length of 0 is refused.
        if (length == 0)
            error = "no data";
        else
            decoder = AudioDecoder::OpenMemory(static_cast<const unsigned char*>(file) + offset,
                                               static_cast<std::size_t>(length), error);
    }
    else
    {
        name = FileNameOf(file, flags);
        decoder = AudioDecoder::OpenFile(name, offset, length, error);
    }
    if (!decoder)
        AudioLog_Print("%s ->> cannot load \"%s\": %s\n", call, name.c_str(), error.c_str());
    return decoder;
}

} // namespace

void BassDevice_SetForceNullOutput(bool force)
{
    TheDevice().forceNull = force;
}

AudioOutput* BassDevice_GetOutput()
{
    Device& device = TheDevice();
    std::lock_guard lock(device.lock);
    return device.output.get();
}

NullAudioOutput* BassDevice_GetNullOutput()
{
    Device& device = TheDevice();
    std::lock_guard lock(device.lock);
    return device.nullOutput;
}

// Returned without the lock, since the mixer outlives every output and is never destroyed.
AudioMixer& BassDevice_GetMixer()
{
    return TheDevice().mixer;
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND win, const void* clsid)
{
    Device& state = TheDevice();
    std::lock_guard lock(state.lock);
    // Only -1, 0 and 1 are accepted, and only one device can be open at a time; freq, flags, win
    // and clsid are not used.
    if (state.open || device < -1 || device > 1)
        return FALSE;
    std::unique_ptr<AudioOutput> output;
    NullAudioOutput* nullOutput = nullptr;
    // Device 0, or a forced null output, gives the null output; -1 and 1 open the default SDL
    // device.
    if (device == 0 || state.forceNull)
    {
        auto null = std::make_unique<NullAudioOutput>();
        nullOutput = null.get();
        output = std::move(null);
    }
    else
    {
        output = std::make_unique<SdlAudioOutput>();
    }
    // On failure the state stays closed and the output is destroyed here.
    if (!output->Open(&state.mixer))
        return FALSE;
    state.output = std::move(output);
    state.nullOutput = nullOutput;
    state.open = true;
    return TRUE;
}

BOOL BASS_Free()
{
    Device& state = TheDevice();
    std::unique_ptr<AudioOutput> output;
    {
        std::lock_guard lock(state.lock);
        if (!state.open)
            return FALSE;
        state.open = false;
        state.nullOutput = nullptr;
        // The output leaves the device under the lock but is closed after the lock is released, so
        // a sync that calls BASS_Start or BASS_Pause on the output thread cannot block while Close
        // waits for that callback.
        output = std::move(state.output);
    }
    // The output stops (and its thread has left the mixer) before everything is freed.
    output->Close();
    output.reset();
    // Every sample, stream and sync is dropped, so handles from before BASS_Free no longer
    // resolve.
    state.mixer.FreeAll();
    return TRUE;
}

BOOL BASS_Start()
{
    Device& state = TheDevice();
    std::lock_guard lock(state.lock);
    // Before BASS_Init or after BASS_Free there is no output, and the call fails.
    if (!state.output)
        return FALSE;
    state.output->Start();
    return TRUE;
}

BOOL BASS_Pause()
{
    Device& state = TheDevice();
    std::lock_guard lock(state.lock);
    if (!state.output)
        return FALSE;
    state.output->Pause();
    return TRUE;
}

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags)
{
    // max is checked before the file is decoded; 0 or more than 65,535 fails.
    if (max == 0 || max > kMaxPlaybacks)
        return 0;
    std::string name;
    std::unique_ptr<AudioDecoder> decoder =
        OpenDecoder("BASS_SampleLoad()", mem, file, offset, length, flags, name);
    if (!decoder)
        return 0;
    std::vector<float> frames;
    std::string error;
    // The whole file is decoded now, with kBassMaxSampleFrames as the limit passed to the decoder;
    // a failure is logged and gives no sample.
    if (!decoder->DecodeAll(frames, kBassMaxSampleFrames, error))
    {
        AudioLog_Print("BASS_SampleLoad() ->> cannot load \"%s\": %s\n", name.c_str(), error.c_str());
        return 0;
    }
    return TheDevice().mixer.AddSample(std::move(frames), max, flags);
}

BOOL BASS_SampleFree(HSAMPLE handle)
{
    return TheDevice().mixer.FreeSample(handle) ? TRUE : FALSE;
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, BOOL onlynew)
{
    return TheDevice().mixer.SampleGetChannel(handle, onlynew != FALSE);
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags)
{
    std::string name;
    std::unique_ptr<AudioDecoder> decoder =
        OpenDecoder("BASS_StreamCreateFile()", mem, file, offset, length, flags, name);
    if (!decoder)
        return 0;
    return TheDevice().mixer.AddStream(std::move(decoder), flags);
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    return TheDevice().mixer.FreeStream(handle) ? TRUE : FALSE;
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart)
{
    return TheDevice().mixer.Play(handle, restart != FALSE) ? TRUE : FALSE;
}

BOOL BASS_ChannelStop(DWORD handle)
{
    return TheDevice().mixer.Stop(handle) ? TRUE : FALSE;
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    return TheDevice().mixer.IsActive(handle);
}

DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask)
{
    return TheDevice().mixer.Flags(handle, flags, mask);
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode)
{
    // Only byte positions are supported.
    if (mode != BASS_POS_BYTE)
        return FALSE;
    return TheDevice().mixer.SetPosition(handle, pos) ? TRUE : FALSE;
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value)
{
    // Volume is the only attribute; any other fails.
    if (attrib != BASS_ATTRIB_VOL)
        return FALSE;
    return TheDevice().mixer.SetVolume(handle, value) ? TRUE : FALSE;
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value)
{
    // A null value pointer fails, the same as an unsupported attribute.
    if (attrib != BASS_ATTRIB_VOL || !value)
        return FALSE;
    return TheDevice().mixer.GetVolume(handle, *value) ? TRUE : FALSE;
}

BOOL BASS_ChannelSlideAttribute(DWORD handle, DWORD attrib, float value, DWORD time)
{
    if (attrib != BASS_ATTRIB_VOL)
        return FALSE;
    return TheDevice().mixer.SlideVolume(handle, value, time) ? TRUE : FALSE;
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user)
{
    // param is not used; the mixer accepts only slide syncs.
    return TheDevice().mixer.SetSync(handle, type, proc, user);
}
