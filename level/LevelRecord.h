#pragma once
// What the records of levels, events and channel data share beyond the engine's record-field module:
// booleans stored as a whole int32 word, vectors as three floats, and the bound on how deeply records
// that hold other records (event lists inside events, channel data inside events and channel data) may
// nest while they are read.

#include <cstdint>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GVector.h"

namespace GE20
{

// A boolean stored as an int32 (the record writer's IntBool writes it 0 or 1): any non-zero word reads as
// true. A word that cannot be read whole leaves the value as it was.
bool GELevelRecord_ReadWideBool(CGFile& file, bool& value);

// Three floats x, y, z (the record writer's Vector3 writes them).
bool GELevelRecord_ReadVector3(CGFile& file, CGVector3& v);

// One level of record nesting, entered for the lifetime of the object by the readers of records that
// may hold records of their own kind. Input that nests deeper than MAX_DEPTH is refused, so that no
// file can exhaust the stack. The game runs on one thread; the depth is kept per thread all the same.
class CGLevelRecordNesting
{
public:
    static constexpr int MAX_DEPTH = 32;

    CGLevelRecordNesting();
    ~CGLevelRecordNesting();
    CGLevelRecordNesting(const CGLevelRecordNesting&) = delete;
    CGLevelRecordNesting& operator=(const CGLevelRecordNesting&) = delete;

    // True when this level lies beyond MAX_DEPTH: the reader must not read the record.
    bool IsTooDeep() const { return m_nDepth > MAX_DEPTH; }

private:
    int m_nDepth;
};

// Reads a factory record that lies inside another record: the int32 kind, then the object that
// pfnCreate makes for the kind reads the rest (LoadBinary). Records carry no length, so the bytes after
// a record that does not load whole cannot be placed: an unreadable or unknown kind, a LoadBinary that
// fails and nesting beyond CGLevelRecordNesting::MAX_DEPTH give null, with a log line naming what was
// read (pszWhat), and the enclosing reader must fail in turn. The object with one reference for the
// caller.
template <class T> T* GELevelRecord_ReadNested(CGFile& file, T* (*pfnCreate)(int), const WCHAR* pszWhat)
{
    CGLevelRecordNesting nesting;
    if (nesting.IsTooDeep())
    {
        GELog_Print(nullptr, u"%s records nest deeper than %d records: the record is not read", pszWhat,
                    CGLevelRecordNesting::MAX_DEPTH);
        return nullptr;
    }
    std::int32_t nKind = -1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    T* pObject = pfnCreate(nKind);
    if (!pObject)
    {
        GELog_Print(nullptr, u"%s record of unknown kind %d: the records after it cannot be read", pszWhat,
                    nKind);
        return nullptr;
    }
    if (!pObject->LoadBinary(file))
    {
        GELog_Print(nullptr, u"%s record of kind %d is corrupt: the records after it cannot be read", pszWhat,
                    nKind);
        pObject->Release();
        return nullptr;
    }
    return pObject;
}

} // namespace GE20
