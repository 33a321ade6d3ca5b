// Fuzzes the exported geometry and material record readers. The input is read twice from the start:
// once as consecutive geometry records, once as consecutive material records, each until a record
// gives nothing. Every object read is measured, written out, read back and written again; the two
// writes must be byte for byte the same.

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "core/GMatrix.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpMaterial.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
ScratchFiles g_files("geometry");

// Writes the object with the writer into the file; false when the file could not be made.
template <class T> bool WriteTo(const std::string& path, T* pObject)
{
    CGFile out;
    if (!fuzz::OpenForWriting(out, path))
        return false;
    const bool ok = pObject->Write(out);
    return out.Close() != 0 && ok;
}

template <class T, class TRead> void CheckRewrite(T* pObject, TRead read)
{
    if (!WriteTo(g_files.output, pObject))
        return;
    CGFile in;
    Check(in.Open(Utf8ToUtf16(g_files.output).c_str(), GENERIC_READ));
    T* pBack = read(in);
    Check(pBack != nullptr);
    const bool written = WriteTo(g_files.again, pBack);
    pBack->Release();
    if (written)
        Check(ReadWhole(g_files.output) == ReadWhole(g_files.again));
}

void ExerciseGeometry(CGExpSimpleGeometry* pGeometry)
{
    CGMatrix4 mtx;
    mtx.SetScaleRotationTranslation(CGVector3(2, 2, 2), CGVector3(0, 0, 1), CGVector3(1, 2, 3));
    pGeometry->GetMinZ();
    pGeometry->GetMinZ(mtx);
    if (TVFG* pVFG = pGeometry->PeekVFG())
        Check(pVFG->GetFaceCount() >= 0 && pVFG->GetFaceCount() <= pVFG->m_arrayFaces.GetCapacity());
    CheckRewrite(pGeometry,
                 [](CGFile& in) -> CGExpSimpleGeometry*
                 { return static_cast<CGExpSimpleGeometry*>(GEExp_ReadGeometry(in)); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;
    const std::u16string input = Utf8ToUtf16(g_files.input);

    {
        CGFile file;
        if (!file.Open(input.c_str(), GENERIC_READ))
            return 0;
        while (CGExpGeometry* p = GEExp_ReadGeometry(file))
        {
            Check(p->GetClassID() == 1);
            ExerciseGeometry(static_cast<CGExpSimpleGeometry*>(p));
            p->Release();
        }
    }
    {
        CGFile file;
        if (!file.Open(input.c_str(), GENERIC_READ))
            return 0;
        while (CGExpMaterial* p = GEExp_ReadMaterial(file))
        {
            Check(p->GetKind() >= 1 && p->GetKind() <= GEEXP_MATERIAL_KIND_COUNT);
            CheckRewrite(p, [](CGFile& in) { return GEExp_ReadMaterial(in); });
            p->Clear();
            p->Release();
        }
    }
    return 0;
}
