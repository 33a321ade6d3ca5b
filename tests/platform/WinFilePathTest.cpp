/*
 * Checks how Windows-style paths map onto a case-sensitive disk. Backslashes become slashes, and
 * each existing component is matched to its name on disk without regard to case. Components that
 * do not exist are kept as written. The file calls are checked to go through this mapping, as are
 * the case-blind comparison and folding of names. The special folders are checked to come from
 * HOME and XDG_DATA_HOME.
 */
#include "platform/PathResolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

TEST(PathResolver, MapsWindowsPathsOntoTheDisk)
{
    TempDir dir;
    ASSERT_TRUE(dir.Write("Gfx/Levels/Intro.SAT", "x"));
    ASSERT_TRUE(dir.Write("Gfx/levels/other.sat", "y"));
    ASSERT_TRUE(dir.Write("snd/Music/\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0.ogg", "z")); // Cyrillic
    const std::string root = dir.Str();
    struct Case
    {
        std::string in;
        std::string out;
    };
    // "Gfx/Levels" and "Gfx/levels" both exist, so "levels" takes its exact match while "LEVELS"
    // matches both and resolves to "Levels". From the first missing component on, every component
    // is kept as written, here "missing/Deep/x.sat".
    const Case cases[] = {
        {root + "\\Gfx\\Levels\\Intro.SAT", root + "/Gfx/Levels/Intro.SAT"},  // backslashes
        {root + "/gfx/LEVELS/intro.sat", root + "/Gfx/Levels/Intro.SAT"},     // every component by case
        {root + "/GFX/levels/OTHER.SAT", root + "/Gfx/levels/other.sat"},     // exact match preferred
        {root + "/gfx/levels/new.sat", root + "/Gfx/levels/new.sat"},         // leaf to create
        {root + "/gfx/missing/Deep/x.sat", root + "/Gfx/missing/Deep/x.sat"}, // missing components kept
        {root + "//gfx\\\\LEVELS/", root + "/Gfx/Levels/"}, // repeated separators, first of two matches
        {root + "/SND/music/\xD0\xBC\xD0\xA3\xD0\x97\xD0\xab\xD0\x9A\xD0\xb0.OGG",
         root + "/snd/Music/\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0.ogg"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePathUtf8(c.in), c.out) << c.in;

    // Relative names resolve against the current folder.
    ScopedCurrentDir keep(dir.Path());
    // Relative names stay relative; only the case and separators change.
    EXPECT_EQ(ResolvePath(u"GFX\\LEVELS\\INTRO.sat"), "Gfx/Levels/Intro.SAT");
    // "." and ".." are kept as written, and the components around them are still matched on disk.
    EXPECT_EQ(ResolvePath(u".\\gfx\\..\\GFX\\Levels\\intro.sat"), "./Gfx/../Gfx/Levels/Intro.SAT");
    EXPECT_EQ(ResolvePath(static_cast<const WCHAR*>(nullptr)), "");
}

TEST(PathResolver, EveryFileCallUsesIt)
{
    TempDir dir;
    ASSERT_TRUE(dir.Write("Data/Config.CFG", "old"));
    ScopedCurrentDir keep(dir.Path());
    // The lowercase name with a backslash reaches the existing Data/Config.CFG through the same
    // mapping.
    HANDLE file = CreateFileW(u"data\\config.cfg", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "new", 3, &written, nullptr);
    CloseHandle(file);
    // The existing file was replaced rather than a twin differing in case being created.
    EXPECT_EQ(dir.Read("Data/Config.CFG"), "new");
    EXPECT_FALSE(dir.Exists("Data/config.cfg"));
    // GetFileAttributesW and DeleteFileW map the name the same way, with either separator.
    EXPECT_NE(GetFileAttributesW(u"DATA\\CONFIG.cfg"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileW(u"DATA/CONFIG.cfg"));
    EXPECT_FALSE(dir.Exists("Data/Config.CFG"));
}

TEST(PathResolver, NoCaseComparison)
{
    EXPECT_EQ(ComparePathNoCase("ABC.txt", "abc.TXT"), 0);
    EXPECT_LT(ComparePathNoCase("a", "B"), 0);
    // Accented capitals and small letters in these UTF-8 names compare equal.
    EXPECT_EQ(ComparePathNoCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0); // Latin-1 accents
    // Beyond Latin-1, U+0178 folds to U+00FF and U+0141 to U+0142, while U+0130 is kept as it is.
    EXPECT_EQ(FoldPathName(u"\u0130\u0178\u0141"), std::u16string(u"\u0130\u00FF\u0142"));
}

TEST(SpecialFolders, ComeFromTheEnvironment)
{
    const std::u16string exe = GetExecutablePathW();
    EXPECT_FALSE(exe.empty());
    EXPECT_NE(Utf16ToUtf8(exe).find("test_platform"), std::string::npos);

    TempDir dir;
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copies are taken because a later setenv may overwrite the strings getenv returned.
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";

    ::setenv("HOME", (dir.Str() + "/home/").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    // The trailing slash given in HOME is dropped from the profile folder.
    EXPECT_EQ(Utf16ToUtf8(GetUserProfileFolderW()), dir.Str() + "/home");
    // With true the data folder is created, as the next check shows; with false, below, the xdg
    // folder is not created.
    EXPECT_EQ(Utf16ToUtf8(GetAppDataFolderW(true)), dir.Str() + "/home/.local/share");
    EXPECT_TRUE(dir.Exists("home/.local/share"));
    ::setenv("XDG_DATA_HOME", (dir.Str() + "/xdg").c_str(), 1);
    EXPECT_EQ(Utf16ToUtf8(GetAppDataFolderW(false)), dir.Str() + "/xdg");
    EXPECT_FALSE(dir.Exists("xdg"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1); // only an absolute path counts
    // A relative XDG_DATA_HOME is ignored, so the folder falls back to HOME's .local/share.
    EXPECT_EQ(Utf16ToUtf8(GetAppDataFolderW(false)), dir.Str() + "/home/.local/share");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // With neither variable set, both folders are empty strings.
    EXPECT_TRUE(GetUserProfileFolderW().empty());
    EXPECT_TRUE(GetAppDataFolderW(false).empty());

    // Each variable is restored only if it was set before; one that was unset is already unset
    // again.
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
