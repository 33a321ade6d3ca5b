// Event lists: event arrays and their record, the two list record forms, the property protocol that
// every event-list property shares, and the readers' defences against records they cannot place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRecordTest.h"
#include "level/ChanelDataEvent.h"
#include "level/CounterEvent.h"
#include "level/EventArray.h"
#include "level/EventList.h"
#include "level/LVMEventChanelData.h"
#include "level/ReplaceLOEvent.h"
#include "level/TargetListEvent.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::ParamText;

namespace
{

class EventListTest : public LevelTest::LevelRecordTest
{
protected:
    // A counter event's whole record with the value.
    static Bytes CounterRecord(int nValue)
    {
        Bytes b;
        b.Int(EGEventID_Counter).Int(3).Int(0).Int(1).Int(1).Str(u"").Str(u"").Str(u"c").Int(0).Int(0);
        b.Int(1).Int(nValue);
        return b;
    }
    static int CounterValue(CGEvent* pEvent) { return static_cast<CGCounterEvent*>(pEvent)->m_nValue; }
};

TEST_F(EventListTest, EventArrayRecordHoldsEveryEventInOrderAndLoadingAppends)
{
    Held<CGEventArray> array(new CGEventArray);
    ASSERT_TRUE(array->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Counter));
    static_cast<CGCounterEvent*>(array->m_arrEvents.GetAt(0))->m_nValue = 5;

    Bytes expected;
    expected.Int(1).Int(1).Raw(SaveEvent(array->m_arrEvents.GetAt(0)));
    EXPECT_EQ(WriteWith([&](CGFile& f) { return array->SaveBinary(f); }), expected.s);

    // The version is read and not tested; the events read are appended to those held.
    CGFile file;
    OpenBytes(file, Bytes().Int(9).Int(2).Raw(CounterRecord(6).s).Raw(CounterRecord(7).s).s);
    ASSERT_TRUE(array->LoadBinary(file));
    ASSERT_EQ(array->m_arrEvents.GetCount(), 3);
    EXPECT_EQ(CounterValue(array->m_arrEvents.GetAt(0)), 5);
    EXPECT_EQ(CounterValue(array->m_arrEvents.GetAt(2)), 7);

    CGFile closed;
    EXPECT_FALSE(array->SaveBinary(closed));
    EXPECT_FALSE(array->LoadBinary(closed));
    // There is no logic VM to send through.
    EXPECT_FALSE(array->SendAll(nullptr, nullptr));
}

// A list given clones of itself (a flight event copied from itself) stays as it is: released first, it
// would have nothing left to clone.
TEST_F(EventListTest, AListAssignedClonesOfItselfStaysAsItIs)
{
    Held<CGEventArray> array(new CGEventArray);
    ASSERT_TRUE(array->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Counter));
    ASSERT_TRUE(array->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Cmd));
    CGEvent* pFirst = array->m_arrEvents.GetAt(0);
    GEEventList_AssignClones(array->m_arrEvents, array->m_arrEvents);
    ASSERT_EQ(array->m_arrEvents.GetCount(), 2);
    EXPECT_EQ(array->m_arrEvents.GetAt(0), pFirst);
    EXPECT_EQ(array->m_arrEvents.GetAt(1)->GetEventID(), EGEventID_Cmd);
}

TEST_F(EventListTest, PresenceFormSkipsAbsentElementsAndWritesEveryEventPresent)
{
    CGEventList list;
    CGFile file;
    OpenBytes(file, Bytes().Int(3).Int(1).Raw(CounterRecord(1).s).Int(0).Int(2).Raw(CounterRecord(2).s).s);
    ASSERT_TRUE(GEEventList_LoadWithPresence(file, list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(CounterValue(list.GetAt(1)), 2);

    const std::string written = WriteWith([&](CGFile& f) { return GEEventList_SaveWithPresence(f, list); });
    Bytes expected;
    expected.Int(2).Int(1).Raw(SaveEvent(list.GetAt(0))).Int(1).Raw(SaveEvent(list.GetAt(1)));
    EXPECT_EQ(written, expected.s);
}

// Every class with event lists answers the same protocol for them.
TEST_F(EventListTest, EveryEventListPropertyAnswersTheSameProtocol)
{
    Held<CGEventArray> array(new CGEventArray);
    Held<CGReplaceLOEvent> replace(new CGReplaceLOEvent);
    Held<CGLVMEventChanelData> chanel(new CGLVMEventChanelData);
    struct Holder
    {
        CEditParams* pObject;
        const char16_t* pszList;
        CGEventList* pEvents;
    };
    const Holder holders[] = {
        {array.get(), u"m_arrEvents", &array->m_arrEvents},
        {replace.get(), u"m_arrOnDropEventsExt", &replace->m_arrOnDropEventsExt},
        {chanel.get(), u"m_arrEvents", &chanel->m_arrEvents},
    };
    for (const Holder& h : holders)
    {
        SCOPED_TRACE(Utf16ToUtf8(h.pszList));
        CEditParams* p = h.pObject;
        EXPECT_EQ(p->GetParamType(h.pszList), EGParamType_Array);
        EXPECT_EQ(p->GetArrayElementType(h.pszList), EGParamType_Object);
        ASSERT_EQ(p->GetArrayClassCount(h.pszList), 22);
        for (int i : {21, 22, -1, 1000})
            EXPECT_EQ(p->GetArrayClassIDAt(h.pszList, i), i); // the class id is the index, any index
        EXPECT_EQ(Utf16ToUtf8(p->GetArrayClassNameAt(h.pszList, 12)), "AppearLO Event");
        EXPECT_EQ(p->GetArrayClassNameAt(h.pszList, 22), nullptr);

        EXPECT_TRUE(p->AddArrayElementOfClass(h.pszList, EGEventID_LogicVar));
        EXPECT_TRUE(p->AddArrayElementOfClass(h.pszList, EGEventID_Counter));
        EXPECT_FALSE(p->AddArrayElementOfClass(h.pszList, 22));
        EXPECT_EQ(p->AddArrayElement(h.pszList), -1);
        ASSERT_EQ(p->GetArraySize(h.pszList), 2);

        CEditParamValue value;
        ASSERT_TRUE(p->GetArrayElement(h.pszList, 0, value));
        ASSERT_EQ(value.m_nType, EGParamType_Object);
        EXPECT_EQ(value.m_pObject->GetCLSID(), 0x420);
        EXPECT_FALSE(p->GetArrayElement(h.pszList, 2, value));
        EXPECT_FALSE(p->SetArrayElement(h.pszList, 0, value));

        EXPECT_TRUE(p->SwapArrayElements(h.pszList, 0, 1));
        EXPECT_EQ(h.pEvents->GetAt(0)->GetEventID(), EGEventID_Counter);
        EXPECT_FALSE(p->SwapArrayElements(h.pszList, 0, 5));
        EXPECT_TRUE(p->RemoveArrayElement(h.pszList, 0));
        EXPECT_EQ(h.pEvents->GetAt(0)->GetEventID(), EGEventID_LogicVar);
        EXPECT_TRUE(p->ClearArray(h.pszList));
        EXPECT_EQ(h.pEvents->GetCount(), 0);
    }
    EXPECT_EQ(array->GetParamCount(), 1);
    EXPECT_EQ(Utf16ToUtf8(array->GetParamDisplayName(u"m_arrEvents")), "LVM Events");
    EXPECT_EQ(array->GetCLSID(), 0x42E);
    EXPECT_FALSE(chanel->SwapArrayElements(u"m_strAddrObj", 0, 0));
}

// Records carry no length: an element that cannot be read fails the whole read instead of reading the
// bytes after it as the next record.
TEST_F(EventListTest, AnUnknownEventIdInsideAListFailsTheReadWithALogLine)
{
    Held<CGEventArray> array(new CGEventArray);
    CGFile file;
    OpenBytes(file, Bytes().Int(1).Int(2).Raw(CounterRecord(1).s).Int(99).Raw(CounterRecord(2).s).s);
    EXPECT_FALSE(array->LoadBinary(file));
    ASSERT_EQ(array->m_arrEvents.GetCount(), 1);
    EXPECT_TRUE(LogHas("unknown kind 99"));

    // Inside an event's own list the enclosing event fails in turn, and so does its array.
    Bytes replace;
    replace.Int(EGEventID_ReplaceLO).Int(3).Int(0).Int(1).Int(5).Str(u"").Str(u"").Str(u"r").Int(0).Int(0);
    replace.Int(2).Str(u"s").Str(u"n").Str(u"f").Byte(1).Byte(1).Byte(0).Byte(1).Byte(1).Int(0).Int(0);
    replace.Int(1).Int(40).Raw(CounterRecord(3).s).Int(0);
    Held<CGEventArray> outer(new CGEventArray);
    CGFile nested;
    OpenBytes(nested, Bytes().Int(1).Int(2).Raw(replace.s).Raw(CounterRecord(4).s).s, "nested.bin");
    EXPECT_FALSE(outer->LoadBinary(nested));
    EXPECT_EQ(outer->m_arrEvents.GetCount(), 0);
    EXPECT_TRUE(LogHas("unknown kind 40"));
    EXPECT_TRUE(LogHas("kind 10 is corrupt"));

    // At the top the reader still answers the event it read, whatever its block said.
    Held<CGEvent> top(ReadEvent(replace.s));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetEventID(), EGEventID_ReplaceLO);
}

TEST_F(EventListTest, CountsBeyondWhatRemainsOfTheFileFailAtOnce)
{
    Held<CGEventArray> array(new CGEventArray);
    CGFile file;
    OpenBytes(file, Bytes().Int(1).Int(0x7FFFFFFF).Raw(CounterRecord(1).s).s);
    EXPECT_FALSE(array->LoadBinary(file));
    EXPECT_EQ(array->m_arrEvents.GetCount(), 0);
    EXPECT_TRUE(LogHas("2147483647 events cannot fit"));

    // Object IDs of the base block and names of a target list.
    Held<CGEvent> ids(ReadEvent(Bytes()
                                    .Int(EGEventID_Counter)
                                    .Int(3)
                                    .Int(0)
                                    .Int(1)
                                    .Int(1)
                                    .Str(u"")
                                    .Str(u"")
                                    .Str(u"big")
                                    .Int(0)
                                    .Int(1000)
                                    .Int(1)
                                    .Str(u"x")
                                    .s));
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->m_arrStrLOIDS.GetCount(), 0);
    EXPECT_TRUE(LogHas("1000 object IDs cannot fit"));
    Held<CGEvent> targets(ReadEvent(Bytes()
                                        .Int(EGEventID_TargetList)
                                        .Int(3)
                                        .Int(0)
                                        .Int(1)
                                        .Int(1)
                                        .Str(u"")
                                        .Str(u"")
                                        .Str(u"t")
                                        .Int(0)
                                        .Int(0)
                                        .Int(1)
                                        .Int(1)
                                        .Int(5000)
                                        .s));
    ASSERT_TRUE(targets);
    EXPECT_EQ(static_cast<CGTargetListEvent*>(targets.get())->m_arrTargets.GetCount(), 0);
    EXPECT_TRUE(LogHas("5000 target names cannot fit"));
}

// A count below 0 holds no record: nothing follows it, so the reading goes on in step.
TEST_F(EventListTest, NegativeCountsHoldNothingAndTheReadingGoesOn)
{
    // A target-list event whose object IDs and names count -3 and -5, then a counter event, in an
    // event array; an empty array of count -1 after them.
    Bytes targets;
    targets.Int(EGEventID_TargetList).Int(3).Int(0).Int(1).Int(1).Str(u"").Str(u"").Str(u"t").Int(0).Int(-3);
    targets.Int(1).Int(1).Int(-5);
    Held<CGEventArray> array(new CGEventArray);
    Held<CGEventArray> empty(new CGEventArray);
    CGFile file;
    OpenBytes(file, Bytes().Int(1).Int(2).Raw(targets.s).Raw(CounterRecord(7).s).Int(1).Int(-1).s);
    ASSERT_TRUE(array->LoadBinary(file));
    ASSERT_EQ(array->m_arrEvents.GetCount(), 2);
    auto* pTargets = static_cast<CGTargetListEvent*>(array->m_arrEvents.GetAt(0));
    EXPECT_EQ(pTargets->m_arrStrLOIDS.GetCount(), 0);
    EXPECT_EQ(pTargets->m_arrTargets.GetCount(), 0);
    EXPECT_EQ(CounterValue(array->m_arrEvents.GetAt(1)), 7);
    EXPECT_TRUE(empty->LoadBinary(file));
    EXPECT_EQ(empty->m_arrEvents.GetCount(), 0);

    // The presence form likewise.
    CGEventList list;
    CGFile presence;
    OpenBytes(presence, Bytes().Int(-4).s, "presence.bin");
    EXPECT_TRUE(GEEventList_LoadWithPresence(presence, list));
    EXPECT_EQ(list.GetCount(), 0);
}

// A chain of channel-data events, each carrying LVM Events data that holds the next event.
CGChanelDataEvent* MakeChain(int nDepth)
{
    auto* pTop = new CGChanelDataEvent;
    CGChanelDataEvent* pLink = pTop;
    for (int i = 1; i < nDepth; ++i)
    {
        auto* pData = new CGLVMEventChanelData;
        auto* pNext = new CGChanelDataEvent;
        pData->m_arrEvents.Append(pNext);
        pLink->m_pChanelData = pData;
        pLink = pNext;
    }
    return pTop;
}

TEST_F(EventListTest, RecordsNestedTooDeeplyAreRefused)
{
    // Each link below the first nests a channel datum and an event: 17 links stay within the bound of
    // 32 nested records, 18 do not.
    for (const auto& [nLinks, blLoads] : {std::pair{17, true}, std::pair{18, false}})
    {
        SCOPED_TRACE(nLinks);
        Held<CGChanelDataEvent> chain(MakeChain(nLinks));
        const std::string bytes = SaveEvent(chain.get());
        Held<CGEvent> loaded(GELevel_CreateEvent(EGEventID_ChanelData));
        CGFile file;
        OpenBytes(file, bytes.substr(4));
        EXPECT_EQ(loaded->LoadBinary(file), blLoads);
        if (blLoads)
        {
            EXPECT_EQ(SaveEvent(loaded.get()), bytes);
        }
    }
    EXPECT_TRUE(LogHas("nest deeper than 32 records"));
}

} // namespace
