/*
 * Shared behaviour of every level object: the frame and parent links, the alpha and scale fades,
 * the pulse, cursor and dialog choices, and event sending. Flag changes go through ChangeFlags,
 * which masks them with the available set and hands the newly set and cleared bits to
 * OnFlagsChanged. That starts fades when Visible turns on or off and runs one OnTimeUpdate at
 * once. OnTimeUpdate advances the fades and StepPulse once per tick stamp and ends each phase with
 * another ChangeFlags, so a scale fade-out passes into an alpha fade-out. Position, matrix and
 * alpha come from the holder.
 */
#include "level/LevelObject.h"

#include "core/WorkBudget.h"
#include "level/EventArray.h"
#include "level/EventListSend.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "platform/WinText.h"

namespace GE20
{

CGLevelObject::CGLevelObject() = default;

CGLevelObject::~CGLevelObject()
{
    CGLevelObject::Clear();
}

// Resetting the links drops the references they hold. Current alpha, scale, pulse count, update
// stamp and user flags are left as they are.
void CGLevelObject::Clear()
{
    GERef_Reset(m_pParentObject);
    GERef_Reset(m_pFrame);
    m_vInitialPos.Set(-10000.0f, -10000.0f, 0.0f);
    m_fMinAlphaValue = 0.0f;
    m_fMaxAlphaValue = 1.0f;
    m_nInventoryCategory = EGLevObjInventoryCategory_Default;
    m_nFlags = 0;
    m_fVibroTime = 0.0f;
    m_vHintPos.Set(0.0f, 0.0f, 0.0f);
    m_blHintPosEnable = false;
    m_nAvailableFlags = GELEVOBJ_DEFAULT_AVAILABLE;
}

bool CGLevelObject::SetFrame(IGLVCAPI* pFrame)
{
    GERef_Set(m_pFrame, pFrame);
    return pFrame != nullptr;
}

bool CGLevelObject::SetParentObject(CGLevelObject* pParent)
{
    GERef_Set(m_pParentObject, pParent);
    return pParent != nullptr;
}

// The parent container wins over the frame, so an object inside a container takes its position,
// matrix and alpha from the container even when its frame link is also set.
IGLVCAPI* CGLevelObject::Holder() const
{
    if (m_pParentObject)
        return m_pParentObject;
    return m_pFrame;
}

IGLVCAPI* CGLevelObject::GetParent()
{
    return GERef_Get(Holder());
}

void CGLevelObject::GetWorldPos(CGVector3& vOut)
{
    if (IGLVCAPI* pHolder = Holder())
        pHolder->GetWorldPos(vOut);
    else
        vOut.Set(0.0f, 0.0f, 0.0f);
}

bool CGLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    IGLVCAPI* pHolder = Holder();
    // Without a holder the call short-circuits and leaves mtxOut untouched.
    return pHolder && pHolder->GetWorldMatrix(mtxOut);
}

CGLevelObject* CGLevelObject::FindObjectByPath(LPCWSTR pszPath)
{
    // It only compares this object's own name through GEParams_NameEquals; the base has no
    // children to search, so a deeper path misses.
    return GEParams_NameEquals(GetName(), pszPath) ? GERef_Get(this) : nullptr;
}

float CGLevelObject::GetAlpha()
{
    // For example, an alpha factor of 0.5, a current alpha of 0.8 and a holder at 0.5 give 0.2. A
    // detached object gives 0.4, whatever its holder shows.
    float fAlpha = m_fAlphaFactor * m_fCurAlpha;
    if ((m_nFlags & EGLevObjFlag_Detached) == 0)
        if (IGLVCAPI* pHolder = Holder())
            fAlpha *= pHolder->GetAlpha();
    return fAlpha;
}

bool CGLevelObject::ListOutputVariables(CGStringArray& arrNames)
{
    CGString strName(u"OnSetObjToCursor_");
    strName.Append(GetName());
    arrNames.AppendString(strName.GetText());
    // One name is always appended before the count is checked, so the answer is true. An object
    // named Key adds OnSetObjToCursor_Key.
    return arrNames.GetCount() > 0;
}

bool CGLevelObject::UpdateMouseCursor(float, float, DWORD)
{
    // Both the ChangeMouseCursor flag and a frame link are needed. The pointer position and keys
    // are not used here.
    if ((m_nFlags & EGLevObjFlag_ChangeMouseCursor) == 0 || !m_pFrame)
        return false;
    if (m_nFlags & EGLevObjFlag_Enable)
    {
        SelectFrameCursor(m_strMouseCur);
        return true;
    }
    // A disabled object without a disabled cursor name selects nothing and answers false.
    if (m_strMouseCurDisable.IsEmpty())
        return false;
    SelectFrameCursor(m_strMouseCurDisable);
    return true;
}

void CGLevelObject::SelectFrameCursor(const CGString& strName)
{
    // The cursor is selected only when GELevel_AsLevelFrame accepts the frame link as a level
    // frame; any other holder is passed over.
    if (CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame))
        pFrame->SelectMouseCursorStr(strName);
}

CGLogicVM* CGLevelObject::GetLogicVM()
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    return pFrame ? pFrame->GetLogicVM() : nullptr;
}

bool CGLevelObject::SendEvents(CGEventArray* pEvents)
{
    CGLogicVM* pVM = GetLogicVM();
    if (!pVM)
        return false;
    // The events may take this object out of its frame and clear it: nothing of it is read after this.
    if (pEvents)
    {
        SGEventListSend how(GELevel_AsLevelFrame(m_pFrame));
        how.pCurrentObject = this;
        GELevel_SendEventList(pVM, pEvents->m_arrEvents, how);
    }
    // pVM is a local holding the reference GetLogicVM gave, so it can still be released after the
    // events have cleared this object. A null pEvents still answers true once a VM exists.
    pVM->Release();
    return true;
}

DWORD CGLevelObject::ChangeFlags(DWORD dwOn, DWORD dwOff)
{
    const DWORD dwOld = m_nFlags;
    // Example: with available flags 0b0110, old flags 0b0001, on 0b1100 and off 0b0100, the result
    // is (0b0001|0b0100)&~0b0100 = 0b0001. Bit 3 is not available, bit 2 is asked both ways and
    // ends off, and bit 0, though not available, stays as it was.
    m_nFlags = (dwOld | (dwOn & m_nAvailableFlags)) & ~(dwOff & m_nAvailableFlags);
    // A bit asked both on and off that was clear stays clear: it is not reported as set, else the
    // object would start a fade-in ("Visible") while it stays hidden.
    OnFlagsChanged(m_nFlags & ~dwOld, dwOld & ~m_nFlags);
    return m_nFlags;
}

void CGLevelObject::ClearEnableFlag()
{
    // Because this goes through ChangeFlags, OnFlagsChanged still hears of the change.
    ChangeFlags(0, EGLevObjFlag_Enable);
}

// Showing sets alpha to the minimum and starts a fade-in when that fade is available, else it
// jumps to the maximum. Hiding sets alpha to the maximum and starts a fade-out when available. The
// fade bits are written straight into m_nFlags rather than through ChangeFlags, so this handler is
// not entered again for them. An available scale fade restarts the pulse from scale 1.
void CGLevelObject::OnFlagsChanged(DWORD dwSet, DWORD dwCleared)
{
    bool blStarted = false;
    if (dwSet & EGLevObjFlag_Visible)
    {
        if (m_nAvailableFlags & EGLevObjFlag_AlphaFadeIn)
        {
            m_nFlags |= EGLevObjFlag_AlphaFadeIn;
            m_fCurAlpha = m_fMinAlphaValue;
        }
        else
            m_fCurAlpha = m_fMaxAlphaValue;
        m_nFlags &= ~EGLevObjFlag_AlphaFadeOut;
        if (m_nAvailableFlags & EGLevObjFlag_ScaleFadeIn)
        {
            m_fCurScale = 1.0f;
            m_nFlags = (m_nFlags & ~EGLevObjFlag_ScaleFadeOut) | EGLevObjFlag_ScaleFadeIn;
            m_nPulseCount = PULSE_HALF_BEATS;
        }
        blStarted = true;
    }
    if (dwCleared & EGLevObjFlag_Visible)
    {
        m_fCurAlpha = m_fMaxAlphaValue;
        if (m_nAvailableFlags & EGLevObjFlag_AlphaFadeOut)
            m_nFlags |= EGLevObjFlag_AlphaFadeOut;
        m_nFlags &= ~EGLevObjFlag_AlphaFadeIn;
        if (m_nAvailableFlags & EGLevObjFlag_ScaleFadeOut)
        {
            m_fCurScale = 1.0f;
            m_nFlags = (m_nFlags & ~EGLevObjFlag_ScaleFadeIn) | EGLevObjFlag_ScaleFadeOut;
            m_nPulseCount = PULSE_HALF_BEATS;
        }
        blStarted = true;
    }
    // One update at once, with a stamp that cannot be the last one seen, so that the object shows its
    // first fade state before the next tick.
    if (blStarted)
        OnTimeUpdate(static_cast<int>(static_cast<unsigned>(m_nLastUpdateStamp) - 2u), 0.0f);
}

int CGLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    CGWorkMeter::Count(1);
    // A repeated stamp returns before any state changes.
    if (nStamp == m_nLastUpdateStamp)
        return 1;
    m_nLastUpdateStamp = nStamp;
    if (m_fVibroTime > 0.0f)
        m_fVibroTime -= fDt;

    // An alpha fade-out waits for the pulse that comes before it.
    if ((m_nFlags & EGLevObjFlag_AlphaFadeOut) && !(m_nFlags & EGLevObjFlag_ScaleFadeOut))
    {
        // At the default speed of 1.7 and a tick of 0.1 s, alpha drops 0.17 per tick and goes from
        // 1 to a minimum of 0 in six ticks. The end of the fade goes through ChangeFlags.
        m_fCurAlpha -= fDt * m_fFadeAlphaSpeedOut;
        if (m_fCurAlpha < m_fMinAlphaValue)
        {
            m_fCurAlpha = m_fMinAlphaValue;
            ChangeFlags(0, EGLevObjFlag_AlphaFadeOut);
        }
    }
    if (m_nFlags & EGLevObjFlag_AlphaFadeIn)
    {
        m_fCurAlpha += fDt * m_fFadeAlphaSpeedIn;
        if (m_fCurAlpha > m_fMaxAlphaValue)
        {
            m_fCurAlpha = m_fMaxAlphaValue;
            ChangeFlags(0, EGLevObjFlag_AlphaFadeIn);
        }
    }

    // A growing pulse waits for the fade-in.
    const bool blPulse = ((m_nFlags & EGLevObjFlag_ScaleFadeIn) && !(m_nFlags & EGLevObjFlag_AlphaFadeIn)) ||
                         (m_nFlags & EGLevObjFlag_ScaleFadeOut);
    // When the pulse ends, scale and count are reset. A scale fade-out hands over to an alpha
    // fade-out, which starts only if that fade is available, and a scale fade-in simply ends.
    if (!blPulse || !StepPulse(fDt))
        return 0;
    m_fCurScale = 1.0f;
    m_nPulseCount = 0;
    if (m_nFlags & EGLevObjFlag_ScaleFadeOut)
        ChangeFlags(EGLevObjFlag_AlphaFadeOut, EGLevObjFlag_ScaleFadeOut);
    if (m_nFlags & EGLevObjFlag_ScaleFadeIn)
        ChangeFlags(0, EGLevObjFlag_ScaleFadeIn);
    return 0;
}

bool CGLevelObject::StepPulse(float fDt)
{
    // Odd counts shrink the scale toward 1 and even counts grow it toward PULSE_SCALE; reaching
    // either bound takes one off the count. From 6 the steps are up, down, up, down, up, down, and
    // the answer is true at 0. At the default speed of 1.025 per second, each 0.2 change in scale
    // takes about 0.2 s.
    if (m_nPulseCount % 2 != 0)
    {
        m_fCurScale -= fDt * m_fFadeScaleSpeedOut;
        if (m_fCurScale <= 1.0f)
        {
            m_fCurScale = 1.0f;
            --m_nPulseCount;
        }
    }
    else
    {
        m_fCurScale += fDt * m_fFadeScaleSpeedIn;
        if (m_fCurScale >= PULSE_SCALE)
        {
            m_fCurScale = PULSE_SCALE;
            --m_nPulseCount;
        }
    }
    return m_nPulseCount <= 0;
}

LPCWSTR CGLevelObject::GetModalDialogID()
{
    const CGString& str = (m_nFlags & EGLevObjFlag_Enable) ? m_strEnableModalDialog : m_strDisableModalDialog;
    // An empty name answers null, so callers test for null rather than for empty text; the same
    // holds for the sound and the on-close variable below.
    return str.IsEmpty() ? nullptr : str.GetText();
}

LPCWSTR CGLevelObject::GetClickSoundID()
{
    const CGString& str = (m_nFlags & EGLevObjFlag_Enable) ? m_strEnableSound : m_strDisableSound;
    return str.IsEmpty() ? nullptr : str.GetText();
}

LPCWSTR CGLevelObject::GetModalDialogOnCloseVar()
{
    const CGString& str = (m_nFlags & EGLevObjFlag_Enable) ? m_strEnableModalDlgOnCloseVarName
                                                           : m_strDisableModalDlgOnCloseVarName;
    return str.IsEmpty() ? nullptr : str.GetText();
}

CGString CGLevelObject::GetModalDialogKey()
{
    CGString strKey(GetName());
    strKey.Append((m_nFlags & EGLevObjFlag_Enable) ? u"_e" : u"_d");
    return strKey;
}

void CGLevelObject::CopyFrom(CGLevelObject* pSource)
{
    // Null and self are ignored. Each field is a plain assignment, so a fade or pulse in progress
    // carries over mid-way through the copied current alpha, scale and pulse count.
    if (!pSource || pSource == this)
        return;
    m_nFlags = pSource->m_nFlags;
    m_nAvailableFlags = pSource->m_nAvailableFlags;
    m_fCurAlpha = pSource->m_fCurAlpha;
    m_fFadeAlphaSpeedIn = pSource->m_fFadeAlphaSpeedIn;
    m_fFadeAlphaSpeedOut = pSource->m_fFadeAlphaSpeedOut;
    m_fCurScale = pSource->m_fCurScale;
    m_fFadeScaleSpeedIn = pSource->m_fFadeScaleSpeedIn;
    m_fFadeScaleSpeedOut = pSource->m_fFadeScaleSpeedOut;
    m_nPulseCount = pSource->m_nPulseCount;
    m_fMaxAlphaValue = pSource->m_fMaxAlphaValue;
    m_fMinAlphaValue = pSource->m_fMinAlphaValue;
    m_fVibroTime = pSource->m_fVibroTime;
    m_nInventoryCategory = pSource->m_nInventoryCategory;
    m_strMouseCur = pSource->m_strMouseCur;
    m_strMouseCurDisable = pSource->m_strMouseCurDisable;
    m_strDisableModalDialog = pSource->m_strDisableModalDialog;
    m_strEnableModalDialog = pSource->m_strEnableModalDialog;
    m_strEnableModalDlgOnCloseVarName = pSource->m_strEnableModalDlgOnCloseVarName;
    m_strDisableModalDlgOnCloseVarName = pSource->m_strDisableModalDlgOnCloseVarName;
    m_strDisableSound = pSource->m_strDisableSound;
    m_strEnableSound = pSource->m_strEnableSound;
    m_nViewMode = pSource->m_nViewMode;
    m_vHintPos = pSource->m_vHintPos;
    m_blHintPosEnable = pSource->m_blHintPosEnable;
    m_vInitialPos = pSource->m_vInitialPos;
}

float CGLevelObject::RandomShake()
{
    // The draw is divided by 32768, doubled and shifted down by 1: a draw of 0 gives -1 and 16384
    // gives 0.
    return static_cast<float>(WinRand()) / 32768.0f * 2.0f - 1.0f;
}

} // namespace GE20
