// CGUIBalonMsg3: the balloon's entries of the property interface.

#include "gui/GUIBalonMsg3.h"

#include <iterator>

#include "gui/GUITextParams.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Each entry pairs a field name with its edit type and display label, and SetParam matches against
// those names. The two group markers carry no label; the closing marker is the opening name with a
// "__" prefix. SetParam handles only names found here and passes every other name to CGUIControl3.
const SEditParamEntry s_Entries[] = {
    {u"Balon Msg", EGParamType_GroupBegin, nullptr},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_fDelayComplete", EGParamType_Float, u"Delay Complete"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strLocID", EGParamType_String, u"Loc string"},
    {u"m_fTextWidth", EGParamType_Float, u"Text width"},
    {u"m_blFixedWidth", EGParamType_Bool, u"Fixed Width"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_dwBackColor", EGParamType_Color, u"Back color"},
    {u"m_dwBorderColor", EGParamType_Color, u"Border color"},
    {u"m_fBorderMarginH", EGParamType_Float, u"Horisontal margin"},
    {u"m_fBorderMarginV", EGParamType_Float, u"Verical margin"},
    {u"m_fIconMargin", EGParamType_Float, u"Icon margin"},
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
    {u"__Balon Msg", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// s_TileSizeNames and s_TileSizeValues are parallel arrays, so the label at index i describes the
// value at index i: index 2 pairs "64 x 64" with 64. The reported count comes from the values
// array, so both arrays must keep the same length.
const LPCWSTR s_TileSizeNames[] = {u"16 x 16", u"32 x 32", u"64 x 64", u"128 x 128"};
const int s_TileSizeValues[] = {16, 32, 64, 128};
// These labels pair by position with s_AppendixValues, so each stored m_nAppendixType equals its
// label's index: "Top-Right" is 6.
const LPCWSTR s_AppendixNames[] = {u"None",     u"Left-Top",  u"Left-Bottom", u"Right-Top",   u"Right-Bottom",
                                   u"Top-Left", u"Top-Right", u"Bottom-Left", u"Bottom-Right"};
const int s_AppendixValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// Exact name checks that decide which of the two enum tables, if any, a property name gets.
bool IsTileSize(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nTileSize");
}

bool IsAppendixType(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nAppendixType");
}

} // namespace

// Returns 4 for m_nTileSize, 9 for m_nAppendixType and 0 for every other name.
int GEGUI_GetBalonEnumCount(LPCWSTR pszName)
{
    if (IsTileSize(pszName))
        return static_cast<int>(std::size(s_TileSizeValues));
    if (IsAppendixType(pszName))
        return static_cast<int>(std::size(s_AppendixValues));
    return 0;
}

// Null for any name other than the two enum properties. The names and values functions test the
// same names, so a caller can index both arrays up to the count.
const LPCWSTR* GEGUI_GetBalonEnumNames(LPCWSTR pszName)
{
    if (IsTileSize(pszName))
        return s_TileSizeNames;
    return IsAppendixType(pszName) ? s_AppendixNames : nullptr;
}

const int* GEGUI_GetBalonEnumValues(LPCWSTR pszName)
{
    if (IsTileSize(pszName))
        return s_TileSizeValues;
    return IsAppendixType(pszName) ? s_AppendixValues : nullptr;
}

GE_PARAM_LIST_IMPL(CGUIBalonMsg3, CGUIControl3, s_Table);

bool CGUIBalonMsg3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The table is checked first. A name that is not in s_Entries goes unchanged to CGUIControl3.
    // A listed name whose value type does not fit is rejected and no field changes.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;

    // Names are matched in the order of the chain below. Each branch stores the value, and the
    // branches for the font, text-layout and texture fields also refresh those at once.
    auto is = [pszName](LPCWSTR pszKey) { return GEParams_NameEquals(pszName, pszKey); };
    if (is(u"m_fAlpha"))
        m_fBalonAlpha = value.m_fValue;
    else if (is(u"m_fDelayComplete"))
        m_fDelayComplete = value.m_fValue;
    else if (is(u"m_strFontName"))
    {
        // The name is stored before the lookup, so GetFont reads it from m_strFontName. The font
        // found, or null, becomes the control's font, and the reference GetFont returned is
        // released only after SetFontRef.
        m_strFontName.Assign(value.GetString());
        CGImgFontR* pFont = GetFont(m_strFontName.GetText());
        SetFontRef(pFont);
        if (pFont)
            pFont->Release();
    }
    else if (is(u"m_strLocID"))
    {
        // RefreshText follows changes to the loc string, the text width, both border margins and
        // the icon margin. The colors, flags and booleans set here are only stored.
        m_strLocID.Assign(value.GetString());
        RefreshText();
    }
    else if (is(u"m_fTextWidth"))
    {
        m_fTextWidth = value.m_fValue;
        RefreshText();
    }
    else if (is(u"m_blFixedWidth"))
        m_blFixedWidth = value.m_blValue;
    else if (is(u"m_dwFontColor"))
        m_dwFontColor = value.GetColorARGB();
    else if (is(u"m_dwFontTextParams"))
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
    else if (is(u"m_dwBackColor"))
        m_dwBackColor = value.GetColorARGB();
    else if (is(u"m_dwBorderColor"))
        m_dwBorderColor = value.GetColorARGB();
    else if (is(u"m_fBorderMarginH"))
    {
        m_fBorderMarginH = value.m_fValue;
        RefreshText();
    }
    else if (is(u"m_fBorderMarginV"))
    {
        m_fBorderMarginV = value.m_fValue;
        RefreshText();
    }
    else if (is(u"m_fIconMargin"))
    {
        m_fIconMargin = value.m_fValue;
        RefreshText();
    }
    else if (is(u"m_blFullScreenRect"))
        m_blFullScreenRect = value.m_blValue;
    else if (is(u"m_strTexName"))
    {
        // A new texture name calls LoadResources at once; setting m_nTileSize alone does not.
        m_strTexName.Assign(value.GetString());
        LoadResources();
    }
    else if (is(u"m_nTileSize"))
        m_nTileSize = value.m_nValue;
    else if (is(u"m_blEnableAddCorner"))
        m_blEnableAddCorner = value.m_blValue;
    else if (is(u"m_nAddCornerDX"))
        m_nAddCornerDX = value.m_nValue;
    else if (is(u"m_nAddCornerDY"))
        m_nAddCornerDY = value.m_nValue;
    else if (is(u"m_nAppendixType"))
        m_nAppendixType = value.m_nValue;
    else if (is(u"m_fAppendixPos"))
        m_fAppendixPos = value.m_fValue > 1.0f ? 1.0f : (value.m_fValue >= 0.0f ? value.m_fValue : 0.0f);
    else if (is(u"m_blEnableTopCenter"))
        m_blEnableTopCenter = value.m_blValue;
    else if (is(u"m_blEnableBtmCenter"))
        m_blEnableBtmCenter = value.m_blValue;
    else if (is(u"m_nCenterDX"))
        m_nCenterDX = value.m_nValue;
    else if (is(u"m_nCenterDY"))
        m_nCenterDY = value.m_nValue;
    else
        return false; // the group entries have no value
    // Every matched name reaches this line. m_fAppendixPos above is clamped into [0, 1]: 1.5 gives
    // 1, -0.2 gives 0, and NaN fails both tests and gives 0.
    return true;
}

bool CGUIBalonMsg3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // GetParam does not consult s_Table. Any name outside this chain, the group markers included,
    // is answered by CGUIControl3.
    auto is = [pszName](LPCWSTR pszKey) { return GEParams_NameEquals(pszName, pszKey); };
    if (is(u"m_fAlpha"))
        value.SetFloat(m_fBalonAlpha);
    else if (is(u"m_fDelayComplete"))
        value.SetFloat(m_fDelayComplete);
    else if (is(u"m_strFontName"))
        value.SetString(m_strFontName.GetText());
    else if (is(u"m_strLocID"))
        value.SetString(m_strLocID.GetText());
    else if (is(u"m_fTextWidth"))
        value.SetFloat(m_fTextWidth);
    else if (is(u"m_blFixedWidth"))
        value.SetBool(m_blFixedWidth);
    else if (is(u"m_dwFontColor"))
        value.SetColorARGB(m_dwFontColor);
    else if (is(u"m_dwFontTextParams"))
        value.SetInt(static_cast<int>(m_dwFontTextParams));
    else if (is(u"m_dwBackColor"))
        value.SetColorARGB(m_dwBackColor);
    else if (is(u"m_dwBorderColor"))
        value.SetColorARGB(m_dwBorderColor);
    else if (is(u"m_fBorderMarginH"))
        value.SetFloat(m_fBorderMarginH);
    else if (is(u"m_fBorderMarginV"))
        value.SetFloat(m_fBorderMarginV);
    else if (is(u"m_fIconMargin"))
        value.SetFloat(m_fIconMargin);
    else if (is(u"m_blFullScreenRect"))
        value.SetBool(m_blFullScreenRect);
    else if (is(u"m_strTexName"))
        value.SetFileName(m_strTexName.GetText(), TEXTURE_FILTER, TEXTURE_FILTER_BYTES);
    else if (is(u"m_nTileSize"))
        value.SetInt(m_nTileSize);
    else if (is(u"m_blEnableAddCorner"))
        value.SetBool(m_blEnableAddCorner);
    else if (is(u"m_nAddCornerDX"))
        value.SetInt(m_nAddCornerDX);
    else if (is(u"m_nAddCornerDY"))
        value.SetInt(m_nAddCornerDY);
    else if (is(u"m_nAppendixType"))
        value.SetInt(m_nAppendixType);
    else if (is(u"m_fAppendixPos"))
        value.SetFloat(m_fAppendixPos);
    else if (is(u"m_blEnableTopCenter"))
        value.SetBool(m_blEnableTopCenter);
    else if (is(u"m_blEnableBtmCenter"))
        value.SetBool(m_blEnableBtmCenter);
    else if (is(u"m_nCenterDX"))
        value.SetInt(m_nCenterDX);
    else if (is(u"m_nCenterDY"))
        value.SetInt(m_nCenterDY);
    else
        return CGUIControl3::GetParam(pszName, value);
    // Only the chain's own names reach this line; the base call above returns its own result.
    return true;
}

int CGUIBalonMsg3::GetEnumCount(LPCWSTR pszName)
{
    // Enum queries use the free functions above, so every name other than the two enum fields gets
    // 0 here, not the base control's answer.
    return GEGUI_GetBalonEnumCount(pszName);
}

int CGUIBalonMsg3::GetEnumValueType(LPCWSTR pszName)
{
    // A positive count marks one of the balloon's enums, whose values are ints. Only other names
    // ask the base for a value type.
    return GEGUI_GetBalonEnumCount(pszName) > 0 ? EGParamType_Int : CGUIControl3::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIBalonMsg3::GetEnumNames(LPCWSTR pszName)
{
    return GEGUI_GetBalonEnumNames(pszName);
}

const int* CGUIBalonMsg3::GetEnumValues(LPCWSTR pszName)
{
    return GEGUI_GetBalonEnumValues(pszName);
}

int CGUIBalonMsg3::GetFlagCount(LPCWSTR pszName)
{
    // All three flag queries use the same GEGUI_IsTextParamsName test, so the count, names and
    // values always come from one table: the shared text-parameter table, or the base's.
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_TEXT_PARAM_FLAG_COUNT
                                           : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIBalonMsg3::GetFlagNames(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagNames()
                                           : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIBalonMsg3::GetFlagValues(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagValues()
                                           : CGUIControl3::GetFlagValues(pszName);
}

} // namespace GE20
