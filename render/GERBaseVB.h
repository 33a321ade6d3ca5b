#pragma once
// CGERBaseVB: a device vertex buffer with its capacity and the byte count of the current lock. The
// kinds are the renderer's one shared dynamic buffer (CGERDynamicVB) and write-once static buffers
// (CGERStaticVB); each releases its device buffer when it is destroyed.

#include "core/RefCounter.h"
#include "platform/D3D9.h"

namespace GE20
{

class CGERBaseVB : public CRefCounter
{
public:
    ~CGERBaseVB() override { ReleaseBuffer(); }
    CGERBaseVB(const CGERBaseVB&) = delete;
    CGERBaseVB& operator=(const CGERBaseVB&) = delete;

    IDirect3DVertexBuffer9* GetBuffer() const { return m_pVB; }
    UINT GetCapacity() const { return m_nCapacity; }
    UINT GetLockedCount() const { return m_nLocked; }

    // Clears the locked count and unlocks; true on success.
    bool Unlock()
    {
        m_nLocked = 0;
        return m_pVB && SUCCEEDED(m_pVB->Unlock());
    }
    // Releases the device buffer; capacity and locked count 0.
    void ReleaseBuffer()
    {
        if (m_pVB)
        {
            m_pVB->Release();
            m_pVB = nullptr;
        }
        m_nCapacity = 0;
        m_nLocked = 0;
    }

protected:
    CGERBaseVB() = default;

    // Makes the device buffer; the capacity comes from its description. False on failure.
    bool CreateBuffer(IDirect3DDevice9* pDevice, UINT nBytes, DWORD dwUsage, D3DPOOL pool)
    {
        ReleaseBuffer();
        if (!pDevice || nBytes == 0)
            return false;
        if (FAILED(pDevice->CreateVertexBuffer(nBytes, dwUsage, 0, pool, &m_pVB, nullptr)) || !m_pVB)
        {
            m_pVB = nullptr;
            return false;
        }
        D3DVERTEXBUFFER_DESC desc{};
        m_nCapacity = SUCCEEDED(m_pVB->GetDesc(&desc)) ? desc.Size : nBytes;
        return true;
    }

    IDirect3DVertexBuffer9* m_pVB = nullptr;
    UINT m_nCapacity = 0;
    UINT m_nLocked = 0;
};

} // namespace GE20
