/*
 * Places a piece of exported geometry in the scene with a position, a scale and a rotation about
 * z, and draws, measures, hit-tests, copies and stores it. SelectGeometry picks one of the three
 * geometries, and position access, drawing, depth, hit testing and bounds all work on that pick,
 * so a change of view mode changes which geometry's offset and bounds apply. m_vPos is kept raw:
 * GetPos and SetPos add or remove the shown geometry's offset. Properties are looked up by name in
 * one table, and the three geometry properties go through GeometryField.
 */
#include "objects/StaticLevelObject.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectMatrix.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// EParam numbers each entry by its place here, with the group opener at 0, so adding or moving an
// entry shifts those numbers.
const SEditParamEntry s_Entries[] = {
    {u"Static Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_pGeometry", EGParamType_Object, u"Geometry"},
    {u"m_pSmallGeometry", EGParamType_Object, u"InvGeometry"},
    {u"m_pMouseGeometry", EGParamType_Object, u"MouseGeometry"},
    {u"__Static Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_Pos = 1,
    EParam_Scale,
    EParam_AngleZ,
    EParam_Geometry,
    EParam_SmallGeometry,
    EParam_MouseGeometry,
};

// Not listed: an editor's button that drops the inventory geometry.
constexpr LPCWSTR SMALL_GEOMETRY_DELETE = u"m_pSmallGeometryDelete";

// A null geometry stays null; otherwise the copy is a drawable of its own over the same mesh.
CGExpSimpleGeometryR* CloneGeometry(CGExpSimpleGeometryR* pGeometry)
{
    return pGeometry ? pGeometry->CloneSharingMesh() : nullptr;
}

} // namespace

GE_PARAM_LIST_IMPL(CGStaticLevelObject, CGLevelObject, s_Table);

CGStaticLevelObject::CGStaticLevelObject()
{
    m_nCLSID = EGLevObjClass_Static;
    m_nFlags |= EGLevObjFlag_Visible;
    // The name is the scene geometry's ID: without a geometry this changes nothing.
    SetName(u"stobj_");
}

CGStaticLevelObject::~CGStaticLevelObject()
{
    // Drops the three geometry references and resets the transform before the base's own Clear
    // runs.
    CGStaticLevelObject::Clear();
}

void CGStaticLevelObject::Clear()
{
    GERef_Reset(m_pMouseGeometry);
    GERef_Reset(m_pSmallGeometry);
    GERef_Reset(m_pGeometry);
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_vScale.Set(1.0f, 1.0f, 1.0f);
    m_fAngleZ = 0.0f;
    CGLevelObject::Clear();
}

LPCWSTR CGStaticLevelObject::GetName()
{
    return m_pGeometry ? m_pGeometry->GetID() : u"NULL geometry pointer";
}

void CGStaticLevelObject::SetName(LPCWSTR pszName)
{
    if (m_pGeometry)
        m_pGeometry->SetID(pszName);
}

// Falls back when the view mode's own geometry is absent or the mode is none of the three. In
// inventory mode with no inventory geometry the scene geometry is shown, and an object with only a
// cursor geometry shows it in every mode.
CGExpSimpleGeometryR* CGStaticLevelObject::SelectGeometry() const
{
    CGExpSimpleGeometryR* pSelected = nullptr;
    switch (m_nViewMode)
    {
    case EGLevObjViewMode_Frame:
        pSelected = m_pGeometry;
        break;
    case EGLevObjViewMode_MouseCursor:
        pSelected = m_pMouseGeometry;
        break;
    case EGLevObjViewMode_Inventory:
        pSelected = m_pSmallGeometry;
        break;
    default:
        break;
    }
    if (pSelected)
        return pSelected;
    if (m_pGeometry)
        return m_pGeometry;
    return m_pSmallGeometry ? m_pSmallGeometry : m_pMouseGeometry;
}

void CGStaticLevelObject::GetLocalMatrix(CGMatrix4& mtxOut) const
{
    GEMath_BuildObjectWorldMatrix(*this, mtxOut);
}

// The base call may change which geometry is shown, and with it the offset that GetPos adds, so
// the difference is folded back into m_vPos. With raw x 10 and offset 2 the object shows at 12; if
// the new offset is 5 it would show at 15, so m_vPos gains 12 - 15 = -3 and shows at 12 again.
void CGStaticLevelObject::SetDragState(int nMode)
{
    CGVector3 vBefore;
    GetPos(vBefore);
    CGLevelObject::SetDragState(nMode);
    CGVector3 vAfter;
    GetPos(vAfter);
    m_vPos += vBefore - vAfter;
}

// Removes the shown geometry's offset so that GetPos returns the point given: x 12 with offset 2
// stores 10.
void CGStaticLevelObject::SetPos(float x, float y, float z)
{
    m_vPos = CGVector3(x, y, z) - GEObj_GetGeometryOffset(SelectGeometry());
}

void CGStaticLevelObject::GetPos(CGVector3& vOut)
{
    vOut = m_vPos + GEObj_GetGeometryOffset(SelectGeometry());
}

void CGStaticLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGVector3 vHolder;
    CGLevelObject::GetWorldPos(vHolder);
    GetPos(vOut);
    vOut += vHolder;
}

bool CGStaticLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxLocal;
    GetLocalMatrix(mtxLocal);
    GEMath_AppendHolderMatrix(*this, mtxLocal, mtxOut);
    return true;
}

// The name is set after the geometries because it lives in the scene geometry, so a copy without
// one keeps no name. The base fields are copied last.
CGLevelObject* CGStaticLevelObject::Clone()
{
    auto* pClone = new CGStaticLevelObject();
    pClone->m_vPos = m_vPos;
    pClone->m_vScale = m_vScale;
    pClone->m_fAngleZ = m_fAngleZ;
    pClone->m_pGeometry = CloneGeometry(m_pGeometry);
    pClone->m_pSmallGeometry = CloneGeometry(m_pSmallGeometry);
    pClone->m_pMouseGeometry = CloneGeometry(m_pMouseGeometry);
    CGString strName(GetName());
    strName.Append(u"_clone");
    pClone->SetName(strName.GetText());
    pClone->CopyFrom(this);
    return pClone;
}

bool CGStaticLevelObject::Render(CGERenderer* pRenderer)
{
    CGExpSimpleGeometryR* pGeometry = SelectGeometry();
    // Without a renderer or a geometry to show, nothing is drawn and false is returned.
    if (!pRenderer || !pGeometry)
        return false;

    CGMatrix4 mtxTranslation;
    mtxTranslation.SetTranslationVec(m_vPos);
    if (m_fVibroTime > 0.0f)
    {
        mtxTranslation.m[3][0] += RandomShake();
        mtxTranslation.m[3][1] += RandomShake();
    }

    // Scale and rotation act in the geometry's own space, before its own placement; the pulse scales
    // all three axes.
    const CGMatrix4 mtxGeometry = pGeometry->m_mtrxWorld;
    CGMatrix4 mtxScaleRotation;
    GEMath_BuildObjectRenderMatrix(CGVector3(), m_vScale, m_fAngleZ, m_fCurScale, mtxScaleRotation);
    mtxScaleRotation.m[2][2] *= m_fCurScale;
    mtxScaleRotation.Multiply(mtxGeometry, pGeometry->m_mtrxWorld);

    // The push and pop around the draw leave the renderer's world matrix as it was.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxTranslation);
    pGeometry->SetAlpha(GetAlpha());
    const bool blDrawn = pGeometry->Draw(pRenderer);
    // Restores the geometry's matrix; leaving the product in place would compound scale and
    // rotation on every frame.
    pGeometry->m_mtrxWorld = mtxGeometry;
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

int CGStaticLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A non-zero result from the base is passed on at once, and the alphas are left untouched.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    // All three geometries get the current alpha, not only the shown one, so a switch of view mode
    // shows the right alpha at once.
    for (CGExpSimpleGeometryR* pGeometry : {m_pGeometry, m_pSmallGeometry, m_pMouseGeometry})
        if (pGeometry)
            pGeometry->SetAlpha(m_fCurAlpha);
    return 0;
}

void CGStaticLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pGeometry : {m_pGeometry, m_pSmallGeometry, m_pMouseGeometry})
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGStaticLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pGeometry : {m_pGeometry, m_pSmallGeometry, m_pMouseGeometry})
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
}

// Returns the shown geometry's smallest z under the local matrix (no holder, pulse or shake), or
// NO_DEPTH without a geometry.
float CGStaticLevelObject::GetDepth()
{
    CGExpSimpleGeometryR* pGeometry = SelectGeometry();
    if (!pGeometry)
        return NO_DEPTH;
    CGMatrix4 mtxLocal;
    GetLocalMatrix(mtxLocal);
    return pGeometry->GetMinZ(mtxLocal);
}

bool CGStaticLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGExpSimpleGeometryR* pGeometry = SelectGeometry();
    if (!pGeometry)
        return false;
    CGMatrix4 mtxLocal;
    GetLocalMatrix(mtxLocal);
    return pGeometry->HitTestZ(x, y, pDepth, mtxLocal);
}

bool CGStaticLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    CGExpSimpleGeometryR* pGeometry = SelectGeometry();
    if (!pGeometry)
        return false;
    CGMatrix4 mtx;
    if (blWorld)
        GetWorldMatrix(mtx);
    else
        GetLocalMatrix(mtx);
    return pGeometry->GetBounds(pRect, mtx);
}

bool CGStaticLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Always writes the current version, so LoadBinary must read this layout for version 3.
    out.Int(VERSION).Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ);
    GEExp_WriteRenderGeometry(out, m_pGeometry);
    GEExp_WriteRenderGeometry(out, m_pSmallGeometry);
    GEExp_WriteRenderGeometry(out, m_pMouseGeometry);
    return out.Ok();
}

// Reads by version. A version 2 record gives position, scale and angle, then one skipped int32,
// then the scene and inventory geometries. A version 1 record leaves scale and angle as they were,
// and any record below version 3 leaves the cursor geometry as it was.
bool CGStaticLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Vector3(m_vPos);
    if (nVersion >= 2)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    if (nVersion < 3)
        in.Skip();
    const WCHAR* pszOwner = u"CGStaticLevelObject::LoadBinary()";
    GEExp_ReadRenderGeometry(in, pRenderer, m_pGeometry, pszOwner);
    GEExp_ReadRenderGeometry(in, pRenderer, m_pSmallGeometry, pszOwner);
    if (nVersion >= 3)
        GEExp_ReadRenderGeometry(in, pRenderer, m_pMouseGeometry, pszOwner);
    return in.Ok();
}

int CGStaticLevelObject::GetParamClassID(LPCWSTR pszName)
{
    return GeometryField(pszName) ? EGClassFamily_Geometry : CGLevelObject::GetParamClassID(pszName);
}

// Only position, scale and angle are plain fields here. The geometry names fall through to the
// base, because SetParam and GetParam handle them first.
SEditParamField CGStaticLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        return SEditParamField::Angle(m_fAngleZ);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

bool CGStaticLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The delete button drops the inventory geometry whatever the value and always succeeds.
    if (GEParams_NameEquals(pszName, SMALL_GEOMETRY_DELETE))
    {
        GERef_Reset(m_pSmallGeometry);
        return true;
    }
    // A geometry property takes an Object value; a value of another type is ignored with success.
    CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName);
    if (!ppGeometry)
        return CGLevelObject::SetParam(pszName, value);
    return value.m_nType != EGParamType_Object || GEExp_TakeGeometryParam(value, *ppGeometry);
}

bool CGStaticLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName);
    if (!ppGeometry)
        return CGLevelObject::GetParam(pszName, value);
    value.SetObject(*ppGeometry);
    return true;
}

CGExpSimpleGeometryR** CGStaticLevelObject::GeometryField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Geometry:
        return &m_pGeometry;
    case EParam_SmallGeometry:
        return &m_pSmallGeometry;
    case EParam_MouseGeometry:
        return &m_pMouseGeometry;
    default:
        return nullptr;
    }
}

CEditParams* CGStaticLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGStaticLevelObject::GetParamPtr(LPCWSTR pszName)
{
    // For a vector the pointer is to its x. Geometry names and all other names give null, so
    // controllers drive only these three.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return &m_vPos.x;
    case EParam_Scale:
        return &m_vScale.x;
    case EParam_AngleZ:
        return &m_fAngleZ;
    default:
        return nullptr;
    }
}

} // namespace GE20
