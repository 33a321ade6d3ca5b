// Fuzz target: the image-font file reader (metrics, glyph ranges, atlas), fed whole files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Utf16.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GImg32.h"
#include "render/ImgFont.h"

using namespace GE20;

namespace
{

// Aborts on any broken expectation, so the fuzzer reports the input as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string& FilePath()
{
    // Built once per process and carrying the process id, so fuzzer processes running side by side
    // each write their own file.
    static const std::string path = "/tmp/ge20-fuzz-image-font-" + std::to_string(getpid()) + ".fnt";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a path, so the input goes to a file first; a file that can't be opened or
    // written whole skips the input instead of failing it.
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written)
        return 0;

    CGImgFont* font = new CGImgFont;
    const std::u16string path = Utf8ToUtf16(FilePath());
    const bool loaded = font->LoadFromFile(path.c_str());
    // The file goes right after the load, whether it loaded or not.
    std::remove(FilePath().c_str());
    if (loaded)
    {
        // A loaded font is whole: 16 bytes of metrics and two presence words at least, every range with
        // its glyphs in memory, the codes past them without one, an atlas with all its pixels.
        Check(size >= 24);
        Check(!font->GetName().IsEmpty());
        if (const CFontSymbolsMarkup* markup = font->GetMarkup())
        {
            for (int i = 0; i < markup->GetRangeCount(); ++i)
            {
                const SFontSymbolsRange* range = markup->GetRange(i);
                Check(range != nullptr);
                Check(range->nGlyphCount >= 0 && (range->nGlyphCount == 0 || range->pGlyphs != nullptr));
                // A glyph count read from the file can't claim more glyph bytes than the whole
                // input holds.
                Check(static_cast<std::size_t>(range->nGlyphCount) * sizeof(SFontGlyph) <= size);
                if (range->nGlyphCount > 0)
                {
                    // The volatile read of the last glyph forces the access, so an array shorter
                    // than its count is caught.
                    volatile int sink = range->pGlyphs[range->nGlyphCount - 1].width;
                    (void)sink;
                }
            }
            // Probes codes 0, 97, 194 and so on up to 65475: 676 look-ups across the 16-bit range.
            for (int code = 0; code < 0x10000; code += 97)
                markup->FindGlyph(code);
        }
        if (const CGImg32* atlas = font->GetAtlas())
        {
            Check(atlas->GetWidth() > 0 && atlas->GetHeight() > 0 && atlas->GetPixels() != nullptr);
            // Sizes go to size_t before multiplying, so a large width times height can't overflow
            // an int.
            Check(static_cast<std::size_t>(atlas->GetWidth()) * static_cast<std::size_t>(atlas->GetHeight()) *
                      4 <=
                  size);
            const DWORD* pixels = atlas->GetPixels();
            volatile DWORD sink = pixels[0] ^ pixels[atlas->GetWidth() * atlas->GetHeight() - 1];
            (void)sink;
        }
    }
    else
    {
        // A failed load must leave neither markup nor atlas behind.
        Check(font->GetMarkup() == nullptr && font->GetAtlas() == nullptr);
    }
    font->Release();
    return 0;
}
