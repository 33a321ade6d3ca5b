/*
 * Mesh click region: the region is a held exported geometry, moved by the object's position for
 * hit tests and bounds. The editor reaches it through the parameter table plus the "m_pGeom"
 * object parameter. Both paths that install a geometry, the editor and loading, go through
 * TakeGeometry. TakeGeometry swaps the held reference and strips the render material. Clones share
 * the same geometry instead of copying it.
 */
#include "objects/ActiveMeshLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"ActiveRect Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_pGeom", EGParamType_Object, u"Geometry"},
    {u"m_blEnableDrawing", EGParamType_Bool, u"EnableDrawing"},
    {u"__ActiveRect Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
constexpr LPCWSTR PARAM_GEOMETRY = u"m_pGeom";

constexpr D3DCOLOR OUTLINE_COLOR = 0xFF00FF00u;

CGMatrix4 Translation(const CGVector3& v)
{
    CGMatrix4 m;
    m.SetTranslationVec(v);
    return m;
}
} // namespace

GE_PARAM_LIST_IMPL(CGActiveMeshLevelObject, CGLevelObject, s_Table);

CGActiveMeshLevelObject::CGActiveMeshLevelObject()
    : CGActiveAreaLevelObject(EGLevObjClass_ActiveMesh, u"mesh_")
{
}

CGActiveMeshLevelObject::~CGActiveMeshLevelObject()
{
    // The qualified call runs this class's Clear, which drops the geometry and then clears the
    // base state.
    CGActiveMeshLevelObject::Clear();
}

void CGActiveMeshLevelObject::Clear()
{
    // The geometry reference is dropped before the base clears its own state.
    GERef_Reset(m_pGeom);
    CGLevelObject::Clear();
}

void CGActiveMeshLevelObject::TakeGeometry(CGExpSimpleGeometryR* pGeometry)
{
    GERef_Set(m_pGeom, pGeometry);
    // The material is removed only when the geometry exposes a VFGR part; a null geometry just
    // empties the region.
    if (pGeometry && pGeometry->PeekVFGR())
        pGeometry->PeekVFGR()->SetMaterial(nullptr);
}

int CGActiveMeshLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // The geometry parameter belongs to the geometry class family; every other name is answered by
    // the base.
    return GEParams_NameEquals(pszName, PARAM_GEOMETRY) ? EGClassFamily_Geometry
                                                        : CGLevelObject::GetParamClassID(pszName);
}

bool CGActiveMeshLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only an object-typed value for "m_pGeom" is handled here; other types for that name, and all
    // other names, go to the base.
    if (GEParams_NameEquals(pszName, PARAM_GEOMETRY) && value.m_nType == EGParamType_Object)
    {
        CGExpSimpleGeometryR* pGeometry = nullptr;
        if (!GEExp_TakeGeometryParam(value, pGeometry))
            return false;
        TakeGeometry(pGeometry);
        // TakeGeometry holds its own reference, so the one obtained from the parameter value is
        // dropped here.
        GERef_Reset(pGeometry);
        return true;
    }
    return CGLevelObject::SetParam(pszName, value);
}

bool CGActiveMeshLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, PARAM_GEOMETRY))
    {
        value.SetObject(m_pGeom);
        return true;
    }
    return CGLevelObject::GetParam(pszName, value);
}

CGLevelObject* CGActiveMeshLevelObject::Clone()
{
    auto* pClone = new CGActiveMeshLevelObject();
    CopyAreaTo(pClone);
    // The clone shares the geometry by reference. CopyFrom runs last, after the region fields are
    // in place.
    GERef_Set(pClone->m_pGeom, m_pGeom);
    pClone->CopyFrom(this);
    return pClone;
}

bool CGActiveMeshLevelObject::HitTest(float x, float y, float* pDepth)
{
    // Without geometry nothing is hit. With geometry, the faces are tested moved by the local
    // position, not the world position.
    return m_pGeom && m_pGeom->HitTestZ(x, y, pDepth, Translation(m_vPos));
}

bool CGActiveMeshLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!m_pGeom || !pRect)
        return false;
    // For world bounds the offset is the full world position: a base world position of (100, 0, 0)
    // and an m_vPos of (10, 5, 0) move the bounds by (110, 5, 0).
    CGVector3 vOffset = m_vPos;
    if (blWorld)
        GetWorldPos(vOffset);
    return m_pGeom->GetBounds(pRect, Translation(vOffset));
}

void CGActiveMeshLevelObject::DrawOutline(CGERenderer* pRenderer)
{
    // Nothing is drawn while no geometry is held.
    if (m_pGeom)
        m_pGeom->DrawOutline(pRenderer, OUTLINE_COLOR);
}

void CGActiveMeshLevelObject::WriteRegion(CGRecordWriter& out)
{
    GEExp_WriteRenderGeometry(out, m_pGeom);
}

void CGActiveMeshLevelObject::ReadRegion(CGRecordReader& in, CGERenderer* pRenderer)
{
    // The read starts from the held geometry. What it leaves in pGeometry is then installed
    // through TakeGeometry, which strips its material, and the local reference is released.
    CGExpSimpleGeometryR* pGeometry = GERef_Get(m_pGeom);
    GEExp_ReadRenderGeometry(in, pRenderer, pGeometry, u"CGActiveMeshLevelObject::LoadBinary()");
    TakeGeometry(pGeometry);
    GERef_Reset(pGeometry);
}

} // namespace GE20
