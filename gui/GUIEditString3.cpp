/*
 * Implements a one-line text entry. OnChar and OnKeyDown edit m_strText or post a KeyReturn
 * message, and Render draws the text at an anchor set by the text area and the anchor flags, with
 * an optional stroke and a caret after the text while focused. The font is a held reference:
 * SetFont, UpdateFont, Load and CopyFrom replace it, and Clear releases it. Typing and drawing do
 * nothing without a font. Save and Load write and read the look fields after the base record, and
 * the text and focus mark are not part of it.
 */
#include "gui/GUIEditString3.h"

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIFontRef.h"
#include "gui/GUIMessage.h"
#include "platform/WinMessages.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// The two halves of a key message's flags word.
UINT RepeatCount(UINT nFlags)
{
    // For a flags word 0x001E0003 this gives a repeat count of 3, and KeyData below gives 0x1E.
    return nFlags & 0xFFFF;
}

int KeyData(UINT nFlags)
{
    return static_cast<int>(nFlags >> 16);
}

} // namespace

CGUIEditString3::CGUIEditString3()
{
    m_nCLSID = EGUIClassID_EditString;
    m_strID.Assign(u"edit_");
    // WantUI is added to whatever flags the base constructor set; the focus mark starts true from
    // its initialiser, so a new control draws a caret.
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
}

CGUIEditString3::~CGUIEditString3()
{
    // The qualified call names this class's Clear, which releases the font and then clears the
    // base.
    CGUIEditString3::Clear();
}

void CGUIEditString3::Clear()
{
    GERef_Reset(m_pFont);
    CGUIControl3::Clear();
}

// ---- Font and text ----

bool CGUIEditString3::SetFont(CGImgFontR* pFont)
{
    // GERef_Set takes the new font and lets go of the old one; after a null font, OnChar and
    // Render do nothing until a font is set again.
    GERef_Set(m_pFont, pFont);
    return pFont != nullptr;
}

bool CGUIEditString3::UpdateFont()
{
    // GEGUI_UpdateFontRef fills m_pFont in place from the name; Load and the font-name parameter
    // both come through here.
    return GEGUI_UpdateFontRef(*this, m_strFontName.GetText(), m_pFont);
}

bool CGUIEditString3::SetText(const WCHAR* pszKey)
{
    const WCHAR* pszText = GetLocString(pszKey);
    // A copy: the key may be this control's own text, which the string table hands back unchanged.
    const CGString strText(pszText);
    m_strText.Assign(strText);
    // With a maximum of 32, a 40-unit string keeps its first 32 units; the answer below reports
    // only whether a string came back, not whether it was cut.
    m_strText.Truncate(m_nMaxChars);
    return pszText != nullptr;
}

// ---- Input ----

int CGUIEditString3::OnChar(UINT nCode, UINT nFlags)
{
    // A code above 0xFFFF does not fit one WCHAR and is dropped; the answer stays 1 in every case.
    if (!m_pFont || nCode > 0xFFFF)
        return 1;
    const auto ch = static_cast<WCHAR>(nCode);
    // A repeat count of 0 appends nothing, and a held key with a count of 3 appends up to three
    // copies.
    for (UINT i = RepeatCount(nFlags); i > 0; --i)
    {
        // Both checks run on each pass. At 31 units of 32 with a count of 3, only one copy goes
        // in, and a character without a glyph adds nothing.
        if (m_strText.GetLength() >= m_nMaxChars || !m_pFont->HasGlyph(ch))
            break;
        m_strText.AppendChar(ch);
    }
    return 1;
}

int CGUIEditString3::OnKeyDown(UINT nKey, UINT nFlags)
{
    switch (nKey)
    {
    case VK_BACK:
        // RemoveLast ends the loop once the text is empty, so a count of 5 on a 2-unit text leaves
        // it empty without further calls.
        for (UINT i = RepeatCount(nFlags); i > 0 && m_strText.RemoveLast(); --i)
        {
        }
        return 1;
    case VK_RETURN:
    {
        // The keep-alive holds this control until the case returns, across the message post.
        const CGUIKeepAlive keepAlive(this);
        // The ID is copied, so the string handed to PostMessage does not belong to the control.
        const CGString strID(GetID());
        PostMessage(strID.GetText(), c_nGUIMsg3_KeyReturn, EGUISysCmd3_None, nullptr, KeyData(nFlags));
        return 0;
    }
    default:
        return 0;
    }
}

// ---- Geometry ----

bool CGUIEditString3::HitTest(float x, float y, float* pDepth)
{
    // The point arrives in parent space and is tested in local space; the depth reported is the
    // control's z, not the text area's.
    const CGVector2 vLocal = ParentToLocal(x, y);
    if (!m_rcTextArea.ContainsPoint(vLocal.x, vLocal.y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIEditString3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcTextArea;
    // *pRect is first set to the local area, so the area's z carries over through
    // LocalToParentBounds.
    LocalToParentBounds(m_rcTextArea, *pRect);
    return true;
}

// ---- Resources and drawing ----

bool CGUIEditString3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The font's resources are recreated before the base's; in OnFreeResources they are released
    // after the base's, in the opposite order.
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIEditString3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    return blHandled;
}

CGVector3 CGUIEditString3::GetAnchor() const
{
    // The default anchor is the top-left corner. Right moves x to the right edge, and HCenter,
    // tested later, overrides it with the middle. For the default area (-128, -128, 128, 128) with
    // HCenter and VCenter the anchor is (0, 0).
    CGVector3 vAnchor(m_rcTextArea.left, m_rcTextArea.top, m_rcTextArea.z);
    if (m_dwFontTextParams & EGFontTextParam_Right)
        vAnchor.x = m_rcTextArea.right;
    if (m_dwFontTextParams & EGFontTextParam_HCenter)
        vAnchor.x = (m_rcTextArea.left + m_rcTextArea.right) * 0.5f;
    if (m_dwFontTextParams & EGFontTextParam_VCenter)
        vAnchor.y = (m_rcTextArea.top + m_rcTextArea.bottom) * 0.5f;
    return vAnchor;
}

CGVector2 CGUIEditString3::GetCaretOffset(int nTextWidth) const
{
    // An empty text puts the caret 1 past the anchor. Text adds its advance to 1, or to 3 when a
    // stroke is drawn, so a stroked text 50 wide puts it at 53.
    int c = 1;
    if (!m_strText.IsEmpty())
    {
        if (m_dwFontTextParams & (EGFontTextParam_DrawStroke4 | EGFontTextParam_DrawStroke8))
            c = 3;
        // Held to the int range: the text's advance may be any int.
        c = GEMath_TruncToInt(static_cast<double>(c) + nTextWidth);
    }
    if (m_dwFontTextParams & EGFontTextParam_Right)
        c = 1; // the text ends at the anchor
    // HCenter halves the offset because centred text extends half its width right of the anchor:
    // 53 becomes 26, and with Right also set, 1 becomes 0.
    if (m_dwFontTextParams & EGFontTextParam_HCenter)
        c >>= 1;
    const int nLineHeight = m_pFont ? m_pFont->GetLineHeight() : 0;
    // VCenter raises the caret top by half the line height, -10 for a 20-pixel line, so the
    // one-line caret is centred on the anchor.
    const int nDY = (m_dwFontTextParams & EGFontTextParam_VCenter) ? -(nLineHeight >> 1) : 0;
    return CGVector2(static_cast<float>(c), static_cast<float>(nDY));
}

bool CGUIEditString3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pFont)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    const float fAlpha = GetWorldAlpha();
    // Both colours have their alpha scaled by the world alpha, so a half-faded control draws a
    // half-transparent text and stroke.
    const DWORD dwColor = GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha);
    const DWORD dwStroke = GEMath_ScaleAlphaARGB(m_dwFontShadowColor, fAlpha);
    const DWORD dwParams = m_dwFontTextParams;
    const CGVector3 a = GetAnchor();

    int nTextWidth = 0;
    if (!m_strText.IsEmpty())
    {
        const WCHAR* pszText = m_strText.GetText();
        const int n = m_strText.GetLength();
        auto draw = [&](float x, float y, DWORD dwDrawColor)
        { return m_pFont->DrawText(pRenderer, pszText, n, x, y, a.z, dwDrawColor, dwParams); };
        // Either stroke flag draws four copies at the diagonal one-pixel offsets; Stroke8 adds the
        // four straight neighbours below, eight copies in all.
        if (dwParams & (EGFontTextParam_DrawStroke4 | EGFontTextParam_DrawStroke8))
            for (const float dx : {-1.0f, 1.0f})
                for (const float dy : {-1.0f, 1.0f})
                    draw(a.x + dx, a.y + dy, dwStroke);
        if (dwParams & EGFontTextParam_DrawStroke8)
        {
            draw(a.x - 1.0f, a.y, dwStroke);
            draw(a.x + 1.0f, a.y, dwStroke);
            draw(a.x, a.y - 1.0f, dwStroke);
            draw(a.x, a.y + 1.0f, dwStroke);
        }
        // The main text goes last, over the stroke, and its return value is the advance width that
        // the caret follows.
        nTextWidth = draw(a.x, a.y, dwColor);
    }

    if (m_blFocused)
    {
        const CGVector2 vCaret = GetCaretOffset(nTextWidth);
        const float x = a.x + vCaret.x;
        const float y = a.y + vCaret.y;
        // The transforms are applied only here, before the caret line; the text above is drawn
        // without this call.
        pRenderer->ApplyTransforms();
        pRenderer->DrawLine(CGVector3(x, y, a.z),
                            CGVector3(x, y + static_cast<float>(m_pFont->GetLineHeight()), a.z), dwColor);
    }
    return true;
}

// ---- Record and copies ----

bool CGUIEditString3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // The field order must match Load and the record layout in the header.
    out.Int(EDIT_STRING_RECORD_VERSION).Rect(m_rcTextArea).String(m_strFontName);
    out.Dword(m_dwFontColor).Dword(m_dwFontShadowColor).Dword(m_dwFontTextParams).Int(m_nMaxChars);
    return out.Ok();
}

bool CGUIEditString3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    // nVersion starts at the current version and is only read past; none of the fields below
    // depends on it.
    std::int32_t nVersion = EDIT_STRING_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadValue(file, m_rcTextArea);
    m_strFontName.Read(file);
    GERecord_ReadDword(file, m_dwFontColor);
    GERecord_ReadDword(file, m_dwFontShadowColor);
    GERecord_ReadDword(file, m_dwFontTextParams);
    GERecord_ReadInt(file, m_nMaxChars);
    // UpdateFont turns the loaded name into a held font; its answer does not change the result of
    // Load.
    UpdateFont();
    return true;
}

CGUIControl3* CGUIEditString3::Clone()
{
    return GEGUI_CloneAs<CGUIEditString3>(this);
}

void CGUIEditString3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // The base part is copied from any control, but the edit-string fields only from one whose
    // class id matches, which is what makes the static_cast valid.
    if (pOther->m_nCLSID != EGUIClassID_EditString)
        return;
    auto* pEdit = static_cast<CGUIEditString3*>(pOther);
    m_strFontName.Assign(pEdit->m_strFontName);
    // The font is shared through SetFont with its own reference instead of being looked up again
    // by name.
    SetFont(pEdit->m_pFont);
    m_strText.Assign(pEdit->m_strText);
    m_nMaxChars = pEdit->m_nMaxChars;
    // The focus mark is copied too, so a copy of a focused control also draws a caret.
    m_blFocused = pEdit->m_blFocused;
    m_rcTextArea = pEdit->m_rcTextArea;
    m_dwFontColor = pEdit->m_dwFontColor;
    m_dwFontShadowColor = pEdit->m_dwFontShadowColor;
    m_dwFontTextParams = pEdit->m_dwFontTextParams;
}

} // namespace GE20
