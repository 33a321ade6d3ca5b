/*
 * Hit-tests a geometry at a point under a matrix.
 */
#include "minigames/GeometryPick.h"

#include "render/ExpGeometryR.h"

namespace GE20
{

bool GEMiniGame_HitGeometry(CGExpGeometryR* pGeometry, float x, float y, const CGMatrix4& mtx, float* pZ)
{
    // A null geometry never hits.
    return pGeometry && pGeometry->HitTestZ(x, y, pZ, mtx);
}

} // namespace GE20
