// The level-object base: switching logic flags within the available set, and the alpha fades and the
// scale pulse that showing and hiding start.

#include <vector>

#include "LevelTestFixture.h"
#include "core/EditParamValue.h"
#include "objects/ContainerLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;

namespace
{

// A bare object that records what OnFlagsChanged is told.
class RecordingObject : public CGLevelObject
{
public:
    // The set and cleared bit words given to one OnFlagsChanged call.
    struct Report
    {
        DWORD set;
        DWORD cleared;
    };
    std::vector<Report> reports;

    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override
    {
        // The call is recorded and then handed on to the base, so fades still start as usual.
        reports.push_back({dwSet, dwCleared});
        CGLevelObject::OnFlagsChanged(dwSet, dwCleared);
    }
};

// Runs ticks of dt with fresh stamps from nFirstStamp on, until the predicate holds or nMax ticks ran.
template <class F> int TickUntil(CGLevelObject& object, int& nStamp, float fDt, F done, int nMax = 1000)
{
    // The predicate is checked before each tick, so this returns 0 if it already holds. nStamp is
    // taken by reference and pre-incremented, so every tick gets a new stamp and later calls go on
    // from the last one. nMax keeps a fade that never ends from looping forever.
    int nTicks = 0;
    while (!done() && nTicks < nMax)
    {
        object.OnTimeUpdate(++nStamp, fDt);
        ++nTicks;
    }
    return nTicks;
}

} // namespace

// Only E and V are available, so C can never be switched. ChangeFlags returns the new flag word.
// Each call yields exactly one report, even an empty {0, 0}. A bit named both on and off is
// cleared, and it counts as "cleared" only if it was set before.
TEST(LevelObjectFlags, ChangeFlagsSwitchesOnlyAvailableBitsAndReportsEveryCall)
{
    const DWORD E = EGLevObjFlag_Enable, C = EGLevObjFlag_Click, V = EGLevObjFlag_Visible;
    const struct
    {
        const char* name;
        DWORD flags, on, off;
        DWORD expected;
        std::vector<RecordingObject::Report> reports;
    } cases[] = {
        {"available bit on", 0, E, 0, E, {{E, 0}}},
        {"unavailable bit: nothing changes, an empty report", 0, C, 0, 0, {{0, 0}}},
        {"mixed: only the available one", 0, E | C, 0, E, {{E, 0}}},
        {"set bit named on and off ends off", E, E, E, 0, {{0, E}}},
        {"clear bit named on and off stays off, not reported as set", 0, E, E, 0, {{0, 0}}},
        {"unavailable bit cannot be cleared", C, 0, C, C, {{0, 0}}},
        {"an already set bit again", E, E, 0, E, {{0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingObject object;
        // No fade bits available: the reports are the flag changes alone.
        object.m_nAvailableFlags = E | V;
        object.m_nFlags = c.flags;
        EXPECT_EQ(object.ChangeFlags(c.on, c.off), c.expected);
        EXPECT_EQ(object.m_nFlags, c.expected);
        ASSERT_EQ(object.reports.size(), c.reports.size());
        for (std::size_t i = 0; i < c.reports.size(); ++i)
        {
            EXPECT_EQ(object.reports[i].set, c.reports[i].set);
            EXPECT_EQ(object.reports[i].cleared, c.reports[i].cleared);
        }
    }

    // Setting the flag word through the property list reports too, also when nothing changes.
    RecordingObject object;
    object.m_nAvailableFlags = E | V;
    CEditParamValue value;
    value.SetInt(static_cast<int>(E | C));
    ASSERT_TRUE(object.SetParam(u"m_nFlags", value));
    ASSERT_TRUE(object.SetParam(u"m_nFlags", value));
    ASSERT_EQ(object.reports.size(), 2u);
    EXPECT_EQ(object.reports[0].set, E);
    EXPECT_EQ(object.reports[1].set, 0u);
    EXPECT_EQ(object.reports[1].cleared, 0u);

    // "Visible" named on and off on a hidden object that may fade in: it stays hidden, not fading in.
    CGLevelObject hidden;
    // Off wins over on here, so the default fade-in bit is never raised and the object stays fully
    // hidden.
    hidden.ChangeFlags(V, V);
    EXPECT_EQ(hidden.m_nFlags, 0u);
    EXPECT_FALSE(hidden.IsShownOrFading());
}

// Alpha starts at the minimum 0.1 and each 0.1 s tick adds 1.7 × 0.1 = 0.17, giving 0.27, 0.44,
// 0.61 and 0.78. The next step, 0.95, passes the maximum, so alpha is clamped to 0.9 and
// AlphaFadeIn drops.
TEST(LevelObjectFade, ShowingFadesInAt1Point7PerSecondOrJumpsWithoutTheBit)
{
    CGLevelObject object; // "AlphaFadeIn" is available by default
    object.m_fMaxAlphaValue = 0.9f;
    object.m_fMinAlphaValue = 0.1f;
    object.ChangeFlags(EGLevObjFlag_Visible, 0);
    EXPECT_TRUE(object.m_nFlags & EGLevObjFlag_AlphaFadeIn);
    EXPECT_FLOAT_EQ(object.GetCurAlpha(), 0.1f);

    const struct
    {
        float expected;
        bool fading;
    } steps[] = {{0.27f, true}, {0.44f, true}, {0.61f, true}, {0.78f, true}, {0.9f, false}};
    int nStamp = 0;
    for (const auto& step : steps)
    {
        object.OnTimeUpdate(++nStamp, 0.1f);
        EXPECT_NEAR(object.GetCurAlpha(), step.expected, 1e-5f);
        EXPECT_EQ((object.m_nFlags & EGLevObjFlag_AlphaFadeIn) != 0, step.fading);
    }

    // With AlphaFadeIn not available, hiding and then showing jumps straight to the maximum 0.9
    // and raises no fade bit.
    CGLevelObject plain;
    plain.m_nAvailableFlags &= ~EGLevObjFlag_AlphaFadeIn;
    plain.m_fMaxAlphaValue = 0.9f;
    plain.ChangeFlags(0, EGLevObjFlag_Visible);
    plain.ChangeFlags(EGLevObjFlag_Visible, 0);
    EXPECT_FLOAT_EQ(plain.GetCurAlpha(), 0.9f);
    EXPECT_EQ(plain.m_nFlags & GELEVOBJ_FADE_FLAGS, 0u);
}

// With ScaleFadeOut available, hiding raises both the scale and alpha fade-out bits, and the
// object still counts as shown while they run.
TEST(LevelObjectFade, HidingPulsesThreeBeatsThenFadesOutThenStops)
{
    CGLevelObject object;
    object.m_nAvailableFlags |= EGLevObjFlag_ScaleFadeOut;
    object.m_nFlags = EGLevObjFlag_Visible;
    object.ChangeFlags(0, EGLevObjFlag_Visible);
    EXPECT_EQ(object.m_nFlags & GELEVOBJ_FADE_FLAGS, EGLevObjFlag_ScaleFadeOut | EGLevObjFlag_AlphaFadeOut);
    EXPECT_TRUE(object.IsShownOrFading());

    int nStamp = 0;
    int nBeats = 0;
    bool blAtTop = false;
    float fAlphaDuringPulse = 0.0f;
    while (object.m_nFlags & EGLevObjFlag_ScaleFadeOut)
    {
        // Guards against a pulse that never ends.
        ASSERT_LT(nStamp, 1000);
        object.OnTimeUpdate(++nStamp, 0.02f);
        // A beat is counted only on a tick that reaches PULSE_SCALE when the tick before did not,
        // so several ticks at the top count as one.
        const bool blTop = object.GetCurScale() == CGLevelObject::PULSE_SCALE;
        nBeats += blTop && !blAtTop;
        blAtTop = blTop;
        fAlphaDuringPulse = object.GetCurAlpha();
    }
    EXPECT_EQ(nBeats, 3);
    EXPECT_FLOAT_EQ(fAlphaDuringPulse, 1.0f); // the alpha waited for the pulse
    EXPECT_FLOAT_EQ(object.GetCurScale(), 1.0f);
    EXPECT_TRUE(object.m_nFlags & EGLevObjFlag_AlphaFadeOut);

    // After the pulse only the alpha fade-out is left. Once every fade bit is gone, the shown
    // flags are clear and alpha is 0.
    TickUntil(object, nStamp, 0.1f, [&] { return (object.m_nFlags & GELEVOBJ_FADE_FLAGS) == 0; });
    EXPECT_EQ(object.m_nFlags & GELEVOBJ_SHOWN_FLAGS, 0u);
    EXPECT_FLOAT_EQ(object.GetCurAlpha(), 0.0f);
    EXPECT_FALSE(object.IsShownOrFading());
}

TEST(LevelObjectFade, AGrowingPulseWaitsForTheFadeIn)
{
    CGLevelObject object;
    object.m_nAvailableFlags |= EGLevObjFlag_ScaleFadeIn;
    object.ChangeFlags(EGLevObjFlag_Visible, 0);
    // Showing with ScaleFadeIn available sets the pulse count to PULSE_HALF_BEATS up front, but
    // the scale stays 1 until the alpha fade-in is done.
    EXPECT_EQ(object.GetPulseCount(), CGLevelObject::PULSE_HALF_BEATS);
    int nStamp = 0;
    while (object.GetCurAlpha() < 0.8f)
    {
        object.OnTimeUpdate(++nStamp, 0.1f);
        ASSERT_FLOAT_EQ(object.GetCurScale(), 1.0f);
    }
    // The tick that ends the fade-in starts the pulse.
    object.OnTimeUpdate(++nStamp, 0.1f);
    EXPECT_FALSE(object.m_nFlags & EGLevObjFlag_AlphaFadeIn);
    EXPECT_GT(object.GetCurScale(), 1.0f);
    TickUntil(object, nStamp, 0.05f, [&] { return !(object.m_nFlags & EGLevObjFlag_ScaleFadeIn); });
    EXPECT_FLOAT_EQ(object.GetCurScale(), 1.0f);
    EXPECT_EQ(object.m_nFlags & GELEVOBJ_FADE_FLAGS, 0u);
}

// The first update at stamp 7 advances and returns 0. A second call with the same stamp returns 1
// and leaves alpha alone. Vibro time ends at 1.0 − 0.1 = 0.9, so only one of the two calls counted
// down.
TEST(LevelObjectFade, ARepeatedStampAnswersOneAndAdvancesNothing)
{
    CGLevelObject object;
    object.m_fVibroTime = 1.0f;
    object.ChangeFlags(EGLevObjFlag_Visible, 0);
    EXPECT_EQ(object.OnTimeUpdate(7, 0.1f), 0);
    const float fAlpha = object.GetCurAlpha();
    EXPECT_EQ(object.OnTimeUpdate(7, 0.1f), 1);
    EXPECT_FLOAT_EQ(object.GetCurAlpha(), fAlpha);
    EXPECT_FLOAT_EQ(object.m_fVibroTime, 0.9f);
    // A flag change runs one update at once whatever the last stamp was.
    object.ChangeFlags(0, EGLevObjFlag_Visible);
    // The flag change runs its own update and leaves the stored stamp at 5, so stamp 7 counts as
    // new again and returns 0.
    EXPECT_EQ(object.GetLastUpdateStamp(), 5);
    EXPECT_EQ(object.OnTimeUpdate(7, 0.1f), 0);
}

// Hiding and showing without fade-in puts the container at its maximum alpha 0.5. A child reports
// its holder's alpha until Detached is set, and then reports its own 1.0.
TEST(LevelObjectFade, AlphaTakesTheHoldersAlphaUnlessDetached)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_nAvailableFlags &= ~EGLevObjFlag_AlphaFadeIn;
    container->m_fMaxAlphaValue = 0.5f;
    container->ChangeFlags(0, EGLevObjFlag_Visible);
    container->ChangeFlags(EGLevObjFlag_Visible, 0);
    ASSERT_FLOAT_EQ(container->GetAlpha(), 0.5f);

    auto* pChild = new CGLevelObject();
    container->AddObject(pChild);
    pChild->Release();
    EXPECT_FLOAT_EQ(pChild->GetAlpha(), 0.5f);
    pChild->m_nFlags |= EGLevObjFlag_Detached;
    EXPECT_FLOAT_EQ(pChild->GetAlpha(), 1.0f);
}
