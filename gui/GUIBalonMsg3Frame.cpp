// CGUIBalonMsg3: drawing the balloon, and the tiled frame that the balloon container shares.

#include "gui/GUIBalonMsg3.h"

#include <cstdint>
#include <utility>

#include "core/GColor.h"
#include "core/WorkBudget.h"
#include "gui/GUIQuadBatch.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Tile columns and rows of the tiles texture.
struct STile
{
    int nColumn;
    int nRow;
};
// These are columns and rows of the 4 x 4 grid; EmitTiles turns them into texture coordinates.
constexpr STile TILE_FILL{1, 1};
constexpr STile TILE_TOP{1, 0};
constexpr STile TILE_BOTTOM{1, 2};
constexpr STile TILE_LEFT{0, 1};
constexpr STile TILE_RIGHT{2, 1};
constexpr STile TILE_SIDE_TAIL{3, 0};
constexpr STile TILE_TOP_BOTTOM_TAIL{3, 1};
constexpr STile TILE_CENTER{3, 2};
constexpr STile TILE_TOP_LEFT{0, 0};
constexpr STile TILE_TOP_RIGHT{2, 0};
constexpr STile TILE_BOTTOM_RIGHT{2, 2};
constexpr STile TILE_BOTTOM_LEFT{0, 2};
constexpr STile TILE_EXTRA_TOP_LEFT{0, 3};
constexpr STile TILE_EXTRA_TOP_RIGHT{1, 3};
constexpr STile TILE_EXTRA_BOTTOM_RIGHT{2, 3};
constexpr STile TILE_EXTRA_BOTTOM_LEFT{3, 3};

// The square of one tile with its top-left corner at (x, y).
CGRect Square(float x, float y, float t)
{
    return CGRect(x, y, x + t, y + t);
}

// Used to shift the extra corners off their corner squares.
CGRect Moved(const CGRect& rc, float dx, float dy)
{
    return CGRect(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
}

// The tail: its tile, the top-left corner of its square and its mirroring, by appendix type.
struct STail
{
    STile tile;
    bool blLeftSide; // for side tails: the left side (else the right); for others: the top side
    // Type 3 (Right-Top) and type 7 (Bottom-Left) draw their tiles unmirrored; the other types
    // flip U, V or both from those.
    bool blMirrorU;
    bool blMirrorV;
};

const STail* FindTail(int nAppendixType)
{
    static const STail s_Tails[] = {
        {TILE_SIDE_TAIL, true, true, false},         // 1 Left-Top
        {TILE_SIDE_TAIL, true, true, true},          // 2 Left-Bottom
        {TILE_SIDE_TAIL, false, false, false},       // 3 Right-Top
        {TILE_SIDE_TAIL, false, false, true},        // 4 Right-Bottom
        {TILE_TOP_BOTTOM_TAIL, true, false, true},   // 5 Top-Left
        {TILE_TOP_BOTTOM_TAIL, true, true, true},    // 6 Top-Right
        {TILE_TOP_BOTTOM_TAIL, false, false, false}, // 7 Bottom-Left
        {TILE_TOP_BOTTOM_TAIL, false, true, false},  // 8 Bottom-Right
    };
    // None and any value outside 1..8 have no tail.
    if (nAppendixType < EGBalonAppendixType_LeftTop || nAppendixType > EGBalonAppendixType_BottomRight)
        return nullptr;
    // The table is ordered by type, starting at 1.
    return &s_Tails[nAppendixType - EGBalonAppendixType_LeftTop];
}

// How many rows (or columns) a side of a piece is cut into, stepped off its float remainder tile by
// tile as they are drawn; -1 past nMost, or at a step that no longer moves the remainder: a side so
// long that a tile is lost in its rounding (or infinite) would step forever. Each step walked is a unit
// of work taken from the budget, whether the walk comes to its end or not.
std::int64_t CountSteps(float fSide, float t, std::int64_t nMost, CGWorkBudget& budget)
{
    std::int64_t nSteps = 0;
    for (float fRest = fSide; fRest > 0.0f; ++nSteps)
    {
        // Each step takes a whole tile or the rest. For example, side 70 with t 32 goes 70, 38, 6,
        // 0 in 3 steps.
        const float fNext = fRest - (fRest < t ? fRest : t);
        // The cap is checked only while a remainder is left, so a side needing exactly nMost steps
        // still counts.
        if (nSteps >= nMost || !(fNext < fRest))
        {
            budget.Take(nSteps);
            return -1;
        }
        fRest = fNext;
    }
    budget.Take(nSteps);
    return nSteps;
}

} // namespace

void CGUIBalonMsg3::EmitTiles(const SGUIBalonFrame& frame, const CGRect& rcPiece, int nColumn, int nRow,
                              D3DCOLOR dwColor, bool blMirrorU, bool blMirrorV, CGUIQuadBatch& batch,
                              CGWorkBudget& budget)
{
    if (frame.nTileSize < 1)
        return;
    const float t = static_cast<float>(frame.nTileSize);
    const float fHeight = rcPiece.bottom - rcPiece.top;
    const float fWidth = rcPiece.right - rcPiece.left;
    // Written as !(x > 0) so that NaN sizes are rejected too.
    if (!(fHeight > 0.0f) || !(fWidth > 0.0f))
        return;
    // Rows are capped at what the budget can pay at one unit a step; CountSteps takes the walk's
    // steps itself.
    const std::int64_t nRows = CountSteps(fHeight, t, budget.StepsOf(1), budget);
    if (nRows < 0)
        return;
    // A column is a step of the walk and a quad in every row.
    const std::int64_t nColumns = CountSteps(fWidth, t, budget.StepsOf(nRows + 1), budget);
    // The quads, rows times columns, are taken last. For example, a 70 x 40 piece with t 32 is 3
    // columns by 2 rows, or 6 quads. When Take fails nothing is drawn, and the steps already
    // counted stay spent.
    if (nColumns < 0 || !budget.Take(nRows * nColumns))
        return;

    // Tile (c, r) spans c*t to (c+1)*t pixels over the texture size. For example, t 32 on a
    // 128-wide texture puts column 1 at u 0.25 to 0.5.
    float uLeft = static_cast<float>(nColumn) * t / frame.fTexWidth;
    float uRight = static_cast<float>(nColumn + 1) * t / frame.fTexWidth;
    float vTop = static_cast<float>(nRow) * t / frame.fTexHeight;
    float vBottom = static_cast<float>(nRow + 1) * t / frame.fTexHeight;
    if (blMirrorU)
        std::swap(uLeft, uRight);
    if (blMirrorV)
        std::swap(vTop, vBottom);

    float y = rcPiece.top;
    // These loops step exactly as CountSteps does, so they emit the counted rows by columns of
    // quads.
    for (float fRestH = fHeight; fRestH > 0.0f;)
    {
        const float fRowH = fRestH < t ? fRestH : t;
        float x = rcPiece.left;
        for (float fRestW = fWidth; fRestW > 0.0f;)
        {
            const float fQuadW = fRestW < t ? fRestW : t;
            batch.AddQuad(CGRect(x, y, x + fQuadW, y + fRowH), dwColor, uLeft, vTop, uRight, vBottom);
            x += fQuadW;
            fRestW -= fQuadW;
        }
        y += fRowH;
        fRestH -= fRowH;
    }
}

void CGUIBalonMsg3::EmitFrame(const SGUIBalonFrame& frame, CGUIQuadBatch& batch)
{
    const CGRect& r = frame.rcInner;
    const float t = static_cast<float>(frame.nTileSize);
    const D3DCOLOR f = frame.dwFillColor;
    const D3DCOLOR b = frame.dwBorderColor;
    // One budget is shared by every piece through the lambda, so costly early pieces can leave
    // later ones out.
    CGWorkBudget budget;
    auto emit = [&](const CGRect& rc, STile tile, D3DCOLOR color, bool blMirrorU, bool blMirrorV)
    { EmitTiles(frame, rc, tile.nColumn, tile.nRow, color, blMirrorU, blMirrorV, batch, budget); };

    // The fill uses the back colour over R. The four edges lie one tile outside R and stop at R's
    // corners, where the corner squares go.
    emit(r, TILE_FILL, f, false, false);
    emit(CGRect(r.left, r.top - t, r.right, r.top), TILE_TOP, b, false, false);
    emit(CGRect(r.left, r.bottom, r.right, r.bottom + t), TILE_BOTTOM, b, false, false);
    emit(CGRect(r.left - t, r.top, r.left, r.bottom), TILE_LEFT, b, false, false);
    emit(CGRect(r.right, r.top, r.right + t, r.bottom), TILE_RIGHT, b, false, false);

    if (const STail* pTail = FindTail(frame.nAppendixType))
    {
        float p = frame.fAppendixPos;
        p = p > 1.0f ? 1.0f : (p >= 0.0f ? p : 0.0f); // NaN counts as 0
        CGRect rcTail;
        // Side tails are told apart by their tile row and slide along R's height; the others slide
        // along its width.
        if (pTail->tile.nRow == TILE_SIDE_TAIL.nRow)
        {
            // For example, R 100 high, t 32 and p 0.5 put the square's top at r.top + 34.
            const float ys = r.top + (r.GetHeight() - t) * p;
            rcTail = Square(pTail->blLeftSide ? r.left - t : r.right, ys, t);
        }
        else
        {
            const float xs = r.left + (r.GetWidth() - t) * p;
            rcTail = Square(xs, pTail->blLeftSide ? r.top - t : r.bottom, t);
        }
        emit(rcTail, pTail->tile, b, pTail->blMirrorU, pTail->blMirrorV);
    }

    // The square is centred on R horizontally, then shifted by nCenterDX. For example, R -67..67
    // with t 32 gives x = -16.
    const float fCenterX = (r.left + r.right) * 0.5f - t * 0.5f + static_cast<float>(frame.nCenterDX);
    if (frame.blTopCenter)
        emit(Square(fCenterX, r.top - t + static_cast<float>(frame.nCenterDY), t), TILE_CENTER, b, false,
             false);
    // The bottom piece reuses the centre tile flipped in V. A positive DY moves both pieces toward
    // R: the top one down and the bottom one up.
    if (frame.blBottomCenter)
        emit(Square(fCenterX, r.bottom - static_cast<float>(frame.nCenterDY), t), TILE_CENTER, b, false,
             true);

    const float dx = static_cast<float>(frame.nAddCornerDX);
    const float dy = static_cast<float>(frame.nAddCornerDY);
    const struct
    {
        CGRect rc;
        STile tile;
        STile extra;
        float fExtraDX;
        float fExtraDY;
    } corners[] = {
        {Square(r.left - t, r.top - t, t), TILE_TOP_LEFT, TILE_EXTRA_TOP_LEFT, dx, dy},
        {Square(r.right, r.top - t, t), TILE_TOP_RIGHT, TILE_EXTRA_TOP_RIGHT, -dx, dy},
        {Square(r.right, r.bottom, t), TILE_BOTTOM_RIGHT, TILE_EXTRA_BOTTOM_RIGHT, -dx, -dy},
        {Square(r.left - t, r.bottom, t), TILE_BOTTOM_LEFT, TILE_EXTRA_BOTTOM_LEFT, dx, -dy},
    };
    for (const auto& corner : corners)
    {
        // Each corner is drawn before its extra corner, so the extra lies on top.
        emit(corner.rc, corner.tile, b, false, false);
        if (frame.blAddCorners)
            emit(Moved(corner.rc, corner.fExtraDX, corner.fExtraDY), corner.extra, b, false, false);
    }
}

SGUIBalonFrame CGUIBalonMsg3::GetFrame() const
{
    SGUIBalonFrame frame;
    // Colours are left unscaled here; Render scales them by the world alpha.
    frame.rcInner = m_rcBalon;
    frame.nTileSize = m_nTileSize;
    frame.fTexWidth = m_fTexWidth;
    frame.fTexHeight = m_fTexHeight;
    frame.dwFillColor = m_dwBackColor;
    frame.dwBorderColor = m_dwBorderColor;
    frame.nAppendixType = m_nAppendixType;
    frame.fAppendixPos = m_fAppendixPos;
    frame.blTopCenter = m_blEnableTopCenter;
    frame.blBottomCenter = m_blEnableBtmCenter;
    frame.nCenterDX = m_nCenterDX;
    frame.nCenterDY = m_nCenterDY;
    frame.blAddCorners = m_blEnableAddCorner;
    frame.nAddCornerDX = m_nAddCornerDX;
    frame.nAddCornerDY = m_nAddCornerDY;
    return frame;
}

void CGUIBalonMsg3::DrawFrame(CGERenderer* pRenderer, const SGUIBalonFrame& frame, CGERTexture* pTexture)
{
    // The world matrix is made current before the quads. Depth testing is switched off for the
    // frame, and End runs even when Begin fails.
    pRenderer->ApplyTransforms();
    if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    CGUIDynamicQuadBatch batch;
    if (batch.Begin(pRenderer, pTexture))
        EmitFrame(frame, batch);
    batch.End();
}

bool CGUIBalonMsg3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    const float fAlpha = GetWorldAlpha();
    SGUIBalonFrame frame = GetFrame();
    // The fill, border and font colours are all scaled by the same world alpha.
    frame.dwFillColor = GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha);
    frame.dwBorderColor = GEMath_ScaleAlphaARGB(m_dwBorderColor, fAlpha);
    DrawFrame(pRenderer, frame, m_pTexture);

    // The icon is held while it renders and is drawn over the frame.
    if (m_pIcon && m_pIcon->IsVisible())
        CGUIKeepAlive(m_pIcon)->Render(pRenderer);
    // The text is drawn last, on top, inside m_rcText with the held font.
    m_TextBlock.Draw(pRenderer, m_rcText, m_dwFontTextParams, GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha),
                     0xFF000000, m_dwFontTextParams, m_pFont);
    return true;
}

} // namespace GE20
