// The twenty-two event kinds: the kind table, records of every kind filled in every field, the layout
// of each kind's block, old versions, and the kinds' own property rules.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelRecordTest.h"
#include "level/AddToInventoryEvent.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdEvent.h"
#include "level/CreatePSLOEvent.h"
#include "level/EventFactory.h"
#include "level/ISpyEvent.h"
#include "level/LogicEvent.h"
#include "level/MoveEvent.h"
#include "level/ObjectIDStem.h"
#include "level/ReplaceLOEvent.h"
#include "level/ShowDialogEvent.h"
#include "level/SoundEvent.h"
#include "level/TargetListEvent.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::ParamText;

namespace
{

// The fixture adds no members of its own to LevelRecordTest.
class EventKindsTest : public LevelTest::LevelRecordTest
{
};

// One row per kind gives its ID and class ID, the name GetEventTypeName returns, and the default
// event name. It also gives the constructor's frame addressing and handler, the number of entries
// GetParamCount reports, and the version word the kind writes first in its own block.
struct KindRow
{
    int nEventID;
    int nCLSID;
    const char* pszKindName;
    const char16_t* pszDefaultName;
    int nFrameAddr;
    int nHandler;
    int nEntries;
    int nKindVersion;
};

// Short aliases keep each table row on one line.
constexpr int CUR = EGEventFrameAddr_ToCurrent;
constexpr int SYS = EGEventFrameAddr_ToSystem;
constexpr int LOID = EGEventHandler_ToLOID;
constexpr int HSYS = EGEventHandler_ToSystem;
constexpr int FRAME = EGEventHandler_ToFrame;

// Rows stand in event-ID order, so row i describes ID i; the loops walk the rows, but each row's
// ID column must still match its kind.
const KindRow s_Kinds[] = {
    {0, 0x419, "CmdEvent", u"cmd_event_", SYS, HSYS, 18, 3},
    {1, 0x41A, "LogicEvent", u"logic_event_", CUR, LOID, 17, 2},
    {2, 0x41B, "SoundEvent", u"snd_event_", CUR, LOID, 15, 1},
    {3, 0x41C, "AnimationEvent", u"anim_event_", CUR, LOID, 15, 1},
    {4, 0x41D, "CmdStringEvent", u"cmdstr_event_", CUR, LOID, 15, 2},
    {5, 0x41E, "CreatePSLOEvent", u"create_ps_event_", CUR, HSYS, 19, 2},
    {6, 0x41F, "CounterEvent", u"counter_event_", CUR, LOID, 14, 1},
    {7, 0x420, "LogicVarEvent", u"logicvar_event_", CUR, FRAME, 15, 1},
    {8, 0x421, "MoveEvent", u"move_event_", CUR, LOID, 20, 3},
    {9, 0x425, "CloneTemplateLOEvent", u"clone_obj_event_", CUR, HSYS, 18, 2},
    {10, 0x426, "ReplaceLOEvent", u"replace_obj_event_", CUR, HSYS, 29, 3},
    {11, 0x428, "AddToInventoryEvent", u"add_to_inv_obj_event_", CUR, HSYS, 28, 3},
    {12, 0x42A, "AppearLO Event", u"appear_", CUR, LOID, 22, 1},
    {13, 0x422, "ChangePropertyEvent", u"change_event_", CUR, LOID, 24, 5},
    {14, 0x423, "ShowDialogEvent", u"show_dialog_event_", SYS, HSYS, 19, 2},
    {15, 0x424, "SetHintRuleEvent", u"hint_event_", CUR, HSYS, 14, 1},
    {16, 0x427, "AutoReplaceLOEvent", u"autoreplace_obj_event_", CUR, HSYS, 30, 3},
    {17, 0x429, "AutoAddToInventoryEvent", u"autoadd_to_inv_obj_event_", CUR, HSYS, 27, 1},
    {18, 0x42B, "RuleParamsEvent", u"rule_event_", CUR, LOID, 15, 1},
    {19, 0x42C, "ChanelDataEvent", u"chanel_event_", SYS, HSYS, 15, 1},
    {20, 0x42D, "TargetList Event", u"targetlist_event_", CUR, LOID, 15, 1},
    {21, 0x42B, "ISpy Event", u"ispy_event_", CUR, FRAME, 18, 4},
};

// Reads a little-endian 32-bit signed word at offset. For example, bytes 01 00 00 80 give
// 0x80000001, which is negative as int32. operator[] is unchecked, so offset + 4 must not exceed
// the string's size.
std::int32_t IntAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Walks every kind through the factory, default routing, the shape of its property list, and where
// the kind version lands in a saved fresh event.
TEST_F(EventKindsTest, KindTableGivesEachKindItsClassNamesRoutingEntriesAndVersion)
{
    EXPECT_EQ(GELevel_GetEventTypeCount(), 22);
    for (const KindRow& row : s_Kinds)
    {
        // SCOPED_TRACE tags each failure with the kind name.
        SCOPED_TRACE(row.pszKindName);
        EXPECT_EQ(Utf16ToUtf8(GELevel_GetEventTypeName(row.nEventID)), row.pszKindName);
        Held<CGEvent> event(GELevel_CreateEvent(row.nEventID));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->GetEventID(), row.nEventID);
        EXPECT_EQ(event->GetCLSID(), row.nCLSID);
        EXPECT_EQ(std::u16string(event->m_strEventName.GetText()), row.pszDefaultName);
        EXPECT_EQ(event->m_nFrameAddr, row.nFrameAddr);
        EXPECT_EQ(event->m_nEventHandler, row.nHandler);
        EXPECT_FALSE(event->IsProcessed());
        EXPECT_EQ(ParamText(event.get(), u"m_nEventID"), row.pszKindName);

        ASSERT_EQ(event->GetParamCount(), row.nEntries);
        // For every kind in the table, entry 10 is the common-properties group caption. The kind's
        // own group caption follows at 11, except for AppearLO, where it stands at 17.
        EXPECT_EQ(std::u16string(event->GetParamName(10)), u"__Common properties");
        const std::u16string caption = event->GetParamName(row.nEventID == EGEventID_AppearLO ? 17 : 11);
        EXPECT_EQ(event->GetParamType(caption.c_str()), EGParamType_GroupBegin);
        // The last entry closes that group under the caption's name with "__" in front, and the
        // index one past the last gives null.
        EXPECT_EQ(std::u16string(event->GetParamName(row.nEntries - 1)), u"__" + caption);
        EXPECT_EQ(event->GetParamType(event->GetParamName(row.nEntries - 1)), EGParamType_GroupEnd);
        EXPECT_EQ(event->GetParamName(row.nEntries), nullptr);

        // The kind's version word follows the base block (the appear block follows the logic block).
        const std::string bytes = SaveEvent(event.get());
        // The 40 bytes are ten words: ID, version, variable flag, frame addressing, handler, one
        // leading word per string, the available flag and the zero list count. Only the event name
        // has characters, two bytes each, so CounterEvent's 14-character "counter_event_" puts its
        // kind version at 40 + 28 = 68. The offset relies on the fresh event's frame path and
        // object ID being empty.
        std::size_t offset = 40 + 2 * event->m_strEventName.GetLength();
        // AppearLO writes the logic block first, a version word and four masks, so its own version
        // word comes 20 bytes later.
        if (row.nEventID == EGEventID_AppearLO)
            offset += 5 * 4;
        // The first word of every record is the event ID.
        EXPECT_EQ(IntAt(bytes, 0), row.nEventID);
        EXPECT_EQ(IntAt(bytes, offset), row.nKindVersion);
    }
    // IDs outside 0..21 have no name and create no event.
    EXPECT_EQ(GELevel_GetEventTypeName(22), nullptr);
    EXPECT_EQ(GELevel_GetEventTypeName(-1), nullptr);
    EXPECT_EQ(GELevel_CreateEvent(22), nullptr);
    EXPECT_EQ(GELevel_CreateEvent(-1), nullptr);
}

// Every kind filled in every field (nested events and payloads included) is saved, read and saved
// again to the same bytes, reads back the same properties, and its clone saves the same bytes.
TEST_F(EventKindsTest, EveryKindFilledInEveryFieldRoundTripsAndClonesByteForByte)
{
    for (const KindRow& row : s_Kinds)
    {
        SCOPED_TRACE(row.pszKindName);
        // fresh keeps the constructor defaults, the reference that every filled property must
        // differ from.
        Held<CGEvent> fresh(GELevel_CreateEvent(row.nEventID));
        Held<CGEvent> event(GELevel_CreateEvent(row.nEventID));
        LevelTest::FillProperties(event.get(), row.nEventID + 3, 2);
        // For the target list, each name held in the array gets "_target" appended in place
        // through its pointer.
        if (row.nEventID == EGEventID_TargetList)
            for (CGString* pName : static_cast<CGTargetListEvent*>(event.get())->m_arrTargets)
                pName->Append(u"_target");

        // Every property now differs from the constructor's.
        for (int i = 0; i < event->GetParamCount(); ++i)
        {
            // Arrays are compared by size, object slots by being non-null, and other values by
            // their text. Group markers, help text and the fixed event ID are skipped.
            const WCHAR* pszName = event->GetParamName(i);
            const EGParamType nType = event->GetParamType(pszName);
            if (nType == EGParamType_Array)
            {
                EXPECT_NE(event->GetArraySize(pszName), fresh->GetArraySize(pszName)) << Utf16ToUtf8(pszName);
            }
            else if (nType == EGParamType_Object)
            {
                CEditParamValue held;
                event->GetParam(pszName, held);
                EXPECT_NE(held.m_pObject, nullptr) << Utf16ToUtf8(pszName);
            }
            else if (nType != EGParamType_GroupBegin && nType != EGParamType_GroupEnd &&
                     nType != EGParamType_HelpText && !GEParams_NameEquals(pszName, u"m_nEventID"))
            {
                EXPECT_NE(ParamText(event.get(), pszName), ParamText(fresh.get(), pszName))
                    << Utf16ToUtf8(pszName);
            }
        }

        // Reading the saved bytes and saving again must reproduce them exactly, so reading and
        // saving agree on every field of the filled kind.
        const std::string saved = SaveEvent(event.get());
        Held<CGEvent> loaded(ReadEvent(saved));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetEventID(), row.nEventID);
        EXPECT_EQ(SaveEvent(loaded.get()), saved);
        for (int i = 0; i < event->GetParamCount(); ++i)
        {
            const WCHAR* pszName = event->GetParamName(i);
            // Every property must also read back with the same text after the round trip.
            EXPECT_EQ(ParamText(loaded.get(), pszName), ParamText(event.get(), pszName))
                << Utf16ToUtf8(pszName);
        }

        // A clone must save exactly the bytes of its source.
        Held<CGEvent> clone(event->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(SaveEvent(clone.get()), saved);
    }
}

// One check of a kind's block: hand-made bytes after a base block, and what the properties read.
struct BlockCase
{
    // The kind whose block follows a BaseBlock.
    int nEventID;
    // The kind block, beginning with its own version word.
    Bytes block;
    // Property names paired with the text ParamText should give after reading.
    std::vector<std::pair<const char16_t*, std::string>> expected;
};

// A version-3 base block with an empty name and no object IDs.
Bytes BaseBlock(int nEventID)
{
    // ID, base version 3, variable flag 0, frame addressing 1, handler 1, three empty strings, the
    // available flag 0 and list count 0. With no list entries the base block ends there.
    Bytes b;
    b.Int(nEventID).Int(3).Int(0).Int(1).Int(1).Str(u"").Str(u"").Str(u"").Int(0).Int(0);
    return b;
}

// The fields of each kind's newest block stand where its record puts them: read from hand-made bytes,
// they land in the right properties, and saving again gives the same bytes.
TEST_F(EventKindsTest, EachKindReadsItsBlockInRecordOrder)
{
    // vec appends the floats 1, 2, 3, which a vector property shows as "1,2,3".
    const auto vec = [](Bytes& b) -> Bytes& { return b.Float(1).Float(2).Float(3); };
    std::vector<BlockCase> cases;
    // Command block: version 3, command 21, two argument strings, then the float argument.
    cases.push_back(
        {0,
         Bytes().Int(3).Int(21).Str(u"a1").Str(u"a2").Float(0.5f),
         {{u"m_nCmdID", "21"}, {u"m_strArg1", "a1"}, {u"m_strArg2", "a2"}, {u"m_fFloatArg", "0.5"}}});
    cases.push_back(
        {1,
         Bytes().Int(2).Int(4).Int(2).Int(8).Int(16),
         {{u"m_nOn", "4"}, {u"m_nOff", "2"}, {u"m_nAvailableOn", "8"}, {u"m_nAvailableOff", "16"}}});
    cases.push_back({2, Bytes().Int(1).Int(3).Str(u"snd"), {{u"m_nCmdID", "3"}, {u"m_strSoundID", "snd"}}});
    cases.push_back({3, Bytes().Int(1).Int(7).Str(u"anim"), {{u"m_nCmdID", "7"}, {u"m_strAnimID", "anim"}}});
    cases.push_back({4,
                     Bytes().Int(2).Str(u"skip_btn").Str(u"two"),
                     {{u"m_strCmdID", "skip_btn"}, {u"m_strSecondCmdID", "two"}}});
    {
        Bytes b;
        // Particle block version 2: created object ID, emitter file and position source 1, then
        // the vector and the paused and sort flags, each flag stored as a full word.
        b.Int(2).Str(u"ps").Str(u"fire.psf2").Int(1);
        vec(b).Int(1).Int(1);
        cases.push_back({5,
                         b,
                         {{u"m_strCreatedLOID", "ps"},
                          {u"m_strEmitterFilename", "fire.psf2"},
                          {u"m_nPosSrc", "1"},
                          {u"m_vPos", "1,2,3"},
                          {u"m_blPaused", "true"},
                          {u"m_blSortFrameObjByZ", "true"}}});
    }
    // Counter block: version 1 and the value -2.
    cases.push_back({6, Bytes().Int(1).Int(-2), {{u"m_nValue", "-2"}}});
    // LogicVar block: command 4 and its flag stored as the word 0.
    cases.push_back({7, Bytes().Int(1).Int(4).Int(0), {{u"m_nCmdID", "4"}, {u"m_blValue", "false"}}});
    {
        Bytes b;
        // Move block version 3: command, field mask 15, position, scale, one more float the case
        // does not check, vibration time 2 and the sort flag as a single byte.
        b.Int(3).Int(1).Int(15);
        vec(b).Float(4).Float(5).Float(6).Float(0.25f).Float(2.0f).Byte(1);
        cases.push_back({8,
                         b,
                         {{u"m_nCmdID", "1"},
                          {u"m_nFieldMask", "15"},
                          {u"m_vPos", "1,2,3"},
                          {u"m_vScale", "4,5,6"},
                          {u"m_fVibroTime", "2"},
                          {u"m_blSortByZ", "true"}}});
    }
    {
        Bytes b;
        // Clone-template block: created ID, template ID, position source 4, position, and a
        // one-byte sort flag.
        b.Int(2).Str(u"made").Str(u"tmpl").Int(4);
        vec(b).Byte(1);
        cases.push_back({9,
                         b,
                         {{u"m_strCreatedLOID", "made"},
                          {u"m_strTemplateID", "tmpl"},
                          {u"m_nPosSrc", "4"},
                          {u"m_vPos", "1,2,3"},
                          {u"m_blSortFrameObjByZ", "true"}}});
    }
    // The replace block mixes one-byte flags and words. Only the listed fields are checked, but
    // the resave must reproduce every byte.
    cases.push_back({10,
                     Bytes()
                         .Int(3)
                         .Str(u"sil")
                         .Str(u"icon")
                         .Str(u"fly")
                         .Byte(0)
                         .Byte(0)
                         .Byte(1)
                         .Byte(0)
                         .Byte(1)
                         .Int(1)
                         .Int(2)
                         .Int(0)
                         .Int(0)
                         .Int(2)
                         .Int(0)
                         .Int(1)
                         .Str(u"tpl"),
                     {{u"m_strReplacedLOID", "sil"},
                      {u"m_strNewLOID", "icon"},
                      {u"m_strFlyLOID", "fly"},
                      {u"m_blDelReplacedLO", "false"},
                      {u"m_blDelFlyLO", "false"},
                      {u"m_blCloneFlyLO", "true"},
                      {u"m_blRotateFlyLO", "false"},
                      {u"m_blScaleFlyLO", "true"},
                      {u"m_nOnFlyEventExec", "1"},
                      {u"m_nOnDropEventExec", "2"},
                      {u"m_nOnStartEventExec", "2"},
                      {u"m_nSysReplaceLOAddr", "1"},
                      {u"m_strSysReplaceLOID", "tpl"}}});
    cases.push_back({11,
                     Bytes()
                         .Int(3)
                         .Str(u"icon")
                         .Str(u"fly")
                         .Byte(0)
                         .Byte(1)
                         .Byte(0)
                         .Byte(0)
                         .Int(2)
                         .Int(1)
                         .Int(2)
                         .Int(0)
                         .Int(0)
                         .Int(1)
                         .Int(0)
                         .Int(0)
                         .Str(u""),
                     {{u"m_strNewLOID", "icon"},
                      {u"m_strFlyLOID", "fly"},
                      {u"m_blDelFlyLO", "false"},
                      {u"m_blCloneFlyLO", "true"},
                      {u"m_blScaleFlyLO", "false"},
                      {u"m_nInvPosType", "2"},
                      {u"m_nOnFlyEventExec", "1"},
                      {u"m_nOnDropEventExec", "2"},
                      {u"m_nOnStartEventExec", "1"}}});
    // The appear record holds the logic block (version 2 and masks 1, 2, 4, 8), then its own block
    // (version 1, appear byte 0, effect addressing 1, effect ID).
    cases.push_back({12,
                     Bytes().Int(2).Int(1).Int(2).Int(4).Int(8).Int(1).Byte(0).Int(1).Str(u"fx"),
                     {{u"m_nOn", "1"},
                      {u"m_nAvailableOff", "8"},
                      {u"m_blAppear", "false"},
                      {u"m_nSysAppearEffectLOAddr", "1"},
                      {u"m_strAppearEffectLOID", "fx"}}});
    // Change-property version 5: command 0 and mask 0x1FF, shown as 511, then six strings, the
    // inventory category word and two sound strings.
    cases.push_back({13,
                     Bytes()
                         .Int(5)
                         .Int(0)
                         .Int(0x1FF)
                         .Str(u"cur")
                         .Str(u"curdis")
                         .Str(u"dlgdis")
                         .Str(u"dlgen")
                         .Str(u"varen")
                         .Str(u"vardis")
                         .Int(3)
                         .Str(u"snden")
                         .Str(u"snddis"),
                     {{u"m_nCmdID", "0"},
                      {u"m_nFieldMask", "511"},
                      {u"m_strMouseCur", "cur"},
                      {u"m_strMouseCurDisable", "curdis"},
                      {u"m_strDisableModalDialog", "dlgdis"},
                      {u"m_strEnableModalDialog", "dlgen"},
                      {u"m_strEnableModalDlgOnCloseVarName", "varen"},
                      {u"m_strDisableModalDlgOnCloseVarName", "vardis"},
                      {u"m_nInventoryCategory", "3"},
                      {u"m_strEnableSound", "snden"},
                      {u"m_strDisableSound", "snddis"}}});
    {
        Bytes b;
        // Dialog block: position source 2, position, three strings, and the appendix flag as a
        // byte.
        b.Int(2).Int(2);
        vec(b).Str(u"loc").Str(u"var").Str(u"tpl").Byte(0);
        cases.push_back({14,
                         b,
                         {{u"m_nPosSrc", "2"},
                          {u"m_vPos", "1,2,3"},
                          {u"m_strLocID", "loc"},
                          {u"m_strOnCloseVarName", "var"},
                          {u"m_strTemplateDlgName", "tpl"},
                          {u"m_blPosByAppendix", "false"}}});
    }
    // Hint-rule block: version 1 and a single flag byte.
    cases.push_back({15, Bytes().Int(1).Byte(1), {{u"m_blValue", "true"}}});
    // Auto-replace version 3 ends with a cut-prefix byte and the list container ID.
    cases.push_back({16,
                     Bytes()
                         .Int(3)
                         .Str(u"_sil")
                         .Str(u"_icon")
                         .Byte(0)
                         .Byte(1)
                         .Byte(1)
                         .Byte(1)
                         .Byte(1)
                         .Int(1)
                         .Int(1)
                         .Int(0)
                         .Int(0)
                         .Int(2)
                         .Int(0)
                         .Int(0)
                         .Str(u"")
                         .Byte(0)
                         .Str(u"list"),
                     {{u"m_strReplacedLOIDSuff", "_sil"},
                      {u"m_strNewLOIDSuff", "_icon"},
                      {u"m_blDelReplacedLO", "false"},
                      {u"m_blCloneFlyLO", "true"},
                      {u"m_nOnStartEventExec", "2"},
                      {u"m_blCutPrefix", "false"},
                      {u"m_strISpyListContainerID", "list"}}});
    cases.push_back({17,
                     Bytes()
                         .Int(1)
                         .Str(u"_ico")
                         .Byte(1)
                         .Byte(1)
                         .Byte(1)
                         .Byte(1)
                         .Int(1)
                         .Int(2)
                         .Int(1)
                         .Int(0)
                         .Int(0)
                         .Int(1)
                         .Int(0)
                         .Int(1)
                         .Str(u"tpl"),
                     {{u"m_strNewLOIDSuff", "_ico"},
                      {u"m_blCloneFlyLO", "true"},
                      {u"m_nInvPosType", "1"},
                      {u"m_nOnFlyEventExec", "2"},
                      {u"m_nOnDropEventExec", "1"},
                      {u"m_nOnStartEventExec", "1"},
                      {u"m_nSysReplaceLOAddr", "1"},
                      {u"m_strSysReplaceLOID", "tpl"}}});
    // RuleParams block: version 1 and two words.
    cases.push_back({18, Bytes().Int(1).Int(3).Int(4), {{u"m_nOn", "3"}, {u"m_nOff", "4"}}});
    // Channel-data block: only the channel ID is checked here, but the payload words and strings
    // after it must still resave unchanged.
    cases.push_back({19,
                     Bytes()
                         .Int(1)
                         .Str(u"chan")
                         .Int(1)
                         .Int(3)
                         .Int(1)
                         .Int(2)
                         .Int(1)
                         .Str(u"p")
                         .Str(u"o")
                         .Int(1)
                         .Str(u"c1")
                         .Str(u"c2"),
                     {{u"m_strChanelID", "chan"}}});
    // Target list: version, command 2, a count of 2, and the two names.
    cases.push_back({20, Bytes().Int(1).Int(2).Int(2).Str(u"t1").Str(u"t2"), {{u"m_nCmd", "2"}}});
    // I-spy version 4: the root-strings byte, template name, subset count and two IDs.
    cases.push_back({21,
                     Bytes().Int(4).Byte(0).Str(u"tpl").Int(3).Str(u"box").Str(u"num"),
                     {{u"m_blGenerateRootStrings", "false"},
                      {u"m_strTemplateStringName", "tpl"},
                      {u"m_nSubSetElementsCount", "3"},
                      {u"m_strISpyContainerID", "box"},
                      {u"m_strNumberObjectID", "num"}}});
    // One case for each of the 22 kinds.
    ASSERT_EQ(cases.size(), 22u);

    for (const BlockCase& c : cases)
    {
        SCOPED_TRACE(Utf16ToUtf8(GELevel_GetEventTypeName(c.nEventID)));
        // Raw appends the kind block to the base block; the whole record must read and then save
        // back to the same bytes.
        const std::string bytes = BaseBlock(c.nEventID).Raw(c.block.s).s;
        Held<CGEvent> event(ReadEvent(bytes));
        ASSERT_TRUE(event);
        for (const auto& [pszName, text] : c.expected)
            EXPECT_EQ(ParamText(event.get(), pszName), text) << Utf16ToUtf8(pszName);
        EXPECT_EQ(SaveEvent(event.get()), bytes);
    }
}

TEST_F(EventKindsTest, TargetListAndChanelDataBlocksCarryTheirListAndPayload)
{
    Bytes targets = BaseBlock(EGEventID_TargetList);
    // Version 1, command 1, a count of 3 and the three names; the clone must save the same record.
    targets.Int(1).Int(1).Int(3).Str(u"t1").Str(u"t2").Str(u"t3");
    Held<CGEvent> event(ReadEvent(targets.s));
    ASSERT_TRUE(event);
    auto* pTargets = static_cast<CGTargetListEvent*>(event.get());
    ASSERT_EQ(pTargets->m_arrTargets.GetCount(), 3);
    EXPECT_EQ(std::u16string(pTargets->m_arrTargets.GetAt(2)->GetText()), u"t3");
    Held<CGEvent> clone(event->Clone());
    EXPECT_EQ(SaveEvent(clone.get()), targets.s);

    Bytes payload = BaseBlock(EGEventID_ChanelData);
    // Version, channel ID, presence word 7, then the payload words and strings.
    payload.Int(1)
        .Str(u"chan")
        .Int(7)
        .Int(3)
        .Int(1)
        .Int(0)
        .Int(1)
        .Str(u"")
        .Str(u"obj")
        .Int(1)
        .Str(u"text")
        .Str(u"");
    Held<CGEvent> chanel(ReadEvent(payload.s));
    ASSERT_TRUE(chanel);
    CGChanelData* pData = static_cast<CGChanelDataEvent*>(chanel.get())->m_pChanelData;
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->GetKind(), EGChanelKind_CmdString);
    EXPECT_EQ(ParamText(pData, u"m_strAddrObj"), "obj");
    EXPECT_EQ(ParamText(pData, u"m_strCmd"), "text");
    // Any non-zero presence word reads as present; it is written back as 1.
    std::string again = payload.s;
    // The presence word follows the base block, the 4-byte version, and "chan" as a 4-byte word
    // plus 4 two-byte characters. The 7 is stored as 07 00 00 00, so setting its first byte to 1
    // gives the word 1 that saving writes.
    again[BaseBlock(EGEventID_ChanelData).s.size() + 4 + 4 + 8] = 1;
    EXPECT_EQ(SaveEvent(chanel.get()), again);

    // A record whose presence word is 0 has no payload and writes 0 again; copying it leaves none.
    Bytes none = BaseBlock(EGEventID_ChanelData);
    // Presence 0 ends the block right after that word.
    none.Int(1).Str(u"chan").Int(0);
    Held<CGEvent> empty(ReadEvent(none.s));
    ASSERT_TRUE(empty);
    EXPECT_EQ(static_cast<CGChanelDataEvent*>(empty.get())->m_pChanelData, nullptr);
    EXPECT_EQ(SaveEvent(empty.get()), none.s);
    Held<CGChanelDataEvent> copy(new CGChanelDataEvent);
    copy->CopyFrom(chanel.get());
    ASSERT_NE(copy->m_pChanelData, nullptr);
    // Copying gives the copy its own payload object rather than the source's pointer; copying from
    // an event with no payload clears it again.
    EXPECT_NE(copy->m_pChanelData, pData);
    copy->CopyFrom(empty.get());
    EXPECT_EQ(copy->m_pChanelData, nullptr);
}

// Older versions of kind blocks leave the fields they lack at their defaults.
TEST_F(EventKindsTest, OldKindBlocksLeaveLaterFieldsAtTheirDefaults)
{
    struct OldCase
    {
        // Label shown by SCOPED_TRACE.
        const char* pszWhat;
        int nEventID;
        Bytes block;
        std::vector<std::pair<const char16_t*, std::string>> expected;
    };
    // Each block starts with an older version word. Move v1 ends one float past the scale, so
    // vibration time stays 0; v2 adds the vibration time, 3 here, but not the sort flag.
    // Auto-replace v1 lacks the cut-prefix byte, which reads as true; v2 has that byte but not the
    // list container ID. I-spy v3 has the subset count and container but not the number object.
    const std::vector<OldCase> cases = {
        {"command v1",
         0,
         Bytes().Int(1).Int(13),
         {{u"m_nCmdID", "13"}, {u"m_strArg1", ""}, {u"m_strArg2", ""}, {u"m_fFloatArg", "0"}}},
        {"logic v1",
         1,
         Bytes().Int(1).Int(0x44).Int(0x2),
         {{u"m_nOn", "68"}, {u"m_nOff", "2"}, {u"m_nAvailableOn", "0"}, {u"m_nAvailableOff", "0"}}},
        {"move v1",
         8,
         Bytes().Int(1).Int(1).Int(4).Float(5).Float(6).Float(7).Float(2).Float(2).Float(2).Float(1.5f),
         {{u"m_nCmdID", "1"},
          {u"m_vPos", "5,6,7"},
          {u"m_vScale", "2,2,2"},
          {u"m_fVibroTime", "0"},
          {u"m_blSortByZ", "false"}}},
        {"move v2",
         8,
         Bytes().Int(2).Int(0).Int(8).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Float(3),
         {{u"m_fVibroTime", "3"}, {u"m_blSortByZ", "false"}}},
        {"change-property v1",
         13,
         Bytes().Int(1).Int(0).Int(7).Str(u"cur").Str(u"curdis").Str(u"dlgdis"),
         {{u"m_strMouseCur", "cur"},
          {u"m_strMouseCurDisable", "curdis"},
          {u"m_strDisableModalDialog", "dlgdis"},
          {u"m_strEnableModalDialog", ""},
          {u"m_strEnableModalDlgOnCloseVarName", ""},
          {u"m_nInventoryCategory", "0"},
          {u"m_strEnableSound", ""}}},
        {"replace v1",
         10,
         Bytes().Int(1).Str(u"sil").Str(u"icon").Str(u"fly").Byte(0).Byte(1).Byte(0).Byte(1).Byte(1),
         {{u"m_strFlyLOID", "fly"},
          {u"m_blDelReplacedLO", "false"},
          {u"m_nOnFlyEventExec", "0"},
          {u"m_nOnStartEventExec", "0"},
          {u"m_nSysReplaceLOAddr", "0"},
          {u"m_strSysReplaceLOID", ""}}},
        {"auto-replace v1",
         16,
         Bytes()
             .Int(1)
             .Str(u"_s")
             .Str(u"_i")
             .Byte(1)
             .Byte(1)
             .Byte(0)
             .Byte(1)
             .Byte(1)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Str(u""),
         {{u"m_strReplacedLOIDSuff", "_s"}, {u"m_blCutPrefix", "true"}, {u"m_strISpyListContainerID", ""}}},
        {"auto-replace v2",
         16,
         Bytes()
             .Int(2)
             .Str(u"_s")
             .Str(u"_i")
             .Byte(1)
             .Byte(1)
             .Byte(0)
             .Byte(1)
             .Byte(1)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Str(u"")
             .Byte(0),
         {{u"m_blCutPrefix", "false"}, {u"m_strISpyListContainerID", ""}}},
        {"I-spy v1",
         21,
         Bytes().Int(1).Byte(0).Str(u"tpl"),
         {{u"m_strTemplateStringName", "tpl"},
          {u"m_nSubSetElementsCount", "0"},
          {u"m_strISpyContainerID", ""},
          {u"m_strNumberObjectID", ""}}},
        {"I-spy v3",
         21,
         Bytes().Int(3).Byte(1).Str(u"tpl").Int(4).Str(u"box"),
         {{u"m_nSubSetElementsCount", "4"}, {u"m_strISpyContainerID", "box"}, {u"m_strNumberObjectID", ""}}},
        {"dialog v1",
         14,
         Bytes().Int(1).Int(1).Float(1).Float(2).Float(3).Str(u"loc").Str(u"").Str(u"tpl"),
         {{u"m_strTemplateDlgName", "tpl"}, {u"m_blPosByAppendix", "true"}}},
        {"create-particle v1",
         5,
         Bytes().Int(1).Str(u"ps").Str(u"f.psf2").Int(1).Float(0).Float(0).Float(0).Int(1),
         {{u"m_blPaused", "true"}, {u"m_blSortFrameObjByZ", "false"}}},
        {"command-string v1",
         4,
         Bytes().Int(1).Str(u"left"),
         {{u"m_strCmdID", "left"}, {u"m_strSecondCmdID", ""}}},
    };
    // Unlike the newest-block test, these cases check only the values read, not a resave.
    for (const OldCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Held<CGEvent> event(ReadEvent(BaseBlock(c.nEventID).Raw(c.block.s).s));
        ASSERT_TRUE(event);
        for (const auto& [pszName, text] : c.expected)
            EXPECT_EQ(ParamText(event.get(), pszName), text) << Utf16ToUtf8(pszName);
    }
}

TEST_F(EventKindsTest, LogicMasksOfOldRecordsAreConverted)
{
    // Bit 31 marks an old flag word: 0x80000001 reads 0xC1; a word without it stays.
    Held<CGEvent> event(ReadEvent(BaseBlock(EGEventID_AppearLO)
                                      .Int(2)
                                      .Int(static_cast<std::int32_t>(0x80000001u))
                                      .Int(0x41)
                                      .Int(static_cast<std::int32_t>(0x800000FFu))
                                      .Int(0)
                                      .Int(1)
                                      .Byte(1)
                                      .Int(0)
                                      .Str(u"")
                                      .s));
    ASSERT_TRUE(event);
    // After the masks comes the appear block: version 1, appear byte 1, effect addressing 0 and an
    // empty effect ID.
    auto* pAppear = static_cast<CGAppearLOEvent*>(event.get());
    EXPECT_EQ(pAppear->m_nOn, 0xC1);
    EXPECT_EQ(pAppear->m_nOff, 0x41);
    EXPECT_EQ(pAppear->m_nAvailableOn, 0xFF);
}

TEST_F(EventKindsTest, CommandListHasTwentyEntriesAndStoredTwoAndEightSurvive)
{
    Held<CGCmdEvent> cmd(new CGCmdEvent);
    // The editor list offers 20 commands, and neither 2 nor 8 is among them.
    ASSERT_EQ(cmd->GetEnumCount(u"m_nCmdID"), 20);
    const int* pValues = cmd->GetEnumValues(u"m_nCmdID");
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(pValues[i] != 2 && pValues[i] != 8);
    // Entry 19 is the last name in the list.
    EXPECT_EQ(Utf16ToUtf8(cmd->GetEnumNames(u"m_nCmdID")[19]), "Set Cursor Object From Active Frm");
    // str_help is a help-text entry that begins with the close-frame command; setting it fails.
    EXPECT_EQ(ParamText(cmd.get(), u"str_help").substr(0, 15), " <Close Frame> ");
    CEditParamValue help;
    help.SetHelpText(u"x");
    EXPECT_FALSE(cmd->SetParam(u"str_help", help));

    for (int nStored : {2, 8})
    {
        // A version-3 command block with the stored value, empty arguments and a zero float. It
        // reads the value and saves it back unchanged.
        const std::string bytes = BaseBlock(EGEventID_Cmd).Int(3).Int(nStored).Str(u"").Str(u"").Float(0).s;
        Held<CGEvent> event(ReadEvent(bytes));
        ASSERT_TRUE(event);
        EXPECT_EQ(static_cast<CGCmdEvent*>(event.get())->m_nCmdID, nStored);
        EXPECT_EQ(SaveEvent(event.get()), bytes);
    }
    // The command constructor sets the command and keeps the kind's System addressing.
    Held<CGCmdEvent> closing(new CGCmdEvent(EGCEC_SetActiveFrame));
    EXPECT_EQ(closing->m_nCmdID, EGCEC_SetActiveFrame);
    EXPECT_EQ(closing->m_nFrameAddr, EGEventFrameAddr_ToSystem);
}

TEST_F(EventKindsTest, KindPropertiesFollowTheirTypesAngleUnitsTagsAndLabels)
{
    Held<CGMoveEvent> move(new CGMoveEvent);
    CEditParamValue angle;
    // The angle is edited in degrees and stored in radians: 90 becomes pi/2, 1.5707964 as a float,
    // and reads back as 90 within 1e-4.
    angle.SetFloat(90.0f);
    ASSERT_TRUE(move->SetParam(u"m_fAngleZ", angle));
    EXPECT_EQ(move->m_fAngleZ, 1.5707964f);
    CEditParamValue read;
    ASSERT_TRUE(move->GetParam(u"m_fAngleZ", read));
    EXPECT_NEAR(read.m_fValue, 90.0f, 1e-4f);
    // A wrong type code changes nothing.
    CEditParamValue wrong;
    wrong.SetInt(3);
    EXPECT_FALSE(move->SetParam(u"m_fAngleZ", wrong));
    EXPECT_FALSE(move->SetParam(u"m_vPos", wrong));
    EXPECT_EQ(move->m_fAngleZ, 1.5707964f);
    // The field mask offers four flags, and the move command list is an Int enumeration.
    EXPECT_EQ(move->GetFlagCount(u"m_nFieldMask"), 4);
    EXPECT_EQ(move->GetEnumValueType(u"m_nCmdID"), EGParamType_Int);

    // The base's enumerations and tags on every kind; the sound kind calls the frame path "Frame ID".
    Held<CGSoundEvent> sound(new CGSoundEvent);
    // The same base field can carry a different display name in different kinds.
    EXPECT_EQ(Utf16ToUtf8(sound->GetParamDisplayName(u"m_strFrameID")), "Frame ID");
    EXPECT_EQ(Utf16ToUtf8(move->GetParamDisplayName(u"m_strFrameID")), "Frame Path");
    EXPECT_EQ(Utf16ToUtf8(sound->GetParamTypeName(u"m_strFrameID")), "CGString_FramePath");
    EXPECT_EQ(Utf16ToUtf8(sound->GetParamTypeName(u"m_arrStrLOIDS")), "CGStringArray_ObjectsName");
    // Frame addressing has 8 choices, with ToInventory second; the sound kind's own command list
    // has 3.
    ASSERT_EQ(sound->GetEnumCount(u"m_nFrameAddr"), 8);
    EXPECT_EQ(sound->GetEnumValues(u"m_nFrameAddr")[1], EGEventFrameAddr_ToInventory);
    EXPECT_EQ(Utf16ToUtf8(sound->GetEnumNames(u"m_nEventHandler")[1]), "To First Handler");
    EXPECT_EQ(sound->GetEnumCount(u"m_nCmdID"), 3);

    Held<CGReplaceLOEvent> replace(new CGReplaceLOEvent);
    // Type names tag strings with what they name; m_strNewLOIDSuff has no type name here and
    // answers null.
    EXPECT_EQ(Utf16ToUtf8(replace->GetParamTypeName(u"m_strSysReplaceLOID")), "CGString_TemplateObjectName");
    EXPECT_EQ(Utf16ToUtf8(replace->GetParamTypeName(u"m_strFlyLOID")), "CGString_ObjectName");
    EXPECT_EQ(replace->GetParamTypeName(u"m_strNewLOIDSuff"), nullptr);
    EXPECT_EQ(replace->GetEnumCount(u"m_nOnDropEventExec"), 3);

    // The emitter file is a file name with its filter; it takes a string or a file name.
    Held<CGCreatePSLOEvent> ps(new CGCreatePSLOEvent);
    CEditParamValue file;
    // After setting by file name, GetParam reports the FileName type with the stored text and a
    // filter 44 code units long.
    file.SetFileName(u"fire.psf2", u"x\0", 4);
    ASSERT_TRUE(ps->SetParam(u"m_strEmitterFilename", file));
    ASSERT_TRUE(ps->GetParam(u"m_strEmitterFilename", read));
    EXPECT_EQ(read.m_nType, EGParamType_FileName);
    EXPECT_EQ(Utf16ToUtf8(read.GetString()), "fire.psf2");
    EXPECT_EQ(read.m_strFilter.GetLength(), 44);
}

TEST_F(EventKindsTest, CopyFromAnotherKindCopiesOnlyTheBaseAndAppendsObjectIDs)
{
    Held<CGMoveEvent> move(new CGMoveEvent);
    LevelTest::FillProperties(move.get(), 4, 1);
    Held<CGSoundEvent> sound(new CGSoundEvent);
    sound->m_arrStrLOIDS.AppendString(u"own");
    Held<CGSoundEvent> fresh(new CGSoundEvent);

    // Copying from a move event takes only the seven base properties checked below. The sound
    // keeps its kind ID and its own command, and the move's two object IDs are appended after
    // "own", giving three entries.
    sound->CopyFrom(move.get());
    for (const char16_t* pszBase : {u"m_strEventName", u"m_nFrameAddr", u"m_nEventHandler", u"m_strFrameID",
                                    u"m_strLOID", u"m_blLOIDVariable", u"m_blAvailableForDisabledLO"})
        EXPECT_EQ(ParamText(sound.get(), pszBase), ParamText(move.get(), pszBase)) << Utf16ToUtf8(pszBase);
    EXPECT_EQ(sound->GetEventID(), EGEventID_Sound);
    EXPECT_EQ(ParamText(sound.get(), u"m_nCmdID"), ParamText(fresh.get(), u"m_nCmdID"));
    ASSERT_EQ(sound->m_arrStrLOIDS.GetCount(), 3);
    EXPECT_EQ(std::u16string(sound->m_arrStrLOIDS.GetAt(0)->GetText()), u"own");
    EXPECT_EQ(std::u16string(sound->m_arrStrLOIDS.GetAt(2)->GetText()),
              move->m_arrStrLOIDS.GetAt(1)->GetText());

    // A logic event takes the masks of an appear event; an appear event its logic block from a logic one.
    Held<CGAppearLOEvent> appear(new CGAppearLOEvent);
    appear->m_nOn = 0x44;
    appear->m_blAppear = false;
    Held<CGLogicEvent> logic(GELevel_CreateLogicEventFrom(appear.get()));
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->GetEventID(), EGEventID_Logic);
    EXPECT_EQ(logic->m_nOn, 0x44);
    EXPECT_EQ(std::u16string(logic->m_strEventName.GetText()), u"appear_");
    logic->m_nOff = 2;
    Held<CGAppearLOEvent> appear2(new CGAppearLOEvent);
    // CopyFrom in the other direction takes the masks into the appear event but leaves m_blAppear
    // at its default true.
    appear2->CopyFrom(logic.get());
    EXPECT_EQ(appear2->m_nOff, 2);
    EXPECT_TRUE(appear2->m_blAppear);
    // From a kind without masks, the new logic event keeps zero masks; a null source gives null.
    Held<CGLogicEvent> fromMove(GELevel_CreateLogicEventFrom(move.get()));
    EXPECT_EQ(fromMove->m_nOn, 0);
    EXPECT_EQ(GELevel_CreateLogicEventFrom(nullptr), nullptr);
}

TEST(ObjectIDStemTest, StemIsTheTextBeforeTheLastUnderscoreOrItsLastPart)
{
    struct Case
    {
        const char16_t* pszID;
        bool bCutPrefix;
        const char16_t* pszStem;
    };
    // Without cutting, the stem is the text before the last underscore: "a_b_c_d" gives "a_b_c".
    // With cutting, it is the part before the last underscore and after the one before it: "c",
    // then "apple" from both "obj_apple_1" and "apple_1", and "" from "_x". An ID without an
    // underscore is its own stem, and null gives an empty stem either way.
    const Case cases[] = {
        {u"a_b_c_d", false, u"a_b_c"},    {u"a_b_c_d", true, u"c"},     {u"key", false, u"key"},
        {u"key", true, u"key"},           {nullptr, false, u""},        {nullptr, true, u""},
        {u"obj_apple_1", true, u"apple"}, {u"apple_1", true, u"apple"}, {u"_x", true, u""},
    };
    // The failure message prints the ID and the cut flag.
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(GELevel_GetObjectIDStem(c.pszID, c.bCutPrefix).GetText()), c.pszStem)
            << Utf16ToUtf8(c.pszID) << " " << c.bCutPrefix;
}

} // namespace
