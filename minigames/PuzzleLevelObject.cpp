/*
 * Runs a puzzle whose loose pieces are dragged with the left button and turned by quarter turns
 * with the right. A piece is placed when it is dropped within m_fPlaceEpsilon of its home offset,
 * and it must also be unturned when turning is on. m_arrPuzzle's order is the draw order: a
 * pressed or turned piece moves to the end and takes a nearer depth, and SettleDepths squeezes
 * every depth after a drop. A placed piece takes depth 2 and sorts to the front, so it is drawn
 * first, under the others. m_nRemaining counts loose pieces, and reaching 0 by placement or Skip
 * raises the solved flags; properties, buttons and a versioned record with a play-state tail are
 * served below.
 */
#include "minigames/PuzzleLevelObject.h"

#include <algorithm>
#include <cmath>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/DragStep.h"
#include "minigames/GameEffects.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "minigames/TurnedGeometry.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// The flags the object is built with; AVAILABLE_FLAGS is that set plus AutoLogic, and both go to
// the base constructor.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
constexpr DWORD AVAILABLE_FLAGS = FLAGS | EGLevObjFlag_AutoLogic;
// A quarter turn, π/2 radians; times a piece's m_nQuarterTurns it gives the piece's turn angle.
constexpr float QUARTER_TURN = 1.5707964f;
// The depth of a placed piece: behind every loose one, whose depths stay within -1..1.
constexpr float PLACED_DEPTH = 2.0f;
// Depths closer than one part in this scale are equal in the pieces' order and in a press's pick.
constexpr float DEPTH_ORDER_SCALE = 1000000.0f;

// ---- The piece's property table ----

enum EPieceParam
{
    // Indices into s_PieceEntries in its order, as IndexOf answers them for a row's name.
    EPieceParam_Geometry,
    EPieceParam_OverGeometry,
    EPieceParam_DefaultPos,
    EPieceParam_DefaultAngle,
};

// The row order must match EPieceParam, since IndexOf results are switched on as those values.
const SEditParamEntry s_PieceEntries[] = {
    {u"m_pGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_vDefaultPos", EGParamType_Vector3, u"Default Pos"},
    {u"m_nDefaultAngle", EGParamType_Int, u"Default Angle"},
};
const CEditParamTable s_PieceTable(s_PieceEntries);

// ---- The game's property table ----

enum EParam
{
    // Indices into s_Entries, starting at 1 because entry 0 is the group-begin row; the order must
    // stay that of s_Entries.
    EParam_EditingMode = 1,
    EParam_Pos,
    EParam_GameRect,
    EParam_Rotate,
    EParam_WrongColor,
    EParam_PlacedColor,
    EParam_PlaceEpsilon,
    EParam_Sound,
    EParam_PSEffect,
    EParam_RandomPos,
    EParam_Pieces,
    EParam_Init,
    EParam_Build,
    EParam_ZeroDefPos,
    EParam_Help,
};

const SEditParamEntry s_Entries[] = {
    {u"Puzzle Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_blEditingMode", EGParamType_Bool, u"Editing Mode"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_blRotate", EGParamType_Bool, u"Rotate"},
    {u"m_dwWrongElementColor", EGParamType_Color, u"Color of wrong element"},
    {u"m_dwOnOwnPlaceElementColor", EGParamType_Color, u"Color of right element"},
    {u"m_fPlaceEpsilon", EGParamType_Float, u"Place Epsilon"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_pPSEffect", EGParamType_Object, u"PS Effect"},
    {u"m_blRandomPos", EGParamType_Bool, u"Random Position"},
    {u"m_arrPuzzle", EGParamType_Array, u"Puzzle Elements"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnBuild", EGParamType_Button, u"Skip"},
    {u"m_btnZoroDefPos", EGParamType_Button, u"Zero Def Pos"},
    {u"str_object_help", EGParamType_HelpText, u"Minigame Help"},
    {u"__Puzzle Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR HELP_TEXT = u"Тут будут правила создания миниигры и все ее команды";
constexpr LPCWSTR WHO = u"CGPuzzleLevelObject";

// The turn of a piece of so many quarter turns, in radians.
float TurnAngle(int nQuarterTurns)
{
    // For example, 3 quarter turns give about 4.712 radians.
    return static_cast<float>(nQuarterTurns) * QUARTER_TURN;
}

// The room a piece has to lie in on one axis, as the scatter divides by it: the rectangle's extent less
// the piece's, truncated. An extent that is not a number, or a room beyond what an int holds (a damaged
// record or property), leaves no room: the piece lies at 0 on that axis.
int RoomOf(float fExtent, float fPiece)
{
    // For example, a rectangle 800 wide and a piece 100.7 wide leave 699.3, truncated to 699; a
    // piece wider than the rectangle gives a negative room.
    const float fRoom = fExtent - fPiece;
    constexpr float INT_BOUND = 2147483648.0f;
    if (!std::isfinite(fRoom) || fRoom >= INT_BOUND || fRoom <= -INT_BOUND)
        return 0;
    return static_cast<int>(fRoom);
}

// A matrix that only translates by v, used to move a piece's geometry by its offset in hit tests
// and drawing.
CGMatrix4 Translation(const CGVector3& v)
{
    CGMatrix4 mtx;
    mtx.SetTranslationVec(v);
    return mtx;
}

// The sort key of a piece after a placement: its depth; a piece without a geometry (never drawn) sorts
// with the placed pieces, farthest back.
float SortDepth(const CGPuzzleElement* pPiece)
{
    return pPiece->m_pGeometry ? pPiece->GetDepth() : PLACED_DEPTH;
}

// Whether depth a is nearer than depth b by the pieces' order (equal depths are not).
bool IsNearer(float a, float b)
{
    return GELevel_CompareDepths(a, b, DEPTH_ORDER_SCALE) < 0;
}

} // namespace

// ---- CGPuzzleElement ----------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPuzzleElement, TGEditParamFields<CEditParams>, s_PieceTable);

// Drops the piece's references to both of its geometries.
CGPuzzleElement::~CGPuzzleElement()
{
    GERef_Reset(m_pGeometry);
    GERef_Reset(m_pOverGeometry);
}

float CGPuzzleElement::GetDepth() const
{
    // The z of the world matrix's translation row is the piece's depth, where smaller is nearer; a
    // piece with no geometry reads 0.
    return m_pGeometry ? m_pGeometry->m_mtrxWorld.m[3][2] : 0.0f;
}

void CGPuzzleElement::SetDepth(float fDepth)
{
    // Without a geometry there is no matrix to hold a depth, so the call does nothing.
    if (m_pGeometry)
        m_pGeometry->m_mtrxWorld.m[3][2] = fDepth;
}

// The translation row of the geometry's world matrix, or a default vector when the piece has no
// geometry.
CGVector3 CGPuzzleElement::GeometryOrigin() const
{
    if (!m_pGeometry)
        return CGVector3();
    const CGMatrix4& m = m_pGeometry->m_mtrxWorld;
    return CGVector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}

SEditParamField CGPuzzleElement::FindField(LPCWSTR pszName)
{
    // Default pos and angle are served as plain fields, while the geometry rows go through
    // GetParam and SetParam.
    switch (s_PieceTable.IndexOf(pszName))
    {
    case EPieceParam_DefaultPos:
        return SEditParamField::Vector3(m_vDefaultPos);
    case EPieceParam_DefaultAngle:
        return SEditParamField::Int(m_nDefaultAngle);
    default:
        return TGEditParamFields::FindField(pszName);
    }
}

int CGPuzzleElement::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_PieceTable.IndexOf(pszName);
    // Both geometry rows take objects of the geometry class family; every other row falls to the
    // field base.
    return nParam == EPieceParam_Geometry || nParam == EPieceParam_OverGeometry
               ? EGClassFamily_Geometry
               : TGEditParamFields::GetParamClassID(pszName);
}

bool CGPuzzleElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_PieceTable.IndexOf(pszName))
    {
    case EPieceParam_Geometry:
        // Only an Object value is offered to the geometry taker; any other type answers false
        // without reaching the base.
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pGeometry);
    case EPieceParam_OverGeometry:
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pOverGeometry);
    default:
        return TGEditParamFields::SetParam(pszName, value);
    }
}

bool CGPuzzleElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_PieceTable.IndexOf(pszName))
    {
    case EPieceParam_Geometry:
        value.SetObject(m_pGeometry);
        return true;
    case EPieceParam_OverGeometry:
        value.SetObject(m_pOverGeometry);
        return true;
    default:
        return TGEditParamFields::GetParam(pszName, value);
    }
}

// ---- CGPuzzleLevelObject ------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPuzzleLevelObject, CGMiniGameLevelObject, s_Table);

CGPuzzleLevelObject::CGPuzzleLevelObject()
    : TGElementArrayParams(EGLevObjClass_Puzzle, WHO, u"puzzle_", CGVector3(0.0f, 0.0f, -1.0f), FLAGS,
                           AVAILABLE_FLAGS)
{
    // Pairs the sound file name with the sound object that placements and Skip play.
    AddSound(m_strSndFilename, m_pPlacingSound);
}

CGPuzzleLevelObject::~CGPuzzleLevelObject()
{
    // Called qualified, so this class's Clear runs during destruction.
    CGPuzzleLevelObject::Clear();
}

void CGPuzzleLevelObject::Clear()
{
    // Drag and hover each hold their own reference to a piece, so they are dropped here as well as
    // the array's references.
    GERef_Reset(m_pDragged);
    GERef_Reset(m_pHovered);
    ReleaseSounds();
    ReleaseResourceHolders();
    GERef_Reset(m_pPSEffect);
    m_Effects.Clear();
    m_arrPuzzle.ReleaseAndFree();
}

CGPuzzleElement* CGPuzzleLevelObject::AddPiece(CGExpSimpleGeometryR* pGeometry)
{
    auto* pPiece = new CGPuzzleElement();
    GERef_Set(pPiece->m_pGeometry, pGeometry);
    m_arrPuzzle.AppendRef(pPiece);
    // Release balances the reference the new piece starts with, leaving the array's; the returned
    // pointer is borrowed from the array.
    pPiece->Release();
    return pPiece;
}

CGVector3 CGPuzzleLevelObject::Origin() const
{
    // The rectangle's top-left, moved by m_vPos, is the origin that piece offsets and hit tests
    // are measured from; z is m_vPos.z.
    return CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z);
}

// ---- Shuffle and skip ---------------------------------------------------------------------------

void CGPuzzleLevelObject::Scatter(CGPuzzleElement& piece)
{
    CGRect rcBounds;
    if (piece.m_pGeometry)
    {
        CGMatrix4 mtxIdentity;
        mtxIdentity.SetIdentity();
        // Bounds are taken untransformed, so the room and half-size below do not depend on where
        // the geometry lies now.
        piece.m_pGeometry->GetBounds(&rcBounds, mtxIdentity);
    }
    const float bw = rcBounds.right - rcBounds.left;
    const float bh = rcBounds.bottom - rcBounds.top;
    // A piece as wide (or as tall) as the rectangle has no room to move on that axis: it lies at 0
    // there. The draw is made all the same, so the draws of the later pieces do not shift.
    const int nRoomX = RoomOf(m_rcGame.right - m_rcGame.left, bw);
    const int nRandX = WinRand();
    const int nRoomY = RoomOf(m_rcGame.bottom - m_rcGame.top, bh);
    const int nRandY = WinRand();
    // For example, a room of 700 and a draw of 1234 give x = 534.
    const float x = nRoomX != 0 ? static_cast<float>(nRandX % nRoomX) : 0.0f;
    const float y = nRoomY != 0 ? static_cast<float>(nRandY % nRoomY) : 0.0f;
    // A turn is drawn only when turning is on, after the two position draws.
    if (m_blRotate)
        piece.m_nQuarterTurns = WinRand() % 4;
    const CGVector3 vOrigin = piece.GeometryOrigin();
    // The offset puts the bounds' centre at x plus half the width, less the geometry's own origin:
    // x 534, width 100 and origin x 300 give 284.
    piece.m_vOffset.x = x + bw * 0.5f - vOrigin.x;
    piece.m_vOffset.y = y + bh * 0.5f - vOrigin.y;
}

void CGPuzzleLevelObject::InitGame()
{
    // These sentinels let the first piece with a geometry set both bounds; pieces without a
    // geometry are left out.
    m_fMinDepth = 1e38f;
    m_fMaxDepth = -1e38f;
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
    {
        if (pPiece->m_pGeometry)
        {
            m_fMinDepth = std::min(m_fMinDepth, pPiece->GetDepth());
            m_fMaxDepth = std::max(m_fMaxDepth, pPiece->GetDepth());
        }
        if (m_blRandomPos)
            Scatter(*pPiece);
        else
        {
            // Without scattering, each piece starts at its stored default position, and at its
            // default turn when turning is on.
            pPiece->m_vOffset = pPiece->m_vDefaultPos;
            if (m_blRotate)
                pPiece->m_nQuarterTurns = pPiece->m_nDefaultAngle;
        }
        // z is cleared so the offset moves a piece only within the plane; depth lives in the
        // geometry's matrix.
        pPiece->m_vOffset.z = 0.0f;
        pPiece->m_blPlaced = false;
    }
    // Pieces that all share one depth have no spread to normalise: they all get 0.
    const float fSpread = m_fMaxDepth - m_fMinDepth;
    // For example, depths 5, 7 and 9 become 0, 0.5 and 1.
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
        if (pPiece->m_pGeometry)
            pPiece->SetDepth(fSpread > 0.0f ? (pPiece->GetDepth() - m_fMinDepth) / fSpread : 0.0f);
    // Drawn farthest first, so that the piece drawn on top is the nearest one.
    SortFarthestFirst();
    // Every piece counts as loose, including those without a geometry.
    m_nRemaining = m_arrPuzzle.GetCount();
}

void CGPuzzleLevelObject::Build()
{
    // A piece held by the mouse is let go: every piece is placed now, none may be dropped again.
    GERef_Reset(m_pDragged);
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
    {
        // Each piece goes home unturned and is marked placed, so PieceAt and LiesHome pass over
        // all of them.
        pPiece->m_vOffset = CGVector3();
        pPiece->m_nQuarterTurns = 0;
        pPiece->m_blPlaced = true;
    }
    GEMiniGame_PlaySound(m_pPlacingSound);
    m_nRemaining = 0;
    RaiseSolvedFlags();
}

void CGPuzzleLevelObject::ZeroDefPos()
{
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
    {
        // Defaults, current offsets and turns are zeroed, while m_nDefaultAngle is kept.
        pPiece->m_vDefaultPos = CGVector3();
        pPiece->m_vOffset = CGVector3();
        pPiece->m_nQuarterTurns = 0;
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

CGPuzzleElement* CGPuzzleLevelObject::PieceAt(float x, float y, int* pIndex)
{
    // Mouse coordinates are moved into the game's local frame, where piece offsets are measured.
    const CGVector3 vOrigin = Origin();
    const float gx = x - vOrigin.x;
    const float gy = y - vOrigin.y;
    // Of depths equal by the pieces' order, the piece drawn later: the one on top.
    const int nFound = GEMiniGame_PickTopmost(
        m_arrPuzzle.GetCount(),
        [&](int i, float* pZ)
        {
            CGPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
            // Placed pieces and pieces with no geometry cannot be taken.
            if (pPiece->m_blPlaced || !pPiece->m_pGeometry)
                return false;
            const CGTurnedGeometry turned(pPiece->m_pGeometry, TurnAngle(pPiece->m_nQuarterTurns));
            // The geometry is tested translated by the piece's offset, and its depth comes back
            // through pZ so the nearest hit is chosen.
            return pPiece->m_pGeometry->HitTestZ(gx, gy, pZ, Translation(pPiece->m_vOffset));
        },
        nullptr, IsNearer);
    // nFound is negative when no piece is hit, so both the index and the answer report none.
    if (pIndex)
        *pIndex = nFound;
    return nFound >= 0 ? m_arrPuzzle.GetAt(nFound) : nullptr;
}

void CGPuzzleLevelObject::MoveToEnd(int nIndex)
{
    CGPuzzleElement* pPiece = m_arrPuzzle.GetAt(nIndex);
    if (!pPiece)
        return;
    // The extra reference keeps the piece alive between ReleaseAt, which drops the array's
    // reference, and AppendRef, which takes it again at the end, the last-drawn place.
    pPiece->AddRef();
    m_arrPuzzle.ReleaseAt(nIndex);
    m_arrPuzzle.AppendRef(pPiece);
    pPiece->Release();
}

void CGPuzzleLevelObject::ReleaseDrag()
{
    // With no piece held nothing moves, so depths are not settled.
    if (!m_pDragged)
        return;
    GERef_Reset(m_pDragged);
    SettleDepths();
}

void CGPuzzleLevelObject::SettleDepths()
{
    // Each depth d becomes (d+1)/2: a held piece at -0.4 goes to 0.3 and loose ones in 0..1 go to
    // 0.5..1. A placed depth above 1 stays above 1, so placed pieces stay behind.
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
        pPiece->SetDepth((pPiece->GetDepth() + 1.0f) / 2.0f);
}

void CGPuzzleLevelObject::SortFarthestFirst()
{
    // stable_sort keeps the draw order of pieces of equal depth, so the one that was on top stays
    // on top.
    std::stable_sort(m_arrPuzzle.begin(), m_arrPuzzle.end(),
                     [](const CGPuzzleElement* a, const CGPuzzleElement* b)
                     { return IsNearer(SortDepth(b), SortDepth(a)); });
}

bool CGPuzzleLevelObject::LiesHome(const CGPuzzleElement& piece) const
{
    // With an epsilon of 10, an offset of (4, -7) lies home and (12, 0) does not; a piece already
    // placed never does.
    return !piece.m_blPlaced && std::fabs(piece.m_vOffset.x) < m_fPlaceEpsilon &&
           std::fabs(piece.m_vOffset.y) < m_fPlaceEpsilon && (!m_blRotate || piece.m_nQuarterTurns == 0);
}

bool CGPuzzleLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A solved board takes no presses and answers false.
    if (m_nRemaining == 0)
        return false;
    // The press point is where the drag's mouse deltas start from.
    m_vLastMouse.Set(x, y, 0.0f);
    int nIndex = -1;
    CGPuzzleElement* pPiece = PieceAt(x, y, &nIndex);
    if (!pPiece)
        return false;
    // This reference is the one m_pDragged keeps until ReleaseDrag drops it.
    pPiece->AddRef();
    MoveToEnd(nIndex);
    // Any piece still held is let go first, which settles depths before the new piece is lifted.
    ReleaseDrag();
    m_pDragged = pPiece;
    // This is one unit nearer than any loose depth in 0..1, so the held piece is both drawn last
    // and picked first.
    pPiece->SetDepth(pPiece->GetDepth() - 1.0f);
    return true;
}

bool CGPuzzleLevelObject::OnMouseMove(float x, float y, DWORD)
{
    if (m_pDragged)
    {
        CGRect rcBounds;
        {
            // The turned geometry is scoped to this block, so it is gone before the drag step, and
            // the bounds are read while it lives.
            const CGTurnedGeometry turned(m_pDragged->m_pGeometry, TurnAngle(m_pDragged->m_nQuarterTurns));
            if (m_pDragged->m_pGeometry)
                m_pDragged->m_pGeometry->GetBounds(&rcBounds);
        }
        const CGVector3 vOrigin = Origin();
        const CGVector3 vGeometry = m_pDragged->GeometryOrigin();
        // The rectangle is moved by m_vPos into the mouse's frame. The centre passed is the
        // geometry origin plus the game origin, together with the bounds' half sizes.
        CGRect rcGame = m_rcGame;
        rcGame.OffsetVec3(m_vPos);
        GEMiniGame_DragStepInside(m_pDragged->m_vOffset, x - m_vLastMouse.x, y - m_vLastMouse.y,
                                  CGVector2(vGeometry.x + vOrigin.x, vGeometry.y + vOrigin.y),
                                  (rcBounds.right - rcBounds.left) * 0.5f,
                                  (rcBounds.bottom - rcBounds.top) * 0.5f, rcGame);
    }
    else
    {
        CGPuzzleElement* pPiece = PieceAt(x, y);
        // The hover reference changes only when the piece under the mouse does.
        if (pPiece != m_pHovered)
            GERef_Set(m_pHovered, pPiece);
    }
    // This is updated on every move, dragging or not, so the next delta starts here.
    m_vLastMouse.Set(x, y, 0.0f);
    return true;
}

bool CGPuzzleLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Leaving drops the hover, so no piece keeps showing its over geometry.
    GERef_Reset(m_pHovered);
    return true;
}

void CGPuzzleLevelObject::PlacePiece(CGPuzzleElement* pPiece)
{
    // The piece snaps to its home offset and to PLACED_DEPTH, and the sort then moves it ahead of
    // every loose piece, drawn first and under them.
    pPiece->m_vOffset = CGVector3();
    pPiece->SetDepth(PLACED_DEPTH);
    SortFarthestFirst();
    pPiece->m_blPlaced = true;
    --m_nRemaining;
    const CGVector3 r = pPiece->GeometryOrigin();
    // Particles go to the home position in world terms: m_vPos plus the rectangle's top-left plus
    // the geometry origin.
    GEMiniGame_AddParticlesAt(
        m_Effects, m_pPSEffect,
        CGVector3(m_vPos.x + m_rcGame.left + r.x, m_vPos.y + m_rcGame.top + r.y, m_vPos.z + r.z));
    GEMiniGame_PlaySound(m_pPlacingSound);
    // A placed piece can no longer be picked, so its hover is dropped.
    GERef_Reset(m_pHovered);
    if (m_nRemaining == 0)
        RaiseSolvedFlags();
}

bool CGPuzzleLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    CGPuzzleElement* pPiece = m_pDragged;
    // In editing mode a drop records the piece's default position and never places it.
    if (pPiece && m_blEditingMode)
        pPiece->m_vDefaultPos = pPiece->m_vOffset;
    else if (pPiece && LiesHome(*pPiece))
        PlacePiece(pPiece);
    // The piece is always let go, which settles depths; a piece just placed goes from depth 2 to
    // 1.5, still behind the loose ones.
    ReleaseDrag();
    return true;
}

bool CGPuzzleLevelObject::OnMouseRBtnDown(float x, float y, DWORD)
{
    if (m_nRemaining == 0)
        return false;
    m_vLastMouse.Set(x, y, 0.0f);
    int nIndex = -1;
    CGPuzzleElement* pPiece = PieceAt(x, y, &nIndex);
    if (!pPiece)
        return false;
    if (m_blRotate)
    {
        // Turns cycle 0, 1, 2, 3, 0, and a stored value of 3 or more turns to 0.
        pPiece->m_nQuarterTurns = pPiece->m_nQuarterTurns >= 3 ? 0 : pPiece->m_nQuarterTurns + 1;
        // Editing mode keeps the new turn as the default angle, which InitGame uses when not
        // scattering.
        if (m_blEditingMode)
            pPiece->m_nDefaultAngle = pPiece->m_nQuarterTurns;
    }
    // Raised as a press and its release would raise it: drawn last and nearest of all, so that the next
    // press takes it where it lies on top. A piece the mouse carries meanwhile is drawn under it now, so
    // it goes no nearer than the turned one (of equal depths a press takes the piece drawn later).
    pPiece->AddRef();
    MoveToEnd(nIndex);
    float fDepth = pPiece->GetDepth() - 1.0f;
    // For example, a turned piece at 0.4 goes to -0.6, but with a held piece at -0.8 it goes to
    // -0.8. After settling both sit at 0.1, and the turned one, drawn later, wins a press.
    if (m_pDragged && m_pDragged != pPiece)
        fDepth = std::min(fDepth, m_pDragged->GetDepth());
    pPiece->SetDepth(fDepth);
    SettleDepths();
    // A turn that brings a loose piece home unturned is its drop there; the piece held by the mouse is
    // judged when it is dropped.
    if (m_blRotate && !m_blEditingMode && pPiece != m_pDragged && LiesHome(*pPiece))
        PlacePiece(pPiece);
    // Balances the AddRef taken so the piece outlives the release inside MoveToEnd.
    pPiece->Release();
    return true;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGPuzzleLevelObject::HitTest(float x, float y, float* pDepth)
{
    // The whole game rectangle answers hits at m_vPos.z, not only the pieces.
    return HitTestRect(m_rcGame, x, y, m_vPos.z, pDepth);
}

bool CGPuzzleLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(m_rcGame, pRect, blWorld);
}

bool CGPuzzleLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Pieces draw in array order relative to the game origin, so the last piece is on top.
    BeginDrawAt(pRenderer, Origin());
    const float fAlpha = GetAlpha();
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
    {
        // The hovered piece shows its over geometry when it has one.
        CGExpSimpleGeometryR* pGeometry =
            pPiece == m_pHovered && pPiece->m_pOverGeometry ? pPiece->m_pOverGeometry : pPiece->m_pGeometry;
        if (!pGeometry)
            continue;
        // When turning is off, every piece draws unturned whatever its stored turns.
        const CGTurnedGeometry turned(pGeometry, m_blRotate ? TurnAngle(pPiece->m_nQuarterTurns) : 0.0f);
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(Translation(pPiece->m_vOffset));
        pGeometry->SetAlpha(fAlpha);
        // In editing mode every piece shows the placed colour.
        pGeometry->SetColor(pPiece->m_blPlaced || m_blEditingMode ? m_dwOnOwnPlaceElementColor
                                                                  : m_dwWrongElementColor);
        pGeometry->Draw(pRenderer);
        pRenderer->PopWorldMatrix();
    }
    EndDraw(pRenderer);
    // Particles are drawn after EndDraw, since their positions are already in world terms.
    m_Effects.RenderAll(pRenderer);
    return true;
}

int CGPuzzleLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nHandled = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // Effects advance only when the base update answers 0.
    if (!nHandled)
        m_Effects.UpdateAll(fDt);
    return nHandled;
}

void CGPuzzleLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Both geometries of each piece get their resources back.
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
        for (CGExpSimpleGeometryR* pGeometry : {pPiece->m_pGeometry, pPiece->m_pOverGeometry})
            if (pGeometry)
                pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGPuzzleLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
        for (CGExpSimpleGeometryR* pGeometry : {pPiece->m_pGeometry, pPiece->m_pOverGeometry})
            if (pGeometry)
                pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGPuzzleLevelObject::WriteRecord(CGRecordWriter& out)
{
    // ReadRecord reads this layout at version 8 and later. It holds the pieces with geometry,
    // default pos and angle and over geometry; then colours, epsilon, sound, flags and particles;
    // then play state and the loose count.
    out.Rect(m_rcGame).Int(m_arrPuzzle.GetCount());
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
    {
        GEExp_WriteRenderGeometry(out, pPiece->m_pGeometry);
        out.Vector3(pPiece->m_vDefaultPos).Int(pPiece->m_nDefaultAngle);
        GEExp_WriteRenderGeometry(out, pPiece->m_pOverGeometry);
    }
    out.Dword(m_dwOnOwnPlaceElementColor).Dword(m_dwWrongElementColor).Float(m_fPlaceEpsilon);
    out.String(m_strSndFilename).IntBool(m_blRotate).IntBool(m_blRandomPos);
    GEMiniGame_WriteParticles(out, m_pPSEffect);
    // Play state comes after every setting, with one entry per piece in array order.
    for (CGPuzzleElement* pPiece : m_arrPuzzle)
        out.Vector3(pPiece->m_vOffset).Int(pPiece->m_nQuarterTurns).IntBool(pPiece->m_blPlaced);
    // The loose count is written, but reading recounts it from the placed marks.
    out.Int(m_nRemaining);
}

void CGPuzzleLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                     CGSndManager* pSndManager)
{
    // Resources are attached before any geometry is read, since the readers take the renderer.
    AttachResources(pRenderer, pSndManager);
    // The index of the first piece this record adds, so its play state is matched to the new
    // pieces only.
    const int nFirstPiece = m_arrPuzzle.GetCount();
    // A negative count reads no piece, and one the file cannot hold fails the reader before any
    // piece is added.
    std::int32_t nCount = 0;
    // Each piece takes its geometry's presence word at least.
    if (!in.Rect(m_rcGame).Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, WHO))
        return;
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        CGPuzzleElement* pPiece = AddPiece(nullptr);
        GEExp_ReadRenderGeometry(in, pRenderer, pPiece->m_pGeometry, WHO);
        // Older records lack default placement and over geometry, which keep the values the new
        // piece was built with.
        if (nVersion >= 6)
            in.Vector3(pPiece->m_vDefaultPos).Int(pPiece->m_nDefaultAngle);
        if (nVersion >= 8)
            GEExp_ReadRenderGeometry(in, pRenderer, pPiece->m_pOverGeometry, WHO);
    }
    if (nVersion >= 2)
        in.Dword(m_dwOnOwnPlaceElementColor).Dword(m_dwWrongElementColor);
    if (nVersion >= 3)
        in.Float(m_fPlaceEpsilon);
    if (nVersion >= 4)
        in.String(m_strSndFilename);
    if (nVersion >= 5)
        in.IntBool(m_blRotate);
    if (nVersion >= 6)
        in.IntBool(m_blRandomPos);
    if (nVersion >= 8)
        GEMiniGame_ReadParticles(in, pRenderer, m_pPSEffect, false, WHO);
    // A failed read stops here, before sounds are built or any play state is taken; pieces already
    // added stay in the array.
    if (!in.Ok())
        return;
    // The sounds are built from the file name just read.
    CreateSounds();
    if (nVersion >= 7)
    {
        // One state entry was written for each piece read: the pieces held before have none here.
        for (int i = nFirstPiece; i < m_arrPuzzle.GetCount() && in.Ok(); ++i)
        {
            CGPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
            in.Vector3(pPiece->m_vOffset).Int(pPiece->m_nQuarterTurns).IntBool(pPiece->m_blPlaced);
        }
        std::int32_t nStored = 0;
        // The stored loose count is read to keep the reader in step, then dropped.
        in.Int(nStored);
    }
    // The count of pieces still loose follows from the placed marks, the stored one is read past; a
    // record without play state has no piece placed yet.
    m_nRemaining =
        static_cast<int>(std::count_if(m_arrPuzzle.begin(), m_arrPuzzle.end(),
                                       [](const CGPuzzleElement* pPiece) { return !pPiece->m_blPlaced; }));
}

// ---- Property interface -------------------------------------------------------------------------

TGElementArray<CGPuzzleElement>* CGPuzzleLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Only the Puzzle Elements row is an element array.
    return s_Table.IndexOf(pszName) == EParam_Pieces ? &m_arrPuzzle : nullptr;
}

SEditParamField CGPuzzleLevelObject::FindField(LPCWSTR pszName)
{
    // These rows are plain fields; colours, the particle effect and the buttons go through
    // SetParam, GetParam and OnParamSet.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_EditingMode:
        return SEditParamField::Bool(m_blEditingMode);
    case EParam_Rotate:
        return SEditParamField::Bool(m_blRotate);
    case EParam_PlaceEpsilon:
        return SEditParamField::Float(m_fPlaceEpsilon);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_RandomPos:
        return SEditParamField::Bool(m_blRandomPos);
    case EParam_Help:
        return SEditParamField::HelpText(HELP_TEXT);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

int CGPuzzleLevelObject::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // 1 is the particle-system class id, the one the particle rows use.
    if (nParam == EParam_PSEffect)
        return 1;
    // Any other row of this table past its group-begin entry answers 0; every other index goes to
    // the base.
    return nParam > 0 ? 0 : CGMiniGameLevelObject::GetParamClassID(pszName);
}

CGRect* CGPuzzleLevelObject::FindRect(LPCWSTR pszName)
{
    // Only Game Rect is served as a rectangle.
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

void CGPuzzleLevelObject::OnParamSet(LPCWSTR pszName)
{
    // The three buttons act when set: Init Game lays the pieces out afresh, Skip builds the
    // finished board, and Zero Def Pos clears the defaults.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        InitGame();
        break;
    case EParam_Build:
        Build();
        break;
    case EParam_ZeroDefPos:
        ZeroDefPos();
        break;
    default:
        break;
    }
}

bool CGPuzzleLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    case EParam_WrongColor:
    case EParam_PlacedColor:
        // A value of another type is refused and leaves both colours as they were.
        if (value.m_nType != EGParamType_Color)
            return false;
        (nParam == EParam_WrongColor ? m_dwWrongElementColor : m_dwOnOwnPlaceElementColor) =
            value.GetColorARGB();
        return true;
    case EParam_PSEffect:
        // The particle row takes a particle-system object through the shared taker.
        return GEMiniGame_TakeParticleParam(value, m_pPSEffect);
    default:
        return TGElementArrayParams::SetParam(pszName, value);
    }
}

bool CGPuzzleLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_WrongColor:
        value.SetColorARGB(m_dwWrongElementColor);
        return true;
    case EParam_PlacedColor:
        value.SetColorARGB(m_dwOnOwnPlaceElementColor);
        return true;
    case EParam_PSEffect:
        value.SetObject(m_pPSEffect);
        return true;
    default:
        return TGElementArrayParams::GetParam(pszName, value);
    }
}

} // namespace GE20
