#pragma once
// Shared pieces of the font tests: image-font files made byte by byte, the build's data folders (the
// baked fonts and the effects), a device wrapper that counts draw calls, and a fixture with a renderer
// whose effect folder holds the font effect.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BuildDir.h"
#include "RenderTestFixture.h"
#include "render/ImgFont.h"
#include "render/ImgFontR.h"

namespace FontTest
{

// One glyph as the file stores it.
struct GlyphRec
{
    std::int32_t x = 0, y = 0, width = 0, height = 0, yOffset = 0;
};

struct RangeRec
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::vector<GlyphRec> glyphs;
    std::optional<std::int32_t> countOverride; // written instead of the glyph count
};

// An image-font file to be written byte by byte, faults included.
struct FontFile
{
    std::int32_t lineHeight = 20, topBaseline = 4, bottomBaseline = 16, letterSpacing = 0;
    bool markup = true;
    std::vector<RangeRec> ranges;
    std::optional<std::int32_t> rangeCountOverride; // written instead of the range count
    bool atlas = true;
    std::int32_t atlasWidth = 0, atlasHeight = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, atlasWidth x atlasHeight

    std::string Bytes() const
    {
        std::string out;
        auto put = [&out](std::int32_t v)
        {
            const auto u = static_cast<std::uint32_t>(v);
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        };
        put(lineHeight);
        put(topBaseline);
        put(bottomBaseline);
        put(letterSpacing);
        put(markup ? 1 : 0);
        if (markup)
        {
            put(rangeCountOverride.value_or(static_cast<std::int32_t>(ranges.size())));
            for (const RangeRec& r : ranges)
            {
                put(r.first);
                put(r.last);
                put(r.countOverride.value_or(static_cast<std::int32_t>(r.glyphs.size())));
                for (const GlyphRec& g : r.glyphs)
                {
                    put(g.x);
                    put(g.y);
                    put(g.width);
                    put(g.height);
                    put(g.yOffset);
                }
            }
        }
        put(atlas ? 1 : 0);
        if (atlas)
        {
            put(atlasWidth);
            put(atlasHeight);
            put(1);
            for (std::uint32_t p : pixels)
                put(static_cast<std::int32_t>(p));
        }
        return out;
    }

    // A range of codes whose glyphs all share one cell.
    RangeRec& AddRange(int first, int last, GlyphRec glyph)
    {
        RangeRec r;
        r.first = first;
        r.last = last;
        r.glyphs.assign(static_cast<std::size_t>(last - first + 1), glyph);
        ranges.push_back(r);
        return ranges.back();
    }

    void SetAtlas(int width, int height, std::uint32_t fill)
    {
        atlasWidth = width;
        atlasHeight = height;
        pixels.assign(static_cast<std::size_t>(width) * height, fill);
    }
    void FillCell(int x, int y, int w, int h, std::uint32_t color)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                pixels[static_cast<std::size_t>(j) * atlasWidth + i] = color;
    }
};

// 'A' (width 10, red) and 'B' (width 12, green), both 12 high and 3 below the line top, letter spacing
// 1; every other code of 32-126 a white cell 10 x 12; codes 0x410-0x42F (Cyrillic capitals) blue 8 x 12.
inline FontFile TwoColourFont()
{
    FontFile f;
    f.letterSpacing = 1;
    f.SetAtlas(64, 32, 0x00000000);
    f.FillCell(0, 0, 10, 12, 0xFFFF0000);
    f.FillCell(16, 0, 12, 12, 0xFF00FF00);
    f.FillCell(32, 0, 10, 12, 0xFFFFFFFF);
    f.FillCell(48, 0, 8, 12, 0xFF0000FF);
    RangeRec& ascii = f.AddRange(32, 126, GlyphRec{32, 0, 10, 12, 3});
    ascii.glyphs['A' - 32] = GlyphRec{0, 0, 10, 12, 3};
    ascii.glyphs['B' - 32] = GlyphRec{16, 0, 12, 12, 3};
    f.AddRange(0x410, 0x42F, GlyphRec{48, 0, 8, 12, 3});
    return f;
}

// Every code 32-126 (the space included) a white cell 10 wide, no letter spacing: the width arithmetic
// of wrapping in whole tens.
inline FontFile TenPixelFont()
{
    FontFile f;
    f.SetAtlas(16, 16, 0xFFFFFFFF);
    f.AddRange(32, 126, GlyphRec{0, 0, 10, 12, 3});
    return f;
}

using ::BuildDir;
inline std::filesystem::path BuiltEffect()
{
    return BuildDir() / "fx" / "GERFontFX.fxo";
}
inline std::filesystem::path BakedFont(const std::string& name)
{
    return BuildDir() / "gfx" / "fonts" / (name + ".fnt");
}

// Counts the draw calls of a device and passes every call on to it. The renderer keeps its own pointer,
// so the wrapper is put in place by a test subclass of the renderer.
class CountingDevice final : public IDirect3DDevice9
{
public:
    explicit CountingDevice(IDirect3DDevice9* device) : d(device) {}

    std::vector<UINT> triangleListPrimitives; // the primitive count of every triangle-list draw
    long long primitives = 0;                 // the primitives of every draw, of any type
    // Off: draws are counted and answered S_OK without being drawn (for frames of millions of quads,
    // whose pixels another test checks, or of quads as large as a property makes them).
    bool drawPrimitives = true;

    ULONG AddRef() override { return d->AddRef(); }
    ULONG Release() override { return d->Release(); }
    HRESULT TestCooperativeLevel() override { return d->TestCooperativeLevel(); }
    HRESULT EvictManagedResources() override { return d->EvictManagedResources(); }
    HRESULT GetDisplayMode(UINT s, D3DDISPLAYMODE* m) override { return d->GetDisplayMode(s, m); }
    HRESULT Reset(D3DPRESENT_PARAMETERS* p) override { return d->Reset(p); }
    HRESULT Present(const RECT* a, const RECT* b, HWND w, const void* r) override
    {
        return d->Present(a, b, w, r);
    }
    HRESULT GetBackBuffer(UINT s, UINT b, D3DBACKBUFFER_TYPE t, IDirect3DSurface9** o) override
    {
        return d->GetBackBuffer(s, b, t, o);
    }
    HRESULT CreateTexture(UINT w, UINT h, UINT l, DWORD u, D3DFORMAT f, D3DPOOL p, IDirect3DTexture9** t,
                          HANDLE* s) override
    {
        return d->CreateTexture(w, h, l, u, f, p, t, s);
    }
    HRESULT CreateVertexBuffer(UINT l, DWORD u, DWORD f, D3DPOOL p, IDirect3DVertexBuffer9** vb,
                               HANDLE* s) override
    {
        return d->CreateVertexBuffer(l, u, f, p, vb, s);
    }
    HRESULT UpdateTexture(IDirect3DBaseTexture9* s, IDirect3DBaseTexture9* t) override
    {
        return d->UpdateTexture(s, t);
    }
    HRESULT BeginScene() override { return d->BeginScene(); }
    HRESULT EndScene() override { return d->EndScene(); }
    HRESULT Clear(DWORD n, const D3DRECT* r, DWORD f, D3DCOLOR c, float z, DWORD s) override
    {
        return d->Clear(n, r, f, c, z, s);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE s, const D3DMATRIX* m) override
    {
        return d->SetTransform(s, m);
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE s, D3DMATRIX* m) override { return d->GetTransform(s, m); }
    HRESULT SetViewport(const D3DVIEWPORT9* v) override { return d->SetViewport(v); }
    HRESULT GetViewport(D3DVIEWPORT9* v) override { return d->GetViewport(v); }
    HRESULT SetClipPlane(DWORD i, const float* p) override { return d->SetClipPlane(i, p); }
    HRESULT GetClipPlane(DWORD i, float* p) override { return d->GetClipPlane(i, p); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override { return d->SetRenderState(s, v); }
    HRESULT GetRenderState(D3DRENDERSTATETYPE s, DWORD* v) override { return d->GetRenderState(s, v); }
    HRESULT GetTexture(DWORD s, IDirect3DBaseTexture9** t) override { return d->GetTexture(s, t); }
    HRESULT SetTexture(DWORD s, IDirect3DBaseTexture9* t) override { return d->SetTexture(s, t); }
    HRESULT GetTextureStageState(DWORD s, D3DTEXTURESTAGESTATETYPE t, DWORD* v) override
    {
        return d->GetTextureStageState(s, t, v);
    }
    HRESULT SetTextureStageState(DWORD s, D3DTEXTURESTAGESTATETYPE t, DWORD v) override
    {
        return d->SetTextureStageState(s, t, v);
    }
    HRESULT GetSamplerState(DWORD s, D3DSAMPLERSTATETYPE t, DWORD* v) override
    {
        return d->GetSamplerState(s, t, v);
    }
    HRESULT SetSamplerState(DWORD s, D3DSAMPLERSTATETYPE t, DWORD v) override
    {
        return d->SetSamplerState(s, t, v);
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override
    {
        if (type == D3DPT_TRIANGLELIST)
            triangleListPrimitives.push_back(count);
        primitives += count;
        if (!drawPrimitives)
            return S_OK;
        return d->DrawPrimitive(type, start, count);
    }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* e, IDirect3DVertexDeclaration9** o) override
    {
        return d->CreateVertexDeclaration(e, o);
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* v) override
    {
        return d->SetVertexDeclaration(v);
    }
    HRESULT SetFVF(DWORD f) override { return d->SetFVF(f); }
    HRESULT GetFVF(DWORD* f) override { return d->GetFVF(f); }
    HRESULT SetVertexShader(IDirect3DVertexShader9* s) override { return d->SetVertexShader(s); }
    HRESULT SetPixelShader(IDirect3DPixelShader9* s) override { return d->SetPixelShader(s); }
    HRESULT SetStreamSource(UINT n, IDirect3DVertexBuffer9* vb, UINT o, UINT s) override
    {
        return d->SetStreamSource(n, vb, o, s);
    }
    HRESULT SetCursorProperties(UINT x, UINT y, IDirect3DSurface9* s) override
    {
        return d->SetCursorProperties(x, y, s);
    }
    void SetCursorPosition(int x, int y, DWORD f) override { d->SetCursorPosition(x, y, f); }
    BOOL ShowCursor(BOOL s) override { return d->ShowCursor(s); }
    IGLDeviceHooks* GetGLHooks() override { return d->GetGLHooks(); }

private:
    IDirect3DDevice9* d;
};

// A renderer that lets a test put a wrapper in place of its device (and take it out again).
class DeviceSwapRenderer : public GE20::CGERenderer
{
public:
    void SwapDevice(IDirect3DDevice9* device) { m_pD3DDevice = device; }
};

// A renderer whose effect folder (the temporary folder) holds the font effect of the build, in both
// the windowed folder and "Fullscreen".
class FontRendererTest : public RenderTest::RendererTest
{
protected:
    void SetUp() override
    {
        m_createRenderer = false;
        RendererTest::SetUp();
        m_swapRenderer = new DeviceSwapRenderer;
        m_renderer = m_swapRenderer;
        ASSERT_EQ(m_renderer->Initialize(&m_callback, 0, m_hWnd), S_OK);
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::exists(BuiltEffect())) << BuiltEffect();
        std::filesystem::copy_file(BuiltEffect(), m_dir / "GERFontFX.fxo", ec);
        ASSERT_FALSE(ec);
        std::filesystem::create_directories(m_dir / "Fullscreen", ec);
        std::filesystem::copy_file(BuiltEffect(), m_dir / "Fullscreen" / "GERFontFX.fxo", ec);
        ASSERT_FALSE(ec);
    }

    void TearDown() override
    {
        for (GE20::CGImgFontR* font : m_fonts)
            font->Release();
        m_fonts.clear();
        RendererTest::TearDown();
    }

    // The font file written into the temporary folder, loaded and made drawable (owned by the fixture).
    GE20::CGImgFontR* MakeFont(const FontFile& file, const std::string& name = "test.fnt")
    {
        EXPECT_TRUE(m_dir.Write(name, file.Bytes()));
        return LoadFont(m_dir / name);
    }
    GE20::CGImgFontR* LoadFont(const std::filesystem::path& path)
    {
        GE20::CGImgFont* font = new GE20::CGImgFont;
        const std::u16string wide = Utf8ToUtf16(path.string());
        EXPECT_TRUE(font->LoadFromFile(wide.c_str())) << path;
        auto* drawable = new GE20::CGImgFontR;
        EXPECT_TRUE(drawable->Create(font, m_renderer));
        font->Release();
        m_fonts.push_back(drawable);
        return drawable;
    }

    // Clears the back buffer to a colour (and depth 1) and begins a scene with the world identity.
    void BeginFrame(D3DCOLOR color = 0xFF000000)
    {
        m_renderer->GetDevice()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0);
        GE20::CGMatrix4 identity;
        identity.SetIdentity();
        m_renderer->SetWorldMatrix(identity);
        m_renderer->BeginScene();
    }
    void EndFrame() { m_renderer->EndScene(); }

    std::uint32_t Rgb(int x, int y) const { return Pixel(x, y) & 0xFFFFFFu; }

    std::vector<GE20::CGImgFontR*> m_fonts;
    DeviceSwapRenderer* m_swapRenderer = nullptr;
};

} // namespace FontTest
