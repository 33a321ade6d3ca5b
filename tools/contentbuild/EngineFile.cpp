/*
 * Writes one content file with the engine's file class: makes its parent folder, creates the file,
 * lets the caller's writer fill it and closes it, printing each failure on stderr.
 */
#include "EngineFile.h"

#include <cstdio>
#include <system_error>

#include "core/GFile.h"
#include "platform/Utf16.h"

namespace contentbuild
{

bool WriteEngineFile(const std::filesystem::path& path, const std::function<bool(GE20::CGFile&)>& writer)
{
    // The error is left unread: a folder that cannot be made shows up as the failed Create below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    GE20::CGFile file;
    if (!file.Create(Utf8ToUtf16(path.string()).c_str()))
    {
        std::fprintf(stderr, "contentbuild: cannot create \"%s\"\n", path.string().c_str());
        return false;
    }
    const bool written = writer(file);
    if (!written)
        std::fprintf(stderr, "contentbuild: writing \"%s\" failed\n", path.string().c_str());
    // A failed write makes Close throw the temporary file away.
    const bool placed = file.Close() != 0;
    if (written && !placed)
        std::fprintf(stderr, "contentbuild: cannot put \"%s\" in place\n", path.string().c_str());
    // True only when the writer succeeded and Close put the file in place.
    return written && placed;
}

} // namespace contentbuild
