// CGUIPSRect3: the particle-area control's entries of the property interface and its placement array.

#include "gui/GUIPSRect3.h"

#include <new>

namespace GE20
{

namespace
{

// The group entries sit at indices 0 and 6, outside EParam. SetParam therefore answers false for
// them, while GetParam passes them to the base.
const SEditParamEntry s_Entries[] = {
    {u"PSRect properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcArea", EGParamType_Rect, u"PS Area"},
    {u"m_arrPS", EGParamType_Array, u"PS Array"},
    {u"m_blNeedInit", EGParamType_Bool, u"Init on read"},
    {u"m_cmdInit", EGParamType_Button, u"Init"},
    {u"m_cmdReset", EGParamType_Button, u"Reset"},
    {u"__PSRect properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    // These are indices into s_Entries, counted from the group-begin entry at 0.
    EParam_Area = 1,
    EParam_Placements,
    EParam_NeedInit,
    EParam_CmdInit,
    EParam_CmdReset,
};

bool IsPlacements(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Placements;
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIPSRect3, CGUIControl3, s_Table);

bool CGUIPSRect3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    switch (s_Table.IndexOf(pszName))
    {
    // The buttons run their action for a value of any type.
    case EParam_CmdInit:
        InitSystems();
        return true;
    case EParam_CmdReset:
        // This only resets the running systems; the list is not rebuilt, so spawned systems stay
        // in it.
        m_List.ResetAll();
        return true;
    case EParam_Area:
        if (value.m_nType != EGParamType_Rect)
            return false;
        m_rcArea = value.GetRect();
        return true;
    case EParam_NeedInit:
        if (value.m_nType != EGParamType_Bool)
            return false;
        m_blNeedInit = value.m_blValue;
        return true;
    default:
        return false; // the groups have no value; the placements go through the array operations
    }
}

bool CGUIPSRect3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // There is no Find before this switch, so names that match none of the cases fall to the base
    // GetParam.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_NeedInit:
        value.SetBool(m_blNeedInit);
        return true;
    case EParam_CmdInit:
    case EParam_CmdReset:
        // The buttons hold no state and always read as true.
        value.SetBool(true);
        return true;
    case EParam_Placements:
        return false; // read through the array operations
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

// ---- "m_arrPS" ----

EGParamType CGUIPSRect3::GetArrayElementType(LPCWSTR pszName)
{
    return IsPlacements(pszName) ? EGParamType_Object : CGUIControl3::GetArrayElementType(pszName);
}

int CGUIPSRect3::GetArraySize(LPCWSTR pszName)
{
    return IsPlacements(pszName) ? m_arrPS.GetCount() : CGUIControl3::GetArraySize(pszName);
}

bool CGUIPSRect3::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsPlacements(pszName))
        return CGUIControl3::GetArrayElement(pszName, nIndex, value);
    CGUIPS3* pPlacement = m_arrPS.GetAt(nIndex);
    if (!pPlacement)
        return false;
    value.SetObject(pPlacement);
    return true;
}

int CGUIPSRect3::AddArrayElement(LPCWSTR pszName)
{
    if (!IsPlacements(pszName))
        return CGUIControl3::AddArrayElement(pszName);
    auto* pPlacement = new (std::nothrow) CGUIPS3;
    // A failed allocation passes null to AddPlacement, which refuses it. That is why the release
    // is guarded and -1 is answered.
    const bool blAdded = AddPlacement(pPlacement);
    if (pPlacement)
        pPlacement->Release();
    if (!blAdded)
        return -1;
    // Example: with two placements the new one becomes index 2, and the list is rebuilt from all
    // three. The new placement has no template yet, so it adds no running system.
    InitSystems();
    return m_arrPS.GetCount() - 1;
}

bool CGUIPSRect3::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsPlacements(pszName))
        return CGUIControl3::RemoveArrayElement(pszName, nIndex);
    // An index out of range answers false and leaves the running list untouched.
    if (!m_arrPS.ReleaseAt(nIndex))
        return false;
    InitSystems();
    return true;
}

bool CGUIPSRect3::ClearArray(LPCWSTR pszName)
{
    if (!IsPlacements(pszName))
        return CGUIControl3::ClearArray(pszName);
    m_arrPS.ReleaseAll();
    InitSystems();
    return true;
}

bool CGUIPSRect3::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsPlacements(pszName))
        return CGUIControl3::SwapArrayElements(pszName, nIndex1, nIndex2);
    // The running systems keep their old order until the next InitSystems.
    return m_arrPS.Swap(nIndex1, nIndex2); // the running list is not rebuilt
}

bool CGUIPSRect3::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    // For "m_arrPS", SetArrayElement and InsertArrayElement answer false without reaching the
    // base.
    return !IsPlacements(pszName) && CGUIControl3::SetArrayElement(pszName, nIndex, value);
}

bool CGUIPSRect3::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    return !IsPlacements(pszName) && CGUIControl3::InsertArrayElement(pszName, nIndex);
}

int CGUIPSRect3::FindArrayValue(LPCWSTR pszName, const CEditParamValue& value)
{
    // For "m_arrPS" the answer is always -1; placements cannot be searched by value.
    return IsPlacements(pszName) ? -1 : CGUIControl3::FindArrayValue(pszName, value);
}

} // namespace GE20
