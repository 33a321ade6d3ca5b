#pragma once
// A particle system without particles that records what its owners ask of it (the steps of its
// updates, resets, resource events, draws) and dies after a set number of updates: the base's own
// operations and the positioned list are tested through it.

#include <climits>
#include <string>
#include <vector>

#include "anim/ParticleSystem.h"

namespace ParticleTest
{

class CRecordingParticleSystem : public GE20::CParticleSystem
{
public:
    explicit CRecordingParticleSystem(int nClassID = GE20::EGParticleClass_General, int nLives = INT_MAX)
        : CParticleSystem(nClassID, nullptr), lives(nLives)
    {
    }

    // Updates after which the system is no longer alive (each update answers whether it is dead).
    int lives;
    std::vector<float> steps;
    int resets = 0;
    // The pool size it reports.
    int particles = 0;
    std::vector<std::string> events;

    void Reset() override
    {
        ++resets;
        CParticleSystem::Reset();
    }
    bool Update(float fDt) override
    {
        steps.push_back(fDt);
        m_bAlive = static_cast<int>(steps.size()) < lives;
        return !m_bAlive;
    }
    bool Render() override
    {
        events.push_back("render");
        return true;
    }
    bool GetBornRect(GE20::CGRect&) override { return false; }
    bool GetClipRect(GE20::CGRect&) override { return false; }
    int GetParticleCount() override { return particles; }
    bool SetParticlesCount(int) override { return false; }
    // A recording system with the same lives and base fields; the original's records stay behind.
    CParticleSystem* Clone() override
    {
        auto* pCopy = new CRecordingParticleSystem(m_nClassID, lives);
        CopyBaseTo(*pCopy);
        return pCopy;
    }
    void CreateResources(int nKind) override { events.push_back("create " + std::to_string(nKind)); }
    void ReleaseResources(int nKind) override { events.push_back("release " + std::to_string(nKind)); }
    int GetCLSID() override { return 1; }
    void* GetObjectPtr() override { return this; }
};

} // namespace ParticleTest
