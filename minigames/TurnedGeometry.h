#pragma once
// Pieces that turn about their own local origin (the pipe games): for a hit test or a draw the
// geometry's world matrix becomes the turn followed by its own matrix, and is restored afterwards.
// The drawn turn is the inverse rotation of the tested one, as the games have it: the two cover the
// same area for pieces whose footprint is symmetric under the turn (square tiles).

namespace GE20
{

class CGERenderer;
class CGExpSimpleGeometryR;

// Whether the geometry (null: never) turned by fAngle radians is hit at (x, y); its depth into *pZ.
bool GEMiniGame_HitTurned(CGExpSimpleGeometryR* pGeometry, float fAngle, float x, float y, float* pZ);
// Draws the geometry (null: nothing) turned by minus fAngle radians.
void GEMiniGame_DrawTurned(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, float fAngle);

} // namespace GE20
