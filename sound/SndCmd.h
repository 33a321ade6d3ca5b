#pragma once
// CGSndCmd: one sound command (play an ID as an effect, play it as music, stop it), and
// CGSndCmdArray: a list of commands run in order against a sound palette.
//
// Records: CGSndCmd is int32 version (1), int32 m_nCmd, string m_strSndID; CGSndCmdArray is int32
// version (1), uint32 count, count command records in list order.

#include <cstdint>

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GFile.h"
#include "core/GString.h"

namespace GE20
{

class CGSoundPalette;

// Commands (m_nCmd).
enum EGSndCmd : int
{
    EGSndCmd_NOP = 0,
    EGSndCmd_PlayFX = 1,
    EGSndCmd_PlayMusic = 2,
    EGSndCmd_Stop = 3
};

constexpr int GESNDCMD_CLSID = 0x902;
constexpr int GESNDCMDARRAY_CLSID = 0x903;

class CGSndCmd : public CEditParams
{
public:
    // The smallest record: two words and an empty string.
    static constexpr std::int64_t MIN_RECORD_BYTES = 3 * 4;

    CGSndCmd() = default;
    CGSndCmd(const CGSndCmd&) = delete;
    CGSndCmd& operator=(const CGSndCmd&) = delete;

    // False for a closed file.
    bool Save(CGFile& file);
    bool Load(CGFile& file);

    // ---- Property interface ----
    int GetCLSID() override { return GESNDCMD_CLSID; }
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

    CGString m_strSndID;
    int m_nCmd = EGSndCmd_NOP;
};

class CGSndCmdArray : public CEditParams
{
public:
    static constexpr int GROW_BY = 8;

    CGSndCmdArray();
    CGSndCmdArray(const CGSndCmdArray&) = delete;
    CGSndCmdArray& operator=(const CGSndCmdArray&) = delete;

    // False for a closed file.
    bool Save(CGFile& file);
    // Appends one new command per record entry to the list. False for a closed file, or when the
    // count is more than the rest of the file can hold (the commands that fit are read).
    bool Load(CGFile& file);
    // Runs the commands in order against the palette: "PlayFX", "PlayMusic" and "Stop" by ID, an
    // empty ID passed as none (so an empty "Stop" stops every sound). Always false.
    bool Execute(CGSoundPalette* pPalette);

    int GetCount() const { return m_arrCmd.GetCount(); }
    CGSndCmd* GetAt(int nIndex) const { return m_arrCmd.GetAt(nIndex); }

    // ---- Property interface: the array "m_arrCmd" of commands ----
    int GetCLSID() override { return GESNDCMDARRAY_CLSID; }
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    // Appends a "NOP" command with an empty ID; answers 1.
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    TGRefArray<CGSndCmd> m_arrCmd;
};

} // namespace GE20
