/*
 * Checks the GE20 Bezier and uniform cubic B-spline helpers against known values: endpoints,
 * midpoints from the Bernstein weights, agreement between the float and vector forms and between
 * float forms by value and by address, unclamped parameters, an output that is also an input, and
 * B-spline averages. The helpers Bezier and BezierFloat dispatch by degree over the shared control
 * points P, so each test can loop over degrees.
 */
#include "core/GBezier.h"

#include <gtest/gtest.h>

using namespace GE20;

namespace
{

// Five control points, enough for degree 4; lower degrees use the leading ones.
const CGVector3 P[5] = {{0, 0, 0}, {1, 2, 3}, {2, 0, -1}, {4, 4, 4}, {8, -8, 2}};

// Evaluates the Bezier of the given degree over P[0..degree].
CGVector3 Bezier(int nDegree, float t)
{
    CGVector3 out;
    switch (nDegree)
    {
    case 1:
        return GEMath_Bezier1Vec3(out, P[0], P[1], t);
    case 2:
        return GEMath_Bezier2Vec3(out, P[0], P[1], P[2], t);
    case 3:
        return GEMath_Bezier3Vec3(out, P[0], P[1], P[2], P[3], t);
    default:
        return GEMath_Bezier4Vec3(out, P[0], P[1], P[2], P[3], P[4], t);
    }
}

// Float forms start at degree 2, and any degree other than 2 or 3 falls to degree 4, so f must
// hold five values then.
float BezierFloat(int nDegree, const float* f, float t)
{
    switch (nDegree)
    {
    case 2:
        return GEMath_Bezier2Float(f[0], f[1], f[2], t);
    case 3:
        return GEMath_Bezier3Float(f[0], f[1], f[2], f[3], t);
    default:
        return GEMath_Bezier4Float(f[0], f[1], f[2], f[3], f[4], t);
    }
}

// Componentwise comparison with a 1e-5 tolerance, since the curve arithmetic is in float.
void ExpectNear(const CGVector3& a, const CGVector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(GBezier, EndPointsAndMidPoints)
{
    // The Bernstein weights at t = 1/2: 1/2^n times the binomial coefficients.
    const float mid[5][5] = {
        {},
        {0.5f, 0.5f},
        {0.25f, 0.5f, 0.25f},
        {0.125f, 0.375f, 0.375f, 0.125f},
        {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f},
    };
    for (int n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE(n);
        // Every degree passes through its first and last control point at t = 0 and t = 1.
        ExpectNear(Bezier(n, 0.0f), P[0]);
        ExpectNear(Bezier(n, 1.0f), P[n]);
        CGVector3 expected;
        for (int i = 0; i <= n; ++i)
        {
            // For degree 2 this sums P0/4 + P1/2 + P2/4 = (1, 1, 1.25).
            expected += P[i] * mid[n][i];
        }
        ExpectNear(Bezier(n, 0.5f), expected);
    }
}

TEST(GBezier, FloatFormsMatchTheVectorForms)
{
    float xs[5];
    for (int i = 0; i < 5; ++i)
    {
        // The y coordinates, so each float result must match the vector curve's y.
        xs[i] = P[i].y;
    }
    for (int n = 2; n <= 4; ++n)
    {
        for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f})
        {
            EXPECT_NEAR(BezierFloat(n, xs, t), Bezier(n, t).y, 1e-5f) << n << " " << t;
        }
    }
    EXPECT_FLOAT_EQ(GEMath_Bezier2Float(1, 5, 3, 0), 1);
    // At t = 1 the degree-4 form gives its last value, 7, as the degree-2 form gives its first at
    // t = 0.
    EXPECT_FLOAT_EQ(GEMath_Bezier4Float(1, 5, 3, 2, 7, 1), 7);
}

TEST(GBezier, FloatFormsByAddressMatchTheFormsByValue)
{
    struct Case
    {
        int degree;
        float points[5];
        float t;
        float value;
    };
    // Degree 3 over 0, 3, 3, 0 at t = 1/2 weighs the middle two by 3/8 each: 2 * 3 * 0.375 = 2.25;
    // constant points give that constant at any t.
    const Case cases[] = {
        {2, {0, 10, 0}, 0.5f, 5},       {2, {1, 5, 3}, 0.0f, 1},        {3, {2, 4, 4, 8}, 1.0f, 8},
        {3, {0, 3, 3, 0}, 0.5f, 2.25f}, {4, {1, 1, 1, 1, 1}, 0.37f, 1}, {4, {1, 1, 1, 1, 1}, 0.81f, 1},
        {4, {1, 5, 3, 2, 7}, 1.0f, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << " t=" << c.t);
        const float* p = c.points;
        float byAddress = 0.0f;
        switch (c.degree)
        {
        case 2:
            byAddress = GEMath_Bezier2Float(&p[0], &p[1], &p[2], c.t);
            break;
        case 3:
            byAddress = GEMath_Bezier3Float(&p[0], &p[1], &p[2], &p[3], c.t);
            break;
        default:
            byAddress = GEMath_Bezier4Float(&p[0], &p[1], &p[2], &p[3], &p[4], c.t);
            break;
        }
        EXPECT_NEAR(byAddress, c.value, 1e-5f);
        // Exact equality: both forms must compute identically, not merely closely.
        EXPECT_EQ(byAddress, BezierFloat(c.degree, c.points, c.t));
    }
    // A missing value reads as 0.
    const float ten = 10.0f;
    // With the nulls as 0, the middle weight 0.5 at t = 1/2 gives 10 * 0.5 = 5.
    EXPECT_FLOAT_EQ(GEMath_Bezier2Float(nullptr, &ten, nullptr, 0.5f), 5.0f);
}

TEST(GBezier, ParameterIsNotClampedAndOutputMayAliasAnInput)
{
    CGVector3 out;
    // t = 2 extrapolates past the end: 0 + 2 * (10, 20, 30).
    GEMath_Bezier1Vec3(out, CGVector3(0, 0, 0), CGVector3(10, 20, 30), 2.0f);
    EXPECT_EQ(out, CGVector3(20, 40, 60));
    GEMath_Bezier1Vec3(out, CGVector3(0, 0, 0), CGVector3(10, 20, 30), -0.5f);
    EXPECT_EQ(out, CGVector3(-5, -10, -15));

    CGVector3 a(0, 0, 0), b(2, 2, 2), c(4, 0, 0);
    // a is both output and first point, and the result a/4 + b/2 + c/4 = (0 + 1 + 1, 1, 1) uses
    // a's value from before it was overwritten.
    GEMath_Bezier2Vec3(a, a, b, c, 0.5f);
    EXPECT_EQ(a, CGVector3(2, 1, 1));
}

TEST(GBezier, UniformCubicBSpline)
{
    // Constant control values give that constant; the ends are the (1, 4, 1) / 6 averages.
    for (float u : {0.0f, 0.3f, 1.0f})
    {
        EXPECT_NEAR(GEMath_BSplineFloat(5, 5, 5, 5, u), 5, 1e-5f);
    }
    // At u = 0 the weights 1, 4, 1 fall on the first three values 0, 6, 12, and at u = 1 on the
    // last three, 6, 12, 0.
    EXPECT_NEAR(GEMath_BSplineFloat(0, 6, 12, 0, 0), (0 + 24 + 12) / 6.0f, 1e-5f);
    EXPECT_NEAR(GEMath_BSplineFloat(0, 6, 12, 0, 1), (6 + 48 + 0) / 6.0f, 1e-5f);
    // Evenly spaced points on a line are followed linearly.
    CGVector3 out;
    GEMath_BSplineVec3(out, CGVector3(0, 0, 0), CGVector3(1, 2, 3), CGVector3(2, 4, 6), CGVector3(3, 6, 9),
                       0.5f);
    // Halfway between the two inner points (1, 2, 3) and (2, 4, 6).
    ExpectNear(out, CGVector3(1.5f, 3, 4.5f));
}
