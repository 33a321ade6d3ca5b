// The static object without a device: geometry selection by view mode, position and offsets, hit
// tests under its scale and rotation, clones, records of every version and its property list.

#include "objects/StaticLevelObject.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "level/LevelTestFixture.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Builds static objects with quad geometries and raw record bytes. It checks what the object
// shows, where it reports itself and what it reads back.
class StaticObjectTest : public LevelObjectTest
{
protected:
    // A static object whose three geometries are quads of different sizes and offsets.
    CGStaticLevelObject* MakeStatic()
    {
        auto* p = new CGStaticLevelObject();
        // The scene quad's offset (100, 50, 5) moves the reported position away from m_vPos; the
        // other two quads use different offsets.
        p->m_pGeometry = Quad(QuadGeometry::Desc(u"key").Size(40.0f, 20.0f).Offset(100.0f, 50.0f, 5.0f));
        p->m_pSmallGeometry =
            Quad(QuadGeometry::Desc(u"key_inv").Size(10.0f, 10.0f).Offset(3.0f, 4.0f, 0.0f));
        p->m_pMouseGeometry =
            Quad(QuadGeometry::Desc(u"key_cur").Size(16.0f, 16.0f).Offset(-2.0f, 0.0f, 0.0f));
        return p;
    }

    // The exported record of a quad, as the object record embeds it.
    std::string ExportedQuad(const char16_t* id)
    {
        // The geometry is written to bytes and then released, so the bytes stay usable after the
        // geometry is gone.
        CGExpSimpleGeometry* pGeometry = QuadGeometry::MakeExported(QuadGeometry::Desc(id));
        const std::string bytes =
            WriteWith([pGeometry](CGFile& file) { return pGeometry->Write(file); }, "geom");
        pGeometry->Release();
        return bytes;
    }
};

} // namespace

TEST_F(StaticObjectTest, WithoutGeometryNothingIsThere)
{
    // Made with no geometry, the object reports a fixed name that SetName does not change. It also
    // reports no depth, no hit, no rect and no drawing.
    HeldObject<CGStaticLevelObject> object(LevelTest::Create<CGStaticLevelObject>(EGLevObjClass_Static));
    EXPECT_EQ(std::u16string(object->GetName()), u"NULL geometry pointer");
    object->SetName(u"other");
    EXPECT_EQ(std::u16string(object->GetName()), u"NULL geometry pointer");
    EXPECT_EQ(object->GetDepth(), CGLevelObject::NO_DEPTH);
    EXPECT_FALSE(object->HitTest(0.0f, 0.0f, nullptr));
    CGRect rc;
    EXPECT_FALSE(object->GetRect(&rc, true));
    EXPECT_FALSE(object->Render(m_renderer));
    EXPECT_EQ(object->m_nFlags, EGLevObjFlag_Visible);
    CGVector3 v;
    object->GetPos(v);
    EXPECT_EQ(v, CGVector3());
}

TEST_F(StaticObjectTest, ViewModesSelectGeometryAndKeepThePosition)
{
    HeldObject<CGStaticLevelObject> object(MakeStatic());
    object->m_vPos.Set(10.0f, 20.0f, 0.0f);
    CGVector3 vPos;
    object->GetPos(vPos);
    // GetPos adds the scene offset: (10, 20, 0) + (100, 50, 5) = (110, 70, 5).
    EXPECT_EQ(vPos, CGVector3(110.0f, 70.0f, 5.0f));

    const struct
    {
        int mode;
        const char16_t* shown;
    } modes[] = {{EGLevObjViewMode_Inventory, u"key_inv"},
                 {EGLevObjViewMode_MouseCursor, u"key_cur"},
                 {EGLevObjViewMode_Frame, u"key"}};
    for (const auto& m : modes)
    {
        // Each view mode picks its geometry, yet GetPos keeps reporting (110, 70, 5).
        object->SetDragState(m.mode);
        EXPECT_EQ(std::u16string(object->SelectGeometry()->GetID()), m.shown);
        CGVector3 v;
        object->GetPos(v);
        EXPECT_EQ(v, vPos);
    }

    // Without its own geometry a view mode shows the scene geometry.
    GERef_Reset(object->m_pSmallGeometry);
    // With the inventory quad dropped, the inventory mode falls back to the scene quad.
    object->SetDragState(EGLevObjViewMode_Inventory);
    EXPECT_EQ(object->SelectGeometry(), object->m_pGeometry);

    // SetPos places the shown geometry's origin.
    object->SetPos(0.0f, 0.0f, 0.0f);
    // SetPos subtracts the offset of the shown quad, here the scene quad's (100, 50, 5), so
    // placing at the origin stores (-100, -50, -5).
    EXPECT_EQ(object->m_vPos, CGVector3(-100.0f, -50.0f, -5.0f));
    EXPECT_TRUE(object->HitTest(0.0f, 0.0f, nullptr));
}

TEST_F(StaticObjectTest, HitTestsDepthAndBoundsFollowScaleAndRotation)
{
    HeldObject<CGStaticLevelObject> object(new CGStaticLevelObject());
    // A 40 x 10 quad at z 2; scaled by 2 in x it spans x 160..240 and y 95..105 around (200, 100).
    object->m_pGeometry = Quad(QuadGeometry::Desc(u"bar").Size(40.0f, 10.0f).Z(2.0f));
    object->m_vPos.Set(200.0f, 100.0f, 3.0f);
    object->m_vScale.Set(2.0f, 1.0f, 1.0f);
    // x = 239 lies inside 160..240. y = 108 lies past 105, so the second test misses.
    EXPECT_TRUE(object->HitTest(239.0f, 100.0f, nullptr));
    EXPECT_FALSE(object->HitTest(200.0f, 108.0f, nullptr));
    // After the quarter turn the quad spans x 195..205 and y 60..140. (200, 138) hits while (239,
    // 100) now misses.
    object->m_fAngleZ = 1.5707964f; // a quarter turn: the bar stands upright
    float fDepth = 0.0f;
    EXPECT_TRUE(object->HitTest(200.0f, 138.0f, &fDepth));
    // The depth is the position's z 3 plus the quad's z 2.
    EXPECT_FLOAT_EQ(fDepth, 5.0f);
    EXPECT_FALSE(object->HitTest(239.0f, 100.0f, nullptr));
    EXPECT_FLOAT_EQ(object->GetDepth(), 5.0f);
    CGRect rc;
    ASSERT_TRUE(object->GetRect(&rc, false));
    EXPECT_NEAR(rc.left, 195.0f, 1e-3f);
    EXPECT_NEAR(rc.top, 60.0f, 1e-3f);
    EXPECT_NEAR(rc.right, 205.0f, 1e-3f);
    EXPECT_NEAR(rc.bottom, 140.0f, 1e-3f);
}

TEST_F(StaticObjectTest, ACloneHasDrawablesOfItsOwnOverTheSameMesh)
{
    HeldObject<CGStaticLevelObject> object(MakeStatic());
    object->m_vPos.Set(5.0f, 6.0f, 0.0f);
    object->m_fAngleZ = 0.5f;
    object->m_strEnableSound.Assign(u"click");
    HeldObject<CGStaticLevelObject> clone(static_cast<CGStaticLevelObject*>(object->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"key_clone");
    EXPECT_EQ(std::u16string(object->GetName()), u"key");
    // The clone has its own drawable objects. PeekVFGR shows both still share one mesh.
    EXPECT_NE(clone->m_pGeometry, object->m_pGeometry);
    EXPECT_EQ(clone->m_pGeometry->PeekVFGR(), object->m_pGeometry->PeekVFGR());
    EXPECT_EQ(std::u16string(clone->m_pSmallGeometry->GetID()), u"key_inv");
    EXPECT_FLOAT_EQ(clone->m_fAngleZ, 0.5f);
    EXPECT_EQ(std::u16string(clone->m_strEnableSound.GetText()), u"click");
    // The two points are inside and outside the scene quad, and the clone answers both the way the
    // original does.
    for (const CGVector3& p : {CGVector3(105.0f, 56.0f, 0.0f), CGVector3(90.0f, 40.0f, 0.0f)})
        EXPECT_EQ(clone->HitTest(p.x, p.y, nullptr), object->HitTest(p.x, p.y, nullptr));
}

TEST_F(StaticObjectTest, RecordWithThreeGeometriesRoundTrips)
{
    HeldObject<CGStaticLevelObject> object(MakeStatic());
    object->m_vPos.Set(1.0f, 2.0f, 3.0f);
    object->m_vScale.Set(0.5f, 1.5f, 1.0f);
    object->m_fAngleZ = 0.25f;
    object->m_nFlags |= EGLevObjFlag_Enable;
    const std::string bytes = Save(object.get());
    bool blLoaded = false;
    HeldObject<CGStaticLevelObject> back(LoadAs<CGStaticLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"key");
    ASSERT_NE(back->m_pMouseGeometry, nullptr);
    EXPECT_EQ(std::u16string(back->m_pMouseGeometry->GetID()), u"key_cur");
    EXPECT_EQ(back->m_vScale, CGVector3(0.5f, 1.5f, 1.0f));
    // Saving the loaded object yields the same bytes, including all three geometries, the scale
    // and the angle.
    EXPECT_EQ(Save(back.get()), bytes);
}

TEST_F(StaticObjectTest, OldRecordsKeepTheirDefaults)
{
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_Static;
    const std::string head = Save(base.get());
    const std::string geometry = ExportedQuad(u"door");

    // Version 1: the position, one ignored word, the scene and inventory geometries.
    Bytes v1;
    // Each geometry slot is a presence word: 1 is followed by the quad's record, 0 by nothing. The
    // object's name comes from the scene quad's id "door".
    v1.Raw(head).Int(1).Float(7.0f).Float(8.0f).Float(9.0f).Int(12345).Int(1).Raw(geometry).Int(0);
    HeldObject<CGStaticLevelObject> old1(LoadAs<CGStaticLevelObject>(v1.s));
    ASSERT_TRUE(old1);
    EXPECT_EQ(old1->m_vPos, CGVector3(7.0f, 8.0f, 9.0f));
    // Version 1 carries no scale or angle, so the defaults of 1 and 0 stay.
    EXPECT_EQ(old1->m_vScale, CGVector3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(old1->m_fAngleZ, 0.0f);
    EXPECT_EQ(std::u16string(old1->GetName()), u"door");
    EXPECT_EQ(old1->m_pSmallGeometry, nullptr);

    // Version 2: scale and angle, the ignored word, no cursor geometry.
    Bytes v2;
    v2.Raw(head).Int(2).Float(0).Float(0).Float(0).Float(2.0f).Float(2.0f).Float(1.0f).Float(0.5f);
    // The scene slot is empty and the inventory slot holds the quad. Version 2 has no cursor slot.
    v2.Int(0).Int(0).Int(1).Raw(geometry);
    bool blLoaded = false;
    HeldObject<CGStaticLevelObject> old2(LoadAs<CGStaticLevelObject>(v2.s, &blLoaded));
    ASSERT_TRUE(old2);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(old2->m_vScale, CGVector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(old2->m_pGeometry, nullptr);
    ASSERT_NE(old2->m_pSmallGeometry, nullptr);
    EXPECT_EQ(old2->m_pMouseGeometry, nullptr);

    // A present geometry whose record is not one: the read fails instead of going on out of step.
    Bytes broken;
    // The presence word says a geometry follows, but 7 is not a geometry record. The object is
    // still returned, with blLoaded set false.
    broken.Raw(head).Int(3).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Int(1).Int(7);
    HeldObject<CGStaticLevelObject> bad(LoadAs<CGStaticLevelObject>(broken.s, &blLoaded));
    ASSERT_TRUE(bad);
    EXPECT_FALSE(blLoaded);
}

TEST_F(StaticObjectTest, PropertyList)
{
    HeldObject<CGStaticLevelObject> object(MakeStatic());
    // Index 28 in the list of 36 is the heading of the static object's own properties.
    EXPECT_EQ(object->GetParamCount(), 36);
    EXPECT_EQ(std::u16string(object->GetParamName(28)), u"Static Level Object");
    EXPECT_EQ(std::u16string(object->GetParamDisplayName(u"m_pSmallGeometry")), u"InvGeometry");
    EXPECT_EQ(object->GetParamClassID(u"m_pMouseGeometry"), 0x300);
    EXPECT_EQ(object->GetParamClassID(u"m_vPos"), 0);

    CEditParamValue value;
    value.SetFloat(90.0f);
    // The angle is set in degrees and stored in radians: 90 becomes about 1.5707963, and reading
    // it back gives 90 again.
    ASSERT_TRUE(object->SetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(object->m_fAngleZ, 1.5707963f);
    ASSERT_TRUE(object->GetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(value.m_fValue, 90.0f);
    // A wrong type goes to the base, which does not know the name.
    value.SetInt(3);
    EXPECT_FALSE(object->SetParam(u"m_vPos", value));
    // Geometry properties ignore other types with success and take geometries.
    EXPECT_TRUE(object->SetParam(u"m_pGeometry", value));
    ASSERT_TRUE(object->GetParam(u"m_pSmallGeometry", value));
    // Setting the inventory quad read back makes the scene property hold that same pointer.
    ASSERT_TRUE(object->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(object->m_pGeometry, object->m_pSmallGeometry);
    // The "Delete" name clears the inventory geometry.
    EXPECT_TRUE(object->SetParam(u"m_pSmallGeometryDelete", value));
    EXPECT_EQ(object->m_pSmallGeometry, nullptr);
    // An object of another class is refused and the geometry kept: it would be drawn as a mesh.
    CGExpSimpleGeometryR* pKept = object->m_pGeometry;
    HeldObject<CGLevelObject> other(new CGLevelObject());
    value.SetObject(other.get());
    EXPECT_FALSE(object->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(object->m_pGeometry, pKept);
    value.SetObject(nullptr);

    EXPECT_TRUE(object->IsControllableParam(u"m_fAngleZ"));
    EXPECT_FALSE(object->IsControllableParam(u"m_pGeometry"));
    // The scale is exposed as a pointer to its x component.
    EXPECT_EQ(object->GetParamPtr(u"m_vScale"), &object->m_vScale.x);
    CEditParams* pControlable = object->QueryInterface(EGInterfaceID_Controlable);
    EXPECT_EQ(pControlable, object.get());
    // Released only when non-null, since a failed query leaves nothing to release.
    if (pControlable)
        pControlable->Release();
    EXPECT_EQ(object->QueryInterface(EGInterfaceID_TimeFunction), nullptr);
}
