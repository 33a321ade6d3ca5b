// The controllers built for chaining: the alpha-time ramp, the function table with its guards, a sine
// driven by a ramp within one chunk, the vector composer driven per component, and their reset.

#include <cmath>
#include <optional>

#include "MovieTestFixture.h"
#include "RecordingTarget.h"

using namespace GE20;
using namespace MovieTest;

// Rate 0.5, delay 1, action 1.9, ticks of 0.5: silent before the delay, rate x local time inside the
// window, once more on the tick that passes the end (local time 2.0), silent after it.
TEST(MovieChainedControllerTest, AlphaTimeRamp)
{
    auto* ramp = Ctrl<CGMovieAlphaTimeController>(u"ramp", 1.0f, 1.9f);
    SetFloat(*ramp, u"m_fAlpha", 0.5f);
    Bound b(ramp, {u"m_fSet"});
    ExpectFloatTimeline(b, u"m_fSet",
                        {{0.5f, std::nullopt},
                         {1.0f, 0.0f},
                         {1.5f, 0.25f},
                         {2.0f, 0.5f},
                         {2.5f, 0.75f},
                         {3.0f, 1.0f},
                         {3.5f, std::nullopt},
                         {4.0f, std::nullopt}});
}

// A x Fn(B x x) for each function, with the division guard (whatever the sign of A, and exactly at
// 0.00001 it divides), the square root of a negative, and an unknown id giving A.
TEST(MovieChainedControllerTest, FunctionTable)
{
    const struct
    {
        int id;
        float a, b, x;
        float value;
    } cases[] = {
        {0, 2, 1, 0.5235988f, 1.0f},
        {1, 2, 3.1415927f, 1, -2.0f},
        {2, 3, 1, 0.7853982f, 3.0f},
        {3, 2, 3, 4, 24.0f},
        {4, -1, 0, 5, 1e38f},
        {4, 1, 0.000009f, 1, 1e38f},
        {4, 2, 0.00001f, 1, 200000.0f},
        {4, 6, -2, 1.5f, -2.0f},
        {5, 1, 2, 3, 7.0f},
        {6, 1, 2, 3, -5.0f},
        {7, 3, -1, 4, 0.0f},
        {7, 3, 1, 4, 6.0f},
        {9, 2.5f, 7, 7, 2.5f},
        {-1, -4, 0, 0, -4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " A " << c.a << " B " << c.b << " x " << c.x);
        auto* func = Ctrl<CGMovieFloatFuncController>(u"f", 0.0f, 1.0f);
        SetInt(*func, u"m_nFuncID", c.id);
        SetFloat(*func, u"m_fA", c.a);
        SetFloat(*func, u"m_fB", c.b);
        SetFloat(*func, u"m_fX", c.x);
        Bound b(func, {u"m_fPtr"});
        b.TickTo(0.5f);
        EXPECT_NEAR(b.target->m_fPtr, c.value, std::fabs(c.value) * 1e-5f + 1e-5f);
    }
}

// A sine of amplitude 10 and period 2 s: the function's x is driven by a ramp of rate 1 that the chunk
// ticks after the function, yet each frame the function computes with the ramp's value of that frame.
TEST(MovieChainedControllerTest, SineDrivenByARamp)
{
    ChunkHolder chunk;
    auto* target = new RecordingTarget();
    auto* sine = AddTo(*chunk, Ctrl<CGMovieFloatFuncController>(u"sine", 0.0f, 4.0f), 0);
    SetFloat(*sine, u"m_fA", 10.0f);
    SetFloat(*sine, u"m_fB", 3.14159265f);
    ASSERT_TRUE(sine->Bind(target, u"m_fSet"));
    auto* ramp = AddTo(*chunk, Ctrl<CGMovieAlphaTimeController>(u"ramp", 0.0f, 4.0f), 0);
    EXPECT_TRUE(sine->IsControllableParam(u"m_fX"));
    ASSERT_TRUE(ramp->Bind(sine, u"m_fX"));
    chunk->GetLength();
    chunk->Seek(0.0f);
    ASSERT_FALSE(target->For(u"m_fSet").empty());
    EXPECT_NEAR(target->For(u"m_fSet").back().f, 0.0f, 1e-5f);
    for (int frame = 1; frame <= 30; ++frame)
    {
        ASSERT_EQ(chunk->Update(0.1f), 1);
        const float t = 0.1f * static_cast<float>(frame);
        EXPECT_NEAR(target->For(u"m_fSet").back().f, 10.0f * std::sin(3.14159265f * t), 2e-4f) << t;
    }
    target->ClearBindings();
    target->Release();
}

// The composer's x driven by an interval float from 0 to 100 moves a layer along x; y and z keep the
// composer's stored values.
TEST(MovieChainedControllerTest, ComposerMovesOneComponent)
{
    ChunkHolder chunk;
    auto* layer = AddTo(*chunk, Layer<CGSimpleMovieLayer>(u"pic", CGVector3(5, 6, 7)));
    auto* mix = AddTo(*chunk, Ctrl<CGMovieVectorComposerController>(u"mix", 0.0f, 2.0f), 0);
    SetFloat(*mix, u"m_vValue.y", 20.0f);
    SetFloat(*mix, u"m_vValue.z", 1.0f);
    ASSERT_TRUE(mix->Bind(layer, u"m_vPos"));
    auto* slide = AddTo(*chunk, FloatCtrl(u"slide", 0.0f, 2.0f, 0.0f, 100.0f), 0);
    ASSERT_TRUE(slide->Bind(mix, u"m_vValue.x"));
    chunk->GetLength();
    chunk->Seek(0.0f);
    EXPECT_EQ(layer->m_vPos, CGVector3(0, 20, 1));
    chunk->Update(0.5f);
    EXPECT_EQ(layer->m_vPos, CGVector3(25, 20, 1));
    chunk->Update(0.5f);
    EXPECT_EQ(layer->m_vPos, CGVector3(50, 20, 1));
}

// A reset evaluates at time 0: with a start delay of 0 the ramp delivers 0 and the composer its vector;
// with a later start nothing is delivered. Clean-up restores the inputs and keeps the timing.
TEST(MovieChainedControllerTest, ResetAndCleanUp)
{
    for (float delay : {0.0f, 0.5f})
    {
        SCOPED_TRACE(delay);
        auto* ramp = Ctrl<CGMovieAlphaTimeController>(u"ramp", delay, 2.0f);
        auto* mix = Ctrl<CGMovieVectorComposerController>(u"mix", delay, 2.0f);
        SetFloat(*mix, u"m_vValue.x", 4.0f);
        Bound r(ramp, {u"m_fParam"});
        Bound m(mix, {u"m_vParam"});
        r.TickTo(1.5f);
        r.target->received.clear();
        ramp->ResetControl();
        mix->ResetControl();
        EXPECT_EQ(ramp->GetTime(), 0.0f);
        ASSERT_EQ(r.target->received.size(), delay == 0.0f ? 1u : 0u);
        ASSERT_EQ(m.target->received.size(), delay == 0.0f ? 1u : 0u);
        if (delay == 0.0f)
        {
            EXPECT_EQ(r.target->received[0].f, 0.0f);
            EXPECT_EQ(m.target->received[0].v, CGVector3(4, 0, 0));
        }
    }
    auto* func = Ctrl<CGMovieFloatFuncController>(u"f", 1.0f, 3.0f);
    SetInt(*func, u"m_nFuncID", 5);
    SetFloat(*func, u"m_fA", 7.0f);
    func->CleanUp();
    EXPECT_EQ(func->m_nFuncID, 0);
    EXPECT_EQ(func->m_fA, 1.0f);
    EXPECT_EQ(func->GetStartDelay(), 1.0f);
    EXPECT_EQ(func->GetActionTime(), 3.0f);
    func->Release();
}
