// Channel data: the four kinds' records, copies and clones, property tables, and the factory functions
// that the holders of channel data use.

#include <gtest/gtest.h>

#include <string>

#include "LevelRecordTest.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdStringChanelData.h"
#include "level/CounterEvent.h"
#include "level/GUIButtonChanelData.h"
#include "level/GUIMsgChanelData.h"
#include "level/LVMEventChanelData.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::ParamText;

namespace
{

// The base fixture supplies SaveChanel, ReadChanel, OpenBytes, Remaining and LogHas, which these
// tests use to turn data into bytes and back.
class ChanelDataTest : public LevelTest::LevelRecordTest
{
};

// There is one row per kind: the kind number, the name the factory reports and the number of
// editable properties.
struct ChanelRow
{
    int nKind;
    const char* pszName;
    int nEntries;
};

// The rows are kept in index order, so row i must match GEChanel_GetKindByIndex(i).
const ChanelRow s_Kinds[] = {
    {1, "LVM Events", 9},
    {2, "GUI Button", 13},
    {3, "Command String", 10},
    {4, "GUI Message", 9},
};

TEST_F(ChanelDataTest, EveryKindFilledInEveryFieldRoundTripsAndClonesByteForByte)
{
    for (int i = 0; i < 4; ++i)
    {
        const ChanelRow& row = s_Kinds[i];
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(GEChanel_GetKindByIndex(i), row.nKind);
        EXPECT_EQ(Utf16ToUtf8(GEChanel_GetKindName(row.nKind)), row.pszName);

        Held<CGChanelData> data(GEChanel_CreateChanelData(row.nKind));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->GetKind(), row.nKind);
        // The CLSID is 0x800 plus the kind, so GUI Button (kind 2) answers 0x802.
        EXPECT_EQ(data->GetCLSID(), 0x800 + row.nKind);
        EXPECT_EQ(data->GetParamCount(), row.nEntries);
        EXPECT_EQ(ParamText(data.get(), u"m_nMethod"), "1"); // "Method Send"
        EXPECT_EQ(ParamText(data.get(), u"m_nHdl"), "0");    // "To System"

        // After filling, the method reads 2 and the handler 1, both different from the defaults
        // checked above.
        LevelTest::FillProperties(data.get(), row.nKind, 2);
        EXPECT_EQ(ParamText(data.get(), u"m_nMethod"), "2");
        EXPECT_EQ(ParamText(data.get(), u"m_nHdl"), "1");
        // The saved bytes are read back and saved again; equal bytes mean no field is lost or
        // changed in the round trip.
        const std::string saved = SaveChanel(data.get());
        Held<CGChanelData> loaded(ReadChanel(saved));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(SaveChanel(loaded.get()), saved);
        // Each property is also compared by its text, leaving out object-typed properties.
        for (int p = 0; p < data->GetParamCount(); ++p)
        {
            const WCHAR* pszName = data->GetParamName(p);
            if (data->GetParamType(pszName) != EGParamType_Object)
            {
                EXPECT_EQ(ParamText(loaded.get(), pszName), ParamText(data.get(), pszName))
                    << Utf16ToUtf8(pszName);
            }
        }
        // A clone must write exactly the bytes of its source.
        Held<CGChanelData> clone(data->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(SaveChanel(clone.get()), saved);
    }
    // Only indices 0 to 3 and kinds 1 to 4 are valid; anything outside answers -1 or null.
    EXPECT_EQ(GEChanel_GetKindByIndex(4), -1);
    EXPECT_EQ(GEChanel_GetKindByIndex(-1), -1);
    EXPECT_EQ(GEChanel_GetKindName(0), nullptr);
    EXPECT_EQ(GEChanel_GetKindName(5), nullptr);
    EXPECT_EQ(GEChanel_CreateChanelData(0), nullptr);
    EXPECT_EQ(GEChanel_CreateChanelData(5), nullptr);
}

TEST_F(ChanelDataTest, RecordLayoutOfTheCommandStringKind)
{
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_nMethod = EGChanelMethod_Post;
    data->m_nHdl = EGChanelHdl_ToObject;
    data->m_strAddrPath.Assign(u"wnd");
    data->m_strAddrObj.Assign(u"bar");
    data->m_strCmd.Assign(u"text");
    data->m_strCmd2.Assign(u"set_active_tab");
    // The record is the kind word 3, a word 1, the method 2 and handler 1 set above, the two
    // address strings, another word 1, then the two command strings.
    const std::string expected = Bytes()
                                     .Int(3)
                                     .Int(1)
                                     .Int(2)
                                     .Int(1)
                                     .Str(u"wnd")
                                     .Str(u"bar")
                                     .Int(1)
                                     .Str(u"text")
                                     .Str(u"set_active_tab")
                                     .s;
    EXPECT_EQ(SaveChanel(data.get()), expected);

    // The reader consumes only the kind word of a kind outside 1..4; a closed file gives nothing.
    CGFile file;
    OpenBytes(file, Bytes().Int(5).Int(1).s);
    // The kind word 5 is consumed and the following word 1 is left, so 4 bytes remain.
    EXPECT_EQ(GEChanel_ReadChanelData(file), nullptr);
    EXPECT_EQ(Remaining(file), 4);
    CGFile closed;
    EXPECT_EQ(GEChanel_ReadChanelData(closed), nullptr);
    // Saving into a file that was never opened answers false.
    EXPECT_FALSE(data->SaveBinary(closed));
}

TEST_F(ChanelDataTest, LVMEventsCopyAppendsTheSameEventsAndCloneHoldsThem)
{
    Held<CGLVMEventChanelData> source(new CGLVMEventChanelData);
    source->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Counter);
    source->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Cmd);
    Held<CGLVMEventChanelData> target(new CGLVMEventChanelData);
    target->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Sound);
    CGEvent* pShared = source->m_arrEvents.GetAt(0);
    // The count is taken before the copy so that exactly one added reference can be checked.
    const int nRefs = pShared->GetRefCount();

    // CopyFrom appends the source's events after the target's own Sound event and shares the same
    // event objects instead of making new ones.
    EXPECT_TRUE(target->CopyFrom(source.get()));
    ASSERT_EQ(target->m_arrEvents.GetCount(), 3);
    EXPECT_EQ(target->m_arrEvents.GetAt(0)->GetEventID(), EGEventID_Sound);
    EXPECT_EQ(target->m_arrEvents.GetAt(1), pShared);
    EXPECT_EQ(pShared->GetRefCount(), nRefs + 1);

    // The clone holds the source's event pointers themselves, in the same order.
    Held<CGChanelData> clone(source->Clone());
    auto* pClone = static_cast<CGLVMEventChanelData*>(clone.get());
    ASSERT_EQ(pClone->m_arrEvents.GetCount(), 2);
    EXPECT_EQ(pClone->m_arrEvents.GetAt(0), pShared);
    EXPECT_EQ(pClone->m_arrEvents.GetAt(1), source->m_arrEvents.GetAt(1));

    // From another kind only the address part is copied.
    Held<CGCmdStringChanelData> other(new CGCmdStringChanelData);
    other->m_strAddrObj.Assign(u"ctrl");
    // A datum of another kind answers false, yet its address fields are still copied, and the
    // events stay at three.
    EXPECT_FALSE(target->CopyFrom(other.get()));
    EXPECT_EQ(ParamText(target.get(), u"m_strAddrObj"), "ctrl");
    EXPECT_EQ(target->m_arrEvents.GetCount(), 3);
    EXPECT_FALSE(target->CopyFrom(nullptr));

    CEditParamValue value;
    value.SetInt(0);
    // The events array cannot be set from an int value.
    EXPECT_FALSE(target->SetParam(u"m_arrEvents", value));
    // Clear empties both the events and the address fields.
    target->Clear();
    EXPECT_EQ(target->m_arrEvents.GetCount(), 0);
    EXPECT_EQ(ParamText(target.get(), u"m_strAddrObj"), "");
}

// Copied from itself a datum keeps what it holds: the GUI Message datum its messages (an array emptied
// first would lose them), the GUI Button datum its channel ID and return data.
TEST_F(ChanelDataTest, ADatumCopiedFromItselfKeepsWhatItHolds)
{
    Held<CGGUIMsgChanelData> msg(new CGGUIMsgChanelData);
    ASSERT_TRUE(msg->m_parrGUIMsg->AppendMessage(CGUIMessage3{}));
    ASSERT_TRUE(msg->m_parrGUIMsg->AppendMessage(CGUIMessage3{}));
    // The pointer is kept to prove that the self-copy does not replace the array.
    CGUIMessageArray* pArray = msg->m_parrGUIMsg;
    EXPECT_TRUE(msg->CopyFrom(msg.get()));
    EXPECT_EQ(msg->m_parrGUIMsg, pArray);
    EXPECT_EQ(msg->m_parrGUIMsg->GetCount(), 2);

    Held<CGGUIButtonChanelData> button(new CGGUIButtonChanelData);
    button->m_strChanelID.Assign(u"chan");
    // A return datum of kind CmdString exists before the self-copy, so its kind can be checked
    // after it.
    ASSERT_TRUE(button->CreateParamObject(u"m_pReturnChanelData", EGChanelKind_CmdString));
    EXPECT_TRUE(button->CopyFrom(button.get()));
    EXPECT_EQ(std::u16string(button->m_strChanelID.GetText()), u"chan");
    ASSERT_NE(button->m_pReturnChanelData, nullptr);
    EXPECT_EQ(button->m_pReturnChanelData->GetKind(), EGChanelKind_CmdString);
}

TEST_F(ChanelDataTest, AbsentReturnDataAndMessageArraysLoadBackEmpty)
{
    // A GUI Button record whose presence word is 0 ends there.
    const std::string button =
        Bytes().Int(2).Int(1).Int(1).Int(0).Str(u"").Str(u"").Int(1).Str(u"chan").Int(5).Byte(1).Int(0).s;
    Held<CGChanelData> data(ReadChanel(button));
    ASSERT_TRUE(data);
    auto* pButton = static_cast<CGGUIButtonChanelData*>(data.get());
    EXPECT_EQ(pButton->m_pReturnChanelData, nullptr);
    EXPECT_EQ(pButton->m_nCmdFlags, 5);
    EXPECT_TRUE(pButton->m_blVisible);
    // Saving again gives the same bytes, so presence 0 is written back when there is no return
    // data.
    EXPECT_EQ(SaveChanel(data.get()), button);

    // A GUI Message record whose presence word is 0 keeps its empty array.
    const std::string message = Bytes().Int(4).Int(1).Int(1).Int(0).Str(u"").Str(u"").Int(1).Int(0).s;
    Held<CGChanelData> msg(ReadChanel(message));
    ASSERT_TRUE(msg);
    auto* pMsg = static_cast<CGGUIMsgChanelData*>(msg.get());
    ASSERT_NE(pMsg->m_parrGUIMsg, nullptr);
    EXPECT_EQ(pMsg->m_parrGUIMsg->GetCount(), 0);

    // Cleared, it holds no array and writes presence 0; reading a present array makes one again.
    pMsg->Clear();
    EXPECT_EQ(pMsg->m_parrGUIMsg, nullptr);
    EXPECT_EQ(SaveChanel(msg.get()), message);
    // A datum copying from the cleared one keeps its own array, emptied.
    Held<CGGUIMsgChanelData> copy(new CGGUIMsgChanelData);
    copy->m_parrGUIMsg->AppendMessage(CGUIMessage3{});
    CGUIMessageArray* pOwnArray = copy->m_parrGUIMsg;
    EXPECT_TRUE(copy->CopyFrom(pMsg));
    EXPECT_EQ(copy->m_parrGUIMsg, pOwnArray);
    EXPECT_EQ(copy->m_parrGUIMsg->GetCount(), 0);
    // A copy into the cleared datum makes it an array first.
    copy->m_parrGUIMsg->AppendMessage(CGUIMessage3{});
    EXPECT_TRUE(pMsg->CopyFrom(copy.get()));
    ASSERT_NE(pMsg->m_parrGUIMsg, nullptr);
    EXPECT_EQ(pMsg->m_parrGUIMsg->GetCount(), 1);
    // The datum is cleared again so that LoadBinary starts with no array and must make one.
    pMsg->Clear();
    CGFile file;
    // LoadBinary is called on an existing datum, so these bytes begin after the kind word that the
    // records above start with.
    OpenBytes(file, Bytes()
                        .Int(1)
                        .Int(1)
                        .Int(0)
                        .Str(u"")
                        .Str(u"")
                        .Int(1)
                        .Int(3)
                        .Int(1)
                        .Int(1)
                        .Int(6)
                        .Int(0)
                        .Int(0)
                        .Str(u"c")
                        .Str(u"u")
                        .s);
    ASSERT_TRUE(pMsg->LoadBinary(file));
    ASSERT_NE(pMsg->m_parrGUIMsg, nullptr);
    EXPECT_EQ(pMsg->m_parrGUIMsg->GetCount(), 1);
}

TEST_F(ChanelDataTest, ReturnDataIsAChanelDataObjectPropertyAndTheDeleteButtonDropsIt)
{
    Held<CGGUIButtonChanelData> button(new CGGUIButtonChanelData);
    const WCHAR* pszReturn = u"m_pReturnChanelData";
    // Return data may be of any of the four channel kinds: class 0 has id 1, and class 3 is named
    // GUI Message.
    ASSERT_EQ(button->GetParamClassCount(pszReturn), 4);
    EXPECT_EQ(button->GetParamClassIDAt(pszReturn, 0), 1);
    EXPECT_EQ(Utf16ToUtf8(button->GetParamClassNameAt(pszReturn, 3)), "GUI Message");
    ASSERT_TRUE(button->CreateParamObject(pszReturn, EGChanelKind_GUIButton));
    // A kind of no channel data lets go of the held datum and makes none.
    EXPECT_FALSE(button->CreateParamObject(pszReturn, 9));
    EXPECT_EQ(button->m_pReturnChanelData, nullptr);
    ASSERT_TRUE(button->CreateParamObject(pszReturn, EGChanelKind_CmdString));
    ASSERT_NE(button->m_pReturnChanelData, nullptr);
    EXPECT_EQ(button->m_pReturnChanelData->GetKind(), EGChanelKind_CmdString);

    // Only channel data can be set; the value's object is held.
    CEditParamValue value;
    Held<CGEvent> event(new CGCounterEvent);
    value.SetObject(event.get());
    // An event is not channel data, so setting it fails.
    EXPECT_FALSE(button->SetParam(pszReturn, value));
    Held<CGChanelData> lvm(GEChanel_CreateChanelData(EGChanelKind_LVMEvents));
    value.SetObject(lvm.get());
    // Channel data is taken as given: the button then holds that very object, and reading the
    // property gives it back.
    EXPECT_TRUE(button->SetParam(pszReturn, value));
    EXPECT_EQ(button->m_pReturnChanelData, lvm.get());
    CEditParamValue read;
    ASSERT_TRUE(button->GetParam(pszReturn, read));
    EXPECT_EQ(read.m_pObject, lvm.get());

    // The delete button drops the return data, answers false and reads as true.
    CEditParamValue press;
    press.SetBool(true);
    EXPECT_FALSE(button->SetParam(u"cmd_del_chanel", press));
    EXPECT_EQ(button->m_pReturnChanelData, nullptr);
    EXPECT_EQ(ParamText(button.get(), u"cmd_del_chanel"), "true");

    // A name of no property reads as true and leaves the value untouched; setting it fails.
    CEditParamValue untouched;
    untouched.SetInt(42);
    EXPECT_TRUE(button->GetParam(u"no_such_name", untouched));
    EXPECT_EQ(untouched.m_nValue, 42);
    EXPECT_FALSE(button->SetParam(u"no_such_name", untouched));
    // The enum names are checked as the code spells them.
    EXPECT_EQ(button->GetFlagCount(u"m_nCmdFlags"), 3);
    EXPECT_EQ(button->GetEnumCount(u"m_nMethod"), 3);
    EXPECT_EQ(Utf16ToUtf8(button->GetEnumNames(u"m_nMethod")[0]), "Do Noting");
    EXPECT_EQ(button->GetEnumCount(u"m_nHdl"), 2);
}

TEST_F(ChanelDataTest, AnUnknownKindInsideARecordFailsTheEnclosingRead)
{
    // GUI Button data whose return data has kind 9.
    const std::string bytes = Bytes()
                                  .Int(2)
                                  .Int(1)
                                  .Int(1)
                                  .Int(0)
                                  .Str(u"")
                                  .Str(u"")
                                  .Int(1)
                                  .Str(u"")
                                  .Int(0)
                                  .Byte(0)
                                  .Int(1)
                                  .Int(9)
                                  .Int(1)
                                  .s;
    CGFile file;
    // LoadBinary reads a datum that already exists, so the leading kind word is dropped.
    OpenBytes(file, bytes.substr(4));
    Held<CGChanelData> button(GEChanel_CreateChanelData(EGChanelKind_GUIButton));
    // The unknown kind in the return data fails the button's own load and is logged.
    EXPECT_FALSE(button->LoadBinary(file));
    EXPECT_TRUE(LogHas("Chanel data record of unknown kind 9"));
    // The top-level reader answers the datum all the same.
    Held<CGChanelData> top(ReadChanel(bytes));
    EXPECT_TRUE(top);
}

} // namespace
