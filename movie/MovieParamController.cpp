/*
 * Holds what the parameter-driving controllers share: the record of kind, version, id, start
 * delay, action time and bindings, ahead of the subclass block. It also keeps a clock in which
 * m_fTime runs on and m_fLocalTime is that time less the start delay. Each value is delivered to
 * every bound target through the binding's value pointer, its setter or the target's SetParam.
 * Subclass ticks advance the clock with AdvanceTime or AdvanceInWindow and deliver the result.
 */
#include "movie/MovieParamController.h"

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieCtrlFactory.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// Row indices of s_Entries, compared with s_Table.IndexOf, so both keep the same order.
enum EEntry
{
    EEntry_Group,
    EEntry_StartDelay,
    EEntry_ActionTime,
    EEntry_ClassID,
    EEntry_ID,
};

const SEditParamEntry s_Entries[] = {
    {u"Common Controller properties", EGParamType_GroupBegin, nullptr},
    {u"m_fStartDelay", EGParamType_Float, u"Start Delay"},
    {u"m_fActionTime", EGParamType_Float, u"Action time"},
    {u"m_nClassID", EGParamType_String, u"ClassID"},
    {u"m_strID", EGParamType_String, u"ObjectID"},
    {u"__Common Controller properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

CGMovieParamController::CGMovieParamController(int nKind, LPCWSTR pszDefaultID)
    : m_nClassID(nKind), m_strID(pszDefaultID)
{
}

CGMovieParamController::~CGMovieParamController() = default;

// Goes back to delay 0, action time 1 and clock 0, with every binding dropped.
void CGMovieParamController::CleanUp()
{
    m_fStartDelay = 0.0f;
    m_fActionTime = 1.0f;
    m_fTime = 0.0f;
    ClearBindings();
}

bool CGMovieParamController::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Each write runs before the ok test, so the whole record is written even after a failure.
    // Load starts at the version, so the kind written first must be read before Load is called.
    bool ok = GERecord_WriteInt(file, m_nClassID);
    ok = GERecord_WriteInt(file, VERSION) && ok;
    ok = m_strID.Write(file) && ok;
    ok = GERecord_WriteFloat(file, m_fStartDelay) && ok;
    ok = GERecord_WriteFloat(file, m_fActionTime) && ok;
    ok = SaveBindings(file) && ok;
    return SaveKindBlock(file) && ok;
}

bool CGMovieParamController::Load(CGFile& file)
{
    std::int32_t nVersion = 0;
    return file.IsOpen() && GERecord_ReadInt(file, nVersion) && m_strID.Read(file) &&
           GERecord_ReadFloat(file, m_fStartDelay) && GERecord_ReadFloat(file, m_fActionTime) &&
           LoadBindings(file) && LoadKindBlock(file);
}

void CGMovieParamController::SetID(LPCWSTR pszID)
{
    m_strID.Assign(pszID);
}

void CGMovieParamController::Seek(float fTime)
{
    // Local time 0 puts the zero-delta tick inside the window whenever the action time is above 0,
    // and a stamp one below the last passes the repeated-stamp check. Seeking to 5 with delay 1
    // and action time 2 therefore still runs one tick at clock 5.
    m_fLocalTime = 0.0f;
    m_fTime = fTime;
    Tick(m_nLastTickStamp - 1, 0.0f);
}

float CGMovieParamController::AdvanceTime(float fDeltaTime)
{
    m_fTime += fDeltaTime;
    m_fLocalTime = m_fTime - m_fStartDelay;
    return m_fLocalTime;
}

// Divides by the action time, so callers rule out 0. Delay 1, action time 4: clock 3 gives 0.5,
// and clock 7 gives 1.5, held at 1.
bool CGMovieParamController::GetWindowFraction(float& fFraction) const
{
    if (m_fTime < m_fStartDelay)
        return false;
    fFraction = (m_fTime - m_fStartDelay) / m_fActionTime;
    if (fFraction > 1.0f)
        fFraction = 1.0f;
    return true;
}

bool CGMovieParamController::AdvanceInWindow(float fDeltaTime)
{
    const float fLocalBefore = m_fLocalTime;
    AdvanceTime(fDeltaTime);
    // Uses the local time from before the advance, so the tick that crosses the window's end still
    // counts as inside.
    return m_fTime >= m_fStartDelay && fLocalBefore < m_fActionTime;
}

void CGMovieParamController::DeliverFloat(float fValue, unsigned nPaths)
{
    Deliver(EGParamType_Float, &fValue, 1, nPaths);
}

void CGMovieParamController::DeliverVector(const CGVector3& vValue, unsigned nPaths)
{
    Deliver(EGParamType_Vector3, &vValue, 3, nPaths);
}

void CGMovieParamController::DeliverInt(int nValue, unsigned nPaths)
{
    // The pointer path copies floats, so ints never take it.
    Deliver(EGParamType_Int, &nValue, 0, nPaths & ~EGMovieDeliverPath_Pointer);
}

void CGMovieParamController::DeliverThroughSetters(const void* pValue)
{
    Deliver(EGParamType_ObjectLink, pValue, 0, EGMovieDeliverPath_Setter);
}

void CGMovieParamController::Deliver(EGParamType nType, const void* pValue, int nFloats, unsigned nPaths)
{
    for (int i = 0; i < m_arrBindings.GetCount(); ++i)
    {
        const CGControlBinding* pBinding = m_arrBindings.GetAt(i);
        CGControlable* pTarget = pBinding ? pBinding->m_pTarget : nullptr;
        if (!pTarget)
            continue;
        // A value pointer comes first: nFloats floats are copied there, and the target gets no
        // call.
        if ((nPaths & EGMovieDeliverPath_Pointer) && pBinding->m_pValue)
        {
            const auto* pFloats = static_cast<const float*>(pValue);
            for (int k = 0; k < nFloats; ++k)
                pBinding->m_pValue[k] = pFloats[k];
            continue;
        }
        // The target stays alive through the call whatever the call does to the bindings.
        pTarget->AddRef();
        // A setter wins over SetParam when both paths are allowed; it gets the target's
        // GetObjectPtr and the raw value.
        if ((nPaths & EGMovieDeliverPath_Setter) && pBinding->m_pfnSetter)
            pBinding->m_pfnSetter(pTarget->GetObjectPtr(), pValue);
        else if (nPaths & EGMovieDeliverPath_SetParam)
        {
            CEditParamValue value;
            // Types other than Float and Vector3 are read as int.
            if (nType == EGParamType_Float)
                value.SetFloat(*static_cast<const float*>(pValue));
            else if (nType == EGParamType_Vector3)
                value.SetVector3(*static_cast<const CGVector3*>(pValue));
            else
                value.SetInt(*static_cast<const int*>(pValue));
            pTarget->SetParam(pBinding->m_strParamName.GetText(), value);
        }
        pTarget->Release();
    }
}

GE_PARAM_LIST_IMPL(CGMovieParamController, CGControlable, s_Table);

bool CGMovieParamController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartDelay:
        return GEMovieParam_SetFloat(value, m_fStartDelay);
    case EEntry_ActionTime:
        return GEMovieParam_SetFloat(value, m_fActionTime);
    // Read-only: setting fails, while getting answers the class name.
    case EEntry_ClassID:
        return false;
    case EEntry_ID:
        if (value.m_nType != EGParamType_String)
            return false;
        SetID(value.GetString());
        return true;
    default:
        return CGControlable::SetParam(pszName, value);
    }
}

bool CGMovieParamController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartDelay:
        value.SetFloat(m_fStartDelay);
        return true;
    case EEntry_ActionTime:
        value.SetFloat(m_fActionTime);
        return true;
    case EEntry_ClassID:
        value.SetString(GEMovieCtrl_GetClassName(m_nClassID));
        return true;
    case EEntry_ID:
        value.SetString(m_strID.GetText());
        return true;
    default:
        return CGControlable::GetParam(pszName, value);
    }
}

CEditParams* CGMovieParamController::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

} // namespace GE20
