// Effects on the OpenGL device: a shader pass draws what its GLSL computes from the parameters, a pass
// without shaders drives the fixed-function pipeline from int parameters, End gives the device back as
// it was, and shader mistakes are refused with the compiler's words.

#include "platform/D3DXEffect.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "BuildDir.h"
#include "GLTestFixture.h"
#include "TempDir.h"
#include "tools/common/WholeFile.h"

namespace
{

// GE_ATTRIB_*, ge_FinishPosition and SCALE are not declared in this text, so the runtime and the
// defines must supply them. Shaded binds its texture on unit 2; Fixed drives stage 0.
// g_dwTexFilter starts at 1, point filtering, as the first draw test notes.
const char* const kEffect = R"(effect 1
param g_mtrxWVP matrix
param g_vForcedRGBA float4 1 1 1 1
param g_fScale float 1
param g_nInvert int 0
param g_texDiffuse texture
param g_dwTexFilter int 1
param g_dwColorOp int 3

shader VS vertex
uniform mat4 g_mtrxWVP;
layout(location = GE_ATTRIB_POSITION) in vec3 inPosition;
layout(location = GE_ATTRIB_COLOR) in vec4 inColor;
layout(location = GE_ATTRIB_TEXCOORD0) in vec2 inTexCoord;
out vec4 vColor;
out vec2 vTexCoord;
void main()
{
    vColor = inColor;
    vTexCoord = inTexCoord;
    gl_Position = ge_FinishPosition(g_mtrxWVP * vec4(inPosition, 1.0));
}
endshader

shader FS fragment
uniform vec4 g_vForcedRGBA;
uniform float g_fScale;
uniform int g_nInvert;
uniform sampler2D g_texDiffuse;
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
void main()
{
    vec4 c = texture(g_texDiffuse, vTexCoord) * vColor * g_vForcedRGBA * (g_fScale * SCALE);
    if (g_nInvert != 0)
        c.rgb = vec3(1.0) - c.rgb;
    fragColor = c;
}
endshader

technique Shaded
pass P0
    vertexshader VS
    fragmentshader FS
    Texture[2] = g_texDiffuse
    MinFilter[2] = g_dwTexFilter
    MagFilter[2] = g_dwTexFilter
    AlphaBlendEnable = false
    ZEnable = false

technique Fixed
pass P0
    Texture = g_texDiffuse
    MinFilter = g_dwTexFilter
    MagFilter = g_dwTexFilter
    ColorOp = g_dwColorOp
    ColorArg1 = 2
    ColorArg2 = 0
    AlphaOp = 3
    AlphaArg2 = 0
    AlphaBlendEnable = false
)";

// A null-terminated macro list that defines SCALE as 1.0; Load uses it unless told otherwise.
const D3DXMACRO kDefines[] = {{"SCALE", "1.0"}, {nullptr, nullptr}};

class D3DXEffectGLTest : public GLTestFixture
{
protected:
    void SetUp() override
    {
        GLTestFixture::SetUp();
        ASSERT_TRUE(m_dir.Valid());
        // The effect is written into the temporary directory, which Load makes the current
        // directory, so it is opened by its bare name.
        ASSERT_TRUE(m_dir.Write("GLEffect.fxo", std::string(kEffect)));
        // 2 x 2 texels: red, green / blue, grey.
        ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture, nullptr),
                  D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(m_texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        auto* rows = static_cast<std::uint8_t*>(locked.pBits);
        const D3DCOLOR texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
        for (int i = 0; i < 4; ++i)
            std::memcpy(rows + (i / 2) * locked.Pitch + (i % 2) * 4, &texels[i], 4);
        m_texture->UnlockRect(0);
    }

    void TearDown() override
    {
        // The texture is released before the base TearDown, while its device still exists.
        if (m_texture)
            m_texture->Release();
        GLTestFixture::TearDown();
    }

    HRESULT Load(const char16_t* name, ID3DXEffect** effect, std::string* messages = nullptr,
                 const D3DXMACRO* defines = kDefines)
    {
        // The current directory is switched only for the duration of the call, so relative effect
        // names resolve inside m_dir.
        ScopedCurrentDir current(m_dir.Path());
        ID3DXBuffer* errors = nullptr;
        const HRESULT hr =
            D3DXCreateEffectFromFileW(m_device, name, defines, nullptr, 0, nullptr, effect, &errors);
        // Compiler and parser messages are copied out as a C string before the buffer is released;
        // with messages null they are simply dropped.
        if (errors)
        {
            if (messages)
                *messages = static_cast<const char*>(errors->GetBufferPointer());
            errors->Release();
        }
        return hr;
    }

    // The square (99.5, 99.5)-(299.5, 299.5): pixels 100 to 299, 100 pixels per texel, in every pass.
    void DrawWith(ID3DXEffect* effect)
    {
        // The matrix and texture are set before every draw, and the frame is cleared to black so
        // pixels outside the quad read 0.
        D3DXMATRIX wvp;
        static_cast<D3DMATRIX&>(wvp) = GameProjection();
        effect->SetMatrix("g_mtrxWVP", &wvp);
        effect->SetTexture("g_texDiffuse", m_texture);
        ClearTo(0xFF000000u);
        m_device->BeginScene();
        DrawQuadThrough(effect, 99.5f, 99.5f, 299.5f, 299.5f, 0xFFFFFFFFu);
        m_device->EndScene();
    }

    TempDir m_dir;
    IDirect3DTexture9* m_texture = nullptr;
};

} // namespace

TEST_F(D3DXEffectGLTest, ShaderPassDrawsFromItsParameters)
{
    ID3DXEffect* effect = nullptr;
    std::string messages;
    ASSERT_EQ(Load(u"GLEffect.fxo", &effect, &messages), D3D_OK) << messages;
    EXPECT_EQ(effect->ValidateTechnique(effect->GetTechnique(0)), D3D_OK);

    DrawWith(effect);
    // The 200-pixel quad shows the 2 x 2 texture at 100 pixels per texel: red at (150, 150), green
    // to its right, blue below it, grey diagonally.
    EXPECT_EQ(Rgb(150, 150), 0xFF0000u);
    EXPECT_EQ(Rgb(250, 150), 0x00FF00u);
    EXPECT_EQ(Rgb(150, 250), 0x0000FFu);
    EXPECT_EQ(Rgb(250, 250), 0x808080u);
    // Pixels 199 and 200 lie on either side of the texel edge; with point filtering there is no
    // blend between them.
    EXPECT_EQ(Rgb(199, 150), 0xFF0000u) << "point filtering from the int parameter";
    EXPECT_EQ(Rgb(200, 150), 0x00FF00u);
    EXPECT_EQ(Rgb(99, 150), 0x000000u);
    EXPECT_EQ(Rgb(300, 300), 0x000000u);
    // A program override of 0 after End means the effect's program is no longer in use.
    EXPECT_EQ(m_hooks->GetProgramOverride(), 0u) << "End hands drawing back to the fixed-function program";

    // Every parameter kind reaches the program: vector, float, int, and the filter state.
    const D3DXVECTOR4 halfRed{0.5f, 1.0f, 1.0f, 1.0f};
    effect->SetVector("g_vForcedRGBA", &halfRed);
    DrawWith(effect);
    // Forced colour (0.5, 1, 1) halves red on the grey texel: 0x80 becomes 0x40, giving 0x408080.
    EXPECT_EQ(Rgb(250, 250), 0x408080u);
    effect->SetFloat("g_fScale", 0.5f);
    DrawWith(effect);
    // g_fScale 0.5 halves every channel again: 0x204040.
    EXPECT_EQ(Rgb(250, 250), 0x204040u);
    effect->SetFloat("g_fScale", 1.0f);
    effect->SetInt("g_nInvert", 1);
    DrawWith(effect);
    // g_vForcedRGBA is still half red here, so the red texel computes (0.5, 0, 0), which inverts
    // to (0.5, 1, 1), that is 0x80FFFF.
    EXPECT_EQ(Rgb(150, 150), 0x80FFFFu);
    effect->SetInt("g_nInvert", 0);
    const D3DXVECTOR4 white{1.0f, 1.0f, 1.0f, 1.0f};
    effect->SetVector("g_vForcedRGBA", &white);
    // Linear filtering blends red and green at pixel 199, next to the texel edge, so both channels
    // must rise above 0x40.
    effect->SetInt("g_dwTexFilter", D3DTEXF_LINEAR);
    DrawWith(effect);
    const D3DCOLOR mixed = Rgb(199, 150);
    EXPECT_GT((mixed >> 8) & 0xFF, 0x40u) << std::hex << mixed;
    EXPECT_GT((mixed >> 16) & 0xFF, 0x40u) << std::hex << mixed;

    // The device draws with its own pipeline again after End: a plain green quad.
    SetSpriteStates(nullptr);
    m_device->BeginScene();
    ASSERT_EQ(DrawQuad(399.5f, 99.5f, 499.5f, 199.5f, 0.0f, 0xFF00FF00u), D3D_OK);
    m_device->EndScene();
    EXPECT_EQ(Rgb(450, 150), 0x00FF00u);
    effect->Release();
}

TEST_F(D3DXEffectGLTest, DrawsAgainAfterTheDeviceIsReset)
{
    ID3DXEffect* effect = nullptr;
    ASSERT_EQ(Load(u"GLEffect.fxo", &effect), D3D_OK);
    DrawWith(effect);
    EXPECT_EQ(Rgb(250, 150), 0x00FF00u);

    m_hooks->SimulateDeviceLoss();
    // After the simulated loss, Present reports the loss.
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    HRESULT level = D3DERR_DEVICELOST;
    // TestCooperativeLevel is polled up to 10 times until it moves from lost to not-reset.
    for (int i = 0; i < 10 && level == D3DERR_DEVICELOST; ++i)
        level = m_device->TestCooperativeLevel();
    EXPECT_EQ(level, D3DERR_DEVICENOTRESET);
    // An effect not told that the device is lost keeps the reset from succeeding.
    D3D9LogCapture log;
    // While an effect has not had OnLostDevice, Reset is refused with one log line naming that
    // effect.
    EXPECT_EQ(ResetDevice(m_pp), D3DERR_INVALIDCALL);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("effect \"GLEffect.fxo\" not told OnLostDevice"), std::string::npos)
        << log.Lines()[0];
    // The order is OnLostDevice, Reset, then OnResetDevice. The transforms are set again
    // afterwards, since the reset gives the device default states.
    EXPECT_EQ(effect->OnLostDevice(), D3D_OK);
    ASSERT_EQ(ResetDevice(m_pp), D3D_OK);
    EXPECT_EQ(effect->OnResetDevice(), D3D_OK);
    SetGameTransforms();

    DrawWith(effect);
    EXPECT_EQ(Rgb(250, 150), 0x00FF00u);
    // The grey texel is still correct, so the managed texture survives the reset.
    EXPECT_EQ(Rgb(250, 250), 0x808080u);
    effect->Release();
}

TEST_F(D3DXEffectGLTest, FixedFunctionPassTakesItsStatesFromIntParameters)
{
    ID3DXEffect* effect = nullptr;
    std::string messages;
    ASSERT_EQ(Load(u"GLEffect.fxo", &effect, &messages), D3D_OK) << messages;
    // The Fixed technique has no shaders, so its states go to the fixed-function pipeline.
    ASSERT_EQ(effect->SetTechnique("Fixed"), D3D_OK);
    SetSpriteStates(nullptr);

    const struct
    {
        INT colorOp;
        D3DCOLOR expected; // at the red texel, drawn with a white quad
    } cases[] = {
        {D3DTOP_SELECTARG2, 0xFFFFFFu}, // diffuse
        {D3DTOP_SELECTARG1, 0xFF0000u}, // texture
        {D3DTOP_MODULATE, 0xFF0000u},
    };
    // A white quad over the red texel: SELECTARG2 gives the diffuse white, SELECTARG1 the texture
    // red, and MODULATE red times white. Each SetInt takes effect on the next draw.
    for (const auto& c : cases)
    {
        effect->SetInt("g_dwColorOp", c.colorOp);
        DrawWith(effect);
        EXPECT_EQ(Rgb(150, 150), c.expected) << "colour operation " << c.colorOp;
    }
    effect->Release();
}

TEST_F(D3DXEffectGLTest, EndLeavesTheDeviceStatesAsTheyWere)
{
    ID3DXEffect* effect = nullptr;
    ASSERT_EQ(Load(u"GLEffect.fxo", &effect), D3D_OK);
    IDirect3DTexture9* other = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &other, nullptr), D3D_OK);
    // The states set here are ones the techniques also change: texture stage 0, z-enable, and the
    // stage-2 min filter.
    SetSpriteStates(other);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_device->SetSamplerState(2, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);

    auto snapshot = [&]
    {
        std::vector<DWORD> values;
        DWORD v = 0;
        // The snapshot covers every render, sampler and stage state either technique writes, on
        // stages 0 and 2.
        for (D3DRENDERSTATETYPE rs : {D3DRS_ZENABLE, D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND})
        {
            m_device->GetRenderState(rs, &v);
            values.push_back(v);
        }
        for (DWORD stage : {0u, 2u})
            for (D3DSAMPLERSTATETYPE ss : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER})
            {
                m_device->GetSamplerState(stage, ss, &v);
                values.push_back(v);
            }
        for (D3DTEXTURESTAGESTATETYPE ts :
             {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG2})
        {
            m_device->GetTextureStageState(0, ts, &v);
            values.push_back(v);
        }
        return values;
    };
    // GetTexture adds a reference, which is released at once; the pointer is kept only to compare
    // identity.
    auto textureAt = [&](DWORD stage)
    {
        IDirect3DBaseTexture9* texture = nullptr;
        m_device->GetTexture(stage, &texture);
        if (texture)
            texture->Release();
        return texture;
    };

    const std::vector<DWORD> before = snapshot();
    for (const char* technique : {"Shaded", "Fixed"})
    {
        ASSERT_EQ(effect->SetTechnique(technique), D3D_OK);
        DrawWith(effect);
        EXPECT_EQ(snapshot(), before) << technique;
        EXPECT_EQ(textureAt(0), other) << technique;
        // Stage 2 had no texture before; Shaded binds g_texDiffuse there, so End must unbind it
        // again.
        EXPECT_EQ(textureAt(2), nullptr) << technique;
        EXPECT_EQ(m_hooks->GetProgramOverride(), 0u) << technique;
    }
    effect->Release();
    other->Release();
}

TEST_F(D3DXEffectGLTest, ShaderMistakesAreReportedWithTheCompilerWords)
{
    // The vertex shader writes vShared as a vec3. The link case declares it as a vec4 input, which
    // makes the link fail.
    const std::string head =
        "effect 1\nparam g_fScale float\nparam g_tex texture\n"
        "shader VS vertex\nout vec3 vShared;\nvoid main() { vShared = vec3(0.0); gl_Position = "
        "ge_FinishPosition(vec4(0.0)); }\nendshader\n";
    const std::string tail = "technique T\npass P\nvertexshader VS\nfragmentshader FS\n";
    const struct
    {
        const char* what;
        std::string fragment;
        const char* expected;
    } cases[] = {
        // The semicolon missing on file line 12 is noticed at the brace on line 13.
        {"syntax error", "out vec4 c;\nvoid main()\n{\n    c = vec4(1.0)\n}\n",
         "(fragment) failed to compile"},
        {"unknown uniform", "uniform float g_fOther;\nout vec4 c;\nvoid main() { c = vec4(g_fOther); }\n",
         "uniform \"g_fOther\" is not a parameter"},
        {"wrong type", "uniform vec4 g_fScale;\nout vec4 c;\nvoid main() { c = g_fScale; }\n",
         "uniform \"g_fScale\" must be a float"},
        {"texture without unit",
         "uniform sampler2D g_tex;\nout vec4 c;\nvoid main() { c = texture(g_tex, vec2(0.0)); }\n",
         "texture \"g_tex\" has no Texture[n]"},
        {"link error", "in vec4 vShared;\nout vec4 c;\nvoid main() { c = vShared; }\n", "failed to link"},
    };
    for (const auto& c : cases)
    {
        // Each case overwrites Broken.fxo with the head, one fragment shader, and a pass using
        // both shaders.
        ASSERT_TRUE(
            m_dir.Write("Broken.fxo", head + "shader FS fragment\n" + c.fragment + "endshader\n" + tail));
        ID3DXEffect* effect = nullptr;
        std::string messages;
        // A failed compile or a failed check of uniforms against parameters fails the load,
        // returns no effect, and puts the cause in messages. Uniforms must name a parameter of
        // matching type, and a sampler needs a Texture[n] state.
        EXPECT_EQ(Load(u"Broken.fxo", &effect, &messages), D3DXERR_INVALIDDATA) << c.what;
        EXPECT_EQ(effect, nullptr);
        EXPECT_NE(messages.find(c.expected), std::string::npos) << c.what << ":\n" << messages;
        // Every message starts with the effect file name and ": ".
        EXPECT_EQ(messages.rfind("Broken.fxo: ", 0), 0u) << messages;
        if (std::string(c.what) == "syntax error")
        {
            EXPECT_NE(messages.find(":13("), std::string::npos) << "file line of the closing brace:\n"
                                                                << messages;
        }
    }

    // Without the define its shader needs, the effect does not compile either.
    ID3DXEffect* effect = nullptr;
    std::string messages;
    // With no defines, SCALE is undefined, so the fragment shader does not compile and the message
    // names it.
    EXPECT_EQ(Load(u"GLEffect.fxo", &effect, &messages, nullptr), D3DXERR_INVALIDDATA);
    EXPECT_NE(messages.find("SCALE"), std::string::npos) << messages;
}

// A vertex shader that transforms by ge_FixedWorldViewProj stands in for the fixed-function vertex
// stage: the device's world, view and projection transforms place what it draws.
TEST_F(D3DXEffectGLTest, ShadersCanTakeTheDeviceTransforms)
{
    // No g_mtrxWVP here: the position comes only from the device transforms through
    // ge_FixedWorldViewProj.
    const char* const effectText = R"(effect 1
shader VS vertex
layout(location = GE_ATTRIB_POSITION) in vec3 inPosition;
layout(location = GE_ATTRIB_COLOR) in vec4 inColor;
out vec4 vColor;
void main()
{
    vColor = inColor;
    gl_Position = ge_FinishPosition(ge_FixedWorldViewProj * vec4(inPosition, 1.0));
}
endshader
shader FS fragment
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
endshader
technique Plain
pass P0
    vertexshader VS
    fragmentshader FS
)";
    ASSERT_TRUE(m_dir.Write("Fixed.fxo", std::string(effectText)));
    ID3DXEffect* effect = nullptr;
    std::string messages;
    ASSERT_EQ(Load(u"Fixed.fxo", &effect, &messages), D3D_OK) << messages;
    auto drawSquare = [&]()
    {
        // Clears to black and draws a green square covering pixels 100 to 199 through the effect.
        ClearTo(0xFF000000u);
        m_device->BeginScene();
        DrawQuadThrough(effect, 99.5f, 99.5f, 199.5f, 199.5f, 0xFF00FF00u);
        m_device->EndScene();
    };
    drawSquare();
    EXPECT_EQ(Rgb(150, 150), 0x00FF00u);
    EXPECT_EQ(Rgb(250, 150), 0x000000u);

    D3DMATRIX moved = Identity();
    // A world translation of 100 in x is expected to move the square 100 pixels right, onto pixels
    // 200 to 299.
    moved._41 = 100.0f;
    m_device->SetTransform(D3DTS_WORLD, &moved);
    drawSquare();
    EXPECT_EQ(Rgb(150, 150), 0x000000u);
    EXPECT_EQ(Rgb(250, 150), 0x00FF00u);
    effect->Release();
}

// The particle effect's pass is specialised on its stage operations: each combination draws with a
// program of its own, made once and kept, whose pixels are those of the pass's generic program (the
// same file without the specialize line) for every operation and argument kind.
TEST_F(D3DXEffectGLTest, SpecialisedParticlePassDrawsAsTheGenericProgram)
{
    const std::string specialised =
        toolkit::ReadWholeFile((BuildDir() / "fx" / "GERGenParticle.fxo").string());
    const std::size_t line = specialised.find("    specialize ");
    ASSERT_NE(line, std::string::npos);
    std::string generic = specialised;
    generic.erase(line, specialised.find('\n', line) + 1 - line);
    ASSERT_TRUE(m_dir.Write("Specialised.fxo", specialised));
    ASSERT_TRUE(m_dir.Write("Generic.fxo", generic));
    ID3DXEffect* effects[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        std::string messages;
        // The particle effect is loaded without defines.
        ASSERT_EQ(Load(i ? u"Generic.fxo" : u"Specialised.fxo", &effects[i], &messages, nullptr), D3D_OK)
            << messages;
    }

    // Eight combinations covering most stage operations and the complement and alpha-replicate
    // argument modifiers.
    const struct
    {
        INT colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    } cases[] = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_MODULATE2X, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, D3DTOP_ADD, D3DTA_TEXTURE,
         D3DTA_DIFFUSE | D3DTA_COMPLEMENT},
        {D3DTOP_MODULATE4X, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE, D3DTOP_ADDSIGNED,
         D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_ADDSIGNED2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SUBTRACT, D3DTA_DIFFUSE, D3DTA_TEXTURE},
        {D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE, D3DTOP_ADDSMOOTH,
         D3DTA_TEXTURE, D3DTA_DIFFUSE},
    };
    const char* const names[] = {"g_dwColorOp", "g_dwColorArg1", "g_dwColorArg2",
                                 "g_dwAlphaOp", "g_dwAlphaArg1", "g_dwAlphaArg2"};
    const D3DXVECTOR4 forced{0.9f, 0.8f, 1.0f, 0.75f};
    std::vector<unsigned> programs;
    // A second round repeats every combination, to check that each specialised program is kept and
    // reused.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
        {
            const INT values[] = {c.colorOp, c.colorArg1, c.colorArg2, c.alphaOp, c.alphaArg1, c.alphaArg2};
            SCOPED_TRACE(::testing::Message()
                         << "operations " << c.colorOp << " " << c.colorArg1 << " " << c.colorArg2 << " "
                         << c.alphaOp << " " << c.alphaArg1 << " " << c.alphaArg2);
            std::vector<D3DCOLOR> frames[2];
            for (int i = 0; i < 2; ++i)
            {
                for (int k = 0; k < 6; ++k)
                    ASSERT_EQ(effects[i]->SetInt(names[k], values[k]), D3D_OK);
                effects[i]->SetInt("g_dwTexFilter", D3DTEXF_LINEAR);
                effects[i]->SetVector("g_vForcedRGBA", &forced);
                D3DXMATRIX wvp;
                static_cast<D3DMATRIX&>(wvp) = GameProjection();
                effects[i]->SetMatrix("g_mtrxWVP", &wvp);
                effects[i]->SetTexture("g_texDiffuse", m_texture);
                // A non-black clear and a partly transparent quad colour make blending and alpha
                // differences show in the pixels.
                ClearTo(0xFF203040u);
                m_device->BeginScene();
                ASSERT_EQ(effects[i]->Begin(nullptr, 0), D3D_OK);
                ASSERT_EQ(effects[i]->BeginPass(0), D3D_OK);
                // The program in use is recorded between BeginPass and the draw, for the
                // specialised effect only.
                if (i == 0)
                    programs.push_back(m_hooks->GetProgramOverride());
                ASSERT_EQ(DrawQuad(99.5f, 99.5f, 299.5f, 299.5f, 0.0f, 0xB0C06030u), D3D_OK);
                effects[i]->EndPass();
                effects[i]->End();
                m_device->EndScene();
                frames[i] = ReadRect(90, 90, 220, 220);
            }
            // The two frames must be equal pixel for pixel over the read rectangle.
            EXPECT_EQ(frames[0], frames[1]);
        }
    // One program per combination, the same one when a combination comes back.
    const std::size_t count = std::size(cases);
    // One recorded program per draw of the specialised effect: eight combinations times two
    // rounds.
    ASSERT_EQ(programs.size(), 2 * count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Each combination draws with its own non-zero program; round two gets the same program as
        // round one, and no two combinations share one.
        EXPECT_NE(programs[i], 0u);
        EXPECT_EQ(programs[i], programs[i + count]);
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_NE(programs[i], programs[k]);
    }
    effects[0]->Release();
    effects[1]->Release();
}
