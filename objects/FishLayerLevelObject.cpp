/*
 * Runs the school of fish: InitFishes wraps every child in a CGFishInfo record and puts it in the
 * pool, LaunchFishes moves random records from the pool to the swimming list, and OnTimeUpdate
 * moves each swimmer, returns those that have left the water to the pool and tops the school up
 * from the count wave at each period. Both lists own their records, and each record holds its own
 * reference on its child. The pointer and a press only change the speed or heading of a swimming
 * fish, while the command strings launch more fish or chase them out. A fish's own tick or drawing
 * may clear the layer, so the loops that call into fish objects read the list again after each
 * call.
 */
#include "objects/FishLayerLevelObject.h"

#include <cstdint>
#include <cstdlib>

#include "core/EditParamValue.h"
#include "core/GMath.h"
#include "core/GRecordStream.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectGeometry.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

// Indices into s_Table; they start at 1 because entry 0 is the group header.
enum EParam
{
    EParam_Game = 1,
    EParam_MinFishCount,
    EParam_MaxFishCount,
    EParam_FishMinSpeed,
    EParam_FishMaxSpeed,
    EParam_FishMinAccel,
    EParam_FishMaxAccel,
    EParam_FishSpeedOne,
    EParam_TimeFactor,
    EParam_UpdatePriod,
    EParam_ScaleFactor,
    EParam_Init,
};

const SEditParamEntry s_Entries[] = {
    {u"Fish Layer Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_rcGame", EGParamType_Rect, u"Fish Layer Rect"},
    {u"m_nMinFishCount", EGParamType_Int, u"Min Fish Count"},
    {u"m_nMaxFishCount", EGParamType_Int, u"Max Fish Count"},
    {u"m_fFishMinSpeed", EGParamType_Float, u"Fish Min Speed"},
    {u"m_fFishMaxSpeed", EGParamType_Float, u"Fish Max Speed"},
    {u"m_fFishMinAccel", EGParamType_Float, u"Fish Min Accel"},
    {u"m_fFishMaxAccel", EGParamType_Float, u"Fish Max Accel"},
    {u"m_fFishSpeedOne", EGParamType_Float, u"Fish Speed One"},
    {u"m_fTimeFactor", EGParamType_Float, u"Time Factor"},
    {u"m_fUpdatePriod", EGParamType_Float, u"Update Priod"},
    {u"m_fScaleFactor", EGParamType_Float, u"Scale Factor"},
    {u"m_btnInit", EGParamType_Button, u"Init"},
    {u"__Fish Layer Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr float TWO_PI = 6.2831855f;
// The count wave sits this far above its sine.
constexpr float WAVE_LIFT = 0.9f;

// A new draw in [0, 1).
float Draw()
{
    // Each call consumes one WinRand value, so the number and order of calls fixes which fish a
    // seeded run launches and how.
    return static_cast<float>(WinRand()) / 32768.0f;
}

// The z of the fish's object (0 without one).
float FishZ(const CGFishInfo* pFish)
{
    CGVector3 vPos;
    if (pFish->pFish)
        pFish->pFish->GetPos(vPos);
    return vPos.z;
}

// Farthest first; depths closer than 0.01 compare equal.
int CompareFishByZ(const void* pA, const void* pB)
{
    const float fA = FishZ(*static_cast<CGFishInfo* const*>(pA));
    const float fB = FishZ(*static_cast<CGFishInfo* const*>(pB));
    // Worked: fA = 0.2 and fB = 0.705 give trunc(50.5) = 50, so A sorts after B and the larger z
    // comes first; a gap of 0.005 gives trunc(0.5) = 0, a tie, whose order qsort leaves
    // unspecified.
    return GEMath_TruncToInt((fB - fA) * 100.0f);
}

void DeleteAll(CGFishInfoArray& arrFishes)
{
    // Deleting a record releases its reference on the child; the list is then emptied with
    // ClearNoRelease rather than a releasing clear, since the records are already gone.
    for (CGFishInfo* pFish : arrFishes)
        delete pFish;
    arrFishes.ClearNoRelease();
}

} // namespace

GE_PARAM_LIST_IMPL(CGFishLayerLevelObject, CGContainerLevelObject, s_Table);

// The record takes a reference of its own, apart from the container's, and the destructor gives it
// back.
CGFishInfo::CGFishInfo(CGLevelObject* pObject) : pFish(GERef_Get(pObject)) {}

CGFishInfo::~CGFishInfo()
{
    GERef_Reset(pFish);
}

CGFishLayerLevelObject::CGFishLayerLevelObject()
{
    m_nCLSID = EGLevObjClass_FishLayer;
    // Only the four flags are available, so nothing outside them can be raised on this layer.
    m_nFlags = m_nAvailableFlags =
        EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
    m_strID.Assign(u"fish_layer_");
}

CGFishLayerLevelObject::~CGFishLayerLevelObject()
{
    // Called qualified so the records, and their references, are dropped before the container's
    // members are torn down.
    CGFishLayerLevelObject::Clear();
}

void CGFishLayerLevelObject::DeleteFishes()
{
    DeleteAll(m_arrSwimming);
    DeleteAll(m_arrPool);
}

void CGFishLayerLevelObject::Clear()
{
    // The records go first: they hold references on the children that the container's Clear then
    // deals with.
    DeleteFishes();
    m_arrSwimming.Free();
    m_arrPool.Free();
    CGContainerLevelObject::Clear();
}

// ---- Properties ----

bool CGFishLayerLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Game:
        // A value of another type is not taken here and is handed to the container instead.
        if (value.m_nType != EGParamType_Rect)
            break;
        m_rcGame = value.GetRect();
        return true;
    case EParam_Init:
        // The value is ignored; any set of "Init" rebuilds the school from the current children
        // and settings.
        InitFishes();
        return true;
    default:
        break;
    }
    return CGContainerLevelObject::SetParam(pszName, value);
}

bool CGFishLayerLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Game:
        value.SetRect(m_rcGame);
        return true;
    case EParam_Init:
        value.SetBool(true);
        return true;
    default:
        return CGContainerLevelObject::GetParam(pszName, value);
    }
}

SEditParamField CGFishLayerLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_MinFishCount:
        return SEditParamField::Int(m_nMinFishCount);
    case EParam_MaxFishCount:
        return SEditParamField::Int(m_nMaxFishCount);
    case EParam_FishMinSpeed:
        return SEditParamField::Float(m_fFishMinSpeed);
    case EParam_FishMaxSpeed:
        return SEditParamField::Float(m_fFishMaxSpeed);
    case EParam_FishMinAccel:
        return SEditParamField::Float(m_fFishMinAccel);
    case EParam_FishMaxAccel:
        return SEditParamField::Float(m_fFishMaxAccel);
    case EParam_FishSpeedOne:
        return SEditParamField::Float(m_fFishSpeedOne);
    case EParam_TimeFactor:
        return SEditParamField::Float(m_fTimeFactor);
    case EParam_UpdatePriod:
        return SEditParamField::Float(m_fUpdatePriod);
    case EParam_ScaleFactor:
        return SEditParamField::Float(m_fScaleFactor);
    default:
        return CGContainerLevelObject::FindField(pszName);
    }
}

// ---- The school ----

int CGFishLayerLevelObject::DrawTargetCount() const
{
    const float fMin = static_cast<float>(m_nMinFishCount);
    // The draw is below 1, so the maximum itself is never reached: min 3 and max 6 with a draw of
    // 0.9 give trunc(5.7) = 5, and the defaults 3 and 4 always give 3.
    return GEMath_TruncToInt(Draw() * (static_cast<float>(m_nMaxFishCount) - fMin) + fMin);
}

int CGFishLayerLevelObject::GetWantedCount() const
{
    // With a target of 5: phase 0 gives trunc(4.5) = 4, phase π/2 gives trunc(9.5) = 9, and near
    // 3π/2 the sum is negative, so no top-up launches anything there.
    return GEMath_TruncToInt((GEMath_Sin(m_fCountPhase) + WAVE_LIFT) * static_cast<float>(m_nTargetCount));
}

void CGFishLayerLevelObject::InitFishes()
{
    m_fTopUpTime = 0.0f;
    m_fCountPhase = 0.0f;
    m_nTargetCount = DrawTargetCount();
    DeleteFishes();
    // Children added after this call get no record and never swim until the next InitFishes.
    m_arrSwimming.Reserve(m_arrChildren.GetCount());
    m_arrPool.Reserve(m_arrChildren.GetCount());
    for (CGLevelObject* pChild : m_arrChildren)
        m_arrPool.Append(new CGFishInfo(pChild));
    LaunchFishes(m_nTargetCount);
}

void CGFishLayerLevelObject::LaunchFishes(int nCount)
{
    for (int n = 0; n < nCount && m_arrPool.GetCount() > 0; ++n)
    {
        // Truncation keeps the index in [0, count − 1] because the draw stays below 1.
        const int i = GEMath_TruncToInt(Draw() * static_cast<float>(m_arrPool.GetCount()));
        CGFishInfo* pFish = m_arrPool.GetAt(i);
        LaunchFish(*pFish);
        m_arrSwimming.Append(pFish);
        m_arrPool.RemoveAt(i);
    }
    if (m_arrSwimming.GetCount() > 0)
        std::qsort(m_arrSwimming.begin(), static_cast<std::size_t>(m_arrSwimming.GetCount()),
                   sizeof(CGFishInfo*), CompareFishByZ);
}

void CGFishLayerLevelObject::LaunchFish(CGFishInfo& fish)
{
    // The fish is measured at the origin and at the scale it swims at, where it is about to leave its
    // old place and size anyway: far from the origin, rounding would swallow its size, and the launch
    // would depend on where the fish was before and at what scale it was left (a loaded fish keeps the
    // scale of its last launch, so a load would launch differently from the one before it).
    CGRect rcFish;
    if (fish.pFish)
    {
        fish.pFish->SetPos(0.0f, 0.0f, 0.0f);
        fish.pFish->SetScale(m_fScaleFactor, m_fScaleFactor, m_fScaleFactor);
        fish.pFish->GetRect(&rcFish, false);
    }
    const float w = rcFish.right - rcFish.left;
    const float h = rcFish.bottom - rcFish.top;
    // Enter and leave wholly outside the water sideways; stay wholly inside it vertically.
    fish.fLeft = m_rcGame.left - w / 2.0f - 10.0f;
    fish.fRight = m_rcGame.right + w / 2.0f + 10.0f;
    fish.fTop = m_rcGame.top + h / 2.0f;
    fish.fBottom = m_rcGame.bottom - h / 2.0f;

    // The side is the first of the five draws of a launch; height, depth, speed and acceleration
    // follow in that order.
    const bool blFromLeft = Draw() > 0.5f;
    const float x = blFromLeft ? fish.fLeft : fish.fRight;
    const float y = fish.fTop + (fish.fBottom - fish.fTop) * Draw();
    const float z = Draw();
    if (fish.pFish)
    {
        // Fish pictures face left: one coming from the left is mirrored.
        fish.pFish->SetScale(blFromLeft ? -m_fScaleFactor : m_fScaleFactor, m_fScaleFactor, m_fScaleFactor);
        fish.pFish->SetPos(x, y, z);
    }
    // The heading points from the start side toward the water's centre, so after Normalize it is
    // (1, 0, 0) from the left and (−1, 0, 0) from the right.
    fish.vDirection.Set((m_rcGame.left + m_rcGame.right) / 2.0f - x, 0.0f, 0.0f);
    fish.vDirection.Normalize();
    // The spread is [min, min + max), not [min, max]: with the defaults a draw of 0.5 gives 15 +
    // 40 = 55.
    fish.fSpeed = m_fFishMinSpeed + Draw() * m_fFishMaxSpeed;
    fish.fAccel = m_fFishMinAccel + Draw() * m_fFishMaxAccel;
}

bool CGFishLayerLevelObject::MoveFish(CGFishInfo& fish, int nStamp, float fDt)
{
    // A record without an object is never reported as out, so it stays in the swimming list until
    // the next InitFishes or Clear.
    if (!fish.pFish)
        return false;
    CGVector3 vPos;
    fish.pFish->GetPos(vPos);
    // Position moves with the speed of the previous step, and the speed grows only afterwards.
    vPos += fish.vDirection * (fish.fSpeed * fDt);
    fish.pFish->SetPos(vPos.x, vPos.y, vPos.z);
    fish.fSpeed += fish.fAccel * fDt;
    const bool blOut =
        vPos.x < fish.fLeft || vPos.x > fish.fRight || vPos.y < fish.fTop || vPos.y > fish.fBottom;
    // The faster a fish swims, the faster its own animation runs. The fish is held for its tick, which
    // may clear this layer and delete its record.
    if (m_fFishSpeedOne != 0.0f)
        TGCallHold<CGLevelObject>(fish.pFish)->OnTimeUpdate(nStamp, fDt * fish.fSpeed / m_fFishSpeedOne);
    return blOut;
}

void CGFishLayerLevelObject::UpdateFishCount(bool blFeed)
{
    if (blFeed)
    {
        // Worked: with 4 swimming, up to 4 more are launched, fewer if the pool runs out; with
        // none swimming, nothing is launched.
        LaunchFishes(m_arrSwimming.GetCount());
        return;
    }
    // A falling wave only stops new launches; no fish is taken out early.
    const int nWanted = GetWantedCount();
    if (m_arrSwimming.GetCount() < nWanted)
        LaunchFishes(nWanted - m_arrSwimming.GetCount());
}

void CGFishLayerLevelObject::GoAway()
{
    for (CGFishInfo* pFish : m_arrSwimming)
    {
        CGVector3 vPos;
        if (pFish->pFish)
            pFish->pFish->GetPos(vPos);
        // The product is non-negative when the fish heads toward the line at x = 400 or sits on
        // it. A fish at x = 100 heading right gives 300 and turns; one at 600 heading right gives
        // −200 and keeps going, so all end up heading away from the line.
        if (!pFish->pFish || (GO_AWAY_LINE_X - vPos.x) * pFish->vDirection.x >= 0.0f)
            TurnFish(*pFish);
        // With the defaults each fish gains 560 in speed and 60 in acceleration, and a second
        // "go_away" adds as much again.
        pFish->fSpeed += 7.0f * m_fFishMaxSpeed;
        pFish->fAccel += 12.0f * m_fFishMaxAccel;
    }
}

void CGFishLayerLevelObject::TurnFish(CGFishInfo& fish)
{
    fish.vDirection.x = -fish.vDirection.x;
    if (!fish.pFish)
        return;
    CGVector3 vScale;
    fish.pFish->GetScale(vScale);
    // Mirroring the x scale keeps the picture facing its new heading, as LaunchFish set it.
    fish.pFish->SetScale(-vScale.x, vScale.y, vScale.z);
}

void CGFishLayerLevelObject::SpeedUpFish(CGFishInfo& fish, float fSpeed, float fAccel)
{
    fish.fSpeed += fSpeed;
    fish.fAccel += fAccel;
}

CGFishInfo* CGFishLayerLevelObject::FindFishAt(float x, float y)
{
    CGFishInfo* pBest = nullptr;
    // Only a depth strictly below the best so far wins, so among equal depths the earliest in the
    // list stays.
    float fBest = NO_DEPTH;
    for (CGFishInfo* pFish : m_arrSwimming)
    {
        CGRect rc;
        // The world rectangle is tested, so the layer's own position is taken into account.
        if (!pFish->pFish || !pFish->pFish->GetRect(&rc, true) || !rc.ContainsPoint(x, y))
            continue;
        const float fDepth = pFish->pFish->GetDepth();
        if (fDepth < fBest)
        {
            pBest = pFish;
            fBest = fDepth;
        }
    }
    return pBest;
}

// ---- Level object ----

bool CGFishLayerLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    if (pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    const CGString& strCmd = static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID;
    // A command string never given text is neither word.
    if (strCmd.Equals(u"feed"))
        UpdateFishCount(true);
    else if (strCmd.Equals(u"go_away"))
        GoAway();
    // Marked processed and true are returned for every command string, including ones that are
    // neither word.
    pEvent->SetProcessed(true);
    return true;
}

bool CGFishLayerLevelObject::OnMouseMove(float x, float y, DWORD)
{
    CGFishInfo* pFish = FindFishAt(x, y);
    if (!pFish)
        return false;
    // Each move event over a fish adds again, so a pointer resting on a fish keeps speeding it up
    // (by 15 and 5 with the defaults).
    SpeedUpFish(*pFish, m_fFishMinSpeed, m_fFishMaxAccel);
    return true;
}

bool CGFishLayerLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // Cleared first so a press that misses every fish does not leave an earlier hit to be
    // consumed.
    m_blClicked = false;
    CGFishInfo* pFish = FindFishAt(x, y);
    if (!pFish)
        return false;
    m_blClicked = true;
    TurnFish(*pFish);
    return true;
}

bool CGFishLayerLevelObject::IsClickConsumed()
{
    const bool blClicked = m_blClicked;
    // Read and clear: a second call without a new press gives false.
    m_blClicked = false;
    return blClicked;
}

bool CGFishLayerLevelObject::Render(CGERenderer* pRenderer)
{
    // By index, each fish held for its drawing: a handler may clear this layer meanwhile.
    for (int i = 0; i < m_arrSwimming.GetCount(); ++i)
        if (CGLevelObject* pFish = m_arrSwimming.GetAt(i)->pFish)
            TGCallHold<CGLevelObject>(pFish)->Render(pRenderer);
    // Pooled children are never drawn here, and the container's own drawing is not called.
    return true;
}

int CGFishLayerLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGContainerLevelObject::OnTimeUpdate(nStamp, fDt);
    // A non-zero result from the container is passed on, and the school does not move in that
    // frame.
    if (nDone)
        return nDone;
    m_fTopUpTime += fDt;
    m_fCountPhase += fDt * m_fTimeFactor;
    // Walking backward lets RemoveAt(i) shift only entries already visited.
    for (int i = m_arrSwimming.GetCount() - 1; i >= 0; --i)
    {
        // A fish's tick may clear this layer, which deletes the records: each index is checked again.
        if (i >= m_arrSwimming.GetCount())
            continue;
        CGFishInfo* pFish = m_arrSwimming.GetAt(i);
        // The identity check catches a list that the fish's tick changed, so a record that is no
        // longer at i is neither pooled nor removed.
        if (!MoveFish(*pFish, nStamp, fDt) || m_arrSwimming.GetAt(i) != pFish)
            continue;
        m_arrPool.Append(pFish);
        m_arrSwimming.RemoveAt(i);
    }
    if (m_fCountPhase > TWO_PI)
    {
        // Subtracting keeps the wave continuous, and each full turn draws a new target count.
        m_fCountPhase -= TWO_PI;
        m_nTargetCount = DrawTargetCount();
    }
    if (m_fTopUpTime > m_fUpdatePriod)
    {
        // The timer restarts at 0 rather than subtracting the period, so with the default 2 s a
        // frame that ends at 2.3 s drops the extra 0.3 s.
        m_fTopUpTime = 0.0f;
        UpdateFishCount(false);
    }
    return 0;
}

bool CGFishLayerLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc = m_rcGame;
    rc.OffsetVec3(m_vPos);
    // Edges count as inside, and the depth reported is m_vPos.z alone, not GetDepth's m_rcGame.z +
    // m_vPos.z.
    if (x < rc.left || x > rc.right || y < rc.top || y > rc.bottom)
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGFishLayerLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GEObj_PlaceRect(*this, m_rcGame, m_vPos, pRect, blWorld);
}

bool CGFishLayerLevelObject::SaveBinary(CGFile& file)
{
    if (!CGContainerLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The order here must match the read in LoadBinary field for field.
    out.Int(FISH_VERSION).Rect(m_rcGame).Int(m_nMinFishCount).Int(m_nMaxFishCount);
    out.Float(m_fFishMinSpeed).Float(m_fFishMaxSpeed).Float(m_fFishMinAccel).Float(m_fFishMaxAccel);
    out.Float(m_fFishSpeedOne).Float(m_fTimeFactor).Float(m_fUpdatePriod).Float(m_fScaleFactor);
    return out.Ok();
}

bool CGFishLayerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // A fresh school is launched whatever the record gave, so that what was read is what is written.
    if (!CGContainerLevelObject::LoadBinary(file, pRenderer, pSndManager))
    {
        // When the container's record fails the school is still rebuilt from the current children
        // and settings, and the load still reports failure.
        InitFishes();
        return false;
    }
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Rect(m_rcGame).Int(m_nMinFishCount).Int(m_nMaxFishCount);
    in.Float(m_fFishMinSpeed).Float(m_fFishMaxSpeed).Float(m_fFishMinAccel).Float(m_fFishMaxAccel);
    in.Float(m_fFishSpeedOne).Float(m_fTimeFactor).Float(m_fUpdatePriod).Float(m_fScaleFactor);
    // The school is rebuilt even when part of the block failed to read, and in.Ok then reports
    // that failure.
    InitFishes();
    return in.Ok();
}

} // namespace GE20
