/*
 * Implements a static text that shows one message in a band across a screen area and fades it in
 * and out. Editor properties map to fields by their positions in s_Table; changing the viewport,
 * the anchor or a margin calls RecalcLayout, which sizes the text area and then runs the static
 * text's layout. Messages arrive through OnChanelCmd, which sets the text id and calls SetText,
 * and SetText chooses the next bar state. Update advances that state each frame, and GetFadeFactor
 * turns it into the factor that GetWorldAlpha multiplies into the base alpha.
 */
#include "gui/GUIBlackBar3.h"

#include <cmath>
#include <iterator>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/CmdStringChanelData.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Black Bar properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcViewport", EGParamType_Rect, u"Screen Area"},
    {u"m_nAnchor", EGParamType_Enum, u"Anchor"},
    {u"m_nMarginLeft", EGParamType_Int, u"Margin Left"},
    {u"m_nMarginRight", EGParamType_Int, u"Margin Right"},
    {u"m_nMarginTop", EGParamType_Int, u"Margin Top"},
    {u"m_nMarginBottom", EGParamType_Int, u"Margin Bottom"},
    {u"m_fShowTime", EGParamType_Float, u"Show Time"},
    {u"m_fAppearTime", EGParamType_Float, u"Appear Time"},
    {u"m_fDisappearTime", EGParamType_Float, u"Disappear Time"},
    {u"__Black Bar properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Each value equals its entry's position in s_Entries (Viewport at 1 through DisappearTime at 9),
// because IndexOf results are switched on directly. The group markers at 0 and 10 fall to the
// default case, so reordering the table means renumbering this enum.
enum EParam
{
    EParam_Viewport = 1,
    EParam_Anchor,
    EParam_MarginLeft,
    EParam_MarginRight,
    EParam_MarginTop,
    EParam_MarginBottom,
    EParam_ShowTime,
    EParam_AppearTime,
    EParam_DisappearTime,
};

const LPCWSTR s_AnchorNames[] = {u"Top", u"Bottom"};
const int s_AnchorValues[] = {EGBlackBarAnchor_Top, EGBlackBarAnchor_Bottom};

bool IsAnchor(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nAnchor");
}

} // namespace

// Sets the class id and the "blackbar_" id prefix, and adds EGUICtrlFlags_WantTU to the flags the
// base set.
CGUIBlackBar3::CGUIBlackBar3()
{
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
    m_nCLSID = EGUIClassID_BlackBar;
    m_strID.Assign(u"blackbar_");
}

CGUIBlackBar3::~CGUIBlackBar3()
{
    CGUIStaticText3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIBlackBar3, CGUIStaticText3, s_Table);

bool CGUIBlackBar3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // A listed name whose value type does not fit changes nothing; an unlisted name goes to the
    // static text.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIStaticText3::SetParam(pszName, value);
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    // The anchor and the four margins share one tail: the case picks the field, the value is
    // stored through this pointer and the layout is recomputed. The three times need no layout and
    // return at once.
    int* pnLayoutField = nullptr;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Viewport:
        m_rcViewport = value.GetRect();
        RecalcLayout();
        return true;
    case EParam_Anchor:
        pnLayoutField = &m_nAnchor;
        break;
    case EParam_MarginLeft:
        pnLayoutField = &m_nMarginLeft;
        break;
    case EParam_MarginRight:
        pnLayoutField = &m_nMarginRight;
        break;
    case EParam_MarginTop:
        pnLayoutField = &m_nMarginTop;
        break;
    case EParam_MarginBottom:
        pnLayoutField = &m_nMarginBottom;
        break;
    case EParam_ShowTime:
        m_fShowTime = value.m_fValue;
        return true;
    case EParam_AppearTime:
        m_fAppearTime = value.m_fValue;
        return true;
    case EParam_DisappearTime:
        m_fDisappearTime = value.m_fValue;
        return true;
    default:
        return false; // the group entries have no value
    }
    *pnLayoutField = value.m_nValue;
    RecalcLayout();
    return true;
}

bool CGUIBlackBar3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Unlike SetParam, this does not check the table first; any index outside 1 to 9 goes to the
    // static text.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Viewport:
        value.SetRect(m_rcViewport);
        return true;
    case EParam_Anchor:
        value.SetInt(m_nAnchor);
        return true;
    case EParam_MarginLeft:
        value.SetInt(m_nMarginLeft);
        return true;
    case EParam_MarginRight:
        value.SetInt(m_nMarginRight);
        return true;
    case EParam_MarginTop:
        value.SetInt(m_nMarginTop);
        return true;
    case EParam_MarginBottom:
        value.SetInt(m_nMarginBottom);
        return true;
    case EParam_ShowTime:
        value.SetFloat(m_fShowTime);
        return true;
    case EParam_AppearTime:
        value.SetFloat(m_fAppearTime);
        return true;
    case EParam_DisappearTime:
        value.SetFloat(m_fDisappearTime);
        return true;
    default:
        return CGUIStaticText3::GetParam(pszName, value);
    }
}

int CGUIBlackBar3::GetEnumCount(LPCWSTR pszName)
{
    // Only m_nAnchor is answered here, with 2 choices; every other name keeps the static text's
    // enums.
    return IsAnchor(pszName) ? static_cast<int>(std::size(s_AnchorValues))
                             : CGUIStaticText3::GetEnumCount(pszName);
}

int CGUIBlackBar3::GetEnumValueType(LPCWSTR pszName)
{
    return IsAnchor(pszName) ? EGParamType_Int : CGUIStaticText3::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIBlackBar3::GetEnumNames(LPCWSTR pszName)
{
    return IsAnchor(pszName) ? s_AnchorNames : CGUIStaticText3::GetEnumNames(pszName);
}

const int* CGUIBlackBar3::GetEnumValues(LPCWSTR pszName)
{
    return IsAnchor(pszName) ? s_AnchorValues : CGUIStaticText3::GetEnumValues(pszName);
}

// ---- Record and copies ----

bool CGUIBlackBar3::Save(CGFile& file)
{
    // The static text's record comes first. The five ints are written in the same order that
    // Load's loop reads them.
    if (!CGUIStaticText3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(BLACK_BAR_RECORD_VERSION).Rect(m_rcViewport);
    for (int nValue : {m_nAnchor, m_nMarginLeft, m_nMarginRight, m_nMarginTop, m_nMarginBottom})
        out.Int(nValue);
    out.Float(m_fShowTime).Float(m_fAppearTime).Float(m_fDisappearTime);
    return out.Ok();
}

bool CGUIBlackBar3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIStaticText3::Load(file, pRenderer, pSndManager))
        return false;
    // The version is read only to step past it; every field is read whatever its value.
    std::int32_t nVersion = BLACK_BAR_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadValue(file, m_rcViewport);
    for (int* pnValue : {&m_nAnchor, &m_nMarginLeft, &m_nMarginRight, &m_nMarginTop, &m_nMarginBottom})
        GERecord_ReadInt(file, *pnValue);
    GERecord_ReadFloat(file, m_fShowTime);
    GERecord_ReadFloat(file, m_fAppearTime);
    GERecord_ReadFloat(file, m_fDisappearTime);
    return true;
}

CGUIControl3* CGUIBlackBar3::Clone()
{
    return GEGUI_CloneAs<CGUIBlackBar3>(this);
}

void CGUIBlackBar3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIStaticText3::CopyFrom(pOther);
    // The class id check guards the static_cast, so a control of another class contributes only
    // its static text part. The bar state and timers are not copied.
    if (pOther->m_nCLSID != EGUIClassID_BlackBar)
        return;
    auto* pBar = static_cast<CGUIBlackBar3*>(pOther);
    m_rcViewport = pBar->m_rcViewport;
    m_nAnchor = pBar->m_nAnchor;
    m_nMarginLeft = pBar->m_nMarginLeft;
    m_nMarginRight = pBar->m_nMarginRight;
    m_nMarginTop = pBar->m_nMarginTop;
    m_nMarginBottom = pBar->m_nMarginBottom;
    m_fShowTime = pBar->m_fShowTime;
    m_fAppearTime = pBar->m_fAppearTime;
    m_fDisappearTime = pBar->m_fDisappearTime;
}

// ---- Layout and text ----

void CGUIBlackBar3::RecalcLayout()
{
    // The margins shrink the area sideways before SetTextArea, and GetTextHeight is read only
    // afterwards. For a viewport from 0 to 1024 with margins of 5, the text spans 5 to 1019. With
    // the top anchor, m_nMarginTop 5, m_nBackMarginV 4 and a height of 20, the text runs from 9 to
    // 29. Any other anchor keeps the vertical extent SetTextArea set.
    CGRect rcArea = m_rcViewport;
    rcArea.left += static_cast<float>(m_nMarginLeft);
    rcArea.right -= static_cast<float>(m_nMarginRight);
    SetTextArea(rcArea);
    const float fHeight = static_cast<float>(GetTextHeight());
    if (m_nAnchor == EGBlackBarAnchor_Top)
    {
        m_rcTextArea.top =
            m_rcViewport.top + static_cast<float>(m_nMarginTop) + static_cast<float>(m_nBackMarginV);
        m_rcTextArea.bottom = m_rcTextArea.top + fHeight;
    }
    else if (m_nAnchor == EGBlackBarAnchor_Bottom)
    {
        m_rcTextArea.bottom =
            m_rcViewport.bottom - static_cast<float>(m_nMarginBottom) - static_cast<float>(m_nBackMarginV);
        m_rcTextArea.top = m_rcTextArea.bottom - fHeight;
    }
    // The base layout runs last, so it works from the text area set here.
    CGUIStaticText3::RecalcLayout();
}

bool CGUIBlackBar3::SetText(const WCHAR* pszKey)
{
    // The layout is redone only when the text was shown; the state below is chosen from m_strText
    // either way.
    const bool blShown = ShowLocalizedText(pszKey);
    if (blShown)
        RecalcLayout();
    // An empty text starts the fade-out from any state, even idle. A text that arrives while
    // showing only restarts the show time. From idle, appearing or disappearing the bar turns to
    // appearing with m_fFadeTime kept, so 0.2 s into a fade-out it appears with 0.2 of its 0.75 s
    // already done. The visible flag is set here, the reverse of the call Update makes when the
    // fade-out ends.
    if (m_strText.IsEmpty())
    {
        m_nBarState = EGBlackBarState_Disappearing;
    }
    else if (m_nBarState == EGBlackBarState_Showing)
    {
        m_fShownTime = 0.0f;
    }
    else
    {
        m_nBarState = EGBlackBarState_Appearing;
        ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
    }
    return blShown;
}

bool CGUIBlackBar3::OnChanelCmd(CGChanelData* pData)
{
    if (!pData || pData->GetKind() != EGChanelKind_CmdString)
        return false;
    // The text id is stored before SetText because laying out shows the text of the text id again.
    // SetText receives a pointer into the local copy, not into m_strTextID.
    m_strTextID.Assign(static_cast<CGCmdStringChanelData*>(pData)->m_strCmd);
    const CGString strKey(m_strTextID);
    return SetText(strKey.GetText());
}

// ---- Time and fading ----

void CGUIBlackBar3::Update(float fDt)
{
    // keepAlive is held for the whole update, across the base update and the state step.
    const CGUIKeepAlive keepAlive(this);
    CGUIStaticText3::Update(fDt);
    // Each phase resets its timers when it ends, so any time past a limit is dropped. The tests
    // are inclusive, so a time of 0 ends its phase on the first update. With a 0.75 s appear time
    // and steps of 0.25 s, the bar turns to showing on the third update.
    switch (m_nBarState)
    {
    case EGBlackBarState_Appearing:
        m_fFadeTime += fDt;
        if (m_fAppearTime <= m_fFadeTime)
        {
            m_nBarState = EGBlackBarState_Showing;
            m_fFadeTime = m_fShownTime = 0.0f;
        }
        break;
    case EGBlackBarState_Showing:
        m_fShownTime += fDt;
        if (m_fShowTime <= m_fShownTime)
        {
            m_nBarState = EGBlackBarState_Disappearing;
            m_fFadeTime = m_fShownTime = 0.0f;
        }
        break;
    case EGBlackBarState_Disappearing:
        m_fFadeTime += fDt;
        if (m_fFadeTime >= m_fDisappearTime)
        {
            // The bar hides only when the fade-out ends, so the fade is drawn while the bar is
            // still visible.
            ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
            m_nBarState = EGBlackBarState_Idle;
            m_fFadeTime = m_fShownTime = 0.0f;
        }
        break;
    default:
        break;
    }
}

float CGUIBlackBar3::GetFadeFactor() const
{
    // A quotient that is not a number (a fade time of 0 at its start) counts as the end of the fade.
    switch (m_nBarState)
    {
    case EGBlackBarState_Appearing:
    {
        // 0.3 s of a 0.75 s fade-in gives 0.4. An appear time of 0 after some time has passed
        // gives infinity, which is over 1, so the factor is 1.
        const float fDone = m_fFadeTime / m_fAppearTime;
        return std::isnan(fDone) || fDone > 1.0f ? 1.0f : fDone;
    }
    case EGBlackBarState_Disappearing:
    {
        // The factor counts down: 0.2 s of a 0.5 s fade-out gives 0.6, and past the end it is 0.
        const float fDone = m_fFadeTime / m_fDisappearTime;
        return std::isnan(fDone) || fDone > 1.0f ? 0.0f : 1.0f - fDone;
    }
    default:
        return 1.0f;
    }
}

float CGUIBlackBar3::GetWorldAlpha()
{
    // A base alpha of 0.8 at a fade factor of 0.4 gives 0.32.
    return CGUIStaticText3::GetWorldAlpha() * GetFadeFactor();
}

CGRect CGUIBlackBar3::GetBackRect() const
{
    // A text area from 9 to 29 with m_nBackMarginV 4 gives a back rectangle from 5 to 33, whose
    // top meets the viewport top plus m_nMarginTop. z is taken from the text area.
    const float fMarginV = static_cast<float>(m_nBackMarginV);
    return CGRect(m_rcViewport.left, m_rcTextArea.top - fMarginV, m_rcViewport.right,
                  m_rcTextArea.bottom + fMarginV, m_rcTextArea.z);
}

} // namespace GE20
