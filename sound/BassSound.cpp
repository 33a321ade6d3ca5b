/*
 * Wraps one audio-layer sample or stream. Load fills the handle and AcquireChannel the current
 * channel, which Play, Stop and the volume calls then drive. Volume comes from the manager's group
 * volume, and fades are volume slides whose end is caught by a sync on the mixing thread. The
 * state bits link the two threads: Play and StopNow clear them, and the fade-out sync stops the
 * channel only while its bit is still set.
 */
#include "sound/BassSound.h"

#include "sound/GSndManager.h"

namespace GE20
{

namespace
{
// A slide-end sync called on the mixing thread.
constexpr DWORD kSlideSync = BASS_SYNC_MIXTIME | BASS_SYNC_SLIDE;
// Playbacks of one sample at once.
constexpr DWORD kSamplePlaybacks = 8;

// Whole milliseconds of a fade of t seconds; t is 0.1 when not above 0. A fade longer than the audio
// layer can count (a huge or infinite group volume from the configuration) lasts the longest it can.
DWORD FadeMilliseconds(float t)
{
    // The negated test also catches NaN. For example, t of 0.25 gives 250 ms, and t of 0 or below
    // gives 100 ms.
    if (!(t > 0.0f))
        t = 0.1f;
    const float fMilliseconds = t * 1000.0f;
    // At 2^32 ms or beyond, infinity included, the value would not fit a DWORD.
    if (fMilliseconds >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<DWORD>(fMilliseconds);
}
} // namespace

CGBassSound::CGBassSound(int nGroup, CGSndManager* pManager) : m_nGroup(nGroup)
{
    GERef_Set(m_pManager, pManager);
}

CGBassSound::~CGBassSound()
{
    Free();
}

float CGBassSound::GroupVolume() const
{
    // Without a manager, a sound plays at full volume.
    return m_pManager ? m_pManager->GetGroupVolume(m_nGroup) : 1.0f;
}

bool CGBassSound::Load(const WCHAR* pszPath)
{
    if (IsSample())
        m_dwHandle =
            BASS_SampleLoad(FALSE, pszPath, 0, 0, kSamplePlaybacks, BASS_SAMPLE_OVER_POS | BASS_UNICODE);
    else
        m_dwHandle = BASS_StreamCreateFile(FALSE, pszPath, 0, 0, BASS_UNICODE);
    // A failed load leaves the handle 0, so no channel is acquired and false is answered.
    return AcquireChannel();
}

bool CGBassSound::AcquireChannel()
{
    if (!IsSample())
        m_dwChannel = m_dwHandle;
    else if (m_dwHandle)
        m_dwChannel = BASS_SampleGetChannel(m_dwHandle, FALSE);
    return m_dwChannel != 0;
}

bool CGBassSound::Play(bool bNoFadeIn)
{
    if (!m_dwChannel && m_dwHandle)
        AcquireChannel();
    if (!m_dwChannel)
        return false;
    // Playing again ends a fade-out: its sync must not stop the new playback.
    m_dwState &= ~GESND_STATE_FADEOUT;

    const float fVolume = GroupVolume();
    DWORD dwChannel = m_dwChannel;
    // Each play of a sample takes a new channel, and m_dwChannel then names the newest playback.
    if (IsSample())
    {
        // Earlier playbacks carry on on their own channels.
        dwChannel = BASS_SampleGetChannel(m_dwHandle, FALSE);
        m_dwChannel = dwChannel;
        BASS_ChannelSetAttribute(dwChannel, BASS_ATTRIB_VOL, fVolume);
    }
    else if ((m_dwCreateFlags & GESND_CREATE_FADEIN) && !bNoFadeIn)
    {
        BASS_ChannelSetAttribute(dwChannel, BASS_ATTRIB_VOL, 0.0f);
        // For example, a fade time of 5 s at group volume 0.5 gives a 2.5 s slide, that is 2500
        // ms.
        const float t = m_fFadeTime * fVolume;
        BASS_ChannelSlideAttribute(dwChannel, BASS_ATTRIB_VOL, fVolume, FadeMilliseconds(t));
        BASS_ChannelSetSync(dwChannel, kSlideSync, 0, GESound_FadeInSyncProc, this);
        m_dwState |= GESND_STATE_FADEIN;
    }
    else
    {
        BASS_ChannelSetAttribute(dwChannel, BASS_ATTRIB_VOL, fVolume);
    }
    if (m_dwCreateFlags & GESND_CREATE_LOOP)
        BASS_ChannelFlags(dwChannel, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    return BASS_ChannelPlay(dwChannel, FALSE) != FALSE;
}

bool CGBassSound::Stop()
{
    if (!m_dwChannel || !IsPlaying())
        return false;
    if (IsSample() || !(m_dwCreateFlags & GESND_CREATE_FADEOUT))
    {
        StopNow();
        return false;
    }
    // The fade-out scales with the channel's present volume: at 0.4 with a 5 s fade time it lasts
    // 2 s.
    const float t = m_fFadeTime * GetVolume();
    // The bit is set before the sync exists, so the sync finds it when the slide ends.
    m_dwState |= GESND_STATE_FADEOUT;
    BASS_ChannelSetSync(m_dwChannel, kSlideSync, 0, GESound_FadeOutSyncProc, this);
    BASS_ChannelSlideAttribute(m_dwChannel, BASS_ATTRIB_VOL, 0.0f, FadeMilliseconds(t));
    return false;
}

bool CGBassSound::StopNow()
{
    const DWORD dwChannel = m_dwChannel;
    // Rewinding first makes the next Play start from the beginning.
    BASS_ChannelSetPosition(dwChannel, 0, BASS_POS_BYTE);
    const BOOL bStopped = BASS_ChannelStop(dwChannel);
    if (IsSample())
    {
        m_dwChannel = 0;
        AcquireChannel();
    }
    // Clearing both bits keeps a later fade-out sync from stopping the sound again.
    m_dwState = 0;
    BASS_ChannelFlags(m_dwChannel, 0, BASS_SAMPLE_LOOP);
    return bStopped != FALSE;
}

bool CGBassSound::SetVolume(float fVolume)
{
    if (fVolume < 0.0f)
        fVolume = 0.0f;
    if (fVolume > 1.0f)
        fVolume = 1.0f;
    // A volume change during a fade-out ends the sound at once instead of altering the slide.
    if (m_dwState & GESND_STATE_FADEOUT)
    {
        StopNow();
        return false;
    }
    if (IsSample())
        return BASS_ChannelSetAttribute(m_dwChannel, BASS_ATTRIB_VOL, fVolume) != FALSE;
    // A 0 ms slide replaces a running fade-in slide with the new volume.
    return BASS_ChannelSlideAttribute(m_dwChannel, BASS_ATTRIB_VOL, fVolume, 0) != FALSE;
}

float CGBassSound::GetVolume()
{
    float fVolume = 0.0f;
    if (!BASS_ChannelGetAttribute(m_dwChannel, BASS_ATTRIB_VOL, &fVolume))
        return 0.0f;
    return fVolume;
}

bool CGBassSound::IsPlaying()
{
    const DWORD dwChannel = m_dwChannel;
    return dwChannel != 0 && BASS_ChannelIsActive(dwChannel) == BASS_ACTIVE_PLAYING;
}

float CGBassSound::GetFadeOutLead()
{
    const float fLead = m_fFadeOutLeadTime * GroupVolume();
    return fLead > 0.0f ? fLead : 0.1f;
}

void CGBassSound::Free()
{
    // Freeing a stream waits for a sync of it that is running and ends its syncs.
    if (IsSample())
        BASS_SampleFree(m_dwHandle);
    else
        BASS_StreamFree(m_dwHandle);
    m_dwHandle = 0;
    m_dwChannel = 0;
    m_dwState = 0;
    m_dwCreateFlags = 0;
    m_nGroup = 0;
    m_fFadeTime = GESND_DEFAULT_FADE_TIME;
    m_fFadeOutLeadTime = GESND_DEFAULT_FADE_TIME;
    GERef_Reset(m_pManager);
}

void CALLBACK GESound_FadeInSyncProc(HSYNC, DWORD, DWORD, void* pUser)
{
    if (auto* pSound = static_cast<CGBassSound*>(pUser))
        pSound->m_dwState &= ~GESND_STATE_FADEIN;
}

void CALLBACK GESound_FadeOutSyncProc(HSYNC, DWORD, DWORD, void* pUser)
{
    auto* pSound = static_cast<CGBassSound*>(pUser);
    if (!pSound)
        return;
    // Only a fade-out that is still wanted stops the channel. Play clears the bit, so a sound
    // played again during the fade keeps playing.
    if (pSound->m_dwState & GESND_STATE_FADEOUT)
        pSound->StopNow();
    pSound->m_dwState &= ~GESND_STATE_FADEOUT;
}

} // namespace GE20
