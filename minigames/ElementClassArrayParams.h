#pragma once
// The property protocol of an element array whose elements are made by class, as an editor's
// class-aware add makes them: the array offers one creatable class, TElement::CLSID named
// TElement::CLASS_NAME, and adding an element of that class appends a new element with its
// constructor's values; the plain add without a class is refused (-1). Element type, size, get,
// remove, clear and swap are those of every element array (TGElementArrayParamsBase).
//
// A class CFinal derives from TGElementClassArrayParams<its base, its element class, CFinal> and
// answers ElementClassArray(name, (TElement*)nullptr) for the name of its array (null for the other
// names; not virtual). The element pointer only tells the arrays of different element classes apart,
// so one class may keep several such arrays by stacking the template once per element class and
// answering one overload per class. Every other name goes to CBase.

#include "minigames/ElementArrayParamsBase.h"

namespace GE20
{

template <class CBase, class TElement, class CFinal>
class TGElementClassArrayParams
    : public TGElementArrayParamsBase<CBase, TElement, TGElementClassArrayParams<CBase, TElement, CFinal>>
{
    using CShared = TGElementArrayParamsBase<CBase, TElement, TGElementClassArrayParams>;
    friend CShared;

public:
    using CShared::CShared;

    int AddArrayElement(LPCWSTR pszName) override
    {
        return ElementArrayFor(pszName) ? -1 : CBase::AddArrayElement(pszName);
    }
    int GetArrayClassCount(LPCWSTR pszName) override
    {
        return ElementArrayFor(pszName) ? 1 : CBase::GetArrayClassCount(pszName);
    }
    int GetArrayClassIDAt(LPCWSTR pszName, int nIndex) override
    {
        if (!ElementArrayFor(pszName))
            return CBase::GetArrayClassIDAt(pszName, nIndex);
        return nIndex == 0 ? TElement::CLSID : -1;
    }
    LPCWSTR GetArrayClassNameAt(LPCWSTR pszName, int nIndex) override
    {
        if (!ElementArrayFor(pszName))
            return CBase::GetArrayClassNameAt(pszName, nIndex);
        return nIndex == 0 ? TElement::CLASS_NAME : nullptr;
    }
    bool AddArrayElementOfClass(LPCWSTR pszName, int nClassID) override
    {
        TGElementArray<TElement>* pArray = ElementArrayFor(pszName);
        if (!pArray)
            return CBase::AddArrayElementOfClass(pszName, nClassID);
        if (nClassID != TElement::CLSID)
            return false;
        auto* pElement = new TElement();
        const bool blAdded = pArray->AppendRef(pElement);
        pElement->Release();
        return blAdded;
    }

private:
    TGElementArray<TElement>* ElementArrayFor(LPCWSTR pszName)
    {
        return static_cast<CFinal*>(this)->ElementClassArray(pszName, static_cast<TElement*>(nullptr));
    }
};

} // namespace GE20
