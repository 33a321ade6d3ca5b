// Movie controllers: the interval-float, line-path and sound kinds ticked, reset and sought against a
// recording target; delivery paths; drivers first; the factory and the records.

#include <optional>

#include "MovieTestFixture.h"
#include "RecordingTarget.h"
#include "movie/MovieCtrlFactory.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace MovieTest;

// Start 10, end 20, delay 1, action 2: nothing before the delay, the lerp inside the window, the end
// value on every tick after it; each path gets the same values.
TEST(MovieControllerTest, IntervalFloatTimeline)
{
    // Delay 1 and action 2 open the window from 1 to 3. At 2.0 the controller is one second in,
    // half of the action time, so the lerp from 10 to 20 gives 15; at 3.0 and after it gives the
    // end value 20. The same value must reach the plain pointer field, the setter and SetParam.
    Bound b(FloatCtrl(u"f", 1.0f, 2.0f, 10.0f, 20.0f), {u"m_fPtr", u"m_fSet", u"m_fParam"});
    const struct
    {
        float time;
        std::optional<float> value;
    } cases[] = {{0.5f, std::nullopt}, {2.0f, 15.0f}, {3.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}};
    // This is the count of deliveries expected so far. Each tick with a value adds one record to
    // the setter and SetParam lists, so a tick that should be silent is caught by a count that did
    // not grow.
    size_t delivered = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        // The second 10.0 case repeats the time of the one before it, and it still counts as one
        // more delivery of 20.
        b.TickTo(c.time);
        if (c.value)
            ++delivered;
        // The counts are checked before the skip below, so a case without a value still proves
        // that nothing was sent.
        ASSERT_EQ(b.target->For(u"m_fSet").size(), delivered);
        ASSERT_EQ(b.target->For(u"m_fParam").size(), delivered);
        if (!c.value)
            continue;
        // m_fPtr is a plain field written through the pointer, so only its latest value can be
        // checked, not how many writes it received.
        EXPECT_FLOAT_EQ(b.target->m_fPtr, *c.value);
        EXPECT_FLOAT_EQ(b.target->For(u"m_fSet").back().f, *c.value);
        // A record for m_fSet must come through the setter and not through the pointer.
        EXPECT_TRUE(b.target->For(u"m_fSet").back().throughSetter);
        EXPECT_EQ(b.target->For(u"m_fParam").back().type, EGParamType_Float);
        EXPECT_FLOAT_EQ(b.target->For(u"m_fParam").back().f, *c.value);
    }
}

// A repeated stamp is refused; a reset delivers the start value whatever the clock says.
TEST(MovieControllerTest, RepeatedStampAndReset)
{
    // Delay 0, action 2, start 10 and end 20: one second in, the lerp is 15, and only the reset
    // below can deliver 10.
    Bound b(FloatCtrl(u"f", 0.0f, 2.0f, 10.0f, 20.0f), {u"m_fSet"});
    EXPECT_TRUE(b.controller->Tick(7, 1.0f));
    // Stamp 7 is already used, so the tick is refused. The time of 1.0 checked next shows that the
    // refused tick did not add its 1.0 to the clock.
    EXPECT_FALSE(b.controller->Tick(7, 1.0f));
    EXPECT_FLOAT_EQ(b.controller->GetTime(), 1.0f);
    ASSERT_EQ(b.target->For(u"m_fSet").size(), 1u);
    // The reset adds one record with the start value 10. The clock still reads 1.0 afterwards, so
    // a reset does not rewind time.
    b.controller->ResetControl();
    ASSERT_EQ(b.target->For(u"m_fSet").size(), 2u);
    EXPECT_FLOAT_EQ(b.target->For(u"m_fSet").back().f, 10.0f);
    EXPECT_FLOAT_EQ(b.controller->GetTime(), 1.0f);
}

// Line path: the first tick of dt delivers the point dt / action of the way (three floats through the
// pointer); a reset alone delivers exactly the start position.
TEST(MovieControllerTest, LinePath)
{
    // Delay 0 and action 4, from (0, 10, 20) to (40, 50, -20). After one second the controller is
    // a quarter of the way, so each axis moves a quarter of 40, 40 and -40, giving (10, 20, 10).
    Bound b(PathCtrl(u"v", 0.0f, 4.0f, CGVector3(0, 10, 20), CGVector3(40, 50, -20)),
            {u"m_vPtr", u"m_vParam"});
    b.TickTo(1.0f);
    EXPECT_EQ(b.target->m_vPtr, CGVector3(10, 20, 10));
    ASSERT_EQ(b.target->For(u"m_vParam").size(), 1u);
    EXPECT_EQ(b.target->For(u"m_vParam")[0].type, EGParamType_Vector3);
    EXPECT_EQ(b.target->For(u"m_vParam")[0].v, CGVector3(10, 20, 10));
    b.controller->ResetControl();
    EXPECT_EQ(b.target->m_vPtr, CGVector3(0, 10, 20));
    // Ticking to 9 goes past the end of the action time of 4, so the pointer holds exactly the end
    // position.
    b.TickTo(9.0f);
    EXPECT_EQ(b.target->m_vPtr, CGVector3(40, 50, -20));
}

// The sound switch sends 2 on the first tick past the delay and 4 on the first tick at or past the
// end, through a setter or SetParam as integers; one long tick sends both, 2 first; a reset sends 4
// and arms both again.
TEST(MovieControllerTest, SoundSwitch)
{
    const struct
    {
        float delay;
        float action;
        std::vector<float> ticks;
        std::vector<std::vector<int>> sent; // after each tick, everything sent so far
    } cases[] = {
        {0.0f, 1.0f, {0.0f, 0.1f}, {{}, {2}}},
        {1.0f, 0.5f, {1.0f, 1.25f, 1.5f, 3.0f}, {{}, {2}, {2, 4}, {2, 4}}},
        {0.0f, 1.0f, {2.0f}, {{2, 4}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delay);
        // Both the setter name and the SetParam name are bound, so each case checks the same
        // sequence arriving along both paths.
        Bound b(SoundCtrl(u"s", c.delay, c.action), {u"m_nEnumSet", u"m_nEnumParam"});
        for (size_t i = 0; i < c.ticks.size(); ++i)
        {
            // In the second case, a tick at exactly 1.0 is not past the delay of 1, so nothing is
            // sent. At 1.25 it sends 2, at 1.5 (delay plus action) it sends 4, and the tick at 3.0
            // sends nothing more.
            b.TickTo(c.ticks[i]);
            std::vector<int> viaSetter, viaParam;
            for (const auto& r : b.target->For(u"m_nEnumSet"))
                viaSetter.push_back(r.n);
            for (const auto& r : b.target->For(u"m_nEnumParam"))
            {
                // The switch sends through SetParam as integers, yet AcceptsParamType, tested
                // further down, rejects Int and accepts Enum.
                EXPECT_EQ(r.type, EGParamType_Int);
                viaParam.push_back(r.n);
            }
            EXPECT_EQ(viaSetter, c.sent[i]) << "tick " << i;
            EXPECT_EQ(viaParam, c.sent[i]) << "tick " << i;
        }
    }
    Bound b(SoundCtrl(u"s", 0.0f, 1.0f), {u"m_nEnumSet"});
    // The cast reaches the sound controller's Seek, IsStarted and IsStopped.
    auto* sound = static_cast<CGMovieSndController*>(b.controller);
    // A single tick to 2.0 with delay 0 and action 1 passes both points, so two records exist
    // before the seek.
    b.TickTo(2.0f);
    // Sought back to 0 without a reset, the switch stays silent.
    sound->Seek(0.0f);
    b.TickTo(0.5f);
    ASSERT_EQ(b.target->For(u"m_nEnumSet").size(), 2u);
    // The reset clears both flags and sends 4, making three records. The tick to 0.75 that follows
    // sends 2 again, because both points are armed again.
    sound->ResetControl();
    EXPECT_FALSE(sound->IsStarted());
    EXPECT_FALSE(sound->IsStopped());
    ASSERT_EQ(b.target->For(u"m_nEnumSet").size(), 3u);
    EXPECT_EQ(b.target->For(u"m_nEnumSet").back().n, 4);
    b.TickTo(0.75f);
    EXPECT_EQ(b.target->For(u"m_nEnumSet").back().n, 2);
}

// With an action time of 0 no kind advances its clock or delivers anything; the answer of the tick
// differs by kind.
TEST(MovieControllerTest, ZeroActionTimeNeverDelivers)
{
    const struct
    {
        CGMovieParamController* controller;
        const char16_t* name;
        bool tickAnswer;
    } cases[] = {
        {FloatCtrl(u"f", 0.0f, 0.0f, 1.0f, 2.0f), u"m_fSet", true},
        {PathCtrl(u"v", 0.0f, 0.0f, CGVector3(1, 1, 1), CGVector3(2, 2, 2)), u"m_vSet", false},
        {SoundCtrl(u"s", 0.0f, 0.0f), u"m_nEnumSet", false},
    };
    for (const auto& c : cases)
    {
        // Bound takes the controller made in the array above. This is the only place each case's
        // controller is handed on.
        Bound b(c.controller, {c.name});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b.controller->Tick(++b.stamp, 1.0f), c.tickAnswer);
        // Three ticks of 1.0 leave the clock at 0, so no kind advances while its action time is 0.
        EXPECT_EQ(b.controller->GetTime(), 0.0f);
        // Records for every bound name land in received, so an empty list means nothing was
        // delivered through any path.
        EXPECT_TRUE(b.target->received.empty()) << Utf16ToUtf8(c.name);
    }
}

// A controller that drives another's end value ticks first within the frame, whichever is ticked
// first, so the driven one computes with this frame's value; controllers offer no pointer or setter,
// so the driver writes through SetParam.
TEST(MovieControllerTest, DriverTicksFirst)
{
    auto* target = new RecordingTarget();
    auto* driven = FloatCtrl(u"driven", 0.0f, 1.0f, 0.0f, 0.0f);
    auto* driver = FloatCtrl(u"driver", 0.0f, 1.0f, 100.0f, 200.0f);
    // The driver is bound to the driven controller's m_fEndValue, so one controller is the other's
    // target.
    ASSERT_TRUE(driven->Bind(target, u"m_fPtr"));
    ASSERT_TRUE(driver->Bind(driven, u"m_fEndValue"));
    // The driven controller has no pointer or setter for m_fEndValue, so the only path left for
    // the driver is SetParam.
    EXPECT_EQ(driven->GetParamPtr(u"m_fEndValue"), nullptr);
    EXPECT_EQ(driven->GetParamSetter(u"m_fEndValue"), nullptr);

    // Ticking the driven controller makes the driver tick first with the same stamp. Half way from
    // 100 to 200 is 150, and that becomes the end value; half way from 0 to 150 is then 75.
    EXPECT_TRUE(driven->Tick(1, 0.5f)); // the driver writes 150 first; half way to 150 is 75
    EXPECT_FLOAT_EQ(driven->m_fEndValue, 150.0f);
    EXPECT_FLOAT_EQ(target->m_fPtr, 75.0f);
    // Stamp 1 was already used by the driver inside the driven tick, so ticking it directly is
    // refused. Its time of 0.5 shows it advanced only once.
    EXPECT_FALSE(driver->Tick(1, 0.5f));
    EXPECT_FLOAT_EQ(driver->GetTime(), 0.5f);

    // Each controller is cleaned up before it is released, driven first.
    for (CGMovieParamController* c :
         {static_cast<CGMovieParamController*>(driven), static_cast<CGMovieParamController*>(driver)})
    {
        c->CleanUp();
        c->Release();
    }
    // The target's bindings are cleared before its release. The s_live check expects no
    // RecordingTarget to remain alive once everything is released.
    target->ClearBindings();
    target->Release();
    EXPECT_EQ(RecordingTarget::s_live, 0);
}

// The factory makes the ten kinds with their class ids, default ids and names; other kinds give
// nothing. The reader takes the four bytes of an unknown kind and gives nothing.
TEST(MovieControllerTest, Factory)
{
    const struct
    {
        int kind;
        int clsid;
        const char16_t* id;
        const char16_t* name;
    } cases[] = {
        {0, 515, u"Float_ctrl_", u"FLOAT Lerp(a, b) controller"},
        {1, 516, u"Vector_ctrl_", u"VECTOR Lerp(v1, v2) controller"},
        {2, 517, u"Sound_ctrl_", u"SOUND play controller"},
        {3, 519, u"Viewport_ctrl_", u"VIEWPORT controller"},
        {4, 528, u"FloatAlphaTime_ctrl_", u"FLOAT AlphaTime controller"},
        {5, 529, u"FloatFunc_ctrl_", u"FLOAT function controller"},
        {6, 530, u"VectorComposer_ctrl_", u"VECTOR composer controller"},
        {7, 532, u"VectorSpline_ctrl_", u"VECTOR spline controller"},
        {8, 534, u"PSAnim_ctrl_", u"PS Anim controller"},
        {9, 536, u"FloatSpline_ctrl_", u"FLOAT spline controller"},
    };
    for (const auto& c : cases)
    {
        // Kinds 0 to 9 each map to a class id between 515 and 536. The gaps in those ids mean the
        // class id cannot be computed from the kind.
        CGMovieParamController* p = GEMovieCtrl_CreateByClassID(c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetCLSID(), c.clsid);
        EXPECT_EQ(p->GetKind(), c.kind);
        EXPECT_EQ(std::u16string(p->GetControlID()), c.id);
        CEditParamValue value;
        // m_nClassID reads back as the display name string, but SetParam refuses to write it, even
        // with the same value.
        ASSERT_TRUE(p->GetParam(u"m_nClassID", value));
        EXPECT_EQ(std::u16string(value.GetString()), c.name);
        EXPECT_FALSE(p->SetParam(u"m_nClassID", value));
        // A freshly made controller of every kind starts with delay 0 and action time 1.
        EXPECT_EQ(p->GetStartDelay(), 0.0f);
        EXPECT_EQ(p->GetActionTime(), 1.0f);
        p->Release();
    }
    // -1 and 10 lie just outside the ten kinds, and both the creator and the name lookup return
    // null for them.
    for (int kind : {-1, 10})
    {
        EXPECT_EQ(GEMovieCtrl_CreateByClassID(kind), nullptr) << kind;
        EXPECT_EQ(GEMovieCtrl_GetClassName(kind), nullptr) << kind;
    }
}

class MovieControllerRecordTest : public ExpRecordTest::RecordFileTest
{
};

TEST_F(MovieControllerRecordTest, UnknownKindConsumesItsWord)
{
    CGFile file;
    // The bytes are a kind of 10, which no kind matches, followed by more fields.
    OpenBytes(file, ExpRecordTest::Bytes().Int(10).Int(1).Str(u"x").s);
    EXPECT_EQ(GEMovieCtrl_LoadFromStream(file), nullptr);
    // After the failed load, 10 bytes are left, so the reader took the kind word and nothing more.
    EXPECT_EQ(Remaining(file), 10);
    // A CGFile that was never opened also yields null rather than a controller.
    CGFile closed;
    EXPECT_EQ(GEMovieCtrl_LoadFromStream(closed), nullptr);
}

// Each kind's record, field by field (the keyed kinds' action time is the sum of their key times, or
// the largest for commands); read back it writes the same bytes, its bindings placeholders naming the
// targets; every shorter prefix fails to read.
TEST_F(MovieControllerRecordTest, RecordsReadBack)
{
    // The target's path name is the "layer\\child" that every expected binding below writes.
    auto* target = new RecordingTarget(u"layer\\child");
    auto* floatCtrl = FloatCtrl(u"fade", 1.5f, 2.0f, 0.25f, 0.75f);
    ASSERT_TRUE(floatCtrl->Bind(target, u"m_fPtr"));
    auto* pathCtrl = PathCtrl(u"move", 0.5f, 3.0f, CGVector3(1, 2, 3), CGVector3(4, 5, 6));
    auto* soundCtrl = SoundCtrl(u"voice", 2.0f, 0.5f);
    ASSERT_TRUE(soundCtrl->Bind(target, u"m_nEnumSet"));
    // The camera's single key is 2 seconds long, and that 2 is the action time written in its
    // record. The key angle of 0.25 is written multiplied by 0.017453292, the degree-to-radian
    // factor, matching the 90 that becomes 1.5707963 in the keyed tests.
    auto* camera = CameraSpline(u"cam", 0.0f, 0, {{2.0f, CGVector3(1, 2, 0), 640.0f, 1.5f, 0.25f}});
    auto* ramp = Ctrl<CGMovieAlphaTimeController>(u"ramp", 1.0f, 1.9f);
    SetFloat(*ramp, u"m_fAlpha", 0.5f);
    auto* wave = Ctrl<CGMovieFloatFuncController>(u"wave", 0.0f, 4.0f);
    SetInt(*wave, u"m_nFuncID", 7);
    SetFloat(*wave, u"m_fA", 3);
    SetFloat(*wave, u"m_fB", 2);
    SetFloat(*wave, u"m_fX", 0.5f);
    auto* mix = Ctrl<CGMovieVectorComposerController>(u"mix", 0.0f, 2.0f);
    SetFloat(*mix, u"m_vValue.x", 1);
    SetFloat(*mix, u"m_vValue.y", 2);
    SetFloat(*mix, u"m_vValue.z", 3);
    // Key times 1.0 and 2.5 sum to the action time of 3.5 in the record. The command list writes
    // 2, the larger of 0.5 and 2.0, and the bounce spline writes 3, from 1 + 1 + 1.
    auto* path = VectorSpline(u"path", 0.5f, 0, {{1.0f, CGVector3(1, 2, 3)}, {2.5f, CGVector3(4, 5, 6)}});
    auto* cmds = Commands(u"cmds", 1.0f, {{0.5f, Cmd_Stop}, {2.0f, Cmd_Play}});
    auto* bounce = FloatSpline(u"bounce", 0.0f, 1, {{1.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 0.0f}});

    using ExpRecordTest::Bytes;
    // The lambda appends a bound controller's binding to its header: three ints, the target path,
    // the property name and a type word. Unbound kinds write 1, 0, 1 in the place where bound ones
    // write 1, 1, 1 and these fields.
    auto binding = [](Bytes b, const char16_t* name, int type)
    { return b.Int(1).Int(1).Int(1).Str(u"layer\\child").Str(name).Int(type); };
    const struct
    {
        CGMovieParamController* controller;
        std::string bytes;
    } cases[] = {
        {floatCtrl, binding(Bytes().Int(0).Int(1).Str(u"fade").Float(1.5f).Float(2.0f), u"m_fPtr", 4)
                        .Int(1)
                        .Float(0.25f)
                        .Float(0.75f)
                        .s},
        {pathCtrl, Bytes()
                       .Int(1)
                       .Int(1)
                       .Str(u"move")
                       .Float(0.5f)
                       .Float(3.0f)
                       .Int(1)
                       .Int(0)
                       .Int(1)
                       .Float(1)
                       .Float(2)
                       .Float(3)
                       .Float(4)
                       .Float(5)
                       .Float(6)
                       .s},
        {soundCtrl,
         binding(Bytes().Int(2).Int(1).Str(u"voice").Float(2.0f).Float(0.5f), u"m_nEnumSet", 12).Int(1).s},
        {camera, Bytes()
                     .Int(3)
                     .Int(1)
                     .Str(u"cam")
                     .Float(0)
                     .Float(2)
                     .Int(1)
                     .Int(0)
                     .Int(1)
                     .Int(0)
                     .Int(1)
                     .Float(2)
                     .Int(2)
                     .Str(u"Viewport")
                     .Float(1)
                     .Float(2)
                     .Float(0)
                     .Float(1.5f)
                     .Float(640)
                     .Float(0.25f * 0.017453292f)
                     .Float(-400)
                     .Float(-400)
                     .Float(400)
                     .Float(400)
                     .Float(0)
                     .s},
        {ramp, Bytes().Int(4).Int(1).Str(u"ramp").Float(1).Float(1.9f).Int(1).Int(0).Int(1).Float(0.5f).s},
        {wave, Bytes()
                   .Int(5)
                   .Int(1)
                   .Str(u"wave")
                   .Float(0)
                   .Float(4)
                   .Int(1)
                   .Int(0)
                   .Int(1)
                   .Int(7)
                   .Float(3)
                   .Float(2)
                   .Float(0.5f)
                   .s},
        {mix, Bytes()
                  .Int(6)
                  .Int(1)
                  .Str(u"mix")
                  .Float(0)
                  .Float(2)
                  .Int(1)
                  .Int(0)
                  .Int(1)
                  .Float(1)
                  .Float(2)
                  .Float(3)
                  .s},
        {path, Bytes()
                   .Int(7)
                   .Int(1)
                   .Str(u"path")
                   .Float(0.5f)
                   .Float(3.5f)
                   .Int(1)
                   .Int(0)
                   .Int(1)
                   .Int(0)
                   .Int(2)
                   .Float(1)
                   .Float(1)
                   .Float(2)
                   .Float(3)
                   .Float(2.5f)
                   .Float(4)
                   .Float(5)
                   .Float(6)
                   .s},
        {cmds, Bytes()
                   .Int(8)
                   .Int(1)
                   .Str(u"cmds")
                   .Float(1)
                   .Float(2)
                   .Int(1)
                   .Int(0)
                   .Int(1)
                   .Int(2)
                   .Float(0.5f)
                   .Int(2)
                   .Float(2)
                   .Int(1)
                   .s},
        {bounce, Bytes()
                     .Int(9)
                     .Int(1)
                     .Str(u"bounce")
                     .Float(0)
                     .Float(3)
                     .Int(1)
                     .Int(0)
                     .Int(1)
                     .Int(1)
                     .Int(3)
                     .Float(1)
                     .Float(0)
                     .Float(1)
                     .Float(10)
                     .Float(1)
                     .Float(0)
                     .s},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.controller->GetKind());
        const std::string written = WriteWith([&](CGFile& f) { return c.controller->Save(f); });
        // The record must match byte for byte before any read-back is tried.
        ASSERT_EQ(written, c.bytes);
        // Every cut from an empty input up to one byte short must fail to load. Only the full
        // record may give a controller.
        for (size_t cut = 0; cut <= written.size(); ++cut)
        {
            CGFile in;
            OpenBytes(in, written.substr(0, cut));
            CGMovieParamController* read = GEMovieCtrl_LoadFromStream(in);
            if (cut < written.size())
            {
                EXPECT_EQ(read, nullptr) << cut;
                continue;
            }
            ASSERT_NE(read, nullptr);
            // The controller that was read is saved again and must produce the very bytes it came
            // from.
            EXPECT_EQ(WriteWith([&](CGFile& f) { return read->Save(f); }, "again.bin"), written);
            read->Release();
        }
        // Each controller is cleaned up and released after its cases. The shared target is
        // released only after the loop, once every bound controller is gone.
        c.controller->CleanUp();
        c.controller->Release();
    }
    target->ClearBindings();
    target->Release();
}

// The property tables and their type checks.
TEST(MovieControllerTest, PropertyTables)
{
    auto* f = FloatCtrl(u"f", 0, 1, 0, 0);
    MaterialTest::ExpectParamTable(
        *f, {
                {u"Common Controller properties", EGParamType_GroupBegin, u"Common Controller properties"},
                {u"m_fStartDelay", EGParamType_Float, u"Start Delay"},
                {u"m_fActionTime", EGParamType_Float, u"Action time"},
                {u"m_nClassID", EGParamType_String, u"ClassID"},
                {u"m_strID", EGParamType_String, u"ObjectID"},
                {u"__Common Controller properties", EGParamType_GroupEnd, u"__Common Controller properties"},
                {u"Interval Float Controller", EGParamType_GroupBegin, u"Interval Float Controller"},
                {u"m_fStartValue", EGParamType_Float, u"Start Value"},
                {u"m_fEndValue", EGParamType_Float, u"End Value"},
                {u"__Interval Float Controller", EGParamType_GroupEnd, u"__Interval Float Controller"},
            });
    CEditParamValue value;
    // An int is refused for both a float value and the float start delay, so SetParam does not
    // convert between the two types.
    value.SetInt(3);
    EXPECT_FALSE(f->SetParam(u"m_fStartValue", value));
    EXPECT_FALSE(f->SetParam(u"m_fStartDelay", value));
    value.SetString(u"renamed");
    // A string is accepted for m_strID, and the new text becomes the control id.
    EXPECT_TRUE(f->SetParam(u"m_strID", value));
    EXPECT_EQ(std::u16string(f->GetControlID()), u"renamed");
    f->Release();

    auto* v = PathCtrl(u"v", 0, 1, CGVector3(), CGVector3());
    // The float table above has 10 rows, including its group begin and end rows, so these counts
    // include such markers.
    EXPECT_EQ(v->GetParamCount(), 10);
    EXPECT_EQ(std::u16string(v->GetParamDisplayName(u"m_vEndPos")), u"End Position");
    value.SetFloat(1.0f);
    // A single float is refused for a vector property.
    EXPECT_FALSE(v->SetParam(u"m_vStartPos", value));
    v->Release();

    auto* s = SoundCtrl(u"s", 0, 1);
    // 6 is the size of the common controller group in the float table above.
    EXPECT_EQ(s->GetParamCount(), 6);
    EXPECT_FALSE(s->AcceptsParamType(EGParamType_Int));
    EXPECT_TRUE(s->AcceptsParamType(EGParamType_Enum));
    // QueryInterface with 1 hands back the sound controller itself, while 2 yields null. q and s
    // are released separately.
    CEditParams* q = s->QueryInterface(1);
    EXPECT_EQ(q, s);
    q->Release();
    EXPECT_EQ(s->QueryInterface(2), nullptr);
    s->Release();
}
