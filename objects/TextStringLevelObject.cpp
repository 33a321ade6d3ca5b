/*
 * Shows one localised line, optionally followed by a count, wrapped at a fixed width and centred
 * on the object's position. RefreshText is the one path to a visible text: it fetches the font and
 * the localised string from the frame, ComposeLine appends the count, and LayoutLine rebuilds the
 * text block and the text rectangle that Render draws into. OnEvent, SetParam and OnLoaded all end
 * in RefreshText. Outside a frame nothing is laid out. The record keeps the width, colours,
 * counter and force-show flag, and fields absent from older versions keep their current values.
 */
#include "objects/TextStringLevelObject.h"

#include <cstdint>

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/CounterEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/TextParamFlags.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Each value matches its entry's position in s_Entries, where the group opener is 0. FindField and
// SetParam switch on s_Table.IndexOf, so the two lists must stay in step.
enum EParam
{
    EParam_Pos = 1,
    EParam_Alpha,
    EParam_FontName,
    EParam_LocID,
    EParam_TextWidth,
    EParam_FontColor,
    EParam_GreyFontColor,
    EParam_FontTextParams,
    EParam_Counter,
    EParam_ForceShowNumber,
};

const SEditParamEntry s_Entries[] = {
    {u"TextString Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strLocID", EGParamType_String, u"Loc string"},
    {u"m_fTextWidth", EGParamType_Float, u"Text width"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwGreyFontColor", EGParamType_Color, u"Grey Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_nCounter", EGParamType_Int, u"Counter"},
    {u"m_blForceShowNumber", EGParamType_Bool, u"Always show Counter"},
    {u"__TextString Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The constructor both sets these bits and makes them available.
constexpr DWORD TEXT_STRING_FLAGS = EGLevObjFlag_Enable | EGLevObjFlag_Visible;

} // namespace

GE_PARAM_LIST_IMPL(CGTextStringLevelObject, CGPlacedTextLevelObject, s_Table);

CGTextStringLevelObject::CGTextStringLevelObject() : CGPlacedTextLevelObject(0)
{
    m_nCLSID = EGLevObjClass_TextString;
    m_nFlags |= TEXT_STRING_FLAGS;
    m_nAvailableFlags |= TEXT_STRING_FLAGS;
}

// Called by qualified name, so this class's Clear runs and the font reference is released.
CGTextStringLevelObject::~CGTextStringLevelObject()
{
    CGTextStringLevelObject::Clear();
}

// Font name, width, colours and force-show stay as they are. The counter goes back to 1, so
// ComposeLine adds no number until it changes.
void CGTextStringLevelObject::Clear()
{
    GERef_Reset(m_pFont);
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_fAlpha = 1.0f;
    m_strLocID.Clear();
    m_TextBlock.Reset();
    m_nCounter = 1;
    CGLevelObject::Clear();
}

// ---- Text -------------------------------------------------------------------------------------------

CGString CGTextStringLevelObject::ComposeLine(const WCHAR* pszText) const
{
    // With "Apple", a count of 3 gives "Apple 3" and a count of 1 gives "Apple". A count of 0 with
    // force-show gives "Apple 0".
    CGString strLine(pszText);
    if (m_nCounter > 1 || m_blForceShowNumber)
    {
        strLine.AppendChar(u' ');
        strLine.AppendInt(m_nCounter);
    }
    return strLine;
}

void CGTextStringLevelObject::LayoutLine(const WCHAR* pszLine)
{
    // The old lines go first, because AppendText adds to whatever the block already holds.
    m_TextBlock.ClearLines();
    // The clamp writes back into the field, so the stored and saved width changes too.
    if (m_fTextWidth < MIN_TEXT_WIDTH)
        m_fTextWidth = MIN_TEXT_WIDTH;
    m_TextBlock.SetWrapWidth(m_fTextWidth);
    m_TextBlock.AppendText(m_pFont, pszLine);
    const float h = static_cast<float>(m_TextBlock.GetHeight(m_pFont));
    m_rcText.Set(-m_fTextWidth * 0.5f, -h * 0.5f, m_fTextWidth * 0.5f, h * 0.5f, 0.0f);
}

void CGTextStringLevelObject::RefreshText()
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    if (!pFrame)
        return;
    // The frame answers with a reference of its own.
    CGImgFontR* pFont = pFrame->GetFont(m_strFontName.GetText());
    // SetFont keeps its own hold, so the frame's reference is dropped straight after.
    SetFont(pFont);
    GERef_Reset(pFont);
    // The count is appended before layout, so the wrapped width includes it.
    LayoutLine(ComposeLine(pFrame->GetLocString(m_strLocID.GetText())).GetText());
}

bool CGTextStringLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return CGLevelObject::OnEvent(pEvent);
    switch (pEvent->GetEventID())
    {
    case EGEventID_CmdString:
        m_strLocID.Assign(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.GetText());
        pEvent->SetProcessed(true);
        RefreshText();
        return true;
    case EGEventID_Counter:
    {
        // The text is laid out again before the bits are cleared, so a hidden item still holds its
        // new count. For example, a count of 1 and an event adding -1 give 0, which switches it
        // off.
        m_nCounter = static_cast<CGCounterEvent*>(pEvent)->AddTo(m_nCounter);
        pEvent->SetProcessed(true);
        RefreshText();
        if (m_nCounter <= 0)
        {
            // Only bits that are both set and available are cleared and reported. OnFlagsChanged
            // therefore sees only real changes.
            const DWORD dwCleared = m_nFlags & m_nAvailableFlags & HIDDEN_AT_ZERO_FLAGS;
            m_nFlags &= ~dwCleared;
            OnFlagsChanged(0, dwCleared);
        }
        return true;
    }
    default:
        return CGLevelObject::OnEvent(pEvent);
    }
}

// ---- Place and drawing ------------------------------------------------------------------------------

DWORD CGTextStringLevelObject::GetDrawColor() const
{
    return (m_nUserExecFlags & FOUND_MARK) ? m_dwGreyFontColor : m_dwFontColor;
}

bool CGTextStringLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Every return after this push passes the matching PopWorldMatrix.
    PushTextMatrix(pRenderer);
    constexpr DWORD BLOCK_CENTRED = 3;
    m_TextBlock.Draw(pRenderer, m_rcText, m_dwFontTextParams, FadedColor(GetDrawColor()), 0xFF000000,
                     BLOCK_CENTRED, m_pFont);
    pRenderer->PopWorldMatrix();
    return true;
}

// ---- Record and copy --------------------------------------------------------------------------------

bool CGTextStringLevelObject::SaveBinary(CGFile& file)
{
    // The base record comes first. The fields follow in the order LoadBinary reads them, and the
    // current VERSION layout is always written.
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strLocID);
    out.Float(m_fTextWidth).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Int(m_nCounter);
    out.Byte(m_blForceShowNumber).Dword(m_dwGreyFontColor);
    return out.Ok();
}

bool CGTextStringLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    // An unreadable version counts as 1, and the version 1 fields are still read.
    if (!in.Int(nVersion).Ok())
        nVersion = 1;
    in.Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strLocID);
    in.Float(m_fTextWidth).Dword(m_dwFontColor).Dword(m_dwFontTextParams);
    // A version 2 record reads the counter, while force-show and the grey colour keep their
    // current values. No layout happens here; OnLoaded does it.
    if (nVersion >= 2)
        in.Int(m_nCounter);
    if (nVersion >= 3)
        in.Byte(m_blForceShowNumber);
    if (nVersion >= 4)
        in.Dword(m_dwGreyFontColor);
    return in.Ok();
}

CGLevelObject* CGTextStringLevelObject::Clone()
{
    auto* pClone = new CGTextStringLevelObject;
    pClone->m_vPos = m_vPos;
    pClone->m_fAlpha = m_fAlpha;
    pClone->m_fTextWidth = m_fTextWidth;
    pClone->m_rcText = m_rcText;
    pClone->m_dwFontColor = m_dwFontColor;
    pClone->m_dwGreyFontColor = m_dwGreyFontColor;
    pClone->m_dwFontTextParams = m_dwFontTextParams;
    pClone->m_nCounter = m_nCounter;
    pClone->m_blForceShowNumber = m_blForceShowNumber;
    pClone->m_strFontName.Assign(m_strFontName.GetText());
    // The laid-out lines and rectangle are copied and the font is shared, so the clone draws the
    // same text without a frame.
    pClone->m_TextBlock.Assign(m_TextBlock);
    pClone->SetFont(m_pFont);
    pClone->m_strLocID.Assign(m_strLocID.GetText());
    // The name is the string id, so "str_apple" becomes "str_apple_clone" and the clone's name
    // differs from the source's.
    pClone->m_strLocID.Append(u"_clone");
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Property interface -----------------------------------------------------------------------------

SEditParamField CGTextStringLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Alpha:
        return SEditParamField::Float(m_fAlpha);
    case EParam_FontName:
        return SEditParamField::String(m_strFontName);
    case EParam_LocID:
        return SEditParamField::String(m_strLocID);
    case EParam_TextWidth:
        return SEditParamField::Float(m_fTextWidth);
    // Both colours are missing here because SetParam and GetParam handle them directly as ARGB.
    case EParam_FontTextParams:
        return SEditParamField::Flags(m_dwFontTextParams, GELevel_TextParamFlags());
    case EParam_Counter:
        return SEditParamField::Int(m_nCounter);
    case EParam_ForceShowNumber:
        return SEditParamField::Bool(m_blForceShowNumber);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

bool CGTextStringLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    case EParam_FontColor:
    case EParam_GreyFontColor:
        // Colours change only the drawing, so nothing is laid out again.
        return GEParam_SetColor(value, nParam == EParam_FontColor ? m_dwFontColor : m_dwGreyFontColor);
    case EParam_FontTextParams:
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        RefreshText();
        return true;
    default:
        break;
    }
    // Position, alpha and counter go through the base without a new layout. If the base refuses a
    // value, nothing is laid out.
    if (!CGLevelObject::SetParam(pszName, value))
        return false;
    if (nParam == EParam_FontName || nParam == EParam_LocID || nParam == EParam_TextWidth)
        RefreshText();
    return true;
}

bool CGTextStringLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EParam_GreyFontColor:
        value.SetColorARGB(m_dwGreyFontColor);
        return true;
    default:
        return CGLevelObject::GetParam(pszName, value);
    }
}

} // namespace GE20
