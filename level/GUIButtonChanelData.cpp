/*
 * Implements the GUI Button channel datum: a static table lists its properties, names are matched
 * to fields or to the owned return data, and a button entry drops that data. Saving and loading
 * handle the base record first, then this block in a fixed order, with the return data last as an
 * optional nested record.
 */
#include "level/GUIButtonChanelData.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

// The property table handed to GE_PARAM_LIST_IMPL; the group markers bracket this kind's entries.
const SEditParamEntry s_Entries[] = {
    {u"GUIBtnChanelData properties", EGParamType_GroupBegin, nullptr},
    {u"m_strChanelID", EGParamType_String, u"Chanel ID"},
    {u"m_nCmdFlags", EGParamType_Flags, u"Command Flags"},
    {u"m_blVisible", EGParamType_Bool, u"Visible"},
    {u"cmd_del_chanel", EGParamType_Button, u"Del Return Canel Data"},
    {u"m_pReturnChanelData", EGParamType_Object, u"Return Chanel Data"},
    {u"__GUIBtnChanelData properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair by position, so both arrays must keep the same length and order.
const LPCWSTR s_CmdNames[] = {u"Set Visible", u"Set Chanel Data", u"Reset"};
const DWORD s_CmdValues[] = {EGGUIButtonCmd_SetVisible, EGGUIButtonCmd_SetChanelData, EGGUIButtonCmd_Reset};
const SEditParamFlags s_CmdFlags = GEParams_MakeFlags(s_CmdNames, s_CmdValues);

bool IsDeleteButton(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"cmd_del_chanel");
}

} // namespace

CGGUIButtonChanelData::CGGUIButtonChanelData() : TGChanelDataParams(EGChanelKind_GUIButton) {}

CGGUIButtonChanelData::~CGGUIButtonChanelData()
{
    // Clear releases the return data, so destroying the datum frees it.
    Clear();
}

GE_PARAM_LIST_IMPL(CGGUIButtonChanelData, TGChanelDataParams<CGChanelData>, s_Table);

SEditParamField CGGUIButtonChanelData::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strChanelID"))
        return SEditParamField::String(m_strChanelID);
    if (GEParams_NameEquals(pszName, u"m_nCmdFlags"))
        return SEditParamField::Flags(m_nCmdFlags, s_CmdFlags);
    if (GEParams_NameEquals(pszName, u"m_blVisible"))
        return SEditParamField::Bool(m_blVisible);
    return TGChanelDataParams::FindField(pszName);
}

CGChanelData** CGGUIButtonChanelData::FindChanelData(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pReturnChanelData") ? &m_pReturnChanelData
                                                                : TGChanelDataParams::FindChanelData(pszName);
}

bool CGGUIButtonChanelData::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Setting the button drops the return data and answers false whatever value is given.
    if (IsDeleteButton(pszName))
    {
        GERef_Reset(m_pReturnChanelData);
        return false;
    }
    return TGChanelDataParams::SetParam(pszName, value);
}

bool CGGUIButtonChanelData::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (IsDeleteButton(pszName))
    {
        // The button always reads as Bool true.
        value.SetBool(true);
        return true;
    }
    return TGChanelDataParams::GetParam(pszName, value);
}

bool CGGUIButtonChanelData::CopyFrom(CGChanelData* pSource)
{
    // The kind check comes before the cast, so only GUI Button data is read as one; the base copy
    // has already run when a source of another kind fails.
    if (!CGChanelData::CopyFrom(pSource) || !IsKind(pSource))
        return false;
    const auto* pButton = static_cast<const CGGUIButtonChanelData*>(pSource);
    m_strChanelID.Assign(pButton->m_strChanelID);
    m_nCmdFlags = pButton->m_nCmdFlags;
    m_blVisible = pButton->m_blVisible;
    // The return data becomes a clone of the source's, not a shared reference.
    GEChanel_AssignClone(m_pReturnChanelData, pButton->m_pReturnChanelData);
    return true;
}

void CGGUIButtonChanelData::Clear()
{
    CGChanelData::Clear();
    GERef_Reset(m_pReturnChanelData);
}

bool CGGUIButtonChanelData::SaveBinary(CGFile& file)
{
    if (!CGChanelData::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Also(WriteBlockVersion(file));
    out.String(m_strChanelID);
    out.Int(m_nCmdFlags);
    out.Byte(m_blVisible);
    out.Also(GEChanel_WriteOptional(file, m_pReturnChanelData));
    return out.Ok();
}

bool CGGUIButtonChanelData::LoadBinary(CGFile& file)
{
    if (!CGChanelData::LoadBinary(file))
        return false;
    // The version read is not checked; fields are read in the order SaveBinary wrote them.
    ReadBlockVersion(file);
    m_strChanelID.Read(file);
    GERecord_ReadInt(file, m_nCmdFlags);
    GERecord_ReadBool(file, m_blVisible);
    return GEChanel_ReadOptional(file, m_pReturnChanelData);
}

} // namespace GE20
