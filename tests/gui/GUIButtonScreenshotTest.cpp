// Buttons, fill buttons, check boxes and range controls written in a ".gui3" window, opened by the
// manager and drawn on the offscreen device, each in each of its states: one row per kind of control.
// The picture is written as a PNG to look at, and checked by its pixels.

#include <gtest/gtest.h>

#include "GUIButtonTestSupport.h"
#include "GUIDeviceTestSupport.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr D3DCOLOR kBackground = 0xFF203040;

// The push buttons: 120 x 40 at (20 + 130 i, 20), one per column.
const char16_t* const kButtons[] = {u"btn_normal",   u"btn_over",  u"btn_press",
                                    u"btn_disabled", u"btn_blink", u"btn_fade"};
constexpr D3DCOLOR kButtonFaces[] = {0xFF3060A0, 0xFF60A0E0, 0xFF203050, 0xFF606060}; // by state index
constexpr float kButtonY = 20;

// The fill buttons: the face (-32, -32)-(32, 32) around (60 + 110 i, 130); the atlas's quarters in
// four colours (normal, over, pressed, disabled).
const char16_t* const kFillButtons[] = {u"fill_normal", u"fill_over",  u"fill_press", u"fill_mode0",
                                        u"fill_mode1",  u"fill_mode2", u"fill_mode3"};
constexpr D3DCOLOR kAtlas[] = {0xFF40C040, 0xFF90F090, 0xFF206020, 0xFF505050};
constexpr float kFillY = 130;

// The check boxes: a 24 x 24 box at (20 + 190 i, 200) with its caption to the right.
const char16_t* const kCheckBoxes[] = {u"chk_off", u"chk_off_over", u"chk_on", u"chk_on_pressed"};
constexpr D3DCOLOR kBoxFaces[] = {0xFF808080, 0xFFC0C0C0};
constexpr D3DCOLOR kCheckMark = 0xFF20C020;
constexpr float kBoxY = 200;

// The range controls: the slider area from -100 to 100 (y -12 to 12) around (140 + 260 i, 290).
const char16_t* const kRanges[] = {u"range_low", u"range_half", u"range_high"};
constexpr D3DCOLOR kTrackFaces[] = {0xFF707070, 0xFFA0A0A0};
constexpr D3DCOLOR kKnob = 0xFFE0A020;
constexpr float kRangeY = 290;

float Column(float first, float step, int i)
{
    return first + step * static_cast<float>(i);
}

class ButtonScreenshotTest : public GUIDeviceTest
{
protected:
    CGExpSimpleGeometryR* Quad(const CGRect& rc, D3DCOLOR color) { return ColorQuad(m_renderer, rc, color); }

    // A caption in the 16-pixel font over the area.
    static void AddCaption(CGUIControl3* control, const char16_t* text, const CGRect& area, DWORD params)
    {
        CEditParamValue on;
        on.SetBool(true);
        ASSERT_TRUE(control->SetParam(u"blStaticText_enable", on));
        CEditParamValue value;
        ASSERT_TRUE(control->GetParam(u"m_pStaticText", value));
        auto* caption = static_cast<CGUIStaticText3*>(value.m_pObject);
        caption->m_strFontName.Assign(u"sans16.fnt");
        caption->m_strTextID.Assign(text);
        caption->m_dwFontTextParams = params;
        caption->SetTextArea(area);
    }

    // The window of every control, written as "wnd_controls.gui3".
    void WriteControls()
    {
        Tree<CGUIWnd3> wnd(new CGUIWnd3);
        wnd->SetID(u"wnd_controls");
        const CGRect face(0, 0, 120, 40);
        const DWORD states[] = {EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver,
                                EGUICtrlStateFlags_MousePressed, EGUICtrlStateFlags_Disabled};
        for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
        {
            auto* button = Add(wnd.get(), new CGUIButton3);
            button->SetID(kButtons[i]);
            button->m_vPos.Set(Column(20, 130, i), kButtonY, 0);
            for (int s = 0; s < 4; ++s)
                button->SetStateGeometry(states[s],
                                         Held<CGExpSimpleGeometryR>(Quad(face, kButtonFaces[s])).get());
            button->m_dwTextColorMO = 0xFFFFF080;
            button->m_dwTextColorMC = 0xFFFFA040;
            button->m_dwTextColorDis = 0xFFA0A0A0;
            button->m_blEnableFadeMouseOver = true;
            button->m_fFadeMouseOverTime = 0.5f;
            AddCaption(button, u"Play", face, EGFontTextParam_HCenter | EGFontTextParam_VCenter);
        }

        const std::vector<std::uint32_t> quarters(std::begin(kAtlas), std::end(kAtlas));
        WriteGfx("fill_atlas.png",
                 RenderTest::EncodePng(RenderTest::MakePicture(
                     64, 64, [&](int x, int y) { return quarters[(y / 32) * 2 + x / 32]; })));
        for (int i = 0; i < static_cast<int>(std::size(kFillButtons)); ++i)
        {
            auto* fill = Add(wnd.get(), new CGUIFillButton3);
            fill->SetID(kFillButtons[i]);
            fill->m_vPos.Set(Column(60, 110, i), kFillY, 0);
            fill->m_rcButtonRect = CGRect(-32, -32, 32, 32);
            fill->m_strTexFilename.Assign(u"fill_atlas.png");
            fill->m_nFillMode = i < 3 ? EGUIFillMode_BottomToTop : i - 3;
            fill->m_fFillAlpha = 1.0f;
        }

        for (int i = 0; i < static_cast<int>(std::size(kCheckBoxes)); ++i)
        {
            auto* box = Add(wnd.get(), new CGUICheckBox3);
            box->SetID(kCheckBoxes[i]);
            box->m_vPos.Set(Column(20, 190, i), kBoxY, 0);
            box->m_rcActiveArea = CGRect(0, 0, 24, 24);
            box->SetGeometry(CGUICheckBox3::Geometry_Normal,
                             Held<CGExpSimpleGeometryR>(Quad(CGRect(0, 0, 24, 24), kBoxFaces[0])).get());
            box->SetGeometry(CGUICheckBox3::Geometry_Over,
                             Held<CGExpSimpleGeometryR>(Quad(CGRect(0, 0, 24, 24), kBoxFaces[1])).get());
            box->SetGeometry(CGUICheckBox3::Geometry_Check,
                             Held<CGExpSimpleGeometryR>(Quad(CGRect(6, 6, 18, 18), kCheckMark)).get());
            AddCaption(box, u"Full screen", CGRect(32, 0, 180, 24), EGFontTextParam_VCenter);
        }

        for (int i = 0; i < static_cast<int>(std::size(kRanges)); ++i)
        {
            auto* range = Add(wnd.get(), new CGUIRangeCtrl3);
            range->SetID(kRanges[i]);
            range->m_vPos.Set(Column(140, 260, i), kRangeY, 0);
            range->m_rcSliderArea = CGRect(-100, -12, 100, 12);
            range->SetGeometry(
                CGUIRangeCtrl3::Geometry_Normal,
                Held<CGExpSimpleGeometryR>(Quad(CGRect(-100, -4, 100, 4), kTrackFaces[0])).get());
            range->SetGeometry(
                CGUIRangeCtrl3::Geometry_Over,
                Held<CGExpSimpleGeometryR>(Quad(CGRect(-100, -4, 100, 4), kTrackFaces[1])).get());
            range->SetGeometry(CGUIRangeCtrl3::Geometry_Slider,
                               Held<CGExpSimpleGeometryR>(Quad(CGRect(-6, -12, 6, 12), kKnob)).get());
            AddCaption(range, u"Music", CGRect(-100, -40, 100, -16), EGFontTextParam_HCenter);
        }
        WriteWnd(wnd.get(), "wnd_controls.gui3");
    }

    template <class T> T* Find(const char16_t* id)
    {
        const std::u16string path = u"wnd_controls\\" + std::u16string(id) + u"\\";
        Held<CGUIControl3> control(m_manager->FindControl(path.c_str(), nullptr));
        EXPECT_NE(control.get(), nullptr) << Utf16ToUtf8(id);
        return static_cast<T*>(control.get()); // the window holds it
    }

    void Frame()
    {
        BeginFrame(kBackground);
        ASSERT_TRUE(m_manager->Render());
        EndFrame();
    }
};

TEST_F(ButtonScreenshotTest, EachControlInEachState)
{
    WriteControls();
    Held<CGUIWnd3> wnd(m_manager->LoadWnd(u"wnd_controls.gui3", 0));
    ASSERT_NE(wnd.get(), nullptr);

    // Buttons: normal, over, pressed, disabled; the over face blinking at half alpha over the normal
    // one; and 0.25 s into the half-second fade after the mouse left.
    const auto centre = [](int i) { return std::pair(Column(20, 130, i) + 60, kButtonY + 20); };
    Mouse(Find<CGUIButton3>(kButtons[0]), 'L', 0, 0);
    Mouse(Find<CGUIButton3>(kButtons[1]), 'M', centre(1).first, centre(1).second);
    Mouse(Find<CGUIButton3>(kButtons[2]), 'D', centre(2).first, centre(2).second);
    auto* disabled = Find<CGUIButton3>(kButtons[3]);
    disabled->SetCtrlStateFlags(EGUICtrlStateFlags_Disabled);
    Mouse(disabled, 'M', centre(3).first, centre(3).second);
    auto* blink = Find<CGUIButton3>(kButtons[4]);
    blink->SetBlink(true, 2.0f);
    blink->Update(0.25f);
    auto* fade = Find<CGUIButton3>(kButtons[5]);
    Mouse(fade, 'M', centre(5).first, centre(5).second);
    Mouse(fade, 'L', 0, 0);
    fade->Update(0.25f);

    // Fill buttons: normal, over, pressed, then half filled in each of the four modes.
    const auto fillCentre = [](int i) { return std::pair(Column(60, 110, i), kFillY); };
    Mouse(Find<CGUIFillButton3>(kFillButtons[1]), 'M', fillCentre(1).first, fillCentre(1).second);
    Mouse(Find<CGUIFillButton3>(kFillButtons[2]), 'D', fillCentre(2).first, fillCentre(2).second);
    for (int i = 3; i < 7; ++i)
        EXPECT_FALSE(Find<CGUIFillButton3>(kFillButtons[i])->SetFillTime(5.0f, 10.0f));

    // Check boxes: unchecked, unchecked with the mouse over, checked from outside, checked by a press.
    const auto boxCentre = [](int i) { return std::pair(Column(20, 190, i) + 12, kBoxY + 12); };
    Mouse(Find<CGUICheckBox3>(kCheckBoxes[1]), 'M', boxCentre(1).first, boxCentre(1).second);
    Find<CGUICheckBox3>(kCheckBoxes[2])->ModifyCtrlStateFlags(EGUICtrlStateFlags_Checked, 0);
    Mouse(Find<CGUICheckBox3>(kCheckBoxes[3]), 'D', boxCentre(3).first, boxCentre(3).second);

    // Range controls: at 0; pressed in the middle (0.5, the mouse over); at 1 with the area outlined.
    const auto rangeX = [](int i) { return Column(140, 260, i); };
    Mouse(Find<CGUIRangeCtrl3>(kRanges[1]), 'D', rangeX(1), kRangeY);
    auto* high = Find<CGUIRangeCtrl3>(kRanges[2]);
    high->SetSliderPos(1.0f);
    high->m_blShowSliderRect = true;

    Frame();
    SaveScreenshot("gui_buttons.png", 0, 0, 800, 330);

    // Each button shows the face of its state; blink and fade lay the over face at half alpha on top.
    const D3DCOLOR halfOver = 0xFF4880C0;
    const D3DCOLOR buttonFaces[] = {kButtonFaces[0], kButtonFaces[1], kButtonFaces[2],
                                    kButtonFaces[3], halfOver,        halfOver};
    for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
    {
        const int x = static_cast<int>(Column(20, 130, i)) + 5, y = static_cast<int>(kButtonY) + 5;
        EXPECT_TRUE(MaterialTest::Near(Rgb(x, y), buttonFaces[i] & 0xFFFFFF, 3))
            << i << ": " << std::hex << Rgb(x, y);
    }

    // The fill buttons' faces, and each half-filled bar growing from its own edge over the disabled
    // face: the bar is the normal quarter.
    const D3DCOLOR normal = kAtlas[0] & 0xFFFFFF, grey = kAtlas[3] & 0xFFFFFF;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Rgb(static_cast<int>(fillCentre(i).first), static_cast<int>(kFillY)), kAtlas[i] & 0xFFFFFF)
            << i;
    const struct
    {
        int dx, dy; // a point in the filled half, the opposite point in the empty one
    } bars[] = {{-16, 0}, {16, 0}, {0, -16}, {0, 16}};
    for (int mode = 0; mode < 4; ++mode)
    {
        const int x = static_cast<int>(fillCentre(3 + mode).first), y = static_cast<int>(kFillY);
        EXPECT_EQ(Rgb(x + bars[mode].dx, y + bars[mode].dy), normal) << mode;
        EXPECT_EQ(Rgb(x - bars[mode].dx, y - bars[mode].dy), grey) << mode;
    }

    // The check boxes' faces, and the mark on the checked ones.
    const struct
    {
        D3DCOLOR face;
        bool marked;
    } boxes[] = {{kBoxFaces[0], false}, {kBoxFaces[1], false}, {kBoxFaces[0], true}, {kBoxFaces[1], true}};
    for (int i = 0; i < static_cast<int>(std::size(boxes)); ++i)
    {
        const int x = static_cast<int>(boxCentre(i).first), y = static_cast<int>(boxCentre(i).second);
        EXPECT_EQ(Rgb(x - 9, y - 9), boxes[i].face & 0xFFFFFF) << i;
        EXPECT_EQ(Rgb(x, y), (boxes[i].marked ? kCheckMark : boxes[i].face) & 0xFFFFFF) << i;
    }

    // The knob at 0, 0.5 and 1 along the area; the pressed control's track shows the over face; the
    // last one's area outlined in orange.
    const int knobY = static_cast<int>(kRangeY) + 8;
    for (int i = 0; i < 3; ++i)
    {
        const int knobX = static_cast<int>(rangeX(i)) - 100 + 100 * i;
        EXPECT_EQ(Rgb(knobX, knobY), kKnob & 0xFFFFFF) << i;
        EXPECT_EQ(Rgb(knobX + 30, knobY), kBackground & 0xFFFFFF) << i;
        EXPECT_EQ(Rgb(static_cast<int>(rangeX(i)) - 50, static_cast<int>(kRangeY)),
                  kTrackFaces[i == 1] & 0xFFFFFF)
            << i;
    }
    bool outlined = false;
    for (int y = static_cast<int>(kRangeY) - 14; y <= static_cast<int>(kRangeY) - 11; ++y)
        outlined = outlined || Rgb(static_cast<int>(rangeX(2)) + 50, y) == 0xFF8040u;
    EXPECT_TRUE(outlined);
}

} // namespace
