// The sequence trigger in a level with its logic VM bound: correct, incorrect and complete events
// sent to a recording object, the solved bits, skipping and starting over, the sequence text, its
// records (a matched count outside the sequence brought into it), a keypad of buttons whose command
// strings drive a sequence trigger and an edit string together, and complete events that replace the
// trigger itself.

#include <string>
#include <vector>

#include "core/EditParamValue.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/EventArray.h"
#include "level/LevelLogicFixture.h"
#include "level/ReplaceLOEvent.h"
#include "objects/ButtonLevelObject.h"
#include "objects/EditStringLevelObject.h"
#include "objects/ReplaceLevelObject.h"
#include "objects/SequenceTriggerLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelLogicTest;
using LevelTest::RecordingObject;

namespace
{

using Names = std::vector<std::string>;
constexpr DWORD SOLVED = 0xC1;

class SequenceTriggerTest : public LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_bell = AddRecorder(m_scene, u"bell");
    }

    // A trigger for the sequence whose three arrays each send the bell an event named after them, in
    // the scene; enabled so that the VM delivers events to it.
    CGSequenceTriggerLevelObject* Trigger(const char16_t* pszSequence)
    {
        auto* p = new CGSequenceTriggerLevelObject();
        p->SetName(u"seq");
        p->m_nFlags = EGLevObjFlag_Enable;
        SetSequence(p, pszSequence);
        p->m_pOnCorrectEvents->m_arrEvents.Append(ToBell(u"correct"));
        p->m_pOnIncorrectEvents->m_arrEvents.Append(ToBell(u"incorrect"));
        p->m_pOnCompleteEvents->m_arrEvents.Append(ToBell(u"complete"));
        m_scene->AddObject(p);
        p->Release();
        return p;
    }
    static void SetSequence(CGSequenceTriggerLevelObject* p, const char16_t* pszSequence)
    {
        CEditParamValue value;
        value.SetString(pszSequence);
        ASSERT_TRUE(p->SetParam(u"m_arrSequence", value));
    }
    static CGEvent* ToBell(const char16_t* pszName)
    {
        return NewEvent(EGEventID_Logic, pszName, EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"bell");
    }
    // Sends the command string; answers whether it was processed.
    static bool Press(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszCmd);
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    static bool Command(CGLevelObject* p, int nCmd)
    {
        Held<CGCmdEvent> event(new CGCmdEvent());
        event->m_nCmdID = nCmd;
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    // The events the bell received since the last call.
    Names Heard()
    {
        Names heard = m_bell->received;
        m_bell->received.clear();
        return heard;
    }

    RecordingObject* m_bell = nullptr;
};

} // namespace

TEST_F(SequenceTriggerTest, TheRightOrderCompletesOnce)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"1-2-3");
    EXPECT_EQ(seq->m_nAvailableFlags, 0x180000C7u);
    for (const char16_t* key : {u"1", u"2", u"3"})
        EXPECT_TRUE(Press(seq, key));
    EXPECT_EQ(Heard(), (Names{"correct", "correct", "correct", "complete"}));
    EXPECT_EQ(seq->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(seq->GetCurIndex(), 3);

    EXPECT_TRUE(Press(seq, u"1")) << "taken, though complete";
    EXPECT_EQ(Heard(), Names{});

    // "Init" lowers the bits and starts over.
    CEditParamValue value;
    value.SetBool(true);
    ASSERT_TRUE(seq->SetParam(u"Init", value));
    EXPECT_EQ(seq->m_nFlags & SOLVED, 0u);
    EXPECT_EQ(seq->GetCurIndex(), 0);
    Press(seq, u"1");
    EXPECT_EQ(Heard(), Names{"correct"});
}

TEST_F(SequenceTriggerTest, AWrongNumberStartsOverAndIsNotAFirstEntry)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"1-2-3");
    Press(seq, u"1");
    Press(seq, u"3");
    EXPECT_EQ(seq->GetCurIndex(), 0);
    Press(seq, u"2");
    EXPECT_EQ(Heard(), (Names{"correct", "incorrect", "incorrect"}));

    // Command strings that are no positive number change nothing, and are taken all the same.
    for (const char16_t* key : {u"0", u"x", u"", u"-2"})
        EXPECT_TRUE(Press(seq, key));
    EXPECT_EQ(Heard(), Names{});
    EXPECT_EQ(seq->GetCurIndex(), 0);
}

TEST_F(SequenceTriggerTest, SkipCompletesAPartialEntry)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"4-5-6");
    Press(seq, u"4");
    Heard();
    EXPECT_TRUE(Command(seq, EGCEC_None)) << "another command is taken and ignored";
    EXPECT_EQ(seq->GetCurIndex(), 1);
    EXPECT_TRUE(Command(seq, EGCEC_Skip));
    EXPECT_EQ(Heard(), Names{"complete"});
    EXPECT_EQ(seq->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(seq->GetCurIndex(), 3);

    // An empty sequence is completed only by skipping.
    CGSequenceTriggerLevelObject* empty = Trigger(u"");
    empty->SetName(u"seq_empty");
    Press(empty, u"1");
    EXPECT_EQ(empty->m_nFlags & SOLVED, 0u);
    CEditParamValue value;
    ASSERT_TRUE(empty->SetParam(u"Skip", value));
    EXPECT_EQ(empty->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(Heard(), Names{"complete"});
}

// Outside a frame nothing is sent, but the count and the bits still move.
TEST_F(SequenceTriggerTest, WithoutAFrameOnlyTheStateMoves)
{
    HeldObject<CGSequenceTriggerLevelObject> seq(new CGSequenceTriggerLevelObject);
    seq->m_pOnCompleteEvents->m_arrEvents.Append(ToBell(u"complete"));
    SetSequence(seq.get(), u"2");
    Press(seq.get(), u"2");
    EXPECT_EQ(seq->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(Heard(), Names{});
}

// Clear releases the three arrays, each emptied of its events first: an editor holding an array
// finds it empty, and its events are released.
TEST_F(SequenceTriggerTest, ClearReleasesTheEventsOfItsThreeArrays)
{
    HeldObject<CGSequenceTriggerLevelObject> seq(new CGSequenceTriggerLevelObject);
    SetSequence(seq.get(), u"1-2");
    Held<CGEvent> kept(ToBell(u"kept"));
    const Held<CGEventArray> arrays[] = {Held<CGEventArray>(GERef_Get(seq->m_pOnCorrectEvents)),
                                         Held<CGEventArray>(GERef_Get(seq->m_pOnIncorrectEvents)),
                                         Held<CGEventArray>(GERef_Get(seq->m_pOnCompleteEvents))};
    for (const Held<CGEventArray>& array : arrays)
        array->m_arrEvents.AppendRef(kept.get());
    EXPECT_EQ(kept->GetRefCount(), 4);
    seq->Clear();
    EXPECT_EQ(seq->m_pOnCorrectEvents, nullptr);
    EXPECT_EQ(seq->m_pOnIncorrectEvents, nullptr);
    EXPECT_EQ(seq->m_pOnCompleteEvents, nullptr);
    EXPECT_EQ(LevelTest::ParamText(seq.get(), u"m_arrSequence"), "");
    for (const Held<CGEventArray>& array : arrays)
    {
        EXPECT_EQ(array->m_arrEvents.GetCount(), 0);
        EXPECT_EQ(array->GetRefCount(), 1) << "the trigger released it";
    }
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST_F(SequenceTriggerTest, SequenceText)
{
    HeldObject<CGSequenceTriggerLevelObject> seq(new CGSequenceTriggerLevelObject);
    const struct
    {
        const char16_t* text;
        const char* read;
    } cases[] = {
        {u"1-2-3", "1-2-3"}, {u"12-x-7", "12-7"}, {u"4--5-", "4-5"}, {u" 8-9a", "8-9"}, {u"", ""}, {u"x", ""},
    };
    for (const auto& c : cases)
    {
        SetSequence(seq.get(), c.text);
        EXPECT_EQ(LevelTest::ParamText(seq.get(), u"m_arrSequence"), c.read);
    }
    CEditParamValue value;
    value.SetInt(3);
    EXPECT_FALSE(seq->SetParam(u"m_arrSequence", value));
    EXPECT_FALSE(seq->SetParam(u"m_nCurIndex", value)) << "read only";
    EXPECT_EQ(LevelTest::ParamText(seq.get(), u"m_nCurIndex"), "0");
    EXPECT_EQ(LevelTest::ParamText(seq.get(), u"Skip"), "true");
    ASSERT_TRUE(seq->GetParam(u"m_pOnCorrectEvents", value));
    EXPECT_EQ(value.m_pObject, seq->m_pOnCorrectEvents);
    EXPECT_EQ(seq->GetParamCount(), CGLevelObject().GetParamCount() + 9);
}

TEST_F(SequenceTriggerTest, RecordRoundTripsAndKeepsTheMatchedCountInsideTheSequence)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"3-1-4");
    Press(seq, u"3");
    const std::string bytes = Save(seq);
    bool blLoaded = false;
    HeldObject<CGSequenceTriggerLevelObject> back(LoadAs<CGSequenceTriggerLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(back->GetCurIndex(), 1);
    EXPECT_EQ(back->m_pOnCorrectEvents->m_arrEvents.GetCount(), 1);
    EXPECT_EQ(Save(back.get()), bytes);

    // A matched count outside the sequence is brought into 0..length: inputs read only the sequence.
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_SequenceTrigger;
    for (const auto& [nStored, nLoaded] : {std::pair{9, 2}, std::pair{-5, 0}, std::pair{2, 2}})
    {
        Bytes b;
        b.Raw(Save(base.get())).Int(1).Str(u"seq_bad").Int(nStored).Int(2).Int(7).Int(8);
        b.Int(0).Int(0).Int(0);
        HeldObject<CGSequenceTriggerLevelObject> bad(LoadAs<CGSequenceTriggerLevelObject>(b.s, &blLoaded));
        ASSERT_TRUE(bad);
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(bad->GetCurIndex(), nLoaded) << nStored;
        Press(bad.get(), u"7");
        EXPECT_EQ(bad->GetCurIndex(), nLoaded == 0 ? 1 : nLoaded) << nStored;
    }

    // An entry count beyond the file fails the record before anything is allocated.
    Bytes huge;
    huge.Raw(Save(base.get())).Int(1).Str(u"seq_huge").Int(5).Int(0x7FFFFFFF);
    HeldObject<CGSequenceTriggerLevelObject> cut(LoadAs<CGSequenceTriggerLevelObject>(huge.s, &blLoaded));
    ASSERT_TRUE(cut);
    EXPECT_FALSE(blLoaded);
    EXPECT_EQ(cut->GetSequence().GetCount(), 0);
    EXPECT_EQ(cut->GetCurIndex(), 0) << "the count stays inside the sequence it kept";
    EXPECT_TRUE(LogHas("do not fit"));

    // A negative entry count holds no entry: the record is read whole, with an empty sequence.
    Bytes none;
    none.Raw(Save(base.get())).Int(1).Str(u"seq_none").Int(0).Int(-3).Int(0).Int(0).Int(0);
    HeldObject<CGSequenceTriggerLevelObject> empty(LoadAs<CGSequenceTriggerLevelObject>(none.s, &blLoaded));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(empty->GetSequence().GetCount(), 0);
}

// Keypad buttons send their digit as a command string to both the edit string and the sequence
// trigger; the code typed right solves both.
TEST_F(SequenceTriggerTest, AKeypadDrivesAnEditStringAndASequenceTrigger)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"2-5-8");
    auto* code = new CGEditStringLevelObject();
    code->SetName(u"code");
    code->m_strTrueValue.Assign(u"258");
    m_scene->AddObject(code);
    code->Release();

    std::vector<CGButtonLevelObject*> keys;
    for (const char16_t* digit : {u"2", u"5", u"8"})
    {
        auto* key = new CGButtonLevelObject();
        for (const char16_t* target : {u"code", u"seq"})
        {
            auto* press = static_cast<CGCmdStringEvent*>(NewEvent(
                EGEventID_CmdString, u"key", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, target));
            press->m_strCmdID.Assign(digit);
            key->m_arrOnClickEvents.Append(press);
        }
        m_scene->AddObject(key);
        key->Release();
        keys.push_back(key);
    }
    for (CGButtonLevelObject* key : keys)
        key->OnMouseLBtnDown(0, 0, 0);
    EXPECT_EQ(std::u16string(code->m_strValue.GetText()), u"258");
    EXPECT_EQ(code->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(seq->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(Heard(), (Names{"correct", "correct", "correct", "complete"}));
}

// The complete events replace the trigger by a gem: a replace template that neither scales nor flies
// lands inside the event, and landing takes the trigger out of its frame and clears it, event arrays
// and all, while those arrays are being sent. The events after the replace still go out.
TEST_F(SequenceTriggerTest, CompleteEventsThatReplaceTheTriggerItself)
{
    CGSequenceTriggerLevelObject* seq = Trigger(u"7");
    auto* pTemplate = new CGReplaceLevelObject();
    pTemplate->SetName(CGReplaceLevelObject::DEFAULT_TEMPLATE_NAME);
    pTemplate->m_blScale = false;
    pTemplate->m_blFly = false;
    Held<CGLevelFrame> templates(m_vm->GetTemplatesFrame());
    templates->AddObject(pTemplate);
    pTemplate->Release();
    AddRecorder(m_scene, u"gem");

    auto* replace = static_cast<CGReplaceLOEvent*>(
        NewEvent(EGEventID_ReplaceLO, u"replace", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem));
    replace->m_strFlyLOID.Assign(u"gem");
    replace->m_strReplacedLOID.Assign(u"seq");
    replace->m_blDelReplacedLO = true;
    CGEventList& complete = seq->m_pOnCompleteEvents->m_arrEvents;
    complete.Append(replace);
    complete.Append(ToBell(u"after"));

    // Pressed as a keypad button does: through the VM, to the trigger by name.
    Held<CGCmdStringEvent> press(static_cast<CGCmdStringEvent*>(
        NewEvent(EGEventID_CmdString, u"key", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"seq")));
    press->m_strCmdID.Assign(u"7");
    m_vm->SendEvent(press.get(), m_scene);
    EXPECT_EQ(m_scene->IndexOfObject(seq), -1) << "replaced";
    EXPECT_EQ(Heard(), (Names{"correct", "complete", "after"}));
}
