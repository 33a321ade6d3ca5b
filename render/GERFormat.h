#pragma once
// Names and sizes of device formats, for log lines and for choosing depth formats.

#include "platform/D3D9Types.h"
#include "platform/WinTypes.h"

namespace GE20
{

// The constant's name ("D3DFMT_A8R8G8B8"), or "(Unknown format)".
const WCHAR* GERender_GetFormatName(D3DFORMAT format);
// Bits per pixel; 0 for block-compressed, video and unknown formats.
int GERender_GetFormatBits(D3DFORMAT format);

} // namespace GE20
