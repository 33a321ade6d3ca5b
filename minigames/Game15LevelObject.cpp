/*
 * Runs the sliding-tile game on the tile board base. Each entry of m_cells holds a tile, m_nGap
 * marks the gap's cell, and m_nMisplaced is kept up to date one slide at a time by SlideIntoGap
 * rather than by recounting. Shuffle lays the home board, puts the gap at EmptyHome and lets
 * GEMiniGame_DealOrSolve repeat random gap walks (DealPass). Mouse moves set the hovered cell and
 * a click slides it, raising the solved flags when the count reaches zero. Render draws every cell
 * but the gap. The record functions save and restore the settings and play state, and setting the
 * sizes or the gap's home deals again.
 */
#include "minigames/Game15LevelObject.h"

#include <algorithm>
#include <utility>

#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "platform/WinText.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GELEVOBJ_FADE_FLAGS;

// Each value is the position of its entry in s_Entries, which s_Table.IndexOf answers, so the
// order must follow the table (the group header is at 0).
enum EParam
{
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_StateTex,
    EParam_OverTex,
    EParam_Rows,
    EParam_Cols,
    EParam_TileWidth,
    EParam_TileHeight,
    EParam_Sound,
    EParam_EmptyRow,
    EParam_EmptyCol,
    EParam_ShowEmptyTile,
    EParam_ReplacingCount,
    EParam_Reset,
};

const SEditParamEntry s_Entries[] = {
    {u"Game15 Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_strStateTexFilename", EGParamType_FileName, u"State Texture"},
    {u"m_strOverTexFilename", EGParamType_FileName, u"Over Texture"},
    {u"m_nRows", EGParamType_Int, u"Rows Count"},
    {u"m_nCols", EGParamType_Int, u"Columns Count"},
    {u"m_fTileWidth", EGParamType_Float, u"Tile Width"},
    {u"m_fTileHeight", EGParamType_Float, u"Tile Height"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_nEmptyRow", EGParamType_Int, u"Empty Row"},
    {u"m_nEmptyCol", EGParamType_Int, u"Empty Col"},
    {u"m_blShowEmptyTile", EGParamType_Bool, u"Show Empty Tile After Finish"},
    {u"m_nReplacingCount", EGParamType_Int, u"Replacing Count"},
    {u"m_btnReset", EGParamType_Button, u"Init"},
    {u"__Game15 Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGame15LevelObject";

} // namespace

GE_PARAM_LIST_IMPL(CGGame15LevelObject, CGTileBoardGameLevelObject, s_Table);

CGGame15LevelObject::CGGame15LevelObject()
    : CGTileBoardGameLevelObject(EGLevObjClass_Game15, WHO, u"game15_", 0, FLAGS, AVAILABLE_FLAGS)
{
    AddSound(m_strSndFilename, m_pMoveSound);
}

CGGame15LevelObject::~CGGame15LevelObject()
{
    // The qualified call runs this class's own Clear, which is what a destructor reaches in any
    // case.
    CGGame15LevelObject::Clear();
}

void CGGame15LevelObject::Clear()
{
    ClearMiniGame(FLAGS, AVAILABLE_FLAGS);
    ClearBoard();
}

// ---- Board --------------------------------------------------------------------------------------

int CGGame15LevelObject::EmptyHome() const
{
    // Any gap row or column off the board gives -1, and callers treat that as a board that cannot
    // be dealt.
    if (m_nEmptyRow < 0 || m_nEmptyRow >= m_nRows || m_nEmptyCol < 0 || m_nEmptyCol >= m_nCols)
        return -1;
    // In 64 bits: on sides too large for the grid to hold, the home's number may pass the int range.
    const std::int64_t nHome = std::int64_t{m_nEmptyRow} * m_nCols + m_nEmptyCol;
    // On a 4 x 4 board, row 3 and column 3 give 3 * 4 + 3 = 15.
    return nHome <= INT32_MAX ? static_cast<int>(nHome) : -1;
}

bool CGGame15LevelObject::IsMovable(int nCell) const
{
    return HasBoard() && Grid().AreNeighbours(nCell, m_nGap);
}

void CGGame15LevelObject::SlideIntoGap(int nCell)
{
    // The slide changes the two cells it touches, and the count by what each of them now counts: on a
    // board play made, the tile reaching its home or leaving it (the gap's cell holds the gap's tile).
    const int nHome = EmptyHome();
    // Counts both touched cells with the same m_nGap before and after the swap. After the swap the
    // old gap cell holds the moved tile, so the difference is exactly the change.
    const auto CountBoth = [&]
    {
        return GETileGrid_CountMisplacedAt(m_cells, nCell, nHome) +
               GETileGrid_CountMisplacedAt(m_cells, m_nGap, nHome);
    };
    // For example, 2 misplaced before the swap and 1 after lowers m_nMisplaced by one.
    const int nBefore = CountBoth();
    std::swap(m_cells[static_cast<std::size_t>(nCell)], m_cells[static_cast<std::size_t>(m_nGap)]);
    m_nMisplaced += CountBoth() - nBefore;
    // Must come after the second count: moving the gap earlier would make the two counts read
    // different cells.
    m_nGap = nCell;
}

int CGGame15LevelObject::DealPass(const CGTileGrid& grid, CGWorkBudget& budget)
{
    // The step count is read unsigned, so a negative setting means a very long pass that only the
    // budget ends.
    GEMiniGame_RunDealSteps(static_cast<std::uint32_t>(m_nReplacingCount), budget,
                            [&]
                            {
                                // A direction leading off the board gives a negative neighbour;
                                // that step moves nothing but is still charged.
                                const int nNext = grid.Neighbour(m_nGap, WinRand() % 4);
                                if (nNext >= 0)
                                    SlideIntoGap(nNext);
                            });
    // DealOrSolve uses this count to judge whether the pass left the board unsolved.
    return m_nMisplaced;
}

// One work budget bounds the deal: a unit a cell laid and a step taken. A deal the budget cuts short
// stands as it was left.
void CGGame15LevelObject::Shuffle()
{
    // A board without cells is not dealt: everything stays as it stands.
    if (BoardCellCount() == 0)
        return;
    CGWorkBudget budget;
    // When the budget cannot lay the board, no cells are kept and the game has neither a gap nor a
    // hovered tile.
    if (!LayHomeOrStartSolved(budget))
    {
        m_nGap = m_nHoveredCell = -1;
        return;
    }
    const int nHome = EmptyHome();
    // A home off the board drops the cells and zeroes the count, so no click is taken afterwards.
    if (nHome < 0)
    {
        GELog_Print(
            nullptr,
            u"CGGame15LevelObject::Shuffle( <%s> ) error: the gap's home (%d, %d) is off a %d x %d board",
            m_strID.GetText(), m_nEmptyRow, m_nEmptyCol, m_nRows, m_nCols);
        DropBoard();
        m_nGap = -1;
        m_nMisplaced = 0;
        return;
    }
    // The walk starts from the solved board, whose misplaced count is 0.
    m_nGap = nHome;
    m_nMisplaced = 0;
    // Taken once as a copy, so every pass walks the same grid.
    const CGTileGrid grid = Grid();
    m_nMisplaced = GEMiniGame_DealOrSolve(*this, [&] { return DealPass(grid, budget); });
    // Dealt finished: the picture shows as the last move would leave it.
    if (m_nMisplaced == 0 && m_blShowEmptyTile)
        m_nGap = -1;
    // The cells have changed under any earlier hover, so the hover is cleared.
    m_nHoveredCell = -1;
}

void CGGame15LevelObject::Skip()
{
    if (BoardCellCount() == 0)
        return;
    // A board past the work budget is not laid; the game is finished all the same.
    CGWorkBudget budget;
    // The board's cells are laid only when the budget allows it; the state below is set either
    // way.
    LayHome(budget);
    m_nHoveredCell = -1;
    m_nMisplaced = 0;
    // Shows the whole picture when configured to, and otherwise leaves the gap at its home cell.
    m_nGap = m_blShowEmptyTile ? -1 : EmptyHome();
    RaiseSolvedFlags();
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGGame15LevelObject::OnMouseMove(float x, float y, DWORD)
{
    // A finished board neither hovers nor takes clicks.
    if (m_nMisplaced == 0)
        return false;
    const int nCell = CellAtPoint(x, y);
    m_nHoveredCell = IsMovable(nCell) ? nCell : -1;
    return false;
}

bool CGGame15LevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A click counts only after a hover, and the cell under the click must itself be movable,
    // since it can differ from the hovered one.
    if (m_nMisplaced == 0 || !HasBoard() || !Grid().IsCell(m_nHoveredCell))
        return false;
    const int nCell = CellAtPoint(x, y);
    if (!IsMovable(nCell))
        return false;
    // The sound plays before the slide, and the hover is dropped after it.
    GEMiniGame_PlaySound(m_pMoveSound);
    SlideIntoGap(nCell);
    m_nHoveredCell = -1;
    // The finishing slide hides the gap when configured and raises the solved flags once.
    if (m_nMisplaced == 0)
    {
        if (m_blShowEmptyTile)
            m_nGap = -1;
        RaiseSolvedFlags();
    }
    return true;
}

// ---- Placement and drawing ----------------------------------------------------------------------

// The board is drawn in game space at the position itself, under an identity world matrix that is
// put back afterwards.
bool CGGame15LevelObject::Render(CGERenderer* pRenderer)
{
    // Answers true even when nothing is drawn.
    if (!pRenderer || !HasBoard())
        return true;
    const CGVector2 vShake = ShakeOffset();
    const DWORD dwColor = DrawColor();
    const CGTileGrid grid = Grid();
    const CGVector2 vCell = CellSize();
    // The shake offset moves the whole board, gap and all.
    const CGVector3 vOrigin(m_vPos.x + m_rcGame.left + vShake.x, m_vPos.y + m_rcGame.top + vShake.y, 0.0f);
    BeginDrawInGameSpace(pRenderer);
    CGWorkBudget budget;
    // The cell walk is bounded by its own budget, so a huge board draws only part of its cells.
    GEMiniGame_ForEachWithin(budget, grid.GetCellCount(),
                             [&](std::int64_t nCell)
                             {
                                 const int i = static_cast<int>(nCell);
                                 // A gap of -1 skips no cell, so the full picture is drawn.
                                 if (i == m_nGap)
                                     return;
                                 CGRect rc = grid.CellRect(i, vCell.x, vCell.y);
                                 rc.OffsetVec3(vOrigin);
                                 rc.z = 0.5f * vCell.y;
                                 // The hovered cell is drawn with the over texture; the tile index
                                 // and column count choose which part of the picture the cell
                                 // shows.
                                 DrawTile(pRenderer, i == m_nHoveredCell ? m_pOver : m_pPicture, i, m_nCols,
                                          rc, dwColor);
                             });
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGame15LevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order of the writes must match what ReadRecord reads for version 7.
    out.Rect(m_rcGame).String(m_strStateTexFilename).String(m_strOverTexFilename).Int(m_nRows).Int(m_nCols);
    out.Float(m_fTileWidth).Float(m_fTileHeight).String(m_strSndFilename).Int(m_nEmptyRow).Int(m_nEmptyCol);
    out.Int(m_nReplacingCount).Byte(m_blShowEmptyTile);
    GEMiniGame_WriteCells(out, m_cells);
    out.Int(m_nGap).Int(m_nMisplaced);
}

void CGGame15LevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                     CGSndManager* pSndManager)
{
    in.Rect(m_rcGame).String(m_strStateTexFilename).String(m_strOverTexFilename);
    // ReadSides takes the row and column counts.
    ReadSides(in);
    in.Float(m_fTileWidth).Float(m_fTileHeight);
    // A failed read stops before any texture or sound is loaded.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    // The sound is created only when its name was read successfully.
    if (nVersion >= 3 && in.String(m_strSndFilename).Ok())
        CreateSounds();
    if (nVersion >= 5)
        in.Int(m_nEmptyRow).Int(m_nEmptyCol);
    if (nVersion >= 6)
        in.Int(m_nReplacingCount);
    if (nVersion >= 7)
        in.Byte(m_blShowEmptyTile);
    // Version 1 records and failed reads keep no play state.
    if (nVersion < 2 || !in.Ok())
        return;
    // Records before version 4 keep no cells: the board waits for Reset.
    if (!ReadCells(in, nVersion >= 4))
        return;
    std::int32_t nGap = -1, nMisplaced = 0;
    if (!in.Int(nGap).Int(nMisplaced).Ok())
        return;
    // The gap is taken as it stands: on another tile, off the board, or none while tiles are out of
    // place (then no tile can move, and only the skip finishes the board).
    TakeMisplaced(in, nMisplaced, EmptyHome());
    // The gap is stored without any check.
    m_nGap = nGap;
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGame15LevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_StateTex:
        return SEditParamField::FileName(m_strStateTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_OverTex:
        return SEditParamField::FileName(m_strOverTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_Rows:
        return SEditParamField::Int(m_nRows);
    case EParam_Cols:
        return SEditParamField::Int(m_nCols);
    case EParam_EmptyRow:
        return SEditParamField::Int(m_nEmptyRow);
    case EParam_EmptyCol:
        return SEditParamField::Int(m_nEmptyCol);
    case EParam_ReplacingCount:
        return SEditParamField::Int(m_nReplacingCount);
    case EParam_TileWidth:
        return SEditParamField::Float(m_fTileWidth);
    case EParam_TileHeight:
        return SEditParamField::Float(m_fTileHeight);
    case EParam_ShowEmptyTile:
        return SEditParamField::Bool(m_blShowEmptyTile);
    default:
        return CGTileBoardGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGame15LevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

void CGGame15LevelObject::OnParamSet(LPCWSTR pszName)
{
    // Changing the sizes or the gap's home deals a new board, as the reset button does.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Reset:
    case EParam_Rows:
    case EParam_Cols:
    case EParam_EmptyRow:
    case EParam_EmptyCol:
        Shuffle();
        break;
    default:
        break;
    }
}

} // namespace GE20
