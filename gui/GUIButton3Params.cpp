// CGUIButton3: the button's entries of the property interface.

#include "gui/GUIButton3.h"

#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// Entry order fixes the EParam values below: the position IndexOf gives in this array is the
// number the switches test, so entries and enum must change together.
const SEditParamEntry s_Entries[] = {
    {u"Button properties", EGParamType_GroupBegin, nullptr},
    {u"m_blActiveAreaEnable", EGParamType_Bool, u"Active Area Enable"},
    {u"m_blOnlyActiveAreaCollision", EGParamType_Bool, u"ONLY Active Area Collizion"},
    {u"m_rcActiveArea", EGParamType_Rect, u"Active Area"},
    {u"m_nSysCmdID", EGParamType_Enum, u"System Command ID"},
    {u"m_strUserCmdID", EGParamType_String, u"User Command ID"},
    {u"m_pNormalGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pPressGeometry", EGParamType_Object, u"Click Geometry"},
    {u"m_pDisableGeometry", EGParamType_Object, u"Disable Geometry"},
    {u"m_dwTextColorN", EGParamType_Color, u"TextColor Normal"},
    {u"m_dwTextColorMO", EGParamType_Color, u"TextColor MouseOver"},
    {u"m_dwTextColorMC", EGParamType_Color, u"TextColor MouseClick"},
    {u"m_dwTextColorDis", EGParamType_Color, u"TextColor Disabled"},
    {u"blStaticText_enable", EGParamType_Bool, u"Text enable"},
    {u"m_pStaticText", EGParamType_Object, u"Text params"},
    {u"m_strChanelID", EGParamType_String, u"Command ChanelID"},
    {u"cmd_del_chanel", EGParamType_Button, u"Delete ChanelData"},
    {u"m_pChanelCmd", EGParamType_Object, u"Command Chanel Data"},
    {u"m_pOnCmdMsgArray", EGParamType_Object, u"Command GUIMsg Array"},
    {u"m_fOnMouseOverExecCmdDelay", EGParamType_Float, u"OnMouseOver ExecCmd Delay"},
    {u"m_pOnMouseOverCmdMsgArray", EGParamType_Object, u"OnMouseOver GUIMsg Array"},
    {u"m_blEnableFadeMouseOver", EGParamType_Bool, u"Enable FadeMouseOver"},
    {u"m_fFadeMouseOverTime", EGParamType_Float, u"FadeMouseOver Time"},
    {u"__Button properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Starts at 1 because position 0 is the group-begin entry; the group-end entry, at 24, has no name
// here and falls to the default cases.
enum EParam
{
    EParam_ActiveAreaEnable = 1,
    EParam_OnlyActiveAreaCollision,
    EParam_ActiveArea,
    EParam_SysCmdID,
    EParam_UserCmdID,
    EParam_NormalGeometry,
    EParam_OverGeometry,
    EParam_PressGeometry,
    EParam_DisableGeometry,
    EParam_TextColorN,
    EParam_TextColorMO,
    EParam_TextColorMC,
    EParam_TextColorDis,
    EParam_StaticTextEnable,
    EParam_StaticText,
    EParam_ChanelID,
    EParam_DelChanel,
    EParam_ChanelCmd,
    EParam_OnCmdMsgArray,
    EParam_MouseOverDelay,
    EParam_OnMouseOverCmdMsgArray,
    EParam_EnableFadeMouseOver,
    EParam_FadeMouseOverTime,
};

// The geometry entries are in face order (GEGUI_GeometryIndexForState).
bool IsGeometryParam(int nParam)
{
    // The four geometry entries are consecutive, so nParam - EParam_NormalGeometry is the face
    // index: EParam_PressGeometry gives 2, the MousePressed face.
    return nParam >= EParam_NormalGeometry && nParam <= EParam_DisableGeometry;
}

int ClassIDOf(CEditParams* pObject)
{
    // An absent object reports class id 0.
    return pObject ? pObject->GetCLSID() : 0;
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIButton3, CGUIControl3, s_Table);

CGChanelData** CGUIButton3::FindChanelData(LPCWSTR pszName)
{
    // Only the name m_pChanelCmd maps to a slot; every other name yields null.
    return GEParams_NameEquals(pszName, u"m_pChanelCmd") ? &m_pChanelCmd : nullptr;
}

int CGUIButton3::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // All four geometry entries answer the geometry family, whatever object each slot holds, and
    // also when it is empty.
    if (IsGeometryParam(nParam))
        return EGClassFamily_Geometry;
    switch (nParam)
    {
    case EParam_StaticText:
        return CGUIStaticText3::CLSID;
    case EParam_ChanelCmd:
        return ClassIDOf(m_pChanelCmd);
    case EParam_OnCmdMsgArray:
        return ClassIDOf(m_pOnCmdMsgArray);
    case EParam_OnMouseOverCmdMsgArray:
        return ClassIDOf(m_pOnMouseOverCmdMsgArray);
    default:
        // Names outside this table, and the table's own group entries, go to the base.
        return CGUIControl3::GetParamClassID(pszName);
    }
}

bool CGUIButton3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // Names not in the table go to the channel-datum layer, which passes them on to the base.
    if (!pEntry)
        return TGChanelDataParams::SetParam(pszName, value);
    const int nParam = s_Table.IndexOf(pszName);
    // The delete button is handled before the type check, so a value of any type triggers it; it
    // answers true even when no datum is held.
    if (nParam == EParam_DelChanel)
    {
        GERef_Reset(m_pChanelCmd);
        return true;
    }
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    if (IsGeometryParam(nParam))
    {
        // As SetStateGeometry: no object empties the face and answers false, since none was stored.
        CGExpSimpleGeometryR*& pFace = m_apGeometry[nParam - EParam_NormalGeometry];
        return GEExp_TakeGeometryParam(value, pFace) && pFace;
    }
    switch (nParam)
    {
    case EParam_ActiveAreaEnable:
        m_blActiveAreaEnable = value.m_blValue;
        return true;
    case EParam_OnlyActiveAreaCollision:
        m_blOnlyActiveAreaCollision = value.m_blValue;
        return true;
    case EParam_ActiveArea:
        m_rcActiveArea = value.GetRect();
        return true;
    case EParam_SysCmdID:
        // Any integer is stored; it is not checked against the known system commands.
        m_nSysCmdID = value.m_nValue;
        return true;
    case EParam_UserCmdID:
        m_strUserCmdID.Assign(value.GetString());
        return true;
    case EParam_TextColorN:
        m_dwTextColorN = value.GetColorARGB();
        return true;
    case EParam_TextColorMO:
        m_dwTextColorMO = value.GetColorARGB();
        return true;
    case EParam_TextColorMC:
        m_dwTextColorMC = value.GetColorARGB();
        return true;
    case EParam_TextColorDis:
        m_dwTextColorDis = value.GetColorARGB();
        return true;
    case EParam_StaticTextEnable:
        GEGUI_EnableCaption(this, m_pStaticText, value.m_blValue);
        return true;
    case EParam_ChanelID:
        m_strChanelID.Assign(value.GetString());
        return true;
    case EParam_ChanelCmd:
        // The datum is handed to the channel layer, whose slot lookup is FindChanelData above.
        return TGChanelDataParams::SetParam(pszName, value);
    case EParam_MouseOverDelay:
        m_fOnMouseOverExecCmdDelay = value.m_fValue;
        // Setting the delay turns on time updates so that Update can count hover time; nothing
        // here turns them off again, and the fade time below does the same.
        m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
        return true;
    case EParam_EnableFadeMouseOver:
        m_blEnableFadeMouseOver = value.m_blValue;
        return true;
    case EParam_FadeMouseOverTime:
        m_fFadeMouseOverTime = value.m_fValue;
        m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
        return true;
    default:
        return false; // the caption, the arrays and the group entries are not set here
    }
}

bool CGUIButton3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Unlike SetParam, there is no type check and no entry lookup; names outside the table reach
    // the default case.
    const int nParam = s_Table.IndexOf(pszName);
    if (IsGeometryParam(nParam))
    {
        // An empty face is returned as a null object, still with true.
        value.SetObject(m_apGeometry[nParam - EParam_NormalGeometry]);
        return true;
    }
    switch (nParam)
    {
    case EParam_ActiveAreaEnable:
        value.SetBool(m_blActiveAreaEnable);
        return true;
    case EParam_OnlyActiveAreaCollision:
        value.SetBool(m_blOnlyActiveAreaCollision);
        return true;
    case EParam_ActiveArea:
        value.SetRect(m_rcActiveArea);
        return true;
    case EParam_SysCmdID:
        value.SetInt(m_nSysCmdID);
        return true;
    case EParam_UserCmdID:
        value.SetString(m_strUserCmdID.GetText());
        return true;
    case EParam_TextColorN:
        value.SetColorARGB(m_dwTextColorN);
        return true;
    case EParam_TextColorMO:
        value.SetColorARGB(m_dwTextColorMO);
        return true;
    case EParam_TextColorMC:
        value.SetColorARGB(m_dwTextColorMC);
        return true;
    case EParam_TextColorDis:
        value.SetColorARGB(m_dwTextColorDis);
        return true;
    case EParam_StaticTextEnable:
        // The caption switch reads back as whether a caption is held.
        value.SetBool(m_pStaticText != nullptr);
        return true;
    case EParam_StaticText:
        // The caption object is handed out even when null, with true.
        value.SetObject(m_pStaticText);
        return true;
    case EParam_ChanelID:
        value.SetString(m_strChanelID.GetText());
        return true;
    case EParam_DelChanel:
        // The delete button always reads true; it holds no state of its own.
        value.SetBool(true);
        return true;
    case EParam_OnCmdMsgArray:
        value.SetObject(m_pOnCmdMsgArray);
        return true;
    case EParam_MouseOverDelay:
        value.SetFloat(m_fOnMouseOverExecCmdDelay);
        return true;
    case EParam_OnMouseOverCmdMsgArray:
        value.SetObject(m_pOnMouseOverCmdMsgArray);
        return true;
    case EParam_EnableFadeMouseOver:
        value.SetBool(m_blEnableFadeMouseOver);
        return true;
    case EParam_FadeMouseOverTime:
        value.SetFloat(m_fFadeMouseOverTime);
        return true;
    default:
        return TGChanelDataParams::GetParam(pszName, value); // the channel datum, then the base
    }
}

} // namespace GE20
