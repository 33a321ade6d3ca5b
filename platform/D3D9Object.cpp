// The adapter object: one adapter (the first display), its modes, format checks and capabilities,
// and device creation.

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/D3D9Impl.h"
#include "platform/D3D9Log.h"
#include "platform/TestDesktop.h"
#include "platform/WinWindowSDL.h"

namespace
{

// Depth formats accepted by CheckDeviceFormat (with depth-stencil usage) and by
// CheckDepthStencilMatch.
bool IsDepthFormat(D3DFORMAT format)
{
    return format == D3DFMT_D16 || format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D32;
}

// The only formats accepted as adapter, back-buffer or render-target formats. Textures take any
// format GLFormat_BytesPerPixel knows.
bool IsColorFormat(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

// Copies at most size - 1 characters and always terminates, so long text is cut short; size must
// not be zero.
void CopyText(char* target, std::size_t size, const char* text)
{
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

} // namespace

// Answers null when the caller was built against another SDK version or when SDL video cannot
// start.
IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION || !WinSDL_InitVideo())
        return nullptr;
    return new CGLDirect3D();
}

// Lists display 0's modes as SDL reports them, skipping failed queries and non-positive sizes. It
// keeps one entry per width, height and refresh rate, and reports every mode as X8R8G8B8.
std::vector<D3DDISPLAYMODE> CGLDirect3D::DisplayModes()
{
    std::vector<D3DDISPLAYMODE> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode sdl{};
        if (SDL_GetDisplayMode(0, i, &sdl) != 0 || sdl.w <= 0 || sdl.h <= 0)
            continue;
        D3DDISPLAYMODE mode{static_cast<UINT>(sdl.w), static_cast<UINT>(sdl.h),
                            static_cast<UINT>(sdl.refresh_rate), D3DFMT_X8R8G8B8};
        const bool known = std::any_of(modes.begin(), modes.end(),
                                       [&](const D3DDISPLAYMODE& m) {
                                           return m.Width == mode.Width && m.Height == mode.Height &&
                                                  m.RefreshRate == mode.RefreshRate;
                                       });
        if (!known)
            modes.push_back(mode);
    }
    // Falls back to the desktop mode so the list is not empty when SDL reports no modes; it stays
    // empty only if that query fails too.
    if (modes.empty())
    {
        SDL_DisplayMode sdl{};
        if (SDL_GetDesktopDisplayMode(0, &sdl) == 0 && sdl.w > 0 && sdl.h > 0)
            modes.push_back({static_cast<UINT>(sdl.w), static_cast<UINT>(sdl.h),
                             static_cast<UINT>(sdl.refresh_rate), D3DFMT_X8R8G8B8});
    }
    return modes;
}

HRESULT CGLDirect3D::GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier)
{
    if (adapter != 0 || !identifier)
        return D3DERR_INVALIDCALL;
    // Zeroing first leaves every field not written below (vendor, device and driver numbers) at
    // zero.
    std::memset(identifier, 0, sizeof(*identifier));
    CopyText(identifier->Driver, sizeof(identifier->Driver), "OpenGL 3.3 core");
    std::string description = std::string("OpenGL device on the SDL video driver \"") +
                              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "\"";
    CopyText(identifier->Description, sizeof(identifier->Description), description.c_str());
    CopyText(identifier->DeviceName, sizeof(identifier->DeviceName), "DISPLAY1");
    return D3D_OK;
}

UINT CGLDirect3D::GetAdapterModeCount(UINT adapter, D3DFORMAT format)
{
    // Only X8R8G8B8 has modes. The list is built again on each call, so the count matches
    // EnumAdapterModes only while the display's modes do not change in between.
    if (adapter != 0 || format != D3DFMT_X8R8G8B8)
        return 0;
    return static_cast<UINT>(DisplayModes().size());
}

HRESULT CGLDirect3D::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode)
{
    if (adapter != 0 || !displayMode || format != D3DFMT_X8R8G8B8)
        return D3DERR_INVALIDCALL;
    const std::vector<D3DDISPLAYMODE> modes = DisplayModes();
    // An index past the list, e.g. mode 3 of three modes, is INVALIDCALL.
    if (mode >= modes.size())
        return D3DERR_INVALIDCALL;
    *displayMode = modes[mode];
    return D3D_OK;
}

HRESULT CGLDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != 0 || !mode)
        return D3DERR_INVALIDCALL;
    SDL_DisplayMode sdl{};
    // On failure *mode is left untouched. The refresh rate below always comes from SDL, even when
    // the size is a test's.
    if (SDL_GetDesktopDisplayMode(0, &sdl) != 0)
        return D3DERR_NOTAVAILABLE;
    // A desktop size set by a test is the size full screen takes.
    TestDesktop_GetSize(sdl.w, sdl.h);
    *mode = {static_cast<UINT>(sdl.w), static_cast<UINT>(sdl.h), static_cast<UINT>(sdl.refresh_rate),
             D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT CGLDirect3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                       DWORD usage, D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    // Checks run in order: a bad adapter format is INVALIDCALL before the device type is looked
    // at. Depth usage only passes for surfaces, and textures pass in any format with a known pixel
    // size; so D3DFMT_A8 passes as a texture but not as a surface.
    if (adapter != 0 || !IsColorFormat(adapterFormat))
        return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return resourceType == D3DRTYPE_SURFACE && IsDepthFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (resourceType == D3DRTYPE_TEXTURE)
        return GLFormat_BytesPerPixel(checkFormat) != 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
    return IsColorFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT CGLDirect3D::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                            D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
{
    // Unlike CheckDeviceFormat, the adapter format is not checked here.
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL || !IsColorFormat(renderTargetFormat) ||
        !IsDepthFormat(depthStencilFormat))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT CGLDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps)
{
    if (adapter != 0 || !caps)
        return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // Zeroing makes every capability not set below read as absent. The ones set promise one user
    // clip plane, one stream, one render target and shader model 3.0.
    std::memset(caps, 0, sizeof(*caps));
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->AdapterOrdinal = 0;
    caps->MaxTextureWidth = D3D9_MAX_TEXTURE_SIDE;
    caps->MaxTextureHeight = D3D9_MAX_TEXTURE_SIDE;
    caps->MaxSimultaneousTextures = D3D9_MAX_TEXTURE_STAGES;
    caps->MaxUserClipPlanes = 1;
    caps->MaxStreams = 1;
    caps->MaxStreamStride = 255;
    caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps->MaxVertexShaderConst = 256;
    caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps->PixelShader1xMaxValue = 65504.0f;
    caps->MaxVShaderInstructionsExecuted = 65535;
    caps->MaxPShaderInstructionsExecuted = 65535;
    caps->MaxVertexShader30InstructionSlots = 32768;
    caps->MaxPixelShader30InstructionSlots = 32768;
    caps->NumSimultaneousRTs = 1;
    return D3D_OK;
}

HRESULT CGLDirect3D::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                                  D3DPRESENT_PARAMETERS* presentationParameters,
                                  IDirect3DDevice9** returnedDeviceInterface)
{
    // The out pointer is nulled before any other check, so it is null on every later failure.
    if (!returnedDeviceInterface)
        return D3DERR_INVALIDCALL;
    *returnedDeviceInterface = nullptr;
    if (adapter != 0 || !presentationParameters)
        return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // The device window wins over the focus window; IsWindow then rejects a null or unknown
    // handle, which is INVALIDCALL.
    HWND window = presentationParameters->hDeviceWindow ? presentationParameters->hDeviceWindow : focusWindow;
    if (!IsWindow(window))
        return D3DERR_INVALIDCALL;
    CGLDevice* device = nullptr;
    const HRESULT hr = CGLDevice::Create(this, window, presentationParameters, &device);
    if (FAILED(hr))
        return hr;
    *returnedDeviceInterface = device;
    return D3D_OK;
}
