// The records of the maze, the two block-turning games and the graph: games in the middle of play
// written, read and written again byte for byte (and going on where they were); saved counts that do
// not fit the rest of the file refused with a log line; values play cannot make (grids, tiles, cells)
// read as stored and bounded in play; a maze token saved off the grid; and the skip protocol over the
// four.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/TileGrid.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

class TurningGamesRecordTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Saved, read back and saved again: the same bytes. Answers the object read back.
    template <class T> T* RoundTrip(T* pGame)
    {
        const std::string first = Save(pGame);
        T* pBack = Reload<T>(first);
        EXPECT_EQ(Save(pBack), first);
        return pBack;
    }
    CGGameLabyrinthLevelObject* Maze()
    {
        auto* p = Make<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth);
        p->m_vPos.Set(300, 300, 2);
        p->m_fTileWidth = p->m_fTileHeight = 100;
        p->m_fFishkaWidth = p->m_fFishkaHeight = 50;
        p->m_strTexFilename.Assign(u"token.png");
        p->m_nRows = 2;
        p->m_nCols = 3;
        p->ResizeGrid();
        p->Cells() = {1, 1, 0, 0, 1, 1};
        p->m_nFinishRow = 1;
        p->m_nFinishCol = 2;
        p->Reset();
        return p;
    }
    CGGameRotateRectLevelObject* Blocks(int nClassID)
    {
        auto* p = Make<CGGameRotateRectLevelObject>(nClassID);
        p->m_rcGame = CGRect(0, 0, 400, 400, 1);
        p->m_strGameTexFilename.Assign(u"picture.png");
        p->m_strSndFilename.Assign(u"turn");
        p->m_nGenerateTurnCount = 4;
        WinSrand(9);
        p->Reset();
        return p;
    }
    CGGameGraphLevelObject* Graph()
    {
        auto* p = Make<CGGameGraphLevelObject>(EGLevObjClass_GameGraph);
        p->m_vScale.Set(1.5f, 1.5f, 1);
        p->m_fAngleZ = 0.25f;
        p->m_nGenerateShift = 7;
        for (int i = 0; i < 4; ++i)
        {
            p->AddArrayElement(u"m_arrNodes");
            p->Node(i)->m_nTrueID = p->Node(i)->m_nCurID = i == 3 ? -1 : i;
            p->Node(i)->m_arrNeighbours = {(i + 1) % 4, (i + 3) % 4};
        }
        WinSrand(4);
        p->Reset();
        return p;
    }
    std::string BaseRecord(int nClassID)
    {
        Held<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = nClassID;
        return Save(base.get());
    }
};

TEST_F(TurningGamesRecordTest, GamesInMidPlaySurviveASaveByteForByte)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze());
    Held<CGEvent> right(CommandString(GELABYRINTH_CMD_RIGHT));
    maze->OnEvent(right.get());
    HeldObject<CGGameLabyrinthLevelObject> mazeBack(RoundTrip(maze.get()));
    EXPECT_EQ(mazeBack->GetCol(), 1);
    EXPECT_EQ(mazeBack->GetCells(), maze->GetCells());
    EXPECT_FALSE(mazeBack->IsSolvedMark());
    // The restored game goes on: down, right, and the finish.
    for (const char16_t* cmd : {GELABYRINTH_CMD_DOWN, GELABYRINTH_CMD_RIGHT})
    {
        Held<CGEvent> move(CommandString(cmd));
        mazeBack->OnEvent(move.get());
    }
    EXPECT_TRUE(mazeBack->IsSolvedMark());

    for (int nClassID : {EGLevObjClass_GameRotateRect, EGLevObjClass_GameSimpleRotateRect})
    {
        HeldObject<CGGameRotateRectLevelObject> blocks(Blocks(nClassID));
        ASSERT_NE(blocks->GetMisplaced(), 0);
        ASSERT_TRUE(Click(blocks.get(), 200, 200));
        HeldObject<CGGameRotateRectLevelObject> back(RoundTrip(blocks.get()));
        EXPECT_EQ(back->GetTiles(), blocks->GetTiles());
        EXPECT_EQ(back->GetMisplaced(), blocks->GetMisplaced());
        EXPECT_EQ(back->GetCLSID(), blocks->GetCLSID());
        // The turn's slide and the marked block are not kept: a click is taken at once.
        EXPECT_EQ(back->GetTurnTime(), 0.0f);
        EXPECT_EQ(back->GetActiveBlock(), -1);
    }

    HeldObject<CGGameGraphLevelObject> graph(Graph());
    ASSERT_GT(graph->GetWrongCount(), 0);
    HeldObject<CGGameGraphLevelObject> graphBack(RoundTrip(graph.get()));
    ASSERT_EQ(graphBack->GetNodeCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(graphBack->Node(i)->m_nCurID, graph->Node(i)->m_nCurID);
        EXPECT_EQ(graphBack->Node(i)->m_rcNode, graph->Node(i)->m_rcNode);
        EXPECT_EQ(graphBack->Node(i)->m_arrNeighbours, graph->Node(i)->m_arrNeighbours);
    }
    EXPECT_EQ(graphBack->GetEmptyNode(), graph->GetEmptyNode());
    EXPECT_EQ(graphBack->GetWrongCount(), graph->GetWrongCount());
    EXPECT_EQ(graphBack->m_fAngleZ, 0.25f);
}

TEST_F(TurningGamesRecordTest, CountsThatDoNotFitAreRefused)
{
    // The block-turning game's block up to its tiles: version, name, position, rectangle, three names,
    // the grid 4 x 4 with a texture grid of 4 x 4 and the tile size.
    Bytes head;
    head.Int(1).Str(u"rr").Float(0).Float(0).Float(0).Float(0).Float(0).Float(400).Float(400).Float(0);
    head.Str(u"").Str(u"").Str(u"").Int(4).Int(4).Int(4).Int(4).Float(32).Float(32);
    // The maze's block up to its cells: a 2 x 2 grid.
    Bytes maze;
    maze.Int(1).Str(u"lab").Float(0).Float(0).Float(0).Str(u"").Str(u"").Float(10).Float(10).Float(50).Float(
        50);
    maze.Int(2).Int(2).Int(0).Int(0).Int(0).Int(0).Int(1).Int(1).Raw(std::string(1, '\0'));
    // The graph's block up to its nodes.
    Bytes graph;
    graph.Int(1).Str(u"g").Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Str(u"").Str(u"");
    graph.Float(64).Float(64).Float(64).Float(64).Float(50).Int(3).Int(-1).Int(0);
    Bytes node;
    node.Int(1).Int(0).Int(0).Float(0).Float(0).Float(1).Float(1).Float(0);
    const struct
    {
        const char* what;
        int classID;
        std::string block;
        const char* log;
    } cases[] = {
        {"tiles past the file", EGLevObjClass_GameSimpleRotateRect, head.s + Bytes().Int(16).Int(0).s,
         "CGGameSimpleRotateRectLevelObject::LoadBinary() error: 16 elements cannot fit"},
        {"maze cells past the file", EGLevObjClass_GameLabyrinth, maze.s + Bytes().Int(1000000).s,
         "CGGameLabyrinthLevelObject::LoadBinary() error: 1000000 elements cannot fit"},
        {"graph nodes past the file", EGLevObjClass_GameGraph, graph.s + Bytes().Int(5000).s,
         "CGGameGraphLevelObject::LoadBinary() error: 5000 elements cannot fit"},
        {"neighbours past the file", EGLevObjClass_GameGraph,
         graph.s + Bytes().Int(1).s + node.s + Bytes().Int(70000).s,
         "CGGameGraphLevelObject::LoadBinary() error: 70000 elements cannot fit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool blLoaded = true;
        HeldObject<CGLevelObject> back(Load(BaseRecord(c.classID) + c.block, &blLoaded));
        EXPECT_FALSE(blLoaded);
        EXPECT_TRUE(LogHas(c.log)) << c.log;
        // Whatever was kept, the game answers the mouse, deals and draws without touching memory it
        // lacks.
        Click(back.get(), 100, 100);
        back->Reset();
        back->Render(m_renderer);
    }
    // A shorter maze list is kept: the cells it does not reach are walls.
    bool blLoaded = false;
    HeldObject<CGGameLabyrinthLevelObject> shortMaze(LoadAs<CGGameLabyrinthLevelObject>(
        BaseRecord(EGLevObjClass_GameLabyrinth) + maze.s + Bytes().Int(1).Int(1).s, &blLoaded));
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(shortMaze->GetCells(), std::vector<std::int32_t>{1});
    EXPECT_FALSE(shortMaze->IsOpen(1, 1));
}

// Records in step whose values play cannot make: grids too large to hold or with a side below 1, tiles
// for another grid or off the picture, maze cells longer than the grid. Each loads as stored, writes
// back byte for byte, and plays (the mouse, the maze's moves, time, drawing, a deal and the skip)
// without touching memory it lacks: a grid it cannot hold has no cell, and a board whose tiles are not
// its grid's is neither drawn nor turned until a deal or the skip lays it anew.
TEST_F(TurningGamesRecordTest, DamagedRecordsInStepLoadAsStoredAndPlaySafely)
{
    // The block-turning game's block up to its grid, then the grid, the texture grid and tile size.
    const auto blocks = [](int nRows, int nCols, const std::vector<std::int32_t>& tiles)
    {
        Bytes b;
        b.Int(1).Str(u"rr").Float(0).Float(0).Float(0).Float(0).Float(0).Float(400).Float(400).Float(0);
        b.Str(u"").Str(u"").Str(u"").Int(nRows).Int(nCols).Int(4).Int(4).Float(32).Float(32);
        b.Int(static_cast<std::int32_t>(tiles.size()));
        for (std::int32_t nTile : tiles)
            b.Int(nTile);
        // The misplaced count the tiles give (a saved count that differs would be written back as
        // theirs), and the deal's turns.
        return b.Int(GETileGrid_CountMisplaced(tiles)).Int(4).s;
    };
    // The maze's block: the grid, the token at (0, 0), the finish at (1, 1), then the cells.
    const auto maze = [](int nRows, int nCols, int nCells)
    {
        Bytes b;
        b.Int(1).Str(u"lab").Float(0).Float(0).Float(0).Str(u"").Str(u"").Float(10).Float(10).Float(50).Float(
            50);
        b.Int(nRows).Int(nCols).Int(0).Int(0).Int(0).Int(0).Int(1).Int(1).Raw(std::string(1, '\0'));
        b.Int(nCells);
        for (int i = 0; i < nCells; ++i)
            b.Int(1);
        return b.s;
    };
    const std::vector<std::int32_t> four = {0, 1, 2, 3};
    const struct
    {
        const char* what;
        int classID;
        std::string block;
    } cases[] = {
        {"tiles for a smaller grid", EGLevObjClass_GameRotateRect, blocks(4, 4, four)},
        {"tiles for a larger grid", EGLevObjClass_GameSimpleRotateRect, blocks(2, 1, four)},
        {"tiles off the picture", EGLevObjClass_GameSimpleRotateRect,
         blocks(2, 2, {-1, INT_MAX, INT_MIN, 7})},
        {"a grid too large to hold", EGLevObjClass_GameRotateRect, blocks(100000, 100000, four)},
        {"a side of INT_MAX", EGLevObjClass_GameSimpleRotateRect, blocks(INT_MAX, 2, four)},
        {"a side below 0", EGLevObjClass_GameSimpleRotateRect, blocks(-2, 2, four)},
        {"a side of INT_MIN", EGLevObjClass_GameRotateRect, blocks(INT_MIN, INT_MIN, {})},
        {"maze cells past the grid", EGLevObjClass_GameLabyrinth, maze(2, 2, 9)},
        {"a maze too large to hold", EGLevObjClass_GameLabyrinth, maze(100000, 100000, 4)},
        {"a maze side below 0", EGLevObjClass_GameLabyrinth, maze(-3, 2, 4)},
        {"a maze side of INT_MIN", EGLevObjClass_GameLabyrinth, maze(INT_MIN, INT_MAX, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = BaseRecord(c.classID) + c.block;
        bool blLoaded = false;
        HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
        ASSERT_TRUE(blLoaded);
        EXPECT_EQ(Save(back.get()), bytes);
        for (float f : {0.0f, 10.0f, 150.0f, 399.0f, 1e9f})
        {
            back->OnMouseMove(f, f, 0);
            Click(back.get(), f, f);
        }
        for (const char16_t* pszCommand : {u"left", u"right", u"up", u"down", u"skip_btn"})
        {
            Held<CGEvent> event(CommandString(pszCommand));
            back->OnEvent(event.get());
            back->Render(m_renderer);
        }
        back->OnTimeUpdate(1, 0.25f);
        back->Render(m_renderer);
        back->Reset();
        back->Render(m_renderer);
        Click(back.get(), 150, 150);
    }
}

TEST_F(TurningGamesRecordTest, ATokenSavedFarOffTheGridNeverMoves)
{
    // A record that reads whole with the token at the ends of the int range (found by fuzzing), or a
    // cell off the grid in both directions: no step overflows, and every step lands off the grid and
    // is refused.
    for (const int nAt : {INT_MIN, INT_MAX, -1, 2})
    {
        SCOPED_TRACE(nAt);
        Bytes maze;
        maze.Int(1).Str(u"lab").Float(0).Float(0).Float(0).Str(u"").Str(u"").Float(10).Float(10).Float(50);
        maze.Float(50).Int(2).Int(2).Int(nAt).Int(nAt).Int(0).Int(0).Int(1).Int(1).Raw(std::string(1, '\0'));
        maze.Raw(Cells({1, 1, 1, 1}).s);
        HeldObject<CGGameLabyrinthLevelObject> back(
            Reload<CGGameLabyrinthLevelObject>(BaseRecord(EGLevObjClass_GameLabyrinth) + maze.s));
        for (const char16_t* cmd :
             {GELABYRINTH_CMD_LEFT, GELABYRINTH_CMD_UP, GELABYRINTH_CMD_RIGHT, GELABYRINTH_CMD_DOWN})
        {
            Held<CGEvent> move(CommandString(cmd));
            back->OnEvent(move.get());
            EXPECT_TRUE(move->IsProcessed());
        }
        EXPECT_EQ(back->GetRow(), nAt);
        EXPECT_EQ(back->GetCol(), nAt);
        EXPECT_FALSE(back->IsSolvedMark());
    }
}

TEST_F(TurningGamesRecordTest, OneSkipTableOverTheFourGames)
{
    const struct
    {
        int classID;
        int cmd; // -1: the command string instead
        const char16_t* string;
        bool solved;
    } cases[] = {
        {EGLevObjClass_GameLabyrinth, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameLabyrinth, -1, u"skip_btn", true},
        {EGLevObjClass_GameLabyrinth, 5, nullptr, false},
        {EGLevObjClass_GameRotateRect, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameRotateRect, -1, u"skip_btn", true},
        {EGLevObjClass_GameRotateRect, -1, u"skip", false},
        {EGLevObjClass_GameSimpleRotateRect, -1, u"skip_btn", true},
        {EGLevObjClass_GameSimpleRotateRect, -1, u"left", false},
        {EGLevObjClass_GameGraph, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameGraph, -1, u"skip_btn", true},
        {EGLevObjClass_GameGraph, -1, u"up", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        ASSERT_TRUE(game);
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        game->OnEvent(event.get());
        EXPECT_EQ((game->m_nFlags & GEMINIGAME_SOLVED_FLAGS) == GEMINIGAME_SOLVED_FLAGS, c.solved);
        EXPECT_TRUE(event->IsProcessed());
        // A button skips whatever value it is given.
        CEditParamValue value;
        value.SetInt(0);
        EXPECT_TRUE(game->SetParam(u"m_btnSkip", value));
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
        ASSERT_TRUE(game->GetParam(u"m_btnInit", value));
        EXPECT_TRUE(value.m_blValue);
    }
}

} // namespace
