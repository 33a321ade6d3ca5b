// The second puzzle level played along a player's route: the clock's hands dragged to the time, the
// jigsaw's pieces turned with the right button and dragged home (one of them dropped home still turned,
// where it shows reddened as every piece not home, and turned there, which counts as its drop home),
// the memory cards turned in pairs (a wrong pair first) and the stars and then the moons picked; after a
// move the screen shows it, after a win the next scene, and the level's end goes on to the next step's
// level.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PuzzleRoute.h"
#include "minigames/GameClockLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/PuzzleLevelObject.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel2Content.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;
namespace games2 = contentbuild::games2;

namespace
{

constexpr float DEGREE = 0.017453292f;
// The colours of the dial, the hour hand and a card's face, and whether a pixel is mostly blue (a card's
// back).
constexpr std::uint32_t DIAL = 0xFFF6E0, HOUR_HAND = 0x20303A, CARD_FACE = 0xFFFCF0;
bool Bluish(std::uint32_t c)
{
    return (c & 0xFF) > ((c >> 16) & 0xFF) + 40;
}

class PuzzleRouteLevel2Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel2Test() : PuzzleRouteTest(games2::LEVEL_FILE, games2::SCENES, "route2_") {}

    // The point at the distance from the clock's centre in the direction (degrees clockwise from 3 o'clock).
    static float ClockX(float fDegrees, float r) { return games2::CLOCK_X + r * std::cos(fDegrees * DEGREE); }
    static float ClockY(float fDegrees, float r) { return games2::CLOCK_Y + r * std::sin(fDegrees * DEGREE); }
    static std::uint32_t ClockPixel(const Screenshot& shot, float fDegrees, float r)
    {
        return shot.At(static_cast<int>(ClockX(fDegrees, r)), static_cast<int>(ClockY(fDegrees, r)));
    }

    void WinClock();
    void WinJigsaw();
    void WinMemorizer();
    void WinSimilarity();

    // A point where the piece is drawn and taken (the piece the game finds there).
    bool FindPiece(CGPuzzleLevelObject* pGame, CGPuzzleElement* pPiece, float& x, float& y);
    // Where the piece's centre lies when it is home.
    static CGVector3 Home(CGPuzzleLevelObject* pGame, CGPuzzleElement* pPiece)
    {
        return pGame->Origin() + pPiece->GeometryOrigin();
    }
    // How red the piece's home square looks: the mean over it of red less the mean of green and blue.
    static int Redness(const Screenshot& shot, const CGVector3& home)
    {
        const int half = static_cast<int>(games2::PIECE / 2) - 6;
        long long nSum = 0, nCount = 0;
        for (int y = static_cast<int>(home.y) - half; y < static_cast<int>(home.y) + half; ++y)
            for (int x = static_cast<int>(home.x) - half; x < static_cast<int>(home.x) + half; ++x, ++nCount)
            {
                const std::uint32_t c = shot.At(x, y);
                nSum +=
                    static_cast<int>((c >> 16) & 0xFF) - static_cast<int>(((c >> 8) & 0xFF) + (c & 0xFF)) / 2;
            }
        return nCount ? static_cast<int>(nSum / nCount) : 0;
    }
    // The pixels of the piece's home square that differ between the shots.
    static int ChangedAtHome(const Screenshot& a, const Screenshot& b, const CGVector3& home)
    {
        const int half = static_cast<int>(games2::PIECE / 2) - 4;
        const int x = static_cast<int>(home.x), y = static_cast<int>(home.y);
        return ChangedPixels(a, b, x - half, y - half, x + half, y + half);
    }
};

void PuzzleRouteLevel2Test::WinClock()
{
    auto* pClock = Game<CGGameClockLevelObject>(0);
    ASSERT_NE(pClock, nullptr);
    ASSERT_EQ(pClock->m_nCurHour, games2::START_HOUR);
    // Twenty to eleven: the hour hand at 10 (210 degrees from 3 o'clock), the dial at 4 (30 degrees).
    const Screenshot before = Shot("clock");
    EXPECT_TRUE(Near(ClockPixel(before, 210, 40), HOUR_HAND, 40));
    EXPECT_TRUE(Near(ClockPixel(before, 30, 40), DIAL, 16));
    // The hour hand dragged to 4; the screen shows it there.
    Drag(ClockX(210, 45), ClockY(210, 45), ClockX(45, 45), ClockY(45, 45));
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(0.1f);
    const Screenshot moved = Shot("clock_hour_moved");
    EXPECT_TRUE(Near(ClockPixel(moved, 30, 40), HOUR_HAND, 40)) << "the hour hand at 4";
    EXPECT_TRUE(Near(ClockPixel(moved, 210, 40), DIAL, 16)) << "no longer at 10";
    EXPECT_EQ(pClock->m_nCurHour, 4);
    // The minute hand to twenty past (33 degrees).
    Drag(ClockX(150, 95), ClockY(150, 95), ClockX(33, 95), ClockY(33, 95));
    EXPECT_EQ(pClock->m_nCurMin, games2::TRUE_MIN);
}

bool PuzzleRouteLevel2Test::FindPiece(CGPuzzleLevelObject* pGame, CGPuzzleElement* pPiece, float& x, float& y)
{
    const CGVector3 centre = Home(pGame, pPiece) + pPiece->m_vOffset;
    for (float d = 0; d <= 40; d += 10)
        for (const float dx : {0.0f, d, -d})
            for (const float dy : {0.0f, d, -d})
                if (pGame->PieceAt(centre.x + dx, centre.y + dy) == pPiece)
                {
                    x = centre.x + dx;
                    y = centre.y + dy;
                    return true;
                }
    return false;
}

// Each piece turned upright with the right button and dragged home, where it snaps and the picture
// shows it; the first piece dealt turned is dropped home turned and turned there: the turn that brings it
// home counts as its drop there.
void PuzzleRouteLevel2Test::WinJigsaw()
{
    auto* pGame = Game<CGPuzzleLevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetRemaining(), 6);
    bool blTurnedHome = false;
    for (int i = 0; i < 6 && pGame->GetRemaining() > 0; ++i)
    {
        // The next piece a player can take: a loose one shown somewhere (not wholly under another), one
        // dealt turned first until one has been dropped home turned.
        CGPuzzleElement* pPiece = nullptr;
        float x = 0, y = 0;
        for (const bool blTurned : {!blTurnedHome, false})
            for (CGPuzzleElement* pLoose : pGame->m_arrPuzzle)
                if (!pPiece && !pLoose->m_blPlaced && (!blTurned || pLoose->m_nQuarterTurns != 0) &&
                    FindPiece(pGame, pLoose, x, y))
                    pPiece = pLoose;
        ASSERT_NE(pPiece, nullptr) << "no loose piece to take";
        const CGVector3 home = Home(pGame, pPiece);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("jigsaw_before_" + std::to_string(i));
        const float homeX = x - pPiece->m_vOffset.x, homeY = y - pPiece->m_vOffset.y;
        if (!blTurnedHome && pPiece->m_nQuarterTurns != 0)
        {
            blTurnedHome = true;
            Drag(x, y, homeX, homeY);
            ASSERT_FALSE(pPiece->m_blPlaced) << "dropped home turned: not placed yet";
            MoveTo(AWAY_X, AWAY_Y);
            const Screenshot turned = Shot("jigsaw_turned_home");
            for (int nTurn = 0; nTurn < 4 && pPiece->m_nQuarterTurns != 0; ++nTurn)
                RightClick(homeX, homeY);
            EXPECT_TRUE(pPiece->m_blPlaced) << "the turn that brought the piece home did not count";
            if (!pPiece->m_blPlaced)
                Drag(homeX, homeY, homeX + 1, homeY); // lifted and dropped again, as the player then has to
            // Turned on its own cell the piece shows reddened, the same pixels turned; home, in its own
            // colours once the placing sparks are gone.
            MoveTo(AWAY_X, AWAY_Y);
            RunFor(1.0f);
            const Screenshot placed = Shot("jigsaw_turned_home_placed");
            EXPECT_GT(Redness(turned, home), Redness(placed, home) + 30)
                << "a piece turned on its own cell drawn tinted, home untinted";
        }
        else
        {
            for (int nTurn = 0; nTurn < 4 && pPiece->m_nQuarterTurns != 0; ++nTurn)
                RightClick(x, y);
            Drag(x, y, homeX, homeY);
        }
        EXPECT_TRUE(pPiece->m_blPlaced) << i;
        if (pGame->GetRemaining() == 0)
            break;
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.5f);
        const Screenshot after = Shot("jigsaw_placed_" + std::to_string(i));
        EXPECT_GT(ChangedAtHome(before, after, home), 2000) << "piece " << i << " drawn home";
    }
    EXPECT_TRUE(blTurnedHome) << "the deal turned no piece";
    EXPECT_EQ(pGame->GetRemaining(), 0);
}

void PuzzleRouteLevel2Test::WinMemorizer()
{
    auto* pGame = Game<CGGameMemorizerLevelObject>(2);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetPairsRemaining(), 3);
    const auto card = [](int n) { return games2::CARDS[n]; };
    const auto open = [&](int n) { Click(card(n).x, card(n).y); };
    // A card face down shows its blue back at its corner, face up its pale face.
    const auto back = [&](const Screenshot& shot, int n)
    { return Bluish(shot.At(static_cast<int>(card(n).x - 40), static_cast<int>(card(n).y - 40))); };
    const auto face = [&](const Screenshot& shot, int n) { return !back(shot, n); };
    // A wrong pair, cup and key: both shown, then turned back.
    open(0);
    open(1);
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot wrong = Shot("memorizer_wrong_pair");
    EXPECT_TRUE(face(wrong, 0) && face(wrong, 1)) << "the two cards turned face up";
    EXPECT_TRUE(back(wrong, 2) && back(wrong, 4)) << "the others face down";
    RunFor(1.6f);
    const Screenshot turnedBack = Shot("memorizer_turned_back");
    EXPECT_TRUE(back(turnedBack, 0) && back(turnedBack, 1)) << "the wrong pair turned back";
    // The cups, the keys and the bells.
    for (const auto& [a, b] : {std::pair{0, 4}, std::pair{1, 3}, std::pair{2, 5}})
    {
        open(a);
        open(b);
        RunFor(1.4f);
        if (pGame->GetPairsRemaining() == 0)
            break;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot matched = Shot("memorizer_pair_" + std::to_string(a));
        EXPECT_TRUE(face(matched, a) && face(matched, b)) << "the pair " << a << ", " << b << " stays open";
    }
    EXPECT_EQ(pGame->GetGameState(), EGMemorizerGame_Solved);
    // Every card still drawn face up, whole, as the won scene is about to give way to the next: the
    // face's cream at its corner.
    const Screenshot won = ShotAsTheWonSceneEnds(2);
    for (int n = 0; n < static_cast<int>(std::size(games2::CARDS)); ++n)
    {
        const std::uint32_t corner =
            won.At(static_cast<int>(card(n).x - 40), static_cast<int>(card(n).y - 40));
        EXPECT_TRUE(Near(corner, CARD_FACE, 12))
            << "card " << n << " not face up at the won scene's end: " << std::hex << corner;
    }
}

void PuzzleRouteLevel2Test::WinSimilarity()
{
    auto* pGame = Game<CGGameSimilarityLevelObject>(3);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetGroupsRemaining(), 2);
    const auto pick = [&](int nTile) { Click(games2::SKY_TILES[nTile].x, games2::SKY_TILES[nTile].y); };
    const auto tileChanged = [](const Screenshot& a, const Screenshot& b, int nTile)
    {
        const games2::STile& tile = games2::SKY_TILES[nTile];
        const int half = static_cast<int>(games2::SKY_TILE / 2) - 4;
        const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
        return ChangedPixels(a, b, x - half, y - half, x + half, y + half);
    };
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot sky = Shot("similarity");
    // A star, then a moon: the choice is dropped.
    pick(0);
    pick(1);
    EXPECT_EQ(pGame->GetCurrentGroup(), -1);
    // The three stars: collected, they leave the sky; the moons stay.
    for (int nStar : {0, 2, 3})
        pick(nStar);
    EXPECT_EQ(pGame->GetGroupsRemaining(), 1);
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(1.5f);
    const Screenshot starsGone = Shot("similarity_stars_collected");
    for (int nStar : {0, 2, 3})
        EXPECT_GT(tileChanged(sky, starsGone, nStar), 1000) << "star " << nStar << " collected";
    for (int nMoon : {1, 4})
        EXPECT_LT(tileChanged(sky, starsGone, nMoon), 100) << "moon " << nMoon << " still there";
    pick(1);
    pick(4);
    EXPECT_EQ(pGame->GetGroupsRemaining(), 0);
}

} // namespace

TEST_F(PuzzleRouteLevel2Test, EverySceneIsWonByClicksAndDragsWhereItsPiecesAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_clock");
    WinClock();
    ExpectNextSceneShown(1, last);
    WinJigsaw();
    ExpectNextSceneShown(2, last);
    WinMemorizer();
    ExpectNextSceneShown(3, last);
    WinSimilarity();
    ExpectNextStep();
}
