// The fifth puzzle level, the clockwork, played along a player's route: the maze walked by its arrow
// buttons along the shortest path, the block turns and the graph's slides found by a search from the
// deal and clicked where the blocks and nodes are drawn, each ring clicked round to its mark, and each
// loose gear clicked and then its axle clicked, as the scene's rule tells; after a
// move the screen shows it, after a win the next scene, and the level's end goes on to the next step's
// level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PuzzleRoute.h"
#include "level/GamePlans.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRingsLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "tools/contentbuild/GamesLevel5Content.h"

using namespace GE20;
using namespace ClientTest;
namespace games5 = contentbuild::games5;

namespace
{

class PuzzleRouteLevel5Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel5Test() : PuzzleRouteTest(games5::LEVEL_FILE, games5::SCENES, "route5_") {}

    void WinMaze();
    void WinBlocks(int nScene);
    void WinGraph();
    void WinRings();
    void WinGears();
};

// The shortest way through the maze, one arrow press a step, after a bump into the hedge; the ladybird
// is drawn in the cell it has walked to.
void PuzzleRouteLevel5Test::WinMaze()
{
    auto* pGame = Game<CGGameLabyrinthLevelObject>(0);
    ASSERT_NE(pGame, nullptr);
    const std::vector<int> moves =
        LevelTest::PlanMazeSteps(*pGame, games5::MAZE_FINISH_ROW, games5::MAZE_FINISH_COL);
    ASSERT_FALSE(moves.empty());
    Click(games5::MOVE_BUTTONS[0].x, games5::MOVE_BUTTONS[0].y);
    EXPECT_EQ(pGame->GetRow(), 0) << "the hedge stops the ladybird";
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const games5::SMoveButton& button = games5::MOVE_BUTTONS[moves[i]];
        Click(button.x, button.y, 0.3f);
        if (i != moves.size() / 2)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(CGGameLabyrinthLevelObject::SLIDE_TIME);
        const Screenshot maze = Shot("maze");
        const float x =
            games5::MAZE_X + (pGame->GetCol() - games5::MAZE_SIDE / 2.0f + 0.5f) * games5::MAZE_CELL;
        const float y =
            games5::MAZE_Y + (pGame->GetRow() - games5::MAZE_SIDE / 2.0f + 0.5f) * games5::MAZE_CELL;
        const std::uint32_t rgb = maze.At(static_cast<int>(x) + 6, static_cast<int>(y) + 2);
        EXPECT_GT((rgb >> 16) & 0xFF, ((rgb >> 8) & 0xFF) + 80) << std::hex << rgb << " the ladybird";
    }
    EXPECT_TRUE(pGame->IsSolvedMark());
}

// The fewest clockwise block turns from the deal to the whole picture, each clicked at the block's
// centre; a turn changes the picture in the block and nowhere else.
void PuzzleRouteLevel5Test::WinBlocks(int nScene)
{
    auto* pGame = Game<CGGameRotateRectLevelObject>(nScene);
    ASSERT_NE(pGame, nullptr);
    const std::vector<int> anchors = LevelTest::BlockAnchors(*pGame);
    const std::vector<int> moves = LevelTest::PlanBlockTurns(*pGame, anchors);
    ASSERT_FALSE(moves.empty()) << "dealt unsolved";
    const std::string name = nScene == 1 ? "blocks" : "simple_blocks";
    const int boardLeft = static_cast<int>(games5::BLOCKS_X), boardTop = static_cast<int>(games5::BLOCKS_Y);
    const int cell = static_cast<int>(games5::BLOCK_CELL), board = cell * games5::BLOCK_SIDE;
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const int a = anchors[static_cast<std::size_t>(moves[i])];
        // The block's centre: the corner its four cells share.
        const float x = games5::BLOCKS_X + games5::BLOCK_CELL * static_cast<float>(a % 4 + 1);
        const float y = games5::BLOCKS_Y + games5::BLOCK_CELL * static_cast<float>(a / 4 + 1);
        if (i != 0 || moves.size() == 1)
        {
            Click(x, y, 0.6f);
            continue;
        }
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot(name);
        Click(x, y, 0.6f);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
        const Screenshot turned = Shot(name + "_turned");
        const int left = static_cast<int>(x) - cell, top = static_cast<int>(y) - cell;
        const int inBlock = ChangedPixels(before, turned, left, top, left + 2 * cell, top + 2 * cell);
        EXPECT_GT(inBlock, 2000) << "the block turned on the screen";
        EXPECT_LT(ChangedPixels(before, turned, boardLeft, boardTop, boardLeft + board, boardTop + board) -
                      inBlock,
                  100)
            << "only the block";
    }
    EXPECT_EQ(pGame->GetMisplaced(), 0);
}

// The fewest slides from the deal to every tile home, each clicked at its node; a slide moves the tile's
// dark rim to the node that was empty.
void PuzzleRouteLevel5Test::WinGraph()
{
    auto* pGame = Game<CGGameGraphLevelObject>(3);
    ASSERT_NE(pGame, nullptr);
    ASSERT_GT(pGame->GetWrongCount(), 0);
    const std::vector<int> moves = LevelTest::PlanGraphSlides(*pGame);
    ASSERT_FALSE(moves.empty());
    // Where the game lays node i, about its position.
    const auto nodeX = [&](int i) { return games5::GRAPH_X + pGame->Node(i)->Centre().x; };
    const auto nodeY = [&](int i) { return games5::GRAPH_Y + pGame->Node(i)->Centre().y; };
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const int nEmpty = pGame->GetEmptyNode();
        Click(nodeX(moves[i]), nodeY(moves[i]), 0.6f);
        if (i != 0 || moves.size() == 1)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot graph = Shot("graph");
        const auto rim = [&](int nNode)
        { return graph.At(static_cast<int>(nodeX(nNode)) + 28, static_cast<int>(nodeY(nNode))); };
        EXPECT_LT(rim(nEmpty) >> 16 & 0xFF, 0x60u) << std::hex << rim(nEmpty) << " a tile where the gap was";
        EXPECT_GT(rim(moves[i]) >> 16 & 0xFF, 0x60u) << std::hex << rim(moves[i]) << " the gap where it was";
    }
    EXPECT_EQ(pGame->GetWrongCount(), 0);
}

// Each ring clicked round until its light mark points right, where the screen shows it.
void PuzzleRouteLevel5Test::WinRings()
{
    auto* pGame = Game<CGGameRingsLevelObject>(4);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetRingCount(), 3);
    const int nSteps = static_cast<int>(CGGameRingsLevelObject::TWO_PI / pGame->m_fClickAngle);
    const auto markX = [](int i)
    { return games5::RINGS_X + (games5::RING_RADII[i][0] + games5::RING_RADII[i][1]) / 2.0f; };
    for (int i = 0; i < pGame->GetRingCount(); ++i)
    {
        const int k = static_cast<int>(std::lround(pGame->Ring(i).fAngle / pGame->m_fClickAngle));
        for (int c = 0; c < (nSteps - k) % nSteps; ++c)
            Click(markX(i), games5::RINGS_Y);
        if (i != 1)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.3f);
        const Screenshot rings = Shot("rings");
        for (int j = 0; j < 2; ++j)
        {
            const std::uint32_t rgb = rings.At(static_cast<int>(markX(j)), static_cast<int>(games5::RINGS_Y));
            EXPECT_GT(rgb & 0xFF, 0xB0u) << "ring " << j << "'s mark " << std::hex << rgb;
        }
    }
    EXPECT_TRUE(pGame->IsSolvedMark());
}

// Each loose gear clicked where a player clicks a gear (its middle, its body), carried to its
// axle and clicked on the axle, as the scene's rule tells: it lies on the axle on the screen, no longer
// at its resting place; the full train turns.
void PuzzleRouteLevel5Test::WinGears()
{
    auto* pGame = Game<CGGameGearWheelLevelObject>(5);
    ASSERT_NE(pGame, nullptr);
    ASSERT_FALSE(pGame->IsComplete());
    // The driving gear turns on its axle from the start: half a second later its mark has moved.
    {
        const CGGearWheel* pDriver = pGame->Wheel(0);
        const int x = static_cast<int>(games5::GEARS_X + pDriver->m_vAxisPos.x);
        const int y = static_cast<int>(games5::GEARS_Y + pDriver->m_vAxisPos.y);
        const int r = static_cast<int>(games5::GEAR_MODULE * static_cast<float>(pDriver->m_nTooth) / 2.0f);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot first = Shot("gears_driver");
        RunFor(0.5f);
        EXPECT_GT(ChangedPixels(first, Shot("gears_driver_later"), x - r, y - r, x + r, y + r), r * r / 4)
            << "the driving gear does not turn";
    }
    for (int i = 1; i < pGame->GetWheelCount(); ++i)
    {
        const CGGearWheel* pWheel = pGame->Wheel(i);
        const float pitch = games5::GEAR_MODULE * static_cast<float>(pWheel->m_nTooth) / 2.0f;
        // Where on the gear it is taken: gear 1 in its middle, gear 2 half way out, gear 3 near the
        // roots of its teeth.
        const float grips[] = {0.0f, pitch / 2.0f, pitch - 1.5f * games5::GEAR_MODULE};
        const float grip = grips[i - 1];
        const float restX = games5::GEARS_X + pWheel->m_vCurPos.x,
                    restY = games5::GEARS_Y + pWheel->m_vCurPos.y;
        const float axleX = games5::GEARS_X + pWheel->m_vAxisPos.x,
                    axleY = games5::GEARS_Y + pWheel->m_vAxisPos.y;
        const std::string gear = "gear " + std::to_string(i);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("gears_" + std::to_string(i));
        Click(restX + grip, restY);
        EXPECT_EQ(pGame->GetHeldWheel(), i) << gear << " not taken by a click " << grip << " from its centre";
        for (int nStep = 1; nStep <= 4; ++nStep)
        {
            MoveTo(restX + grip + (axleX - restX - grip) * static_cast<float>(nStep) / 4.0f,
                   restY + (axleY - restY) * static_cast<float>(nStep) / 4.0f);
            RunFor(TICK);
        }
        Click(axleX, axleY, 0.3f);
        EXPECT_EQ(pWheel->m_nAxis, i)
            << gear << " not put on the axle clicked; it lies at (" << pWheel->m_vCurPos.x << ", "
            << pWheel->m_vCurPos.y << "), the axle at (" << pWheel->m_vAxisPos.x << ", "
            << pWheel->m_vAxisPos.y << ")";
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
        if (pGame->IsComplete())
            break;
        const Screenshot after = Shot("gears_" + std::to_string(i) + "_on_axle");
        const int r = static_cast<int>(pitch / 2.0f);
        EXPECT_GT(ChangedPixels(before, after, static_cast<int>(axleX) - r, static_cast<int>(axleY) - r,
                                static_cast<int>(axleX) + r, static_cast<int>(axleY) + r),
                  r * r)
            << gear << " drawn on its axle";
        EXPECT_GT(ChangedPixels(before, after, static_cast<int>(restX) - r, static_cast<int>(restY) - r,
                                static_cast<int>(restX) + r, static_cast<int>(restY) + r),
                  r * r)
            << gear << " gone from its resting place";
    }
    RunFor(0.5f);
    EXPECT_TRUE(pGame->IsComplete());
    // The whole train still drawn on its axles, in the gears' own colours, as the won scene is about to
    // end the level.
    const Screenshot won = ShotAsTheWonSceneEnds(5);
    for (int i = 0; i < pGame->GetWheelCount(); ++i)
    {
        const CGGearWheel* pWheel = pGame->Wheel(i);
        const int x = static_cast<int>(games5::GEARS_X + pWheel->m_vAxisPos.x);
        const int y = static_cast<int>(games5::GEARS_Y + pWheel->m_vAxisPos.y);
        const int r = static_cast<int>(games5::GEAR_MODULE * static_cast<float>(pWheel->m_nTooth) / 2.0f);
        EXPECT_GT(PixelsNear(won, x - r, y - r, x + r, y + r, games5::GEAR_COLOURS[i], 24), r * r)
            << "gear " << i << " not drawn on its axle at the won scene's end";
    }
}

} // namespace

TEST_F(PuzzleRouteLevel5Test, EverySceneIsWonByClicksWhereItsPiecesAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_maze");
    WinMaze();
    ExpectNextSceneShown(1, last);
    WinBlocks(1);
    ExpectNextSceneShown(2, last);
    WinBlocks(2);
    ExpectNextSceneShown(3, last);
    WinGraph();
    ExpectNextSceneShown(4, last);
    WinRings();
    ExpectNextSceneShown(5, last);
    WinGears();
    ExpectNextStep();
}
