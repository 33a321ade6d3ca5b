/*
 * Holds one byte budget for the process, first read from the environment, and draws each write
 * from it; -1 means no cut.
 */
#include "platform/TestWriteCut.h"

#include <unistd.h>

#include <cstdlib>

namespace
{

long long& Budget()
{
    static long long budget = []
    {
        const char* value = std::getenv("GE_TEST_CUT_BYTES");
        if (!value || !value[0])
            return -1LL;
        char* end = nullptr;
        const long long bytes = std::strtoll(value, &end, 10);
        // An unset or empty variable, trailing characters such as "12k", or a negative number
        // leave the cut off.
        return (*end == 0 && bytes >= 0) ? bytes : -1LL;
    }();
    return budget;
}

} // namespace

void TestWriteCut_SetBudget(long long bytes)
{
    Budget() = bytes < 0 ? -1 : bytes;
}

DWORD TestWriteCut_Take(DWORD bytes)
{
    long long& budget = Budget();
    if (budget < 0)
        return bytes;
    // Example: with 10 bytes left, a 25-byte write takes 10 and the budget becomes 0, so every
    // later write takes 0.
    const DWORD taken = budget < bytes ? static_cast<DWORD>(budget) : bytes;
    budget -= taken;
    return taken;
}

void TestWriteCut_EndIfCut(DWORD asked, DWORD taken)
{
    if (taken < asked)
        ::_exit(TESTWRITECUT_EXIT_CODE);
}
