// The shared pieces of the mini-games: the tile grid's geometry and its work within the budget, the tile
// pictures and the misplaced count, the bounded deal loop, the seven-cell board and its atlas, the
// bounded cell readers, what every game's Clear leaves (its frame and parent) and what each game keeps of
// the renderer and sound manager.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/GRecordStream.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "minigames/SevenCellBoard.h"
#include "minigames/TileGrid.h"
#include "render/GERenderer.h"
#include "sound/GSndManager.h"

using namespace GE20;
using MiniGameTest::Bytes;

namespace
{

TEST(TileGrid, CellAtAPoint)
{
    // A 3 x 4 board of 100 x 50 cells: 400 x 150.
    const CGTileGrid grid(3, 4);
    const struct
    {
        float x, y;
        int cell;
    } cases[] = {
        {0, 0, 0},       {99.9f, 49.9f, 0}, {100, 0, 1}, // a line between cells belongs to the right one
        {400, 0, 3},                                     // the right edge: the last column, not row 1's first
        {400, 150, 11},  {399, 149, 11},    {0, 150, 8}, // the bottom edge: the last row
        {-0.5f, 10, -1}, {400.5f, 10, -1},  {10, -1, -1}, {10, 150.5f, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.CellAt(c.x, c.y, 100, 50), c.cell) << c.x << ", " << c.y;
    // Cells without size and grids without cells have no cell anywhere.
    EXPECT_EQ(grid.CellAt(0, 0, 0, 50), -1);
    EXPECT_EQ(CGTileGrid(0, 4).CellAt(0, 0, 100, 50), -1);
}

TEST(TileGrid, AnySidesAreServedAndTheirCellsCountedIn64Bits)
{
    const struct
    {
        int rows, cols;
        std::int64_t cells;
    } cases[] = {
        {1, 65, 65},
        {1025, 1024, 1049600},
        {65536, 65536, std::int64_t{1} << 32}, // the product does not fit in 32 bits
        {INT_MAX, INT_MAX, std::int64_t{INT_MAX} * INT_MAX},
        {0, 4, 0}, // not laid out yet
        {-3, 4, 0},
        {-3, -3, 0},
        {4, INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGTileGrid(c.rows, c.cols).GetCellCount(), c.cells) << c.rows << " x " << c.cols;
    // A 1 x 65 grid's last cell is reached by a point; on a grid of more cells than an int numbers,
    // a point on a cell past the int range names none, and the neighbour past it is none either.
    EXPECT_EQ(CGTileGrid(1, 65).CellAt(6450, 50, 100, 100), 64);
    const CGTileGrid huge(65536, 65536);
    EXPECT_EQ(huge.CellAt(5.5f, 0.5f, 1, 1), 5);
    EXPECT_EQ(huge.CellAt(0.5f, 40000.5f, 1, 1), -1);
    EXPECT_EQ(huge.Neighbour(INT_MAX - 65535, EGTileDir_Down), -1);
    EXPECT_EQ(huge.Neighbour(INT_MAX - 65535, EGTileDir_Right), INT_MAX - 65534);
}

// Laying a board takes a unit of the work budget a cell: one past what is left is not laid, and the
// cells stay as they stood. A frame's loop runs as far as its budget holds.
TEST(TileGrid, BoardsAreLaidAndDrawnWithinTheWorkBudget)
{
    CGWorkBudget budget(10);
    std::vector<std::int32_t> cells{7};
    EXPECT_TRUE(CGTileGrid(2, 3).LayHome(cells, budget));
    EXPECT_EQ(cells, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(CGTileGrid(2, 3).LayHome(cells, budget)) << "4 units left";
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_FALSE(CGTileGrid(65536, 65536).LayHome(cells, budget));

    int nCalls = 0;
    std::int64_t nLast = -1;
    CGWorkBudget frame(10);
    GEMiniGame_ForEachWithin(frame, 4, [&](std::int64_t i) { ++nCalls, nLast = i; });
    EXPECT_EQ(nCalls, 4);
    GEMiniGame_ForEachWithin(frame, std::int64_t{INT_MAX} * INT_MAX,
                             [&](std::int64_t i) { ++nCalls, nLast = i; });
    EXPECT_EQ(nCalls, 10) << "the two loops share the frame's budget";
    EXPECT_EQ(nLast, 5);
}

TEST(TileGrid, NeighboursStopAtTheBorder)
{
    const CGTileGrid grid(2, 3);
    // Cell 2 is the top row's last: nothing right, nothing up.
    EXPECT_EQ(grid.Neighbour(2, EGTileDir_Right), -1);
    EXPECT_EQ(grid.Neighbour(2, EGTileDir_Left), 1);
    EXPECT_EQ(grid.Neighbour(2, EGTileDir_Up), -1);
    EXPECT_EQ(grid.Neighbour(2, EGTileDir_Down), 5);
    // Cells 2 and 3 follow each other but lie in different rows.
    EXPECT_FALSE(grid.AreNeighbours(2, 3));
    EXPECT_TRUE(grid.AreNeighbours(1, 4));
    EXPECT_FALSE(grid.AreNeighbours(0, -1));
}

TEST(TileGrid, TilePicturesAndMisplacedCount)
{
    SGQuadUV uv;
    // Tile 5 of a picture 4 tiles wide, 32 x 16 texels each, in a 128 x 64 texture: column 1, row 1.
    ASSERT_TRUE(GETileGrid_TileUV(5, 4, 32, 16, 128, 64, uv));
    EXPECT_FLOAT_EQ(uv.uLeft, 0.25f);
    EXPECT_FLOAT_EQ(uv.vTop, 0.25f);
    EXPECT_FLOAT_EQ(uv.uRight, 0.5f);
    EXPECT_FLOAT_EQ(uv.vBottom, 0.5f);
    // The grid games' pieces and picture width are signed: piece k lies in column k mod width and row
    // k div width, each with the sign the division gives. Only a width of 0 draws nothing.
    const struct
    {
        std::int32_t tile;
        int cols;
        float col, row;
    } pieces[] = {
        {-1, 4, -1, 0}, // not 4294967295, in row 1073741823
        {-5, 4, -1, -1},
        {5, -4, 1, -1}, // a negative width counts the rows downwards
        {-6, -4, -2, 1},
        {INT_MIN, -1, 0, 2147483648.0f}, // the one quotient past the int range, taken as it is
        {INT_MAX, 1, 0, 2147483647.0f},
    };
    for (const auto& p : pieces)
    {
        SCOPED_TRACE(std::to_string(p.tile) + " at " + std::to_string(p.cols));
        ASSERT_TRUE(GETileGrid_TileUV(p.tile, p.cols, 32, 16, 128, 64, uv));
        EXPECT_FLOAT_EQ(uv.uLeft, p.col * 32 / 128);
        EXPECT_FLOAT_EQ(uv.vTop, p.row * 16 / 64);
        EXPECT_FLOAT_EQ(uv.uRight, (p.col * 32 + 32) / 128);
        EXPECT_FLOAT_EQ(uv.vBottom, (p.row * 16 + 16) / 64);
    }
    EXPECT_FALSE(GETileGrid_TileUV(5, 0, 32, 16, 128, 64, uv));
    // The sliding-tile boards keep them unsigned: tile -1 is 4294967295, in column 3 of row 1073741823;
    // a width of -1 is 4294967295 columns, tile 5 in its row 0. No picture grid or an empty texture:
    // nothing to draw.
    ASSERT_TRUE(GETileGrid_TileUVUnsigned(-1, 4, 32, 16, 128, 64, uv));
    EXPECT_FLOAT_EQ(uv.uLeft, 0.75f);
    EXPECT_FLOAT_EQ(uv.vTop, 1073741823.0f * 16.0f / 64.0f);
    ASSERT_TRUE(GETileGrid_TileUVUnsigned(5, -1, 32, 16, 128, 64, uv));
    EXPECT_FLOAT_EQ(uv.uLeft, 1.25f);
    EXPECT_FLOAT_EQ(uv.vTop, 0.0f);
    EXPECT_FALSE(GETileGrid_TileUVUnsigned(5, 0, 32, 16, 128, 64, uv));
    EXPECT_FALSE(GETileGrid_TileUVUnsigned(5, 4, 32, 16, 0, 64, uv));

    const std::vector<std::int32_t> cells = {0, 2, 1, 8, 4, -1};
    EXPECT_EQ(GETileGrid_CountMisplaced(cells), 4);
    EXPECT_EQ(GETileGrid_CountMisplaced(cells, 8), 3);
    EXPECT_EQ(GETileGrid_CountMisplaced(cells, -1), 3);
    // One cell's part of that count; a cell off the cells counts nothing.
    EXPECT_EQ(GETileGrid_CountMisplacedAt(cells, 1, 8), 1);
    EXPECT_EQ(GETileGrid_CountMisplacedAt(cells, 3, 8), 0);
    EXPECT_EQ(GETileGrid_CountMisplacedAt(cells, 6, 8), 0);
}

TEST(MiniGameDeal, DealsAgainOnlyWhileSolvedAndNeverForever)
{
    int nDeals = 0;
    EXPECT_EQ(GEMiniGame_DealUntilUnsolved([&] { return ++nDeals < 3 ? 0 : 5; }), 5);
    EXPECT_EQ(nDeals, 3);
    nDeals = 0;
    EXPECT_EQ(GEMiniGame_DealUntilUnsolved([&] { return ++nDeals, 0; }), 0);
    EXPECT_EQ(nDeals, GEMINIGAME_MAX_DEALS);
}

TEST(SevenCellBoard, LayoutsMovesAndOffsets)
{
    CGSevenCellBoard board;
    EXPECT_FALSE(board.IsExchanged());
    EXPECT_FALSE(board.MovePiece(0, 1)); // cell 1 is full
    board.Cell(2).fSlideOffset = 3.0f;
    ASSERT_TRUE(board.MovePiece(2, 3));
    EXPECT_EQ(board.Cell(3).nKind, EGSevenCellKind_First);
    EXPECT_EQ(board.Cell(2).nKind, EGSevenCellKind_Empty);
    EXPECT_EQ(board.Cell(2).fSlideOffset, 0.0f);
    EXPECT_FALSE(board.MovePiece(2, 7));

    board.Cell(0).fSlideOffset = 1.0f;
    board.Cell(1).fSlideOffset = -1.5f;
    board.StepOffsets(1.2f);
    EXPECT_EQ(board.Cell(0).fSlideOffset, 0.0f);
    EXPECT_FLOAT_EQ(board.Cell(1).fSlideOffset, -0.3f);

    board.SetExchangedLayout();
    EXPECT_TRUE(board.IsExchanged());
}

TEST(SevenCellBoard, AtlasTable)
{
    const CGVector2 ext(0.5f, 1.0f);
    const struct
    {
        int type, kind;
        bool hovered;
        float l, t, r, b;
    } cases[] = {
        {1, 1, false, 0, 0, 0.25f, 0.5f},   {1, 1, true, 0.25f, 0, 0.5f, 0.5f},
        {1, 2, false, 0, 0.5f, 0.25f, 1},   {1, 2, true, 0.25f, 0.5f, 0.5f, 1},
        {2, 1, false, 0, 0, 0.125f, 1},     {2, 1, true, 0.125f, 0, 0.25f, 1},
        {2, 2, false, 0.25f, 0, 0.375f, 1}, {2, 2, true, 0.375f, 0, 0.5f, 1},
    };
    for (const auto& c : cases)
    {
        SGQuadUV uv;
        ASSERT_TRUE(GESevenCell_PieceUV(c.type, c.kind, c.hovered, ext, uv));
        EXPECT_FLOAT_EQ(uv.uLeft, c.l);
        EXPECT_FLOAT_EQ(uv.vTop, c.t);
        EXPECT_FLOAT_EQ(uv.uRight, c.r);
        EXPECT_FLOAT_EQ(uv.vBottom, c.b);
    }
    SGQuadUV uv;
    EXPECT_FALSE(GESevenCell_PieceUV(1, 0, false, ext, uv));
    EXPECT_FALSE(GESevenCell_PieceUV(3, 1, false, ext, uv));
}

TEST(SevenCellBoard, FirstCellUnderAPointWins)
{
    CGRect rects[CGSevenCellBoard::CELL_COUNT];
    for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
        rects[i] = CGRect(i * 50.0f, 0, i * 50.0f + 60.0f, 40); // each overlaps the next by 10
    EXPECT_EQ(GESevenCell_CellAt(rects, 100, 10, 155, 20), 0);  // moved by (100, 10)
    EXPECT_EQ(GESevenCell_CellAt(rects, 0, 0, 55, 20), 0);      // in 0 and 1: the lower wins
    EXPECT_EQ(GESevenCell_CellAt(rects, 0, 0, 60, 40), 0);      // edges included
    EXPECT_EQ(GESevenCell_CellAt(rects, 0, 0, 65, 40), 1);
    EXPECT_EQ(GESevenCell_CellAt(rects, 0, 0, 400, 20), -1);
}

class CellReaderTest : public MiniGameTest::MiniGameFixture
{
};

TEST_F(CellReaderTest, ReadsBoardsOfAnySizeAfterTheCellsHeldAndCountsThatFit)
{
    // Both readers add the cells read after those held. An int32 count below 0 holds no cell, and the
    // reading goes on in step; a uint32 count is that many cells, so one past the file is refused.
    const struct
    {
        const char* what;
        Bytes bytes;
        bool ok, okDword;
        std::size_t cells;
    } cases[] = {
        {"a whole board", Bytes().Int(2).Int(1).Int(0), true, true, 2},
        {"no board yet", Bytes().Int(0), true, true, 0},
        {"another size", Bytes().Int(1).Int(0), true, true, 1},
        {"a count past the file", Bytes().Int(2).Int(1), false, false, 0},
        {"a negative count", Bytes().Int(-2).Int(5), true, false, 0},
        {"all bits set", Bytes().Int(-1).Int(5), true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool blDword : {false, true})
        {
            CGFile file;
            OpenBytes(file, c.bytes.s, std::string(c.what) + (blDword ? "+" : "") + ".bin");
            CGRecordReader in(file);
            std::vector<std::int32_t> cells{7};
            const bool blOk = blDword ? GEMiniGame_AppendDwordCells(in, cells, u"CTest")
                                      : GEMiniGame_AppendCells(in, cells, u"CTest");
            EXPECT_EQ(blOk, blDword ? c.okDword : c.ok);
            if (blOk)
            {
                EXPECT_EQ(cells.size(), c.cells + 1u);
                EXPECT_EQ(cells.front(), 7);
            }
        }
    }
    EXPECT_TRUE(LogHas("CTest::LoadBinary() error: 2 elements cannot fit in the rest of the file"));
    EXPECT_TRUE(LogHas("CTest::LoadBinary() error: 4294967295 elements cannot fit in the rest of the file"));
}

// An element list reads as many elements as its count says, a count below 0 as none and the record
// read on in step; only a count the rest of the file cannot hold fails the reader.
TEST_F(CellReaderTest, ElementListsReadTheirCountAndNoneForANegativeOne)
{
    const struct
    {
        const char* what;
        Bytes bytes;
        bool ok;
        int read;
    } cases[] = {
        {"two elements, one absent", Bytes().Int(2).Int(1).Int(7).Int(0).Int(99), true, 1},
        {"no element", Bytes().Int(0).Int(99), true, 0},
        {"a negative count", Bytes().Int(-3).Int(99), true, 0},
        {"a count past the file", Bytes().Int(1000).Int(1), false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGFile file;
        OpenBytes(file, c.bytes.s, std::string(c.what) + ".elements.bin");
        CGRecordReader in(file);
        int read = 0;
        EXPECT_EQ(GEMiniGame_ReadElements(in, 4, u"CTest",
                                          [&](CGRecordReader& one)
                                          {
                                              std::int32_t value = 0;
                                              ++read;
                                              return one.Int(value).Ok() && value == 7;
                                          }),
                  c.ok);
        EXPECT_EQ(read, c.read);
        if (c.ok)
        {
            // The field after the list is read in step.
            std::int32_t after = 0;
            EXPECT_TRUE(in.Int(after).Ok());
            EXPECT_EQ(after, 99);
        }
    }
    EXPECT_TRUE(LogHas("CTest::LoadBinary() error: 1000 elements cannot fit in the rest of the file"));
}

using GameHoldingsTest = MiniGameTest::MiniGameFixture;

// Clear releases what a game holds of its own and keeps its frame and its parent (but the colouring
// page's, which ends with the level object's own Clear, and the scanner's, a container's).
TEST_F(GameHoldingsTest, EveryGameKeepsItsFrameAndParent)
{
    for (int nClassID : {EGLevObjClass_Game15,          EGLevObjClass_GameSimple15,
                         EGLevObjClass_GameTriplets,    EGLevObjClass_GameClock,
                         EGLevObjClass_Catalog,         EGLevObjClass_Puzzle,
                         EGLevObjClass_Lever,           EGLevObjClass_GameEight,
                         EGLevObjClass_LightsTrigger,   EGLevObjClass_GameSound,
                         EGLevObjClass_GameDice,        EGLevObjClass_GameMemorizer,
                         EGLevObjClass_GameSimilarity,  EGLevObjClass_GameRings,
                         EGLevObjClass_GameCleaning,    EGLevObjClass_GameGearWheel,
                         EGLevObjClass_GameSudoku4x4,   EGLevObjClass_LogicPuzzle,
                         EGLevObjClass_GamePipe,        EGLevObjClass_GameConstruct,
                         EGLevObjClass_GameLabyrinth,   EGLevObjClass_GamePipeExt,
                         EGLevObjClass_GameTripletsExt, EGLevObjClass_GameDirectTriplets,
                         EGLevObjClass_GameRotateRect,  EGLevObjClass_GameSimpleRotateRect,
                         EGLevObjClass_GameGraph})
    {
        SCOPED_TRACE(nClassID);
        Held<CGLevelFrame> frame(new CGLevelFrame());
        Held<CGLevelObject> parent(new CGLevelObject());
        MiniGameTest::HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(nClassID));
        ASSERT_TRUE(game);
        game->SetFrame(frame.get());
        game->SetParentObject(parent.get());
        game->Clear();
        EXPECT_EQ(game->GetFrame(), frame.get());
        EXPECT_EQ(game->GetParentObject(), parent.get());
    }
}

// AttachResources keeps the renderer, the sound manager, both or neither, as each game uses them (the
// scanner is a container: its children take them).
TEST_F(GameHoldingsTest, EachGameKeepsTheResourcesItUses)
{
    const struct
    {
        int classID;
        bool renderer, sounds;
    } cases[] = {
        {EGLevObjClass_Game15, true, true},
        {EGLevObjClass_GameSimple15, true, false},
        {EGLevObjClass_GameTriplets, true, false},
        {EGLevObjClass_GameClock, false, false},
        {EGLevObjClass_Catalog, true, true},
        {EGLevObjClass_Puzzle, false, true},
        {EGLevObjClass_Lever, false, false},
        {EGLevObjClass_GameEight, true, false},
        {EGLevObjClass_LightsTrigger, false, false},
        {EGLevObjClass_GameSound, false, true},
        {EGLevObjClass_GameDice, true, false},
        {EGLevObjClass_GameMemorizer, false, true},
        {EGLevObjClass_GameSimilarity, false, true},
        {EGLevObjClass_GameRings, false, false},
        {EGLevObjClass_GameCleaning, true, true},
        {EGLevObjClass_GameGearWheel, true, true},
        {EGLevObjClass_GameSudoku4x4, true, true},
        {EGLevObjClass_LogicPuzzle, false, true},
        {EGLevObjClass_GamePipe, false, true},
        {EGLevObjClass_GameConstruct, false, true},
        {EGLevObjClass_GameLabyrinth, true, true},
        {EGLevObjClass_GamePipeExt, false, true},
        {EGLevObjClass_GameTripletsExt, false, true},
        {EGLevObjClass_GamePainting, true, true},
        {EGLevObjClass_GameDirectTriplets, true, true},
        {EGLevObjClass_GameRotateRect, true, true},
        {EGLevObjClass_GameSimpleRotateRect, true, true},
        {EGLevObjClass_GameGraph, true, true},
    };
    MiniGameTest::GameSounds sounds(m_dir.Path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        MiniGameTest::HeldObject<CGMiniGameLevelObject> game(
            static_cast<CGMiniGameLevelObject*>(GELevel_CreateLevelObject(c.classID)));
        ASSERT_TRUE(game);
        game->AttachResources(m_renderer, sounds.Manager());
        EXPECT_EQ(game->GetRenderer(), c.renderer ? m_renderer : nullptr);
        EXPECT_EQ(game->GetSndManager(), c.sounds ? sounds.Manager() : nullptr);
    }
}

} // namespace
