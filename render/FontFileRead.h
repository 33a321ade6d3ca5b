#pragma once
// Small readers shared by the image-font records: one little-endian int32, and how much of a file is
// left, so that counts are checked against the file before anything is allocated.

#include <cstdint>

namespace GE20
{

class CGFile;

// False when four bytes cannot be read.
bool GEFontFile_ReadInt32(CGFile& file, int& nValue);
// Bytes from the file pointer to the end of the file; 0 when either cannot be read.
std::uint64_t GEFontFile_RemainingBytes(CGFile& file);

} // namespace GE20
