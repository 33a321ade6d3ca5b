/*
 * Checks the rectangle type, with left, top, right and bottom edges and a depth z, for point
 * tests, centring, moving, bounds under a matrix and intersection. It also checks the colour type
 * for packing to and from 32-bit ARGB, for interpolation and for alpha scaling. Most tests run a
 * table of cases in a loop and print the failing input.
 */
#include "core/GColor.h"
#include "core/GMatrix.h"
#include "core/GRect.h"

#include <gtest/gtest.h>

using namespace GE20;

TEST(GMathRect, PointTestCountsEdgesInside)
{
    const CGRect rc(10, 20, 110, 70, 3);
    struct Case
    {
        CGVector2 p;
        bool blInside;
    };
    const Case cases[] = {
        {{50, 50}, true},       {{10, 20}, true},     {{110, 70}, true},
        {{110, 45}, true},      {{60, 70}, true},     {{9.99f, 50}, false},
        {{110.01f, 50}, false}, {{50, 19.9f}, false}, {{50, 70.1f}, false},
    };
    for (const Case& c : cases)
    {
        // Points on any edge count as inside. For every case here, ClassifyPoint answers 0 where
        // ContainsPoint is true and 2 where it is false.
        EXPECT_EQ(rc.ContainsPoint(c.p), c.blInside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(rc.ClassifyPoint(c.p), c.blInside ? 0 : 2);
        EXPECT_EQ(rc.ContainsPoint(CGVector3(c.p.x, c.p.y, -500)), c.blInside); // z plays no part
    }
}

TEST(GMathRect, CenterOffsetAndSize)
{
    CGRect rc;
    // The two sizes are half-extents: a centre of (100, 50) with 10 and 5 gives 90..110 across and
    // 45..55 down.
    rc.SetFromCenter(CGVector2(100, 50), 10, 5, 2);
    EXPECT_EQ(rc, CGRect(90, 45, 110, 55, 2));
    EXPECT_EQ(rc.GetCenter(), CGVector2(100, 50));
    // The offset moves the depth as well: z goes from 2 to 2 + 3 = 5.
    rc.OffsetVec3(CGVector3(1, -2, 3));
    EXPECT_EQ(rc, CGRect(91, 43, 111, 53, 5));
    EXPECT_FLOAT_EQ(rc.GetWidth(), 20);
    EXPECT_FLOAT_EQ(rc.GetHeight(), 10);
}

TEST(GMathRect, TransformedBoundsOfARotatedRectangle)
{
    CGMatrix4 m;
    m.SetRotationZ(1.5707964f);
    CGRect rc(0, 0, 10, 20, 7);
    // The output starts out holding other values, so every field must be overwritten, depth
    // included.
    CGRect out(1, 1, 1, 1, 9);
    // The quarter turn maps (x, y) to (-y, x): the corners (10, 0), (0, 20) and (10, 20) go to (0,
    // 10), (-20, 0) and (-20, 10), so the bounds are -20..0 across and 0..10 down.
    rc.GetTransformedBounds(m, out);
    EXPECT_NEAR(out.left, -20, 1e-4f);
    EXPECT_NEAR(out.top, 0, 1e-4f);
    EXPECT_NEAR(out.right, 0, 1e-4f);
    EXPECT_NEAR(out.bottom, 10, 1e-4f);
    EXPECT_EQ(out.z, 0.0f); // the copy's depth is reset

    // The in-place form returns the rectangle itself, which the address check confirms.
    const CGRect& ret = rc.TransformBoundsRet(m);
    EXPECT_EQ(&ret, &rc);
    EXPECT_NEAR(rc.GetWidth(), 20, 1e-4f);
    EXPECT_NEAR(rc.GetHeight(), 10, 1e-4f);
    EXPECT_EQ(rc.z, 7.0f); // in place the depth stays

    CGMatrix4 t;
    t.SetTranslation(5, 6, 100);
    CGRect moved(0, 0, 1, 1, 1);
    // Only the x and y of the translation move the rectangle; its depth stays 1 even though the
    // translation's z is 100.
    moved.TransformBounds(t);
    EXPECT_EQ(moved, CGRect(5, 6, 6, 7, 1));
}

TEST(GMathRect, IntersectTouchingCountsAndMissingZeroes)
{
    struct Case
    {
        CGRect a, b;
        bool blOverlap;
        CGRect result;
    };
    // Intersect clips a to b in place and keeps a's depth. Touching edges count as overlap and
    // give a zero-area rectangle. A miss, such as b ending at -0.5, above a's top at 0, zeroes all
    // four edges.
    const Case cases[] = {
        {{0, 0, 10, 10, 4}, {5, 5, 20, 20, 9}, true, {5, 5, 10, 10, 4}},
        {{0, 0, 10, 10, 4}, {10, 10, 20, 20, 9}, true, {10, 10, 10, 10, 4}}, // corners touch
        {{0, 0, 10, 10, 4}, {2, 2, 3, 3, 9}, true, {2, 2, 3, 3, 4}},
        {{0, 0, 10, 10, 4}, {11, 0, 20, 10, 9}, false, {0, 0, 0, 0, 4}},
        {{0, 0, 10, 10, 4}, {0, -5, 10, -0.5f, 9}, false, {0, 0, 0, 0, 4}},
    };
    for (const Case& c : cases)
    {
        CGRect a = c.a;
        EXPECT_EQ(a.Intersect(c.b), c.blOverlap);
        EXPECT_EQ(a, c.result);
    }
}

TEST(GMathColor, ArgbConversions)
{
    CGColor c;
    // 0x80 is an alpha of 128, and each channel is its byte divided by 255.
    c.SetFromARGB(0x80FF0000u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(c.ToARGB(), 0x80FF0000u);

    // These round trips must give back each byte exactly, so the float-to-byte step must undo the
    // division by 255 without drifting by one.
    for (DWORD argb : {0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0xFE01807Fu})
    {
        EXPECT_EQ(CGColor::ConstructFromARGB(argb).ToARGB(), argb);
    }

    struct Case
    {
        CGColor c;
        DWORD argb;
    };
    // In the NaN case, red becomes 0, green and blue 0xFF, and the alpha of -3 clamps to 0, which
    // gives 0x0000FFFF.
    const Case cases[] = {
        {{1.5f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00u},  // above 1 gives 255; 0.5 x 255 cuts to 127
        {{-0.5f, 0.0f, 1.0f, 1.0f}, 0xFF0000FFu}, // a negative channel does not spill into alpha
        {{std::nanf(""), 1.0f, 1.0f, -3.0f}, 0x0000FFFFu},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(k.c.ToARGB(), k.argb);
    }
}

TEST(GMathColor, LerpWeightsTheFirstByT)
{
    // Lerp returns out holding t times the first colour plus (1 - t) times the second: at t =
    // 0.25, r = 0.25, b = 0.75 and a = 0.25 x 1 + 0.75 x 0 = 0.25.
    const CGColor red(1, 0, 0, 1), blue(0, 0, 1, 0);
    CGColor out;
    EXPECT_EQ(CGColor::Lerp(red, blue, out, 1.0f), red);
    EXPECT_EQ(CGColor::Lerp(red, blue, out, 0.0f), blue);
    CGColor::Lerp(red, blue, out, 0.25f);
    EXPECT_FLOAT_EQ(out.r, 0.25f);
    EXPECT_FLOAT_EQ(out.b, 0.75f);
    EXPECT_FLOAT_EQ(out.a, 0.25f);
    // The output may alias the first input and still give the mixed colour.
    CGColor alias = red;
    CGColor::Lerp(alias, blue, alias, 0.5f);
    EXPECT_EQ(alias, CGColor(0.5f, 0, 0.5f, 0.5f));
}

TEST(GMathColor, ScaleAlphaKeepsColourBytes)
{
    struct Case
    {
        DWORD in;
        float fFactor;
        DWORD out;
    };
    // Only the alpha byte is scaled, and the result is cut down to a whole byte: 0xFF x 0.5 =
    // 127.5 gives 0x7F. Results are held between 0 and 0xFF, and the colour bytes pass through
    // unchanged.
    const Case cases[] = {
        {0xFF123456u, 0.5f, 0x7F123456u},  {0xFF123456u, 1.0f, 0xFF123456u}, {0xFF123456u, 0.0f, 0x00123456u},
        {0x80ABCDEFu, 0.5f, 0x40ABCDEFu},  {0x80ABCDEFu, 4.0f, 0xFFABCDEFu}, // held within a byte
        {0x80ABCDEFu, -1.0f, 0x00ABCDEFu},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GEMath_ScaleAlphaARGB(c.in, c.fFactor), c.out) << std::hex << c.in << " " << c.fFactor;
    }
}
