// The check box and the range control without a device: toggling with its messages, hover bits,
// the slider value at the point and in the messages' flags, drags, the value set from outside, hit
// areas, bounds, copies and the property tables.

#include <gtest/gtest.h>

#include <cmath>

#include "GUIButtonTestSupport.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// Shorthands for the state bits the tests compare: the normal bit stays set while the hover and
// checked bits come and go.
constexpr DWORD kNormal = EGUICtrlStateFlags_Normal;
constexpr DWORD kOver = EGUICtrlStateFlags_MouseOver;
constexpr DWORD kChecked = EGUICtrlStateFlags_Checked;
// A press that toggles the box or moves the slider answers both bits, a plain hover or the box's
// release answers only Hit, and a point outside the area answers 0.
constexpr int kHitConsumed = EGUIInputResult_Hit | EGUIInputResult_Consumed;

// Each press flips the checked bit and posts the box's own command first, with the new state in
// its flags (the checked bit or 0). After it come the commands of the matching list in their
// order, each with sysCmd 0 and flags 0.
TEST(GUICheckBox, EachPressTogglesAndPostsTheCommandWithTheNewStateThenItsList)
{
    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    box->SetID(u"chkbox_fullscr");
    box->m_rcActiveArea = CGRect(0, 0, 20, 20);
    box->m_nSysCmdID = EGUISysCmd3_UserCommand;
    box->m_strUserCmdID.Assign(u"fullscreen");
    AddCommands(box->GetOnCheckMsgArray(), u"wnd_options", {u"on"});
    AddCommands(box->GetOnUncheckMsgArray(), u"wnd_options", {u"off", u"off2"});
    // Records each message posted from the attached box, in order, into messages.
    RecordingHandler handler(1);
    handler.Attach(box.get());

    EXPECT_FALSE(box->IsChecked());
    // The box starts unchecked, so this press checks it; the hover bit is set because (10,10) lies
    // inside the 20 by 20 area.
    EXPECT_EQ(Mouse(box.get(), 'D', 10, 10), kHitConsumed);
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal | kOver | kChecked);
    EXPECT_EQ(Mouse(box.get(), 'U', 10, 10), EGUIInputResult_Hit); // the release does nothing
    EXPECT_EQ(Mouse(box.get(), 'D', 10, 10), kHitConsumed);
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal | kOver);
    // Own command carrying the checked bit, then the one OnCheck entry; own command carrying 0,
    // then both OnUncheck entries in list order.
    const std::vector<SeenMessage> expected = {
        {u"chkbox_fullscr", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"fullscreen",
         static_cast<int>(kChecked)},
        {u"wnd_options", c_nGUIMsg3_Command, 0, u"on", 0},
        {u"chkbox_fullscr", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"fullscreen", 0},
        {u"wnd_options", c_nGUIMsg3_Command, 0, u"off", 0},
        {u"wnd_options", c_nGUIMsg3_Command, 0, u"off2", 0},
    };
    EXPECT_EQ(handler.messages, expected);

    // Outside the area nothing toggles and the hover ends; a disabled box never toggles.
    handler.messages.clear();
    // x = 25 lies past the area's right edge at 20, so nothing toggles, the answer is 0 and the
    // hover bit is cleared.
    EXPECT_EQ(Mouse(box.get(), 'D', 25, 10), 0);
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal);
    // The first argument adds bits and the second removes them, as the call below that checks the
    // box and clears Disabled shows.
    box->ModifyCtrlStateFlags(EGUICtrlStateFlags_Disabled, 0);
    EXPECT_EQ(Mouse(box.get(), 'D', 10, 10), 0);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_TRUE(handler.messages.empty());

    // Checked from outside: shown at the next draw, nothing posted.
    box->ModifyCtrlStateFlags(kChecked, EGUICtrlStateFlags_Disabled);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(handler.messages.empty());
}

TEST(GUICheckBox, HoverSetsSingleBitsAndOnlyTheActiveAreaIsHit)
{
    Held<CGERenderer> renderer(new CGERenderer);
    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    box->m_vPos.Set(100, 100, 0.25f);
    box->m_vScale.Set(2, 1, 1);
    box->m_rcActiveArea = CGRect(0, 0, 20, 20);
    // A face and a caption far larger than the area do not widen what is hit.
    Held<CGExpSimpleGeometryR> face(ColorQuad(renderer.get(), CGRect(-50, -50, 50, 50), 0xFFFFFFFF));
    box->SetGeometry(CGUICheckBox3::Geometry_Normal, face.get());
    CEditParamValue on;
    on.SetBool(true);
    box->SetParam(u"blStaticText_enable", on);
    box->GetCaption()->SetTextArea(CGRect(-100, -100, 100, 100));

    // With position (100,100) and an x scale of 2, the area 0..20 maps to x 100..140 and y
    // 100..120. The far corner (140,120) still hits.
    EXPECT_EQ(Mouse(box.get(), 'M', 140, 120), kHitConsumed); // edges included, through the scale
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal | kOver);
    EXPECT_EQ(GEGUI_HoverGeometryIndex(box->GetCtrlStateFlags()), 1);
    // One unit past the scaled right edge: no hit, and the hover bit set by the previous move is
    // cleared.
    EXPECT_EQ(Mouse(box.get(), 'M', 141, 120), 0);
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal);
    Mouse(box.get(), 'M', 110, 110);
    // The hover set by the move just before is dropped on deactivation.
    box->OnDeactivate();
    EXPECT_EQ(box->GetCtrlStateFlags(), kNormal);
    float depth = 0;
    EXPECT_TRUE(box->HitTest(100, 100, &depth));
    // The depth reported by a hit is the position's z.
    EXPECT_EQ(depth, 0.25f);
    EXPECT_FALSE(box->HitTest(95, 100, &depth));
    CGRect bounds;
    ASSERT_TRUE(box->GetBounds(&bounds));
    // The bounds are the active area through the transform, not the far larger face or caption
    // rectangle.
    EXPECT_EQ(bounds, CGRect(100, 100, 140, 120, 0));

    // Hover index 1 only for normal plus over. The normal bit alone gives 0 even with Disabled
    // set, and the pressed bit alone or no bits give -1.
    const struct
    {
        DWORD state;
        int index;
    } faces[] = {{kNormal, 0},
                 {kNormal | kOver, 1},
                 {EGUICtrlStateFlags_MousePressed, -1},
                 {EGUICtrlStateFlags_Disabled | kNormal, 0},
                 {0, -1}};
    for (const auto& f : faces)
        EXPECT_EQ(GEGUI_HoverGeometryIndex(f.state), f.index) << f.state;
}

TEST(GUICheckBox, CopiesAndTheirTable)
{
    Held<CGERenderer> renderer(new CGERenderer);
    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    box->m_rcActiveArea = CGRect(1, 2, 3, 4);
    box->ModifyCtrlStateFlags(kChecked, 0);
    Held<CGExpSimpleGeometryR> mark(ColorQuad(renderer.get(), CGRect(0, 0, 8, 8), 0xFFFFFFFF));
    CEditParamValue value;
    value.SetObject(mark.get());
    // A geometry set through the property table lands in the Geometry_Check slot that the copy is
    // checked against.
    ASSERT_TRUE(box->SetParam(u"m_pCheckGeometry", value));
    AddCommands(box->GetOnUncheckMsgArray(), u"w", {u"off"});
    Tree<CGUIControl3> copy(box->Clone());
    // Clone answers the base type; the cast holds because the clone of a check box is read back as
    // one.
    auto* other = static_cast<CGUICheckBox3*>(copy.get());
    EXPECT_TRUE(other->IsChecked());
    EXPECT_EQ(other->m_rcActiveArea, box->m_rcActiveArea);
    EXPECT_EQ(other->GetGeometry(CGUICheckBox3::Geometry_Check), mark.get());
    EXPECT_EQ(other->GetOnUncheckMsgArray()->GetCount(), 1);

    // 19 base properties come first, then the box's 12. Its group opens with its name and closes
    // with that name prefixed by two underscores.
    ASSERT_EQ(box->GetParamCount(), 19 + 12);
    const char16_t* keys[] = {u"Checkbox properties", u"m_rcActiveArea",     u"m_nSysCmdID",
                              u"m_strUserCmdID",      u"m_pOnCheckMsgArray", u"m_pOnUncheckMsgArray",
                              u"blStaticText_enable", u"m_pStaticText",      u"m_pNormalGeometry",
                              u"m_pOverGeometry",     u"m_pCheckGeometry",   u"__Checkbox properties"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_EQ(std::u16string(box->GetParamName(19 + i)), keys[i]);
    EXPECT_EQ(std::u16string(box->GetParamDisplayName(u"m_pOnCheckMsgArray")), u"OnCheck GUIMsg Array");
    EXPECT_EQ(box->GetCLSID(), 0x709);
    EXPECT_EQ(box->GetEnumCount(u"m_nSysCmdID"), 17);
    EXPECT_EQ(box->GetParamClassID(u"m_pCheckGeometry"), EGClassFamily_Geometry);
    EXPECT_EQ(box->GetParamClassID(u"m_pOnCheckMsgArray"), GEGUI_MESSAGEARRAY_CLSID);
    ASSERT_TRUE(box->GetParam(u"m_pCheckGeometry", value));
    EXPECT_EQ(value.m_pObject, mark.get());
    value.SetBool(true);
    // A bool value is refused by the rectangle and the message-array properties, so SetParam
    // answers false.
    EXPECT_FALSE(box->SetParam(u"m_rcActiveArea", value));
    EXPECT_FALSE(box->SetParam(u"m_pOnCheckMsgArray", value));
}

// A range control "range_music" whose slider area runs from x = -100 to 100 (y -10 to 10).
class RangeTest : public ::testing::Test
{
protected:
    // The slider area is 200 wide and centred on the control's origin, so a point at x maps to (x
    // + 100) / 200.
    void SetUp() override
    {
        m_range->SetID(u"range_music");
        m_range->m_rcSliderArea = CGRect(-100, -10, 100, 10);
        m_handler.Attach(m_range.get());
    }
    // Decodes the value from the flags of each recorded message with this id, checking on the way
    // that every message came from the range control.
    std::vector<float> Values(int msgID) const
    {
        std::vector<float> out;
        for (const SeenMessage& m : m_handler.messages)
        {
            EXPECT_EQ(m.ctrlID, u"range_music");
            if (m.msgID == msgID)
                out.push_back(GEGUI_RangeValueFromFlags(m.flags));
        }
        return out;
    }

    Tree<CGUIRangeCtrl3> m_range{new CGUIRangeCtrl3};
    RecordingHandler m_handler{1};
};

TEST_F(RangeTest, PressSetsTheValueAtThePointAndMessagesCarryItsBits)
{
    // x = 0: (0 + 100) / 200 = 0.5.
    EXPECT_EQ(Mouse(m_range.get(), 'D', 0, 0), kHitConsumed);
    EXPECT_EQ(m_range->GetSliderPos(), 0.5f);
    EXPECT_EQ(Mouse(m_range.get(), 'U', 0, 0), kHitConsumed);
    ASSERT_EQ(m_handler.messages.size(), 2u);
    EXPECT_EQ(m_handler.messages[0],
              (SeenMessage{u"range_music", c_nGUIMsg3_RangeCtrlChangePos, 0, u"", 0x3F000000}));
    EXPECT_EQ(m_handler.messages[1],
              (SeenMessage{u"range_music", c_nGUIMsg3_RangeCtrlChangePosMouseUp, 0, u"", 0x3F000000}));
    EXPECT_EQ(GEGUI_RangeFlagsFromValue(0.5f), 0x3F000000);

    const struct
    {
        float x, value;
    } points[] = {{-100, 0.0f}, {100, 1.0f}, {-50, 0.25f}, {60, 0.8f}};
    for (const auto& p : points)
    {
        Mouse(m_range.get(), 'D', p.x, 0);
        EXPECT_EQ(m_range->GetSliderPos(), p.value) << p.x;
    }

    // Outside the area (even where a caption would be) nothing changes.
    m_handler.messages.clear();
    CEditParamValue on;
    on.SetBool(true);
    m_range->SetParam(u"blStaticText_enable", on);
    m_range->GetCaption()->SetTextArea(CGRect(-200, -50, 200, 50));
    // y = 20 is past the area's bottom edge at 10, though inside the caption's text area, so the
    // press is not taken.
    EXPECT_EQ(Mouse(m_range.get(), 'D', 0, 20), 0);
    EXPECT_EQ(Mouse(m_range.get(), 'U', 0, 20), 0);
    // Still the value from the last press at x = 60.
    EXPECT_EQ(m_range->GetSliderPos(), 0.8f);
    EXPECT_TRUE(m_handler.messages.empty());
    EXPECT_EQ(m_range->GetCtrlStateFlags(), kNormal);
}

TEST_F(RangeTest, DragFollowsThePointerInsideTheAreaOnly)
{
    Mouse(m_range.get(), 'D', -100, 0);
    // -60 gives 40 / 200 = 0.2.
    EXPECT_EQ(Mouse(m_range.get(), 'M', -60, 5, MK_LBUTTON), kHitConsumed);
    EXPECT_EQ(Mouse(m_range.get(), 'M', 100, 5, MK_LBUTTON), kHitConsumed);
    // x = 140 is outside -100..100, so the move is refused and posts nothing.
    EXPECT_EQ(Mouse(m_range.get(), 'M', 140, 5, MK_LBUTTON), 0); // past the right edge: the last value stays
    EXPECT_EQ(m_range->GetSliderPos(), 1.0f);
    // The press at -100 posts 0.0, the two accepted drags post 0.2 and 1.0, and the refused move
    // adds nothing.
    EXPECT_EQ(Values(c_nGUIMsg3_RangeCtrlChangePos), (std::vector<float>{0.0f, 0.2f, 1.0f}));
    // A move without the button hovers only.
    EXPECT_EQ(Mouse(m_range.get(), 'M', 0, 0), EGUIInputResult_Hit);
    EXPECT_EQ(m_range->GetCtrlStateFlags(), kNormal | kOver);
    EXPECT_EQ(m_range->GetSliderPos(), 1.0f);
    m_range->OnMouseLeave(0);
    EXPECT_EQ(m_range->GetCtrlStateFlags(), kNormal);
}

TEST_F(RangeTest, PlacedAndZeroWidthAreasAndTheValueSetFromOutside)
{
    // The position shifts the area to x 100..300, so a press at 200 lands in its middle: 100 / 200
    // = 0.5.
    m_range->m_vPos.Set(200, 0, 0);
    Mouse(m_range.get(), 'D', 200, 0);
    EXPECT_EQ(m_range->GetSliderPos(), 0.5f);

    // With a width of 0 the only x inside is the line itself, and the value there comes out as 0.
    m_range->m_rcSliderArea = CGRect(0, -10, 0, 10); // no width: a press on its line gives 0
    Mouse(m_range.get(), 'D', 200, 0);
    EXPECT_EQ(m_range->GetSliderPos(), 0.0f);

    m_handler.messages.clear();
    const struct
    {
        float in, out;
    } values[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.5f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& v : values)
    {
        m_range->SetSliderPos(v.in);
        EXPECT_EQ(m_range->GetSliderPos(), v.out) << v.in;
    }
    EXPECT_TRUE(m_handler.messages.empty());
}

TEST(GUIRangeCtrl, BoundsCopiesAndTable)
{
    Held<CGERenderer> renderer(new CGERenderer);
    Tree<CGUIRangeCtrl3> range(new CGUIRangeCtrl3);
    range->m_vPos.Set(10, 20, 0);
    range->m_rcSliderArea = CGRect(-100, -10, 100, 10);
    CGRect bounds(1, 1, 1, 1);
    // The call still answers true and overwrites the starting rectangle with an empty one.
    ASSERT_TRUE(range->GetBounds(&bounds)); // neither faces nor caption: all zero
    EXPECT_EQ(bounds, CGRect());
    Held<CGExpSimpleGeometryR> track(ColorQuad(renderer.get(), CGRect(-50, -5, 50, 5), 0xFFFFFFFF));
    Held<CGExpSimpleGeometryR> knob(ColorQuad(renderer.get(), CGRect(-5, -15, 5, 15), 0xFFFFFFFF));
    range->SetGeometry(CGUIRangeCtrl3::Geometry_Over, track.get());
    range->SetGeometry(CGUIRangeCtrl3::Geometry_Slider, knob.get());
    range->SetGeometry(3, knob.get());      // no such place
    ASSERT_TRUE(range->GetBounds(&bounds)); // the knob and the area do not count
    // The track face -50..50 by -5..5 is moved by the position (10,20) to -40..60 by 15..25. The
    // knob and the slot 3 that does not exist are left out.
    EXPECT_EQ(bounds, CGRect(-40, 15, 60, 25, 0));

    range->SetSliderPos(0.75f);
    range->m_blShowSliderRect = true;
    Tree<CGUIControl3> copy(range->Clone());
    auto* other = static_cast<CGUIRangeCtrl3*>(copy.get());
    EXPECT_EQ(other->GetSliderPos(), 0.75f);
    EXPECT_EQ(other->m_rcSliderArea, range->m_rcSliderArea);
    EXPECT_EQ(other->GetGeometry(CGUIRangeCtrl3::Geometry_Slider), knob.get());
    // The value, area and slider face are copied, but the show-area switch is not.
    EXPECT_FALSE(other->m_blShowSliderRect);
    range->Clear();
    // Clear sets the value back to 0.
    EXPECT_EQ(range->GetSliderPos(), 0.0f);

    // SetText shows the text and still answers false.
    CEditParamValue value;
    value.SetBool(true);
    ASSERT_TRUE(other->SetParam(u"blStaticText_enable", value));
    EXPECT_FALSE(other->SetText(u"Volume"));
    // GetText still reads empty after the refused SetText.
    EXPECT_EQ(std::u16string(other->GetText()), u"");

    // 19 base properties, then the range control's 9 in the order below.
    ASSERT_EQ(other->GetParamCount(), 19 + 9);
    const char16_t* keys[] = {u"Range properties",    u"m_rcSliderArea",    u"m_blShowSliderRect",
                              u"blStaticText_enable", u"m_pStaticText",     u"m_pNormalGeometry",
                              u"m_pOverGeometry",     u"m_pSliderGeometry", u"__Range properties"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_EQ(std::u16string(other->GetParamName(19 + i)), keys[i]);
    EXPECT_EQ(std::u16string(other->GetParamDisplayName(u"m_blShowSliderRect")), u"Show Slider Area");
    EXPECT_EQ(other->GetCLSID(), 0x70B);
    EXPECT_EQ(other->GetParamClassID(u"m_pSliderGeometry"), EGClassFamily_Geometry);
    value.SetRect(CGRect(0, 0, 50, 5));
    ASSERT_TRUE(other->SetParam(u"m_rcSliderArea", value));
    EXPECT_EQ(other->m_rcSliderArea, CGRect(0, 0, 50, 5));
    // A rectangle value is accepted by the rectangle property and refused by the bool one.
    EXPECT_FALSE(other->SetParam(u"m_blShowSliderRect", value));
    EXPECT_EQ(other->GetParamType(u"m_fSliderPos"), EGParamType_None); // the value is no property
}

} // namespace
