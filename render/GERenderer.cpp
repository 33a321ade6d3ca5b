// The renderer's life: construction, initialisation of the device in a window or in full screen, the
// depth-format choice, the adapter log and the clean-up.

#include "render/GERenderer.h"

#include <new>
#include <string>

#include "core/GLog.h"
#include "platform/D3DX9Tex.h"
#include "platform/Utf16.h"
#include "platform/WinMessages.h"
#include "platform/WinWindow.h"
#include "render/FxManager.h"
#include "render/GERFormat.h"
#include "render/GERLog.h"
#include "render/ImgFontR.h"
#include "render/TextureManager.h"

namespace GE20
{

// The two managers are deleted only in the destructor; CleanUp just empties them. The matrices
// start as identity before any device exists.
CGERenderer::CGERenderer()
{
    m_pTextureManager = new CTextureManager;
    m_pFxManager = new CFxManager;
    m_mtxWorld.SetIdentity();
    m_mtxProj.SetIdentity();
    m_mtxWorldViewProj.SetIdentity();
}

// CleanUp releases the device and everything made on it while the managers still exist; only after
// that are the managers deleted and the stacks and the declaration array freed.
CGERenderer::~CGERenderer()
{
    CleanUp();
    delete m_pTextureManager;
    m_pTextureManager = nullptr;
    delete m_pFxManager;
    m_pFxManager = nullptr;
    m_worldStack.FreeAll();
    m_projStack.FreeAll();
    m_arrVertexDecls.Free();
}

// A renderer whose Initialize fails is released through its reference count after Initialize has
// logged why, so callers get a ready renderer or null.
CGERenderer* GERender_CreateGERenderer(IGERenderCallback* pCallback, int nUserValue, HWND hWnd)
{
    CGERenderer* renderer = new (std::nothrow) CGERenderer;
    if (!renderer)
        return nullptr;
    if (FAILED(renderer->Initialize(pCallback, nUserValue, hWnd)))
    {
        renderer->Release();
        return nullptr;
    }
    return renderer;
}

HRESULT CGERenderer::Initialize(IGERenderCallback* pCallback, int nUserValue, HWND hWnd)
{
    // Mouse, viewport and time values are zeroed before the argument checks, so they are reset
    // even when initialisation fails.
    m_vMousePos = CGVector2();
    m_vMousePosNorm = CGVector2();
    m_vViewportSize = CGVector2();
    m_fTime = 0.0f;
    m_fFrameTime = 0.0f;

    // Both checks answer E_INVALIDARG before any other member is set or the D3D object is made.
    if (!pCallback)
    {
        GELog_Print(nullptr, u"CGERenderer::Initialize() ->> pointer to IGERenderCallback is NULL...\n");
        return E_INVALIDARG;
    }
    if (!IsWindow(hWnd))
    {
        GELog_Print(nullptr, u"CGERenderer::Initialize() ->> IsWindow(h_wnd) returned false...\n");
        return E_INVALIDARG;
    }

    m_pCallback = pCallback;
    m_nUserValue = nUserValue;
    m_hWnd = hWnd;
    // The primary screen's size gives the defaults: a 1920 x 1080 desktop makes a 960 x 540 window
    // and a 1920 x 1080 full screen.
    m_sDesktopSize.cx = GetSystemMetrics(SM_CXSCREEN);
    m_sDesktopSize.cy = GetSystemMetrics(SM_CYSCREEN);

    // The parameters are filled with defaults here and handed to the callback's GetInitParams only
    // after the D3D object and the caps exist, so the callback may override any of them.
    CGERInitParams& p = m_initParams;
    // The window's current style is kept as the windowed style, so windowed mode keeps the frame
    // the window was made with.
    p.m_dwWndStyle = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    p.m_dwFullScreenWndStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
    p.m_nWidth = m_sDesktopSize.cx >> 1;
    p.m_nHeight = m_sDesktopSize.cy >> 1;
    p.m_nFullScreenWidth = m_sDesktopSize.cx;
    p.m_nFullScreenHeight = m_sDesktopSize.cy;
    p.m_nFullScreenFormat = D3DFMT_A8R8G8B8;
    p.m_nDepthStencilFormat = D3DFMT_D32;
    p.m_nTextureFormat = D3DFMT_UNKNOWN;
    p.m_nTextureFilter = 0;
    p.m_nBufferCount = 2;
    p.m_blWindowed = true;
    p.m_blWideScreenCorrection = true;
    p.m_blCustomMouseCursor = false;
    p.m_nAdapter = D3DADAPTER_DEFAULT;
    // Vertex shader 1.1 is the level CreateDevice compares with the caps to choose hardware or
    // software vertex processing.
    p.m_dwVSVersion = D3DVS_VERSION(1, 1);

    m_pD3D9 = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_pD3D9)
    {
        GELog_Print(nullptr,
                    u"CGERenderer::Initialize() ->> Direct3DCreate9() failed. Can't create D3D9 Object...\n");
        return E_FAIL;
    }

    // The caps and the adapter log use the adapter set above, since both come before the callback.
    m_pD3D9->GetDeviceCaps(p.m_nAdapter, D3DDEVTYPE_HAL, &m_d3dCaps);
    LogAdapterInfo();
    m_pCallback->GetInitParams(this, &m_initParams);
    // The texture format and filter are copied out only after the callback has had its say.
    m_nTextureFormat = p.m_nTextureFormat;
    m_nTextureFilter = p.m_nTextureFilter;

    // The final tasks run only when the device was made or reset; the sizes below are logged
    // whatever the outcome.
    HRESULT hr = p.m_blWindowed ? InitializeWindowedMode() : InitializeFullScreenMode();
    if (SUCCEEDED(hr))
        hr = InitializeFinalTasks();

    GELog_Print(nullptr, u"CGERenderer::Initialize() m_sDesktopSize = {%d, %d}...\n", m_sDesktopSize.cx,
                m_sDesktopSize.cy);
    GELog_Print(nullptr, u"CGERenderer::Initialize() m_sWindowSize = {%d, %d}...\n", m_sWindowSize.cx,
                m_sWindowSize.cy);
    GELog_Print(nullptr, u"CGERenderer::Initialize() m_sClientSize = {%d, %d}...\n", m_sClientSize.cx,
                m_sClientSize.cy);
    GELog_Print(nullptr, u"CGERenderer::Initialize() m_gerViewport = {%d, %d}...\n",
                static_cast<int>(m_gerViewport.Width), static_cast<int>(m_gerViewport.Height));
    GELog_Print(nullptr, SUCCEEDED(hr) ? u"CGERenderer::Initialize() ->> Successful...\n"
                                       : u"CGERenderer::Initialize() ->> failed...\n");
    return hr;
}

// pp is a copy because CreateDevice writes back into the present parameters (a windowed back
// buffer size of 0 becomes the client size); m_d3dpp stays as built, and the retry starts from it
// again. Hardware vertex processing is tried first unless the caps fall below the required shader
// version, and software processing is the one fallback.
HRESULT CGERenderer::CreateDevice(const WCHAR* pszMethod)
{
    const std::u16string method(pszMethod);
    const bool software = m_d3dCaps.VertexShaderVersion < m_initParams.m_dwVSVersion;
    D3DPRESENT_PARAMETERS pp = m_d3dpp;
    HRESULT hr = m_pD3D9->CreateDevice(m_initParams.m_nAdapter, D3DDEVTYPE_HAL, m_hWnd,
                                       software ? D3DCREATE_SOFTWARE_VERTEXPROCESSING
                                                : D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &pp, &m_pD3DDevice);
    if (SUCCEEDED(hr))
        return hr;
    // The device pointer is null after each failed attempt, so later code sees no half-made
    // device.
    m_pD3DDevice = nullptr;
    GERLog_HrName((method + u" ->> CreateDevice(HWVP or SWVP) failed: hr = %s").c_str(), hr);
    GERLog_HrDesc((method + u" ->> hr = %s").c_str(), hr);
    // When software processing was already chosen, there is nothing left to try.
    if (software)
        return hr;
    pp = m_d3dpp;
    hr = m_pD3D9->CreateDevice(m_initParams.m_nAdapter, D3DDEVTYPE_HAL, m_hWnd,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &m_pD3DDevice);
    if (SUCCEEDED(hr))
        return hr;
    m_pD3DDevice = nullptr;
    GERLog_HrName((method + u" ->> CreateDevice(SWVP) failed: hr = %s").c_str(), hr);
    GERLog_HrDesc((method + u" ->> hr = %s").c_str(), hr);
    return hr;
}

// Builds m_d3dpp from the display mode. In a window the back buffer size is 0 x 0, so the device
// takes the window's client size, with discard swapping. Full screen uses the mode's size and flip
// swapping. The buffer count includes the front buffer: the default of 2 asks for 1 back buffer.
// The depth format is checked against the mode's format.
void CGERenderer::SetPresentParams(const D3DDISPLAYMODE& mode, bool blWindowed, const WCHAR* pszMethod)
{
    const CGERInitParams& p = m_initParams;
    m_d3dpp = D3DPRESENT_PARAMETERS{};
    m_d3dpp.BackBufferWidth = blWindowed ? 0 : mode.Width;
    m_d3dpp.BackBufferHeight = blWindowed ? 0 : mode.Height;
    m_d3dpp.BackBufferFormat = mode.Format;
    m_d3dpp.BackBufferCount = static_cast<UINT>(p.m_nBufferCount - 1);
    m_d3dpp.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_d3dpp.SwapEffect = blWindowed ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_FLIP;
    m_d3dpp.hDeviceWindow = m_hWnd;
    m_d3dpp.Windowed = blWindowed ? TRUE : FALSE;
    m_d3dpp.EnableAutoDepthStencil = TRUE;
    m_d3dpp.AutoDepthStencilFormat = ChooseDepthFormat(p.m_nDepthStencilFormat, mode.Format);
    m_d3dpp.FullScreen_RefreshRateInHz = 0;
    m_d3dpp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    const std::u16string method(pszMethod);
    GELog_Print(nullptr, (method + u" ->> BackBufferFormat = %s").c_str(),
                GERender_GetFormatName(m_d3dpp.BackBufferFormat));
    GELog_Print(nullptr, (method + u" ->> AutoDepthStencilFormat = %s").c_str(),
                GERender_GetFormatName(m_d3dpp.AutoDepthStencilFormat));
    GELog_Print(nullptr, (method + u" ->> d3d_display_mode = %d x %d @ %dHz").c_str(),
                static_cast<int>(mode.Width), static_cast<int>(mode.Height),
                static_cast<int>(mode.RefreshRate));
}

// Child windows and a zero size leave the window as it is, and only the client size is set; the
// window size is then not set.
HRESULT CGERenderer::InitializeWindowedMode()
{
    const CGERInitParams& p = m_initParams;
    if ((p.m_dwWndStyle & WS_CHILD) || p.m_nWidth == 0 || p.m_nHeight == 0)
    {
        m_sClientSize.cx = p.m_nWidth;
        m_sClientSize.cy = p.m_nHeight;
    }
    else
    {
        const DWORD style = p.m_dwWndStyle | WS_VISIBLE;
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
        UpdateWindow(m_hWnd);
        // AdjustWindowRectEx grows the client rectangle by the frame of the style. The window is
        // centred across the desktop and placed at two fifths of the spare height: a 976 x 579
        // window on 1920 x 1080 goes to (472, 200).
        RECT rect{0, 0, p.m_nWidth, p.m_nHeight};
        AdjustWindowRectEx(&rect, style, FALSE, 0);
        m_sClientSize.cx = p.m_nWidth;
        m_sClientSize.cy = p.m_nHeight;
        m_sWindowSize.cx = rect.right - rect.left;
        m_sWindowSize.cy = rect.bottom - rect.top;
        const int x = (m_sDesktopSize.cx - m_sWindowSize.cx) >> 1;
        const int y = 2 * (m_sDesktopSize.cy - m_sWindowSize.cy) / 5;
        SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, m_sWindowSize.cx, m_sWindowSize.cy, SWP_SHOWWINDOW);
    }

    // The desktop's current mode gives the back-buffer format in a window.
    D3DDISPLAYMODE mode{};
    HRESULT hr = m_pD3D9->GetAdapterDisplayMode(p.m_nAdapter, &mode);
    if (FAILED(hr))
    {
        GERLog_HrLines(u"CGERenderer::InitializeWindowedMode() ->> hr = %s", hr);
        GELog_Print(nullptr,
                    u"CGERenderer::InitializeWindowedMode() ->> m_pD3D9->GetAdapterDisplayMode() failed...");
        return hr;
    }

    SetPresentParams(mode, true, u"CGERenderer::InitializeWindowedMode()");

    // An existing device means a switch of mode, which needs a reset; otherwise the device is made
    // for the first time.
    if (m_pD3DDevice)
    {
        hr = ResetDevice();
        // Coming back from full screen, the window may have kept the display's size: it can only be
        // placed once the reset has taken it out of full screen. Then it is placed again and the
        // device reset once more, so that the back buffer has the client size.
        RECT client{};
        if (SUCCEEDED(hr) && !(p.m_dwWndStyle & WS_CHILD) && p.m_nWidth != 0 && p.m_nHeight != 0 &&
            GetClientRect(m_hWnd, &client) && (client.right != p.m_nWidth || client.bottom != p.m_nHeight))
        {
            const int x = (m_sDesktopSize.cx - m_sWindowSize.cx) >> 1;
            const int y = 2 * (m_sDesktopSize.cy - m_sWindowSize.cy) / 5;
            SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, m_sWindowSize.cx, m_sWindowSize.cy, SWP_SHOWWINDOW);
            hr = ResetDevice();
        }
    }
    else
        hr = CreateDevice(u"CGERenderer::InitializeWindowedMode()");
    if (FAILED(hr))
        return hr;
    GELog_Print(nullptr, u"CGERenderer::InitializeWindowedMode() ->> Successful...");
    return S_OK;
}

// Full screen starts from the desktop mode, which is also the fallback when no mode matches.
HRESULT CGERenderer::InitializeFullScreenMode()
{
    const CGERInitParams& p = m_initParams;
    D3DDISPLAYMODE desktop{};
    HRESULT hr = m_pD3D9->GetAdapterDisplayMode(p.m_nAdapter, &desktop);
    if (FAILED(hr))
    {
        GERLog_HrLines(u"CGERenderer::InitializeFullScreenMode() ->> hr = %s", hr);
        return hr;
    }
    UINT width = static_cast<UINT>(p.m_nFullScreenWidth);
    UINT height = static_cast<UINT>(p.m_nFullScreenHeight);
    D3DFORMAT format = p.m_nFullScreenFormat;
    // Any zero size takes the desktop's size; an unknown format takes the desktop's size and
    // format, while a given format is kept.
    if (width == 0 || height == 0 || format == D3DFMT_UNKNOWN)
    {
        width = desktop.Width;
        height = desktop.Height;
        if (format == D3DFMT_UNKNOWN)
            format = desktop.Format;
    }

    // A format with no modes on the adapter is replaced by the desktop's, keeping the requested
    // size.
    UINT count = m_pD3D9->GetAdapterModeCount(p.m_nAdapter, format);
    if (count == 0)
    {
        format = desktop.Format;
        count = m_pD3D9->GetAdapterModeCount(p.m_nAdapter, format);
    }
    D3DDISPLAYMODE mode{};
    bool found = false;
    // The first mode with the requested width and height wins, whatever its refresh rate; the
    // present parameters still ask for the default rate.
    for (UINT i = 0; i < count && !found; ++i)
    {
        D3DDISPLAYMODE candidate{};
        if (SUCCEEDED(m_pD3D9->EnumAdapterModes(p.m_nAdapter, format, i, &candidate)) &&
            candidate.Width == width && candidate.Height == height)
        {
            mode = candidate;
            found = true;
        }
    }
    // Without a match the whole desktop mode is used, its format included.
    if (!found)
    {
        GELog_Print(
            nullptr,
            u"CGERenderer::InitializeFullScreenMode() ->> Cant find display mode -> use desktop mode");
        mode = desktop;
    }

    // The window becomes a popup covering the mode. m_sClientSize keeps the windowed width and
    // height from the parameters, not the mode's size.
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(p.m_dwFullScreenWndStyle | WS_VISIBLE));
    m_sWindowSize.cx = static_cast<LONG>(mode.Width);
    m_sWindowSize.cy = static_cast<LONG>(mode.Height);
    m_sClientSize.cx = p.m_nWidth;
    m_sClientSize.cy = p.m_nHeight;
    MoveWindow(m_hWnd, 0, 0, static_cast<int>(mode.Width), static_cast<int>(mode.Height), FALSE);

    SetPresentParams(mode, false, u"CGERenderer::InitializeFullScreenMode()");

    if (m_pD3DDevice)
        hr = ResetDevice();
    else
        hr = CreateDevice(u"CGERenderer::InitializeFullScreenMode()");
    if (FAILED(hr))
        return hr;
    GELog_Print(nullptr, u"CGERenderer::InitializeFullScreenMode() ->> Successful...");
    return S_OK;
}

// The preferred format is used when the adapter accepts it both as a depth surface and with the
// adapter format as render target. Otherwise the fallbacks are tried in order: a 16-bit preference
// tries 16-bit formats first, any other tries 32- and 24-bit ones first. D3DFMT_UNKNOWN is the
// answer when none fits.
D3DFORMAT CGERenderer::ChooseDepthFormat(D3DFORMAT preferred, D3DFORMAT adapterFormat)
{
    if (!m_pD3D9)
        return D3DFMT_UNKNOWN;
    const UINT adapter = m_initParams.m_nAdapter;
    auto usable = [&](D3DFORMAT format)
    {
        return m_pD3D9->CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, adapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                          D3DRTYPE_SURFACE, format) == D3D_OK &&
               m_pD3D9->CheckDepthStencilMatch(adapter, D3DDEVTYPE_HAL, adapterFormat, adapterFormat,
                                               format) == D3D_OK;
    };
    if (usable(preferred))
        return preferred;
    static const D3DFORMAT k16[] = {D3DFMT_D16,     D3DFMT_D15S1,  D3DFMT_D16_LOCKABLE,
                                    D3DFMT_D32,     D3DFMT_D24X8,  D3DFMT_D24S8,
                                    D3DFMT_D24X4S4, D3DFMT_D24FS8, D3DFMT_D32F_LOCKABLE};
    static const D3DFORMAT k32[] = {D3DFMT_D32,     D3DFMT_D24X8,  D3DFMT_D24S8,
                                    D3DFMT_D24X4S4, D3DFMT_D24FS8, D3DFMT_D32F_LOCKABLE,
                                    D3DFMT_D16,     D3DFMT_D15S1,  D3DFMT_D16_LOCKABLE};
    const D3DFORMAT* candidates = GERender_GetFormatBits(preferred) == 16 ? k16 : k32;
    // 9 is the length of each fallback list.
    for (int i = 0; i < 9; ++i)
        if (usable(candidates[i]))
            return candidates[i];
    return D3DFMT_UNKNOWN;
}

// The identifier is zero-initialised and the call's result is not checked, so a failure logs zeros
// and empty strings.
void CGERenderer::LogAdapterInfo()
{
    if (!m_pD3D9)
        return;
    D3DADAPTER_IDENTIFIER9 id{};
    m_pD3D9->GetAdapterIdentifier(m_initParams.m_nAdapter, 0, &id);
    // The last character is set to 0 so that a string filling the whole buffer is still terminated
    // before conversion.
    id.Driver[MAX_DEVICE_IDENTIFIER_STRING - 1] = 0;
    id.Description[MAX_DEVICE_IDENTIFIER_STRING - 1] = 0;
    const std::u16string driver = Utf8ToUtf16(id.Driver);
    const std::u16string description = Utf8ToUtf16(id.Description);
    const D3DCAPS9& c = m_d3dCaps;
    GELog_Print(nullptr, u"\n\n----------------------------------------------------------------");
    GELog_Print(nullptr, u"AdapterID = %d", static_cast<int>(m_initParams.m_nAdapter));
    GELog_Print(nullptr, u"Adapter Info VendorId = 0x%x", id.VendorId);
    GELog_Print(nullptr, u"Adapter Info DeviceId = 0x%x", id.DeviceId);
    GELog_Print(nullptr, u"Adapter Info SubSysId = 0x%x", id.SubSysId);
    GELog_Print(nullptr, u"Adapter Info Revision = 0x%x", id.Revision);
    GELog_Print(nullptr, u"Adapter Info driver: %s", driver.c_str());
    GELog_Print(nullptr, u"Adapter Info description: %s", description.c_str());
    GELog_Print(nullptr, u"MaxStreams = %d", static_cast<int>(c.MaxStreams));
    GELog_Print(nullptr, u"MaxStreamStride = %d", static_cast<int>(c.MaxStreamStride));
    GELog_Print(nullptr, u"VertexShaderVersion = 0x%x", c.VertexShaderVersion);
    GELog_Print(nullptr, u"MaxVertexShaderConst = %d", static_cast<int>(c.MaxVertexShaderConst));
    GELog_Print(nullptr, u"PixelShaderVersion = 0x%x", c.PixelShaderVersion);
    GELog_Print(nullptr, u"PixelShader1xMaxValue = %f", static_cast<double>(c.PixelShader1xMaxValue));
    GELog_Print(nullptr, u"MaxVShaderInstructionsExecuted = %d",
                static_cast<int>(c.MaxVShaderInstructionsExecuted));
    GELog_Print(nullptr, u"MaxPShaderInstructionsExecuted = %d",
                static_cast<int>(c.MaxPShaderInstructionsExecuted));
    GELog_Print(nullptr, u"MaxVertexShader30InstructionSlots = %d",
                static_cast<int>(c.MaxVertexShader30InstructionSlots));
    GELog_Print(nullptr, u"MaxPixelShader30InstructionSlots = %d",
                static_cast<int>(c.MaxPixelShader30InstructionSlots));
    GELog_Print(nullptr, u"MaxSimultaneousTextures = %d", static_cast<int>(c.MaxSimultaneousTextures));
    GELog_Print(nullptr, u"NumSimultaneousRTs = %d", static_cast<int>(c.NumSimultaneousRTs));
    GELog_Print(nullptr, u"----------------------------------------------------------------\n");
}

// Needs the D3D object and the device. Matrices and stacks are reset first. The vertex
// declarations come before the callback's default render states. Resources are made for the
// default pool, then for managed ones. The FPS counter and wide-screen correction come last.
HRESULT CGERenderer::InitializeFinalTasks()
{
    if (!m_pD3D9 || !m_pD3DDevice)
        return E_FAIL;
    GELog_Print(nullptr, u"\nCGERenderer::InitializeFinalTasks() ->> started...");
    GELog_Print(nullptr,
                u"**********\nCGERenderer::InitializeFinalTasks() ->> DX Driver level = %d\n**********\n",
                static_cast<int>(D3DXGetDriverLevel(m_pD3DDevice)));

    m_mtxWorld.SetIdentity();
    m_mtxProj.SetIdentity();
    m_mtxWorldViewProj.SetIdentity();
    m_worldStack.Empty();
    m_projStack.Empty();

    CreateVertexDecls();
    if (m_pCallback)
        m_pCallback->SetDefaultRenderStates(this);
    // An existing dynamic vertex buffer is kept rather than made again.
    if (!m_pDynamicVB)
        m_pDynamicVB = CreateDynamicVB();

    OnCreateResources(EGERResKind_DefaultPool);
    OnCreateResources(EGERResKind_Managed);

    ResetFpsCounter();
    SetWideScreenCorrection(m_initParams.m_blWideScreenCorrection);
    GELog_Print(nullptr, u"CGERenderer::InitializeFinalTasks() ended sucessfully...\n");
    return S_OK;
}

// Zeroes the sizes, the parameters and the mouse state. Everything made on the device is released
// before the device, and the device before the D3D object, so nothing outlives what it was made
// on.
void CGERenderer::CleanUp()
{
    m_worldStack.Empty();
    m_projStack.Empty();
    m_sDesktopSize = SIZE{};
    m_sWindowSize = SIZE{};
    m_sClientSize = SIZE{};
    m_gerViewport = D3DVIEWPORT9{};
    m_vViewportSize = CGVector2();
    m_d3dCaps = D3DCAPS9{};
    m_initParams = CGERInitParams{};
    m_d3dpp = D3DPRESENT_PARAMETERS{};
    m_vMousePos = CGVector2();
    m_vMousePosNorm = CGVector2();
    ReleaseVertexDecls();
    ClearCursorTable();
    GERef_Reset(m_pFpsFont);
    if (m_pDynamicVB)
    {
        m_pDynamicVB->Release();
        m_pDynamicVB = nullptr;
    }
    // The managers are emptied but kept; only the destructor deletes them.
    if (m_pTextureManager)
        m_pTextureManager->CleanUp();
    if (m_pFxManager)
        m_pFxManager->ReleaseAll();
    if (m_pD3DDevice)
    {
        m_pD3DDevice->Release();
        m_pD3DDevice = nullptr;
    }
    if (m_pD3D9)
    {
        m_pD3D9->Release();
        m_pD3D9 = nullptr;
    }
    m_pCallback = nullptr;
    m_nUserValue = 0;
    m_hWnd = nullptr;
    // Filter 1 and A8R8G8B8 differ from the defaults Initialize sets; Initialize replaces both
    // from the parameters.
    m_nTextureFilter = 1;
    m_nTextureFormat = D3DFMT_A8R8G8B8;
}

} // namespace GE20
