/*
 * Rectangular click region: a CGRect stored relative to the object's position and edited through
 * the parameter table plus the "m_rcActiveRect" rect parameter. Hit tests and bounds move the
 * rectangle by the position before use. Drawing uses it unmoved, under the world matrix that
 * Render has already translated. Clear and the member initializer give the same default square. In
 * the record, the region is the rectangle alone.
 */
#include "objects/ActiveRectLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGeometry.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"ActiveRect Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcActiveRect", EGParamType_Rect, u"ActiveRect"},
    {u"m_blEnableDrawing", EGParamType_Bool, u"EnableDrawing"},
    {u"__ActiveRect Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
constexpr LPCWSTR PARAM_RECT = u"m_rcActiveRect";

constexpr D3DCOLOR OUTLINE_COLOR = 0xFF000000u;
constexpr D3DCOLOR OUTLINE_RIM_COLOR = 0xFFFFFFFFu;
} // namespace

GE_PARAM_LIST_IMPL(CGActiveRectLevelObject, CGLevelObject, s_Table);

CGActiveRectLevelObject::CGActiveRectLevelObject() : CGActiveAreaLevelObject(EGLevObjClass_ActiveRect, u"rc_")
{
}

CGActiveRectLevelObject::~CGActiveRectLevelObject()
{
    CGActiveRectLevelObject::Clear();
}

void CGActiveRectLevelObject::Clear()
{
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    // This matches the member initializer: with a half size of 16 the square spans -16 to 16 on
    // both axes at z 0. m_blEnableDrawing is not reset here.
    m_rcActiveRect.Set(-DEFAULT_HALF_SIZE, -DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE, 0.0f);
    CGLevelObject::Clear();
}

bool CGActiveRectLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only a rect-typed value is taken for "m_rcActiveRect"; other types for that name, and all
    // other names, go to the base.
    if (GEParams_NameEquals(pszName, PARAM_RECT) && value.m_nType == EGParamType_Rect)
    {
        m_rcActiveRect = value.GetRect();
        return true;
    }
    return CGLevelObject::SetParam(pszName, value);
}

bool CGActiveRectLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, PARAM_RECT))
    {
        value.SetRect(m_rcActiveRect);
        return true;
    }
    return CGLevelObject::GetParam(pszName, value);
}

CGLevelObject* CGActiveRectLevelObject::Clone()
{
    auto* pClone = new CGActiveRectLevelObject();
    CopyAreaTo(pClone);
    // The rectangle is copied by value, after CopyAreaTo and before CopyFrom.
    pClone->m_rcActiveRect = m_rcActiveRect;
    pClone->CopyFrom(this);
    return pClone;
}

bool CGActiveRectLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc = m_rcActiveRect;
    // Example: the default rectangle at position (100, 50) becomes left 84, top 34, right 116,
    // bottom 66, so the point (116, 40) is a hit.
    rc.OffsetVec3(m_vPos);
    if (!rc.ContainsPoint(x, y))
        return false;
    // The depth reported is the moved rectangle's z.
    if (pDepth)
        *pDepth = rc.z;
    return true;
}

bool CGActiveRectLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GEObj_PlaceRect(*this, m_rcActiveRect, m_vPos, pRect, blWorld);
}

void CGActiveRectLevelObject::DrawOutline(CGERenderer* pRenderer)
{
    // The object's current alpha scales both the body and rim colours alike, so an object at alpha
    // 0.5 draws both at half alpha.
    const float fAlpha = GetAlpha();
    pRenderer->DrawRectFrame2(m_rcActiveRect, GEMath_ScaleAlphaARGB(OUTLINE_COLOR, fAlpha),
                              GEMath_ScaleAlphaARGB(OUTLINE_RIM_COLOR, fAlpha));
}

void CGActiveRectLevelObject::WriteRegion(CGRecordWriter& out)
{
    out.Rect(m_rcActiveRect);
}

void CGActiveRectLevelObject::ReadRegion(CGRecordReader& in, CGERenderer*)
{
    // The five floats are read straight into the rectangle; reading them needs no renderer.
    in.Rect(m_rcActiveRect);
}

} // namespace GE20
