#include "render/GImg32.h"

#include <cstdint>
#include <cstdlib>

#include "core/GFile.h"
#include "platform/WinFile.h"

namespace GE20
{

namespace
{

// Bytes from the file pointer to the end of the file; 0 when either cannot be read.
std::uint64_t RemainingBytes(CGFile& file)
{
    LONG high = 0;
    const DWORD low = SetFilePointer(file.GetHandle(), 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER)
        return 0;
    const std::uint64_t position = (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low;
    DWORD sizeHigh = 0;
    const DWORD sizeLow = GetFileSize(file.GetHandle(), &sizeHigh);
    if (sizeLow == INVALID_FILE_SIZE)
        return 0;
    const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    return size > position ? size - position : 0;
}

bool ReadInt32(CGFile& file, int& value)
{
    std::int32_t v = 0;
    if (file.Read(4, &v) != 4)
        return false;
    value = v;
    return true;
}

} // namespace

CGImg32::~CGImg32()
{
    std::free(m_pPixels);
}

void GEImg_FreePixels(CGImg32* pImg)
{
    if (!pImg)
        return;
    pImg->m_strName.FreeBuffer();
    std::free(pImg->m_pPixels);
    pImg->m_pPixels = nullptr;
    pImg->m_nWidth = 0;
    pImg->m_nHeight = 0;
}

bool CGImg32::Create(int nWidth, int nHeight)
{
    std::free(m_pPixels);
    m_pPixels = nullptr;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    const std::uint64_t count = static_cast<std::uint64_t>(nWidth) * static_cast<std::uint64_t>(nHeight);
    if (count > SIZE_MAX / 4)
        return false;
    m_pPixels = static_cast<DWORD*>(std::calloc(static_cast<std::size_t>(count), 4));
    return m_pPixels != nullptr;
}

bool CGImg32::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::free(m_pPixels);
    m_pPixels = nullptr;
    int present = 0;
    if (!ReadInt32(file, m_nWidth) || !ReadInt32(file, m_nHeight) || !ReadInt32(file, present))
        return false;
    if (present == 0 || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    // The pixels must be in the file before they are allocated.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(m_nWidth) * static_cast<std::uint64_t>(m_nHeight) * 4;
    if (bytes > RemainingBytes(file) || bytes > 0xFFFFFFFFu)
        return false;
    if (!Create(m_nWidth, m_nHeight))
        return false;
    if (file.Read(static_cast<DWORD>(bytes), m_pPixels) != bytes)
    {
        std::free(m_pPixels);
        m_pPixels = nullptr;
        return false;
    }
    return true;
}

DWORD* CGImg32::GetPixels()
{
    return (m_nWidth > 0 && m_nHeight > 0) ? m_pPixels : nullptr;
}

const DWORD* CGImg32::GetPixels() const
{
    return (m_nWidth > 0 && m_nHeight > 0) ? m_pPixels : nullptr;
}

} // namespace GE20
