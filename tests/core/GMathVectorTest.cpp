#include "core/GMatrix.h"
#include "core/GVector.h"

#include <gtest/gtest.h>

using namespace GE20;

namespace
{

void ExpectVec3Near(const CGVector3& v, float x, float y, float z, float fTol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, fTol);
    EXPECT_NEAR(v.y, y, fTol);
    EXPECT_NEAR(v.z, z, fTol);
}

} // namespace

TEST(GMathVector, Normalize3ScalesOrKeepsTinyVectors)
{
    struct Case
    {
        CGVector3 in;
        float fLength;
        CGVector3 out;
    };
    const Case cases[] = {
        {{3, 4, 0}, 5.0f, {0.6f, 0.8f, 0}},
        {{0, 0, -2}, 2.0f, {0, 0, -1}},
        {{0.001f, 0, 0}, 0.0f, {0.001f, 0, 0}}, // squared length below the epsilon: kept
        {{0, 0, 0}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        CGVector3 v = c.in;
        EXPECT_NEAR(v.Normalize(), c.fLength, 1e-5f);
        ExpectVec3Near(v, c.out.x, c.out.y, c.out.z);
    }
}

TEST(GMathVector, Normalize2SameRule)
{
    CGVector2 v(3, 4);
    EXPECT_FLOAT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    CGVector2 tiny(0.002f, 0.001f);
    EXPECT_EQ(tiny.Normalize(), 0.0f);
    EXPECT_EQ(tiny, CGVector2(0.002f, 0.001f));
}

TEST(GMathVector, TruncationCutsTowardZero)
{
    CGVector3 v(2.7f, -2.7f, 0.5f);
    v.TruncateToInt();
    EXPECT_EQ(v, CGVector3(2, -2, 0));
    CGVector2 w(-0.9f, 7.99f);
    w.Truncate();
    EXPECT_EQ(w, CGVector2(0, 7));
}

TEST(GMathVector, MinimizeMaximize)
{
    CGVector2 lo(1, 5), hi(1, 5);
    lo.Minimize(CGVector2(3, -2));
    hi.Maximize(CGVector2(3, -2));
    EXPECT_EQ(lo, CGVector2(1, -2));
    EXPECT_EQ(hi, CGVector2(3, 5));
    lo.MinimizeVec3(CGVector3(-4, 0, -100));
    hi.MaximizeVec3(CGVector3(0, 9, 100));
    EXPECT_EQ(lo, CGVector2(-4, -2));
    EXPECT_EQ(hi, CGVector2(3, 9));
}

TEST(GMathVector, Transform2DUsesRowVectorsWithoutDivision)
{
    CGMatrix4 m;
    m.SetRotationZ(1.5707964f);
    m.m[3][0] = 10;
    m.m[3][1] = 20;
    m.m[0][3] = 5; // the w column plays no part in 2-D transforms
    CGVector2 out;
    CGVector2(1, 0).TransformTo(m, out);
    EXPECT_NEAR(out.x, 10, 1e-5f);
    EXPECT_NEAR(out.y, 21, 1e-5f);
    CGVector2 p(0, 2);
    p.Transform(m);
    EXPECT_NEAR(p.x, 8, 1e-5f);
    EXPECT_NEAR(p.y, 20, 1e-5f);
}

TEST(GMathVector, TransformCoordDividesByWUnlessNearOne)
{
    struct Case
    {
        float fW;
        bool blDivides;
    };
    const Case cases[] = {{1.0f, false}, {1.000005f, false}, {0.999995f, false}, {2.0f, true}, {0.5f, true}};
    for (const Case& c : cases)
    {
        CGMatrix4 m;
        m.SetIdentity();
        m.m[3][3] = c.fW; // the point (2, 4, 6) gets w = fW
        CGVector3 out;
        CGVector3(2, 4, 6).TransformCoordTo(m, out);
        const float k = c.blDivides ? 1.0f / c.fW : 1.0f;
        ExpectVec3Near(out, 2 * k, 4 * k, 6 * k);
    }
    CGMatrix4 t;
    t.SetTranslation(1, 2, 3);
    CGVector3 v(1, 1, 1);
    v.TransformCoord(t);
    EXPECT_EQ(v, CGVector3(2, 3, 4));
}

TEST(GMathVector, PointInTriangle)
{
    const CGVector2 a(0, 0), b(10, 0), c(0, 10);
    struct Case
    {
        CGVector2 p;
        bool blInside;
    };
    const Case cases[] = {
        {{0, 0}, true}, {{10, 0}, true}, {{0, 10}, true},     {{5, 5}, true}, // vertices and hypotenuse
        {{3, 3}, true}, {{5, 0}, true},  {{-0.1f, 1}, false}, {{6, 6}, false}, {{20, 20}, false},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(GEMath_PointInTriangle2D(k.p, a, b, c), k.blInside) << k.p.x << "," << k.p.y;
    }
    // Three collinear points, or one point three times, contain nothing, not even their own points.
    const CGVector2 l0(0, 0), l1(1, 1), l2(2, 2);
    EXPECT_FALSE(GEMath_PointInTriangle2D(CGVector2(1, 1), l0, l1, l2));
    EXPECT_FALSE(GEMath_PointInTriangle2D(l0, l0, l1, l2));
    EXPECT_FALSE(GEMath_PointInTriangle2D(l0, l0, l0, l0));
    // A triangle whose area overflows the float range (sides of 1e10) would take every point near its
    // corner as inside (the inverse of an infinite denominator is 0, and so are u and v): it contains
    // nothing, as a triangle without area.
    const CGVector2 h0(0, 0), h1(1e10f, 0), h2(0, 1e10f);
    for (const CGVector2& p : {CGVector2(-1, -1), CGVector2(-1000, 5), CGVector2(1, 1)})
        EXPECT_FALSE(GEMath_PointInTriangle2D(p, h0, h1, h2)) << p.x << "," << p.y;
    // The 3-D form looks at x and y only.
    EXPECT_TRUE(GEMath_PointInTriangle2D(CGVector3(1, 1, 99), CGVector3(0, 0, 0), CGVector3(10, 0, 5),
                                         CGVector3(0, 10, -5)));
}
