// CGUIControl3: the nineteen common entries of the property interface.

#include "gui/GUIControl3.h"

#include "gui/GUIBalonMsg3.h"
#include "gui/GUIClassFactory.h"

namespace GE20
{

namespace
{

// The property table in display order. Group begin and end entries bracket their members, and an
// end entry carries its begin's name with a leading "__". The entry names are the keys used by
// SetParam, GetParam and the flag functions. m_pMsgQueue is shown as a bool that tells whether the
// control has a queue.
const SEditParamEntry s_Entries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"Class ID"},
    {u"m_strID", EGParamType_String, u"ID"},
    {u"m_nCtrlStateFlags", EGParamType_Flags, u"CtrlStateFlags"},
    {u"m_nGUICtrlFlags", EGParamType_Flags, u"GUICtrlFlags"},
    {u"m_nMsgEventFlags", EGParamType_Flags, u"MsgEventFlags"},
    {u"m_vPos", EGParamType_Vector3, u"vPos"},
    {u"m_vScale", EGParamType_Vector3, u"vScale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_pMsgQueue", EGParamType_Bool, u"Message queue"},
    {u"m_strMouseCurID", EGParamType_String, u"Mouse CursorID"},
    {u"SysToolTip", EGParamType_GroupBegin, nullptr},
    {u"m_blSysToolTipEnable", EGParamType_Bool, u"Enable"},
    {u"m_fSysToolTipDelay", EGParamType_Float, u"Show Delay"},
    {u"m_vSysToolTipPlacement", EGParamType_Vector2, u"ToolTip Pos"},
    {u"m_pSysToolTipBalon", EGParamType_Object, u"Balon"},
    {u"__SysToolTip", EGParamType_GroupEnd, nullptr},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
// Lookup over s_Entries: Find gives the entry with a given name, or null.
const CEditParamTable s_Table(s_Entries);

// Each names array runs parallel to its values array: the name at index i labels the bit at index
// i.
const LPCWSTR s_StateFlagNames[] = {u"Normal", u"MouseOver", u"MousePressed", u"Disabled", u"Checked"};
const DWORD s_StateFlagValues[] = {EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver,
                                   EGUICtrlStateFlags_MousePressed, EGUICtrlStateFlags_Disabled,
                                   EGUICtrlStateFlags_Checked};
// The last name ends with a blank, as the data was made with it.
const LPCWSTR s_GUIFlagNames[] = {u"Visible", u"WantTU",          u"WantUI",
                                  u"Group",   u"Save Data Block", u"Convert LBtnDown to Post Cmd "};
const DWORD s_GUIFlagValues[] = {EGUICtrlFlags_Visible,       EGUICtrlFlags_WantTU,
                                 EGUICtrlFlags_WantUI,        EGUICtrlFlags_Group,
                                 EGUICtrlFlags_SaveDataBlock, EGUICtrlFlags_ConvertLBtnDownToPostCmd};
const LPCWSTR s_MsgEventFlagNames[] = {u"NeedMouseClick"};
const DWORD s_MsgEventFlagValues[] = {EGUIMsgEventFlags_NeedMouseClick};

// The labels of one flag entry: nCount names and nCount values, matched index for index.
struct SFlagTable
{
    int nCount;
    const LPCWSTR* pNames;
    const DWORD* pValues;
};

// Takes the count from the arrays themselves, so a names array and a values array of different
// sizes do not compile.
template <int N> constexpr SFlagTable MakeFlagTable(const LPCWSTR (&names)[N], const DWORD (&values)[N])
{
    return {N, names, values};
}

// The flag table of a flag entry, or null for another name.
const SFlagTable* FindFlagTable(LPCWSTR pszName)
{
    // Built once, on the first call; the returned pointers stay valid for the rest of the run.
    static const SFlagTable s_State = MakeFlagTable(s_StateFlagNames, s_StateFlagValues);
    static const SFlagTable s_GUI = MakeFlagTable(s_GUIFlagNames, s_GUIFlagValues);
    static const SFlagTable s_MsgEvent = MakeFlagTable(s_MsgEventFlagNames, s_MsgEventFlagValues);
    if (GEParams_NameEquals(pszName, u"m_nCtrlStateFlags"))
        return &s_State;
    if (GEParams_NameEquals(pszName, u"m_nGUICtrlFlags"))
        return &s_GUI;
    if (GEParams_NameEquals(pszName, u"m_nMsgEventFlags"))
        return &s_MsgEvent;
    return nullptr;
}

} // namespace

// Whether a value of one type may go into an entry of another type. An Enum entry takes an Int; a
// Flags entry takes a Flags or an Int value; a FileName entry takes a FileName or a String value;
// every other entry takes only its own type.
bool GEGUI_ParamTakesType(EGParamType nEntryType, EGParamType nValueType)
{
    switch (nEntryType)
    {
    case EGParamType_Enum:
        return nValueType == EGParamType_Int;
    case EGParamType_Flags:
        return nValueType == EGParamType_Flags || nValueType == EGParamType_Int;
    case EGParamType_FileName:
        return nValueType == EGParamType_FileName || nValueType == EGParamType_String;
    default:
        return nValueType == nEntryType;
    }
}

CEditParams* CGUIControl3::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGUIControl3, CEditParams, s_Table);

// Answers false when the value has the wrong type or the entry cannot be written.
bool CGUIControl3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Names that are not in the table go to the base class unchanged.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CEditParams::SetParam(pszName, value);
    // Flags are set as int values.
    const EGParamType nExpected = pEntry->nType == EGParamType_Flags ? EGParamType_Int : pEntry->nType;
    // The value type must match exactly, so a Flags entry takes only an Int value. For example, an
    // Int of 5 set on m_nGUICtrlFlags becomes the whole flag word.
    if (value.m_nType != nExpected)
        return false;

    if (GEParams_NameEquals(pszName, u"m_strID"))
        m_strID.Assign(value.GetString());
    else if (GEParams_NameEquals(pszName, u"m_nCtrlStateFlags"))
        m_nCtrlStateFlags = static_cast<DWORD>(value.m_nValue);
    else if (GEParams_NameEquals(pszName, u"m_nGUICtrlFlags"))
        m_nGUICtrlFlags = static_cast<DWORD>(value.m_nValue);
    else if (GEParams_NameEquals(pszName, u"m_nMsgEventFlags"))
        m_nMsgEventFlags = static_cast<DWORD>(value.m_nValue);
    else if (GEParams_NameEquals(pszName, u"m_vPos"))
        m_vPos = value.m_vVector3;
    else if (GEParams_NameEquals(pszName, u"m_vScale"))
        m_vScale = value.m_vVector3;
    else if (GEParams_NameEquals(pszName, u"m_fAngleZ"))
        m_fAngleZ = value.m_fValue;
    else if (GEParams_NameEquals(pszName, u"m_fAlpha"))
        m_fAlpha = value.m_fValue;
    else if (GEParams_NameEquals(pszName, u"m_pMsgQueue"))
    {
        // True makes the queue (and sets WantTU); false deletes the queue together with any
        // messages it holds.
        if (value.m_blValue)
            CreateMessageQueue();
        else
            DestroyMessageQueue();
    }
    else if (GEParams_NameEquals(pszName, u"m_strMouseCurID"))
        m_strMouseCurID.Assign(value.GetString());
    else if (GEParams_NameEquals(pszName, u"m_blSysToolTipEnable"))
        EnableSysToolTip(value.m_blValue);
    else if (GEParams_NameEquals(pszName, u"m_fSysToolTipDelay"))
        m_fSysToolTipDelay = value.m_fValue;
    else if (GEParams_NameEquals(pszName, u"m_vSysToolTipPlacement"))
        m_vSysToolTipPlacement = value.m_vVector2;
    else
        return false; // the class name and the balloon are read only; groups have no value
    // Reached only after one of the assignments above.
    return true;
}

bool CGUIControl3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // The class id is given as its class name string, the three flag words as Int values, and the
    // balloon as its object pointer, which may be null. Group entries and unlisted names go to the
    // base class.
    if (GEParams_NameEquals(pszName, u"m_nCLSID"))
        value.SetString(GEGUI_GetClassName(m_nCLSID));
    else if (GEParams_NameEquals(pszName, u"m_strID"))
        value.SetString(m_strID.GetText());
    else if (GEParams_NameEquals(pszName, u"m_nCtrlStateFlags"))
        value.SetInt(static_cast<int>(m_nCtrlStateFlags));
    else if (GEParams_NameEquals(pszName, u"m_nGUICtrlFlags"))
        value.SetInt(static_cast<int>(m_nGUICtrlFlags));
    else if (GEParams_NameEquals(pszName, u"m_nMsgEventFlags"))
        value.SetInt(static_cast<int>(m_nMsgEventFlags));
    else if (GEParams_NameEquals(pszName, u"m_vPos"))
        value.SetVector3(m_vPos);
    else if (GEParams_NameEquals(pszName, u"m_vScale"))
        value.SetVector3(m_vScale);
    else if (GEParams_NameEquals(pszName, u"m_fAngleZ"))
        value.SetFloat(m_fAngleZ);
    else if (GEParams_NameEquals(pszName, u"m_fAlpha"))
        value.SetFloat(m_fAlpha);
    else if (GEParams_NameEquals(pszName, u"m_pMsgQueue"))
        value.SetBool(m_pMsgQueue != nullptr);
    else if (GEParams_NameEquals(pszName, u"m_strMouseCurID"))
        value.SetString(m_strMouseCurID.GetText());
    else if (GEParams_NameEquals(pszName, u"m_blSysToolTipEnable"))
        value.SetBool(m_blSysToolTipEnable);
    else if (GEParams_NameEquals(pszName, u"m_fSysToolTipDelay"))
        value.SetFloat(m_fSysToolTipDelay);
    else if (GEParams_NameEquals(pszName, u"m_vSysToolTipPlacement"))
        value.SetVector2(m_vSysToolTipPlacement);
    else if (GEParams_NameEquals(pszName, u"m_pSysToolTipBalon"))
        value.SetObject(m_pSysToolTipBalon);
    else
        return CEditParams::GetParam(pszName, value);
    return true;
}

int CGUIControl3::GetFlagCount(LPCWSTR pszName)
{
    // Only the three flag entries have tables here; every other name is answered by the base
    // class.
    const SFlagTable* pTable = FindFlagTable(pszName);
    return pTable ? pTable->nCount : CEditParams::GetFlagCount(pszName);
}

const LPCWSTR* CGUIControl3::GetFlagNames(LPCWSTR pszName)
{
    const SFlagTable* pTable = FindFlagTable(pszName);
    return pTable ? pTable->pNames : CEditParams::GetFlagNames(pszName);
}

const DWORD* CGUIControl3::GetFlagValues(LPCWSTR pszName)
{
    const SFlagTable* pTable = FindFlagTable(pszName);
    return pTable ? pTable->pValues : CEditParams::GetFlagValues(pszName);
}

} // namespace GE20
