// The graphics device draws as the original does: pixels read back from the 800 x 600 back buffer.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLTestFixture.h"
#include "platform/TestPresent.h"
#include "platform/WinWindowSDL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "platform/D3D9Shader.h"

namespace
{

// Adds to the GL fixture a texture whose texels can be told apart, so any sampling offset shows up
// as wrong pixels.
class D3D9DeviceTest : public GLTestFixture
{
protected:
    // A managed A8R8G8B8 texture whose every texel differs from its neighbours.
    IDirect3DTexture9* MakePatternTexture(UINT size, D3DPOOL pool = D3DPOOL_MANAGED)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, pool, &texture, nullptr),
                  D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // The row stride comes from Pitch, which is in bytes and may be wider than size * 4, hence
        // Pitch / 4 for D3DCOLOR units.
        for (UINT y = 0; y < size; ++y)
            for (UINT x = 0; x < size; ++x)
                static_cast<D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] = PatternTexel(x, y);
        texture->UnlockRect(0);
        return texture;
    }

    static D3DCOLOR PatternTexel(UINT x, UINT y)
    {
        // Red and green step by 4 per texel, so up to size 64 neighbours differ in red or green (x
        // 63 gives 252, still in range); blue mixes both coordinates.
        return D3DCOLOR_ARGB(255, x * 4, y * 4, (x * 7 + y * 13) & 0xFF);
    }
};

TEST_F(D3D9DeviceTest, SnappedTexturedQuadLandsTexelForTexel)
{
    IDirect3DTexture9* texture = MakePatternTexture(64);
    ClearTo(0xFF000000);
    SetSpriteStates(texture);
    // Edges truncated and moved by -0.5 cover pixels 10..73 x 20..83 with linear filtering: any
    // half-pixel error would mix neighbouring texels.
    ASSERT_EQ(DrawSnappedQuad(10.7f, 20.2f, 74.9f, 84.5f, 0.0f, 0xFFFFFFFF), D3D_OK);
    const std::vector<D3DCOLOR> pixels = ReadRect(10, 20, 64, 64);
    int wrong = 0;
    for (UINT y = 0; y < 64; ++y)
        for (UINT x = 0; x < 64; ++x)
            if ((pixels[y * 64 + x] & 0xFFFFFF) != (PatternTexel(x, y) & 0xFFFFFF))
                ++wrong;
    EXPECT_EQ(wrong, 0);
    // One pixel outside each edge (column 9, column 74, row 19, row 84) must stay at the clear
    // colour.
    EXPECT_EQ(Rgb(9, 50), 0u);
    EXPECT_EQ(Rgb(74, 50), 0u);
    EXPECT_EQ(Rgb(40, 19), 0u);
    EXPECT_EQ(Rgb(40, 84), 0u);
    // The texture is unbound from stage 0 before the test drops its own reference.
    m_device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D9DeviceTest, UntexturedQuadHasExactlyTheVertexColour)
{
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    // Values near both ends of the range and the midpoint, where rounding in the pipeline would
    // show.
    const D3DCOLOR colours[] = {0xFF336699, 0xFF010203, 0xFFFEFDFC, 0xFF808080};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(DrawSnappedQuad(100.0f * i, 0, 100.0f * i + 50, 50, 0, colours[i]), D3D_OK);
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<D3DCOLOR> pixels = ReadRect(100 * i, 0, 50, 50);
        for (D3DCOLOR p : pixels)
            ASSERT_EQ(p & 0xFFFFFF, colours[i] & 0xFFFFFF) << i;
    }
}

TEST_F(D3D9DeviceTest, HalfTransparentQuadBlendsWithSourceAlpha)
{
    ClearTo(0xFF0000FF);
    SetSpriteStates(nullptr);
    // Source red 255, green 64, blue 0 with alpha 128 over a blue clear: red 255 x 0.502 = 128,
    // green 64 x 0.502 = 32, blue 255 x 0.498 = 127.
    ASSERT_EQ(DrawSnappedQuad(0, 0, 100, 100, 0, 0x80FF4000), D3D_OK);
    // dest = src x a + dest x (1 - a), a = 128 / 255.
    const D3DCOLOR p = Rgb(50, 50);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_NEAR(r, 128, 1);
    EXPECT_NEAR(g, 32, 1);
    EXPECT_NEAR(b, 127, 1);
    // Outside the quad the clear colour stays untouched.
    EXPECT_EQ(Rgb(150, 50), 0x0000FFu);
}

TEST_F(D3D9DeviceTest, LessEqualDepthKeepsTheNearerQuad)
{
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    DWORD func = 0;
    m_device->GetRenderState(D3DRS_ZFUNC, &func);
    // LESSEQUAL is already the default depth function; the test only enables testing and writing.
    EXPECT_EQ(func, static_cast<DWORD>(D3DCMP_LESSEQUAL));
    // Smaller z is nearer: the red quad at -10 stays in front of the green one at +10 drawn after it;
    // a blue quad at exactly -10 passes the less-or-equal test where it overlaps.
    ASSERT_EQ(DrawSnappedQuad(0, 0, 100, 100, -10.0f, 0xFFFF0000), D3D_OK);
    ASSERT_EQ(DrawSnappedQuad(50, 0, 150, 100, 10.0f, 0xFF00FF00), D3D_OK);
    ASSERT_EQ(DrawSnappedQuad(0, 50, 25, 100, -10.0f, 0xFF0000FF), D3D_OK);
    // At x 75 red and green overlap and red, nearer, stays; at x 125 only green is drawn.
    EXPECT_EQ(Rgb(75, 25), 0xFF0000u);
    EXPECT_EQ(Rgb(125, 25), 0x00FF00u);
    // Blue and red both sit at -10; blue, drawn later, passes because equal depth counts as
    // less-or-equal.
    EXPECT_EQ(Rgb(10, 75), 0x0000FFu);
    // With depth testing off the last quad wins.
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ASSERT_EQ(DrawSnappedQuad(50, 0, 150, 100, 10.0f, 0xFF00FF00), D3D_OK);
    // With depth testing off, the green quad redrawn over the same area replaces red at x 75.
    EXPECT_EQ(Rgb(75, 25), 0x00FF00u);
}

TEST_F(D3D9DeviceTest, ClipPlaneCutsAtTheRightColumnAndRow)
{
    SetSpriteStates(nullptr);
    struct Case
    {
        float plane[4];
        int keptX, keptY, cutX, cutY;
    };
    // Keep x <= 300.5: column 300 stays, 301 goes. Keep y <= 500.5 (the rectangle rule's plane
    // through the bottom edge, normal toward the centre).
    const Case cases[] = {{{-1, 0, 0, 300.5f}, 300, 10, 301, 10}, {{0, -200, 0, 100100}, 10, 500, 10, 501}};
    for (const Case& c : cases)
    {
        ClearTo(0xFF000000);
        ASSERT_EQ(m_device->SetClipPlane(0, c.plane), D3D_OK);
        ASSERT_EQ(m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, D3DCLIPPLANE0), D3D_OK);
        // A full-screen white quad shows exactly where the plane cuts.
        ASSERT_EQ(DrawSnappedQuad(0, 0, 800, 600, 0, 0xFFFFFFFF), D3D_OK);
        EXPECT_EQ(Rgb(c.keptX, c.keptY), 0xFFFFFFu);
        EXPECT_EQ(Rgb(c.cutX, c.cutY), 0u);
    }
    // Off again: everything is drawn.
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    ClearTo(0xFF000000);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 800, 600, 0, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Rgb(700, 550), 0xFFFFFFu);
}

TEST_F(D3D9DeviceTest, ClipPlaneInGameSpaceWhateverTheWorldMatrix)
{
    SetSpriteStates(nullptr);
    const float plane[4] = {-1, 0, 0, 300.5f};
    m_device->SetClipPlane(0, plane);
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, D3DCLIPPLANE0);
    // The renderer folds its world matrix into the projection: a quad drawn at x 0..400 under a
    // translation of 100 shows at 100..500.
    const D3DMATRIX projection = GameProjection();
    D3DMATRIX worldProjection = projection;
    // In a row-vector matrix _41 is the x translation; adding 100 * _11 gives the same result as
    // moving x by 100 before projecting, since (x + 100) * _11 = x * _11 + 100 * _11.
    worldProjection._41 += 100.0f * projection._11;
    m_device->SetTransform(D3DTS_PROJECTION, &worldProjection);

    // The original rule (world space, here the quad's own coordinates): cut at object x 300.5.
    ClearTo(0xFF000000);
    // Here the plane applies to the quad's own coordinates: x 0..300 kept, shown at screen
    // 100..400, so pixel 400 is white and 401 black.
    ASSERT_EQ(DrawSnappedQuad(0, 0, 400, 100, 0, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Rgb(400, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(401, 50), 0u);

    // The plane given in game space: cut at screen x 300.5.
    m_hooks->SetClipPlaneSpace(&projection);
    ClearTo(0xFF000000);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 400, 100, 0, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Rgb(99, 50), 0u);
    EXPECT_EQ(Rgb(100, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(300, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(301, 50), 0u);
    // Clearing the setting returns to planes in the quad's own coordinates.
    m_hooks->SetClipPlaneSpace(nullptr);
}

TEST_F(D3D9DeviceTest, SubViewportClipsAndStretches)
{
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    // The viewport covers 200..599 by 150..449, half the 800 x 600 back buffer each way.
    const D3DVIEWPORT9 viewport{200, 150, 400, 300, 0.0f, 1.0f};
    ASSERT_EQ(m_device->SetViewport(&viewport), D3D_OK);
    D3DVIEWPORT9 read{};
    m_device->GetViewport(&read);
    EXPECT_EQ(read.X, 200u);
    EXPECT_EQ(read.Width, 400u);
    // Clear fills the viewport only.
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF202020, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Rgb(199, 300), 0u);
    // Column 199 lies outside the viewport, so Clear leaves it black.
    EXPECT_EQ(Rgb(200, 300), 0x202020u);
    // A quad larger than the game space is clipped to the viewport.
    ASSERT_EQ(DrawQuad(-100, -100, 900, 700, 0, 0xFF0000FF), D3D_OK);
    EXPECT_EQ(Rgb(199, 300), 0u);
    EXPECT_EQ(Rgb(600, 300), 0u);
    EXPECT_EQ(Rgb(400, 149), 0u);
    EXPECT_EQ(Rgb(400, 450), 0u);
    EXPECT_EQ(Rgb(200, 150), 0x0000FFu);
    EXPECT_EQ(Rgb(599, 449), 0x0000FFu);
    // The game space is stretched onto the viewport: game (0, 0)-(400, 300) is the top-left quarter.
    ASSERT_EQ(DrawQuad(-0.5f, -0.5f, 399.5f, 299.5f, 0, 0xFFFF0000), D3D_OK);
    EXPECT_EQ(Rgb(200, 150), 0xFF0000u);
    EXPECT_EQ(Rgb(399, 299), 0xFF0000u);
    EXPECT_EQ(Rgb(400, 299), 0x0000FFu);
    EXPECT_EQ(Rgb(399, 300), 0x0000FFu);
}

TEST_F(D3D9DeviceTest, WireframeRectangleOutline)
{
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    // Stage 0 multiplies a constant green by the white vertex colour, so every drawn pixel is pure
    // green.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_CONSTANT);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_device->SetTextureStageState(0, D3DTSS_CONSTANT, 0xFF00FF00);
    m_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    // Corners on pixel centres: the edges run along rows 10 and 40 and columns 10 and 50.
    ASSERT_EQ(DrawQuad(10, 10, 50, 40, 0, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Rgb(30, 10), 0x00FF00u);
    EXPECT_EQ(Rgb(30, 40), 0x00FF00u);
    EXPECT_EQ(Rgb(10, 25), 0x00FF00u);
    EXPECT_EQ(Rgb(50, 25), 0x00FF00u);
    // Inside the rectangle and just outside its edges stay black in wireframe.
    EXPECT_EQ(Rgb(40, 15), 0u);
    EXPECT_EQ(Rgb(20, 35), 0u);
    EXPECT_EQ(Rgb(30, 9), 0u);
    EXPECT_EQ(Rgb(9, 25), 0u);
    // Back in solid mode the same quad fills its interior.
    m_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    ASSERT_EQ(DrawQuad(10, 10, 50, 40, 0, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Rgb(40, 15), 0x00FF00u);
}

TEST_F(D3D9DeviceTest, LineListRectangleFrame)
{
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    // The renderer's frame of (10, 10, 50, 40): the four edges, every coordinate minus 0.5.
    auto v = [](float x, float y) { return GLTestVertex{x - 0.5f, y - 0.5f, 0, 0xFFFFFF00, 0, 0}; };
    const GLTestVertex lines[8] = {v(10, 10), v(10, 40), v(10, 40), v(50, 40),
                                   v(50, 40), v(50, 10), v(50, 10), v(10, 10)};
    // Eight vertices give four separate lines, two vertices each.
    ASSERT_EQ(Draw(D3DPT_LINELIST, lines, 8, 4), D3D_OK);
    // One-pixel edges on columns 9 and 49 and rows 9 and 39, nothing inside or outside.
    EXPECT_EQ(Rgb(30, 9), 0xFFFF00u);
    EXPECT_EQ(Rgb(30, 39), 0xFFFF00u);
    EXPECT_EQ(Rgb(9, 25), 0xFFFF00u);
    EXPECT_EQ(Rgb(49, 25), 0xFFFF00u);
    // The pixels beside each edge stay black, so every line is exactly one pixel wide.
    EXPECT_EQ(Rgb(30, 10), 0u);
    EXPECT_EQ(Rgb(30, 8), 0u);
    EXPECT_EQ(Rgb(30, 40), 0u);
    EXPECT_EQ(Rgb(10, 25), 0u);
    EXPECT_EQ(Rgb(50, 25), 0u);
}

TEST_F(D3D9DeviceTest, OverrideProgramDrawsWithTheDevicesInputsAndStages)
{
    // An effect-style program: the device's prelude, its attribute locations, a texture on stage 1.
    const std::string vertex = std::string("#version 330 core\n") + GLDevice_VertexShaderPrelude() +
                               "layout(location = GE_ATTRIB_POSITION) in vec3 inPosition;\n"
                               "layout(location = GE_ATTRIB_COLOR) in vec4 inColor;\n"
                               "layout(location = GE_ATTRIB_TEXCOORD0) in vec2 inTexCoord;\n"
                               "uniform mat4 g_mtrxWVP;\n"
                               "out vec4 color;\n"
                               "out vec2 texCoord;\n"
                               "void main()\n"
                               "{\n"
                               "    color = inColor;\n"
                               "    texCoord = inTexCoord;\n"
                               "    gl_Position = ge_FinishPosition(g_mtrxWVP * vec4(inPosition, 1.0));\n"
                               "}\n";
    const std::string fragment = "#version 330 core\n"
                                 "in vec4 color;\n"
                                 "in vec2 texCoord;\n"
                                 "uniform sampler2D g_tex;\n"
                                 "out vec4 fragColor;\n"
                                 "void main() { fragColor = texture(g_tex, texCoord) * color; }\n";
    // GL calls need the device's context current before the program is built and its uniforms set.
    m_hooks->MakeContextCurrent();
    std::string log;
    // A result of 0 means the build failed, and log then holds the reason.
    const unsigned program = GLDevice_BuildProgram(vertex, fragment, &log);
    ASSERT_NE(program, 0u) << log;
    const D3DMATRIX projection = GameProjection();
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "g_mtrxWVP"), 1, GL_FALSE, &projection._11);
    // The sampler reads texture unit 1, matching the stage-1 texture set below.
    glUniform1i(glGetUniformLocation(program, "g_tex"), 1);

    IDirect3DTexture9* texture = MakePatternTexture(64);
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    m_device->SetTexture(1, texture);
    m_device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    m_device->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_hooks->SetProgramOverride(program);
    EXPECT_EQ(m_hooks->GetProgramOverride(), program);
    ASSERT_EQ(DrawSnappedQuad(10, 20, 74, 84, 0, 0xFFFFFFFF), D3D_OK);
    // Setting the override back to 0 returns draws to the device's own program.
    m_hooks->SetProgramOverride(0);
    const std::vector<D3DCOLOR> pixels = ReadRect(10, 20, 64, 64);
    int wrong = 0;
    for (UINT y = 0; y < 64; ++y)
        for (UINT x = 0; x < 64; ++x)
            if ((pixels[y * 64 + x] & 0xFFFFFF) != (PatternTexel(x, y) & 0xFFFFFF))
                ++wrong;
    EXPECT_EQ(wrong, 0);
    // The user clip plane applies to override programs too (here given in clip space).
    const float plane[4] = {-1, 0, 0, 0};
    m_device->SetClipPlane(0, plane);
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, D3DCLIPPLANE0);
    ClearTo(0xFF000000);
    m_hooks->SetProgramOverride(program);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 800, 100, 0, 0xFFFFFFFF), D3D_OK);
    m_hooks->SetProgramOverride(0);
    // Only "not black" is checked because the texture's content varies across the quad.
    EXPECT_NE(Rgb(390, 50), 0u);
    EXPECT_EQ(Rgb(410, 50), 0u);
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    // Back to the fixed-function program.
    m_device->SetTexture(1, nullptr);
    ClearTo(0xFF000000);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 10, 10, 0, 0xFF00FF00), D3D_OK);
    EXPECT_EQ(Rgb(5, 5), 0x00FF00u);
    texture->Release();
    glDeleteProgram(program);
}

TEST_F(D3D9DeviceTest, A8TextureUpdatedThroughDirtyRectangle)
{
    IDirect3DTexture9* source = nullptr;
    IDirect3DTexture9* dest = nullptr;
    // A system-memory source and a default-pool destination: only UpdateTexture moves data between
    // them.
    ASSERT_EQ(m_device->CreateTexture(16, 16, 1, 0, D3DFMT_A8, D3DPOOL_SYSTEMMEM, &source, nullptr), D3D_OK);
    ASSERT_EQ(m_device->CreateTexture(16, 16, 1, 0, D3DFMT_A8, D3DPOOL_DEFAULT, &dest, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(source->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 16; ++y)
        std::memset(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 0x40, 16);
    source->UnlockRect(0);
    ASSERT_EQ(m_device->UpdateTexture(source, dest), D3D_OK);

    // Rows 4..7, columns 4..7 change through a lock of that rectangle; texel (0, 0) changes through a
    // read-only lock, which marks nothing dirty, so the next update does not copy it.
    const RECT dirty{4, 4, 8, 8};
    ASSERT_EQ(source->LockRect(0, &locked, &dirty, 0), D3D_OK);
    for (int y = 0; y < 4; ++y)
        std::memset(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 0xFF, 4);
    source->UnlockRect(0);
    ASSERT_EQ(source->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // This write lands in the source, but the read-only lock records no dirty area.
    static_cast<BYTE*>(locked.pBits)[0] = 0xC0;
    source->UnlockRect(0);
    ASSERT_EQ(m_device->UpdateTexture(source, dest), D3D_OK);

    // Draw the texture's alpha as grey, one texel per pixel.
    ClearTo(0xFF000000);
    SetSpriteStates(dest);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // ALPHAREPLICATE copies the texture's alpha into red, green and blue, so alpha 0x40 reads back
    // as grey 0x404040.
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 16, 16, 0, 0xFFFFFFFF), D3D_OK);
    // Still 0x40 at (0, 0) shows the write made under the read-only lock was not copied; (8, 8)
    // lies past the dirty rectangle.
    EXPECT_EQ(Rgb(0, 0), 0x404040u);
    EXPECT_EQ(Rgb(3, 3), 0x404040u);
    EXPECT_EQ(Rgb(4, 4), 0xFFFFFFu);
    EXPECT_EQ(Rgb(7, 7), 0xFFFFFFu);
    EXPECT_EQ(Rgb(8, 8), 0x404040u);
    // A8 samples as black with that alpha.
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 16, 16, 0, 0xFFFFFFFF), D3D_OK);
    // Without alpha replication an A8 texel's colour is black.
    EXPECT_EQ(Rgb(5, 5), 0u);
    m_device->SetTexture(0, nullptr);
    // A texture cannot be updated from itself.
    EXPECT_EQ(m_device->UpdateTexture(source, source), D3DERR_INVALIDCALL);
    source->Release();
    dest->Release();
}

TEST_F(D3D9DeviceTest, DrawsHeldBackTogetherLookAsDrawnOneByOne)
{
    // Consecutive draws from the dynamic buffer may be drawn together later; nothing that happens
    // between them may show in the earlier ones.
    IDirect3DTexture9* texture = MakePatternTexture(8);
    ClearTo(0xFF000000);
    SetSpriteStates(texture);
    // Point sampling, no blending, and the texel taken alone make each expected pixel an exact
    // value.
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // This quad may be held back; it must still show the texture as it was when drawn.
    ASSERT_EQ(DrawSnappedQuad(0, 0, 8, 8, 0, 0xFFFFFFFF), D3D_OK);
    // The texture changes: the quad above keeps the old texels, the next one shows the new.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < 8; ++y)
        for (UINT x = 0; x < 8; ++x)
            static_cast<D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] = 0xFF123456;
    texture->UnlockRect(0);
    ASSERT_EQ(DrawSnappedQuad(10, 0, 18, 8, 0, 0xFFFFFFFF), D3D_OK);
    // A strip of three triangles, then a fan (drawn at once), then two more quads of the strip kind.
    const GLTestVertex strip[5] = {{19.5f, 7.5f, 0, 0xFFFF0000, 0, 0},
                                   {19.5f, -0.5f, 0, 0xFFFF0000, 0, 0},
                                   {23.5f, 7.5f, 0, 0xFFFF0000, 0, 0},
                                   {23.5f, -0.5f, 0, 0xFFFF0000, 0, 0},
                                   {27.5f, 7.5f, 0, 0xFFFF0000, 0, 0}};
    m_device->SetTexture(0, nullptr);
    // With no texture, SELECTARG2 takes the vertex colour.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, strip, 5, 3), D3D_OK);
    const GLTestVertex fan[4] = {{29.5f, -0.5f, 0, 0xFF00FF00, 0, 0},
                                 {33.5f, -0.5f, 0, 0xFF00FF00, 0, 0},
                                 {33.5f, 7.5f, 0, 0xFF00FF00, 0, 0},
                                 {29.5f, 7.5f, 0, 0xFF00FF00, 0, 0}};
    ASSERT_EQ(Draw(D3DPT_TRIANGLEFAN, fan, 4, 2), D3D_OK);
    ASSERT_EQ(DrawSnappedQuad(34, 0, 38, 8, 0, 0xFF0000FF), D3D_OK);
    // Drawn over x 36..37 of the blue quad, so the order of held-back draws is visible in the
    // overlap.
    ASSERT_EQ(DrawSnappedQuad(36, 0, 40, 8, 0, 0xFFFFFF00), D3D_OK); // over half of the previous one

    // Old texels at x 3 and new ones at x 13 show each held-back quad kept the texture content of
    // its own draw.
    EXPECT_EQ(Rgb(3, 5), PatternTexel(3, 5) & 0xFFFFFF);
    EXPECT_EQ(Rgb(13, 5), 0x123456u);
    for (int x : {20, 23, 24, 26})
        EXPECT_EQ(Rgb(x, 6), 0xFF0000u) << x;
    // The third triangle runs from (23.5, -0.5) to (27.5, 7.5); at x 26 its edge is at y 4.5, so
    // row 1 is outside it.
    EXPECT_EQ(Rgb(26, 1), 0u); // above the third triangle's slope
    EXPECT_EQ(Rgb(31, 4), 0x00FF00u);
    // Blue remains where only it was drawn; yellow, drawn after it, wins in the overlap.
    EXPECT_EQ(Rgb(35, 4), 0x0000FFu);
    EXPECT_EQ(Rgb(37, 4), 0xFFFF00u);
    texture->Release();
}

TEST_F(D3D9DeviceTest, ResetIsRefusedWhileDefaultPoolResourcesLiveAndKeepsManagedOnes)
{
    // Managed, system-memory and default-pool textures: only the default pool blocks a reset.
    IDirect3DTexture9* managed = MakePatternTexture(8, D3DPOOL_MANAGED);
    IDirect3DTexture9* staging = MakePatternTexture(8, D3DPOOL_SYSTEMMEM);
    IDirect3DTexture9* deflt = nullptr;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &deflt, nullptr), D3D_OK);
    ASSERT_EQ(m_device->UpdateTexture(staging, deflt), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    // GetBackBuffer hands the test a reference that keeps the back-buffer surface alive.
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);

    auto drawManaged = [&]()
    {
        ClearTo(0xFF000000);
        SetSpriteStates(managed);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        EXPECT_EQ(DrawSnappedQuad(0, 0, 8, 8, 0, 0xFFFFFFFF), D3D_OK);
    };
    drawManaged();
    EXPECT_EQ(Rgb(3, 5), PatternTexel(3, 5) & 0xFFFFFF);

    // After the simulated loss Present fails, the first TestCooperativeLevel answers DEVICELOST
    // and the next DEVICENOTRESET.
    m_hooks->SimulateDeviceLoss();
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Drawing while lost is ignored without an error.
    EXPECT_EQ(DrawSnappedQuad(0, 0, 8, 8, 0, 0xFFFFFFFF), D3D_OK);

    // The default-pool texture, the fixture's vertex buffer and the back-buffer surface are alive: the
    // reset is refused, the log names them, and the device stays lost.
    D3D9LogCapture log;
    D3DPRESENT_PARAMETERS pp = PresentParameters();
    EXPECT_EQ(m_device->Reset(&pp), D3DERR_INVALIDCALL);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // Three default-pool resources are alive: the texture, the fixture's vertex buffer and the
    // back-buffer surface.
    EXPECT_NE(line.find("IDirect3DDevice9::Reset refused with D3DERR_INVALIDCALL: 3 default-pool resources"),
              std::string::npos)
        << line;
    for (const char* what :
         {"texture 8 x 8 A8R8G8B8", "vertex buffer of 131072 bytes", "back-buffer surface"})
        EXPECT_NE(line.find(what), std::string::npos) << what;
    // The refused reset leaves the device waiting for a reset, and presents still fail.
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);

    // A texture that only the device still holds (bound to a stage) is unbound by the reset and does not
    // keep it back.
    backBuffer->Release();
    // Binding then releasing leaves the device's stage binding as the only reference to the
    // texture.
    m_device->SetTexture(0, deflt);
    deflt->Release();
    EXPECT_EQ(ResetDevice(pp), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Reset returned every state to its default; the managed texture kept its pixels.
    DWORD value = 0;
    // The reset restored the defaults: blending off and counter-clockwise culling.
    m_device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(FALSE));
    m_device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
    IDirect3DBaseTexture9* bound = nullptr;
    // The reset unbound stage 0, and with it the last reference to the default-pool texture.
    EXPECT_EQ(m_device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, nullptr);
    // Transforms are set again because the reset returned them to their defaults too.
    SetGameTransforms();
    drawManaged();
    // The managed texture needs no reload after the reset.
    EXPECT_EQ(Rgb(3, 5), PatternTexel(3, 5) & 0xFFFFFF);
    managed->Release();
    staging->Release();
}

TEST_F(D3D9DeviceTest, FailedResetLeavesTheDeviceLostUntilAGoodReset)
{
    D3DPRESENT_PARAMETERS bad = PresentParameters();
    // A 16-bit back-buffer format is refused, and the failed reset leaves the device lost.
    bad.BackBufferFormat = D3DFMT_R5G6B5;
    EXPECT_EQ(ResetDevice(bad), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(DrawSnappedQuad(0, 0, 8, 8, 0, 0xFFFFFFFF), D3D_OK); // ignored while lost
    D3DPRESENT_PARAMETERS pp = PresentParameters();
    ASSERT_EQ(ResetDevice(pp), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3D9DeviceTest, ReferenceCountsAndLastPresentedFrame)
{
    IDirect3DTexture9* texture = nullptr;
    // A level count of 0 asks for the full chain: 4 x 4, 2 x 2 and 1 x 1, three levels.
    ASSERT_EQ(m_device->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 3u);
    // AddRef and Release answer the new count: 2 after adding, 1 after releasing.
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);
    IDirect3DSurface9* surface = nullptr;
    // Level 2 is the smallest, 1 x 1.
    ASSERT_EQ(texture->GetSurfaceLevel(2, &surface), D3D_OK);
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(surface->Release(), 1u);
    m_device->SetTexture(0, texture);
    EXPECT_EQ(texture->AddRef(), 3u); // the device holds one while it is set
    texture->Release();
    m_device->SetTexture(0, nullptr);
    // With the stage emptied the test's release is the last one.
    EXPECT_EQ(texture->Release(), 0u);

    // The back buffer surface answers the frame last presented, not what is drawn after it: taken
    // before the next frame is drawn (as a screenshot between frames takes it), or held across the
    // Present.
    SetSpriteStates(nullptr);
    // (5, 5) lies inside the 10 x 10 square, while (20, 20) and (5, 599) lie outside it.
    auto expectPresented = [](IDirect3DSurface9* back, D3DCOLOR square)
    {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(back->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const D3DCOLOR* rows = static_cast<const D3DCOLOR*>(locked.pBits);
        EXPECT_EQ(rows[5 * locked.Pitch / 4 + 5], square);
        EXPECT_EQ(rows[20 * locked.Pitch / 4 + 20], 0xFF000000u);
        EXPECT_EQ(rows[599 * locked.Pitch / 4 + 5], 0xFF000000u);
        back->UnlockRect();
    };
    ClearTo(0xFF000000);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 10, 10, 0, 0xFF123456), D3D_OK);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    // The surface is taken after the first present and then held across the second one.
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    expectPresented(back, 0xFF123456u);
    ClearTo(0xFFFFFFFF);
    // Clearing the back buffer to white after the present does not change what the surface
    // answers.
    expectPresented(back, 0xFF123456u);
    ClearTo(0xFF000000);
    ASSERT_EQ(DrawSnappedQuad(0, 0, 10, 10, 0, 0xFF654321), D3D_OK);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ClearTo(0xFFFFFFFF);
    // After the second present the same held surface answers the new square.
    expectPresented(back, 0xFF654321u);
    back->Release();
}

TEST_F(D3D9DeviceTest, AdapterModesFormatsAndBadCalls)
{
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_GT(mode.Width, 0u);
    // The desktop mode is X8R8G8B8, so asking for A8R8G8B8 modes answers none.
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(m_d3d->GetAdapterModeCount(0, D3DFMT_A8R8G8B8), 0u);
    ASSERT_GT(m_d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 0u);
    ASSERT_EQ(m_d3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 0, &mode), D3D_OK);
    EXPECT_EQ(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                       D3DRTYPE_SURFACE, D3DFMT_D32),
              D3D_OK);
    // D32 is offered as a depth format, D15S1 is not.
    EXPECT_EQ(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                       D3DRTYPE_SURFACE, D3DFMT_D15S1),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(
        m_d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24S8),
        D3D_OK);
    D3DCAPS9 caps{};
    ASSERT_EQ(m_d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_GE(caps.VertexShaderVersion, D3DVS_VERSION(2, 0));
    EXPECT_GE(caps.PixelShaderVersion, D3DPS_VERSION(2, 0));
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(m_d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_GT(std::strlen(id.Description), 0u);

    // Calls outside what the device offers fail cleanly.
    IDirect3DTexture9* texture = nullptr;
    // A refused create leaves the output pointer null.
    EXPECT_EQ(m_device->CreateTexture(16, 16, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(m_device->CreateTexture(0, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3DERR_INVALIDCALL);
    // The viewport would end at x 900, beyond the 800-pixel back buffer.
    const D3DVIEWPORT9 outside{700, 0, 200, 100, 0, 1};
    EXPECT_EQ(m_device->SetViewport(&outside), D3DERR_INVALIDCALL);
    // A draw that would read past the end of the vertex buffer is refused.
    m_device->SetFVF(kGLTestVertexFVF);
    m_device->SetStreamSource(0, m_vb, 0, sizeof(GLTestVertex));
    // A triangle list starting at 5458 still fits in the fixture's 131072-byte buffer; starting at
    // 5460 runs past its end.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 5460, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 5458, 1), D3D_OK);
    // First vertex plus vertex count past 2^32 must not wrap around into the buffer.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 3, 0xFFFFFFFCu), D3DERR_INVALIDCALL);
    // Start 0xFFFFFFFF plus three vertices wraps to 2 in 32 bits.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFFFu, 1), D3DERR_INVALIDCALL);
    void* data = nullptr;
    // 131000 + 100 = 131100 bytes, past the 131072-byte buffer.
    EXPECT_EQ(m_vb->Lock(131000, 100, &data, 0), D3DERR_INVALIDCALL);
}

TEST_F(D3D9DeviceTest, VertexDeclarationMatchesTheFlexibleFormat)
{
    // Offsets 0, 12 and 16 place position, colour and texture coordinate as the fixture's vertices
    // lay them out.
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
        {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END()};
    IDirect3DVertexDeclaration9* decl = nullptr;
    ASSERT_EQ(m_device->CreateVertexDeclaration(elements, &decl), D3D_OK);
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    const GLTestVertex quad[4] = {{-0.5f, 9.5f, 0, 0xFF00FFFF, 0, 0},
                                  {-0.5f, -0.5f, 0, 0xFF00FFFF, 0, 0},
                                  {9.5f, 9.5f, 0, 0xFF00FFFF, 0, 0},
                                  {9.5f, -0.5f, 0, 0xFF00FFFF, 0, 0}};
    void* data = nullptr;
    ASSERT_EQ(m_vb->Lock(0, sizeof(quad), &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, quad, sizeof(quad));
    m_vb->Unlock();
    ASSERT_EQ(m_device->SetVertexDeclaration(decl), D3D_OK);
    m_device->SetStreamSource(0, m_vb, 0, sizeof(GLTestVertex));
    // Four strip vertices give two triangles covering pixels 0..9 in both directions.
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(Rgb(0, 0), 0x00FFFFu);
    EXPECT_EQ(Rgb(9, 9), 0x00FFFFu);
    EXPECT_EQ(Rgb(10, 10), 0u);
    // fvf starts at 1 so the check fails unless GetFVF writes 0, which it answers while a
    // declaration is set.
    DWORD fvf = 1;
    m_device->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0u);
    m_device->SetVertexDeclaration(nullptr);
    decl->Release();
}

} // namespace

namespace
{

TEST_F(D3D9DeviceTest, HardwareCursorFromAnA8R8G8B8Surface)
{
    IDirect3DTexture9* image = nullptr;
    ASSERT_EQ(m_device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &image, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(image->GetSurfaceLevel(0, &surface), D3D_OK);
    // The hotspot must lie inside the 32 x 32 image: 0 is accepted, 32 refused.
    EXPECT_EQ(m_device->SetCursorProperties(0, 0, surface), D3D_OK);
    EXPECT_EQ(m_device->SetCursorProperties(32, 0, surface), D3DERR_INVALIDCALL);
    // ShowCursor answers the previous visibility: hidden at first, then shown.
    EXPECT_FALSE(m_device->ShowCursor(TRUE));
    EXPECT_TRUE(m_device->ShowCursor(FALSE));
    m_device->SetCursorPosition(10, 10, 0);
    surface->Release();
    image->Release();
    IDirect3DTexture9* alpha = nullptr;
    ASSERT_EQ(m_device->CreateTexture(32, 32, 1, 0, D3DFMT_A8, D3DPOOL_SYSTEMMEM, &alpha, nullptr), D3D_OK);
    alpha->GetSurfaceLevel(0, &surface);
    // Only A8R8G8B8 surfaces make a cursor; A8 is refused.
    EXPECT_EQ(m_device->SetCursorProperties(0, 0, surface), D3DERR_INVALIDCALL);
    surface->Release();
    alpha->Release();
}

TEST_F(D3D9DeviceTest, MinimisedFullScreenWindowLosesTheDevice)
{
    D3DPRESENT_PARAMETERS pp = PresentParameters();
    pp.Windowed = FALSE;
    ASSERT_EQ(ResetDevice(pp), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The window manager minimises the window.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(WinWindow_GetSDLWindow(m_hwnd));
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    ASSERT_TRUE(IsIconic(m_hwnd));
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // While the window is minimised even a reset answers DEVICELOST.
    EXPECT_EQ(ResetDevice(pp), D3DERR_DEVICELOST);
    ShowWindow(m_hwnd, SW_RESTORE);
    // Restoring the window moves the device to DEVICENOTRESET, where a reset succeeds.
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(ResetDevice(pp), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
}

} // namespace

TEST_F(D3D9DeviceTest, PresentHookIsCalledAfterEachFramePresented)
{
    int nPresented = 0;
    // The hook counts frames actually presented.
    TestPresent_SetHook([](void* pCount) { ++*static_cast<int*>(pCount); }, &nPresented);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // A present refused inside a scene or on a lost device presents nothing.
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    m_hooks->SimulateDeviceLoss();
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    TestPresent_SetHook(nullptr, nullptr);
    // Only the two successful presents called the hook; the refused ones inside a scene and on a
    // lost device did not.
    EXPECT_EQ(nPresented, 2);
}
