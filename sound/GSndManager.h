#pragma once
// CGSndManager: owns the audio device, the two group volumes (1 music, 2 effects), the sound folder,
// the sound-name table "sounds" and the shared-sound cache. It is the only way to create a sound.

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGBassSound;
class CSoundCache;
class CStrLocTable;

class CGSndManager : public CRefCounter
{
public:
    CGSndManager();
    ~CGSndManager() override;
    CGSndManager(const CGSndManager&) = delete;
    CGSndManager& operator=(const CGSndManager&) = delete;

    // Keeps the sound folder and opens the default audio device at 44,100 Hz. True when it opened.
    bool Init(const WCHAR* pszSoundFolder, HWND hWnd);
    // Loads the table "sounds" (".loc", else ".cloc") from the current folder into the name table,
    // made when missing. False only when the table cannot be made.
    bool LoadSoundNames();
    // The sound for a name (mapped to a file name by the name table when it holds the name), shared
    // through the cache, with a reference for the caller; null for a null name or without a cache. A
    // sound whose file cannot be loaded is answered all the same (it never plays).
    CGBassSound* CreateSound(const WCHAR* pszName, DWORD dwCreateFlags, int nGroup);
    // A new sound, not cached: loaded from the sound folder and set to its group's volume when it
    // loaded.
    CGBassSound* CreateSoundUncached(const WCHAR* pszName, DWORD dwCreateFlags, int nGroup);

    // Group 1 the music volume, 2 the effects volume, any other 0.
    float GetGroupVolume(int nGroup) const;
    // Stores the volume of group 1 or 2 (not clamped) and applies it to every cached sound of the
    // group; false for any other group.
    bool SetGroupVolume(int nGroup, float fVolume);
    // Resumes (true) or pauses (false) all output.
    void SetOutputActive(bool bActive);
    // Empties the cache, releases the name table and closes the audio device.
    void CleanUp();

    CSoundCache* GetCache() const { return m_pCache; }
    CStrLocTable* GetNameTable() const { return m_pNameTable; }
    const CGString& GetSoundFolder() const { return m_strSoundFolder; }

    float m_fFXVolume = 1.0f;
    float m_fMusicVolume = 1.0f;
    CSoundCache* m_pCache = nullptr;
    CStrLocTable* m_pNameTable = nullptr;
    CGString m_strSoundFolder;
};

} // namespace GE20
