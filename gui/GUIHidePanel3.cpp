/*
 * A container that slides between a hidden and an active position. Commands, clicks, mouse moves
 * and a countdown set the slide state, and Update moves m_fShowFactor toward 1 or 0 by fDt times
 * m_fHideSpeed. The factor places the panel between m_vPosHide and m_vPosActive and blends its
 * alpha the same way. Reaching open posts the show list and starts the m_fShowDelay countdown that
 * closes the panel again unless it is fixed. Reaching closed posts the hide command and the hide
 * list.
 */
#include "gui/GUIHidePanel3.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"

namespace GE20
{

CGUIHidePanel3::CGUIHidePanel3()
{
    m_nCLSID = EGUIClassID_HidePanel;
    m_strID.Assign(u"hidepanel_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
    // Both lists exist from construction, so posting and saving always have a list to use.
    GEGUI_EnsureMessageArray(m_pOnHideCmdMsgArray);
    GEGUI_EnsureMessageArray(m_pOnShowCmdMsgArray);
}

CGUIHidePanel3::~CGUIHidePanel3()
{
    // Inside the destructor only this class's Clear runs; it releases both lists before the
    // container clears its own part.
    CGUIHidePanel3::Clear();
}

void CGUIHidePanel3::Clear()
{
    GEGUI_ReleaseMessageArray(m_pOnHideCmdMsgArray);
    GEGUI_ReleaseMessageArray(m_pOnShowCmdMsgArray);
    CGUIContainer3::Clear();
}

// ---- The slide ----

void CGUIHidePanel3::SetShown(bool blShow)
{
    // Any explicit show or hide cancels a pending auto-hide, because Update counts down only while
    // the value is 0 or more.
    m_fShowTimeLeft = -1.0f;
    // A fixed panel that is already open stays open. A fixed panel in any other state opens
    // whatever blShow says; for example, SetShown(false) on a fixed, closed panel gives Opening.
    if (m_blFixed && m_nSlideState == EGUIHidePanelState_Open)
        return;
    m_nSlideState = m_blFixed || blShow ? EGUIHidePanelState_Opening : EGUIHidePanelState_Closing;
}

void CGUIHidePanel3::Toggle()
{
    m_fShowTimeLeft = -1.0f;
    if (m_blFixed)
    {
        if (m_nSlideState != EGUIHidePanelState_Open)
            m_nSlideState = EGUIHidePanelState_Opening;
        return;
    }
    // States are compared by sign: positive ones turn to Closing, negative ones turn to Opening,
    // and a state of 0 is left as is.
    if (m_nSlideState > 0)
        m_nSlideState = EGUIHidePanelState_Closing;
    else if (m_nSlideState < 0)
        m_nSlideState = EGUIHidePanelState_Opening;
}

void CGUIHidePanel3::OnOpened()
{
    GEGUI_PostMessageArray(m_pOnShowCmdMsgArray, this);
}

void CGUIHidePanel3::OnClosed()
{
    // The command is posted only when a system command or a user id is set.
    if (m_nOnHideSysCmdID != EGUISysCmd3_None || !m_strOnHideUserCmdID.IsEmpty())
    {
        // A copy: a handler of the message may change the panel.
        const CGString strUserCmdID(m_strOnHideUserCmdID);
        PostMessage(nullptr, c_nGUIMsg3_Command, m_nOnHideSysCmdID, GEGUI_TextOrNull(strUserCmdID), 0);
    }
    // Cleared while the message was handled, the panel has no list left to post.
    GEGUI_PostMessageArray(m_pOnHideCmdMsgArray, this);
}

void CGUIHidePanel3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    // The state at the start of the update decides what it does: the update that completes a slide
    // still puts the panel at its end position.
    const int nState = m_nSlideState;
    if (nState == EGUIHidePanelState_Opening)
    {
        // With m_fHideSpeed 2 and fDt 0.1, the factor rises by 0.2 per update, so it goes from 0
        // to 1 in five updates.
        m_fShowFactor += fDt * m_fHideSpeed;
        if (m_fShowFactor >= 1.0f)
        {
            m_fShowFactor = 1.0f;
            m_nSlideState = EGUIHidePanelState_Open;
            // This starts the auto-hide countdown that the update's else-branch runs down.
            m_fShowTimeLeft = m_fShowDelay;
            OnOpened();
        }
    }
    else if (nState == EGUIHidePanelState_Closing)
    {
        m_fShowFactor -= fDt * m_fHideSpeed;
        if (m_fShowFactor <= 0.0f)
        {
            m_fShowFactor = 0.0f;
            m_nSlideState = EGUIHidePanelState_Closed;
            OnClosed();
        }
    }

    if (nState == EGUIHidePanelState_Opening || nState == EGUIHidePanelState_Closing ||
        nState == EGUIHidePanelState_Idle)
    {
        // With a factor of 0.25, the panel sits a quarter of the way from m_vPosHide to
        // m_vPosActive. Open and Closed panels are not moved here.
        m_vPos = m_vPosActive * m_fShowFactor + m_vPosHide * (1.0f - m_fShowFactor);
    }
    else if (!m_blFixed && m_fShowTimeLeft >= 0.0f)
    {
        m_fShowTimeLeft -= fDt;
        // SetShown resets the countdown to -1, so the hide fires once per opening.
        if (m_fShowTimeLeft <= 0.0f)
            SetShown(false);
    }
    // Children are updated after the panel's own position has been set.
    CGUIContainer3::Update(fDt);
}

bool CGUIHidePanel3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                      const WCHAR* pszUserCmdID, int nFlags)
{
    if (nMsgID == c_nGUIMsg3_Command)
    {
        // Addressed by name, the command is this panel's only when its id is that name.
        if (pszCtrlID && m_strID.Compare(pszCtrlID) != 0)
            return false;
        switch (nSysCmdID)
        {
        case EGUISysCmd3_FixHidePanel:
            // A non-zero nFlags fixes the panel and opens it. Zero unfixes it, and SetShown(false)
            // then starts it closing.
            m_blFixed = nFlags != 0;
            SetShown(m_blFixed);
            return true;
        case EGUISysCmd3_Show:
            // Skipped when already open, because SetShown would cancel the running auto-hide
            // countdown.
            if (m_nSlideState != EGUIHidePanelState_Open)
                SetShown(true);
            return true;
        case EGUISysCmd3_Hide:
            // Skipped when already closed. Otherwise Closing at factor 0 would complete on the
            // next update and post the hide messages again.
            if (m_nSlideState != EGUIHidePanelState_Closed)
                SetShown(false);
            return true;
        case EGUISysCmd3_InvertShowHide:
            Toggle();
            return true;
        default:
            break;
        }
    }
    // Other messages, and commands not handled above, go to CGUIControl3.
    return CGUIControl3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

// ---- Input and alpha ----

int CGUIHidePanel3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIContainer3::OnLButtonDown(x, y, dwKeys);
    // The container handles the click first; the panel reacts only when it reports a hit. When
    // both mask bits are set, the invert bit wins.
    if (nResult & EGUIInputResult_Hit)
    {
        if (m_nUIMask & EGUIHidePanelUIMask_LBtnInvert)
            Toggle();
        else if (m_nUIMask & EGUIHidePanelUIMask_LBtnActivate)
            SetShown(true);
    }
    return nResult;
}

int CGUIHidePanel3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIContainer3::OnMouseMove(x, y, dwKeys);
    if ((m_nUIMask & EGUIHidePanelUIMask_MoveActivate) && (nResult & EGUIInputResult_Hit))
        SetShown(true);
    return nResult;
}

float CGUIHidePanel3::GetWorldAlpha()
{
    // With a factor of 0.5, m_fAlphaHide 0.2 and m_fAlphaActive 1, the slide alpha is 0.6, which
    // then scales the control's own world alpha.
    const float fSlideAlpha = (1.0f - m_fShowFactor) * m_fAlphaHide + m_fShowFactor * m_fAlphaActive;
    return CGUIControl3::GetWorldAlpha() * fSlideAlpha;
}

// ---- Record and copies ----

bool CGUIHidePanel3::Save(CGFile& file)
{
    if (!CGUIContainer3::Save(file))
        return false;
    CGRecordWriter out(file);
    // Load reads these fields in this order and gates the later ones on the version, so new fields
    // belong at the end.
    out.Int(HIDE_PANEL_RECORD_VERSION).Vector3(m_vPosActive).Vector3(m_vPosHide);
    out.Float(m_fHideSpeed).Float(m_fShowDelay).Byte(m_blFixed).Float(m_fAlphaActive).Float(m_fAlphaHide);
    out.Int(m_nOnHideSysCmdID).String(m_strOnHideUserCmdID).Byte(m_blFirstHide).Dword(m_nUIMask);
    // Also folds the list save's result into the writer, so Ok reports it too.
    out.Also(GEGUI_SaveMessageArrayField(file, m_pOnHideCmdMsgArray));
    out.Also(GEGUI_SaveMessageArrayField(file, m_pOnShowCmdMsgArray));
    return out.Ok();
}

bool CGUIHidePanel3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIContainer3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nRead = 1;
    GERecord_ReadInt(file, nRead);
    // For example, a stored -1 becomes 4294967295 and passes every version check below.
    const auto nVersion = static_cast<std::uint32_t>(nRead); // versions compare unsigned
    GERecord_ReadValue(file, m_vPosActive);
    GERecord_ReadValue(file, m_vPosHide);
    GERecord_ReadFloat(file, m_fHideSpeed);
    GERecord_ReadFloat(file, m_fShowDelay);
    GERecord_ReadBool(file, m_blFixed);
    // Older records leave the alpha fields as they were before the call.
    if (nVersion >= 2)
    {
        GERecord_ReadFloat(file, m_fAlphaActive);
        GERecord_ReadFloat(file, m_fAlphaHide);
    }
    if (nVersion >= 3)
    {
        GERecord_ReadInt(file, m_nOnHideSysCmdID);
        m_strOnHideUserCmdID.Read(file);
    }
    if (nVersion >= 4)
        GERecord_ReadBool(file, m_blFirstHide);
    if (nVersion >= 5)
    {
        GERecord_ReadDword(file, m_nUIMask);
        // A list claiming more messages than the file holds leaves the rest out of step: refused.
        if (!GEGUI_LoadMessageArrayField(file, m_pOnHideCmdMsgArray) ||
            !GEGUI_LoadMessageArrayField(file, m_pOnShowCmdMsgArray))
            return false;
    }
    // A loaded panel starts sliding toward shown unless m_blFirstHide is set; a fixed panel opens
    // either way.
    SetShown(!m_blFirstHide);
    return true;
}

CGUIControl3* CGUIHidePanel3::Clone()
{
    return GEGUI_CloneAs<CGUIHidePanel3>(this);
}

void CGUIHidePanel3::CopyFrom(CGUIControl3* pOther)
{
    // A null source is ignored. Any control contributes its container part, but the panel fields
    // are copied only from a source whose class id is HidePanel.
    if (!pOther)
        return;
    CGUIContainer3::CopyFrom(pOther);
    if (pOther->m_nCLSID != EGUIClassID_HidePanel)
        return;
    auto* pPanel = static_cast<CGUIHidePanel3*>(pOther);
    m_vPosActive = pPanel->m_vPosActive;
    m_vPosHide = pPanel->m_vPosHide;
    m_blFixed = pPanel->m_blFixed;
    m_fHideSpeed = pPanel->m_fHideSpeed;
    m_fShowDelay = pPanel->m_fShowDelay;
    m_fAlphaActive = pPanel->m_fAlphaActive;
    m_fAlphaHide = pPanel->m_fAlphaHide;
    m_nOnHideSysCmdID = pPanel->m_nOnHideSysCmdID;
    m_strOnHideUserCmdID.Assign(pPanel->m_strOnHideUserCmdID);
    m_blFirstHide = pPanel->m_blFirstHide;
    GEGUI_CopyMessageArray(m_pOnHideCmdMsgArray, pPanel->m_pOnHideCmdMsgArray);
    GEGUI_CopyMessageArray(m_pOnShowCmdMsgArray, pPanel->m_pOnShowCmdMsgArray);
}

} // namespace GE20
