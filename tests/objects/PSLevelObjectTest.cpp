// The particle-system object without a device: when its system advances (paused, hidden, flown, dead),
// where the emitter is, animation events, its record with the embedded system, old records, hit tests
// and bounds, clones and its property list with the creatable system classes.

#include <string>

#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/RecordingParticleSystem.h"
#include "core/EditParamValue.h"
#include "level/AnimationEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/PSLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;
using ParticleTest::CRecordingParticleSystem;

namespace
{

// Tick shares one stamp counter across every object of a test, so each OnTimeUpdate gets a fresh,
// rising stamp, whichever object is ticked.
class PSObjectTest : public LevelObjectTest
{
protected:
    // An object over a recording system that dies after that many updates.
    static CGPSLevelObject* Recording(int nLives = 1000)
    {
        // nLives is the number of updates after which the recording system reports itself dead;
        // the default of 1000 keeps it alive for every test here.
        Held<CRecordingParticleSystem> system(new CRecordingParticleSystem(EGParticleClass_General, nLives));
        auto* p = CGPSLevelObject::CreateForParticleSystem(system.get());
        p->SetName(u"smoke");
        return p;
    }
    // The cast is unchecked, so this only suits objects made by Recording or Mortal-like code
    // whose system is a CRecordingParticleSystem; objects without a system return null from
    // GetSystem and must not be passed here.
    static CRecordingParticleSystem& System(CGPSLevelObject* p)
    {
        return *static_cast<CRecordingParticleSystem*>(p->GetSystem());
    }
    // An object over a three-state system born in a 20 x 10 area, made with the device-free renderer.
    CGPSLevelObject* Sparkles()
    {
        // The system comes from the particle factory with the fixture's device-free renderer; the
        // last CGRect argument, 2, is the area's z, which the hit-test case adds to the position's
        // z of 4 to get the depth 6.
        Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
        auto& params = static_cast<C3StateParticleSystem*>(system.get())->GetParams();
        params.m_rcBornArea = CGRect(-10, -5, 10, 5, 2);
        // Seven particles, a count the record and clone tests check survives saving, loading and
        // cloning.
        params.m_nParticlesCount = 7;
        auto* p = CGPSLevelObject::CreateForParticleSystem(system.get());
        // Without this the object has no renderer: PropertyList shows CreateParamObject refusing
        // until AttachResources is called, and the clone test relies on the kept renderer carrying
        // over.
        p->AttachResources(m_renderer, nullptr);
        return p;
    }
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }

    int m_nStamp = 0;
};

} // namespace

// Only a shown, unpaused, living system advances; the emitter follows the object only when asked.
TEST_F(PSObjectTest, WhenTheSystemAdvances)
{
    // The default Recording lives 1000 updates, so only the flags and switches tested here can
    // stop it from advancing.
    HeldObject<CGPSLevelObject> object(Recording());
    CRecordingParticleSystem& system = System(object.get());
    EXPECT_EQ(system.resets, 1) << "made for the system, which is reset";
    // The exact flag mask the constructor sets, compared whole so any added or dropped flag shows.
    EXPECT_EQ(object->m_nAvailableFlags, 0x20000006u);
    EXPECT_EQ(object->m_nInventoryCategory, EGLevObjInventoryCategory_NoArrangeableItems);

    object->m_vPos.Set(50, 60, 0);
    Tick(object.get(), 0.1f);
    EXPECT_EQ(system.steps.size(), 1u);
    // Moving the object does not move the emitter while m_blMoveEmitterPos is false; once set, the
    // next tick copies the position (50, 60, 0) into the system.
    EXPECT_EQ(system.GetPos(), CGVector3()) << "the emitter stays at the origin of the object's space";
    object->m_blMoveEmitterPos = true;
    Tick(object.get(), 0.1f);
    EXPECT_EQ(system.GetPos(), CGVector3(50, 60, 0));

    // Each case freezes a fresh object in one way only; three ticks must leave its recording
    // without a single step.
    const struct
    {
        const char* name;
        void (*set)(CGPSLevelObject&);
    } frozen[] = {
        {"paused", [](CGPSLevelObject& o) { o.m_blPaused = true; }},
        {"hidden", [](CGPSLevelObject& o) { o.m_nFlags &= ~EGLevObjFlag_Visible; }},
        {"flown", [](CGPSLevelObject& o) { o.m_nFlags |= EGLevObjFlag_Detached; }},
    };
    for (const auto& f : frozen)
    {
        SCOPED_TRACE(f.name);
        HeldObject<CGPSLevelObject> still(Recording());
        f.set(*still.get());
        Tick(still.get(), 0.1f, 3);
        EXPECT_TRUE(System(still.get()).steps.empty());
    }
}

// A system that dies is updated no more (its OnDead variable is set in that one update); the object
// reports dead unless it is immortal.
TEST_F(PSObjectTest, ADyingSystem)
{
    // Dies after two updates: of five ticks only the first two reach the system, and the object
    // then reports dead until m_blImmortal overrides that.
    HeldObject<CGPSLevelObject> mortal(Recording(2));
    Tick(mortal.get(), 0.1f, 5);
    EXPECT_EQ(System(mortal.get()).steps.size(), 2u);
    EXPECT_FALSE(mortal->IsAlive());
    mortal->m_blImmortal = true;
    EXPECT_TRUE(mortal->IsAlive());

    CGStringArray names;
    // Two output variables; the second is built from the object's name, "smoke" plus ".OnDead". An
    // object without a system lists only one.
    ASSERT_TRUE(mortal->ListOutputVariables(names));
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(std::u16string(names.GetAt(1)->GetText()), u"smoke.OnDead");

    HeldObject<CGPSLevelObject> empty(new CGPSLevelObject());
    EXPECT_TRUE(empty->IsAlive());
    names.Clear();
    empty->ListOutputVariables(names);
    EXPECT_EQ(names.GetCount(), 1);
}

TEST_F(PSObjectTest, AnimationEvents)
{
    // Three ticks use up the three lives, so the Stop below is seen reviving a dead system.
    HeldObject<CGPSLevelObject> object(Recording(3));
    CRecordingParticleSystem& system = System(object.get());
    Tick(object.get(), 0.1f, 3);
    ASSERT_FALSE(system.IsAlive());
    // Each command gets a fresh animation event, and the result is whether the object marked it
    // processed.
    const auto send = [&](CGLevelObject* p, int nCmd)
    {
        Held<CGAnimationEvent> event(new CGAnimationEvent());
        event->m_nCmdID = nCmd;
        p->OnEvent(event.get());
        return event->IsProcessed();
    };

    // Stop resets the system and pauses it; Play resumes from the reset state.
    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_Stop));
    // Two resets: one when the object was made for the system, one from Stop.
    EXPECT_EQ(system.resets, 2);
    EXPECT_TRUE(system.IsAlive());
    EXPECT_TRUE(object->m_blPaused);
    // Still paused after Stop, so this tick adds nothing to the three earlier steps; after Play
    // the next tick makes it four.
    Tick(object.get(), 0.1f);
    EXPECT_EQ(system.steps.size(), 3u);
    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_Play));
    Tick(object.get(), 0.1f);
    EXPECT_EQ(system.steps.size(), 4u);

    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_Pause));
    EXPECT_TRUE(object->m_blPaused);
    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_Reset));
    // Reset counts a third reset without touching the pause set just before.
    EXPECT_EQ(system.resets, 3);
    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_DisableParticleBorn));
    EXPECT_FALSE(system.GetEnableBorn());
    EXPECT_TRUE(send(object.get(), EGAnimEventCmd_EnableParticleBorn));
    EXPECT_TRUE(system.GetEnableBorn());

    // Reverse and Forward are the sprite animation's; without a system nothing is processed.
    EXPECT_FALSE(send(object.get(), EGAnimEventCmd_Reverse));
    EXPECT_FALSE(send(object.get(), EGAnimEventCmd_Forward));
    HeldObject<CGPSLevelObject> empty(new CGPSLevelObject());
    EXPECT_FALSE(send(empty.get(), EGAnimEventCmd_Stop));
}

TEST_F(PSObjectTest, RecordRoundTripsWithItsSystem)
{
    // Every switch is set to true and the transform is off its defaults, so a field dropped by the
    // record would show in the reload or in the second save.
    HeldObject<CGPSLevelObject> object(Sparkles());
    object->SetName(u"sparkles");
    object->m_vPos.Set(10, 20, 30);
    object->m_vScale.Set(2, 3, 1);
    object->m_fAngleZ = 0.25f;
    object->m_blPaused = true;
    object->m_blMoveEmitterPos = true;
    object->m_blImmortal = true;
    const std::string bytes = Save(object.get());

    bool blLoaded = false;
    // LoadAs reports through blLoaded whether the read succeeded, apart from whether an object
    // came back.
    HeldObject<CGPSLevelObject> back(LoadAs<CGPSLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back && back->GetSystem());
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"sparkles");
    EXPECT_EQ(back->GetSystem()->GetClassID(), EGParticleClass_3State);
    EXPECT_EQ(back->GetSystem()->GetParticleCount(), 7);
    EXPECT_TRUE(back->m_blPaused && back->m_blMoveEmitterPos && back->m_blImmortal);
    // Saving the loaded object must give the same bytes, system included.
    EXPECT_EQ(Save(back.get()), bytes);
}

TEST_F(PSObjectTest, OldAndDamagedRecords)
{
    // head is the base record of a plain object carrying the particle-system class id; each case
    // appends an older particle record after it.
    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_PS;
    const std::string head = Save(base.get());
    const struct
    {
        const char* name;
        std::string bytes;
        bool move, immortal;
        CGVector3 scale;
    } cases[] = {
        {"version 1", Bytes().Raw(head).Int(1).Int(1).Float(1).Float(2).Float(3).Str(u"old").Int(0).s, false,
         false, CGVector3(1, 1, 1)},
        {"version 2", Bytes().Raw(head).Int(2).Int(1).Int(1).Float(1).Float(2).Float(3).Str(u"old").Int(0).s,
         true, false, CGVector3(1, 1, 1)},
        {"version 3",
         Bytes()
             .Raw(head)
             .Int(3)
             .Int(1)
             .Int(7)
             .Float(2)
             .Float(2)
             .Float(1)
             .Float(0)
             .Float(1)
             .Float(2)
             .Float(3)
             .Str(u"old")
             .Int(0)
             .s,
         true, false, CGVector3(2, 2, 1)},
    };
    // Version 1 leaves the emitter switch off and the scale at one; version 2 records give the
    // switch on; version 3 also brings the scale (2, 2, 1). In every version the floats 1, 2, 3
    // become the position and the string the name.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool blLoaded = false;
        HeldObject<CGPSLevelObject> old(LoadAs<CGPSLevelObject>(c.bytes, &blLoaded));
        ASSERT_TRUE(old);
        EXPECT_TRUE(blLoaded);
        // Every old record loads paused and without a system.
        EXPECT_TRUE(old->m_blPaused);
        EXPECT_EQ(old->m_blMoveEmitterPos, c.move);
        EXPECT_EQ(old->m_blImmortal, c.immortal);
        EXPECT_EQ(old->m_vScale, c.scale);
        EXPECT_EQ(old->m_vPos, CGVector3(1, 2, 3));
        EXPECT_EQ(std::u16string(old->GetName()), u"old");
        EXPECT_EQ(old->GetSystem(), nullptr);
    }

    // A system of a class without reader fails the read with a log line.
    Bytes unknown;
    // A version 4 record whose system part names a class with no reader.
    unknown.Raw(head)
        .Int(4)
        .Int(0)
        .Int(0)
        .Float(1)
        .Float(1)
        .Float(1)
        .Float(0)
        .Int(0)
        .Float(0)
        .Float(0)
        .Float(0)
        .Str(u"bad")
        .Int(1)
        .Int(9)
        .Int(2);
    // blLoaded starts true, so reading false afterwards proves the load itself cleared it.
    bool blLoaded = true;
    HeldObject<CGPSLevelObject> bad(LoadAs<CGPSLevelObject>(unknown.s, &blLoaded));
    ASSERT_TRUE(bad);
    EXPECT_FALSE(blLoaded);
    EXPECT_EQ(bad->GetSystem(), nullptr);
    EXPECT_TRUE(LogHas("the particle system could not be read"));
}

// The birth area, moved by the position only, is what is hit and bounded.
TEST_F(PSObjectTest, HitTestsAndBounds)
{
    // The area (-10, -5)-(10, 5) moved by (100, 100) spans 90..110 by 95..105; the scale of 3 is
    // not applied, which is why x 111 misses. Depth is the area's z 2 plus the position's z 4,
    // giving 6.
    HeldObject<CGPSLevelObject> object(Sparkles()); // born in (-10, -5) - (10, 5) at z 2
    object->m_vPos.Set(100, 100, 4);
    object->m_vScale.Set(3, 3, 1);
    float fDepth = 0;
    EXPECT_TRUE(object->HitTest(90, 95, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 6.0f);
    EXPECT_FALSE(object->HitTest(111, 100, nullptr));
    EXPECT_FLOAT_EQ(object->GetDepth(), 6.0f);
    CGRect rc;
    ASSERT_TRUE(object->GetRect(&rc, true));
    EXPECT_EQ(rc, CGRect(90, 95, 110, 105, 6));
    // Asked with a null rect, GetRect answers false.
    EXPECT_FALSE(object->GetRect(nullptr, false));
    ASSERT_TRUE(object->GetParticlesRect(&rc));
    // The particles rect is a square of 8 either side of the position, at the position's z: 100 ±
    // 8 at z 4.
    EXPECT_EQ(rc, CGRect(92, 92, 108, 108, 4)); // the default clip square of 8

    // An object without a system has no depth, is never hit, has no particles rect and does not
    // render.
    HeldObject<CGPSLevelObject> empty(new CGPSLevelObject());
    EXPECT_EQ(empty->GetDepth(), CGLevelObject::NO_DEPTH);
    EXPECT_FALSE(empty->HitTest(0, 0, nullptr));
    EXPECT_FALSE(empty->GetParticlesRect(&rc));
    EXPECT_FALSE(empty->Render(m_renderer));
}

TEST_F(PSObjectTest, ACloneHasASystemOfItsOwn)
{
    HeldObject<CGPSLevelObject> object(Sparkles());
    object->SetName(u"sparkles");
    object->m_vPos.Set(1, 2, 3);
    object->m_fAngleZ = 0.5f;
    object->m_blMoveEmitterPos = true;
    object->m_nFlags |= EGLevObjFlag_Click;
    // The clone takes the name with "_clone" appended, keeps transform, switches and flags, and
    // gets a system of its own with the same seven particles.
    HeldObject<CGPSLevelObject> clone(static_cast<CGPSLevelObject*>(object->Clone()));
    ASSERT_TRUE(clone && clone->GetSystem());
    EXPECT_EQ(std::u16string(clone->GetName()), u"sparkles_clone");
    EXPECT_NE(clone->GetSystem(), object->GetSystem());
    EXPECT_EQ(clone->GetSystem()->GetParticleCount(), 7);
    EXPECT_EQ(clone->m_vPos, CGVector3(1, 2, 3));
    EXPECT_FLOAT_EQ(clone->m_fAngleZ, 0.5f);
    EXPECT_TRUE(clone->m_blMoveEmitterPos);
    EXPECT_TRUE(clone->m_nFlags & EGLevObjFlag_Click);
    // The kept renderer is shared: the clone makes systems from its properties too.
    EXPECT_TRUE(clone->CreateParamObject(u"m_pPS", EGParticleClass_Ext));
}

TEST_F(PSObjectTest, PropertyList)
{
    HeldObject<CGPSLevelObject> object(new CGPSLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    // The particle object adds ten properties to those of the base object.
    EXPECT_EQ(object->GetParamCount(), base->GetParamCount() + 10);
    EXPECT_EQ(std::u16string(object->GetParamDisplayName(u"m_pPS")), u"Emitter params");
    // Three creatable system classes; index 2 is the extended class, while indices past the end,
    // such as 3 and -1, give 4, a class CreateParamObject refuses below.
    ASSERT_EQ(object->GetParamClassCount(u"m_pPS"), 3);
    EXPECT_EQ(object->GetParamClassIDAt(u"m_pPS", 2), EGParticleClass_Ext);
    EXPECT_EQ(object->GetParamClassIDAt(u"m_pPS", 3), 4);
    EXPECT_EQ(object->GetParamClassIDAt(u"m_pPS", -1), 4);
    EXPECT_EQ(std::u16string(object->GetParamClassNameAt(u"m_pPS", 1)), u"3-State particle system");
    EXPECT_EQ(object->GetParamClassCount(u"m_vPos"), 0);

    // Before AttachResources there is no renderer to make a system with.
    EXPECT_FALSE(object->CreateParamObject(u"m_pPS", EGParticleClass_General));
    EXPECT_EQ(object->GetSystem(), nullptr);
    object->AttachResources(m_renderer, nullptr);
    EXPECT_FALSE(object->CreateParamObject(u"m_pPS", 4));
    // After this, GetParam hands out the new system itself as its edit-params object.
    ASSERT_TRUE(object->CreateParamObject(u"m_pPS", EGParticleClass_3State));
    CEditParamValue value;
    ASSERT_TRUE(object->GetParam(u"m_pPS", value));
    Held<CEditParams> system(value.GetObject());
    EXPECT_EQ(system.get(), static_cast<CEditParams*>(object->GetSystem()));
    EXPECT_FALSE(object->SetParam(u"m_pPS", value)) << "the base has no such property";
    // The old system goes first, so a refused class leaves none.
    EXPECT_FALSE(object->CreateParamObject(u"m_pPS", 4));
    EXPECT_EQ(object->GetSystem(), nullptr);

    // The angle property is given in degrees and stored in radians: 180 becomes about 3.1415926.
    value.SetFloat(180.0f);
    ASSERT_TRUE(object->SetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(object->m_fAngleZ, 3.1415926f);
    value.SetBool(true);
    ASSERT_TRUE(object->SetParam(u"m_blImmortal", value));
    EXPECT_TRUE(object->m_blImmortal);
    // Position can be driven as a controllable property; scale cannot.
    EXPECT_TRUE(object->IsControllableParam(u"m_vPos"));
    EXPECT_FALSE(object->IsControllableParam(u"m_vScale"));
}
