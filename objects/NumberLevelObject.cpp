/*
 * An integer level object kept between a minimum and a maximum, shown as decimal text with a font
 * taken from its frame by name, which compares itself once with a target and switches its match
 * flags to match. SetValue is the single path for every change: it clamps, rebuilds and measures
 * the text, then compares only while m_blCompared is false and sets it. Counter events clear that
 * guard first, so each event compares again; edits and RefreshValue leave it as it is.
 * RefreshValue fetches the font and re-runs SetValue, after loading and after edits to the font or
 * anchors.
 */
#include "objects/NumberLevelObject.h"

#include <cstdint>

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CounterEvent.h"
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

// Field numbers in the same order as the rows of s_Entries that follow the group opening row;
// FindField, SetParam and GetParam switch on them.
enum EParam
{
    EParam_Pos = 1,
    EParam_Alpha,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_MinValue,
    EParam_MaxValue,
    EParam_Value,
    EParam_TrueValue,
};

const SEditParamEntry s_Entries[] = {
    {u"Number Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_nMinValue", EGParamType_Int, u"Min value"},
    {u"m_nMaxValue", EGParamType_Int, u"Max value"},
    {u"m_nValue", EGParamType_Int, u"Value"},
    {u"m_nTrueValue", EGParamType_Int, u"True Value"},
    {u"__Number Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Set on by the constructor and also made available, so the object starts enabled and visible.
constexpr DWORD NUMBER_FLAGS = EGLevObjFlag_Enable | EGLevObjFlag_Visible;

} // namespace

GE_PARAM_LIST_IMPL(CGNumberLevelObject, CGPlacedTextLevelObject, s_Table);

CGNumberLevelObject::CGNumberLevelObject() : CGPlacedTextLevelObject(3)
{
    m_nCLSID = EGLevObjClass_Number;
    m_nFlags |= NUMBER_FLAGS;
    // The match flags must be available, because SetValue only switches bits within
    // m_nAvailableFlags & MATCH_FLAGS.
    m_nAvailableFlags |= NUMBER_FLAGS | MATCH_FLAGS;
}

CGNumberLevelObject::~CGNumberLevelObject()
{
    // The qualified call runs this class's Clear even from the destructor, where a further
    // override would no longer apply.
    CGNumberLevelObject::Clear();
}

void CGNumberLevelObject::Clear()
{
    GERef_Reset(m_pFont);
    m_nValue = 0;
    m_nMinValue = 0;
    m_nMaxValue = 9;
    // With the default bounds 0..9 the value can never equal -1, so a fresh object's comparison
    // always clears the match flags.
    m_nTrueValue = -1;
    m_blCompared = false;
    m_dwFontColor = 0xFFFFFFFF;
    m_dwFontTextParams = 3;
    CGLevelObject::Clear();
}

// ---- Value ------------------------------------------------------------------------------------------

void CGNumberLevelObject::SetValue(int nValue)
{
    // The maximum is applied last, so it wins over a higher minimum: bounds 5..3 turn 1 into 5 and
    // then into 3; bounds 0..9 turn 12 into 9.
    if (nValue < m_nMinValue)
        nValue = m_nMinValue;
    if (nValue > m_nMaxValue)
        nValue = m_nMaxValue;
    m_nValue = nValue;
    m_strText.Clear();
    m_strText.AppendInt(m_nValue);
    // Without a font the text rectangle keeps its previous size.
    if (m_pFont)
        m_rcText = GELevel_MeasureTextLine(*m_pFont, m_strText.GetText());
    // Only the first call after the guard is cleared compares; later calls still clamp and redraw
    // the text.
    if (m_blCompared)
        return;
    m_blCompared = true;
    const DWORD dwSwitchable = m_nAvailableFlags & MATCH_FLAGS;
    if (m_nValue == m_nTrueValue)
    {
        // Only bits that were off are set and reported, so OnFlagsChanged hears nothing set when
        // the flags already matched.
        const DWORD dwSet = dwSwitchable & ~m_nFlags;
        m_nFlags |= dwSet;
        OnFlagsChanged(dwSet, 0);
    }
    else
    {
        // Only bits that were on are cleared and reported.
        const DWORD dwCleared = dwSwitchable & m_nFlags;
        m_nFlags &= ~dwCleared;
        OnFlagsChanged(0, dwCleared);
    }
}

void CGNumberLevelObject::RefreshValue()
{
    // Outside a level frame nothing happens, not even SetValue.
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    if (!pFrame)
        return;
    // The frame answers with a reference of its own.
    CGImgFontR* pFont = pFrame->GetFont(m_strFontName.GetText());
    // The frame's reference is dropped only after SetFont has been given the font.
    SetFont(pFont);
    GERef_Reset(pFont);
    // Re-applies the current value so the text is measured with the new font and the bounds are
    // applied again.
    SetValue(m_nValue);
}

bool CGNumberLevelObject::OnEvent(CGEvent* pEvent)
{
    // A null event or any event other than a counter event goes to the base class.
    if (!pEvent || pEvent->GetEventID() != EGEventID_Counter)
        return CGLevelObject::OnEvent(pEvent);
    pEvent->SetProcessed(true);
    // Clearing the guard makes the new value compare again with the target.
    m_blCompared = false;
    // The counter's result is clamped by SetValue: a value of 8 with 3 added becomes 11 and is
    // shown as 9.
    SetValue(static_cast<CGCounterEvent*>(pEvent)->AddTo(m_nValue));
    return true;
}

// ---- Place and drawing ------------------------------------------------------------------------------

bool CGNumberLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pFont)
        return false;
    // PushTextMatrix here is paired with the PopWorldMatrix below, so the renderer's matrix stack
    // is balanced after each draw.
    PushTextMatrix(pRenderer);
    // The text is drawn at the origin of the text matrix, in the font colour faded by FadedColor.
    m_pFont->DrawText(pRenderer, m_strText.GetText(), 0, 0.0f, 0.0f, 0.0f, FadedColor(m_dwFontColor),
                      m_dwFontTextParams);
    pRenderer->PopWorldMatrix();
    return true;
}

// ---- Record and copy --------------------------------------------------------------------------------

bool CGNumberLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The field order must match LoadBinary exactly, since the record has no field tags.
    out.Int(VERSION).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_nOBJID);
    out.Dword(m_dwFontColor).Dword(m_dwFontTextParams);
    // The compared byte comes last; LoadBinary reads it only when the version is 2 or higher.
    out.Int(m_nMinValue).Int(m_nMaxValue).Int(m_nValue).Int(m_nTrueValue).Byte(m_blCompared);
    return out.Ok();
}

bool CGNumberLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // If the version cannot be read, it is taken as 1.
    std::int32_t nVersion = 1;
    if (!in.Int(nVersion).Ok())
        nVersion = 1;
    in.Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_nOBJID);
    in.Dword(m_dwFontColor).Dword(m_dwFontTextParams);
    in.Int(m_nMinValue).Int(m_nMaxValue).Int(m_nValue).Int(m_nTrueValue);
    if (nVersion >= 2)
        in.Byte(m_blCompared);
    // Runs after every field is read, so the font, text and comparison follow the loaded name,
    // bounds and value; a loaded guard of true skips the comparison.
    RefreshValue();
    return in.Ok();
}

CGLevelObject* CGNumberLevelObject::Clone()
{
    // The clone starts from the constructor's defaults, and only the fields copied below differ
    // from them.
    auto* pClone = new CGNumberLevelObject;
    pClone->m_nOBJID.Assign(m_nOBJID.GetText());
    // The clone gets a distinct name: "number_1" becomes "number_1_clone".
    pClone->m_nOBJID.Append(u"_clone");
    pClone->m_fAlpha = m_fAlpha;
    pClone->m_strFontName.Assign(m_strFontName.GetText());
    pClone->m_strText = m_strText;
    pClone->m_rcText = m_rcText;
    pClone->m_dwFontColor = m_dwFontColor;
    pClone->m_dwFontTextParams = m_dwFontTextParams;
    pClone->m_nValue = m_nValue;
    pClone->m_nTrueValue = m_nTrueValue;
    pClone->m_nMinValue = m_nMinValue;
    pClone->m_nMaxValue = m_nMaxValue;
    // The clone gets the same font object through SetFont rather than looking it up in a frame.
    pClone->SetFont(m_pFont);
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Property interface -----------------------------------------------------------------------------

SEditParamField CGNumberLevelObject::FindField(LPCWSTR pszName)
{
    // The font colour has no field here; GetParam and SetParam handle it directly, and other names
    // fall through to the base class.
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
    case EParam_MinValue:
        return SEditParamField::Int(m_nMinValue);
    case EParam_MaxValue:
        return SEditParamField::Int(m_nMaxValue);
    case EParam_Value:
        return SEditParamField::Int(m_nValue);
    case EParam_TrueValue:
        return SEditParamField::Int(m_nTrueValue);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

bool CGNumberLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    // Needs no refresh, because Render reads the colour on every draw.
    case EParam_FontColor:
        return GEParam_SetColor(value, m_dwFontColor);
    case EParam_FontTextParams:
        // The anchors change where the text sits, so the text is refreshed with them.
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        RefreshValue();
        return true;
    default:
        break;
    }
    // Other fields are written by the base class, and the follow-up below runs only when it
    // accepts the value.
    if (!CGLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_FontName:
        // A new font name takes effect only through RefreshValue, which fetches the font from the
        // frame.
        RefreshValue();
        break;
    case EParam_MinValue:
    case EParam_MaxValue:
    case EParam_Value:
    case EParam_TrueValue:
        // Clamps the value again under the new bounds; the guard is not cleared, so an edit
        // compares only if no comparison has been made yet.
        SetValue(m_nValue);
        break;
    default:
        break;
    }
    return true;
}

bool CGNumberLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Only the font colour is answered here, as ARGB.
    if (s_Table.IndexOf(pszName) != EParam_FontColor)
        return CGLevelObject::GetParam(pszName, value);
    value.SetColorARGB(m_dwFontColor);
    return true;
}

} // namespace GE20
