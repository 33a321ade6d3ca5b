// The sixth puzzle level, the workshop, played along a player's route: the window rubbed clean row by
// row with the button held, the shapes first put into wrong places and then mended (a placed shape
// picked up again, shapes put onto places other shapes hold, which those leave for the pointer), the door and
// the roof built onto the house, which is then seen whole, the house coloured paint by paint and the stars
// found with the scanner; after a move the screen shows it, after a win the next scene, and the level's end
// goes on to the next step, the about window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "PuzzleRoute.h"
#include "client/UserProfile.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameCleaningLevelObject.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameScannerLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"
#include "objects/TxtMsgLevelObject.h"
#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel6Content.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;
namespace games6 = contentbuild::games6;

namespace
{

// The about window's night and its way back to the main menu ("btn_back").
constexpr std::uint32_t ABOUT_NIGHT = 0x202C56;
constexpr int ABOUT_BACK_X = 400, ABOUT_BACK_Y = 520;
// The door's wood.
constexpr std::uint32_t DOOR = 0x7A5030;

class PuzzleRouteLevel6Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel6Test() : PuzzleRouteTest(games6::LEVEL_FILE, games6::SCENES, "route6_") {}

    // The pixels of the square of the side about the point that differ between the shots.
    static int ChangedAround(const Screenshot& a, const Screenshot& b, float x, float y, int side)
    {
        const int left = static_cast<int>(x) - side / 2, top = static_cast<int>(y) - side / 2;
        return ChangedPixels(a, b, left, top, left + side, top + side);
    }

    void WinCleaning();
    void WinShapes();
    void WinHouse();
    void ExpectThePaintsInTheRule();
    void WinPainting();
    void WinScanner();
    void ExpectTheAboutWindow();
};

// Rubbed in rows with the button held; the rubbed rows show the clean window's sky, the rows below still
// the mud.
void PuzzleRouteLevel6Test::WinCleaning()
{
    auto* pGame = Game<CGGameCleaningLevelObject>(0);
    ASSERT_NE(pGame, nullptr);
    ASSERT_FALSE(pGame->IsComplete());
    const float left = games6::WINDOW_X - games6::WINDOW_W / 2.0f,
                top = games6::WINDOW_Y - games6::WINDOW_H / 2.0f;
    for (int y = 0; y <= games6::WINDOW_H && !pGame->IsComplete(); y += 10)
    {
        MoveTo(left, top + y);
        Press(left, top + y);
        for (int x = 0; x <= games6::WINDOW_W; x += 8)
        {
            MoveTo(left + x, top + y);
            if (x % 32 == 0)
                RunFor(TICK);
        }
        Release(left + games6::WINDOW_W, top + y);
        RunFor(TICK);
        if (y != 100)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot shot = Shot("cleaning");
        const std::uint32_t clean = shot.At(static_cast<int>(left) + 40, static_cast<int>(top) + 30);
        const std::uint32_t dirty = shot.At(static_cast<int>(left) + 40, static_cast<int>(top) + 170);
        EXPECT_GT(clean & 0xFF, (clean >> 16) & 0xFF) << std::hex << clean << " the sky where it was rubbed";
        EXPECT_LT(dirty & 0xFF, (dirty >> 16) & 0xFF) << std::hex << dirty << " the mud below";
    }
    EXPECT_TRUE(pGame->IsComplete());
    // Before the next scene opens the clean window is seen whole, as its picture shows it, no dust of
    // the rubbing left over it (its pixels may land a pixel aside).
    const Screenshot clean = ReadScreenshot(m_folder.Gfx() / "games6_window_clean.png");
    ASSERT_GE(clean.width, games6::WINDOW_W);
    ASSERT_GE(clean.height, games6::WINDOW_H);
    const Screenshot won = ShotAsTheWonSceneEnds(0);
    float fSeen = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            fSeen = std::max(fSeen, SameArea(clean, 0, 0, won, static_cast<int>(left) + dx,
                                             static_cast<int>(top) + dy, games6::WINDOW_W, games6::WINDOW_H));
    EXPECT_GT(fSeen, 0.98f) << "the clean window not seen whole at the won scene's end";
}

// Every shape first put into a wrong place (the disc into the square's, the square into the diamond's,
// the diamond into the disc's), then the order mended as a player mends it: the disc picked up again,
// put home onto the diamond, which goes to the pointer; the diamond put home onto the square, which goes
// to the pointer; the square put home. While a shape is carried the pointer stays inside the game
// (leaving it puts the shape back), which it does anywhere over the playing field.
void PuzzleRouteLevel6Test::WinShapes()
{
    auto* pGame = Game<CGLogicPuzzleLevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetNotPlacedCount(), 3);
    enum
    {
        DISC,
        SQUARE,
        DIAMOND
    };
    // Between the places and the shapes' start, inside the game.
    constexpr float restX = 650.0f, restY = 320.0f;
    const float placeY = games6::SHAPES_Y, startY = games6::SHAPES_Y + games6::SHAPES_DROP;
    const auto place = [](int nPlace) { return games6::SHAPES_X[nPlace]; };
    const auto start = [](int nShape) { return games6::SHAPES_X[games6::SHAPES_START[nShape]]; };
    const int side = static_cast<int>(games6::SHAPE) - 16;
    const auto isHeld = [&](int nShape) { return pGame->GetDragIndex() == nShape; };
    const auto isHome = [&](int nShape) { return pGame->m_arrPuzzle.GetAt(nShape)->m_blOnOwnPlace; };
    const auto look = [&](const std::string& name)
    {
        MoveTo(restX, restY);
        RunFor(0.3f);
        return Shot(name);
    };

    for (const auto& [nShape, nPlace] :
         {std::pair{DISC, SQUARE}, std::pair{SQUARE, DIAMOND}, std::pair{DIAMOND, DISC}})
    {
        Click(start(nShape), startY);
        ASSERT_TRUE(isHeld(nShape)) << "shape " << nShape << " taken";
        if (nShape == DISC)
        {
            // Carried about the whole playing field, from the rule box down to the floor and from the
            // screen's left edge to its right one (towards the skip button too): it stays in the hand
            // and follows the pointer.
            const CGVector3 vTaken = pGame->m_arrPuzzle.GetAt(DISC)->m_vCurPos;
            for (const auto& [x, y] : {std::pair{6.0f, 160.0f}, std::pair{794.0f, 160.0f},
                                       std::pair{794.0f, contentbuild::GAMES_FLOOR_Y - 2.0f},
                                       std::pair{contentbuild::SKIP_X, contentbuild::GAMES_FLOOR_Y - 2.0f},
                                       std::pair{6.0f, contentbuild::GAMES_FLOOR_Y - 2.0f}})
            {
                MoveTo(x, y);
                RunFor(TICK);
                // A point of the game space lands on a whole pixel of the window.
                const CGVector3 vAt = pGame->m_arrPuzzle.GetAt(DISC)->m_vCurPos;
                EXPECT_TRUE(isHeld(DISC) && std::fabs(vAt.x - (vTaken.x + x - start(DISC))) <= 1.0f &&
                            std::fabs(vAt.y - (vTaken.y + y - startY)) <= 1.0f)
                    << "the disc not carried to (" << x << ", " << y << ")";
            }
        }
        Click(place(nPlace), placeY);
        EXPECT_FALSE(isHome(nShape));
    }
    EXPECT_EQ(pGame->GetNotPlacedCount(), 3);
    const Screenshot allWrong = look("shapes_all_wrong");

    // The disc picked up again: its place shows no disc any more.
    Click(place(SQUARE), placeY);
    EXPECT_TRUE(isHeld(DISC)) << "the disc, put into a wrong place, not picked up again";
    const Screenshot lifted = look("shapes_picked_up_again");
    EXPECT_GT(ChangedAround(allWrong, lifted, place(SQUARE), placeY, side), side * side / 4)
        << "the disc still shown in the place it was picked up from";

    // Put home onto the diamond, which goes to the pointer: the disc shows there instead.
    Click(place(DISC), placeY);
    EXPECT_TRUE(isHome(DISC)) << "the disc home";
    EXPECT_TRUE(isHeld(DIAMOND)) << "the diamond not handed to the pointer by the swap";
    const Screenshot swapped = look("shapes_swapped");
    EXPECT_GT(ChangedAround(lifted, swapped, place(DISC), placeY, side), side * side / 4)
        << "the disc drawn in its place instead of the diamond";

    Click(place(DIAMOND), placeY);
    EXPECT_TRUE(isHome(DIAMOND)) << "the diamond home";
    EXPECT_TRUE(isHeld(SQUARE)) << "the square not handed to the pointer by the swap";
    Click(place(SQUARE), placeY);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
}

// The door carried onto its slot and put on, then the roof; each is drawn on the house once put on.
// The roof, the last part, solves the game, and the house is seen whole before the next scene opens:
// the door on the wall's foot, the roof's tiles down to the walls' top.
void PuzzleRouteLevel6Test::WinHouse()
{
    auto* pGame = Game<CGGameConstructLevelObject>(2);
    ASSERT_NE(pGame, nullptr);
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot before = Shot("house");
    const games6::SPart& roof = games6::PARTS[0];
    const games6::SPart& door = games6::PARTS[1];
    const auto putOn = [&](const games6::SPart& part)
    {
        Click(part.srcX, part.srcY);
        EXPECT_NE(pGame->GetDragElement(), nullptr) << "the part taken";
        MoveTo(part.slotX, part.slotY);
        RunFor(0.1f);
        EXPECT_TRUE(pGame->ShowsSlot()) << "its slot lit";
        Click(part.slotX, part.slotY);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
    };
    // The column down the house's middle: the backdrop is what the scene shows at its left edge in the
    // same row; the house's foot the lowest row that is not the backdrop.
    const int x = static_cast<int>(games6::HOUSE_X);
    const auto backdrop = [&](const Screenshot& shot, int y)
    { return Near(shot.At(x, y), before.At(4, y), 24); };
    const auto foot = [&](const Screenshot& shot)
    {
        int y = shot.height - 1;
        while (y > 0 && backdrop(shot, y))
            --y;
        return y;
    };
    const auto expectDoorOnTheFoot = [&](const Screenshot& shot)
    {
        const int wallFoot = foot(shot);
        int doorRows = 0;
        for (int y = wallFoot - 8; y < wallFoot; ++y)
            doorRows += Near(shot.At(x, y), DOOR, 24) ? 1 : 0;
        EXPECT_GT(doorRows, 0) << "the door does not stand on the wall's foot (row " << wallFoot << ")";
    };

    putOn(door);
    const Screenshot doorOn = Shot("house_door_on");
    EXPECT_GT(ChangedAround(before, doorOn, door.srcX, door.srcY, 32), 32 * 32 / 2)
        << "the door gone from the left";
    EXPECT_GT(ChangedAround(before, doorOn, door.slotX, door.slotY, 32), 32 * 32 / 2)
        << "the door on the house";
    expectDoorOnTheFoot(doorOn);

    putOn(roof);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    ASSERT_EQ(ActiveFrameName(), Utf16ToUtf8(games6::SCENES[2].frame))
        << "the next scene replaced the house as soon as it was whole";
    const Screenshot whole = Shot("house_whole");
    EXPECT_GT(ChangedAround(doorOn, whole, roof.srcX, roof.srcY, 32), 32 * 32 / 2)
        << "the roof gone from the left";
    expectDoorOnTheFoot(whole);
    // The walls' top edge: the first row below the roof's slot top where the scene without its roof and
    // door shows something else than the backdrop. The roof's lowest row of tiles (redder than anything
    // else there) must reach it.
    const int slotTop = static_cast<int>(roof.slotY - roof.h / 2);
    const int wallFoot = foot(whole);
    int wallTop = slotTop;
    while (wallTop < wallFoot && backdrop(before, wallTop))
        ++wallTop;
    const auto tiles = [&](int y)
    {
        const std::uint32_t rgb = whole.At(x, y);
        return static_cast<int>((rgb >> 16) & 0xFF) > static_cast<int>((rgb >> 8) & 0xFF) + 60;
    };
    int roofBottom = -1;
    for (int y = slotTop; y < wallFoot; ++y)
        roofBottom = tiles(y) ? y : roofBottom;
    EXPECT_GE(roofBottom, 0) << "no roof on the house";
    EXPECT_GE(roofBottom + 1, wallTop) << "rows of backdrop between the roof (down to row " << roofBottom
                                       << ") and the walls' top (row " << wallTop << ")";
}

// The rule the scene shows says which paint each part takes: after each part's name the first paint
// named is its own.
void PuzzleRouteLevel6Test::ExpectThePaintsInTheRule()
{
    Held<CGLevelFrame> root(Level().GetRootFrame());
    Held<CGLevelFrame> scene(root->FindFrameByPath(games6::SCENES[3].path));
    Held<CGLevelObject> box(scene ? scene->FindObject(u"txtmsg_Painting") : nullptr);
    ASSERT_TRUE(box && box->GetObjectClass() == EGLevObjClass_TxtMsg);
    CGString text;
    ASSERT_TRUE(static_cast<CGTxtMsgLevelObject*>(box.get())->GetTextBlock().GetText(text));
    const std::u16string rule(text.GetText());
    for (const games6::SElement& element : games6::ELEMENTS)
    {
        const std::size_t at = rule.find(element.name);
        ASSERT_NE(at, std::u16string::npos) << Utf16ToUtf8(element.name) << " not named by the rule";
        std::size_t first = std::u16string::npos;
        const char16_t* pszFirst = u"";
        for (const games6::SPaint& paint : games6::PAINTS)
            if (const std::size_t p = rule.find(paint.name, at); p < first)
                std::tie(first, pszFirst) = std::tuple{p, paint.name};
        EXPECT_EQ(Utf16ToUtf8(pszFirst), Utf16ToUtf8(games6::PAINTS[element.paint].name))
            << "the paint the rule gives the " << Utf16ToUtf8(element.name);
    }
}

// Each element clicked with its paint's brush; the wall turns blue. The won picture stays inside the
// field at its size until the next scene opens: the pots and the house's foot where they were drawn.
void PuzzleRouteLevel6Test::WinPainting()
{
    auto* pGame = Game<CGGamePaintingLevelObject>(3);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetWrongElementsCount(), 3);
    ExpectThePaintsInTheRule();
    Screenshot painting;
    for (const games6::SElement& element : games6::ELEMENTS)
    {
        const games6::SPaint& paint = games6::PAINTS[element.paint];
        Click(paint.x, paint.y);
        Click(element.x, element.y);
        if (element.paint != 2 || pGame->GetWrongElementsCount() == 0)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.6f);
        painting = Shot("painting");
        const std::uint32_t wall = painting.At(static_cast<int>(element.x), static_cast<int>(element.y) + 40);
        EXPECT_GT(wall & 0xFF, ((wall >> 16) & 0xFF) + 80) << std::hex << wall << " the wall painted blue";
    }
    EXPECT_EQ(pGame->GetWrongElementsCount(), 0);
    ASSERT_GT(painting.width, 0) << "the wall was not painted before the last part";
    const Screenshot won = ShotAsTheWonSceneEnds(3);
    const int pot = static_cast<int>(games6::PAINT_SIZE);
    for (const games6::SPaint& paint : games6::PAINTS)
    {
        const int x = static_cast<int>(paint.x) - pot / 2, y = static_cast<int>(paint.y) - pot / 2;
        EXPECT_GT(SameArea(painting, x, y, won, x, y, pot, pot), 0.95f)
            << "the " << Utf16ToUtf8(paint.name) << " pot moved at the won scene's end";
    }
    // The wall's foot: the rows above the floor across the house.
    const games6::SElement& wall = games6::ELEMENTS[0];
    const int wallLeft = static_cast<int>(wall.x - wall.w / 2.0f), floorY = static_cast<int>(games6::FLOOR_Y);
    EXPECT_GT(
        SameArea(painting, wallLeft, floorY - 40, won, wallLeft, floorY - 40, static_cast<int>(wall.w), 40),
        0.95f)
        << "the house's foot moved at the won scene's end";
}

// The scanner moved over each star and the star clicked; the shade leaves a window about the scanner.
void PuzzleRouteLevel6Test::WinScanner()
{
    auto* pGame = Game<CGGameScannerLevelObject>(4);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetState(), EGScannerState_Scanning);
    for (std::size_t i = 0; i < std::size(games6::STARS_X); ++i)
    {
        const float x = games6::STARS_X[i], y = games6::STARS_Y[i];
        MoveTo(x, y);
        RunFor(0.1f);
        if (i == 0)
        {
            const Screenshot shot = Shot("scanner");
            const int cx = static_cast<int>(x), cy = static_cast<int>(y);
            EXPECT_GT(Brightness(shot.At(cx + 120, cy)), Brightness(shot.At(cx + 130, cy)) + 60)
                << "the shade";
        }
        Click(x, y);
    }
    EXPECT_EQ(pGame->GetState(), EGScannerState_PreComplete);
    // The stars fly to the top and their sparks die out; then the game is solved and the level ends.
    EXPECT_TRUE(RunUntil([&] { return Logic().m_fLevelCompleteTimer >= 0.0f; }, 20.0f)) << "the level's end";
}

// The level's end runs the next step, the about window, over the level faded out: seen there, its way
// back leads to the main menu; the player's story is finished.
void PuzzleRouteLevel6Test::ExpectTheAboutWindow()
{
    ExpectSceneLeft(static_cast<int>(m_scenes.size()) - 1);
    // The about window runs its own loop, which reads the queued input itself: a screenshot once it is
    // shown, then its way back.
    const std::vector<std::filesystem::path> before = ScreenshotFiles();
    const long long now = TestClock_ElapsedMs();
    ASSERT_TRUE(TestInput_SetScript(std::to_string(now + 8000) + " key F12\n" + std::to_string(now + 8500) +
                                    " click " + std::to_string(ABOUT_BACK_X) + " " +
                                    std::to_string(ABOUT_BACK_Y) + "\n"));
    EXPECT_TRUE(RunUntil([&] { return Logic().m_nState == EGS_MainMenu; }, 20.0f))
        << "state " << Logic().m_nState;
    const Screenshot about = NewScreenshot(before, "route6_about");
    EXPECT_TRUE(Near(about.At(400, 300), ABOUT_NIGHT, 12)) << "the about window";
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(Logic().m_pProfile->m_nStep, m_nStep + 1);
    EXPECT_TRUE(Logic().m_pProfile->m_blStoryFinished);
}

} // namespace

TEST_F(PuzzleRouteLevel6Test, EverySceneIsWonByClicksWhereItsPiecesAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_cleaning");
    WinCleaning();
    ExpectNextSceneShown(1, last);
    WinShapes();
    ExpectNextSceneShown(2, last);
    WinHouse();
    ExpectNextSceneShown(3, last);
    WinPainting();
    ExpectNextSceneShown(4, last);
    WinScanner();
    ExpectTheAboutWindow();
}
