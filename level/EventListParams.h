#pragma once
// The property protocol of event-list properties (type Array, element type Object), written once for
// every class that keeps event lists: event arrays, the events that start flights, channel data and
// level objects. A class derives from TGEventListParams<its base> and answers FindEventList for the
// names of its lists. For those names:
//
//   element type Object; size; get element (the event, as an object value; false out of range);
//   remove at an index (the event released); clear; swap; 22 creatable classes (class id i is event
//   id i, class name the kind name); add an element of a class (a new event of that kind appended).
//
// Set, add without a class, insert and find keep the defaults of the property interface (false, -1).
// Every other name goes to CBase.

#include "level/EventList.h"

namespace GE20
{

// The class list of every event-list property: the 22 kinds by event id.
int GEEventListParams_GetClassCount();
// The event id at the index: the same number, any index.
int GEEventListParams_GetClassIDAt(int nIndex);
LPCWSTR GEEventListParams_GetClassNameAt(int nIndex);
// Appends a new event of the kind; false for an id that names no kind.
bool GEEventListParams_AddOfClass(CGEventList& list, int nEventID);

template <class CBase> class TGEventListParams : public CBase
{
public:
    using CBase::CBase;

    EGParamType GetArrayElementType(LPCWSTR pszName) override
    {
        return FindEventList(pszName) ? EGParamType_Object : CBase::GetArrayElementType(pszName);
    }
    int GetArraySize(LPCWSTR pszName) override
    {
        const CGEventList* pList = FindEventList(pszName);
        return pList ? pList->GetCount() : CBase::GetArraySize(pszName);
    }
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override
    {
        const CGEventList* pList = FindEventList(pszName);
        if (!pList)
            return CBase::GetArrayElement(pszName, nIndex, value);
        CGEvent* pEvent = pList->GetAt(nIndex);
        if (!pEvent)
            return false;
        value.SetObject(pEvent);
        return true;
    }
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override
    {
        CGEventList* pList = FindEventList(pszName);
        return pList ? pList->ReleaseAt(nIndex) : CBase::RemoveArrayElement(pszName, nIndex);
    }
    bool ClearArray(LPCWSTR pszName) override
    {
        CGEventList* pList = FindEventList(pszName);
        if (!pList)
            return CBase::ClearArray(pszName);
        pList->ReleaseAll();
        return true;
    }
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override
    {
        CGEventList* pList = FindEventList(pszName);
        return pList ? pList->Swap(nIndex1, nIndex2) : CBase::SwapArrayElements(pszName, nIndex1, nIndex2);
    }
    int GetArrayClassCount(LPCWSTR pszName) override
    {
        return FindEventList(pszName) ? GEEventListParams_GetClassCount()
                                      : CBase::GetArrayClassCount(pszName);
    }
    int GetArrayClassIDAt(LPCWSTR pszName, int nIndex) override
    {
        return FindEventList(pszName) ? GEEventListParams_GetClassIDAt(nIndex)
                                      : CBase::GetArrayClassIDAt(pszName, nIndex);
    }
    LPCWSTR GetArrayClassNameAt(LPCWSTR pszName, int nIndex) override
    {
        return FindEventList(pszName) ? GEEventListParams_GetClassNameAt(nIndex)
                                      : CBase::GetArrayClassNameAt(pszName, nIndex);
    }
    bool AddArrayElementOfClass(LPCWSTR pszName, int nKindID) override
    {
        CGEventList* pList = FindEventList(pszName);
        return pList ? GEEventListParams_AddOfClass(*pList, nKindID)
                     : CBase::AddArrayElementOfClass(pszName, nKindID);
    }

protected:
    // The event list of one of this class's properties, or null for any other name. A class answers for
    // its own names and passes the others to its base class's FindEventList.
    virtual CGEventList* FindEventList(LPCWSTR pszName) { return nullptr; }
};

} // namespace GE20
