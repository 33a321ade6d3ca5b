#include "minigames/GameRotateRectLevelObject.h"

#include <algorithm>
#include <utility>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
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

// What a cleared game keeps.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;

// Where a block's anchor may lie: the block of a point relative to the grid's left-top corner.
using FPick = int (*)(const CGTileGrid& grid, float x, float y, float w, float h);

// The rules in which the two games differ.
struct SKindRules
{
    int nClassID;
    LPCWSTR pszClassName;
    FPick pfnPick;
    // The deal: clockwise turns of listed anchors (true) or counter-clockwise turns of any anchor.
    bool blCheckerboardDeal;
    bool blTurnSound;
    // Rows and columns set by property are rounded down to even and raised to at least 4.
    bool blEvenSizes;
};

// The anchor of the block at (r, c) when the block lies whole on the grid, else -1.
int Anchor(const CGTileGrid& grid, int r, int c)
{
    if (r < 0 || c < 0 || r > grid.GetRows() - 2 || c > grid.GetCols() - 2)
        return -1;
    return r * grid.GetCols() + c;
}

// The cell under the point and the point's fractions inside it (0..1).
bool CellFractions(const CGTileGrid& grid, float x, float y, float w, float h, int& r, int& c, float& fx,
                   float& fy)
{
    const int o = grid.CellAt(x, y, w, h);
    if (o < 0)
        return false;
    r = grid.RowOf(o);
    c = grid.ColOf(o);
    fx = x / w - static_cast<float>(c);
    fy = y / h - static_cast<float>(r);
    return true;
}

// The checkerboard game: two blocks cover an inner cell, split by one of its diagonals.
int PickByDiagonal(const CGTileGrid& grid, float x, float y, float w, float h)
{
    int r = 0, c = 0;
    float fx = 0.0f, fy = 0.0f;
    if (!CellFractions(grid, x, y, w, h, r, c, fx, fy))
        return -1;
    const int nRows = grid.GetRows(), nCols = grid.GetCols();
    const bool blOddRow = r % 2 != 0, blOddCol = c % 2 != 0;
    if (c > 0 && c < nCols - 1 && r > 0 && r < nRows - 1)
    {
        if (blOddRow == blOddCol)
        {
            const float fSum = fx + fy;
            if (fSum > 1.0f || (fSum == 1.0f && !blOddRow))
                return Anchor(grid, r, c);
            return Anchor(grid, r - 1, c - 1);
        }
        if (fy > fx || (fy == fx && blOddCol))
            return Anchor(grid, r, c - 1);
        return Anchor(grid, r - 1, c);
    }
    if (!blOddRow && !blOddCol)
        return Anchor(grid, r, c);
    if (blOddRow && blOddCol)
        return c < nCols - 1 && r < nRows - 1 ? Anchor(grid, r, c) : Anchor(grid, r - 1, c - 1);
    if (!blOddRow)
        return Anchor(grid, r, c - 1);
    return Anchor(grid, r - 1, c);
}

// The simple game: the block on the side of the cell's centre where the point lies.
int PickByQuadrant(const CGTileGrid& grid, float x, float y, float w, float h)
{
    int r = 0, c = 0;
    float fx = 0.0f, fy = 0.0f;
    if (!CellFractions(grid, x, y, w, h, r, c, fx, fy))
        return -1;
    const int nRows = grid.GetRows(), nCols = grid.GetCols();
    const float cx = w / 2.0f + w * static_cast<float>(c);
    const float cy = h / 2.0f + h * static_cast<float>(r);
    if (x <= cx && y <= cy && c > 0 && r > 0)
        return Anchor(grid, r - 1, c - 1);
    if (x > cx && y <= cy && r > 0 && c < nCols - 1)
        return Anchor(grid, r - 1, c);
    if (x <= cx && y > cy && c > 0 && r < nRows - 1)
        return Anchor(grid, r, c - 1);
    if (c < nCols - 1 && r < nRows - 1)
        return Anchor(grid, r, c);
    if (r < nRows - 1)
        return Anchor(grid, r, c - 1);
    if (c == nCols - 1)
        return Anchor(grid, r - 1, c - 1);
    return Anchor(grid, r - 1, c);
}

// Exchanges the tiles of two cells when both exist.
void Exchange(std::vector<std::int32_t>& tiles, int a, int b)
{
    const auto n = static_cast<int>(tiles.size());
    if (a >= 0 && b >= 0 && a < n && b < n)
        std::swap(tiles[static_cast<std::size_t>(a)], tiles[static_cast<std::size_t>(b)]);
}

const SKindRules s_Kinds[] = {
    {EGLevObjClass_GameRotateRect, u"CGGameRotateRectLevelObject", PickByDiagonal, true, false, true},
    {EGLevObjClass_GameSimpleRotateRect, u"CGGameSimpleRotateRectLevelObject", PickByQuadrant, false, true,
     false},
};

const SKindRules& Rules(EGRotateRectKind nKind)
{
    return s_Kinds[nKind == EGRotateRectKind::Checkerboard ? 0 : 1];
}

enum EParam
{
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_GameTex,
    EParam_OverTex,
    EParam_Snd,
    EParam_Rows,
    EParam_Cols,
    EParam_TexRows,
    EParam_TexCols,
    EParam_TileWidth,
    EParam_TileHeight,
    EParam_TurnCount,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameRotateRect Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_strGameTexFilename", EGParamType_FileName, u"Game Texture"},
    {u"m_strOverRectTexFilename", EGParamType_FileName, u"Over Rect Texture"},
    {u"m_strSndFilename", EGParamType_FileName, u"Snd Filename"},
    {u"m_nRows", EGParamType_Int, u"Rows Count"},
    {u"m_nCols", EGParamType_Int, u"Columns Count"},
    {u"m_nTexRows", EGParamType_Int, u"Tex Rows Count"},
    {u"m_nTexCols", EGParamType_Int, u"Tex Columns Count"},
    {u"m_fTileWidth", EGParamType_Float, u"Tile Width"},
    {u"m_fTileHeight", EGParamType_Float, u"Tile Height"},
    {u"m_nGenerateTurnCount", EGParamType_Int, u"GenerateTurn Count"},
    {u"m_btnInit", EGParamType_Button, u"Init"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__GameRotateRect Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGGameRotateRectLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGameRotateRectLevelObject::CGGameRotateRectLevelObject(EGRotateRectKind nKind)
    : CGSecondSetGameLevelObject(Rules(nKind).nClassID, Rules(nKind).pszClassName), m_nKind(nKind)
{
    AddTexture(m_strGameTexFilename, m_pPicture);
    AddTexture(m_strOverRectTexFilename, m_pOverlay);
    AddSound(m_strSndFilename, m_pSound);
}

CGGameRotateRectLevelObject::~CGGameRotateRectLevelObject()
{
    CGGameRotateRectLevelObject::Clear();
}

void CGGameRotateRectLevelObject::Clear()
{
    ClearMiniGame(FLAGS, FLAGS | GELEVOBJ_FADE_FLAGS);
    m_strGameTexFilename.Clear();
    m_strOverRectTexFilename.Clear();
    m_tiles.clear();
    m_tiles.shrink_to_fit();
}

void CGGameRotateRectLevelObject::OnTexturesLoaded()
{
    GEMiniGame_GetTextureSize(m_pPicture, m_fTexWidth, m_fTexHeight);
    if (m_pOverlay)
        m_vOverlayUV = m_pOverlay->GetUVScale();
}

// ---- Board --------------------------------------------------------------------------------------

bool CGGameRotateRectLevelObject::HasBoard() const
{
    const std::int64_t n = Grid().GetCellCount();
    return n > 0 && static_cast<std::int64_t>(m_tiles.size()) == n;
}

CGVector2 CGGameRotateRectLevelObject::CellSize() const
{
    return Grid().CellSize(m_rcGame.right - m_rcGame.left, m_rcGame.bottom - m_rcGame.top);
}

void CGGameRotateRectLevelObject::Rotate(int nAnchor)
{
    Exchange(m_tiles, nAnchor, nAnchor + 1);
    Exchange(m_tiles, nAnchor, nAnchor + m_nCols + 1);
    Exchange(m_tiles, nAnchor, nAnchor + m_nCols);
}

void CGGameRotateRectLevelObject::RotateBack(int nAnchor)
{
    Exchange(m_tiles, nAnchor, nAnchor + m_nCols);
    Exchange(m_tiles, nAnchor, nAnchor + m_nCols + 1);
    Exchange(m_tiles, nAnchor, nAnchor + 1);
}

std::vector<int> CGGameRotateRectLevelObject::CheckerboardAnchors() const
{
    std::vector<int> anchors;
    if (Grid().GetCellCount() == 0)
        return anchors;
    for (int r = 0; r <= m_nRows - 2; ++r)
        for (int c = r % 2; c < m_nCols - 1; c += 2)
            anchors.push_back(r * m_nCols + c);
    return anchors;
}

int CGGameRotateRectLevelObject::PickBlock(float x, float y) const
{
    const CGVector2 vCell = CellSize();
    return Rules(m_nKind).pfnPick(Grid(), x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top, vCell.x,
                                  vCell.y);
}

int CGGameRotateRectLevelObject::Deal(const std::vector<int>& anchors, const CGTileGrid& grid,
                                      CGWorkBudget& budget)
{
    // The count after the turns walks every cell. It is taken before the turns start, so that a deal
    // always ends with the count its tiles give; a deal whose count the budget does not hold is not
    // dealt, and the board stays all home (as it was laid, or as the deal before left it).
    if (!budget.Take(grid.GetCellCount()))
        return 0;
    if (Rules(m_nKind).blCheckerboardDeal)
    {
        if (!anchors.empty())
            GEMiniGame_RunDealSteps(
                m_nGenerateTurnCount, budget,
                [&] { Rotate(anchors[static_cast<std::size_t>(WinRand()) % anchors.size()]); });
    }
    else if (m_nRows >= 2 && m_nCols >= 2)
    {
        GEMiniGame_RunDealSteps(m_nGenerateTurnCount, budget,
                                [&]
                                {
                                    const int c = WinRand() % (m_nCols - 1);
                                    const int r = WinRand() % (m_nRows - 1);
                                    RotateBack(r * m_nCols + c);
                                });
    }
    return GETileGrid_CountMisplaced(m_tiles);
}

void CGGameRotateRectLevelObject::Init()
{
    const CGTileGrid grid = Grid();
    if (grid.GetCellCount() == 0)
        return;
    // One work budget bounds every walk of the deal over the board: laying it, listing the blocks that
    // turn, every turn and the count after each deal. A board past it is not laid: it keeps no tiles
    // and nothing out of place, and the game starts solved instead of waiting for ever.
    CGWorkBudget budget;
    m_nActiveBlock = -1;
    m_fTurnTime = 0.0f;
    if (!BoardFits(budget, static_cast<std::uint64_t>(grid.GetCellCount()), m_nRows, m_nCols))
    {
        m_tiles.clear();
        m_nMisplaced = 0;
        StartSolvedPastBudget();
        return;
    }
    LowerBudgetSolvedFlags();
    grid.LayHome(m_tiles, budget);
    // Turns that happen to undo each other are dealt again; a deal of no turns (or of a grid with no
    // block) leaves the picture whole, and the game starts solved without dealing it over and over.
    if (m_nGenerateTurnCount <= 0 || m_nRows < 2 || m_nCols < 2)
    {
        m_nMisplaced = 0;
        GEMiniGame_StartSolved(*this);
        return;
    }
    // The checkerboard's blocks are listed once for every deal; the list holds at most every other cell,
    // and that much is taken before it is built. A list the budget does not hold leaves no turns.
    std::vector<int> anchors;
    if (Rules(m_nKind).blCheckerboardDeal && budget.Take((grid.GetCellCount() + 1) / 2))
        anchors = CheckerboardAnchors();
    m_nMisplaced = GEMiniGame_DealOrSolve(*this, [&] { return Deal(anchors, grid, budget); });
}

void CGGameRotateRectLevelObject::Skip()
{
    // A board past the work budget is not laid, and no tiles are kept; the game is finished all the
    // same.
    CGWorkBudget budget;
    if (!Grid().LayHome(m_tiles, budget))
        m_tiles.clear();
    RaiseSolvedFlags();
    m_nActiveBlock = -1;
    m_nMisplaced = 0;
}

// ---- Mouse and time -----------------------------------------------------------------------------

bool CGGameRotateRectLevelObject::OnMouseLeave(float, float, DWORD)
{
    m_nActiveBlock = -1;
    return true;
}

bool CGGameRotateRectLevelObject::OnMouseMove(float x, float y, DWORD)
{
    if (m_nMisplaced == 0)
        return true;
    const int nBlock = PickBlock(x, y);
    if (nBlock != -1 && nBlock != m_nActiveBlock && m_fTurnTime == 0.0f)
        m_nActiveBlock = nBlock;
    return true;
}

bool CGGameRotateRectLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_nMisplaced == 0 || m_fTurnTime != 0.0f || !HasBoard())
        return false;
    const int nBlock = PickBlock(x, y);
    if (nBlock == -1)
        return false;
    m_nActiveBlock = nBlock;
    Rotate(nBlock);
    if (Rules(m_nKind).blTurnSound && m_pSound)
    {
        m_pSound->StopNow();
        m_pSound->Play(false);
    }
    m_fTurnTime = TURN_TIME;
    m_nMisplaced = GETileGrid_CountMisplaced(m_tiles);
    if (m_nMisplaced == 0)
        RaiseSolvedFlags();
    return true;
}

int CGGameRotateRectLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    if (m_fTurnTime > 0.0f)
    {
        m_fTurnTime -= fDt;
        if (m_fTurnTime <= 0.0f)
            m_fTurnTime = 0.0f;
    }
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

void CGGameRotateRectLevelObject::DrawTiles(CGERenderer* pRenderer, DWORD dwColor)
{
    const CGTileGrid grid = Grid();
    const CGVector2 vCell = CellSize();
    const float w = vCell.x, h = vCell.y;
    // While a turn runs, the four tiles of the turned block slide in from the cells they came from: one
    // cell away at the start, home at the end.
    const float fSlide = 2.0f * m_fTurnTime;
    const int a = m_fTurnTime > 0.0f ? m_nActiveBlock : -1;
    CGWorkBudget budget;
    for (int i = 0; i < grid.GetCellCount() && budget.Take(1); ++i)
    {
        CGRect rc = grid.CellRect(i, w, h);
        if (a >= 0)
        {
            CGVector3 vFrom(0.0f, 0.0f, 0.0f);
            if (i == a)
                vFrom.y = fSlide * h;
            else if (i == a + 1)
                vFrom.x = -fSlide * w;
            else if (i == a + m_nCols + 1)
                vFrom.y = -fSlide * h;
            else if (i == a + m_nCols)
                vFrom.x = fSlide * w;
            rc.OffsetVec3(vFrom);
        }
        SGQuadUV uv;
        if (m_pPicture && GETileGrid_TileUV(m_tiles[static_cast<std::size_t>(i)], m_nTexCols, m_fTileWidth,
                                            m_fTileHeight, m_fTexWidth, m_fTexHeight, uv))
            pRenderer->DrawTexturedQuad(rc, m_pPicture, dwColor, uv.uLeft, uv.vTop, uv.uRight, uv.vBottom);
    }
}

// Drawn in the grid's own space, whose origin is the game rectangle's left-top corner; these games do
// not shake.
bool CGGameRotateRectLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    if (!HasBoard())
        return true;
    const DWORD dwColor = DrawColor();
    CGMatrix4 mtxAt;
    mtxAt.SetTranslation(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxAt);
    pRenderer->ApplyTransforms();
    DrawTiles(pRenderer, dwColor);
    const CGTileGrid grid = Grid();
    if (m_pOverlay && m_nMisplaced != 0 && grid.IsCell(m_nActiveBlock) && m_fTurnTime == 0.0f)
    {
        const CGVector2 vCell = CellSize();
        CGRect rc = grid.CellRect(m_nActiveBlock, vCell.x, vCell.y);
        rc.right += vCell.x;
        rc.bottom += vCell.y;
        pRenderer->DrawTexturedQuad(rc, m_pOverlay, dwColor, 0.0f, 0.0f, m_vOverlayUV.x, m_vOverlayUV.y);
    }
    EndDraw(pRenderer);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameRotateRectLevelObject::WriteRecord(CGRecordWriter& out)
{
    out.Rect(m_rcGame).String(m_strGameTexFilename).String(m_strOverRectTexFilename).String(m_strSndFilename);
    out.Int(m_nRows).Int(m_nCols).Int(m_nTexRows).Int(m_nTexCols).Float(m_fTileWidth).Float(m_fTileHeight);
    GEMiniGame_WriteCells(out, m_tiles);
    out.Int(m_nMisplaced).Int(m_nGenerateTurnCount);
}

void CGGameRotateRectLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                             CGSndManager* pSndManager)
{
    in.Rect(m_rcGame).String(m_strGameTexFilename).String(m_strOverRectTexFilename).String(m_strSndFilename);
    // Sides are read as stored: a grid too large to hold (or with a side below 1) has no cell.
    in.Int(m_nRows).Int(m_nCols).Int(m_nTexRows).Int(m_nTexCols).Float(m_fTileWidth).Float(m_fTileHeight);
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    CreateSounds();
    // The tiles read join those held, as stored: a board whose tiles are not the grid's count is neither
    // drawn nor turned (HasBoard) until a deal or the skip lays it anew. A piece off the picture is drawn
    // from the texture column and row its signed number gives (-1 at 4 columns: column -1 of row 0).
    if (!GEMiniGame_AppendCells(in, m_tiles, GetClassName()))
        return;
    std::int32_t nMisplaced = 0;
    in.Int(nMisplaced).Int(m_nGenerateTurnCount);
    m_nActiveBlock = -1;
    m_fTurnTime = 0.0f;
    // A record without tiles keeps its count until the deal; saved tiles give their own.
    m_nMisplaced = m_tiles.empty()
                       ? nMisplaced
                       : GEMiniGame_TakeCountedCount(in, nMisplaced, GETileGrid_CountMisplaced(m_tiles),
                                                     GetClassName(), u"the misplaced count");
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameRotateRectLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_GameTex:
        return SEditParamField::FileName(m_strGameTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_OverTex:
        return SEditParamField::FileName(m_strOverRectTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Snd:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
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
    case EParam_TurnCount:
        return SEditParamField::Int(m_nGenerateTurnCount);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGameRotateRectLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

int CGGameRotateRectLevelObject::FindButton(LPCWSTR pszName)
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

int CGGameRotateRectLevelObject::SideSet(int nValue) const
{
    return Rules(m_nKind).blEvenSizes ? std::max(nValue - (nValue & 1), 4) : nValue;
}

void CGGameRotateRectLevelObject::OnParamSet(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam != EParam_Rows && nParam != EParam_Cols)
        return;
    int& nSide = nParam == EParam_Rows ? m_nRows : m_nCols;
    nSide = SideSet(nSide);
    Init();
}

} // namespace GE20
