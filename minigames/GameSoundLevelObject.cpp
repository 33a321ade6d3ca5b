/*
 * Implements the repeat-the-melody game and its note descriptor. Notes live in m_arrSndStates, and
 * ReloadSounds mirrors them in two parallel vectors: m_noteSounds holds one sound per note index
 * and m_playingMarks records which of those sounds this object started. OnEvent turns command
 * strings into GiveNote calls or a replay. OnTimeUpdate drives the state machine: while listening
 * it polls for ended notes, while waiting it counts the replay pause down, and while playing it
 * steps through the melody. Both record readers must mirror their writers field for field, with
 * the version deciding which trailing blocks are present.
 */
#include "minigames/GameSoundLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/IntListText.h"
#include "core/RefCounter.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectLogic.h"
#include "platform/WinText.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// The flags the constructor starts with; AVAILABLE_FLAGS adds the solved bits that
// RaiseSolvedFlags may set.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;
// Passed to the constructor and to every element read and end-of-read call, so messages from a
// record read name this class.
constexpr LPCWSTR WHO = u"CGGameSoundLevelObject";
constexpr WCHAR MELODY_SEPARATOR = u',';
// The per-entry size handed to the note list's read, as the melody's count check below uses 4 for
// each int32.
constexpr int ENTRY_MIN_BYTES = 4;
inline constexpr WCHAR REPLAY_COMMAND[] = u"replay";

// ---- The note's properties ----

enum ENoteParam
{
    // Each value is a row index of s_NoteEntries as answered by IndexOf, so this order must stay
    // the table's order.
    ENoteParam_Sound,
    ENoteParam_StartEvents,
    ENoteParam_StopEvents,
};

const SEditParamEntry s_NoteEntries[] = {
    {u"m_strSndFilename", EGParamType_FileName, u"Sound filename"},
    {u"m_arrStartEvents", EGParamType_Array, u"Start sound events"},
    {u"m_arrStopEvents", EGParamType_Array, u"Stop sound events"},
};
const CEditParamTable s_NoteTable(s_NoteEntries);

// ---- The game's properties ----

enum EParam
{
    // Each value is a row index of s_Entries, group rows included (0 and 10), so adding a row
    // means moving every later value.
    EParam_Group = 0,
    EParam_Notes,
    EParam_Melody,
    EParam_WrongSound,
    EParam_ErrorEvents,
    EParam_StartPlayEvents,
    EParam_StopPlayEvents,
    EParam_AutoReplay,
    EParam_Delay,
    EParam_LoadSounds,
    EParam_GroupEnd,
};

const SEditParamEntry s_Entries[] = {
    {u"GameSound Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_arrSndStates", EGParamType_Array, u"Sounds"},
    {u"m_strSndIndexes", EGParamType_String, u"Indexes"},
    {u"m_strWrongSndFilename", EGParamType_FileName, u"Wrong Sound Filename"},
    {u"m_arrOnErrorEvents", EGParamType_Array, u"On Error Events"},
    {u"m_arrOnStartAutoPlayEvents", EGParamType_Array, u"On Start AutoPlay Events"},
    {u"m_arrOnStopAutoPlayEvents", EGParamType_Array, u"On Stop AutoPlay Events"},
    {u"m_blAutoReplay", EGParamType_Bool, u"Auto Replay"},
    {u"m_fDelayBeforeReplay", EGParamType_Float, u"Delay before replay"},
    {u"m_btnLoadSounds", EGParamType_Button, u"Load Sounds"},
    {u"__GameSound Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The group rows the type query answers: those of the sound trigger, not the list's own.
const SEditParamEntry s_TypedGroups[] = {
    {u"SndTrigger Level Object", EGParamType_GroupBegin, nullptr},
    {u"__SndTrigger Level Object", EGParamType_GroupEnd, nullptr},
};

// The list as the property operations serve it: names, count and labels are the list's; the type
// query knows the sound trigger's group names, and leaves the list's own group names to the base.
struct SSoundParamList
{
    int GetCount() const { return s_Table.GetCount(); }
    LPCWSTR GetName(int nIndex) const { return s_Table.GetName(nIndex); }
    LPCWSTR GetDisplayName(LPCWSTR pszName) const { return s_Table.GetDisplayName(pszName); }
    // Names of the sound trigger's groups are answered first; the list's own group rows answer
    // null. Example: "GameSound Level Object" has index EParam_Group and gets nullptr, so the base
    // decides its type.
    const SEditParamEntry* Find(LPCWSTR pszName) const
    {
        for (const SEditParamEntry& group : s_TypedGroups)
            if (GEParams_NameEquals(pszName, group.pszName))
                return &group;
        const int nParam = s_Table.IndexOf(pszName);
        return nParam == EParam_Group || nParam == EParam_GroupEnd ? nullptr : s_Table.GetAt(nParam);
    }
};
// The single list object the GE_PARAM_LIST_IMPL line below serves the property interface from.
const SSoundParamList s_ParamList;

} // namespace

// ---- CGSndDescriptor ----------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGSndDescriptor, TGEventListParams<CEditParams>, s_NoteTable);

// Both event lists drop their events here; the note owns them.
CGSndDescriptor::~CGSndDescriptor()
{
    m_arrStartEvents.ReleaseAll();
    m_arrStopEvents.ReleaseAll();
}

// Only the sound name is set here; any other name, or a value not of FileName type, answers false
// and leaves the name as it was.
bool CGSndDescriptor::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (s_NoteTable.IndexOf(pszName) != ENoteParam_Sound || value.m_nType != EGParamType_FileName)
        return false;
    m_strSndFilename.Assign(value.GetString());
    return true;
}

// The name is answered with no file filter, unlike the game's wrong sound.
bool CGSndDescriptor::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_NoteTable.IndexOf(pszName) != ENoteParam_Sound)
        return false;
    value.SetFileName(m_strSndFilename.GetText(), nullptr, 0);
    return true;
}

CGEventList* CGSndDescriptor::FindEventList(LPCWSTR pszName)
{
    switch (s_NoteTable.IndexOf(pszName))
    {
    case ENoteParam_StartEvents:
        return &m_arrStartEvents;
    case ENoteParam_StopEvents:
        return &m_arrStopEvents;
    default:
        return nullptr;
    }
}

// The version and name go through the writer, and the two event lists are then written straight to
// the file; the writer's state is checked first, so a failed write stops before the events.
// LoadBinary reads the same order.
bool CGSndDescriptor::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strSndFilename);
    return out.Ok() && GEEventList_SaveWithPresence(file, m_arrStartEvents) &&
           GEEventList_SaveWithPresence(file, m_arrStopEvents);
}

// The version is read into a local only; every version is read with the same layout.
// Short-circuiting stops at the first failed part.
bool CGSndDescriptor::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    return in.Int(nVersion).String(m_strSndFilename).Ok() &&
           GEEventList_LoadWithPresence(file, m_arrStartEvents) &&
           GEEventList_LoadWithPresence(file, m_arrStopEvents);
}

// The caller holds the reference that new gives; Clone hands it to the array with AppendRef and
// then releases its own.
CGSndDescriptor* CGSndDescriptor::CloneNote() const
{
    auto* pNote = new CGSndDescriptor();
    pNote->m_strSndFilename = m_strSndFilename;
    GEEventList_AssignClones(pNote->m_arrStartEvents, m_arrStartEvents);
    GEEventList_AssignClones(pNote->m_arrStopEvents, m_arrStopEvents);
    return pNote;
}

// ---- CGGameSoundLevelObject ---------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameSoundLevelObject, CGGameSoundBase, s_ParamList);

// New objects take names with the "game_snd_" prefix and start at the origin.
CGGameSoundLevelObject::CGGameSoundLevelObject()
    : CGGameSoundBase(EGLevObjClass_GameSound, WHO, u"game_snd_", CGVector3(0.0f, 0.0f, 0.0f), FLAGS,
                      AVAILABLE_FLAGS)
{
}

// Clear first releases the wrong sound, then the note sounds go; only after that are the notes and
// event lists themselves released.
CGGameSoundLevelObject::~CGGameSoundLevelObject()
{
    CGGameSoundLevelObject::Clear();
    ReleaseNoteSounds();
    m_arrSndStates.ReleaseAll();
    m_arrOnErrorEvents.ReleaseAll();
    m_arrOnStartAutoPlayEvents.ReleaseAll();
    m_arrOnStopAutoPlayEvents.ReleaseAll();
}

void CGGameSoundLevelObject::Clear()
{
    GEMiniGame_ReleaseSound(m_pWrongSound);
    ReleaseResourceHolders();
}

// The array takes its own reference and the local one is dropped. A failed append answers null,
// and that Release leaves the note to its count.
CGSndDescriptor* CGGameSoundLevelObject::AddNote(LPCWSTR pszSndFilename)
{
    auto* pNote = new CGSndDescriptor();
    pNote->m_strSndFilename.Assign(pszSndFilename);
    const bool blAdded = m_arrSndStates.AppendRef(pNote);
    pNote->Release();
    return blAdded ? pNote : nullptr;
}

// Settings, notes and events are copied, while play state stays the constructor's. The clone
// shares the sound manager but builds its own sounds with ReloadSounds, after CopyFrom and
// AttachResources.
CGLevelObject* CGGameSoundLevelObject::Clone()
{
    auto* pClone = new CGGameSoundLevelObject();
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    pClone->m_fDelayBeforeReplay = m_fDelayBeforeReplay;
    pClone->m_blAutoReplay = m_blAutoReplay;
    pClone->m_strWrongSndFilename = m_strWrongSndFilename;
    for (const CGSndDescriptor* pNote : m_arrSndStates)
    {
        if (!pNote)
            continue;
        CGSndDescriptor* pCopy = pNote->CloneNote();
        pClone->m_arrSndStates.AppendRef(pCopy);
        pCopy->Release();
    }
    for (int nNote : m_arrMelody)
        pClone->m_arrMelody.Append(nNote);
    GEEventList_AssignClones(pClone->m_arrOnErrorEvents, m_arrOnErrorEvents);
    GEEventList_AssignClones(pClone->m_arrOnStartAutoPlayEvents, m_arrOnStartAutoPlayEvents);
    GEEventList_AssignClones(pClone->m_arrOnStopAutoPlayEvents, m_arrOnStopAutoPlayEvents);
    pClone->CopyFrom(this);
    pClone->AttachResources(nullptr, GetSndManager());
    pClone->ReloadSounds();
    return pClone;
}

// The pending note and replay timer are left as they stand; ReloadSounds clears every mark.
void CGGameSoundLevelObject::Reset()
{
    ReloadSounds();
    m_nPosition = 0;
    m_nGameState = EGSoundGame_Listening;
}

// Text such as "2,0,1" becomes the melody {2, 0, 1}; the separator is the comma.
void CGGameSoundLevelObject::SetMelodyText(LPCWSTR pszText)
{
    GEStr_ReadIntList(pszText, MELODY_SEPARATOR, m_arrMelody);
}

CGString CGGameSoundLevelObject::GetMelodyText() const
{
    return GEStr_WriteIntList(m_arrMelody, MELODY_SEPARATOR);
}

// ---- Sounds -------------------------------------------------------------------------------------

void CGGameSoundLevelObject::ReleaseNoteSounds()
{
    // Sounds and marks are cleared together, so the two vectors keep the same length.
    for (CGBassSound*& pSound : m_noteSounds)
        GERef_Reset(pSound);
    m_noteSounds.clear();
    m_playingMarks.clear();
}

// One slot is pushed per note in array order, null for a null note or a sound not made, so slot k
// always belongs to note k and starts unmarked.
void CGGameSoundLevelObject::ReloadSounds()
{
    ReleaseNoteSounds();
    for (const CGSndDescriptor* pNote : m_arrSndStates)
    {
        CGBassSound* pSound = nullptr;
        if (pNote)
            GEMiniGame_CreateSound(GetSndManager(), pNote->m_strSndFilename, pSound);
        m_noteSounds.push_back(pSound);
        m_playingMarks.push_back(0);
    }
    GEMiniGame_CreateSound(GetSndManager(), m_strWrongSndFilename, m_pWrongSound);
}

// Negative numbers and numbers past the last slot answer null, so callers may pass -1 or any
// player-given number.
CGBassSound* CGGameSoundLevelObject::GetNoteSound(int nNote) const
{
    return nNote >= 0 && static_cast<std::size_t>(nNote) < m_noteSounds.size()
               ? m_noteSounds[static_cast<std::size_t>(nNote)]
               : nullptr;
}

bool CGGameSoundLevelObject::IsNoteMarked(int nNote) const
{
    return nNote >= 0 && static_cast<std::size_t>(nNote) < m_playingMarks.size() &&
           m_playingMarks[static_cast<std::size_t>(nNote)] != 0;
}

// A non-null sound means nNote lies inside m_noteSounds, and the marks vector has the same length,
// so the index is in range. A mark is set only when Play succeeded.
bool CGGameSoundLevelObject::PlayNote(int nNote)
{
    CGBassSound* pSound = GetNoteSound(nNote);
    if (!pSound || !pSound->Play(false))
        return false;
    m_playingMarks[static_cast<std::size_t>(nNote)] = 1;
    return true;
}

void CGGameSoundLevelObject::SendNoteEvents(int nNote, bool blStart)
{
    // The note is held while its events go out: they may change the notes.
    CGSndDescriptor* pNote = m_arrSndStates.GetItemAddRef(nNote);
    if (!pNote)
        return;
    GEObj_SendEventList(*this, blStart ? pNote->m_arrStartEvents : pNote->m_arrStopEvents);
    pNote->Release();
}

// The loop runs over the notes and stops every sound, the kept one included, but the kept note
// keeps its mark and sends no stop events. With nKeep = -1 every note stops, sends its stop events
// and loses its mark.
void CGGameSoundLevelObject::StopAllNotesBut(int nKeep)
{
    for (int nNote = 0; nNote < m_arrSndStates.GetCount(); ++nNote)
    {
        if (CGBassSound* pSound = GetNoteSound(nNote))
            pSound->Stop();
        if (nNote == nKeep)
            continue;
        SendNoteEvents(nNote, false);
        if (static_cast<std::size_t>(nNote) < m_playingMarks.size())
            m_playingMarks[static_cast<std::size_t>(nNote)] = 0;
    }
    if (m_pWrongSound)
        m_pWrongSound->Stop();
}

// ---- Play ---------------------------------------------------------------------------------------

void CGGameSoundLevelObject::BeginMelodyNote(bool blAlwaysAnnounce)
{
    // A position outside the melody begins nothing.
    if (m_nPosition < 0 || m_nPosition >= m_arrMelody.GetCount())
        return;
    const int nNote = m_arrMelody.GetAt(m_nPosition);
    // PlayNote is always tried first; the start events follow when it started or when the
    // announcement is forced.
    if (PlayNote(nNote) || blAlwaysAnnounce)
        SendNoteEvents(nNote, true);
}

// The game state is not touched here; every caller sets EGSoundGame_Playing itself.
void CGGameSoundLevelObject::StartMelody()
{
    m_nPosition = 0;
    GEObj_SendEventList(*this, m_arrOnStartAutoPlayEvents);
    // The first note is announced whether or not its sound started.
    BeginMelodyNote(true);
}

void CGGameSoundLevelObject::ListeningPoll()
{
    // A note this object started whose sound has now stopped loses its mark and sends its stop
    // events exactly once.
    for (std::size_t i = 0; i < m_noteSounds.size(); ++i)
    {
        CGBassSound* pSound = m_noteSounds[i];
        if (!pSound || i >= m_playingMarks.size() || m_playingMarks[i] == 0 || pSound->IsPlaying())
            continue;
        m_playingMarks[i] = 0;
        SendNoteEvents(static_cast<int>(i), false);
    }
    // A wrong note's stop events wait until both its own sound and the wrong sound have ended. The
    // field is cleared before the events go out, so events that call back in do not send them
    // twice. A pending note without a sound stays pending.
    CGBassSound* pPending = GetNoteSound(m_nPendingNote);
    if (!pPending || pPending->IsPlaying() || (m_pWrongSound && m_pWrongSound->IsPlaying()))
        return;
    const int nPending = m_nPendingNote;
    m_nPendingNote = -1;
    SendNoteEvents(nPending, false);
}

void CGGameSoundLevelObject::PlayMelodyStep()
{
    // Past the last note the stop-playing events go out and the game goes back to listening from
    // position 0, with no replay pending.
    if (m_nPosition >= m_arrMelody.GetCount())
    {
        GEObj_SendEventList(*this, m_arrOnStopAutoPlayEvents);
        m_fReplayTimer = 0.0f;
        m_nGameState = EGSoundGame_Listening;
        m_nPosition = 0;
        return;
    }
    // A position before the melody's start (a saved one) holds no note: it passes as a note without a
    // sound does.
    const int nNote = m_nPosition >= 0 ? m_arrMelody.GetAt(m_nPosition) : -1;
    // A note without a sound has ended at once.
    if (CGBassSound* pSound = GetNoteSound(nNote); pSound && pSound->IsPlaying())
        return;
    // The note that just ended sends its stop events, then the next one begins.
    SendNoteEvents(nNote, false);
    ++m_nPosition;
    // A later note is announced only when its sound started.
    BeginMelodyNote(false);
}

int CGGameSoundLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A non-zero answer from the base ends this update before any game step.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    // The events sent below may take this object out of its frame.
    AddRef();
    switch (m_nGameState)
    {
    case EGSoundGame_Listening:
        ListeningPoll();
        break;
    // The pause is counted down by fDt and may end below zero. Example: delay 1.0 with steps of
    // 0.4 gives 0.6, 0.2 and then -0.2, and the replay starts on the fourth update. Polling goes
    // on meanwhile so ended notes still send their stop events.
    case EGSoundGame_WaitingToReplay:
        ListeningPoll();
        if (m_fReplayTimer > 0.0f)
        {
            m_fReplayTimer -= fDt;
            break;
        }
        m_fReplayTimer = 0.0f;
        m_nGameState = EGSoundGame_Playing;
        StopAllNotesBut(-1);
        StartMelody();
        // Stepping in the same update lets a first note without a sound pass at once instead of
        // one update later.
        PlayMelodyStep();
        break;
    case EGSoundGame_Playing:
        PlayMelodyStep();
        break;
    default:
        break;
    }
    Release();
    return 0;
}

void CGGameSoundLevelObject::GiveNote(int nNote)
{
    // Every other note is silenced and sends its stop events before the given note is judged, even
    // when the position holds no note.
    StopAllNotesBut(nNote);
    if (m_nPosition < 0 || m_nPosition >= m_arrMelody.GetCount())
        return;
    // Example with melody {2,0,1} at position 0: giving 2, then 0, then 1 moves to 1, then 2, and
    // the last note raises the solved bits with the position left on it.
    if (m_arrMelody.GetAt(m_nPosition) == nNote)
    {
        PlayNote(nNote);
        SendNoteEvents(nNote, true);
        if (m_nPosition < m_arrMelody.GetCount() - 1)
            ++m_nPosition;
        else
            RaiseSolvedFlags();
        return;
    }
    // Without a wrong sound the given note itself sounds. The position is kept, so without auto
    // replay the player retries the same note.
    if (m_pWrongSound)
        m_pWrongSound->Play(false);
    else
        PlayNote(nNote);
    m_nPendingNote = nNote;
    SendNoteEvents(nNote, true);
    GEObj_SendEventList(*this, m_arrOnErrorEvents);
    if (!m_blAutoReplay)
        return;
    // A delay of zero or less replays at once; the next update's PlayMelodyStep carries it on.
    m_fReplayTimer = m_fDelayBeforeReplay;
    if (m_fDelayBeforeReplay > 0.0f)
    {
        m_nGameState = EGSoundGame_WaitingToReplay;
        return;
    }
    StopAllNotesBut(-1);
    StartMelody();
    m_nGameState = EGSoundGame_Playing;
}

bool CGGameSoundLevelObject::OnEvent(CGEvent* pEvent)
{
    // A null event goes to the base directly, without the reference being held.
    if (!pEvent)
        return CGLevelObject::OnEvent(pEvent);
    AddRef();
    // Every command event is marked processed, but only the skip command acts.
    if (pEvent->GetEventID() == EGEventID_Cmd)
    {
        if (static_cast<CGCmdEvent*>(pEvent)->m_nCmdID == EGCEC_Skip)
        {
            StopAllNotesBut(-1);
            RaiseSolvedFlags();
        }
        pEvent->SetProcessed(true);
    }
    else if (pEvent->GetEventID() == EGEventID_CmdString)
    {
        const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
        if (strCmd.Equals(REPLAY_COMMAND))
        {
            pEvent->SetProcessed(true);
            StartMelody();
            m_nGameState = EGSoundGame_Playing;
        }
        else if (m_nGameState == EGSoundGame_Listening)
        {
            pEvent->SetProcessed(true);
            int nNote = -1;
            // swscanf reads a leading number, so "12abc" gives note 12. A text with no number, an
            // empty one included, gives -1, which GiveNote treats as a wrong note.
            if (swscanf(strCmd.GetText(), u"%d", &nNote) != 1)
                nNote = -1;
            GiveNote(nNote);
        }
    }
    // Every event reaches the base as well, handled or not, while this object is still held.
    const bool blTaken = CGLevelObject::OnEvent(pEvent);
    Release();
    return blTaken;
}

// ---- Record -------------------------------------------------------------------------------------

bool CGGameSoundLevelObject::SaveBinary(CGFile& file)
{
    // The base record comes first; LoadBinary reads it back first.
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strID);
    // Each note's own SaveBinary writes straight to the file, and Also folds its result into the
    // writer's state so out.Ok() covers it.
    GEMiniGame_WriteElements(out, m_arrSndStates,
                             [](CGRecordWriter& o, CGSndDescriptor* pNote)
                             { o.Also(pNote->SaveBinary(o.File())); });
    out.Int(m_arrMelody.GetCount());
    for (int nNote : m_arrMelody)
        out.Int(nNote);
    // Floats, flags and event lists alternate here in the exact order LoadBinary reads them back
    // by version.
    out.Float(m_fDelayBeforeReplay).Also(GEEventList_SaveWithPresence(file, m_arrOnErrorEvents));
    out.IntBool(m_blAutoReplay).Also(GEEventList_SaveWithPresence(file, m_arrOnStartAutoPlayEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnStopAutoPlayEvents));
    out.String(m_strWrongSndFilename);
    // The play state goes last, the block that version 5 added.
    out.Float(m_fReplayTimer).Int(m_nPosition).Int(m_nGameState).Int(m_nPendingNote);
    return out.Ok();
}

bool CGGameSoundLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).String(m_strID);
    // Each note is read into a new descriptor and appended only when it loaded. The local
    // reference is released whether or not it did.
    GEMiniGame_ReadElements(in, ENTRY_MIN_BYTES, WHO,
                            [this](CGRecordReader& inOne)
                            {
                                auto* pNote = new CGSndDescriptor();
                                const bool blLoaded =
                                    pNote->LoadBinary(inOne.File()) && m_arrSndStates.AppendRef(pNote);
                                pNote->Release();
                                return blLoaded;
                            });
    std::int32_t nMelody = 0;
    // The count is checked at 4 bytes per int32 before anything is cleared, so a bad count keeps
    // the old melody. The loop stops at the first failed read.
    if (in.Int(nMelody).Ok() && GEMiniGame_CheckElementCount(in, nMelody, 4, WHO))
    {
        m_arrMelody.Free();
        m_arrMelody.Reserve(nMelody);
        std::int32_t nNote = 0;
        for (std::int32_t i = 0; i < nMelody && in.Int(nNote).Ok(); ++i)
            m_arrMelody.Append(nNote);
    }
    // The error events are read only when the delay was read. A failed event list marks the whole
    // read failed.
    if (nVersion >= 2 && in.Float(m_fDelayBeforeReplay).Ok() &&
        !GEEventList_LoadWithPresence(file, m_arrOnErrorEvents))
        in.Fail();
    if (nVersion >= 3 && in.IntBool(m_blAutoReplay).Ok() &&
        !(GEEventList_LoadWithPresence(file, m_arrOnStartAutoPlayEvents) &&
          GEEventList_LoadWithPresence(file, m_arrOnStopAutoPlayEvents)))
        in.Fail();
    if (nVersion >= 4)
        in.String(m_strWrongSndFilename);
    // After a failed read no sounds are made and no play state is read.
    if (!in.Ok())
        return GEMiniGame_EndRead(in, WHO);
    // Sounds are rebuilt before the play state is read, so every mark starts cleared whatever
    // state follows.
    AttachResources(pRenderer, pSndManager);
    ReloadSounds();
    // Records older than version 5 leave the play state the object already had.
    if (nVersion >= 5)
        in.Float(m_fReplayTimer).Int(m_nPosition).Int(m_nGameState).Int(m_nPendingNote);
    return GEMiniGame_EndRead(in, WHO);
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameSoundLevelObject::FindField(LPCWSTR pszName)
{
    // Only the two plain fields are answered here; other names go to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_AutoReplay:
        return SEditParamField::Bool(m_blAutoReplay);
    case EParam_Delay:
        return SEditParamField::Float(m_fDelayBeforeReplay);
    default:
        return CGGameSoundBase::FindField(pszName);
    }
}

CGEventList* CGGameSoundLevelObject::FindEventList(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ErrorEvents:
        return &m_arrOnErrorEvents;
    case EParam_StartPlayEvents:
        return &m_arrOnStartAutoPlayEvents;
    case EParam_StopPlayEvents:
        return &m_arrOnStopAutoPlayEvents;
    default:
        return CGGameSoundBase::FindEventList(pszName);
    }
}

// Any other name answers null without asking the base.
TGElementArray<CGSndDescriptor>* CGGameSoundLevelObject::FindElementArray(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Notes ? &m_arrSndStates : nullptr;
}

// A value of the wrong type falls through to the base. Setting the wrong sound or pressing the
// button rebuilds every sound and clears every mark.
bool CGGameSoundLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Melody:
        if (value.m_nType != EGParamType_String)
            break;
        SetMelodyText(value.GetString());
        return true;
    case EParam_WrongSound:
        if (value.m_nType != EGParamType_FileName)
            break;
        m_strWrongSndFilename.Assign(value.GetString());
        ReloadSounds();
        return true;
    case EParam_LoadSounds:
        ReloadSounds();
        return true;
    default:
        break;
    }
    return CGGameSoundBase::SetParam(pszName, value);
}

// The wrong sound is offered with the sound file filter, and the button row answers a button
// value.
bool CGGameSoundLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Melody:
        value.SetString(GetMelodyText().GetText());
        return true;
    case EParam_WrongSound:
        value.SetFileName(m_strWrongSndFilename.GetText(), GEMINIGAME_SOUND_FILTER,
                          static_cast<int>(sizeof GEMINIGAME_SOUND_FILTER));
        return true;
    case EParam_LoadSounds:
        GEMiniGame_GetButton(value);
        return true;
    default:
        return CGGameSoundBase::GetParam(pszName, value);
    }
}

} // namespace GE20
