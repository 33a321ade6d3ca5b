// The bonus level the about window offers once the story is finished, gfx/L_about.glv2: a night over
// the valley with three dark lanterns; a click lights each, and when all three burn a closing line
// says so; once it is closed the level is complete. What to do is said as in the puzzle scenes, by a
// rule in a box at the top, left of the moon, and by a target the night shows when it opens, gone once
// the lanterns burn. Objects are made by the factory and set by property name, as an editor would; the
// level is written by its own writer.

#include <string>

#include "Canvas.h"
#include "ContentBuild.h"
#include "GamesLevelBuilder.h"
#include "LevelBuilder.h"
#include "LevelRules.h"
#include "SampleLevels.h"
#include "SceneObjectContent.h"
#include "StartupData.h"
#include "level/ShowDialogEvent.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace about;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr DWORD SHOWN = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD CLICKABLE = SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick;
// Seconds from the last lantern lit to the closing line, and the variable its closing sets.
constexpr float ALL_LIT_S = 1.5f;
constexpr const char16_t* CLOSING_READ = u"closing_read";
// The rule's box: centred at (RULE_X, CGamesBuilder::RULE_TEXT_Y), RULE_W wide, right of the moon.
constexpr float RULE_X = 430.0f, RULE_W = 340.0f;

// ---- Pictures ----

CCanvas NightBackdrop()
{
    constexpr std::uint32_t TOP = 0xFF0A1030u, BOTTOM = 0xFF283A6Au;
    CCanvas c(512, 512);
    c.VerticalGradient(TOP, BOTTOM);
    // A crescent moon: the sky's own colour bites into the disc. It stands left, below the bar and away
    // from the targets tab under the bar's right end.
    c.FillCircle(MOON_X, MOON_Y, MOON_R, 0xFF000000u | MOON_COLOUR);
    c.FillCircle(MOON_X + 14.0f, MOON_Y - 10.0f, MOON_R - 4.0f,
                 LerpColor(TOP, BOTTOM, (MOON_Y - 10.0f) / 511.0f));
    c.Noise(41u, 3, 0xFFFFFFF0u, 0.05f);
    for (int i = 0; i < 4; ++i)
        c.FillCircle(40.0f + 150.0f * i, 470.0f + 10.0f * (i % 2), 120.0f, 0xFF16283Au);
    c.FillRect(0, 440, 512, 72, 0xFF16283Au);
    return c;
}

CCanvas Lantern(bool blLit)
{
    CCanvas c(64, 128, CLEAR);
    if (blLit)
        for (int r = 30; r >= 18; r -= 4)
            c.FillCircle(32.0f, 66.0f, static_cast<float>(r), 0x30FFD860u);
    c.FillRect(30, 4, 4, 24, 0xFF2A2A30u);
    c.FillRect(18, 26, 28, 6, 0xFF3A3A44u);
    c.FillRect(20, 32, 24, 64, blLit ? 0xFFFFE8A0u : 0xFF404858u);
    c.FrameRect(20, 32, 24, 64, 3, 0xFF3A3A44u);
    if (blLit)
        c.FillCircle(32.0f, 66.0f, 8.0f, 0xFF000000u | FLAME_COLOUR);
    c.FillRect(16, 96, 32, 6, 0xFF3A3A44u);
    return c;
}

CCanvas DarkLantern()
{
    return Lantern(false);
}

CCanvas LitLantern()
{
    return Lantern(true);
}

bool WritePictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
                                          {"about_night.png", NightBackdrop},
                                          {"about_lantern.png", DarkLantern},
                                          {"about_lantern_lit.png", LitLantern},
                                      });
}

// The rule at the top of the night and its target, shown once when the night first opens.
void AddRule(CLevelBuilder& b, CGLevelFrame* pNight)
{
    CGamesBuilder(b, games1::PIECE_CURSOR, u"about")
        .TextBox(*pNight, u"txtmsg_Night", RULE_KEY, RULE_X, CGamesBuilder::RULE_TEXT_Y, RULE_W);
    b.Variable(pNight, EGLogicVarKind_Plain, u"night_visited");
    AutoRule(pNight, u"enter night", {NewLetter(u"night_visited", true)}, {NewLetter(u"night_visited")},
             {SystemCommand(EGCEC_AddTarget, u"show target", TARGET)});
}

// Each dark lantern, clicked, gives way to its lit twin, which waits hidden until then.
void AddLanterns(CLevelBuilder& b, CGLevelFrame* pRoot, CGLevelFrame* pNight)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::u16string number(1, static_cast<char16_t>(u'1' + i));
        const std::u16string dark = u"lantern_" + number, lit = dark + u"_lit", done = u"lit_" + number;
        SetHoverCursor(b,
                       b.Picture(pNight, dark.c_str(), u"about_lantern.png", 64.0f, 128.0f, LANTERN_X[i],
                                 LANTERN_Y, 20.0f, CLICKABLE),
                       startup::USE_CURSOR);
        CGLevelObject* pLit = b.Picture(pNight, lit.c_str(), u"about_lantern_lit.png", 64.0f, 128.0f,
                                        LANTERN_X[i], LANTERN_Y, 19.0f, SHOWN);
        b.Check(CPropertySet(*pLit).Int(u"m_nFlags", 0));
        b.Variable(pRoot, EGLogicVarKind_Plain, done.c_str());
        Rule(pNight, (u"light " + dark).c_str(), {NewLetter(dark.c_str())},
             {NewLetter(lit.c_str()), NewLetter(done.c_str())}, {});
    }
    b.Variable(pRoot, EGLogicVarKind_Timered, u"all_lit", ALL_LIT_S, ALL_LIT_S);
    AutoRule(pRoot, u"lanterns lit", {NewLetter(u"lit_1"), NewLetter(u"lit_2"), NewLetter(u"lit_3")},
             {NewLetter(u"all_lit")}, {SystemCommand(EGCEC_DelTarget, u"lanterns done", TARGET)});
    // A closing line at the last lantern lit; the level ends when the player has closed it.
    b.Variable(pRoot, EGLogicVarKind_Plain, CLOSING_READ);
    auto* pClosing =
        Routed(new CGShowDialogEvent(), u"closing line", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
    pClosing->m_strLocID.Assign(u"txt_about_lit");
    pClosing->m_strOnCloseVarName.Assign(CLOSING_READ);
    pClosing->m_nPosSrc = EGEventPosSrc_LastMouseClick;
    AutoRule(pRoot, u"closing line", {NewLetter(u"all_lit")}, {}, {pClosing});
    AutoRule(pRoot, u"night solved", {NewLetter(CLOSING_READ)}, {}, {LevelComplete()});
}

CGLevel* BuildLevel(CLevelBuilder& b, const CContentFolder& folder)
{
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);
    CGLevelFrame* pNight = b.Frame(u"Night", false, 0, 0.8f);
    pRoot->AddChild(pNight);
    b.Picture(pNight, u"about_night", u"about_night.png", 800.0f, 600.0f, 400.0f, 300.0f, 100.0f);
    AddRule(b, pNight);
    AddLanterns(b, pRoot, pNight);

    CGLevelFrame* pTemplates = b.Frame(CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
    b.Require(AddObjectTemplates(folder, b.Renderer(), *pTemplates));
    pLevel->SetTemplatesFrame(pTemplates);
    pLevel->SetTextHint(u"hint_about");
    pLevel->SetActiveFrame(pNight);
    for (CGLevelFrame* pFrame : {pRoot, pNight, pTemplates})
        pFrame->Release();
    return pLevel;
}

} // namespace

bool BuildAboutLevel(const CContentFolder& folder)
{
    if (!WritePictures(folder))
        return false;
    CLevelBuilder builder;
    return builder.Save(BuildLevel(builder, folder), folder.Gfx() / Utf16ToUtf8(ABOUT_LEVEL));
}

} // namespace contentbuild
