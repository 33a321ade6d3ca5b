#include "minigames/GameLabyrinthLevelObject.h"

#include <algorithm>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/WorkBudget.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// What a cleared game keeps: the flags of a plain object taking the mouse and time.
constexpr DWORD CLEARED_FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD CLEARED_AVAILABLE_FLAGS = CLEARED_FLAGS | GELEVOBJ_FADE_FLAGS;

// Editing mode: the grid lines and the open cells.
constexpr DWORD GRID_LINE_COLOR = 0xFF00FF00u;
constexpr DWORD OPEN_CELL_COLOR = 0x96FF0000u;

enum EParam
{
    EParam_Pos = 1,
    EParam_EditingMode,
    EParam_FishkaWidth,
    EParam_FishkaHeight,
    EParam_TileWidth,
    EParam_TileHeight,
    EParam_Rows,
    EParam_Cols,
    EParam_StartRow,
    EParam_StartCol,
    EParam_FinishRow,
    EParam_FinishCol,
    EParam_TexFilename,
    EParam_WrongSnd,
    EParam_Help,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameLabyrinth", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blEditingMode", EGParamType_Bool, u"Editing Mode"},
    {u"m_fFishkaWidth", EGParamType_Float, u"Fishka Width"},
    {u"m_fFishkaHeight", EGParamType_Float, u"Fishka Height"},
    {u"m_fTileWidth", EGParamType_Float, u"Tile Width"},
    {u"m_fTileHeight", EGParamType_Float, u"Tile Height"},
    {u"m_nRows", EGParamType_Int, u"Rows"},
    {u"m_nCols", EGParamType_Int, u"Cols"},
    {u"m_nStartRow", EGParamType_Int, u"StartRow"},
    {u"m_nStartCol", EGParamType_Int, u"StartCol"},
    {u"m_nFinishRow", EGParamType_Int, u"FinishRow"},
    {u"m_nFinishCol", EGParamType_Int, u"FinishCol"},
    {u"m_strTexFilename", EGParamType_FileName, u"TexFilename"},
    {u"m_strWrongSndFilename", EGParamType_FileName, u"WrongSndFilename"},
    {u"str_object_help", EGParamType_HelpText, u"Help"},
    {u"m_btnInit", EGParamType_Button, u"Init"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__GameLabyrinth", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// What an editor shows for the game: the maze picture is the level's, the token's texture the game's;
// cells are opened in editing mode; the commands that move the token.
constexpr WCHAR HELP_TEXT[] =
    u"\tМиниигра ЛАБИРИНТ. Для создания игры требуется бэк с изображением лабиринта и png текстура "
    u"\t\t\t\t\t\t\t\t\t\t\t с фишкой. Лабиринт представляет собой ячеистую сетку. Каждая ячейка содержит "
    u"информацию о том, \t\t\t\t\t\t\t\t\t\t\t можно ли вставать на нее. Это задается в режиме "
    u"редактирования. \n\r \t\t\t\t\t\t\t\t\t\t\t\tИгра принимает строковые команды для управления фишкой: "
    u"\"left\", \"right\", \"up\", \"down\", \t\t\t\t\t\t\t\t\t\t\t а так же стандартную команду "
    u"\"skip_btn\" ";

constexpr LPCWSTR WHO = u"CGGameLabyrinthLevelObject";

} // namespace

GE_PARAM_LIST_IMPL(CGGameLabyrinthLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGameLabyrinthLevelObject::CGGameLabyrinthLevelObject()
    : CGSecondSetGameLevelObject(EGLevObjClass_GameLabyrinth, WHO)
{
    AddTexture(m_strTexFilename, m_pTexture);
    AddSound(m_strWrongSndFilename, m_pWrongSound);
}

CGGameLabyrinthLevelObject::~CGGameLabyrinthLevelObject()
{
    CGGameLabyrinthLevelObject::Clear();
}

void CGGameLabyrinthLevelObject::Clear()
{
    ClearMiniGame(CLEARED_FLAGS, CLEARED_AVAILABLE_FLAGS);
    m_strTexFilename.Clear();
    m_strWrongSndFilename.Clear();
    m_cells.clear();
    m_cells.shrink_to_fit();
}

void CGGameLabyrinthLevelObject::OnTexturesLoaded()
{
    if (m_pTexture)
        m_vTexUV = m_pTexture->GetUVScale();
}

// ---- Play ---------------------------------------------------------------------------------------

bool CGGameLabyrinthLevelObject::IsOpen(int nRow, int nCol) const
{
    const CGTileGrid grid = Grid();
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols || grid.GetCellCount() == 0)
        return false;
    const auto nCell = static_cast<std::size_t>(std::int64_t{nRow} * m_nCols + nCol);
    return nCell < m_cells.size() && m_cells[nCell] != 0;
}

void CGGameLabyrinthLevelObject::Init()
{
    // Rows x columns is 0 only for a side of 0; a side below 0, whose grid has no cells, still places the
    // token, which then has no cell to step on.
    if (m_nRows == 0 || m_nCols == 0)
        return;
    m_nRow = m_nStartRow;
    m_nCol = m_nStartCol;
    // Unsolved even on the finish: a step off and back onto it wins the game.
    m_blSolved = false;
    // A grid past the work budget gets no cells when it is sized; one that holds none from a record
    // either is all walls: the token could never move, and the game starts solved instead of waiting for
    // ever.
    if (m_cells.empty() &&
        !BoardFits(CGWorkBudget(), static_cast<std::uint64_t>(Grid().GetCellCount()), m_nRows, m_nCols))
    {
        StartSolvedPastBudget();
        m_blSolved = true;
    }
    else
        LowerBudgetSolvedFlags();
}

void CGGameLabyrinthLevelObject::Skip()
{
    m_nRow = m_nFinishRow;
    m_nCol = m_nFinishCol;
    RaiseSolvedFlags();
    m_blSolved = true;
}

void CGGameLabyrinthLevelObject::ResizeGrid()
{
    // A grid past the work budget (a unit a cell) gets no cells: every cell of it is a wall.
    m_cells.clear();
    const std::int64_t nCells = Grid().GetCellCount();
    CGWorkBudget budget;
    if (BoardFits(budget, static_cast<std::uint64_t>(nCells), m_nRows, m_nCols) && budget.Take(nCells))
        m_cells.assign(static_cast<std::size_t>(nCells), 0);
}

void CGGameLabyrinthLevelObject::MoveTo(int nCol, int nRow)
{
    m_vSlideOffset = CGVector2(static_cast<float>(m_nCol - nCol) * m_fTileWidth,
                               static_cast<float>(m_nRow - nRow) * m_fTileHeight);
    m_nRow = nRow;
    m_nCol = nCol;
    m_fSlideTime = SLIDE_TIME;
    if (nCol == m_nFinishCol && nRow == m_nFinishRow)
    {
        RaiseSolvedFlags();
        m_blSolved = true;
    }
}

namespace
{

// Whether a step of nStep (-1, 0 or 1) from nAt passes the border of a side of nSide cells: a step back
// needs nAt above 0, a step on nAt below the last index (taken in 64 bits, so that no side or index
// overflows). Either way the index stepped to is an int.
bool StepPassesBorder(int nAt, int nStep, int nSide)
{
    if (nStep < 0)
        return nAt > 0;
    return nStep == 0 || std::int64_t{nAt} < std::int64_t{nSide} - 1;
}

} // namespace

void CGGameLabyrinthLevelObject::TryMove(int nDCol, int nDRow)
{
    // The border, the solved mark, then the cell stepped to: a token saved off the grid (any cell a
    // record holds) moves when the step lands on an open cell of it.
    if (StepPassesBorder(m_nCol, nDCol, m_nCols) && StepPassesBorder(m_nRow, nDRow, m_nRows) && !m_blSolved &&
        IsOpen(m_nRow + nDRow, m_nCol + nDCol))
        MoveTo(m_nCol + nDCol, m_nRow + nDRow);
    else if (m_pWrongSound)
        m_pWrongSound->Play(true); // at once, without a fade-in
}

bool CGGameLabyrinthLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!GEMiniGame_IsCommandEvent(pEvent))
        return CGLevelObject::OnEvent(pEvent);
    if (GEMiniGame_IsSkipEvent(pEvent))
        Skip();
    else if (pEvent->GetEventID() == EGEventID_CmdString)
    {
        const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
        if (strCmd.Equals(GELABYRINTH_CMD_LEFT))
            TryMove(-1, 0);
        else if (strCmd.Equals(GELABYRINTH_CMD_RIGHT))
            TryMove(1, 0);
        else if (strCmd.Equals(GELABYRINTH_CMD_UP))
            TryMove(0, -1);
        else if (strCmd.Equals(GELABYRINTH_CMD_DOWN))
            TryMove(0, 1);
    }
    pEvent->SetProcessed(true);
    return true;
}

int CGGameLabyrinthLevelObject::CellAt(float x, float y) const
{
    return Grid().CellAt(x - m_vPos.x + GridWidth() / 2.0f, y - m_vPos.y + GridHeight() / 2.0f, m_fTileWidth,
                         m_fTileHeight);
}

bool CGGameLabyrinthLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (!m_blEditingMode)
        return false;
    const int nCell = CellAt(x, y);
    if (nCell < 0 || static_cast<std::size_t>(nCell) >= m_cells.size())
        return false;
    std::int32_t& nValue = m_cells[static_cast<std::size_t>(nCell)];
    nValue = nValue == 1 ? 0 : 1;
    return true;
}

int CGGameLabyrinthLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    m_fSlideTime -= fDt;
    if (m_fSlideTime <= 0.0f)
    {
        m_fSlideTime = 0.0f;
        m_vSlideOffset = CGVector2(0.0f, 0.0f);
    }
    return nDone;
}

// ---- Placement and drawing ----------------------------------------------------------------------

CGRect CGGameLabyrinthLevelObject::GridRect() const
{
    const float fHalfW = GridWidth() / 2.0f, fHalfH = GridHeight() / 2.0f;
    return CGRect(-fHalfW, -fHalfH, fHalfW, fHalfH, 0.0f);
}

bool CGGameLabyrinthLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(GridRect(), pRect, blWorld);
}

bool CGGameLabyrinthLevelObject::HitTest(float x, float y, float* pDepth)
{
    return HitTestRect(GridRect(), x, y, m_vPos.z, pDepth);
}

void CGGameLabyrinthLevelObject::DrawEditing(CGERenderer* pRenderer)
{
    // The lines of any sides, the first one of each kind for a side of 0, and the open cells; a unit of
    // the frame's work budget a line and a cell: a grid past it is drawn as far as it holds.
    CGWorkBudget budget;
    const float fWidth = GridWidth(), fHeight = GridHeight();
    GEMiniGame_ForEachWithin(budget, std::int64_t{m_nRows} + 1,
                             [&](std::int64_t i)
                             {
                                 const float y = static_cast<float>(i) * m_fTileHeight;
                                 pRenderer->DrawLine(CGVector3(0.0f, y, 0.0f), CGVector3(fWidth, y, 0.0f),
                                                     GRID_LINE_COLOR);
                             });
    GEMiniGame_ForEachWithin(budget, std::int64_t{m_nCols} + 1,
                             [&](std::int64_t i)
                             {
                                 const float x = static_cast<float>(i) * m_fTileWidth;
                                 pRenderer->DrawLine(CGVector3(x, 0.0f, 0.0f), CGVector3(x, fHeight, 0.0f),
                                                     GRID_LINE_COLOR);
                             });
    // The cells past the list are walls, which are not drawn.
    const CGTileGrid grid = Grid();
    GEMiniGame_ForEachWithin(budget, std::min(grid.GetCellCount(), static_cast<std::int64_t>(m_cells.size())),
                             [&](std::int64_t nCell)
                             {
                                 const int i = static_cast<int>(nCell);
                                 if (IsOpen(grid.RowOf(i), grid.ColOf(i)))
                                     pRenderer->DrawTexturedQuad(
                                         grid.CellRect(i, m_fTileWidth, m_fTileHeight), nullptr,
                                         OPEN_CELL_COLOR, 0.0f, 0.0f, 1.0f, 1.0f);
                             });
}

void CGGameLabyrinthLevelObject::DrawToken(CGERenderer* pRenderer, DWORD dwColor)
{
    // The token slides in a straight line from its old cell: the whole offset at the start, none at the end.
    const float fShare = m_fSlideTime * 2.0f;
    const float cx =
        static_cast<float>(m_nCol) * m_fTileWidth + m_fTileWidth / 2.0f + m_vSlideOffset.x * fShare;
    const float cy =
        static_cast<float>(m_nRow) * m_fTileHeight + m_fTileHeight / 2.0f + m_vSlideOffset.y * fShare;
    const CGRect rc(cx - m_fFishkaWidth / 2.0f, cy - m_fFishkaHeight / 2.0f, cx + m_fFishkaWidth / 2.0f,
                    cy + m_fFishkaHeight / 2.0f, 0.0f);
    pRenderer->DrawTexturedQuad(rc, m_pTexture, dwColor, 0.0f, 0.0f, m_vTexUV.x, m_vTexUV.y);
}

// Drawn in the grid's own space, whose origin is its left-top corner.
bool CGGameLabyrinthLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const DWORD dwColor = DrawColor();
    BeginDrawAt(pRenderer,
                CGVector3(m_vPos.x - GridWidth() / 2.0f, m_vPos.y - GridHeight() / 2.0f, m_vPos.z));
    if (m_blEditingMode)
        DrawEditing(pRenderer);
    else
        DrawToken(pRenderer, dwColor);
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameLabyrinthLevelObject::WriteRecord(CGRecordWriter& out)
{
    out.String(m_strTexFilename).String(m_strWrongSndFilename);
    out.Float(m_fFishkaWidth).Float(m_fFishkaHeight).Float(m_fTileWidth).Float(m_fTileHeight);
    out.Int(m_nRows).Int(m_nCols).Int(m_nRow).Int(m_nCol);
    out.Int(m_nStartRow).Int(m_nStartCol).Int(m_nFinishRow).Int(m_nFinishCol);
    out.Byte(m_blSolved);
    GEMiniGame_WriteCells(out, m_cells);
}

void CGGameLabyrinthLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                            CGSndManager* pSndManager)
{
    in.String(m_strTexFilename).String(m_strWrongSndFilename);
    in.Float(m_fFishkaWidth).Float(m_fFishkaHeight).Float(m_fTileWidth).Float(m_fTileHeight);
    // Sides are read as stored: a grid too large to hold (or with a side below 1) has no cell, and
    // every cell is reached through the grid.
    in.Int(m_nRows).Int(m_nCols).Int(m_nRow).Int(m_nCol);
    in.Int(m_nStartRow).Int(m_nStartCol).Int(m_nFinishRow).Int(m_nFinishCol);
    in.Byte(m_blSolved);
    // The cells read join those held; the list may be shorter or longer than the grid (cells it does
    // not reach are walls).
    if (!in.Ok() || !GEMiniGame_AppendCells(in, m_cells, GetClassName()))
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    CreateSounds();
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameLabyrinthLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_EditingMode:
        return SEditParamField::Bool(m_blEditingMode);
    case EParam_FishkaWidth:
        return SEditParamField::Float(m_fFishkaWidth);
    case EParam_FishkaHeight:
        return SEditParamField::Float(m_fFishkaHeight);
    case EParam_TileWidth:
        return SEditParamField::Float(m_fTileWidth);
    case EParam_TileHeight:
        return SEditParamField::Float(m_fTileHeight);
    case EParam_Rows:
        return SEditParamField::Int(m_nRows);
    case EParam_Cols:
        return SEditParamField::Int(m_nCols);
    case EParam_StartRow:
        return SEditParamField::Int(m_nStartRow);
    case EParam_StartCol:
        return SEditParamField::Int(m_nStartCol);
    case EParam_FinishRow:
        return SEditParamField::Int(m_nFinishRow);
    case EParam_FinishCol:
        return SEditParamField::Int(m_nFinishCol);
    case EParam_TexFilename:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_WrongSnd:
        return SEditParamField::FileName(m_strWrongSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

int CGGameLabyrinthLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    default:
        return EGGameButton_None;
    }
}

void CGGameLabyrinthLevelObject::OnParamSet(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_Rows || nParam == EParam_Cols)
        ResizeGrid();
}

LPCWSTR CGGameLabyrinthLevelObject::GetHelpText() const
{
    return HELP_TEXT;
}

} // namespace GE20
