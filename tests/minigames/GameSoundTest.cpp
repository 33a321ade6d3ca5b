// The melody game in a level with its logic VM bound and a sound manager on the null output, mixed by
// hand tick after tick so that notes end as they would: right notes, a wrong note and the replay after
// the pause with every event in order, notes ignored while the melody plays, a note without a sound,
// the melody as text, the skip, clones and records.

#include <filesystem>
#include <string>
#include <vector>

#include "MiniGameEvents.h"
#include "core/EditParamValue.h"
#include "level/LevelLogicFixture.h"
#include "minigames/GameSoundLevelObject.h"
#include "platform/AudioOutput.h"
#include "platform/BassDevice.h"
#include "platform/BassTestSounds.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::RecordingObject;

namespace
{

using Names = std::vector<std::string>;
constexpr int RATE = 44100;
// Every note and the wrong sound last a tenth of a second.
constexpr int NOTE_FRAMES = RATE / 10;
// A tick lasts a quarter of a second: a note ends within one.
constexpr float TICK = 0.25f;

class GameSoundTest : public LevelTest::LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_bell = AddRecorder(m_scene, u"bell");
        std::filesystem::create_directory(m_dir / "snd");
        for (const char* name : {"n0.wav", "n1.wav", "n2.wav", "wrong.wav"})
            ASSERT_TRUE(WriteLevelWav((m_dir / "snd" / name).string(), NOTE_FRAMES, 0.5f));
        BassDevice_SetForceNullOutput(true);
        m_sounds = new CGSndManager();
        ASSERT_TRUE(m_sounds->Init(Utf8ToUtf16((m_dir / "snd").string()).c_str(), nullptr));
        m_out = BassDevice_GetNullOutput();
        ASSERT_NE(m_out, nullptr);
    }
    void TearDown() override
    {
        LevelLogicTest::TearDown();
        if (m_sounds)
        {
            m_sounds->CleanUp();
            m_sounds->Release();
        }
        BassDevice_SetForceNullOutput(false);
    }

    // Notes "n0.wav" .. "n2.wav" (or the names given) sending "start<i>" and "stop<i>" to the bell,
    // the melody, the error and playing events, the wrong sound; in the scene, reset.
    CGGameSoundLevelObject* Game(const char16_t* pszMelody, float fDelay,
                                 std::initializer_list<const char16_t*> notes = {u"n0.wav", u"n1.wav",
                                                                                 u"n2.wav"})
    {
        auto* p = LevelTest::Create<CGGameSoundLevelObject>(EGLevObjClass_GameSound);
        p->SetName(u"organ");
        p->AttachResources(nullptr, m_sounds);
        int i = 0;
        for (const char16_t* note : notes)
        {
            CGSndDescriptor* pNote = p->AddNote(note);
            const std::u16string n = Utf8ToUtf16(std::to_string(i++));
            pNote->m_arrStartEvents.Append(ToBell((u"start" + n).c_str()));
            pNote->m_arrStopEvents.Append(ToBell((u"stop" + n).c_str()));
        }
        p->SetMelodyText(pszMelody);
        p->m_fDelayBeforeReplay = fDelay;
        p->m_strWrongSndFilename.Assign(u"wrong.wav");
        p->m_arrOnErrorEvents.Append(ToBell(u"error"));
        p->m_arrOnStartAutoPlayEvents.Append(ToBell(u"playing"));
        p->m_arrOnStopAutoPlayEvents.Append(ToBell(u"played"));
        m_scene->AddObject(p);
        p->Release();
        p->Reset();
        return p;
    }
    static CGEvent* ToBell(const char16_t* pszName)
    {
        return NewEvent(EGEventID_Logic, pszName, EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"bell");
    }
    static bool Press(CGLevelObject* p, const char16_t* pszCmd)
    {
        return MiniGameTest::SendTo(p, MiniGameTest::NewCommandString(pszCmd));
    }
    // One tick of the game, then the tick's frames mixed.
    void Tick(CGLevelObject* p)
    {
        p->OnTimeUpdate(++m_nStamp, TICK);
        m_out->mix(static_cast<std::size_t>(TICK * RATE));
    }
    Names Heard()
    {
        Names heard = m_bell->received;
        m_bell->received.clear();
        return heard;
    }
    // A game read from the bytes with the sound manager.
    CGGameSoundLevelObject* Reload(const std::string& bytes, bool& blLoaded)
    {
        CGFile file;
        OpenBytes(file, bytes);
        return static_cast<CGGameSoundLevelObject*>(
            GELevel_ReadLevelObject(file, nullptr, m_sounds, &blLoaded));
    }
    static bool Solved(const CGLevelObject* p)
    {
        return (p->m_nFlags & GEMINIGAME_SOLVED_FLAGS) == GEMINIGAME_SOLVED_FLAGS;
    }

    RecordingObject* m_bell = nullptr;
    CGSndManager* m_sounds = nullptr;
    NullAudioOutput* m_out = nullptr;
    int m_nStamp = 0;
};

} // namespace

TEST_F(GameSoundTest, TheRightNotesInTurnSolveIt)
{
    CGGameSoundLevelObject* organ = Game(u"2,0,1", 1.5f);
    EXPECT_TRUE(Press(organ, u"2"));
    EXPECT_EQ(Heard(), (Names{"stop0", "stop1", "start2"})) << "every other note is stopped first";
    EXPECT_TRUE(organ->GetNoteSound(2)->IsPlaying());
    Press(organ, u"0");
    EXPECT_FALSE(Solved(organ));
    Press(organ, u"1");
    EXPECT_TRUE(Solved(organ));
    EXPECT_EQ(organ->GetPosition(), 2);
    Heard();
    // The last note sounds out: its end is heard once.
    Tick(organ);
    Tick(organ);
    EXPECT_EQ(Heard(), Names{"stop1"});
}

TEST_F(GameSoundTest, AWrongNoteReplaysTheMelodyAfterThePause)
{
    CGGameSoundLevelObject* organ = Game(u"2,0,1", 1.5f);
    Press(organ, u"2");
    Heard();
    EXPECT_TRUE(Press(organ, u"1"));
    EXPECT_EQ(Heard(), (Names{"stop0", "stop2", "start1", "error"}));
    EXPECT_TRUE(organ->GetWrongSound()->IsPlaying());
    EXPECT_EQ(organ->GetGameState(), EGSoundGame_WaitingToReplay);
    EXPECT_EQ(organ->GetPendingNote(), 1);
    EXPECT_EQ(organ->GetPosition(), 1) << "a wrong note leaves the position";

    // Six ticks of a quarter second count the pause down; notes given meanwhile are ignored.
    std::vector<Names> ticks;
    for (int i = 0; i < 6; ++i)
    {
        if (i == 3)
        {
            EXPECT_FALSE(Press(organ, u"0"));
        }
        Tick(organ);
        ticks.push_back(Heard());
    }
    EXPECT_EQ(ticks[1], Names{"stop1"}) << "the wrong note ends when its sound and the wrong sound have";
    EXPECT_EQ(organ->GetGameState(), EGSoundGame_WaitingToReplay);
    for (const Names& expected : std::vector<Names>{{"stop0", "stop1", "stop2", "playing", "start2"},
                                                    {"stop2", "start0"},
                                                    {"stop0", "start1"},
                                                    {"stop1"},
                                                    {"played"},
                                                    {"stop0", "stop1", "stop2"}})
    {
        if (organ->GetGameState() == EGSoundGame_Playing)
        {
            EXPECT_FALSE(Press(organ, u"2")) << "ignored while the melody plays";
        }
        Tick(organ);
        EXPECT_EQ(Heard(), expected);
    }
    EXPECT_EQ(organ->GetGameState(), EGSoundGame_Listening);
    EXPECT_EQ(organ->GetPosition(), 0);
    EXPECT_EQ(organ->GetPendingNote(), -1);
}

TEST_F(GameSoundTest, AMelodyNoteWithoutASoundEndsAtOnce)
{
    // Note 1's empty name is tried as any other name and makes no sound that plays.
    CGGameSoundLevelObject* organ = Game(u"0,1,7", 0.0f, {u"n0.wav", u""});
    EXPECT_TRUE(Press(organ, u"replay"));
    EXPECT_EQ(Heard(), (Names{"playing", "start0"}));
    Names all;
    for (int i = 0; i < 6 && organ->GetGameState() == EGSoundGame_Playing; ++i)
    {
        Tick(organ);
        for (const std::string& name : Heard())
            all.push_back(name);
    }
    EXPECT_EQ(organ->GetGameState(), EGSoundGame_Listening) << "the melody was not held at note 1";
    // Note 1's sound never started: no start events; 7 is no note: no events of its own.
    EXPECT_EQ(all, (Names{"stop0", "stop1", "played"}));

    // "replay" with an empty melody: the playing events, then at once the end of it.
    organ->SetMelodyText(u"");
    Press(organ, u"replay");
    Tick(organ);
    EXPECT_EQ(Heard(), (Names{"playing", "played"}));
}

TEST_F(GameSoundTest, TheMelodyTextTheSkipAndWrongNoteWords)
{
    CGGameSoundLevelObject* organ = Game(u"", 0.0f);
    CEditParamValue value;
    value.SetString(u"3,,x,1");
    ASSERT_TRUE(organ->SetParam(u"m_strSndIndexes", value));
    EXPECT_EQ(LevelTest::ParamText(organ, u"m_strSndIndexes"), "3,1");
    value.SetString(u"0, 2,1 ,x,3");
    ASSERT_TRUE(organ->SetParam(u"m_strSndIndexes", value));
    EXPECT_EQ(LevelTest::ParamText(organ, u"m_strSndIndexes"), "0,2,1,3");
    EXPECT_EQ(LevelTest::ParamText(organ, u"m_fDelayBeforeReplay"), "0");

    // "skip_btn" is a wrong note here (without auto replay the position stays).
    organ->m_blAutoReplay = false;
    Heard();
    EXPECT_TRUE(Press(organ, u"skip_btn"));
    EXPECT_EQ(Heard(), (Names{"stop0", "stop1", "stop2", "error"}));
    EXPECT_FALSE(Solved(organ));
    EXPECT_EQ(organ->GetGameState(), EGSoundGame_Listening);
    // Command 13 skips: every note stops and the bits go up; the play state stays.
    Held<CGEvent> skip(MiniGameTest::NewCommand(EGCEC_Skip));
    organ->OnEvent(skip.get());
    EXPECT_TRUE(skip->IsProcessed());
    EXPECT_TRUE(Solved(organ));
    EXPECT_EQ(organ->GetPosition(), 0);
}

TEST_F(GameSoundTest, ClonesAndRecords)
{
    CGGameSoundLevelObject* organ = Game(u"2,0,1", 1.5f);
    HeldObject<CGGameSoundLevelObject> clone(static_cast<CGGameSoundLevelObject*>(organ->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(Utf16ToUtf8(clone->GetName()), "organ_clone");
    ASSERT_EQ(clone->m_arrSndStates.GetCount(), 3);
    EXPECT_NE(clone->m_arrSndStates.GetAt(0), organ->m_arrSndStates.GetAt(0));
    EXPECT_NE(clone->m_arrSndStates.GetAt(0)->m_arrStartEvents.GetAt(0),
              organ->m_arrSndStates.GetAt(0)->m_arrStartEvents.GetAt(0));
    EXPECT_EQ(clone->GetMelodyText().Compare(u"2,0,1"), 0);
    EXPECT_NE(clone->GetNoteSound(0), nullptr) << "its own sounds, on the same manager";

    // Saved in the replay pause: timer, position, state and pending note come back.
    Press(organ, u"2");
    Press(organ, u"1");
    Tick(organ);
    const std::string first = Save(organ);
    bool blLoaded = false;
    HeldObject<CGGameSoundLevelObject> back(Reload(first, blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), first);
    EXPECT_EQ(back->GetGameState(), EGSoundGame_WaitingToReplay);
    EXPECT_FLOAT_EQ(back->GetReplayTimer(), 1.25f);
    EXPECT_EQ(back->GetPosition(), 1);
    EXPECT_EQ(back->GetPendingNote(), 1);
    EXPECT_NE(back->GetNoteSound(2), nullptr);

    // A position before the melody's start, saved while the melody plays, holds no note: it passes at
    // the next update as a note without a sound does, and the melody plays on from its first note.
    std::string early = first;
    early.replace(early.size() - 12, 8, Bytes().Int(-1).Int(EGSoundGame_Playing).s);
    CGGameSoundLevelObject* before = Reload(early, blLoaded);
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(before->GetPosition(), -1);
    m_scene->AddObject(before);
    before->Release();
    Heard();
    Tick(before);
    EXPECT_EQ(Heard(), (Names{"start2"}));
    EXPECT_EQ(before->GetGameState(), EGSoundGame_Playing);
    EXPECT_EQ(before->GetPosition(), 0);

    // Version 1: notes and melody only; version 4: no play state.
    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_GameSound;
    const std::string head = Save(base.get());
    Bytes v1;
    v1.Int(1).Str(u"old").Int(2).Int(1).Int(1).Str(u"n0.wav").Int(0).Int(0).Int(0).Int(2).Int(0).Int(5);
    HeldObject<CGGameSoundLevelObject> one(Reload(head + v1.s, blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(one->m_arrSndStates.GetCount(), 1);
    EXPECT_EQ(one->GetMelodyText().Compare(u"0,5"), 0);
    EXPECT_TRUE(one->m_blAutoReplay);
    EXPECT_TRUE(one->m_strWrongSndFilename.IsEmpty());
    Bytes v4 = v1;
    v4.s.replace(0, 4, Bytes().Int(4).s);
    v4.Float(2.0f).Int(0).Int(0).Int(0).Int(0).Str(u"wrong.wav");
    HeldObject<CGGameSoundLevelObject> four(Reload(head + v4.s, blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_FALSE(four->m_blAutoReplay);
    EXPECT_FLOAT_EQ(four->m_fDelayBeforeReplay, 2.0f);
    EXPECT_NE(four->GetWrongSound(), nullptr);
    EXPECT_EQ(four->GetGameState(), EGSoundGame_Listening);

    // A melody or a note count past the file fails the read.
    for (const Bytes& bad :
         {Bytes().Int(5).Str(u"x").Int(0).Int(700000), Bytes().Int(5).Str(u"x").Int(800000)})
    {
        HeldObject<CGLevelObject> refused(Reload(head + bad.s, blLoaded));
        EXPECT_FALSE(blLoaded);
    }
    EXPECT_TRUE(LogHas("CGGameSoundLevelObject::LoadBinary() error: 700000 elements cannot fit"));
    EXPECT_TRUE(LogHas("CGGameSoundLevelObject::LoadBinary() error: 800000 elements cannot fit"));
}

// The type query answers the sound trigger's group names as group rows; the list's own group names go
// to the base, which does not know them; its members answer their types.
TEST_F(GameSoundTest, TheTypeQueryKnowsTheSoundTriggerGroups)
{
    HeldObject<CGGameSoundLevelObject> organ(
        LevelTest::Create<CGGameSoundLevelObject>(EGLevObjClass_GameSound));
    const struct
    {
        const char16_t* name;
        EGParamType type;
    } cases[] = {
        {u"SndTrigger Level Object", EGParamType_GroupBegin},
        {u"__SndTrigger Level Object", EGParamType_GroupEnd},
        {u"GameSound Level Object", EGParamType_None},
        {u"__GameSound Level Object", EGParamType_None},
        {u"m_strSndIndexes", EGParamType_String},
        {u"m_btnLoadSounds", EGParamType_Button},
        {u"m_nFlags", EGParamType_Flags},
    };
    for (const auto& c : cases)
        EXPECT_EQ(organ->GetParamType(c.name), c.type) << LevelTest::Text(c.name);
    // The list itself still opens and closes with its own group names.
    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(std::u16string(organ->GetParamName(nBase)), u"GameSound Level Object");
    EXPECT_EQ(std::u16string(organ->GetParamName(organ->GetParamCount() - 1)), u"__GameSound Level Object");
}
