/*
 * Runs a pairs memory game over tiles that are exported geometries. Reset closes every tile, makes
 * each tile its own partner, and lets MakePairs link tiles whose geometry IDs fall in the same
 * stem group. A first click opens one tile. A second click opens another and starts a pause, and
 * on its end ResolvePair either marks both tiles matched or closes them again. OnTimeUpdate drives
 * the tiles' fades, particles and animations, and counts the pause down, holding it while effects
 * run when WaitEffectEnd is set. The record holds the settings, tiles and effects, and from
 * version 3 the play state, read back in the written order.
 */
#include "minigames/GameMemorizerLevelObject.h"

#include <algorithm>

#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEffects.h"
#include "minigames/GeometryPick.h"
#include "minigames/MiniGameRecord.h"
#include "minigames/RefWords.h"
#include "minigames/StemGroups.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The flags the object keeps: it takes the mouse and time updates, is visible and is enabled.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// The solved bits are allowed as well, so RaiseSolvedFlags can set them.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;

// The tile table has no group entries, so its single geometry entry is index 0, the value each
// tile method tests for.
const SEditParamEntry s_TileEntries[] = {
    {u"m_pGeom", EGParamType_Object, u"Geometry"},
};
const CEditParamTable s_TileTable(s_TileEntries);

// Each value is the index of its row in s_Entries (row 0 opens the group). The constructor reads
// particle row names by these values, so the two lists must stay in the same order.
enum EParam
{
    EParam_Pos = 1,
    EParam_ShirtGeometry,
    EParam_OverGeometry,
    EParam_GameFlags,
    EParam_Delay,
    EParam_SelectedColor,
    EParam_OpenedColor,
    EParam_PSTileAppear,
    EParam_PSTileDisappear,
    EParam_PSOpenPair,
    EParam_AnimTileAppear,
    EParam_AnimTileDisappear,
    EParam_AnimOpenPair,
    EParam_AppearCycles,
    EParam_DisappearCycles,
    EParam_OpenPairCycles,
    EParam_SndOpen,
    EParam_SndClose,
    EParam_SndSelect,
    EParam_Tiles,
    EParam_Help,
};

// The editor's rows, in the order EParam counts them.
const SEditParamEntry s_Entries[] = {
    {u"Memorizer Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_pShirtGeometry", EGParamType_Object, u"Shirt Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_nGameFlags", EGParamType_Flags, u"Game Flags"},
    {u"m_fDelayAfterSecondSelect", EGParamType_Float, u"Delay After Second Select"},
    {u"m_dwSelectedTileColor", EGParamType_Color, u"Selected Tile Color"},
    {u"m_dwOpenedTileColor", EGParamType_Color, u"Opened Tile Color"},
    {u"m_pPSTileAppear", EGParamType_Object, u"PS Tile Appear"},
    {u"m_pPSTileDisappear", EGParamType_Object, u"PS Tile Disappear"},
    {u"m_pPSOpenPair", EGParamType_Object, u"PS Open Pair"},
    {u"m_pAnimTileAppear", EGParamType_String, u"Anim Tile Appear"},
    {u"m_pAnimTileDisappear", EGParamType_String, u"Anim Tile Disappear"},
    {u"m_pAnimOpenPair", EGParamType_String, u"Anim Open Pair"},
    {u"m_nAnimTileAppearCycles", EGParamType_Int, u"Anim Appear Cycles"},
    {u"m_nAnimTileDisappearCycles", EGParamType_Int, u"Anim Disappear Cycles"},
    {u"m_nAnimOpenPairCycles", EGParamType_Int, u"Anim Open Pair Cycles"},
    {u"m_strSndOpenTilesFilename", EGParamType_FileName, u"Sound Open Tiles Filename"},
    {u"m_strSndCloseTilesFilename", EGParamType_FileName, u"Sound Close Tiles Filename"},
    {u"m_strSndSelectTileFilename", EGParamType_FileName, u"Sound Select Tile Filename"},
    {u"m_arrTiles", EGParamType_Array, u"Tiles"},
    {u"str_object_help", EGParamType_HelpText, u"Minigame Help"},
    {u"__Memorizer Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Parallel to s_FlagValues: each name labels the value at the same index.
const LPCWSTR s_FlagNames[] = {u"Show Tiles", u"Alpha FadeIn", u"Alpha FadeOut", u"Wait Effect End"};
const DWORD s_FlagValues[] = {EGMemorizerFlag_ShowTiles, EGMemorizerFlag_AlphaFadeIn,
                              EGMemorizerFlag_AlphaFadeOut, EGMemorizerFlag_WaitEffectEnd};
const SEditParamFlags s_Flags = GEParams_MakeFlags(s_FlagNames, s_FlagValues);

// The text the editor shows under the Help row; it explains how tile geometries are named so that
// two of them form a pair.
constexpr LPCWSTR HELP_TEXT =
    u"Плитки задаются геометриями: через сервис редактора или заполнением массива геометрий вручную. "
    u"Геометрии экспортируются на своих местах. Имя геометрии плитки: имя группы, подчёркивание и имя "
    u"объекта (например cup_1 и cup_2 образуют пару).";
// The class name given to the base and passed with every geometry, particle and animation read,
// for its reports.
constexpr LPCWSTR WHO = u"CGGameMemorizerLevelObject";

} // namespace

// ---- CGMemorizerTile ----------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGMemorizerTile, CEditParams, s_TileTable);

// A tile drops its references to its face, hover and shirt geometries and clears its particle
// effects.
CGMemorizerTile::~CGMemorizerTile()
{
    GERef_Reset(m_pGeom);
    GERef_Reset(m_pOverGeometry);
    GERef_Reset(m_pShirtGeometry);
    m_Effects.Clear();
}

// Only the geometry row (index 0) names a class family; other names go to the base.
int CGMemorizerTile::GetParamClassID(LPCWSTR pszName)
{
    return s_TileTable.IndexOf(pszName) == 0 ? EGClassFamily_Geometry : CEditParams::GetParamClassID(pszName);
}

// Takes the value only for the geometry row and only when it holds an object. Every other case
// returns false without asking the base.
bool CGMemorizerTile::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    return s_TileTable.IndexOf(pszName) == 0 && value.m_nType == EGParamType_Object &&
           GEExp_TakeGeometryParam(value, m_pGeom);
}

// Any other name goes to the base; the geometry row yields the face geometry, null included.
bool CGMemorizerTile::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_TileTable.IndexOf(pszName) != 0)
        return CEditParams::GetParam(pszName, value);
    value.SetObject(m_pGeom);
    return true;
}

// ---- CGGameMemorizerLevelObject -----------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameMemorizerLevelObject, CGMiniGameLevelObject, s_Table);

// The base starts with the "memorizer_" prefix, a zero position and the flags above.
CGGameMemorizerLevelObject::CGGameMemorizerLevelObject()
    : TGElementArrayParams(EGLevObjClass_GameMemorizer, WHO, u"memorizer_", CGVector3(0.0f, 0.0f, 0.0f),
                           FLAGS, AVAILABLE_FLAGS)
{
    // Each sound file name is bound to the sound it loads into; ReadRecord calls CreateSounds
    // after reading these names.
    AddSound(m_strSndCloseTilesFilename, m_pCloseSound);
    AddSound(m_strSndOpenTilesFilename, m_pOpenSound);
    AddSound(m_strSndSelectTileFilename, m_pSelectSound);
    // Each particle template is registered under its row name in s_Entries, found by EParam index.
    AddParticleRow(s_Entries[EParam_PSTileAppear].pszName, m_pPSTileAppear);
    AddParticleRow(s_Entries[EParam_PSTileDisappear].pszName, m_pPSTileDisappear);
    AddParticleRow(s_Entries[EParam_PSOpenPair].pszName, m_pPSOpenPair);
}

// Clear leaves the tiles alone, so the destructor frees the tile array itself.
CGGameMemorizerLevelObject::~CGGameMemorizerLevelObject()
{
    CGGameMemorizerLevelObject::Clear();
    m_arrTiles.ReleaseAndFree();
}

// Drops the shared shirt and over geometries, particle templates, animations, sounds and resource
// holders. The tiles stay.
void CGGameMemorizerLevelObject::Clear()
{
    GERef_Reset(m_pShirtGeometry);
    GERef_Reset(m_pOverGeometry);
    ReleaseParticleTemplates();
    for (CGSpriteAnimation** pp : {&m_pAnimTileAppear, &m_pAnimTileDisappear, &m_pAnimOpenPair})
        GERef_Reset(*pp);
    ReleaseSounds();
    ReleaseResourceHolders();
}

// The array takes its own reference by AppendRef. Release then drops the one from creation, so the
// returned pointer is borrowed from the array. ReadRecord passes null and reads the geometry into
// the new tile.
CGMemorizerTile* CGGameMemorizerLevelObject::AddTile(CGExpSimpleGeometryR* pFace)
{
    auto* pTile = new CGMemorizerTile();
    GERef_Set(pTile->m_pGeom, pFace);
    m_arrTiles.AppendRef(pTile);
    pTile->Release();
    return pTile;
}

// ---- Pairs and states ---------------------------------------------------------------------------

int CGGameMemorizerLevelObject::PartnerOf(int nTile) const
{
    // -1 for an index below 0 or past the partner table, which ReadPlayState may leave shorter or
    // longer than the tiles.
    if (nTile < 0 || static_cast<std::size_t>(nTile) >= m_partners.size())
        return -1;
    return m_partners[static_cast<std::size_t>(nTile)];
}

// Relies on Reset having sized m_partners to the tile count and set each tile as its own partner;
// tiles left unpaired keep that.
void CGGameMemorizerLevelObject::MakePairs()
{
    std::vector<const WCHAR*> ids;
    for (CGMemorizerTile* pTile : m_arrTiles)
        ids.push_back(pTile->m_pGeom ? pTile->m_pGeom->GetID() : nullptr);
    int nPairs = 0;
    for (const SGStemGroup& group : GEMiniGame_GroupByStem(ids))
    {
        // Members pair from both ends inward. With five members a..e: i=0, j=4 pairs a-e; i=1, j=3
        // pairs b-d; at i=2, j=2 the loop stops and c stays alone. That makes 2 pairs.
        const std::vector<int>& m = group.arrMembers;
        // The last tile pairs with the first, the one before it with the second, ...
        for (std::size_t i = 0, j = m.size() - 1; i < j; ++i, --j)
        {
            m_partners[static_cast<std::size_t>(m[i])] = m[j];
            m_partners[static_cast<std::size_t>(m[j])] = m[i];
            ++nPairs;
        }
    }
    // The whole count of pairs to find; each correct second pick lowers it by one.
    m_nPairsRemaining = nPairs;
}

// Starts a fresh game: every tile closed, with the shared shirt and over geometries where set, and
// no fade, hover or busy bits.
void CGGameMemorizerLevelObject::Reset()
{
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        pTile->m_nState = EGMemorizerTile_Closed;
        if (m_pShirtGeometry)
            GERef_Set(pTile->m_pShirtGeometry, m_pShirtGeometry);
        if (m_pOverGeometry)
            GEUtil_SetRefWord3(m_pOverGeometry, pTile);
        pTile->m_nBits = 0;
    }
    // Identity partners first; MakePairs overwrites only the tiles it pairs.
    m_partners.resize(static_cast<std::size_t>(m_arrTiles.GetCount()));
    for (std::size_t i = 0; i < m_partners.size(); ++i)
        m_partners[i] = static_cast<std::int32_t>(i);
    // No tile open, none hovered; clicks are taken again.
    m_nFirstOpen = m_nSecondOpen = m_nHoveredTile = -1;
    m_nGameState = EGMemorizerGame_NoneOpen;
    MakePairs();
    // Without a pair, two tiles turned end the game; fewer than two that can be turned would leave it
    // waiting for ever, so it counts as solved at once.
    const auto nFaces = std::count_if(m_arrTiles.begin(), m_arrTiles.end(),
                                      [](const CGMemorizerTile* pTile) { return pTile->m_pGeom != nullptr; });
    // With no pair but two or more faces, the game waits for two tiles to be turned; ResolvePair
    // then sees no pairs left and solves it.
    if (m_nPairsRemaining == 0 && nFaces < 2)
    {
        RaiseSolvedFlags();
        m_nGameState = EGMemorizerGame_Solved;
    }
}

// Sets the state at once and starts the effects for it at the tile's effect point. An index with
// no tile does nothing.
void CGGameMemorizerLevelObject::ChangeTileState(int nTile, int nState)
{
    CGMemorizerTile* pTile = m_arrTiles.GetAt(nTile);
    if (!pTile)
        return;
    pTile->m_nState = nState;
    const CGVector3 vAt = GEMiniGame_EffectPoint(pTile->m_pGeom, GetDepth());
    auto startFade = [&](int nBit)
    {
        // No fade unless the fade length is positive, so neither the timer nor the bit is set
        // then.
        if (!(FADE_LENGTH > 0.0f))
            return;
        // The length stays after the timer runs out; the fading bits, cleared in OnTimeUpdate, are
        // what end the fade in DrawTile.
        pTile->m_fFadeTimer = pTile->m_fFadeLength = FADE_LENGTH;
        pTile->m_nBits |= nBit;
    };
    switch (nState)
    {
    case EGMemorizerTile_Closed:
        if (m_nGameFlags & EGMemorizerFlag_AlphaFadeOut)
            startFade(EGMemorizerTileBit_FadingOut);
        GEMiniGame_AddParticlesAt(pTile->m_Effects, m_pPSTileDisappear, vAt);
        GEMiniGame_AddAnimationAt(pTile->m_Animations, m_pAnimTileDisappear, vAt, m_nAnimTileDisappearCycles);
        // A closed tile stops showing hover until the mouse moves over it again.
        pTile->m_nBits &= ~EGMemorizerTileBit_Hovered;
        break;
    case EGMemorizerTile_Open:
        if (m_nGameFlags & EGMemorizerFlag_AlphaFadeIn)
            startFade(EGMemorizerTileBit_FadingIn);
        GEMiniGame_AddParticlesAt(pTile->m_Effects, m_pPSTileAppear, vAt);
        GEMiniGame_AddAnimationAt(pTile->m_Animations, m_pAnimTileAppear, vAt, m_nAnimTileAppearCycles);
        GEMiniGame_PlaySound(m_pSelectSound);
        break;
    // Matched tiles get the pair effects but no fade and no sound; ResolvePair plays the open
    // sound once for the pair.
    case EGMemorizerTile_Matched:
        GEMiniGame_AddParticlesAt(pTile->m_Effects, m_pPSOpenPair, vAt);
        GEMiniGame_AddAnimationAt(pTile->m_Animations, m_pAnimOpenPair, vAt, m_nAnimOpenPairCycles);
        break;
    default:
        break;
    }
}

// Every tile shown open at once, with no effects or sounds; the game is solved, so clicks and
// pauses stop.
void CGGameMemorizerLevelObject::Skip()
{
    RaiseSolvedFlags();
    m_nPairsRemaining = 0;
    m_nGameState = EGMemorizerGame_Solved;
    for (CGMemorizerTile* pTile : m_arrTiles)
        pTile->m_nState = EGMemorizerTile_Open;
}

// ---- Mouse --------------------------------------------------------------------------------------

int CGGameMemorizerLevelObject::TileAt(float x, float y)
{
    // Tile geometries are placed relative to the position, so the pick tests them under a
    // translation to it. The result is a tile index, below 0 when none is hit, as HitTest and the
    // GetAt checks assume.
    CGMatrix4 mtxAt;
    mtxAt.SetTranslationVec(m_vPos);
    return GEMiniGame_PickFirst(
        m_arrTiles.GetCount(), [&](int i, float* pZ)
        { return GEMiniGame_HitGeometry(m_arrTiles.GetAt(i)->m_pGeom, x, y, mtxAt, pZ); });
}

// Only a closed tile loses the hover bit here; the index is cleared in every case.
void CGGameMemorizerLevelObject::ClearHover()
{
    CGMemorizerTile* pTile = m_arrTiles.GetAt(m_nHoveredTile);
    if (pTile && pTile->m_nState == EGMemorizerTile_Closed)
        pTile->m_nBits &= ~EGMemorizerTileBit_Hovered;
    m_nHoveredTile = -1;
}

bool CGGameMemorizerLevelObject::OnMouseLeave(float, float, DWORD)
{
    ClearHover();
    return true;
}

bool CGGameMemorizerLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // Hover follows the mouse only while a pick is possible; in a pause or once solved, the move
    // is left to others.
    if (m_nGameState != EGMemorizerGame_NoneOpen && m_nGameState != EGMemorizerGame_OneOpen)
        return false;
    ClearHover();
    const int nTile = TileAt(x, y);
    CGMemorizerTile* pTile = m_arrTiles.GetAt(nTile);
    if (pTile && pTile->m_nState == EGMemorizerTile_Closed)
    {
        m_nHoveredTile = nTile;
        pTile->m_nBits |= EGMemorizerTileBit_Hovered;
    }
    return true;
}

// Like the hover, clicks count only while a pick is possible. The handler returns false even when
// it opens a tile.
bool CGGameMemorizerLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    if (m_nGameState != EGMemorizerGame_NoneOpen && m_nGameState != EGMemorizerGame_OneOpen)
        return false;
    const int nTile = TileAt(x, y);
    CGMemorizerTile* pTile = m_arrTiles.GetAt(nTile);
    // An open or matched tile, including the first pick clicked again, is not a pick.
    if (!pTile || pTile->m_nState != EGMemorizerTile_Closed)
        return false;
    ChangeTileState(nTile, EGMemorizerTile_Open);
    if (m_nGameState == EGMemorizerGame_NoneOpen)
    {
        m_nFirstOpen = nTile;
        m_nGameState = EGMemorizerGame_OneOpen;
        return false;
    }
    // The second pick starts the pause; OnTimeUpdate runs it down and then calls ResolvePair.
    m_nSecondOpen = nTile;
    m_nGameState = EGMemorizerGame_Pausing;
    // A correct pair is counted now, before the pause ends. That is why CountPairsToFind leaves
    // out the pair open in a pause.
    if (PartnerOf(m_nFirstOpen) == nTile)
        --m_nPairsRemaining;
    return false;
}

// ---- Time ---------------------------------------------------------------------------------------

void CGGameMemorizerLevelObject::ResolvePair()
{
    // Rearms the timer for the next pause; OnTimeUpdate counts it only in the Pausing state.
    m_fPauseTimer = m_fDelayAfterSecondSelect;
    // The first index is checked because PartnerOf(-1) is -1, which would match a second index of
    // -1.
    if (m_nFirstOpen >= 0 && PartnerOf(m_nFirstOpen) == m_nSecondOpen)
    {
        ChangeTileState(m_nFirstOpen, EGMemorizerTile_Matched);
        ChangeTileState(m_nSecondOpen, EGMemorizerTile_Matched);
        m_nFirstOpen = m_nSecondOpen = -1;
        GEMiniGame_PlaySound(m_pOpenSound);
    }
    else
    {
        // Only picks that exist are closed; each starts its fade-out and disappear effects.
        for (int nTile : {m_nFirstOpen, m_nSecondOpen})
            if (nTile != -1)
                ChangeTileState(nTile, EGMemorizerTile_Closed);
        m_nFirstOpen = m_nSecondOpen = -1;
        GEMiniGame_PlaySound(m_pCloseSound);
    }
    // Zero pairs left solves the game; any other count reopens picking.
    if (m_nPairsRemaining == 0)
    {
        RaiseSolvedFlags();
        m_nGameState = EGMemorizerGame_Solved;
    }
    else
        m_nGameState = EGMemorizerGame_NoneOpen;
}

// A nonzero result from the base skips the tiles and the pause for this update and is passed on.
int CGGameMemorizerLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nHandled = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nHandled)
        return nHandled;
    bool blBusy = false;
    CGWorkMeter::Count(m_arrTiles.GetCount());
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        // Each tile's effects and animations advance; the busy bit below reflects whether any is
        // still running.
        pTile->m_Effects.UpdateAll(fDt);
        pTile->m_Animations.UpdateAll(fDt);
        // The fade bits clear on the update after the timer runs out. With 0.1 left and a step of
        // 0.2, the timer falls to -0.1. On the next update it is set to 0 and the bits are
        // dropped.
        if (pTile->m_fFadeTimer > 0.0f)
            pTile->m_fFadeTimer -= fDt;
        else
        {
            pTile->m_fFadeTimer = 0.0f;
            pTile->m_nBits &= ~(EGMemorizerTileBit_FadingIn | EGMemorizerTileBit_FadingOut);
        }
        if (pTile->m_fFadeTimer > 0.0f || pTile->m_Effects.GetCount() > 0 ||
            pTile->m_Animations.GetCount() > 0)
            pTile->m_nBits |= EGMemorizerTileBit_Busy;
        else
            pTile->m_nBits &= ~EGMemorizerTileBit_Busy;
        // Any busy tile makes the whole board busy.
        blBusy = blBusy || (pTile->m_nBits & EGMemorizerTileBit_Busy) != 0;
    }
    if (m_nGameState != EGMemorizerGame_Pausing)
        return 0;
    if (m_fPauseTimer > 0.0f)
    {
        // With WaitEffectEnd the pause holds while any tile is busy; without it the pause always
        // runs down.
        if (!blBusy || (m_nGameFlags & EGMemorizerFlag_WaitEffectEnd) == 0)
            m_fPauseTimer -= fDt;
        return 0;
    }
    // The pair resolves on the first update that finds the timer at or below 0, not on the one
    // that brought it there.
    ResolvePair();
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameMemorizerLevelObject::HitTest(float x, float y, float* pDepth)
{
    // The object is hit only on a tile's geometry, not on the gaps between tiles; the depth is the
    // position's z.
    if (TileAt(x, y) < 0)
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

// The union of the bounds of the tiles that have geometry and bounds. The first such tile seeds
// the rectangle, and the others widen it.
bool CGGameMemorizerLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGRect rcAll;
    bool blFirst = true;
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        CGRect rc;
        if (!pTile->m_pGeom || !pTile->m_pGeom->GetBounds(&rc))
            continue;
        if (blFirst)
            rcAll = rc;
        rcAll.left = std::min(rcAll.left, rc.left);
        rcAll.top = std::min(rcAll.top, rc.top);
        rcAll.right = std::max(rcAll.right, rc.right);
        rcAll.bottom = std::max(rcAll.bottom, rc.bottom);
        blFirst = false;
    }
    return GetRectAt(rcAll, pRect, blWorld);
}

// Draws one tile by its state. dwSelected colours an open tile and dwOpened a matched one, both
// already scaled by the object's alpha.
void CGGameMemorizerLevelObject::DrawTile(CGERenderer* pRenderer, CGMemorizerTile& tile, DWORD dwSelected,
                                          DWORD dwOpened)
{
    CGExpSimpleGeometryR* pFace = tile.m_pGeom;
    // With ShowTiles every face is drawn white and opaque, whatever its state; ReadRecord clears
    // this flag on load.
    if (m_nGameFlags & EGMemorizerFlag_ShowTiles)
    {
        if (!pFace)
            return;
        pFace->SetColor(0xFFFFFFFFu);
        pFace->SetAlpha(1.0f);
        pFace->Draw(pRenderer);
        return;
    }
    // With WaitEffectEnd a tile is hidden while its effects, animations or fade run.
    if ((tile.m_nBits & EGMemorizerTileBit_Busy) && (m_nGameFlags & EGMemorizerFlag_WaitEffectEnd))
        return;
    const bool blFading = tile.m_fFadeLength > 0.0f;
    if (tile.m_nState == EGMemorizerTile_Matched || tile.m_nState == EGMemorizerTile_Open)
    {
        if (!pFace)
            return;
        const bool blOpen = tile.m_nState == EGMemorizerTile_Open;
        pFace->SetColor(blOpen ? dwSelected : dwOpened);
        // A fade-in raises the alpha from 0 to 1. With a length of 0.5 and 0.2 left, the alpha is
        // 1 - 0.2/0.5 = 0.6. A matched tile is always opaque.
        pFace->SetAlpha(blOpen && (tile.m_nBits & EGMemorizerTileBit_FadingIn) && blFading
                            ? 1.0f - tile.m_fFadeTimer / tile.m_fFadeLength
                            : 1.0f);
        pFace->Draw(pRenderer);
        return;
    }
    if (tile.m_nState != EGMemorizerTile_Closed)
        return;
    // A closing tile still shows its face, fading from 1 to 0 as the timer runs down. Its colour
    // stays as last set.
    if (pFace && (tile.m_nBits & EGMemorizerTileBit_FadingOut) && blFading)
    {
        pFace->SetAlpha(tile.m_fFadeTimer / tile.m_fFadeLength);
        pFace->Draw(pRenderer);
        return;
    }
    CGVector3 vAt;
    if (pFace)
    {
        // The shirt or hover geometry is drawn at the face's effect point, at the face's nearest
        // z, under a pushed world matrix popped below.
        vAt = GEMiniGame_EffectPoint(pFace, 0.0f);
        vAt.z = pFace->GetMinZ();
    }
    CGMatrix4 mtxAt;
    mtxAt.SetTranslationVec(vAt);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxAt);
    // The hover geometry replaces the shirt while the closed tile is hovered.
    if (tile.m_pOverGeometry && (tile.m_nBits & EGMemorizerTileBit_Hovered))
        tile.m_pOverGeometry->Draw(pRenderer);
    else if (tile.m_pShirtGeometry)
    {
        tile.m_pShirtGeometry->SetAlpha(1.0f);
        tile.m_pShirtGeometry->Draw(pRenderer);
    }
    pRenderer->PopWorldMatrix();
}

bool CGGameMemorizerLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    BeginDrawAt(pRenderer, m_vPos);
    // Both tile colours take the object's current alpha, so fades of the whole object reach the
    // faces.
    const float a = GetAlpha();
    const DWORD dwSelected = GEMath_ScaleAlphaARGB(m_dwSelectedTileColor, a);
    const DWORD dwOpened = GEMath_ScaleAlphaARGB(m_dwOpenedTileColor, a);
    for (CGMemorizerTile* pTile : m_arrTiles)
        DrawTile(pRenderer, *pTile, dwSelected, dwOpened);
    // Effects and animations draw after every tile so that they lie over the faces. With ShowTiles
    // they are not drawn.
    if (!(m_nGameFlags & EGMemorizerFlag_ShowTiles))
        for (CGMemorizerTile* pTile : m_arrTiles)
        {
            pTile->m_Effects.RenderAll(pRenderer);
            pTile->m_Animations.RenderAll(pRenderer);
        }
    EndDraw(pRenderer);
    return true;
}

// The base first, then the shared geometries and animations, then each tile's geometries and
// effects. OnFreeResources releases them in the same order.
void CGGameMemorizerLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    TGElementArrayParams::OnRecreateResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pShirtGeometry, m_pOverGeometry})
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    for (CGSpriteAnimation* pAnimation : {m_pAnimTileAppear, m_pAnimTileDisappear, m_pAnimOpenPair})
        if (pAnimation)
            pAnimation->CreateResources(pRenderer, nKind);
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        for (CGExpSimpleGeometryR* pGeometry :
             {pTile->m_pGeom, pTile->m_pShirtGeometry, pTile->m_pOverGeometry})
            if (pGeometry)
                pGeometry->OnCreateResources(pRenderer, nKind);
        pTile->m_Effects.CreateResources(pRenderer, nKind);
        pTile->m_Animations.CreateResources(pRenderer, nKind);
    }
}

void CGGameMemorizerLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    TGElementArrayParams::OnFreeResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pShirtGeometry, m_pOverGeometry})
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    for (CGSpriteAnimation* pAnimation : {m_pAnimTileAppear, m_pAnimTileDisappear, m_pAnimOpenPair})
        if (pAnimation)
            pAnimation->ReleaseResources(pRenderer, nKind);
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        for (CGExpSimpleGeometryR* pGeometry :
             {pTile->m_pGeom, pTile->m_pShirtGeometry, pTile->m_pOverGeometry})
            if (pGeometry)
                pGeometry->OnReleaseResources(pRenderer, nKind);
        pTile->m_Effects.ReleaseResources(pRenderer, nKind);
        pTile->m_Animations.ReleaseResources(pRenderer, nKind);
    }
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameMemorizerLevelObject::WriteRecord(CGRecordWriter& out)
{
    // The order here is the order ReadRecord and ReadPlayState read back; a change to one needs
    // the same change in the other.
    GEExp_WriteRenderGeometry(out, m_pShirtGeometry);
    GEExp_WriteRenderGeometry(out, m_pOverGeometry);
    out.Int(m_nGameFlags)
        .Float(m_fDelayAfterSecondSelect)
        .Dword(m_dwSelectedTileColor)
        .Dword(m_dwOpenedTileColor);
    out.Int(m_nAnimTileAppearCycles).Int(m_nAnimTileDisappearCycles).Int(m_nAnimOpenPairCycles);
    out.String(m_strSndCloseTilesFilename)
        .String(m_strSndOpenTilesFilename)
        .String(m_strSndSelectTileFilename);
    // The tile count, then one face geometry per tile.
    out.Int(m_arrTiles.GetCount());
    for (CGMemorizerTile* pTile : m_arrTiles)
        GEExp_WriteRenderGeometry(out, pTile->m_pGeom);
    GEMiniGame_WriteParticles(out, m_pPSTileDisappear);
    GEMiniGame_WriteParticles(out, m_pPSTileAppear);
    GEMiniGame_WriteParticles(out, m_pPSOpenPair);
    GEMiniGame_WriteAnimation(out, m_pAnimTileDisappear);
    GEMiniGame_WriteAnimation(out, m_pAnimTileAppear);
    GEMiniGame_WriteAnimation(out, m_pAnimOpenPair);
    // The play state, which ReadRecord reads only from version 3: the per-tile hover and shirt
    // geometries, state, bits and fade.
    for (CGMemorizerTile* pTile : m_arrTiles)
    {
        GEExp_WriteRenderGeometry(out, pTile->m_pOverGeometry);
        GEExp_WriteRenderGeometry(out, pTile->m_pShirtGeometry);
        out.Int(pTile->m_nState).Int(pTile->m_nBits).Float(pTile->m_fFadeTimer).Float(pTile->m_fFadeLength);
    }
    // The partner table as a count and one int per tile; ReadPlayState reads it back in that form.
    GEMiniGame_WriteCells(out, m_partners);
    out.Int(m_nFirstOpen).Int(m_nSecondOpen).Float(m_fPauseTimer).Int(m_nPairsRemaining).Int(m_nGameState);
}

void CGGameMemorizerLevelObject::ReadPlayState(CGRecordReader& in, CGERenderer* pRenderer, int nFirstTile)
{
    // Tiles before nFirstTile, held before this read, keep their state. The loop stops once the
    // stream fails.
    for (int i = nFirstTile; i < m_arrTiles.GetCount() && in.Ok(); ++i)
    {
        CGMemorizerTile* pTile = m_arrTiles.GetAt(i);
        GEExp_ReadRenderGeometry(in, pRenderer, pTile->m_pOverGeometry, WHO);
        GEExp_ReadRenderGeometry(in, pRenderer, pTile->m_pShirtGeometry, WHO);
        in.Int(pTile->m_nState).Int(pTile->m_nBits).Float(pTile->m_fFadeTimer).Float(pTile->m_fFadeLength);
    }
    // The partner table is taken whole; entries that point off the tiles are ignored where used.
    std::int32_t nCount = 0;
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, WHO))
        return;
    // The table keeps the stored size even when it differs from the tile count; PartnerOf answers
    // -1 past its end.
    m_partners.assign(static_cast<std::size_t>(nCount), 0);
    for (std::int32_t& nPartner : m_partners)
        in.Int(nPartner);
    in.Int(m_nFirstOpen).Int(m_nSecondOpen).Float(m_fPauseTimer).Int(m_nPairsRemaining).Int(m_nGameState);
    if (!in.Ok())
        return;
    // A partner that does not name its tile back (a table left over from tiles since changed) is none.
    for (int i = 0; i < static_cast<int>(m_partners.size()); ++i)
        if (const int j = PartnerOf(i); j != i && PartnerOf(j) != i)
            m_partners[static_cast<std::size_t>(i)] = i;
    // The pairs remaining are those the tiles and the table leave: a count that disagrees would leave
    // a game that is never won. (A level's record may carry any count: a fresh level pairs anew.)
    m_nPairsRemaining = CountPairsToFind();
}

// Recounts the pairs still to find from the partner table and the tile states; a solved game has
// none.
int CGGameMemorizerLevelObject::CountPairsToFind() const
{
    if (m_nGameState == EGMemorizerGame_Solved)
        return 0;
    // The partner table's pairs with neither tile matched, less the pair open in the pause, which its
    // second pick counted already.
    const auto isToFind = [this](int i, int j)
    {
        const CGMemorizerTile* pFirst = m_arrTiles.GetAt(i);
        const CGMemorizerTile* pSecond = m_arrTiles.GetAt(j);
        return i != j && PartnerOf(i) == j && PartnerOf(j) == i && pFirst && pSecond &&
               pFirst->m_nState != EGMemorizerTile_Matched && pSecond->m_nState != EGMemorizerTile_Matched;
    };
    int nPairs = 0;
    // Each two-way pair is counted once, from its lower index. With three pairs, one matched and
    // one open in the pause as a correct pick, this gives 2, then 1 after the subtraction below.
    for (int i = 0; i < m_arrTiles.GetCount(); ++i)
        if (const int j = PartnerOf(i); i < j && isToFind(i, j))
            ++nPairs;
    if (m_nGameState == EGMemorizerGame_Pausing && isToFind(m_nFirstOpen, m_nSecondOpen))
        --nPairs;
    return nPairs;
}

void CGGameMemorizerLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                                            CGSndManager* pSndManager)
{
    // The record's geometries, settings and effects replace those held, but its tiles are added to
    // any tiles already there.
    GEExp_ReadRenderGeometry(in, pRenderer, m_pShirtGeometry, WHO);
    GEExp_ReadRenderGeometry(in, pRenderer, m_pOverGeometry, WHO);
    in.Int(m_nGameFlags)
        .Float(m_fDelayAfterSecondSelect)
        .Dword(m_dwSelectedTileColor)
        .Dword(m_dwOpenedTileColor);
    // ShowTiles never survives a load, so a loaded game draws by tile state.
    m_nGameFlags &= ~EGMemorizerFlag_ShowTiles;
    in.Int(m_nAnimTileAppearCycles).Int(m_nAnimTileDisappearCycles).Int(m_nAnimOpenPairCycles);
    in.String(m_strSndCloseTilesFilename).String(m_strSndOpenTilesFilename);
    // Version 1 records have no select sound, so its name stays as it was.
    if (nVersion >= 2)
        in.String(m_strSndSelectTileFilename);
    // The index of the first tile this record adds, so that ReadPlayState pairs the stored state
    // with these tiles.
    const int nFirstTile = m_arrTiles.GetCount();
    std::int32_t nCount = 0;
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, WHO))
        return;
    // Each tile is added before its geometry is read into it; a failed stream stops the loop, and
    // the tiles added so far stay.
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
        GEExp_ReadRenderGeometry(in, pRenderer, AddTile(nullptr)->m_pGeom, WHO);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSTileDisappear, true, WHO);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSTileAppear, true, WHO);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSOpenPair, true, WHO);
    GEMiniGame_ReadAnimation(in, pRenderer, pSndManager, m_pAnimTileDisappear, WHO);
    GEMiniGame_ReadAnimation(in, pRenderer, pSndManager, m_pAnimTileAppear, WHO);
    GEMiniGame_ReadAnimation(in, pRenderer, pSndManager, m_pAnimOpenPair, WHO);
    // A failed stream returns before resources are attached or sounds are created.
    if (!in.Ok())
        return;
    AttachResources(pRenderer, pSndManager);
    CreateSounds();
    // Only version 3 and later records carry the play state.
    if (nVersion >= 3)
        ReadPlayState(in, pRenderer, nFirstTile);
}

// ---- Property interface -------------------------------------------------------------------------

TGElementArray<CGMemorizerTile>* CGGameMemorizerLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Tiles is the only element array.
    return s_Table.IndexOf(pszName) == EParam_Tiles ? &m_arrTiles : nullptr;
}

// The three animation rows, each found as a pointer to its member so that callers can replace it.
CGSpriteAnimation** CGGameMemorizerLevelObject::FindAnimation(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_AnimTileAppear:
        return &m_pAnimTileAppear;
    case EParam_AnimTileDisappear:
        return &m_pAnimTileDisappear;
    case EParam_AnimOpenPair:
        return &m_pAnimOpenPair;
    default:
        return nullptr;
    }
}

// Rows not named here, the position among them, go to the mini-game base.
SEditParamField CGGameMemorizerLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_GameFlags:
        return SEditParamField::Flags(m_nGameFlags, s_Flags);
    case EParam_Delay:
        return SEditParamField::Float(m_fDelayAfterSecondSelect);
    case EParam_AppearCycles:
        return SEditParamField::Int(m_nAnimTileAppearCycles);
    case EParam_DisappearCycles:
        return SEditParamField::Int(m_nAnimTileDisappearCycles);
    case EParam_OpenPairCycles:
        return SEditParamField::Int(m_nAnimOpenPairCycles);
    case EParam_SndOpen:
        return SEditParamField::FileName(m_strSndOpenTilesFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_SndClose:
        return SEditParamField::FileName(m_strSndCloseTilesFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_SndSelect:
        return SEditParamField::FileName(m_strSndSelectTileFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_Help:
        return SEditParamField::HelpText(HELP_TEXT);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

int CGGameMemorizerLevelObject::GetParamClassID(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_ShirtGeometry || nParam == EParam_OverGeometry)
        return EGClassFamily_Geometry;
    // Any animation row names the sprite animation class.
    if (FindAnimation(pszName))
        return CGSpriteAnimation::CLSID;
    return TGElementArrayParams::GetParamClassID(pszName);
}

bool CGGameMemorizerLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // An animation row the value does not set is passed to the mini-game base, not the element
    // array base.
    if (CGSpriteAnimation** ppAnimation = FindAnimation(pszName))
        return GEMiniGame_TakeAnimationParam(value, *ppAnimation) ||
               CGMiniGameLevelObject::SetParam(pszName, value);
    switch (nParam)
    {
    case EParam_ShirtGeometry:
    case EParam_OverGeometry:
        // The shirt and over rows take only objects; any value not taken falls through to the
        // element array base.
        if (value.m_nType == EGParamType_Object &&
            GEExp_TakeGeometryParam(value,
                                    nParam == EParam_ShirtGeometry ? m_pShirtGeometry : m_pOverGeometry))
            return true;
        break;
    case EParam_SelectedColor:
    case EParam_OpenedColor:
        // The colour rows take only colour values, and other types fall through to the base as
        // well.
        if (value.m_nType != EGParamType_Color)
            break;
        (nParam == EParam_SelectedColor ? m_dwSelectedTileColor : m_dwOpenedTileColor) = value.GetColorARGB();
        return true;
    default:
        break;
    }
    return TGElementArrayParams::SetParam(pszName, value);
}

bool CGGameMemorizerLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (CGSpriteAnimation** ppAnimation = FindAnimation(pszName))
    {
        const WCHAR* pszID = *ppAnimation ? (*ppAnimation)->GetID() : nullptr;
        // An animation row reads "NULL" when none is set, its ID when it has one, else an empty
        // string.
        value.SetString(*ppAnimation ? (pszID ? pszID : u"") : u"NULL");
        return true;
    }
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ShirtGeometry:
        value.SetObject(m_pShirtGeometry);
        return true;
    case EParam_OverGeometry:
        value.SetObject(m_pOverGeometry);
        return true;
    case EParam_SelectedColor:
        value.SetColorARGB(m_dwSelectedTileColor);
        return true;
    case EParam_OpenedColor:
        value.SetColorARGB(m_dwOpenedTileColor);
        return true;
    default:
        return TGElementArrayParams::GetParam(pszName, value);
    }
}

} // namespace GE20
