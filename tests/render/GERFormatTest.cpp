// Format names and sizes; scrambled twin names of texture files.

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf16.h"
#include "render/GERFormat.h"
#include "render/GERTextureFile.h"

using namespace GE20;

namespace
{

// Each case pairs a raw format code with the name and bit count the two lookups must give. Several
// codes without a name still report a nonzero bit count (32, 16, 64), so a known size does not
// imply a known name.
TEST(GERFormatTest, NamesAndBits)
{
    struct Case
    {
        DWORD format;
        const char* name;
        int bits;
    };
    const Case cases[] = {
        {20, "D3DFMT_R8G8B8", 24},       {21, "D3DFMT_A8R8G8B8", 32},   {28, "D3DFMT_A8", 8},
        {71, "D3DFMT_D32", 32},          {80, "D3DFMT_D16", 16},        {73, "D3DFMT_D15S1", 16},
        {102, "D3DFMT_INDEX32", 32},     {100, "D3DFMT_VERTEXDATA", 0}, {D3DFMT_DXT5, "D3DFMT_DXT5", 0},
        {D3DFMT_UYVY, "D3DFMT_UYVY", 0}, {35, "(Unknown format)", 32},  {111, "(Unknown format)", 16},
        {113, "(Unknown format)", 64},   {31, "(Unknown format)", 0},   {34, "(Unknown format)", 0},
        {0, "(Unknown format)", 0},
    };
    for (const Case& c : cases)
    {
        // Tags any failure with the format code, since the loop alone would only report the line.
        SCOPED_TRACE(c.format);
        // The name comes back as UTF-16 and is converted so it compares with the narrow expected
        // string.
        EXPECT_EQ(Utf16ToUtf8(GERender_GetFormatName(static_cast<D3DFORMAT>(c.format))), c.name);
        EXPECT_EQ(GERender_GetFormatBits(static_cast<D3DFORMAT>(c.format)), c.bits);
    }
}

// The cases set the twin-name rule. A lowercase .jpg becomes .gfc and .png becomes .gfu, and a
// trailing dot with an empty extension also gets .gfc. A .bmp file, an upper-case .PNG and names
// without a dot stay unchanged. Only dots after the last backslash count. The scramble test
// accepts .gfc, .GFU and even .gfcx, but rejects the mixed-case .Gfc.
TEST(GERTextureFileTest, TwinNamesAndScrambledExtensions)
{
    struct Case
    {
        const char16_t* name;
        const char* twin;
        bool scrambled;
    };
    const Case cases[] = {
        {u"room.jpg", "room.gfc", false},
        {u"icon.png", "icon.gfu", false},
        {u"map.bmp", "map.bmp", false},
        {u"noext", "noext", false},
        {u"dot.", "dot.gfc", false},
        {u"A.PNG", "A.PNG", false},
        {u"dir.v2\\pic.jpg", "dir.v2\\pic.gfc", false},
        {u"atlas.gfc", "atlas.gfc", true},
        {u"x.GFU", "x.GFU", true},
        {u"y.gfcx", "y.gfcx", true},
        {u"gfc.dir\\z", "gfc.dir\\z", false},
        {u"w.Gfc", "w.Gfc", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        EXPECT_EQ(Utf16ToUtf8(GERender_GetScrambledFileName(c.name)), c.twin);
        EXPECT_EQ(GERender_IsScrambledExtension(c.name), c.scrambled);
    }
}

} // namespace
