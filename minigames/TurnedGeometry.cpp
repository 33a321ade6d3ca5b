#include "minigames/TurnedGeometry.h"

#include "core/GMatrix.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// Runs f with the geometry's world matrix set to the turn followed by its own matrix.
template <class F> void WithTurn(CGExpSimpleGeometryR& geometry, const CGMatrix4& mtxTurn, F f)
{
    const CGMatrix4 mtxOwn = geometry.m_mtrxWorld;
    mtxTurn.Multiply(mtxOwn, geometry.m_mtrxWorld);
    f();
    geometry.m_mtrxWorld = mtxOwn;
}

} // namespace

bool GEMiniGame_HitTurned(CGExpSimpleGeometryR* pGeometry, float fAngle, float x, float y, float* pZ)
{
    if (!pGeometry)
        return false;
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZ(fAngle);
    bool blHit = false;
    WithTurn(*pGeometry, mtxTurn, [&] { blHit = pGeometry->HitTestZ(x, y, pZ); });
    return blHit;
}

void GEMiniGame_DrawTurned(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, float fAngle)
{
    if (!pGeometry)
        return;
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZInverse(fAngle);
    WithTurn(*pGeometry, mtxTurn, [&] { pGeometry->Draw(pRenderer); });
}

} // namespace GE20
