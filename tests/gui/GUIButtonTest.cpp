// The push button without a device: its click and hover state machines, disabled buttons and their
// caption colours, the blink and the mouse-over fade, the click's messages and channel datum, copies
// and the property table.

#include <gtest/gtest.h>

#include "GUIButtonTestSupport.h"
#include "GUIManagerTestSupport.h"
#include "gui/GUIButton3.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr DWORD kNormal = EGUICtrlStateFlags_Normal;
constexpr DWORD kOver = EGUICtrlStateFlags_MouseOver;
constexpr DWORD kPressed = EGUICtrlStateFlags_MousePressed;
constexpr DWORD kDisabled = EGUICtrlStateFlags_Disabled;
constexpr int kHitConsumed = EGUIInputResult_Hit | EGUIInputResult_Consumed;

// Points in the button's parent space: its active area is (100, 50)-(180, 80).
constexpr float kInX = 120, kInY = 60, kOutX = 10, kOutY = 10;

// A button "btn_ok" at (100, 50) whose active area is 80 x 30, with a caption and a handler that hears
// what it posts.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_button->SetID(u"btn_ok");
        m_button->m_vPos.Set(100, 50, 0.5f);
        m_button->m_blActiveAreaEnable = true;
        m_button->m_rcActiveArea = CGRect(0, 0, 80, 30);
        m_button->m_dwTextColorN = 0xFF000001;
        m_button->m_dwTextColorMO = 0xFF000002;
        m_button->m_dwTextColorMC = 0xFF000003;
        m_button->m_dwTextColorDis = 0xFF000004;
        CEditParamValue on;
        on.SetBool(true);
        ASSERT_TRUE(m_button->SetParam(u"blStaticText_enable", on));
        m_button->GetCaption()->SetTextArea(CGRect(0, 0, 80, 30)); // the caption covers the area only
        m_handler.Attach(m_button.get());
    }

    int Commands() const
    {
        int n = 0;
        for (const SeenMessage& m : m_handler.messages)
            n += m.msgID == c_nGUIMsg3_Command && m.ctrlID == u"btn_ok";
        return n;
    }
    DWORD CaptionColor() const { return m_button->GetCaption()->m_dwFontColor; }

    Tree<CGUIButton3> m_button{new CGUIButton3};
    RecordingHandler m_handler{1};
};

TEST_F(ButtonTest, ClickFiresOnlyWhenPressAndReleaseMeetOverTheButton)
{
    struct Step
    {
        char event;
        bool inside;
        DWORD keys;
        DWORD state;
        int result;
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int commands;
    } scenarios[] = {
        {"press, drag out and back in held, release",
         {{'D', true, 0, kPressed, kHitConsumed},
          {'M', false, MK_LBUTTON, kNormal, 0},
          {'M', true, MK_LBUTTON, kPressed, kHitConsumed},
          {'U', true, 0, kOver, kHitConsumed}},
         1},
        {"press, release outside", {{'D', true, 0, kPressed, kHitConsumed}, {'U', false, 0, kNormal, 0}}, 0},
        {"press outside, move in held, release",
         {{'D', false, 0, kNormal, 0},
          {'M', true, MK_LBUTTON, kPressed, kHitConsumed},
          {'U', true, 0, kOver, kHitConsumed}},
         1},
        {"press, out, back in without the button held, release",
         {{'D', true, 0, kPressed, kHitConsumed},
          {'M', false, MK_LBUTTON, kNormal, 0},
          {'M', true, 0, kOver, kHitConsumed},
          {'U', true, 0, kOver, kHitConsumed}},
         0},
        {"press, the mouse leaves, release",
         {{'D', true, 0, kPressed, kHitConsumed},
          {'L', false, 0, kNormal, 0},
          {'U', true, 0, kOver, kHitConsumed}},
         0},
        {"hover, then click",
         {{'M', true, 0, kOver, kHitConsumed},
          {'D', true, 0, kPressed, kHitConsumed},
          {'U', true, 0, kOver, kHitConsumed}},
         1},
    };
    for (const auto& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        m_button->OnMouseLeave(0);
        m_handler.messages.clear();
        for (const Step& step : scenario.steps)
        {
            const float x = step.inside ? kInX : kOutX, y = step.inside ? kInY : kOutY;
            EXPECT_EQ(Mouse(m_button.get(), step.event, x, y, step.keys), step.result) << step.event;
            EXPECT_EQ(m_button->GetCtrlStateFlags(), step.state) << step.event;
        }
        EXPECT_EQ(Commands(), scenario.commands);
        // The caption shows the colour of the state it ended in.
        EXPECT_EQ(CaptionColor(), m_button->GetCtrlStateFlags() == kOver ? 0xFF000002u : 0xFF000001u);
    }
}

TEST_F(ButtonTest, DisabledButtonKeepsItsStateAndCaptionTakesTheColourOfWhatIsLeftBesideDisabled)
{
    const struct
    {
        DWORD state;
        DWORD color;
    } cases[] = {
        {kDisabled, 0xFF000004},
        {kDisabled | kNormal, 0xFF000004},
        {kDisabled | kOver, 0xFF000002},
        {kDisabled | kPressed, 0xFF000003},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        for (char event : {'D', 'U', 'M', 'L'})
        {
            m_button->SetCtrlStateFlags(c.state);
            m_button->GetCaption()->m_dwFontColor = 0;
            EXPECT_EQ(Mouse(m_button.get(), event, kInX, kInY), 0) << event;
            EXPECT_EQ(m_button->GetCtrlStateFlags(), c.state) << event;
            EXPECT_EQ(CaptionColor(), c.color) << event;
        }
    }
    EXPECT_EQ(Commands(), 0);
    EXPECT_EQ(GEGUI_GeometryIndexForState(kDisabled | kNormal | kOver), 3);
}

TEST(GUIButtonFaces, EachStateShowsAndHitTestsItsOwnFace)
{
    const struct
    {
        DWORD state;
        int index;
    } faces[] = {{kNormal, 0}, {kOver, 1}, {kPressed, 2}, {kDisabled, 3}, {kOver | kPressed, 1}, {0, -1}};
    for (const auto& f : faces)
        EXPECT_EQ(GEGUI_GeometryIndexForState(f.state), f.index) << f.state;

    // Faces of different sizes: the hit test follows the face of the state.
    Held<CGERenderer> renderer(new CGERenderer);
    Tree<CGUIButton3> button(new CGUIButton3);
    button->m_vPos.Set(10, 10, 0.25f);
    Held<CGExpSimpleGeometryR> small(ColorQuad(renderer.get(), CGRect(0, 0, 20, 20), 0xFFFFFFFF));
    Held<CGExpSimpleGeometryR> wide(ColorQuad(renderer.get(), CGRect(0, 0, 100, 20), 0xFFFFFFFF));
    EXPECT_TRUE(button->SetStateGeometry(kNormal, small.get()));
    EXPECT_TRUE(button->SetStateGeometry(kOver, wide.get()));
    EXPECT_FALSE(button->SetStateGeometry(EGUICtrlStateFlags_Checked, wide.get())); // no face for it
    float depth = 0;
    EXPECT_FALSE(button->HitTest(60, 20, &depth));
    button->SetCtrlStateFlags(kOver);
    EXPECT_TRUE(button->HitTest(60, 20, &depth));
    EXPECT_EQ(depth, 0.25f);
    button->SetCtrlStateFlags(kPressed); // no press face: nothing to hit
    EXPECT_FALSE(button->HitTest(15, 15, &depth));
    CGRect bounds;
    ASSERT_TRUE(button->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(10, 10, 110, 30, 0));

    // With only the active area hit-tested, the faces do not count.
    button->SetCtrlStateFlags(kNormal);
    button->m_blOnlyActiveAreaCollision = true;
    EXPECT_FALSE(button->HitTest(15, 15, &depth));
    button->m_blActiveAreaEnable = true;
    button->m_rcActiveArea = CGRect(-10, -10, 0, 0);
    EXPECT_TRUE(button->HitTest(0, 0, &depth)); // edges included
    EXPECT_TRUE(button->HitTest(10, 10, &depth));
    EXPECT_FALSE(button->HitTest(15, 15, &depth));
    ASSERT_TRUE(button->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(0, 0, 110, 30, 0));
    EXPECT_FALSE(Tree<CGUIButton3>(new CGUIButton3)->GetBounds(&bounds)); // nothing to bound
}

TEST_F(ButtonTest, HoverPostsItsMessagesOnceAfterTheDelayAndAgainAfterLeaving)
{
    CEditParamValue delay;
    delay.SetFloat(0.55f);
    ASSERT_TRUE(m_button->SetParam(u"m_fOnMouseOverExecCmdDelay", delay)); // also asks for time updates
    EXPECT_TRUE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
    AddCommands(m_button->GetOnMouseOverCmdMsgArray(), u"tip", {u"hover"});

    const std::vector<std::u16string> once = {u"hover"}, twice = {u"hover", u"hover"};
    Mouse(m_button.get(), 'M', kInX, kInY);
    m_button->Update(0.5f);
    EXPECT_TRUE(m_handler.messages.empty());
    m_button->Update(0.1f);
    EXPECT_EQ(UserCommands(m_handler), once);
    m_button->Update(1.0f);
    Mouse(m_button.get(), 'M', kInX + 1, kInY);
    EXPECT_EQ(UserCommands(m_handler), once);

    // Leaving and coming back counts again.
    Mouse(m_button.get(), 'L', 0, 0);
    Mouse(m_button.get(), 'M', kInX, kInY);
    m_button->Update(0.3f);
    EXPECT_EQ(UserCommands(m_handler), once);
    m_button->Update(0.3f);
    EXPECT_EQ(UserCommands(m_handler), twice);

    // A press ends the hover until the pointer leaves; the time no longer counts.
    m_handler.messages.clear();
    Mouse(m_button.get(), 'L', 0, 0);
    Mouse(m_button.get(), 'M', kInX, kInY);
    Mouse(m_button.get(), 'D', kInX, kInY);
    Mouse(m_button.get(), 'U', kInX, kInY);
    m_button->Update(2.0f);
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(m_handler.messages.size(), 1u);

    // A delay of 0 needs no time: the second move posts.
    m_handler.messages.clear();
    m_button->m_fOnMouseOverExecCmdDelay = 0.0f;
    Mouse(m_button.get(), 'L', 0, 0);
    Mouse(m_button.get(), 'M', kInX, kInY);
    EXPECT_TRUE(m_handler.messages.empty());
    Mouse(m_button.get(), 'M', kInX, kInY);
    EXPECT_EQ(UserCommands(m_handler), once);
}

TEST_F(ButtonTest, BlinkIsATriangleWaveAndItsEndRestoresTheTimeUpdatesOfBefore)
{
    ASSERT_FALSE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
    EXPECT_TRUE(m_button->SetBlink(true, 2.0f));
    EXPECT_TRUE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
    EXPECT_EQ(m_button->m_fBlinkAlpha, 0.0f);
    const float wave[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
    for (float expected : wave)
    {
        m_button->Update(0.25f);
        EXPECT_FLOAT_EQ(m_button->m_fBlinkAlpha, expected);
    }
    m_button->SetBlink(false, 7.0f);
    EXPECT_FALSE(m_button->m_blBlink);
    EXPECT_EQ(m_button->m_fBlinkAlpha, 1.0f);
    EXPECT_EQ(m_button->m_fBlinkSpeed, 7.0f);
    EXPECT_FALSE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);

    // A button that wants time updates of its own (its hover delay) keeps them after a blink, and still
    // posts its hover messages.
    CEditParamValue delay;
    delay.SetFloat(0.55f);
    ASSERT_TRUE(m_button->SetParam(u"m_fOnMouseOverExecCmdDelay", delay));
    AddCommands(m_button->GetOnMouseOverCmdMsgArray(), u"tip", {u"hover"});
    m_button->SetBlink(true, 0.75f);
    m_button->SetBlink(true, 0.75f); // a second start remembers the flags of before the first
    m_button->SetBlink(false, 0.75f);
    EXPECT_TRUE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
    Mouse(m_button.get(), 'M', kInX, kInY);
    m_button->Update(0.6f);
    EXPECT_EQ(UserCommands(m_handler), std::vector<std::u16string>{u"hover"});
    // Ending a blink that never began changes nothing.
    m_button->SetBlink(false, 1.0f);
    EXPECT_TRUE(m_button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
}

TEST_F(ButtonTest, MouseOverFadeRunsFromEachReturnToNormal)
{
    m_button->m_blEnableFadeMouseOver = true;
    m_button->m_fFadeMouseOverTime = 0.5f;
    Mouse(m_button.get(), 'M', kInX, kInY);
    m_button->Update(0.1f);
    EXPECT_EQ(m_button->m_fFadeMouseOverLeft, 0.0f - 0.1f); // counts down while nothing fades
    Mouse(m_button.get(), 'L', 0, 0);
    EXPECT_EQ(m_button->m_fFadeMouseOverLeft, 0.5f);
    m_button->Update(0.25f);
    EXPECT_FLOAT_EQ(m_button->m_fFadeMouseOverLeft, 0.25f);
    // Leaving the pressed state restarts it; a move that stays normal does not.
    Mouse(m_button.get(), 'D', kInX, kInY);
    Mouse(m_button.get(), 'M', kOutX, kOutY);
    EXPECT_EQ(m_button->m_fFadeMouseOverLeft, 0.5f);
    m_button->Update(0.25f);
    Mouse(m_button.get(), 'M', kOutX, kOutY);
    EXPECT_FLOAT_EQ(m_button->m_fFadeMouseOverLeft, 0.25f);
}

TEST_F(ButtonTest, ClickPostsTheCommandThenTheArrayAndObeysItsOwnSystemCommands)
{
    m_button->m_nSysCmdID = EGUISysCmd3_UserCommand;
    m_button->m_strUserCmdID.Assign(u"play");
    AddCommands(m_button->GetOnCmdMsgArray(), u"wnd_menu", {u"first", u"second"});
    Mouse(m_button.get(), 'D', kInX, kInY);
    Mouse(m_button.get(), 'U', kInX, kInY, 0x10);
    const std::vector<SeenMessage> expected = {
        {u"btn_ok", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"play", 0x10},
        {u"wnd_menu", c_nGUIMsg3_Command, EGUISysCmd3_None, u"first", 0},
        {u"wnd_menu", c_nGUIMsg3_Command, EGUISysCmd3_None, u"second", 0},
    };
    EXPECT_EQ(m_handler.messages, expected);

    // "Hide" as the button's command hides the button itself and goes no further; the array follows.
    m_handler.messages.clear();
    m_button->m_nSysCmdID = EGUISysCmd3_Hide;
    Mouse(m_button.get(), 'D', kInX, kInY);
    Mouse(m_button.get(), 'U', kInX, kInY);
    EXPECT_FALSE(m_button->IsVisible());
    EXPECT_EQ(UserCommands(m_handler), (std::vector<std::u16string>{u"first", u"second"}));
}

// A click whose command runs a modal window to its end: that window takes the mouse from the button's
// window (deactivating it) and the mouse ends elsewhere; the button is left unlit until the mouse comes
// back over it. A command that opens nothing leaves it lit under the mouse.
TEST_F(ButtonTest, AClickThatRanAModalWindowLeavesTheButtonUnlit)
{
    for (const bool blModal : {true, false})
    {
        SCOPED_TRACE(blModal ? "modal window" : "nothing opened");
        m_handler.onMessage = [&](const CGUIMessage3&)
        {
            if (blModal)
                m_button->OnDeactivate();
        };
        Mouse(m_button.get(), 'D', kInX, kInY);
        Mouse(m_button.get(), 'U', kInX, kInY);
        EXPECT_EQ(m_button->m_nCtrlStateFlags, blModal ? kNormal : kOver);
        EXPECT_EQ(CaptionColor(), blModal ? 0xFF000001u : 0xFF000002u);
        Mouse(m_button.get(), 'M', kInX, kInY);
        EXPECT_EQ(m_button->m_nCtrlStateFlags, kOver);
        Mouse(m_button.get(), 'L', kOutX, kOutY);
    }
    EXPECT_EQ(Commands(), 2);
}

TEST_F(ButtonTest, HandlerThatClosesTheButtonWhileItHearsTheClickEndsItSafely)
{
    AddCommands(m_button->GetOnCmdMsgArray(), u"wnd_menu", {u"first", u"second"});
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    m_button->SetChanelCmd(data.get());
    m_handler.onMessage = [&](const CGUIMessage3&) { m_button->Clear(); };
    Mouse(m_button.get(), 'D', kInX, kInY);
    Mouse(m_button.get(), 'U', kInX, kInY);
    // Cleared at the first message: the handler is gone, nothing is held any more.
    EXPECT_EQ(m_handler.messages.size(), 1u);
    EXPECT_EQ(m_button->GetOnCmdMsgArray(), nullptr);
    EXPECT_EQ(data->GetRefCount(), 1);
}

// A button in a window of a manager that has no level: the click posts its messages and the channel
// datum goes nowhere, untouched.
TEST_F(ManagerTest, ButtonClickWithChannelDataAndNoLevelSendsNothing)
{
    Held<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetID(u"wnd_game");
    RecordingHandler handler(1);
    handler.Attach(wnd.get());
    auto* button = Add(wnd.get(), new CGUIButton3);
    button->m_blActiveAreaEnable = true;
    button->m_rcActiveArea = CGRect(0, 0, 50, 50);
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"open_door");
    button->SetChanelCmd(data.get());
    button->m_strChanelID.Assign(u"door");
    m_manager->InsertWnd(wnd.get(), 0);

    EXPECT_TRUE(m_manager->OnLButtonDown(10, 10, MK_LBUTTON));
    m_manager->OnLButtonUp(10, 10, 0); // a release over a window that is not modal is not reported back
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0].msgID, c_nGUIMsg3_Command);
    EXPECT_EQ(data->GetRefCount(), 2); // the test's and the button's
    EXPECT_EQ(std::u16string(data->m_strCmd.GetText()), u"open_door");
    m_manager->CloseWnd(wnd.get());
}

TEST(GUIButtonCopy, CopiesShareTheFacesAndCloneCaptionDatumAndMessages)
{
    Held<CGERenderer> renderer(new CGERenderer);
    Tree<CGUIButton3> button(new CGUIButton3);
    button->SetID(u"btn_map");
    Held<CGExpSimpleGeometryR> face(ColorQuad(renderer.get(), CGRect(0, 0, 10, 10), 0xFFFFFFFF));
    button->SetStateGeometry(kDisabled, face.get());
    CEditParamValue on;
    on.SetBool(true);
    button->SetParam(u"blStaticText_enable", on);
    button->GetCaption()->m_strTextID.Assign(u"MapButton");
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"map");
    button->SetChanelCmd(data.get());
    AddCommands(button->GetOnMouseOverCmdMsgArray(), u"tip", {u"hover"});
    button->m_fFadeMouseOverLeft = 0.3f;
    button->SetBlink(true, 0.75f);

    Tree<CGUIControl3> copy(button->Clone());
    auto* other = static_cast<CGUIButton3*>(copy.get());
    EXPECT_EQ(std::u16string(other->GetID()), u"btn_map_clone");
    EXPECT_EQ(other->GetGeometry(3), face.get());
    ASSERT_NE(other->GetCaption(), nullptr);
    EXPECT_NE(other->GetCaption(), button->GetCaption());
    EXPECT_EQ(std::u16string(other->GetCaption()->m_strTextID.GetText()), u"MapButton");
    Held<CGUIControl3> captionParent(other->GetCaption()->GetParent());
    EXPECT_EQ(captionParent.get(), other);
    ASSERT_NE(other->GetChanelCmd(), nullptr);
    EXPECT_NE(other->GetChanelCmd(), data.get());
    EXPECT_EQ(std::u16string(static_cast<CGCmdStringChanelData*>(other->GetChanelCmd())->m_strCmd.GetText()),
              u"map");
    EXPECT_EQ(other->GetOnMouseOverCmdMsgArray()->GetCount(), 1);
    EXPECT_NE(other->GetOnMouseOverCmdMsgArray(), button->GetOnMouseOverCmdMsgArray());
    EXPECT_EQ(other->m_fFadeMouseOverLeft, 0.3f);
    EXPECT_TRUE(other->m_blBlink);
    other->SetBlink(false, 1.0f); // the copy's blink ends as the original's would
    EXPECT_FALSE(other->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);
}

// A copy from itself is a copy like any other: the id gains "_clone", the caption and the datum are
// replaced by clones of themselves; its message arrays keep their messages.
TEST(GUIButtonCopy, ACopyFromItselfClonesItsOwnParts)
{
    Tree<CGUIButton3> button(new CGUIButton3);
    button->SetID(u"btn_map");
    CEditParamValue on;
    on.SetBool(true);
    button->SetParam(u"blStaticText_enable", on);
    button->GetCaption()->m_strTextID.Assign(u"MapButton");
    CGUIStaticText3* caption = button->GetCaption();
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"map");
    button->SetChanelCmd(data.get());
    AddCommands(button->GetOnCmdMsgArray(), u"btn_map", {u"one", u"two"});
    AddCommands(button->GetOnMouseOverCmdMsgArray(), u"tip", {u"hover"});

    button->CopyFrom(button.get());
    EXPECT_EQ(std::u16string(button->GetID()), u"btn_map_clone");
    ASSERT_NE(button->GetCaption(), nullptr);
    EXPECT_NE(button->GetCaption(), caption);
    EXPECT_EQ(std::u16string(button->GetCaption()->m_strTextID.GetText()), u"MapButton");
    Held<CGUIControl3> captionParent(button->GetCaption()->GetParent());
    EXPECT_EQ(captionParent.get(), button.get());
    ASSERT_NE(button->GetChanelCmd(), nullptr);
    EXPECT_NE(button->GetChanelCmd(), data.get());
    EXPECT_EQ(std::u16string(static_cast<CGCmdStringChanelData*>(button->GetChanelCmd())->m_strCmd.GetText()),
              u"map");
    EXPECT_EQ(data->GetRefCount(), 1) << "the datum held before is released";
    EXPECT_EQ(button->GetOnCmdMsgArray()->GetCount(), 2);
    EXPECT_EQ(button->GetOnMouseOverCmdMsgArray()->GetCount(), 1);
}

TEST(GUIButtonParams, TableAndSettersAsAnEditorUsesThem)
{
    Tree<CGUIButton3> button(new CGUIButton3);
    EXPECT_EQ(std::u16string(button->GetID()), u"btn_");
    EXPECT_EQ(button->GetGUICtrlFlags(), static_cast<DWORD>(EGUICtrlFlags_Visible | EGUICtrlFlags_WantUI));
    EXPECT_EQ(button->GetCtrlStateFlags(), kNormal);
    EXPECT_EQ(button->GetCLSID(), 0x704);
    ASSERT_EQ(button->GetParamCount(), 19 + 25);
    const struct
    {
        const char16_t* key;
        EGParamType type;
        const char16_t* display;
    } entries[] = {
        {u"Button properties", EGParamType_GroupBegin, u"Button properties"},
        {u"m_blActiveAreaEnable", EGParamType_Bool, u"Active Area Enable"},
        {u"m_blOnlyActiveAreaCollision", EGParamType_Bool, u"ONLY Active Area Collizion"},
        {u"m_rcActiveArea", EGParamType_Rect, u"Active Area"},
        {u"m_nSysCmdID", EGParamType_Enum, u"System Command ID"},
        {u"m_strUserCmdID", EGParamType_String, u"User Command ID"},
        {u"m_pNormalGeometry", EGParamType_Object, u"Normal Geometry"},
        {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
        {u"m_pPressGeometry", EGParamType_Object, u"Click Geometry"},
        {u"m_pDisableGeometry", EGParamType_Object, u"Disable Geometry"},
        {u"m_dwTextColorN", EGParamType_Color, u"TextColor Normal"},
        {u"m_dwTextColorMO", EGParamType_Color, u"TextColor MouseOver"},
        {u"m_dwTextColorMC", EGParamType_Color, u"TextColor MouseClick"},
        {u"m_dwTextColorDis", EGParamType_Color, u"TextColor Disabled"},
        {u"blStaticText_enable", EGParamType_Bool, u"Text enable"},
        {u"m_pStaticText", EGParamType_Object, u"Text params"},
        {u"m_strChanelID", EGParamType_String, u"Command ChanelID"},
        {u"cmd_del_chanel", EGParamType_Button, u"Delete ChanelData"},
        {u"m_pChanelCmd", EGParamType_Object, u"Command Chanel Data"},
        {u"m_pOnCmdMsgArray", EGParamType_Object, u"Command GUIMsg Array"},
        {u"m_fOnMouseOverExecCmdDelay", EGParamType_Float, u"OnMouseOver ExecCmd Delay"},
        {u"m_pOnMouseOverCmdMsgArray", EGParamType_Object, u"OnMouseOver GUIMsg Array"},
        {u"m_blEnableFadeMouseOver", EGParamType_Bool, u"Enable FadeMouseOver"},
        {u"m_fFadeMouseOverTime", EGParamType_Float, u"FadeMouseOver Time"},
        {u"__Button properties", EGParamType_GroupEnd, u"__Button properties"},
    };
    for (int i = 0; i < static_cast<int>(std::size(entries)); ++i)
    {
        EXPECT_EQ(std::u16string(button->GetParamName(19 + i)), entries[i].key);
        EXPECT_EQ(button->GetParamType(entries[i].key), entries[i].type) << i;
        EXPECT_EQ(std::u16string(button->GetParamDisplayName(entries[i].key)), entries[i].display);
    }
    EXPECT_EQ(std::u16string(button->GetParamDisplayName(u"m_nCLSID")), u"Class ID");
    EXPECT_EQ(button->GetEnumCount(u"m_nSysCmdID"), 17);
    EXPECT_EQ(std::u16string(button->GetEnumNames(u"m_nSysCmdID")[11]), u"Invert Show//Hide");
    EXPECT_EQ(button->GetEnumValues(u"m_nSysCmdID")[16], 16);
    EXPECT_EQ(button->GetParamClassID(u"m_pOverGeometry"), EGClassFamily_Geometry);
    EXPECT_EQ(button->GetParamClassID(u"m_pStaticText"), 0x703);
    EXPECT_EQ(button->GetParamClassID(u"m_pChanelCmd"), 0);

    CEditParamValue value;
    value.SetFloat(1.0f);
    EXPECT_FALSE(button->SetParam(u"m_dwTextColorN", value)); // the wrong type changes nothing
    EXPECT_EQ(button->m_dwTextColorN, 0xFFFFFFFFu);
    value.SetColorARGB(0x80FF0000);
    ASSERT_TRUE(button->SetParam(u"m_dwTextColorN", value));
    EXPECT_EQ(button->m_dwTextColorN, 0x80FF0000u);
    value.SetInt(EGUISysCmd3_Show); // an enumeration takes an int
    ASSERT_TRUE(button->SetParam(u"m_nSysCmdID", value));
    EXPECT_EQ(button->m_nSysCmdID, EGUISysCmd3_Show);
    value.SetFloat(0.5f);
    ASSERT_TRUE(button->SetParam(u"m_fFadeMouseOverTime", value));
    EXPECT_TRUE(button->GetGUICtrlFlags() & EGUICtrlFlags_WantTU);

    // The channel datum: one of the four kinds made in place, reported by its class id, deleted.
    EXPECT_EQ(button->GetParamClassCount(u"m_pChanelCmd"), 4);
    EXPECT_EQ(std::u16string(button->GetParamClassNameAt(u"m_pChanelCmd", 2)), u"Command String");
    ASSERT_TRUE(button->CreateParamObject(u"m_pChanelCmd", 3));
    EXPECT_EQ(button->GetParamClassID(u"m_pChanelCmd"), 0x803);
    // A kind outside 1..4 makes nothing: the datum held goes, and the answer says nothing was made.
    EXPECT_FALSE(button->CreateParamObject(u"m_pChanelCmd", 5));
    EXPECT_EQ(button->GetChanelCmd(), nullptr);
    ASSERT_TRUE(button->CreateParamObject(u"m_pChanelCmd", 3));
    value.SetString(u"anything");
    EXPECT_TRUE(button->SetParam(u"cmd_del_chanel", value));
    EXPECT_EQ(button->GetChanelCmd(), nullptr);
    ASSERT_TRUE(button->GetParam(u"cmd_del_chanel", value));
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    EXPECT_TRUE(value.m_blValue);

    // A face set as an object, and refused when the object is no geometry.
    Held<CGERenderer> renderer(new CGERenderer);
    Held<CGExpSimpleGeometryR> face(ColorQuad(renderer.get(), CGRect(0, 0, 10, 10), 0xFFFFFFFF));
    value.SetObject(face.get());
    ASSERT_TRUE(button->SetParam(u"m_pPressGeometry", value));
    EXPECT_EQ(button->GetGeometry(2), face.get());
    value.SetObject(button->GetOnCmdMsgArray());
    EXPECT_FALSE(button->SetParam(u"m_pPressGeometry", value));
    EXPECT_EQ(button->GetGeometry(2), face.get());
    // No object empties the face and answers false: no geometry was stored.
    value.SetObject(nullptr);
    EXPECT_FALSE(button->SetParam(u"m_pPressGeometry", value));
    EXPECT_EQ(button->GetGeometry(2), nullptr);
    EXPECT_EQ(face->GetRefCount(), 1);

    // The caption comes and goes; a second enable keeps the first caption.
    value.SetBool(true);
    ASSERT_TRUE(button->SetParam(u"blStaticText_enable", value));
    CGUIStaticText3* caption = button->GetCaption();
    ASSERT_TRUE(button->SetParam(u"blStaticText_enable", value));
    EXPECT_EQ(button->GetCaption(), caption);
    value.SetBool(false);
    ASSERT_TRUE(button->SetParam(u"blStaticText_enable", value));
    EXPECT_EQ(button->GetCaption(), nullptr);
    EXPECT_FALSE(button->SetText(u"Key"));
    EXPECT_EQ(button->GetText(), nullptr);
    ASSERT_TRUE(button->GetParam(u"blStaticText_enable", value));
    EXPECT_FALSE(value.m_blValue);
}

} // namespace
