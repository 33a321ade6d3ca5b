#pragma once
// CGGameSimilarityLevelObject: the collect-the-groups game. Tiles lie in a scene in groups of like
// pictures, grouped by the stem of their geometry's ID (star_1, star_2, star_3); the player clicks the
// tiles of one group one after another, and when the whole group is selected it disappears; a tile of
// another group picked before that drops the whole selection. When every group of two or more tiles is
// collected and the disappearing effects have ended, the game raises its solved bits; a skip removes
// every tile at once. A tile alone in its group never blocks the end.
//
// Record block after the base record: int32 version (5), name, position, uint32 selected and normal
// colours, int32 tile count and per tile its normal geometry and (v >= 5) its over and select geometries
// (presence word and exported geometry record each), the disappear and wrong-pick particle templates
// (presence word and particle record each), close and open sound names (v >= 2), the selected-tile
// template and select sound name (v >= 3); then the play state (v >= 4): per tile its int32 state and
// group number, the group sizes (int32 count and entries), int32 solved-reported mark, current group,
// selected count and groups remaining. The tile states are read as stored; the sizes and the groups
// remaining read are those the tiles leave, and so is the selection where a tile is selected (a
// selection of two groups goes back into play); without a selected tile the selection read stands.

#include <cstdint>
#include <vector>

#include "anim/GPosPSList.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/MiniGame.h"
#include "minigames/ParticleRows.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;
class CParticleSystem;

enum EGSimilarityTileState : int
{
    EGSimilarityTile_InPlay = 0,
    EGSimilarityTile_Selected = 1,
    EGSimilarityTile_Collected = 2,
};

constexpr int GESIMILARITY_TILE_HOVERED = 1;

// A tile of the similarity game: its three geometries, its state and its group.
class CGSimilarityTile : public CEditParams
{
public:
    static constexpr int CLSID = 0x43D;

    ~CGSimilarityTile() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    // The three geometries take Object values; the group number is read only.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGExpSimpleGeometryR* m_pNormGeometry = nullptr;
    CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
    CGExpSimpleGeometryR* m_pSelectGeometry = nullptr;
    int m_nState = EGSimilarityTile_InPlay;
    int m_nBits = 0;
    int m_nGroupId = 0;
};

class CGGameSimilarityLevelObject
    : public TGElementArrayParams<TGParticleRows<CGMiniGameLevelObject>, CGSimilarityTile>
{
public:
    static constexpr int CLSID = 0x43B;
    static constexpr int VERSION = 5;

    CGGameSimilarityLevelObject();
    ~CGGameSimilarityLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The colours; every other row through the base (a sound name makes the three sounds again).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Empties the effects, lets go of the templates, the sounds and every tile.
    void Clear() override;
    // Keeps the sound manager; the renderer is not kept.
    void AttachResources(CGERenderer*, CGSndManager* pSndManager) override
    {
        TGElementArrayParams::AttachResources(nullptr, pSndManager);
    }
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the tile in play under the point; true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Selects the tile in play under the point; false once no group remains.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nGroupsRemaining != 0; }
    CGLevelObject* Clone() override { return nullptr; }
    // Every tile back in play, the groups made again.
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Every tile collected at once, the solved bits raised.
    void Skip() override;
    // The tile to the state, with its effect and sound.
    void ChangeTileState(int nTile, int nState);
    // The first tile in play whose normal geometry is under a point of the holder's space; -1 for none.
    int TileAt(float x, float y);
    // Appends a tile showing the geometry (a reference added); answers it (held by the array).
    CGSimilarityTile* AddTile(CGExpSimpleGeometryR* pNormGeometry);

    const std::vector<std::int32_t>& GetGroupSizes() const { return m_groupSizes; }
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    int GetSelectedCount() const { return m_nSelectedCount; }
    int GetGroupsRemaining() const { return m_nGroupsRemaining; }
    bool IsSolvedReported() const { return m_blSolvedReported; }
    int GetHoveredTile() const { return m_nHoveredTile; }
    const CGPosPSList& GetEffects() const { return m_Effects; }
    const CGPosPSList& GetSelection() const { return m_Selection; }

    TGElementArray<CGSimilarityTile> m_arrTiles;
    DWORD m_dwSelectedTileColor = 0xFFFFFFFFu;
    DWORD m_dwNormalTileColor = 0xFFFFFFFFu;
    CParticleSystem* m_pPSTileDisappear = nullptr;
    CParticleSystem* m_pPSWrongSelect = nullptr;
    CParticleSystem* m_pPSSelectedTile = nullptr;
    CGString m_strSndCloseTilesFilename;
    CGString m_strSndOpenTilesFilename;
    CGString m_strSndSelectTileFilename;

protected:
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    TGElementArray<CGSimilarityTile>* FindElementArray(LPCWSTR pszName) override;
    SEditParamField FindField(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void MakeGroups();
    // Every selected tile to the state (in array order); the selection effects end.
    void EndSelection(int nState);
    void ClearHover();
    // The play state; its tile entries belong to the tiles from nFirstTile on, those the record made.
    void ReadPlayState(CGRecordReader& in, int nFirstTile);
    // The group sizes and the groups remaining as the tiles' states and group numbers leave them (a
    // group number past the tiles is a group of its own); the selection too where a tile is selected (a
    // selection of several groups goes back into play), else the selection read stands.
    void TakeGroupsFromTiles();

    CGBassSound* m_pCloseSound = nullptr;
    CGBassSound* m_pOpenSound = nullptr;
    CGBassSound* m_pSelectSound = nullptr;
    CGPosPSList m_Effects;
    CGPosPSList m_Selection;
    std::vector<std::int32_t> m_groupSizes;
    bool m_blSolvedReported = false;
    int m_nCurrentGroup = -1;
    int m_nSelectedCount = 0;
    int m_nGroupsRemaining = 0;
    int m_nHoveredTile = -1;
};

} // namespace GE20
