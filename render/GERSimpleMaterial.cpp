/*
 * Turns an exported simple material into an effect material with a forced colour and a filtering
 * switch, and exposes those fields to the property editor. The forced colour lives in m_vColor: it
 * is copied from the exported material at creation and written back to it on WriteExp. The texture
 * and effect handles are made in OnCreateResources and used by Begin.
 */
#include "render/GERSimpleMaterial.h"

#include "core/GFile.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// The group start is index 0, so the entries that follow are 1 to 5 in the order EEntry lists
// them.
const SEditParamEntry s_Entries[] = {
    {u"Material properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"Class ID"},
    {u"m_pTexDiffuse", EGParamType_FileName, u"Diffuse map"},
    {u"m_pTexDiffuse_mask", EGParamType_FileName, u"Diffuse alpha"},
    {u"m_vColor", EGParamType_Color, u"Forced color"},
    {u"m_pMaterial->m_blDrawFiltered", EGParamType_Bool, u"Filter texture"},
    {u"__Material properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ClassID = 1,
    EEntry_TexDiffuse = 2,
    EEntry_TexDiffuseMask = 3,
    EEntry_Color = 4,
    EEntry_DrawFiltered = 5,
};
} // namespace

CGERSimpleMaterial::~CGERSimpleMaterial()
{
    CGERSimpleMaterial::CleanUp();
}

bool CGERSimpleMaterial::CreateFromExp(CGERenderer* pRenderer, CGSimpleExpMaterial* pExpMaterial,
                                       D3DPOOL pool)
{
    if (!pExpMaterial || !AttachRenderer(pRenderer))
        return false;
    GERef_Set(m_pMaterial, pExpMaterial);
    // The colour is copied out so that Begin and the editor work on m_vColor. The exported
    // material sees changes only through SetParam or WriteExp.
    m_vColor = pExpMaterial->m_vColor;
    return CreateInPool(pool);
}

CGERMaterial* CGERSimpleMaterial::Clone()
{
    return GERender_NewMaterial<CGERSimpleMaterial>(m_pRenderer, m_pMaterial, m_nPool);
}

void CGERSimpleMaterial::CleanUp()
{
    GERef_Reset(m_pMaterial);
    ReleaseTexture();
    ClearHandles();
    CGERFXMaterial::CleanUp();
}

CGExpMaterial* CGERSimpleMaterial::GetExpMaterial()
{
    return GERef_Get(m_pMaterial);
}

void CGERSimpleMaterial::SetDrawFiltered(bool blFiltered)
{
    if (m_pMaterial)
        m_pMaterial->m_blDrawFiltered = blFiltered;
}

UINT CGERSimpleMaterial::GetTextureWidth()
{
    return TextureWidth(m_pTexDiffuse);
}

UINT CGERSimpleMaterial::GetTextureHeight()
{
    return TextureHeight(m_pTexDiffuse);
}

UINT CGERSimpleMaterial::Begin()
{
    // Unlike the particle material, nothing is set without an exported material, since the filter
    // switch is read from it.
    if (!m_pEffect || !m_pRenderer || !m_pMaterial)
        return 0;
    SetTextureParam(m_hTexDiffuse, m_pTexDiffuse);
    SetWorldViewProjParam(m_hWVP);
    SetColorParam(m_hForcedRGBA, m_vColor);
    if (m_hTexFilter)
        m_pEffect->SetInt(m_hTexFilter, m_pMaterial->m_blDrawFiltered ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    return BeginEffect();
}

bool CGERSimpleMaterial::WriteExp(CGFile& file)
{
    if (!file.IsOpen() || !m_pMaterial)
        return false;
    // m_vColor is copied back first, so the written file carries the current forced colour.
    m_pMaterial->m_vColor = m_vColor;
    return m_pMaterial->Write(file);
}

bool CGERSimpleMaterial::OnCreateResources(int nType)
{
    if (m_pMaterial)
        LoadPoolTextureOn(nType, m_pTexDiffuse, m_pMaterial->m_strTexDiffuse,
                          m_pMaterial->m_strTexDiffuse_mask);
    if (!FetchEffect())
        return false;
    m_hWVP = GetHandle("g_mtrxWVP");
    m_hForcedRGBA = GetHandle("g_vForcedRGBA");
    m_hTexDiffuse = GetHandle("g_texDiffuse");
    m_hTexFilter = GetHandle("g_dwTexFilter");
    return SelectValidTechnique();
}

void CGERSimpleMaterial::OnReleaseResources(int nType)
{
    if (PoolMatches(nType))
        ReleaseTexture();
    // Handles belong to the effect, so they are cleared only when the effect was released for this
    // kind.
    if (ReleaseEffectOn(nType))
        ClearHandles();
}

void CGERSimpleMaterial::ReleaseTexture()
{
    GERef_Reset(m_pTexDiffuse);
}

void CGERSimpleMaterial::ClearHandles()
{
    m_hWVP = nullptr;
    m_hForcedRGBA = nullptr;
    m_hTexDiffuse = nullptr;
    m_hTexFilter = nullptr;
}

// ---- Property interface -------------------------------------------------------------------------

// The list operations stop at the property interface's root: the material bases add no entries.
GE_PARAM_LIST_IMPL(CGERSimpleMaterial, CEditParams, s_Table);

bool CGERSimpleMaterial::SetFileParam(bool blAlpha, const CEditParamValue& value)
{
    // A value that is not a file name fails before any exported material is created.
    if (!IsFileValue(value) || !GERender_EnsureExpMaterial(m_pMaterial))
        return false;
    ReplaceTextureFile(blAlpha ? m_pMaterial->m_strTexDiffuse_mask : m_pMaterial->m_strTexDiffuse, value,
                       m_pTexDiffuse);
    return true;
}

bool CGERSimpleMaterial::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_TexDiffuse:
        return SetFileParam(false, value);
    case EEntry_TexDiffuseMask:
        return SetFileParam(true, value);
    case EEntry_Color:
        if (value.m_nType != EGParamType_Color)
            return false;
        m_vColor = value.m_Color;
        // The colour applies at once through m_vColor, even with no exported material to record
        // it.
        if (m_pMaterial)
            m_pMaterial->m_vColor = value.m_Color;
        return true;
    case EEntry_DrawFiltered:
        // Without an exported material the switch fails, because the flag exists only there; the
        // file entries instead create one.
        if (value.m_nType != EGParamType_Bool || !m_pMaterial)
            return false;
        m_pMaterial->m_blDrawFiltered = value.m_blValue;
        return true;
    default:
        return false;
    }
}

bool CGERSimpleMaterial::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ClassID:
        // The class name comes from the id, not from a fixed string.
        value.SetString(GERender_GetMaterialClassName(m_nClassID));
        return true;
    case EEntry_TexDiffuse:
        if (m_pMaterial)
            value.SetFileName(m_pMaterial->m_strTexDiffuse.GetText(), s_szImageFilter, IMAGE_FILTER_BYTES);
        return true;
    case EEntry_TexDiffuseMask:
        if (m_pMaterial)
            value.SetFileName(m_pMaterial->m_strTexDiffuse_mask.GetText(), s_szImageFilter,
                              IMAGE_FILTER_BYTES);
        return true;
    case EEntry_Color:
        value.SetColor(m_vColor);
        return true;
    case EEntry_DrawFiltered:
        if (m_pMaterial)
            value.SetBool(m_pMaterial->m_blDrawFiltered);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
