/*
 * Carries out the field transfers declared in the header over a CGFile. Every read and write
 * counts as done only when the full byte count moved, and the count tests compare a 64-bit product
 * with what remains of the file. CGRecordBlock keeps a 64-byte buffer with a fill size and a read
 * cursor: Read or Put fill it, Take walks it from the cursor, and Write sends the filled part.
 */
#include "core/GRecord.h"

#include <cstring>

#include "core/GFile.h"
#include "core/GVector.h"

namespace GE20
{

bool GERecord_Fits(CGFile& file, std::int32_t count, int itemBytes)
{
    if (count < 0 || itemBytes < 0)
        return false;
    // The product is taken in 64 bits, so a count of 2147483647 with 64-byte items is compared as
    // about 1.4e11 bytes instead of wrapping in int.
    return static_cast<std::int64_t>(count) * itemBytes <= file.GetRemaining();
}

bool GERecord_CountFits(CGFile& file, std::int32_t count, int minBytes)
{
    // A count of 0 or less passes without looking at the file, whatever minBytes is.
    return count <= 0 || GERecord_Fits(file, count, minBytes);
}

bool GERecord_DwordCountFits(CGFile& file, DWORD count, int minBytes)
{
    if (minBytes < 0)
        return false;
    // DWORD counts reach 4294967295; times a non-negative int, the product still fits in int64.
    return static_cast<std::int64_t>(count) * minBytes <= file.GetRemaining();
}

bool GERecord_WriteBytes(CGFile& file, const void* pData, DWORD dwBytes)
{
    return file.Write(dwBytes, pData) == dwBytes;
}

bool GERecord_ReadBytes(CGFile& file, void* pData, DWORD dwBytes)
{
    return file.Read(dwBytes, pData) == dwBytes;
}

bool GERecord_WriteInt(CGFile& file, std::int32_t value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteDword(CGFile& file, DWORD value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteFloat(CGFile& file, float value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteBool(CGFile& file, bool value)
{
    // A bool goes out as one byte, 1 or 0.
    const BYTE byte = value ? 1 : 0;
    return GERecord_WriteValue(file, byte);
}

bool GERecord_ReadInt(CGFile& file, std::int32_t& value)
{
    return GERecord_ReadValue(file, value);
}

bool GERecord_ReadDword(CGFile& file, DWORD& value)
{
    return GERecord_ReadValue(file, value);
}

bool GERecord_ReadFloat(CGFile& file, float& value)
{
    return GERecord_ReadValue(file, value);
}

bool CGRecordBlock::Read(CGFile& file, int nBytes)
{
    // Size and cursor are reset first. After a failed read the block is empty, and every Take
    // leaves its value unchanged.
    m_nSize = 0;
    m_nAt = 0;
    if (nBytes < 0 || nBytes > CAPACITY ||
        file.Read(static_cast<DWORD>(nBytes), m_bytes) != static_cast<DWORD>(nBytes))
        return false;
    m_nSize = nBytes;
    return true;
}

bool CGRecordBlock::Write(CGFile& file) const
{
    return file.Write(static_cast<DWORD>(m_nSize), m_bytes) == static_cast<DWORD>(m_nSize);
}

void CGRecordBlock::Take(CGVector3& value)
{
    Take(value.x);
    Take(value.y);
    Take(value.z);
}

void CGRecordBlock::Put(const CGVector3& value)
{
    Put(value.x);
    Put(value.y);
    Put(value.z);
}

void CGRecordBlock::TakeRaw(void* pValue, int nBytes)
{
    // Each field is checked whole: with 2 bytes left, a 4-byte take copies nothing and the cursor
    // stays where it was.
    if (m_nAt + nBytes > m_nSize)
        return;
    std::memcpy(pValue, m_bytes + m_nAt, static_cast<std::size_t>(nBytes));
    m_nAt += nBytes;
}

void CGRecordBlock::PutRaw(const void* pValue, int nBytes)
{
    // A field that would pass CAPACITY is dropped whole; none of its bytes are copied.
    if (m_nSize + nBytes > CAPACITY)
        return;
    std::memcpy(m_bytes + m_nSize, pValue, static_cast<std::size_t>(nBytes));
    m_nSize += nBytes;
}

bool GERecord_ReadKind(CGFile& file, std::int32_t& nKind)
{
    // A closed file fails before any read is tried.
    return file.IsOpen() && GERecord_ReadInt(file, nKind);
}

bool GERecord_ReadBool(CGFile& file, bool& value)
{
    BYTE byte = 0;
    if (!GERecord_ReadValue(file, byte))
        return false;
    value = byte != 0;
    return true;
}

} // namespace GE20
