#pragma once
// CGERenderer: the one renderer of the process. It owns the graphics object and device, chooses and
// sets the display mode (window or full screen), runs the end of every frame and brings the device
// back after it was lost. Everything that draws goes through it: the matrices and their stacks, the
// shared dynamic vertex buffer and the primitives, the textures and their cache, the effects and
// their cache. It tells the client about device events through IGERenderCallback.
//
// The game is drawn in a fixed game space (the size in the initialisation parameters); in full screen
// it is mapped into a centred pillarbox when the display is wider than the game space.
//
// The client's frame: Update, Clear and BeginScene, its drawing, EndScene, then PresentFrame.

#include <climits>

#include "core/GArray.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "core/GVector.h"
#include "core/RefCounter.h"
#include "platform/D3D9.h"
#include "platform/D3DXEffect.h"
#include "platform/WinTypes.h"
#include "render/GERDynamicVB.h"
#include "render/GERInitParams.h"
#include "render/GERMatrixStack.h"
#include "render/GERMouseCursor.h"
#include "render/GERRenderCallback.h"
#include "render/GERResKind.h"
#include "render/GERStaticVB.h"
#include "render/GImg8.h"
#include "render/VertexCT1.h"

namespace GE20
{

class CFxManager;
class CGERTexture;
class CGImg32;
class CGImgFontR;
class CGSpriteAnimation;
class CStrLocTable;
class CTextureManager;

// One vertex declaration of the renderer's table, with its id.
struct SGERVertexDecl
{
    int nId;
    IDirect3DVertexDeclaration9* pDecl;
};

class CGERenderer : public CRefCounter
{
public:
    static constexpr int VERTEX_DECL_COUNT = 5;
    // Room of the shared dynamic vertex buffer.
    static constexpr UINT DYNAMIC_VB_SIZE = CGERDynamicVB::SIZE;

    CGERenderer();
    ~CGERenderer() override;
    CGERenderer(const CGERenderer&) = delete;
    CGERenderer& operator=(const CGERenderer&) = delete;

    // ---- Device, modes and frame ----------------------------------------------------------------

    // Makes the graphics object and the device for the window in the mode the initialisation
    // parameters ask for. E_INVALIDARG without a callback or a window, E_FAIL when the graphics
    // object cannot be made, else the mode initialisation's result.
    HRESULT Initialize(IGERenderCallback* pCallback, int nUserValue, HWND hWnd);
    // Releases everything; the renderer can be initialised again.
    void CleanUp();

    // E_FAIL without a device or when already in that mode; else the mode initialisation's result.
    HRESULT SwitchToWindowed();
    HRESULT SwitchToFullscreen();

    // Ends the frame: the frames-per-second text, the sprite cursor, Present. A lost device is
    // restored (Restore) or reset (ResetDevice) and that result answered.
    HRESULT PresentFrame(bool blDrawFps);
    // Waits (pumping window messages) until the lost device can be reset, resets it. S_OK once the
    // device works again; the device-removed, driver-error and out-of-memory codes are answered as
    // they come; D3DERR_DEVICELOST when a quit message arrived (it is posted again); E_FAIL when
    // called from inside itself or without a device, or when the device refused to come back.
    HRESULT Restore();
    // Releases the default-pool resources, resets the device with the present parameters, and makes
    // them again. E_FAIL when the reset failed (the default-pool resources then stay released).
    HRESULT ResetDevice();

    // Clears render target and depth buffer to colour 0 and depth z.
    HRESULT Clear(float z);
    HRESULT BeginScene();
    HRESULT EndScene();

    // Stores the flag and sets the viewport: in full screen the pillarbox when the flag is on and the
    // display is wider than the game space, else the whole display; in a window the device's viewport
    // is only read.
    void SetWideScreenCorrection(bool blOn);
    // Stores the viewport and its float size, then sets it on the device; false without a device.
    bool SetViewport(const D3DVIEWPORT9& viewport);
    // Reads the device's viewport into the stored one (and the float size); answers the stored one.
    D3DVIEWPORT9* ReadViewport();

    // The font of the frames-per-second text (one reference held; the old one released). False for
    // null (no text is drawn then); otherwise the counter is reset and true answered.
    bool SetFpsFont(CGImgFontR* pFont);
    CGImgFontR* GetFpsFont() const { return m_pFpsFont; }
    const CGVector2& GetFpsPos() const { return m_fpsPos; }
    void ResetFpsCounter();
    // Advances the clock by dt seconds, and the current cursor's sprite while custom cursors are on.
    void Update(float fDt);

    // The resource events of both kinds (EGERResKind), in the order the client relies on: releases
    // start with the client's OnFreeResources, creations end with its OnRecreateResources.
    void OnCreateResources(int nKind);
    void OnReleaseResources(int nKind);
    void CleanBeforeModeSwitching();
    // The texture cache and the effect cache drop what only they still hold. Answers 0.
    int FreeUnusedResources();

    // Copies the back buffer (the last presented frame) and, with a name, saves it as a BMP file.
    // Answers whether the file was written (without a name: whether the copy was made).
    bool SaveScreenshot(const WCHAR* pszFileName);

    // Make the graphics or the effect folder current through the client, right before a file is opened.
    void SetGfxFolder();
    void SetEffectFolder();

    // The preferred depth-stencil format when the adapter has it, else the first usable candidate of
    // similar depth; 0 when none is usable.
    D3DFORMAT ChooseDepthFormat(D3DFORMAT preferred, D3DFORMAT adapterFormat);
    void LogAdapterInfo();

    // ---- Mouse cursors (render/GERMouseCursor.h) --------------------------------------------------

    // Loads the table "MouseCur" (".loc", else its scrambled twin) from the graphics folder and builds
    // the cursor table from it. False only when the table object cannot be made; a missing table
    // leaves the cursor table empty.
    bool LoadCursorTable();
    // The cursor table anew from the table's lines (id = file): a ".png" file gives a hardware cursor;
    // any other gives a window-system cursor and the sprite "<file>.sat" beside it. A line whose files
    // load nothing gives no entry; the first line of an id wins. The current cursor is forgotten.
    void BuildCursorTable(CStrLocTable* pTable);
    // Makes the cursor current and shows it. Null forgets the current cursor and hides every cursor.
    // An unknown id changes nothing and answers false.
    bool SelectCursor(const WCHAR* pszID);
    // The same with an empty string standing for null.
    bool SelectCursorStr(const CGString& strID);
    // Shows the current cursor as the flags say: nothing while cursors are hidden; else the hardware
    // cursor, or the sprite (drawn by PresentFrame) while custom cursors are on, or the window-system
    // cursor. A sprite-only entry with custom cursors off leaves the cursor seen before.
    void ApplyCursor();
    // Sets the custom-cursor option and shows the current cursor accordingly.
    void EnableCustomCursor(bool blOn);
    // The mouse moved to (x, y) in client pixels: its position relative to the viewport, in pixels and
    // normalised to 0..1; the sprite cursor is drawn again.
    void OnMouseMove(int x, int y);
    // The mouse left the window: no sprite cursor until it moves in again.
    void OnMouseLeave();
    // Width and height of the current cursor: the hardware cursor's image, the sprite's bounds (custom
    // cursors on), else the system's current cursor; (0, 0) without a current cursor or any size.
    CGVector2 GetCursorSize();
    // The mouse position in the window's client pixels.
    CGVector2 GetMousePosInClient() const;
    // The entry of the id, or null.
    SGERCursorEntry* FindCursor(const CGString& strID) const;
    // A new entry of the id with references to the cursor and the sprite (either may be null); false
    // when the id is in the table already.
    bool AddCursorEntry(const CGString& strID, HCURSOR hCursor, CGERMouseCursor* pCursor,
                        CGSpriteAnimation* pSprite);
    // Every entry freed (its cursor and sprite released), the table emptied, no current cursor.
    void ClearCursorTable();

    int GetCursorCount() const { return m_arrCursors.GetCount(); }
    const SGERCursorEntry* GetCursorAt(int nIndex) const { return m_arrCursors.GetAt(nIndex); }
    const SGERCursorEntry* GetCurCursor() const { return m_pCurCursor; }
    bool IsCursorVisible() const { return m_blCursorVisible; }
    // Whether cursors are shown at all; takes effect at the next ApplyCursor.
    void SetCursorVisible(bool blVisible) { m_blCursorVisible = blVisible; }
    bool IsCustomCursorEnabled() const { return m_initParams.m_blCustomMouseCursor; }
    const CGVector2& GetMousePos() const { return m_vMousePos; }
    const CGVector2& GetMousePosNorm() const { return m_vMousePosNorm; }

    // ---- Effects --------------------------------------------------------------------------------

    // The shared effect of that file (effect folder of the current mode), with a reference for the
    // caller; null without a device or callback, or when it cannot be loaded.
    ID3DXEffect* GetEffect(const WCHAR* pszFileName);

    // ---- Matrices (none of these touches the device) -----------------------------------------------

    void SetWorldMatrix(const CGMatrix4& mtx);
    // world = M x world (M applied to vertices first).
    void MultiplyWorldMatrix(const CGMatrix4& mtx);
    void SetProjectionMatrix(const CGMatrix4& mtx);
    // Saves a copy of the world matrix; answers the node (null only when memory ran out).
    CGERMatrixStack::SNode* PushWorldMatrix();
    // Restores the saved world matrix; nothing on an empty stack.
    void PopWorldMatrix();
    CGERMatrixStack::SNode* PushProjectionMatrix();
    void PopProjectionMatrix();
    // Fixed-function drawing: world and view transforms identity, projection = world x projection.
    void ApplyTransforms();

    const CGMatrix4& GetWorldMatrix() const { return m_mtxWorld; }
    const CGMatrix4& GetProjectionMatrix() const { return m_mtxProj; }
    const CGMatrix4& GetWorldViewProjMatrix() const { return m_mtxWorldViewProj; }
    const CGERMatrixStack& GetWorldStack() const { return m_worldStack; }
    const CGERMatrixStack& GetProjectionStack() const { return m_projStack; }

    // ---- Vertex buffers and declarations --------------------------------------------------------------

    CGERDynamicVB* CreateDynamicVB();
    CGERStaticVB* CreateStaticVB(UINT nBytes, D3DPOOL pool);
    // The shared buffer with a reference added; null when there is none.
    CGERDynamicVB* GetDynamicVB();
    // Selects declaration 0 (CVertexCT1). False when it is already current (no device call) or cannot
    // be set.
    bool SetVertexFmt();
    // Stream 0 = the buffer, offset 0, stride 24.
    HRESULT SetStreamSource(CGERBaseVB* pVB);
    void CreateVertexDecls();
    void ReleaseVertexDecls();
    int GetVertexDeclCount() const { return m_arrVertexDecls.GetCount(); }
    int GetCurVertexFmt() const { return m_nCurVertexFmt; }

    // ---- Primitives (E_FAIL without a device, without the shared buffer or when the lock fails) ----

    // One untextured line; blending and transforms are the caller's.
    HRESULT DrawLine(const CGVector3& a, const CGVector3& b, D3DCOLOR color);
    // The rectangle's outline, shifted by -0.5.
    HRESULT DrawRectFrame(const CGRect& rect, D3DCOLOR color);
    // The outline and a second one a pixel outside it.
    HRESULT DrawRectFrame2(const CGRect& rect, D3DCOLOR color, D3DCOLOR outerColor);
    // Three outlines on the exact coordinates: inner, the rectangle, outer.
    HRESULT DrawRectFrame3(const CGRect& rect, D3DCOLOR innerColor, D3DCOLOR color, D3DCOLOR outerColor);
    // The sprite primitive: the rectangle snapped to whole pixels minus 0.5, the uv rectangle, the
    // colour modulating the texture (or white without one), alpha-blended.
    HRESULT DrawTexturedQuad(const CGRect& rect, CGERTexture* pTexture, D3DCOLOR color, float uLeft,
                             float vTop, float uRight, float vBottom);
    // An untextured quad over the whole game space at z 0, depth test off (left off).
    HRESULT DrawFullScreenColor(D3DCOLOR color);
    // A quad drawn through a render material (Begin answering the pass count, BeginPass, EndPass,
    // End): the corners truncated plus 0.5. Answers the last draw's result, E_FAIL without a pass.
    template <class TMaterial>
    HRESULT DrawMaterialQuad(const CGRect& rect, TMaterial* pMaterial, D3DCOLOR color, float uLeft,
                             float vTop, float uRight, float vBottom);

    // Stage 0 modulates texture by diffuse colour and alpha, stage 1 off, linear filters, alpha
    // blending SRCALPHA / INVSRCALPHA, then the texture (or none) on stage 0.
    void SetTextureBlendStates(CGERTexture* pTexture);
    // Wireframe fill in one colour (stage constant times diffuse), alpha-blended.
    void SetWireframeStates(D3DCOLOR color);
    void RestoreSolidFill();
    // Clip plane 0 cutting away what lies below the rectangle's bottom edge (in game space whatever
    // the world matrix); null switches clipping off. Answers whether the render-state call succeeded.
    bool SetClipPlaneFromRect(const CGRect* pRect);

    // ---- Textures -------------------------------------------------------------------------------

    // The main loader: format 0 means the default format. Shared loads go through the cache.
    CGERTexture* LoadTexture(const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format, D3DPOOL pool,
                             DWORD dwFilter, DWORD dwMipFilter, bool blShared);
    // A one-level texture of the image file (plain name, else its scrambled twin); the image size in
    // pImageSize. Null (logged) on failure.
    IDirect3DTexture9* CreateTextureFromFile(const WCHAR* pszFile, D3DFORMAT format, DWORD dwFilter,
                                             DWORD dwMipFilter, D3DPOOL pool, SIZE* pImageSize);
    // The colour file with the alpha file's luminance as alpha.
    IDirect3DTexture9* CreateTextureWithAlphaFile(const WCHAR* pszFile, const WCHAR* pszAlphaFile,
                                                  D3DFORMAT format, DWORD dwFilter, DWORD dwMipFilter,
                                                  D3DPOOL pool, SIZE* pImageSize);
    // The image as an A8R8G8B8 texture, shared by the image's name.
    CGERTexture* LoadTextureFromImg32(CGImg32* pImg);
    // A texture of the image's size with a full mip chain; every level holds the image reduced.
    IDirect3DTexture9* CreateTextureFromImg32(D3DFORMAT format, CGImg32* pImg);
    // An empty one-level texture (image size 0 x 0).
    CGERTexture* CreateTexture(UINT nWidth, UINT nHeight, DWORD dwUsage, D3DFORMAT format, D3DPOOL pool);
    // A new map of the image file's luminance, or null.
    CGImg8* LoadImg8FromFile(const WCHAR* pszFile);
    // Copies a rectangle of the map (all of it by default) into level 0 of an A8 texture at the
    // destination rectangle, both clipped to the map and to the surface. False when nothing was
    // uploaded.
    bool CopyImg8ToTexture(CGImg8* pImg, CGERTexture* pTexture, const SGImgRect* pDstRect,
                           const SGImgRect* pSrcRect);
    // The device's update from a system-memory texture; false without both textures or a device, or
    // when it fails.
    bool UpdateTexture(CGERTexture* pSrc, CGERTexture* pDst);
    // The pool a texture asked for in that pool is made in (system memory on a reference device).
    D3DPOOL GetTexturePool(D3DPOOL pool) const;

    // ---- State ----------------------------------------------------------------------------------

    IDirect3D9* GetD3D() const { return m_pD3D9; }
    IDirect3DDevice9* GetDevice() const { return m_pD3DDevice; }
    IGERenderCallback* GetCallback() const { return m_pCallback; }
    int GetUserValue() const { return m_nUserValue; }
    HWND GetHWnd() const { return m_hWnd; }
    const CGERInitParams& GetInitParams() const { return m_initParams; }
    bool IsWindowed() const { return m_initParams.m_blWindowed; }
    const D3DPRESENT_PARAMETERS& GetPresentParams() const { return m_d3dpp; }
    const D3DCAPS9& GetCaps() const { return m_d3dCaps; }
    const D3DVIEWPORT9& GetViewport() const { return m_gerViewport; }
    const CGVector2& GetViewportSize() const { return m_vViewportSize; }
    const SIZE& GetDesktopSize() const { return m_sDesktopSize; }
    const SIZE& GetWindowSize() const { return m_sWindowSize; }
    const SIZE& GetClientSize() const { return m_sClientSize; }
    float GetTime() const { return m_fTime; }
    float GetFrameTime() const { return m_fFrameTime; }
    D3DFORMAT GetTextureFormat() const { return m_nTextureFormat; }
    int GetTextureFilter() const { return m_nTextureFilter; }
    CTextureManager* GetTextureManager() const { return m_pTextureManager; }
    CFxManager* GetFxManager() const { return m_pFxManager; }
    int GetFps() const { return m_nFps; }
    const WCHAR* GetFpsText() const { return m_szFps; }
    bool GetNoSpriteCursor() const { return m_blNoSpriteCursor; }
    void SetNoSpriteCursor(bool blOn) { m_blNoSpriteCursor = blOn; }

protected:
    HRESULT InitializeWindowedMode();
    HRESULT InitializeFullScreenMode();
    HRESULT InitializeFinalTasks();
    // Device creation shared by both modes: hardware vertex processing when the capabilities allow,
    // else (or when that fails) software; the log texts carry the mode's method name.
    HRESULT CreateDevice(const WCHAR* pszMethod);
    // The presentation parameters of both modes for the display mode (a windowed back buffer takes the
    // client size, a full-screen one the mode's size), logged under the mode's method name.
    void SetPresentParams(const D3DDISPLAYMODE& mode, bool blWindowed, const WCHAR* pszMethod);
    // Three times Clear and Present without the FPS text and the sprite cursor.
    void ClearAndPresentThreeTimes();
    // The current cursor's sprite at the mouse, mapped from client pixels into the game space.
    void DrawSpriteCursor();
    // Unlock the shared buffer, no texture, no shaders, CVertexCT1 format, then draw lines.
    HRESULT DrawLines(UINT nLines);
    // The shared buffer locked for that many CVertexCT1 vertices; null without a device or buffer, or
    // when the lock fails.
    CVertexCT1* LockVertices(UINT nCount);
    // CVertexCT1 format and the shared buffer as stream 0, then draws the primitives from its start.
    HRESULT DrawDynamicVB(D3DPRIMITIVETYPE type, UINT nPrimitives);
    // No shaders; stage 0 modulates texture and diffuse in colour and alpha, stage 1 disabled. These two
    // state presets are called with a device.
    void SetModulateStageStates();
    // Alpha blending: source alpha over inverse source alpha.
    void SetAlphaBlendStates();
    // Reads a texture file (plain name, else its twin) and decodes it into a texture.
    HRESULT CreateTextureFromFileData(const WCHAR* pszFile, UINT nLevels, D3DFORMAT format, D3DPOOL pool,
                                      DWORD dwFilter, DWORD dwMipFilter, SIZE* pImageSize,
                                      IDirect3DTexture9** ppTexture);

    IGERenderCallback* m_pCallback = nullptr;
    int m_nUserValue = 0;
    HWND m_hWnd = nullptr;
    // The cursor table, sorted by name.
    TGSortedOwnArray<SGERCursorEntry> m_arrCursors{GERender_CompareCursorEntries, 32};
    // Font of the frames-per-second text (one reference), set through the font renderer; null.
    CGImgFontR* m_pFpsFont = nullptr;
    // The current cursor entry (not owned), or null.
    SGERCursorEntry* m_pCurCursor = nullptr;
    bool m_blCursorVisible = true;
    bool m_blNoSpriteCursor = false;
    CGVector2 m_vMousePos;
    CGVector2 m_vMousePosNorm;
    CGVector2 m_vViewportSize;
    float m_fTime = 0.0f;
    float m_fFrameTime = 0.0f;
    IDirect3D9* m_pD3D9 = nullptr;
    IDirect3DDevice9* m_pD3DDevice = nullptr;
    D3DPRESENT_PARAMETERS m_d3dpp{};
    SIZE m_sDesktopSize{};
    SIZE m_sWindowSize{};
    SIZE m_sClientSize{};
    CGERInitParams m_initParams{};
    int m_nRestoreCallDepth = 0;
    D3DFORMAT m_nTextureFormat = D3DFMT_A8R8G8B8;
    int m_nTextureFilter = 1; // D3DX_FILTER_NONE
    CFxManager* m_pFxManager = nullptr;
    CTextureManager* m_pTextureManager = nullptr;
    CGERDynamicVB* m_pDynamicVB = nullptr;
    D3DCAPS9 m_d3dCaps{};
    D3DVIEWPORT9 m_gerViewport{};
    CGVector2 m_fpsPos;
    int m_nFps = 0;
    UINT m_nFrameCount = 0;
    DWORD m_dwFpsStartTick = 0;
    WCHAR m_szFps[26] = {};
    TGArray<SGERVertexDecl> m_arrVertexDecls{8};
    int m_nCurVertexFmt = INT_MAX;
    CGERMatrixStack m_worldStack;
    CGERMatrixStack m_projStack;
    CGMatrix4 m_mtxWorld;
    CGMatrix4 m_mtxProj;
    CGMatrix4 m_mtxWorldViewProj;

private:
    void UpdateWorldViewProj();
};

// Constructs a renderer and initialises it; null (the renderer released) when that fails.
CGERenderer* GERender_CreateGERenderer(IGERenderCallback* pCallback, int nUserValue, HWND hWnd);

template <class TMaterial>
HRESULT CGERenderer::DrawMaterialQuad(const CGRect& rect, TMaterial* pMaterial, D3DCOLOR color, float uLeft,
                                      float vTop, float uRight, float vBottom)
{
    if (!m_pD3DDevice || !m_pDynamicVB || !pMaterial)
        return E_FAIL;
    auto* v = static_cast<CVertexCT1*>(m_pDynamicVB->Lock(4 * sizeof(CVertexCT1)));
    if (!v)
        return E_FAIL;
    CGVector2 lt(rect.left, rect.top);
    CGVector2 rb(rect.right, rect.bottom);
    lt.Truncate();
    rb.Truncate();
    const float l = lt.x + 0.5f, t = lt.y + 0.5f, r = rb.x + 0.5f, b = rb.y + 0.5f;
    v[0].Set(l, b, rect.z, color, uLeft, vBottom);
    v[1].Set(l, t, rect.z, color, uLeft, vTop);
    v[2].Set(r, b, rect.z, color, uRight, vBottom);
    v[3].Set(r, t, rect.z, color, uRight, vTop);
    m_pDynamicVB->Unlock();
    SetVertexFmt();
    SetStreamSource(m_pDynamicVB);
    HRESULT hr = E_FAIL;
    const int passes = static_cast<int>(pMaterial->Begin());
    for (int i = 0; i < passes; ++i)
    {
        pMaterial->BeginPass(i);
        hr = m_pD3DDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        pMaterial->EndPass();
    }
    pMaterial->End();
    return hr;
}

} // namespace GE20
