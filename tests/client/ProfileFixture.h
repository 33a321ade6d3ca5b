#pragma once
// Profiles in a temporary user folder ("user" in the test's folder) on the simulated clock, so that
// time stamps in file names are known (11 January 2024, 09:30:00.000: "_202411193000"); the log goes
// to "test.log" beside the user folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LogLines.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "client/UserProfile.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "platform/TestClock.h"
#include "platform/Utf16.h"
#include "render/RenderTestFixture.h"

namespace ClientTest
{

class ProfileFixture : public ::testing::Test
{
protected:
    ProfileFixture() : m_user(m_dir / "user"), m_appData("XDG_DATA_HOME", (m_dir / "appdata").string())
    {
        std::filesystem::create_directories(m_user);
        CUserProfile::SetUserFolder(Utf8ToUtf16(m_user.string() + "/").c_str());
        TestClock_Enable();
        GE20::GELog_Reset(Utf8ToUtf16((m_dir / "test.log").string()).c_str(), true);
    }
    ~ProfileFixture() override
    {
        GE20::GELog_Shutdown();
        TestClock_Disable();
        CUserProfile::FreeList();
        CUserProfile::SetUserFolder(u"");
    }

    // The record bytes read into the profile through a file.
    bool ReadRecord(CUserProfile& profile, const std::string& bytes)
    {
        EXPECT_TRUE(m_dir.Write("record.bin", bytes));
        GE20::CGFile file;
        EXPECT_TRUE(file.Open(Utf8ToUtf16((m_dir / "record.bin").string()).c_str(), GENERIC_READ));
        return profile.Read(file);
    }
    // The profile's record as written to a file.
    std::string WriteRecord(CUserProfile& profile)
    {
        GE20::CGFile file;
        EXPECT_TRUE(file.Create(Utf8ToUtf16((m_dir / "written.bin").string()).c_str()));
        EXPECT_TRUE(profile.Write(file));
        file.Close();
        return m_dir.Read("written.bin");
    }
    // The names in the user folder, sorted.
    std::vector<std::string> FilesInUserFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_user))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A save writer that writes the text, or (null) one that fails without writing.
    static CUserProfile::SaveWriter Writer(const char* text)
    {
        return [text](GE20::CGFile& file)
        {
            if (!text)
                return false;
            const DWORD size = static_cast<DWORD>(std::char_traits<char>::length(text));
            return file.Write(size, text) == size;
        };
    }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> lines = ReadLogLines(m_dir / "test.log");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TempDir m_dir;
    std::filesystem::path m_user;
    ScopedEnv m_appData;
    RenderTest::KeepCurrentDir m_keepDir;
};

} // namespace ClientTest
