#pragma once
// The parts of a sprite animation (anim/SpriteAnimation.h): a frame, shown for its delay, with its
// transform, an optional marker and an optional list of sound commands; and a frame layer, one mesh
// of the animation drawn with a transform, visibility, alpha and colour of its own.
//
// Records (inside the ".sat" block, fields of later versions only from that version on):
//   frame: float delay, 3 floats position, 3 floats scale, float angle Z (radians), string marker ID
//          (version >= 2), int32 sound-command presence and the command list (version >= 6), int32
//          layer count, the layers
//   layer: 3 floats position, 3 floats scale, float angle Z, int32 visible, float alpha
//          (version >= 4), uint32 ARGB colour (version >= 5), string geometry ID

#include <cstdint>

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GMatrix.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "platform/WinTypes.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

class CGFile;
class CGSndCmdArray;

// The geometries of an animation: one per ID, sorted by ID (UTF-16 units compared as unsigned values).
using CGSpriteAnimGeometries = TGSortedRefArray<CGExpSimpleGeometryR>;
// The order of that array; both arguments point at geometry pointers.
int GESpriteAnim_CompareGeometries(const void* pKey, const void* pItem);
// The geometry with the ID, without a reference added; null when there is none.
CGExpSimpleGeometryR* GESpriteAnim_FindGeometry(const CGSpriteAnimGeometries& geometries, const WCHAR* pszID);

// Rows (sx c, sx s, 0, 0), (-sy s, sy c, 0, 0), (0, 0, sz, 0), (tx, ty, tz, 1) with c and s the
// cosine and sine of the angle: scale, then rotation about Z, then translation.
void GESpriteAnim_MakeTransform(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ,
                                CGMatrix4& out);

class CGSpriteAnimFrameLayer : public CEditParams
{
public:
    static constexpr int CLSID = EGClassFamily_SpriteAnimation + 0;

    CGSpriteAnimFrameLayer() = default;
    // Releases the geometry.
    ~CGSpriteAnimFrameLayer() override;
    CGSpriteAnimFrameLayer(const CGSpriteAnimFrameLayer&) = delete;
    CGSpriteAnimFrameLayer& operator=(const CGSpriteAnimFrameLayer&) = delete;

    void GetTransform(CGMatrix4& out) const { GESpriteAnim_MakeTransform(m_vPos, m_vScale, m_fAngleZ, out); }
    // Drawn and hit-tested only when visible and with a geometry.
    bool IsShown() const { return m_pGeometry && m_nVisible > 0; }
    // Holds the geometry (may be null), releasing the previous one.
    void SetGeometry(CGExpSimpleGeometryR* pGeometry);

    // The layer's fields, its geometry looked up by ID in the animation's geometries (none for an
    // empty or unknown ID). Fields past the end of the file keep their values.
    void Load(CGFile& file, int nVersion, const CGSpriteAnimGeometries& geometries);
    // The layer at the latest version; the geometry's ID, or an empty string without one.
    bool Save(CGFile& file);

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    std::int32_t m_nVisible = 1;
    float m_fAlpha = 1.0f;
    DWORD m_dwColor = 0xFFFFFFFFu;
    CGExpSimpleGeometryR* m_pGeometry = nullptr;
};

class CGSpriteAnimFrame : public CEditParams
{
public:
    static constexpr int CLSID = EGClassFamily_SpriteAnimation + 1;
    static constexpr int LAYER_GROW_BY = 8;

    CGSpriteAnimFrame() = default;
    // Releases the layers and the command list.
    ~CGSpriteAnimFrame() override;
    CGSpriteAnimFrame(const CGSpriteAnimFrame&) = delete;
    CGSpriteAnimFrame& operator=(const CGSpriteAnimFrame&) = delete;

    void GetTransform(CGMatrix4& out) const { GESpriteAnim_MakeTransform(m_vPos, m_vScale, m_fAngleZ, out); }
    // The marker ID; m_bHasMarker follows it.
    void SetMarkerID(const WCHAR* pszID);

    // The frame's fields and its layers (appended); fields past the end of the file keep their values.
    // False, where the reading stops, for a count of layers or sound commands that the rest of the file
    // cannot hold.
    bool Load(CGFile& file, int nVersion, const CGSpriteAnimGeometries& geometries);
    // The frame and its layers at the latest version.
    bool Save(CGFile& file);

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float m_fDelay = 0.0f;
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    bool m_bMarkerAcked = false;
    bool m_bHasMarker = false;
    CGString m_strMarkerID;
    TGRefArray<CGSpriteAnimFrameLayer> m_arrLayers{LAYER_GROW_BY};
    CGSndCmdArray* m_arrSndCmd = nullptr;
};

} // namespace GE20
