// The picture-swap game: selecting and swapping, how a swap changes the misplaced count, the last swap
// raising the solved bits while the tiles still slide, seeded deals and deals that never leave every
// tile home.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameSimple15LevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The centre of cell i of the 2 x 2 board of 100-unit cells at (0, 0).
float X(int i)
{
    return 50.0f + 100.0f * static_cast<float>(i % 2);
}
float Y(int i)
{
    return 50.0f + 100.0f * static_cast<float>(i / 2);
}

class GameSimple15Test : public MiniGameTest::MiniGameFixture
{
protected:
    CGGameSimple15LevelObject* NewGame()
    {
        auto* p = Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15);
        p->m_vPos.Set(0, 0, 0);
        p->m_rcGame = CGRect(0, 0, 200, 200);
        p->m_nRows = p->m_nCols = 2;
        return p;
    }
    CGGameSimple15LevelObject* GameWith(std::initializer_list<int> cells, int nMisplaced)
    {
        HeldObject<CGGameSimple15LevelObject> blank(NewGame());
        Bytes state = Cells(cells);
        state.Int(-1).Int(nMisplaced).Float(0).Float(0).Float(0).Int(-1).Int(-1);
        return Reload<CGGameSimple15LevelObject>(
            WithState(blank.get(), MiniGameTest::SIMPLE15_EMPTY_STATE, state));
    }
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }
    int m_nStamp = 0;
};

TEST_F(GameSimple15Test, ASwapChangesTheMisplacedCountByWhereBothTilesGo)
{
    const struct
    {
        const char* what;
        std::initializer_list<int> cells;
        int misplaced, first, second, misplacedAfter;
    } cases[] = {
        {"each other's home", {1, 0, 3, 2}, 4, 0, 1, 2},
        {"a home tile with a foreign one", {0, 2, 1, 3}, 2, 0, 1, 3},
        {"the foreign one arrives home", {0, 2, 1, 3}, 2, 2, 1, 0},
        {"two home tiles", {0, 1, 3, 2}, 2, 0, 1, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameSimple15LevelObject> game(GameWith(c.cells, c.misplaced));
        ASSERT_TRUE(Click(game.get(), X(c.first), Y(c.first)));
        EXPECT_EQ(game->GetSelectedCell(), c.first);
        // The selected cell again: refused, the selection stays.
        EXPECT_FALSE(Click(game.get(), X(c.first), Y(c.first)));
        EXPECT_EQ(game->GetSelectedCell(), c.first);
        ASSERT_TRUE(Click(game.get(), X(c.second), Y(c.second)));
        EXPECT_EQ(game->GetMisplaced(), c.misplacedAfter);
        EXPECT_EQ(game->GetSelectedCell(), -1);
        EXPECT_EQ(game->GetFirstSlidingCell(), c.first);
        EXPECT_EQ(game->GetSecondSlidingCell(), c.second);
    }
}

TEST_F(GameSimple15Test, TheLastSwapRaisesTheSolvedBitsMidSlide)
{
    HeldObject<CGGameSimple15LevelObject> game(GameWith({1, 0, 2, 3}, 2));
    ASSERT_TRUE(Click(game.get(), X(0), Y(0)));
    ASSERT_TRUE(Click(game.get(), X(1), Y(1)));
    EXPECT_EQ(game->GetMisplaced(), 0);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FLOAT_EQ(game->GetSlideTime(), CGGameSimple15LevelObject::SLIDE_TIME);
    EXPECT_FALSE(Click(game.get(), X(2), Y(2))); // finished: no more clicks
    Tick(game.get(), 0.3f);
    EXPECT_EQ(game->GetFirstSlidingCell(), 0);
    Tick(game.get(), 0.3f);
    EXPECT_EQ(game->GetFirstSlidingCell(), -1);
    EXPECT_EQ(game->GetSlideTime(), 0.0f);
}

// A deal mid-slide drops the selection and the sliding cells; the slide's time is left as it stood. A
// board of no cells is not dealt: the selection, the slide and the hover stand, and the slide runs on.
TEST_F(GameSimple15Test, ADealMidSlideStopsTheSlideButLeavesItsTime)
{
    for (const int nRows : {2, 0})
    {
        SCOPED_TRACE(nRows);
        HeldObject<CGGameSimple15LevelObject> game(GameWith({1, 0, 3, 2}, 4));
        ASSERT_TRUE(Click(game.get(), X(0), Y(0)));
        ASSERT_TRUE(Click(game.get(), X(1), Y(1)));
        Tick(game.get(), 0.1f);
        ASSERT_TRUE(Click(game.get(), X(2), Y(2)));
        game->OnMouseMove(X(3), Y(3), 0);
        ASSERT_EQ(game->GetSelectedCell(), 2);
        ASSERT_EQ(game->GetHoveredCell(), 3);
        game->m_nRows = nRows;
        game->Shuffle();
        const bool blDealt = nRows != 0;
        EXPECT_EQ(game->GetSelectedCell(), blDealt ? -1 : 2);
        EXPECT_EQ(game->GetFirstSlidingCell(), blDealt ? -1 : 0);
        EXPECT_EQ(game->GetSecondSlidingCell(), blDealt ? -1 : 1);
        EXPECT_EQ(game->GetHoveredCell(), blDealt ? -1 : 3);
        EXPECT_FLOAT_EQ(game->GetSlideTime(), CGGameSimple15LevelObject::SLIDE_TIME - 0.1f);
        Tick(game.get(), 0.1f);
        EXPECT_FLOAT_EQ(game->GetSlideTime(), CGGameSimple15LevelObject::SLIDE_TIME - (blDealt ? 0.1f : 0.2f))
            << "a slide runs only on the board that was not dealt";
    }
}

TEST_F(GameSimple15Test, ASeededDealIsAForwardShuffle)
{
    for (unsigned seed : {1u, 99u, 4242u})
    {
        SCOPED_TRACE(seed);
        HeldObject<CGGameSimple15LevelObject> game(NewGame());
        game->m_nRows = game->m_nCols = 3;
        WinSrand(seed);
        game->Shuffle();

        WinSrand(seed);
        std::vector<std::int32_t> cells;
        int misplaced = 0;
        while (misplaced == 0)
        {
            cells = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            for (int i = 0; i < 9; ++i)
            {
                std::swap(cells[static_cast<std::size_t>(i)],
                          cells[static_cast<std::size_t>(i + WinRand() % (9 - i))]);
                misplaced += cells[static_cast<std::size_t>(i)] != i;
            }
        }
        EXPECT_EQ(game->GetCells(), cells);
        EXPECT_EQ(game->GetMisplaced(), misplaced);
    }
}

TEST_F(GameSimple15Test, ADealThatLeavesEveryTileHomeDealsAgain)
{
    // Two cells: half the deals leave both home; none may start finished.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        HeldObject<CGGameSimple15LevelObject> game(NewGame());
        game->m_nRows = 1;
        WinSrand(seed);
        game->Reset();
        EXPECT_EQ(game->GetMisplaced(), 2) << seed;
        EXPECT_TRUE(game->IsClickConsumed());
    }
    // One cell cannot be dealt unsolved: the deal ends finished, and the game counts as solved at once.
    HeldObject<CGGameSimple15LevelObject> one(NewGame());
    one->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
    one->m_nRows = one->m_nCols = 1;
    one->Shuffle();
    EXPECT_EQ(one->GetMisplaced(), 0);
    EXPECT_EQ(one->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_TRUE(LogHas("CGGameSimple15LevelObject( <simple15_> ): no deal leaves a piece out of place"));
}

} // namespace
