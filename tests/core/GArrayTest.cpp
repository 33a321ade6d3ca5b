/*
 * Exercises the GE20 array containers and the binary search beneath them: search results and
 * insertion points over sorted ints, capacity growth by a fixed step, index bounds for insert,
 * remove and swap, sorted insertion that keeps one copy of equal values, and the
 * reference-counting and owning variants. The helpers CItem and CListed record their own
 * destruction in variables the test owns, so a test can tell exactly when an array releases or
 * deletes an element. Each test builds its own arrays, so no state passes between tests.
 */
#include "core/GArray.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace GE20;

namespace
{
// Orders ints by plain subtraction: the result is negative, zero or positive as key is below,
// equal to or above item, which is the sign convention GEUtil_BinarySearch and the sorted arrays
// are given.
int CompareInts(const void* key, const void* item)
{
    return *static_cast<const int*>(key) - *static_cast<const int*>(item);
}

// A reference-counted element that bumps a counter the caller owns when it is destroyed, so tests
// can count destructions after the object is gone.
class CItem : public CRefCounter
{
public:
    CItem(int value, int* destroyed) : m_nValue(value), m_pDestroyed(destroyed) {}
    ~CItem() override { ++*m_pDestroyed; }
    int m_nValue;

private:
    int* m_pDestroyed;
};

// Dereferences twice because a sorted reference array stores CItem pointers, so key and item point
// at pointers; equal m_nValue counts as a match even for distinct objects.
int CompareItems(const void* key, const void* item)
{
    return (*static_cast<CItem* const*>(key))->m_nValue - (*static_cast<CItem* const*>(item))->m_nValue;
}

// Copies the elements through begin/end so EXPECT_EQ can compare whole contents against a vector
// and print both on failure.
std::vector<int> Contents(const TGArray<int>& array)
{
    return std::vector<int>(array.begin(), array.end());
}
} // namespace

TEST(GArray, BinarySearch)
{
    const int keys[] = {10, 20, 30};
    struct Case
    {
        int key;
        int count;
        int result;
        int index;
    };
    // Covers every insertion point of 3-, 2-, 1- and 0-element prefixes of keys: 25 with count 3
    // is missing and belongs at 2, between 20 and 30, while with count 2 it belongs at the end,
    // also 2.
    const Case cases[] = {
        {5, 3, EGUtilSearch_NotFound, 0},  {25, 3, EGUtilSearch_NotFound, 2},
        {35, 3, EGUtilSearch_NotFound, 3}, {20, 3, EGUtilSearch_Found, 1},
        {10, 3, EGUtilSearch_Found, 0},    {30, 3, EGUtilSearch_Found, 2},
        {15, 2, EGUtilSearch_NotFound, 1}, {25, 2, EGUtilSearch_NotFound, 2},
        {5, 1, EGUtilSearch_NotFound, 0},  {15, 1, EGUtilSearch_NotFound, 1},
        {10, 1, EGUtilSearch_Found, 0},    {7, 0, EGUtilSearch_NotFound, 0},
    };
    for (const Case& c : cases)
    {
        // Starts at -2, which no case expects, so a search that leaves index unwritten fails the
        // check.
        int index = -2;
        EXPECT_EQ(GEUtil_BinarySearch(&c.key, keys, c.count, sizeof(int), CompareInts, &index), c.result)
            << c.key << " in " << c.count;
        EXPECT_EQ(index, c.index) << c.key << " in " << c.count;
    }

    // Every insertion point over a longer run.
    std::vector<int> even;
    for (int i = 0; i < 37; ++i)
        even.push_back(2 * i);
    for (int key = -1; key <= 74; ++key)
    {
        int index = -2;
        const int result = GEUtil_BinarySearch(&key, even.data(), 37, sizeof(int), CompareInts, &index);
        // Only even keys up to 72, the last of the 37 stored values, are found.
        EXPECT_EQ(result, key % 2 == 0 && key < 74 ? EGUtilSearch_Found : EGUtilSearch_NotFound) << key;
        // The insertion point is the count of stored values below the key: key 5 has 0, 2 and 4
        // below it, so (5 + 1) / 2 = 3; key 74 gives 37, the end; key -1 gives 0.
        EXPECT_EQ(index, key < 0 ? 0 : (key + 1) / 2) << key;
    }

    const int key = 1;
    // Index starts at 5 so each check shows whether the call wrote -1 for bad arguments or 0 for
    // an empty search.
    int index = 5;
    EXPECT_EQ(GEUtil_BinarySearch(nullptr, keys, 3, sizeof(int), CompareInts, &index), EGUtilSearch_BadArgs);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GEUtil_BinarySearch(&key, keys, 3, sizeof(int), nullptr, &index), EGUtilSearch_BadArgs);
    EXPECT_EQ(GEUtil_BinarySearch(&key, keys, 3, sizeof(int), CompareInts, nullptr), EGUtilSearch_BadArgs);
    // A null array with zero count is an empty search, not bad arguments, and reports insertion
    // point 0; the same null array with count 2 is rejected.
    EXPECT_EQ(GEUtil_BinarySearch(&key, nullptr, 0, sizeof(int), CompareInts, &index), EGUtilSearch_NotFound);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(GEUtil_BinarySearch(&key, nullptr, 2, sizeof(int), CompareInts, &index), EGUtilSearch_BadArgs);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GEUtil_BinarySearch(&key, keys, -1, sizeof(int), CompareInts, &index), EGUtilSearch_BadArgs);
    EXPECT_EQ(GEUtil_BinarySearch(&key, keys, 3, 0, CompareInts, &index), EGUtilSearch_BadArgs);
    EXPECT_EQ(index, -1);
}

TEST(GArray, NewArrayHasNothing)
{
    TGArray<CItem*> array;
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    // Out-of-range reads give a zero value (null here) and a null address, and every mutator at
    // index 0 reports false.
    EXPECT_EQ(array.GetAt(0), nullptr);
    EXPECT_EQ(array.GetItemAddress(0), nullptr);
    EXPECT_FALSE(array.RemoveAt(0));
    EXPECT_FALSE(array.ReleaseAt(0));
    EXPECT_FALSE(array.DeleteAt(0));
    EXPECT_FALSE(array.Swap(0, 0));
    array.ReleaseAll();
    EXPECT_EQ(array.begin(), array.end());
}

TEST(GArray, GrowthIsLinear)
{
    TGArray<int> array;
    // The default step is 8: the first append allocates 8 slots and the ninth grows to 16, one
    // step more rather than doubling.
    const int expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16};
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(array.Append(i));
        EXPECT_EQ(array.GetCapacity(), expected[i]) << "after append " << i + 1;
    }
    EXPECT_TRUE(array.Append(0)) << "zero is a value in an int array";

    // The constructor argument is the grow step, so the first append allocates 32 slots.
    TGArray<int> wide(32);
    wide.Append(1);
    EXPECT_EQ(wide.GetCapacity(), 32);

    // AppendAll sizes the target to the source's count plus one step.
    TGArray<int> target;
    target.Append(-1);
    target.AppendAll(array);
    EXPECT_EQ(target.GetCount(), 12);
    // With 11 source elements and a step of 8 that is 19, room for all 12; the copied run keeps
    // its order, ending in the 0 appended last.
    EXPECT_EQ(target.GetCapacity(), 11 + 8);
    EXPECT_EQ(target.GetAt(0), -1);
    EXPECT_EQ(target.GetAt(11), 0);

    TGArray<char*> pointers;
    EXPECT_FALSE(pointers.Append(nullptr));
    EXPECT_EQ(pointers.GetCapacity(), 8) << "the array grows before the null test";

    // With a step of 4, the fifth byte pushes capacity from 4 to 8.
    TGArray<unsigned char> bytes(4);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(bytes.AppendByte(static_cast<unsigned char>(i)));
    EXPECT_EQ(bytes.GetCapacity(), 8);
    EXPECT_EQ(bytes.GetAt(4), 4);

    // Reserve makes room in one allocation, keeps the elements and leaves the step alone.
    EXPECT_TRUE(bytes.Reserve(100));
    EXPECT_EQ(bytes.GetCapacity(), 100);
    EXPECT_EQ(bytes.GetAt(4), 4);
    EXPECT_EQ(bytes.GetGrowBy(), 4);
    EXPECT_TRUE(bytes.Reserve(10)) << "there already is room";
    EXPECT_EQ(bytes.GetCapacity(), 100);
}

// A grow step below 1 would make no room at a growth: the array grows by one element instead.
TEST(GArray, AGrowStepBelowOneGrowsByOne)
{
    for (int step : {0, -4})
    {
        TGArray<int> array(step);
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(array.Append(10 + i)) << step;
            EXPECT_EQ(array.GetCapacity(), i + 1) << step;
        }
        EXPECT_EQ(Contents(array), (std::vector<int>{10, 11, 12})) << step;
        // InsertAt grows the same way: full at 3, it makes room for exactly one more.
        EXPECT_TRUE(array.InsertAt(0, 9)) << step;
        EXPECT_EQ(array.GetCapacity(), 4) << step;
    }
}

TEST(GArray, InsertRemoveSwap)
{
    // Each case starts from start, applies one operation at index and expects ok and the resulting
    // contents; a refused call must leave the contents as they were.
    struct Case
    {
        const char* what;
        std::vector<int> start;
        int index;
        bool ok;
        std::vector<int> after;
    };
    const std::vector<int> abc = {1, 2, 3};
    // Insertion accepts indices 0 through the count inclusive, so inserting at the count appends;
    // count + 1 and negative indices are refused, even on an empty array.
    const Case inserts[] = {
        {"front", abc, 0, true, {9, 1, 2, 3}}, {"middle", abc, 2, true, {1, 2, 9, 3}},
        {"end", abc, 3, true, {1, 2, 3, 9}},   {"past the end", abc, 4, false, abc},
        {"negative", abc, -1, false, abc},     {"into empty", {}, 0, true, {9}},
        {"past empty", {}, 1, false, {}},
    };
    for (const Case& c : inserts)
    {
        TGArray<int> array;
        for (int v : c.start)
            array.Append(v);
        EXPECT_EQ(array.InsertAt(c.index, 9), c.ok) << c.what;
        EXPECT_EQ(Contents(array), c.after) << c.what;
    }

    // Removal accepts only existing indices, 0 through count - 1.
    const Case removals[] = {
        {"first", abc, 0, true, {2, 3}}, {"last", abc, 2, true, {1, 2}},    {"middle", abc, 1, true, {1, 3}},
        {"past", abc, 3, false, abc},    {"negative", abc, -1, false, abc},
    };
    for (const Case& c : removals)
    {
        TGArray<int> array;
        for (int v : c.start)
            array.Append(v);
        EXPECT_EQ(array.RemoveAt(c.index), c.ok) << c.what;
        EXPECT_EQ(Contents(array), c.after) << c.what;
    }

    TGArray<int> array;
    for (int v : abc)
        array.Append(v);
    EXPECT_TRUE(array.Swap(0, 2));
    EXPECT_EQ(Contents(array), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(array.Swap(0, 3));
    EXPECT_TRUE(array.SetAt(1, 7));
    EXPECT_FALSE(array.SetAt(3, 7));
    EXPECT_EQ(*array.GetItemAddress(1), 7);
    // ClearNoRelease drops the count to zero but keeps the block, so capacity stays at the 8 from
    // the first append.
    array.ClearNoRelease();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 8);
}

TEST(GArray, SortedInsertKeepsOrderAndUniqueness)
{
    TGSortedArray<int> array(CompareInts);
    const int values[] = {50, 10, 30, 20, 40, 30, 10, 60, 0};
    // Each expected value is where the value lands or where its equal already sits: the second 30
    // reports 2 and the second 10 reports 0 without being stored, so nine inserts leave seven
    // values.
    const int indices[] = {0, 0, 1, 1, 3, 2, 0, 5, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array.InsertSorted(values[i]), indices[i]) << values[i];
    EXPECT_EQ(Contents(array), (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    const int key = 40;
    EXPECT_EQ(array.Find(&key), 4);
    const int missing = 45;
    EXPECT_EQ(array.Find(&missing), -1);
    int index = 0;
    // Search reports the insertion point for a missing key: 45 falls between 40 and 50 at index 5,
    // while Find returns -1.
    EXPECT_EQ(array.Search(&missing, &index), EGUtilSearch_NotFound);
    EXPECT_EQ(index, 5);

    TGArray<int> unsorted;
    // A plain TGArray has no comparator, so InsertSorted refuses with -1.
    EXPECT_EQ(unsorted.InsertSorted(1), -1) << "no comparator";
    TGSortedArray<int*> pointers(CompareInts);
    EXPECT_EQ(pointers.InsertSorted(nullptr), -1);
}

TEST(GArray, ReferenceArrayHoldsOneReferencePerElement)
{
    int destroyed = 0;
    CItem* a = new CItem(1, &destroyed);
    CItem* b = new CItem(2, &destroyed);
    CItem* c = new CItem(3, &destroyed);
    {
        TGRefArray<CItem> array;
        // AppendRef and InsertAtRef add a reference only when they store: the refused null and the
        // out-of-range insert of c leave c at the 1 it got from new.
        EXPECT_TRUE(array.AppendRef(a));
        EXPECT_TRUE(array.InsertAtRef(0, b));
        EXPECT_FALSE(array.InsertAtRef(0, nullptr));
        EXPECT_FALSE(array.InsertAtRef(5, c));
        EXPECT_FALSE(array.AppendRef(nullptr));
        // Each object starts at 1 from new and gains 1 for each slot that holds it.
        EXPECT_EQ(a->GetRefCount(), 2);
        EXPECT_EQ(b->GetRefCount(), 2);
        EXPECT_EQ(c->GetRefCount(), 1);

        // GetItemAddRef hands out an extra reference that the caller must release; out of range it
        // returns null.
        CItem* got = array.GetItemAddRef(0);
        EXPECT_EQ(got, b);
        EXPECT_EQ(b->GetRefCount(), 3);
        got->Release();
        EXPECT_EQ(array.GetItemAddRef(2), nullptr);

        TGRefArray<CItem> copy;
        // AppendAllRef adds a reference for each copied element, raising a to 3.
        copy.AppendAllRef(array);
        EXPECT_EQ(a->GetRefCount(), 3);
        copy.ReleaseAll();
        EXPECT_EQ(copy.GetCount(), 0);
        // ReleaseAll drops the references and the count but keeps the block: 10 is the 2 copied
        // elements plus the step of 8.
        EXPECT_EQ(copy.GetCapacity(), 10);
        EXPECT_EQ(a->GetRefCount(), 2);

        // ReleaseAt removes b and drops the array's reference to it, shifting a to index 0.
        EXPECT_TRUE(array.ReleaseAt(0)); // b
        EXPECT_EQ(b->GetRefCount(), 1);
        EXPECT_EQ(array.GetAt(0), a);
        array.AppendRef(c);
        c->Release(); // the array holds c's only reference
    }
    // Destroying the array releases every element: c loses its last reference and is destroyed,
    // while a and b keep the references from new, which are released below.
    EXPECT_EQ(destroyed, 1) << "c was destroyed with the array";
    EXPECT_EQ(a->Release(), 0);
    EXPECT_EQ(b->Release(), 0);
}

TEST(GArray, SortedReferenceInsertAddsOnlyNewReferences)
{
    int destroyed = 0;
    TGSortedRefArray<CItem> array(CompareItems);
    CItem* two = new CItem(2, &destroyed);
    CItem* otherTwo = new CItem(2, &destroyed);
    CItem* one = new CItem(1, &destroyed);
    EXPECT_TRUE(array.InsertSortedRef(two));
    EXPECT_TRUE(array.InsertSortedRef(otherTwo)); // equal: found, not stored
    EXPECT_TRUE(array.InsertSortedRef(one));
    EXPECT_FALSE(array.InsertSortedRef(nullptr));
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.GetAt(0), one);
    // otherTwo compares equal to two, so InsertSortedRef reports success without storing it or
    // adding a reference; one sorts ahead of two by value.
    EXPECT_EQ(otherTwo->GetRefCount(), 1);
    EXPECT_EQ(two->GetRefCount(), 2);
    // Once the test drops its own references, only otherTwo, held nowhere else, is destroyed; the
    // array keeps two and one alive.
    two->Release();
    one->Release();
    otherTwo->Release();
    EXPECT_EQ(destroyed, 1);
    // ReleaseAndFree releases both remaining elements and frees the block, yet the grow step stays
    // at the default 8.
    array.ReleaseAndFree();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetGrowBy(), 8);
}

namespace
{
// On its destruction, notes whether the array that held it still lists it.
class CListed : public CRefCounter
{
public:
    // Keeps the array and the flag by pointer; both must outlive the element, which holds because
    // each lives in the test loop body.
    CListed(const TGArray<CListed*>* pArray, bool* pStillListed)
        : m_pArray(pArray), m_pStillListed(pStillListed)
    {
    }
    // The flag starts true in the test, so only a search that misses this element clears it.
    ~CListed() override
    {
        *m_pStillListed = std::find(m_pArray->begin(), m_pArray->end(), this) != m_pArray->end();
    }

private:
    const TGArray<CListed*>* m_pArray;
    bool* m_pStillListed;
};
} // namespace

// An element that goes is out of the array before its release or deletion runs: a destructor that
// looks at its holder finds only the elements that stay, never itself.
TEST(GArray, AnElementIsUnlistedBeforeItIsDestroyed)
{
    const struct
    {
        const char* what;
        // Each case drops the only element by one release or delete path; the lambdas capture
        // nothing, so they convert to plain function pointers.
        void (*drop)(TGArray<CListed*>&);
    } cases[] = {
        {"ReleaseAt", [](TGArray<CListed*>& a) { a.ReleaseAt(0); }},
        {"DeleteAt", [](TGArray<CListed*>& a) { a.DeleteAt(0); }},
        {"ReleaseAll", [](TGArray<CListed*>& a) { a.ReleaseAll(); }},
        {"ReleaseAndFree", [](TGArray<CListed*>& a) { a.ReleaseAndFree(); }},
        {"DeleteAndFree", [](TGArray<CListed*>& a) { a.DeleteAndFree(); }},
    };
    for (const auto& c : cases)
    {
        TGArray<CListed*> array;
        bool stillListed = true;
        // new gives the element its only reference, so the destructor runs inside the drop call
        // while the array is still inspectable.
        array.Append(new CListed(&array, &stillListed));
        c.drop(array);
        EXPECT_FALSE(stillListed) << c.what;
    }
}

TEST(GArray, OwningArrayDeletesItsElements)
{
    int destroyed = 0;
    {
        TGOwnArray<CItem> array;
        for (int i = 0; i < 3; ++i)
            array.Append(new CItem(i, &destroyed));
        array.InsertAt(1, nullptr); // a null slot is skipped by deletion
        // After the insert the array is item0, null, item1, item2: the first DeleteAt destroys
        // item0, the second removes the null slot and destroys nothing.
        EXPECT_TRUE(array.DeleteAt(0));
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(array.DeleteAt(0));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(array.GetCount(), 2);
    }
    // The owning array deletes its two remaining items when it goes out of scope.
    EXPECT_EQ(destroyed, 3);

    // A plain array of pointers leaves its elements alone.
    CItem* kept = new CItem(9, &destroyed);
    {
        TGArray<CItem*> plain;
        plain.Append(kept);
        // Free empties a plain pointer array without touching the pointee and leaves the array
        // usable; its destruction also leaves kept alone, so the test's own reference brings it to
        // zero.
        plain.Free();
        EXPECT_EQ(plain.GetCount(), 0);
        plain.Append(kept);
    }
    EXPECT_EQ(kept->Release(), 0);
    EXPECT_EQ(destroyed, 4);
}
