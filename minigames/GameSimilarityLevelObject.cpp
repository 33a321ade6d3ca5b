/*
 * Runs a matching game over tiles, each with a normal geometry and optional hover and selection
 * geometries, grouped by the ID of the normal geometry. A click selects an in-play tile. Clicks
 * that stay inside one group build a selection; once it holds every tile of a group of two or
 * more, those tiles are collected. A click into another group sends the whole selection back into
 * play. When no such group remains and the effects have died out, OnTimeUpdate raises the solved
 * flags once. From version 4 the record also carries play state, which TakeGroupsFromTiles checks
 * against the tiles read.
 */
#include "minigames/GameSimilarityLevelObject.h"

#include <algorithm>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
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

constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Visible | EGLevObjFlag_Enable;
// The solved flags are only available, not set, at construction; RaiseSolvedFlags sets them when
// the game ends.
constexpr DWORD AVAILABLE_FLAGS = FLAGS | GEMINIGAME_SOLVED_FLAGS;

// Indexes into s_TileEntries, so their order must match the table's rows.
enum ETileParam
{
    // Read-only: SetParam has no case for it, and it is rebuilt by MakeGroups or
    // TakeGroupsFromTiles.
    ETileParam_GroupId,
    ETileParam_NormGeometry,
    ETileParam_OverGeometry,
    ETileParam_SelectGeometry,
};

const SEditParamEntry s_TileEntries[] = {
    {u"m_nGroupId", EGParamType_Int, u"Group Id( Read only )"},
    {u"m_pNormGeometry", EGParamType_Object, u"Normal Geometry"},
    {u"m_pOverGeometry", EGParamType_Object, u"Over Geometry"},
    {u"m_pSelectGeometry", EGParamType_Object, u"Select Geometry"},
};
const CEditParamTable s_TileTable(s_TileEntries);

// Indexes into s_Entries. It starts at 1 because row 0 is the group-begin marker, and the
// constructor looks up particle row names with these values.
enum EParam
{
    EParam_Pos = 1,
    EParam_SelectedColor,
    EParam_NormalColor,
    EParam_PSTileDisappear,
    EParam_PSWrongSelect,
    EParam_PSSelectedTile,
    EParam_SndOpen,
    EParam_SndClose,
    EParam_SndSelect,
    EParam_Tiles,
};

const SEditParamEntry s_Entries[] = {
    {u"Similarity Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_dwSelectedTileColor", EGParamType_Color, u"Selected Tile Color"},
    {u"m_dwNormalTileColor", EGParamType_Color, u"Normal Tile Color"},
    {u"m_pPSTileDisappear", EGParamType_Object, u"PS Tile Disappear"},
    {u"m_pPSWrongSelect", EGParamType_Object, u"PS Tile Wrong Select"},
    {u"m_pPSSelectedTile", EGParamType_Object, u"PS Selected Tile"},
    {u"m_strSndOpenTilesFilename", EGParamType_FileName, u"Sound Open Tiles Filename"},
    {u"m_strSndCloseTilesFilename", EGParamType_FileName, u"Sound Close Tiles Filename"},
    {u"m_strSndSelectTileFilename", EGParamType_FileName, u"Sound On Select Tile Filename"},
    {u"m_arrTiles", EGParamType_Array, u"Tiles"},
    {u"__Similarity Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The class name passed to the record readers and element-count checks.
constexpr LPCWSTR WHO = u"CGGameSimilarityLevelObject";

} // namespace

// ---- CGSimilarityTile ---------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGSimilarityTile, CEditParams, s_TileTable);

// Drops the tile's references to its three geometries; any of them may be null.
CGSimilarityTile::~CGSimilarityTile()
{
    GERef_Reset(m_pNormGeometry);
    GERef_Reset(m_pOverGeometry);
    GERef_Reset(m_pSelectGeometry);
}

int CGSimilarityTile::GetParamClassID(LPCWSTR pszName)
{
    // Every row after the group id is a geometry. A name not in the table takes the base class's
    // answer.
    return s_TileTable.IndexOf(pszName) > ETileParam_GroupId ? EGClassFamily_Geometry
                                                             : CEditParams::GetParamClassID(pszName);
}

bool CGSimilarityTile::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only object values are taken, so the group id cannot be set here.
    if (value.m_nType != EGParamType_Object)
        return false;
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_NormGeometry:
        return GEExp_TakeGeometryParam(value, m_pNormGeometry);
    case ETileParam_OverGeometry:
        return GEExp_TakeGeometryParam(value, m_pOverGeometry);
    case ETileParam_SelectGeometry:
        return GEExp_TakeGeometryParam(value, m_pSelectGeometry);
    default:
        return false;
    }
}

bool CGSimilarityTile::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_TileTable.IndexOf(pszName))
    {
    case ETileParam_GroupId:
        value.SetInt(m_nGroupId);
        return true;
    case ETileParam_NormGeometry:
        value.SetObject(m_pNormGeometry);
        return true;
    case ETileParam_OverGeometry:
        value.SetObject(m_pOverGeometry);
        return true;
    case ETileParam_SelectGeometry:
        value.SetObject(m_pSelectGeometry);
        return true;
    default:
        return CEditParams::GetParam(pszName, value);
    }
}

// ---- CGGameSimilarityLevelObject ----------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGGameSimilarityLevelObject, CGMiniGameLevelObject, s_Table);

// The tile array starts empty. Tiles come from AddTile, from the "m_arrTiles" array parameter or
// from ReadRecord.
CGGameSimilarityLevelObject::CGGameSimilarityLevelObject()
    : TGElementArrayParams(EGLevObjClass_GameSimilarity, WHO, u"similarity_", CGVector3(0.0f, 0.0f, 0.0f),
                           FLAGS, AVAILABLE_FLAGS)
{
    // Pairs each sound file name with the sound it loads; CreateSounds and ReleaseSounds work on
    // these pairs.
    AddSound(m_strSndCloseTilesFilename, m_pCloseSound);
    AddSound(m_strSndOpenTilesFilename, m_pOpenSound);
    AddSound(m_strSndSelectTileFilename, m_pSelectSound);
    // The row names come from s_Entries through EParam, so the particle rows follow the table.
    AddParticleRow(s_Entries[EParam_PSTileDisappear].pszName, m_pPSTileDisappear);
    AddParticleRow(s_Entries[EParam_PSWrongSelect].pszName, m_pPSWrongSelect);
    AddParticleRow(s_Entries[EParam_PSSelectedTile].pszName, m_pPSSelectedTile);
}

CGGameSimilarityLevelObject::~CGGameSimilarityLevelObject()
{
    // Called qualified, so this class's Clear is the one that runs.
    CGGameSimilarityLevelObject::Clear();
}

void CGGameSimilarityLevelObject::Clear()
{
    // Live effects and selection particles go first, then the shared templates, sounds and
    // holders, and last the tiles with their geometries.
    m_Effects.Clear();
    m_Selection.Clear();
    ReleaseParticleTemplates();
    ReleaseSounds();
    ReleaseResourceHolders();
    m_arrTiles.ReleaseAndFree();
}

CGSimilarityTile* CGGameSimilarityLevelObject::AddTile(CGExpSimpleGeometryR* pNormGeometry)
{
    // The array takes its own reference in AppendRef, and Release drops the creation reference.
    // The returned tile therefore lives only as long as the array holds it.
    auto* pTile = new CGSimilarityTile();
    GERef_Set(pTile->m_pNormGeometry, pNormGeometry);
    m_arrTiles.AppendRef(pTile);
    pTile->Release();
    return pTile;
}

// ---- Groups and states --------------------------------------------------------------------------

void CGGameSimilarityLevelObject::MakeGroups()
{
    // One entry per tile, in tile order, so a member index in a group is also a tile index. A tile
    // without normal geometry gives a null ID.
    std::vector<const WCHAR*> ids;
    for (CGSimilarityTile* pTile : m_arrTiles)
        ids.push_back(pTile->m_pNormGeometry ? pTile->m_pNormGeometry->GetID() : nullptr);
    // Rebuilt from scratch each time, so earlier sizes or counts never carry over.
    m_groupSizes.clear();
    m_nGroupsRemaining = 0;
    const std::vector<SGStemGroup> groups = GEMiniGame_GroupByStem(ids);
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        for (int nTile : groups[g].arrMembers)
            m_arrTiles.GetAt(nTile)->m_nGroupId = static_cast<int>(g);
        // Example: five tiles whose IDs form groups of 2, 2 and 1 give sizes {2, 2, 1} and two
        // groups remaining. A sixth tile with no ID then becomes group 3 with size 1.
        const auto nSize = static_cast<std::int32_t>(groups[g].arrMembers.size());
        m_groupSizes.push_back(nSize);
        if (nSize > 1)
            ++m_nGroupsRemaining;
    }
    // A tile whose geometry has no ID is a group of its own after the real ones, so that it never
    // completes one of them: it can be selected, never collected, and does not count.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!ids[i] || !*ids[i])
        {
            m_arrTiles.GetAt(static_cast<int>(i))->m_nGroupId = static_cast<int>(m_groupSizes.size());
            m_groupSizes.push_back(1);
        }
}

void CGGameSimilarityLevelObject::Reset()
{
    m_Effects.Clear();
    for (int i = 0; i < m_arrTiles.GetCount(); ++i)
    {
        // Each tile starts in play with its own index as group. MakeGroups then overwrites the
        // group of every grouped tile.
        m_arrTiles.GetAt(i)->m_nState = EGSimilarityTile_InPlay;
        m_arrTiles.GetAt(i)->m_nGroupId = i;
    }
    MakeGroups();
    // Selection and solved state start over, while m_Selection particles and the hovered tile are
    // left as they were.
    m_nSelectedCount = 0;
    m_blSolvedReported = false;
    m_nCurrentGroup = -1;
}

void CGGameSimilarityLevelObject::ChangeTileState(int nTile, int nState)
{
    CGSimilarityTile* pTile = m_arrTiles.GetAt(nTile);
    if (!pTile)
        return;
    // Zeroing the bits also drops the hover mark, so a tile that leaves play never draws with its
    // over geometry.
    pTile->m_nState = nState;
    pTile->m_nBits = 0;
    // The particles appear at the point GEMiniGame_EffectPoint takes from the normal geometry, at
    // the game's depth.
    const CGVector3 vAt = GEMiniGame_EffectPoint(pTile->m_pNormGeometry, GetDepth());
    switch (nState)
    {
    case EGSimilarityTile_Collected:
        GEMiniGame_AddParticlesAt(m_Effects, m_pPSTileDisappear, vAt);
        break;
    // Selection particles go into m_Selection so that EndSelection can stop them all at once.
    // Disappear and wrong-select particles go into m_Effects and run out on their own.
    case EGSimilarityTile_Selected:
        GEMiniGame_AddParticlesAt(m_Selection, m_pPSSelectedTile, vAt);
        GEMiniGame_PlaySound(m_pSelectSound);
        break;
    case EGSimilarityTile_InPlay:
        GEMiniGame_AddParticlesAt(m_Effects, m_pPSWrongSelect, vAt);
        break;
    default:
        break;
    }
}

// Applies nState to every selected tile, which may include the tile just clicked. Each of them
// gets its own collected or wrong-select particles, as ChangeTileState lays out.
void CGGameSimilarityLevelObject::EndSelection(int nState)
{
    for (int i = 0; i < m_arrTiles.GetCount(); ++i)
        if (m_arrTiles.GetAt(i)->m_nState == EGSimilarityTile_Selected)
            ChangeTileState(i, nState);
    // The selection particles are stopped and removed, whether the selection was collected or
    // refused.
    m_Selection.ResetAll();
    m_Selection.Clear();
    m_nCurrentGroup = -1;
    m_nSelectedCount = 0;
}

void CGGameSimilarityLevelObject::Skip()
{
    // The flags are raised at once, and m_blSolvedReported stays unchanged. The selection and its
    // particles are not ended here.
    RaiseSolvedFlags();
    m_nGroupsRemaining = 0;
    for (CGSimilarityTile* pTile : m_arrTiles)
        pTile->m_nState = EGSimilarityTile_Collected;
}

// ---- Mouse --------------------------------------------------------------------------------------

int CGGameSimilarityLevelObject::TileAt(float x, float y)
{
    CGMatrix4 mtxAt;
    mtxAt.SetTranslationVec(m_vPos);
    // Only in-play tiles count, so a selected or collected tile can never be picked again. A
    // selected tile is therefore never counted twice.
    return GEMiniGame_PickFirst(m_arrTiles.GetCount(),
                                [&](int i, float* pZ)
                                {
                                    CGSimilarityTile* pTile = m_arrTiles.GetAt(i);
                                    return GEMiniGame_HitGeometry(pTile->m_pNormGeometry, x, y, mtxAt, pZ) &&
                                           pTile->m_nState == EGSimilarityTile_InPlay;
                                });
}

void CGGameSimilarityLevelObject::ClearHover()
{
    CGSimilarityTile* pTile = m_arrTiles.GetAt(m_nHoveredTile);
    // A tile that left play already had its bits zeroed by ChangeTileState.
    if (pTile && pTile->m_nState == EGSimilarityTile_InPlay)
        pTile->m_nBits &= ~GESIMILARITY_TILE_HOVERED;
    m_nHoveredTile = -1;
}

bool CGGameSimilarityLevelObject::OnMouseLeave(float, float, DWORD)
{
    ClearHover();
    return true;
}

bool CGGameSimilarityLevelObject::OnMouseMove(float x, float y, DWORD)
{
    // The old hover goes before the new pick, so at most one tile carries the hover bit.
    ClearHover();
    const int nTile = TileAt(x, y);
    if (CGSimilarityTile* pTile = m_arrTiles.GetAt(nTile))
    {
        m_nHoveredTile = nTile;
        pTile->m_nBits |= GESIMILARITY_TILE_HOVERED;
    }
    return true;
}

bool CGGameSimilarityLevelObject::OnMouseLBtnDown(float x, float y, DWORD)
{
    // With no group left the click is not taken and goes on to whoever else handles it.
    if (m_nGroupsRemaining == 0)
        return false;
    const int nTile = TileAt(x, y);
    CGSimilarityTile* pTile = m_arrTiles.GetAt(nTile);
    // A miss is still taken.
    if (!pTile)
        return true;
    // The tile is selected first, with its particles and select sound, even when it turns out to
    // break the selection.
    ChangeTileState(nTile, EGSimilarityTile_Selected);
    // The first tile of a selection decides the group that every later click must match.
    if (m_nCurrentGroup == -1)
        m_nCurrentGroup = pTile->m_nGroupId;
    if (pTile->m_nGroupId != m_nCurrentGroup)
    {
        // A tile from another group sends every selected tile, the new one included, back into
        // play with wrong-select particles.
        EndSelection(EGSimilarityTile_InPlay);
        GEMiniGame_PlaySound(m_pOpenSound);
        return true;
    }
    ++m_nSelectedCount;
    // A group number outside m_groupSizes counts as size 0 and never completes.
    const bool blKnownGroup =
        m_nCurrentGroup >= 0 && static_cast<std::size_t>(m_nCurrentGroup) < m_groupSizes.size();
    const std::int32_t nSize = blKnownGroup ? m_groupSizes[static_cast<std::size_t>(m_nCurrentGroup)] : 0;
    // Example: with group 0 of size 3, the third matching click makes the count 3 and collects all
    // three tiles. A group of size 1 stays selected until the next click refuses it.
    if (nSize == m_nSelectedCount && nSize > 1)
    {
        EndSelection(EGSimilarityTile_Collected);
        --m_nGroupsRemaining;
        GEMiniGame_PlaySound(m_pCloseSound);
    }
    return true;
}

// ---- Time ---------------------------------------------------------------------------------------

int CGGameSimilarityLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    // When the base class handles the tick, the particles do not advance and completion is not
    // checked on that tick.
    const int nHandled = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nHandled)
        return nHandled;
    m_Selection.UpdateAll(fDt);
    m_Effects.UpdateAll(fDt);
    // The solved flags wait until the last disappear and wrong-select effects have run out;
    // m_blSolvedReported keeps them from being raised again.
    if (!m_blSolvedReported && m_nGroupsRemaining == 0 && m_Effects.GetCount() == 0)
    {
        RaiseSolvedFlags();
        m_blSolvedReported = true;
    }
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

bool CGGameSimilarityLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGMatrix4 mtxAt;
    mtxAt.SetTranslationVec(m_vPos);
    // Unlike TileAt, any tile's normal geometry counts, whatever its state, and the depth is
    // always that of the game.
    const int nTile = GEMiniGame_PickFirst(
        m_arrTiles.GetCount(), [&](int i, float* pZ)
        { return GEMiniGame_HitGeometry(m_arrTiles.GetAt(i)->m_pNormGeometry, x, y, mtxAt, pZ); });
    if (nTile < 0)
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGGameSimilarityLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGRect rcAll;
    // The union of the normal geometries' bounds, in the game's own space; GetRectAt then places
    // it.
    for (int i = 0; i < m_arrTiles.GetCount(); ++i)
    {
        CGRect rc;
        if (CGExpSimpleGeometryR* pGeometry = m_arrTiles.GetAt(i)->m_pNormGeometry)
            pGeometry->GetBounds(&rc);
        if (i == 0)
        {
            rcAll = rc;
            continue;
        }
        rcAll.left = std::min(rcAll.left, rc.left);
        rcAll.top = std::min(rcAll.top, rc.top);
        rcAll.right = std::max(rcAll.right, rc.right);
        rcAll.bottom = std::max(rcAll.bottom, rc.bottom);
    }
    return GetRectAt(rcAll, pRect, blWorld);
}

bool CGGameSimilarityLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    BeginDrawAt(pRenderer, m_vPos);
    // One alpha for every tile, set on each geometry before it is drawn.
    const float a = GetAlpha();
    for (CGSimilarityTile* pTile : m_arrTiles)
    {
        CGExpSimpleGeometryR* pNorm = pTile->m_pNormGeometry;
        // A selected tile uses its select geometry as it is. Without one, the normal geometry is
        // drawn tinted with the selected colour. Collected tiles are not drawn.
        if (pTile->m_nState == EGSimilarityTile_Selected)
        {
            if (pTile->m_pSelectGeometry)
            {
                pTile->m_pSelectGeometry->SetAlpha(a);
                pTile->m_pSelectGeometry->Draw(pRenderer);
            }
            else if (pNorm)
            {
                pNorm->SetAlpha(a);
                pNorm->SetColor(m_dwSelectedTileColor);
                pNorm->Draw(pRenderer);
            }
        }
        else if (pTile->m_nState == EGSimilarityTile_InPlay && pNorm)
        {
            // Any bit set, which only the hover bit does here, switches an in-play tile to its
            // over geometry when it has one.
            if (pTile->m_nBits != 0 && pTile->m_pOverGeometry)
            {
                pTile->m_pOverGeometry->SetAlpha(a);
                pTile->m_pOverGeometry->Draw(pRenderer);
            }
            else
            {
                pNorm->SetAlpha(a);
                pNorm->SetColor(m_dwNormalTileColor);
                pNorm->Draw(pRenderer);
            }
        }
    }
    // The particles are drawn after every tile, so they show on top.
    m_Selection.RenderAll(pRenderer);
    m_Effects.RenderAll(pRenderer);
    EndDraw(pRenderer);
    return true;
}

void CGGameSimilarityLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The base class goes first, then the particle lists, then all three geometries of each tile.
    TGElementArrayParams::OnRecreateResources(pRenderer, nKind);
    m_Selection.CreateResources(pRenderer, nKind);
    m_Effects.CreateResources(pRenderer, nKind);
    for (CGSimilarityTile* pTile : m_arrTiles)
        for (CGExpSimpleGeometryR* pGeometry :
             {pTile->m_pNormGeometry, pTile->m_pOverGeometry, pTile->m_pSelectGeometry})
            if (pGeometry)
                pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGGameSimilarityLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    TGElementArrayParams::OnFreeResources(pRenderer, nKind);
    m_Selection.ReleaseResources(pRenderer, nKind);
    m_Effects.ReleaseResources(pRenderer, nKind);
    for (CGSimilarityTile* pTile : m_arrTiles)
        for (CGExpSimpleGeometryR* pGeometry :
             {pTile->m_pNormGeometry, pTile->m_pOverGeometry, pTile->m_pSelectGeometry})
            if (pGeometry)
                pGeometry->OnReleaseResources(pRenderer, nKind);
}

// ---- Record -------------------------------------------------------------------------------------

void CGGameSimilarityLevelObject::WriteRecord(CGRecordWriter& out)
{
    // Fields are written in version-5 order. ReadRecord reads these look fields first and, from
    // version 4 on, the play state after them, so the order here must match.
    out.Dword(m_dwSelectedTileColor).Dword(m_dwNormalTileColor).Int(m_arrTiles.GetCount());
    for (CGSimilarityTile* pTile : m_arrTiles)
    {
        GEExp_WriteRenderGeometry(out, pTile->m_pNormGeometry);
        GEExp_WriteRenderGeometry(out, pTile->m_pOverGeometry);
        GEExp_WriteRenderGeometry(out, pTile->m_pSelectGeometry);
    }
    GEMiniGame_WriteParticles(out, m_pPSTileDisappear);
    GEMiniGame_WriteParticles(out, m_pPSWrongSelect);
    out.String(m_strSndCloseTilesFilename).String(m_strSndOpenTilesFilename);
    GEMiniGame_WriteParticles(out, m_pPSSelectedTile);
    out.String(m_strSndSelectTileFilename);
    // The play state follows every resource: each tile's state and group, then the group sizes,
    // then the selection and counters.
    for (CGSimilarityTile* pTile : m_arrTiles)
        out.Int(pTile->m_nState).Int(pTile->m_nGroupId);
    GEMiniGame_WriteCells(out, m_groupSizes);
    out.IntBool(m_blSolvedReported).Int(m_nCurrentGroup).Int(m_nSelectedCount).Int(m_nGroupsRemaining);
}

void CGGameSimilarityLevelObject::ReadPlayState(CGRecordReader& in, int nFirstTile)
{
    // Only the tiles this read appended receive states, in the order they were written.
    for (int i = nFirstTile; i < m_arrTiles.GetCount() && in.Ok(); ++i)
    {
        CGSimilarityTile* pTile = m_arrTiles.GetAt(i);
        in.Int(pTile->m_nState).Int(pTile->m_nGroupId);
    }
    // The sizes are taken whole; a group number outside them never completes.
    std::int32_t nCount = 0;
    // Each size is a 4-byte element, and the count is checked against what the record still holds.
    if (!in.Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, WHO))
        return;
    m_groupSizes.assign(static_cast<std::size_t>(nCount), 0);
    for (std::int32_t& nSize : m_groupSizes)
        in.Int(nSize);
    in.IntBool(m_blSolvedReported).Int(m_nCurrentGroup).Int(m_nSelectedCount).Int(m_nGroupsRemaining);
    if (!in.Ok())
        return;
    // The counts read are then checked against the tiles themselves.
    TakeGroupsFromTiles();
}

void CGGameSimilarityLevelObject::TakeGroupsFromTiles()
{
    // A group number past the tiles (a record left over from tiles since changed) is a group of its own.
    const int nTiles = m_arrTiles.GetCount();
    // Example: three tiles with groups 0, 0 and 7 give 7 ≥ 3, so the third tile takes group 3.
    int nOwn = nTiles;
    for (CGSimilarityTile* pTile : m_arrTiles)
        if (pTile->m_nGroupId < 0 || pTile->m_nGroupId >= nTiles)
            pTile->m_nGroupId = nOwn++;
    // The sizes are counted from the tiles, and a group of two or more remains while none of its tiles
    // is collected. Selected tiles decide the selection: those of one group are that group's selection,
    // those of two go back into play. Without a selected tile the selection read stands (a game skipped
    // mid-selection keeps it; its tiles were all collected).
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(nOwn), 0);
    // Sized to nOwn like sizes, so each tile's group indexes both vectors within range.
    std::vector<std::uint8_t> collected(static_cast<std::size_t>(nOwn), 0);
    int nCurrent = -1, nSelected = 0;
    bool blMixed = false;
    for (const CGSimilarityTile* pTile : m_arrTiles)
    {
        const auto g = static_cast<std::size_t>(pTile->m_nGroupId);
        ++sizes[g];
        if (pTile->m_nState == EGSimilarityTile_Collected)
            collected[g] = 1;
        if (pTile->m_nState != EGSimilarityTile_Selected)
            continue;
        // Remembers whether selected tiles came from more than one group. nCurrent ends as the
        // last selected tile's group.
        blMixed = blMixed || (nCurrent != -1 && nCurrent != pTile->m_nGroupId);
        nCurrent = pTile->m_nGroupId;
        ++nSelected;
    }
    if (blMixed)
    {
        for (CGSimilarityTile* pTile : m_arrTiles)
            if (pTile->m_nState == EGSimilarityTile_Selected)
                pTile->m_nState = EGSimilarityTile_InPlay;
        nCurrent = -1;
        nSelected = 0;
    }
    // Trailing groups without tiles are not kept.
    while (!sizes.empty() && sizes.back() == 0)
        sizes.pop_back();
    m_nGroupsRemaining = 0;
    for (std::size_t g = 0; g < sizes.size(); ++g)
        if (sizes[g] > 1 && !collected[g])
            ++m_nGroupsRemaining;
    m_groupSizes = std::move(sizes);
    // With a consistent selection, or a mixed one that was reset, the counts come from the tiles.
    // With no selected tile at all, the values read stand.
    if (nSelected == 0 && !blMixed)
        return;
    m_nCurrentGroup = nCurrent;
    m_nSelectedCount = nSelected;
}

void CGGameSimilarityLevelObject::ReadRecord(CGRecordReader& in, std::int32_t nVersion,
                                             CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // Tiles are appended to any tiles already held; the play state later applies only to these new
    // tiles.
    const int nFirstTile = m_arrTiles.GetCount();
    std::int32_t nCount = 0;
    // From version 5 each tile holds three geometries, so each element is checked as at least 12
    // bytes instead of 4.
    if (!in.Dword(m_dwSelectedTileColor).Dword(m_dwNormalTileColor).Int(nCount).Ok() ||
        !GEMiniGame_CheckElementCount(in, nCount, nVersion >= 5 ? 12 : 4, WHO))
        return;
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        // The tile starts without geometry; the read sets its normal geometry in place.
        CGSimilarityTile* pTile = AddTile(nullptr);
        GEExp_ReadRenderGeometry(in, pRenderer, pTile->m_pNormGeometry, WHO);
        if (nVersion < 5)
            continue;
        // The second and third geometries go in through the tile's reference setters.
        CGExpSimpleGeometryR* pGeometry = nullptr;
        GEExp_ReadRenderGeometry(in, pRenderer, pGeometry, WHO);
        GEUtil_SetRefWord3(pGeometry, pTile);
        // The local reference is dropped after each set, and the pointer is reset so it can be
        // used for the next read.
        GERef_Reset(pGeometry);
        GEExp_ReadRenderGeometry(in, pRenderer, pGeometry, WHO);
        GEUtil_SetRefWord4(pGeometry, pTile);
        GERef_Reset(pGeometry);
    }
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSTileDisappear, true, WHO);
    GEMiniGame_ReadParticles(in, pRenderer, m_pPSWrongSelect, true, WHO);
    // Older versions lack these fields, and the fields keep their current values.
    if (nVersion >= 2)
        in.String(m_strSndCloseTilesFilename).String(m_strSndOpenTilesFilename);
    if (nVersion >= 3)
    {
        GEMiniGame_ReadParticles(in, pRenderer, m_pPSSelectedTile, true, WHO);
        in.String(m_strSndSelectTileFilename);
    }
    // Nothing is attached or created after a failed read.
    if (!in.Ok())
        return;
    // Resources and sounds are bound only after every name and template is known.
    AttachResources(pRenderer, pSndManager);
    CreateSounds();
    // A record without play state reads as a fresh deal: every tile in play, grouped by its geometry.
    if (nVersion >= 4)
        ReadPlayState(in, nFirstTile);
    else
        MakeGroups();
}

// ---- Property interface -------------------------------------------------------------------------

TGElementArray<CGSimilarityTile>* CGGameSimilarityLevelObject::FindElementArray(LPCWSTR pszName)
{
    // Only the "m_arrTiles" row exposes the tile array to the generic array handling.
    return s_Table.IndexOf(pszName) == EParam_Tiles ? &m_arrTiles : nullptr;
}

SEditParamField CGGameSimilarityLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_SndOpen:
        // The three sound names are edited as file names with the sound filter; every other row
        // goes to the base class.
        return SEditParamField::FileName(m_strSndOpenTilesFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_SndClose:
        return SEditParamField::FileName(m_strSndCloseTilesFilename, GEMINIGAME_SOUND_FILTER);
    case EParam_SndSelect:
        return SEditParamField::FileName(m_strSndSelectTileFilename, GEMINIGAME_SOUND_FILTER);
    default:
        return CGMiniGameLevelObject::FindField(pszName);
    }
}

bool CGGameSimilarityLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // A colour row with a value of another type falls through to the base class.
    if ((nParam == EParam_SelectedColor || nParam == EParam_NormalColor) &&
        value.m_nType == EGParamType_Color)
    {
        (nParam == EParam_SelectedColor ? m_dwSelectedTileColor : m_dwNormalTileColor) = value.GetColorARGB();
        return true;
    }
    return TGElementArrayParams::SetParam(pszName, value);
}

bool CGGameSimilarityLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_SelectedColor:
        // Both colours are returned as ARGB, in the same form SetParam stores them.
        value.SetColorARGB(m_dwSelectedTileColor);
        return true;
    case EParam_NormalColor:
        value.SetColorARGB(m_dwNormalTileColor);
        return true;
    default:
        return TGElementArrayParams::GetParam(pszName, value);
    }
}

} // namespace GE20
