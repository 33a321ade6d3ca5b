#pragma once
// Writing a whole file so that a failed write never leaves a half-written file where a good one
// stood: the bytes go to "<path>.tmp", which is then renamed over the path.

#include <cstddef>
#include <string>

namespace toolkit
{

// False, with the reason in error, when the file could not be written whole.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error);

} // namespace toolkit
