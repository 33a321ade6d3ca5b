/*
 * Shared particle-record helpers: the motion block every emitter record holds, the random birth of
 * position, velocity, acceleration and spin, a particle's quad as six vertices, and the cap on
 * pool size. SaveMotion and LoadMotion walk the same eight fields in the same order, so the record
 * layout depends on both being changed together. BearMotion uses Spread for the velocity and the
 * acceleration, so the random draws of a birth come in a fixed order.
 */
#include "anim/ParticleBody.h"

#include <cmath>

#include "anim/ParticleSystem.h"
#include "core/GLog.h"
#include "core/GMath.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{
// Each component of the spread times a fresh signed draw, x first.
CGVector3 Spread(const CGVector3& vMean, const CGVector3& vSpread)
{
    // Each draw is its own statement because C++ leaves the evaluation order of function arguments
    // unspecified; this keeps the x, y, z order.
    const float sx = GEParticle_RandSigned();
    const float sy = GEParticle_RandSigned();
    const float sz = GEParticle_RandSigned();
    return CGVector3(vMean.x + vSpread.x * sx, vMean.y + vSpread.y * sy, vMean.z + vSpread.z * sz);
}
} // namespace

bool CGEmitterParams::SaveMotion(CGFile& file) const
{
    bool ok = GERecord_WriteValue(file, m_vInitVelocity);
    // The write comes before && so every field is still attempted after a failed one; the result
    // is false if any write failed.
    ok = GERecord_WriteValue(file, m_vInitVelocityDisp) && ok;
    ok = GERecord_WriteValue(file, m_vInitAccel) && ok;
    ok = GERecord_WriteValue(file, m_vInitAccelDisp) && ok;
    ok = GERecord_WriteValue(file, m_rcBornArea) && ok;
    ok = GERecord_WriteInt(file, m_nClipRectEnable) && ok;
    ok = GERecord_WriteValue(file, m_rcClipRect) && ok;
    return GERecord_WriteValue(file, m_vGlobalForce) && ok;
}

void CGEmitterParams::LoadMotion(CGFile& file)
{
    // The read order must mirror SaveMotion field for field.
    GERecord_ReadValue(file, m_vInitVelocity);
    GERecord_ReadValue(file, m_vInitVelocityDisp);
    GERecord_ReadValue(file, m_vInitAccel);
    GERecord_ReadValue(file, m_vInitAccelDisp);
    GERecord_ReadValue(file, m_rcBornArea);
    GERecord_ReadInt(file, m_nClipRectEnable);
    GERecord_ReadValue(file, m_rcClipRect);
    GERecord_ReadValue(file, m_vGlobalForce);
}

void SGParticleBody::BearMotion(const CGEmitterParams& params, const CGVector3& vEmitter)
{
    const CGRect& rcBorn = params.m_rcBornArea;
    // Example: with a born area of left -8 and right 8 and a draw of 0.25, x = emitter x - 8 + 16
    // * 0.25 = emitter x - 4.
    const float ux = GEParticle_Rand();
    vPos.x = vEmitter.x + (rcBorn.left + (rcBorn.right - rcBorn.left) * ux);
    const float uy = GEParticle_Rand();
    vPos.y = vEmitter.y + (rcBorn.top + (rcBorn.bottom - rcBorn.top) * uy);
    vPos.z = vEmitter.z;
    vVelocity = Spread(params.m_vInitVelocity, params.m_vInitVelocityDisp);
    vAccel = Spread(params.m_vInitAccel, params.m_vInitAccelDisp);
    const float fSpin = params.m_fInitAngelVelocity;
    // A spin bound below the epsilon skips both angle draws, so that birth consumes two fewer
    // random numbers.
    if (fSpin >= CGEmitterParams::SPIN_EPSILON || fSpin <= -CGEmitterParams::SPIN_EPSILON)
    {
        // 6.2831855 is a full turn in radians.
        fAngle = GEParticle_Rand() * 6.2831855f;
        fAngleVelocity = fSpin * GEParticle_RandSigned();
    }
    else
    {
        fAngle = 0.0f;
        fAngleVelocity = 0.0f;
    }
}

void SGParticleBody::WriteQuad(CVertexCT1* v, float fSize, const SGTexRect& uv) const
{
    // Example: a size of 10.7 gives h = 10, a = -9.5 and b = 10.5. The quad's side is 20, and its
    // centre sits half a unit off the position before rotation.
    const float h = std::trunc(fSize);
    const float a = 0.5f - h;
    const float b = h + 0.5f;
    const float co = GEMath_Cos(fAngle);
    const float si = GEMath_Sin(fAngle);
    const auto corner = [&](CVertexCT1& out, float dx, float dy, float u, float tv)
    { out.Set(vPos.x + dx * co - dy * si, vPos.y + dx * si + dy * co, vPos.z, dwColor, u, tv); };
    // Two triangles (0, 1, 2) and (3, 4, 5) share the corners (a, a) and (b, b). The (a, b) corner
    // takes the left U and the bottom V.
    corner(v[0], a, b, uv.fLeftU, uv.fBottomV);
    corner(v[1], a, a, uv.fLeftU, uv.fTopV);
    corner(v[2], b, b, uv.fRightU, uv.fBottomV);
    corner(v[3], a, a, uv.fLeftU, uv.fTopV);
    corner(v[4], b, a, uv.fRightU, uv.fTopV);
    corner(v[5], b, b, uv.fRightU, uv.fBottomV);
}

int GEParticle_PoolSize(int nCount, std::size_t nRecordBytes, const WCHAR* pszClass)
{
    // A count of 0 or below gives an empty pool.
    if (nCount <= 0)
        return 0;
    // A record size of 0 is treated as 1 to avoid dividing by zero. Example: 256 MiB over 64-byte
    // records fits 4194304 records.
    const std::size_t nFits = GEPARTICLE_POOL_MAX_BYTES / (nRecordBytes > 0 ? nRecordBytes : 1);
    if (static_cast<std::size_t>(nCount) <= nFits)
        return nCount;
    // nFits is below nCount here, so it fits in an int.
    const int nUsed = static_cast<int>(nFits);
    GELog_Print(nullptr, u"%s::Reset() ->> particles count %d is more than a pool holds, %d used", pszClass,
                nCount, nUsed);
    return nUsed;
}

} // namespace GE20
