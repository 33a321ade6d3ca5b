#pragma once
// Field-by-field transfer of a long record: a reader and a writer that move the fields of a record in
// order and remember whether every one of them went through. A reader stops at the first field it
// cannot read (the file ended inside the record): the later fields are then left alone and keep what
// they held, and Ok answers false. A writer goes on after a failed write and answers false at the end.
//
//     CGRecordReader in(file);
//     in.Dword(m_nFlags);
//     if (nVersion >= 2)
//         in.Vector3(m_vPos);
//     return in.Ok();

#include <cstdint>

#include "core/GRecord.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;
class CGRect;
class CGString;
class CGVector3;

class CGRecordReader
{
public:
    // A closed file reads nothing: Ok is false from the start.
    explicit CGRecordReader(CGFile& file);

    CGRecordReader& Int(std::int32_t& value);
    CGRecordReader& Dword(DWORD& value);
    CGRecordReader& Float(float& value);
    // One byte; non-zero is true.
    CGRecordReader& Byte(bool& value);
    // An int32; non-zero is true.
    CGRecordReader& IntBool(bool& value);
    // The int32 presence word of an optional part: true when the part follows. A word that the end of
    // the file cuts (none or only some of its bytes left) reads as absent and the reader goes on: a
    // part that is not there is no part. A failed reader reads nothing and leaves the flag.
    CGRecordReader& Presence(bool& blPresent);
    // Three floats.
    CGRecordReader& Vector3(CGVector3& value);
    // Five floats: left, top, right, bottom, z.
    CGRecordReader& Rect(CGRect& value);
    // A string record (a corrupt count fails the record).
    CGRecordReader& String(CGString& value);
    // An int32 read and dropped.
    CGRecordReader& Skip();
    // Stops the record: a sub-record read by its owner could not be read.
    void Fail() { m_blOk = false; }

    bool Ok() const { return m_blOk; }
    CGFile& File() { return m_file; }

private:
    CGFile& m_file;
    bool m_blOk;
};

class CGRecordWriter
{
public:
    // A closed file writes nothing: Ok is false from the start.
    explicit CGRecordWriter(CGFile& file);

    CGRecordWriter& Int(std::int32_t value);
    CGRecordWriter& Dword(DWORD value);
    CGRecordWriter& Float(float value);
    // One byte, 1 or 0.
    CGRecordWriter& Byte(bool value);
    // An int32, 1 or 0.
    CGRecordWriter& IntBool(bool value);
    CGRecordWriter& Vector3(const CGVector3& value);
    CGRecordWriter& Rect(const CGRect& value);
    CGRecordWriter& String(CGString& value);
    // Folds the result of a nested writer (a sub-record written by its owner) into this one.
    CGRecordWriter& Also(bool blWritten);

    bool Ok() const { return m_blOk; }
    CGFile& File() { return m_file; }

private:
    CGFile& m_file;
    bool m_blOk;
};

} // namespace GE20
