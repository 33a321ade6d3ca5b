#pragma once
// CGBuffer: a byte block holding a whole file in memory (text tables, scrambled twins). A loaded
// block is followed by four zero bytes, so it reads as a terminated 8-bit or UTF-16 text.

#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

class CGBuffer
{
public:
    CGBuffer();
    ~CGBuffer();
    CGBuffer(const CGBuffer&) = delete;
    CGBuffer& operator=(const CGBuffer&) = delete;

    // Frees the block: data null, size and capacity 0.
    void Free();
    // Size n. A block of at least n bytes is kept with its contents; otherwise a new block of
    // exactly n bytes replaces it (contents lost). False when n is negative or the allocation failed
    // (the buffer is then empty).
    bool Resize(int n);
    // Reads a whole open file from its current position: the block is file size + 4 bytes, all
    // zero behind the data. True only when exactly the file size was read; false for a closed file,
    // an empty one, one too large for the block or a failed allocation or read.
    bool LoadFile(CGFile& file);

    BYTE* GetData() const { return m_pData; }
    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nCapacity; }

private:
    BYTE* m_pData;
    int m_nSize;
    int m_nCapacity;
};

} // namespace GE20
