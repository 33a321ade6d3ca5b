/*
 * Implements the static text control: a text id or key is looked up in the GUI string table,
 * wrapped by the text block at the text area's width and drawn with the held image font. Text
 * changes go through ShowLocalizedText or SetPlainText, while SetTextArea and WrapAtAreaWidth keep
 * the block's wrap width in step with m_rcTextArea; Render only draws lines already wrapped. Load
 * reads the record after the base part, then finds the font before SetTextArea so that the text is
 * wrapped with it. The font is a counted reference, dropped in Clear and told to create or release
 * its resources next to the base.
 */
#include "gui/GUIStaticText3.h"

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIFontRef.h"
#include "level/CmdStringChanelData.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGUIStaticText3::CGUIStaticText3()
{
    m_nCLSID = EGUIClassID_StaticText;
    m_strID.Assign(u"stext_");
    // The wrap width starts from the default area (left -128, right 128) and is set directly here,
    // without the MIN_WRAP_WIDTH floor.
    m_TextBlock.SetWrapWidth(m_rcTextArea.GetWidth());
}

CGUIStaticText3::~CGUIStaticText3()
{
    // Called by qualified name: during destruction only this class's Clear and then the base Clear
    // run.
    CGUIStaticText3::Clear();
}

void CGUIStaticText3::Clear()
{
    m_TextBlock.Reset();
    // Without a font, later wraps fail and Render draws no glyphs until UpdateFont finds one.
    GERef_Reset(m_pFont);
    CGUIControl3::Clear();
}

// ---- Text ----

void CGUIStaticText3::UpdateFont()
{
    // A name that is not found leaves the font held before in use.
    GEGUI_UpdateFontRef(*this, m_strFontName.GetText(), m_pFont);
}

void CGUIStaticText3::WrapAtAreaWidth()
{
    const float fWidth = m_rcTextArea.GetWidth();
    // An area 300 wide wraps at 300, one 5 wide wraps at 8, and a zero-width or inverted area also
    // wraps at 8 instead of at zero or a negative width.
    m_TextBlock.SetWrapWidth(fWidth <= MIN_WRAP_WIDTH ? MIN_WRAP_WIDTH : fWidth);
}

bool CGUIStaticText3::SetTextArea(const CGRect& rcArea)
{
    m_rcTextArea = rcArea;
    // The wrap width must change before the text is shown, since ShowLocalizedText wraps at once.
    WrapAtAreaWidth();
    // The text id's text is shown again, so text that came from SetText, a channel command or
    // SetPlainText is replaced by it.
    return ShowLocalizedText(m_strTextID.GetText());
}

bool CGUIStaticText3::ShowLocalizedText(const WCHAR* pszKey)
{
    // A copy: the key may be this control's own text, and the string table's value may be the key.
    const CGString strText(GetLocString(pszKey));
    m_strText.Assign(strText);
    // Old lines are dropped first so the new text is wrapped into an empty block; on an empty text
    // no lines remain.
    m_TextBlock.ClearLines();
    // The empty check comes first, so an empty text never reaches the text block.
    return !m_strText.IsEmpty() && m_TextBlock.SetText(m_pFont, m_strText.GetText());
}

void CGUIStaticText3::ClearText()
{
    // The text id is kept, so a later SetTextArea or font change shows its text again.
    m_strText.Clear();
    m_TextBlock.ClearLines();
}

bool CGUIStaticText3::SetPlainText(const WCHAR* pszText)
{
    const CGString strText(pszText);
    // Unlike ShowLocalizedText the lines are not cleared, so the literal is wrapped below the
    // lines already there.
    const bool blWrapped = !strText.IsEmpty() && m_TextBlock.AppendText(m_pFont, strText.GetText());
    // m_strText is rebuilt from every line even when nothing was added: a block holding "a" that
    // gets "b" gives "a\nb\n".
    m_TextBlock.GetText(m_strText);
    return blWrapped;
}

int CGUIStaticText3::GetTextHeight() const
{
    return m_TextBlock.GetHeight(m_pFont);
}

bool CGUIStaticText3::SetText(const WCHAR* pszKey)
{
    return ShowLocalizedText(pszKey);
}

bool CGUIStaticText3::OnChanelCmd(CGChanelData* pData)
{
    // Null data and every other kind answer false.
    if (!pData || pData->GetKind() != EGChanelKind_CmdString)
        return false;
    const CGString strKey(static_cast<CGCmdStringChanelData*>(pData)->m_strCmd);
    // True even when ShowLocalizedText fails, for example without a font.
    ShowLocalizedText(strKey.GetText());
    return true;
}

// ---- Record and copies ----

bool CGUIStaticText3::Save(CGFile& file)
{
    // The base record comes first, and the static text part is not written if it fails.
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // This order must match the reads in Load field for field.
    out.Int(STATIC_TEXT_RECORD_VERSION).Rect(m_rcTextArea).String(m_strFontName).String(m_strTextID);
    out.Dword(m_dwFontColor).Dword(m_dwFontShadowColor).Dword(m_dwFontTextParams).Dword(m_dwBackColor);
    out.Byte(m_blDrawBack).Int(m_nBackMarginH).Int(m_nBackMarginV);
    return out.Ok();
}

bool CGUIStaticText3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    // The fields after the version are read in the same order Save writes them.
    std::int32_t nVersion = STATIC_TEXT_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadValue(file, m_rcTextArea);
    m_strFontName.Read(file);
    m_strTextID.Read(file);
    GERecord_ReadDword(file, m_dwFontColor);
    GERecord_ReadDword(file, m_dwFontShadowColor);
    GERecord_ReadDword(file, m_dwFontTextParams);
    GERecord_ReadDword(file, m_dwBackColor);
    GERecord_ReadBool(file, m_blDrawBack);
    GERecord_ReadInt(file, m_nBackMarginH);
    GERecord_ReadInt(file, m_nBackMarginV);
    // The font must be found before SetTextArea, which wraps the text of the text id with it.
    UpdateFont();
    SetTextArea(m_rcTextArea);
    // True once the base part loads; the field reads and the text shown do not change the result.
    return true;
}

CGUIControl3* CGUIStaticText3::Clone()
{
    return GEGUI_CloneAs<CGUIStaticText3>(this);
}

void CGUIStaticText3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // Only a static text or a black bar, which derives from it, has these fields; any other class
    // gets the base copy only.
    if (pOther->m_nCLSID != EGUIClassID_StaticText && pOther->m_nCLSID != EGUIClassID_BlackBar)
        return;
    auto* pText = static_cast<CGUIStaticText3*>(pOther);
    // The other's font is held here with its own reference, and the font held before is released.
    GEGUI_SetResourceRef(pText->m_pFont, m_pFont);
    m_strFontName.Assign(pText->m_strFontName);
    m_strTextID.Assign(pText->m_strTextID);
    m_strText.Assign(pText->m_strText);
    m_rcTextArea = pText->m_rcTextArea;
    // The area is set before wrapping, and the copied text is wrapped again with the copied font
    // instead of taking the other's lines.
    WrapAtAreaWidth();
    m_TextBlock.SetText(m_pFont, m_strText.GetText());
    m_dwFontColor = pText->m_dwFontColor;
    m_dwFontShadowColor = pText->m_dwFontShadowColor;
    m_dwFontTextParams = pText->m_dwFontTextParams;
    m_dwBackColor = pText->m_dwBackColor;
    m_blDrawBack = pText->m_blDrawBack;
    m_nBackMarginH = pText->m_nBackMarginH;
    m_nBackMarginV = pText->m_nBackMarginV;
    // The outline setting is copied even though it is not saved.
    m_blShowRect = pText->m_blShowRect;
}

// ---- Resources and drawing ----

bool CGUIStaticText3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The font's resources are made before the base's; OnFreeResources frees them in the reverse
    // order.
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIStaticText3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    return blHandled;
}

CGRect CGUIStaticText3::GetBackRect() const
{
    CGRect rcBack = m_rcTextArea;
    const int nWidest = m_TextBlock.GetWidestLine();
    if (m_TextBlock.GetLineCount() > 0 && nWidest > 0)
        rcBack.right = rcBack.left + static_cast<float>(nWidest);
    rcBack.left -= static_cast<float>(m_nBackMarginH);
    rcBack.right += static_cast<float>(m_nBackMarginH);
    rcBack.top -= static_cast<float>(m_nBackMarginV);
    rcBack.bottom += static_cast<float>(m_nBackMarginV);
    return rcBack;
}

bool CGUIStaticText3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Lives for the whole call, so every draw below is made in the control's local space.
    const CGUILocalSpace localSpace(*this, pRenderer);
    // Every colour below is scaled by this alpha, so a half-faded parent fades the back, the text,
    // the stroke and the outline alike.
    const float fAlpha = GetWorldAlpha();
    if (m_blDrawBack)
    {
        // Applied before each direct renderer draw so that the quad is placed in local space.
        pRenderer->ApplyTransforms();
        // The back is drawn first so that the text lies over it.
        pRenderer->DrawTexturedQuad(GetBackRect(), nullptr, GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha),
                                    0.0f, 0.0f, 0.0f, 0.0f);
    }
    m_TextBlock.Draw(pRenderer, m_rcTextArea, m_dwFontTextParams,
                     GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha),
                     GEMath_ScaleAlphaARGB(m_dwFontShadowColor, fAlpha), m_dwFontTextParams, m_pFont);
    if (m_blShowRect)
    {
        pRenderer->ApplyTransforms();
        // The outline is drawn last, over the text, in the back colour.
        pRenderer->DrawRectFrame(m_rcTextArea, GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha));
    }
    return true;
}

// ---- Geometry ----

bool CGUIStaticText3::HitTest(float x, float y, float* pDepth)
{
    // The point is taken into local space because m_rcTextArea is kept there.
    const CGVector2 vLocal = ParentToLocal(x, y);
    if (!m_rcTextArea.ContainsPoint(vLocal.x, vLocal.y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIStaticText3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcTextArea;
    // The local area is copied first so that its z is kept; LocalToParentBounds then sets the
    // transformed extent.
    LocalToParentBounds(m_rcTextArea, *pRect);
    return true;
}

} // namespace GE20
