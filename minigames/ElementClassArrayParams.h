#pragma once
// The property protocol of an element array whose elements are made by class, as an editor's
// class-aware add makes them: the array offers one creatable class, TElement::CLSID named
// TElement::CLASS_NAME, and adding an element of that class appends a new element with its
// constructor's values; the plain add without a class is refused (-1). Size, get element i (an object
// value holding its own reference; false out of range), remove at an index, clear and swap work as on
// every element array; the element type is Object.
//
// A class CFinal derives from TGElementClassArrayParams<its base, its element class, CFinal> and
// answers ElementClassArray(name, (TElement*)nullptr) for the name of its array (null for the other
// names; not virtual). The element pointer only tells the arrays of different element classes apart,
// so one class may keep several such arrays by stacking the template once per element class and
// answering one overload per class. Every other name goes to CBase.

#include "core/EditParamValue.h"
#include "minigames/ElementArrayParams.h"

namespace GE20
{

template <class CBase, class TElement, class CFinal> class TGElementClassArrayParams : public CBase
{
public:
    using CBase::CBase;

    EGParamType GetArrayElementType(LPCWSTR pszName) override
    {
        return Find(pszName) ? EGParamType_Object : CBase::GetArrayElementType(pszName);
    }
    int GetArraySize(LPCWSTR pszName) override
    {
        const TGElementArray<TElement>* pArray = Find(pszName);
        return pArray ? pArray->GetCount() : CBase::GetArraySize(pszName);
    }
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override
    {
        const TGElementArray<TElement>* pArray = Find(pszName);
        if (!pArray)
            return CBase::GetArrayElement(pszName, nIndex, value);
        TElement* pElement = pArray->GetAt(nIndex);
        if (!pElement)
            return false;
        value.SetObject(pElement);
        return true;
    }
    int AddArrayElement(LPCWSTR pszName) override
    {
        return Find(pszName) ? -1 : CBase::AddArrayElement(pszName);
    }
    int GetArrayClassCount(LPCWSTR pszName) override
    {
        return Find(pszName) ? 1 : CBase::GetArrayClassCount(pszName);
    }
    int GetArrayClassIDAt(LPCWSTR pszName, int nIndex) override
    {
        if (!Find(pszName))
            return CBase::GetArrayClassIDAt(pszName, nIndex);
        return nIndex == 0 ? TElement::CLSID : -1;
    }
    LPCWSTR GetArrayClassNameAt(LPCWSTR pszName, int nIndex) override
    {
        if (!Find(pszName))
            return CBase::GetArrayClassNameAt(pszName, nIndex);
        return nIndex == 0 ? TElement::CLASS_NAME : nullptr;
    }
    bool AddArrayElementOfClass(LPCWSTR pszName, int nClassID) override
    {
        TGElementArray<TElement>* pArray = Find(pszName);
        if (!pArray)
            return CBase::AddArrayElementOfClass(pszName, nClassID);
        if (nClassID != TElement::CLSID)
            return false;
        auto* pElement = new TElement();
        const bool blAdded = pArray->AppendRef(pElement);
        pElement->Release();
        return blAdded;
    }
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override
    {
        TGElementArray<TElement>* pArray = Find(pszName);
        return pArray ? pArray->ReleaseAt(nIndex) : CBase::RemoveArrayElement(pszName, nIndex);
    }
    bool ClearArray(LPCWSTR pszName) override
    {
        TGElementArray<TElement>* pArray = Find(pszName);
        if (!pArray)
            return CBase::ClearArray(pszName);
        pArray->ReleaseAll();
        return true;
    }
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override
    {
        TGElementArray<TElement>* pArray = Find(pszName);
        return pArray ? pArray->Swap(nIndex1, nIndex2) : CBase::SwapArrayElements(pszName, nIndex1, nIndex2);
    }

private:
    TGElementArray<TElement>* Find(LPCWSTR pszName)
    {
        return static_cast<CFinal*>(this)->ElementClassArray(pszName, static_cast<TElement*>(nullptr));
    }
};

} // namespace GE20
