#pragma once
// Little-endian field transfers shared by the binary records of the engine, and the test that record
// readers use to bound the counts they read by what remains of the file.

#include <cstdint>
#include <type_traits>

#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;
class CGVector3;

// Whether count items of itemBytes each fit in what remains of the file (a negative count never does).
bool GERecord_Fits(CGFile& file, std::int32_t count, int itemBytes);

// The two kinds of stored count, each read through its own test:
// - an int32 count, read by a loop that runs while the index is below it: a count of 0 or less holds no
//   record, so the reading goes on in step and it fits;
// - a uint32 count: every value is that many records, so one that cannot follow in what remains of the
//   file (0xFFFFFFFF among them) is refused.
// Either way, whether count records of at least minBytes each can follow in what remains of the file.
bool GERecord_CountFits(CGFile& file, std::int32_t count, int minBytes);
bool GERecord_DwordCountFits(CGFile& file, DWORD count, int minBytes);

// Each write answers whether all of its bytes went out.
bool GERecord_WriteInt(CGFile& file, std::int32_t value);
bool GERecord_WriteDword(CGFile& file, DWORD value);
bool GERecord_WriteFloat(CGFile& file, float value);
bool GERecord_WriteBool(CGFile& file, bool value);

// Each read answers whether all of its bytes came in; on a short read the value keeps what it held.
bool GERecord_ReadInt(CGFile& file, std::int32_t& value);
bool GERecord_ReadDword(CGFile& file, DWORD& value);
bool GERecord_ReadFloat(CGFile& file, float& value);
// One byte; any non-zero byte reads as true.
bool GERecord_ReadBool(CGFile& file, bool& value);

// Raw bytes; each answers whether all of them went out or came in.
bool GERecord_WriteBytes(CGFile& file, const void* pData, DWORD dwBytes);
bool GERecord_ReadBytes(CGFile& file, void* pData, DWORD dwBytes);

// A plain value stored as its raw bytes (vectors, colours, rectangles: floats back to back). On a
// short read the value keeps what it held.
template <typename T> bool GERecord_WriteValue(CGFile& file, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return GERecord_WriteBytes(file, &value, sizeof(T));
}
template <typename T> bool GERecord_ReadValue(CGFile& file, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T read = value;
    if (!GERecord_ReadBytes(file, &read, sizeof(T)))
        return false;
    value = read;
    return true;
}

// The fixed fields of a record moved in one transfer instead of one per field: a reader reads the
// block, then takes the fields in record order; a writer puts them in order, then writes the block.
class CGRecordBlock
{
public:
    static constexpr int CAPACITY = 64;

    // Reads nBytes (0 to CAPACITY) from the file; false when fewer came in.
    bool Read(CGFile& file, int nBytes);
    // Writes what was put; false when not all of it went out.
    bool Write(CGFile& file) const;

    // The next field of the block; a field past its end leaves the value as it was.
    void Take(std::int32_t& value) { TakeRaw(&value, sizeof value); }
    void Take(DWORD& value) { TakeRaw(&value, sizeof value); }
    void Take(float& value) { TakeRaw(&value, sizeof value); }
    void Take(CGVector3& value);
    // Appends a field; nothing when the block is full.
    void Put(std::int32_t value) { PutRaw(&value, sizeof value); }
    void Put(DWORD value) { PutRaw(&value, sizeof value); }
    void Put(float value) { PutRaw(&value, sizeof value); }
    void Put(const CGVector3& value);

private:
    void TakeRaw(void* pValue, int nBytes);
    void PutRaw(const void* pValue, int nBytes);

    BYTE m_bytes[CAPACITY] = {};
    int m_nSize = 0;
    int m_nAt = 0;
};

// Reads the int32 kind word that starts a record made by a factory; false when the file is closed or
// the word cannot be read.
bool GERecord_ReadKind(CGFile& file, std::int32_t& nKind);

// Reads a factory record: the kind word, then the object that pfnCreate makes for the kind reads the
// rest with its Load. The new object with one reference for the caller; null when the kind cannot be
// read or is unknown, or the object's Load fails.
template <class T> T* GERecord_LoadObject(CGFile& file, T* (*pfnCreate)(int))
{
    std::int32_t nKind = 0;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    T* pObject = pfnCreate(nKind);
    if (pObject && !pObject->Load(file))
    {
        pObject->Release();
        return nullptr;
    }
    return pObject;
}

} // namespace GE20
