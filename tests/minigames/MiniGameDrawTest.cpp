// The four games drawn mid-play on the offscreen device, each frame written to
// <build>/tests/screenshots/ and its pixels checked: every tile where the board says, the hovered and
// selected looks, the sliding tiles halfway, the pieces by kind, the catalogue's marks; and the world
// matrix each leaves to the objects drawn after it. Textures named as properties, over a lost device.

#include <cstdint>

#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsLevelObject.h"
#include "objects/ObjectDrawFixture.h"
#include "platform/WinText.h"
#include "render/GERResKind.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

constexpr std::uint32_t YELLOW = 0xFFFF00, CYAN = 0x00FFFF, MAGENTA = 0xFF00FF;
// The colour of tile t of the 2 x 2 pictures.
const std::uint32_t s_TileColors[4] = {RED, GREEN, BLUE, YELLOW};

class MiniGameDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // A picture of 2 x 2 tiles of 64 texels, red, green, blue and yellow; its highlight all white.
        WriteTexture("tiles.png",
                     RenderTest::MakePicture(128, 128,
                                             [](int x, int y)
                                             { return 0xFF000000u | s_TileColors[(y / 64) * 2 + x / 64]; }));
        WriteTexture("white.png", RenderTest::MakePicture(128, 128, [](int, int) { return 0xFFFFFFFFu; }));
        WriteTexture("grey.png", RenderTest::MakePicture(128, 128, [](int, int) { return 0xFF808080u; }));
    }
    void Draw(CGLevelObject* pGame, const std::string& shot)
    {
        BeginFrame();
        CGMatrix4 mtxHolder;
        mtxHolder.SetTranslation(3, 4, 0);
        m_renderer->SetWorldMatrix(mtxHolder);
        EXPECT_TRUE(pGame->Render(m_renderer));
        // What the game pushed it popped: the holder's matrix is back for the objects after it.
        EXPECT_EQ(m_renderer->GetWorldMatrix().m[3][0], 3.0f);
        EXPECT_EQ(m_renderer->GetWorldMatrix().m[3][1], 4.0f);
        mtxHolder.SetIdentity();
        m_renderer->SetWorldMatrix(mtxHolder);
        EndFrame();
        SaveScreenshot(shot);
    }
    // A fifteen of 2 x 2 cells of 100 units at (100, 100), its tiles 64 texels, held by the renderer.
    CGGame15LevelObject* NewFifteen()
    {
        auto* pGame = LevelTest::Create<CGGame15LevelObject>(EGLevObjClass_Game15);
        pGame->AttachResources(m_renderer, nullptr);
        pGame->m_vPos.Set(100, 100, 0);
        pGame->m_rcGame = CGRect(0, 0, 200, 200);
        pGame->m_nRows = pGame->m_nCols = 2;
        pGame->m_nEmptyRow = pGame->m_nEmptyCol = 1;
        pGame->m_fTileWidth = pGame->m_fTileHeight = 64;
        return pGame;
    }
    // The centre of cell i of a 2 x 2 board of 100-unit cells at (100, 100).
    static int CX(int i) { return 150 + 100 * (i % 2); }
    static int CY(int i) { return 150 + 100 * (i / 2); }
};

TEST_F(MiniGameDrawTest, FifteenMidPlayEveryTileWhereTheBoardSays)
{
    HeldObject<CGGame15LevelObject> game(NewFifteen());
    game->m_strStateTexFilename.Assign(u"tiles.png");
    game->m_strOverTexFilename.Assign(u"white.png");
    ASSERT_TRUE(game->LoadTextures());
    WinSrand(5);
    game->Shuffle();
    const int nGap = game->GetGap();
    const int nMovable = nGap ^ 1; // the neighbour in the same row
    game->OnMouseMove(static_cast<float>(CX(nMovable)), static_cast<float>(CY(nMovable)), 0);
    ASSERT_EQ(game->GetHoveredCell(), nMovable);
    Draw(game.get(), "minigame_fifteen.png");
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const std::uint32_t expected = i == nGap ? BLACK
                                       : i == nMovable
                                           ? WHITE
                                           : s_TileColors[game->GetCells()[static_cast<std::size_t>(i)]];
        EXPECT_TRUE(Near(Rgb(CX(i), CY(i)), expected));
    }
    EXPECT_EQ(Rgb(CX(0) - 60, CY(0)), BLACK); // left of the board

    // Skipped with the gap's tile shown: the whole picture, all four tiles home.
    game->Skip();
    Draw(game.get(), "minigame_fifteen_finished.png");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Rgb(CX(i), CY(i)), s_TileColors[i])) << i;
}

// A texture name set as a property loads at once; a lost device takes the textures (managed ones only)
// and the new one brings them back.
TEST_F(MiniGameDrawTest, TextureNamesLoadAndSurviveALostDevice)
{
    HeldObject<CGGame15LevelObject> game(NewFifteen());
    game->Skip();
    const auto drawn = [&]
    {
        BeginFrame();
        EXPECT_TRUE(game->Render(m_renderer));
        EndFrame();
        return LitPixels(100, 100, 299, 299);
    };
    EXPECT_EQ(drawn(), 0);
    CEditParamValue name;
    name.SetString(u"white.png");
    EXPECT_FALSE(game->SetParam(u"m_strStateTexFilename", name)) << "a String is no file name";
    EXPECT_EQ(drawn(), 0);
    name.SetFileName(u"white.png", nullptr, 0);
    ASSERT_TRUE(game->SetParam(u"m_strStateTexFilename", name));
    const int nLit = drawn();
    EXPECT_GT(nLit, 0);
    game->OnFreeResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_EQ(drawn(), nLit);
    game->OnFreeResources(m_renderer, EGERResKind_Managed);
    EXPECT_EQ(drawn(), 0);
    game->OnRecreateResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_EQ(drawn(), 0);
    game->OnRecreateResources(m_renderer, EGERResKind_Managed);
    EXPECT_EQ(drawn(), nLit);
}

// An empty texture name is loaded as any other name: the load fails, and the renderer says so.
TEST_F(MiniGameDrawTest, AnEmptyTextureNameIsLoadedAndItsFailureLogged)
{
    HeldObject<CGGame15LevelObject> game(NewFifteen());
    game->m_strStateTexFilename.Assign(u"tiles.png");
    EXPECT_FALSE(game->LoadTextures()) << "the highlight's name is empty";
    bool blTried = false;
    for (const std::string& line : LogLines())
        blTried =
            blTried || line.rfind("CGERenderer::CreateTexture() error: Can't create texture: \"\",", 0) == 0;
    EXPECT_TRUE(blTried);
}

TEST_F(MiniGameDrawTest, SimpleFifteenMidSlide)
{
    HeldObject<CGGameSimple15LevelObject> game(
        LevelTest::Create<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15));
    game->AttachResources(m_renderer, nullptr);
    game->m_vPos.Set(100, 100, 0);
    game->m_rcGame = CGRect(0, 0, 200, 200);
    game->m_nRows = game->m_nCols = game->m_nTexCols = 2;
    game->m_fTileWidth = game->m_fTileHeight = 64;
    game->m_strStateTexFilename.Assign(u"tiles.png");
    game->m_strOverTexFilename.Assign(u"white.png");
    game->m_strSelectTexFilename.Assign(u"grey.png");
    ASSERT_TRUE(game->LoadTextures());
    WinSrand(2);
    game->Shuffle();
    // Cells 0 and 1 swap and slide; cell 2 is selected; cell 3 is hovered.
    game->OnMouseLBtnDown(static_cast<float>(CX(0)), static_cast<float>(CY(0)), 1);
    game->OnMouseLBtnDown(static_cast<float>(CX(1)), static_cast<float>(CY(1)), 1);
    ASSERT_NE(game->GetMisplaced(), 0);
    game->OnTimeUpdate(1, 0.25f);
    game->OnMouseLBtnDown(static_cast<float>(CX(2)), static_cast<float>(CY(2)), 1);
    game->OnMouseMove(static_cast<float>(CX(3)), static_cast<float>(CY(3)), 0);
    Draw(game.get(), "minigame_simple15.png");
    const std::vector<std::int32_t>& cells = game->GetCells();
    // Halfway: each sliding tile covers the middle of the two cells, the second drawn last.
    EXPECT_TRUE(Near(Rgb(200, CY(0)), s_TileColors[cells[1]]));
    EXPECT_TRUE(Near(Rgb(110, CY(0)), BLACK)); // the first cell's left part is free at half way
    EXPECT_TRUE(Near(Rgb(CX(2), CY(2)), 0x808080));
    EXPECT_TRUE(Near(Rgb(CX(3), CY(3)), WHITE));

    // Without a picture grid no tile is drawn (and nothing divides by zero).
    game->m_nTexCols = 0;
    Draw(game.get(), "minigame_simple15_no_grid.png");
    EXPECT_EQ(LitPixels(100, 100, 299, 299), 0);
}

TEST_F(MiniGameDrawTest, TripletsPiecesByKindAndHover)
{
    // A square atlas: kind 1 red, highlighted yellow; kind 2 blue, highlighted cyan.
    WriteTexture("pieces.png",
                 RenderTest::MakePicture(64, 64,
                                         [](int x, int y)
                                         {
                                             const std::uint32_t faces[2][2] = {{RED, YELLOW}, {BLUE, CYAN}};
                                             return 0xFF000000u | faces[y / 32][x / 32];
                                         }));
    HeldObject<CGGameTripletsLevelObject> game(
        LevelTest::Create<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets));
    game->AttachResources(m_renderer, nullptr);
    game->m_vPos.Set(100, 300, 0);
    for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
        game->m_rcTile[i] = CGRect(i * 80.0f, 0, i * 80.0f + 60, 60);
    game->m_strTexFilename.Assign(u"pieces.png");
    ASSERT_TRUE(game->LoadTextures());
    game->OnMouseLBtnDown(130 + 80 * 2, 330, 1); // cell 2 into cell 3
    game->OnMouseMove(130 + 80 * 4, 330, 0);
    Draw(game.get(), "minigame_triplets.png");
    // Kinds 1, 1, 0, 1, 2, 2, 2, the piece in cell 4 hovered.
    const std::uint32_t expected[7] = {RED, RED, BLACK, RED, CYAN, BLUE, BLUE};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Near(Rgb(130 + 80 * i, 330), expected[i])) << i;
}

TEST_F(MiniGameDrawTest, CatalogueWindowWithMarks)
{
    // A 4 x 2 grid atlas of 32-texel cells: column c in the colour c; the marks' texture: a green tick on
    // the left, a magenta cross on the right, each a 16-texel square in the middle of its half.
    WriteTexture("shelf.png", RenderTest::MakePicture(
                                  128, 64, [](int x, int) { return 0xFF000000u | s_TileColors[x / 32]; }));
    WriteTexture("marks.png", RenderTest::MakePicture(64, 32,
                                                      [](int x, int y) -> std::uint32_t
                                                      {
                                                          const int cx = x % 32;
                                                          if (cx < 8 || cx >= 24 || y < 8 || y >= 24)
                                                              return 0;
                                                          return x < 32 ? 0xFF000000u | GREEN
                                                                        : 0xFF000000u | MAGENTA;
                                                      }));
    HeldObject<CGCatalogLevelObject> game(LevelTest::Create<CGCatalogLevelObject>(EGLevObjClass_Catalog));
    game->AttachResources(m_renderer, nullptr);
    game->m_vPos.Set(100, 100, 0);
    game->m_rcGame = CGRect(0, 0, 200, 200);
    game->m_nRealRows = 2;
    game->m_nRealCols = 4;
    game->m_nShowRows = game->m_nShowCols = 2;
    game->m_fRealTileWidth = game->m_fRealTileHeight = 100;
    game->m_strStateTexFilename.Assign(u"shelf.png");
    game->m_strOverTexFilename.Assign(u"white.png");
    game->m_strCheckTexFilename.Assign(u"marks.png");
    ASSERT_TRUE(game->LoadTextures());
    game->AddRightTile(0, 2, u"v");
    game->Reset();
    game->ScrollLeft();                              // columns 1 and 2 shown
    ASSERT_TRUE(game->OnMouseLBtnDown(150, 250, 1)); // row 1, column 1: wrong
    ASSERT_TRUE(game->OnMouseLBtnDown(250, 150, 1)); // column 2: right
    Draw(game.get(), "minigame_catalogue.png");
    EXPECT_TRUE(Near(Rgb(110, 110), GREEN));   // column 1's corner
    EXPECT_TRUE(Near(Rgb(210, 110), BLUE));    // column 2's corner
    EXPECT_TRUE(Near(Rgb(250, 150), GREEN));   // the tick
    EXPECT_TRUE(Near(Rgb(150, 250), MAGENTA)); // the cross
    EXPECT_TRUE(Near(Rgb(150, 150), GREEN));   // untouched: no mark
}

} // namespace
