// The two pipe games: turns by steps and quarters, the wrong-piece count, the win and what follows it,
// the skip, the pick among overlapping pieces (nearest, or first in array order), the seeded deals,
// and the records with absent geometries.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::GameSounds;
using MiniGameTest::HeldObject;

namespace
{

class PipesTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A 40 x 40 square piece centred at (x, y) of the playing rectangle, at depth z.
    CGExpSimpleGeometryR* Square(float x, float y, float z = 0)
    {
        return Quad(QuadGeometry::Desc(u"pipe").Size(40, 40).Offset(x, y, z));
    }
    // The plain game at (100, 100) with its rectangle at (10, 10): a piece at (50, 50) is clicked at
    // (160, 160). Steps as given.
    CGGamePipeLevelObject* Pipe(const std::vector<int>& steps)
    {
        auto* p = Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe);
        p->m_vPos.Set(100, 100, 0);
        p->m_rcGame = CGRect(10, 10, 310, 110);
        p->m_strSndFilename.Assign(u"move.wav");
        p->AttachResources(nullptr, m_sounds.Manager());
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            Held<CGExpSimpleGeometryR> square(Square(50.0f + 100.0f * static_cast<float>(i), 50));
            p->AddPiece(square.get());
        }
        p->Init();
        for (std::size_t i = 0; i < steps.size(); ++i)
            p->Piece(static_cast<int>(i)).nStep = steps[i];
        return p;
    }
    struct SPiece
    {
        int nStep;
        bool blSymmetry;
    };
    CGGamePipeExtLevelObject* PipeExt(const std::vector<SPiece>& pieces)
    {
        auto* p = Make<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt);
        p->m_vPos.Set(100, 100, 0);
        p->m_rcGame = CGRect(10, 10, 310, 110);
        p->m_strSndFilename.Assign(u"move.wav");
        p->AttachResources(nullptr, m_sounds.Manager());
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            const int k = p->AddArrayElement(u"m_arrPuzzle");
            CGPipeElement* pPiece = p->Pieces().GetAt(k);
            pPiece->m_pGeometry = Square(50.0f + 100.0f * static_cast<float>(i), 50);
            pPiece->m_blSymmetry = pieces[i].blSymmetry;
        }
        p->Init();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            p->Pieces().GetAt(static_cast<int>(i))->m_nStep = pieces[i].nStep;
        // Read back, so that the count is that of the steps given, whatever the deal counted.
        auto* pBack = Reload<CGGamePipeExtLevelObject>(Save(p));
        p->Release();
        pBack->AttachResources(nullptr, m_sounds.Manager());
        return pBack;
    }
    static float X(int i) { return 160.0f + 100.0f * static_cast<float>(i); }

    GameSounds m_sounds{m_dir.Path()};
};

TEST_F(PipesTest, FourSectorsTurnsCountAndTheWin)
{
    HeldObject<CGGamePipeLevelObject> game(Pipe({3, 1}));
    ASSERT_EQ(game->GetWrongCount(), 2);
    EXPECT_TRUE(Click(game.get(), X(0), 160)); // 3 to 0: one fewer
    EXPECT_EQ(game->Piece(0).nStep, 0);
    EXPECT_EQ(game->GetWrongCount(), 1);
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetTurnSound()));
    EXPECT_EQ(game->m_nFlags & EGLevObjFlag_AutoLogic, 0u);
    EXPECT_TRUE(Click(game.get(), X(0), 160)); // 0 to 1: one more
    EXPECT_EQ(game->GetWrongCount(), 2);
    EXPECT_FALSE(Click(game.get(), X(0), 200)); // beside every piece: not taken
    for (int nClick = 0; nClick < 3; ++nClick)
        EXPECT_TRUE(Click(game.get(), X(0), 160));
    EXPECT_EQ(game->GetWrongCount(), 1);
    for (int nClick = 0; nClick < 3; ++nClick)
        EXPECT_TRUE(Click(game.get(), X(1), 160));
    EXPECT_EQ(game->GetWrongCount(), 0);
    // Available flags 0x40000007: the last turn raises "AutoLogic" only; later clicks are refused.
    EXPECT_EQ(game->m_nFlags, 0x40000007u);
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_FALSE(Click(game.get(), X(1), 160));
    EXPECT_EQ(game->Piece(1).nStep, 0);
}

TEST_F(PipesTest, SkipTheSeededDealAndFewSectors)
{
    HeldObject<CGGamePipeLevelObject> game(Pipe({1, 2, 3}));
    GameSounds::StopAll({game->GetTurnSound()});
    Held<CGEvent> skip(CommandString(u"skip_btn"));
    game->OnEvent(skip.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game->Piece(i).nStep, 0);
    EXPECT_EQ(game->GetWrongCount(), 0);
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetTurnSound()));
    EXPECT_EQ(game->m_nFlags & EGLevObjFlag_AutoLogic, EGLevObjFlag_AutoLogic);

    // A seeded deal: each piece rand() % (sectors - 1) + 1 steps away, at 2 pi / sectors a step.
    game->m_nSectorsCount = 6;
    WinSrand(11);
    game->Init();
    WinSrand(11);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(game->Piece(i).nStep, WinRand() % 5 + 1);
        EXPECT_FLOAT_EQ(game->Piece(i).fStepAngle, 6.2831855f / 6);
    }
    EXPECT_EQ(game->GetWrongCount(), 3);
    // Below two sectors the game counts two: one step away, one click home.
    for (int nSectors : {1, 0, -3})
    {
        game->m_nSectorsCount = nSectors;
        game->Init();
        EXPECT_EQ(game->Piece(0).nStep, 1);
        EXPECT_TRUE(Click(game.get(), X(0), 160));
        EXPECT_EQ(game->Piece(0).nStep, 0);
    }
}

TEST_F(PipesTest, TheNearestOfOverlappingPiecesTurns)
{
    HeldObject<CGGamePipeLevelObject> game(Pipe({}));
    Held<CGExpSimpleGeometryR> far(Square(50, 50, 5));
    Held<CGExpSimpleGeometryR> near(Square(60, 50, 1));
    game->AddPiece(far.get());
    game->AddPiece(near.get());
    game->Init();
    const int nFarStep = game->Piece(0).nStep;
    const int nNearStep = game->Piece(1).nStep;
    EXPECT_EQ(game->FindPieceAt(55, 50), 1);
    ASSERT_TRUE(Click(game.get(), 165, 160));
    EXPECT_EQ(game->Piece(0).nStep, nFarStep);
    EXPECT_EQ(game->Piece(1).nStep, (nNearStep + 1) % 4);
}

TEST_F(PipesTest, PipeRecordsAndAbsentGeometries)
{
    HeldObject<CGGamePipeLevelObject> game(Pipe({2, 1}));
    game->m_nSectorsCount = 5;
    HeldObject<CGGamePipeLevelObject> back(RoundTrip(game.get()));
    ASSERT_EQ(back->GetPieceCount(), 2);
    EXPECT_EQ(back->Piece(0).nStep, 2);
    EXPECT_EQ(back->GetWrongCount(), 2);

    // A piece without a geometry carries no step or angle: the next presence word follows at once.
    // The wrong-piece count (the word before the piece count) is the one piece's.
    const std::string full = Save(game.get());
    HeldObject<CGGamePipeLevelObject> empty(Pipe({}));
    const std::string withoutPieces = Save(empty.get());
    Bytes pieces;
    pieces.Int(1).Int(2).Int(0);
    const std::string one = full.substr(withoutPieces.size());
    HeldObject<CGGamePipeLevelObject> sparse(Reload<CGGamePipeLevelObject>(
        withoutPieces.substr(0, withoutPieces.size() - 8) + pieces.s + one.substr(0, one.size() / 2)));
    ASSERT_EQ(sparse->GetPieceCount(), 1);
    EXPECT_EQ(sparse->Piece(0).nStep, 2);
    EXPECT_EQ(sparse->GetWrongCount(), 1);
    // A count that cannot fit is refused.
    bool blLoaded = true;
    HeldObject<CGLevelObject> bad(
        Load(withoutPieces.substr(0, withoutPieces.size() - 4) + Bytes().Int(1000).s, &blLoaded));
    EXPECT_FALSE(blLoaded);
}

// Saved steps play never leaves. The quarter-turn pieces read them as stored: a step past the last
// quarter (the largest one too) goes home at its next click, a negative one counts up to home, and the
// count follows each. The plain pieces read a negative step as the step it stands for within the turn
// (counted up, it would reach 0 without the count dropping) and any other as stored.
TEST_F(PipesTest, SavedStepsOffTheTurn)
{
    // Replaces the steps of the record's pieces in order: each is written as the int32 1 before tail.
    const auto withSteps = [](std::string bytes, const std::string& tail, std::vector<std::int32_t> steps)
    {
        const std::string old = Bytes().Int(1).s + tail;
        std::size_t at = 0;
        for (std::int32_t nStep : steps)
        {
            at = bytes.find(old, at);
            EXPECT_NE(at, std::string::npos);
            if (at == std::string::npos)
                break;
            bytes.replace(at, 4, Bytes().Int(nStep).s);
            at += old.size();
        }
        return bytes;
    };
    HeldObject<CGGamePipeLevelObject> plain(Pipe({1, 1, 1}));
    HeldObject<CGGamePipeLevelObject> back(Reload<CGGamePipeLevelObject>(
        withSteps(Save(plain.get()), Bytes().Float(plain->Piece(0).fStepAngle).s, {-1, 6, INT_MAX})));
    ASSERT_EQ(back->GetPieceCount(), 3);
    EXPECT_EQ(back->Piece(0).nStep, 3);
    EXPECT_EQ(back->Piece(1).nStep, 6);
    EXPECT_EQ(back->Piece(2).nStep, INT_MAX);
    EXPECT_EQ(back->GetWrongCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Click(back.get(), X(i), 160));
        EXPECT_EQ(back->Piece(i).nStep, 0) << i;
        EXPECT_EQ(back->GetWrongCount(), 2 - i);
    }
    EXPECT_TRUE(back->IsSolvedFlagRaised());

    HeldObject<CGGamePipeExtLevelObject> ext(PipeExt({{1, false}, {1, false}, {1, false}}));
    HeldObject<CGGamePipeExtLevelObject> extBack(
        Reload<CGGamePipeExtLevelObject>(withSteps(Save(ext.get()), Bytes().Byte(0).s, {-1, 5, INT_MAX})));
    ASSERT_EQ(extBack->Pieces().GetCount(), 3);
    EXPECT_EQ(extBack->Pieces().GetAt(0)->m_nStep, -1);
    EXPECT_EQ(extBack->Pieces().GetAt(1)->m_nStep, 5);
    EXPECT_EQ(extBack->Pieces().GetAt(2)->m_nStep, INT_MAX);
    EXPECT_EQ(extBack->GetWrongCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Click(extBack.get(), X(i), 160));
        EXPECT_EQ(extBack->Pieces().GetAt(i)->m_nStep, 0) << i;
        EXPECT_EQ(extBack->GetWrongCount(), 2 - i);
    }
    EXPECT_TRUE(extBack->IsSolvedFlagRaised());
}

TEST_F(PipesTest, ExtendedQuarterTurnsAndSymmetricPieces)
{
    HeldObject<CGGamePipeExtLevelObject> game(PipeExt({{1, true}, {3, false}}));
    ASSERT_EQ(game->GetWrongCount(), 2);
    EXPECT_TRUE(Click(game.get(), X(0), 160)); // symmetric, 1 to 2: right
    EXPECT_EQ(game->GetWrongCount(), 1);
    EXPECT_TRUE(Click(game.get(), X(0), 160)); // 2 to 3: wrong again
    EXPECT_EQ(game->GetWrongCount(), 2);
    EXPECT_TRUE(Click(game.get(), X(1), 160)); // 3 to 0: right
    EXPECT_EQ(game->Pieces().GetAt(1)->m_nStep, 0);
    EXPECT_EQ(game->GetWrongCount(), 1);
    EXPECT_TRUE(Click(game.get(), X(0), 160)); // 3 to 0
    EXPECT_EQ(game->GetWrongCount(), 0);
    EXPECT_EQ(game->m_nFlags, 0x40000007u);
    EXPECT_FALSE(Click(game.get(), X(0), 160));
}

TEST_F(PipesTest, ExtendedSeededDealsAndTheSkipButton)
{
    HeldObject<CGGamePipeExtLevelObject> game(PipeExt({{0, false}, {0, true}}));
    // Each piece rand() % 4 quarters; the symmetric one is right at 2 as well.
    WinSrand(4);
    game->Init();
    WinSrand(4);
    int nWrong = 0;
    for (int i = 0; i < 2; ++i)
    {
        const int nStep = WinRand() % 4;
        EXPECT_EQ(game->Pieces().GetAt(i)->m_nStep, nStep);
        nWrong += nStep == 0 || (i == 1 && nStep == 2) ? 0 : 1;
    }
    EXPECT_EQ(game->GetWrongCount(), nWrong);

    // The skip button raises the bits (an all-right deal is dealt again: NothingToSolveTest).
    CEditParamValue value;
    value.SetInt(0);
    EXPECT_TRUE(game->SetParam(u"m_btnSkip", value));
    EXPECT_EQ(game->m_nFlags, 0x40000007u);
}

TEST_F(PipesTest, ExtendedFirstOfOverlappingPiecesElementsAndRecord)
{
    HeldObject<CGGamePipeExtLevelObject> game(PipeExt({}));
    for (float z : {5.0f, 1.0f})
    {
        const int k = game->AddArrayElement(u"m_arrPuzzle");
        game->Pieces().GetAt(k)->m_pGeometry = Square(z == 1.0f ? 60.0f : 50.0f, 50, z);
        game->Pieces().GetAt(k)->m_nStep = 1;
    }
    EXPECT_EQ(game->FindPieceAt(55, 50), 0); // the earlier one, though farther

    // A piece takes only drawable geometries: another object or none leaves its own. A piece without
    // one stays in the count and the record.
    CGPipeElement* pPiece = game->Pieces().GetAt(1);
    EXPECT_EQ(pPiece->GetParamCount(), 2);
    CGExpSimpleGeometryR* pOwn = pPiece->m_pGeometry;
    CEditParamValue value;
    value.SetObject(game.get());
    EXPECT_FALSE(pPiece->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(pPiece->m_pGeometry, pOwn);
    value.SetObject(nullptr);
    EXPECT_FALSE(pPiece->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(pPiece->m_pGeometry, pOwn);
    {
        Held<CGExpSimpleGeometryR> other(Square(200, 50));
        value.SetObject(other.get());
        EXPECT_TRUE(pPiece->SetParam(u"m_pGeometry", value));
        EXPECT_EQ(pPiece->m_pGeometry, other.get());
        value.SetObject(nullptr);
    }
    GERef_Reset(pPiece->m_pGeometry);
    value.SetBool(true);
    EXPECT_TRUE(pPiece->SetParam(u"m_blSymmetry", value));
    game->Init();
    HeldObject<CGGamePipeExtLevelObject> back(RoundTrip(game.get()));
    ASSERT_EQ(back->Pieces().GetCount(), 2);
    EXPECT_EQ(back->Pieces().GetAt(1)->m_pGeometry, nullptr);
    EXPECT_TRUE(back->Pieces().GetAt(1)->m_blSymmetry);
    EXPECT_EQ(back->GetWrongCount(), game->GetWrongCount());
}

} // namespace
