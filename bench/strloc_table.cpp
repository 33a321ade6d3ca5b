// Loading a large key=value table (20,000 entries) through CStrLocTable, beside the time of just
// reading the same file into a buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../tests/TempDir.h"
#include "RawReadFloor.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

// Entry keys carry their index, so all 20,000 are distinct, while the level part repeats every 40.
// Entry 57, for example, becomes "txt_level17_item57=A localised line of text for entry 57" ended
// by CR LF.
constexpr int kEntries = 20000;

// A table file of kEntries lines, keys in order or shuffled with a fixed seed.
struct TableFile
{
    // Keys run in index order unless shuffled. The fixed seed gives the same shuffled order on
    // every run, so each variant reads the same lines in a repeatable order.
    explicit TableFile(bool shuffled)
    {
        std::vector<int> order(kEntries);
        for (int i = 0; i < kEntries; ++i)
            order[i] = i;
        if (shuffled)
            std::shuffle(order.begin(), order.end(), std::mt19937(12345));
        std::u16string text;
        for (int i : order)
        {
            text += Utf8ToUtf16("txt_level" + std::to_string(i % 40) + "_item" + std::to_string(i) +
                                "=A localised line of text for entry " + std::to_string(i) + "\r\n");
        }
        dir.WriteUtf16("table.loc", text);
        // Two bytes per UTF-16 unit: this is the size that the byte counters use.
        bytes = static_cast<std::int64_t>(text.size() * 2);
        path = Utf8ToUtf16((dir / "table.loc").string());
    }
    TempDir dir;
    std::u16string path;
    std::int64_t bytes = 0;
};

void BM_StrLocTableLoad(benchmark::State& state)
{
    // The file is built outside the timed loop, once per argument.
    const TableFile file(state.range(0) != 0);
    for (auto _ : state)
    {
        // A new table is made on each pass, so every load starts from an empty table.
        CStrLocTable* table = new CStrLocTable;
        CGFile in;
        in.Open(file.path.c_str(), GENERIC_READ);
        // A count other than kEntries (one entry per line) marks the run as failed.
        if (!table->ReadText(in, false, false) || table->GetCount() != kEntries)
            state.SkipWithError("table not loaded");
        table->Release();
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_StrLocTableLoad)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BufferLoadFile(benchmark::State& state)
{
    // This file is unshuffled, but the shuffled file holds the same lines, so its byte count is
    // the same.
    const TableFile file(false);
    RunRawRead(state, file.path, file.bytes);
}
BENCHMARK(BM_BufferLoadFile)->Unit(benchmark::kMillisecond);

} // namespace
