#pragma once
// A unique temporary folder for one test: made under /tmp on construction and removed, with
// everything in it, on destruction. Helpers write and read whole files inside it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/ge20test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made)
            m_path = made;
    }
    ~TempDir()
    {
        if (!m_path.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(m_path, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // False when the folder could not be made.
    bool Valid() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }
    // The folder as a UTF-8 string, without a trailing slash.
    std::string Str() const { return m_path.string(); }
    // Path of a file or folder inside the temporary folder (a relative name, may contain slashes).
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    // Writes a whole file (parent folders made as needed); false on failure.
    bool Write(std::string_view name, const void* data, std::size_t size) const
    {
        const std::filesystem::path file = m_path / name;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    }
    bool Write(std::string_view name, std::string_view bytes) const
    {
        return Write(name, bytes.data(), bytes.size());
    }
    // UTF-16 text written as little-endian units (no byte-order mark).
    bool WriteUtf16(std::string_view name, std::u16string_view text) const
    {
        std::string bytes;
        bytes.reserve(text.size() * 2);
        for (char16_t unit : text)
        {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return Write(name, bytes);
    }

    // Reads a whole file; empty when it is missing.
    std::string Read(std::string_view name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<unsigned char> ReadBytes(std::string_view name) const
    {
        const std::string bytes = Read(name);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }
    bool Exists(std::string_view name) const
    {
        std::error_code ec;
        return std::filesystem::exists(m_path / name, ec);
    }

private:
    std::filesystem::path m_path;
};

// Makes a folder current for the lifetime of the object and restores the previous one afterwards.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const std::filesystem::path& folder)
    {
        std::error_code ec;
        m_previous = std::filesystem::current_path(ec);
        std::filesystem::current_path(folder, ec);
    }
    ~ScopedCurrentDir()
    {
        std::error_code ec;
        if (!m_previous.empty())
            std::filesystem::current_path(m_previous, ec);
    }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path m_previous;
};
