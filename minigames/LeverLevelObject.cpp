/*
 * Implements the lever as a level object holding an array of CGLeverState entries, each with its
 * own placement, a normal and a hovered geometry, and an event list. It also holds the lever's own
 * placement, its default events and an optional true state. Clicks and command strings both go
 * through EnterState. EnterState sets m_nCurState, moves GEMINIGAME_SOLVED_FLAGS up or down
 * against m_nTrueStateID, and sends the state's events and the default events. Rendering,
 * position, bounds and hit-testing read the current state through GetCurrent and combine the
 * object matrix with the state's matrix. WriteRecord and ReadRecord stream the states through
 * CGLeverState::SaveBinary and LoadBinary in matching field order.
 */
#include "minigames/LeverLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectLogic.h"
#include "objects/ObjectMatrix.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Passed twice to the base constructor: the lever wants and catches UI input, wants TU, and starts
// enabled and visible.
constexpr DWORD FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_CatchUI |
                        EGLevObjFlag_Enable | EGLevObjFlag_Visible;
constexpr LPCWSTR WHO = u"CGLeverLevelObject";
constexpr LPCWSTR STATE_WHO = u"CGLeverState::LoadBinary()";
// Smallest byte size of an element entry. Both the state's geometry-count check and the lever's
// state-count check use it.
constexpr int ENTRY_MIN_BYTES = 4;

// ---- The state's properties ----

enum EStateParam
{
    // Starts at 1 because position 0 of s_StateEntries is the group-begin entry. Each enumerator
    // equals the position of its entry, so this enum and the table must stay in the same order.
    EStateParam_Pos = 1,
    EStateParam_Scale,
    EStateParam_AngleZ,
    EStateParam_GeometryNorm,
    EStateParam_GeometryOver,
    EStateParam_Events,
};

const SEditParamEntry s_StateEntries[] = {
    {u"Lever State Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_GeometryNorm", EGParamType_Object, u"Norm geometry"},
    {u"m_GeometryOver", EGParamType_Object, u"Over geometry"},
    {u"m_arrEvents", EGParamType_Array, u"Events"},
    {u"__Lever State Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_StateTable(s_StateEntries);

// ---- The lever's properties ----

enum EParam
{
    // Same layout as the state enum: each value is the position of its entry in s_Entries, and the
    // switches below compare IndexOf against these values.
    EParam_Pos = 1,
    EParam_Scale,
    EParam_AngleZ,
    EParam_States,
    EParam_AlwaysSend,
    EParam_DefaultEvents,
    EParam_TrueState,
    EParam_NumStates,
};

const SEditParamEntry s_Entries[] = {
    {u"Lever Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_arrLeverStates", EGParamType_Array, u"States"},
    {u"m_blAlwaysSendDefaultEvents", EGParamType_Bool, u"Always Send Default Events"},
    {u"m_arrDefaultEvents", EGParamType_Array, u"Default Events"},
    {u"m_nTrueStateID", EGParamType_Int, u"True State ID"},
    {u"m_nNumStates[ReadOnly]", EGParamType_Int, u"Num States[ReadOnly]"},
    {u"__Lever Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The command strings, by what they do.
enum ECommand
{
    ECommand_NextWithEvents,
    ECommand_PrevWithEvents,
    ECommand_Next,
    ECommand_Prev,
    ECommand_TrueState,
    ECommand_Other,
};

// Maps a command string to its action. An empty string counts as next-with-events, and a string
// that Compare reports equal to a table entry picks that entry. Anything else, a state number
// included, is ECommand_Other, which OnEvent parses itself.
ECommand CommandOf(const CGString& strCmd)
{
    static const struct
    {
        LPCWSTR pszCmd;
        ECommand nCommand;
    } s_Commands[] = {
        {u"next_state_with_events", ECommand_NextWithEvents},
        {u"prev_state_with_events", ECommand_PrevWithEvents},
        {u"next_state", ECommand_Next},
        {u"prev_state", ECommand_Prev},
        {u"set_true_state", ECommand_TrueState},
    };
    // An empty command acts like a click: next state, with flags and events.
    if (strCmd.IsEmpty())
        return ECommand_NextWithEvents;
    for (const auto& command : s_Commands)
        if (strCmd.Compare(command.pszCmd) == 0)
            return command.nCommand;
    return ECommand_Other;
}

} // namespace

// ---- CGLeverState -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLeverState, TGEventListParams<TGEditParamFields<CEditParams>>, s_StateTable);

// Position, scale and angle keep their values; only the geometry slots and the events are emptied.
void CGLeverState::Clear()
{
    for (CGExpSimpleGeometryR*& pGeometry : m_arrGeometry)
        GERef_Reset(pGeometry);
    m_arrEvents.ReleaseAll();
}

void CGLeverState::SetGeometry(int nLook, CGExpSimpleGeometryR* pGeometry)
{
    // Looks outside 0..EGLeverLook_Count-1 are ignored without an error.
    if (nLook >= 0 && nLook < EGLeverLook_Count)
        GERef_Set(m_arrGeometry[nLook], pGeometry);
}

CGExpSimpleGeometryR* CGLeverState::GetGeometry(int nLook) const
{
    return nLook >= 0 && nLook < EGLeverLook_Count ? m_arrGeometry[nLook] : nullptr;
}

CGExpSimpleGeometryR* CGLeverState::GetLook(bool blHovered) const
{
    CGExpSimpleGeometryR* pOver = m_arrGeometry[EGLeverLook_Over];
    // Falls back to the normal slot when not hovered or when the over slot is empty. The result is
    // null only when the slot chosen this way is empty.
    return blHovered && pOver ? pOver : m_arrGeometry[EGLeverLook_Normal];
}

CGMatrix4 CGLeverState::GetMatrix() const
{
    CGMatrix4 mtx;
    GEMath_BuildObjectWorldMatrix(m_vPos, m_vScale, m_fAngleZ, mtx);
    return mtx;
}

void CGLeverState::OnCreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGLeverState::OnReleaseResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
}

// The returned state carries the reference from new; the caller releases it after appending, as
// Clone does.
CGLeverState* CGLeverState::CloneState() const
{
    auto* pState = new CGLeverState();
    pState->m_vPos = m_vPos;
    pState->m_vScale = m_vScale;
    pState->m_fAngleZ = m_fAngleZ;
    for (int i = 0; i < EGLeverLook_Count; ++i)
        pState->SetGeometry(i, m_arrGeometry[i]);
    GEEventList_AssignClones(pState->m_arrEvents, m_arrEvents);
    return pState;
}

bool CGLeverState::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    // Field order must mirror LoadBinary: version, look count, geometries, events, then placement.
    out.Int(VERSION).Int(EGLeverLook_Count);
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        GEExp_WriteRenderGeometry(out, pGeometry);
    // The event list's result is handed to the writer through Also before Ok is read, so a failed
    // event save fails the whole state.
    out.Also(GEEventList_SaveWithPresence(file, m_arrEvents));
    out.Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ);
    return out.Ok();
}

bool CGLeverState::LoadBinary(CGFile& file, CGERenderer* pRenderer)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    std::int32_t nGeometries = 0;
    // A failed header read, or a count that GEMiniGame_CheckElementCount rejects, ends the load
    // before any geometry slot is touched.
    if (!in.Int(nVersion).Int(nGeometries).Ok() ||
        !GEMiniGame_CheckElementCount(in, nGeometries, ENTRY_MIN_BYTES, STATE_WHO))
        return false;
    // Two geometries are kept; further ones are read past.
    for (std::int32_t i = 0; i < nGeometries && in.Ok(); ++i)
    {
        // The first EGLeverLook_Count entries go straight into the slots. For example, a record
        // with 3 geometries fills Normal and Over, then reads the third into pDropped and releases
        // it, so the stream stays aligned for the events.
        if (i < EGLeverLook_Count)
        {
            GEExp_ReadRenderGeometry(in, pRenderer, m_arrGeometry[i], STATE_WHO);
            continue;
        }
        CGExpSimpleGeometryR* pDropped = nullptr;
        GEExp_ReadRenderGeometry(in, pRenderer, pDropped, STATE_WHO);
        GERef_Reset(pDropped);
    }
    // The event list is read from the file directly, so it runs only after every geometry read has
    // left the reader in good order.
    if (!in.Ok() || !GEEventList_LoadWithPresence(file, m_arrEvents))
        return false;
    // Version 1 records end after the events, and the state keeps the placement it already had
    // (scale 1 and angle 0 for a new state).
    if (nVersion >= 2)
        in.Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ);
    return in.Ok();
}

// Maps the two geometry property names to their slots. SetParam, GetParam and GetParamClassID
// treat a non-null result as a geometry and answer it before the base classes.
CGExpSimpleGeometryR** CGLeverState::GeometryField(LPCWSTR pszName)
{
    switch (s_StateTable.IndexOf(pszName))
    {
    case EStateParam_GeometryNorm:
        return &m_arrGeometry[EGLeverLook_Normal];
    case EStateParam_GeometryOver:
        return &m_arrGeometry[EGLeverLook_Over];
    default:
        return nullptr;
    }
}

SEditParamField CGLeverState::FindField(LPCWSTR pszName)
{
    switch (s_StateTable.IndexOf(pszName))
    {
    case EStateParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EStateParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EStateParam_AngleZ:
        // The angle is exposed through SEditParamField::Angle rather than as a plain float; names
        // not listed return an empty field.
        return SEditParamField::Angle(m_fAngleZ);
    default:
        return {};
    }
}

CGEventList* CGLeverState::FindEventList(LPCWSTR pszName)
{
    return s_StateTable.IndexOf(pszName) == EStateParam_Events ? &m_arrEvents : nullptr;
}

bool CGLeverState::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName))
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, *ppGeometry);
    return TGEventListParams::SetParam(pszName, value);
}

bool CGLeverState::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName);
    if (!ppGeometry)
        return TGEventListParams::GetParam(pszName, value);
    // The Object value refers to the slot's geometry, and a null slot is answered as well.
    value.SetObject(*ppGeometry);
    return true;
}

int CGLeverState::GetParamClassID(LPCWSTR pszName)
{
    return GeometryField(pszName) ? EGClassFamily_Geometry : TGEventListParams::GetParamClassID(pszName);
}

// ---- CGLeverLevelObject -------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLeverLevelObject, CGLeverBase, s_Table);

CGLeverLevelObject::CGLeverLevelObject()
    : CGLeverBase(EGLevObjClass_Lever, WHO, u"lever_", CGVector3(0.0f, 0.0f, 0.0f), FLAGS, FLAGS)
{
}

CGLeverLevelObject::~CGLeverLevelObject()
{
    // Qualified, so this class's Clear runs and releases states and events before the members are
    // destroyed.
    CGLeverLevelObject::Clear();
}

void CGLeverLevelObject::Clear()
{
    // Scale, angle, true state and the always-send flag keep their values.
    m_arrLeverStates.ReleaseAll();
    m_arrDefaultEvents.ReleaseAll();
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_nCurState = 0;
    m_blHovered = false;
    ReleaseResourceHolders();
}

TGElementArray<CGLeverState>* CGLeverLevelObject::ElementClassArray(LPCWSTR pszName, CGLeverState*)
{
    return s_Table.IndexOf(pszName) == EParam_States ? &m_arrLeverStates : nullptr;
}

CGLeverState* CGLeverLevelObject::AddState(const CGVector3& vPos)
{
    auto* pState = new CGLeverState();
    pState->m_vPos = vPos;
    // The array takes its own reference through AppendRef, and the creator's reference is dropped
    // at once. The returned pointer therefore lives only as long as the array holds the state, and
    // null comes back when the append failed.
    const bool blAdded = m_arrLeverStates.AppendRef(pState);
    pState->Release();
    return blAdded ? pState : nullptr;
}

CGMatrix4 CGLeverLevelObject::GetObjectMatrix() const
{
    CGMatrix4 mtx;
    GEMath_BuildObjectWorldMatrix(m_vPos, m_vScale, m_fAngleZ, mtx);
    return mtx;
}

bool CGLeverLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    GEMath_AppendHolderMatrix(*this, GetObjectMatrix(), mtxOut);
    return true;
}

CGLevelObject* CGLeverLevelObject::Clone()
{
    auto* pClone = new CGLeverLevelObject();
    // The clone's ID is the source ID with "_clone" appended; the current state, hover, true state
    // and always-send flag are copied as they are.
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    pClone->m_vPos = m_vPos;
    pClone->m_vScale = m_vScale;
    pClone->m_fAngleZ = m_fAngleZ;
    pClone->m_nCurState = m_nCurState;
    pClone->m_nTrueStateID = m_nTrueStateID;
    pClone->m_blHovered = m_blHovered;
    pClone->m_blAlwaysSendDefaultEvents = m_blAlwaysSendDefaultEvents;
    for (const CGLeverState* pState : m_arrLeverStates)
    {
        // Null entries in the state array are not copied into the clone.
        if (!pState)
            continue;
        CGLeverState* pCopy = pState->CloneState();
        pClone->m_arrLeverStates.AppendRef(pCopy);
        pCopy->Release();
    }
    GEEventList_AssignClones(pClone->m_arrDefaultEvents, m_arrDefaultEvents);
    // CopyFrom runs after the lever's own fields are set.
    pClone->CopyFrom(this);
    return pClone;
}

// ---- States -------------------------------------------------------------------------------------

bool CGLeverLevelObject::SendEvents(const CGEventList& events)
{
    return GEObj_SendEventList(*this, events);
}

// Example with 3 states: 0→1, 1→2, 2→0. With no states the limit is -1, so every current state of
// -1 or more gives 0.
int CGLeverLevelObject::NextState() const
{
    // current + 1, and 0 where that reaches the state count (a state saved past it included).
    return m_nCurState >= m_arrLeverStates.GetCount() - 1 ? 0 : m_nCurState + 1;
}

// Example with 3 states: 2→1, 1→0, 0→2.
int CGLeverLevelObject::PrevState() const
{
    // current - 1, and the last state from state 0: -1 for a lever without states, -2 from -1. A
    // state saved at the int's lowest value steps round to its highest rather than overflowing.
    if (m_nCurState == 0)
        return m_arrLeverStates.GetCount() - 1;
    return static_cast<int>(static_cast<unsigned>(m_nCurState) - 1u);
}

void CGLeverLevelObject::EnterState(int nState, bool blFlags, bool blEvents)
{
    // nState is stored without a range check. GetCurrent and GetItemAddRef then decide whether a
    // state exists at that index.
    m_nCurState = nState;
    // With no true state (-1) the solved flags are left untouched. Otherwise they follow whether
    // the lever now sits on the true state.
    if (blFlags && m_nTrueStateID != -1)
    {
        if (m_nCurState == m_nTrueStateID)
            ChangeFlags(GEMINIGAME_SOLVED_FLAGS, 0);
        else
            ChangeFlags(0, GEMINIGAME_SOLVED_FLAGS);
    }
    if (!blEvents)
        return;
    // The lever is held while its events go out: they may take it out of its frame.
    AddRef();
    // The state's event count is taken before its events are sent. When no state is found at
    // m_nCurState it stays 0, and the default events go out.
    int nStateEvents = 0;
    if (CGLeverState* pState = m_arrLeverStates.GetItemAddRef(m_nCurState))
    {
        nStateEvents = pState->m_arrEvents.GetCount();
        SendEvents(pState->m_arrEvents);
        pState->Release();
    }
    // For example, with m_blAlwaysSendDefaultEvents false, a state with 2 events sends only those,
    // while a state with none sends the default list. With the flag true, both lists go out.
    if (m_blAlwaysSendDefaultEvents || nStateEvents == 0)
        SendEvents(m_arrDefaultEvents);
    Release();
}

bool CGLeverLevelObject::OnEvent(CGEvent* pEvent)
{
    // Events other than command strings go straight to the base class. Command strings are handled
    // below and are then passed to CGLevelObject::OnEvent as well.
    if (!pEvent || pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    // Held across the dispatch and the base call, since the events sent may release the lever.
    AddRef();
    const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
    bool blTaken = true;
    switch (CommandOf(strCmd))
    {
    case ECommand_NextWithEvents:
        EnterState(NextState(), true, true);
        break;
    case ECommand_PrevWithEvents:
        EnterState(PrevState(), true, true);
        break;
    case ECommand_Next:
        // The plain next and previous commands move the lever without touching the solved flags or
        // sending any events.
        EnterState(NextState(), false, false);
        break;
    case ECommand_Prev:
        EnterState(PrevState(), false, false);
        break;
    case ECommand_TrueState:
        // Raises the bits on a true state, never lowers them; a lever without one goes to state -1.
        m_nCurState = m_nTrueStateID;
        if (m_nTrueStateID != -1)
            ChangeFlags(GEMINIGAME_SOLVED_FLAGS, 0);
        // The flags were already handled above, so EnterState only sends the events here.
        EnterState(m_nTrueStateID, false, true);
        break;
    case ECommand_Other:
    {
        int nState = -1;
        // swscanf takes a leading integer, and only one inside 0..count-1 counts. For example, "1"
        // on a 3-state lever enters state 1 with flags but no events, while "7" or "abc" leave the
        // event unprocessed.
        blTaken = swscanf(strCmd.GetText(), u"%d", &nState) == 1 && nState >= 0 &&
                  nState < m_arrLeverStates.GetCount();
        if (blTaken)
            EnterState(nState, true, false);
        break;
    }
    }
    if (blTaken)
        pEvent->SetProcessed(true);
    // The base sees the event even when the lever took it, with the processed mark already set.
    const bool blResult = CGLevelObject::OnEvent(pEvent);
    Release();
    return blResult;
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGLeverLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Hover is set and cleared only by these mouse calls. Render and GetPos pick the over or
    // normal look from it.
    m_blHovered = false;
    return true;
}

bool CGLeverLevelObject::OnMouseMove(float, float, DWORD)
{
    m_blHovered = true;
    return true;
}

bool CGLeverLevelObject::OnMouseLBtnDown(float, float, DWORD)
{
    // A click acts like "next_state_with_events": it cycles, updates the flags and sends the
    // events.
    EnterState(NextState(), true, true);
    return true;
}

// ---- Placement and drawing ----------------------------------------------------------------------

void CGLeverLevelObject::SetPos(float x, float y, float z)
{
    CGVector3 vShown;
    GetPos(vShown);
    // Keeps the offset between the shown and the raw position. For example, raw (10,0,0) with a
    // geometry offset of (2,1,0) shows (12,1,0). SetPos(20,5,0) then stores raw (18,4,0), so
    // GetPos answers (20,5,0).
    m_vPos = CGVector3(x, y, z) - (vShown - m_vPos);
}

void CGLeverLevelObject::GetPos(CGVector3& vOut)
{
    const CGLeverState* pState = GetCurrent();
    // A lever with no current state reports its raw position.
    vOut = m_vPos + (pState ? GEObj_GetGeometryOffset(pState->GetLook(m_blHovered)) : CGVector3());
}

bool CGLeverLevelObject::Render(CGERenderer* pRenderer)
{
    const CGLeverState* pState = GetCurrent();
    CGExpSimpleGeometryR* pGeometry = pState ? pState->GetLook(m_blHovered) : nullptr;
    // Nothing is drawn, and false is returned, without a renderer or without a geometry for the
    // current look.
    if (!pRenderer || !pGeometry)
        return false;
    pRenderer->PushWorldMatrix();
    // The object matrix goes onto the world stack before the state's matrix. The push and pop pair
    // restores the stack for whatever draws next.
    pRenderer->MultiplyWorldMatrix(GetObjectMatrix());
    pRenderer->MultiplyWorldMatrix(pState->GetMatrix());
    // The alpha is set on every draw because a geometry can be shared between states, as
    // CloneState shares them.
    pGeometry->SetAlpha(GetAlpha());
    const bool blDrawn = pGeometry->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

void CGLeverLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGLeverState* pState : m_arrLeverStates)
        if (pState)
            pState->OnCreateResources(pRenderer, nKind);
}

void CGLeverLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGLeverState* pState : m_arrLeverStates)
        if (pState)
            pState->OnReleaseResources(pRenderer, nKind);
}

// Joins every look of every state, not only the one shown, so the hit area stays the same
// whichever state or hover is active.
bool CGLeverLevelObject::JoinedBounds(const CGMatrix4& mtxObject, CGRect& rcJoined) const
{
    rcJoined = CGRect();
    bool blAny = false;
    for (const CGLeverState* pState : m_arrLeverStates)
    {
        if (!pState)
            continue;
        CGMatrix4 mtx;
        // The state's matrix is combined with mtxObject before its geometries' bounds are taken.
        pState->GetMatrix().Multiply(mtxObject, mtx);
        for (int i = 0; i < EGLeverLook_Count; ++i)
        {
            CGRect rc;
            CGExpSimpleGeometryR* pGeometry = pState->GetGeometry(i);
            // A geometry whose GetBounds fails is left out of the join.
            if (!pGeometry || !pGeometry->GetBounds(&rc, mtx))
                continue;
            // The first rectangle replaces rcJoined, so the empty starting rectangle at 0 is never
            // widened into the result.
            if (blAny)
                rcJoined.Widen(rc);
            else
                rcJoined = rc;
            blAny = true;
        }
    }
    return blAny;
}

bool CGLeverLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc;
    // Tested against bounds under the object matrix alone, without the holder's matrix that
    // GetWorldMatrix adds.
    if (!JoinedBounds(GetObjectMatrix(), rc) || !rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = GetDepth();
    return true;
}

bool CGLeverLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGMatrix4 mtx = GetObjectMatrix();
    // The world matrix replaces the object matrix; it already contains it.
    if (blWorld)
        GetWorldMatrix(mtx);
    // True is returned even when no geometry gave bounds, leaving the empty rectangle.
    JoinedBounds(mtx, *pRect);
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGLeverLevelObject::WriteRecord(CGRecordWriter& out)
{
    // Field order must match ReadRecord: scale and angle, states, default events, true state,
    // current state, always-send.
    out.Vector3(m_vScale).Float(m_fAngleZ);
    GEMiniGame_WriteElements(out, m_arrLeverStates,
                             [](CGRecordWriter& o, CGLeverState* pState)
                             { o.Also(pState->SaveBinary(o.File())); });
    out.Also(GEEventList_SaveWithPresence(out.File(), m_arrDefaultEvents));
    out.Int(m_nTrueStateID).Int(m_nCurState).IntBool(m_blAlwaysSendDefaultEvents);
}

void CGLeverLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                    CGSndManager* pSndManager)
{
    // AttachResources keeps nothing; each state's geometries use pRenderer directly.
    AttachResources(pRenderer, pSndManager);
    // Records before version 2 leave the lever's scale and angle as they stand.
    if (nVersion >= 2)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    // The states and default events read are appended to those the lever holds.
    if (!in.Ok() || !GEMiniGame_ReadElements(in, ENTRY_MIN_BYTES, WHO,
                                             [&](CGRecordReader& inOne)
                                             {
                                                 auto* pState = new CGLeverState();
                                                 const bool blLoaded =
                                                     pState->LoadBinary(inOne.File(), pRenderer) &&
                                                     m_arrLeverStates.AppendRef(pState);
                                                 pState->Release();
                                                 return blLoaded;
                                             }))
        return;
    if (!GEEventList_LoadWithPresence(in.File(), m_arrDefaultEvents))
    {
        // Marks the reader failed, so the caller sees the error even though this method returns
        // nothing.
        in.Fail();
        return;
    }
    // Older versions leave the true state, the current state and the always-send flag as they are
    // (-1, 0 and true for a new lever).
    if (nVersion >= 3)
        in.Int(m_nTrueStateID);
    if (nVersion >= 4)
        in.Int(m_nCurState);
    if (nVersion >= 5)
        in.IntBool(m_blAlwaysSendDefaultEvents);
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGLeverLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_AlwaysSend:
        return SEditParamField::Bool(m_blAlwaysSendDefaultEvents);
    case EParam_TrueState:
        return SEditParamField::Int(m_nTrueStateID);
    default:
        return CGLeverBase::FindField(pszName);
    }
}

CGEventList* CGLeverLevelObject::FindEventList(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_DefaultEvents ? &m_arrDefaultEvents
                                                            : CGLeverBase::FindEventList(pszName);
}

bool CGLeverLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_NumStates)
        return CGLeverBase::GetParam(pszName, value);
    // The count is computed from the array on each read; the read-only entry is never stored.
    value.SetInt(m_arrLeverStates.GetCount());
    return true;
}

} // namespace GE20
