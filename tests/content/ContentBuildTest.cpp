// The content builder makes the same bytes every time: run once more into an empty folder, every file
// it writes equals the one the build made.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ContentTestFixture.h"
#include "TempDir.h"
#include "tools/common/WholeFile.h"

using namespace ContentTest;

namespace
{

TEST(ContentBuild, TwoBuildsGiveTheSameBytes)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string command = std::string("\"") + GE_CONTENTBUILD + "\" \"" + dir.Str() + "\"";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    RecordProperty("build_seconds", std::to_string(seconds.count()));

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), dir.Path());
        const std::filesystem::path built = BuildDir() / relative;
        ASSERT_TRUE(std::filesystem::is_regular_file(built)) << relative;
        EXPECT_TRUE(toolkit::ReadWholeFile(entry.path().string()) == toolkit::ReadWholeFile(built.string()))
            << relative << " differs";
        ++files;
    }
    // The start-up data alone is over thirty files.
    EXPECT_GT(files, 30);
}

} // namespace
