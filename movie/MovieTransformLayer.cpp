/*
 * Keeps a layer's position, scale, z angle, visibility and alpha and turns them into the layer
 * matrix, which it chains onto the parent's for placement, drawing and hit tests. The same five
 * fields are exposed as named properties, written and read as a record, copied and reset, and
 * BeginPlacement with EndPlacement sets the renderer's matrices around a draw.
 */
#include "movie/MovieTransformLayer.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

enum ETransformParam
{
    ETransformParam_Pos,
    ETransformParam_Scale,
    ETransformParam_Angle,
    ETransformParam_Visible,
    ETransformParam_Alpha,
    ETransformParam_None,
};

ETransformParam FindTransformParam(LPCWSTR pszName)
{
    // The table follows the enum order, so the loop index is the answer; no match gives
    // ETransformParam_None.
    static const LPCWSTR s_Names[] = {u"m_vPos", u"m_vScale", u"m_fAngleZ", u"m_nVisible", u"m_fAlpha"};
    for (int i = 0; i < ETransformParam_None; ++i)
        if (GEParams_NameEquals(pszName, s_Names[i]))
            return static_cast<ETransformParam>(i);
    return ETransformParam_None;
}

bool WriteVector(CGFile& file, const CGVector3& v)
{
    // Each write is made even after an earlier one failed; the answer is false if any failed.
    bool ok = GERecord_WriteFloat(file, v.x);
    ok = GERecord_WriteFloat(file, v.y) && ok;
    return GERecord_WriteFloat(file, v.z) && ok;
}

bool ReadVector(CGFile& file, CGVector3& v)
{
    // Reading stops at the first failure; components read before it keep their new values.
    return GERecord_ReadFloat(file, v.x) && GERecord_ReadFloat(file, v.y) && GERecord_ReadFloat(file, v.z);
}

} // namespace

void CGMovieTransformLayer::BuildLocalMatrix(CGMatrix4& mtx) const
{
    const float s = GEMath_Sin(m_fAngleZ);
    const float c = GEMath_Cos(m_fAngleZ);
    mtx.SetIdentity();
    // Scale, then z rotation, then translation in the last row. Example: a quarter turn and scale
    // (2, 1, 1) give row 0 = (0, 2) and row 1 = (-1, 0); the offset adds m_vStaticPos to the
    // position.
    mtx.m[0][0] = m_vScale.x * c;
    mtx.m[0][1] = m_vScale.x * s;
    mtx.m[1][0] = -m_vScale.y * s;
    mtx.m[1][1] = m_vScale.y * c;
    mtx.m[2][2] = m_vScale.z;
    mtx.m[3][0] = m_vPos.x + m_vStaticPos.x;
    mtx.m[3][1] = m_vPos.y + m_vStaticPos.y;
    mtx.m[3][2] = m_vPos.z + m_vStaticPos.z;
}

void CGMovieTransformLayer::GetParentTransform(CGMatrix4& mtx)
{
    CGMatrix4 mtxParent;
    CGMovieLayer::GetParentTransform(mtxParent);
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    mtxLocal.Multiply(mtxParent, mtx);
}

void CGMovieTransformLayer::GetDrawnTransform(CGMatrix4& mtx)
{
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    // A layer drawn in viewport space ignores its parents and uses the local matrix alone.
    if (IsDrawnInViewportSpace())
    {
        mtx = mtxLocal;
        return;
    }
    CGMatrix4 mtxParent;
    CGMovieLayer::GetDrawnTransform(mtxParent);
    mtxLocal.Multiply(mtxParent, mtx);
}

void CGMovieTransformLayer::GetHitTransform(const CGMatrix4& mtxDepth, CGMatrix4& mtx)
{
    GetDrawnTransform(mtx);
    // Layers turn about z only, so the depth column carries the depth alone.
    for (int i = 0; i < 4; ++i)
        mtx.m[i][2] = mtxDepth.m[i][2];
}

bool CGMovieTransformLayer::HitTestDrawnRect(const CGRect& rcLocal, float x, float y, float* pZ)
{
    CGMatrix4 mtxDepth;
    // The depth column comes from a matrix built from m_vPos, without m_vStaticPos.
    mtxDepth.SetTranslationVec(m_vPos);
    CGMatrix4 mtx;
    GetHitTransform(mtxDepth, mtx);
    CGRect rc = rcLocal;
    rc.TransformBounds(mtx);
    if (!rc.ContainsPoint(x, y))
        return false;
    if (pZ)
        *pZ = rcLocal.z * mtx.m[2][2] + mtx.m[3][2];
    return true;
}

void CGMovieTransformLayer::SetPos(float x, float y, float z)
{
    m_vPos.Set(x, y, z);
}

CGVector3 CGMovieTransformLayer::GetWorldPos()
{
    // Only m_vPos is added to the parent's world position; m_vStaticPos is not.
    return CGMovieLayer::GetWorldPos() + m_vPos;
}

float CGMovieTransformLayer::GetWorldAlpha()
{
    CGMovieLayer* pParent = GetParentLayer();
    if (!pParent)
        return m_fAlpha;
    // Alpha multiplies down the chain: a parent world alpha of 0.5 and an own alpha of 0.8 give
    // 0.4; the parent is released after use.
    const float fAlpha = pParent->GetWorldAlpha() * m_fAlpha;
    pParent->Release();
    return fAlpha;
}

bool CGMovieTransformLayer::IsControllableParam(LPCWSTR pszName)
{
    return FindTransformParam(pszName) != ETransformParam_None;
}

float* CGMovieTransformLayer::GetParamPtr(LPCWSTR pszName)
{
    switch (FindTransformParam(pszName))
    {
    case ETransformParam_Pos:
        // Vector rows answer the address of x, so a vector delivered through the pointer fills x,
        // y and z from there.
        return &m_vPos.x;
    case ETransformParam_Scale:
        return &m_vScale.x;
    case ETransformParam_Angle:
        return &m_fAngleZ;
    case ETransformParam_Visible:
        // The address of the int32 itself. No controller kind binds an Int property, so nothing
        // writes floats through it.
        return reinterpret_cast<float*>(&m_nVisible);
    case ETransformParam_Alpha:
        return &m_fAlpha;
    default:
        return nullptr;
    }
}

bool CGMovieTransformLayer::SaveTransform(CGFile& file)
{
    // Order: position, scale, angle, visibility as int32, alpha; every write is tried, and false
    // means one failed.
    bool ok = WriteVector(file, m_vPos);
    ok = WriteVector(file, m_vScale) && ok;
    ok = GERecord_WriteFloat(file, m_fAngleZ) && ok;
    ok = GERecord_WriteInt(file, m_nVisible) && ok;
    return GERecord_WriteFloat(file, m_fAlpha) && ok;
}

bool CGMovieTransformLayer::LoadTransform(CGFile& file)
{
    // The read starts from the current visibility, so when the read is not reached the old value
    // stays.
    std::int32_t nVisible = m_nVisible;
    const bool ok = ReadVector(file, m_vPos) && ReadVector(file, m_vScale) &&
                    GERecord_ReadFloat(file, m_fAngleZ) && GERecord_ReadInt(file, nVisible) &&
                    GERecord_ReadFloat(file, m_fAlpha);
    m_nVisible = nVisible;
    return ok;
}

void CGMovieTransformLayer::CopyTransformTo(CGMovieTransformLayer& clone) const
{
    clone.m_vPos = m_vPos;
    clone.m_vScale = m_vScale;
    clone.m_fAngleZ = m_fAngleZ;
    clone.m_nVisible = m_nVisible;
    clone.m_fAlpha = m_fAlpha;
}

void CGMovieTransformLayer::ResetTransform()
{
    // The static position is left unchanged.
    m_vPos = CGVector3();
    m_vScale = CGVector3(1.0f, 1.0f, 1.0f);
    m_fAngleZ = 0.0f;
    m_nVisible = 1;
    m_fAlpha = 1.0f;
}

bool CGMovieTransformLayer::SetTransformParam(LPCWSTR pszName, const CEditParamValue& value, bool& blResult)
{
    // Answers whether the name is a transform row; blResult carries the set's own answer.
    switch (FindTransformParam(pszName))
    {
    case ETransformParam_Pos:
        blResult = GEMovieParam_SetVector3(value, m_vPos);
        return true;
    case ETransformParam_Scale:
        blResult = GEMovieParam_SetVector3(value, m_vScale);
        return true;
    case ETransformParam_Angle:
        blResult = GEMovieParam_SetAngle(value, m_fAngleZ);
        return true;
    case ETransformParam_Visible:
        blResult = GEMovieParam_SetInt(value, m_nVisible);
        return true;
    case ETransformParam_Alpha:
        blResult = GEMovieParam_SetFloat(value, m_fAlpha);
        return true;
    default:
        return false;
    }
}

bool CGMovieTransformLayer::GetTransformParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (FindTransformParam(pszName))
    {
    case ETransformParam_Pos:
        value.SetVector3(m_vPos);
        return true;
    case ETransformParam_Scale:
        value.SetVector3(m_vScale);
        return true;
    case ETransformParam_Angle:
        // The angle is kept in radians and shown in degrees.
        value.SetFloat(m_fAngleZ * GEMOVIE_RAD_TO_DEG);
        return true;
    case ETransformParam_Visible:
        value.SetInt(m_nVisible);
        return true;
    case ETransformParam_Alpha:
        value.SetFloat(m_fAlpha);
        return true;
    default:
        return false;
    }
}

void CGMovieTransformLayer::BeginPlacement(CGERenderer* pRenderer, const CGMatrix4& mtxLocal,
                                           const CGRect* pRect, bool blViewportSpace)
{
    pRenderer->PushWorldMatrix();
    // The projection is pushed only with a rectangle, matching the pop in EndPlacement.
    if (pRect)
        pRenderer->PushProjectionMatrix();
    if (!blViewportSpace)
    {
        pRenderer->MultiplyWorldMatrix(mtxLocal);
        return;
    }
    if (pRect)
    {
        const float hw = pRect->GetWidth() * 0.5f;
        const float hh = pRect->GetHeight() * 0.5f;
        CGMatrix4 mtxProj;
        // Example: a 640 by 480 rectangle gives an orthographic span from (-320, -240) to (320,
        // 240), so the layer is placed about the rectangle's centre.
        mtxProj.SetOrthoOffCenter(-hw, -hh, hw, hh, GEMOVIE_Z_NEAR, GEMOVIE_Z_FAR);
        pRenderer->SetProjectionMatrix(mtxProj);
    }
    // In viewport space the world matrix is replaced by the local matrix alone.
    pRenderer->SetWorldMatrix(mtxLocal);
}

void CGMovieTransformLayer::EndPlacement(CGERenderer* pRenderer, const CGRect* pRect)
{
    if (pRect)
        pRenderer->PopProjectionMatrix();
    pRenderer->PopWorldMatrix();
}

} // namespace GE20
