// A scripted play of the sample game's fourth mini-game level on the offscreen device, on a fixed tick
// of 20 ms with a fixed random seed: the pipes turned home from the steps they were dealt, the blocks
// moved by the level's planned solution, the snails and beetles exchanged (once laid out again by the
// reset button), and the sudoku filled through its digit dialog from the grid it was dealt. Each solved
// game opens the next scene and the last ends the level. Frames are written to
// <build>/tests/screenshots/games4_*.png and checked at a few pixels.

#include <gtest/gtest.h>

#include <string>

#include "level/GamesLevelPlayFixture.h"
#include "minigames/GameDirectTripletsLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameSudoku4x4LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "tools/contentbuild/GamesLevel4Content.h"

using namespace GE20;
using MaterialTest::Near;
namespace games4 = contentbuild::games4;

namespace
{

// Colours the pixel checks compare against with Near and a tolerance: water at a pipe's open side,
// stone at a closed one, the frame of a block, and the digit dialog's fill.
constexpr std::uint32_t WATER = 0x3C8CD8, STONE = 0x56606A, BLOCK_FRAME = 0x5A3A1A, DIALOG = 0xFFF8E0;

// Each Win method solves one scene through clicks on m_play. The test calls them in scene order
// because solving a game is what opens the next scene.
class GamesLevel4PlayTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    // The level file, its scene table and the prefix given to every frame that Shot writes.
    GamesLevel4PlayTest() : GamesLevelPlayFixture(games4::LEVEL_FILE, games4::SCENES, "games4_") {}

    // Each click on a piece's centre advances its nStep. The piece is clicked until nStep reads 0,
    // its home turn.
    void WinPipes()
    {
        auto* pGame = Game<CGGamePipeLevelObject>(0);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetPieceCount(), 4);
        // Since the deal leaves all four pieces away from home, every piece takes at least one
        // click here.
        ASSERT_EQ(pGame->GetWrongCount(), 4) << "every piece dealt away from home";
        for (int i = 0; i < 4; ++i)
        {
            const games4::SPipe& pipe = games4::PIPES[i];
            const float x = games4::PIPES_X + games4::PipeCentreX(pipe),
                        y = games4::PIPES_Y + games4::PipeCentreY(pipe);
            while (pGame->Piece(i).nStep != 0)
                Click(x, y);
            // Once pieces 0 and 1 are home, both are checked in a single frame.
            if (i == 1)
            {
                Shot("pipes");
                // The pieces turned home show water at their open sides and stone at the closed ones.
                for (int j = 0; j < 2; ++j)
                {
                    const games4::SPipe& home = games4::PIPES[j];
                    const float cx = games4::PIPES_X + games4::PipeCentreX(home),
                                cy = games4::PIPES_Y + games4::PipeCentreY(home);
                    // Side bits with their offsets 30 px from the centre: 1 is above, 2 right, 4
                    // below, 8 left. For example, sides 5 should show water above and below and
                    // stone to the left and right.
                    const struct
                    {
                        int bit;
                        float dx, dy;
                    } sides[] = {{1, 0, -30}, {2, 30, 0}, {4, 0, 30}, {8, -30, 0}};
                    for (const auto& side : sides)
                        EXPECT_TRUE(Near(Rgb(static_cast<int>(cx + side.dx), static_cast<int>(cy + side.dy)),
                                         (home.sides & side.bit) ? WATER : STONE, 40))
                            << "piece " << j << " side " << side.bit << std::hex << " "
                            << Rgb(static_cast<int>(cx + side.dx), static_cast<int>(cy + side.dy));
                }
            }
        }
        EXPECT_EQ(pGame->GetWrongCount(), 0);
    }

    void WinPipesExt()
    {
        auto* pGame = Game<CGGamePipeExtLevelObject>(1);
        ASSERT_NE(pGame, nullptr);
        for (int i = 0; i < 4; ++i)
        {
            const games4::SPipe& pipe = games4::PIPES_EXT[i];
            // A piece that is already right takes no click; any other takes at most four, stopping
            // as soon as IsRight holds.
            for (int nClick = 0; nClick < 4 && !pGame->Pieces().GetAt(i)->IsRight(); ++nClick)
                Click(games4::PIPES_EXT_X + games4::PipeCentreX(pipe),
                      games4::PIPES_EXT_Y + games4::PipeCentreY(pipe));
        }
        EXPECT_EQ(pGame->GetWrongCount(), 0);
    }

    // Centre of a slot. For example, slot 2 lies at BLOCKS_X + 2 × (BLOCK_SLOT + BLOCK_MARGIN) +
    // BLOCK_SLOT / 2.
    static float SlotX(int nSlot)
    {
        return games4::BLOCKS_X + nSlot * (games4::BLOCK_SLOT + games4::BLOCK_MARGIN) +
               games4::BLOCK_SLOT / 2;
    }

    // The blocks start with the gap at slot 2. BLOCK_SOLUTION names tiles by their 1-based number.
    // Each move clicks that tile's current slot, and the tile goes to the gap.
    void WinBlocks()
    {
        auto* pGame = Game<CGGameTripletsExtLevelObject>(2);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetEmptyTileIndex(), 2);
        const float y = games4::BLOCKS_Y + games4::BLOCK_SLOT / 2;
        bool blShot = false;
        for (int n : games4::BLOCK_SOLUTION)
        {
            const int nFrom = pGame->Tiles().GetAt(n - 1)->m_nCurIndex;
            const int nTo = pGame->GetEmptyTileIndex();
            m_play.Click(SlotX(nFrom), y);
            // A move across two slots is a jump over a neighbour. Only the first such jump is
            // photographed, 0.14 s in, while the block is between slots.
            if (!blShot && nTo - nFrom == 2)
            {
                // A jump halfway: the block stands over the block it jumps, its frame at the middle.
                m_play.RunFor(0.14f);
                Shot("blocks_jumping");
                const float xMid = (SlotX(nFrom) + SlotX(nTo)) / 2;
                // One pixel inside the top edge of a block centred on the row.
                const int yTop = static_cast<int>(y - games4::BLOCK_SIZE / 2) + 1;
                EXPECT_TRUE(Near(Rgb(static_cast<int>(xMid), yTop), BLOCK_FRAME, 40))
                    << std::hex << Rgb(static_cast<int>(xMid), yTop);
                EXPECT_FALSE(Near(Rgb(static_cast<int>(SlotX(nTo)), yTop), BLOCK_FRAME, 40))
                    << "not there yet";
                blShot = true;
            }
            // The move has to finish before the next tile's m_nCurIndex and the gap are read.
            m_play.RunFor(0.4f);
        }
        EXPECT_TRUE(blShot);
        EXPECT_EQ(pGame->GetMisplaced(), 0);
    }

    // Centre of a cell, worked out the same way as SlotX.
    static float CellX(int i)
    {
        return games4::DIRECT_X + i * (games4::DIRECT_TILE + games4::DIRECT_MARGIN) + games4::DIRECT_TILE / 2;
    }

    // Scenes 3 and 4 are solved by DIRECT_SOLUTION's cell clicks. With blReset set, the first
    // three moves are played, checked and undone by the reset button. The full solution then runs
    // from the fresh layout.
    void WinDirect(int nScene, bool blReset)
    {
        auto* pGame = Game<CGGameDirectTripletsLevelObject>(nScene);
        ASSERT_NE(pGame, nullptr);
        const float y = games4::DIRECT_Y + games4::DIRECT_TILE / 2;
        if (blReset)
        {
            for (int i = 0; i < 3; ++i)
                Click(CellX(games4::DIRECT_SOLUTION[i]), y);
            // Cell 3, the middle cell, is empty when the board is laid out, so after three moves
            // it must be filled.
            EXPECT_NE(pGame->GetBoard().Cell(3).nKind, EGSevenCellKind_Empty);
            Shot("snails_moved");
            // The snail moved into the middle cell shows its orange shell there, the beetle that jumped
            // into cell 2 its blue back.
            const std::uint32_t shell = Rgb(static_cast<int>(CellX(3)) + 2, static_cast<int>(y));
            // Orange is read as red exceeding blue by more than 80; the blue back at 415 is the
            // reverse.
            EXPECT_GT((shell >> 16) & 0xFF, (shell & 0xFF) + 80) << std::hex << shell;
            const std::uint32_t back = Rgb(static_cast<int>(CellX(2)) + 8, static_cast<int>(y) + 8);
            EXPECT_GT(back & 0xFF, ((back >> 16) & 0xFF) + 80) << std::hex << back;
            Click(games4::RESET_X, games4::RESET_Y);
            EXPECT_EQ(pGame->GetBoard().Cell(3).nKind, EGSevenCellKind_Empty) << "laid out again";
        }
        for (int nCell : games4::DIRECT_SOLUTION)
            Click(CellX(nCell), y);
    }

    // Walks the 16 cells in order. A design value above GESUDOKU_GIVEN marks a given cell, which
    // is counted and skipped. Any other value is the digit the cell must receive.
    void WinSudoku()
    {
        auto* pGame = Game<CGGameSudoku4x4LevelObject>(5);
        ASSERT_NE(pGame, nullptr);
        ASSERT_FALSE(pGame->m_blSolved);
        int nGiven = 0;
        bool blShot = false;
        for (int k = 0; k < 16; ++k)
        {
            const std::int32_t nDesign = pGame->m_arrGameFields[k];
            if (nDesign > GESUDOKU_GIVEN)
            {
                ++nGiven;
                continue;
            }
            const CGRect rc = GESudoku_CellRect(pGame->m_arrRects, k);
            const float cx = games4::SUDOKU_X + (rc.left + rc.right) / 2;
            const float cy = games4::SUDOKU_Y + (rc.top + rc.bottom) / 2;
            m_play.Click(cx, cy);
            ASSERT_TRUE(pGame->IsDialogOpen());
            // On the first opened dialog, the frame at 0.12 s must show the dialog 10 px below the
            // cell centre but not yet 26 px below. Another 0.3 s later, 26 px below is covered
            // too.
            if (!blShot)
            {
                // The dialog grows from nothing: half its size after half its time, whole afterwards.
                m_play.RunFor(0.12f);
                Shot("sudoku_dialog_growing");
                const std::uint32_t below = Rgb(static_cast<int>(cx), static_cast<int>(cy + 26));
                EXPECT_FALSE(Near(below, DIALOG, 12)) << std::hex << below;
                EXPECT_TRUE(Near(Rgb(static_cast<int>(cx), static_cast<int>(cy + 10)), DIALOG, 24));
                m_play.RunFor(0.3f);
                Shot("sudoku_dialog_open");
                EXPECT_TRUE(Near(Rgb(static_cast<int>(cx), static_cast<int>(cy + 26)), DIALOG, 24))
                    << std::hex << Rgb(static_cast<int>(cx), static_cast<int>(cy + 26));
                blShot = true;
            }
            else
                m_play.RunFor(0.3f);
            // The digit buttons sit in a row centred on the cell, DIALOG_STEP apart. Digit 1 is
            // 1.5 steps left and digit 4 is 1.5 steps right; for example, digit 3 is half a step
            // right.
            const float dx = games4::DIALOG_STEP * (static_cast<float>(nDesign - 1) - 1.5f);
            Click(cx + dx, cy);
            m_play.RunFor(0.3f);
        }
        // Six given cells means ten digits were entered through the dialog.
        EXPECT_EQ(nGiven, 6);
        EXPECT_TRUE(pGame->m_blSolved);
    }
};

} // namespace

// After each game, 0.2 s is enough for the next scene to become the active frame.
TEST_F(GamesLevel4PlayTest, EveryGameIsWonAndTheLastEndsTheLevel)
{
    m_play.RunTo(0.5f);
    EXPECT_EQ(ActiveFrameName(), "Pipes");
    const std::string hint = LevelTest::Text(m_level->GetTextHint());
    EXPECT_NE(hint.find("top left"), std::string::npos) << hint;
    WinPipes();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "PipesExt");
    WinPipesExt();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Blocks");
    WinBlocks();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Snails");
    WinDirect(3, true);
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Beetles");
    WinDirect(4, false);
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Sudoku");
    // Before the last game the level must not have completed yet; after it, exactly once.
    EXPECT_EQ(Completions(), 0);
    WinSudoku();
    m_play.RunFor(0.2f);
    EXPECT_EQ(Completions(), 1) << "the level ends once";
    // Every scene's frame name with " solved" must appear as a predicate exactly once.
    for (const games4::SScene& scene : games4::SCENES)
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(),
                             LevelTest::Text(scene.frame) + " solved"),
                  1)
            << LevelTest::Text(scene.frame);
}
