// The block-turning scenes of the sample game's fifth mini-game level as a player first sees them, on the
// offscreen device: the rule of the checkerboard picture speaks of marked squares, so every block it
// turns shows its gold stud before the pointer comes near, and no other square does; a click on a stud
// still turns its block. The simple picture turns every square and marks none. Frames are written to
// <build>/tests/screenshots/games5_*.png.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "level/GamesLevelPlayFixture.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "tools/contentbuild/GamesLevel5Content.h"

using namespace GE20;
namespace games5 = contentbuild::games5;

namespace
{

class GamesLevel5BlocksTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    GamesLevel5BlocksTest() : GamesLevelPlayFixture(games5::LEVEL_FILE, games5::SCENES, "games5_") {}

    // Opens the scene and lets it fade in, the pointer off the board.
    void Open(int nScene)
    {
        ASSERT_TRUE(m_level->SetActiveFrameByPath(games5::SCENES[nScene].path));
        m_play.MoveTo(40.0f, 560.0f);
        m_play.RunFor(1.0f);
    }
    // The corner shared by the four cells of the block anchored at (row, col): where its stud lies.
    static int CornerX(int nCol)
    {
        return static_cast<int>(games5::BLOCKS_X + games5::BLOCK_CELL * (nCol + 1));
    }
    static int CornerY(int nRow)
    {
        return static_cast<int>(games5::BLOCKS_Y + games5::BLOCK_CELL * (nRow + 1));
    }
    // Whether a stud's gold shows just beside that corner.
    bool GoldAt(int nRow, int nCol)
    {
        const std::uint32_t rgb = Rgb(CornerX(nCol) + 4, CornerY(nRow) + 4);
        const std::uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 0xF0 && g > 0xA8 && g < 0xD8 && b < 0x40;
    }
};

TEST_F(GamesLevel5BlocksTest, EveryBlockTheCheckerboardPictureTurnsIsMarkedBeforeThePointerComes)
{
    Open(1);
    auto* pGame = Game<CGGameRotateRectLevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetActiveBlock(), -1) << "nothing under the pointer";
    Shot("blocks_studs");
    const std::vector<int> anchors = pGame->CheckerboardAnchors();
    ASSERT_EQ(anchors.size(), 5u);
    for (int nRow = 0; nRow + 1 < games5::BLOCK_SIDE; ++nRow)
        for (int nCol = 0; nCol + 1 < games5::BLOCK_SIDE; ++nCol)
        {
            const bool blTurns = (nRow + nCol) % 2 == 0;
            EXPECT_EQ(GoldAt(nRow, nCol), blTurns) << nRow << ", " << nCol;
        }
    // A click on a stud turns its block: the stud takes no input of its own.
    const int a = anchors[2]; // the middle block, (1, 1)
    const std::vector<std::int32_t> before = pGame->GetTiles();
    Click(static_cast<float>(CornerX(a % 4)), static_cast<float>(CornerY(a / 4)), 0.6f);
    const std::vector<std::int32_t>& after = pGame->GetTiles();
    const auto at = [](const std::vector<std::int32_t>& tiles, int i)
    { return tiles[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(at(after, a + 1), at(before, a));
    EXPECT_EQ(at(after, a + 5), at(before, a + 1));
    EXPECT_EQ(at(after, a + 4), at(before, a + 5));
    EXPECT_EQ(at(after, a), at(before, a + 4));
}

TEST_F(GamesLevel5BlocksTest, TheSimplePictureTurnsEverySquareAndMarksNone)
{
    Open(2);
    Shot("simple_blocks_unmarked");
    for (int nRow = 0; nRow + 1 < games5::BLOCK_SIDE; ++nRow)
        for (int nCol = 0; nCol + 1 < games5::BLOCK_SIDE; ++nCol)
            EXPECT_FALSE(GoldAt(nRow, nCol)) << nRow << ", " << nCol;
}

} // namespace
