#pragma once
// What the record fuzz targets do with an engine object that they have read: every property of its
// property list is read through the property interface, with the array elements, enumeration and flag
// tables and creatable classes it lists, and owned objects are walked in turn.

#include "core/EditParams.h"
#include "fuzz/FuzzScratch.h"

namespace fuzz
{

inline void WalkProperties(GE20::CEditParams* pObject, int nDepth)
{
    using namespace GE20;
    if (!pObject || nDepth > 64)
        return;
    const int nCount = pObject->GetParamCount();
    for (int i = 0; i < nCount; ++i)
    {
        const WCHAR* pszName = pObject->GetParamName(i);
        Check(pszName != nullptr);
        pObject->GetParamType(pszName);
        pObject->GetParamDisplayName(pszName);
        pObject->GetParamTypeName(pszName);
        CEditParamValue value;
        pObject->GetParam(pszName, value);
        const int nEnums = pObject->GetEnumCount(pszName);
        if (nEnums > 0)
            Check(pObject->GetEnumNames(pszName) && pObject->GetEnumValues(pszName));
        const int nFlags = pObject->GetFlagCount(pszName);
        if (nFlags > 0)
            Check(pObject->GetFlagNames(pszName) && pObject->GetFlagValues(pszName));
        for (int c = 0; c < pObject->GetParamClassCount(pszName); ++c)
            pObject->GetParamClassNameAt(pszName, c);
        if (value.m_nType == EGParamType_Object)
            WalkProperties(value.m_pObject, nDepth + 1);
        const int nSize = pObject->GetArraySize(pszName);
        for (int e = 0; e < nSize; ++e)
        {
            CEditParamValue element;
            if (pObject->GetArrayElement(pszName, e, element) && element.m_nType == EGParamType_Object)
                WalkProperties(element.m_pObject, nDepth + 1);
        }
    }
}

} // namespace fuzz
