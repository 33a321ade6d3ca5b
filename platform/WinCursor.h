#pragma once
// The mouse cursor of the window layer: cursors loaded from files, the current cursor with its display
// counter, and the mouse position.
//
// Cursor files are images: LoadCursorFromFileW and LoadImageW (IMAGE_CURSOR, LR_LOADFROMFILE) read
// any PNG, JPEG or BMP file, whatever its extension, as a colour cursor with its hot spot at the
// top-left pixel. The original platform's own cursor formats (".cur", ".ani") are not read: such a file
// answers null, so the game ships its cursors as PNG images.
//
// What is seen on screen: the graphics device's hardware cursor while the device shows one, else the
// current cursor (SetCursor) while the display counter (ShowCursor) is 0 or more; otherwise none.
// Until SetCursor is called the current cursor is the system arrow.

#include "platform/WinMessages.h"
#include "platform/WinTypes.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;

struct CURSORINFO
{
    DWORD cbSize; // set by the caller to sizeof(CURSORINFO)
    DWORD flags;  // CURSOR_SHOWING while the display counter is 0 or more
    HCURSOR hCursor;
    POINT ptScreenPos;
};
using PCURSORINFO = CURSORINFO*;

struct ICONINFO
{
    BOOL fIcon; // FALSE for a cursor
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

HCURSOR LoadCursorFromFileW(LPCWSTR fileName);
// Only IMAGE_CURSOR with LR_LOADFROMFILE loads anything (the size is the image's); null otherwise.
// Cursors are cached by file: a second load answers the same handle, and cursors stay until exit.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);

// Answers the previous cursor; null hides the cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Raises (TRUE) or lowers the display counter and answers its new value.
int ShowCursor(BOOL show);
BOOL GetCursorInfo(PCURSORINFO info);
// Hot spot and bitmaps of a cursor. The bitmaps belong to the cursor: DeleteObject of them does
// nothing.
BOOL GetIconInfo(HICON icon, PICONINFO info);
// BITMAP of a cursor's bitmap: its width and height, 32 bits per pixel; answers the bytes written.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
BOOL DeleteObject(HGDIOBJ object);

// The mouse position in screen pixels, and its conversion to a window's client pixels.
BOOL GetCursorPos(LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
