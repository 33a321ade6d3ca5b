#pragma once
// Helpers shared by the render material and render geometry tests: a renderer on the offscreen driver
// whose effect folder holds the material effects the build copied into <build>/fx, a device wrapper
// that records draws and can refuse static vertex buffers, a callback that passes the renderer's
// resource events on to the objects under test, and mesh builders.

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BuildDir.h"
#include "RenderTestFixture.h"
#include "ScriptedDevice.h"
#include "render/ExpGeometry.h"
#include "render/ExpMaterial.h"
#include "render/GERDynamicVB.h"
#include "render/GERMaterial.h"

namespace MaterialTest
{

// Each colour channel of actual within the tolerance of expected's (alpha is not compared).
inline ::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2)
{
    for (int shift : {0, 8, 16})
    {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// The property list of params: entry i has the key at index i, its type and its display name; an
// unknown key has no type.
struct ParamEntry
{
    const char16_t* key;
    GE20::EGParamType type;
    const char16_t* display;
};
inline void ExpectParamTable(GE20::CEditParams& params, std::initializer_list<ParamEntry> entries)
{
    ASSERT_EQ(params.GetParamCount(), static_cast<int>(entries.size()));
    int i = 0;
    for (const ParamEntry& entry : entries)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(params.GetParamName(i)), entry.key);
        EXPECT_EQ(params.GetParamType(entry.key), entry.type);
        EXPECT_EQ(std::u16string(params.GetParamDisplayName(entry.key)), entry.display);
        ++i;
    }
    EXPECT_EQ(params.GetParamType(u"m_unknown"), GE20::EGParamType_None);
}

using ::BuildDir;

// Records the primitive count of every draw and, when asked, refuses vertex buffers other than the
// renderer's shared one (so that meshes cannot get a static buffer).
class RecordingDevice : public RenderTest::ScriptedDevice
{
public:
    using ScriptedDevice::ScriptedDevice;

    std::vector<UINT> draws;
    bool refuseStaticBuffers = false;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override
    {
        draws.push_back(primitiveCount);
        return ScriptedDevice::DrawPrimitive(type, startVertex, primitiveCount);
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vb,
                               HANDLE* sharedHandle) override
    {
        if (refuseStaticBuffers && length != GE20::CGERDynamicVB::SIZE)
            return E_OUTOFMEMORY;
        return ScriptedDevice::CreateVertexBuffer(length, usage, fvf, pool, vb, sharedHandle);
    }
};

// The recording callback passes the renderer's resource events on to its listeners.
using ForwardingCallback = RenderTest::RecordingCallback;

// Gives the test the renderer's device pointer, to put the recording device in front of the real one.
class TestRenderer : public GE20::CGERenderer
{
public:
    IDirect3DDevice9*& Device() { return m_pD3DDevice; }
    SIZE& ClientSize() { return m_sClientSize; }
};

// A renderer made as the game makes it, with the recording device in front of its device and the
// material effects in its effect folder.
class MaterialRendererTest : public RenderTest::RendererTest
{
protected:
    void SetUp() override
    {
        m_createRenderer = false;
        RendererTest::SetUp();
        for (const char* name : {"GERSimpleMaterial.fxo", "GERGenParticle.fxo", "GERMaskMaterial.fxo",
                                 "GERElectricMaterial.fxo", "GERSpotLightMaterial.fxo"})
        {
            std::error_code ec;
            std::filesystem::copy_file(BuildDir() / "fx" / name, m_dir / name, ec);
            ASSERT_FALSE(ec) << name << ": " << ec.message();
        }
        m_forward.gfxFolder = m_dir.Path();
        m_forward.effectFolder = m_dir.Path();
        m_test = new TestRenderer;
        ASSERT_EQ(m_test->Initialize(&m_forward, 0, m_hWnd), S_OK);
        m_real = m_test->Device();
        m_device = new RecordingDevice(m_real);
        m_test->Device() = m_device;
        m_renderer = m_test;
    }
    void TearDown() override
    {
        // The listeners may point at objects of a test that stopped early.
        m_forward.onFree = nullptr;
        m_forward.onRecreate = nullptr;
        if (m_test)
            m_test->Device() = m_real;
        RendererTest::TearDown();
        delete m_device;
    }

    // Clears to black and begins the scene.
    void BeginFrame()
    {
        ASSERT_EQ(m_renderer->Clear(1.0f), S_OK);
        ASSERT_EQ(m_renderer->BeginScene(), S_OK);
    }
    void EndFrame() { m_renderer->EndScene(); }

    // A PNG of the picture in the graphics folder.
    void WriteTexture(const std::string& name, const RenderTest::Picture& picture)
    {
        WriteGfx(name, RenderTest::EncodePng(picture));
    }

    std::uint32_t Rgb(int x, int y) const { return Pixel(x, y) & 0xFFFFFFu; }

    // With GE_MATERIAL_SCREENSHOTS naming a folder, the frame drawn since the last Present is written
    // there as <name>.png, for a person to look at.
    void WriteScreenshot(const std::string& name) const { WriteFrameTo("GE_MATERIAL_SCREENSHOTS", name); }
    // The frame drawn since the last Present, written to <build>/tests/screenshots/<file name>.
    void SaveScreenshot(const std::string& fileName) const
    {
        const std::filesystem::path folder = BuildDir() / "tests" / "screenshots";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / fileName, std::ios::binary) << RenderTest::EncodePng(Frame());
    }

    ForwardingCallback m_forward;
    TestRenderer* m_test = nullptr;
    IDirect3DDevice9* m_real = nullptr;
    RecordingDevice* m_device = nullptr;
};

// The exported simple material of the files, filter and colour.
inline GE20::CGSimpleExpMaterial* MakeSimpleExp(const char16_t* file, const char16_t* alpha = u"",
                                                bool filtered = true,
                                                GE20::CGColor color = GE20::CGColor(1, 1, 1, 1))
{
    auto* p = new GE20::CGSimpleExpMaterial();
    p->m_strTexDiffuse.Assign(file);
    p->m_strTexDiffuse_mask.Assign(alpha);
    p->m_blDrawFiltered = filtered;
    p->m_vColor = color;
    return p;
}

// Two faces covering the rectangle (uv 0..1 over it), in drawing order.
inline void AppendQuad(GE20::TVFG& vfg, float l, float t, float r, float b, float z, D3DCOLOR color)
{
    GE20::SGExpFace f1;
    f1.v[0].Set(l, t, z, color, 0.0f, 0.0f);
    f1.v[1].Set(r, t, z, color, 1.0f, 0.0f);
    f1.v[2].Set(l, b, z, color, 0.0f, 1.0f);
    GE20::SGExpFace f2;
    f2.v[0].Set(r, t, z, color, 1.0f, 0.0f);
    f2.v[1].Set(r, b, z, color, 1.0f, 1.0f);
    f2.v[2].Set(l, b, z, color, 0.0f, 1.0f);
    vfg.AppendFace(f1);
    vfg.AppendFace(f2);
}

} // namespace MaterialTest
