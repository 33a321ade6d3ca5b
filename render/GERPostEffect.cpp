/*
 * Holds the renderer reference shared by post effects and runs the fade. Start sets the direction,
 * speed and starting alpha, Update moves alpha each frame, and Draw covers the screen with the
 * colour.
 */
#include "render/GERPostEffect.h"

#include "render/GERenderer.h"

namespace GE20
{

CGERPostEffect::~CGERPostEffect()
{
    // Not virtual dispatch: the derived parts are gone by now.
    CGERPostEffect::ReleaseRenderer();
}

void CGERPostEffect::ReleaseRenderer()
{
    GERef_Reset(m_pRenderer);
}

void CGERPostEffect::SetRenderer(CGERenderer* pRenderer)
{
    GERef_Set(m_pRenderer, pRenderer);
}

void CGERFadePostEffect::Start(bool blFadeIn)
{
    m_nState = EGERPostEffectState_Running;
    m_blFadeIn = blFadeIn;
    if (blFadeIn)
    {
        m_fSpeed = -1.2f;
        m_color.a = 1.0f;
    }
    else
    {
        m_fSpeed = 2.0f;
        m_color.a = 0.0f;
    }
}

void CGERFadePostEffect::Update(float fDt)
{
    if (m_nState == EGERPostEffectState_LimitReached)
    {
        m_nState = EGERPostEffectState_Finished;
        return;
    }
    if (m_nState == EGERPostEffectState_Finished)
        return;
    // Example: fading out with dt 0.3 gives alpha 0.6, then 1.2 clamped to 1 with LimitReached
    // set, and the next Update only turns the state to Finished.
    m_color.a += m_fSpeed * fDt;
    if (m_color.a < 0.0f)
    {
        m_color.a = 0.0f;
        m_nState = EGERPostEffectState_LimitReached;
    }
    else if (m_color.a > 1.0f)
    {
        m_color.a = 1.0f;
        m_nState = EGERPostEffectState_LimitReached;
    }
}

bool CGERFadePostEffect::Draw()
{
    if (!m_pRenderer)
        return false;
    m_pRenderer->DrawFullScreenColor(m_color.ToARGB());
    return true;
}

} // namespace GE20
