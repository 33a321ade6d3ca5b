#pragma once
// CGGameSudoku4x4LevelObject: the 4 x 4 sudoku (SudokuGrid.h). A click on a free cell opens the digit
// dialog (SudokuSelectDialog.h) around it; a click on a digit enters it, closes the dialog and marks
// every digit that now conflicts with it; a click beside the digits keeps the dialog open. The game is
// won when every row, column and box of the player's grid sums to 10; it then takes no more input.
// Entering a digit plays the truth or the wrong sound and spawns a clone of the effect template there.
//
// Record block after the base record: int32 version (3), name, position, dialog texture name, dialog
// rectangle, the four digit rectangles, tile texture name, the generate flag as four bytes (the flag in
// the first), the fixed, wrong and normal tile colours, the click and wrong sound names, the four box
// rectangles, the sixteen design cells; from v2 the dialog digit texture name, the effect template
// (presence word, particle record) and the truth sound name; from v3 the player's sixteen cells, the
// dialog-open and solved words and the selected cell (kept as stored; one off the grid takes no digit).
// A restored game shows its dialog closed (the record keeps no dialog position): it takes clicks on the
// cells until a new one opens it.

#include "anim/GPosPSList.h"
#include "minigames/SecondSetGame.h"
#include "minigames/SudokuGrid.h"
#include "minigames/SudokuSelectDialog.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;
class CParticleSystem;

class CGGameSudoku4x4LevelObject : public CGSecondSetGameLevelObject
{
public:
    CGGameSudoku4x4LevelObject();
    ~CGGameSudoku4x4LevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    // 1 (a particle system) for "m_pPSEffect".
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The colours and the effect template, then the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // The effects, textures, sounds, renderer, sound manager and effect template let go.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseRBtnDown(float, float, DWORD) override { return true; }
    bool IsClickConsumed() override { return !m_blSolved; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // The dialog's animation and the effects.
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The four boxes and room for the dialog around them.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool HitTest(float x, float y, float* pDepth) override;

    // Shuffles the design (when generating) and fills the player's grid anew; the dialog is taken as
    // closed. The solved mark, the hover and the dialog's own state stay.
    void Init() override;
    // Every free cell shows its solution; the solved bits rise and the game is solved.
    void Skip() override;

    // The cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;
    // Whether clicks go to the dialog: it was opened and is on screen.
    bool IsDialogOpen() const { return m_blDialogShown && m_dialog.m_blDialogVisible; }

    const CGSudokuSelectDialog& GetDialog() const { return m_dialog; }
    CGSudokuSelectDialog& Dialog() { return m_dialog; }
    const CGPosPSList& GetEffects() const { return m_arrActivePS; }
    CGBassSound* GetClickSound() const { return m_pOnClickSnd; }
    CGBassSound* GetWrongSound() const { return m_pWrongTileSnd; }
    CGBassSound* GetTruthSound() const { return m_pTruthTileSnd; }

    CGRect m_arrRects[4];
    bool m_blGenerateGame = true;
    TGSudokuCells m_arrGameFields = {};
    CGString m_strTilesTexFilename;
    CGString m_strDialogTexFilename;
    CGString m_strDialogTilesTexFilename;
    DWORD m_dwFixedTileColor = 0xFFFFFFFFu;
    DWORD m_dwWrongTileColor = 0xFFFFFFFFu;
    DWORD m_dwNormalTileColor = 0xFFFFFFFFu;
    CGString m_strOnClickSndFilename;
    CGString m_strWrongTileSndFilename;
    CGString m_strTruthTileSndFilename;
    CParticleSystem* m_pPSEffect = nullptr;
    TGSudokuCells m_arrUserFields = {};
    bool m_blDialogShown = false;
    bool m_blSolved = false;
    std::int32_t m_nHoverField = -1;
    std::int32_t m_nSelField = -1;
    bool m_blDrawBoundRects = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Enters the dialog's digit into the selected cell (marks, sound, effect), closes the dialog and
    // runs the win test.
    void EnterDigit();
    void DrawCells(CGERenderer* pRenderer, float fAlpha);
    void DrawDialog(CGERenderer* pRenderer, float fAlpha);

    CGSudokuSelectDialog m_dialog;
    CGERTexture* m_pTilesTex = nullptr;
    CGERTexture* m_pDialogTex = nullptr;
    CGERTexture* m_pDialogTilesTex = nullptr;
    CGBassSound* m_pOnClickSnd = nullptr;
    CGBassSound* m_pWrongTileSnd = nullptr;
    CGBassSound* m_pTruthTileSnd = nullptr;
    CGPosPSList m_arrActivePS{8};
    CGVector2 m_vTilesUV;
};

} // namespace GE20
