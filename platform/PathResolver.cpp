/*
 * Turns Windows-style paths into Linux paths, matching missing components without regard to case,
 * and finds the special folders from /proc and the environment. ResolvePathUtf8 first tries the
 * path as written, then walks its components. Each missing one is looked up with FindNoCase, which
 * folds every directory entry through FoldPathName (one UTF-16 unit at a time, via FoldUnit) and
 * compares it with the folded component. The UTF-16 entry points convert to UTF-8 and call
 * ResolvePathUtf8, and ComparePathNoCase uses the same folding. Nothing is cached, so each
 * resolution reads the folders again.
 */
#include "platform/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Utf16.h"

namespace
{

// Uses lstat, so a symbolic link counts as present even when what it points to is missing.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Lower-case form of one UTF-16 unit for the scripts the game's texts use.
char16_t FoldUnit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 0x20);
    if (c < 0xC0)
        return c;
    // Latin-1 capitals except 0xD7, Greek capitals except 0x3A2, and the Cyrillic capitals 0x410
    // to 0x42F all sit 0x20 below their small letters.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    // Cyrillic 0x400 to 0x40F map 0x50 up, e.g. 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs upper/lower case on even/odd code points (with the exceptions below).
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
    {
        // From 0x139 to 0x148 and from 0x179 to 0x17E the capital is the odd code point, e.g.
        // 0x139 becomes 0x13A; elsewhere it is the even one, e.g. 0x100 becomes 0x101.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs)
            return (c & 1) ? static_cast<char16_t>(c + 1) : c;
        return (c & 1) ? c : static_cast<char16_t>(c + 1);
    }
    // Anything else, surrogate halves included, is kept as it is, so letters outside these ranges
    // match only in the same case.
    return c;
}

std::u16string Fold(std::string_view utf8)
{
    return FoldPathName(Utf8ToUtf16(utf8));
}

// Splits on "/", dropping empty components (repeated separators).
std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets the text after the final separator be read as a component; e.g. "a//b/" gives
    // "a" and "b".
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path, start, end - start);
        start = end + 1;
    }
    return parts;
}

// The entry of folder whose name equals name without regard to case; empty when none.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
    // An empty folder stands for the current one, as for the first component of a relative path.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    const std::u16string wanted = Fold(name);
    // Among several matches the least in byte order wins, so the choice does not depend on the
    // order readdir returns entries in.
    std::string best;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..")
            continue;
        if (Fold(candidate) != wanted)
            continue;
        // Several entries can differ only in case: take the first in a fixed order.
        if (best.empty() || candidate < std::string_view(best))
            best = candidate;
    }
    ::closedir(dir);
    // Also empty when the folder cannot be opened.
    return best;
}

} // namespace

std::u16string FoldPathName(std::u16string_view name)
{
    std::u16string text(name);
    for (char16_t& c : text)
        c = FoldUnit(c);
    return text;
}

int ComparePathNoCase(std::string_view a, std::string_view b)
{
    const std::u16string fa = Fold(a);
    const std::u16string fb = Fold(b);
    return fa < fb ? -1 : (fb < fa ? 1 : 0);
}

std::string ResolvePathUtf8(std::string_view input)
{
    std::string path(input);
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
    // A path that exists as written, or an empty one, comes back unchanged apart from its
    // separators.
    if (path.empty() || Exists(path))
        return path;

    const bool absolute = path[0] == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    const std::vector<std::string> parts = SplitComponents(path);

    // resolved is always empty or ends with a separator, so the next component can be appended.
    // E.g. "Data\Maps\a.PNG", with data/maps/A.png on disk, finds "data", then "maps", then
    // "A.png", and returns "data/maps/A.png".
    std::string resolved = absolute ? "/" : "";
    bool missing = false; // once a folder is missing, nothing below it can be matched
    for (const std::string& part : parts)
    {
        std::string next = part;
        const std::string folder = resolved;
        const std::string candidate = resolved + part;
        // "." and ".." are kept as written and never looked up, and so is a component that exists
        // as written.
        if (!missing && part != "." && part != ".." && !Exists(candidate))
        {
            const std::string found = FindNoCase(folder, part);
            if (found.empty())
                missing = true;
            else
                next = found;
        }
        resolved += next;
        resolved += '/';
    }
    // Drops the separator added after the last component unless the input ended in one; a lone "/"
    // stays.
    if (!trailingSlash && resolved.size() > 1)
        resolved.pop_back();
    return resolved;
}

std::string ResolvePath(std::u16string_view path)
{
    return ResolvePathUtf8(Utf16ToUtf8(path));
}

std::string ResolvePath(const WCHAR* path)
{
    // A null path gives an empty string.
    if (!path)
        return {};
    return ResolvePath(std::u16string_view(path, Utf16Length(path)));
}

std::u16string GetExecutablePathW()
{
    std::vector<char> buffer(4096);
    // One byte is held back and n bounds the copy, because readlink writes no terminating zero.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return Utf8ToUtf16(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

std::u16string GetUserProfileFolderW()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    std::string folder(home);
    // Trailing separators go, but a home of "/" stays "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return Utf8ToUtf16(folder);
}

std::u16string GetAppDataFolderW(bool create)
{
    std::string folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored in favour of the home folder.
    if (xdg && xdg[0] == '/')
        folder = xdg;
    else
    {
        const std::u16string home = GetUserProfileFolderW();
        if (home.empty())
            return {};
        folder = Utf16ToUtf8(home) + "/.local/share";
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (create)
    {
        // Make each missing level of the folder.
        for (std::size_t i = 1; i <= folder.size(); ++i)
        {
            if (i == folder.size() || folder[i] == '/')
            {
                const std::string level = folder.substr(0, i);
                if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST)
                    return {};
            }
        }
    }
    return Utf8ToUtf16(folder);
}
