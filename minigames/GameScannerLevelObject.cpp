/*
 * Runs a hidden-object scanner game in which the children are targets that show only near the
 * pointer, and a click on one marks it found. The pointer's point, taken relative to the active
 * rectangle's centre, drives both the nearest-unfound distance behind the scanner animations' beep
 * speed and the hit test of a click; each find sets FOUND_MARK on the target, plays the found
 * animation, sound and particles, and sends the OnFound events. Once every drawable target is
 * found, m_nState runs from Scanning through PreComplete (a delay), Flying (effects carry the
 * targets to the complete point) and DyingOut to Idle, raising the solved flags. Init starts a
 * search and Skip marks everything found. SaveBinary and LoadBinary share one field order, and the
 * property table maps editor rows to fields.
 */
#include "minigames/GameScannerLevelObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/EventArray.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "minigames/GameEffects.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectGroup.h"
#include "objects/ObjectMatrix.h"
#include "platform/D3D9.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// The game takes pointer input and time updates, and starts visible and enabled.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// The solved flags are listed as available so that OnTimeUpdate may raise them on the game when
// the last effect dies.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;
// The name passed to the record readers for their messages.
constexpr LPCWSTR WHO = u"CGGameScannerLevelObject";
// The beep rate moves this share of the way back to its target on each update.
constexpr float BEEP_DECAY = 0.025f;
// The colours of the complete point's marker.
constexpr DWORD MARKER_COLOR = 0xFFFFFFFFu, MARKER_OUTER_COLOR = 0xFF202020u;
// Half the side of the complete point's marker, which makes a 16-unit square centred on
// m_vCompletePos.
constexpr float MARKER_HALF = 8.0f;
// The name of the effects that carry the targets to the complete point.
constexpr LPCWSTR FLY_EFFECT = u"fly";
// The window around the scanner is invisible: it only writes depth.
constexpr DWORD WINDOW_COLOR = 0x00FFFFFFu;

// The values start at 1 because row 0 of s_Entries opens the group. Each value must stay the index
// of its row, since every switch compares them with s_Table.IndexOf; adding a row means adding its
// value in the same place.
enum EParam
{
    EParam_ActiveRect = 1,
    EParam_ScanRadius,
    EParam_BeepRadius,
    EParam_AnimScanner,
    EParam_AnimBeep,
    EParam_AnimFound,
    EParam_OnFoundEvents,
    EParam_FoundPS,
    EParam_Sound,
    EParam_RectGeom,
    EParam_ShadeEnable,
    EParam_ShadeColor,
    EParam_ActivatePS,
    EParam_CompletePS,
    EParam_CompletePos,
    EParam_ShowCompletePos,
    EParam_PreCompleteDelay,
    EParam_FlyingTime,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"GameScanner Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_rcActiveRect", EGParamType_Rect, u"Active Rect"},
    {u"m_fScanRadius", EGParamType_Float, u"Scanner Radius"},
    {u"m_fMinBeepRadius", EGParamType_Float, u"Scanner Beep Radius"},
    {u"m_pAnimScanner", EGParamType_Object, u"Anim Scanner"},
    {u"m_pAnimScannerBeep", EGParamType_Object, u"Anim Beep"},
    {u"m_pAnimScannerFound", EGParamType_Object, u"Anim Found"},
    {u"m_pOnFoundEvents", EGParamType_Object, u"OnFound Events"},
    {u"m_pFoundPS", EGParamType_Object, u"PS Found"},
    {u"m_strSndFilename", EGParamType_String, u"Sound Found"},
    {u"m_pScannerRectGeom", EGParamType_Object, u"Scanner RC geometry"},
    {u"m_blShadePlaneEnable", EGParamType_Bool, u"ShadePlane Enable"},
    {u"m_vShadePlaneColor", EGParamType_Color, u"ShadePlane Color"},
    {u"m_pPreCompleteActivatePS", EGParamType_Object, u"PS Activate"},
    {u"m_pCompletePS", EGParamType_Object, u"PS Complete"},
    {u"m_vCompletePos", EGParamType_Vector2, u"Complete target"},
    {u"m_blShowCompletePos", EGParamType_Bool, u"Show complete target"},
    {u"m_fPreCompleteDelay", EGParamType_Float, u"PreComplete Delay"},
    {u"m_fCompleteFlyingTime", EGParamType_Float, u"Complete Flying Time"},
    {u"Init", EGParamType_Button, u"Init"},
    {u"Skip", EGParamType_Button, u"Skip"},
    {u"__GameScanner Level Object", EGParamType_GroupEnd, nullptr},
};
// GE_PARAM_LIST_IMPL and the Find/Get/Set methods below all index this table, so its row order is
// part of the property interface.
const CEditParamTable s_Table(s_Entries);

// The class id a particle row names: the held system's, else the general kind's.
int ParticleClassID(CParticleSystem* pSystem)
{
    // With no system held, the row still names the particle family's first class, so the editor
    // can offer a new object of that kind.
    return pSystem ? pSystem->GetCLSID() : EGClassFamily_ParticleSystem + 1;
}

// An animation let go of is cleared first: its frames and meshes go with it.
void ReleaseAnimation(CGSpriteAnimation*& rpAnimation)
{
    if (rpAnimation)
        rpAnimation->Clear();
    // Drops the reference and leaves the field null, so later null tests skip it.
    GERef_Reset(rpAnimation);
}

// An object property whose old object is emptied (empty(pOld)) as it is let go: only once take has
// accepted the value (an object of another class leaves the held one whole), and never when the value
// is the object held, which stays whole.
template <class T, class FTake, class FEmpty>
bool TakeEmptyingOld(const CEditParamValue& value, T*& rpField, FTake take, FEmpty empty)
{
    T* pOld = rpField;
    // The extra reference keeps the old object alive while take may release it, so it can still be
    // emptied and compared afterwards.
    if (pOld)
        pOld->AddRef();
    const bool blTaken = take(value, rpField);
    if (pOld)
    {
        // Taking the object already held leaves rpField equal to pOld, so it is not emptied.
        if (blTaken && pOld != rpField)
            empty(pOld);
        pOld->Release();
    }
    return blTaken;
}

// An animation property: the old animation is cleared as it goes.
bool TakeAnimation(const CEditParamValue& value, CGSpriteAnimation*& rpAnimation)
{
    return TakeEmptyingOld(value, rpAnimation, GEMiniGame_TakeAnimationParam,
                           [](CGSpriteAnimation* pOld) { pOld->Clear(); });
}

// The rectangle geometry property: the old geometry is cleaned up as it goes.
bool TakeGeometry(const CEditParamValue& value, CGExpSimpleGeometryR*& rpGeometry)
{
    return TakeEmptyingOld(value, rpGeometry, GEExp_TakeGeometryParam,
                           [](CGExpSimpleGeometryR* pOld) { pOld->CleanUp(); });
}

// Plane distance from a point in the game's local space to the target's own position; z is
// ignored.
float Distance(const CGVector2& a, CGLevelObject* pTarget)
{
    CGVector3 vAt;
    pTarget->GetPos(vAt);
    const float dx = vAt.x - a.x, dy = vAt.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameScannerLevelObject, CGContainerLevelObject, s_Table);

CGGameScannerLevelObject::CGGameScannerLevelObject()
{
    // The constructor gives the game its class id and flags, and a default position of 512 on each
    // axis.
    m_nCLSID = EGLevObjClass_GameScanner;
    m_nFlags = FLAGS;
    m_nAvailableFlags = AVAILABLE_FLAGS;
    m_strID.Assign(u"game_scanner_");
    m_vPos.Set(512.0f, 512.0f, 512.0f);
    // An event array exists from the start, so the OnFound events row has an object to edit before
    // any load.
    m_pOnFoundEvents = new CGEventArray();
}

CGGameScannerLevelObject::~CGGameScannerLevelObject()
{
    // Clear releases every held object and the children through the container's Clear.
    CGGameScannerLevelObject::Clear();
}

// Each animation is cleared, and the geometry and particle systems are cleaned up, before their
// references go, so their resources leave with them. The sound name and sound go too, and the
// event array is emptied and dropped; LoadBinary creates a new array when a record holds events.
void CGGameScannerLevelObject::ReleaseAll()
{
    for (CGSpriteAnimation** ppAnimation : {&m_pAnimScanner, &m_pAnimScannerBeep, &m_pAnimScannerFound})
        ReleaseAnimation(*ppAnimation);
    if (m_pScannerRectGeom)
        m_pScannerRectGeom->CleanUp();
    GERef_Reset(m_pScannerRectGeom);
    for (CParticleSystem** ppSystem : {&m_pFoundPS, &m_pCompletePS, &m_pPreCompleteActivatePS})
    {
        if (*ppSystem)
            (*ppSystem)->CleanUp();
        GERef_Reset(*ppSystem);
    }
    m_effects.Clear();
    m_strSndFilename.FreeBuffer();
    GEMiniGame_ReleaseSound(m_pFoundSound);
    if (m_pOnFoundEvents)
        m_pOnFoundEvents->m_arrEvents.ReleaseAll();
    GERef_Reset(m_pOnFoundEvents);
}

void CGGameScannerLevelObject::Clear()
{
    ReleaseAll();
    // Idle stops the time update and drawing logic that depends on a running search.
    m_nState = EGScannerState_Idle;
    CGContainerLevelObject::Clear();
}

bool CGGameScannerLevelObject::IsFound(CGLevelObject* pTarget)
{
    // The found state lives in a bit of the target's own user flags, so it goes with the child and
    // is cleared by Init.
    return (pTarget->m_nUserExecFlags & FOUND_MARK) != 0;
}

bool CGGameScannerLevelObject::IsDrawable(CGLevelObject* pTarget)
{
    // A target that is hidden and not fading counts for neither drawing nor completion.
    return pTarget->IsShownOrFading();
}

// ---- Placement ----------------------------------------------------------------------------------

void CGGameScannerLevelObject::GetWorldPos(CGVector3& vOut)
{
    // The base answer is the holder's world position; the game adds its own position and the
    // active rectangle's centre. For a holder at (100, 0, 0), a position of (10, 20, 0) and a
    // rectangle (0, 0)-(200, 100), the answer is (210, 70, 0).
    CGLevelObject::GetWorldPos(vOut);
    const CGVector2 vCentre = m_rcActiveRect.GetCenter();
    vOut += m_vPos + CGVector3(vCentre.x, vCentre.y, 0.0f);
}

bool CGGameScannerLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    // Like GetWorldPos, the matrix is built at the rectangle's centre, so scale and angle turn the
    // game about that centre.
    const CGVector2 vCentre = m_rcActiveRect.GetCenter();
    CGMatrix4 mtxObject;
    GEMath_BuildObjectWorldMatrix(m_vPos + CGVector3(vCentre.x, vCentre.y, 0.0f), m_vScale, m_fAngleZ,
                                  mtxObject);
    GEMath_AppendHolderMatrix(*this, mtxObject, mtxOut);
    return true;
}

bool CGGameScannerLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    // The active rectangle is relative to the position; the game's world position already holds the
    // rectangle's centre, so the world rectangle adds the holder's world position alone.
    CGVector3 vAt = m_vPos;
    if (blWorld)
    {
        CGVector3 vHolder;
        CGLevelObject::GetWorldPos(vHolder);
        vAt += vHolder;
    }
    *pRect = m_rcActiveRect;
    pRect->OffsetVec3(vAt);
    return true;
}

// The test uses the local rectangle, so x and y are expected in the holder's space. The reported
// depth is the game's own z.
bool CGGameScannerLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc;
    GetRect(&rc, false);
    if (!rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

// ---- Game ---------------------------------------------------------------------------------------

void CGGameScannerLevelObject::Init()
{
    // The container's Reset runs first, then every child is made visible again with its found mark
    // cleared.
    CGContainerLevelObject::Reset();
    GEObjects_ForEach(m_arrChildren,
                      [](CGLevelObject* pTarget)
                      {
                          pTarget->ChangeFlags(EGLevObjFlag_Visible, 0);
                          pTarget->m_nUserExecFlags &= ~FOUND_MARK;
                      });
    // -1 marks no pending delay; TestCompletion sets the real delay.
    m_fTimer = -1.0f;
    // No completion test here: a search with nothing to find ends at the first click or skip.
    m_nState = EGScannerState_Scanning;
}

void CGGameScannerLevelObject::Skip()
{
    // A skip outside a running search does nothing, so a finished or flying game is not restarted.
    if (m_nState != EGScannerState_Scanning)
        return;
    // All children are marked, hidden ones too, so the count in TestCompletion matches whatever is
    // drawable.
    GEObjects_ForEach(m_arrChildren, [](CGLevelObject* pTarget) { pTarget->m_nUserExecFlags |= FOUND_MARK; });
    TestCompletion();
}

// Only a running search can complete. Completion needs every drawable target found; hidden
// children are not counted.
void CGGameScannerLevelObject::TestCompletion()
{
    if (m_nState != EGScannerState_Scanning)
        return;
    int nDrawable = 0, nFound = 0;
    GEObjects_ForEach(m_arrChildren,
                      [&](CGLevelObject* pTarget)
                      {
                          if (!IsDrawable(pTarget))
                              return;
                          ++nDrawable;
                          nFound += IsFound(pTarget) ? 1 : 0;
                      });
    if (nFound != nDrawable)
        return;
    // PreComplete counts this delay down in OnTimeUpdate before the flight starts.
    m_fTimer = m_fPreCompleteDelay;
    m_nState = EGScannerState_PreComplete;
}

void CGGameScannerLevelObject::UpdateNearest()
{
    // Without an unfound drawable target the distance stays FAR_AWAY, and the beep rate falls back
    // toward 1.
    m_fNearestDistance = FAR_AWAY;
    GEObjects_ForEach(m_arrChildren,
                      [this](CGLevelObject* pTarget)
                      {
                          if (IsDrawable(pTarget) && !IsFound(pTarget))
                              m_fNearestDistance =
                                  std::min(m_fNearestDistance, Distance(m_vScanPoint, pTarget));
                      });
}

// The VM from GetLogicVM is released at the end of this method.
void CGGameScannerLevelObject::SendOnFound()
{
    if (!m_pOnFoundEvents)
        return;
    CGLogicVM* pVM = GetLogicVM();
    if (!pVM)
        return;
    // The events may clear this game: the array is held while they go out.
    CGEventArray* pEvents = m_pOnFoundEvents;
    pEvents->AddRef();
    pEvents->SendAll(pVM, GELevel_AsLevelFrame(m_pFrame));
    pEvents->Release();
    pVM->Release();
}

void CGGameScannerLevelObject::FindAt()
{
    // The distance is not recomputed here, so after a click the beep rate decays until the next
    // pointer move.
    m_fNearestDistance = FAR_AWAY;
    GEObjects_ForEach(m_arrChildren,
                      [this](CGLevelObject* pTarget)
                      {
                          float fDepth = 0.0f;
                          // Every drawable, unfound target whose own hit test holds the scan point
                          // is found, so one click can find several. Each find rewinds the
                          // animation, plays the sound and sends the events again.
                          if (!IsDrawable(pTarget) || IsFound(pTarget) ||
                              !pTarget->HitTest(m_vScanPoint.x, m_vScanPoint.y, &fDepth))
                              return;
                          pTarget->m_nUserExecFlags |= FOUND_MARK;
                          if (m_pAnimScannerFound)
                          {
                              CGSpriteAnimation::Rewind(m_pAnimScannerFound);
                              m_blFoundAnimPlaying = true;
                          }
                          if (m_pFoundSound)
                              m_pFoundSound->Play(true);
                          // The found particles go at the scan point, not at the target's
                          // position.
                          GEMiniGame_AddParticlesAt(m_effects, m_pFoundPS,
                                                    CGVector3(m_vScanPoint.x, m_vScanPoint.y, 0.0f));
                          SendOnFound();
                      });
    // Tested after the loop, so a click that finds the last targets moves the game to PreComplete.
    TestCompletion();
}

bool CGGameScannerLevelObject::OnMouseMove(float x, float y, DWORD)
{
    CGVector3 vWorld;
    GetWorldPos(vWorld);
    // The scan point is the pointer relative to the game's world position, that is the active
    // rectangle's centre, which is the space Render draws in.
    m_vScanPoint = CGVector2(x - vWorld.x, y - vWorld.y);
    if (m_nState == EGScannerState_Scanning)
        UpdateNearest();
    // Pointer moves are always consumed, in every state.
    return true;
}

bool CGGameScannerLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    CGVector3 vWorld;
    GetWorldPos(vWorld);
    m_vScanPoint = CGVector2(x - vWorld.x, y - vWorld.y);
    if (m_nState == EGScannerState_Scanning)
        FindAt();
    return true;
}

bool CGGameScannerLevelObject::OnEvent(CGEvent* pEvent)
{
    // Non-command events go to the container. Every command event is marked processed here, though
    // only a skip acts.
    if (!GEMiniGame_IsCommandEvent(pEvent))
        return CGContainerLevelObject::OnEvent(pEvent);
    if (GEMiniGame_IsSkipEvent(pEvent))
        Skip();
    pEvent->SetProcessed(true);
    return true;
}

// ---- Time ---------------------------------------------------------------------------------------

void CGGameScannerLevelObject::UpdateBeepRate()
{
    // Within the beep radius the target rate is radius / (distance + 10); beyond it the rate is 1.
    // For a radius of 200 and a distance of 40, k = 4. A higher k is taken at once; a lower one is
    // approached by 2.5% of the gap on each update, not per second, so a rate of 4 falling toward
    // 1 becomes 3.925. The rate never drops below 1.
    float k = 1.0f;
    if (m_fMinBeepRadius > m_fNearestDistance)
        k = m_fMinBeepRadius / (m_fNearestDistance + 10.0f);
    if (k > m_fBeepRate)
        m_fBeepRate = k;
    else
        m_fBeepRate -= (m_fBeepRate - k) * BEEP_DECAY;
    m_fBeepRate = std::max(m_fBeepRate, 1.0f);
}

void CGGameScannerLevelObject::StartFlight()
{
    // No delay timer runs during the flight; m_fTimer is reused below as the flight clock starting
    // at 0.
    m_fTimer = -1.0f;
    GEObjects_ForEach(m_arrChildren,
                      [this](CGLevelObject* pTarget)
                      {
                          if (!IsDrawable(pTarget) || !IsFound(pTarget))
                              return;
                          // The found targets are hidden, and effects stand in for them from their
                          // positions.
                          pTarget->ChangeFlags(0, EGLevObjFlag_Visible);
                          CGVector3 vAt;
                          pTarget->GetPos(vAt);
                          // The fly effects are named: the flight moves them, and only them.
                          if (CParticleSystem* pFly = m_pCompletePS ? m_pCompletePS->Clone() : nullptr)
                          {
                              // The effect holds its own reference to the clone, so the local one
                              // is released.
                              m_effects.Add(vAt, pFly, FLY_EFFECT, false);
                              pFly->Release();
                          }
                          // The activation burst is added at each target as the flight begins.
                          GEMiniGame_AddParticlesAt(m_effects, m_pPreCompleteActivatePS, vAt);
                      });
    m_fTimer = 0.0f;
    m_nState = EGScannerState_Flying;
}

void CGGameScannerLevelObject::Fly(float fDt)
{
    // The flight moves the named effects while the clock has not passed the flying time. With a
    // time of 2 s, a clock of 1 s gives t = 0.5, and an effect from (100, 50) toward a complete
    // point of (300, 50) gets the offset (100, 0). A flying time of 0 or less gives t = 1 at once.
    if (m_fTimer <= m_fCompleteFlyingTime)
    {
        m_fTimer += fDt;
        const float t =
            m_fCompleteFlyingTime > 0.0f ? std::min(m_fTimer / m_fCompleteFlyingTime, 1.0f) : 1.0f;
        for (int i = 0; i < m_effects.GetCount(); ++i)
        {
            // Only the fly effects carry a name, so the activation bursts stay where they were
            // added.
            if (!m_effects.GetName(i))
                continue;
            // The system is placed at an offset from the effect's stored position, scaled by t,
            // not at an absolute point.
            const CGVector3 vFrom = m_effects.GetPos(i);
            if (CParticleSystem* pSystem = m_effects.GetPS(i))
            {
                pSystem->SetPos(
                    CGVector3((m_vCompletePos.x - vFrom.x) * t, (m_vCompletePos.y - vFrom.y) * t, 0.0f));
                pSystem->Release();
            }
        }
        return;
    }
    // Past the flying time, every effect stops spawning and dies once it has no live particles;
    // DyingOut waits for the list to empty.
    for (int i = 0; i < m_effects.GetCount(); ++i)
        if (CParticleSystem* pSystem = m_effects.GetPS(i))
        {
            pSystem->SetDeadIfNoAlive(true);
            pSystem->SetEnableBorn(false);
            pSystem->Release();
        }
    m_nState = EGScannerState_DyingOut;
}

int CGGameScannerLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // A non-zero answer from the container ends this update untouched and is passed on.
    const int nDone = CGContainerLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone)
        return nDone;
    // Effects update in every state, so found bursts and flight effects keep running.
    m_effects.UpdateAll(fDt);
    if (m_nState == EGScannerState_DyingOut)
    {
        // The solved flags rise only when no effect remains, after the last particles have died.
        if (m_effects.GetCount() == 0)
        {
            ChangeFlags(GEMINIGAME_SOLVED_FLAGS, 0);
            m_nState = EGScannerState_Idle;
        }
        return nDone;
    }
    if (m_nState == EGScannerState_Idle)
        return nDone;
    // The beep rate follows the nearest distance through Scanning, PreComplete and Flying.
    UpdateBeepRate();
    if (m_nState == EGScannerState_Scanning || m_nState == EGScannerState_PreComplete)
    {
        // The scanner and beep animations run at beep-rate speed: a rate of 3 plays them three
        // times as fast.
        for (CGSpriteAnimation* pAnimation : {m_pAnimScanner, m_pAnimScannerBeep})
            if (pAnimation)
                pAnimation->Update(fDt * m_fBeepRate, nullptr, nullptr);
        // The found animation runs at normal speed and stops being drawn once it reports its end.
        if (m_blFoundAnimPlaying && m_pAnimScannerFound)
        {
            m_pAnimScannerFound->Update(fDt, nullptr, nullptr);
            if (m_pAnimScannerFound->m_dwFlags & GESPRITEANIM_ENDED)
                m_blFoundAnimPlaying = false;
        }
    }
    if (m_nState == EGScannerState_PreComplete)
    {
        m_fTimer -= fDt;
        if (m_fTimer <= 0.0f)
            StartFlight();
    }
    else if (m_nState == EGScannerState_Flying)
        Fly(fDt);
    return nDone;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CGGameScannerLevelObject::DrawShade(CGERenderer* pRenderer)
{
    // Without a device no shade is drawn.
    IDirect3DDevice9* pDevice = pRenderer->GetDevice();
    if (!pDevice)
        return;
    // The window writes depth 0 around the scanner; the shade behind it at depth 100 fails the depth
    // test there and covers the rest of the active rectangle.
    CGMatrix4 mtxFlat = pRenderer->GetWorldMatrix();
    // A z scale of 1 and no z offset make each quad's own z its depth, so the window at 0 and the
    // shade at SHADE_DEPTH compare directly.
    mtxFlat.m[2][2] = 1.0f;
    mtxFlat.m[3][2] = 0.0f;
    pRenderer->PushWorldMatrix();
    pRenderer->SetWorldMatrix(mtxFlat);
    pRenderer->ApplyTransforms();
    pDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
    pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    // The window is a square SHADE_WINDOW wide, centred on the scan point.
    const float fHalf = SHADE_WINDOW / 2;
    const CGRect rcWindow(m_vScanPoint.x - fHalf, m_vScanPoint.y - fHalf, m_vScanPoint.x + fHalf,
                          m_vScanPoint.y + fHalf, 0.0f);
    pRenderer->DrawTexturedQuad(rcWindow, nullptr, WINDOW_COLOR, 0.0f, 0.0f, 1.0f, 1.0f);
    // The shade itself writes no depth, and depth testing is switched off again after it, so the
    // draws that follow are not clipped by the window.
    pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // A copy: the active rectangle itself keeps its z for saves and GetRect.
    CGRect rcShade = m_rcActiveRect;
    rcShade.z = SHADE_DEPTH;
    pRenderer->DrawTexturedQuad(rcShade, nullptr, m_vShadePlaneColor, 0.0f, 0.0f, 1.0f, 1.0f);
    pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    // The saved world matrix is restored and applied before the targets draw.
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
}

void CGGameScannerLevelObject::DrawTargets(CGERenderer* pRenderer)
{
    GEObjects_ForEach(m_arrChildren,
                      [&](CGLevelObject* pTarget)
                      {
                          if (!IsDrawable(pTarget))
                              return;
                          // Found targets draw fully opaque. Unfound ones draw only inside the
                          // scan radius, fading linearly: for a radius of 100 and a distance of
                          // 25, the alpha is 0.75.
                          if (IsFound(pTarget))
                              pTarget->SetAlphaFactor(1.0f);
                          else
                          {
                              const float d = Distance(m_vScanPoint, pTarget);
                              // The negated test also skips every unfound target when the radius
                              // is 0, so the division below never divides by zero.
                              if (!(d < m_fScanRadius))
                                  return;
                              pTarget->SetAlphaFactor((m_fScanRadius - d) / m_fScanRadius);
                          }
                          pTarget->Render(pRenderer);
                      });
}

bool CGGameScannerLevelObject::Render(CGERenderer* pRenderer)
{
    // A null renderer is treated as drawn.
    if (!pRenderer)
        return true;
    const CGVector2 vCentre = m_rcActiveRect.GetCenter();
    CGMatrix4 mtxGame;
    // Unlike GetWorldMatrix, this matrix also takes the current scale m_fCurScale.
    GEMath_BuildObjectRenderMatrix(m_vPos + CGVector3(vCentre.x, vCentre.y, 0.0f), m_vScale, m_fAngleZ,
                                   m_fCurScale, mtxGame);
    if (m_fVibroTime > 0.0f)
    {
        // While vibrating, the whole game is offset on each frame by a random shake in x and y.
        mtxGame.m[3][0] += RandomShake();
        mtxGame.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxGame);
    pRenderer->ApplyTransforms();
    // The shade and the scanner show only while the search runs or waits out the pre-complete
    // delay.
    const bool blScanning = m_nState == EGScannerState_Scanning || m_nState == EGScannerState_PreComplete;
    if (m_blShadePlaneEnable && blScanning)
        DrawShade(pRenderer);
    DrawTargets(pRenderer);
    m_effects.RenderAll(pRenderer);
    if (m_blShowCompletePos)
        pRenderer->DrawRectFrame2(CGRect(m_vCompletePos.x - MARKER_HALF, m_vCompletePos.y - MARKER_HALF,
                                         m_vCompletePos.x + MARKER_HALF, m_vCompletePos.y + MARKER_HALF,
                                         0.0f),
                                  MARKER_COLOR, MARKER_OUTER_COLOR);
    if (blScanning)
    {
        CGMatrix4 mtxScanner;
        // The scanner animations draw at the scan point, nested inside the game's matrix.
        mtxScanner.SetTranslation(m_vScanPoint.x, m_vScanPoint.y, 0.0f);
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxScanner);
        pRenderer->ApplyTransforms();
        // The animations take the game's alpha, so they fade with the game.
        const float fAlpha = GetAlpha();
        for (CGSpriteAnimation* pAnimation :
             {m_pAnimScanner, m_pAnimScannerBeep, m_blFoundAnimPlaying ? m_pAnimScannerFound : nullptr})
            if (pAnimation)
            {
                pAnimation->SetAlpha(fAlpha);
                pAnimation->Render(pRenderer);
            }
        pRenderer->PopWorldMatrix();
    }
    // This pop matches the game's push; the scanner's push was popped above.
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
    return true;
}

void CGGameScannerLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The game's own animations, geometry and particle templates are recreated, then the live
    // effects, then the container's children.
    for (CGSpriteAnimation* pAnimation : {m_pAnimScanner, m_pAnimScannerBeep, m_pAnimScannerFound})
        if (pAnimation)
            pAnimation->CreateResources(pRenderer, nKind);
    if (m_pScannerRectGeom)
        m_pScannerRectGeom->OnCreateResources(pRenderer, nKind);
    for (CParticleSystem* pSystem : {m_pFoundPS, m_pCompletePS, m_pPreCompleteActivatePS})
        if (pSystem)
            pSystem->CreateResources(nKind);
    m_effects.CreateResources(pRenderer, nKind);
    CGContainerLevelObject::OnRecreateResources(pRenderer, nKind);
}

void CGGameScannerLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The game frees its own resources in the same order as they are recreated, then the
    // container's.
    for (CGSpriteAnimation* pAnimation : {m_pAnimScanner, m_pAnimScannerBeep, m_pAnimScannerFound})
        if (pAnimation)
            pAnimation->ReleaseResources(pRenderer, nKind);
    if (m_pScannerRectGeom)
        m_pScannerRectGeom->OnReleaseResources(pRenderer, nKind);
    for (CParticleSystem* pSystem : {m_pFoundPS, m_pCompletePS, m_pPreCompleteActivatePS})
        if (pSystem)
            pSystem->ReleaseResources(nKind);
    m_effects.ReleaseResources(pRenderer, nKind);
    CGContainerLevelObject::OnFreeResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

bool CGGameScannerLevelObject::SaveBinary(CGFile& file)
{
    if (!CGContainerLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The field order here must match LoadBinary exactly. The current state is saved too.
    out.Int(VERSION).Rect(m_rcActiveRect).Float(m_fScanRadius).Float(m_fMinBeepRadius);
    out.Float(m_fPreCompleteDelay).Float(m_fCompleteFlyingTime).Int(m_nState).Dword(m_vShadePlaneColor);
    out.Byte(m_blShadePlaneEnable).Float(m_vCompletePos.x).Float(m_vCompletePos.y).String(m_strSndFilename);
    for (CGSpriteAnimation* pAnimation : {m_pAnimScanner, m_pAnimScannerBeep, m_pAnimScannerFound})
        GEMiniGame_WriteAnimation(out, pAnimation);
    GEExp_WriteRenderGeometry(out, m_pScannerRectGeom);
    for (CParticleSystem* pSystem : {m_pFoundPS, m_pCompletePS, m_pPreCompleteActivatePS})
        GEMiniGame_WriteParticles(out, pSystem);
    // A flag precedes the event array, which writes itself straight to the file. Out.Also folds
    // its result into the writer's status.
    out.IntBool(m_pOnFoundEvents != nullptr);
    if (m_pOnFoundEvents && out.Ok())
        out.Also(m_pOnFoundEvents->SaveBinary(file));
    return out.Ok();
}

bool CGGameScannerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGContainerLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // The fields are read in the order SaveBinary writes them. The saved state is restored as
    // written.
    in.Int(nVersion).Rect(m_rcActiveRect).Float(m_fScanRadius).Float(m_fMinBeepRadius);
    in.Float(m_fPreCompleteDelay).Float(m_fCompleteFlyingTime).Int(m_nState).Dword(m_vShadePlaneColor);
    in.Byte(m_blShadePlaneEnable).Float(m_vCompletePos.x).Float(m_vCompletePos.y).String(m_strSndFilename);
    // The sound object is created only here, from a non-empty name read without error.
    if (in.Ok() && !m_strSndFilename.IsEmpty())
        GEMiniGame_CreateSound(pSndManager, m_strSndFilename, m_pFoundSound);
    for (CGSpriteAnimation** ppAnimation : {&m_pAnimScanner, &m_pAnimScannerBeep, &m_pAnimScannerFound})
        GEMiniGame_ReadAnimation(in, pRenderer, pSndManager, *ppAnimation, WHO);
    GEExp_ReadRenderGeometry(in, pRenderer, m_pScannerRectGeom, WHO);
    for (CParticleSystem** ppSystem : {&m_pFoundPS, &m_pCompletePS, &m_pPreCompleteActivatePS})
        GEMiniGame_ReadParticles(in, pRenderer, *ppSystem, true, WHO);
    // Records before version 2 end after the particle systems and carry no events.
    if (nVersion < 2 || !in.Ok())
        return GEMiniGame_EndRead(in, WHO);
    bool blEvents = false;
    // A record with no events leaves any event array already held untouched.
    if (!in.IntBool(blEvents).Ok() || !blEvents)
        return GEMiniGame_EndRead(in, WHO);
    if (!m_pOnFoundEvents)
        m_pOnFoundEvents = new CGEventArray();
    // The array reads itself from the file, and a failure marks the whole read as failed.
    if (!m_pOnFoundEvents->LoadBinary(file))
        in.Fail();
    return GEMiniGame_EndRead(in, WHO);
}

// ---- Property interface -------------------------------------------------------------------------

int CGGameScannerLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // Object rows tell the editor which class to offer: a sprite animation, an event array, the
    // held particle system's class, or the geometry family.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_AnimScanner:
    case EParam_AnimBeep:
    case EParam_AnimFound:
        return CGSpriteAnimation::CLSID;
    case EParam_OnFoundEvents:
        return GE_EVENTARRAY_CLSID;
    case EParam_FoundPS:
        return ParticleClassID(m_pFoundPS);
    case EParam_CompletePS:
        return ParticleClassID(m_pCompletePS);
    case EParam_ActivatePS:
        return ParticleClassID(m_pPreCompleteActivatePS);
    case EParam_RectGeom:
        return EGClassFamily_Geometry;
    default:
        return CGContainerLevelObject::GetParamClassID(pszName);
    }
}

bool CGGameScannerLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    const EGParamType nType = value.m_nType;
    switch (nParam)
    {
    // A value that is rejected, or that has the wrong type, falls through to the container's
    // SetParam after the switch.
    case EParam_ActiveRect:
        if (GEMiniGame_SetRect(value, m_rcActiveRect))
            return true;
        break;
    case EParam_ScanRadius:
    case EParam_BeepRadius:
    case EParam_PreCompleteDelay:
    case EParam_FlyingTime:
        // One type check serves four float rows; the conditional chooses the field to write.
        if (nType != EGParamType_Float)
            break;
        (nParam == EParam_ScanRadius   ? m_fScanRadius
         : nParam == EParam_BeepRadius ? m_fMinBeepRadius
         : nParam == EParam_FlyingTime ? m_fCompleteFlyingTime
                                       : m_fPreCompleteDelay) = value.m_fValue;
        return true;
    case EParam_AnimScanner:
    case EParam_AnimBeep:
    case EParam_AnimFound:
        // The chosen animation is swapped through TakeAnimation, which clears the old one once it
        // is replaced.
        if (nType != EGParamType_Object ||
            !TakeAnimation(value, nParam == EParam_AnimScanner ? m_pAnimScanner
                                  : nParam == EParam_AnimBeep  ? m_pAnimScannerBeep
                                                               : m_pAnimScannerFound))
            break;
        return true;
    case EParam_FoundPS:
    case EParam_CompletePS:
    case EParam_ActivatePS:
        if (nType != EGParamType_Object ||
            !GEMiniGame_TakeParticleParam(value, nParam == EParam_FoundPS      ? m_pFoundPS
                                                 : nParam == EParam_CompletePS ? m_pCompletePS
                                                                               : m_pPreCompleteActivatePS))
            break;
        return true;
    case EParam_Sound:
        if (nType != EGParamType_String)
            break;
        // Only the name changes here; the sound object comes from LoadBinary.
        m_strSndFilename.Assign(value.GetString());
        return true;
    case EParam_RectGeom:
        if (nType != EGParamType_Object || !TakeGeometry(value, m_pScannerRectGeom))
            break;
        return true;
    case EParam_ShadeEnable:
    case EParam_ShowCompletePos:
        if (nType != EGParamType_Bool)
            break;
        (nParam == EParam_ShadeEnable ? m_blShadePlaneEnable : m_blShowCompletePos) = value.m_blValue;
        return true;
    case EParam_ShadeColor:
        if (nType != EGParamType_Color)
            break;
        m_vShadePlaneColor = value.GetColorARGB();
        return true;
    case EParam_CompletePos:
        if (nType != EGParamType_Vector2)
            break;
        m_vCompletePos = value.m_vVector2;
        return true;
    // Button rows act on any value: Init starts a new search and Skip finishes a running one.
    case EParam_Init:
        Init();
        return true;
    case EParam_Skip:
        Skip();
        return true;
    default:
        break;
    }
    return CGContainerLevelObject::SetParam(pszName, value);
}

bool CGGameScannerLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Each row answers its field; buttons answer the button value, and unknown names go to the
    // container.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ActiveRect:
        value.SetRect(m_rcActiveRect);
        return true;
    case EParam_ScanRadius:
        value.SetFloat(m_fScanRadius);
        return true;
    case EParam_BeepRadius:
        value.SetFloat(m_fMinBeepRadius);
        return true;
    case EParam_PreCompleteDelay:
        value.SetFloat(m_fPreCompleteDelay);
        return true;
    case EParam_FlyingTime:
        value.SetFloat(m_fCompleteFlyingTime);
        return true;
    case EParam_AnimScanner:
        value.SetObject(m_pAnimScanner);
        return true;
    case EParam_AnimBeep:
        value.SetObject(m_pAnimScannerBeep);
        return true;
    case EParam_AnimFound:
        value.SetObject(m_pAnimScannerFound);
        return true;
    case EParam_OnFoundEvents:
        value.SetObject(m_pOnFoundEvents);
        return true;
    case EParam_FoundPS:
        value.SetObject(m_pFoundPS);
        return true;
    case EParam_CompletePS:
        value.SetObject(m_pCompletePS);
        return true;
    case EParam_ActivatePS:
        value.SetObject(m_pPreCompleteActivatePS);
        return true;
    case EParam_Sound:
        value.SetString(m_strSndFilename.GetText());
        return true;
    case EParam_RectGeom:
        value.SetObject(m_pScannerRectGeom);
        return true;
    case EParam_ShadeEnable:
        value.SetBool(m_blShadePlaneEnable);
        return true;
    case EParam_ShowCompletePos:
        value.SetBool(m_blShowCompletePos);
        return true;
    case EParam_ShadeColor:
        value.SetColorARGB(m_vShadePlaneColor);
        return true;
    case EParam_CompletePos:
        value.SetVector2(m_vCompletePos);
        return true;
    case EParam_Init:
    case EParam_Skip:
        GEMiniGame_GetButton(value);
        return true;
    default:
        return CGContainerLevelObject::GetParam(pszName, value);
    }
}

} // namespace GE20
