#pragma once
// CGImg8: an 8-bit single-channel map in main memory (width x height bytes, row by row). It carries
// the coverage arithmetic of the cleaning game: rectangles filled into a map, brush stamps added with
// saturation, the mean coverage. The renderer makes one from an image's luminance and copies one into
// a texture's alpha.

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

// A rectangle of map pixels: top-left corner and size.
struct SGImgRect
{
    int x;
    int y;
    int nWidth;
    int nHeight;
};

class CGImg8 : public CRefCounter
{
public:
    CGImg8() = default;
    ~CGImg8() override;
    CGImg8(const CGImg8&) = delete;
    CGImg8& operator=(const CGImg8&) = delete;

    // Frees the old bytes; false when width x height is not positive; otherwise zeroed bytes.
    bool Create(int nWidth, int nHeight);

    // The byte at (x, y); null outside the map or without bytes.
    BYTE* GetPixelPtr(int x, int y);
    BYTE* GetPixels() { return m_pBytes; }
    const BYTE* GetPixels() const { return m_pBytes; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    const CGString& GetName() const { return m_strName; }
    void SetName(const WCHAR* pszName) { m_strName.Assign(pszName); }

    // Sets every byte of the rectangle's intersection with the map (the whole map without a
    // rectangle) to the value. False without bytes, with a side of the map not positive, or when the
    // intersection is empty.
    bool FillRect(const SGImgRect* pRect, BYTE value);
    // Adds the stamp, its top-left corner at (x, y), with saturation at 255. Answers the share of the
    // stamp that was not yet covered: the sum of (stamp - map) over the pixels where the stamp exceeds
    // the map, divided by the sum of those stamp bytes; 0 without a stamp or bytes, for a corner past
    // the map's right or bottom edge or when nothing overlaps. When no stamp byte exceeds its map byte
    // the answer is 0/0, not a number: callers count only answers above 0.
    float AddStamp(int x, int y, const CGImg8* pStamp);
    // The mean byte value as a share of 255 (0/0 for an empty map).
    float GetAverage() const;

private:
    friend void GEImg_FreePixels(CGImg8* pImg);

    int m_nWidth = 0;
    int m_nHeight = 0;
    BYTE* m_pBytes = nullptr;
    CGString m_strName;
};

// Clears the name, frees the bytes, width and height 0. Nothing for null.
void GEImg_FreePixels(CGImg8* pImg);

} // namespace GE20
