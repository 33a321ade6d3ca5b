// Fuzzes the reader of channel-data records. Whatever loads has its properties walked and is written
// back; that record must read again whole and write the same bytes, and so must the datum's clone.

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "fuzz/FuzzParams.h"
#include "fuzz/FuzzScratch.h"
#include "level/ChanelData.h"

using namespace GE20;
using fuzz::Check;
using fuzz::OpenForReading;
using fuzz::OpenForWriting;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

std::string Write(const std::string& path, CGChanelData* pData)
{
    CGFile out;
    Check(OpenForWriting(out, path));
    Check(pData->SaveBinary(out));
    out.Close();
    return ReadWhole(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("chanel");
    [[maybe_unused]] static const bool blLogging = (scratch.StartLog(), true);
    if (!WriteWhole(scratch.input, data, size))
        return 0;
    CGFile in;
    if (!OpenForReading(in, scratch.input))
        return 0;
    CGChanelData* pData = GEChanel_ReadChanelData(in);
    if (!pData)
        return 0;
    fuzz::WalkProperties(pData, 0);

    // Read back as the top-level reader does, checking that the record loads whole.
    const std::string written = Write(scratch.output, pData);
    CGFile back;
    Check(OpenForReading(back, scratch.output));
    std::int32_t nKind = -1;
    Check(GERecord_ReadKind(back, nKind));
    CGChanelData* pAgain = GEChanel_CreateChanelData(nKind);
    Check(pAgain != nullptr && pAgain->LoadBinary(back));
    Check(Write(scratch.again, pAgain) == written);
    pAgain->Release();

    CGChanelData* pClone = pData->Clone();
    Check(pClone != nullptr);
    Check(Write(scratch.again, pClone) == written);
    pClone->Release();
    pData->Release();
    return 0;
}
