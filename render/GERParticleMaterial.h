#pragma once
// CGERParticleMaterial: particles through "GERGenParticle.fxo", with the texture filter, depth test
// and write, blend factors and the texture stage's operations all taken from the exported material's
// twelve state values (raw Direct3D 9 values), so that each particle system picks additive, alpha or
// modulated blending from data.

#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

namespace GE20
{

class CGERParticleMaterial : public CGERFXMaterial
{
public:
    static constexpr int CLSID = EGClassFamily_RenderMaterial + 1;

    CGERParticleMaterial() : CGERFXMaterial(EGEM_GERParticleMaterial) {}
    ~CGERParticleMaterial() override;

    // Holds the renderer, the effect and the exported material and loads the texture; the forced
    // colour stays white. False without an exported material or a renderer.
    bool CreateFromExp(CGERenderer* pRenderer, CGParticleExpMaterial* pExpMaterial, D3DPOOL pool);

    // ---- Material ----
    CGERMaterial* Clone() override;
    void CleanUp() override;
    CGExpMaterial* GetExpMaterial() override;
    UINT GetTextureWidth() override;
    UINT GetTextureHeight() override;
    // Texture and matrix always; the twelve states and the forced colour only with an exported
    // material.
    UINT Begin() override;
    bool WriteExp(CGFile& file) override;
    bool OnCreateResources(int nType) override;
    void OnReleaseResources(int nType) override;
    const WCHAR* GetEffectFileName() override { return u"GERGenParticle.fxo"; }

    CGParticleExpMaterial* PeekExpMaterial() const { return m_pMaterial; }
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
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

private:
    void ReleaseTexture();
    void ClearHandles();

    CGParticleExpMaterial* m_pMaterial = nullptr;
    D3DXHANDLE m_hWVP = nullptr;
    D3DXHANDLE m_hTexDiffuse = nullptr;
    D3DXHANDLE m_ahStates[EGParticleState_Count] = {};
    D3DXHANDLE m_hForcedRGBA = nullptr;
    CGERTexture* m_pTexDiffuse = nullptr;
};

} // namespace GE20
