/*
 * Writes and reads event lists in two layouts: a count followed by records, or a count with a
 * presence word ahead of each record. Also copies lists by cloning. Readers check the count
 * against the bytes left before reading any element. They stop at the first element that fails,
 * keeping those already appended.
 */
#include "level/EventList.h"

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/EventFactory.h"

namespace GE20
{

namespace
{

// The count is rejected when that many elements of at least nMinElementBytes each cannot fit in
// the rest of the file. For example, 1000 events need at least 36000 bytes at 36 bytes each.
bool ReadCount(CGFile& file, int nMinElementBytes, std::int32_t& nCount)
{
    nCount = 0;
    GERecord_ReadInt(file, nCount);
    if (GERecord_CountFits(file, nCount, nMinElementBytes))
        return true;
    GELog_Print(nullptr, u"Event list ->> %d events cannot fit in the rest of the file", nCount);
    return false;
}

// Reads one nested event record and appends it (the list takes the reader's reference).
bool ReadElement(CGFile& file, CGEventList& list)
{
    CGEvent* pEvent = GELevel_ReadNestedEvent(file);
    if (!pEvent)
        return false;
    // When Append refuses the event, the reader's reference is dropped. The element still counts
    // as read because its bytes were consumed.
    if (!list.Append(pEvent))
        pEvent->Release();
    return true;
}

} // namespace

bool GEEventList_Save(CGFile& file, const CGEventList& list)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    out.Int(list.GetCount());
    // Each event is written even after an earlier one failed, and its answer is passed to the
    // writer.
    for (CGEvent* pEvent : list)
        out.Also(pEvent->SaveBinary(file));
    return out.Ok();
}

bool GEEventList_Load(CGFile& file, CGEventList& list)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nCount = 0;
    if (!ReadCount(file, CGEvent::MIN_RECORD_BYTES, nCount))
        return false;
    for (std::int32_t i = 0; i < nCount; ++i)
        if (!ReadElement(file, list))
            return false;
    return true;
}

bool GEEventList_SaveWithPresence(CGFile& file, const CGEventList& list)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    out.Int(list.GetCount());
    for (CGEvent* pEvent : list)
    {
        // Every element is written as present, so this writer never produces the absent form that
        // the loader accepts.
        out.Int(1);
        out.Also(pEvent->SaveBinary(file));
    }
    return out.Ok();
}

bool GEEventList_LoadWithPresence(CGFile& file, CGEventList& list)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nCount = 0;
    // An absent element takes only its presence word.
    if (!ReadCount(file, 4, nCount))
        return false;
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        std::int32_t nPresent = 0;
        GERecord_ReadInt(file, nPresent);
        // A zero presence word skips the element; any non-zero value means a record follows.
        if (nPresent != 0 && !ReadElement(file, list))
            return false;
    }
    return true;
}

void GEEventList_AppendClones(CGEventList& dst, const CGEventList& src)
{
    // By index up to the count of before: appending to the source itself must not reach the clones.
    const int nCount = src.GetCount();
    for (int i = 0; i < nCount; ++i)
        if (CGEvent* pClone = src.GetAt(i)->Clone(); pClone && !dst.Append(pClone))
            pClone->Release();
}

void GEEventList_AssignClones(CGEventList& dst, const CGEventList& src)
{
    // Self-assignment leaves the list unchanged. Without this check, ReleaseAll would empty the
    // source before it was cloned.
    if (&dst == &src)
        return;
    dst.ReleaseAll();
    GEEventList_AppendClones(dst, src);
}

} // namespace GE20
