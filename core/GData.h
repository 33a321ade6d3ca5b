#pragma once
// Byte-level routines for data files: the scrambling of shipped data files and the CRC-32.

#include "platform/WinTypes.h"

namespace GE20
{

// The mask every byte of a scrambled data file is XOR-ed with.
constexpr BYTE GE_DATA_SCRAMBLE_MASK = 0xA3;

// XORs every byte of the block with GE_DATA_SCRAMBLE_MASK in place (the same call scrambles and
// descrambles). False for a null block or a length of 0, which touches nothing; a negative length
// touches nothing either and answers true.
bool GEData_Scramble(void* pData, int nLength);

// The CRC-32 of IEEE 802.3 (reflected, polynomial 0xEDB88320, initial and final XOR 0xFFFFFFFF);
// 0 for null data or a length of 0 or less.
DWORD GEData_Crc32(const void* pData, int nLength);

} // namespace GE20
