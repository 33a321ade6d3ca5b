// The extended triplets game: slots spread over the rectangle, which tiles move (one or two slots,
// not three), the slide and the solved bits at its end, the skip mid-slide, a start in order, a save
// during the last slide, the tiles' property table, and the record with its tiles' geometries.

#include <gtest/gtest.h>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::GameSounds;
using MiniGameTest::HeldObject;

namespace
{

struct STile
{
    int nStart;
    int nTrue;
};

class TripletsExtTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Tiles of 40 x 40 on slots 100 wide at (100, 100): slot i's centre is (150 + 100 i, 120).
    CGGameTripletsExtLevelObject* NewGame(std::initializer_list<STile> tiles)
    {
        auto* p = Make<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt);
        p->m_vPos.Set(100, 100, 4);
        p->m_rcGame = CGRect(0, 0, 100.0f * static_cast<float>(tiles.size() + 1), 40);
        p->m_strSndFilename.Assign(u"move.wav");
        p->m_strWrongActionSndFilename.Assign(u"wrong.wav");
        p->AttachResources(nullptr, m_sounds.Manager());
        p->CreateSounds();
        for (const STile& t : tiles)
        {
            const int k = p->AddArrayElement(u"m_arrTiles");
            CGTripletsElement* pTile = p->Tiles().GetAt(k);
            pTile->m_pGeometry = Quad(QuadGeometry::Desc(u"tile").Size(40, 40));
            pTile->m_pOverGeometry = Quad(QuadGeometry::Desc(u"tile_over").Size(40, 40));
            pTile->m_nStartIndex = t.nStart;
            pTile->m_nTrueIndex = t.nTrue;
        }
        p->Reset();
        return p;
    }
    static float X(int nSlot) { return 150.0f + 100.0f * static_cast<float>(nSlot); }
    static int SlotOf(CGGameTripletsExtLevelObject* p, int k) { return p->Tiles().GetAt(k)->m_nCurIndex; }
    // Ends a slide under way.
    static void Settle(CGGameTripletsExtLevelObject* p, int& nStamp) { p->OnTimeUpdate(++nStamp, 0.31f); }

    GameSounds m_sounds{m_dir.Path()};
};

TEST_F(TripletsExtTest, OneTileInTwoSlots)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{0, 1}}));
    game->m_fTileMargin = 20;
    // (200 - 20) / 2 = 90 wide: centres at 45 and 155.
    EXPECT_FLOAT_EQ(game->SlotCentre(0).x, 45);
    EXPECT_FLOAT_EQ(game->SlotCentre(1).x, 155);
    EXPECT_FLOAT_EQ(game->SlotCentre(1).y, 20);
    EXPECT_EQ(game->GetEmptyTileIndex(), 1);
    EXPECT_EQ(game->GetMisplaced(), 1);
    EXPECT_TRUE(Click(game.get(), 145, 120));
    EXPECT_EQ(SlotOf(game.get(), 0), 1);
    EXPECT_EQ(game->GetEmptyTileIndex(), 0);
}

TEST_F(TripletsExtTest, TilesMoveOverOneAndTwoSlotsNotThree)
{
    // Three tiles on slots 1, 2, 3 that belong on 0, 1, 2: the gap is slot 0.
    const struct
    {
        const char* what;
        int nTile;
        int nSlotAfter, nGapAfter, nMisplacedAfter;
        bool blMoved;
    } cases[] = {
        {"the neighbour slides home", 0, 0, 1, 2, true},
        {"a jump over one tile", 1, 0, 2, 3, true},
        {"three slots away: refused", 2, 3, 0, 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}, {3, 2}}));
        ASSERT_EQ(game->GetEmptyTileIndex(), 0);
        ASSERT_EQ(game->GetMisplaced(), 3);
        EXPECT_TRUE(Click(game.get(), X(c.nTile + 1), 120));
        EXPECT_EQ(SlotOf(game.get(), c.nTile), c.nSlotAfter);
        EXPECT_EQ(game->GetEmptyTileIndex(), c.nGapAfter);
        EXPECT_EQ(game->GetMisplaced(), c.nMisplacedAfter);
        EXPECT_EQ(game->IsMoving(), c.blMoved);
        EXPECT_EQ(GameSounds::IsPlaying(game->GetMoveSound()), c.blMoved);
        EXPECT_EQ(GameSounds::IsPlaying(game->GetWrongActionSound()), !c.blMoved);
    }
    // Off its true slot and back: the count rises and falls again.
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 1}, {2, 0}}));
    ASSERT_EQ(game->GetMisplaced(), 1);
    int nStamp = 0;
    EXPECT_TRUE(Click(game.get(), X(1), 120));
    EXPECT_EQ(game->GetMisplaced(), 2);
    Settle(game.get(), nStamp);
    EXPECT_TRUE(Click(game.get(), X(0), 120));
    EXPECT_EQ(game->GetMisplaced(), 1);
    // A press beside every tile is not taken.
    Settle(game.get(), nStamp);
    EXPECT_FALSE(Click(game.get(), X(0), 160));
}

TEST_F(TripletsExtTest, TheSolvedBitsRiseWhenTheLastSlideEnds)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}}));
    int nStamp = 0;
    ASSERT_TRUE(Click(game.get(), X(1), 120));
    // During the slide clicks are not taken and the hover does not change.
    EXPECT_FALSE(Click(game.get(), X(2), 120));
    EXPECT_EQ(SlotOf(game.get(), 1), 2);
    EXPECT_EQ(game->GetHoveredTile(), nullptr);
    Settle(game.get(), nStamp);
    // The hover: a tile within reach, not one three slots off.
    ASSERT_TRUE(game->OnMouseMove(X(2), 120, 0));
    EXPECT_EQ(game->GetHoveredTile(), game->Tiles().GetAt(1));
    ASSERT_TRUE(Click(game.get(), X(2), 120));
    EXPECT_EQ(game->GetMisplaced(), 0);
    EXPECT_EQ(game->m_nFlags & EGLevObjFlag_AutoLogic, 0u);
    EXPECT_FALSE(game->IsClickConsumed());
    game->OnTimeUpdate(++nStamp, 0.2f);
    EXPECT_EQ(game->m_nFlags & EGLevObjFlag_AutoLogic, 0u);
    game->OnTimeUpdate(++nStamp, 0.11f);
    // Available flags 0x60000007: only "AutoLogic" rises.
    EXPECT_EQ(game->m_nFlags, 0x60000007u);
    EXPECT_FALSE(game->IsMoving());
    EXPECT_FALSE(Click(game.get(), X(0), 120));
}

TEST_F(TripletsExtTest, SkipMidSlideAndAStartInOrder)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 2}, {2, 0}}));
    ASSERT_TRUE(Click(game.get(), X(1), 120));
    GameSounds::StopAll({game->GetMoveSound()});
    Held<CGEvent> skip(CommandString(u"skip_btn"));
    EXPECT_TRUE(game->OnEvent(skip.get()));
    EXPECT_EQ(SlotOf(game.get(), 0), 2);
    EXPECT_EQ(SlotOf(game.get(), 1), 0);
    EXPECT_EQ(game->GetMisplaced(), 0);
    EXPECT_EQ(game->m_nFlags & EGLevObjFlag_AutoLogic, EGLevObjFlag_AutoLogic);
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetMoveSound()));
    EXPECT_TRUE(game->IsMoving());
    game->OnTimeUpdate(1, 0.5f);
    EXPECT_FALSE(game->IsMoving());
    EXPECT_EQ(game->m_nFlags, 0x60000007u);

    // A start already in order counts as solved, its bits raised, and takes no clicks.
    HeldObject<CGGameTripletsExtLevelObject> ordered(NewGame({{0, 0}, {1, 1}}));
    EXPECT_EQ(ordered->GetMisplaced(), 0);
    EXPECT_EQ(ordered->GetEmptyTileIndex(), 2);
    EXPECT_EQ(ordered->m_nFlags, 0x60000007u);
    EXPECT_FALSE(Click(ordered.get(), X(1), 120));
}

TEST_F(TripletsExtTest, ASaveDuringTheLastSlideHoldsTheStateItEndsIn)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}}));
    int nStamp = 0;
    ASSERT_TRUE(Click(game.get(), X(1), 120));
    Settle(game.get(), nStamp);
    ASSERT_TRUE(Click(game.get(), X(2), 120));
    game->OnTimeUpdate(++nStamp, 0.1f);
    ASSERT_TRUE(game->IsMoving());
    ASSERT_FALSE(game->IsSolvedFlagRaised());
    const std::string saved = Save(game.get());
    EXPECT_FALSE(game->IsSolvedFlagRaised()) << "the game saved goes on sliding";
    HeldObject<CGGameTripletsExtLevelObject> back(Reload<CGGameTripletsExtLevelObject>(saved));
    EXPECT_EQ(back->GetMisplaced(), 0);
    EXPECT_FALSE(back->IsMoving());
    EXPECT_EQ(back->m_nFlags, 0x60000007u) << "solved, as the slide ends";
    // The game saved ends its slide with the same bits.
    game->OnTimeUpdate(++nStamp, 0.3f);
    EXPECT_EQ(game->m_nFlags, back->m_nFlags);
}

TEST_F(TripletsExtTest, PropertyRowsAndTiles)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}}));
    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(game->GetParamCount(), nBase + 12);
    EXPECT_EQ(std::u16string(game->GetParamName(nBase + 11)), u"__TripletsExt Level Object");
    EXPECT_EQ(game->GetParamName(nBase + 12), nullptr);
    CEditParamValue value;
    ASSERT_TRUE(game->GetParam(u"btn_init", value));
    EXPECT_TRUE(value.m_blValue);
    ASSERT_TRUE(game->GetParam(u"m_nEmptyTileIndex", value));
    EXPECT_EQ(value.m_nValue, 0);
    value.SetInt(2);
    EXPECT_FALSE(game->SetParam(u"m_nEmptyTileIndex", value));
    EXPECT_EQ(game->GetEmptyTileIndex(), 0);
    ASSERT_TRUE(game->GetParam(GEMINIGAME_HELP_PARAM, value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    value.SetString(u"x");
    EXPECT_TRUE(game->SetParam(u"btn_skip", value));
    EXPECT_EQ(game->GetMisplaced(), 0);

    // A tile's own table: geometries of the geometry family only, slots as ints.
    CGTripletsElement* pTile = game->Tiles().GetAt(0);
    EXPECT_EQ(pTile->GetParamCount(), 4);
    EXPECT_EQ(pTile->GetParamClassID(u"m_pOverGeometry"), 0x300);
    EXPECT_EQ(pTile->GetParamClassID(u"m_nTrueIndex"), 0);
    value.SetObject(game.get());
    EXPECT_FALSE(pTile->SetParam(u"m_pGeometry", value));
    value.SetFloat(2);
    EXPECT_FALSE(pTile->SetParam(u"m_nTrueIndex", value));
    EXPECT_EQ(pTile->m_nTrueIndex, 0);
    value.SetObject(nullptr);
    EXPECT_TRUE(pTile->SetParam(u"m_pOverGeometry", value));
    EXPECT_EQ(pTile->m_pOverGeometry, nullptr);
    EXPECT_EQ(game->GetArraySize(u"m_arrTiles"), 2);
}

// The saved gap stands wherever the tiles' slots agree with it or leave no single slot free; only a gap
// on a slot a tile holds, or off the row, while the tiles leave exactly one slot free, is that free
// slot (a move onto a taken slot would stack two tiles, and a gap off the row refuses every move).
TEST_F(TripletsExtTest, ASavedGapIsTheFreeSlotOnlyWhereItCannotBe)
{
    const struct
    {
        const char* what;
        std::int32_t nSecondSlot; // the second tile's current slot (the first stands on 1)
        std::int32_t nStoredGap;
        int nGap;
    } cases[] = {
        {"the gap the tiles leave", 2, 0, 0},
        {"a gap on a taken slot", 2, 2, 0},
        {"a gap off the row", 2, 7, 0},
        {"a negative gap", 2, -1, 0},
        {"two tiles on one slot: the stored gap stands", 1, 2, 2},
        {"two tiles on one slot, a gap off the row: as stored", 1, 7, 7},
    };
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}}));
    ASSERT_EQ(game->GetEmptyTileIndex(), 0);
    game->m_fTileMargin = 3.5f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->Tiles().GetAt(1)->m_nCurIndex = c.nSecondSlot;
        std::string bytes = Save(game.get());
        // The gap's word follows the margin; the misplaced count follows it.
        const std::string head = Bytes().Float(game->m_fTileMargin).Int(0).s;
        const std::size_t nAt = bytes.find(head);
        ASSERT_NE(nAt, std::string::npos);
        bytes.replace(nAt + 4, 4, Bytes().Int(c.nStoredGap).s);
        HeldObject<CGGameTripletsExtLevelObject> back(Reload<CGGameTripletsExtLevelObject>(bytes));
        EXPECT_EQ(back->GetEmptyTileIndex(), c.nGap);
    }
}

TEST_F(TripletsExtTest, RecordKeepsTheTilesAndRefusesBadCounts)
{
    HeldObject<CGGameTripletsExtLevelObject> game(NewGame({{1, 0}, {2, 1}, {3, 2}}));
    game->m_fTileMargin = 4;
    GERef_Reset(game->Tiles().GetAt(2)->m_pOverGeometry);
    ASSERT_TRUE(Click(game.get(), X(1), 120));
    HeldObject<CGGameTripletsExtLevelObject> back(RoundTrip(game.get()));
    ASSERT_EQ(back->Tiles().GetCount(), 3);
    EXPECT_EQ(SlotOf(back.get(), 0), 0);
    EXPECT_EQ(back->GetEmptyTileIndex(), 1);
    EXPECT_EQ(back->GetMisplaced(), 2);
    EXPECT_NE(back->Tiles().GetAt(1)->m_pOverGeometry, nullptr);
    EXPECT_EQ(back->Tiles().GetAt(2)->m_pOverGeometry, nullptr);
    back->Reset();
    EXPECT_EQ(SlotOf(back.get(), 0), 1);

    // The block with no tiles, then a count: one that cannot fit, and one tile whose geometry is of
    // an unknown class.
    Bytes head;
    head.Int(1).Str(u"t").Float(0).Float(0).Float(0);
    head.Float(0).Float(0).Float(100).Float(40).Float(0).Float(0).Int(0).Int(7).Str(u"").Str(u"");
    const struct
    {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"a count past the file", Bytes().Int(1000)},
        {"a count of 0xFFFFFFFF, read unsigned", Bytes().Int(-1)},
        {"a count of two with one tile", Bytes().Int(2).Int(0).Int(0).Int(0).Int(0).Int(0)},
        {"an unknown geometry class", Bytes().Int(1).Int(1).Int(77).Int(0).Int(0).Int(0).Int(0).Int(0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool blLoaded = true;
        HeldObject<CGLevelObject> bad(
            Load(BaseRecord(EGLevObjClass_GameTripletsExt) + head.s + c.tail.s, &blLoaded));
        EXPECT_FALSE(blLoaded);
        // What was read stays consistent: the misplaced count within the tiles held.
        auto* pGame = static_cast<CGGameTripletsExtLevelObject*>(bad.get());
        EXPECT_LE(pGame->GetMisplaced(), pGame->Tiles().GetCount());
    }
    EXPECT_TRUE(LogHas("CGGameTripletsExtLevelObject"));
}

} // namespace
