/*
 * Loads, drives and draws the anti-click effect's particle systems and sound. Init fills the
 * cursor system and the three slots, loading slot 0 and cloning slots 1 and 2 from it. Start
 * places the slots around the click point and resets every system. Update advances the visible
 * systems, the time and the stage counter, and Render reads that counter to decide how many slots
 * to draw. CleanUp, also run by the destructor, stops the sound and releases every system, leaving
 * the members null.
 */
#include "client/AntiClickEffect.h"

#include "anim/ParticleFactory.h"
#include "core/GMatrix.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

using namespace GE20;

namespace
{

// Playing area the holes are kept in (game space).
constexpr float kMinX = 10.0f;
constexpr float kMaxX = 640.0f;
constexpr float kMinY = 10.0f;
constexpr float kMaxY = 590.0f;

// A fresh uniform fraction in [0, 1).
float Fraction()
{
    return static_cast<float>(WinRand()) / 32768.0f;
}

CParticleSystem* LoadSystem(CGERenderer* pRenderer, const WCHAR* pszFile)
{
    // The folder is entered before every load so that the bare file name is looked up in the
    // graphics folder.
    pRenderer->SetGfxFolder();
    return GEParticle_LoadFromFile(pszFile, pRenderer);
}

// Slot 0's system and its clones in slots 1 and 2.
void LoadIntoSlots(CGERenderer* pRenderer, const WCHAR* pszFile, CAntiClickEffect::SSlot (&slots)[3],
                   CParticleSystem* CAntiClickEffect::SSlot::*member)
{
    CParticleSystem* first = LoadSystem(pRenderer, pszFile);
    slots[0].*member = first;
    if (!first)
        return;
    for (int i = 1; i < CAntiClickEffect::SLOT_COUNT; ++i)
        slots[i].*member = first->Clone();
}

// Keeps a hole's coordinate (point + offset) inside [low, high], edge being high + low: too low, the
// offset becomes 2 low - point r (x: 20 - x r); then too high, (point - edge) r - 2 low (x: (x - 650) r
// - 20); r a fresh fraction for each move.
void KeepInside(float point, float& offset, float low, float high, float edge)
{
    // Worked examples. With x 30 and offset -50 the point is -20, below 10; r 0.5 gives an offset
    // of 20 - 15 = 5, so the point is 35. With x 600 and offset 60 the point is 660, above 640; r
    // 0.5 gives -25 - 20 = -45, so the point is 555.
    if (point + offset < low)
        offset = 2.0f * low - point * Fraction();
    if (point + offset > high)
        offset = (point - edge) * Fraction() - 2.0f * low;
}

} // namespace

CAntiClickEffect::~CAntiClickEffect()
{
    CleanUp();
}

template <class F> void CAntiClickEffect::ForEachSystem(F f)
{
    f(m_pCursorPS);
    for (SSlot& slot : m_slots)
    {
        f(slot.pHole);
        f(slot.pGlass);
    }
}

void CAntiClickEffect::Init(CGERenderer* pRenderer, CGBassSound* pSound)
{
    if (pRenderer)
    {
        LoadIntoSlots(pRenderer, u"antiClick_hole.psf2", m_slots, &SSlot::pHole);
        LoadIntoSlots(pRenderer, u"antiClick_glass.psf2", m_slots, &SSlot::pGlass);
        m_pCursorPS = LoadSystem(pRenderer, u"antiClick_cursor.psf2");
    }
    // The new sound gains its reference before the old one loses its own, so passing the held
    // sound again never releases it in between.
    if (pSound)
        pSound->AddRef();
    if (m_pSound)
        m_pSound->Release();
    m_pSound = pSound;
}

void CAntiClickEffect::CleanUp()
{
    if (m_pSound)
    {
        m_pSound->Stop();
        m_pSound->Release();
        m_pSound = nullptr;
    }
    ForEachSystem(
        [](CParticleSystem*& system)
        {
            if (!system)
                return;
            system->CleanUp();
            system->Release();
            system = nullptr;
        });
}

void CAntiClickEffect::OnFreeResources(int nKind)
{
    ForEachSystem(
        [nKind](CParticleSystem* system)
        {
            if (system)
                system->ReleaseResources(nKind);
        });
}

void CAntiClickEffect::OnRecreateResources(int nKind)
{
    ForEachSystem(
        [nKind](CParticleSystem* system)
        {
            if (system)
                system->CreateResources(nKind);
        });
}

void CAntiClickEffect::Start(float x, float y)
{
    m_vPos = CGVector3(x, y, 0.0f);
    m_slots[0].vOffset = CGVector3();
    CGVector3& right = m_slots[1].vOffset;
    CGVector3& left = m_slots[2].vOffset;
    right = CGVector3();
    left = CGVector3();
    // Slot 1 lands 10 to 110 to the right and up to 100 above or below the click. Slot 2 is placed
    // the same way to the left, and slot 0 stays on the click.
    right.x = Fraction() * 100.0f + 10.0f;
    right.y = Fraction() * 200.0f - 100.0f;
    left.x = Fraction() * -100.0f - 10.0f;
    left.y = Fraction() * 200.0f - 100.0f;
    KeepInside(x, right.x, kMinX, kMaxX, kMaxX + kMinX);
    KeepInside(x, left.x, kMinX, kMaxX, kMaxX + kMinX);
    KeepInside(y, right.y, kMinY, kMaxY, kMaxY + kMinY);
    KeepInside(y, left.y, kMinY, kMaxY, kMaxY + kMinY);
    m_fTime = 0.0f;
    m_nStage = 1;
    PlaySound();
    ForEachSystem(
        [](CParticleSystem* system)
        {
            if (system)
                system->Reset();
        });
}

void CAntiClickEffect::Update(float fSeconds)
{
    if (m_pCursorPS)
        m_pCursorPS->Update(fSeconds);
    // Only slots below the stage number run: stage 1 updates slot 0, and stage 3 updates all
    // three.
    for (int i = 0; i < m_nStage && i < SLOT_COUNT; ++i)
    {
        if (m_slots[i].pHole)
            m_slots[i].pHole->Update(fSeconds);
        if (m_slots[i].pGlass)
            m_slots[i].pGlass->Update(fSeconds);
    }
    m_fTime += fSeconds;
    // Only one branch can fire per call. With 16 ms steps, time 0.256 gives stage 2 and one sound,
    // and time 0.752 gives stage 3. A stage-1 effect whose time jumps past 0.5 in one step waits
    // for 0.75 and then goes straight to stage 3.
    if (m_fTime >= STAGE2_TIME && m_fTime < STAGE2_END && m_nStage == 1)
    {
        m_nStage = 2;
        PlaySound();
    }
    else if (m_fTime > STAGE3_TIME && m_nStage < 3)
    {
        m_nStage = 3;
        PlaySound();
    }
}

void CAntiClickEffect::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return;
    CGMatrix4 move;
    // The outer push puts the click point into the world matrix. Each slot's push adds its offset
    // on top, so a slot draws at the click point plus its offset, and each pop restores the level
    // before it.
    pRenderer->PushWorldMatrix();
    move.SetTranslationVec(m_vPos);
    pRenderer->MultiplyWorldMatrix(move);
    if (m_pCursorPS)
        m_pCursorPS->Render();
    for (int i = 0; i < m_nStage && i < SLOT_COUNT; ++i)
    {
        pRenderer->PushWorldMatrix();
        move.SetTranslationVec(m_slots[i].vOffset);
        pRenderer->MultiplyWorldMatrix(move);
        if (m_slots[i].pHole)
            m_slots[i].pHole->Render();
        if (m_slots[i].pGlass)
            m_slots[i].pGlass->Render();
        pRenderer->PopWorldMatrix();
    }
    pRenderer->PopWorldMatrix();
}

bool CAntiClickEffect::IsFinished() const
{
    const SSlot& first = m_slots[0];
    // Only slot 0 decides: slots 1 and 2 may still be alive when the effect counts as finished.
    return !(first.pHole && first.pHole->IsAlive()) && !(first.pGlass && first.pGlass->IsAlive());
}

void CAntiClickEffect::PlaySound()
{
    if (m_pSound)
        m_pSound->Play(false);
}
