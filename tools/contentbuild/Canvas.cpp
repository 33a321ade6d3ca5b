/*
 * Pixel drawing for generated pictures: each shape works out a coverage per pixel and hands it to
 * Blend, which composites a straight-alpha colour over the pixel, while FillRect and Set overwrite
 * pixels. Resized and AtTextureSize resample a finished picture, and the writers pass the
 * encoder's bytes to WriteEncodedFile, which treats empty bytes as a failed encoding. The noise
 * draws its corner values from a seeded integer hash, so the same seed gives the same texture.
 */
#include "Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "ContentFile.h"
#include "tools/common/ImageEncode.h"

namespace contentbuild
{

namespace
{

// One 8-bit channel of a packed colour: shift 24 is alpha, 16 red, 8 green, 0 blue.
std::uint32_t Channel(std::uint32_t argb, int shift)
{
    return (argb >> shift) & 0xFFu;
}

// A hash of a lattice point, 0..1, from the seed: the value noise's corner values.
float Lattice(std::uint32_t seed, int x, int y)
{
    // The seed and both coordinates are mixed by multiplies and xor-shifts; only the low 16 bits
    // are kept and scaled, so the result lies in 0..1 inclusive.
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

} // namespace

std::uint32_t LerpColor(std::uint32_t a, std::uint32_t b, float t)
{
    // Clamping t keeps every channel between its two ends, so the min below only guards rounding.
    t = std::clamp(t, 0.0f, 1.0f);
    std::uint32_t out = 0;
    // Alpha is mixed like the colour channels; for example 0xFF000000 to 0xFFFFFFFF at t = 0.5
    // gives 127.5 per channel, rounded to 0xFF808080.
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float ca = static_cast<float>(Channel(a, shift));
        const float cb = static_cast<float>(Channel(b, shift));
        const auto c = static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t));
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// A width or height under 1 becomes 1, so Index and At always have at least one pixel to address.
CCanvas::CCanvas(int width, int height, std::uint32_t argb)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), argb)
{
}

void CCanvas::Set(int x, int y, std::uint32_t argb)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[Index(x, y)] = argb;
}

void CCanvas::Blend(int x, int y, std::uint32_t argb, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // The source alpha is scaled by the clamped coverage, so a coverage above 1 from a caller
    // counts as full.
    const float alpha = static_cast<float>(Channel(argb, 24)) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    std::uint32_t& dst = m_pixels[Index(x, y)];
    const float dstAlpha = static_cast<float>(Channel(dst, 24)) / 255.0f;
    // Source-over with straight (unpremultiplied) colours: for an opaque source at coverage 0.5
    // over an opaque pixel, outAlpha is 1 and each channel is the even mix of the two.
    const float outAlpha = alpha + dstAlpha * (1.0f - alpha);
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(outAlpha * 255.0f)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const float src = static_cast<float>(Channel(argb, shift));
        const float old = static_cast<float>(Channel(dst, shift));
        // The colour is divided back out of the combined alpha; when nothing is covered (outAlpha
        // 0) the pixel becomes clear black.
        const float mixed =
            outAlpha > 0.0f ? (src * alpha + old * dstAlpha * (1.0f - alpha)) / outAlpha : 0.0f;
        out |= std::min(static_cast<std::uint32_t>(std::lround(mixed)), 255u) << shift;
    }
    dst = out;
}

void CCanvas::FillRect(int x, int y, int w, int h, std::uint32_t argb)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // A negative or zero w or h leaves x1 <= x0 or y1 <= y0, so nothing is filled.
    const int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            m_pixels[Index(px, py)] = argb;
}

void CCanvas::VerticalGradient(std::uint32_t top, std::uint32_t bottom)
{
    for (int y = 0; y < m_height; ++y)
    {
        // t runs from 0 on the top row to 1 on the bottom row; a one-row picture takes the top
        // colour.
        const float t = m_height > 1 ? static_cast<float>(y) / static_cast<float>(m_height - 1) : 0.0f;
        FillRect(0, y, m_width, 1, LerpColor(top, bottom, t));
    }
}

void CCanvas::FillCircle(float cx, float cy, float radius, std::uint32_t argb)
{
    // The box reaches one pixel beyond the radius so the antialiased rim is never cut off; Blend
    // drops pixels outside the picture.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1.0f));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1.0f));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1.0f));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1.0f));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            // Coverage falls linearly with the distance of the pixel centre: with radius 2, a
            // centre 2 away gets 0.5, one 2.5 away gets nothing, and anything within 1.5 is full
            // after Blend's clamp.
            const float coverage = radius + 0.5f - std::sqrt(dx * dx + dy * dy);
            if (coverage > 0.0f)
                Blend(x, y, argb, coverage);
        }
}

void CCanvas::FillRadialGlow(float cx, float cy, int radius, std::uint32_t centre, std::uint32_t rim)
{
    // Circles go from the largest to the smallest, each blended over the last, so the colour moves
    // from the rim colour at the outside to nearly the centre colour in the middle; a radius under
    // 1 draws nothing.
    for (int r = radius; r >= 1; --r)
        FillCircle(cx, cy, static_cast<float>(r),
                   LerpColor(centre, rim, static_cast<float>(r) / static_cast<float>(radius)));
}

void CCanvas::FrameRect(int x, int y, int w, int h, int thickness, std::uint32_t argb)
{
    // The four strips overlap at the corners and replace what was there, so the overlap does no
    // harm.
    FillRect(x, y, w, thickness, argb);
    FillRect(x, y + h - thickness, w, thickness, argb);
    FillRect(x, y, thickness, h, argb);
    FillRect(x + w - thickness, y, thickness, h, argb);
}

void CCanvas::Noise(std::uint32_t seed, int cell, std::uint32_t argb, float strength)
{
    cell = std::max(cell, 1);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            // With cell 8, x = 12 lies in cell 1 at fraction 0.5, and the smoothstep below leaves
            // 0.5 there while flattening the slope at the cell edges.
            const int gx = x / cell, gy = y / cell;
            const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
            const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
            const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
            // Bilinear mix of the four lattice corners of the cell, first across each row, then
            // between the rows.
            const float top =
                Lattice(seed, gx, gy) + (Lattice(seed, gx + 1, gy) - Lattice(seed, gx, gy)) * sx;
            const float bottom =
                Lattice(seed, gx, gy + 1) + (Lattice(seed, gx + 1, gy + 1) - Lattice(seed, gx, gy + 1)) * sx;
            Blend(x, y, argb, (top + (bottom - top) * sy) * strength);
        }
}

void CCanvas::FillBelow(const std::function<float(float x)>& surface, std::uint32_t argb)
{
    for (int x = 0; x < m_width; ++x)
    {
        const float top = surface(static_cast<float>(x) + 0.5f);
        // A surface above the picture starts at row 0; one below it fills nothing.
        const int first = std::max(static_cast<int>(std::floor(top)), 0);
        // For a top of 10.25, row 10 gets coverage 0.75 and every row further down clamps to 1.
        for (int y = first; y < m_height; ++y)
            Blend(x, y, argb, std::clamp(static_cast<float>(y + 1) - top, 0.0f, 1.0f));
    }
}

void CCanvas::FillPolygon(const std::vector<float>& points, std::uint32_t argb)
{
    // A trailing odd coordinate is ignored; fewer than three points draw nothing.
    const std::size_t count = points.size() / 2;
    if (count < 3)
        return;
    float left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (std::size_t i = 1; i < count; ++i)
    {
        left = std::min(left, points[2 * i]);
        right = std::max(right, points[2 * i]);
        top = std::min(top, points[2 * i + 1]);
        bottom = std::max(bottom, points[2 * i + 1]);
    }
    // Even-odd rule: a sample is inside when a ray to its right crosses the outline an odd number of
    // times.
    const auto inside = [&points, count](float px, float py)
    {
        bool in = false;
        for (std::size_t i = 0, j = count - 1; i < count; j = i++)
        {
            const float xi = points[2 * i], yi = points[2 * i + 1];
            const float xj = points[2 * j], yj = points[2 * j + 1];
            // The edge counts only when it straddles the sample's height, which also means yj
            // differs from yi, so the division never divides by zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    };
    // The scan box is the polygon's bounds clipped to the picture; pixels no sample hits are left
    // untouched.
    const int x0 = std::max(static_cast<int>(std::floor(left)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(right)), m_width - 1);
    const int y0 = std::max(static_cast<int>(std::floor(top)), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(bottom)), m_height - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f)
                                ? 1
                                : 0;
            if (hits > 0)
                Blend(x, y, argb, static_cast<float>(hits) / 16.0f);
        }
}

CCanvas CCanvas::Resized(int width, int height) const
{
    CCanvas out(width, height);
    // Output pixel centres map to source positions: halving a width of 4 gives sx = 2, so output
    // pixel 0 samples at 0.5, halfway between source pixels 0 and 1.
    const float sx = static_cast<float>(m_width) / static_cast<float>(width);
    const float sy = static_cast<float>(m_height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float fx =
                std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(m_width - 1));
            const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                        static_cast<float>(m_height - 1));
            // The position is clamped to the last pixel, so x1 and y1 repeat the edge pixel
            // instead of reading outside.
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            const int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
            const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            const std::uint32_t corners[4] = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
            const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float alpha = 0.0f, rgb[3] = {0.0f, 0.0f, 0.0f};
            for (int i = 0; i < 4; ++i)
            {
                // Each corner's colour is weighted by its alpha too, so clear corners add no
                // colour and the result is divided by the total alpha afterwards.
                const float a = static_cast<float>(Channel(corners[i], 24)) * weights[i];
                alpha += a;
                for (int c = 0; c < 3; ++c)
                    rgb[c] += static_cast<float>(Channel(corners[i], 16 - 8 * c)) * a;
            }
            std::uint32_t argb = static_cast<std::uint32_t>(std::lround(alpha)) << 24;
            // When every corner is clear the colour channels stay 0.
            for (int c = 0; c < 3 && alpha > 0.0f; ++c)
                argb |= static_cast<std::uint32_t>(std::clamp(std::lround(rgb[c] / alpha), 0L, 255L))
                        << (16 - 8 * c);
            out.Set(x, y, argb);
        }
    return out;
}

CCanvas CCanvas::AtTextureSize() const
{
    // For example 100 x 64 becomes 128 x 64; a picture already at power-of-two sizes comes back as
    // a copy.
    const int width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(m_width)));
    const int height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(m_height)));
    if (width == m_width && height == m_height)
        return *this;
    return Resized(width, height);
}

bool CCanvas::WritePng(const std::filesystem::path& path) const
{
    // An encoder that fails gives empty bytes, which WriteEncodedFile reports with the format's
    // name.
    return WriteEncodedFile(path, toolkit::EncodePng(m_width, m_height, m_pixels.data()), "PNG");
}

bool CCanvas::WriteJpeg(const std::filesystem::path& path, int quality) const
{
    return WriteEncodedFile(path, toolkit::EncodeJpeg(m_width, m_height, m_pixels.data(), quality), "JPEG");
}

bool DrawPictures(const std::filesystem::path& folder, std::initializer_list<SPicture> pictures)
{
    // Pictures are drawn and written one at a time; the first that fails stops the rest, and files
    // already written stay.
    for (const SPicture& picture : pictures)
        if (!picture.draw().WritePng(folder / picture.file))
            return false;
    return true;
}

} // namespace contentbuild
