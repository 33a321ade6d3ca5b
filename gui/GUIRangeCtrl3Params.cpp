// CGUIRangeCtrl3: the range control's entries of the property interface.

#include "gui/GUIButtonParts.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// The entries' order fixes the indices that IndexOf returns and that EParam names. The group
// markers take indices 0 and 8, so inserting an entry shifts every later index.
const SEditParamEntry s_Entries[] = {
    {u"Range properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcSliderArea", EGParamType_Rect, u"Slider Area"},
    {u"m_blShowSliderRect", EGParamType_Bool, u"Show Slider Area"},
    {u"blStaticText_enable", EGParamType_Bool, u"Text enable"},
    {u"m_pStaticText", EGParamType_Object, u"Text params"},
    {u"m_pNormalGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pSliderGeometry", EGParamType_Object, u"Slider Geometry"},
    {u"__Range properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    // Numbering starts at 1 because index 0 is the group-begin entry; the group-end entry, index
    // 8, has no name here.
    EParam_SliderArea = 1,
    EParam_ShowSliderRect,
    EParam_StaticTextEnable,
    EParam_StaticText,
    EParam_NormalGeometry,
    EParam_OverGeometry,
    EParam_SliderGeometry,
};

// The SetGeometry place of a geometry entry, else 0.
int GeometryPlace(int nParam)
{
    // The places are non-zero, so 0 can stand for an entry that holds no geometry. The normal and
    // over entries map to face slots 0 and 1.
    switch (nParam)
    {
    case EParam_NormalGeometry:
        return CGUIRangeCtrl3::Geometry_Normal;
    case EParam_OverGeometry:
        return CGUIRangeCtrl3::Geometry_Over;
    case EParam_SliderGeometry:
        return CGUIRangeCtrl3::Geometry_Slider;
    default:
        return 0;
    }
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIRangeCtrl3, CGUIControl3, s_Table);

int CGUIRangeCtrl3::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // The three geometry entries report the geometry family, the caption entry reports the
    // caption's class id, and every other name gets the base's answer.
    if (GeometryPlace(nParam))
        return EGClassFamily_Geometry;
    return nParam == EParam_StaticText ? CGUIStaticText3::CLSID : CGUIControl3::GetParamClassID(pszName);
}

bool CGUIRangeCtrl3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // Entries of this table have their type checked before anything changes.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    const int nParam = s_Table.IndexOf(pszName);
    if (const int nPlace = GeometryPlace(nParam))
        return GEExp_TakeGeometryParam(value, *GeometryField(nPlace));
    switch (nParam)
    {
    case EParam_SliderArea:
        m_rcSliderArea = value.GetRect();
        return true;
    case EParam_ShowSliderRect:
        m_blShowSliderRect = value.m_blValue;
        return true;
    case EParam_StaticTextEnable:
        GEGUI_EnableCaption(this, m_pStaticText, value.m_blValue);
        return true;
    default:
        return false; // the caption and the group entries are not set here
    }
}

bool CGUIRangeCtrl3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (const int nPlace = GeometryPlace(nParam))
    {
        value.SetObject(GetGeometry(nPlace));
        return true;
    }
    switch (nParam)
    {
    case EParam_SliderArea:
        value.SetRect(m_rcSliderArea);
        return true;
    case EParam_ShowSliderRect:
        value.SetBool(m_blShowSliderRect);
        return true;
    case EParam_StaticTextEnable:
        // The enable entry reads back whether a caption exists; no flag is stored for it.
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
