// The sound manager and its shared-sound cache: sharing by flags and name, the name table, group
// volumes, clean-up and the log lines.

#include "SoundTestFixture.h"

#include "core/StrLocTable.h"
#include "platform/AudioMixer.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{

using GSndManagerTest = SoundTest;

TEST_F(GSndManagerTest, ASoundIsSharedByFlagsAndName)
{
    Held<CGBassSound> first(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    Held<CGBassSound> second(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_MUSIC));
    ASSERT_TRUE(first);
    // Both requests use the same flags and name, so the second gets the cached sound even though
    // it asks for another group.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetRefCount(), 3) << "two callers and the cache";
    EXPECT_EQ(first->m_nGroup, GESND_GROUP_FX) << "the group of the first request";
    // Exactly one share line is logged across the two requests, since only one of them found the
    // sound already cached.
    EXPECT_EQ(LogLinesWith("CSoundCache::CreateSound() share sound = hit.wav").size(), 1u);

    // Other flags, or another case of the name, make other sounds.
    Held<CGBassSound> looping(
        m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE | GESND_CREATE_LOOP, GESND_GROUP_FX));
    Held<CGBassSound> music(m_pManager->CreateSound(u"music.wav", 0xE0000000, GESND_GROUP_MUSIC));
    Held<CGBassSound> upper(m_pManager->CreateSound(u"HIT.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    EXPECT_NE(looping.get(), first.get());
    EXPECT_NE(upper.get(), first.get());
    EXPECT_NE(upper->m_dwHandle, 0u) << "the file is found without regard to case";

    // Sorted by flags as signed numbers, then by name unit by unit.
    CSoundCache* pCache = m_pManager->GetCache();
    // Four keys: hit.wav as a sample, the looping hit.wav, music.wav with 0xE0000000, and HIT.wav,
    // since the flags and the name with its case are what tell entries apart.
    ASSERT_EQ(pCache->GetCount(), 4);
    // As signed numbers 0x80000001 is -2147483647 and 0xE0000000 is -536870912, so these two sort
    // ahead of the two sample entries, the smaller one first.
    EXPECT_EQ(pCache->GetEntry(0)->dwCreateFlags, 0x80000001u);
    EXPECT_EQ(pCache->GetEntry(1)->dwCreateFlags, 0xE0000000u);
    // Names with equal flags compare by code unit: 'H' (0x48) is below 'h' (0x68), so HIT.wav
    // comes before hit.wav.
    EXPECT_EQ(std::u16string(pCache->GetEntry(2)->pszName), u"HIT.wav");
    EXPECT_EQ(std::u16string(pCache->GetEntry(3)->pszName), u"hit.wav");
    EXPECT_EQ(pCache->Find(GESND_CREATE_SAMPLE, u"hit.wav"), 3);
    // Find matches flags and name together, so the right name with flags 0 finds nothing.
    EXPECT_EQ(pCache->Find(0, u"hit.wav"), -1);
}

TEST_F(GSndManagerTest, TheCacheGrowsBySixteen)
{
    AudioLogCapture quiet;
    std::vector<CGBassSound*> sounds;
    for (int i = 0; i < 17; ++i)
    {
        std::u16string name = u"missing" + Utf8ToUtf16(std::to_string(i)) + u".wav";
        sounds.push_back(m_pManager->CreateSound(name.c_str(), GESND_CREATE_SAMPLE, GESND_GROUP_FX));
        // Capacity starts at 16 and grows by 16: after the 16th entry (i = 15) it is still 16, and
        // the 17th entry (i = 16) raises it to 32.
        EXPECT_EQ(m_pManager->GetCache()->GetCapacity(), i < 16 ? 16 : 32);
    }
    // Every neighbouring pair must compare below zero, so growing keeps the entries strictly
    // sorted with no equal keys.
    for (int i = 0; i + 1 < m_pManager->GetCache()->GetCount(); ++i)
        EXPECT_LT(CSoundCache::CompareKeys(m_pManager->GetCache()->GetEntry(i),
                                           m_pManager->GetCache()->GetEntry(i + 1)),
                  0);
    // These pointers were not put in Held, so each caller's reference is released here by hand.
    for (CGBassSound* pSound : sounds)
        pSound->Release();
}

TEST_F(GSndManagerTest, TheNameTableMapsNamesToFiles)
{
    // The client enters the sound folder before loading the names.
    SetCurrentDirectoryW(m_folder.c_str());
    ASSERT_TRUE(m_pManager->LoadSoundNames()) << "no table file is no failure";
    EXPECT_EQ(m_pManager->GetNameTable()->GetCount(), 0);

    // Three aliases on two files: click and bang both name hit.wav.
    ASSERT_TRUE(m_dir.WriteUtf16("snd/sounds.loc", u"click=hit.wav\nbang=hit.wav\ntheme=music.wav\n"));
    SetCurrentDirectoryW(m_folder.c_str());
    ASSERT_TRUE(m_pManager->LoadSoundNames());
    Held<CGBassSound> click(m_pManager->CreateSound(u"click", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    Held<CGBassSound> bang(m_pManager->CreateSound(u"bang", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    Held<CGBassSound> direct(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    // Both aliases and the plain file name reach one cached sound, because the cache key uses the
    // file name the table maps to, not the alias.
    EXPECT_EQ(click.get(), bang.get());
    EXPECT_EQ(click.get(), direct.get());
    EXPECT_NE(click->m_dwHandle, 0u);
    ASSERT_EQ(m_pManager->GetCache()->GetCount(), 1);
    // The single entry is stored under hit.wav rather than under click or bang.
    EXPECT_EQ(std::u16string(m_pManager->GetCache()->GetEntry(0)->pszName), u"hit.wav");
}

TEST_F(GSndManagerTest, NamesThatGiveNoSound)
{
    // A null name gives no sound at all, unlike a name whose file is missing.
    EXPECT_EQ(m_pManager->CreateSound(nullptr, GESND_CREATE_SAMPLE, GESND_GROUP_FX), nullptr);
    AudioLogCapture quiet;

    // A file that cannot be loaded still gives a (silent) sound, cached like any other.
    Held<CGBassSound> missing(m_pManager->CreateSound(u"missing.ogg", 0, GESND_GROUP_MUSIC));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->m_dwHandle, 0u);
    EXPECT_EQ(missing->m_dwChannel, 0u);
    // With handle and channel 0, Play, Stop and IsPlaying all answer false.
    EXPECT_FALSE(missing->Play(false));
    EXPECT_FALSE(missing->Stop());
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(m_pManager->GetCache()->GetCount(), 1);

    // Without a cache nothing is made.
    CSoundCache* pCache = m_pManager->m_pCache;
    // The cache is taken away for one call and put back at once, so the rest of the test and the
    // fixture see it again.
    m_pManager->m_pCache = nullptr;
    EXPECT_EQ(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX), nullptr);
    m_pManager->m_pCache = pCache;
}

TEST_F(GSndManagerTest, GroupVolumesApplyToTheirGroupOnly)
{
    EXPECT_EQ(m_pManager->GetGroupVolume(GESND_GROUP_MUSIC), 1.0f);
    EXPECT_EQ(m_pManager->GetGroupVolume(GESND_GROUP_FX), 1.0f);
    ASSERT_TRUE(m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, 0.25f));
    Held<CGBassSound> music(m_pManager->CreateSound(u"music.wav", GESND_CREATE_LOOP, GESND_GROUP_MUSIC));
    Held<CGBassSound> hit(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    EXPECT_EQ(music->GetVolume(), 0.25f) << "a new sound takes its group's volume";
    EXPECT_EQ(hit->GetVolume(), 1.0f);

    ASSERT_TRUE(m_pManager->SetGroupVolume(GESND_GROUP_FX, 0.5f));
    EXPECT_EQ(hit->GetVolume(), 0.5f);
    EXPECT_EQ(music->GetVolume(), 0.25f);
    ASSERT_TRUE(m_pManager->SetGroupVolume(GESND_GROUP_MUSIC, 1.5f));
    EXPECT_EQ(m_pManager->GetGroupVolume(GESND_GROUP_MUSIC), 1.5f) << "stored as given";
    EXPECT_EQ(music->GetVolume(), 1.0f) << "a channel's volume stays within 0..1";

    // Group 3 is refused by SetGroupVolume and reads back as 0, and the FX volume set above is
    // left as it was.
    EXPECT_FALSE(m_pManager->SetGroupVolume(3, 0.7f));
    EXPECT_EQ(m_pManager->GetGroupVolume(3), 0.0f);
    EXPECT_EQ(m_pManager->GetGroupVolume(GESND_GROUP_FX), 0.5f);

    // Played sounds take the group volume; output can be paused and resumed.
    ASSERT_TRUE(hit->Play(false));
    EXPECT_TRUE(Mix(10));
    // One hit playback gives a left level of 0.5 at full volume, as in the sample test, times the
    // FX group's 0.5, which is 0.25.
    EXPECT_EQ(LastLeft(), 0.25f);
    m_pManager->SetOutputActive(false);
    // Mix answers false while output is inactive and true again once it is resumed.
    EXPECT_FALSE(Mix(10));
    m_pManager->SetOutputActive(true);
    EXPECT_TRUE(Mix(10));
}

TEST_F(GSndManagerTest, CleanUpFreesEverySoundAndLogsIt)
{
    Held<CGBassSound> kept(m_pManager->CreateSound(u"music.wav", GESND_CREATE_LOOP, GESND_GROUP_MUSIC));
    // Created and released at once, so only the cache holds these two and the log shows n_refs = 0
    // for them.
    m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX)->Release();
    m_pManager->CreateSound(u"other.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX)->Release();
    ASSERT_TRUE(kept->Play(false));
    Mix(100);

    m_pManager->CleanUp();
    const std::vector<std::string> expected = {
        "CGSndManager::CleanUp() started",
        "CSoundCache::CleanUp() FREE sound = other.wav, n_refs = 0",
        "CSoundCache::CleanUp() FREE sound = hit.wav, n_refs = 0",
        "CSoundCache::CleanUp() FREE sound = music.wav, n_refs = 1",
        "CGSndManager::CleanUp() ended",
    };
    // The logged n_refs counts references beyond the cache: 1 for music.wav, held by kept, and 0
    // for the two released sounds.
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(m_pManager->GetCache()->GetCount(), 0);
    // CleanUp also drops the name table, leaving GetNameTable null.
    EXPECT_EQ(m_pManager->GetNameTable(), nullptr);
    EXPECT_FALSE(kept->IsPlaying()) << "stopped, alive outside the cache";
    EXPECT_EQ(kept->GetRefCount(), 1);

    // The manager goes on creating and caching sounds, on a closed device.
    AudioLogCapture quiet;
    // After CleanUp the sound is still made and cached, but with handle 0, since nothing can be
    // loaded on the closed device.
    Held<CGBassSound> late(m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->m_dwHandle, 0u);
    EXPECT_EQ(m_pManager->GetCache()->GetCount(), 1);
}

TEST_F(GSndManagerTest, TheDestructorCleansUpBetweenItsLogLines)
{
    m_pManager->CreateSound(u"hit.wav", GESND_CREATE_SAMPLE, GESND_GROUP_FX)->Release();
    // The test takes over the manager pointer and clears the fixture's member, so the last Release
    // below belongs to this test.
    CGSndManager* pManager = m_pManager;
    m_pManager = nullptr;
    EXPECT_EQ(pManager->GetRefCount(), 2) << "the caller's and the cached sound's";
    pManager->CleanUp(); // the cached sound lets go of the manager
    EXPECT_EQ(pManager->GetRefCount(), 1);
    // Release answering 0 ends the manager; its destructor runs CleanUp, which is why CleanUp's
    // two lines come again, nested between the destructor's own two.
    EXPECT_EQ(pManager->Release(), 0);
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "CGSndManager::~CGSndManager() started");
    EXPECT_EQ(lines[lines.size() - 3], "CGSndManager::CleanUp() started");
    EXPECT_EQ(lines[lines.size() - 2], "CGSndManager::CleanUp() ended");
    EXPECT_EQ(lines[lines.size() - 1], "CGSndManager::~CGSndManager() ended");
}

} // namespace
