#pragma once
// Mouse cursors of the renderer's cursor table (the table itself and its operations are the
// renderer's: render/GERenderer.h). The game names cursors by id; the table "MouseCur" maps each id to
// a cursor file. A ".png" file becomes a hardware cursor of the device (CGERMouseCursor); any other file
// is loaded as a window-system cursor, and beside it the sprite animation "<file>.sat", which the
// renderer draws at the mouse instead when custom cursors are on.

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/D3D9.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGSpriteAnimation;

// A hardware cursor: its image in a system-memory A8R8G8B8 texture, with the hot spot at the top-left
// pixel.
class CGERMouseCursor : public CRefCounter
{
public:
    CGERMouseCursor(IDirect3DTexture9* pTexture, UINT nWidth, UINT nHeight);
    // Releases the texture.
    ~CGERMouseCursor() override;
    CGERMouseCursor(const CGERMouseCursor&) = delete;
    CGERMouseCursor& operator=(const CGERMouseCursor&) = delete;

    // The cursor of the image file (plain name, else its scrambled twin), or null without a renderer
    // or a name, or when the file does not load.
    static CGERMouseCursor* CreateFromFile(CGERenderer* pRenderer, const WCHAR* pszFileName);
    // Makes it the device's cursor and shows it; false without a device or when the image cannot be
    // reached.
    bool Apply(CGERenderer* pRenderer);

    IDirect3DTexture9* GetTexture() const { return m_pTexture; }
    UINT GetWidth() const { return m_nWidth; }
    UINT GetHeight() const { return m_nHeight; }

private:
    IDirect3DTexture9* m_pTexture;
    UINT m_nWidth;
    UINT m_nHeight;
    UINT m_nHotSpotX = 0;
    UINT m_nHotSpotY = 0;
};

// One line of the cursor table that produced a cursor.
struct SGERCursorEntry
{
    SGERCursorEntry() = default;
    // Releases what the entry holds.
    ~SGERCursorEntry();
    SGERCursorEntry(const SGERCursorEntry&) = delete;
    SGERCursorEntry& operator=(const SGERCursorEntry&) = delete;

    CGString m_strName;
    HCURSOR m_hCursor = nullptr;            // window-system cursor (not owned: the system keeps it)
    CGERMouseCursor* m_pCursor = nullptr;   // one reference held
    CGSpriteAnimation* m_pSprite = nullptr; // one reference held
};

// The order of the table: names unit by unit as unsigned values, case-sensitive. Both arguments point
// at entry pointers.
int GERender_CompareCursorEntries(const void* pKey, const void* pItem);

} // namespace GE20
