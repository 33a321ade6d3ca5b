#pragma once
// The audio-library calls the engine makes, on the mixer of platform/AudioMixer.h.
//
// Handles are 32-bit values, 0 meaning failure. A handle names one sample, one stream or one channel
// of a sample for as long as that object lives; once it is freed (or a sample's channel is taken
// over by a newer playback) the handle is refused by every call and is never given to another
// object while the device stays open. A stream handle is also the stream's channel handle.
//
// Output is 44,100 Hz stereo. Positions are counted in bytes of 16-bit stereo frames at that rate
// (4 bytes per frame), whatever the rate and format of the file.
//
// Threads: every call may be made from any thread. Slide-end syncs are called on the thread that
// mixes (the output's thread, or the caller of NullAudioOutput::mix), after the mixer has released
// its lock, so a sync may make any call on its own channel. A call from another thread waits until
// the syncs of a completed slide have returned, so it takes effect after them, as if they had run
// within the mix. A sync of a freed channel is never called.

#include <cstdint>

#include "platform/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif

using QWORD = std::uint64_t;
using HSAMPLE = DWORD;  // a sample: decoded whole at load, played on up to max channels at once
using HCHANNEL = DWORD; // one playback channel of a sample
using HSTREAM = DWORD;  // a stream: decoded as it plays, one playback
using HSYNC = DWORD;    // a registered sync

// Sample and stream flags.
constexpr DWORD BASS_SAMPLE_LOOP = 0x4;         // play again from the start at the end
constexpr DWORD BASS_SAMPLE_OVER_POS = 0x20000; // all channels busy: take over the one played longest
constexpr DWORD BASS_UNICODE = 0x80000000u;     // the file name is UTF-16 (WCHAR) text

// Channel attributes.
constexpr DWORD BASS_ATTRIB_VOL = 2; // volume, 0 (silent) to 1 (full)

// Sync types and flags.
constexpr DWORD BASS_SYNC_SLIDE = 5;             // an attribute slide has completed
constexpr DWORD BASS_SYNC_MIXTIME = 0x40000000u; // call the sync on the mixing thread

// Position modes.
constexpr DWORD BASS_POS_BYTE = 0;

// Channel activity.
constexpr DWORD BASS_ACTIVE_STOPPED = 0;
constexpr DWORD BASS_ACTIVE_PLAYING = 1;

// A sync callback: the sync, its channel, the attribute whose slide completed, the user value.
using SYNCPROC = void CALLBACK(HSYNC handle, DWORD channel, DWORD data, void* user);

// Opens the output device: -1 the default output, 1 the first output device, 0 no sound (a null
// output that mixes only when asked, see platform/BassDevice.h). The output is mixed at 44,100 Hz stereo
// whatever freq asks. FALSE when a device is already open or the output cannot be opened.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND win, const void* clsid);
// Frees every sample, stream and sync and closes the device.
BOOL BASS_Free();
// Resumes and pauses all output. While paused nothing is mixed: channels keep their positions and
// slides stand still.
BOOL BASS_Start();
BOOL BASS_Pause();

// Loads a sample, decoded whole (from a file, or from length bytes of memory at file + offset).
// max (1-65535) channels may play at once. 0 when the file cannot be opened or decoded (logged).
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags);
BOOL BASS_SampleFree(HSAMPLE handle);
// A channel to play the sample on: an existing channel of the sample that is not playing, else a
// new one while fewer than max exist, else (with BASS_SAMPLE_OVER_POS and onlynew FALSE) the
// playing channel that has played longest, which is stopped and gets a new handle. A channel that
// is handed out is reset: position 0, volume 1, the sample's loop flag, no slide, no syncs.
HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, BOOL onlynew);

// Opens a stream on a file (or on length bytes of memory at file + offset, which must stay valid
// while the stream lives). 0 when the file cannot be opened (logged).
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
BOOL BASS_StreamFree(HSTREAM handle);

// Starts playback; a playing channel carries on unless restart is set. A channel that has played
// to its end starts again from the beginning.
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
// Stops playback; the position stays where it is.
BOOL BASS_ChannelStop(DWORD handle);
// BASS_ACTIVE_PLAYING or BASS_ACTIVE_STOPPED (also for a handle that is not valid).
DWORD BASS_ChannelIsActive(DWORD handle);
// Sets the flags in mask (only BASS_SAMPLE_LOOP can change) to those of flags; answers the
// channel's flags, or (DWORD)-1 for a handle that is not valid.
DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask);
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode);

// The volume attribute. Values are clamped to 0..1 (a value that is not a number is 0). Setting it ends a
// running slide (whose sync then does not fire); reading it during a slide answers the current value.
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);
// Moves the attribute linearly to value over time whole milliseconds, whether the channel plays or
// not, replacing a running slide (whose sync then does not fire). A slide of 0 ms sets the value at
// once and completes at the next mix. Every completed slide fires the channel's slide syncs.
BOOL BASS_ChannelSlideAttribute(DWORD handle, DWORD attrib, float value, DWORD time);
// Registers a sync; only BASS_SYNC_SLIDE (with or without BASS_SYNC_MIXTIME) is supported. It stays
// registered until the channel is freed and is called at the end of every completed slide.
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
