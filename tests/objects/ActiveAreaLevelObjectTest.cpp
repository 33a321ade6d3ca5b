// The active rect and the active mesh without a device: their regions, depth and bounds, clones,
// records and property lists.

#include "core/EditParamValue.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveMeshLevelObject.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "render/GERMaterial.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{
// Adds nothing to LevelObjectTest; the tests below use its renderer and its Save and Load helpers.
class ActiveAreaTest : public LevelObjectTest
{
};
} // namespace

TEST_F(ActiveAreaTest, ARectIsHitOnItsEdgesAndNotBeyond)
{
    HeldObject<CGActiveRectLevelObject> rect(
        LevelTest::Create<CGActiveRectLevelObject>(EGLevObjClass_ActiveRect));
    EXPECT_EQ(rect->m_nFlags, 0xC6u);
    EXPECT_EQ(rect->m_nAvailableFlags, GELEVOBJ_DEFAULT_AVAILABLE | 0xC6u);
    rect->SetPos(100.0f, 100.0f, 2.0f);
    // The rect's z adds to the position's z, so 2 + 1 gives the depth 3 that both HitTest and
    // GetDepth report.
    rect->m_rcActiveRect.z = 1.0f;
    const struct
    {
        float x, y;
        bool hit;
    } points[] = {{84, 84, true}, {116, 116, true}, {100, 100, true}, {117, 100, false}, {100, 83.9f, false}};
    for (const auto& p : points)
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        float fDepth = 0.0f;
        EXPECT_EQ(rect->HitTest(p.x, p.y, &fDepth), p.hit);
        if (p.hit)
        {
            EXPECT_FLOAT_EQ(fDepth, 3.0f);
        }
    }
    EXPECT_FLOAT_EQ(rect->GetDepth(), 3.0f);

    // Drawing off: nothing drawn, hit as before.
    rect->m_blEnableDrawing = false;
    // Render answers false when drawing is off, yet the object still takes hits.
    EXPECT_FALSE(rect->Render(m_renderer));
    EXPECT_TRUE(rect->HitTest(84.0f, 84.0f, nullptr));

    // Bounds in the holder's space or in the world.
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_vPos.Set(10.0f, 20.0f, 0.0f);
    // Held by a container at (10, 20), the local rect stays 84..116. The world rect moves by the
    // container's offset to 94..126 by 104..136, and its z of 3 is unchanged.
    container->AddObject(rect.get());
    CGRect rc;
    ASSERT_TRUE(rect->GetRect(&rc, false));
    EXPECT_EQ(rc, CGRect(84.0f, 84.0f, 116.0f, 116.0f, 3.0f));
    ASSERT_TRUE(rect->GetRect(&rc, true));
    EXPECT_EQ(rc, CGRect(94.0f, 104.0f, 126.0f, 136.0f, 3.0f));
    // With no rectangle to fill, GetRect answers false.
    EXPECT_FALSE(rect->GetRect(nullptr, true));
}

TEST_F(ActiveAreaTest, AMeshWithoutGeometryHasOnlyItsDepth)
{
    HeldObject<CGActiveMeshLevelObject> mesh(
        LevelTest::Create<CGActiveMeshLevelObject>(EGLevObjClass_ActiveMesh));
    // A mesh with no geometry has no area to hit or bound. Its depth is just the position's z of
    // 7, and Render still succeeds.
    mesh->SetPos(5.0f, 5.0f, 7.0f);
    EXPECT_FALSE(mesh->HitTest(5.0f, 5.0f, nullptr));
    CGRect rc;
    EXPECT_FALSE(mesh->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(mesh->GetDepth(), 7.0f);
    EXPECT_TRUE(mesh->Render(m_renderer)); // an empty outline
}

TEST_F(ActiveAreaTest, AMeshTakesItsGeometryAsARegionAndItsCloneSharesIt)
{
    HeldObject<CGActiveMeshLevelObject> mesh(new CGActiveMeshLevelObject());
    CEditParamValue value;
    {
        Held<CGExpSimpleGeometryR> quad(
            Quad(QuadGeometry::Desc(u"area").Texture(u"area.png").Size(20.0f, 20.0f)));
        // The source quad has a material. That makes the null material on the mesh's geometry
        // below a real check that the mesh's copy carries none.
        ASSERT_NE(quad->PeekVFGR()->GetVFG()->GetMaterial(), nullptr);
        value.SetObject(quad.get());
    }
    ASSERT_TRUE(mesh->SetParam(u"m_pGeom", value));
    // Clears the value's object so the value no longer points at the quad.
    value.SetObject(nullptr);
    ASSERT_NE(mesh->m_pGeom, nullptr);
    EXPECT_EQ(mesh->m_pGeom->PeekVFGR()->GetVFG()->GetMaterial(), nullptr);
    mesh->SetPos(50.0f, 60.0f, 0.0f);
    // The 20 by 20 quad around the origin, moved to (50, 60), covers 40..60 by 50..70. The point
    // (59, 69) is inside, and x = 61 is past the right edge.
    EXPECT_TRUE(mesh->HitTest(59.0f, 69.0f, nullptr));
    EXPECT_FALSE(mesh->HitTest(61.0f, 60.0f, nullptr));

    HeldObject<CGActiveMeshLevelObject> clone(static_cast<CGActiveMeshLevelObject*>(mesh->Clone()));
    EXPECT_EQ(std::u16string(clone->GetName()), u"mesh__clone");
    // The clone holds the same geometry pointer, so it hits exactly where the original does and
    // has the same bounds.
    EXPECT_EQ(clone->m_pGeom, mesh->m_pGeom);
    for (const CGVector3& p : {CGVector3(50, 60, 0), CGVector3(41, 51, 0), CGVector3(39, 60, 0)})
        EXPECT_EQ(clone->HitTest(p.x, p.y, nullptr), mesh->HitTest(p.x, p.y, nullptr));
    CGRect rc;
    ASSERT_TRUE(clone->GetRect(&rc, false));
    EXPECT_EQ(rc.left, 40.0f);
    EXPECT_EQ(rc.bottom, 70.0f);

    // Another object's value is refused.
    HeldObject<CGActiveRectLevelObject> rect(new CGActiveRectLevelObject());
    value.SetObject(rect.get());
    // A value holding an object that is not geometry is refused, and the geometry set earlier
    // stays in place.
    EXPECT_FALSE(mesh->SetParam(u"m_pGeom", value));
    EXPECT_NE(mesh->m_pGeom, nullptr);
    value.SetObject(nullptr);
}

TEST_F(ActiveAreaTest, RecordsRoundTrip)
{
    HeldObject<CGActiveRectLevelObject> rect(new CGActiveRectLevelObject());
    rect->SetName(u"door");
    rect->SetPos(1.0f, 2.0f, 3.0f);
    rect->m_rcActiveRect.Set(-5.0f, -6.0f, 7.0f, 8.0f, 9.0f);
    rect->m_blEnableDrawing = false;
    HeldObject<CGActiveMeshLevelObject> mesh(new CGActiveMeshLevelObject());
    mesh->TakeGeometry(Held<CGExpSimpleGeometryR>(Quad(QuadGeometry::Desc(u"m"))).get());
    mesh->SetPos(4.0f, 5.0f, 6.0f);
    HeldObject<CGActiveMeshLevelObject> empty(new CGActiveMeshLevelObject());
    // Covers a rect with drawing off, a mesh with geometry and a mesh without any. Each must load
    // with the same class and name, and saving it again must give the same bytes.
    for (CGLevelObject* pObject :
         {static_cast<CGLevelObject*>(rect.get()), static_cast<CGLevelObject*>(mesh.get()),
          static_cast<CGLevelObject*>(empty.get())})
    {
        SCOPED_TRACE(testing::PrintToString(std::u16string(pObject->GetName())));
        const std::string bytes = Save(pObject);
        bool blLoaded = false;
        HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
        ASSERT_TRUE(back);
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(back->GetObjectClass(), pObject->GetObjectClass());
        EXPECT_EQ(std::u16string(back->GetName()), std::u16string(pObject->GetName()));
        EXPECT_EQ(Save(back.get()), bytes);
    }
}

TEST_F(ActiveAreaTest, PropertyLists)
{
    HeldObject<CGActiveRectLevelObject> rect(new CGActiveRectLevelObject());
    HeldObject<CGActiveMeshLevelObject> mesh(new CGActiveMeshLevelObject());
    // Both lists have 33 entries. The mesh's list still closes with the rect's group end at 32,
    // although it has no m_rcActiveRect entry.
    EXPECT_EQ(rect->GetParamCount(), 33);
    EXPECT_EQ(mesh->GetParamCount(), 33);
    EXPECT_EQ(std::u16string(rect->GetParamName(28)), u"ActiveRect Object");
    EXPECT_EQ(std::u16string(mesh->GetParamName(32)), u"__ActiveRect Object");
    EXPECT_EQ(rect->GetParamType(u"m_rcActiveRect"), EGParamType_Rect);
    EXPECT_EQ(mesh->GetParamType(u"m_rcActiveRect"), EGParamType_None);
    EXPECT_EQ(mesh->GetParamClassID(u"m_pGeom"), 0x300);
    EXPECT_EQ(rect->QueryInterface(EGInterfaceID_EditParams), nullptr);

    CEditParamValue value;
    value.SetRect(CGRect(-1, -2, 3, 4, 5));
    ASSERT_TRUE(rect->SetParam(u"m_rcActiveRect", value));
    EXPECT_EQ(rect->m_rcActiveRect, CGRect(-1, -2, 3, 4, 5));
    // The same value, now a bool, is refused by the rect property but accepted by the mesh's
    // drawing switch.
    value.SetBool(false);
    EXPECT_FALSE(rect->SetParam(u"m_rcActiveRect", value));
    ASSERT_TRUE(mesh->SetParam(u"m_blEnableDrawing", value));
    EXPECT_FALSE(mesh->m_blEnableDrawing);
    ASSERT_TRUE(rect->GetParam(u"m_vPos", value));
    EXPECT_EQ(value.m_nType, EGParamType_Vector3);

    // Clear puts the active rect back to 32 by 32 around the origin with z 0, which is the size
    // the hit test above relies on.
    rect->Clear();
    EXPECT_EQ(rect->m_rcActiveRect, CGRect(-16, -16, 16, 16, 0));
}
