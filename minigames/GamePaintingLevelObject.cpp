/*
 * Runs a colouring minigame: the player picks a paint by clicking its geometry, then clicks
 * element geometries to colour them, and the page is solved once no element is wrong.
 * CGPaintingElement holds an element's true paint index, the paint applied to it and a fading
 * colour. CGPaintData holds a paint's colour, brush cursor and three looks chosen by hover and
 * press state. The level object owns both arrays and keeps m_nWrongElementsCount current on every
 * click. It exposes the arrays to the editor and writes and reads them as versioned records that
 * must keep the same field order.
 */
#include "minigames/GamePaintingLevelObject.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEffects.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

namespace
{

// The class id the effect row names: the general particle system.
constexpr int GENERAL_PARTICLE_CLASS = EGClassFamily_ParticleSystem + 1;
// The class name handed to the base constructor and to each record-reading helper.
constexpr LPCWSTR WHO = u"CGGamePaintingLevelObject";
// Written ahead of every element and every paint record; ReadRecord steps over it without checking
// it.
constexpr std::int32_t ELEMENT_VERSION = 1;
// The fewest bytes of an element record (version, presence word, paints and colour) and of a paint
// record (version, three presence words, name, colour, hot point, index).
constexpr int ELEMENT_MIN_BYTES = 20;
constexpr int PAINT_MIN_BYTES = 40;

// ---- Element and paint properties ----

enum EElementParam
{
    // Numbered from 0 so that each value equals its row in s_ElementEntries, which IndexOf results
    // are compared against.
    EElementParam_PaintIndex,
    EElementParam_Geometry,
};
const SEditParamEntry s_ElementEntries[] = {
    {u"m_nPaintIndex", EGParamType_Int, u"True Paint Index"},
    {u"m_pGeometry", EGParamType_Object, u"Normal Geometry"},
};
const CEditParamTable s_ElementTable(s_ElementEntries);

enum EPaintParam
{
    // Numbered from 0 to match the rows of s_PaintEntries, as the switches below need.
    EPaintParam_PaintIndex,
    EPaintParam_Color,
    EPaintParam_CursorFile,
    EPaintParam_HotPoint,
    EPaintParam_Normal,
    EPaintParam_Over,
    EPaintParam_Select,
};
const SEditParamEntry s_PaintEntries[] = {
    {u"m_nPaintIndex", EGParamType_Int, u"Paint Index"},
    {u"m_dwColor", EGParamType_Color, u"Color"},
    {u"m_strCursorFilename", EGParamType_FileName, u"Cursor Filename"},
    {u"m_vCursorHotPoint", EGParamType_Vector3, u"Cursor HotPoint"},
    {u"m_pPaintNormalGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pPaintOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pPaintSelectGeometry", EGParamType_Object, u"Select Geometry"},
};
const CEditParamTable s_PaintTable(s_PaintEntries);

// ---- The game's properties ----

enum EParam
{
    // Starts at 1 because row 0 of s_Entries is the group opener, so each value still equals its
    // row.
    EParam_Pos = 1,
    EParam_GameRect,
    EParam_DefaultColor,
    EParam_Elements,
    EParam_Paints,
    EParam_PSEffect,
    EParam_Sound,
    EParam_Init,
    EParam_Skip,
    EParam_WrongCount,
    EParam_Help,
};
const SEditParamEntry s_Entries[] = {
    {u"Painting Game", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_dwDefaultColor", EGParamType_Color, u"Default Color"},
    {u"m_arrElements", EGParamType_Array, u"Elements"},
    {u"m_arrPaints", EGParamType_Array, u"Paints"},
    {u"m_pPSEffect", EGParamType_Object, u"PS Effect"},
    {u"m_strSndFilename", EGParamType_FileName, u"Sound Effect"},
    {u"m_btnInit", EGParamType_Button, u"Init"},
    {u"m_btnSkip", EGParamType_Button, u"Skip"},
    {u"m_nWrongElementsCount", EGParamType_Int, u"Wrong Elements[Read Only]"},
    {u"str_object_help", EGParamType_HelpText, u"Minigame Help"},
    {u"__Painting Game", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Returned as is by GetHelpText for the editor's help row.
constexpr LPCWSTR HELP_TEXT =
    u" Для миниигры нужны normal, over и select геометрии для красок. Геометрии, текстурированные белой "
    u"текстурой, для элементов таскраски\t\t\t\t\t\t\t\t\t\t\t png текстуры для курсоров кистей. Именование: "
    u"<paint_name> - normal, <paint_name>_over - over, <paint_name>_sel - select, <paint_name>_elem_0  "
    u"<paint_name>_elem_1 ... элементы, которые должны быть раскрашены этой краской.";

// A geometry property: an Object value of the geometry family (or none); any other value is refused.
bool SetGeometry(const CEditParamValue& value, CGExpSimpleGeometryR*& rpField)
{
    // The type test runs first, so the take helper only ever sees Object values.
    return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, rpField);
}

// The element-array protocol over one of the game's two arrays.
template <class T> int AddTo(TGElementArray<T>& arr)
{
    // The array takes its own reference, so the creation reference is dropped here either way; a
    // failed append gives -1.
    auto* pElement = new T();
    const int nIndex = arr.AppendRef(pElement) ? arr.GetCount() - 1 : -1;
    pElement->Release();
    return nIndex;
}
template <class T> bool GetFrom(const TGElementArray<T>& arr, int nIndex, CEditParamValue& value)
{
    T* pElement = arr.GetAt(nIndex);
    if (!pElement)
        return false;
    value.SetObject(pElement);
    return true;
}

} // namespace

// ---- CGPaintingElement --------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPaintingElement, CEditParams, s_ElementTable);

CGPaintingElement::~CGPaintingElement()
{
    // The element's only owned resource is its geometry reference.
    GERef_Reset(m_pGeometry);
}

int CGPaintingElement::GetParamClassID(LPCWSTR pszName)
{
    // Only the geometry row reports a class family; the editor gets 0 for the int row.
    return s_ElementTable.IndexOf(pszName) == EElementParam_Geometry ? EGClassFamily_Geometry : 0;
}

bool CGPaintingElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_ElementTable.IndexOf(pszName))
    {
    case EElementParam_PaintIndex:
        if (value.m_nType != EGParamType_Int)
            return false;
        // Any int is taken; -1 is the value the rest of the code treats as "no paint".
        m_nPaintIndex = value.m_nValue;
        return true;
    case EElementParam_Geometry:
        return SetGeometry(value, m_pGeometry);
    default:
        return false;
    }
}

bool CGPaintingElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_ElementTable.IndexOf(pszName))
    {
    case EElementParam_PaintIndex:
        value.SetInt(m_nPaintIndex);
        return true;
    case EElementParam_Geometry:
        value.SetObject(m_pGeometry);
        return true;
    default:
        return false;
    }
}

void CGPaintingElement::SetColour(DWORD dwColor)
{
    // The fade starts from the previous target, not from the shown colour, so a fade still running
    // jumps to its end colour before the new fade begins.
    m_dwPrevColor = m_dwTargetColor;
    m_dwShownColor = m_dwTargetColor;
    m_dwTargetColor = dwColor;
    m_fFadeTimer = FADE_TIME;
}

void CGPaintingElement::UpdateFade(float fDt)
{
    // Written as a negated test so that an idle timer (-1) and a NaN timer both return here.
    if (!(m_fFadeTimer > 0.0f))
        return;
    m_fFadeTimer -= fDt;
    if (m_fFadeTimer <= 0.0f)
    {
        m_dwShownColor = m_dwTargetColor;
        // Parking the timer at -1 makes every later call leave at the first test until SetColour
        // starts a new fade.
        m_fFadeTimer = -1.0f;
        return;
    }
    CGColor shown;
    // The blend factor is twice the remaining time, so it shrinks towards zero as the timer runs
    // out.
    CGColor::Lerp(CGColor::ConstructFromARGB(m_dwPrevColor), CGColor::ConstructFromARGB(m_dwTargetColor),
                  shown, 2.0f * m_fFadeTimer);
    m_dwShownColor = shown.ToARGB();
}

// ---- CGPaintData --------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPaintData, CEditParams, s_PaintTable);

CGPaintData::~CGPaintData()
{
    ReleaseLooks();
}

void CGPaintData::ReleaseLooks()
{
    // Used by both the destructor and the game's Clear, so a paint an editor still holds is left
    // without looks.
    GERef_Reset(m_pPaintNormalGeometry);
    GERef_Reset(m_pPaintOverGeometry);
    GERef_Reset(m_pPaintSelectGeometry);
    ReleaseCursor();
}

CGExpSimpleGeometryR** CGPaintData::GeometryField(LPCWSTR pszName)
{
    // One lookup shared by GetParamClassID, SetParam and GetParam so the three geometry rows are
    // handled in one place.
    switch (s_PaintTable.IndexOf(pszName))
    {
    case EPaintParam_Normal:
        return &m_pPaintNormalGeometry;
    case EPaintParam_Over:
        return &m_pPaintOverGeometry;
    case EPaintParam_Select:
        return &m_pPaintSelectGeometry;
    default:
        return nullptr;
    }
}

int CGPaintData::GetParamClassID(LPCWSTR pszName)
{
    return GeometryField(pszName) ? EGClassFamily_Geometry : 0;
}

bool CGPaintData::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName))
        return SetGeometry(value, *ppGeometry);
    switch (s_PaintTable.IndexOf(pszName))
    {
    case EPaintParam_PaintIndex:
        if (value.m_nType != EGParamType_Int)
            return false;
        m_nPaintIndex = value.m_nValue;
        return true;
    case EPaintParam_Color:
        if (value.m_nType != EGParamType_Color)
            return false;
        // The colour is kept as packed ARGB, the same form elements and particles receive.
        m_dwColor = value.GetColorARGB();
        return true;
    case EPaintParam_CursorFile:
        if (value.m_nType != EGParamType_FileName)
            return false;
        m_strCursorFilename.Assign(value.GetString());
        return true;
    case EPaintParam_HotPoint:
        if (value.m_nType != EGParamType_Vector3)
            return false;
        m_vCursorHotPoint = value.m_vVector3;
        return true;
    default:
        return false;
    }
}

bool CGPaintData::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (CGExpSimpleGeometryR** ppGeometry = GeometryField(pszName))
    {
        value.SetObject(*ppGeometry);
        return true;
    }
    switch (s_PaintTable.IndexOf(pszName))
    {
    case EPaintParam_PaintIndex:
        value.SetInt(m_nPaintIndex);
        return true;
    case EPaintParam_Color:
        value.SetColorARGB(m_dwColor);
        return true;
    case EPaintParam_CursorFile:
        value.SetString(m_strCursorFilename.GetText());
        return true;
    case EPaintParam_HotPoint:
        value.SetVector3(m_vCursorHotPoint);
        return true;
    default:
        return false;
    }
}

void CGPaintData::LoadCursor(CGERenderer* pRenderer)
{
    // A paint that already holds a cursor keeps it; a failed load leaves the rect and UV as they
    // were.
    if (m_pCursor || !GEMiniGame_LoadTexture(pRenderer, m_strCursorFilename, m_pCursor))
        return;
    // Integer halving before the cast: a 65×33 image gives halves 32 and 16, a 64×32 rect centred
    // on the origin.
    const float fHalfW = static_cast<float>(m_pCursor->GetImageWidth() / 2);
    const float fHalfH = static_cast<float>(m_pCursor->GetImageHeight() / 2);
    m_rcCursor = CGRect(-fHalfW, -fHalfH, fHalfW, fHalfH, 0.0f);
    // The UV scale is passed to the quad draw so only the image part of the texture is shown.
    m_vCursorUV = m_pCursor->GetUVScale();
}

void CGPaintData::ReleaseCursor()
{
    GERef_Reset(m_pCursor);
}

CGExpSimpleGeometryR* CGPaintData::CurrentGeometry() const
{
    // Pressed wins over Hovered because a pressed paint keeps its Hovered bit as well.
    if (m_nState & EGPaintState_Pressed)
        return m_pPaintSelectGeometry;
    if (m_nState & EGPaintState_Hovered)
        return m_pPaintOverGeometry;
    return m_pPaintNormalGeometry;
}

// ---- CGGamePaintingLevelObject ------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGamePaintingLevelObject, CGSecondSetGameLevelObject, s_Table);

CGGamePaintingLevelObject::CGGamePaintingLevelObject()
    : CGSecondSetGameLevelObject(EGLevObjClass_GamePainting, WHO)
{
    AddSound(m_strSndFilename, m_pSound);
}

CGGamePaintingLevelObject::~CGGamePaintingLevelObject()
{
    // A qualified call, so this class's Clear runs from the destructor.
    CGGamePaintingLevelObject::Clear();
}

void CGGamePaintingLevelObject::Clear()
{
    // Drops the hovered-paint reference first so that paint's state is reset before the arrays are
    // released.
    SetHoveredPaint(nullptr);
    // An element or paint that an editor still holds keeps none of the game's looks.
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
        GERef_Reset(m_arrElements.GetAt(i)->m_pGeometry);
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
        m_arrPaints.GetAt(i)->ReleaseLooks();
    m_arrElements.ReleaseAll();
    m_arrPaints.ReleaseAll();
    GERef_Reset(m_pPSEffect);
    m_effects.Clear();
    ReleaseSounds();
    ReleaseResourceHolders();
    // The base Clear runs last, after every resource this class holds is gone.
    CGLevelObject::Clear();
}

CGPaintingElement* CGGamePaintingLevelObject::AddElement(CGExpSimpleGeometryR* pGeometry, int nPaintIndex)
{
    auto* pElement = new CGPaintingElement();
    // A null geometry is allowed; ReadRecord adds elements this way and fills the geometry
    // afterwards.
    GERef_Set(pElement->m_pGeometry, pGeometry);
    pElement->m_nPaintIndex = nPaintIndex;
    const bool blAdded = m_arrElements.AppendRef(pElement);
    // Returns a pointer that only the array's reference keeps alive; null if the append failed.
    pElement->Release();
    return blAdded ? pElement : nullptr;
}

CGPaintData* CGGamePaintingLevelObject::AddPaint(int nPaintIndex, DWORD dwColor)
{
    auto* pPaint = new CGPaintData();
    // Same ownership pattern as AddElement.
    pPaint->m_nPaintIndex = nPaintIndex;
    pPaint->m_dwColor = dwColor;
    const bool blAdded = m_arrPaints.AppendRef(pPaint);
    pPaint->Release();
    return blAdded ? pPaint : nullptr;
}

void CGGamePaintingLevelObject::LoadCursors()
{
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
        m_arrPaints.GetAt(i)->LoadCursor(GetRenderer());
}

void CGGamePaintingLevelObject::OnParamsChanged()
{
    // Any edit reloads cursors, so a paint added in the editor gets its brush image at once.
    LoadCursors();
}

// ---- Game ---------------------------------------------------------------------------------------

void CGGamePaintingLevelObject::Init()
{
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
    {
        CGPaintingElement* pElement = m_arrElements.GetAt(i);
        // Target and shown colour are set directly, so no fade plays; the previous colour and fade
        // timer are left as they were.
        pElement->m_dwTargetColor = pElement->m_dwShownColor = m_dwDefaultColor;
        pElement->m_nAppliedPaint = -1;
    }
    // Slot 0 is chosen even with no paints; the null test keeps the old selected colour and index
    // then.
    m_nSelPaintSlot = 0;
    if (const CGPaintData* pFirst = m_arrPaints.GetAt(0))
    {
        m_dwSelColor = pFirst->m_dwColor;
        m_nSelPaintIndex = pFirst->m_nPaintIndex;
    }
    // Every element counts as wrong until a click makes it right, as IsRight reports.
    m_nWrongElementsCount = m_arrElements.GetCount();
}

void CGGamePaintingLevelObject::Skip()
{
    // The colour of the first paint of each index, gathered once, so that a large page is not searched
    // paint by paint for every element.
    std::unordered_map<int, DWORD> firstColours;
    for (int j = 0; j < m_arrPaints.GetCount(); ++j)
        firstColours.emplace(m_arrPaints.GetAt(j)->m_nPaintIndex, m_arrPaints.GetAt(j)->m_dwColor);
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
    {
        CGPaintingElement* pElement = m_arrElements.GetAt(i);
        const auto it = firstColours.find(pElement->m_nPaintIndex);
        // An element whose index has no paint keeps its colour.
        if (it != firstColours.end())
            pElement->SetColour(it->second);
    }
    RaiseSolvedFlags();
    // Set to zero outright, which stops further clicks since OnMouseLBtnDown refuses input at
    // zero.
    m_nWrongElementsCount = 0;
}

int CGGamePaintingLevelObject::CountWrongElementsAsSaved(std::int32_t nStored) const
{
    // A stored zero means the saved page was finished, so it stays finished whatever the elements
    // show.
    if (nStored == 0)
        return 0;
    std::int64_t nWrong = 0, nUndecided = 0;
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
    {
        const CGPaintingElement* pElement = m_arrElements.GetAt(i);
        // An element with no true paint and no applied paint cannot be judged from the record and
        // is counted as undecided.
        if (pElement->m_nPaintIndex == -1 && pElement->m_nAppliedPaint == -1)
            ++nUndecided;
        else if (!pElement->IsRight())
            ++nWrong;
    }
    // The stored count may exceed the wrong ones only by up to the undecided ones: 3 wrong, 2
    // undecided, stored 4 gives 3 + 1 = 4; stored 10 gives 5; stored 1 gives 3. 64-bit sums keep
    // large counts from overflowing.
    return static_cast<int>(nWrong + std::clamp(std::int64_t{nStored} - nWrong, std::int64_t{0}, nUndecided));
}

CGVector2 CGGamePaintingLevelObject::ToLocal(float x, float y) const
{
    // Undoes only the translation Render applies; the scale and shake are not removed.
    return CGVector2(x - m_vPos.x - m_rcGame.left, y - m_vPos.y - m_rcGame.top);
}

int CGGamePaintingLevelObject::ElementAt(float lx, float ly) const
{
    // Hit-tests each element geometry with depth and returns the index the pick helper chooses,
    // for use with GetAt.
    return GEMiniGame_PickLast(m_arrElements.GetCount(),
                               [&](int i, float* pZ)
                               {
                                   CGExpSimpleGeometryR* pGeometry = m_arrElements.GetAt(i)->m_pGeometry;
                                   return pGeometry && pGeometry->HitTestZ(lx, ly, pZ);
                               });
}

int CGGamePaintingLevelObject::PaintAt(float lx, float ly) const
{
    return GEMiniGame_PickLast(m_arrPaints.GetCount(),
                               [&](int i, float* pZ)
                               {
                                   CGExpSimpleGeometryR* pGeometry =
                                       m_arrPaints.GetAt(i)->m_pPaintNormalGeometry;
                                   return pGeometry && pGeometry->HitTestZ(lx, ly, pZ);
                               });
}

void CGGamePaintingLevelObject::SetHoveredPaint(CGPaintData* pPaint)
{
    // Same paint again: nothing changes, so a press flag set on it survives further mouse moves.
    if (pPaint == m_pHoveredPaint)
        return;
    if (m_pHoveredPaint)
        m_pHoveredPaint->m_nState = 0;
    GERef_Set(m_pHoveredPaint, pPaint);
    if (m_pHoveredPaint)
        m_pHoveredPaint->m_nState = EGPaintState_Hovered;
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CGGamePaintingLevelObject::OnMouseMove(float x, float y, DWORD)
{
    m_blPointerInside = true;
    const CGVector2 vLocal = ToLocal(x, y);
    // With no paint under the pointer the index finds no entry and the hover is cleared.
    SetHoveredPaint(m_arrPaints.GetAt(PaintAt(vLocal.x, vLocal.y)));
    // Kept in game-local space for the brush cursor in Render.
    m_vPointer = vLocal;
    return true;
}

bool CGGamePaintingLevelObject::OnMouseLeave(float, float, DWORD)
{
    m_blPointerInside = false;
    // Also hides the brush cursor, which Render draws only while the pointer is inside.
    SetHoveredPaint(nullptr);
    return true;
}

bool CGGamePaintingLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // A solved page takes no more clicks and lets the press pass on.
    if (m_nWrongElementsCount == 0)
        return false;
    const CGVector2 vLocal = ToLocal(x, y);
    // Elements are tested before paints, so a click where both overlap colours the element.
    if (CGPaintingElement* pElement = m_arrElements.GetAt(ElementAt(vLocal.x, vLocal.y)))
    {
        // Re-applying the same paint changes nothing, so no sound, particles or count change.
        if (pElement->m_nAppliedPaint == m_nSelPaintIndex)
            return true;
        const bool blWasRight = pElement->IsRight();
        pElement->m_nAppliedPaint = m_nSelPaintIndex;
        // +1 if the element was right, -1 if it is right now: a wrong element made right gives 0 -
        // 1, lowering the count by one.
        m_nWrongElementsCount += (blWasRight ? 1 : 0) - (pElement->IsRight() ? 1 : 0);
        pElement->SetColour(m_dwSelColor);
        GEMiniGame_PlaySound(m_pSound);
        // The new particle burst is the last one in m_effects and takes the selected paint's
        // colour.
        if (GEMiniGame_AddParticlesAt(m_effects, m_pPSEffect, CGVector3(vLocal.x, vLocal.y, -m_vPos.z)))
            if (CParticleSystem* pEffect = m_effects.GetPS(m_effects.GetCount() - 1))
            {
                pEffect->SetColor(CGColor::ConstructFromARGB(m_dwSelColor));
                pEffect->Release();
            }
        // The page is solved by the click that brings the count to zero.
        if (m_nWrongElementsCount == 0)
            RaiseSolvedFlags();
        return true;
    }
    const int nPaint = PaintAt(vLocal.x, vLocal.y);
    if (const CGPaintData* pPaint = m_arrPaints.GetAt(nPaint))
    {
        m_nSelPaintIndex = pPaint->m_nPaintIndex;
        m_dwSelColor = pPaint->m_dwColor;
        // The slot is the array position used to find the brush cursor; the index is the paint's
        // id compared against elements.
        m_nSelPaintSlot = nPaint;
        if (m_pHoveredPaint)
            m_pHoveredPaint->m_nState |= EGPaintState_Pressed;
    }
    // A paint click or a miss is reported as not handled.
    return false;
}

bool CGGamePaintingLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    if (!m_pHoveredPaint)
        return false;
    // Only the press bit is cleared, so the paint goes back to its hover look.
    m_pHoveredPaint->m_nState &= ~EGPaintState_Pressed;
    return true;
}

// ---- Time and drawing ---------------------------------------------------------------------------

int CGGamePaintingLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // Reports one unit of work per element to the frame's work meter.
    CGWorkMeter::Count(m_arrElements.GetCount());
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
        m_arrElements.GetAt(i)->UpdateFade(fDt);
    m_effects.UpdateAll(fDt);
    return 0;
}

bool CGGamePaintingLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGVector2 vShake = ShakeOffset();
    CGMatrix4 mtxGame;
    // Same origin ToLocal removes, plus the shake offset; z comes from the position alone.
    mtxGame.SetTranslation(m_vPos.x + m_rcGame.left + vShake.x, m_vPos.y + m_rcGame.top + vShake.y, m_vPos.z);
    // Only x and y are scaled; depth is left as is.
    mtxGame.m[0][0] = mtxGame.m[1][1] = GetCurScale();
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxGame);
    pRenderer->ApplyTransforms();
    const float fAlpha = GetAlpha();
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
        if (CGPaintingElement* pElement = m_arrElements.GetAt(i); pElement->m_pGeometry)
        {
            pElement->m_pGeometry->SetAlpha(fAlpha);
            // The shown colour tints the element geometry, so a fade shows without changing the
            // geometry.
            pElement->m_pGeometry->SetColor(pElement->m_dwShownColor);
            pElement->m_pGeometry->Draw(pRenderer);
        }
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pLook = m_arrPaints.GetAt(i)->CurrentGeometry())
        {
            pLook->SetAlpha(fAlpha);
            pLook->Draw(pRenderer);
        }
    m_effects.RenderAll(pRenderer);
    const CGPaintData* pBrush = m_arrPaints.GetAt(m_nSelPaintSlot);
    // The brush follows the selected slot and shows only when that paint loaded a cursor.
    if (m_blPointerInside && pBrush && pBrush->GetCursorTexture())
    {
        // The brush image's top-left corner lies at the pointer minus the hot point.
        const CGRect& rc = pBrush->GetCursorRect();
        CGMatrix4 mtxBrush;
        // The rect is centred, so half its size is added back: a 64×32 image with hot point (10,5)
        // at pointer (100,50) is centred at (122,61), its corner at (90,45).
        mtxBrush.SetTranslation(m_vPointer.x - pBrush->m_vCursorHotPoint.x + (rc.right - rc.left) / 2,
                                m_vPointer.y - pBrush->m_vCursorHotPoint.y + (rc.bottom - rc.top) / 2,
                                -pBrush->m_vCursorHotPoint.z);
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxBrush);
        pRenderer->ApplyTransforms();
        pRenderer->DrawTexturedQuad(rc, pBrush->GetCursorTexture(),
                                    GEMath_ScaleAlphaARGB(0xFFFFFFFFu, fAlpha), 0.0f, 0.0f,
                                    pBrush->GetCursorUV().x, pBrush->GetCursorUV().y);
        pRenderer->PopWorldMatrix();
    }
    // EndDraw closes the draw after the brush's own matrix is popped.
    EndDraw(pRenderer);
    return true;
}

void CGGamePaintingLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrElements.GetAt(i)->m_pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
    {
        CGPaintData* pPaint = m_arrPaints.GetAt(i);
        for (CGExpSimpleGeometryR* pGeometry :
             {pPaint->m_pPaintNormalGeometry, pPaint->m_pPaintOverGeometry, pPaint->m_pPaintSelectGeometry})
            if (pGeometry)
                pGeometry->OnCreateResources(pRenderer, nKind);
        // The cursor is released only for managed resources, so this reload is a no-op for paints
        // that kept theirs.
        pPaint->LoadCursor(GetRenderer());
    }
    if (m_pPSEffect)
        m_pPSEffect->CreateResources(nKind);
    m_effects.CreateResources(pRenderer, nKind);
}

void CGGamePaintingLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
        if (CGExpSimpleGeometryR* pGeometry = m_arrElements.GetAt(i)->m_pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
    {
        CGPaintData* pPaint = m_arrPaints.GetAt(i);
        for (CGExpSimpleGeometryR* pGeometry :
             {pPaint->m_pPaintNormalGeometry, pPaint->m_pPaintOverGeometry, pPaint->m_pPaintSelectGeometry})
            if (pGeometry)
                pGeometry->OnReleaseResources(pRenderer, nKind);
        // Cursor textures are dropped only when managed resources are freed.
        if (nKind == EGERResKind_Managed)
            pPaint->ReleaseCursor();
    }
    if (m_pPSEffect)
        m_pPSEffect->ReleaseResources(nKind);
    m_effects.ReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGamePaintingLevelObject::WriteRecord(CGRecordWriter& out)
{
    // Field order here is the order ReadRecord reads; changing one means changing both.
    out.Rect(m_rcGame).Dword(m_dwDefaultColor).Int(m_nWrongElementsCount);
    GEMiniGame_WriteParticles(out, m_pPSEffect);
    out.String(m_strSndFilename).Dword(static_cast<DWORD>(m_arrElements.GetCount()));
    for (int i = 0; i < m_arrElements.GetCount(); ++i)
    {
        CGPaintingElement* pElement = m_arrElements.GetAt(i);
        out.Int(ELEMENT_VERSION);
        GEExp_WriteRenderGeometry(out, pElement->m_pGeometry);
        // The target colour is stored, not the shown one, so a fade in progress is saved as
        // finished.
        out.Int(pElement->m_nPaintIndex).Int(pElement->m_nAppliedPaint).Dword(pElement->m_dwTargetColor);
    }
    out.Dword(static_cast<DWORD>(m_arrPaints.GetCount()));
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
    {
        CGPaintData* pPaint = m_arrPaints.GetAt(i);
        // Paint records carry the same version value as element records.
        out.Int(ELEMENT_VERSION);
        for (CGExpSimpleGeometryR* pGeometry :
             {pPaint->m_pPaintNormalGeometry, pPaint->m_pPaintOverGeometry, pPaint->m_pPaintSelectGeometry})
            GEExp_WriteRenderGeometry(out, pGeometry);
        out.String(pPaint->m_strCursorFilename).Dword(pPaint->m_dwColor).Vector3(pPaint->m_vCursorHotPoint);
        out.Int(pPaint->m_nPaintIndex);
    }
}

void CGGamePaintingLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                           CGSndManager* pSndManager)
{
    // A finished page (count 0) reads back finished; any other count follows from the elements' paints
    // where they decide it (a damaged count cannot end an open page); elsewhere the stored one stands,
    // so that a saved game resumes as it stood.
    std::int32_t nStoredWrong = 0;
    // The stored count is only held here; the elements are read before it is checked.
    in.Rect(m_rcGame).Dword(m_dwDefaultColor).Int(nStoredWrong);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSEffect, true, WHO);
    in.String(m_strSndFilename);
    // The elements and paints read join those the game holds.
    m_nWrongElementsCount = 0;
    DWORD dwCount = 0;
    // A failed count read returns before any element is added, leaving the wrong count at zero.
    if (!in.Dword(dwCount).Ok() || !GEMiniGame_CheckDwordElementCount(in, dwCount, ELEMENT_MIN_BYTES, WHO))
        return;
    for (DWORD i = 0; i < dwCount && in.Ok(); ++i)
    {
        // Added before reading so the element's fields are always read and the stream stays in
        // step even if the append fails.
        CGPaintingElement* pElement = AddElement(nullptr, -1);
        CGExpSimpleGeometryR* pGeometry = nullptr;
        // Stands where WriteRecord put the record version.
        in.Skip();
        GEExp_ReadRenderGeometry(in, pRenderer, pGeometry, WHO);
        std::int32_t nPaint = -1, nApplied = -1;
        DWORD dwTarget = 0;
        in.Int(nPaint).Int(nApplied).Dword(dwTarget);
        // Unappended elements still consume their bytes; only the geometry read for them is
        // released.
        if (!pElement)
        {
            GERef_Reset(pGeometry);
            continue;
        }
        // The geometry reference from the read passes straight to the element without another
        // reference.
        pElement->m_pGeometry = pGeometry;
        pElement->m_nPaintIndex = nPaint;
        pElement->m_nAppliedPaint = nApplied;
        // All three colours equal the target, so the element appears in its saved colour with no
        // fade.
        pElement->m_dwTargetColor = pElement->m_dwShownColor = pElement->m_dwPrevColor = dwTarget;
    }
    // Offers both the stored count and the one rebuilt from the elements read; the helper picks
    // the result.
    m_nWrongElementsCount = GEMiniGame_TakeCountedCount(
        in, nStoredWrong, CountWrongElementsAsSaved(nStoredWrong), WHO, u"the wrong-element count");
    if (!in.Dword(dwCount).Ok() || !GEMiniGame_CheckDwordElementCount(in, dwCount, PAINT_MIN_BYTES, WHO))
        return;
    for (DWORD i = 0; i < dwCount && in.Ok(); ++i)
    {
        // White is only the starting colour; the record's colour replaces it.
        CGPaintData* pPaint = AddPaint(-1, 0xFFFFFFFFu);
        CGExpSimpleGeometryR* looks[3] = {};
        in.Skip();
        for (CGExpSimpleGeometryR*& pLook : looks)
            GEExp_ReadRenderGeometry(in, pRenderer, pLook, WHO);
        CGString strCursor;
        DWORD dwColor = 0;
        CGVector3 vHot;
        std::int32_t nIndex = -1;
        in.String(strCursor).Dword(dwColor).Vector3(vHot).Int(nIndex);
        // Same rule as for elements: the record is consumed, then the looks read for it are
        // released.
        if (!pPaint)
        {
            for (CGExpSimpleGeometryR*& pLook : looks)
                GERef_Reset(pLook);
            continue;
        }
        pPaint->m_pPaintNormalGeometry = looks[0];
        pPaint->m_pPaintOverGeometry = looks[1];
        pPaint->m_pPaintSelectGeometry = looks[2];
        pPaint->m_strCursorFilename.Assign(strCursor.GetText());
        pPaint->m_dwColor = dwColor;
        pPaint->m_vCursorHotPoint = vHot;
        pPaint->m_nPaintIndex = nIndex;
    }
    // A broken stream returns before any resources or sounds are attached.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    CreateSounds();
    for (int i = 0; i < m_arrPaints.GetCount(); ++i)
        m_arrPaints.GetAt(i)->LoadCursor(pRenderer);
}

// ---- Property interface -------------------------------------------------------------------------

int CGGamePaintingLevelObject::GetParamClassID(LPCWSTR pszName)
{
    // The effect row is tied to the general particle system class; other rows go to the base
    // class.
    return s_Table.IndexOf(pszName) == EParam_PSEffect ? GENERAL_PARTICLE_CLASS
                                                       : CGSecondSetGameLevelObject::GetParamClassID(pszName);
}

CGRect* CGGamePaintingLevelObject::FindRect(LPCWSTR pszName)
{
    // The game rect is the only row this class edits as a rect.
    return s_Table.IndexOf(pszName) == EParam_GameRect ? &m_rcGame : nullptr;
}

int CGGamePaintingLevelObject::FindButton(LPCWSTR pszName)
{
    // Init and Skip rows map to the base class's button ids.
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

LPCWSTR CGGamePaintingLevelObject::GetHelpText() const
{
    return HELP_TEXT;
}

bool CGGamePaintingLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_DefaultColor:
        if (value.m_nType != EGParamType_Color)
            break;
        m_dwDefaultColor = value.GetColorARGB();
        return true;
    case EParam_PSEffect:
        if (value.m_nType != EGParamType_Object || !GEMiniGame_TakeParticleParam(value, m_pPSEffect))
            break;
        return true;
    case EParam_Sound:
        if (value.m_nType != EGParamType_FileName)
            break;
        m_strSndFilename.Assign(value.GetString());
        // The sound is rebuilt at once so the new file is used by the next click.
        CreateSounds();
        return true;
    default:
        break;
    }
    return CGSecondSetGameLevelObject::SetParam(pszName, value);
}

bool CGGamePaintingLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_DefaultColor:
        value.SetColorARGB(m_dwDefaultColor);
        return true;
    case EParam_PSEffect:
        value.SetObject(m_pPSEffect);
        return true;
    case EParam_Sound:
        value.SetString(m_strSndFilename.GetText());
        return true;
    case EParam_WrongCount:
        // Only readable here; SetParam has no case for it, so writes go to the base class.
        value.SetInt(m_nWrongElementsCount);
        return true;
    default:
        return CGSecondSetGameLevelObject::GetParam(pszName, value);
    }
}

// ---- Element arrays -----------------------------------------------------------------------------

EGParamType CGGamePaintingLevelObject::GetArrayElementType(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    // Both arrays hold objects, edited through their own parameter tables.
    return nParam == EParam_Elements || nParam == EParam_Paints
               ? EGParamType_Object
               : CGSecondSetGameLevelObject::GetArrayElementType(pszName);
}

int CGGamePaintingLevelObject::GetArraySize(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        return m_arrElements.GetCount();
    case EParam_Paints:
        return m_arrPaints.GetCount();
    default:
        return CGSecondSetGameLevelObject::GetArraySize(pszName);
    }
}

bool CGGamePaintingLevelObject::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        // GetFrom gives false for an index with no element.
        return GetFrom(m_arrElements, nIndex, value);
    case EParam_Paints:
        return GetFrom(m_arrPaints, nIndex, value);
    default:
        return CGSecondSetGameLevelObject::GetArrayElement(pszName, nIndex, value);
    }
}

int CGGamePaintingLevelObject::AddArrayElement(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        // Returns the new index or -1.
        return AddTo(m_arrElements);
    case EParam_Paints:
        return AddTo(m_arrPaints);
    default:
        return CGSecondSetGameLevelObject::AddArrayElement(pszName);
    }
}

bool CGGamePaintingLevelObject::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        // Removal is left to the array; a hovered paint held by the game keeps its own reference.
        return m_arrElements.ReleaseAt(nIndex);
    case EParam_Paints:
        return m_arrPaints.ReleaseAt(nIndex);
    default:
        return CGSecondSetGameLevelObject::RemoveArrayElement(pszName, nIndex);
    }
}

bool CGGamePaintingLevelObject::ClearArray(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        // Clears only the array, unlike Clear, which also resets looks and the hover.
        m_arrElements.ReleaseAll();
        return true;
    case EParam_Paints:
        m_arrPaints.ReleaseAll();
        return true;
    default:
        return CGSecondSetGameLevelObject::ClearArray(pszName);
    }
}

bool CGGamePaintingLevelObject::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Elements:
        // Swapping changes draw and pick order, and for paints which slot a selection refers to.
        return m_arrElements.Swap(nIndex1, nIndex2);
    case EParam_Paints:
        return m_arrPaints.Swap(nIndex1, nIndex2);
    default:
        return CGSecondSetGameLevelObject::SwapArrayElements(pszName, nIndex1, nIndex2);
    }
}

} // namespace GE20
