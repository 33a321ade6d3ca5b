// Runs a fuzz target's entry point over seed files without the fuzzer, as a test: every file under the
// folders given (in name order, sub-folders included) is handed to LLVMFuzzerTestOneInput once, its
// name printed first, so that a seed that takes the target down is named by the test's output.
// Usage: <replay> [--only PREFIX | --skip PREFIX] <folder>...; PREFIX selects seeds by their file name.
// Fails when no seed was run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: replay [--only PREFIX | --skip PREFIX] <folder>...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string_view option;
    std::string prefix;
    int nFirst = 1;
    if (argc > 1 && (std::string_view(argv[1]) == "--only" || std::string_view(argv[1]) == "--skip"))
    {
        if (argc < 3)
            return Usage();
        option = argv[1];
        prefix = argv[2];
        nFirst = 3;
    }
    if (nFirst >= argc)
        return Usage();
    // Absolute: the targets make the logger's work folder current.
    std::vector<fs::path> seeds;
    for (int i = nFirst; i < argc; ++i)
    {
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::absolute(argv[i]), error))
        {
            const std::string name = entry.path().filename().string();
            const bool blPrefixed = name.starts_with(prefix);
            if (entry.is_regular_file() && (option.empty() || blPrefixed == (option == "--only")))
                seeds.push_back(entry.path());
        }
        if (error)
        {
            std::fprintf(stderr, "replay: %s cannot be read: %s\n", argv[i], error.message().c_str());
            return 1;
        }
    }
    std::sort(seeds.begin(), seeds.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& seed : seeds)
    {
        std::printf("%s\n", seed.string().c_str());
        std::fflush(stdout);
        const std::string bytes = fuzz::ReadWhole(seed.string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu seeds run\n", seeds.size());
    return seeds.empty() ? 1 : 0;
}
