#pragma once
// CGPuzzleLevelObject: the jigsaw game. Picture pieces, each an exported geometry authored in its solved
// place, lie scattered inside a game rectangle; the player drags each piece home and, where rotation is
// on, turns it with the right button first. A piece dropped closer to home than the place epsilon on
// both axes (and unturned) snaps there, plays the placing sound and a clone of the placing effect, and
// stays. When the last piece is home the game raises its solved bits; a skip builds the whole picture.
//
// A piece's depth is the z of its geometry's own translation: the game rewrites it to keep the piece last
// taken (or turned) nearest and placed pieces behind the loose ones (each release moves every depth
// halfway to 1), and keeps the pieces drawn farthest first, so that the piece a press takes (the nearest
// under the mouse; of depths equal by the pieces' order, which many drags make, the one drawn later) is
// the one drawn on top. A turn that brings a loose piece home places it, as a drop there would. Game
// origin O = position + the rectangle's top left; a piece is drawn at O plus its offset, and its reference
// point is its offset plus the origin of its geometry's own matrix.
//
// Record block after the base record: int32 version (8), name, position, game rectangle (five floats),
// int32 piece count and per piece its geometry (presence word and exported geometry record), its default
// offset and quarter turns (v >= 6) and its over geometry (v >= 8); the placed and loose colours (v >= 2),
// the place epsilon (v >= 3), the placing sound name (v >= 4), int32 rotation switch (v >= 5), int32
// random-scatter switch (v >= 6), the placing effect (v >= 8: presence word and particle record); then
// the play state (v >= 7): per piece its offset (three floats), quarter turns and placed mark (int32
// each), and the int32 count of pieces still loose.

#include "anim/GPosPSList.h"
#include "core/GRect.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;
class CParticleSystem;

// A piece of the jigsaw: its geometries, its default start, and where it lies now.
class CGPuzzleElement : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int CLSID = 0x408;

    ~CGPuzzleElement() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // The piece's depth (the z of its geometry's own translation); 0 without a geometry.
    float GetDepth() const;
    void SetDepth(float fDepth);
    // The origin of the geometry's own matrix; (0, 0, 0) without a geometry.
    CGVector3 GeometryOrigin() const;

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    CGExpSimpleGeometryR* m_pOverGeometry = nullptr;
    CGVector3 m_vOffset;
    int m_nQuarterTurns = 0;
    CGVector3 m_vDefaultPos;
    int m_nDefaultAngle = 0;
    bool m_blPlaced = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGPuzzleLevelObject : public TGElementArrayParams<CGMiniGameLevelObject, CGPuzzleElement>
{
public:
    static constexpr int CLSID = 0x409;
    static constexpr int VERSION = 8;
    using CGPuzzleElement = GE20::CGPuzzleElement;

    CGPuzzleLevelObject();
    ~CGPuzzleLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    // The colours and the effect template; every other row through the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Lets go of the held pieces, the sound, the effect template, the running effects and every piece.
    void Clear() override;
    // Keeps the sound manager; the renderer is not kept.
    void AttachResources(CGERenderer*, CGSndManager* pSndManager) override
    {
        TGElementArrayParams::AttachResources(nullptr, pSndManager);
    }
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Drags the held piece (a step that leaves the rectangle is taken back) or hovers the piece under
    // the point; true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Takes the nearest loose piece under the point; true when one was taken.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    // Drops the held piece, which snaps home when close enough; true always.
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    // Turns the piece under the point a quarter (when rotation is on) and raises it; true when one was
    // found.
    bool OnMouseRBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nRemaining != 0; }
    void Reset() override { InitGame(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_rcGame.z + m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // The start shuffle: pieces scattered at random (or at their defaults), depths spread over 0..1.
    void InitGame();
    // Every piece home and placed, the solved bits raised.
    void Build();
    void Skip() override { Build(); }
    // Every default offset and every offset to (0, 0, 0), every turn to 0.
    void ZeroDefPos();

    // The loose piece under a point of the holder's space (the nearest), and its index; null for none.
    CGPuzzleElement* PieceAt(float x, float y, int* pIndex = nullptr);
    // The game origin O in the holder's space.
    CGVector3 Origin() const;
    int GetRemaining() const { return m_nRemaining; }
    CGPuzzleElement* GetDragged() const { return m_pDragged; }
    CGPuzzleElement* GetHovered() const { return m_pHovered; }
    const CGPosPSList& GetEffects() const { return m_Effects; }
    // Appends a piece showing the geometry (a reference added); answers it (held by the array).
    CGPuzzleElement* AddPiece(CGExpSimpleGeometryR* pGeometry);

    CGRect m_rcGame;
    DWORD m_dwWrongElementColor = 0xFFFFFFFFu;
    DWORD m_dwOnOwnPlaceElementColor = 0xFFFFFFFFu;
    bool m_blRotate = false;
    TGElementArray<CGPuzzleElement> m_arrPuzzle;
    bool m_blRandomPos = true;
    bool m_blEditingMode = false;
    float m_fPlaceEpsilon = 10.0f;
    CGString m_strSndFilename;
    CParticleSystem* m_pPSEffect = nullptr;

protected:
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    SEditParamField FindField(LPCWSTR pszName) override;
    TGElementArray<CGPuzzleElement>* FindElementArray(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // The buttons scatter, build and zero the defaults.
    void OnParamSet(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Ends a drag: the held piece let go, the depths settled.
    void ReleaseDrag();
    // Moves every piece's depth halfway to 1, (d + 1) / 2: the piece just lowered below 0 lands nearest
    // of the loose ones, placed pieces (from 2) stay behind them, and the order of the depths stays.
    // Many drags run the depths together; equal depths leave the piece drawn later on top.
    void SettleDepths();
    // Orders the pieces by depth, farthest first (of equal depths the earlier stays first), so that the
    // drawing order and the depths agree.
    void SortFarthestFirst();
    // Whether a loose piece lies home: closer than the place epsilon on both axes and, with rotation
    // on, unturned.
    bool LiesHome(const CGPuzzleElement& piece) const;
    // Moves the piece to the end of the array (drawn on top).
    void MoveToEnd(int nIndex);
    // Places the piece home: depth 2, the array sorted farthest first, the effect and the sound.
    void PlacePiece(CGPuzzleElement* pPiece);
    // Scatters one piece inside the rectangle.
    void Scatter(CGPuzzleElement& piece);

    CGPuzzleElement* m_pDragged = nullptr;
    CGPuzzleElement* m_pHovered = nullptr;
    CGVector3 m_vLastMouse;
    float m_fMinDepth = 0.0f;
    float m_fMaxDepth = 0.0f;
    int m_nRemaining = 0;
    CGBassSound* m_pPlacingSound = nullptr;
    CGPosPSList m_Effects;
};

} // namespace GE20
