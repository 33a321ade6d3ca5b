// The in-level border window on the running game over a small level made in code: the character's
// sleep and timed animations, the hint and skip buttons, the lamp on new targets, the tab switch between
// the inventory and the I-spy list as their contents change, the buttons that open the options and the
// trophy room and leave the game, and the window's data block.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ClientFixture.h"
#include "GameWindowLayouts.h"
#include "Held.h"
#include "ScopedFileSizeLimit.h"
#include "client/GUIWndGameBorder.h"
#include "client/UserProfile.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIButton3.h"
#include "gui/GUIContainer3.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUICtrlHandler3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUITabControl3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/TargetString.h"
#include "objects/TextStringLevelObject.h"
#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/Utf16.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

constexpr const char16_t* ANIMS[] = {u"anim_idol", u"anim_target", u"anim_hint",
                                     u"anim_say",  u"anim_sleep",  u"anim_anticlick"};

// A Command message of the control id to the window, as the control's message lists post it.
void AddCommand(CGUIMessageArray* pArray, const char16_t* pszCtrlID, const char16_t* pszUserCmd = nullptr)
{
    CGUIMessage3 msg;
    msg.Set(pszCtrlID, c_nGUIMsg3_Command, EGUISysCmd3_None, pszUserCmd, 0);
    pArray->AppendMessage(msg);
}

// A sheet of the tab control holding one HUD control.
CGUIContainer3* AddSheet(CGUITabControl3* pTabs, const char16_t* pszID)
{
    auto* pSheet = GUITest::Add(pTabs, new CGUIContainer3);
    pSheet->SetID(pszID);
    pSheet->ModifyGUICtrlFlags(EGUICtrlFlags_Group, 0);
    return pSheet;
}

// The border window with every control its handler uses, the HUD controls wired to report their changes
// to it as the game's layout does.
void WriteBorderWindow(const std::filesystem::path& gfx)
{
    GUITest::Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetID(u"wnd_border");
    wnd->m_nGUIWndFlags = EGUIWndFlags_Topmost;
    AddControl<CGUIStaticText3>(wnd.get(), u"stext_location");
    for (const char16_t* id : {u"fillbtn_skip", u"fillbtn_hint"})
        AddControl<CGUIFillButton3>(wnd.get(), id);
    for (const char16_t* id : ANIMS)
        AddControl<CGUIAnim3>(wnd.get(), id);
    AddControl<CGUIAnim3>(wnd.get(), u"anim_lamp")->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    AddControl<CGUIPSRect3>(wnd.get(), u"psrect_hint")->m_rcArea.Set(0, 0, 100, 100, 0);
    for (const char16_t* id : {u"btn_menu", u"btn_exit", u"btn_story"})
        AddControl<CGUIRect3>(wnd.get(), id);
    AddControl<CGUIButton3>(wnd.get(), u"btn_trophies");

    auto* tabs = AddControl<CGUITabControl3>(wnd.get(), u"tabctrl_obj");
    tabs->m_strActiveSheetName.Assign(u"container_ispy");
    CGUIContainer3* inventorySheet = AddSheet(tabs, u"container_inventory");
    auto* inventory = GUITest::Add(inventorySheet, new CGUIInventory3);
    inventory->SetID(u"invext_obj");
    inventory->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    inventory->m_rcArea.Set(0, 0, 200, 40, 0);
    AddCommand(inventory->GetOnChangeMsgArray(), u"invext_obj");
    AddCommand(inventory->GetOnEmptyMsgArray(), u"invext_obj_empty");
    CGUIContainer3* ispySheet = AddSheet(tabs, u"container_ispy");
    auto* ispy = GUITest::Add(ispySheet, new CGUIISpyList3);
    ispy->SetID(u"ispylist_ispy");
    ispy->m_rcArea.Set(0, 0, 200, 40, 0);
    AddCommand(ispy->GetOnChangeMsgArray(), u"ispylist_ispy");
    AddCommand(ispy->GetOnEmptyMsgArray(), u"ispylist_ispy_empty");

    auto* panel = AddControl<CGUIHidePanel3>(wnd.get(), u"hidepanel_all_targets");
    panel->m_blFirstHide = true;
    AddCommand(panel->GetOnShowCmdMsgArray(), u"hidepanel_all_targets", u"show");
    AddCommand(panel->GetOnHideCmdMsgArray(), u"hidepanel_all_targets", u"hide");
    GUITest::Add(panel, new CGUITargetList3)->SetID(u"targetlist_target");
    // The HUD's state and every container on its paths go into the window's data block.
    for (CGUIControl3* saved :
         std::initializer_list<CGUIControl3*>{tabs, inventorySheet, ispySheet, inventory, ispy})
        saved->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock, 0);
    ASSERT_TRUE(SaveWindow(wnd.get(), gfx, "wnd_border.gui3"));
}

// Runs the first of its steps on each update (the modal loops update it too) until the step answers
// true; a step is taken off while it runs, so the modal window it opens runs the next ones.
class StepWnd : public CGUIWnd3
{
public:
    StepWnd()
    {
        SetID(u"steps");
        ModifyGUICtrlFlags(EGUICtrlFlags_WantTU, 0);
    }
    void Update(float fDt) override
    {
        if (!steps.empty())
        {
            std::function<bool()> step = std::move(steps.front());
            steps.pop_front();
            if (!step())
                steps.push_front(std::move(step));
        }
        CGUIWnd3::Update(fDt);
    }
    std::deque<std::function<bool()>> steps;
};

// Stands in for the border as its window's handler, passing everything on to it, and keeps the ids of
// the Command messages that reach it. Gives the window back to the border when it goes.
class CommandRecorder : public CGUICtrlHandler3
{
public:
    CommandRecorder(CGUIControl3& wnd, CGUICtrlHandler3& border) : m_wnd(wnd), m_border(border)
    {
        m_wnd.SetHandler(this);
    }
    ~CommandRecorder() override { m_wnd.SetHandler(&m_border); }

    int OnGUIMessage(const CGUIMessage3* pMsg) override
    {
        if (pMsg->m_nMsgID == c_nGUIMsg3_Command)
            commands.emplace_back(pMsg->m_strCtrlID.GetText());
        return m_border.OnGUIMessage(pMsg);
    }
    int OnUpdate(float fDt) override { return m_border.OnUpdate(fDt); }
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override
    {
        m_border.OnRecreateResources(pRenderer, nKind);
    }
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override
    {
        m_border.OnFreeResources(pRenderer, nKind);
    }
    void OnAnimEnd(int nKind) override { m_border.OnAnimEnd(nKind); }

    // How many of the commands came from the id.
    long Count(std::u16string_view id) const { return std::count(commands.begin(), commands.end(), id); }

    std::vector<std::u16string> commands;

private:
    CGUIControl3& m_wnd;
    CGUICtrlHandler3& m_border;
};

class GameBorderTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        ASSERT_TRUE(WriteGameWindowLayouts(m_folder.Gfx()));
        WriteBorderWindow(m_folder.Gfx());
        for (const char* name : {"GUI_ps_hint1.psf2", "GUI_ps_hint2.psf2"})
            std::filesystem::copy_file(m_folder.Gfx() / "antiClick_glass.psf2", m_folder.Gfx() / name);
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartGame();
        Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
        ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
        Logic().m_wndMain.Close();
        m_steps = new StepWnd;
        Manager()->InsertWnd(m_steps, 0);
        EnterLevel();
    }
    void TearDown() override
    {
        Border().Close();
        if (CGLevel* level = Logic().m_pLevel)
        {
            Logic().m_pLevel = nullptr;
            level->CleanUp();
            level->Release();
        }
        Logic().m_nState = EGS_MainMenu;
        Manager()->CloseWnd(m_steps);
        m_steps->Release();
        ClientFixture::TearDown();
    }

    // A level with an empty root frame, in the game's level state, under the border window.
    void EnterLevel()
    {
        auto* level = new CGLevel;
        Held<CGLevelFrame> root(new CGLevelFrame);
        level->SetRootFrame(root.get());
        Held<CGLevelFrame> templates(new CGLevelFrame);
        level->SetTemplatesFrame(templates.get());
        ASSERT_TRUE(level->BindLogicVM());
        m_root = root.get();
        Logic().m_pLevel = level;
        Logic().m_nState = EGS_Level;
        Border().Show(m_root, Manager(), u"L_test");
        ASSERT_NE(Border().GetCtrl(), nullptr);
    }

    CGUIManager3* Manager() { return Logic().m_pGUIManager; }
    CGUIWndGameBorder& Border() { return Logic().m_wndBorder; }
    CGLevel& Level() { return *Logic().m_pLevel; }
    CGUIControl3& Wnd() { return *Border().GetCtrl(); }

    // The character animations shown now.
    std::vector<std::u16string> ShownAnims()
    {
        std::vector<std::u16string> shown;
        for (const char16_t* id : ANIMS)
            if (Wnd().IsChildVisible(id))
                shown.emplace_back(id);
        return shown;
    }
    template <class T> Held<T> Child(const char16_t* path)
    {
        return Held<T>(static_cast<T*>(Manager()->FindControl(path, nullptr)));
    }
    Held<CGUITabControl3> Tabs() { return Child<CGUITabControl3>(u"wnd_border\\tabctrl_obj\\"); }
    std::u16string ShownSheet()
    {
        Held<CGUITabControl3> tabs = Tabs();
        for (const char16_t* sheet : {u"container_inventory", u"container_ispy"})
            if (tabs->IsChildVisible(sheet))
                return sheet;
        return u"";
    }
    Held<CGUIFillButton3> HintButton()
    {
        return Held<CGUIFillButton3>(static_cast<CGUIFillButton3*>(Wnd().FindChild(u"fillbtn_hint")));
    }
    int HintParticles()
    {
        Held<CGUIControl3> rect(Wnd().FindChild(u"psrect_hint"));
        return static_cast<CGUIPSRect3*>(rect.get())->GetRunningList().GetCount();
    }

    // A shown text object of the category in the root frame: an I-spy entry (text items) or an
    // inventory item.
    void AddObject(const char16_t* name, int category)
    {
        Held<CGTextStringLevelObject> object(new CGTextStringLevelObject);
        object->SetName(name);
        object->m_nInventoryCategory = category;
        object->m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_Enable;
        m_root->AddObject(object.get());
    }
    void AddTarget(const char16_t* id)
    {
        Held<CGTargetString> target(new CGTargetString);
        target->m_strID.Assign(id);
        target->m_strText.Assign(id);
        Level().AddTarget(target.get(), false);
    }
    // The message as a control of the window posts it.
    void Post(const char16_t* ctrlID, int msgID = c_nGUIMsg3_Command, const char16_t* userCmd = nullptr)
    {
        Wnd().PostMessage(ctrlID, msgID, EGUISysCmd3_None, userCmd, 0);
    }
    bool IsOpen(const char16_t* id) { return Held<CGUIWnd3>(Manager()->FindWnd(id)).get() != nullptr; }
    // The next message box: once open for its fade-in, its text is kept and the button pressed. A box
    // that does not show the button is closed by its OK, and its text kept with "(no such button)", so
    // that a box of other buttons fails the test rather than waiting for ever.
    void AnswerBox(const char16_t* buttonID, std::u16string& text)
    {
        m_steps->steps.push_back(
            [this, buttonID, &text, updates = 0]() mutable
            {
                Held<CGUIWnd3> box(Manager()->FindWnd(u"wnd_msgbox.gui3"));
                if (!box || ++updates < FADE_IN_UPDATES)
                    return false;
                text = box->GetChildText(u"stext_msgbox");
                const bool shown = box->IsChildVisible(buttonID);
                if (!shown)
                    text += u" (no such button)";
                box->PostMessage(shown ? buttonID : u"btn_ok", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr,
                                 0);
                return true;
            });
    }
    // The next step of the modal window: once the window has been open for its fade-in, look, then
    // press its button.
    void WhenOpen(const char16_t* wndID, const char16_t* buttonID, std::function<void()> look = {})
    {
        m_steps->steps.push_back(
            [this, wndID, buttonID, look, updates = 0]() mutable
            {
                Held<CGUIWnd3> wnd(Manager()->FindWnd(wndID));
                if (!wnd || ++updates < FADE_IN_UPDATES)
                    return false;
                if (look)
                    look();
                wnd->PostMessage(buttonID, c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
                return true;
            });
    }

    // Updates a modal window runs before its buttons take effect (its fade-in, at the frames' 10 ms).
    static constexpr int FADE_IN_UPDATES = 150;

    StepWnd* m_steps = nullptr;
    // The level's root frame (the level holds it).
    CGLevelFrame* m_root = nullptr;
};

} // namespace

TEST_F(GameBorderTest, ShowTitlesTheWindowAndStartsTheButtonsAndTheCharacter)
{
    EXPECT_EQ(std::u16string(Wnd().GetChildText(u"stext_location")), u"L_test");
    EXPECT_NE(Wnd().GetHandlerFlags() & EGUIHandlerFlags_WantUpdate, 0u);
    EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{u"anim_idol"});
    // Every HUD control is bound to the level's root frame.
    EXPECT_EQ(Child<CGUITargetList3>(u"wnd_border\\hidepanel_all_targets\\targetlist_target\\")->GetLevel(),
              &Level());
    Level().Release(); // GetLevel's reference
    const struct
    {
        bool advanced;
        float skip;
        float hint;
    } cases[] = {{false, 60.0f, 50.0f}, {true, 90.0f, 100.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.advanced);
        Border().Close();
        Logic().m_pProfile->m_blAdvancedMode = c.advanced;
        Border().Show(m_root, Manager(), u"L_test");
        for (const auto& [id, seconds] :
             {std::pair{u"fillbtn_skip", c.skip}, std::pair{u"fillbtn_hint", c.hint}})
        {
            Held<CGUIControl3> button(Wnd().FindChild(id));
            EXPECT_EQ(static_cast<CGUIFillButton3*>(button.get())->m_fDelayTime, seconds);
        }
    }
}

TEST_F(GameBorderTest, TheCharacterSleepsAfterTwentySecondsWithoutInputAndAMoveWakesIt)
{
    Frames(199, 0.1f); // 19.9 s
    EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{u"anim_idol"});
    Frames(2, 0.1f);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_SLEEP);
    EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{u"anim_sleep"});

    Logic().OnMouseMove(400, 300, 0);
    EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{u"anim_idol"});
    // The twenty seconds start again.
    Frames(199, 0.1f);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_IDOL);
    Logic().OnMouseMove(401, 300, 0);
    Frames(199, 0.1f);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_IDOL);
}

TEST_F(GameBorderTest, TimedAnimationsLastThreeSecondsAndOthersUntilChanged)
{
    const struct
    {
        int index;
        int after4s;
    } cases[] = {
        {CGUIWndGameBorder::ANIM_HINT, CGUIWndGameBorder::ANIM_IDOL},
        {CGUIWndGameBorder::ANIM_SAY, CGUIWndGameBorder::ANIM_IDOL},
        {CGUIWndGameBorder::ANIM_TARGET, CGUIWndGameBorder::ANIM_TARGET},
        {CGUIWndGameBorder::ANIM_ANTICLICK, CGUIWndGameBorder::ANIM_ANTICLICK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        Border().SetCharacterAnim(c.index);
        EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{ANIMS[c.index]});
        Frames(29, 0.1f);
        EXPECT_EQ(Border().m_nCharacterAnim, c.index);
        Frames(11, 0.1f);
        EXPECT_EQ(Border().m_nCharacterAnim, c.after4s);
        EXPECT_EQ(ShownAnims(), std::vector<std::u16string>{ANIMS[c.after4s]});
    }
}

TEST_F(GameBorderTest, TheHintTimerCountsOnlyWhileNotPaused)
{
    Logic().m_pProfile->m_fHintTimer = 0.0f;
    Frames(100);
    EXPECT_NEAR(Logic().m_pProfile->m_fHintTimer, 1.0f, 0.02f);
    Border().m_blPaused = true;
    Frames(100);
    EXPECT_NEAR(Logic().m_pProfile->m_fHintTimer, 1.0f, 0.02f);
}

TEST_F(GameBorderTest, ARefusedHintTellsThePlayerAndFillsTheButtonAgain)
{
    HintButton()->SetFillFraction(0.0f);
    bool uiLogicDuringBox = true;
    std::u16string text;
    WhenOpen(u"wnd_msgbox.gui3", u"btn_ok",
             [&]
             {
                 uiLogicDuringBox = Level().IsUILogicOn();
                 Held<CGUIWnd3> box(Manager()->FindWnd(u"wnd_msgbox.gui3"));
                 text = box->GetChildText(u"stext_msgbox");
             });
    // No level gives a hint here: UseHint refuses.
    Post(u"fillbtn_hint");
    Frames(1);
    EXPECT_TRUE(m_steps->steps.empty()) << "no message box opened";
    EXPECT_EQ(text, Held<CGUIWnd3>(Manager()->FindWnd(u"wnd_border"))->GetLocString(u"msgNoHint"));
    EXPECT_FALSE(uiLogicDuringBox);
    EXPECT_TRUE(Level().IsUILogicOn());
    EXPECT_FLOAT_EQ(HintButton()->m_fFillElapsed, HintButton()->m_fDelayTime);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_IDOL);
}

TEST_F(GameBorderTest, AFullHintButtonStartsItsParticlesOnlyWhileSkipIsHidden)
{
    const struct
    {
        bool skipVisible;
        const char16_t* from;
        int particles;
    } cases[] = {
        {true, u"fillbtn_hint", 0},
        {false, u"fillbtn_skip", 0},
        {false, u"fillbtn_hint", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.skipVisible << " " << Utf16ToUtf8(c.from));
        Held<CGUIControl3> rect(Wnd().FindChild(u"psrect_hint"));
        static_cast<CGUIPSRect3*>(rect.get())->GetRunningList().Clear();
        Wnd().ShowChild(u"fillbtn_skip", c.skipVisible);
        Post(c.from, c_nGUIMsg3_FillComplete);
        Frames(1);
        EXPECT_EQ(HintParticles(), c.particles);
    }
}

// The level's command strings "zub" and "say" make the character speak; only strings holding those
// texts are the commands: a string never given text (as an event read with empty strings holds) is
// none, though the string compare answers "equal" for it.
TEST_F(GameBorderTest, OnlyTheTextsZubAndSayMakeTheCharacterSpeak)
{
    const struct
    {
        const char16_t* first;
        const char16_t* second;
        bool processed;
        int anim;
    } cases[] = {
        {u"zub", u"say", true, CGUIWndGameBorder::ANIM_SAY},
        {u"zub", nullptr, true, CGUIWndGameBorder::ANIM_IDOL},
        {u"zub", u"sing", true, CGUIWndGameBorder::ANIM_IDOL},
        {nullptr, nullptr, false, CGUIWndGameBorder::ANIM_IDOL},
        {nullptr, u"say", false, CGUIWndGameBorder::ANIM_IDOL},
        {u"zubr", u"say", false, CGUIWndGameBorder::ANIM_IDOL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.first ? "text" : "none") << " " << (c.second ? "text" : "none"));
        Border().SetCharacterAnim(CGUIWndGameBorder::ANIM_IDOL);
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        if (c.first)
            event->m_strCmdID.Assign(c.first);
        if (c.second)
            event->m_strSecondCmdID.Assign(c.second);
        Logic().OnLevelEvent(event.get());
        EXPECT_EQ(event->IsProcessed(), c.processed);
        EXPECT_EQ(Border().m_nCharacterAnim, c.anim);
    }
}

TEST_F(GameBorderTest, TheTargetsPanelShowsItsAnimationAndANewTargetLightsTheLamp)
{
    Post(u"hidepanel_all_targets", c_nGUIMsg3_Command, u"show");
    Frames(1);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_TARGET);
    Post(u"hidepanel_all_targets", c_nGUIMsg3_Command, u"");
    Frames(1);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_TARGET);
    Post(u"hidepanel_all_targets", c_nGUIMsg3_Command, u"hide");
    Frames(1);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_IDOL);
    // "hide" leaves any animation but the targets' alone.
    Border().SetCharacterAnim(CGUIWndGameBorder::ANIM_SAY);
    Post(u"hidepanel_all_targets", c_nGUIMsg3_Command, u"hide");
    Frames(1);
    EXPECT_EQ(Border().m_nCharacterAnim, CGUIWndGameBorder::ANIM_SAY);

    // The target list reports its changes by itself.
    EXPECT_FALSE(Wnd().IsChildVisible(u"anim_lamp"));
    AddTarget(u"first");
    Frames(5);
    AddTarget(u"second");
    Frames(5);
    EXPECT_TRUE(Wnd().IsChildVisible(u"anim_lamp"));
    EXPECT_EQ(Border().m_nTargetsSeen, 2);
    Wnd().ShowChild(u"anim_lamp", false);
    Held<CGTargetString> first(Level().FindTargetByID(u"first"));
    Level().RemoveTarget(first.get());
    Frames(200);
    Post(u"targetlist_target");
    Frames(1);
    EXPECT_FALSE(Wnd().IsChildVisible(u"anim_lamp"));
    EXPECT_EQ(Border().m_nTargetsSeen, 1);
}

TEST_F(GameBorderTest, TheInventorysFirstItemShowsForTwoSecondsOverTheISpySheet)
{
    // The real lists report their own changes as objects reach the level's root frame.
    EXPECT_EQ(ShownSheet(), u"container_ispy");
    AddObject(u"word1", EGLevObjInventoryCategory_TextItems);
    Frames(2);
    EXPECT_EQ(ShownSheet(), u"container_ispy"); // only the I-spy list has entries

    // The inventory receives its first item while the I-spy sheet shows: 2 s, then the I-spy back.
    AddObject(u"item1", EGLevObjInventoryCategory_InventoryItems);
    Frames(2);
    EXPECT_EQ(ShownSheet(), u"container_inventory");
    EXPECT_EQ(std::u16string(Tabs()->GetActiveSheetName()), u"container_ispy");
    Frames(190);
    EXPECT_EQ(ShownSheet(), u"container_inventory");
    Frames(20);
    EXPECT_EQ(ShownSheet(), u"container_ispy");

    // A new I-spy entry while both have items shows the I-spy list for a while from the inventory.
    Tabs()->SetActiveSheet(u"container_inventory");
    AddObject(u"word2", EGLevObjInventoryCategory_TextItems);
    Frames(2);
    EXPECT_EQ(ShownSheet(), u"container_ispy");
    Frames(210);
    EXPECT_EQ(ShownSheet(), u"container_inventory");
}

TEST_F(GameBorderTest, TabSwitchByWhatEachListShows)
{
    constexpr const char16_t* INV = u"container_inventory";
    constexpr const char16_t* SPY = u"container_ispy";
    const struct
    {
        const char16_t* from;
        int inventory;
        int ispy;
        bool held; // an object on the level's cursor
        const char16_t* before;
        const char16_t* active; // after the message
        const char16_t* shown;
    } cases[] = {
        {u"invext_obj", 0, 1, false, INV, SPY, SPY},    {u"invext_obj", 0, 1, true, INV, INV, INV},
        {u"invext_obj", 1, 0, false, SPY, INV, INV},    {u"invext_obj", 0, 0, false, SPY, INV, INV},
        {u"invext_obj", 1, 1, false, SPY, SPY, INV},    {u"invext_obj", 1, 1, true, SPY, SPY, INV},
        {u"ispylist_ispy", 0, 1, false, INV, SPY, SPY}, {u"ispylist_ispy", 0, 0, false, INV, SPY, SPY},
        {u"ispylist_ispy", 1, 0, false, SPY, INV, INV}, {u"ispylist_ispy", 1, 1, false, INV, INV, SPY},
    };
    Held<CGLogicVM> vm(Level().GetLogicVM());
    int made = 0;
    const auto add = [&](int count, int category)
    {
        for (int i = 0; i < count; ++i)
            AddObject((u"object" + std::u16string(1, char16_t(u'a' + made++))).c_str(), category);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        while (m_root->GetObjectCount() > 0)
            m_root->RemoveObjectAt(0);
        add(c.inventory, EGLevObjInventoryCategory_InventoryItems);
        add(c.ispy, EGLevObjInventoryCategory_TextItems);
        if (c.held)
        {
            // An object of neither list on the cursor.
            Held<CGTextStringLevelObject> held(new CGTextStringLevelObject);
            held->SetName(u"held");
            held->m_nInventoryCategory = EGLevObjInventoryCategory_NoArrangeableItems;
            ASSERT_TRUE(vm->AttachCursorObject(held.get(), nullptr));
        }
        Frames(30, 0.1f); // the lists' own reports settle, temporary sheets run out
        Tabs()->SetActiveSheet(c.before);
        Post(c.from);
        Frames(1);
        EXPECT_EQ(std::u16string(Tabs()->GetActiveSheetName()), c.active);
        EXPECT_EQ(ShownSheet(), c.shown);
        if (c.held)
            vm->DetachCursorObject();
    }
}

TEST_F(GameBorderTest, EscOpensTheOptionsOverThePausedLevel)
{
    Held<CGLogicVM> vm(Level().GetLogicVM());
    Held<CGTextStringLevelObject> held(new CGTextStringLevelObject);
    held->SetName(u"held");
    ASSERT_TRUE(vm->AttachCursorObject(held.get(), nullptr));
    Logic().m_pProfile->m_fHintTimer = 0.0f;
    bool paused = false;
    bool uiLogic = true;
    bool heldDuring = true;
    WhenOpen(u"wnd_options.gui3", u"btn_ok1",
             [&]
             {
                 paused = Border().m_blPaused;
                 uiLogic = Level().IsUILogicOn();
                 heldDuring = vm->HasCursorObject();
             });
    Logic().OnKeyDown(VK_ESCAPE, 1, 0);
    Frames(2);
    EXPECT_TRUE(m_steps->steps.empty()) << "the options did not open";
    EXPECT_TRUE(paused);
    EXPECT_FALSE(uiLogic);
    EXPECT_FALSE(heldDuring);
    EXPECT_FALSE(Border().m_blPaused);
    EXPECT_TRUE(Level().IsUILogicOn());
    EXPECT_EQ(Logic().m_nState, EGS_Level);
    EXPECT_NE(Border().GetCtrl(), nullptr);
}

// The options' "Main menu" asks a question first; its Yes leaves the level for the main menu. The string
// table here holds no question about leaving the level: the one about quitting it is asked.
TEST_F(GameBorderTest, TheOptionsWayToTheMenuLeavesTheLevel)
{
    std::u16string text;
    WhenOpen(u"wnd_options.gui3", u"btn_menu");
    WhenOpen(u"wnd_msgbox.gui3", u"btn_yes",
             [&]
             {
                 Held<CGUIWnd3> box(Manager()->FindWnd(u"wnd_msgbox.gui3"));
                 text = box->GetChildText(u"stext_msgbox");
             });
    Post(u"btn_menu");
    Frames(2);
    EXPECT_TRUE(m_steps->steps.empty()) << "the options did not open";
    EXPECT_EQ(text, std::u16string(Manager()->GetLocString(u"msgQuitLevel")));
    EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
    EXPECT_EQ(Border().GetCtrl(), nullptr);
    EXPECT_TRUE(IsOpen(u"wnd_mainmenu.gui3"));
}

TEST_F(GameBorderTest, TheTrophyRoomStopsTheButtonsBlinkAndRunsOverTheStoppedLevel)
{
    Held<CGUIControl3> button(Wnd().FindChild(u"btn_trophies"));
    auto* trophies = static_cast<CGUIButton3*>(button.get());
    trophies->SetBlink(true, 1.5f);
    bool uiLogic = true;
    bool blinking = true;
    WhenOpen(u"wnd_trophies.gui3", u"btn_ok",
             [&]
             {
                 uiLogic = Level().IsUILogicOn();
                 blinking = trophies->m_blBlink;
             });
    Post(u"btn_trophies");
    Frames(2);
    EXPECT_TRUE(m_steps->steps.empty()) << "the trophy room did not open";
    EXPECT_FALSE(uiLogic);
    EXPECT_FALSE(blinking);
    EXPECT_TRUE(Level().IsUILogicOn());
    EXPECT_FALSE(IsOpen(u"wnd_trophies.gui3"));
}

TEST_F(GameBorderTest, ExitAnsweredYesQuitsAndNoStays)
{
    for (const char16_t* answer : {u"btn_no", u"btn_yes"})
    {
        const bool yes = answer == std::u16string(u"btn_yes");
        SCOPED_TRACE(yes);
        std::u16string text;
        WhenOpen(u"wnd_msgbox.gui3", answer,
                 [&]
                 {
                     Held<CGUIWnd3> box(Manager()->FindWnd(u"wnd_msgbox.gui3"));
                     text = box->GetChildText(u"stext_msgbox");
                 });
        Post(u"btn_exit");
        Frames(2);
        EXPECT_TRUE(m_steps->steps.empty()) << "no question";
        EXPECT_EQ(text, std::u16string(Wnd().GetLocString(u"msgQuitLevel")));
        EXPECT_EQ(Logic().m_blQuit, yes);
    }
}

// On a disk that is full the level cannot be saved as the player leaves it: a question that names no cause
// asks whether to leave without saving. No stays in the level, by the border's close and by the options'
// "Main menu" alike; leaving goes on to the main menu.
TEST_F(GameBorderTest, ALevelThatCannotBeSavedAsksWhetherToLeaveWithoutSaving)
{
    ScopedFileSizeLimit full(0);
    ASSERT_TRUE(full.IsSet());
    struct Way
    {
        const char* name;
        const char16_t* button;
        bool throughOptions;
        bool leave;
    };
    for (const Way& way : {Way{"border exit, stay", u"btn_exit", false, false},
                           Way{"options menu, stay", u"btn_menu", true, false},
                           Way{"options menu, leave", u"btn_menu", true, true}})
    {
        SCOPED_TRACE(way.name);
        const std::u16string question(Wnd().GetLocString(u"msgLevelNotSaved"));
        std::u16string asked;
        if (way.throughOptions)
            WhenOpen(u"wnd_options.gui3", u"btn_menu");
        WhenOpen(u"wnd_msgbox.gui3", u"btn_yes");
        AnswerBox(way.leave ? u"btn_yes" : u"btn_no", asked);
        if (way.throughOptions && !way.leave)
            WhenOpen(u"wnd_options.gui3", u"btn_ok1");
        Post(way.button);
        Frames(2);
        EXPECT_TRUE(m_steps->steps.empty()) << "a window did not open";
        EXPECT_EQ(asked, question);
        EXPECT_FALSE(Logic().m_blQuit);
        EXPECT_EQ(Logic().m_nState, way.leave ? EGS_MainMenu : EGS_Level);
        EXPECT_EQ(Logic().m_pLevel != nullptr, !way.leave);
        m_steps->steps.clear();
    }
    EXPECT_TRUE(IsOpen(u"wnd_mainmenu.gui3"));
}

// Closing the window in a level on a disk that is full: the border's close asks, the save fails, and
// leaving without saving quits the game.
TEST_F(GameBorderTest, ClosingTheWindowOnAFullDiskAsksAndLeavingQuits)
{
    ScopedFileSizeLimit full(0);
    ASSERT_TRUE(full.IsSet());
    std::u16string asked;
    WhenOpen(u"wnd_msgbox.gui3", u"btn_yes");
    AnswerBox(u"btn_yes", asked);
    ASSERT_TRUE(TestInput_SetScript(std::to_string(TestClock_ElapsedMs()) + " close\n"));
    // The window's messages, the questions' loops run within them, until the game quits.
    bool quit = false;
    MSG msg{};
    for (int frame = 0; frame < 2 && !quit; ++frame)
    {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            quit = quit || msg.message == WM_QUIT;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Frames(1);
    }
    EXPECT_TRUE(m_steps->steps.empty()) << "a window did not open";
    EXPECT_EQ(asked, std::u16string(Wnd().GetLocString(u"msgLevelNotSaved")));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(Logic().m_blQuit);
}

TEST_F(GameBorderTest, TheWindowsDataBlockRestoresItsControls)
{
    Tabs()->SetActiveSheet(u"container_inventory");
    AddObject(u"item1", EGLevObjInventoryCategory_InventoryItems);
    Frames(2);
    std::unique_ptr<CGUIControlDataBlock> block(Border().CreateDataBlock());
    ASSERT_NE(block, nullptr);

    Tabs()->SetActiveSheet(u"container_ispy");
    EXPECT_TRUE(Border().LoadDataBlock(block.get()));
    EXPECT_EQ(std::u16string(Tabs()->GetActiveSheetName()), u"container_inventory");

    EXPECT_FALSE(Border().LoadDataBlock(nullptr));
    Border().Close();
    EXPECT_EQ(Border().CreateDataBlock(), nullptr);
    EXPECT_FALSE(Border().LoadDataBlock(block.get()));
}

// Resuming a level, the game opens the border over the restored level and loads the HUD's saved block
// before the first update: the lists find what they last reported and stay quiet. The pending OnEmpty is
// not part of the block, so a restored list that empties in one step reports the change but not OnEmpty.
TEST_F(GameBorderTest, ARestoredHUDPostsNeitherChangeNorEmpty)
{
    AddObject(u"ispy_a", EGLevObjInventoryCategory_TextItems);
    AddObject(u"ispy_b", EGLevObjInventoryCategory_TextItems);
    AddObject(u"item1", EGLevObjInventoryCategory_InventoryItems);
    Frames(2);
    std::unique_ptr<CGUIControlDataBlock> block(Border().CreateDataBlock());
    ASSERT_NE(block, nullptr);

    // The border reopened as on a resume: each case with or without the restore, then the I-spy entries
    // gone at once.
    for (const bool restored : {true, false})
    {
        SCOPED_TRACE(restored ? "restored" : "fresh");
        Border().Close();
        Border().Show(m_root, Manager(), u"L_test");
        ASSERT_NE(Border().GetCtrl(), nullptr);
        CommandRecorder recorder(Wnd(), Border());
        if (restored)
        {
            ASSERT_TRUE(Border().LoadDataBlock(block.get()));
        }
        Frames(3);
        EXPECT_EQ(recorder.Count(u"invext_obj") + recorder.Count(u"ispylist_ispy"), restored ? 0 : 2);
        EXPECT_EQ(recorder.Count(u"invext_obj_empty") + recorder.Count(u"ispylist_ispy_empty"), 0);

        recorder.commands.clear();
        for (const char16_t* name : {u"ispy_a", u"ispy_b"})
        {
            Held<CGLevelObject> entry(m_root->FindObject(name));
            entry->m_nFlags &= ~EGLevObjFlag_Visible;
        }
        Frames(2);
        EXPECT_EQ(recorder.Count(u"ispylist_ispy"), 1);
        EXPECT_EQ(recorder.Count(u"ispylist_ispy_empty"), restored ? 0 : 1);
        for (const char16_t* name : {u"ispy_a", u"ispy_b"})
        {
            Held<CGLevelObject> entry(m_root->FindObject(name));
            entry->m_nFlags |= EGLevObjFlag_Visible;
        }
    }
}

// Leaving a level closes its border: the window and its HUD controls let go of the level's root frame, and
// the next level's border is a window of its own over its own frame.
TEST_F(GameBorderTest, TheNextLevelsBorderKeepsNothingOfTheLevelBefore)
{
    AddObject(u"ispy_a", EGLevObjInventoryCategory_TextItems);
    AddObject(u"item1", EGLevObjInventoryCategory_InventoryItems);
    Frames(2);
    CGUIControl3* firstWnd = &Wnd();
    firstWnd->AddRef();
    Held<CGLevelFrame> firstRoot(m_root);
    m_root->AddRef();

    Logic().LeaveState();
    EXPECT_EQ(Border().GetCtrl(), nullptr);
    EXPECT_EQ(Logic().m_pLevel, nullptr);
    EXPECT_EQ(firstWnd->GetRefCount(), 1) << "only the test holds the first border";
    firstWnd->Release();
    EXPECT_EQ(firstRoot->GetRefCount(), 1) << "only the test holds the first level's root frame";

    EnterLevel();
    AddObject(u"ispy_b", EGLevObjInventoryCategory_TextItems);
    Frames(2);
    EXPECT_NE(m_root, firstRoot.get());
    Held<CGUIISpyList3> list =
        Child<CGUIISpyList3>(u"wnd_border\\tabctrl_obj\\container_ispy\\ispylist_ispy\\");
    ASSERT_TRUE(list);
    Held<CGLevelFrame> bound(list->GetLevelFrame());
    EXPECT_EQ(bound.get(), m_root);
}
