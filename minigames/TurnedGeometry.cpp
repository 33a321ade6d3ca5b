/*
 * Turns a geometry in place for the life of a scope object: its world matrix is overwritten by the
 * turn combined with the saved matrix, and the destructor writes the saved matrix back.
 * GEMiniGame_HitTurned turns by fAngle for a hit test, and GEMiniGame_DrawTurned turns by the
 * inverse rotation for a draw.
 */
#include "minigames/TurnedGeometry.h"

#include "render/ExpGeometryR.h"

namespace GE20
{

CGTurnedGeometry::CGTurnedGeometry(CGExpSimpleGeometryR* pGeometry, const CGMatrix4& mtxTurn)
{
    Turn(pGeometry, mtxTurn);
}

CGTurnedGeometry::CGTurnedGeometry(CGExpSimpleGeometryR* pGeometry, float fAngle)
{
    // An angle of 0 leaves m_pGeometry null, so the destructor writes nothing back either.
    if (fAngle == 0.0f)
        return;
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZ(fAngle);
    Turn(pGeometry, mtxTurn);
}

void CGTurnedGeometry::Turn(CGExpSimpleGeometryR* pGeometry, const CGMatrix4& mtxTurn)
{
    if (!pGeometry)
        return;
    m_pGeometry = pGeometry;
    // The own matrix is saved before it is overwritten; the destructor restores exactly this
    // value.
    m_mtxOwn = pGeometry->m_mtrxWorld;
    mtxTurn.Multiply(m_mtxOwn, pGeometry->m_mtrxWorld);
}

CGTurnedGeometry::~CGTurnedGeometry()
{
    if (m_pGeometry)
        m_pGeometry->m_mtrxWorld = m_mtxOwn;
}

bool GEMiniGame_HitTurned(CGExpSimpleGeometryR* pGeometry, float fAngle, float x, float y, float* pZ)
{
    if (!pGeometry)
        return false;
    // The turn is undone when this object leaves scope, after the hit test has used the turned
    // matrix.
    const CGTurnedGeometry turned(pGeometry, fAngle);
    return pGeometry->HitTestZ(x, y, pZ);
}

void GEMiniGame_DrawTurned(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, float fAngle)
{
    if (!pGeometry)
        return;
    CGMatrix4 mtxTurn;
    mtxTurn.SetRotationZInverse(fAngle);
    const CGTurnedGeometry turned(pGeometry, mtxTurn);
    pGeometry->Draw(pRenderer);
}

} // namespace GE20
