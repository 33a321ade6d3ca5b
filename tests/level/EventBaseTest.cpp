// The event base: its record and its older versions, routing, processed flag, the object-ID list as a
// property, and the reader of event records.

#include <gtest/gtest.h>

#include <string>

#include "LevelRecordTest.h"
#include "level/CmdEvent.h"
#include "level/CounterEvent.h"
#include "level/LogicVarEvent.h"
#include "level/SoundEvent.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::ParamText;

namespace
{

// The fixture adds no members of its own to LevelRecordTest.
class EventBaseTest : public LevelTest::LevelRecordTest
{
};

// A counter event with every base field set shows the save order: the version-3 base block, then
// the object-ID list, then the counter's own block. The event name is never assigned, so the
// kind's default name is what appears in the bytes.
TEST_F(EventBaseTest, RecordWritesTheBaseBlockThenTheKindBlock)
{
    Held<CGCounterEvent> event(new CGCounterEvent);
    event->m_blLOIDVariable = true;
    event->m_nFrameAddr = EGEventFrameAddr_ToFramePath;
    event->m_nEventHandler = EGEventHandler_ToAll;
    event->m_strFrameID.Assign(u"root\\f");
    event->m_strLOID.Assign(u"obj");
    event->m_blAvailableForDisabledLO = true;
    event->m_arrStrLOIDS.AppendString(u"a");
    event->m_arrStrLOIDS.AppendString(u"bc");
    event->m_nValue = -3;

    Bytes expected;
    // Event ID, base version 3, the object-ID-variable flag as a word, the frame addressing word,
    // the handler word, then the frame path, object ID and event name strings.
    expected.Int(EGEventID_Counter)
        .Int(3)
        .Int(1)
        .Int(3)
        .Int(0)
        .Str(u"root\\f")
        .Str(u"obj")
        .Str(u"counter_event_");
    // The available-for-disabled flag, the list count 2, and for each entry a presence word of 1
    // followed by its string.
    expected.Int(1).Int(2).Int(1).Str(u"a").Int(1).Str(u"bc");
    // The counter block: its own version word 1, then the value.
    expected.Int(1).Int(-3);
    EXPECT_EQ(SaveEvent(event.get()), expected.s);

    // A file that was never opened makes save and load return false and the reader return null.
    CGFile closed;
    EXPECT_FALSE(event->SaveBinary(closed));
    EXPECT_FALSE(event->LoadBinary(closed));
    EXPECT_EQ(GELevel_ReadEvent(closed), nullptr);
}

TEST_F(EventBaseTest, OlderBaseVersionsLackTheLaterFieldsAndAbsentIDsAreSkipped)
{
    // Version 1: no "available for disabled" flag, no ID list; the kind block follows at once.
    Held<CGEvent> v1(ReadEvent(Bytes()
                                   .Int(EGEventID_Counter)
                                   .Int(1)
                                   .Int(5)
                                   .Int(2)
                                   .Int(4)
                                   .Str(u"f")
                                   .Str(u"o")
                                   .Str(u"n")
                                   .Int(1)
                                   .Int(9)
                                   .s));
    ASSERT_TRUE(v1);
    // The variable-flag word was stored as 5, yet it reads as true.
    EXPECT_TRUE(v1->m_blLOIDVariable);
    // Frame addressing word 2 and handler word 4 read as these two enum values.
    EXPECT_EQ(v1->m_nFrameAddr, EGEventFrameAddr_ToParent);
    EXPECT_EQ(v1->m_nEventHandler, EGEventHandler_ToFrame);
    EXPECT_EQ(ParamText(v1.get(), u"m_strFrameID"), "f");
    EXPECT_EQ(ParamText(v1.get(), u"m_strLOID"), "o");
    EXPECT_EQ(ParamText(v1.get(), u"m_strEventName"), "n");
    EXPECT_FALSE(v1->m_blAvailableForDisabledLO);
    EXPECT_EQ(v1->m_arrStrLOIDS.GetCount(), 0);
    EXPECT_EQ(static_cast<CGCounterEvent*>(v1.get())->m_nValue, 9);

    // Version 2: the flag, still no list.
    Held<CGEvent> v2(ReadEvent(Bytes()
                                   .Int(EGEventID_Counter)
                                   .Int(2)
                                   .Int(0)
                                   .Int(1)
                                   .Int(1)
                                   .Str(u"")
                                   .Str(u"")
                                   .Str(u"")
                                   .Int(7)
                                   .Int(1)
                                   .Int(4)
                                   .s));
    ASSERT_TRUE(v2);
    // The flag word 7 reads as true, and the counter block again follows the flag directly, giving
    // 4.
    EXPECT_TRUE(v2->m_blAvailableForDisabledLO);
    EXPECT_EQ(static_cast<CGCounterEvent*>(v2.get())->m_nValue, 4);

    // Version 3: entries with presence 0 carry no string and are skipped.
    Held<CGEvent> v3(ReadEvent(Bytes()
                                   .Int(EGEventID_Counter)
                                   .Int(3)
                                   .Int(0)
                                   .Int(1)
                                   .Int(1)
                                   .Str(u"")
                                   .Str(u"")
                                   .Str(u"")
                                   .Int(0)
                                   .Int(3)
                                   .Int(1)
                                   .Str(u"x")
                                   .Int(0)
                                   .Int(5)
                                   .Str(u"y")
                                   .Int(1)
                                   .Int(2)
                                   .s));
    ASSERT_TRUE(v3);
    // Of three entries the middle one had presence 0 and no string. The third carried presence 5,
    // which counts as present, so "y" lands at index 1.
    ASSERT_EQ(v3->m_arrStrLOIDS.GetCount(), 2);
    EXPECT_EQ(std::u16string(v3->m_arrStrLOIDS.GetAt(1)->GetText()), u"y");
    EXPECT_EQ(static_cast<CGCounterEvent*>(v3.get())->m_nValue, 2);
}

TEST_F(EventBaseTest, ReaderAnswersNullForAnIdOfNoKindAndLeavesTheStreamAfterIt)
{
    CGFile file;
    // ID 22 is one past the last kind; the stream holds three words, 12 bytes.
    OpenBytes(file, Bytes().Int(22).Int(3).Int(0).s);
    EXPECT_EQ(GELevel_ReadEvent(file), nullptr);
    // Only the 4-byte ID word was consumed, so 12 - 4 = 8 bytes remain.
    EXPECT_EQ(Remaining(file), 8);
    CGFile negative;
    // A negative ID is refused too; its single word is consumed, leaving nothing.
    OpenBytes(negative, Bytes().Int(-1).s, "neg.bin");
    EXPECT_EQ(GELevel_ReadEvent(negative), nullptr);
    EXPECT_EQ(Remaining(negative), 0);
}

TEST_F(EventBaseTest, RoutingAddressingAndTheProcessedFlag)
{
    Held<CGSoundEvent> event(new CGSoundEvent);
    event->m_strFrameID.Assign(u"frame");
    event->m_strLOID.Assign(u"obj");
    event->m_blLOIDVariable = true;
    SEventRouting routing;
    // A fresh sound event routes to the current frame and the named object; GetRouting copies the
    // routing fields into the struct.
    event->GetRouting(routing);
    EXPECT_EQ(routing.m_nFrameAddr, EGEventFrameAddr_ToCurrent);
    EXPECT_EQ(routing.m_nEventHandler, EGEventHandler_ToLOID);
    EXPECT_TRUE(routing.m_blLOIDVariable);
    EXPECT_EQ(std::u16string(routing.m_strFrameID.GetText()), u"frame");
    EXPECT_EQ(std::u16string(routing.m_strLOID.GetText()), u"obj");

    event->m_nEventHandler = EGEventHandler_ToAll;
    // Addressing an inventory object overrides the ToAll handler set just before with ToLOID,
    // clears the variable flag and frame path, and stores the given ID.
    event->AddressToInventoryObject(u"click_snd");
    event->GetRouting(routing);
    EXPECT_EQ(routing.m_nFrameAddr, EGEventFrameAddr_ToInventory);
    EXPECT_EQ(routing.m_nEventHandler, EGEventHandler_ToLOID);
    EXPECT_FALSE(routing.m_blLOIDVariable);
    EXPECT_TRUE(routing.m_strFrameID.IsEmpty());
    EXPECT_EQ(std::u16string(routing.m_strLOID.GetText()), u"click_snd");

    // Both SetProcessed and ResetProcessed return true in this sequence, where each one changes
    // the flag.
    EXPECT_TRUE(event->SetProcessed(true));
    EXPECT_TRUE(event->IsProcessed());
    // The flag is neither saved nor copied.
    Held<CGEvent> clone(event->Clone());
    EXPECT_FALSE(clone->IsProcessed());
    EXPECT_TRUE(event->ResetProcessed());
    EXPECT_FALSE(event->IsProcessed());

    // CopyFrom carries the handler index to an event of the same kind; a null source changes
    // nothing.
    event->m_nHandlerIndex = 4;
    Held<CGEvent> copy(GELevel_CreateEvent(EGEventID_Sound));
    copy->CopyFrom(event.get());
    EXPECT_EQ(copy->m_nHandlerIndex, 4);
    copy->CopyFrom(nullptr);
    EXPECT_EQ(copy->m_nHandlerIndex, 4);
}

TEST_F(EventBaseTest, BasePropertiesAndTheObjectIDList)
{
    Held<CGLogicVarEvent> event(new CGLogicVarEvent);
    // The event ID shows as its kind name and is read-only: setting it fails and the kind stays
    // LogicVar.
    EXPECT_EQ(ParamText(event.get(), u"m_nEventID"), "LogicVarEvent");
    CEditParamValue text;
    text.SetString(u"CmdEvent");
    EXPECT_FALSE(event->SetParam(u"m_nEventID", text));
    EXPECT_EQ(event->GetEventID(), EGEventID_LogicVar);
    // The frame addressing is declared an enum, yet GetParam hands back an Int value.
    EXPECT_EQ(event->GetParamType(u"m_nFrameAddr"), EGParamType_Enum);
    CEditParamValue value;
    ASSERT_TRUE(event->GetParam(u"m_nFrameAddr", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    // Unknown and null names both fail.
    EXPECT_FALSE(event->GetParam(u"no_such_name", value));
    EXPECT_FALSE(event->GetParam(nullptr, value));

    const WCHAR* pszList = u"m_arrStrLOIDS";
    EXPECT_EQ(event->GetArrayElementType(pszList), EGParamType_String);
    // AddArrayElement returns the index of the new element.
    EXPECT_EQ(event->AddArrayElement(pszList), 0);
    EXPECT_EQ(event->AddArrayElement(pszList), 1);
    text.SetString(u"first");
    EXPECT_TRUE(event->SetArrayElement(pszList, 0, text));
    text.SetString(u"second");
    EXPECT_TRUE(event->SetArrayElement(pszList, 1, text));
    // Index 2 is past the end of the two-entry list, and an Int value cannot go into a string
    // list; both calls fail.
    EXPECT_FALSE(event->SetArrayElement(pszList, 2, text));
    CEditParamValue wrong;
    wrong.SetInt(1);
    EXPECT_FALSE(event->SetArrayElement(pszList, 0, wrong));
    // After the swap, index 0 holds "second"; a swap that names an out-of-range index fails.
    EXPECT_TRUE(event->SwapArrayElements(pszList, 0, 1));
    EXPECT_FALSE(event->SwapArrayElements(pszList, 0, 2));
    ASSERT_TRUE(event->GetArrayElement(pszList, 0, value));
    EXPECT_EQ(Utf16ToUtf8(value.GetString()), "second");
    // This list takes no inserts, and FindArrayValue answers -1 even for the text held at index 0.
    EXPECT_FALSE(event->InsertArrayElement(pszList, 0));
    EXPECT_EQ(event->FindArrayValue(pszList, value), -1);
    EXPECT_TRUE(event->RemoveArrayElement(pszList, 0));
    EXPECT_EQ(event->GetArraySize(pszList), 1);
    EXPECT_TRUE(event->ClearArray(pszList));
    EXPECT_EQ(event->GetArraySize(pszList), 0);
    // A name that is not a list answers -1.
    EXPECT_EQ(event->AddArrayElement(u"m_strLOID"), -1);
}

} // namespace
