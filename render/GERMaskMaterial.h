#pragma once
// CGERMaskMaterial: a top picture over a bottom picture through an 8-bit mask, drawn with
// "GERMaskMaterial.fxo": where the mask is 0 the bottom picture shows, where it is 255 the top one,
// times the vertex colour and the forced colour. A game paints into the mask texture at run time to
// reveal or cover the top picture.
//
// The top and bottom textures follow the material's pool. The mask texture always lives in the
// default pool as D3DFMT_A8: it is loaded from the mask file, or, without one, made blank (all 0) at
// the size of the bottom texture, so it is dropped before a device reset and made again after it.
//
// The effect's normal technique is "RenderScene_norm". A device that cannot run it draws with the
// effect's fallback technique, and the material reports that through IsFallback.

#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

namespace GE20
{

class CGERMaskMaterial : public CGERFXMaterial
{
public:
    static constexpr int CLSID = EGClassFamily_RenderMaterial + 2;
    // The technique the material is made for.
    static constexpr const char* NORMAL_TECHNIQUE = "RenderScene_norm";

    CGERMaskMaterial() : CGERFXMaterial(EGEM_GERMaskMaterial) {}
    ~CGERMaskMaterial() override;

    // Holds the renderer, the effect and the exported material, takes the exported colour as the
    // forced colour and creates the default-pool resources, then the managed ones (so a managed
    // material gets its mask at the first event and its pictures at the second). False without an
    // exported material or a renderer.
    bool CreateFromExp(CGERenderer* pRenderer, CGMaskExpMaterial* pExpMaterial, D3DPOOL pool);

    // ---- Material ----
    CGERMaterial* Clone() override;
    void CleanUp() override;
    CGExpMaterial* GetExpMaterial() override;
    // The size of the bottom texture.
    UINT GetTextureWidth() override;
    UINT GetTextureHeight() override;
    UINT Begin() override;
    bool WriteExp(CGFile& file) override;
    // The pictures when the event matches the pool; the mask on any event when it is missing; then the
    // effect, its handles and the technique. Answers whether the current technique validates.
    bool OnCreateResources(int nType) override;
    // The pictures when the event matches the pool; on a default-pool event also the mask, the
    // effect and the handles.
    void OnReleaseResources(int nType) override;
    const WCHAR* GetEffectFileName() override { return u"GERMaskMaterial.fxo"; }

    // Whether the device cannot draw with the normal technique (or there is no effect): the material
    // then shows the top picture alone.
    bool IsFallback() const { return m_blFallback; }

    CGMaskExpMaterial* PeekExpMaterial() const { return m_pMaterial; }
    CGERTexture* GetTopTexture() const { return m_pTexTop; }
    CGERTexture* GetMaskTexture() const { return m_pTexMask; }
    CGERTexture* GetBottomTexture() const { return m_pTexBtm; }

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

private:
    // The mask file in the default pool as D3DFMT_A8; without it, a blank mask of the bottom texture's
    // size. Nothing without a renderer, or when neither can be made.
    void LoadMaskTexture();
    void ReleaseTextures();
    void ClearHandles();
    // Replaces a file name of the exported material (made when missing) and loads its texture again.
    bool SetFileParam(int nEntry, const CEditParamValue& value);

    CGMaskExpMaterial* m_pMaterial = nullptr;
    D3DXHANDLE m_hWVP = nullptr;
    D3DXHANDLE m_hForcedRGBA = nullptr;
    D3DXHANDLE m_hTexTop = nullptr;
    D3DXHANDLE m_hTexMask = nullptr;
    D3DXHANDLE m_hTexBtm = nullptr;
    CGERTexture* m_pTexTop = nullptr;
    CGERTexture* m_pTexMask = nullptr;
    CGERTexture* m_pTexBtm = nullptr;
    bool m_blFallback = true;
};

} // namespace GE20
