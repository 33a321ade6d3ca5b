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

protected:
    int m_nRefCount = 1;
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
