#pragma once
// A picture drawn in code for the sample game: 0xAARRGGBB pixels, rows top-down, with the few
// drawing operations generated textures need. Everything is exact integer or float arithmetic with
// no time or address in it, so a picture is the same bytes on every build.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace contentbuild
{

class CCanvas
{
public:
    CCanvas(int width, int height, std::uint32_t argb = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t At(int x, int y) const { return m_pixels[Index(x, y)]; }
    const std::uint32_t* Pixels() const { return m_pixels.data(); }

    // Sets one pixel; outside the picture nothing happens.
    void Set(int x, int y, std::uint32_t argb);
    // Blends a colour over one pixel with its alpha times coverage (0..1).
    void Blend(int x, int y, std::uint32_t argb, float coverage = 1.0f);

    // Fills [x, x + w) x [y, y + h), clipped to the picture; the colour replaces what was there.
    void FillRect(int x, int y, int w, int h, std::uint32_t argb);
    // A vertical gradient over the whole picture, top colour to bottom colour.
    void VerticalGradient(std::uint32_t top, std::uint32_t bottom);
    // A disc blended over the picture with an antialiased one-pixel rim.
    void FillCircle(float cx, float cy, float radius, std::uint32_t argb);
    // A frame of the given thickness inside [x, x + w) x [y, y + h).
    void FrameRect(int x, int y, int w, int h, int thickness, std::uint32_t argb);
    // Blends argb over every pixel with a coverage from a seeded value noise of the given cell size,
    // scaled by strength (0..1): texture for backgrounds.
    void Noise(std::uint32_t seed, int cell, std::uint32_t argb, float strength);
    // A silhouette: every column filled from the height the curve gives for its centre down to the
    // bottom, the edge pixel blended by how much of it lies below the curve (hills, meadows).
    void FillBelow(const std::function<float(float x)>& surface, std::uint32_t argb);
    // A polygon (x, y pairs, in order, either winding) blended over the picture, each pixel by the part
    // of a 4 x 4 grid of its sample points inside.
    void FillPolygon(const std::vector<float>& points, std::uint32_t argb);

    // The picture stretched to the size, sampled bilinearly (colours weighted by their alpha, so that
    // clear pixels leave no dark fringe).
    CCanvas Resized(int width, int height) const;
    // The picture stretched to the nearest power-of-two sizes at or above its own: the renderer pads a
    // texture to such sizes and a quad maps the whole surface, so a picture written this way fills a
    // quad of the size it was drawn at.
    CCanvas AtTextureSize() const;

    // Writes the picture as a PNG file, or as a JPEG file without its alpha (parent folders made);
    // false (after printing why) when it cannot.
    bool WritePng(const std::filesystem::path& path) const;
    bool WriteJpeg(const std::filesystem::path& path, int quality = 92) const;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// Mixes two colours channel by channel, t = 0 gives a, 1 gives b.
std::uint32_t LerpColor(std::uint32_t a, std::uint32_t b, float t);

} // namespace contentbuild
