#pragma once
// CGGamePaintingLevelObject: the colouring page. The game shows paints and a picture cut into
// elements, each element with one true paint. A click on a paint picks it (the pointer then carries
// that paint's brush image); a click on an element colours it with the picked paint: the element fades
// to the paint's colour in 0.5 s, a sound plays and a clone of the effect template, tinted with the
// colour, is thrown where the click was. The game is solved (its flags raised at once) when every
// element carries its true paint. The picked paint stays picked, solved or not, until another is
// picked or the game is dealt again. Geometries carry their own placement in the game's space, whose
// origin is the top-left corner of the game rectangle moved by the position.
//
// Record block after the base record: int32 version (1), name, position, game rectangle, uint32 default
// colour, int32 wrong-element count (0 read as it stands; a reader counts the elements where they
// decide any other), the effect template behind a presence word, sound name, uint32 element count and
// the element records (int32 version, geometry behind a presence word, int32 true paint, int32 applied
// paint, uint32 target colour), uint32 paint count and the paint records (int32 version, normal, over
// and select geometries each behind a presence word, cursor name, uint32 colour, cursor hot point,
// int32 paint index).

#include <cstdint>

#include "anim/GPosPSList.h"
#include "core/GRect.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;
class CGExpSimpleGeometryR;
class CParticleSystem;

// An element of the picture: its shape (textured white, so that the colour tints it), its true paint,
// the paint last applied and its colour fade.
class CGPaintingElement : public CEditParams
{
public:
    // The length of a colour fade, in seconds.
    static constexpr float FADE_TIME = 0.5f;

    CGPaintingElement() = default;
    ~CGPaintingElement() override;

    int GetCLSID() override { return 0; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // Starts a fade from the colour now aimed at to the new one.
    void SetColour(DWORD dwColor);
    // Advances the fade by dt.
    void UpdateFade(float fDt);
    // Whether it carries its true paint; one never painted is wrong, whatever its true paint.
    bool IsRight() const { return m_nAppliedPaint != -1 && m_nAppliedPaint == m_nPaintIndex; }

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    int m_nPaintIndex = -1;
    int m_nAppliedPaint = -1;
    DWORD m_dwTargetColor = 0xFFFFFFFFu;
    DWORD m_dwPrevColor = 0xFFFFFFFFu;
    DWORD m_dwShownColor = 0xFFFFFFFFu;
    float m_fFadeTimer = -1.0f;
};

// The state bits of a paint.
enum EGPaintState : int
{
    EGPaintState_Hovered = 1,
    EGPaintState_Pressed = 2,
};

// A paint: its three looks (the normal one is also its hit area), its brush image and hot point, its
// identity and its colour.
class CGPaintData : public CEditParams
{
public:
    CGPaintData() = default;
    ~CGPaintData() override;

    int GetCLSID() override { return 0; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // Loads the brush image when there is none yet and a renderer is given.
    void LoadCursor(CGERenderer* pRenderer);
    void ReleaseCursor();
    // Lets go of the three looks and the brush image.
    void ReleaseLooks();
    // The look of the current state: select while pressed, else over while hovered, else normal.
    CGExpSimpleGeometryR* CurrentGeometry() const;
    CGERTexture* GetCursorTexture() const { return m_pCursor; }
    const CGRect& GetCursorRect() const { return m_rcCursor; }
    const CGVector2& GetCursorUV() const { return m_vCursorUV; }

    int m_nState = 0;
    CGExpSimpleGeometryR* m_pPaintNormalGeometry = nullptr;
    CGExpSimpleGeometryR* m_pPaintOverGeometry = nullptr;
    CGExpSimpleGeometryR* m_pPaintSelectGeometry = nullptr;
    CGString m_strCursorFilename;
    CGVector3 m_vCursorHotPoint;
    // Until level data sets them: no identity, white.
    int m_nPaintIndex = -1;
    DWORD m_dwColor = 0xFFFFFFFFu;

private:
    CGExpSimpleGeometryR** GeometryField(LPCWSTR pszName);

    CGERTexture* m_pCursor = nullptr;
    CGRect m_rcCursor;
    CGVector2 m_vCursorUV{0.0f, 0.0f};
};

class CGGamePaintingLevelObject : public CGSecondSetGameLevelObject
{
public:
    CGGamePaintingLevelObject();
    ~CGGamePaintingLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;
    // Loads the brush image of every paint that has none yet.
    void OnParamsChanged() override;

    // ---- Level object ----
    // The looks of every element and paint let go (one an editor still holds is left bare), then both
    // arrays, the effect template and its clones, the sound, the renderer and the sound manager.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Colours the element under the point (true), or picks the paint under it (false: not consumed).
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nWrongElementsCount != 0; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Every element in the default colour, the first paint picked, every element wrong.
    void Init() override;
    // Every element coloured with the first paint of its true paint's identity (the applied paints stay
    // as they are); the solved bits raised and the count 0.
    void Skip() override;
    void CreateSound();

    // The wrong-element count a saved game resumes with, its stored count nStored. A stored 0 is a
    // finished page, by play or by the skip (which leaves the applied paints as they were): it stays 0.
    // Any other count is checked against the elements: an element without a true paint (-1) that
    // carries no paint reads the same never painted and finished, so for those the stored count
    // decides, within what they allow; the others count themselves.
    int CountWrongElementsAsSaved(std::int32_t nStored) const;
    // The last element whose geometry holds the local point; -1 for none.
    int ElementAt(float lx, float ly) const;
    // The last paint whose normal geometry holds the local point; -1 for none.
    int PaintAt(float lx, float ly) const;
    // A point of the holder's space in the game's space.
    CGVector2 ToLocal(float x, float y) const;

    CGPaintingElement* AddElement(CGExpSimpleGeometryR* pGeometry, int nPaintIndex);
    CGPaintData* AddPaint(int nPaintIndex, DWORD dwColor);

    int GetWrongElementsCount() const { return m_nWrongElementsCount; }
    int GetSelectedPaintIndex() const { return m_nSelPaintIndex; }
    DWORD GetSelectedColor() const { return m_dwSelColor; }
    int GetSelectedPaintSlot() const { return m_nSelPaintSlot; }
    // The paint under the pointer, held: one an editor takes out of the paints stays hovered until the
    // pointer moves.
    CGPaintData* GetHoveredPaint() const { return m_pHoveredPaint; }
    const CGPosPSList& GetEffects() const { return m_effects; }

    TGElementArray<CGPaintingElement> m_arrElements;
    TGElementArray<CGPaintData> m_arrPaints;
    // Until level data sets it: white.
    DWORD m_dwDefaultColor = 0xFFFFFFFFu;
    CParticleSystem* m_pPSEffect = nullptr;
    CGString m_strSndFilename;

protected:
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    LPCWSTR GetHelpText() const override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void SetHoveredPaint(CGPaintData* pPaint);
    void LoadCursors();

    int m_nWrongElementsCount = 0;
    CGPosPSList m_effects;
    CGBassSound* m_pSound = nullptr;
    bool m_blPointerInside = false;
    int m_nSelPaintIndex = -1;
    DWORD m_dwSelColor = 0xFFFFFFFFu;
    int m_nSelPaintSlot = -1;
    CGPaintData* m_pHoveredPaint = nullptr;
    CGVector2 m_vPointer{0.0f, 0.0f};
};

} // namespace GE20
