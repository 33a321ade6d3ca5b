// Sound descriptions and palettes: their records, the sounds they create, playing and stopping by ID,
// their property tables, and the answers of their saves.

#include <functional>

#include "ScopedFileSizeLimit.h"
#include "SoundRecordBytes.h"
#include "SoundTestFixture.h"

#include "core/EditParamValue.h"
#include "platform/AudioMixer.h"
#include "sound/SndCmd.h"
#include "sound/SoundCPI.h"
#include "sound/SoundPalette.h"

using namespace GE20;

namespace
{

using SoundPaletteTest = SoundTest;

// A description record.
RecordBytes& CPIRecord(RecordBytes& bytes, DWORD dwFlags, int nType, std::u16string_view id,
                       std::u16string_view file)
{
    // A description record is a leading 1, the sound flags, the type, the ID and the file name, in
    // that order.
    return bytes.I32(1).I32(dwFlags).I32(static_cast<std::uint32_t>(nType)).Str(id).Str(file);
}

TEST(SoundCPIFlags, CreationFlagsFromSoundFlags)
{
    const struct
    {
        DWORD dwSndFlags;
        DWORD dwBassFlags;
    } cases[] = {
        {GESNDCPI_PLAY_LOOPING | GESNDCPI_STATIC_SOUND, 0x80000001},
        {GESNDCPI_AUTO_PLAY, 0},
        {GESNDCPI_PLAY_MULTI, 0},
        {GESNDCPI_ON_PLAY_FADE_IN | GESNDCPI_ON_STOP_FADE_OUT, 0x60000000},
        {0xFFFFFFFF, 0xE0000001},
    };
    Held<CGSoundCPI> cpi(new CGSoundCPI);
    // 0xE0000001 is exactly the OR of the two non-zero rows, so AutoPlay, PlayMulti and every bit
    // beyond the looping, static and two fade flags add nothing to the creation flags.
    for (const auto& c : cases)
        EXPECT_EQ(cpi->GetBassFlags(c.dwSndFlags), c.dwBassFlags) << std::hex << c.dwSndFlags;
}

TEST_F(SoundPaletteTest, ADescriptionWritesAndReadsItsRecord)
{
    Held<CGSoundCPI> cpi(new CGSoundCPI);
    // A new description starts with ID snd_ and the FX type.
    EXPECT_EQ(std::u16string(cpi->m_strID.GetText()), u"snd_");
    EXPECT_EQ(cpi->m_dwSndType, GESNDCPI_TYPE_FX);
    cpi->SetID(u"amb");
    cpi->m_strFilename.Assign(u"hit.wav");
    cpi->m_dwSndFlags = GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING | GESNDCPI_STATIC_SOUND;
    cpi->m_dwSndType = GESNDCPI_TYPE_MUSIC;
    RecordBytes expected;
    // The flags are written as stored, 0x80000003, not as the mapped creation flags 0x80000001,
    // and the music type is written as 1.
    CPIRecord(expected, 0x80000003, 1, u"amb", u"hit.wav");
    EXPECT_EQ(WrittenBytes(m_dir, [&](CGFile& file) { EXPECT_TRUE(cpi->Save(file)); }), expected.Get());
    EXPECT_FALSE(cpi->m_pSound) << "no sound without a manager";

    // Read back (the version is not checked): the sound is made and auto-played.
    RecordBytes other;
    CPIRecord(other, 0x80000003, 1, u"amb", u"hit.wav");
    std::string bytes = other.Get();
    bytes[0] = 7;
    RecordFile in(m_dir, bytes);
    Held<CGSoundCPI> loaded(new CGSoundCPI);
    ASSERT_TRUE(loaded->Load(in.File(), m_pManager));
    EXPECT_EQ(std::u16string(loaded->m_strID.GetText()), u"amb");
    EXPECT_EQ(loaded->m_dwSndType, GESNDCPI_TYPE_MUSIC);
    ASSERT_TRUE(loaded->m_pSound);
    // On load the sound is created with the mapped flags, matching the table above for PlayLooping
    // with StaticSound, in the music group because the type is music; AutoPlay then starts it.
    EXPECT_EQ(loaded->m_pSound->m_dwCreateFlags, 0x80000001u);
    EXPECT_EQ(loaded->m_pSound->m_nGroup, GESND_GROUP_MUSIC);
    EXPECT_TRUE(loaded->m_pSound->IsPlaying());
    EXPECT_EQ(loaded->m_pManager, m_pManager);

    // Clear stops the sound at once and keeps the texts.
    CGBassSound* pSound = loaded->m_pSound;
    // An extra reference keeps the sound alive across Clear so its state can be checked, and it is
    // dropped below.
    pSound->AddRef();
    loaded->Clear();
    EXPECT_FALSE(pSound->IsPlaying());
    EXPECT_FALSE(loaded->m_pSound);
    EXPECT_FALSE(loaded->m_pManager);
    // Clear resets the flags to 0 and the type to FX but leaves the ID as loaded.
    EXPECT_EQ(loaded->m_dwSndFlags, 0u);
    EXPECT_EQ(loaded->m_dwSndType, GESNDCPI_TYPE_FX);
    EXPECT_EQ(std::u16string(loaded->m_strID.GetText()), u"amb");
    pSound->Release();

    CGFile closed;
    EXPECT_FALSE(loaded->Save(closed));
    EXPECT_FALSE(loaded->Load(closed, m_pManager));
}

TEST_F(SoundPaletteTest, PlayRestartsOnlyWithPlayMulti)
{
    for (bool multi : {false, true})
    {
        SCOPED_TRACE(multi ? "PlayMulti" : "single");
        Held<CGSoundCPI> cpi(new CGSoundCPI);
        // Play answers false while there is no sound.
        EXPECT_FALSE(cpi->Play()) << "no sound yet";
        GERef_Set(cpi->m_pManager, m_pManager);
        cpi->m_dwSndFlags = GESNDCPI_STATIC_SOUND | (multi ? DWORD{GESNDCPI_PLAY_MULTI} : DWORD{0});
        cpi->m_strFilename.Assign(u"hit.wav");
        // CreateSound relies on the manager set just above; it makes the sound from the file name
        // and flags.
        cpi->CreateSound();
        ASSERT_TRUE(cpi->Play());
        Mix(10);
        EXPECT_TRUE(cpi->Play());
        // With PlayMulti the second Play starts another playback beside the first, so two play;
        // without it only one does.
        EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), multi ? 2u : 1u);
        // StopNow stops only the latest playback; mixing the hit's whole length lets any other run
        // out, so the next round starts with nothing playing.
        cpi->m_pSound->StopNow();
        Mix(kHitFrames);
    }
}

TEST_F(SoundPaletteTest, APaletteKeepsTheFirstOfEqualIDs)
{
    RecordBytes record;
    record.I32(1).I32(3);
    CPIRecord(record, GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING, 1, u"b", u"music.wav");
    CPIRecord(record, GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING, 1, u"b", u"other.wav");
    CPIRecord(record, 0, 2, u"a", u"hit.wav");
    RecordFile in(m_dir, record.Get());
    Held<CGSoundPalette> palette(new CGSoundPalette);
    ASSERT_TRUE(palette->Load(in.File(), m_pManager));
    // The two b records collapse into one, and a, read last, is sorted ahead to index 0.
    ASSERT_EQ(palette->GetCount(), 2);
    EXPECT_EQ(std::u16string(palette->GetAt(0)->m_strID.GetText()), u"a");
    EXPECT_EQ(std::u16string(palette->GetAt(1)->m_strFilename.GetText()), u"music.wav");
    // The kept b is the first one read, with music.wav, and auto-play started it.
    EXPECT_TRUE(palette->GetAt(1)->m_pSound->IsPlaying());

    // The second "b" made its sound and played it; releasing it stopped it.
    CSoundCache* pCache = m_pManager->GetCache();
    const int nOther = pCache->Find(GESND_CREATE_LOOP, u"other.wav");
    ASSERT_GE(nOther, 0);
    EXPECT_FALSE(pCache->GetEntry(nOther)->pSound->IsPlaying());
    // Only the cache still holds the discarded sound.
    EXPECT_EQ(pCache->GetEntry(nOther)->pSound->GetRefCount(), 1);

    // Saved in array order; loading again adds to what is there, keeping the first of equal IDs.
    RecordBytes saved;
    saved.I32(1).I32(2);
    CPIRecord(saved, 0, 2, u"a", u"hit.wav");
    CPIRecord(saved, GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING, 1, u"b", u"music.wav");
    // Save writes the entries in their array order, a before b, with each description record as it
    // was read.
    EXPECT_EQ(WrittenBytes(m_dir, [&](CGFile& file) { EXPECT_TRUE(palette->Save(file)); }), saved.Get());
    RecordBytes more;
    more.I32(1).I32(2);
    CPIRecord(more, 0, 2, u"a", u"other.wav");
    CPIRecord(more, 0, 2, u"c", u"other.wav");
    RecordFile in2(m_dir, more.Get());
    ASSERT_TRUE(palette->Load(in2.File(), m_pManager));
    // The second a is dropped because a with hit.wav is already there; c is new and lands at index
    // 2.
    ASSERT_EQ(palette->GetCount(), 3);
    EXPECT_EQ(std::u16string(palette->GetAt(0)->m_strFilename.GetText()), u"hit.wav");
    EXPECT_EQ(std::u16string(palette->GetAt(2)->m_strID.GetText()), u"c");

    // Clearing stops every sound at once.
    CGBassSound* pMusic = palette->GetAt(1)->m_pSound;
    pMusic->AddRef();
    // Clear also empties the palette and lets go of the manager.
    palette->Clear();
    EXPECT_EQ(palette->GetCount(), 0);
    EXPECT_EQ(palette->m_pManager, nullptr);
    EXPECT_FALSE(pMusic->IsPlaying());
    pMusic->Release();
}

TEST_F(SoundPaletteTest, BadPaletteRecords)
{
    Held<CGSoundPalette> palette(new CGSoundPalette);
    CGFile closed;
    EXPECT_FALSE(palette->Save(closed));
    EXPECT_FALSE(palette->Load(closed, m_pManager));

    RecordBytes negative;
    negative.I32(1).I32(0xFFFFFFFF);
    RecordFile in(m_dir, negative.Get());
    // 0xFFFFFFFF read as a signed count is -1, so the palette reads no entries and succeeds,
    // unlike the command list, which reads its count as unsigned.
    EXPECT_TRUE(palette->Load(in.File(), m_pManager)) << "a count below 1 reads no entries";
    EXPECT_EQ(palette->GetCount(), 0);

    // A count the file cannot hold reads the entries that fit, and fails.
    RecordBytes huge;
    huge.I32(1).I32(0x7FFFFFFF);
    CPIRecord(huge, 0, 2, u"a", u"hit.wav");
    RecordFile in2(m_dir, huge.Get());
    // Count 0x7FFFFFFF with one record present: that record is read and kept, then the load fails.
    EXPECT_FALSE(palette->Load(in2.File(), m_pManager));
    EXPECT_EQ(palette->GetCount(), 1);
}

// A save whose bytes do not all reach the disk, as on a full disk, answers false: every cut of each
// record, from nothing written to one byte short.
TEST_F(SoundPaletteTest, ASaveCutShortAnswersFalse)
{
    RecordBytes record;
    record.I32(1).I32(2);
    CPIRecord(record, 0, 2, u"a", u"hit.wav");
    CPIRecord(record, GESNDCPI_PLAY_LOOPING, 1, u"b", u"music.wav");
    RecordFile in(m_dir, record.Get());
    Held<CGSoundPalette> palette(new CGSoundPalette);
    ASSERT_TRUE(palette->Load(in.File(), m_pManager));
    Held<CGSndCmdArray> commands(new CGSndCmdArray);
    ASSERT_EQ(commands->AddArrayElement(u"m_arrCmd"), 1);
    commands->GetAt(0)->m_strSndID.Assign(u"a");

    const struct
    {
        const char* what;
        std::function<bool(CGFile&)> save;
    } cases[] = {
        {"description", [&](CGFile& file) { return palette->GetAt(0)->Save(file); }},
        {"palette", [&](CGFile& file) { return palette->Save(file); }},
        {"command", [&](CGFile& file) { return commands->GetAt(0)->Save(file); }},
        {"command list", [&](CGFile& file) { return commands->Save(file); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The full size is measured first, with no limit in force.
        const std::size_t whole = WrittenBytes(m_dir, [&](CGFile& file) { EXPECT_TRUE(c.save(file)); }).size();
        for (std::size_t room = 0; room < whole; ++room)
        {
            // One limit per iteration, from 0 bytes up to one byte short of the full record.
            ScopedFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            // Starts true so the expectation fails if the save never runs or does not report the
            // cut.
            bool saved = true;
            WrittenBytes(m_dir, [&](CGFile& file) { saved = c.save(file); });
            EXPECT_FALSE(saved) << room << " of " << whole << " bytes";
        }
    }
}

class PaletteWithMusic : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        RecordBytes record;
        record.I32(1).I32(3);
        // a has a fade-out on stop and b has none, both of type 1; fx is a looping static sound of
        // type 2.
        CPIRecord(record, GESNDCPI_PLAY_LOOPING | GESNDCPI_ON_STOP_FADE_OUT, 1, u"a", u"music.wav");
        CPIRecord(record, GESNDCPI_PLAY_LOOPING, 1, u"b", u"other.wav");
        CPIRecord(record, GESNDCPI_PLAY_LOOPING | GESNDCPI_STATIC_SOUND, 2, u"fx", u"hit.wav");
        RecordFile in(m_dir, record.Get());
        m_pPalette = new CGSoundPalette;
        ASSERT_TRUE(m_pPalette->Load(in.File(), m_pManager));
        ASSERT_EQ(m_pPalette->GetCount(), 3);
    }
    void TearDown() override
    {
        if (m_pPalette)
            m_pPalette->Release();
        SoundTest::TearDown();
    }
    CGBassSound* Sound(const char16_t* id)
    {
        // Returns null for an unknown ID instead of reading through a null description.
        Held<CGSoundCPI> cpi(m_pPalette->FindSound(id));
        return cpi ? cpi->m_pSound : nullptr;
    }

    CGSoundPalette* m_pPalette = nullptr;
};

TEST_F(PaletteWithMusic, PlayMusicStopsTheOtherPiecesOfItsType)
{
    m_pPalette->PlayFX(u"fx");
    m_pPalette->PlayMusic(u"a");
    EXPECT_TRUE(Sound(u"a")->IsPlaying());
    // Starting b moves a into its fade-out rather than stopping it, since a has the fade-out flag.
    m_pPalette->PlayMusic(u"b");
    EXPECT_TRUE(Sound(u"b")->IsPlaying());
    EXPECT_TRUE(Sound(u"a")->IsPlaying()) << "fading out";
    EXPECT_EQ(Sound(u"a")->m_dwState.load(), GESND_STATE_FADEOUT);
    // At the default music volume of 1.0 the fade-out lasts 5.0 x 1.0 = 5 s, which is 5 x 44100 =
    // 220500 frames, so a has stopped by the check below.
    Mix(5 * 44100);
    EXPECT_FALSE(Sound(u"a")->IsPlaying());
    EXPECT_TRUE(Sound(u"b")->IsPlaying());
    EXPECT_TRUE(Sound(u"fx")->IsPlaying()) << "another type";

    // Music again while b plays: b, without a fade-out, stops at once.
    m_pPalette->PlayMusic(u"a");
    // b has no fade-out flag, so starting a again stops it at once.
    EXPECT_FALSE(Sound(u"b")->IsPlaying());
    EXPECT_TRUE(Sound(u"a")->IsPlaying());

    // Unknown and null IDs do nothing.
    m_pPalette->PlayMusic(u"zz");
    m_pPalette->PlayFX(nullptr);
    m_pPalette->Stop(u"zz");
    EXPECT_EQ(m_pPalette->FindSound(nullptr), nullptr);
    EXPECT_EQ(m_pPalette->FindSound(u"zz"), nullptr);
    EXPECT_TRUE(Sound(u"a")->IsPlaying());

    m_pPalette->Stop(u"fx");
    EXPECT_FALSE(Sound(u"fx")->IsPlaying());
    m_pPalette->PlayFX(u"fx");
    // A null ID stops every sound: fx at once, and a into its fade-out, since a has the flag.
    m_pPalette->Stop(nullptr);
    EXPECT_FALSE(Sound(u"fx")->IsPlaying());
    EXPECT_EQ(Sound(u"a")->m_dwState.load(), GESND_STATE_FADEOUT);
}

TEST_F(PaletteWithMusic, MusicAskedForAgainWhileItFadesOutKeepsPlaying)
{
    m_pPalette->PlayMusic(u"a");
    m_pPalette->PlayMusic(u"b");
    Mix(44100);
    ASSERT_EQ(Sound(u"a")->m_dwState.load(), GESND_STATE_FADEOUT);
    // Asking for a again during its fade-out ends the fade (state 0) and stops b, which has no
    // fade-out.
    m_pPalette->PlayMusic(u"a");
    EXPECT_EQ(Sound(u"a")->m_dwState.load(), 0u);
    EXPECT_FALSE(Sound(u"b")->IsPlaying());
    Mix(5 * 44100);
    EXPECT_TRUE(Sound(u"a")->IsPlaying());
    // Five more seconds pass the end of the old fade-out, yet a keeps playing at full volume.
    EXPECT_EQ(Sound(u"a")->GetVolume(), 1.0f);
}

TEST_F(SoundPaletteTest, PlayMusicKeepsASoundSharedWithAnotherID)
{
    // "theme" and "title" name one file with the same flags, so they hold one shared sound.
    const DWORD dwMusic = GESNDCPI_PLAY_LOOPING | GESNDCPI_ON_STOP_FADE_OUT;
    RecordBytes record;
    record.I32(1).I32(3);
    CPIRecord(record, dwMusic, 1, u"theme", u"music.wav");
    CPIRecord(record, dwMusic, 1, u"title", u"music.wav");
    CPIRecord(record, dwMusic, 1, u"zother", u"other.wav");
    RecordFile in(m_dir, record.Get());
    Held<CGSoundPalette> palette(new CGSoundPalette);
    ASSERT_TRUE(palette->Load(in.File(), m_pManager));
    CGBassSound* pTheme = palette->GetAt(0)->m_pSound;
    // Same file and same flags, so the cache gives both IDs one sound.
    ASSERT_EQ(pTheme, palette->GetAt(1)->m_pSound);

    palette->PlayMusic(u"zother");
    for (const char16_t* id : {u"theme", u"title"})
    {
        palette->PlayMusic(id);
        // PlayMusic does not fade out the sound it is about to play, even when another ID of the
        // same type holds it.
        EXPECT_EQ(pTheme->m_dwState.load(), 0u) << "not fading out";
        // Five seconds is the whole 5.0 x 1.0 fade-out of zother, so it has stopped by the check
        // below.
        Mix(5 * 44100);
        EXPECT_TRUE(pTheme->IsPlaying());
        EXPECT_FALSE(palette->GetAt(2)->m_pSound->IsPlaying()) << "the other piece stopped";
    }
}

TEST_F(SoundPaletteTest, DescriptionProperties)
{
    Held<CGSoundCPI> cpi(new CGSoundCPI);
    EXPECT_EQ(cpi->GetCLSID(), 2304);
    ASSERT_EQ(cpi->GetParamCount(), 8);
    const struct
    {
        const char16_t* name;
        EGParamType type;
        const char16_t* display;
    } entries[] = {
        {u"CGSoundCPI", EGParamType_GroupBegin, u"CGSoundCPI"},
        {u"m_strID", EGParamType_String, u"ObjectID"},
        {u"m_strFilename", EGParamType_FileName, u"Filename"},
        {u"m_dwSndType", EGParamType_Enum, u"Sound Type"},
        {u"m_dwSndFlags", EGParamType_Flags, u"Sound Flags"},
        {u"m_btnSoundPlay", EGParamType_Button, u"Play"},
        {u"m_btnSoundStop", EGParamType_Button, u"Stop"},
        {u"__CGSoundCPI", EGParamType_GroupEnd, u"__CGSoundCPI"},
    };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(std::u16string(cpi->GetParamName(i)), entries[i].name);
        EXPECT_EQ(cpi->GetParamType(entries[i].name), entries[i].type);
        EXPECT_EQ(std::u16string(cpi->GetParamDisplayName(entries[i].name)), entries[i].display);
    }
    // m_pSound is not a property, so its type reads as None.
    EXPECT_EQ(cpi->GetParamType(u"m_pSound"), EGParamType_None);

    ASSERT_EQ(cpi->GetEnumCount(u"m_dwSndType"), 2);
    EXPECT_EQ(cpi->GetEnumValueType(u"m_dwSndType"), 3);
    EXPECT_EQ(std::u16string(cpi->GetEnumNames(u"m_dwSndType")[0]), u"SndType_Music");
    EXPECT_EQ(cpi->GetEnumValues(u"m_dwSndType")[1], 2);
    ASSERT_EQ(cpi->GetFlagCount(u"m_dwSndFlags"), 6);
    EXPECT_EQ(std::u16string(cpi->GetFlagNames(u"m_dwSndFlags")[1]), u"AutoPlay");
    EXPECT_EQ(cpi->GetFlagValues(u"m_dwSndFlags")[5], 0x10000000u);
    // An enum property has no flag list.
    EXPECT_EQ(cpi->GetFlagCount(u"m_dwSndType"), 0);

    // Values of the wrong type change nothing; the file name, type and flags remake the sound.
    CEditParamValue value;
    value.SetFloat(1.0f);
    // A float is refused for the enum, string and file-name properties alike.
    EXPECT_FALSE(cpi->SetParam(u"m_dwSndType", value));
    EXPECT_FALSE(cpi->SetParam(u"m_strID", value));
    EXPECT_FALSE(cpi->SetParam(u"m_strFilename", value));
    // The manager must be set for SetParam to create a sound.
    GERef_Set(cpi->m_pManager, m_pManager);
    value.SetFileName(u"hit.wav", u"", 2);
    ASSERT_TRUE(cpi->SetParam(u"m_strFilename", value));
    ASSERT_TRUE(cpi->m_pSound);
    EXPECT_EQ(cpi->m_pSound->m_dwCreateFlags, 0u) << "a stream";
    value.SetInt(GESNDCPI_STATIC_SOUND);
    ASSERT_TRUE(cpi->SetParam(u"m_dwSndFlags", value));
    EXPECT_EQ(cpi->m_pSound->m_dwCreateFlags, 1u) << "remade as a sample";
    value.SetInt(GESNDCPI_TYPE_MUSIC);
    ASSERT_TRUE(cpi->SetParam(u"m_dwSndType", value));
    EXPECT_EQ(cpi->m_dwSndType, GESNDCPI_TYPE_MUSIC);
    // Changing only the type keeps flags and name, so the cache gives back the same sound, whose
    // group stays FX.
    EXPECT_EQ(cpi->m_pSound->m_nGroup, GESND_GROUP_FX) << "the shared sound keeps its first group";
    value.SetString(u"music.wav");
    ASSERT_TRUE(cpi->SetParam(u"m_strFilename", value));
    // A new file name is a new cache key, so this sound is made fresh in the music group.
    EXPECT_EQ(cpi->m_pSound->m_nGroup, GESND_GROUP_MUSIC);
    value.SetString(u"door");
    ASSERT_TRUE(cpi->SetParam(u"m_strID", value));
    EXPECT_TRUE(cpi->SetParam(u"m_btnSoundPlay", value)) << "a button takes any value";
    EXPECT_TRUE(cpi->m_pSound->IsPlaying());
    EXPECT_TRUE(cpi->SetParam(u"m_btnSoundStop", value));
    EXPECT_FALSE(cpi->m_pSound->IsPlaying());
    // The group marker cannot be set.
    EXPECT_FALSE(cpi->SetParam(u"CGSoundCPI", value));

    CEditParamValue out;
    ASSERT_TRUE(cpi->GetParam(u"m_strID", out));
    EXPECT_EQ(out.m_nType, EGParamType_String);
    EXPECT_EQ(std::u16string(out.GetString()), u"door");
    ASSERT_TRUE(cpi->GetParam(u"m_strFilename", out));
    EXPECT_EQ(out.m_nType, EGParamType_String);
    ASSERT_TRUE(cpi->GetParam(u"m_dwSndType", out));
    EXPECT_EQ(out.m_nType, EGParamType_Int);
    EXPECT_EQ(out.m_nValue, 1);
    ASSERT_TRUE(cpi->GetParam(u"m_btnSoundPlay", out));
    // A button reads back as a Bool, here true.
    EXPECT_EQ(out.m_nType, EGParamType_Bool);
    EXPECT_TRUE(out.m_blValue);
    EXPECT_FALSE(cpi->GetParam(u"unknown", out));

    // QueryInterface returns the object itself with a reference the caller releases.
    CEditParams* pSelf = cpi->QueryInterface(EGInterfaceID_EditParams);
    EXPECT_EQ(pSelf, cpi.get());
    pSelf->Release();
    EXPECT_EQ(cpi->QueryInterface(EGInterfaceID_TimeFunction), nullptr);
}

TEST_F(SoundPaletteTest, PaletteArrayProperty)
{
    Held<CGSoundPalette> palette(new CGSoundPalette);
    EXPECT_EQ(palette->GetCLSID(), 2305);
    ASSERT_EQ(palette->GetParamCount(), 1);
    EXPECT_EQ(std::u16string(palette->GetParamName(0)), u"m_arraySounds");
    EXPECT_EQ(palette->GetParamType(u"m_arraySounds"), EGParamType_Array);
    EXPECT_EQ(std::u16string(palette->GetParamDisplayName(u"m_arraySounds")), u"Sound palette");
    EXPECT_EQ(palette->GetArrayElementType(u"m_arraySounds"), EGParamType_Object);

    // A new description has ID "snd_": a second one is added only once the first is renamed.
    EXPECT_EQ(palette->AddArrayElement(u"m_arraySounds"), 1);
    // The second add is refused because its ID snd_ would repeat, yet it still answers 1.
    EXPECT_EQ(palette->AddArrayElement(u"m_arraySounds"), 1);
    EXPECT_EQ(palette->GetArraySize(u"m_arraySounds"), 1);
    CEditParamValue id;
    id.SetString(u"z");
    ASSERT_TRUE(palette->GetAt(0)->SetParam(u"m_strID", id));
    EXPECT_EQ(palette->AddArrayElement(u"m_arraySounds"), 1);
    ASSERT_EQ(palette->GetArraySize(u"m_arraySounds"), 2);
    // The new snd_ lands at index 0, ahead of z, so adding keeps IDs in order.
    EXPECT_EQ(std::u16string(palette->GetAt(0)->m_strID.GetText()), u"snd_");

    // Renamed in place (no re-sorting); saving and loading again puts the IDs in order.
    id.SetString(u"zz");
    ASSERT_TRUE(palette->GetAt(0)->SetParam(u"m_strID", id));
    // The array is now zz, z; saved in that order and loaded again, the entries come back sorted
    // as z, zz.
    std::string bytes = WrittenBytes(m_dir, [&](CGFile& file) { palette->Save(file); });
    RecordFile in(m_dir, bytes);
    Held<CGSoundPalette> again(new CGSoundPalette);
    // A null manager is accepted for loading.
    ASSERT_TRUE(again->Load(in.File(), nullptr));
    ASSERT_EQ(again->GetCount(), 2);
    EXPECT_EQ(std::u16string(again->GetAt(0)->m_strID.GetText()), u"z");
    EXPECT_EQ(std::u16string(again->GetAt(1)->m_strID.GetText()), u"zz");

    CEditParamValue element;
    ASSERT_TRUE(palette->GetArrayElement(u"m_arraySounds", 1, element));
    EXPECT_EQ(element.m_nType, EGParamType_Object);
    EXPECT_EQ(element.m_pObject, palette->GetAt(1));
    CEditParamValue untouched;
    // Index 2 is past the end yet answers true, leaving the value of type None.
    EXPECT_TRUE(palette->GetArrayElement(u"m_arraySounds", 2, untouched));
    EXPECT_EQ(untouched.m_nType, EGParamType_None);
    EXPECT_FALSE(palette->GetArrayElement(u"other", 0, untouched));

    EXPECT_FALSE(palette->SwapArrayElements(u"m_arraySounds", 0, 1));
    EXPECT_FALSE(palette->InsertArrayElement(u"m_arraySounds", 0));
    EXPECT_FALSE(palette->SetArrayElement(u"m_arraySounds", 0, element));
    // FindArrayValue answers -1 even for an element the palette holds.
    EXPECT_EQ(palette->FindArrayValue(u"m_arraySounds", element), -1);
    EXPECT_FALSE(palette->GetParam(u"m_arraySounds", untouched));
    EXPECT_TRUE(palette->RemoveArrayElement(u"m_arraySounds", 0));
    // Removing at an index past the end is refused.
    EXPECT_FALSE(palette->RemoveArrayElement(u"m_arraySounds", 5));
    EXPECT_EQ(palette->GetCount(), 1);
    EXPECT_TRUE(palette->ClearArray(u"m_arraySounds"));
    EXPECT_EQ(palette->GetCount(), 0);
}

} // namespace
