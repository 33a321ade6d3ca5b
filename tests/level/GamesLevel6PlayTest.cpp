// A scripted play of the sample game's sixth mini-game level on the offscreen device, on a fixed tick
// of 20 ms: the window is rubbed clean row by row, the shapes are carried to their places, the roof and
// the door onto the house, the house is coloured paint by paint and the stars are found with the
// scanner; each solved game opens the next scene and the last ends the level. Frames are written to
// <build>/tests/screenshots/games6_*.png and checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "Held.h"
#include "level/GamesLevelPlayFixture.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "minigames/GameCleaningLevelObject.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameScannerLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"
#include "platform/WinMessages.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel6Content.h"

using namespace GE20;
using MaterialTest::Near;
namespace games6 = contentbuild::games6;

namespace
{

// The brightness of a pixel: the sum of its three channels.
int Brightness(std::uint32_t rgb)
{
    return static_cast<int>((rgb >> 16) & 0xFF) + static_cast<int>((rgb >> 8) & 0xFF) +
           static_cast<int>(rgb & 0xFF);
}

class GamesLevel6PlayTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    GamesLevel6PlayTest() : GamesLevelPlayFixture(games6::LEVEL_FILE, games6::SCENES, "games6_") {}

    // Leaves the scene once its game is solved: the next scene's name, or the level's end.
    void ExpectNext(int nScene)
    {
        m_play.RunFor(0.2f);
        if (nScene + 1 < static_cast<int>(std::size(games6::SCENES)))
        {
            EXPECT_EQ(ActiveFrameName(), LevelTest::Text(games6::SCENES[nScene + 1].frame));
        }
    }

    void WinCleaning()
    {
        auto* pGame = Game<CGGameCleaningLevelObject>(0);
        ASSERT_NE(pGame, nullptr);
        ASSERT_FALSE(pGame->IsComplete());
        const float left = games6::WINDOW_X - games6::WINDOW_W / 2.0f,
                    top = games6::WINDOW_Y - games6::WINDOW_H / 2.0f;
        for (int y = 0; y <= games6::WINDOW_H; y += 10)
        {
            m_level->OnMouseMove(left, top + y, 0);
            m_level->OnMouseLBtnDown(left, top + y, MK_LBUTTON);
            for (int x = 0; x <= games6::WINDOW_W; x += 8)
                m_level->OnMouseMove(left + x, top + y, MK_LBUTTON);
            m_level->OnMouseLBtnUp(left + games6::WINDOW_W, top + y, 0);
            m_play.RunFor(0.04f);
            if (y == 100)
            {
                Shot("cleaning");
                // Rubbed rows show the clean window's sky, the rows below it still the mud.
                const std::uint32_t clean = Rgb(static_cast<int>(left) + 40, static_cast<int>(top) + 30);
                const std::uint32_t dirty = Rgb(static_cast<int>(left) + 40, static_cast<int>(top) + 170);
                EXPECT_GT(clean & 0xFF, (clean >> 16) & 0xFF) << std::hex << clean << " blue sky";
                EXPECT_LT(dirty & 0xFF, (dirty >> 16) & 0xFF) << std::hex << dirty << " brown mud";
                EXPECT_FALSE(pGame->IsComplete());
            }
        }
        EXPECT_TRUE(pGame->IsComplete());
    }

    void WinPuzzle()
    {
        auto* pGame = Game<CGLogicPuzzleLevelObject>(1);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetNotPlacedCount(), 3);
        for (int i = 0; i < 3; ++i)
        {
            const float fromX = games6::SHAPES_X[games6::SHAPES_START[i]];
            Click(fromX, games6::SHAPES_Y + games6::SHAPES_DROP);
            ASSERT_EQ(pGame->GetDragIndex(), i);
            if (i == 0)
            {
                m_play.MoveTo(games6::SHAPES_X[0] + 30, games6::SHAPES_Y + 60);
                Shot("puzzle");
                // The carried disc follows the pointer: red under it, over the empty middle.
                const std::uint32_t disc =
                    Rgb(static_cast<int>(games6::SHAPES_X[0] + 30), static_cast<int>(games6::SHAPES_Y + 60));
                EXPECT_GT((disc >> 16) & 0xFF, (disc & 0xFF) + 80) << std::hex << disc;
            }
            Click(games6::SHAPES_X[i], games6::SHAPES_Y);
            EXPECT_TRUE(pGame->m_arrPuzzle.GetAt(i)->m_blOnOwnPlace) << i;
        }
        EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    }

    void WinConstruct()
    {
        auto* pGame = Game<CGGameConstructLevelObject>(2);
        ASSERT_NE(pGame, nullptr);
        for (std::size_t i = 0; i < std::size(games6::PARTS); ++i)
        {
            const auto& part = games6::PARTS[i];
            Click(part.srcX, part.srcY);
            ASSERT_NE(pGame->GetDragElement(), nullptr);
            m_play.MoveTo(part.slotX + 4, part.slotY + 4);
            EXPECT_TRUE(pGame->ShowsSlot());
            if (i == 0)
            {
                Shot("construct");
                // The roof carried over its lit slot, the door still lying on the left.
                const std::uint32_t door =
                    Rgb(static_cast<int>(games6::PARTS[1].srcX), static_cast<int>(games6::PARTS[1].srcY));
                EXPECT_TRUE(Near(door, 0x7A5030, 24)) << std::hex << door;
            }
            Click(part.slotX + 4, part.slotY + 4);
        }
        EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    }

    void WinPainting()
    {
        auto* pGame = Game<CGGamePaintingLevelObject>(3);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetWrongElementsCount(), 3);
        for (const auto& element : games6::ELEMENTS)
        {
            const auto& paint = games6::PAINTS[element.paint];
            Click(paint.x, paint.y);
            Click(element.x, element.y);
            if (element.paint == 2)
            {
                m_play.RunFor(0.6f);
                m_play.MoveTo(700, 300);
                Shot("painting");
                // The wall painted blue; the brush of the blue paint under the pointer.
                const std::uint32_t wall = Rgb(static_cast<int>(element.x), static_cast<int>(element.y) + 40);
                EXPECT_GT(wall & 0xFF, ((wall >> 16) & 0xFF) + 80) << std::hex << wall;
            }
        }
        EXPECT_EQ(pGame->GetWrongElementsCount(), 0);
    }

    void WinScanner()
    {
        auto* pGame = Game<CGGameScannerLevelObject>(4);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetState(), EGScannerState_Scanning);
        for (std::size_t i = 0; i < std::size(games6::STARS_X); ++i)
        {
            const float x = games6::STARS_X[i], y = games6::STARS_Y[i];
            m_play.MoveTo(x, y);
            m_play.RunFor(0.1f);
            if (i == 0)
            {
                EXPECT_GT(pGame->GetBeepRate(), 1.0f) << "on a star the scanner beeps faster";
                Shot("scanner");
                // The shade covers the scene but a window 250 units wide around the scanner.
                const int cx = static_cast<int>(x), cy = static_cast<int>(y);
                EXPECT_GT(Brightness(Rgb(cx + 120, cy)), Brightness(Rgb(cx + 130, cy)) + 60);
                EXPECT_GT(Brightness(Rgb(cx, cy + 120)), Brightness(Rgb(cx, cy + 130)) + 60);
            }
            Click(x, y);
        }
        EXPECT_EQ(pGame->GetState(), EGScannerState_PreComplete);
        // The stars fly to the top, their effects die out, then the game is solved.
        for (int n = 0; n < 200 && Completions() == 0; ++n)
            m_play.RunFor(0.1f);
        EXPECT_EQ(pGame->GetState(), EGScannerState_Idle);
    }
};

} // namespace

TEST_F(GamesLevel6PlayTest, EveryGameIsWonByPlayAndTheLastEndsTheLevel)
{
    m_play.RunTo(0.5f);
    EXPECT_EQ(ActiveFrameName(), "Cleaning");
    EXPECT_NE(LevelTest::Text(m_level->GetTextHint()).find("Rub in rows"), std::string::npos);
    WinCleaning();
    ExpectNext(0);
    WinPuzzle();
    ExpectNext(1);
    WinConstruct();
    ExpectNext(2);
    WinPainting();
    ExpectNext(3);
    EXPECT_EQ(Completions(), 0);
    WinScanner();
    EXPECT_EQ(Completions(), 1) << "the level ends once";
    for (const char* rule :
         {"Cleaning solved", "Puzzle solved", "Construct solved", "Painting solved", "Scanner solved"})
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), rule), 1) << rule;
}
