// A scripted play of the sample game's fifth mini-game level on the offscreen device, on a fixed tick
// of 20 ms with a fixed random seed: each game is won by moves planned from the state it was dealt (the
// maze walked by its arrow buttons along the shortest path, the block turns and the graph slides found
// by a search, each ring clicked round to its mark, each loose gear carried onto its axle), the solved
// game opens the next scene, and the last ends the level. Frames are written to
// <build>/tests/screenshots/games5_*.png and checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "Held.h"
#include "level/GamePlans.h"
#include "level/GamesLevelPlayFixture.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRingsLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel5Content.h"

using namespace GE20;
using MaterialTest::Near;
namespace games5 = contentbuild::games5;

namespace
{

class GamesLevel5PlayTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    GamesLevel5PlayTest() : GamesLevelPlayFixture(games5::LEVEL_FILE, games5::SCENES, "games5_") {}

    // Runs a moment and checks that the scene of the index is shown.
    void ExpectScene(int nScene)
    {
        m_play.RunFor(0.2f);
        EXPECT_EQ(ActiveFrameName(), LevelTest::Text(games5::SCENES[nScene].frame));
    }

    void WinMaze()
    {
        auto* pGame = Game<CGGameLabyrinthLevelObject>(0);
        ASSERT_NE(pGame, nullptr);
        const std::vector<int> moves =
            LevelTest::PlanMazeSteps(*pGame, games5::MAZE_FINISH_ROW, games5::MAZE_FINISH_COL);
        ASSERT_FALSE(moves.empty());
        // A bump into the hedge first: refused, the token stays.
        Click(games5::MOVE_BUTTONS[0].x, games5::MOVE_BUTTONS[0].y);
        EXPECT_EQ(pGame->GetRow(), 0);
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            const games5::SMoveButton& button = games5::MOVE_BUTTONS[moves[i]];
            Click(button.x, button.y, i == moves.size() / 2 ? 0.6f : 0.1f);
            if (i == moves.size() / 2)
            {
                Shot("maze");
                // The ladybird stands in its cell: red over the sand.
                const float x =
                    games5::MAZE_X + (pGame->GetCol() - games5::MAZE_SIDE / 2.0f + 0.5f) * games5::MAZE_CELL;
                const float y =
                    games5::MAZE_Y + (pGame->GetRow() - games5::MAZE_SIDE / 2.0f + 0.5f) * games5::MAZE_CELL;
                const std::uint32_t rgb = Rgb(static_cast<int>(x) + 6, static_cast<int>(y) + 2);
                EXPECT_GT((rgb >> 16) & 0xFF, ((rgb >> 8) & 0xFF) + 80) << std::hex << rgb;
            }
        }
        EXPECT_TRUE(pGame->IsSolvedMark());
    }

    void WinBlocks(int nScene)
    {
        auto* pGame = Game<CGGameRotateRectLevelObject>(nScene);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetTiles().size(), 16u);
        const std::vector<int> anchors = LevelTest::BlockAnchors(*pGame);
        const std::vector<int> moves = LevelTest::PlanBlockTurns(*pGame, anchors);
        ASSERT_FALSE(moves.empty()) << "dealt unsolved";
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            const int a = anchors[static_cast<std::size_t>(moves[i])];
            const float x = games5::BLOCKS_X + games5::BLOCK_CELL * static_cast<float>(a % 4 + 1);
            const float y = games5::BLOCKS_Y + games5::BLOCK_CELL * static_cast<float>(a / 4 + 1);
            if (i == 0)
            {
                m_play.MoveTo(x, y);
                Shot(nScene == 1 ? "blocks_marked" : "simple_blocks_marked");
                // The golden frame marks the block under the mouse, along its top edge.
                const std::uint32_t rgb =
                    Rgb(static_cast<int>(x), static_cast<int>(y - games5::BLOCK_CELL) + 1);
                EXPECT_GT((rgb >> 16) & 0xFF, 0xC0u) << std::hex << rgb;
                EXPECT_LT(rgb & 0xFF, 0x80u) << std::hex << rgb;
            }
            Click(x, y, 0.6f);
        }
        EXPECT_EQ(pGame->GetMisplaced(), 0);
    }

    void WinGraph()
    {
        auto* pGame = Game<CGGameGraphLevelObject>(3);
        ASSERT_NE(pGame, nullptr);
        ASSERT_GT(pGame->GetWrongCount(), 0);
        const std::vector<int> moves = LevelTest::PlanGraphSlides(*pGame);
        ASSERT_FALSE(moves.empty());
        const auto nodeX = [](int i)
        {
            return games5::GRAPH_X +
                   std::cos(6.2831855f * static_cast<float>(i) / games5::NODES) * games5::GRAPH_RADIUS;
        };
        const auto nodeY = [](int i)
        {
            return games5::GRAPH_Y +
                   std::sin(6.2831855f * static_cast<float>(i) / games5::NODES) * games5::GRAPH_RADIUS;
        };
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            const int nEmpty = pGame->GetEmptyNode();
            Click(nodeX(moves[i]), nodeY(moves[i]), 0.6f);
            if (i == 0)
            {
                Shot("graph");
                // The tile's dark rim now rings the node that was empty, and no longer the clicked one.
                const auto rim = [&](int nNode)
                { return Rgb(static_cast<int>(nodeX(nNode)) + 28, static_cast<int>(nodeY(nNode))); };
                EXPECT_LT(rim(nEmpty) >> 16, 0x60u) << std::hex << rim(nEmpty);
                EXPECT_GT(rim(moves[i]) >> 16, 0x60u) << std::hex << rim(moves[i]);
            }
        }
        EXPECT_EQ(pGame->GetWrongCount(), 0);
    }

    void WinRings()
    {
        auto* pGame = Game<CGGameRingsLevelObject>(4);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetRingCount(), 3);
        const int nSteps = static_cast<int>(CGGameRingsLevelObject::TWO_PI / pGame->m_fClickAngle);
        for (int i = 0; i < pGame->GetRingCount(); ++i)
        {
            const int k = static_cast<int>(std::lround(pGame->Ring(i).fAngle / pGame->m_fClickAngle));
            const float x = games5::RINGS_X + (games5::RING_RADII[i][0] + games5::RING_RADII[i][1]) / 2.0f;
            for (int c = 0; c < (nSteps - k) % nSteps; ++c)
                Click(x, games5::RINGS_Y);
            if (i == 1)
            {
                m_play.MoveTo(games5::RINGS_X, games5::RINGS_Y + games5::RING_RADII[0][1] - 5.0f);
                Shot("rings");
                // The first two rings' light marks point right; the hovered inner ring is paler.
                for (int j = 0; j < 2; ++j)
                {
                    const float mx =
                        games5::RINGS_X + (games5::RING_RADII[j][0] + games5::RING_RADII[j][1]) / 2.0f;
                    const std::uint32_t rgb = Rgb(static_cast<int>(mx), static_cast<int>(games5::RINGS_Y));
                    EXPECT_GT(rgb & 0xFF, 0xB0u) << j << " " << std::hex << rgb;
                }
            }
        }
        EXPECT_TRUE(pGame->IsSolvedMark());
    }

    void WinGears()
    {
        auto* pGame = Game<CGGameGearWheelLevelObject>(5);
        ASSERT_NE(pGame, nullptr);
        ASSERT_FALSE(pGame->IsComplete());
        for (int i = 1; i < pGame->GetWheelCount(); ++i)
        {
            const CGGearWheel* pWheel = pGame->Wheel(i);
            // Taken by its rim (its hub is a hole), carried by the same hold onto its axle.
            constexpr float HOLD = 24.0f;
            Click(games5::GEARS_X + pWheel->m_vCurPos.x + HOLD, games5::GEARS_Y + pWheel->m_vCurPos.y);
            ASSERT_EQ(pGame->GetHeldWheel(), i);
            if (i == 2)
            {
                m_play.MoveTo(games5::GEARS_X + 300.0f, games5::GEARS_Y + 250.0f);
                Shot("gears_carried");
                // The carried gear follows the mouse: its hub hole shows the backdrop, its body its colour.
                EXPECT_EQ(pWheel->m_vCurPos.x, 300.0f - HOLD);
                const std::uint32_t body = Rgb(static_cast<int>(games5::GEARS_X + 300.0f - 2.0f * HOLD),
                                               static_cast<int>(games5::GEARS_Y) + 250);
                EXPECT_GT(body & 0xFF, (body >> 16) & 0xFF) << std::hex << body; // the blue gear
            }
            Click(games5::GEARS_X + pWheel->m_vAxisPos.x + HOLD, games5::GEARS_Y + pWheel->m_vAxisPos.y);
            EXPECT_EQ(pWheel->m_nAxis, i);
        }
        m_play.RunFor(0.5f);
        EXPECT_TRUE(pGame->IsComplete());
        EXPECT_NE(pGame->Wheel(3)->m_fAngle, 0.0f) << "the last gear turns with the driver";
    }
};

} // namespace

TEST_F(GamesLevel5PlayTest, EveryGameIsWonAndTheLastEndsTheLevel)
{
    m_play.RunTo(0.5f);
    EXPECT_EQ(ActiveFrameName(), "Maze");
    EXPECT_NE(LevelTest::Text(m_level->GetTextHint()).find("left side"), std::string::npos);
    WinMaze();
    ExpectScene(1);
    WinBlocks(1);
    ExpectScene(2);
    WinBlocks(2);
    ExpectScene(3);
    WinGraph();
    ExpectScene(4);
    WinRings();
    ExpectScene(5);
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 0);
    WinGears();
    m_play.RunFor(0.2f);
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 1);
    for (const auto& s : games5::SCENES)
    {
        const std::string rule = LevelTest::Text(s.frame) + " solved";
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), rule), 1) << rule;
    }
}
