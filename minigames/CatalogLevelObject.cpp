/*
 * Runs the catalogue mini-game: a grid of atlas cells seen through a scrollable window, where
 * clicks mark cells right or wrong against the list of right tiles. Reset sizes the per-cell state
 * vector within a work budget and counts the distinct right cells still to find. The mouse
 * handlers map a point to a cell through CellAtPoint, then update that cell's state and the
 * remaining count, raising the solved flags when it reaches zero. Render walks the visible slots,
 * and DrawSlot picks each cell's atlas piece and mark. WriteRecord and ReadRecord keep one field
 * order, and the property tables map editor names onto members and buttons.
 */
#include "minigames/CatalogLevelObject.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectLogic.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// The flags a new or cleared object starts with; AVAILABLE_FLAGS adds the fade flags. Both go to
// the base constructor and to ClearMiniGame.
constexpr DWORD FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GELEVOBJ_FADE_FLAGS;
// Names this class in log lines and in the record helpers' diagnostics.
constexpr LPCWSTR WHO = u"CGCatalogLevelObject";
// An entry of the right cells takes its presence word at least.
constexpr int RIGHT_TILE_MIN_BYTES = 4;

// ---- The right cell's properties ----

enum ETileParam
{
    // The order must match s_TileEntries, because FindField switches on the index IndexOf returns
    // for a name.
    ETileParam_Row,
    ETileParam_Col,
    ETileParam_LogicVar,
};

const SEditParamEntry s_TileEntries[] = {
    {u"m_nRow", EGParamType_Int, u"Row"},
    {u"m_nCol", EGParamType_Int, u"Column"},
    {u"m_strLogicVarName", EGParamType_String, u"Logic Var Name"},
};
const CEditParamTable s_TileTable(s_TileEntries);

// ---- The game's properties ----

enum EParam
{
    // Starts at 1 because entry 0 of s_Entries is the group-begin marker. Each value is the index
    // of its entry in that table, so a new parameter must be added at the same place in both.
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_StateTex,
    EParam_OverTex,
    EParam_CheckTex,
    EParam_TexTileWidth,
    EParam_TexTileHeight,
    EParam_RealRows,
    EParam_RealCols,
    EParam_RealTileWidth,
    EParam_RealTileHeight,
    EParam_ShowRows,
    EParam_ShowCols,
    EParam_RowScroll,
    EParam_ColScroll,
    // Served by FindElementArray rather than FindField; the game rectangle is likewise served by
    // FindRect.
    EParam_RightTiles,
    EParam_RightSound,
    EParam_WrongSound,
    // The three buttons act only through OnParamSet; FindField passes their names on to the base.
    EParam_Reset,
    EParam_Left,
    EParam_Right,
};

const SEditParamEntry s_Entries[] = {
    {u"Catalog Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_strStateTexFilename", EGParamType_FileName, u"State Texture"},
    {u"m_strOverTexFilename", EGParamType_FileName, u"Over Texture"},
    {u"m_strCheckTexFilename", EGParamType_FileName, u"Check Texture"},
    {u"m_fTexTileWidth", EGParamType_Float, u"Tex Tile Width"},
    {u"m_fTexTileHeight", EGParamType_Float, u"Tex Tile Height"},
    {u"m_nRealRows", EGParamType_Int, u"Real Rows Count"},
    {u"m_nRealCols", EGParamType_Int, u"Real Columns Count"},
    {u"m_fRealTileWidth", EGParamType_Float, u"Real Tile Width"},
    {u"m_fRealTileHeight", EGParamType_Float, u"Real Tile Height"},
    {u"m_nShowRows", EGParamType_Int, u"Show Rows"},
    {u"m_nShowCols", EGParamType_Int, u"Show Columns"},
    {u"m_nDeltaRowScroll", EGParamType_Int, u"Row Scroll"},
    {u"m_nDeltaColScroll", EGParamType_Int, u"Column Scroll"},
    {u"m_arrRightTiles", EGParamType_Array, u"Array of Right Tiles"},
    {u"m_strRightSndFilename", EGParamType_FileName, u"Right Effect sound"},
    {u"m_strWrongSndFilename", EGParamType_FileName, u"Wrong Effect sound"},
    {u"m_btnReset", EGParamType_Button, u"Reset"},
    {u"m_btnLeft", EGParamType_Button, u"Left"},
    {u"m_btnRight", EGParamType_Button, u"Right"},
    {u"__Catalog Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

// ---- CGRightTile --------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGRightTile, TGEditParamFields<CEditParams>, s_TileTable);

// Rebuilds the caption in the member on each call, so the returned text stays valid until the next
// call; row 2, column 5 gives " (2, 5)".
LPCWSTR CGRightTile::GetCaption()
{
    m_strCaption.Assign(u" (");
    m_strCaption.AppendInt(m_nRow);
    m_strCaption.Append(u", ");
    m_strCaption.AppendInt(m_nCol);
    m_strCaption.AppendChar(u')');
    return m_strCaption.GetText();
}

SEditParamField CGRightTile::FindField(LPCWSTR pszName)
{
    // Any name outside the tile table gives an empty field.
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_Row:
        return SEditParamField::Int(m_nRow);
    case ETileParam_Col:
        return SEditParamField::Int(m_nCol);
    case ETileParam_LogicVar:
        return SEditParamField::String(m_strLogicVarName);
    default:
        return {};
    }
}

// ---- CGCatalogLevelObject -----------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGCatalogLevelObject, CGMiniGameLevelObject, s_Table);

// The "catalog_" prefix, the default position (100, 100, 0) and both flag sets go to the base.
CGCatalogLevelObject::CGCatalogLevelObject()
    : TGElementArrayParams(EGLevObjClass_Catalog, WHO, u"catalog_", CGVector3(100.0f, 100.0f, 0.0f), FLAGS,
                           AVAILABLE_FLAGS)
{
    // Pairs each file-name member with the texture or sound pointer that belongs to it.
    AddTexture(m_strStateTexFilename, m_pState);
    AddTexture(m_strOverTexFilename, m_pOver);
    AddTexture(m_strCheckTexFilename, m_pCheck);
    AddSound(m_strRightSndFilename, m_pRightSound);
    AddSound(m_strWrongSndFilename, m_pWrongSound);
}

CGCatalogLevelObject::~CGCatalogLevelObject()
{
    CGCatalogLevelObject::Clear();
}

void CGCatalogLevelObject::Clear()
{
    // The base part goes back to the starting flags first; the fields below then return to their
    // defaults.
    ClearMiniGame(FLAGS, AVAILABLE_FLAGS);
    m_strStateTexFilename.Clear();
    m_strOverTexFilename.Clear();
    m_nShowRows = m_nShowCols = 0;
    m_arrRightTiles.ReleaseAll();
    m_fTexTileWidth = m_fTexTileHeight = 32.0f;
    // The assumed atlas size until OnTexturesLoaded reads the real one; DrawSlot divides the
    // texture tile size by these to get UV steps.
    m_fAtlasWidth = m_fAtlasHeight = 256.0f;
}

void CGCatalogLevelObject::OnTexturesLoaded()
{
    // The atlas size comes from the state texture. The check texture's UV scale bounds the halves
    // DrawSlot samples for marks; without a check texture the full 0..1 range is assumed.
    GEMiniGame_GetTextureSize(m_pState, m_fAtlasWidth, m_fAtlasHeight);
    m_vCheckExtent = m_pCheck ? m_pCheck->GetUVScale() : CGVector2(1.0f, 1.0f);
}

CGRightTile* CGCatalogLevelObject::AddRightTile(int nRow, int nCol, LPCWSTR pszLogicVarName)
{
    // AppendRef gives the array its own reference, so the creation reference is dropped at once.
    // When the append fails, null is returned and the array does not hold the tile.
    auto* pTile = new CGRightTile();
    pTile->m_nRow = nRow;
    pTile->m_nCol = nCol;
    pTile->m_strLogicVarName.Assign(pszLogicVarName);
    const bool blAdded = m_arrRightTiles.AppendRef(pTile);
    pTile->Release();
    return blAdded ? pTile : nullptr;
}

// ---- Grid ---------------------------------------------------------------------------------------

int CGCatalogLevelObject::CellOf(const CGRightTile& tile) const
{
    // Row x columns + column, worked out in 64 bits: a row or column past its side still names the cell
    // its index lands on.
    const std::int64_t nCell = std::int64_t{tile.m_nRow} * m_nRealCols + tile.m_nCol;
    // With 3 columns, row 1 and column 4 give cell 7, which is valid on a 3x3 grid (9 cells) even
    // though column 4 is past the side. Row 3 and column 0 give 9, so the result is -1.
    return nCell >= 0 && nCell < RealGrid().GetCellCount() ? GETileGrid_CellNumber(nCell) : -1;
}

int CGCatalogLevelObject::GridCell(std::int64_t nRow, std::int64_t nCol) const
{
    // Callers check that the row and column are on the grid first; the 64-bit product goes to
    // GETileGrid_CellNumber, which gives -1 past the int range.
    return GETileGrid_CellNumber(nRow * m_nRealCols + nCol);
}

int CGCatalogLevelObject::CountRightCells() const
{
    // A set, so two tiles that land on the same cell number count once; tiles off the grid are
    // skipped.
    std::set<int> cells;
    for (int i = 0; i < m_arrRightTiles.GetCount(); ++i)
        if (const int nCell = CellOf(*m_arrRightTiles.GetAt(i)); nCell >= 0)
            cells.insert(nCell);
    return static_cast<int>(cells.size());
}

int CGCatalogLevelObject::CountFoundCells() const
{
    // The same dedupe, keeping only cells in the Right state; a cell beyond the state vector, or
    // any cell after an over-budget reset, adds nothing.
    std::set<int> cells;
    for (int i = 0; i < m_arrRightTiles.GetCount(); ++i)
        if (const int nCell = CellOf(*m_arrRightTiles.GetAt(i));
            nCell >= 0 && static_cast<std::size_t>(nCell) < m_cellStates.size() &&
            m_cellStates[static_cast<std::size_t>(nCell)] == EGCatalogCell_Right)
            cells.insert(nCell);
    return static_cast<int>(cells.size());
}

CGRightTile* CGCatalogLevelObject::FindRightTile(int nCell) const
{
    // Linear scan in list order: when tiles share a cell, the first one decides which logic
    // variable is set.
    for (int i = 0; i < m_arrRightTiles.GetCount(); ++i)
        if (CellOf(*m_arrRightTiles.GetAt(i)) == nCell)
            return m_arrRightTiles.GetAt(i);
    return nullptr;
}

int CGCatalogLevelObject::CellAtPoint(float x, float y) const
{
    // The game rectangle bounds the slots a point reaches, not the window's size: the rectangle is meant
    // to cover the window, and a slot of the rectangle past it still shows a cell of the grid.
    const int nSlotCol =
        GETileGrid_IndexAlong(x - m_vPos.x - m_rcGame.left, m_rcGame.right - m_rcGame.left, m_fRealTileWidth);
    // Example: a rectangle 100 wide with 32-wide tiles puts a point 40 in from its left in slot 1,
    // and a point on the far edge (100) in slot 3, the last slot begun.
    const int nSlotRow =
        GETileGrid_IndexAlong(y - m_vPos.y - m_rcGame.top, m_rcGame.bottom - m_rcGame.top, m_fRealTileHeight);
    if (nSlotCol < 0 || nSlotRow < 0)
        return -1;
    // The window offsets are added in 64 bits so that no sum can overflow; slot row 1 with row
    // offset 2 is grid row 3.
    const std::int64_t nRow = std::int64_t{nSlotRow} + m_nRowOffset;
    const std::int64_t nCol = std::int64_t{nSlotCol} + m_nColOffset;
    if (nRow < 0 || nRow >= m_nRealRows || nCol < 0 || nCol >= m_nRealCols || RealGrid().GetCellCount() == 0)
        return -1;
    return GridCell(nRow, nCol);
}

void CGCatalogLevelObject::Reset()
{
    // The cell states are laid within the work budget, a unit a cell. A grid past it gets none: it takes
    // no click and draws no mark, so it has nothing to find and starts solved instead of waiting for
    // ever. Those solved bits are the budget's: a grid within it is dealt as any other.
    m_cellStates.clear();
    m_nRowOffset = m_nColOffset = 0;
    const std::int64_t nCells = RealGrid().GetCellCount();
    CGWorkBudget budget;
    // BoardFits checks the grid against the budget and Take spends a unit per cell; if either
    // fails, the grid takes the solved path.
    if (!BoardFits(budget, static_cast<std::uint64_t>(nCells), m_nRealRows, m_nRealCols) ||
        !budget.Take(nCells))
    {
        m_nRemaining = 0;
        StartSolvedPastBudget();
        return;
    }
    // Lowers only the solved bits that an earlier over-budget reset raised.
    LowerBudgetSolvedFlags();
    m_cellStates.assign(static_cast<std::size_t>(nCells), EGCatalogCell_Untouched);
    // Counts distinct on-grid right cells, not list entries, so duplicates cannot leave a count
    // that clicks never reach.
    m_nRemaining = CountRightCells();
    // The flags are left as they are: they are stored with the object, and an editor may size the grid
    // before it lists the right cells. A grid with nothing to find takes no clicks.
    if (m_nRemaining == 0 && !m_cellStates.empty())
        GELog_Print(nullptr, u"%s::Reset( <%s> ): no right cell lies on the grid; there is nothing to find",
                    WHO, m_strID.GetText());
}

// The offset is worked out in 64 bits and kept only where it fits an int: a scroll step a record holds
// may be any int. A window scrolled off the grid (by a negative step) shows nothing there and takes no
// click there.
void CGCatalogLevelObject::ScrollLeft()
{
    // Adds the step, and keeps the result only while it is below the column count: with 10
    // columns, step 1 and offset 8, the offset becomes 9 and then stays there.
    const std::int64_t nNext = std::int64_t{m_nColOffset} + m_nDeltaColScroll;
    if (nNext < m_nRealCols && nNext >= INT32_MIN)
        m_nColOffset = static_cast<int>(nNext);
}

void CGCatalogLevelObject::ScrollRight()
{
    // Subtracts the step only while the offset is at least the step, so offset 2 with step 3 stays
    // 2. The INT32_MAX check stops a negative step from wrapping the offset.
    const std::int64_t nNext = std::int64_t{m_nColOffset} - m_nDeltaColScroll;
    if (m_nColOffset >= m_nDeltaColScroll && nNext <= INT32_MAX)
        m_nColOffset = static_cast<int>(nNext);
}

// ---- Events and mouse ---------------------------------------------------------------------------

bool CGCatalogLevelObject::OnEvent(CGEvent* pEvent)
{
    // Only command-string events are examined; every event, null included, still reaches the base.
    if (pEvent && pEvent->GetEventID() == EGEventID_CmdString)
    {
        const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
        // An empty command id counts as "left".
        if (strCmd.IsEmpty() || strCmd.Compare(u"left") == 0)
        {
            ScrollLeft();
            pEvent->SetProcessed(true);
        }
        else if (strCmd.Compare(u"right") == 0)
        {
            ScrollRight();
            pEvent->SetProcessed(true);
        }
    }
    // Handled events are passed on too, and the base's answer is returned.
    return CGLevelObject::OnEvent(pEvent);
}

bool CGCatalogLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Clearing the hover stops DrawSlot from using the over texture.
    m_nHoveredCell = -1;
    return true;
}

bool CGCatalogLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // A solved game, or one without cells to find, hovers and clicks nothing.
    if (m_nRemaining == 0)
        return false;
    // A point off the grid keeps the last hovered cell.
    if (const int nCell = CellAtPoint(x, y); nCell >= 0)
        m_nHoveredCell = nCell;
    return false;
}

bool CGCatalogLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_nRemaining == 0)
        return false;
    const int nCell = CellAtPoint(x, y);
    if (nCell < 0)
        return false;
    // Only untouched cells react; a cell already marked, or one without a state, is ignored, but
    // the click still reports true.
    if (static_cast<std::size_t>(nCell) < m_cellStates.size() &&
        m_cellStates[static_cast<std::size_t>(nCell)] == EGCatalogCell_Untouched)
    {
        std::int32_t& nState = m_cellStates[static_cast<std::size_t>(nCell)];
        // Matches on the cell number, so any list entry that lands on this cell makes it right.
        if (CGRightTile* pTile = FindRightTile(nCell))
        {
            GEMiniGame_PlaySound(m_pRightSound);
            nState = EGCatalogCell_Right;
            // Runs once per cell, because the cell is no longer Untouched afterwards.
            --m_nRemaining;
            GEObj_SetFrameVariable(*this, pTile->m_strLogicVarName);
        }
        else
        {
            GEMiniGame_PlaySound(m_pWrongSound);
            nState = EGCatalogCell_Wrong;
        }
        // Only a right find can bring the count to zero, and the solved flags rise on that click.
        if (m_nRemaining == 0)
            RaiseSolvedFlags();
    }
    return true;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGCatalogLevelObject::HitTest(float x, float y, float* pDepth)
{
    // Depth is the rectangle's z plus the position's z.
    return HitTestRect(m_rcGame, x, y, m_rcGame.z + m_vPos.z, pDepth);
}

bool CGCatalogLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(m_rcGame, pRect, blWorld);
}

void CGCatalogLevelObject::DrawSlot(CGERenderer* pRenderer, std::int64_t nSlotRow, std::int64_t nSlotCol,
                                    const CGVector2& vOrigin, DWORD dwColor)
{
    const std::int64_t nRow = nSlotRow + m_nRowOffset;
    const std::int64_t nCol = nSlotCol + m_nColOffset;
    const float w = m_fRealTileWidth, h = m_fRealTileHeight;
    // The slot's place comes from the slot index, but its atlas piece comes from the grid row and
    // column. With 32-pixel tiles in a 256 atlas, cell (2, 3) samples U 0.375 to 0.5 and V 0.25 to
    // 0.375.
    const float x = vOrigin.x + static_cast<float>(nSlotCol) * w;
    const float y = vOrigin.y + static_cast<float>(nSlotRow) * h;
    const CGRect rc(x, y, x + w, y + h, h * 0.5f);
    const int nCell = GridCell(nRow, nCol);
    // The over texture is used only for a valid hovered cell; if the chosen texture is missing, no
    // piece is drawn, but a mark may still be.
    if (CGERTexture* pTexture = nCell >= 0 && nCell == m_nHoveredCell ? m_pOver : m_pState)
    {
        const float fU = m_fTexTileWidth / m_fAtlasWidth, fV = m_fTexTileHeight / m_fAtlasHeight;
        const auto fRow = static_cast<float>(nRow), fCol = static_cast<float>(nCol);
        pRenderer->DrawTexturedQuad(rc, pTexture, dwColor, fCol * fU, fRow * fV, (fCol + 1) * fU,
                                    (fRow + 1) * fV);
    }
    // A mark needs the check texture and a state for the cell.
    if (!m_pCheck || nCell < 0 || static_cast<std::size_t>(nCell) >= m_cellStates.size())
        return;
    const float u = m_vCheckExtent.x, v = m_vCheckExtent.y;
    switch (m_cellStates[static_cast<std::size_t>(nCell)])
    {
    case EGCatalogCell_Right:
        // The left half of the check texture is the tick for a found cell; the right half is the
        // cross for a wrong one.
        pRenderer->DrawTexturedQuad(rc, m_pCheck, dwColor, 0.0f, 0.0f, u / 2.0f, v);
        break;
    case EGCatalogCell_Wrong:
        pRenderer->DrawTexturedQuad(rc, m_pCheck, dwColor, u / 2.0f, 0.0f, u, v);
        break;
    default:
        break;
    }
}

// The window is drawn in game space at the grid origin, under an identity world matrix that is put
// back afterwards. Only its slots that show a cell of the grid are visited, in slot order, as far as
// the frame's work budget holds (a unit a slot).
bool CGCatalogLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return true;
    // Clamps the slots to those that show grid cells. With 3 shown columns, 10 real columns and
    // offset 8, only slots 0 and 1 are drawn; with offset -1, slot 0 is skipped.
    const std::int64_t nRowFirst = std::max<std::int64_t>(0, -std::int64_t{m_nRowOffset});
    const std::int64_t nRowEnd =
        std::min<std::int64_t>(m_nShowRows, std::int64_t{m_nRealRows} - m_nRowOffset);
    const std::int64_t nColFirst = std::max<std::int64_t>(0, -std::int64_t{m_nColOffset});
    const std::int64_t nColEnd =
        std::min<std::int64_t>(m_nShowCols, std::int64_t{m_nRealCols} - m_nColOffset);
    // Nothing of the grid is in view, yet drawing still reports success.
    if (nRowFirst >= nRowEnd || nColFirst >= nColEnd)
        return true;
    const CGVector2 vShake = ShakeOffset();
    // The shake offset moves the whole window together.
    const CGVector2 vOrigin(m_vPos.x + m_rcGame.left + vShake.x, m_vPos.y + m_rcGame.top + vShake.y);
    const DWORD dwColor = DrawColor();
    BeginDrawInGameSpace(pRenderer);
    CGWorkBudget budget;
    // StepsOf(1) ends the rows once the budget is spent; ForEachWithin visits columns 0 to count-1
    // as far as the budget allows.
    for (std::int64_t r = nRowFirst; r < nRowEnd && budget.StepsOf(1) > 0; ++r)
        GEMiniGame_ForEachWithin(budget, nColEnd - nColFirst,
                                 [&](std::int64_t c)
                                 { DrawSlot(pRenderer, r, nColFirst + c, vOrigin, dwColor); });
    // Closes the BeginDrawInGameSpace pass and restores the world matrix.
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGCatalogLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here must match ReadRecord exactly; the offsets are saved so a loaded game keeps
    // its scroll.
    out.Rect(m_rcGame)
        .String(m_strStateTexFilename)
        .String(m_strOverTexFilename)
        .String(m_strCheckTexFilename);
    out.Int(m_nRealRows)
        .Int(m_nRealCols)
        .Int(m_nShowRows)
        .Int(m_nShowCols)
        .Int(m_nRowOffset)
        .Int(m_nColOffset);
    out.Float(m_fRealTileWidth).Float(m_fRealTileHeight).Float(m_fTexTileWidth).Float(m_fTexTileHeight);
    out.Int(m_nDeltaRowScroll).Int(m_nDeltaColScroll);
    // Each tile is written as row, column and variable name inside the framing that
    // GEMiniGame_WriteElements adds.
    GEMiniGame_WriteElements(out, m_arrRightTiles,
                             [](CGRecordWriter& w, CGRightTile* pTile)
                             { w.Int(pTile->m_nRow).Int(pTile->m_nCol).String(pTile->m_strLogicVarName); });
    out.String(m_strRightSndFilename).String(m_strWrongSndFilename);
    // The cell states and then the remaining count come last, as the version-2 and version-4 tail
    // of ReadRecord expects.
    GEMiniGame_WriteCells(out, m_cellStates);
    out.Int(m_nRemaining);
}

void CGCatalogLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                      CGSndManager* pSndManager)
{
    in.Rect(m_rcGame)
        .String(m_strStateTexFilename)
        .String(m_strOverTexFilename)
        .String(m_strCheckTexFilename);
    in.Int(m_nRealRows)
        .Int(m_nRealCols)
        .Int(m_nShowRows)
        .Int(m_nShowCols)
        .Int(m_nRowOffset)
        .Int(m_nColOffset);
    in.Float(m_fRealTileWidth).Float(m_fRealTileHeight).Float(m_fTexTileWidth).Float(m_fTexTileHeight);
    in.Int(m_nDeltaRowScroll).Int(m_nDeltaColScroll);
    // Stops at the first failed read, so nothing after the failure is touched.
    if (!in.Ok())
        return;
    // The right cells and the cell states read come after those the game holds.
    const bool blTiles =
        in.Ok() && GEMiniGame_ReadElements(in, RIGHT_TILE_MIN_BYTES, WHO,
                                           [this](CGRecordReader& r)
                                           {
                                               std::int32_t nRow = 0, nCol = 0;
                                               CGString strName;
                                               if (!r.Int(nRow).Int(nCol).String(strName).Ok())
                                                   return false;
                                               AddRightTile(nRow, nCol, strName.GetText());
                                               return true;
                                           });
    if (!blTiles)
        return;
    // Resources are attached and textures loaded only after the tiles read cleanly.
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    // Version 3 adds the sound names, and sounds are created only when both names read.
    if (nVersion >= 3 && in.String(m_strRightSndFilename).String(m_strWrongSndFilename).Ok())
        CreateSounds();
    // Version 1 records end before the play state.
    if (nVersion < 2 || !in.Ok())
        return;
    // Records before version 4 keep no cell states: the cells keep the states held.
    if (nVersion >= 4 && !GEMiniGame_AppendCells(in, m_cellStates, WHO))
        return;
    std::int32_t nRemaining = 0;
    if (!in.Int(nRemaining).Ok())
        return;
    // Without cell states the count kept stands. Cell states give it: each right cell on the grid
    // once, so that a cell listed twice is found once and the game can be won, whatever count an
    // editor wrote beside them (one that sized the grid before it listed the right cells writes 0).
    m_nRemaining = m_cellStates.empty()
                       ? nRemaining
                       : GEMiniGame_TakeCountedCount(in, nRemaining, CountRightCells() - CountFoundCells(),
                                                     WHO, u"the count of right cells to find");
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGCatalogLevelObject::FindField(LPCWSTR pszName)
{
    // Names not listed here go to the base, among them the position and the buttons.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_StateTex:
        return SEditParamField::FileName(m_strStateTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_OverTex:
        return SEditParamField::FileName(m_strOverTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_CheckTex:
        return SEditParamField::FileName(m_strCheckTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_RightSound:
        return SEditParamField::FileName(m_strRightSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_WrongSound:
        return SEditParamField::FileName(m_strWrongSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_TexTileWidth:
        return SEditParamField::Float(m_fTexTileWidth);
    case EParam_TexTileHeight:
        return SEditParamField::Float(m_fTexTileHeight);
    case EParam_RealTileWidth:
        return SEditParamField::Float(m_fRealTileWidth);
    case EParam_RealTileHeight:
        return SEditParamField::Float(m_fRealTileHeight);
    case EParam_RealRows:
        return SEditParamField::Int(m_nRealRows);
    case EParam_RealCols:
        return SEditParamField::Int(m_nRealCols);
    case EParam_ShowRows:
        return SEditParamField::Int(m_nShowRows);
    case EParam_ShowCols:
        return SEditParamField::Int(m_nShowCols);
    case EParam_RowScroll:
        return SEditParamField::Int(m_nDeltaRowScroll);
    case EParam_ColScroll:
        return SEditParamField::Int(m_nDeltaColScroll);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

TGElementArray<CGRightTile>* CGCatalogLevelObject::FindElementArray(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_RightTiles ? &m_arrRightTiles : nullptr;
}

CGRect* CGCatalogLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

void CGCatalogLevelObject::OnParamSet(LPCWSTR pszName)
{
    // The state vector is sized by the cell count, so changing the real rows or columns resets the
    // game; the shown sizes and scroll steps need no reset.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Reset:
    case EParam_RealRows:
    case EParam_RealCols:
        Reset();
        break;
    case EParam_Left:
        ScrollLeft();
        break;
    case EParam_Right:
        ScrollRight();
        break;
    default:
        break;
    }
}

} // namespace GE20
