#pragma once
// CGGamePipeExtLevelObject: the quarter-turn pipe puzzle. Every piece (CGPipeElement, edited through
// the array "m_arrPuzzle") turns a quarter per click about its local origin; it is right at step 0,
// and a piece marked symmetric (a straight pipe) at step 2 as well. A deal turns each piece 0 to 3
// quarters; one that leaves every piece right is dealt again (a bounded number of times; a game that
// stays right, having no pieces, counts as solved at once). The first piece under the pointer in array
// order turns (not the nearest).
//
// Record block after the base record: int32 version (1), name, position, playing rectangle, turn
// sound name, int32 wrong-piece count, int32 piece count, then per piece a presence word and the
// exported geometry when present, the int32 step and the symmetry byte. Steps are read as stored (a
// step past the last quarter goes home at its next click); the wrong-piece count is the pieces' own.

#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;

// One piece of the quarter-turn pipe puzzle: a symmetry flag and a drawable geometry (only a drawable
// geometry is taken; another object or none leaves the piece's own).
class CGPipeElement : public TGEditParamFields<CEditParams>
{
public:
    CGPipeElement() = default;
    ~CGPipeElement() override;

    int GetCLSID() override { return 0; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // Step 0, or for a symmetric piece any even step.
    bool IsRight() const { return m_nStep == 0 || (m_blSymmetry && m_nStep % 2 == 0); }

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    bool m_blSymmetry = false;
    // Quarter turns, 0 to 3.
    std::int32_t m_nStep = 0;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGGamePipeExtLevelObject : public TGElementArrayParams<CGSecondSetGameLevelObject, CGPipeElement>
{
public:
    using CGPipeElement = GE20::CGPipeElement;
    // A quarter turn as the drawing takes it.
    static constexpr float QUARTER_TURN = 1.5707964f;

    CGGamePipeExtLevelObject();
    ~CGGamePipeExtLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // The sound, the sound manager and every piece released.
    void Clear() override;
    // Turns the first piece under the point a quarter; false when nothing is hit or every piece is right.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nWrongCount != 0; }
    // Keeps the sound manager (not the renderer), then makes the turn sound.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Every piece 0 to 3 quarters, dealt again while every piece is right; the count of pieces not
    // right (0 raises the solved bits).
    void Init() override;
    // Every piece at step 0, the turn sound, the solved bits.
    void Skip() override;
    // The first piece under a point relative to the rectangle's top-left corner; -1 for none.
    int FindPieceAt(float x, float y) const;

    TGElementArray<CGPipeElement>& Pieces() { return m_arrPuzzle; }
    std::int32_t GetWrongCount() const { return m_nWrongCount; }
    CGBassSound* GetTurnSound() const { return m_pSound; }

    CGString m_strSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    TGElementArray<CGPipeElement>* FindElementArray(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // The pieces not right.
    int CountWrong() const;

    TGElementArray<CGPipeElement> m_arrPuzzle{8};
    std::int32_t m_nWrongCount = 0;
    CGBassSound* m_pSound = nullptr;
};

} // namespace GE20
