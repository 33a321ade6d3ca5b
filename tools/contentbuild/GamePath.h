#pragma once
// Where a file the game names relative to one of its folders (with "\" between folders, as in
// "Interface\page.ogg") lies beneath that folder on this system. Shared by the content builder and
// the tests that read what it built.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Utf16.h"

namespace contentbuild
{

inline std::filesystem::path GameFilePath(const std::filesystem::path& folder, std::u16string_view name)
{
    std::string relative = Utf16ToUtf8(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return folder / relative;
}

} // namespace contentbuild
