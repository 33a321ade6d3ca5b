// The positioned animation list: entries play their passes and go, removal walks from the end,
// shared animations advance once per entry, entries draw at their positions.

#include <cstdint>

#include "SpriteAnimBuilder.h"
#include "anim/PosAnimList.h"

using namespace GE20;
using AnimTest::MakeTimeline;

namespace
{

TEST(PosAnimList, EntriesGoWhenTheirPassesAreDone)
{
    const struct
    {
        const char* name;
        DWORD flags;
        int repeat;
        int updatesKept; // updates after which the entry is still there
    } cases[] = {
        // Two frames of 0.1 s, updates of 0.1 s: the animation ends at the second update, and every
        // later update finds its end flag still raised.
        {"one pass: gone in the update that ends it", 0, 1, 1},
        {"three passes", 0, 3, 3},
        {"no pass: gone at the first update", 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGSpriteAnimation* p = MakeTimeline({0.1f, 0.1f}, c.flags);
        CGPosAnimList list;
        ASSERT_TRUE(list.Add(p, CGVector3(1, 2, 3), c.repeat));
        int kept = 0;
        for (; kept < 10 && list.GetCount() == 1; ++kept)
            list.UpdateAll(0.1f);
        EXPECT_EQ(kept - 1, c.updatesKept);
        if (c.repeat == 0)
        {
            EXPECT_EQ(p->m_fFrameTime, 0.0f) << "removed without an update";
        }
        p->Release();
    }
}

// A looping animation whose frames outlast an update: the wrap update and the next one (no frame
// change yet) each count a pass.
TEST(PosAnimList, LoopingPassesCountWhileTheEndFlagStays)
{
    CGSpriteAnimation* p = MakeTimeline({0.25f, 0.25f}, GESPRITEANIM_LOOP);
    CGPosAnimList list;
    list.Add(p, CGVector3(), 2);
    list.UpdateAll(0.3f); // frame 1
    list.UpdateAll(0.3f); // wraps: one pass
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->nRepeat, 1);
    list.UpdateAll(0.1f); // still frame 0, flag raised: the second pass
    EXPECT_EQ(list.GetCount(), 0);
    p->Release();
}

// Entries sharing one animation advance it once each; removing entries from the end never skips one;
// a negative count goes down with every pass and never runs out.
TEST(PosAnimList, SharedAnimationsAndRemoval)
{
    CGSpriteAnimation* pShared = MakeTimeline({1.0f}, GESPRITEANIM_LOOP);
    CGSpriteAnimation* pOnce = MakeTimeline({0.1f}, 0);
    CGPosAnimList list(4);
    EXPECT_FALSE(list.Add(nullptr, CGVector3(), 1));
    list.Add(pShared, CGVector3(), -1);
    list.Add(pOnce, CGVector3(), 1);
    list.Add(pShared, CGVector3(), -1);
    list.Add(pOnce, CGVector3(), 1);
    EXPECT_EQ(pShared->GetRefCount(), 3);
    list.UpdateAll(0.25f);
    EXPECT_FLOAT_EQ(pShared->m_fFrameTime, 0.5f);
    // Both entries of the animation that ended went in the same update.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->pAnimation, pShared);
    EXPECT_EQ(list.GetAt(1)->pAnimation, pShared);
    EXPECT_EQ(pOnce->GetRefCount(), 1);
    for (int i = 0; i < 20; ++i)
        list.UpdateAll(1.0f);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->nRepeat, -21);
    EXPECT_EQ(list.GetAt(1)->nRepeat, -21);

    // The lowest count stays where it is instead of overflowing.
    CGPosAnimList lowest;
    lowest.Add(pShared, CGVector3(), INT32_MIN);
    lowest.UpdateAll(1.0f);
    EXPECT_EQ(lowest.GetAt(0)->nRepeat, INT32_MIN);
    lowest.Clear();

    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(pShared->GetRefCount(), 2);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(pShared->GetRefCount(), 1);
    pShared->Release();
    pOnce->Release();
}

using PosAnimListRenderTest = MaterialTest::MaterialRendererTest;

// Each entry draws its animation translated to its position; resource events reach every entry.
TEST_F(PosAnimListRenderTest, EntriesDrawAtTheirPositions)
{
    auto* p = new CGSpriteAnimation();
    CGExpSimpleGeometryR* pSquare = AnimTest::MakeQuad(m_renderer, u"dot", 0, 0, 10, 10);
    p->AddGeometry(pSquare);
    AnimTest::AddFrame(*p, AnimTest::MakeFrame(1.0f, {AnimTest::MakeLayer(pSquare)}));
    pSquare->Release();
    CGPosAnimList list;
    list.Add(p, CGVector3(100, 100, 0), 1);
    list.Add(p, CGVector3(300, 200, 0), 1);

    BeginFrame();
    const CGMatrix4 before = m_renderer->GetWorldMatrix();
    list.RenderAll(nullptr); // no renderer: nothing to draw with
    list.RenderAll(m_renderer);
    EXPECT_EQ(m_renderer->GetWorldMatrix(), before);
    EndFrame();
    EXPECT_TRUE(MaterialTest::Near(Rgb(105, 105), 0xFFFFFF));
    EXPECT_TRUE(MaterialTest::Near(Rgb(305, 205), 0xFFFFFF));
    EXPECT_EQ(Rgb(200, 150), 0u);

    list.ReleaseResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_FALSE(p->m_bResourcesReady);
    list.CreateResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_TRUE(p->m_bResourcesReady);
    list.Clear();
    p->Release();
}

} // namespace
