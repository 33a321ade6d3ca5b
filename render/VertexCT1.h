#pragma once
// CVertexCT1: the vertex of every primitive, glyph and mesh of the 2-D drawing: position, packed
// colour, one texture coordinate pair. 24 bytes, the stride of stream 0.

#include <type_traits>

#include "platform/D3D9Types.h"

namespace GE20
{

class CVertexCT1
{
public:
    float x;
    float y;
    float z;
    D3DCOLOR color; // 0xAARRGGBB
    float u;
    float v;

    // D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1.
    static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    static constexpr UINT STRIDE = 24;

    void Set(float fX, float fY, float fZ, D3DCOLOR dwColor, float fU, float fV)
    {
        x = fX;
        y = fY;
        z = fZ;
        color = dwColor;
        u = fU;
        v = fV;
    }
};

static_assert(sizeof(CVertexCT1) == 24 && std::is_trivially_copyable_v<CVertexCT1>);
static_assert(CVertexCT1::FVF == 0x142);

} // namespace GE20
