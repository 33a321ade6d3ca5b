/*
 * Tests the time functions that turn a time into a 3D point. The ellipse has axes m_fA and m_fB.
 * The spline runs through keys whose segments are linear, Bézier of degree two to four, or a
 * B-spline; it is measured by arc length and driven by a movement type, speed and acceleration.
 * The tests also cover the editable property interface (parameters, enumerations, the key array,
 * the speed-function object), the byte records written by Save and read by GETimeFunction_Load,
 * and how length measurement charges CGWorkMeter and falls back to chords once CGWorkBudget is
 * spent. TimeFunctionFileTest round-trips records through files in a temporary directory.
 */
#include "core/TimeFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/GFile.h"
#include "core/WorkBudget.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(const CGVector3& v, const CGVector3& expected, float tolerance)
{
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

// The degenerate cases require every component to be finite, neither NaN nor infinite.
bool Finite(const CGVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Evaluate fills an out-parameter; this returns the point so cases can compare it directly.
CGVector3 At(CGTimeFunction& function, float t)
{
    CGVector3 v;
    function.Evaluate(v, t);
    return v;
}

// A spline of the type through the points, lengths measured.
CGSplineVectorFinction* MakeSpline(int type, std::initializer_list<CGVector3> points, bool closed = false)
{
    auto* pSpline = new CGSplineVectorFinction();
    for (const CGVector3& p : points)
        pSpline->AddKey(p);
    pSpline->SetClosed(closed);
    // The type is set last, after all keys and the closing. Setting the type recomputes the
    // lengths, so they are measured over the finished path.
    pSpline->SetSplineType(type);
    return pSpline;
}

// The value's four bytes in the machine's own order, matching what Save writes on the same
// machine; Float below does the same for a float.
std::string Int32(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}
std::string Float(float value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

class TimeFunctionFileTest : public ::testing::Test
{
protected:
    // Joins the name onto the temporary directory and converts it to UTF-16 for CGFile.
    std::u16string PathOf(const char* pszName) const { return Utf8ToUtf16((m_dir / pszName).string()); }
    // The function's record as its Save writes it.
    std::string Record(CGTimeFunction& function)
    {
        CGFile file;
        // If the file cannot be created, an empty string is returned, so the comparison fails
        // instead of reading a stale file.
        if (!file.Create(PathOf("record.bin").c_str()))
            return {};
        EXPECT_TRUE(function.Save(file));
        file.Close();
        return m_dir.Read("record.bin");
    }
    // The factory's reading of the bytes; pConsumed receives the bytes it read.
    CGTimeFunction* Load(const std::string& bytes, long long* pConsumed = nullptr)
    {
        if (!m_dir.Write("load.bin", bytes))
            return nullptr;
        CGFile file;
        if (!file.Open(PathOf("load.bin").c_str(), GENERIC_READ))
            return nullptr;
        CGTimeFunction* pFunction = GETimeFunction_Load(file);
        if (pConsumed)
            *pConsumed = static_cast<long long>(bytes.size()) - file.GetRemaining();
        return pFunction;
    }

    TempDir m_dir;
};
} // namespace

TEST(TimeFunctionTest, EllipsePointsAndRange)
{
    CGEllipseTimeFinction ellipse;
    ellipse.m_fA = 2.0f;
    ellipse.m_fB = 1.0f;
    // With A = 2 and B = 1 the points fit x = A cos t, y = B sin t: (2,0) at 0, (0,1) at π/2 and
    // (-2,0) at π.
    ExpectNear(At(ellipse, 0.0f), CGVector3(2, 0, 0), 1e-6f);
    ExpectNear(At(ellipse, kPi / 2), CGVector3(0, 1, 0), 1e-6f);
    ExpectNear(At(ellipse, kPi), CGVector3(-2, 0, 0), 1e-6f);

    // The outputs start at -1, so every one of the three must be written by GetTimeRange.
    float fStart = -1, fEnd = -1, fStep = -1;
    ellipse.GetTimeRange(fStart, fEnd, fStep);
    EXPECT_EQ(fStart, 0.0f);
    EXPECT_FLOAT_EQ(fEnd, 2 * kPi);
    // One full turn runs from 0 to 2π, and the step is 1/(π/2), about 0.6366.
    EXPECT_FLOAT_EQ(fStep, 1.0f / (kPi / 2));

    CGVector3 vDirection;
    ellipse.GetDirection(vDirection, 0.0f);
    // At t = 0 the tangent points along +y; it is checked to be of unit length, within a looser
    // tolerance on its direction.
    ExpectNear(vDirection, CGVector3(0, 1, 0), 2e-2f);
    EXPECT_NEAR(vDirection.Length(), 1.0f, 1e-5f);
    EXPECT_EQ(ellipse.GetKeyCount(), 0);
    EXPECT_EQ(ellipse.GetMaxTime(), 0x7FFFFFFF);
    // The ellipse has no keys, so SetKey fails even for index 0.
    EXPECT_FALSE(ellipse.SetKey(0, CGVector3()));
}

TEST(TimeFunctionTest, LinearSplineFollowsArcLength)
{
    // The closed path adds the diagonal from (100,100) back to the origin: 100 + 100 + √20000 ≈
    // 341.42.
    const float fClosedLength = 200.0f + std::sqrt(20000.0f);
    struct Case
    {
        bool closed;
        float t;
        CGVector3 point;
    };
    // At the default speed the distance is 100 per unit of time, so t = 1.5 lies at 150, halfway
    // up the second segment. Closed, t = 2.5 is 50 along the closing diagonal from (100,100): 100
    // − 50/√2 ≈ 64.6447 on both axes. A time past the path's end answers (0,0,-1) whether the path
    // is open or closed.
    const Case cases[] = {
        {false, 0.0f, {0, 0, 0}},
        {false, 0.5f, {50, 0, 0}},
        {false, 1.0f, {100, 0, 0}},
        {false, 1.5f, {100, 50, 0}},
        {false, 2.0f, {100, 100, 0}},
        {false, 2.5f, {0, 0, -1}},
        {false, 100.0f, {0, 0, -1}},
        {true, 1.5f, {100, 50, 0}},
        {true, 2.5f, {64.6447f, 64.6447f, 0}},
        {true, fClosedLength / 100.0f - 1e-4f, {0.007f, 0.007f, 0}},
        {true, fClosedLength / 100.0f, {0, 0, 0}},
        {true, fClosedLength / 100.0f + 0.01f, {0, 0, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.closed ? "closed" : "open") << " t=" << c.t);
        CGSplineVectorFinction* pSpline =
            MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, c.closed);
        ExpectNear(At(*pSpline, c.t), c.point, 1e-2f);
        pSpline->Release();
    }

    CGSplineVectorFinction* pOpen = MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    EXPECT_FLOAT_EQ(pOpen->GetLength(), 200.0f);
    const float times[] = {0, 100, 200};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(pOpen->GetKeyObject(i)->m_fKeyTime, times[i]);
    float fStart, fEnd, fStep;
    pOpen->GetTimeRange(fStart, fEnd, fStep);
    EXPECT_EQ(fStart, 0.0f);
    // The range ends at length divided by speed, 200 / 100 = 2.
    EXPECT_FLOAT_EQ(fEnd, 2.0f);
    EXPECT_FLOAT_EQ(fStep, 0.1f);
    CGVector3 vDirection;
    pOpen->GetDirection(vDirection, 0.5f);
    ExpectNear(vDirection, CGVector3(1, 0, 0), 1e-5f);
    // Closing the path recomputes the length to include the closing diagonal.
    pOpen->SetClosed(true);
    EXPECT_FLOAT_EQ(pOpen->GetLength(), fClosedLength);
    pOpen->Release();
}

TEST(TimeFunctionTest, MovementTypesTurnTimeIntoDistance)
{
    struct Case
    {
        int movement;
        float speed;
        float acceleration;
        float t;
        float x;
    };
    // Uniform movement gives x = v·t = 100·0.25 = 25. Accelerated movement gives x = v·t + a·t²/2,
    // for example 10·2 + 2·4/2 = 24, and t = 10 reaches the end at 100. Speed-function movement
    // with no function set, and the unknown code 7, both stay at the start.
    const Case cases[] = {
        {EGMovement_Uniform, 100, 5, 0.25f, 25},  {EGMovement_Accelerated, 0, 2, 1, 1},
        {EGMovement_Accelerated, 0, 2, 10, 100},  {EGMovement_Accelerated, 10, 2, 2, 24},
        {EGMovement_SpeedFunction, 100, 5, 1, 0}, {7, 100, 5, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "movement " << c.movement << " t=" << c.t);
        CGSplineVectorFinction* pSpline = MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {100, 0, 0}});
        pSpline->SetMovementType(c.movement);
        pSpline->SetSpeed(c.speed);
        pSpline->SetAcceleration(c.acceleration);
        ExpectNear(At(*pSpline, c.t), CGVector3(c.x, 0, 0), 1e-4f);
        float fStart, fEnd, fStep;
        pSpline->GetTimeRange(fStart, fEnd, fStep);
        // Only uniform movement reports an end time, 100 / 100 = 1; the other movement types
        // report 0.
        EXPECT_EQ(fEnd, c.movement == EGMovement_Uniform ? 1.0f : 0.0f);
        pSpline->Release();
    }
}

TEST(TimeFunctionTest, CurvedSegmentsAreMeasuredAlongTheCurve)
{
    struct Case
    {
        const char* what;
        int type;
        std::vector<CGVector3> keys;
        float length;    // measured arc length
        float distance;  // where to evaluate
        CGVector3 point; // the point there
    };
    // Tolerances are 0.2% of the length and half a unit for the point. For the B-spline, the
    // clamped start is (0 + 0 + 60) / 6 = 10 along x.
    const Case cases[] = {
        // Evenly spaced keys on a line: every degree runs along it at even speed.
        {"quadratic line",
         EGSplineType_BezierQuadratic,
         {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}},
         200,
         50,
         {50, 0, 0}},
        {"cubic line",
         EGSplineType_BezierCubic,
         {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}},
         300,
         150,
         {150, 0, 0}},
        {"quartic line",
         EGSplineType_BezierQuartic,
         {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}},
         400,
         100,
         {100, 0, 0}},
        // An arch: the measured length exceeds the chord, the end of the segment is its last key.
        {"quadratic arch",
         EGSplineType_BezierQuadratic,
         {{0, 0, 0}, {50, 100, 0}, {100, 0, 0}},
         147.89f,
         0,
         {0, 0, 0}},
        // The B-spline does not pass through its keys: with clamped ends it starts at (P0 + 4P0 + P1) / 6.
        {"b-spline start",
         EGSplineType_BSpline,
         {{0, 0, 0}, {60, 0, 0}, {120, 0, 0}, {180, 0, 0}},
         170,
         0,
         {10, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* pSpline = new CGSplineVectorFinction();
        for (const CGVector3& key : c.keys)
            pSpline->AddKey(key);
        pSpline->SetSplineType(c.type);
        EXPECT_NEAR(pSpline->GetLength(), c.length, c.length * 2e-3f);
        // At speed 1, time equals distance, so each case's distance is also the time evaluated.
        pSpline->SetSpeed(1.0f);
        ExpectNear(At(*pSpline, c.distance), c.point, 0.5f);
        pSpline->Release();
    }

    // The arch ends at its third key; half its arc length lies at the top.
    CGSplineVectorFinction* pArch =
        MakeSpline(EGSplineType_BezierQuadratic, {{0, 0, 0}, {50, 100, 0}, {100, 0, 0}});
    pArch->SetSpeed(1.0f);
    // The quadratic's midpoint, 0.25·P0 + 0.5·P1 + 0.25·P2, is (50,50). By symmetry it lies at
    // half the arc length.
    ExpectNear(At(*pArch, pArch->GetLength() * 0.5f), CGVector3(50, 50, 0), 0.5f);
    ExpectNear(At(*pArch, pArch->GetLength() - 1e-3f), CGVector3(100, 0, 0), 0.1f);
    pArch->Release();
}

TEST(TimeFunctionTest, DegenerateSplinesStillAnswer)
{
    struct Case
    {
        const char* what;
        int type;
        std::vector<CGVector3> keys;
        float deltaTime;
        bool closed;
    };
    // A NaN step is one of the inputs that must still produce finite lengths and points.
    const float fNaN = std::nanf("");
    const Case cases[] = {
        {"no keys", EGSplineType_Linear, {}, 0.01f, false},
        {"one key", EGSplineType_Linear, {{5, 5, 5}}, 0.01f, false},
        {"one key closed", EGSplineType_BezierCubic, {{5, 5, 5}}, 0.01f, true},
        {"equal keys", EGSplineType_Linear, {{1, 2, 3}, {1, 2, 3}}, 0.01f, false},
        {"equal keys closed", EGSplineType_BSpline, {{1, 2, 3}, {1, 2, 3}}, 0.01f, true},
        {"equal bezier keys",
         EGSplineType_BezierCubic,
         {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
         0.01f,
         false},
        {"step 0", EGSplineType_BezierCubic, {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}}, 0.0f, false},
        {"negative step", EGSplineType_BSpline, {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, -1.0f, false},
        {"step lost against u",
         EGSplineType_BezierQuadratic,
         {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}},
         1e-12f,
         false},
        {"step not a number",
         EGSplineType_BezierQuartic,
         {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}, {40, 0, 0}},
         fNaN,
         false},
        {"unknown type", 9, {{0, 0, 0}, {10, 0, 0}}, 0.01f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* pSpline = new CGSplineVectorFinction();
        for (const CGVector3& key : c.keys)
            pSpline->AddKey(key);
        pSpline->SetSplineType(c.type);
        pSpline->SetDeltaTime(c.deltaTime);
        pSpline->SetClosed(c.closed);
        EXPECT_TRUE(std::isfinite(pSpline->GetLength()));
        // The times cover negative, zero, small, in-range and far past the end; each must give a
        // finite point.
        for (float t : {-1.0f, 0.0f, 0.001f, 0.5f, 1.0f, 1000.0f})
            EXPECT_TRUE(Finite(At(*pSpline, t))) << "t=" << t;
        CGVector3 vDirection;
        EXPECT_TRUE(Finite(pSpline->GetDirection(vDirection, 0.0f)));
        pSpline->Release();
    }

    // A segment without length answers its start; without keys the lengths stay as they were, and
    // there is no position.
    CGSplineVectorFinction* pSpline = MakeSpline(EGSplineType_Linear, {{1, 2, 3}, {1, 2, 3}, {4, 2, 3}});
    // The first segment has zero length, so distance 0 answers its start key exactly.
    ExpectNear(At(*pSpline, 0.0f), CGVector3(1, 2, 3), 0);
    // The length is 0 for the repeated key plus 3 from (1,2,3) to (4,2,3).
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 3.0f);
    // Clearing the key array through its property name removes the keys without recomputing, so
    // the old length of 3 remains while positions fall back to (0,0,-1).
    ASSERT_TRUE(pSpline->ClearArray(u"m_arrPoints"));
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 3.0f);
    ExpectNear(At(*pSpline, 0.0f), CGVector3(0, 0, -1), 0);
    // At speed 0 a uniform movement never reaches the end of its path: the time range is endless.
    pSpline->SetSpeed(0.0f);
    float fStart, fEnd, fStep;
    pSpline->GetTimeRange(fStart, fEnd, fStep);
    // Speed 0 makes the end time length / 0, which is infinity.
    EXPECT_EQ(fEnd, std::numeric_limits<float>::infinity());
    pSpline->Release();
}

TEST(TimeFunctionTest, KeysWrapOnClosedPathsAndClampOnOpenOnes)
{
    CGSplineVectorFinction* pSpline = MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    struct Case
    {
        bool closed;
        int index;
        float x;
    };
    // Open paths clamp the index: -1 gives key 0 and 5 gives key 2. Closed paths wrap modulo 3: -1
    // gives 2, 3 gives 0 and 7 gives 1.
    const Case cases[] = {{false, -1, 0}, {false, 1, 1}, {false, 5, 2},
                          {true, -1, 2},  {true, 3, 0},  {true, 7, 1}};
    for (const Case& c : cases)
    {
        pSpline->SetClosed(c.closed);
        CGVector3 vKey(9, 9, 9);
        ASSERT_TRUE(pSpline->GetKey(c.index, vKey));
        EXPECT_EQ(vKey.x, c.x) << c.closed << " " << c.index;
    }
    // SetKey neither wraps nor clamps; only indices 0 to 2 are accepted.
    EXPECT_TRUE(pSpline->SetKey(2, CGVector3(2, 5, 0)));
    EXPECT_FALSE(pSpline->SetKey(3, CGVector3()));
    EXPECT_FALSE(pSpline->SetKey(-1, CGVector3()));
    // Lengths follow the moved key at the next edit.
    EXPECT_TRUE(pSpline->IsLengthValid());
    pSpline->OnParamsChanged();
    // The path is still closed from the last case: 1 to (1,0), then √(1+25) up to (2,5), then
    // √(4+25) back to the origin.
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 1.0f + std::sqrt(26.0f) + std::sqrt(29.0f));
    pSpline->Release();

    CGSplineVectorFinction empty;
    CGVector3 vKey;
    EXPECT_FALSE(empty.GetKey(0, vKey));
    // A spline with no keys reports a maximum time of 0, while the ellipse reported 0x7FFFFFFF.
    EXPECT_EQ(empty.GetMaxTime(), 0);
}

TEST(TimeFunctionTest, PropertyLists)
{
    struct Case
    {
        const char* what;
        CGTimeFunction* function;
        int count;
        const char16_t* first;
        const char16_t* last;
        const char16_t* className;
    };
    CGBaseTimeFunction base;
    CGEllipseTimeFinction ellipse;
    CGSplineVectorFinction spline;
    // The counts are 3, 7 and 14 entries. The base's group begins at index 0, while the derived
    // classes' checked group begins at index 3, and each list ends with its "__" group end.
    const Case cases[] = {
        {"base", &base, 3, u"Base Time Function", u"__Base Time Function", u""},
        {"ellipse", &ellipse, 7, u"Ellipse Time Function", u"__Ellipse Time Function", u"Ellipse"},
        {"spline", &spline, 14, u"Vector Spline Time Function", u"__Vector Spline Time Function", u"Spline"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.function->GetParamCount(), c.count);
        EXPECT_EQ(std::u16string(c.function->GetParamName(c.count == 3 ? 0 : 3)), c.first);
        EXPECT_EQ(std::u16string(c.function->GetParamName(c.count - 1)), c.last);
        // An index equal to the count is out of range and answers null.
        EXPECT_EQ(c.function->GetParamName(c.count), nullptr);
        EXPECT_EQ(c.function->GetParamType(c.first), EGParamType_GroupBegin);
        EXPECT_EQ(c.function->GetParamType(c.last), EGParamType_GroupEnd);
        EXPECT_EQ(c.function->GetParamType(u"m_nCLSID"), EGParamType_String);
        EXPECT_EQ(c.function->GetParamType(u"m_nothing"), EGParamType_None);
        // An unknown name has no display name of its own and answers with the name itself.
        EXPECT_EQ(std::u16string(c.function->GetParamDisplayName(u"m_nothing")), u"m_nothing");
        CEditParamValue value;
        ASSERT_TRUE(c.function->GetParam(u"m_nCLSID", value));
        EXPECT_EQ(value.m_nType, EGParamType_String);
        EXPECT_EQ(std::u16string(value.GetString()), c.className);
        // The class name can be read, but SetParam refuses to change it.
        EXPECT_FALSE(c.function->SetParam(u"m_nCLSID", value));

        CEditParams* pInterface = c.function->QueryInterface(EGInterfaceID_TimeFunction);
        // The returned interface is the function object itself; it is released after the check.
        EXPECT_EQ(pInterface, c.function);
        if (pInterface)
            pInterface->Release();
        EXPECT_EQ(c.function->QueryInterface(EGInterfaceID_ScalarFunction), nullptr);
        EXPECT_EQ(c.function->QueryInterface(EGInterfaceID_Controlable), nullptr);
    }

    EXPECT_EQ(std::u16string(ellipse.GetParamDisplayName(u"m_fA")), u"A [x = A cos(t)]");
    CEditParamValue value;
    value.SetInt(3);
    // SetParam checks the value's type: an int is refused for a float member, so m_fA keeps 1.0
    // and not 3.
    EXPECT_FALSE(ellipse.SetParam(u"m_fA", value)); // an int for a float member
    EXPECT_EQ(ellipse.m_fA, 1.0f);
    value.SetFloat(4.0f);
    EXPECT_TRUE(ellipse.SetParam(u"m_fB", value));
    EXPECT_EQ(ellipse.m_fB, 4.0f);

    // Enumerations are read and written with the int code.
    EXPECT_EQ(spline.GetEnumCount(u"m_nSplineType"), 5);
    EXPECT_EQ(spline.GetEnumCount(u"m_nMovementType"), 3);
    // A member that is not an enumeration answers -1.
    EXPECT_EQ(spline.GetEnumCount(u"m_fSpeed"), -1);
    EXPECT_EQ(std::u16string(spline.GetEnumNames(u"m_nMovementType")[1]), u"Uniformly Accelerated");
    // Enumeration codes need not equal their positions: the third movement code is 3.
    EXPECT_EQ(spline.GetEnumValues(u"m_nMovementType")[2], 3);
    EXPECT_EQ(std::u16string(spline.GetEnumNames(u"m_nSplineType")[4]), u"B-Spline");
    ASSERT_TRUE(spline.GetParam(u"m_nMovementType", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    EXPECT_EQ(value.m_nValue, 1);
    value.SetInt(2);
    EXPECT_TRUE(spline.SetParam(u"m_nMovementType", value));
    EXPECT_EQ(spline.GetMovementType(), 2);
    value.SetFloat(2.0f);
    // An enumeration takes only an int value, so a float is refused.
    EXPECT_FALSE(spline.SetParam(u"m_nSplineType", value));
    EXPECT_EQ(std::u16string(spline.GetParamTypeName(u"m_pInstantSpeed")), u"CEditParams_ScalarFunction");
    EXPECT_EQ(spline.GetArrayElementType(u"m_arrPoints"), EGParamType_Object);
}

TEST(TimeFunctionTest, SpeedFunctionProperty)
{
    CGSplineVectorFinction spline;
    // The speed function offers one class, with ID 0 and named "Spline"; the position after it
    // answers null.
    EXPECT_EQ(spline.GetParamClassCount(u"m_pInstantSpeed"), 1);
    EXPECT_EQ(spline.GetParamClassIDAt(u"m_pInstantSpeed", 0), 0);
    EXPECT_EQ(std::u16string(spline.GetParamClassNameAt(u"m_pInstantSpeed", 0)), u"Spline");
    EXPECT_EQ(spline.GetParamClassNameAt(u"m_pInstantSpeed", 1), nullptr);

    // Setting a scalar function holds it and sets its range to 0..1.
    CGScalarFunction* pFunction = GEScalarFunction_Create(EGScalarFunction_Spline);
    // The range is set to -5..5 only to show that SetParam forces it back to 0..1.
    pFunction->SetRange(-5.0f, 5.0f);
    CEditParamValue value;
    value.SetObject(pFunction);
    ASSERT_TRUE(spline.SetParam(u"m_pInstantSpeed", value));
    EXPECT_EQ(spline.GetInstantSpeed(), pFunction);
    float fMin, fMax, fStep;
    pFunction->GetRange(fMin, fMax, fStep);
    EXPECT_EQ(fMin, 0.0f);
    EXPECT_EQ(fMax, 1.0f);
    // Three references are held: the one from GEScalarFunction_Create, the one in value and the
    // one in the spline.
    EXPECT_EQ(pFunction->GetRefCount(), 3); // ours, the value's and the spline's

    // Something else than a scalar function is refused.
    auto* pKey = new CGTFVSplineKey();
    value.SetObject(pKey);
    // A spline key is not a scalar function, so it is refused and the held function stays.
    EXPECT_FALSE(spline.SetParam(u"m_pInstantSpeed", value));
    EXPECT_EQ(spline.GetInstantSpeed(), pFunction);
    pKey->Release();
    value.SetObject(nullptr);

    // Unknown class ID 5 fails, yet the held function is dropped anyway, leaving only this test's
    // reference.
    EXPECT_FALSE(spline.CreateParamObject(u"m_pInstantSpeed", 5));
    EXPECT_EQ(spline.GetInstantSpeed(), nullptr);
    EXPECT_EQ(pFunction->GetRefCount(), 1);
    EXPECT_TRUE(spline.CreateParamObject(u"m_pInstantSpeed", 0));
    ASSERT_NE(spline.GetInstantSpeed(), nullptr);
    EXPECT_EQ(spline.GetInstantSpeed()->GetCLSID(), GE_CLSID_SPLINE_SCALAR_FUNCTION);
    pFunction->Release();
}

TEST(TimeFunctionTest, KeyArrayEditing)
{
    CGSplineVectorFinction spline;
    // The first two keys start at the origin, later ones 100 along x from the previous one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spline.AddArrayElement(u"m_arrPoints"), i);
    EXPECT_EQ(spline.AddArrayElement(u"m_fSpeed"), -1);
    const float xs[] = {0, 0, 100, 200};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spline.GetKeyObject(i)->m_vPos.x, xs[i]);
    EXPECT_TRUE(spline.IsLengthValid());
    // Keys at 0, 0, 100 and 200 along x give a length of 0 + 100 + 100 = 200, which m_nSplineTime
    // also reports.
    EXPECT_FLOAT_EQ(spline.GetLength(), 200.0f);
    CEditParamValue value;
    ASSERT_TRUE(spline.GetParam(u"m_nSplineTime", value));
    EXPECT_FLOAT_EQ(value.m_fValue, 200.0f);

    // Keys are objects of their own, shown by their position.
    ASSERT_TRUE(spline.GetArrayElement(u"m_arrPoints", 3, value));
    ASSERT_NE(value.m_pObject, nullptr);
    EXPECT_EQ(value.m_pObject->GetCLSID(), GE_CLSID_SPLINE_KEY);
    EXPECT_EQ(std::u16string(value.m_pObject->GetCaption()), u" (200., 0., 0.)");
    CEditParamValue pos;
    pos.SetVector3(CGVector3(200, 50, 0));
    // The key's position can be set through its properties, but its time cannot.
    EXPECT_TRUE(value.m_pObject->SetParam(u"m_vPos", pos));
    pos.SetFloat(1.0f);
    EXPECT_FALSE(value.m_pObject->SetParam(u"m_fKeyTime", pos));
    EXPECT_EQ(std::u16string(value.m_pObject->GetCaption()), u" (200., 50., 0.)");
    spline.OnParamsChanged();
    // Only after OnParamsChanged does the moved key count: 100 along x, then √(100² + 50²) to
    // (200,50).
    EXPECT_FLOAT_EQ(spline.GetLength(), 100.0f + std::sqrt(100.0f * 100.0f + 50.0f * 50.0f));

    EXPECT_TRUE(spline.RemoveArrayElement(u"m_arrPoints", 0));
    // After removing index 0, three keys remain at indices 0 to 2, so index 3 is refused.
    // Inserting at 3, the end, is allowed, while 9 is not.
    EXPECT_FALSE(spline.RemoveArrayElement(u"m_arrPoints", 3));
    EXPECT_TRUE(spline.InsertArrayElement(u"m_arrPoints", 3));
    EXPECT_FALSE(spline.InsertArrayElement(u"m_arrPoints", 9));
    EXPECT_EQ(spline.GetArraySize(u"m_arrPoints"), 4);
    // The key inserted at the end has a time equal to the whole length.
    EXPECT_FLOAT_EQ(spline.GetKeyObject(3)->m_fKeyTime, spline.GetLength());
    EXPECT_TRUE(spline.SwapArrayElements(u"m_arrPoints", 0, 3));
    // With four keys, index 4 is out of range for a swap.
    EXPECT_FALSE(spline.SwapArrayElements(u"m_arrPoints", 0, 4));
}

TEST(TimeFunctionTest, SetKeyAndSwapLeaveTheKeyTimesAsTheyWere)
{
    // Key times follow the keys only when the lengths are recomputed (an edit of the array, the type,
    // the closing or the parameters), not on SetKey or a swap.
    CGSplineVectorFinction* pSpline =
        MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    // The last key moves from (100,100) to (100,300), but the length stays 200 until the next
    // recompute.
    ASSERT_TRUE(pSpline->SetKey(2, CGVector3(100, 300, 0)));
    EXPECT_FALSE(pSpline->SetKey(3, CGVector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 200.0f);
    CEditParamValue value;
    ASSERT_TRUE(pSpline->GetParam(u"m_nSplineTime", value));
    EXPECT_FLOAT_EQ(value.m_fValue, 200.0f);
    // The distance still maps through the old key times onto the moved key.
    ExpectNear(At(*pSpline, 1.5f), CGVector3(100, 150, 0), 1e-3f);

    ASSERT_TRUE(pSpline->SwapArrayElements(u"m_arrPoints", 0, 1));
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 200.0f);
    pSpline->OnParamsChanged();
    // After the swap the keys are (100,0), (0,0), (100,300): 100, then √(100² + 300²).
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 100.0f + std::sqrt(100.0f * 100.0f + 300.0f * 300.0f));
    pSpline->Release();
}

// The sampling step set as a property is stored only: the lengths measured with the old step stand
// until the next recompute.
TEST(TimeFunctionTest, ANewStepMeasuresAtTheNextRecompute)
{
    CGSplineVectorFinction* pSpline =
        MakeSpline(EGSplineType_BezierQuadratic, {{0, 0, 0}, {50, 100, 0}, {100, 0, 0}});
    const float fFineLength = pSpline->GetLength();
    CEditParamValue value;
    value.SetFloat(0.5f);
    ASSERT_TRUE(pSpline->SetParam(u"m_fDeltaTime", value));
    EXPECT_EQ(pSpline->GetDeltaTime(), 0.5f);
    EXPECT_TRUE(pSpline->IsLengthValid());
    EXPECT_EQ(pSpline->GetLength(), fFineLength);
    // Two chords, to the curve's middle (50, 50) and on to its end.
    pSpline->OnParamsChanged();
    // Step 0.5 samples u = 0, 0.5 and 1, which are (0,0), (50,50) and (100,0). That gives two
    // chords of √(50² + 50²) = √5000 each.
    EXPECT_FLOAT_EQ(pSpline->GetLength(), 2.0f * std::sqrt(5000.0f));
    pSpline->Release();
}

// Samples of one length computation: every curve segment at the path's own step, however many
// segments the path has; only a step too fine to end is stopped by the work budget, after which each
// segment's rest is one chord to its end.
TEST(TimeFunctionTest, LengthSamplesFollowTheStepWithinTheBudget)
{
    // A chain of 6,667 equal cubic arches (20,002 keys) samples each arch as often as one arch alone,
    // and is that many times as long.
    const CGVector3 arch[] = {{0, 0, 0}, {0, 30, 0}, {30, 30, 0}};
    // 6667 arches of three keys each, plus a closing key, make 20002 keys.
    constexpr int kArches = 6667;
    auto* pChain = new CGSplineVectorFinction();
    for (int a = 0; a < kArches; ++a)
        for (const CGVector3& key : arch)
            pChain->AddKey(CGVector3(key.x + 30.0f * a, key.y, 0));
    pChain->AddKey(CGVector3(30.0f * kArches, 0, 0));

    std::int64_t before = CGWorkMeter::Read();
    CGSplineVectorFinction* pOne =
        MakeSpline(EGSplineType_BezierCubic, {arch[0], arch[1], arch[2], {30, 0, 0}});
    // Two segments are measured: the arch and the one that starts at the last key.
    const std::int64_t archSamples = (CGWorkMeter::Read() - before) / 2;
    EXPECT_GE(archSamples, 100);
    before = CGWorkMeter::Read();
    pChain->SetSplineType(EGSplineType_BezierCubic);
    // The chain's 6668 segments each take exactly one arch's samples, with no cap from the budget.
    EXPECT_EQ(CGWorkMeter::Read() - before, (kArches + 1) * archSamples);
    // The length is within 0.1% of 6667 times the single arch's length.
    EXPECT_NEAR(pChain->GetLength(), kArches * pOne->GetLength(), kArches * pOne->GetLength() * 1e-3f);
    pOne->Release();

    // A step lost against u: the first arch spends the whole budget, and every arch then measures as
    // the chord from its start key to its end.
    CGSplineVectorFinction* pStuck =
        MakeSpline(EGSplineType_BezierCubic,
                   {arch[0], arch[1], arch[2], {30, 0, 0}, {30, 30, 0}, {60, 30, 0}, {60, 0, 0}});
    // 1e-12 added to u is lost in float rounding, so sampling cannot advance. The first arch then
    // uses up exactly CGWorkBudget::UNITS.
    pStuck->SetDeltaTime(1e-12f);
    before = CGWorkMeter::Read();
    pStuck->OnParamsChanged();
    EXPECT_EQ(CGWorkMeter::Read() - before, CGWorkBudget::UNITS);
    // After the budget is spent, each arch counts as the chord from its start key to its end: 30 +
    // 30 = 60.
    EXPECT_NEAR(pStuck->GetLength(), 60.0f, 1e-3f);
    pStuck->Release();
    pChain->Release();
}

TEST_F(TimeFunctionFileTest, RecordsReadBackEqual)
{
    auto* pEllipse = new CGEllipseTimeFinction();
    pEllipse->m_fA = 3.0f;
    pEllipse->m_fB = 0.5f;
    const std::string ellipseRecord = Record(*pEllipse);
    // The ellipse record is kind 0 (Ellipse in the class table), two ints, then A and B as floats.
    EXPECT_EQ(ellipseRecord, Int32(0) + Int32(1) + Int32(1) + Float(3.0f) + Float(0.5f));

    auto* pSpline = new CGSplineVectorFinction();
    for (int i = 0; i < 5; ++i)
    {
        pSpline->AddKey(CGVector3(10.0f * i, static_cast<float>(i * i), -1.0f * i));
        pSpline->GetKeyObject(i)->m_vNormal = CGVector3(0, 0, static_cast<float>(i));
    }
    pSpline->SetSplineType(EGSplineType_BezierQuadratic);
    pSpline->SetClosed(true);
    pSpline->SetMovementType(EGMovement_Accelerated);
    pSpline->SetSpeed(12.5f);
    pSpline->SetAcceleration(-3.0f);
    pSpline->SetDeltaTime(0.02f);
    ASSERT_TRUE(pSpline->CreateParamObject(u"m_pInstantSpeed", 0));
    pSpline->GetInstantSpeed()->AddArrayElement(u"m_arrPoints");
    pSpline->GetInstantSpeed()->AddArrayElement(u"m_arrPoints");
    pSpline->GetInstantSpeed()->SetKey(1, CGVector2(1.0f, 2.0f));
    const std::string splineRecord = Record(*pSpline);

    // The spline's fields in their order, shown on a small open path without a speed function.
    CGSplineVectorFinction* pSmall = MakeSpline(EGSplineType_BezierCubic, {{1, 2, 3}, {4, 5, 6}});
    pSmall->SetMovementType(EGMovement_Accelerated);
    pSmall->SetSpeed(7.0f);
    pSmall->SetAcceleration(8.0f);
    pSmall->GetKeyObject(1)->m_vNormal = CGVector3(0, 1, 0);
    // In order: kind 1, two ints, a single byte, type, movement, speed 7, acceleration 8, an int,
    // the default step 0.01 and a key count of 2. Each key then follows as an int, its position
    // and its normal; the normal (0,1,0) appears last.
    EXPECT_EQ(Record(*pSmall), Int32(1) + Int32(1) + Int32(1) + std::string(1, '\0') + Int32(2) + Int32(2) +
                                   Float(7) + Float(8) + Int32(0) + Float(0.01f) + Int32(2) + Int32(1) +
                                   Float(1) + Float(2) + Float(3) + Float(0) + Float(0) + Float(0) +
                                   Int32(1) + Float(4) + Float(5) + Float(6) + Float(0) + Float(1) +
                                   Float(0));
    pSmall->Release();

    struct Case
    {
        const char* what;
        CGTimeFunction* original;
        std::string record;
    };
    const Case cases[] = {{"ellipse", pEllipse, ellipseRecord}, {"spline", pSpline, splineRecord}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGTimeFunction* pLoaded = Load(c.record);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetCLSID(), c.original->GetCLSID());
        // Saving the loaded function reproduces the record byte for byte.
        EXPECT_EQ(Record(*pLoaded), c.record);
        for (float t : {0.0f, 0.7f, 1.9f, 4.0f})
            ExpectNear(At(*pLoaded, t), At(*c.original, t), 0);
        pLoaded->Release();
    }

    // Key times are not stored but recomputed.
    auto* pLoadedSpline = static_cast<CGSplineVectorFinction*>(Load(splineRecord));
    ASSERT_NE(pLoadedSpline, nullptr);
    EXPECT_TRUE(pLoadedSpline->IsLengthValid());
    for (int i = 0; i < 5; ++i)
    {
        // Key times are recomputed on load and match the originals exactly, as do the stored
        // normals.
        EXPECT_EQ(pLoadedSpline->GetKeyObject(i)->m_fKeyTime, pSpline->GetKeyObject(i)->m_fKeyTime);
        EXPECT_EQ(pLoadedSpline->GetKeyObject(i)->m_vNormal, pSpline->GetKeyObject(i)->m_vNormal);
    }
    EXPECT_EQ(pLoadedSpline->GetLength(), pSpline->GetLength());
    pLoadedSpline->Release();
    pEllipse->Release();
    pSpline->Release();
}

TEST_F(TimeFunctionFileTest, ALongRecordWithoutAStepLoadsWithItsLength)
{
    // 20,000 B-spline keys 10 apart on a line, delta time 0: measured at the fallback step until the
    // budget is spent and by chords after it, the path keeps its length (on a line every sampling
    // measures it exactly).
    constexpr int kKeys = 20000;
    // The same header as the small record, but with step 0 and 20000 keys of 28 bytes each along
    // x.
    std::string record = Int32(1) + Int32(1) + Int32(1) + std::string(1, '\0') + Int32(EGSplineType_BSpline) +
                         Int32(EGMovement_Uniform) + Float(100) + Float(5) + Int32(0) + Float(0) +
                         Int32(kKeys);
    for (int i = 0; i < kKeys; ++i)
        record += Int32(1) + Float(10.0f * i) + Float(0) + Float(0) + Float(0) + Float(0) + Float(0);
    auto* pSpline = static_cast<CGSplineVectorFinction*>(Load(record));
    ASSERT_NE(pSpline, nullptr);
    // The clamped B-spline start sits at 10/6 along x, so the expected length is 10·19999 − 10/6,
    // within 10.
    EXPECT_NEAR(pSpline->GetLength(), 10.0f * (kKeys - 1) - 10.0f / 6.0f, 10.0f);
    // The record's speed is 100, so t = 1000 reaches distance 100000.
    ExpectNear(At(*pSpline, 1000.0f), CGVector3(100000, 0, 0), 1.0f);
    pSpline->Release();
}

TEST_F(TimeFunctionFileTest, FactoryRefusesUnknownKindsAndBadRecords)
{
    // Indices 0 and 1 give IDs 0 and 1; index 2 and index -1 both answer 3.
    const int ids[] = {0, 1, 3, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GETimeFunction_GetClassIDAt(i == 3 ? -1 : i), ids[i]);
    EXPECT_EQ(std::u16string(GETimeFunction_GetClassName(0)), u"Ellipse");
    EXPECT_EQ(std::u16string(GETimeFunction_GetClassName(1)), u"Spline");
    EXPECT_EQ(GETimeFunction_GetClassName(2), nullptr);
    EXPECT_EQ(GETimeFunction_Create(2), nullptr);
    EXPECT_EQ(GETimeFunction_Create(-1), nullptr);

    // A kind of 7 yields nothing after consuming only the kind.
    long long consumed = 0;
    EXPECT_EQ(Load(Int32(7) + Int32(1) + Int32(1), &consumed), nullptr);
    EXPECT_EQ(consumed, 4);

    CGSplineVectorFinction* pSpline =
        MakeSpline(EGSplineType_Linear, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    ASSERT_TRUE(pSpline->CreateParamObject(u"m_pInstantSpeed", 0));
    const std::string record = Record(*pSpline);
    pSpline->Release();

    // Every cut of a good record fails cleanly.
    for (std::size_t size = 0; size < record.size(); ++size)
        EXPECT_EQ(Load(record.substr(0, size)), nullptr) << "cut at " << size;

    // A count beyond the file is refused; one of 0 or less holds no key, and the reading stops in step
    // right behind it (the three keys stay unread).
    const std::size_t countOffset = record.size() - 3 * 28 - 4;
    std::string bigCount = record;
    bigCount.replace(countOffset, 4, Int32(0x7FFFFFFF));
    EXPECT_EQ(Load(bigCount), nullptr);
    // A count of 0 or less loads with no keys, and reading stops right after the count, so the
    // consumed bytes equal countOffset + 4.
    for (std::int32_t count : {0, -2, INT32_MIN})
    {
        std::string noKeys = record;
        noKeys.replace(countOffset, 4, Int32(count));
        CGTimeFunction* pLoaded = Load(noKeys, &consumed);
        ASSERT_NE(pLoaded, nullptr) << count;
        EXPECT_EQ(pLoaded->GetKeyCount(), 0);
        EXPECT_EQ(consumed, static_cast<long long>(countOffset) + 4);
        ExpectNear(At(*pLoaded, 0.0f), CGVector3(0, 0, -1), 0);
        pLoaded->Release();
    }
    // A speed function of an unknown kind.
    const std::size_t speedKindOffset = 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4 + 4;
    std::string badSpeed = record;
    badSpeed.replace(speedKindOffset, 4, Int32(1));
    EXPECT_EQ(Load(badSpeed), nullptr);

    CGFile closed;
    // A file that was never opened makes the factory return null and both Save and Load fail.
    EXPECT_EQ(GETimeFunction_Load(closed), nullptr);
    CGEllipseTimeFinction ellipse;
    EXPECT_FALSE(ellipse.Save(closed));
    EXPECT_FALSE(ellipse.Load(closed));
}
