/*
 * Holds the machinery the render materials share: the class-name lookup, renderer holding, and the
 * effect-material helpers the concrete materials build on. A concrete CreateFromExp calls
 * AttachRenderer first, then raises creation events. PoolMatches and PoolResourceType decide which
 * events load or release textures, LoadPoolTexture loads through the renderer, and FetchEffect,
 * ReleaseEffectOn and the setters manage the one effect. The factory at the end maps an exported
 * material's kind to its render class, always in the managed pool.
 */
#include "render/GERMaterial.h"

#include <cstring>

#include "core/GFile.h"
#include "render/ExpMaterial.h"
#include "render/GERElectricMaterial.h"
#include "render/GERMaskMaterial.h"
#include "render/GERParticleMaterial.h"
#include "render/GERResKind.h"
#include "render/GERSimpleMaterial.h"
#include "render/GERSpotLightMaterial.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

const WCHAR* GERender_GetMaterialClassName(int nClassID)
{
    static const WCHAR* const s_names[] = {
        u"EGEM_GERMaterial",         u"EGEM_GERFontMaterial",      u"EGEM_GERFXMaterial",
        u"EGEM_GERSimpleMaterial",   u"EGEM_GERParticleMaterial",  u"EGEM_GERMaskMaterial",
        u"EGEM_GERElectricMaterial", u"EGEM_GERSpotLightMaterial",
    };
    // The id is the index: 5 gives "EGEM_GERMaskMaterial", while -1 or 8 gives null.
    return nClassID >= 0 && nClassID < static_cast<int>(sizeof s_names / sizeof s_names[0])
               ? s_names[nClassID]
               : nullptr;
}

// ---- CGERMaterial -------------------------------------------------------------------------------

CGERMaterial::~CGERMaterial()
{
    ReleaseRenderer();
}

bool CGERMaterial::SetRenderer(CGERenderer* pRenderer)
{
    GERef_Set(m_pRenderer, pRenderer);
    // A null argument still goes through GERef_Set before the false answer.
    return pRenderer != nullptr;
}

void CGERMaterial::ReleaseRenderer()
{
    GERef_Reset(m_pRenderer);
}

// ---- CGERFXMaterial -----------------------------------------------------------------------------

const WCHAR CGERFXMaterial::s_szImageFilter[78] = u"Image file *.jpg,*.bmp,*.png,*.tga\0"
                                                  u"*.jpg;*.bmp;*.png;*.tga\0"
                                                  u"All files *.*\0"
                                                  u"*.*\0";

CGERFXMaterial::~CGERFXMaterial()
{
    CGERFXMaterial::CleanUp();
}

void CGERFXMaterial::CleanUp()
{
    ReleaseEffect();
    ReleaseRenderer();
}

void CGERFXMaterial::End()
{
    // Without an effect Begin answered 0, so End, BeginPass and EndPass do nothing.
    if (m_pEffect)
        m_pEffect->End();
}

void CGERFXMaterial::BeginPass(UINT nPass)
{
    if (m_pEffect)
        m_pEffect->BeginPass(nPass);
}

void CGERFXMaterial::EndPass()
{
    if (m_pEffect)
        m_pEffect->EndPass();
}

bool CGERFXMaterial::SelectValidTechnique()
{
    if (!m_pEffect)
        return false;
    D3DXHANDLE hTechnique = nullptr;
    // A null start searches from the first technique. A null result means none validates, and
    // technique 0 is then set anyway, so true does not prove a valid technique.
    if (FAILED(m_pEffect->FindNextValidTechnique(nullptr, &hTechnique)))
        return false;
    if (!hTechnique)
        hTechnique = m_pEffect->GetTechnique(0);
    return SUCCEEDED(m_pEffect->SetTechnique(hTechnique));
}

bool CGERFXMaterial::AttachRenderer(CGERenderer* pRenderer)
{
    if (!SetRenderer(pRenderer))
        return false;
    // A missing effect does not fail the attach; later creation events try to fetch it again.
    FetchEffect();
    return true;
}

bool CGERFXMaterial::CreateInPool(D3DPOOL pool)
{
    m_nPool = pool;
    // The creation's answer is dropped, so CreateInPool answers true even without an effect.
    OnCreateResources(PoolResourceType());
    return true;
}

bool CGERFXMaterial::PoolMatches(int nType) const
{
    if (m_nPool == D3DPOOL_DEFAULT)
        return nType == EGERResKind_DefaultPool;
    if (m_nPool == D3DPOOL_MANAGED || m_nPool == D3DPOOL_SYSTEMMEM)
        return nType == EGERResKind_Managed;
    // Any other pool matches no event, so its textures are never loaded or released here.
    return false;
}

int CGERFXMaterial::PoolResourceType() const
{
    // Every pool but the default gives 16.
    return m_nPool == D3DPOOL_DEFAULT ? EGERResKind_DefaultPool : EGERResKind_Managed;
}

CGERTexture* CGERFXMaterial::LoadPoolTexture(const CGString& strFile, const CGString& strAlphaFile)
{
    // An empty name is loaded as any other: the load fails and logs it, and the texture stays missing.
    if (!m_pRenderer)
        return nullptr;
    m_pRenderer->SetGfxFolder();
    const DWORD dwFilter = static_cast<DWORD>(m_pRenderer->GetTextureFilter());
    // An empty alpha name passes null, so only the colour file loads; the renderer's filter is
    // given as both filter arguments.
    return m_pRenderer->LoadTexture(strFile.GetText(),
                                    strAlphaFile.IsEmpty() ? nullptr : strAlphaFile.GetText(), D3DFMT_UNKNOWN,
                                    m_nPool, dwFilter, dwFilter, true);
}

void CGERFXMaterial::LoadPoolTextureOn(int nType, CGERTexture*& rpTexture, const CGString& strFile,
                                       const CGString& strAlphaFile)
{
    // Only an empty slot loads, so repeated events never replace a held texture.
    if (PoolMatches(nType) && !rpTexture)
        rpTexture = LoadPoolTexture(strFile, strAlphaFile);
}

UINT CGERFXMaterial::TextureWidth(CGERTexture* pTexture)
{
    SGERTextureDesc desc{};
    return pTexture && SUCCEEDED(pTexture->GetDesc(&desc)) ? desc.nWidth : 0;
}

UINT CGERFXMaterial::TextureHeight(CGERTexture* pTexture)
{
    SGERTextureDesc desc{};
    return pTexture && SUCCEEDED(pTexture->GetDesc(&desc)) ? desc.nHeight : 0;
}

bool CGERFXMaterial::IsFileValue(const CEditParamValue& value)
{
    return value.m_nType == EGParamType_FileName || value.m_nType == EGParamType_String;
}

void CGERFXMaterial::ReplaceTextureFile(CGString& strFile, const CEditParamValue& value,
                                        CGERTexture*& rpTexture)
{
    // The name is set first so the reload uses it, and the reset empties the slot that
    // LoadPoolTextureOn needs empty. Example: a managed material raises event 16, which
    // PoolMatches accepts.
    strFile.Assign(value.GetString());
    GERef_Reset(rpTexture);
    OnCreateResources(PoolResourceType());
}

bool CGERFXMaterial::FetchEffect()
{
    // A held effect is kept; without a renderer none is fetched.
    if (!m_pEffect && m_pRenderer)
    {
        m_pRenderer->SetEffectFolder();
        m_pEffect = m_pRenderer->GetEffect(GetEffectFileName());
    }
    return m_pEffect != nullptr;
}

void CGERFXMaterial::ReleaseEffect()
{
    if (m_pEffect)
    {
        ID3DXEffect* pEffect = m_pEffect;
        // Cleared before Release, so m_pEffect never points at a released effect.
        m_pEffect = nullptr;
        pEffect->Release();
    }
}

bool CGERFXMaterial::ReleaseEffectOn(int nType)
{
    // Only a default-pool release drops the effect; managed events leave it and its handles in
    // place.
    if (nType != EGERResKind_DefaultPool)
        return false;
    ReleaseEffect();
    return true;
}

D3DXHANDLE CGERFXMaterial::GetHandle(const char* pszName) const
{
    // A null parent looks up a top-level parameter.
    return m_pEffect ? m_pEffect->GetParameterByName(nullptr, pszName) : nullptr;
}

void CGERFXMaterial::SetTextureParam(D3DXHANDLE hParam, CGERTexture* pTexture)
{
    if (m_pEffect && hParam)
        m_pEffect->SetTexture(hParam, pTexture ? pTexture->GetTexture() : nullptr);
}

void CGERFXMaterial::SetWorldViewProjParam(D3DXHANDLE hParam)
{
    if (!m_pEffect || !hParam || !m_pRenderer)
        return;
    D3DXMATRIX mtx;
    // The two matrix types must be the same size for the byte copy to fill all of mtx.
    static_assert(sizeof mtx == sizeof(CGMatrix4));
    std::memcpy(&mtx, &m_pRenderer->GetWorldViewProjMatrix(), sizeof mtx);
    m_pEffect->SetMatrix(hParam, &mtx);
}

void CGERFXMaterial::SetColorParam(D3DXHANDLE hParam, const CGColor& color)
{
    // The r, g, b and a channels become x, y, z and w.
    SetVectorParam(hParam, color.r, color.g, color.b, color.a);
}

void CGERFXMaterial::SetVectorParam(D3DXHANDLE hParam, float x, float y, float z, float w)
{
    if (!m_pEffect || !hParam)
        return;
    const D3DXVECTOR4 v{x, y, z, w};
    m_pEffect->SetVector(hParam, &v);
}

void CGERFXMaterial::SetFloatParam(D3DXHANDLE hParam, float fValue)
{
    if (m_pEffect && hParam)
        m_pEffect->SetFloat(hParam, fValue);
}

UINT CGERFXMaterial::BeginEffect()
{
    UINT nPasses = 0;
    if (!m_pEffect || FAILED(m_pEffect->Begin(&nPasses, 0)))
        return 0;
    return nPasses;
}

// ---- Factory ------------------------------------------------------------------------------------

namespace
{
// The render material of the kind, made in the pool.
CGERMaterial* CreateOfKind(CGERenderer* pRenderer, CGExpMaterial* pExp, D3DPOOL pool)
{
    // pExp must be non-null, and GERender_CreateMaterial checks that first. Unknown kinds give
    // null.
    switch (pExp->GetKind())
    {
    case EGExpMaterialKind_Simple:
        return GERender_NewMaterial<CGERSimpleMaterial>(pRenderer, static_cast<CGSimpleExpMaterial*>(pExp),
                                                        pool);
    case EGExpMaterialKind_Particle:
        return GERender_NewMaterial<CGERParticleMaterial>(pRenderer,
                                                          static_cast<CGParticleExpMaterial*>(pExp), pool);
    case EGExpMaterialKind_Mask:
        return GERender_NewMaterial<CGERMaskMaterial>(pRenderer, static_cast<CGMaskExpMaterial*>(pExp), pool);
    case EGExpMaterialKind_Electric:
        return GERender_NewMaterial<CGERElectricMaterial>(pRenderer,
                                                          static_cast<CGElectricExpMaterial*>(pExp), pool);
    case EGExpMaterialKind_SpotLight:
        return GERender_NewMaterial<CGERSpotLightMaterial>(pRenderer,
                                                           static_cast<CGSpotLightExpMaterial*>(pExp), pool);
    default:
        return nullptr;
    }
}
} // namespace

CGERMaterial* GERender_CreateMaterial(CGERenderer* pRenderer, CGExpMaterial* pExpMaterial)
{
    if (!pRenderer || !pExpMaterial)
        return nullptr;
    // Always the managed pool, so textures load on event 16.
    return CreateOfKind(pRenderer, pExpMaterial, D3DPOOL_MANAGED);
}

CGERMaterial* GERender_ReadMaterial(CGFile& file, CGERenderer* pRenderer)
{
    if (!pRenderer || !file.IsOpen())
        return nullptr;
    CGExpMaterial* pExp = GEExp_ReadMaterial(file);
    if (!pExp)
        return nullptr;
    CGERMaterial* pMaterial = GERender_CreateMaterial(pRenderer, pExp);
    // The reference from GEExp_ReadMaterial is dropped whether or not a material was built.
    pExp->Release();
    return pMaterial;
}

} // namespace GE20
