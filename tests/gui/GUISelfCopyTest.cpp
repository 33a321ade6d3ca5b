// Controls copied from themselves: each copies as from any other control (its id gains "_clone",
// captions and animations are replaced by clones of themselves, a panel's children are followed by a
// clone of each) and keeps what a copy into itself would empty before reading it (message arrays,
// placements).

#include <gtest/gtest.h>

#include <string>

#include "GUIButtonTestSupport.h"
#include "GUISelfCopyCase.h"
#include "anim/SpriteAnimBuilder.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIPS3.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIStrList3.h"
#include "level/CmdStringChanelData.h"
#include "level/LevelRecordTest.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// Turns the caption of a button-like control on.
void GiveCaption(CGUIControl3* control)
{
    // A failed ASSERT inside this void helper ends only the helper, not the case that called it.
    CEditParamValue on;
    on.SetBool(true);
    ASSERT_TRUE(control->SetParam(u"blStaticText_enable", on));
}

// The caption is a clone of the one held before, parented to its owner, with the same text id.
void ExpectCaptionCloned(CGUIControl3* owner, CGUIStaticText3* caption, const CGUIStaticText3* before,
                         const char16_t* textID)
{
    // The ASSERT stops the check before a missing caption is read, and the inequality with the
    // pointer taken before the copy proves a new caption object replaced the old one.
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption, before);
    EXPECT_EQ(std::u16string(caption->m_strTextID.GetText()), textID);
    // In a self copy the owner and the source are one object, so this shows the new caption was
    // attached to the control that did the copying.
    Held<CGUIControl3> parent(caption->GetParent());
    EXPECT_EQ(parent.get(), owner);
}

// Each part a static text copy takes gets a distinct value: the text id, the text, the colour and
// a text area whose width reappears as the wrap width.
SelfCopyCase StaticText()
{
    auto* text = new CGUIStaticText3;
    text->SetID(u"txt");
    text->SetTextArea(CGRect(0, 0, 100, 40));
    text->m_strTextID.Assign(u"Greeting");
    text->m_strText.Assign(u"Hello there");
    text->m_dwFontColor = 0xFF00FF00;
    // The lambda captures the raw pointer; RunSelfCopies calls expect while its Tree still holds
    // the control, so the pointer is live when it runs.
    return {"static text", text,
            [text]
            {
                EXPECT_EQ(std::u16string(text->GetText()), u"Hello there");
                EXPECT_EQ(std::u16string(text->m_strTextID.GetText()), u"Greeting");
                // The wrap width follows from the text area set above: right 100 minus left 0
                // gives 100.
                EXPECT_EQ(text->GetTextBlock().GetWrapWidth(), 100.0f);
                EXPECT_EQ(text->m_dwFontColor, 0xFF00FF00u);
            }};
}

SelfCopyCase BlackBar()
{
    auto* bar = new CGUIBlackBar3;
    bar->SetID(u"bar");
    bar->m_strText.Assign(u"A hint");
    bar->m_fShowTime = 7.0f;
    bar->m_nAnchor = EGBlackBarAnchor_Bottom;
    // Show time 7 and the bottom anchor must survive the copy unchanged, as must the bar's text.
    return {"black bar", bar,
            [bar]
            {
                EXPECT_EQ(std::u16string(bar->GetText()), u"A hint");
                EXPECT_EQ(bar->m_fShowTime, 7.0f);
                EXPECT_EQ(bar->m_nAnchor, EGBlackBarAnchor_Bottom);
            }};
}

SelfCopyCase CheckBox()
{
    auto* box = new CGUICheckBox3;
    box->SetID(u"box");
    GiveCaption(box);
    box->GetCaption()->m_strTextID.Assign(u"Sound");
    // The checked flag is turned on here, so IsChecked after the copy shows the state flags were
    // taken from the source.
    box->ModifyCtrlStateFlags(EGUICtrlStateFlags_Checked, 0);
    // The two arrays get different counts, 2 and 1, so after the copy these counts show each array
    // was neither emptied, swapped nor appended to itself.
    AddCommands(box->GetOnCheckMsgArray(), u"box", {u"on", u"loud"});
    AddCommands(box->GetOnUncheckMsgArray(), u"box", {u"off"});
    // The caption pointer is taken before the copy, so the expectation can tell a new caption from
    // the old one.
    const CGUIStaticText3* caption = box->GetCaption();
    return {"check box", box,
            [box, caption]
            {
                EXPECT_TRUE(box->IsChecked());
                ExpectCaptionCloned(box, box->GetCaption(), caption, u"Sound");
                EXPECT_EQ(box->GetOnCheckMsgArray()->GetCount(), 2);
                EXPECT_EQ(box->GetOnUncheckMsgArray()->GetCount(), 1);
            }};
}

SelfCopyCase RangeCtrl()
{
    auto* range = new CGUIRangeCtrl3;
    range->SetID(u"volume");
    GiveCaption(range);
    range->GetCaption()->m_strTextID.Assign(u"Volume");
    // The slider area is 200 wide and the position 0.25 lies inside it; both must read back
    // exactly after the copy.
    range->m_rcSliderArea = CGRect(0, 0, 200, 20);
    range->SetSliderPos(0.25f);
    const CGUIStaticText3* caption = range->GetCaption();
    return {"range control", range,
            [range, caption]
            {
                EXPECT_EQ(range->GetSliderPos(), 0.25f);
                EXPECT_EQ(range->m_rcSliderArea, CGRect(0, 0, 200, 20));
                ExpectCaptionCloned(range, range->GetCaption(), caption, u"Volume");
            }};
}

SelfCopyCase FillButton()
{
    auto* button = new CGUIFillButton3;
    button->SetID(u"fill");
    GiveCaption(button);
    button->GetCaption()->m_strTextID.Assign(u"Hint");
    // The test builds its own channel data with a command text, then hands it to the button.
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"hint");
    button->SetChanelCmd(data.get());
    button->m_fDelayTime = 3.0f;
    AddCommands(button->GetOnCmdMsgArray(), u"fill", {u"hint"});
    AddCommands(button->GetOnFillCompleteMsgArray(), u"fill", {u"ready", u"glow"});
    const CGUIStaticText3* caption = button->GetCaption();
    // The old channel data is kept only for an address comparison: the copy must hold a different
    // object whose command text is still "hint".
    const CGChanelData* datum = button->GetChanelCmd();
    return {"fill button", button,
            [button, caption, datum]
            {
                ExpectCaptionCloned(button, button->GetCaption(), caption, u"Hint");
                ASSERT_NE(button->GetChanelCmd(), nullptr);
                EXPECT_NE(button->GetChanelCmd(), datum);
                // The cast relies on the new channel data being of the same class as the one set
                // above.
                EXPECT_EQ(
                    std::u16string(
                        static_cast<CGCmdStringChanelData*>(button->GetChanelCmd())->m_strCmd.GetText()),
                    u"hint");
                EXPECT_EQ(button->m_fDelayTime, 3.0f);
                EXPECT_EQ(button->GetOnCmdMsgArray()->GetCount(), 1);
                EXPECT_EQ(button->GetOnFillCompleteMsgArray()->GetCount(), 2);
            }};
}

// The panel has one child before the copy; afterwards it must hold two, the original at index 0
// and its clone at index 1.
SelfCopyCase HidePanel()
{
    auto* panel = new CGUIHidePanel3;
    panel->SetID(u"panel");
    Add(panel, new RectControl(u"item"));
    panel->m_fHideSpeed = 4.0f;
    panel->m_strOnHideUserCmdID.Assign(u"panel_closed");
    AddCommands(panel->GetOnShowCmdMsgArray(), u"panel", {u"shown"});
    AddCommands(panel->GetOnHideCmdMsgArray(), u"panel", {u"hidden", u"sound"});
    return {"hide panel", panel,
            [panel]
            {
                // A count of 2 shows the single child was cloned once and the appended clone was
                // not cloned again.
                ASSERT_EQ(panel->GetChildCount(), 2);
                Held<CGUIControl3> clone(panel->GetChild(1));
                EXPECT_EQ(Id(clone.get()), u"item_clone");
                EXPECT_EQ(panel->m_fHideSpeed, 4.0f);
                EXPECT_EQ(std::u16string(panel->m_strOnHideUserCmdID.GetText()), u"panel_closed");
                EXPECT_EQ(panel->GetOnShowCmdMsgArray()->GetCount(), 1);
                EXPECT_EQ(panel->GetOnHideCmdMsgArray()->GetCount(), 2);
            }};
}

SelfCopyCase StrList()
{
    auto* list = new CGUIStrList3;
    list->SetID(u"saves");
    list->m_nMaxStrCount = 7;
    list->AddString(u"first");
    list->AddString(u"second");
    // Index 6 is the last row: rows 0 to 4 come from the constructor, "first" is row 5 and
    // "second" row 6.
    list->SetSelected(6);
    return {"string list", list,
            [list]
            {
                ASSERT_EQ(list->GetStringCount(), 7); // the constructor's five rows and the two added
                EXPECT_EQ(std::u16string(list->GetString(6)), u"second");
                EXPECT_EQ(list->GetSelected(), 6);
                // The limit of 7 equals the row count, and it must stay 7 after the copy.
                EXPECT_EQ(list->m_nMaxStrCount, 7);
            }};
}

SelfCopyCase EditString()
{
    auto* edit = new CGUIEditString3;
    edit->SetID(u"name");
    edit->m_strText.Assign(u"Player");
    // The edit string's text and character limit of 12 are the two parts its copy is checked on.
    edit->m_nMaxChars = 12;
    return {"edit string", edit,
            [edit]
            {
                EXPECT_EQ(std::u16string(edit->m_strText.GetText()), u"Player");
                EXPECT_EQ(edit->m_nMaxChars, 12);
            }};
}

SelfCopyCase Anim()
{
    auto* control = new CGUIAnim3;
    control->SetID(u"spinner");
    // A two-frame looping timeline; frame 1 is remembered so the expectation can show the new
    // animation still reaches the same frame object.
    Held<CGSpriteAnimation> anim(AnimTest::MakeTimeline({0.1f, 0.2f}, GESPRITEANIM_LOOP));
    control->SetAnimation(anim.get());
    control->m_dwColor = 0xFF0000FF;
    const CGSpriteAnimation* before = anim.get();
    CGSpriteAnimFrame* frame = anim->GetFrame(1);
    return {"animation control", control,
            [control, before, frame]
            {
                Held<CGSpriteAnimation> now(control->GetAnimation());
                ASSERT_NE(now.get(), nullptr);
                // The animation must be a different object from the one set before the copy, while
                // the colour stays as set.
                EXPECT_NE(now.get(), before);
                EXPECT_EQ(now->GetFrame(1), frame); // a clone shares the frames
                EXPECT_EQ(control->m_dwColor, 0xFF0000FFu);
            }};
}

SelfCopyCase PSRect()
{
    auto* control = new CGUIPSRect3;
    control->SetID(u"sparks");
    control->m_rcArea = CGRect(0, 0, 50, 50);
    // Two placements are added, each through its own Held, and placement 0 is read back only after
    // the loop.
    for (int i = 0; i < 2; ++i)
    {
        Held<CGUIPS3> placement(new CGUIPS3);
        control->AddPlacement(placement.get());
    }
    const CGUIPS3* first = control->GetPlacement(0);
    return {"particle area", control,
            [control, first]
            {
                ASSERT_EQ(control->GetPlacementCount(), 2);
                // Placement 0 is the very object taken before the copy, and the count is still 2:
                // placements are neither cloned nor doubled.
                EXPECT_EQ(control->GetPlacement(0), first);
                EXPECT_EQ(control->m_rcArea, CGRect(0, 0, 50, 50));
            }};
}

TEST(GUISelfCopy, AControlCopiedFromItselfCopiesAsFromAnyOther)
{
    // Every factory builds its control before any copy runs; RunSelfCopies then owns and releases
    // them all, so no case releases its own.
    SelfCopyCase cases[] = {StaticText(), BlackBar(), CheckBox(),   RangeCtrl(), FillButton(),
                            HidePanel(),  StrList(),  EditString(), Anim(),      PSRect()};
    RunSelfCopies(cases);
}

// Eight entries in every list a control holds: appending to a list then moves its storage.
constexpr int kElements = 8;

// A control of the class with every property set and eight entries in every list (messages, string
// lists, particle placements), nested objects filled in turn; a container also holds eight children.
// The same for the same class.
CGUIControl3* FilledControl(int nCLSID)
{
    CGUIControl3* control = GEGUI_CreateControl(nCLSID);
    // The factory may have no class for an id; the caller skips those.
    if (!control)
        return nullptr;
    // The fill depends only on the class id and these counts, so repeated calls for one id give
    // controls that save alike.
    LevelTest::FillProperties(control, nCLSID, 2, kElements);
    // IsContainer sits in the loop condition, so a control that is no container gets no children
    // and the loop ends at once.
    for (int i = 0; i < kElements && control->IsContainer(); ++i)
    {
        CGUIControl3* child = GEGUI_CreateControl(EGUIClassID_Rect);
        child->SetID((u"child" + Utf8ToUtf16(std::to_string(i))).c_str());
        // After AddChild the creator's reference is dropped, leaving the container's as the only
        // hold on the child.
        control->AddChild(child); // the map takes none
        child->Release();
    }
    return control;
}

class GUISelfCopyRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    // Returns the control's saved record as bytes, through the file fixture's WriteWith.
    std::string SaveControl(CGUIControl3* control)
    {
        return WriteWith([&](CGFile& f) { return control->Save(f); });
    }
};

TEST_F(GUISelfCopyRecordTest, EveryControlCopiedFromItselfEndsAsACopyFromItsTwin)
{
    // Class ids run from 1 up to but not including GEGUI_CLASS_COUNT; ids with no class are
    // skipped below.
    for (int nCLSID = 1; nCLSID < GEGUI_CLASS_COUNT; ++nCLSID)
    {
        SCOPED_TRACE(Utf16ToUtf8(GEGUI_GetClassName(nCLSID)));
        Tree<CGUIControl3> control(FilledControl(nCLSID));
        if (!control.get())
            continue;
        // Three separate builds: the control copies itself, while copy is overwritten from twin,
        // an equal but distinct source.
        Tree<CGUIControl3> copy(FilledControl(nCLSID));
        Tree<CGUIControl3> twin(FilledControl(nCLSID));
        // An empty answer before any copy confirms every list was filled, so the self copy really
        // works on full lists.
        EXPECT_EQ(LevelTest::ShortLists(control.get(), 1, kElements), "");
        control->CopyFrom(control.get());
        copy->CopyFrom(twin.get());
        // EXPECT_TRUE on the comparison reports only a mismatch, without printing both records.
        EXPECT_TRUE(SaveControl(control.get()) == SaveControl(copy.get()));
    }
}

} // namespace
