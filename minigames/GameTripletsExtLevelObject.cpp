/*
 * Implements a sliding-tile row puzzle with n tiles on n + 1 slots across m_rcGame, leaving one
 * gap. A click on a tile within MAX_REACH of the gap swaps it into the gap and starts a slide
 * animation. m_nMisplaced is kept up to date move by move, and the solved flags rise when it is
 * zero and the slide has ended. CGTripletsElement holds each tile's normal and hover geometry and
 * its current, start and true slots, with its own property table. The record stores the tiles with
 * their geometries; reading appends tiles and then recomputes the misplaced count and the gap from
 * them.
 */
#include "minigames/GameTripletsExtLevelObject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/EditParamValue.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// ---- The tile's properties ----

enum ETileParam
{
    // These are the rows of s_TileEntries, which has no group rows, so they start at 0.
    ETileParam_Geometry = 0,
    ETileParam_OverGeometry,
    ETileParam_TrueIndex,
    ETileParam_StartIndex,
};

const SEditParamEntry s_TileEntries[] = {
    {u"m_pGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_nTrueIndex", EGParamType_Int, u"True Index"},
    {u"m_nStartIndex", EGParamType_Int, u"Start Index"},
};
// IndexOf on this table drives every CGTripletsElement property method.
const CEditParamTable s_TileTable(s_TileEntries);

// ---- The game's properties ----

enum EParam
{
    // Row numbers in s_Entries; row 0 is the group start.
    EParam_Pos = 1,
    EParam_Game,
    EParam_TileMargin,
    EParam_EmptyTileIndex,
    EParam_Sound,
    EParam_WrongSound,
    EParam_Tiles,
    EParam_Init,
    EParam_Skip,
};

const SEditParamEntry s_Entries[] = {
    {u"TripletsExt Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_rcGame", EGParamType_Rect, u"Game Rect"},
    {u"m_fTileMargin", EGParamType_Float, u"Tile Margin"},
    {u"m_nEmptyTileIndex", EGParamType_Int, u"Empty Tile Index [Read Only]"},
    {u"m_strSndFilename", EGParamType_FileName, u"Effect sound"},
    {u"m_strWrongActionSndFilename", EGParamType_FileName, u"Wrong Action Snd Filename"},
    {u"m_arrTiles", EGParamType_Array, u"Array Tiles"},
    {u"btn_init", EGParamType_Button, u"Init"},
    {u"btn_skip", EGParamType_Button, u"Skip"},
    {GEMINIGAME_HELP_PARAM, EGParamType_HelpText, u"Minigame Help"},
    {u"__TripletsExt Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Returned as is by GetHelpText.
constexpr WCHAR HELP_TEXT[] =
    u"Выгружаем Norm( без суфикса ) и Over( с суфиксом _over ) геометрии центром в 0.";

// Passed to the base constructor and to the readers in ReadRecord.
constexpr LPCWSTR WHO = u"CGGameTripletsExtLevelObject";

// The smallest tile record: two absent geometries and three slots.
constexpr int MIN_TILE_BYTES = 4 + 4 + 3 * 4;

// Builds a pure translation, used both for hit tests and for drawing at a slot centre.
CGMatrix4 Translation(const CGVector3& v)
{
    CGMatrix4 mtx;
    mtx.SetTranslation(v.x, v.y, v.z);
    return mtx;
}

} // namespace

// ---- CGTripletsElement --------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGTripletsElement, TGEditParamFields<CEditParams>, s_TileTable);

// Drops the tile's references to both geometries.
CGTripletsElement::~CGTripletsElement()
{
    GERef_Reset(m_pGeometry);
    GERef_Reset(m_pOverGeometry);
}

// Both geometry rows report the simple geometry class; the index rows report 0.
int CGTripletsElement::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_TileTable.IndexOf(pszName);
    return nParam == ETileParam_Geometry || nParam == ETileParam_OverGeometry ? CGExpSimpleGeometryR::CLSID
                                                                              : 0;
}

// Only the two edited indices are plain fields; the geometries go through SetParam and GetParam.
SEditParamField CGTripletsElement::FindField(LPCWSTR pszName)
{
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_TrueIndex:
        return SEditParamField::Int(m_nTrueIndex);
    case ETileParam_StartIndex:
        return SEditParamField::Int(m_nStartIndex);
    default:
        return {};
    }
}

// A geometry row takes only an object value, and any other value gives false without reaching the
// base.
bool CGTripletsElement::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_Geometry:
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pGeometry);
    case ETileParam_OverGeometry:
        return value.m_nType == EGParamType_Object && GEExp_TakeGeometryParam(value, m_pOverGeometry);
    default:
        return TGEditParamFields<CEditParams>::SetParam(pszName, value);
    }
}

bool CGTripletsElement::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_Geometry:
        value.SetObject(m_pGeometry);
        return true;
    case ETileParam_OverGeometry:
        value.SetObject(m_pOverGeometry);
        return true;
    default:
        return TGEditParamFields<CEditParams>::GetParam(pszName, value);
    }
}

// ---- CGGameTripletsExtLevelObject ---------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameTripletsExtLevelObject, CGSecondSetGameLevelObject, s_Table);

// Registers the move sound and the wrong-move sound with their filename members.
CGGameTripletsExtLevelObject::CGGameTripletsExtLevelObject()
    : TGElementArrayParams(EGLevObjClass_GameTripletsExt, WHO)
{
    AddSound(m_strSndFilename, m_pSound);
    AddSound(m_strWrongActionSndFilename, m_pWrongActionSound);
}

CGGameTripletsExtLevelObject::~CGGameTripletsExtLevelObject()
{
    CGGameTripletsExtLevelObject::Clear();
}

void CGGameTripletsExtLevelObject::Clear()
{
    // The hover tile is held by reference through GERef_Set, so it is dropped before the tiles are
    // released.
    SetHover(nullptr);
    ReleaseSounds();
    ReleaseResourceHolders();
    m_arrTiles.ReleaseAll();
}

void CGGameTripletsExtLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    // Only the sound manager is passed on; the geometries get the renderer directly in ReadRecord.
    TGElementArrayParams::AttachResources(nullptr, pSndManager);
}

void CGGameTripletsExtLevelObject::SetHover(CGTripletsElement* pTile)
{
    // GERef_Set manages the hover tile's reference count.
    GERef_Set(m_pHoverTile, pTile);
}

// ---- Play ---------------------------------------------------------------------------------------

CGVector3 CGGameTripletsExtLevelObject::SlotCentre(int nSlot) const
{
    // There are n + 1 slots with n margins between them, so (n + 1) * w + n * margin fills the
    // width. For example, width 100, n = 3 and margin 4 give w = 22, and slot 2 is centred at x =
    // 63. The result is relative to the game rectangle's top-left corner.
    const int n = m_arrTiles.GetCount();
    const float w = (m_rcGame.GetWidth() - static_cast<float>(n) * m_fTileMargin) / static_cast<float>(n + 1);
    return CGVector3(static_cast<float>(nSlot) * (w + m_fTileMargin) + w / 2.0f, m_rcGame.GetHeight() / 2.0f,
                     0.0f);
}

int CGGameTripletsExtLevelObject::TileAtPoint(float x, float y) const
{
    // Converts the point to the game rectangle's space, where Render draws the tiles.
    const float lx = x - m_vPos.x - m_rcGame.left;
    const float ly = y - m_vPos.y - m_rcGame.top;
    // The first tile in array order whose normal geometry, placed at its slot, is hit wins; the
    // hover geometry is not tested.
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
    {
        const CGTripletsElement* pTile = m_arrTiles.GetAt(k);
        float fDepth = 0.0f;
        if (pTile && pTile->m_pGeometry &&
            pTile->m_pGeometry->HitTestZ(lx, ly, &fDepth, Translation(SlotCentre(pTile->m_nCurIndex))))
            return k;
    }
    return -1;
}

void CGGameTripletsExtLevelObject::Init()
{
    // The gap sum assumes the start slots are distinct values in 0..n. For example, n = 3 with
    // starts 0, 1 and 3 gives 6 - 4 = 2.
    const int n = m_arrTiles.GetCount();
    // The slots 0..n sum to n(n + 1) / 2; the one no tile starts on is what the start slots leave.
    std::int64_t nGap = static_cast<std::int64_t>(n) * (n + 1) / 2;
    for (int k = 0; k < n; ++k)
    {
        CGTripletsElement* pTile = m_arrTiles.GetAt(k);
        // Every tile returns to its start slot.
        pTile->m_nCurIndex = pTile->m_nStartIndex;
        nGap -= pTile->m_nStartIndex;
    }
    m_nEmptyTileIndex = static_cast<std::int32_t>(nGap);
    m_nMisplaced = CountMisplaced();
    // A start already in order takes no clicks: it counts as solved at once.
    if (m_nMisplaced == 0)
        RaiseSolvedFlags();
}

void CGGameTripletsExtLevelObject::Move(int nTile)
{
    CGTripletsElement* pTile = m_arrTiles.GetAt(nTile);
    if (!pTile)
        return;
    // The distance in slots between the tile and the gap; any tile at MAX_REACH or more is refused
    // with the wrong sound.
    const std::int64_t nReach = std::llabs(static_cast<std::int64_t>(m_nEmptyTileIndex) - pTile->m_nCurIndex);
    if (nReach >= MAX_REACH)
    {
        GEMiniGame_PlaySound(m_pWrongActionSound);
        return;
    }
    // Leaving its true slot adds one misplaced tile, and landing on it removes one. A tile moving
    // from its true slot onto another tile's true slot changes the count by +1.
    if (pTile->m_nCurIndex == pTile->m_nTrueIndex)
        ++m_nMisplaced;
    if (m_nEmptyTileIndex == pTile->m_nTrueIndex)
        --m_nMisplaced;
    // The tile and the gap trade slots.
    const int nOld = pTile->m_nCurIndex;
    pTile->m_nCurIndex = m_nEmptyTileIndex;
    m_nEmptyTileIndex = nOld;
    GEMiniGame_PlaySound(m_pSound);
    // The slide runs for SLIDE_TIME, and the offset points from the new slot back to the old one.
    // Render shrinks the offset to zero over that time.
    m_fMoveTime = SLIDE_TIME;
    m_nMoving = 1;
    m_nMovingTile = nTile;
    m_vMoveOffset = SlotCentre(nOld) - SlotCentre(pTile->m_nCurIndex);
}

void CGGameTripletsExtLevelObject::Skip()
{
    // Each tile jumps to its true slot, with no slide.
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
        m_arrTiles.GetAt(k)->m_nCurIndex = m_arrTiles.GetAt(k)->m_nTrueIndex;
    GEMiniGame_PlaySound(m_pSound);
    RaiseSolvedFlags();
    // A count of zero makes the mouse handlers stop taking moves.
    m_nMisplaced = 0;
}

bool CGGameTripletsExtLevelObject::OnMouseLeave(float, float, DWORD)
{
    // Clears the hover highlight.
    SetHover(nullptr);
    return true;
}

bool CGGameTripletsExtLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // A solved game or a running slide leaves the hover as it is.
    if (m_nMisplaced == 0 || m_nMoving)
        return true;
    CGTripletsElement* pTile = m_arrTiles.GetAt(TileAtPoint(x, y));
    if (!pTile)
        SetHover(nullptr);
    else if (pTile != m_pHoverTile &&
             std::llabs(static_cast<std::int64_t>(m_nEmptyTileIndex) - pTile->m_nCurIndex) < MAX_REACH)
        SetHover(pTile);
    return true;
}

bool CGGameTripletsExtLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // Clicks are refused while a slide runs, so only one tile moves at a time.
    if (m_nMisplaced == 0 || m_nMoving)
        return false;
    const int nTile = TileAtPoint(x, y);
    if (nTile < 0)
        return false;
    Move(nTile);
    // The hover is cleared because the tile has changed slot.
    SetHover(nullptr);
    return true;
}

int CGGameTripletsExtLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // Frames with no slide, or where the base reports a result, return the base's value untouched.
    if (nDone || !m_nMoving)
        return nDone;
    m_fMoveTime -= fDt;
    if (m_fMoveTime <= 0.0f)
    {
        m_fMoveTime = 0.0f;
        m_nMoving = 0;
        m_nMovingTile = -1;
        m_vMoveOffset.Set(0.0f, 0.0f, 0.0f);
        // The solved flags rise only when the last slide ends, so the final move is seen before
        // the win.
        if (m_nMisplaced == 0)
            RaiseSolvedFlags();
    }
    return nDone;
}

// ---- Drawing and resources ----------------------------------------------------------------------

void CGGameTripletsExtLevelObject::DrawTile(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry,
                                            const CGVector3& vAt, float fAlpha)
{
    // A tile with no geometry draws nothing.
    if (!pGeometry)
        return;
    // The push and pop keep each tile's translation from adding onto the next.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(Translation(vAt));
    pGeometry->SetAlpha(fAlpha);
    pGeometry->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
}

bool CGGameTripletsExtLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The origin is the game rectangle's top-left corner, matching SlotCentre and TileAtPoint.
    BeginDrawAt(pRenderer, CGVector3(m_vPos.x + m_rcGame.left, m_vPos.y + m_rcGame.top, m_vPos.z));
    const float fAlpha = GetAlpha();
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
    {
        CGTripletsElement* pTile = m_arrTiles.GetAt(k);
        // The sliding tile is skipped here and drawn last, so it stays on top.
        if (m_nMoving && k == m_nMovingTile)
            continue;
        // The hover tile uses its over geometry when it has one, and its normal geometry
        // otherwise.
        CGExpSimpleGeometryR* pGeometry =
            pTile == m_pHoverTile && pTile->m_pOverGeometry ? pTile->m_pOverGeometry : pTile->m_pGeometry;
        DrawTile(pRenderer, pGeometry, SlotCentre(pTile->m_nCurIndex), fAlpha);
    }
    // The sliding tile's position eases from its old slot to its new one. At half the time left,
    // it sits halfway between them, and it always uses its normal geometry.
    if (CGTripletsElement* pMoving = m_nMoving ? m_arrTiles.GetAt(m_nMovingTile) : nullptr)
        DrawTile(pRenderer, pMoving->m_pGeometry,
                 SlotCentre(pMoving->m_nCurIndex) + m_vMoveOffset * (m_fMoveTime / SLIDE_TIME), fAlpha);
    EndDraw(pRenderer);
    return true;
}

void CGGameTripletsExtLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The base runs first, then both geometries of each tile.
    TGElementArrayParams::OnRecreateResources(pRenderer, nKind);
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
        for (CGExpSimpleGeometryR* p :
             {m_arrTiles.GetAt(k)->m_pGeometry, m_arrTiles.GetAt(k)->m_pOverGeometry})
            if (p)
                p->OnCreateResources(pRenderer, nKind);
}

void CGGameTripletsExtLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base runs first, then both geometries of each tile.
    TGElementArrayParams::OnFreeResources(pRenderer, nKind);
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
        for (CGExpSimpleGeometryR* p :
             {m_arrTiles.GetAt(k)->m_pGeometry, m_arrTiles.GetAt(k)->m_pOverGeometry})
            if (p)
                p->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

bool CGGameTripletsExtLevelObject::SaveBinary(CGFile& file)
{
    // A slide is not kept: a save during the last one holds the state it ends in, the solved bits up.
    if (!m_nMoving || m_nMisplaced != 0)
        return TGElementArrayParams::SaveBinary(file);
    // The solved bits the object allows are ORed in for the save only, then m_nFlags is restored,
    // so the live object still raises them at the end of the slide in OnTimeUpdate.
    const DWORD dwFlags = m_nFlags;
    m_nFlags |= m_nAvailableFlags & GEMINIGAME_SOLVED_FLAGS;
    const bool blSaved = TGElementArrayParams::SaveBinary(file);
    m_nFlags = dwFlags;
    return blSaved;
}

// Finds the one free slot among 0..n. Slots out of range are ignored, and any result other than
// exactly one free slot gives -1. For example, n = 3 with slots 0, 1 and 3 gives 2, while
// duplicate slots leave two free and give -1.
int CGGameTripletsExtLevelObject::FindGap() const
{
    const int n = m_arrTiles.GetCount();
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(n) + 1, 0);
    for (const CGTripletsElement* pTile : m_arrTiles)
        if (pTile->m_nCurIndex >= 0 && pTile->m_nCurIndex <= n)
            taken[static_cast<std::size_t>(pTile->m_nCurIndex)] = 1;
    if (std::count(taken.begin(), taken.end(), 0) != 1)
        return -1;
    return static_cast<int>(std::find(taken.begin(), taken.end(), 0) - taken.begin());
}

// Counts the tiles that are not on their true slot, independent of the running count kept by Move.
int CGGameTripletsExtLevelObject::CountMisplaced() const
{
    int nMisplaced = 0;
    for (const CGTripletsElement* pTile : m_arrTiles)
        if (pTile->m_nCurIndex != pTile->m_nTrueIndex)
            ++nMisplaced;
    return nMisplaced;
}

void CGGameTripletsExtLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here must match ReadRecord.
    out.Rect(m_rcGame).Float(m_fTileMargin).Int(m_nEmptyTileIndex).Int(m_nMisplaced);
    out.String(m_strSndFilename).String(m_strWrongActionSndFilename);
    // The tile count is written as a DWORD, followed by each tile's normal geometry, over
    // geometry, current slot, start slot and true slot.
    out.Dword(static_cast<DWORD>(m_arrTiles.GetCount()));
    for (int k = 0; k < m_arrTiles.GetCount(); ++k)
    {
        const CGTripletsElement* pTile = m_arrTiles.GetAt(k);
        GEExp_WriteRenderGeometry(out, pTile->m_pGeometry);
        GEExp_WriteRenderGeometry(out, pTile->m_pOverGeometry);
        out.Int(pTile->m_nCurIndex).Int(pTile->m_nStartIndex).Int(pTile->m_nTrueIndex);
    }
}

void CGGameTripletsExtLevelObject::ReadRecord(CGRecordReader& in, std::int32_t, CGERenderer* pRenderer,
                                              CGSndManager* pSndManager)
{
    // Resources are attached first, so CreateSounds below has the sound manager in place.
    AttachResources(pRenderer, pSndManager);
    in.Rect(m_rcGame).Float(m_fTileMargin).Int(m_nEmptyTileIndex).Int(m_nMisplaced);
    in.String(m_strSndFilename).String(m_strWrongActionSndFilename);
    DWORD dwCount = 0;
    // Tiles are read only when the count itself was read and passed the element-count check.
    if (in.Dword(dwCount).Ok() && GEMiniGame_CheckDwordElementCount(in, dwCount, MIN_TILE_BYTES, WHO))
    {
        // The tiles read join those the game holds.
        for (DWORD k = 0; k < dwCount && in.Ok(); ++k)
        {
            // The array takes its own reference with AppendRef, and Release drops the one from
            // new. A tile whose indices fail to read is therefore not kept.
            auto* pTile = new CGTripletsElement();
            GEExp_ReadRenderGeometry(in, pRenderer, pTile->m_pGeometry, WHO);
            GEExp_ReadRenderGeometry(in, pRenderer, pTile->m_pOverGeometry, WHO);
            if (in.Int(pTile->m_nCurIndex).Int(pTile->m_nStartIndex).Int(pTile->m_nTrueIndex).Ok())
                m_arrTiles.AppendRef(pTile);
            pTile->Release();
        }
        CreateSounds();
    }
    // The misplaced count and the gap are the tiles' own, however the read ended: a count that
    // disagrees with the slots would leave a game that is never won, or one that takes no clicks, and a
    // gap on a taken slot, or off the row, one that refuses every move. (A level's record may carry any
    // count and gap: a fresh level lays the start anew.)
    m_nMisplaced = CountMisplaced();
    // When the slots leave no single free slot, the recorded gap stays as read.
    if (const int nGap = FindGap(); nGap >= 0)
        m_nEmptyTileIndex = nGap;
}

// ---- Property interface -------------------------------------------------------------------------

TGElementArray<CGTripletsElement>* CGGameTripletsExtLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Only the "m_arrTiles" row is an element array.
    return s_Table.IndexOf(pszName) == EParam_Tiles ? &m_arrTiles : nullptr;
}

int CGGameTripletsExtLevelObject::FindButton(LPCWSTR pszName)
{
    // The Init and Skip rows map to their game buttons; every other row is not a button.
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

LPCWSTR CGGameTripletsExtLevelObject::GetHelpText() const
{
    return HELP_TEXT;
}

// Only the game rectangle is editable as a rectangle.
CGRect* CGGameTripletsExtLevelObject::FindRect(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_Game ? &m_rcGame : nullptr;
}

SEditParamField CGGameTripletsExtLevelObject::FindField(LPCWSTR pszName)
{
    // The tile margin and the two sound names are served here; other rows fall to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TileMargin:
        return SEditParamField::Float(m_fTileMargin);
    case EParam_Sound:
        return SEditParamField::FileName(m_strSndFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_WrongSound:
        return SEditParamField::FileName(m_strWrongActionSndFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return TGElementArrayParams::FindField(pszName);
    }
}

bool CGGameTripletsExtLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // The gap is served from m_nEmptyTileIndex, and FindField has no row for it.
    if (s_Table.IndexOf(pszName) != EParam_EmptyTileIndex)
        return TGElementArrayParams::GetParam(pszName, value);
    value.SetInt(m_nEmptyTileIndex);
    return true;
}

} // namespace GE20
