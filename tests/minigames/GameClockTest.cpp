// The clock: where the mouse turns each hand, the tolerance around the true minute, what a grab takes
// (the hour hand where the hands overlap), drags without the button and ended by leaving, and hands
// drawn and hit where the time they show says.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameClockLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class GameClockTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A clock at (200, 200) with an hour hand 60 long and a minute hand 90 long, both modelled at
    // 3 o'clock, showing 3:15 (both hands at 3 o'clock), that may raise its solved bits.
    CGGameClockLevelObject* NewClock()
    {
        auto* p = Make<CGGameClockLevelObject>(EGLevObjClass_GameClock);
        p->m_vPos.Set(200, 200, 0);
        p->m_rcActiveRect = CGRect(-100, -100, 100, 100);
        p->m_pGeomArrowHour = Quad(QuadGeometry::Desc(u"hour").Size(60, 10).Offset(30, 0, 0));
        p->m_pGeomArrowMin = Quad(QuadGeometry::Desc(u"minute").Size(90, 4).Offset(45, 0, 0));
        p->m_nCurHour = 3;
        p->m_nCurMin = 15;
        return p;
    }
    // The point at distance r from the centre in the direction a (radians, clockwise from 3 o'clock).
    static void At(float a, float r, float& x, float& y)
    {
        x = 200.0f + r * std::cos(a);
        y = 200.0f + r * std::sin(a);
    }
    static void SetInt(CGLevelObject* p, const char16_t* pszName, int n)
    {
        CEditParamValue value;
        value.SetInt(n);
        EXPECT_TRUE(p->SetParam(pszName, value));
    }
};

} // namespace

// The hour hand grabbed near its tip and turned to a; then the minute hand beyond the hour hand's reach.
TEST_F(GameClockTest, TheMouseDirectionSetsTheHands)
{
    const struct
    {
        bool hour;
        float a;
        int shown;
    } cases[] = {
        {true, 1.6f, 6}, {true, 4.8f, 12}, {true, 0.1f, 3}, {false, 0.05f, 15}, {false, 4.75f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.a);
        HeldObject<CGGameClockLevelObject> clock(NewClock());
        // Grab at 3 o'clock: within the hour hand's length it is the hour hand, beyond it the minute hand.
        ASSERT_TRUE(clock->OnMouseLBtnDown(c.hour ? 250.0f : 280.0f, 200.0f, 1));
        EXPECT_EQ(clock->GetDragState(), c.hour ? EGClockDrag_Hour : EGClockDrag_Minute);
        float x = 0, y = 0;
        At(c.a, 50, x, y);
        EXPECT_FALSE(clock->OnMouseMove(x, y, 1));
        EXPECT_EQ(c.hour ? clock->m_nCurHour : clock->m_nCurMin, c.shown);
        // A pointer at no number (mapped through a viewport of no size) gives no angle: the hand
        // points at 3 o'clock, angle 0.
        EXPECT_FALSE(clock->OnMouseMove(std::numeric_limits<float>::quiet_NaN(), y, 1));
        EXPECT_EQ(c.hour ? clock->m_nCurHour : clock->m_nCurMin, c.hour ? 3 : 15);
    }
}

TEST_F(GameClockTest, TheMinuteToleranceDoesNotWrapPastTheHour)
{
    const struct
    {
        int trueMin, minute;
        bool solved;
    } cases[] = {
        {5, 3, true},  {5, 4, true},   {5, 5, true}, {5, 7, true},   {5, 8, false},
        {5, 2, false}, {0, 58, false}, {0, 2, true}, {59, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.trueMin << " " << c.minute);
        HeldObject<CGGameClockLevelObject> clock(NewClock());
        clock->m_nTrueMin = c.trueMin;
        clock->m_nCurHour = 1;
        SetInt(clock.get(), u"m_nCurMin", c.minute);
        EXPECT_EQ(clock->IsSolvedFlagRaised(), c.solved);
        EXPECT_EQ(clock->GetDragState() == EGClockDrag_Solved, c.solved);
        EXPECT_EQ(clock->m_nCurMin, c.solved ? c.trueMin : c.minute)
            << "the minute hand jumps to the true one";
    }
    // Solved freezes the clock: no grab, no release; a property change to a wrong time lowers the bits
    // and the clock stays frozen.
    HeldObject<CGGameClockLevelObject> clock(NewClock());
    clock->m_nCurHour = 1;
    SetInt(clock.get(), u"m_nCurMin", 6);
    EXPECT_FALSE(clock->OnMouseLBtnDown(250, 200, 1));
    EXPECT_FALSE(clock->OnMouseLBtnUp(250, 200, 0));
    SetInt(clock.get(), u"m_nCurHour", 2);
    EXPECT_FALSE(clock->IsSolvedFlagRaised());
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Solved);
}

// A record may hold any true minute and tolerance: the tolerance is read as stored but for a negative
// one, which would leave even a skip unsolved and reads as 0, and the bounds are taken without
// overflowing.
TEST_F(GameClockTest, ARecordsTimeIsCheckedWithoutOverflowing)
{
    const struct
    {
        int trueMin, epsilon, kept, minute;
        bool solved;
    } cases[] = {
        {INT_MAX, 2, 2, INT_MAX, true},
        {INT_MAX, 2, 2, INT_MAX - 3, false},
        {INT_MAX, 59, 59, INT_MAX - 59, true},
        {INT_MIN, 2, 2, INT_MIN, true},
        {INT_MIN, 2, 2, INT_MIN + 2, true},
        {INT_MIN, 2, 2, INT_MAX, false},
        {5, INT_MIN, 0, 5, true},
        {5, INT_MIN, 0, 6, false},
        {5, -1, 0, 5, true},
        {5, 60, 60, 65, true},
        {5, 60, 60, 66, false},
        {5, 75, 75, 80, true},
        {5, INT_MAX, INT_MAX, 13, true},
        {5, INT_MAX, INT_MAX, INT_MIN + 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.trueMin << " " << c.epsilon << " " << c.minute);
        HeldObject<CGGameClockLevelObject> clock(NewClock());
        clock->m_nTrueMin = c.trueMin;
        clock->m_nTrueMinEpsilon = c.epsilon;
        clock->m_nCurHour = 1;
        clock->m_nCurMin = c.minute;
        HeldObject<CGGameClockLevelObject> back(Reload<CGGameClockLevelObject>(Save(clock.get())));
        EXPECT_EQ(back->m_nTrueMinEpsilon, c.kept);
        back->CheckTime();
        EXPECT_EQ(back->IsSolvedFlagRaised(), c.solved);
        back->Skip();
        EXPECT_TRUE(back->IsSolvedFlagRaised()) << "a skip solves";
    }

    // Any shown time a record holds turns the hands.
    HeldObject<CGGameClockLevelObject> clock(NewClock());
    clock->m_nCurHour = INT_MIN + 1;
    clock->m_nCurMin = INT_MIN;
    HeldObject<CGGameClockLevelObject> back(Reload<CGGameClockLevelObject>(Save(clock.get())));
    EXPECT_LT(back->HourAngle(), 0.0f);
    EXPECT_LT(back->MinuteAngle(), 0.0f);
}

TEST_F(GameClockTest, TheToleranceIsKeptWithinAnHour)
{
    HeldObject<CGGameClockLevelObject> clock(NewClock());
    for (const auto& c : {std::pair{-5, 0}, std::pair{75, 15}, std::pair{59, 59}, std::pair{60, 0}})
    {
        SetInt(clock.get(), u"m_nTrueMinEpsilon", c.first);
        EXPECT_EQ(clock->m_nTrueMinEpsilon, c.second) << c.first;
    }
}

TEST_F(GameClockTest, GrabsAndDrags)
{
    HeldObject<CGGameClockLevelObject> clock(NewClock());
    // Both hands point at 3 o'clock: where they overlap the hour hand is taken.
    ASSERT_TRUE(clock->OnMouseLBtnDown(220, 200, 1));
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Hour);
    // A move with the button released turns nothing.
    EXPECT_FALSE(clock->OnMouseMove(200, 250, 0));
    EXPECT_EQ(clock->m_nCurHour, 3);
    EXPECT_FALSE(clock->OnMouseMove(200, 250, 1));
    EXPECT_EQ(clock->m_nCurHour, 6);
    // Leaving ends the drag.
    EXPECT_TRUE(clock->OnMouseLeave(0, 0, 0));
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Idle);
    EXPECT_FALSE(clock->OnMouseMove(250, 200, 1));
    EXPECT_EQ(clock->m_nCurHour, 6);
    // The hour hand now points at 6 o'clock: a press at 3 o'clock takes the minute hand, one below
    // the centre the hour hand, one elsewhere nothing (still consumed).
    ASSERT_TRUE(clock->OnMouseLBtnDown(230, 200, 1));
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Minute);
    ASSERT_TRUE(clock->OnMouseLBtnDown(200, 240, 1));
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Hour);
    ASSERT_TRUE(clock->OnMouseLBtnDown(150, 150, 1));
    EXPECT_EQ(clock->GetDragState(), EGClockDrag_Idle);
    EXPECT_TRUE(clock->IsClickConsumed());
}

TEST_F(GameClockTest, PlacementAndProperties)
{
    HeldObject<CGGameClockLevelObject> clock(NewClock());
    float z = 5;
    EXPECT_TRUE(clock->HitTest(100, 300, &z)) << "the active rectangle's corner";
    EXPECT_EQ(z, 0.0f);
    EXPECT_FALSE(clock->HitTest(99, 300, &z));
    EXPECT_EQ(clock->GetParamClassID(u"m_pGeomArrowHour"), 0x300);
    EXPECT_EQ(clock->GetParamClassID(u"m_nTrueHour"), 0);
    CEditParamValue value;
    ASSERT_TRUE(clock->GetParam(u"m_pGeomArrowMin", value));
    EXPECT_EQ(value.m_pObject, clock->m_pGeomArrowMin);
    value.SetObject(nullptr);
    EXPECT_TRUE(clock->SetParam(u"m_pGeomArrowMin", value));
    EXPECT_EQ(clock->m_pGeomArrowMin, nullptr);
}
