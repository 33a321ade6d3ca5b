#include "objects/TextBoxLevelObject.h"

#include "core/RefCounter.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGTextBoxLevelObject::~CGTextBoxLevelObject()
{
    SetIcon(nullptr);
    GERef_Reset(m_pFont);
}

void CGTextBoxLevelObject::SetFont(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGTextBoxLevelObject::SetIcon(CGLevelObject* pIcon)
{
    if (pIcon == m_pIcon)
        return;
    if (pIcon)
    {
        pIcon->AddRef();
        pIcon->SetFrame(m_pFrame);
        pIcon->SetParentObject(this);
    }
    CGLevelObject* pOld = m_pIcon;
    m_pIcon = pIcon;
    if (pOld)
    {
        pOld->SetParentObject(nullptr);
        pOld->SetFrame(nullptr);
        pOld->Release();
    }
}

void CGTextBoxLevelObject::Clear()
{
    SetIcon(nullptr);
    GERef_Reset(m_pFont);
    m_TextBlock.ClearLines();
    CGLevelObject::Clear();
}

bool CGTextBoxLevelObject::SetFrame(IGLVCAPI* pFrame)
{
    const bool blSet = CGLevelObject::SetFrame(pFrame);
    if (m_pIcon)
        m_pIcon->SetFrame(pFrame);
    return blSet;
}

bool CGTextBoxLevelObject::LayoutText(const WCHAR* pszText)
{
    m_TextBlock.ClearLines();
    return BuildLayout(pszText);
}

bool CGTextBoxLevelObject::BuildLayout(const WCHAR* pszText)
{
    CGRect rcIcon;
    if (m_pIcon)
        m_pIcon->GetRect(&rcIcon, false);
    const float fIconW = rcIcon.GetWidth();
    const float fIconH = rcIcon.GetHeight();
    float fExtraW = 2.0f * m_fBorderMarginH;
    float fGap = 0.0f;
    if (fIconW > 0.0f)
    {
        fGap = m_fIconMargin;
        fExtraW += fGap;
    }

    if (!(m_fTextWidth >= MIN_TEXT_WIDTH)) // NaN too
        m_fTextWidth = MIN_TEXT_WIDTH;
    m_TextBlock.SetWrapWidth(m_fTextWidth);
    m_TextBlock.AppendText(m_pFont, pszText);

    const float fTextH = static_cast<float>(m_TextBlock.GetHeight(m_pFont));
    const float fContentH = fIconH < fTextH ? fTextH : fIconH;
    const float hw = (m_fTextWidth + fExtraW + fIconW) * 0.5f;
    const float hh = (fContentH + 2.0f * m_fBorderMarginV) * 0.5f;
    m_rcFrame.Set(-hw, -hh, hw, hh, 0.0f);
    m_rcText.Set(-hw + m_fBorderMarginH + fIconW + fGap, -hh, hw - m_fBorderMarginH, hh, 0.0f);

    if (m_pIcon)
    {
        // The icon's bounds need not be centred on its origin: measure them there, then move them.
        m_pIcon->SetRawPos(0.0f, 0.0f, 0.0f);
        CGRect rcAtOrigin;
        m_pIcon->GetRect(&rcAtOrigin, false);
        const float cx = (rcAtOrigin.left + rcAtOrigin.right) * 0.5f;
        const float cy = (rcAtOrigin.top + rcAtOrigin.bottom) * 0.5f;
        m_pIcon->SetRawPos(-hw + m_fBorderMarginH + fIconW * 0.5f - cx, -cy, 0.0f);
    }
    return true;
}

} // namespace GE20
