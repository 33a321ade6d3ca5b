/*
 * Owns the audio device and the state every sound reads: the sound folder, the two group volumes
 * and the name table. Sounds are made through CreateSound, which maps the name and hands it to the
 * cache, or through CreateSoundUncached. Both first make the sound folder current so that relative
 * names load from it. CleanUp empties the cache before the device closes.
 */
#include "sound/GSndManager.h"

#include <new>

#include "core/GLog.h"
#include "core/StrLocTable.h"
#include "platform/Bass.h"
#include "platform/WinFile.h"
#include "sound/BassSound.h"
#include "sound/SoundCache.h"

namespace GE20
{

namespace
{
constexpr DWORD kOutputRate = 44100;
constexpr int kDefaultDevice = -1;
} // namespace

CGSndManager::CGSndManager() : m_pCache(new CSoundCache) {}

CGSndManager::~CGSndManager()
{
    GELog_Print(nullptr, u"CGSndManager::~CGSndManager() started");
    CleanUp();
    delete m_pCache;
    m_pCache = nullptr;
    GELog_Print(nullptr, u"CGSndManager::~CGSndManager() ended");
}

bool CGSndManager::Init(const WCHAR* pszSoundFolder, HWND hWnd)
{
    m_strSoundFolder.Assign(pszSoundFolder);
    return BASS_Init(kDefaultDevice, kOutputRate, 0, hWnd, nullptr) != FALSE;
}

bool CGSndManager::LoadSoundNames()
{
    if (!m_pNameTable)
    {
        // The allocation does not throw, so a failure answers false.
        m_pNameTable = new (std::nothrow) CStrLocTable;
        if (!m_pNameTable)
            return false;
    }
    GELoc_LoadTable(u"sounds", u".loc", m_pNameTable, u".cloc", false);
    return true;
}

CGBassSound* CGSndManager::CreateSound(const WCHAR* pszName, DWORD dwCreateFlags, int nGroup)
{
    if (!pszName)
        return nullptr;
    SetCurrentDirectoryW(m_strSoundFolder.GetText());
    if (!m_pCache)
        return nullptr;
    if (m_pNameTable)
    {
        // A name the table lacks is used as the file name itself.
        if (const WCHAR* pszFile = m_pNameTable->GetString(pszName))
            pszName = pszFile;
    }
    return m_pCache->CreateSound(dwCreateFlags, pszName, this, nGroup);
}

CGBassSound* CGSndManager::CreateSoundUncached(const WCHAR* pszName, DWORD dwCreateFlags, int nGroup)
{
    SetCurrentDirectoryW(m_strSoundFolder.GetText());
    auto* pSound = new (std::nothrow) CGBassSound(nGroup, this);
    if (!pSound)
        return nullptr;
    pSound->m_dwCreateFlags = dwCreateFlags;
    // The group volume is applied only when a channel was acquired; an unloaded sound is still
    // answered.
    if (pSound->Load(pszName))
        pSound->SetVolume(GetGroupVolume(nGroup));
    return pSound;
}

float CGSndManager::GetGroupVolume(int nGroup) const
{
    if (nGroup == 1)
        return m_fMusicVolume;
    if (nGroup == 2)
        return m_fFXVolume;
    return 0.0f;
}

bool CGSndManager::SetGroupVolume(int nGroup, float fVolume)
{
    if (nGroup == 1)
        m_fMusicVolume = fVolume;
    else if (nGroup == 2)
        m_fFXVolume = fVolume;
    else
        return false;
    // The cache passes the new volume to its sounds of the group; the value itself is not clamped
    // here.
    if (m_pCache)
        m_pCache->ApplyGroupVolume(nGroup, fVolume);
    return true;
}

void CGSndManager::SetOutputActive(bool bActive)
{
    if (bActive)
        BASS_Start();
    else
        BASS_Pause();
}

void CGSndManager::CleanUp()
{
    GELog_Print(nullptr, u"CGSndManager::CleanUp() started");
    // Cached sounds are freed while the device is still open, before BASS_Free closes it.
    if (m_pCache)
        m_pCache->CleanUp();
    GERef_Reset(m_pNameTable);
    BASS_Free();
    GELog_Print(nullptr, u"CGSndManager::CleanUp() ended");
}

} // namespace GE20
