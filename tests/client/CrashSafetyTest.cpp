// A process that dies while it writes the configuration, a profile or a level's saves leaves the old
// or the new files whole, never a mixture or a half-written one. Each cut runs in a child process that
// the write cut ends after a given number of bytes (platform/TestWriteCut.h).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Held.h"
#include "ProfileFixture.h"
#include "core/StrLocTable.h"
#include "platform/TestWriteCut.h"

using namespace GE20;
using ClientTest::ProfileFixture;

namespace
{

class CrashSafetyTest : public ProfileFixture
{
protected:
    // Runs the work in a child whose writes stop after the budget; true when the cut ended it, false
    // when it finished.
    static bool CutAt(long long budget, const std::function<void()>& work)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            TestWriteCut_SetBudget(budget);
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        EXPECT_TRUE(code == 0 || code == TESTWRITECUT_EXIT_CODE) << code;
        return code == TESTWRITECUT_EXIT_CODE;
    }

    // Cuts the work after 0, 1, 2, ... bytes until it finishes, judging the files after each cut; the
    // number of bytes it writes.
    static long long CutAtEveryByte(const std::function<void()>& reset, const std::function<void()>& work,
                                    const std::function<void()>& check)
    {
        for (long long budget = 0;; ++budget)
        {
            SCOPED_TRACE(budget);
            reset();
            const bool cut = CutAt(budget, work);
            check();
            if (!cut || ::testing::Test::HasFailure())
                return budget;
        }
    }
};

} // namespace

TEST_F(CrashSafetyTest, ConfigurationIsOldOrNew)
{
    ScopedCurrentDir inUser(m_user);
    Held<CStrLocTable> table(new CStrLocTable());
    table->SetString(u"a", u"1");
    ASSERT_TRUE(GELoc_SaveConfig(table.get()));
    const std::string old = m_dir.Read("user/config.cfg");
    table->SetString(u"b", u"22");
    ASSERT_TRUE(GELoc_SaveConfig(table.get()));
    const std::string fresh = m_dir.Read("user/config.cfg");

    std::set<std::string> seen;
    const long long bytes =
        CutAtEveryByte([&] { m_dir.Write("user/config.cfg", old); }, [&] { GELoc_SaveConfig(table.get()); },
                       [&]
                       {
                           const std::string now = m_dir.Read("user/config.cfg");
                           EXPECT_TRUE(now == old || now == fresh);
                           seen.insert(now);
                       });
    EXPECT_EQ(bytes, static_cast<long long>(fresh.size()));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CrashSafetyTest, ProfileIsOldOrNew)
{
    CUserProfile* profile = CUserProfile::Create(u"A");
    ASSERT_NE(profile, nullptr);
    const std::string name = "user/" + Utf16ToUtf8(profile->m_strFileName.GetText());
    const std::string old = m_dir.Read(name);
    profile->m_nStep = 7;
    const std::string fresh = WriteRecord(*profile);

    const long long bytes = CutAtEveryByte([&] { m_dir.Write(name, old); }, [&] { profile->Save(nullptr); },
                                           [&]
                                           {
                                               const std::string now = m_dir.Read(name);
                                               EXPECT_TRUE(now == old || now == fresh);
                                           });
    EXPECT_EQ(bytes, static_cast<long long>(fresh.size()));
    delete profile;
}

// The saves of a level: the level record, the GUI block and the profile, written in that order. At
// each cut the profile on disk names a pair of saves that exist whole: both old or both new.
TEST_F(CrashSafetyTest, LevelSavesAreOldOrNewPairs)
{
    const std::string oldLevel(4000, 'o');
    const std::string newLevel(4011, 'n');
    const std::string oldGui(300, 'g');
    const std::string newGui(311, 'G');
    CUserProfile* profile = CUserProfile::Create(u"A");
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->StoreLevelSave(u"L1.glv2", false, Writer(oldLevel.c_str()), Writer(oldGui.c_str())));
    const std::string profileName = "user/" + Utf16ToUtf8(profile->m_strFileName.GetText());
    // The user folder as the old saves left it, put back before every cut.
    std::map<std::string, std::string> before;
    for (const std::string& file : FilesInUserFolder())
        before[file] = m_dir.Read("user/" + file);
    auto reset = [&]
    {
        for (const std::string& file : FilesInUserFolder())
            if (!before.count(file))
                std::filesystem::remove(m_user / file);
        for (const auto& [file, bytes] : before)
            m_dir.Write("user/" + file, bytes);
    };
    auto work = [&]
    { profile->StoreLevelSave(u"L1.glv2", false, Writer(newLevel.c_str()), Writer(newGui.c_str())); };
    // Uncut, the saves write the level, the GUI block and the new profile: the sizes of the cuts below.
    ASSERT_FALSE(CutAt(-1, work));
    const long long level = static_cast<long long>(newLevel.size());
    const long long gui = level + static_cast<long long>(newGui.size());
    const long long end = gui + static_cast<long long>(m_dir.Read(profileName).size());
    reset();
    std::set<std::string> pairs;
    // Cuts at the edges of each file and inside it.
    for (long long budget : {0LL, 1LL, level / 2, level - 1, level, level + 1, gui - 1, gui, gui + 1,
                             gui + 40, gui + 80, end - 1, end})
    {
        SCOPED_TRACE(budget);
        reset();
        EXPECT_EQ(CutAt(budget, work), budget < end);

        CUserProfile onDisk;
        ASSERT_TRUE(ReadRecord(onDisk, m_dir.Read(profileName)));
        const CUserLevelSave* entry = onDisk.GetLevelSave(u"L1.glv2", false);
        const std::string levelNow = m_dir.Read("user/" + Utf16ToUtf8(entry->m_strSaveFile.GetText()));
        const std::string guiNow = m_dir.Read("user/" + Utf16ToUtf8(entry->m_strGuiSaveFile.GetText()));
        EXPECT_TRUE((levelNow == oldLevel && guiNow == oldGui) || (levelNow == newLevel && guiNow == newGui));
        pairs.insert(levelNow.substr(0, 1) + guiNow.substr(0, 1));
    }
    EXPECT_EQ(pairs, (std::set<std::string>{"og", "nG"}));
    delete profile;
}
