// A scripted play of the sample game's second mini-game level on the offscreen device, on a fixed tick
// of 20 ms with a fixed random seed: the clock's hands dragged to the time, the jigsaw's pieces turned
// with the right button and dragged home from where they were scattered (or dragged home turned and
// placed by the turn that brings them round there), the memory cards turned in pairs (a wrong pair
// first), the stars and then the moons picked (a wrong pick first); each solved game opens the next
// scene and the last ends the level. Frames are written to <build>/tests/screenshots/games2_*.png and
// checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Held.h"
#include "level/GamesLevelPlayFixture.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "minigames/GameClockLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/PuzzleLevelObject.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel2Content.h"

using namespace GE20;
using MaterialTest::Near;
namespace games2 = contentbuild::games2;

namespace
{

constexpr float DEGREE = 0.017453292f;

class GamesLevel2PlayTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    GamesLevel2PlayTest() : GamesLevelPlayFixture(games2::LEVEL_FILE, games2::SCENES, "games2_") {}

    // The point at the distance from the clock's centre in the direction (degrees clockwise from 3 o'clock).
    static float ClockX(float fDegrees, float r) { return games2::CLOCK_X + r * std::cos(fDegrees * DEGREE); }
    static float ClockY(float fDegrees, float r) { return games2::CLOCK_Y + r * std::sin(fDegrees * DEGREE); }
    // Whether the pixel is mostly blue (sky, card backs) or golden (a selected tile's frame).
    bool Bluish(int x, int y) const
    {
        const std::uint32_t c = Rgb(x, y);
        return (c & 0xFF) > ((c >> 16) & 0xFF) + 40;
    }
    bool Golden(int x, int y) const
    {
        const std::uint32_t c = Rgb(x, y);
        return ((c >> 16) & 0xFF) > 200 && (c & 0xFF) < 100;
    }

    void WinClock()
    {
        CGGameClockLevelObject* pClock = Game<CGGameClockLevelObject>(0);
        ASSERT_NE(pClock, nullptr);
        ASSERT_EQ(pClock->m_nCurHour, games2::START_HOUR);
        Shot("clock");
        // Ten to eleven... the hour hand points at 10 (210 degrees from 3 o'clock), the minute hand at 8
        // (150 degrees); the dial shows between them and opposite them.
        EXPECT_TRUE(
            Near(Rgb(static_cast<int>(ClockX(210, 40)), static_cast<int>(ClockY(210, 40))), 0x20303A, 40));
        EXPECT_TRUE(
            Near(Rgb(static_cast<int>(ClockX(150, 95)), static_cast<int>(ClockY(150, 95))), 0x203A60, 40));
        EXPECT_TRUE(
            Near(Rgb(static_cast<int>(ClockX(30, 40)), static_cast<int>(ClockY(30, 40))), 0xFFF6E0, 16));
        // The hour hand to 4 (between 30 and 60 degrees), then the minute hand to 20 past (33 degrees).
        m_play.Drag(ClockX(210, 45), ClockY(210, 45), ClockX(45, 45), ClockY(45, 45));
        m_play.RunFor(0.1f);
        EXPECT_EQ(pClock->m_nCurHour, 4);
        EXPECT_FALSE(pClock->IsSolvedFlagRaised());
        m_play.Drag(ClockX(150, 95), ClockY(150, 95), ClockX(33, 95), ClockY(33, 95));
        EXPECT_EQ(pClock->m_nCurMin, games2::TRUE_MIN);
        EXPECT_EQ(pClock->GetDragState(), EGClockDrag_Solved);
    }

    // A point of the holder's space where the piece is the one taken.
    bool FindPiece(CGPuzzleLevelObject* pGame, CGPuzzleElement* pPiece, float& x, float& y)
    {
        const CGVector3 vOrigin = pGame->Origin();
        const CGVector3 vHome = pPiece->GeometryOrigin();
        const float cx = vOrigin.x + vHome.x + pPiece->m_vOffset.x;
        const float cy = vOrigin.y + vHome.y + pPiece->m_vOffset.y;
        for (float dy = 0; dy <= 40; dy += 10)
            for (float dx = 0; dx <= 40; dx += 10)
                for (const float sx : {1.0f, -1.0f})
                    for (const float sy : {1.0f, -1.0f})
                        if (pGame->PieceAt(cx + sx * dx, cy + sy * dy) == pPiece)
                        {
                            x = cx + sx * dx;
                            y = cy + sy * dy;
                            return true;
                        }
        return false;
    }

    void WinJigsaw()
    {
        CGPuzzleLevelObject* pGame = Game<CGPuzzleLevelObject>(1);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetRemaining(), 6);
        // Placed in the picture's reading order, top left first (the game keeps them in drawing order).
        std::vector<CGPuzzleElement*> pieces(pGame->m_arrPuzzle.begin(), pGame->m_arrPuzzle.end());
        std::sort(pieces.begin(), pieces.end(),
                  [](CGPuzzleElement* a, CGPuzzleElement* b)
                  {
                      const CGVector3 va = a->GeometryOrigin(), vb = b->GeometryOrigin();
                      return va.y != vb.y ? va.y < vb.y : va.x < vb.x;
                  });
        int nTurns = 0, nTurnedHome = 0, nTurnedFirst = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            CGPuzzleElement* pPiece = pieces[i];
            if (i == 3)
            {
                Shot("jigsaw");
                // The top left piece lies home (its sky), the bottom right one does not: the frame's pale
                // picture shows there, unless a loose piece lies over it.
                EXPECT_TRUE(Bluish(static_cast<int>(games2::PICTURE_X) + 30,
                                   static_cast<int>(games2::PICTURE_Y) + 20));
                const int x = static_cast<int>(games2::PICTURE_X + 2.5f * games2::PIECE);
                const int y = static_cast<int>(games2::PICTURE_Y + 1.5f * games2::PIECE);
                if (!pGame->PieceAt(static_cast<float>(x), static_cast<float>(y)))
                {
                    EXPECT_GT(Rgb(x, y) & 0xFF, 170u) << std::hex << Rgb(x, y);
                }
            }
            float x = 0, y = 0;
            ASSERT_TRUE(FindPiece(pGame, pPiece, x, y)) << i;
            // Every other turned piece is dragged home turned first, and then turned there: the turn
            // that brings it home places it. The others are turned first and then dragged home.
            const bool blTurnAtHome = pPiece->m_nQuarterTurns != 0 && nTurnedHome <= nTurnedFirst;
            if (blTurnAtHome)
            {
                m_play.Drag(x, y, x - pPiece->m_vOffset.x, y - pPiece->m_vOffset.y);
                m_play.RunFor(0.1f);
                EXPECT_FALSE(pPiece->m_blPlaced) << i << ": home, but turned";
                ASSERT_TRUE(FindPiece(pGame, pPiece, x, y)) << i;
                ++nTurnedHome;
            }
            else if (pPiece->m_nQuarterTurns != 0)
                ++nTurnedFirst;
            while (pPiece->m_nQuarterTurns != 0 && !pPiece->m_blPlaced)
            {
                m_play.RightClick(x, y);
                ++nTurns;
            }
            if (!blTurnAtHome)
                m_play.Drag(x, y, x - pPiece->m_vOffset.x, y - pPiece->m_vOffset.y);
            m_play.RunFor(0.1f);
            EXPECT_TRUE(pPiece->m_blPlaced) << i;
        }
        EXPECT_GT(nTurns, 0) << "the scatter turned some pieces";
        EXPECT_GT(nTurnedHome, 0) << "a piece was placed by its turn";
        EXPECT_EQ(pGame->GetRemaining(), 0);
    }

    void OpenCards(CGGameMemorizerLevelObject* pGame, int a, int b, float fWait)
    {
        Click(games2::CARDS[a].x, games2::CARDS[a].y);
        Click(games2::CARDS[b].x, games2::CARDS[b].y);
        (void)pGame;
        m_play.RunFor(fWait);
    }

    void WinMemorizer()
    {
        CGGameMemorizerLevelObject* pGame = Game<CGGameMemorizerLevelObject>(2);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetPairsRemaining(), 3);
        // A wrong pair: cup and key turn back.
        OpenCards(pGame, 0, 1, 1.6f);
        EXPECT_EQ(pGame->m_arrTiles.GetAt(0)->m_nState, EGMemorizerTile_Closed);
        OpenCards(pGame, 0, 4, 1.4f);
        EXPECT_EQ(pGame->m_arrTiles.GetAt(4)->m_nState, EGMemorizerTile_Matched);
        Click(games2::CARDS[1].x, games2::CARDS[1].y);
        m_play.RunFor(0.3f);
        Shot("memorizer");
        // The matched cups and the open key show their cream faces, the bells their blue backs.
        for (int nCard : {0, 1, 4})
            EXPECT_TRUE(Near(Rgb(static_cast<int>(games2::CARDS[nCard].x - 40),
                                 static_cast<int>(games2::CARDS[nCard].y - 40)),
                             0xFFFCF0, 24))
                << nCard;
        for (int nCard : {2, 5})
            EXPECT_TRUE(Bluish(static_cast<int>(games2::CARDS[nCard].x - 40),
                               static_cast<int>(games2::CARDS[nCard].y - 40)))
                << nCard;
        Click(games2::CARDS[3].x, games2::CARDS[3].y);
        m_play.RunFor(1.4f);
        OpenCards(pGame, 2, 5, 1.4f);
        EXPECT_EQ(pGame->GetGameState(), EGMemorizerGame_Solved);
    }

    void WinSimilarity()
    {
        CGGameSimilarityLevelObject* pGame = Game<CGGameSimilarityLevelObject>(3);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetGroupsRemaining(), 2);
        const auto pick = [&](int nTile) { Click(games2::SKY_TILES[nTile].x, games2::SKY_TILES[nTile].y); };
        // A star, then a moon: the choice is dropped.
        pick(0);
        pick(1);
        EXPECT_EQ(pGame->m_arrTiles.GetAt(0)->m_nState, EGSimilarityTile_InPlay);
        EXPECT_EQ(pGame->GetCurrentGroup(), -1);
        for (int nStar : {0, 2, 3})
            pick(nStar);
        EXPECT_EQ(pGame->GetGroupsRemaining(), 1);
        pick(1);
        m_play.MoveTo(100, 560);
        m_play.RunFor(1.0f);
        Shot("similarity");
        // The selected moon in its golden frame, the other moon in its plain one, the stars gone.
        const games2::STile& moon1 = games2::SKY_TILES[1];
        const games2::STile& moon2 = games2::SKY_TILES[4];
        EXPECT_TRUE(Golden(static_cast<int>(moon1.x - games2::SKY_TILE / 2 + 4), static_cast<int>(moon1.y)));
        EXPECT_FALSE(Golden(static_cast<int>(moon2.x - games2::SKY_TILE / 2 + 4), static_cast<int>(moon2.y)));
        EXPECT_TRUE(
            Bluish(static_cast<int>(moon2.x - games2::SKY_TILE / 2 + 10), static_cast<int>(moon2.y + 30)));
        const games2::STile& star1 = games2::SKY_TILES[0];
        EXPECT_FALSE(Bluish(static_cast<int>(star1.x - 30), static_cast<int>(star1.y + 30))) << "collected";
        pick(4);
        EXPECT_EQ(pGame->GetGroupsRemaining(), 0);
        EXPECT_FALSE(pGame->IsSolvedFlagRaised()) << "the sparks still fly";
        m_play.RunFor(1.5f);
        // Raised once the sparks are gone (the level's rule then takes the game's solved bits).
        EXPECT_TRUE(pGame->IsSolvedReported());
        EXPECT_EQ(pGame->GetEffects().GetCount(), 0);
    }
};

} // namespace

TEST_F(GamesLevel2PlayTest, EveryGameIsWonAndTheLastEndsTheLevel)
{
    m_play.RunTo(0.5f);
    EXPECT_EQ(ActiveFrameName(), "Clock");
    const std::string hint = LevelTest::Text(m_level->GetTextHint());
    EXPECT_NE(hint.find("short hand"), std::string::npos) << hint;
    WinClock();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Jigsaw");
    EXPECT_NE(LevelTest::Text(m_level->GetTextHint()).find("right-click"), std::string::npos);

    WinJigsaw();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Memorizer");

    WinMemorizer();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Similarity");

    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 0);
    WinSimilarity();
    m_play.RunFor(0.2f);
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 1)
        << "the level ends once";
    for (const char* rule : {"Clock solved", "Jigsaw solved", "Memorizer solved", "Similarity solved"})
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), rule), 1) << rule;
}
