// The maze, a block-turning game and the graph drawn mid-play on the offscreen device, each frame
// written to <build>/tests/screenshots/ and its pixels checked: the maze's token halfway through its
// slide and the editing grid with its open cells; the dealt picture, the block mark and four tiles
// halfway through a turn; the graph's tiles on their nodes, the hovered one in its second look and a
// tile sliding between two nodes. The direct triplets' pieces from their atlas, and nothing without it.

#include <cstdint>

#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDirectTripletsLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "objects/ObjectDrawFixture.h"
#include "platform/WinText.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

constexpr std::uint32_t YELLOW = 0xFFFF00;
const std::uint32_t s_TileColors[4] = {RED, GREEN, BLUE, YELLOW};

class TurningGamesDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // A picture of 2 x 2 tiles of 64 texels: red, green, blue and yellow.
        WriteTexture("tiles.png",
                     RenderTest::MakePicture(128, 128,
                                             [](int x, int y)
                                             { return 0xFF000000u | s_TileColors[(y / 64) * 2 + x / 64]; }));
        WriteTexture("white.png", RenderTest::MakePicture(64, 64, [](int, int) { return 0xFFFFFFFFu; }));
        WriteTexture("token.png", RenderTest::MakePicture(64, 64, [](int, int) { return 0xFFFFFF00u; }));
        // Graph tiles: four columns of 32 texels in the tile colours, their hovered look white below.
        WriteTexture("graph.png", RenderTest::MakePicture(128, 64,
                                                          [](int x, int y) {
                                                              return y < 32
                                                                         ? 0xFF000000u | s_TileColors[x / 32]
                                                                         : 0xFFFFFFFFu;
                                                          }));
    }
    void Draw(CGLevelObject* pGame, const std::string& shot)
    {
        BeginFrame();
        EXPECT_TRUE(pGame->Render(m_renderer));
        EndFrame();
        SaveScreenshot(shot);
    }
    void Send(CGLevelObject* pGame, const char16_t* pszCmd)
    {
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszCmd);
        pGame->OnEvent(event.get());
    }
    // Whether a pixel of the column x between y0 and y1 has the colour.
    bool ColumnHas(int x, int y0, int y1, std::uint32_t rgb)
    {
        for (int y = y0; y <= y1; ++y)
            if (Near(Rgb(x, y), rgb, 8))
                return true;
        return false;
    }
};

TEST_F(TurningGamesDrawTest, MazeTokenMidSlideAndTheEditingGrid)
{
    // 3 x 3 cells of 100 units centred on (400, 300): the grid's left-top corner is (250, 150).
    HeldObject<CGGameLabyrinthLevelObject> maze(
        LevelTest::Create<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth));
    maze->AttachResources(m_renderer, nullptr);
    maze->m_vPos.Set(400, 300, 0);
    maze->m_fTileWidth = maze->m_fTileHeight = 100;
    maze->m_fFishkaWidth = maze->m_fFishkaHeight = 60;
    maze->m_nRows = maze->m_nCols = 3;
    maze->Cells() = {1, 1, 0, 0, 0, 1, 1, 0, 1};
    maze->m_nFinishRow = maze->m_nFinishCol = 2;
    maze->m_strTexFilename.Assign(u"token.png");
    ASSERT_TRUE(maze->LoadTextures());
    maze->Reset();
    Send(maze.get(), GELABYRINTH_CMD_RIGHT);
    maze->OnTimeUpdate(1, 0.25f);
    Draw(maze.get(), "turning_maze_sliding.png");
    // Halfway from cell (0, 0) to (0, 1): centred at (350, 200), 60 units wide.
    EXPECT_TRUE(Near(Rgb(350, 200), YELLOW));
    EXPECT_TRUE(Near(Rgb(324, 176), YELLOW));
    EXPECT_EQ(Rgb(300, 200), BLACK);
    EXPECT_EQ(Rgb(400, 200), BLACK);
    maze->OnTimeUpdate(2, 0.3f);
    Draw(maze.get(), "turning_maze_arrived.png");
    EXPECT_TRUE(Near(Rgb(400, 200), YELLOW));

    // Editing: the grid in green, the open cells under a translucent red, no token.
    maze->m_blEditingMode = true;
    Draw(maze.get(), "turning_maze_editing.png");
    EXPECT_EQ(Rgb(400, 200) & 0x00FFFF, 0u);
    EXPECT_GT(Rgb(400, 200) >> 16, 0x80u); // open cell (0, 1)
    EXPECT_EQ(Rgb(300, 300), BLACK);       // wall (1, 0)
    // The lines between walls: below cell (1, 1), and left of it.
    EXPECT_TRUE(RowHas(350, 360, 440, GREEN) || RowHas(349, 360, 440, GREEN));
    EXPECT_TRUE(ColumnHas(350, 260, 340, GREEN) || ColumnHas(349, 260, 340, GREEN));

    // No rows: the grid is one line high, at the position's y, and its first line is drawn.
    maze->m_nRows = 0;
    Draw(maze.get(), "turning_maze_editing_no_rows.png");
    EXPECT_TRUE(RowHas(300, 260, 540, GREEN) || RowHas(299, 260, 540, GREEN));
    EXPECT_EQ(Rgb(400, 200), BLACK);
}

TEST_F(TurningGamesDrawTest, BlocksDealtMarkedAndHalfwayThroughATurn)
{
    // 2 x 2 cells of 100 units at (100, 100); one clockwise deal turn of the only block.
    HeldObject<CGGameRotateRectLevelObject> game(
        LevelTest::Create<CGGameRotateRectLevelObject>(EGLevObjClass_GameRotateRect));
    game->AttachResources(m_renderer, nullptr);
    game->m_vPos.Set(100, 100, 0);
    game->m_rcGame = CGRect(0, 0, 200, 200);
    game->m_nRows = game->m_nCols = game->m_nTexCols = 2;
    game->m_fTileWidth = game->m_fTileHeight = 64;
    game->m_nGenerateTurnCount = 1;
    game->m_strGameTexFilename.Assign(u"tiles.png");
    game->m_strOverRectTexFilename.Assign(u"white.png");
    ASSERT_TRUE(game->LoadTextures());
    game->Reset();
    ASSERT_EQ(game->GetTiles(), (std::vector<std::int32_t>{2, 0, 3, 1}));
    Draw(game.get(), "turning_blocks_dealt.png");
    const int cx[4] = {150, 250, 150, 250}, cy[4] = {150, 150, 250, 250};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Rgb(cx[i], cy[i]), s_TileColors[game->GetTiles()[static_cast<std::size_t>(i)]]))
            << i;

    // The block under the mouse is marked by the overlay over its four cells.
    game->OnMouseMove(200, 200, 0);
    ASSERT_EQ(game->GetActiveBlock(), 0);
    Draw(game.get(), "turning_blocks_marked.png");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Rgb(cx[i], cy[i]), WHITE)) << i;

    // A turn halfway: each tile half a cell back towards the cell it came from; no mark meanwhile.
    ASSERT_TRUE(game->OnMouseLBtnDown(200, 200, 1));
    game->OnTimeUpdate(1, 0.25f);
    Draw(game.get(), "turning_blocks_turning.png");
    const std::vector<std::int32_t>& tiles = game->GetTiles();
    // The top-right tile, come from the top left, covers the middle of the top row; the bottom-left
    // one, come from the bottom right, the middle of the bottom row.
    EXPECT_TRUE(Near(Rgb(200, 125), s_TileColors[tiles[1]]));
    EXPECT_TRUE(Near(Rgb(200, 275), s_TileColors[tiles[2]]));
    EXPECT_EQ(Rgb(110, 110), BLACK); // the top-left tile has left the corner, slid half a cell down
}

TEST_F(TurningGamesDrawTest, GraphTilesOnTheirNodesHoverAndASlide)
{
    // Four nodes on a circle of 100 about (400, 300), tiles of 40 units; node 3 stays empty.
    HeldObject<CGGameGraphLevelObject> graph(
        LevelTest::Create<CGGameGraphLevelObject>(EGLevObjClass_GameGraph));
    graph->AttachResources(m_renderer, nullptr);
    graph->m_vPos.Set(400, 300, 0);
    graph->m_fRadius = 100;
    graph->m_vRealTileSize = CGVector2(40, 40);
    graph->m_vTexTileSize = CGVector2(32, 32);
    graph->m_nGenerateShift = 0;
    graph->m_strTexFilename.Assign(u"graph.png");
    ASSERT_TRUE(graph->LoadTextures());
    for (int i = 0; i < 4; ++i)
    {
        graph->AddArrayElement(u"m_arrNodes");
        graph->Node(i)->m_nTrueID = i == 3 ? -1 : i;
        graph->Node(i)->m_arrNeighbours = {(i + 1) % 4, (i + 3) % 4};
    }
    const int tiles[4] = {1, 0, 2, -1};
    for (int i = 0; i < 4; ++i)
        graph->Node(i)->m_nCurID = tiles[i];
    graph->Reset();
    ASSERT_EQ(graph->GetWrongCount(), 2);
    graph->OnMouseMove(500, 300, 0);
    Draw(graph.get(), "turning_graph.png");
    EXPECT_TRUE(Near(Rgb(500, 300), WHITE));           // node 0, hovered
    EXPECT_TRUE(Near(Rgb(400, 400), s_TileColors[0])); // node 1
    EXPECT_TRUE(Near(Rgb(300, 300), s_TileColors[2])); // node 2
    EXPECT_EQ(Rgb(400, 200), BLACK);                   // node 3, empty

    // Node 2's tile slides to the empty node 3: halfway it stands between them.
    ASSERT_TRUE(graph->OnMouseLBtnDown(300, 300, 1));
    graph->OnTimeUpdate(1, 0.25f);
    Draw(graph.get(), "turning_graph_sliding.png");
    EXPECT_TRUE(Near(Rgb(350, 250), s_TileColors[2]));
    EXPECT_EQ(Rgb(300, 300), BLACK);
    EXPECT_EQ(Rgb(400, 200), BLACK);
}

// Seven 40-unit cells 50 apart at (100, 100): the pieces are drawn from the atlas; a game whose atlas is
// missing draws nothing (no untextured squares).
TEST_F(TurningGamesDrawTest, DirectTripletsDrawTheirAtlasOrNothing)
{
    HeldObject<CGGameDirectTripletsLevelObject> game(
        LevelTest::Create<CGGameDirectTripletsLevelObject>(EGLevObjClass_GameDirectTriplets));
    game->AttachResources(m_renderer, nullptr);
    game->m_vPos.Set(100, 100, 0);
    game->m_rcGame = CGRect(0, 0, 350, 40);
    game->m_fTileWidth = game->m_fTileHeight = 40;
    game->m_strTexFilename.Assign(u"white.png");
    ASSERT_TRUE(game->LoadTextures());
    Draw(game.get(), "minigame_direct_triplets.png");
    const std::uint32_t expected[7] = {WHITE, WHITE, WHITE, BLACK, WHITE, WHITE, WHITE};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Near(Rgb(125 + 50 * i, 120), expected[i])) << i;

    for (const char16_t* pszAtlas : {u"", u"missing.png"})
    {
        game->m_strTexFilename.Assign(pszAtlas);
        EXPECT_FALSE(game->LoadTextures());
        Draw(game.get(), "minigame_direct_triplets_no_atlas.png");
        EXPECT_EQ(LitPixels(0, 0, 799, 599), 0);
    }
}

} // namespace
