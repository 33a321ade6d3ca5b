#include "objects/ObjectGeometry.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

void GEObj_WriteGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry)
{
    out.IntBool(pGeometry != nullptr);
    if (pGeometry)
        out.Also(pGeometry->CreateExpGeometry(out.File()));
}

void GEObj_ReadGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                        const WCHAR* pszOwner)
{
    std::int32_t nPresent = 0;
    if (!in.Int(nPresent).Ok())
        return;
    if (nPresent == 0)
    {
        GERef_Reset(pField);
        return;
    }
    CGExpGeometry* pExported = GEExp_ReadGeometry(in.File());
    if (!pExported)
    {
        GELog_Print(nullptr, u"%s error: a geometry record could not be read", pszOwner);
        in.Fail();
        return;
    }
    CGExpSimpleGeometryR* pGeometry = GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    GERef_Reset(pField);
    pField = pGeometry;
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
    CEditParams* pObject = value.GetObject();
    if (pObject && pObject->GetCLSID() != CGExpSimpleGeometryR::CLSID)
    {
        pObject->Release();
        return false;
    }
    GERef_Reset(pField);
    pField = static_cast<CGExpSimpleGeometryR*>(pObject);
    return true;
}

} // namespace GE20
