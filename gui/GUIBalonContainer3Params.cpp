// CGUIBalonContainer3: the balloon container's entries of the property interface.

#include "gui/GUIBalonContainer3.h"
#include "gui/GUIMessageArray.h"

namespace GE20
{

namespace
{

// Lists the balloon container's twenty editor entries between a group opener and a closer, and
// serves them through the shared parameter-list macro. SetParam checks the value's type against
// the entry's type, then writes the member. The margins recalculate the layout and the texture
// name reloads the texture at once. The enumerations of tile size and appendix type come from the
// balloon helpers.
const SEditParamEntry s_Entries[] = {
    {u"Balon Container", EGParamType_GroupBegin, nullptr},
    {u"m_fMinWidth", EGParamType_Float, u"Min Width"},
    {u"m_fMinHeight", EGParamType_Float, u"Min Height"},
    {u"m_fDelayComplete", EGParamType_Float, u"Delay Complete"},
    {u"m_dwBackColor", EGParamType_Color, u"Back color"},
    {u"m_dwBorderColor", EGParamType_Color, u"Border color"},
    {u"m_fBorderMarginH", EGParamType_Float, u"Horisontal margin"},
    {u"m_fBorderMarginV", EGParamType_Float, u"Verical margin"},
    {u"m_blFullScreenRect", EGParamType_Bool, u"Fullscreen rect"},
    {u"m_strTexName", EGParamType_FileName, u"Tiles texture"},
    {u"m_nTileSize", EGParamType_Enum, u"TexTile size"},
    {u"m_blEnableAddCorner", EGParamType_Bool, u"Enable Add Corners"},
    {u"m_nAddCornerDX", EGParamType_Int, u"Add Corner DX"},
    {u"m_nAddCornerDY", EGParamType_Int, u"Add Corner DY"},
    {u"m_nAppendixType", EGParamType_Enum, u"Appendix type"},
    {u"m_fAppendixPos", EGParamType_Float, u"Appendix pos [0, 1]"},
    {u"m_blEnableTopCenter", EGParamType_Bool, u"Enable Top Center"},
    {u"m_blEnableBtmCenter", EGParamType_Bool, u"Enable Bottom Center"},
    {u"m_nCenterDX", EGParamType_Int, u"Center DX"},
    {u"m_nCenterDY", EGParamType_Int, u"Center DY"},
    {u"m_pOnCmdMsgArray", EGParamType_Object, u"Command GUIMsg Array"},
    {u"__Balon Container", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Each value equals the entry's index in s_Entries, counting the group opener as 0. Adding or
// moving an entry must keep the two in step, or the switch cases land on the wrong member.
enum EParam
{
    EParam_MinWidth = 1,
    EParam_MinHeight,
    EParam_DelayComplete,
    EParam_BackColor,
    EParam_BorderColor,
    EParam_BorderMarginH,
    EParam_BorderMarginV,
    EParam_FullScreenRect,
    EParam_TexName,
    EParam_TileSize,
    EParam_EnableAddCorner,
    EParam_AddCornerDX,
    EParam_AddCornerDY,
    EParam_AppendixType,
    EParam_AppendixPos,
    EParam_EnableTopCenter,
    EParam_EnableBtmCenter,
    EParam_CenterDX,
    EParam_CenterDY,
    EParam_OnCmdMsgArray,
};

} // namespace

GE_PARAM_LIST_IMPL(CGUIBalonContainer3, CGUIContainer3, s_Table);

bool CGUIBalonContainer3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIContainer3::SetParam(pszName, value);
    // Names not in the table have already gone to the container. Here a value whose type the entry
    // does not take is refused with nothing changed.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_MinWidth:
        m_fMinWidth = value.m_fValue;
        return true;
    case EParam_MinHeight:
        m_fMinHeight = value.m_fValue;
        return true;
    case EParam_DelayComplete:
        m_fDelayComplete = value.m_fValue;
        return true;
    case EParam_BackColor:
        m_dwBackColor = value.GetColorARGB();
        return true;
    case EParam_BorderColor:
        m_dwBorderColor = value.GetColorARGB();
        return true;
    case EParam_BorderMarginH:
        m_fBorderMarginH = value.m_fValue;
        // The margins change the fill rectangle, so the layout is redone at once.
        RecalcLayout();
        return true;
    case EParam_BorderMarginV:
        m_fBorderMarginV = value.m_fValue;
        RecalcLayout();
        return true;
    case EParam_FullScreenRect:
        m_blFullScreenRect = value.m_blValue;
        return true;
    case EParam_TexName:
        m_strTexName.Assign(value.GetString());
        // The new name is loaded right away through the manager's renderer, and the layout is
        // recalculated even when no texture could be loaded.
        LoadResources();
        return true;
    case EParam_TileSize:
        // The tile size is stored as given, without being checked against its enumeration.
        m_nTileSize = value.m_nValue;
        return true;
    case EParam_EnableAddCorner:
        m_blEnableAddCorner = value.m_blValue;
        return true;
    case EParam_AddCornerDX:
        m_nAddCornerDX = value.m_nValue;
        return true;
    case EParam_AddCornerDY:
        m_nAddCornerDY = value.m_nValue;
        return true;
    case EParam_AppendixType:
        m_nAppendixType = value.m_nValue;
        return true;
    case EParam_AppendixPos:
        // Clamped to [0, 1]: 1.5 becomes 1 and -0.2 becomes 0. NaN fails both comparisons and also
        // becomes 0.
        m_fAppendixPos = value.m_fValue > 1.0f ? 1.0f : (value.m_fValue >= 0.0f ? value.m_fValue : 0.0f);
        return true;
    case EParam_EnableTopCenter:
        m_blEnableTopCenter = value.m_blValue;
        return true;
    case EParam_EnableBtmCenter:
        m_blEnableBtmCenter = value.m_blValue;
        return true;
    case EParam_CenterDX:
        m_nCenterDX = value.m_nValue;
        return true;
    case EParam_CenterDY:
        m_nCenterDY = value.m_nValue;
        return true;
    default:
        // Setting the message list answers false, so the list is never swapped or removed through
        // SetParam.
        return false; // the message list is edited in place; the groups have no value
    }
}

bool CGUIBalonContainer3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_MinWidth:
        value.SetFloat(m_fMinWidth);
        return true;
    case EParam_MinHeight:
        value.SetFloat(m_fMinHeight);
        return true;
    case EParam_DelayComplete:
        value.SetFloat(m_fDelayComplete);
        return true;
    case EParam_BackColor:
        value.SetColorARGB(m_dwBackColor);
        return true;
    case EParam_BorderColor:
        value.SetColorARGB(m_dwBorderColor);
        return true;
    case EParam_BorderMarginH:
        value.SetFloat(m_fBorderMarginH);
        return true;
    case EParam_BorderMarginV:
        value.SetFloat(m_fBorderMarginV);
        return true;
    case EParam_FullScreenRect:
        value.SetBool(m_blFullScreenRect);
        return true;
    case EParam_TexName:
        // The file name is returned with the balloon message's texture filter and that filter's
        // byte length.
        value.SetFileName(m_strTexName.GetText(), CGUIBalonMsg3::TEXTURE_FILTER,
                          CGUIBalonMsg3::TEXTURE_FILTER_BYTES);
        return true;
    case EParam_TileSize:
        value.SetInt(m_nTileSize);
        return true;
    case EParam_EnableAddCorner:
        value.SetBool(m_blEnableAddCorner);
        return true;
    case EParam_AddCornerDX:
        value.SetInt(m_nAddCornerDX);
        return true;
    case EParam_AddCornerDY:
        value.SetInt(m_nAddCornerDY);
        return true;
    case EParam_AppendixType:
        value.SetInt(m_nAppendixType);
        return true;
    case EParam_AppendixPos:
        value.SetFloat(m_fAppendixPos);
        return true;
    case EParam_EnableTopCenter:
        value.SetBool(m_blEnableTopCenter);
        return true;
    case EParam_EnableBtmCenter:
        value.SetBool(m_blEnableBtmCenter);
        return true;
    case EParam_CenterDX:
        value.SetInt(m_nCenterDX);
        return true;
    case EParam_CenterDY:
        value.SetInt(m_nCenterDY);
        return true;
    case EParam_OnCmdMsgArray:
        // The list pointer is handed out as the object value; it is null after Clear.
        value.SetObject(m_pOnCmdMsgArray);
        return true;
    default:
        return CGUIContainer3::GetParam(pszName, value);
    }
}

int CGUIBalonContainer3::GetEnumCount(LPCWSTR pszName)
{
    // The count comes from the balloon helper for every name, with no fallback to the container.
    // Only the value type falls back, for names the helper counts as zero.
    return GEGUI_GetBalonEnumCount(pszName);
}

int CGUIBalonContainer3::GetEnumValueType(LPCWSTR pszName)
{
    return GEGUI_GetBalonEnumCount(pszName) > 0 ? EGParamType_Int : CGUIContainer3::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIBalonContainer3::GetEnumNames(LPCWSTR pszName)
{
    return GEGUI_GetBalonEnumNames(pszName);
}

const int* CGUIBalonContainer3::GetEnumValues(LPCWSTR pszName)
{
    return GEGUI_GetBalonEnumValues(pszName);
}

} // namespace GE20
