/*
 * Builds the 256-entry CRC table at compile time and uses it for one lookup per byte. The scramble
 * is a separate in-place XOR pass that shares nothing with the CRC code.
 */
#include "core/GData.h"

#include <array>

namespace GE20
{

namespace
{

constexpr std::array<DWORD, 256> MakeCrcTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD i = 0; i < 256; ++i)
    {
        DWORD value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<DWORD, 256> kCrcTable = MakeCrcTable();

} // namespace

bool GEData_Scramble(void* pData, int nLength)
{
    // A negative length has no bytes to XOR and is no refusal.
    if (!pData || nLength == 0)
        return false;
    BYTE* pBytes = static_cast<BYTE*>(pData);
    for (int i = 0; i < nLength; ++i)
        pBytes[i] ^= GE_DATA_SCRAMBLE_MASK;
    return true;
}

DWORD GEData_Crc32(const void* pData, int nLength)
{
    if (!pData || nLength <= 0)
        return 0;
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    DWORD crc = 0xFFFFFFFFu;
    for (int i = 0; i < nLength; ++i)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ pBytes[i]) & 0xFF];
    return ~crc;
}

} // namespace GE20
