#pragma once
// The build folder: test programs live in <build>/tests, beside the game's gfx/, snd/ and fx/ and the
// game itself. Screenshots that tests write for people to look at go to <build>/tests/screenshots.

#include <filesystem>
#include <system_error>

inline std::filesystem::path BuildDir()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
