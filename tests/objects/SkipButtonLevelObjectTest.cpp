// The skip button without a device: charging, the progress fill of each mode, the mouse while
// charging and after, the "skip_btn" command, its record and old records, clones and its property
// list.

#include <string>

#include "core/EditParamValue.h"
#include "level/CmdStringEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/SkipButtonLevelObject.h"
#include "platform/WinMessages.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Builds skip buttons directly, without a device. It drives them with increasing time stamps and
// sends them command events; each test reads the result through the button's state, charge time
// and fill.
class SkipButtonTest : public LevelObjectTest
{
protected:
    // A skip button over (0, 0) - (80, 40) at the position, charging for the delay.
    static CGSkipButtonLevelObject* Charging(float fDelay, float x = 0, float y = 0)
    {
        // The button rectangle is relative to the position, so the position (700, 500) puts the
        // button over (700, 500) - (780, 540). Its z of 1 adds to the position's z of 2, which is
        // why hits and the rect report 3.
        auto* p = new CGSkipButtonLevelObject();
        p->m_rcButtonRect = CGRect(0, 0, 80, 40, 1);
        p->m_vPos.Set(x, y, 2);
        p->m_fDelayTime = fDelay;
        return p;
    }
    // The stamp is pre-incremented and shared by every object a test ticks, so a newly made button
    // still gets a stamp no earlier object has seen. With n = 44 the button sees 44 separate
    // updates of fDt each.
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }
    static bool SendCommand(CGLevelObject* p, const char16_t* pszCmd)
    {
        // The event is held so it is released after the call. Whether it was taken is read from
        // the event rather than from OnEvent's return value.
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszCmd);
        p->OnEvent(event.get());
        return event->IsProcessed();
    }

    // Starts at 0, so the first update of a test carries stamp 1.
    int m_nStamp = 0;
};

} // namespace

// A delay of 60 s with the default maximum fill of 0.75: usable after 45 s of updates, showing the
// normal face; the fill has grown to three quarters by then.
TEST_F(SkipButtonTest, ChargingTakesTheMaximumFillOfTheDelay)
{
    // The charge ends at delay x maximum fill, here 60 x 0.75 = 45 s. After 44 one-second ticks
    // the button is still charging, and the 45th tick makes it usable.
    HeldObject<CGSkipButtonLevelObject> button(Charging(60.0f));
    EXPECT_EQ(button->m_nFlags, 0x60000206u);
    EXPECT_EQ(button->GetState(), EGSkipButtonState_Charging);
    Tick(button.get(), 1.0f, 44);
    EXPECT_EQ(button->GetState(), EGSkipButtonState_Charging);
    SGSkipButtonFill fill;
    ASSERT_TRUE(button->GetProgressFill(fill));
    EXPECT_EQ(fill.rect.right, 58.0f) << "80 x 44 / 60, cut to whole units";
    Tick(button.get(), 1.0f);
    EXPECT_EQ(button->GetState(), EGButtonState_Normal);
    // Once charged, the charge time reads the whole delay of 60 rather than the 45 s it took.
    // GetProgressFill then reports no fill.
    EXPECT_FLOAT_EQ(button->GetChargeTime(), 60.0f);
    EXPECT_FALSE(button->GetProgressFill(fill));
    Tick(button.get(), 1.0f, 100);
    EXPECT_EQ(button->GetState(), EGButtonState_Normal) << "once charged it stays usable";

    // A minimum of 0.2 starts the fill a fifth full; no delay makes the button ready at once.
    HeldObject<CGSkipButtonLevelObject> started(Charging(10.0f));
    // The minimum is set before the first update, so the charge starts at 0.2 x 10 = 2 s.
    started->m_fMinFillPercent = 0.2f;
    Tick(started.get(), 0.1f);
    // Only 0.1 s has passed, yet the charge reads the minimum's 2 s. The fill is 80 x 2 / 10 = 16
    // units wide.
    EXPECT_FLOAT_EQ(started->GetChargeTime(), 2.0f);
    ASSERT_TRUE(started->GetProgressFill(fill));
    EXPECT_EQ(fill.rect.right, 16.0f);
    HeldObject<CGSkipButtonLevelObject> instant(Charging(0.0f));
    // With a zero delay, an update of zero seconds is not enough; the next update of 0.01 s is.
    Tick(instant.get(), 0.0f);
    EXPECT_EQ(instant->GetState(), EGSkipButtonState_Charging) << "no time passed";
    Tick(instant.get(), 0.01f);
    EXPECT_EQ(instant->GetState(), EGButtonState_Normal);
}

// Half charged, each mode covers half of the button from its side and shows the matching half of the
// normal face's quarter (the atlas here fills its texture: the quarter is 0.5 x 0.5).
TEST_F(SkipButtonTest, TheProgressFillOfEachMode)
{
    // Each case gives the fill rectangle and the texture corners (u, v) expected after 5 of 10 s.
    const struct
    {
        int mode;
        CGRect rect;
        float u0, v0, u1, v1;
    } cases[] = {
        {EGSkipFillMode_LeftToRight, CGRect(100, 200, 140, 240, 3), 0, 0, 0.25f, 0.5f},
        {EGSkipFillMode_RightToLeft, CGRect(140, 200, 180, 240, 3), 0.25f, 0, 0.5f, 0.5f},
        {EGSkipFillMode_TopToBottom, CGRect(100, 200, 180, 220, 3), 0, 0, 0.5f, 0.25f},
        {EGSkipFillMode_BottomToTop, CGRect(100, 220, 180, 240, 3), 0, 0.25f, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Placed at (100, 200), the button spans (100, 200) - (180, 240) at z 3. Half charged,
        // each side covers 40 units across or 20 units down.
        HeldObject<CGSkipButtonLevelObject> button(Charging(10.0f, 100, 200));
        button->m_nFillMode = c.mode;
        Tick(button.get(), 5.0f);
        SGSkipButtonFill fill;
        ASSERT_TRUE(button->GetProgressFill(fill));
        EXPECT_EQ(fill.rect, c.rect);
        EXPECT_FLOAT_EQ(fill.uLeft, c.u0);
        EXPECT_FLOAT_EQ(fill.vTop, c.v0);
        EXPECT_FLOAT_EQ(fill.uRight, c.u1);
        EXPECT_FLOAT_EQ(fill.vBottom, c.v1);
    }
    // A mode of 4 is one past BottomToTop, the last of the four listed modes.
    HeldObject<CGSkipButtonLevelObject> odd(Charging(10.0f));
    odd->m_nFillMode = 4;
    Tick(odd.get(), 5.0f);
    SGSkipButtonFill fill;
    EXPECT_FALSE(odd->GetProgressFill(fill)) << "a mode outside the four draws no fill";
}

TEST_F(SkipButtonTest, TheMouseWhileChargingAndAfter)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(1.0f));
    // Adds one element of class EGEventID_Cmd to the button's event array before any mouse input.
    button->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Cmd);
    EXPECT_FALSE(button->IsClickConsumed());
    // While charging, all four mouse handlers decline the input and leave the state as it is.
    EXPECT_FALSE(button->OnMouseLBtnDown(10, 10, MK_LBUTTON)) << "a press while charging is not taken";
    EXPECT_FALSE(button->OnMouseMove(10, 10, 0));
    EXPECT_FALSE(button->OnMouseLBtnUp(10, 10, 0));
    EXPECT_FALSE(button->OnMouseLeave(10, 10, 0));
    EXPECT_EQ(button->GetState(), EGSkipButtonState_Charging);

    // With a delay of 1 s the charge ends at 0.75 s, so one tick of 1 s makes the button usable.
    Tick(button.get(), 1.0f);
    ASSERT_EQ(button->GetState(), EGButtonState_Normal);
    EXPECT_TRUE(button->OnMouseMove(10, 10, 0));
    EXPECT_EQ(button->GetState(), EGButtonState_Over);
    EXPECT_TRUE(button->OnMouseLBtnDown(10, 10, MK_LBUTTON));
    EXPECT_EQ(button->GetState(), EGButtonState_Pressed);
    // Moving with the button held keeps the pressed face.
    EXPECT_TRUE(button->OnMouseMove(12, 10, MK_LBUTTON));
    EXPECT_EQ(button->GetState(), EGButtonState_Pressed);
    // Releasing over the button returns it to the hover face, not the normal one.
    EXPECT_TRUE(button->OnMouseLBtnUp(10, 10, 0));
    EXPECT_EQ(button->GetState(), EGButtonState_Over);
    EXPECT_TRUE(button->OnMouseLeave(10, 10, 0));
    EXPECT_EQ(button->GetState(), EGButtonState_Normal);
    EXPECT_TRUE(button->OnMouseMove(10, 10, MK_LBUTTON)) << "entering held presses";
    EXPECT_EQ(button->GetState(), EGButtonState_Pressed);

    // "skip_btn" zeroes the charge: the button no longer goes back to normal when the mouse leaves.
    EXPECT_TRUE(SendCommand(button.get(), u"skip_btn"));
    // The command resets the charge but leaves the pressed face. After it, leaving no longer
    // returns the button to normal and the handler declines the input.
    EXPECT_EQ(button->GetChargeTime(), 0.0f);
    EXPECT_FALSE(button->OnMouseLeave(10, 10, 0));
    EXPECT_EQ(button->GetState(), EGButtonState_Pressed);
    // A command string other than "skip_btn" is still reported as processed.
    EXPECT_TRUE(SendCommand(button.get(), u"other")) << "every command string is marked processed";
}

TEST_F(SkipButtonTest, ASkipWhileChargingStartsTheChargeAgain)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(10.0f));
    // After 4 s of the 7.5 s charge (10 x 0.75), the command restarts the count from 0. Another 4
    // s then leaves the charge at 4 and the button still charging.
    Tick(button.get(), 4.0f);
    SendCommand(button.get(), u"skip_btn");
    Tick(button.get(), 4.0f);
    EXPECT_EQ(button->GetState(), EGSkipButtonState_Charging);
    EXPECT_FLOAT_EQ(button->GetChargeTime(), 4.0f);
}

// A command string with no text is not "skip_btn", though the string compare answers "equal" for a
// string without text: neither one never given text nor one read with an empty string touches the
// charge; both are taken.
TEST_F(SkipButtonTest, ACommandStringWithoutTextLeavesTheCharge)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(10.0f));
    Tick(button.get(), 4.0f);
    Held<CGCmdStringEvent> never(new CGCmdStringEvent());
    // The held event is written and read back, which gives a command string read with an empty
    // text.
    Held<CGEvent> readEmpty(ReadEvent(SaveEvent(never.get())));
    ASSERT_TRUE(readEmpty);
    // Both events go to the same button in turn. After each one, the 4 s charge must be unchanged.
    for (CGEvent* pEvent : {static_cast<CGEvent*>(never.get()), readEmpty.get()})
    {
        EXPECT_TRUE(button->OnEvent(pEvent));
        EXPECT_TRUE(pEvent->IsProcessed());
        EXPECT_FLOAT_EQ(button->GetChargeTime(), 4.0f);
    }
}

TEST_F(SkipButtonTest, PlacementAndHits)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(1.0f, 700, 500)); // (700, 500) - (780, 540)
    float fDepth = 0;
    // The bottom edge y = 540 counts as a hit. The depth is 3, the rect's z 1 plus the position's
    // z 2.
    EXPECT_TRUE(button->HitTest(700, 540, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 3.0f);
    // x = 781 is one unit past the right edge at 780.
    EXPECT_FALSE(button->HitTest(781, 520, nullptr));
    CGRect rc;
    ASSERT_TRUE(button->GetRect(&rc, true));
    EXPECT_EQ(rc, CGRect(700, 500, 780, 540, 3));
    EXPECT_TRUE(button->Render(m_renderer)) << "always true, with nothing to draw";
    EXPECT_FALSE(button->LoadAtlas()) << "no renderer held";
}

TEST_F(SkipButtonTest, RecordRoundTripsAndOldColoursAreReplaced)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(30.0f, 650, 520));
    button->SetName(u"skipbtn_game");
    button->m_strTexFilename.Assign(u"skip_atlas.png");
    button->m_nFillMode = EGSkipFillMode_BottomToTop;
    button->m_dwFillColor = 0x80102030;
    button->m_fMinFillPercent = 0.1f;
    button->m_fMaxFillPercent = 0.9f;
    button->AddArrayElementOfClass(u"m_arrEvents", EGEventID_CmdString);
    // 100 s is far past the 27 s charge (30 x 0.9), so the saved button is usable. The loaded copy
    // still starts charging.
    Tick(button.get(), 100.0f);
    const std::string bytes = Save(button.get());
    bool blLoaded = false;
    HeldObject<CGSkipButtonLevelObject> back(LoadAs<CGSkipButtonLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->m_strTexFilename.GetText()), u"skip_atlas.png");
    EXPECT_EQ(back->m_dwFillColor, 0x80102030u);
    EXPECT_EQ(back->GetState(), EGSkipButtonState_Charging) << "state and charge are not saved";
    EXPECT_EQ(back->GetChargeTime(), 0.0f);
    EXPECT_EQ(back->GetAtlas(), nullptr) << "the renderer has no device to load it with";
    // Saving the loaded copy yields the same bytes, so every saved field is read back.
    EXPECT_EQ(Save(back.get()), bytes);

    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_SkipButton;
    // A base object carrying the skip button's class id supplies the record head, which the loader
    // uses to build a skip button.
    const std::string head = Save(base.get());
    const auto record = [&](int nVersion)
    {
        Bytes b;
        // The version 1 fields; the 20 is the delay each case checks.
        b.Raw(head).Int(nVersion).Str(u"old").Float(1).Float(2).Float(3);
        b.Float(0).Float(0).Float(80).Float(40).Float(0).Str(u"").Float(20).Int(0);
        // Later versions append fields in order: the fill mode from version 2, a colour from
        // version 3, and the minimum and maximum fill from version 4.
        if (nVersion >= 2)
            b.Int(EGSkipFillMode_TopToBottom);
        if (nVersion >= 3)
            b.Int(0x11223344);
        if (nVersion >= 4)
            b.Float(0.25f).Float(0.5f);
        return b.s;
    };
    const struct
    {
        int version;
        int fillMode;
        float maxFill;
    } cases[] = {{1, EGSkipFillMode_LeftToRight, 0.75f},
                 {3, EGSkipFillMode_TopToBottom, 0.75f},
                 {4, EGSkipFillMode_TopToBottom, 0.5f}};
    // Version 1 keeps the default mode and maximum. Version 3 reads its mode, but the colour it
    // carries is replaced by the default. Version 4 reads a maximum of 0.5.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        HeldObject<CGSkipButtonLevelObject> old(
            LoadAs<CGSkipButtonLevelObject>(record(c.version), &blLoaded));
        ASSERT_TRUE(old);
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(old->m_nFillMode, c.fillMode);
        EXPECT_EQ(old->m_dwFillColor, CGSkipButtonLevelObject::DEFAULT_FILL_COLOR);
        EXPECT_FLOAT_EQ(old->m_fMaxFillPercent, c.maxFill);
        EXPECT_FLOAT_EQ(old->m_fDelayTime, 20.0f);
    }
}

TEST_F(SkipButtonTest, ACloneStartsCharging)
{
    HeldObject<CGSkipButtonLevelObject> button(Charging(2.0f, 5, 6));
    button->m_nFillMode = EGSkipFillMode_RightToLeft;
    button->m_fMaxFillPercent = 1.0f;
    button->AddArrayElementOfClass(u"m_arrEvents", EGEventID_Logic);
    // With a maximum fill of 1.0, 2 s of a 2 s delay charge the button fully before it is cloned.
    Tick(button.get(), 2.0f);
    ASSERT_EQ(button->GetState(), EGButtonState_Normal);
    HeldObject<CGSkipButtonLevelObject> clone(static_cast<CGSkipButtonLevelObject*>(button->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"skipbtn__clone");
    // State and charge are not carried over: the clone starts charging from zero.
    EXPECT_EQ(clone->GetState(), EGSkipButtonState_Charging);
    EXPECT_EQ(clone->GetChargeTime(), 0.0f);
    EXPECT_EQ(clone->m_rcButtonRect, button->m_rcButtonRect);
    EXPECT_EQ(clone->m_nFillMode, EGSkipFillMode_RightToLeft);
    EXPECT_FLOAT_EQ(clone->m_fMaxFillPercent, 1.0f);
    ASSERT_EQ(clone->m_arrEvents.GetCount(), 1);
    // The clone holds its own event element rather than the original's pointer.
    EXPECT_NE(clone->m_arrEvents.GetAt(0), button->m_arrEvents.GetAt(0));
}

TEST_F(SkipButtonTest, PropertyList)
{
    HeldObject<CGSkipButtonLevelObject> button(new CGSkipButtonLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    // The skip button adds eleven properties to the base object's list.
    ASSERT_EQ(button->GetParamCount(), base->GetParamCount() + 11);
    EXPECT_EQ(button->m_nFillMode, EGSkipFillMode_LeftToRight) << "the fill mode a new button starts with";
    ASSERT_EQ(button->GetEnumCount(u"m_nFillMode"), 4);
    EXPECT_EQ(std::u16string(button->GetEnumNames(u"m_nFillMode")[3]), u"BottomToTop");
    // Enumerations the button does not define are answered by the base object.
    EXPECT_EQ(button->GetEnumCount(u"m_nInventoryCategory"), 5) << "the base's enumeration";

    CEditParamValue value;
    value.SetRect(CGRect(1, 2, 3, 4, 5));
    ASSERT_TRUE(button->SetParam(u"m_rcButtonRect", value));
    EXPECT_EQ(button->m_rcButtonRect, CGRect(1, 2, 3, 4, 5));
    value.SetColorARGB(0xC0FF8000);
    ASSERT_TRUE(button->SetParam(u"m_dwFillColor", value));
    EXPECT_EQ(button->m_dwFillColor, 0xC0FF8000u);
    ASSERT_TRUE(button->GetParam(u"m_dwFillColor", value));
    EXPECT_EQ(value.m_nType, EGParamType_Color);
    value.SetString(u"atlas.png");
    // A plain string is refused for the texture; only a file-name value is taken.
    EXPECT_FALSE(button->SetParam(u"m_strTexFilename", value)) << "a file name only";
    value.SetFileName(u"atlas.png", nullptr, 0);
    ASSERT_TRUE(button->SetParam(u"m_strTexFilename", value));
    ASSERT_TRUE(button->GetParam(u"m_strTexFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_EQ(std::u16string(value.GetString()), u"atlas.png");
    value.SetInt(EGSkipFillMode_TopToBottom);
    ASSERT_TRUE(button->SetParam(u"m_nFillMode", value));
    EXPECT_EQ(button->m_nFillMode, EGSkipFillMode_TopToBottom);
    // Twenty-two event classes can be added to the button's event array.
    EXPECT_EQ(button->GetArrayClassCount(u"m_arrEvents"), 22);
    EXPECT_FALSE(button->IsControllableParam(u"m_vPos"));
}
