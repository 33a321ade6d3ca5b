#pragma once
// Pieces that turn about their own local origin (the jigsaw's quarter turns, the pipe games' steps):
// for a hit test, a measure or a draw the geometry's world matrix becomes the turn followed by its own
// matrix, and is put back afterwards. In the pipe games the drawn turn is the inverse rotation of the
// tested one, as the games have it: the two cover the same area for pieces whose footprint is
// symmetric under the turn (square tiles).

#include "core/GMatrix.h"

namespace GE20
{

class CGERenderer;
class CGExpSimpleGeometryR;

// A geometry turned while the object lives: its world matrix is the turn followed by its own matrix,
// and its own matrix is put back when the object goes.
class CGTurnedGeometry
{
public:
    // Turns the geometry (null: nothing) by the matrix.
    CGTurnedGeometry(CGExpSimpleGeometryR* pGeometry, const CGMatrix4& mtxTurn);
    // Turns the geometry (null: nothing) by fAngle radians about z; an angle of 0 leaves it untouched.
    CGTurnedGeometry(CGExpSimpleGeometryR* pGeometry, float fAngle);
    ~CGTurnedGeometry();
    CGTurnedGeometry(const CGTurnedGeometry&) = delete;
    CGTurnedGeometry& operator=(const CGTurnedGeometry&) = delete;

private:
    void Turn(CGExpSimpleGeometryR* pGeometry, const CGMatrix4& mtxTurn);

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    CGMatrix4 m_mtxOwn;
};

// Whether the geometry (null: never) turned by fAngle radians is hit at (x, y); its depth into *pZ.
bool GEMiniGame_HitTurned(CGExpSimpleGeometryR* pGeometry, float fAngle, float x, float y, float* pZ);
// Draws the geometry (null: nothing) turned by minus fAngle radians.
void GEMiniGame_DrawTurned(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, float fAngle);

} // namespace GE20
