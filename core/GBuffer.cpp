/*
 * Owns one heap byte block. Resize keeps a block that is already big enough and otherwise replaces
 * it. LoadFile sizes the block to the file plus four bytes, zeroes all of it, sets the visible
 * size back to the file length and reads the file into it.
 */
#include "core/GBuffer.h"

#include <climits>
#include <cstring>
#include <new>

#include "core/GFile.h"

namespace GE20
{

namespace
{

// The largest file a buffer takes: the block also holds the four terminating zero bytes, and
// sizes are int32.
constexpr DWORD kMaxFileSize = static_cast<DWORD>(INT_MAX) - 4;

} // namespace

CGBuffer::CGBuffer() : m_pData(nullptr), m_nSize(0), m_nCapacity(0) {}

CGBuffer::~CGBuffer()
{
    Free();
}

void CGBuffer::Free()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}

bool CGBuffer::Resize(int n)
{
    if (n < 0)
        return false;
    // Shrinking keeps both block and bytes: capacity 100 and Resize(10) gives size 10, capacity
    // 100.
    if (m_pData && m_nCapacity >= n)
    {
        m_nSize = n;
        return true;
    }
    // The old block is freed before the new one is allocated, so contents are never copied and a
    // failed allocation leaves the buffer empty.
    Free();
    if (n == 0)
        return true;
    m_pData = new (std::nothrow) BYTE[static_cast<std::size_t>(n)];
    if (!m_pData)
        return false;
    m_nSize = n;
    m_nCapacity = n;
    return true;
}

bool CGBuffer::LoadFile(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    DWORD dwHigh = 0;
    const DWORD dwSize = GetFileSize(file.GetHandle(), &dwHigh);
    // GetFileSize reports the whole length, not the length left, so the read can only match it
    // when the file pointer is at the start.
    if (dwSize == INVALID_FILE_SIZE || dwHigh != 0 || dwSize == 0 || dwSize > kMaxFileSize)
        return false;
    const int nSize = static_cast<int>(dwSize);
    // Cannot overflow: the size is at most INT_MAX - 4.
    if (!Resize(nSize + 4))
        return false;
    // The whole capacity is cleared, which may exceed the file size plus four when an older,
    // larger block was kept.
    std::memset(m_pData, 0, static_cast<std::size_t>(m_nCapacity));
    m_nSize = nSize;
    return file.Read(dwSize, m_pData) == dwSize;
}

} // namespace GE20
