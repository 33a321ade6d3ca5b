/*
 * Checks the 4x4 matrix type through its builders, multiplication, inversion and orthographic
 * projection, mostly by pushing points through a matrix and comparing with hand-built
 * expectations. The matrices act on row vectors: a translation sits in row 3 (m[3][0..2]), and
 * a.Multiply(b, out) applies a first, then b. Small helpers build the identity and apply a matrix
 * to a point. Results of trigonometric builders and inversion are compared element by element
 * within a tolerance, since they are not exact in float.
 */
#include "core/GMatrix.h"

#include <gtest/gtest.h>

using namespace GE20;

namespace
{

// The float nearest to half of pi, so a quarter turn gives sine near 1 and cosine near but not
// exactly 0; the rotation checks therefore use tolerances rather than exact equality.
constexpr float kHalfPi = 1.5707964f;

// Compares all 16 elements with an absolute tolerance; each mismatch prints its row and column
// digits, so "element 21" is row 2, column 1.
void ExpectMatrixNear(const CGMatrix4& a, const CGMatrix4& b, float fTol = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(a.m[i][j], b.m[i][j], fTol) << "element " << i << j;
        }
    }
}

// Needed because a default-constructed CGMatrix4 is all zeros, as the last check of
// BuildersOverwriteEverything relies on.
CGMatrix4 Identity()
{
    CGMatrix4 m;
    m.SetIdentity();
    return m;
}

// Goes through TransformCoordTo, so the result is the point after division by w whenever w is not
// close to 1.
CGVector3 Apply(const CGMatrix4& m, const CGVector3& v)
{
    CGVector3 out;
    v.TransformCoordTo(m, out);
    return out;
}

} // namespace

// Every element is first set to 7, so a builder that wrote only its own non-zero elements would
// leave sevens behind and fail the comparisons.
TEST(GMathMatrix, BuildersOverwriteEverything)
{
    CGMatrix4 m;
    for (auto& row : m.m)
    {
        for (float& e : row)
        {
            e = 7;
        }
    }
    // SetScaling must also clear every off-diagonal element and set m[3][3] to 1, matching the
    // zero-initialised expected matrix.
    m.SetScaling(2, 3, 4);
    CGMatrix4 expected;
    expected.m[0][0] = 2;
    expected.m[1][1] = 3;
    expected.m[2][2] = 4;
    expected.m[3][3] = 1;
    EXPECT_EQ(m, expected);

    // Translation lands in row 3 because of the row-vector convention: (x, y, z, 1) times the
    // matrix adds row 3 to the point.
    m.SetTranslationVec(CGVector3(5, 6, 7));
    expected = Identity();
    expected.m[3][0] = 5;
    expected.m[3][1] = 6;
    expected.m[3][2] = 7;
    EXPECT_EQ(m, expected);

    // Each axis fills a column rather than a row: the first axis (1, 2, 3) becomes column 0, as
    // the expected table shows, with the w row and column taken from the identity.
    m.SetFromAxes(CGVector3(1, 2, 3), CGVector3(4, 5, 6), CGVector3(7, 8, 9));
    const float axes[4][4] = {{1, 4, 7, 0}, {2, 5, 8, 0}, {3, 6, 9, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_EQ(m.m[i][j], axes[i][j]);
        }
    }
    // SetZero must clear m[3][3] too, even though every builder before it set that element to 1.
    m.SetZero();
    EXPECT_EQ(m, CGMatrix4());
}

TEST(GMathMatrix, RotationZAndItsInverse)
{
    CGMatrix4 r, ri, product;
    // With row vectors, (1, 0, 0) picks out row 0, which is (cos, sin, 0), so the point turns to
    // about (0, 1, 0).
    r.SetRotationZ(kHalfPi);
    EXPECT_NEAR(r.m[0][1], 1.0f, 1e-6f); // m01 = sin
    EXPECT_NEAR(r.m[1][0], -1.0f, 1e-6f);
    const CGVector3 p = Apply(r, CGVector3(1, 0, 0));
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    // The opposite quarter turn; r times ri must come back to the identity within the default
    // tolerance.
    ri.SetRotationZInverse(kHalfPi);
    r.Multiply(ri, product);
    ExpectMatrixNear(product, Identity());
}

TEST(GMathMatrix, MultiplyAppliesThisFirstAndAllowsAliasing)
{
    CGMatrix4 s, t, st, ts;
    s.SetScaling(2, 2, 2);
    t.SetTranslation(10, 0, 0);
    // st is s times t: (1, 0, 0) is scaled to (2, 0, 0) and then moved to (12, 0, 0), while ts
    // moves it to (11, 0, 0) first and scales that to (22, 0, 0).
    s.Multiply(t, st);
    t.Multiply(s, ts);
    EXPECT_EQ(Apply(st, CGVector3(1, 0, 0)), CGVector3(12, 0, 0)); // scaled, then moved
    EXPECT_EQ(Apply(ts, CGVector3(1, 0, 0)), CGVector3(22, 0, 0)); // moved, then scaled

    // The output may be either operand: each aliased product must still equal st, so the multiply
    // may not overwrite an operand it has yet to read.
    CGMatrix4 a = s;
    a.Multiply(t, a); // out is the left operand
    EXPECT_EQ(a, st);
    CGMatrix4 b = t;
    s.Multiply(b, b); // out is the right operand
    EXPECT_EQ(b, st);
    CGMatrix4 c = s;
    // MultiplyInPlace(t) sets c to c times t, the same order as Multiply with c on the left.
    c.MultiplyInPlace(t);
    EXPECT_EQ(c, st);
}

TEST(GMathMatrix, ScaleRotationTranslationMatchesTheProduct)
{
    const CGVector3 scale(2, 3, 4), angles(0.3f, -0.7f, 1.1f), trans(5, -6, 7);
    CGMatrix4 srt;
    srt.SetScaleRotationTranslation(scale, angles, trans);

    // scale x rotation about X x rotation about Y x rotation about Z, then the translation.
    CGMatrix4 s, rx, ry, rz, t, m;
    s.SetScaling(scale.x, scale.y, scale.z);
    rx.SetIdentity();
    // rx and ry are written out element by element: sine above the diagonal at m[1][2] for X, and
    // below it at m[2][0] for Y.
    rx.m[1][1] = std::cos(angles.x);
    rx.m[1][2] = std::sin(angles.x);
    rx.m[2][1] = -std::sin(angles.x);
    rx.m[2][2] = std::cos(angles.x);
    ry.SetIdentity();
    ry.m[0][0] = std::cos(angles.y);
    ry.m[0][2] = -std::sin(angles.y);
    ry.m[2][0] = std::sin(angles.y);
    ry.m[2][2] = std::cos(angles.y);
    rz.SetRotationZ(angles.z);
    t.SetTranslationVec(trans);
    // The product is chained left to right, so the scale acts first, then the X, Y and Z
    // rotations, and the translation last; the combined builder must match it within 1e-5.
    s.Multiply(rx, m);
    m.MultiplyInPlace(ry);
    m.MultiplyInPlace(rz);
    m.MultiplyInPlace(t);
    ExpectMatrixNear(srt, m);
}

TEST(GMathMatrix, InvertGivesTheInverse)
{
    CGMatrix4 t;
    t.SetTranslation(3, -4, 5);
    // Invert works in place and reports success, so the copy keeps t for later comparison.
    CGMatrix4 inv = t;
    ASSERT_TRUE(inv.Invert());
    CGMatrix4 expected;
    expected.SetTranslation(-3, 4, -5);
    ExpectMatrixNear(inv, expected);

    CGMatrix4 general;
    general.SetScaleRotationTranslation(CGVector3(2, 0.5f, 3), CGVector3(0.2f, 0.4f, -1.3f),
                                        CGVector3(7, 8, 9));
    // A non-zero fourth column makes the matrix non-affine, so only a full 4x4 inverse works; it
    // is checked from both sides with a looser 1e-4 because the rounding errors add up.
    general.m[0][3] = 0.25f; // a projective column too
    CGMatrix4 g = general, product;
    ASSERT_TRUE(g.Invert());
    general.Multiply(g, product);
    ExpectMatrixNear(product, Identity(), 1e-4f);
    g.Multiply(general, product);
    ExpectMatrixNear(product, Identity(), 1e-4f);
}

TEST(GMathMatrix, InvertRefusesSingularMatrices)
{
    // Together with the 0.00002 case below, this pins the threshold: a determinant equal to the
    // epsilon is refused, while twice it is accepted.
    CGMatrix4 tiny; // determinant exactly the epsilon
    tiny.SetScaling(0.00001f, 1, 1);
    CGMatrix4 zero;
    CGMatrix4 twoEqualRows;
    twoEqualRows.SetIdentity();
    // Row 1 becomes (1, 0, 0, 0), a copy of row 0, so the determinant is 0.
    twoEqualRows.m[1][0] = 1;
    twoEqualRows.m[1][1] = 0; // row 1 = row 0
    CGMatrix4 flat;
    flat.SetScaling(1, 1, 0);
    CGMatrix4 nan;
    nan.SetIdentity();
    // Kept out of the loop below: NaN compares unequal even to itself, so the "untouched" equality
    // check would fail on this matrix even if Invert left it as it was.
    nan.m[0][0] = std::nanf("");

    for (const CGMatrix4& singular : {tiny, zero, twoEqualRows, flat})
    {
        CGMatrix4 m = singular;
        EXPECT_FALSE(m.Invert());
        // A refused inversion must leave every element as it was.
        EXPECT_EQ(m, singular); // untouched
    }
    CGMatrix4 m = nan;
    EXPECT_FALSE(m.Invert());

    CGMatrix4 justAbove;
    justAbove.SetScaling(0.00002f, 1, 1);
    EXPECT_TRUE(justAbove.Invert());
    // The inverse of a scale of 0.00002 is 50000; a tolerance of 1 covers float rounding at that
    // size.
    EXPECT_NEAR(justAbove.m[0][0], 50000.0f, 1.0f);
}

TEST(GMathMatrix, OrthographicGameSpace)
{
    struct Case
    {
        float fNear, fFar;
        CGVector3 in, out;
    };
    // The 800x600 game space over depths -1000..1000, and the unit depth range.
    const Case cases[] = {
        {-1000, 1000, {0, 0, -1000}, {-1, 1, 0}},
        {-1000, 1000, {800, 600, 1000}, {1, -1, 1}},
        {-1000, 1000, {800, 0, 0}, {1, 1, 0.5f}},
        {-1000, 1000, {0, 600, 0}, {-1, -1, 0.5f}},
        {-1000, 1000, {400, 300, 500}, {0, 0, 0.75f}},
        {0, 1, {0, 0, 0}, {-1, 1, 0}},
        {0, 1, {800, 600, 1}, {1, -1, 1}},
    };
    for (const Case& c : cases)
    {
        CGMatrix4 m;
        // x maps 0..800 onto -1..1 and y maps 0..600 onto 1..-1, so y is flipped, while depth maps
        // near..far onto 0..1; for example (400, 300, 500) over -1000..1000 gives (0, 0, (500 +
        // 1000) / 2000 = 0.75).
        m.SetOrthoOffCenter(0, 0, 800, 600, c.fNear, c.fFar);
        const CGVector3 p = Apply(m, c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-6f);
        EXPECT_NEAR(p.y, c.out.y, 1e-6f);
        EXPECT_NEAR(p.z, c.out.z, 1e-6f);
    }
}
