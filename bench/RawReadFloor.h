#pragma once
// The floor that loading benchmarks set their figure beside: the same file read whole into a buffer,
// once per iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/GBuffer.h"
#include "core/GFile.h"

// One read of the whole file into a buffer; false when it could not be read.
inline bool RawRead(const std::u16string& path)
{
    GE20::CGBuffer buffer;
    GE20::CGFile in;
    in.Open(path.c_str(), GENERIC_READ);
    const bool read = buffer.LoadFile(in);
    benchmark::DoNotOptimize(buffer.GetData());
    return read;
}

inline void RunRawRead(benchmark::State& state, const std::u16string& path, std::int64_t bytes)
{
    for (auto _ : state)
        if (!RawRead(path))
            state.SkipWithError("file not read");
    state.SetBytesProcessed(state.iterations() * bytes);
}
