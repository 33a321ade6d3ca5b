// Fuzzes the level-object and logic-variable record readers. The input is read twice from the start:
// once as consecutive object records (every class the factory makes, containers nesting others), once
// as consecutive variable records, each until a record gives nothing. Every object or variable read is
// written out, read back and written again (the two writes must be byte for byte the same), then
// exercised: look-ups, hit tests, bounds, ticks, flag changes, clones and its property list.

#include <cstdint>
#include <string>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "fuzz/FuzzScratch.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
ScratchFiles g_files("level_objects");
// A renderer without a device: geometry is made and answers hit tests, nothing is drawn.
CGERenderer* g_pRenderer = nullptr;

// Drops an object read or made here; clearing first frees a container together with its children.
void Drop(CGLevelObject* pObject)
{
    pObject->Clear();
    pObject->Release();
}
void Drop(CGBasicLogicVariable* pVariable)
{
    pVariable->Release();
}

CGLevelObject* ReadObject(CGFile& file)
{
    return GELevel_ReadLevelObject(file, g_pRenderer, nullptr);
}

template <class T> bool WriteTo(const std::string& path, T* pObject)
{
    CGFile out;
    if (!out.Create(Utf8ToUtf16(path).c_str()))
        return false;
    const bool ok = pObject->SaveBinary(out);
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
    Drop(pBack);
    if (written)
        Check(ReadWhole(g_files.output) == ReadWhole(g_files.again));
}

void ExerciseParams(CEditParams& params)
{
    CEditParamValue value;
    for (int i = 0; i < params.GetParamCount(); ++i)
    {
        const LPCWSTR pszName = params.GetParamName(i);
        Check(pszName != nullptr);
        params.GetParamType(pszName);
        params.GetParam(pszName, value);
    }
    value.SetObject(nullptr);
}

void ExerciseObject(CGLevelObject* pObject)
{
    Check(static_cast<unsigned>(pObject->GetObjectClass()) < GELEVEL_OBJECT_CLASS_COUNT);
    ExerciseParams(*pObject);
    if (CGLevelObject* pFound = pObject->FindObjectByPath(pObject->GetName()))
        pFound->Release();
    CGString path;
    pObject->GetPath(path);
    pObject->GetDepth();
    float fDepth = 0.0f;
    pObject->HitTest(100.0f, 100.0f, &fDepth);
    if (CGLevelObject* pHit = pObject->HitTestObjects(100.0f, 100.0f, 0))
        pHit->Release();
    CGRect rc;
    pObject->GetRect(&rc, false);
    pObject->GetRect(&rc, true);
    pObject->SortObjects(true);
    pObject->IsAlive();
    pObject->ChangeFlags(0, EGLevObjFlag_Visible);
    pObject->ChangeFlags(EGLevObjFlag_Visible, 0);
    for (int stamp = 1; stamp <= 3; ++stamp)
        pObject->OnTimeUpdate(stamp, 0.25f);
    pObject->SetDragState(EGLevObjViewMode_Inventory);
    pObject->Render(g_pRenderer);
    if (CGLevelObject* pClone = pObject->Clone())
        Drop(pClone);
}

void ExerciseVariable(CGBasicLogicVariable* pVariable)
{
    Check(pVariable->m_nCLSID == EGLogicVarKind_Plain || pVariable->m_nCLSID == EGLogicVarKind_Timered);
    ExerciseParams(*pVariable);
    pVariable->OnTimeUpdate(1, 0.5f);
    pVariable->Xor(true);
    pVariable->Toggle();
    pVariable->GetValue();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pRenderer = new CGERenderer();
    // Log lines go nowhere: a file in a folder that does not exist is never made.
    GELog_Reset(u"/nonexistent-ge20-fuzz/level_objects.log", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;
    const std::u16string input = Utf8ToUtf16(g_files.input);

    {
        CGFile file;
        if (!file.Open(input.c_str(), GENERIC_READ))
            return 0;
        while (CGLevelObject* p = ReadObject(file))
        {
            CheckRewrite(p, ReadObject);
            ExerciseObject(p);
            Drop(p);
        }
    }
    {
        CGFile file;
        if (!file.Open(input.c_str(), GENERIC_READ))
            return 0;
        while (CGBasicLogicVariable* p = GELevel_ReadLogicVariable(file))
        {
            CheckRewrite(p, [](CGFile& in) { return GELevel_ReadLogicVariable(in); });
            ExerciseVariable(p);
            Drop(p);
        }
    }
    return 0;
}
