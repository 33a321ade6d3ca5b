// The sample game's second level, gfx/L_river.glv2: the river scene (RiverSceneContent.h) with four
// things the water left on its banks. On the first visit the level draws them into the I-spy list and
// shows two targets: find the things, then ring the ferry bell. Each thing found flies to its line of
// the list; when all are found their target goes, and the bell, rung, ends the level. Objects are made
// by the factory and set by property name, as an editor would; the level is written by its own writer.

#include <iterator>
#include <string>

#include "Canvas.h"
#include "ContentBuild.h"
#include "LevelBuilder.h"
#include "LevelRules.h"
#include "RiverSceneContent.h"
#include "SampleLevels.h"
#include "SceneObjectContent.h"
#include "StartupData.h"
#include "level/ISpyEvent.h"
#include "level/LevelObjectFactory.h"
#include "level/SetLetter.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace river;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr DWORD CLICKABLE =
    EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick;
constexpr float ITEM_Z = 15.0f;
// Seconds from the bell's ring to the level's end.
constexpr float BELL_RINGS_S = 1.2f;

// ---- Pictures (cut-outs keep a clear border) ----

CCanvas Shell()
{
    CCanvas c(64, 64, CLEAR);
    c.FillPolygon({32.0f, 54.0f, 8.0f, 26.0f, 18.0f, 12.0f, 32.0f, 8.0f, 46.0f, 12.0f, 56.0f, 26.0f},
                  0xFFF4D8C4u);
    for (float a : {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f})
        c.FillPolygon(
            {31.0f, 52.0f, 33.0f, 52.0f, 32.0f + 24.0f * a + 1.0f, 14.0f, 32.0f + 24.0f * a - 1.0f, 14.0f},
            0xFFD49A7Cu);
    c.FillRect(24, 50, 16, 6, 0xFFE0B49Au);
    return c;
}

CCanvas Feather()
{
    CCanvas c(64, 64, CLEAR);
    c.FillPolygon({10.0f, 56.0f, 20.0f, 30.0f, 40.0f, 10.0f, 56.0f, 6.0f, 50.0f, 24.0f, 30.0f, 44.0f},
                  0xFFF8F8F0u);
    c.FillPolygon({8.0f, 58.0f, 11.0f, 58.0f, 54.0f, 8.0f, 52.0f, 6.0f}, 0xFF9A9080u);
    return c;
}

CCanvas Bottle()
{
    CCanvas c(64, 64, CLEAR);
    c.FillPolygon({14.0f, 40.0f, 40.0f, 24.0f, 48.0f, 36.0f, 22.0f, 52.0f}, 0xC040A070u);
    c.FillPolygon({40.0f, 24.0f, 50.0f, 17.0f, 54.0f, 23.0f, 48.0f, 36.0f}, 0xC040A070u);
    c.FillPolygon({50.0f, 15.0f, 55.0f, 12.0f, 58.0f, 18.0f, 54.0f, 21.0f}, 0xFF8A5A32u);
    c.FillPolygon({20.0f, 40.0f, 36.0f, 30.0f, 38.0f, 33.0f, 22.0f, 43.0f}, 0x90E8F8F0u);
    return c;
}

CCanvas Bell()
{
    CCanvas c(64, 128, CLEAR);
    c.FillRect(28, 20, 8, 106, 0xFF6B4423u);
    c.FillRect(12, 16, 40, 6, 0xFF5A3A1Au);
    c.FillPolygon({20.0f, 58.0f, 24.0f, 32.0f, 40.0f, 32.0f, 44.0f, 58.0f}, 0xFFD8A830u);
    c.FillCircle(32.0f, 32.0f, 8.0f, 0xFFD8A830u);
    c.FillRect(16, 56, 32, 5, 0xFFB08420u);
    c.FillCircle(32.0f, 62.0f, 4.0f, 0xFF5A4010u);
    c.FillRect(30, 22, 4, 4, 0xFF3A2A10u);
    return c;
}

bool WritePictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
                                          {"river_shell.png", Shell},
                                          {"river_feather.png", Feather},
                                          {"river_bottle.png", Bottle},
                                          {"river_bell.png", Bell},
                                      });
}

// The variable that holds once the thing is found.
std::u16string FoundName(const SItem& item)
{
    return u"found_" + std::u16string(item.name);
}

// The things to find, each with the rule that sends it to the list and marks it found, and the
// welcome that draws the list and shows the targets. The predicate holding the I-spy letter only draws
// the list: it is not enabled, so the clicks go to the things' own rules.
void AddSearch(CLevelBuilder& b, CGLevelFrame* pRoot, CGLevelFrame* pRiver)
{
    auto* pSpy = new CGISpyLetter();
    pSpy->m_strName.Assign(u"spy_item");
    for (const SItem& item : ITEMS)
    {
        SetHoverCursor(
            b, b.Picture(pRiver, item.name, item.texture, 48.0f, 48.0f, item.x, item.y, ITEM_Z, CLICKABLE),
            startup::TAKE_CURSOR);
        pSpy->AddItem(item.name);
        const std::u16string found = FoundName(item);
        b.Variable(pRoot, EGLogicVarKind_Plain, found.c_str());
        Rule(pRiver, (u"find " + std::u16string(item.name)).c_str(), {NewLetter(item.name)},
             {NewLetter(found.c_str())}, {ISpyFlight(item.name, ISPY_LIST, false)});
    }
    CGPredicate* pList = Rule(pRiver, u"spy", {pSpy}, {}, {});
    pList->m_nFlags = 0;

    auto* pDraw =
        Routed(new CGISpyEvent(), u"draw spy list", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
    pDraw->m_strLOID.Assign(u"spy");
    pDraw->m_nSubSetElementsCount = static_cast<int>(std::size(ITEMS));
    pDraw->m_strISpyContainerID.Assign(ISPY_LIST);
    pDraw->m_strTemplateStringName.Assign(u"str_ispy_default");
    pDraw->m_strNumberObjectID.Assign(ISPY_NUMBER);
    b.Variable(pRiver, EGLogicVarKind_Plain, u"river_visited");
    AutoRule(pRiver, u"welcome", {NewLetter(u"river_visited", true)}, {NewLetter(u"river_visited")},
             {pDraw, SystemCommand(EGCEC_AddTarget, u"show bell target", TARGET_BELL),
              SystemCommand(EGCEC_AddTarget, u"show items target", TARGET_ITEMS)});

    // In the root frame, which takes part in the logic whichever scene is shown: every thing found.
    b.Variable(pRoot, EGLogicVarKind_Plain, u"items_found");
    CGPredicate* pAllFound = AutoRule(pRoot, u"all found", {}, {NewLetter(u"items_found")},
                                      {SystemCommand(EGCEC_DelTarget, u"items done", TARGET_ITEMS)});
    for (const SItem& item : ITEMS)
        pAllFound->AddLeftLetter(NewLetter(FoundName(item).c_str()));
}

// The ferry bell: rung once everything is found, it ends the level.
void AddBell(CLevelBuilder& b, CGLevelFrame* pRoot, CGLevelFrame* pRiver)
{
    SetHoverCursor(
        b, b.Picture(pRiver, u"bell", u"river_bell.png", 64.0f, 128.0f, BELL_X, BELL_Y, ITEM_Z, CLICKABLE),
        startup::USE_CURSOR);
    b.Variable(pRoot, EGLogicVarKind_Timered, u"bell_rung", BELL_RINGS_S, BELL_RINGS_S);
    Rule(pRiver, u"ring bell", {NewLetter(u"bell"), NewLetter(u"items_found")}, {NewLetter(u"bell_rung")},
         {SystemCommand(EGCEC_DelTarget, u"bell done", TARGET_BELL)});
    AutoRule(pRoot, u"river solved", {NewLetter(u"bell_rung")}, {}, {LevelComplete()});
}

CGLevel* BuildLevel(CLevelBuilder& b, const CContentFolder& folder)
{
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);
    b.ISpyList(pRoot, ISPY_LIST, ISPY_NUMBER);
    b.Require(AddRiverScene(folder, b.Renderer(), *pRoot));
    CGLevelFrame* pRiver = pRoot->FindFrameByPath(u"Root\\River");
    if (pRiver)
    {
        AddSearch(b, pRoot, pRiver);
        AddBell(b, pRoot, pRiver);
        pLevel->SetActiveFrame(pRiver);
        pRiver->Release();
    }
    else
        b.Require(false);

    CGLevelFrame* pTemplates = b.Frame(CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
    b.Require(AddObjectTemplates(folder, b.Renderer(), *pTemplates));
    pLevel->SetTemplatesFrame(pTemplates);
    pLevel->SetTextHint(u"hint_river");
    pRoot->Release();
    pTemplates->Release();
    return pLevel;
}

} // namespace

bool BuildRiverLevel(const CContentFolder& folder)
{
    if (!WritePictures(folder))
        return false;
    CLevelBuilder builder;
    return builder.Save(BuildLevel(builder, folder), folder.Gfx() / Utf16ToUtf8(RIVER_LEVEL));
}

} // namespace contentbuild
