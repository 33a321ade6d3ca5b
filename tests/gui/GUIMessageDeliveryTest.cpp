// Delivering messages: system commands, sending and posting through handlers and parents, queues
// drained by updates, message arrays posted as a whole, and the handler interfaces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIMessageQueue.h"
#include "gui/GUIWndHandler3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr int COMMAND = c_nGUIMsg3_Command;

TEST(GUIMessageDelivery, SystemCommandsActOnlyInCommandsForThisControl)
{
    const struct
    {
        int msgID;
        const char16_t* ctrlID;
        int sysCmd;
        bool consumed;
        bool visibleAfter;
    } cases[] = {
        {COMMAND, nullptr, EGUISysCmd3_Hide, true, false},
        {COMMAND, u"me", EGUISysCmd3_Hide, true, false},
        {COMMAND, u"other", EGUISysCmd3_Hide, false, true},
        {c_nGUIMsg3_MouseClicked, nullptr, EGUISysCmd3_Hide, false, true},
        {COMMAND, nullptr, EGUISysCmd3_InvertShowHide, true, false},
        {COMMAND, nullptr, EGUISysCmd3_Show, true, true},
        {COMMAND, nullptr, EGUISysCmd3_RecalcLayout, false, true}, // the message goes on
        {COMMAND, nullptr, EGUISysCmd3_DoFill, false, true},
    };
    for (const auto& c : cases)
    {
        Held<RectControl> control(new RectControl(u"me"));
        EXPECT_EQ(control->HandleSysCommand(c.ctrlID, c.msgID, c.sysCmd, nullptr, 0), c.consumed) << c.sysCmd;
        EXPECT_EQ(control->IsVisible(), c.visibleAfter) << c.sysCmd;
    }
}

TEST(GUIMessageDelivery, SendAsksTheHandlerThenThePartsAbove)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    RectControl* button = Add(panel, new RectControl(u"btn"));
    RecordingHandler wndHandler(1);
    ASSERT_TRUE(wndHandler.Attach(wnd.get()));

    // No handler on the button or the panel: the message climbs to the window's handler.
    EXPECT_EQ(button->SendMessage(u"btn", c_nGUIMsg3_MouseClicked, 0, u"go", 5), 1);
    ASSERT_EQ(wndHandler.messages.size(), 1u);
    EXPECT_EQ(wndHandler.messages[0], (SeenMessage{u"btn", 2, 0, u"go", 5}));

    // A handler that declines passes the message on to the parent; one that takes it stops it.
    RecordingHandler panelHandler(0);
    panelHandler.Attach(panel);
    EXPECT_EQ(button->SendMessage(u"btn", c_nGUIMsg3_MouseClicked, 0, nullptr, 0), 1);
    EXPECT_EQ(panelHandler.messages.size(), 1u);
    EXPECT_EQ(wndHandler.messages.size(), 2u);
    panelHandler.answer = 1;
    button->SendMessage(u"btn", c_nGUIMsg3_MouseClicked, 0, nullptr, 0);
    EXPECT_EQ(wndHandler.messages.size(), 2u);

    // A Hide with no ctrl id hides the first control that sees it: the sender.
    EXPECT_EQ(button->SendMessage(nullptr, COMMAND, EGUISysCmd3_Hide, nullptr, 0), 1);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(panel->IsVisible());

    // RecalcLayout lays out and goes on to the handler.
    panel->SendMessage(nullptr, COMMAND, EGUISysCmd3_RecalcLayout, nullptr, 0);
    EXPECT_EQ(panelHandler.messages.back().sysCmdID, EGUISysCmd3_RecalcLayout);
    wndHandler.Detach();
    panelHandler.Detach();
}

TEST(GUIMessageDelivery, DeclinedMessagesAtTheTopWithoutAManagerAreDropped)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RecordingHandler declining(0);
    declining.Attach(wnd.get());
    EXPECT_EQ(wnd->SendMessage(u"x", c_nGUIMsg3_MouseClicked, 0, nullptr, 0), 1); // dropped, still 1
    EXPECT_EQ(wnd->PostMessage(u"x", c_nGUIMsg3_MouseClicked, 0, nullptr, 0), 0);
    declining.Detach();
    EXPECT_EQ(wnd->SendMessage(u"x", c_nGUIMsg3_MouseClicked, 0, nullptr, 0), 0); // no handler, no manager

    // With a manager the top routes by path; this manager finds no control, so nothing is delivered.
    Held<CGUIManager3> manager(new CGUIManager3);
    wnd->SetManager(manager.get());
    EXPECT_EQ(wnd->PostMessage(u"wnd_\\x\\", c_nGUIMsg3_MouseClicked, 0, nullptr, 0), 0);
    EXPECT_FALSE(CGUIManager3::RouteMessage(nullptr, manager.get(), COMMAND, 0, nullptr, 0));
    EXPECT_FALSE(CGUIManager3::RouteMessage(u"wnd_\\", nullptr, COMMAND, 0, nullptr, 0));
}

TEST(GUIMessageDelivery, AHandlerSendingWhileHandlingKeepsItsOwnMessage)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RectControl* other = Add(wnd.get(), new RectControl(u"other"));
    RecordingHandler otherHandler(1);
    otherHandler.Attach(other);
    RecordingHandler handler(1);
    handler.Attach(wnd.get());
    SeenMessage before;
    SeenMessage after;
    handler.onMessage = [&](const CGUIMessage3& msg)
    {
        if (msg.m_nMsgID != COMMAND)
            return;
        before = Seen(msg);
        other->SendMessage(u"nested", c_nGUIMsg3_KeyReturn, 0, u"inner", 9);
        other->PostMessage(u"posted", c_nGUIMsg3_KeyEsc, 0, u"inner", 8);
        after = Seen(msg);
    };
    wnd->SendMessage(u"outer", COMMAND, EGUISysCmd3_UserCommand, u"cmd", 3);
    EXPECT_EQ(before, (SeenMessage{u"outer", COMMAND, 1, u"cmd", 3}));
    EXPECT_EQ(after, before);
    ASSERT_EQ(otherHandler.messages.size(), 2u);
    EXPECT_EQ(otherHandler.messages[0], (SeenMessage{u"nested", c_nGUIMsg3_KeyReturn, 0, u"inner", 9}));

    // A queue hands its oldest message out in one record that the next take overwrites: the message is
    // copied out first, so a handler that makes the queue deliver again still passes its own one on.
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    panel->CreateMessageQueue();
    RecordingHandler panelHandler(0); // declines: each message goes on to the window
    panelHandler.Attach(panel);
    panelHandler.onMessage = [&](const CGUIMessage3& msg)
    {
        if (msg.m_nFlags != 1)
            return;
        before = Seen(msg);
        panel->Update(0.01f); // delivers the second message from inside the first's handling
        after = Seen(msg);
    };
    handler.onMessage = nullptr;
    handler.messages.clear();
    panel->PostMessage(u"a", c_nGUIMsg3_MouseClicked, 0, u"first", 1);
    panel->PostMessage(u"b", c_nGUIMsg3_KeyReturn, 0, u"second", 2);
    panel->Update(0.01f);
    EXPECT_EQ(before, (SeenMessage{u"a", c_nGUIMsg3_MouseClicked, 0, u"first", 1}));
    EXPECT_EQ(after, before);
    ASSERT_EQ(handler.messages.size(), 2u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"b", c_nGUIMsg3_KeyReturn, 0, u"second", 2}));
    EXPECT_EQ(handler.messages[1], before);
    handler.Detach();
    otherHandler.Detach();
    panelHandler.Detach();
}

TEST(GUIMessageDelivery, QueuedMessagesClimbOneQueueAnUpdate)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->CreateMessageQueue();
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    panel->CreateMessageQueue();
    RecordingHandler panelHandler(0); // declines everything
    panelHandler.Attach(panel);
    RecordingHandler wndHandler(1);
    wndHandler.Attach(wnd.get());

    EXPECT_EQ(panel->PostMessage(u"a", c_nGUIMsg3_MouseClicked, 0, nullptr, 1), 1);
    EXPECT_EQ(panel->PostMessage(u"b", c_nGUIMsg3_MouseClicked, 0, nullptr, 2), 1);
    EXPECT_TRUE(panelHandler.messages.empty());

    // The window updates itself first, then the panel: each update takes one message a step up.
    std::vector<std::size_t> seenByWnd;
    for (int i = 0; i < 4; ++i)
    {
        wnd->Update(0.01f);
        seenByWnd.push_back(wndHandler.messages.size());
    }
    EXPECT_EQ(seenByWnd, (std::vector<std::size_t>{0, 1, 2, 2}));
    ASSERT_EQ(panelHandler.messages.size(), 2u);
    EXPECT_EQ(wndHandler.messages[0].ctrlID, u"a");
    EXPECT_EQ(wndHandler.messages[1].ctrlID, u"b");

    // With Bypass the queue fills and is not drained; a send with a handler posts instead.
    panel->SetHandlerFlags(EGUIHandlerFlags_Bypass);
    panel->SendMessage(u"c", c_nGUIMsg3_MouseClicked, 0, nullptr, 0);
    panel->Update(0.01f);
    panel->Update(0.01f);
    EXPECT_EQ(panel->GetMessageQueue()->GetCount(), 1);
    EXPECT_EQ(panelHandler.messages.size(), 2u);
    panelHandler.Detach();
    wndHandler.Detach();
}

TEST(GUIMessageDelivery, WantUpdateAndLButtonDownCommands)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RectControl* button = Add(wnd.get(), new RectControl(u"btn_ok"));
    button->ModifyGUICtrlFlags(EGUICtrlFlags_ConvertLBtnDownToPostCmd, 0);
    RecordingHandler handler(1);
    handler.Attach(wnd.get());

    EXPECT_EQ(button->OnLButtonDown(5.0f, 5.0f, 0), EGUIInputResult_Hit);
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"btn_ok", COMMAND, 0, u"", 0}));
    EXPECT_EQ(button->OnLButtonDown(50.0f, 5.0f, 0), 0);
    button->ModifyCtrlStateFlags(EGUICtrlStateFlags_Disabled, 0);
    EXPECT_EQ(button->OnLButtonDown(5.0f, 5.0f, 0), 0);
    EXPECT_EQ(handler.messages.size(), 1u);

    wnd->Update(0.5f);
    EXPECT_TRUE(handler.updates.empty());
    wnd->SetHandlerFlags(EGUIHandlerFlags_WantUpdate);
    wnd->Update(0.5f);
    EXPECT_EQ(handler.updates, std::vector<float>{0.5f});
    handler.Detach();
}

TEST(GUIMessageDelivery, ArraysPostEveryMessageInOrder)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RecordingHandler handler(1);
    handler.Attach(wnd.get());
    Held<CGUIMessageArray> array(new CGUIMessageArray);
    EXPECT_EQ(array->PostAll(wnd.get()), 0);
    EXPECT_TRUE(handler.messages.empty());

    CGUIMessage3 msg;
    msg.Set(u"first", c_nGUIMsg3_FillComplete, 0, u"u1", 1);
    array->AppendMessage(msg);
    msg.Set(nullptr, COMMAND, EGUISysCmd3_UserCommand, u"u2", 2);
    array->AppendMessage(msg);
    EXPECT_EQ(array->PostAll(wnd.get()), 1);
    ASSERT_EQ(handler.messages.size(), 2u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"first", c_nGUIMsg3_FillComplete, 0, u"u1", 1}));
    EXPECT_EQ(handler.messages[1], (SeenMessage{u"", COMMAND, 1, u"u2", 2}));
    EXPECT_EQ(array->PostAll(nullptr), 0);
    handler.Detach();
}

TEST(GUIHandlers, AttachDetachAndTheWindowHandlersRules)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RectControl* button = Add(wnd.get(), new RectControl(u"btn"));
    Tree<CGUIWnd3> second(new CGUIWnd3);

    CGUICtrlHandler3 handler;
    EXPECT_FALSE(handler.Attach(nullptr));
    ASSERT_TRUE(handler.Attach(button));
    EXPECT_EQ(button->GetHandler(), &handler);
    EXPECT_EQ(button->GetRefCount(), 2); // the window's and the handler's
    ASSERT_TRUE(handler.Attach(wnd.get()));
    EXPECT_EQ(button->GetHandler(), nullptr);
    EXPECT_EQ(button->GetRefCount(), 1);

    CGUIWndHandler3 wndHandler;
    ASSERT_TRUE(wndHandler.Attach(second.get()));
    EXPECT_FALSE(wndHandler.Attach(button)); // not a window: detached from the first as well
    EXPECT_EQ(wndHandler.GetCtrl(), nullptr);
    EXPECT_EQ(second->GetHandler(), nullptr);
    ASSERT_TRUE(wndHandler.Attach(second.get()));
    EXPECT_EQ(Held<CGUIWnd3>(wndHandler.GetWnd()).get(), second.get());
    EXPECT_EQ(wndHandler.PostMessage(nullptr, COMMAND, EGUISysCmd3_Hide, nullptr, 0), 1);
    EXPECT_FALSE(second->IsVisible());
    wndHandler.Close(); // no manager: only detached
    EXPECT_EQ(second->GetHandler(), nullptr);
    EXPECT_EQ(wndHandler.PostMessage(nullptr, COMMAND, 0, nullptr, 0), 0);
    handler.Detach();

    // A control cleared after its attach forgets its handler and may take another one: the first
    // handler's detach then leaves the second one's link alone.
    RectControl* reused = Add(wnd.get(), new RectControl(u"reused"));
    CGUICtrlHandler3 handlerA;
    CGUICtrlHandler3 handlerB;
    ASSERT_TRUE(handlerA.Attach(reused));
    reused->Clear();
    EXPECT_EQ(reused->GetHandler(), nullptr);
    ASSERT_TRUE(handlerB.Attach(reused));
    handlerA.Detach();
    EXPECT_EQ(handlerA.GetCtrl(), nullptr);
    EXPECT_EQ(reused->GetHandler(), &handlerB);
    handlerB.Detach();
    EXPECT_EQ(reused->GetHandler(), nullptr);
}

TEST(GUIHandlers, HidingWithEndModalEndsTheModalLoopWhenTheAnimationEnds)
{
    const struct
    {
        bool scale;
        bool endModal;
        int loopAfter;
    } cases[] = {{false, true, 0}, {false, false, 1}, {true, true, 0}, {true, false, 1}};
    for (const auto& c : cases)
    {
        Tree<CGUIWnd3> wnd(new CGUIWnd3);
        CGUIWndHandler3 handler;
        handler.Attach(wnd.get());
        handler.m_nModalLoop = 1;
        if (c.scale)
            handler.HideScale(c.endModal);
        else
            handler.HideFade(c.endModal);
        wnd->Update(0.2f);
        EXPECT_EQ(handler.m_nModalLoop, 1);
        wnd->Update(0.3f); // 2.5 and 4.0 per second: both ended by 0.5 s
        EXPECT_EQ(handler.m_nModalLoop, c.loopAfter) << c.scale << c.endModal;
        handler.ShowFade(); // showing never touches the counter
        wnd->Update(2.0f);
        EXPECT_EQ(handler.m_nModalLoop, c.loopAfter);
        handler.Detach();
    }
}

TEST(GUIHandlers, AGameWindowGivesItsOwnShowAndHide)
{
    // A game window's handler that records each show and hide, then does what the base does.
    struct OwnShowAndHide : CGUIWndHandler3
    {
        void ShowFade() override
        {
            calls.push_back("show fade");
            CGUIWndHandler3::ShowFade();
        }
        void HideFade(bool blEndModal) override
        {
            calls.push_back("hide fade");
            CGUIWndHandler3::HideFade(blEndModal);
        }
        void ShowScale() override
        {
            calls.push_back("show scale");
            CGUIWndHandler3::ShowScale();
        }
        void HideScale(bool blEndModal) override
        {
            calls.push_back("hide scale");
            CGUIWndHandler3::HideScale(blEndModal);
        }
        std::vector<std::string> calls;
    };
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    OwnShowAndHide own;
    ASSERT_TRUE(own.Attach(wnd.get()));
    CGUIWndHandler3& handler = own; // as the window code that shows and hides it holds it
    handler.ShowFade();
    EXPECT_EQ(wnd->m_nAnimType, EGUIAnimType_FadeIn);
    handler.HideFade(true);
    EXPECT_EQ(wnd->m_nAnimType, EGUIAnimType_FadeOut);
    handler.ShowScale();
    EXPECT_EQ(wnd->m_nAnimType, EGUIAnimType_ScaleIn);
    handler.HideScale(false);
    EXPECT_EQ(wnd->m_nAnimType, EGUIAnimType_ScaleOut);
    EXPECT_FALSE(handler.m_blEndModalOnHide);
    EXPECT_EQ(own.calls, (std::vector<std::string>{"show fade", "hide fade", "show scale", "hide scale"}));
    own.Detach();
}

} // namespace
