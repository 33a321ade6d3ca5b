#include "minigames/GameSimple15LevelObject.h"

#include <utility>

#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "platform/WinText.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GELEVOBJ_FADE_FLAGS | GEMINIGAME_SOLVED_FLAGS;

enum EParam
{
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_StateTex,
    EParam_OverTex,
    EParam_SelectTex,
    EParam_Rows,
    EParam_Cols,
    EParam_TexRows,
    EParam_TexCols,
    EParam_TileWidth,
    EParam_TileHeight,
    EParam_Reset,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameSimple15 Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_strStateTexFilename", EGParamType_FileName, u"State Texture"},
    {u"m_strOverTexFilename", EGParamType_FileName, u"Over Texture"},
    {u"m_strSelectTexFilename", EGParamType_FileName, u"Select Texture"},
    {u"m_nRows", EGParamType_Int, u"Rows Count"},
    {u"m_nCols", EGParamType_Int, u"Columns Count"},
    {u"m_nTexRows", EGParamType_Int, u"Tex Rows Count"},
    {u"m_nTexCols", EGParamType_Int, u"Tex Columns Count"},
    {u"m_fTileWidth", EGParamType_Float, u"Tile Width"},
    {u"m_fTileHeight", EGParamType_Float, u"Tile Height"},
    {u"m_btnReset", EGParamType_Button, u"Init"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__GameSimple15 Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGameSimple15LevelObject";

} // namespace

GE_PARAM_LIST_IMPL(CGGameSimple15LevelObject, CGTileBoardGameLevelObject, s_Table);

CGGameSimple15LevelObject::CGGameSimple15LevelObject()
    : CGTileBoardGameLevelObject(EGLevObjClass_GameSimple15, WHO, u"simple15_", 3, FLAGS, AVAILABLE_FLAGS)
{
    AddTexture(m_strSelectTexFilename, m_pSelect);
}

CGGameSimple15LevelObject::~CGGameSimple15LevelObject()
{
    CGGameSimple15LevelObject::Clear();
}

void CGGameSimple15LevelObject::Clear()
{
    ClearMiniGame(FLAGS, FLAGS | GELEVOBJ_FADE_FLAGS);
    ClearBoard();
}

// ---- Board --------------------------------------------------------------------------------------

int CGGameSimple15LevelObject::Deal(CGWorkBudget& budget)
{
    // A forward Fisher-Yates pass, a unit of the budget a cell. A pass cut short would leave cells it
    // did not reach away from home (an earlier swap moved their tiles there), and the count would not
    // be theirs: the whole pass is taken before it starts, and a board whose pass the budget does not
    // hold is not dealt. A pass starts from a board all home (laid, or left so by the deal before).
    const int n = static_cast<int>(m_cells.size());
    if (!budget.Take(n))
        return 0;
    int nMisplaced = 0;
    for (int i = 0; i < n; ++i)
    {
        const int j = i + WinRand() % (n - i);
        std::swap(m_cells[static_cast<std::size_t>(i)], m_cells[static_cast<std::size_t>(j)]);
        if (m_cells[static_cast<std::size_t>(i)] != i)
            ++nMisplaced;
    }
    return nMisplaced;
}

// One work budget bounds the deal: a unit a cell laid and a cell dealt.
void CGGameSimple15LevelObject::Shuffle()
{
    // A board without cells is not dealt: everything stays as it stands.
    if (BoardCellCount() == 0)
        return;
    CGWorkBudget budget;
    if (LayHomeOrStartSolved(budget))
        m_nMisplaced = GEMiniGame_DealOrSolve(*this, [&] { return Deal(budget); });
    m_nHoveredCell = m_nSelectedCell = -1;
    // The new deal ends any slide: no cells slide any more; the slide's time is left as it stood.
    m_vSlideOffset = CGVector2(0.0f, 0.0f);
    m_nFirstSliding = m_nSecondSliding = -1;
}

void CGGameSimple15LevelObject::Skip()
{
    if (BoardCellCount() == 0)
        return;
    // A board past the work budget is not laid; the game is finished all the same.
    CGWorkBudget budget;
    LayHome(budget);
    m_nHoveredCell = m_nSelectedCell = -1;
    m_nMisplaced = 0;
    RaiseSolvedFlags();
}

void CGGameSimple15LevelObject::Swap(int nCell)
{
    const int nSelected = m_nSelectedCell;
    std::int32_t& nAtCell = m_cells[static_cast<std::size_t>(nCell)];
    std::int32_t& nAtSelected = m_cells[static_cast<std::size_t>(nSelected)];
    std::swap(nAtCell, nAtSelected);
    m_nMisplaced +=
        (nAtSelected == nCell) + (nAtCell == nSelected) - (nAtCell == nCell) - (nAtSelected == nSelected);
    StartSlide(nSelected, nCell);
    m_nSelectedCell = m_nHoveredCell = -1;
}

void CGGameSimple15LevelObject::StartSlide(int nFirst, int nSecond)
{
    const CGTileGrid grid = Grid();
    const CGVector2 vCell = CellSize();
    const CGRect rcSecond = grid.CellRect(nSecond, vCell.x, vCell.y);
    const CGRect rcFirst = grid.CellRect(nFirst, vCell.x, vCell.y);
    m_vSlideOffset = CGVector2(rcSecond.left - rcFirst.left, rcSecond.top - rcFirst.top);
    m_nFirstSliding = nFirst;
    m_nSecondSliding = nSecond;
    m_fSlideTime = SLIDE_TIME;
}

void CGGameSimple15LevelObject::EndSlide()
{
    m_fSlideTime = 0.0f;
    m_nFirstSliding = m_nSecondSliding = -1;
    m_vSlideOffset = CGVector2(0.0f, 0.0f);
}

// ---- Mouse and time -----------------------------------------------------------------------------

bool CGGameSimple15LevelObject::OnMouseMove(float x, float y, DWORD)
{
    if (m_nMisplaced == 0)
        return true;
    const int nCell = CellAtPoint(x, y);
    if (nCell != m_nSelectedCell)
        m_nHoveredCell = nCell;
    return true;
}

bool CGGameSimple15LevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_nMisplaced == 0 || !HasBoard())
        return false;
    const int nCell = CellAtPoint(x, y);
    if (nCell == m_nSelectedCell || !Grid().IsCell(nCell))
        return false;
    // A selection that is no cell of the board (read so from a record) counts as none.
    if (!Grid().IsCell(m_nSelectedCell))
        m_nSelectedCell = nCell;
    else
        Swap(nCell);
    if (m_nMisplaced == 0)
        RaiseSolvedFlags();
    return true;
}

int CGGameSimple15LevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    if (m_nFirstSliding == -1 || !(m_fSlideTime > 0.0f))
        return 0;
    m_fSlideTime -= fDt;
    if (m_fSlideTime <= 0.0f)
        EndSlide();
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

// The board is drawn in its own space, whose origin is the game rectangle's left-top corner; the two
// sliding tiles last, over the others.
bool CGGameSimple15LevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    if (!HasBoard())
        return true;
    const DWORD dwColor = DrawColor();
    const CGTileGrid grid = Grid();
    const CGVector2 vCell = CellSize();
    BeginDrawAt(pRenderer, CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z));
    CGWorkBudget budget;
    GEMiniGame_ForEachWithin(budget, grid.GetCellCount(),
                             [&](std::int64_t nCell)
                             {
                                 const int i = static_cast<int>(nCell);
                                 if (i == m_nFirstSliding || i == m_nSecondSliding)
                                     return;
                                 CGERTexture* pTexture = i == m_nSelectedCell  ? m_pSelect
                                                         : i == m_nHoveredCell ? m_pOver
                                                                               : m_pPicture;
                                 DrawTile(pRenderer, pTexture, i, m_nTexCols,
                                          grid.CellRect(i, vCell.x, vCell.y), dwColor);
                             });
    const float fShare = 2.0f * m_fSlideTime;
    const int nSliding[2] = {m_nFirstSliding, m_nSecondSliding};
    const float fSign[2] = {1.0f, -1.0f};
    for (int k = 0; k < 2; ++k)
    {
        if (!grid.IsCell(nSliding[k]))
            continue;
        CGRect rc = grid.CellRect(nSliding[k], vCell.x, vCell.y);
        rc.OffsetVec3(
            CGVector3(fSign[k] * fShare * m_vSlideOffset.x, fSign[k] * fShare * m_vSlideOffset.y, 0.0f));
        DrawTile(pRenderer, m_pPicture, nSliding[k], m_nTexCols, rc, dwColor);
    }
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameSimple15LevelObject::WriteRecord(CGRecordWriter& out)
{
    out.Rect(m_rcGame)
        .String(m_strStateTexFilename)
        .String(m_strOverTexFilename)
        .String(m_strSelectTexFilename);
    out.Int(m_nRows).Int(m_nCols).Int(m_nTexRows).Int(m_nTexCols).Float(m_fTileWidth).Float(m_fTileHeight);
    GEMiniGame_WriteCells(out, m_cells);
    out.Int(m_nSelectedCell)
        .Int(m_nMisplaced)
        .Float(m_fSlideTime)
        .Float(m_vSlideOffset.x)
        .Float(m_vSlideOffset.y);
    out.Int(m_nFirstSliding).Int(m_nSecondSliding);
}

void CGGameSimple15LevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                           CGSndManager* pSndManager)
{
    in.Rect(m_rcGame)
        .String(m_strStateTexFilename)
        .String(m_strOverTexFilename)
        .String(m_strSelectTexFilename);
    ReadSides(in);
    if (nVersion >= 2)
        in.Int(m_nTexRows).Int(m_nTexCols);
    in.Float(m_fTileWidth).Float(m_fTileHeight);
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    if (nVersion < 3)
        return;
    // Records before version 4 keep no cells: the board waits for Reset.
    if (!ReadCells(in, nVersion >= 4))
        return;
    std::int32_t nSelected = -1, nMisplaced = 0, nFirst = -1, nSecond = -1;
    float fSlideTime = 0.0f;
    CGVector2 vSavedOffset(0.0f, 0.0f);
    in.Int(nSelected).Int(nMisplaced).Float(fSlideTime).Float(vSavedOffset.x).Float(vSavedOffset.y);
    in.Int(nFirst).Int(nSecond);
    if (!in.Ok())
        return;
    // The selection and the sliding cells are read as they stand too: one off the board is no cell where
    // it is used.
    TakeMisplaced(in, nMisplaced, std::nullopt);
    // The slide is taken as it stands and goes on from where it was.
    m_nSelectedCell = nSelected;
    m_fSlideTime = fSlideTime;
    m_vSlideOffset = vSavedOffset;
    m_nFirstSliding = nFirst;
    m_nSecondSliding = nSecond;
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameSimple15LevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_StateTex:
        return SEditParamField::FileName(m_strStateTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_OverTex:
        return SEditParamField::FileName(m_strOverTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_SelectTex:
        return SEditParamField::FileName(m_strSelectTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Rows:
        return SEditParamField::Int(m_nRows);
    case EParam_Cols:
        return SEditParamField::Int(m_nCols);
    case EParam_TexRows:
        return SEditParamField::Int(m_nTexRows);
    case EParam_TexCols:
        return SEditParamField::Int(m_nTexCols);
    case EParam_TileWidth:
        return SEditParamField::Float(m_fTileWidth);
    case EParam_TileHeight:
        return SEditParamField::Float(m_fTileHeight);
    default:
        return CGTileBoardGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGameSimple15LevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

void CGGameSimple15LevelObject::OnParamSet(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Reset:
    case EParam_Rows:
    case EParam_Cols:
        Shuffle();
        break;
    case EParam_Skip:
        Skip();
        break;
    default:
        break;
    }
}

} // namespace GE20
