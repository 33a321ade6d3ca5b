/*
 * File writing for the builder, never leaving half-written files: engine-written files go through
 * the engine's file class, whose Close puts the file in place, and bytes the builder encoded go
 * through the whole-file writer. Both make the parent folders first and print to stderr before
 * answering false.
 */
#include "ContentFile.h"

#include <cstdio>
#include <system_error>

#include "core/GFile.h"
#include "platform/Utf16.h"
#include "tools/common/WholeFile.h"

namespace contentbuild
{

bool WriteEngineFile(const std::filesystem::path& path, const std::function<bool(GE20::CGFile&)>& writer)
{
    std::error_code ec;
    // A folder that cannot be made is not reported here; the failure then shows up when Create
    // fails.
    std::filesystem::create_directories(path.parent_path(), ec);
    GE20::CGFile file;
    if (!file.Create(Utf8ToUtf16(path.string()).c_str()))
    {
        std::fprintf(stderr, "contentbuild: cannot create \"%s\"\n", path.string().c_str());
        return false;
    }
    // Close is still called after a failed writer so the file is closed either way; only the
    // writer's message is then printed.
    const bool written = writer(file);
    if (!written)
        std::fprintf(stderr, "contentbuild: writing \"%s\" failed\n", path.string().c_str());
    // Close puts the file in place only when every write reached the disk.
    const bool placed = file.Close() != 0;
    if (written && !placed)
        std::fprintf(stderr, "contentbuild: cannot put \"%s\" in place\n", path.string().c_str());
    return written && placed;
}

bool WriteEncodedFile(const std::filesystem::path& path, const std::string& bytes, const char* format)
{
    // Empty bytes mean the encoding failed; otherwise the error is left for WriteWholeFile to
    // fill.
    std::string error = bytes.empty() ? std::string(format) + " encoding failed" : "";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!bytes.empty() && toolkit::WriteWholeFile(path.string(), bytes.data(), bytes.size(), error))
        return true;
    std::fprintf(stderr, "contentbuild: %s: %s\n", path.string().c_str(), error.c_str());
    return false;
}

} // namespace contentbuild
