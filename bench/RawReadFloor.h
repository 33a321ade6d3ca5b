#pragma once
// The floor that loading benchmarks set their figure beside: the same file read whole into a buffer,
// once per iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/GBuffer.h"
#include "core/GFile.h"

inline void RunRawRead(benchmark::State& state, const std::u16string& path, std::int64_t bytes)
{
    for (auto _ : state)
    {
        GE20::CGBuffer buffer;
        GE20::CGFile in;
        in.Open(path.c_str(), GENERIC_READ);
        if (!buffer.LoadFile(in))
            state.SkipWithError("file not read");
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
