/*
 * Implements the 8-bit map: a calloc'd byte buffer of width x height, released with free, with
 * fills, saturating stamp additions and a mean. FillRect and AddStamp clip their rectangles
 * against the map in 64-bit arithmetic before touching any byte, so negative corners are cut and
 * int sums cannot wrap.
 */
#include "render/GImg8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace GE20
{

CGImg8::~CGImg8()
{
    std::free(m_pBytes);
}

void GEImg_FreePixels(CGImg8* pImg)
{
    if (!pImg)
        return;
    pImg->m_strName.FreeBuffer();
    std::free(pImg->m_pBytes);
    pImg->m_pBytes = nullptr;
    pImg->m_nWidth = 0;
    pImg->m_nHeight = 0;
}

bool CGImg8::Create(int nWidth, int nHeight)
{
    std::free(m_pBytes);
    m_pBytes = nullptr;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    const std::uint64_t count = static_cast<std::uint64_t>(nWidth) * static_cast<std::uint64_t>(nHeight);
    if (count > SIZE_MAX)
        return false;
    m_pBytes = static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(count), 1));
    return m_pBytes != nullptr;
}

BYTE* CGImg8::GetPixelPtr(int x, int y)
{
    if (!m_pBytes || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return nullptr;
    // The offset is row-major, y * width + x, computed in size_t: (3, 2) in a 10-wide map is byte
    // 23.
    return m_pBytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + x;
}

bool CGImg8::FillRect(const SGImgRect* pRect, BYTE value)
{
    if (!m_pBytes || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    std::int64_t left = 0, top = 0, right = m_nWidth, bottom = m_nHeight;
    if (pRect)
    {
        // Example: on a 10 x 10 map, {-3, 8, 5, 5} clips to columns 0-1 of rows 8-9. A zero or
        // negative width leaves right <= left, so the call returns false.
        left = std::max<std::int64_t>(pRect->x, 0);
        top = std::max<std::int64_t>(pRect->y, 0);
        right = std::min<std::int64_t>(static_cast<std::int64_t>(pRect->x) + pRect->nWidth, m_nWidth);
        bottom = std::min<std::int64_t>(static_cast<std::int64_t>(pRect->y) + pRect->nHeight, m_nHeight);
        if (left >= right || top >= bottom)
            return false;
    }
    for (std::int64_t y = top; y < bottom; ++y)
        std::memset(m_pBytes + y * m_nWidth + left, value, static_cast<std::size_t>(right - left));
    return true;
}

float CGImg8::AddStamp(int x, int y, const CGImg8* pStamp)
{
    // A corner above or left of the map is allowed; only a corner at or past the right or bottom
    // edge returns 0 early.
    if (!pStamp || !pStamp->m_pBytes || !m_pBytes || x >= m_nWidth || y >= m_nHeight)
        return 0.0f;
    // The stamp's columns and rows that fall on the map.
    const std::int64_t firstCol = x < 0 ? -static_cast<std::int64_t>(x) : 0;
    const std::int64_t firstRow = y < 0 ? -static_cast<std::int64_t>(y) : 0;
    const std::int64_t endCol =
        std::min<std::int64_t>(pStamp->m_nWidth, static_cast<std::int64_t>(m_nWidth) - x);
    const std::int64_t endRow =
        std::min<std::int64_t>(pStamp->m_nHeight, static_cast<std::int64_t>(m_nHeight) - y);
    if (firstCol >= endCol || firstRow >= endRow)
        return 0.0f;
    std::uint64_t newSum = 0;
    std::uint64_t stampSum = 0;
    for (std::int64_t sy = firstRow; sy < endRow; ++sy)
    {
        const BYTE* src = pStamp->m_pBytes + sy * pStamp->m_nWidth;
        BYTE* dst = m_pBytes + (sy + y) * m_nWidth;
        for (std::int64_t sx = firstCol; sx < endCol; ++sx)
        {
            BYTE& target = dst[sx + x];
            const unsigned t = target;
            const unsigned r = src[sx];
            // The byte saturates at 255, but wherever the stamp exceeds the map the counted gain
            // is r - t. Map 50 with stamp 80 gives 130 and adds 30 and 80 to the sums; map 200
            // with stamp 100 gives 255 and counts nothing.
            target = static_cast<BYTE>(std::min(t + r, 255u));
            if (r > t)
            {
                newSum += r - t;
                stampSum += r;
            }
        }
    }
    return static_cast<float>(newSum) / static_cast<float>(stampSum);
}

float CGImg8::GetAverage() const
{
    float total = 0.0f;
    if (m_pBytes)
    {
        for (int y = 0; y < m_nHeight; ++y)
        {
            // Each row adds its sum as a share of width * 255, so a full row adds 1.0.
            const BYTE* row = m_pBytes + static_cast<std::size_t>(y) * m_nWidth;
            std::uint64_t sum = 0;
            for (int x = 0; x < m_nWidth; ++x)
                sum += row[x];
            // The row's share is a double, added to the float total in double precision and rounded
            // back once per row.
            total = static_cast<float>(static_cast<double>(total) +
                                       static_cast<double>(sum) / (m_nWidth * 255.0));
        }
    }
    // Dividing the summed row shares by the height gives the mean: rows {255, 255} and {0, 0} give
    // (1.0 + 0.0) / 2 = 0.5.
    return total / static_cast<float>(m_pBytes ? m_nHeight : 0);
}

} // namespace GE20
