// The memorizer: pairs by the stems of the faces' IDs, the pause before a pair resolves (the first one
// the constructed half second), a game without pairs solved by its first resolution, tiles whose
// effects run hidden and holding the pause, fades, hover, and skip.

#include <gtest/gtest.h>

#include <vector>

#include "MiniGameFixture.h"
#include "anim/SpriteAnimBuilder.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameMemorizerLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class MemorizerTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Tiles 50 x 50 in a row at x = 100, 200, ... (y = 100) of a game at the origin, faces named by the
    // IDs; reset, able to raise its solved bits.
    CGGameMemorizerLevelObject* NewGame(std::initializer_list<const char16_t*> ids)
    {
        auto* p = Make<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer);
        float x = 100;
        for (const char16_t* id : ids)
        {
            Held<CGExpSimpleGeometryR> face(Quad(QuadGeometry::Desc(id).Size(50, 50).Offset(x, 100, 0)));
            p->AddTile(face.get());
            x += 100;
        }
        p->m_pShirtGeometry = Quad(QuadGeometry::Desc(u"shirt").Size(50, 50));
        p->Reset();
        return p;
    }
    static float X(int nTile) { return 100.0f + 100.0f * static_cast<float>(nTile); }
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }
    // Opens the two tiles and lets the pause run out (plus the update that resolves).
    void OpenPair(CGGameMemorizerLevelObject* p, int a, int b)
    {
        EXPECT_FALSE(Click(p, X(a), 100));
        EXPECT_FALSE(Click(p, X(b), 100));
        for (int i = 0; i < 12 && p->GetGameState() == EGMemorizerGame_Pausing; ++i)
            Tick(p, 0.25f);
    }
    static int State(CGGameMemorizerLevelObject* p, int nTile)
    {
        return p->m_arrTiles.GetAt(nTile)->m_nState;
    }

    int m_nStamp = 0;
};

} // namespace

TEST_F(MemorizerTest, TwoPairsOfCupAndKey)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"cup_1", u"key_a", u"cup_2", u"key_b"}));
    EXPECT_EQ(game->GetPartners(), (std::vector<std::int32_t>{2, 3, 0, 1}));
    EXPECT_EQ(game->GetPairsRemaining(), 2);
    // A wrong pair turns back.
    OpenPair(game.get(), 0, 1);
    EXPECT_EQ(State(game.get(), 0), EGMemorizerTile_Closed);
    EXPECT_EQ(State(game.get(), 1), EGMemorizerTile_Closed);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_NoneOpen);
    OpenPair(game.get(), 0, 2);
    EXPECT_EQ(State(game.get(), 2), EGMemorizerTile_Matched);
    EXPECT_FALSE(game->IsSolvedFlagRaised());
    // A matched tile takes no click.
    EXPECT_FALSE(Click(game.get(), X(0), 100));
    EXPECT_EQ(game->GetFirstOpen(), -1);
    OpenPair(game.get(), 3, 1);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Solved);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(game->IsClickConsumed());
}

TEST_F(MemorizerTest, OfThreeCupsTheLastPairsWithTheFirst)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"cup_1", u"cup_2", u"cup_3"}));
    EXPECT_EQ(game->GetPartners(), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(game->GetPairsRemaining(), 1);
    OpenPair(game.get(), 1, 0);
    EXPECT_EQ(State(game.get(), 1), EGMemorizerTile_Closed);
    OpenPair(game.get(), 2, 0);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Solved) << "whatever the lone cup shows";
}

TEST_F(MemorizerTest, NoPairSolvesAtTheFirstResolution)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"sun", u"moon_1", u"star_1"}));
    EXPECT_EQ(game->GetPairsRemaining(), 0);
    EXPECT_TRUE(game->IsClickConsumed());
    OpenPair(game.get(), 0, 2);
    EXPECT_EQ(State(game.get(), 0), EGMemorizerTile_Closed) << "closed again";
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Solved);
    EXPECT_TRUE(game->IsSolvedFlagRaised());
}

// The constructed pause timer holds 0.5: the first pair resolves after it even with a longer delay;
// the next one waits the delay. Clicks and hover during the pause do nothing.
TEST_F(MemorizerTest, TheFirstPauseIsTheConstructedHalfSecond)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"cup_1", u"key_a", u"cup_2", u"key_b"}));
    game->m_fDelayAfterSecondSelect = 2.0f;
    EXPECT_FALSE(Click(game.get(), X(0), 100));
    EXPECT_FALSE(Click(game.get(), X(1), 100));
    EXPECT_FALSE(game->OnMouseMove(X(2), 100, 0));
    EXPECT_FALSE(Click(game.get(), X(2), 100));
    EXPECT_EQ(State(game.get(), 2), EGMemorizerTile_Closed);
    Tick(game.get(), 0.3f);
    Tick(game.get(), 0.3f);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Pausing);
    Tick(game.get(), 0.01f);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_NoneOpen);
    EXPECT_FLOAT_EQ(game->GetPauseTimer(), 2.0f);

    EXPECT_FALSE(Click(game.get(), X(0), 100));
    EXPECT_FALSE(Click(game.get(), X(1), 100));
    for (int i = 0; i < 7; ++i)
        Tick(game.get(), 0.25f);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Pausing) << "1.75 s of 2";
    Tick(game.get(), 0.25f);
    Tick(game.get(), 0.01f);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_NoneOpen);
}

// With "Wait Effect End" a tile whose opening animation runs is busy, and the pause waits for it.
TEST_F(MemorizerTest, WaitEffectEndHoldsThePause)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"cup_1", u"cup_2"}));
    game->m_nGameFlags = EGMemorizerFlag_WaitEffectEnd | EGMemorizerFlag_AlphaFadeIn;
    game->m_pAnimTileAppear = AnimTest::MakeTimeline({0.4f, 0.4f}, 0);
    game->m_nAnimTileAppearCycles = 1;
    EXPECT_FALSE(Click(game.get(), X(0), 100));
    EXPECT_FALSE(Click(game.get(), X(1), 100));
    CGMemorizerTile* pTile = game->m_arrTiles.GetAt(1);
    EXPECT_EQ(pTile->m_Animations.GetCount(), 1);
    EXPECT_EQ(pTile->m_nBits & EGMemorizerTileBit_FadingIn, EGMemorizerTileBit_FadingIn);
    Tick(game.get(), 0.3f);
    EXPECT_EQ(pTile->m_nBits & EGMemorizerTileBit_Busy, EGMemorizerTileBit_Busy);
    EXPECT_FLOAT_EQ(game->GetPauseTimer(), 0.5f) << "held while busy";
    for (int i = 0; i < 6; ++i)
        Tick(game.get(), 0.3f);
    EXPECT_EQ(pTile->m_Animations.GetCount(), 0);
    EXPECT_EQ(pTile->m_nBits & ~EGMemorizerTileBit_Hovered, 0) << "neither busy nor fading";
    for (int i = 0; i < 3; ++i)
        Tick(game.get(), 0.3f);
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Solved);
}

TEST_F(MemorizerTest, FadesHoverAndSkip)
{
    HeldObject<CGGameMemorizerLevelObject> game(NewGame({u"cup_1", u"key_a", u"cup_2", u"key_b"}));
    game->m_nGameFlags = EGMemorizerFlag_AlphaFadeOut;
    EXPECT_TRUE(game->OnMouseMove(X(1), 100, 0));
    EXPECT_EQ(game->GetHoveredTile(), 1);
    EXPECT_EQ(game->m_arrTiles.GetAt(1)->m_nBits, EGMemorizerTileBit_Hovered);
    EXPECT_TRUE(game->OnMouseMove(10, 10, 0));
    EXPECT_EQ(game->GetHoveredTile(), -1);
    EXPECT_EQ(game->m_arrTiles.GetAt(1)->m_nBits, 0);
    OpenPair(game.get(), 0, 1);
    CGMemorizerTile* pClosed = game->m_arrTiles.GetAt(0);
    EXPECT_EQ(pClosed->m_nBits & EGMemorizerTileBit_FadingOut, EGMemorizerTileBit_FadingOut);
    EXPECT_FLOAT_EQ(pClosed->m_fFadeLength, 0.5f);

    Held<CGEvent> other(Command(7));
    game->OnEvent(other.get());
    EXPECT_TRUE(other->IsProcessed());
    EXPECT_NE(game->GetGameState(), EGMemorizerGame_Solved);
    Held<CGEvent> skip(Command(EGCEC_Skip));
    game->OnEvent(skip.get());
    EXPECT_EQ(game->GetGameState(), EGMemorizerGame_Solved);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(State(game.get(), i), EGMemorizerTile_Open);
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_TRUE(game->IsSolvedFlagRaised());
}
