// The two block-turning games: the checkerboard's anchors, which block a point picks in each game,
// seeded deals worked out from the generator and undone by clicks (three clockwise turns undo a
// clockwise deal turn, one undoes a counter-clockwise one), deals of every turn their count asks
// within the work budget, clicks refused mid-turn and once whole, deals that cannot leave the picture
// and deals that happen to restore it, a grid of no cells left as it was, a saved board read as stored,
// the sizes the checkerboard game accepts, and a wider grid won to the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

constexpr float CELL = 100.0f;

class RotateRectTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A game of the class on a grid of 100-unit cells at (0, 0).
    CGGameRotateRectLevelObject* NewGame(int nClassID, int nRows, int nCols, int nTurns)
    {
        auto* p = Make<CGGameRotateRectLevelObject>(nClassID);
        p->m_vPos.Set(0, 0, 0);
        p->m_rcGame = CGRect(0, 0, CELL * nCols, CELL * nRows);
        p->m_nRows = nRows;
        p->m_nCols = nCols;
        p->m_nGenerateTurnCount = nTurns;
        return p;
    }
    // A click on the block's middle (the corner its four cells share), then the turn's slide runs out.
    static bool ClickBlock(CGGameRotateRectLevelObject* p, int nAnchor)
    {
        const float x = CELL * static_cast<float>(nAnchor % p->m_nCols + 1);
        const float y = CELL * static_cast<float>(nAnchor / p->m_nCols + 1);
        const bool blTaken = Click(p, x, y);
        p->OnTimeUpdate(++s_nStamp, CGGameRotateRectLevelObject::TURN_TIME);
        return blTaken;
    }
    // The anchors a seeded deal turns, in order, drawn as the game draws them.
    static std::vector<int> DealtAnchors(CGGameRotateRectLevelObject* p, unsigned seed)
    {
        WinSrand(seed);
        std::vector<int> anchors;
        const std::vector<int> listed = p->CheckerboardAnchors();
        for (int i = 0; i < p->m_nGenerateTurnCount; ++i)
        {
            if (p->GetKind() == EGRotateRectKind::Checkerboard)
            {
                anchors.push_back(listed[static_cast<std::size_t>(WinRand()) % listed.size()]);
                continue;
            }
            const int c = WinRand() % (p->m_nCols - 1);
            const int r = WinRand() % (p->m_nRows - 1);
            anchors.push_back(r * p->m_nCols + c);
        }
        return anchors;
    }
    // Undoes the deal by clicks: three clockwise turns undo a clockwise turn, one a counter-clockwise.
    static void UndoDeal(CGGameRotateRectLevelObject* p, const std::vector<int>& anchors)
    {
        const int nClicks = p->GetKind() == EGRotateRectKind::Checkerboard ? 3 : 1;
        for (auto it = anchors.rbegin(); it != anchors.rend(); ++it)
            for (int k = 0; k < nClicks; ++k)
                ClickBlock(p, *it);
    }
    static inline int s_nStamp = 0;
};

TEST_F(RotateRectTest, CheckerboardAnchorsAndThePicksOfBothGames)
{
    HeldObject<CGGameRotateRectLevelObject> board(NewGame(EGLevObjClass_GameRotateRect, 4, 4, 0));
    EXPECT_EQ(board->CheckerboardAnchors(), (std::vector<int>{0, 2, 5, 8, 10}));
    HeldObject<CGGameRotateRectLevelObject> simple(NewGame(EGLevObjClass_GameSimpleRotateRect, 4, 4, 0));
    const struct
    {
        const char* what;
        CGGameRotateRectLevelObject* game;
        float x, y;
        int anchor;
    } cases[] = {
        {"cell (1, 2) above its diagonal", board.get(), 270, 130, 2},
        {"cell (1, 2) below its diagonal", board.get(), 230, 170, 5},
        {"cell (1, 2) on its diagonal, even column", board.get(), 250, 150, 2},
        {"cell (1, 1) past its other diagonal", board.get(), 170, 170, 5},
        {"cell (1, 1) before its other diagonal", board.get(), 130, 130, 0},
        {"border cell (0, 1)", board.get(), 150, 50, 0},
        {"border cell (3, 3)", board.get(), 350, 350, 10},
        {"the right edge", board.get(), 400, 50, 2},
        {"the bottom edge", board.get(), 50, 400, 8},
        {"off the grid", board.get(), 401, 50, -1},
        {"simple: up-left of a centre", simple.get(), 120, 120, 0},
        {"simple: up-right", simple.get(), 180, 120, 1},
        {"simple: down-left", simple.get(), 120, 180, 4},
        {"simple: down-right", simple.get(), 180, 180, 5},
        {"simple: the last corner", simple.get(), 390, 390, 10},
        {"simple: the right edge", simple.get(), 400, 150, 6},
        {"simple: the bottom edge", simple.get(), 250, 400, 10},
        {"simple: the first cell", simple.get(), 10, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.game->PickBlock(c.x, c.y), c.anchor) << c.what;
}

TEST_F(RotateRectTest, ADealTurnIsUndoneByThreeClicksOrOne)
{
    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        SCOPED_TRACE(nClassID);
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(nClassID, 4, 4, 1));
        const std::vector<int> anchors = DealtAnchors(game.get(), 7);
        WinSrand(7);
        game->Reset();
        // The dealt block, worked out by hand: clockwise moves top-left to top-right and on round.
        std::vector<std::int32_t> expected(16);
        for (int i = 0; i < 16; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        const int a = anchors[0];
        const std::size_t tl = static_cast<std::size_t>(a), tr = tl + 1, bl = tl + 4, br = tl + 5;
        if (game->GetKind() == EGRotateRectKind::Checkerboard)
            expected[tr] = a, expected[br] = a + 1, expected[bl] = a + 5, expected[tl] = a + 4;
        else
            expected[bl] = a, expected[tl] = a + 1, expected[tr] = a + 5, expected[br] = a + 4;
        EXPECT_EQ(game->GetTiles(), expected);
        EXPECT_EQ(game->GetMisplaced(), 4);

        UndoDeal(game.get(), anchors);
        EXPECT_EQ(game->GetMisplaced(), 0);
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        EXPECT_FALSE(game->IsClickConsumed());
        EXPECT_FALSE(ClickBlock(game.get(), 0)) << "whole: clicks are refused";
    }
}

// A deal turns as many blocks as its count asks, past ten thousand too: the generator stands where the
// same draws by hand leave it. Only a count past what the work budget holds stops there, so that the
// deal ends.
TEST_F(RotateRectTest, ADealTurnsAsManyBlocksAsItsCountAsks)
{
    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        SCOPED_TRACE(nClassID);
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(nClassID, 4, 6, 20000));
        DealtAnchors(game.get(), 5);
        const int nNextDraw = WinRand();
        WinSrand(5);
        game->Reset();
        ASSERT_NE(game->GetMisplaced(), 0) << "dealt once";
        EXPECT_EQ(WinRand(), nNextDraw);
    }
    HeldObject<CGGameRotateRectLevelObject> endless(NewGame(EGLevObjClass_GameRotateRect, 4, 4, INT_MAX));
    WinSrand(5);
    const std::int64_t nBefore = CGWorkMeter::Read();
    endless->Reset();
    // From the one budget the 16 cells are laid once, the checkerboard's blocks are listed and the count
    // after the turns is taken before them; the turns take the rest: the whole budget is counted as work
    // done.
    EXPECT_EQ(CGWorkMeter::Read() - nBefore, CGWorkBudget::UNITS);
    EXPECT_NE(endless->GetMisplaced(), 0);
}

TEST_F(RotateRectTest, AClickMidTurnIsRefused)
{
    HeldObject<CGGameRotateRectLevelObject> game(NewGame(EGLevObjClass_GameSimpleRotateRect, 4, 4, 3));
    WinSrand(11);
    game->Reset();
    ASSERT_NE(game->GetMisplaced(), 0);
    ASSERT_TRUE(Click(game.get(), 100, 100));
    EXPECT_EQ(game->GetActiveBlock(), 0);
    EXPECT_FLOAT_EQ(game->GetTurnTime(), CGGameRotateRectLevelObject::TURN_TIME);
    const std::vector<std::int32_t> turned = game->GetTiles();
    game->OnTimeUpdate(1, 0.2f);
    EXPECT_FALSE(Click(game.get(), 300, 300));
    EXPECT_EQ(game->GetTiles(), turned);
    // The mark does not follow the mouse during the turn either.
    EXPECT_EQ(game->GetActiveBlock(), 0);
    game->OnTimeUpdate(2, 0.3f);
    EXPECT_EQ(game->GetTurnTime(), 0.0f);
    EXPECT_TRUE(Click(game.get(), 300, 300));
    game->OnMouseLeave(0, 0, 0);
    EXPECT_EQ(game->GetActiveBlock(), -1);
}

TEST_F(RotateRectTest, ADealThatCannotLeaveThePictureStartsSolvedAndCountsAsSolved)
{
    // No turns, or a grid without a block: the picture starts whole, takes no click, and counts as
    // solved at once (a scene would otherwise wait for a game that takes no input).
    const struct
    {
        int classID, rows, cols, turns;
    } cases[] = {
        {EGLevObjClass_GameRotateRect, 4, 4, 0},
        {EGLevObjClass_GameSimpleRotateRect, 3, 5, 0},
        {EGLevObjClass_GameSimpleRotateRect, 1, 5, 7},
        {EGLevObjClass_GameRotateRect, 4, 4, -3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows * 100 + c.turns);
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(c.classID, c.rows, c.cols, c.turns));
        game->Reset();
        EXPECT_EQ(game->GetMisplaced(), 0);
        EXPECT_FALSE(ClickBlock(game.get(), 0));
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        EXPECT_TRUE(LogHas("no deal leaves a piece out of place; the game starts solved"));
    }
    // Four turns of one block undo each other (an eighth of the deals of two blocks): such a deal is dealt
    // again, never kept whole.
    int nWholeFirstDeals = 0;
    for (unsigned seed = 1; seed <= 200; ++seed)
    {
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(EGLevObjClass_GameSimpleRotateRect, 2, 3, 4));
        const std::vector<int> anchors = DealtAnchors(game.get(), seed);
        nWholeFirstDeals += std::count(anchors.begin(), anchors.end(), anchors[0]) == 4;
        WinSrand(seed);
        game->Reset();
        ASSERT_NE(game->GetMisplaced(), 0) << seed;
        EXPECT_FALSE(game->IsSolvedFlagRaised());
    }
    EXPECT_GT(nWholeFirstDeals, 10);
}

TEST_F(RotateRectTest, TheCheckerboardGameTakesEvenSizesOfAtLeastFour)
{
    const struct
    {
        int classID, set, stored;
    } cases[] = {
        {EGLevObjClass_GameRotateRect, 7, 6},       {EGLevObjClass_GameRotateRect, 3, 4},
        {EGLevObjClass_GameRotateRect, 8, 8},       {EGLevObjClass_GameRotateRect, -5, 4},
        {EGLevObjClass_GameSimpleRotateRect, 7, 7}, {EGLevObjClass_GameSimpleRotateRect, 3, 3},
    };
    for (const auto& c : cases)
    {
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(c.classID, 4, 4, 2));
        CEditParamValue value;
        value.SetInt(c.set);
        EXPECT_TRUE(game->SetParam(u"m_nRows", value));
        EXPECT_EQ(game->m_nRows, c.stored) << c.classID << " " << c.set;
        // Setting a size deals again on the new grid.
        EXPECT_EQ(game->GetTiles().size(), static_cast<std::size_t>(c.stored > 0 ? 4 * c.stored : 0));
    }
}

// A grid of no cells deals nothing and changes nothing: the board, its count, the marked block and a
// turn's slide stay as they were.
TEST_F(RotateRectTest, InitOnAGridOfNoCellsChangesNothing)
{
    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        SCOPED_TRACE(nClassID);
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(nClassID, 4, 4, 3));
        WinSrand(11);
        game->Reset();
        ASSERT_NE(game->GetMisplaced(), 0);
        ASSERT_TRUE(Click(game.get(), 200, 200));
        const std::vector<std::int32_t> tiles = game->GetTiles();
        const int nMisplaced = game->GetMisplaced(), nActive = game->GetActiveBlock();
        const DWORD dwFlags = game->m_nFlags;
        game->m_nRows = 0;
        game->Init();
        EXPECT_EQ(game->GetTiles(), tiles);
        EXPECT_EQ(game->GetMisplaced(), nMisplaced);
        EXPECT_EQ(game->GetActiveBlock(), nActive);
        EXPECT_FLOAT_EQ(game->GetTurnTime(), CGGameRotateRectLevelObject::TURN_TIME);
        EXPECT_EQ(game->m_nFlags, dwFlags);
    }
}

// A saved board whose cells do not hold every piece once (a piece twice, one off the picture, a
// negative one) loads as stored: its count is the cells', a click turns its block and the skip lays
// every piece home.
TEST_F(RotateRectTest, ABoardSavedWithoutEveryPieceOnceLoadsAsStored)
{
    HeldObject<CGGameRotateRectLevelObject> blank(NewGame(EGLevObjClass_GameSimpleRotateRect, 2, 2, 1));
    // The blank game's play state: no tiles (count 0), the misplaced count and the turn count.
    const std::string bytes = WithState(blank.get(), 12, Cells({2, 2, 9, -1}).Int(4).Int(1));
    HeldObject<CGGameRotateRectLevelObject> game(Reload<CGGameRotateRectLevelObject>(bytes));
    EXPECT_EQ(game->GetTiles(), (std::vector<std::int32_t>{2, 2, 9, -1}));
    EXPECT_EQ(game->GetMisplaced(), 4);
    EXPECT_EQ(Save(game.get()), bytes);
    EXPECT_TRUE(ClickBlock(game.get(), 0));
    EXPECT_EQ(game->GetTiles(), (std::vector<std::int32_t>{9, 2, -1, 2}));
    EXPECT_EQ(game->GetMisplaced(), 4);
    game->Skip();
    EXPECT_EQ(game->GetTiles(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(game->GetMisplaced(), 0);
    EXPECT_TRUE(game->IsSolvedFlagRaised());
}

TEST_F(RotateRectTest, AWiderGridIsWonToTheEnd)
{
    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        SCOPED_TRACE(nClassID);
        HeldObject<CGGameRotateRectLevelObject> game(NewGame(nClassID, 4, 6, 6));
        const std::vector<int> anchors = DealtAnchors(game.get(), 23);
        WinSrand(23);
        game->Reset();
        ASSERT_NE(game->GetMisplaced(), 0);
        UndoDeal(game.get(), anchors);
        EXPECT_EQ(game->GetMisplaced(), 0);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(game->GetTiles()[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    }
}

} // namespace
