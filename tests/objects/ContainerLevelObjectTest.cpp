// The container object without a device: its children's links, paths and look-ups, hit tests and
// depth, flag changes passed down, sorting, clones, and its records, bad ones included.

#include <string>
#include <utility>
#include <vector>

#include "core/EditParamValue.h"
#include "level/LevelRecord.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/StaticLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// A bare object that records what OnFlagsChanged is told.
class FlagsRecordingObject : public CGLevelObject
{
public:
    // One entry per OnFlagsChanged call, in call order, each as the pair (set, cleared) this
    // object was told.
    std::vector<std::pair<DWORD, DWORD>> reports;

    // Records the report first, then forwards to the base class so the object's own handling of
    // the change still runs.
    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override
    {
        reports.emplace_back(dwSet, dwCleared);
        CGLevelObject::OnFlagsChanged(dwSet, dwCleared);
    }
};

class ContainerTest : public LevelObjectTest
{
protected:
    // An active rect of that name at the point (a 32 x 32 square around it, depth z).
    static CGActiveRectLevelObject* Rect(const char16_t* name, float x, float y, float z = 0.0f)
    {
        // The rect hit-tests as a 32 x 32 square centred on its position, so a point up to 16
        // units away on each axis hits it.
        auto* p = new CGActiveRectLevelObject();
        p->SetName(name);
        p->m_vPos.Set(x, y, z);
        return p;
    }
    // Adds the child and drops the caller's reference.
    static void Add(CGContainerLevelObject* pContainer, CGLevelObject* pChild)
    {
        // The container takes a reference of its own. Releasing the caller's reference then leaves
        // the container holding the only one, so the child lives as long as it stays in the
        // container.
        ASSERT_TRUE(pContainer->AddObject(pChild));
        pChild->Release();
    }
    // A container of that name holding n rects named "<name>_i".
    static CGContainerLevelObject* Group(const char16_t* name, int n)
    {
        auto* p = new CGContainerLevelObject();
        p->SetName(name);
        for (int i = 0; i < n; ++i)
        {
            // Builds the name from the container's name, an underscore and one digit, so "cont_"
            // with i = 1 gives "cont__1". The digit trick only holds for i below 10.
            std::u16string child = std::u16string(name) + u"_" + char16_t(u'0' + i);
            // Children sit 40 units apart, more than the 32-unit square, so they never overlap.
            // Each child's depth equals its index.
            Add(p, Rect(child.c_str(), 40.0f * static_cast<float>(i), 0.0f, static_cast<float>(i)));
        }
        return p;
    }
    // A chain of containers nested n deep, the innermost holding one rect.
    static CGContainerLevelObject* Nested(int n)
    {
        // The innermost container is "inner", holding the single rect "inner_0". Each later pass
        // wraps the chain in one more unnamed container, so Nested(n) yields n containers and one
        // rect.
        auto* p = Group(u"inner", 1);
        for (int i = 1; i < n; ++i)
        {
            auto* pOuter = new CGContainerLevelObject();
            // Add drops the reference Group or the previous pass returned, so each outer container
            // becomes the sole owner of the one inside it.
            Add(pOuter, p);
            p = pOuter;
        }
        return p;
    }
    // A container record of version 3 named "box" up to its child count.
    Bytes HeadBefore()
    {
        HeldObject<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = EGLevObjClass_Container;
        Bytes head;
        // After the base record come the version, seven floats and the name. The v2 record below
        // shows the floats are position, scale and angle. Scale is written as 1, 1, 1.
        head.Raw(Save(base.get())).Int(3).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0);
        // The trailing byte is the one field that version 2 records lack. Callers append the child
        // count to the returned bytes.
        head.Str(u"box").Byte(0);
        return head;
    }
    std::u16string Name(CGLevelObject* p)
    {
        // Look-ups hand back a reference the caller must drop. This helper releases it after
        // copying the name, and maps null to "(none)" so failed look-ups compare as text.
        const std::u16string name = p ? p->GetName() : u"(none)";
        if (p)
            p->Release();
        return name;
    }
};

} // namespace

TEST_F(ContainerTest, ChildrenAreLinkedToTheContainerAndItsFrame)
{
    HeldObject<CGContainerLevelObject> frame(new CGContainerLevelObject()); // any IGLVCAPI serves as a frame
    HeldObject<CGContainerLevelObject> container(Group(u"cont_", 2));
    // A container built here is visible and wants time updates. It may also change WantTU, beyond
    // the default available flags.
    EXPECT_EQ(container->m_nFlags, EGLevObjFlag_Visible | EGLevObjFlag_WantTU);
    EXPECT_EQ(container->m_nAvailableFlags, GELEVOBJ_DEFAULT_AVAILABLE | EGLevObjFlag_WantTU);
    // The frame is set after the children were added, yet the child checked below reports it, so
    // SetFrame reaches children already held.
    container->SetFrame(frame.get());
    HeldObject<CGLevelObject> child(container->GetObject(1));
    EXPECT_EQ(child->GetParentObject(), container.get());
    EXPECT_EQ(child->GetFrame(), frame.get());
    // GetParent hands back the same container, seen through the IGLVCAPI interface.
    Held<IGLVCAPI> parent(child->GetParent());
    EXPECT_EQ(parent.get(), container.get());

    // Removal clears both links on the child, the parent and the frame.
    EXPECT_TRUE(container->RemoveObject(child.get()));
    EXPECT_EQ(child->GetParentObject(), nullptr);
    EXPECT_EQ(child->GetFrame(), nullptr);
    EXPECT_EQ(container->GetObjectCount(), 1);
    // With one child left, index 5 is out of range.
    EXPECT_FALSE(container->RemoveObjectAt(5));
    EXPECT_FALSE(container->SetObject(0, child.get()));
    // Swapping an index with itself is refused rather than treated as a no-op.
    EXPECT_FALSE(container->SwapObjects(0, 0));
    EXPECT_FALSE(container->AddObject(nullptr));
}

TEST_F(ContainerTest, PathsAndLookups)
{
    HeldObject<CGContainerLevelObject> container(Group(u"cont_", 2));
    Add(container.get(), Group(u"box", 1));
    // Every path starts with the container's own name. A trailing backslash is accepted, and a
    // path that skips the container's name or starts with another name finds nothing.
    const struct
    {
        const char16_t* path;
        const char16_t* found;
    } cases[] = {
        {u"cont_", u"cont_"},           {u"cont_\\", u"cont_"},           {u"cont_\\cont__1", u"cont__1"},
        {u"cont_\\box\\", u"box"},      {u"cont_\\box\\box_0", u"box_0"}, {u"other\\cont__1", u"(none)"},
        {u"cont_\\nothing", u"(none)"}, {u"cont__1", u"(none)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.path)));
        // FindObjectByPath descends through nested containers one backslash-separated name at a
        // time, unlike FindObject below.
        EXPECT_EQ(Name(container->FindObjectByPath(c.path)), c.found);
    }

    EXPECT_EQ(Name(container->FindObject(u"cont__0")), u"cont__0");
    EXPECT_EQ(Name(container->FindObject(u"box_0")), u"(none)"); // children's children are not searched
    HeldObject<CGLevelObject> first(container->GetObject(0));
    // Only the first child loses Enable. The second keeps the Enable flag it had, as the look-ups
    // below show.
    first->m_nFlags &= ~EGLevObjFlag_Enable;
    // FindObjectByMask matches the name only when every bit of the mask is set on the child.
    EXPECT_EQ(Name(container->FindObjectByMask(u"cont__0", EGLevObjFlag_Enable)), u"(none)");
    EXPECT_EQ(Name(container->FindObjectByMask(u"cont__1", EGLevObjFlag_Enable)), u"cont__1");
    // The second argument lists flags that must be set and the third flags that must be clear.
    // cont__1 is still enabled, so it fails; cont__0 passes.
    EXPECT_EQ(Name(container->FindObjectByFlags(u"cont__1", EGLevObjFlag_Visible, EGLevObjFlag_Enable)),
              u"(none)");
    EXPECT_EQ(Name(container->FindObjectByFlags(u"cont__0", EGLevObjFlag_Visible, EGLevObjFlag_Enable)),
              u"cont__0");

    HeldObject<CGLevelObject> box(container->FindObject(u"box"));
    HeldObject<CGLevelObject> inner(box->GetObject(0));
    CGString path;
    EXPECT_FALSE(inner->GetPath(path)); // a plain object has no path of its own
    ASSERT_TRUE(box->GetPath(path));
    // A container's path runs from the outermost container down and ends in a backslash.
    EXPECT_EQ(std::u16string(path.GetText()), u"cont_\\box\\");
}

TEST_F(ContainerTest, AnEmptyContainerHasNothingToShow)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_vPos.Set(0.0f, 0.0f, 4.0f);
    // With no children the depth is NO_DEPTH shifted by the container's own z of 4.
    EXPECT_EQ(container->GetDepth(), CGLevelObject::NO_DEPTH + 4.0f);
    float fDepth = 0.0f;
    EXPECT_FALSE(container->HitTest(0.0f, 0.0f, &fDepth));
    CGRect rc(1, 2, 3, 4, 5);
    // On failure the rect is not left as it was: it is reset to zeros, keeping only the
    // container's z of 4 in the fifth field.
    EXPECT_FALSE(container->GetRect(&rc, false));
    EXPECT_EQ(rc, CGRect(0, 0, 0, 0, 4));
    // An empty container counts as alive unless m_blRemoveIfDeadChilds is set; with it set, having
    // no live child makes the container dead.
    EXPECT_TRUE(container->IsAlive());
    container->m_blRemoveIfDeadChilds = true;
    EXPECT_FALSE(container->IsAlive());
}

TEST_F(ContainerTest, HitTestsUndoOnlyThePosition)
{
    HeldObject<CGContainerLevelObject> container(Group(u"g", 3)); // rects at x 0, 40, 80, depths 0, 1, 2
    container->m_vPos.Set(100.0f, 100.0f, 10.0f);
    container->m_fAngleZ = 1.0f;
    container->m_vScale.Set(3.0f, 3.0f, 1.0f);
    float fDepth = 0.0f;
    // The point is moved into the container's frame by subtracting its position only; the angle
    // and scale of 3 are ignored. So (140, 100) becomes (40, 0), which hits g_1. The reported
    // depth is 10 + 1 = 11.
    ASSERT_TRUE(container->HitTest(140.0f, 100.0f, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 11.0f);
    // (100, 140) becomes (0, 40), which lies 40 units below g_0, outside its 16-unit half-size, so
    // nothing is hit.
    EXPECT_FALSE(container->HitTest(100.0f, 140.0f, nullptr));
    // (182, 110) becomes (82, 10), inside g_2's square around x 80. A zero mask accepts any child.
    EXPECT_EQ(Name(container->HitTestObjects(182.0f, 110.0f, 0)), u"g_2");
    // With EGLevObjFlag_Click as the mask, g_2 is no longer found, since the rects built here lack
    // that flag.
    EXPECT_EQ(Name(container->HitTestObjects(182.0f, 110.0f, EGLevObjFlag_Click)), u"(none)");
    // Overlapping children: the nearer wins, an equal depth keeps the earlier one.
    Add(container.get(), Rect(u"near", 80.0f, 0.0f, -1.0f));
    // "same" has the same depth as "near" and is added after it, so the hit test must keep the
    // earlier child on a tie.
    Add(container.get(), Rect(u"same", 80.0f, 0.0f, -1.0f));
    EXPECT_EQ(Name(container->HitTestObjects(180.0f, 100.0f, 0)), u"near");
    // The container's depth is its own z plus its nearest child's: 10 + (-1) = 9.
    EXPECT_FLOAT_EQ(container->GetDepth(), 9.0f);

    CGRect rc;
    ASSERT_TRUE(container->GetRect(&rc, false));
    // The union of the child squares spans x -16 to 96 and y -16 to 16. The new children at x 80
    // add nothing to it. Shifted by the position, the union gives 84 to 196 and 84 to 116, with
    // the container's z of 10. Scale and angle are again left out.
    EXPECT_EQ(rc, CGRect(84.0f, 84.0f, 196.0f, 116.0f, 10.0f));
}

TEST_F(ContainerTest, ChildrenAreBoundedAndPlacedInTheWorldThroughTheContainer)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_vPos.Set(400.0f, 300.0f, 1.0f);
    container->m_vScale.Set(2.0f, 2.0f, 1.0f);
    container->m_fAngleZ = 1.5707964f;
    auto* pPicture = new CGStaticLevelObject();
    pPicture->m_pGeometry = Quad(QuadGeometry::Desc(u"pic").Size(20.0f, 10.0f));
    pPicture->m_vPos.Set(30.0f, 0.0f, 0.0f);
    Add(container.get(), pPicture);

    // Turned a quarter and doubled: 30 units right of the container become 60 units below it.
    CGVector3 v;
    // GetWorldPos sums the container's position and the child's (400 + 30, 300 + 0, 1 + 0),
    // ignoring the container's scale and turn.
    pPicture->GetWorldPos(v);
    EXPECT_EQ(v, CGVector3(430.0f, 300.0f, 1.0f)); // positions add up without the turn
    CGRect rc;
    // The 20 x 10 quad, turned a quarter, is 10 wide and 20 tall, and doubled becomes 20 by 40.
    // Its centre, 30 units along x doubled to 60 and turned, sits at (400, 360), giving 390 to 410
    // and 340 to 380.
    ASSERT_TRUE(pPicture->GetRect(&rc, true));
    EXPECT_NEAR(rc.left, 390.0f, 1e-3f);
    EXPECT_NEAR(rc.right, 410.0f, 1e-3f);
    EXPECT_NEAR(rc.top, 340.0f, 1e-3f);
    EXPECT_NEAR(rc.bottom, 380.0f, 1e-3f);
    ASSERT_TRUE(container->GetRect(&rc, true));
    // The container's world rect takes its bounds from the child, so their top edges agree.
    EXPECT_NEAR(rc.top, 340.0f, 1e-3f);
}

TEST_F(ContainerTest, HidingAContainerHidesItsChildrenWithTheirFades)
{
    HeldObject<CGContainerLevelObject> container(Group(u"g", 2));
    HeldObject<CGLevelObject> fading(container->GetObject(0));
    HeldObject<CGLevelObject> fixed(container->GetObject(1));
    // This child may not change Visible, so a hide passed down from the container leaves it shown.
    fixed->m_nAvailableFlags &= ~EGLevObjFlag_Visible;
    container->ChangeFlags(0, EGLevObjFlag_Visible);
    EXPECT_FALSE(fading->m_nFlags & EGLevObjFlag_Visible);
    // Hiding starts a fade-out rather than dropping the object at once. The container flags itself
    // as fading too.
    EXPECT_TRUE(fading->m_nFlags & EGLevObjFlag_AlphaFadeOut);
    EXPECT_TRUE(fixed->m_nFlags & EGLevObjFlag_Visible);
    EXPECT_TRUE(container->m_nFlags & EGLevObjFlag_AlphaFadeOut);

    // The container's time update runs the fading child's, not the still one's.
    for (int stamp = 1; stamp <= 20; ++stamp)
        container->OnTimeUpdate(stamp, 0.1f);
    // Twenty updates of 0.1 each give two seconds, by which time the fade has finished and no
    // shown flag remains.
    EXPECT_EQ(fading->m_nFlags & GELEVOBJ_SHOWN_FLAGS, 0u);
    EXPECT_GT(fading->GetLastUpdateStamp(), 0);
    // A stamp of -1 means the child's time update never ran, because the container skips children
    // that are not fading.
    EXPECT_EQ(fixed->GetLastUpdateStamp(), -1);
}

TEST_F(ContainerTest, EveryChildHearsAFlagChangeWithWhatItsOwnFlagsDid)
{
    const DWORD V = EGLevObjFlag_Visible, E = EGLevObjFlag_Enable;
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    auto* pShown = new FlagsRecordingObject();
    auto* pFixed = new FlagsRecordingObject();
    // pShown may change Visible and Enable and starts visible but disabled. pFixed starts the same
    // way but may change neither.
    pShown->m_nAvailableFlags |= V | E;
    pShown->m_nFlags = (pShown->m_nFlags | V) & ~E;
    pFixed->m_nAvailableFlags &= ~(V | E);
    pFixed->m_nFlags = (pFixed->m_nFlags | V) & ~E;
    // AddObject is used here without Add, so the test keeps its own references and uses the raw
    // pointers until it releases them at the end.
    ASSERT_TRUE(container->AddObject(pShown));
    ASSERT_TRUE(container->AddObject(pFixed));
    using Reports = std::vector<std::pair<DWORD, DWORD>>;

    // Hidden: the child that allows it loses "Visible"; the one that does not keeps it and still hears
    // the change, with nothing set or cleared.
    container->ChangeFlags(0, V);
    // Each child reports the bits that actually changed on it, not the bits the container asked
    // for.
    EXPECT_EQ(pShown->reports, (Reports{{0u, V}}));
    EXPECT_EQ(pFixed->reports, (Reports{{0u, 0u}}));
    EXPECT_TRUE(pFixed->m_nFlags & V);

    // Enabled twice: the second call changes nothing, and every child hears it all the same.
    pShown->reports.clear();
    pFixed->reports.clear();
    container->ChangeFlags(E, 0);
    container->ChangeFlags(E, 0);
    // The second Enable finds the bit already set and reports (0, 0), but the child is still told.
    EXPECT_EQ(pShown->reports, (Reports{{E, 0u}, {0u, 0u}}));
    EXPECT_EQ(pFixed->reports, (Reports{{0u, 0u}, {0u, 0u}}));
    // Enable is not among pFixed's available flags, so its own bit stays clear.
    EXPECT_FALSE(pFixed->m_nFlags & E);
    pShown->Release();
    pFixed->Release();
}

TEST_F(ContainerTest, SortingComparesDepthsBySign)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    Add(container.get(), new CGStaticLevelObject()); // no geometry: depth 1e38
    // Rects sit at depth 5, -5 and -5.00005. The last two differ by less than the comparison's
    // tolerance, so they compare equal.
    Add(container.get(), Rect(u"far", 0.0f, 0.0f, 5.0f));
    Add(container.get(), Rect(u"near", 0.0f, 0.0f, -5.0f));
    Add(container.get(), Rect(u"tie", 0.0f, 0.0f, -5.00005f));
    // Sorting with true runs from nearest to farthest. Near and tie compare equal, so either order
    // between them is accepted. The object without geometry, whose name reads "NULL geometry
    // pointer", comes last.
    container->SortObjects(true);
    std::vector<std::u16string> order;
    for (int i = 0; i < container->GetObjectCount(); ++i)
        order.push_back(Name(container->GetObject(i)));
    ASSERT_EQ(order.size(), 4u);
    EXPECT_TRUE((order[0] == u"near" && order[1] == u"tie") || (order[0] == u"tie" && order[1] == u"near"));
    EXPECT_EQ(order[2], u"far");
    EXPECT_EQ(order[3], u"NULL geometry pointer");
    // Sorting with false reverses the order, putting the farthest object first.
    container->SortObjects(false);
    EXPECT_EQ(Name(container->GetObject(0)), u"NULL geometry pointer");

    HeldObject<CGLevelObject> a(Rect(u"a", 0, 0, 1.0f));
    HeldObject<CGLevelObject> b(Rect(u"b", 0, 0, 1.000001f));
    HeldObject<CGStaticLevelObject> none(new CGStaticLevelObject());
    // Depths of 1.0 and 1.000001 fall within the tolerance and compare as equal.
    EXPECT_EQ(GELevel_CompareObjectsByDepth(a.get(), b.get()), 0);
    // An object with no geometry sorts after one with a depth, whichever side it is passed on.
    EXPECT_EQ(GELevel_CompareObjectsByDepth(none.get(), a.get()), 1);
    EXPECT_EQ(GELevel_CompareObjectsByDepth(a.get(), none.get()), -1);
    // A null object compares equal to anything rather than failing.
    EXPECT_EQ(GELevel_CompareObjectsByDepth(nullptr, a.get()), 0);
}

TEST_F(ContainerTest, AContainerCloneHoldsLinkedClonesOfItsChildren)
{
    HeldObject<CGContainerLevelObject> container(Group(u"cont_", 2));
    // The plain CGLevelObject has no Clone, so the clone below holds only the two rects.
    Add(container.get(), new CGLevelObject()); // a class without Clone is left out
    container->m_vPos.Set(1.0f, 2.0f, 3.0f);
    container->m_fAngleZ = 0.5f;
    container->m_blRemoveIfDeadChilds = true;
    container->m_nFlags |= EGLevObjFlag_Enable;
    HeldObject<CGContainerLevelObject> clone(static_cast<CGContainerLevelObject*>(container->Clone()));
    ASSERT_TRUE(clone);
    // Clones of the container and of each child are named after their source with "_clone"
    // appended.
    EXPECT_EQ(std::u16string(clone->GetName()), u"cont__clone");
    EXPECT_EQ(clone->m_vPos, container->m_vPos);
    // The source's angle of 0.5 does not carry over: the clone's angle is 0. Position, the removal
    // flag and the flags do carry over.
    EXPECT_FLOAT_EQ(clone->m_fAngleZ, 0.0f);
    EXPECT_TRUE(clone->m_blRemoveIfDeadChilds);
    EXPECT_TRUE(clone->m_nFlags & EGLevObjFlag_Enable);
    ASSERT_EQ(clone->GetObjectCount(), 2);
    HeldObject<CGLevelObject> child(clone->GetObject(1));
    EXPECT_EQ(std::u16string(child->GetName()), u"cont__1_clone");
    EXPECT_EQ(child->GetParentObject(), clone.get());
    CGVector3 v;
    child->GetWorldPos(v);
    // The cloned child's world position is the clone's (1, 2, 3) plus the child's own (40, 0, 1).
    EXPECT_EQ(v, CGVector3(41.0f, 2.0f, 4.0f));
}

TEST_F(ContainerTest, NestedContainersRoundTrip)
{
    HeldObject<CGContainerLevelObject> container(Group(u"outer", 2));
    auto* pInner = Group(u"inner", 1);
    pInner->m_vScale.Set(2.0f, 2.0f, 1.0f);
    pInner->m_fAngleZ = 0.3f;
    Add(container.get(), pInner);
    auto* pPicture = new CGStaticLevelObject();
    pPicture->m_pGeometry = Quad(QuadGeometry::Desc(u"pic"));
    Add(container.get(), pPicture);
    container->m_blRemoveIfDeadChilds = true;
    const std::string bytes = Save(container.get());

    bool blLoaded = false;
    // The load reports success through blLoaded and returns the object as the requested container
    // type.
    HeldObject<CGContainerLevelObject> back(LoadAs<CGContainerLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    // The four children are the two rects, the nested container and the picture.
    ASSERT_EQ(back->GetObjectCount(), 4);
    HeldObject<CGLevelObject> inner(back->FindObject(u"inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetParentObject(), back.get());
    EXPECT_EQ(inner->GetObjectCount(), 1);
    // Saving the loaded container gives back byte-for-byte the record it was read from, so every
    // field, including the nested container's scale and angle, survives the round trip.
    EXPECT_EQ(Save(back.get()), bytes);
}

// A nested container and its children hold each other: clearing the outer container takes the inner
// one apart, which nothing else holds. A child held elsewhere (here by the test) is only released, its
// state and its link to the emptied container kept.
TEST_F(ContainerTest, ClearingTakesNestedContainersApartAndLetsGoOfPlainChildren)
{
    // The test keeps a reference to this child for the whole test, alongside the container's.
    Held<CGActiveRectLevelObject> plain(Rect(u"plain", 40.0f, 50.0f));
    CGLevelObject* pInnerChild = nullptr;
    {
        HeldObject<CGContainerLevelObject> outer(new CGContainerLevelObject());
        ASSERT_TRUE(outer->AddObject(plain.get()));
        auto* pInner = Group(u"inner", 1);
        // GetObject's reference is kept past the end of the block and adopted below, so the inner
        // child outlives both containers' hold on it.
        pInnerChild = pInner->GetObject(0);
        Add(outer.get(), pInner);
    }
    Held<CGLevelObject> innerChild(pInnerChild);
    ASSERT_NE(innerChild->GetParentObject(), nullptr);
    EXPECT_EQ(innerChild->GetParentObject()->GetObjectCount(), 0) << "the inner container was taken apart";
    // A count of 1 is the test's reference alone.
    EXPECT_EQ(innerChild->GetRefCount(), 1) << "the inner container let go of its child";
    ASSERT_NE(plain->GetParentObject(), nullptr);
    EXPECT_EQ(plain->GetParentObject()->GetObjectCount(), 0);
    // Releasing a child does not reset its fields, so position and name are as they were built.
    EXPECT_EQ(plain->m_vPos, CGVector3(40.0f, 50.0f, 0.0f)) << "a plain child is not cleared";
    EXPECT_EQ(std::u16string(plain->GetName()), u"plain");
}

TEST_F(ContainerTest, OldRecordsKeepTheirDefaults)
{
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_Container;
    const std::string head = Save(base.get());
    Bytes v1;
    // A version 1 record holds three floats, the name and a zero child count. It carries no scale,
    // angle or removal flag, so these keep their defaults.
    v1.Raw(head).Int(1).Float(1.0f).Float(2.0f).Float(3.0f).Str(u"box").Int(0);
    HeldObject<CGContainerLevelObject> old1(LoadAs<CGContainerLevelObject>(v1.s));
    ASSERT_TRUE(old1);
    EXPECT_EQ(std::u16string(old1->GetName()), u"box");
    EXPECT_EQ(old1->m_vScale, CGVector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(old1->m_blRemoveIfDeadChilds);

    Bytes v2;
    // Version 2 adds the scale and angle after the three floats but still lacks the removal byte.
    v2.Raw(head)
        .Int(2)
        .Float(0)
        .Float(0)
        .Float(0)
        .Float(2.0f)
        .Float(3.0f)
        .Float(1.0f)
        .Float(0.5f)
        .Str(u"b2")
        .Int(0);
    bool blLoaded = false;
    HeldObject<CGContainerLevelObject> old2(LoadAs<CGContainerLevelObject>(v2.s, &blLoaded));
    ASSERT_TRUE(old2);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(old2->m_vScale, CGVector3(2.0f, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(old2->m_fAngleZ, 0.5f);
    EXPECT_FALSE(old2->m_blRemoveIfDeadChilds);
}

// A negative child count holds no child: the record is read whole, as an empty container.
TEST_F(ContainerTest, ANegativeChildCountReadsAsNoChildren)
{
    bool blLoaded = false;
    // HeadBefore ends just before the count, so -1 lands in the child count field.
    HeldObject<CGContainerLevelObject> back(
        LoadAs<CGContainerLevelObject>(Bytes(HeadBefore()).Int(-1).s, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(back->GetObjectCount(), 0);
    EXPECT_EQ(std::u16string(back->GetName()), u"box");
}

TEST_F(ContainerTest, BadChildListsFailTheReadWithALogLine)
{
    // The saved bytes of this two-child container are cut short in one of the cases below.
    HeldObject<CGContainerLevelObject> container(Group(u"box", 2));
    const std::string good = Save(container.get());
    const Bytes head = HeadBefore();
    HeldObject<CGLevelObject> base(new CGLevelObject());

    // The objects that hold one object or geometry in their record fail alike when it is of no known
    // kind: records carry no length, so nothing after it can be read in step.
    auto withLostChild = [](CGLevelObject* pHolder)
    {
        // Class 999 has no reader. Saving the holder writes the child with that class, so loading
        // it back must fail.
        auto* pChild = new CGActiveRectLevelObject();
        pChild->m_nCLSID = 999;
        EXPECT_TRUE(pHolder->AddObject(pChild));
        pChild->Release();
        return pHolder;
    };
    HeldObject<CGLevelObject> balloon(withLostChild(new CGBalonMsgLevelObject()));
    HeldObject<CGLevelObject> counter(withLostChild(new CGCounterLevelObject()));
    base->m_nCLSID = EGLevObjClass_ActiveMesh;
    // A hand-assembled active mesh record whose geometry, per its case name, is of no known kind.
    const std::string mesh =
        Bytes().Raw(Save(base.get())).Int(1).Str(u"mesh_").Float(0).Float(0).Float(0).Int(1).Int(7).Int(1).s;

    const struct
    {
        // Used as the SCOPED_TRACE label, so a failure names its case.
        const char* name;
        // The complete record handed to Load.
        std::string bytes;
        const char* log; // null: no line asked for
    } cases[] = {
        {"a count beyond the file", Bytes(head).Int(1000000).s, "children do not fit"},
        {"a child without reader", Bytes(head).Int(2).Int(2).Int(23).Int(0).Int(0).s, "could not be read"},
        {"a file that ends inside a child", good.substr(0, good.size() - 6), "could not be read"},
        {"a balloon's icon without reader", Save(balloon.get()), nullptr},
        {"a counter's anchor without reader", Save(counter.get()), nullptr},
        {"an active mesh's geometry of no kind", mesh, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // blLoaded starts true so the check below proves Load itself cleared it.
        bool blLoaded = true;
        HeldObject<CGLevelObject> back(Load(c.bytes, &blLoaded));
        // A failed read still returns an object, so callers must look at blLoaded, not at a null
        // result.
        ASSERT_TRUE(back);
        EXPECT_FALSE(blLoaded);
        if (!c.log)
            continue;
        const std::vector<std::string> lines = LogLines();
        ASSERT_FALSE(lines.empty());
        // Only the most recent log line is searched for the expected words.
        EXPECT_NE(lines.back().find(c.log), std::string::npos) << lines.back();
    }
}

TEST_F(ContainerTest, NestingIsBounded)
{
    // Nested(n) is a chain of n + 1 object records.
    HeldObject<CGContainerLevelObject> shallow(Nested(CGLevelRecordNesting::MAX_DEPTH - 1));
    // Nested(MAX_DEPTH - 1) makes MAX_DEPTH records, the deepest chain that still loads.
    bool blLoaded = false;
    HeldObject<CGLevelObject> back(Load(Save(shallow.get()), &blLoaded));
    EXPECT_TRUE(blLoaded);

    HeldObject<CGContainerLevelObject> deep(Nested(CGLevelRecordNesting::MAX_DEPTH));
    // One level more gives MAX_DEPTH + 1 records and is refused. blLoaded was left true by the
    // previous load, so only this call can have cleared it.
    HeldObject<CGLevelObject> refused(Load(Save(deep.get()), &blLoaded));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(blLoaded);
    bool blLogged = false;
    // The refusal may not be the last line logged, so every line is searched.
    for (const std::string& line : LogLines())
        blLogged = blLogged || line.find("nested deeper than 32 levels") != std::string::npos;
    EXPECT_TRUE(blLogged);
}

TEST_F(ContainerTest, PropertyList)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    // A container has 35 editable params, and m_strID sits at index 29.
    EXPECT_EQ(container->GetParamCount(), 35);
    EXPECT_EQ(std::u16string(container->GetParamName(29)), u"m_strID");
    EXPECT_EQ(std::u16string(container->GetParamDisplayName(u"m_blRemoveIfDeadChilds")),
              u"Remove If Dead Childs");
    CEditParamValue value;
    value.SetFloat(90.0f);
    ASSERT_TRUE(container->SetParam(u"m_fAngleZ", value));
    // m_fAngleZ is edited in degrees but stored in radians, so 90 becomes about 1.5707963 and
    // reads back as 90.
    EXPECT_FLOAT_EQ(container->m_fAngleZ, 1.5707963f);
    ASSERT_TRUE(container->GetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(value.m_fValue, 90.0f);
    value.SetString(u"group");
    ASSERT_TRUE(container->SetParam(u"m_strID", value));
    // Setting m_strID sets the name GetName returns.
    EXPECT_EQ(std::u16string(container->GetName()), u"group");
    // The value now holds a string, which m_vScale does not accept.
    EXPECT_FALSE(container->SetParam(u"m_vScale", value));
    EXPECT_TRUE(container->IsControllableParam(u"m_vPos"));
    // m_vPos may be driven by a controller but m_vScale may not.
    EXPECT_FALSE(container->IsControllableParam(u"m_vScale"));
}
