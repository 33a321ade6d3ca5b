#pragma once
// CGERSimpleMaterial: a textured, tinted mesh (GUI faces, sprite-animation layers, scene pictures)
// through "GERSimpleMaterial.fxo": texel x vertex colour x forced colour, alpha-blended, filtered
// linearly or by point as the exported material says.

#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

namespace GE20
{

class CGERSimpleMaterial : public CGERFXMaterial
{
public:
    static constexpr int CLSID = EGClassFamily_RenderMaterial + 0;

    CGERSimpleMaterial() : CGERFXMaterial(EGEM_GERSimpleMaterial) {}
    ~CGERSimpleMaterial() override;

    // Holds the renderer, the effect and the exported material, takes the exported colour as the
    // forced colour and loads the texture. False without an exported material or a renderer.
    bool CreateFromExp(CGERenderer* pRenderer, CGSimpleExpMaterial* pExpMaterial, D3DPOOL pool);

    // ---- Material ----
    CGERMaterial* Clone() override;
    void CleanUp() override;
    CGExpMaterial* GetExpMaterial() override;
    // Stored in the exported material.
    void SetDrawFiltered(bool blFiltered) override;
    UINT GetTextureWidth() override;
    UINT GetTextureHeight() override;
    UINT Begin() override;
    bool WriteExp(CGFile& file) override;
    bool OnCreateResources(int nType) override;
    void OnReleaseResources(int nType) override;
    const WCHAR* GetEffectFileName() override { return u"GERSimpleMaterial.fxo"; }

    CGSimpleExpMaterial* PeekExpMaterial() const { return m_pMaterial; }
    CGERTexture* GetDiffuseTexture() const { return m_pTexDiffuse; }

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
    void ReleaseTexture();
    void ClearHandles();
    // Replaces a file name of the exported material (made when missing) and loads the texture again.
    bool SetFileParam(bool blAlpha, const CEditParamValue& value);

    CGSimpleExpMaterial* m_pMaterial = nullptr;
    D3DXHANDLE m_hWVP = nullptr;
    D3DXHANDLE m_hForcedRGBA = nullptr;
    D3DXHANDLE m_hTexDiffuse = nullptr;
    D3DXHANDLE m_hTexFilter = nullptr;
    CGERTexture* m_pTexDiffuse = nullptr;
};

} // namespace GE20
