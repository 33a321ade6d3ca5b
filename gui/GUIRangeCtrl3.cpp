// CGUIRangeCtrl3: the value, sliding, drawing, hit tests, copies and the record.

#include "gui/GUIRangeCtrl3.h"

#include <bit>

#include "core/GColor.h"
#include "core/GRecordStream.h"
#include "gui/GUIButtonParts.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIStaticText3.h"
#include "platform/WinMessages.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// 0..1; below 0 and not a number give 0.
float ClampValue(float fValue)
{
    // A comparison with NaN is false, so NaN falls in with the negatives: NaN and -0.3 give 0, 1.7
    // gives 1, and 0.25 stays.
    if (!(fValue >= 0.0f))
        return 0.0f;
    return fValue > 1.0f ? 1.0f : fValue;
}

} // namespace

int GEGUI_RangeFlagsFromValue(float fValue)
{
    // The bits are copied unchanged, so the value passes through the int flags word exactly; 1.0f
    // gives 0x3F800000.
    return std::bit_cast<int>(fValue);
}

float GEGUI_RangeValueFromFlags(int nFlags)
{
    // The inverse of GEGUI_RangeFlagsFromValue: 0x3F800000 gives 1.0f again.
    return std::bit_cast<float>(nFlags);
}

CGUIRangeCtrl3::CGUIRangeCtrl3()
{
    m_nCLSID = EGUIClassID_RangeCtrl;
    m_strID.Assign(u"range_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
}

CGUIRangeCtrl3::~CGUIRangeCtrl3()
{
    // The call is qualified, so this class's Clear runs: it releases the knob, the faces and the
    // caption, then the base clears its own state.
    CGUIRangeCtrl3::Clear();
}

void CGUIRangeCtrl3::Clear()
{
    m_fSliderPos = 0.0f;
    GERef_Reset(m_pSliderGeometry);
    GEGUI_ReleaseCaption(m_pStaticText);
    // The pointers are taken by reference, so each array slot is left null after its release.
    for (CGExpSimpleGeometryR*& pFace : m_apFaces)
        GERef_Reset(pFace);
    CGUIControl3::Clear();
}

CGUIControl3* CGUIRangeCtrl3::Clone()
{
    return GEGUI_CloneAs<CGUIRangeCtrl3>(this);
}

void CGUIRangeCtrl3::SetSliderPos(float fPos)
{
    m_fSliderPos = ClampValue(fPos);
}

CGExpSimpleGeometryR** CGUIRangeCtrl3::GeometryField(int nWhich)
{
    // Only the three EGeometry values name a field. Any other value, such as 0 or 3, gives null,
    // which SetGeometry ignores and GetGeometry turns into a null answer.
    switch (nWhich)
    {
    case Geometry_Normal:
        return &m_apFaces[0];
    case Geometry_Over:
        return &m_apFaces[1];
    case Geometry_Slider:
        return &m_pSliderGeometry;
    default:
        return nullptr;
    }
}

void CGUIRangeCtrl3::SetGeometry(int nWhich, CGExpSimpleGeometryR* pGeometry)
{
    if (CGExpSimpleGeometryR** ppField = GeometryField(nWhich))
        GERef_Set(*ppField, pGeometry);
}

CGExpSimpleGeometryR* CGUIRangeCtrl3::GetGeometry(int nWhich) const
{
    // GeometryField is not const; here the field is only read.
    CGExpSimpleGeometryR** ppField = const_cast<CGUIRangeCtrl3*>(this)->GeometryField(nWhich);
    return ppField ? *ppField : nullptr;
}

bool CGUIRangeCtrl3::SetText(const WCHAR* pszKey)
{
    if (m_pStaticText)
        m_pStaticText->ShowLocalizedText(pszKey);
    // The answer is false whether or not a caption exists; without a caption the key is ignored.
    return false;
}

const WCHAR* CGUIRangeCtrl3::GetText()
{
    return m_pStaticText ? m_pStaticText->GetText() : nullptr;
}

// ---- Resources and drawing ----

bool CGUIRangeCtrl3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pStaticText)
        m_pStaticText->OnRecreateResources(pRenderer, nKind);
    // The list holds copies of the three pointers as they are at this moment; null entries are
    // skipped.
    for (CGExpSimpleGeometryR* pGeometry : {m_pSliderGeometry, m_apFaces[0], m_apFaces[1]})
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIRangeCtrl3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base is freed first, the reverse of OnRecreateResources, and its answer is the one
    // returned.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pStaticText)
        m_pStaticText->OnFreeResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pSliderGeometry, m_apFaces[0], m_apFaces[1]})
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    return blHandled;
}

void CGUIRangeCtrl3::DrawKnob(CGERenderer* pRenderer, float fAlpha)
{
    // The knob is authored at the middle of the area; the offset is added to the translation of the
    // whole world matrix, so the control's own scale and turn do not change it.
    const CGRect& rc = m_rcSliderArea;
    // The knob's x along the area: with left 100, right 300 and value 0.25, fX is 150 and the
    // centre is 200, so the knob moves by -50.
    const float fX = rc.left + (rc.right - rc.left) * m_fSliderPos;
    const float fCenter = (rc.left + rc.right) * 0.5f;
    const CGMatrix4 mtxWorld = pRenderer->GetWorldMatrix();
    CGMatrix4 mtxKnob = mtxWorld;
    mtxKnob.m[3][0] += fX - fCenter;
    mtxKnob.m[3][2] += rc.z;
    pRenderer->SetWorldMatrix(mtxKnob);
    m_pSliderGeometry->SetAlpha(fAlpha);
    m_pSliderGeometry->Draw(pRenderer);
    // The saved world matrix is put back, so the matrix is left as it was before the knob was
    // drawn.
    pRenderer->SetWorldMatrix(mtxWorld);
}

bool CGUIRangeCtrl3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    const float fAlpha = GetWorldAlpha();
    if (m_pStaticText)
        m_pStaticText->Render(pRenderer);
    // A negative index from GEGUI_HoverGeometryIndex draws no face, and neither does an empty
    // slot.
    const int nFace = GEGUI_HoverGeometryIndex(m_nCtrlStateFlags);
    if (CGExpSimpleGeometryR* pFace = nFace >= 0 ? m_apFaces[nFace] : nullptr)
    {
        pFace->SetAlpha(fAlpha);
        pFace->Draw(pRenderer);
    }
    if (m_blShowSliderRect)
    {
        pRenderer->ApplyTransforms();
        // The outline's alpha is scaled by the world alpha, as the geometries' alpha is.
        pRenderer->DrawRectFrame(m_rcSliderArea, GEMath_ScaleAlphaARGB(SLIDER_RECT_COLOR, fAlpha));
    }
    // The knob is drawn last, over the faces and the outline.
    if (m_pSliderGeometry)
        DrawKnob(pRenderer, fAlpha);
    return true;
}

// ---- Mouse ----

void CGUIRangeCtrl3::PostValue(int nMsgID)
{
    const CGString strID(GetID());
    // The value travels in the flags word as its float bits; no other argument carries it.
    PostMessage(strID.GetText(), nMsgID, EGUISysCmd3_None, nullptr, GEGUI_RangeFlagsFromValue(m_fSliderPos));
}

void CGUIRangeCtrl3::SlideTo(float x, float y)
{
    const CGVector2 vLocal = ParentToLocal(x, y);
    // The local x becomes a fraction of the area: x 150 in 100..300 gives 0.25, and x 50 gives
    // -0.25, which is clamped to 0. An area of zero width divides by zero, and ClampValue turns
    // the resulting infinity into 1 or 0, or the NaN into 0.
    SetSliderPos((vLocal.x - m_rcSliderArea.left) / (m_rcSliderArea.right - m_rcSliderArea.left));
    ModifyCtrlStateFlags(EGUICtrlStateFlags_MouseOver, 0);
    PostValue(c_nGUIMsg3_RangeCtrlChangePos);
}

int CGUIRangeCtrl3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    const int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    // On a miss the base's answer is returned unchanged, after the state flags are moved back
    // toward normal.
    if (!(nResult & EGUIInputResult_Hit))
    {
        ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
        return nResult;
    }
    SlideTo(x, y);
    // On a hit the value is set, and Consumed is added to the base's answer.
    return nResult | EGUIInputResult_Consumed;
}

int CGUIRangeCtrl3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    const int nResult = CGUIControl3::OnLButtonUp(x, y, dwKeys);
    if (!(nResult & EGUIInputResult_Hit))
    {
        ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
        return nResult;
    }
    ModifyCtrlStateFlags(EGUICtrlStateFlags_MouseOver, 0);
    // The release posts the value held at this moment; it is not recomputed from the release
    // point.
    PostValue(c_nGUIMsg3_RangeCtrlChangePosMouseUp);
    return nResult | EGUIInputResult_Consumed;
}

int CGUIRangeCtrl3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIControl3::OnMouseMove(x, y, dwKeys);
    if (!(nResult & EGUIInputResult_Hit))
    {
        ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
        return nResult;
    }
    ModifyCtrlStateFlags(EGUICtrlStateFlags_MouseOver, 0);
    // With the left button held, every move inside the area runs the whole press path, the base
    // press included, so RangeCtrlChangePos is posted on each move.
    return dwKeys & MK_LBUTTON ? OnLButtonDown(x, y, dwKeys) : nResult;
}

void CGUIRangeCtrl3::OnMouseLeave(DWORD dwKeys)
{
    CGUIControl3::OnMouseLeave(dwKeys);
    GEGUI_EndHover(*this);
}

void CGUIRangeCtrl3::OnDeactivate()
{
    // Deactivation is handled as the mouse leaving with no keys down.
    OnMouseLeave(0);
}

// ---- Geometry and copies ----

bool CGUIRangeCtrl3::HitTest(float x, float y, float* pDepth)
{
    // Only the slider area is tested; the faces and the caption take no clicks.
    return GEGUI_HitTestActiveRect(*this, m_rcSliderArea, x, y, pDepth);
}

bool CGUIRangeCtrl3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    CGMatrix4 mtxLocal;
    // The faces' bounds go through this local matrix, while the caption's rectangle is taken to
    // the parent's space by LocalToParentBounds.
    BuildLocalMatrix(mtxLocal);
    CGUIBoundsUnion bounds;
    CGRect rcCaption;
    if (m_pStaticText && m_pStaticText->GetBounds(&rcCaption))
    {
        CGRect rc = rcCaption;
        LocalToParentBounds(rcCaption, rc);
        bounds.Add(rc);
    }
    for (CGExpSimpleGeometryR* pFace : m_apFaces)
    {
        CGRect rc;
        if (pFace && pFace->GetBounds(&rc, mtxLocal))
            bounds.Add(rc);
    }
    // When nothing was added, the rectangle is all zero and the answer stays true.
    if (!bounds.Get(pRect))
        *pRect = CGRect();
    return true;
}

void CGUIRangeCtrl3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // From another kind of control only the base's part is copied.
    if (pOther->m_nCLSID != EGUIClassID_RangeCtrl)
        return;
    auto* pRange = static_cast<CGUIRangeCtrl3*>(pOther);
    m_rcSliderArea = pRange->m_rcSliderArea;
    m_fSliderPos = pRange->m_fSliderPos;
    GEGUI_CopyCaption(this, m_pStaticText, pRange->m_pStaticText);
    // The geometries are shared with the source, not copied, while GEGUI_CopyCaption gives this
    // control its own caption.
    GEGUI_ShareFace(m_pSliderGeometry, pRange->m_pSliderGeometry);
    for (int i = 0; i < 2; ++i)
        GEGUI_ShareFace(m_apFaces[i], pRange->m_apFaces[i]);
}

bool CGUIRangeCtrl3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // This order (area, slider, normal, over, caption) must match the reads in Load field for
    // field.
    out.Int(RANGE_RECORD_VERSION).Rect(m_rcSliderArea);
    GEExp_WriteRenderGeometry(out, m_pSliderGeometry);
    for (CGExpSimpleGeometryR* pFace : m_apFaces)
        GEExp_WriteRenderGeometry(out, pFace);
    GEGUI_WriteCaption(out, m_pStaticText);
    return out.Ok();
}

bool CGUIRangeCtrl3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    in.Skip().Rect(m_rcSliderArea); // the version: every record has the one layout
    GEGUI_ReadFace(in, pRenderer, m_pSliderGeometry, u"CGUIRangeCtrl3::Load()");
    for (CGExpSimpleGeometryR*& pFace : m_apFaces)
        GEGUI_ReadFace(in, pRenderer, pFace, u"CGUIRangeCtrl3::Load()");
    GEGUI_ReadCaption(in, this, m_pStaticText, pRenderer, pSndManager);
    // Ok covers every read above, so one part that fails to read makes the whole load false.
    return in.Ok();
}

} // namespace GE20
