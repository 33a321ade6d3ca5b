#pragma once
// Sides of a benchmark that take turns in one process: every iteration runs one turn of each side (a
// few frames, finished on the GPU) and times it, so that a busy machine slows them alike. The figures
// are medians over the rounds, which leave out the rounds another process disturbed: each side's rate,
// and the first side's speed as a share of each other side's (1.0: as fast; above: faster).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Bench
{

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

struct Side
{
    std::string name;
    // One turn: its frames, then a wait until the GPU is done with them.
    std::function<void()> turn;
    // Run after the turn, untimed (what the turn made is let go of); may be empty.
    std::function<void()> after = {};
};

// Counters: "<side>_per_s" (itemsPerTurn per second) and "<first>/<side>" for every other side.
inline void RunInterleaved(benchmark::State& state, const std::vector<Side>& sides, double itemsPerTurn)
{
    std::vector<std::vector<double>> rates(sides.size());
    std::vector<std::vector<double>> shares(sides.size());
    for (auto _ : state)
    {
        std::vector<double> seconds(sides.size());
        for (std::size_t s = 0; s < sides.size(); ++s)
        {
            const auto start = std::chrono::steady_clock::now();
            sides[s].turn();
            seconds[s] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rates[s].push_back(itemsPerTurn / seconds[s]);
            if (sides[s].after)
                sides[s].after();
        }
        for (std::size_t s = 1; s < sides.size(); ++s)
            shares[s].push_back(seconds[s] / seconds[0]);
    }
    for (std::size_t s = 0; s < sides.size(); ++s)
    {
        state.counters[sides[s].name + "_per_s"] = Median(rates[s]);
        if (s > 0)
            state.counters[sides[0].name + "/" + sides[s].name] = Median(shares[s]);
    }
}

} // namespace Bench
