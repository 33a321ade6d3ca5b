// The sample game's first level, gfx/L_garden.glv2, and its pictures. The root frame (the inventory)
// holds the scene "Garden": a backdrop, a tree, a shed, a pond (a container of water and a lily), a
// bird, active rects that are not drawn, and the lively scene objects (SceneObjectContent.h); its
// variables and automatic predicates greet the player and, a few seconds later, let the bird fly off.
// "Garden" holds the close-up "Shed", drawn over the garden, fading in and out. The root also holds
// "Orchard", a scene that fades in, with a text message, a counter and a number. "Templates" holds a
// leaf the logic may copy, the hint markers, the appear and replace templates, the dialog balloons, the
// I-spy line and the black bar's sender. Objects are made by the factory and set by property name, as
// an editor would; the level is written by the engine's own writer. GardenPlay.h makes it playable.

#include <cstdio>
#include <string>
#include <tuple>

#include "Canvas.h"
#include "ContentBuild.h"
#include "GardenPlay.h"
#include "KeypadContent.h"
#include "LevelBuilder.h"
#include "PropertySet.h"
#include "RiverSceneContent.h"
#include "SampleLevels.h"
#include "SceneObjectContent.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/MoveEvent.h"
#include "level/TimeredLogicVariable.h"
#include "objects/ContainerLevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

// ---- Pictures (power-of-two sizes: the renderer pads others). Cut-outs keep a clear border of two
// pixels: filtering wraps around the edges. ----

constexpr std::uint32_t CLEAR = 0x00000000u;

CCanvas GardenBackdrop()
{
    CCanvas c(512, 512);
    c.VerticalGradient(0xFF7FB8E6u, 0xFFD9ECF7u);
    c.FillCircle(420.0f, 80.0f, 36.0f, 0xFFFFE9A0u);
    for (int i = 0; i < 5; ++i)
        c.FillCircle(60.0f + 100.0f * i, 330.0f + 18.0f * (i % 2), 90.0f, 0xFF6FA860u);
    c.FillRect(0, 330, 512, 182, 0xFF5E9A48u);
    c.Noise(11u, 8, 0xFF2F5A22u, 0.25f);
    return c;
}

CCanvas Tree()
{
    CCanvas c(256, 256, CLEAR);
    c.FillRect(112, 140, 32, 114, 0xFF6B4423u);
    for (const auto& [x, y, r] :
         {std::tuple{128.0f, 90.0f, 70.0f}, {80.0f, 120.0f, 50.0f}, {176.0f, 120.0f, 50.0f}})
        c.FillCircle(x, y, r, 0xFF3C7A2Eu);
    c.FillCircle(110.0f, 70.0f, 24.0f, 0x6090D070u);
    return c;
}

CCanvas Shed()
{
    CCanvas c(256, 256, CLEAR);
    c.FillRect(28, 90, 200, 164, 0xFF8A5A32u);
    for (int y = 100; y < 254; y += 18)
        c.FillRect(28, y, 200, 2, 0xFF6E4524u);
    for (int i = 0; i < 60; ++i)
        c.FillRect(128 - 2 * i, 30 + i, 4 * i + 4, 1, 0xFF7A2E22u);
    c.FillRect(98, 150, 60, 104, 0xFF4A2E18u);
    c.FrameRect(98, 150, 60, 104, 3, 0xFF2E1C0Eu);
    c.FillCircle(146.0f, 205.0f, 4.0f, 0xFFE0C050u);
    return c;
}

CCanvas PondWater()
{
    CCanvas c(256, 128, CLEAR);
    for (int i = 0; i < 7; ++i)
        c.FillCircle(48.0f + 26.0f * i, 64.0f + ((i % 2) ? 6.0f : -6.0f), 44.0f, 0xFF3A78B0u);
    c.FillCircle(90.0f, 50.0f, 14.0f, 0x80B0D8F0u);
    return c;
}

CCanvas Lily()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 26.0f, 0xFF4E9A3Cu);
    c.FillRect(32, 6, 26, 26, CLEAR);
    c.FillCircle(26.0f, 36.0f, 8.0f, 0xFFF2B8D0u);
    return c;
}

CCanvas Bird()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(30.0f, 36.0f, 16.0f, 0xFF222222u);
    c.FillCircle(46.0f, 26.0f, 9.0f, 0xFF222222u);
    c.FillRect(54, 25, 8, 3, 0xFFF0A020u);
    c.FillCircle(24.0f, 28.0f, 12.0f, 0xFF3A3A3Au);
    return c;
}

CCanvas ShedPanel()
{
    CCanvas c(512, 512);
    for (int x = 0; x < 512; x += 64)
        c.FillRect(x, 0, 64, 512, (x / 64) % 2 ? 0xFFA77B4Cu : 0xFF9C7043u);
    c.Noise(23u, 4, 0xFF5A3A1Eu, 0.3f);
    for (int x = 63; x < 512; x += 64)
        c.FillRect(x, 0, 2, 512, 0xFF5A3A1Eu);
    c.FrameRect(0, 0, 512, 512, 18, 0xFF3E2612u);
    return c;
}

CCanvas Key()
{
    CCanvas c(128, 64, CLEAR);
    c.FillCircle(28.0f, 32.0f, 22.0f, 0xFFD8B040u);
    c.FillCircle(28.0f, 32.0f, 10.0f, 0xFF8A6A20u);
    c.FillRect(48, 27, 72, 10, 0xFFD8B040u);
    c.FillRect(100, 37, 8, 14, 0xFFD8B040u);
    c.FillRect(86, 37, 6, 10, 0xFFD8B040u);
    return c;
}

CCanvas OrchardBackdrop()
{
    CCanvas c(512, 512);
    c.VerticalGradient(0xFFF2A65Au, 0xFFF7E0B0u);
    c.FillRect(0, 340, 512, 172, 0xFF6A9A40u);
    for (int i = 0; i < 4; ++i)
    {
        const float x = 70.0f + 125.0f * i;
        c.FillRect(static_cast<int>(x) - 8, 250, 16, 110, 0xFF5A3A20u);
        c.FillCircle(x, 230.0f, 52.0f, 0xFF3F7A30u);
        for (int a = 0; a < 3; ++a)
            c.FillCircle(x - 20.0f + 20.0f * a, 220.0f + 12.0f * (a % 2), 7.0f, 0xFFD03A2Au);
    }
    c.Noise(37u, 8, 0xFF20301Au, 0.15f);
    return c;
}

CCanvas Apple()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 36.0f, 22.0f, 0xFFD03A2Au);
    c.FillCircle(24.0f, 28.0f, 6.0f, 0x80FFD0C0u);
    c.FillRect(31, 6, 3, 12, 0xFF5A3A20u);
    c.FillCircle(40.0f, 12.0f, 6.0f, 0xFF4E9A3Cu);
    return c;
}

CCanvas Leaf()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(26.0f, 32.0f, 18.0f, 0xFF58A03Cu);
    c.FillCircle(38.0f, 32.0f, 18.0f, 0xFF58A03Cu);
    c.FillRect(10, 31, 46, 2, 0xFF2E6020u);
    return c;
}

bool WritePictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
                                          {"garden_bg.png", GardenBackdrop},
                                          {"garden_tree.png", Tree},
                                          {"garden_shed.png", Shed},
                                          {"garden_pond.png", PondWater},
                                          {"garden_lily.png", Lily},
                                          {"garden_bird.png", Bird},
                                          {"shed_panel.png", ShedPanel},
                                          {"shed_key.png", Key},
                                          {"orchard_bg.png", OrchardBackdrop},
                                          {"garden_leaf.png", Leaf},
                                          {"orchard_apple.png", Apple},
                                      });
}

// The automatic rules of the garden: the first visit arms the bird's timer; when it runs out the bird
// flies across the sky (a move event for the object "bird").
void AddGardenRules(CGLevelFrame* pGarden)
{
    auto* pWelcome = new CGPredicate();
    pWelcome->m_strName.Assign(u"welcome");
    pWelcome->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Once;
    pWelcome->AddLeftLetter(NewLetter(u"garden_visited", true));
    pWelcome->AddRightLetter(NewLetter(u"garden_visited"));
    pWelcome->AddRightLetter(NewLetter(u"bird_ready"));
    pGarden->AddPredicate(pWelcome);

    auto* pFlight = new CGPredicate();
    pFlight->m_strName.Assign(u"bird flies off");
    pFlight->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Once;
    pFlight->AddLeftLetter(NewLetter(u"bird_ready"));
    pFlight->AddRightLetter(NewLetter(u"bird_gone"));
    auto* pMove = new CGMoveEvent();
    pMove->m_strEventName.Assign(u"bird moves");
    pMove->m_nFrameAddr = EGEventFrameAddr_ToCurrent;
    pMove->m_nEventHandler = EGEventHandler_ToLOID;
    pMove->m_strLOID.Assign(u"bird");
    pMove->m_nCmdID = EGMoveEventOp_Add;
    pMove->m_nFieldMask = EGMoveEventField_Pos;
    pMove->m_vPos.Set(520.0f, -60.0f, 0.0f);
    pFlight->m_arrEvents.Append(pMove);
    pGarden->AddPredicate(pFlight);
}

CGLevel* BuildLevel(CLevelBuilder& b, const CContentFolder& folder)
{
    constexpr DWORD CLICK_AREA =
        EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick;
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);

    CGLevelFrame* pGarden = b.Frame(u"Garden", false, 0, 0.8f);
    pRoot->AddChild(pGarden);
    b.Picture(pGarden, u"garden_bg", u"garden_bg.png", 800.0f, 600.0f, 400.0f, 300.0f, 100.0f);
    b.Picture(pGarden, u"tree", u"garden_tree.png", 256.0f, 256.0f, 150.0f, 330.0f, 60.0f);
    b.Picture(pGarden, u"shed", u"garden_shed.png", 256.0f, 256.0f, 630.0f, 300.0f, 50.0f);
    CGContainerLevelObject* pPond = b.Container(pGarden, u"pond", 380.0f, 500.0f, 40.0f);
    b.Picture(pPond, u"pond_water", u"garden_pond.png", 256.0f, 128.0f, 0.0f, 0.0f, 0.0f);
    b.Picture(pPond, u"pond_lily", u"garden_lily.png", 64.0f, 64.0f, 40.0f, -10.0f, -1.0f);
    b.Picture(pGarden, u"bird", u"garden_bird.png", 64.0f, 64.0f, 110.0f, 150.0f, 30.0f);
    b.Area(pGarden, u"rect_shed_door", CGRect(-32.0f, -56.0f, 32.0f, 56.0f, 0.0f), 630.0f, 378.0f,
           CLICK_AREA);
    b.Area(pGarden, u"rect_orchard_path",
           CGRect(-garden::GATE_W / 2, -garden::GATE_H / 2, garden::GATE_W / 2, garden::GATE_H / 2, 0.0f),
           garden::GATE_X, garden::GATE_Y, CLICK_AREA);
    b.Variable(pGarden, EGLogicVarKind_Plain, u"garden_visited");
    b.Variable(pGarden, EGLogicVarKind_Timered, u"bird_ready", 3.0f, 5.0f);
    AddGardenRules(pGarden);
    b.Require(AddSceneObjects(folder, b.Renderer(), *pGarden));

    CGLevelFrame* pShed =
        b.Frame(u"Shed", true, EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_AlphaFadeOut, 1.0f);
    CPropertySet(*pShed).String(u"m_strOnCloseSetActiveFramePath", u"Root\\Garden\\");
    pGarden->AddChild(pShed);
    b.Picture(pShed, u"shed_panel", u"shed_panel.png", 480.0f, 360.0f, 400.0f, 300.0f, -10.0f);
    b.Picture(pShed, u"key", u"shed_key.png", 128.0f, 64.0f, 420.0f, 330.0f, -20.0f);
    // A click anywhere but on the key closes the close-up.
    b.Area(pShed, u"rect_shed_close", CGRect(-400.0f, -300.0f, 400.0f, 300.0f, 0.0f), 400.0f, 300.0f,
           CLICK_AREA);
    b.Require(AddKeypadScene(b.Renderer(), *pGarden));
    if (CGLevelFrame* pKeypad = pRoot->FindFrameByPath(u"Root\\Garden\\Keypad"))
    {
        b.Require(AddSkipButton(folder, b.Renderer(), *pKeypad, 560.0f, 470.0f));
        pKeypad->Release();
    }
    else
        b.Require(false);

    CGLevelFrame* pOrchard = b.Frame(u"Orchard", false, EGLevFrameFlag_AlphaFadeIn, 0.8f);
    pRoot->AddChild(pOrchard);
    b.Picture(pOrchard, u"orchard_bg", u"orchard_bg.png", 800.0f, 600.0f, 400.0f, 300.0f, 100.0f);
    b.Variable(pOrchard, EGLogicVarKind_Plain, u"orchard_visited");
    b.Require(AddSceneTexts(folder, b.Renderer(), *pOrchard));
    AddGardenPlay(b, {pRoot, pGarden, pShed, pOrchard});
    b.Require(AddRiverScene(folder, b.Renderer(), *pRoot));

    CGLevelFrame* pTemplates = b.Frame(CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
    b.Picture(pTemplates, u"tpl_leaf", u"garden_leaf.png", 64.0f, 64.0f, 0.0f, 0.0f, 0.0f);
    b.Require(AddObjectTemplates(folder, b.Renderer(), *pTemplates));
    pLevel->SetTemplatesFrame(pTemplates);

    pLevel->SetTextHint(u"hint_garden");
    pLevel->SetActiveFrame(pGarden);
    for (CGLevelFrame* pFrame : {pRoot, pGarden, pShed, pOrchard, pTemplates})
        pFrame->Release();
    return pLevel;
}

} // namespace

bool BuildFirstLevel(const CContentFolder& folder)
{
    if (!WritePictures(folder) || !WriteGardenPlayPictures(folder))
        return false;
    CLevelBuilder builder;
    return builder.Save(BuildLevel(builder, folder), folder.Gfx() / Utf16ToUtf8(GARDEN_LEVEL));
}

} // namespace contentbuild
