#pragma once
// The reference count of the layer's interface objects: a new object holds one reference, AddRef and
// Release answer the count after the change, and the Release that reaches zero deletes the object
// (through the interface's virtual destructor, so the object's own destructor runs).

#include "platform/D3D9.h"

template <class TInterface> class CGLRefCounted : public TInterface
{
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

private:
    ULONG m_refs = 1;
};
