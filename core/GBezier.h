#pragma once
// Bernstein (Bezier) polynomials of degree 1 to 4 over 3-D points and floats, and the uniform cubic
// B-spline, in single precision. The curves of the engine and the movie controllers share them. The
// parameter t is not clamped; t = 0 gives the first control value, t = 1 the last.

#include "core/GVector.h"

namespace GE20
{

// a (1 - t) + b t.
CGVector3& GEMath_Bezier1Vec3(CGVector3& out, const CGVector3& a, const CGVector3& b, float t);
// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2.
CGVector3& GEMath_Bezier2Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              float t);
// Weights (1 - t)^3, 3t(1 - t)^2, 3t^2(1 - t), t^3.
CGVector3& GEMath_Bezier3Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, float t);
// Weights (1 - t)^4, 4t(1 - t)^3, 6t^2(1 - t)^2, 4t^3(1 - t), t^4.
CGVector3& GEMath_Bezier4Vec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, const CGVector3& p4, float t);

float GEMath_Bezier2Float(float f0, float f1, float f2, float t);
float GEMath_Bezier3Float(float f0, float f1, float f2, float f3, float t);
float GEMath_Bezier4Float(float f0, float f1, float f2, float f3, float f4, float t);

// The same polynomials over floats given by address, as the movie controllers hand over the values
// stored in their keys. A null address reads as 0.
float GEMath_Bezier2Float(const float* p0, const float* p1, const float* p2, float t);
float GEMath_Bezier3Float(const float* p0, const float* p1, const float* p2, const float* p3, float t);
float GEMath_Bezier4Float(const float* p0, const float* p1, const float* p2, const float* p3, const float* p4,
                          float t);

// The uniform cubic B-spline segment of P0..P3 at u:
// ((-P0 + 3P1 - 3P2 + P3)/6 u + (P0 - 2P1 + P2)/2) u^2 + (P2 - P0)/2 u + (P0 + 4P1 + P2)/6.
// It runs from (P0 + 4P1 + P2)/6 at u = 0 to (P1 + 4P2 + P3)/6 at u = 1.
CGVector3& GEMath_BSplineVec3(CGVector3& out, const CGVector3& p0, const CGVector3& p1, const CGVector3& p2,
                              const CGVector3& p3, float u);
float GEMath_BSplineFloat(float f0, float f1, float f2, float f3, float u);

} // namespace GE20
