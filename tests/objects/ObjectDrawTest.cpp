// Scene objects drawn on the offscreen device: static objects plain, scaled, rotated, mid-pulse, in a
// rotated container and in a half-transparent one; the outlines of an active rect and an active mesh.
// The frame is written to <build>/tests/screenshots/objects_draw.png.

#include "ObjectDrawFixture.h"
#include "objects/ActiveMeshLevelObject.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/StaticLevelObject.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;
using RenderTest::MakePicture;

namespace
{

constexpr float QUARTER_TURN = 1.5707964f;

class ObjectDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Quadrants: red top left, green top right, blue bottom left, white bottom right.
        WriteTexture("quads.png", MakePicture(2, 2,
                                              [](int x, int y) -> std::uint32_t
                                              {
                                                  static const std::uint32_t c[2][2] = {
                                                      {0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
                                                  return c[y][x];
                                              }));
    }

    // A static object showing a 64 x 64 quad of the quadrant texture at the point.
    CGStaticLevelObject* Picture(const char16_t* name, float x, float y)
    {
        auto* p = new CGStaticLevelObject();
        p->m_pGeometry =
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(name).Texture(u"quads.png"), m_renderer);
        p->m_vPos.Set(x, y, 0.0f);
        return p;
    }
};

} // namespace

TEST_F(ObjectDrawTest, StaticObjectsAndActiveOutlines)
{
    HeldObject<CGStaticLevelObject> plain(Picture(u"plain", 100.0f, 100.0f));
    HeldObject<CGStaticLevelObject> scaled(Picture(u"scaled", 300.0f, 100.0f));
    scaled->m_vScale.Set(2.0f, 1.0f, 1.0f);
    HeldObject<CGStaticLevelObject> rotated(Picture(u"rotated", 500.0f, 100.0f));
    rotated->m_fAngleZ = QUARTER_TURN;
    HeldObject<CGStaticLevelObject> pulsing(Picture(u"pulsing", 700.0f, 100.0f));
    pulsing->m_nAvailableFlags = EGLevObjFlag_Visible | EGLevObjFlag_ScaleFadeIn;
    pulsing->ChangeFlags(0, EGLevObjFlag_Visible);
    pulsing->ChangeFlags(EGLevObjFlag_Visible, 0);
    for (int stamp = 1; pulsing->GetCurScale() < CGLevelObject::PULSE_SCALE && stamp < 100; ++stamp)
        pulsing->OnTimeUpdate(stamp, 0.05f);
    ASSERT_FLOAT_EQ(pulsing->GetCurScale(), CGLevelObject::PULSE_SCALE);

    // A container turned a quarter holds a picture 60 units to its right: it shows 60 units below.
    HeldObject<CGContainerLevelObject> turned(new CGContainerLevelObject());
    turned->m_vPos.Set(400.0f, 400.0f, 0.0f);
    turned->m_fAngleZ = QUARTER_TURN;
    auto* pChild = Picture(u"child", 60.0f, 0.0f);
    turned->AddObject(pChild);
    pChild->Release();

    // A half-transparent container halves its child.
    HeldObject<CGContainerLevelObject> faded(new CGContainerLevelObject());
    faded->m_vPos.Set(100.0f, 300.0f, 0.0f);
    faded->m_nAvailableFlags &= ~EGLevObjFlag_AlphaFadeIn;
    faded->m_fMaxAlphaValue = 0.5f;
    faded->ChangeFlags(0, EGLevObjFlag_Visible);
    faded->ChangeFlags(EGLevObjFlag_Visible, 0);
    auto* pFadedChild = Picture(u"faded", 0.0f, 0.0f);
    faded->AddObject(pFadedChild);
    pFadedChild->Release();

    // Grey backdrops under the two active regions.
    HeldObject<CGStaticLevelObject> backdrop(new CGStaticLevelObject());
    backdrop->m_pGeometry = QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(u"bg").Size(600.0f, 100.0f).Color(0xFF808080u), m_renderer);
    backdrop->m_vPos.Set(400.0f, 550.0f, 0.0f);
    HeldObject<CGActiveRectLevelObject> rect(new CGActiveRectLevelObject());
    rect->m_vPos.Set(200.0f, 550.0f, 0.0f);
    HeldObject<CGActiveMeshLevelObject> mesh(new CGActiveMeshLevelObject());
    mesh->TakeGeometry(
        Held<CGExpSimpleGeometryR>(
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"area").Size(64.0f, 40.0f), m_renderer))
            .get());
    mesh->m_vPos.Set(600.0f, 550.0f, 0.0f);

    BeginFrame();
    for (CGLevelObject* p : std::initializer_list<CGLevelObject*>{plain.get(), scaled.get(), rotated.get(),
                                                                  pulsing.get(), turned.get(), faded.get(),
                                                                  backdrop.get(), rect.get(), mesh.get()})
        EXPECT_TRUE(p->Render(m_renderer));
    EndFrame();
    SaveScreenshot("objects_draw.png");
    CGMatrix4 identity;
    identity.SetIdentity();
    EXPECT_EQ(m_renderer->GetWorldMatrix(), identity);

    const struct
    {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    } pixels[] = {
        // Plain: 68..132 in both directions; its corners, and just outside them.
        {"plain top left", 69, 69, RED},
        {"plain top right", 130, 69, GREEN},
        {"plain bottom left", 69, 130, BLUE},
        {"plain bottom right", 130, 130, WHITE},
        {"outside plain, top left", 66, 66, BLACK},
        {"outside plain, bottom right", 134, 134, BLACK},
        // Scaled twice across: 236..364.
        {"scaled left", 238, 80, RED},
        {"scaled right", 362, 120, WHITE},
        {"outside scaled", 366, 100, BLACK},
        // A quarter turn: the red quadrant goes to the top right, the white one to the bottom left.
        {"rotated top right", 525, 75, RED},
        {"rotated bottom right", 525, 125, GREEN},
        {"rotated top left", 475, 75, BLUE},
        {"rotated bottom left", 475, 125, WHITE},
        // Pulsed to 1.2: 661.6..738.4.
        {"pulse beyond 64", 736, 70, GREEN},
        {"outside the pulse", 741, 70, BLACK},
        // In the turned container: centred at (400, 460), turned like the rotated one.
        {"container child top right", 425, 435, RED},
        {"container child bottom left", 375, 485, WHITE},
        {"not where it would be unturned", 460, 400, BLACK},
        // Half transparent.
        {"faded white", 116, 316, 0x808080},
        {"faded red", 84, 284, 0x800000},
        // The grey backdrop inside the outlines.
        {"inside the rect", 200, 550, 0x808080},
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(Rgb(p.x, p.y), p.rgb, 3)) << std::hex << Rgb(p.x, p.y);
    }
    // The rect's outline, 184..216 around (200, 550): black with a white rim outside it, in the grey.
    EXPECT_TRUE(RowHas(550, 180, 187, BLACK));
    EXPECT_TRUE(RowHas(550, 180, 187, WHITE));
    EXPECT_TRUE(RowHas(550, 213, 220, BLACK));
    EXPECT_TRUE(RowHas(550, 213, 220, WHITE));
    // The mesh's outline in green: its left edge at 568 and its diagonal through the centre.
    EXPECT_TRUE(RowHas(550, 565, 571, GREEN));
    EXPECT_TRUE(RowHas(550, 597, 603, GREEN));
    EXPECT_TRUE(Near(Rgb(585, 545), 0x808080, 3));
}
