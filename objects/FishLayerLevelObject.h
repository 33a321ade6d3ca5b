#pragma once
// CGFishLayerLevelObject (class 30): an ambient school of fish crossing a rectangle of water. It is a
// container whose children are the fish; each child is either resting in a pool or swimming. A
// launched fish enters just beyond the left or right edge of the water at a random height and depth,
// faces its way, swims straight across with a speed and an acceleration of its own and goes back to
// the pool once it has crossed. How many fish swim follows a slow sine wave around a target count
// drawn at random. Pointing at a fish speeds it up, a click turns it round (and is consumed), the
// command string "feed" launches as many fish again as swim, "go_away" chases the school out.
//
// Random draws come from WinRand in a fixed order (five per launch: side, height, depth, speed,
// acceleration), so a seeded run repeats.
//
// Record block after the container's record: int32 version (1), the water rectangle, the two counts,
// then eight floats (speeds, accelerations, speed one, time factor, top-up period, scale factor). No
// swimming state is stored: a load starts a fresh school.

#include "core/GArray.h"
#include "core/GRect.h"
#include "objects/ContainerLevelObject.h"

namespace GE20
{

// One fish: the child it moves and how. Owned by the list that holds it.
struct CGFishInfo
{
    explicit CGFishInfo(CGLevelObject* pObject);
    // Releases the fish object.
    ~CGFishInfo();
    CGFishInfo(const CGFishInfo&) = delete;
    CGFishInfo& operator=(const CGFishInfo&) = delete;

    // One reference; null when the record moves nothing.
    CGLevelObject* pFish = nullptr;
    // (1, 0, 0) or (-1, 0, 0).
    CGVector3 vDirection;
    // Units per second, and per second squared.
    float fSpeed = 0.0f;
    float fAccel = 0.0f;
    // The fish has left when its x is outside [left, right] or its y outside [top, bottom].
    float fLeft = 0.0f;
    float fRight = 0.0f;
    float fTop = 0.0f;
    float fBottom = 0.0f;
};

using CGFishInfoArray = TGArray<CGFishInfo*, EGArrayOwn::Owned>;

class CGFishLayerLevelObject : public CGContainerLevelObject
{
public:
    static constexpr int CLSID = 0x447;
    static constexpr int FISH_VERSION = 1;
    // The scene line that "go_away" chases the fish from.
    static constexpr float GO_AWAY_LINE_X = 400.0f;

    CGFishLayerLevelObject();
    ~CGFishLayerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Values act on later launches; "Init" starts a fresh school whatever the value.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // "feed" and "go_away" command strings (every command string is marked processed); other kinds go
    // to the base, never to the fish.
    bool OnEvent(CGEvent* pEvent) override;
    void Clear() override;
    // Pointing at a fish speeds it up.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // A press on a fish turns it round.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    // Whether the last press turned a fish; cleared by the answer.
    bool IsClickConsumed() override;
    CGLevelObject* Clone() override { return nullptr; }
    // Draws the swimming fish in list order, nothing else.
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    float GetDepth() override { return m_rcGame.z + m_vPos.z; }
    // The water, moved by the position; the depth out is the position's z.
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    // The container's record and the block, then a fresh school.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // ---- The school ----
    // Every child back in the pool, a new target count, and that many fish launched.
    void InitFishes();
    // Launches up to n fish picked at random from the pool, then orders the swimmers by depth.
    void LaunchFishes(int nCount);
    // "feed": as many fish again as swim; otherwise tops the school up to the wave's wanted count.
    void UpdateFishCount(bool blFeed);
    void GoAway();
    // The swimming fish under the point with the smallest depth (the first of equals); null for none.
    CGFishInfo* FindFishAt(float x, float y);
    static void TurnFish(CGFishInfo& fish);
    static void SpeedUpFish(CGFishInfo& fish, float fSpeed, float fAccel);

    const CGFishInfoArray& GetSwimming() const { return m_arrSwimming; }
    const CGFishInfoArray& GetPool() const { return m_arrPool; }
    int GetTargetCount() const { return m_nTargetCount; }
    float GetCountPhase() const { return m_fCountPhase; }
    // How many fish the count wave asks for now.
    int GetWantedCount() const;

    // The water, in the layer's space.
    CGRect m_rcGame;
    int m_nMinFishCount = 3;
    // Targets run from the minimum up to one below this.
    int m_nMaxFishCount = 4;
    float m_fFishMinSpeed = 15.0f;
    float m_fFishMaxSpeed = 80.0f;
    float m_fFishMinAccel = 0.0f;
    float m_fFishMaxAccel = 5.0f;
    // The swimming speed at which a fish's own animation runs at its plain rate; 0: fish objects are
    // not updated by the layer.
    float m_fFishSpeedOne = 140.0f;
    // Radians of the count wave per second.
    float m_fTimeFactor = 0.25f;
    // Seconds between top-ups.
    float m_fUpdatePriod = 2.0f;
    float m_fScaleFactor = 1.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    int DrawTargetCount() const;
    void LaunchFish(CGFishInfo& fish);
    // Moves the fish; true when it has left the water.
    bool MoveFish(CGFishInfo& fish, int nStamp, float fDt);
    void DeleteFishes();

    bool m_blClicked = false;
    CGFishInfoArray m_arrSwimming{8};
    CGFishInfoArray m_arrPool{8};
    int m_nTargetCount = 0;
    float m_fTopUpTime = 0.0f;
    float m_fCountPhase = 0.0f;
};

} // namespace GE20
