// CGBalonMsgLevelObject: the property table. Changing what the layout depends on lays the text out
// again; changing the atlas or its tile size reloads it.

#include "core/EditParamValue.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/TextParamFlags.h"

namespace GE20
{

namespace
{

enum EParam
{
    EParam_Pos = 1,
    EParam_Alpha,
    EParam_DelayComplete,
    EParam_FontName,
    EParam_LocID,
    EParam_TextWidth,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_BackColor,
    EParam_BorderColor,
    EParam_BorderMarginH,
    EParam_BorderMarginV,
    EParam_IconMargin,
    EParam_FullScreenRect,
    EParam_TexName,
    EParam_TileSize,
    EParam_AppendixType,
    EParam_AppendixPos,
    EParam_EnableAddCorner,
    EParam_AddCornerDX,
    EParam_AddCornerDY,
    EParam_EnableTopCenter,
    EParam_EnableBtmCenter,
    EParam_CenterDX,
    EParam_CenterDY,
    EParam_ModalDialog,
    EParam_OnCloseVarName,
    EParam_GenerateVar,
    EParam_ModalDialogPosByTemplate,
};

// The group title is the text message's: both boxes are edited alike.
const SEditParamEntry s_Entries[] = {
    {u"TxtMsg Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_fDelayComplete", EGParamType_Float, u"Delay Complete"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strLocID", EGParamType_String, u"Loc string"},
    {u"m_fTextWidth", EGParamType_Float, u"Text width"},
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
    {u"m_nAppendixType", EGParamType_Enum, u"Appendix type"},
    {u"m_fAppendixPos", EGParamType_Float, u"Appendix pos [0, 1]"},
    {u"m_blEnableAddCorner", EGParamType_Bool, u"Enable Add Corners"},
    {u"m_nAddCornerDX", EGParamType_Int, u"Add Corner DX"},
    {u"m_nAddCornerDY", EGParamType_Int, u"Add Corner DY"},
    {u"m_blEnableTopCenter", EGParamType_Bool, u"Enable Top Center"},
    {u"m_blEnableBtmCenter", EGParamType_Bool, u"Enable Bottom Center"},
    {u"m_nCenterDX", EGParamType_Int, u"Center DX"},
    {u"m_nCenterDY", EGParamType_Int, u"Center DY"},
    {u"m_blModalDialog", EGParamType_Bool, u"Modal Dialog"},
    {u"m_strOnCloseVarName", EGParamType_String, u"OnClose Var Name"},
    {u"m_blGenerateVar", EGParamType_Bool, u"Generate Var"},
    {u"m_blModalDialogPosByTemplate", EGParamType_Bool, u"Modal Dialog Pos By Template"},
    {u"__TxtMsg Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

SEditParamEnum BalonEnum(LPCWSTR pszName)
{
    return {GEGUI_GetBalonEnumCount(pszName), GEGUI_GetBalonEnumNames(pszName),
            GEGUI_GetBalonEnumValues(pszName)};
}
const SEditParamEnum& TileSizes()
{
    static const SEditParamEnum s_Enum = BalonEnum(u"m_nTileSize");
    return s_Enum;
}
const SEditParamEnum& AppendixTypes()
{
    static const SEditParamEnum s_Enum = BalonEnum(u"m_nAppendixType");
    return s_Enum;
}

bool SetColor(DWORD& dwColor, const CEditParamValue& value)
{
    if (value.m_nType != EGParamType_Color)
        return false;
    dwColor = value.GetColorARGB();
    return true;
}

} // namespace

GE_PARAM_LIST_IMPL(CGBalonMsgLevelObject, CGTextBoxLevelObject, s_Table);

SEditParamField CGBalonMsgLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Alpha:
        return SEditParamField::Float(m_fAlpha);
    case EParam_DelayComplete:
        return SEditParamField::Float(m_fDelayComplete);
    case EParam_FontName:
        return SEditParamField::String(m_strFontName);
    case EParam_LocID:
        return SEditParamField::String(m_strLocID);
    case EParam_TextWidth:
        return SEditParamField::Float(m_fTextWidth);
    case EParam_FontTextParams:
        return SEditParamField::Flags(m_dwFontTextParams, GELevel_TextParamFlags());
    case EParam_BorderMarginH:
        return SEditParamField::Float(m_fBorderMarginH);
    case EParam_BorderMarginV:
        return SEditParamField::Float(m_fBorderMarginV);
    case EParam_IconMargin:
        return SEditParamField::Float(m_fIconMargin);
    case EParam_FullScreenRect:
        return SEditParamField::Bool(m_blFullScreenRect);
    case EParam_TexName:
        return SEditParamField::FileName(m_strTexName, CGUIBalonMsg3::TEXTURE_FILTER);
    case EParam_TileSize:
        return SEditParamField::Enum(m_nTileSize, TileSizes());
    case EParam_AppendixType:
        return SEditParamField::Enum(m_nAppendixType, AppendixTypes());
    case EParam_AppendixPos:
        return SEditParamField::Float(m_fAppendixPos);
    case EParam_EnableAddCorner:
        return SEditParamField::Bool(m_blEnableAddCorner);
    case EParam_AddCornerDX:
        return SEditParamField::Int(m_nAddCornerDX);
    case EParam_AddCornerDY:
        return SEditParamField::Int(m_nAddCornerDY);
    case EParam_EnableTopCenter:
        return SEditParamField::Bool(m_blEnableTopCenter);
    case EParam_EnableBtmCenter:
        return SEditParamField::Bool(m_blEnableBtmCenter);
    case EParam_CenterDX:
        return SEditParamField::Int(m_nCenterDX);
    case EParam_CenterDY:
        return SEditParamField::Int(m_nCenterDY);
    case EParam_ModalDialog:
        return SEditParamField::Bool(m_blModalDialog);
    case EParam_OnCloseVarName:
        return SEditParamField::String(m_strOnCloseVarName);
    case EParam_GenerateVar:
        return SEditParamField::Bool(m_blGenerateVar);
    case EParam_ModalDialogPosByTemplate:
        return SEditParamField::Bool(m_blModalDialogPosByTemplate);
    default:
        return CGTextBoxLevelObject::FindField(pszName);
    }
}

bool CGBalonMsgLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    case EParam_FontColor:
        return SetColor(m_dwFontColor, value);
    case EParam_BackColor:
        return SetColor(m_dwBackColor, value);
    case EParam_BorderColor:
        return SetColor(m_dwBorderColor, value);
    case EParam_FontTextParams:
        // The flag editor answers with a flag value, a script with an int.
        if (value.m_nType != EGParamType_Int && value.m_nType != EGParamType_Flags)
            return false;
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
        RefreshText();
        return true;
    case EParam_ModalDialog:
        if (value.m_nType != EGParamType_Bool)
            return false;
        if (value.m_blValue)
            SetModalDialog();
        else
            m_blModalDialog = false;
        return true;
    default:
        break;
    }
    if (!CGTextBoxLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_DelayComplete:
        m_fCountdown = m_fDelayComplete;
        break;
    case EParam_FontName:
    case EParam_LocID:
    case EParam_TextWidth:
    case EParam_BorderMarginH:
    case EParam_BorderMarginV:
    case EParam_IconMargin:
    case EParam_FullScreenRect:
        RefreshText();
        break;
    case EParam_TexName:
    case EParam_TileSize:
        LoadTileTexture();
        break;
    case EParam_AppendixPos:
        m_fAppendixPos = m_fAppendixPos > 1.0f ? 1.0f : (m_fAppendixPos >= 0.0f ? m_fAppendixPos : 0.0f);
        break;
    default:
        break;
    }
    return true;
}

bool CGBalonMsgLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EParam_BackColor:
        value.SetColorARGB(m_dwBackColor);
        return true;
    case EParam_BorderColor:
        value.SetColorARGB(m_dwBorderColor);
        return true;
    default:
        return CGTextBoxLevelObject::GetParam(pszName, value);
    }
}

CEditParams* CGBalonMsgLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGBalonMsgLevelObject::GetParamPtr(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return &m_vPos.x;
    case EParam_Alpha:
        return &m_fAlpha;
    default:
        return nullptr;
    }
}

} // namespace GE20
