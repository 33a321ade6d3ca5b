#pragma once
// CGERDynamicVB: the renderer's one shared dynamic vertex buffer (131072 bytes, write-only, default
// pool). Every batch locks it from the start with discard, fills it, unlocks it and draws at once.

#include "render/GERBaseVB.h"

namespace GE20
{

class CGERDynamicVB : public CGERBaseVB
{
public:
    static constexpr UINT SIZE = 131072;

    // A new buffer on the device, or null.
    static CGERDynamicVB* Create(IDirect3DDevice9* pDevice);

    // Locks n bytes at offset 0 with D3DLOCK_DISCARD; n of 0 or above the capacity locks the whole
    // buffer. The locked count becomes the bytes locked; null (and a locked count of 0) on failure.
    void* Lock(UINT nBytes);
};

} // namespace GE20
