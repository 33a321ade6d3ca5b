#pragma once
// CGLogicPuzzleLevelObject: a placement puzzle. Pieces, each a geometry drawn at an offset from its
// home, lie scattered over the playing area; a click picks a piece up, the mouse carries it, a second
// click puts it down. A piece put down near a place snaps onto it, and counts as right only on its own
// place (its offset back at zero); a piece put onto a place another piece holds takes that place, and
// the other piece goes to the mouse. The game is solved when every draggable piece is on its own place.
// In editing mode the mouse moves the pieces' scattered start offsets instead.
//
// The pieces live in the game's space, whose origin is the top-left corner of the game rectangle moved
// by the position. Which point of a piece is compared with the places is the anchor type's.
//
// Record block after the base record: int32 version (1), name, position, game rectangle, uint32 right
// colour, uint32 wrong colour, float snapping tolerance, int32 anchor type, the effect template behind
// a presence word, sound name, int32 piece count and per piece its geometry behind a presence word and,
// when present, its start offset and int32 draggable; then per piece its offset, int32 on its own place
// and int32 place index; int32 place count and per place x, y, z and int32 occupant; int32 pieces not
// yet placed, which a reader takes from the places and the pieces home instead. A piece stored without
// a geometry is kept, so that indices into the pieces stay in step.

#include <cstdint>
#include <vector>

#include "anim/GPosPSList.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;
class CParticleSystem;

// A piece: its shape, its current and start offsets from home, whether it is home and may be moved,
// and the place it was put onto.
class CGLogicPuzzleElement : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int CLSID = 0x40C;

    CGLogicPuzzleElement() = default;
    ~CGLogicPuzzleElement() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The geometry row takes an Object value; clearing "Drag" zeroes the start offset.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    CGVector3 m_vCurPos;
    CGVector3 m_vDefaultPos;
    bool m_blOnOwnPlace = false;
    bool m_blDrag = true;
    int m_nPlaceIndex = -1;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

// Which point of a piece is compared with the places (m_nAnchorType).
enum EGLogicAnchor : int
{
    EGLogicAnchor_CenterTop = 0,
    EGLogicAnchor_LeftCenter = 1,
    EGLogicAnchor_Center = 2,
    EGLogicAnchor_RightCenter = 3,
    EGLogicAnchor_CenterBottom = 4,
};

// A place: where a piece's anchor snaps, and the index of the piece that sits there (-1 none).
struct SGLogicPuzzlePlace
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t nOccupant = -1;
};

class CGLogicPuzzleLevelObject : public TGElementArrayParams<CGSecondSetGameLevelObject, CGLogicPuzzleElement>
{
public:
    CGLogicPuzzleLevelObject();
    ~CGLogicPuzzleLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The colours and the effect template; the rest through the fields.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Lets go of the sound, the template, the carried piece and every piece; the places and the
    // effects still playing stay.
    void Clear() override;
    // Keeps the sound manager (not the renderer) and makes the sound again.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nNotPlacedCount != 0; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // A place for every draggable piece with a geometry; those pieces back at their start offsets.
    void Init() override;
    // Every piece home and a carried piece put down; the solved bits raised.
    void Skip() override;

    CGLogicPuzzleElement* AddPiece(CGExpSimpleGeometryR* pGeometry, const CGVector3& vDefaultPos,
                                   bool blDrag);
    // The anchor of a piece and its offset on y, by the anchor type.
    CGVector2 AnchorOf(CGLogicPuzzleElement& piece) const;
    float AnchorOffset(CGLogicPuzzleElement& piece) const;
    // The last piece whose geometry, moved by its offset, holds the point of the game's space; -1.
    int PieceAt(float lx, float ly) const;
    // The first place within the tolerance of the piece's anchor on both axes; -1.
    int FindPlace(CGLogicPuzzleElement& piece) const;
    // The places less the draggable pieces with a geometry that are home: what is still to place.
    int CountNotPlaced() const;

    const std::vector<SGLogicPuzzlePlace>& GetPlaces() const { return m_arrPlaces; }
    int GetNotPlacedCount() const { return m_nNotPlacedCount; }
    int GetDragIndex() const { return m_nDragIndex; }
    CGLogicPuzzleElement* GetDragElement() const { return m_pDragElement; }
    const CGPosPSList& GetEffects() const { return m_arrActivePS; }
    CGBassSound* GetSound() const { return m_pSnd; }

    int m_nAnchorType = EGLogicAnchor_Center;
    DWORD m_dwWrongElementColor = 0xFFFFFFFFu;
    DWORD m_dwOnOwnPlaceElementColor = 0xFFFFFFFFu;
    TGElementArray<CGLogicPuzzleElement> m_arrPuzzle;
    float m_fPosEpsilon = 10.0f;
    CGString m_strSndFilename;
    bool m_blEditingMode = false;
    CParticleSystem* m_pPSEffect = nullptr;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void PressButton(int nButton) override;
    TGElementArray<CGLogicPuzzleElement>* FindElementArray(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Moves the piece so that its origin point (offset plus its geometry's translation) is at the point.
    static void MoveOriginTo(CGLogicPuzzleElement& piece, const CGVector3& vAt);
    void Carry(int nIndex);
    void Drop();
    void PutDown(const CGVector2& vLocal);
    CGVector2 ToLocal(float x, float y) const;

    std::vector<SGLogicPuzzlePlace> m_arrPlaces;
    CGLogicPuzzleElement* m_pDragElement = nullptr;
    int m_nDragIndex = -1;
    CGVector3 m_vLastMousePos;
    int m_nNotPlacedCount = 0;
    CGBassSound* m_pSnd = nullptr;
    CGPosPSList m_arrActivePS;
};

} // namespace GE20
