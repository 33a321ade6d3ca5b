/*
 * Evaluates Bernstein-weighted sums of control values at a parameter t, for degrees 1 to 4 over
 * vectors and floats, and one segment of a uniform cubic B-spline. Each vector version works out
 * its weights once and applies them to x, y and z, writes the result into out and returns out so
 * calls can be chained. The pointer overloads read each address through ValueAt and pass the
 * values on to the float versions. BSplineVec3 runs the float B-spline once per axis. No state is
 * kept between calls.
 */
#include "core/GBezier.h"

namespace GE20
{

CGVector3& GEMath_Bezier1Vec3(CGVector3& out, const CGVector3& a, const CGVector3& b, float t)
{
    const float s = 1.0f - t;
    // Every component is computed before out is assigned, so out may be the same object as a or b.
    out = CGVector3(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t);
    return out;
}

CGVector3& GEMath_Bezier2Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              float t)
{
    const float s = 1.0f - t;
    // The weights are the terms of (s + t)^2 and always sum to 1; t = 0.5 gives 0.25, 0.5, 0.25.
    const float w0 = s * s, w1 = 2.0f * t * s, w2 = t * t;
    out = CGVector3(w0 * p0.x + w1 * p1.x + w2 * p2.x, w0 * p0.y + w1 * p1.y + w2 * p2.y,
                    w0 * p0.z + w1 * p1.z + w2 * p2.z);
    return out;
}

CGVector3& GEMath_Bezier3Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, float t)
{
    const float s = 1.0f - t;
    // The binomial weights 1, 3, 3, 1; t = 0.5 gives 1/8, 3/8, 3/8, 1/8.
    const float w0 = s * s * s, w1 = 3.0f * t * s * s, w2 = 3.0f * t * t * s, w3 = t * t * t;
    out = CGVector3(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                    w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
                    w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z);
    return out;
}

CGVector3& GEMath_Bezier4Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, const CGVector3& p4, float t)
{
    const float s = 1.0f - t;
    // The binomial weights 1, 4, 6, 4, 1; t = 0.5 gives 1/16, 4/16, 6/16, 4/16, 1/16.
    const float w0 = s * s * s * s, w1 = 4.0f * t * s * s * s, w2 = 6.0f * t * t * s * s,
                w3 = 4.0f * t * t * t * s, w4 = t * t * t * t;
    out = CGVector3(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x + w4 * p4.x,
                    w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y + w4 * p4.y,
                    w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z + w4 * p4.z);
    return out;
}

float GEMath_Bezier2Float(float f0, float f1, float f2, float t)
{
    const float s = 1.0f - t;
    // Example: f0 = 0, f1 = 1, f2 = 0 at t = 0.5 gives 2 x 0.5 x 0.5 x 1 = 0.5, half the middle
    // value, because the curve does not pass through its middle control value.
    return s * s * f0 + 2.0f * t * s * f1 + t * t * f2;
}

float GEMath_Bezier3Float(float f0, float f1, float f2, float f3, float t)
{
    const float s = 1.0f - t;
    return s * s * s * f0 + 3.0f * t * s * s * f1 + 3.0f * t * t * s * f2 + t * t * t * f3;
}

float GEMath_Bezier4Float(float f0, float f1, float f2, float f3, float f4, float t)
{
    const float s = 1.0f - t;
    return s * s * s * s * f0 + 4.0f * t * s * s * s * f1 + 6.0f * t * t * s * s * f2 +
           4.0f * t * t * t * s * f3 + t * t * t * t * f4;
}

namespace
{
float ValueAt(const float* p)
{
    // Any non-null address is read as it stands, so it must point to a readable float.
    return p ? *p : 0.0f;
}
} // namespace

float GEMath_Bezier2Float(const float* p0, const float* p1, const float* p2, float t)
{
    return GEMath_Bezier2Float(ValueAt(p0), ValueAt(p1), ValueAt(p2), t);
}

float GEMath_Bezier3Float(const float* p0, const float* p1, const float* p2, const float* p3, float t)
{
    return GEMath_Bezier3Float(ValueAt(p0), ValueAt(p1), ValueAt(p2), ValueAt(p3), t);
}

float GEMath_Bezier4Float(const float* p0, const float* p1, const float* p2, const float* p3, const float* p4,
                          float t)
{
    return GEMath_Bezier4Float(ValueAt(p0), ValueAt(p1), ValueAt(p2), ValueAt(p3), ValueAt(p4), t);
}

float GEMath_BSplineFloat(float f0, float f1, float f2, float f3, float u)
{
    // The cubic in Horner form. Example with control values 0, 6, 12, 18: the cubic and square
    // terms are 0, the linear term is (12 - 0)/2 = 6 and the constant is (0 + 24 + 12)/6 = 6. It
    // therefore gives 6 at u = 0 and 12 at u = 1, so evenly spaced values give a straight line.
    return ((-f0 + 3.0f * f1 - 3.0f * f2 + f3) / 6.0f * u + (f0 - 2.0f * f1 + f2) / 2.0f) * u * u +
           (f2 - f0) / 2.0f * u + (f0 + 4.0f * f1 + f2) / 6.0f;
}

CGVector3& GEMath_BSplineVec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, float u)
{
    // u is not clamped, so values outside 0..1 extrapolate the cubic on each axis.
    out = CGVector3(GEMath_BSplineFloat(p0.x, p1.x, p2.x, p3.x, u),
                    GEMath_BSplineFloat(p0.y, p1.y, p2.y, p3.y, u),
                    GEMath_BSplineFloat(p0.z, p1.z, p2.z, p3.z, u));
    return out;
}

} // namespace GE20
