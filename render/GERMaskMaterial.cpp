/*
 * Draws a top picture over a bottom one through a mask texture, driven by an exported mask
 * material. CreateFromExp holds the renderer and the exported material, then raises a default-pool
 * and a managed creation event. OnCreateResources loads the pictures of the matching pool, loads
 * the mask whenever it is missing, then fetches the effect, its handles and the technique. Begin
 * feeds the textures, the matrix and the forced colour to the effect. The property interface edits
 * the exported material and reloads a texture whenever its file name changes.
 */
#include "render/GERMaskMaterial.h"

#include "core/GFile.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include <cstring>

namespace GE20
{

namespace
{
// EEntry's values are these positions, with the group begin at 0; SetParam and GetParam match
// IndexOf's answer against them, so the table and the enum must change together.
const SEditParamEntry s_Entries[] = {
    {u"Material properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"Class ID"},
    {u"m_pTexTop", EGParamType_FileName, u"Tex Top"},
    {u"m_pTexTop_mask", EGParamType_FileName, u"Tex Top alpha"},
    {u"m_pTexMask", EGParamType_FileName, u"Tex Mask"},
    {u"m_pTexBtm", EGParamType_FileName, u"Tex Bottom"},
    {u"m_pTexBtm_mask", EGParamType_FileName, u"Tex Bottom alpha"},
    {u"m_vColor", EGParamType_Color, u"Forced color"},
    {u"__Material properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ClassID = 1,
    EEntry_TexTop = 2,
    EEntry_TexTopMask = 3,
    EEntry_TexMask = 4,
    EEntry_TexBtm = 5,
    EEntry_TexBtmMask = 6,
    EEntry_Color = 7,
};

// The file name of an entry in the exported material.
CGString& FileOfEntry(CGMaskExpMaterial& material, int nEntry)
{
    switch (nEntry)
    {
    case EEntry_TexTop:
        return material.m_strTexTop;
    case EEntry_TexTopMask:
        return material.m_strTexTop_mask;
    case EEntry_TexMask:
        return material.m_strTexMask;
    case EEntry_TexBtm:
        return material.m_strTexBtm;
    // Only 2 to 6 come here; any other number gets the bottom alpha name.
    default:
        return material.m_strTexBtm_mask;
    }
}
} // namespace

CGERMaskMaterial::~CGERMaskMaterial()
{
    CGERMaskMaterial::CleanUp();
}

bool CGERMaskMaterial::CreateFromExp(CGERenderer* pRenderer, CGMaskExpMaterial* pExpMaterial, D3DPOOL pool)
{
    if (!pExpMaterial || !AttachRenderer(pRenderer))
        return false;
    GERef_Set(m_pMaterial, pExpMaterial);
    m_vColor = pExpMaterial->m_vColor;
    m_nPool = pool;
    // Trace for a managed material: event 17 loads no picture and only the mask file, since no
    // bottom picture exists to size a blank mask. Event 16 then loads both pictures and, if the
    // mask is still missing, makes the blank one.
    OnCreateResources(EGERResKind_DefaultPool);
    OnCreateResources(EGERResKind_Managed);
    // The creation answers are not checked, so a missing effect still gives true.
    return true;
}

CGERMaterial* CGERMaskMaterial::Clone()
{
    // The clone takes its forced colour from the exported material, not from this material's
    // m_vColor.
    return GERender_NewMaterial<CGERMaskMaterial>(m_pRenderer, m_pMaterial, m_nPool);
}

void CGERMaskMaterial::CleanUp()
{
    GERef_Reset(m_pMaterial);
    ReleaseTextures();
    ClearHandles();
    m_blFallback = true;
    CGERFXMaterial::CleanUp();
}

CGExpMaterial* CGERMaskMaterial::GetExpMaterial()
{
    return GERef_Get(m_pMaterial);
}

UINT CGERMaskMaterial::GetTextureWidth()
{
    return TextureWidth(m_pTexBtm);
}

UINT CGERMaskMaterial::GetTextureHeight()
{
    return TextureHeight(m_pTexBtm);
}

UINT CGERMaskMaterial::Begin()
{
    if (!m_pEffect || !m_pRenderer || !m_pMaterial)
        return 0;
    SetTextureParam(m_hTexTop, m_pTexTop);
    SetTextureParam(m_hTexMask, m_pTexMask);
    SetTextureParam(m_hTexBtm, m_pTexBtm);
    SetWorldViewProjParam(m_hWVP);
    SetColorParam(m_hForcedRGBA, m_vColor);
    return BeginEffect();
}

bool CGERMaskMaterial::WriteExp(CGFile& file)
{
    if (!file.IsOpen() || !m_pMaterial)
        return false;
    // Copied in first so the record holds the current colour; clones holding the same exported
    // material see it too.
    m_pMaterial->m_vColor = m_vColor;
    return m_pMaterial->Write(file);
}

bool CGERMaskMaterial::OnCreateResources(int nType)
{
    if (m_pMaterial)
    {
        LoadPoolTextureOn(nType, m_pTexTop, m_pMaterial->m_strTexTop, m_pMaterial->m_strTexTop_mask);
        LoadPoolTextureOn(nType, m_pTexBtm, m_pMaterial->m_strTexBtm, m_pMaterial->m_strTexBtm_mask);
    }
    // The mask lives in the default pool whatever the material's pool, so any event makes it again
    // after a default-pool release.
    if (!m_pTexMask)
        LoadMaskTexture();
    // Set before fetching, so a missing effect leaves the material in fallback.
    m_blFallback = true;
    if (!FetchEffect())
        return false;
    m_hWVP = GetHandle("g_mtrxWVP");
    m_hForcedRGBA = GetHandle("g_vForcedRGBA");
    m_hTexTop = GetHandle("g_texTop");
    m_hTexMask = GetHandle("g_texMask");
    m_hTexBtm = GetHandle("g_texBtm");
    // A device whose chosen technique is not the normal one reports fallback, but the answer is
    // validity alone, so a valid fallback technique still answers true.
    const bool blSelected = SelectValidTechnique();
    const D3DXHANDLE hTechnique = m_pEffect->GetCurrentTechnique();
    const bool blValid = SUCCEEDED(m_pEffect->ValidateTechnique(hTechnique));
    m_blFallback = !(blSelected && blValid && hTechnique && std::strcmp(hTechnique, NORMAL_TECHNIQUE) == 0);
    return blValid;
}

void CGERMaskMaterial::OnReleaseResources(int nType)
{
    // Pictures go only on their own pool's event; the mask, always in the default pool, goes on
    // every default-pool event.
    if (PoolMatches(nType))
    {
        GERef_Reset(m_pTexTop);
        GERef_Reset(m_pTexBtm);
    }
    if (nType == EGERResKind_DefaultPool)
        GERef_Reset(m_pTexMask);
    if (ReleaseEffectOn(nType))
        ClearHandles();
}

void CGERMaskMaterial::LoadMaskTexture()
{
    if (!m_pRenderer)
        return;
    // An empty name is loaded as any other: the load fails and logs it, and the blank mask stands in.
    if (m_pMaterial)
    {
        m_pRenderer->SetGfxFolder();
        const DWORD dwFilter = static_cast<DWORD>(m_pRenderer->GetTextureFilter());
        m_pTexMask = m_pRenderer->LoadTexture(m_pMaterial->m_strTexMask.GetText(), nullptr, D3DFMT_A8,
                                              D3DPOOL_DEFAULT, dwFilter, dwFilter, true);
    }
    // Returns once a mask has loaded, or when there is no bottom picture to size a blank one, as
    // at a managed material's first event; a later event tries again.
    if (m_pTexMask || !m_pTexBtm)
        return;
    // No mask file: a transparent mask of the bottom picture's size, for the game to paint into.
    SGERTextureDesc desc{};
    if (FAILED(m_pTexBtm->GetDesc(&desc)))
        return;
    // Dynamic usage lets the game write into the mask at run time.
    m_pTexMask =
        m_pRenderer->CreateTexture(desc.nWidth, desc.nHeight, D3DUSAGE_DYNAMIC, D3DFMT_A8, D3DPOOL_DEFAULT);
    if (m_pTexMask)
        m_pTexMask->FillWithColor(0);
}

void CGERMaskMaterial::ReleaseTextures()
{
    GERef_Reset(m_pTexTop);
    GERef_Reset(m_pTexMask);
    GERef_Reset(m_pTexBtm);
}

void CGERMaskMaterial::ClearHandles()
{
    m_hWVP = nullptr;
    m_hForcedRGBA = nullptr;
    m_hTexTop = nullptr;
    m_hTexMask = nullptr;
    m_hTexBtm = nullptr;
}

// ---- Property interface -------------------------------------------------------------------------

// The list operations stop at the property interface's root: the material bases add no entries.
GE_PARAM_LIST_IMPL(CGERMaskMaterial, CEditParams, s_Table);

bool CGERMaskMaterial::SetFileParam(int nEntry, const CEditParamValue& value)
{
    // Without an exported material a default one is made; its other names are empty, so those
    // textures fail to load on the reload.
    if (!IsFileValue(value) || !GERender_EnsureExpMaterial(m_pMaterial))
        return false;
    // The alpha file loads into the same texture as its colour file, so the top alpha entry
    // reloads the top texture, and every entry but the mask and the two top entries reloads the
    // bottom one.
    CGERTexture*& rpTexture = nEntry == EEntry_TexMask                                 ? m_pTexMask
                              : nEntry == EEntry_TexTop || nEntry == EEntry_TexTopMask ? m_pTexTop
                                                                                       : m_pTexBtm;
    // Trace for the mask entry on a managed material: m_pTexMask is released, the event raised is
    // 16, and OnCreateResources makes the mask again because its check ignores the event type.
    ReplaceTextureFile(FileOfEntry(*m_pMaterial, nEntry), value, rpTexture);
    return true;
}

bool CGERMaskMaterial::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Unknown names, the group markers and the class id all fall to the default, which answers
    // false.
    const int nEntry = s_Table.IndexOf(pszName);
    switch (nEntry)
    {
    case EEntry_TexTop:
    case EEntry_TexTopMask:
    case EEntry_TexMask:
    case EEntry_TexBtm:
    case EEntry_TexBtmMask:
        return SetFileParam(nEntry, value);
    case EEntry_Color:
        if (value.m_nType != EGParamType_Color)
            return false;
        m_vColor = value.m_Color;
        if (m_pMaterial)
            m_pMaterial->m_vColor = value.m_Color;
        return true;
    default:
        return false;
    }
}

bool CGERMaskMaterial::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nEntry = s_Table.IndexOf(pszName);
    switch (nEntry)
    {
    case EEntry_ClassID:
        value.SetString(GERender_GetMaterialClassName(m_nClassID));
        return true;
    case EEntry_TexTop:
    case EEntry_TexTopMask:
    case EEntry_TexMask:
    case EEntry_TexBtm:
    case EEntry_TexBtmMask:
        // Without an exported material the value is left as it was, yet the answer is true.
        if (m_pMaterial)
            value.SetFileName(FileOfEntry(*m_pMaterial, nEntry).GetText(), nullptr, 0);
        return true;
    case EEntry_Color:
        value.SetColor(m_vColor);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
