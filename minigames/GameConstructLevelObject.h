#pragma once
// CGGameConstructLevelObject: an assembly puzzle. Parts lie at their sources; a click picks a part up
// (it is then drawn with its cursor geometry and follows the mouse, kept inside the game rectangle), and
// a click while it touches its slot builds it in (drawn with its destination geometry from then on); a
// click anywhere else puts it back. The game is solved when every part is built in. While a carried part
// touches its slot the slot can be shown as a hint (never in the level's advanced mode), and while the
// mouse is over a part or carries one the cursor named by m_strDragTileCursor shows. A part without a
// collision or a slot geometry can never be built by play: such a level ends only by a skip.
//
// Parts live in the game's space, whose origin is the top-left corner of the game rectangle moved by the
// position.
//
// Record block after the base record: int32 version (3), name, position, game rectangle, sound name,
// cursor name (v >= 2), byte show slot (v >= 3), float place tolerance, int32 parts not built, the effect
// template behind a presence word, int32 part count and per part: int32 version (1), its six geometries
// (source, collision source, over, cursor, slot, destination) each behind a presence word, int32 state.

#include <cstdint>

#include "anim/GPosPSList.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;
class CParticleSystem;

// The state bits of a part (m_dwStateFlags).
enum EGConstructPartFlag : DWORD
{
    EGConstructPart_MouseOver = 1,
    EGConstructPart_Carried = 2,
    EGConstructPart_OnSlot = 4,
};

// A part of the assembly: its six looks and areas, built in or not, and the offset of its carried look.
class CGConstructElement : public CEditParams
{
public:
    static constexpr int CLSID = 0x44F;
    static constexpr int GEOMETRY_COUNT = 6;

    CGConstructElement() = default;
    ~CGConstructElement() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // The six geometries in record order.
    CGExpSimpleGeometryR** Geometry(int nIndex);
    // What is drawn while it is carried: the cursor look, else the destination, else the source.
    CGExpSimpleGeometryR* CarriedGeometry() const;
    // The offset plus the translation of the cursor look (else the destination's).
    CGVector3 OriginPoint() const;
    void MoveOriginTo(const CGVector3& vAt);
    // Where the part lies: the translation of its collision area, else of its source look.
    CGVector3 SourcePoint() const;
    CGVector3 DestPoint() const;

    CGExpSimpleGeometryR* m_pSourceGeometry = nullptr;
    CGExpSimpleGeometryR* m_pCollisSourceGeometry = nullptr;
    CGExpSimpleGeometryR* m_pOverSourceGeometry = nullptr;
    CGExpSimpleGeometryR* m_pCursorGeometry = nullptr;
    CGExpSimpleGeometryR* m_pSlotGeometry = nullptr;
    CGExpSimpleGeometryR* m_pDestGeometry = nullptr;
    // 0 at its source, 1 built in.
    std::int32_t m_nState = 0;
    DWORD m_dwStateFlags = 0;
    CGVector3 m_vCurPos;
};

class CGGameConstructLevelObject : public TGElementArrayParams<CGSecondSetGameLevelObject, CGConstructElement>
{
public:
    using CGConstructElement = GE20::CGConstructElement;

    CGGameConstructLevelObject();
    ~CGGameConstructLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    void Clear() override;
    // The drag cursor while the mouse is over a part or carries one; else the base's.
    bool UpdateMouseCursor(float x, float y, DWORD dwKeys) override;
    bool OnMouseLeave(float, float, DWORD) override { return true; }
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    // Keeps the sound manager only (the sound is made when the game is read or its name is set).
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Every part back at its source; every part still to build.
    void Init() override;
    // Every part built in and a carried part put down; the solved bits raised.
    void Skip() override;

    CGConstructElement* AddPart();
    // The part at its source under the point of the game's space with the nearest collision hit; -1.
    int PartAt(float lx, float ly) const;
    // Whether the carried part's slot is drawn now: it touches it, the slot is to be shown, and the
    // level is not in advanced mode.
    bool ShowsSlot();

    int GetNotPlacedCount() const { return m_nNotPlacedCount; }
    CGBassSound* GetSound() const { return m_pSnd; }
    CGConstructElement* GetDragElement() const { return m_pDragElement; }
    CGConstructElement* GetOverElement() const { return m_pOverElement; }
    const CGPosPSList& GetEffects() const { return m_arrActivePS; }
    bool IsDragCursor() const { return m_blDragCursor; }

    bool m_blShowSlot = false;
    TGElementArray<CGConstructElement> m_arrPuzzle;
    float m_fPlaceEpsilon = 10.0f;
    CGString m_strSndFilename;
    CGString m_strDragTileCursor;
    CParticleSystem* m_pPSEffect = nullptr;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    LPCWSTR GetHelpText() const override;
    TGElementArray<CGConstructElement>* FindElementArray(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void Drop();
    CGVector2 ToLocal(float x, float y) const;

    CGConstructElement* m_pDragElement = nullptr;
    CGConstructElement* m_pOverElement = nullptr;
    int m_nNotPlacedCount = 0;
    CGBassSound* m_pSnd = nullptr;
    CGPosPSList m_arrActivePS;
    CGVector3 m_vLastMousePos;
    bool m_blDragCursor = false;
};

} // namespace GE20
