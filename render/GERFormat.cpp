/*
 * Turns a Direct3D 9 format into a printable name, by a linear search of a fixed table, and into a
 * bit count per element, by a switch on its numeric value. A format missing from the table gets a
 * placeholder name, and one missing from the switch gets 0 bits.
 */
#include "render/GERFormat.h"

namespace GE20
{

namespace
{

struct SFormatEntry
{
    DWORD value;
    const WCHAR* name;
};

// Each entry pairs a D3DFMT constant with its own spelling. Adding a format takes one new line,
// and the search returns the first match.
const SFormatEntry kFormatNames[] = {
    {D3DFMT_R8G8B8, u"D3DFMT_R8G8B8"},
    {D3DFMT_A8R8G8B8, u"D3DFMT_A8R8G8B8"},
    {D3DFMT_X8R8G8B8, u"D3DFMT_X8R8G8B8"},
    {D3DFMT_R5G6B5, u"D3DFMT_R5G6B5"},
    {D3DFMT_X1R5G5B5, u"D3DFMT_X1R5G5B5"},
    {D3DFMT_A1R5G5B5, u"D3DFMT_A1R5G5B5"},
    {D3DFMT_A4R4G4B4, u"D3DFMT_A4R4G4B4"},
    {D3DFMT_R3G3B2, u"D3DFMT_R3G3B2"},
    {D3DFMT_A8, u"D3DFMT_A8"},
    {D3DFMT_A8R3G3B2, u"D3DFMT_A8R3G3B2"},
    {D3DFMT_X4R4G4B4, u"D3DFMT_X4R4G4B4"},
    {D3DFMT_A8P8, u"D3DFMT_A8P8"},
    {D3DFMT_P8, u"D3DFMT_P8"},
    {D3DFMT_L8, u"D3DFMT_L8"},
    {D3DFMT_A8L8, u"D3DFMT_A8L8"},
    {D3DFMT_A4L4, u"D3DFMT_A4L4"},
    {D3DFMT_V8U8, u"D3DFMT_V8U8"},
    {D3DFMT_L6V5U5, u"D3DFMT_L6V5U5"},
    {D3DFMT_X8L8V8U8, u"D3DFMT_X8L8V8U8"},
    {D3DFMT_Q8W8V8U8, u"D3DFMT_Q8W8V8U8"},
    {D3DFMT_V16U16, u"D3DFMT_V16U16"},
    {D3DFMT_A2W10V10U10, u"D3DFMT_A2W10V10U10"},
    {D3DFMT_D16_LOCKABLE, u"D3DFMT_D16_LOCKABLE"},
    {D3DFMT_D32, u"D3DFMT_D32"},
    {D3DFMT_D15S1, u"D3DFMT_D15S1"},
    {D3DFMT_D24S8, u"D3DFMT_D24S8"},
    {D3DFMT_D24X8, u"D3DFMT_D24X8"},
    {D3DFMT_D24X4S4, u"D3DFMT_D24X4S4"},
    {D3DFMT_D16, u"D3DFMT_D16"},
    {D3DFMT_VERTEXDATA, u"D3DFMT_VERTEXDATA"},
    {D3DFMT_INDEX16, u"D3DFMT_INDEX16"},
    {D3DFMT_INDEX32, u"D3DFMT_INDEX32"},
    {D3DFMT_DXT1, u"D3DFMT_DXT1"},
    {D3DFMT_DXT2, u"D3DFMT_DXT2"},
    {D3DFMT_DXT3, u"D3DFMT_DXT3"},
    {D3DFMT_DXT4, u"D3DFMT_DXT4"},
    {D3DFMT_DXT5, u"D3DFMT_DXT5"},
    {D3DFMT_YUY2, u"D3DFMT_YUY2"},
    {D3DFMT_UYVY, u"D3DFMT_UYVY"},
};

} // namespace

const WCHAR* GERender_GetFormatName(D3DFORMAT format)
{
    for (const SFormatEntry& entry : kFormatNames)
        if (entry.value == format)
            return entry.name;
    // The placeholder is returned instead of null, so callers can print the result without a
    // check.
    return u"(Unknown format)";
}

int GERender_GetFormatBits(D3DFORMAT format)
{
    // Cases are raw values rather than named constants, and values of the same size share one
    // return.
    switch (static_cast<DWORD>(format))
    {
    case 20:
        return 24;
    case 21:
    case 22:
    case 35:
    case 62:
    case 63:
    case 64:
    case 67:
    case 71:
    case 75:
    case 77:
    case 79:
    case 82:
    case 83:
    case 84:
    case 102:
    case 112:
        return 32;
    case 23:
    case 24:
    case 25:
    case 26:
    case 29:
    case 30:
    case 40:
    case 51:
    case 60:
    case 61:
    case 70:
    case 73:
    case 80:
    case 101:
    case 111:
        return 16;
    case 27:
    case 28:
    case 41:
    case 50:
    case 52:
        return 8;
    case 36:
    case 113:
        return 64;
    default:
        // Any value not listed above gives 0.
        return 0;
    }
}

} // namespace GE20
