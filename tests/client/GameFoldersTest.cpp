// The game's folders: the executable's folder as a device path, and the user folder in the
// application data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "client/GameFolders.h"
#include "platform/Utf16.h"

TEST(GameFolders, ExecutableFolderIsTheImagePathCutAtItsLastBackslash)
{
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    GE20::CGString folder;
    GetExeFolder(folder);
    // No drive maps the path: the folder stays the device path.
    EXPECT_EQ(Utf16ToUtf8(folder.GetText()), expected);
}

TEST(GameFolders, UserFolderIsMadeInTheApplicationData)
{
    TempDir dir;
    GE20::CGString folder;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "appdata").string());
        BuildUserFolder(u"GE20", folder);
        EXPECT_EQ(Utf16ToUtf8(folder.GetText()), (dir / "appdata").string() + "\\GE20\\Zub\\");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "appdata" / "GE20" / "Zub"));
    }
    // Without application data and without a user profile the folder stays empty.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    BuildUserFolder(u"GE20", folder);
    EXPECT_EQ(folder.GetLength(), 0);
}
