// The sliding-tile game: how a move changes the misplaced count, what it takes for a tile to move,
// the finished picture with and without the gap's tile, what deals a new board, seeded deals worked
// out from the generator, and deals that must end.

#include <gtest/gtest.h>

#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/Game15LevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The centre of cell i of the 3 x 3 board of 100-unit cells at (0, 0).
float X(int i)
{
    return 50.0f + 100.0f * static_cast<float>(i % 3);
}
float Y(int i)
{
    return 50.0f + 100.0f * static_cast<float>(i / 3);
}

class Game15Test : public MiniGameTest::MiniGameFixture
{
protected:
    // A 3 x 3 game at the origin whose gap belongs in the last cell and which may raise its solved bits.
    CGGame15LevelObject* NewGame()
    {
        auto* p = Make<CGGame15LevelObject>(EGLevObjClass_Game15);
        p->m_vPos.Set(0, 0, 0);
        p->m_rcGame = CGRect(0, 0, 300, 300);
        p->m_nRows = p->m_nCols = 3;
        p->m_nEmptyRow = p->m_nEmptyCol = 2;
        p->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        return p;
    }
    // A new game laid out as given, read through its record.
    CGGame15LevelObject* GameWith(std::initializer_list<int> cells, int nGap, int nMisplaced)
    {
        HeldObject<CGGame15LevelObject> blank(NewGame());
        Bytes state = Cells(cells);
        state.Int(nGap).Int(nMisplaced);
        return Reload<CGGame15LevelObject>(WithState(blank.get(), MiniGameTest::GAME15_EMPTY_STATE, state));
    }
};

TEST_F(Game15Test, AMoveChangesTheMisplacedCountByWhereTheTileGoes)
{
    const struct
    {
        const char* what;
        std::initializer_list<int> cells;
        int gap, misplaced, click;
        bool moved;
        int misplacedAfter;
    } cases[] = {
        {"a tile leaves home", {0, 1, 2, 3, 4, 8, 6, 7, 5}, 5, 1, 4, true, 2},
        {"a tile reaches home", {0, 1, 2, 3, 4, 5, 7, 8, 6}, 7, 2, 6, true, 1},
        {"foreign cell to foreign cell", {0, 1, 2, 3, 4, 5, 7, 8, 6}, 7, 2, 8, true, 2},
        {"a tile not next to the gap", {0, 1, 2, 3, 4, 5, 7, 8, 6}, 7, 2, 0, false, 2},
        {"the gap itself", {0, 1, 2, 3, 4, 5, 7, 8, 6}, 7, 2, 7, false, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGame15LevelObject> game(GameWith(c.cells, c.gap, c.misplaced));
        ASSERT_TRUE(game);
        const std::vector<std::int32_t> before = game->GetCells();
        EXPECT_EQ(Click(game.get(), X(c.click), Y(c.click)), c.moved);
        EXPECT_EQ(game->GetMisplaced(), c.misplacedAfter);
        EXPECT_EQ(game->GetGap(), c.moved ? c.click : c.gap);
        if (c.moved)
        {
            EXPECT_EQ(game->GetCells()[static_cast<std::size_t>(c.gap)],
                      before[static_cast<std::size_t>(c.click)]);
        }
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
    }
}

TEST_F(Game15Test, NoMoveWithoutAHoveredCell)
{
    HeldObject<CGGame15LevelObject> game(GameWith({0, 1, 2, 3, 4, 5, 6, 8, 7}, 7, 1));
    // Pressed without a mouse move over a movable tile first.
    EXPECT_FALSE(game->OnMouseLBtnDown(X(8), Y(8), 1));
    // Hovering a tile that cannot move leaves no hovered cell either.
    game->OnMouseMove(X(0), Y(0), 0);
    EXPECT_EQ(game->GetHoveredCell(), -1);
    EXPECT_FALSE(game->OnMouseLBtnDown(X(8), Y(8), 1));
    EXPECT_EQ(game->GetMisplaced(), 1);
}

// A point left of or above the board names no cell, also within a cell's size of it, where truncating
// the negative quotient toward zero would name the first column or row (the scene's hit test sends no
// such point; a direct call moves nothing).
TEST_F(Game15Test, APointLeftOfOrAboveTheBoardNamesNoCell)
{
    const struct
    {
        const char* what;
        std::initializer_list<int> cells;
        int gap;
        float x, y;
    } cases[] = {
        {"left of cell 6, next to the gap", {0, 1, 2, 3, 4, 5, 6, 8, 7}, 7, -50.0f, Y(6)},
        {"above cell 0, next to the gap", {0, 8, 2, 3, 4, 5, 6, 7, 1}, 1, X(0), -50.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGame15LevelObject> game(GameWith(c.cells, c.gap, 1));
        EXPECT_EQ(game->CellAtPoint(c.x, c.y), -1);
        EXPECT_FALSE(Click(game.get(), c.x, c.y));
        EXPECT_EQ(game->GetHoveredCell(), -1);
        EXPECT_EQ(game->GetGap(), c.gap);
    }
}

TEST_F(Game15Test, TheLastMoveFinishesWithOrWithoutTheGapsTile)
{
    for (bool blShowEmpty : {true, false})
    {
        SCOPED_TRACE(blShowEmpty);
        HeldObject<CGGame15LevelObject> game(GameWith({0, 1, 2, 3, 4, 5, 6, 8, 7}, 7, 1));
        game->m_blShowEmptyTile = blShowEmpty;
        ASSERT_TRUE(Click(game.get(), X(8), Y(8)));
        EXPECT_EQ(game->GetMisplaced(), 0);
        EXPECT_EQ(game->GetGap(), blShowEmpty ? -1 : 8);
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        // A finished board takes no more input.
        EXPECT_FALSE(game->IsClickConsumed());
        game->OnMouseMove(X(5), Y(5), 0);
        EXPECT_EQ(game->GetHoveredCell(), -1);
    }
}

TEST_F(Game15Test, SizesAndTheGapHomeDealAgainTheStepCountDoesNot)
{
    HeldObject<CGGame15LevelObject> game(NewGame());
    CEditParamValue value;
    value.SetInt(4);
    ASSERT_TRUE(game->SetParam(u"m_nRows", value));
    EXPECT_EQ(game->GetCells().size(), 12u);
    EXPECT_NE(game->GetMisplaced(), 0);
    const std::vector<std::int32_t> dealt = game->GetCells();
    value.SetInt(200);
    ASSERT_TRUE(game->SetParam(u"m_nReplacingCount", value));
    EXPECT_EQ(game->GetCells(), dealt);
    value.SetInt(0);
    ASSERT_TRUE(game->SetParam(u"m_nEmptyCol", value));
    EXPECT_EQ(game->GetCells()[static_cast<std::size_t>(game->GetGap())],
              6); // the gap's tile: row 2, column 0
}

TEST_F(Game15Test, ASeededDealIsTheGapsRandomWalk)
{
    for (unsigned seed : {1u, 7u, 12345u})
    {
        SCOPED_TRACE(seed);
        HeldObject<CGGame15LevelObject> game(NewGame());
        game->m_nReplacingCount = 30;
        WinSrand(seed);
        game->Shuffle();

        // The same walk by hand: the gap starts home (cell 8) and swaps with the neighbour of each draw.
        WinSrand(seed);
        std::vector<std::int32_t> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        int gap = 8, misplaced = 0;
        while (misplaced == 0)
        {
            for (int step = 0; step < 30; ++step)
            {
                const int row = gap / 3, col = gap % 3;
                int next = -1;
                switch (WinRand() % 4)
                {
                case 0:
                    next = col < 2 ? gap + 1 : -1;
                    break;
                case 1:
                    next = col > 0 ? gap - 1 : -1;
                    break;
                case 2:
                    next = row > 0 ? gap - 3 : -1;
                    break;
                default:
                    next = row < 2 ? gap + 3 : -1;
                    break;
                }
                if (next >= 0)
                {
                    std::swap(cells[static_cast<std::size_t>(gap)], cells[static_cast<std::size_t>(next)]);
                    gap = next;
                }
            }
            misplaced = 0;
            for (int i = 0; i < 9; ++i)
                misplaced +=
                    cells[static_cast<std::size_t>(i)] != 8 && cells[static_cast<std::size_t>(i)] != i;
        }
        EXPECT_EQ(game->GetCells(), cells);
        EXPECT_EQ(game->GetGap(), gap);
        EXPECT_EQ(game->GetMisplaced(), misplaced);
    }
}

TEST_F(Game15Test, NeverStartsSolvedAndEveryDealEnds)
{
    // One step a pass from the corner is often blocked: passes repeat until a tile is out of place.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        HeldObject<CGGame15LevelObject> game(NewGame());
        game->m_nRows = game->m_nCols = 2;
        game->m_nEmptyRow = game->m_nEmptyCol = 1;
        game->m_nReplacingCount = 1;
        WinSrand(seed);
        game->Reset();
        EXPECT_EQ(game->GetMisplaced(), 1) << seed;
    }
    // Boards that no deal can leave unsolved end their deal finished, and count as solved at once: the
    // level goes on instead of waiting for a board that takes no input.
    const struct
    {
        int rows, cols, steps;
        bool showEmpty;
    } finished[] = {{1, 1, 20, true}, {3, 3, 0, true}, {3, 3, 0, false}};
    for (const auto& c : finished)
    {
        SCOPED_TRACE(c.steps);
        HeldObject<CGGame15LevelObject> game(NewGame());
        game->m_nRows = c.rows;
        game->m_nCols = c.cols;
        game->m_nEmptyRow = game->m_nEmptyCol = 0;
        game->m_nReplacingCount = c.steps;
        game->m_blShowEmptyTile = c.showEmpty;
        game->Shuffle();
        EXPECT_EQ(game->GetMisplaced(), 0);
        EXPECT_FALSE(game->IsClickConsumed());
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        EXPECT_EQ(game->GetGap(), c.showEmpty ? -1 : 0) << "the picture as the last move leaves it";
        EXPECT_TRUE(LogHas("CGGame15LevelObject( <game15_> ): no deal leaves a piece out of place; the game "
                           "starts solved"));
    }
    // The count of steps is read unsigned: a negative one is some four billion steps a pass, of which
    // the deal takes as many as it may take in all. The board comes out dealt.
    HeldObject<CGGame15LevelObject> game(NewGame());
    game->m_nReplacingCount = -5;
    game->Shuffle();
    EXPECT_GT(game->GetMisplaced(), 0);
    EXPECT_TRUE(game->IsClickConsumed());
}

TEST_F(Game15Test, AGapHomeOffTheBoardDealsNothing)
{
    HeldObject<CGGame15LevelObject> game(NewGame());
    game->m_nEmptyRow = 3;
    game->Shuffle();
    EXPECT_TRUE(game->GetCells().empty());
    EXPECT_EQ(game->GetGap(), -1);
    EXPECT_FALSE(Click(game.get(), X(4), Y(4)));
    EXPECT_TRUE(LogHas("the gap's home (3, 2) is off a 3 x 3 board"));
    // A skip still lays the finished picture, without a gap.
    game->m_blShowEmptyTile = false;
    game->Skip();
    EXPECT_EQ(game->GetCells().size(), 9u);
    EXPECT_EQ(game->GetGap(), -1);
}

} // namespace
