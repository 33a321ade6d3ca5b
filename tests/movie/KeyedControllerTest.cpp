// The keyed controllers: the float and vector splines (segments, their walk, the fraction of a segment
// of no duration), the camera spline into a chunk's camera, the command list with its firing and
// re-arming, and the key-array editing an editor does.

#include <optional>
#include <vector>

#include "MovieTestFixture.h"
#include "RecordingTarget.h"

using namespace GE20;
using namespace MovieTest;

namespace
{

std::vector<int> SentCommands(const RecordingTarget& target)
{
    std::vector<int> sent;
    for (const RecordingTarget::Received& r : target.For(u"m_nEnumParam"))
        sent.push_back(r.n);
    return sent;
}

} // namespace

// Keys 0, 10, 20 with key times 1, 2 and 5: the action time is 8; 5 at 0.5, 15 at 2.0 (the second
// segment starts at 1 and lasts 2), 20 from 3.0 up to the tick that passes 8, nothing after it.
TEST(MovieKeyedControllerTest, LinearSplineTimeline)
{
    Bound b(FloatSpline(u"s", 0.0f, 0, {{1.0f, 0.0f}, {2.0f, 10.0f}, {5.0f, 20.0f}}), {u"m_fSet"});
    EXPECT_EQ(b.controller->GetActionTime(), 8.0f);
    ExpectFloatTimeline(
        b, u"m_fSet",
        {{0.5f, 5.0f}, {2.0f, 15.0f}, {3.0f, 20.0f}, {7.5f, 20.0f}, {8.5f, 20.0f}, {9.0f, std::nullopt}});
}

// Which keys make the segment holding the time, and the value there: quadratic segments share their
// end key, a sixth quadratic key is never reached, a cubic spline of three keys never runs, one
// quartic segment spans five keys.
TEST(MovieKeyedControllerTest, SegmentChoice)
{
    const struct
    {
        int type;
        int keys;
        float time;
        int segment;
        std::optional<float> x;
    } cases[] = {
        {1, 5, 0.5f, 0, 5.0f},
        {1, 5, 2.5f, 2, 25.0f},
        {1, 6, 5.5f, 2, 40.0f},
        {2, 3, 0.5f, 0, std::nullopt},
        {3, 5, 2.0f, 0, 20.0f},
        // A type past the curves has no keys per segment: without keys it reads no key and never runs.
        {7, 0, 0.5f, 0, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.keys << " keys, at " << c.time);
        auto* spline = VectorSpline(u"v", 0.0f, c.type, {});
        for (int k = 0; k < c.keys; ++k)
            SetVector(*AddKey(*spline, 1.0f), u"m_vPos", CGVector3(10.0f * static_cast<float>(k), 1, 2));
        Bound b(spline, {u"m_vPtr"});
        b.TickTo(c.time);
        if (!c.x)
        {
            EXPECT_EQ(b.controller->GetTime(), 0.0f);
            EXPECT_EQ(b.target->m_vPtr, CGVector3());
            continue;
        }
        EXPECT_EQ(spline->GetSegmentIndex(), c.segment);
        EXPECT_FLOAT_EQ(b.target->m_vPtr.x, *c.x);
        EXPECT_FLOAT_EQ(b.target->m_vPtr.y, 1.0f);
    }
}

// A quadratic float spline over 0, 10, 0 is 5 half way; a seek walks the segments back one by one, a
// long tick walks forward over several.
TEST(MovieKeyedControllerTest, SegmentWalk)
{
    Bound bump(FloatSpline(u"bump", 0.0f, 1, {{1.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 0.0f}}), {u"m_fPtr"});
    bump.TickTo(1.0f);
    EXPECT_FLOAT_EQ(bump.target->m_fPtr, 5.0f);

    auto* line = FloatSpline(u"line", 0.0f, 0, {{1, 0}, {1, 10}, {1, 20}, {1, 30}, {1, 40}});
    Bound b(line, {u"m_fPtr"});
    b.TickTo(3.5f);
    EXPECT_EQ(line->GetSegmentIndex(), 3);
    EXPECT_FLOAT_EQ(b.target->m_fPtr, 35.0f);
    line->Seek(0.5f);
    EXPECT_EQ(line->GetSegmentIndex(), 0);
    EXPECT_FLOAT_EQ(b.target->m_fPtr, 5.0f);
}

// A segment whose key times are 0 lasts no time: the fraction is 1 there, never a division by zero.
TEST(MovieKeyedControllerTest, SegmentOfNoDuration)
{
    Bound b(FloatSpline(u"s", 0.0f, 0, {{0.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 20.0f}}), {u"m_fPtr"});
    b.TickTo(0.0f);
    EXPECT_EQ(b.target->m_fPtr, 10.0f);
    b.TickTo(0.5f);
    EXPECT_FLOAT_EQ(b.target->m_fPtr, 15.0f);
}

// The camera keys 3, 3 and 1 s long, from the origin of the controller's clock: with a start delay of
// 2 the camera first moves at 2, two thirds of the way from key 0 to key 1, shows key 2 at 6 and keeps
// it until the tick after 9; without delay it reaches key 1 at 3. Only the centre, aspect, width and
// angle of a key reach the chunk's camera.
TEST(MovieKeyedControllerTest, CameraSpline)
{
    const struct
    {
        float delay;
        float time;
        std::optional<CGVector3> center;
        float width;
    } cases[] = {
        {2, 1.0f, std::nullopt, 0},
        {2, 2.0f, CGVector3(200, 0, 0), 700},
        {2, 6.0f, CGVector3(600, 300, 0), 300},
        {2, 9.0f, CGVector3(600, 300, 0), 300},
        {2, 9.5f, std::nullopt, 0},
        {0, 3.0f, CGVector3(300, 0, 0), 600},
        {0, 6.0f, CGVector3(600, 300, 0), 300},
    };
    for (float delay : {2.0f, 0.0f})
    {
        ChunkHolder chunk;
        auto* camera = CameraSpline(u"cam", delay, 0,
                                    {{3.0f, CGVector3(0, 0, 0), 900.0f},
                                     {3.0f, CGVector3(300, 0, 0), 600.0f, 2.0f, 90.0f},
                                     {1.0f, CGVector3(600, 300, 0), 300.0f}});
        EXPECT_EQ(camera->GetActionTime(), 7.0f);
        CEditParamValue value;
        ASSERT_TRUE(static_cast<CGMVPSplineKey*>(camera->PeekKey(0))->GetParam(u"m_pVP", value));
        auto* keyCamera = static_cast<CGMovieViewport*>(value.m_pObject);
        keyCamera->m_strID.Assign(u"elsewhere");
        keyCamera->m_rcVisibleFrame = CGRect(1, 2, 3, 4, 5);
        ASSERT_TRUE(camera->Bind(chunk.chunk, u"m_pMovieViewport"));
        Held<CGMovieViewport> shown(chunk->GetViewport());
        int stamp = 1;
        for (const auto& c : cases)
        {
            if (c.delay != delay)
                continue;
            SCOPED_TRACE(testing::Message() << "delay " << delay << " at " << c.time);
            shown->m_vCenterPoint = CGVector3(-1, -1, -1);
            camera->Tick(++stamp, c.time - camera->GetTime());
            const CGVector3 expected = c.center.value_or(CGVector3(-1, -1, -1));
            EXPECT_NEAR(shown->m_vCenterPoint.x, expected.x, 1e-3f);
            EXPECT_NEAR(shown->m_vCenterPoint.y, expected.y, 1e-3f);
            if (c.center)
            {
                EXPECT_NEAR(shown->m_fWidth, c.width, 1e-3f);
            }
        }
        EXPECT_EQ(std::u16string(shown->m_strID.GetText()), u"Viewport");
        EXPECT_EQ(shown->m_rcVisibleFrame, CGRect(-400, -400, 400, 400, 0));
        camera->Release();
    }
}

// Two thirds of the way the aspect and angle are interpolated too; a reset delivers the first key's
// camera even with a single key (no segment); a cubic camera of seven keys walks back from its last
// segment to the first when sought to 0.
TEST(MovieKeyedControllerTest, CameraResetAndWalk)
{
    ChunkHolder chunk;
    Held<CGMovieViewport> shown(chunk->GetViewport());
    auto* single =
        AddTo(*chunk, CameraSpline(u"one", 0.0f, 0, {{1.0f, CGVector3(600, 0, 0), 400.0f, 2.0f, 90.0f}}), 0);
    ASSERT_TRUE(single->Bind(chunk.chunk, u"m_pMovieViewport"));
    single->ResetControl();
    EXPECT_EQ(shown->m_vCenterPoint, CGVector3(600, 0, 0));
    EXPECT_EQ(shown->m_fWidth, 400.0f);
    EXPECT_EQ(shown->m_fAspectRatio, 2.0f);
    EXPECT_FLOAT_EQ(shown->m_fAngleZ, 1.5707963f);
    single->Tick(50, 0.5f);
    EXPECT_EQ(single->GetTime(), 0.0f);

    auto* cubic = CameraSpline(u"cubic", 0.0f, 2, {});
    for (int k = 0; k < 7; ++k)
        AddKey(*cubic, 1.0f);
    Bound b(cubic, {});
    ASSERT_TRUE(cubic->Bind(chunk.chunk, u"m_pMovieViewport"));
    b.TickTo(6.5f);
    EXPECT_EQ(cubic->GetSegmentIndex(), 3);
    cubic->Seek(0.0f);
    EXPECT_EQ(cubic->GetSegmentIndex(), 0);
}

// Keys (0.5, stop) and (2.0, play) after a start delay of 1: stop on the first tick at or after 1.5,
// play on the first at or after 3.0, nothing from then on.
TEST(MovieKeyedControllerTest, CommandTimeline)
{
    Bound b(Commands(u"c", 1.0f, {{0.5f, Cmd_Stop}, {2.0f, Cmd_Play}}), {u"m_nEnumParam"});
    EXPECT_EQ(b.controller->GetActionTime(), 2.0f);
    const struct
    {
        float time;
        std::vector<int> sent;
    } cases[] = {{1.25f, {}},
                 {1.5f, {Cmd_Stop}},
                 {2.75f, {Cmd_Stop}},
                 {3.0f, {Cmd_Stop, Cmd_Play}},
                 {3.25f, {Cmd_Stop, Cmd_Play}},
                 {10.0f, {Cmd_Stop, Cmd_Play}}};
    for (const auto& c : cases)
    {
        b.TickTo(c.time);
        EXPECT_EQ(SentCommands(*b.target), c.sent) << c.time;
    }
    for (const RecordingTarget::Received& r : b.target->received)
        EXPECT_EQ(r.type, EGParamType_Int);
}

// Sought to 2.0 the stop key fires during the seek and the play key stays armed; a key exactly at the
// sought time fires during the seek and again on the next tick; a seek back to 0 re-arms every key.
// Keys of equal times fire in array order; a single key at 0 never sends anything.
TEST(MovieKeyedControllerTest, CommandSeekAndOrder)
{
    Bound b(Commands(u"c", 1.0f, {{0.5f, Cmd_Stop}, {2.0f, Cmd_Play}}), {u"m_nEnumParam"});
    b.controller->Seek(2.0f);
    EXPECT_EQ(SentCommands(*b.target), (std::vector<int>{Cmd_Stop}));
    b.TickTo(2.5f);
    b.TickTo(3.0f);
    EXPECT_EQ(SentCommands(*b.target), (std::vector<int>{Cmd_Stop, Cmd_Play}));

    b.target->received.clear();
    b.controller->Seek(0.0f);
    EXPECT_TRUE(b.target->received.empty());
    b.TickTo(3.0f);
    EXPECT_EQ(SentCommands(*b.target), (std::vector<int>{Cmd_Stop, Cmd_Play}));

    Bound exact(Commands(u"exact", 1.0f, {{0.5f, Cmd_Stop}, {2.0f, Cmd_Play}}), {u"m_nEnumParam"});
    exact.controller->Seek(1.5f);
    exact.TickTo(1.75f);
    EXPECT_EQ(SentCommands(*exact.target), (std::vector<int>{Cmd_Stop, Cmd_Stop}));

    Bound same(Commands(u"same", 0.0f, {{1.0f, Cmd_Pause}, {1.0f, Cmd_Play}, {1.0f, 9}}), {u"m_nEnumParam"});
    same.TickTo(1.0f);
    EXPECT_EQ(SentCommands(*same.target), (std::vector<int>{Cmd_Pause, Cmd_Play, 9}));

    Bound zero(Commands(u"zero", 0.0f, {{0.0f, Cmd_Stop}}), {u"m_nEnumParam"});
    EXPECT_EQ(zero.controller->GetActionTime(), 0.0f);
    zero.TickTo(1.0f);
    zero.controller->Seek(0.0f);
    EXPECT_TRUE(zero.target->received.empty());
}

// Key-array editing: an added key takes the bound property's value; a set copies a key of the same
// class (a command key only its time), another class is refused; inserting, removing and clearing sum
// the starts again; a swap only selects the segment again; command lists refuse inserts.
TEST(MovieKeyedControllerTest, KeyArrayEditing)
{
    ChunkHolder chunk;
    auto* layer = AddTo(*chunk, Layer<CGSimpleMovieLayer>(u"pic", CGVector3(3, 4, 5)));
    auto* path = AddTo(*chunk, VectorSpline(u"path", 0.0f, 0, {}), 0);
    ASSERT_TRUE(path->Bind(layer, u"m_vPos"));
    EXPECT_EQ(path->AddArrayElement(u"m_arrPoints"), 0);
    layer->m_vPos = CGVector3(6, 7, 8);
    EXPECT_EQ(path->AddArrayElement(u"m_arrPoints"), 1);
    EXPECT_EQ(static_cast<CGMVSplineKey*>(path->PeekKey(0))->m_vPos, CGVector3(3, 4, 5));
    EXPECT_EQ(static_cast<CGMVSplineKey*>(path->PeekKey(1))->m_vPos, CGVector3(6, 7, 8));
    EXPECT_EQ(path->GetActionTime(), 2.0f);
    EXPECT_EQ(std::u16string(path->PeekKey(1)->GetCaption()), u" (6., 7., 8.) - 1. sec");

    auto* other = new CGMVSplineKey();
    other->m_fKeyTime = 4.0f;
    other->m_vPos = CGVector3(1, 1, 1);
    CEditParamValue value;
    value.SetObject(other);
    other->Release();
    EXPECT_TRUE(path->SetArrayElement(u"m_arrPoints", 0, value));
    EXPECT_EQ(static_cast<CGMVSplineKey*>(path->PeekKey(0))->m_vPos, CGVector3(1, 1, 1));
    EXPECT_EQ(path->GetActionTime(), 5.0f);
    EXPECT_FALSE(path->SetArrayElement(u"m_arrPoints", 2, value));
    auto* wrongClass = new CGMFSplineKey();
    value.SetObject(wrongClass);
    wrongClass->Release();
    EXPECT_FALSE(path->SetArrayElement(u"m_arrPoints", 0, value));

    EXPECT_TRUE(path->SwapArrayElements(u"m_arrPoints", 0, 1));
    EXPECT_EQ(path->PeekSplineKey(1)->m_fStart, 0.0f);
    path->OnParamsChanged();
    EXPECT_EQ(path->PeekSplineKey(1)->m_fStart, 1.0f);
    EXPECT_TRUE(path->InsertArrayElement(u"m_arrPoints", 0));
    EXPECT_EQ(path->GetArraySize(u"m_arrPoints"), 3);
    EXPECT_EQ(path->GetActionTime(), 6.0f);
    EXPECT_FALSE(path->RemoveArrayElement(u"m_arrPoints", 3));
    EXPECT_TRUE(path->RemoveArrayElement(u"m_arrPoints", 0));
    EXPECT_EQ(path->GetActionTime(), 5.0f);
    CEditParamValue action;
    action.SetFloat(1.0f);
    EXPECT_FALSE(path->SetParam(u"m_fActionTime", action));
    EXPECT_TRUE(path->ClearArray(u"m_arrPoints"));
    EXPECT_EQ(path->GetActionTime(), 0.0f);

    auto* cmds = Commands(u"c", 0.0f, {{2.0f, Cmd_Stop}});
    EXPECT_FALSE(cmds->InsertArrayElement(u"m_arrPoints", 0));
    auto* replacement = new CGMPSAnimKey();
    replacement->m_fKeyTime = 3.0f;
    replacement->m_nCmd = Cmd_Reset;
    value.SetObject(replacement);
    replacement->Release();
    EXPECT_TRUE(cmds->SetArrayElement(u"m_arrPoints", 0, value));
    EXPECT_EQ(cmds->PeekAnimKey(0)->m_fKeyTime, 3.0f);
    EXPECT_EQ(cmds->PeekAnimKey(0)->m_nCmd, Cmd_Stop);
    EXPECT_EQ(cmds->GetActionTime(), 3.0f);
    EXPECT_EQ(std::u16string(cmds->PeekKey(0)->GetCaption()), u"3. sec Cmd_Stop");
    cmds->Release();
}
