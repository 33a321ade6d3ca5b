/*
 * Shared body of the square tile-board mini-games. It names the picture and overlay textures to
 * the base, keeps the board's sides and its cell vector, and lays out the home board within a work
 * budget, starting solved when the budget does not hold. Hit tests and rectangles come from
 * m_rcGame. DrawTile draws one cell's tile from the picture, and the record helpers read the
 * sides, the cells and the misplaced count.
 */
#include "minigames/TileBoardGame.h"

#include "core/EditParamValue.h"
#include "core/EditParams.h"
#include "core/GRecordStream.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

CGTileBoardGameLevelObject::CGTileBoardGameLevelObject(int nClassID, LPCWSTR pszClassName,
                                                       LPCWSTR pszDefaultName, int nSide, DWORD dwFlags,
                                                       DWORD dwAvailableFlags)
    : CGMiniGameLevelObject(nClassID, pszClassName, pszDefaultName, CGVector3(100.0f, 100.0f, 100.0f),
                            dwFlags, dwAvailableFlags),
      m_nRows(nSide), m_nCols(nSide)
{
    // The texture names and pointer slots are registered with the base; OnTexturesLoaded then
    // reads the picture's size.
    AddTexture(m_strStateTexFilename, m_pPicture);
    AddTexture(m_strOverTexFilename, m_pOver);
}

void CGTileBoardGameLevelObject::ClearBoard()
{
    m_strStateTexFilename.Clear();
    m_strOverTexFilename.Clear();
    m_nRows = m_nCols = 0;
    m_cells.clear();
    // shrink_to_fit releases the cell storage; DropBoard only empties the vector and keeps the
    // sides.
    m_cells.shrink_to_fit();
    m_nHoveredCell = -1;
    m_fTileWidth = m_fTileHeight = 32.0f;
    m_fTexWidth = m_fTexHeight = 256.0f;
}

void CGTileBoardGameLevelObject::DropBoard()
{
    m_cells.clear();
}

void CGTileBoardGameLevelObject::OnTexturesLoaded()
{
    GEMiniGame_GetTextureSize(m_pPicture, m_fTexWidth, m_fTexHeight);
}

// ---- Board --------------------------------------------------------------------------------------

CGVector2 CGTileBoardGameLevelObject::CellSize() const
{
    return Grid().CellSize(m_rcGame.right - m_rcGame.left, m_rcGame.bottom - m_rcGame.top);
}

std::uint64_t CGTileBoardGameLevelObject::BoardCellCount() const
{
    // Each side is cast to 32-bit unsigned and multiplied in 64 bits, so the product cannot
    // overflow; a side of -1 counts as 4294967295, and 3 x 4 gives 12.
    return std::uint64_t{static_cast<std::uint32_t>(m_nRows)} * static_cast<std::uint32_t>(m_nCols);
}

bool CGTileBoardGameLevelObject::LayHome(CGWorkBudget& budget)
{
    // A board the budget holds has sides of 1 or more, read signed or unsigned alike: the grid's cells.
    if (BoardFits(budget, BoardCellCount(), m_nRows, m_nCols) && Grid().LayHome(m_cells, budget))
        return true;
    // On failure the cells are emptied so that no partly laid board is kept.
    DropBoard();
    return false;
}

bool CGTileBoardGameLevelObject::LayHomeOrStartSolved(CGWorkBudget& budget)
{
    if (LayHome(budget))
    {
        LowerBudgetSolvedFlags();
        return true;
    }
    // A game that starts solved has no misplaced tiles.
    m_nMisplaced = 0;
    StartSolvedPastBudget();
    return false;
}

bool CGTileBoardGameLevelObject::HasBoard() const
{
    const std::int64_t n = Grid().GetCellCount();
    // The board exists only when the cell vector holds exactly the grid's count, so an emptied
    // vector fails this check.
    return n > 0 && static_cast<std::int64_t>(m_cells.size()) == n;
}

int CGTileBoardGameLevelObject::CellAtPoint(float x, float y) const
{
    const CGVector2 vCell = CellSize();
    // The point is moved into board space by removing the position and the rectangle's top left;
    // with a position x of 100 and a left of 10, x 150 becomes 40.
    return Grid().CellAt(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top, vCell.x, vCell.y);
}

bool CGTileBoardGameLevelObject::OnMouseLeave(float, float, DWORD)
{
    m_nHoveredCell = -1;
    return true;
}

bool CGTileBoardGameLevelObject::HitTest(float x, float y, float* pDepth)
{
    return HitTestRect(m_rcGame, x, y, GetDepth(), pDepth);
}

bool CGTileBoardGameLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(m_rcGame, pRect, blWorld);
}

void CGTileBoardGameLevelObject::DrawTile(CGERenderer* pRenderer, CGERTexture* pTexture, int nCell,
                                          int nTexCols, const CGRect& rc, DWORD dwColor)
{
    SGQuadUV uv;
    // A missing texture, or a tile with no atlas rectangle, draws nothing.
    if (!pTexture || !GETileGrid_TileUVUnsigned(m_cells[static_cast<std::size_t>(nCell)], nTexCols,
                                                m_fTileWidth, m_fTileHeight, m_fTexWidth, m_fTexHeight, uv))
        return;
    pRenderer->DrawTexturedQuad(rc, pTexture, dwColor, uv.uLeft, uv.vTop, uv.uRight, uv.vBottom);
}

// ---- Record -------------------------------------------------------------------------------------

void CGTileBoardGameLevelObject::ReadSides(CGRecordReader& in)
{
    in.Int(m_nRows).Int(m_nCols);
}

bool CGTileBoardGameLevelObject::ReadCells(CGRecordReader& in, bool blSaved)
{
    // An unsaved record holds no cells, so there is nothing to read and it counts as success.
    return !blSaved || GEMiniGame_AppendDwordCells(in, m_cells, GetClassName());
}

int CGTileBoardGameLevelObject::CountMisplaced(std::optional<std::int32_t> nUncountedTile) const
{
    // When a tile value is given, that tile is left out of the count.
    return nUncountedTile ? GETileGrid_CountMisplaced(m_cells, *nUncountedTile)
                          : GETileGrid_CountMisplaced(m_cells);
}

void CGTileBoardGameLevelObject::TakeMisplaced(CGRecordReader& in, int nStored,
                                               std::optional<std::int32_t> nUncountedTile)
{
    // With no cells, the stored count is taken as it is; otherwise the stored count and the count
    // recomputed from the cells both go to GEMiniGame_TakeCountedCount.
    m_nMisplaced = m_cells.empty() ? nStored
                                   : GEMiniGame_TakeCountedCount(in, nStored, CountMisplaced(nUncountedTile),
                                                                 GetClassName(), u"the misplaced count");
}

} // namespace GE20
