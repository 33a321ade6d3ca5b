/*
 * Drives the spot-light material. CreateFromExp attaches the renderer, takes or makes the exported
 * material, forces white and fetches the effect with its four parameter handles. Begin then passes
 * the effect three things: the dark and light colours times the forced colour, the radius as
 * fractions of the client size, and the normalised mouse position. The property table reads and
 * writes both colours and the radius in the exported material, so WriteExp saves what the editor
 * changed. Releasing the effect clears the handles, and OnCreateResources looks them up again.
 */
#include "render/GERSpotLightMaterial.h"

#include "core/GFile.h"
#include "render/GERResKind.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// Row order is the index order EEntry relies on: row 0 opens the group, rows 1 to 4 hold the
// values and the last row closes it; inserting a row shifts every index below it.
const SEditParamEntry s_Entries[] = {
    {u"Material properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"Class ID"},
    {u"m_vColorDark", EGParamType_Color, u"Plane-Color "},
    {u"m_vColorLight", EGParamType_Color, u"Light-Color"},
    {u"m_fRadius", EGParamType_Float, u"Radius"},
    {u"__Material properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ClassID = 1,
    EEntry_ColorDark = 2,
    EEntry_ColorLight = 3,
    EEntry_Radius = 4,
};
} // namespace

// The qualified call runs this class's CleanUp, which drops the exported material and the handles
// before the base clean-up.
CGERSpotLightMaterial::~CGERSpotLightMaterial()
{
    CGERSpotLightMaterial::CleanUp();
}

bool CGERSpotLightMaterial::CreateFromExp(CGERenderer* pRenderer, CGSpotLightExpMaterial* pExpMaterial,
                                          D3DPOOL pool)
{
    // A failed attach answers false before any reference to the exported material is taken.
    if (!AttachRenderer(pRenderer))
        return false;
    // Without an exported material the material makes a default one.
    GERef_Set(m_pMaterial, pExpMaterial);
    if (!GERender_EnsureExpMaterial(m_pMaterial))
        return false;
    // White leaves both exported colours as they are at Begin until SetParam sets the dark colour.
    m_vColor = CGColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_nPool = pool;
    // The result is not checked, so creation answers true even when the effect or a technique
    // could not be had.
    OnCreateResources(EGERResKind_DefaultPool);
    return true;
}

CGERMaterial* CGERSpotLightMaterial::Clone()
{
    // The clone gets the same renderer, exported material and pool; the forced colour is not
    // passed on.
    return GERender_NewMaterial<CGERSpotLightMaterial>(m_pRenderer, m_pMaterial, m_nPool);
}

void CGERSpotLightMaterial::CleanUp()
{
    GERef_Reset(m_pMaterial);
    ClearHandles();
    CGERFXMaterial::CleanUp();
}

CGExpMaterial* CGERSpotLightMaterial::GetExpMaterial()
{
    return GERef_Get(m_pMaterial);
}

UINT CGERSpotLightMaterial::Begin()
{
    // Zero passes when the effect, the renderer or the exported material is missing; otherwise the
    // pass count BeginEffect gives.
    if (!m_pEffect || !m_pRenderer || !m_pMaterial)
        return 0;
    SetColorParam(m_hColorDark, m_pMaterial->m_vColorDark * m_vColor);
    SetColorParam(m_hColorLight, m_pMaterial->m_vColorLight * m_vColor);
    // Dividing by the client size turns the radius into fractions of the client width and height:
    // a radius of 100 on an 800 x 600 client gives (0.125, 0.1667).
    const SIZE& client = m_pRenderer->GetClientSize();
    // The radius is given in client pixels.
    SetVectorParam(m_hRadiusParams, m_pMaterial->m_fRadius / static_cast<float>(client.cx),
                   m_pMaterial->m_fRadius / static_cast<float>(client.cy), 0.0f, 0.0f);
    // The mouse position is read on every Begin, so the lit circle follows the mouse each time the
    // material is drawn.
    const CGVector2& mouse = m_pRenderer->GetMousePosNorm();
    SetVectorParam(m_hMouseCoords, mouse.x, mouse.y, 0.0f, 1.0f);
    return BeginEffect();
}

// Only the exported material is written; the forced colour is not saved.
bool CGERSpotLightMaterial::WriteExp(CGFile& file)
{
    if (!file.IsOpen() || !m_pMaterial)
        return false;
    return m_pMaterial->Write(file);
}

// nType is not looked at: the effect is fetched and every handle looked up again on each call, and
// the answer is whether a valid technique could be selected.
bool CGERSpotLightMaterial::OnCreateResources(int nType)
{
    if (!FetchEffect())
        return false;
    m_hColorDark = GetHandle("g_vColorDark");
    m_hColorLight = GetHandle("g_vColorLight");
    m_hRadiusParams = GetHandle("g_vRadiusParams");
    m_hMouseCoords = GetHandle("g_vMouseCoordsXY_NDC");
    return SelectValidTechnique();
}

// The handles belong to the effect, so they are cleared only when ReleaseEffectOn reports that the
// effect was released for this kind.
void CGERSpotLightMaterial::OnReleaseResources(int nType)
{
    if (ReleaseEffectOn(nType))
        ClearHandles();
}

void CGERSpotLightMaterial::ClearHandles()
{
    m_hColorDark = nullptr;
    m_hColorLight = nullptr;
    m_hRadiusParams = nullptr;
    m_hMouseCoords = nullptr;
}

// ---- Property interface -------------------------------------------------------------------------

// The list operations stop at the property interface's root: the material bases add no entries.
GE_PARAM_LIST_IMPL(CGERSpotLightMaterial, CEditParams, s_Table);

// A value must carry its entry's type. A wrong type, an unknown name or the class ID row (which
// has no case here) answers false and changes nothing.
bool CGERSpotLightMaterial::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (!m_pMaterial)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ColorDark:
        if (value.m_nType != EGParamType_Color)
            return false;
        m_vColor = value.m_Color;
        m_pMaterial->m_vColorDark = value.m_Color;
        return true;
    case EEntry_ColorLight:
        if (value.m_nType != EGParamType_Color)
            return false;
        m_pMaterial->m_vColorLight = value.m_Color;
        return true;
    case EEntry_Radius:
        if (value.m_nType != EGParamType_Float)
            return false;
        m_pMaterial->m_fRadius = value.m_fValue;
        return true;
    default:
        return false;
    }
}

// The class ID comes from the material's own class ID, yet the whole call still answers false
// without an exported material.
bool CGERSpotLightMaterial::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!m_pMaterial)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ClassID:
        value.SetString(GERender_GetMaterialClassName(m_nClassID));
        return true;
    case EEntry_ColorDark:
        value.SetColor(m_pMaterial->m_vColorDark);
        return true;
    case EEntry_ColorLight:
        value.SetColor(m_pMaterial->m_vColorLight);
        return true;
    case EEntry_Radius:
        value.SetFloat(m_pMaterial->m_fRadius);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
