// GUI messages, message arrays and message queues: records, property tables and queue order.

#include <gtest/gtest.h>

#include <string>

#include "Held.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIMessageQueue.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;

namespace
{

using ExpRecordTest::Bytes;
using GUIMessageTest = ExpRecordTest::RecordFileTest;

// Returns the string's text as a std::u16string so that EXPECT_EQ can compare it with a u""
// literal and print both sides when they differ.
std::u16string Text(const CGString& s)
{
    return s.GetText();
}

// Builds a message by value through Set, so each test can state all five fields in one call.
// Callers pass null for the control and user ids to check how empty strings are written.
CGUIMessage3 Msg(const WCHAR* ctrl, int id, int sysCmd, const WCHAR* user, int flags)
{
    CGUIMessage3 msg;
    msg.Set(ctrl, id, sysCmd, user, flags);
    return msg;
}

// Checks that saving writes every message in order and that loading adds to the messages already
// held rather than replacing them.
TEST_F(GUIMessageTest, ArrayRecordWritesEveryMessageAndLoadingAppends)
{
    Held<CGUIMessageArray> array(new CGUIMessageArray);
    ASSERT_TRUE(array->AppendMessage(Msg(u"btn_ok", c_nGUIMsg3_Command, EGUISysCmd3_Hide, u"close", 7)));
    ASSERT_TRUE(array->AppendMessage(Msg(nullptr, c_nGUIMsg3_KeyEsc, EGUISysCmd3_None, nullptr, 0)));

    Bytes expected;
    // The record starts with two words, 1 and then the message count. Each message follows as its
    // message id, system command and flags, then the control id and the user command strings.
    expected.Int(1).Int(2);
    expected.Int(6).Int(6).Int(7).Str(u"btn_ok").Str(u"close");
    // The second message was built with null ids, and it is written as two empty strings, so a
    // null and an empty id look the same on disk.
    expected.Int(4).Int(0).Int(0).Str(u"").Str(u"");
    EXPECT_EQ(WriteWith([&](CGFile& f) { return array->Save(f); }), expected.s);

    // A record of three messages appended to the two already held gives five.
    Bytes three;
    three.Int(1).Int(3);
    for (int i = 0; i < 3; ++i)
        three.Int(c_nGUIMsg3_FillComplete).Int(i).Int(-i).Str(u"fill").Str(u"");
    CGFile in;
    OpenBytes(in, three.s);
    // After the load the array holds 2 + 3 = 5 messages: the two appended earlier at indices 0 and
    // 1, then the loaded ones at 2 to 4.
    ASSERT_TRUE(array->Load(in));
    ASSERT_EQ(array->GetCount(), 5);
    EXPECT_EQ(Text(array->GetMessage(0)->m_strUserCmdID), u"close");
    // Index 4 is the third loaded message, i = 2, so its system command is 2 and its flags are -2.
    EXPECT_EQ(array->GetMessage(4)->m_nMsgID, c_nGUIMsg3_FillComplete);
    EXPECT_EQ(array->GetMessage(4)->m_nSysCmdID, 2);
    EXPECT_EQ(array->GetMessage(4)->m_nFlags, -2);
    // An index one past the last message returns null instead of failing.
    EXPECT_EQ(array->GetMessage(5), nullptr);

    // The file was never opened, so both directions must answer false.
    CGFile closed;
    EXPECT_FALSE(array->Save(closed));
    EXPECT_FALSE(array->Load(closed));
}

// Both counts claim more messages than the single one the bytes hold. The load must fail and leave
// the array empty, with no message from the record kept.
TEST_F(GUIMessageTest, ArrayCountBeyondTheFileReadsNothing)
{
    for (std::int32_t count : {2, 0x7FFFFFFF})
    {
        Bytes record;
        record.Int(1).Int(count).Int(6).Int(0).Int(0).Str(u"a").Str(u"b");
        CGFile in;
        // Each count gets its own file name, so the two passes never reuse one file.
        OpenBytes(in, record.s, "count" + std::to_string(count));
        Held<CGUIMessageArray> array(new CGUIMessageArray);
        EXPECT_FALSE(array->Load(in)) << count;
        EXPECT_EQ(array->GetCount(), 0) << count;
    }
}

// CopyFrom throws away the target's old messages and holds separate copies of the source's
// messages. Clone, taken later, copies the source as it stands at that moment.
TEST_F(GUIMessageTest, CopyAndCloneHoldCopiesOfEveryMessage)
{
    Held<CGUIMessageArray> source(new CGUIMessageArray);
    source->AppendMessage(Msg(u"a", 2, 0, u"x", 1));
    source->AppendMessage(Msg(u"b", 3, 0, u"y", 2));

    Held<CGUIMessageArray> copy(new CGUIMessageArray);
    copy->AppendMessage(Msg(u"old", 1, 0, nullptr, 0));
    ASSERT_TRUE(copy->CopyFrom(source.get()));
    ASSERT_EQ(copy->GetCount(), 2);
    // The pointers differ, so the copy owns new message objects rather than sharing the source's.
    EXPECT_NE(copy->m_arrMessages.GetAt(0), source->m_arrMessages.GetAt(0));
    EXPECT_EQ(Text(copy->GetMessage(1)->m_strCtrlID), u"b");
    // The source is changed after the copy was made, so the copy must still read "b". The clone
    // made next must read "changed".
    source->GetMessage(1)->m_strCtrlID.Assign(u"changed");
    EXPECT_EQ(Text(copy->GetMessage(1)->m_strCtrlID), u"b");

    Held<CEditParams> clone(source->Clone());
    auto* clonedArray = static_cast<CGUIMessageArray*>(clone->GetObjectPtr());
    ASSERT_EQ(clonedArray->GetCount(), 2);
    EXPECT_EQ(Text(clonedArray->GetMessage(1)->m_strCtrlID), u"changed");

    // From itself the array keeps its messages (emptied first, it would have lost them).
    EXPECT_TRUE(source->CopyFrom(source.get()));
    ASSERT_EQ(source->GetCount(), 2);
    EXPECT_EQ(Text(source->GetMessage(0)->m_strCtrlID), u"a");

    // A null source answers false, yet the target has already been emptied, as the count of 0
    // shows.
    EXPECT_FALSE(copy->CopyFrom(nullptr));
    EXPECT_EQ(copy->GetCount(), 0);
}

// Checks the parameter table of a single message object: five entries, their labels and types, and
// the enumerations for the message id and the system command.
TEST(GUIMessageParams, MessageObjectListsFiveEntriesWithTheirEnumerations)
{
    Held<CGUIMessage3CPI> msg(new CGUIMessage3CPI);
    EXPECT_EQ(msg->GetCLSID(), 0x717);
    ASSERT_EQ(msg->GetParamCount(), 5);
    const struct
    {
        const char16_t* name;
        const char16_t* label;
        EGParamType type;
    } entries[] = {
        {u"m_strCtrlID", u"Ctrl ID", EGParamType_String},
        {u"m_nMsgID", u"Message ID", EGParamType_Enum},
        {u"m_nSysCmdID", u"System Command", EGParamType_Enum},
        {u"m_strUserCmdID", u"User Command", EGParamType_String},
        {u"m_nFlags", u"Flags", EGParamType_Int},
    };
    // Names are looked up by index, while labels and types are looked up by name, so both kinds of
    // lookup are checked against the same table.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::u16string(msg->GetParamName(i)), entries[i].name);
        EXPECT_EQ(std::u16string(msg->GetParamDisplayName(entries[i].name)), entries[i].label);
        EXPECT_EQ(msg->GetParamType(entries[i].name), entries[i].type);
    }

    EXPECT_EQ(msg->GetEnumCount(u"m_nMsgID"), 15);
    EXPECT_EQ(msg->GetEnumCount(u"m_nSysCmdID"), 17);
    EXPECT_EQ(msg->GetEnumValueType(u"m_nMsgID"), EGParamType_Int);
    EXPECT_EQ(std::u16string(msg->GetEnumNames(u"m_nMsgID")[14]), u"c_nGUIMsg3_CreateWnd");
    EXPECT_EQ(std::u16string(msg->GetEnumNames(u"m_nSysCmdID")[11]), u"Invert Show//Hide");
    EXPECT_EQ(msg->GetEnumValues(u"m_nSysCmdID")[16], 16);
    // A parameter that is not an enumeration reports zero enumeration entries.
    EXPECT_EQ(msg->GetEnumCount(u"m_nFlags"), 0);

    // Ints and enumerations take type 3, strings type 10; anything else changes nothing.
    CEditParamValue value;
    value.SetInt(c_nGUIMsg3_Command);
    EXPECT_TRUE(msg->SetParam(u"m_nMsgID", value));
    value.SetString(u"btn");
    EXPECT_TRUE(msg->SetParam(u"m_strCtrlID", value));
    // A string value does not set the integer flags, and the float values below set no field.
    EXPECT_FALSE(msg->SetParam(u"m_nFlags", value));
    value.SetFloat(2.0f);
    EXPECT_FALSE(msg->SetParam(u"m_nSysCmdID", value));
    EXPECT_FALSE(msg->SetParam(u"m_strUserCmdID", value));
    EXPECT_FALSE(msg->SetParam(u"unknown", value));
    // Only the two accepted sets changed the message. The system command keeps its starting value
    // of 0, because the float set was refused.
    EXPECT_EQ(msg->m_Msg.m_nMsgID, c_nGUIMsg3_Command);
    EXPECT_EQ(msg->m_Msg.m_nSysCmdID, 0);

    CEditParamValue got;
    ASSERT_TRUE(msg->GetParam(u"m_nMsgID", got));
    EXPECT_EQ(got.m_nType, EGParamType_Int);
    EXPECT_EQ(got.m_nValue, c_nGUIMsg3_Command);
    ASSERT_TRUE(msg->GetParam(u"m_strCtrlID", got));
    EXPECT_EQ(got.m_nType, EGParamType_String);
    EXPECT_EQ(std::u16string(got.GetString()), u"btn");

    // The clone keeps the class id and carries a copy of the message, including the control id set
    // through SetParam.
    Held<CEditParams> clone(msg->Clone());
    EXPECT_EQ(clone->GetCLSID(), 0x717);
    EXPECT_EQ(Text(static_cast<CGUIMessage3CPI*>(clone->GetObjectPtr())->m_Msg.m_strCtrlID), u"btn");
}

// Checks the array's one array parameter as the editor sees it: adding, reading, swapping,
// removing and clearing the messages. Set, insert and find are refused.
TEST(GUIMessageParams, ArrayPropertyWorksOnTheMessageList)
{
    Held<CGUIMessageArray> array(new CGUIMessageArray);
    const WCHAR* name = u"m_arrMessages";
    EXPECT_EQ(array->GetCLSID(), 0x718);
    ASSERT_EQ(array->GetParamCount(), 1);
    EXPECT_EQ(std::u16string(array->GetParamDisplayName(name)), u"Messages");
    EXPECT_EQ(array->GetParamType(name), EGParamType_Array);
    EXPECT_EQ(array->GetArrayElementType(name), EGParamType_Object);
    // A name other than the array's own gives a size of -1.
    EXPECT_EQ(array->GetArraySize(u"other"), -1);

    // Each add returns 1, not the new index, while the size grows by one each time.
    EXPECT_EQ(array->AddArrayElement(name), 1);
    EXPECT_EQ(array->AddArrayElement(name), 1);
    EXPECT_EQ(array->GetArraySize(name), 2);
    // This marks the first message, so the swap and the remove below can be followed by its
    // message id.
    array->GetMessage(0)->m_nMsgID = 2;

    CEditParamValue value;
    // The element comes back as the stored object pointer itself, not a copy.
    ASSERT_TRUE(array->GetArrayElement(name, 0, value));
    EXPECT_EQ(value.m_nType, EGParamType_Object);
    EXPECT_EQ(value.m_pObject, array->m_arrMessages.GetAt(0));
    CEditParamValue untouched;
    // An index past the end still answers true, but it leaves the value as it was constructed,
    // with a null object.
    EXPECT_TRUE(array->GetArrayElement(name, 9, untouched));
    EXPECT_EQ(untouched.m_pObject, nullptr);

    EXPECT_TRUE(array->SwapArrayElements(name, 0, 1));
    EXPECT_EQ(array->GetMessage(1)->m_nMsgID, 2);
    // Index 2 is past the end of a two-element list, so the swap is refused.
    EXPECT_FALSE(array->SwapArrayElements(name, 0, 2));
    EXPECT_FALSE(array->SetArrayElement(name, 0, value));
    EXPECT_FALSE(array->InsertArrayElement(name, 0));
    EXPECT_EQ(array->FindArrayValue(name, value), -1);

    // Removing index 0 moves the marked message, which the swap had placed at 1, down to 0.
    EXPECT_TRUE(array->RemoveArrayElement(name, 0));
    EXPECT_EQ(array->GetMessage(0)->m_nMsgID, 2);
    EXPECT_TRUE(array->ClearArray(name));
    EXPECT_EQ(array->GetArraySize(name), 0);
}

// Checks that the queue gives messages back first in, first out, through a single record that each
// Take overwrites.
TEST(GUIMessageQueue, MessagesLeaveInArrivalOrder)
{
    CGUIMessageQueue queue;
    EXPECT_EQ(queue.Take(), nullptr);
    for (int i = 0; i < 20; ++i) // past the grow step
        ASSERT_TRUE(queue.Append(i % 2 ? u"odd" : nullptr, c_nGUIMsg3_Command, i, u"u", i * 10));
    ASSERT_EQ(queue.GetCount(), 20);

    CGUIMessage3* first = queue.Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nSysCmdID, 0);
    // Message 0 was appended with a null control id, and it comes out empty.
    EXPECT_TRUE(first->m_strCtrlID.IsEmpty());
    CGUIMessage3* second = queue.Take();
    EXPECT_EQ(second, first); // the one scratch record, overwritten by each take
    EXPECT_EQ(second->m_nSysCmdID, 1);
    EXPECT_EQ(Text(second->m_strCtrlID), u"odd");
    // The second take is message 1, so its flags are 1 * 10 = 10.
    EXPECT_EQ(second->m_nFlags, 10);
    // Two of the twenty have been taken, leaving 18, and the head is now message 2.
    EXPECT_EQ(queue.GetCount(), 18);
    EXPECT_EQ(queue.GetAt(0)->m_nSysCmdID, 2);

    queue.Clear();
    EXPECT_EQ(queue.Take(), nullptr);
    // After Clear the queue takes new messages and returns them as before.
    ASSERT_TRUE(queue.Append(nullptr, 1, 2, nullptr, 3));
    EXPECT_EQ(queue.Take()->m_nFlags, 3);
    queue.Destroy();
    EXPECT_EQ(queue.GetCount(), 0);
}

} // namespace
