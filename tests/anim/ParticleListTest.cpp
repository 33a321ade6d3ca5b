// The positioned particle-system list: entries hold their systems, are found by name, are updated
// from the last to the first with finished ones dropped unless kept, and pass resets and resource
// events on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingParticleSystem.h"
#include "anim/GPosPSList.h"

using namespace GE20;
using ParticleTest::CRecordingParticleSystem;

TEST(ParticleListTest, EntriesHoldTheirSystemsAndNames)
{
    CGPosPSList list;
    auto* a = new CRecordingParticleSystem;
    auto* b = new CRecordingParticleSystem;
    EXPECT_FALSE(list.Add(CGVector3(), nullptr, u"none", false));
    EXPECT_TRUE(list.Add(CGVector3(1, 2, 3), a, u"spark", false));
    EXPECT_TRUE(list.Add(CGVector3(4, 5, 6), b, u"spark", true));
    EXPECT_TRUE(list.Add(CGVector3(7, 8, 9), a, nullptr, false));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(a->GetRefCount(), 3);

    EXPECT_EQ(list.FindByName(u"spark"), 0); // the first of two
    EXPECT_EQ(list.FindByName(nullptr), -1);
    EXPECT_EQ(list.FindByName(u"smoke"), 2); // an entry without a name matches any name
    EXPECT_EQ(std::u16string(list.GetName(1)), u"spark");
    EXPECT_EQ(list.GetName(2), nullptr);
    EXPECT_EQ(list.GetName(3), nullptr);

    CParticleSystem* got = list.GetPS(1);
    EXPECT_EQ(got, b);
    EXPECT_EQ(b->GetRefCount(), 3); // the caller's reference
    got->Release();
    EXPECT_EQ(list.GetPS(-1), nullptr);

    EXPECT_EQ(list.GetPos(1), CGVector3(4, 5, 6));
    EXPECT_TRUE(list.SetPos(1, CGVector3(10, 11, 12)));
    EXPECT_EQ(list.GetPos(1), CGVector3(10, 11, 12));
    EXPECT_FALSE(list.SetPos(3, CGVector3()));
    EXPECT_EQ(list.GetPos(3), CGVector3());

    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(list.GetPS(0), b);
    b->Release();
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
}

// Entries whose systems die leave in the same UpdateAll, walking from the end so that none is
// skipped; a kept entry stays and comes back to life through ResetAll.
TEST(ParticleListTest, UpdateAllDropsFinishedSystemsUnlessKept)
{
    CGPosPSList list;
    CRecordingParticleSystem* systems[] = {new CRecordingParticleSystem(EGParticleClass_General, 1),
                                           new CRecordingParticleSystem(EGParticleClass_General, 1),
                                           new CRecordingParticleSystem(EGParticleClass_General, 3),
                                           new CRecordingParticleSystem(EGParticleClass_General, 1),
                                           new CRecordingParticleSystem(EGParticleClass_General, 1)};
    const bool keep[] = {false, false, false, true, false};
    for (int i = 0; i < 5; ++i)
        list.Add(CGVector3(static_cast<float>(i), 0, 0), systems[i], nullptr, keep[i]);

    list.UpdateAll(0.1f);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPos(0).x, 2.0f);
    EXPECT_EQ(list.GetPos(1).x, 3.0f);
    for (CRecordingParticleSystem* s : systems)
        EXPECT_EQ(s->steps.size(), 1u);

    list.UpdateAll(0.1f);
    list.UpdateAll(0.1f);
    ASSERT_EQ(list.GetCount(), 1); // only the kept one
    EXPECT_FALSE(systems[3]->IsAlive());
    list.ResetAll();
    EXPECT_EQ(systems[3]->resets, 1);
    EXPECT_TRUE(systems[3]->IsAlive());
    for (CRecordingParticleSystem* s : systems)
        s->Release();
}

TEST(ParticleListTest, SharedSystemIsUpdatedPerEntryAndGetsTheEvents)
{
    CGPosPSList list(32);
    auto* shared = new CRecordingParticleSystem;
    list.Add(CGVector3(100, 100, 0), shared, u"a", false);
    list.Add(CGVector3(300, 100, 0), shared, u"b", false);
    list.UpdateAll(0.1f);
    EXPECT_EQ(shared->steps.size(), 2u);
    list.ReleaseResources(nullptr, 17);
    list.CreateResources(nullptr, 17);
    EXPECT_EQ(shared->events,
              (std::vector<std::string>{"release 17", "release 17", "create 17", "create 17"}));
    // Without a renderer there is no world matrix to place the systems by: nothing is drawn.
    list.RenderAll(nullptr);
    EXPECT_EQ(shared->events.size(), 4u);
    list.Clear();
    shared->Release();
}
