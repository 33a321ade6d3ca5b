// The four games' records: mid-game states written, read and written again byte for byte; records of
// older versions read with the later fields at their defaults; saved play states holding what play
// cannot make read as stored and played safely, only records out of step refused with a log line; and
// the skip protocol over the four.

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// Builders for three games with known sizes, so the click points and byte offsets used below land
// on known cells.
class MiniGameRecordTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A 3 by 3 board on a 300 by 300 rectangle, so each tile is 100 square. The gap starts at row
    // 2, column 2, which is index 8 (row times 3 plus column), the last cell.
    CGGame15LevelObject* Fifteen()
    {
        auto* p = Make<CGGame15LevelObject>(EGLevObjClass_Game15);
        p->m_rcGame = CGRect(0, 0, 300, 300, 2);
        p->m_nRows = p->m_nCols = 3;
        p->m_nEmptyRow = p->m_nEmptyCol = 2;
        // A non-empty sound name, so the record carries a string that a default object would not
        // have.
        p->m_strSndFilename.Assign(u"slide");
        return p;
    }
    // A 2 by 2 board on 200 by 200, so tiles are 100 square: the point (50, 50) hits cell 0 and
    // (150, 150) hits cell 3.
    CGGameSimple15LevelObject* Simple15()
    {
        auto* p = Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15);
        p->m_vPos.Set(0, 0, 0);
        p->m_rcGame = CGRect(0, 0, 200, 200);
        p->m_nRows = p->m_nCols = 2;
        p->m_nTexCols = 4;
        return p;
    }
    // The real grid is 2 rows by 4 columns, eight cells. Only 2 by 2 cells of 50 show in the 100
    // by 100 rectangle, so scrolling has room to move. One right tile sits at row 1, column 1.
    CGCatalogLevelObject* Catalog()
    {
        auto* p = Make<CGCatalogLevelObject>(EGLevObjClass_Catalog);
        p->m_vPos.Set(0, 0, 0);
        p->m_rcGame = CGRect(0, 0, 100, 100);
        p->m_nRealRows = 2;
        p->m_nRealCols = 4;
        p->m_nShowRows = p->m_nShowCols = 2;
        p->m_fRealTileWidth = p->m_fRealTileHeight = 50;
        p->AddRightTile(1, 1, u"found");
        p->m_strRightSndFilename.Assign(u"right");
        // Called after the grid and the right tile are set, so the cell states are built for this
        // grid.
        p->Reset();
        return p;
    }
};

TEST_F(MiniGameRecordTest, MidGameStatesSurviveASaveByteForByte)
{
    // A fixed seed makes the shuffle, and so the gap and the tile chosen beside it, the same on
    // every run.
    WinSrand(3);
    HeldObject<CGGame15LevelObject> fifteen(Fifteen());
    fifteen->Shuffle();
    // Takes the tile to the gap's left if the grid has one there, otherwise the one to its right.
    // Either way the click moves a tile. Shuffle is what set the gap.
    const int nMovable = fifteen->Grid().Neighbour(fifteen->GetGap(), EGTileDir_Left) >= 0
                             ? fifteen->GetGap() - 1
                             : fifteen->GetGap() + 1;
    // Aims at the centre of that tile: column is index mod 3 and row is index div 3, at 100 per
    // tile plus 50. Both coordinates are then shifted by a further 100. For example, index 4 gives
    // column 1 and row 1, so x = 50 + 100 + 100 = 250.
    ASSERT_TRUE(Click(fifteen.get(), 50.0f + 100 * (nMovable % 3) + 100, 50.0f + 100 * (nMovable / 3) + 100));
    // The copy must match the played board in its cells, its gap and its misplaced count, not just
    // in its settings.
    HeldObject<CGGame15LevelObject> fifteenBack(RoundTrip(fifteen.get()));
    EXPECT_EQ(fifteenBack->GetCells(), fifteen->GetCells());
    EXPECT_EQ(fifteenBack->GetGap(), fifteen->GetGap());
    EXPECT_EQ(fifteenBack->GetMisplaced(), fifteen->GetMisplaced());

    // The simple fifteen in the middle of a slide, which goes on after the load.
    HeldObject<CGGameSimple15LevelObject> simple(Simple15());
    simple->Shuffle();
    // The first click selects cell 0. The second, on cell 3, starts the slide between them.
    ASSERT_TRUE(Click(simple.get(), 50, 50));
    ASSERT_TRUE(Click(simple.get(), 150, 150));
    // The slide is cut off mid-way by the save after 0.2 seconds.
    simple->OnTimeUpdate(1, 0.2f);
    HeldObject<CGGameSimple15LevelObject> simpleBack(RoundTrip(simple.get()));
    // The time read back is 0.3, and a further 0.3 ends the slide: the second sliding cell then
    // reads -1, none.
    EXPECT_FLOAT_EQ(simpleBack->GetSlideTime(), 0.3f);
    EXPECT_EQ(simpleBack->GetSecondSlidingCell(), 3);
    simpleBack->OnTimeUpdate(1, 0.3f);
    EXPECT_EQ(simpleBack->GetSecondSlidingCell(), -1);

    HeldObject<CGGameTripletsLevelObject> triplets(
        Make<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets));
    // Tile rectangle 1 and the texture type are set so that non-default layout values go through
    // the record too.
    triplets->m_rcTile[1] = CGRect(0, 0, 10, 10);
    triplets->m_nTexType = EGSevenCellTexType_HorizontalLine;
    triplets->Move(1);
    // A slide offset set by hand after the move, so a partly slid cell's offset must survive as
    // well.
    triplets->Board().Cell(0).fSlideOffset = 7.5f;
    HeldObject<CGGameTripletsLevelObject> tripletsBack(RoundTrip(triplets.get()));
    // After Move(1), cell 3 holds the first kind, and the copy must agree.
    EXPECT_EQ(tripletsBack->GetBoard().Cell(3).nKind, EGSevenCellKind_First);
    EXPECT_EQ(tripletsBack->GetBoard().Cell(0).fSlideOffset, 7.5f);

    HeldObject<CGCatalogLevelObject> catalog(Catalog());
    // (25, 25) is the centre of the top-left shown cell, which is cell (0, 0) of the 50-wide
    // tiles.
    ASSERT_TRUE(Click(catalog.get(), 25, 25));
    catalog->ScrollLeft();
    HeldObject<CGCatalogLevelObject> catalogBack(RoundTrip(catalog.get()));
    EXPECT_EQ(catalogBack->GetCellStates(), catalog->GetCellStates());
    // The scroll moved the column offset to 1. The loaded copy keeps it, and it keeps the one
    // right tile still unfound.
    EXPECT_EQ(catalogBack->GetColOffset(), 1);
    EXPECT_EQ(catalogBack->GetRemaining(), 1);
    ASSERT_EQ(catalogBack->m_arrRightTiles.GetCount(), 1);
    // The caption read back is " (1, 1)", built from the tile's place, not the "found" given when
    // it was added.
    EXPECT_EQ(std::u16string(catalogBack->m_arrRightTiles.GetAt(0)->GetCaption()), u" (1, 1)");
}

TEST_F(MiniGameRecordTest, OldFifteenRecordsKeepTheLaterDefaults)
{
    // Version 1: no sound, gap home, step count, gap's tile or play state.
    Bytes v1;
    // A version 1 body: the version number leads, then the fields that version wrote after the
    // base record.
    v1.Int(1).Str(u"old15").Float(1).Float(2).Float(3).Float(0).Float(0).Float(90).Float(90).Float(0);
    v1.Str(u"pic.png").Str(u"").Int(3).Int(3).Float(16).Float(16);
    HeldObject<CGGame15LevelObject> one(Reload<CGGame15LevelObject>(BaseRecord(EGLevObjClass_Game15) + v1.s));
    ASSERT_TRUE(one);
    EXPECT_EQ(std::u16string(one->GetName()), u"old15");
    // Fields that version 1 lacks take the defaults: 20 replacings, the empty tile shown, and the
    // gap home at row 0.
    EXPECT_EQ(one->m_nReplacingCount, 20);
    EXPECT_TRUE(one->m_blShowEmptyTile);
    EXPECT_EQ(one->m_nEmptyRow, 0);
    // A record without a play state deals no cells.
    EXPECT_TRUE(one->GetCells().empty());

    // Version 3: a play state without cells; the board is not indexed until Reset deals it.
    Bytes v3 = v1;
    // Only the leading four-byte version number is swapped for 3. The body written for version 1
    // is kept, and the version 3 fields are appended after it.
    v3.s.replace(0, 4, Bytes().Int(3).s);
    // The sound name, then a gap of 4 and a misplaced count of 3, with no cells.
    v3.Str(u"snd").Int(4).Int(3);
    HeldObject<CGGame15LevelObject> three(
        Reload<CGGame15LevelObject>(BaseRecord(EGLevObjClass_Game15) + v3.s));
    EXPECT_EQ(std::u16string(three->m_strSndFilename.GetText()), u"snd");
    EXPECT_EQ(three->GetGap(), 4);
    EXPECT_EQ(three->GetMisplaced(), 3);
    // The click is refused because no board is indexed yet. Only Reset deals the nine cells of the
    // 3 by 3 grid.
    EXPECT_FALSE(Click(three.get(), 15, 45));
    three->Reset();
    EXPECT_EQ(three->GetCells().size(), 9u);

    // Version 6: cells, but no gap's-tile flag.
    Bytes v6 = v1;
    v6.s.replace(0, 4, Bytes().Int(6).s);
    // Version 6 adds an empty sound name, then two 1s and a replacing count of 8, before the
    // cells.
    v6.Str(u"").Int(1).Int(1).Int(8);
    // The cells with 7 and 8 swapped, then a gap of 4 and 2 misplaced. Index 7 therefore reads 8.
    v6.Raw(Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).s).Int(4).Int(2);
    HeldObject<CGGame15LevelObject> six(Reload<CGGame15LevelObject>(BaseRecord(EGLevObjClass_Game15) + v6.s));
    EXPECT_EQ(six->m_nReplacingCount, 8);
    // Version 6 has no gap's-tile flag, so the empty tile stays shown by default.
    EXPECT_TRUE(six->m_blShowEmptyTile);
    EXPECT_EQ(six->GetCells()[7], 8);
    EXPECT_EQ(six->GetGap(), 4);
    EXPECT_EQ(six->GetMisplaced(), 2);
}

TEST_F(MiniGameRecordTest, OldRecordsOfTheOtherGames)
{
    // Simple fifteen version 1: no texture grid, no play state.
    Bytes s1;
    s1.Int(1).Str(u"s1").Float(0).Float(0).Float(0).Float(0).Float(0).Float(90).Float(90).Float(0);
    s1.Str(u"a").Str(u"b").Str(u"c").Int(2).Int(2).Float(20).Float(20);
    HeldObject<CGGameSimple15LevelObject> simple1(
        Reload<CGGameSimple15LevelObject>(BaseRecord(EGLevObjClass_GameSimple15) + s1.s));
    // Version 1 has no texture grid, so the texture columns default to 3.
    EXPECT_EQ(simple1->m_nTexCols, 3);
    EXPECT_EQ(simple1->m_fTileWidth, 20.0f);
    // Version 3: the texture grid and a play state without cells.
    Bytes s3;
    s3.Int(3).Str(u"s3").Float(0).Float(0).Float(0).Float(0).Float(0).Float(90).Float(90).Float(0);
    // After the two board sizes come the texture grid values, 1 and 2. The 2 becomes m_nTexCols.
    s3.Str(u"a").Str(u"b").Str(u"c").Int(2).Int(2).Int(1).Int(2).Float(20).Float(20);
    // A play state with no cells: selected cell 1, then slide values and two ints.
    s3.Int(1).Int(2).Float(0.25f).Float(45).Float(0).Int(0).Int(1);
    HeldObject<CGGameSimple15LevelObject> simple3(
        Reload<CGGameSimple15LevelObject>(BaseRecord(EGLevObjClass_GameSimple15) + s3.s));
    EXPECT_EQ(simple3->m_nTexCols, 2);
    EXPECT_EQ(simple3->GetSelectedCell(), 1);
    EXPECT_TRUE(simple3->GetCells().empty());
    // With no cells dealt, a click on the board is refused.
    EXPECT_FALSE(Click(simple3.get(), 10, 10));

    // Triplets version 1: no texture type.
    Bytes t1;
    t1.Int(1).Str(u"t1").Float(0).Float(0).Float(0).Float(30);
    // Seven tile rectangles of five floats each, 10 apart along x.
    for (int i = 0; i < 7; ++i)
        t1.Float(i * 10.0f).Float(0).Float(i * 10.0f + 8).Float(8).Float(0);
    t1.Str(u"pieces.png");
    // Seven cells, each a kind and a slide offset. The 2s lie on the left and the 1s on the right,
    // which IsExchanged reports as the groups swapped.
    for (int kind : {2, 2, 2, 0, 1, 1, 1})
        t1.Int(kind).Float(0);
    HeldObject<CGGameTripletsLevelObject> triplets(
        Reload<CGGameTripletsLevelObject>(BaseRecord(EGLevObjClass_GameTriplets) + t1.s));
    // Version 1 has no texture type, so it defaults to square.
    EXPECT_EQ(triplets->m_nTexType, EGSevenCellTexType_Square);
    EXPECT_EQ(triplets->m_fSpeed, 30.0f);
    EXPECT_TRUE(triplets->GetBoard().IsExchanged());

    // Catalogue version 1 (no sounds, no play state) and version 2 (the remaining count only).
    for (int version : {1, 2})
    {
        Bytes c;
        c.Int(version).Str(u"cat").Float(0).Float(0).Float(0).Float(0).Float(0).Float(100).Float(100).Float(
            0);
        c.Str(u"s").Str(u"o").Str(u"k").Int(2).Int(2).Int(2).Int(2).Int(0).Int(0);
        c.Float(50).Float(50).Float(32).Float(32).Int(1).Int(1);
        c.Int(2).Int(1).Int(0).Int(1).Str(u"v").Int(0); // one tile, one absent entry
        if (version >= 2)
            c.Int(1);
        HeldObject<CGCatalogLevelObject> catalog(
            Reload<CGCatalogLevelObject>(BaseRecord(EGLevObjClass_Catalog) + c.s));
        EXPECT_EQ(catalog->m_arrRightTiles.GetCount(), 1);
        EXPECT_TRUE(catalog->m_strRightSndFilename.IsEmpty());
        // Only version 2 writes the remaining count, so version 1 reads 0.
        EXPECT_EQ(catalog->GetRemaining(), version >= 2 ? 1 : 0);
        // Neither version stores cell states, so none are built on load.
        EXPECT_TRUE(catalog->GetCellStates().empty());
    }
}

// Saved play states whole and in step that hold what play cannot make (a gap, a selection or a sliding
// cell off the board, cells or cell states that are not the board's count) load, write back as read, and
// are clicked, drawn, updated and skipped safely: each value is bounded where it is used. Only a record
// out of step (a count past the file, a record cut short) fails, with a log line.
TEST_F(MiniGameRecordTest, SavedStatesOffTheBoardLoadAndPlaySafely)
{
    HeldObject<CGGame15LevelObject> fifteen(Fifteen());
    HeldObject<CGGameSimple15LevelObject> simple(Simple15());
    HeldObject<CGCatalogLevelObject> catalog(Catalog());
    // A valid state with cells 7 and 8 swapped. The cut-short case drops its last three bytes.
    const std::string good15 = WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
                                         Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(7).Int(1));
    // The catalogue's empty state plus eight four-byte cell states, one for each cell of its 2 by
    // 4 grid.
    const std::size_t nCatalogState = MiniGameTest::CATALOG_EMPTY_STATE + 8 * 4;
    const struct
    {
        const char* what;
        std::string bytes;
        bool loads;
        const char* log; // a line the load logs, or null for none looked for
    } cases[] = {
        {"fifteen: a gap off the board",
         WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
                   Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(9).Int(1)),
         true, nullptr},
        {"fifteen: a gap below -1",
         WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
                   Cells({0, 1, 2, 3, 4, 5, 6, 8, 7}).Int(-7).Int(1)),
         true, nullptr},
        {"fifteen: four cells on a board of nine",
         WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE, Cells({3, 2, 1, 0}).Int(3).Int(4)), true,
         nullptr},
        {"fifteen: eleven cells on a board of nine",
         WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE,
                   Cells({8, 1, 2, 3, 4, 5, 6, 7, 0, 9, 10}).Int(8).Int(1)),
         true, nullptr},
        {"fifteen: a count past the file",
         WithState(fifteen.get(), MiniGameTest::GAME15_EMPTY_STATE, Bytes().Int(1000000).Int(0)), false,
         "1000000 elements cannot fit"},
        {"fifteen: cut short", good15.substr(0, good15.size() - 3), false, "the record is cut short"},
        {"simple fifteen: a sliding cell off the board",
         WithState(simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
                   Cells({1, 0, 3, 2}).Int(-1).Int(4).Float(0.5f).Float(0).Float(0).Int(0).Int(4)),
         true, nullptr},
        {"simple fifteen: a selected cell below -1",
         WithState(simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
                   Cells({1, 0, 3, 2}).Int(-2).Int(4).Float(0).Float(0).Float(0).Int(-1).Int(-1)),
         true, nullptr},
        {"simple fifteen: a selection and slides off the board",
         WithState(simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
                   Cells({1, 0, 3, 2}).Int(99).Int(4).Float(0.25f).Float(5).Float(5).Int(7).Int(-5)),
         true, nullptr},
        {"simple fifteen: two cells on a board of four",
         WithState(simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
                   Cells({1, 0}).Int(-1).Int(2).Float(0.25f).Float(0).Float(0).Int(0).Int(1)),
         true, nullptr},
        {"catalogue: cell states for another grid",
         WithState(catalog.get(), nCatalogState, Cells({0, 0}).Int(1)), true, nullptr},
        {"catalogue: eleven cell states on a grid of eight",
         WithState(catalog.get(), nCatalogState, Cells({0, 0, 0, 0, 0, 2, 0, 0, 1, 9, 0}).Int(1)), true,
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This starts as the opposite of the expected answer, so the check below proves the load
        // wrote it.
        bool blLoaded = !c.loads;
        HeldObject<CGMiniGameLevelObject> back(LoadAs<CGMiniGameLevelObject>(c.bytes, &blLoaded));
        // An object comes back even when the load fails, so the play steps below run on failed
        // loads too.
        ASSERT_NE(back.get(), nullptr);
        EXPECT_EQ(blLoaded, c.loads);
        if (c.log)
        {
            EXPECT_TRUE(LogHas(c.log)) << c.log;
        }
        if (c.loads)
        {
            // A kept state, even an impossible one, is written back unchanged rather than
            // corrected on load.
            EXPECT_EQ(Save(back.get()), c.bytes) << "written back as read";
        }
        // Whatever was kept, the game answers the mouse, time and the skip and draws without touching
        // memory it lacks; what it then writes reads back.
        EXPECT_TRUE(back->Render(m_renderer));
        // These points run over the board and past it. 350 lies beyond every rectangle used here.
        for (float x : {25.0f, 75.0f, 150.0f, 250.0f, 350.0f})
            Click(back.get(), x, x);
        back->OnTimeUpdate(1, 1.0f);
        EXPECT_TRUE(back->Render(m_renderer));
        back->Skip();
        EXPECT_TRUE(back->Render(m_renderer));
        if (c.loads)
        {
            bool blAgain = false;
            // After play and the skip, the state the game writes must load again.
            HeldObject<CGLevelObject> again(Load(Save(back.get()), &blAgain));
            EXPECT_TRUE(blAgain);
        }
    }
    // A selection off the board counts as none: the next click selects.
    HeldObject<CGGameSimple15LevelObject> selecting(Reload<CGGameSimple15LevelObject>(
        WithState(simple.get(), MiniGameTest::SIMPLE15_EMPTY_STATE,
                  Cells({1, 0, 3, 2}).Int(99).Int(4).Float(0).Float(0).Float(0).Int(-1).Int(-1))));
    // (150, 50) is cell 1 of the 2 by 2 board. Because 99 counts as no selection, this click
    // selects rather than swaps.
    EXPECT_TRUE(Click(selecting.get(), 150, 50));
    EXPECT_EQ(selecting->GetSelectedCell(), 1);
    // The catalogue's right cells: a count past the file.
    Bytes tiles;
    tiles.Int(4).Str(u"cat").Float(0).Float(0).Float(0).Float(0).Float(0).Float(100).Float(100).Float(0);
    tiles.Str(u"").Str(u"").Str(u"").Int(2).Int(2).Int(2).Int(2).Int(0).Int(0);
    // The right-tile count, 500000, is far more than the bytes that follow, so the load stops with
    // the logged error.
    tiles.Float(50).Float(50).Float(32).Float(32).Int(1).Int(1).Int(500000);
    bool blLoaded = true;
    HeldObject<CGLevelObject> cat(Load(BaseRecord(EGLevObjClass_Catalog) + tiles.s, &blLoaded));
    EXPECT_FALSE(blLoaded);
    EXPECT_TRUE(LogHas("CGCatalogLevelObject::LoadBinary() error: 500000 elements cannot fit"));
}

TEST_F(MiniGameRecordTest, OneSkipTableOverTheFourGames)
{
    const struct
    {
        const char* what;
        int classID;
        bool solvable; // the available flags widened to the solved bits
        int cmd;       // -1: the command string instead
        const char16_t* string;
        bool solved, processed;
    } cases[] = {
        {"fifteen, command 13", EGLevObjClass_Game15, true, EGCEC_Skip, nullptr, true, true},
        {"fifteen, skip_btn", EGLevObjClass_Game15, true, -1, u"skip_btn", true, true},
        {"fifteen, another command", EGLevObjClass_Game15, true, 5, nullptr, false, true},
        {"fifteen, another string", EGLevObjClass_Game15, true, -1, u"skip", false, true},
        {"fifteen, its default flags", EGLevObjClass_Game15, false, EGCEC_Skip, nullptr, false, true},
        {"simple fifteen, command 13", EGLevObjClass_GameSimple15, false, EGCEC_Skip, nullptr, true, true},
        {"simple fifteen, skip_btn", EGLevObjClass_GameSimple15, false, -1, u"skip_btn", true, true},
        {"simple fifteen, another string", EGLevObjClass_GameSimple15, false, -1, u"left", false, true},
        {"triplets, command 13", EGLevObjClass_GameTriplets, false, EGCEC_Skip, nullptr, false, false},
        {"triplets, skip_btn", EGLevObjClass_GameTriplets, false, -1, u"skip_btn", false, false},
        {"catalogue, command 13", EGLevObjClass_Catalog, true, EGCEC_Skip, nullptr, false, false},
        {"catalogue, skip_btn", EGLevObjClass_Catalog, true, -1, u"skip_btn", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        CEditParamValue value;
        // Every game is given each size name. Return values are ignored, so a name a game lacks
        // does not stop the case.
        for (const char16_t* pszSize : {u"m_nRows", u"m_nCols", u"m_nRealRows", u"m_nRealCols"})
        {
            value.SetInt(2);
            game->SetParam(pszSize, value);
        }
        // Only the catalogue gets a right tile, and is then reset so its cell states match the 2
        // by 2 grid.
        if (auto* pCatalog =
                c.classID == EGLevObjClass_Catalog ? static_cast<CGCatalogLevelObject*>(game.get()) : nullptr)
        {
            pCatalog->AddRightTile(0, 0, u"v");
            pCatalog->Reset();
        }
        // Unless widened, the available flags are the game's defaults, as in the case where the
        // fifteen's skip leaves it unsolved.
        if (c.solvable)
            game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        // A command number or, for -1, a command string, so both ways of asking for a skip pass
        // through OnEvent.
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        game->OnEvent(event.get());
        // Solved means every bit of GEMINIGAME_SOLVED_FLAGS is set. Some bits alone do not count.
        EXPECT_EQ((game->m_nFlags & GEMINIGAME_SOLVED_FLAGS) == GEMINIGAME_SOLVED_FLAGS, c.solved);
        EXPECT_EQ(event->IsProcessed(), c.processed);
        // A skipped board lies finished whatever its flags.
        if (c.cmd == EGCEC_Skip && c.classID == EGLevObjClass_Game15)
        {
            // Even where its flags stay unsolved, the skip still puts every fifteen tile home.
            EXPECT_EQ(static_cast<CGGame15LevelObject*>(game.get())->GetMisplaced(), 0);
        }
    }
}

} // namespace
