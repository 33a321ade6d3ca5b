// Fuzzes the colour-track record, the one record a property value reads from a file: the input is a
// file of consecutive key-track records, loaded into one track until a record fails. The track must
// stay in time order, evaluate at any time, travel through a value record unchanged, and save and load
// back equal.

#include <cstdint>
#include <cstring>
#include <string>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/KeyTrack.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;
using fuzz::Check;
using fuzz::WriteWhole;

namespace
{
bool SameKeys(const TGKeyTrack& a, const TGKeyTrack& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i)
    {
        // Byte comparison: NaN times and colours must survive as they are.
        if (std::memcmp(a.GetKey(i), b.GetKey(i), sizeof(TGKeyTrack::CKey)) != 0)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFiles scratch("keytrack");
    if (!WriteWhole(scratch.input, data, size))
        return 0;

    CGFile in;
    if (!in.Open(Utf8ToUtf16(scratch.input).c_str(), GENERIC_READ))
        return 0;
    TGKeyTrack track;
    while (track.Load(in))
    {
        // Each key costs at least its 20 bytes of input.
        Check(static_cast<std::size_t>(track.GetCount()) * sizeof(TGKeyTrack::CKey) <= size);
    }
    for (int i = 0; i + 1 < track.GetCount(); ++i)
        Check(TGKeyTrack::CompareKeyTime(track.GetKey(i), track.GetKey(i + 1)) < 0);

    CGColor color;
    for (float t : {-1.0f, 0.0f, 0.05f, 0.5f, 1.0f, 2.5f, 1e6f, -1e30f})
        track.Evaluate(color, t);
    for (int i = 0; i < track.GetCount(); ++i)
        track.Evaluate(color, track.GetKey(i)->fTime);

    CEditParamValue value;
    value.SetColorTrack(track);
    Check(value.m_nType == EGParamType_ColorTrack && SameKeys(value.m_ColorTrack, track));

    // The output file is emptied and rewritten in place (Create would flush a replacement to disk on
    // every run).
    if (!WriteWhole(scratch.output, data, 0))
        return 0;
    CGFile out;
    if (!out.Open(Utf8ToUtf16(scratch.output).c_str(), GENERIC_WRITE))
        return 0;
    Check(track.Save(out));
    out.Close();

    CGFile again;
    if (!again.Open(Utf8ToUtf16(scratch.output).c_str(), GENERIC_READ))
        return 0;
    TGKeyTrack reloaded;
    Check(reloaded.Load(again));
    Check(SameKeys(reloaded, track));
    return 0;
}
