/*
 * Writes and reads an optional render geometry inside a longer record: the presence word comes
 * first, then the exported geometry. Reading turns that record into a drawable and puts it in the
 * caller's field.
 */
#include "render/ExpGeometryRecord.h"

#include <cstdint>

#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

void GEExp_WriteRenderGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry)
{
    out.IntBool(pGeometry != nullptr);
    if (pGeometry)
        out.Also(pGeometry->CreateExpGeometry(out.File()));
}

bool GEExp_ReadRenderGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                              const WCHAR* pszOwner)
{
    std::int32_t nPresent = 0;
    if (!in.Ok() || !in.Int(nPresent).Ok())
        return false;
    if (nPresent == 0)
        return false; // the record lacks a geometry: the field keeps what it holds
    CGExpGeometry* pExported = GEExp_ReadGeometry(in.File());
    if (!pExported)
    {
        GELog_Print(nullptr, u"%s error: a geometry record could not be read", pszOwner);
        in.Fail();
        return true;
    }
    CGExpSimpleGeometryR* pGeometry = GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    // The old geometry is released only after the new one was made. A null result from
    // GEExp_CreateRenderGeometry still empties the field.
    GERef_Reset(pField);
    pField = pGeometry;
    return true;
}

} // namespace GE20
