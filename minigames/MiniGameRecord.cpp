/*
 * Implements the bounded readers the header declares. Each count is checked against the bytes left
 * in the file before any cell is read, and the cell readers share AppendCount to grow the vector
 * and fill it. A refused count fails the reader, so later reads and GEMiniGame_EndRead see the
 * failure.
 */
#include "minigames/MiniGameRecord.h"

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

bool GEMiniGame_EndRead(CGRecordReader& in, LPCWSTR pszWho)
{
    if (!in.Ok())
        GELog_Print(nullptr, u"%s::LoadBinary() error: the record is cut short or holds a refused count",
                    pszWho);
    return in.Ok();
}

bool GEMiniGame_CheckElementCount(CGRecordReader& in, std::int32_t& nCount, int nMinBytes, LPCWSTR pszWho)
{
    // A negative int32 count is made 0 before the unsigned check, so -1 reads no cell instead of
    // becoming 0xFFFFFFFF elements.
    if (nCount < 0)
        nCount = 0;
    return GEMiniGame_CheckDwordElementCount(in, static_cast<DWORD>(nCount), nMinBytes, pszWho);
}

bool GEMiniGame_CheckDwordElementCount(CGRecordReader& in, DWORD dwCount, int nMinBytes, LPCWSTR pszWho)
{
    // Each element needs at least nMinBytes; for example, 1000 cells at 4 bytes need 4000 bytes
    // left in the file.
    if (GERecord_DwordCountFits(in.File(), dwCount, nMinBytes))
        return true;
    GELog_Print(nullptr, u"%s::LoadBinary() error: %u elements cannot fit in the rest of the file", pszWho,
                dwCount);
    // Failing the reader turns Ok() false, which GEMiniGame_EndRead then logs for the whole block.
    in.Fail();
    return false;
}

namespace
{

// Reads nCount cells after those held.
bool AppendCount(CGRecordReader& in, std::vector<std::int32_t>& cells, std::size_t nCount)
{
    // The vector grows by nCount zeroed cells first, so a read cut short leaves zeros in the cells
    // it did not reach; callers check the count before this resize.
    const std::size_t nFirst = cells.size();
    cells.resize(nFirst + nCount, 0);
    for (std::size_t i = nFirst; i < cells.size(); ++i)
        in.Int(cells[i]);
    return in.Ok();
}

} // namespace

bool GEMiniGame_AppendCells(CGRecordReader& in, std::vector<std::int32_t>& cells, LPCWSTR pszWho)
{
    std::int32_t nCount = 0;
    // A failed count read, or a count the file cannot hold at 4 bytes a cell, answers false before
    // any cell is added.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, pszWho))
        return false;
    return AppendCount(in, cells, static_cast<std::size_t>(nCount));
}

bool GEMiniGame_AppendDwordCells(CGRecordReader& in, std::vector<std::int32_t>& cells, LPCWSTR pszWho)
{
    DWORD dwCount = 0;
    if (!in.Dword(dwCount).Ok() || !GEMiniGame_CheckDwordElementCount(in, dwCount, 4, pszWho))
        return false;
    return AppendCount(in, cells, dwCount);
}

void GEMiniGame_WriteCells(CGRecordWriter& out, const std::vector<std::int32_t>& cells)
{
    // The size goes out as an int32 count, the form GEMiniGame_AppendCells reads back.
    out.Int(static_cast<std::int32_t>(cells.size()));
    for (std::int32_t nCell : cells)
        out.Int(nCell);
}

int GEMiniGame_TakeCountedCount(CGRecordReader& in, std::int32_t nSaved, int nCounted, LPCWSTR pszWho,
                                LPCWSTR pszCounter)
{
    // It logs only when the values differ and the reader has not failed, and it answers the
    // counted value either way: a saved 5 with 3 counted answers 3.
    if (in.Ok() && nSaved != nCounted)
        GELog_Print(nullptr,
                    u"%s::LoadBinary(): %s saved as %d where the play state counts %d; the play "
                    u"state's count is taken",
                    pszWho, pszCounter, nSaved, nCounted);
    return nCounted;
}

} // namespace GE20
