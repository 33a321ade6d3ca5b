/*
 * Reads and writes whole files with the C standard library; writing goes through a neighbouring
 * .tmp file that is then renamed to the target.
 */
#include "tools/common/WholeFile.h"

#include <cstdio>

namespace toolkit
{

std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        char buffer[64 * 1024];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
    {
        error = "cannot create \"" + temp + "\"";
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    // On any failure the temporary file is removed and the target is not replaced.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace toolkit
