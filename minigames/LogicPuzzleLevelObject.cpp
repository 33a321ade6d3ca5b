/*
 * Runs a placement puzzle: each draggable piece has a target place, built by Init from the centre
 * of its geometry's bounds shifted by the anchor offset. In play, a click picks up a piece and a
 * second click puts it down: a piece whose anchor lands within m_fPosEpsilon of a place snaps
 * there and takes any piece already there back to the mouse. A piece whose offset ends near zero
 * counts as home, and when none remain unplaced the solved flags are raised. In editing mode,
 * press, drag and release move a piece's start offset instead. The state is kept in a record and
 * edited through two property tables.
 */
#include "minigames/LogicPuzzleLevelObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEffects.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// Name handed to the base constructor and to the particle, geometry and count readers.
constexpr LPCWSTR WHO = u"CGLogicPuzzleLevelObject";
// The fewest bytes of a piece (its presence word and its state) and of a place.
constexpr int PIECE_MIN_BYTES = 4 + 20;
// Minimum bytes per place for the count check; a place is stored as its x, y, z and occupant.
constexpr int PLACE_MIN_BYTES = 16;
// The class id the effect row names: the general particle system.
constexpr int GENERAL_PARTICLE_CLASS = EGClassFamily_ParticleSystem + 1;

// ---- The piece's properties ----

enum EPieceParam
{
    // Values are positions in s_PieceEntries, so the switches on IndexOf must keep the same order
    // as that table.
    EPieceParam_DefaultPos,
    EPieceParam_Drag,
    EPieceParam_Geometry,
};
const SEditParamEntry s_PieceEntries[] = {
    {u"m_vDefaultPos", EGParamType_Vector3, u"Default Pos"},
    {u"m_blDrag", EGParamType_Bool, u"Drag"},
    {u"m_pGeometry", EGParamType_Object, u"Geometry"},
};
const CEditParamTable s_PieceTable(s_PieceEntries);

// ---- The game's properties ----

enum EParam
{
    // Starts at 1 because entry 0 of s_Entries is the group opener; each value must stay at the
    // position of its entry.
    EParam_EditingMode = 1,
    EParam_Pos,
    EParam_GameRect,
    EParam_AnchorType,
    EParam_WrongColor,
    EParam_RightColor,
    EParam_PosEpsilon,
    EParam_PSEffect,
    EParam_Sound,
    EParam_Puzzle,
    EParam_Init,
    EParam_Skip,
    EParam_ZeroDefPos,
};
// Each entry holds the internal name, its type and its display name; the group markers have no
// display name.
const SEditParamEntry s_Entries[] = {
    {u"Logic Puzzle Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_blEditingMode", EGParamType_Bool, u"Editing Mode"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_nAnchorType", EGParamType_Enum, u"Anchor Type"},
    {u"m_dwWrongElementColor", EGParamType_Color, u"Color of wrong element"},
    {u"m_dwOnOwnPlaceElementColor", EGParamType_Color, u"Color of right element"},
    {u"m_fPosEpsilon", EGParamType_Float, u"Place Epsilon"},
    {u"m_pPSEffect", EGParamType_Object, u"PS Effect"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_arrPuzzle", EGParamType_Array, u"Puzzle's Array"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"m_btnZoroDefPos", EGParamType_Button, u"Zero Def Pos"},
    {u"__Logic Puzzle Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair up by position, so both arrays must keep the same order and length.
const LPCWSTR s_AnchorNames[] = {u"Center-Top", u"Left-Center", u"Center", u"Right-Center", u"Center-Bottom"};
const int s_AnchorValues[] = {EGLogicAnchor_CenterTop, EGLogicAnchor_LeftCenter, EGLogicAnchor_Center,
                              EGLogicAnchor_RightCenter, EGLogicAnchor_CenterBottom};
const SEditParamEnum s_Anchors = GEParams_MakeEnum(s_AnchorNames, s_AnchorValues);

// The translation of a geometry's own matrix.
CGVector3 Translation(const CGExpSimpleGeometryR* pGeometry)
{
    // Row 3 of the world matrix holds the translation; a null geometry gives the origin.
    return pGeometry ? CGVector3(pGeometry->m_mtrxWorld.m[3][0], pGeometry->m_mtrxWorld.m[3][1],
                                 pGeometry->m_mtrxWorld.m[3][2])
                     : CGVector3(0.0f, 0.0f, 0.0f);
}

// The same shift is used for hit testing and for drawing, so a click picks what is drawn.
CGMatrix4 TranslationMatrix(const CGVector3& v)
{
    CGMatrix4 mtx;
    mtx.SetTranslation(v.x, v.y, v.z);
    return mtx;
}

} // namespace

// ---- CGLogicPuzzleElement -----------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLogicPuzzleElement, TGEditParamFields<CEditParams>, s_PieceTable);

// Drops the piece's reference to its geometry.
CGLogicPuzzleElement::~CGLogicPuzzleElement()
{
    GERef_Reset(m_pGeometry);
}

// Only the geometry property is limited to the geometry family; every other property answers 0.
int CGLogicPuzzleElement::GetParamClassID(LPCWSTR pszName)
{
    return s_PieceTable.IndexOf(pszName) == EPieceParam_Geometry ? EGClassFamily_Geometry : 0;
}

// Geometry is not a plain field: SetParam and GetParam handle it themselves.
SEditParamField CGLogicPuzzleElement::FindField(LPCWSTR pszName)
{
    switch (s_PieceTable.IndexOf(pszName))
    {
    case EPieceParam_DefaultPos:
        return SEditParamField::Vector3(m_vDefaultPos);
    case EPieceParam_Drag:
        return SEditParamField::Bool(m_blDrag);
    default:
        return {};
    }
}

bool CGLogicPuzzleElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_PieceTable.IndexOf(pszName))
    {
    case EPieceParam_Geometry:
        // Only an object value is taken.
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pGeometry);
    case EPieceParam_Drag:
        // The flag is stored first; a piece made fixed then has its start offset zeroed.
        if (!TGEditParamFields::SetParam(pszName, value))
            return false;
        // A piece that stays put starts at home.
        if (!m_blDrag)
            m_vDefaultPos.Set(0.0f, 0.0f, 0.0f);
        return true;
    default:
        return TGEditParamFields::SetParam(pszName, value);
    }
}

bool CGLogicPuzzleElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_PieceTable.IndexOf(pszName) != EPieceParam_Geometry)
        return TGEditParamFields::GetParam(pszName, value);
    value.SetObject(m_pGeometry);
    return true;
}

// ---- CGLogicPuzzleLevelObject -------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLogicPuzzleLevelObject, CGSecondSetGameLevelObject, s_Table);

// The filename and sound pointer pair is registered, so CreateSounds and ReleaseSounds load and
// free it.
CGLogicPuzzleLevelObject::CGLogicPuzzleLevelObject() : TGElementArrayParams(EGLevObjClass_LogicPuzzle, WHO)
{
    AddSound(m_strSndFilename, m_pSnd);
}

CGLogicPuzzleLevelObject::~CGLogicPuzzleLevelObject()
{
    CGLogicPuzzleLevelObject::Clear();
}

// The places and the not-placed count are left untouched; Init rebuilds them.
void CGLogicPuzzleLevelObject::Clear()
{
    ReleaseSounds();
    ReleaseResourceHolders();
    GERef_Reset(m_pPSEffect);
    GERef_Reset(m_pDragElement);
    m_arrPuzzle.ReleaseAll();
}

void CGLogicPuzzleLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    // The base is given no renderer; only the sound manager is passed on, and the sounds are
    // created from it.
    TGElementArrayParams::AttachResources(nullptr, pSndManager);
    CreateSounds();
}

// The array takes its own reference in AppendRef and the one from new is dropped right after. The
// answer is null when the append fails.
CGLogicPuzzleElement* CGLogicPuzzleLevelObject::AddPiece(CGExpSimpleGeometryR* pGeometry,
                                                         const CGVector3& vDefaultPos, bool blDrag)
{
    auto* pPiece = new CGLogicPuzzleElement();
    GERef_Set(pPiece->m_pGeometry, pGeometry);
    pPiece->m_vDefaultPos = vDefaultPos;
    pPiece->m_blDrag = blDrag;
    const bool blAdded = m_arrPuzzle.AppendRef(pPiece);
    pPiece->Release();
    return blAdded ? pPiece : nullptr;
}

// ---- Geometry of a piece ------------------------------------------------------------------------

float CGLogicPuzzleLevelObject::AnchorOffset(CGLogicPuzzleElement& piece) const
{
    // Answers a value that callers add to the y of the bounds centre. For bounds 40 wide and 20
    // high, CenterTop gives -10, CenterBottom gives 10 and Center gives 0. Without a geometry or
    // bounds it answers 0.
    CGRect rc;
    if (!piece.m_pGeometry || !piece.m_pGeometry->GetBounds(&rc))
        return 0.0f;
    const float w = rc.right - rc.left, h = rc.bottom - rc.top;
    switch (m_nAnchorType)
    {
    case EGLogicAnchor_CenterTop:
        return -h / 2;
    case EGLogicAnchor_LeftCenter:
        return -w / 2;
    case EGLogicAnchor_RightCenter:
        return w / 2;
    case EGLogicAnchor_CenterBottom:
        return h / 2;
    default:
        return 0.0f;
    }
}

// Game-local anchor: bounds centre plus current offset, with the anchor offset on y. Centre
// (50,30), offset (5,-2) and CenterBottom with height 20 give (55,38). Without bounds it is just
// the offset.
CGVector2 CGLogicPuzzleLevelObject::AnchorOf(CGLogicPuzzleElement& piece) const
{
    CGRect rc;
    if (!piece.m_pGeometry || !piece.m_pGeometry->GetBounds(&rc))
        return CGVector2(piece.m_vCurPos.x, piece.m_vCurPos.y);
    const CGVector2 vCentre = rc.GetCenter();
    return CGVector2(vCentre.x + piece.m_vCurPos.x, vCentre.y + piece.m_vCurPos.y + AnchorOffset(piece));
}

void CGLogicPuzzleLevelObject::MoveOriginTo(CGLogicPuzzleElement& piece, const CGVector3& vAt)
{
    // Sets the offset so that the geometry's own translation plus the offset lands on vAt.
    piece.m_vCurPos = vAt - Translation(piece.m_pGeometry);
}

int CGLogicPuzzleLevelObject::PieceAt(float lx, float ly) const
{
    // Each piece is tested with its geometry shifted by its current offset, and
    // GEMiniGame_PickLast chooses among the hits.
    return GEMiniGame_PickLast(m_arrPuzzle.GetCount(),
                               [&](int i, float* pZ)
                               {
                                   CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
                                   return GEMiniGame_HitGeometry(pPiece->m_pGeometry, lx, ly,
                                                                 TranslationMatrix(pPiece->m_vCurPos), pZ);
                               });
}

// Answers the first place within epsilon of the piece's anchor on both x and y, or -1; z is
// ignored. With epsilon 5, anchor (100,52) matches a place at (98,50).
int CGLogicPuzzleLevelObject::FindPlace(CGLogicPuzzleElement& piece) const
{
    const CGVector2 vAnchor = AnchorOf(piece);
    for (std::size_t i = 0; i < m_arrPlaces.size(); ++i)
        if (std::fabs(vAnchor.x - m_arrPlaces[i].x) < m_fPosEpsilon &&
            std::fabs(vAnchor.y - m_arrPlaces[i].y) < m_fPosEpsilon)
            return static_cast<int>(i);
    return -1;
}

CGVector2 CGLogicPuzzleLevelObject::ToLocal(float x, float y) const
{
    // Screen point to game-local point. Position (200,100), rect left 10, top 20 and click
    // (250,150) give (40,30).
    return CGVector2(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top);
}

// ---- Game ---------------------------------------------------------------------------------------

void CGLogicPuzzleLevelObject::Init()
{
    // Places are rebuilt in piece order, but a fixed piece or one without bounds adds none. A
    // place's index is therefore not the index of its piece.
    m_arrPlaces.clear();
    m_nNotPlacedCount = 0;
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
        // Fixed pieces keep their offset and home mark and get no place.
        if (!pPiece->m_blDrag)
            continue;
        pPiece->m_blOnOwnPlace = false;
        pPiece->m_vCurPos = pPiece->m_vDefaultPos;
        CGRect rc;
        // Such a piece is reset but gets no place, so it is not counted as unplaced.
        if (!pPiece->m_pGeometry || !pPiece->m_pGeometry->GetBounds(&rc))
            continue;
        const CGVector2 vCentre = rc.GetCenter();
        SGLogicPuzzlePlace place;
        place.x = vCentre.x;
        place.y = vCentre.y + AnchorOffset(*pPiece);
        m_arrPlaces.push_back(place);
    }
    // One unplaced piece for each place built.
    m_nNotPlacedCount = static_cast<int>(m_arrPlaces.size());
}

void CGLogicPuzzleLevelObject::Skip()
{
    // A piece carried by the mouse is put down: every piece is home now.
    Drop();
    // The carried reference is gone, so the index is cleared too.
    m_nDragIndex = -1;
    // Every piece, fixed ones included, is set home at zero offset; the places' occupants are not
    // changed.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        m_arrPuzzle.GetAt(i)->m_vCurPos.Set(0.0f, 0.0f, 0.0f);
        m_arrPuzzle.GetAt(i)->m_blOnOwnPlace = true;
    }
    GEMiniGame_PlaySound(m_pSnd);
    RaiseSolvedFlags();
    m_nNotPlacedCount = 0;
}

void CGLogicPuzzleLevelObject::Carry(int nIndex)
{
    // While m_pDragElement is set, mouse moves shift this piece and Render draws it last.
    m_nDragIndex = nIndex;
    GERef_Set(m_pDragElement, m_arrPuzzle.GetAt(nIndex));
}

void CGLogicPuzzleLevelObject::Drop()
{
    // Only the reference is released; callers clear m_nDragIndex themselves when needed.
    GERef_Reset(m_pDragElement);
}

void CGLogicPuzzleLevelObject::PutDown(const CGVector2& vLocal)
{
    // Needs a carried piece, as it is dereferenced without a check. OnMouseLBtnDown calls this
    // only in play with a piece in hand.
    CGLogicPuzzleElement& piece = *m_pDragElement;
    const int nPlace = FindPlace(piece);
    // Dropped away from every place: back to its start offset and out of the hand.
    if (nPlace < 0)
    {
        piece.m_vCurPos = piece.m_vDefaultPos;
        Drop();
        m_nDragIndex = -1;
        return;
    }
    SGLogicPuzzlePlace& place = m_arrPlaces[static_cast<std::size_t>(nPlace)];
    const int nOldOccupant = place.nOccupant;
    // Snaps so the anchor lies on the place: the anchor offset added again by AnchorOf cancels the
    // one taken off here.
    MoveOriginTo(piece, CGVector3(place.x, place.y - AnchorOffset(piece), place.z));
    place.nOccupant = m_nDragIndex;
    piece.m_nPlaceIndex = nPlace;
    // A near-zero offset means the piece sits where its geometry was authored, i.e. on its own
    // place. With epsilon 3, an offset of (1.5,-2) counts.
    if (std::fabs(piece.m_vCurPos.x) < m_fPosEpsilon && std::fabs(piece.m_vCurPos.y) < m_fPosEpsilon)
    {
        --m_nNotPlacedCount;
        piece.m_blOnOwnPlace = true;
        if (m_nNotPlacedCount == 0)
            RaiseSolvedFlags();
    }
    Drop();
    // Only a different piece that held the place is taken back.
    CGLogicPuzzleElement* pOld = nOldOccupant != m_nDragIndex ? m_arrPuzzle.GetAt(nOldOccupant) : nullptr;
    if (pOld)
    {
        // The piece that held the place goes to the mouse.
        Carry(nOldOccupant);
        pOld->m_nPlaceIndex = -1;
        // The displaced piece moves to the click point and keeps its z; if it was home, the count
        // goes back up.
        MoveOriginTo(*pOld, CGVector3(vLocal.x, vLocal.y, pOld->m_vCurPos.z));
        if (pOld->m_blOnOwnPlace)
        {
            pOld->m_blOnOwnPlace = false;
            ++m_nNotPlacedCount;
        }
    }
    else
        m_nDragIndex = -1;
    GEMiniGame_PlaySound(m_pSnd);
    // Sound and particles play at the place on every snap, whether or not the piece is home.
    GEMiniGame_AddParticlesAt(m_arrActivePS, m_pPSEffect, CGVector3(place.x, place.y, place.z));
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGLogicPuzzleLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A solved game outside editing mode ignores clicks and leaves the event untaken.
    if (m_nNotPlacedCount == 0 && !m_blEditingMode)
        return false;
    const CGVector2 vLocal = ToLocal(x, y);
    // Nothing in hand: this click tries to pick up. The last mouse point is set first so the next
    // move has no jump.
    if (!m_pDragElement)
    {
        m_vLastMousePos.Set(x, y, 0.0f);
        m_nDragIndex = PieceAt(vLocal.x, vLocal.y);
        CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(m_nDragIndex);
        // A miss or a fixed piece still consumes the click.
        if (!pPiece || !pPiece->m_blDrag)
            return true;
        // The piece leaves its place, which becomes empty, and stops counting as home.
        if (pPiece->m_nPlaceIndex >= 0 && pPiece->m_nPlaceIndex < static_cast<int>(m_arrPlaces.size()))
            m_arrPlaces[static_cast<std::size_t>(pPiece->m_nPlaceIndex)].nOccupant = -1;
        pPiece->m_nPlaceIndex = -1;
        Carry(m_nDragIndex);
        if (pPiece->m_blOnOwnPlace)
        {
            pPiece->m_blOnOwnPlace = false;
            ++m_nNotPlacedCount;
        }
        return true;
    }
    // In editing mode a second press does nothing; the button-up releases the piece instead.
    if (!m_blEditingMode)
        PutDown(vLocal);
    return true;
}

bool CGLogicPuzzleLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    // Outside editing mode a release does nothing, so play is click to pick up and click to put
    // down.
    if (!m_blEditingMode)
        return false;
    Drop();
    return true;
}

bool CGLogicPuzzleLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // The last point is updated on every move, even with nothing in hand, so deltas are always
    // taken from the latest point.
    const CGVector3 vDelta(x - m_vLastMousePos.x, y - m_vLastMousePos.y, 0.0f);
    m_vLastMousePos.Set(x, y, 0.0f);
    if (!m_pDragElement)
        return true;
    // Editing moves the start offset and shows it at once; play moves only the current offset.
    if (m_blEditingMode)
    {
        m_pDragElement->m_vDefaultPos += vDelta;
        m_pDragElement->m_vCurPos = m_pDragElement->m_vDefaultPos;
    }
    else
        m_pDragElement->m_vCurPos += vDelta;
    return true;
}

bool CGLogicPuzzleLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Carried out of the game: back to the start unless it lies over a place (where it stays as it is).
    if (m_pDragElement && !m_blEditingMode && FindPlace(*m_pDragElement) < 0)
        m_pDragElement->m_vCurPos = m_pDragElement->m_vDefaultPos;
    Drop();
    return true;
}

// ---- Time and drawing ---------------------------------------------------------------------------

int CGLogicPuzzleLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // Particles advance only while the base reports 0.
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (!nDone)
        m_arrActivePS.UpdateAll(fDt);
    return nDone;
}

bool CGLogicPuzzleLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The drawing origin is the rect corner shifted by the position, the same origin ToLocal takes
    // off.
    BeginDrawAt(pRenderer, CGVector3(m_rcGame.left + m_vPos.x, m_rcGame.top + m_vPos.y, m_vPos.z));
    const float fAlpha = GetAlpha();
    const auto draw = [&](CGLogicPuzzleElement* pPiece)
    {
        if (!pPiece->m_pGeometry)
            return;
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(TranslationMatrix(pPiece->m_vCurPos));
        pPiece->m_pGeometry->SetAlpha(fAlpha);
        // The right colour is used in editing mode or once the piece is home; otherwise the wrong
        // colour.
        pPiece->m_pGeometry->SetColor(pPiece->m_blOnOwnPlace || m_blEditingMode ? m_dwOnOwnPlaceElementColor
                                                                                : m_dwWrongElementColor);
        pPiece->m_pGeometry->Draw(pRenderer);
        pRenderer->PopWorldMatrix();
    };
    // Other pieces are drawn first, then the particles, then the carried piece on top.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        if (m_arrPuzzle.GetAt(i) != m_pDragElement)
            draw(m_arrPuzzle.GetAt(i));
    m_arrActivePS.RenderAll(pRenderer);
    if (m_pDragElement)
        draw(m_pDragElement);
    EndDraw(pRenderer);
    return true;
}

void CGLogicPuzzleLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Forwards resource recreation to every piece geometry, the effect template and the live
    // particles.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrPuzzle.GetAt(i)->m_pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    if (m_pPSEffect)
        m_pPSEffect->CreateResources(nKind);
    m_arrActivePS.CreateResources(pRenderer, nKind);
}

void CGLogicPuzzleLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrPuzzle.GetAt(i)->m_pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    if (m_pPSEffect)
        m_pPSEffect->ReleaseResources(nKind);
    m_arrActivePS.ReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGLogicPuzzleLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The field order here must match ReadRecord exactly.
    out.Rect(m_rcGame).Dword(m_dwOnOwnPlaceElementColor).Dword(m_dwWrongElementColor).Float(m_fPosEpsilon);
    out.Int(m_nAnchorType);
    GEMiniGame_WriteParticles(out, m_pPSEffect);
    out.String(m_strSndFilename).Int(m_arrPuzzle.GetCount());
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
        GEExp_WriteRenderGeometry(out, pPiece->m_pGeometry);
        // The start offset and drag mark follow only when a geometry was written, which ReadRecord
        // keys on.
        if (pPiece->m_pGeometry)
            out.Vector3(pPiece->m_vDefaultPos).IntBool(pPiece->m_blDrag);
    }
    // A second pass writes every piece's state after all geometries.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
        out.Vector3(pPiece->m_vCurPos).IntBool(pPiece->m_blOnOwnPlace).Int(pPiece->m_nPlaceIndex);
    }
    out.Int(static_cast<std::int32_t>(m_arrPlaces.size()));
    for (const SGLogicPuzzlePlace& place : m_arrPlaces)
        out.Float(place.x).Float(place.y).Float(place.z).Int(place.nOccupant);
    out.Int(m_nNotPlacedCount);
}

void CGLogicPuzzleLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                          CGSndManager* pSndManager)
{
    // Reads the fields in the order WriteRecord writes them.
    in.Rect(m_rcGame).Dword(m_dwOnOwnPlaceElementColor).Dword(m_dwWrongElementColor).Float(m_fPosEpsilon);
    in.Int(m_nAnchorType);
    // Resources are attached before the particle effect is read, using the renderer passed in.
    AttachResources(pRenderer, pSndManager);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSEffect, true, WHO);
    in.String(m_strSndFilename);
    // The pieces and places read join those the game holds.
    const int nFirstPiece = m_arrPuzzle.GetCount();
    std::int32_t nCount = 0;
    // A count that cannot fit the rest of the record stops the read; the rest of the game keeps
    // its current state.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, PIECE_MIN_BYTES, WHO))
        return;
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        // A piece stored without a geometry is kept too, so that the state entries and the places'
        // occupants that follow still name the pieces they were written for. Its start offset and
        // draggable mark follow only where its presence word says a geometry does.
        CGExpSimpleGeometryR* pGeometry = nullptr;
        CGVector3 vDefault;
        // A piece without geometry defaults to draggable at a zero offset.
        bool blDrag = true;
        if (GEExp_ReadRenderGeometry(in, pRenderer, pGeometry, WHO))
            in.Vector3(vDefault).IntBool(blDrag);
        AddPiece(pGeometry, vDefault, blDrag);
        // Drops the reader's reference; the piece keeps its own through GERef_Set.
        GERef_Reset(pGeometry);
    }
    // Sounds are created now that the filename is read.
    CreateSounds();
    // One state entry was written for each piece read: the pieces held before have none here.
    for (int i = nFirstPiece; i < m_arrPuzzle.GetCount() && in.Ok(); ++i)
    {
        CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
        in.Vector3(pPiece->m_vCurPos).IntBool(pPiece->m_blOnOwnPlace).Int(pPiece->m_nPlaceIndex);
    }
    // A bad place count stops the read before the not-placed count is worked out again.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, PLACE_MIN_BYTES, WHO))
        return;
    const std::size_t nFirstPlace = m_arrPlaces.size();
    // The places read are appended after the ones already held.
    m_arrPlaces.resize(nFirstPlace + static_cast<std::size_t>(nCount));
    for (std::size_t i = nFirstPlace; i < m_arrPlaces.size(); ++i)
    {
        SGLogicPuzzlePlace& place = m_arrPlaces[i];
        in.Float(place.x).Float(place.y).Float(place.z).Int(place.nOccupant);
    }
    // The count of pieces still to place follows from the places and the pieces home on them; the
    // stored one is read past.
    std::int32_t nStored = 0;
    in.Int(nStored);
    m_nNotPlacedCount = CountNotPlaced();
}

int CGLogicPuzzleLevelObject::CountNotPlaced() const
{
    // Counts the pieces home on their place: draggable, with geometry and marked home. The places
    // minus these, floored at 0, is the answer. Five places and two home pieces give 3.
    int nHome = 0;
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        const CGLogicPuzzleElement* pPiece = m_arrPuzzle.GetAt(i);
        if (pPiece->m_blDrag && pPiece->m_pGeometry && pPiece->m_blOnOwnPlace)
            ++nHome;
    }
    return std::max(static_cast<int>(m_arrPlaces.size()) - nHome, 0);
}

// ---- Property interface -------------------------------------------------------------------------

int CGLogicPuzzleLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // The effect property is limited to the general particle class; every other property goes to
    // the base.
    return s_Table.IndexOf(pszName) == EParam_PSEffect ? GENERAL_PARTICLE_CLASS
                                                       : TGElementArrayParams::GetParamClassID(pszName);
}

// Plain fields kept by this class; the rest fall to the base.
SEditParamField CGLogicPuzzleLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_EditingMode:
        return SEditParamField::Bool(m_blEditingMode);
    case EParam_AnchorType:
        return SEditParamField::Enum(m_nAnchorType, s_Anchors);
    case EParam_PosEpsilon:
        return SEditParamField::Float(m_fPosEpsilon);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return TGElementArrayParams::FindField(pszName);
    }
}

CGRect* CGLogicPuzzleLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

// Maps the three button properties to button codes; Zero Def Pos is this class's own code.
int CGLogicPuzzleLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    case EParam_ZeroDefPos:
        return EGGameButton_Own;
    default:
        return EGGameButton_None;
    }
}

void CGLogicPuzzleLevelObject::PressButton(int nButton)
{
    // Init, Skip and any other button go to the base.
    if (nButton != EGGameButton_Own)
    {
        TGElementArrayParams::PressButton(nButton);
        return;
    }
    // Every piece gets zero start and current offsets; the places and the not-placed count are not
    // changed.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        m_arrPuzzle.GetAt(i)->m_vDefaultPos.Set(0.0f, 0.0f, 0.0f);
        m_arrPuzzle.GetAt(i)->m_vCurPos.Set(0.0f, 0.0f, 0.0f);
    }
}

TGElementArray<CGLogicPuzzleElement>* CGLogicPuzzleLevelObject::FindElementArray(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Puzzle ? &m_arrPuzzle : nullptr;
}

// Both colours share one case, which looks the name up again to choose the field; a non-colour
// value is refused.
bool CGLogicPuzzleLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_WrongColor:
    case EParam_RightColor:
        if (value.m_nType != EGParamType_Color)
            return false;
        (s_Table.IndexOf(pszName) == EParam_WrongColor ? m_dwWrongElementColor : m_dwOnOwnPlaceElementColor) =
            value.GetColorARGB();
        return true;
    case EParam_PSEffect:
        return value.m_nType == EGParamType_Object && GEMiniGame_TakeParticleParam(value, m_pPSEffect);
    default:
        return TGElementArrayParams::SetParam(pszName, value);
    }
}

bool CGLogicPuzzleLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_WrongColor:
        value.SetColorARGB(m_dwWrongElementColor);
        return true;
    case EParam_RightColor:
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
