#include "core/GLog.h"

#include <gtest/gtest.h>

#include <string>

#include "ScopedFileSizeLimit.h"
#include "TempDir.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{

// The bytes of a UTF-16LE log holding the given lines.
std::string LogBytes(std::initializer_list<std::u16string> lines, bool withMark = true)
{
    std::string bytes = withMark ? std::string("\xFF\xFE") : std::string();
    for (const std::u16string& line : lines)
    {
        for (char16_t unit : line + u"\r\n")
        {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
    }
    return bytes;
}

class GLogTest : public ::testing::Test
{
protected:
    GLogTest() : m_cwd(m_dir.Path()) {}
    ~GLogTest() override { GELog_Shutdown(); }

    TempDir m_dir;
    ScopedCurrentDir m_cwd;
};

} // namespace

TEST_F(GLogTest, PrintCreatesThenAppends)
{
    GELog_Print(u"a.txt", u"first %d of %s", 1, u"two");
    EXPECT_EQ(m_dir.Read("a.txt"), LogBytes({u"first 1 of two"}));
    GELog_Print(u"a.txt", u"x=%.2f", 0.5);
    EXPECT_EQ(m_dir.Read("a.txt"), LogBytes({u"first 1 of two", u"x=0.50"})); // one mark only

    // An empty text writes no line (a new file still gets its mark).
    GELog_Print(u"a.txt", u"");
    GELog_Print(u"a.txt", u"%s", u"");
    GELog_Print(u"a.txt", nullptr);
    EXPECT_EQ(m_dir.Read("a.txt"), LogBytes({u"first 1 of two", u"x=0.50"}));
    GELog_Print(u"b.txt", u"");
    EXPECT_EQ(m_dir.Read("b.txt"), LogBytes({}));
}

// A line the log file does not take goes to the standard error stream: a file that can be neither opened
// nor created, and one that cannot grow (a full disk).
TEST_F(GLogTest, ALineTheFileDoesNotTakeGoesToStandardError)
{
    testing::internal::CaptureStderr();
    GELog_Print(u"no\\such\\folder\\log.txt", u"no %s", u"folder");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no folder\n");
    EXPECT_FALSE(m_dir.Exists("no"));

    // The lines sent to standard error are captured in a file, which the limit bounds as well: the log
    // is the larger.
    const std::u16string kept(2000, u'k');
    GELog_Print(u"full.txt", u"%s", kept.c_str());
    {
        ScopedFileSizeLimit full(m_dir.Read("full.txt").size());
        ASSERT_TRUE(full.IsSet());
        testing::internal::CaptureStderr();
        GELog_Print(u"full.txt", u"disk full: %d", 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "disk full: 1\n");
    }
    GELog_Print(u"full.txt", u"room again");
    EXPECT_EQ(m_dir.Read("full.txt"), LogBytes({kept, u"room again"}));
}

TEST_F(GLogTest, ResetChoosesTheFileOfLaterLines)
{
    ASSERT_TRUE(m_dir.Write("game.txt", "old contents"));
    GELog_Print(nullptr, u"to the default");
    EXPECT_EQ(m_dir.Read("log.txt"), LogBytes({u"to the default"}));

    EXPECT_TRUE(GELog_Reset(u"game.txt", true)); // emptied, mark written, remembered
    EXPECT_EQ(m_dir.Read("game.txt"), LogBytes({}));
    GELog_Print(nullptr, u"remembered");
    EXPECT_TRUE(GELog_Reset(u"other.txt", false)); // used once, not remembered
    GELog_Print(nullptr, u"still remembered");
    EXPECT_EQ(m_dir.Read("game.txt"), LogBytes({u"remembered", u"still remembered"}));
    EXPECT_EQ(m_dir.Read("other.txt"), LogBytes({}));

    EXPECT_TRUE(GELog_Reset(nullptr, true)); // "log.txt", the remembered path unchanged
    EXPECT_EQ(m_dir.Read("log.txt"), LogBytes({}));
    GELog_Print(nullptr, u"again");
    EXPECT_EQ(m_dir.Read("game.txt"), LogBytes({u"remembered", u"still remembered", u"again"}));

    EXPECT_FALSE(GELog_Reset(u"missing\\log.txt", false));
    // A folder of that name is not a log, and a log another handle holds unshared is not emptied.
    ASSERT_TRUE(m_dir.Write("folder.txt/.keep", ""));
    EXPECT_FALSE(GELog_Reset(u"folder.txt", false));
    HANDLE held =
        CreateFileW(u"game.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(GELog_Reset(u"game.txt", false));
    CloseHandle(held);
    EXPECT_EQ(m_dir.Read("game.txt"), LogBytes({u"remembered", u"still remembered", u"again"}));
}

TEST_F(GLogTest, WorkFolderIsMadeCurrentBeforeEachLine)
{
    ASSERT_TRUE(m_dir.Write("work/.keep", ""));
    ASSERT_TRUE(m_dir.Write("elsewhere/.keep", ""));
    GELog_SetWorkFolder(Utf8ToUtf16((m_dir / "work").string()).c_str());
    EXPECT_TRUE(GELog_Reset(u"Zub_log.txt", true));
    ScopedCurrentDir away(m_dir / "elsewhere");
    GELog_Print(nullptr, u"line");
    EXPECT_EQ(m_dir.Read("work/Zub_log.txt"), LogBytes({u"line"}));
    EXPECT_FALSE(m_dir.Exists("elsewhere/Zub_log.txt"));

    GELog_SetWorkFolder(nullptr); // forgotten: the current folder is used as it is
    ASSERT_TRUE(SetCurrentDirectoryW(Utf8ToUtf16((m_dir / "elsewhere").string()).c_str()));
    GELog_Print(u"here.txt", u"x");
    EXPECT_TRUE(m_dir.Exists("elsewhere/here.txt"));
}

TEST_F(GLogTest, OverlongLineIsCutNotOverflowed)
{
    std::u16string text(6000, u'a');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(u'a' + i % 26);
    GELog_Print(u"long.txt", u"%s", text.c_str());
    const std::string bytes = m_dir.Read("long.txt");
    // Mark, then the longest text that leaves room for CR LF and the terminator in 4096 units.
    const std::size_t kept = GE_LOG_LINE_UNITS - 3;
    EXPECT_EQ(bytes, LogBytes({text.substr(0, kept)}));

    // A line that just fits is whole.
    GELog_Print(u"fit.txt", u"%s", text.substr(0, kept).c_str());
    EXPECT_EQ(m_dir.Read("fit.txt"), LogBytes({text.substr(0, kept)}));
}
