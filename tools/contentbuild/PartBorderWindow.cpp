// The in-level border window, gfx/wnd_border.gui3 (window id "wnd_border"): a wooden bar along the top
// of the screen, over the sky of every scene, so the play below stays free. Zub sits in its left corner
// (six animations: idle, looking at the targets, giving a hint, speaking, asleep, cross); then come the
// location's title, the inventory and the I-spy list on a tab control over a dark inset, the hint and
// skip buttons that fill up over time with the hint particles' area, and four round buttons (options,
// story book, trophy room, leave). Below the bar's right end the targets panel slides down while the
// mouse is over its tab, with the lamp that lights on a new target beside it.
//
// The HUD controls report their changes to the window by the commands its handler listens for, and
// they, the fill buttons and every container on their paths save their data blocks: a container saves
// and restores only its direct children's blocks, so the level's HUD save reaches them all.

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "PropertySet.h"
#include "SampleLevels.h"
#include "WindowLayout.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIContainer3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUITabControl3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"
#include "level/LevelObject.h"
#include "render/ExpGeometryR.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

constexpr float BAR_H = BORDER_BAR_HEIGHT;
constexpr float ZUB_X = 44.0f, ZUB_Y = 40.0f, ZUB_SIZE = 80.0f;
constexpr float HINT_X = 594.0f, SKIP_X = 642.0f, FILL_SIZE = 46.0f;
// A fill button that cannot be pressed yet shows its ready face only faintly over the grey one, as far
// as it has filled: nearly full, it still looks unlike the ready button.
constexpr float FILLING_ALPHA = 0.45f;
constexpr float ROUND_SIZE = 28.0f;
constexpr float TARGETS_X = 668.0f, TARGETS_W = 250.0f, TARGETS_H = 150.0f;
constexpr float LAMP_SIZE = 28.0f;
// The rows of the targets panel's sheet, its bottom edge included; the tab hangs below them.
constexpr int TARGETS_SHEET_ROWS = 126;
// How far the targets panel hides up under the bar: its whole tab (the panel's last 22 rows, below its
// sheet) stays in sight below the bar.
constexpr float TARGETS_HIDE = TARGETS_H - 26.0f;
const CGRect SHEETS_AREA(306.0f, 5.0f, 564.0f, 59.0f);

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t INK = 0xFF2A1E12u;
constexpr std::uint32_t GOLD = 0xFFE8C060u;

// ---- Pictures ----

CCanvas Bar()
{
    CCanvas c(800, 64);
    c.VerticalGradient(0xFF9A6A3Au, 0xFF6A4222u);
    c.Noise(0xB0A7u, 6, 0xFF2A160Au, 0.25f);
    for (int y = 9; y < 56; y += 11)
        c.Noise(0xB0A7u + static_cast<std::uint32_t>(y), 40, 0xFFA87448u, 0.12f);
    c.FillRect(0, 0, 800, 2, 0xFFC89868u);
    c.FillRect(0, 58, 800, 2, GOLD);
    c.FillRect(0, 60, 800, 4, 0xFF24140Au);
    return c;
}

// A round medallion of the colour with a darker rim, on a clear square of the size.
void Medallion(CCanvas& c, int x, int y, int size, std::uint32_t body)
{
    const float r = static_cast<float>(size) * 0.5f;
    c.FillCircle(static_cast<float>(x) + r, static_cast<float>(y) + r, r - 2.0f,
                 LerpColor(body, 0xFF000000u, 0.5f));
    c.FillCircle(static_cast<float>(x) + r, static_cast<float>(y) + r, r - 5.0f, body);
    c.FillCircle(static_cast<float>(x) + r * 0.8f, static_cast<float>(y) + r * 0.7f, r * 0.35f,
                 LerpColor(body, 0x60FFFFFFu, 0.5f));
}

// The four face colours of a button: normal, over, pressed, disabled.
struct SFaceColours
{
    std::uint32_t normal, over, pressed, disabled;
};
constexpr SFaceColours WOOD_FACES{0xFFB07840u, 0xFFD09858u, 0xFF805028u, 0xFF8A8278u};
constexpr SFaceColours GOLD_FACES{0xFFE0B040u, 0xFFF8D070u, 0xFFB08020u, 0xFF8A8278u};

// A fill button's atlas: its four faces (normal, over / pressed, disabled) as 2 x 2 quarters, each a
// medallion with the sign.
CCanvas FillAtlas(const CTextFace& font, const char* sign, const SFaceColours& faces)
{
    CCanvas c(256, 256, CLEAR);
    const std::uint32_t bodies[4] = {faces.normal, faces.over, faces.pressed, faces.disabled};
    for (int face = 0; face < 4; ++face)
    {
        const int x = (face % 2) * 128, y = (face / 2) * 128;
        Medallion(c, x + 4, y + 4, 120, bodies[face]);
        font.DrawCentredShadowed(c, sign, x + 64, y + 64 - font.Ascent() / 2 - 6, 0xFFFFF8E8u, 0x80200C00u,
                                 3);
    }
    return c;
}

// The signs of the round buttons, drawn on a 64-texel face.
using Sign = void (*)(CCanvas&, std::uint32_t);

void MenuSign(CCanvas& c, std::uint32_t ink)
{
    for (int i = 0; i < 3; ++i)
        c.FillRect(19, 21 + 9 * i, 26, 5, ink);
}

void BookSign(CCanvas& c, std::uint32_t ink)
{
    c.FillPolygon({14, 22, 31, 25, 31, 46, 14, 43}, ink);
    c.FillPolygon({33, 25, 50, 22, 50, 43, 33, 46}, ink);
}

void CupSign(CCanvas& c, std::uint32_t ink)
{
    c.FillPolygon({18, 17, 46, 17, 42, 32, 22, 32}, ink);
    c.FillCircle(32.0f, 31.0f, 10.0f, ink);
    c.FillRect(29, 38, 6, 8, ink);
    c.FillRect(22, 45, 20, 4, ink);
}

void LeaveSign(CCanvas& c, std::uint32_t ink)
{
    c.FillPolygon({19, 23, 23, 19, 45, 41, 41, 45}, ink);
    c.FillPolygon({41, 19, 45, 23, 23, 45, 19, 41}, ink);
}

CCanvas RoundFace(Sign sign, std::uint32_t body)
{
    CCanvas c(64, 64, CLEAR);
    Medallion(c, 0, 0, 64, body);
    sign(c, 0xFFFFF4DCu);
    return c;
}

// Zub, a round little creature, in one pose: where the pupils look, closed eyes, the mouth (0 smile, 1
// open, 2 frown), its colour, a light over its head and sleep signs.
struct SPose
{
    float lookX = 0.0f, lookY = 0.0f;
    bool eyesClosed = false;
    int mouth = 0;
    std::uint32_t body = 0xFF58A070u;
    bool light = false;
    int sleepMarks = 0;
};

CCanvas Zub(const SPose& pose)
{
    CCanvas c(128, 128, CLEAR);
    const std::uint32_t dark = LerpColor(pose.body, 0xFF000000u, 0.45f);
    // Ears and feet, then the body.
    c.FillPolygon({34, 46, 26, 14, 52, 36}, dark);
    c.FillPolygon({94, 46, 102, 14, 76, 36}, dark);
    c.FillCircle(46.0f, 112.0f, 12.0f, dark);
    c.FillCircle(82.0f, 112.0f, 12.0f, dark);
    c.FillCircle(64.0f, 70.0f, 44.0f, dark);
    c.FillCircle(64.0f, 70.0f, 41.0f, pose.body);
    c.FillCircle(52.0f, 54.0f, 14.0f, LerpColor(pose.body, 0xFFFFFFFFu, 0.3f));
    for (float ex : {48.0f, 80.0f})
    {
        if (pose.eyesClosed)
        {
            c.FillRect(static_cast<int>(ex) - 10, 62, 20, 4, INK);
            continue;
        }
        c.FillCircle(ex, 62.0f, 12.0f, 0xFFFFFFFFu);
        c.FillCircle(ex + 5.0f * pose.lookX, 62.0f + 5.0f * pose.lookY, 5.5f, INK);
    }
    switch (pose.mouth)
    {
    case 1:
        c.FillCircle(64.0f, 90.0f, 9.0f, 0xFF5A1A14u);
        break;
    case 2:
        c.FillPolygon({50, 96, 64, 86, 78, 96, 74, 99, 64, 92, 54, 99}, INK);
        break;
    default:
        c.FillPolygon({50, 86, 54, 84, 64, 92, 74, 84, 78, 86, 64, 97}, INK);
        break;
    }
    if (pose.light)
    {
        c.FillCircle(64.0f, 14.0f, 13.0f, 0x70FFF0A0u);
        c.FillCircle(64.0f, 14.0f, 8.0f, 0xFFFFF0A0u);
    }
    for (int i = 0; i < pose.sleepMarks; ++i)
    {
        const int x = 96 + 10 * i, y = 30 - 12 * i, s = 8 + 3 * i;
        c.FillRect(x, y, s, 2, 0xFFF0F0FFu);
        c.FillPolygon({static_cast<float>(x + s), static_cast<float>(y + 2), static_cast<float>(x + 2),
                       static_cast<float>(y + s - 2), static_cast<float>(x), static_cast<float>(y + s - 2),
                       static_cast<float>(x + s - 2), static_cast<float>(y + 2)},
                      0xFFF0F0FFu);
        c.FillRect(x, y + s - 2, s, 2, 0xFFF0F0FFu);
    }
    return c;
}

CCanvas Lamp(bool lit)
{
    CCanvas c(64, 64, CLEAR);
    if (lit)
        c.FillCircle(32.0f, 28.0f, 26.0f, 0x60FFE080u);
    c.FillCircle(32.0f, 28.0f, 14.0f, lit ? 0xFFFFE070u : 0xFFB09060u);
    c.FillRect(26, 40, 12, 10, 0xFF6A5030u);
    return c;
}

CCanvas TargetsPanel(const CTextFace& font)
{
    // The sheet and its edge end a few rows above the tab's part, which alone shows below the bar while
    // the panel is hidden: no sliver of the edge shows beside the tab, even drawn filtered.
    CCanvas c(250, 150, CLEAR);
    c.FillRect(0, 0, 250, TARGETS_SHEET_ROWS, 0xFF4E2E18u);
    c.FillRect(4, 0, 242, TARGETS_SHEET_ROWS - 4, 0xFFF0DEB0u);
    c.Noise(0x7A76u, 12, 0xFFC8A870u, 0.25f);
    // The noise tinted the whole picture: below the sheet, where the scene shows beside the tab, it is
    // made clear again.
    c.FillRect(0, TARGETS_SHEET_ROWS, 250, 150 - TARGETS_SHEET_ROWS, CLEAR);
    // The tab the mouse finds below the bar, joined to the sheet.
    c.FillRect(70, TARGETS_SHEET_ROWS - 4, 110, 150 - TARGETS_SHEET_ROWS + 4, 0xFF4E2E18u);
    c.FillRect(73, TARGETS_SHEET_ROWS - 4, 104, 147 - TARGETS_SHEET_ROWS + 4, 0xFFE0C890u);
    font.DrawCentred(c, "Targets", 125, 131, INK);
    return c;
}

bool WritePictures(const CContentFolder& folder)
{
    CTextFace signs, label;
    if (!signs.Load("DejaVuSans-Bold.ttf", 72, "?>") || !label.Load("DejaVuSans-Bold.ttf", 13, "Targets"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    bool ok = Bar().AtTextureSize().WritePng(gfx / "border_bar.png") &&
              FillAtlas(signs, "?", GOLD_FACES).WritePng(gfx / "border_hint.png") &&
              FillAtlas(signs, ">>", WOOD_FACES).WritePng(gfx / "border_skip.png") &&
              Lamp(false).WritePng(gfx / "border_lamp_0.png") &&
              Lamp(true).WritePng(gfx / "border_lamp_1.png") &&
              TargetsPanel(label).AtTextureSize().WritePng(gfx / "border_targets.png");
    const struct
    {
        const char* stem;
        Sign sign;
    } rounds[] = {{"border_menu", MenuSign},
                  {"border_story", BookSign},
                  {"border_trophies", CupSign},
                  {"border_exit", LeaveSign}};
    const struct
    {
        const char* suffix;
        std::uint32_t body;
    } faces[] = {{"_normal.png", WOOD_FACES.normal},
                 {"_over.png", WOOD_FACES.over},
                 {"_pressed.png", WOOD_FACES.pressed},
                 {"_disabled.png", WOOD_FACES.disabled}};
    for (const auto& r : rounds)
        for (const auto& f : faces)
            ok = ok && RoundFace(r.sign, f.body).WritePng(gfx / (std::string(r.stem) + f.suffix));
    return ok;
}

// Zub's poses, by file.
struct SPoseFile
{
    const char16_t* file;
    SPose pose;
};
const SPoseFile POSES[] = {
    {u"zub_idle.png", {}},
    {u"zub_blink.png", {.eyesClosed = true}},
    {u"zub_look_a.png", {.lookX = 1.0f, .lookY = -0.6f}},
    {u"zub_look_b.png", {.lookX = 0.6f, .lookY = -1.0f, .mouth = 1}},
    {u"zub_hint_a.png", {.lookY = -1.0f, .light = true}},
    {u"zub_hint_b.png", {.lookY = -0.6f, .mouth = 1, .light = true}},
    {u"zub_say_a.png", {.mouth = 1}},
    {u"zub_sleep_a.png", {.eyesClosed = true, .mouth = 1, .sleepMarks = 1}},
    {u"zub_sleep_b.png", {.eyesClosed = true, .mouth = 1, .sleepMarks = 2}},
    {u"zub_cross_a.png", {.lookY = 0.4f, .mouth = 2, .body = 0xFFC05040u}},
    {u"zub_cross_b.png", {.lookX = -0.5f, .lookY = 0.4f, .mouth = 2, .body = 0xFFD86048u}},
};

// ---- Controls ----

// A looping animation of the pictures, each shown for its delay, centred on the control.
CGUIAnim3* AddAnimation(CWindowLayout& wnd, const char16_t* id, float x, float y, float size,
                        const std::vector<CWindowLayout::SAnimFrame>& frames)
{
    return wnd.Animation(id, frames, size, size, x, y, true);
}

// A command of the control id (and user command) that the window's handler hears.
void AddCommand(CGUIMessageArray* messages, const char16_t* ctrlID, const char16_t* userCmd = nullptr)
{
    CGUIMessage3 msg;
    msg.Set(ctrlID, c_nGUIMsg3_Command, EGUISysCmd3_None, userCmd, 0);
    messages->AppendMessage(msg);
}

CGUIFillButton3* AddFillButton(CWindowLayout& wnd, const char16_t* id, const char16_t* atlas, float x)
{
    auto* button = wnd.Add(new CGUIFillButton3, id);
    const CGRect face(-FILL_SIZE / 2, -FILL_SIZE / 2, FILL_SIZE / 2, FILL_SIZE / 2);
    wnd.Check(CPropertySet(*button)
                  .Vector(u"m_vPos", x, BAR_H / 2)
                  .FileName(u"m_strTexFilename", atlas)
                  .Rect(u"m_rcButtonRect", face)
                  .Bool(u"m_blActiveAreaEnable", true)
                  .Rect(u"m_rcActiveArea", face)
                  .Float(u"m_fFillAlpha", FILLING_ALPHA));
    return button;
}

void AddCharacter(CWindowLayout& wnd)
{
    const struct
    {
        const char16_t* id;
        std::vector<CWindowLayout::SAnimFrame> frames;
    } animations[] = {
        {u"anim_idol", {{u"zub_idle.png", 2.6f}, {u"zub_blink.png", 0.15f}}},
        {u"anim_target", {{u"zub_look_a.png", 0.5f}, {u"zub_look_b.png", 0.5f}}},
        {u"anim_hint", {{u"zub_hint_a.png", 0.3f}, {u"zub_hint_b.png", 0.3f}}},
        {u"anim_say", {{u"zub_idle.png", 0.18f}, {u"zub_say_a.png", 0.18f}}},
        {u"anim_sleep", {{u"zub_sleep_a.png", 0.9f}, {u"zub_sleep_b.png", 0.9f}}},
        {u"anim_anticlick", {{u"zub_cross_a.png", 0.12f}, {u"zub_cross_b.png", 0.12f}}},
    };
    for (const auto& a : animations)
    {
        CGUIAnim3* anim = AddAnimation(wnd, a.id, ZUB_X, ZUB_Y, ZUB_SIZE, a.frames);
        // The game shows one at a time, idle first.
        if (a.id != animations[0].id)
            CWindowLayout::Hide(anim);
    }
}

// The tab control with the inventory and I-spy sheets over the inset; answers the controls whose data
// blocks the level's HUD save needs.
std::vector<CGUIControl3*> AddSheets(CWindowLayout& wnd)
{
    wnd.Fill(u"rect_sheets", SHEETS_AREA, 0xA0180C04u);
    auto* tabs = wnd.Add(new CGUITabControl3, u"tabctrl_obj");
    wnd.Check(CPropertySet(*tabs).String(u"m_strActiveSheetName", u"container_inventory"));
    auto* inventorySheet = wnd.Add(new CGUIContainer3, u"container_inventory", tabs);
    auto* ispySheet = wnd.Add(new CGUIContainer3, u"container_ispy", tabs);
    for (CGUIControl3* sheet :
         {static_cast<CGUIControl3*>(inventorySheet), static_cast<CGUIControl3*>(ispySheet)})
        sheet->ModifyGUICtrlFlags(EGUICtrlFlags_Group, 0);
    // The inventory shows first; the handler turns to the I-spy list when it has entries.
    CWindowLayout::Hide(ispySheet);

    auto* inventory = wnd.Add(new CGUIInventory3, u"invext_obj", inventorySheet);
    wnd.Check(CPropertySet(*inventory)
                  .Int(u"m_nInventoryCategory", EGLevObjInventoryCategory_Default)
                  .Rect(u"m_rcArea", SHEETS_AREA)
                  .Int(u"m_nMarginW", 4)
                  .Int(u"m_nMarginH", 3)
                  .Int(u"m_nItemW", 48)
                  .Int(u"m_nItemH", 48)
                  .Int(u"m_nItemMargin", 4)
                  .String(u"m_strToolTipFontName", u"Font_small")
                  // Below the pointer: above it, a tool tip in the bar along the screen's top edge would
                  // be cut off.
                  .Int(u"m_nToolTipPlacement", EGUIToolTipPlacement_Bottom));
    AddCommand(inventory->GetOnChangeMsgArray(), u"invext_obj");

    auto* ispy = wnd.Add(new CGUIISpyList3, u"ispylist_ispy", ispySheet);
    wnd.Check(CPropertySet(*ispy)
                  .Rect(u"m_rcArea", CGRect(SHEETS_AREA.left + 8, SHEETS_AREA.top + 4, SHEETS_AREA.right - 8,
                                            SHEETS_AREA.bottom - 4))
                  .Float(u"m_fTextWidth", 118.0f)
                  .Float(u"m_fTextMarginW", 6.0f));
    AddCommand(ispy->GetOnChangeMsgArray(), u"ispylist_ispy");
    return {tabs, inventorySheet, ispySheet, inventory, ispy};
}

// The targets panel (drawn before the bar, which hides all of it but its tab) and the lamp beside it.
std::vector<CGUIControl3*> AddTargets(CWindowLayout& wnd)
{
    auto* panel = wnd.Add(new CGUIHidePanel3, u"hidepanel_all_targets");
    const float top = BAR_H - 4.0f;
    wnd.Check(CPropertySet(*panel)
                  .Vector(u"m_vPosActive", 0.0f, 0.0f)
                  .Vector(u"m_vPosHide", 0.0f, -TARGETS_HIDE)
                  .Vector(u"m_vPos", 0.0f, -TARGETS_HIDE)
                  .Float(u"m_fShowDelay", 3.0f)
                  .Float(u"m_fHideSpeed", 3.0f)
                  .Bool(u"m_blFirstHide", true)
                  .Int(u"m_nUIMask", EGUIHidePanelUIMask_MoveActivate));
    AddCommand(panel->GetOnShowCmdMsgArray(), u"hidepanel_all_targets", u"show");
    AddCommand(panel->GetOnHideCmdMsgArray(), u"hidepanel_all_targets", u"hide");
    wnd.Picture(u"static_targets", u"border_targets.png", TARGETS_W, TARGETS_H, TARGETS_X,
                top + TARGETS_H / 2, panel);
    auto* targets = wnd.Add(new CGUITargetList3, u"targetlist_target", panel);
    wnd.Check(CPropertySet(*targets)
                  .Rect(u"m_rcArea", CGRect(TARGETS_X - TARGETS_W / 2 + 14, top + 10,
                                            TARGETS_X + TARGETS_W / 2 - 14, top + TARGETS_H - 30))
                  .Bool(u"m_blFixedRect", true)
                  .String(u"m_strFontName", u"Font_small")
                  .Color(u"m_dwFontColor", CGColor::ConstructFromARGB(INK)));
    // The lamp stands left of the panel, clear of the list when the panel slides down.
    CWindowLayout::Hide(AddAnimation(wnd, u"anim_lamp", TARGETS_X - TARGETS_W / 2 - LAMP_SIZE / 2 - 4.0f,
                                     BAR_H + 12.0f, LAMP_SIZE,
                                     {{u"border_lamp_1.png", 0.4f}, {u"border_lamp_0.png", 0.25f}}));
    return {panel, targets};
}

void AddButtons(CWindowLayout& wnd)
{
    auto* hint = AddFillButton(wnd, u"fillbtn_hint", u"border_hint.png", HINT_X);
    auto* skip = AddFillButton(wnd, u"fillbtn_skip", u"border_skip.png", SKIP_X);
    // A level shows the skip button where it may be skipped.
    CWindowLayout::Hide(skip);
    // Both fill over time: they take the window's time updates.
    for (CGUIControl3* button : {hint, skip})
        button->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock | EGUICtrlFlags_WantTU, 0);
    auto* particles = wnd.Add(new CGUIPSRect3, u"psrect_hint");
    wnd.Check(CPropertySet(*particles)
                  .Rect(u"m_rcArea", CGRect(HINT_X - 40.0f, 0.0f, HINT_X + 40.0f, BAR_H + 20.0f))
                  .Bool(u"m_blNeedInit", false));
    const char16_t* const rounds[][2] = {{u"btn_menu", u"border_menu"},
                                         {u"btn_story", u"border_story"},
                                         {u"btn_trophies", u"border_trophies"},
                                         {u"btn_exit", u"border_exit"}};
    float x = 688.0f;
    for (const auto& [id, stem] : rounds)
    {
        wnd.Button(id, stem, ROUND_SIZE, ROUND_SIZE, x, BAR_H / 2);
        x += 33.0f;
    }
}

} // namespace

bool BuildBorderWindow(const CContentFolder& folder)
{
    if (!WritePictures(folder))
        return false;
    for (const SPoseFile& p : POSES)
        if (!Zub(p.pose).WritePng(folder.Gfx() / p.file))
            return false;

    CWindowLayout wnd(u"wnd_border.gui3", u"wnd_border");
    // Topmost: the border takes the keys (Esc opens the options) while the level runs.
    wnd.Wnd()->m_nGUIWndFlags = EGUIWndFlags_Topmost;
    std::vector<CGUIControl3*> saved = AddTargets(wnd);
    wnd.Picture(u"static_bar", u"border_bar.png", 800.0f, BAR_H, 400.0f, BAR_H / 2);
    wnd.Text(u"stext_location", u"Font_big", CGRect(88.0f, 8.0f, 298.0f, 56.0f), u"", TEXT_LIGHT);
    for (CGUIControl3* control : AddSheets(wnd))
        saved.push_back(control);
    AddButtons(wnd);
    AddCharacter(wnd);
    for (CGUIControl3* control : saved)
        control->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock, 0);
    return wnd.Save(folder);
}

} // namespace contentbuild
