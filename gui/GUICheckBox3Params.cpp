// CGUICheckBox3: the check box's entries of the property interface.

#include "gui/GUICheckBox3.h"

#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// Names, types and display names of the check box's properties; a row's position is its EParam
// value, with the group markers at positions 0 and 11.
const SEditParamEntry s_Entries[] = {
    {u"Checkbox properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcActiveArea", EGParamType_Rect, u"Active Area"},
    {u"m_nSysCmdID", EGParamType_Enum, u"System Command ID"},
    {u"m_strUserCmdID", EGParamType_String, u"User Command ID"},
    {u"m_pOnCheckMsgArray", EGParamType_Object, u"OnCheck GUIMsg Array"},
    {u"m_pOnUncheckMsgArray", EGParamType_Object, u"OnUncheck GUIMsg Array"},
    {u"blStaticText_enable", EGParamType_Bool, u"Text enable"},
    {u"m_pStaticText", EGParamType_Object, u"Text params"},
    {u"m_pNormalGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pCheckGeometry", EGParamType_Object, u"Check Geometry"},
    {u"__Checkbox properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Starts at 1 because position 0 is the group-begin row; the order must follow s_Entries.
enum EParam
{
    EParam_ActiveArea = 1,
    EParam_SysCmdID,
    EParam_UserCmdID,
    EParam_OnCheckMsgArray,
    EParam_OnUncheckMsgArray,
    EParam_StaticTextEnable,
    EParam_StaticText,
    EParam_NormalGeometry,
    EParam_OverGeometry,
    EParam_CheckGeometry,
};

// The SetGeometry place of a geometry entry, else 0.
int GeometryPlace(int nParam)
{
    // No place is 0, so 0 can mean a non-geometry entry; for example EParam_OverGeometry (9) gives
    // Geometry_Over (2).
    switch (nParam)
    {
    case EParam_NormalGeometry:
        return CGUICheckBox3::Geometry_Normal;
    case EParam_OverGeometry:
        return CGUICheckBox3::Geometry_Over;
    case EParam_CheckGeometry:
        return CGUICheckBox3::Geometry_Check;
    default:
        return 0;
    }
}

} // namespace

GE_PARAM_LIST_IMPL(CGUICheckBox3, CGUIControl3, s_Table);

int CGUICheckBox3::GetParamClassID(LPCWSTR pszName)
{
    // Geometry entries are answered first; any index not matched below goes to the base.
    const int nParam = s_Table.IndexOf(pszName);
    if (GeometryPlace(nParam))
        return EGClassFamily_Geometry;
    switch (nParam)
    {
    case EParam_StaticText:
        return CGUIStaticText3::CLSID;
    case EParam_OnCheckMsgArray:
    case EParam_OnUncheckMsgArray:
        return GEGUI_MESSAGEARRAY_CLSID;
    default:
        return CGUIControl3::GetParamClassID(pszName);
    }
}

bool CGUICheckBox3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Names outside this table go to the base before any type check, so the base decides their
    // types.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // A value whose type does not fit the entry is refused with nothing changed.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    const int nParam = s_Table.IndexOf(pszName);
    if (const int nPlace = GeometryPlace(nParam))
        return GEExp_TakeGeometryParam(value, *GeometryField(nPlace));
    switch (nParam)
    {
    case EParam_ActiveArea:
        m_rcActiveArea = value.GetRect();
        return true;
    case EParam_SysCmdID:
        // Any int is stored; it is not checked against the system command list.
        m_nSysCmdID = value.m_nValue;
        return true;
    case EParam_UserCmdID:
        m_strUserCmdID.Assign(value.GetString());
        return true;
    case EParam_StaticTextEnable:
        // Turning the caption on keeps an existing one; turning it off releases it.
        GEGUI_EnableCaption(this, m_pStaticText, value.m_blValue);
        return true;
    default:
        return false; // the arrays, the caption and the group entries are not set here
    }
}

bool CGUICheckBox3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // No table lookup comes first: the group rows and names outside the table fall to the base in
    // the default case.
    const int nParam = s_Table.IndexOf(pszName);
    if (const int nPlace = GeometryPlace(nParam))
    {
        // The pointer from GetGeometry, which adds no reference.
        value.SetObject(GetGeometry(nPlace));
        return true;
    }
    switch (nParam)
    {
    case EParam_ActiveArea:
        value.SetRect(m_rcActiveArea);
        return true;
    case EParam_SysCmdID:
        value.SetInt(m_nSysCmdID);
        return true;
    case EParam_UserCmdID:
        value.SetString(m_strUserCmdID.GetText());
        return true;
    case EParam_OnCheckMsgArray:
        value.SetObject(m_pOnCheckMsgArray);
        return true;
    case EParam_OnUncheckMsgArray:
        value.SetObject(m_pOnUncheckMsgArray);
        return true;
    case EParam_StaticTextEnable:
        // The caption counts as enabled exactly when one is held.
        value.SetBool(m_pStaticText != nullptr);
        return true;
    case EParam_StaticText:
        value.SetObject(m_pStaticText);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

} // namespace GE20
