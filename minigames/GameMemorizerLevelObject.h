#pragma once
// CGGameMemorizerLevelObject: the memory-pairs game. Face-down tiles lie in a scene; the player turns two
// face up, one click each; after a pause a matching pair stays open and any other pair turns face down
// again. Tiles pair by the stem of their face geometry's ID (cup_1 and cup_2): within a group of that
// stem the last tile pairs with the first, the one before it with the second, and so on, so that a tile
// left over can never be matched and does not count. When the last pair is found the game raises its
// solved bits; a skip opens every tile. Opening, closing and matching each show a particle effect, a
// sprite animation, an alpha fade and a sound, as set.
//
// Record block after the base record: int32 version (3), name, position, the shirt and over geometries
// (presence word and exported geometry record each), int32 game flags, float pause after the second
// pick, uint32 selected and opened colours, int32 animation cycles (appear, disappear, open pair), close
// and open sound names, select sound name (v >= 2), int32 tile count and per tile its face geometry
// (presence word and record), the particle templates (disappear, appear, open pair) and the animation
// templates (disappear, appear, open pair), each a presence word and its record; then the play state
// (v >= 3): per tile its over and shirt geometries, int32 state and bits and float fade timer and
// length; the partner table (int32 count and entries); int32 first and second open tile, float pause
// timer, int32 pairs remaining and game state. The states are read as stored; the pairs remaining read
// are those the tiles and the partner table leave (a partner that does not name its tile back counts as
// none).

#include <cstdint>
#include <vector>

#include "anim/GPosPSList.h"
#include "anim/PosAnimList.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/MiniGame.h"
#include "minigames/ParticleRows.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;
class CGSpriteAnimation;
class CParticleSystem;

enum EGMemorizerTileState : int
{
    EGMemorizerTile_Closed = 0,
    EGMemorizerTile_Open = 1,
    EGMemorizerTile_Matched = 2,
};

enum EGMemorizerTileBit : int
{
    EGMemorizerTileBit_Hovered = 1,
    EGMemorizerTileBit_Busy = 2,
    EGMemorizerTileBit_FadingIn = 4,
    EGMemorizerTileBit_FadingOut = 8,
};

enum EGMemorizerGameFlag : int
{
    EGMemorizerFlag_ShowTiles = 1,
    EGMemorizerFlag_AlphaFadeIn = 2,
    EGMemorizerFlag_AlphaFadeOut = 4,
    EGMemorizerFlag_WaitEffectEnd = 8,
};

enum EGMemorizerGameState : int
{
    EGMemorizerGame_NoneOpen = 0,
    EGMemorizerGame_OneOpen = 1,
    EGMemorizerGame_Pausing = 2,
    EGMemorizerGame_Solved = 3,
};

// A tile of the memorizer: its face, the backs the game gives it, its running effects and fade.
class CGMemorizerTile : public CEditParams
{
public:
    static constexpr int CLSID = 0x43A;

    ~CGMemorizerTile() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    int m_nState = EGMemorizerTile_Closed;
    int m_nBits = 0;
    float m_fFadeTimer = 0.0f;
    float m_fFadeLength = 0.0f;
    CGExpSimpleGeometryR* m_pGeom = nullptr;
    CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
    CGExpSimpleGeometryR* m_pShirtGeometry = nullptr;
    CGPosPSList m_Effects;
    CGPosAnimList m_Animations;
};

class CGGameMemorizerLevelObject
    : public TGElementArrayParams<TGParticleRows<CGMiniGameLevelObject>, CGMemorizerTile>
{
public:
    static constexpr int CLSID = 0x439;
    static constexpr int VERSION = 3;
    // Length of every tile fade, seconds.
    static constexpr float FADE_LENGTH = 0.5f;

    CGGameMemorizerLevelObject();
    ~CGGameMemorizerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    // The backs, colours and effect templates; every other row through the base (a sound name makes
    // the three sounds again).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Lets go of the backs, the templates, the sounds and the sound manager; the tiles stay.
    void Clear() override;
    // Keeps the sound manager; the renderer is not kept.
    void AttachResources(CGERenderer*, CGSndManager* pSndManager) override
    {
        TGElementArrayParams::AttachResources(nullptr, pSndManager);
    }
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the closed tile under the point; false while pausing or solved.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Opens the closed tile under the point; false always.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nGameState != EGMemorizerGame_Solved; }
    CGLevelObject* Clone() override { return nullptr; }
    // Every tile closed with the game's backs, the pairs made again; with no pair and fewer than two
    // tiles to turn, solved at once.
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Every tile open, the solved bits raised.
    void Skip() override;
    // The tile to the state, with its fade, effects and sound.
    void ChangeTileState(int nTile, int nState);
    // The first tile whose face is under a point of the holder's space (any state), -1 for none.
    int TileAt(float x, float y);

    const std::vector<std::int32_t>& GetPartners() const { return m_partners; }
    int GetFirstOpen() const { return m_nFirstOpen; }
    int GetSecondOpen() const { return m_nSecondOpen; }
    float GetPauseTimer() const { return m_fPauseTimer; }
    int GetPairsRemaining() const { return m_nPairsRemaining; }
    int GetGameState() const { return m_nGameState; }
    int GetHoveredTile() const { return m_nHoveredTile; }
    // Appends a tile showing the face (a reference added); answers it (held by the array).
    CGMemorizerTile* AddTile(CGExpSimpleGeometryR* pFace);

    TGElementArray<CGMemorizerTile> m_arrTiles;
    CGExpSimpleGeometryR* m_pShirtGeometry = nullptr;
    CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
    int m_nGameFlags = 0;
    float m_fDelayAfterSecondSelect = 0.5f;
    DWORD m_dwSelectedTileColor = 0xFFFFFFFFu;
    DWORD m_dwOpenedTileColor = 0xFFFFFFFFu;
    CParticleSystem* m_pPSTileAppear = nullptr;
    CParticleSystem* m_pPSTileDisappear = nullptr;
    CParticleSystem* m_pPSOpenPair = nullptr;
    CGSpriteAnimation* m_pAnimTileAppear = nullptr;
    CGSpriteAnimation* m_pAnimTileDisappear = nullptr;
    CGSpriteAnimation* m_pAnimOpenPair = nullptr;
    int m_nAnimTileAppearCycles = 1;
    int m_nAnimTileDisappearCycles = 1;
    int m_nAnimOpenPairCycles = 1;
    CGString m_strSndCloseTilesFilename;
    CGString m_strSndOpenTilesFilename;
    CGString m_strSndSelectTileFilename;

protected:
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    SEditParamField FindField(LPCWSTR pszName) override;
    TGElementArray<CGMemorizerTile>* FindElementArray(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Pairs the tiles by the stems of their faces' IDs.
    void MakePairs();
    // Partner of the tile, -1 when either index lies outside the table.
    int PartnerOf(int nTile) const;
    void ClearHover();
    void ResolvePair();
    void DrawTile(CGERenderer* pRenderer, CGMemorizerTile& tile, DWORD dwSelected, DWORD dwOpened);
    // The play state; its tile entries belong to the tiles from nFirstTile on, those the record made.
    void ReadPlayState(CGRecordReader& in, CGERenderer* pRenderer, int nFirstTile);
    // The pairs still to find, as the tiles, the partner table and the game state leave them.
    int CountPairsToFind() const;
    // The animation template of a property name (null for another name).
    CGSpriteAnimation** FindAnimation(LPCWSTR pszName);

    CGBassSound* m_pCloseSound = nullptr;
    CGBassSound* m_pOpenSound = nullptr;
    CGBassSound* m_pSelectSound = nullptr;
    std::vector<std::int32_t> m_partners;
    int m_nFirstOpen = -1;
    int m_nSecondOpen = -1;
    float m_fPauseTimer = 0.5f;
    int m_nPairsRemaining = 0;
    int m_nHoveredTile = -1;
    int m_nGameState = EGMemorizerGame_NoneOpen;
};

} // namespace GE20
