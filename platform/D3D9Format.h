#pragma once
// Pixel formats and rectangles as the device's surfaces and the D3DX surface functions both see them.

#include "platform/D3D9.h"

// The largest texture side the device takes (its capabilities report it).
constexpr UINT D3D9_MAX_TEXTURE_SIDE = 8192;

// Bytes per pixel of the texture formats the device keeps (A8R8G8B8, X8R8G8B8, A8); 0 for others.
UINT GLFormat_BytesPerPixel(D3DFORMAT format);

// Whether the rectangle is not empty and lies inside a width x height area.
bool GLRect_IsInside(const RECT& r, UINT width, UINT height);
