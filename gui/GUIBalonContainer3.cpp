/*
 * Implements the balloon container: building and clearing its state, loading its tiles texture and
 * layout, and the click that posts its command messages. It also draws the frame before the
 * children and handles hit testing, bounds, its record and copies. The frame is drawn from a
 * SGUIBalonFrame that GetFrame fills from the members around GetFillRect. LoadResources runs after
 * a successful Load and loads the texture, then recalculates the layout. Presses and releases go
 * through the container's release handling and call FireClick on a hit.
 */
#include "gui/GUIBalonContainer3.h"

#include <algorithm>

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

CGUIBalonContainer3::CGUIBalonContainer3()
{
    // The control asks for UI input, and the message list is created here, so GetOnCmdMsgArray is
    // null only after Clear or when memory runs out.
    m_nCLSID = EGUIClassID_BalonContainer;
    m_strID.Assign(u"blcont_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
    EnsureOnCmdMsgArray();
}

CGUIBalonContainer3::~CGUIBalonContainer3()
{
    // Calls this class's Clear by name, which releases the texture and the message list before the
    // container's own Clear.
    CGUIBalonContainer3::Clear();
}

void CGUIBalonContainer3::Clear()
{
    ReleaseTexture();
    // The frame members come back to their construction values.
    m_fDelayComplete = 0.0f;
    m_vPos = CGVector3();
    m_nTileSize = 32;
    m_fBorderMarginH = 0.0f;
    m_fAppendixPos = 0.5f;
    m_blEnableAddCorner = false;
    m_nAddCornerDX = 0;
    m_nAddCornerDY = 0;
    m_nAppendixType = EGBalonAppendixType_None;
    m_blEnableTopCenter = false;
    m_blEnableBtmCenter = false;
    m_nCenterDX = 0;
    m_nCenterDY = 0;
    m_strID.Clear();
    ReleaseOnCmdMsgArray();
    CGUIContainer3::Clear();
}

// ---- Texture, layout, clicks ----

CGUIMessageArray* CGUIBalonContainer3::EnsureOnCmdMsgArray()
{
    return GEGUI_EnsureMessageArray(m_pOnCmdMsgArray);
}

void CGUIBalonContainer3::ReleaseOnCmdMsgArray()
{
    GEGUI_ReleaseMessageArray(m_pOnCmdMsgArray);
}

void CGUIBalonContainer3::ReleaseTexture()
{
    GERef_Reset(m_pTexture);
}

void CGUIBalonContainer3::LoadResources()
{
    // Each pointer obtained here is released after use. Without a manager or a renderer the
    // texture stays as it was, but the layout is still recalculated.
    if (CGUIManager3* pManager = GetManager())
    {
        if (CGERenderer* pRenderer = pManager->GetRenderer())
        {
            CGUIBalonMsg3::LoadTilesTexture(pRenderer, m_strTexName, m_pTexture, m_fTexWidth, m_fTexHeight);
            pRenderer->Release();
        }
        pManager->Release();
    }
    RecalcLayout();
}

void CGUIBalonContainer3::FireClick()
{
    // The keep-alive holds this control while handlers of the posted message run, since one of
    // them may remove it. The id is copied because Clear empties m_strID.
    const CGUIKeepAlive keepAlive(this);
    const CGString strID(GetID());
    PostMessage(strID.GetText(), c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    // Cleared while the message was handled, the container has no list left to post.
    GEGUI_PostMessageArray(m_pOnCmdMsgArray, this);
}

void CGUIBalonContainer3::RecalcContainerRect()
{
    // Example: children spanning (10,20)-(30,40), with a minimum width of 50 and height of 0, give
    // w 50 and h 20 about the centre (20,30). The rectangle becomes (-5,20)-(45,40); a union
    // larger than the minimum is kept as it is.
    CGUIContainer3::RecalcContainerRect(); // the union of the children's bounds
    const CGRect rcUnion = m_rcContainerRect;
    const float w = std::max(rcUnion.GetWidth(), m_fMinWidth);
    const float h = std::max(rcUnion.GetHeight(), m_fMinHeight);
    const float cx = (rcUnion.left + rcUnion.right) * 0.5f;
    const float cy = (rcUnion.top + rcUnion.bottom) * 0.5f;
    m_rcContainerRect.Set(cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, 0.0f);
}

CGRect CGUIBalonContainer3::GetFillRect() const
{
    // With margins H 4 and V 2, a container rectangle (0,0)-(100,50) gives a fill of
    // (-4,-2)-(104,52) at the same z.
    return CGRect(m_rcContainerRect.left - m_fBorderMarginH, m_rcContainerRect.top - m_fBorderMarginV,
                  m_rcContainerRect.right + m_fBorderMarginH, m_rcContainerRect.bottom + m_fBorderMarginV,
                  m_rcContainerRect.z);
}

SGUIBalonFrame CGUIBalonContainer3::GetFrame() const
{
    SGUIBalonFrame frame;
    frame.rcInner = GetFillRect();
    frame.nTileSize = m_nTileSize;
    frame.fTexWidth = m_fTexWidth;
    frame.fTexHeight = m_fTexHeight;
    frame.dwFillColor = m_dwBackColor;
    frame.dwBorderColor = m_dwBorderColor;
    frame.nAppendixType = m_nAppendixType;
    frame.fAppendixPos = m_fAppendixPos;
    frame.blTopCenter = m_blEnableTopCenter;
    frame.blBottomCenter = m_blEnableBtmCenter;
    frame.nCenterDX = m_nCenterDX;
    frame.nCenterDY = m_nCenterDY;
    frame.blAddCorners = m_blEnableAddCorner;
    frame.nAddCornerDX = m_nAddCornerDX;
    frame.nAddCornerDY = m_nAddCornerDY;
    return frame;
}

bool CGUIBalonContainer3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                           const WCHAR* pszUserCmdID, int nFlags)
{
    if (nMsgID == c_nGUIMsg3_Command)
    {
        // A Command naming another control answers false without reaching the container.
        if (CompareID(pszCtrlID) != 0)
            return false;
        if (nSysCmdID == EGUISysCmd3_SetFullScreenRect || nSysCmdID == EGUISysCmd3_SetNormalRect)
        {
            m_blFullScreenRect = nSysCmdID == EGUISysCmd3_SetFullScreenRect;
            return true;
        }
    }
    return CGUIContainer3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

// ---- Resources and drawing ----

bool CGUIBalonContainer3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Only the managed kind touches the texture. It is released first and reloaded only when a
    // renderer is given, so a null renderer leaves the control with no texture.
    if (nKind == EGERResKind_Managed)
    {
        ReleaseTexture();
        if (pRenderer)
            CGUIBalonMsg3::LoadTilesTexture(pRenderer, m_strTexName, m_pTexture, m_fTexWidth, m_fTexHeight);
    }
    return CGUIContainer3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIBalonContainer3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The container frees its resources before the texture is dropped; the answer is the
    // container's for every kind.
    const bool blHandled = CGUIContainer3::OnFreeResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed)
        ReleaseTexture();
    return blHandled;
}

bool CGUIBalonContainer3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    {
        // The braces end the local space before the container renders the children, so it covers
        // only the frame. Both colours are scaled by the world alpha on a copy of the frame,
        // leaving the members as stored.
        const CGUILocalSpace localSpace(*this, pRenderer);
        const float fAlpha = GetWorldAlpha();
        SGUIBalonFrame frame = GetFrame();
        frame.dwFillColor = GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha);
        frame.dwBorderColor = GEMath_ScaleAlphaARGB(m_dwBorderColor, fAlpha);
        CGUIBalonMsg3::DrawFrame(pRenderer, frame, m_pTexture);
    }
    return CGUIContainer3::Render(pRenderer);
}

// ---- Input and geometry ----

int CGUIBalonContainer3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    // A press is handed to the container's release handling, so a hit fires the click and is
    // marked Consumed; the release then fires it again.
    int nResult = CGUIContainer3::OnLButtonUp(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
    {
        FireClick();
        nResult |= EGUIInputResult_Consumed;
    }
    return nResult;
}

int CGUIBalonContainer3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    const int nResult = CGUIContainer3::OnLButtonUp(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
        FireClick();
    return nResult;
}

bool CGUIBalonContainer3::HitTest(float x, float y, float* pDepth)
{
    // Full-screen mode answers every point as a hit at the control's own z, without asking the
    // children.
    if (!m_blFullScreenRect)
        return CGUIContainer3::HitTest(x, y, pDepth);
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIBalonContainer3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    const CGRect rcFill = GetFillRect();
    *pRect = rcFill;
    // The result starts as the fill rectangle and is then mapped through the local matrix; the
    // answer is true whenever a rectangle was given.
    LocalToParentBounds(rcFill, *pRect);
    return true;
}

// ---- Record and copies ----

bool CGUIBalonContainer3::Save(CGFile& file)
{
    if (!CGUIContainer3::Save(file))
        return false;
    // Every field is written even after one fails, so that the record keeps its shape; the answer
    // says whether all of them went out.
    CGRecordWriter out(file);
    // The order of these writes is the record layout that Load reads back. The add-corner flag is
    // written as an int and the other flags as bytes.
    out.Int(BALON_CONTAINER_RECORD_VERSION).Float(m_fAlpha).Dword(m_dwBackColor).Dword(m_dwBorderColor);
    out.Float(m_fBorderMarginH).Float(m_fBorderMarginV).Byte(m_blFullScreenRect).Float(m_fDelayComplete);
    out.Int(m_nTileSize).String(m_strTexName).IntBool(m_blEnableAddCorner).Int(m_nAddCornerDX);
    out.Int(m_nAddCornerDY).Int(m_nAppendixType).Float(m_fAppendixPos).Byte(m_blEnableTopCenter);
    out.Byte(m_blEnableBtmCenter).Int(m_nCenterDX).Int(m_nCenterDY);
    out.Also(GEGUI_SaveMessageArrayField(file, m_pOnCmdMsgArray));
    out.Float(m_fMinWidth).Float(m_fMinHeight);
    return out.Ok();
}

bool CGUIBalonContainer3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIContainer3::Load(file, pRenderer, pSndManager))
        return false;
    // Fields newer than the record's version are not read and keep their current values. For
    // example, a version 3 record leaves the message list and the minimum size as they were.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadFloat(file, m_fAlpha);
    GERecord_ReadDword(file, m_dwBackColor);
    GERecord_ReadDword(file, m_dwBorderColor);
    GERecord_ReadFloat(file, m_fBorderMarginH);
    GERecord_ReadFloat(file, m_fBorderMarginV);
    GERecord_ReadBool(file, m_blFullScreenRect);
    GERecord_ReadFloat(file, m_fDelayComplete);
    GERecord_ReadInt(file, m_nTileSize);
    m_strTexName.Read(file);
    // The add-corner flag is stored as an int32, so it is read through an int, and any non-zero
    // value means true.
    std::int32_t nAddCorner = m_blEnableAddCorner ? 1 : 0;
    GERecord_ReadInt(file, nAddCorner);
    m_blEnableAddCorner = nAddCorner != 0;
    GERecord_ReadInt(file, m_nAddCornerDX);
    GERecord_ReadInt(file, m_nAddCornerDY);
    if (nVersion >= 2)
    {
        GERecord_ReadInt(file, m_nAppendixType);
        GERecord_ReadFloat(file, m_fAppendixPos);
    }
    if (nVersion >= 3)
    {
        GERecord_ReadBool(file, m_blEnableTopCenter);
        GERecord_ReadBool(file, m_blEnableBtmCenter);
        GERecord_ReadInt(file, m_nCenterDX);
        GERecord_ReadInt(file, m_nCenterDY);
    }
    // A damaged message list is the only failure in the balloon part that stops the load. It stops
    // before LoadResources, so the texture is not reloaded.
    if (nVersion >= 4 && !GEGUI_LoadMessageArrayField(file, m_pOnCmdMsgArray))
        return false;
    if (nVersion >= 5)
    {
        GERecord_ReadFloat(file, m_fMinWidth);
        GERecord_ReadFloat(file, m_fMinHeight);
    }
    LoadResources();
    return true;
}

CGUIControl3* CGUIBalonContainer3::Clone()
{
    return GEGUI_CloneAs<CGUIBalonContainer3>(this);
}

void CGUIBalonContainer3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIContainer3::CopyFrom(pOther);
    // The container part is copied from any control, and the balloon members only from another
    // balloon container. The texture is shared by reference rather than loaded again.
    if (pOther->m_nCLSID != EGUIClassID_BalonContainer)
        return;
    auto* pBalon = static_cast<CGUIBalonContainer3*>(pOther);
    m_fAlpha = pBalon->m_fAlpha;
    m_fDelayComplete = pBalon->m_fDelayComplete;
    m_nTileSize = pBalon->m_nTileSize;
    GERef_Set(m_pTexture, pBalon->m_pTexture);
    m_strTexName.Assign(pBalon->m_strTexName);
    m_fTexWidth = pBalon->m_fTexWidth;
    m_fTexHeight = pBalon->m_fTexHeight;
    m_dwBackColor = pBalon->m_dwBackColor;
    m_dwBorderColor = pBalon->m_dwBorderColor;
    m_fBorderMarginH = pBalon->m_fBorderMarginH;
    m_fBorderMarginV = pBalon->m_fBorderMarginV;
    m_blEnableAddCorner = pBalon->m_blEnableAddCorner;
    m_nAddCornerDX = pBalon->m_nAddCornerDX;
    m_nAddCornerDY = pBalon->m_nAddCornerDY;
    m_blFullScreenRect = pBalon->m_blFullScreenRect;
    m_nAppendixType = pBalon->m_nAppendixType;
    m_fAppendixPos = pBalon->m_fAppendixPos;
    m_blEnableTopCenter = pBalon->m_blEnableTopCenter;
    m_blEnableBtmCenter = pBalon->m_blEnableBtmCenter;
    m_nCenterDX = pBalon->m_nCenterDX;
    m_nCenterDY = pBalon->m_nCenterDY;
    GEGUI_CopyMessageArray(m_pOnCmdMsgArray, pBalon->m_pOnCmdMsgArray);
    m_fMinWidth = pBalon->m_fMinWidth;
    m_fMinHeight = pBalon->m_fMinHeight;
}

} // namespace GE20
