#pragma once
// CGGameDiceLevelObject: the dice duel. Each "start" command throws two dice for the player and two for
// the computer; the higher sum wins the bout, a tie goes to the player (one die is moved by one). The
// player needs three wins, and once the computer has won two bouts every later throw is made so that
// the player wins, so a match has at most five bouts. The player's numbers show at once, the
// computer's after a delay; a row of marks per side shows each bout (the image's top half the loser's
// mark, its bottom half the winner's). The game reports through logic variables of its frame: one set
// on each player win, one on each computer win, one on the third player win. It raises no flags, takes
// no mouse input and has no skip.
//
// Record block after the base record: int32 version (2), name, position, the font and the three
// variable names, the mark image's name, float delay, the player's and the computer's areas and the ten
// mark rectangles (five floats each), then the play state (v >= 2): int32 bout count and that many
// int32 results, int32 game state, float step timer, int32 player wins, the four dice (int32 each), the
// four number places and the number text. A saved match is read as it stands, one that play cannot
// reach too (more bouts, losses or wins, wins that do not match the results): the marks drawn are those
// of the first five bouts.

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGERTexture;
class CGImgFontR;

enum EGDiceGameState : std::int32_t
{
    EGDiceGame_NotStarted = 0,
    EGDiceGame_PlayerThrow = 1,
    EGDiceGame_BothThrows = 2,
};

// The four dice in throwing order.
enum EGDie : int
{
    EGDie_Player1 = 0,
    EGDie_Player2 = 1,
    EGDie_Comp1 = 2,
    EGDie_Comp2 = 3,
    EGDie_Count = 4,
};

class CGGameDiceLevelObject : public CGMiniGameLevelObject
{
public:
    static constexpr int CLSID = 0x438;
    static constexpr int VERSION = 2;
    static constexpr int WINS_TO_END = 3;
    static constexpr int MAX_LOSSES = 2;
    static constexpr int MAX_BOUTS = WINS_TO_END + MAX_LOSSES;
    // The line height taken without a font.
    static constexpr int DEFAULT_LINE_HEIGHT = 20;

    CGGameDiceLevelObject();
    ~CGGameDiceLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The mark image's name takes a FileName value only; setting it does not load it (the record and a
    // new device do).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;

    // ---- Level object ----
    bool CanSkip() const override { return false; }
    // "start" throws (and is taken); other command strings, and one without text, are ignored; other kinds
    // go to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // Releases the mark image, the font and the renderer.
    void Clear() override;
    // Keeps the renderer; the sound manager is not kept.
    void AttachResources(CGERenderer* pRenderer, CGSndManager*) override
    {
        CGMiniGameLevelObject::AttachResources(pRenderer, nullptr);
    }
    // A new match: not started, no bouts, no wins, no timer. Dice, places, font and image stay.
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    // Shows the computer's numbers when the step timer has run out.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // The mark image as every game's texture; the font is told as well.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    // The areas and the mark rectangles joined, moved by the position.
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // ---- The game ----
    // What "start" does: the font looked up first in state 0; the step timer set; state 1; a throw.
    void Start();
    // Throws the four dice and places their numbers, decides the bout and sets the variables; nothing
    // after the third player win.
    void Throw();
    // The font named m_strFontName looked up through the frame (nothing without a frame).
    void LookUpFont();

    int GetGameState() const { return m_nGameState; }
    int GetPlayerWins() const { return m_nUserWins; }
    int GetBoutCount() const { return static_cast<int>(m_results.size()); }
    const std::vector<std::uint8_t>& GetResults() const { return m_results; }
    int GetDie(int nDie) const { return m_nDice[nDie]; }
    const CGVector3& GetDiePlace(int nDie) const { return m_vDicePlaces[nDie]; }
    float GetStepTimer() const { return m_fStepTimer; }
    CGImgFontR* GetFont() const { return m_pFont; }

    CGRect m_rcUser;
    CGRect m_rcComp;
    CGString m_strFontName;
    CGString m_strFinalVarName;
    CGString m_strUserWinVarName;
    CGString m_strCompWinVarName;
    CGString m_strTexFilename;
    // The player's mark of bouts 1 to 5, then the computer's.
    CGRect m_arrCheckRects[2 * MAX_BOUTS];
    float m_fDelayAfterFirstStep = 0.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // The font name looks the font up again.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    // A match read short is forgotten; one read whole is kept as it stands.
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // The places of the two numbers of an area, for numbers nLineHeight high.
    void PlaceDice(const CGRect& rcArea, int nLineHeight, CGVector3& vFirst, CGVector3& vSecond);
    void DrawBoutMarks(CGERenderer* pRenderer, int nBout, DWORD dwColor);
    void DrawNumber(CGERenderer* pRenderer, int nDie, DWORD dwColor);
    // No bout played, no win: the state of a match not begun.
    void ForgetMatch();

    int m_nGameState = EGDiceGame_NotStarted;
    CGERTexture* m_pTexture = nullptr;
    CGVector2 m_vUVExtent{0.0f, 0.0f};
    CGImgFontR* m_pFont = nullptr;
    float m_fStepTimer = 0.0f;
    int m_nUserWins = 0;
    std::vector<std::uint8_t> m_results;
    int m_nDice[EGDie_Count] = {};
    CGVector3 m_vDicePlaces[EGDie_Count];
    CGString m_strNumber;
};

} // namespace GE20
