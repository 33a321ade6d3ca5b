// The string table "levels" that all levels share, written as gfx/levels.loc from its source
// data/levels/levels.txt (UTF-8 key=value lines; "#" starts a comment line). The build gives the
// data folder as GE_CONTENT_DATA_DIR.

#include <cstdio>
#include <fstream>
#include <string>

#include "ContentBuild.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

// Reads the source lines into the table; false after printing why.
bool ReadSource(const std::filesystem::path& source, GE20::CStrLocTable& table)
{
    std::ifstream in(source);
    if (!in)
    {
        std::fprintf(stderr, "level strings: cannot read %s\n", source.string().c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0 ||
            !table.SetString(Utf8ToUtf16(line.substr(0, equals)).c_str(),
                             Utf8ToUtf16(line.substr(equals + 1)).c_str()))
        {
            std::fprintf(stderr, "level strings: %s:%d is not a key=value line\n", source.string().c_str(),
                         number);
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildLevelStrings(const CContentFolder& folder)
{
    GE20::CStrLocTable table;
    if (!ReadSource(std::filesystem::path(GE_CONTENT_DATA_DIR) / "levels" / "levels.txt", table))
        return false;
    GE20::CGFile file;
    const std::filesystem::path path = folder.Gfx() / "levels.loc";
    if (!file.Create(Utf8ToUtf16(path.string()).c_str()) || !table.WriteText(file) || file.Close() == 0)
    {
        std::fprintf(stderr, "level strings: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace contentbuild
