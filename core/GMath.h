#pragma once
// Scalar helpers of the engine's math: single-precision trigonometry and square root, and the one
// epsilon that every near-zero decision of the math types uses.

#include <cmath>

namespace GE20
{

// Squared lengths, determinants and w distances at or below this count as zero.
constexpr float GEMath_Epsilon = 0.00001f;

inline float GEMath_Sin(float fAngle)
{
    return std::sin(fAngle);
}
inline float GEMath_Cos(float fAngle)
{
    return std::cos(fAngle);
}
inline float GEMath_Sqrt(float fValue)
{
    return std::sqrt(fValue);
}

} // namespace GE20
