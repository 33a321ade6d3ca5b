// The sprite-animation object without a device: its record with the embedded animation, old and
// damaged records, life cycles, animation events, Reset, markers, clones and its property list.

#include <string>
#include <vector>

#include "anim/SpriteAnimBuilder.h"
#include "core/EditParamValue.h"
#include "level/AnimationEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/AnimLevelObject.h"

using namespace GE20;
using AnimTest::AddFrame;
using AnimTest::MakeFrame;
using AnimTest::MakeLayer;
using AnimTest::MakeQuad;
using AnimTest::MakeTimeline;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

constexpr DWORD kLoop = GESPRITEANIM_LOOP;
constexpr DWORD kBack = GESPRITEANIM_BACKWARD;
constexpr DWORD kPaused = GESPRITEANIM_STOPPED;

class AnimObjectTest : public LevelObjectTest
{
protected:
    // An object playing frames without layers, one per delay, with the animation flags.
    static CGAnimLevelObject* Playing(std::initializer_list<float> delays, DWORD dwFlags = kLoop)
    {
        auto* p = new CGAnimLevelObject();
        Held<CGSpriteAnimation> animation(MakeTimeline(delays, dwFlags));
        animation->SetID(u"anim");
        p->SetAnimation(animation.get());
        return p;
    }
    // Updates with fresh stamps.
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }
    static void SendAnimEvent(CGLevelObject* p, int nCmd, bool blProcessed = true)
    {
        Held<CGAnimationEvent> event(new CGAnimationEvent());
        event->m_nCmdID = nCmd;
        p->OnEvent(event.get());
        EXPECT_EQ(event->IsProcessed(), blProcessed) << "command " << nCmd;
    }
    // A walking figure of two frames over one quad mesh, the second frame with a marker.
    CGAnimLevelObject* Walker()
    {
        auto* p = new CGAnimLevelObject();
        Held<CGSpriteAnimation> animation(new CGSpriteAnimation());
        animation->SetID(u"walker");
        Held<CGExpSimpleGeometryR> body(MakeQuad(m_renderer, u"body", -10, -20, 10, 20));
        animation->AddGeometry(body.get());
        AddFrame(*animation.get(), MakeFrame(0.1f, {MakeLayer(body.get())}));
        AddFrame(*animation.get(), MakeFrame(0.1f, {MakeLayer(body.get(), CGVector3(5, 0, 0))}, u"step"));
        p->SetAnimation(animation.get());
        return p;
    }

    int m_nStamp = 0;
};

} // namespace

TEST_F(AnimObjectTest, RecordRoundTripsWithItsAnimation)
{
    HeldObject<CGAnimLevelObject> walker(Walker());
    walker->m_vPos.Set(100, 200, 3);
    walker->m_vScale.Set(2, 2, 1);
    walker->m_fAngleZ = 0.5f;
    walker->m_nMaxLifeCycles = 4;
    CEditParamValue filtered;
    filtered.SetBool(true);
    ASSERT_TRUE(walker->SetParam(u"m_blDrawFiltered", filtered)); // the meshes are filtered too
    walker->m_fTimeFactor = 1.5f;
    walker->m_nOnResetForcedAnimFrame = 1;
    walker->GetAnimation()->m_nCurFrame = 1;
    const std::string bytes = Save(walker.get());

    bool blLoaded = false;
    HeldObject<CGAnimLevelObject> back(LoadAs<CGAnimLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"walker");
    ASSERT_TRUE(back->GetAnimation());
    EXPECT_EQ(back->GetAnimation()->m_nCurFrame, 1) << "the saved frame";
    EXPECT_EQ(back->m_nSavedFrame, 1);
    EXPECT_FLOAT_EQ(back->m_fTimeFactor, 1.5f);
    EXPECT_TRUE(back->m_blDrawFiltered);
    EXPECT_EQ(Save(back.get()), bytes);
}

TEST_F(AnimObjectTest, OldAndDamagedRecords)
{
    HeldObject<CGAnimLevelObject> walker(Walker());
    const std::string sat =
        WriteWith([&](CGFile& file) { return walker->GetAnimation()->Save(file); }, "walker.sat");
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_Anim;
    const std::string head = Save(base.get());

    // Version 4 ends its fields after the filter byte: the animation keeps the frame it loaded with.
    Bytes v4;
    v4.Raw(head).Int(4).Float(1).Float(2).Float(3).Float(2).Float(2).Float(1).Float(0).Int(2).Byte(1);
    v4.Int(1).Raw(sat);
    HeldObject<CGAnimLevelObject> old(LoadAs<CGAnimLevelObject>(v4.s));
    ASSERT_TRUE(old && old->GetAnimation());
    EXPECT_EQ(old->m_nMaxLifeCycles, 2);
    EXPECT_TRUE(old->m_blDrawFiltered);
    EXPECT_EQ(old->m_nSavedFrame, -1);
    EXPECT_FLOAT_EQ(old->m_fTimeFactor, 1.0f);
    EXPECT_EQ(old->GetAnimation()->m_nCurFrame, 0);

    // Version 1: the position only, no animation.
    Bytes v1;
    v1.Raw(head).Int(1).Float(7).Float(8).Float(9).Int(0);
    bool blLoaded = false;
    HeldObject<CGAnimLevelObject> bare(LoadAs<CGAnimLevelObject>(v1.s, &blLoaded));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(bare->m_vPos, CGVector3(7, 8, 9));
    EXPECT_EQ(bare->m_vScale, CGVector3(1, 1, 1));
    EXPECT_EQ(bare->m_nMaxLifeCycles, -1);

    // A saved frame outside the animation's frames is ignored.
    Bytes wild;
    wild.Raw(head).Int(5).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Int(-1).Byte(0);
    wild.Int(7).Float(1).Int(-1).Int(1).Raw(sat);
    HeldObject<CGAnimLevelObject> ignored(LoadAs<CGAnimLevelObject>(wild.s));
    ASSERT_TRUE(ignored && ignored->GetAnimation());
    EXPECT_EQ(ignored->GetAnimation()->m_nCurFrame, 0);

    // An animation block cut short reads as far as it goes; one whose count the file cannot hold fails
    // the read. The object is given either way.
    const std::string good = Save(walker.get());
    HeldObject<CGLevelObject> cut(Load(good.substr(0, good.size() - 10), &blLoaded));
    EXPECT_TRUE(cut);
    EXPECT_TRUE(blLoaded);
    Bytes huge;
    huge.Raw(head).Int(4).Float(1).Float(2).Float(3).Float(2).Float(2).Float(1).Float(0).Int(2).Byte(1);
    huge.Int(1).Int(6).Int(0).Int(0x7FFFFFFF);
    HeldObject<CGLevelObject> refused(Load(huge.s, &blLoaded));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(blLoaded);
}

// Three frames of 0.1 s updated by 0.05 s: a wrap every sixth update. Each cycle counts once, though
// the animation's end flag stays set until its next frame change.
TEST_F(AnimObjectTest, AFiniteAnimationDiesAfterItsLastCycle)
{
    HeldObject<CGAnimLevelObject> twice(Playing({0.1f, 0.1f, 0.1f}));
    twice->m_nMaxLifeCycles = 2;
    Tick(twice.get(), 0.05f, 6);
    EXPECT_EQ(twice->GetCycleCount(), 1);
    Tick(twice.get(), 0.05f, 5);
    EXPECT_EQ(twice->GetCycleCount(), 1);
    EXPECT_TRUE(twice->IsAlive());
    Tick(twice.get(), 0.05f);
    EXPECT_EQ(twice->GetCycleCount(), 2);
    EXPECT_FALSE(twice->IsAlive());

    // The time factor speeds the animation up; -1 never dies.
    HeldObject<CGAnimLevelObject> endless(Playing({0.1f, 0.1f, 0.1f}));
    endless->m_fTimeFactor = 2.0f;
    Tick(endless.get(), 0.05f, 30);
    EXPECT_EQ(endless->GetCycleCount(), 10);
    EXPECT_TRUE(endless->IsAlive());

    // A run that does not loop completes one cycle and stays on its last frame.
    HeldObject<CGAnimLevelObject> once(Playing({0.1f, 0.1f}, 0));
    once->m_nMaxLifeCycles = 2;
    Tick(once.get(), 0.05f, 10);
    EXPECT_EQ(once->GetCycleCount(), 1);
    EXPECT_EQ(once->GetAnimation()->m_nCurFrame, 1);
    EXPECT_TRUE(once->IsAlive());
}

TEST_F(AnimObjectTest, AnimationEvents)
{
    HeldObject<CGAnimLevelObject> object(Playing({0.1f, 0.1f, 0.1f}));
    CGSpriteAnimation* a = object->GetAnimation();
    Tick(object.get(), 0.15f);
    ASSERT_EQ(a->m_nCurFrame, 1);

    // Stop shows the first frame and stays there; Play resumes.
    SendAnimEvent(object.get(), EGAnimEventCmd_Stop);
    Tick(object.get(), 0.15f);
    EXPECT_EQ(a->m_nCurFrame, 0);
    EXPECT_TRUE(a->m_dwFlags & kPaused);
    SendAnimEvent(object.get(), EGAnimEventCmd_Play);
    Tick(object.get(), 0.15f);
    EXPECT_EQ(a->m_nCurFrame, 1);

    // Reversed, Stop shows the last frame; Forward turns back.
    SendAnimEvent(object.get(), EGAnimEventCmd_Reverse);
    SendAnimEvent(object.get(), EGAnimEventCmd_Stop);
    EXPECT_EQ(a->m_nCurFrame, 2);
    SendAnimEvent(object.get(), EGAnimEventCmd_Forward);
    EXPECT_EQ(a->m_dwFlags, kLoop | kPaused);

    // Reset on a paused animation restarts it and clears the cycle count.
    SendAnimEvent(object.get(), EGAnimEventCmd_Play);
    Tick(object.get(), 0.1f, 4); // from the last frame: wraps in the first and the fourth update
    ASSERT_EQ(object->GetCycleCount(), 2);
    SendAnimEvent(object.get(), EGAnimEventCmd_Pause);
    SendAnimEvent(object.get(), EGAnimEventCmd_Reset);
    EXPECT_EQ(object->GetCycleCount(), 0);
    EXPECT_EQ(a->m_nCurFrame, 0);
    EXPECT_EQ(a->m_dwFlags, kLoop);

    // The particle commands, and any command without animation, are not this object's.
    SendAnimEvent(object.get(), EGAnimEventCmd_DisableParticleBorn, false);
    HeldObject<CGAnimLevelObject> empty(new CGAnimLevelObject());
    SendAnimEvent(empty.get(), EGAnimEventCmd_Play, false);
}

// A fresh level load resets every object: a playing animation restarts, a paused one keeps its frame;
// a forced frame is shown either way, unless it names no frame.
TEST_F(AnimObjectTest, ResetOnAFreshLoad)
{
    const struct
    {
        const char* name;
        DWORD flags;
        int forced;
        int frame;
    } cases[] = {
        {"playing", kLoop, -1, 0},         {"paused", kLoop | kPaused, -1, 2},
        {"playing, forced", kLoop, 3, 3},  {"paused, forced", kLoop | kPaused, 3, 3},
        {"reversed", kLoop | kBack, 0, 4}, {"forced past the end", kLoop, 5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGAnimLevelObject> object(Playing({0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, c.flags));
        object->m_nOnResetForcedAnimFrame = c.forced;
        object->GetAnimation()->m_nCurFrame = 2;
        object->Reset();
        EXPECT_EQ(object->GetAnimation()->m_nCurFrame, c.frame);
    }
}

// The marker is reported to the object once per visit of its frame: the object acknowledges it.
TEST_F(AnimObjectTest, MarkersNameTheirVariables)
{
    HeldObject<CGAnimLevelObject> walker(Walker());
    CGStringArray names;
    ASSERT_TRUE(walker->ListOutputVariables(names));
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(std::u16string(names.GetAt(0)->GetText()), u"OnSetObjToCursor_walker");
    EXPECT_EQ(std::u16string(names.GetAt(1)->GetText()), u"walker.OnFrameMarker.step");

    CGSpriteAnimFrame* pMarked = walker->GetAnimation()->GetFrame(1);
    Tick(walker.get(), 0.15f);
    EXPECT_TRUE(pMarked->m_bMarkerAcked);
    EXPECT_FALSE(walker->GetAnimation()->Update(0.01f, nullptr, nullptr)) << "reported no more";
    Tick(walker.get(), 0.1f); // frame 1 left, frame 0 current
    EXPECT_FALSE(pMarked->m_bMarkerAcked);
    Tick(walker.get(), 0.1f);
    EXPECT_TRUE(pMarked->m_bMarkerAcked);
}

TEST_F(AnimObjectTest, AnObjectWithoutAnimationHasNothingToShow)
{
    HeldObject<CGAnimLevelObject> object(new CGAnimLevelObject());
    object->SetName(u"anim_");
    EXPECT_EQ(object->GetName(), nullptr);
    EXPECT_EQ(object->GetDepth(), CGLevelObject::NO_DEPTH);
    EXPECT_FALSE(object->HitTest(0, 0, nullptr));
    EXPECT_FALSE(object->Render(m_renderer));
    CGRect rc;
    EXPECT_FALSE(object->GetRect(&rc, true));
    CGStringArray names;
    object->ListOutputVariables(names);
    EXPECT_EQ(names.GetCount(), 1);
    EXPECT_EQ(object->m_nFlags, EGLevObjFlag_Visible | EGLevObjFlag_WantTU);
    EXPECT_EQ(object->OnTimeUpdate(1, 0.1f), 0);
}

TEST_F(AnimObjectTest, HitTestsAndBoundsGoThroughTheObjectMatrix)
{
    HeldObject<CGAnimLevelObject> walker(Walker()); // a 20 x 40 quad around the origin on frame 0
    walker->m_vPos.Set(100, 100, 7);
    walker->m_vScale.Set(2, 1, 1);
    float fDepth = 0;
    EXPECT_TRUE(walker->HitTest(119, 100, &fDepth));
    EXPECT_FALSE(walker->HitTest(100, 121, nullptr));
    EXPECT_FLOAT_EQ(walker->GetDepth(), 7.0f);
    CGRect rc;
    ASSERT_TRUE(walker->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(rc.left, 80.0f);
    EXPECT_FLOAT_EQ(rc.right, 120.0f);
}

TEST_F(AnimObjectTest, AClonePlaysTheSameFramesFromTheStart)
{
    HeldObject<CGAnimLevelObject> walker(Walker());
    walker->m_vPos.Set(1, 2, 3);
    walker->m_nMaxLifeCycles = 3;
    walker->m_blDrawFiltered = true;
    walker->m_nFlags |= EGLevObjFlag_Click;
    Tick(walker.get(), 0.35f);
    HeldObject<CGAnimLevelObject> clone(static_cast<CGAnimLevelObject*>(walker->Clone()));
    ASSERT_TRUE(clone && clone->GetAnimation());
    EXPECT_EQ(std::u16string(clone->GetName()), u"walker_clone");
    EXPECT_EQ(std::u16string(walker->GetName()), u"walker");
    EXPECT_EQ(clone->GetAnimation()->GetFrame(1), walker->GetAnimation()->GetFrame(1));
    EXPECT_EQ(clone->GetAnimation()->m_nCurFrame, 0);
    EXPECT_EQ(clone->GetCycleCount(), 0);
    EXPECT_EQ(clone->m_nMaxLifeCycles, 3);
    EXPECT_FALSE(clone->m_blDrawFiltered);
    EXPECT_EQ(clone->m_vPos, CGVector3(1, 2, 3));
    EXPECT_TRUE(clone->m_nFlags & EGLevObjFlag_Click);
}

TEST_F(AnimObjectTest, PropertyList)
{
    HeldObject<CGAnimLevelObject> object(Playing({0.1f, 0.1f, 0.1f, 0.1f}));
    HeldObject<CGLevelObject> base(new CGLevelObject());
    EXPECT_EQ(object->GetParamCount(), base->GetParamCount() + 11);
    EXPECT_EQ(std::u16string(object->GetParamName(object->GetParamCount() - 2)), u"btnReset");
    EXPECT_EQ(std::u16string(object->GetParamDisplayName(u"m_nOnResetForcedAnimFrame")),
              u"Start Animation Frame");
    ASSERT_EQ(object->GetFlagCount(u"m_nAnimFlags"), 3);
    EXPECT_EQ(std::u16string(object->GetFlagNames(u"m_nAnimFlags")[0]), u"Paused");

    CEditParamValue value;
    ASSERT_TRUE(object->GetParam(u"m_nAnimFlags", value));
    EXPECT_EQ(value.m_nValue, static_cast<int>(kLoop));
    value.SetInt(static_cast<int>(kLoop | kBack));
    ASSERT_TRUE(object->SetParam(u"m_nAnimFlags", value));
    EXPECT_EQ(object->GetAnimation()->m_dwFlags, kLoop | kBack);
    value.SetFloat(90.0f);
    ASSERT_TRUE(object->SetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(object->m_fAngleZ, 1.5707963f);
    EXPECT_FALSE(object->SetParam(u"m_nMaxLifeCycles", value)) << "an int takes no float";

    // The reset button rewinds onto the forced frame; the base then answers (it has no such name).
    object->m_nOnResetForcedAnimFrame = 2;
    object->GetAnimation()->m_nCurFrame = 1;
    EXPECT_FALSE(object->SetParam(u"btnReset", value));
    EXPECT_EQ(object->GetAnimation()->m_nCurFrame, 2);
    ASSERT_TRUE(object->GetParam(u"btnReset", value));
    EXPECT_TRUE(value.m_blValue);

    HeldObject<CGAnimLevelObject> empty(new CGAnimLevelObject());
    EXPECT_FALSE(empty->GetParam(u"m_nAnimFlags", value));
    EXPECT_FALSE(empty->SetParam(u"m_nAnimFlags", value));
    EXPECT_EQ(empty->GetFlagCount(u"m_nAnimFlags"), 3);
    EXPECT_TRUE(empty->IsControllableParam(u"m_vScale"));
    Held<CEditParams> controllable(empty->QueryInterface(EGInterfaceID_Controlable));
    EXPECT_TRUE(controllable);
}
