#pragma once
// CGSndMovieLayer: a sound effect or a voice line in a movie chunk. It draws nothing; it holds one
// sound made through the movie's sound manager and starts or stops it when its play property
// "m_dwSndPlay" is set to "Play" (2) or "Stop" (4), as the sound controller does at the start and the
// end of its window, or at once when loaded with "AutoPlay" (so such a sound starts with the movie,
// whichever chunk holds it). Chunk changes and device resources do not touch the sound: it plays on
// until it ends or is stopped.
//
// Kind block: int32 version (1), string file name, uint32 sound flags (those of the movie's music),
// int32 sound type. The play property is not stored.

#include "movie/MovieLayer.h"
#include "sound/SoundCPI.h"

namespace GE20
{

class CGSndMovieLayer : public CGMovieLayer
{
public:
    static constexpr int BLOCK_VERSION = 1;

    // Values of the play property "m_dwSndPlay".
    enum EPlayCmd : int
    {
        PLAY_NONE = 1,
        PLAY_PLAY = 2,
        PLAY_STOP = 4,
    };

    CGSndMovieLayer();

    // The sound's creation flags for the sound manager (CGSoundCPI::GetBassFlags).
    virtual DWORD GetBassFlags(DWORD dwSndFlags) { return m_sound.GetBassFlags(dwSndFlags); }

    // The sound stopped at once and released; type 2, flags 0, play command "None"; then the base
    // clean-up.
    void CleanUp() override;
    // Shares the sound; copies the file name, flags, type and play command.
    CGSndMovieLayer* Clone() override;

    // Stops the old sound at once and releases it; with the movie's sound manager (through the chunk)
    // and a file name, makes the new one.
    void CreateSound();
    // Nothing without a sound, or while it plays and "PlayMulti" is clear; otherwise it starts (again),
    // fading in when flagged.
    void Play() { m_sound.Play(); }
    // Fades out when flagged, else stops.
    void Stop() { m_sound.Stop(); }

    // The sound with a reference added, or null.
    CGBassSound* GetSound() const;
    const CGString& GetFileName() const { return m_sound.m_strFilename; }
    DWORD GetSndFlags() const { return m_sound.m_dwSndFlags; }
    int GetSndType() const { return m_sound.m_dwSndType; }
    int GetPlayCommand() const { return m_dwSndPlay; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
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

    // ---- Controller interface: "m_dwSndPlay" through a setter that plays or stops, storing nothing ----
    bool IsControllableParam(LPCWSTR pszName) override;
    GEParamSetterFunc GetParamSetter(LPCWSTR pszName) override;

protected:
    bool SaveKindBlock(CGFile& file) override;
    // The layer takes the chunk at once, reads the block, makes the sound and, with "AutoPlay", plays
    // it.
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;

private:
    static void SetPlayParam(void* pObject, const void* pValue);
    void RunPlayCommand(int nCmd);

    // The sound with its file name, flags, type and manager.
    CGSoundCPI m_sound;
    int m_dwSndPlay = PLAY_NONE;
};

} // namespace GE20
