/*
 * Keeps the sound commands an editor attaches to an object, and runs them. A CGSndCmd is a command
 * number plus a sound ID, saved as a record header, the number, then the string. It is shown to
 * the editor through a parameter table and the enum lists of its command. A CGSndCmdArray holds
 * commands by reference and saves its count followed by each command's own record. Its Execute
 * sends each command to the palette's matching play or stop call.
 */
#include "sound/SndCmd.h"

#include "sound/SoundPalette.h"
#include "sound/SoundRecord.h"

namespace GE20
{

namespace
{

// Each entry gives the parameter's name, type and label; the names must match those that SetParam
// and GetParam test.
const SEditParamEntry s_CmdEntries[] = {
    {u"m_strSndID", EGParamType_String, u"Sound ID"},
    {u"m_nCmd", EGParamType_Enum, u"Command"},
};
const CEditParamTable s_CmdTable(s_CmdEntries);

// These are parallel lists: name i stands for value i, and GetEnumCount answers their length, 4.
const LPCWSTR s_CmdNames[] = {u"NOP", u"PlayFX", u"PlayMusic", u"Stop"};
const int s_CmdValues[] = {EGSndCmd_NOP, EGSndCmd_PlayFX, EGSndCmd_PlayMusic, EGSndCmd_Stop};

const SEditParamEntry s_ArrayEntries[] = {
    {u"m_arrCmd", EGParamType_Array, u"Sound Commands"},
};
const CEditParamTable s_ArrayTable(s_ArrayEntries);

bool IsCmd(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nCmd");
}

bool IsCmdArray(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_arrCmd");
}

} // namespace

// ---- CGSndCmd ----

bool CGSndCmd::Save(CGFile& file)
{
    if (!GESndRecord_BeginWrite(file))
        return false;
    CGRecordWriter out(file);
    // The number comes before the string, and Load reads them in this order.
    return out.Int(m_nCmd).String(m_strSndID).Ok();
}

bool CGSndCmd::Load(CGFile& file)
{
    if (!GESndRecord_BeginRead(file))
        return false;
    GERecord_ReadInt(file, m_nCmd);
    m_strSndID.Read(file);
    return true;
}

CEditParams* CGSndCmd::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGSndCmd, CEditParams, s_CmdTable);

bool CGSndCmd::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, u"m_strSndID"))
    {
        if (value.m_nType != EGParamType_String)
            return false;
        m_strSndID.Assign(value.GetString());
        return true;
    }
    if (IsCmd(pszName))
    {
        // The editor sets the enum as an Int. Any value is stored, and Execute ignores those it
        // has no case for.
        if (value.m_nType != EGParamType_Int)
            return false;
        m_nCmd = value.m_nValue;
        return true;
    }
    return CEditParams::SetParam(pszName, value);
}

bool CGSndCmd::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, u"m_strSndID"))
        value.SetString(m_strSndID.GetText());
    else if (IsCmd(pszName))
        value.SetInt(m_nCmd);
    else
        return CEditParams::GetParam(pszName, value);
    return true;
}

int CGSndCmd::GetEnumCount(LPCWSTR pszName)
{
    return IsCmd(pszName) ? 4 : CEditParams::GetEnumCount(pszName);
}

int CGSndCmd::GetEnumValueType(LPCWSTR pszName)
{
    return IsCmd(pszName) ? EGParamType_Int : CEditParams::GetEnumValueType(pszName);
}

const LPCWSTR* CGSndCmd::GetEnumNames(LPCWSTR pszName)
{
    return IsCmd(pszName) ? s_CmdNames : CEditParams::GetEnumNames(pszName);
}

const int* CGSndCmd::GetEnumValues(LPCWSTR pszName)
{
    return IsCmd(pszName) ? s_CmdValues : CEditParams::GetEnumValues(pszName);
}

// ---- CGSndCmdArray ----

CGSndCmdArray::CGSndCmdArray() : m_arrCmd(GROW_BY) {}

bool CGSndCmdArray::Save(CGFile& file)
{
    if (!GESndRecord_BeginWrite(file))
        return false;
    CGRecordWriter out(file);
    // The count leads so that Load knows how many command records follow.
    out.Dword(static_cast<DWORD>(m_arrCmd.GetCount()));
    for (CGSndCmd* pCmd : m_arrCmd)
        out.Also(pCmd->Save(file));
    return out.Ok();
}

bool CGSndCmdArray::Load(CGFile& file)
{
    if (!GESndRecord_BeginRead(file))
        return false;
    DWORD nCount = 0;
    GERecord_ReadDword(file, nCount);
    // For example, a stored count of 1000 in a file holding two commands stops after those two and
    // answers false, and both stay in the list.
    for (DWORD i = 0; i < nCount; ++i)
    {
        // A count beyond what the file can hold is a corrupt record: read what fits.
        if (file.GetRemaining() < CGSndCmd::MIN_RECORD_BYTES)
            return false;
        auto* pCmd = new CGSndCmd;
        pCmd->Load(file);
        // A new command holds its creator's reference, which the list takes on success; it is
        // released when appending fails.
        if (!m_arrCmd.Append(pCmd)) // the list takes the creator's reference
            pCmd->Release();
    }
    return true;
}

bool CGSndCmdArray::Execute(CGSoundPalette* pPalette)
{
    if (!pPalette)
        return false;
    for (CGSndCmd* pCmd : m_arrCmd)
    {
        // An empty ID is passed as null.
        const WCHAR* pszID = pCmd->m_strSndID.IsEmpty() ? nullptr : pCmd->m_strSndID.GetText();
        // NOP and unknown numbers do nothing.
        switch (pCmd->m_nCmd)
        {
        case EGSndCmd_PlayFX:
            pPalette->PlayFX(pszID);
            break;
        case EGSndCmd_PlayMusic:
            pPalette->PlayMusic(pszID);
            break;
        case EGSndCmd_Stop:
            pPalette->Stop(pszID);
            break;
        default:
            break;
        }
    }
    return false;
}

CEditParams* CGSndCmdArray::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGSndCmdArray, CEditParams, s_ArrayTable);

EGParamType CGSndCmdArray::GetArrayElementType(LPCWSTR pszName)
{
    // The elements are the command objects themselves.
    return IsCmdArray(pszName) ? EGParamType_Object : CEditParams::GetArrayElementType(pszName);
}

int CGSndCmdArray::GetArraySize(LPCWSTR pszName)
{
    return IsCmdArray(pszName) ? m_arrCmd.GetCount() : CEditParams::GetArraySize(pszName);
}

bool CGSndCmdArray::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsCmdArray(pszName))
        return CEditParams::GetArrayElement(pszName, nIndex, value);
    if (CGSndCmd* pCmd = m_arrCmd.GetAt(nIndex))
        value.SetObject(pCmd);
    return true;
}

int CGSndCmdArray::AddArrayElement(LPCWSTR pszName)
{
    if (!IsCmdArray(pszName))
        return CEditParams::AddArrayElement(pszName);
    // As in Load, the list takes the new command's reference, or the reference is released when
    // appending fails.
    auto* pCmd = new CGSndCmd;
    if (!m_arrCmd.Append(pCmd))
        pCmd->Release();
    return 1;
}

bool CGSndCmdArray::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsCmdArray(pszName))
        return CEditParams::RemoveArrayElement(pszName, nIndex);
    // ReleaseAt drops the list's reference along with the slot.
    return m_arrCmd.ReleaseAt(nIndex);
}

bool CGSndCmdArray::ClearArray(LPCWSTR pszName)
{
    if (!IsCmdArray(pszName))
        return CEditParams::ClearArray(pszName);
    // Every command's list reference is dropped.
    m_arrCmd.ReleaseAll();
    return true;
}

bool CGSndCmdArray::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsCmdArray(pszName))
        return CEditParams::SwapArrayElements(pszName, nIndex1, nIndex2);
    return m_arrCmd.Swap(nIndex1, nIndex2);
}

} // namespace GE20
