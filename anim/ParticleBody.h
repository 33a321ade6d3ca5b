#pragma once
// What the particle kinds share particle by particle: the emitter parameters that shape the motion
// of every birth, the part of a particle record that moves and lives, and the drawing of a particle
// as a quad.
//
// A record cycles queued -> alive -> dead. While queued its time limit is the wait before its birth,
// while alive its life time; its age counts from the birth or the queueing.

#include <cstddef>

#include "core/GArray.h"
#include "core/GColor.h"
#include "core/GRect.h"
#include "core/GVector.h"
#include "platform/WinTypes.h"
#include "render/VertexCT1.h"

namespace GE20
{

class CGFile;

enum EGParticleLife
{
    EGParticleLife_Alive = 0,
    EGParticleLife_Queued = 1,
    EGParticleLife_Dead = 2,
};

// The part of a texture a quad shows, in texture coordinates.
struct SGTexRect
{
    float fLeftU = 0.0f;
    float fRightU = 1.0f;
    float fTopV = 0.0f;
    float fBottomV = 1.0f;

    bool operator==(const SGTexRect& o) const = default;
};

// The emitter parameters every kind has: the pool, the lives of a record and the motion of births.
struct CGEmitterParams
{
    // Below this magnitude a spin bound turns spin and the random start angle off.
    static constexpr float SPIN_EPSILON = 0.00001f;

    int m_nParticlesCount = 32;
    int m_nMaxLifeCycles = 100000;
    // Spin bound in radians per second.
    float m_fInitAngelVelocity = 12.0f;
    CGVector3 m_vInitVelocity{0.0f, 0.0f, 0.0f};
    CGVector3 m_vInitVelocityDisp{80.0f, 80.0f, 0.0f};
    CGVector3 m_vInitAccel{16.0f, 16.0f, 0.0f};
    CGVector3 m_vInitAccelDisp{8.0f, 8.0f, 0.0f};
    // Relative to the emitter position; its z is not used.
    CGRect m_rcBornArea{-8.0f, -8.0f, 8.0f, 8.0f, 0.0f};
    int m_nClipRectEnable = 0;
    // In the particles' own coordinates (the space of the emitter position).
    CGRect m_rcClipRect{-8.0f, -8.0f, 8.0f, 8.0f, 0.0f};
    // Added per second to every living particle's acceleration.
    CGVector3 m_vGlobalForce{0.0f, 80.0f, 0.0f};

    // The motion fields as every emitter record holds them: velocity, its spread, acceleration, its
    // spread, born area, clip switch, clip rectangle, global force (104 bytes).
    bool SaveMotion(CGFile& file) const;
    void LoadMotion(CGFile& file);
};

// The moving and living part of every particle record. Records are zeroed when a pool is built.
struct SGParticleBody
{
    CGVector3 vPos;
    CGVector3 vVelocity;
    CGVector3 vAccel;
    float fAngle;
    float fAngleVelocity;
    // Seconds since the birth or the queueing.
    float fAge;
    // The life time while alive, the wait before the birth while queued.
    float fTimeLimit;
    int nLifeCycles;
    int nState;
    D3DCOLOR dwColor;

    // The birth's position, velocity, acceleration and spin, in this order of draws: x and y in the
    // born area around the emitter (z of the emitter), the three velocity spreads, the three
    // acceleration spreads, then with spin the start angle and the angular velocity.
    void BearMotion(const CGEmitterParams& params, const CGVector3& vEmitter);
    // One step: spin, position by the velocity, velocity by the acceleration before this step, then the
    // global force added to the acceleration.
    void Move(const CGEmitterParams& params, float fDt)
    {
        fAngle += fAngleVelocity * fDt;
        vPos += vVelocity * fDt;
        vVelocity += vAccel * fDt;
        vAccel += params.m_vGlobalForce * fDt;
    }
    // Dead by age, or by leaving the clip rectangle when clipping is on (edges are inside).
    bool IsDeadByAgeOrClip(const CGEmitterParams& params) const
    {
        if (fAge >= fTimeLimit)
            return true;
        return params.m_nClipRectEnable != 0 && !params.m_rcClipRect.ContainsPoint(vPos.x, vPos.y);
    }
    // age / time limit; 1 for a time limit of 0, which has no fraction (such a particle is at the end
    // of its life).
    float LifeFraction() const { return fTimeLimit != 0.0f ? fAge / fTimeLimit : 1.0f; }
    // The six vertices of the particle's quad, two triangles: half side = the size cut toward zero,
    // centred half a unit off the position, rotated by the angle, in the particle's colour and z.
    void WriteQuad(CVertexCT1* pVertices, float fSize, const SGTexRect& uv) const;
};

// The value at t of the curve through start (t = 0), mid (t = p) and end (t = 1), linear on each side
// of p. Where a side would divide by zero (a mid point of exactly 0 or 1), it gives the value at its
// far end: the mid value below p, the end value above it.
template <class T> T GEParticle_ThreePoint(float t, float p, const T& start, const T& mid, const T& end)
{
    if (p < t)
    {
        const float fSpan = 1.0f - p;
        const float w = fSpan != 0.0f ? (t - p) / fSpan : 1.0f;
        return mid * (1.0f - w) + end * w;
    }
    const float w = p != 0.0f ? t / p : 1.0f;
    return start * (1.0f - w) + mid * w;
}

// The most memory the records of one pool may take: a count read from a file must not make the game
// allocate and fill gigabytes. Fuzzing builds hold pools small, as every step of a large one only
// costs time.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr std::size_t GEPARTICLE_POOL_MAX_BYTES = 256u << 10;
#else
constexpr std::size_t GEPARTICLE_POOL_MAX_BYTES = 256u << 20;
#endif
// The pool size a count asks for: the count itself (none for a count below 0), held to the records of
// nRecordBytes each that GEPARTICLE_POOL_MAX_BYTES holds; a count cut is logged under the class name.
int GEParticle_PoolSize(int nCount, std::size_t nRecordBytes, const WCHAR* pszClass);

// Makes the pool nCount zeroed records long unless it already is that long (then the records stay).
// False when there is no memory for them (the pool is then empty).
template <class TParticle> bool GEParticle_BuildPool(TGArray<TParticle>& pool, int nCount)
{
    if (pool.GetCount() == nCount)
        return true;
    pool.ClearNoRelease();
    if (!pool.Reserve(nCount))
        return false;
    for (int i = 0; i < nCount; ++i)
        pool.Append(TParticle{});
    return true;
}

// Writes the quads of the living records from record i on, at most nCapacity of them (six vertices
// each); answers the quads written and leaves i after the last record visited.
template <class TParticle, class FWriteQuad>
int GEParticle_WriteLivingQuads(const TGArray<TParticle>& pool, CVertexCT1* pVertices, int nCapacity, int& i,
                                FWriteQuad writeQuad)
{
    const int nLength = pool.GetCount();
    const TParticle* pRecords = pool.begin();
    int n = 0;
    for (; n < nCapacity && i < nLength; ++i)
    {
        if (pRecords[i].nState == EGParticleLife_Alive)
        {
            writeQuad(pRecords[i], pVertices + 6 * n);
            ++n;
        }
    }
    return n;
}

} // namespace GE20
