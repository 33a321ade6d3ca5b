// CGUICheckBox3: toggling, drawing, hit tests, copies and the record; and what the range control
// shares with it.

#include "gui/GUICheckBox3.h"

#include <new>

#include "core/GRecordStream.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

// MouseOver is tested first because Normal stays set beside it: Normal|MouseOver gives 1, Normal
// alone gives 0, and a state with neither gives -1, so no face is drawn.
int GEGUI_HoverGeometryIndex(DWORD dwState)
{
    if (dwState & EGUICtrlStateFlags_MouseOver)
        return 1;
    if (dwState & EGUICtrlStateFlags_Normal)
        return 0;
    return -1;
}

bool GEGUI_HitTestActiveRect(CGUIControl3& control, const CGRect& rcLocal, float x, float y, float* pDepth)
{
    CGRect rcBounds;
    // The local rectangle is mapped to the parent's space because x and y are given in that space.
    control.LocalToParentBounds(rcLocal, rcBounds);
    if (!rcBounds.ContainsPoint(x, y))
        return false;
    // The depth is optional; a caller passing null only wants the yes or no.
    if (pDepth)
        *pDepth = control.GetZ();
    return true;
}

void GEGUI_EndHover(CGUIControl3& control)
{
    // A control without WantUI keeps its state flags unchanged when the mouse leaves.
    if (control.GetGUICtrlFlags() & EGUICtrlFlags_WantUI)
        control.ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
}

// Both arrays are made up front so Load can append to them; an allocation that fails leaves null,
// which GEGUI_AppendMessageArray fills in when a record holds an array.
CGUICheckBox3::CGUICheckBox3()
    : m_pOnCheckMsgArray(new (std::nothrow) CGUIMessageArray),
      m_pOnUncheckMsgArray(new (std::nothrow) CGUIMessageArray)
{
    m_nCLSID = EGUIClassID_CheckBox;
    m_strID.Assign(u"chkbox_");
    // WantUI lets GEGUI_EndHover reset the hover state, and Normal selects face 0 until the mouse
    // arrives.
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
}

CGUICheckBox3::~CGUICheckBox3()
{
    // Qualified so this class's Clear runs, which ends by calling the base Clear.
    CGUICheckBox3::Clear();
}

void CGUICheckBox3::Clear()
{
    // The check box's own parts are released before the base Clear.
    GEGUI_ReleaseMessageArray(m_pOnCheckMsgArray);
    GEGUI_ReleaseMessageArray(m_pOnUncheckMsgArray);
    m_strUserCmdID.Clear();
    GEGUI_ReleaseCaption(m_pStaticText);
    GERef_Reset(m_pCheckGeometry);
    for (CGExpSimpleGeometryR*& pFace : m_apFaces)
        GERef_Reset(pFace);
    CGUIControl3::Clear();
}

CGUIControl3* CGUICheckBox3::Clone()
{
    return GEGUI_CloneAs<CGUICheckBox3>(this);
}

CGExpSimpleGeometryR** CGUICheckBox3::GeometryField(int nWhich)
{
    // Geometry_Normal and Geometry_Over map to face indexes 0 and 1, the indexes
    // GEGUI_HoverGeometryIndex gives; any other place, such as 3, gives null.
    switch (nWhich)
    {
    case Geometry_Normal:
        return &m_apFaces[0];
    case Geometry_Over:
        return &m_apFaces[1];
    case Geometry_Check:
        return &m_pCheckGeometry;
    default:
        return nullptr;
    }
}

void CGUICheckBox3::SetGeometry(int nWhich, CGExpSimpleGeometryR* pGeometry)
{
    if (CGExpSimpleGeometryR** ppField = GeometryField(nWhich))
        GERef_Set(*ppField, pGeometry);
}

CGExpSimpleGeometryR* CGUICheckBox3::GetGeometry(int nWhich) const
{
    // GeometryField only computes an address, so the const_cast changes nothing.
    CGExpSimpleGeometryR** ppField = const_cast<CGUICheckBox3*>(this)->GeometryField(nWhich);
    return ppField ? *ppField : nullptr;
}

bool CGUICheckBox3::SetText(const WCHAR* pszKey)
{
    // Without a caption the key is not shown and false is returned.
    return m_pStaticText && m_pStaticText->ShowLocalizedText(pszKey);
}

const WCHAR* CGUICheckBox3::GetText()
{
    return m_pStaticText ? m_pStaticText->GetText() : nullptr;
}

// ---- Resources and drawing ----

bool CGUICheckBox3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The caption and geometries are rebuilt before the base; OnFreeResources frees them after the
    // base instead.
    if (m_pStaticText)
        m_pStaticText->OnRecreateResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pCheckGeometry, m_apFaces[0], m_apFaces[1]})
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUICheckBox3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base result is kept and returned after the parts are freed.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pStaticText)
        m_pStaticText->OnFreeResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pCheckGeometry, m_apFaces[0], m_apFaces[1]})
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    return blHandled;
}

bool CGUICheckBox3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Held until the function returns, so all the drawing below happens inside it.
    const CGUILocalSpace localSpace(*this, pRenderer);
    if (m_pStaticText)
        m_pStaticText->Render(pRenderer); // under the geometries
    // The same world alpha is set on the face and on the check mark.
    const float fAlpha = GetWorldAlpha();
    const int nFace = GEGUI_HoverGeometryIndex(m_nCtrlStateFlags);
    // An index of -1 draws no face, and neither does a null face at the index.
    if (CGExpSimpleGeometryR* pFace = nFace >= 0 ? m_apFaces[nFace] : nullptr)
    {
        pFace->SetAlpha(fAlpha);
        pFace->Draw(pRenderer);
    }
    // The check mark is drawn last, so it lies over the face.
    if (IsChecked() && m_pCheckGeometry)
    {
        m_pCheckGeometry->SetAlpha(fAlpha);
        m_pCheckGeometry->Draw(pRenderer);
    }
    return true;
}

// ---- Mouse ----

int CGUICheckBox3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    // Keeps the check box alive through the posts below, since a handler may release it.
    const CGUIKeepAlive keepAlive(this);
    const int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    // A miss clears MouseOver and sets Normal, leaving Checked as it was.
    if (!(nResult & EGUIInputResult_Hit))
    {
        ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
        return nResult;
    }
    ModifyCtrlStateFlags(EGUICtrlStateFlags_MouseOver, 0);
    // For example, an unchecked box becomes checked, so the on-check array is chosen and the
    // Command flags carry the Checked bit.
    m_nCtrlStateFlags ^= EGUICtrlStateFlags_Checked;
    const bool blChecked = IsChecked();
    // Held for the posts: a handler may close the window and clear the check box.
    CGUIMessageArray* pMessages = GERef_Get(blChecked ? m_pOnCheckMsgArray : m_pOnUncheckMsgArray);
    // The ids are copied because a handler may clear the check box's strings while the messages
    // are posted.
    const CGString strID(GetID());
    const CGString strUserCmdID(m_strUserCmdID);
    PostMessage(strID.GetText(), c_nGUIMsg3_Command, m_nSysCmdID, GEGUI_TextOrNull(strUserCmdID),
                blChecked ? static_cast<int>(EGUICtrlStateFlags_Checked) : 0);
    if (pMessages)
    {
        pMessages->PostAll(this);
        pMessages->Release();
    }
    // Consumed marks any hit as handled, whether or not an array was there to post.
    return nResult | EGUIInputResult_Consumed;
}

int CGUICheckBox3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    // Hover follows the base hit result alone; Checked is not touched.
    const int nResult = CGUIControl3::OnMouseMove(x, y, dwKeys);
    if (!(nResult & EGUIInputResult_Hit))
    {
        ModifyCtrlStateFlags(EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver);
        return nResult;
    }
    ModifyCtrlStateFlags(EGUICtrlStateFlags_MouseOver, 0);
    return nResult | EGUIInputResult_Consumed;
}

void CGUICheckBox3::OnMouseLeave(DWORD dwKeys)
{
    CGUIControl3::OnMouseLeave(dwKeys);
    GEGUI_EndHover(*this);
}

void CGUICheckBox3::OnDeactivate()
{
    // Deactivation is handled as the mouse leaving with no keys held.
    OnMouseLeave(0);
}

// ---- Geometry and copies ----

bool CGUICheckBox3::HitTest(float x, float y, float* pDepth)
{
    // Only m_rcActiveArea answers hits; a caption or face drawn outside it does not.
    return GEGUI_HitTestActiveRect(*this, m_rcActiveArea, x, y, pDepth);
}

bool CGUICheckBox3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    CGRect rc = m_rcActiveArea;
    // LocalToParentBounds overwrites rc with the mapped bounds of the active area.
    LocalToParentBounds(m_rcActiveArea, rc);
    *pRect = rc;
    return true;
}

void CGUICheckBox3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    // The base part is copied from any control; the rest only from another check box.
    CGUIControl3::CopyFrom(pOther);
    if (pOther->m_nCLSID != EGUIClassID_CheckBox)
        return;
    auto* pBox = static_cast<CGUICheckBox3*>(pOther);
    m_rcActiveArea = pBox->m_rcActiveArea;
    // The caption is cloned, while the faces below are shared by reference rather than duplicated.
    GEGUI_CopyCaption(this, m_pStaticText, pBox->m_pStaticText);
    GEGUI_ShareFace(m_pCheckGeometry, pBox->m_pCheckGeometry);
    for (int i = 0; i < 2; ++i)
        GEGUI_ShareFace(m_apFaces[i], pBox->m_apFaces[i]);
    m_nSysCmdID = pBox->m_nSysCmdID;
    m_strUserCmdID.Assign(pBox->m_strUserCmdID);
    // Copies of the source arrays replace the held ones; a copy from itself keeps them.
    GEGUI_CopyMessageArray(m_pOnCheckMsgArray, pBox->m_pOnCheckMsgArray);
    GEGUI_CopyMessageArray(m_pOnUncheckMsgArray, pBox->m_pOnUncheckMsgArray);
}

bool CGUICheckBox3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // The version written is always 2, so the two message arrays always follow the caption.
    out.Int(CHECKBOX_RECORD_VERSION).Rect(m_rcActiveArea).Int(m_nSysCmdID).String(m_strUserCmdID);
    // The check geometry goes first, then the normal and over faces; Load reads them in this
    // order.
    GEExp_WriteRenderGeometry(out, m_pCheckGeometry);
    for (CGExpSimpleGeometryR* pFace : m_apFaces)
        GEExp_WriteRenderGeometry(out, pFace);
    GEGUI_WriteCaption(out, m_pStaticText);
    GEGUI_WriteMessageArray(out, m_pOnCheckMsgArray);
    GEGUI_WriteMessageArray(out, m_pOnUncheckMsgArray);
    return out.Ok();
}

bool CGUICheckBox3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // Defaults to 1; a read failure leaves the reader failed, which the Ok at the end reports.
    std::int32_t nVersion = 1;
    in.Int(nVersion).Rect(m_rcActiveArea).Int(m_nSysCmdID).String(m_strUserCmdID);
    // The same order as Save: check geometry, normal face, over face, caption, then the arrays.
    GEGUI_ReadFace(in, pRenderer, m_pCheckGeometry, u"CGUICheckBox3::Load()");
    for (CGExpSimpleGeometryR*& pFace : m_apFaces)
        GEGUI_ReadFace(in, pRenderer, pFace, u"CGUICheckBox3::Load()");
    GEGUI_ReadCaption(in, this, m_pStaticText, pRenderer, pSndManager);
    // A version 1 record ends after the caption; the arrays made by the constructor stay as they
    // are.
    if (nVersion >= 2)
    {
        GEGUI_AppendMessageArray(in, m_pOnCheckMsgArray);
        GEGUI_AppendMessageArray(in, m_pOnUncheckMsgArray);
    }
    // Any part that failed earlier shows here, because the reader stays failed.
    return in.Ok();
}

} // namespace GE20
