#pragma once
// CGWorkBudget: the most work one run of a loop may do when data read from a file decides how long the
// loop runs (a pre-simulation of a particle pool, the frames one sprite update passes, a forced run of
// a level). The work is counted in units of the loop's own kind: one particle updated, one frame
// passed, one step run; a step that does nothing else counts one unit.
//
// Ten million units cost about 100 ms for the cheapest of these loops, so a run that costs less than
// that does exactly what its data asks; only a run beyond it, which would stall the game or never end,
// is cut short.
//
// CGWorkMeter: the work done so far on this thread, counted by the loops that do it in the same units.
// A run whose steps are made of other loops (a forced run of a level, whose step ticks frames, objects,
// the children of holders, particle pools and sprite frames, and tries the frames' predicates against
// their objects and variables) reads it around a step to learn the step's real work. What a loop takes
// from a budget is counted on the meter as it is taken, so a loop bounded by a budget counts nothing
// more of its own.

#include <cstdint>

namespace GE20
{

class CGWorkBudget
{
public:
    // Fuzzing builds run every loop of every input many times over: a long run there only costs the
    // fuzzer's time.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    static constexpr std::int64_t UNITS = 100000;
#else
    static constexpr std::int64_t UNITS = 10000000;
#endif

    explicit CGWorkBudget(std::int64_t nUnits = UNITS) : m_nLeft(nUnits) {}

    // Takes the units of one step (at least one) and counts them as work done (CGWorkMeter). False,
    // taking and counting nothing, when they are more than is left: the step is not to be run.
    bool Take(std::int64_t nUnits);

    // Takes the units a step has done (at least one), whatever is left. False once nothing is left: no
    // further step is to be run. The units are those the step's own loops have counted on the meter
    // already (a forced run spends what the meter read around its step), so they are not counted again.
    bool Spend(std::int64_t nUnits)
    {
        m_nLeft -= nUnits > 1 ? nUnits : 1;
        return m_nLeft > 0;
    }

    // How many steps of nUnitsPerStep units each (at least one) the budget holds.
    std::int64_t StepsOf(std::int64_t nUnitsPerStep) const
    {
        return m_nLeft / (nUnitsPerStep > 1 ? nUnitsPerStep : 1);
    }

private:
    std::int64_t m_nLeft;
};

class CGWorkMeter
{
public:
    // Counts work done: a level step, a frame ticked, an object visited by a tick walk or ticked, a
    // particle record updated, a sprite frame passed, a predicate tried, an object or variable passed
    // by a look-up by name.
    static void Count(std::int64_t nUnits) { s_nUnits += nUnits; }
    static std::int64_t Read() { return s_nUnits; }

private:
    static inline thread_local std::int64_t s_nUnits = 0;
};

inline bool CGWorkBudget::Take(std::int64_t nUnits)
{
    const std::int64_t n = nUnits > 1 ? nUnits : 1;
    if (n > m_nLeft)
        return false;
    m_nLeft -= n;
    CGWorkMeter::Count(n);
    return true;
}

} // namespace GE20
