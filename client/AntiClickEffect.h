#pragma once
// The anti-click penalty: when the player clicks the scene five times in quick succession without
// hitting anything, a cursor particle effect plays at the click point and, one after another, up to
// three hole-and-glass particle effects appear around it, each with a sound, while left presses are
// ignored. The owner (CMainLogic) starts it, updates it in the level states and draws it above the
// GUI; whether it runs is the owner's flag.
//
// Stages: 1 at the start (slot 0 at the click point), 2 at 0.25 s (slot 1 to the right), 3 after
// 0.75 s (slot 2 to the left); each new stage plays the sound. The effect is finished when slot 0's
// hole and glass have died out. Missing particle files leave their members null; every use skips them.

#include "core/GVector.h"

namespace GE20
{
class CGBassSound;
class CGERenderer;
class CParticleSystem;
} // namespace GE20

class CAntiClickEffect
{
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr float STAGE2_TIME = 0.25f;
    static constexpr float STAGE2_END = 0.5f;
    static constexpr float STAGE3_TIME = 0.75f;

    struct SSlot
    {
        GE20::CGVector3 vOffset; // from the click point; z stays 0
        GE20::CParticleSystem* pHole = nullptr;
        GE20::CParticleSystem* pGlass = nullptr;
    };

    CAntiClickEffect() = default;
    ~CAntiClickEffect();
    CAntiClickEffect(const CAntiClickEffect&) = delete;
    CAntiClickEffect& operator=(const CAntiClickEffect&) = delete;

    // Loads "antiClick_hole.psf2" and "antiClick_glass.psf2" into slot 0 and clones them into slots 1
    // and 2, loads "antiClick_cursor.psf2" (the graphics folder entered before each file), and keeps
    // the sound with a reference.
    void Init(GE20::CGERenderer* pRenderer, GE20::CGBassSound* pSound);
    // Stops and releases the sound; cleans up and releases every particle system.
    void CleanUp();
    // The renderer's resource events, passed to every particle system.
    void OnFreeResources(int nKind);
    void OnRecreateResources(int nKind);

    // Starts at the point (game space): slot offsets drawn at random and kept inside the playing area
    // (x 10 to 640, y 10 to 590), stage 1, the sound played, every system restarted.
    void Start(float x, float y);
    // Advances the cursor system and the systems of the visible slots, then the stages.
    void Update(float fSeconds);
    // The cursor system at the click point, then each visible slot's hole and glass at its offset.
    void Render(GE20::CGERenderer* pRenderer);
    // True when neither slot 0's hole nor its glass is alive (a missing system is not alive).
    bool IsFinished() const;

    GE20::CGVector3 m_vPos;
    GE20::CParticleSystem* m_pCursorPS = nullptr;
    GE20::CGBassSound* m_pSound = nullptr;
    SSlot m_slots[SLOT_COUNT];
    float m_fTime = 0.0f;
    int m_nStage = 1;

private:
    // Every particle system the effect holds (null ones included): the cursor, then each slot's hole
    // and glass.
    template <class F> void ForEachSystem(F f);
    void PlaySound();
};
