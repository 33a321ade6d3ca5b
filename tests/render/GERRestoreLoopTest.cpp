// The restore loop with scripted device answers: it always ends, and a failed restore does not refuse
// the next one.

#include "RenderTestFixture.h"
#include "ScriptedDevice.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// Gives the test the renderer's device pointer, to put a scripted device in front of the real one.
class TestRenderer : public CGERenderer
{
public:
    IDirect3DDevice9*& Device() { return m_pD3DDevice; }
};

class GERRestoreLoopTest : public RendererTest
{
protected:
    void SetUp() override
    {
        m_createRenderer = false;
        RendererTest::SetUp();
        m_test = new TestRenderer;
        ASSERT_EQ(m_test->Initialize(&m_callback, 0, m_hWnd), S_OK);
        m_real = m_test->Device();
        m_scripted = new ScriptedDevice(m_real);
        m_test->Device() = m_scripted;
        m_renderer = m_test;
        m_callback.calls.clear();
    }
    void TearDown() override
    {
        if (m_test)
            m_test->Device() = m_real;
        RendererTest::TearDown();
        delete m_scripted;
    }

    TestRenderer* m_test = nullptr;
    IDirect3DDevice9* m_real = nullptr;
    ScriptedDevice* m_scripted = nullptr;
};

TEST_F(GERRestoreLoopTest, UnexpectedResultsEndTheLoop)
{
    // A failure is answered as it is; a success other than D3D_OK that never settles is a failure too.
    const struct
    {
        HRESULT result;
        HRESULT answer;
        const char* logged;
    } cases[] = {
        {E_FAIL, E_FAIL, "CGERenderer::Restore() ->> hr = E_FAIL"},
        {E_OUTOFMEMORY, E_OUTOFMEMORY, "CGERenderer::Restore() ->> hr = E_OUTOFMEMORY"},
        {S_FALSE, E_FAIL, "CGERenderer::Restore() ->> hr = S_FALSE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        m_scripted->testCooperativeLevelDefault = c.result;
        m_scripted->testCooperativeLevelCalls = 0;
        m_scripted->resetCalls = 0;
        EXPECT_EQ(m_renderer->Restore(), c.answer);
        EXPECT_EQ(m_scripted->testCooperativeLevelCalls, 21);
        // Each unexpected result before the last was answered with a reset.
        EXPECT_EQ(m_scripted->resetCalls, 20);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(Logged("CGERenderer::Restore() ->> failed..."));
    }

    // The failure does not refuse the next restore.
    m_scripted->testCooperativeLevelDefault = S_OK;
    m_scripted->testCooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    EXPECT_EQ(m_renderer->Restore(), S_OK);
    EXPECT_FALSE(Logged("CGERenderer::Restore(),   m_nRestoreCallDepth = 1"));
}

TEST_F(GERRestoreLoopTest, ResetsThatKeepFailingEndTheLoop)
{
    m_scripted->testCooperativeLevelDefault = D3DERR_DEVICENOTRESET;
    m_scripted->reset.assign(1000, D3DERR_INVALIDCALL);
    EXPECT_EQ(m_renderer->Restore(), E_FAIL);
    EXPECT_EQ(m_scripted->resetCalls, 20);
    EXPECT_TRUE(Logged("CGERenderer::ResetDevice() ->> hr = D3DERR_INVALIDCALL"));
    EXPECT_TRUE(Logged("CGERenderer::ResetDevice() ->> failed...\n"));
    // A failed reset leaves the default-pool resources released.
    CGERDynamicVB* vb = m_renderer->GetDynamicVB();
    EXPECT_EQ(vb, nullptr);

    // One more failure, then the device comes back.
    m_scripted->testCooperativeLevelDefault = S_OK;
    m_scripted->reset = {D3DERR_INVALIDCALL};
    m_scripted->testCooperativeLevel = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
    EXPECT_EQ(m_renderer->Restore(), S_OK);
    vb = m_renderer->GetDynamicVB();
    EXPECT_NE(vb, nullptr);
    if (vb)
        vb->Release();
}

TEST_F(GERRestoreLoopTest, NoMixOfResultsKeepsTheLoopGoing)
{
    // Unexpected results between lost ones, and a device that wants a reset after every reset: each
    // restore gives up after a bounded number of resets and answers a failure.
    struct Case
    {
        std::deque<HRESULT> results;
        HRESULT otherwise;
    };
    std::deque<HRESULT> alternating;
    for (int i = 0; i < 200; ++i)
        alternating.insert(alternating.end(), {E_FAIL, D3DERR_DEVICELOST});
    const Case cases[] = {{alternating, D3DERR_DEVICELOST}, {{}, D3DERR_DEVICENOTRESET}};
    for (const Case& c : cases)
    {
        m_scripted->testCooperativeLevel = c.results;
        m_scripted->testCooperativeLevelDefault = c.otherwise;
        m_scripted->resetCalls = 0;
        EXPECT_TRUE(FAILED(m_renderer->Restore()));
        EXPECT_EQ(m_scripted->resetCalls, 20);
    }
    // A device that comes back is restored again.
    m_scripted->testCooperativeLevel.clear();
    m_scripted->testCooperativeLevelDefault = S_OK;
    EXPECT_EQ(m_renderer->Restore(), S_OK);
}

TEST_F(GERRestoreLoopTest, FatalResultsAreAnsweredAtOnce)
{
    for (const HRESULT hr : {D3DERR_DEVICEREMOVED, D3DERR_DRIVERINTERNALERROR, D3DERR_OUTOFVIDEOMEMORY})
    {
        m_scripted->testCooperativeLevel = {D3DERR_DEVICELOST, hr};
        m_scripted->resetCalls = 0;
        EXPECT_EQ(m_renderer->Restore(), hr);
        EXPECT_EQ(m_scripted->resetCalls, 0);
    }
    EXPECT_TRUE(Logged("CGERenderer::Restore() ->> hr = D3DERR_DEVICEREMOVED"));
}

TEST_F(GERRestoreLoopTest, PresentResultsChooseRestoreOrReset)
{
    // Not reset: PresentFrame resets at once, without the restore loop.
    m_scripted->present = {D3DERR_DEVICENOTRESET};
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(m_scripted->testCooperativeLevelCalls, 0);
    EXPECT_EQ(m_callback.ResourceEvents(), (std::vector<std::string>{"Free 17", "Recreate 17"}));
    EXPECT_TRUE(Logged("CGERenderer::ResetDevice() ->> failed hr = D3DERR_DEVICENOTRESET"));

    // An invalid call goes to the restore loop; another failure is answered unchanged.
    m_scripted->present = {D3DERR_INVALIDCALL};
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(m_scripted->testCooperativeLevelCalls, 1);
    m_scripted->present = {E_OUTOFMEMORY};
    EXPECT_EQ(m_renderer->PresentFrame(false), E_OUTOFMEMORY);
}

} // namespace
