// The records of the clock, the jigsaw, the memorizer and the similarity game: mid-game states written,
// read and written again byte for byte; older versions read with the later fields at their defaults;
// counts that do not fit and sub-records that cannot be read refused with a log line; and the skip
// protocol over the four.

#include <gtest/gtest.h>

#include <vector>

#include "MiniGameFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimBuilder.h"
#include "level/AnimationEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameClockLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/PuzzleLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// Fixture for the four geometry games' records; its helpers build the test geometries and the raw
// bytes that each game block starts with.
class GeometryGamesRecordTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Every tile is a 40 x 40 quad placed by its offset, so a click within 20 of (x, y) lands on
    // it; z sets its depth.
    CGExpSimpleGeometryR* Tile(const char16_t* id, float x, float y, float z = 0)
    {
        return Quad(QuadGeometry::Desc(id).Size(40, 40).Offset(x, y, z));
    }
    // Reads the bytes as a record; answers whether it loaded whole.
    bool Loads(const std::string& bytes)
    {
        bool blLoaded = false;
        // Holding the object in a HeldObject ties its lifetime to this call, so a refused record
        // and a whole one are treated alike and only the flag leaves.
        HeldObject<CGLevelObject> object(Load(bytes, &blLoaded));
        return blLoaded;
    }
    // The shared start of every hand-built game block in this file: the version, then a string and
    // three floats, followed by the game's own fields.
    static Bytes Head(int nVersion)
    {
        return std::move(Bytes().Int(nVersion).Str(u"g").Float(0).Float(0).Float(0));
    }
};

} // namespace

TEST_F(GeometryGamesRecordTest, MidGameStatesSurviveASaveByteForByte)
{
    // The clock showing 4:20 with both hands.
    HeldObject<CGGameClockLevelObject> clock(Make<CGGameClockLevelObject>(EGLevObjClass_GameClock));
    // Both hands are set so the round trip has to carry two geometry references; only the minute
    // hand's ID is checked afterwards.
    clock->m_pGeomArrowHour = Tile(u"hour", 20, 0);
    clock->m_pGeomArrowMin = Tile(u"minute", 30, 0);
    clock->m_nCurHour = 4;
    clock->m_nCurMin = 20;
    clock->m_rcActiveRect = CGRect(-50, -50, 50, 50, 1);
    HeldObject<CGGameClockLevelObject> clockBack(RoundTrip(clock.get()));
    EXPECT_EQ(clockBack->m_nCurMin, 20);
    ASSERT_NE(clockBack->m_pGeomArrowMin, nullptr);
    EXPECT_EQ(std::u16string(clockBack->m_pGeomArrowMin->GetID()), u"minute");

    // The jigsaw scattered, one piece turned and one placed, with a placing effect.
    HeldObject<CGPuzzleLevelObject> puzzle(Make<CGPuzzleLevelObject>(EGLevObjClass_Puzzle));
    // Random placement is off so that the unplaced pieces sit at their default position, which
    // lets the loop after the reload compare each one's offset with (0, 60, 0).
    puzzle->m_rcGame = CGRect(0, 0, 300, 200);
    puzzle->m_blRotate = true;
    puzzle->m_blRandomPos = false;
    // Three pieces at x 50, 150 and 250, each with its own depth: z = x / 300 gives 1/6, 1/2 and
    // 5/6.
    for (float x : {50.0f, 150.0f, 250.0f})
    {
        Held<CGExpSimpleGeometryR> piece(Tile(u"piece", x, 50, x / 300));
        // With the default position moved down by 60, the pieces drawn at y 50 show up at y 110,
        // which is why the clicks below land at y 110.
        puzzle->AddPiece(piece.get())->m_vDefaultPos.Set(0, 60, 0);
    }
    // The placing effect is only given so the reload can check that the template pointer comes
    // back.
    puzzle->m_pPSEffect = GEParticle_CreateByClassID(EGParticleClass_General, m_renderer);
    puzzle->InitGame();
    // A right click on the middle piece turns it; the loop after the reload counts a total of one
    // quarter turn.
    ASSERT_TRUE(puzzle->OnMouseRBtnDown(150, 110, 0));
    // Pressing on the first piece at (50, 110), dragging it to (50, 50) and releasing places it,
    // so 2 of the 3 pieces remain.
    ASSERT_TRUE(puzzle->OnMouseLBtnDown(50, 110, 1));
    puzzle->OnMouseMove(50, 50, 1);
    puzzle->OnMouseLBtnUp(50, 50, 0);
    ASSERT_EQ(puzzle->GetRemaining(), 2);
    HeldObject<CGPuzzleLevelObject> puzzleBack(RoundTrip(puzzle.get()));
    EXPECT_EQ(puzzleBack->GetRemaining(), 2);
    ASSERT_EQ(puzzleBack->m_arrPuzzle.GetCount(), 3);
    int nPlaced = 0, nTurned = 0;
    for (CGPuzzleElement* pPiece : puzzleBack->m_arrPuzzle)
    {
        nPlaced += pPiece->m_blPlaced ? 1 : 0;
        nTurned += pPiece->m_nQuarterTurns;
        // A placed piece has a zero offset; a loose piece keeps the default (0, 60, 0) it was
        // dealt.
        EXPECT_EQ(pPiece->m_vOffset, pPiece->m_blPlaced ? CGVector3() : CGVector3(0, 60, 0));
    }
    EXPECT_EQ(nPlaced, 1);
    EXPECT_EQ(nTurned, 1);
    EXPECT_NE(puzzleBack->m_pPSEffect, nullptr);

    // The memorizer in the middle of its pause, with templates and a shirt.
    HeldObject<CGGameMemorizerLevelObject> memo(
        Make<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer));
    // Two pairs by ID stem, cup and key; the first two tiles, cup_1 and key_a, do not match.
    for (const char16_t* id : {u"cup_1", u"key_a", u"cup_2", u"key_b"})
    {
        // x = 100 * (count + 1) puts the tiles at 100, 200, 300 and 400, so the clicks at x 100
        // and 200 open tiles 0 and 1.
        Held<CGExpSimpleGeometryR> face(
            Tile(id, 100.0f * static_cast<float>(memo->m_arrTiles.GetCount() + 1), 100));
        memo->AddTile(face.get());
    }
    memo->m_pShirtGeometry = Tile(u"shirt", 0, 0);
    memo->m_pPSOpenPair = GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer);
    memo->m_pAnimTileAppear = AnimTest::MakeTimeline({0.1f}, 0x10);
    memo->m_nGameFlags = EGMemorizerFlag_AlphaFadeIn;
    // Reset deals the tiles before any click; the template fields set above must already be in
    // place.
    memo->Reset();
    ASSERT_FALSE(Click(memo.get(), 100, 100));
    ASSERT_FALSE(Click(memo.get(), 200, 100));
    // After 0.2 of the pause has run, the reload expects 0.3 left, so the saved record keeps the
    // timer in the middle of its count.
    memo->OnTimeUpdate(1, 0.2f);
    ASSERT_EQ(memo->GetGameState(), EGMemorizerGame_Pausing);
    HeldObject<CGGameMemorizerLevelObject> memoBack(RoundTrip(memo.get()));
    EXPECT_EQ(memoBack->GetGameState(), EGMemorizerGame_Pausing);
    EXPECT_FLOAT_EQ(memoBack->GetPauseTimer(), 0.3f);
    EXPECT_EQ(memoBack->GetFirstOpen(), 0);
    EXPECT_EQ(memoBack->GetSecondOpen(), 1);
    EXPECT_EQ(memoBack->GetPartners(), memo->GetPartners());
    EXPECT_EQ(memoBack->m_arrTiles.GetAt(1)->m_nState, EGMemorizerTile_Open);
    EXPECT_NE(memoBack->m_arrTiles.GetAt(3)->m_pShirtGeometry, nullptr);
    // The pause goes on after the load: the wrong pair turns back.
    memoBack->OnTimeUpdate(1, 0.3f);
    memoBack->OnTimeUpdate(2, 0.1f);
    EXPECT_EQ(memoBack->m_arrTiles.GetAt(1)->m_nState, EGMemorizerTile_Closed);

    // The similarity game in the middle of a selection.
    HeldObject<CGGameSimilarityLevelObject> sim(
        Make<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity));
    // Three stars and two moons at x 100 to 500; by the stem grouping the moons, as the group of
    // the last tile, are group 0 (size 2) and the stars group 1 (size 3).
    for (const char16_t* id : {u"star_1", u"star_2", u"star_3", u"moon_1", u"moon_2"})
    {
        Held<CGExpSimpleGeometryR> tile(
            Tile(id, 100.0f * static_cast<float>(sim->m_arrTiles.GetCount() + 1), 100));
        sim->AddTile(tile.get());
    }
    // Only tile 0 gets a select template, and the reload checks that it keeps it.
    sim->m_arrTiles.GetAt(0)->m_pSelectGeometry = Tile(u"selected", 100, 100);
    sim->m_pPSSelectedTile = GEParticle_CreateByClassID(EGParticleClass_General, m_renderer);
    sim->Reset();
    // The clicks select tile 0 (star_1) and tile 2 (star_3), two of the three stars.
    ASSERT_TRUE(Click(sim.get(), 100, 100));
    ASSERT_TRUE(Click(sim.get(), 300, 100));
    HeldObject<CGGameSimilarityLevelObject> simBack(RoundTrip(sim.get()));
    EXPECT_EQ(simBack->GetCurrentGroup(), 1);
    EXPECT_EQ(simBack->GetSelectedCount(), 2);
    EXPECT_EQ(simBack->GetGroupSizes(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(simBack->GetGroupsRemaining(), 2);
    EXPECT_EQ(simBack->m_arrTiles.GetAt(2)->m_nState, EGSimilarityTile_Selected);
    EXPECT_NE(simBack->m_arrTiles.GetAt(0)->m_pSelectGeometry, nullptr);
    EXPECT_EQ(simBack->GetSelection().GetCount(), 0) << "the selection effects are not saved";
    // A click at x 200 picks star_2, the last star, so one group is left.
    ASSERT_TRUE(Click(simBack.get(), 200, 100));
    EXPECT_EQ(simBack->GetGroupsRemaining(), 1) << "the stars complete after the load";
}

TEST_F(GeometryGamesRecordTest, OldRecordsKeepTheLaterDefaults)
{
    // Clock version 1: no tolerance.
    Bytes c1 = Head(1);
    // In this version-1 block the second int is read into m_nTrueMin and the last four of the
    // rectangle floats give the active rectangle; with no tolerance in the block,
    // m_nTrueMinEpsilon keeps 2.
    c1.Int(3).Int(30).Int(1).Int(0).Int(0).Int(0).Float(-9).Float(-9).Float(9).Float(9).Float(0);
    HeldObject<CGGameClockLevelObject> clock(
        Reload<CGGameClockLevelObject>(BaseRecord(EGLevObjClass_GameClock) + c1.s));
    EXPECT_EQ(clock->m_nTrueMinEpsilon, 2);
    EXPECT_EQ(clock->m_nTrueMin, 30);
    EXPECT_EQ(clock->m_rcActiveRect.right, 9.0f);
    // Each old record, written again at the current version, reads back the same.
    const HeldObject<CGGameClockLevelObject> clockAgain(RoundTrip(clock.get()));

    // Jigsaw versions 5 and 6: no play state, so Reset deals; version 6 has the defaults.
    for (int nVersion : {5, 6})
    {
        SCOPED_TRACE(nVersion);
        Bytes p = Head(nVersion);
        // The fields both versions share; version 6 adds fields between and after them, so a
        // version-5 reader never sees them.
        p.Float(0).Float(0).Float(300).Float(200).Float(0).Int(1).Int(0);
        if (nVersion >= 6)
            p.Float(7).Float(8).Float(0).Int(3);
        p.Int(-1).Int(-1).Float(6).Str(u"").Int(1);
        if (nVersion >= 6)
            p.Int(0);
        HeldObject<CGPuzzleLevelObject> puzzle(
            Reload<CGPuzzleLevelObject>(BaseRecord(EGLevObjClass_Puzzle) + p.s));
        ASSERT_EQ(puzzle->m_arrPuzzle.GetCount(), 1);
        // The float 6 in the shared tail becomes the place tolerance.
        EXPECT_EQ(puzzle->m_fPlaceEpsilon, 6.0f);
        EXPECT_TRUE(puzzle->m_blRotate);
        // Random placement is on by default for version 5; the version-6 block gives it as off.
        EXPECT_EQ(puzzle->m_blRandomPos, nVersion < 6);
        EXPECT_EQ(puzzle->GetRemaining(), 1) << "no play state yet: no piece is placed";
        EXPECT_EQ(puzzle->m_pPSEffect, nullptr);
        const HeldObject<CGPuzzleLevelObject> puzzleAgain(RoundTrip(puzzle.get()));
        // Reset deals because there is no saved play state, yet the one piece stays unplaced, and
        // in version 6 it keeps the offset (7, 8, 0) and three quarter turns that its block
        // carried.
        puzzle->Reset();
        EXPECT_EQ(puzzle->GetRemaining(), 1);
        if (nVersion >= 6)
        {
            EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(0)->m_vOffset, CGVector3(7, 8, 0));
            EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(0)->m_nQuarterTurns, 3);
        }
    }

    // Memorizer version 2: no play state; the reader clears "Show Tiles".
    Bytes m = Head(2);
    // The flags are given with Show Tiles set, and only WaitEffectEnd is expected after the read.
    m.Int(0)
        .Int(0)
        .Int(EGMemorizerFlag_ShowTiles | EGMemorizerFlag_WaitEffectEnd)
        .Float(1.5f)
        .Int(-1)
        .Int(-1);
    // The third int here comes back as m_nAnimOpenPairCycles, and the count after the three
    // strings gives the two tiles.
    m.Int(1).Int(2).Int(3).Str(u"close").Str(u"open").Str(u"select").Int(2).Int(0).Int(0);
    m.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    HeldObject<CGGameMemorizerLevelObject> memo(
        Reload<CGGameMemorizerLevelObject>(BaseRecord(EGLevObjClass_GameMemorizer) + m.s));
    EXPECT_EQ(memo->m_nGameFlags, EGMemorizerFlag_WaitEffectEnd);
    EXPECT_EQ(memo->m_nAnimOpenPairCycles, 3);
    EXPECT_EQ(memo->m_arrTiles.GetCount(), 2);
    EXPECT_FLOAT_EQ(memo->GetPauseTimer(), 0.5f);
    // With no play state there are no partners until Reset deals; then there are two entries, one
    // for each tile.
    EXPECT_TRUE(memo->GetPartners().empty());
    const HeldObject<CGGameMemorizerLevelObject> memoAgain(RoundTrip(memo.get()));
    memo->Reset();
    EXPECT_EQ(memo->GetPartners(), (std::vector<std::int32_t>{0, 1}));

    // Similarity versions 3 and 4: the selected-tile template; version 4 with its play state.
    for (int nVersion : {3, 4})
    {
        SCOPED_TRACE(nVersion);
        Bytes s = Head(nVersion);
        // The part shared by versions 3 and 4, with two tiles and the select sound file name last.
        s.Int(-1).Int(-1).Int(2).Int(0).Int(0).Int(0).Int(0).Str(u"close").Str(u"open").Int(0).Str(u"select");
        if (nVersion >= 4)
            s.Int(1).Int(0).Int(0).Int(1).Int(2).Int(1).Int(1).Int(0).Int(0).Int(1).Int(0);
        HeldObject<CGGameSimilarityLevelObject> sim(
            Reload<CGGameSimilarityLevelObject>(BaseRecord(EGLevObjClass_GameSimilarity) + s.s));
        EXPECT_EQ(sim->m_arrTiles.GetCount(), 2);
        EXPECT_EQ(sim->m_strSndSelectTileFilename.Compare(u"select"), 0);
        EXPECT_EQ(sim->m_arrTiles.GetAt(0)->m_nState, nVersion >= 4 ? EGSimilarityTile_Selected : 0);
        EXPECT_EQ(sim->GetSelectedCount(), nVersion >= 4 ? 1 : 0);
        EXPECT_EQ(sim->GetGroupSizes().size(), 2u) << "version 3 as dealt: each tile without an ID alone";
        const HeldObject<CGGameSimilarityLevelObject> simAgain(RoundTrip(sim.get()));
    }
}

// Counts that cannot fit in what remains, and sub-records of unknown classes: the read fails with a
// log line naming the game instead of reading the rest out of step.
TEST_F(GeometryGamesRecordTest, BadCountsAndSubRecordsFailTheRead)
{
    // Each case is a game block that must be refused, and the text the log has to contain.
    const struct
    {
        const char* what;
        int classID;
        Bytes block;
        const char* log;
    } cases[] = {
        {"jigsaw pieces", EGLevObjClass_Puzzle,
         std::move(Head(8).Float(0).Float(0).Float(9).Float(9).Float(0).Int(1 << 28)), "CGPuzzleLevelObject"},
        {"jigsaw piece geometry", EGLevObjClass_Puzzle,
         std::move(Head(8).Float(0).Float(0).Float(9).Float(9).Float(0).Int(1).Int(1).Int(77).Int(0)),
         "CGPuzzleLevelObject error: a geometry record could not be read"},
        {"clock hand", EGLevObjClass_GameClock,
         std::move(Head(2).Int(1).Int(5).Int(0).Int(0).Int(2).Int(1).Int(-3)),
         "CGGameClockLevelObject error: a geometry record could not be read"},
        {"memorizer tiles", EGLevObjClass_GameMemorizer,
         std::move(Head(3)
                       .Int(0)
                       .Int(0)
                       .Int(0)
                       .Float(1)
                       .Int(0)
                       .Int(0)
                       .Int(1)
                       .Int(1)
                       .Int(1)
                       .Str(u"")
                       .Str(u"")
                       .Str(u"")
                       .Int(0x7FFFFFFF)),
         "CGGameMemorizerLevelObject"},
        {"memorizer template", EGLevObjClass_GameMemorizer,
         std::move(Head(3)
                       .Int(0)
                       .Int(0)
                       .Int(0)
                       .Float(1)
                       .Int(0)
                       .Int(0)
                       .Int(1)
                       .Int(1)
                       .Int(1)
                       .Str(u"")
                       .Str(u"")
                       .Str(u"")
                       .Int(0)
                       .Int(1)
                       .Int(9)
                       .Int(0)),
         "CGGameMemorizerLevelObject error: a particle system record could not be read"},
        {"similarity group sizes", EGLevObjClass_GameSimilarity,
         std::move(Head(4).Int(0).Int(0).Int(0).Int(0).Int(0).Str(u"").Str(u"").Int(0).Str(u"").Int(1 << 30)),
         "CGGameSimilarityLevelObject"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The block goes after a good base record, so the refusal comes from the game's own
        // reader; the cases with huge counts (1 << 28, 0x7FFFFFFF, 1 << 30) check only that the
        // class name appears.
        EXPECT_FALSE(Loads(BaseRecord(c.classID) + c.block.s));
        EXPECT_TRUE(LogHas(c.log));
    }
}

TEST_F(GeometryGamesRecordTest, OneSkipTableOverTheFourGames)
{
    const struct
    {
        const char* what;
        int classID;
        // With a command of -1 the string field is sent as a command string.
        int cmd; // -1: the command string instead
        const char16_t* string;
        // Every case expects the event marked processed; only solved differs.
        bool solved, processed;
    } cases[] = {
        {"clock, command 13", EGLevObjClass_GameClock, EGCEC_Skip, nullptr, true, true},
        {"clock, skip_btn", EGLevObjClass_GameClock, -1, u"skip_btn", true, true},
        {"clock, another command", EGLevObjClass_GameClock, 5, nullptr, false, true},
        {"jigsaw, command 13", EGLevObjClass_Puzzle, EGCEC_Skip, nullptr, true, true},
        {"jigsaw, another string", EGLevObjClass_Puzzle, -1, u"skip", false, true},
        {"memorizer, skip_btn", EGLevObjClass_GameMemorizer, -1, u"skip_btn", true, true},
        {"memorizer, another command", EGLevObjClass_GameMemorizer, 2, nullptr, false, true},
        {"similarity, command 13", EGLevObjClass_GameSimilarity, EGCEC_Skip, nullptr, true, true},
        {"similarity, another string", EGLevObjClass_GameSimilarity, -1, u"left", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every class gets the same setup below, so the steps that do not apply to a class must
        // not stop the others.
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        // A clock showing the wrong time, a jigsaw of one loose piece, tiles of one pair.
        CEditParamValue value;
        value.SetInt(7);
        game->SetParam(u"m_nCurHour", value);
        game->AddArrayElement(u"m_arrPuzzle");
        for (const char16_t* id : {u"cup_1", u"cup_2"})
        {
            CEditParamValue tile;
            // Classes with no m_arrTiles array cannot hand back the new element and skip the tile.
            if (!game->GetArrayElement(u"m_arrTiles", game->AddArrayElement(u"m_arrTiles"), tile))
                continue;
            Held<CGExpSimpleGeometryR> face(Tile(id, 0, 0));
            // The same value, now holding the tile's face, is set as both the tile's m_pGeom and
            // its m_pNormGeometry.
            value.SetObject(face.get());
            for (const char16_t* geometry : {u"m_pGeom", u"m_pNormGeometry"})
                tile.m_pObject->SetParam(geometry, value);
        }
        game->Reset();
        // A numeric command for cmd 0 and up, otherwise the string; among strings only skip_btn is
        // expected to solve, while skip and left do not.
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        game->OnEvent(event.get());
        // All four classes are treated as CGMiniGameLevelObject here to read the solved flag.
        EXPECT_EQ(static_cast<CGMiniGameLevelObject*>(game.get())->IsSolvedFlagRaised(), c.solved);
        EXPECT_EQ(event->IsProcessed(), c.processed);
    }
    // Events of other kinds go to the base.
    HeldObject<CGLevelObject> clock(GELevel_CreateLevelObject(EGLevObjClass_GameClock));
    // An animation event is no command, so the clock leaves it unprocessed.
    Held<CGEvent> animation(new CGAnimationEvent());
    clock->OnEvent(animation.get());
    EXPECT_FALSE(animation->IsProcessed());
}
