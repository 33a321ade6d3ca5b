// Records of the HUD controls bound to a level frame and their data blocks: written, read back through
// the factories and written again byte for byte; older record versions load with the defaults.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "anim/ParticleFactory.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIControlRecordTest.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIPS3.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"
#include "hud/HUDDataBlocks.h"
#include "render/ExpGeometryR.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;
using GUITest::Tree;

namespace
{

// Appends one command message carrying the given user command to the array. Because ASSERT_TRUE
// sits in a helper, a refused append fails the test but only returns from this helper, so the
// caller goes on running.
void AddMessage(CGUIMessageArray* pArray, const char16_t* pszUserCmd)
{
    CGUIMessage3 msg;
    msg.Set(u"btn", c_nGUIMsg3_Command, EGUISysCmd3_None, pszUserCmd, 0);
    ASSERT_TRUE(pArray->AppendMessage(msg));
}

// Fixture for the HUD record tests. It adds OldRecord, which builds a record in an older layout,
// to the record helpers it inherits (WriteWith, RoundTrip, Read, Saved, OpenBytes, Remaining and
// m_renderer).
class HUDRecordTest : public GUITest::ControlRecordTest
{
protected:
    // The common record of a control of that class followed by what write adds.
    std::string OldRecord(CGUIControl3* pControl, const std::function<void(CGRecordWriter&)>& write)
    {
        // Builds a record in an older layout. The common control part is written as the current
        // code writes it, then the callback appends a hand-built class part. The result fails if
        // either the save or the writer fails.
        return WriteWith(
            [&](CGFile& file)
            {
                // The qualified call bypasses virtual dispatch, so only the CGUIControl3 part is
                // written and the derived class's current layout is left out.
                if (!pControl->CGUIControl3::Save(file))
                    return false;
                CGRecordWriter out(file);
                write(out);
                return out.Ok();
            });
    }
};

// Sets nearly every saved inventory field away from its default, so a round trip that dropped or
// reordered a field would show up in the compared bytes or the checks below.
TEST_F(HUDRecordTest, InventoryRecordReadsBackByteForByte)
{
    Tree<CGUIInventory3> inventory(new CGUIInventory3);
    inventory->m_blOnEmptyPending = true;
    AddMessage(inventory->GetOnEmptyMsgArray(), u"empty");
    inventory->m_rcArea.Set(10, 20, 110, 90, 0.5f);
    inventory->m_nInventoryCategory = 2;
    inventory->m_nMarginH = 3;
    inventory->m_nMarginW = 4;
    inventory->m_nItemW = 40;
    inventory->m_nItemH = 30;
    inventory->m_nItemMargin = 2;
    inventory->m_blDrawInvBack = true;
    inventory->m_dwInvBackColor = 0x80112233;
    inventory->m_nReserved = 77;
    inventory->m_strToolTipFontName.Assign(u"tip.fnt");
    inventory->m_fToolTipDelay = 0.25f;
    inventory->m_blToolTipDrawPane = false;
    inventory->m_nToolTipPlacement = EGUIToolTipPlacement_Bottom;
    inventory->m_blShowSilToolTip = true;
    inventory->m_dwSilToolTipPaneColor = 0x11223344;
    inventory->m_blUseLock = false;
    // One geometry is given to two object properties. The lock geometry reads back non-null, while
    // GetItemBackGeometry stays null, because m_pItemSilBackGeometry feeds the cell background and
    // not the item background.
    CEditParamValue geometry;
    Held<CGExpSimpleGeometryR> lock(
        QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"lock").Size(8, 8), m_renderer));
    geometry.SetObject(lock.get());
    ASSERT_TRUE(inventory->SetParam(u"m_pItemLockGeometry", geometry));
    ASSERT_TRUE(inventory->SetParam(u"m_pItemSilBackGeometry", geometry));
    // Enables the particle rect and moves its right edge to 50, so the copy must bring back the
    // rect itself and not only a flag.
    inventory->EnablePSRect(true);
    inventory->GetPSRect()->m_rcArea.Set(0, 0, 50, 50, 0);
    AddMessage(inventory->GetOnChangeMsgArray(), u"changed");

    Tree<CGUIControl3> loaded = RoundTrip(inventory.get());
    ASSERT_NE(loaded.get(), nullptr);
    // The class ID is checked first, so the static_cast on the next line is only reached for an
    // inventory.
    ASSERT_EQ(loaded->m_nCLSID, EGUIClassID_Inventory);
    auto* copy = static_cast<CGUIInventory3*>(loaded.get());
    EXPECT_TRUE(copy->m_blOnEmptyPending);
    EXPECT_EQ(copy->GetOnEmptyMsgArray()->GetCount(), 1);
    EXPECT_EQ(copy->m_nReserved, 77);
    EXPECT_NE(copy->GetLockGeometry(), nullptr);
    EXPECT_EQ(copy->GetItemBackGeometry(), nullptr);
    ASSERT_NE(copy->GetPSRect(), nullptr);
    EXPECT_EQ(copy->GetPSRect()->m_rcArea.right, 50.0f);
    // The grid follows from the area at once: (70 + 2) / 32 rows, (100 + 2 - 8) / 42 columns.
    EXPECT_EQ(copy->m_nGridRows, 2);
    EXPECT_EQ(copy->m_nGridCols, 2);
}

// The I-spy list gets a small record; the target list gets almost every saved field set to a value
// other than its default.
TEST_F(HUDRecordTest, ISpyAndTargetListRecordsReadBackByteForByte)
{
    Tree<CGUIISpyList3> ispy(new CGUIISpyList3);
    ispy->m_rcArea.Set(0, 0, 300, 100, 0);
    ispy->m_fTextWidth = 90.0f;
    ispy->m_fTextMarginW = 5.0f;
    AddMessage(ispy->GetOnChangeMsgArray(), u"ispy");
    Tree<CGUIControl3> ispyCopy = RoundTrip(ispy.get());
    ASSERT_NE(ispyCopy.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIISpyList3*>(ispyCopy.get())->m_fTextWidth, 90.0f);

    Tree<CGUITargetList3> targets(new CGUITargetList3);
    targets->m_rcArea.Set(-50, -20, 150, 20, 0);
    targets->m_strFontName.Assign(u"missing.fnt");
    targets->m_dwFontColor = 0xFF00FF00;
    targets->m_dwFontTextParams = 0x41;
    targets->m_fFadeInAlphaSpeed = 2.0f;
    targets->m_nMaxPriority = 3;
    targets->m_blFixedRect = false;
    targets->m_nSysCmdID = EGUISysCmd3_ScrollLeft;
    targets->m_strUserCmdID.Assign(u"targets_changed");
    targets->m_fMinWidth = 80.0f;
    targets->m_fMaxWidth = 250.0f;
    targets->m_nMaxStringCount = 4;
    AddMessage(targets->GetOnChangeMsgArray(), u"a");
    AddMessage(targets->GetOnRecalcLayoutMsgArray(), u"b");
    std::string bytes;
    // The written record is handed back through bytes as well as being read back.
    Tree<CGUIControl3> targetsCopy = RoundTrip(targets.get(), &bytes);
    ASSERT_NE(targetsCopy.get(), nullptr);
    auto* copy = static_cast<CGUITargetList3*>(targetsCopy.get());
    // m_fCurWidth was never set. It follows from the area's width, 150 - (-50) = 200, which also
    // lies between m_fMinWidth 80 and m_fMaxWidth 250.
    EXPECT_EQ(copy->m_fCurWidth, 200.0f);
    EXPECT_FALSE(copy->m_blFixedRect);

    // The saved checksum is read and ignored: a record holding another value reads back holding 0.
    targets->m_dwHashCode = 0x12345678;
    Tree<CGUIControl3> fromHash = Read(Saved(targets.get(), "hash.bin"));
    ASSERT_NE(fromHash.get(), nullptr);
    EXPECT_EQ(static_cast<CGUITargetList3*>(fromHash.get())->m_dwHashCode, 0u);
}

// Loading a record into a control that already holds messages keeps them and adds the saved ones
// after them.
TEST_F(HUDRecordTest, TheMessagesOfARecordAreAppendedToTheControlsOwn)
{
    Tree<CGUIISpyList3> saved(new CGUIISpyList3);
    AddMessage(saved->GetOnChangeMsgArray(), u"saved");
    AddMessage(saved->GetOnEmptyMsgArray(), u"saved_empty");
    const std::string bytes = Saved(saved.get());

    Tree<CGUIISpyList3> loaded(new CGUIISpyList3);
    AddMessage(loaded->GetOnChangeMsgArray(), u"own");
    // Read would build a new control. To load into this one, the class ID that leads the record is
    // read off by hand, and Load then starts at the control's own part.
    CGFile in;
    OpenBytes(in, bytes, "append.bin");
    std::int32_t nClassID = 0;
    ASSERT_TRUE(GERecord_ReadInt(in, nClassID));
    ASSERT_TRUE(loaded->Load(in, m_renderer, nullptr));
    CGUIMessageArray* pChange = loaded->GetOnChangeMsgArray();
    // Two messages: the one the control already held comes first and the saved one second, so
    // loading appends rather than replaces.
    ASSERT_EQ(pChange->GetCount(), 2);
    EXPECT_EQ(pChange->GetMessage(0)->m_strUserCmdID.Compare(u"own"), 0);
    EXPECT_EQ(pChange->GetMessage(1)->m_strUserCmdID.Compare(u"saved"), 0);
    // The on-empty array held nothing of its own, so it ends up holding only the saved message.
    EXPECT_EQ(loaded->GetOnEmptyMsgArray()->GetCount(), 1);
}

// Each HUD control with EGUICtrlFlags_SaveDataBlock set makes a block of its own type. The block
// reads back through GEGUI_LoadDataBlock and rewrites to the same bytes, and its value carries the
// control's checksum.
TEST_F(HUDRecordTest, DataBlocksReadBackByteForByteAndCarryTheChecksum)
{
    // One entry per control class: a factory for a fresh control and the block type it must
    // produce.
    struct Case
    {
        std::function<CGUIControl3*()> make;
        int nType;
    };
    const Case cases[] = {
        {[] { return new CGUIInventory3; }, EGUIDataBlock_Inventory},
        {[] { return new CGUIISpyList3; }, EGUIDataBlock_ISpyList},
        {[] { return new CGUITargetList3; }, EGUIDataBlock_TargetList},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        Tree<CGUIControl3> control(c.make());
        control->SetID(u"hud_ctrl");
        control->m_nGUICtrlFlags |= EGUICtrlFlags_SaveDataBlock;
        CEditParamValue hash;
        // The target list keeps its checksum in m_dwHashCode; the other two are handled as
        // CGUIBaseInventory3 and keep it in m_dwItemHash.
        if (c.nType == EGUIDataBlock_TargetList)
            static_cast<CGUITargetList3*>(control.get())->m_dwHashCode = 0xCAFEF00D;
        else
            static_cast<CGUIBaseInventory3*>(control.get())->m_dwItemHash = 0xCAFEF00D;

        // CreateDataBlock hands back a block the test owns, hence unique_ptr.
        std::unique_ptr<CGUIControlDataBlock> block(control->CreateDataBlock());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->m_nBlockType, c.nType);
        const std::string first = WriteWith([&](CGFile& f) { return block->Save(f); }, "block1.bin");
        CGFile in;
        OpenBytes(in, first, "block1.bin");
        // The loader chooses the block class from the stored type. Remaining(in) == 0 then shows
        // it took exactly the written bytes and no more.
        std::unique_ptr<CGUIControlDataBlock> loaded(GEGUI_LoadDataBlock(in));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Remaining(in), 0);
        EXPECT_EQ(WriteWith([&](CGFile& f) { return loaded->Save(f); }, "block2.bin"), first);
        // Every case carries its checksum in the m_dwValue of CGUIHUDValueDataBlock, whichever
        // control made it.
        EXPECT_EQ(static_cast<CGUIHUDValueDataBlock*>(loaded.get())->m_dwValue, 0xCAFEF00Du);

        Tree<CGUIControl3> restored(c.make());
        // Loading the block onto a fresh control restores its flags. Creating a block again from
        // that control shows the checksum came back too.
        ASSERT_TRUE(restored->LoadDataBlock(loaded.get()));
        EXPECT_EQ(restored->m_nGUICtrlFlags, control->m_nGUICtrlFlags);
        std::unique_ptr<CGUIControlDataBlock> again(restored->CreateDataBlock());
        EXPECT_EQ(static_cast<CGUIHUDValueDataBlock*>(again.get())->m_dwValue, 0xCAFEF00Du);

        // A block of another type gives the common part only.
        CGUIControlDataBlock plain;
        // SaveDataBlock reports false for a plain block yet still fills in its common part, here
        // the control ID.
        EXPECT_FALSE(control->SaveDataBlock(&plain));
        EXPECT_EQ(plain.m_strCtrlID.Compare(u"hud_ctrl"), 0);
        EXPECT_FALSE(control->LoadDataBlock(&plain));
    }
}

// Builds inventory records of versions 1 to 6 by hand, each with only the fields its version
// holds. Fields a version lacks must come out as the constructed defaults.
TEST_F(HUDRecordTest, OlderInventoryRecordsLoadWithTheirDefaults)
{
    for (int nVersion = 1; nVersion <= 6; ++nVersion)
    {
        SCOPED_TRACE(nVersion);
        Tree<CGUIInventory3> source(new CGUIInventory3);
        const std::string bytes = OldRecord(
            source.get(),
            [&](CGRecordWriter& out)
            {
                out.Int(nVersion < 4 ? 1 : 2); // the base-inventory part: versions 1 and 2 hold nothing more
                // Inventory version, an area of 100 by 40, then the fixed integer fields, in the
                // order the reader expects them.
                out.Int(nVersion).Rect(CGRect(0, 0, 100, 40, 0)).Int(2).Int(0).Int(0).Int(32).Int(32).Int(1);
                // The final Int(5) is the value checked as m_nReserved below.
                out.Dword(0x01020304).IntBool(true).Dword(0xFF00FF00).Int(5);
                CGString strFont(u"tip.fnt");
                out.String(strFont).Dword(1).Dword(2).Float(0.5f).Byte(false).Int(3).Int(4).Int(2);
                // Version 2 adds a flag byte and three colour words. The 7 becomes
                // m_dwSilToolTipFontColor; before version 2 that field stays at 0xFFFFFFFF and the
                // flag stays false.
                if (nVersion >= 2)
                    out.Byte(true).Dword(7).Dword(8).Dword(9);
                if (nVersion >= 3)
                    out.Int(0).Int(0);
                // Version 4 adds the lock flag, written false here. Older records leave
                // m_blUseLock at its default of true.
                if (nVersion >= 4)
                    out.Byte(false);
                // Version 5 adds the particle rect's presence word; a 0 means no rect, so
                // GetPSRect stays null.
                if (nVersion >= 5)
                    out.Int(0);
                if (nVersion >= 6)
                    out.Int(0);
            });
        Tree<CGUIControl3> loaded = Read(bytes);
        ASSERT_NE(loaded.get(), nullptr);
        auto* inventory = static_cast<CGUIInventory3*>(loaded.get());
        // The base-inventory part written here is version 1 or 2, which stores neither the pending
        // flag nor on-empty messages, so both stay as constructed.
        EXPECT_FALSE(inventory->m_blOnEmptyPending);
        ASSERT_NE(inventory->GetOnEmptyMsgArray(), nullptr);
        EXPECT_EQ(inventory->GetOnEmptyMsgArray()->GetCount(), 0);
        EXPECT_EQ(inventory->m_nReserved, 5);
        EXPECT_EQ(inventory->m_nToolTipPlacement, 2);
        EXPECT_EQ(inventory->m_blShowSilToolTip, nVersion >= 2);
        EXPECT_EQ(inventory->m_dwSilToolTipFontColor, nVersion >= 2 ? 7u : 0xFFFFFFFFu);
        EXPECT_EQ(inventory->m_blUseLock, nVersion < 4);
        EXPECT_EQ(inventory->GetPSRect(), nullptr);
        // Before version 6, and with a presence word of 0, the constructed empty array stays.
        ASSERT_NE(inventory->GetOnChangeMsgArray(), nullptr);
        EXPECT_EQ(inventory->GetOnChangeMsgArray()->GetCount(), 0);
    }
}

// Builds target-list records of versions 1 to 5 by hand and checks the defaults for the fields
// each version lacks.
TEST_F(HUDRecordTest, OlderTargetListAndISpyRecordsLoadWithTheirDefaults)
{
    for (int nVersion = 1; nVersion <= 5; ++nVersion)
    {
        SCOPED_TRACE(nVersion);
        Tree<CGUITargetList3> source(new CGUITargetList3);
        const std::string bytes = OldRecord(
            source.get(),
            [&](CGRecordWriter& out)
            {
                CGString strFont(u"f.fnt");
                // Two colour words are written, 0xFF0000FF and then 0xFF00FF00 after the 3.
                // m_dwFontColor ends up holding the later one.
                out.Int(nVersion).Rect(CGRect(0, 0, 120, 60, 0)).String(strFont).Dword(0xFF0000FF).Dword(3);
                out.Dword(0xFF00FF00).Float(2.0f).Float(3.0f);
                if (nVersion >= 2)
                {
                    CGString strUser(u"u");
                    // Version 2 adds max priority 1, a 99 that does not survive into m_dwHashCode,
                    // fixed rect false, a system command and a user command. Without these fields,
                    // max priority is -1 and fixed rect is true.
                    out.Int(1).Dword(99).Byte(false).Int(EGUISysCmd3_ScrollUp).String(strUser);
                }
                if (nVersion >= 3)
                    out.Int(0);
                // Version 4 adds min and max width. Before it, m_fMaxWidth is 100, yet m_fCurWidth
                // is still 120, the area's width.
                if (nVersion >= 4)
                    out.Float(50.0f).Float(200.0f);
                if (nVersion >= 5)
                    out.Int(0);
            });
        Tree<CGUIControl3> loaded = Read(bytes);
        ASSERT_NE(loaded.get(), nullptr);
        auto* list = static_cast<CGUITargetList3*>(loaded.get());
        EXPECT_EQ(list->m_dwFontColor, 0xFF00FF00u) << "the second colour word wins";
        EXPECT_EQ(list->m_dwHashCode, 0u);
        EXPECT_EQ(list->m_nMaxPriority, nVersion >= 2 ? 1 : -1);
        EXPECT_EQ(list->m_blFixedRect, nVersion < 2);
        EXPECT_EQ(list->m_nSysCmdID, nVersion >= 2 ? EGUISysCmd3_ScrollUp : 0);
        EXPECT_EQ(list->m_fMaxWidth, nVersion >= 4 ? 200.0f : 100.0f);
        EXPECT_EQ(list->m_fCurWidth, 120.0f);
        EXPECT_EQ(list->m_nMaxStringCount, 0);
        ASSERT_NE(list->GetOnRecalcLayoutMsgArray(), nullptr) << "the constructed array stays";
        EXPECT_EQ(list->GetOnRecalcLayoutMsgArray()->GetCount(), 0);
        ASSERT_NE(list->GetOnChangeMsgArray(), nullptr);
        EXPECT_EQ(list->GetOnChangeMsgArray()->GetCount(), 0);
    }

    // An I-spy record in the old layout: a version 3 base-inventory part with the pending flag set
    // and an on-empty presence word of 0, followed by the I-spy part of version 1.
    Tree<CGUIISpyList3> source(new CGUIISpyList3);
    const std::string bytes =
        OldRecord(source.get(),
                  [](CGRecordWriter& out)
                  {
                      out.Int(3).Byte(true).Int(0); // base-inventory part of version 3, flag set, no messages
                      out.Int(1).Rect(CGRect(0, 0, 300, 200, 0)).Float(100.0f).Float(4.0f);
                  });
    Tree<CGUIControl3> loaded = Read(bytes);
    ASSERT_NE(loaded.get(), nullptr);
    auto* ispy = static_cast<CGUIISpyList3*>(loaded.get());
    EXPECT_TRUE(ispy->m_blOnEmptyPending);
    ASSERT_NE(ispy->GetOnEmptyMsgArray(), nullptr) << "a presence word of 0 leaves the constructed array";
    EXPECT_EQ(ispy->GetOnEmptyMsgArray()->GetCount(), 0);
    EXPECT_EQ(ispy->m_fTextMarginW, 4.0f);
    ASSERT_NE(ispy->GetOnChangeMsgArray(), nullptr);
    EXPECT_EQ(ispy->GetOnChangeMsgArray()->GetCount(), 0);
}

// An inventory lets go of its particle rect whole when "blPSRect_enable" is set false or a record
// brings a new one: another inventory that shows the same rect through "m_pPSRect" keeps its effects.
// A record without a particle rect leaves the one held.
TEST_F(HUDRecordTest, AParticleRectIsLetGoOfWholeAndKeptByARecordWithoutOne)
{
    Tree<CGUIInventory3> first(new CGUIInventory3);
    first->EnablePSRect(true);
    CGUIPSRect3* rect = first->GetPSRect();
    Held<CGUIPS3> placement(new CGUIPS3);
    ASSERT_TRUE(rect->AddPlacement(placement.get()));
    // The particle rect holds one placement and one running effect. The predicate checks that
    // neither is ever taken away, whoever drops the rect.
    Held<CParticleSystem> sparks(GEParticle_CreateByClassID(EGParticleClass_General, nullptr));
    ASSERT_TRUE(rect->GetRunningList().Add(CGVector3(), sparks.get(), u"item_0", false));
    const auto whole = [rect]
    { return rect->GetPlacementCount() == 1 && rect->GetRunningList().GetCount() == 1; };
    Tree<CGUIInventory3> second(new CGUIInventory3);
    CEditParamValue shared;
    shared.SetObject(rect);
    // The second inventory now shows the same rect object as the first one.
    ASSERT_TRUE(second->SetParam(u"m_pPSRect", shared));

    CEditParamValue off;
    off.SetBool(false);
    // Turning the rect off in the second inventory clears only its own pointer. The first
    // inventory still holds the rect whole.
    ASSERT_TRUE(second->SetParam(u"blPSRect_enable", off));
    EXPECT_EQ(second->GetPSRect(), nullptr);
    EXPECT_TRUE(whole());

    // Same class-ID skip as above, so a record loads into an existing inventory. The ASSERTs
    // return only from this lambda.
    const auto load = [this](CGUIInventory3* inventory, const std::string& bytes)
    {
        CGFile in;
        OpenBytes(in, bytes, "inventory.bin");
        std::int32_t nClassID = 0;
        ASSERT_TRUE(GERecord_ReadInt(in, nClassID));
        ASSERT_TRUE(inventory->Load(in, m_renderer, nullptr));
    };
    // A record from a fresh inventory carries no particle rect. Loading it into the first
    // inventory keeps the rect it already held.
    const std::string plain = Saved(Tree<CGUIInventory3>(new CGUIInventory3).get());
    load(first.get(), plain);
    EXPECT_EQ(first->GetPSRect(), rect);
    EXPECT_TRUE(whole());

    Tree<CGUIInventory3> source(new CGUIInventory3);
    source->EnablePSRect(true);
    source->GetPSRect()->m_rcArea.Set(0, 0, 40, 40, 0);
    const std::string effects = Saved(source.get());
    // The shared rect is given to the second inventory again, so the record's own rect must
    // replace it there. The replacement is parented to the second inventory while the old rect
    // stays whole in the first.
    ASSERT_TRUE(second->SetParam(u"m_pPSRect", shared));
    load(second.get(), effects);
    ASSERT_NE(second->GetPSRect(), nullptr);
    EXPECT_NE(second->GetPSRect(), rect);
    EXPECT_EQ(second->GetPSRect()->m_rcArea.right, 40.0f);
    EXPECT_EQ(Held<CGUIControl3>(second->GetPSRect()->GetParent()).get(), second.get());
    EXPECT_TRUE(whole());
    // A rect nobody else holds goes with its effects (LeakSanitizer would find it otherwise).
    load(first.get(), effects);
    EXPECT_EQ(first->GetPSRect()->m_rcArea.right, 40.0f);
}

TEST_F(HUDRecordTest, RecordsCutShortFailAndPropertiesRefuseWrongTypes)
{
    Tree<CGUIInventory3> inventory(new CGUIInventory3);
    const std::string whole = Saved(inventory.get());
    // Dropping the last 3 bytes leaves the record short, so Read gives no control.
    Tree<CGUIControl3> cut = Read(whole.substr(0, whole.size() - 3));
    EXPECT_EQ(cut.get(), nullptr);
    // A record that ends inside the presence word of its particle rect (version 5) or of its change
    // array (version 6) loads without that part: a part that is not there is absent.
    const std::size_t versionAt =
        WriteWith([&](CGFile& file) { return inventory->CGUIBaseInventory3::Save(file); }).size();
    // fromEnd counts back from the end of the current record to the start of that version's
    // presence word. Adding 2 back makes the record end halfway through the 4-byte word.
    for (const auto& [version, fromEnd] : {std::pair{5, 4 + 12 + 4}, std::pair{6, 12 + 4}})
    {
        std::string record = whole.substr(0, whole.size() - fromEnd + 2);
        // Writes the older version over the version word, so no part of a later version is
        // expected after the cut.
        record.replace(versionAt, 4, ExpRecordTest::Bytes().Int(version).s);
        EXPECT_NE(Read(record).get(), nullptr) << version;
    }

    CEditParamValue value;
    value.SetFloat(3.0f);
    // A float given to an integer property is refused and the value stays at its default of 32; an
    // int of 40 is then taken.
    EXPECT_FALSE(inventory->SetParam(u"m_nItemW", value));
    EXPECT_EQ(inventory->m_nItemW, 32);
    value.SetInt(40);
    EXPECT_TRUE(inventory->SetParam(u"m_nItemW", value));
    EXPECT_EQ(inventory->m_nItemW, 40);
    EXPECT_FALSE(inventory->SetParam(nullptr, value));
    EXPECT_EQ(inventory->GetParamCount(), 19 + 3 + 31);

    // The object properties take an object of their own class only: another one would be drawn as a
    // mesh or a particle rect. One of their class is held as it is given.
    Held<CGExpSimpleGeometryR> quad(
        QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"q").Size(8, 8), m_renderer));
    Held<CGUIPSRect3> sparks(new CGUIPSRect3);
    const struct
    {
        const char16_t* name;
        CEditParams* own;
        std::function<CEditParams*()> held;
    } objects[] = {
        {u"m_pItemBackGeometry", quad.get(), [&] { return inventory->GetItemBackGeometry(); }},
        {u"m_pItemSilBackGeometry", quad.get(), [&] { return inventory->GetCellBackGeometry(); }},
        {u"m_pItemLockGeometry", quad.get(), [&] { return inventory->GetLockGeometry(); }},
        {u"m_pPSRect", sparks.get(), [&] { return inventory->GetPSRect(); }},
    };
    for (const auto& o : objects)
    {
        // The entry's index in the table, shown when an expectation in the loop fails.
        SCOPED_TRACE(static_cast<int>(&o - objects));
        // A message array is an object of another class. It is refused and nothing is held.
        value.SetObject(inventory->GetOnChangeMsgArray());
        EXPECT_FALSE(inventory->SetParam(o.name, value));
        EXPECT_EQ(o.held(), nullptr);
        value.SetObject(o.own);
        EXPECT_TRUE(inventory->SetParam(o.name, value));
        EXPECT_EQ(o.held(), o.own);
    }
    Held<CGUIControl3> sparksParent(sparks->GetParent());
    EXPECT_EQ(sparksParent.get(), nullptr) << "a particle rect given is not taken as a child";
    value.SetObject(nullptr);
    // Two references after the set: the test's own and the one the inventory took.
    EXPECT_EQ(sparks->GetRefCount(), 2) << "this test's and the inventory's";
    EXPECT_TRUE(inventory->SetParam(u"m_pPSRect", value));
    EXPECT_EQ(inventory->GetPSRect(), nullptr);
    EXPECT_EQ(sparks->GetRefCount(), 1) << "the rect held before is released";

    Tree<CGUITargetList3> targets(new CGUITargetList3);
    EXPECT_EQ(targets->GetParamCount(), 19 + 17);
    // The checksum property is typed Int, and an int value sets it directly.
    EXPECT_EQ(targets->GetParamType(u"m_dwHashCode"), EGParamType_Int);
    value.SetInt(5);
    EXPECT_TRUE(targets->SetParam(u"m_dwHashCode", value));
    EXPECT_EQ(targets->m_dwHashCode, 5u);
    Tree<CGUIISpyList3> ispy(new CGUIISpyList3);
    EXPECT_EQ(ispy->GetParamCount(), 19 + 3 + 6);
}

// The target list's two message lists take a message-list value and hold that list as it is given;
// an object value with no object is stored as no list; an object of another class and a value of
// another type are refused, and the list held is kept. The lists given are the ones the record then
// carries.
TEST_F(HUDRecordTest, TheTargetListHoldsTheMessageListsItIsGiven)
{
    // otherTargets only serves as an object of the wrong class; given holds one message so the
    // saved record can show which list it carries.
    Tree<CGUITargetList3> targets(new CGUITargetList3);
    Tree<CGUITargetList3> otherTargets(new CGUITargetList3);
    Held<CGUIMessageArray> given(new CGUIMessageArray);
    AddMessage(given.get(), u"given");
    Held<CGExpSimpleGeometryR> quad(
        QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"q").Size(8, 8), m_renderer));
    const struct
    {
        const char16_t* name;
        std::function<CGUIMessageArray*(CGUITargetList3*)> held;
    } lists[] = {
        {u"m_pOnChangeCmdMsgArray", [](CGUITargetList3* p) { return p->GetOnChangeMsgArray(); }},
        {u"m_pOnRecalcLayoutMsgArray", [](CGUITargetList3* p) { return p->GetOnRecalcLayoutMsgArray(); }},
    };
    // The values given in turn: the answer, and the list held afterwards.
    enum EHeld
    {
        // Kept: the list held before stays. NoList: no list is held afterwards. Given: the given
        // message list is held.
        Kept,
        NoList,
        Given,
    };
    const struct
    {
        const char* what;
        std::function<void(CEditParamValue&)> set;
        bool answer;
        EHeld held;
    } values[] = {
        {"an int", [](CEditParamValue& v) { v.SetInt(1); }, false, Kept},
        {"a message list", [&](CEditParamValue& v) { v.SetObject(given.get()); }, true, Given},
        {"a geometry", [&](CEditParamValue& v) { v.SetObject(quad.get()); }, false, Kept},
        {"a target list", [&](CEditParamValue& v) { v.SetObject(otherTargets.get()); }, false, Kept},
        {"no object", [](CEditParamValue& v) { v.SetObject(nullptr); }, true, NoList},
        {"a target list while no list is held", [&](CEditParamValue& v) { v.SetObject(otherTargets.get()); },
         false, Kept},
        {"the message list again", [&](CEditParamValue& v) { v.SetObject(given.get()); }, true, Given},
    };
    // pHeld starts as the list the constructor made, and each entry of values then moves it or
    // leaves it as expected.
    for (const auto& list : lists)
    {
        CGUIMessageArray* pHeld = list.held(targets.get());
        for (const auto& v : values)
        {
            SCOPED_TRACE(testing::Message() << static_cast<int>(&list - lists) << ", " << v.what);
            CEditParamValue value;
            v.set(value);
            EXPECT_EQ(targets->SetParam(list.name, value), v.answer);
            if (v.held != Kept)
                pHeld = v.held == Given ? given.get() : nullptr;
            EXPECT_EQ(list.held(targets.get()), pHeld);
        }
        CEditParamValue read;
        ASSERT_TRUE(targets->GetParam(list.name, read));
        // The last value given is the message list, so reading the property back yields it.
        EXPECT_EQ(Held<CEditParams>(read.GetObject()).get(), given.get());
    }
    // Three references: the test's own and one for each of the two lists holding it.
    EXPECT_EQ(given->GetRefCount(), 3) << "this test's and one for each list";

    // After the round trip, each list holds one message whose user command is "given", so the
    // record carried the lists as they were given.
    Tree<CGUIControl3> back = Read(Saved(targets.get()));
    ASSERT_NE(back.get(), nullptr);
    for (const auto& list : lists)
    {
        CGUIMessageArray* loaded = list.held(static_cast<CGUITargetList3*>(back.get()));
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetCount(), 1);
        EXPECT_EQ(std::u16string(loaded->GetMessage(0)->m_strUserCmdID.GetText()), u"given");
    }
}

} // namespace
