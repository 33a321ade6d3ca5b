// The fill button without a device: the fill cycle and its limits, the fill bar of each mode, the one
// time click, the commands from outside (DoFill, channel commands), hidden buttons, hit tests, the data
// block and the property table.

#include <gtest/gtest.h>

#include <memory>

#include "GUIButtonTestSupport.h"
#include "core/GFile.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIFillButtonDataBlock.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"
#include "level/GUIButtonChanelData.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// The tests compare the whole state word with these, so equality also means that no other state
// bit is set.
constexpr DWORD kNormal = EGUICtrlStateFlags_Normal;
constexpr DWORD kDisabled = EGUICtrlStateFlags_Disabled;
// One frame at 60 frames a second, the step used by FramesUntilActive and FramesToReach; a float
// sum of this step does not land exactly on whole seconds.
constexpr float kFrame = 1.0f / 60.0f;

// A fill button "fillbtn_power" at (100, 100) with the face (-32, -32)-(32, 32), a fill time of 10 s
// and time updates, and a handler that hears what it posts.
class FillButtonTest : public ::testing::Test
{
protected:
    // The button already exists through the m_button initialiser, so SetUp only configures it:
    // WantTU lets Update advance the fill, and the attached handler records every message the
    // button posts.
    void SetUp() override
    {
        m_button->SetID(u"fillbtn_power");
        m_button->m_vPos.Set(100, 100, 0.5f);
        m_button->m_rcButtonRect = CGRect(-32, -32, 32, 32);
        m_button->m_fDelayTime = 10.0f;
        // The first argument adds flags and the second removes them, as the later calls with a
        // zero first argument show.
        m_button->ModifyGUICtrlFlags(EGUICtrlFlags_WantTU, 0);
        m_handler.Attach(m_button.get());
    }

    // A press and a release at the centre of the face; the button posts its command on this pair,
    // as the first test's message list shows.
    void Click()
    {
        Mouse(m_button.get(), 'D', 100, 100);
        Mouse(m_button.get(), 'U', 100, 100);
    }
    // Counts only the recorded messages with this id; each comparison adds 0 or 1.
    int Heard(int msgID) const
    {
        int n = 0;
        for (const SeenMessage& m : m_handler.messages)
            n += m.msgID == msgID;
        return n;
    }
    // Updates of one frame until the button is no longer disabled; the number of updates, -1 after
    // the limit.
    int FramesUntilActive(int limit)
    {
        for (int n = 1; n <= limit; ++n)
        {
            m_button->Update(kFrame);
            if (!(m_button->GetCtrlStateFlags() & kDisabled))
                return n;
        }
        return -1;
    }
    // How many frames of float sums reach the time: the update at which the fill completes.
    static int FramesToReach(float seconds, float from = 0.0f)
    {
        int n = 0;
        // The loop stops on fractions of the 10 s fill time rather than on seconds. Because of
        // float rounding the count can differ from seconds × 60, so tests compare with this count
        // instead of a fixed number. Example: from = 2.5 sums frames from 2.5 s up to the full 10
        // s.
        for (float t = from; !(t / 10.0f >= seconds / 10.0f); t += kFrame)
            ++n;
        return n;
    }

    // The Tree holds the button for the test's lifetime; the handler listens from SetUp on.
    Tree<CGUIFillButton3> m_button{new CGUIFillButton3};
    RecordingHandler m_handler{1};
};

TEST(GUIFillButtonStart, ModeAndElapsedTimeStartInitialisedAndClearResetsTheFace)
{
    Tree<CGUIFillButton3> button(new CGUIFillButton3);
    EXPECT_EQ(button->m_nFillMode, EGUIFillMode_BottomToTop);
    EXPECT_EQ(button->m_fFillElapsed, 0.0f);
    EXPECT_EQ(button->m_fDelayTime, 10.0f);
    EXPECT_EQ(button->m_vTexUVExtent, CGVector2(1.0f, 1.0f));
    // A new button's id is only the prefix, to be completed by SetID.
    EXPECT_EQ(std::u16string(button->GetID()), u"fillbtn_");
    EXPECT_EQ(button->GetCtrlStateFlags(), kNormal);
    button->m_nFillMode = EGUIFillMode_LeftToRight;
    button->m_strTexFilename.Assign(u"power.png");
    button->Clear();
    EXPECT_EQ(button->m_nFillMode, EGUIFillMode_BottomToTop);
    // Clear sets a fill time of 35 s, not the constructor's 10 s, and a face with z 0, while the
    // texture name survives.
    EXPECT_EQ(button->m_fDelayTime, 35.0f);
    EXPECT_EQ(button->m_rcButtonRect, CGRect(-32, -32, 32, 32, 0));
    EXPECT_EQ(std::u16string(button->m_strTexFilename.GetText()), u"power.png");
}

TEST_F(FillButtonTest, ClickFiresThenTheButtonRefillsAndPostsFillCompleteOnce)
{
    m_button->m_strUserCmdID.Assign(u"use_power");
    // The commands posted on completion go to "wnd_hud"; they show up in the handler as user
    // commands, checked below.
    AddCommands(m_button->GetOnFillCompleteMsgArray(), u"wnd_hud", {u"charged"});
    Click();
    ASSERT_EQ(m_handler.messages.size(), 1u);
    EXPECT_EQ(m_handler.messages[0], (SeenMessage{u"fillbtn_power", c_nGUIMsg3_Command, 0, u"use_power", 0}));
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kDisabled);
    EXPECT_EQ(m_button->m_fFillElapsed, 0.0f);

    // Disabled while filling: a second click does nothing.
    Click();
    EXPECT_EQ(m_handler.messages.size(), 1u);

    // The click left the elapsed time at 0, so the fill needs the full 10 s of float-summed
    // frames.
    const int expected = FramesToReach(10.0f);
    EXPECT_EQ(FramesUntilActive(1000), expected);
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kNormal);
    EXPECT_EQ(m_button->m_fFillElapsed, 10.0f);
    EXPECT_EQ(Heard(c_nGUIMsg3_FillComplete), 1);
    EXPECT_EQ(UserCommands(m_handler).back(), u"charged");
    // One more frame after completion posts nothing: FillComplete comes once per fill, not once
    // per update.
    m_button->Update(kFrame);
    EXPECT_EQ(Heard(c_nGUIMsg3_FillComplete), 1);
}

TEST_F(FillButtonTest, TheFillAdvancesOnlyWithTimeUpdatesAndWhileVisible)
{
    Held<CGUIWnd3> wnd(new CGUIWnd3);
    // Only updates that go through the window's Update reach the button from here on.
    Add(wnd.get(), GERef_Get(m_button.get()));
    Click();
    // Without WantTU, 700 frames (over 11 s, more than the fill time) leave the elapsed time at 0.
    m_button->ModifyGUICtrlFlags(0, EGUICtrlFlags_WantTU);
    for (int i = 0; i < 700; ++i)
        wnd->Update(kFrame);
    EXPECT_EQ(m_button->m_fFillElapsed, 0.0f);

    m_button->ModifyGUICtrlFlags(EGUICtrlFlags_WantTU, 0);
    // A single update of 2 s adds exactly 2 s; there is no per-frame cap.
    wnd->Update(2.0f);
    EXPECT_EQ(m_button->m_fFillElapsed, 2.0f);
    m_button->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    wnd->Update(20.0f);
    EXPECT_EQ(m_button->m_fFillElapsed, 2.0f); // hidden: the fill waits
    m_button->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
    wnd->Update(3.0f);
    // 2 s before hiding plus 3 s after; the 20 s spent hidden do not count, and 5 of 10 s still
    // leaves it disabled.
    EXPECT_EQ(m_button->m_fFillElapsed, 5.0f);
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kDisabled);
    wnd->Clear();
}

TEST_F(FillButtonTest, MinimumAndMaximumFractionsBoundTheFill)
{
    // At half the time the fill counts as complete and the elapsed time jumps to the full time.
    m_button->m_fMaxFillPercent = 0.5f;
    Click();
    // Reaching 5 s, half of 10 s, already counts as full, so the elapsed time is set to the whole
    // fill time.
    EXPECT_EQ(FramesUntilActive(1000), FramesToReach(5.0f));
    EXPECT_EQ(m_button->m_fFillElapsed, 10.0f);

    // A quarter is there right after the click; the rest takes three quarters of the time.
    m_button->m_fMaxFillPercent = 1.0f;
    m_button->m_fMinFillPercent = 0.25f;
    Click();
    // 0.25 × 10 s; the fill starts from the minimum, not from zero.
    EXPECT_EQ(m_button->m_fFillElapsed, 2.5f);
    EXPECT_EQ(FramesUntilActive(1000), FramesToReach(10.0f, 2.5f));
}

TEST_F(FillButtonTest, FillTimeSetFromOutside)
{
    const struct
    {
        float elapsed, total;
        DWORD stateBefore, stateAfter;
        bool answer;
    } cases[] = {
        {0.0f, 0.0f, kNormal, kDisabled, false},  // 0 / 0 is no fraction: not complete
        {0.01f, 0.0f, kDisabled, kNormal, true},  // any time over 0 s completes
        {3.0f, 10.0f, kNormal, kDisabled, false}, // filling
        {10.0f, 10.0f, kDisabled, kNormal, true}, // complete
        {12.0f, 10.0f, kNormal, kNormal, false},  // complete, and already active
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        m_button->SetCtrlStateFlags(c.stateBefore);
        // The answer is true only where the button turns from Disabled to Normal. In the last case
        // the fill is complete but the button was already Normal, so the answer is false. Each
        // call also stores the total as the fill time.
        EXPECT_EQ(m_button->SetFillTime(c.elapsed, c.total), c.answer);
        EXPECT_EQ(m_button->GetCtrlStateFlags(), c.stateAfter);
        EXPECT_EQ(m_button->m_fDelayTime, c.total);
    }
    // A fraction of the fill time; completing from outside posts nothing.
    m_button->SetFillTime(0.0f, 8.0f);
    EXPECT_FALSE(m_button->SetFillFraction(0.5f));
    EXPECT_EQ(m_button->m_fFillElapsed, 4.0f);
    EXPECT_TRUE(m_button->SetFillFraction(1.0f));
    EXPECT_EQ(Heard(c_nGUIMsg3_FillComplete), 0);
}

TEST_F(FillButtonTest, OneTimeButtonStaysDisabledUntilAReset)
{
    m_button->m_blOneTime = true;
    Click();
    EXPECT_TRUE(m_button->m_blOneTimeFired);
    // Even 60 s of updates do not start the fill while the one-time mark is set.
    m_button->Update(60.0f);
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kDisabled);
    EXPECT_EQ(m_button->m_fFillElapsed, 0.0f);

    // "btn_reset" clears the mark and restarts the fill, which updates then advance.
    CEditParamValue any;
    // The reset is triggered by the key; the int 0 is only some value to pass.
    any.SetInt(0);
    ASSERT_TRUE(m_button->SetParam(u"btn_reset", any));
    EXPECT_FALSE(m_button->m_blOneTimeFired);
    // After the reset, a single 10 s update fills the button completely.
    m_button->Update(10.0f);
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kNormal);
    EXPECT_EQ(Heard(c_nGUIMsg3_FillComplete), 1);

    // So does a "Reset" from the level.
    Click();
    Held<CGGUIButtonChanelData> reset(new CGGUIButtonChanelData);
    // The Reset flag alone, coming from a channel command, acts like the "btn_reset" key.
    reset->m_nCmdFlags = EGGUIButtonCmd_Reset;
    EXPECT_TRUE(m_button->OnChanelCmd(reset.get()));
    EXPECT_FALSE(m_button->m_blOneTimeFired);
    // The reset restarts the fill, so the button stays Disabled rather than turning active.
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kDisabled);
}

TEST_F(FillButtonTest, DoFillCompletesWhateverItNamesWhileShowAndHideGoOn)
{
    Click();
    // The click's own command is cleared so that only the messages posted below are counted.
    m_handler.messages.clear();
    m_button->PostMessage(u"fillbtn_power", c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0);
    EXPECT_TRUE(m_button->IsVisible());
    EXPECT_EQ(m_handler.messages.size(), 1u); // not obeyed: it went on to the handler
    // The id in the message does not matter here. DoFill completes the fill at once, and no
    // message reaches the handler, which still holds only the Hide message.
    EXPECT_EQ(m_button->PostMessage(u"another", c_nGUIMsg3_Command, EGUISysCmd3_DoFill, nullptr, 0), 1);
    EXPECT_EQ(m_button->GetCtrlStateFlags(), kNormal);
    EXPECT_EQ(m_button->m_fFillElapsed, 10.0f);
    EXPECT_EQ(m_handler.messages.size(), 1u);
}

TEST_F(FillButtonTest, ChannelCommandsFromTheLevelShowHideReplaceTheDatumAndReset)
{
    Held<CGCmdStringChanelData> first(new CGCmdStringChanelData);
    m_button->SetChanelCmd(first.get());
    Click();
    // Four seconds into the fill, so that the Reset below has elapsed time to clear.
    m_button->Update(4.0f);

    Held<CGGUIButtonChanelData> command(new CGGUIButtonChanelData);
    command->m_nCmdFlags = EGGUIButtonCmd_SetVisible | EGGUIButtonCmd_SetChanelData | EGGUIButtonCmd_Reset;
    command->m_blVisible = false;
    // Left in m_pReturnChanelData of the command; after the call below the button returns this
    // same object as its channel datum.
    auto* next = new CGCmdStringChanelData;
    next->m_strCmd.Assign(u"next");
    command->m_pReturnChanelData = next;
    EXPECT_TRUE(m_button->OnChanelCmd(command.get()));
    EXPECT_FALSE(m_button->IsVisible());
    EXPECT_EQ(m_button->GetChanelCmd(), next);
    // Only this test's Held still holds the first datum; the button let it go when the new one
    // took its place.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(m_button->m_fFillElapsed, 0.0f);

    command->m_nCmdFlags = EGGUIButtonCmd_SetVisible | EGGUIButtonCmd_SetChanelData;
    command->m_blVisible = true;
    // With no return datum, SetChanelData clears the button's datum; Reset is left out of the
    // flags this time.
    GERef_Reset(command->m_pReturnChanelData);
    EXPECT_TRUE(m_button->OnChanelCmd(command.get()));
    EXPECT_TRUE(m_button->IsVisible());
    EXPECT_EQ(m_button->GetChanelCmd(), nullptr);

    EXPECT_FALSE(m_button->OnChanelCmd(first.get())); // only GUI Button data
    EXPECT_FALSE(m_button->OnChanelCmd(nullptr));
}

TEST(GUIFillBar, EachModeGrowsFromItsEdgeAndCutsTheMovingEdgeTowardZero)
{
    const CGRect face(-32, -32, 32, 32, 0.5f);
    const struct
    {
        int mode;
        float m;
        CGRect quad;
        float u0, v0, u1, v1;
    } cases[] = {
        {EGUIFillMode_LeftToRight, 0.5f, CGRect(-32, -32, 0, 32, 0.5f), 0, 0, 0.25f, 0.5f},
        {EGUIFillMode_LeftToRight, 0.3f, CGRect(-32, -32, -12, 32, 0.5f), 0, 0, 20.0f / 64 * 0.5f, 0.5f},
        {EGUIFillMode_RightToLeft, 0.3f, CGRect(12, -32, 32, 32, 0.5f), (1 - 20.0f / 64) * 0.5f, 0, 0.5f,
         0.5f},
        {EGUIFillMode_TopToBottom, 0.5f, CGRect(-32, -32, 32, 0, 0.5f), 0, 0, 0.5f, 0.25f},
        {EGUIFillMode_BottomToTop, 0.25f, CGRect(-32, 16, 32, 32, 0.5f), 0, 0.5f * 0.75f, 0.5f, 0.5f},
        {EGUIFillMode_BottomToTop, 1.0f, face, 0, 0, 0.5f, 0.5f},
    };
    // Face 64 wide. LeftToRight at 0.3 gives 19.2, so the moving edge -32 + 19.2 = -12.8 is cut
    // toward zero to -12, and the quad is 20 wide. With an extent of (1, 1) a full face spans u
    // and v from 0 to 0.5, as the last case shows, so uRight is 20 / 64 × 0.5. RightToLeft cuts
    // 12.8 to 12 in the same way.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.m);
        SGUIFillBar bar{};
        ASSERT_TRUE(GEGUI_GetFillBar(c.mode, face, c.m, CGVector2(1, 1), bar));
        EXPECT_EQ(bar.rcQuad, c.quad);
        EXPECT_FLOAT_EQ(bar.uLeft, c.u0);
        EXPECT_FLOAT_EQ(bar.vTop, c.v0);
        EXPECT_FLOAT_EQ(bar.uRight, c.u1);
        EXPECT_FLOAT_EQ(bar.vBottom, c.v1);
    }
    // The atlas's used area scales the coordinates; a face of no height divides by 1.
    SGUIFillBar bar{};
    ASSERT_TRUE(GEGUI_GetFillBar(EGUIFillMode_TopToBottom, face, 0.5f, CGVector2(0.5f, 0.75f), bar));
    // The extent scales u by 0.5 (0.5 × 0.5) and v by 0.75 (0.75 × 0.5 × 0.5).
    EXPECT_FLOAT_EQ(bar.uRight, 0.25f);
    EXPECT_FLOAT_EQ(bar.vBottom, 0.75f * 0.25f);
    ASSERT_TRUE(GEGUI_GetFillBar(EGUIFillMode_TopToBottom, CGRect(0, 5, 10, 5), 0.5f, CGVector2(1, 1), bar));
    EXPECT_EQ(bar.vBottom, 0.0f);
    // The fill mode enumeration has the four values 0 to 3, so 4 is refused.
    EXPECT_FALSE(GEGUI_GetFillBar(4, face, 0.5f, CGVector2(1, 1), bar));
}

TEST(GUIFillButtonShape, HitsActiveAreaCaptionAndFaceAtTheirDepthsAndBoundsTheirUnion)
{
    Tree<CGUIFillButton3> button(new CGUIFillButton3);
    button->m_vPos.Set(100, 100, 0.5f);
    button->m_rcButtonRect = CGRect(-32, -32, 32, 32, 0.125f);
    float depth = 0;
    // (132, 68) is the face's top-right corner, (100 + 32, 100 − 32); the depth is the position's
    // z 0.5 plus the face's z 0.125.
    EXPECT_TRUE(button->HitTest(132, 68, &depth)); // a corner, edges included
    EXPECT_EQ(depth, 0.625f);
    EXPECT_FALSE(button->HitTest(133, 100, &depth));

    button->m_blActiveAreaEnable = true;
    button->m_rcActiveArea = CGRect(32, -8, 64, 8, 0.25f);
    // The active area lies at (132, 92)–(164, 108) on screen, and a hit there has the depth 0.5 +
    // 0.25.
    EXPECT_TRUE(button->HitTest(150, 100, &depth));
    EXPECT_EQ(depth, 0.75f);
    CGRect bounds;
    ASSERT_TRUE(button->GetBounds(&bounds));
    // The union of the face, (68, 68)–(132, 132), and the active area reaches x = 164; here its z
    // is the active area's 0.25.
    EXPECT_EQ(bounds, CGRect(68, 68, 164, 132, 0.25f));

    button->m_blOnlyActiveAreaCollision = true;
    EXPECT_FALSE(button->HitTest(100, 100, &depth));
    // With only the active area colliding, the centre of the face misses while the far corner of
    // the active area still hits.
    EXPECT_TRUE(button->HitTest(164, 108, &depth));

    // A disabled fill button reports no hit to the mouse but keeps its shape.
    button->SetCtrlStateFlags(kDisabled);
    EXPECT_EQ(Mouse(button.get(), 'D', 150, 100), 0);
    EXPECT_EQ(button->GetCtrlStateFlags(), kDisabled);
}

TEST(GUIFillButtonDataBlock, BlockKeepsTheDatumTheButtonSends)
{
    Tree<CGUIFillButton3> button(new CGUIFillButton3);
    button->SetID(u"fillbtn_hint");
    button->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock, 0);
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"hint_2");
    button->SetChanelCmd(data.get());

    // The block is made only because SaveDataBlock was set above; its id names the button it came
    // from.
    std::unique_ptr<CGUIControlDataBlock> block(button->CreateDataBlock());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_nBlockType, EGUIDataBlock_FillButton);
    EXPECT_EQ(std::u16string(block->m_strCtrlID.GetText()), u"fillbtn_hint");

    // Written and read back through the block factory.
    TempDir dir;
    const std::u16string path = Utf8ToUtf16((dir / "block.dat").string());
    {
        CGFile out;
        ASSERT_TRUE(out.Create(path.c_str()));
        ASSERT_TRUE(block->Save(out));
    }
    CGFile in;
    ASSERT_TRUE(in.Open(path.c_str(), GENERIC_READ));
    std::unique_ptr<CGUIControlDataBlock> read(GEGUI_LoadDataBlock(in));
    ASSERT_NE(read, nullptr);
    // Held takes the datum returned by the loaded block, to check that it is there and to compare
    // it after the restore.
    Held<CGChanelData> saved(static_cast<CGUIFillButtonDataBlock*>(read.get())->GetChanelData());
    ASSERT_NE(saved.get(), nullptr);
    EXPECT_EQ(std::u16string(static_cast<CGCmdStringChanelData*>(saved.get())->m_strCmd.GetText()),
              u"hint_2");

    // Restored into a button: the flags and the datum; a block without datum keeps the held one.
    Tree<CGUIFillButton3> restored(new CGUIFillButton3);
    ASSERT_TRUE(restored->LoadDataBlock(read.get()));
    EXPECT_EQ(restored->GetChanelCmd(), saved.get());
    EXPECT_TRUE(restored->GetGUICtrlFlags() & EGUICtrlFlags_SaveDataBlock);
    CGUIFillButtonDataBlock empty;
    ASSERT_TRUE(restored->LoadDataBlock(&empty));
    EXPECT_EQ(restored->GetChanelCmd(), saved.get());
    // The base block class has none of the fill button's data, so LoadDataBlock and SaveDataBlock
    // both refuse it.
    CGUIControlDataBlock plain;
    EXPECT_FALSE(restored->LoadDataBlock(&plain));
    EXPECT_FALSE(restored->SaveDataBlock(&plain));

    // A block that ends inside its datum's presence word loads without a datum.
    {
        CGFile out;
        ASSERT_TRUE(out.Create(Utf8ToUtf16((dir / "bare.dat").string()).c_str()));
        ASSERT_TRUE(empty.Save(out));
    }
    const std::string bytes = dir.Read("bare.dat");
    // The last two bytes are dropped, so the read stops short inside the final field.
    ASSERT_TRUE(dir.Write("cut.dat", bytes.substr(0, bytes.size() - 2)));
    CGFile cut;
    ASSERT_TRUE(cut.Open(Utf8ToUtf16((dir / "cut.dat").string()).c_str(), GENERIC_READ));
    std::unique_ptr<CGUIControlDataBlock> cutBlock(GEGUI_LoadDataBlock(cut));
    ASSERT_NE(cutBlock, nullptr);
    EXPECT_EQ(
        Held<CGChanelData>(static_cast<CGUIFillButtonDataBlock*>(cutBlock.get())->GetChanelData()).get(),
        nullptr);
}

TEST(GUIFillButtonParams, TableEnumerationsAndActions)
{
    Tree<CGUIFillButton3> button(new CGUIFillButton3);
    EXPECT_EQ(button->GetCLSID(), 0x70F);
    // The 19 inherited entries come first, then the button's 27 own entries.
    ASSERT_EQ(button->GetParamCount(), 19 + 27);
    const char16_t* keys[] = {
        u"FillButton properties",
        u"m_blActiveAreaEnable",
        u"m_blOnlyActiveAreaCollision",
        u"m_rcActiveArea",
        u"m_rcButtonRect",
        u"m_strTexFilename",
        u"m_fDelayTime",
        u"m_nFillMode",
        u"m_fMinFillPercent",
        u"m_fMaxFillPercent",
        u"m_fFillAlpha",
        u"m_dwTextColorN",
        u"m_dwTextColorMO",
        u"m_dwTextColorMC",
        u"m_dwTextColorDis",
        u"blStaticText_enable",
        u"m_pStaticText",
        u"m_nSysCmdID",
        u"m_strUserCmdID",
        u"m_blOneTime",
        u"m_strChanelID",
        u"cmd_del_chanel",
        u"m_pChanelCmd",
        u"m_pOnCmdMsgArray",
        u"m_pOnFillCompleteMsgArray",
        u"btn_reset",
        u"__FillButton properties",
    };
    // The list opens with the group header and closes with the "__" marker, at the indices 19 and
    // 45.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_EQ(std::u16string(button->GetParamName(19 + i)), keys[i]);
    EXPECT_EQ(button->GetParamType(u"m_strTexFilename"), EGParamType_FileName);
    EXPECT_EQ(std::u16string(button->GetParamDisplayName(u"m_pOnFillCompleteMsgArray")),
              u"OnFillComplete GUIMsg Array");
    EXPECT_EQ(button->GetEnumCount(u"m_nFillMode"), 4);
    EXPECT_EQ(std::u16string(button->GetEnumNames(u"m_nFillMode")[2]), u"TopToBottom");
    EXPECT_EQ(button->GetEnumValues(u"m_nFillMode")[3], 3);
    EXPECT_EQ(button->GetEnumCount(u"m_nSysCmdID"), 17);
    // The fill time is not an enumeration, so it reports no entries.
    EXPECT_EQ(button->GetEnumCount(u"m_fDelayTime"), 0);

    CEditParamValue value;
    // Without a manager nothing is loaded; the name is only stored and read back.
    value.SetString(u"power.png"); // a file name also takes a string; without a manager no texture loads
    ASSERT_TRUE(button->SetParam(u"m_strTexFilename", value));
    EXPECT_EQ(button->GetTexture(), nullptr);
    ASSERT_TRUE(button->GetParam(u"m_strTexFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_EQ(std::u16string(value.GetString()), u"power.png");
    value.SetFloat(4.0f);
    ASSERT_TRUE(button->SetParam(u"m_fDelayTime", value));
    EXPECT_EQ(button->m_fDelayTime, 4.0f);
    // The value still holds a float, and the fill mode refuses it.
    EXPECT_FALSE(button->SetParam(u"m_nFillMode", value)); // an enumeration takes an int only
    value.SetInt(EGUIFillMode_TopToBottom);
    ASSERT_TRUE(button->SetParam(u"m_nFillMode", value));
    EXPECT_EQ(button->m_nFillMode, EGUIFillMode_TopToBottom);
    ASSERT_TRUE(button->GetParam(u"btn_reset", value));
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    ASSERT_TRUE(button->CreateParamObject(u"m_pChanelCmd", 2));
    EXPECT_EQ(button->GetParamClassID(u"m_pChanelCmd"), 0x802);
    // The value here is the Bool read from "btn_reset" above; the key drops the datum created by
    // CreateParamObject.
    ASSERT_TRUE(button->SetParam(u"cmd_del_chanel", value));
    EXPECT_EQ(button->GetChanelCmd(), nullptr);
    EXPECT_EQ(button->GetParamClassID(u"m_pOnCmdMsgArray"), GEGUI_MESSAGEARRAY_CLSID);
}

} // namespace
