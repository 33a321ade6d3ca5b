/*
 * Implements CGUIRect3's three property entries, looked up by table index, together with its
 * record, copying, drawing and hit test. Save and Load handle the version, colour, area and fill
 * flag in one order after the base record. Render draws in the control's local space with the
 * colour's alpha scaled by m_fAlpha alone. HitTest checks the point against the rectangle that
 * GetBounds gives.
 */
#include "gui/GUIRect3.h"

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The entry order fixes the indices named in EParam below, with the group-begin entry at index 0.
const SEditParamEntry s_Entries[] = {
    {u"Rect properties", EGParamType_GroupBegin, nullptr}, {u"m_rcArea", EGParamType_Rect, u"Area"},
    {u"m_dwColor", EGParamType_Color, u"Color"},           {u"m_blFillRect", EGParamType_Bool, u"Fill Rect"},
    {u"__Rect properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_Area = 1,
    EParam_Color,
    EParam_FillRect,
};

} // namespace

CGUIRect3::CGUIRect3()
{
    m_nCLSID = EGUIClassID_Rect;
    m_strID.Assign(u"rc_");
}

CGUIRect3::~CGUIRect3()
{
    CGUIRect3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIRect3, CGUIControl3, s_Table);

bool CGUIRect3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // The value's type must equal the entry's type exactly: a Bool value sent to m_dwColor answers
    // false.
    if (value.m_nType != pEntry->nType)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        m_rcArea = value.GetRect();
        return true;
    case EParam_Color:
        m_dwColor = value.GetColorARGB();
        return true;
    case EParam_FillRect:
        m_blFillRect = value.m_blValue;
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIRect3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Any index outside EParam, the group entries included, goes to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_Color:
        value.SetColorARGB(m_dwColor);
        return true;
    case EParam_FillRect:
        value.SetBool(m_blFillRect);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

// ---- Control slots ----

bool CGUIRect3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    // The answer says whether the whole rect part was written.
    CGRecordWriter out(file);
    // Load reads these four fields back in this order.
    out.Int(RECT_RECORD_VERSION).Dword(m_dwColor).Rect(m_rcArea).Byte(m_blFillRect);
    return out.Ok();
}

bool CGUIRect3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = RECT_RECORD_VERSION;
    // The version is read only to move past it; it is not acted on.
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadDword(file, m_dwColor);
    GERecord_ReadValue(file, m_rcArea);
    GERecord_ReadBool(file, m_blFillRect);
    return true;
}

CGUIControl3* CGUIRect3::Clone()
{
    return GEGUI_CloneAs<CGUIRect3>(this);
}

void CGUIRect3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // From another kind of control only the base's part is copied.
    if (pOther->m_nCLSID != EGUIClassID_Rect)
        return;
    auto* pRect = static_cast<CGUIRect3*>(pOther);
    m_dwColor = pRect->m_dwColor;
    m_rcArea = pRect->m_rcArea;
    m_blFillRect = pRect->m_blFillRect;
}

bool CGUIRect3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    // Only the control's own alpha scales the colour: with m_fAlpha 0.5 the colour's alpha byte is
    // halved, whatever the parents' alpha is.
    const DWORD dwColor = GEMath_ScaleAlphaARGB(m_dwColor, m_fAlpha);
    pRenderer->ApplyTransforms();
    if (m_blFillRect)
        pRenderer->DrawTexturedQuad(m_rcArea, nullptr, dwColor, 0.0f, 0.0f, 0.0f, 0.0f);
    else
        pRenderer->DrawRectFrame(m_rcArea, dwColor); // with the blending the drawing before left
    return true;
}

bool CGUIRect3::HitTest(float x, float y, float* pDepth)
{
    CGRect rcBounds;
    // Given a pointer, GetBounds always fills the rectangle, so its answer is not needed here.
    GetBounds(&rcBounds);
    if (!rcBounds.ContainsPoint(x, y))
        return false;
    // The depth given is the control's z position, not the area's z.
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIRect3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    // z is set here because the bounds are reported with z 0.
    pRect->z = 0.0f;
    LocalToParentBounds(m_rcArea, *pRect);
    return true;
}

} // namespace GE20
