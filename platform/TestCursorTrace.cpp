/*
 * Appends a line to the file named by GE_TEST_CURSOR_TRACE each time the cursor picture differs
 * from the last one written. Pictures are told apart by a 32-bit FNV-1a hash. The file is opened
 * in append mode for each line and closed again.
 */
#include "platform/TestCursorTrace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/TestClock.h"

namespace
{

constexpr std::uint32_t FNV_OFFSET = 2166136261u;
constexpr std::uint32_t FNV_PRIME = 16777619u;

void Mix(std::uint32_t& hash, const unsigned char* pBytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        hash = (hash ^ pBytes[i]) * FNV_PRIME;
}

struct Trace
{
    std::mutex lock;
    // Read once, when State() first builds the trace.
    const char* path = std::getenv("GE_TEST_CURSOR_TRACE");
    bool written = false;
    // last starts at 0, so the written flag keeps a first picture that hashes to 0 from being
    // taken for a repeat.
    std::uint32_t last = 0;
};

Trace& State()
{
    static Trace trace;
    return trace;
}

} // namespace

std::uint32_t TestCursorTrace_Fingerprint(const void* pBgra, int width, int height, std::size_t pitch)
{
    std::uint32_t hash = FNV_OFFSET;
    const int size[2] = {width, height};
    // The two ints are hashed in the machine's byte order, so the same pixels in another shape
    // hash differently.
    Mix(hash, reinterpret_cast<const unsigned char*>(size), sizeof(size));
    const auto* pRow = static_cast<const unsigned char*>(pBgra);
    for (int y = 0; y < height; ++y, pRow += pitch)
        Mix(hash, pRow, static_cast<std::size_t>(width) * 4);
    return hash;
}

void TestCursorTrace_Picture(const void* pBgra, int width, int height, std::size_t pitch)
{
    Trace& trace = State();
    if (!trace.path || !trace.path[0] || !pBgra || width <= 0 || height <= 0)
        return;
    const std::uint32_t fingerprint = TestCursorTrace_Fingerprint(pBgra, width, height, pitch);
    const std::lock_guard<std::mutex> guard(trace.lock);
    // Only consecutive repeats are skipped; a picture that comes back after another one is written
    // again.
    if (trace.written && fingerprint == trace.last)
        return;
    if (std::FILE* file = std::fopen(trace.path, "a"))
    {
        std::fprintf(file, "%lld %08x\n", static_cast<long long>(TestClock_ElapsedMs()), fingerprint);
        std::fclose(file);
        // Set only after a successful write, so if the file cannot be opened, the same picture is
        // tried again next time.
        trace.written = true;
        trace.last = fingerprint;
    }
}
