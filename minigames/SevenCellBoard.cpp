/*
 * Implements the seven-cell board: the two fixed layouts, the win check, piece moves, easing of
 * the slide offsets and record input and output, plus free helpers that find the cell under a
 * point and a piece's atlas rectangle. All play state is the seven SGSevenCell values. MovePiece
 * and StepOffsets change them. Write and Read store them in one order, kind then offset for cells
 * 0 to 6, so the two must stay in step.
 */
#include "minigames/SevenCellBoard.h"

#include "core/GRecordStream.h"
#include "level/EditParamFields.h"

namespace GE20
{

namespace
{

// Cell i's kind for a new game; s_ExchangedLayout below is its mirror and is the winning layout.
constexpr std::int32_t s_StartLayout[CGSevenCellBoard::CELL_COUNT] = {1, 1, 1, 0, 2, 2, 2};
constexpr std::int32_t s_ExchangedLayout[CGSevenCellBoard::CELL_COUNT] = {2, 2, 2, 0, 1, 1, 1};

// A piece's place in the atlas, in parts of the extent: the strip's left, top, right and bottom.
struct SPieceCell
{
    int nTexType;
    int nKind;
    bool blHovered;
    float l, t, r, b;
};

// One row per texture type, kind and highlight, so each lookup has at most one match; no row holds
// the empty kind, so an empty cell draws nothing.
const SPieceCell s_PieceCells[] = {
    {EGSevenCellTexType_Square, EGSevenCellKind_First, false, 0.0f, 0.0f, 0.5f, 0.5f},
    {EGSevenCellTexType_Square, EGSevenCellKind_First, true, 0.5f, 0.0f, 1.0f, 0.5f},
    {EGSevenCellTexType_Square, EGSevenCellKind_Second, false, 0.0f, 0.5f, 0.5f, 1.0f},
    {EGSevenCellTexType_Square, EGSevenCellKind_Second, true, 0.5f, 0.5f, 1.0f, 1.0f},
    {EGSevenCellTexType_HorizontalLine, EGSevenCellKind_First, false, 0.0f, 0.0f, 0.25f, 1.0f},
    {EGSevenCellTexType_HorizontalLine, EGSevenCellKind_First, true, 0.25f, 0.0f, 0.5f, 1.0f},
    {EGSevenCellTexType_HorizontalLine, EGSevenCellKind_Second, false, 0.5f, 0.0f, 0.75f, 1.0f},
    {EGSevenCellTexType_HorizontalLine, EGSevenCellKind_Second, true, 0.75f, 0.0f, 1.0f, 1.0f},
};

const LPCWSTR s_TexTypeNames[] = {u"Square", u"Horizontal Line"};
const int s_TexTypeValues[] = {EGSevenCellTexType_Square, EGSevenCellTexType_HorizontalLine};
const SEditParamEnum s_TexTypes = GEParams_MakeEnum(s_TexTypeNames, s_TexTypeValues);

} // namespace

const SEditParamEnum& GESevenCell_TexTypeEnum()
{
    return s_TexTypes;
}

void CGSevenCellBoard::SetStartLayout()
{
    for (int i = 0; i < CELL_COUNT; ++i)
        m_cells[i].nKind = s_StartLayout[i];
}

void CGSevenCellBoard::SetExchangedLayout()
{
    for (int i = 0; i < CELL_COUNT; ++i)
        m_cells[i].nKind = s_ExchangedLayout[i];
}

bool CGSevenCellBoard::IsExchanged() const
{
    for (int i = 0; i < CELL_COUNT; ++i)
        if (i != 3 && m_cells[i].nKind != s_ExchangedLayout[i])
            return false;
    return true;
}

bool CGSevenCellBoard::MovePiece(int nFrom, int nTo)
{
    if (!IsCell(nFrom) || !IsCell(nTo) || m_cells[nTo].nKind != EGSevenCellKind_Empty)
        return false;
    // Both offsets are reset so that neither cell keeps a slide left over from an earlier move.
    m_cells[nTo].fSlideOffset = 0.0f;
    m_cells[nFrom].fSlideOffset = 0.0f;
    m_cells[nTo].nKind = m_cells[nFrom].nKind;
    m_cells[nFrom].nKind = EGSevenCellKind_Empty;
    return true;
}

void CGSevenCellBoard::StepOffsets(float fDelta)
{
    for (SGSevenCell& cell : m_cells)
    {
        if (cell.fSlideOffset > 0.0f)
        {
            cell.fSlideOffset -= fDelta;
            // The offset is clamped so it stops at 0 and never flips sign: an offset of 3 stepped
            // by 5 would reach -2 and becomes 0.
            if (cell.fSlideOffset <= 0.0f)
                cell.fSlideOffset = 0.0f;
        }
        else if (cell.fSlideOffset < 0.0f)
        {
            cell.fSlideOffset += fDelta;
            if (cell.fSlideOffset >= 0.0f)
                cell.fSlideOffset = 0.0f;
        }
    }
}

void CGSevenCellBoard::Write(CGRecordWriter& out) const
{
    // The order here must match Read.
    for (const SGSevenCell& cell : m_cells)
        out.Int(cell.nKind).Float(cell.fSlideOffset);
}

void CGSevenCellBoard::Read(CGRecordReader& in)
{
    for (SGSevenCell& cell : m_cells)
        in.Int(cell.nKind).Float(cell.fSlideOffset);
}

int GESevenCell_CellAt(const CGRect (&rects)[CGSevenCellBoard::CELL_COUNT], float dx, float dy, float x,
                       float y)
{
    for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
    {
        const CGRect& rc = rects[i];
        // Edges are inclusive and the search stops at the first match, so a point on an edge two
        // cells share goes to the lower index.
        if (x >= rc.left + dx && x <= rc.right + dx && y >= rc.top + dy && y <= rc.bottom + dy)
            return i;
    }
    return -1;
}

bool GESevenCell_PieceUV(int nTexType, int nKind, bool blHovered, const CGVector2& vExtent, SGQuadUV& uv)
{
    for (const SPieceCell& cell : s_PieceCells)
    {
        if (cell.nTexType != nTexType || cell.nKind != nKind || cell.blHovered != blHovered)
            continue;
        // The fractions scale by the extent; for example, Square, kind 2 highlighted, extent (0.5,
        // 0.75) gives u 0.25 to 0.5 and v 0.375 to 0.75.
        uv.uLeft = cell.l * vExtent.x;
        uv.vTop = cell.t * vExtent.y;
        uv.uRight = cell.r * vExtent.x;
        uv.vBottom = cell.b * vExtent.y;
        return true;
    }
    return false;
}

} // namespace GE20
