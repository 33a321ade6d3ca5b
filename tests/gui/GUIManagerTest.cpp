// The GUI manager without a device: windows opened from ".gui3" files, the window order, activation
// and raising, input routing, updates, closing, lookups and routed messages.

#include <gtest/gtest.h>

#include <climits>

#include "GUIManagerTestSupport.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWndHandler3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// A window with one rectangle child covering the area, as the engine writes it.
CGUIWnd3* RectWnd(const char16_t* id, CGRect area, DWORD flags = 0)
{
    auto* wnd = new CGUIWnd3;
    wnd->SetID(id);
    wnd->m_nGUIWndFlags = flags;
    auto* rect = Add(wnd, new CGUIRect3);
    rect->m_rcArea = area;
    rect->m_blFillRect = true;
    return wnd;
}

TEST_F(ManagerTest, WindowsOpenFromGui3FilesWrittenByTheEngine)
{
    {
        Tree<CGUIWnd3> about(RectWnd(u"wnd_about.gui3", CGRect(0, 0, 200, 100), EGUIWndFlags_ScreenCentered));
        auto* caption = Add(about.get(), new CGUIStaticText3);
        caption->SetID(u"caption");
        caption->SetTextArea(CGRect(0, 0, 200, 20));
        caption->m_strTextID.Assign(u"AboutCaption");
        WriteWnd("wnd_about.gui3", about.get());
        Tree<CGUIWnd3> menu(RectWnd(u"wnd_menu", CGRect(10, 10, 50, 50)));
        WriteWnd("wnd_menu.gui3", menu.get());
    }
    // A record of another class is not a window.
    {
        Tree<CGUIRect3> rect(new CGUIRect3);
        CGFile file;
        const std::u16string path = Utf8ToUtf16((m_dir / "not_a_window.gui3").string());
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(rect->Save(file));
    }

    Held<CGUIWnd3> about(m_manager->LoadWnd(u"wnd_about.gui3", 0));
    ASSERT_NE(about.get(), nullptr);
    EXPECT_EQ(m_manager->GetWndCount(), 1);
    // Centred on the 800 x 600 screen: its bounds (0, 0, 200, 100) move to (300, 250).
    EXPECT_EQ(about->m_vPos, CGVector3(300, 250, 0));
    Held<CGUIControl3> caption(about->FindChild(u"caption"));
    ASSERT_NE(caption.get(), nullptr);
    EXPECT_EQ(caption->m_nCLSID, EGUIClassID_StaticText);
    EXPECT_EQ(Id(Held<CGUIControl3>(caption->GetParent()).get()), u"wnd_about.gui3");
    EXPECT_EQ(Held<CGUIManager3>(caption->GetManager()).get(), m_manager);

    // Its id is the file name: the open window is answered and nothing is read (nor the flags applied).
    std::filesystem::remove(m_dir / "wnd_about.gui3");
    Held<CGUIWnd3> again(m_manager->LoadWnd(u"wnd_about.gui3", EGUIWndFlags_ModalMode));
    EXPECT_EQ(again.get(), about.get());
    EXPECT_EQ(again->m_nGUIWndFlags, EGUIWndFlags_ScreenCentered);

    // Another window is read each time; a flag override replaces the window's flags whole.
    Held<CGUIWnd3> menu(m_manager->LoadWnd(u"wnd_menu.gui3", 0));
    ASSERT_NE(menu.get(), nullptr);
    CGUIWndHandler3 handler;
    ASSERT_TRUE(
        m_manager->CreateWnd(u"wnd_menu.gui3", &handler, EGUIWndFlags_ModalMode | EGUIWndFlags_ShadeOther));
    Held<CGUIWnd3> second(handler.GetWnd());
    ASSERT_NE(second.get(), nullptr);
    EXPECT_NE(second.get(), menu.get());
    EXPECT_EQ(second->m_nGUIWndFlags, 0x5u);
    EXPECT_EQ(ActiveId(), u"wnd_menu"); // a modal window is activated when loaded
    // The second window of that file is listed too, although it compared equal to the first when it was
    // inserted (same id and depth): it is drawn and hit like any other.
    EXPECT_EQ(m_manager->GetWndCount(), 3);
    handler.Detach();

    EXPECT_EQ(m_manager->LoadWnd(u"missing.gui3", 0), nullptr);
    EXPECT_EQ(m_manager->LoadWnd(u"not_a_window.gui3", 0), nullptr);
    EXPECT_EQ(m_manager->LoadWnd(nullptr, 0), nullptr);
    EXPECT_FALSE(m_manager->CreateWnd(u"wnd_menu.gui3", nullptr, 0));
    EXPECT_FALSE(m_manager->CreateWnd(u"missing.gui3", &handler, 0));
    EXPECT_EQ(m_manager->GetWndCount(), 3);

    // Without a renderer nothing is loaded.
    Held<CGUIManager3> bare(new CGUIManager3);
    EXPECT_EQ(bare->LoadWnd(u"wnd_menu.gui3", 0), nullptr);
}

// A window equal to a listed one (same id and depth, as a file loaded a second time gives) is listed
// beside it, not left out: a modal one becomes the active window and takes all input, so it must be
// drawn and hit like any other, and closing it leaves the first.
TEST_F(ManagerTest, AnEqualWindowIsListedBesideTheFirst)
{
    RecordingWnd* first = Insert(u"msgbox", CGRect(0, 0, 100, 100), 0.5f);
    RecordingWnd* copy = Insert(u"msgbox", CGRect(0, 0, 100, 100), 0.5f, EGUIWndFlags_ModalMode);
    EXPECT_EQ(m_manager->GetWndCount(), 2);
    Held<CGUIWnd3> active(m_manager->GetActiveWnd());
    EXPECT_EQ(active.get(), copy);
    Held<CGUIWnd3> hit(m_manager->WndFromPoint(50, 50));
    EXPECT_EQ(hit.get(), copy);

    EXPECT_TRUE(m_manager->CloseWnd(copy));
    EXPECT_EQ(m_manager->GetWndCount(), 1);
    Held<CGUIWnd3> left(m_manager->GetWnd(0));
    EXPECT_EQ(left.get(), first);
}

TEST_F(ManagerTest, OrderIsTopmostThenDepthThenId)
{
    std::vector<std::string> log;
    const auto make = [&log](const char16_t* id, float z, DWORD flags)
    {
        auto* wnd = new RecordingWnd(id, CGRect(), z, log);
        wnd->m_nGUIWndFlags = flags;
        return Held<CGUIWnd3>(wnd);
    };
    const struct
    {
        const char16_t* a;
        float za;
        DWORD fa;
        const char16_t* b;
        float zb;
        DWORD fb;
        int order;
    } cases[] = {
        {u"a", 0.5f, 0, u"b", 0.25f, 0, 2500},                 // the depth difference x 10000
        {u"a", -3e38f, 0, u"b", 3e38f, 0, INT_MIN},            // held at the end of the int range
        {u"a", 0.5f, EGUIWndFlags_Topmost, u"b", 0.2f, 0, -1}, // Topmost first
        {u"a", 0.00001f, 0, u"b", 0.0f, 0, -1},                // depths the same to 1/10000: ids
        {u"b", 0.0f, 0, u"a", 0.0f, 0, 1},
        {u"a", 0.0f, 0, u"a", 0.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        const Held<CGUIWnd3> a = make(c.a, c.za, c.fa);
        const Held<CGUIWnd3> b = make(c.b, c.zb, c.fb);
        CGUIWnd3* pa = a.get();
        CGUIWnd3* pb = b.get();
        EXPECT_EQ(GEGUI_CompareWindows(&pa, &pb), c.order) << Utf16ToUtf8(c.a) << " " << c.za;
        a->Clear();
        b->Clear();
    }
}

TEST_F(ManagerTest, RaisingGivesTheDepthsInListOrder)
{
    Insert(u"far", CGRect(0, 0, 10, 10), 0.5f);
    Insert(u"near", CGRect(0, 0, 10, 10), 0.2f);
    Insert(u"top", CGRect(0, 0, 10, 10), 0.9f, EGUIWndFlags_Topmost); // activated and raised when inserted
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"top", u"near", u"far"}));
    EXPECT_EQ(ActiveId(), u"top");

    Held<CGUIWnd3> far(m_manager->FindWnd(u"far"));
    ASSERT_TRUE(m_manager->ActivateAndRaiseWnd(far.get()));
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"top", u"far", u"near"}));
    std::vector<float> depths;
    for (int i = 0; i < m_manager->GetWndCount(); ++i)
        depths.push_back(Held<CGUIWnd3>(m_manager->GetWnd(i))->m_vPos.z);
    // Topmost keeps the first place; the raised window is the nearest for hit tests.
    EXPECT_EQ(depths, (std::vector<float>{-99, -100, -79}));
    EXPECT_EQ(ActiveId(), u"far");
    EXPECT_EQ(FocusId(), u"far");

    // Activating alone sorts nothing and changes no depth.
    Held<CGUIWnd3> nearWnd(m_manager->FindWnd(u"near"));
    m_log.clear();
    ASSERT_TRUE(m_manager->ActivateWnd(nearWnd.get()));
    EXPECT_EQ(m_log, (std::vector<std::string>{"far deactivate", "near activate"}));
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"top", u"far", u"near"}));
    EXPECT_EQ(nearWnd->m_vPos.z, -79.0f);
    EXPECT_FALSE(m_manager->ActivateWnd(nullptr));
    EXPECT_FALSE(m_manager->ActivateAndRaiseWnd(nullptr));
    EXPECT_EQ(m_manager->FindWnd(nullptr), nullptr);
    EXPECT_EQ(m_manager->GetWnd(3), nullptr);
}

// Three windows: "back" (0, 0)-(400, 300) at z 0.5, "front" (200, 150)-(600, 450) at z 0.2, and a
// hidden one over the whole screen. "front" is active unless a case says otherwise.
TEST_F(ManagerTest, InputRoutingRules)
{
    enum Action
    {
        Down,
        Up,
        RDown,
        RUp,
        Move
    };
    const struct
    {
        const char* name;
        Action action;
        float x, y;
        DWORD frontFlags;
        int frontBits;
        std::vector<std::string> log;
        const char16_t* active;
        std::vector<std::u16string> order;
        bool answer;
    } cases[] = {
        {"a press goes to the active window, then to the nearest window under it",
         Down,
         100,
         100,
         0,
         0,
         {"front down", "front deactivate", "back activate", "back down"},
         u"back",
         {u"back", u"front", u"hidden"},
         false},
        {"where both are, the nearer one; the active one is not pressed twice",
         Down,
         300,
         200,
         0,
         0,
         {"front down"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"a press outside every window drops the active window",
         Down,
         700,
         50,
         0,
         0,
         {"front down", "front deactivate"},
         u"<null>",
         {u"front", u"hidden", u"back"},
         false},
        {"what the active window consumes goes nowhere else",
         Down,
         100,
         100,
         0,
         EGUIInputResult_Consumed,
         {"front down"},
         u"front",
         {u"front", u"hidden", u"back"},
         true},
        {"a modal active window ends the routing",
         Down,
         100,
         100,
         EGUIWndFlags_ModalMode,
         0,
         {"front down"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"a move activates the window under the point without raising it",
         Move,
         100,
         100,
         0,
         0,
         {"front move", "front deactivate", "back activate", "back move"},
         u"back",
         {u"front", u"hidden", u"back"},
         false},
        {"a move that the active window consumes stays there",
         Move,
         100,
         100,
         0,
         EGUIInputResult_Consumed,
         {"front move"},
         u"front",
         {u"front", u"hidden", u"back"},
         true},
        {"moves stop at a modal window",
         Move,
         100,
         100,
         EGUIWndFlags_ModalMode,
         0,
         {"front move"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"a move over no window drops the active window",
         Move,
         700,
         50,
         0,
         0,
         {"front move", "front deactivate"},
         u"<null>",
         {u"front", u"hidden", u"back"},
         false},
        {"a release goes only to the active window",
         Up,
         100,
         100,
         0,
         0,
         {"front up"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"so do right presses",
         RDown,
         100,
         100,
         0,
         0,
         {"front rdown"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"and right releases",
         RUp,
         100,
         100,
         0,
         0,
         {"front rup"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"a consumed release answers false unless the window is modal",
         Up,
         300,
         200,
         0,
         EGUIInputResult_Consumed,
         {"front up"},
         u"front",
         {u"front", u"hidden", u"back"},
         false},
        {"a modal window's consumed release answers true",
         Up,
         300,
         200,
         EGUIWndFlags_ModalMode,
         EGUIInputResult_Consumed,
         {"front up"},
         u"front",
         {u"front", u"hidden", u"back"},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_manager->CleanUp();
        ASSERT_TRUE(m_manager->Init(nullptr, m_renderer, Utf8ToUtf16(m_dir.Str()).c_str()));
        m_manager->SetScreenRect(0, 0, 800, 600);
        Insert(u"back", CGRect(0, 0, 400, 300), 0.5f);
        RecordingWnd* front = Insert(u"front", CGRect(200, 150, 600, 450), 0.2f);
        Insert(u"hidden", CGRect(0, 0, 800, 600), 0.3f)->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
        ASSERT_TRUE(m_manager->ActivateWnd(front));
        front->m_nGUIWndFlags = c.frontFlags;
        front->extraBits = c.frontBits;
        m_log.clear();

        bool answer = false;
        switch (c.action)
        {
        case Down:
            answer = m_manager->OnLButtonDown(c.x, c.y, MK_LBUTTON);
            break;
        case Up:
            answer = m_manager->OnLButtonUp(c.x, c.y, 0);
            break;
        case RDown:
            answer = m_manager->OnRButtonDown(c.x, c.y, MK_RBUTTON);
            break;
        case RUp:
            answer = m_manager->OnRButtonUp(c.x, c.y, 0);
            break;
        case Move:
            answer = m_manager->OnMouseMove(c.x, c.y, 0);
            break;
        }
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(ActiveId(), c.active);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(ManagerTest, KeysAndCharactersGoToTheFocusWindow)
{
    Insert(u"back", CGRect(0, 0, 400, 300), 0.5f);
    RecordingWnd* front = Insert(u"front", CGRect(200, 150, 600, 450), 0.2f);
    EXPECT_FALSE(m_manager->OnKeyDown(VK_ESCAPE, 0)); // no focus window yet
    m_manager->OnLButtonDown(300, 200, MK_LBUTTON);
    EXPECT_EQ(FocusId(), u"front");

    // A press outside every window drops the active window but not the focus.
    m_manager->OnLButtonDown(700, 50, MK_LBUTTON);
    EXPECT_EQ(ActiveId(), u"<null>");
    EXPECT_EQ(FocusId(), u"front");
    RecordingHandler handler(1);
    handler.Attach(front);
    m_log.clear();
    m_manager->OnKeyDown(VK_ESCAPE, 0);
    m_manager->OnChar(u'x', 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"front key", "front char"}));
    // Escape posts KeyEsc from the window to its handler.
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0].msgID, c_nGUIMsg3_KeyEsc);
    handler.Detach();

    // Without GUI input nothing reaches a window.
    m_manager->SetMode(EGUIManagerMode_All & ~EGUIManagerMode_GUIInput);
    m_log.clear();
    EXPECT_FALSE(m_manager->OnKeyDown(VK_ESCAPE, 0));
    EXPECT_FALSE(m_manager->OnLButtonDown(100, 100, MK_LBUTTON));
    EXPECT_FALSE(m_manager->OnMouseMove(100, 100, 0));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ManagerTest, ClosingTheActiveWindowActivatesTheFirstOne)
{
    RecordingWnd* back = Insert(u"back", CGRect(0, 0, 10, 10), 0.5f);
    RecordingWnd* front = Insert(u"front", CGRect(0, 0, 10, 10), 0.2f);
    RecordingWnd* other = Insert(u"other", CGRect(0, 0, 10, 10), 0.7f);
    m_manager->ActivateAndRaiseWnd(back);

    // A window that is not the active one closes without touching the active one.
    EXPECT_TRUE(m_manager->CloseWnd(other));
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"back", u"front"}));
    EXPECT_EQ(ActiveId(), u"back");
    EXPECT_EQ(other->GetManager(), nullptr); // cleared

    m_log.clear();
    EXPECT_TRUE(m_manager->CloseWnd(back));
    EXPECT_EQ(m_log, (std::vector<std::string>{"front activate"}));
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"front"}));
    EXPECT_EQ(ActiveId(), u"front");
    EXPECT_EQ(front->m_vPos.z, -100.0f);
    EXPECT_FALSE(m_manager->CloseWnd(nullptr));

    // A window handler that is deleted closes its window.
    {
        CGUIWndHandler3 handler;
        ASSERT_TRUE(handler.Attach(front));
    }
    EXPECT_EQ(m_manager->GetWndCount(), 0);
    EXPECT_EQ(ActiveId(), u"<null>");
    EXPECT_EQ(FocusId(), u"<null>");
}

// A window that closes itself from inside its input slot (as a game window's OK button does).
class SelfClosingWnd : public CGUIWnd3
{
public:
    int OnLButtonDown(float, float, DWORD) override { return Close(); }
    int OnLButtonUp(float, float, DWORD) override { return Close(); }
    int OnKeyDown(UINT, UINT) override { return Close(); }

private:
    int Close()
    {
        Held<CGUIManager3> manager(GetManager());
        manager->CloseWnd(this);
        return EGUIInputResult_Hit | EGUIInputResult_Consumed;
    }
};

// The manager holds the window it hands input to: a window closed (and let go of by the list) inside
// its own slot is not read after it is freed, whether it is modal or not.
TEST_F(ManagerTest, AWindowClosingItselfOnInputIsHeldUntilItsSlotReturns)
{
    for (DWORD flags : {DWORD{0}, DWORD{EGUIWndFlags_ModalMode}})
    {
        for (int input = 0; input < 3; ++input)
        {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", input " << input);
            auto* wnd = new SelfClosingWnd;
            wnd->SetID(u"closing");
            m_manager->InsertWnd(wnd, flags);
            m_manager->ActivateWnd(wnd);
            wnd->Release(); // the list's reference is the only one left
            ASSERT_EQ(m_manager->GetWndCount(), 1);
            if (input == 0)
                m_manager->OnLButtonDown(5, 5, 0);
            else if (input == 1)
                m_manager->OnLButtonUp(5, 5, 0);
            else
                m_manager->OnKeyDown(27, 0);
            EXPECT_EQ(m_manager->GetWndCount(), 0);
            EXPECT_EQ(ActiveId(), u"<null>");
        }
    }
}

TEST_F(ManagerTest, UpdatesReachTheWindowsThatWantThem)
{
    RecordingWnd* first = Insert(u"first", CGRect(0, 0, 10, 10), 0.1f);
    RecordingWnd* second = Insert(u"second", CGRect(0, 0, 10, 10), 0.2f);
    Insert(u"still", CGRect(0, 0, 10, 10), 0.3f)->ModifyGUICtrlFlags(0, EGUICtrlFlags_WantTU);
    Insert(u"third", CGRect(0, 0, 10, 10), 0.4f)->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);

    // A window that closes the next one and itself while it updates: the closed one is skipped, the
    // others follow (visibility does not matter, WantTU does).
    first->onUpdate = [&]
    {
        m_manager->CloseWnd(second);
        m_manager->CloseWnd(first);
    };
    m_manager->Update(0.1f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first update", "third update"}));
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"still", u"third"}));

    m_manager->SetMode(EGUIManagerMode_All & ~EGUIManagerMode_GUIUpdate);
    Insert(u"late", CGRect(0, 0, 10, 10), 0.4f);
    m_log.clear();
    m_manager->Update(0.1f);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ManagerTest, ControlsAreFoundByPathInListOrder)
{
    RecordingWnd* a = Insert(u"a", CGRect(0, 0, 10, 10), 0.1f);
    Insert(u"b", CGRect(0, 0, 10, 10), 0.2f);
    Held<CGUIControl3> area(m_manager->FindControl(u"b\\area\\", nullptr));
    ASSERT_NE(area.get(), nullptr);
    EXPECT_EQ(Id(Held<CGUIControl3>(area->GetParent()).get()), u"b");
    Held<CGUIControl3> child(m_manager->FindControl(u"a\\", u"area"));
    ASSERT_NE(child.get(), nullptr);
    EXPECT_EQ(Held<CGUIControl3>(child->GetParent()).get(), a);
    EXPECT_EQ(m_manager->FindControl(u"c\\", nullptr), nullptr);
    EXPECT_EQ(m_manager->FindControl(u"a\\", u"missing"), nullptr);
}

TEST_F(ManagerTest, ARoutedMessageSentWhileAnotherIsDeliveredIsDropped)
{
    RecordingWnd* wnd = Insert(u"wnd", CGRect(0, 0, 10, 10), 0.1f);
    Held<CGUIControl3> area(wnd->FindChild(u"area"));
    auto* other = Add(wnd, new RectControl(u"other"));
    RecordingHandler areaHandler(1);
    areaHandler.Attach(area.get());
    RecordingHandler otherHandler(1);
    otherHandler.Attach(other);

    bool nestedAnswer = true;
    areaHandler.onMessage = [&](const CGUIMessage3&)
    {
        nestedAnswer =
            CGUIManager3::RouteMessage(u"wnd\\other\\", m_manager, c_nGUIMsg3_Command, 0, u"nested", 0);
    };
    EXPECT_TRUE(CGUIManager3::RouteMessage(u"wnd\\area\\", m_manager, c_nGUIMsg3_Command,
                                           EGUISysCmd3_UserCommand, u"first", 3));
    EXPECT_FALSE(nestedAnswer);
    EXPECT_TRUE(otherHandler.messages.empty());
    // The control's own id names it, the other fields unchanged.
    ASSERT_EQ(areaHandler.messages.size(), 1u);
    EXPECT_EQ(areaHandler.messages[0],
              (SeenMessage{u"area", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"first", 3}));

    // Once that delivery is over, routing works again.
    areaHandler.onMessage = nullptr;
    EXPECT_TRUE(CGUIManager3::RouteMessage(u"wnd\\other\\", m_manager, c_nGUIMsg3_Command, 0, u"later", 0));
    ASSERT_EQ(otherHandler.messages.size(), 1u);
    EXPECT_EQ(otherHandler.messages[0].userCmdID, u"later");
    EXPECT_FALSE(CGUIManager3::RouteMessage(u"wnd\\nobody\\", m_manager, c_nGUIMsg3_Command, 0, nullptr, 0));
    areaHandler.Detach();
    otherHandler.Detach();
}

TEST_F(ManagerTest, StringsWithoutATableAndNoLevel)
{
    // The folder holds no "default" table: every key answers itself, and nothing is found.
    EXPECT_EQ(std::u16string(m_manager->GetLocString(u"AppWndTitle")), u"AppWndTitle");
    EXPECT_EQ(m_manager->FindLocString(u"AppWndTitle"), nullptr);
    EXPECT_EQ(m_manager->GetLocString(nullptr), nullptr);
    EXPECT_EQ(m_manager->GetFont(nullptr), nullptr);
    EXPECT_EQ(m_manager->GetFont(u"missing.fnt"), nullptr);
    // No level is attached: its channel data is not handled and input that no window took is not
    // consumed.
    m_manager->SetLevel(nullptr);
    EXPECT_FALSE(m_manager->SendChanelDataToLevel(nullptr, nullptr));
    EXPECT_FALSE(m_manager->OnLButtonDown(10, 10, MK_LBUTTON));
    EXPECT_FALSE(m_manager->OnMouseMove(10, 10, 0));
}

} // namespace
