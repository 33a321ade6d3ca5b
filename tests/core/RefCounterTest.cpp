#include "core/RefCounter.h"

#include <gtest/gtest.h>

using namespace GE20;

namespace
{
// Counts its destructions in a caller's variable.
class CCounted : public CRefCounter
{
public:
    explicit CCounted(int* destroyed) : m_pDestroyed(destroyed) {}
    ~CCounted() override { ++*m_pDestroyed; }

private:
    int* m_pDestroyed;
};
} // namespace

TEST(RefCounter, ReleaseDeletesAtZero)
{
    int destroyed = 0;
    CCounted* object = new CCounted(&destroyed);
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    object->AddRef();
    EXPECT_EQ(object->Release(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounter, ACopyStartsWithItsOwnReference)
{
    int destroyed = 0;
    CCounted* original = new CCounted(&destroyed);
    original->AddRef();
    CCounted* copy = new CCounted(*original);
    EXPECT_EQ(copy->GetRefCount(), 1);
    *copy = *original;
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->Release(), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(original->Release(), 1);
    EXPECT_EQ(original->Release(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST(RefCounter, ReferenceFields)
{
    int destroyed = 0;
    CCounted* a = new CCounted(&destroyed);
    CCounted* b = new CCounted(&destroyed);
    CCounted* field = nullptr;

    GERef_Set(field, a);
    EXPECT_EQ(a->GetRefCount(), 2);
    GERef_Set(field, a); // the object already held: kept, count unchanged
    EXPECT_EQ(field, a);
    EXPECT_EQ(a->GetRefCount(), 2);

    CCounted* got = GERef_Get(field);
    EXPECT_EQ(got, a);
    EXPECT_EQ(a->GetRefCount(), 3);
    got->Release();
    EXPECT_EQ(GERef_Get(static_cast<CCounted*>(nullptr)), nullptr);

    a->Release(); // the field now holds the only reference
    GERef_Set(field, b);
    EXPECT_EQ(destroyed, 1) << "the old object lost its last reference";
    EXPECT_EQ(b->GetRefCount(), 2);

    GERef_Reset(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(b->GetRefCount(), 1);
    GERef_Reset(field); // nothing held: nothing happens
    b->Release();
    EXPECT_EQ(destroyed, 2);
}

namespace
{
// On its destruction, notes what the field that held it holds then.
class CWatched : public CRefCounter
{
public:
    CWatched(CWatched* const* ppField, const CWatched** ppSeen) : m_ppField(ppField), m_ppSeen(ppSeen) {}
    ~CWatched() override { *m_ppSeen = *m_ppField; }

private:
    CWatched* const* m_ppField;
    const CWatched** m_ppSeen;
};
} // namespace

// A field lets go of its object only once it no longer holds it: the object's destructor, looking at
// its holder, finds the field empty (Reset) or holding the new object (Set), never itself.
TEST(RefCounter, AFieldNoLongerHoldsTheObjectItReleases)
{
    CWatched* field = nullptr;
    const CWatched* seen = nullptr;
    GERef_Set(field, new CWatched(&field, &seen));
    field->Release(); // the field holds the only reference
    CWatched* next = new CWatched(&field, &seen);
    GERef_Set(field, next);
    EXPECT_EQ(seen, next);
    next->Release();
    GERef_Reset(field);
    EXPECT_EQ(seen, nullptr);
}
