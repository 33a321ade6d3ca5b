// The shell calls that find the game's folders: application data, environment strings, the image path
// and the drive table that has no drives.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinShell.h"
#include "platform/WinThread.h"

namespace
{

// Converts a terminated UTF-16 buffer to UTF-8 so that results compare against std::string
// expectations.
std::string Text(const WCHAR* units)
{
    return Utf16ToUtf8(units);
}

} // namespace

TEST(WinShell, AppDataFolderIsMadeOnRequest)
{
    TempDir dir;
    const std::string folder = (dir / "data/home").string();
    // XDG_DATA_HOME points at a folder inside the temp dir that does not exist yet, so the test
    // can see whether the query creates it.
    ScopedEnv xdg("XDG_DATA_HOME", folder);
    WCHAR path[MAX_PATH] = {};
    // Without CSIDL_FLAG_CREATE the path is answered from XDG_DATA_HOME, but the folder is not
    // made.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(Text(path), folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
    // With CSIDL_FLAG_CREATE the same query makes the folder, including its parent that was also
    // missing.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path),
              S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // The id 0x0005 and a null output buffer are both answered with E_INVALIDARG.
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
}

TEST(WinShell, AppDataFolderFallsBackToHomeAndFailsWithoutIt)
{
    TempDir dir;
    // With XDG_DATA_HOME unset, the folder is HOME plus /.local/share. The inner scope restores
    // HOME before the failure case.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    WCHAR path[MAX_PATH] = {};
    {
        ScopedEnv home("HOME", dir.Str());
        EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
        EXPECT_EQ(Text(path), dir.Str() + "/.local/share");
    }
    // With neither variable set there is no base to build on, so even a create request answers
    // E_FAIL.
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), E_FAIL);
}

TEST(WinShell, ExpandEnvironmentStrings)
{
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv game("GE_TEST_GAME", "Zub");
    ScopedEnv missing("GE_TEST_UNDEFINED", std::nullopt);
    WCHAR out[64] = {};
    struct Case
    {
        const char16_t* source;
        const char* expected; // null: the expansion fails
    };
    // USERPROFILE matches in any case and is answered from HOME. Backslashes pass through, a name
    // may repeat and a lone percent sign is copied. An undefined name makes the whole expansion
    // answer 0.
    const Case cases[] = {
        {u"%USERPROFILE%", "/home/player"},
        {u"%userprofile%\\saves", "/home/player\\saves"},
        {u"[%GE_TEST_GAME%][%GE_TEST_GAME%]", "[Zub][Zub]"},
        {u"no names", "no names"},
        {u"100% sure", "100% sure"},
        {u"%GE_TEST_UNDEFINED%", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf16ToUtf8(c.source));
        const DWORD units = ExpandEnvironmentStringsW(c.source, out, 64);
        if (!c.expected)
        {
            EXPECT_EQ(units, 0u);
            continue;
        }
        // On success the count includes the terminator: /home/player is 12 characters, so 13
        // units.
        EXPECT_EQ(units, std::string(c.expected).size() + 1);
        EXPECT_EQ(Text(out), c.expected);
    }
    // Too small: the size needed, nothing written.
    WCHAR small[4] = {u'x', 0, 0, 0};
    // 13 units are needed but only 4 are given, so the needed size comes back and small keeps its
    // x.
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%USERPROFILE%", small, 4), 13u);
    EXPECT_EQ(small[0], u'x');
    EXPECT_EQ(ExpandEnvironmentStringsW(nullptr, out, 64), 0u);
}

TEST(WinShell, ImageFileNameIsTheExecutableWithBackslashes)
{
    // The expected name is the real executable path with each slash turned into a backslash.
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    WCHAR name[4096] = {};
    // The length answered excludes the terminator. A buffer exactly that long has no room for it
    // and fails, and so does a thread handle passed in place of the process.
    EXPECT_EQ(GetProcessImageFileNameW(GetCurrentProcess(), name, 4096), expected.size());
    EXPECT_EQ(Text(name), expected);
    EXPECT_EQ(GetProcessImageFileNameW(GetCurrentProcess(), name, static_cast<DWORD>(expected.size())), 0u);
    EXPECT_EQ(GetProcessImageFileNameW(GetCurrentThread(), name, 4096), 0u);
}

TEST(WinShell, NoDriveMapsAnyDevice)
{
    WCHAR drives[8] = {u'x', u'x'};
    // The drive list is empty: 0 comes back and only a terminator is written. C: resolves to no
    // device either.
    EXPECT_EQ(GetLogicalDriveStringsW(8, drives), 0u);
    EXPECT_EQ(drives[0], 0);
    WCHAR target[MAX_PATH] = {};
    EXPECT_EQ(QueryDosDeviceW(u"C:", target, MAX_PATH), 0u);
}
