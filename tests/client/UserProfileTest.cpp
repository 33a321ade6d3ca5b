// Player profiles: the ".user" record byte by byte, files made, listed, loaded, deleted and reset in a
// user folder, level saves and their order of writing, and the application object's operations on
// the current profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LogLines.h"
#include "ProfileFixture.h"
#include "ScopedFileSizeLimit.h"
#include "client/MainLogic.h"
#include "core/GFile.h"
#include "platform/TestClock.h"
#include "platform/Utf16.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using ClientTest::ProfileFixture;
using ExpRecordTest::Bytes;

namespace
{

// The record of a profile with every field set: Anna at step 3 with two level saves and a bonus save.
Bytes AnnaRecord()
{
    return Bytes()
        .Int(1)
        .Str(u"Anna")
        .Int(3)
        .Int(-1)
        .Int(0x13)
        .Float(42.5f)
        .Int(1)
        .Float(3600.0f)
        .Float(120.0f)
        .Float(1800.0f)
        .Byte(1)
        .Byte(0)
        .Byte(1)
        .Int(4)
        .Int(2)
        .Int(5)
        .Int(2)
        .Str(u"L1.glv2")
        .Str(u"userlevel_202411193000_L1.glv2")
        .Str(u"user_guidata_202411193000_L1.glv2.dat")
        .Str(u"L2.glv2")
        .Str(u"")
        .Str(u"")
        .Byte(1)
        .Byte(0)
        .Str(u"")
        .Str(u"userlevel_2024111930100_L_about.glv2")
        .Str(u"");
}

} // namespace

TEST_F(ProfileFixture, RecordRoundTripsByteForByte)
{
    const std::string bytes = AnnaRecord().s;
    CUserProfile profile;
    ASSERT_TRUE(ReadRecord(profile, bytes));
    EXPECT_EQ(std::u16string(profile.m_strName.GetText()), u"Anna");
    EXPECT_EQ(profile.m_nStep, 3);
    EXPECT_EQ(profile.m_nMapLocation, -1);
    EXPECT_EQ(profile.m_dwVisitedLocations, 0x13u);
    EXPECT_EQ(profile.m_fHintTimer, 42.5f);
    EXPECT_EQ(profile.m_fLevelTime, 1800.0f);
    EXPECT_TRUE(profile.m_blStoryFinished);
    EXPECT_FALSE(profile.m_blAdvancedMode);
    EXPECT_EQ(profile.m_bookMark.m_nChapters, 4);
    EXPECT_EQ(profile.m_bookMark.m_nPage, 5);
    ASSERT_EQ(profile.m_arrLevelSaves.GetCount(), 2);
    EXPECT_EQ(std::u16string(profile.m_arrLevelSaves.GetAt(0)->m_strGuiSaveFile.GetText()),
              u"user_guidata_202411193000_L1.glv2.dat");
    EXPECT_TRUE(profile.m_blBonusUnlocked);
    EXPECT_EQ(std::u16string(profile.m_bonusSave.m_strSaveFile.GetText()),
              u"userlevel_2024111930100_L_about.glv2");
    EXPECT_EQ(WriteRecord(profile), bytes);

    // A new profile: the constructor's values.
    CUserProfile fresh;
    fresh.m_strName.Assign(u"B");
    EXPECT_EQ(WriteRecord(fresh), Bytes()
                                      .Int(1)
                                      .Str(u"B")
                                      .Int(0)
                                      .Int(0)
                                      .Int(1)
                                      .Float(100.0f)
                                      .Int(0)
                                      .Float(0)
                                      .Float(0)
                                      .Float(0)
                                      .Byte(0)
                                      .Byte(0)
                                      .Byte(1)
                                      .Int(1)
                                      .Int(1)
                                      .Int(0)
                                      .Int(0)
                                      .Byte(0)
                                      .Byte(0)
                                      .Str(u"")
                                      .Str(u"")
                                      .Str(u"")
                                      .s);
}

TEST_F(ProfileFixture, ShortOrOverlongRecordsReadAsFarAsTheyGo)
{
    const std::string bytes = AnnaRecord().s;
    // Cut inside the second level save: the fields before it and the first save are kept.
    CUserProfile cut;
    const std::string secondSave = Bytes().Str(u"L2.glv2").s;
    EXPECT_FALSE(ReadRecord(cut, bytes.substr(0, bytes.find(secondSave) + 6)));
    EXPECT_EQ(cut.m_nStep, 3);
    EXPECT_EQ(cut.m_bookMark.m_nPage, 5);
    EXPECT_EQ(cut.m_arrLevelSaves.GetCount(), 1);
    EXPECT_TRUE(Logged("CUserProfile::Read() ->> \"\": the record is short or corrupt"));

    // A negative count of saves holds none: the bonus fields after it are read in step.
    const std::string head = Bytes().Int(1).Str(u"Anna").s + std::string(4 * 8 + 3 + 12, '\0');
    CUserProfile none;
    EXPECT_TRUE(ReadRecord(
        none,
        head +
            Bytes().Int(-1).Byte(1).Byte(0).Str(u"").Str(u"userlevel_202411193000_L_about.glv2").Str(u"").s));
    EXPECT_EQ(none.m_arrLevelSaves.GetCount(), 0);
    EXPECT_TRUE(none.m_blBonusUnlocked);
    EXPECT_EQ(std::u16string(none.m_bonusSave.m_strSaveFile.GetText()),
              u"userlevel_202411193000_L_about.glv2");

    // A count of saves that the rest of the file cannot hold, and a string longer than the file.
    for (const std::string& tail :
         {Bytes().Int(0x7FFFFFFF).s, Bytes().Int(1).Int(1000000).s + std::string(8, 'x')})
    {
        CUserProfile bad;
        EXPECT_FALSE(ReadRecord(bad, head + tail));
        EXPECT_EQ(bad.m_arrLevelSaves.GetCount(), 0);
        EXPECT_EQ(std::u16string(bad.m_strName.GetText()), u"Anna");
    }
}

TEST_F(ProfileFixture, SaveFileNamesNotOfASavesFormAreDropped)
{
    struct Name
    {
        std::u16string name;
        bool levelSave; // kept as a level save's name
        bool guiSave;   // kept as a GUI save's name
    };
    const Name names[] = {
        {u"userlevel_202411193000_L1.glv2", true, false},
        {u"userlevel_1-2_L1.glv2", true, false},
        {u"user_guidata_202411193000_L1.glv2.dat", false, true},
        {u"user_guidata_1-2_L1.glv2.dat", false, true},
        // Paths out of the user folder.
        {u"..\\..\\victim.txt", false, false},
        {u"sub/file", false, false},
        {u"C:evil", false, false},
        {u"..", false, false},
        {u".", false, false},
        {u"userlevel_1_..\\victim.txt", false, false},
        {u"user_guidata_1_sub/x.dat", false, false},
        // Plain names that are no save: another player's profile, the configuration, the log.
        {u"User_202411193000.user", false, false},
        {u"config.cfg", false, false},
        {u"Zub_log.txt", false, false},
        {u"plain.sav", false, false},
        // Almost a save's name.
        {u"userlevel_L1.glv2", false, false},
        {u"userlevel_x_L1.glv2", false, false},
        {u"userlevel_1-_L1.glv2", false, false},
        {u"userlevel_1_", false, false},
        {u"user_guidata_1_.dat", false, false},
        {u"Userlevel_1_L1.glv2", false, false},
    };
    Bytes record = Bytes().Int(1).Str(u"Eve");
    for (int i = 0; i < 8; ++i)
        record.Int(0);
    record.Byte(0).Byte(0).Byte(1).Int(1).Int(1).Int(0).Int(static_cast<int>(std::size(names)));
    for (const Name& name : names)
        record.Str(u"L").Str(name.name).Str(name.name);
    record.Byte(0).Byte(0).Str(u"").Str(u"..\\config.cfg").Str(u"config.cfg");
    CUserProfile profile;
    ASSERT_TRUE(ReadRecord(profile, record.s));
    ASSERT_EQ(profile.m_arrLevelSaves.GetCount(), static_cast<int>(std::size(names)));
    for (int i = 0; i < profile.m_arrLevelSaves.GetCount(); ++i)
    {
        SCOPED_TRACE(Utf16ToUtf8(names[i].name));
        const CUserLevelSave& entry = *profile.m_arrLevelSaves.GetAt(i);
        EXPECT_EQ(std::u16string(entry.m_strSaveFile.GetText()), names[i].levelSave ? names[i].name : u"");
        EXPECT_EQ(std::u16string(entry.m_strGuiSaveFile.GetText()), names[i].guiSave ? names[i].name : u"");
    }
    EXPECT_EQ(profile.m_bonusSave.m_strSaveFile.GetLength(), 0);
    EXPECT_EQ(profile.m_bonusSave.m_strGuiSaveFile.GetLength(), 0);
    EXPECT_TRUE(Logged("CUserProfile::Read() ->> save file \"..\\..\\victim.txt\" dropped: not a save of the "
                       "user folder"));
    EXPECT_TRUE(Logged("CUserProfile::Read() ->> save file \"User_202411193000.user\" dropped: not a save of "
                       "the user folder"));
    // A record that ends inside the bonus entry keeps the names read before the end: checked as well.
    CUserProfile cut;
    EXPECT_FALSE(ReadRecord(cut, record.s.substr(0, record.s.size() - 4)));
    EXPECT_EQ(cut.m_bonusSave.m_strSaveFile.GetLength(), 0);

    // Deleting or replaying such a profile leaves every file that is not its save alone: another
    // player's profile, the configuration and the log beside it, and files outside the user folder.
    m_dir.Write("user/victim.txt", "keep");
    const std::filesystem::path folder = m_user / "a" / "b";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> others = {"User_202411193000.user", "Zub_log.txt", "config.cfg",
                                             "plain.sav"};
    for (const std::string& other : others)
        m_dir.Write("user/a/b/" + other, "keep");
    CUserProfile::SetUserFolder(Utf8ToUtf16(folder.string() + "/").c_str());
    profile.m_strName.Assign(u"Eve's replay");
    profile.m_strFileName.Assign(u"User_2.user");
    profile.ResetForReplay();
    ASSERT_TRUE(m_dir.Write("user/a/b/User_1.user", record.s));
    EXPECT_TRUE(CUserProfile::Delete(u"Eve"));
    EXPECT_EQ(m_dir.Read("user/victim.txt"), "keep");
    for (const std::string& other : others)
        EXPECT_EQ(m_dir.Read("user/a/b/" + other), "keep") << other;
}

TEST_F(ProfileFixture, CreateListLoadAndDelete)
{
    CUserProfile* anna = CUserProfile::Create(u"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(std::u16string(anna->m_strFileName.GetText()), u"User_202411193000.user");
    EXPECT_EQ(m_dir.Read("user/User_202411193000.user"), WriteRecord(*anna));
    EXPECT_EQ(CUserProfile::Create(u"Anna"), nullptr); // the name is taken
    EXPECT_EQ(CUserProfile::Create(nullptr), nullptr);

    // Saves of Anna's, one named by a level entry and one by the bonus entry.
    CUserLevelSave* entry = anna->GetLevelSave(u"L1.glv2", false);
    entry->m_strSaveFile.Assign(u"userlevel_1_L1.glv2");
    entry->m_strGuiSaveFile.Assign(u"user_guidata_1_L1.glv2.dat");
    anna->m_bonusSave.m_strSaveFile.Assign(u"userlevel_2_L_about.glv2");
    for (const char* name : {"userlevel_1_L1.glv2", "user_guidata_1_L1.glv2.dat", "userlevel_2_L_about.glv2"})
        m_dir.Write(std::string("user/") + name, "save");
    ASSERT_TRUE(anna->Save(nullptr));
    delete anna;

    EXPECT_EQ(CUserProfile::RefreshList(), 1);
    EXPECT_EQ(std::u16string(CUserProfile::GetListItem(0)->m_strName.GetText()), u"Anna");
    EXPECT_EQ(CUserProfile::FindInList(u"anna"), nullptr); // names compare exactly
    CUserProfile* loaded = CUserProfile::LoadByName(u"Anna");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_arrLevelSaves.GetCount(), 1);
    delete loaded;
    EXPECT_EQ(CUserProfile::LoadByName(u"Bob"), nullptr);

    EXPECT_FALSE(CUserProfile::Delete(u"Bob"));
    EXPECT_TRUE(CUserProfile::Delete(u"Anna"));
    EXPECT_EQ(CUserProfile::GetListCount(), 0);
    EXPECT_EQ(FilesInUserFolder(), std::vector<std::string>{});
}

// A new player whose file cannot be written (a folder stands where it is written first) is still made,
// in memory only: the failed write is logged and no profile is listed.
TEST_F(ProfileFixture, AProfileThatCannotBeWrittenIsMadeInMemory)
{
    std::filesystem::create_directory(m_user / "User_202411193000.user~tmp");
    CUserProfile* anna = CUserProfile::Create(u"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(std::u16string(anna->m_strName.GetText()), u"Anna");
    EXPECT_EQ(std::u16string(anna->m_strFileName.GetText()), u"User_202411193000.user");
    EXPECT_EQ(anna->m_nStep, 0);
    delete anna;
    EXPECT_TRUE(Logged("CUserProfile::Create() ->> \"User_202411193000.user\" could not be written"));
    EXPECT_EQ(FilesInUserFolder(), std::vector<std::string>{"User_202411193000.user~tmp"});
    EXPECT_EQ(CUserProfile::RefreshList(), 0);
}

// A profile made while the disk is full lives in memory and is a profile as one on disk is: listed, its
// name refused to another, its file name given to no other profile (though the stamp reads alike), none
// to load from its file, and dropped when deleted by name or destroyed, which frees its name. Its first
// save that writes its file makes it an ordinary profile, listed once.
TEST_F(ProfileFixture, AProfileInMemoryIsAProfile)
{
    const auto createOnFullDisk = [](const char16_t* name)
    {
        ScopedFileSizeLimit full(0);
        EXPECT_TRUE(full.IsSet());
        return CUserProfile::Create(name);
    };
    std::unique_ptr<CUserProfile> ann(createOnFullDisk(u"Ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_TRUE(ann->IsInMemoryOnly());
    EXPECT_EQ(FilesInUserFolder(), std::vector<std::string>{});
    ASSERT_EQ(CUserProfile::RefreshList(), 1);
    EXPECT_EQ(std::u16string(CUserProfile::GetListItem(0)->m_strName.GetText()), u"Ann");
    EXPECT_EQ(std::u16string(CUserProfile::GetListItem(0)->m_strFileName.GetText()),
              u"User_202411193000.user");
    EXPECT_EQ(CUserProfile::LoadByName(u"Ann"), nullptr);

    // 1 November stamps as 11 January does: Bob's file is another, and Ann's save replaces nothing of his.
    SYSTEMTIME november = TestClock_DefaultDate();
    november.wMonth = 11;
    november.wDay = 1;
    TestClock_SetSystemTime(november);
    std::unique_ptr<CUserProfile> bob(CUserProfile::Create(u"Bob"));
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(std::u16string(bob->m_strFileName.GetText()), u"User_202411193000-2.user");
    EXPECT_EQ(CUserProfile::Create(u"Ann"), nullptr);
    ann->m_nStep = 7;
    ASSERT_TRUE(ann->Save(nullptr));
    EXPECT_FALSE(ann->IsInMemoryOnly());
    EXPECT_EQ(CUserProfile::RefreshList(), 2);
    const std::unique_ptr<CUserProfile> bobOnDisk(CUserProfile::LoadByName(u"Bob"));
    ASSERT_NE(bobOnDisk, nullptr);
    EXPECT_EQ(std::u16string(bobOnDisk->m_strName.GetText()), u"Bob");
    const std::unique_ptr<CUserProfile> annOnDisk(CUserProfile::LoadByName(u"Ann"));
    ASSERT_NE(annOnDisk, nullptr);
    EXPECT_EQ(annOnDisk->m_nStep, 7);

    for (const bool byName : {true, false})
    {
        SCOPED_TRACE(byName ? "deleted by name" : "destroyed");
        std::unique_ptr<CUserProfile> cy(createOnFullDisk(u"Cy"));
        ASSERT_NE(cy, nullptr);
        EXPECT_EQ(CUserProfile::Create(u"Cy"), nullptr);
        if (byName)
        {
            EXPECT_TRUE(CUserProfile::Delete(u"Cy"));
            EXPECT_FALSE(cy->IsInMemoryOnly());
        }
        cy.reset();
        EXPECT_EQ(CUserProfile::RefreshList(), 2);
        cy.reset(CUserProfile::Create(u"Cy"));
        ASSERT_NE(cy, nullptr);
        EXPECT_FALSE(cy->IsInMemoryOnly());
        EXPECT_TRUE(CUserProfile::Delete(u"Cy"));
    }
    EXPECT_EQ(FilesInUserFolder(),
              (std::vector<std::string>{"User_202411193000-2.user", "User_202411193000.user"}));
}

// A profile whose name was read empty is no player's: players are still made and found by their names,
// though the string compare answers "equal" for a name never given text. A file cut short before its
// name is listed as far as it reads, with an empty name.
TEST_F(ProfileFixture, AProfileWithoutANameStandsForNoPlayer)
{
    CUserProfile nameless;
    ASSERT_TRUE(nameless.Save(Utf8ToUtf16((m_user / "User_1.user").string()).c_str()));
    ASSERT_TRUE(m_dir.Write("user/User_2.user", "abc"));
    CUserProfile* bob = CUserProfile::Create(u"Bob");
    ASSERT_NE(bob, nullptr);
    delete bob;
    EXPECT_EQ(CUserProfile::RefreshList(), 3);
    const CUserProfileInfo* found = CUserProfile::FindInList(u"Bob");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found->m_strName.GetText()), u"Bob");
    CUserProfile* loaded = CUserProfile::LoadByName(u"Bob");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::u16string(loaded->m_strName.GetText()), u"Bob");
    delete loaded;
    EXPECT_EQ(CUserProfile::LoadByName(u"Carl"), nullptr);
}

TEST_F(ProfileFixture, ProfilesCreatedOnDatesWithOneTimeStampGetTwoFiles)
{
    // 11 January and 1 November at one time of day both stamp "_202411193000".
    CUserProfile* january = CUserProfile::Create(u"January");
    SYSTEMTIME november = TestClock_DefaultDate();
    november.wMonth = 11;
    november.wDay = 1;
    TestClock_SetSystemTime(november);
    CUserProfile* later = CUserProfile::Create(u"November");
    ASSERT_NE(january, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(std::u16string(later->m_strFileName.GetText()), u"User_202411193000-2.user");
    EXPECT_EQ(FilesInUserFolder(),
              (std::vector<std::string>{"User_202411193000-2.user", "User_202411193000.user"}));
    EXPECT_EQ(CUserProfile::RefreshList(), 2);
    delete january;
    delete later;
}

TEST_F(ProfileFixture, ResetForReplayKeepsTimesAndBonus)
{
    CUserProfile profile;
    ASSERT_TRUE(ReadRecord(profile, AnnaRecord().s));
    profile.m_strFileName.Assign(u"User_1.user");
    for (const char* name : {"userlevel_202411193000_L1.glv2", "user_guidata_202411193000_L1.glv2.dat"})
        m_dir.Write(std::string("user/") + name, "save");
    profile.ResetForReplay();
    EXPECT_EQ(FilesInUserFolder(), std::vector<std::string>{"User_1.user"});
    CUserProfile reset;
    ASSERT_TRUE(ReadRecord(reset, m_dir.Read("user/User_1.user")));
    EXPECT_EQ(reset.m_nStep, 0);
    EXPECT_EQ(reset.m_nMapLocation, 0);
    EXPECT_EQ(reset.m_dwVisitedLocations, 1u);
    EXPECT_EQ(reset.m_fHintTimer, 100.0f);
    EXPECT_EQ(reset.m_nTrophyFlags, 0);
    EXPECT_FALSE(reset.m_blStoryFinished);
    EXPECT_EQ(reset.m_bookMark.m_nChapters, 1);
    EXPECT_EQ(reset.m_bookMark.m_nChapter, 1);
    EXPECT_EQ(reset.m_bookMark.m_nPage, 0);
    EXPECT_EQ(reset.m_arrLevelSaves.GetCount(), 0);
    // Kept: the play times and the bonus fields.
    EXPECT_EQ(reset.m_fTotalTime, 3600.0f);
    EXPECT_EQ(reset.m_fMovieTime, 120.0f);
    EXPECT_EQ(reset.m_fLevelTime, 1800.0f);
    EXPECT_TRUE(reset.m_blBonusUnlocked);
    EXPECT_EQ(std::u16string(reset.m_bonusSave.m_strSaveFile.GetText()),
              u"userlevel_2024111930100_L_about.glv2");
}

TEST_F(ProfileFixture, LevelSaveEntries)
{
    CUserProfile profile;
    CUserLevelSave* first = profile.GetLevelSave(u"L1.glv2", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(profile.GetLevelSave(u"L1.glv2", true), first); // an entry of the name wins
    EXPECT_EQ(profile.GetLevelSave(u"L_about.glv2", true), &profile.m_bonusSave);
    EXPECT_EQ(profile.GetLevelSave(u"anything", true), &profile.m_bonusSave);
    EXPECT_EQ(profile.GetLevelSave(nullptr, false), nullptr);
    EXPECT_EQ(profile.m_arrLevelSaves.GetCount(), 1);
    // An entry whose level name was read empty is no level's: a level gets its own entry.
    auto* nameless = new CUserLevelSave();
    nameless->m_strSaveFile.Assign(u"userlevel_1_L1.glv2");
    profile.m_arrLevelSaves.Append(nameless);
    CUserLevelSave* second = profile.GetLevelSave(u"L2.glv2", false);
    EXPECT_NE(second, nameless);
    EXPECT_EQ(std::u16string(second->m_strLevelName.GetText()), u"L2.glv2");
    EXPECT_EQ(profile.GetLevelSave(u"L1.glv2", false), first);
    EXPECT_EQ(profile.m_arrLevelSaves.GetCount(), 3);
    profile.ClearLevelSaves();
    EXPECT_EQ(profile.m_arrLevelSaves.GetCount(), 0);
    EXPECT_EQ(profile.m_arrLevelSaves.GetCapacity(), 0);
    EXPECT_EQ(profile.m_arrLevelSaves.GetGrowBy(), 8);
}

TEST_F(ProfileFixture, ALevelSavedTwiceKeepsOnlyTheNewestPair)
{
    CUserProfile* profile = CUserProfile::Create(u"Anna");
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->StoreLevelSave(u"L1.glv2", false, Writer("level one"), Writer("gui one")));
    // The second save falls in the same millisecond: its names must differ all the same.
    ASSERT_TRUE(profile->StoreLevelSave(u"L1.glv2", false, Writer("level two"), Writer("gui two")));
    const CUserLevelSave* entry = profile->GetLevelSave(u"L1.glv2", false);
    EXPECT_EQ(std::u16string(entry->m_strSaveFile.GetText()), u"userlevel_202411193000-2_L1.glv2");
    EXPECT_EQ(FilesInUserFolder(),
              (std::vector<std::string>{"User_202411193000.user", "user_guidata_202411193000-2_L1.glv2.dat",
                                        "userlevel_202411193000-2_L1.glv2"}));
    EXPECT_EQ(m_dir.Read("user/userlevel_202411193000-2_L1.glv2"), "level two");
    // The profile on disk names them.
    CUserProfile onDisk;
    ASSERT_TRUE(ReadRecord(onDisk, m_dir.Read("user/User_202411193000.user")));
    EXPECT_EQ(std::u16string(onDisk.m_arrLevelSaves.GetAt(0)->m_strGuiSaveFile.GetText()),
              u"user_guidata_202411193000-2_L1.glv2.dat");

    // A level that cannot be written changes nothing; a border without a data block leaves no GUI save.
    EXPECT_FALSE(profile->StoreLevelSave(u"L1.glv2", false, Writer(nullptr), Writer("gui three")));
    EXPECT_EQ(std::u16string(entry->m_strSaveFile.GetText()), u"userlevel_202411193000-2_L1.glv2");
    ASSERT_TRUE(profile->StoreLevelSave(u"L1.glv2", false, Writer("level four"), Writer(nullptr)));
    EXPECT_EQ(entry->m_strGuiSaveFile.GetLength(), 0);
    EXPECT_EQ(FilesInUserFolder(),
              (std::vector<std::string>{"User_202411193000.user", "userlevel_202411193000_L1.glv2"}));
    delete profile;
}

TEST_F(ProfileFixture, ALevelNamedWithItsFolderIsSavedUnderItsFileName)
{
    CUserProfile* profile = CUserProfile::Create(u"Anna");
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->StoreLevelSave(u"Levels\\L_x.glv2", false, Writer("level"), Writer("gui")));
    const CUserLevelSave* entry = profile->GetLevelSave(u"Levels\\L_x.glv2", false);
    EXPECT_EQ(std::u16string(entry->m_strSaveFile.GetText()), u"userlevel_202411193000_L_x.glv2");
    EXPECT_EQ(std::u16string(entry->m_strGuiSaveFile.GetText()), u"user_guidata_202411193000_L_x.glv2.dat");
    // Read back, the profile still names them.
    CUserProfile onDisk;
    ASSERT_TRUE(ReadRecord(onDisk, m_dir.Read("user/User_202411193000.user")));
    EXPECT_EQ(std::u16string(onDisk.m_arrLevelSaves.GetAt(0)->m_strSaveFile.GetText()),
              u"userlevel_202411193000_L_x.glv2");
    EXPECT_EQ(m_dir.Read("user/userlevel_202411193000_L_x.glv2"), "level");
    delete profile;
}

TEST_F(ProfileFixture, AProfileThatCannotBeWrittenKeepsItsOldSaves)
{
    CUserProfile* profile = CUserProfile::Create(u"Anna");
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->StoreLevelSave(u"L1.glv2", true, Writer("old level"), Writer("old gui")));
    const std::vector<std::string> before = FilesInUserFolder();
    // The profile's file cannot be replaced: a folder stands in its way.
    const std::string file = Utf16ToUtf8(profile->m_strFileName.GetText());
    std::filesystem::rename(m_user / file, m_user / "kept.user");
    std::filesystem::create_directory(m_user / file);
    EXPECT_FALSE(profile->StoreLevelSave(u"L1.glv2", true, Writer("new level"), Writer("new gui")));
    std::filesystem::remove(m_user / file);
    std::filesystem::rename(m_user / "kept.user", m_user / file);
    EXPECT_EQ(FilesInUserFolder(), before);
    EXPECT_EQ(std::u16string(profile->m_bonusSave.m_strSaveFile.GetText()),
              u"userlevel_202411193000_L1.glv2");
    delete profile;
}

// ---- The application object's operations on the current profile ----

TEST_F(ProfileFixture, MainLogicProfileOperations)
{
    CMainLogic logic(u"GE20", u"/nonexistent");
    EXPECT_EQ(logic.UnlockBookPages(3), -1); // without a profile
    EXPECT_FALSE(logic.StoreBookMark(CGBookMark()));
    EXPECT_EQ(logic.VisitMapLocation(2), -1);

    logic.SetCurrentProfile(CUserProfile::Create(u"Anna"));
    ASSERT_NE(logic.m_pProfile, nullptr);
    EXPECT_EQ(logic.UnlockBookPages(3), 3);
    EXPECT_EQ(logic.UnlockBookPages(2), 3); // never locks chapters again
    EXPECT_EQ(logic.VisitMapLocation(4), 4);
    EXPECT_EQ(logic.m_pProfile->m_dwVisitedLocations, 0x11u); // location 0 before, 4 now
    // After the script wrapped (location -1) only the new location's bit is added.
    logic.m_pProfile->m_nMapLocation = -1;
    EXPECT_EQ(logic.VisitMapLocation(40), 40); // outside 0..31: no bit
    EXPECT_EQ(logic.VisitMapLocation(1), 1);
    EXPECT_EQ(logic.m_pProfile->m_dwVisitedLocations, 0x13u);
    CGBookMark mark;
    mark.m_nChapter = 2;
    mark.m_nPage = 6;
    EXPECT_TRUE(logic.StoreBookMark(mark));

    CUserProfile onDisk;
    ASSERT_TRUE(ReadRecord(onDisk, m_dir.Read("user/User_202411193000.user")));
    EXPECT_EQ(onDisk.m_bookMark.m_nChapters, 1); // the stored bookmark replaced the whole record
    EXPECT_EQ(onDisk.m_bookMark.m_nPage, 6);
    EXPECT_EQ(onDisk.m_dwVisitedLocations, 0x13u);
    logic.SetCurrentProfile(nullptr);
}
