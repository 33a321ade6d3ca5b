#pragma once
// Record bytes built by hand for the exported geometry and material tests, and a file helper that
// writes them to a temporary folder and opens them with CGFile.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

namespace ExpRecordTest
{

// Little-endian fields appended one after another.
struct Bytes
{
    std::string s;

    Bytes& Int(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Float(float f)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        return Int(static_cast<std::int32_t>(bits));
    }
    Bytes& Byte(std::uint8_t b)
    {
        s += static_cast<char>(b);
        return *this;
    }
    // A string record: int32 count, UTF-16LE units.
    Bytes& Str(std::u16string_view text)
    {
        Int(static_cast<std::int32_t>(text.size()));
        for (char16_t unit : text)
        {
            s += static_cast<char>(unit & 0xFF);
            s += static_cast<char>(unit >> 8);
        }
        return *this;
    }
    Bytes& Color(float r, float g, float b, float a) { return Float(r).Float(g).Float(b).Float(a); }
    Bytes& Raw(const std::string& more)
    {
        s += more;
        return *this;
    }
    // One face: three vertices of x, y, z, colour, u, v.
    Bytes& Face(float z0, float z1, float z2, std::uint32_t color = 0xFFFFFFFFu)
    {
        for (float z : {z0, z1, z2})
            Float(1.0f).Float(2.0f).Float(z).Int(static_cast<std::int32_t>(color)).Float(0.25f).Float(0.75f);
        return *this;
    }
};

// Files in a temporary folder, written as bytes and opened through CGFile.
class RecordFileTest : public ::testing::Test
{
protected:
    std::u16string PathOf(const std::string& name) const { return Utf8ToUtf16((m_dir / name).string()); }

    // Writes the bytes and opens the file for reading.
    void OpenBytes(GE20::CGFile& file, const std::string& bytes, const std::string& name = "in.bin")
    {
        ASSERT_TRUE(m_dir.Write(name, bytes));
        ASSERT_TRUE(file.Open(PathOf(name).c_str(), GENERIC_READ));
    }
    // Bytes between the file pointer and the end.
    static long long Remaining(GE20::CGFile& file)
    {
        DWORD high = 0;
        const DWORD size = GetFileSize(file.GetHandle(), &high);
        LONG posHigh = 0;
        const DWORD pos = SetFilePointer(file.GetHandle(), 0, &posHigh, FILE_CURRENT);
        return static_cast<long long>(size) - static_cast<long long>(pos);
    }
    // Writes through the callback into a new file and answers the file's bytes.
    template <class F> std::string WriteWith(F write, const std::string& name = "out.bin")
    {
        GE20::CGFile file;
        EXPECT_TRUE(file.Create(PathOf(name).c_str()));
        EXPECT_TRUE(write(file));
        file.Close();
        return m_dir.Read(name);
    }

    TempDir m_dir;
};

} // namespace ExpRecordTest
