#pragma once
// CGGameTripletsExtLevelObject: a row of n tiles on n + 1 slots spread evenly across the playing
// rectangle, one slot empty. A click on a tile one or two slots from the gap slides it (or jumps it
// over its neighbour) into the gap in 0.3 s; a tile farther away is refused with the wrong-action
// sound. The puzzle is solved when every tile stands on its true slot: the solved bits rise when the
// last slide ends. Each tile is an element (CGTripletsElement) with a normal and a hover geometry
// modelled around its centre, a true slot and a start slot, edited through the array "m_arrTiles".
//
// Record block after the base record: int32 version (1), name, position, playing rectangle, float
// tile margin, int32 gap slot, int32 misplaced count, the move and wrong-action sound names, uint32
// tile count, then per tile: presence word and normal geometry, presence word and hover geometry,
// int32 current slot, int32 start slot, int32 true slot. A slide under way is not kept (a save during
// the last one keeps the solved bits its end raises); the misplaced count and the gap read are those the
// tiles' slots leave.

#include "core/EditParams.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;

// One tile of the extended triplets game. Its property interface offers the two geometries (objects
// of the geometry family; any other value is refused) and the two slots.
class CGTripletsElement : public TGEditParamFields<CEditParams>
{
public:
    CGTripletsElement() = default;
    ~CGTripletsElement() override;

    int GetCLSID() override { return 0; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
    int m_nTrueIndex = 0;
    int m_nStartIndex = 0;
    // The slot the tile stands on now.
    int m_nCurIndex = 0;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGGameTripletsExtLevelObject
    : public TGElementArrayParams<CGSecondSetGameLevelObject, CGTripletsElement>
{
public:
    using CGTripletsElement = GE20::CGTripletsElement;
    // How long a slide lasts, in seconds.
    static constexpr float SLIDE_TIME = 0.3f;
    // A tile this many slots from the gap or more cannot move.
    static constexpr int MAX_REACH = 3;

    CGGameTripletsExtLevelObject();
    ~CGGameTripletsExtLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The gap slot reads as Int and cannot be set.
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // A save during the last slide holds the solved bits that the slide's end raises.
    bool SaveBinary(CGFile& file) override;
    // The hover, both sounds, the sound manager and every tile released.
    void Clear() override;
    // Keeps the sound manager (not the renderer); the sounds are made once the record is read.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // While playing and still: hovers the tile under the point when it can move; true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // While playing and still: moves the tile under the point (or refuses it). False when nothing was
    // hit or the game takes no clicks now.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nMisplaced != 0; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the slide; its end raises the solved bits when every tile is home.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // The tiles' geometries go with a lost device and come back with the new one.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Every tile on its start slot, the gap on the slot none takes, the misplaced count anew (a start
    // in order raises the solved bits at once). The hover and a slide stay.
    void Init() override;
    // Every tile on its true slot, the move sound, the solved bits, the count 0; the gap stays.
    void Skip() override;
    // Moves tile k into the gap (see the class comment).
    void Move(int nTile);

    // Slot i's centre relative to the playing rectangle's top-left corner.
    CGVector3 SlotCentre(int nSlot) const;
    // The first tile whose normal geometry lies under a point of the holder's space; -1 for none.
    int TileAtPoint(float x, float y) const;

    TGElementArray<CGTripletsElement>& Tiles() { return m_arrTiles; }
    int GetEmptyTileIndex() const { return m_nEmptyTileIndex; }
    int GetMisplaced() const { return m_nMisplaced; }
    bool IsMoving() const { return m_nMoving != 0; }
    int GetMovingTile() const { return m_nMovingTile; }
    float GetMoveTime() const { return m_fMoveTime; }
    CGTripletsElement* GetHoveredTile() const { return m_pHoverTile; }
    CGBassSound* GetMoveSound() const { return m_pSound; }
    CGBassSound* GetWrongActionSound() const { return m_pWrongActionSound; }

    float m_fTileMargin = 0.0f;
    CGString m_strSndFilename;
    CGString m_strWrongActionSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;
    LPCWSTR GetHelpText() const override;
    TGElementArray<CGTripletsElement>* FindElementArray(LPCWSTR pszName) override;

private:
    void SetHover(CGTripletsElement* pTile);
    // The tiles not on their true slots.
    int CountMisplaced() const;
    // The one slot of the row no tile stands on; -1 when the tiles leave more or none.
    int FindGap() const;
    void DrawTile(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, const CGVector3& vAt,
                  float fAlpha);

    std::int32_t m_nMoving = 0;
    TGElementArray<CGTripletsElement> m_arrTiles{8};
    std::int32_t m_nEmptyTileIndex = -1;
    CGTripletsElement* m_pHoverTile = nullptr;
    std::int32_t m_nMisplaced = 0;
    CGBassSound* m_pSound = nullptr;
    CGBassSound* m_pWrongActionSound = nullptr;
    int m_nMovingTile = -1;
    CGVector3 m_vMoveOffset;
    float m_fMoveTime = 0.0f;
};

} // namespace GE20
