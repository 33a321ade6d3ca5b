/*
 * Turns an exported particle material into an effect material and exposes its fields to the
 * property editor. CreateFromExp references the exported material and creates resources, and
 * OnCreateResources loads the texture and looks up effect handles by name. Begin then feeds the
 * texture, the matrix, the twelve raw state values and the forced colour to the effect. SetParam
 * and GetParam read and write the exported material's fields through the entry table, and EnumOf
 * supplies the name and value lists the editor offers for state entries.
 */
#include "render/GERParticleMaterial.h"

#include "core/GFile.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// Entry order fixes the indices IndexOf returns, with the group start at 0, so EEntry below must
// follow this list.
const SEditParamEntry s_Entries[] = {
    {u"Material properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"Class ID"},
    {u"m_pTexDiffuse", EGParamType_FileName, u"Diffuse map"},
    {u"m_pTexDiffuse_mask", EGParamType_FileName, u"Diffuse alpha"},
    {u"g_dwTexFilter", EGParamType_Enum, u"Tex Filter"},
    {u"g_dwZEnable", EGParamType_Bool, u"Z-Enable"},
    {u"g_dwZWriteEnable", EGParamType_Bool, u"Z-Write Enable"},
    {u"g_dwAlphaBlendEnable", EGParamType_Bool, u"Alpha Blend Enable"},
    {u"g_dwAlphaBlendSrc", EGParamType_Enum, u"Alpha Blend Src"},
    {u"g_dwAlphaBlendDst", EGParamType_Enum, u"Alpha Blend Dst"},
    {u"g_dwColorOp", EGParamType_Enum, u"Color Op."},
    {u"g_dwColorArg1", EGParamType_Enum, u"Color Arg1"},
    {u"g_dwColorArg2", EGParamType_Enum, u"Color Arg2"},
    {u"g_dwAlphaOp", EGParamType_Enum, u"Alpha Op."},
    {u"g_dwAlphaArg1", EGParamType_Enum, u"Alpha Arg1"},
    {u"g_dwAlphaArg2", EGParamType_Enum, u"Alpha Arg2"},
    {u"__Material properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ClassID = 1,
    EEntry_TexDiffuse = 2,
    EEntry_TexDiffuseMask = 3,
    // Entries 4 to 15 are the twelve states in record order.
    EEntry_FirstState = 4,
    // With twelve states the last state entry is 4 + 12 - 1 = 15, and the group end at 16 lies
    // outside the range.
    EEntry_LastState = EEntry_FirstState + EGParticleState_Count - 1,
};

// The state of an entry, or -1 when the entry is not a state.
int StateOfEntry(int nEntry)
{
    // Example: entry 4 gives state 0 and entry 15 gives 11, while entry 2 or entry 16 gives -1.
    return nEntry >= EEntry_FirstState && nEntry <= EEntry_LastState ? nEntry - EEntry_FirstState : -1;
}

const LPCWSTR s_aFilterNames[] = {u"D3DTEXF_NONE", u"D3DTEXF_POINT", u"D3DTEXF_LINEAR"};
// Each value array pairs with its name array by position, and the counts EnumOf returns must equal
// these lengths.
const int s_aFilterValues[] = {0, 1, 2};
const LPCWSTR s_aBlendNames[] = {u"D3DBLEND_ZERO",        u"D3DBLEND_ONE",      u"D3DBLEND_SRCCOLOR",
                                 u"D3DBLEND_INVSRCCOLOR", u"D3DBLEND_SRCALPHA", u"D3DBLEND_INVSRCALPHA"};
const int s_aBlendValues[] = {1, 2, 3, 4, 5, 6};
const LPCWSTR s_aOpNames[] = {u"D3DTOP_DISABLE",  u"D3DTOP_SELECTARG1", u"D3DTOP_SELECTARG2",
                              u"D3DTOP_MODULATE", u"D3DTOP_MODULATE2X", u"D3DTOP_MODULATE4X",
                              u"D3DTOP_ADD",      u"D3DTOP_ADDSIGNED",  u"D3DTOP_ADDSIGNED2X",
                              u"D3DTOP_SUBTRACT", u"D3DTOP_ADDSMOOTH"};
const int s_aOpValues[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Names and values pair by position: CURRENT is 1, DIFFUSE 0, TEXTURE 2.
const LPCWSTR s_aArgNames[] = {u"D3DTA_CURRENT", u"D3DTA_DIFFUSE", u"D3DTA_TEXTURE"};
const int s_aArgValues[] = {1, 0, 2};

struct SEnumTable
{
    int nCount;
    const LPCWSTR* pNames;
    const int* pValues;
};

// The enumeration of a state entry; none (count 0) for the switches and every other key.
SEnumTable EnumOf(LPCWSTR pszName)
{
    // An unknown name gets whatever IndexOf returns; StateOfEntry maps anything outside 4..15 to
    // -1, which falls to the default case.
    switch (StateOfEntry(s_Table.IndexOf(pszName)))
    {
    case EGParticleState_TexFilter:
        return {3, s_aFilterNames, s_aFilterValues};
    case EGParticleState_AlphaBlendSrc:
    case EGParticleState_AlphaBlendDst:
        return {6, s_aBlendNames, s_aBlendValues};
    case EGParticleState_ColorOp:
    case EGParticleState_AlphaOp:
        return {11, s_aOpNames, s_aOpValues};
    case EGParticleState_ColorArg1:
    case EGParticleState_ColorArg2:
    case EGParticleState_AlphaArg1:
    case EGParticleState_AlphaArg2:
        return {3, s_aArgNames, s_aArgValues};
    default:
        return {0, nullptr, nullptr};
    }
}

bool IsSwitch(int nState)
{
    // These three states are stored as 0 or 1 and shown to the editor as booleans rather than
    // through an enumeration.
    return nState == EGParticleState_ZEnable || nState == EGParticleState_ZWriteEnable ||
           nState == EGParticleState_AlphaBlendEnable;
}
} // namespace

CGERParticleMaterial::~CGERParticleMaterial()
{
    // The qualified call makes this class's CleanUp run, releasing the exported material, texture
    // and handles before the base part is destroyed.
    CGERParticleMaterial::CleanUp();
}

bool CGERParticleMaterial::CreateFromExp(CGERenderer* pRenderer, CGParticleExpMaterial* pExpMaterial,
                                         D3DPOOL pool)
{
    // The renderer is attached before the exported material is referenced, so a failed attach
    // leaves the material unset.
    if (!pExpMaterial || !AttachRenderer(pRenderer))
        return false;
    GERef_Set(m_pMaterial, pExpMaterial);
    return CreateInPool(pool);
}

CGERMaterial* CGERParticleMaterial::Clone()
{
    return GERender_NewMaterial<CGERParticleMaterial>(m_pRenderer, m_pMaterial, m_nPool);
}

void CGERParticleMaterial::CleanUp()
{
    GERef_Reset(m_pMaterial);
    ReleaseTexture();
    ClearHandles();
    CGERFXMaterial::CleanUp();
}

CGExpMaterial* CGERParticleMaterial::GetExpMaterial()
{
    return GERef_Get(m_pMaterial);
}

UINT CGERParticleMaterial::GetTextureWidth()
{
    return TextureWidth(m_pTexDiffuse);
}

UINT CGERParticleMaterial::GetTextureHeight()
{
    return TextureHeight(m_pTexDiffuse);
}

UINT CGERParticleMaterial::Begin()
{
    if (!m_pEffect || !m_pRenderer)
        return 0;
    SetTextureParam(m_hTexDiffuse, m_pTexDiffuse);
    SetWorldViewProjParam(m_hWVP);
    if (m_pMaterial)
    {
        for (int i = 0; i < EGParticleState_Count; ++i)
            if (m_ahStates[i])
                m_pEffect->SetInt(m_ahStates[i], m_pMaterial->m_anStates[i]);
        // The forced colour is sent only here, so without an exported material the effect gets no
        // forced colour from this material.
        SetColorParam(m_hForcedRGBA, m_vColor);
    }
    return BeginEffect();
}

bool CGERParticleMaterial::WriteExp(CGFile& file)
{
    if (!file.IsOpen() || !m_pMaterial)
        return false;
    return m_pMaterial->Write(file);
}

bool CGERParticleMaterial::OnCreateResources(int nType)
{
    if (m_pMaterial)
        LoadPoolTextureOn(nType, m_pTexDiffuse, m_pMaterial->m_strTexDiffuse,
                          m_pMaterial->m_strTexDiffuse_mask);
    if (!FetchEffect())
        return false;
    m_hWVP = GetHandle("g_mtrxWVP");
    m_hTexDiffuse = GetHandle("g_texDiffuse");
    // g_aszParticleStateParams is indexed like m_anStates, so handle i feeds state i in Begin.
    for (int i = 0; i < EGParticleState_Count; ++i)
        m_ahStates[i] = GetHandle(g_aszParticleStateParams[i]);
    m_hForcedRGBA = GetHandle("g_vForcedRGBA");
    return SelectValidTechnique();
}

void CGERParticleMaterial::OnReleaseResources(int nType)
{
    // The texture is dropped only for the kind matching its pool. Handles are cleared only when
    // the effect was released, since they belong to that effect.
    if (PoolMatches(nType))
        ReleaseTexture();
    if (ReleaseEffectOn(nType))
        ClearHandles();
}

void CGERParticleMaterial::ReleaseTexture()
{
    GERef_Reset(m_pTexDiffuse);
}

void CGERParticleMaterial::ClearHandles()
{
    m_hWVP = nullptr;
    m_hTexDiffuse = nullptr;
    for (D3DXHANDLE& h : m_ahStates)
        h = nullptr;
    m_hForcedRGBA = nullptr;
}

// ---- Property interface -------------------------------------------------------------------------

// The list operations stop at the property interface's root: the material bases add no entries.
GE_PARAM_LIST_IMPL(CGERParticleMaterial, CEditParams, s_Table);

bool CGERParticleMaterial::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Every change goes into an exported material, made with its defaults when there is none.
    if (!GERender_EnsureExpMaterial(m_pMaterial))
        return false;
    // The material is ensured before the name is checked, so even a rejected name can leave a
    // default exported material created.
    const int nEntry = s_Table.IndexOf(pszName);
    if (nEntry == EEntry_TexDiffuse || nEntry == EEntry_TexDiffuseMask)
    {
        if (!IsFileValue(value))
            return false;
        ReplaceTextureFile(nEntry == EEntry_TexDiffuse ? m_pMaterial->m_strTexDiffuse
                                                       : m_pMaterial->m_strTexDiffuse_mask,
                           value, m_pTexDiffuse);
        return true;
    }
    const int nState = StateOfEntry(nEntry);
    // The class ID and unknown names end here, so the class ID cannot be written.
    if (nState < 0)
        return false;
    if (IsSwitch(nState))
    {
        if (value.m_nType != EGParamType_Bool)
            return false;
        // Any true value is stored as 1, so the effect sees only 0 or 1.
        m_pMaterial->m_anStates[nState] = value.m_blValue ? 1 : 0;
        return true;
    }
    if (value.m_nType != EGParamType_Int)
        return false;
    // Other states store the integer as given, and Begin sends it raw to the effect.
    m_pMaterial->m_anStates[nState] = value.m_nValue;
    return true;
}

bool CGERParticleMaterial::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nEntry = s_Table.IndexOf(pszName);
    if (nEntry == EEntry_ClassID)
    {
        // The name is filled in only for this class id, but the call answers true either way.
        if (m_nClassID == EGEM_GERParticleMaterial)
            value.SetString(u"GERParticleMaterial");
        return true;
    }
    if (nEntry == EEntry_TexDiffuse || nEntry == EEntry_TexDiffuseMask)
    {
        if (m_pMaterial)
            value.SetFileName(nEntry == EEntry_TexDiffuse ? m_pMaterial->m_strTexDiffuse.GetText()
                                                          : m_pMaterial->m_strTexDiffuse_mask.GetText(),
                              nullptr, 0);
        return true;
    }
    const int nState = StateOfEntry(nEntry);
    if (nState < 0)
        return false;
    if (m_pMaterial)
    {
        if (IsSwitch(nState))
            value.SetBool(m_pMaterial->m_anStates[nState] != 0);
        else
            value.SetInt(m_pMaterial->m_anStates[nState]);
    }
    return true;
}

int CGERParticleMaterial::GetEnumCount(LPCWSTR pszName)
{
    return EnumOf(pszName).nCount;
}

int CGERParticleMaterial::GetEnumValueType(LPCWSTR pszName)
{
    // State entries with an enumeration report integer values, and all other names defer to the
    // base class.
    return EnumOf(pszName).nCount > 0 ? EGParamType_Int : CGERFXMaterial::GetEnumValueType(pszName);
}

const LPCWSTR* CGERParticleMaterial::GetEnumNames(LPCWSTR pszName)
{
    return EnumOf(pszName).pNames;
}

const int* CGERParticleMaterial::GetEnumValues(LPCWSTR pszName)
{
    return EnumOf(pszName).pValues;
}

} // namespace GE20
