#pragma once
// CGERSpotLightMaterial: a plane in a dark colour except for a lit circle around the mouse, drawn
// with "GERSpotLightMaterial.fxo". The radius is given in game-space pixels; the mouse position is the
// renderer's, normalised over its viewport and read at every Begin. The material has no textures and
// sets no matrix: the effect takes the device's transforms, which callers apply before drawing.
//
// Both colours are multiplied by the forced colour at Begin. Setting the dark colour through the
// property table also sets the forced colour, so a dark colour c is drawn as c x c and the light
// colour as light x c.

#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

namespace GE20
{

class CGERSpotLightMaterial : public CGERFXMaterial
{
public:
    static constexpr int CLSID = EGClassFamily_RenderMaterial + 4;

    CGERSpotLightMaterial() : CGERFXMaterial(EGEM_GERSpotLightMaterial) {}
    ~CGERSpotLightMaterial() override;

    // Holds the renderer, the effect and the exported material (a default one when none is given),
    // forces white and fetches the effect. False without a renderer.
    bool CreateFromExp(CGERenderer* pRenderer, CGSpotLightExpMaterial* pExpMaterial, D3DPOOL pool);

    // ---- Material ----
    CGERMaterial* Clone() override;
    void CleanUp() override;
    CGExpMaterial* GetExpMaterial() override;
    UINT Begin() override;
    bool WriteExp(CGFile& file) override;
    bool OnCreateResources(int nType) override;
    void OnReleaseResources(int nType) override;
    const WCHAR* GetEffectFileName() override { return u"GERSpotLightMaterial.fxo"; }

    CGSpotLightExpMaterial* PeekExpMaterial() const { return m_pMaterial; }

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

    CGSpotLightExpMaterial* m_pMaterial = nullptr;
    D3DXHANDLE m_hColorDark = nullptr;
    D3DXHANDLE m_hColorLight = nullptr;
    D3DXHANDLE m_hRadiusParams = nullptr;
    D3DXHANDLE m_hMouseCoords = nullptr;
};

} // namespace GE20
