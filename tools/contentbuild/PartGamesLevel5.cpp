// The sample game's fifth mini-game level, gfx/L_games_5.glv2 (GamesLevel5Content.h): six scenes, one
// game each, each with a short rule text, the piece cursor over what can be played, a hint text the
// border's hint button shows, and a skip button sending "skip_btn" to its game. A solved game's
// automatic rule opens the next scene; the last ends the level. Objects are made by the factory and
// set by property name, as an editor would; the rings, which have no property of their own, are added
// to their game as an editor's plain ring records.

#include <cmath>
#include <cstdio>
#include <string>

#include "GamesLevel5Content.h"
#include "GamesLevelBuilder.h"
#include "minigames/GameRingsLevelObject.h"
#include "platform/Utf16.h"
#include "tools/common/RingGeometry.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games5;

// Prefixes the error message written when the level's pictures cannot be made.
constexpr const char* PART = "games level 5";
// Visible and enabled; the maze adds time updates to these flags by hand, while the other games
// take TICKED_GAME.
constexpr DWORD SHOWN = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// These games run timers (slides, turns, the train): they want the frame's time updates.
constexpr DWORD TICKED_GAME = CGamesBuilder::TIMED_GAME_FLAGS;

// Builds scene 0: the maze picture behind the game, the labyrinth itself with its open cells
// marked, one command button per move, and the skip button.
void AddMaze(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const SScene& s = SCENES[0];
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 0);
    const float fSide = MAZE_CELL * MAZE_SIDE;
    // The picture's side is the whole grid, MAZE_SIDE cells of MAZE_CELL, centred on the same
    // point as the game, and its greater z puts it behind the game.
    g.m_b.Picture(pScene, u"maze_picture", u"games5_maze.png", fSide, fSide, MAZE_X, MAZE_Y,
                  CGamesBuilder::GAME_Z + 5.0f);
    // The token moves by the level's commands only: the game takes no mouse.
    CGLevelObject* pMaze = g.Game(
        *pScene, EGLevObjClass_GameLabyrinth, s, MAZE_X, MAZE_Y,
        [&](CPropertySet& set, CGLevelObject*)
        {
            set.FileName(u"m_strTexFilename", u"games5_token.png")
                .FileName(u"m_strWrongSndFilename", u"Interface\\hint_fail")
                .Float(u"m_fFishkaWidth", MAZE_CELL * 0.8f)
                .Float(u"m_fFishkaHeight", MAZE_CELL * 0.8f)
                .Float(u"m_fTileWidth", MAZE_CELL)
                .Float(u"m_fTileHeight", MAZE_CELL)
                .Int(u"m_nRows", MAZE_SIDE)
                .Int(u"m_nCols", MAZE_SIDE)
                .Int(u"m_nFinishRow", MAZE_FINISH_ROW)
                .Int(u"m_nFinishCol", MAZE_FINISH_COL);
        },
        SHOWN | EGLevObjFlag_WantTU);
    // The open cells, clicked open in editing mode as an editor does.
    CPropertySet editing(*pMaze);
    // The cells are opened by clicks, which the game takes as edits only while this property is
    // true, so it must be set before the loop and cleared after it.
    editing.Bool(u"m_blEditingMode", true);
    // Each '.' in MAZE is clicked at its cell's centre, MAZE_X/MAZE_Y being the grid's centre:
    // with a side of 5, column 0 lies (0 − 2.5 + 0.5) = 2 cells left of it and column 4 lies 2
    // cells right.
    for (int row = 0; row < MAZE_SIDE; ++row)
        for (int col = 0; col < MAZE_SIDE; ++col)
            if (MAZE[row][col] == '.')
                g.m_b.Require(pMaze->OnMouseLBtnDown(MAZE_X + (col - MAZE_SIDE / 2.0f + 0.5f) * MAZE_CELL,
                                                     MAZE_Y + (row - MAZE_SIDE / 2.0f + 0.5f) * MAZE_CELL,
                                                     1));
    // Leaving editing mode before the level is saved keeps the game playable; Check then fails the
    // build if either setting was refused.
    editing.Bool(u"m_blEditingMode", false);
    g.m_b.Check(editing);
    // Each button sends its command to this scene's game, so the token moves only through these
    // buttons.
    for (const SMoveButton& button : MOVE_BUTTONS)
        g.CommandButton(*pScene, button.name, std::string("games5_arrow_") + button.face, button.x, button.y,
                        s.game, button.cmd);
    g.SkippingButton(*pScene, s);
}

// The studs over the blocks the checkerboard game turns, so that the rule's "marked" squares show
// before the pointer finds them; drawn over the game, they take no input of their own.
void AddBlockStuds(CGamesBuilder& g, CGLevelFrame& scene)
{
    // Counts the studs so each picture gets its own name, numbered from 1.
    int nStud = 0;
    // Studs sit on inner grid corners, where four blocks meet, in a checkerboard: rows and columns
    // run to BLOCK_SIDE − 2, and odd rows start one column in. With a side of 4 that gives two
    // studs in row 0 (columns 0 and 2), one in row 1 (column 1) and two in row 2, five in all.
    for (int row = 0; row + 1 < BLOCK_SIDE; ++row)
        for (int col = row % 2; col + 1 < BLOCK_SIDE; col += 2)
        {
            const std::u16string name = u"block_stud_" + Utf8ToUtf16(std::to_string(++nStud));
            // The lower z draws the stud over the game, and without EGLevObjFlag_Enable it is
            // shown but takes no clicks.
            g.m_b.Picture(&scene, name.c_str(), u"games5_block_stud.png", BLOCK_STUD, BLOCK_STUD,
                          BLOCKS_X + BLOCK_CELL * static_cast<float>(col + 1),
                          BLOCKS_Y + BLOCK_CELL * static_cast<float>(row + 1), CGamesBuilder::GAME_Z - 1.0f,
                          EGLevObjFlag_Visible);
        }
}

// Builds scenes 1 and 2 from the same settings; only the game class differs, and only scene 1 gets
// the studs.
void AddBlocks(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    for (std::size_t nScene : {1u, 2u})
    {
        const SScene& s = SCENES[nScene];
        CGLevelFrame* pScene = g.Scene(pRoot, SCENES, nScene);
        g.Game(
            *pScene, nScene == 1 ? EGLevObjClass_GameRotateRect : EGLevObjClass_GameSimpleRotateRect, s,
            BLOCKS_X, BLOCKS_Y,
            [&](CPropertySet& set, CGLevelObject*)
            {
                // The game rectangle starts at BLOCKS_X/BLOCKS_Y and spans BLOCK_SIDE cells each
                // way, the same grid AddBlockStuds places its studs on; the texture is split into
                // BLOCK_SIDE by BLOCK_SIDE tiles.
                set.Rect(u"m_rcGame",
                         CGRect(0.0f, 0.0f, BLOCK_CELL * BLOCK_SIDE, BLOCK_CELL * BLOCK_SIDE, 0.0f))
                    .FileName(u"m_strGameTexFilename", u"games5_blocks.png")
                    .FileName(u"m_strOverRectTexFilename", u"games5_block_mark.png")
                    .FileName(u"m_strSndFilename", u"Interface\\skip_ok")
                    .Float(u"m_fTileWidth", 64.0f)
                    .Float(u"m_fTileHeight", 64.0f)
                    .Int(u"m_nTexRows", BLOCK_SIDE)
                    .Int(u"m_nTexCols", BLOCK_SIDE)
                    .Int(u"m_nGenerateTurnCount", BLOCK_TURNS)
                    .Int(u"m_nRows", BLOCK_SIDE)
                    .Int(u"m_nCols", BLOCK_SIDE);
            },
            TICKED_GAME);
        if (nScene == 1)
            AddBlockStuds(g, *pScene);
        g.SkippingButton(*pScene, s);
    }
}

// Builds scene 3: the line picture behind the graph, the graph game, its nodes with their true IDs
// and neighbours, and the skip button.
void AddGraph(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const SScene& s = SCENES[3];
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 3);
    // The picture spans the circle the game is set on with m_fRadius, plus one tile on each side,
    // so it reaches the outer edge of the tiles.
    const float fLines = 2.0f * (GRAPH_RADIUS + GRAPH_TILE);
    g.m_b.Picture(pScene, u"graph_lines", u"games5_graph_lines.png", fLines, fLines, GRAPH_X, GRAPH_Y,
                  CGamesBuilder::GAME_Z + 5.0f);
    CGLevelObject* pGraph = g.Game(
        *pScene, EGLevObjClass_GameGraph, s, GRAPH_X, GRAPH_Y,
        [&](CPropertySet& set, CGLevelObject*)
        {
            set.FileName(u"m_strTexFilename", u"games5_graph.png")
                .FileName(u"m_strSndEffectFilename", u"Interface\\skip_ok")
                .Float(u"m_fRadius", GRAPH_RADIUS)
                .Int(u"m_nGenerateShift", GRAPH_SHIFT);
        },
        TICKED_GAME);
    CEditParamValue size;
    size.SetVector2(CGVector2(GRAPH_TILE, GRAPH_TILE));
    // The tile size is set as a raw two-component value through SetParam, and a refusal fails the
    // build.
    g.m_b.Require(pGraph->SetParam(u"m_vRealTileSize", size));
    for (int i = 0; i < NODES; ++i)
    {
        CEditParamValue node;
        g.m_b.Require(pGraph->AddArrayElement(u"m_arrNodes") > 0 &&
                      pGraph->GetArrayElement(u"m_arrNodes", i, node) && node.m_pObject);
        if (!node.m_pObject)
            continue;
        CPropertySet set(*node.m_pObject);
        // Every node's true ID is its own index except the last, which gets −1.
        set.Int(u"m_nTrueID", i == NODES - 1 ? -1 : i);
        g.m_b.Check(set);
        // Each node is joined to the next, the previous and the opposite node round the ring: with
        // 8 nodes, node 0 gets 1, 7 and 4.
        for (int nNeighbour : {(i + 1) % NODES, (i + NODES - 1) % NODES, (i + NODES / 2) % NODES})
        {
            // The size before the add is the index of the slot about to be appended, so the value
            // lands in the new slot.
            const int nAt = node.m_pObject->GetArraySize(u"m_arrNeighbours");
            CEditParamValue value;
            value.SetInt(nNeighbour);
            g.m_b.Require(node.m_pObject->AddArrayElement(u"m_arrNeighbours") > 0 &&
                          node.m_pObject->SetArrayElement(u"m_arrNeighbours", nAt, value));
        }
    }
    g.SkippingButton(*pScene, s);
}

// Builds scene 4: one ring per RING_RADII entry, each with a normal and a hover look, and then the
// game's rectangle.
void AddRings(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const SScene& s = SCENES[4];
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 4);
    CGLevelObject* pRings =
        g.Game(*pScene, EGLevObjClass_GameRings, s, RINGS_X, RINGS_Y,
               [&](CPropertySet& set, CGLevelObject*) { set.Bool(u"m_blFixedZeroAngle", true); });
    // Indexed by ring, so there must be at least as many colours as RING_RADII entries.
    const DWORD colours[] = {0xFF3870C8u, 0xFF40A060u, 0xFFC87838u};
    auto* pGame = static_cast<CGGameRingsLevelObject*>(pRings);
    for (int i = 0; i < static_cast<int>(std::size(RING_RADII)); ++i)
    {
        const std::u16string id = u"ring_" + Utf8ToUtf16(std::to_string(i + 1));
        RingGeometry::Desc desc(id.c_str());
        desc.Radii(RING_RADII[i][0], RING_RADII[i][1]).Color(colours[i]).Mark(0xFFFFF4D0u, 0.35f);
        CGExpSimpleGeometryR* pNormal = RingGeometry::MakeDrawable(desc, g.m_b.Renderer());
        // Halving each channel after masking off its low bit keeps one channel's bit from carrying
        // into the next, and adding 0x7F7F7F moves it halfway to white: 0x38 becomes 0x1C + 0x7F =
        // 0x9B. The alpha is forced opaque.
        desc.Color(0xFF000000u | (((colours[i] & 0xFEFEFEu) >> 1) + 0x7F7F7Fu)); // halfway to white
        CGExpSimpleGeometryR* pHover = RingGeometry::MakeDrawable(desc, g.m_b.Renderer());
        pGame->AddRing(pNormal, pHover);
        pNormal->Release();
        pHover->Release();
    }
    // Runs after every ring is added, so the rectangle is worked out from all of them.
    pGame->RecalcGameRect();
    g.SkippingButton(*pScene, s);
}

// Builds scene 5: the gear train game and one wheel per GEAR_TEETH entry, whose element index must
// equal its position.
void AddGears(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    const SScene& s = SCENES[5];
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES, 5);
    CGLevelObject* pTrain = g.Game(
        *pScene, EGLevObjClass_GameGearWheel, s, GEARS_X, GEARS_Y,
        [&](CPropertySet& set, CGLevelObject*)
        {
            set.Rect(u"m_rcGame", CGRect(0.0f, 0.0f, GEARS_W, GEARS_H, 0.0f))
                .Rect(u"m_rcAxis", CGRect(-12.0f, -12.0f, 12.0f, 12.0f, 0.0f))
                .Float(u"m_fModule", GEAR_MODULE)
                .Float(u"m_fPosEpsilon", 24.0f)
                .FileName(u"m_strAxisTexFilename", u"games5_axis.png")
                .FileName(u"m_strSndFilename", u"Interface\\skip_ok");
        },
        TICKED_GAME);
    for (int i = 0; i < static_cast<int>(std::size(GEAR_TEETH)); ++i)
    {
        const float fAxisX = GearAxisX(i);
        CEditParamValue wheel;
        g.m_b.Require(pTrain->AddArrayElement(u"m_arrWheels") == i &&
                      pTrain->GetArrayElement(u"m_arrWheels", i, wheel) && wheel.m_pObject);
        if (!wheel.m_pObject)
            continue;
        // The pitch radius is teeth × module / 2, the tips reach one module beyond it, and teeth
        // are 2.25 modules deep: 12 teeth with module 4 give a pitch radius of 24, an outer radius
        // of 28 and a depth of 9.
        const float fPitch = GEAR_TEETH[i] * GEAR_MODULE / 2.0f;
        const std::u16string id = u"gear_" + Utf8ToUtf16(std::to_string(i + 1));
        CGExpSimpleGeometryR* pGear =
            RingGeometry::MakeDrawable(RingGeometry::Desc(id.c_str())
                                           .Radii(8.0f, fPitch + GEAR_MODULE)
                                           .Teeth(GEAR_TEETH[i], 2.25f * GEAR_MODULE)
                                           .Color(GEAR_COLOURS[i])
                                           .Mark(0xFFF0E8D0u, 0.5f),
                                       g.m_b.Renderer());
        CPropertySet set(*wheel.m_pObject);
        // Wheel 0 starts on its own axis and cannot be dragged; every other wheel starts at its
        // rest point, to be dragged onto its axis at GearAxisX(i).
        set.Int(u"m_nTooth", GEAR_TEETH[i])
            .Vector(u"m_vAxisPos", fAxisX, GEAR_AXIS_Y, 0.0f)
            .Vector(u"m_vDefPos", i == 0 ? fAxisX : GEAR_REST_X[i], i == 0 ? GEAR_AXIS_Y : GEAR_REST_Y, 0.0f)
            .Bool(u"m_blDrag", i != 0)
            .Object(u"m_pGeometry", pGear);
        // After Check the local reference to the geometry is released; the wheel was given it
        // through m_pGeometry.
        g.m_b.Check(set);
        pGear->Release();
    }
    g.SkippingButton(*pScene, s);
}

} // namespace

bool BuildGamesLevel5(const CContentFolder& folder)
{
    // The pictures must exist before the level that names them is saved; if they cannot be
    // written, nothing is saved and false is returned.
    if (!WriteGames5Pictures(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures\n", PART);
        return false;
    }
    CLevelBuilder builder;
    // Each builder fills its scenes by index, so together they cover scenes 0 to 5 once each.
    return SaveGamesLevel(builder, folder, LEVEL_FILE, u"games5", SCENES,
                          [](CGamesBuilder& g, CGLevelFrame* pRoot)
                          {
                              AddMaze(g, pRoot);
                              AddBlocks(g, pRoot);
                              AddGraph(g, pRoot);
                              AddRings(g, pRoot);
                              AddGears(g, pRoot);
                          });
}

} // namespace contentbuild
