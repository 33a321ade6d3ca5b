#pragma once
// Bounded reading of the play state that mini-game records carry at their end. A saved board is a
// count and that many 32-bit cells; a reader refuses a record only where reading on is not safe: a
// count past what remains of the file, or a record cut short (the bytes after it would be read out of
// step). A value it can read past safely (cells that are not the board's count, a cell index off the
// board, a counter that disagrees with the cells) is read, and the game bounds it where it uses it.

#include <cstdint>
#include <vector>

#include "core/GRecordStream.h"
#include "platform/WinTypes.h"

namespace GE20
{

// The end of a game's record block: whether every field came in; when not, a log line naming the game
// (the record was cut short or a count in it was refused).
bool GEMiniGame_EndRead(CGRecordReader& in, LPCWSTR pszWho);

// Reads an array of element records: an int32 count, then per element a presence word and, when it is
// not 0, the element (readOne(in), which answers whether it read it). The count must fit in the rest of
// the file at nMinBytes an element (the presence word at least).
template <class FReadOne>
bool GEMiniGame_ReadElements(CGRecordReader& in, int nMinBytes, LPCWSTR pszWho, FReadOne readOne);
// Writes the count, then per element the presence word 1 and the element (writeOne(out, element)).
template <class TArray, class FWriteOne>
void GEMiniGame_WriteElements(CGRecordWriter& out, const TArray& elements, FWriteOne writeOne);

// Reads an int32 count and that many 32-bit cells, appended to cells as stored, whatever board they are
// for: a game bounds its cells where it uses them. Only a count past what remains of the file fails the
// reader (logged, pszWho naming the game; a count below 0 holds no cell).
bool GEMiniGame_AppendCells(CGRecordReader& in, std::vector<std::int32_t>& cells, LPCWSTR pszWho);
// The same for a uint32 count: every value is that many cells, so one past what remains of the file
// (0xFFFFFFFF among them) fails the reader.
bool GEMiniGame_AppendDwordCells(CGRecordReader& in, std::vector<std::int32_t>& cells, LPCWSTR pszWho);
// Writes the count and the cells.
void GEMiniGame_WriteCells(CGRecordWriter& out, const std::vector<std::int32_t>& cells);

// The counter the play state gives, taken in place of the one saved beside it: where the saved cells
// or pieces decide a counter, a saved one that differs (an editor that sized the board after the count
// was taken, a count of other rules) is logged, not refused. Logs only while the reader is whole.
int GEMiniGame_TakeCountedCount(CGRecordReader& in, std::int32_t nSaved, int nCounted, LPCWSTR pszWho,
                                LPCWSTR pszCounter);

// Whether nCount elements of at least nMinBytes each fit in the rest of the reader's file; logs and
// fails the reader otherwise. A count below 0 holds no element, so the reading goes on in step: it
// becomes 0.
bool GEMiniGame_CheckElementCount(CGRecordReader& in, std::int32_t& nCount, int nMinBytes, LPCWSTR pszWho);
// The same for a count stored unsigned: every value is that many elements, so one that cannot follow in
// the rest of the file (0xFFFFFFFF among them) logs and fails the reader.
bool GEMiniGame_CheckDwordElementCount(CGRecordReader& in, DWORD dwCount, int nMinBytes, LPCWSTR pszWho);

template <class FReadOne>
bool GEMiniGame_ReadElements(CGRecordReader& in, int nMinBytes, LPCWSTR pszWho, FReadOne readOne)
{
    std::int32_t nCount = 0;
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, nMinBytes, pszWho))
        return false;
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        std::int32_t nPresent = 0;
        if (in.Int(nPresent).Ok() && nPresent != 0 && !readOne(in))
            in.Fail();
    }
    return in.Ok();
}

template <class TArray, class FWriteOne>
void GEMiniGame_WriteElements(CGRecordWriter& out, const TArray& elements, FWriteOne writeOne)
{
    out.Int(elements.GetCount());
    for (int i = 0; i < elements.GetCount(); ++i)
    {
        out.Int(1);
        writeOne(out, elements.GetAt(i));
    }
}

} // namespace GE20
