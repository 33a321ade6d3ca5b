/*
 * Carries out the ring puzzle's play, drawing, record and property handling. Mouse input works
 * through shared state. A move either updates m_nHovered (UpdateHover) or turns that ring (Drag)
 * while m_blDragging is set. A press stores m_vLast and starts a drag over a hovered ring. A
 * release turns the ring by the click angle when the pointer neither moved nor left m_vLast, then
 * refreshes the hover and runs the win test. Once m_blSolved is set, every mouse handler returns
 * at once. WriteRecord and ReadRecord must keep the same field order.
 */
#include "minigames/GameRingsLevelObject.h"

#include <climits>
#include <cmath>
#include <utility>

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr float PI = 3.1415927f;
// The fewest bytes a ring record takes: its two presence words.
constexpr int RING_MIN_BYTES = 8;

// The values follow the order of s_Entries as IndexOf numbers them: the group opener and m_vPos
// come before, so EParam_GameRect is 2. An entry added to the table shifts every value after it.
enum EParam
{
    EParam_GameRect = 2,
    EParam_Epsilon,
    EParam_ClickAngle,
    EParam_FixedZero,
    EParam_Init,
    EParam_Skip,
    EParam_SortByName,
};

const SEditParamEntry s_Entries[] = {
    {u"Rings Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect[Read only]"},
    {u"m_fRingAngleEpsilon", EGParamType_Float, u"Epsilon angle"},
    {u"m_fClickAngle", EGParamType_Float, u"Click angle"},
    {u"m_blFixedZeroAngle", EGParamType_Bool, u"Fixed Zero angle"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"m_btnSortByName", EGParamType_Button, u"Sort By Name"},
    {u"__Rings Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR WHO = u"CGGameRingsLevelObject";

// The number of click steps in a whole turn; 0 when that is no count an int holds (a click angle of
// 0, tiny or not a number).
int StepsPerTurn(float fClickAngle)
{
    // The default click angle of 0.31415927 gives about 20 steps. The cast truncates toward zero,
    // so 19.9 would give 19.
    const float fSteps = CGGameRingsLevelObject::TWO_PI / fClickAngle;
    if (!std::isfinite(fSteps) || std::fabs(fSteps) >= static_cast<float>(INT_MAX))
        return 0;
    return static_cast<int>(fSteps);
}

// Whether ring a sorts before ring b: the ids of their normal geometries as unsigned UTF-16 units, a
// prefix first; a ring without a normal geometry sorts with every ring.
bool SortsBefore(const SGRing& a, const SGRing& b)
{
    if (!a.pNormal || !b.pNormal)
        return false;
    const WCHAR* pa = a.pNormal->GetID();
    const WCHAR* pb = b.pNormal->GetID();
    if (!pa || !pb)
        return false;
    for (; *pa && *pa == *pb; ++pa, ++pb)
    {
    }
    return static_cast<unsigned>(*pa) < static_cast<unsigned>(*pb);
}

} // namespace

GE_PARAM_LIST_IMPL(CGGameRingsLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGameRingsLevelObject::CGGameRingsLevelObject() : CGSecondSetGameLevelObject(EGLevObjClass_GameRings, WHO) {}

CGGameRingsLevelObject::~CGGameRingsLevelObject()
{
    // Called with the class name, so this class's Clear runs and not an override.
    CGGameRingsLevelObject::Clear();
}

void CGGameRingsLevelObject::ReleaseRings()
{
    for (SGRing& ring : m_rings)
    {
        // Drops the one reference each geometry got in AddRing or ReadRecord.
        GERef_Reset(ring.pNormal);
        GERef_Reset(ring.pHover);
    }
    m_rings.clear();
}

void CGGameRingsLevelObject::Clear()
{
    // The game rectangle, tolerance, click angle and fixed-zero setting keep their values.
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    ReleaseRings();
    m_nHovered = -1;
    m_blDragging = m_blMoved = m_blSolved = false;
    ReleaseResourceHolders();
}

void CGGameRingsLevelObject::AddRing(CGExpSimpleGeometryR* pNormal, CGExpSimpleGeometryR* pHover,
                                     float fAngle)
{
    SGRing ring;
    GERef_Set(ring.pNormal, pNormal);
    GERef_Set(ring.pHover, pHover);
    ring.fAngle = fAngle;
    // SGRing holds plain pointers, so the references taken above move into the vector's element
    // with it.
    m_rings.push_back(ring);
}

// ---- Play ---------------------------------------------------------------------------------------

float CGGameRingsLevelObject::WrapAngle(float fAngle)
{
    // A single wrap handles overshoots of less than a turn: 7.0 becomes about 0.717, and -1.0
    // becomes about 5.283. A value exactly 0 or TWO_PI stays as it is.
    if (fAngle > TWO_PI)
        fAngle -= TWO_PI;
    else if (fAngle < 0.0f)
        fAngle = TWO_PI - std::fabs(fAngle);
    // A turn of more than a whole turn at once (a long drag) still ends inside [0, 2 pi].
    if (!(fAngle >= 0.0f && fAngle <= TWO_PI))
    {
        // For 20.0, the first step gives about 13.717, still out of range, so fmod brings it to
        // about 1.150. An infinity or NaN fails the range test and becomes 0.
        fAngle = std::isfinite(fAngle) ? std::fmod(fAngle, TWO_PI) : 0.0f;
        if (fAngle < 0.0f)
            fAngle += TWO_PI;
    }
    return fAngle;
}

void CGGameRingsLevelObject::RecalcGameRect()
{
    // The first bounds found replace the old rectangle. When no geometry gives bounds, m_rcGame
    // keeps its previous value.
    bool blFirst = true;
    for (SGRing& ring : m_rings)
        for (CGExpSimpleGeometryR* pGeometry : {ring.pNormal, ring.pHover})
        {
            CGRect rc;
            if (!pGeometry || !pGeometry->GetBounds(&rc))
                continue;
            if (blFirst)
                m_rcGame = rc;
            else
                m_rcGame.Widen(rc);
            blFirst = false;
        }
}

void CGGameRingsLevelObject::Init()
{
    const int nSteps = StepsPerTurn(m_fClickAngle);
    for (SGRing& ring : m_rings)
    {
        // With nSteps 20 and a WinRand of 16384, k is 10, which puts the ring at about 3.1416.
        // When nSteps is 0, every ring goes to 0.
        const int k = static_cast<int>(static_cast<float>(WinRand()) / 32768.0f * static_cast<float>(nSteps));
        ring.fAngle = nSteps != 0 ? static_cast<float>(k) * m_fClickAngle : 0.0f;
    }
    // No win test here: rings dealt lined up are won by the player's next release or leave.
    m_blSolved = false;
    // The bounds come from the geometries alone, not the angles, so the deal itself does not
    // change them.
    RecalcGameRect();
}

void CGGameRingsLevelObject::Skip()
{
    for (SGRing& ring : m_rings)
        ring.fAngle = 0.0f;
    // Leaves m_blSolved untouched, so the rings still take the mouse.
    RaiseSolvedFlags();
}

bool CGGameRingsLevelObject::AreAligned() const
{
    const float fReference = m_blFixedZeroAngle || m_rings.empty() ? 0.0f : m_rings.front().fAngle;
    for (const SGRing& ring : m_rings)
    {
        // Angles lie in [0, 2 pi], so a gap close to a whole turn also counts as lined up. With
        // tolerance 0.157 and reference 0, an angle of 6.2 gives d = 6.2, which is at least 6.126,
        // so the ring passes. A NaN angle fails both tests.
        const float d = std::fabs(ring.fAngle - fReference);
        if (!(d <= m_fRingAngleEpsilon || d >= TWO_PI - m_fRingAngleEpsilon))
            return false;
    }
    return true;
}

bool CGGameRingsLevelObject::IsSolved()
{
    if (!AreAligned())
        return false;
    // The mark is set and the hover cleared before the snap, so Render draws every ring with its
    // normal geometry from then on.
    m_blSolved = true;
    m_nHovered = -1;
    Skip();
    return true;
}

void CGGameRingsLevelObject::SortByName()
{
    // An insertion sort: safe with the comparison's rings that sort with every ring.
    for (std::size_t i = 1; i < m_rings.size(); ++i)
        for (std::size_t j = i; j > 0 && SortsBefore(m_rings[j], m_rings[j - 1]); --j)
            std::swap(m_rings[j], m_rings[j - 1]);
}

void CGGameRingsLevelObject::UpdateHover(float x, float y)
{
    CGMatrix4 mtx;
    // The hit test places the normal geometry at m_vPos only, without the ring's turn.
    mtx.SetTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
    const int nHit =
        GEMiniGame_PickNearest(static_cast<int>(m_rings.size()), [&](int i, float* pZ)
                               { return GEMiniGame_HitGeometry(Ring(i).pNormal, x, y, mtx, pZ); });
    // A miss keeps the previous hovered ring.
    if (nHit >= 0)
        m_nHovered = nHit;
}

void CGGameRingsLevelObject::Drag(float x, float y)
{
    // Set even when no ring is hovered, so any move before a release stops that release from
    // counting as a click.
    m_blMoved = true;
    if (m_nHovered < 0 || m_nHovered >= GetRingCount())
        return;
    CGRect rcGame = m_rcGame;
    rcGame.OffsetVec3(m_vPos);
    const CGVector2 vCentre = rcGame.GetCenter();
    const float dx = x - m_vLast.x, dy = y - m_vLast.y;
    float d = 0.0f, fSign = 0.0f;
    if (std::fabs(dx) >= std::fabs(dy))
    {
        d = dx;
        // Horizontal motion above the centre turns by +dx and below it by -dx. Vertical motion
        // right of the centre turns by +dy and left of it by -dy. On a ring 200 wide, a 50-unit
        // move turns it by 50 * PI / 200, about 0.785.
        fSign = y <= vCentre.y ? 1.0f : -1.0f;
    }
    else
    {
        d = dy;
        fSign = x >= vCentre.x ? 1.0f : -1.0f;
    }
    SGRing& ring = m_rings[static_cast<std::size_t>(m_nHovered)];
    CGMatrix4 mtx;
    mtx.SetTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
    CGRect rcRing;
    // A ring of no width has no defined turn: it keeps its angle.
    if (ring.pNormal && ring.pNormal->GetBounds(&rcRing, mtx) && rcRing.GetWidth() > 0.0f)
        ring.fAngle = WrapAngle(ring.fAngle + d * fSign * PI / rcRing.GetWidth());
    // Updated even when the ring kept its angle, so the next delta is measured from here.
    m_vLast = CGVector2(x, y);
}

bool CGGameRingsLevelObject::OnMouseMove(float x, float y, DWORD)
{
    if (m_blSolved)
        return true;
    if (m_blDragging)
        Drag(x, y);
    else
        UpdateHover(x, y);
    return true;
}

bool CGGameRingsLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_blSolved)
        return true;
    // Also serves as the point the release compares against for the click test.
    m_vLast = CGVector2(x, y);
    if (m_nHovered >= 0 && m_nHovered < GetRingCount())
        m_blDragging = true;
    return true;
}

bool CGGameRingsLevelObject::OnMouseLBtnUp(float x, float y, DWORD dwKeys)
{
    if (m_blSolved)
        return true;
    m_blDragging = false;
    // A click needs exactly the press coordinates and no move in between.
    if (!m_blMoved && x == m_vLast.x && y == m_vLast.y && m_nHovered >= 0 && m_nHovered < GetRingCount())
    {
        SGRing& ring = m_rings[static_cast<std::size_t>(m_nHovered)];
        ring.fAngle = WrapAngle(ring.fAngle + m_fClickAngle);
    }
    m_blMoved = false;
    // m_blDragging is already false here, so this refreshes the hover under the release point
    // rather than dragging.
    OnMouseMove(x, y, dwKeys);
    // Rings lined up by a drag or a click are won here; the result only matters through the snap.
    IsSolved();
    return true;
}

bool CGGameRingsLevelObject::OnMouseLeave(float, float, DWORD)
{
    if (m_blSolved)
        return true;
    // A drag that ends outside the game is still tested for a win.
    m_nHovered = -1;
    m_blDragging = m_blMoved = false;
    IsSolved();
    return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

bool CGGameRingsLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const float fAlpha = GetAlpha();
    BeginDrawAt(pRenderer, m_vPos);
    for (int i = 0; i < GetRingCount(); ++i)
    {
        const SGRing& ring = Ring(i);
        // A ring missing the geometry for its current state is not drawn in that state.
        CGExpSimpleGeometryR* pGeometry = i == m_nHovered ? ring.pHover : ring.pNormal;
        if (!pGeometry)
            continue;
        CGMatrix4 mtxTurn;
        mtxTurn.SetRotationZ(ring.fAngle);
        // Each turn is pushed and popped, so one ring's rotation never adds to the next ring's.
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxTurn);
        pRenderer->ApplyTransforms();
        pGeometry->SetAlpha(fAlpha);
        pGeometry->Draw(pRenderer);
        pRenderer->PopWorldMatrix();
    }
    EndDraw(pRenderer);
    return true;
}

void CGGameRingsLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    CGSecondSetGameLevelObject::OnRecreateResources(pRenderer, nKind);
    for (SGRing& ring : m_rings)
        for (CGExpSimpleGeometryR* pGeometry : {ring.pNormal, ring.pHover})
            if (pGeometry)
                pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGameRingsLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    CGSecondSetGameLevelObject::OnFreeResources(pRenderer, nKind);
    for (SGRing& ring : m_rings)
        for (CGExpSimpleGeometryR* pGeometry : {ring.pNormal, ring.pHover})
            if (pGeometry)
                pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameRingsLevelObject::WriteRecord(CGRecordWriter& out)
{
    // ReadRecord reads these fields in the same order. The angles follow all the geometries in a
    // separate pass, one per ring.
    out.Rect(m_rcGame).Float(m_fRingAngleEpsilon).Float(m_fClickAngle).Byte(m_blFixedZeroAngle);
    out.Int(GetRingCount());
    for (const SGRing& ring : m_rings)
    {
        GEExp_WriteRenderGeometry(out, ring.pNormal);
        GEExp_WriteRenderGeometry(out, ring.pHover);
    }
    for (const SGRing& ring : m_rings)
        out.Float(ring.fAngle);
    out.IntBool(m_blSolved);
}

void CGGameRingsLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                        CGSndManager*)
{
    in.Rect(m_rcGame).Float(m_fRingAngleEpsilon).Float(m_fClickAngle).Byte(m_blFixedZeroAngle);
    std::int32_t nCount = 0;
    // The count is checked against RING_MIN_BYTES per ring before any ring is read; a failed count
    // read or check reads no rings.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, RING_MIN_BYTES, WHO))
        return;
    // The rings read join those the game holds; a record with neither geometry makes none, and the
    // angle stored for it later is dropped with it.
    const std::size_t nFirst = m_rings.size();
    // One entry per ring record lets the later angles line up with the rings kept. With records
    // {ring, empty, ring} and angles a0, a1, a2, the two rings get a0 and a2.
    std::vector<bool> kept;
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        SGRing ring;
        GEExp_ReadRenderGeometry(in, pRenderer, ring.pNormal, WHO);
        GEExp_ReadRenderGeometry(in, pRenderer, ring.pHover, WHO);
        kept.push_back(ring.pNormal || ring.pHover);
        if (kept.back())
            m_rings.push_back(ring);
    }
    // A version-1 record has no angles or solved mark: the new rings stay at 0 and m_blSolved
    // keeps its earlier value.
    if (!in.Ok() || nVersion < 2)
        return;
    std::size_t nRing = nFirst;
    for (bool blKept : kept)
    {
        float fAngle = 0.0f;
        in.Float(fAngle);
        // After a failed read, the remaining new rings keep angle 0.
        if (blKept && in.Ok())
            m_rings[nRing++].fAngle = fAngle;
    }
    // The solved mark follows from the angles: a game is solved with its rings lined up (a mark over
    // rings apart would leave them refusing the mouse, unsolved).
    in.IntBool(m_blSolved);
    m_blSolved = m_blSolved && AreAligned();
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGGameRingsLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Epsilon:
        return SEditParamField::Float(m_fRingAngleEpsilon);
    case EParam_ClickAngle:
        return SEditParamField::Float(m_fClickAngle);
    case EParam_FixedZero:
        return SEditParamField::Bool(m_blFixedZeroAngle);
    default:
        return CGSecondSetGameLevelObject::FindField(pszName);
    }
}

bool CGGameRingsLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_GameRect)
        return CGSecondSetGameLevelObject::GetParam(pszName, value);
    // Gives the rectangle computed by RecalcGameRect.
    value.SetRect(m_rcGame);
    return true;
}

int CGGameRingsLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    case EParam_SortByName:
        // The own button comes back through PressButton, which routes it to SortByName.
        return EGGameButton_Own;
    default:
        return EGGameButton_None;
    }
}

void CGGameRingsLevelObject::PressButton(int nButton)
{
    if (nButton == EGGameButton_Own)
        SortByName();
    else
        CGSecondSetGameLevelObject::PressButton(nButton);
}

} // namespace GE20
