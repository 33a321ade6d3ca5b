#include "objects/ObjectGeometry.h"

#include "render/ExpGeometryR.h"

namespace GE20
{

CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry)
{
    if (!pGeometry)
        return CGVector3();
    const CGMatrix4& m = pGeometry->m_mtrxWorld;
    return CGVector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}

} // namespace GE20
