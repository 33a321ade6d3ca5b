#pragma once
// CGGamePipeLevelObject: the pipe-turning puzzle. Each piece is a geometry in its own place that
// turns about its local origin in m_nSectorsCount equal steps; a deal turns every piece 1 to
// m_nSectorsCount - 1 steps away from its right position (step 0), and each click on a piece (the
// nearest under the pointer) turns it one step further. The puzzle is solved when every piece is back
// at step 0; it then takes no more clicks. Pieces are plain records made only by the game's record
// (and by AddPiece, for the tools that build levels): the property table has no array for them.
// A sectors count below 2 counts as 2 (a deal needs a step below the count).
//
// Record block after the base record: int32 version (1), name, position, playing rectangle, int32
// sectors count, turn sound name, int32 wrong-piece count, int32 piece count, then per piece a
// presence word and, when present, the exported geometry, the int32 step and the float step angle. A
// step below 0 is read as the step it stands for within the turn, any other as stored; the wrong-piece
// count is the pieces' own.

#include <vector>

#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGExpSimpleGeometryR;

struct SGPipePiece
{
    // Held: one reference.
    CGExpSimpleGeometryR* pGeometry = nullptr;
    float fStepAngle = 0.0f;
    std::int32_t nStep = 0;
};

class CGGamePipeLevelObject : public CGSecondSetGameLevelObject
{
public:
    CGGamePipeLevelObject();
    ~CGGamePipeLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // The sound, the sound manager and every piece released; the other members keep their values.
    void Clear() override;
    // Turns the nearest piece under the point one step; false when nothing is hit or the game is solved.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nWrongCount != 0; }
    // Keeps the sound manager (not the renderer), then makes the turn sound.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Every piece 1 to (sectors - 1) steps away (one without a geometry, which cannot be turned, at
    // step 0); the solved bits stay as they are (a game without pieces to turn counts as solved at
    // once).
    void Init() override;
    // Every piece at step 0, the turn sound, the solved bits.
    void Skip() override;
    // The nearest piece under a point relative to the rectangle's top-left corner; -1 for none.
    int FindPieceAt(float x, float y) const;
    // Appends a piece showing the geometry (one reference more on it) at step 0.
    void AddPiece(CGExpSimpleGeometryR* pGeometry);
    // The sectors count a turn and a deal use: m_nSectorsCount, at least 2.
    int GetSectors() const;

    int GetPieceCount() const { return static_cast<int>(m_pieces.size()); }
    SGPipePiece& Piece(int i) { return m_pieces[static_cast<std::size_t>(i)]; }
    std::int32_t GetWrongCount() const { return m_nWrongCount; }
    CGBassSound* GetTurnSound() const { return m_pSound; }

    std::int32_t m_nSectorsCount = 4;
    CGString m_strSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void ReleasePieces();
    // The pieces not at step 0.
    int CountWrong() const;

    std::vector<SGPipePiece> m_pieces;
    std::int32_t m_nWrongCount = 0;
    CGBassSound* m_pSound = nullptr;
};

} // namespace GE20
