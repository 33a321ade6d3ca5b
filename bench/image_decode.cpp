// Decode speed of a 1024 x 1024 texture-sized image in each format, and BMP writing of a screenshot.

#include "platform/ImageCodec.h"

#include <benchmark/benchmark.h>
#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <vector>

namespace
{

// Side of the square test image in pixels; each BGRA buffer is kSize * kSize * 4 bytes, 4,194,304
// for 1024.
constexpr int kSize = 1024;

// Smooth gradients with some noise, so that the compressed files are of a realistic size.
std::vector<std::uint8_t> Picture()
{
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kSize) * kSize * 4);
    // A fixed seed makes every call return the same pixels, so the PNG, JPEG and BMP files all
    // hold one image.
    unsigned seed = 1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Linear congruential step that wraps modulo 2^32; seed >> 28 keeps its top four bits,
            // a noise of 0 to 15 added to blue.
            seed = seed * 1103515245u + 12345u;
            std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * kSize + x) * 4];
            // Bytes are in B, G, R, A order; x / 4 runs 0 to 255 and the added noise can wrap past
            // 255 through the cast.
            p[0] = static_cast<std::uint8_t>(x / 4 + (seed >> 28));
            p[1] = static_cast<std::uint8_t>(y / 4);
            p[2] = static_cast<std::uint8_t>((x + y) / 8);
            // Alpha falls from 255 at x = 0 to 0 at x = 1023.
            p[3] = static_cast<std::uint8_t>(255 - x / 4);
        }
    return bgra;
}

// Takes the pixels by value, so the channel swap below leaves the caller's buffer untouched.
std::vector<std::uint8_t> Png(std::vector<std::uint8_t> pixels)
{
    // Swapping bytes 0 and 2 turns BGRA into the RGBA order of SPNG_COLOR_TYPE_TRUECOLOR_ALPHA.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{kSize, kSize, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
    spng_set_ihdr(enc, &ihdr);
    spng_encode_image(enc, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    int error = 0;
    // The encoded buffer is copied into the vector and then freed here with std::free.
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(enc, &size, &error));
    std::vector<std::uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    spng_ctx_free(enc);
    return file;
}

std::vector<std::uint8_t> Jpeg(const std::vector<std::uint8_t>& pixels)
{
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Reads the Picture layout directly as TJPF_BGRA with a row pitch of kSize * 4, using 4:2:0
    // subsampling at quality 90.
    tjCompress2(handle, pixels.data(), kSize, kSize * 4, kSize, TJPF_BGRA, &buffer, &size, TJSAMP_420, 90, 0);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(handle);
    return file;
}

void Decode(benchmark::State& state, const std::vector<std::uint8_t>& file)
{
    for (auto _ : state)
    {
        DecodedImage image;
        if (!DecodeImage(file.data(), file.size(), image))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.bgra.data());
    }
    // Counts decoded output bytes rather than file bytes, so the throughput of the three formats
    // compares directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSize * kSize * 4);
}

void BM_DecodePng(benchmark::State& state)
{
    // A function-local static, so the file is encoded once on first use and outside the timed
    // loop.
    static const std::vector<std::uint8_t> file = Png(Picture());
    Decode(state, file);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state)
{
    static const std::vector<std::uint8_t> file = Jpeg(Picture());
    Decode(state, file);
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeBmp(benchmark::State& state)
{
    static const std::vector<std::uint8_t> pixels = Picture();
    static const std::vector<std::uint8_t> file = EncodeBmp(kSize, kSize, pixels.data(), kSize * 4);
    Decode(state, file);
}
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond);

void BM_EncodeBmpScreenshot(benchmark::State& state)
{
    static const std::vector<std::uint8_t> pixels = Picture();
    for (auto _ : state)
    {
        // An 800 x 600 picture read from the 1024-wide buffer: the stride of kSize * 4 skips 224
        // pixels at the end of each row.
        std::vector<std::uint8_t> file = EncodeBmp(800, 600, pixels.data(), kSize * 4);
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_EncodeBmpScreenshot)->Unit(benchmark::kMicrosecond);

} // namespace
