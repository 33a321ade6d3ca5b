/*
 * Reads a little-endian int32 from a CGFile, and measures the bytes from the file pointer to the
 * end of the file through the Win32 handle the file exposes.
 */
#include "render/FontFileRead.h"

#include "core/GFile.h"
#include "platform/WinFile.h"

namespace GE20
{

bool GEFontFile_ReadInt32(CGFile& file, int& nValue)
{
    std::uint8_t bytes[4] = {};
    if (file.Read(4, bytes) != 4)
        return false;
    // Byte 0 is the least significant, so bytes 01 00 00 00 give 1, and FF FF FF FF gives -1 after
    // the signed cast.
    const std::uint32_t v =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    nValue = static_cast<std::int32_t>(v);
    return true;
}

std::uint64_t GEFontFile_RemainingBytes(CGFile& file)
{
    if (!file.IsOpen())
        return 0;
    LONG high = 0;
    // Moving by 0 from FILE_CURRENT leaves the pointer in place and reports its position, with the
    // upper half in high.
    const DWORD low = SetFilePointer(file.GetHandle(), 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER)
        return 0;
    const std::uint64_t position = (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low;
    DWORD sizeHigh = 0;
    const DWORD sizeLow = GetFileSize(file.GetHandle(), &sizeHigh);
    if (sizeLow == INVALID_FILE_SIZE)
        return 0;
    const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    // A pointer at or past the end gives 0.
    return size > position ? size - position : 0;
}

} // namespace GE20
