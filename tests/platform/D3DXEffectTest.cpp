// Effects on a recording device without OpenGL: loading, parameters, techniques, and the pass protocol
// with its state save and restore. Drawing with shaders is covered by D3DXEffectGLTest.

#include "platform/D3DXEffect.h"
#include "platform/D3DXEffectFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "TempDir.h"

namespace
{

// Counts references and nothing else. Release never deletes, so a test can read refs after the
// effect has let go and see how many holders remain.
class FakeTexture final : public IDirect3DBaseTexture9
{
public:
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; } // lives on the test's stack
    HRESULT GetDevice(IDirect3DDevice9**) override { return D3DERR_INVALIDCALL; }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return 1; }
    // Starts at 1 for the test's own reference, so a count of 2 means exactly one other holder.
    ULONG refs = 1;
};

// Keeps every state in a map; unset states read as 0. Textures set are held with a reference.
class RecordingDevice final : public IDirect3DDevice9
{
public:
    // Releases every texture still bound. A test whose FakeTexture dies before the fixture must
    // therefore clear that stage first, or this Release reaches an object that no longer exists.
    ~RecordingDevice() override
    {
        for (auto& [stage, texture] : textures)
            if (texture)
                texture->Release();
    }
    // Starts at 1 for the fixture's own reference; an effect that holds the device shows as 2.
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    // Render states use kind 0 in the key, with index 0 because they have no stage.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        states[{0, 0, state}] = value;
        return D3D_OK;
    }
    // A state never written reads as 0 through Read, matching the class comment.
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override
    {
        *value = Read({0, 0, state});
        return D3D_OK;
    }
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override
    {
        *value = Read({1, stage, type});
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        states[{1, stage, type}] = value;
        return D3D_OK;
    }
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override
    {
        *value = Read({2, sampler, type});
        return D3D_OK;
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        states[{2, sampler, type}] = value;
        return D3D_OK;
    }
    // operator[] adds a null entry for a stage never set, which the destructor skips. A texture
    // handed out gets an AddRef, so the caller owns one reference and must Release it.
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override
    {
        *texture = textures[stage];
        if (*texture)
            (*texture)->AddRef();
        return D3D_OK;
    }
    // AddRef comes before Release, so setting the texture already bound passes through 3 and back
    // to 2 rather than dropping to 1 in between. Example: refs 2, AddRef gives 3, Release of the
    // old pointer (the same object) gives 2.
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override
    {
        if (texture)
            texture->AddRef();
        if (textures[stage])
            textures[stage]->Release();
        textures[stage] = texture;
        return D3D_OK;
    }

    // From here on the device is inert. Calls that would hand data back fail with
    // D3DERR_INVALIDCALL, and calls that only take input succeed without recording anything.
    HRESULT TestCooperativeLevel() override { return D3D_OK; }
    HRESULT EvictManagedResources() override { return D3D_OK; }
    HRESULT GetDisplayMode(UINT, D3DDISPLAYMODE*) override { return D3DERR_INVALIDCALL; }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3DERR_INVALIDCALL; }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return D3D_OK; }
    HRESULT GetBackBuffer(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, HANDLE*) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT UpdateTexture(IDirect3DBaseTexture9*, IDirect3DBaseTexture9*) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT EndScene() override { return D3D_OK; }
    HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return D3D_OK; }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return D3DERR_INVALIDCALL; }
    HRESULT SetViewport(const D3DVIEWPORT9*) override { return D3D_OK; }
    HRESULT GetViewport(D3DVIEWPORT9*) override { return D3DERR_INVALIDCALL; }
    HRESULT SetClipPlane(DWORD, const float*) override { return D3D_OK; }
    HRESULT GetClipPlane(DWORD, float*) override { return D3DERR_INVALIDCALL; }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override { return D3D_OK; }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9**) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9*) override { return D3D_OK; }
    HRESULT SetFVF(DWORD) override { return D3D_OK; }
    HRESULT GetFVF(DWORD*) override { return D3DERR_INVALIDCALL; }
    HRESULT SetVertexShader(IDirect3DVertexShader9*) override { return D3D_OK; }
    HRESULT SetPixelShader(IDirect3DPixelShader9*) override { return D3D_OK; }
    HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return D3D_OK; }
    HRESULT SetCursorProperties(UINT, UINT, IDirect3DSurface9*) override { return D3D_OK; }
    void SetCursorPosition(int, int, DWORD) override {}
    BOOL ShowCursor(BOOL) override { return FALSE; }

    using Key = std::tuple<int, DWORD, DWORD>;
    // Uses find rather than operator[], so reading a state never adds an entry to states. That
    // matters because tests compare the whole map against a snapshot.
    DWORD Read(const Key& key) const
    {
        const auto it = states.find(key);
        return it == states.end() ? 0 : it->second;
    }

    ULONG refs = 1;
    // An ordered std::map gives equality comparison and iteration in a fixed key order.
    std::map<Key, DWORD> states; // (render 0 / stage 1 / sampler 2, index, type)
    std::map<DWORD, IDirect3DBaseTexture9*> textures;
};

// Two techniques: one with shaders (not valid on a device without OpenGL) and the particle-style one
// whose states all come from int parameters.
const char* const kEffect = R"(effect 1
param g_mtrxWVP matrix
param g_vForcedRGBA float4 1 1 1 1
param g_fTime float 0.5
param g_texDiffuse texture
param g_dwTexFilter int 2
param g_dwZEnable int 1
param g_dwZWriteEnable int 0
param g_dwAlphaBlendEnable int 1
param g_dwAlphaBlendSrc int 5
param g_dwAlphaBlendDst int 6
param g_dwColorOp int 4
param g_dwColorArg1 int 2
param g_dwColorArg2 int 0
param g_dwAlphaOp int 4
param g_dwAlphaArg1 int 2
param g_dwAlphaArg2 int 0

shader VS vertex
void main() { gl_Position = ge_FinishPosition(g_mtrxWVP * vec4(0.0)); }
endshader
shader FS fragment
uniform vec4 g_vForcedRGBA;
out vec4 color;
void main() { color = g_vForcedRGBA; }
endshader

technique Shaded
pass P0
    vertexshader VS
    fragmentshader FS
    CullMode = 1

technique Particle
pass P0
    Texture = g_texDiffuse
    MinFilter = g_dwTexFilter
    MagFilter = g_dwTexFilter
    ZEnable = g_dwZEnable
    ZWriteEnable = g_dwZWriteEnable
    AlphaBlendEnable = g_dwAlphaBlendEnable
    SrcBlend = g_dwAlphaBlendSrc
    DestBlend = g_dwAlphaBlendDst
    ColorOp = g_dwColorOp
    ColorArg1 = g_dwColorArg1
    ColorArg2 = g_dwColorArg2
    AlphaOp = g_dwAlphaOp
    AlphaArg1 = g_dwAlphaArg1
    AlphaArg2 = g_dwAlphaArg2
pass P1
    ZEnable = 0
    Texture[1] = g_texDiffuse
    BlendOp = 1
)";

// Every test gets a fresh temporary folder holding TestEffect.fxo and a fresh RecordingDevice.
class D3DXEffectTest : public ::testing::Test
{
protected:
    // ASSERT stops the test here if the folder or the file cannot be made, before any Load runs
    // against a missing file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        ASSERT_TRUE(m_dir.Write("TestEffect.fxo", std::string(kEffect)));
    }

    // Loads a file of the temporary folder, as the renderer does from the current folder.
    HRESULT Load(const char16_t* name, ID3DXEffect** effect, std::string* messages = nullptr)
    {
        // The relative name passed to D3DXCreateEffectFromFileW is resolved in m_dir while this
        // object lives.
        ScopedCurrentDir current(m_dir.Path());
        ID3DXBuffer* errors = nullptr;
        const HRESULT hr =
            D3DXCreateEffectFromFileW(&m_device, name, nullptr, nullptr, 0, nullptr, effect, &errors);
        if (errors)
        {
            const char* text = static_cast<const char*>(errors->GetBufferPointer());
            // The buffer size must count the text plus exactly one terminating NUL, so text holds
            // no embedded NUL. Example: "abc" gives size 4.
            EXPECT_EQ(errors->GetBufferSize(), std::strlen(text) + 1);
            if (messages)
                *messages = text;
            // The buffer is released whether or not the caller asked for the messages.
            errors->Release();
        }
        return hr;
    }

    TempDir m_dir;
    RecordingDevice m_device;
};

} // namespace

TEST_F(D3DXEffectTest, LoadsParametersOfEveryTypeWithDefaults)
{
    ID3DXEffect* effect = nullptr;
    std::string messages;
    // The name differs from the file in case, as the game's data names do.
    ASSERT_EQ(Load(u"testeffect.FXO", &effect, &messages), D3D_OK) << messages;
    EXPECT_TRUE(messages.empty());
    // The count is 2: one reference from the fixture and one taken by the loaded effect.
    EXPECT_EQ(m_device.refs, 2u) << "the effect holds its device";

    D3DXHANDLE wvp = effect->GetParameterByName(nullptr, "g_mtrxWVP");
    D3DXHANDLE color = effect->GetParameterByName(nullptr, "g_vForcedRGBA");
    D3DXHANDLE time = effect->GetParameterByName(nullptr, "g_fTime");
    D3DXHANDLE filter = effect->GetParameterByName(nullptr, "g_dwTexFilter");
    D3DXHANDLE texture = effect->GetParameterByName(nullptr, "g_texDiffuse");
    ASSERT_TRUE(wvp && color && time && filter && texture);
    // Unknown names, wrong case, a parameter as parent, and a null name all give a null handle.
    EXPECT_EQ(effect->GetParameterByName(nullptr, "g_missing"), nullptr);
    EXPECT_EQ(effect->GetParameterByName(nullptr, "G_FTIME"), nullptr) << "parameter names keep their case";
    EXPECT_EQ(effect->GetParameterByName(wvp, "g_fTime"), nullptr) << "parameters have no members";
    EXPECT_EQ(effect->GetParameterByName(nullptr, nullptr), nullptr);

    // A matrix parameter with no default reads back as identity, with 1 on the diagonal and 0
    // elsewhere.
    D3DXMATRIX m{};
    ASSERT_EQ(effect->GetMatrix(wvp, &m), D3D_OK);
    EXPECT_EQ(m._11, 1.0f);
    EXPECT_EQ(m._12, 0.0f);
    EXPECT_EQ(m._44, 1.0f);
    D3DXVECTOR4 v{};
    ASSERT_EQ(effect->GetVector(color, &v), D3D_OK);
    EXPECT_EQ(v.w, 1.0f);
    float f = 0;
    ASSERT_EQ(effect->GetFloat(time, &f), D3D_OK);
    EXPECT_EQ(f, 0.5f);
    INT i = 0;
    ASSERT_EQ(effect->GetInt(filter, &i), D3D_OK);
    EXPECT_EQ(i, 2);

    // Values set are read back; SetInt and SetFloat convert between the two number types.
    for (int k = 0; k < 16; ++k)
        m.m[k / 4][k % 4] = static_cast<float>(k);
    EXPECT_EQ(effect->SetMatrix(wvp, &m), D3D_OK);
    D3DXMATRIX back{};
    effect->GetMatrix(wvp, &back);
    EXPECT_EQ(back._21, 4.0f);
    EXPECT_EQ(back._34, 11.0f);
    const D3DXVECTOR4 half{0.5f, 0.25f, 0.125f, 1.0f};
    EXPECT_EQ(effect->SetVector(color, &half), D3D_OK);
    effect->GetVector(color, &v);
    EXPECT_EQ(v.y, 0.25f);
    // SetInt on the float parameter g_fTime stores 3.0, and SetFloat of 1.0 on the int parameter
    // g_dwTexFilter reads back as 1.
    EXPECT_EQ(effect->SetInt(time, 3), D3D_OK);
    effect->GetFloat(time, &f);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(effect->SetFloat(filter, 1.0f), D3D_OK);
    effect->GetInt(filter, &i);
    EXPECT_EQ(i, 1);
    // The name itself stands for the handle.
    EXPECT_EQ(effect->SetInt("g_dwTexFilter", 2), D3D_OK);
    effect->GetInt(filter, &i);
    EXPECT_EQ(i, 2);

    // A null or unknown handle, or a value of another kind, changes nothing.
    EXPECT_EQ(effect->SetMatrix(nullptr, &m), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetVector(nullptr, &half), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetFloat(nullptr, 1.0f), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetInt(nullptr, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetTexture(nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetInt("g_unknown", 1), D3DERR_INVALIDCALL);
    // A matrix handle given a vector, a vector handle given a matrix or an int, and an int handle
    // given a texture are all refused.
    EXPECT_EQ(effect->SetVector(wvp, &half), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetMatrix(color, &m), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetInt(color, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetTexture(filter, nullptr), D3DERR_INVALIDCALL);
    // The int still holds the 2 set by name, so none of the failed calls wrote to it.
    effect->GetInt(filter, &i);
    EXPECT_EQ(i, 2);

    // Textures: the effect holds one reference while it keeps one.
    FakeTexture tex;
    EXPECT_EQ(effect->SetTexture(texture, &tex), D3D_OK);
    EXPECT_EQ(tex.refs, 2u);
    IDirect3DBaseTexture9* got = nullptr;
    EXPECT_EQ(effect->GetTexture(texture, &got), D3D_OK);
    EXPECT_EQ(got, &tex);
    got->Release();
    // Setting the same texture again leaves the count at 2, so the effect never holds two
    // references to one texture.
    EXPECT_EQ(effect->SetTexture(texture, &tex), D3D_OK);
    EXPECT_EQ(tex.refs, 2u);

    // AddRef returns 2 because Load left the effect with one reference.
    EXPECT_EQ(effect->AddRef(), 2u);
    EXPECT_EQ(effect->Release(), 1u);
    EXPECT_EQ(effect->Release(), 0u);
    // The final Release frees the effect, which hands back its texture reference and its device
    // reference.
    EXPECT_EQ(tex.refs, 1u);
    EXPECT_EQ(m_device.refs, 1u);
}

TEST_F(D3DXEffectTest, TechniquesByIndexNameAndValidity)
{
    ID3DXEffect* effect = nullptr;
    ASSERT_EQ(Load(u"TestEffect.fxo", &effect), D3D_OK);
    D3DXHANDLE shaded = effect->GetTechnique(0);
    D3DXHANDLE particle = effect->GetTechnique(1);
    ASSERT_TRUE(shaded && particle);
    EXPECT_EQ(effect->GetTechnique(2), nullptr);
    // The handle compares equal as a C string to the technique's name.
    EXPECT_STREQ(shaded, "Shaded");
    EXPECT_EQ(effect->GetTechniqueByName("Particle"), particle);
    EXPECT_EQ(effect->GetTechniqueByName("particle"), nullptr);
    // After loading, the first technique is current.
    EXPECT_EQ(effect->GetCurrentTechnique(), shaded);

    // Without OpenGL the shader technique cannot draw; the search skips it.
    EXPECT_EQ(effect->ValidateTechnique(shaded), E_FAIL);
    EXPECT_EQ(effect->ValidateTechnique(particle), D3D_OK);
    EXPECT_EQ(effect->ValidateTechnique(nullptr), D3DERR_INVALIDCALL);
    // next starts out non-null so the checks prove the search overwrites it.
    D3DXHANDLE next = shaded;
    // A null start searches from the first technique; Shaded fails validation, so the result is
    // Particle. Searching on from Particle finds nothing and gives null with D3D_OK, while an
    // unknown start name is refused.
    EXPECT_EQ(effect->FindNextValidTechnique(nullptr, &next), D3D_OK);
    EXPECT_EQ(next, particle);
    EXPECT_EQ(effect->FindNextValidTechnique(particle, &next), D3D_OK);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(effect->FindNextValidTechnique("NoSuch", &next), D3DERR_INVALIDCALL);

    EXPECT_EQ(effect->SetTechnique(particle), D3D_OK);
    EXPECT_EQ(effect->GetCurrentTechnique(), particle);
    EXPECT_EQ(effect->SetTechnique("Shaded"), D3D_OK);
    EXPECT_EQ(effect->GetCurrentTechnique(), shaded);
    // A refused SetTechnique leaves the current technique unchanged.
    EXPECT_EQ(effect->SetTechnique(nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->GetCurrentTechnique(), shaded);
    effect->Release();
}

TEST_F(D3DXEffectTest, PassesApplyParameterStatesAndEndRestoresTheDevice)
{
    ID3DXEffect* effect = nullptr;
    ASSERT_EQ(Load(u"TestEffect.fxo", &effect), D3D_OK);
    ASSERT_EQ(effect->SetTechnique("Particle"), D3D_OK);

    // before is bound on the device ahead of Begin; diffuse reaches the device only through the
    // effect's g_texDiffuse.
    FakeTexture before, diffuse;
    m_device.SetTexture(0, &before);
    m_device.SetRenderState(D3DRS_ZENABLE, 7);
    m_device.SetRenderState(D3DRS_SRCBLEND, 2);
    m_device.SetTextureStageState(0, D3DTSS_COLOROP, 3);
    m_device.SetSamplerState(0, D3DSAMP_MINFILTER, 1);
    // The snapshot covers states only; textures are checked one by one after End.
    const auto statesBefore = m_device.states;
    effect->SetTexture("g_texDiffuse", &diffuse);
    // The pass must now write 2 for SrcBlend rather than the file's default of 5.
    effect->SetInt("g_dwAlphaBlendSrc", 2); // additive blending chosen by data

    UINT passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(passes, 2u);
    // Begin returns the pass count of the Particle technique (P0 and P1) without writing to the
    // device.
    EXPECT_EQ(m_device.states, statesBefore) << "Begin changes nothing";

    ASSERT_EQ(effect->BeginPass(0), D3D_OK);
    DWORD value = 0;
    // kind follows the RecordingDevice key: 0 render, 1 texture stage, 2 sampler. P0 names its
    // states without an index, so every entry is checked at index 0. The expected values are
    // kEffect's defaults, except SrcBlend.
    const struct
    {
        int kind;
        DWORD type;
        DWORD expected;
    } applied[] = {
        {2, D3DSAMP_MINFILTER, 2},  {2, D3DSAMP_MAGFILTER, 2},      {0, D3DRS_ZENABLE, 1},
        {0, D3DRS_ZWRITEENABLE, 0}, {0, D3DRS_ALPHABLENDENABLE, 1}, {0, D3DRS_SRCBLEND, 2},
        {0, D3DRS_DESTBLEND, 6},    {1, D3DTSS_COLOROP, 4},         {1, D3DTSS_COLORARG1, 2},
        {1, D3DTSS_COLORARG2, 0},   {1, D3DTSS_ALPHAOP, 4},         {1, D3DTSS_ALPHAARG1, 2},
        {1, D3DTSS_ALPHAARG2, 0},
    };
    // operator[] here adds a 0 entry for any state P0 did not write. The loop after End accepts
    // such entries because a key absent from the snapshot is expected to read 0.
    for (const auto& a : applied)
        EXPECT_EQ((m_device.states[{a.kind, 0, a.type}]), a.expected) << a.kind << "/" << a.type;
    // Texture = g_texDiffuse binds stage 0, replacing before for the length of the pass.
    EXPECT_EQ(m_device.textures[0], &diffuse);
    // A parameter changed inside the pass reaches the device with CommitChanges.
    effect->SetInt("g_dwZEnable", 0);
    // CommitChanges sends the new ZEnable of 0 to the device while P0 is still open.
    EXPECT_EQ(effect->CommitChanges(), D3D_OK);
    m_device.GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, 0u);
    // BeginPass is refused while P0 is open.
    EXPECT_EQ(effect->BeginPass(1), D3DERR_INVALIDCALL) << "one pass at a time";
    ASSERT_EQ(effect->EndPass(), D3D_OK);

    // In P1, Texture[1] binds the same parameter to stage 1, and BlendOp takes the literal 1 from
    // the file.
    ASSERT_EQ(effect->BeginPass(1), D3D_OK);
    EXPECT_EQ(m_device.textures[1], &diffuse);
    m_device.GetRenderState(D3DRS_BLENDOP, &value);
    EXPECT_EQ(value, 1u);
    ASSERT_EQ(effect->EndPass(), D3D_OK);
    // SetTechnique is refused after Begin even with no pass open, until End.
    EXPECT_EQ(effect->SetTechnique("Shaded"), D3DERR_INVALIDCALL) << "not between Begin and End";
    ASSERT_EQ(effect->End(), D3D_OK);

    // Every state any pass touched is back; states no pass named were never written.
    for (const auto& [key, v] : m_device.states)
    {
        const auto it = statesBefore.find(key);
        EXPECT_EQ(v, it == statesBefore.end() ? 0u : it->second)
            << std::get<0>(key) << "/" << std::get<1>(key) << "/" << std::get<2>(key);
    }
    // Stage 0 gets before back and stage 1 returns to null as before Begin, so End restores
    // textures on every stage any pass bound.
    EXPECT_EQ(m_device.textures[0], &before);
    EXPECT_EQ(m_device.textures[1], nullptr);
    // Any reference the effect took on before while saving the device has been given back.
    EXPECT_EQ(before.refs, 2u) << "the device's reference only";
    EXPECT_EQ(diffuse.refs, 2u) << "the effect's reference only";

    effect->Release();
    // Releasing the effect drops its hold on diffuse, leaving only the test's own reference.
    EXPECT_EQ(diffuse.refs, 1u);
    // Clears stage 0 so the device destructor does not Release before after before has gone out of
    // scope.
    m_device.SetTexture(0, nullptr);
}

TEST_F(D3DXEffectTest, PassProtocolRefusesCallsOutOfOrder)
{
    ID3DXEffect* effect = nullptr;
    ASSERT_EQ(Load(u"TestEffect.fxo", &effect), D3D_OK);
    effect->SetTechnique("Particle");
    UINT passes = 0;
    // Before Begin, BeginPass, EndPass, End and CommitChanges are all refused.
    EXPECT_EQ(effect->BeginPass(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->EndPass(), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->CommitChanges(), D3DERR_INVALIDCALL);
    // Flags 1 is refused while 0 is accepted.
    EXPECT_EQ(effect->Begin(&passes, 1), D3DERR_INVALIDCALL);
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    // A second Begin without End is refused, and pass index 2 is out of range for a two-pass
    // technique.
    EXPECT_EQ(effect->Begin(&passes, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->BeginPass(2), D3DERR_INVALIDCALL);
    ASSERT_EQ(effect->BeginPass(0), D3D_OK);
    EXPECT_EQ(effect->End(), D3D_OK) << "End finishes an open pass too";

    // Device loss abandons a Begin; drawing works again afterwards.
    m_device.SetRenderState(D3DRS_ZENABLE, 9);
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(effect->BeginPass(0), D3D_OK);
    // OnLostDevice with a pass open abandons the Begin, so the End after the reset is refused.
    EXPECT_EQ(effect->OnLostDevice(), D3D_OK);
    EXPECT_EQ(effect->OnResetDevice(), D3D_OK);
    EXPECT_EQ(effect->End(), D3DERR_INVALIDCALL);
    // A new Begin and End succeed after the reset, so no stale pass state blocks drawing.
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(effect->End(), D3D_OK);
    effect->Release();
}

TEST_F(D3DXEffectTest, CreationFailuresExplainThemselves)
{
    // The pointer starts non-null so the check below shows that a failed load writes null to the
    // output.
    ID3DXEffect* effect = reinterpret_cast<ID3DXEffect*>(1);
    std::string messages;
    EXPECT_EQ(Load(u"Missing.fxo", &effect, &messages), D3DERR_NOTFOUND);
    EXPECT_EQ(effect, nullptr);
    // The message names the file as it was requested.
    EXPECT_NE(messages.find("Missing.fxo: error: cannot open"), std::string::npos) << messages;

    ASSERT_TRUE(
        m_dir.Write("Bad.fxo", std::string("effect 1\nparam x float\ntechnique T\npass P\nZEnable = x\n")));
    EXPECT_EQ(Load(u"Bad.fxo", &effect, &messages), D3DXERR_INVALIDDATA);
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(messages.rfind("Bad.fxo(5): error: ", 0), 0u) << messages;

    // One byte over kEffectMaxFileSize is enough for a refusal, with a message about the size.
    ASSERT_TRUE(m_dir.Write("Huge.fxo", std::string(kEffectMaxFileSize + 1, '#')));
    EXPECT_EQ(Load(u"Huge.fxo", &effect, &messages), D3DXERR_INVALIDDATA);
    EXPECT_NE(messages.find("larger than"), std::string::npos) << messages;

    // The direct calls below also resolve their relative names in m_dir.
    ScopedCurrentDir current(m_dir.Path());
    // A null device, a null file name and a null output pointer are each refused.
    EXPECT_EQ(
        D3DXCreateEffectFromFileW(nullptr, u"TestEffect.fxo", nullptr, nullptr, 0, nullptr, &effect, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateEffectFromFileW(&m_device, nullptr, nullptr, nullptr, 0, nullptr, &effect, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateEffectFromFileW(&m_device, u"TestEffect.fxo", nullptr, nullptr, 0, nullptr, nullptr,
                                        nullptr),
              D3DERR_INVALIDCALL);
    // Without an error buffer the messages are dropped, nothing else changes.
    EXPECT_EQ(
        D3DXCreateEffectFromFileW(&m_device, u"Bad.fxo", nullptr, nullptr, 0, nullptr, &effect, nullptr),
        D3DXERR_INVALIDDATA);
    // None of the failed loads kept a reference to the device.
    EXPECT_EQ(m_device.refs, 1u);
}
