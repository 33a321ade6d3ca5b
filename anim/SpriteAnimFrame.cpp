/*
 * Reads, writes and edits the frames and layers of a sprite animation, and builds their transforms
 * and finds their geometries. A frame's Load reads its fixed fields, marker, optional sound
 * commands and a counted run of layers, and each layer's Load looks its geometry up by ID in the
 * animation's sorted geometries. Save writes both at the newest layout, whatever version was read.
 * The property entries map editor values onto the fields through two tables: angles cross the
 * boundary in degrees and are stored in radians.
 */
#include "anim/SpriteAnimFrame.h"

#include <algorithm>
#include <new>

#include "core/GFile.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "sound/SndCmd.h"

namespace GE20
{

namespace
{

// Angles are kept in radians and shown in degrees.
constexpr float kDegreesPerRadian = 57.29578f;
// Setters scale incoming degrees by this and getters scale back: an editor value of 90 is stored
// as about 1.5708.
constexpr float kRadiansPerDegree = 0.017453292f;

// The fields of a layer record before its geometry ID: position, scale, angle, visible, then alpha
// (version >= 4) and colour (version >= 5).
int LayerFixedBytes(int nVersion)
{
    // Version 3 gives 12 + 12 + 4 + 4 = 32 bytes, version 4 gives 36, and version 5 or later gives
    // 40; Frame::Load also uses this, plus 4, as each layer's share in its count check.
    return 12 + 12 + 4 + 4 + (nVersion >= 4 ? 4 : 0) + (nVersion >= 5 ? 4 : 0);
}

// The fields of a frame record before its marker: delay, position, scale, angle.
constexpr int kFrameFixedBytes = 4 + 12 + 12 + 4;

// The enum below numbers these entries by their position in this array, the group start being 0,
// so an entry added here needs the enum shifted to match.
const SEditParamEntry s_LayerEntries[] = {
    {u"Animation Frame Layer", EGParamType_GroupBegin, nullptr},
    {u"m_strGeomID", EGParamType_String, u"Geometry"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"Angle Z"},
    {u"m_nVisible", EGParamType_Int, u"Visible"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_dwColor", EGParamType_Color, u"Color"},
    {u"__Animation Frame Layer", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_LayerTable(s_LayerEntries);

enum ELayerEntry
{
    // The geometry entry is read only: SetParam has no case for it and answers false.
    ELayerEntry_GeomID = 1,
    ELayerEntry_Pos,
    ELayerEntry_Scale,
    ELayerEntry_AngleZ,
    ELayerEntry_Visible,
    ELayerEntry_Alpha,
    ELayerEntry_Color,
};

// The frame's groups carry the animation's titles.
const SEditParamEntry s_FrameEntries[] = {
    {u"Sprite Animation", EGParamType_GroupBegin, nullptr},
    {u"m_fDelay", EGParamType_Float, u"Delay (s)"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"Angle Z"},
    {u"m_strMarkerID", EGParamType_String, u"Marker ID"},
    {u"m_arrSndCmdEnable", EGParamType_Bool, u"Enable Sound Cmd"},
    {u"m_arrSndCmd", EGParamType_Object, u"Sound Cmd"},
    {u"__Sprite Animation", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_FrameTable(s_FrameEntries);

enum EFrameEntry
{
    // As with the layer table, these values are the entries' positions in s_FrameEntries.
    EFrameEntry_Delay = 1,
    EFrameEntry_Pos,
    EFrameEntry_Scale,
    EFrameEntry_AngleZ,
    EFrameEntry_MarkerID,
    EFrameEntry_SndCmdEnable,
    // The command list is handed out as an object by GetParam; SetParam has no case for it and
    // answers false.
    EFrameEntry_SndCmd,
};

// The setters of the entries both parts share: each stores a value of its own type only.
bool SetVector(CGVector3& field, const CEditParamValue& value)
{
    // A value of another type leaves the field untouched and answers false.
    if (value.m_nType != EGParamType_Vector3)
        return false;
    field = value.m_vVector3;
    return true;
}

bool SetFloat(float& field, const CEditParamValue& value, float fScale = 1.0f)
{
    if (value.m_nType != EGParamType_Float)
        return false;
    // With the angle scale, an editor value of 45 is stored as about 0.7854 radians.
    field = value.m_fValue * fScale;
    return true;
}

} // namespace

// Row-vector form, translation in the last row: with scale (2, 1, 1) and a 90 degree angle, c is 0
// and s is 1, so the point (1, 0, 0) maps to (0, 2, 0) before the position is added.
void GESpriteAnim_MakeTransform(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ, CGMatrix4& out)
{
    const float c = GEMath_Cos(fAngleZ);
    const float s = GEMath_Sin(fAngleZ);
    out.SetIdentity();
    out.m[0][0] = vScale.x * c;
    out.m[0][1] = vScale.x * s;
    out.m[1][0] = -vScale.y * s;
    out.m[1][1] = vScale.y * c;
    out.m[2][2] = vScale.z;
    out.m[3][0] = vPos.x;
    out.m[3][1] = vPos.y;
    out.m[3][2] = vPos.z;
}

int GESpriteAnim_CompareGeometries(const void* pKey, const void* pItem)
{
    // Orders by the IDs' wcscmp sign, the same order FindGeometry's predicate assumes, so an array
    // kept sorted with this can be bisected.
    CGExpSimpleGeometryR* pA = *static_cast<CGExpSimpleGeometryR* const*>(pKey);
    CGExpSimpleGeometryR* pB = *static_cast<CGExpSimpleGeometryR* const*>(pItem);
    return wcscmp(pA->GetID(), pB->GetID());
}

CGExpSimpleGeometryR* GESpriteAnim_FindGeometry(const CGSpriteAnimGeometries& geometries, const WCHAR* pszID)
{
    // The IDs are unique and sorted: the one match is found by bisection.
    const auto* pEnd = geometries.end();
    // lower_bound lands on the first ID not less than the one sought; looking for "b" among "a"
    // and "c" lands on "c", which fails the equality check below and gives null.
    const auto* pAt =
        std::lower_bound(geometries.begin(), pEnd, pszID,
                         [](CGExpSimpleGeometryR* p, const WCHAR* id) { return wcscmp(p->GetID(), id) < 0; });
    return pAt != pEnd && wcscmp((*pAt)->GetID(), pszID) == 0 ? *pAt : nullptr;
}

// ---- CGSpriteAnimFrameLayer ---------------------------------------------------------------------

CGSpriteAnimFrameLayer::~CGSpriteAnimFrameLayer()
{
    GERef_Reset(m_pGeometry);
}

void CGSpriteAnimFrameLayer::SetGeometry(CGExpSimpleGeometryR* pGeometry)
{
    GERef_Set(m_pGeometry, pGeometry);
}

void CGSpriteAnimFrameLayer::Load(CGFile& file, int nVersion, const CGSpriteAnimGeometries& geometries)
{
    CGRecordBlock fields;
    CGString strGeomID;
    // The fixed fields are read as one block sized by the version, then taken in order; the fields
    // an older version lacks keep their current values, so a version 3 layer keeps alpha 1 and
    // white from construction.
    fields.Read(file, LayerFixedBytes(nVersion));
    strGeomID.Read(file);
    fields.Take(m_vPos);
    fields.Take(m_vScale);
    fields.Take(m_fAngleZ);
    fields.Take(m_nVisible);
    if (nVersion >= 4)
        fields.Take(m_fAlpha);
    if (nVersion >= 5)
        fields.Take(m_dwColor);
    // An empty ID skips the search; an unknown one gives null, and a layer without a geometry is
    // never shown.
    SetGeometry(strGeomID.IsEmpty() ? nullptr : GESpriteAnim_FindGeometry(geometries, strGeomID.GetText()));
}

bool CGSpriteAnimFrameLayer::Save(CGFile& file)
{
    CGRecordBlock fields;
    fields.Put(m_vPos);
    fields.Put(m_vScale);
    fields.Put(m_fAngleZ);
    fields.Put(m_nVisible);
    // Alpha and colour are always written, so the record has the version 5 layout however it was
    // loaded.
    fields.Put(m_fAlpha);
    fields.Put(m_dwColor);
    const bool ok = fields.Write(file);
    if (m_pGeometry)
        return ok && m_pGeometry->WriteID(file);
    // Without a geometry an empty string still fills the ID slot, which Load reads back as no
    // geometry.
    CGString strNone;
    return ok && strNone.Write(file);
}

GE_PARAM_LIST_IMPL(CGSpriteAnimFrameLayer, CEditParams, s_LayerTable);

bool CGSpriteAnimFrameLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_LayerTable.IndexOf(pszName))
    {
    case ELayerEntry_Pos:
        return SetVector(m_vPos, value);
    case ELayerEntry_Scale:
        return SetVector(m_vScale, value);
    case ELayerEntry_AngleZ:
        return SetFloat(m_fAngleZ, value, kRadiansPerDegree);
    case ELayerEntry_Visible:
        if (value.m_nType != EGParamType_Int)
            return false;
        // Any integer is stored; IsShown counts only values above 0 as visible.
        m_nVisible = value.m_nValue;
        return true;
    case ELayerEntry_Alpha:
        return SetFloat(m_fAlpha, value);
    case ELayerEntry_Color:
        if (value.m_nType != EGParamType_Color)
            return false;
        m_dwColor = value.m_Color.ToARGB();
        return true;
    default:
        return false;
    }
}

bool CGSpriteAnimFrameLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_LayerTable.IndexOf(pszName))
    {
    case ELayerEntry_GeomID:
        // Without a geometry the entry answers false rather than an empty string.
        if (!m_pGeometry)
            return false;
        value.SetString(m_pGeometry->GetID());
        return true;
    case ELayerEntry_Pos:
        value.SetVector3(m_vPos);
        return true;
    case ELayerEntry_Scale:
        value.SetVector3(m_vScale);
        return true;
    case ELayerEntry_AngleZ:
        value.SetFloat(m_fAngleZ * kDegreesPerRadian);
        return true;
    case ELayerEntry_Visible:
        value.SetInt(m_nVisible);
        return true;
    case ELayerEntry_Alpha:
        value.SetFloat(m_fAlpha);
        return true;
    case ELayerEntry_Color:
        value.SetColorARGB(m_dwColor);
        return true;
    default:
        return false;
    }
}

// ---- CGSpriteAnimFrame --------------------------------------------------------------------------

CGSpriteAnimFrame::~CGSpriteAnimFrame()
{
    GERef_Reset(m_arrSndCmd);
}

void CGSpriteAnimFrame::SetMarkerID(const WCHAR* pszID)
{
    // A null ID is stored as empty, and an empty ID leaves m_bHasMarker false, so the frame
    // reports no marker.
    m_strMarkerID.Assign(pszID ? pszID : u"");
    m_bHasMarker = !m_strMarkerID.IsEmpty();
}

bool CGSpriteAnimFrame::Load(CGFile& file, int nVersion, const CGSpriteAnimGeometries& geometries)
{
    CGRecordBlock fields;
    fields.Read(file, kFrameFixedBytes);
    fields.Take(m_fDelay);
    fields.Take(m_vPos);
    fields.Take(m_vScale);
    fields.Take(m_fAngleZ);
    if (nVersion >= 2)
    {
        // The string starts as the current ID and goes through SetMarkerID, so m_bHasMarker
        // follows whatever text the read leaves.
        CGString strMarker(m_strMarkerID);
        strMarker.Read(file);
        SetMarkerID(strMarker.GetText());
    }
    if (nVersion >= 6)
    {
        // Starting at 0 means a record without this field is read as having no commands.
        std::int32_t nSndCmd = 0;
        GERecord_ReadInt(file, nSndCmd);
        if (nSndCmd != 0)
        {
            // An existing list is reused and filled by its Load.
            if (!m_arrSndCmd)
                m_arrSndCmd = new (std::nothrow) CGSndCmdArray();
            // The command list refuses a count the rest of the file cannot hold.
            if (m_arrSndCmd && !m_arrSndCmd->Load(file))
                return false;
        }
    }
    std::int32_t nLayers = 0;
    GERecord_ReadInt(file, nLayers);
    // A count of 0 or less holds no layer.
    if (!GERecord_CountFits(file, nLayers, LayerFixedBytes(nVersion) + 4) ||
        (nLayers > 0 && !m_arrLayers.Reserve(m_arrLayers.GetCount() + nLayers)))
        return false;
    // New layers go after any the frame already holds, which is why the reservation adds the
    // current count.
    for (std::int32_t i = 0; i < nLayers; ++i)
    {
        auto* pLayer = new (std::nothrow) CGSpriteAnimFrameLayer();
        // Stops with false; the layers appended so far stay in the frame.
        if (!pLayer)
            return false;
        pLayer->Load(file, nVersion, geometries);
        m_arrLayers.Append(pLayer);
    }
    return true;
}

bool CGSpriteAnimFrame::Save(CGFile& file)
{
    CGRecordBlock fields;
    fields.Put(m_fDelay);
    fields.Put(m_vPos);
    fields.Put(m_vScale);
    fields.Put(m_fAngleZ);
    // The writes are chained so that the first failure skips the rest; the presence flag precedes
    // the list that Load expects after it.
    bool ok = fields.Write(file) && m_strMarkerID.Write(file) && GERecord_WriteInt(file, m_arrSndCmd ? 1 : 0);
    if (ok && m_arrSndCmd)
        ok = m_arrSndCmd->Save(file);
    ok = ok && GERecord_WriteInt(file, m_arrLayers.GetCount());
    for (CGSpriteAnimFrameLayer* pLayer : m_arrLayers)
        ok = ok && pLayer->Save(file);
    return ok;
}

GE_PARAM_LIST_IMPL(CGSpriteAnimFrame, CEditParams, s_FrameTable);

bool CGSpriteAnimFrame::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_FrameTable.IndexOf(pszName))
    {
    case EFrameEntry_Delay:
        return SetFloat(m_fDelay, value);
    case EFrameEntry_Pos:
        return SetVector(m_vPos, value);
    case EFrameEntry_Scale:
        return SetVector(m_vScale, value);
    case EFrameEntry_AngleZ:
        return SetFloat(m_fAngleZ, value, kRadiansPerDegree);
    case EFrameEntry_MarkerID:
        if (value.m_nType != EGParamType_String)
            return false;
        SetMarkerID(value.GetString());
        return true;
    case EFrameEntry_SndCmdEnable:
        if (value.m_nType != EGParamType_Bool)
            return false;
        // Turning the commands off releases every command in the list and drops the frame's
        // reference; turning them on makes an empty list only when there is none.
        if (!value.m_blValue)
        {
            if (m_arrSndCmd)
                m_arrSndCmd->m_arrCmd.ReleaseAll();
            GERef_Reset(m_arrSndCmd);
        }
        else if (!m_arrSndCmd)
        {
            m_arrSndCmd = new (std::nothrow) CGSndCmdArray();
        }
        return true;
    default:
        return false;
    }
}

bool CGSpriteAnimFrame::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_FrameTable.IndexOf(pszName))
    {
    case EFrameEntry_Delay:
        value.SetFloat(m_fDelay);
        return true;
    case EFrameEntry_Pos:
        value.SetVector3(m_vPos);
        return true;
    case EFrameEntry_Scale:
        value.SetVector3(m_vScale);
        return true;
    case EFrameEntry_AngleZ:
        value.SetFloat(m_fAngleZ * kDegreesPerRadian);
        return true;
    case EFrameEntry_MarkerID:
        value.SetString(m_strMarkerID.GetText());
        return true;
    case EFrameEntry_SndCmdEnable:
        // The switch reports whether the frame holds a command list, not whether the list has
        // commands.
        value.SetBool(m_arrSndCmd != nullptr);
        return true;
    case EFrameEntry_SndCmd:
        value.SetObject(m_arrSndCmd);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
