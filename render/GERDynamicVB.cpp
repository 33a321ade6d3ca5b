/*
 * Creates the shared dynamic vertex buffer and, for each batch, locks it from offset 0 with
 * discard, recording the locked byte count.
 */
#include "render/GERDynamicVB.h"

#include <new>

namespace GE20
{

CGERDynamicVB* CGERDynamicVB::Create(IDirect3DDevice9* pDevice)
{
    if (!pDevice)
        return nullptr;
    CGERDynamicVB* vb = new (std::nothrow) CGERDynamicVB;
    if (!vb)
        return nullptr;
    if (!vb->CreateBuffer(pDevice, SIZE, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT))
    {
        // The object is reference counted, so Release is used rather than delete.
        vb->Release();
        return nullptr;
    }
    return vb;
}

void* CGERDynamicVB::Lock(UINT nBytes)
{
    UINT size = nBytes;
    m_nLocked = nBytes;
    if (nBytes == 0 || nBytes > m_nCapacity)
    {
        // A size of 0 makes the device lock the whole buffer, so the locked count is the capacity.
        // For example, 200000 bytes locks all 131072.
        size = 0;
        m_nLocked = m_nCapacity;
    }
    void* data = nullptr;
    if (!m_pVB || FAILED(m_pVB->Lock(0, size, &data, D3DLOCK_DISCARD)) || !data)
    {
        m_nLocked = 0;
        return nullptr;
    }
    return data;
}

} // namespace GE20
