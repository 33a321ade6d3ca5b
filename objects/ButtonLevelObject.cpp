/*
 * Implements a clickable button level object with one geometry per button state, drawn at m_vPos
 * with the current state's geometry. Mouse handlers move m_nState between normal, over and
 * pressed, and send the matching event list. m_blHovering makes the over events fire once per
 * entry until OnMouseLeave clears it. Hit tests and rectangles use the union of all state
 * geometries' bounds, so the hit area does not change with the state. The record stores the name,
 * the position and the geometries in state order, then the event lists; later versions add the
 * over and leave events.
 */
#include "objects/ButtonLevelObject.h"

#include <algorithm>
#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectLogic.h"
#include "platform/WinMessages.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Values are indices into s_Entries. The four geometry entries must stay consecutive, because
// GeometryField maps them in order onto m_arrGeometry slots 0 to 3.
enum EParam
{
    EParam_Pos = 1,
    EParam_GeometryNormal,
    EParam_GeometryOver,
    EParam_GeometryClick,
    EParam_GeometryDisable,
    EParam_ClickEvents,
    EParam_OverEvents,
    EParam_LeaveEvents,
};

const SEditParamEntry s_Entries[] = {
    {u"Button Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_GeometryNormal", EGParamType_Object, u"Normal geometry"},
    {u"m_GeometryOver", EGParamType_Object, u"Over geometry"},
    {u"m_GeometryClick", EGParamType_Object, u"Click geometry"},
    {u"m_GeometryDisable", EGParamType_Object, u"Disable geometry"},
    {u"m_arrOnClickEvents", EGParamType_Array, u"Events on click"},
    {u"m_arrOnOverEvents", EGParamType_Array, u"Events on over"},
    {u"m_arrOnMouseLeaveEvents", EGParamType_Array, u"Events on mouse leave"},
    {u"__Button Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGButtonLevelObject, TGEventListParams<CGLevelObject>, s_Table);

CGButtonLevelObject::CGButtonLevelObject()
{
    m_nCLSID = EGLevObjClass_Button;
    // Assigned rather than ORed, so the base's default flags are replaced.
    m_nFlags = GELEVOBJ_BUTTON_FLAGS;
    m_nAvailableFlags = GELEVOBJ_BUTTON_FLAGS;
}

CGButtonLevelObject::~CGButtonLevelObject()
{
    CGButtonLevelObject::Clear();
}

void CGButtonLevelObject::Clear()
{
    // Releases every state's geometry and event lists, and resets the position and state.
    for (CGExpSimpleGeometryR*& pGeometry : m_arrGeometry)
        GERef_Reset(pGeometry);
    m_arrOnClickEvents.ReleaseAll();
    m_arrOnOverEvents.ReleaseAll();
    m_arrOnMouseLeaveEvents.ReleaseAll();
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_nState = EGButtonState_Normal;
    // The base part, links included, keeps its values.
}

void CGButtonLevelObject::SetGeometry(int nState, CGExpSimpleGeometryR* pGeometry)
{
    // Out-of-range states are ignored.
    if (nState >= 0 && nState < EGButtonState_Count)
        GERef_Set(m_arrGeometry[nState], pGeometry);
}

CGExpSimpleGeometryR* CGButtonLevelObject::GetGeometry(int nState) const
{
    // Out-of-range states give null, which Render treats as nothing to draw.
    return nState >= 0 && nState < EGButtonState_Count ? m_arrGeometry[nState] : nullptr;
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGButtonLevelObject::OnMouseMove(float x, float y, DWORD dwKeys)
{
    // Only the first move after entering acts; later moves return true with no state change and no
    // events.
    if (m_blHovering)
        return true;
    // Entering with the left button held counts as a press: state pressed and click events sent,
    // before the over events.
    if (dwKeys & MK_LBUTTON)
        OnMouseLBtnDown(x, y, dwKeys);
    else
        m_nState = EGButtonState_Over;
    m_blHovering = true;
    GEObj_SendEventList(*this, m_arrOnOverEvents);
    return true;
}

bool CGButtonLevelObject::OnMouseLBtnDown(float, float, DWORD)
{
    // Every press sends the click events; the release only returns the state to over and sends
    // nothing.
    m_nState = EGButtonState_Pressed;
    GEObj_SendEventList(*this, m_arrOnClickEvents);
    return true;
}

bool CGButtonLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    m_nState = EGButtonState_Over;
    return true;
}

bool CGButtonLevelObject::OnMouseLeave(float, float, DWORD)
{
    m_nState = EGButtonState_Normal;
    // Clearing the hover lets the next move send the over events again.
    m_blHovering = false;
    GEObj_SendEventList(*this, m_arrOnMouseLeaveEvents);
    return true;
}

// ---- Placement and drawing ----------------------------------------------------------------------

void CGButtonLevelObject::SetPos(float x, float y, float z)
{
    // Takes the visible position and removes the current state's geometry offset. With offset (5,
    // 0, 0), SetPos(100, 50, 0) stores (95, 50, 0), and GetPos returns (100, 50, 0) while the
    // state is unchanged.
    m_vPos = CGVector3(x, y, z) - GEObj_GetGeometryOffset(GetGeometry(m_nState));
}

void CGButtonLevelObject::GetPos(CGVector3& vOut)
{
    vOut = m_vPos + GEObj_GetGeometryOffset(GetGeometry(m_nState));
}

bool CGButtonLevelObject::Render(CGERenderer* pRenderer)
{
    CGExpSimpleGeometryR* pGeometry = GetGeometry(m_nState);
    // No geometry for the current state means nothing is drawn and false is returned.
    if (!pRenderer || !pGeometry)
        return false;
    CGMatrix4 mtxLocal;
    mtxLocal.SetTranslationVec(m_vPos);
    // While vibrating, x and y of the translation get a fresh RandomShake offset each frame.
    if (m_fVibroTime > 0.0f)
    {
        mtxLocal.m[3][0] += RandomShake();
        mtxLocal.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    pGeometry->SetAlpha(GetAlpha());
    const bool blDrawn = pGeometry->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

int CGButtonLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A nonzero result from the base is passed on without touching the geometries.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    // Every state's geometry takes the current alpha, not only the one drawn.
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        if (pGeometry)
            pGeometry->SetAlpha(m_fCurAlpha);
    return 0;
}

void CGButtonLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Only the geometries take part; each present one gets its resources created.
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGButtonLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
}

CGRect CGButtonLevelObject::JoinedBounds(const CGVector3& vAt) const
{
    CGMatrix4 mtx;
    mtx.SetTranslationVec(vAt);
    CGRect rcJoined;
    // The normal geometry's bounds start the rectangle. Every other geometry widens it only when
    // its GetBounds succeeds.
    if (CGExpSimpleGeometryR* pNormal = m_arrGeometry[EGButtonState_Normal])
        pNormal->GetBounds(&rcJoined, mtx);
    for (int i = EGButtonState_Normal + 1; i < EGButtonState_Count; ++i)
    {
        CGRect rc;
        if (m_arrGeometry[i] && m_arrGeometry[i]->GetBounds(&rc, mtx))
            rcJoined.Widen(rc);
    }
    return rcJoined;
}

bool CGButtonLevelObject::HitTest(float x, float y, float* pDepth)
{
    // The depth is reported even when the point misses.
    if (pDepth)
        *pDepth = GetDepth();
    return JoinedBounds(m_vPos).ContainsPoint(x, y);
}

bool CGButtonLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    // The world rectangle lies where the button is drawn: its position in its holder's world. Its world
    // position stays the holder's, which a hint position is measured from.
    CGVector3 vAt = m_vPos;
    if (blWorld)
    {
        // With the holder at (200, 100) and m_vPos at (10, 20), the bounds are taken at (210,
        // 120).
        GetWorldPos(vAt);
        vAt += m_vPos;
    }
    *pRect = JoinedBounds(vAt);
    return true;
}

CGLevelObject* CGButtonLevelObject::Clone()
{
    auto* pClone = new CGButtonLevelObject();
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    pClone->m_vPos = m_vPos;
    // Geometries are shared with the original through SetGeometry; event lists are filled from the
    // original's.
    for (int i = 0; i < EGButtonState_Count; ++i)
        pClone->SetGeometry(i, m_arrGeometry[i]);
    GEEventList_AssignClones(pClone->m_arrOnClickEvents, m_arrOnClickEvents);
    GEEventList_AssignClones(pClone->m_arrOnOverEvents, m_arrOnOverEvents);
    GEEventList_AssignClones(pClone->m_arrOnMouseLeaveEvents, m_arrOnMouseLeaveEvents);
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Record -------------------------------------------------------------------------------------

bool CGButtonLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The geometry count is written so a loader can take more or fewer than it has states for.
    out.Int(VERSION).String(m_strID).Vector3(m_vPos).Int(EGButtonState_Count);
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometry)
        GEExp_WriteRenderGeometry(out, pGeometry);
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnClickEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnOverEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnMouseLeaveEvents));
    return out.Ok();
}

bool CGButtonLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    const WCHAR* pszOwner = u"CGButtonLevelObject::LoadBinary()";
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    std::int32_t nGeometries = 0;
    // The version, name, position and count must all read, or loading fails.
    if (!in.Int(nVersion).String(m_strID).Vector3(m_vPos).Int(nGeometries).Ok())
        return false;
    // Each geometry takes at least its presence word.
    if (!GERecord_CountFits(file, nGeometries, 4))
    {
        GELog_Print(nullptr, u"%s error: %d geometries do not fit in the file", pszOwner, nGeometries);
        return false;
    }
    for (int i = 0; i < nGeometries && in.Ok(); ++i)
    {
        // Geometries past the last state are still read, to keep the file position, and then
        // released.
        if (i < EGButtonState_Count)
        {
            GEExp_ReadRenderGeometry(in, pRenderer, m_arrGeometry[i], pszOwner);
            continue;
        }
        CGExpSimpleGeometryR* pDropped = nullptr;
        GEExp_ReadRenderGeometry(in, pRenderer, pDropped, pszOwner);
        GERef_Reset(pDropped);
    }
    // The states the record holds no geometry for (all of them for a negative count) lose theirs.
    for (int i = std::max(nGeometries, 0); i < EGButtonState_Count; ++i)
        GERef_Reset(m_arrGeometry[i]);
    // Click events exist in every version, over events from 2 and leave events from 3. Lists an
    // older record lacks are not loaded.
    if (!in.Ok() || !GEEventList_LoadWithPresence(file, m_arrOnClickEvents))
        return false;
    if (nVersion >= 2 && !GEEventList_LoadWithPresence(file, m_arrOnOverEvents))
        return false;
    return nVersion < 3 || GEEventList_LoadWithPresence(file, m_arrOnMouseLeaveEvents);
}

// ---- Property interface -------------------------------------------------------------------------

CGExpSimpleGeometryR** CGButtonLevelObject::GeometryField(LPCWSTR pszName)
{
    const int nIndex = s_Table.IndexOf(pszName);
    // Names outside the geometry entries give null, so the callers fall back to the base.
    if (nIndex < EParam_GeometryNormal || nIndex > EParam_GeometryDisable)
        return nullptr;
    return &m_arrGeometry[nIndex - EParam_GeometryNormal];
}

SEditParamField CGButtonLevelObject::FindField(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Pos ? SEditParamField::Vector3(m_vPos)
                                                  : CGLevelObject::FindField(pszName);
}

CGEventList* CGButtonLevelObject::FindEventList(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ClickEvents:
        return &m_arrOnClickEvents;
    case EParam_OverEvents:
        return &m_arrOnOverEvents;
    case EParam_LeaveEvents:
        return &m_arrOnMouseLeaveEvents;
    default:
        return TGEventListParams::FindEventList(pszName);
    }
}

bool CGButtonLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName);
    // A geometry is taken only for an Object value that GEExp_TakeGeometryParam accepts; otherwise
    // the base gets the same name and value.
    if (ppGeometry && value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, *ppGeometry))
        return true;
    return TGEventListParams::SetParam(pszName, value);
}

bool CGButtonLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName);
    if (!ppGeometry)
        return TGEventListParams::GetParam(pszName, value);
    // The value gets the current geometry, which may be null.
    value.SetObject(*ppGeometry);
    return true;
}

int CGButtonLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // Geometry entries report the geometry class family; other names ask the base.
    return GeometryField(pszName) ? EGClassFamily_Geometry : TGEventListParams::GetParamClassID(pszName);
}

} // namespace GE20
