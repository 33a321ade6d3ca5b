// The later GUI controls drawn together by the manager on the offscreen device: a balloon container
// around a text, a string list with its selection, an edit string with its caret, an animation control,
// particles in an area, a tab control showing its active and then a temporary sheet, and a hide panel
// half slid in. Each is written as a PNG of its own region to
// look at, and checked by its pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "BalonTilesPicture.h"
#include "GUIDeviceTestSupport.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIBalonContainer3.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIStrList3.h"
#include "gui/GUITabControl3.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr D3DCOLOR kBackground = 0xFF203040;
constexpr std::uint32_t kBackgroundRgb = kBackground & 0xFFFFFF;

class ControlsScreenshotTest : public GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        std::error_code ec;
        std::filesystem::copy_file(FontTest::BuildDir() / "fx" / "GERGenParticle.fxo",
                                   m_dir / "GERGenParticle.fxo", ec);
        ASSERT_FALSE(ec);
        m_wnd = InsertWnd(u"wnd_controls");
    }

    void Frame()
    {
        BeginFrame(kBackground);
        ASSERT_TRUE(m_manager->Render());
        EndFrame();
    }

    // The pixels of the region that differ from the background.
    int Lit(int left, int top, int width, int height) const
    {
        const std::vector<D3DCOLOR> pixels = Pixels(left, top, width, height);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                              [](D3DCOLOR c) { return (c & 0xFFFFFF) != kBackgroundRgb; }));
    }

    // Twenty still white dots of size 3 spread over a square of 20 around the system's point.
    CParticleSystem* Dots()
    {
        auto* ps = static_cast<C3StateParticleSystem*>(
            GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
        C3StateEmitterParams& e = ps->GetParams();
        e.m_nParticlesCount = 20;
        e.m_rcBornArea = CGRect(-10, -10, 10, 10);
        e.m_vInitVelocityDisp = e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce = CGVector3();
        e.m_fInitAngelVelocity = 0;
        e.m_fLifeTime = {100, 100};
        e.m_fStartSize = e.m_fMidSize = e.m_fEndSize = {3, 3};
        auto* exp = new CGParticleExpMaterial();
        exp->m_anStates[EGParticleState_ZEnable] = 0;
        CGERMaterial* material = GERender_CreateMaterial(m_renderer, exp);
        exp->Release();
        ps->SetMaterial(material);
        material->Release();
        return ps;
    }

    // The pixels of the region darker than 0x60 in green: the balloon text's glyphs.
    int Dark(int left, int top, int width, int height) const
    {
        const std::vector<D3DCOLOR> pixels = Pixels(left, top, width, height);
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [](D3DCOLOR c) { return ((c >> 8) & 0xFF) < 0x60; }));
    }

    CGUIWnd3* m_wnd = nullptr;
};

TEST_F(ControlsScreenshotTest, EachControlDrawnByTheManager)
{
    // A balloon container around a text, its tail at the bottom left.
    WriteGfx("balon_tiles.png", RenderTest::EncodePng(TilesPicture()));
    auto* balloon = Add(m_wnd, new CGUIBalonContainer3);
    auto* says = Add(balloon, new CGUIStaticText3);
    says->m_strFontName.Assign(u"sans16.fnt");
    says->m_strTextID.Assign(u"Zub found the key!");
    says->m_dwFontColor = 0xFF302010;
    says->m_dwFontTextParams = EGFontTextParam_HCenter | EGFontTextParam_VCenter;
    says->UpdateFont();
    says->SetTextArea(CGRect(-100, -20, 100, 20));
    balloon->m_vPos.Set(180, 110, 0);
    balloon->m_dwBackColor = balloon->m_dwBorderColor = 0xFFFFF4D6;
    balloon->m_fBorderMarginH = 10;
    balloon->m_fBorderMarginV = 6;
    balloon->m_nAppendixType = EGBalonAppendixType_BottomLeft;
    balloon->m_fAppendixPos = 0.2f;
    balloon->m_strTexName.Assign(u"balon_tiles.png");
    balloon->LoadResources();
    ASSERT_NE(balloon->GetTexture(), nullptr);

    // A string list of five rows, the third selected.
    auto* list = Add(m_wnd, new CGUIStrList3);
    list->m_strFontName.Assign(u"sans16.fnt");
    list->UpdateFont();
    list->m_rcListArea = CGRect(0, 0, 250, 170);
    list->m_vPos.Set(500, 30, 0);
    list->SetSelected(2);

    // An edit string holding a typed name, focused (the caret behind it).
    auto* edit = Add(m_wnd, new CGUIEditString3);
    edit->m_strFontName.Assign(u"sans16.fnt");
    ASSERT_TRUE(edit->UpdateFont());
    edit->SetTextArea(CGRect(0, 0, 260, 30));
    edit->m_vPos.Set(40, 260, 0);
    for (char16_t ch : std::u16string(u"Zub the brave"))
        edit->OnChar(ch, 1);

    // An animation control of two frames: a white square, then another beside it.
    auto* anim = Add(m_wnd, new CGUIAnim3);
    {
        Held<CGSpriteAnimation> frames(new CGSpriteAnimation);
        Held<CGExpSimpleGeometryR> first(AnimTest::MakeQuad(m_renderer, u"first", 0, 0, 60, 60));
        Held<CGExpSimpleGeometryR> second(AnimTest::MakeQuad(m_renderer, u"second", 70, 0, 130, 60));
        frames->AddGeometry(first.get());
        frames->AddGeometry(second.get());
        AnimTest::AddFrame(*frames.get(), AnimTest::MakeFrame(0.5f, {AnimTest::MakeLayer(first.get())}));
        AnimTest::AddFrame(*frames.get(), AnimTest::MakeFrame(0.5f, {AnimTest::MakeLayer(second.get())}));
        anim->SetAnimation(frames.get());
    }
    anim->m_vPos.Set(360, 240, 0);

    // Particles at two points of an area.
    auto* sparks = Add(m_wnd, new CGUIPSRect3);
    sparks->m_rcArea = CGRect(560, 240, 760, 340);
    {
        Held<CParticleSystem> dots(Dots());
        for (const float fx : {0.25f, 0.75f})
        {
            Held<CGUIPS3> placement(new CGUIPS3);
            placement->SetPS(dots.get());
            placement->m_vPos.Set(fx, 0.5f, 0.0f);
            sparks->AddPlacement(placement.get());
        }
    }
    sparks->InitSystems();

    // A tab control of two sheets, each a coloured plate with its name.
    auto* tabs = Add(m_wnd, new CGUITabControl3);
    tabs->m_vPos.Set(340, 340, 0);
    for (const auto& [name, color] : {std::pair(u"Sheet A", 0xFFC04040u), std::pair(u"Sheet B", 0xFF40A040u)})
    {
        auto* sheet = Add(tabs, new CGUIContainer3);
        sheet->SetID(name);
        sheet->ModifyGUICtrlFlags(EGUICtrlFlags_Group, 0);
        auto* back = Add(sheet, new CGUIRect3);
        back->m_rcArea = CGRect(0, 0, 180, 90);
        back->m_dwColor = color;
        back->m_blFillRect = true;
        auto* label = Add(sheet, new CGUIStaticText3);
        label->m_strFontName.Assign(u"sans16.fnt");
        label->m_strTextID.Assign(name);
        label->m_dwFontTextParams = EGFontTextParam_HCenter | EGFontTextParam_VCenter;
        label->UpdateFont();
        label->SetTextArea(CGRect(0, 0, 180, 90));
    }
    tabs->SetActiveSheet(u"Sheet B");

    // A hide panel holding a filled rectangle, sliding in from below the screen.
    auto* panel = Add(m_wnd, new CGUIHidePanel3);
    auto* plate = Add(panel, new CGUIRect3);
    plate->m_rcArea = CGRect(0, 0, 720, 100);
    plate->m_dwColor = 0xFF40A0E0;
    plate->m_blFillRect = true;
    panel->m_vPosActive.Set(40, 460, 0);
    panel->m_vPosHide.Set(40, 600, 0);
    panel->m_fHideSpeed = 1.0f;
    panel->m_fShowDelay = 10.0f;

    panel->SetShown(false);
    for (int i = 0; i < 30 && panel->GetSlideState() != EGUIHidePanelState_Closed; ++i)
        m_manager->Update(0.1f);
    ASSERT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closed);
    panel->SetShown(true);
    m_manager->Update(0.6f); // the animation on its second frame, the panel part way in
    ASSERT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);
    const float panelTop = panel->m_vPos.y;
    EXPECT_GT(panelTop, 460.0f);
    EXPECT_LT(panelTop, 600.0f);

    Frame();
    SaveScreenshot("gui_controls.png", 0, 0, 800, 600);
    SaveScreenshot("gui_balloon_container.png", 40, 50, 280, 130);
    SaveScreenshot("gui_string_list.png", 490, 20, 270, 190);
    SaveScreenshot("gui_edit_string.png", 30, 250, 290, 50);
    SaveScreenshot("gui_anim.png", 350, 230, 150, 80);
    SaveScreenshot("gui_particles.png", 550, 230, 220, 120);
    SaveScreenshot("gui_hide_panel.png", 0, 440, 800, 160);
    SaveScreenshot("gui_tab_control.png", 330, 330, 200, 110);

    // The balloon's cream fill behind the text, the background beyond its frame.
    CGRect frame;
    ASSERT_TRUE(balloon->GetBounds(&frame));
    EXPECT_EQ(Rgb(static_cast<int>(frame.left) + 20, 110), 0xFFF4D6u);
    EXPECT_EQ(Rgb(static_cast<int>(frame.left) - 10, 110), kBackgroundRgb);
    EXPECT_GT(Dark(100, 95, 160, 30), 20); // the text's glyphs

    // The list: its rows drawn, the selection frame round the third row only.
    const int rowHeight = static_cast<int>(list->GetRowHeight());
    for (int i = 0; i < 5; ++i)
    {
        const int top = 30 + i * rowHeight;
        EXPECT_GT(Lit(520, top + 2, 200, rowHeight - 4), 0) << "row " << i;
        EXPECT_EQ(Lit(500, top + 2, 1, rowHeight - 4) > 0, i == 2) << "row " << i;
    }

    // The edit string: the text and the caret behind it.
    EXPECT_GT(Lit(40, 260, 260, 30), 0);

    // The animation on its second frame: the second square, not the first.
    EXPECT_EQ(Rgb(460, 270), 0xFFFFFFu);
    EXPECT_EQ(Rgb(390, 270), kBackgroundRgb);

    // The particles round the two points of the area, none outside it.
    EXPECT_GT(Lit(590, 270, 40, 40), 0);
    EXPECT_GT(Lit(690, 270, 40, 40), 0);
    EXPECT_EQ(Lit(640, 240, 20, 100), 0);

    // The tab control shows its active sheet B; a temporary sheet A in its place.
    EXPECT_EQ(Rgb(345, 345), 0x40A040u);
    tabs->ShowTemporarySheet(u"Sheet A", 1.0f);
    Frame();
    SaveScreenshot("gui_tab_control_temporary.png", 330, 330, 200, 110);
    EXPECT_EQ(Rgb(345, 345), 0xC04040u);

    // The panel's plate from its slid top down to the screen's bottom, the background above it.
    const int top = static_cast<int>(std::ceil(panelTop));
    EXPECT_EQ(Rgb(400, top + 2) & 0xFF, 0xE0u);
    EXPECT_EQ(Rgb(400, top - 3), kBackgroundRgb);
}

// The outlines, the selection frame and the caret draw with the blending the drawing before them left:
// with blending switched off, a half-transparent line lands at its full colour, and blending stays off.
TEST_F(ControlsScreenshotTest, LinesDrawWithTheBlendingTheCallerLeft)
{
    auto* rect = Add(m_wnd, new CGUIRect3);
    rect->m_rcArea = CGRect(100, 100, 200, 150);
    rect->m_dwColor = 0xFFFF0000;

    auto* text = Add(m_wnd, new CGUIStaticText3);
    text->SetTextArea(CGRect(100, 100, 200, 150));
    text->m_dwBackColor = 0xFFFF0000;
    text->m_blShowRect = true;

    auto* range = Add(m_wnd, new CGUIRangeCtrl3);
    range->m_rcSliderArea = CGRect(100, 100, 200, 150);
    range->m_blShowSliderRect = true;

    auto* list = Add(m_wnd, new CGUIStrList3);
    list->m_strFontName.Assign(u"sans16.fnt");
    list->UpdateFont();
    list->m_rcListArea = CGRect(100, 100, 300, 200);
    list->m_nBorderLinesCount = 1;
    list->m_dwSelBorderColors_0 = 0xFFFF0000;
    list->m_dwFontColor = 0xFF00FF00;
    list->SetSelected(0);

    auto* edit = Add(m_wnd, new CGUIEditString3);
    edit->m_strFontName.Assign(u"sans16.fnt");
    ASSERT_TRUE(edit->UpdateFont());
    edit->SetTextArea(CGRect(100, 100, 300, 130));
    edit->m_dwFontColor = 0xFFFF0000;
    ASSERT_TRUE(edit->IsFocused()); // the caret is drawn

    const struct
    {
        const char* name;
        CGUIControl3* control;
        std::uint32_t rgb;
    } cases[] = {
        {"rect outline", rect, 0xFF0000},
        {"static text area", text, 0xFF0000},
        {"range slider area", range, CGUIRangeCtrl3::SLIDER_RECT_COLOR & 0xFFFFFF},
        {"string list selection", list, 0xFF0000},
        {"edit string caret", edit, 0xFF0000},
    };
    IDirect3DDevice9* device = m_renderer->GetDevice();
    for (const auto& c : cases)
    {
        c.control->m_fAlpha = 0.5f;
        BeginFrame(0xFF000000);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        EXPECT_TRUE(c.control->Render(m_renderer)) << c.name;
        EndFrame();
        DWORD blend = TRUE;
        device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
        EXPECT_EQ(blend, DWORD(FALSE)) << c.name;
        const std::vector<D3DCOLOR> pixels = Pixels(0, 0, 800, 600);
        EXPECT_GT(
            std::count_if(pixels.begin(), pixels.end(), [&](D3DCOLOR p) { return (p & 0xFFFFFF) == c.rgb; }),
            0)
            << c.name << ": the line is drawn at its full colour";
    }
}

} // namespace
