/*
 * A speech-balloon control: text wrapped to a width, with an optional icon child at its left, laid
 * out around the control's position. SetText, SetBalonText and RefreshText all end in LayoutBalon,
 * which fills m_rcBalon and m_rcText and moves the icon. GetBounds, HitTest and KeepOnScreen then
 * work from m_rcBalon. The icon is the single child, and adding or removing it through the child
 * slots lays the text out again. LoadResources and the recreate/free pair keep the font, the
 * icon's resources and the tiles texture in step with the renderer.
 */
#include "gui/GUIBalonMsg3.h"

#include <algorithm>

#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "platform/D3DX9Tex.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGUIBalonMsg3::CGUIBalonMsg3()
{
    m_nCLSID = EGUIClassID_BalonMsg;
    m_strID.Assign(u"balon_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
}

CGUIBalonMsg3::~CGUIBalonMsg3()
{
    // Called qualified, so the balloon's own Clear runs and ends in the base Clear.
    CGUIBalonMsg3::Clear();
}

void CGUIBalonMsg3::Clear()
{
    ReleaseTexture();
    GERef_Reset(m_pFont);
    if (m_pIcon)
    {
        // The icon is emptied before this balloon's reference goes, so its content is gone even if
        // another holder keeps the object alive.
        m_pIcon->Clear();
        GERef_Reset(m_pIcon);
    }
    m_TextBlock.Reset();
    // The frame members come back to their construction values.
    m_fDelayComplete = 0.0f;
    m_vPos = CGVector3();
    m_nTileSize = 32;
    m_fBalonAlpha = 1.0f;
    m_fBorderMarginH = 0.0f;
    m_blEnableAddCorner = false;
    m_nAddCornerDX = 0;
    m_nAddCornerDY = 0;
    m_nAppendixType = EGBalonAppendixType_None;
    m_fAppendixPos = 0.5f;
    m_blEnableTopCenter = false;
    m_blEnableBtmCenter = false;
    m_nCenterDX = 0;
    m_nCenterDY = 0;
    m_blFixedWidth = true;
    m_strID.Clear();
    // The base part is cleared last, after the balloon's own members.
    CGUIControl3::Clear();
}

CGUIControl3* CGUIBalonMsg3::Clone()
{
    return GEGUI_CloneAs<CGUIBalonMsg3>(this);
}

void CGUIBalonMsg3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // A null source is ignored; a source of another class gets only the common part copied.
    if (pOther->m_nCLSID != EGUIClassID_BalonMsg)
        return;
    auto* pBalon = static_cast<CGUIBalonMsg3*>(pOther);
    m_fBalonAlpha = pBalon->m_fBalonAlpha;
    m_fDelayComplete = pBalon->m_fDelayComplete;
    SetFontRef(pBalon->m_pFont);
    // The font and texture are shared by reference, but the icon is cloned so the two balloons
    // never hold the same child.
    CGUIControl3* pIconClone = pBalon->m_pIcon ? pBalon->m_pIcon->Clone() : nullptr;
    if (pIconClone)
    {
        // AddChild takes its own reference, so the clone's creation reference is released right
        // after. The layout AddChild triggers still uses this balloon's old fields; the layout at
        // the end redoes it with the copied ones.
        AddChild(pIconClone);
        pIconClone->Release();
    }
    else
    {
        // With no icon in the source, this balloon's own icon is unlinked as well.
        DropIcon();
    }
    m_nTileSize = pBalon->m_nTileSize;
    GERef_Set(m_pTexture, pBalon->m_pTexture);
    m_strTexName.Assign(pBalon->m_strTexName);
    m_fTexWidth = pBalon->m_fTexWidth;
    m_fTexHeight = pBalon->m_fTexHeight;
    m_strFontName.Assign(pBalon->m_strFontName);
    m_strLocID.Assign(pBalon->m_strLocID);
    m_strText.Assign(pBalon->m_strText);
    m_fTextWidth = pBalon->m_fTextWidth;
    m_rcText = pBalon->m_rcText;
    m_dwFontColor = pBalon->m_dwFontColor;
    m_dwFontTextParams = pBalon->m_dwFontTextParams;
    m_dwBackColor = pBalon->m_dwBackColor;
    m_dwBorderColor = pBalon->m_dwBorderColor;
    m_fBorderMarginH = pBalon->m_fBorderMarginH;
    m_fBorderMarginV = pBalon->m_fBorderMarginV;
    m_fIconMargin = pBalon->m_fIconMargin;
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
    m_blFixedWidth = pBalon->m_blFixedWidth;
    // A copy: the text is laid out from it while the string is replaced.
    const CGString strText(m_strText);
    // The layout overwrites the m_rcText copied above, recomputing it from the copied margins,
    // width, font and icon.
    SetBalonText(strText.GetText());
}

// ---- Text and layout ----

bool CGUIBalonMsg3::SetText(const WCHAR* pszText)
{
    SetBalonText(pszText);
    return true;
}

void CGUIBalonMsg3::SetBalonText(const WCHAR* pszText)
{
    // The text may be this balloon's own string, or a GUI string that changes with it.
    const CGString strText(pszText);
    m_strText.Assign(strText);
    // The old lines go first because LayoutBalon appends to the block; without this the new text
    // would follow the previous lines.
    m_TextBlock.ClearLines();
    LayoutBalon(strText.GetText());
}

void CGUIBalonMsg3::RefreshText()
{
    // The key is looked up as a GUI string and laid out like any other text.
    SetBalonText(GetLocString(m_strLocID.GetText()));
}

bool CGUIBalonMsg3::LayoutBalon(const WCHAR* pszText)
{
    const float mH = m_fBorderMarginH;
    const float mV = m_fBorderMarginV;
    CGRect rcIcon;
    if (m_pIcon)
        m_pIcon->GetBounds(&rcIcon);
    const float fIconW = rcIcon.GetWidth();
    const float fIconH = rcIcon.GetHeight();
    // Horizontal padding is the border margin on both sides, plus the icon margin only when the
    // icon has width. For example, mH 4, icon 20 wide and icon margin 6 give fPadW 14 and fGap 6.
    float fPadW = 2.0f * mH;
    float fGap = 0.0f;
    if (fIconW > 0.0f)
    {
        fGap = m_fIconMargin;
        fPadW = m_fIconMargin + 2.0f * mH;
    }

    // A width under 16 is raised in the field itself, so the raised value is kept and copied.
    if (m_fTextWidth < MIN_TEXT_WIDTH)
        m_fTextWidth = MIN_TEXT_WIDTH;
    float fWrap = m_fTextWidth;
    if (m_pFont)
    {
        // A text narrower on one line than the wrap width wraps at its own width, but never under
        // 16. For example, width 100 with a 60-wide line wraps at 60, and a 10-wide line wraps at
        // 16. Without a font the field's width is used.
        const float fLine = static_cast<float>(m_pFont->GetTextWidth(pszText, 0));
        if (fLine < fWrap)
            fWrap = std::max(fLine, MIN_TEXT_WIDTH);
    }
    m_TextBlock.SetWrapWidth(fWrap);
    m_TextBlock.AppendText(m_pFont, pszText);

    const float fTextH = static_cast<float>(m_TextBlock.GetHeight(m_pFont));
    const float fContentH = std::max(fIconH, fTextH);
    // Fixed width keeps the frame at m_fTextWidth even for short text; otherwise the frame follows
    // the widest wrapped line.
    const float fContentW =
        m_blFixedWidth ? m_fTextWidth : static_cast<float>(m_TextBlock.UpdateWidestLine(m_pFont));
    const float w = fContentW + fPadW + fIconW;
    const float h = fContentH + 2.0f * mV;
    // Centred on the position. For example, fixed width 100, pad 14 and icon 20 give w 134; text
    // height 40, icon height 20 and mV 5 give h 50, so m_rcBalon is (-67,-25)-(67,25).
    m_rcBalon.Set(-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, 0.0f);
    // The text area takes the whole height and starts after the icon and its gap. With the numbers
    // above, left is -67+20+6+4 = -37 and right is 63.
    m_rcText.Set(-w * 0.5f + fIconW + fGap + mH, -h * 0.5f, w * 0.5f - mH, h * 0.5f, 0.0f);

    // The bounds are read again here and the position is shifted by the difference. This puts the
    // icon's left edge at the balloon's left plus mH and its vertical middle at 0. For example,
    // bounds left -10 and target -63 add -53 to x; top -5 and bottom 15 take 5 off y.
    if (m_pIcon && m_pIcon->GetBounds(&rcIcon))
    {
        m_pIcon->m_vPos.x += (-w * 0.5f + mH) - rcIcon.left;
        m_pIcon->m_vPos.y -= (rcIcon.top + rcIcon.bottom) * 0.5f;
        m_pIcon->m_vPos.z = 0.0f;
    }
    return true;
}

void CGUIBalonMsg3::KeepOnScreen()
{
    CGRect rcScreen;
    CGRect rcBounds;
    if (!GetManagerScreenRect(rcScreen) || !GetBounds(&rcBounds))
        return;
    // The bounds grow by one tile on each side because the frame's border lies outside m_rcBalon.
    const float t = static_cast<float>(m_nTileSize);
    rcBounds.left -= t;
    rcBounds.top -= t;
    rcBounds.right += t;
    rcBounds.bottom += t;
    float dx = 0.0f;
    float dy = 0.0f;
    // Each overflowing side adds its own correction. For example, a screen right of 800 and a
    // grown right of 850 give dx = -50.
    if (rcBounds.right > rcScreen.right)
        dx = rcScreen.right - rcBounds.right;
    if (rcBounds.left < rcScreen.left)
        dx += rcScreen.left - rcBounds.left;
    if (rcBounds.bottom > rcScreen.bottom)
        dy = rcScreen.bottom - rcBounds.bottom;
    if (rcBounds.top < rcScreen.top)
        dy += rcScreen.top - rcBounds.top;
    m_vPos.x += dx;
    m_vPos.y += dy;
}

// ---- Resources ----

void CGUIBalonMsg3::SetFontRef(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGUIBalonMsg3::ReleaseTexture()
{
    GERef_Reset(m_pTexture);
}

void CGUIBalonMsg3::LoadTilesTexture(CGERenderer* pRenderer, const CGString& strName, CGERTexture*& pTexture,
                                     float& fTexWidth, float& fTexHeight)
{
    pRenderer->SetGfxFolder();
    // The old texture is released before the load, so a failed load leaves the field null. The
    // size floats are written only on success; otherwise they keep their last values.
    GERef_Reset(pTexture);
    pTexture = pRenderer->LoadTexture(strName.GetText(), nullptr, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                      D3DX_FILTER_NONE, D3DX_FILTER_NONE, true);
    SGERTextureDesc desc{};
    if (pTexture && SUCCEEDED(pTexture->GetDesc(&desc)))
    {
        // EmitTiles divides tile pixels by these sizes to get texture coordinates.
        fTexWidth = static_cast<float>(desc.nWidth);
        fTexHeight = static_cast<float>(desc.nHeight);
    }
}

void CGUIBalonMsg3::LoadResources()
{
    CGUIManager3* pManager = GetManager();
    if (!pManager)
        return;
    CGERenderer* pRenderer = pManager->GetRenderer();
    if (pRenderer)
    {
        // SetFontRef holds the font, so the lookup's own reference is released. The font is set
        // before RefreshText so the layout measures with it.
        CGImgFontR* pFont = GetFont(m_strFontName.GetText());
        SetFontRef(pFont);
        if (pFont)
            pFont->Release();
        RefreshText();
        LoadTilesTexture(pRenderer, m_strTexName, m_pTexture, m_fTexWidth, m_fTexHeight);
        // The renderer and manager references obtained here are released before returning.
        pRenderer->Release();
    }
    pManager->Release();
}

bool CGUIBalonMsg3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The font and icon are recreated for every kind. The tiles texture is reloaded by name only
    // for the managed kind.
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    if (m_pIcon)
        m_pIcon->OnRecreateResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed)
    {
        ReleaseTexture();
        if (pRenderer)
            LoadTilesTexture(pRenderer, m_strTexName, m_pTexture, m_fTexWidth, m_fTexHeight);
    }
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIBalonMsg3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base part is freed first, and its result is what the method returns.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    if (m_pIcon)
        m_pIcon->OnFreeResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed)
        ReleaseTexture();
    return blHandled;
}

// ---- Time and input ----

void CGUIBalonMsg3::Update(float fDt)
{
    // The balloon is held across the whole update so it outlives anything the base update runs.
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    // Held for its update: a handler the icon runs may clear this balloon.
    const CGUIKeepAlive icon(m_pIcon);
    // Only an icon carrying the WantTU flag is updated.
    if (icon.Get() && (icon->GetGUICtrlFlags() & EGUICtrlFlags_WantTU))
        icon->Update(fDt);
}

int CGUIBalonMsg3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIControl3::OnLButtonUp(x, y, dwKeys);
    // Only a release that the base reports as a hit posts the command.
    if (nResult & EGUIInputResult_Hit)
    {
        // The balloon is held and its id copied for the post.
        const CGUIKeepAlive keepAlive(this);
        const CGString strID(GetID());
        PostMessage(strID.GetText(), c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    }
    return nResult;
}

bool CGUIBalonMsg3::OnChanelCmd(CGChanelData*)
{
    // Channel commands are never handled by the balloon.
    return false;
}

bool CGUIBalonMsg3::HitTest(float x, float y, float* pDepth)
{
    if (m_blFullScreenRect)
    {
        if (pDepth)
            *pDepth = -10000.0f;
        return true;
    }
    CGRect rcBounds;
    if (!GetBounds(&rcBounds) || !rcBounds.ContainsPoint(x, y))
        return false;
    // The depth reported is the z of the transformed bounds.
    if (pDepth)
        *pDepth = rcBounds.z;
    return true;
}

bool CGUIBalonMsg3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcBalon;
    LocalToParentBounds(m_rcBalon, *pRect);
    return true;
}

// ---- The icon, the only child ----

void CGUIBalonMsg3::DropIcon()
{
    if (!m_pIcon)
        return;
    // The parent link is cut before the reference is dropped.
    SetParent(m_pIcon, nullptr);
    GERef_Reset(m_pIcon);
}

CGUIControl3* CGUIBalonMsg3::GetChild(int nIndex)
{
    // Only index 0 exists, and only while an icon is held.
    return nIndex == 0 ? GERef_Get(m_pIcon) : nullptr;
}

bool CGUIBalonMsg3::AddChild(CGUIControl3* pControl)
{
    if (pControl)
        pControl->AddRef(); // the new icon may be the held one
    DropIcon();
    // A null control leaves the balloon without an icon, and the text is still laid out again.
    m_pIcon = pControl;
    SetParent(m_pIcon, this);
    RefreshText();
    return true;
}

// The index is ignored; any insert replaces the icon.
bool CGUIBalonMsg3::InsertChild(int, CGUIControl3* pControl)
{
    return AddChild(pControl);
}

bool CGUIBalonMsg3::RemoveChildAt(int nIndex)
{
    // Only index 0 with an icon present can be removed.
    if (nIndex != 0 || !m_pIcon)
        return false;
    DropIcon();
    RefreshText();
    return true;
}

bool CGUIBalonMsg3::RemoveChild(CGUIControl3* pControl)
{
    // Only the current icon matches; any other control gives false.
    return pControl && pControl == m_pIcon && RemoveChildAt(0);
}

bool CGUIBalonMsg3::SwapChildren(int, int)
{
    // A balloon has at most one child, so nothing can be swapped.
    return false;
}

int CGUIBalonMsg3::IndexOfChild(CGUIControl3* pControl)
{
    return pControl && pControl == m_pIcon ? 0 : -1;
}

CGUIControl3* CGUIBalonMsg3::FindChild(const WCHAR* pszID)
{
    // Only the icon's id is compared; there is no deeper search.
    return m_pIcon && GEParams_NameEquals(m_pIcon->GetID(), pszID) ? GERef_Get(m_pIcon) : nullptr;
}

CGUIControl3* CGUIBalonMsg3::ChildAtPoint(float, float)
{
    // Always null, so a point lookup never reaches the icon through this slot.
    return nullptr;
}

} // namespace GE20
