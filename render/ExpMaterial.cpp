/*
 * Reads and writes the exported material records. Each kind's Write puts out the base's int32
 * kind, then its own version and body. Each Read takes only the body, because GEExp_ReadMaterial
 * has already consumed the kind and chosen the class. Writes go on after a failed field and gather
 * every result into one flag, so the record keeps its full length; reads stop at the first failed
 * field, and the fields read so far stay. Version numbers guard later fields: older Simple records
 * lack the filter flag and the colour, and older Electric records lack the noise file.
 */
#include "render/ExpMaterial.h"

#include <climits>
#include <cstdint>
#include <new>

#include "core/GRecord.h"
#include "core/GFile.h"

namespace GE20
{

// All three particle tables are indexed by EGParticleState, so they must follow the enum's order,
// which is also the record's order.
const char* const g_aszParticleStateParams[EGParticleState_Count] = {
    "g_dwTexFilter",     "g_dwZEnable",       "g_dwZWriteEnable", "g_dwAlphaBlendEnable",
    "g_dwAlphaBlendSrc", "g_dwAlphaBlendDst", "g_dwColorOp",      "g_dwColorArg1",
    "g_dwColorArg2",     "g_dwAlphaOp",       "g_dwAlphaArg1",    "g_dwAlphaArg2",
};

const WCHAR* const g_awszParticleStateKeys[EGParticleState_Count] = {
    u"g_dwTexFilter",     u"g_dwZEnable",       u"g_dwZWriteEnable", u"g_dwAlphaBlendEnable",
    u"g_dwAlphaBlendSrc", u"g_dwAlphaBlendDst", u"g_dwColorOp",      u"g_dwColorArg1",
    u"g_dwColorArg2",     u"g_dwAlphaOp",       u"g_dwAlphaArg1",    u"g_dwAlphaArg2",
};

// The particle constructor and Clear copy these values into m_anStates.
const int g_anParticleStateDefaults[EGParticleState_Count] = {
    2, // D3DTEXF_LINEAR
    1, // depth test on
    0, // depth write off
    1, // blending on
    5, // D3DBLEND_SRCALPHA
    6, // D3DBLEND_INVSRCALPHA
    4, // D3DTOP_MODULATE
    2, // D3DTA_TEXTURE
    0, // D3DTA_DIFFUSE
    4, // D3DTOP_MODULATE
    2, // D3DTA_TEXTURE
    0, // D3DTA_DIFFUSE
};

namespace
{

bool WriteColor(CGFile& file, const CGColor& color)
{
    // The colour is written as its raw in-memory bytes; success means every byte was written.
    return file.Write(sizeof color, &color) == sizeof color;
}

// The colour changes only when all 16 bytes came in.
bool ReadColor(CGFile& file, CGColor& color)
{
    CGColor read;
    if (file.Read(sizeof read, &read) != sizeof read)
        return false;
    color = read;
    return true;
}

// The kind's int32 version; 1 when it cannot be read (the reader's preset).
bool ReadVersion(CGFile& file, std::int32_t& nVersion)
{
    nVersion = 1;
    return GERecord_ReadInt(file, nVersion);
}

} // namespace

// ---- CGExpMaterial ------------------------------------------------------------------------------

bool CGExpMaterial::Write(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Only the kind is written here. The derived Write follows it with the version and body, and
    // GEExp_ReadMaterial reads this kind back to choose the class.
    return GERecord_WriteInt(file, m_nKind);
}

bool CGExpMaterial::Read(CGFile& file)
{
    // Every derived Read calls this first, so a closed file fails before any field is touched.
    return file.IsOpen();
}

// ---- Simple -------------------------------------------------------------------------------------

void CGSimpleExpMaterial::Clear()
{
    m_strTexDiffuse.Clear();
    m_strTexDiffuse_mask.Clear();
    m_blDrawFiltered = false;
}

bool CGSimpleExpMaterial::Write(CGFile& file)
{
    if (!CGExpMaterial::Write(file))
        return false;
    // Each write call comes before "&& ok", so it runs even after an earlier failure. The record
    // keeps its full layout, and the result still reports any failure.
    bool ok = GERecord_WriteInt(file, VERSION);
    ok = m_strTexDiffuse.Write(file) && ok;
    ok = m_strTexDiffuse_mask.Write(file) && ok;
    ok = GERecord_WriteBool(file, m_blDrawFiltered) && ok;
    return WriteColor(file, m_vColor) && ok;
}

bool CGSimpleExpMaterial::Read(CGFile& file)
{
    if (!CGExpMaterial::Read(file))
        return false;
    std::int32_t nVersion = 1;
    // The version read here decides which optional fields follow. Example: version 2 reads the
    // draw-filtered byte but not the colour, so m_vColor keeps its previous value.
    if (!ReadVersion(file, nVersion) || !m_strTexDiffuse.Read(file) || !m_strTexDiffuse_mask.Read(file))
        return false;
    if (nVersion > 1 && !GERecord_ReadBool(file, m_blDrawFiltered))
        return false;
    if (nVersion > 2 && !ReadColor(file, m_vColor))
        return false;
    return true;
}

// ---- Particle -----------------------------------------------------------------------------------

CGParticleExpMaterial::CGParticleExpMaterial() : CGExpMaterial(KIND)
{
    // The states start from the defaults; a record whose state list fails partway leaves the
    // remaining states at these values.
    for (int i = 0; i < EGParticleState_Count; ++i)
        m_anStates[i] = g_anParticleStateDefaults[i];
}

void CGParticleExpMaterial::Clear()
{
    for (int i = 0; i < EGParticleState_Count; ++i)
        m_anStates[i] = g_anParticleStateDefaults[i];
    m_strTexDiffuse.Clear();
    m_strTexDiffuse_mask.Clear();
}

bool CGParticleExpMaterial::Write(CGFile& file)
{
    if (!CGExpMaterial::Write(file))
        return false;
    bool ok = GERecord_WriteInt(file, VERSION);
    for (int i = 0; i < EGParticleState_Count; ++i)
        ok = GERecord_WriteInt(file, m_anStates[i]) && ok;
    ok = m_strTexDiffuse.Write(file) && ok;
    return m_strTexDiffuse_mask.Write(file) && ok;
}

bool CGParticleExpMaterial::Read(CGFile& file)
{
    if (!CGExpMaterial::Read(file))
        return false;
    std::int32_t nVersion = 1;
    if (!ReadVersion(file, nVersion))
        return false;
    for (int i = 0; i < EGParticleState_Count; ++i)
    {
        // Each state is read into a temporary seeded with its current value. The state changes
        // only when the read succeeds, and the first failure stops the loop.
        std::int32_t nValue = m_anStates[i];
        if (!GERecord_ReadInt(file, nValue))
            return false;
        m_anStates[i] = nValue;
    }
    // Every version has the same body, so the version only needs to be read past.
    return m_strTexDiffuse.Read(file) && m_strTexDiffuse_mask.Read(file);
}

// ---- Mask ---------------------------------------------------------------------------------------

void CGMaskExpMaterial::Clear()
{
    m_strTexBtm.Clear();
    m_strTexBtm_mask.Clear();
    m_strTexMask.Clear();
    m_strTexTop.Clear();
    m_strTexTop_mask.Clear();
}

bool CGMaskExpMaterial::Write(CGFile& file)
{
    if (!CGExpMaterial::Write(file))
        return false;
    bool ok = GERecord_WriteInt(file, VERSION);
    // Mask writes its colour before the names, while Simple writes it last; Read below must take
    // the fields in this same order.
    ok = WriteColor(file, m_vColor) && ok;
    ok = m_strTexBtm.Write(file) && ok;
    ok = m_strTexBtm_mask.Write(file) && ok;
    ok = m_strTexMask.Write(file) && ok;
    ok = m_strTexTop.Write(file) && ok;
    return m_strTexTop_mask.Write(file) && ok;
}

bool CGMaskExpMaterial::Read(CGFile& file)
{
    if (!CGExpMaterial::Read(file))
        return false;
    std::int32_t nVersion = 1;
    // The && chain stops at the first field that fails; the fields read before it keep their new
    // values.
    return ReadVersion(file, nVersion) && ReadColor(file, m_vColor) && m_strTexBtm.Read(file) &&
           m_strTexBtm_mask.Read(file) && m_strTexMask.Read(file) && m_strTexTop.Read(file) &&
           m_strTexTop_mask.Read(file);
}

// ---- Electric -----------------------------------------------------------------------------------

void CGElectricExpMaterial::Clear()
{
    m_strTexNoise.Clear();
}

bool CGElectricExpMaterial::Write(CGFile& file)
{
    if (!CGExpMaterial::Write(file))
        return false;
    bool ok = GERecord_WriteInt(file, VERSION);
    // The eight tuning floats go out in this fixed order. The pointer list in Read mirrors it, so
    // changing either list alone breaks existing records.
    for (float f : {m_fGlowStrength, m_fHeight, m_fGlowFallOff, m_fSpeed, m_fSampleDist, m_fAmbientGlow,
                    m_fAmbientGlowHeightScale, m_fVertNoise})
        ok = GERecord_WriteFloat(file, f) && ok;
    ok = WriteColor(file, m_vColor) && ok;
    return m_strTexNoise.Write(file) && ok;
}

bool CGElectricExpMaterial::Read(CGFile& file)
{
    if (!CGExpMaterial::Read(file))
        return false;
    std::int32_t nVersion = 1;
    if (!ReadVersion(file, nVersion))
        return false;
    for (float* p : {&m_fGlowStrength, &m_fHeight, &m_fGlowFallOff, &m_fSpeed, &m_fSampleDist,
                     &m_fAmbientGlow, &m_fAmbientGlowHeightScale, &m_fVertNoise})
        if (!GERecord_ReadFloat(file, *p))
            return false;
    if (!ReadColor(file, m_vColor))
        return false;
    // The noise file name exists only from version 2 on. A version 1 record ends after the colour
    // and leaves m_strTexNoise as it was.
    return nVersion <= 1 || m_strTexNoise.Read(file);
}

// ---- SpotLight ----------------------------------------------------------------------------------

bool CGSpotLightExpMaterial::Write(CGFile& file)
{
    if (!CGExpMaterial::Write(file))
        return false;
    bool ok = GERecord_WriteInt(file, VERSION);
    ok = WriteColor(file, m_vColorDark) && ok;
    ok = WriteColor(file, m_vColorLight) && ok;
    return GERecord_WriteFloat(file, m_fRadius) && ok;
}

bool CGSpotLightExpMaterial::Read(CGFile& file)
{
    if (!CGExpMaterial::Read(file))
        return false;
    std::int32_t nVersion = 1;
    // The fields are read as dark colour, light colour and radius, in the order Write puts them.
    return ReadVersion(file, nVersion) && ReadColor(file, m_vColorDark) && ReadColor(file, m_vColorLight) &&
           GERecord_ReadFloat(file, m_fRadius);
}

// ---- Factories ----------------------------------------------------------------------------------

CGExpMaterial* GEExp_CreateMaterial(int nKind)
{
    // Every case allocates with nothrow, so a failed allocation also answers null.
    switch (nKind)
    {
    case EGExpMaterialKind_Simple:
        return new (std::nothrow) CGSimpleExpMaterial();
    case EGExpMaterialKind_Particle:
        return new (std::nothrow) CGParticleExpMaterial();
    case EGExpMaterialKind_Mask:
        return new (std::nothrow) CGMaskExpMaterial();
    case EGExpMaterialKind_Electric:
        return new (std::nothrow) CGElectricExpMaterial();
    case EGExpMaterialKind_SpotLight:
        return new (std::nothrow) CGSpotLightExpMaterial();
    default:
        return nullptr;
    }
}

CGExpMaterial* GEExp_ReadMaterial(CGFile& file)
{
    std::int32_t nKind = 0;
    // A failed kind read becomes 0, which no case of the factory accepts, so the answer is null.
    if (!GERecord_ReadInt(file, nKind))
        nKind = 0;
    CGExpMaterial* pMaterial = GEExp_CreateMaterial(nKind);
    // The material is answered whatever its Read reports; the fields after a failed one keep the
    // constructor's defaults.
    if (pMaterial)
        pMaterial->Read(file);
    return pMaterial;
}

const WCHAR* GEExp_GetMaterialKindName(int nKind)
{
    switch (nKind)
    {
    case EGExpMaterialKind_Simple:
        return u"GSimpleExpMaterial";
    case EGExpMaterialKind_Particle:
        return u"GParticleExpMaterial";
    case EGExpMaterialKind_Mask:
        return u"GMaskExpMaterial";
    case EGExpMaterialKind_Electric:
        return u"GElectricExpMaterial";
    case EGExpMaterialKind_SpotLight:
        return u"GSpotLightExpMaterial";
    default:
        return nullptr;
    }
}

int GEExp_MaterialKindByIndex(int nIndex)
{
    // Example: index 0 gives kind 1 (Simple) and index 4 gives kind 5 (SpotLight). Index 5 or -1
    // gives INT_MAX, which matches no kind.
    return nIndex >= 0 && nIndex < GEEXP_MATERIAL_KIND_COUNT ? nIndex + 1 : INT_MAX;
}

} // namespace GE20
