// Channel data that the level hands to the GUI manager: data for one control ("To Object") reaches
// its OnChanelCmd when it is sent, GUI Message data for the system has its messages routed in order,
// and a black-bar text arrives as command-string data.

#include <gtest/gtest.h>

#include <algorithm>

#include "GUIManagerTestSupport.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"
#include "level/GUIMsgChanelData.h"

using namespace GE20;
using namespace GUITest;

namespace
{

class GUIChanelDataTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        RecordingWnd* wnd = Insert(u"wnd", CGRect(0, 0, 100, 100), 0.1f);
        m_caption = Add(wnd, new CGUIStaticText3);
        m_caption->SetID(u"caption");
        m_bar = Add(wnd, new CGUIBlackBar3);
        m_bar->SetID(u"bar");
        m_bar->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    }

    static Held<CGChanelData> CmdString(const char16_t* text, int hdl, int method, const char16_t* path,
                                        const char16_t* obj)
    {
        auto* data = static_cast<CGCmdStringChanelData*>(GEChanel_CreateChanelData(EGChanelKind_CmdString));
        data->m_strCmd.Assign(text);
        data->m_nHdl = hdl;
        data->m_nMethod = method;
        data->m_strAddrPath.Assign(path);
        data->m_strAddrObj.Assign(obj);
        return Held<CGChanelData>(data);
    }

    CGUIStaticText3* m_caption = nullptr;
    CGUIBlackBar3* m_bar = nullptr;
};

TEST_F(GUIChanelDataTest, DataForAControlReachesItWhenSent)
{
    const struct
    {
        const char* name;
        Held<CGChanelData> data;
        int flag;
        bool answer;
        const char16_t* caption; // the caption's text afterwards
    } cases[] = {
        {"sent to the caption",
         CmdString(u"Hello", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\", u"caption"), 0, true,
         u"Hello"},
        // An empty path or object is a name like any other: it names no control here, neither the
        // control at the end of the path nor the window the object names.
        {"a full path and an empty object",
         CmdString(u"Path", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\caption\\", u""), 0, true, u""},
        {"the window's path and an empty object",
         CmdString(u"Wnd", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\", u""), 0, true, u""},
        {"an empty path and the window as object",
         CmdString(u"Wnd", EGChanelHdl_ToObject, EGChanelMethod_Send, u"", u"wnd"), 0, true, u""},
        {"posted: not delivered",
         CmdString(u"Post", EGChanelHdl_ToObject, EGChanelMethod_Post, u"wnd\\", u"caption"), 0, true, u""},
        {"to nobody", CmdString(u"Lost", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\", u"nobody"), 0,
         true, u""},
        {"with a channel flag",
         CmdString(u"Flag", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\", u"caption"), 1, false, u""},
        {"a command string for the system",
         CmdString(u"Sys", EGChanelHdl_ToSystem, EGChanelMethod_Send, u"wnd\\", u"caption"), 0, false, u""},
        {"no data", Held<CGChanelData>(), 0, false, u""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_caption->ClearText();
        EXPECT_EQ(m_manager->HandleChanelData(c.data.get(), c.flag), c.answer);
        EXPECT_EQ(std::u16string(m_caption->GetText()), c.caption);
    }
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "wnd chanel"), 0);

    // GUI Message data sent to a static text is not a text: nothing changes.
    Held<CGChanelData> messages(GEChanel_CreateChanelData(EGChanelKind_GUIMessage));
    messages->m_nHdl = EGChanelHdl_ToObject;
    messages->m_strAddrPath.Assign(u"wnd\\");
    messages->m_strAddrObj.Assign(u"caption");
    m_caption->SetText(u"Kept");
    EXPECT_TRUE(m_manager->HandleChanelData(messages.get(), 0));
    EXPECT_EQ(std::u16string(m_caption->GetText()), u"Kept");
    EXPECT_FALSE(m_caption->OnChanelCmd(messages.get()));
    EXPECT_FALSE(m_caption->OnChanelCmd(nullptr));
}

TEST_F(GUIChanelDataTest, GUIMessagesForTheSystemAreRoutedInOrder)
{
    RecordingHandler captionHandler(1);
    captionHandler.Attach(m_caption);
    RecordingHandler barHandler(1);
    barHandler.Attach(m_bar);
    std::vector<std::string> order;
    captionHandler.onMessage = [&](const CGUIMessage3& m)
    { order.push_back("caption " + Utf16ToUtf8(m.m_strUserCmdID.GetText())); };
    barHandler.onMessage = [&](const CGUIMessage3& m)
    { order.push_back("bar " + Utf16ToUtf8(m.m_strUserCmdID.GetText())); };

    Held<CGChanelData> data(GEChanel_CreateChanelData(EGChanelKind_GUIMessage));
    CGUIMessageArray* messages = static_cast<CGGUIMsgChanelData*>(data.get())->m_parrGUIMsg;
    CGUIMessage3 msg;
    msg.Set(u"wnd\\bar\\", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"first", 7);
    messages->AppendMessage(msg);
    msg.Set(u"wnd\\caption\\", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"second", 0);
    messages->AppendMessage(msg);
    msg.Set(u"wnd\\nobody\\", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"lost", 0);
    messages->AppendMessage(msg);
    msg.Set(u"wnd\\bar\\", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"third", 0);
    messages->AppendMessage(msg);

    EXPECT_FALSE(m_manager->HandleChanelData(data.get(), 0));
    EXPECT_EQ(order, (std::vector<std::string>{"bar first", "caption second", "bar third"}));
    // Each message is delivered to the control its path names, under the control's own id.
    EXPECT_EQ(barHandler.messages[0],
              (SeenMessage{u"bar", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"first", 7}));

    // Sent or posted, for the system it is routed; a flag or an empty datum routes nothing.
    order.clear();
    data->m_nMethod = EGChanelMethod_Post;
    EXPECT_FALSE(m_manager->HandleChanelData(data.get(), 0));
    EXPECT_EQ(order.size(), 3u);
    order.clear();
    EXPECT_FALSE(m_manager->HandleChanelData(data.get(), 2));

    // A handler that empties the datum while its messages are routed ends the routing there; the
    // list it dropped is not read after it is gone.
    barHandler.onMessage = [&](const CGUIMessage3& m)
    {
        order.push_back("bar " + Utf16ToUtf8(m.m_strUserCmdID.GetText()));
        data->Clear();
    };
    EXPECT_FALSE(m_manager->HandleChanelData(data.get(), 0));
    EXPECT_EQ(order, (std::vector<std::string>{"bar first"}));
    order.clear();

    data->Clear();
    EXPECT_FALSE(m_manager->HandleChanelData(data.get(), 0));
    EXPECT_TRUE(order.empty());
    captionHandler.Detach();
    barHandler.Detach();
}

TEST_F(GUIChanelDataTest, ABlackBarTextArrivesAsCommandStringData)
{
    Held<CGChanelData> data =
        CmdString(u"HintFound", EGChanelHdl_ToObject, EGChanelMethod_Send, u"wnd\\", u"bar");
    ASSERT_EQ(m_bar->GetBarState(), EGBlackBarState_Idle);
    EXPECT_TRUE(m_manager->HandleChanelData(data.get(), 0));
    // Its text id is the command; without a font nothing is wrapped, and the bar fades in all the same.
    EXPECT_EQ(std::u16string(m_bar->m_strTextID.GetText()), u"HintFound");
    EXPECT_EQ(std::u16string(m_bar->GetText()), u"HintFound");
    EXPECT_EQ(m_bar->GetBarState(), EGBlackBarState_Appearing);
    EXPECT_TRUE(m_bar->IsVisible());

    // The manager's update runs the bar: it appears, shows and fades out to hidden.
    m_manager->Update(0.75f);
    EXPECT_EQ(m_bar->GetBarState(), EGBlackBarState_Showing);
    m_manager->Update(4.0f);
    EXPECT_EQ(m_bar->GetBarState(), EGBlackBarState_Disappearing);
    m_manager->Update(0.5f);
    EXPECT_EQ(m_bar->GetBarState(), EGBlackBarState_Idle);
    EXPECT_FALSE(m_bar->IsVisible());

    // Other kinds are not a text for the bar.
    Held<CGChanelData> button(GEChanel_CreateChanelData(EGChanelKind_GUIButton));
    EXPECT_FALSE(m_bar->OnChanelCmd(button.get()));
    EXPECT_FALSE(m_bar->OnChanelCmd(nullptr));
    EXPECT_EQ(m_bar->GetBarState(), EGBlackBarState_Idle);
}

} // namespace
