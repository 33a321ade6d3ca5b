#pragma once
// Sound records as bytes: built by hand for readers, written by the engine's writers for comparison.

#include <cstdint>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"

// Little-endian words and string records appended in order.
class RecordBytes
{
public:
    RecordBytes& I32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordBytes& Str(std::u16string_view text)
    {
        I32(static_cast<std::uint32_t>(text.size()));
        for (char16_t unit : text)
        {
            m_bytes.push_back(static_cast<char>(unit & 0xFF));
            m_bytes.push_back(static_cast<char>(unit >> 8));
        }
        return *this;
    }
    const std::string& Get() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Writes a record through save(file) into a file of the folder and answers the file's bytes.
template <typename Save> std::string WrittenBytes(const TempDir& dir, Save save)
{
    const std::u16string path = Utf8ToUtf16((dir / "written.bin").string());
    GE20::CGFile file;
    if (!file.Create(path.c_str()))
        return "<cannot create>";
    save(file);
    file.Close();
    return dir.Read("written.bin");
}

// A file of the folder holding the bytes, open for reading (each one a file of its own).
class RecordFile
{
public:
    RecordFile(const TempDir& dir, const std::string& bytes)
    {
        static int s_nFiles = 0;
        const std::string name = "record" + std::to_string(++s_nFiles) + ".bin";
        dir.Write(name, bytes);
        const std::u16string path = Utf8ToUtf16((dir / name).string());
        m_file.Open(path.c_str(), GENERIC_READ);
    }
    GE20::CGFile& File() { return m_file; }

private:
    GE20::CGFile m_file;
};
