#include "core/GColor.h"

namespace GE20
{

namespace
{

// One channel to its byte: above 1 gives 255, below 0 or NaN gives 0 (a negative value must not spill
// into the neighbouring channels), anything else value x 255 cut toward zero.
DWORD ChannelToByte(float fValue)
{
    // Held within 0..1 by selects rather than branches (particle systems pack thousands of colours a
    // frame); the comparison puts NaN on 0.
    const float fAbove0 = fValue > 0.0f ? fValue : 0.0f;
    return static_cast<DWORD>((fAbove0 < 1.0f ? fAbove0 : 1.0f) * 255.0f);
}

} // namespace

void CGColor::SetFromARGB(DWORD dwColor)
{
    a = static_cast<float>((dwColor >> 24) & 0xFF) / 255.0f;
    r = static_cast<float>((dwColor >> 16) & 0xFF) / 255.0f;
    g = static_cast<float>((dwColor >> 8) & 0xFF) / 255.0f;
    b = static_cast<float>(dwColor & 0xFF) / 255.0f;
}

DWORD CGColor::ToARGB() const
{
    return (ChannelToByte(a) << 24) | (ChannelToByte(r) << 16) | (ChannelToByte(g) << 8) | ChannelToByte(b);
}

CGColor& CGColor::Lerp(const CGColor& first, const CGColor& second, CGColor& out, float t)
{
    const float u = 1.0f - t;
    const CGColor c(first.r * t + second.r * u, first.g * t + second.g * u, first.b * t + second.b * u,
                    first.a * t + second.a * u);
    out = c;
    return out;
}

DWORD GEMath_ScaleAlphaARGB(DWORD dwColor, float fFactor)
{
    const float fAlpha = static_cast<float>(dwColor >> 24) / 255.0f * fFactor * 255.0f;
    DWORD dwAlpha = 0;
    if (fAlpha >= 255.0f)
    {
        dwAlpha = 255;
    }
    else if (fAlpha > 0.0f)
    {
        dwAlpha = static_cast<DWORD>(fAlpha);
    }
    return (dwAlpha << 24) | (dwColor & 0x00FFFFFF);
}

} // namespace GE20
