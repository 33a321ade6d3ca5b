/*
 * Trigger that checks numbers sent to it against a stored sequence: each correct number sends the
 * correct events and advances m_nCurIndex, a wrong one sends the incorrect events and starts over,
 * and reaching the end raises COMPLETE_FLAGS and sends the complete events. Numbers come as
 * command-string events, Skip as a command event or an editor button, and Init resets. Events go
 * through the logic VM of the level frame the trigger sits in; the record keeps the name, the
 * matched count, the sequence and the three event arrays.
 */
#include "objects/SequenceTriggerLevelObject.h"

#include <algorithm>
#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/IntListText.h"
#include "core/RefCounter.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/EventArray.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

// Table positions; entry 0 is the group start, so these follow the s_Entries order from 1.
enum EParam
{
    EParam_CurIndex = 1,
    EParam_Sequence,
    EParam_OnCorrectEvents,
    EParam_OnIncorrectEvents,
    EParam_OnCompleteEvents,
    EParam_Init,
    EParam_Skip,
};

// The two buttons are named by their captions; their labels come from the base.
const SEditParamEntry s_Entries[] = {
    {u"Sequence Trigger", EGParamType_GroupBegin, nullptr},
    {u"m_nCurIndex", EGParamType_Int, u"CurIndex (Read Only)"},
    {u"m_arrSequence", EGParamType_String, u"Sequence (1-2-3-...)"},
    {u"m_pOnCorrectEvents", EGParamType_Object, u"On Correct Events"},
    {u"m_pOnIncorrectEvents", EGParamType_Object, u"On Incorrect Events"},
    {u"m_pOnCompleteEvents", EGParamType_Object, u"On Complete Events"},
    {u"Init", EGParamType_Button, nullptr},
    {u"Skip", EGParamType_Button, nullptr},
    {u"__Sequence Trigger", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr WCHAR SEQUENCE_SEPARATOR = u'-';

// An event array let go of releases its events first, then goes itself.
void ReleaseEvents(CGEventArray*& pArray)
{
    if (pArray)
        pArray->m_arrEvents.ReleaseAll();
    GERef_Reset(pArray);
}

} // namespace

GE_PARAM_LIST_IMPL(CGSequenceTriggerLevelObject, CGLevelObject, s_Table);

CGSequenceTriggerLevelObject::CGSequenceTriggerLevelObject()
    : m_pOnCorrectEvents(new CGEventArray()), m_pOnIncorrectEvents(new CGEventArray()),
      m_pOnCompleteEvents(new CGEventArray())
{
    m_nCLSID = EGLevObjClass_SequenceTrigger;
    m_nAvailableFlags |= EGLevObjFlag_AutoLogic | EGLevObjFlag_Enable | COMPLETE_FLAGS;
}

CGSequenceTriggerLevelObject::~CGSequenceTriggerLevelObject()
{
    // Qualified, so this class's Clear runs; the three arrays are released here.
    CGSequenceTriggerLevelObject::Clear();
}

void CGSequenceTriggerLevelObject::Clear()
{
    m_arrSequence.Free();
    ReleaseEvents(m_pOnCorrectEvents);
    ReleaseEvents(m_pOnIncorrectEvents);
    ReleaseEvents(m_pOnCompleteEvents);
    // The logic state stays; the links go, so that a frame clearing its objects breaks the cycle of
    // references between them.
    SetParentObject(nullptr);
    SetFrame(nullptr);
}

// ---- The sequence -----------------------------------------------------------------------------------

void CGSequenceTriggerLevelObject::Reset()
{
    // Clears the completion flags and rewinds; no events are sent.
    ChangeFlags(0, COMPLETE_FLAGS);
    m_nCurIndex = 0;
}

void CGSequenceTriggerLevelObject::Input(int nNumber)
{
    // Numbers of 0 or less are ignored, and so is all input once the sequence is done (or empty)
    // until Reset.
    if (nNumber <= 0 || m_nCurIndex >= m_arrSequence.GetCount())
        return;
    if (nNumber == m_arrSequence.GetAt(m_nCurIndex))
    {
        // Example with 1-2-3: inputs 1, 2, 3 send correct, correct, then correct followed by
        // complete.
        Send(m_pOnCorrectEvents);
        ++m_nCurIndex;
        CheckComplete();
    }
    else
    {
        // A wrong number restarts from the first entry without being tried as that entry: with
        // 1-2-3, inputs 1, 3, 1 give correct, incorrect, correct.
        Send(m_pOnIncorrectEvents);
        m_nCurIndex = 0;
    }
}

void CGSequenceTriggerLevelObject::Skip()
{
    // Counts every entry as matched; on an empty sequence this still completes, and each call
    // raises the flags and sends the complete events again.
    m_nCurIndex = m_arrSequence.GetCount();
    CheckComplete();
}

void CGSequenceTriggerLevelObject::CheckComplete()
{
    if (m_nCurIndex < m_arrSequence.GetCount())
        return;
    ChangeFlags(COMPLETE_FLAGS, 0);
    Send(m_pOnCompleteEvents);
}

void CGSequenceTriggerLevelObject::Send(CGEventArray* pEvents)
{
    // Nothing is sent when the trigger is not in a level frame or the frame has no VM; the VM
    // comes with a reference that is released after sending.
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    if (!pEvents || !pFrame)
        return;
    if (CGLogicVM* pVM = pFrame->GetLogicVM())
    {
        pEvents->SendAll(pVM, pFrame);
        pVM->Release();
    }
}

bool CGSequenceTriggerLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return CGLevelObject::OnEvent(pEvent);
    switch (pEvent->GetEventID())
    {
    // Every command event is taken as handled; only the Skip command acts on it.
    case EGEventID_Cmd:
        pEvent->SetProcessed(true);
        if (static_cast<CGCmdEvent*>(pEvent)->m_nCmdID == EGCEC_Skip)
            Skip();
        return true;
    case EGEventID_CmdString:
        pEvent->SetProcessed(true);
        // The command string is the number as text.
        Input(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.ToInt());
        return true;
    default:
        return CGLevelObject::OnEvent(pEvent);
    }
}

void CGSequenceTriggerLevelObject::SetSequenceText(const WCHAR* pszText)
{
    // "1-2-3" becomes the entries 1, 2, 3; GetSequenceText writes them back the same way.
    GEStr_ReadIntList(pszText, SEQUENCE_SEPARATOR, m_arrSequence);
}

CGString CGSequenceTriggerLevelObject::GetSequenceText() const
{
    return GEStr_WriteIntList(m_arrSequence, SEQUENCE_SEPARATOR);
}

// ---- Record -----------------------------------------------------------------------------------------

bool CGSequenceTriggerLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strID).Int(m_nCurIndex).Int(m_arrSequence.GetCount());
    for (int nEntry : m_arrSequence)
        out.Int(nEntry);
    for (CGEventArray* pEvents : {m_pOnCorrectEvents, m_pOnIncorrectEvents, m_pOnCompleteEvents})
    {
        out.Int(pEvents ? 1 : 0);
        if (pEvents)
            out.Also(pEvents->SaveBinary(file));
    }
    return out.Ok();
}

bool CGSequenceTriggerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    std::int32_t nCurIndex = 0;
    std::int32_t nCount = 0;
    if (!in.Int(nVersion).String(m_strID).Int(nCurIndex).Int(nCount).Ok())
        return false;
    // Checked before Reserve, so a corrupt count cannot ask for more entries than the rest of the
    // file could hold.
    if (!GERecord_CountFits(file, nCount, sizeof(std::int32_t)))
    {
        GELog_Print(nullptr,
                    u"CGSequenceTriggerLevelObject::LoadBinary(%s) error: %d entries do not fit in the file",
                    m_strID.GetText(), nCount);
        return false;
    }
    m_arrSequence.Free();
    m_arrSequence.Reserve(nCount);
    // Stops at the first failed read; the entries read so far stay, and the next presence read
    // then fails the load.
    for (int i = 0; i < nCount && in.Ok(); ++i)
    {
        std::int32_t nEntry = 0;
        if (in.Int(nEntry).Ok())
            m_arrSequence.Append(nEntry);
    }
    // The matched count indexes the sequence: it stays within it whatever the record says.
    m_nCurIndex = std::clamp(nCurIndex, 0, m_arrSequence.GetCount());
    // An array absent from the record leaves the held one (the constructor's on a new trigger) in
    // place.
    for (CGEventArray** ppEvents : {&m_pOnCorrectEvents, &m_pOnIncorrectEvents, &m_pOnCompleteEvents})
    {
        std::int32_t nPresent = 0;
        if (!in.Int(nPresent).Ok())
            return false;
        if (nPresent == 0)
            continue;
        if (!*ppEvents)
            *ppEvents = new CGEventArray();
        if (!(*ppEvents)->LoadBinary(file))
            return false;
    }
    return true;
}

// ---- Property interface -----------------------------------------------------------------------------

bool CGSequenceTriggerLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    // Only a String value sets the sequence; other values go to the base.
    case EParam_Sequence:
        if (value.m_nType != EGParamType_String)
            break;
        SetSequenceText(value.m_strValue.GetText());
        return true;
    // The buttons act whatever value they carry.
    case EParam_Init:
        Reset();
        return true;
    case EParam_Skip:
        Skip();
        return true;
    default:
        break;
    }
    return CGLevelObject::SetParam(pszName, value);
}

bool CGSequenceTriggerLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    // CurIndex can only be read: SetParam leaves it to the base.
    case EParam_CurIndex:
        value.SetInt(m_nCurIndex);
        return true;
    case EParam_Sequence:
        value.SetString(GetSequenceText().GetText());
        return true;
    case EParam_OnCorrectEvents:
        value.SetObject(m_pOnCorrectEvents);
        return true;
    case EParam_OnIncorrectEvents:
        value.SetObject(m_pOnIncorrectEvents);
        return true;
    case EParam_OnCompleteEvents:
        value.SetObject(m_pOnCompleteEvents);
        return true;
    case EParam_Init:
    case EParam_Skip:
        value.SetBool(true);
        return true;
    default:
        return CGLevelObject::GetParam(pszName, value);
    }
}

} // namespace GE20
