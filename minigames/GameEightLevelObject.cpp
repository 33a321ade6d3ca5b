/*
 * Runs the figure-eight puzzle as a level object. InitGame lays the solved rings through
 * CGEightRings, shuffles them and derives ring 2's centre. StartTurn applies a turn to the rings
 * at once and starts its glide, OnTimeUpdate winds the remaining angle down, and Render places
 * each ball at its ring's angle plus that remaining angle. These methods share the rings, the
 * matched count, the running turn and the remaining angle, and the record saves them. Property
 * edits of n, a or b, or the init button, deal again.
 */
#include "minigames/GameEightLevelObject.h"

#include <algorithm>

#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/WorkBudget.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectMatrix.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr DWORD FLAGS = EGLevObjFlag_WantTU | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
// The solved bits are added to the available flags so that the game may raise them.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;
constexpr LPCWSTR WHO = u"CGGameEightLevelObject";
constexpr float TWO_PI = 6.2831855f;

// Each value is its entry's position in s_Entries, with the group-begin entry at 0 (m_vPos is 1,
// m_btnSkip is 12). Adding an entry means renumbering both.
enum EParam
{
    EParam_Pos = 1,
    EParam_Scale,
    EParam_AngleZ,
    EParam_Texture,
    EParam_BallRect,
    EParam_Circle1Pos,
    EParam_BallsCount,
    EParam_Radius,
    EParam_Intersect1,
    EParam_Intersect2,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"Game Eight Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture Filename"},
    {u"m_rcBall", EGParamType_Rect, u"Ball Rect"},
    {u"m_vCircle1Pos", EGParamType_Vector3, u"Circle1 Position"},
    {u"m_nBallsCount", EGParamType_Int, u"Balls Count"},
    {u"m_fCircleRad", EGParamType_Float, u"Radius"},
    {u"m_nIntersectID1", EGParamType_Int, u"Intersect Index 1"},
    {u"m_nIntersectID2", EGParamType_Int, u"Intersect Index 2"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"__Game Eight Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The turn a command string names; EGEightTurn_None for any other text.
int TurnOfCommand(const CGString& strCmd)
{
    static const struct
    {
        LPCWSTR pszCmd;
        int nTurn;
    } s_Turns[] = {
        {u"circle1_left", EGEightTurn_Ring1Left},
        {u"circle1_right", EGEightTurn_Ring1Right},
        {u"circle2_left", EGEightTurn_Ring2Left},
        {u"circle2_right", EGEightTurn_Ring2Right},
    };
    // The first matching command wins; any other text gives EGEightTurn_None, which StartTurn
    // refuses.
    for (const auto& turn : s_Turns)
        if (strCmd.Equals(turn.pszCmd))
            return turn.nTurn;
    return EGEightTurn_None;
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameEightLevelObject, CGMiniGameLevelObject, s_Table);

CGGameEightLevelObject::CGGameEightLevelObject()
    : CGMiniGameLevelObject(EGLevObjClass_GameEight, WHO, u"game8_", CGVector3(0.0f, 0.0f, 0.0f), FLAGS,
                            AVAILABLE_FLAGS)
{
    // Pairs the texture name field with the texture pointer for the base's texture handling;
    // OnTexturesLoaded then reads m_pTexture.
    AddTexture(m_strTexFilename, m_pTexture);
}

CGGameEightLevelObject::~CGGameEightLevelObject()
{
    CGGameEightLevelObject::Clear();
}

void CGGameEightLevelObject::Clear()
{
    ReleaseTextures();
    ReleaseResourceHolders();
}

void CGGameEightLevelObject::OnTexturesLoaded()
{
    // DrawBall splits this extent's width between the two kinds; without a texture the full 0 to 1
    // range is used.
    m_vUVExtent = m_pTexture ? m_pTexture->GetUVScale() : CGVector2(1.0f, 1.0f);
}

// ---- Play ---------------------------------------------------------------------------------------

float CGGameEightLevelObject::StepAngle() const
{
    // For n = 10 one step is 0.6283 radians; n = 0 answers 0 instead of dividing by zero.
    return m_nBallsCount != 0 ? TWO_PI / static_cast<float>(m_nBallsCount) : 0.0f;
}

// One work budget bounds the whole deal: laying the places and every turn of every shuffle. A deal the
// budget cuts short ends the dealing where it stands.
void CGGameEightLevelObject::InitGame()
{
    // The rings are emptied first, so a lay that fails or is skipped leaves them empty.
    m_rings.Clear();
    const int n = m_nBallsCount;
    const int a = m_nIntersectID1;
    const int b = m_nIntersectID2;
    CGWorkBudget budget;
    // Rings past the budget hold no ball to turn: the game starts solved instead of waiting for ever.
    if (n > 0 && !m_rings.LaySolved(n, a, b, budget))
    {
        GELog_Print(nullptr,
                    u"%s::InitGame() error: rings of %d places are past the work budget; none are laid", WHO,
                    n);
        StartSolvedPastBudget();
    }
    else
        LowerBudgetSolvedFlags();
    bool blCut = false;
    // The lambda answers how many of ring 1's n places are unmatched, so 0 means ring 1 is still
    // solved. Once the budget cuts a shuffle, blCut sticks and 1 is answered, so no further
    // shuffle runs.
    if (m_rings.GetPlaces() > 0)
        GEMiniGame_DealUntilUnsolved(
            [&]
            {
                // Each shuffle makes SHUFFLE_TURNS_PER_PLACE times n turns. The product is widened
                // to 64 bits so that a large n cannot overflow it, and the || skips Shuffle
                // entirely after a cut.
                blCut = blCut || !m_rings.Shuffle(std::int64_t{CGEightRings::SHUFFLE_TURNS_PER_PLACE} * n, a,
                                                  b, budget);
                return blCut ? 1 : n - m_rings.CountMatched();
            });
    m_nMatched = m_rings.CountMatched();
    if (blCut)
        GELog_Print(nullptr, u"%s::InitGame(): the shuffle of %d places is cut where the work budget ends",
                    WHO, n);
    else if (n > 0 && m_nMatched == n)
        GELog_Print(nullptr, u"%s::InitGame() error: %d shuffles left ring 1 solved; it starts solved", WHO,
                    GEMINIGAME_MAX_DEALS);
    // Ring 2's centre is ring 1's centre plus the radius vectors of shared places a and b. It
    // therefore lies one radius from both shared places, the far corner of a rhombus. When b is a
    // + n/2 the two vectors cancel, and the centres coincide.
    m_vCircle2Pos = m_vCircle1Pos +
                    Turned(CGVector3(m_fCircleRad, 0.0f, 0.0f), -static_cast<float>(a) * StepAngle()) +
                    Turned(CGVector3(m_fCircleRad, 0.0f, 0.0f), -static_cast<float>(b) * StepAngle());
}

void CGGameEightLevelObject::Skip()
{
    // The solved arrangement is laid where there are places to lay; rings past the work budget are not
    // laid and none are kept, so that the count is what the rings give. The game is solved either way.
    CGWorkBudget budget;
    // Matched is set before the lay; it drops to 0 only when the lay fails and the rings are
    // emptied.
    m_nMatched = m_nBallsCount;
    if (m_nBallsCount > 0 && !m_rings.LaySolved(m_nBallsCount, m_nIntersectID1, m_nIntersectID2, budget))
    {
        GELog_Print(nullptr, u"%s::Skip() error: rings of %d places are past the work budget; none are laid",
                    WHO, m_nBallsCount);
        m_rings.Clear();
        m_nMatched = 0;
    }
    RaiseSolvedFlags();
}

bool CGGameEightLevelObject::StartTurn(int nTurn)
{
    // The range test treats the four turns as consecutive values from Ring1Left to Ring2Right, so
    // EGEightTurn_None and unknown commands are refused.
    if (nTurn < EGEightTurn_Ring1Left || nTurn > EGEightTurn_Ring2Right)
        return false;
    // A repeat of the running turn adds one more step to the remaining angle. Two quick presses of
    // circle1_left make the rings turn twice at once and glide two steps.
    if (m_nAnimation != EGEightTurn_None && m_nAnimation != nTurn)
        return false;
    m_nAnimation = nTurn;
    m_fRemainingAngle += StepAngle();
    // The rings change at once; the animation only shows the glide that follows.
    m_rings.Turn(nTurn, m_nIntersectID1, m_nIntersectID2);
    // A ring-1 turn only moves the balls that ring 1 already holds, so only a ring-2 turn can
    // change the matched count.
    if (nTurn == EGEightTurn_Ring2Left || nTurn == EGEightTurn_Ring2Right)
    {
        m_nMatched = m_rings.CountMatched();
        if (m_nMatched == m_nBallsCount)
            RaiseSolvedFlags();
    }
    return true;
}

bool CGGameEightLevelObject::OnEvent(CGEvent* pEvent)
{
    // Skip events go to the base. Every other command string is marked processed and answers true,
    // even when it names no turn.
    if (pEvent && pEvent->GetEventID() == EGEventID_CmdString && !GEMiniGame_IsSkipEvent(pEvent))
    {
        StartTurn(TurnOfCommand(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID));
        pEvent->SetProcessed(true);
        return true;
    }
    return CGMiniGameLevelObject::OnEvent(pEvent);
}

int CGGameEightLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // The base update runs first, and its non-zero result ends this update untouched.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone || m_nAnimation == EGEightTurn_None)
        return nDone;
    // With n = 10 the angle falls by 1.2566 radians a second, so a step of 0.6283 takes half a
    // second. The last decrement may leave a small negative angle for one frame; the next frame
    // resets it to 0 and ends the turn. With n = 0 the turn ends at once.
    if (m_fRemainingAngle > 0.0f && m_nBallsCount > 0)
    {
        m_fRemainingAngle -= fDt * TURN_SPEED / static_cast<float>(m_nBallsCount);
        return 0;
    }
    m_fRemainingAngle = 0.0f;
    m_nAnimation = EGEightTurn_None;
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

CGVector3 CGGameEightLevelObject::Turned(const CGVector3& v, float fAngle) const
{
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZ(fAngle);
    CGVector3 vOut;
    v.TransformCoordTo(mtxTurn, vOut);
    return vOut;
}

CGVector3 CGGameEightLevelObject::Ring2Base() const
{
    // Turning place a's offset back by the same angle means that, at rest, ring 2's place a draws
    // exactly on ring 1's place a and place b on ring 1's place b. The two turns by a steps
    // cancel.
    const float fAngleA = static_cast<float>(m_nIntersectID1) * StepAngle();
    const CGVector3 vPlaceA = Turned(CGVector3(m_fCircleRad, 0.0f, 0.0f), -fAngleA);
    return Turned(vPlaceA + m_vCircle1Pos - m_vCircle2Pos, -fAngleA);
}

CGVector3 CGGameEightLevelObject::Ring1Place(int i) const
{
    // Ring 1's places run at negative step angles and ring 2's at positive ones. During a turn the
    // whole remaining angle is added or taken away, so the balls start one step off their new
    // places and glide in as it falls to 0.
    float fAngle = -StepAngle() * static_cast<float>(i);
    if (m_nAnimation == EGEightTurn_Ring1Left)
        fAngle += m_fRemainingAngle;
    else if (m_nAnimation == EGEightTurn_Ring1Right)
        fAngle -= m_fRemainingAngle;
    return m_vCircle1Pos + Turned(CGVector3(m_fCircleRad, 0.0f, 0.0f), fAngle);
}

CGVector3 CGGameEightLevelObject::Ring2Place(int j) const
{
    float fAngle = StepAngle() * static_cast<float>(j);
    if (m_nAnimation == EGEightTurn_Ring2Left)
        fAngle += m_fRemainingAngle;
    else if (m_nAnimation == EGEightTurn_Ring2Right)
        fAngle -= m_fRemainingAngle;
    return m_vCircle2Pos + Turned(Ring2Base(), fAngle);
}

void CGGameEightLevelObject::DrawBall(CGERenderer* pRenderer, const CGVector3& vCentre, int nKind,
                                      DWORD dwColor)
{
    CGRect rc = m_rcBall;
    rc.OffsetVec3(vCentre);
    const float uHalf = m_vUVExtent.x * 0.5f;
    // Kind 0 samples the left half of the used extent and every other kind the right half: an
    // extent of (0.8, 0.6) gives u 0 to 0.4 for kind 0 and 0.4 to 0.8 for kind 1.
    const float uLeft = nKind == 0 ? 0.0f : uHalf;
    pRenderer->DrawTexturedQuad(rc, m_pTexture, dwColor, uLeft, 0.0f, uLeft + uHalf, m_vUVExtent.y);
}

bool CGGameEightLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The shake moves only the position's x and y; scale and angle build the rest of the object
    // matrix.
    const CGVector2 vShake = ShakeOffset();
    CGMatrix4 mtxObject;
    GEMath_BuildObjectWorldMatrix(CGVector3(m_vPos.x + vShake.x, m_vPos.y + vShake.y, m_vPos.z), m_vScale,
                                  m_fAngleZ, mtxObject);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxObject);
    pRenderer->ApplyTransforms();
    const DWORD dwColor = DrawColor();
    // The shared balls are drawn by ring 2 while ring 2 turns, and by ring 1 otherwise. The same
    // indices a and b mark the shared places on both rings.
    const bool blRing2Turning =
        m_nAnimation == EGEightTurn_Ring2Left || m_nAnimation == EGEightTurn_Ring2Right;
    const auto IsShared = [this](int i) { return i == m_nIntersectID1 || i == m_nIntersectID2; };
    // The shared balls are drawn once, with the ring that carries them. Rings too long for the work
    // budget (a unit a ball) are drawn as far as it holds, so that the frame ends.
    CGWorkBudget budget;
    const std::vector<std::int32_t>& ring1 = m_rings.Ring1();
    // One budget covers both rings, and a skipped shared ball still takes its unit, because Take
    // runs in the loop condition.
    for (int i = 0; i < static_cast<int>(ring1.size()) && budget.Take(1); ++i)
        if (!(blRing2Turning && IsShared(i)))
            DrawBall(pRenderer, Ring1Place(i), ring1[static_cast<std::size_t>(i)], dwColor);
    const std::vector<std::int32_t>& ring2 = m_rings.Ring2();
    for (int j = 0; j < static_cast<int>(ring2.size()) && budget.Take(1); ++j)
        if (blRing2Turning || !IsShared(j))
            DrawBall(pRenderer, Ring2Place(j), ring2[static_cast<std::size_t>(j)], dwColor);
    EndDraw(pRenderer);
    return true;
}

bool CGGameEightLevelObject::GetRect(CGRect* pRect, bool)
{
    if (!pRect)
        return false;
    // Half extents of the box around each centre: a radius of 100 and a 40 by 30 ball give 120
    // across and 115 down.
    const float fHalfW = m_fCircleRad + m_rcBall.GetWidth() * 0.5f;
    const float fHalfH = m_fCircleRad + m_rcBall.GetHeight() * 0.5f;
    const CGVector3& c1 = m_vCircle1Pos;
    const CGVector3& c2 = m_vCircle2Pos;
    CGVector3 vWorld;
    GetWorldPos(vWorld);
    *pRect = CGRect(std::min(c1.x, c2.x) - fHalfW, std::min(c1.y, c2.y) - fHalfH,
                    std::max(c1.x, c2.x) + fHalfW, std::max(c1.y, c2.y) + fHalfH, 0.0f);
    // Only the world position moves the box; scale and angle do not enter it.
    pRect->OffsetVec3(vWorld);
    return true;
}

bool CGGameEightLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc;
    if (!GetRect(&rc, true) || !rc.ContainsPoint(x, y))
        return false;
    // The depth is the position's z, the same value GetDepth answers.
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameEightLevelObject::WriteRecord(CGRecordWriter& out)
{
    out.Vector3(m_vScale).Float(m_fAngleZ).String(m_strTexFilename).Rect(m_rcBall).Vector3(m_vCircle1Pos);
    out.Int(m_nBallsCount).Float(m_fCircleRad).Int(m_nIntersectID1).Int(m_nIntersectID2);
    // Ring 2's kinds follow ring 1's with no count of their own, because the reader takes one ring
    // size for both rings.
    GEMiniGame_WriteCells(out, m_rings.Ring1());
    for (std::int32_t nKind : m_rings.Ring2())
        out.Int(nKind);
    out.Int(m_nAnimation).Int(m_nMatched).Vector3(m_vCircle2Pos).Float(m_fRemainingAngle);
}

void CGGameEightLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                        CGSndManager* pSndManager)
{
    if (nVersion >= 2)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    in.String(m_strTexFilename).Rect(m_rcBall).Vector3(m_vCircle1Pos);
    in.Int(m_nBallsCount).Float(m_fCircleRad).Int(m_nIntersectID1).Int(m_nIntersectID2);
    // A failed settings read returns before resources are attached or the texture is loaded.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    LoadTextures();
    // The kinds are read after those the rings hold, whatever their count: the game turns, skips and
    // draws its rings as they stand.
    std::int32_t nPlaces = 0;
    // The count is checked before any place is added. emplace_back appends, so the kinds the rings
    // already hold stay ahead of those read.
    if (nVersion >= 4 && in.Int(nPlaces).Ok() && GEMiniGame_CheckElementCount(in, nPlaces, 8, WHO))
        for (std::vector<std::int32_t>* pRing : {&m_rings.Ring1(), &m_rings.Ring2()})
            for (std::int32_t i = 0; i < nPlaces; ++i)
                in.Int(pRing->emplace_back(0));
    // Records before version 3 leave the play state as it was.
    if (nVersion >= 3)
        in.Int(m_nAnimation).Int(m_nMatched).Vector3(m_vCircle2Pos).Float(m_fRemainingAngle);
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameEightLevelObject::FindField(LPCWSTR pszName)
{
    // The position, the ball rectangle and the buttons are not in this switch: the position and
    // the buttons fall to the base, and FindRect answers the rectangle.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_Texture:
        return SEditParamField::FileName(m_strTexFilename, GEMINIGAME_IMAGE_FILTER);
    case EParam_Circle1Pos:
        return SEditParamField::Vector3(m_vCircle1Pos);
    case EParam_BallsCount:
        return SEditParamField::Int(m_nBallsCount);
    case EParam_Radius:
        return SEditParamField::Float(m_fCircleRad);
    case EParam_Intersect1:
        return SEditParamField::Int(m_nIntersectID1);
    case EParam_Intersect2:
        return SEditParamField::Int(m_nIntersectID2);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

CGRect* CGGameEightLevelObject::FindRect(LPCWSTR pszName)
{
    // The ball rectangle is the only rectangle field; every other name answers null.
    return s_Table.IndexOf(pszName) == EParam_BallRect ? &m_rcBall : nullptr;
}

void CGGameEightLevelObject::OnParamSet(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    // A change of n, a or b deals anew, so the rings and ring 2's centre follow the new settings.
    case EParam_BallsCount:
    case EParam_Intersect1:
    case EParam_Intersect2:
    case EParam_Init:
        InitGame();
        break;
    case EParam_Skip:
        Skip();
        break;
    default:
        break;
    }
}

} // namespace GE20
