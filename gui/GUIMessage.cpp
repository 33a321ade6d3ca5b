/*
 * Holds the editor-facing tables for GUI messages: display names per message id and system
 * command, and one shared value table. It implements the record's copy, set and file order, and
 * the wrapper's property interface. Property calls resolve a name through IntField or StringField
 * to a pointer into m_Msg, so setting and getting share one lookup. Names the helpers do not know
 * fall through to CEditParams. Enumerated fields are stored and exchanged as plain ints.
 */
#include "gui/GUIMessage.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

// Indexed by message id. The array's declared size ties the entry count to GEGUI_MSG_COUNT.
const LPCWSTR s_MsgNames[GEGUI_MSG_COUNT] = {
    u"c_nGUIMsg3_None",
    u"c_nGUIMsg3_MouseMoved",
    u"c_nGUIMsg3_MouseClicked",
    u"c_nGUIMsg3_MouseRClicked",
    u"c_nGUIMsg3_KeyEsc",
    u"c_nGUIMsg3_KeyReturn",
    u"c_nGUIMsg3_Command",
    u"c_nGUIMsg3_RangeCtrlChangePos",
    u"c_nGUIMsg3_RangeCtrlChangePosMouseUp",
    u"c_nGUIMsg3_MovieCtrlPlayEnd",
    u"c_nGUIMsg3_Anim3DEndCycle",
    u"c_nGUIMsg3_MapOnAddZoomPercent",
    u"c_nGUIMsg3_FillComplete",
    u"c_nGUIMsg3_CloseWnd",
    u"c_nGUIMsg3_CreateWnd",
};

// Indexed by system command value. These are the texts shown in the editor, some with spaces.
const LPCWSTR s_SysCmdNames[GEGUI_SYSCMD_COUNT] = {
    u"None",
    u"UserCommand",
    u"FixHidePanel",
    u"SetTabPanelSheet",
    u"DoFill",
    u"Show",
    u"Hide",
    u"RecalcLayout",
    u"ShowTabPanelSheet",
    u"Set FullScreenRect",
    u"Set NormalRect",
    u"Invert Show//Hide",
    u"Reset",
    u"Scroll Left",
    u"Scroll Right",
    u"Scroll Up",
    u"Scroll Down",
};

// Both enumerations are the values 0..n-1.
constexpr int s_Values[GEGUI_SYSCMD_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// One value table serves both enumerations, which holds only while there are no more message ids
// than system commands. Message ids use its first 15 entries.
static_assert(GEGUI_MSG_COUNT <= GEGUI_SYSCMD_COUNT);

// Each entry gives the field name, its editor type and its display name. GE_PARAM_LIST_IMPL
// answers the count, name and type queries from the table built here.
const SEditParamEntry s_Entries[] = {
    {u"m_strCtrlID", EGParamType_String, u"Ctrl ID"},
    {u"m_nMsgID", EGParamType_Enum, u"Message ID"},
    {u"m_nSysCmdID", EGParamType_Enum, u"System Command"},
    {u"m_strUserCmdID", EGParamType_String, u"User Command"},
    {u"m_nFlags", EGParamType_Int, u"Flags"},
};
const CEditParamTable s_Table(s_Entries);

bool IsMsgID(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nMsgID");
}

bool IsSysCmdID(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nSysCmdID");
}

// The int field of an int or enumeration entry, or null for another name.
int* IntField(CGUIMessage3& msg, LPCWSTR pszName)
{
    // Enumerated fields are ints in the record, so they resolve here alongside m_nFlags.
    if (IsMsgID(pszName))
        return &msg.m_nMsgID;
    if (IsSysCmdID(pszName))
        return &msg.m_nSysCmdID;
    if (GEParams_NameEquals(pszName, u"m_nFlags"))
        return &msg.m_nFlags;
    return nullptr;
}

CGString* StringField(CGUIMessage3& msg, LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strCtrlID"))
        return &msg.m_strCtrlID;
    if (GEParams_NameEquals(pszName, u"m_strUserCmdID"))
        return &msg.m_strUserCmdID;
    return nullptr;
}

} // namespace

// These hand out the static tables themselves, not copies.
const LPCWSTR* GEGUI_GetMsgNames()
{
    return s_MsgNames;
}

const LPCWSTR* GEGUI_GetSysCmdNames()
{
    return s_SysCmdNames;
}

const int* GEGUI_GetSysCmdValues()
{
    return s_Values;
}

// ---- CGUIMessage3 ----

void CGUIMessage3::Assign(const CGUIMessage3& other)
{
    // Self-assignment returns early, leaving the strings untouched.
    if (this == &other)
        return;
    m_nMsgID = other.m_nMsgID;
    m_nSysCmdID = other.m_nSysCmdID;
    m_nFlags = other.m_nFlags;
    m_strCtrlID.Assign(other.m_strCtrlID);
    m_strUserCmdID.Assign(other.m_strUserCmdID);
}

void CGUIMessage3::Set(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                       int nFlags)
{
    m_nMsgID = nMsgID;
    m_nSysCmdID = nSysCmdID;
    m_nFlags = nFlags;
    m_strCtrlID.Assign(pszCtrlID);
    m_strUserCmdID.Assign(pszUserCmdID);
}

bool CGUIMessage3::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    // Written in the order Load reads. Ok() reports whether any write in the chain failed.
    return out.Int(m_nMsgID).Int(m_nSysCmdID).Int(m_nFlags).String(m_strCtrlID).String(m_strUserCmdID).Ok();
}

bool CGUIMessage3::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Read in exactly the order Save writes.
    GERecord_ReadInt(file, m_nMsgID);
    GERecord_ReadInt(file, m_nSysCmdID);
    GERecord_ReadInt(file, m_nFlags);
    m_strCtrlID.Read(file);
    m_strUserCmdID.Read(file);
    return true;
}

// ---- CGUIMessage3CPI ----

CEditParams* CGUIMessage3CPI::Clone()
{
    // The new object holds its own copy of the record, so edits to it leave this one unchanged.
    return new CGUIMessage3CPI(m_Msg);
}

CEditParams* CGUIMessage3CPI::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGUIMessage3CPI, CEditParams, s_Table);

bool CGUIMessage3CPI::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (int* pInt = IntField(m_Msg, pszName))
    {
        // A value of the wrong type returns false and leaves the field as it was. Enumerated
        // fields also require an int value.
        if (value.m_nType != EGParamType_Int)
            return false;
        *pInt = value.m_nValue;
        return true;
    }
    if (CGString* pString = StringField(m_Msg, pszName))
    {
        if (value.m_nType != EGParamType_String)
            return false;
        pString->Assign(value.GetString());
        return true;
    }
    // Names not in the record go to the base class.
    return CEditParams::SetParam(pszName, value);
}

bool CGUIMessage3CPI::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (const int* pInt = IntField(m_Msg, pszName))
        value.SetInt(*pInt);
    else if (const CGString* pString = StringField(m_Msg, pszName))
        value.SetString(pString->GetText());
    else
        return CEditParams::GetParam(pszName, value);
    return true;
}

int CGUIMessage3CPI::GetEnumCount(LPCWSTR pszName)
{
    if (IsMsgID(pszName))
        return GEGUI_MSG_COUNT;
    if (IsSysCmdID(pszName))
        return GEGUI_SYSCMD_COUNT;
    return CEditParams::GetEnumCount(pszName);
}

int CGUIMessage3CPI::GetEnumValueType(LPCWSTR pszName)
{
    return IsMsgID(pszName) || IsSysCmdID(pszName) ? EGParamType_Int : CEditParams::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIMessage3CPI::GetEnumNames(LPCWSTR pszName)
{
    if (IsMsgID(pszName))
        return s_MsgNames;
    if (IsSysCmdID(pszName))
        return s_SysCmdNames;
    return CEditParams::GetEnumNames(pszName);
}

const int* CGUIMessage3CPI::GetEnumValues(LPCWSTR pszName)
{
    // Both enumerations get the same 0..16 table, bounded by the counts given above.
    return IsMsgID(pszName) || IsSysCmdID(pszName) ? s_Values : CEditParams::GetEnumValues(pszName);
}

} // namespace GE20
