#pragma once
// CGSoundCPI: a sound description in a data file: one sound file with an ID, a volume group and
// playback flags, holding the sound created for it through the sound manager.
//
// Record: int32 version (1), uint32 m_dwSndFlags, int32 m_dwSndType, string m_strID, string
// m_strFilename.

#include <cstdint>

#include "core/EditParams.h"
#include "core/GFile.h"
#include "core/GString.h"

namespace GE20
{

class CGBassSound;
class CGSndManager;

// Sound flags (m_dwSndFlags).
enum : DWORD
{
    GESNDCPI_PLAY_LOOPING = 0x00000001,
    GESNDCPI_STATIC_SOUND = 0x00000002, // a sample instead of a stream
    GESNDCPI_PLAY_MULTI = 0x10000000,   // Play starts the sound again even while it plays
    GESNDCPI_ON_STOP_FADE_OUT = 0x20000000,
    GESNDCPI_ON_PLAY_FADE_IN = 0x40000000,
    GESNDCPI_AUTO_PLAY = 0x80000000 // Load plays the sound at once
};

// Sound types (m_dwSndType): the volume group.
enum : int
{
    GESNDCPI_TYPE_MUSIC = 1,
    GESNDCPI_TYPE_FX = 2
};

constexpr int GESNDCPI_CLSID = 0x900;

class CGSoundCPI : public CEditParams
{
public:
    // The smallest record: three words and two empty strings.
    static constexpr std::int64_t MIN_RECORD_BYTES = 5 * 4;

    CGSoundCPI();
    // Stops the sound at once and releases it and the manager.
    ~CGSoundCPI() override;
    CGSoundCPI(const CGSoundCPI&) = delete;
    CGSoundCPI& operator=(const CGSoundCPI&) = delete;

    // Stops the sound at once and releases it, releases the manager; flags 0, type 2. The ID and the
    // file name stay.
    virtual void Clear();
    // Creation flags for the manager: "Static Sound" gives the sample bit, "PlayLooping" the loop
    // bit, the fade bits are copied; "AutoPlay" and "PlayMulti" are not passed on.
    virtual DWORD GetBassFlags(DWORD dwSndFlags);
    // False for a closed file.
    virtual bool Save(CGFile& file);
    // Reads the record, holds the manager, creates the sound and plays it with "AutoPlay". False for
    // a closed file.
    virtual bool Load(CGFile& file, CGSndManager* pManager);

    // Stops the old sound at once and releases it; with a manager and a file name, creates the new
    // one.
    void CreateSound();
    // No sound: false. Playing (and not fading out) without "PlayMulti": true, untouched. Otherwise
    // the sound's Play, which also ends a fade-out.
    bool Play();
    // The sound's Stop (fading out when flagged).
    void Stop();
    void SetID(const WCHAR* pszID);

    // ---- Property interface ----
    int GetCLSID() override { return GESNDCPI_CLSID; }
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    CGSndManager* m_pManager = nullptr;
    CGBassSound* m_pSound = nullptr;
    CGString m_strID;
    CGString m_strFilename;
    DWORD m_dwSndFlags = 0;
    int m_dwSndType = GESNDCPI_TYPE_FX;

private:
    void ReleaseSound();
};

} // namespace GE20
