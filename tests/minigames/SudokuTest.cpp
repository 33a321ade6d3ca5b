// The 4 x 4 sudoku: its grid (cells of the boxes, the middle lines, conflict marks, the win by sums,
// the seeded row and column swaps), play through the digit dialog, the skip, the property rows and
// the record with its dialog open.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "anim/ParticleFactory.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameSudoku4x4LevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::GameSounds;
using MiniGameTest::HeldObject;

namespace
{

// A valid solution.
constexpr std::array<int, 16> SOLUTION = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};

// Four 80 x 80 boxes making a 160 x 160 grid: cell k's centre is (20 + 40 col, 20 + 40 row).
const CGRect BOXES[4] = {CGRect(0, 0, 80, 80), CGRect(80, 0, 160, 80), CGRect(0, 80, 80, 160),
                         CGRect(80, 80, 160, 160)};

void Fill(TGSudokuCells& cells, const std::array<int, 16>& values)
{
    std::copy(values.begin(), values.end(), cells);
}

// Whether every row, column and box holds 1 to 4 once each.
bool IsValidSolution(const TGSudokuCells& cells)
{
    for (int i = 0; i < 4; ++i)
    {
        int nRow = 0, nCol = 0, nBox = 0;
        for (int j = 0; j < 4; ++j)
        {
            nRow |= 1 << GESudoku_Digit(cells[i * 4 + j]);
            nCol |= 1 << GESudoku_Digit(cells[j * 4 + i]);
            nBox |= 1 << GESudoku_Digit(cells[GESudoku_BoxCell(i, j)]);
        }
        if (nRow != 0x1E || nCol != 0x1E || nBox != 0x1E)
            return false;
    }
    return true;
}

TEST(SudokuGrid, CellsOfTheBoxesAndTheMiddleLines)
{
    EXPECT_EQ(GESudoku_BoxOf(6), 1);
    EXPECT_EQ(GESudoku_BoxCell(2, 3), 13);
    const CGRect rc = GESudoku_CellRect(BOXES, 6);
    EXPECT_FLOAT_EQ(rc.left, 80);
    EXPECT_FLOAT_EQ(rc.top, 40);
    EXPECT_FLOAT_EQ(rc.right, 120);
    EXPECT_FLOAT_EQ(rc.bottom, 80);
    const struct
    {
        float x, y;
        int cell;
    } cases[] = {
        {20, 20, 0},  {60, 60, 5},   {140, 140, 15}, {0, 0, 0}, // a box's outer corner belongs to it
        {40, 20, -1}, {20, 40, -1},                             // on box 0's middle lines
        {80, 20, 1}, // the edge shared with box 1: box 0, tried first
        {80, 40, -1}, {161, 20, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GESudoku_CellAt(BOXES, c.x, c.y), c.cell) << c.x << ", " << c.y;
}

TEST(SudokuGrid, MarksAndTheWinBySums)
{
    TGSudokuCells player = {};
    Fill(player, SOLUTION);
    EXPECT_TRUE(GESudoku_IsSolved(player));
    // Cell 0 holds 2, as cell 1 of its row and box and cell 8 of its column do.
    player[0] = 2;
    EXPECT_TRUE(GESudoku_MarkConflicts(player, 0));
    EXPECT_EQ(player[0], 12);
    EXPECT_EQ(player[1], 12);
    EXPECT_EQ(player[8], 12);
    EXPECT_FALSE(GESudoku_IsSolved(player));
    // The next entry clears the marks first.
    EXPECT_FALSE(GESudoku_MarkConflicts(player, 15));
    EXPECT_EQ(player[0], 2);
    EXPECT_EQ(player[1], 2);
    player[0] = 1;
    EXPECT_FALSE(GESudoku_MarkConflicts(player, 0));
    EXPECT_TRUE(GESudoku_IsSolved(player));
    // Sums of 10 are what wins, a gap anywhere fails.
    player[3] = 0;
    EXPECT_FALSE(GESudoku_IsSolved(player));
}

TEST(SudokuGrid, SeededSwapsKeepAValidGridValid)
{
    TGSudokuCells design = {};
    Fill(design, SOLUTION);
    design[1] += GESUDOKU_GIVEN;
    WinSrand(21);
    GESudoku_Shuffle(design);

    // The same ten swaps worked out from the generator's draws.
    WinSrand(21);
    std::array<int, 16> expected = SOLUTION;
    expected[1] += GESUDOKU_GIVEN;
    for (int nSwap = 0; nSwap < 10; ++nSwap)
    {
        const bool blRows = WinRand() % 2 == 1;
        const int a = WinRand() % 4 < 2 ? 0 : 2;
        for (int i = 0; i < 4; ++i)
            if (blRows)
                std::swap(expected[a * 4 + i], expected[(a + 1) * 4 + i]);
            else
                std::swap(expected[i * 4 + a], expected[i * 4 + a + 1]);
    }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), design));
    EXPECT_FALSE(std::equal(SOLUTION.begin(), SOLUTION.end(), design));
    EXPECT_TRUE(IsValidSolution(design));
    TGSudokuCells player = {};
    GESudoku_FillPlayerGrid(design, player);
    EXPECT_EQ(std::count(player, player + 16, 0), 15);
}

class SudokuTest : public MiniGameTest::MiniGameFixture
{
protected:
    // The grid at (100, 100), every cell given but cells 0 and 5 (solutions 1 and 4); a dialog 60 x 60
    // with the digits 1 to 4 in a row across it.
    CGGameSudoku4x4LevelObject* NewGame()
    {
        auto* p = Make<CGGameSudoku4x4LevelObject>(EGLevObjClass_GameSudoku4x4);
        p->m_vPos.Set(100, 100, 0);
        std::copy(BOXES, BOXES + 4, p->m_arrRects);
        p->Dialog().m_rcDialog = CGRect(-30, -30, 30, 30);
        for (int i = 0; i < 4; ++i)
            p->Dialog().m_arrDialogRects[i] = CGRect(-30.0f + 15 * i, -7, -15.0f + 15 * i, 7);
        for (int k = 0; k < 16; ++k)
            p->m_arrGameFields[k] = SOLUTION[k] + (k == 0 || k == 5 ? 0 : GESUDOKU_GIVEN);
        p->m_blGenerateGame = false;
        p->m_strOnClickSndFilename.Assign(u"move.wav");
        p->m_strWrongTileSndFilename.Assign(u"wrong.wav");
        p->m_strTruthTileSndFilename.Assign(u"truth.wav");
        p->AttachResources(nullptr, m_sounds.Manager());
        p->CreateSounds();
        p->Reset();
        return p;
    }
    static float CellX(int k) { return 120.0f + 40.0f * static_cast<float>(k % 4); }
    static float CellY(int k) { return 120.0f + 40.0f * static_cast<float>(k / 4); }
    // Opens the dialog on cell k and clicks digit d in it.
    static void Enter(CGGameSudoku4x4LevelObject* p, int k, int d)
    {
        ASSERT_TRUE(Click(p, CellX(k), CellY(k)));
        ASSERT_TRUE(p->IsDialogOpen());
        ASSERT_TRUE(Click(p, CellX(k) - 22.5f + 15.0f * static_cast<float>(d - 1), CellY(k)));
    }
    void Quiet(CGGameSudoku4x4LevelObject* p)
    {
        GameSounds::StopAll({p->GetClickSound(), p->GetWrongSound(), p->GetTruthSound()});
    }

    GameSounds m_sounds{m_dir.Path()};
};

TEST_F(SudokuTest, OnlyFreeCellsOpenTheDialogAndAMissKeepsIt)
{
    HeldObject<CGGameSudoku4x4LevelObject> game(NewGame());
    EXPECT_EQ(game->m_arrUserFields[0], 0);
    EXPECT_EQ(game->m_arrUserFields[1], 2);
    // A given cell and a middle line: nothing opens, nothing sounds.
    EXPECT_TRUE(Click(game.get(), CellX(1), CellY(1)));
    EXPECT_TRUE(Click(game.get(), 140, 120));
    EXPECT_FALSE(game->IsDialogOpen());
    EXPECT_FALSE(GameSounds::IsPlaying(game->GetClickSound()));
    EXPECT_TRUE(game->OnMouseMove(CellX(1), CellY(1), 0));
    EXPECT_EQ(game->m_nHoverField, -1);
    EXPECT_TRUE(game->OnMouseMove(CellX(5), CellY(5), 0));
    EXPECT_EQ(game->m_nHoverField, 5);

    ASSERT_TRUE(Click(game.get(), CellX(5), CellY(5)));
    EXPECT_TRUE(game->IsDialogOpen());
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetClickSound()));
    EXPECT_EQ(game->m_nSelField, 5);
    EXPECT_FLOAT_EQ(game->GetDialog().m_vDialogPos.x, 60);
    // Beside the digits: the dialog stays, nothing changes.
    EXPECT_TRUE(Click(game.get(), CellX(5), CellY(5) + 20));
    EXPECT_TRUE(game->IsDialogOpen());
    EXPECT_EQ(game->m_arrUserFields[5], 0);
    // The dialog grows from nothing in 0.25 s.
    EXPECT_FLOAT_EQ(game->GetDialog().GetScale(), 0.0f);
    game->OnTimeUpdate(1, 0.125f);
    EXPECT_FLOAT_EQ(game->GetDialog().GetScale(), 0.5f);
    game->OnTimeUpdate(2, 0.2f);
    EXPECT_FLOAT_EQ(game->GetDialog().GetScale(), 1.0f);
}

TEST_F(SudokuTest, ARepeatMarksBothAndTheRightLastDigitWins)
{
    HeldObject<CGGameSudoku4x4LevelObject> game(NewGame());
    game->m_pPSEffect = GEParticle_CreateByClassID(0, m_renderer);
    Enter(game.get(), 5, 4);
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetTruthSound()));
    // An effect cloned where the digit went in.
    ASSERT_EQ(game->GetEffects().GetCount(), 1);
    EXPECT_FLOAT_EQ(game->GetEffects().GetPos(0).x, 60);
    EXPECT_FALSE(game->IsDialogOpen());
    Quiet(game.get());
    // The last free cell with a 2, which row 0 already holds: both marked, the game goes on.
    Enter(game.get(), 0, 2);
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetWrongSound()));
    EXPECT_EQ(game->m_arrUserFields[0], 12);
    EXPECT_EQ(game->m_arrUserFields[1], 12);
    EXPECT_FALSE(game->m_blSolved);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
    EXPECT_TRUE(game->IsClickConsumed());
    // The right digit clears the marks and wins.
    Enter(game.get(), 0, 1);
    EXPECT_EQ(game->m_arrUserFields[1], 2);
    EXPECT_TRUE(game->m_blSolved);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_FALSE(game->OnMouseMove(CellX(0), CellY(0), 0));
    EXPECT_FALSE(Click(game.get(), CellX(0), CellY(0)));
}

TEST_F(SudokuTest, SkipAndPropertyRows)
{
    HeldObject<CGGameSudoku4x4LevelObject> game(NewGame());
    Held<CGEvent> skip(Command(EGCEC_Skip));
    EXPECT_TRUE(game->OnEvent(skip.get()));
    EXPECT_TRUE(std::equal(SOLUTION.begin(), SOLUTION.end(), game->m_arrUserFields));
    EXPECT_TRUE(game->m_blSolved);

    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(game->GetParamCount(), nBase + 45);
    EXPECT_EQ(game->GetParamName(nBase + 45), nullptr);
    EXPECT_EQ(std::u16string(game->GetParamName(nBase + 25)), u"m_arrGameFields[0][0]");
    EXPECT_EQ(game->GetParamType(u"m_btnSkip"), EGParamType_None); // no skip row
    EXPECT_EQ(game->GetParamClassID(u"m_pPSEffect"), 1);
    CEditParamValue value;
    ASSERT_TRUE(game->GetParam(u"m_btnInit", value));
    EXPECT_TRUE(value.m_blValue);
    value.SetColorARGB(0x80FF0000u);
    EXPECT_TRUE(game->SetParam(u"m_dwWrongTileColor", value));
    EXPECT_EQ(game->m_dwWrongTileColor, 0x80FF0000u);
    value.SetInt(3);
    EXPECT_FALSE(game->SetParam(u"m_dwWrongTileColor", value));
    EXPECT_TRUE(game->SetParam(u"m_arrGameFields[3][3]", value));
    EXPECT_EQ(game->m_arrGameFields[15], 3);
    // Init fills the player's grid anew and leaves the solved state.
    EXPECT_TRUE(game->SetParam(u"m_btnInit", value));
    EXPECT_EQ(game->m_arrUserFields[15], 0);
    EXPECT_TRUE(game->m_blSolved);
    EXPECT_FALSE(game->Render(nullptr));
}

TEST_F(SudokuTest, RecordWithTheDialogOpenAndOlderVersions)
{
    HeldObject<CGGameSudoku4x4LevelObject> game(NewGame());
    game->m_strTruthTileSndFilename.Assign(u"truth.wav");
    Enter(game.get(), 0, 2);
    ASSERT_TRUE(Click(game.get(), CellX(5), CellY(5)));
    HeldObject<CGGameSudoku4x4LevelObject> back(RoundTrip(game.get()));
    EXPECT_TRUE(back->m_blDialogShown);
    EXPECT_EQ(back->m_nSelField, 5);
    EXPECT_EQ(back->m_arrUserFields[0], 12);
    // Restored, the dialog is closed: a click on a cell opens it there.
    EXPECT_FALSE(back->IsDialogOpen());
    back->AttachResources(nullptr, m_sounds.Manager());
    back->CreateSounds();
    Enter(back.get(), 5, 4);
    EXPECT_EQ(back->m_arrUserFields[5], 4);

    // The record up to each version; what a version lacks keeps the constructor's value.
    const std::string full = Save(game.get());
    const std::string base = BaseRecord(EGLevObjClass_GameSudoku4x4);
    // v3 adds 16 cells and three words; v2 the dialog digit texture name, an absent effect and the
    // truth sound name (4 + 4 + 4 + 2 * 9 bytes).
    const std::size_t v3Tail = 16 * 4 + 3 * 4;
    const std::size_t v2Tail = 4 + 4 + 4 + 2 * 9;
    for (int nVersion : {1, 2})
    {
        SCOPED_TRACE(nVersion);
        std::string bytes = full.substr(0, full.size() - v3Tail - (nVersion == 1 ? v2Tail : 0));
        bytes.replace(base.size(), 4, Bytes().Int(nVersion).s);
        HeldObject<CGGameSudoku4x4LevelObject> old(Reload<CGGameSudoku4x4LevelObject>(bytes));
        EXPECT_EQ(old->m_nSelField, -1);
        EXPECT_FALSE(old->m_blDialogShown);
        EXPECT_EQ(old->m_arrUserFields[1], 0);
        EXPECT_EQ(old->m_strTruthTileSndFilename.IsEmpty(), nVersion == 1);
        EXPECT_EQ(old->m_arrGameFields[1], 12);
    }
    // A selected cell off the grid is read and written back as stored; a digit entered while it is
    // selected goes into no cell, and the dialog closes as after any digit.
    std::string offGrid = full;
    offGrid.replace(offGrid.size() - 4, 4, Bytes().Int(99).s);
    HeldObject<CGGameSudoku4x4LevelObject> kept(Reload<CGGameSudoku4x4LevelObject>(offGrid));
    EXPECT_EQ(kept->m_nSelField, 99);
    EXPECT_EQ(Save(kept.get()), offGrid);
    std::array<std::int32_t, 16> before{};
    std::copy(kept->m_arrUserFields, kept->m_arrUserFields + 16, before.begin());
    kept->Dialog().Show();
    ASSERT_TRUE(kept->IsDialogOpen());
    EXPECT_TRUE(Click(kept.get(), 100 - 22.5f, 100)) << "digit 1 of the dialog about the game's origin";
    EXPECT_FALSE(kept->IsDialogOpen());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), kept->m_arrUserFields));
}

} // namespace
