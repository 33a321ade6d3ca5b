#pragma once
// The engine's one growable array, its sorted variant and the binary search they share.
//
// TGArray<T, Own> holds trivially copyable elements (pointers, integers, bytes) in storage that grows by
// a fixed step. What the array does with its elements when they leave it depends on Own:
//   Plain       nothing (pointers it does not own, integers, bytes);
//   References  pointers to reference-counted objects; the array holds one reference per element and
//               releases it on ReleaseAt / ReleaseAll / ReleaseAndFree and on destruction;
//   Owned       pointers to heap objects the array deletes (DeleteAt / DeleteAndFree, destruction).
// The reference and deleting operations are available whatever Own says (a plain array of pointers may
// still be released by its owner), but only Own decides what the destructor does.
//
// Indices are ints; a negative index counts as out of range.

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/RefCounter.h"

namespace GE20
{

// Three-way comparison of a key with an element, both given by address (for pointer arrays both
// addresses point at pointers): negative, 0 or positive.
using GEUtil_CompareFunc = int (*)(const void* key, const void* item);

enum EGUtilSearchResult
{
    EGUtilSearch_Found = 1,    // outIndex is the equal element's index
    EGUtilSearch_NotFound = 2, // outIndex is the insertion index that keeps the order
    EGUtilSearch_BadArgs = 3   // outIndex is -1
};

// Bisection over count elements of elementSize bytes at base. Among equal elements the one the
// bisection meets first is reported. Null key, comparator or out pointer, a negative count or an
// element size below 1 are bad arguments; a null base with count 0 answers NotFound at 0.
int GEUtil_BinarySearch(const void* key, const void* base, int count, int elementSize,
                        GEUtil_CompareFunc compare, int* outIndex);

enum class EGArrayOwn
{
    Plain,
    References,
    Owned
};

template <typename T, EGArrayOwn Own = EGArrayOwn::Plain> class TGArray
{
    static_assert(std::is_trivially_copyable_v<T>, "TGArray moves its elements as bytes");

public:
    explicit TGArray(int growBy = 8, GEUtil_CompareFunc compare = nullptr)
        : m_nGrowBy(growBy), m_pfnCompare(compare)
    {
    }
    ~TGArray()
    {
        if constexpr (Own == EGArrayOwn::References)
            ReleaseAndFree();
        else if constexpr (Own == EGArrayOwn::Owned)
            DeleteAndFree();
        else
            Free();
    }
    TGArray(const TGArray&) = delete;
    TGArray& operator=(const TGArray&) = delete;

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGrowBy() const { return m_nGrowBy; }
    void SetGrowBy(int growBy) { m_nGrowBy = growBy; }
    GEUtil_CompareFunc GetCompare() const { return m_pfnCompare; }
    void SetCompare(GEUtil_CompareFunc compare) { m_pfnCompare = compare; }

    // Element i; a zero value (null) when i is out of range or there is no storage.
    T GetAt(int i) const { return InRange(i) ? m_pItems[i] : T{}; }
    // Address of element i, or null when i is out of range.
    T* GetItemAddress(int i) { return InRange(i) ? m_pItems + i : nullptr; }
    const T* GetItemAddress(int i) const { return InRange(i) ? m_pItems + i : nullptr; }
    // Element i with a reference added for the caller; null when out of range.
    T GetItemAddRef(int i) const
    {
        T item = GetAt(i);
        if (item)
            item->AddRef();
        return item;
    }
    // Replaces element i (no reference taken or dropped); false when out of range.
    bool SetAt(int i, T value)
    {
        if (!InRange(i))
            return false;
        m_pItems[i] = value;
        return true;
    }

    T* begin() { return m_pItems; }
    T* end() { return m_pItems + m_nCount; }
    const T* begin() const { return m_pItems; }
    const T* end() const { return m_pItems + m_nCount; }

    // Capacity += grow step (at least 1): new storage, the elements copied, the old storage freed.
    // False when the allocation fails or the capacity would overflow; nothing changes then.
    bool Grow() { return Reallocate(m_nCapacity, m_nGrowBy < 1 ? 1 : m_nGrowBy); }
    // Room for at least `capacity` elements in one allocation (a reader that knows its count makes
    // room once instead of growing step by step). True when there already is; false when the
    // allocation fails, nothing changing then. The grow step is untouched.
    bool Reserve(int capacity)
    {
        return capacity <= m_nCapacity || Reallocate(m_nCapacity, capacity - m_nCapacity);
    }

    // Grows first; stores the value at the end (no reference taken). False for a null pointer or when
    // there is no room.
    bool Append(T value)
    {
        GrowIfFull();
        if (IsNull(value) || m_nCount >= m_nCapacity)
            return false;
        m_pItems[m_nCount++] = value;
        return true;
    }
    // As Append, and the element gains one reference.
    bool AppendRef(T item)
    {
        if (!Append(item))
            return false;
        item->AddRef();
        return true;
    }
    // Byte arrays: stores b at the end, growing by the grow step when full. False when there is no room.
    bool AppendByte(T b)
    {
        static_assert(sizeof(T) == 1, "AppendByte is for byte arrays");
        GrowIfFull();
        if (m_nCount >= m_nCapacity)
            return false;
        m_pItems[m_nCount++] = b;
        return true;
    }
    // Appends every non-null element of other. When the capacity is below other's count, the capacity is
    // first set to that count and grown once (capacity = other's count + grow step); further growth as
    // needed.
    template <EGArrayOwn OtherOwn> void AppendAll(const TGArray<T, OtherOwn>& other)
    {
        AppendAllImpl<false>(other);
    }
    // As AppendAll; each appended element gains one reference.
    template <EGArrayOwn OtherOwn> void AppendAllRef(const TGArray<T, OtherOwn>& other)
    {
        AppendAllImpl<true>(other);
    }

    // Inserts at index i (0 to the count), moving the elements from i one place up. False when i is
    // outside 0..count (nothing changes) or there is no room.
    bool InsertAt(int i, T value)
    {
        if (i < 0 || i > m_nCount)
            return false;
        GrowIfFull();
        if (m_nCount >= m_nCapacity)
            return false;
        std::memmove(m_pItems + i + 1, m_pItems + i, sizeof(T) * static_cast<std::size_t>(m_nCount - i));
        m_pItems[i] = value;
        ++m_nCount;
        return true;
    }
    // As InsertAt, and the element gains one reference; false also for a null element.
    bool InsertAtRef(int i, T item)
    {
        if (!item || !InsertAt(i, item))
            return false;
        item->AddRef();
        return true;
    }

    // Closes the gap at i (the element is not released). False when i is out of range.
    bool RemoveAt(int i)
    {
        if (!InRange(i))
            return false;
        std::memmove(m_pItems + i, m_pItems + i + 1, sizeof(T) * static_cast<std::size_t>(m_nCount - i - 1));
        --m_nCount;
        return true;
    }
    // Removes element i, then releases it when not null.
    bool ReleaseAt(int i)
    {
        if (!InRange(i))
            return false;
        T item = m_pItems[i];
        RemoveAt(i);
        if (item)
            item->Release();
        return true;
    }
    // Removes element i, then deletes it when not null.
    bool DeleteAt(int i)
    {
        if (!InRange(i))
            return false;
        T item = m_pItems[i];
        RemoveAt(i);
        delete item;
        return true;
    }
    // Exchanges two elements; false when either index is out of range.
    bool Swap(int i, int j)
    {
        if (!InRange(i) || !InRange(j))
            return false;
        T t = m_pItems[i];
        m_pItems[i] = m_pItems[j];
        m_pItems[j] = t;
        return true;
    }

    // Sorted arrays: binary search of a key (compared with the array's comparator). Answers a
    // GEUtil_BinarySearch result.
    int Search(const void* key, int* outIndex) const
    {
        return GEUtil_BinarySearch(key, m_pItems, m_nCount, static_cast<int>(sizeof(T)), m_pfnCompare,
                                   outIndex);
    }
    // Index of the element equal to the key, or -1.
    int Find(const void* key) const
    {
        int index = -1;
        return Search(key, &index) == EGUtilSearch_Found ? index : -1;
    }
    // Grows first; inserts the element at its place in comparator order unless an equal element is
    // stored. Answers the index of the equal element or of the inserted one; -1 for a null element, no
    // room or a failed search (no comparator).
    int InsertSorted(T item)
    {
        bool inserted = false;
        return InsertSortedImpl(item, inserted);
    }
    // As InsertSorted; an inserted element gains one reference (an equal stored one gains none). True
    // when found or inserted.
    bool InsertSortedRef(T item)
    {
        bool inserted = false;
        if (InsertSortedImpl(item, inserted) < 0)
            return false;
        if (inserted)
            item->AddRef();
        return true;
    }

    // Releases every non-null element and zeroes its entry; count 0; storage kept.
    void ReleaseAll()
    {
        const int count = m_nCount;
        T* items = m_pItems;
        m_nCount = 0;
        for (int i = 0; i < count; ++i)
        {
            T item = items[i];
            items[i] = T{};
            if (item)
                item->Release();
        }
    }
    // Releases every non-null element and frees the storage; capacity and count 0.
    void ReleaseAndFree()
    {
        const int count = m_nCount;
        T* items = Detach();
        for (int i = 0; i < count; ++i)
            if (items[i])
                items[i]->Release();
        std::free(items);
    }
    // Deletes every non-null element and frees the storage; capacity and count 0.
    void DeleteAndFree()
    {
        const int count = m_nCount;
        T* items = Detach();
        for (int i = 0; i < count; ++i)
            delete items[i];
        std::free(items);
    }
    // Frees the storage only (elements untouched); capacity and count 0; grow step kept.
    void Free() { std::free(Detach()); }
    // Zeroes the element slots and sets the count to 0 without releasing anything; storage kept.
    void ClearNoRelease()
    {
        for (int i = 0; i < m_nCount; ++i)
            m_pItems[i] = T{};
        m_nCount = 0;
    }

private:
    bool InRange(int i) const { return m_pItems && i >= 0 && i < m_nCount; }
    static bool IsNull(const T& value)
    {
        if constexpr (std::is_pointer_v<T>)
            return value == nullptr;
        else
            return false;
    }
    void GrowIfFull()
    {
        if (m_nCount >= m_nCapacity)
            Grow();
    }
    // New storage of base + extra elements holding the current elements; nothing changes on failure.
    bool Reallocate(int base, int extra)
    {
        if (base < 0 || extra < 1 || base > 0x7FFFFFFF - extra)
            return false;
        const int capacity = base + extra;
        T* items = static_cast<T*>(std::malloc(sizeof(T) * static_cast<std::size_t>(capacity)));
        if (!items)
            return false;
        if (m_nCount > 0)
            std::memcpy(items, m_pItems, sizeof(T) * static_cast<std::size_t>(m_nCount));
        std::free(m_pItems);
        m_pItems = items;
        m_nCapacity = capacity;
        return true;
    }
    T* Detach()
    {
        T* items = m_pItems;
        m_pItems = nullptr;
        m_nCapacity = 0;
        m_nCount = 0;
        return items;
    }
    template <bool AddRef, EGArrayOwn OtherOwn> void AppendAllImpl(const TGArray<T, OtherOwn>& other)
    {
        const int count = other.GetCount();
        if (m_nCapacity < count)
            Reallocate(count, m_nGrowBy < 1 ? 1 : m_nGrowBy);
        for (int i = 0; i < count; ++i)
        {
            T item = other.GetAt(i);
            if (IsNull(item))
                continue;
            bool appended = false;
            if constexpr (AddRef)
                appended = AppendRef(item);
            else
                appended = Append(item);
            if (!appended)
                return; // out of memory
        }
    }
    int InsertSortedImpl(T item, bool& inserted)
    {
        inserted = false;
        GrowIfFull();
        if (IsNull(item) || !m_pItems)
            return -1;
        int index = -1;
        const int found = Search(&item, &index);
        if (found == EGUtilSearch_Found)
            return index;
        if (found != EGUtilSearch_NotFound || !InsertAt(index, item))
            return -1;
        inserted = true;
        return index;
    }

    int m_nGrowBy;
    int m_nCapacity = 0;
    int m_nCount = 0;
    T* m_pItems = nullptr;
    GEUtil_CompareFunc m_pfnCompare;
};

// An array kept in comparator order: insert with InsertSorted / InsertSortedRef, look up with Find.
template <typename T, EGArrayOwn Own = EGArrayOwn::Plain> class TGSortedArray : public TGArray<T, Own>
{
public:
    explicit TGSortedArray(GEUtil_CompareFunc compare, int growBy = 8) : TGArray<T, Own>(growBy, compare) {}
};

// Arrays of pointers by ownership.
template <typename T> using TGRefArray = TGArray<T*, EGArrayOwn::References>;
template <typename T> using TGOwnArray = TGArray<T*, EGArrayOwn::Owned>;
template <typename T> using TGSortedRefArray = TGSortedArray<T*, EGArrayOwn::References>;
template <typename T> using TGSortedOwnArray = TGSortedArray<T*, EGArrayOwn::Owned>;

} // namespace GE20
