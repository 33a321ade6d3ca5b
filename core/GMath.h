#pragma once
// Scalar helpers of the engine's math: single-precision trigonometry and square root, and the one
// epsilon that every near-zero decision of the math types uses.

#include <climits>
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

// The value cut toward zero to an int, held within the int32 range; NaN gives 0. Conversions of
// values read from files go through it, since a plain cast of an out-of-range value is undefined.
inline int GEMath_TruncToInt(double dValue)
{
    if (!(dValue == dValue))
        return 0;
    if (dValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (dValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(dValue);
}

} // namespace GE20
