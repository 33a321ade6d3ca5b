// The triplets game (which pieces move where, which layout wins, overlapping cells) and the catalogue
// (scrolling the window, finding right cells once, cells on the game rectangle's edges and past the
// window, a grid with nothing to find).

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/GameTripletsLevelObject.h"

using namespace GE20;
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
    const struct
    {
        const char* what;
        int click;
        std::vector<int> after;
    } cases[] = {
        {"over one cell", 1, {1, 0, 1, 1, 2, 2, 2}},
        {"into the neighbour", 2, {1, 1, 0, 1, 2, 2, 2}},
        {"the other kind, leftwards", 5, {1, 1, 1, 2, 2, 0, 2}},
        {"three cells away", 0, {1, 1, 1, 0, 2, 2, 2}},
        {"the empty cell", 3, {1, 1, 1, 0, 2, 2, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameTripletsLevelObject> game(NewGame());
        EXPECT_TRUE(Click(game.get(), X(c.click), 120));
        EXPECT_EQ(Kinds(game.get()), c.after);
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

TEST_F(CatalogTest, AGridWithNothingToFindIsSolvedWhenReset)
{
    HeldObject<CGCatalogLevelObject> game(NewGame(3));
    // Right cells off the grid only: nothing can be found, so nothing is left to find.
    game->m_arrRightTiles.ReleaseAll();
    game->AddRightTile(4, 0, u"below");
    game->AddRightTile(0, 6, u"beside");
    game->Reset();
    EXPECT_EQ(game->GetRemaining(), 0);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_TRUE(LogHas("CGCatalogLevelObject::Reset( <catalog_> ): no right cell lies on the grid"));
}

} // namespace
