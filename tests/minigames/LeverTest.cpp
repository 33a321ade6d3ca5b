// The lever in a level with its logic VM bound: clicks cycling its states, the solved bits following
// the true state, the command strings, state and default events sent to a recording object as they
// stand, the shown geometry and its hit area, clones, and its records (old versions, a state with
// three geometries, events that cannot be read).

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "MiniGameEvents.h"
#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "level/LevelLogicFixture.h"
#include "minigames/LeverLevelObject.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::RecordingObject;

namespace
{

using Names = std::vector<std::string>;
constexpr DWORD SOLVED = 0xC1;

class LeverTest : public LevelTest::LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_bell = AddRecorder(m_scene, u"bell");
    }
    // Three states 100 apart, each a 40 x 40 quad sending "state<i>" to the bell, the true state 2,
    // default events "default", every bit available; at (100, 100) in the scene.
    CGLeverLevelObject* Lever()
    {
        auto* p = LevelTest::Create<CGLeverLevelObject>(EGLevObjClass_Lever);
        p->SetName(u"lever");
        p->m_nAvailableFlags |= SOLVED;
        p->m_vPos.Set(100, 100, 0);
        p->m_nTrueStateID = 2;
        for (int i = 0; i < 3; ++i)
        {
            CGLeverState* pState = p->AddState(CGVector3(100.0f * i, 0, 0));
            Held<CGExpSimpleGeometryR> quad(Quad(QuadGeometry::Desc().Size(40, 40)));
            pState->SetGeometry(EGLeverLook_Normal, quad.get());
            pState->m_arrEvents.Append(ToBell(("state" + std::to_string(i)).c_str()));
        }
        p->m_arrDefaultEvents.Append(ToBell("default"));
        m_scene->AddObject(p);
        p->Release();
        return p;
    }
    static CGEvent* ToBell(const std::string& name)
    {
        return NewEvent(EGEventID_Logic, Utf8ToUtf16(name).c_str(), EGEventFrameAddr_ToCurrent,
                        EGEventHandler_ToLOID, u"bell");
    }
    static bool Press(CGLevelObject* p, const char16_t* pszCmd)
    {
        return MiniGameTest::SendTo(p, MiniGameTest::NewCommandString(pszCmd));
    }
    Names Heard()
    {
        Names heard = m_bell->received;
        m_bell->received.clear();
        return heard;
    }

    RecordingObject* m_bell = nullptr;
};

} // namespace

TEST_F(LeverTest, ClicksAndCommandsMoveTheLeverAndTheBitsFollowTheTrueState)
{
    CGLeverLevelObject* lever = Lever();
    EXPECT_EQ(lever->m_nFlags, 0x60000206u);
    const struct
    {
        const char16_t* cmd; // null: a click
        int state;
        DWORD flags;
        Names heard;
        bool processed;
    } steps[] = {
        {nullptr, 1, 0, {"state1", "default"}, true},
        {nullptr, 2, SOLVED, {"state2", "default"}, true},
        {nullptr, 0, 0, {"state0", "default"}, true},
        {u"prev_state", 2, 0, {}, true}, // no flags, no events
        {u"next_state", 0, 0, {}, true},
        {u"prev_state_with_events", 2, SOLVED, {"state2", "default"}, true},
        {u"", 0, 0, {"state0", "default"}, true}, // an empty command is the next state with events
        {u"7", 0, 0, {}, false},                  // no such state: not taken
        {u"x", 0, 0, {}, false},
        {u"1", 1, 0, {}, true}, // a number: flags, no events
        {u"2", 2, SOLVED, {}, true},
        {u"set_true_state", 2, SOLVED, {"state2", "default"}, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.cmd ? Utf16ToUtf8(step.cmd) : "click");
        if (step.cmd)
        {
            EXPECT_EQ(Press(lever, step.cmd), step.processed);
        }
        else
        {
            lever->OnMouseMove(100, 100, 0);
            EXPECT_TRUE(lever->OnMouseLBtnDown(100, 100, 1));
        }
        EXPECT_EQ(lever->GetCurState(), step.state);
        EXPECT_EQ(lever->m_nFlags & SOLVED, step.flags);
        EXPECT_EQ(Heard(), step.heard);
    }
    // A command event is left to the base.
    EXPECT_FALSE(MiniGameTest::SendTo(lever, MiniGameTest::NewCommand(EGCEC_Skip)));
}

TEST_F(LeverTest, DefaultEventsAndALeverWithoutATrueState)
{
    CGLeverLevelObject* lever = Lever();
    lever->m_blAlwaysSendDefaultEvents = false;
    lever->m_arrLeverStates.GetAt(1)->m_arrEvents.ReleaseAll();
    lever->OnMouseLBtnDown(0, 0, 1);
    EXPECT_EQ(Heard(), Names{"default"}) << "a state without events sends the default ones";
    lever->OnMouseLBtnDown(0, 0, 1);
    EXPECT_EQ(Heard(), Names{"state2"});

    // Without a true state "set_true_state" goes to state -1: nothing drawn, the flags left alone.
    lever->m_nTrueStateID = -1;
    lever->m_nFlags |= SOLVED;
    EXPECT_TRUE(Press(lever, u"set_true_state"));
    EXPECT_EQ(lever->GetCurState(), -1);
    EXPECT_EQ(lever->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(Heard(), Names{"default"});
    EXPECT_FALSE(lever->Render(m_renderer));
    CGVector3 vPos;
    lever->GetPos(vPos);
    EXPECT_EQ(vPos, CGVector3(100, 100, 0));
    lever->OnMouseLBtnDown(0, 0, 1);
    EXPECT_EQ(lever->GetCurState(), 0);

    // No states: a click stays at 0 and sends the default events; the bits go up only for a true 0.
    // The previous state is -1 (the last of none), and the bits follow it down; from -1 it is -2.
    HeldObject<CGLeverLevelObject> empty(LevelTest::Create<CGLeverLevelObject>(EGLevObjClass_Lever));
    empty->m_nAvailableFlags |= SOLVED;
    empty->m_nTrueStateID = 0;
    empty->OnMouseLBtnDown(0, 0, 1);
    EXPECT_EQ(empty->GetCurState(), 0);
    EXPECT_EQ(empty->m_nFlags & SOLVED, SOLVED);
    EXPECT_TRUE(Press(empty.get(), u"prev_state_with_events"));
    EXPECT_EQ(empty->GetCurState(), -1);
    EXPECT_EQ(empty->m_nFlags & SOLVED, 0u);
    EXPECT_TRUE(Press(empty.get(), u"prev_state"));
    EXPECT_EQ(empty->GetCurState(), -2);
    // The next state counts up again, to 0 where it reaches the count of none.
    EXPECT_TRUE(Press(empty.get(), u"next_state_with_events"));
    EXPECT_EQ(empty->GetCurState(), -1);
    EXPECT_EQ(empty->m_nFlags & SOLVED, 0u);
    EXPECT_TRUE(Press(empty.get(), u"next_state_with_events"));
    EXPECT_EQ(empty->GetCurState(), 0);
    EXPECT_EQ(empty->m_nFlags & SOLVED, SOLVED);
    // Without a geometry the lever is hit nowhere, its position included.
    EXPECT_FALSE(empty->HitTest(0, 0, nullptr));
    lever->m_arrLeverStates.ReleaseAll();
    EXPECT_FALSE(lever->HitTest(100, 100, nullptr));
}

// A current state saved at either end of the int range steps round without overflowing: the previous
// state of the lowest is the highest, the next state of the highest is 0 (it is past the last state).
TEST_F(LeverTest, StatesAtTheEndsOfTheIntRangeStepWithoutOverflow)
{
    HeldObject<CGLeverLevelObject> empty(LevelTest::Create<CGLeverLevelObject>(EGLevObjClass_Lever));
    const struct
    {
        CGLeverLevelObject* lever;
        int saved;
        const char16_t* command;
        int reached;
    } cases[] = {
        {Lever(), INT_MIN, u"prev_state", INT_MAX},
        {Lever(), INT_MAX, u"next_state", 0},
        {Lever(), INT_MAX, u"prev_state_with_events", INT_MAX - 1},
        {empty.get(), INT_MIN, u"prev_state_with_events", INT_MAX},
        {empty.get(), INT_MAX, u"next_state", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        // The current state is the record's last int but for the "always send the default events" word.
        std::string bytes = Save(c.lever);
        std::memcpy(&bytes[bytes.size() - 8], &c.saved, sizeof c.saved);
        bool blLoaded = false;
        HeldObject<CGLeverLevelObject> back(LoadAs<CGLeverLevelObject>(bytes, &blLoaded));
        ASSERT_TRUE(blLoaded);
        ASSERT_EQ(back->GetCurState(), c.saved);
        m_scene->AddObject(back.get());
        EXPECT_TRUE(Press(back.get(), c.command));
        EXPECT_EQ(back->GetCurState(), c.reached);
        m_scene->RemoveObject(back.get());
    }
}

TEST_F(LeverTest, TheShownGeometryHitAreaAndClone)
{
    CGLeverLevelObject* lever = Lever();
    // The hit area joins every state's quads: x from 80 to 320 at y 80 to 120.
    EXPECT_TRUE(lever->HitTest(81, 100, nullptr));
    EXPECT_TRUE(lever->HitTest(319, 119, nullptr));
    EXPECT_FALSE(lever->HitTest(330, 100, nullptr));
    CGRect rc;
    ASSERT_TRUE(lever->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(rc.left, 80.0f);
    EXPECT_FLOAT_EQ(rc.right, 320.0f);
    // A hovered state without an over geometry shows its normal one; with one, that one.
    CGLeverState* pState = lever->GetCurrent();
    lever->OnMouseMove(100, 100, 0);
    EXPECT_EQ(pState->GetLook(lever->IsHovered()), pState->GetGeometry(EGLeverLook_Normal));
    Held<CGExpSimpleGeometryR> over(Quad(QuadGeometry::Desc().Size(50, 50).Offset(5, 6, 0)));
    CEditParamValue value;
    value.SetObject(over.get());
    ASSERT_TRUE(pState->SetParam(u"m_GeometryOver", value));
    EXPECT_EQ(pState->GetLook(true), over.get());
    CGVector3 vPos;
    lever->GetPos(vPos);
    EXPECT_EQ(vPos, CGVector3(105, 106, 0)) << "the shown geometry's offset";
    lever->SetPos(10, 20, 0);
    EXPECT_EQ(lever->m_vPos, CGVector3(5, 14, 0));
    lever->OnMouseLeave(0, 0, 0);
    EXPECT_EQ(pState->GetLook(lever->IsHovered()), pState->GetGeometry(EGLeverLook_Normal));

    EXPECT_EQ(lever->AddArrayElement(u"m_arrLeverStates"), -1);
    EXPECT_EQ(lever->GetArrayClassIDAt(u"m_arrLeverStates", 0), 0x433);
    EXPECT_EQ(LevelTest::ParamText(lever, u"m_nNumStates[ReadOnly]"), "3");
    value.SetInt(5);
    EXPECT_FALSE(lever->SetParam(u"m_nNumStates[ReadOnly]", value));

    HeldObject<CGLeverLevelObject> clone(static_cast<CGLeverLevelObject*>(lever->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(Utf16ToUtf8(clone->GetName()), "lever_clone");
    ASSERT_EQ(clone->m_arrLeverStates.GetCount(), 3);
    EXPECT_EQ(clone->m_nTrueStateID, 2);
    EXPECT_NE(clone->m_arrLeverStates.GetAt(0), lever->m_arrLeverStates.GetAt(0));
    EXPECT_EQ(clone->m_arrLeverStates.GetAt(0)->GetGeometry(EGLeverLook_Normal),
              lever->m_arrLeverStates.GetAt(0)->GetGeometry(EGLeverLook_Normal))
        << "geometries are shared";
    EXPECT_NE(clone->m_arrLeverStates.GetAt(0)->m_arrEvents.GetAt(0),
              lever->m_arrLeverStates.GetAt(0)->m_arrEvents.GetAt(0));
}

TEST_F(LeverTest, RecordsOldAndNew)
{
    CGLeverLevelObject* lever = Lever();
    lever->m_vScale.Set(2, 1, 1);
    Press(lever, u"1");
    const std::string first = Save(lever);
    bool blLoaded = false;
    HeldObject<CGLeverLevelObject> back(LoadAs<CGLeverLevelObject>(first, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), first);
    EXPECT_EQ(back->GetCurState(), 1);
    ASSERT_EQ(back->m_arrLeverStates.GetCount(), 3);
    EXPECT_NE(back->m_arrLeverStates.GetAt(2)->GetGeometry(EGLeverLook_Normal), nullptr);

    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_Lever;
    const std::string head = Save(base.get());
    // A state of version 1: no geometries, no events, no placement.
    const Bytes stateV1 = Bytes().Int(1).Int(2).Int(0).Int(0).Int(0);
    // Version 1: name and position, states and default events only.
    Bytes v1;
    v1.Int(1).Str(u"old").Float(1).Float(2).Float(3).Int(2).Int(1).Raw(stateV1.s).Int(0).Int(0);
    HeldObject<CGLeverLevelObject> one(LoadAs<CGLeverLevelObject>(head + v1.s, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(one->m_arrLeverStates.GetCount(), 1);
    EXPECT_EQ(one->m_nTrueStateID, -1);
    EXPECT_EQ(one->m_vScale, CGVector3(1, 1, 1));
    EXPECT_TRUE(one->m_blAlwaysSendDefaultEvents);
    // Version 4: scale and angle, true and current state, but not "always".
    Bytes v4;
    v4.Int(4).Str(u"four").Float(0).Float(0).Float(0).Float(3).Float(3).Float(1).Float(0.5f);
    v4.Int(1).Int(1).Raw(stateV1.s).Int(0).Int(0).Int(0);
    HeldObject<CGLeverLevelObject> four(LoadAs<CGLeverLevelObject>(head + v4.s, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(four->m_vScale, CGVector3(3, 3, 1));
    EXPECT_FLOAT_EQ(four->m_fAngleZ, 0.5f);
    EXPECT_EQ(four->m_nTrueStateID, 0);
    EXPECT_EQ(four->GetCurState(), 0);

    // A state with a third geometry keeps two and reads past the third.
    CGExpSimpleGeometryR* pQuad = lever->m_arrLeverStates.GetAt(0)->GetGeometry(EGLeverLook_Normal);
    const std::string quad = WriteWith(
        [pQuad](CGFile& f)
        {
            CGRecordWriter out(f);
            GEExp_WriteRenderGeometry(out, pQuad);
            return out.Ok();
        });
    Bytes three;
    three.Int(2).Int(3).Raw(quad).Int(0).Raw(quad).Int(0);
    three.Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0);
    Bytes withThree;
    withThree.Int(5).Str(u"three").Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0);
    withThree.Int(1).Int(1).Raw(three.s).Int(0).Int(0).Int(0).Int(1);
    HeldObject<CGLeverLevelObject> kept(LoadAs<CGLeverLevelObject>(head + withThree.s, &blLoaded));
    ASSERT_TRUE(blLoaded);
    ASSERT_EQ(kept->m_arrLeverStates.GetCount(), 1);
    EXPECT_NE(kept->m_arrLeverStates.GetAt(0)->GetGeometry(EGLeverLook_Normal), nullptr);
    EXPECT_EQ(kept->m_arrLeverStates.GetAt(0)->GetGeometry(EGLeverLook_Over), nullptr);

    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"states past the file",
         Bytes().Int(5).Str(u"x").Float(0).Float(0).Float(0).Raw(std::string(16, '\0')).Int(90000)},
        {"a default event that cannot be read", Bytes()
                                                    .Int(5)
                                                    .Str(u"x")
                                                    .Float(0)
                                                    .Float(0)
                                                    .Float(0)
                                                    .Raw(std::string(16, '\0'))
                                                    .Int(0)
                                                    .Int(1)
                                                    .Int(1)
                                                    .Int(77)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> bad(Load(head + c.bytes.s, &blLoaded));
        EXPECT_FALSE(blLoaded);
        bad->OnMouseLBtnDown(0, 0, 1);
        bad->Render(m_renderer);
    }
    EXPECT_TRUE(LogHas("CGLeverLevelObject::LoadBinary() error: 90000 elements cannot fit"));
}
