#pragma once
// Image files in memory to pixels and back: the decode and encode services behind the D3DX image
// functions. Pixels are 32-bit, bytes in the order B, G, R, A (the A8R8G8B8 layout in memory), rows
// top-down with no padding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ImageFileFormat
{
    Unknown,
    Bmp,
    Jpeg,
    Png,
};

struct DecodedImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra; // width * height * 4 bytes
};

struct ImageInfo
{
    int width = 0;
    int height = 0;
    ImageFileFormat format = ImageFileFormat::Unknown;
};

// The format by the file's signature bytes.
ImageFileFormat DetectImageFormat(const void* data, std::size_t size);

// Reads only the header: size and format. False (with a reason in error, when given) for anything
// that is not a well-formed image of a supported format.
bool ReadImageInfo(const void* data, std::size_t size, ImageInfo& info, std::string* error = nullptr);

// Decodes a whole PNG, JPEG or BMP file. False (with a reason) for a bad or truncated file; never
// crashes, and refuses sizes whose pixels would not fit in memory sensibly.
bool DecodeImage(const void* data, std::size_t size, DecodedImage& image, std::string* error = nullptr);

// A 32-bit bottom-up BMP of the given B, G, R, A pixels; pitch is the distance between rows in bytes.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::uint8_t* bgra, std::size_t pitch);
