// The maze game on the real sound manager over the null output: the four move commands, walls and
// borders refused with the wrong-move sound (at once, without a fade-in), the finish raising the solved
// bits in the same event and refusing the next move, a token off the grid moved by the same tests, Init
// on any sides but a side of 0, the skip without a slide, the token's slide, editing the cells with the
// mouse (a point off the grid on any side naming no cell), and the help text an editor shows.

#include <climits>
#include <string>
#include <vector>

#include "core/EditParamValue.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "level/LevelTestFixture.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "sound/SoundTestFixture.h"

using namespace GE20;
using LevelTest::HeldObject;

namespace
{

// A 3 x 3 grid of 100-unit cells centred on (300, 300): its left-top corner is at (150, 150).
constexpr float LEFT = 150.0f, TOP = 150.0f, CELL = 100.0f;

class LabyrinthTest : public SoundTest
{
protected:
    // A 3 x 3 maze with the open cells given row by row ('.' open, '#' wall), the token on the start.
    CGGameLabyrinthLevelObject* Maze(const char* cells, int nStartRow, int nStartCol, int nFinishRow,
                                     int nFinishCol)
    {
        auto* p = LevelTest::Create<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth);
        p->AttachResources(nullptr, m_pManager);
        p->m_vPos.Set(300, 300, 5);
        p->m_fTileWidth = p->m_fTileHeight = CELL;
        p->m_fFishkaWidth = p->m_fFishkaHeight = 60;
        SetInt(p, u"m_nRows", 3);
        SetInt(p, u"m_nCols", 3);
        for (int i = 0; i < 9; ++i)
            p->Cells()[static_cast<std::size_t>(i)] = cells[i] == '.' ? 1 : 0;
        p->m_nStartRow = nStartRow;
        p->m_nStartCol = nStartCol;
        p->m_nFinishRow = nFinishRow;
        p->m_nFinishCol = nFinishCol;
        CEditParamValue value;
        value.SetFileName(u"hit.wav", nullptr, 0);
        EXPECT_TRUE(p->SetParam(u"m_strWrongSndFilename", value));
        p->Reset();
        return p;
    }
    static void SetInt(CGLevelObject* p, const char16_t* name, int n)
    {
        CEditParamValue value;
        value.SetInt(n);
        EXPECT_TRUE(p->SetParam(name, value));
    }
    // Sends the command string; answers whether it was marked processed.
    static bool Send(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszCmd);
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    // Whether the wrong-move sound started since the last call.
    static bool WrongSoundPlayed(CGGameLabyrinthLevelObject* p)
    {
        CGBassSound* pSound = p->GetWrongSound();
        const bool blPlaying = pSound && pSound->IsPlaying();
        if (pSound)
            pSound->StopNow();
        return blPlaying;
    }
};

TEST_F(LabyrinthTest, MovesOffTheGridOrIntoWallsAreRefusedWithTheSound)
{
    const struct
    {
        const char* what;
        int row, col;
        const char16_t* cmd;
    } cases[] = {
        {"left at column 0", 1, 0, GELABYRINTH_CMD_LEFT},
        {"up at row 0", 0, 1, GELABYRINTH_CMD_UP},
        {"right at the last column", 1, 2, GELABYRINTH_CMD_RIGHT},
        {"down at the last row", 2, 1, GELABYRINTH_CMD_DOWN},
        {"into a wall", 0, 0, GELABYRINTH_CMD_RIGHT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".#.......", c.row, c.col, 2, 2));
        ASSERT_NE(maze->GetWrongSound(), nullptr);
        EXPECT_TRUE(Send(maze.get(), c.cmd));
        EXPECT_EQ(maze->GetRow(), c.row);
        EXPECT_EQ(maze->GetCol(), c.col);
        EXPECT_EQ(maze->GetSlideTime(), 0.0f);
        EXPECT_TRUE(WrongSoundPlayed(maze.get()));
    }
}

// A token a record leaves off the grid moves by the same tests as one on it: a step back needs an index
// above 0, a step on one below the last, and the cell stepped to must be an open cell of the grid. No
// index or side overflows on the way.
TEST_F(LabyrinthTest, ATokenOffTheGridMovesAsTheBorderAndTheCellsGive)
{
    const struct
    {
        const char* what;
        int row, col;
        const char16_t* cmd;
        int rowAfter, colAfter; // where the token stands after the command
    } cases[] = {
        {"left from just right of the grid", 1, 3, GELABYRINTH_CMD_LEFT, 1, 2},
        {"right from just left of it", 1, -1, GELABYRINTH_CMD_RIGHT, 1, 0},
        {"up from just below it", 3, 1, GELABYRINTH_CMD_UP, 2, 1},
        {"down from just above it", -1, 1, GELABYRINTH_CMD_DOWN, 0, 1},
        {"right from just right of it: past the border", 1, 3, GELABYRINTH_CMD_RIGHT, 1, 3},
        {"up from just above it: past the border", -1, 1, GELABYRINTH_CMD_UP, -1, 1},
        {"down beside the grid: no cell there", -1, -1, GELABYRINTH_CMD_DOWN, -1, -1},
        {"left from two off: no cell there", 1, 4, GELABYRINTH_CMD_LEFT, 1, 4},
        {"down from the lowest row", INT_MIN, 1, GELABYRINTH_CMD_DOWN, INT_MIN, 1},
        {"up from the highest row", INT_MAX, 1, GELABYRINTH_CMD_UP, INT_MAX, 1},
        {"down from the highest row", INT_MAX, 1, GELABYRINTH_CMD_DOWN, INT_MAX, 1},
        {"right from the lowest column", 1, INT_MIN, GELABYRINTH_CMD_RIGHT, 1, INT_MIN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", c.row, c.col, 0, 0));
        ASSERT_EQ(maze->GetRow(), c.row);
        ASSERT_EQ(maze->GetCol(), c.col);
        EXPECT_TRUE(Send(maze.get(), c.cmd));
        EXPECT_EQ(maze->GetRow(), c.rowAfter);
        EXPECT_EQ(maze->GetCol(), c.colAfter);
        EXPECT_EQ(WrongSoundPlayed(maze.get()), c.rowAfter == c.row && c.colAfter == c.col);
    }
    // Sides at the ends of the int range: no last index to step before overflows.
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 0, 0, 2, 2));
    maze->m_nRows = maze->m_nCols = INT_MIN;
    for (const char16_t* cmd : {GELABYRINTH_CMD_RIGHT, GELABYRINTH_CMD_DOWN, GELABYRINTH_CMD_LEFT})
        EXPECT_TRUE(Send(maze.get(), cmd));
    EXPECT_EQ(maze->GetRow(), 0);
    EXPECT_EQ(maze->GetCol(), 0);
}

// Init places the token whenever rows x columns is not 0, on sides the grid cannot hold too (the token
// then has no cell to step on); a side of 0 leaves it where it stands. On sides of INT_MAX the cells the
// list holds are the first row's, so the step up lands on the open cell 0.
TEST_F(LabyrinthTest, InitPlacesTheTokenUnlessASideIsZero)
{
    const struct
    {
        int rows, cols;
        bool placed;
        int rowAfterSteps;
    } cases[] = {
        {-3, -3, true, 1}, {-3, 4, true, 1}, {INT_MAX, INT_MAX, true, 0}, {0, 5, false, 2}, {5, 0, false, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 2, 2, 0, 0));
        maze->m_nRows = c.rows;
        maze->m_nCols = c.cols;
        maze->m_nStartRow = 1;
        maze->m_nStartCol = 0;
        maze->Reset();
        EXPECT_EQ(maze->GetRow(), c.placed ? 1 : 2);
        EXPECT_EQ(maze->GetCol(), c.placed ? 0 : 2);
        for (const char16_t* cmd : {GELABYRINTH_CMD_LEFT, GELABYRINTH_CMD_RIGHT, GELABYRINTH_CMD_UP})
            EXPECT_TRUE(Send(maze.get(), cmd));
        EXPECT_EQ(maze->GetRow(), c.rowAfterSteps);
    }
}

TEST_F(LabyrinthTest, TheFinishSolvesInTheSameEventAndRefusesTheNextMove)
{
    // Down from (0, 0) along the left column, then right along the bottom row to the finish.
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".##.##...", 0, 0, 2, 2));
    for (const char16_t* cmd : {GELABYRINTH_CMD_DOWN, GELABYRINTH_CMD_DOWN, GELABYRINTH_CMD_RIGHT})
    {
        EXPECT_TRUE(Send(maze.get(), cmd));
        EXPECT_FALSE(WrongSoundPlayed(maze.get()));
        EXPECT_FALSE(maze->IsSolvedFlagRaised());
    }
    EXPECT_EQ(maze->GetRow(), 2);
    EXPECT_EQ(maze->GetCol(), 1);
    // The token slides in from the cell it left; a move mid-slide is taken and slides anew.
    EXPECT_FLOAT_EQ(maze->GetSlideTime(), CGGameLabyrinthLevelObject::SLIDE_TIME);
    maze->OnTimeUpdate(1, 0.3f);
    EXPECT_TRUE(Send(maze.get(), GELABYRINTH_CMD_RIGHT));
    EXPECT_EQ(maze->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_TRUE(maze->IsSolvedMark());
    EXPECT_FLOAT_EQ(maze->GetSlideTime(), CGGameLabyrinthLevelObject::SLIDE_TIME);
    // Solved: even an open cell is refused, with the sound.
    EXPECT_TRUE(Send(maze.get(), GELABYRINTH_CMD_LEFT));
    EXPECT_EQ(maze->GetCol(), 2);
    EXPECT_TRUE(WrongSoundPlayed(maze.get()));
    // Init puts the token back on the start without lowering the bits.
    maze->Reset();
    EXPECT_EQ(maze->GetRow(), 0);
    EXPECT_FALSE(maze->IsSolvedMark());
    EXPECT_TRUE(maze->IsSolvedFlagRaised());
}

TEST_F(LabyrinthTest, TheWrongMoveSoundPlaysAtOnceWithoutAFadeIn)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".#.......", 0, 0, 2, 2));
    CGBassSound* pSound = maze->GetWrongSound();
    ASSERT_NE(pSound, nullptr);
    // Made to fade in on play, as a stream made so would: a refused move still sounds at its full level
    // at once.
    pSound->m_dwCreateFlags = (pSound->m_dwCreateFlags & ~GESND_CREATE_SAMPLE) | GESND_CREATE_FADEIN;
    EXPECT_TRUE(Send(maze.get(), GELABYRINTH_CMD_RIGHT));
    EXPECT_TRUE(pSound->IsPlaying());
    EXPECT_EQ(pSound->m_dwState & GESND_STATE_FADEIN, 0u);
    EXPECT_GT(pSound->GetVolume(), 0.0f);
}

TEST_F(LabyrinthTest, SkipAndOtherCommandStrings)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 0, 0, 2, 1));
    // Any other string is taken whole, silently, and moves nothing.
    EXPECT_TRUE(Send(maze.get(), u"jump"));
    EXPECT_FALSE(WrongSoundPlayed(maze.get()));
    EXPECT_EQ(maze->GetRow(), 0);
    EXPECT_TRUE(Send(maze.get(), GEMINIGAME_SKIP_COMMAND));
    EXPECT_EQ(maze->GetRow(), 2);
    EXPECT_EQ(maze->GetCol(), 1);
    EXPECT_EQ(maze->GetSlideTime(), 0.0f) << "a skip does not slide";
    EXPECT_TRUE(maze->IsSolvedMark());
    EXPECT_EQ(maze->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(WrongSoundPlayed(maze.get()));

    // A string without text is no command, though the string compare answers "equal" for it: the token
    // with an open cell on its left stays, and the game is not skipped.
    HeldObject<CGGameLabyrinthLevelObject> blank(Maze(".........", 1, 1, 2, 2));
    EXPECT_TRUE(Send(blank.get(), nullptr));
    EXPECT_EQ(blank->GetRow(), 1);
    EXPECT_EQ(blank->GetCol(), 1);
    EXPECT_FALSE(blank->IsSolvedMark());
    EXPECT_FALSE(WrongSoundPlayed(blank.get()));
}

TEST_F(LabyrinthTest, EditingModeTogglesCellsUnderTheMouse)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".#.......", 0, 0, 2, 2));
    // In play a click is not the game's: it goes on to the level's logic.
    EXPECT_FALSE(maze->OnMouseLBtnDown(LEFT + 150, TOP + 50, 1));
    EXPECT_FALSE(maze->IsClickConsumed());
    maze->m_blEditingMode = true;
    EXPECT_TRUE(maze->IsClickConsumed());
    const struct
    {
        float x, y;
        int cell, after;
    } clicks[] = {
        {LEFT + 150, TOP + 50, 1, 1},            // a wall opens
        {LEFT + 50, TOP + 50, 0, 0},             // an open cell closes
        {LEFT + 3 * CELL, TOP + 3 * CELL, 8, 0}, // the far corner lies in the last cell
        {LEFT + 3 * CELL, TOP + 3 * CELL, 8, 1}, // and opens again
        {LEFT + 3 * CELL + 1, TOP + 50, -1, 0},  // off the grid on the right
        {LEFT - 1, TOP + 50, -1, 0},             // left of it: not column 0
        {LEFT + 50, TOP - 1, -1, 0},             // above it: not row 0
        {LEFT - CELL - 1, TOP + 150, -1, 0},     // a cell left of row 1: not row 0's last cell
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const std::vector<std::int32_t> before = maze->GetCells();
        EXPECT_EQ(maze->CellAt(c.x, c.y), c.cell);
        EXPECT_EQ(maze->OnMouseLBtnDown(c.x, c.y, 1), c.cell >= 0);
        if (c.cell >= 0)
        {
            EXPECT_EQ(maze->GetCells()[static_cast<std::size_t>(c.cell)], c.after) << c.cell;
        }
        else
        {
            EXPECT_EQ(maze->GetCells(), before);
        }
    }
    // A value other than 1 counts as open, yet a click makes it 1: only a 1 closes.
    maze->Cells()[4] = 7;
    EXPECT_TRUE(maze->OnMouseLBtnDown(LEFT + 150, TOP + 150, 1));
    EXPECT_EQ(maze->GetCells()[4], 1);

    // Setting the rows makes a grid of walls: 4 rows by 3 columns give 12.
    SetInt(maze.get(), u"m_nRows", 4);
    EXPECT_EQ(maze->GetCells(), std::vector<std::int32_t>(12, 0));
}

TEST_F(LabyrinthTest, AShortCellListLeavesTheRestWalls)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 0, 0, 2, 2));
    maze->Cells().resize(2);
    EXPECT_TRUE(maze->IsOpen(0, 1));
    EXPECT_FALSE(maze->IsOpen(1, 0));
    EXPECT_TRUE(Send(maze.get(), GELABYRINTH_CMD_DOWN));
    EXPECT_EQ(maze->GetRow(), 0);
    EXPECT_TRUE(WrongSoundPlayed(maze.get()));
}

TEST_F(LabyrinthTest, TheGridAboutThePositionIsWhatAPointHits)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 0, 0, 2, 2));
    float fDepth = 0;
    EXPECT_TRUE(maze->HitTest(LEFT + 3 * CELL, TOP + 3 * CELL, &fDepth)); // the far corner belongs to it
    EXPECT_EQ(fDepth, 5.0f);
    EXPECT_TRUE(maze->HitTest(LEFT, TOP, nullptr));
    EXPECT_FALSE(maze->HitTest(LEFT - 0.5f, 300, nullptr));
    EXPECT_FALSE(maze->HitTest(300, TOP + 3 * CELL + 0.5f, nullptr));
    CGRect rc;
    ASSERT_TRUE(maze->GetRect(&rc, false));
    EXPECT_EQ(rc, CGRect(LEFT, TOP, LEFT + 3 * CELL, TOP + 3 * CELL, 5));
    EXPECT_FALSE(maze->GetRect(nullptr, false));
}

TEST_F(LabyrinthTest, ItsPropertiesAndHelpText)
{
    HeldObject<CGGameLabyrinthLevelObject> maze(Maze(".........", 0, 0, 2, 2));
    CEditParamValue value;
    ASSERT_TRUE(maze->GetParam(u"str_object_help", value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    const std::u16string help = value.m_strValue.GetText();
    EXPECT_EQ(help.size(), 429u);
    EXPECT_EQ(help.find(u"\"left\", \"right\", \"up\", \"down\", "), help.rfind(u"\"left\""));
    EXPECT_NE(help.find(u"\"skip_btn\" "), std::u16string::npos);
    EXPECT_FALSE(maze->SetParam(u"str_object_help", value));
    EXPECT_TRUE(maze->GetParam(u"m_strWrongSndFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_NE(std::u16string(value.m_strFilter.GetText()).find(u"Sound files"), std::u16string::npos);
    EXPECT_EQ(std::u16string(maze->GetParamName(maze->GetParamCount() - 1)), u"__GameLabyrinth");
    EXPECT_EQ(maze->GetParamName(maze->GetParamCount()), nullptr);
    // A button reads true; a skip by button solves.
    ASSERT_TRUE(maze->GetParam(u"m_btnInit", value));
    EXPECT_TRUE(value.m_blValue);
    EXPECT_TRUE(maze->SetParam(u"m_btnSkip", value));
    EXPECT_TRUE(maze->IsSolvedMark());
}

} // namespace
