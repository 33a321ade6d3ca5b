#pragma once
// Texture files: whole-file reads, the scrambled twin names ("room.jpg" -> "room.gfc", "icon.png" ->
// "icon.gfu") and the alpha merge of a colour image with a separate alpha image.

#include "platform/D3D9.h"
#include "platform/WinTypes.h"

namespace GE20
{

// The whole file in a new buffer (free it with GERender_FreeFile), its size in *pSize; null when the
// file cannot be opened or read, or is empty.
BYTE* GERender_ReadFile(const WCHAR* pszFileName, DWORD* pSize);
void GERender_FreeFile(BYTE* pData);

// Whether the name's extension (the text after its last '.') contains "gfc", "gfu", "GFC" or "GFU".
bool GERender_IsScrambledExtension(const WCHAR* pszFileName);
// The twin name: the extension "jpg" or an empty one replaced by "gfc", "png" by "gfu"; any other
// name (or one without '.') stays as it is. One shared buffer, valid until the next call.
const WCHAR* GERender_GetScrambledFileName(const WCHAR* pszFileName);
// Reads a texture file: the plain name (descrambled when its extension says so), else its twin
// (always descrambled). Null when neither can be read.
BYTE* GERender_ReadTextureFile(const WCHAR* pszFileName, DWORD* pSize);

// Every pixel of the colour surface that the alpha surface also has gets the alpha image's luminance
// (0.2125 R + 0.7154 G + 0.0721 B) as its alpha; red, green and blue are kept. Both surfaces are
// A8R8G8B8. Answers whether both could be locked.
bool GERender_MergeLuminanceIntoAlpha(IDirect3DSurface9* pColor, IDirect3DSurface9* pAlpha);

} // namespace GE20
