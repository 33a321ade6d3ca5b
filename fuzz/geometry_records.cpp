// Fuzzes the exported geometry and material record readers. The input is read twice from the start:
// once as consecutive geometry records, once as consecutive material records, each until a record
// gives nothing. Every object read is measured, written out, read back and written again; the two
// writes must be byte for byte the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "core/GFile.h"
#include "core/GMatrix.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpMaterial.h"

using namespace GE20;

namespace
{
std::string TempPath(const char* tag)
{
    return "/tmp/ge20-fuzz-geometry-" + std::to_string(::getpid()) + "-" + tag + ".bin";
}

// Removes the scratch files when the fuzzer exits.
struct ScratchFiles
{
    std::string input = TempPath("in");
    std::string first = TempPath("first");
    std::string second = TempPath("second");
    ~ScratchFiles()
    {
        std::remove(input.c_str());
        std::remove(first.c_str());
        std::remove(second.c_str());
    }
};

ScratchFiles g_files;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool ok = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

// Writes the object with the writer into the file; false when the file could not be made.
template <class T> bool WriteTo(const std::string& path, T* pObject)
{
    CGFile out;
    if (!out.Create(Utf8ToUtf16(path).c_str()))
        return false;
    const bool ok = pObject->Write(out);
    return out.Close() != 0 && ok;
}

template <class T, class TRead> void CheckRewrite(T* pObject, TRead read)
{
    if (!WriteTo(g_files.first, pObject))
        return;
    CGFile in;
    Check(in.Open(Utf8ToUtf16(g_files.first).c_str(), GENERIC_READ));
    T* pBack = read(in);
    Check(pBack != nullptr);
    const bool written = WriteTo(g_files.second, pBack);
    pBack->Release();
    if (written)
        Check(ReadWhole(g_files.first) == ReadWhole(g_files.second));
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
