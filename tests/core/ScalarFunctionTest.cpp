#include "core/ScalarFunction.h"

#include <cmath>
#include <cstdint>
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
// A spline of the type over [min, max] with the keys given, in increasing x. Appended keys sit at
// max x, so the middle keys are moved into place from left to right.
CGSplineScalarFinction* MakeFunction(int type, const std::vector<CGVector2>& keys, float minX = 0.0f,
                                     float maxX = 1.0f)
{
    auto* pFunction = new CGSplineScalarFinction();
    pFunction->SetRange(minX, maxX);
    pFunction->SetSplineType(type);
    const int nCount = static_cast<int>(keys.size());
    for (int i = 0; i < nCount; ++i)
        pFunction->AddArrayElement(u"m_arrPoints");
    for (int i = 0; i < nCount; ++i)
        EXPECT_TRUE(pFunction->SetKey(i, keys[static_cast<std::size_t>(i)])) << "key " << i;
    return pFunction;
}

std::string Int32(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}
std::string Float(float value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}
// A record of a spline scalar function.
std::string SplineRecord(int type, float minX, float maxX, float step, const std::vector<CGVector2>& keys,
                         bool norm = false)
{
    std::string bytes = Int32(0) + Int32(1) + std::string(1, norm ? '\1' : '\0') + Float(minX) + Float(maxX) +
                        Float(step) + Int32(1) + Int32(type) + Int32(static_cast<std::int32_t>(keys.size()));
    for (const CGVector2& key : keys)
        bytes += Float(key.x) + Float(key.y);
    return bytes;
}

class ScalarFunctionFileTest : public ::testing::Test
{
protected:
    std::u16string PathOf(const char* pszName) const { return Utf8ToUtf16((m_dir / pszName).string()); }
    std::string Record(CGScalarFunction& function)
    {
        CGFile file;
        if (!file.Create(PathOf("record.bin").c_str()))
            return {};
        EXPECT_TRUE(function.Save(file));
        file.Close();
        return m_dir.Read("record.bin");
    }
    CGScalarFunction* Load(const std::string& bytes, DWORD* pPosition = nullptr)
    {
        if (!m_dir.Write("load.bin", bytes))
            return nullptr;
        CGFile file;
        if (!file.Open(PathOf("load.bin").c_str(), GENERIC_READ))
            return nullptr;
        CGScalarFunction* pFunction = GEScalarFunction_Load(file);
        if (pPosition)
            *pPosition = SetFilePointer(file.GetHandle(), 0, nullptr, FILE_CURRENT);
        return pFunction;
    }

    TempDir m_dir;
};
} // namespace

TEST(ScalarFunctionTest, LinearValuesAndIntegral)
{
    CGSplineScalarFinction* pFunction = MakeFunction(EGSplineType_Linear, {{0, 0}, {1, 2}});
    struct Case
    {
        float x;
        float y;
        float integral;
    };
    const Case cases[] = {
        {-0.5f, 0.0f, 0.0f},  {0.0f, 0.0f, 0.0f}, {0.05f, 0.1f, 0.0f}, {0.25f, 0.5f, 0.04f},
        {0.55f, 1.1f, 0.25f}, {1.0f, 2.0f, 1.0f}, {1.5f, 0.0f, 1.0f}, // past the range: the whole integral
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_NEAR(pFunction->Evaluate(c.x), c.y, 1e-5f);
        EXPECT_NEAR(pFunction->Integrate(c.x), c.integral, 1e-4f);
    }
    // The table is rebuilt from empty on every look-up: one entry per step of the range.
    EXPECT_EQ(pFunction->GetIntegralCount(), 10);
    CEditParamValue value;
    ASSERT_TRUE(pFunction->GetParam(u"m_fIntegral", value));
    EXPECT_EQ(value.m_nType, EGParamType_Float);
    EXPECT_NEAR(value.m_fValue, 1.0f, 1e-4f);
    EXPECT_EQ(pFunction->GetIntegralCount(), 10);
    EXPECT_FALSE(pFunction->SetParam(u"m_fIntegral", value));

    // After a key change a look-up past the range reads the table as last built; a look-up inside the
    // range builds it anew.
    EXPECT_TRUE(pFunction->SetKey(1, CGVector2(1.0f, 4.0f)));
    EXPECT_NEAR(pFunction->Integrate(2.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(pFunction->Integrate(1.0f), 2.0f, 1e-3f);
    EXPECT_NEAR(pFunction->Integrate(2.0f), 2.0f, 1e-3f);
    // Range and step edits store the value only: past the new range the old table is read.
    value.SetFloat(0.5f);
    EXPECT_TRUE(pFunction->SetParam(u"m_fMaxX", value));
    EXPECT_TRUE(pFunction->SetParam(u"m_fIntegralStep", value));
    EXPECT_TRUE(pFunction->IsIntegralValid());
    EXPECT_NEAR(pFunction->Integrate(0.7f), 2.0f, 1e-3f);
    pFunction->SetRange(0.0f, 0.25f);
    EXPECT_TRUE(pFunction->IsIntegralValid());
    EXPECT_NEAR(pFunction->Integrate(0.3f), 2.0f, 1e-3f);

    CGVector2 vTangent;
    pFunction->GetTangent(vTangent, 0.5f);
    EXPECT_NEAR(vTangent.Length(), 1.0f, 1e-5f);
    pFunction->Release();
}

// The table walks the whole range at the step however long the range is; only a walk that the
// budget cannot hold stops where the budget runs out.
TEST(ScalarFunctionTest, IntegralTableCoversTheRangeWithinTheBudget)
{
    CGSplineScalarFinction* pFlat = MakeFunction(EGSplineType_Linear, {{0, 1}, {20000, 1}}, 0.0f, 20000.0f);
    pFlat->SetIntegralStep(1.0f);
    std::int64_t before = CGWorkMeter::Read();
    // Single-precision sums: within 1 %.
    EXPECT_NEAR(pFlat->Integrate(15000.0f), 15000.0f, 150.0f);
    const std::int64_t subSteps = CGWorkMeter::Read() - before;
    EXPECT_NEAR(static_cast<double>(subSteps), 200000.0, 2000.0);
    EXPECT_EQ(pFlat->GetIntegralCount(), subSteps / 10);
    pFlat->Release();

    CGSplineScalarFinction* pWide = MakeFunction(EGSplineType_Linear, {{0, 1}, {1e9f, 1}}, 0.0f, 1e9f);
    before = CGWorkMeter::Read();
    EXPECT_NEAR(pWide->Integrate(1000.0f), 1000.0f, 10.0f);
    EXPECT_EQ(CGWorkMeter::Read() - before, CGWorkBudget::UNITS);
    EXPECT_EQ(pWide->GetIntegralCount(), CGWorkBudget::UNITS / 10);
    // Past the walk's end the table holds no entry; past the range the last entry is read.
    EXPECT_EQ(pWide->Integrate(5e8f), 0.0f);
    EXPECT_GT(pWide->Integrate(2e9f), 0.0f);
    pWide->Release();
}

// A sub-step that no longer moves u (lost in the rounding of u) ends the walk at once; the table holds
// the entries reached up to there, and a look-up past them answers 0.
TEST(ScalarFunctionTest, IntegralWalkEndsWhereTheSubStepIsLost)
{
    const struct
    {
        const char* what;
        float minX;
        float maxX;
        float step;
        std::int64_t subSteps;
        int entries;
    } cases[] = {
        // 0.01 is lost against 1e8 (8 apart) at the first sub-step.
        {"lost at once", 1e8f, 1e8f + 64.0f, 0.1f, 0, 0},
        // Sub-steps of 1 reach 2^24, where the next one is lost (2 apart): 100 sub-steps, 10 entries.
        {"lost on the way", 16777116.0f, 16777316.0f, 10.0f, 100, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGSplineScalarFinction* pFlat =
            MakeFunction(EGSplineType_Linear, {{c.minX, 1}, {c.maxX, 1}}, c.minX, c.maxX);
        pFlat->SetIntegralStep(c.step);
        const std::int64_t before = CGWorkMeter::Read();
        CEditParamValue value;
        ASSERT_TRUE(pFlat->GetParam(u"m_fIntegral", value));
        EXPECT_EQ(CGWorkMeter::Read() - before, c.subSteps);
        EXPECT_EQ(pFlat->GetIntegralCount(), c.entries);
        EXPECT_EQ(value.m_fValue, 0.0f) << "max x lies past the entries reached";
        pFlat->Release();
    }
    // What was reached reads as it was summed: 50 sub-steps of 1 under a value of 1.
    CGSplineScalarFinction* pFlat =
        MakeFunction(EGSplineType_Linear, {{16777116.0f, 1}, {16777316.0f, 1}}, 16777116.0f, 16777316.0f);
    pFlat->SetIntegralStep(10.0f);
    EXPECT_EQ(pFlat->Integrate(16777166.0f), 50.0f);
    pFlat->Release();
}

TEST(ScalarFunctionTest, CurveTypes)
{
    struct Case
    {
        const char* what;
        int type;
        std::vector<CGVector2> keys;
        float x;
        float y;
    };
    const Case cases[] = {
        {"quadratic middle", EGSplineType_BezierQuadratic, {{0, 0}, {0.5f, 1}, {1, 0}}, 0.5f, 0.5f},
        {"quadratic end", EGSplineType_BezierQuadratic, {{0, 0}, {0.5f, 1}, {1, 3}}, 1.0f, 3.0f},
        // Only the end keys' x take part: the parameter is x itself here.
        {"cubic middle", EGSplineType_BezierCubic, {{0, 0}, {0.1f, 1}, {0.2f, 1}, {1, 0}}, 0.5f, 0.75f},
        {"quartic flat",
         EGSplineType_BezierQuartic,
         {{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {1, 1}},
         0.3f,
         1.0f},
        {"two cubic segments",
         EGSplineType_BezierCubic,
         {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.5f, 4}, {0.6f, 4}, {0.7f, 4}, {1, 4}},
         0.75f,
         4.0f},
        {"linear third segment",
         EGSplineType_Linear,
         {{0, 0}, {0.25f, 1}, {0.5f, 1}, {0.75f, 3}, {1, 3}},
         0.625f,
         2.0f},
        // Inner segments of a flat B-spline are flat; key -1 counts as (0, 0) at the start.
        {"b-spline inner", EGSplineType_BSpline, {{0, 5}, {0.3f, 5}, {0.6f, 5}, {1, 5}}, 0.45f, 5.0f},
        {"b-spline start", EGSplineType_BSpline, {{0, 5}, {0.3f, 5}, {0.6f, 5}, {1, 5}}, 0.0f, 25.0f / 6.0f},
        {"unknown type", 7, {{0, 5}, {1, 5}}, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGSplineScalarFinction* pFunction = MakeFunction(c.type, c.keys);
        EXPECT_NEAR(pFunction->Evaluate(c.x), c.y, 1e-5f);
        pFunction->Release();
    }
}

TEST(ScalarFunctionTest, SetKeyKeepsTheKeysInOrder)
{
    struct Case
    {
        int index;
        CGVector2 point;
        bool stored;
        CGVector2 key;        // the key afterwards
        bool integralCleared; // only middle keys and keys that do not exist clear the table's state
    };
    const Case cases[] = {
        {0, {0.3f, 5}, true, {0, 5}, false},     // the first key stays at min x
        {2, {0.2f, 7}, true, {1, 7}, false},     // the last key stays at max x
        {1, {0.7f, 3}, true, {0.7f, 3}, true},   // strictly between its neighbours
        {1, {1.0f, 3}, false, {0.5f, 1}, true},  // on a neighbour: stays
        {1, {-0.2f, 3}, false, {0.5f, 1}, true}, // outside: stays
        {3, {0.5f, 3}, false, {0.5f, 1}, true},  // no such key (key 1 shown)
        {-1, {0.5f, 3}, false, {0.5f, 1}, true}, // no such key (key 1 shown)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        CGSplineScalarFinction* pFunction = MakeFunction(EGSplineType_Linear, {{0, 0}, {0.5f, 1}, {1, 2}});
        pFunction->Integrate(0.5f);
        ASSERT_TRUE(pFunction->IsIntegralValid());
        EXPECT_EQ(pFunction->SetKey(c.index, c.point), c.stored);
        EXPECT_EQ(pFunction->IsIntegralValid(), !c.integralCleared);
        CGVector2 key;
        ASSERT_TRUE(pFunction->GetKey(c.index >= 0 && c.index < 3 ? c.index : 1, key));
        EXPECT_EQ(key, c.key);
        pFunction->Release();
    }
}

TEST(ScalarFunctionTest, DegenerateFunctionsStillAnswer)
{
    // Keys with equal x, a step of 0 or less, ranges too wide for the step: no hang, no NaN.
    struct Case
    {
        const char* what;
        int type;
        std::vector<CGVector2> keys; // stored as given
        float minX;
        float maxX;
        float step;
    };
    const float fNaN = std::nanf("");
    const Case cases[] = {
        {"no keys", EGSplineType_Linear, {}, 0, 1, 0.1f},
        {"one key", EGSplineType_BSpline, {{0, 1}}, 0, 1, 0.1f},
        {"equal x linear",
         EGSplineType_Linear,
         {{0, 0}, {0.5f, 1}, {0.5f, 2}, {0.5f, 3}, {1, 3}},
         0,
         1,
         0.1f},
        {"equal x bezier", EGSplineType_BezierQuadratic, {{0.5f, 0}, {0.5f, 1}, {0.5f, 2}}, 0, 1, 0.1f},
        {"equal x b-spline", EGSplineType_BSpline, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, 0, 1, 0.1f},
        {"step 0", EGSplineType_Linear, {{0, 0}, {1, 1}}, 0, 1, 0.0f},
        {"negative step", EGSplineType_Linear, {{0, 0}, {1, 1}}, 0, 1, -0.1f},
        {"step not a number", EGSplineType_Linear, {{0, 0}, {1, 1}}, 0, 1, fNaN},
        {"step lost against x", EGSplineType_Linear, {{1e7f, 0}, {1e7f + 100, 1}}, 1e7f, 1e7f + 100, 1e-3f},
        {"very wide range", EGSplineType_Linear, {{0, 1}, {1e9f, 1}}, 0, 1e9f, 0.1f},
        {"empty range", EGSplineType_Linear, {{1, 1}, {0, 1}}, 1, 0, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = SplineRecord(c.type, c.minX, c.maxX, c.step, c.keys);
        TempDir dir;
        ASSERT_TRUE(dir.Write("f.bin", bytes));
        CGFile file;
        ASSERT_TRUE(file.Open(Utf8ToUtf16((dir / "f.bin").string()).c_str(), GENERIC_READ));
        CGScalarFunction* pFunction = GEScalarFunction_Load(file);
        ASSERT_NE(pFunction, nullptr);
        for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            const float x = c.minX + (c.maxX - c.minX) * f;
            EXPECT_TRUE(std::isfinite(pFunction->Evaluate(x))) << x;
            EXPECT_TRUE(std::isfinite(pFunction->Integrate(x))) << x;
        }
        EXPECT_TRUE(std::isfinite(pFunction->Integrate(c.maxX + 1.0f)));
        EXPECT_LE(static_cast<CGSplineScalarFinction*>(pFunction)->GetIntegralCount(),
                  CGWorkBudget::UNITS / 10);
        pFunction->Release();
    }
}

TEST(ScalarFunctionTest, PropertiesAndKeyArray)
{
    CGBaseScalarFunction base;
    CGSplineScalarFinction spline;
    EXPECT_EQ(base.GetParamCount(), 8);
    EXPECT_EQ(spline.GetParamCount(), 12);
    EXPECT_EQ(std::u16string(spline.GetParamName(8)), u"Spline Scalar Function");
    EXPECT_EQ(std::u16string(spline.GetParamName(11)), u"__Spline Scalar Function");
    EXPECT_EQ(spline.GetParamType(u"m_fMinX"), EGParamType_Float);
    EXPECT_EQ(spline.GetParamType(u"m_arrPoints"), EGParamType_Array);
    EXPECT_EQ(std::u16string(spline.GetParamDisplayName(u"m_fIntegral")), u"Integral[Read Only]");
    EXPECT_EQ(spline.GetEnumCount(u"m_nSplineType"), 5);
    EXPECT_EQ(spline.GetEnumCount(u"m_fMinX"), -1);
    EXPECT_EQ(std::u16string(spline.GetEnumNames(u"m_nSplineType")[3]), u"Bezier quartic");

    CEditParamValue value;
    ASSERT_TRUE(spline.GetParam(u"m_nCLSID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"Spline");
    EXPECT_FALSE(spline.SetParam(u"m_nCLSID", value));
    ASSERT_TRUE(spline.GetParam(u"m_nSplineType", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    value.SetInt(3);
    EXPECT_FALSE(spline.SetParam(u"m_fMaxX", value)); // an int for a float member
    EXPECT_TRUE(spline.SetParam(u"m_nSplineType", value));
    EXPECT_EQ(spline.GetSplineType(), 3);
    value.SetFloat(10.0f);
    EXPECT_TRUE(spline.SetParam(u"m_fMaxX", value));
    float fMin, fMax, fStep;
    spline.GetRange(fMin, fMax, fStep);
    EXPECT_EQ(fMax, 10.0f);
    EXPECT_EQ(fStep, 0.1f);
    base.GetRange(fMin, fMax, fStep);
    EXPECT_EQ(fMax, 0.0f);

    CEditParams* pInterface = spline.QueryInterface(EGInterfaceID_ScalarFunction);
    EXPECT_EQ(pInterface, &spline);
    pInterface->Release();
    EXPECT_EQ(spline.QueryInterface(EGInterfaceID_TimeFunction), nullptr);

    // New keys: min x first, then a tenth of the way from the last key to max x (pinned when last).
    EXPECT_EQ(spline.AddArrayElement(u"m_arrPoints"), 0);
    EXPECT_EQ(spline.AddArrayElement(u"m_arrPoints"), 1);
    EXPECT_EQ(spline.AddArrayElement(u"m_nSplineType"), -1);
    EXPECT_EQ(spline.GetArrayElementType(u"m_arrPoints"), EGParamType_Vector2);
    ASSERT_TRUE(spline.GetArrayElement(u"m_arrPoints", 1, value));
    EXPECT_EQ(value.m_nType, EGParamType_Vector2);
    EXPECT_EQ(value.m_vVector2, CGVector2(10, 0));
    value.SetVector2(CGVector2(4, 6));
    EXPECT_TRUE(spline.SetArrayElement(u"m_arrPoints", 1, value));
    CGVector2 key;
    spline.GetKey(1, key);
    EXPECT_EQ(key, CGVector2(10, 6));
    EXPECT_TRUE(spline.InsertArrayElement(u"m_arrPoints", 1));
    EXPECT_EQ(spline.GetArraySize(u"m_arrPoints"), 3);
    EXPECT_TRUE(spline.SwapArrayElements(u"m_arrPoints", 1, 2));
    EXPECT_TRUE(spline.RemoveArrayElement(u"m_arrPoints", 2));
    EXPECT_FALSE(spline.RemoveArrayElement(u"m_arrPoints", 2));
    EXPECT_TRUE(spline.ClearArray(u"m_arrPoints"));
    EXPECT_EQ(spline.GetKeyCount(), 0);
    EXPECT_EQ(spline.GetMaxKeyCount(), 0);
    EXPECT_EQ(base.GetMaxKeyCount(), 0x7FFFFFFF);
}

TEST_F(ScalarFunctionFileTest, RecordsReadBackEqual)
{
    CGSplineScalarFinction* pFunction =
        MakeFunction(EGSplineType_BezierQuadratic, {{-1, 0.5f}, {0.5f, 2}, {3, -1}}, -1.0f, 3.0f);
    pFunction->SetIntegralStep(0.25f);
    CEditParamValue norm;
    norm.SetBool(true);
    ASSERT_TRUE(pFunction->SetParam(u"m_blNormInterval", norm));
    const std::string record = Record(*pFunction);
    EXPECT_EQ(record, SplineRecord(EGSplineType_BezierQuadratic, -1.0f, 3.0f, 0.25f,
                                   {{-1, 0.5f}, {0.5f, 2}, {3, -1}}, true));

    CGScalarFunction* pLoaded = Load(record);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(Record(*pLoaded), record);
    for (float x : {-1.0f, 0.0f, 1.5f, 3.0f})
    {
        EXPECT_EQ(pLoaded->Evaluate(x), pFunction->Evaluate(x));
        EXPECT_EQ(pLoaded->Integrate(x), pFunction->Integrate(x));
    }
    // Loading replaces the keys a function had.
    pLoaded->AddArrayElement(u"m_arrPoints");
    TempDir dir;
    ASSERT_TRUE(dir.Write("again.bin", record.substr(4)));
    CGFile file;
    ASSERT_TRUE(file.Open(Utf8ToUtf16((dir / "again.bin").string()).c_str(), GENERIC_READ));
    ASSERT_TRUE(pLoaded->Load(file));
    EXPECT_EQ(pLoaded->GetKeyCount(), 3);
    pLoaded->Release();
    pFunction->Release();
}

TEST_F(ScalarFunctionFileTest, FactoryRefusesUnknownKindsAndBadRecords)
{
    EXPECT_EQ(GEScalarFunction_GetClassIDAt(0), 0);
    EXPECT_EQ(GEScalarFunction_GetClassIDAt(1), 2);
    EXPECT_EQ(GEScalarFunction_GetClassIDAt(-1), 2);
    EXPECT_EQ(std::u16string(GEScalarFunction_GetClassName(0)), u"Spline");
    EXPECT_EQ(GEScalarFunction_GetClassName(1), nullptr);
    EXPECT_EQ(GEScalarFunction_Create(1), nullptr);
    CGScalarFunction* pNew = GEScalarFunction_Create(0);
    ASSERT_NE(pNew, nullptr);
    float fMin, fMax, fStep;
    pNew->GetRange(fMin, fMax, fStep);
    EXPECT_EQ(fMin, 0.0f);
    EXPECT_EQ(fMax, 1.0f);
    pNew->Release();

    // A kind of 1 yields nothing after consuming only the kind.
    DWORD position = 0;
    EXPECT_EQ(Load(Int32(1) + Int32(1), &position), nullptr);
    EXPECT_EQ(position, 4u);

    const std::string record = SplineRecord(EGSplineType_Linear, 0, 1, 0.1f, {{0, 0}, {0.5f, 1}, {1, 2}});
    for (std::size_t size = 0; size < record.size(); ++size)
        EXPECT_EQ(Load(record.substr(0, size)), nullptr) << "cut at " << size;
    std::string bigCount = record;
    bigCount.replace(record.size() - 3 * 8 - 4, 4, Int32(0x20000000));
    EXPECT_EQ(Load(bigCount), nullptr);
    // A count of 0 or less holds no key, and the reading stops in step right behind it.
    for (std::int32_t count : {0, -1, INT32_MIN})
    {
        std::string noKeys = record;
        noKeys.replace(record.size() - 3 * 8 - 4, 4, Int32(count));
        CGScalarFunction* pLoaded = Load(noKeys, &position);
        ASSERT_NE(pLoaded, nullptr) << count;
        EXPECT_EQ(pLoaded->GetKeyCount(), 0);
        EXPECT_EQ(position, record.size() - 3 * 8);
        pLoaded->Release();
    }

    CGFile closed;
    EXPECT_EQ(GEScalarFunction_Load(closed), nullptr);
    CGSplineScalarFinction spline;
    EXPECT_FALSE(spline.Save(closed));
    EXPECT_FALSE(spline.Load(closed));
}
