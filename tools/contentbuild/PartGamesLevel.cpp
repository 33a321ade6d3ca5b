// The sample game's first mini-game level, gfx/L_games_1.glv2 (GamesLevelContent.h): four scenes, one
// game each, each with a short rule text, the piece cursor over what can be played, a hint text the
// border's hint button shows, and a skip button. A solved game's automatic rule opens the next scene;
// the last ends the level. The sliding games skip themselves ("skip_btn"); the triplets and the
// catalogue never skip, so their skip buttons open the next scene (the last ends the level).
// Objects are made by the factory and set by property name, as an editor would.

#include <cstdio>
#include <iterator>
#include <string>

#include "ContentBuild.h"
#include "GamesLevelContent.h"
#include "LevelBuilder.h"
#include "LevelObjectBuild.h"
#include "LevelRules.h"
#include "SceneObjectContent.h"
#include "level/CmdStringEvent.h"
#include "level/Event.h"
#include "minigames/MiniGame.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games1;

constexpr const char* PART = "games level 1";
constexpr float BACKDROP_Z = 50.0f, GAME_Z = 10.0f, TEXT_Z = 5.0f;
// The rule text's centre: its box clear of the border's bar and of the targets tab hanging below it.
constexpr float RULE_TEXT_Y = 122.0f;
// The games are shown, play, take the mouse and show the piece cursor; their solved bits are
// available, so that the automatic rules see them.
constexpr DWORD GAME_FLAGS =
    EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_WantUI | EGLevObjFlag_ChangeMouseCursor;
constexpr DWORD GAME_AVAILABLE =
    GAME_FLAGS | EGLevObjFlag_WantTU | GELEVOBJ_FADE_FLAGS | GEMINIGAME_SOLVED_FLAGS;

// Builds the level's objects and remembers whether every property was taken.
class CGamesBuilder
{
public:
    explicit CGamesBuilder(CLevelBuilder& b) : m_b(b) {}

    template <typename Set> CGLevelObject* Add(IGLVCAPI& holder, int nClassID, Set set)
    {
        bool blOk = true;
        CGLevelObject* pObject = AddLevelObject(holder, nClassID, blOk, set);
        m_b.Require(blOk);
        return pObject;
    }

    // A game of the class with its name, position, flags and the piece cursor, then set by the function.
    template <typename Set>
    CGLevelObject* Game(CGLevelFrame& scene, int nClassID, const SScene& s, float x, float y, Set set)
    {
        return Add(scene, nClassID,
                   [&](CPropertySet& props, CGLevelObject* pObject)
                   {
                       pObject->SetName(s.game);
                       props.Vector(u"m_vPos", x, y, GAME_Z)
                           .Int(u"m_nAvailableFlags", static_cast<int>(GAME_AVAILABLE))
                           .Int(u"m_nFlags", static_cast<int>(GAME_FLAGS))
                           .String(u"m_strMouseCur", PIECE_CURSOR);
                       set(props, pObject);
                   });
    }

    // The scene's rule, a message box across the top keyed in the level strings, below the border's
    // bar and its targets tab.
    void RuleText(CGLevelFrame& scene, const char16_t* pszName, const char16_t* pszKey)
    {
        Add(scene, EGLevObjClass_TxtMsg,
            [&](CPropertySet& set, CGLevelObject* pObject)
            {
                pObject->SetName(pszName);
                set.Vector(u"m_vPos", 400.0f, RULE_TEXT_Y, TEXT_Z)
                    .String(u"m_strFontName", u"Font_small")
                    .String(u"m_strLocID", pszKey)
                    .Float(u"m_fTextWidth", 520.0f)
                    .Color(u"m_dwFontColor", CGColor(0.15f, 0.1f, 0.05f, 1.0f))
                    .Int(u"m_dwFontTextParams", 3) // "<hcenter>", "<vcenter>"
                    .Color(u"m_dwBackColor", CGColor(1.0f, 0.97f, 0.88f, 0.9f))
                    .Color(u"m_dwBorderColor", CGColor(0.35f, 0.22f, 0.1f, 1.0f))
                    .Float(u"m_fBorderMarginH", 12.0f)
                    .Float(u"m_fBorderMarginV", 8.0f)
                    .Bool(u"m_blFullScreenRect", false);
            });
    }

    // Appends an event of the kind to the event list property, set by the function.
    template <typename Set> void AddEvent(CEditParams& owner, const char16_t* pszList, int nKind, Set set)
    {
        CPropertySet list(owner);
        CEditParams* pEvent = list.AddElement(pszList, nKind);
        m_b.Check(list);
        if (!pEvent)
            return;
        CPropertySet event(*pEvent);
        set(event);
        m_b.Check(event);
    }
    // A command string for the object of that name, wherever it is.
    void AddCommandString(CEditParams& owner, const char16_t* pszList, const char16_t* pszTarget,
                          const char16_t* pszCmd)
    {
        AddEvent(owner, pszList, EGEventID_CmdString,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToAllTree)
                         .Int(u"m_nEventHandler", EGEventHandler_ToLOID)
                         .String(u"m_strLOID", pszTarget)
                         .String(u"m_strCmdID", pszCmd);
                 });
    }
    // A command for the system: the scene at the path, or with no path the level's end.
    void AddSystemCommand(CEditParams& owner, const char16_t* pszList, const char16_t* pszPath)
    {
        AddEvent(owner, pszList, EGEventID_Cmd,
                 [&](CPropertySet& event)
                 {
                     event.Int(u"m_nFrameAddr", EGEventFrameAddr_ToSystem)
                         .Int(u"m_nEventHandler", EGEventHandler_ToSystem)
                         .Int(u"m_nCmdID", pszPath ? EGCEC_SetActiveFrame : EGCEC_LevelComplete);
                     if (pszPath)
                         event.String(u"m_strFrameID", pszPath);
                 });
    }

    // The skip button at the bottom right, ready after 10 s.
    CGLevelObject* SkipButton(CGLevelFrame& scene, const SScene& s)
    {
        return Add(scene, EGLevObjClass_SkipButton,
                   [&](CPropertySet& set, CGLevelObject*)
                   {
                       set.String(u"m_nOBJID", s.skipButton)
                           .Vector(u"m_vPos", 660.0f, 520.0f, TEXT_Z)
                           .Rect(u"m_rcButtonRect", CGRect(0.0f, 0.0f, 128.0f, 64.0f, 0.0f))
                           .Float(u"m_fDelayTime", 10.0f)
                           .Int(u"m_nFillMode", 3) // "BottomToTop"
                           .Float(u"m_fMinFillPercent", 0.1f)
                           .FileName(u"m_strTexFilename", u"skip_btn.png");
                   });
    }

    // A round scroll button of the shelf sending the command to the catalogue.
    void ScrollButton(CGLevelFrame& scene, const char16_t* pszName, const char* pszLook, float x,
                      const char16_t* pszCmd)
    {
        CGLevelObject* pButton = Add(
            scene, EGLevObjClass_Button,
            [&](CPropertySet& set, CGLevelObject*)
            {
                set.String(u"m_nOBJID", pszName)
                    .Vector(u"m_vPos", x, SCROLL_Y, TEXT_Z)
                    .String(u"m_strMouseCur", PIECE_CURSOR);
                const char16_t* properties[] = {u"m_GeometryNormal", u"m_GeometryOver", u"m_GeometryClick"};
                const char* faces[] = {"normal", "over", "pressed"};
                for (int nFace = 0; nFace < 3; ++nFace)
                {
                    const std::u16string id = std::u16string(pszName) + u"_" + Utf8ToUtf16(faces[nFace]);
                    const std::u16string file =
                        Utf8ToUtf16(std::string("games_arrow_") + pszLook + "_" + faces[nFace] + ".png");
                    CGExpSimpleGeometryR* pFace = QuadGeometry::MakeDrawable(QuadGeometry::Desc(id.c_str())
                                                                                 .Texture(file.c_str())
                                                                                 .Size(64.0f, 64.0f)
                                                                                 .Filtered(true),
                                                                             m_b.Renderer());
                    set.Object(properties[nFace], pFace);
                    pFace->Release();
                }
            });
        SetFlags(m_b, &scene, pszName,
                 EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_WantUI | EGLevObjFlag_CatchUI |
                     EGLevObjFlag_WantTU | EGLevObjFlag_ChangeMouseCursor);
        AddCommandString(*pButton, u"m_arrOnClickEvents", SCENES[3].game, pszCmd);
    }

    CLevelBuilder& m_b;
};

// A scene: its frame under the root, the backdrop, the rule text, the hint text set on the first
// visit, the skip button and the rule that leaves the scene once its game is solved.
CGLevelFrame* Scene(CGamesBuilder& g, CGLevelFrame* pRoot, int nScene)
{
    const SScene& s = SCENES[nScene];
    const bool blLast = nScene + 1 == static_cast<int>(std::size(SCENES));
    CGLevelFrame* pScene = g.m_b.Frame(s.frame, false, 0, 0.8f);
    pRoot->AddChild(pScene);
    pScene->Release(); // the root holds it
    g.m_b.Picture(pScene, (std::u16string(s.frame) + u"_backdrop").c_str(), u"games_backdrop.jpg", 800.0f,
                  600.0f, 400.0f, 300.0f, BACKDROP_Z);
    const std::u16string key = u"txt_games1_" + std::u16string(s.frame);
    g.RuleText(*pScene, (u"txtmsg_" + std::u16string(s.frame)).c_str(), key.c_str());

    const std::u16string visited = std::u16string(s.frame) + u"_visited";
    g.m_b.Variable(pScene, EGLogicVarKind_Plain, visited.c_str());
    CGCmdEvent* pHint = SystemCommand(EGCEC_SetTextHint, u"scene hint");
    pHint->m_strArg1.Assign((u"hint_games1_" + std::u16string(s.frame)).c_str());
    AutoRule(pScene, (u"enter " + std::u16string(s.frame)).c_str(), {NewLetter(visited.c_str(), true)},
             {NewLetter(visited.c_str())}, {pHint});

    AutoRule(pScene, (std::u16string(s.frame) + u" solved").c_str(), {NewLetter(s.game)}, {},
             {blLast ? LevelComplete() : GoTo(SCENES[nScene + 1].path)});
    return pScene;
}

void AddSlidingGames(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const CGRect board(0.0f, 0.0f, BOARD_CELL * BOARD_SIDE, BOARD_CELL * BOARD_SIDE, 0.0f);
    CGLevelFrame* pFifteen = Scene(g, pRoot, 0);
    g.Game(*pFifteen, EGLevObjClass_Game15, SCENES[0], BOARD_X, BOARD_Y,
           [&](CPropertySet& set, CGLevelObject*)
           {
               set.Rect(u"m_rcGame", board)
                   .FileName(u"m_strStateTexFilename", u"games_tiles.png")
                   .FileName(u"m_strOverTexFilename", u"games_tiles_over.png")
                   .Float(u"m_fTileWidth", 80.0f)
                   .Float(u"m_fTileHeight", 80.0f)
                   .Int(u"m_nReplacingCount", 24)
                   .Bool(u"m_blShowEmptyTile", true)
                   .Int(u"m_nRows", BOARD_SIDE)
                   .Int(u"m_nCols", BOARD_SIDE)
                   .Int(u"m_nEmptyRow", BOARD_SIDE - 1)
                   .Int(u"m_nEmptyCol", BOARD_SIDE - 1);
           });
    CGLevelObject* pSkip = g.SkipButton(*pFifteen, SCENES[0]);
    g.AddCommandString(*pSkip, u"m_arrEvents", SCENES[0].game, GEMINIGAME_SKIP_COMMAND);

    CGLevelFrame* pSimple = Scene(g, pRoot, 1);
    g.Game(*pSimple, EGLevObjClass_GameSimple15, SCENES[1], BOARD_X, BOARD_Y,
           [&](CPropertySet& set, CGLevelObject*)
           {
               set.Rect(u"m_rcGame", board)
                   .FileName(u"m_strStateTexFilename", u"games_tiles.png")
                   .FileName(u"m_strOverTexFilename", u"games_tiles_over.png")
                   .FileName(u"m_strSelectTexFilename", u"games_tiles_select.png")
                   .Float(u"m_fTileWidth", 80.0f)
                   .Float(u"m_fTileHeight", 80.0f)
                   .Int(u"m_nTexRows", BOARD_SIDE)
                   .Int(u"m_nTexCols", BOARD_SIDE)
                   .Int(u"m_nRows", BOARD_SIDE)
                   .Int(u"m_nCols", BOARD_SIDE);
           });
    pSkip = g.SkipButton(*pSimple, SCENES[1]);
    g.AddCommandString(*pSkip, u"m_arrEvents", SCENES[1].game, GEMINIGAME_SKIP_COMMAND);
}

void AddTriplets(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    CGLevelFrame* pScene = Scene(g, pRoot, 2);
    g.Game(*pScene, EGLevObjClass_GameTriplets, SCENES[2], TRIPLETS_X, TRIPLETS_Y,
           [&](CPropertySet& set, CGLevelObject*)
           {
               for (int i = 0; i < 7; ++i)
               {
                   const std::u16string name = u"m_rcTile[" + Utf8ToUtf16(std::to_string(i)) + u"]";
                   const float x = TRIPLETS_STEP * static_cast<float>(i);
                   set.Rect(name.c_str(), CGRect(x, 0.0f, x + TRIPLETS_CELL, TRIPLETS_CELL, 0.0f));
               }
               set.FileName(u"m_strTexFilename", u"games_frogs.png").Int(u"m_nTexType", 1); // "Square"
           });
    for (int i = 0; i < 7; ++i)
    {
        const std::u16string name = u"stone_" + Utf8ToUtf16(std::to_string(i));
        g.m_b.Picture(pScene, name.c_str(), u"games_stone.png", 80.0f, 40.0f,
                      TRIPLETS_X + TRIPLETS_STEP * static_cast<float>(i) + TRIPLETS_CELL / 2,
                      TRIPLETS_Y + TRIPLETS_CELL, GAME_Z + 5.0f);
    }
    CGLevelObject* pSkip = g.SkipButton(*pScene, SCENES[2]);
    g.AddSystemCommand(*pSkip, u"m_arrEvents", SCENES[3].path);
}

void AddCatalogue(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    CGLevelFrame* pScene = Scene(g, pRoot, 3);
    CGLevelObject* pShelf = g.Game(*pScene, EGLevObjClass_Catalog, SCENES[3], SHELF_X, SHELF_Y,
                                   [&](CPropertySet& set, CGLevelObject*)
                                   {
                                       set.Rect(u"m_rcGame", CGRect(0.0f, 0.0f, SHELF_CELL * SHELF_SHOWN_COLS,
                                                                    SHELF_CELL * SHELF_ROWS, 0.0f))
                                           .FileName(u"m_strStateTexFilename", u"games_shelf.png")
                                           .FileName(u"m_strOverTexFilename", u"games_shelf_over.png")
                                           .FileName(u"m_strCheckTexFilename", u"games_marks.png")
                                           .Float(u"m_fTexTileWidth", 64.0f)
                                           .Float(u"m_fTexTileHeight", 64.0f)
                                           .Float(u"m_fRealTileWidth", SHELF_CELL)
                                           .Float(u"m_fRealTileHeight", SHELF_CELL)
                                           .Int(u"m_nShowRows", SHELF_ROWS)
                                           .Int(u"m_nShowCols", SHELF_SHOWN_COLS)
                                           .Int(u"m_nDeltaColScroll", SHELF_SHOWN_COLS)
                                           .Int(u"m_nRealRows", SHELF_ROWS)
                                           .Int(u"m_nRealCols", SHELF_COLS)
                                           .FileName(u"m_strRightSndFilename", u"Interface\\skip_ok")
                                           .FileName(u"m_strWrongSndFilename", u"Interface\\hint_fail");
                                   });
    for (std::size_t i = 0; i < std::size(STARS); ++i)
    {
        const std::u16string found = u"star_found_" + Utf8ToUtf16(std::to_string(i + 1));
        g.m_b.Variable(pScene, EGLogicVarKind_Plain, found.c_str());
        const int nIndex = pShelf->AddArrayElement(u"m_arrRightTiles");
        CEditParamValue value;
        if (nIndex < 0 || !pShelf->GetArrayElement(u"m_arrRightTiles", nIndex, value) || !value.m_pObject)
        {
            g.m_b.Require(false);
            continue;
        }
        g.m_b.Check(CPropertySet(*value.m_pObject)
                        .Int(u"m_nRow", STARS[i].row)
                        .Int(u"m_nCol", STARS[i].col)
                        .String(u"m_strLogicVarName", found.c_str()));
    }
    g.ScrollButton(*pScene, SCROLL_BUTTONS[0], "back", SCROLL_LEFT_X, u"right");
    g.ScrollButton(*pScene, SCROLL_BUTTONS[1], "on", SCROLL_RIGHT_X, u"left");
    CGLevelObject* pSkip = g.SkipButton(*pScene, SCENES[3]);
    g.AddSystemCommand(*pSkip, u"m_arrEvents", nullptr);
}

CGLevel* BuildLevel(CLevelBuilder& b, const CContentFolder& folder)
{
    CGamesBuilder g(b);
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);
    AddSlidingGames(g, pRoot);
    AddTriplets(g, pRoot);
    AddCatalogue(g, pRoot);
    if (CGLevelFrame* pFirst = pRoot->FindFrameByPath(SCENES[0].path))
    {
        pLevel->SetActiveFrame(pFirst);
        pFirst->Release();
    }
    else
        b.Require(false);

    CGLevelFrame* pTemplates = b.Frame(CGLevel::TEMPLATES_FRAME, false, 0, 0.8f);
    b.Require(AddObjectTemplates(folder, b.Renderer(), *pTemplates));
    pLevel->SetTemplatesFrame(pTemplates);
    pLevel->SetTextHint(u"hint_games1_Fifteen");
    pRoot->Release();
    pTemplates->Release();
    return pLevel;
}

} // namespace

bool BuildGamesLevel1(const CContentFolder& folder)
{
    if (!WriteGamesPictures(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures\n", PART);
        return false;
    }
    CLevelBuilder builder;
    return builder.Save(BuildLevel(builder, folder), folder.Gfx() / Utf16ToUtf8(LEVEL_FILE));
}

} // namespace contentbuild
