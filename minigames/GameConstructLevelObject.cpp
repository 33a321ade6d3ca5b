/*
 * Implements the assembly puzzle. Each part (CGConstructElement) owns six optional geometries that
 * can be reached by index through Geometry, and its points are derived from their translations.
 * The game keeps the parts in m_arrPuzzle, along with a counted carried part, a counted hovered
 * part and the number still to build. A mouse move either steps the carried part inside the game
 * rectangle and tests its carried look against its slot, or marks the nearest unbuilt part under
 * the cursor as hovered. A button press builds the carried part in when it lies on its slot, or
 * else picks up a new one. WriteRecord and ReadRecord keep one field order with the parts last,
 * and reading appends parts to those already held.
 */
#include "minigames/GameConstructLevelObject.h"

#include <cstdint>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "minigames/DragStep.h"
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

// Passed as the owner name to the particle, count and geometry readers.
constexpr LPCWSTR WHO = u"CGGameConstructLevelObject";
// Written ahead of each part's fields by WriteRecord.
constexpr std::int32_t PART_VERSION = 1;
// The fewest bytes of a part: its version, six presence words and its state.
constexpr int PART_MIN_BYTES = 4 + 6 * 4 + 4;
// The class id the effect row names: the general particle system.
constexpr int GENERAL_PARTICLE_CLASS = EGClassFamily_ParticleSystem + 1;

const SEditParamEntry s_PartEntries[] = {
    {u"m_pSourceGeometry", EGParamType_Object, u"Source Geometry"},
    {u"m_pCollisSourceGeometry", EGParamType_Object, u"Collis Source Geometry"},
    {u"m_pOverSourceGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pCursorGeometry", EGParamType_Object, u"Cursor Geometry"},
    {u"m_pSlotGeometry", EGParamType_Object, u"Slot Geometry"},
    {u"m_pDestGeometry", EGParamType_Object, u"Dest Geometry"},
};
const CEditParamTable s_PartTable(s_PartEntries);

// Indices into s_Entries as returned by s_Table.IndexOf. The group-begin row is index 0, so the
// position row is 1 and each later value follows table order. Reordering s_Entries without this
// enum would break every lookup below.
enum EParam
{
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_PlaceEpsilon,
    EParam_ShowSlot,
    EParam_Sound,
    EParam_DragCursor,
    EParam_PSEffect,
    EParam_Puzzle,
    EParam_Init,
    EParam_Skip,
    EParam_Help,
};
const SEditParamEntry s_Entries[] = {
    {u"Game Construct Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_fPlaceEpsilon", EGParamType_Float, u"Place Epsilon"},
    {u"m_blShowSlot", EGParamType_Bool, u"Show Slot"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_strDragTileCursor", EGParamType_String, u"Drag Tile Cursor"},
    {u"m_pPSEffect", EGParamType_Object, u"PS Effect"},
    {u"m_arrPuzzle", EGParamType_Array, u"Construct Elements"},
    {u"m_btnInit", EGParamType_Button, u"Init Game"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"str_object_help", EGParamType_HelpText, u"Minigame Help"},
    {u"__Game Construct Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

constexpr LPCWSTR HELP_TEXT = u"Тут будут правила создания миниигры и все ее команды";

// Reads the translation row of the world matrix, or gives the origin for a null geometry.
// OriginPoint, SourcePoint and DestPoint are all built on it.
CGVector3 Translation(const CGExpSimpleGeometryR* pGeometry)
{
    return pGeometry ? CGVector3(pGeometry->m_mtrxWorld.m[3][0], pGeometry->m_mtrxWorld.m[3][1],
                                 pGeometry->m_mtrxWorld.m[3][2])
                     : CGVector3(0.0f, 0.0f, 0.0f);
}

} // namespace

// ---- CGConstructElement -------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGConstructElement, CEditParams, s_PartTable);

// Releases the six geometry references in the order Geometry indexes them.
CGConstructElement::~CGConstructElement()
{
    for (int i = 0; i < GEOMETRY_COUNT; ++i)
        GERef_Reset(*Geometry(i));
}

// Builds the table of field addresses on each call so that callers can loop over the fields by
// index. An index outside 0..5, such as the negative IndexOf gives for an unknown name, yields
// null.
CGExpSimpleGeometryR** CGConstructElement::Geometry(int nIndex)
{
    CGExpSimpleGeometryR** fields[GEOMETRY_COUNT] = {&m_pSourceGeometry,     &m_pCollisSourceGeometry,
                                                     &m_pOverSourceGeometry, &m_pCursorGeometry,
                                                     &m_pSlotGeometry,       &m_pDestGeometry};
    return nIndex >= 0 && nIndex < GEOMETRY_COUNT ? fields[nIndex] : nullptr;
}

// Every part row is an Object of the geometry family, and any other name gives 0.
int CGConstructElement::GetParamClassID(LPCWSTR pszName)
{
    return s_PartTable.IndexOf(pszName) >= 0 ? EGClassFamily_Geometry : 0;
}

// Only an Object value for a known row is accepted. GEExp_TakeGeometryParam then decides whether
// the field is replaced.
bool CGConstructElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = Geometry(s_PartTable.IndexOf(pszName));
    return ppGeometry && value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, *ppGeometry);
}

// Succeeds even when the field is null, so an empty row still reads back as an Object.
bool CGConstructElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    CGExpSimpleGeometryR** ppGeometry = Geometry(s_PartTable.IndexOf(pszName));
    if (!ppGeometry)
        return false;
    value.SetObject(*ppGeometry);
    return true;
}

CGExpSimpleGeometryR* CGConstructElement::CarriedGeometry() const
{
    return m_pCursorGeometry ? m_pCursorGeometry : m_pDestGeometry ? m_pDestGeometry : m_pSourceGeometry;
}

// Example: with m_vCurPos at (10, 0, 0) and a cursor look translated by (5, 5, 0), the origin is
// (15, 5, 0). MoveOriginTo is the inverse, so while the same look is chosen, OriginPoint returns
// the point last given to it.
CGVector3 CGConstructElement::OriginPoint() const
{
    return m_vCurPos + Translation(m_pCursorGeometry ? m_pCursorGeometry : m_pDestGeometry);
}

void CGConstructElement::MoveOriginTo(const CGVector3& vAt)
{
    m_vCurPos = vAt - Translation(m_pCursorGeometry ? m_pCursorGeometry : m_pDestGeometry);
}

CGVector3 CGConstructElement::SourcePoint() const
{
    return Translation(m_pCollisSourceGeometry ? m_pCollisSourceGeometry : m_pSourceGeometry);
}

// The origin when there is no destination look. A build uses this point for its particles.
CGVector3 CGConstructElement::DestPoint() const
{
    return Translation(m_pDestGeometry);
}

// ---- CGGameConstructLevelObject -----------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameConstructLevelObject, CGSecondSetGameLevelObject, s_Table);

// Registers the name field and the sound pointer with the base as a pair.
CGGameConstructLevelObject::CGGameConstructLevelObject()
    : TGElementArrayParams(EGLevObjClass_GameConstruct, WHO)
{
    AddSound(m_strSndFilename, m_pSnd);
}

CGGameConstructLevelObject::~CGGameConstructLevelObject()
{
    // The qualified call runs this class's Clear, so every held reference is released before the
    // members go.
    CGGameConstructLevelObject::Clear();
}

void CGGameConstructLevelObject::Clear()
{
    // The carried and hovered references are dropped before m_arrPuzzle.ReleaseAll, so neither
    // pointer is left naming a part the array has released.
    Drop();
    GERef_Reset(m_pOverElement);
    GERef_Reset(m_pPSEffect);
    ReleaseSounds();
    ReleaseResourceHolders();
    m_arrActivePS.Clear();
    m_arrPuzzle.ReleaseAll();
}

void CGGameConstructLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    // A null renderer is passed on, so the base keeps only the sound manager.
    CGSecondSetGameLevelObject::AttachResources(nullptr, pSndManager);
}

// The array's reference keeps the part, and the creator's reference is given up at once. If the
// append fails, null is returned and the part is not kept.
CGConstructElement* CGGameConstructLevelObject::AddPart()
{
    auto* pPart = new CGConstructElement();
    const bool blAdded = m_arrPuzzle.AppendRef(pPart);
    pPart->Release();
    return blAdded ? pPart : nullptr;
}

// Converts to the game's space. Example: position (100, 50), rectangle left 20 and top 10, and
// point (130, 70) give (10, 10).
CGVector2 CGGameConstructLevelObject::ToLocal(float x, float y) const
{
    return CGVector2(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top);
}

// The point is already local, so the collision looks are tested under the identity. Only parts at
// their source (state 0) count, and the nearest hit by the depth written to pZ wins. Callers pass
// the result straight to GetAt and test for null.
int CGGameConstructLevelObject::PartAt(float lx, float ly) const
{
    CGMatrix4 mtxIdentity;
    mtxIdentity.SetIdentity();
    return GEMiniGame_PickNearest(m_arrPuzzle.GetCount(),
                                  [&](int i, float* pZ)
                                  {
                                      const CGConstructElement* pPart = m_arrPuzzle.GetAt(i);
                                      return pPart->m_nState == 0 &&
                                             GEMiniGame_HitGeometry(pPart->m_pCollisSourceGeometry, lx, ly,
                                                                    mtxIdentity, pZ);
                                  });
}

bool CGGameConstructLevelObject::ShowsSlot()
{
    // The cheap checks come first, so the logic VM is fetched only when a slot could be shown.
    if (!m_pDragElement || !(m_pDragElement->m_dwStateFlags & EGConstructPart_OnSlot) || !m_blShowSlot)
        return false;
    CGLogicVM* pVM = GetLogicVM();
    const bool blAdvanced = pVM && pVM->IsAdvancedMode();
    // GetLogicVM hands back a counted reference, which is released once the mode has been read.
    if (pVM)
        pVM->Release();
    return !blAdvanced;
}

// ---- Game ---------------------------------------------------------------------------------------

void CGGameConstructLevelObject::Init()
{
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        m_arrPuzzle.GetAt(i)->m_nState = 0;
    // OnMouseLBtnDown decrements this count on each build and raises the solved bits at zero. At
    // zero it also refuses new picks.
    m_nNotPlacedCount = m_arrPuzzle.GetCount();
}

void CGGameConstructLevelObject::Skip()
{
    // A part carried by the mouse is put down: every part is built in now, none may be built again.
    Drop();
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        m_arrPuzzle.GetAt(i)->m_nState = 1;
    // The sound plays once for the whole skip. The count is zeroed last, which leaves later clicks
    // ignored.
    GEMiniGame_PlaySound(m_pSnd);
    RaiseSolvedFlags();
    m_nNotPlacedCount = 0;
}

// Clears the carried part's flags before releasing it. Its state is left unchanged, so an unbuilt
// part is drawn at its source again.
void CGGameConstructLevelObject::Drop()
{
    if (m_pDragElement)
        m_pDragElement->m_dwStateFlags = 0;
    GERef_Reset(m_pDragElement);
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGGameConstructLevelObject::UpdateMouseCursor(float x, float y, DWORD dwKeys)
{
    // The base cursor is used when nothing is hovered or carried, or when no cursor name is set.
    if (!m_blDragCursor || m_strDragTileCursor.IsEmpty())
        return CGSecondSetGameLevelObject::UpdateMouseCursor(x, y, dwKeys);
    // The cursor is set only when the frame is a level frame, but true is returned either way.
    if (CGLevelFrame* pFrame = GELevel_AsLevelFrame(GetFrame()))
        pFrame->SelectMouseCursorStr(m_strDragTileCursor);
    return true;
}

bool CGGameConstructLevelObject::OnMouseMove(float x, float y, DWORD)
{
    if (CGConstructElement* pPart = m_pDragElement)
    {
        // The step is taken back when it would carry the part's origin out of the game rectangle.
        const CGVector3 vBase = pPart->OriginPoint() - pPart->m_vCurPos;
        // The step is the distance from the last mouse position. The bounds are the game rectangle
        // in the game's space: a rectangle of 20..220 by 10..160 gives (0, 0, 200, 150).
        GEMiniGame_DragStepInside(
            pPart->m_vCurPos, x - m_vLastMousePos.x, y - m_vLastMousePos.y, CGVector2(vBase.x, vBase.y), 0.0f,
            0.0f, CGRect(0.0f, 0.0f, m_rcGame.right - m_rcGame.left, m_rcGame.bottom - m_rcGame.top));
        CGExpSimpleGeometryR* pCarried = pPart->CarriedGeometry();
        CGMatrix4 mtxIdentity, mtxCarried;
        mtxIdentity.SetIdentity();
        mtxCarried.SetTranslation(pPart->m_vCurPos.x, pPart->m_vCurPos.y, pPart->m_vCurPos.z);
        // The slot is tested as it lies in the game's space, against the carried look moved by the
        // offset. When either geometry is missing, OnSlot stays cleared and the part cannot be
        // built.
        if (pPart->m_pSlotGeometry && pCarried &&
            pPart->m_pSlotGeometry->Intersects(mtxIdentity, pCarried, mtxCarried))
            pPart->m_dwStateFlags |= EGConstructPart_OnSlot;
        else
            pPart->m_dwStateFlags &= ~static_cast<DWORD>(EGConstructPart_OnSlot);
        m_blDragCursor = true;
    }
    else
    {
        const CGVector2 vLocal = ToLocal(x, y);
        CGConstructElement* pOver = m_arrPuzzle.GetAt(PartAt(vLocal.x, vLocal.y));
        // The old hover's flag is cleared before the reference moves, so at most one part carries
        // MouseOver.
        if (m_pOverElement)
            m_pOverElement->m_dwStateFlags &= ~static_cast<DWORD>(EGConstructPart_MouseOver);
        GERef_Set(m_pOverElement, pOver);
        if (m_pOverElement)
            m_pOverElement->m_dwStateFlags |= EGConstructPart_MouseOver;
        m_blDragCursor = pOver != nullptr;
    }
    // Updated on both branches, so the next carried step is measured from here.
    m_vLastMousePos.Set(x, y, 0.0f);
    return true;
}

bool CGGameConstructLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (CGConstructElement* pPart = m_pDragElement)
    {
        // A press while carrying always ends the carry, and it builds the part only when it lies
        // on its slot and is not built yet.
        if ((pPart->m_dwStateFlags & EGConstructPart_OnSlot) && pPart->m_nState == 0)
        {
            pPart->m_nState = 1;
            --m_nNotPlacedCount;
            // The particles appear at the destination look's translation.
            GEMiniGame_AddParticlesAt(m_arrActivePS, m_pPSEffect, pPart->DestPoint());
            GEMiniGame_PlaySound(m_pSnd);
            if (m_nNotPlacedCount == 0)
                RaiseSolvedFlags();
        }
        Drop();
        return false;
    }
    // A solved game ignores clicks.
    if (m_nNotPlacedCount == 0)
        return false;
    // Recorded before the pick, so the first drag step starts at the click.
    m_vLastMousePos.Set(x, y, 0.0f);
    const CGVector2 vLocal = ToLocal(x, y);
    CGConstructElement* pPart = m_arrPuzzle.GetAt(PartAt(vLocal.x, vLocal.y));
    if (!pPart)
        return false;
    Drop();
    // The picked part loses its hover mark and the hover reference, so it is not drawn as hovered.
    if (m_pOverElement)
        m_pOverElement->m_dwStateFlags &= ~static_cast<DWORD>(EGConstructPart_MouseOver);
    GERef_Reset(m_pOverElement);
    GERef_Set(m_pDragElement, pPart);
    // The cursor look appears where the part lay.
    pPart->MoveOriginTo(pPart->SourcePoint());
    // Replaces MouseOver and OnSlot with Carried alone. Example: a collision look at (40, 60, 0)
    // and a cursor look at (5, 5, 0) leave the offset at (35, 55, 0).
    pPart->m_dwStateFlags = EGConstructPart_Carried;
    return true;
}

// ---- Time and drawing ---------------------------------------------------------------------------

int CGGameConstructLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // The particles advance only while the base update returns 0.
    if (!nDone)
        m_arrActivePS.UpdateAll(fDt);
    return nDone;
}

bool CGGameConstructLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The drawing origin matches ToLocal: the rectangle's top-left corner moved by the position.
    BeginDrawAt(pRenderer, CGVector3(m_rcGame.left + m_vPos.x, m_rcGame.top + m_vPos.y, m_vPos.z));
    const float fAlpha = GetAlpha();
    const auto draw = [&](CGExpSimpleGeometryR* pGeometry)
    {
        if (!pGeometry)
            return;
        pGeometry->SetAlpha(fAlpha);
        pGeometry->Draw(pRenderer);
    };
    const bool blSlot = ShowsSlot();
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        CGConstructElement* pPart = m_arrPuzzle.GetAt(i);
        // The carried part is skipped here and drawn after the loop so that it lies over the
        // others. Its slot takes its place when ShowsSlot allows it.
        if (pPart == m_pDragElement)
        {
            if (blSlot)
                draw(pPart->m_pSlotGeometry);
            continue;
        }
        // A built part shows its destination look. Any other part shows its over look when hovered
        // and one is present, and otherwise its source look.
        if (pPart->m_nState == 1)
            draw(pPart->m_pDestGeometry);
        else
            draw((pPart->m_dwStateFlags & EGConstructPart_MouseOver) && pPart->m_pOverSourceGeometry
                     ? pPart->m_pOverSourceGeometry
                     : pPart->m_pSourceGeometry);
    }
    if (m_pDragElement)
    {
        CGMatrix4 mtxCarried;
        mtxCarried.SetTranslation(m_pDragElement->m_vCurPos.x, m_pDragElement->m_vCurPos.y,
                                  m_pDragElement->m_vCurPos.z);
        // The world matrix is pushed and popped around the carried part, so the effects are drawn
        // without its offset.
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxCarried);
        draw(m_pDragElement->CarriedGeometry());
        pRenderer->PopWorldMatrix();
    }
    m_arrActivePS.RenderAll(pRenderer);
    EndDraw(pRenderer);
    return true;
}

void CGGameConstructLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Null geometries are skipped, and each present one creates resources of the given kind.
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        for (int j = 0; j < CGConstructElement::GEOMETRY_COUNT; ++j)
            if (CGExpSimpleGeometryR* pGeometry = *m_arrPuzzle.GetAt(i)->Geometry(j))
                pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGameConstructLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
        for (int j = 0; j < CGConstructElement::GEOMETRY_COUNT; ++j)
            if (CGExpSimpleGeometryR* pGeometry = *m_arrPuzzle.GetAt(i)->Geometry(j))
                pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameConstructLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order must match ReadRecord. The cursor name and the show-slot byte are always written,
    // although reading takes them only at versions 2 and 3.
    out.Rect(m_rcGame).String(m_strSndFilename).String(m_strDragTileCursor).Byte(m_blShowSlot);
    out.Float(m_fPlaceEpsilon).Int(m_nNotPlacedCount);
    GEMiniGame_WriteParticles(out, m_pPSEffect);
    out.Int(m_arrPuzzle.GetCount());
    for (int i = 0; i < m_arrPuzzle.GetCount(); ++i)
    {
        CGConstructElement* pPart = m_arrPuzzle.GetAt(i);
        out.Int(PART_VERSION);
        for (int j = 0; j < CGConstructElement::GEOMETRY_COUNT; ++j)
            GEExp_WriteRenderGeometry(out, *pPart->Geometry(j));
        // Only the state is saved: the flags and the offset of a part are not.
        out.Int(pPart->m_nState);
    }
}

void CGGameConstructLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                            CGSndManager* pSndManager)
{
    in.Rect(m_rcGame).String(m_strSndFilename);
    // Older records lack these fields, so the current values stay.
    if (nVersion >= 2)
        in.String(m_strDragTileCursor);
    if (nVersion >= 3)
        in.Byte(m_blShowSlot);
    in.Float(m_fPlaceEpsilon).Int(m_nNotPlacedCount);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSEffect, false, WHO);
    // The parts read join those the game holds (a carried or hovered part stays so).
    std::int32_t nCount = 0;
    // The count is checked against the 32-byte minimum of a part before any part is created.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, PART_MIN_BYTES, WHO))
        return;
    // Reading stops at the first failure. The parts appended so far stay in the array.
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        CGConstructElement* pPart = AddPart();
        if (!pPart)
            return in.Fail();
        in.Skip();
        for (int j = 0; j < CGConstructElement::GEOMETRY_COUNT; ++j)
            GEExp_ReadRenderGeometry(in, pRenderer, *pPart->Geometry(j), WHO);
        in.Int(pPart->m_nState);
    }
    // Attaching comes after reading, and CreateSounds then makes the sound from the name that was
    // read.
    AttachResources(pRenderer, pSndManager);
    CreateSounds();
}

// ---- Property interface -------------------------------------------------------------------------

int CGGameConstructLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // The effect row names the general particle class, and every other row goes through the base.
    return s_Table.IndexOf(pszName) == EParam_PSEffect ? GENERAL_PARTICLE_CLASS
                                                       : TGElementArrayParams::GetParamClassID(pszName);
}

SEditParamField CGGameConstructLevelObject::FindField(LPCWSTR pszName)
{
    // The place tolerance, show-slot, sound and cursor rows are plain fields, and every other name
    // goes to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_PlaceEpsilon:
        return SEditParamField::Float(m_fPlaceEpsilon);
    case EParam_ShowSlot:
        return SEditParamField::Bool(m_blShowSlot);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_DragCursor:
        return SEditParamField::String(m_strDragTileCursor);
    default:
        return TGElementArrayParams::FindField(pszName);
    }
}

CGRect* CGGameConstructLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

// Only the Init and Skip rows are buttons.
int CGGameConstructLevelObject::FindButton(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Init:
        return EGGameButton_Init;
    case EParam_Skip:
        return EGGameButton_Skip;
    default:
        return EGGameButton_None;
    }
}

LPCWSTR CGGameConstructLevelObject::GetHelpText() const
{
    return HELP_TEXT;
}

TGElementArray<CGConstructElement>* CGGameConstructLevelObject::FindElementArray(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Puzzle ? &m_arrPuzzle : nullptr;
}

bool CGGameConstructLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The effect row accepts only Object values, and GEMiniGame_TakeParticleParam decides whether
    // the template is replaced.
    if (s_Table.IndexOf(pszName) == EParam_PSEffect)
        return value.m_nType == EGParamType_Object && GEMiniGame_TakeParticleParam(value, m_pPSEffect);
    return TGElementArrayParams::SetParam(pszName, value);
}

bool CGGameConstructLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_PSEffect)
        return TGElementArrayParams::GetParam(pszName, value);
    // Reports the template even when it is null.
    value.SetObject(m_pPSEffect);
    return true;
}

} // namespace GE20
