// The boards of the games laid out on a grid (the sliding tiles, the picture swap, the catalogue, the
// maze and the block pictures): any size is taken, past 64 cells a side too; a board past the work
// budget is not laid (logged), and one read from a record is kept as stored. A saved play state is read
// as it stands, cells that are not the board's own tiles, a gap on another tile or off the board
// included; a counter that is not what its saved cells give is logged and the cells' count taken. A
// sliding board whose gap holds another tile counts each slide by both cells it touches.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The rotate-rect record's play state when no tiles are dealt: the count 0, misplaced, the turn count.
constexpr std::size_t ROTATE_RECT_EMPTY_STATE = 12;

using FCells = std::function<std::size_t(CGLevelObject*)>;

class TileBoardsTest : public MiniGameTest::MiniGameFixture
{
protected:
    static bool SetInt(CGLevelObject* p, const char16_t* pszName, int n)
    {
        CEditParamValue value;
        value.SetInt(n);
        return p->SetParam(pszName, value);
    }
    static int GetInt(CGLevelObject* p, const char16_t* pszName)
    {
        CEditParamValue value;
        EXPECT_TRUE(p->GetParam(pszName, value));
        return value.m_nValue;
    }
    // A game of the class with a board rectangle, its solved bits available.
    CGLevelObject* NewGame(int nClassID)
    {
        CGLevelObject* p = GELevel_CreateLevelObject(nClassID);
        p->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        CEditParamValue rc;
        rc.SetRect(CGRect(0, 0, 400, 400));
        p->SetParam(u"m_rcGame", rc);
        return p;
    }
};

TEST_F(TileBoardsTest, AnySizeIsTakenAndABoardPastTheWorkBudgetIsNotLaid)
{
    const struct
    {
        const char* what;
        int classID;
        const char16_t *rowsName, *colsName;
        int rows, cols;
        FCells cells; // the cells the game keeps for the board; null where nothing is kept per cell
    } cases[] = {
        {"sliding tiles 1 x 65", EGLevObjClass_Game15, u"m_nRows", u"m_nCols", 1, 65,
         [](CGLevelObject* p) { return static_cast<CGGame15LevelObject*>(p)->GetCells().size(); }},
        {"picture swap 1 x 65", EGLevObjClass_GameSimple15, u"m_nRows", u"m_nCols", 1, 65,
         [](CGLevelObject* p) { return static_cast<CGGameSimple15LevelObject*>(p)->GetCells().size(); }},
        {"catalogue 1 x 65", EGLevObjClass_Catalog, u"m_nRealRows", u"m_nRealCols", 1, 65,
         [](CGLevelObject* p) { return static_cast<CGCatalogLevelObject*>(p)->GetCellStates().size(); }},
        {"catalogue window 1 x 65", EGLevObjClass_Catalog, u"m_nShowRows", u"m_nShowCols", 1, 65, nullptr},
        {"maze 3 x 65", EGLevObjClass_GameLabyrinth, u"m_nRows", u"m_nCols", 3, 65,
         [](CGLevelObject* p) { return static_cast<CGGameLabyrinthLevelObject*>(p)->GetCells().size(); }},
        {"block picture 4 x 66", EGLevObjClass_GameSimpleRotateRect, u"m_nRows", u"m_nCols", 4, 66,
         [](CGLevelObject* p) { return static_cast<CGGameRotateRectLevelObject*>(p)->GetTiles().size(); }},
        {"checkerboard 66 x 4", EGLevObjClass_GameRotateRect, u"m_nRows", u"m_nCols", 66, 4,
         [](CGLevelObject* p) { return static_cast<CGGameRotateRectLevelObject*>(p)->GetTiles().size(); }},
    };
    // Rows past what a board within the work budget has, with any of the columns above; the most
    // columns (even, as the checkerboard takes them).
    constexpr int HUGE_ROWS = 10000000;
    constexpr int HUGE_COLS = INT_MAX - 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> game(NewGame(c.classID));
        ASSERT_TRUE(SetInt(game.get(), c.rowsName, c.rows));
        ASSERT_TRUE(SetInt(game.get(), c.colsName, c.cols));
        const std::size_t nCells = static_cast<std::size_t>(c.rows) * static_cast<std::size_t>(c.cols);
        game->Reset();
        if (c.cells)
        {
            EXPECT_EQ(c.cells(game.get()), nCells);
        }

        // Past the budget: taken, but no board is laid and none is kept; one drawn or clicked moves
        // nothing.
        EXPECT_TRUE(SetInt(game.get(), c.rowsName, HUGE_ROWS));
        EXPECT_EQ(GetInt(game.get(), c.rowsName), HUGE_ROWS);
        game->Reset();
        if (c.cells)
        {
            EXPECT_EQ(c.cells(game.get()), 0u);
            EXPECT_TRUE(LogHas(std::to_string(HUGE_ROWS) + " x " + std::to_string(c.cols) +
                               " cells is past the work budget"));
        }
        EXPECT_TRUE(SetInt(game.get(), c.colsName, HUGE_COLS));
        EXPECT_EQ(GetInt(game.get(), c.colsName), HUGE_COLS);
        EXPECT_TRUE(game->Render(m_renderer));
        game->OnMouseMove(150, 150, 0);
        game->OnMouseLBtnDown(150, 150, 1);

        // A record of such a size is read as stored and written back as read.
        const std::string bytes = Save(game.get());
        bool blLoaded = false;
        HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(GetInt(back.get(), c.rowsName), HUGE_ROWS);
        EXPECT_EQ(GetInt(back.get(), c.colsName), HUGE_COLS);
        EXPECT_EQ(Save(back.get()), bytes) << "written back as read";
        EXPECT_TRUE(back->Render(m_renderer));
    }
}

TEST_F(TileBoardsTest, ABoardWithASideOfZeroIsNeitherDealtNorSkipped)
{
    // Dealt, then given a side of 0: no board is left to deal, and the cells stay as they stand. Each
    // keeps the count it had, and so goes on taking the clicks on its rectangle, moving nothing; a skip
    // does nothing either. Its record, written then, reads back whole, and a fresh load's Reset leaves
    // the cells as read.
    const struct
    {
        const char* what;
        int classID;
        FCells cells;
    } cases[] = {
        {"sliding tiles", EGLevObjClass_Game15,
         [](CGLevelObject* p) { return static_cast<CGGame15LevelObject*>(p)->GetCells().size(); }},
        {"picture swap", EGLevObjClass_GameSimple15,
         [](CGLevelObject* p) { return static_cast<CGGameSimple15LevelObject*>(p)->GetCells().size(); }},
        {"block picture", EGLevObjClass_GameSimpleRotateRect,
         [](CGLevelObject* p) { return static_cast<CGGameRotateRectLevelObject*>(p)->GetTiles().size(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> game(NewGame(c.classID));
        ASSERT_TRUE(SetInt(game.get(), u"m_nRows", 4));
        ASSERT_TRUE(SetInt(game.get(), u"m_nCols", 4));
        ASSERT_TRUE(game->IsClickConsumed()) << "dealt";
        ASSERT_TRUE(SetInt(game.get(), u"m_nRows", 0));
        EXPECT_EQ(c.cells(game.get()), 16u);
        EXPECT_TRUE(game->IsClickConsumed());
        EXPECT_FALSE(game->OnMouseLBtnDown(150, 150, 1));
        if (c.classID != EGLevObjClass_GameSimpleRotateRect)
        {
            static_cast<CGMiniGameLevelObject*>(game.get())->Skip();
            EXPECT_TRUE(game->IsClickConsumed()) << "not skipped";
            EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u) << "nothing was solved either";
        }
        HeldObject<CGLevelObject> back(Reload<CGLevelObject>(Save(game.get())));
        back->Reset();
        EXPECT_EQ(c.cells(back.get()), 16u);
    }
}

TEST_F(TileBoardsTest, SavedCountersAreThoseTheSavedCellsGive)
{
    HeldObject<CGLevelObject> fifteen(NewGame(EGLevObjClass_Game15));
    auto* pFifteen = static_cast<CGGame15LevelObject*>(fifteen.get());
    pFifteen->m_nRows = pFifteen->m_nCols = 3;
    pFifteen->m_nEmptyRow = pFifteen->m_nEmptyCol = 2; // the gap's tile is 8
    HeldObject<CGLevelObject> simple(NewGame(EGLevObjClass_GameSimple15));
    static_cast<CGGameSimple15LevelObject*>(simple.get())->m_nRows = 2;
    static_cast<CGGameSimple15LevelObject*>(simple.get())->m_nCols = 2;
    HeldObject<CGLevelObject> blocks(NewGame(EGLevObjClass_GameSimpleRotateRect));
    static_cast<CGGameRotateRectLevelObject*>(blocks.get())->m_nRows = 2;
    static_cast<CGGameRotateRectLevelObject*>(blocks.get())->m_nCols = 2;
    HeldObject<CGLevelObject> shelf(NewGame(EGLevObjClass_Catalog));
    auto* pShelf = static_cast<CGCatalogLevelObject*>(shelf.get());
    pShelf->m_nRealRows = 1;
    pShelf->m_nRealCols = 4;
    pShelf->AddRightTile(0, 1, u"a");
    pShelf->AddRightTile(0, 3, u"b");
    pShelf->AddRightTile(0, 3, u"b_again");

    const auto misplaced = [](CGLevelObject* p)
    { return static_cast<CGTileBoardGameLevelObject*>(p)->GetMisplaced(); };
    const auto turned = [](CGLevelObject* p)
    { return static_cast<CGGameRotateRectLevelObject*>(p)->GetMisplaced(); };
    const auto remaining = [](CGLevelObject* p)
    { return static_cast<CGCatalogLevelObject*>(p)->GetRemaining(); };
    const struct
    {
        const char* what;
        CGLevelObject* game;
        std::size_t emptyState;
        Bytes state;
        std::function<int(CGLevelObject*)> counter;
        int counted;
        const char* log; // a line the load logs, or null for none looked for
    } cases[] = {
        {"sliding tiles", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(7).Int(1), misplaced, 1, nullptr},
        {"sliding tiles, the gap's tile not counted", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({8, 1, 2, 3, 4, 5, 6, 7, 0}).Int(0).Int(1), misplaced, 1, nullptr},
        {"sliding tiles said finished", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(7).Int(0), misplaced, 1,
         "CGGame15LevelObject::LoadBinary(): the misplaced count saved as 0 where the play state counts 1; "
         "the play state's count is taken"},
        {"sliding tiles, the gap's tile counted", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({8, 1, 2, 3, 4, 5, 6, 7, 0}).Int(0).Int(2), misplaced, 1,
         "the misplaced count saved as 2 where the play state counts 1"},
        {"sliding tiles, a tile twice", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 0, 2, 3, 4, 5, 6, 8, 7}).Int(7).Int(2), misplaced, 2, nullptr},
        {"sliding tiles, a tile twice, counted otherwise", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 0, 2, 3, 4, 5, 6, 8, 7}).Int(7).Int(1), misplaced, 2,
         "the misplaced count saved as 1 where the play state counts 2"},
        {"sliding tiles, a tile off the board", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 9, 8}).Int(8).Int(1), misplaced, 1, nullptr},
        {"sliding tiles, a gap on a tile", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(8).Int(1), misplaced, 1, nullptr},
        {"sliding tiles, no gap mid-game", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(-1).Int(1), misplaced, 1, nullptr},
        {"sliding tiles, a gap off the board", fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(9).Int(1), misplaced, 1, nullptr},
        {"picture swap", simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
         Cells({1, 0, 2, 3}).Int(-1).Int(2).Float(0).Float(0).Float(0).Int(-1).Int(-1), misplaced, 2,
         nullptr},
        {"picture swap said finished", simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
         Cells({1, 0, 2, 3}).Int(-1).Int(0).Float(0).Float(0).Float(0).Int(-1).Int(-1), misplaced, 2,
         "CGGameSimple15LevelObject::LoadBinary(): the misplaced count saved as 0 where the play state "
         "counts 2"},
        {"picture swap, a tile twice", simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
         Cells({1, 1, 2, 3}).Int(-1).Int(1).Float(0).Float(0).Float(0).Int(-1).Int(-1), misplaced, 1,
         nullptr},
        {"picture swap, a cell holding tile -1", simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
         Cells({0, -1, 2, 3}).Int(-1).Int(1).Float(0).Float(0).Float(0).Int(-1).Int(-1), misplaced, 1,
         nullptr},
        {"picture swap, a cell holding tile -1 said finished", simple.get(),
         MiniGameTest::SIMPLE15_EMPTY_STATE,
         Cells({0, -1, 2, 3}).Int(-1).Int(0).Float(0).Float(0).Float(0).Int(-1).Int(-1), misplaced, 1,
         "the misplaced count saved as 0 where the play state counts 1"},
        {"block picture", blocks.get(), ROTATE_RECT_EMPTY_STATE, Cells({2, 0, 3, 1}).Int(4).Int(5), turned, 4,
         nullptr},
        {"block picture said finished", blocks.get(), ROTATE_RECT_EMPTY_STATE,
         Cells({2, 0, 3, 1}).Int(0).Int(5), turned, 4,
         "CGGameSimpleRotateRectLevelObject::LoadBinary(): the misplaced count saved as 0 where the play "
         "state counts 4; the play state's count is taken"},
        {"block picture, a piece twice, read as stored", blocks.get(), ROTATE_RECT_EMPTY_STATE,
         Cells({2, 2, 3, 1}).Int(4).Int(5), turned, 4, nullptr},
        {"block picture, a piece -1", blocks.get(), ROTATE_RECT_EMPTY_STATE,
         Cells({0, 1, 2, -1}).Int(1).Int(5), turned, 1, nullptr},
        {"catalogue", shelf.get(), MiniGameTest::CATALOG_EMPTY_STATE, Cells({2, 0, 0, 1}).Int(1), remaining,
         1, nullptr},
        {"catalogue said found", shelf.get(), MiniGameTest::CATALOG_EMPTY_STATE, Cells({2, 0, 0, 1}).Int(0),
         remaining, 1,
         "CGCatalogLevelObject::LoadBinary(): the count of right cells to find saved as 0 where the play "
         "state counts 1"},
        {"catalogue counting its doubled right cell twice", shelf.get(), MiniGameTest::CATALOG_EMPTY_STATE,
         Cells({2, 0, 0, 1}).Int(2), remaining, 1, "the count of right cells to find saved as 2"},
        {"catalogue, a negative count of cell states: none, the count read in step", shelf.get(),
         MiniGameTest::CATALOG_EMPTY_STATE, Bytes().Int(-3).Int(2), remaining, 2, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool blLoaded = false;
        HeldObject<CGLevelObject> back(Load(WithState(c.game, c.emptyState, c.state), &blLoaded));
        EXPECT_TRUE(blLoaded);
        {
            EXPECT_EQ(c.counter(back.get()), c.counted);
            // Drawn, and finished by a skip, however the cells stand.
            back->Render(m_renderer);
            static_cast<CGMiniGameLevelObject*>(back.get())->Skip();
        }
        if (c.log)
        {
            EXPECT_TRUE(LogHas(c.log)) << c.log;
        }
    }
}

// A saved slide is read as it stands, its time and offset too, and goes on from there: a slide whose
// time is not above 0 stands still, one of a time no update brings down runs on.
TEST_F(TileBoardsTest, ASavedSlideIsReadAsItStands)
{
    HeldObject<CGLevelObject> blank(NewGame(EGLevObjClass_GameSimple15));
    static_cast<CGGameSimple15LevelObject*>(blank.get())->m_nRows = 2;
    static_cast<CGGameSimple15LevelObject*>(blank.get())->m_nCols = 2;
    const struct
    {
        float savedTime;
        bool endsWithinASlide;
    } cases[] = {
        {0.25f, true}, {1e30f, false}, {INFINITY, false}, {NAN, false}, {-3.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.savedTime);
        // Cells 0 and 1 swapped and sliding, with an offset that is not theirs.
        Bytes state = Cells({1, 0, 2, 3});
        state.Int(-1).Int(2).Float(c.savedTime).Float(9999).Float(-9999).Int(0).Int(1);
        const std::string bytes = WithState(blank.get(), MiniGameTest::SIMPLE15_EMPTY_STATE, state);
        HeldObject<CGGameSimple15LevelObject> game(Reload<CGGameSimple15LevelObject>(bytes));
        EXPECT_EQ(Save(game.get()), bytes) << "written back as read";
        EXPECT_EQ(std::isnan(game->GetSlideTime()), std::isnan(c.savedTime));
        if (!std::isnan(c.savedTime))
        {
            EXPECT_EQ(game->GetSlideTime(), c.savedTime);
        }
        EXPECT_EQ(game->GetFirstSlidingCell(), 0);
        EXPECT_EQ(game->GetSecondSlidingCell(), 1);
        game->Render(m_renderer);
        game->OnTimeUpdate(1, CGGameSimple15LevelObject::SLIDE_TIME);
        EXPECT_EQ(game->GetFirstSlidingCell(), c.endsWithinASlide ? -1 : 0);
        // A swap starts a slide of its own in place of the saved one.
        ASSERT_TRUE(Click(game.get(), 100, 300));
        ASSERT_TRUE(Click(game.get(), 300, 300));
        EXPECT_EQ(game->GetFirstSlidingCell(), 2);
        EXPECT_EQ(game->GetSlideTime(), CGGameSimple15LevelObject::SLIDE_TIME);
    }
}

// A gap read on another tile than the gap's own: each slide counts the change of both cells it touches,
// so the count stays the cells' own and the slide that brings every tile home solves the board.
TEST_F(TileBoardsTest, ASlideCountsBothCellsItTouches)
{
    HeldObject<CGLevelObject> blank(NewGame(EGLevObjClass_Game15));
    auto* pBlank = static_cast<CGGame15LevelObject*>(blank.get());
    pBlank->m_nRows = pBlank->m_nCols = 2;
    pBlank->m_nEmptyRow = pBlank->m_nEmptyCol = 1; // the gap's tile is 3
    // Tiles 0 and 1 swapped, the gap on cell 0 (which holds tile 1): two tiles out of place.
    HeldObject<CGGame15LevelObject> game(Reload<CGGame15LevelObject>(
        WithState(blank.get(), MiniGameTest::GAME15_EMPTY_STATE, Cells({1, 0, 2, 3}).Int(0).Int(2))));
    ASSERT_EQ(game->GetMisplaced(), 2);
    ASSERT_TRUE(Click(game.get(), 300, 100)) << "cell 1 slides into the gap";
    EXPECT_EQ(game->GetCells(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(game->GetMisplaced(), 0);
    EXPECT_TRUE(game->IsSolvedFlagRaised());
    EXPECT_EQ(game->GetGap(), -1) << "the whole picture shows";
    bool blLoaded = false;
    HeldObject<CGLevelObject> back(Load(Save(game.get()), &blLoaded));
    EXPECT_TRUE(blLoaded) << "the next save reads back";
}

} // namespace
