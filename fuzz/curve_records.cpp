// Fuzzes the readers of the curve and binding records. The first input byte picks the reader (time
// function, scalar function or binding list), the rest is the record. Whatever loads is evaluated
// along its range, written back, read again and written once more: both writes must be equal.

#include <cmath>
#include <cstdint>
#include <string>

#include "core/Controlable.h"
#include "core/GFile.h"
#include "core/ScalarFunction.h"
#include "core/TimeFunction.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;
using fuzz::Check;
using fuzz::OpenForReading;
using fuzz::OpenForWriting;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
// A drivable object that accepts every property type as a controller.
class CFuzzObject : public CGControlable
{
public:
    explicit CFuzzObject(const char16_t* pszID) : m_strID(pszID) {}
    int GetCLSID() override { return 0x4F0; }
    void* GetObjectPtr() override { return this; }
    // Only the name "m_fValue" reports a type (Float); every other name reports None, so a binding
    // can drive that one property and no other.
    EGParamType GetParamType(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_fValue") ? EGParamType_Float : EGParamType_None;
    }
    LPCWSTR GetControlID() override { return m_strID.GetText(); }
    bool IsControllableParam(LPCWSTR) override { return true; }
    bool AcceptsParamType(int) override { return true; }
    float* GetParamPtr(LPCWSTR pszName) override
    {
        // The pointer handed to a controller is the one field, found by the same name test as the
        // type above; any other name gets null.
        return GEParams_NameEquals(pszName, u"m_fValue") ? &m_fValue : nullptr;
    }
    GEParamSetterFunc GetParamSetter(LPCWSTR) override { return nullptr; }

    CGString m_strID;
    float m_fValue = 0.0f;
};

// Evaluates and takes the direction at fixed times that include one before zero and some past any
// short range, plus the loaded end and half of it, so times outside the keys are tried as well.
void ExerciseTime(CGTimeFunction& function)
{
    float fStart = 0, fEnd = 0, fStep = 0;
    function.GetTimeRange(fStart, fEnd, fStep);
    CGVector3 v;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.5f, 10.0f, fEnd, fEnd * 0.5f})
    {
        function.Evaluate(v, t);
        function.GetDirection(v, t);
    }
    // The index runs from -1 through the key count, so for 3 keys it asks for -1, 0, 1, 2 and 3:
    // one index below the first key and one above the last.
    for (int i = -1; i <= function.GetKeyCount(); ++i)
        function.GetKey(i, v);
}

void ExerciseScalar(CGScalarFunction& function)
{
    float fMin = 0, fMax = 0, fStep = 0;
    function.GetRange(fMin, fMax, fStep);
    CGVector2 v;
    for (float f : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        // Samples at fractions of the loaded range: with fMin 2 and fMax 6 the points are 2, 3, 4
        // and 6.
        const float x = fMin + (fMax - fMin) * f;
        function.Evaluate(x);
        function.GetTangent(v, x);
    }
    function.Integrate(fMax);
    // Integrates up to the range's end and then one past it.
    function.Integrate(fMax + 1.0f);
}

// A first load that fails only ends the run, but whatever loaded must save, its save must load
// again, and the second save must match the first byte for byte; the input itself is never
// compared with them.
template <typename T, typename LoadFn, typename ExerciseFn>
void RoundTrip(CGFile& in, const ScratchFiles& scratch, LoadFn load, ExerciseFn exercise)
{
    T* pFunction = load(in);
    if (!pFunction)
        return;
    exercise(*pFunction);
    CGFile out;
    // When the scratch output cannot be opened, the function is released and no checks follow.
    if (!OpenForWriting(out, scratch.output))
    {
        pFunction->Release();
        return;
    }
    Check(pFunction->Save(out));
    out.Close();
    pFunction->Release();

    CGFile back;
    Check(OpenForReading(back, scratch.output));
    T* pAgain = load(back);
    Check(pAgain != nullptr);
    CGFile again;
    Check(OpenForWriting(again, scratch.again));
    Check(pAgain->Save(again));
    again.Close();
    pAgain->Release();
    Check(ReadWhole(scratch.output) == ReadWhole(scratch.again));
}

void FuzzBindings(CGFile& in, const ScratchFiles& scratch)
{
    auto* pController = new CFuzzObject(u"ctrl");
    auto* pA = new CFuzzObject(u"a");
    auto* pB = new CFuzzObject(u"b");
    // The copy in a fresh object must load its saved bindings and end up with the same count.
    if (pController->LoadBindings(in))
    {
        CGFile out;
        if (OpenForWriting(out, scratch.output))
        {
            Check(pController->SaveBindings(out));
            out.Close();
            auto* pAgain = new CFuzzObject(u"again");
            CGFile back;
            Check(OpenForReading(back, scratch.output));
            Check(pAgain->LoadBindings(back));
            Check(pAgain->GetBindingCount() == pController->GetBindingCount());
            pAgain->Release();
        }
        // Resolve the placeholders against the two objects, then tick.
        const int nCount = pController->GetBindingCount();
        // The count is taken once; each round reads record 0 because that record is removed at the
        // end of the round, and only targets whose id equals "a" or "b" get bound.
        for (int n = 0; n < nCount; ++n)
        {
            const CGControlBinding* pFirst = pController->GetBindingRecord(0);
            CGString strName(pFirst->m_strParamName);
            for (CFuzzObject* pObject : {pA, pB})
                if (pFirst->m_strTargetID.Compare(pObject->GetControlID()) == 0)
                    pController->Bind(pObject, strName.GetText());
            pController->RemoveBindingAt(0);
        }
        pA->Tick(1, 0.1f);
        pB->Tick(1, 0.1f);
    }
    // Runs whether or not the bindings loaded, before any object is released.
    pController->ClearBindings();
    pController->Release();
    pA->Release();
    pB->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("curve");
    // An empty input has no selector byte.
    if (size < 1)
        return 0;
    // The record file holds only the bytes after the selector.
    if (!WriteWhole(scratch.input, data + 1, size - 1))
        return 0;
    CGFile in;
    if (!OpenForReading(in, scratch.input))
        return 0;
    // The selector is taken modulo 3: 0x05 gives 2 (bindings), 0x03 gives 0 (time function).
    switch (data[0] % 3)
    {
    case 0:
        RoundTrip<CGTimeFunction>(
            in, scratch, [](CGFile& file) { return GETimeFunction_Load(file); }, ExerciseTime);
        break;
    case 1:
        RoundTrip<CGScalarFunction>(
            in, scratch, [](CGFile& file) { return GEScalarFunction_Load(file); }, ExerciseScalar);
        break;
    default:
        FuzzBindings(in, scratch);
        break;
    }
    return 0;
}
