// The path object without a device: objects moved along an ellipse and a spline, their turn along the
// curve, the end of a spline run, attaching and removing, clones, the property list and records.

#include <cmath>
#include <numbers>
#include <string>

#include "core/EditParamValue.h"
#include "core/TimeFunction.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/PathLevelObject.h"
#include "objects/StaticLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// A float pi for tick lengths and expected angles. A tick of PI / 2 moves a point a quarter turn
// round an ellipse, so on the 100 by 50 ellipse below it lands at (0, 50).
constexpr float PI = std::numbers::pi_v<float>;

// A curve that always heads a little past the x axis, as rounding can leave a unit vector.
class CRoundedHeading : public CGBaseTimeFunction
{
public:
    // The curve's position is simply (t, 0, 0). At 0.5 s the object therefore stands 0.5 units
    // right of the path's origin.
    CGVector3& Evaluate(CGVector3& vOut, float t) override
    {
        vOut.Set(t, 0.0f, 0.0f);
        return vOut;
    }
    // The heading's x component sits just above 1, outside the domain of an arc cosine. The test
    // using this curve expects a finite angle of -0 from it, not NaN.
    CGVector3& GetDirection(CGVector3& vOut, float) override
    {
        vOut.Set(1.0000002f, 0.0f, 0.0f);
        return vOut;
    }
};

// Builds paths over ellipses and straight splines and reads back where their objects went.
// m_nStamp gives each Tick a new stamp, because the path ignores a second update carrying the
// stamp it has already seen.
class PathTest : public LevelObjectTest
{
protected:
    // An active rect at the origin with the given depth. Path gives each rect depth 3, so the
    // tests can check that moving an object along the curve leaves its z alone.
    static CGActiveRectLevelObject* Rect(const char16_t* name, float z = 0.0f)
    {
        auto* p = new CGActiveRectLevelObject();
        p->SetName(name);
        p->m_vPos.Set(0.0f, 0.0f, z);
        return p;
    }
    // AddObject must succeed. The caller's creation reference is then dropped, so the object lives
    // on through the path's hold alone.
    static void Attach(CGPathLevelObject* pPath, CGLevelObject* pObject)
    {
        ASSERT_TRUE(pPath->AddObject(pObject));
        pObject->Release();
    }
    static CGEllipseTimeFinction* Ellipse(float a, float b)
    {
        // The factory hands back one reference, which Path passes on to the path and then
        // releases.
        auto* p = static_cast<CGEllipseTimeFinction*>(GETimeFunction_Create(EGTimeFunction_Ellipse));
        p->m_fA = a;
        p->m_fB = b;
        return p;
    }
    // A straight spline from the origin to the point, run at 100 units per second.
    static CGSplineVectorFinction* Line(float x, float y)
    {
        auto* p = static_cast<CGSplineVectorFinction*>(GETimeFunction_Create(EGTimeFunction_Spline));
        p->AddKey(CGVector3(0.0f, 0.0f, 0.0f));
        p->AddKey(CGVector3(x, y, 0.0f));
        // At 100 units per second a 100-unit line takes 1 s, so after 0.5 s the object stands at x
        // = 50.
        p->SetSpeed(100.0f);
        return p;
    }
    // A path at the point over the curve (the path takes its own reference), holding n rects.
    static CGPathLevelObject* Path(CGTimeFunction* pFunction, int n, float x = 0.0f, float y = 0.0f)
    {
        auto* p = new CGPathLevelObject();
        p->m_vPos.Set(x, y, 0.0f);
        p->SetFunction(pFunction);
        // A null curve is allowed and gives a path whose objects stay at their stored points, so
        // there is nothing to release.
        if (pFunction)
            pFunction->Release();
        for (int i = 0; i < n; ++i)
            Attach(p, Rect(i == 0 ? u"first" : u"second", 3.0f));
        return p;
    }
    // The stamp is raised before the call, so the first tick carries 1 and no two ticks share a
    // stamp.
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }
    static CGVector3 PosOf(CGPathLevelObject* pPath, int i)
    {
        // The object is fetched again on each call, so the position read is the one left by the
        // latest tick.
        Held<CGLevelObject> object(pPath->GetObject(i));
        CGVector3 v;
        object->GetPos(v);
        return v;
    }
    static float AngleOf(CGPathLevelObject* pPath, int i)
    {
        Held<CGLevelObject> object(pPath->GetObject(i));
        // GetAngleZ holds the turn the path gives an object from the curve's heading while
        // m_blUseDirection is on.
        return object->GetAngleZ();
    }

    int m_nStamp = 0;
};

} // namespace

TEST_F(PathTest, ObjectsFollowTheEllipseKeepingTheirOwnDepth)
{
    // An ellipse of a = 100, b = 50 round (400, 300), holding one rect of depth 3.
    HeldObject<CGPathLevelObject> path(Path(Ellipse(100.0f, 50.0f), 1, 400.0f, 300.0f));
    // A new path starts visible and asking for time updates.
    EXPECT_EQ(path->m_nFlags & (EGLevObjFlag_Visible | EGLevObjFlag_WantTU),
              EGLevObjFlag_Visible | EGLevObjFlag_WantTU);
    EXPECT_TRUE(path->IsContainer());
    // After a quarter turn, x = 100·cos(PI/2) ≈ 0 and y = 50·sin(PI/2) = 50. Adding the path's
    // (400, 300) gives the world point (400, 350).
    Tick(path.get(), PI / 2.0f);
    const CGVector3 v = PosOf(path.get(), 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v.z, 3.0f);
    // Positions are in the path's space; the path adds its own position.
    CGVector3 world;
    Held<CGLevelObject> object(path->GetObject(0));
    object->GetWorldPos(world);
    EXPECT_NEAR(world.x, 400.0f, 1e-3f);
    EXPECT_NEAR(world.y, 350.0f, 1e-3f);
    // A second update in the same tick is refused.
    path->OnTimeUpdate(m_nStamp, 1.0f);
    EXPECT_NEAR(PosOf(path.get(), 0).y, 50.0f, 1e-3f);
}

TEST_F(PathTest, TwoObjectsOnOneEllipseStartTogetherAfterALoad)
{
    HeldObject<CGPathLevelObject> path(Path(Ellipse(100.0f, 100.0f), 2));
    // The second object is set 1 s ahead with a factor of 2.5, so after 0.5 s the two stand more
    // than 10 units apart in x.
    path->GetAttachment(1)->fTime = 1.0f;
    path->GetAttachment(1)->fFactor = 2.5f;
    Tick(path.get(), 0.5f);
    EXPECT_GT(std::fabs(PosOf(path.get(), 0).x - PosOf(path.get(), 1).x), 10.0f);

    // The record keeps fFactor but writes no fTime. After loading, both attachments start at time
    // 0 and the same tick puts them on the same point.
    HeldObject<CGPathLevelObject> loaded(LoadAs<CGPathLevelObject>(Save(path.get())));
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->GetAttachment(1)->fTime, 0.0f);
    EXPECT_FLOAT_EQ(loaded->GetAttachment(1)->fFactor, 2.5f);
    Tick(loaded.get(), 0.5f);
    EXPECT_FLOAT_EQ(PosOf(loaded.get(), 0).x, PosOf(loaded.get(), 1).x);
    EXPECT_FLOAT_EQ(PosOf(loaded.get(), 0).y, PosOf(loaded.get(), 1).y);
}

TEST_F(PathTest, ObjectsTurnAlongTheirHeading)
{
    const struct
    {
        float x, y;
        float angle;
    } cases[] = {
        {100.0f, 0.0f, 0.0f},                      // right
        {0.0f, 100.0f, -PI / 2.0f},                // down the screen
        {0.0f, -100.0f, -(2.0f * PI - PI / 2.0f)}, // up: -(2 pi - a)
        {-100.0f, 0.0f, -PI},                      // left
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        HeldObject<CGPathLevelObject> path(Path(Line(c.x, c.y), 0));
        Attach(path.get(), new CGStaticLevelObject()); // an object that turns
        // 0.25 s at 100 units per second puts the object 25 units along the 100-unit line, well
        // short of its end.
        Tick(path.get(), 0.25f);
        EXPECT_NEAR(AngleOf(path.get(), 0), c.angle, 1e-3f);
        // With the heading switched off, the path leaves the angle alone: the 0.25 set by hand
        // survives the next tick at 0.5 s.
        path->m_blUseDirection = false;
        Held<CGLevelObject>(path->GetObject(0))->SetAngleZ(0.25f);
        Tick(path.get(), 0.25f);
        EXPECT_FLOAT_EQ(AngleOf(path.get(), 0), 0.25f);
    }
}

TEST_F(PathTest, AHeadingRoundedPastOneGivesAnAngleNotNaN)
{
    HeldObject<CGPathLevelObject> path(Path(new CRoundedHeading(), 0));
    Attach(path.get(), new CGStaticLevelObject());
    Tick(path.get(), 0.5f);
    EXPECT_FALSE(std::isnan(AngleOf(path.get(), 0)));
    // Since -0 compares equal to 0, this checks that the rounded heading yields a zero angle as
    // well as a number.
    EXPECT_FLOAT_EQ(AngleOf(path.get(), 0), -0.0f);
}

TEST_F(PathTest, AtTheSplinesEndTheObjectJumpsToTheOriginAndThePathStops)
{
    // Runs once without and once with the run-over flags in the available set. Only the second run
    // should see them raised when the spline ends.
    for (const bool blLogicAvailable : {false, true})
    {
        SCOPED_TRACE(blLogicAvailable);
        HeldObject<CGPathLevelObject> path(Path(Line(100.0f, 0.0f), 1, 300.0f, 200.0f));
        if (blLogicAvailable)
            path->m_nAvailableFlags |= CGPathLevelObject::RUN_OVER_FLAGS;
        // 0.5 s at 100 units per second is 50 units along, halfway down the 100-unit line.
        Tick(path.get(), 0.5f);
        EXPECT_NEAR(PosOf(path.get(), 0).x, 50.0f, 1e-2f);
        // The total of 1.1 s passes the line's 1 s end. The object jumps back to the path's
        // origin, its depth of 3 kept and its time reset to 0, and the path stops asking for time
        // updates.
        Tick(path.get(), 0.6f);
        const CGVector3 v = PosOf(path.get(), 0);
        EXPECT_FLOAT_EQ(v.x, 0.0f);
        EXPECT_FLOAT_EQ(v.y, 0.0f);
        EXPECT_FLOAT_EQ(v.z, 3.0f);
        EXPECT_FLOAT_EQ(path->GetAttachment(0)->fTime, 0.0f);
        EXPECT_EQ(path->m_nFlags & EGLevObjFlag_WantTU, 0u);
        EXPECT_EQ(path->m_nFlags & CGPathLevelObject::RUN_OVER_FLAGS,
                  blLogicAvailable ? CGPathLevelObject::RUN_OVER_FLAGS : 0u);
    }
}

TEST_F(PathTest, WithoutCurveObjectsStayAtTheirStoredPoints)
{
    HeldObject<CGPathLevelObject> path(Path(nullptr, 1));
    // With no curve, vPoint is the object's position on every tick.
    path->GetAttachment(0)->vPoint.Set(12.0f, 34.0f, 0.0f);
    Tick(path.get(), 1.0f);
    EXPECT_FLOAT_EQ(PosOf(path.get(), 0).x, 12.0f);
    EXPECT_FLOAT_EQ(PosOf(path.get(), 0).y, 34.0f);
}

TEST_F(PathTest, RemovingByIndexClearsTheObjectByPointerDoesNot)
{
    // The creation references of both rects were handed to the path, so these holders take the
    // references GetObject returns.
    HeldObject<CGPathLevelObject> path(Path(nullptr, 2));
    // A cleared rect is back at the origin.
    HeldObject<CGActiveRectLevelObject> first(static_cast<CGActiveRectLevelObject*>(path->GetObject(0)));
    HeldObject<CGActiveRectLevelObject> second(static_cast<CGActiveRectLevelObject*>(path->GetObject(1)));
    first->m_vPos.Set(5.0f, 6.0f, 7.0f);
    second->m_vPos.Set(5.0f, 6.0f, 7.0f);
    EXPECT_EQ(first->GetParentObject(), path.get());

    // Removal by pointer unlinks the parent but keeps the position set above. A second removal of
    // the same pointer finds nothing and fails.
    EXPECT_TRUE(path->RemoveObject(second.get()));
    EXPECT_EQ(second->GetParentObject(), nullptr);
    EXPECT_FLOAT_EQ(second->m_vPos.x, 5.0f);
    EXPECT_FALSE(path->RemoveObject(second.get()));

    // Removal by index clears the rect back to the origin. On the now empty path, index 0 fails,
    // and adding null is refused.
    EXPECT_TRUE(path->RemoveObjectAt(0));
    EXPECT_EQ(first->GetParentObject(), nullptr);
    EXPECT_FLOAT_EQ(first->m_vPos.x, 0.0f);
    EXPECT_EQ(path->GetObjectCount(), 0);
    EXPECT_FALSE(path->RemoveObjectAt(0));
    EXPECT_FALSE(path->AddObject(nullptr));
}

TEST_F(PathTest, ACloneSharesTheCurveAndLinksItsClonedObjects)
{
    HeldObject<CGPathLevelObject> frame(new CGPathLevelObject()); // any IGLVCAPI serves as a frame
    HeldObject<CGPathLevelObject> path(Path(Ellipse(10.0f, 10.0f), 1, 50.0f, 60.0f));
    path->SetFrame(frame.get());
    path->m_blUseDirection = false;
    path->GetAttachment(0)->fTime = 2.0f;
    // The clone points at the same curve object rather than a copy. It keeps the position and
    // attachment time but comes back with m_blUseDirection on, though the source had it off. Its
    // object is a fresh copy whose parent is the clone and whose frame is the clone's frame.
    HeldObject<CGPathLevelObject> clone(static_cast<CGPathLevelObject*>(path->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"path__clone");
    EXPECT_EQ(clone->GetFunction(), path->GetFunction());
    EXPECT_TRUE(clone->m_blUseDirection);
    EXPECT_FLOAT_EQ(clone->m_vPos.y, 60.0f);
    EXPECT_FLOAT_EQ(clone->GetAttachment(0)->fTime, 2.0f);
    HeldObject<CGLevelObject> copy(clone->GetObject(0));
    HeldObject<CGLevelObject> original(path->GetObject(0));
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->GetParentObject(), clone.get());
    EXPECT_EQ(copy->GetFrame(), clone->GetFrame());
}

TEST_F(PathTest, LookupsHitTestsAndFlagsGoToTheAttachedObjects)
{
    HeldObject<CGPathLevelObject> path(Path(nullptr, 2, 100.0f, 100.0f));
    path->SetName(u"birds");
    // A path lookup is the path's name, a backslash and the child's name. The path's own GetPath
    // ends in that backslash.
    Held<CGLevelObject> found(path->FindObjectByPath(u"birds\\second"));
    ASSERT_TRUE(found);
    EXPECT_EQ(path->IndexOfObject(found.get()), 1);
    CGString strPath;
    path->GetPath(strPath);
    EXPECT_EQ(std::u16string(strPath.GetText()), u"birds\\");
    float fDepth = 0.0f;
    // (110, 90) is 10 units right of and 10 above the path at (100, 100), within the 16-unit half
    // width of a rect centred there. The hit reports the rect's depth of 3, and (200, 200) misses.
    EXPECT_TRUE(path->HitTest(110.0f, 90.0f, &fDepth)); // the rects are 32 x 32 round the path's origin
    EXPECT_FLOAT_EQ(fDepth, 3.0f);
    EXPECT_FALSE(path->HitTest(200.0f, 200.0f, &fDepth));
    EXPECT_FLOAT_EQ(path->GetDepth(), 3.0f);
    // Clearing Visible on the path reaches its attached objects too.
    path->ChangeFlags(0, EGLevObjFlag_Visible);
    EXPECT_EQ(found->m_nFlags & EGLevObjFlag_Visible, 0u);
}

// The path's position is added after its holder's transform, in world units: a path at (10, 0) in a
// container at (100, 0) scaled twice stands at (110, 0), where its world position says.
TEST_F(PathTest, TheWorldMatrixAddsThePositionAfterTheHolders)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_vPos.Set(100.0f, 0.0f, 0.0f);
    container->m_vScale.Set(2.0f, 2.0f, 1.0f);
    CGPathLevelObject* pPath = Path(nullptr, 0, 10.0f, 0.0f);
    ASSERT_TRUE(container->AddObject(pPath));
    pPath->Release();
    CGMatrix4 mtx;
    ASSERT_TRUE(pPath->GetWorldMatrix(mtx));
    // 110 is the container's 100 plus the path's own 10, not 100 + 2·10 = 120. The path's position
    // is added after the scale, while m[0][0] = 2 shows the holder's scale is still applied.
    EXPECT_FLOAT_EQ(mtx.m[3][0], 110.0f);
    EXPECT_FLOAT_EQ(mtx.m[0][0], 2.0f);
    CGVector3 vWorld;
    pPath->GetWorldPos(vWorld);
    EXPECT_EQ(vWorld, CGVector3(110.0f, 0.0f, 0.0f));

    HeldObject<CGPathLevelObject> alone(Path(nullptr, 0, 10.0f, 5.0f));
    ASSERT_TRUE(alone->GetWorldMatrix(mtx));
    // With no holder, the translation is just the path's own position.
    EXPECT_FLOAT_EQ(mtx.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(mtx.m[3][1], 5.0f);
}

// Clearing a path takes apart an attached container that nothing else holds, whose children would
// otherwise keep it, and only releases an object held elsewhere, whose state and parent link it keeps.
TEST_F(PathTest, ClearingTakesAttachedContainersApartAndLetsGoOfPlainObjects)
{
    // The test keeps its own reference to the plain rect, so the path is not its only holder.
    Held<CGActiveRectLevelObject> plain(Rect(u"plain", 7.0f));
    auto* pBox = new CGContainerLevelObject();
    CGActiveRectLevelObject* pBoxed = Rect(u"boxed");
    // The container takes the boxed rect. Its creation reference is adopted by the Held at the end
    // of the test.
    pBox->AddObject(pBoxed);
    {
        HeldObject<CGPathLevelObject> path(Path(nullptr, 0));
        ASSERT_TRUE(path->AddObject(plain.get()));
        Attach(path.get(), pBox);
    }
    Held<CGActiveRectLevelObject> boxed(pBoxed);
    ASSERT_NE(boxed->GetParentObject(), nullptr);
    EXPECT_EQ(boxed->GetParentObject()->GetObjectCount(), 0) << "the container was taken apart";
    EXPECT_EQ(boxed->GetRefCount(), 1) << "the container let go of its child";
    ASSERT_NE(plain->GetParentObject(), nullptr);
    EXPECT_EQ(plain->GetParentObject()->GetObjectCount(), 0);
    // Rect set depth 7 and no tick ever moved the object, so the unchanged (0, 0, 7) shows that
    // clearing did not reset it.
    EXPECT_EQ(plain->m_vPos, CGVector3(0.0f, 0.0f, 7.0f)) << "a plain object is not cleared";
}

TEST_F(PathTest, TheCurveIsChosenThroughThePropertyList)
{
    HeldObject<CGPathLevelObject> path(new CGPathLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    // The path adds five entries to the base list.
    EXPECT_EQ(path->GetParamCount(), base->GetParamCount() + 5);
    EXPECT_EQ(std::u16string(path->GetParamTypeName(u"m_pFunc")), u"CEditParams_TimeFunction");
    // m_pFunc offers two curve classes. Index 1 is named "Spline", and an index beyond them, such
    // as 7, gives EGTimeFunction_None.
    EXPECT_EQ(path->GetParamClassCount(u"m_pFunc"), 2);
    EXPECT_EQ(std::u16string(path->GetParamClassNameAt(u"m_pFunc", 1)), u"Spline");
    EXPECT_EQ(path->GetParamClassIDAt(u"m_pFunc", 7), EGTimeFunction_None);
    EXPECT_TRUE(path->CreateParamObject(u"m_pFunc", EGTimeFunction_Spline));
    EXPECT_EQ(path->GetFunction()->GetCLSID(), GE_CLSID_SPLINE_VECTOR_FUNCTION);
    // Asking for a class id the list does not offer fails and leaves the path without a curve,
    // dropping the spline made just above.
    EXPECT_FALSE(path->CreateParamObject(u"m_pFunc", 2));
    EXPECT_EQ(path->GetFunction(), nullptr);

    CEditParamValue value;
    Held<CGEllipseTimeFinction> ellipse(Ellipse(1.0f, 2.0f));
    // Setting an object that is a curve installs it as the path's curve. A non-curve object is
    // refused and leaves the earlier curve in place.
    value.SetObject(ellipse.get());
    EXPECT_TRUE(path->SetParam(u"m_pFunc", value));
    EXPECT_EQ(path->GetFunction(), ellipse.get());
    value.SetObject(path.get()); // not a curve
    EXPECT_FALSE(path->SetParam(u"m_pFunc", value));
    EXPECT_EQ(path->GetFunction(), ellipse.get());
    value.SetBool(false);
    EXPECT_TRUE(path->SetParam(u"m_blUseDirection", value));
    EXPECT_FALSE(path->m_blUseDirection);
}

TEST_F(PathTest, RecordsRoundTripByteForByte)
{
    // An ellipse path holding a rect and a container of two rects; a spline path holding one rect.
    HeldObject<CGPathLevelObject> ellipse(Path(Ellipse(120.0f, 40.0f), 1, 10.0f, 20.0f));
    // The group takes each rect, and the creation reference is dropped, so the group is their only
    // holder.
    auto* pGroup = new CGContainerLevelObject();
    for (const char16_t* name : {u"a", u"b"})
    {
        CGLevelObject* pRect = Rect(name);
        pGroup->AddObject(pRect);
        pRect->Release();
    }
    Attach(ellipse.get(), pGroup);
    // Index 1 is the group, attached after the rect that Path made.
    ellipse->GetAttachment(1)->fFactor = 0.5f;
    HeldObject<CGPathLevelObject> spline(Path(Line(300.0f, 100.0f), 1));
    spline->m_blUseDirection = false;

    for (CGPathLevelObject* p : {ellipse.get(), spline.get()})
    {
        const std::string bytes = Save(p);
        bool blLoaded = false;
        HeldObject<CGPathLevelObject> loaded(LoadAs<CGPathLevelObject>(bytes, &blLoaded));
        ASSERT_TRUE(blLoaded);
        // Saving the loaded object must give the very same bytes. The first child must point back
        // to the loaded path as its parent.
        EXPECT_EQ(Save(loaded.get()), bytes);
        EXPECT_EQ(loaded->GetObjectCount(), p->GetObjectCount());
        HeldObject<CGLevelObject> first(loaded->GetObject(0));
        EXPECT_EQ(first->GetParentObject(), loaded.get());
    }
}

TEST_F(PathTest, BadRecordsFailWithoutCrashing)
{
    HeldObject<CGPathLevelObject> path(Path(Line(100.0f, 0.0f), 2));
    const std::string bytes = Save(path.get());
    // Cuts just short of the end, at half, and at 20 bytes must all report failure rather than
    // yield a half-read object.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t{20}})
    {
        SCOPED_TRACE(cut);
        bool blLoaded = true;
        HeldObject<CGLevelObject> loaded(Load(bytes.substr(0, cut), &blLoaded));
        EXPECT_FALSE(blLoaded);
    }
    // A huge attachment count where the count stands (after the curve, before the first attachment).
    HeldObject<CGPathLevelObject> empty(Path(nullptr, 0));
    std::string bare = Save(empty.get());
    ASSERT_GE(bare.size(), 4u);
    // An empty path's record ends with its attachment count, since nothing follows it, so its last
    // four bytes are the count.
    bare.replace(bare.size() - 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    bool blLoaded = true;
    HeldObject<CGLevelObject> huge(Load(bare, &blLoaded));
    EXPECT_FALSE(blLoaded);
    // A negative one holds no attachment: the record is read whole.
    bare.replace(bare.size() - 4, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    // A negative count is read as no attachments, and loading succeeds with an empty path.
    HeldObject<CGLevelObject> none(Load(bare, &blLoaded));
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(none->GetObjectCount(), 0);
}
