#pragma once
// Reading a whole file, and writing one so that a failed write never leaves a half-written file where a
// good one stood: the bytes go to "<path>.tmp", which is then renamed over the path.

#include <cstddef>
#include <string>

namespace toolkit
{

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// False, with the reason in error, when the file could not be written whole.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error);

} // namespace toolkit
