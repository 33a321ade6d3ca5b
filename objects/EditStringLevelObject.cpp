/*
 * Keeps a typed string that grows by the text of each command-string event and empties on the
 * clean command. After each change it cuts the string to the length limit, measures it with the
 * image font, and sets or clears the match flags by comparing it with the true value. The editor's
 * property table exposes the fields, and edits re-run the font and match work that they affect.
 * The record saves the fields in a fixed order, and loading fetches the font from the frame again.
 */
#include "objects/EditStringLevelObject.h"

#include <cstdint>

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/TextLine.h"
#include "objects/TextParamFlags.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Numbering starts at 1 because entry 0 of s_Entries is the group opener, so each value equals the
// IndexOf result for its entry (Pos 1 through Help 9).
enum EParam
{
    EParam_Pos = 1,
    EParam_Alpha,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_Value,
    EParam_TrueValue,
    EParam_MaxStrLen,
    EParam_Help,
};

const SEditParamEntry s_Entries[] = {
    {u"String Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_strValue", EGParamType_String, u"Value"},
    {u"m_strTrueValue", EGParamType_String, u"True Value"},
    {u"m_nMaxStrLen", EGParamType_Int, u"Max Text Length"},
    {u"str_object_help", EGParamType_HelpText, u"Help"},
    {u"__String Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Shown in the editor's help field to describe the command format that OnEvent accepts.
constexpr LPCWSTR HELP_TEXT =
    u"CmdStringEvent:\r\nCmdID = <добавляемое значение>\r\nОчистить содержимое строки: CmdID = cmd_clean";

constexpr DWORD EDIT_STRING_FLAGS = EGLevObjFlag_Enable | EGLevObjFlag_Visible;

} // namespace

GE_PARAM_LIST_IMPL(CGEditStringLevelObject, CGPlacedTextLevelObject, s_Table);

CGEditStringLevelObject::CGEditStringLevelObject() : CGPlacedTextLevelObject(3)
{
    m_nCLSID = EGLevObjClass_EditString;
    m_nFlags |= EDIT_STRING_FLAGS;
    m_nAvailableFlags |= EDIT_STRING_FLAGS | MATCH_FLAGS;
}

CGEditStringLevelObject::~CGEditStringLevelObject()
{
    // Qualified so this class's release of the font runs before the base object is torn down.
    CGEditStringLevelObject::Clear();
}

void CGEditStringLevelObject::Clear()
{
    // Drops the held font reference, then puts colour and anchors back to the defaults the header
    // gives them.
    GERef_Reset(m_pFont);
    m_dwFontColor = 0xFFFFFFFF;
    m_dwFontTextParams = 3;
    CGLevelObject::Clear();
}

// ---- Text -------------------------------------------------------------------------------------------

bool CGEditStringLevelObject::IsMatch() const
{
    // An empty value never matches, even against an empty true value; "abc" matches only "abc".
    return !m_strValue.IsEmpty() && m_strValue.Compare(m_strTrueValue) == 0;
}

// Recomputes the match from scratch on every change, so the flags always follow the current value
// whichever path changed it.
void CGEditStringLevelObject::OnTextChanged()
{
    // Characters typed beyond the limit are lost.
    if (m_nMaxStrLen > 0 && m_strValue.GetLength() > m_nMaxStrLen)
        m_strValue.Truncate(m_nMaxStrLen);
    // Without a font the previous text rectangle stays as it was.
    if (m_pFont)
        m_rcText = GELevel_MeasureTextLine(*m_pFont, m_strValue.GetText());
    if (IsMatch())
        ChangeFlags(MATCH_FLAGS, 0);
    else
        ChangeFlags(0, MATCH_FLAGS);
}

void CGEditStringLevelObject::AppendText(const WCHAR* pszText)
{
    if (pszText)
        m_strValue.Append(pszText);
    // Runs even for null text, so the limit and match are checked again anyway.
    OnTextChanged();
}

void CGEditStringLevelObject::SetText(const WCHAR* pszText)
{
    m_strValue.Assign(pszText);
    OnTextChanged();
}

void CGEditStringLevelObject::RefreshText()
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    // Outside a frame nothing happens, and the font and text rectangle keep their old values.
    if (!pFrame)
        return;
    // The frame answers the font with a reference of its own, which the held one replaces.
    CGImgFontR* pFont = pFrame->GetFont(m_strFontName.GetText());
    // Held before the frame's reference is released, so the font cannot be freed in between.
    SetFont(pFont);
    GERef_Reset(pFont);
    OnTextChanged();
}

bool CGEditStringLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    pEvent->SetProcessed(true);
    const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
    // The clean command empties the string; any other command text is appended as typed input.
    if (strCmd.Equals(CMD_CLEAN))
        SetText(u"");
    else
        AppendText(strCmd.GetText());
    return true;
}

// ---- Drawing ----------------------------------------------------------------------------------------

bool CGEditStringLevelObject::Render(CGERenderer* pRenderer)
{
    // Nothing is drawn without a font, and false reports that.
    if (!pRenderer || !m_pFont)
        return false;
    // Paired with PopWorldMatrix below; an early return between them would leave the matrix stack
    // unbalanced.
    PushTextMatrix(pRenderer);
    m_pFont->DrawText(pRenderer, m_strValue.GetText(), 0, 0.0f, 0.0f, 0.0f, FadedColor(m_dwFontColor),
                      m_dwFontTextParams);
    pRenderer->PopWorldMatrix();
    return true;
}

// ---- Record and copy --------------------------------------------------------------------------------

bool CGEditStringLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The order here must match LoadBinary field for field.
    out.Int(VERSION).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strID);
    out.String(m_strValue).String(m_strTrueValue).Dword(m_dwFontColor).Dword(m_dwFontTextParams);
    out.Int(m_nMaxStrLen);
    return out.Ok();
}

bool CGEditStringLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strID);
    in.String(m_strValue).String(m_strTrueValue).Dword(m_dwFontColor).Dword(m_dwFontTextParams);
    // Records older than version 2 have no length limit, so m_nMaxStrLen keeps its current value.
    if (nVersion >= 2)
        in.Int(m_nMaxStrLen);
    // Fetches the font and re-runs the limit and match checks on the loaded text.
    RefreshText();
    return in.Ok();
}

CGLevelObject* CGEditStringLevelObject::Clone()
{
    auto* pClone = new CGEditStringLevelObject;
    pClone->m_strID.Assign(m_strID.GetText());
    pClone->m_strID.Append(u"_clone");
    pClone->m_fAlpha = m_fAlpha;
    // The clone holds the same font object, not a copy of it.
    pClone->SetFont(m_pFont);
    pClone->m_strFontName.Assign(m_strFontName.GetText());
    pClone->m_strValue.Assign(m_strValue.GetText());
    pClone->m_strTrueValue.Assign(m_strTrueValue.GetText());
    pClone->m_rcText = m_rcText;
    pClone->m_dwFontColor = m_dwFontColor;
    pClone->m_dwFontTextParams = m_dwFontTextParams;
    pClone->m_nMaxStrLen = m_nMaxStrLen;
    // Runs last, after the text fields have been copied.
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Property interface -----------------------------------------------------------------------------

SEditParamField CGEditStringLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Alpha:
        return SEditParamField::Float(m_fAlpha);
    case EParam_FontName:
        return SEditParamField::String(m_strFontName);
    case EParam_FontTextParams:
        return SEditParamField::Flags(m_dwFontTextParams, GELevel_TextParamFlags());
    case EParam_Value:
        return SEditParamField::String(m_strValue);
    case EParam_TrueValue:
        return SEditParamField::String(m_strTrueValue);
    case EParam_MaxStrLen:
        return SEditParamField::Int(m_nMaxStrLen);
    case EParam_Help:
        return SEditParamField::HelpText(HELP_TEXT);
    // Font colour is not a field here; SetParam and GetParam handle it directly as ARGB.
    default:
        return CGPlacedTextLevelObject::FindField(pszName);
    }
}

bool CGEditStringLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // Colour and text anchors are handled entirely here; every other name goes through the base
    // setter first.
    switch (nParam)
    {
    case EParam_FontColor:
        return GEParam_SetColor(value, m_dwFontColor);
    case EParam_FontTextParams:
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        RefreshText();
        return true;
    default:
        break;
    }
    // Follow-up work runs only after the base setter has stored the new value.
    if (!CGPlacedTextLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_FontName:
        // A new font name means another font must be fetched and the text measured again.
        RefreshText();
        break;
    case EParam_Value:
    case EParam_TrueValue:
    case EParam_MaxStrLen:
        OnTextChanged();
        break;
    default:
        break;
    }
    return true;
}

bool CGEditStringLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_FontColor)
        return CGPlacedTextLevelObject::GetParam(pszName, value);
    value.SetColorARGB(m_dwFontColor);
    return true;
}

} // namespace GE20
