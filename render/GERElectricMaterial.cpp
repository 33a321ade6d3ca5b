/*
 * Drives an animated glow effect from an exported electric material. Each resource creation loads
 * the noise texture, fetches the effect and re-reads its parameter handles. Each Begin sets the
 * transform, the colour, the eight tuning floats, the texture and the renderer's time before
 * starting the effect. The tuning floats are handled as one list: a member-pointer table and an
 * effect-parameter-name table kept in the same order, reached from property entries 3 to 10. The
 * property interface reads and writes the exported material directly. The colour is also kept in
 * m_vColor, which WriteExp copies back before writing.
 */
#include "render/GERElectricMaterial.h"

#include "core/GFile.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// EEntry values are positions in this table, so its order matters: group begin 0, class ID 1,
// colour 2, tuning 3 to 10, noise texture 11, group end 12.
const SEditParamEntry s_Entries[] = {
    {u"Material properties", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"Class ID"},
    {u"m_vColor", EGParamType_Color, u"Color"},
    {u"m_fGlowStrength", EGParamType_Float, u"Glow Strength"},
    {u"m_fHeight", EGParamType_Float, u"Height"},
    {u"m_fGlowFallOff", EGParamType_Float, u"Glow FallOff"},
    {u"m_fSpeed", EGParamType_Float, u"Speed"},
    {u"m_fSampleDist", EGParamType_Float, u"SampleDist"},
    {u"m_fAmbientGlow", EGParamType_Float, u"Ambient Glow"},
    {u"m_fAmbientGlowHeightScale", EGParamType_Float, u"Ambient Glow Height Scale"},
    {u"m_fVertNoise", EGParamType_Float, u"Vertical Noise"},
    {u"m_pTexNoise", EGParamType_FileName, u"Noise texture"},
    {u"__Material properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ClassID = 1,
    EEntry_Color = 2,
    // Entries 3 to 10 are the tuning values in the exported material's order.
    EEntry_FirstTuning = 3,
    EEntry_TexNoise = 11,
};

// The tuning values: the exported fields and the effect parameters they set, in the same order.
float CGElectricExpMaterial::*const s_apTuningFields[] = {
    &CGElectricExpMaterial::m_fGlowStrength,
    &CGElectricExpMaterial::m_fHeight,
    &CGElectricExpMaterial::m_fGlowFallOff,
    &CGElectricExpMaterial::m_fSpeed,
    &CGElectricExpMaterial::m_fSampleDist,
    &CGElectricExpMaterial::m_fAmbientGlow,
    &CGElectricExpMaterial::m_fAmbientGlowHeightScale,
    &CGElectricExpMaterial::m_fVertNoise,
};
const char* const s_aszTuningParams[] = {
    "fGlowStrength",           "fHeight",    "fGlowFallOff", "fSpeed", "fSampleDist", "fAmbientGlow",
    "fAmbientGlowHeightScale", "fVertNoise",
};
constexpr int kTuningCount = CGERElectricMaterial::TUNING_COUNT;
// Both tuning tables must hold exactly TUNING_COUNT items, because Begin and OnCreateResources
// index them up to that count.
static_assert(sizeof s_apTuningFields / sizeof s_apTuningFields[0] == kTuningCount &&
              sizeof s_aszTuningParams / sizeof s_aszTuningParams[0] == kTuningCount);

// The exported field of a tuning entry, or null for another entry.
float* TuningOfEntry(CGElectricExpMaterial& material, int nEntry)
{
    // Entry 5 gives i = 2, which is m_fGlowFallOff. Entry 11 gives 8, and any entry outside 3 to
    // 10 gives null.
    const int i = nEntry - EEntry_FirstTuning;
    return i >= 0 && i < kTuningCount ? &(material.*s_apTuningFields[i]) : nullptr;
}
} // namespace

CGERElectricMaterial::~CGERElectricMaterial()
{
    CGERElectricMaterial::CleanUp();
}

bool CGERElectricMaterial::CreateFromExp(CGERenderer* pRenderer, CGElectricExpMaterial* pExpMaterial,
                                         D3DPOOL pool)
{
    // Without a renderer nothing else is set up.
    if (!AttachRenderer(pRenderer))
        return false;
    // Without an exported material the material makes a default one.
    GERef_Set(m_pMaterial, pExpMaterial);
    if (!GERender_EnsureExpMaterial(m_pMaterial))
        return false;
    m_vColor = m_pMaterial->m_vColor;
    m_nPool = pool;
    // The default-pool resources come first, then the managed ones. Each pass loads the texture
    // for that kind, fetches the effect and reads the handles.
    OnCreateResources(EGERResKind_DefaultPool);
    OnCreateResources(EGERResKind_Managed);
    return true;
}

CGERMaterial* CGERElectricMaterial::Clone()
{
    // The clone is built on the same exported material pointer, so tuning values set through
    // either material show in both.
    return GERender_NewMaterial<CGERElectricMaterial>(m_pRenderer, m_pMaterial, m_nPool);
}

void CGERElectricMaterial::CleanUp()
{
    GERef_Reset(m_pMaterial);
    GERef_Reset(m_pTexNoise);
    ClearHandles();
    CGERFXMaterial::CleanUp();
}

CGExpMaterial* CGERElectricMaterial::GetExpMaterial()
{
    return GERef_Get(m_pMaterial);
}

UINT CGERElectricMaterial::Begin()
{
    if (!m_pEffect || !m_pRenderer || !m_pMaterial)
        return 0;
    // All parameters are set before BeginEffect, so the passes start with this call's values. A
    // missing effect, renderer or material gives 0.
    SetWorldViewProjParam(m_hWVP);
    SetColorParam(m_hForcedRGBA, m_vColor);
    for (int i = 0; i < kTuningCount; ++i)
        SetFloatParam(m_ahTuning[i], m_pMaterial->*s_apTuningFields[i]);
    SetTextureParam(m_hTexNoise, m_pTexNoise);
    SetFloatParam(m_hTime, m_pRenderer->GetTime());
    return BeginEffect();
}

bool CGERElectricMaterial::WriteExp(CGFile& file)
{
    if (!file.IsOpen() || !m_pMaterial)
        return false;
    // The forced colour is copied back first, so the file holds the colour in use.
    m_pMaterial->m_vColor = m_vColor;
    return m_pMaterial->Write(file);
}

bool CGERElectricMaterial::OnCreateResources(int nType)
{
    if (m_pMaterial)
        LoadPoolTextureOn(nType, m_pTexNoise, m_pMaterial->m_strTexNoise, CGString());
    if (!FetchEffect())
        return false;
    // Handles are read again on every creation, because a release of the effect clears them.
    m_hWVP = GetHandle("g_mtrxWVP");
    m_hForcedRGBA = GetHandle("g_vForcedRGBA");
    for (int i = 0; i < kTuningCount; ++i)
        m_ahTuning[i] = GetHandle(s_aszTuningParams[i]);
    m_hTime = GetHandle("fTime_0_X");
    m_hTexNoise = GetHandle("g_texNoise");
    return SelectValidTechnique();
}

void CGERElectricMaterial::OnReleaseResources(int nType)
{
    if (PoolMatches(nType))
        GERef_Reset(m_pTexNoise);
    // Handles belong to the effect, so they are cleared only when the effect itself is released.
    if (ReleaseEffectOn(nType))
        ClearHandles();
}

void CGERElectricMaterial::ClearHandles()
{
    m_hWVP = nullptr;
    m_hForcedRGBA = nullptr;
    // A reference is needed so that the array elements themselves are cleared.
    for (D3DXHANDLE& h : m_ahTuning)
        h = nullptr;
    m_hTime = nullptr;
    m_hTexNoise = nullptr;
}

// ---- Property interface -------------------------------------------------------------------------

// The list operations stop at the property interface's root: the material bases add no entries.
GE_PARAM_LIST_IMPL(CGERElectricMaterial, CEditParams, s_Table);

bool CGERElectricMaterial::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (!m_pMaterial)
        return false;
    const int nEntry = s_Table.IndexOf(pszName);
    // Tuning entries are checked before the switch. A value of another type is refused rather than
    // converted.
    if (float* pfTuning = TuningOfEntry(*m_pMaterial, nEntry))
    {
        if (value.m_nType != EGParamType_Float)
            return false;
        *pfTuning = value.m_fValue;
        return true;
    }
    switch (nEntry)
    {
    case EEntry_Color:
        if (value.m_nType != EGParamType_Color)
            return false;
        // Both copies are set, so Begin and a later WriteExp use the same colour.
        m_vColor = value.m_Color;
        m_pMaterial->m_vColor = value.m_Color;
        return true;
    case EEntry_TexNoise:
        // The stored name and the loaded texture are replaced together by ReplaceTextureFile.
        if (!IsFileValue(value))
            return false;
        ReplaceTextureFile(m_pMaterial->m_strTexNoise, value, m_pTexNoise);
        return true;
    default:
        return false;
    }
}

bool CGERElectricMaterial::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!m_pMaterial)
        return false;
    const int nEntry = s_Table.IndexOf(pszName);
    if (const float* pfTuning = TuningOfEntry(*m_pMaterial, nEntry))
    {
        value.SetFloat(*pfTuning);
        return true;
    }
    switch (nEntry)
    {
    case EEntry_ClassID:
        // SetParam has no case for the class ID, so it can be read but not set.
        value.SetString(GERender_GetMaterialClassName(m_nClassID));
        return true;
    case EEntry_Color:
        value.SetColor(m_vColor);
        return true;
    case EEntry_TexNoise:
        value.SetFileName(m_pMaterial->m_strTexNoise.GetText(), nullptr, 0);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
