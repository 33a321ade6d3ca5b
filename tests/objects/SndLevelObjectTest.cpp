// The sound object on the real sound manager over the null output: sound events, "AutoPlay" on load,
// "PlayMulti", rebuilding the sound when a property changes, its record and its property list.

#include <string>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "level/LevelObjectFactory.h"
#include "level/LevelTestFixture.h"
#include "level/SoundEvent.h"
#include "objects/SndLevelObject.h"
#include "sound/SoundCPI.h"
#include "sound/SoundTestFixture.h"

using namespace GE20;
using LevelTest::HeldObject;

namespace
{

class SndObjectTest : public SoundTest
{
protected:
    // A sound object on the manager playing the file with the flags in the group. (The sound cache
    // keeps the group a file was first made with: the group is set before the file.)
    CGSndLevelObject* Sound(const char16_t* file, DWORD dwFlags, int nType = GESNDCPI_TYPE_FX)
    {
        auto* p = new CGSndLevelObject();
        p->AttachResources(nullptr, m_pManager);
        SetInt(p, u"m_dwSndType", nType);
        SetInt(p, u"m_dwSndFlags", static_cast<int>(dwFlags));
        CEditParamValue value;
        value.SetFileName(file, nullptr, 0);
        EXPECT_TRUE(p->SetParam(u"m_strFilename", value));
        return p;
    }
    static void SetInt(CGLevelObject* p, const char16_t* name, int n)
    {
        CEditParamValue value;
        value.SetInt(n);
        EXPECT_TRUE(p->SetParam(name, value));
    }
    // Sends a sound event; answers whether it was processed.
    static bool Send(CGLevelObject* p, int nCmd)
    {
        Held<CGSoundEvent> event(new CGSoundEvent());
        event->m_nCmdID = nCmd;
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    static CGBassSound* Playing(CGSndLevelObject* p) { return p->GetSound()->m_pSound; }

    std::string SaveRecord(CGLevelObject* p)
    {
        CGFile file;
        const std::u16string path = Utf8ToUtf16(Path("object.rec"));
        EXPECT_TRUE(file.Create(path.c_str()));
        EXPECT_TRUE(p->SaveBinary(file));
        file.Close();
        return m_dir.Read("object.rec");
    }
    CGSndLevelObject* LoadRecord(const std::string& bytes)
    {
        EXPECT_TRUE(m_dir.Write("in.rec", bytes));
        CGFile file;
        EXPECT_TRUE(file.Open(Utf8ToUtf16(Path("in.rec")).c_str(), GENERIC_READ));
        return static_cast<CGSndLevelObject*>(GELevel_ReadLevelObject(file, nullptr, m_pManager));
    }
};

} // namespace

TEST_F(SndObjectTest, SoundEventsPlayAndStop)
{
    HeldObject<CGSndLevelObject> object(Sound(u"hit.wav", GESNDCPI_STATIC_SOUND));
    ASSERT_TRUE(Playing(object.get()));
    EXPECT_FALSE(Playing(object.get())->IsPlaying()) << "no AutoPlay: it waits for an event";
    EXPECT_TRUE(Send(object.get(), EGSoundEventCmd_Play));
    EXPECT_TRUE(Playing(object.get())->IsPlaying());
    ASSERT_TRUE(Mix(441));
    EXPECT_GT(LastLeft(), 0.0f);
    EXPECT_FALSE(Send(object.get(), EGSoundEventCmd_Pause)) << "pausing is not the object's";
    EXPECT_TRUE(Playing(object.get())->IsPlaying());
    EXPECT_TRUE(Send(object.get(), EGSoundEventCmd_Stop));
    EXPECT_FALSE(Playing(object.get())->IsPlaying());

    // Without a manager there is no sound, and the event stays unprocessed.
    HeldObject<CGSndLevelObject> silent(new CGSndLevelObject());
    CEditParamValue value;
    value.SetString(u"hit.wav");
    ASSERT_TRUE(silent->SetParam(u"m_strFilename", value));
    EXPECT_EQ(Playing(silent.get()), nullptr);
    EXPECT_FALSE(Send(silent.get(), EGSoundEventCmd_Play));
}

// A second play while the sound plays restarts nothing, unless "PlayMulti" lets another playback start.
TEST_F(SndObjectTest, ASecondPlayOnlyWithPlayMulti)
{
    for (const DWORD dwMulti : {0u, static_cast<DWORD>(GESNDCPI_PLAY_MULTI)})
    {
        SCOPED_TRACE(dwMulti);
        HeldObject<CGSndLevelObject> object(Sound(u"hit.wav", GESNDCPI_STATIC_SOUND | dwMulti));
        Send(object.get(), EGSoundEventCmd_Play);
        Mix(441);
        const float fOne = LastLeft();
        Send(object.get(), EGSoundEventCmd_Play);
        Mix(441);
        EXPECT_NEAR(LastLeft(), dwMulti ? 2.0f * fOne : fOne, 1e-4f);
        Send(object.get(), EGSoundEventCmd_Stop);
    }
}

// A play event while the sound fades out after a stop keeps it playing: the fade-out is cancelled
// rather than the event being dropped because the sound still plays (as the sound palette does).
TEST_F(SndObjectTest, APlayDuringAFadeOutKeepsTheSound)
{
    HeldObject<CGSndLevelObject> object(
        Sound(u"music.wav", GESNDCPI_ON_STOP_FADE_OUT | GESNDCPI_PLAY_LOOPING, GESNDCPI_TYPE_MUSIC));
    Send(object.get(), EGSoundEventCmd_Play);
    Mix(441);
    Send(object.get(), EGSoundEventCmd_Stop);
    ASSERT_TRUE(Playing(object.get())->m_dwState & GESND_STATE_FADEOUT);
    EXPECT_TRUE(Send(object.get(), EGSoundEventCmd_Play));
    EXPECT_FALSE(Playing(object.get())->m_dwState & GESND_STATE_FADEOUT);
    Mix(44100 * 6); // longer than any fade
    EXPECT_TRUE(Playing(object.get())->IsPlaying());
}

TEST_F(SndObjectTest, AutoPlayStartsTheSoundWhenTheRecordIsRead)
{
    HeldObject<CGSndLevelObject> object(
        Sound(u"music.wav", GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING, GESNDCPI_TYPE_MUSIC));
    object->SetName(u"snd_theme");
    object->m_vPos.Set(1, 2, 3);
    EXPECT_FALSE(Playing(object.get())->IsPlaying()) << "set by properties, it waits";
    const std::string bytes = SaveRecord(object.get());
    object->Clear();

    HeldObject<CGSndLevelObject> back(LoadRecord(bytes));
    ASSERT_TRUE(back && Playing(back.get()));
    EXPECT_TRUE(Playing(back.get())->IsPlaying());
    EXPECT_EQ(Playing(back.get())->m_dwCreateFlags, GESND_CREATE_LOOP) << "a looping stream";
    EXPECT_EQ(Playing(back.get())->m_nGroup, GESND_GROUP_MUSIC);
    EXPECT_EQ(std::u16string(back->GetName()), u"snd_theme");
    EXPECT_EQ(back->m_vPos, CGVector3(1, 2, 3));
    EXPECT_EQ(back->m_nFlags, EGLevObjFlag_Enable);
    EXPECT_EQ(SaveRecord(back.get()), bytes);
}

// The file, type and flags rebuild the sound (the old one stops); the name and the position do not.
TEST_F(SndObjectTest, PropertiesRebuildTheSound)
{
    HeldObject<CGSndLevelObject> object(Sound(u"hit.wav", GESNDCPI_STATIC_SOUND));
    Send(object.get(), EGSoundEventCmd_Play);
    CGBassSound* pFirst = Playing(object.get());
    ASSERT_TRUE(pFirst->IsPlaying());

    CEditParamValue value;
    value.SetString(u"snd_click");
    ASSERT_TRUE(object->SetParam(u"m_strID", value));
    value.SetVector3(CGVector3(4, 5, 6));
    ASSERT_TRUE(object->SetParam(u"m_vPos", value));
    EXPECT_EQ(Playing(object.get()), pFirst);
    EXPECT_TRUE(pFirst->IsPlaying());

    SetInt(object.get(), u"m_dwSndFlags", GESNDCPI_STATIC_SOUND | GESNDCPI_PLAY_LOOPING);
    EXPECT_FALSE(pFirst->IsPlaying()) << "stopped at once";
    ASSERT_NE(Playing(object.get()), pFirst);
    EXPECT_EQ(Playing(object.get())->m_dwCreateFlags, GESND_CREATE_SAMPLE | GESND_CREATE_LOOP);

    value.SetString(u"");
    ASSERT_TRUE(object->SetParam(u"m_strFilename", value));
    EXPECT_EQ(Playing(object.get()), nullptr) << "an empty file name gives no sound";
    value.SetFloat(1.0f);
    EXPECT_FALSE(object->SetParam(u"m_dwSndType", value));
}

TEST_F(SndObjectTest, PropertyList)
{
    HeldObject<CGSndLevelObject> object(new CGSndLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    const int nBase = base->GetParamCount();
    ASSERT_EQ(object->GetParamCount(), nBase + 8);
    const char16_t* listed[] = {
        u"SndLevelObject", u"m_strFilename",  u"m_dwSndType",    u"m_dwSndFlags",
        u"m_vPos",         u"m_btnSoundPlay", u"m_btnSoundStop", u"__Snd Level Object"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::u16string(object->GetParamName(nBase + i)), listed[i]);
    EXPECT_EQ(object->GetParamType(u"m_strID"), EGParamType_String) << "known, not listed";
    EXPECT_EQ(std::u16string(object->GetParamDisplayName(u"m_strID")), u"ObjectID");
    EXPECT_EQ(object->GetParamType(u"m_strFilename"), EGParamType_FileName);
    ASSERT_EQ(object->GetFlagCount(u"m_dwSndFlags"), 6);
    EXPECT_EQ(std::u16string(object->GetFlagNames(u"m_dwSndFlags")[1]), u"AutoPlay");
    EXPECT_EQ(object->GetFlagValues(u"m_dwSndFlags")[5], static_cast<DWORD>(GESNDCPI_PLAY_MULTI));
    ASSERT_EQ(object->GetEnumCount(u"m_dwSndType"), 2);
    EXPECT_EQ(object->GetEnumValues(u"m_dwSndType")[0], GESNDCPI_TYPE_MUSIC);
    EXPECT_EQ(object->GetEnumCount(u"m_nViewMode"), 3) << "the base's enumeration";
    CEditParamValue value;
    ASSERT_TRUE(object->GetParam(u"m_btnSoundPlay", value));
    EXPECT_TRUE(value.m_blValue);
    EXPECT_EQ(object->QueryInterface(EGInterfaceID_EditParams), nullptr);
    EXPECT_EQ(object->Clone(), nullptr);
    EXPECT_FALSE(object->HitTest(0, 0, nullptr));
    EXPECT_EQ(object->m_nInventoryCategory, EGLevObjInventoryCategory_NoArrangeableItems);
}
