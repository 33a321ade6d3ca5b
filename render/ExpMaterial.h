#pragma once
// Exported materials: the device-free records of how a mesh is shaded, embedded in every file that
// carries a mesh (sprite animations, GUI layouts, particle-system files, levels, movies). The render
// materials (render/GERMaterial.h) are built from them and edit their fields.
//
// Record: int32 kind, then the kind's body, which begins with an int32 version:
//   1 Simple     string diffuse file, string alpha file, byte draw-filtered (version > 1),
//                colour r, g, b, a (version > 2)
//   2 Particle   12 x int32 state values, string diffuse file, string alpha file
//   3 Mask       colour r, g, b, a, then five strings: bottom, bottom alpha, mask, top, top alpha
//   4 Electric   8 floats, colour r, g, b, a, string noise file (version > 1)
//   5 SpotLight  colour dark, colour light, float radius
// Strings are CGString records; all values little-endian.

#include "core/GColor.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

enum EGExpMaterialKind
{
    EGExpMaterialKind_None = 0,
    EGExpMaterialKind_Simple = 1,
    EGExpMaterialKind_Particle = 2,
    EGExpMaterialKind_Mask = 3,
    EGExpMaterialKind_Electric = 4,
    EGExpMaterialKind_SpotLight = 5,
};

// The number of kinds property tables list (kinds 1 to 5).
constexpr int GEEXP_MATERIAL_KIND_COUNT = 5;

class CGExpMaterial : public CRefCounter
{
public:
    int GetKind() const { return m_nKind; }

    // Empties the kind's file names (each kind says what else it resets).
    virtual void Clear() = 0;
    // The int32 kind; each kind then writes its version and body. False when the file is closed or
    // a write failed.
    virtual bool Write(CGFile& file);
    // The version and body (the kind was consumed by GEExp_ReadMaterial). The base reads nothing.
    // False when the file is closed or a field could not be read (the fields read so far stay).
    virtual bool Read(CGFile& file);

protected:
    explicit CGExpMaterial(int nKind) : m_nKind(nKind) {}

    int m_nKind;
};

// Kind 1: a textured, tinted mesh.
class CGSimpleExpMaterial : public CGExpMaterial
{
public:
    static constexpr int KIND = EGExpMaterialKind_Simple;
    static constexpr int VERSION = 3;

    CGSimpleExpMaterial() : CGExpMaterial(KIND) {}

    // Both names emptied and draw-filtered off; the colour stays.
    void Clear() override;
    bool Write(CGFile& file) override;
    bool Read(CGFile& file) override;

    CGString m_strTexDiffuse;
    // When set, the texture's alpha is the luminance of this second image.
    CGString m_strTexDiffuse_mask;
    // Linear (true) or point (false) texture filtering.
    bool m_blDrawFiltered = true;
    // The render material's forced colour.
    CGColor m_vColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The twelve state values of a particle material, in record order. Each is a raw Direct3D 9 value
// that the particle effect applies as a render or texture-stage state.
enum EGParticleState
{
    EGParticleState_TexFilter = 0,
    EGParticleState_ZEnable,
    EGParticleState_ZWriteEnable,
    EGParticleState_AlphaBlendEnable,
    EGParticleState_AlphaBlendSrc,
    EGParticleState_AlphaBlendDst,
    EGParticleState_ColorOp,
    EGParticleState_ColorArg1,
    EGParticleState_ColorArg2,
    EGParticleState_AlphaOp,
    EGParticleState_AlphaArg1,
    EGParticleState_AlphaArg2,
    EGParticleState_Count
};

// The effect parameter (and property key) of each state, in record order: "g_dwTexFilter" ...
extern const char* const g_aszParticleStateParams[EGParticleState_Count];
extern const WCHAR* const g_awszParticleStateKeys[EGParticleState_Count];
// The construction values: linear filter, depth test on, depth write off, blending SRCALPHA /
// INVSRCALPHA, texture x diffuse for colour and alpha.
extern const int g_anParticleStateDefaults[EGParticleState_Count];

// Kind 2: particles with data-driven depth, blend and texture-stage states.
class CGParticleExpMaterial : public CGExpMaterial
{
public:
    static constexpr int KIND = EGExpMaterialKind_Particle;
    static constexpr int VERSION = 1;

    CGParticleExpMaterial();

    // The twelve states back to their defaults, both names emptied.
    void Clear() override;
    bool Write(CGFile& file) override;
    bool Read(CGFile& file) override;

    int m_anStates[EGParticleState_Count];
    CGString m_strTexDiffuse;
    CGString m_strTexDiffuse_mask;
};

// Kind 3: a top picture over a bottom picture through a mask.
class CGMaskExpMaterial : public CGExpMaterial
{
public:
    static constexpr int KIND = EGExpMaterialKind_Mask;
    static constexpr int VERSION = 1;

    CGMaskExpMaterial() : CGExpMaterial(KIND) {}

    // The five names emptied; the colour stays.
    void Clear() override;
    bool Write(CGFile& file) override;
    bool Read(CGFile& file) override;

    CGString m_strTexBtm;
    CGString m_strTexBtm_mask;
    CGString m_strTexMask;
    CGString m_strTexTop;
    CGString m_strTexTop_mask;
    CGColor m_vColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Kind 4: an animated electric glow.
class CGElectricExpMaterial : public CGExpMaterial
{
public:
    static constexpr int KIND = EGExpMaterialKind_Electric;
    static constexpr int VERSION = 2;

    CGElectricExpMaterial() : CGExpMaterial(KIND) {}

    // The noise file name emptied; the tuning values and the colour stay.
    void Clear() override;
    bool Write(CGFile& file) override;
    bool Read(CGFile& file) override;

    float m_fGlowStrength = 2.5f;
    float m_fHeight = 0.35f;
    float m_fGlowFallOff = 0.15f;
    float m_fSpeed = 32.0f;
    float m_fSampleDist = 0.0001f;
    float m_fAmbientGlow = 0.5f;
    float m_fAmbientGlowHeightScale = 1.15f;
    float m_fVertNoise = 0.01f;
    CGColor m_vColor{1.0f, 1.0f, 1.0f, 1.0f};
    CGString m_strTexNoise;
};

// Kind 5: a dark plane with a lit circle.
class CGSpotLightExpMaterial : public CGExpMaterial
{
public:
    static constexpr int KIND = EGExpMaterialKind_SpotLight;
    static constexpr int VERSION = 1;

    CGSpotLightExpMaterial() : CGExpMaterial(KIND) {}

    // Nothing to clear: the kind has no file names.
    void Clear() override {}
    bool Write(CGFile& file) override;
    bool Read(CGFile& file) override;

    // The plane outside the light, and the colour inside the lit circle.
    CGColor m_vColorDark{0.0f, 0.0f, 0.0f, 1.0f};
    CGColor m_vColorLight{1.0f, 1.0f, 1.0f, 0.0f};
    // Radius of the lit circle in pixels.
    float m_fRadius = 64.0f;
};

// A new exported material of kind 1 to 5 with its defaults (one reference for the caller); null for
// any other kind.
CGExpMaterial* GEExp_CreateMaterial(int nKind);
// Reads an int32 kind (0 when that read fails), creates the material and lets it read its body.
// Null for an unknown kind, the file then standing after the kind.
CGExpMaterial* GEExp_ReadMaterial(CGFile& file);
// "GSimpleExpMaterial" ... "GSpotLightExpMaterial" for kinds 1 to 5; null otherwise.
const WCHAR* GEExp_GetMaterialKindName(int nKind);
// For property tables listing the kinds: index 0 to 4 gives kind index + 1, any other index INT_MAX.
int GEExp_MaterialKindByIndex(int nIndex);

// The material as its concrete kind, or null when it is of another kind (or null).
template <class T> T* GEExp_MaterialCast(CGExpMaterial* pMaterial)
{
    return pMaterial && pMaterial->GetKind() == T::KIND ? static_cast<T*>(pMaterial) : nullptr;
}

} // namespace GE20
