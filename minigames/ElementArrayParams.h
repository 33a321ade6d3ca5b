#pragma once
// The property protocol of a game's element array (type Array, element type Object): an editor edits
// the game's elements (right cells, wheels, nodes, ...) through it, each element being a reference-
// counted CEditParams of the game's element class. A class derives from TGElementArrayParams<its base,
// its element class> and answers FindElementArray for the name of its array. For that name:
//
//   element type Object; size; get element i (an object value holding its own reference; false out of
//   range); add (a new element with its constructor's values appended, its index answered, -1 when it
//   cannot be appended); remove at an index (the element released); clear; swap.
//
// Every other name goes to CBase.

#include "core/EditParamValue.h"
#include "core/GArray.h"

namespace GE20
{

template <class TElement> using TGElementArray = TGArray<TElement*, EGArrayOwn::References>;

template <class CBase, class TElement> class TGElementArrayParams : public CBase
{
public:
    using CBase::CBase;

    EGParamType GetArrayElementType(LPCWSTR pszName) override
    {
        return FindElementArray(pszName) ? EGParamType_Object : CBase::GetArrayElementType(pszName);
    }
    int GetArraySize(LPCWSTR pszName) override
    {
        const TGElementArray<TElement>* pArray = FindElementArray(pszName);
        return pArray ? pArray->GetCount() : CBase::GetArraySize(pszName);
    }
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override
    {
        const TGElementArray<TElement>* pArray = FindElementArray(pszName);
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
        TGElementArray<TElement>* pArray = FindElementArray(pszName);
        if (!pArray)
            return CBase::AddArrayElement(pszName);
        auto* pElement = new TElement();
        const int nIndex = pArray->AppendRef(pElement) ? pArray->GetCount() - 1 : -1;
        pElement->Release();
        return nIndex;
    }
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override
    {
        TGElementArray<TElement>* pArray = FindElementArray(pszName);
        return pArray ? pArray->ReleaseAt(nIndex) : CBase::RemoveArrayElement(pszName, nIndex);
    }
    bool ClearArray(LPCWSTR pszName) override
    {
        TGElementArray<TElement>* pArray = FindElementArray(pszName);
        if (!pArray)
            return CBase::ClearArray(pszName);
        pArray->ReleaseAll();
        return true;
    }
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override
    {
        TGElementArray<TElement>* pArray = FindElementArray(pszName);
        return pArray ? pArray->Swap(nIndex1, nIndex2) : CBase::SwapArrayElements(pszName, nIndex1, nIndex2);
    }

protected:
    // The element array of that name; null for any other name.
    virtual TGElementArray<TElement>* FindElementArray(LPCWSTR) { return nullptr; }
};

} // namespace GE20
