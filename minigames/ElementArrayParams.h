#pragma once
// The property protocol of a game's element array (type Array, element type Object): an editor edits
// the game's elements (right cells, wheels, nodes, ...) through it, each element being a reference-
// counted CEditParams of the game's element class. A class derives from TGElementArrayParams<its base,
// its element class> and answers FindElementArray for the name of its array. For that name, add appends
// a new element with its constructor's values and answers its index (-1 when it cannot be appended);
// element type, size, get, remove, clear and swap are those of every element array
// (TGElementArrayParamsBase). Every other name goes to CBase.

#include "minigames/ElementArrayParamsBase.h"

namespace GE20
{

template <class CBase, class TElement>
class TGElementArrayParams
    : public TGElementArrayParamsBase<CBase, TElement, TGElementArrayParams<CBase, TElement>>
{
    using CShared = TGElementArrayParamsBase<CBase, TElement, TGElementArrayParams>;
    friend CShared;

public:
    using CShared::CShared;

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

protected:
    // The element array of that name; null for any other name.
    virtual TGElementArray<TElement>* FindElementArray(LPCWSTR) { return nullptr; }

private:
    TGElementArray<TElement>* ElementArrayFor(LPCWSTR pszName) { return FindElementArray(pszName); }
};

} // namespace GE20
