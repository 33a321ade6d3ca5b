#pragma once
// CGERStaticVB: a write-only vertex buffer of a fixed size in the pool its maker names, filled once
// (meshes with many faces keep their faces in one).

#include "render/GERBaseVB.h"

namespace GE20
{

class CGERStaticVB : public CGERBaseVB
{
public:
    // A new buffer of n bytes, or null (also for n of 0).
    static CGERStaticVB* Create(IDirect3DDevice9* pDevice, UINT nBytes, D3DPOOL pool);

    // Locks size bytes from the offset (size 0: to the end); the locked count becomes the bytes
    // locked. Null, the count reset, on failure.
    void* Lock(UINT nOffset, UINT nSize, DWORD dwFlags);
    D3DPOOL GetPool() const { return m_pool; }

private:
    D3DPOOL m_pool = D3DPOOL_MANAGED;
};

} // namespace GE20
