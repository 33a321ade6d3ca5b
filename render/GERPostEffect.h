#pragma once
// Post effects: drawn over the finished frame, last inside the scene. CGERFadePostEffect is the screen
// fade: a full-screen black quad whose alpha rises (fade out to black) or falls (fade in from black)
// at a fixed rate per second.
//
// Within one frame the owner calls BeginDraw right after BeginScene, its drawing, Draw right before
// EndScene, and Update with the frame time. A fade counts as over when its state is
// EGERPostEffectState_Finished.

#include "core/GColor.h"
#include "core/RefCounter.h"

namespace GE20
{

class CGERenderer;

enum EGERPostEffectState
{
    EGERPostEffectState_Running = 0,
    EGERPostEffectState_LimitReached = 1, // for exactly one more update, which still draws
    EGERPostEffectState_Finished = 2,
};

class CGERPostEffect : public CRefCounter
{
public:
    CGERPostEffect() = default;
    ~CGERPostEffect() override;
    CGERPostEffect(const CGERPostEffect&) = delete;
    CGERPostEffect& operator=(const CGERPostEffect&) = delete;

    virtual void Reserved1(int) {}
    virtual void Reserved2(int) {}
    // Releases and clears the renderer reference.
    virtual void ReleaseRenderer();
    virtual void Update(float fDt) {}
    virtual bool BeginDraw() { return true; }
    virtual bool Draw() { return true; }

    // Holds a reference to the renderer (the old one released).
    void SetRenderer(CGERenderer* pRenderer);
    CGERenderer* GetRenderer() const { return m_pRenderer; }
    int GetState() const { return m_nState; }

protected:
    CGERenderer* m_pRenderer = nullptr;
    int m_nState = EGERPostEffectState_Running;
};

class CGERFadePostEffect : public CGERPostEffect
{
public:
    CGERFadePostEffect() = default;

    // State running. Fading in: from black to the picture in 1 / 1.2 s (alpha 1, speed -1.2); fading
    // out: from the picture to black in 0.5 s (alpha 0, speed 2). The colour stays black.
    void Start(bool blFadeIn);
    // A state of LimitReached becomes Finished; Finished stays. Otherwise alpha += speed x dt, held
    // within 0..1; reaching a limit sets LimitReached.
    void Update(float fDt) override;
    // The full-screen quad in the current colour; false without a renderer.
    bool Draw() override;

    bool IsFadeIn() const { return m_blFadeIn; }
    float GetSpeed() const { return m_fSpeed; }
    const CGColor& GetColor() const { return m_color; }

private:
    bool m_blFadeIn = true;
    float m_fSpeed = 1.0f;
    CGColor m_color; // transparent black
};

} // namespace GE20
