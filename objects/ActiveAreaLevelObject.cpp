/*
 * Shared behaviour of the click-region objects: the constructor, editor fields, world position,
 * drawing and the record block. Each of these is built around one hook that the concrete class
 * supplies: DrawOutline, WriteRegion or ReadRegion. Save and load run the base record first and
 * stop if it fails. They then handle the common fields in one fixed order, with the region in the
 * middle. Both concrete classes' Clone call CopyAreaTo before their own copying.
 */
#include "objects/ActiveAreaLevelObject.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// OR-ed into both the current and the available flags, so flags already set by the base
// constructor are kept.
constexpr DWORD AREA_FLAGS =
    EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;
constexpr LPCWSTR PARAM_POS = u"m_vPos";
constexpr LPCWSTR PARAM_ENABLE_DRAWING = u"m_blEnableDrawing";
} // namespace

CGActiveAreaLevelObject::CGActiveAreaLevelObject(int nClassID, LPCWSTR pszDefaultName)
{
    m_nCLSID = nClassID;
    m_nFlags |= AREA_FLAGS;
    m_nAvailableFlags |= AREA_FLAGS;
    // In a constructor, this virtual call reaches this class's SetName, which stores the name in
    // m_strID.
    SetName(pszDefaultName);
}

SEditParamField CGActiveAreaLevelObject::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, PARAM_POS))
        return SEditParamField::Vector3(m_vPos);
    if (GEParams_NameEquals(pszName, PARAM_ENABLE_DRAWING))
        return SEditParamField::Bool(m_blEnableDrawing);
    return CGLevelObject::FindField(pszName);
}

void CGActiveAreaLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    // The base's world position plus the local offset: a base of (100, 0, 0) and an m_vPos of (10,
    // 5, 0) give (110, 5, 0).
    vOut += m_vPos;
}

bool CGActiveAreaLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_blEnableDrawing)
        return false;
    CGMatrix4 mtxTranslation;
    mtxTranslation.SetTranslationVec(m_vPos);
    // The push is matched by the pop below, so the translation does not stay on for later drawing.
    // ApplyTransforms runs before DrawOutline so the outline is drawn under the moved matrix.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxTranslation);
    pRenderer->ApplyTransforms();
    DrawOutline(pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

void CGActiveAreaLevelObject::CopyAreaTo(CGActiveAreaLevelObject* pCopy)
{
    pCopy->m_strID = m_strID;
    // A source named "rc_3" gives a copy named "rc_3_clone".
    pCopy->m_strID.Append(u"_clone");
    pCopy->m_vPos = m_vPos;
    pCopy->m_blEnableDrawing = m_blEnableDrawing;
}

bool CGActiveAreaLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strID).Vector3(m_vPos);
    // WriteRegion must write exactly what ReadRegion consumes, since the drawing flag follows the
    // region in the record.
    WriteRegion(out);
    out.IntBool(m_blEnableDrawing);
    return out.Ok();
}

bool CGActiveAreaLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // Fields are read in the same order SaveBinary wrote them.
    in.Int(nVersion).String(m_strID).Vector3(m_vPos);
    ReadRegion(in, pRenderer);
    in.IntBool(m_blEnableDrawing);
    return in.Ok();
}

} // namespace GE20
