/*
 * Manages a 32-bit image's pixel buffer, which is allocated with calloc and released with free by
 * the destructor, Create, Read and GEImg_FreePixels. Read takes the header, checks that the pixels
 * fit in the rest of the file, then allocates through Create and fills the buffer in one read.
 * GetPixels hides the buffer whenever a side is not positive.
 */
#include "render/GImg32.h"

#include <cstdint>
#include <cstdlib>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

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
    // Each pixel is four bytes, so this test keeps count * 4 within size_t.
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
    if (!GERecord_ReadInt(file, m_nWidth) || !GERecord_ReadInt(file, m_nHeight) ||
        !GERecord_ReadInt(file, present))
        return false;
    if (present == 0 || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    // The pixels must be in the file before they are allocated.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(m_nWidth) * static_cast<std::uint64_t>(m_nHeight) * 4;
    // Example: a 1000 x 1000 header needs 4,000,000 bytes, so with fewer bytes left in the file
    // Read fails before allocating anything.
    if (static_cast<std::int64_t>(bytes) > file.GetRemaining() || bytes > 0xFFFFFFFFu)
        return false;
    if (!Create(m_nWidth, m_nHeight))
        return false;
    if (file.Read(static_cast<DWORD>(bytes), m_pPixels) != bytes)
    {
        // After a short read the buffer is freed, but width and height keep the header's values.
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
