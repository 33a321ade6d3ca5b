// Cursors loaded from image files, the current cursor with its display counter, the graphics
// device's hardware cursor, and the mouse position.

#include "platform/WinCursor.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/PathResolver.h"
#include "platform/TestFileTrace.h"
#include "platform/WinWindowSDL.h"

// Holds only a size: the colour bitmap of a cursor, which GetIconInfo hands out and GetObjectW
// reads back.
struct HBITMAP__
{
    LONG width = 0;
    LONG height = 0;
};

// What an HCURSOR points to. The code here only appends loaded cursors to CursorState::loaded, so
// their handles stay valid until exit.
struct HCURSOR__
{
    std::string path;          // resolved file, empty for the system arrow
    SDL_Cursor* sdl = nullptr; // null: SDL's default cursor (also when the video driver has no cursors)
    HBITMAP__ color;
};

namespace
{

// Cursor files larger than this are not cursors.
constexpr long kMaxCursorFileBytes = 4 * 1024 * 1024;

// All cursor state, one copy per process through State(). The arrow is a member, so its address,
// the handle of the system arrow, never changes.
struct CursorState
{
    std::vector<std::unique_ptr<HCURSOR__>> loaded;
    HCURSOR__ arrow;
    HCURSOR current = &arrow;
    // Raised and lowered by ShowCursor; the current cursor is seen only at 0 or more, so two hides
    // need two shows.
    int displayCounter = 0;
    SDL_Cursor* deviceCursor = nullptr;
    bool deviceShown = false;
    HWND mouseWindow = nullptr;
    POINT mouseClient{0, 0};
};

CursorState& State()
{
    static CursorState state;
    return state;
}

// Shows what should be seen: the device cursor, else the current cursor, else nothing.
void Apply()
{
    // Before video is initialised there is nothing to change; the state is kept and the next call
    // to Apply shows it.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    CursorState& s = State();
    if (s.deviceShown && s.deviceCursor)
    {
        SDL_SetCursor(s.deviceCursor);
        SDL_ShowCursor(SDL_ENABLE);
    }
    else if (s.current && s.displayCounter >= 0)
    {
        // A cursor without its own SDL cursor, the system arrow included, shows SDL's default
        // cursor.
        SDL_Cursor* cursor = s.current->sdl ? s.current->sdl : SDL_GetDefaultCursor();
        if (cursor)
            SDL_SetCursor(cursor);
        SDL_ShowCursor(SDL_ENABLE);
    }
    else
    {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    TestFileTrace_Opened(path);
    const Sint64 size = SDL_RWsize(file);
    // An empty file, one whose size SDL cannot tell (negative), or one larger than 4 MiB is
    // refused without being read.
    bool ok = size > 0 && size <= kMaxCursorFileBytes;
    if (ok)
    {
        bytes.resize(static_cast<std::size_t>(size));
        ok = SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(file);
    return ok;
}

HCURSOR LoadCursorFile(LPCWSTR fileName)
{
    if (!fileName)
        return nullptr;
    const std::string path = ResolvePath(fileName);
    CursorState& s = State();
    // A linear search by resolved path, so loading the same file twice answers the handle of the
    // first load.
    for (const auto& cursor : s.loaded)
        if (cursor->path == path)
            return cursor.get();
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return nullptr;
    DecodedImage image;
    std::string error;
    if (!DecodeImage(bytes.data(), bytes.size(), image, &error))
    {
        SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "Cursor \"%s\" is not an image: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto cursor = std::make_unique<HCURSOR__>();
    cursor->path = path;
    cursor->color.width = image.width;
    cursor->color.height = image.height;
    // Without video the handle is still made with its size; it then shows as SDL's default cursor.
    if (WinSDL_InitVideo())
    {
        // A8R8G8B8 pixels, B, G, R, A in memory: SDL's ARGB8888 on a little-endian machine.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            image.bgra.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface)
        {
            // The hot spot is (0, 0), the top-left pixel. If SDL fails to make the cursor, sdl
            // stays null and the default cursor shows.
            cursor->sdl = SDL_CreateColorCursor(surface, 0, 0);
            SDL_FreeSurface(surface);
        }
    }
    s.loaded.push_back(std::move(cursor));
    return s.loaded.back().get();
}

bool IsCursor(HCURSOR cursor)
{
    CursorState& s = State();
    if (cursor == &s.arrow)
        return true;
    for (const auto& loaded : s.loaded)
        if (loaded.get() == cursor)
            return true;
    return false;
}

} // namespace

HCURSOR LoadCursorFromFileW(LPCWSTR fileName)
{
    return LoadCursorFile(fileName);
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_CURSOR || !(flags & LR_LOADFROMFILE))
        return nullptr;
    return LoadCursorFile(name);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CursorState& s = State();
    HCURSOR previous = s.current;
    // A handle not made here, null included, is stored as null, which Apply shows as no cursor
    // unless the device cursor is shown.
    s.current = IsCursor(cursor) ? cursor : nullptr;
    Apply();
    return previous;
}

HCURSOR GetCursor()
{
    return State().current;
}

int ShowCursor(BOOL show)
{
    CursorState& s = State();
    // Example: starting from 0, ShowCursor(FALSE) answers -1 and hides the cursor;
    // ShowCursor(TRUE) then answers 0 and shows it again.
    s.displayCounter += show ? 1 : -1;
    Apply();
    return s.displayCounter;
}

BOOL GetCursorInfo(PCURSORINFO info)
{
    if (!info || info->cbSize != sizeof(CURSORINFO))
        return FALSE;
    const CursorState& s = State();
    info->flags = s.displayCounter >= 0 ? CURSOR_SHOWING : 0;
    info->hCursor = s.current;
    // The position comes from GetCursorPos, so its rules apply: the last move in a known window,
    // otherwise SDL's global mouse.
    GetCursorPos(&info->ptScreenPos);
    return TRUE;
}

BOOL GetIconInfo(HICON icon, PICONINFO info)
{
    if (!info || !icon || !IsCursor(icon))
        return FALSE;
    info->fIcon = FALSE;
    info->xHotspot = 0;
    info->yHotspot = 0;
    info->hbmMask = nullptr;
    // An image of width 0 yields no colour bitmap; the system arrow's width stays 0, so it has
    // none.
    info->hbmColor = icon->color.width > 0 ? &icon->color : nullptr;
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    if (!object || !buffer || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const HBITMAP__* bitmap = static_cast<const HBITMAP__*>(object);
    CursorState& s = State();
    // Only a bitmap that belongs to a known cursor is read; any other pointer answers 0 without
    // being dereferenced.
    bool known = bitmap == &s.arrow.color;
    for (const auto& loaded : s.loaded)
        known = known || bitmap == &loaded->color;
    if (!known)
        return 0;
    BITMAP result{};
    result.bmWidth = bitmap->width;
    result.bmHeight = bitmap->height;
    result.bmWidthBytes = bitmap->width * 4;
    result.bmPlanes = 1;
    result.bmBitsPixel = 32;
    *static_cast<BITMAP*>(buffer) = result;
    return static_cast<int>(sizeof(BITMAP));
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Nothing is freed, because cursor bitmaps belong to their cursors; any non-null object
    // answers TRUE.
    return object ? TRUE : FALSE;
}

void WinCursor_SetDeviceCursor(SDL_Cursor* cursor, bool shown)
{
    CursorState& s = State();
    s.deviceCursor = cursor;
    s.deviceShown = shown;
    Apply();
}

void WinCursor_OnMouseMoved(HWND hwnd, int x, int y)
{
    CursorState& s = State();
    s.mouseWindow = hwnd;
    s.mouseClient = {x, y};
}

// After this, GetCursorPos stops using the remembered position for that window and falls back to
// SDL's global mouse.
void WinCursor_ForgetWindow(HWND hwnd)
{
    CursorState& s = State();
    if (s.mouseWindow == hwnd)
        s.mouseWindow = nullptr;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    CursorState& s = State();
    // Example: a window at (100, 50) with the last move at client (10, 20) answers (110, 70).
    if (SDL_Window* window = WinWindow_GetSDLWindow(s.mouseWindow))
    {
        int wx = 0;
        int wy = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        point->x = wx + s.mouseClient.x;
        point->y = wy + s.mouseClient.y;
        return TRUE;
    }
    // With no mouse window and video not yet initialised, this answers (0, 0) and still returns
    // TRUE.
    int x = 0;
    int y = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GetGlobalMouseState(&x, &y);
    point->x = x;
    point->y = y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    SDL_Window* window = WinWindow_GetSDLWindow(hwnd);
    if (!point || !window)
        return FALSE;
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    // Undoes the sum in GetCursorPos: (110, 70) in a window at (100, 50) becomes (10, 20).
    point->x -= wx;
    point->y -= wy;
    return TRUE;
}
