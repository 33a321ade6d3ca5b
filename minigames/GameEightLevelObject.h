#pragma once
// CGGameEightLevelObject: the figure-eight puzzle. Two rings of n balls cross at two shared places, a
// and b; scene buttons send the command strings "circle1_left", "circle1_right", "circle2_left" and
// "circle2_right", each turning one ring one step and carrying the shared balls along. The game is
// solved when ring 1 holds only kind-0 balls: a ring-2 turn that leaves it so raises the solved bits.
// Turns are shown as the balls gliding one step in half a second; a turn of another kind waits for the
// running one to end, one of the same kind lengthens it. The game draws nothing of its own but the
// balls, from a texture whose left half is kind 0 and right half kind 1.
//
// Any n, a and b are taken. The game turns, draws and saves its rings as they stand (a record may hold
// rings of another size than n, or a shared place off them, which a turn then passes over); the skip
// lays the solved rings of n places and raises the solved bits whatever the rings hold. The deal and
// the skip lay at most what the work budget holds (rings past it are not laid, none are kept, and a
// deal then starts the game solved), and a frame draws at most that many balls.
//
// Record block after the base record: int32 version (4), name, position, scale and angle (v >= 2),
// texture name, ball rectangle (five floats), ring 1's centre, int32 n, float radius, int32 a, int32 b;
// then the play state (v >= 3): int32 ring size (v >= 4; a negative one holds none) with ring 1's and
// ring 2's kinds (added after those the rings hold), int32 animation, int32 matched, ring 2's centre,
// float remaining angle.

#include "minigames/EightRings.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGERTexture;

class CGGameEightLevelObject : public CGMiniGameLevelObject
{
public:
    static constexpr int CLSID = 0x40E;
    static constexpr int VERSION = 4;
    // A turn of one step of 2 pi / n takes half a second: 4 pi / n radians a second.
    static constexpr float TURN_SPEED = 12.566371f;

    CGGameEightLevelObject();
    ~CGGameEightLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // The skip; the four turns (every command string is taken, known or not; one without text turns
    // nothing).
    bool OnEvent(CGEvent* pEvent) override;
    // Releases the texture and the renderer.
    void Clear() override;
    // Keeps the renderer; the sound manager is not kept.
    void AttachResources(CGERenderer* pRenderer, CGSndManager*) override
    {
        CGMiniGameLevelObject::AttachResources(pRenderer, nullptr);
    }
    void Reset() override { InitGame(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the turn animation.
    int OnTimeUpdate(int nStamp, float fDt) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    // The two rings' boxes joined, moved by the world position whatever blWorld says.
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // ---- The game ----
    // Deals: the solved arrangement of n places shuffled by 4 n random turns, again while ring 1 stays
    // solved (at most GEMINIGAME_MAX_DEALS times, then logged); ring 2's centre computed. Animation and
    // flags stay, but for the solved bits that rings past the work budget raised. A deal past the budget
    // is laid and turned as far as the budget holds (logged); rings past it are not laid, and the game
    // starts solved.
    void InitGame();
    // The skip: the solved arrangement of n places, matched n and the solved bits; the animation goes
    // on.
    void Skip() override;
    // Starts a turn (EGEightTurn) on the rings as they stand: refused while a turn of another kind
    // runs; a ring-2 turn that leaves n kind-0 balls on ring 1 raises the solved bits. True when the
    // turn was made.
    bool StartTurn(int nTurn);

    // The step angle 2 pi / n; 0 for n = 0.
    float StepAngle() const;
    // The centre of ring 1's place i and of ring 2's place j as drawn now, in object space.
    CGVector3 Ring1Place(int i) const;
    CGVector3 Ring2Place(int j) const;

    const CGEightRings& GetRings() const { return m_rings; }
    CGEightRings& Rings() { return m_rings; }
    int GetMatched() const { return m_nMatched; }
    int GetAnimation() const { return m_nAnimation; }
    float GetRemainingAngle() const { return m_fRemainingAngle; }
    const CGVector3& GetCircle2Pos() const { return m_vCircle2Pos; }

    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    CGString m_strTexFilename;
    CGRect m_rcBall;
    CGVector3 m_vCircle1Pos;
    float m_fCircleRad = 0.0f;
    int m_nBallsCount = 10;
    int m_nIntersectID1 = 1;
    int m_nIntersectID2 = 5;

protected:
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // n, a and b and "m_btnInit" deal again; "m_btnSkip" skips.
    void OnParamSet(LPCWSTR pszName) override;
    // The extent of the ball texture, (1, 1) without one.
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Ring 1's place offset from its centre: (r, 0, 0) turned by the angle.
    CGVector3 Turned(const CGVector3& v, float fAngle) const;
    // Ring 2's place 0 relative to its centre.
    CGVector3 Ring2Base() const;
    void DrawBall(CGERenderer* pRenderer, const CGVector3& vCentre, int nKind, DWORD dwColor);

    CGERTexture* m_pTexture = nullptr;
    CGVector2 m_vUVExtent{1.0f, 1.0f};
    CGVector3 m_vCircle2Pos;
    int m_nMatched = 0;
    int m_nAnimation = EGEightTurn_None;
    float m_fRemainingAngle = 0.0f;
    CGEightRings m_rings;
};

} // namespace GE20
