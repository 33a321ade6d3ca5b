#pragma once
// What every element array of a game's property protocol (type Array, element type Object) answers
// alike, whichever way its elements are added: element type Object; size; get element i (an object
// value holding its own reference; false out of range); remove at an index (the element released);
// clear; swap. The elements are reference-counted CEditParams of the game's element class TElement.
//
// CLookup is the class deriving from this template: it answers ElementArrayFor(name), the array of
// that name or null, and befriends this template, which reaches it through CLookup itself so that
// templates stacked once per element class each find their own array. Every other name goes to CBase.

#include "core/EditParamValue.h"
#include "core/GArray.h"

namespace GE20
{

template <class TElement> using TGElementArray = TGArray<TElement*, EGArrayOwn::References>;

template <class CBase, class TElement, class CLookup> class TGElementArrayParamsBase : public CBase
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
        return static_cast<CLookup*>(this)->ElementArrayFor(pszName);
    }
};

} // namespace GE20
