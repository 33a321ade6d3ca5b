#pragma once
// CGMoviePSAnimController: a timed list of playback commands for the particle and animation layers.
// Each key, CGMPSAnimKey, holds a time after the start delay and a command (Cmd_Play ... Cmd_Reset);
// when the clock passes a key's time its command is sent once, as an Int through SetParam, to every
// bound property ("cmdCtrlInput"). A key fires again only after the clock went back before it (a seek).
// The keys keep the author's order; keys that fire in one tick fire in that order. The action time is
// the largest key time.
//
// Kind block: int32 version (1), the keys record (CGMovieKeyedController), each key a float32 time and
// an int32 command.

#include "movie/MovieKeyedController.h"

namespace GE20
{

class CGMPSAnimKey : public CGMovieKey
{
public:
    CGMPSAnimKey();

    // "t sec Cmd_Play" (the command's name for the six commands).
    LPCWSTR GetCaption() override;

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

    int m_nCmd;
    // Sent, and the clock has not gone back before the key since.
    bool m_blFired = false;
};

class CGMoviePSAnimController : public CGMovieKeyedController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGMoviePSAnimController();

    // Nothing (false) for a repeated stamp; the drivers first. With an action time of exactly 0 nothing
    // advances. Otherwise the clock advances and, inside the window, each key is armed again while the
    // clock is before it and fires once the clock has reached it.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The base seek (which fires every armed key up to t), then every key at or after t armed again.
    void Seek(float fTime) override;
    // Nothing: the keys, the timing and the bindings stay when the chunk is cleared.
    void CleanUp() override {}
    bool AcceptsParamType(int nType) override;
    // The action time becomes the largest key time (0 without keys, or when none is above 0).
    void RecalcActionTime();

    CGMPSAnimKey* PeekAnimKey(int nIndex) const { return static_cast<CGMPSAnimKey*>(PeekKey(nIndex)); }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

protected:
    CGMovieKey* CreateKey() override { return new CGMPSAnimKey(); }
    int GetKeyCLSID() override;
    int GetKeyRecordBytes() override { return 8; }
    bool SaveKey(CGFile& file, CGMovieKey& key) override;
    bool LoadKey(CGFile& file, CGMovieKey& key) override;
    // Only the time is copied; the command stays.
    void CopyKeyFrom(CGMovieKey& key, CEditParams& source) override;
    bool AllowsInsert() override { return false; }
    void OnKeysChanged() override { RecalcActionTime(); }
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;
};

} // namespace GE20
