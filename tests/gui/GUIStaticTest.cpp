// Static and rectangle controls without a device: records, hit tests and bounds, copies and the
// property tables.

#include <gtest/gtest.h>

#include "GUIControlRecordTest.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStatic3.h"
#include "render/ExpGeometryR.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using namespace GUITest;
using ExpRecordTest::Bytes;

namespace
{

// A render geometry of a 100 x 50 quad at z 0.25 from (0, 0), made without a renderer.
CGExpSimpleGeometryR* QuadGeometry()
{
    // Each object's reference is dropped once it has been handed on: the mesh after Create, the
    // render geometry after SetVFGR; the caller gets the one reference to the result.
    TVFG* mesh = new TVFG;
    MaterialTest::AppendQuad(*mesh, 0, 0, 100, 50, 0.25f, 0xFFFFFFFF);
    TVFGR* render = new TVFGR;
    render->Create(mesh, nullptr, false);
    mesh->Release();
    auto* geometry = new CGExpSimpleGeometryR;
    geometry->SetID(u"quad");
    geometry->SetVFGR(render);
    render->Release();
    return geometry;
}

// The fixture brings the deviceless renderer, the log in the test folder, RoundTrip and ReadBytes.
class GUIStaticRecordTest : public ControlRecordTest
{
};

TEST_F(GUIStaticRecordTest, RectRecordEndsWithItsPart)
{
    Tree<CGUIRect3> rect(new CGUIRect3);
    rect->SetID(u"frame");
    rect->m_dwColor = 0x80C0FFEE;
    rect->m_rcArea = CGRect(-10, 5, 30, 45, 0.5f);
    rect->m_blFillRect = true;
    std::string bytes;
    Tree<CGUIControl3> loaded = RoundTrip(rect.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    // The rect's part: a leading word 1, the colour as a 4-byte int, the area's five floats (its
    // fifth value here 0.5) and one byte for the fill. The colour exceeds INT32_MAX, so the cast
    // keeps its bit pattern as a negative int.
    const std::string part = Bytes()
                                 .Int(1)
                                 .Int(static_cast<std::int32_t>(0x80C0FFEE))
                                 .Float(-10)
                                 .Float(5)
                                 .Float(30)
                                 .Float(45)
                                 .Float(0.5f)
                                 .Byte(1)
                                 .s;
    // Only the end of the record is compared, since the base control's part comes first.
    EXPECT_EQ(bytes.substr(bytes.size() - part.size()), part);
    auto* back = static_cast<CGUIRect3*>(loaded.get());
    EXPECT_EQ(back->m_dwColor, 0x80C0FFEEu);
    EXPECT_EQ(back->m_rcArea, CGRect(-10, 5, 30, 45, 0.5f));
    EXPECT_TRUE(back->m_blFillRect);
}

TEST_F(GUIStaticRecordTest, StaticRecordCarriesItsGeometry)
{
    Tree<CGUIStatic3> picture(new CGUIStatic3);
    picture->SetGeometry(Held<CGExpSimpleGeometryR>(QuadGeometry()).get());
    picture->m_vPos.Set(200, 100, 0.5f);
    Tree<CGUIControl3> loaded = RoundTrip(picture.get());
    ASSERT_NE(loaded.get(), nullptr);
    CGExpSimpleGeometryR* geometry = static_cast<CGUIStatic3*>(loaded.get())->GetGeometry();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(std::u16string(geometry->GetID()), u"quad");
    CGRect bounds;
    ASSERT_TRUE(loaded->GetBounds(&bounds));
    // The quad spans 0..100 by 0..50; moved by the position (200, 100) it gives 200..300 by
    // 100..150. The depth 0.25 comes from the quad's z, not the position's 0.5.
    EXPECT_EQ(bounds, CGRect(200, 100, 300, 150, 0.25f));

    // Without geometry the presence word is 0 and nothing follows.
    Tree<CGUIStatic3> empty(new CGUIStatic3);
    std::string bytes;
    Tree<CGUIControl3> emptyLoaded = RoundTrip(empty.get(), &bytes);
    // The last 8 bytes are the leading word 1 and the presence word 0.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), Bytes().Int(1).Int(0).s);
    EXPECT_EQ(static_cast<CGUIStatic3*>(emptyLoaded.get())->GetGeometry(), nullptr);

    // A present geometry whose record cannot be read (class id 7) leaves the bytes after it out of step:
    // it ends the record with a log line. At the end of the file it only leaves the control without
    // geometry.
    const std::string broken = bytes.substr(0, bytes.size() - 4) + Bytes().Int(1).Int(7).s;
    CGFile atEnd;
    OpenBytes(atEnd, broken, "at_end.bin");
    Tree<CGUIControl3> bare(GEGUI_LoadChildControl(atEnd, nullptr, m_renderer, nullptr));
    ASSERT_NE(bare.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIStatic3*>(bare.get())->GetGeometry(), nullptr);
    EXPECT_TRUE(ReadLogLines(m_dir / "gui.log").empty());
    CGFile in;
    // One more zero word leaves bytes after the unreadable geometry, so the whole child read fails
    // with null, and the log names the control by its id "static_".
    OpenBytes(in, broken + Bytes().Int(0).s, "broken.bin");
    EXPECT_EQ(GEGUI_LoadChildControl(in, nullptr, m_renderer, nullptr), nullptr);
    const std::vector<std::string> log = ReadLogLines(m_dir / "gui.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "CGUIStatic3::Load() error: \"static_\" holds no geometry record it can read");
}

// A static or rect control saved into a file without room for the end of its record answers false.
TEST_F(GUIStaticRecordTest, ASaveCutShortAnswersFalse)
{
    Tree<CGUIStatic3> bare(new CGUIStatic3);
    Tree<CGUIStatic3> picture(new CGUIStatic3);
    picture->SetGeometry(Held<CGExpSimpleGeometryR>(QuadGeometry()).get());
    Tree<CGUIRect3> rect(new CGUIRect3);
    const struct
    {
        const char* what;
        CGUIControl3* control;
    } cases[] = {{"static without geometry", bare.get()},
                 {"static with geometry", picture.get()},
                 {"rect", rect.get()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A save short by 0 bytes fits; a save 1 or 4 bytes short must fail, whether the last word
        // is cut partly or entirely.
        EXPECT_TRUE(SaveWithRoomShort(c.control, 0));
        EXPECT_FALSE(SaveWithRoomShort(c.control, 1));
        EXPECT_FALSE(SaveWithRoomShort(c.control, 4));
    }
}

TEST(GUIRect, HitsItsTransformedAreaEdgesIncluded)
{
    Tree<CGUIRect3> rect(new CGUIRect3);
    // The area is 100 by 40 around the origin; scaled 2 in x and moved to (400, 300), it spans
    // 300..500 by 280..320.
    rect->m_rcArea = CGRect(-50, -20, 50, 20);
    rect->m_vPos.Set(400, 300, 0.75f);
    rect->m_vScale.Set(2, 1, 1);
    CGRect bounds;
    ASSERT_TRUE(rect->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(300, 280, 500, 320, 0));
    // Without a place to write them, no bounds are reported.
    EXPECT_FALSE(rect->GetBounds(nullptr));

    const struct
    {
        float x, y;
        bool hit;
    } points[] = {
        {300, 280, true}, {500, 320, true}, {400, 300, true}, {299.9f, 300, false}, {400, 320.1f, false},
    };
    for (const auto& p : points)
    {
        float depth = 0;
        EXPECT_EQ(rect->HitTest(p.x, p.y, &depth), p.hit) << p.x << ", " << p.y;
        if (p.hit)
        {
            // A hit reports the position's z, 0.75, as its depth.
            EXPECT_EQ(depth, 0.75f);
        }
    }
    // Turned a quarter, its bounds stand upright.
    rect->m_vScale.Set(1, 1, 1);
    // Turned a quarter about z, the 100 by 40 area becomes 40 wide and 100 tall around (400, 300):
    // 380..420 by 250..350.
    rect->m_fAngleZ = 1.5707964f;
    ASSERT_TRUE(rect->GetBounds(&bounds));
    EXPECT_NEAR(bounds.left, 380, 1e-3);
    EXPECT_NEAR(bounds.top, 250, 1e-3);
    EXPECT_NEAR(bounds.right, 420, 1e-3);
    EXPECT_NEAR(bounds.bottom, 350, 1e-3);
    rect->m_fAngleZ = 0.0f;

    // An area of no width is hit on its line only.
    rect->m_rcArea = CGRect(0, -20, 0, 20);
    rect->m_vScale.Set(1, 1, 1);
    float depth = 0;
    EXPECT_TRUE(rect->HitTest(400, 310, &depth));
    EXPECT_FALSE(rect->HitTest(400.5f, 310, &depth));
}

TEST(GUIStatic, WithoutGeometryNothingIsHitOrDrawnAndCopiesShareIt)
{
    Tree<CGUIStatic3> picture(new CGUIStatic3);
    float depth = 0;
    CGRect bounds;
    EXPECT_FALSE(picture->HitTest(0, 0, &depth));
    EXPECT_FALSE(picture->GetBounds(&bounds));
    Held<CGERenderer> renderer(new CGERenderer);
    // Without geometry there is nothing to hit, no bounds and nothing rendered, even with a
    // renderer present.
    EXPECT_FALSE(picture->Render(renderer.get()));

    Held<CGExpSimpleGeometryR> quad(QuadGeometry());
    picture->SetGeometry(quad.get());
    picture->m_vPos.Set(10, 20, 0);
    // The point (60, 45) minus the position (10, 20) is local (50, 25), inside the quad; (5, 45)
    // becomes local (-5, 25), left of it.
    EXPECT_TRUE(picture->HitTest(60, 45, &depth)); // the faces under the point, through the local matrix
    EXPECT_EQ(depth, 0.25f);
    EXPECT_FALSE(picture->HitTest(5, 45, &depth));

    // A copy holds the same geometry object.
    Tree<CGUIControl3> copy(picture->Clone());
    EXPECT_EQ(static_cast<CGUIStatic3*>(copy.get())->GetGeometry(), quad.get());
    // Three references: the test's Held, the picture and its copy.
    EXPECT_EQ(quad->GetRefCount(), 3);
    // The copy's id is the source id "static_" with "_clone" appended.
    EXPECT_EQ(std::u16string(copy->GetID()), u"static__clone");
}

TEST(GUIStatic, PropertyTablesOfStaticAndRect)
{
    Tree<CGUIStatic3> picture(new CGUIStatic3);
    // Entries 0 to 18 are shared; the static adds a group begin, the geometry and a group end, 22
    // in all.
    ASSERT_EQ(picture->GetParamCount(), 22);
    EXPECT_EQ(std::u16string(picture->GetParamName(19)), u"Static Control");
    EXPECT_EQ(std::u16string(picture->GetParamName(20)), u"m_pGeometry");
    EXPECT_EQ(std::u16string(picture->GetParamName(21)), u"__Static Control");
    EXPECT_EQ(picture->GetParamType(u"m_pGeometry"), EGParamType_Object);
    EXPECT_EQ(std::u16string(picture->GetParamDisplayName(u"m_pGeometry")), u"Geometry");
    EXPECT_EQ(picture->GetParamClassID(u"m_pGeometry"), EGClassFamily_Geometry);

    Held<CGExpSimpleGeometryR> quad(QuadGeometry());
    CEditParamValue value;
    value.SetObject(quad.get());
    ASSERT_TRUE(picture->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(picture->GetGeometry(), quad.get());
    CEditParamValue read;
    ASSERT_TRUE(picture->GetParam(u"m_pGeometry", read));
    EXPECT_EQ(read.m_pObject, quad.get());
    value.SetInt(5); // another type is ignored
    // A value of another type is ignored, yet the call still answers true and the geometry stays.
    EXPECT_TRUE(picture->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(picture->GetGeometry(), quad.get());
    value.SetObject(picture.get()); // an object that is no geometry is refused
    EXPECT_FALSE(picture->SetParam(u"m_pGeometry", value));
    value.SetObject(nullptr);
    EXPECT_TRUE(picture->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(picture->GetGeometry(), nullptr);

    Tree<CGUIRect3> rect(new CGUIRect3);
    // Rect adds five entries after the same 19 shared ones: a group begin, three properties and a
    // group end.
    ASSERT_EQ(rect->GetParamCount(), 24);
    const struct
    {
        int index;
        const char16_t* name;
        EGParamType type;
        const char16_t* display;
    } entries[] = {
        {19, u"Rect properties", EGParamType_GroupBegin, u"Rect properties"},
        {20, u"m_rcArea", EGParamType_Rect, u"Area"},
        {21, u"m_dwColor", EGParamType_Color, u"Color"},
        {22, u"m_blFillRect", EGParamType_Bool, u"Fill Rect"},
        {23, u"__Rect properties", EGParamType_GroupEnd, u"__Rect properties"},
    };
    for (const auto& e : entries)
    {
        EXPECT_EQ(std::u16string(rect->GetParamName(e.index)), e.name);
        EXPECT_EQ(rect->GetParamType(e.name), e.type);
        EXPECT_EQ(std::u16string(rect->GetParamDisplayName(e.name)), e.display);
    }
    value.SetColor(CGColor(1.0f, 0.0f, 0.0f, 0.5f));
    ASSERT_TRUE(rect->SetParam(u"m_dwColor", value));
    // Red at alpha 0.5 is stored as opaque red with its alpha scaled by 0.5.
    EXPECT_EQ(rect->m_dwColor, GEMath_ScaleAlphaARGB(0xFFFF0000, 0.5f));
    EXPECT_FALSE(rect->SetParam(u"m_rcArea", value)); // the wrong type
    // A refused value leaves the area at its default.
    EXPECT_EQ(rect->m_rcArea, CGRect());
    value.SetRect(CGRect(1, 2, 3, 4, 5));
    ASSERT_TRUE(rect->SetParam(u"m_rcArea", value));
    EXPECT_EQ(rect->m_rcArea, CGRect(1, 2, 3, 4, 5));
    ASSERT_TRUE(rect->GetParam(u"m_dwColor", read));
    // GetParam reports the colour property with its colour type.
    EXPECT_EQ(read.m_nType, EGParamType_Color);

    // Copying takes the colour, the area and the fill.
    rect->m_blFillRect = true;
    Tree<CGUIControl3> copy(rect->Clone());
    auto* rectCopy = static_cast<CGUIRect3*>(copy.get());
    EXPECT_EQ(rectCopy->m_rcArea, rect->m_rcArea);
    EXPECT_EQ(rectCopy->m_dwColor, rect->m_dwColor);
    EXPECT_TRUE(rectCopy->m_blFillRect);
}

} // namespace
