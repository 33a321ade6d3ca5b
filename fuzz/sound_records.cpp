// Fuzzes the sound records: a sound description, a sound palette, a sound command and a command list.
// The first input byte picks the reader, the rest is the record. Whatever loads is written back, read
// again into a fresh object and written once more: both writes must be equal. No sound manager is
// given, so no sound file is opened.

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "sound/SndCmd.h"
#include "sound/SoundCPI.h"
#include "sound/SoundPalette.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

const ScratchFiles g_files("sound-records");

template <class T> bool WriteTo(const std::string& path, T& record)
{
    CGFile out;
    if (!fuzz::OpenForWriting(out, path))
        return false;
    const bool ok = record.Save(out);
    return out.Close() != 0 && ok;
}

// Loads a fresh record of the kind from the file; null when its reader refuses it.
template <class T, class TLoad> T* LoadFresh(CGFile& in, TLoad load)
{
    T* record = new T;
    if (!load(*record, in))
    {
        record->Release();
        return nullptr;
    }
    return record;
}

template <class T, class TLoad> void RoundTrip(CGFile& in, TLoad load)
{
    T* first = LoadFresh<T>(in, load);
    if (!first)
        return;
    const bool written = WriteTo(g_files.output, *first);
    first->Release();
    if (!written)
        return;
    CGFile back;
    Check(fuzz::OpenForReading(back, g_files.output));
    T* second = LoadFresh<T>(back, load);
    Check(second != nullptr);
    const bool again = WriteTo(g_files.again, *second);
    second->Release();
    if (again)
        Check(ReadWhole(g_files.output) == ReadWhole(g_files.again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20) || !WriteWhole(g_files.input, data + 1, size - 1))
        return 0;
    CGFile in;
    if (!fuzz::OpenForReading(in, g_files.input))
        return 0;
    switch (data[0] % 4)
    {
    case 0:
        RoundTrip<CGSoundCPI>(in, [](CGSoundCPI& r, CGFile& f) { return r.Load(f, nullptr); });
        break;
    case 1:
        RoundTrip<CGSoundPalette>(in, [](CGSoundPalette& r, CGFile& f) { return r.Load(f, nullptr); });
        break;
    case 2:
        RoundTrip<CGSndCmd>(in, [](CGSndCmd& r, CGFile& f) { return r.Load(f); });
        break;
    default:
        RoundTrip<CGSndCmdArray>(in, [](CGSndCmdArray& r, CGFile& f) { return r.Load(f); });
        break;
    }
    return 0;
}
