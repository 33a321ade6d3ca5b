// Tab controls without a device: sheets switched by the game, by their buttons' commands, by channel
// commands and by data blocks; temporary sheets and their time; blinking tab buttons; the record in
// every version, copies and properties.

#include <gtest/gtest.h>

#include <memory>

#include "GUIControlRecordTest.h"
#include "gui/GUIButton3.h"
#include "gui/GUITabControl3.h"
#include "gui/GUITabControlDataBlock.h"
#include "level/CmdStringChanelData.h"
#include "level/LVMEventChanelData.h"

using namespace GE20;
using namespace GUITest;

namespace
{

bool Shown(CGUIControl3* control)
{
    return (control->GetGUICtrlFlags() & EGUICtrlFlags_Visible) != 0;
}

class GUITabControlTest : public ControlRecordTest
{
protected:
    // A tab control holding the sheets "A" and "B" and their tab buttons, and a plain child.
    void SetUp() override
    {
        ControlRecordTest::SetUp();
        m_tabs = new CGUITabControl3;
        for (const char16_t* name : {u"A", u"B"})
        {
            auto* sheet = Add(m_tabs, new CGUIContainer3);
            sheet->SetID(name);
            sheet->ModifyGUICtrlFlags(EGUICtrlFlags_Group, 0);
            m_sheets.push_back(sheet);
            auto* button = Add(m_tabs, new CGUIButton3);
            button->SetID((std::u16string(u"btn_") + name).c_str());
            button->m_nSysCmdID = EGUISysCmd3_SetTabPanelSheet;
            button->m_strUserCmdID.Assign(name);
            m_buttons.push_back(button);
        }
        m_other = Add(m_tabs, new CGUIButton3); // a Group button is a sheet, not a tab
        m_other->SetID(u"other");
        m_other->m_strUserCmdID.Assign(u"B");
        m_other->ModifyGUICtrlFlags(EGUICtrlFlags_Group, 0);
    }
    void TearDown() override
    {
        m_tabs->Clear();
        m_tabs->Release();
        ControlRecordTest::TearDown();
    }

    // Which of the sheets A, B (and the Group button) are shown, as "AB" letters, e.g. "B" or "".
    std::string ShownSheets() const
    {
        std::string shown;
        if (Shown(m_sheets[0]))
            shown += 'A';
        if (Shown(m_sheets[1]))
            shown += 'B';
        if (Shown(m_other))
            shown += 'o';
        return shown;
    }

    static CGCmdStringChanelData* Cmd(const char16_t* sheet, const char16_t* sub)
    {
        auto* data = new CGCmdStringChanelData;
        data->m_strCmd.Assign(sheet);
        data->m_strCmd2.Assign(sub);
        return data;
    }

    CGUITabControl3* m_tabs = nullptr;
    std::vector<CGUIContainer3*> m_sheets;
    std::vector<CGUIButton3*> m_buttons;
    CGUIButton3* m_other = nullptr;
};

TEST_F(GUITabControlTest, SetActiveSheetShowsItAndDisablesItsButton)
{
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_None);
    m_buttons[0]->SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
    m_tabs->SetActiveSheet(u"B");
    EXPECT_EQ(ShownSheets(), "B");
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"B");
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Active);
    EXPECT_EQ(m_buttons[0]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Normal));
    EXPECT_EQ(m_buttons[1]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Disabled));

    // Without the disable switch the active sheet's button keeps its state.
    m_tabs->m_blDisableActiveBtn = false;
    m_buttons[0]->SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
    m_tabs->SetActiveSheet(u"A");
    EXPECT_EQ(ShownSheets(), "A");
    EXPECT_EQ(m_buttons[0]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_MouseOver));
    EXPECT_EQ(m_buttons[1]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Normal));

    // Names compare case by case; a name no child has hides every sheet and sets every tab to Normal.
    m_tabs->SetActiveSheet(u"a");
    EXPECT_EQ(ShownSheets(), "");
    EXPECT_EQ(m_buttons[0]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Normal));

    // No name hides every sheet, keeps the name and leaves the tabs alone.
    m_tabs->m_blDisableActiveBtn = true;
    m_tabs->SetActiveSheet(u"B");
    m_tabs->SetActiveSheet(nullptr);
    EXPECT_EQ(ShownSheets(), "");
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"B");
    EXPECT_EQ(m_buttons[1]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Disabled));
}

TEST_F(GUITabControlTest, TemporarySheetStaysItsTimeThenTheActiveOneComesBack)
{
    m_tabs->SetActiveSheet(u"B");
    m_tabs->ShowTemporarySheet(u"B", 2.0f); // the active sheet's own name: nothing
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Active);
    m_tabs->ShowTemporarySheet(nullptr, 2.0f);
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Active);

    m_tabs->ShowTemporarySheet(u"A", 2.0f);
    EXPECT_EQ(ShownSheets(), "A");
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Temporary);
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"B");
    m_tabs->Update(1.5f);
    EXPECT_EQ(ShownSheets(), "A");
    EXPECT_FLOAT_EQ(m_tabs->GetTempSheetTimeLeft(), 0.5f);
    m_tabs->Update(0.5f);
    EXPECT_EQ(ShownSheets(), "B");
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Active);
    EXPECT_EQ(m_buttons[1]->GetCtrlStateFlags(), static_cast<DWORD>(EGUICtrlStateFlags_Disabled));

    // SetActiveSheet ends a temporary sheet at once.
    m_tabs->ShowTemporarySheet(u"A", 5.0f);
    m_tabs->SetActiveSheet(u"A");
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Active);
    m_tabs->Update(10.0f);
    EXPECT_EQ(ShownSheets(), "A");
}

TEST_F(GUITabControlTest, ButtonCommandsFromInsideSwitchWhateverTheirId)
{
    m_tabs->SetActiveSheet(u"A");
    m_buttons[1]->OnCommand(0); // "SetTabPanelSheet" B, posted up to the tab control
    EXPECT_EQ(ShownSheets(), "B");
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"B");

    // From a control deeper inside, naming some other control.
    auto* nested = Add(m_sheets[1], new CGUIButton3);
    nested->m_nSysCmdID = EGUISysCmd3_ShowTabPanelSheet;
    nested->m_strUserCmdID.Assign(u"A");
    nested->OnCommand(0);
    EXPECT_EQ(ShownSheets(), "A");
    EXPECT_EQ(m_tabs->GetSheetState(), EGUITabSheetState_Temporary);
    EXPECT_FLOAT_EQ(m_tabs->GetTempSheetTimeLeft(), CGUITabControl3::SHOW_SHEET_COMMAND_TIME);
    EXPECT_TRUE(
        m_tabs->HandleSysCommand(u"somebody", c_nGUIMsg3_Command, EGUISysCmd3_SetTabPanelSheet, u"A", 0));
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"A");
    EXPECT_FALSE(m_tabs->HandleSysCommand(u"somebody", c_nGUIMsg3_Command, EGUISysCmd3_Reset, u"A", 0));
}

TEST_F(GUITabControlTest, ChannelCommands)
{
    m_tabs->m_fShowTabSheetTime = 3.0f;
    const struct
    {
        const char16_t* sub;
        std::string shown;
        int state;
        const char16_t* active;
    } cases[] = {
        {u"", "A", EGUITabSheetState_Temporary, u"B"},
        {u"default", "A", EGUITabSheetState_Temporary, u"B"},
        {u"set_active_tab", "A", EGUITabSheetState_Active, u"A"},
        {u"Default", "B", EGUITabSheetState_Active, u"B"}, // unknown: taken, nothing done
        {u"blink", "B", EGUITabSheetState_Active, u"B"},
    };
    for (const auto& c : cases)
    {
        const std::string sub(c.sub, c.sub + std::char_traits<char16_t>::length(c.sub));
        m_tabs->SetActiveSheet(u"B");
        Held<CGCmdStringChanelData> data(Cmd(u"A", c.sub));
        EXPECT_TRUE(m_tabs->OnChanelCmd(data.get())) << sub;
        EXPECT_EQ(ShownSheets(), c.shown) << sub;
        EXPECT_EQ(m_tabs->GetSheetState(), c.state) << sub;
        EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), c.active) << sub;
    }
    EXPECT_FLOAT_EQ(m_tabs->GetTempSheetTimeLeft(), -1.0f); // the last switch was to the active sheet

    // "blink" made the tab of sheet A blink, not B's and not the Group button naming B.
    EXPECT_TRUE(m_buttons[0]->m_blBlink);
    EXPECT_FLOAT_EQ(m_buttons[0]->m_fBlinkSpeed, CGUITabControl3::BLINK_SPEED);
    EXPECT_FALSE(m_buttons[1]->m_blBlink);
    EXPECT_FALSE(m_other->m_blBlink);

    // With the default time of -1 a temporary sheet lasts until the next update.
    m_tabs->m_fShowTabSheetTime = -1.0f;
    Held<CGCmdStringChanelData> once(Cmd(u"A", u"default"));
    ASSERT_TRUE(m_tabs->OnChanelCmd(once.get()));
    EXPECT_EQ(ShownSheets(), "A");
    m_tabs->Update(0.0f);
    EXPECT_EQ(ShownSheets(), "B");

    EXPECT_FALSE(m_tabs->OnChanelCmd(nullptr));
    Held<CGLVMEventChanelData> other(new CGLVMEventChanelData);
    EXPECT_FALSE(m_tabs->OnChanelCmd(other.get()));
}

TEST_F(GUITabControlTest, RecordShowsTheActiveSheetOnceLoaded)
{
    m_tabs->SetActiveSheet(u"B");
    m_tabs->m_blDisableActiveBtn = false;
    m_tabs->m_fShowTabSheetTime = 1.25f;

    std::string bytes;
    Tree<CGUIControl3> loaded = RoundTrip(m_tabs, &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    auto* copy = static_cast<CGUITabControl3*>(loaded.get());
    EXPECT_EQ(std::u16string(copy->GetActiveSheetName()), u"B");
    EXPECT_FALSE(copy->m_blDisableActiveBtn);
    EXPECT_FLOAT_EQ(copy->m_fShowTabSheetTime, 1.25f);
    EXPECT_EQ(copy->GetSheetState(), EGUITabSheetState_None); // shown without a switch

    // Saved with the other sheet showing, the record shows the active one once read.
    m_sheets[1]->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    m_sheets[0]->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
    Tree<CGUIControl3> shown = Read(Saved(m_tabs));
    ASSERT_NE(shown.get(), nullptr);
    Held<CGUIControl3> sheetA(shown->FindChild(u"A"));
    Held<CGUIControl3> sheetB(shown->FindChild(u"B"));
    ASSERT_TRUE(sheetA && sheetB);
    EXPECT_FALSE(Shown(sheetA.get()));
    EXPECT_TRUE(Shown(sheetB.get()));

    // A version-1 part (name only) leaves the two later fields at their previous values; the tail of
    // the record is the version, the name "B" (length word and unit) and the two fields.
    const std::size_t part = bytes.size() - (4 + 4 + 2 + 1 + 4);
    std::string v1 = bytes.substr(0, bytes.size() - 5);
    v1[part] = 1;
    Tree<CGUIControl3> older = Read(v1);
    ASSERT_NE(older.get(), nullptr);
    auto* old = static_cast<CGUITabControl3*>(older.get());
    EXPECT_EQ(std::u16string(old->GetActiveSheetName()), u"B");
    EXPECT_TRUE(old->m_blDisableActiveBtn);
    EXPECT_FLOAT_EQ(old->m_fShowTabSheetTime, -1.0f);

    // Saved into a file without room for the end of its record, it answers false.
    EXPECT_TRUE(SaveWithRoomShort(m_tabs, 0));
    EXPECT_FALSE(SaveWithRoomShort(m_tabs, 4));
}

TEST_F(GUITabControlTest, ClonesAndDataBlocksCarryTheActiveSheet)
{
    m_tabs->SetActiveSheet(u"A");
    m_tabs->m_blDisableActiveBtn = false;
    m_tabs->m_fShowTabSheetTime = 4.0f;
    Tree<CGUIControl3> clone(m_tabs->Clone());
    auto* copy = static_cast<CGUITabControl3*>(clone.get());
    EXPECT_EQ(std::u16string(copy->GetActiveSheetName()), u"A");
    EXPECT_FALSE(copy->m_blDisableActiveBtn);
    EXPECT_FLOAT_EQ(copy->m_fShowTabSheetTime, -1.0f); // keeps its own
    EXPECT_EQ(copy->GetChildCount(), m_tabs->GetChildCount());

    // The block names the active sheet; loaded into the copy it switches there; its record reads back.
    m_tabs->SetActiveSheet(u"B");
    std::unique_ptr<CGUIControlDataBlock> block(m_tabs->CreateDataBlock());
    ASSERT_NE(block.get(), nullptr);
    ASSERT_EQ(block->m_nBlockType, EGUIDataBlock_TabControl);
    EXPECT_EQ(
        std::u16string(static_cast<CGUITabControlDataBlock*>(block.get())->m_strActiveSheetName.GetText()),
        u"B");
    const std::string saved = WriteWith([&](CGFile& f) { return block->Save(f); }, "block.bin");
    CGFile in;
    OpenBytes(in, saved, "block.bin");
    std::unique_ptr<CGUIControlDataBlock> reread(GEGUI_LoadDataBlock(in));
    ASSERT_NE(reread.get(), nullptr);
    EXPECT_EQ(Remaining(in), 0);
    EXPECT_EQ(WriteWith([&](CGFile& f) { return reread->Save(f); }, "block2.bin"), saved);

    ASSERT_TRUE(copy->LoadDataBlock(reread.get()));
    EXPECT_EQ(std::u16string(copy->GetActiveSheetName()), u"B");
    EXPECT_EQ(copy->GetSheetState(), EGUITabSheetState_Active);
    std::unique_ptr<CGUIControlDataBlock> plain(GEGUI_CreateDataBlock(EGUIDataBlock_Container));
    EXPECT_FALSE(copy->SaveDataBlock(plain.get()));
    EXPECT_FALSE(copy->LoadDataBlock(plain.get()));

    // A tab control copied from itself copies as from any other: its id gains "_clone", its children
    // are followed by a clone of each, and it keeps its sheet and its switch.
    const int nChildren = m_tabs->GetChildCount();
    m_tabs->m_blDisableActiveBtn = false;
    m_tabs->CopyFrom(m_tabs);
    EXPECT_EQ(std::u16string(m_tabs->GetID()), u"tabctrl__clone");
    EXPECT_EQ(m_tabs->GetChildCount(), 2 * nChildren);
    Held<CGUIControl3> sheetClone(m_tabs->FindChild(u"A_clone"));
    EXPECT_NE(sheetClone.get(), nullptr);
    EXPECT_EQ(std::u16string(m_tabs->GetActiveSheetName()), u"B");
    EXPECT_FALSE(m_tabs->m_blDisableActiveBtn);
    EXPECT_EQ(ShownSheets(), "B");
}

TEST_F(GUITabControlTest, PropertyTable)
{
    Tree<CGUIContainer3> container(new CGUIContainer3);
    EXPECT_EQ(m_tabs->GetParamCount(), container->GetParamCount() + 6);
    EXPECT_EQ(m_tabs->GetCLSID(), 0x70E);
    EXPECT_EQ(std::u16string(m_tabs->GetID()), u"tabctrl_");
    EXPECT_EQ(std::u16string(GEGUI_GetClassName(EGUIClassID_TabControl)), u"CGUITabControl3");

    CEditParamValue value;
    ASSERT_TRUE(m_tabs->GetParam(u"str_help", value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    EXPECT_EQ(
        std::u16string(value.GetString()),
        u"Контейнерный контрол с вкладками. Для работы загружаем вкладки и кнопки для их переключения. "
        u"У вкладок ставим в TRUE свойство GUICtrlFlags->Group. Реагирует на CmdString ChanelData: "
        u"Command String - имя активной вкладки, Command String2 : {blink} - мигание , {set_active_tab} "
        u"- установка активной вкладки, {default} либо ничего не указываем - переключение на временную "
        u"вкладку");
    EXPECT_FALSE(m_tabs->SetParam(u"str_help", value));

    // Setting the name switches nothing until the children change.
    m_tabs->SetActiveSheet(u"A");
    value.SetString(u"B");
    ASSERT_TRUE(m_tabs->SetParam(u"m_strActiveSheetName", value));
    EXPECT_EQ(ShownSheets(), "A");
    m_tabs->OnChildrenChanged();
    EXPECT_EQ(ShownSheets(), "B");

    value.SetFloat(0.5f);
    EXPECT_FALSE(m_tabs->SetParam(u"m_blDisableActiveBtn", value));
    ASSERT_TRUE(m_tabs->SetParam(u"m_fShowTabSheetTime", value));
    EXPECT_FLOAT_EQ(m_tabs->m_fShowTabSheetTime, 0.5f);
    value.SetBool(false);
    ASSERT_TRUE(m_tabs->SetParam(u"m_blDisableActiveBtn", value));
    ASSERT_TRUE(m_tabs->GetParam(u"m_blDisableActiveBtn", value));
    EXPECT_FALSE(value.m_blValue);
    EXPECT_FALSE(m_tabs->GetParam(nullptr, value));
    EXPECT_FALSE(m_tabs->SetParam(nullptr, value));
}

} // namespace
