// A scripted play of the sample game's sixth mini-game level on the offscreen device, on a fixed tick
// of 20 ms: the window is rubbed clean row by row, the shapes are carried to their places (and, in a
// second play, put in a wrong order, picked up again and swapped), the roof and the door onto the house,
// which then stands whole, the house is coloured paint by paint and the stars are found with the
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

    // Leaves the scene a moment after its game is solved: the next scene's name, or the level's end.
    void ExpectNext(int nScene)
    {
        RunPastWonScene();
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
                // The carried disc follows the pointer: red under it, over the empty middle, dimmed while
                // it is off its own place.
                const std::uint32_t disc =
                    Rgb(static_cast<int>(games6::SHAPES_X[0] + 30), static_cast<int>(games6::SHAPES_Y + 60));
                EXPECT_TRUE(Dimmed(disc, RED_DISC)) << std::hex << disc;
            }
            Click(games6::SHAPES_X[i], games6::SHAPES_Y);
            EXPECT_TRUE(pGame->m_arrPuzzle.GetAt(i)->m_blOnOwnPlace) << i;
        }
        EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    }

    // The colour at a point of place i, (dx, dy) from its middle.
    std::uint32_t AtPlace(int i, int dx, int dy)
    {
        return Rgb(static_cast<int>(games6::SHAPES_X[i]) + dx, static_cast<int>(games6::SHAPES_Y) + dy);
    }
    // Whether the empty place i shows the shadow of its own shape: darker than the backdrop beside it
    // where that shape lies (the disc, the square, the diamond differ at these points) and not elsewhere.
    void ExpectPlaceShows(int nPlace, int nShape)
    {
        SCOPED_TRACE(testing::Message() << "place " << nPlace << " shows shape " << nShape);
        const int nBackdrop = Brightness(AtPlace(nPlace, 60, 0));
        // Inside every shape; inside the disc and the square only; inside the square only.
        const struct
        {
            int dx, dy;
            bool inShape[3];
        } points[] = {
            {0, 40, {true, true, true}}, {29, 29, {true, true, false}}, {38, 38, {false, true, false}}};
        for (const auto& point : points)
        {
            const int nHere = Brightness(AtPlace(nPlace, point.dx, point.dy));
            if (point.inShape[nShape])
            {
                EXPECT_LT(nHere, nBackdrop - 40) << point.dx << ", " << point.dy;
            }
            else
            {
                EXPECT_NEAR(nHere, nBackdrop, 24) << point.dx << ", " << point.dy;
            }
        }
    }
    // Whether the colour is the shape's own, dimmed as a shape off its own place is drawn.
    static bool Dimmed(std::uint32_t rgb, std::uint32_t shape)
    {
        return Near(rgb, Scaled(shape, games6::SHAPE_WRONG), 10);
    }
    static std::uint32_t Scaled(std::uint32_t rgb, float f)
    {
        std::uint32_t out = 0;
        for (int shift : {16, 8, 0})
            out |= static_cast<std::uint32_t>(static_cast<float>((rgb >> shift) & 0xFF) * f) << shift;
        return out;
    }

    // The colours of the three shapes as drawn in full.
    static constexpr std::uint32_t RED_DISC = 0xD8403C, GREEN_SQUARE = 0x3CB048, BLUE_DIAMOND = 0x3C64D8;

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
            m_play.Click(part.slotX + 4, part.slotY + 4);
        }
        EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
        // The house stands whole on the table: the roof's eaves rest on the walls, the door stands at
        // the walls' foot, and the walls stand on the table's edge.
        m_play.MoveTo(100, 300);
        Shot("construct_house");
        const int x = static_cast<int>(games6::HOUSE_X);
        const int top = static_cast<int>(games6::HOUSE_Y - games6::HOUSE_H / 2);
        const int wallsTop = top + static_cast<int>(games6::WALLS_TOP);
        const int wallsFoot = top + static_cast<int>(games6::WALLS_BOTTOM);
        for (const int dx : {-100, -60, 60, 100})
        {
            const std::uint32_t eaves = Rgb(x + dx, wallsTop + 1);
            EXPECT_TRUE(Near(eaves, ROOF, 24))
                << dx << ": " << std::hex << eaves << " the roof over the walls' top";
        }
        for (const int y : {wallsTop + 10, wallsFoot - 20})
        {
            const std::uint32_t wall = Rgb(x + 80, y);
            EXPECT_TRUE(Near(wall, WALLS, 16)) << y << ": " << std::hex << wall;
        }
        for (const int y : {wallsFoot - 70, wallsFoot - 8})
        {
            const std::uint32_t door = Rgb(x - 4, y);
            EXPECT_TRUE(Near(door, DOOR, 16))
                << y << ": " << std::hex << door << " the door down to the walls' foot";
        }
        const int floor = static_cast<int>(games6::FLOOR_Y);
        for (const int dx : {-80, 0, 80})
        {
            const std::uint32_t table = Rgb(x + dx, floor + 6);
            EXPECT_TRUE(Near(table, TABLE, 24))
                << dx << ": " << std::hex << table << " the table below the house";
        }
    }
    // The colours of the house's roof, walls and door, and of the table it stands on.
    static constexpr std::uint32_t ROOF = 0xB04A30, WALLS = 0xE8D8B0, DOOR = 0x7A5030, TABLE = 0x8A6238;

    void WinPainting()
    {
        auto* pGame = Game<CGGamePaintingLevelObject>(3);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetWrongElementsCount(), 3);
        for (const auto& element : games6::ELEMENTS)
        {
            const auto& paint = games6::PAINTS[element.paint];
            Click(paint.x, paint.y);
            if (&element == &games6::ELEMENTS[std::size(games6::ELEMENTS) - 1])
                break;
            Click(element.x, element.y);
            if (element.paint == 2)
            {
                m_play.RunFor(0.6f);
                m_play.MoveTo(700, 300);
                Shot("painting");
                // The wall painted blue; the brush of the blue paint under the pointer.
                const std::uint32_t wall = Rgb(static_cast<int>(element.x), static_cast<int>(element.y) + 40);
                EXPECT_GT(wall & 0xFF, ((wall >> 16) & 0xFF) + 80) << std::hex << wall;
                EXPECT_TRUE(Near(Rgb(700, BRUSH_STEM_Y), BRUSH_STEM, 24))
                    << std::hex << Rgb(700, BRUSH_STEM_Y);
            }
        }
        // The last colouring finishes the page; the picked paint's brush stays under the pointer, seen
        // before the next scene opens.
        const auto& last = games6::ELEMENTS[std::size(games6::ELEMENTS) - 1];
        m_play.Click(last.x, last.y);
        EXPECT_EQ(pGame->GetWrongElementsCount(), 0);
        m_play.MoveTo(700, 300);
        EXPECT_EQ(ActiveFrameName(), "Painting");
        Shot("painting_done");
        EXPECT_TRUE(Near(Rgb(700, BRUSH_STEM_Y), BRUSH_STEM, 24)) << std::hex << Rgb(700, BRUSH_STEM_Y);
        m_play.RunFor(0.1f);
    }
    // The brush's stem, drawn above the pointer's point (its hot point lies at its tip).
    static constexpr int BRUSH_STEM_Y = 260;
    static constexpr std::uint32_t BRUSH_STEM = 0x8A6038;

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

// The shapes put in a wrong order, as a player may: each place shows the shadow of the shape it takes; a
// shape on another's place is drawn dimmed and can be picked up again with a click (its place empty
// once more, the shape at the pointer); a shape put onto a taken place takes it and hands the other to
// the pointer; on its own place a shape shows in full; and the wrong start is won all the same.
TEST_F(GamesLevel6PlayTest, ShapesPutInAWrongOrderArePickedUpAgainAndWon)
{
    m_play.RunTo(0.5f);
    WinCleaning();
    ExpectNext(0);
    auto* pGame = Game<CGLogicPuzzleLevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    m_play.MoveTo(400, 470);
    Shot("shapes_places");
    for (int i = 0; i < 3; ++i)
        ExpectPlaceShows(i, i);

    // The disc onto the square's place: it sits there dimmed.
    const float discX = games6::SHAPES_X[games6::SHAPES_START[0]],
                rowY = games6::SHAPES_Y + games6::SHAPES_DROP;
    Click(discX, rowY);
    Click(games6::SHAPES_X[1], games6::SHAPES_Y);
    ASSERT_EQ(pGame->GetDragElement(), nullptr);
    m_play.MoveTo(400, 470);
    m_play.RunFor(1.0f);
    Shot("shapes_wrong_place");
    EXPECT_TRUE(Dimmed(AtPlace(1, 0, 0), RED_DISC)) << std::hex << AtPlace(1, 0, 0);

    // Picked up again by a click on it: the square's place is empty again, the disc at the pointer.
    Click(games6::SHAPES_X[1], games6::SHAPES_Y);
    ASSERT_EQ(pGame->GetDragIndex(), 0);
    m_play.MoveTo(400, 330);
    m_play.RunFor(1.0f);
    Shot("shapes_picked_again");
    ExpectPlaceShows(1, 1);
    EXPECT_TRUE(Dimmed(Rgb(400, 330), RED_DISC)) << std::hex << Rgb(400, 330);

    // Onto its own place: drawn in full.
    Click(games6::SHAPES_X[0], games6::SHAPES_Y);
    EXPECT_TRUE(pGame->m_arrPuzzle.GetAt(0)->m_blOnOwnPlace);
    // The square onto the diamond's place, then the diamond onto it: the diamond takes its place and
    // the square goes to the pointer.
    const float squareX = games6::SHAPES_X[games6::SHAPES_START[1]];
    const float diamondX = games6::SHAPES_X[games6::SHAPES_START[2]];
    Click(squareX, rowY);
    Click(games6::SHAPES_X[2], games6::SHAPES_Y);
    Click(diamondX, rowY);
    Click(games6::SHAPES_X[2], games6::SHAPES_Y);
    ASSERT_EQ(pGame->GetDragIndex(), 1) << "the square goes to the pointer";
    // The bursts thrown where the shapes landed die out.
    EXPECT_GT(pGame->GetEffects().GetCount(), 0);
    m_play.MoveTo(400, 330);
    m_play.RunFor(1.5f);
    EXPECT_EQ(pGame->GetEffects().GetCount(), 0);
    Shot("shapes_swapped");
    EXPECT_TRUE(Near(AtPlace(0, 0, 0), RED_DISC, 10)) << std::hex << AtPlace(0, 0, 0);
    EXPECT_TRUE(Near(AtPlace(2, 0, 0), BLUE_DIAMOND, 10)) << std::hex << AtPlace(2, 0, 0);
    EXPECT_TRUE(Dimmed(Rgb(400, 330), GREEN_SQUARE)) << std::hex << Rgb(400, 330);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 1);

    Click(games6::SHAPES_X[1], games6::SHAPES_Y);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    ExpectNext(1);
    EXPECT_EQ(ActiveFrameName(), "Construct");
}
