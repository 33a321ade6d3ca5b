/*
 * Each reader and writer holds a file reference and one ok flag. The flag starts as whether the
 * file is open and is ANDed with the result of every field. In the reader, && skips the read once
 * the flag is false, so no later field touches the file or its value. In the writer, the write
 * runs before Also folds its result in, so later fields are still written after a failure.
 * Composite fields are built from the single ones in record order.
 */
#include "core/GRecordStream.h"

#include "core/GFile.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"

namespace GE20
{

CGRecordReader::CGRecordReader(CGFile& file) : m_file(file), m_blOk(file.IsOpen()) {}

CGRecordReader& CGRecordReader::Int(std::int32_t& value)
{
    m_blOk = m_blOk && GERecord_ReadInt(m_file, value);
    return *this;
}

CGRecordReader& CGRecordReader::Dword(DWORD& value)
{
    m_blOk = m_blOk && GERecord_ReadDword(m_file, value);
    return *this;
}

CGRecordReader& CGRecordReader::Float(float& value)
{
    m_blOk = m_blOk && GERecord_ReadFloat(m_file, value);
    return *this;
}

CGRecordReader& CGRecordReader::Byte(bool& value)
{
    m_blOk = m_blOk && GERecord_ReadBool(m_file, value);
    return *this;
}

CGRecordReader& CGRecordReader::IntBool(bool& value)
{
    // n starts from value, and value is set only on success, so a failed read keeps the flag as it
    // was.
    std::int32_t n = value ? 1 : 0;
    Int(n);
    if (m_blOk)
        value = n != 0;
    return *this;
}

CGRecordReader& CGRecordReader::Presence(bool& blPresent)
{
    if (!m_blOk)
        return *this;
    std::int32_t nWord = 0; // kept by a short read
    // The result is not folded into m_blOk. A word cut by the end of the file leaves nWord at 0,
    // reads as absent, and the record stays ok.
    GERecord_ReadInt(m_file, nWord);
    blPresent = nWord != 0;
    return *this;
}

CGRecordReader& CGRecordReader::Vector3(CGVector3& value)
{
    // All three or none, so that a cut record leaves the vector whole.
    CGVector3 v = value;
    Float(v.x).Float(v.y).Float(v.z);
    if (m_blOk)
        value = v;
    return *this;
}

CGRecordReader& CGRecordReader::Rect(CGRect& value)
{
    // This uses the same copy-then-assign as Vector3, over five floats in CGRect's field order.
    CGRect rc = value;
    Float(rc.left).Float(rc.top).Float(rc.right).Float(rc.bottom).Float(rc.z);
    if (m_blOk)
        value = rc;
    return *this;
}

CGRecordReader& CGRecordReader::String(CGString& value)
{
    // The string's own Read decides its format. It is not called once the reader has failed.
    m_blOk = m_blOk && value.Read(m_file);
    return *this;
}

CGRecordReader& CGRecordReader::Skip()
{
    std::int32_t n = 0;
    // The dropped value still counts: a cut word fails the record.
    return Int(n);
}

CGRecordWriter::CGRecordWriter(CGFile& file) : m_file(file), m_blOk(file.IsOpen()) {}

CGRecordWriter& CGRecordWriter::Int(std::int32_t value)
{
    // GERecord_WriteInt runs before Also, whatever m_blOk holds.
    return Also(GERecord_WriteInt(m_file, value));
}

CGRecordWriter& CGRecordWriter::Dword(DWORD value)
{
    return Also(GERecord_WriteDword(m_file, value));
}

CGRecordWriter& CGRecordWriter::Float(float value)
{
    return Also(GERecord_WriteFloat(m_file, value));
}

CGRecordWriter& CGRecordWriter::Byte(bool value)
{
    return Also(GERecord_WriteBool(m_file, value));
}

CGRecordWriter& CGRecordWriter::IntBool(bool value)
{
    // Written as a four-byte int32 of 1 or 0, unlike Byte.
    return Int(value ? 1 : 0);
}

CGRecordWriter& CGRecordWriter::Vector3(const CGVector3& value)
{
    // Each float is written even after an earlier one failed, so all twelve bytes are attempted.
    return Float(value.x).Float(value.y).Float(value.z);
}

CGRecordWriter& CGRecordWriter::Rect(const CGRect& value)
{
    return Float(value.left).Float(value.top).Float(value.right).Float(value.bottom).Float(value.z);
}

CGRecordWriter& CGRecordWriter::String(CGString& value)
{
    return Also(value.Write(m_file));
}

CGRecordWriter& CGRecordWriter::Also(bool blWritten)
{
    // Once false, the flag stays false whatever later results are folded in.
    m_blOk = m_blOk && blWritten;
    return *this;
}

} // namespace GE20
