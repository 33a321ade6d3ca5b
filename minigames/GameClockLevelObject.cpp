/*
 * Runs a clock-setting minigame in which two hand geometries are drawn about m_vPos, each turned
 * by an angle derived from the shown hour or minute. A left-button press picks a hand, and
 * dragging with the button held maps the pointer's angle around the centre back to an hour or
 * minute. Every change goes through CheckTime, which compares the shown time with the true time
 * within a minute tolerance and, on a match, snaps the minute and locks the clock in the solved
 * drag state. Records store the times, the tolerance, both geometries and the active rectangle,
 * and editor rows are served through s_Table.
 */
#include "minigames/GameClockLevelObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GMath.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GeometryPick.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// Besides the always-on bits, only the solved bits may be switched at run time.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;

// 30 degrees an hour, 6 degrees a minute; a full turn.
constexpr float HOUR_ANGLE = 0.5235988f;
constexpr float MINUTE_ANGLE = 0.10471976f;
constexpr float FULL_TURN = 6.2831855f;

// The values match the rows of s_Entries: row 0 is the group opening, so the first parameter is 1.
enum EParam
{
    EParam_Pos = 1,
    EParam_ArrowHour,
    EParam_ArrowMin,
    EParam_TrueHour,
    EParam_TrueMin,
    EParam_TrueMinEpsilon,
    EParam_CurHour,
    EParam_CurMin,
    EParam_ActiveRect,
};

const SEditParamEntry s_Entries[] = {
    {u"GameClock Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_pGeomArrowHour", EGParamType_Object, u"Hour arrow"},
    {u"m_pGeomArrowMin", EGParamType_Object, u"Min arrow"},
    {u"m_nTrueHour", EGParamType_Int, u"True Hour"},
    {u"m_nTrueMin", EGParamType_Int, u"True Min"},
    {u"m_nTrueMinEpsilon", EGParamType_Int, u"True Min Epsilon"},
    {u"m_nCurHour", EGParamType_Int, u"Current Hour"},
    {u"m_nCurMin", EGParamType_Int, u"Current Min"},
    {u"m_rcActiveRect", EGParamType_Rect, u"Active Rect"},
    {u"__GameClock Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// A minute tolerance as the clock keeps it: 0 to 59, a negative one 0.
int WithinAnHour(int nMinutes)
{
    // For example, -5 becomes 0, 75 becomes 15 and 59 stays 59.
    return (nMinutes < 0 ? 0 : nMinutes) % 60;
}

constexpr LPCWSTR WHO = u"CGGameClockLevelObject";

} // namespace

GE_PARAM_LIST_IMPL(CGGameClockLevelObject, CGMiniGameLevelObject, s_Table);

CGGameClockLevelObject::CGGameClockLevelObject()
    : CGMiniGameLevelObject(EGLevObjClass_GameClock, WHO, u"game_clock_", CGVector3(100.0f, 100.0f, 100.0f),
                            FLAGS, AVAILABLE_FLAGS)
{
}

CGGameClockLevelObject::~CGGameClockLevelObject()
{
    // The call is qualified, so it runs this class's Clear and releases both hand geometries.
    CGGameClockLevelObject::Clear();
}

void CGGameClockLevelObject::Clear()
{
    ClearMiniGame(FLAGS, FLAGS);
    // The defaults are a true time of 1:05, a two-minute tolerance and a shown time of 0:00.
    m_nTrueHour = 1;
    m_nTrueMin = 5;
    m_nTrueMinEpsilon = 2;
    m_nCurHour = m_nCurMin = 0;
    GERef_Reset(m_pGeomArrowHour);
    GERef_Reset(m_pGeomArrowMin);
}

// ---- Time ---------------------------------------------------------------------------------------

// The hands are modelled pointing at 3 o'clock, where the turn is 0: hour 3 and minute 15 show them
// as modelled, and the hands turn from there, as the mouse mapping of OnMouseMove reads them. The
// shown time may be any a record holds: it is turned into an angle without integer arithmetic.
float CGGameClockLevelObject::HourAngle() const
{
    // For example, hour 6 gives 3 * 0.5236, about 1.571 (a quarter turn), and hour 12 gives 9 *
    // 0.5236, about 4.712.
    return (static_cast<float>(m_nCurHour) - 3.0f) * HOUR_ANGLE;
}

float CGGameClockLevelObject::MinuteAngle() const
{
    return (static_cast<float>(m_nCurMin) - 15.0f) * MINUTE_ANGLE;
}

void CGGameClockLevelObject::CheckTime()
{
    // The bounds in 64 bits: a record may hold any true minute and tolerance, and their sum or
    // difference need not fit an int.
    const std::int64_t nTrue = m_nTrueMin, nEpsilon = m_nTrueMinEpsilon, nShown = m_nCurMin;
    if (m_nCurHour == m_nTrueHour && nTrue - nEpsilon <= nShown && nShown <= nTrue + nEpsilon)
    {
        // The minute snaps to the exact one: with a true time of 1:05 and a tolerance of 2, a
        // shown 1:07 passes (3 <= 7 <= 7) and the minute hand jumps to 5.
        m_nCurMin = m_nTrueMin;
        m_nDragState = EGClockDrag_Solved;
        RaiseSolvedFlags();
        return;
    }
    // Any other time takes the solved bits back down, so a solved state follows the shown time.
    ChangeFlags(0, GEMINIGAME_SOLVED_FLAGS);
}

void CGGameClockLevelObject::Skip()
{
    m_nCurHour = m_nTrueHour;
    m_nCurMin = m_nTrueMin;
    // Read and edited tolerances are kept at 0 or more, so the true time lies inside the bounds
    // and this check passes.
    CheckTime();
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGGameClockLevelObject::EndDrag()
{
    // Once solved, a drag cannot restart; otherwise any hand that was held is let go.
    if (m_nDragState == EGClockDrag_Solved)
        return false;
    m_nDragState = EGClockDrag_Idle;
    return true;
}

bool CGGameClockLevelObject::HitHand(CGExpSimpleGeometryR* pHand, float fAngle, float x, float y) const
{
    // The hit test places the hand as Render does, turned and moved to m_vPos, but without the
    // shake offset or the current scale.
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZ(fAngle);
    CGMatrix4 mtxAt;
    mtxAt.SetTranslationVec(m_vPos);
    CGMatrix4 mtx;
    mtxTurn.Multiply(mtxAt, mtx);
    return GEMiniGame_HitGeometry(pHand, x, y, mtx, nullptr);
}

bool CGGameClockLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A press on a solved clock is not consumed; any other press returns true, even one that
    // misses both hands and leaves the drag idle.
    if (m_nDragState == EGClockDrag_Solved)
        return false;
    // The hour hand is tried first and wins where the hands overlap.
    if (HitHand(m_pGeomArrowHour, HourAngle(), x, y))
        m_nDragState = EGClockDrag_Hour;
    else if (HitHand(m_pGeomArrowMin, MinuteAngle(), x, y))
        m_nDragState = EGClockDrag_Minute;
    else
        m_nDragState = EGClockDrag_Idle;
    return true;
}

bool CGGameClockLevelObject::OnMouseMove(float x, float y, DWORD dwKeys)
{
    if (m_nDragState == EGClockDrag_Idle || m_nDragState == EGClockDrag_Solved || (dwKeys & 1) == 0)
        return false;
    // atan2 gives -pi..pi; adding a full turn maps it to 0..2pi, so the quotients below start at
    // 0.
    float a = std::atan2(y - m_vPos.y, x - m_vPos.x);
    if (a < 0.0f)
        a += FULL_TURN;
    // A point that is no number (a pointer mapped through a viewport of no size) gives no angle: the
    // truncation holds it to 0 rather than convert it.
    if (m_nDragState == EGClockDrag_Hour)
    {
        // The quotient is 0..11, giving 3..14, which folds to 1..12. For example, a = pi gives 6,
        // so hour 9.
        m_nCurHour = 3 + GEMath_TruncToInt(a / HOUR_ANGLE);
        if (m_nCurHour > 12)
            m_nCurHour -= 12;
    }
    else if (m_nDragState == EGClockDrag_Minute)
    {
        // The quotient is 0..59, giving 15..74, which folds to 0..59. For example, a = pi gives
        // 30, so minute 45.
        m_nCurMin = 15 + GEMath_TruncToInt(a / MINUTE_ANGLE);
        if (m_nCurMin >= 60)
            m_nCurMin -= 60;
    }
    CheckTime();
    // A move is never reported as consumed, even when it turned a hand.
    return false;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameClockLevelObject::HitTest(float x, float y, float* pDepth)
{
    if (pDepth)
        *pDepth = m_vPos.z;
    CGRect rc;
    return GetRect(&rc, false) && rc.ContainsPoint(x, y);
}

bool CGGameClockLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(m_rcActiveRect, pRect, blWorld);
}

bool CGGameClockLevelObject::DrawHand(CGERenderer* pRenderer, CGExpSimpleGeometryR* pHand, float fAngle,
                                      const CGMatrix4& mtxAt)
{
    // The hand's own world matrix is scaled only for this draw and restored below; without the
    // restore the scale would compound every frame.
    const CGMatrix4 mtxOwn = pHand->m_mtrxWorld;
    pHand->m_mtrxWorld.m[0][0] *= GetCurScale();
    pHand->m_mtrxWorld.m[1][1] *= GetCurScale();
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZ(fAngle);
    CGMatrix4 mtx;
    mtxTurn.Multiply(mtxAt, mtx);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtx);
    pHand->SetAlpha(GetAlpha());
    const bool blDrawn = pHand->Draw(pRenderer);
    pHand->m_mtrxWorld = mtxOwn;
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

bool CGGameClockLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return true;
    const CGVector2 vShake = ShakeOffset();
    CGMatrix4 mtxAt;
    mtxAt.SetTranslation(m_vPos.x + vShake.x, m_vPos.y + vShake.y, m_vPos.z);
    // The result is that of the last hand drawn: the minute hand's when it exists, otherwise the
    // hour hand's, and false with neither.
    bool blDrawn = false;
    if (m_pGeomArrowHour)
        blDrawn = DrawHand(pRenderer, m_pGeomArrowHour, HourAngle(), mtxAt);
    if (m_pGeomArrowMin)
        blDrawn = DrawHand(pRenderer, m_pGeomArrowMin, MinuteAngle(), mtxAt);
    return blDrawn;
}

int CGGameClockLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nHandled = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // When the base class handles the tick, the hands keep their previous alpha for that tick.
    if (nHandled)
        return nHandled;
    const float fAlpha = GetAlpha();
    if (m_pGeomArrowMin)
        m_pGeomArrowMin->SetAlpha(fAlpha);
    if (m_pGeomArrowHour)
        m_pGeomArrowHour->SetAlpha(fAlpha);
    return 0;
}

void CGGameClockLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pHand : {m_pGeomArrowHour, m_pGeomArrowMin})
        if (pHand)
            pHand->OnCreateResources(pRenderer, nKind);
}

void CGGameClockLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGExpSimpleGeometryR* pHand : {m_pGeomArrowHour, m_pGeomArrowMin})
        if (pHand)
            pHand->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameClockLevelObject::WriteRecord(CGRecordWriter& out)
{
    // ReadRecord reads the same order, with the tolerance last among the integers and present only
    // from version 2.
    out.Int(m_nTrueHour).Int(m_nTrueMin).Int(m_nCurHour).Int(m_nCurMin).Int(m_nTrueMinEpsilon);
    GEExp_WriteRenderGeometry(out, m_pGeomArrowHour);
    GEExp_WriteRenderGeometry(out, m_pGeomArrowMin);
    out.Rect(m_rcActiveRect);
}

void CGGameClockLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                        CGSndManager*)
{
    in.Int(m_nTrueHour).Int(m_nTrueMin).Int(m_nCurHour).Int(m_nCurMin);
    // Before version 2, the tolerance keeps whatever value the object already holds.
    if (nVersion >= 2)
    {
        // Read as stored, but for a negative tolerance: no minute would lie within it, so even the true
        // time (and so a skip) would leave the clock unsolved. It reads as 0.
        in.Int(m_nTrueMinEpsilon);
        m_nTrueMinEpsilon = std::max(m_nTrueMinEpsilon, 0);
    }
    GEExp_ReadRenderGeometry(in, pRenderer, m_pGeomArrowHour, WHO);
    GEExp_ReadRenderGeometry(in, pRenderer, m_pGeomArrowMin, WHO);
    in.Rect(m_rcActiveRect);
    // A drag in progress does not survive a load; even a stored true time starts idle until
    // CheckTime runs.
    m_nDragState = EGClockDrag_Idle;
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameClockLevelObject::FindField(LPCWSTR pszName)
{
    // Only the integer rows are plain fields; the hands and the rectangle are served by the
    // overrides below, and anything else by the base class.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TrueHour:
        return SEditParamField::Int(m_nTrueHour);
    case EParam_TrueMin:
        return SEditParamField::Int(m_nTrueMin);
    case EParam_TrueMinEpsilon:
        return SEditParamField::Int(m_nTrueMinEpsilon);
    case EParam_CurHour:
        return SEditParamField::Int(m_nCurHour);
    case EParam_CurMin:
        return SEditParamField::Int(m_nCurMin);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

int CGGameClockLevelObject::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_ArrowHour || nParam == EParam_ArrowMin)
        return EGClassFamily_Geometry;
    // Other rows of this table report no class; names it does not hold, or row 0, go to the base
    // class.
    return nParam > 0 ? 0 : CGMiniGameLevelObject::GetParamClassID(pszName);
}

CGRect* CGGameClockLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_ActiveRect ? &m_rcActiveRect : nullptr;
}

void CGGameClockLevelObject::OnParamSet(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TrueMinEpsilon:
        // An edited tolerance is folded into 0..59 before the recheck.
        m_nTrueMinEpsilon = WithinAnHour(m_nTrueMinEpsilon);
        CheckTime();
        break;
    case EParam_TrueHour:
    case EParam_TrueMin:
    case EParam_CurHour:
    case EParam_CurMin:
        // Any edit of a time rechecks it, so editing can both solve and unsolve the clock.
        CheckTime();
        break;
    default:
        break;
    }
}

bool CGGameClockLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_ArrowHour || nParam == EParam_ArrowMin)
        return value.m_nType == EGParamType_Object &&
               GEExp_TakeGeometryParam(value,
                                       nParam == EParam_ArrowHour ? m_pGeomArrowHour : m_pGeomArrowMin);
    return CGMiniGameLevelObject::SetParam(pszName, value);
}

bool CGGameClockLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ArrowHour:
        value.SetObject(m_pGeomArrowHour);
        return true;
    case EParam_ArrowMin:
        value.SetObject(m_pGeomArrowMin);
        return true;
    default:
        return CGMiniGameLevelObject::GetParam(pszName, value);
    }
}

} // namespace GE20
