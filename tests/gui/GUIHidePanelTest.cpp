// Hide panels without a device: the slide's timeline after loading, the mouse as the UI mask says,
// fixing open, the alpha and place half way, clearing while the messages are posted, the record in
// every version, copies and the property table.

#include <gtest/gtest.h>

#include "GUIControlRecordTest.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIRect3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

CGUIMessage3 Message(const char16_t* ctrlID, int sysCmdID, const char16_t* userCmdID)
{
    CGUIMessage3 msg;
    msg.Set(ctrlID, c_nGUIMsg3_Command, sysCmdID, userCmdID, 0);
    return msg;
}

const SeenMessage kOpened{u"hud", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"opened", 0};
const SeenMessage kClosedCmd{u"", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"panel_closed", 0};
const SeenMessage kClosed{u"hud", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"closed", 0};

class GUIHidePanelTest : public ControlRecordTest
{
protected:
    // A panel sliding between (100, 50) shown and (100, -200) hidden, fading out as it hides, with a
    // child to click on, a closed command and a message in each list.
    static CGUIHidePanel3* Panel()
    {
        auto* panel = new CGUIHidePanel3;
        panel->SetID(u"drawer");
        auto* handle = Add(panel, new CGUIRect3);
        handle->m_rcArea = CGRect(0, 0, 100, 100);
        panel->m_vPosActive.Set(100, 50, 0);
        panel->m_vPosHide.Set(100, -200, 0);
        panel->m_fAlphaHide = 0.0f;
        panel->m_nOnHideSysCmdID = EGUISysCmd3_UserCommand;
        panel->m_strOnHideUserCmdID.Assign(u"panel_closed");
        panel->GetOnShowCmdMsgArray()->AppendMessage(Message(u"hud", EGUISysCmd3_UserCommand, u"opened"));
        panel->GetOnHideCmdMsgArray()->AppendMessage(Message(u"hud", EGUISysCmd3_UserCommand, u"closed"));
        return panel;
    }
};

TEST_F(GUIHidePanelTest, ALoadedPanelOpensStaysAWhileAndSlidesClosed)
{
    Tree<CGUIHidePanel3> built(Panel());
    Tree<CGUIControl3> loaded = RoundTrip(built.get());
    ASSERT_NE(loaded.get(), nullptr);
    auto* panel = static_cast<CGUIHidePanel3*>(loaded.get());
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);
    RecordingHandler handler(0);
    handler.Attach(panel);

    const struct
    {
        float dt;
        int state;
        float factor;
        CGVector3 pos;
        float alpha;
        std::vector<SeenMessage> messages;
    } steps[] = {
        // The factor is already 1: open in one update, at the shown place.
        {0.01f, EGUIHidePanelState_Open, 1.0f, CGVector3(100, 50, 0), 1.0f, {kOpened}},
        {0.4f, EGUIHidePanelState_Open, 1.0f, CGVector3(100, 50, 0), 1.0f, {kOpened}},
        // 0.8 s after it opened it starts closing; the place moves from the next update.
        {0.4f, EGUIHidePanelState_Closing, 1.0f, CGVector3(100, 50, 0), 1.0f, {kOpened}},
        {0.0625f, EGUIHidePanelState_Closing, 0.5f, CGVector3(100, -75, 0), 0.5f, {kOpened}},
        // Closed after 0.125 s at speed 8: the closed command, then the closed list.
        {0.0625f,
         EGUIHidePanelState_Closed,
         0.0f,
         CGVector3(100, -200, 0),
         0.0f,
         {kOpened, kClosedCmd, kClosed}},
        {1.0f,
         EGUIHidePanelState_Closed,
         0.0f,
         CGVector3(100, -200, 0),
         0.0f,
         {kOpened, kClosedCmd, kClosed}},
    };
    int i = 0;
    for (const auto& s : steps)
    {
        panel->Update(s.dt);
        EXPECT_EQ(panel->GetSlideState(), s.state) << "step " << i;
        EXPECT_EQ(panel->GetShowFactor(), s.factor) << "step " << i;
        EXPECT_EQ(panel->m_vPos, s.pos) << "step " << i;
        EXPECT_EQ(panel->GetWorldAlpha(), s.alpha) << "step " << i;
        EXPECT_EQ(handler.messages, s.messages) << "step " << i;
        ++i;
    }
    handler.Detach();

    // A first-hide panel starts closing from the shown place; a panel without a closed command posts
    // only its list.
    built->m_blFirstHide = true;
    built->m_nOnHideSysCmdID = 0;
    built->m_strOnHideUserCmdID.Clear();
    Tree<CGUIControl3> firstHide = RoundTrip(built.get());
    auto* closing = static_cast<CGUIHidePanel3*>(firstHide.get());
    EXPECT_EQ(closing->GetSlideState(), EGUIHidePanelState_Closing);
    RecordingHandler second(0);
    second.Attach(closing);
    closing->Update(0.0625f);
    EXPECT_EQ(closing->m_vPos, CGVector3(100, -75, 0));
    closing->Update(0.0625f);
    EXPECT_EQ(second.messages, std::vector<SeenMessage>{kClosed});
    second.Detach();
}

TEST_F(GUIHidePanelTest, TheMouseOpensOrTogglesAsTheMaskSays)
{
    const struct
    {
        DWORD mask;
        int before;
        int afterClick;
    } clicks[] = {
        {3, EGUIHidePanelState_Open, EGUIHidePanelState_Closing}, // toggles
        {3, EGUIHidePanelState_Closed, EGUIHidePanelState_Opening},
        {3, EGUIHidePanelState_Idle, EGUIHidePanelState_Idle},      // idle stays idle
        {1, EGUIHidePanelState_Closed, EGUIHidePanelState_Opening}, // opens only
        {1, EGUIHidePanelState_Open, EGUIHidePanelState_Opening},   // a new opening
        {4, EGUIHidePanelState_Closed, EGUIHidePanelState_Closed},  // clicks do nothing
    };
    for (const auto& c : clicks)
    {
        Tree<CGUIHidePanel3> panel(Panel());
        panel->m_nUIMask = c.mask;
        if (c.before != EGUIHidePanelState_Idle)
        {
            panel->SetShown(c.before == EGUIHidePanelState_Open);
            panel->Update(1.0f);
        }
        ASSERT_EQ(panel->GetSlideState(), c.before);
        panel->m_vPos = CGVector3(); // the handle under the point
        EXPECT_EQ(panel->OnLButtonDown(10, 10, MK_LBUTTON) & EGUIInputResult_Hit, EGUIInputResult_Hit);
        EXPECT_EQ(panel->GetSlideState(), c.afterClick) << c.mask << " " << c.before;
        // Outside the handle nothing happens.
        EXPECT_EQ(panel->OnLButtonDown(500, 500, MK_LBUTTON), 0);
        EXPECT_EQ(panel->GetSlideState(), c.afterClick);
    }

    // With 0x4 hovering keeps the panel open and posts the opened list after every move.
    Tree<CGUIHidePanel3> panel(Panel());
    panel->m_nUIMask = EGUIHidePanelUIMask_MoveActivate;
    panel->m_vPosActive = CGVector3();
    RecordingHandler handler(0);
    handler.Attach(panel.get());
    panel->SetShown(true);
    panel->Update(0.01f);
    for (int i = 0; i < 5; ++i)
    {
        panel->Update(0.5f);
        EXPECT_EQ(panel->OnMouseMove(10, 10, 0) & EGUIInputResult_Hit, EGUIInputResult_Hit);
        EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);
        panel->Update(0.01f);
        EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Open);
    }
    EXPECT_EQ(handler.messages.size(), 6u); // opened, then once after each move
    EXPECT_EQ(panel->GetShowTimeLeft(), 0.8f);
    handler.Detach();
}

TEST_F(GUIHidePanelTest, FixedOpenWithstandsHideClicksAndTime)
{
    Tree<CGUIHidePanel3> panel(Panel());
    panel->m_vPos = CGVector3();
    panel->SetShown(false);
    panel->Update(1.0f);
    ASSERT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closed);

    EXPECT_EQ(panel->SendMessage(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_FixHidePanel, nullptr, 1), 1);
    EXPECT_TRUE(panel->m_blFixed);
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);
    panel->Update(1.0f);
    ASSERT_EQ(panel->GetSlideState(), EGUIHidePanelState_Open);
    panel->HandleSysCommand(u"drawer", c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0);
    panel->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_InvertShowHide, nullptr, 0);
    panel->m_vPosActive = CGVector3();
    panel->OnLButtonDown(10, 10, MK_LBUTTON);
    for (int i = 0; i < 10; ++i)
        panel->Update(0.5f);
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Open);

    // Unfixed it starts closing.
    EXPECT_TRUE(panel->HandleSysCommand(u"drawer", c_nGUIMsg3_Command, EGUISysCmd3_FixHidePanel, nullptr, 0));
    EXPECT_FALSE(panel->m_blFixed);
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closing);

    // Show on an open panel and Hide on a closed one are taken and change nothing; a command for
    // another control is not taken.
    panel->Update(1.0f);
    EXPECT_TRUE(panel->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closed);
    EXPECT_FALSE(panel->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_Show, nullptr, 0));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closed);
    EXPECT_TRUE(panel->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Show, nullptr, 0));
    panel->Update(1.0f);
    const float left = panel->GetShowTimeLeft();
    EXPECT_TRUE(panel->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Show, nullptr, 0));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Open);
    EXPECT_EQ(panel->GetShowTimeLeft(), left);
    EXPECT_TRUE(panel->IsVisible()); // Show and Hide slide the panel; they leave Visible alone

    // A panel whose id is empty takes only commands addressed to no control.
    panel->SetID(u"");
    EXPECT_FALSE(panel->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Open);
    EXPECT_TRUE(panel->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closing);
}

TEST_F(GUIHidePanelTest, ClearingWhileTheListsArePostedStopsThem)
{
    Tree<CGUIHidePanel3> panel(Panel());
    panel->GetOnShowCmdMsgArray()->AppendMessage(Message(u"hud", EGUISysCmd3_UserCommand, u"more"));
    RecordingHandler handler(0);
    handler.Attach(panel.get());
    handler.onMessage = [&](const CGUIMessage3&) { panel->Clear(); };
    panel->SetShown(true);
    panel->Update(0.5f);
    EXPECT_EQ(handler.messages, std::vector<SeenMessage>{kOpened});
    EXPECT_EQ(panel->GetOnShowCmdMsgArray(), nullptr);
    EXPECT_EQ(panel->GetOnHideCmdMsgArray(), nullptr);

    // Cleared, the panel still slides and closes without lists.
    handler.onMessage = nullptr;
    handler.messages.clear();
    handler.Attach(panel.get());
    panel->SetShown(false);
    panel->Update(1.0f);
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Closed);
    EXPECT_EQ(handler.messages, std::vector<SeenMessage>{kClosedCmd});
    handler.Detach();
}

TEST_F(GUIHidePanelTest, OlderRecordsKeepTheLaterFields)
{
    // A panel without messages and closed user command: the last 37 bytes of its 82-byte part are the
    // fields of versions 3 to 5.
    Tree<CGUIHidePanel3> built(new CGUIHidePanel3);
    built->m_fAlphaActive = 0.9f;
    built->m_fAlphaHide = 0.2f;
    built->m_nOnHideSysCmdID = EGUISysCmd3_Hide;
    built->m_blFirstHide = true;
    built->m_nUIMask = EGUIHidePanelUIMask_MoveActivate;
    std::string bytes;
    RoundTrip(built.get(), &bytes);
    std::string v2 = bytes.substr(0, bytes.size() - 37);
    v2[bytes.size() - 82] = 2;
    Tree<CGUIControl3> loaded = Read(v2);
    ASSERT_NE(loaded.get(), nullptr);
    auto* panel = static_cast<CGUIHidePanel3*>(loaded.get());
    EXPECT_EQ(panel->m_fAlphaActive, 0.9f);
    EXPECT_EQ(panel->m_fAlphaHide, 0.2f);
    EXPECT_EQ(panel->m_nOnHideSysCmdID, 0);
    EXPECT_FALSE(panel->m_blFirstHide);
    EXPECT_EQ(panel->m_nUIMask, 3u);
    EXPECT_EQ(panel->GetOnShowCmdMsgArray()->GetCount(), 0);
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);

    // A version written as 0x80000005 compares above 5 unsigned: every field is read.
    std::string high = bytes;
    high[bytes.size() - 79] = static_cast<char>(0x80);
    Tree<CGUIControl3> future = Read(high);
    ASSERT_NE(future.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIHidePanel3*>(future.get())->m_nUIMask, EGUIHidePanelUIMask_MoveActivate);

    // An opened list whose count (the record's last word) claims more messages than the record holds
    // cannot be read on: the panel is refused.
    std::string claims = bytes;
    claims.replace(claims.size() - 4, 4, std::string("\xE8\x03\0\0", 4));
    EXPECT_EQ(Read(claims).get(), nullptr);
}

TEST_F(GUIHidePanelTest, CopiesTakeTheSlideSettingsButNotTheMask)
{
    Tree<CGUIHidePanel3> source(Panel());
    source->m_fHideSpeed = 4;
    source->m_fShowDelay = 2;
    source->m_blFirstHide = true;
    source->m_nUIMask = EGUIHidePanelUIMask_MoveActivate;
    Tree<CGUIControl3> clone(source->Clone());
    auto* copy = static_cast<CGUIHidePanel3*>(clone.get());
    EXPECT_EQ(copy->m_vPosActive, source->m_vPosActive);
    EXPECT_EQ(copy->m_vPosHide, source->m_vPosHide);
    EXPECT_EQ(copy->m_fHideSpeed, 4.0f);
    EXPECT_EQ(copy->m_fShowDelay, 2.0f);
    EXPECT_EQ(copy->m_fAlphaHide, 0.0f);
    EXPECT_EQ(copy->m_nOnHideSysCmdID, EGUISysCmd3_UserCommand);
    EXPECT_EQ(std::u16string(copy->m_strOnHideUserCmdID.GetText()), u"panel_closed");
    EXPECT_TRUE(copy->m_blFirstHide);
    EXPECT_EQ(copy->GetOnShowCmdMsgArray()->GetCount(), 1);
    EXPECT_EQ(copy->GetOnHideCmdMsgArray()->GetCount(), 1);
    EXPECT_EQ(copy->m_nUIMask, 3u);
    EXPECT_EQ(copy->GetChildCount(), 1); // hide panels clone their children
    EXPECT_EQ(copy->GetSlideState(), EGUIHidePanelState_Idle);
}

TEST_F(GUIHidePanelTest, PropertyTable)
{
    Tree<CGUIHidePanel3> panel(new CGUIHidePanel3);
    EXPECT_EQ(panel->GetParamCount(), 37);
    EXPECT_EQ(std::u16string(panel->GetParamName(22)), u"HidePanel properties");
    EXPECT_EQ(std::u16string(panel->GetParamName(36)), u"__HidePanel properties");
    EXPECT_EQ(panel->GetEnumCount(u"m_nOnHideSysCmdID"), 17);
    EXPECT_EQ(std::u16string(panel->GetEnumNames(u"m_nOnHideSysCmdID")[11]), u"Invert Show//Hide");
    EXPECT_EQ(panel->GetEnumValues(u"m_nOnHideSysCmdID")[16], 16);
    EXPECT_EQ(panel->GetEnumCount(u"m_nUIMask"), 0);
    EXPECT_EQ(panel->GetFlagCount(u"m_nUIMask"), 3);
    EXPECT_EQ(std::u16string(panel->GetFlagNames(u"m_nUIMask")[2]), u"OnMouseMove_Activate");
    EXPECT_EQ(panel->GetFlagCount(u"m_nGUICtrlFlags"), 6);

    CEditParamValue value;
    value.SetInt(3);
    ASSERT_TRUE(panel->SetParam(u"m_nUIMask", value));
    EXPECT_EQ(panel->m_nUIMask, 2u);
    value.SetInt(EGUISysCmd3_Reset);
    ASSERT_TRUE(panel->SetParam(u"m_nOnHideSysCmdID", value));
    EXPECT_EQ(panel->m_nOnHideSysCmdID, EGUISysCmd3_Reset);
    EXPECT_FALSE(panel->SetParam(u"m_fHideSpeed", value));
    value.SetBool(true);
    ASSERT_TRUE(panel->SetParam(u"m_blFixed", value));
    EXPECT_EQ(panel->GetSlideState(), EGUIHidePanelState_Opening);
    ASSERT_TRUE(panel->GetParam(u"m_pOnHideCmdMsgArray", value));
    EXPECT_EQ(value.m_pObject, panel->GetOnHideCmdMsgArray());
    EXPECT_FALSE(panel->SetParam(u"m_pOnHideCmdMsgArray", value));
}

} // namespace
