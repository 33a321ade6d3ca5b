/*
 * Implements exact name matching, the static-table lookups behind GE_PARAM_LIST_IMPL, and the
 * root's default answers. Every list operation falls through its class chain to these root bodies,
 * so they define what an unknown name yields: no type, the name itself as its label, and false, 0
 * or -1 from the set and array operations.
 */
#include "core/EditParams.h"

namespace GE20
{

bool GEParams_NameEquals(LPCWSTR pszA, LPCWSTR pszB)
{
    if (!pszA || !pszB)
    {
        return false;
    }
    // The loop walks while both strings agree and A is not at its end, and the final comparison
    // catches a length difference. For "ab" against "abc" it stops at A's NUL, and 0 differs from
    // 'c', so the answer is false.
    while (*pszA && *pszA == *pszB)
    {
        ++pszA;
        ++pszB;
    }
    return *pszA == *pszB;
}

CEditParams* GEParams_QueryInterface(CEditParams* pObject, int nInterfaceID, int nOwnInterfaceID)
{
    // With the default own id of 0 only the property interface is answered. A class passing
    // EGInterfaceID_TimeFunction answers ids 0 and 2, and null for 1.
    if (nInterfaceID != EGInterfaceID_EditParams && nInterfaceID != nOwnInterfaceID)
    {
        return nullptr;
    }
    // pObject is dereferenced on a match, so it must not be null.
    pObject->AddRef();
    return pObject;
}

const SEditParamEntry* CEditParamTable::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
    {
        return nullptr;
    }
    return &m_pEntries[nIndex];
}

LPCWSTR CEditParamTable::GetName(int nIndex) const
{
    const SEditParamEntry* pEntry = GetAt(nIndex);
    return pEntry ? pEntry->pszName : nullptr;
}

LPCWSTR CEditParamTable::GetDisplayName(LPCWSTR pszName) const
{
    const SEditParamEntry* pEntry = Find(pszName);
    // Group entries hold a null label, so they answer null here and the list macro falls back to
    // the base.
    return pEntry ? pEntry->pszDisplayName : nullptr;
}

int CEditParamTable::IndexOf(LPCWSTR pszName) const
{
    if (!pszName)
    {
        return -1;
    }
    // Linear scan; when names repeat, the first entry wins.
    for (int i = 0; i < m_nCount; ++i)
    {
        if (GEParams_NameEquals(m_pEntries[i].pszName, pszName))
        {
            return i;
        }
    }
    return -1;
}

const SEditParamEntry* CEditParamTable::Find(LPCWSTR pszName) const
{
    // IndexOf's -1 for a null or unknown name falls into GetAt's range check and comes back as
    // null.
    return GetAt(IndexOf(pszName));
}

// The shared bodies of the operations a class does not override.

LPCWSTR CEditParams::GetCaption()
{
    return nullptr;
}

CEditParams* CEditParams::Clone()
{
    return nullptr;
}

int CEditParams::GetParamCount()
{
    return 0;
}

LPCWSTR CEditParams::GetParamName(int)
{
    return nullptr;
}

int CEditParams::GetParamClassID(LPCWSTR)
{
    return 0;
}

LPCWSTR CEditParams::GetParamTypeName(LPCWSTR)
{
    return nullptr;
}

EGParamType CEditParams::GetParamType(LPCWSTR)
{
    return EGParamType_None;
}

LPCWSTR CEditParams::GetParamDisplayName(LPCWSTR pszName)
{
    // This is the last fallback of every list's display-name chain, so an entry without a label
    // shows its name.
    return pszName;
}

bool CEditParams::SetParam(LPCWSTR, const CEditParamValue&)
{
    return false;
}

bool CEditParams::GetParam(LPCWSTR, CEditParamValue&)
{
    return false;
}

int CEditParams::GetEnumCount(LPCWSTR)
{
    return 0;
}

int CEditParams::GetEnumValueType(LPCWSTR)
{
    return 0;
}

const LPCWSTR* CEditParams::GetEnumNames(LPCWSTR)
{
    return nullptr;
}

const int* CEditParams::GetEnumValues(LPCWSTR)
{
    return nullptr;
}

int CEditParams::GetFlagCount(LPCWSTR)
{
    return 0;
}

const LPCWSTR* CEditParams::GetFlagNames(LPCWSTR)
{
    return nullptr;
}

const DWORD* CEditParams::GetFlagValues(LPCWSTR)
{
    return nullptr;
}

int CEditParams::GetParamClassCount(LPCWSTR)
{
    return 0;
}

int CEditParams::GetParamClassIDAt(LPCWSTR, int)
{
    return 0;
}

LPCWSTR CEditParams::GetParamClassNameAt(LPCWSTR, int)
{
    return nullptr;
}

bool CEditParams::CreateParamObject(LPCWSTR, int)
{
    return false;
}

CEditParams* CEditParams::QueryInterface(int)
{
    return nullptr;
}

EGParamType CEditParams::GetArrayElementType(LPCWSTR)
{
    return EGParamType_None;
}

int CEditParams::GetArraySize(LPCWSTR)
{
    return 0;
}

bool CEditParams::SetArrayElement(LPCWSTR, int, const CEditParamValue&)
{
    return false;
}

bool CEditParams::GetArrayElement(LPCWSTR, int, CEditParamValue&)
{
    return false;
}

int CEditParams::FindArrayValue(LPCWSTR, const CEditParamValue&)
{
    return -1;
}

int CEditParams::AddArrayElement(LPCWSTR)
{
    return -1;
}

bool CEditParams::InsertArrayElement(LPCWSTR, int)
{
    return false;
}

bool CEditParams::RemoveArrayElement(LPCWSTR, int)
{
    return false;
}

bool CEditParams::ClearArray(LPCWSTR)
{
    return false;
}

bool CEditParams::SwapArrayElements(LPCWSTR, int, int)
{
    return false;
}

void CEditParams::OnParamsChanged() {}

int CEditParams::GetArrayClassCount(LPCWSTR)
{
    return 0;
}

int CEditParams::GetArrayClassIDAt(LPCWSTR, int)
{
    return 0;
}

LPCWSTR CEditParams::GetArrayClassNameAt(LPCWSTR, int)
{
    return nullptr;
}

bool CEditParams::AddArrayElementOfClass(LPCWSTR pszName, int)
{
    // A class that only overrides AddArrayElement gets this behaviour as well; the root's -1 makes
    // it answer false.
    return AddArrayElement(pszName) >= 0;
}

} // namespace GE20
