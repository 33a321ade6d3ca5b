#pragma once
// The seven-cell exchange board: three pieces of one kind in cells 0 to 2, an empty cell 3 and three of
// the other kind in cells 4 to 6; the game is won when the two groups have changed sides. Each cell
// keeps its kind and a slide offset that the time update brings back to 0. The pieces are drawn from
// one atlas whose layout the texture type chooses. The games place the seven cell rectangles each in
// their own way; the board finds the first cell under a point among them.
//
// Play state in a record: seven times (int32 kind, float32 slide offset), cells 0 to 6.

#include <cstdint>

#include "core/GRect.h"
#include "core/GVector.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGRecordReader;
class CGRecordWriter;
struct SEditParamEnum;

enum EGSevenCellKind : int
{
    EGSevenCellKind_Empty = 0,
    EGSevenCellKind_First = 1,
    EGSevenCellKind_Second = 2,
};

// The atlas layouts (m_nTexType): "Square" holds the kinds in its upper and lower halves, normal on the
// left and highlighted on the right; "Horizontal Line" four strips: kind 1, kind 1 highlighted, kind 2,
// kind 2 highlighted.
enum EGSevenCellTexType : int
{
    EGSevenCellTexType_Square = 1,
    EGSevenCellTexType_HorizontalLine = 2,
};

struct SGSevenCell
{
    std::int32_t nKind = EGSevenCellKind_Empty;
    float fSlideOffset = 0.0f;
};

class CGSevenCellBoard
{
public:
    static constexpr int CELL_COUNT = 7;

    CGSevenCellBoard() { SetStartLayout(); }

    // Kinds 1, 1, 1, 0, 2, 2, 2; offsets untouched.
    void SetStartLayout();
    // Kinds 2, 2, 2, 0, 1, 1, 1; offsets untouched.
    void SetExchangedLayout();
    // Whether cells 0 to 2 hold kind 2 and cells 4 to 6 kind 1.
    bool IsExchanged() const;
    // Moves the piece of cell nFrom into cell nTo (which becomes its kind; nFrom becomes empty), both
    // slide offsets 0. False, changing nothing, unless both are cells and nTo is empty.
    bool MovePiece(int nFrom, int nTo);
    // Brings every slide offset toward 0 by fDelta, stopping at 0.
    void StepOffsets(float fDelta);

    static bool IsCell(int nCell) { return nCell >= 0 && nCell < CELL_COUNT; }
    const SGSevenCell& Cell(int nCell) const { return m_cells[nCell]; }
    SGSevenCell& Cell(int nCell) { return m_cells[nCell]; }

    void Write(CGRecordWriter& out) const;
    void Read(CGRecordReader& in);

private:
    SGSevenCell m_cells[CELL_COUNT];
};

// The first of the seven rectangles, each moved by (dx, dy), that contains the point, edges included;
// -1 for none.
int GESevenCell_CellAt(const CGRect (&rects)[CGSevenCellBoard::CELL_COUNT], float dx, float dy, float x,
                       float y);
// The atlas rectangle of a piece of that kind, highlighted or not, in an atlas whose image covers the
// extent; false (nothing to draw) for the empty kind, another kind or another texture type.
bool GESevenCell_PieceUV(int nTexType, int nKind, bool blHovered, const CGVector2& vExtent, SGQuadUV& uv);
// The texture types as a property enumeration: "Square" 1, "Horizontal Line" 2.
const SEditParamEnum& GESevenCell_TexTypeEnum();

} // namespace GE20
