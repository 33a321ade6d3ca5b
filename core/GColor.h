#pragma once
// The float colour r, g, b, a (each 0..1). Objects keep colours packed as 32-bit ARGB words (alpha in
// bits 24-31, red 16-23, green 8-15, blue 0-7) and convert through this type.

#include "platform/WinTypes.h"

#include <type_traits>

namespace GE20
{

class CGColor
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    CGColor() = default;
    CGColor(float fR, float fG, float fB, float fA) : r(fR), g(fG), b(fB), a(fA) {}

    static CGColor ConstructFromARGB(DWORD dwColor)
    {
        CGColor c;
        c.SetFromARGB(dwColor);
        return c;
    }
    static CGColor ConstructCopy(const CGColor& other) { return other; }

    void Set(float fR, float fG, float fB, float fA)
    {
        r = fR;
        g = fG;
        b = fB;
        a = fA;
    }
    // Each channel = its byte / 255.
    void SetFromARGB(DWORD dwColor);
    // Each channel x 255 cut toward zero; values above 1 give 255, values below 0 (and NaN) give 0.
    DWORD ToARGB() const;

    // out = first x t + second x (1 - t) per channel (t = 1 gives the first colour); out may be
    // either input.
    static CGColor& Lerp(const CGColor& first, const CGColor& second, CGColor& out, float t);

    CGColor operator*(const CGColor& o) const { return CGColor(r * o.r, g * o.g, b * o.b, a * o.a); }
    CGColor operator*(float f) const { return CGColor(r * f, g * f, b * f, a * f); }
    CGColor operator+(const CGColor& o) const { return CGColor(r + o.r, g + o.g, b + o.b, a + o.a); }
    bool operator==(const CGColor& o) const = default;
};

// The packed colour with its alpha byte replaced by trunc(alpha / 255 x factor x 255), the colour
// bytes kept; the factor fades (0..1) and the alpha is held within 0..255.
DWORD GEMath_ScaleAlphaARGB(DWORD dwColor, float fFactor);

static_assert(sizeof(CGColor) == 16 && std::is_trivially_copyable_v<CGColor>);

} // namespace GE20
