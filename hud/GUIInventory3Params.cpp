// CGUIInventory3: the inventory's entries of the property interface.

#include "gui/GUIFontRef.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIInventory3.h"
#include "hud/HeldControl.h"
#include "level/LevelObject.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// Describes the inventory control's editable properties as a table of member name, value type and
// display label, bracketed by a group's begin and end entries, and routes every property call
// through it. Each call looks a name up in the table and switches on its position, which the
// EParam numbers mirror; names the table does not hold go to CGUIBaseInventory3. SetParam checks
// the value's type against the entry before writing a member, GetParam reads the members back, and
// the enum and class-id queries answer only for the few entries that need them.
const SEditParamEntry s_Entries[] = {
    {u"Inventory properties", EGParamType_GroupBegin, nullptr},
    {u"m_nInventoryCategory", EGParamType_Enum, u"Inventory Category"},
    {u"m_rcArea", EGParamType_Rect, u"Inventory Rect"},
    {u"m_nMarginH", EGParamType_Int, u"Margin Heigth"},
    {u"m_nMarginW", EGParamType_Int, u"Margin Width"},
    {u"m_nItemW", EGParamType_Int, u"Item Width"},
    {u"m_nItemH", EGParamType_Int, u"Item Height"},
    {u"m_nItemMargin", EGParamType_Int, u"Item Margin"},
    {u"m_blDrawInvBack", EGParamType_Bool, u"Draw Inv Back"},
    {u"m_dwInvBackColor", EGParamType_Color, u"Inv Back Color"},
    {u"m_strToolTipFontName", EGParamType_String, u"ToolTip font"},
    {u"m_dwToolTipFontColor", EGParamType_Color, u"ToolTip font color"},
    {u"m_dwToolTipBorderColor", EGParamType_Color, u"ToolTip border color"},
    {u"m_dwToolTipPaneColor", EGParamType_Color, u"ToolTip background color"},
    {u"m_blShowSilToolTip", EGParamType_Bool, u"Show Silhouette ToolTip"},
    {u"m_dwSilToolTipFontColor", EGParamType_Color, u"Sil ToolTip Font Color"},
    {u"m_dwSilToolTipBorderColor", EGParamType_Color, u"Sil ToolTip Border Color"},
    {u"m_dwSilToolTipPaneColor", EGParamType_Color, u"Sil ToolTip Pane Color"},
    {u"m_nToolTipMarginW", EGParamType_Int, u"ToolTip margin W"},
    {u"m_nToolTipMarginH", EGParamType_Int, u"ToolTip margin H"},
    {u"m_blToolTipDrawPane", EGParamType_Bool, u"ToolTip draw background"},
    {u"m_fToolTipDelay", EGParamType_Float, u"ToolTip delay"},
    {u"m_nToolTipPlacement", EGParamType_Enum, u"ToolTip Placement"},
    {u"m_pItemBackGeometry", EGParamType_Object, u"Item Back Geometry"},
    {u"m_pItemSilBackGeometry", EGParamType_Object, u"Cell Back Geometry"},
    {u"m_blUseLock", EGParamType_Bool, u"Use Lock"},
    {u"m_pItemLockGeometry", EGParamType_Object, u"Item Lock Geometry"},
    {u"blPSRect_enable", EGParamType_Bool, u"PS Rect enable"},
    {u"m_pPSRect", EGParamType_Object, u"PS Rect"},
    {u"m_pOnChangeCmdMsgArray", EGParamType_Object, u"OnChange Command GUIMsg Array"},
    {u"__Inventory properties", EGParamType_GroupEnd, nullptr},
};
// Built once from s_Entries; Find gives the entry for a name and IndexOf its position, which the
// switches below compare with the EParam numbers.
const CEditParamTable s_Table(s_Entries);

// Positions in s_Entries: entry 0 is the group's begin, so numbering starts at 1 and each value
// must keep the table's order, ending with OnChange at 29; the group's end at 30 has no value here
// and falls to the default cases. Inserting an entry without renumbering would send every later
// name to the wrong member.
enum EParam
{
    EParam_Category = 1,
    EParam_Area,
    EParam_MarginH,
    EParam_MarginW,
    EParam_ItemW,
    EParam_ItemH,
    EParam_ItemMargin,
    EParam_DrawInvBack,
    EParam_InvBackColor,
    EParam_ToolTipFontName,
    EParam_ToolTipFontColor,
    EParam_ToolTipBorderColor,
    EParam_ToolTipPaneColor,
    EParam_ShowSilToolTip,
    EParam_SilToolTipFontColor,
    EParam_SilToolTipBorderColor,
    EParam_SilToolTipPaneColor,
    EParam_ToolTipMarginW,
    EParam_ToolTipMarginH,
    EParam_ToolTipDrawPane,
    EParam_ToolTipDelay,
    EParam_ToolTipPlacement,
    EParam_ItemBackGeometry,
    EParam_CellBackGeometry,
    EParam_UseLock,
    EParam_LockGeometry,
    EParam_PSRectEnable,
    EParam_PSRect,
    // The last entry with a member: GetParam reads it and GetParamClassID reports its class, but
    // SetParam does not set it.
    EParam_OnChange,
};

// Parallel arrays: the name at each index labels the value at the same index, so both must keep
// the same length and order.
const LPCWSTR s_PlacementNames[] = {u"Top", u"Bottom"};
const int s_PlacementValues[] = {EGUIToolTipPlacement_Top, EGUIToolTipPlacement_Bottom};
const SEditParamEnum s_PlacementEnum = GEParams_MakeEnum(s_PlacementNames, s_PlacementValues);

// Gives the choice list for the two enum entries, the category list provided by the level code and
// the tooltip placement list. It returns null for every other name, which the four enum queries
// below take as the cue to ask CGUIBaseInventory3.
const SEditParamEnum* EnumOf(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Category:
        return &GELevel_GetInventoryCategoryEnum();
    case EParam_ToolTipPlacement:
        return &s_PlacementEnum;
    default:
        return nullptr;
    }
}

// The property class id of the particle rect.
constexpr int PS_RECT_CLSID = 0x708;

// Class id of a held object, or 0 when the slot is empty.
int ClassIDOf(CEditParams* pObject)
{
    return pObject ? pObject->GetCLSID() : 0;
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIInventory3, CGUIBaseInventory3, s_Table);

int CGUIInventory3::GetEnumCount(LPCWSTR pszName)
{
    const SEditParamEnum* pEnum = EnumOf(pszName);
    // The count of choices in the list, e.g. 2 for the tooltip placement.
    return pEnum ? pEnum->nCount : CGUIBaseInventory3::GetEnumCount(pszName);
}

int CGUIInventory3::GetEnumValueType(LPCWSTR pszName)
{
    // Both lists in this file hold int values.
    return EnumOf(pszName) ? EGParamType_Int : CGUIBaseInventory3::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIInventory3::GetEnumNames(LPCWSTR pszName)
{
    const SEditParamEnum* pEnum = EnumOf(pszName);
    return pEnum ? pEnum->pszNames : CGUIBaseInventory3::GetEnumNames(pszName);
}

const int* CGUIInventory3::GetEnumValues(LPCWSTR pszName)
{
    const SEditParamEnum* pEnum = EnumOf(pszName);
    return pEnum ? pEnum->pnValues : CGUIBaseInventory3::GetEnumValues(pszName);
}

// The three geometry entries always report the simple geometry class, whatever is held; the
// particle rect and the message array report the class of the object held now, or 0 when nothing
// is held.
int CGUIInventory3::GetParamClassID(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ItemBackGeometry:
    case EParam_CellBackGeometry:
    case EParam_LockGeometry:
        return CGExpSimpleGeometryR::CLSID;
    case EParam_PSRect:
        return ClassIDOf(m_pPSRect);
    case EParam_OnChange:
        return ClassIDOf(m_pOnChangeCmdMsgArray);
    default:
        return CGUIBaseInventory3::GetParamClassID(pszName);
    }
}

bool CGUIInventory3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // A name outside this table belongs to the base; a known name with a value of a type its entry
    // does not take is rejected before anything changes.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIBaseInventory3::SetParam(pszName, value);
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Category:
        m_nInventoryCategory = value.m_nValue;
        return true;
    case EParam_Area:
        m_rcArea = value.GetRect();
        return true;
    case EParam_MarginH:
        m_nMarginH = value.m_nValue;
        return true;
    case EParam_MarginW:
        m_nMarginW = value.m_nValue;
        return true;
    case EParam_ItemW:
        m_nItemW = value.m_nValue;
        return true;
    case EParam_ItemH:
        m_nItemH = value.m_nValue;
        return true;
    case EParam_ItemMargin:
        m_nItemMargin = value.m_nValue;
        return true;
    case EParam_DrawInvBack:
        m_blDrawInvBack = value.m_blValue;
        return true;
    case EParam_InvBackColor:
        m_dwInvBackColor = value.GetColorARGB();
        return true;
    case EParam_ToolTipFontName:
        // The name is stored first so that the font reference is refreshed from the new text.
        m_strToolTipFontName.Assign(value.GetString());
        GEGUI_UpdateFontRef(*this, m_strToolTipFontName.GetText(), m_pToolTipFont);
        return true;
    case EParam_ToolTipFontColor:
        m_dwToolTipFontColor = value.GetColorARGB();
        return true;
    case EParam_ToolTipBorderColor:
        m_dwToolTipBorderColor = value.GetColorARGB();
        return true;
    case EParam_ToolTipPaneColor:
        m_dwToolTipPaneColor = value.GetColorARGB();
        return true;
    case EParam_ShowSilToolTip:
        m_blShowSilToolTip = value.m_blValue;
        return true;
    case EParam_SilToolTipFontColor:
        m_dwSilToolTipFontColor = value.GetColorARGB();
        return true;
    case EParam_SilToolTipBorderColor:
        m_dwSilToolTipBorderColor = value.GetColorARGB();
        return true;
    case EParam_SilToolTipPaneColor:
        m_dwSilToolTipPaneColor = value.GetColorARGB();
        return true;
    case EParam_ToolTipMarginW:
        m_nToolTipMarginW = value.m_nValue;
        return true;
    case EParam_ToolTipMarginH:
        m_nToolTipMarginH = value.m_nValue;
        return true;
    case EParam_ToolTipDrawPane:
        m_blToolTipDrawPane = value.m_blValue;
        return true;
    case EParam_ToolTipDelay:
        m_fToolTipDelay = value.m_fValue;
        return true;
    case EParam_ToolTipPlacement:
        m_nToolTipPlacement = value.m_nValue;
        return true;
    case EParam_ItemBackGeometry:
        // The geometry call decides whether the value is taken, and its answer is returned as it
        // is.
        return GEExp_TakeGeometryParam(value, m_pItemBackGeometry);
    case EParam_CellBackGeometry:
        return GEExp_TakeGeometryParam(value, m_pItemSilBackGeometry);
    case EParam_UseLock:
        m_blUseLock = value.m_blValue;
        return true;
    case EParam_LockGeometry:
        return GEExp_TakeGeometryParam(value, m_pItemLockGeometry);
    case EParam_PSRectEnable:
        // The enable state is not kept as a flag of its own; GetParam reports it as whether a
        // particle rect is held.
        EnablePSRect(value.m_blValue);
        return true;
    case EParam_PSRect:
    {
        CEditParams* pObject = value.GetObject(); // add-ref'd
        // A null object passes this test and leaves the slot empty once the old rect is let go of;
        // an object of any other class gives back its reference and the rect held now stays.
        if (pObject && pObject->GetCLSID() != PS_RECT_CLSID)
        {
            pObject->Release();
            return false;
        }
        // Held as it is given (its parent stays its own), with the reference taken above; the one
        // held before is let go of.
        GEGUI_LetGoOfControl(*this, m_pPSRect);
        m_pPSRect = static_cast<CGUIPSRect3*>(pObject);
        return true;
    }
    default:
        return false; // the group entries and the message array, which is edited in place
    }
}

// Fills the value from the members, using the setter that matches each entry's type; unlike
// SetParam it also answers for the message array. Names outside the table go to the base.
bool CGUIInventory3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Category:
        value.SetInt(m_nInventoryCategory);
        return true;
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_MarginH:
        value.SetInt(m_nMarginH);
        return true;
    case EParam_MarginW:
        value.SetInt(m_nMarginW);
        return true;
    case EParam_ItemW:
        value.SetInt(m_nItemW);
        return true;
    case EParam_ItemH:
        value.SetInt(m_nItemH);
        return true;
    case EParam_ItemMargin:
        value.SetInt(m_nItemMargin);
        return true;
    case EParam_DrawInvBack:
        value.SetBool(m_blDrawInvBack);
        return true;
    case EParam_InvBackColor:
        value.SetColorARGB(m_dwInvBackColor);
        return true;
    case EParam_ToolTipFontName:
        value.SetString(m_strToolTipFontName.GetText());
        return true;
    case EParam_ToolTipFontColor:
        value.SetColorARGB(m_dwToolTipFontColor);
        return true;
    case EParam_ToolTipBorderColor:
        value.SetColorARGB(m_dwToolTipBorderColor);
        return true;
    case EParam_ToolTipPaneColor:
        value.SetColorARGB(m_dwToolTipPaneColor);
        return true;
    case EParam_ShowSilToolTip:
        value.SetBool(m_blShowSilToolTip);
        return true;
    case EParam_SilToolTipFontColor:
        value.SetColorARGB(m_dwSilToolTipFontColor);
        return true;
    case EParam_SilToolTipBorderColor:
        value.SetColorARGB(m_dwSilToolTipBorderColor);
        return true;
    case EParam_SilToolTipPaneColor:
        value.SetColorARGB(m_dwSilToolTipPaneColor);
        return true;
    case EParam_ToolTipMarginW:
        value.SetInt(m_nToolTipMarginW);
        return true;
    case EParam_ToolTipMarginH:
        value.SetInt(m_nToolTipMarginH);
        return true;
    case EParam_ToolTipDrawPane:
        value.SetBool(m_blToolTipDrawPane);
        return true;
    case EParam_ToolTipDelay:
        value.SetFloat(m_fToolTipDelay);
        return true;
    case EParam_ToolTipPlacement:
        value.SetInt(m_nToolTipPlacement);
        return true;
    case EParam_ItemBackGeometry:
        value.SetObject(m_pItemBackGeometry);
        return true;
    case EParam_CellBackGeometry:
        value.SetObject(m_pItemSilBackGeometry);
        return true;
    case EParam_UseLock:
        value.SetBool(m_blUseLock);
        return true;
    case EParam_LockGeometry:
        value.SetObject(m_pItemLockGeometry);
        return true;
    case EParam_PSRectEnable:
        // Derived from the rect's presence, so it reads true after any rect is set through the PS
        // Rect entry, even if the enable entry was never set.
        value.SetBool(m_pPSRect != nullptr);
        return true;
    case EParam_PSRect:
        value.SetObject(m_pPSRect);
        return true;
    case EParam_OnChange:
        value.SetObject(m_pOnChangeCmdMsgArray);
        return true;
    default:
        return CGUIBaseInventory3::GetParam(pszName, value);
    }
}

} // namespace GE20
