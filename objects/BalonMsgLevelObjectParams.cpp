// CGBalonMsgLevelObject: the frame's properties. Changing the atlas or its tile size reloads it.

#include "core/EditParamValue.h"
#include "objects/BalonMsgLevelObject.h"

namespace GE20
{

namespace
{

// Values are indices into s_Entries starting at 0, because the text box's table opens the group.
// The order must match the table.
enum EParam
{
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

// Inside the text box's group, which this table closes.
const SEditParamEntry s_Entries[] = {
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

// Builds an enum from the GUI balloon's count, names and values for one property name.
SEditParamEnum BalonEnum(LPCWSTR pszName)
{
    return {GEGUI_GetBalonEnumCount(pszName), GEGUI_GetBalonEnumNames(pszName),
            GEGUI_GetBalonEnumValues(pszName)};
}
const SEditParamEnum& TileSizes()
{
    // Built once, on first use, and then shared.
    static const SEditParamEnum s_Enum = BalonEnum(u"m_nTileSize");
    return s_Enum;
}
const SEditParamEnum& AppendixTypes()
{
    static const SEditParamEnum s_Enum = BalonEnum(u"m_nAppendixType");
    return s_Enum;
}

} // namespace

GE_PARAM_LIST_IMPL(CGBalonMsgLevelObject, CGTextBoxLevelObject, s_Table);

// Maps each frame entry to its field; any other name is left to the text box.
SEditParamField CGBalonMsgLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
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
    // Handled before the base so that turning modal on also adjusts the flags. A non-bool value is
    // refused.
    if (nParam == EParam_ModalDialog)
    {
        if (value.m_nType != EGParamType_Bool)
            return false;
        // Set by hand, a modal balloon takes "WantUI" only; the logic's SetModalDialog takes "WantTU" too.
        m_blModalDialog = value.m_blValue;
        // Turning it on makes WantUI available, masks the flags to what is available, then sets
        // WantUI. Turning it off changes only the field.
        if (m_blModalDialog)
        {
            m_nAvailableFlags |= EGLevObjFlag_WantUI;
            m_nFlags &= m_nAvailableFlags;
            ChangeFlags(EGLevObjFlag_WantUI, 0);
        }
        return true;
    }
    // The base writes the value; the follow-up steps run only if it succeeded.
    if (!CGTextBoxLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_TexName:
    case EParam_TileSize:
        // A new atlas name or tile size reloads the atlas; a failed load does not fail SetParam.
        LoadTileTexture();
        break;
    case EParam_AppendixPos:
        // Clamped to [0, 1]: 1.5 becomes 1, -0.2 becomes 0, 0.3 stays. NaN fails both tests and
        // becomes 0.
        m_fAppendixPos = m_fAppendixPos > 1.0f ? 1.0f : (m_fAppendixPos >= 0.0f ? m_fAppendixPos : 0.0f);
        break;
    default:
        break;
    }
    return true;
}

} // namespace GE20
