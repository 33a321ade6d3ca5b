// The sample game's fourth mini-game level, gfx/L_games_4.glv2 (GamesLevel4Content.h): six scenes, one
// game each, each with a short rule text, the piece cursor over what can be played, a hint text the
// border's hint button shows, and a skip button that skips its game. A solved game's automatic rule
// opens the next scene; the last ends the level. The one-way exchange scenes also have a round button
// that lays the start again ("reset"); the pipe boards show their way in and way out beside them, and
// the sudoku's grid lies on a board that marks its boxes. Objects are made by the factory and set by
// property name, as an editor would; the plain pipes' pieces, which have no property, are added by the
// game's own call.

#include <cstdio>
#include <string>

#include "GamesLevel4Content.h"
#include "GamesLevelBuilder.h"
#include "minigames/GamePipeLevelObject.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games4;

constexpr const char* PART = "games level 4";
constexpr const char16_t* STEM = u"games4";
constexpr const char16_t* RIGHT_SOUND = u"Interface\\skip_ok";
constexpr const char16_t* WRONG_SOUND = u"Interface\\hint_fail";

std::u16string Text(const std::string& text)
{
    return Utf8ToUtf16(text);
}

// A scene (held by the root) and its game (held by the scene).
struct SSceneGame
{
    CGLevelFrame* pScene;
    CGLevelObject* pGame;
};

// A scene with its game (made by the function) and a skip button that skips it.
template <typename Set>
SSceneGame SceneWithGame(CGamesBuilder& g, CGLevelFrame* pRoot, std::size_t nScene, int nClassID, float x,
                         float y, Set set)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, nScene);
    CGLevelObject* pGame = g.Game(*pScene, nClassID, SCENES[nScene], x, y, set);
    g.SkippingButton(*pScene, SCENES[nScene]);
    return {pScene, pGame};
}

// The two ends of a pipe board whose game rectangle starts at (x, y), drawn behind its pieces.
void AddPipeEnds(CGamesBuilder& g, CGLevelFrame& scene, const SPipeEnds& ends, float x, float y)
{
    for (const bool blIn : {true, false})
    {
        const SPipe& end = blIn ? ends.in : ends.out;
        const std::u16string file = Text(PipeEndPicture(blIn, end));
        g.m_b.Picture(&scene, blIn ? u"pipe_in" : u"pipe_out", file.c_str(), PIPE_END, PIPE_CELL,
                      x + PipeEndCentreX(end), y + PipeCentreY(end), CGamesBuilder::GAME_Z + 5.0f);
    }
}

// A pipe piece: a square tile centred in its cell of the game's rectangle.
CGExpSimpleGeometryR* PipePiece(CLevelBuilder& b, const SPipe& pipe)
{
    const std::u16string file = Text("games4_pipe_" + std::to_string(pipe.sides) + ".png");
    return QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"pipe")
                                          .Texture(file.c_str())
                                          .Size(PIPE_CELL, PIPE_CELL)
                                          .Offset(PipeCentreX(pipe), PipeCentreY(pipe), 0.0f)
                                          .Filtered(true),
                                      b.Renderer());
}

// The element just added to the array, to be set by property name.
CEditParams* NewElement(CGamesBuilder& g, CGLevelObject* pGame, const char16_t* pszArray)
{
    CEditParamValue value;
    const int nIndex = pGame->AddArrayElement(pszArray);
    if (nIndex < 0 || !pGame->GetArrayElement(pszArray, nIndex, value) || !value.m_pObject)
    {
        g.m_b.Require(false);
        return nullptr;
    }
    return value.m_pObject;
}

void AddPipes(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const CGRect rc(0.0f, 0.0f, 2 * PIPE_CELL, 2 * PIPE_CELL, 0.0f);
    const SSceneGame pipes = SceneWithGame(
        g, pRoot, 0, EGLevObjClass_GamePipe, PIPES_X, PIPES_Y,
        [&](CPropertySet& set, CGLevelObject*)
        { set.Rect(u"m_rcGame", rc).Int(u"m_nSectorsCount", 4).FileName(u"m_strSndFilename", RIGHT_SOUND); });
    for (const SPipe& pipe : PIPES)
    {
        CGExpSimpleGeometryR* pPiece = PipePiece(g.m_b, pipe);
        static_cast<CGGamePipeLevelObject*>(pipes.pGame)->AddPiece(pPiece);
        pPiece->Release();
    }
    AddPipeEnds(g, *pipes.pScene, PIPES_ENDS, PIPES_X, PIPES_Y);

    const CGRect rcExt(0.0f, 0.0f, 3 * PIPE_CELL, 2 * PIPE_CELL, 0.0f);
    const SSceneGame ext =
        SceneWithGame(g, pRoot, 1, EGLevObjClass_GamePipeExt, PIPES_EXT_X, PIPES_EXT_Y,
                      [&](CPropertySet& set, CGLevelObject*)
                      { set.Rect(u"m_rcGame", rcExt).FileName(u"m_strSndFilename", RIGHT_SOUND); });
    AddPipeEnds(g, *ext.pScene, PIPES_EXT_ENDS, PIPES_EXT_X, PIPES_EXT_Y);
    for (const SPipe& pipe : PIPES_EXT)
        if (CEditParams* pElement = NewElement(g, ext.pGame, u"m_arrPuzzle"))
        {
            CGExpSimpleGeometryR* pPiece = PipePiece(g.m_b, pipe);
            const bool blStraight = pipe.sides == (2 | 8) || pipe.sides == (1 | 4);
            g.m_b.Check(
                CPropertySet(*pElement).Object(u"m_pGeometry", pPiece).Bool(u"m_blSymmetry", blStraight));
            pPiece->Release();
        }
}

void AddBlocks(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const float fWidth = (BLOCK_COUNT + 1) * BLOCK_SLOT + BLOCK_COUNT * BLOCK_MARGIN;
    CGLevelObject* pGame =
        SceneWithGame(g, pRoot, 2, EGLevObjClass_GameTripletsExt, BLOCKS_X, BLOCKS_Y,
                      [&](CPropertySet& set, CGLevelObject*)
                      {
                          set.Rect(u"m_rcGame", CGRect(0.0f, 0.0f, fWidth, BLOCK_SLOT, 0.0f))
                              .Float(u"m_fTileMargin", BLOCK_MARGIN)
                              .FileName(u"m_strSndFilename", RIGHT_SOUND)
                              .FileName(u"m_strWrongActionSndFilename", WRONG_SOUND);
                      })
            .pGame;
    for (int n = 1; n <= BLOCK_COUNT; ++n)
        if (CEditParams* pElement = NewElement(g, pGame, u"m_arrTiles"))
        {
            CPropertySet set(*pElement);
            for (bool blOver : {false, true})
            {
                const std::u16string file =
                    Text("games4_block_" + std::to_string(n) + (blOver ? "_over" : "") + ".png");
                CGExpSimpleGeometryR* pLook = QuadGeometry::MakeDrawable(QuadGeometry::Desc(file.c_str())
                                                                             .Texture(file.c_str())
                                                                             .Size(BLOCK_SIZE, BLOCK_SIZE)
                                                                             .Filtered(true),
                                                                         g.m_b.Renderer());
                set.Object(blOver ? u"m_pOverGeometry" : u"m_pGeometry", pLook);
                pLook->Release();
            }
            set.Int(u"m_nTrueIndex", n - 1).Int(u"m_nStartIndex", BLOCK_START[n - 1]);
            g.m_b.Check(set);
        }
}

// The one-way exchange in one atlas layout (1 "Square", 2 "Horizontal Line"), with its reset button.
void AddDirect(CGamesBuilder& g, CGLevelFrame* pRoot, std::size_t nScene, const char16_t* pszTexture,
               int nTexType, const char16_t* pszResetButton)
{
    SceneWithGame(g, pRoot, nScene, EGLevObjClass_GameDirectTriplets, DIRECT_X, DIRECT_Y,
                  [&](CPropertySet& set, CGLevelObject*)
                  {
                      set.Rect(u"m_rcGame", CGRect(0.0f, 0.0f, DIRECT_WIDTH, DIRECT_TILE, 0.0f))
                          .Float(u"m_fTileWidth", DIRECT_TILE)
                          .Float(u"m_fTileHeight", DIRECT_TILE)
                          .Float(u"m_fTileMargin", DIRECT_MARGIN)
                          .FileName(u"m_strTexFilename", pszTexture)
                          .Int(u"m_nTexType", nTexType)
                          .FileName(u"m_strSndFilename", RIGHT_SOUND)
                          .FileName(u"m_strWrongActionSndFilename", WRONG_SOUND);
                  });
    CGLevelFrame* pScene = pRoot->FindFrameByPath(SCENES[nScene].path);
    if (!pScene)
    {
        g.m_b.Require(false);
        return;
    }
    g.CommandButton(*pScene, pszResetButton, "games_arrow_back", RESET_X, RESET_Y, SCENES[nScene].game,
                    u"reset");
    pScene->Release();
}

void AddSudoku(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const SSceneGame sudoku = SceneWithGame(
        g, pRoot, 5, EGLevObjClass_GameSudoku4x4, SUDOKU_X, SUDOKU_Y,
        [&](CPropertySet& set, CGLevelObject*)
        {
            for (int b = 0; b < 4; ++b)
            {
                const float x = SudokuBoxEdge(b % 2), y = SudokuBoxEdge(b / 2);
                set.Rect(Text("m_arrRects[" + std::to_string(b) + "]").c_str(),
                         CGRect(x, y, x + SUDOKU_BOX, y + SUDOKU_BOX, 0.0f));
            }
            int given[16] = {};
            for (int k : SUDOKU_GIVEN)
                given[k] = 1;
            for (int k = 0; k < 16; ++k)
                set.Int(Text("m_arrGameFields[" + std::to_string(k / 4) + "][" + std::to_string(k % 4) + "]")
                            .c_str(),
                        SUDOKU_SOLUTION[k] + (given[k] ? 10 : 0));
            set.Rect(u"m_rcDialog", CGRect(-DIALOG_W / 2, -DIALOG_H / 2, DIALOG_W / 2, DIALOG_H / 2, 0.0f));
            for (int i = 0; i < 4; ++i)
            {
                const float x = DIALOG_STEP * (static_cast<float>(i) - 1.5f);
                set.Rect(Text("m_arrDialogRects[" + std::to_string(i) + "]").c_str(),
                         CGRect(x - DIALOG_DIGIT / 2, -DIALOG_DIGIT / 2, x + DIALOG_DIGIT / 2,
                                DIALOG_DIGIT / 2, 0.0f));
            }
            set.Bool(u"m_blGenerateGame", true)
                .FileName(u"m_strTilesTexFilename", u"games4_sudoku_tiles.png")
                .FileName(u"m_strDialogTexFilename", u"games4_sudoku_dialog.png")
                .FileName(u"m_strDialogTilesTexFilename", u"games4_sudoku_digits.png")
                .Color(u"m_dwFixedTileColor", CGColor(0.85f, 0.75f, 0.6f, 1.0f))
                .Color(u"m_dwWrongTileColor", CGColor(1.0f, 0.45f, 0.45f, 1.0f))
                .Color(u"m_dwNormalTileColor", CGColor(1.0f, 1.0f, 1.0f, 1.0f))
                .FileName(u"m_strOnClickSndFilename", RIGHT_SOUND)
                .FileName(u"m_strWrongTileSndFilename", WRONG_SOUND)
                .FileName(u"m_strTruthTileSndFilename", RIGHT_SOUND);
        });
    // The board behind the grid, showing between the boxes and around them.
    const float fBoard = SUDOKU_SIDE + 2 * SUDOKU_BORDER;
    g.m_b.Picture(sudoku.pScene, u"sudoku_board", u"games4_sudoku_board.png", fBoard, fBoard,
                  SUDOKU_X + SUDOKU_SIDE / 2, SUDOKU_Y + SUDOKU_SIDE / 2, CGamesBuilder::GAME_Z + 5.0f);
}

} // namespace

bool BuildGamesLevel4(const CContentFolder& folder)
{
    if (!WriteGames4Pictures(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures\n", PART);
        return false;
    }
    CLevelBuilder builder;
    return SaveGamesLevel(builder, folder, LEVEL_FILE, STEM, SCENES,
                          [](CGamesBuilder& g, CGLevelFrame* pRoot)
                          {
                              AddPipes(g, pRoot);
                              AddBlocks(g, pRoot);
                              AddDirect(g, pRoot, 3, u"games4_snails.png", 1, RESET_BUTTONS[0]);
                              AddDirect(g, pRoot, 4, u"games4_beetles.png", 2, RESET_BUTTONS[1]);
                              AddSudoku(g, pRoot);
                          });
}

} // namespace contentbuild
