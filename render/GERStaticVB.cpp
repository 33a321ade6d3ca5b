/*
 * Makes write-only vertex buffers through the base's CreateBuffer and locks byte ranges of them,
 * keeping in m_nLocked how many bytes the last lock covers.
 */
#include "render/GERStaticVB.h"

#include <new>

namespace GE20
{

CGERStaticVB* CGERStaticVB::Create(IDirect3DDevice9* pDevice, UINT nBytes, D3DPOOL pool)
{
    if (!pDevice || nBytes == 0)
        return nullptr;
    CGERStaticVB* vb = new (std::nothrow) CGERStaticVB;
    if (!vb)
        return nullptr;
    vb->m_pool = pool;
    // A buffer that cannot be made is released through its reference count, and the caller gets
    // null.
    if (!vb->CreateBuffer(pDevice, nBytes, D3DUSAGE_WRITEONLY, pool))
    {
        vb->Release();
        return nullptr;
    }
    return vb;
}

void* CGERStaticVB::Lock(UINT nOffset, UINT nSize, DWORD dwFlags)
{
    void* data = nullptr;
    if (!m_pVB || nOffset >= m_nCapacity || FAILED(m_pVB->Lock(nOffset, nSize, &data, dwFlags)) || !data)
    {
        m_nLocked = 0;
        return nullptr;
    }
    const UINT rest = m_nCapacity - nOffset;
    // The device is asked for nSize as given, but the count is clamped to what lies past the
    // offset: capacity 1000 at offset 200 gives 800 for size 0 or 900, and 300 for size 300.
    m_nLocked = (nSize == 0 || nSize > rest) ? rest : nSize;
    return data;
}

} // namespace GE20
