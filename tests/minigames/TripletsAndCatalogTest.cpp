// The triplets game (which pieces move where, which layout wins, overlapping cells) and the catalogue
// (scrolling the window, finding right cells once, cells on the game rectangle's edges and past the
// window, a grid with nothing to find, the solved bits of a grid past the work budget, a level sized
// before its right cells are listed and a save counting a right cell listed twice, each loaded and
// played to its win).

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/GameTripletsLevelObject.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

class TripletsTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Seven 40 x 40 cells in a row at (100, 100), 50 apart.
    CGGameTripletsLevelObject* NewGame()
    {
        auto* p = Make<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets);
        p->m_vPos.Set(100, 100, 0);
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            p->m_rcTile[i] = CGRect(i * 50.0f, 0, i * 50.0f + 40.0f, 40);
        return p;
    }
    static float X(int i) { return 120.0f + 50.0f * static_cast<float>(i); }
    static void SetKinds(CGGameTripletsLevelObject* p, std::initializer_list<int> kinds)
    {
        int i = 0;
        for (int k : kinds)
            p->Board().Cell(i++).nKind = k;
    }
    static std::vector<int> Kinds(CGGameTripletsLevelObject* p)
    {
        std::vector<int> kinds;
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            kinds.push_back(p->GetBoard().Cell(i).nKind);
        return kinds;
    }
};

TEST_F(TripletsTest, APieceMovesIntoTheEmptyCellAtMostTwoAway)
{
    // Every cell starts with a slide offset of 5, as a record may hold: a move sets the offsets of the
    // two cells it touches to 0, and a click on the empty cell its own.
    const struct
    {
        const char* what;
        int click;
        std::vector<int> after;
        std::vector<float> offsets;
    } cases[] = {
        {"over one cell", 1, {1, 0, 1, 1, 2, 2, 2}, {5, 0, 5, 0, 5, 5, 5}},
        {"into the neighbour", 2, {1, 1, 0, 1, 2, 2, 2}, {5, 5, 0, 0, 5, 5, 5}},
        {"the other kind, leftwards", 5, {1, 1, 1, 2, 2, 0, 2}, {5, 5, 5, 0, 5, 0, 5}},
        {"three cells away", 0, {1, 1, 1, 0, 2, 2, 2}, {5, 5, 5, 5, 5, 5, 5}},
        {"the empty cell", 3, {1, 1, 1, 0, 2, 2, 2}, {5, 5, 5, 0, 5, 5, 5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameTripletsLevelObject> game(NewGame());
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            game->Board().Cell(i).fSlideOffset = 5.0f;
        EXPECT_TRUE(Click(game.get(), X(c.click), 120));
        EXPECT_EQ(Kinds(game.get()), c.after);
        std::vector<float> offsets;
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            offsets.push_back(game->GetBoard().Cell(i).fSlideOffset);
        EXPECT_EQ(offsets, c.offsets);
    }
    // A click beside every cell is taken and changes nothing.
    HeldObject<CGGameTripletsLevelObject> game(NewGame());
    EXPECT_TRUE(Click(game.get(), 10, 10));
    EXPECT_EQ(Kinds(game.get()), (std::vector<int>{1, 1, 1, 0, 2, 2, 2}));
}

TEST_F(TripletsTest, OnlyTheExchangedLayoutWins)
{
    // A click on the empty cell moves nothing but still runs the win test.
    const struct
    {
        std::initializer_list<int> kinds;
        int empty;
        bool wins;
    } cases[] = {
        {{2, 2, 2, 0, 1, 1, 1}, 3, true},
        {{2, 2, 0, 2, 1, 1, 1}, 2, false},
        {{1, 1, 1, 0, 2, 2, 2}, 3, false},
        {{2, 2, 2, 1, 1, 1, 0}, 6, false},
    };
    for (const auto& c : cases)
    {
        HeldObject<CGGameTripletsLevelObject> game(NewGame());
        SetKinds(game.get(), c.kinds);
        game->Move(c.empty);
        EXPECT_EQ((game->m_nFlags & GEMINIGAME_SOLVED_FLAGS) == GEMINIGAME_SOLVED_FLAGS, c.wins) << c.empty;
    }
    // Pieces go on moving after the win and the bits stay.
    HeldObject<CGGameTripletsLevelObject> game(NewGame());
    SetKinds(game.get(), {2, 2, 2, 0, 1, 1, 1});
    game->Move(3);
    game->Move(4);
    EXPECT_EQ(Kinds(game.get()), (std::vector<int>{2, 2, 2, 1, 0, 1, 1}));
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
}

TEST_F(TripletsTest, OverlappingCellsTheLowerNumberWins)
{
    HeldObject<CGGameTripletsLevelObject> game(NewGame());
    game->m_rcTile[1] = game->m_rcTile[0];
    game->m_rcTile[1].z = -5;
    EXPECT_TRUE(game->OnMouseMove(X(0), 120, 0));
    EXPECT_EQ(game->GetHoveredCell(), 0);
    float fDepth = 0;
    ASSERT_TRUE(game->HitTest(X(0), 120, &fDepth));
    EXPECT_EQ(fDepth, 0.0f);
    EXPECT_FALSE(game->OnMouseMove(10, 10, 0));
    EXPECT_EQ(game->GetHoveredCell(), -1);
}

class CatalogTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A 4 x 6 grid of 50-unit cells shown 2 x 3 at a time at (100, 100), with two right cells.
    CGCatalogLevelObject* NewGame(int nDelta)
    {
        auto* p = Make<CGCatalogLevelObject>(EGLevObjClass_Catalog);
        p->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        p->m_vPos.Set(100, 100, 0);
        p->m_rcGame = CGRect(0, 0, 150, 100);
        p->m_nRealRows = 4;
        p->m_nRealCols = 6;
        p->m_nShowRows = 2;
        p->m_nShowCols = 3;
        p->m_fRealTileWidth = p->m_fRealTileHeight = 50;
        p->m_nDeltaColScroll = nDelta;
        p->AddRightTile(0, 1, u"found_a");
        p->AddRightTile(1, 4, u"found_b");
        p->Reset();
        return p;
    }
    // The right cells of the 2 x 4 grids of 50-unit cells at (100, 100) that the record tests load.
    struct SCell
    {
        int row, col;
        const char16_t* pszVar;
    };
    static constexpr SCell CELLS[] = {{0, 1, u"found_a"}, {1, 2, u"found_b"}};

    static bool SetInt(CEditParams* p, const char16_t* pszName, int n)
    {
        CEditParamValue value;
        value.SetInt(n);
        return p->SetParam(pszName, value);
    }
    static CGLevelFrame* NewFrame(const char16_t* pszName)
    {
        auto* pFrame = new CGLevelFrame();
        pFrame->m_strName.Assign(pszName);
        return pFrame;
    }
    // Clicks each of CELLS, then a wrong cell; the last right one wins the game, after which it takes
    // no click.
    static void FindEveryRightCell(CGCatalogLevelObject* p)
    {
        int nLeft = p->GetRemaining();
        for (const SCell& cell : CELLS)
        {
            EXPECT_EQ(p->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
            EXPECT_TRUE(Click(p, 125.0f + 50.0f * cell.col, 125.0f + 50.0f * cell.row));
            EXPECT_EQ(p->GetRemaining(), --nLeft);
        }
        EXPECT_EQ(p->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        EXPECT_FALSE(p->IsClickConsumed());
        EXPECT_FALSE(Click(p, 125.0f, 125.0f));
    }
    static void Send(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGEvent> event(CommandString(pszCmd));
        p->OnEvent(event.get());
        EXPECT_TRUE(event->IsProcessed()) << static_cast<int>(pszCmd[0]);
    }
};

TEST_F(CatalogTest, ScrollingStaysOnTheGrid)
{
    const struct
    {
        int delta;
        std::vector<const char16_t*> commands;
        std::vector<int> offsets;
    } cases[] = {
        {3, {u"left", u"left", u"right", u"right"}, {3, 3, 0, 0}},
        {1, {u"left", u"", u"left", u"left", u"right"}, {1, 2, 3, 4, 3}},
        // A negative step scrolls the other way, off the grid too.
        {-1, {u"right", u"right", u"left", u"left", u"left", u"right"}, {1, 2, 1, 0, -1, 0}},
        {INT_MIN, {u"left", u"right", u"right"}, {INT_MIN, 0, 0}},
    };
    for (const auto& c : cases)
    {
        HeldObject<CGCatalogLevelObject> game(NewGame(c.delta));
        for (std::size_t i = 0; i < c.commands.size(); ++i)
        {
            Send(game.get(), c.commands[i]);
            EXPECT_EQ(game->GetColOffset(), c.offsets[i]) << i;
        }
    }
    // At offset 4 the window's third column lies off the grid: no cell there.
    HeldObject<CGCatalogLevelObject> game(NewGame(4));
    Send(game.get(), u"left");
    EXPECT_EQ(game->CellAtPoint(175, 125), 5);
    EXPECT_EQ(game->CellAtPoint(225, 125), -1);
    EXPECT_FALSE(game->OnMouseLBtnDown(225, 125, 1));
    // At offset -1 the window's first column lies off the grid: no cell there either.
    HeldObject<CGCatalogLevelObject> back(NewGame(-1));
    Send(back.get(), u"left");
    EXPECT_EQ(back->CellAtPoint(125, 175), -1);
    EXPECT_EQ(back->CellAtPoint(175, 175), 6);
    EXPECT_FALSE(back->OnMouseLBtnDown(125, 175, 1));
    EXPECT_TRUE(back->Render(m_renderer));
}

TEST_F(CatalogTest, ARightCellCountsOnceAndTheLastRaisesTheSolvedBits)
{
    HeldObject<CGCatalogLevelObject> game(NewGame(3));
    EXPECT_EQ(game->GetRemaining(), 2);
    EXPECT_TRUE(Click(game.get(), 175, 125)); // row 0, column 1
    EXPECT_TRUE(Click(game.get(), 175, 125));
    EXPECT_EQ(game->GetRemaining(), 1);
    EXPECT_TRUE(Click(game.get(), 125, 125)); // wrong
    EXPECT_EQ(game->GetCellStates()[0], EGCatalogCell_Wrong);
    EXPECT_EQ(game->GetRemaining(), 1);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
    Send(game.get(), u"left");
    EXPECT_TRUE(Click(game.get(), 175, 175)); // row 1, column 3 + 1
    EXPECT_EQ(game->GetCellStates()[6 + 4], EGCatalogCell_Right);
    EXPECT_EQ(game->GetRemaining(), 0);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(Click(game.get(), 125, 125));
    EXPECT_FALSE(game->IsClickConsumed());
}

TEST_F(CatalogTest, CellsOnTheWindowsLines)
{
    HeldObject<CGCatalogLevelObject> game(NewGame(3));
    EXPECT_EQ(game->CellAtPoint(150, 120), 1); // the line between columns 0 and 1: the right one
    EXPECT_EQ(game->CellAtPoint(250, 120), 2); // the game rectangle's right edge: its last column
    EXPECT_EQ(game->CellAtPoint(100, 200), 6); // its bottom edge: the last row it covers
    EXPECT_EQ(game->CellAtPoint(99, 120), -1);
    // The same right cell listed twice counts once.
    game->AddRightTile(0, 1, u"again");
    game->Reset();
    EXPECT_EQ(game->GetRemaining(), 2);
    // A right cell whose column runs past the grid's side is the cell its index names: row 1, column 0.
    game->AddRightTile(0, 6, u"next_row");
    game->Reset();
    EXPECT_EQ(game->GetRemaining(), 3);
    EXPECT_TRUE(Click(game.get(), 125, 175));
    EXPECT_EQ(game->GetCellStates()[6], EGCatalogCell_Right);
    EXPECT_EQ(game->GetRemaining(), 2);
}

TEST_F(CatalogTest, TheGameRectangleBoundsTheCellsAPointReachesNotTheWindow)
{
    // The window is 2 x 3 cells of 50 from (100, 100); the rectangle may differ from it.
    const struct
    {
        const char* what;
        CGRect rc;
        float x, y;
        int cell;
    } cases[] = {
        {"a rectangle wider than the window: its fourth column", CGRect(0, 0, 200, 100), 275, 125, 3},
        {"its far edge, in the last column begun", CGRect(0, 0, 200, 100), 300, 125, 3},
        {"a rectangle cut short: a shown cell past it", CGRect(0, 0, 100, 100), 225, 125, -1},
        {"its edge: the column before", CGRect(0, 0, 100, 100), 200, 125, 1},
        {"a rectangle taller than the window: row 2", CGRect(0, 0, 150, 150), 125, 240, 12},
        {"a rectangle past the grid's columns", CGRect(0, 0, 400, 100), 475, 125, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGCatalogLevelObject> game(NewGame(3));
        game->m_rcGame = c.rc;
        EXPECT_EQ(game->CellAtPoint(c.x, c.y), c.cell);
        EXPECT_EQ(game->OnMouseLBtnDown(c.x, c.y, 1), c.cell >= 0);
    }
}

// A reset with nothing to find leaves the flags as they are (they are stored with the object, and an
// editor may size the grid before it lists the right cells); it takes no clicks and is logged.
TEST_F(CatalogTest, AGridWithNothingToFindLeavesTheFlagsAsTheyAre)
{
    const struct
    {
        const char* what;
        std::function<void(CGCatalogLevelObject*)> reset;
    } cases[] = {
        {"right cells off the grid only",
         [](CGCatalogLevelObject* p)
         {
             p->AddRightTile(4, 0, u"below");
             p->AddRightTile(3, 6, u"beside the last");
             p->AddRightTile(0, -1, u"before the first");
             p->Reset();
         }},
        {"the grid sized before the right cells are listed",
         [](CGCatalogLevelObject* p) { EXPECT_TRUE(SetInt(p, u"m_nRealCols", 5)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGCatalogLevelObject> game(NewGame(3));
        game->m_arrRightTiles.ReleaseAll();
        c.reset(game.get());
        EXPECT_EQ(game->GetRemaining(), 0);
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
        EXPECT_FALSE(game->IsClickConsumed());
        EXPECT_FALSE(Click(game.get(), 175, 125));
        EXPECT_TRUE(LogHas("CGCatalogLevelObject::Reset( <catalog_> ): no right cell lies on the grid"));
    }
}

// A grid past the work budget starts solved, and those solved bits are the budget's: a reset that finds
// the grid within the budget again lowers them, and a save keeps the catalogue to be played. The solved
// bits of play stay through a reset, as they always have, past the budget in between or not.
TEST_F(CatalogTest, TheSolvedBitsOfAGridPastTheBudgetAreTheBudgetsOnly)
{
    const struct
    {
        const char* what;
        bool play;
        std::vector<int> cols;
        bool solved;
    } cases[] = {
        {"its columns set to 5,000,000 and back to 3", false, {5000000, 3}, false},
        {"solved by play, then reset", true, {3}, true},
        {"solved by play, then its columns set to 5,000,000 and back to 3", true, {5000000, 3}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A 3 x 3 grid of 50-unit cells at (100, 100) with one right cell, at row 0, column 1.
        HeldObject<CGCatalogLevelObject> game(Make<CGCatalogLevelObject>(EGLevObjClass_Catalog));
        game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        game->m_vPos.Set(100, 100, 0);
        game->m_rcGame = CGRect(0, 0, 150, 150);
        game->m_fRealTileWidth = game->m_fRealTileHeight = 50;
        game->AddRightTile(0, 1, u"found");
        game->Reset();
        if (c.play)
        {
            EXPECT_TRUE(Click(game.get(), 175, 125));
            EXPECT_TRUE(game->IsSolvedFlagRaised());
        }
        for (int nCols : c.cols)
            ASSERT_TRUE(SetInt(game.get(), u"m_nRealCols", nCols));
        EXPECT_EQ(game->IsSolvedFlagRaised(), c.solved);
        EXPECT_EQ(game->GetRemaining(), 1);
        HeldObject<CGCatalogLevelObject> back(RoundTrip(game.get()));
        EXPECT_EQ(back->IsSolvedFlagRaised(), c.solved) << "saved and read back";
        EXPECT_EQ(back->GetRemaining(), 1) << "saved and read back";
    }
}

// A level file written by an editor that sizes the grid before it lists the right cells: the record
// holds a count of 0 beside two right cells and no solved flags. It loads with both cells to find, and
// finding them wins it and sets their variables.
TEST_F(CatalogTest, ACatalogueSizedBeforeItsCellsAreListedLoadsAndPlaysToItsWin)
{
    {
        CGLevel level;
        Held<CGLevelFrame> root(NewFrame(u"Root"));
        Held<CGLevelFrame> shelf(NewFrame(u"Shelf"));
        root->AddChild(shelf.get());
        level.SetRootFrame(root.get());
        HeldObject<CGCatalogLevelObject> game(Make<CGCatalogLevelObject>(EGLevObjClass_Catalog));
        game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        game->m_vPos.Set(100, 100, 0);
        game->m_rcGame = CGRect(0, 0, 200, 100);
        for (const auto& [pszName, n] :
             {std::pair{u"m_nRealRows", 2}, {u"m_nRealCols", 4}, {u"m_nShowRows", 2}, {u"m_nShowCols", 4}})
            ASSERT_TRUE(SetInt(game.get(), pszName, n));
        game->m_fRealTileWidth = game->m_fRealTileHeight = 50;
        for (const SCell& cell : CELLS)
        {
            const int nIndex = game->AddArrayElement(u"m_arrRightTiles");
            CEditParamValue tile;
            ASSERT_TRUE(game->GetArrayElement(u"m_arrRightTiles", nIndex, tile));
            ASSERT_TRUE(SetInt(tile.m_pObject, u"m_nRow", cell.row));
            ASSERT_TRUE(SetInt(tile.m_pObject, u"m_nCol", cell.col));
            CEditParamValue name;
            name.SetString(cell.pszVar);
            ASSERT_TRUE(tile.m_pObject->SetParam(u"m_strLogicVarName", name));
            Held<CGLogicVariable> variable(new CGLogicVariable());
            variable->m_strName.Assign(cell.pszVar);
            shelf->AddVariable(variable.get());
        }
        ASSERT_EQ(game->GetRemaining(), 0);
        shelf->AddObject(game.get());
        ASSERT_TRUE(level.SaveToFile(PathOf("shelf.glv2").c_str()));
        level.CleanUp();
    }
    Held<CGLevel> level(CGLevel::LoadFromFile(PathOf("shelf.glv2").c_str(), m_renderer, nullptr, nullptr));
    ASSERT_TRUE(level);
    Held<CGLevelFrame> root(level->GetRootFrame());
    Held<CGLevelFrame> shelf(root->FindFrameByPath(u"Root\\Shelf"));
    ASSERT_TRUE(shelf);
    Held<CGLevelObject> found(shelf->FindObject(u"catalog_"));
    auto* pGame = static_cast<CGCatalogLevelObject*>(found.get());
    ASSERT_TRUE(pGame);
    EXPECT_EQ(pGame->GetRemaining(), 2) << "counted from its cells as it is read";
    EXPECT_TRUE(LogHas("the count of right cells to find saved as 0 where the play state counts 2"));
    // A fresh level deals its games, as the game does after loading one.
    level->ResetObjects();
    EXPECT_EQ(pGame->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
    FindEveryRightCell(pGame);
    for (const SCell& cell : CELLS)
    {
        Held<CGBasicLogicVariable> variable(shelf->FindLogicVariable(cell.pszVar));
        ASSERT_TRUE(variable);
        EXPECT_TRUE(variable->GetValue()) << cell.row << ", " << cell.col;
    }
    level->CleanUp();
}

// A save whose count counts a right cell listed twice twice loads with each cell once to find, and
// finding each wins it.
TEST_F(CatalogTest, ASaveWithARightCellListedTwiceLoadsAndPlaysToItsWin)
{
    HeldObject<CGCatalogLevelObject> game(Make<CGCatalogLevelObject>(EGLevObjClass_Catalog));
    game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
    game->m_vPos.Set(100, 100, 0);
    game->m_rcGame = CGRect(0, 0, 200, 100);
    game->m_nRealRows = game->m_nShowRows = 2;
    game->m_nRealCols = game->m_nShowCols = 4;
    game->m_fRealTileWidth = game->m_fRealTileHeight = 50;
    for (const SCell& cell : CELLS)
        game->AddRightTile(cell.row, cell.col, cell.pszVar);
    game->AddRightTile(CELLS[1].row, CELLS[1].col, u"again");
    // Every cell untouched, and the three right tiles to find.
    const Bytes state = Cells({0, 0, 0, 0, 0, 0, 0, 0}).Int(3);
    bool blLoaded = false;
    HeldObject<CGCatalogLevelObject> back(LoadAs<CGCatalogLevelObject>(
        WithState(game.get(), MiniGameTest::CATALOG_EMPTY_STATE, state), &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(back->GetRemaining(), 2);
    EXPECT_TRUE(LogHas("the count of right cells to find saved as 3 where the play state counts 2"));
    FindEveryRightCell(back.get());
}

} // namespace
