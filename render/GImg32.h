#pragma once
// CGImg32: a 32-bit image in main memory (the atlas of an image font), which the renderer turns into a
// texture. Pixels are width x height 32-bit values, row by row, bytes in the order blue, green, red,
// alpha (the A8R8G8B8 layout). The name is the texture cache's key when the image becomes a shared
// texture.
//
// Record in a stream (little-endian): int32 width, int32 height, int32 pixels-present word (0: none),
// then width x height x 4 bytes of pixels.

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

class CGImg32 : public CRefCounter
{
public:
    CGImg32() = default;
    ~CGImg32() override;
    CGImg32(const CGImg32&) = delete;
    CGImg32& operator=(const CGImg32&) = delete;

    // Frees the old pixels; false when width x height is not positive (or too large to hold);
    // otherwise width x height zeroed pixels.
    bool Create(int nWidth, int nHeight);
    // Reads a record. False when the file is not open, the presence word is 0 (width and height are
    // set all the same), a side is not positive, the pixels would run past the end of the file, or the
    // pixels cannot be read. The old pixels are freed first.
    bool Read(CGFile& file);

    // The pixels; null when there are none or a side is not positive.
    DWORD* GetPixels();
    const DWORD* GetPixels() const;
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    const CGString& GetName() const { return m_strName; }
    void SetName(const WCHAR* pszName) { m_strName.Assign(pszName); }

private:
    friend void GEImg_FreePixels(CGImg32* pImg);

    int m_nWidth = 0;
    int m_nHeight = 0;
    DWORD* m_pPixels = nullptr;
    CGString m_strName;
};

// Clears the name, frees the pixels, width and height 0. Nothing for null.
void GEImg_FreePixels(CGImg32* pImg);

} // namespace GE20
