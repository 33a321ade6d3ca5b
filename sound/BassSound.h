#pragma once
// CGBassSound: one loaded sound, either a sample (short effects, up to 8 playbacks at once) or a
// stream (music, one playback), with its volume group, optional fade-in on play, fade-out on stop
// and looping. Sounds are made by CGSndManager::CreateSound only.
//
// The fades end on slide syncs that the audio layer calls on its mixing thread. They change the
// state word and, at the end of a fade-out, stop the channel; the state word and the channel are
// therefore atomic. Freeing the sound frees its stream, which ends its syncs.

#include <atomic>

#include "core/RefCounter.h"
#include "platform/Bass.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGSndManager;

// Creation flags (m_dwCreateFlags); also part of the shared-sound cache's key.
enum : DWORD
{
    GESND_CREATE_SAMPLE = 0x00000001,  // a sample loaded whole; clear: a stream from the file
    GESND_CREATE_FADEOUT = 0x20000000, // fade out on Stop (streams only)
    GESND_CREATE_FADEIN = 0x40000000,  // fade in on Play (streams only)
    GESND_CREATE_LOOP = 0x80000000     // loop
};

// State bits (m_dwState).
enum : DWORD
{
    GESND_STATE_FADEOUT = 0x20000000,
    GESND_STATE_FADEIN = 0x40000000
};

// Volume groups.
enum : int
{
    GESND_GROUP_MUSIC = 1,
    GESND_GROUP_FX = 2
};

// Seconds of a full fade and of the fade-out lead of a new sound.
constexpr float GESND_DEFAULT_FADE_TIME = 5.0f;

class CGBassSound : public CRefCounter
{
public:
    CGBassSound(int nGroup, CGSndManager* pManager);
    ~CGBassSound() override;
    CGBassSound(const CGBassSound&) = delete;
    CGBassSound& operator=(const CGBassSound&) = delete;

    // Loads the file as a sample or a stream by the creation flags, then takes a channel. True when
    // a channel exists.
    bool Load(const WCHAR* pszPath);
    // A stream's channel is its handle; a sample gets a channel from the audio layer. True when a
    // channel exists.
    bool AcquireChannel();
    // Plays at the group volume; a fading stream (unless bNoFadeIn) slides up from 0 over
    // m_fFadeTime x volume. Playing again while a fade-out runs cancels the fade-out. True when the
    // channel started.
    bool Play(bool bNoFadeIn);
    // A playing stream with the fade-out flag slides to 0 and stops at the end of the slide; any
    // other sound stops at once. Always false.
    bool Stop();
    // Rewinds and stops the channel at once, clears the fade state and looping. A sample then holds
    // a fresh channel. True when the channel stopped.
    bool StopNow();
    // Clamps to 0..1 and applies the volume (a stream through a 0 ms slide). A sound fading out is
    // stopped at once instead (false).
    bool SetVolume(float fVolume);
    // The channel's volume; 0 when it cannot be read.
    float GetVolume();
    bool IsPlaying();
    // Seconds before the end of a piece at which a player starts the fade-out: the lead time x the
    // group volume, 0.1 when that is not above 0.
    float GetFadeOutLead();
    // Frees the sample or stream and resets every field; releases the manager.
    void Free();

    bool IsSample() const { return (m_dwCreateFlags & GESND_CREATE_SAMPLE) != 0; }

    DWORD m_dwHandle = 0;
    std::atomic<DWORD> m_dwChannel{0};
    std::atomic<DWORD> m_dwState{0};
    DWORD m_dwCreateFlags = 0;
    float m_fFadeTime = GESND_DEFAULT_FADE_TIME;
    float m_fFadeOutLeadTime = GESND_DEFAULT_FADE_TIME;
    CGSndManager* m_pManager = nullptr;
    int m_nGroup = 0;

private:
    float GroupVolume() const;
};

// Slide syncs of the fades; the user value is the sound.
void CALLBACK GESound_FadeInSyncProc(HSYNC hSync, DWORD dwChannel, DWORD dwData, void* pUser);
void CALLBACK GESound_FadeOutSyncProc(HSYNC hSync, DWORD dwChannel, DWORD dwData, void* pUser);

} // namespace GE20
