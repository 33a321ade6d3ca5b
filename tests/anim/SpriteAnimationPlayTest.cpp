// Playing sprite animations: the current frame advancing with time forwards and backwards, once or
// looping, the end flag, markers reported until acknowledged, sound commands run through the
// animation's palette, clones sharing frames.

#include <cmath>
#include <limits>
#include <vector>

#include "SpriteAnimBuilder.h"
#include "core/GFile.h"
#include "sound/SndCmd.h"
#include "sound/SoundPalette.h"
#include "sound/SoundTestFixture.h"

using namespace GE20;
using AnimTest::AddFrame;
using AnimTest::MakeFrame;
using AnimTest::MakeTimeline;

namespace
{

constexpr DWORD kLoop = GESPRITEANIM_LOOP;
constexpr DWORD kBack = GESPRITEANIM_BACKWARD;
constexpr DWORD kStop = GESPRITEANIM_STOPPED;
constexpr DWORD kEnd = GESPRITEANIM_ENDED;

struct UpdateCase
{
    const char* name;
    DWORD flags;
    int startFrame;
    std::vector<float> updates;
    int frame;
    float frameTime;
    float playTime;
    DWORD flagsAfter;
};

// Three frames of 0.1 s.
TEST(SpriteAnimationUpdate, FramesAdvanceWithTime)
{
    const UpdateCase cases[] = {
        {"looping, within the run", kLoop, 0, {0.25f}, 2, 0.05f, 0.25f, kLoop},
        {"looping, wrap", kLoop, 0, {0.25f, 0.1f}, 0, 0.05f, 0.0f, kLoop | kEnd},
        {"looping, end flag kept until the next frame change",
         kLoop,
         0,
         {0.25f, 0.1f, 0.04f},
         0,
         0.09f,
         0.04f,
         kLoop | kEnd},
        {"looping, end flag cleared by a frame change",
         kLoop,
         0,
         {0.25f, 0.1f, 0.06f},
         1,
         0.01f,
         0.06f,
         kLoop},
        {"once, end", 0, 0, {0.35f}, 2, 0.05f, 0.35f, kStop | kEnd},
        {"once, stopped at the end", 0, 0, {0.35f, 1.0f}, 2, 0.05f, 0.35f, kStop | kEnd},
        {"once, end flag kept over frame changes", kEnd, 0, {0.15f}, 1, 0.05f, 0.15f, kEnd},
        {"backwards once, from frame 0", kBack, 0, {0.1f}, 0, 0.0f, 0.1f, kBack | kStop | kEnd},
        {"backwards looping", kBack | kLoop, 2, {0.25f}, 0, 0.05f, 0.25f, kBack | kLoop},
        {"backwards looping, wrap", kBack | kLoop, 2, {0.25f, 0.1f}, 2, 0.05f, 0.0f, kBack | kLoop | kEnd},
        {"stopped", kLoop | kStop, 1, {5.0f}, 1, 0.0f, 0.0f, kLoop | kStop},
    };
    for (const UpdateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGSpriteAnimation* p = MakeTimeline({0.1f, 0.1f, 0.1f}, c.flags);
        p->m_nCurFrame = c.startFrame;
        for (float dt : c.updates)
            EXPECT_FALSE(p->Update(dt, nullptr, nullptr));
        EXPECT_EQ(p->m_nCurFrame, c.frame);
        EXPECT_NEAR(p->m_fFrameTime, c.frameTime, 1e-5f);
        EXPECT_NEAR(p->m_fPlayTime, c.playTime, 1e-5f);
        EXPECT_EQ(p->m_dwFlags, c.flagsAfter);
        p->Release();
    }
}

// Frames that take no time cannot make an update pass frames forever, nor can a frame time that the
// delays do not reduce.
TEST(SpriteAnimationUpdate, RunsThatUseUpNoTimeEnd)
{
    const struct
    {
        const char* name;
        std::initializer_list<float> delays;
        float dt;
    } cases[] = {
        {"zero delays", {0.0f, 0.0f, 0.0f}, 0.01f},
        {"negative delays", {-0.1f, 0.0f}, 0.01f},
        {"infinite time", {0.1f, 0.1f}, std::numeric_limits<float>::infinity()},
        {"time not a number", {0.1f, 0.1f}, std::numeric_limits<float>::quiet_NaN()},
        {"time too large for the delays", {0.1f, 0.1f}, 1e12f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (DWORD flags : {kLoop, kLoop | kBack})
        {
            CGSpriteAnimation* p = MakeTimeline(c.delays, flags);
            p->m_nCurFrame = flags & kBack ? static_cast<int>(c.delays.size()) - 1 : 0;
            p->Update(c.dt, nullptr, nullptr);
            p->Update(c.dt, nullptr, nullptr);
            EXPECT_TRUE(p->m_dwFlags & kEnd);
            EXPECT_GE(p->m_nCurFrame, 0);
            EXPECT_LT(p->m_nCurFrame, static_cast<int>(c.delays.size()));
            p->Release();
        }
    }
    // Frames of no time before one that takes time are passed within the update.
    CGSpriteAnimation* p = MakeTimeline({0.0f, 0.0f, 0.5f}, kLoop);
    p->Update(0.1f, nullptr, nullptr);
    EXPECT_EQ(p->m_nCurFrame, 2);
    p->Release();
}

TEST(SpriteAnimationUpdate, WithoutFramesNothingHappens)
{
    CGSpriteAnimation p;
    EXPECT_FALSE(p.Update(1.0f, nullptr, nullptr));
    EXPECT_EQ(p.m_nCurFrame, 0);
    EXPECT_EQ(p.m_dwFlags, kLoop);
    EXPECT_EQ(p.AckCurrentMarker(), nullptr);
    EXPECT_FALSE(p.Render(nullptr));
}

void CountCall(void* pUser)
{
    ++*static_cast<int*>(pUser);
}

// The marker of the current frame is reported at every update until the owner acknowledges it, and
// again when the frame is entered anew.
TEST(SpriteAnimationUpdate, MarkersRepeatUntilAcknowledged)
{
    CGSpriteAnimation animation;
    AddFrame(animation, MakeFrame(0.1f, {}, u"hit"));
    AddFrame(animation, MakeFrame(0.1f, {}));
    int calls = 0;

    EXPECT_TRUE(animation.Update(0.05f, CountCall, &calls));
    EXPECT_TRUE(animation.Update(0.01f, CountCall, &calls));
    EXPECT_TRUE(animation.Update(0.01f, nullptr, nullptr));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::u16string(animation.AckCurrentMarker()), u"hit");
    EXPECT_FALSE(animation.Update(0.01f, CountCall, &calls));
    EXPECT_EQ(calls, 2);

    // Left (the acknowledgement cleared), then entered again after the wrap.
    EXPECT_FALSE(animation.Update(0.1f, CountCall, &calls));
    EXPECT_EQ(animation.m_nCurFrame, 1);
    EXPECT_EQ(animation.AckCurrentMarker(), nullptr);
    EXPECT_TRUE(animation.Update(0.1f, CountCall, &calls));
    EXPECT_EQ(calls, 3);

    // A frame passed within one update reports its marker once: here frame 0 is passed, then current
    // again after the wrap.
    animation.m_nCurFrame = 0;
    animation.m_fFrameTime = 0.0f;
    EXPECT_TRUE(animation.Update(0.25f, CountCall, &calls));
    EXPECT_EQ(calls, 5);

    EXPECT_EQ(std::u16string(animation.GetFrameMarker(0)), u"hit");
    EXPECT_EQ(animation.GetFrameMarker(1), nullptr);
    EXPECT_EQ(animation.GetFrameMarker(2), nullptr);
    EXPECT_EQ(animation.GetFrameMarker(-1), nullptr);
}

// One update passes every loop its time holds, each with its markers; only an update that would pass
// more frames than the work budget holds (ten million) stops there, dropping the time it has not
// played, and a loop whose delays take no time off ends the update at its wrap.
TEST(SpriteAnimationUpdate, EveryLoopOfAnUpdatePlaysItsMarkers)
{
    const struct
    {
        const char* name;
        float delay;
        float dt;
        int calls;
        int frame;
        float frameTime;
    } cases[] = {
        {"twenty-five loops", 0.1f, 10.05f, 26, 0, 0.05f},
        {"a nanosecond a frame: ten million frames", 1e-9f, 0.016f, 2500000, 0, 0.0f},
        {"a femtosecond a frame: two loops", 1e-15f, 0.016f, 2, 0, 0.016f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGSpriteAnimation animation;
        AddFrame(animation, MakeFrame(c.delay, {}, u"hit"));
        for (int i = 0; i < 3; ++i)
            AddFrame(animation, MakeFrame(c.delay, {}));
        int calls = 0;
        EXPECT_TRUE(animation.Update(c.dt, CountCall, &calls));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(animation.m_nCurFrame, c.frame);
        EXPECT_NEAR(animation.m_fFrameTime, c.frameTime, 1e-4f);
        EXPECT_TRUE(animation.m_dwFlags & kEnd);
    }
}

// The callback may clear the animation it is told about.
TEST(SpriteAnimationUpdate, CallbackMayClearTheAnimation)
{
    CGSpriteAnimation animation;
    AddFrame(animation, MakeFrame(0.0f, {}, u"end"));
    AddFrame(animation, MakeFrame(0.1f, {}));
    EXPECT_TRUE(animation.Update(
        0.2f, [](void* p) { static_cast<CGSpriteAnimation*>(p)->Clear(); }, &animation));
    EXPECT_EQ(animation.GetFrameCount(), 0);
}

// Clones share frames: a marker acknowledged through one is acknowledged for the other, and clearing
// the first leaves the clone's frames whole.
TEST(SpriteAnimationUpdate, ClonesShareFrames)
{
    CGSpriteAnimation* p = MakeTimeline({0.1f, 0.2f}, kBack | kLoop);
    p->GetFrame(1)->SetMarkerID(u"m");
    p->SetID(u"anim");
    p->m_nCurFrame = 1;
    p->m_fFrameTime = 0.05f;
    p->SetAlpha(0.5f);
    p->SetColor(0xFF102030);
    CGSpriteAnimation* pClone = p->Clone();
    EXPECT_EQ(pClone->m_nCurFrame, 1);
    EXPECT_EQ(pClone->m_dwFlags, kBack | kLoop);
    EXPECT_FLOAT_EQ(pClone->m_fFrameTime, 0.05f);
    EXPECT_FLOAT_EQ(pClone->m_fAlpha, 0.5f);
    EXPECT_EQ(pClone->m_dwColor, 0xFF102030u);
    EXPECT_EQ(std::u16string(pClone->GetID()), u"");
    EXPECT_EQ(pClone->GetFrame(1), p->GetFrame(1));

    int calls = 0;
    p->AckCurrentMarker();
    EXPECT_FALSE(pClone->Update(0.01f, CountCall, &calls));
    EXPECT_EQ(calls, 0);

    p->Clear();
    EXPECT_EQ(p->GetFrameCount(), 0);
    EXPECT_EQ(p->m_dwFlags, kLoop);
    EXPECT_FALSE(p->m_bResourcesReady);
    ASSERT_EQ(pClone->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(pClone->GetFrame(1)->m_fDelay, 0.2f);
    EXPECT_EQ(std::u16string(pClone->GetFrameMarker(1)), u"m");
    p->Release();
    pClone->Release();
}

// A frame's sound commands run through the animation's palette at every update while the frame is
// current; a clone has no palette and runs none.
class SpriteAnimationSoundTest : public SoundTest
{
};

TEST_F(SpriteAnimationSoundTest, FrameCommandsPlayThroughThePalette)
{
    // The palette reaches the animation through its block, loaded with the sound manager.
    std::u16string file = Utf8ToUtf16(Path("sounds.sat"));
    {
        CGSpriteAnimation source;
        AddFrame(source, MakeFrame(0.1f, {}));
        CGSpriteAnimFrame* pFrame = MakeFrame(0.1f, {});
        pFrame->m_arrSndCmd = new CGSndCmdArray();
        pFrame->m_arrSndCmd->AddArrayElement(u"m_arrCmd");
        pFrame->m_arrSndCmd->GetAt(0)->m_nCmd = EGSndCmd_PlayFX;
        pFrame->m_arrSndCmd->GetAt(0)->m_strSndID.Assign(u"hit");
        AddFrame(source, pFrame);
        CEditParamValue enable;
        enable.SetBool(true);
        ASSERT_TRUE(source.SetParam(u"m_pArrSndPalette_ENABLE", enable));
        source.GetSoundPalette()->AddArrayElement(u"m_arraySounds");
        CGSoundCPI* pCPI = source.GetSoundPalette()->GetAt(0);
        pCPI->SetID(u"hit");
        pCPI->m_strFilename.Assign(u"hit.wav");
        pCPI->m_dwSndFlags = GESNDCPI_STATIC_SOUND;
        CGFile out;
        ASSERT_TRUE(out.Create(file.c_str()));
        ASSERT_TRUE(source.Save(out));
        out.Close();
    }
    CGSpriteAnimation animation;
    CGFile in;
    ASSERT_TRUE(in.Open(file.c_str(), GENERIC_READ));
    ASSERT_TRUE(animation.Load(in, nullptr, m_pManager, true));
    ASSERT_NE(animation.GetSoundPalette(), nullptr);
    CGSoundCPI* pHit = animation.GetSoundPalette()->GetAt(0);
    ASSERT_NE(pHit->m_pSound, nullptr);
    CGSpriteAnimation* pClone = animation.Clone();

    animation.Update(0.05f, nullptr, nullptr);
    pClone->Update(0.15f, nullptr, nullptr);
    EXPECT_FALSE(pHit->m_pSound->IsPlaying());
    animation.Update(0.1f, nullptr, nullptr);
    EXPECT_EQ(animation.m_nCurFrame, 1);
    EXPECT_TRUE(pHit->m_pSound->IsPlaying());
    // Stopped from outside, it starts again at the next update while its frame is current.
    pHit->Stop();
    EXPECT_FALSE(pHit->m_pSound->IsPlaying());
    animation.Update(0.01f, nullptr, nullptr);
    EXPECT_TRUE(pHit->m_pSound->IsPlaying());
    pClone->Release();
}

} // namespace

// Rewinding starts the run again from the first frame of its direction, also after a run that ended.
TEST(SpriteAnimationUpdate, RewindStartsTheRunAgain)
{
    const struct
    {
        const char* name;
        DWORD flags;
        int frame;
    } cases[] = {
        {"forwards, ended", kStop | kEnd, 0},
        {"backwards, ended", kBack | kStop | kEnd, 2},
        {"looping mid-run", kLoop | kEnd, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGSpriteAnimation* p = MakeTimeline({0.1f, 0.1f, 0.1f}, c.flags);
        p->m_nCurFrame = 1;
        p->m_fFrameTime = 0.05f;
        p->m_fPlayTime = 0.15f;
        EXPECT_EQ(CGSpriteAnimation::Rewind(p), p);
        EXPECT_EQ(p->m_nCurFrame, c.frame);
        EXPECT_EQ(p->m_dwFlags, c.flags & (kLoop | kBack));
        EXPECT_EQ(p->m_fFrameTime, 0.0f);
        EXPECT_EQ(p->m_fPlayTime, 0.0f);
        p->Update(0.15f, nullptr, nullptr); // plays on: one frame on in either direction
        EXPECT_EQ(p->m_nCurFrame, 1);
        p->Release();
    }
    EXPECT_EQ(CGSpriteAnimation::Rewind(nullptr), nullptr);
    // Without frames the last frame of a reversed run is -1, which names no frame: nothing plays.
    // Forwards the first is 0.
    for (const DWORD flags : {kBack, DWORD{0}})
    {
        CGSpriteAnimation* pEmpty = MakeTimeline({}, flags);
        CGSpriteAnimation::Rewind(pEmpty);
        EXPECT_EQ(pEmpty->m_nCurFrame, flags == kBack ? -1 : 0);
        EXPECT_FALSE(pEmpty->Update(0.5f, nullptr, nullptr));
        pEmpty->Release();
    }
}
