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
#include "GamesLevelBuilder.h"
#include "GamesLevelContent.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games1;

constexpr const char* PART = "games level 1";
constexpr float GAME_Z = CGamesBuilder::GAME_Z, TEXT_Z = CGamesBuilder::TEXT_Z;

void AddSlidingGames(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const CGRect board(0.0f, 0.0f, BOARD_CELL * BOARD_SIDE, BOARD_CELL * BOARD_SIDE, 0.0f);
    CGLevelFrame* pFifteen = g.Scene(pRoot, SCENES, 0);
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
    g.SkippingButton(*pFifteen, SCENES[0]);

    CGLevelFrame* pSimple = g.Scene(pRoot, SCENES, 1);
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
    g.SkippingButton(*pSimple, SCENES[1]);
}

void AddTriplets(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 2);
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
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 3);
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
    // The stars are listed after the grid is sized, as an editor lists them: the level's record holds no
    // count of them yet, and the game counts them from its cells when the level is read.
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
    // The round scroll buttons of the shelf send their commands to the catalogue.
    g.CommandButton(*pScene, SCROLL_BUTTONS[0], "games_arrow_back", SCROLL_LEFT_X, SCROLL_Y, SCENES[3].game,
                    u"right");
    g.CommandButton(*pScene, SCROLL_BUTTONS[1], "games_arrow_on", SCROLL_RIGHT_X, SCROLL_Y, SCENES[3].game,
                    u"left");
    CGLevelObject* pSkip = g.SkipButton(*pScene, SCENES[3]);
    g.AddSystemCommand(*pSkip, u"m_arrEvents", nullptr);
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
    return SaveGamesLevel(builder, folder, LEVEL_FILE, u"games1", SCENES,
                          [](CGamesBuilder& g, CGLevelFrame* pRoot)
                          {
                              AddSlidingGames(g, pRoot);
                              AddTriplets(g, pRoot);
                              AddCatalogue(g, pRoot);
                          });
}

} // namespace contentbuild
