#include "objects/ObjectGeometry.h"

#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

void GEObj_WriteGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry)
{
    GEExp_WriteRenderGeometry(out, pGeometry);
}

void GEObj_ReadGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                        const WCHAR* pszOwner)
{
    GEExp_ReadRenderGeometry(in, pRenderer, pField, pszOwner);
}

CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry)
{
    if (!pGeometry)
        return CGVector3();
    const CGMatrix4& m = pGeometry->m_mtrxWorld;
    return CGVector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}

bool GEObj_TakeGeometryParam(const CEditParamValue& value, CGExpSimpleGeometryR*& pField)
{
    return GEExp_TakeGeometryParam(value, pField);
}

} // namespace GE20
