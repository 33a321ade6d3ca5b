// The game's folders: the executable's folder as a device path, the user folder in the application
// data, and the folders the log begins with.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LogLines.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "client/GameFolders.h"
#include "client/GameLog.h"
#include "client/MainLogic.h"
#include "platform/Utf16.h"
#include "render/RenderTestFixture.h"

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

// The game log begins with the five folders, each written as the text it is: folders whose names hold
// "%" signs are not read as formats.
TEST(GameFolders, TheLogWritesEachFolderAsItsText)
{
    TempDir dir;
    const std::filesystem::path appData = dir / "data %s %d %n %%";
    std::filesystem::create_directories(appData);
    RenderTest::KeepCurrentDir keepDir;
    std::vector<std::string> lines;
    {
        ScopedEnv xdg("XDG_DATA_HOME", appData.string());
        CMainLogic logic(u"GE20", u"C:\\games\\zub %s%s%n%x");
        StartGameLog(logic);
        StopGameLog();
        lines = ReadLogLines(appData / "GE20" / "Zub" / "Zub_log.txt");
    }
    const std::string exe = "C:\\games\\zub %s%s%n%x";
    EXPECT_EQ(lines, (std::vector<std::string>{exe, exe + "\\fx\\", exe + "\\gfx\\", exe + "\\snd\\",
                                               appData.string() + "\\GE20\\Zub\\"}));
}
