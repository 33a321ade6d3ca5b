// A level attached to the GUI manager (on the offscreen device, with its "default" table and baked
// fonts): the level falls back to the manager for strings, numbers and fonts; the manager updates it
// after the windows and draws it in two passes around them; a button's channel data runs its events;
// channel-data events reach the GUI; with the UI logic off the logic waits while frames animate.

#include <gtest/gtest.h>

#include "LevelDoubles.h"
#include "gui/GUIDeviceTestSupport.h"
#include "level/ChanelDataEvent.h"
#include "level/EventFactory.h"
#include "level/LVMEventChanelData.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// A window that notes when it is drawn.
class NotedWnd : public CGUIWnd3
{
public:
    explicit NotedWnd(std::vector<std::string>& order) : m_order(order) { SetID(u"wnd"); }
    bool Render(CGERenderer* pRenderer) override
    {
        m_order.push_back("window");
        return CGUIWnd3::Render(pRenderer);
    }

private:
    std::vector<std::string>& m_order;
};

// A scene with one object inside a root frame with one inventory object, attached to the manager.
class LevelGUIManagerTest : public GUITest::GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        WriteStrings({{u"Greeting", u"Hello there"}, {u"TitleFont", u"serif18.fnt"}, {u"Count", u"7"}});
        InitManager();
        m_root = new CGLevelFrame();
        m_root->m_strName.Assign(u"Root");
        m_scene = new CGLevelFrame();
        m_scene->m_strName.Assign(u"Scene");
        m_root->AddChild(m_scene);
        m_level->SetRootFrame(m_root);
        Held<CGLevelFrame> templates(new CGLevelFrame());
        m_level->SetTemplatesFrame(templates.get());
        ASSERT_TRUE(m_level->BindLogicVM());
        m_level->SetActiveFrame(m_scene);
        m_level->SetUserHandler(&m_handler);
        m_backdrop = Put(m_scene, u"backdrop");
        m_item = Put(m_root, u"item");
        m_manager->SetLevel(m_level);
    }
    void TearDown() override
    {
        m_level->CleanUp();
        m_level->Release();
        m_scene->Release();
        m_root->Release();
        GUIDeviceTest::TearDown();
    }

    RecordingObject* Put(CGLevelFrame* pFrame, const char16_t* pszName)
    {
        auto* pObject =
            new RecordingObject(pszName, EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_WantTU);
        pObject->pRenders = &m_order;
        pFrame->AddObject(pObject);
        pObject->Release();
        return pObject;
    }
    CGLogicVM* VM() const
    {
        CGLogicVM* pVM = m_level->GetLogicVM();
        pVM->Release();
        return pVM;
    }
    static CGLVMEventChanelData* EventsFor(const char16_t* pszObject)
    {
        auto* pData = static_cast<CGLVMEventChanelData*>(GEChanel_CreateChanelData(EGChanelKind_LVMEvents));
        CGEvent* pEvent = GELevel_CreateEvent(EGEventID_Logic);
        pEvent->m_strEventName.Assign(u"pressed");
        pEvent->m_strLOID.Assign(pszObject);
        pData->m_arrEvents.Append(pEvent);
        return pData;
    }

    CGLevel* m_level = new CGLevel();
    CGLevelFrame* m_root = nullptr;
    CGLevelFrame* m_scene = nullptr;
    RecordingObject* m_backdrop = nullptr;
    RecordingObject* m_item = nullptr;
    RecordingUserHandler m_handler;
    std::vector<std::string> m_order;
};

} // namespace

TEST_F(LevelGUIManagerTest, TheLevelFallsBackToTheManagersStringsNumbersAndFonts)
{
    EXPECT_TRUE(VM()->IsGUIPresent());
    EXPECT_EQ(Text(m_level->TranslateString(u"Greeting")), "Hello there");
    EXPECT_EQ(Text(m_level->GetString(u"Greeting")), "Hello there");
    EXPECT_EQ(Text(m_level->TranslateString(u"nowhere")), "nowhere");
    EXPECT_EQ(m_level->GetString(u"nowhere"), nullptr);
    EXPECT_EQ(m_level->GetInt(u"Count"), 7);
    EXPECT_EQ(m_level->GetInt(u"nowhere"), 0);
    Held<CGImgFontR> font(m_scene->GetFont(u"TitleFont"));
    ASSERT_TRUE(font);
    EXPECT_EQ(Held<CGImgFontR>(m_manager->GetFont(u"serif18.fnt")).get(), font.get());
}

TEST_F(LevelGUIManagerTest, TheManagerTicksTheLevelAndDrawsItAroundTheWindows)
{
    Held<NotedWnd> wnd(new NotedWnd(m_order));
    m_manager->InsertWnd(wnd.get(), 0);
    // A predicate that is always ready shows whether the logic runs.
    auto* pAlways = new CGPredicate();
    pAlways->m_strName.Assign(u"always");
    pAlways->m_nFlags = EGPredicateFlag_Enabled;
    m_scene->AddPredicate(pAlways);

    m_manager->Update(0.1f);
    EXPECT_EQ(m_level->GetTickCount(), 1);
    EXPECT_EQ(m_backdrop->ticks, 1);
    EXPECT_EQ(m_handler.predicates.size(), 1u);

    // The active frame under the windows, the root frame (the inventory) over them.
    BeginFrame();
    EXPECT_TRUE(m_manager->Render());
    EndFrame();
    EXPECT_EQ(m_order, (std::vector<std::string>{"backdrop", "window", "item"}));

    // Without the UI logic the frames go on, the logic waits and the mouse does not reach the scene.
    m_level->SetUILogic(false);
    m_manager->Update(0.1f);
    EXPECT_EQ(m_backdrop->ticks, 2);
    EXPECT_EQ(m_handler.predicates.size(), 1u);
    EXPECT_FALSE(m_manager->OnLButtonDown(700.0f, 500.0f, 0));
}

TEST_F(LevelGUIManagerTest, AButtonsChannelDataRunsItsEvents)
{
    Held<CGLVMEventChanelData> data(EventsFor(u"backdrop"));
    EXPECT_TRUE(m_manager->SendChanelDataToLevel(data.get(), u""));
    EXPECT_EQ(m_backdrop->received, std::vector<std::string>{"pressed"});
    // Data that names a channel is not for the logic.
    EXPECT_FALSE(m_manager->SendChanelDataToLevel(data.get(), u"other"));
    EXPECT_EQ(m_backdrop->received.size(), 1u);
    m_manager->SetLevel(nullptr);
    EXPECT_FALSE(m_manager->SendChanelDataToLevel(data.get(), u""));
}

TEST_F(LevelGUIManagerTest, ChannelDataEventsReachTheManager)
{
    Held<CGChanelDataEvent> event(new CGChanelDataEvent());
    event->m_pChanelData = GEChanel_CreateChanelData(EGChanelKind_CmdString);
    event->m_pChanelData->m_nHdl = EGChanelHdl_ToObject;
    event->m_pChanelData->m_strAddrPath.Assign(u"nowhere\\");
    // "To Object" data is handled by the manager (true) whether or not the control is found.
    EXPECT_TRUE(VM()->SendEvent(event.get(), nullptr));
    event->m_strChanelID.Assign(u"chan");
    EXPECT_FALSE(VM()->SendEvent(event.get(), nullptr));
    EXPECT_TRUE(m_handler.events.empty());
}
