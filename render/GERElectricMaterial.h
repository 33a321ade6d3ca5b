#pragma once
// CGERElectricMaterial: an animated electric glow drawn with "GERElectricMaterial.fxo" from a noise
// texture and eight tuning values of the exported material (glow strength, bolt height, glow fall-off,
// speed, sample distance, ambient glow and its height scale, vertical noise). The effect's clock is
// the renderer's, read at every Begin, so the glow moves without any per-frame call on the material.

#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

namespace GE20
{

class CGERElectricMaterial : public CGERFXMaterial
{
public:
    static constexpr int CLSID = EGClassFamily_RenderMaterial + 3;
    // The tuning values of the exported material, each an effect parameter of its own.
    static constexpr int TUNING_COUNT = 8;

    CGERElectricMaterial() : CGERFXMaterial(EGEM_GERElectricMaterial) {}
    ~CGERElectricMaterial() override;

    // Holds the renderer, the effect and the exported material (a default one when none is given),
    // takes the exported colour as the forced colour and creates the default-pool resources, then the
    // managed ones. False without a renderer.
    bool CreateFromExp(CGERenderer* pRenderer, CGElectricExpMaterial* pExpMaterial, D3DPOOL pool);

    // ---- Material ----
    CGERMaterial* Clone() override;
    void CleanUp() override;
    CGExpMaterial* GetExpMaterial() override;
    UINT Begin() override;
    bool WriteExp(CGFile& file) override;
    bool OnCreateResources(int nType) override;
    void OnReleaseResources(int nType) override;
    const WCHAR* GetEffectFileName() override { return u"GERElectricMaterial.fxo"; }

    CGElectricExpMaterial* PeekExpMaterial() const { return m_pMaterial; }
    CGERTexture* GetNoiseTexture() const { return m_pTexNoise; }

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
    void ClearHandles();

    CGElectricExpMaterial* m_pMaterial = nullptr;
    D3DXHANDLE m_hWVP = nullptr;
    D3DXHANDLE m_hForcedRGBA = nullptr;
    D3DXHANDLE m_ahTuning[TUNING_COUNT] = {};
    D3DXHANDLE m_hTime = nullptr;
    D3DXHANDLE m_hTexNoise = nullptr;
    CGERTexture* m_pTexNoise = nullptr;
};

} // namespace GE20
