/*
 * Builds a particle-system kind that draws its particles as textured quads with one material.
 * Render fills the renderer's dynamic vertex buffer in batches, and DrawBatch runs each material
 * pass over them. The record adds a block head (version and texture UV rectangle), a material flag
 * followed by the material description, and then the emitter. The property interface works in
 * texture pixels and converts them to UVs using the material's texture size, and it builds the
 * material from a chosen kind through CreateParamObject.
 */
#include "anim/QuadParticleSystem.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
bool Is(LPCWSTR pszName, LPCWSTR pszMember)
{
    return GEParams_NameEquals(pszName, pszMember);
}
} // namespace

CQuadParticleSystem::~CQuadParticleSystem()
{
    // Calls this class's CleanUp by name, since a derived override is no longer active once its
    // destructor has run.
    CQuadParticleSystem::CleanUp();
}

void CQuadParticleSystem::CleanUp()
{
    GERef_Reset(m_pMaterial);
}

void CQuadParticleSystem::SetMaterial(CGERMaterial* pMaterial)
{
    GERef_Set(m_pMaterial, pMaterial);
}

void CQuadParticleSystem::Reset()
{
    // The pool is rebuilt first, so the base pre-simulation runs on fresh particles.
    ResetParticles();
    CParticleSystem::Reset();
}

bool CQuadParticleSystem::GetBornRect(CGRect& rc)
{
    rc = GetEmitter().m_rcBornArea;
    return true;
}

bool CQuadParticleSystem::GetClipRect(CGRect& rc)
{
    rc = GetEmitter().m_rcClipRect;
    // The rectangle is always written; the result only says whether clipping is on.
    return GetEmitter().m_nClipRectEnable != 0;
}

bool CQuadParticleSystem::SetParticlesCount(int nCount)
{
    GetEmitter().m_nParticlesCount = nCount;
    // Reset rebuilds the pool at the new size and pre-simulates it.
    Reset();
    return true;
}

void CQuadParticleSystem::CreateResources(int nKind)
{
    if (m_pMaterial)
        m_pMaterial->OnCreateResources(nKind);
}

void CQuadParticleSystem::ReleaseResources(int nKind)
{
    if (m_pMaterial)
        m_pMaterial->OnReleaseResources(nKind);
}

// ---- Drawing ----

bool CQuadParticleSystem::Render()
{
    if (!m_pRenderer || !m_pMaterial)
        return false;
    // The system colour, including the alpha set through SetAlpha, is handed to the material on
    // every draw.
    m_pMaterial->m_vColor = m_Color;
    CGERDynamicVB* pVB = m_pRenderer->GetDynamicVB();
    if (!pVB)
        return false;
    m_pRenderer->SetVertexFmt();
    m_pRenderer->SetStreamSource(pVB);
    const int nLength = GetParticleCount();
    for (int i = 0; i < nLength;)
    {
        // The lock asks for room for all remaining quads, but the buffer may grant less, so the
        // granted size sets the capacity.
        auto* pVertices = static_cast<CVertexCT1*>(pVB->Lock(static_cast<UINT>(nLength - i) * QUAD_BYTES));
        if (!pVertices)
            break;
        const int nCapacity = static_cast<int>(pVB->GetLockedCount() / QUAD_BYTES);
        // WriteQuads fills at most nCapacity quads starting from particle i and returns how many
        // it wrote, which DrawBatch then draws.
        const int nQuads = WriteQuads(pVertices, nCapacity, i);
        pVB->Unlock();
        DrawBatch(nQuads);
        if (nCapacity < 1)
            break; // a lock with room for no quad would never move on
    }
    // The buffer obtained from GetDynamicVB is released once drawing ends.
    pVB->Release();
    return true;
}

void CQuadParticleSystem::DrawBatch(int nQuads)
{
    IDirect3DDevice9* pDevice = m_pRenderer->GetDevice();
    const UINT nPasses = m_pMaterial->Begin();
    for (UINT nPass = 0; nPass < nPasses; ++nPass)
    {
        m_pMaterial->BeginPass(nPass);
        // Each quad is two triangles, so 10 quads draw 20 primitives in every material pass.
        pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * static_cast<UINT>(nQuads));
        m_pMaterial->EndPass();
    }
    m_pMaterial->End();
}

// ---- Record ----

bool CQuadParticleSystem::Save(CGFile& file)
{
    // The base part is written first, with the class id at its head.
    bool ok = CParticleSystem::Save(file);
    if (!file.IsOpen())
        return false;
    ok = SaveBlockHead(file) && ok;
    if (m_pMaterial)
    {
        // A flag of 1 says a material description follows; Load reads the material only when the
        // flag is not 0.
        ok = GERecord_WriteInt(file, 1) && ok;
        ok = m_pMaterial->WriteExp(file) && ok;
    }
    else
    {
        ok = GERecord_WriteInt(file, 0) && ok;
    }
    return SaveEmitter(file) && ok;
}

bool CQuadParticleSystem::Load(CGFile& file)
{
    // A closed file stops loading before the block head is read.
    if (!CParticleSystem::Load(file))
        return false;
    LoadBlockHead(file);
    std::int32_t nHasMaterial = 0;
    if (GERecord_ReadInt(file, nHasMaterial))
    {
        // Once the flag is read, the current material is dropped even when the record carries
        // none.
        GERef_Reset(m_pMaterial);
        if (nHasMaterial != 0)
        {
            // Without a renderer the material cannot be made: the system stays without one.
            if (CGExpMaterial* pExp = GEExp_ReadMaterial(file))
            {
                m_pMaterial = GERender_CreateMaterial(m_pRenderer, pExp);
                // The description is released once the material has been made from it.
                pExp->Release();
            }
        }
    }
    return LoadEmitter(file);
}

bool CQuadParticleSystem::SaveBlockHead(CGFile& file)
{
    // The block version is written as 1, followed by the UV rectangle in the order left, top,
    // right, bottom.
    const bool ok = GERecord_WriteInt(file, 1);
    return SaveTexRect(file) && ok;
}

void CQuadParticleSystem::LoadBlockHead(CGFile& file)
{
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    LoadTexRect(file);
}

bool CQuadParticleSystem::SaveTexRect(CGFile& file) const
{
    bool ok = GERecord_WriteFloat(file, m_fImgTURect.fLeftU);
    ok = GERecord_WriteFloat(file, m_fImgTURect.fTopV) && ok;
    ok = GERecord_WriteFloat(file, m_fImgTURect.fRightU) && ok;
    return GERecord_WriteFloat(file, m_fImgTURect.fBottomV) && ok;
}

void CQuadParticleSystem::LoadTexRect(CGFile& file)
{
    GERecord_ReadFloat(file, m_fImgTURect.fLeftU);
    GERecord_ReadFloat(file, m_fImgTURect.fTopV);
    GERecord_ReadFloat(file, m_fImgTURect.fRightU);
    GERecord_ReadFloat(file, m_fImgTURect.fBottomV);
}

void CQuadParticleSystem::CopyTo(CQuadParticleSystem& clone) const
{
    clone.m_fImgTURect = m_fImgTURect;
    if (m_pMaterial)
    {
        // SetMaterial takes its own reference, so the one returned by Clone is released
        // afterwards.
        CGERMaterial* pMaterial = m_pMaterial->Clone();
        clone.SetMaterial(pMaterial);
        if (pMaterial)
            pMaterial->Release();
    }
    // The base fields are copied last, after the kind's own fields and material.
    CopyBaseTo(clone);
}

// ---- Property interface ----

void CQuadParticleSystem::GetTextureSize(float& fWidth, float& fHeight) const
{
    const UINT nWidth = m_pMaterial ? m_pMaterial->GetTextureWidth() : 0;
    const UINT nHeight = m_pMaterial ? m_pMaterial->GetTextureHeight() : 0;
    // A missing material or a zero size falls back to DEFAULT_TEXTURE_SIZE, so the UV conversions
    // never divide by zero.
    fWidth = nWidth ? static_cast<float>(nWidth) : DEFAULT_TEXTURE_SIZE;
    fHeight = nHeight ? static_cast<float>(nHeight) : DEFAULT_TEXTURE_SIZE;
}

bool CQuadParticleSystem::SetOwnParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (Is(pszName, u"m_fImgTURect"))
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        GetTextureSize(fWidth, fHeight);
        // On a 256-pixel-wide texture, x = 64 with width 32 gives U from 0.25 to 96 / 256 = 0.375.
        m_fImgTURect.fLeftU = static_cast<float>(value.m_nTexX) / fWidth;
        m_fImgTURect.fTopV = static_cast<float>(value.m_nTexY) / fHeight;
        // The sum is taken as long long so that x + width cannot overflow int.
        m_fImgTURect.fRightU =
            static_cast<float>(static_cast<long long>(value.m_nTexX) + value.m_nTexWidth) / fWidth;
        m_fImgTURect.fBottomV =
            static_cast<float>(static_cast<long long>(value.m_nTexY) + value.m_nTexHeight) / fHeight;
        return true;
    }
    if (Is(pszName, u"btnResetSystem"))
        Reset();
    return false; // the material is set through CreateParamObject; groups hold no value
}

bool CQuadParticleSystem::GetOwnParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (Is(pszName, u"m_fImgTURect"))
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        GetTextureSize(fWidth, fHeight);
        // Pixels cut toward zero; the differences are taken wide so that no edge overflows.
        const int x = GEMath_TruncToInt(m_fImgTURect.fLeftU * fWidth);
        const int y = GEMath_TruncToInt(m_fImgTURect.fTopV * fHeight);
        const double dRight = GEMath_TruncToInt(m_fImgTURect.fRightU * fWidth);
        const double dBottom = GEMath_TruncToInt(m_fImgTURect.fBottomV * fHeight);
        value.SetTexturePixelRect(x, y, GEMath_TruncToInt(dRight - x), GEMath_TruncToInt(dBottom - y));
    }
    else if (Is(pszName, u"m_pMaterial"))
        value.SetObject(m_pMaterial);
    else if (Is(pszName, u"btnResetSystem"))
        value.SetBool(true);
    else
        return false;
    return true;
}

int CQuadParticleSystem::GetParamClassCount(LPCWSTR pszName)
{
    // Only the material parameter offers a choice of kinds.
    return Is(pszName, u"m_pMaterial") ? GEEXP_MATERIAL_KIND_COUNT : 0;
}

int CQuadParticleSystem::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return Is(pszName, u"m_pMaterial") ? GEExp_MaterialKindByIndex(nIndex) : 0;
}

LPCWSTR CQuadParticleSystem::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    return Is(pszName, u"m_pMaterial") ? GEExp_GetMaterialKindName(GEExp_MaterialKindByIndex(nIndex))
                                       : nullptr;
}

bool CQuadParticleSystem::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (!Is(pszName, u"m_pMaterial"))
        return false;
    CGExpMaterial* pExp = GEExp_CreateMaterial(nKindID);
    // An unknown kind returns false and keeps the current material.
    if (!pExp)
        return false;
    GERef_Reset(m_pMaterial);
    // With a null renderer, the system may be left without a material even though the call reports
    // true.
    m_pMaterial = GERender_CreateMaterial(m_pRenderer, pExp);
    pExp->Release();
    return true;
}

} // namespace GE20
