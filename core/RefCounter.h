#pragma once
// The reference-counted base of every shared engine object, and the three operations of a field that
// holds one reference.

namespace GE20
{

// A new object starts with one reference, its creator's. Release deletes the object when the last
// reference goes. Holders call AddRef when they take a reference and Release when they drop it.
class CRefCounter
{
public:
    CRefCounter() = default;
    // A copy is a new object: it starts with its creator's reference, whatever the source's count.
    CRefCounter(const CRefCounter&) {}
    // The count belongs to the object, not to its value: assignment leaves it alone.
    CRefCounter& operator=(const CRefCounter&) { return *this; }
    virtual ~CRefCounter() = default;

    // Answers the new count.
    int AddRef() { return ++m_nRefCount; }
    // Drops one reference; at a count of 0 or below the object deletes itself. Answers the new count
    // (the object must not be touched after a result of 0).
    int Release()
    {
        const int count = --m_nRefCount;
        if (count <= 0)
            delete this;
        return count;
    }
    int GetRefCount() const { return m_nRefCount; }

    // A reference taken for the length of a call (TGCallHold): it keeps the object alive while a
    // handler may drop every other reference, but it makes no holder of the object.
    void AddCallHold()
    {
        ++m_nCallHolds;
        AddRef();
    }
    void ReleaseCallHold()
    {
        --m_nCallHolds;
        Release();
    }
    // The references kept by the object's holders: all but those taken for a call.
    int GetHolderCount() const { return m_nRefCount - m_nCallHolds; }

protected:
    int m_nRefCount = 1;

private:
    int m_nCallHolds = 0;
};

// Holds an object (null allowed) for a scope, as a call hold: a walk over what a holder keeps, or an
// object whose handler may let go of it, keeps it alive until the scope ends.
template <typename T> class TGCallHold
{
public:
    explicit TGCallHold(T* pObject) : m_pObject(pObject)
    {
        if (m_pObject)
            m_pObject->AddCallHold();
    }
    ~TGCallHold()
    {
        if (m_pObject)
            m_pObject->ReleaseCallHold();
    }
    TGCallHold(const TGCallHold&) = delete;
    TGCallHold& operator=(const TGCallHold&) = delete;

    // Takes over a reference the caller was given (a look-up's answer, or a field's once the field
    // is cleared), null allowed: that reference goes, and the object stays alive for the scope as no
    // holder.
    static TGCallHold Adopt(T* pGiven) { return TGCallHold(pGiven, SAdopt{}); }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }

private:
    struct SAdopt
    {
    };
    TGCallHold(T* pGiven, SAdopt) : TGCallHold(pGiven)
    {
        if (m_pObject)
            m_pObject->Release();
    }

    T* m_pObject;
};

// The held object with a reference added for the caller, or null.
template <typename T> T* GERef_Get(T* held)
{
    if (held)
        held->AddRef();
    return held;
}

// Takes a reference to the new object (when not null), releases the old one, stores the new one.
// Setting the object already held keeps it held with an unchanged count.
template <typename T, typename U> void GERef_Set(T*& field, U* object)
{
    if (object)
        object->AddRef();
    T* old = field;
    field = object;
    if (old)
        old->Release();
}

// Releases the held object and clears the field (cleared first, so the object's destruction sees an
// empty field).
template <typename T> void GERef_Reset(T*& field)
{
    T* old = field;
    field = nullptr;
    if (old)
        old->Release();
}

} // namespace GE20
