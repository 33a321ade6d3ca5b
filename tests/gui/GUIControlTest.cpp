// The control base: animations, transforms and alpha, the tooltip countdown, ids, flags, the common
// property entries and copies.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "GUITestSupport.h"
#include "core/EditParamValue.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIManager3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// Short names for the two flag bits the animation tests read: Visible, and WantTU, which a running
// animation sets so that it keeps getting updates.
constexpr DWORD VISIBLE = EGUICtrlFlags_Visible;
constexpr DWORD WANT_TU = EGUICtrlFlags_WantTU;

// A fade-out at speed 2 runs for half a second. After 0.25 s the alpha factor is 1 - 2 × 0.25 =
// 0.5. After another 0.25 s it reaches 0, the animation ends, and the flags go back to those saved
// when it started.
TEST(GUIControl, FadeOutEndsHiddenAndStaysTransparentUntilAFadeIn)
{
    Held<RectControl> control(new RectControl(u"c"));
    RecordingHandler handler;
    handler.Attach(control.get());
    control->ModifyGUICtrlFlags(0, VISIBLE);

    control->StartFadeOut(2.0f);
    EXPECT_EQ(control->GetGUICtrlFlags() & (VISIBLE | WANT_TU), VISIBLE | WANT_TU);
    // Speed 2 times a 0.25 s step takes 0.5 off the factor. The end is not yet reached, so no end
    // is reported.
    control->Update(0.25f);
    EXPECT_FLOAT_EQ(control->m_fAnimAlpha, 0.5f);
    EXPECT_TRUE(handler.animEnds.empty());
    control->Update(0.25f);
    EXPECT_EQ(control->m_nAnimType, EGUIAnimType_None);
    EXPECT_EQ(control->m_fAnimAlpha, 0.0f);
    EXPECT_EQ(control->GetGUICtrlFlags(), DWORD(EGUICtrlFlags_WantUI)); // saved flags, Visible cleared
    EXPECT_EQ(handler.animEnds, std::vector<int>{EGUIAnimEnd_FadeOut});

    // Shown again without a fade-in it stays invisible: the alpha factor is still 0.
    control->ModifyGUICtrlFlags(VISIBLE, 0);
    // The world alpha multiplies in the animation factor. A factor left at 0 keeps a visible
    // control fully transparent.
    EXPECT_EQ(control->GetWorldAlpha(), 0.0f);
    control->StartFadeIn(4.0f);
    // A fade-in at speed 4 needs only 0.25 s. A 1 s step overshoots, and the factor stops at 1
    // with the FadeIn end reported.
    control->Update(1.0f);
    EXPECT_EQ(control->GetWorldAlpha(), 1.0f);
    EXPECT_EQ(handler.animEnds, (std::vector<int>{EGUIAnimEnd_FadeOut, EGUIAnimEnd_FadeIn}));
}

// The flags are saved only by the first start. A second start while the first animation runs
// leaves the saved copy alone, so the end restores the flags from before both.
TEST(GUIControl, AnAnimationStartedDuringAnotherKeepsTheFirstSavedFlags)
{
    Held<RectControl> control(new RectControl(u"c"));
    const DWORD before = control->GetGUICtrlFlags(); // Visible and WantUI, no WantTU
    // At speed 1, half a second leaves the fade-out half done when the fade-in replaces it.
    control->StartFadeOut(1.0f);
    control->Update(0.5f);
    control->StartFadeIn(1.0f); // saved flags stay those of before the fade-out
    control->Update(2.0f);
    EXPECT_EQ(control->GetGUICtrlFlags(), before);

    // A scale-out leaves Visible as it was saved, and the scale factor at 0.
    control->StartScaleOut(4.0f);
    control->Update(0.5f);
    EXPECT_EQ(control->GetGUICtrlFlags(), before);
    EXPECT_EQ(control->m_fAnimScale, 0.0f);
    // Speed 2 times 0.25 s brings the scale factor from 0 to 0.5, with the scale-in still running.
    control->StartScaleIn(2.0f);
    control->Update(0.25f);
    EXPECT_FLOAT_EQ(control->m_fAnimScale, 0.5f);
    EXPECT_EQ(control->m_nAnimType, EGUIAnimType_ScaleIn);
}

// A speed that is not a number (as a file may hold) would leave the factor NaN and the animation
// running for good, a window waiting for its end never closing: it ends at the first update instead.
TEST(GUIControl, AnAnimationAtASpeedThatIsNoNumberEndsAtTheFirstUpdate)
{
    // Each case holds the start method, the end code the handler must hear, the factor it moves
    // and the value that factor must hold once the animation has ended.
    const float nan = std::nanf("");
    const struct
    {
        void (CGUIControl3::*start)(float);
        int ended;
        float CGUIControl3::*factor;
        float endValue;
    } cases[] = {
        {&CGUIControl3::StartFadeIn, EGUIAnimEnd_FadeIn, &CGUIControl3::m_fAnimAlpha, 1.0f},
        {&CGUIControl3::StartFadeOut, EGUIAnimEnd_FadeOut, &CGUIControl3::m_fAnimAlpha, 0.0f},
        {&CGUIControl3::StartScaleIn, EGUIAnimEnd_ScaleIn, &CGUIControl3::m_fAnimScale, 1.0f},
        {&CGUIControl3::StartScaleOut, EGUIAnimEnd_ScaleOut, &CGUIControl3::m_fAnimScale, 0.0f},
    };
    for (const auto& c : cases)
    {
        Held<RectControl> control(new RectControl(u"c"));
        RecordingHandler handler;
        handler.Attach(control.get());
        (control.get()->*c.start)(nan);
        // One short step must be enough to end an animation whose speed is NaN.
        control->Update(0.01f);
        EXPECT_EQ(control->m_nAnimType, EGUIAnimType_None) << c.ended;
        EXPECT_EQ(control.get()->*c.factor, c.endValue) << c.ended;
        EXPECT_EQ(handler.animEnds, std::vector<int>{c.ended});

        // A slow speed that is a number runs on as before.
        (control.get()->*c.start)(0.001f);
        // 0.001 × 0.01 moves the factor by only 0.00001, far from its end, so the animation is
        // still running.
        control->Update(0.01f);
        EXPECT_NE(control->m_nAnimType, EGUIAnimType_None) << c.ended;
        // The handler is declared after the control, so it is destroyed first when the loop body
        // ends; it is detached before that happens.
        handler.Detach();
    }
}

// The local matrix is built from the position, the scale times the animation scale, and the z
// angle, with the translation in the last row. The world matrix then adds the parent's transform.
TEST(GUIControl, LocalMatrixAndWorldAlphaFollowTheParentChain)
{
    Tree<CGUIContainer3> parent(new CGUIContainer3);
    parent->m_vPos.Set(100.0f, 50.0f, 0.0f);
    parent->m_fAlpha = 0.5f;
    RectControl* child = Add(parent.get(), new RectControl(u"c"));
    child->m_vPos.Set(10.0f, 20.0f, 3.0f);
    child->m_vScale.Set(2.0f, 4.0f, 5.0f);
    child->m_fAngleZ = 1.5707964f; // a quarter turn
    child->m_fAnimScale = 0.5f;
    child->m_fAnimAlpha = 0.5f;

    CGMatrix4 local;
    child->BuildLocalMatrix(local);
    // With an animation scale of 0.5, x scales by 2 × 0.5 = 1 and y by 4 × 0.5 = 2. A quarter turn
    // makes the cosine terms 0, row 0 (1 × sin) and row 1 (-2 × sin).
    EXPECT_NEAR(local.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(local.m[0][1], 1.0f, 1e-6f); // s x scale.x x sin
    EXPECT_NEAR(local.m[1][0], -2.0f, 1e-6f);
    EXPECT_EQ(local.m[2][2], 5.0f); // the animation scale leaves z alone
    EXPECT_EQ(local.m[3][2], 3.0f);

    // (1, 0) in the child's space lands at (10, 21) in the parent's, (110, 71) in the world.
    const CGVector2 back = child->ParentToLocal(10.0f, 21.0f);
    // The inverse of the local transform maps (10, 21) back to the point (1, 0).
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    CGMatrix4 world;
    child->GetWorldMatrix(world);
    CGVector2 p(1.0f, 0.0f);
    p.Transform(world);
    // (1, 0) rotates to (0, 1), is moved by the child's (10, 20) and then by the parent's (100,
    // 50).
    EXPECT_NEAR(p.x, 110.0f, 1e-4f);
    EXPECT_NEAR(p.y, 71.0f, 1e-4f);

    // The parent's alpha 0.5 times the child's animation factor 0.5 gives 0.25. The child's own
    // alpha is left as constructed.
    EXPECT_FLOAT_EQ(child->GetWorldAlpha(), 0.25f);
}

TEST(GUIControl, TooltipShowsAfterTheDelayOfRestingUpdates)
{
    Tree<RectControl> control(new RectControl(u"c", CGRect(0, 0, 100, 100)));
    CEditParamValue enable;
    enable.SetBool(true);
    // Turning on the tooltip through the property entry creates the balloon as a child of the
    // control.
    ASSERT_TRUE(control->SetParam(u"m_blSysToolTipEnable", enable));
    CGUIBalonMsg3* balloon = control->GetToolTipBalon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(Held<CGUIControl3>(balloon->GetParent()).get(), control.get());
    control->m_fSysToolTipDelay = 0.5f;

    // (40, 30) lies inside the 100 × 100 rectangle. The move places the balloon and restarts the
    // countdown at the delay.
    EXPECT_EQ(control->OnMouseMove(40.0f, 30.0f, 0), EGUIInputResult_Hit);
    EXPECT_EQ(balloon->m_vPos, CGVector3(40.0f, 62.0f, 0.0f)); // the point plus the placement (0, 32)
    EXPECT_EQ(control->m_fSysToolTipCountdown, 0.5f);
    // 0.5 - 0.3 leaves 0.2 seconds to wait.
    control->Update(0.3f);
    EXPECT_FLOAT_EQ(control->m_fSysToolTipCountdown, 0.2f);

    // Leaving stops the countdown without resetting it; coming back restarts it at the delay.
    control->OnMouseLeave(0);
    // The countdown is not lowered while the mouse is outside the control.
    control->Update(0.3f);
    EXPECT_FLOAT_EQ(control->m_fSysToolTipCountdown, 0.2f);
    control->OnMouseMove(41.0f, 30.0f, 0);
    EXPECT_EQ(control->m_fSysToolTipCountdown, 0.5f);
    control->OnMouseMove(42.0f, 30.0f, 0); // still inside: no restart
    // 0.5 - 0.6 takes the countdown below zero, the point at which the tooltip is due.
    control->Update(0.6f);
    EXPECT_LE(control->m_fSysToolTipCountdown, 0.0f);

    // A point off the control is no hit and moves nothing.
    EXPECT_EQ(control->OnMouseMove(200.0f, 30.0f, 0), 0);
    // The balloon stays where the last hit placed it.
    EXPECT_EQ(balloon->m_vPos.x, 42.0f);

    // Turning the entry off removes the balloon.
    enable.SetBool(false);
    ASSERT_TRUE(control->SetParam(u"m_blSysToolTipEnable", enable));
    EXPECT_EQ(control->GetToolTipBalon(), nullptr);
}

// IDs are compared unit by unit as unsigned values, giving -1, 0 or 1. The shorter of two strings
// that match up to its end sorts first.
TEST(GUIControl, IdsCompareAsUnsignedUnitsAndFlagMasksClearLast)
{
    Held<RectControl> control(new RectControl(u"btn_ok"));
    const struct
    {
        const char16_t* other;
        int expected;
    } cases[] = {
        {u"btn_ok", 0}, {nullptr, 0}, {u"btn_ol", -1}, {u"btn_o", 1}, {u"btn_ok_", -1}, {u"\uFFFF", -1},
    };
    // "btn_ol" is above "btn_ok" at the last unit, so the answer is -1. "btn_o" is a prefix of the
    // ID, so the ID sorts after it (1). "btn_ok_" is longer, so the ID sorts before it (-1).
    for (const auto& c : cases)
        EXPECT_EQ(control->CompareID(c.other), c.expected);
    control->SetID(u"\uFFFF");
    EXPECT_EQ(control->CompareID(u"a"), 1); // unsigned: above every ASCII unit
    control->SetID(u"");
    EXPECT_EQ(control->CompareID(u"anything"), 0); // a control without an id matches any name

    // The same bit passed both to set and to clear ends up clear, and the answer is the flags
    // after the change.
    EXPECT_EQ(control->ModifyGUICtrlFlags(VISIBLE, VISIBLE) & VISIBLE, 0u);
    EXPECT_EQ(control->ModifyCtrlStateFlags(EGUICtrlStateFlags_Checked, 0),
              DWORD(EGUICtrlStateFlags_Checked));
}

// The common properties form a group: a header name, the entries, and a closing name that has the
// header's name prefixed with "__". The tooltip is a smaller group nested inside.
TEST(GUIControl, CommonPropertyTable)
{
    Tree<RectControl> control(new RectControl(u"c"));
    ASSERT_EQ(control->GetParamCount(), 19);
    const char16_t* names[] = {u"Common properties",
                               u"m_nCLSID",
                               u"m_strID",
                               u"m_nCtrlStateFlags",
                               u"m_nGUICtrlFlags",
                               u"m_nMsgEventFlags",
                               u"m_vPos",
                               u"m_vScale",
                               u"m_fAngleZ",
                               u"m_fAlpha",
                               u"m_pMsgQueue",
                               u"m_strMouseCurID",
                               u"SysToolTip",
                               u"m_blSysToolTipEnable",
                               u"m_fSysToolTipDelay",
                               u"m_vSysToolTipPlacement",
                               u"m_pSysToolTipBalon",
                               u"__SysToolTip",
                               u"__Common properties"};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(std::u16string(control->GetParamName(i)), names[i]) << i;
    EXPECT_EQ(std::u16string(control->GetParamDisplayName(u"m_strMouseCurID")), u"Mouse CursorID");
    EXPECT_EQ(std::u16string(control->GetParamDisplayName(u"SysToolTip")), u"SysToolTip");
    EXPECT_EQ(control->GetParamType(u"m_vSysToolTipPlacement"), EGParamType_Vector2);

    // There are five state flags, the last one the top bit.
    EXPECT_EQ(control->GetFlagCount(u"m_nCtrlStateFlags"), 5);
    EXPECT_EQ(control->GetFlagValues(u"m_nCtrlStateFlags")[4], 0x80000000u);
    EXPECT_EQ(control->GetFlagCount(u"m_nGUICtrlFlags"), 6);
    EXPECT_EQ(std::u16string(control->GetFlagNames(u"m_nGUICtrlFlags")[5]), u"Convert LBtnDown to Post Cmd ");
    EXPECT_EQ(control->GetFlagCount(u"m_nMsgEventFlags"), 1);

    CEditParamValue value;
    control->m_nCLSID = EGUIClassID_BalonContainer;
    // The class id entry reads as a string and cannot be written back.
    ASSERT_TRUE(control->GetParam(u"m_nCLSID", value));
    EXPECT_EQ(value.GetString()[0], u'\u0421');
    EXPECT_FALSE(control->SetParam(u"m_nCLSID", value)); // read only

    // An int written to the flags entry replaces the whole flags word.
    value.SetInt(0x14);
    ASSERT_TRUE(control->SetParam(u"m_nGUICtrlFlags", value));
    EXPECT_EQ(control->GetGUICtrlFlags(), 0x14u);
    ASSERT_TRUE(control->GetParam(u"m_nGUICtrlFlags", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    // A value of the wrong type is refused, as are a null name and a group header.
    value.SetFloat(1.0f);
    EXPECT_FALSE(control->SetParam(u"m_nGUICtrlFlags", value));
    EXPECT_FALSE(control->SetParam(u"m_vPos", value));
    EXPECT_FALSE(control->SetParam(nullptr, value));
    EXPECT_FALSE(control->SetParam(u"Common properties", value));

    // A bool written to the queue entry creates or drops the message queue. Creating it also sets
    // WantTU.
    value.SetBool(true);
    ASSERT_TRUE(control->SetParam(u"m_pMsgQueue", value));
    EXPECT_NE(control->GetMessageQueue(), nullptr);
    EXPECT_TRUE(control->GetGUICtrlFlags() & WANT_TU);
    value.SetBool(false);
    ASSERT_TRUE(control->SetParam(u"m_pMsgQueue", value));
    EXPECT_EQ(control->GetMessageQueue(), nullptr);
}

// The copy takes the source's values, its handler flags and an ID with "_clone" added. It does not
// take the handler, the queue or the parent. The tooltip balloon becomes a new balloon with the
// same settings, parented to the copy.
TEST(GUIControl, CopyTakesValuesAndTheTooltipButNotTheLinks)
{
    Tree<CGUIContainer3> parent(new CGUIContainer3);
    RectControl* source = Add(parent.get(), new RectControl(u"btn_ok"));
    RecordingHandler handler;
    handler.Attach(source);
    source->CreateMessageQueue();
    source->SetHandlerFlags(EGUIHandlerFlags_WantUpdate);
    source->m_vPos.Set(1, 2, 3);
    source->m_strMouseCurID.Assign(u"hand");
    source->EnableSysToolTip(true);
    // A value changed on the source's balloon shows that the copy's balloon takes its settings.
    source->GetToolTipBalon()->m_nTileSize = 64;

    Tree<RectControl> copy(new RectControl(u"x"));
    copy->CopyFrom(source);
    EXPECT_EQ(std::u16string(copy->GetID()), u"btn_ok_clone");
    EXPECT_EQ(copy->m_vPos, source->m_vPos);
    EXPECT_EQ(std::u16string(copy->m_strMouseCurID.GetText()), u"hand");
    EXPECT_EQ(copy->GetHandlerFlags(), DWORD(EGUIHandlerFlags_WantUpdate));
    EXPECT_EQ(copy->GetHandler(), nullptr);
    EXPECT_EQ(copy->GetMessageQueue(), nullptr);
    EXPECT_EQ(Held<CGUIControl3>(copy->GetParent()).get(), nullptr);
    ASSERT_NE(copy->GetToolTipBalon(), nullptr);
    EXPECT_NE(copy->GetToolTipBalon(), source->GetToolTipBalon());
    EXPECT_EQ(copy->GetToolTipBalon()->m_nTileSize, 64);
    EXPECT_EQ(Held<CGUIControl3>(copy->GetToolTipBalon()->GetParent()).get(), copy.get());
    handler.Detach();

    // A control copied from itself keeps its values and takes the copy's id.
    copy->CopyFrom(copy.get());
    EXPECT_EQ(std::u16string(copy->GetID()), u"btn_ok_clone_clone");
    EXPECT_EQ(copy->m_vPos, source->m_vPos);
    EXPECT_EQ(copy->GetToolTipBalon()->m_nTileSize, 64);
}

TEST(GUIControl, ClearDropsLinksAndKeepsValues)
{
    Tree<CGUIContainer3> parent(new CGUIContainer3);
    RectControl* control = Add(parent.get(), new RectControl(u"c"));
    // The test holds a reference of its own, released at the end, so it can use the control after
    // Clear takes it off its parent.
    control->AddRef();
    RecordingHandler handler;
    handler.Attach(control);
    control->CreateMessageQueue();
    control->EnableSysToolTip(true);
    control->m_vPos.Set(5, 6, 7);

    control->Clear();
    EXPECT_EQ(control->GetHandler(), nullptr);
    EXPECT_EQ(control->GetMessageQueue(), nullptr);
    EXPECT_EQ(control->GetToolTipBalon(), nullptr);
    EXPECT_EQ(Held<CGUIControl3>(control->GetParent()).get(), nullptr);
    EXPECT_TRUE(control->m_strID.IsEmpty());
    EXPECT_EQ(control->m_vPos, CGVector3(5, 6, 7));
    handler.Detach(); // the control's handler is no longer this one: nothing of it is touched
    control->Release();
}

// The screen rectangle is set as left, top, width and height: (10, 20, 800, 600) gives the edges
// (10, 20, 810, 620). A child reaches the manager through its window.
TEST(GUIControl, ManagerReachedThroughTheWindowGivesTheScreenRectangle)
{
    Held<CGUIManager3> manager(new CGUIManager3);
    manager->SetScreenRect(10, 20, 800, 600);
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetManager(manager.get());
    RectControl* child = Add(wnd.get(), new RectControl(u"c"));
    CGRect screen;
    ASSERT_TRUE(child->GetManagerScreenRect(screen));
    EXPECT_EQ(screen, CGRect(10, 20, 810, 620, 0));
    EXPECT_EQ(std::u16string(child->GetLocString(u"key")), u"key"); // no string table: the key
    EXPECT_EQ(child->GetFont(u"font"), nullptr);

    Held<RectControl> orphan(new RectControl(u"o"));
    // A control with no window above it has no manager: no rectangle and no localised string.
    EXPECT_FALSE(orphan->GetManagerScreenRect(screen));
    EXPECT_EQ(orphan->GetLocString(u"key"), nullptr);
}

// The order is (z1 - z2) × 10000, truncated toward zero. 0.0002 gives 2, and 0.25 gives 2500.
TEST(GUIControl, DepthOrderTakesTheIntegerPartOfTheScaledDifference)
{
    // 300000 × 10000 is 3e9, above INT_MAX, so it is held at the end. 3e38 - (-3e38) overflows to
    // infinity, which is also held at the end. inf - inf is NaN, which gives 0.
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float z1, z2;
        int order;
    } cases[] = {
        {0.0f, 0.0f, 0},
        {0.00005f, 0.0f, 0}, // 0.5 cut toward zero
        {0.0002f, 0.0f, 2},
        {-0.0002f, 0.0f, -2},
        {0.5f, 0.25f, 2500},
        {100000.0f, 0.0f, 1000000000},
        // Past the int range the value is held at its ends; a difference that is not a number is 0.
        {300000.0f, 0.0f, INT_MAX},
        {3e38f, -3e38f, INT_MAX},
        {-3e38f, 3e38f, INT_MIN},
        {-inf, 0.0f, INT_MIN},
        {std::nanf(""), 1.0f, 0},
        {inf, inf, 0},
    };
    // Each case is labelled with its two depths so that a failing pair can be found.
    for (const auto& c : cases)
        EXPECT_EQ(GEGUI_CompareZ(c.z1, c.z2), c.order) << c.z1 << " " << c.z2;
}

} // namespace
