#pragma once
// CGERInitParams: how the renderer sets up its window and device. The renderer fills the defaults,
// hands the record to the client's IGERenderCallback::GetInitParams, which may change any field, and
// then works from it.

#include "platform/D3D9Types.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERInitParams
{
public:
    DWORD m_dwWndStyle;           // window style in windowed mode
    DWORD m_dwFullScreenWndStyle; // window style in full screen
    int m_nWidth;                 // game space = client area in windowed mode
    int m_nHeight;
    int m_nFullScreenWidth; // display mode wanted in full screen; 0: the desktop's
    int m_nFullScreenHeight;
    D3DFORMAT m_nFullScreenFormat;   // display format wanted in full screen; 0: the desktop's
    D3DFORMAT m_nDepthStencilFormat; // preferred depth-stencil format
    D3DFORMAT m_nTextureFormat;      // copied to the renderer's default texture format
    int m_nTextureFilter;            // copied to the renderer's default image filter
    int m_nBufferCount;              // colour buffers; BackBufferCount = this - 1
    bool m_blWindowed;               // start in a window
    bool m_blWideScreenCorrection;   // pillarbox the game space on wide displays in full screen
    bool m_blCustomMouseCursor;      // draw cursors that have a sprite animation as sprites
    UINT m_nAdapter;                 // adapter ordinal
    DWORD m_dwVSVersion;             // vertex-shader version needed for hardware vertex processing
};

} // namespace GE20
