// Particle-area controls without a device: running copies of the placements in the area, their death
// and "Reset", the placement array, copies, resource events, the record in every version with counts
// the file cannot hold, and systems spawned from files through a manager.

#include <gtest/gtest.h>

#include "GUIManagerTestSupport.h"
#include "GUIControlRecordTest.h"
#include "anim/ParticleFactory.h"
#include "anim/RecordingParticleSystem.h"
#include "gui/GUIPSRect3.h"
#include "minigames/GamePipeExtLevelObject.h"

using namespace GE20;
using namespace GUITest;
using ParticleTest::CRecordingParticleSystem;

namespace
{

// A placement of the system (may be null) at the fractions of the area.
CGUIPS3* Placement(CParticleSystem* system, float fx, float fy, bool immortal = false)
{
    auto* placement = new CGUIPS3;
    placement->SetPS(system);
    placement->m_vPos.Set(fx, fy, 0.75f);
    placement->m_blImmortal = immortal;
    return placement;
}

// The running system at the index as a recording one (the test put only those in).
CRecordingParticleSystem* Running(CGUIPSRect3* control, int index)
{
    Held<CParticleSystem> system(control->GetRunningList().GetPS(index));
    return static_cast<CRecordingParticleSystem*>(system.get());
}

class GUIPSRectTest : public ControlRecordTest
{
protected:
    // A control over the area (100, 50, 300, 150) with a mortal placement at the middle living two
    // updates and an immortal one at the bottom-left corner living one.
    CGUIPSRect3* TwoPlacements()
    {
        auto* control = new CGUIPSRect3;
        control->m_rcArea = CGRect(100, 50, 300, 150);
        Held<CRecordingParticleSystem> mortal(new CRecordingParticleSystem(EGParticleClass_General, 2));
        Held<CRecordingParticleSystem> immortal(new CRecordingParticleSystem(EGParticleClass_General, 1));
        control->AddPlacement(Held<CGUIPS3>(Placement(mortal.get(), 0.5f, 0.5f)).get());
        control->AddPlacement(Held<CGUIPS3>(Placement(nullptr, 0.1f, 0.1f)).get()); // adds nothing
        control->AddPlacement(Held<CGUIPS3>(Placement(immortal.get(), 0.0f, 1.0f, true)).get());
        return control;
    }

    // A general particle system made by the factory.
    CParticleSystem* General() { return GEParticle_CreateByClassID(EGParticleClass_General, m_renderer); }
};

TEST_F(GUIPSRectTest, CopiesOfThePlacementsRunInTheAreaUntilTheyDie)
{
    Tree<CGUIPSRect3> control(TwoPlacements());
    EXPECT_EQ(control->GetRunningList().GetCount(), 0);
    control->InitSystems();
    CGPosPSList& running = control->GetRunningList();
    ASSERT_EQ(running.GetCount(), 2);
    EXPECT_EQ(running.GetPos(0), CGVector3(100, 50, 0)); // relative to the area's corner
    EXPECT_EQ(running.GetPos(1), CGVector3(0, 100, 0));
    EXPECT_EQ(Running(control.get(), 0)->resets, 1);
    auto* mortalTemplate = static_cast<CRecordingParticleSystem*>(control->GetPlacement(0)->GetPS());
    EXPECT_NE(Running(control.get(), 0), mortalTemplate);

    // The immortal one dies first and stays; the mortal one goes when it dies.
    control->Update(0.1f);
    EXPECT_EQ(running.GetCount(), 2);
    control->Update(0.1f);
    ASSERT_EQ(running.GetCount(), 1);
    EXPECT_FALSE(Running(control.get(), 0)->IsAlive());
    EXPECT_TRUE(mortalTemplate->steps.empty()); // templates only serve as sources

    // "Reset", by id or for anyone, brings every placement back; another id does nothing.
    EXPECT_FALSE(control->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0));
    EXPECT_EQ(running.GetCount(), 1);
    EXPECT_EQ(control->SendMessage(u"psrect_", c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0), 1);
    EXPECT_EQ(running.GetCount(), 2);
    control->Update(0.1f);
    control->Update(0.1f);
    EXPECT_EQ(control->SendMessage(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0), 1);
    EXPECT_EQ(running.GetCount(), 2);
    EXPECT_TRUE(Running(control.get(), 0)->steps.empty());

    // The "Reset" button resets the running systems without rebuilding them.
    CRecordingParticleSystem* first = Running(control.get(), 0);
    CEditParamValue any;
    ASSERT_TRUE(control->SetParam(u"m_cmdReset", any));
    EXPECT_EQ(Running(control.get(), 0), first);
    EXPECT_EQ(first->resets, 2);
    ASSERT_TRUE(control->SetParam(u"m_cmdInit", any));
    EXPECT_NE(Running(control.get(), 0), first);
}

TEST_F(GUIPSRectTest, ThePlacementArrayRebuildsTheRunningSystemsExceptOnSwaps)
{
    Tree<CGUIPSRect3> control(TwoPlacements());
    control->InitSystems();
    CGPosPSList& running = control->GetRunningList();
    const char16_t* array = u"m_arrPS";
    EXPECT_EQ(control->GetArraySize(array), 3);
    EXPECT_EQ(control->GetArrayElementType(array), EGParamType_Object);
    CEditParamValue value;
    ASSERT_TRUE(control->GetArrayElement(array, 2, value));
    EXPECT_EQ(value.m_pObject, control->GetPlacement(2));
    EXPECT_FALSE(control->GetArrayElement(array, 3, value));

    CRecordingParticleSystem* first = Running(control.get(), 0);
    ASSERT_TRUE(control->SwapArrayElements(array, 0, 2));
    EXPECT_EQ(Running(control.get(), 0), first); // not rebuilt
    EXPECT_FALSE(control->SwapArrayElements(array, 0, 3));

    ASSERT_TRUE(control->RemoveArrayElement(array, 2)); // the mortal placement, now last
    ASSERT_EQ(running.GetCount(), 1);
    EXPECT_EQ(running.GetPos(0), CGVector3(0, 100, 0));
    EXPECT_FALSE(control->RemoveArrayElement(array, 5));

    EXPECT_EQ(control->AddArrayElement(array), 2); // a placement without a system
    EXPECT_EQ(control->GetArraySize(array), 3);
    EXPECT_EQ(running.GetCount(), 1);
    EXPECT_FALSE(control->SetArrayElement(array, 0, value));
    EXPECT_FALSE(control->InsertArrayElement(array, 0));
    EXPECT_EQ(control->FindArrayValue(array, value), -1);
    ASSERT_TRUE(control->ClearArray(array));
    EXPECT_EQ(control->GetArraySize(array), 0);
    EXPECT_EQ(running.GetCount(), 0);
}

TEST_F(GUIPSRectTest, CopiesShareThePlacementsAndRunNothingUntilReset)
{
    Tree<CGUIPSRect3> control(TwoPlacements());
    control->InitSystems();
    control->m_blNeedInit = false;
    Tree<CGUIControl3> clone(control->Clone());
    auto* copy = static_cast<CGUIPSRect3*>(clone.get());
    EXPECT_EQ(copy->m_rcArea, control->m_rcArea);
    EXPECT_FALSE(copy->m_blNeedInit);
    ASSERT_EQ(copy->GetPlacementCount(), 3);
    EXPECT_EQ(copy->GetPlacement(0), control->GetPlacement(0)); // the same placement objects
    EXPECT_EQ(copy->GetRunningList().GetCount(), 0);
    copy->SendMessage(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0);
    EXPECT_EQ(copy->GetRunningList().GetCount(), 2);
}

TEST_F(GUIPSRectTest, ResourceEventsReachTheTemplatesAndTheRunningSystems)
{
    Tree<CGUIPSRect3> control(TwoPlacements());
    control->InitSystems();
    auto* mortalTemplate = static_cast<CRecordingParticleSystem*>(control->GetPlacement(0)->GetPS());
    CRecordingParticleSystem* running = Running(control.get(), 0);
    control->OnFreeResources(m_renderer, 17);
    control->OnRecreateResources(m_renderer, 17);
    EXPECT_EQ(mortalTemplate->events, (std::vector<std::string>{"release 17", "create 17"}));
    EXPECT_EQ(running->events, (std::vector<std::string>{"release 17", "create 17"}));
}

TEST_F(GUIPSRectTest, HitsOnTheTransformedArea)
{
    Tree<CGUIPSRect3> control(new CGUIPSRect3);
    control->m_rcArea = CGRect(0, 0, 100, 50);
    control->m_vPos.Set(10, 20, 0.5f);
    control->m_vScale.Set(2, 2, 1);
    float depth = 0.0f;
    EXPECT_TRUE(control->HitTest(210, 120, &depth)); // the far corner, edges included
    EXPECT_EQ(depth, 0.5f);
    EXPECT_FALSE(control->HitTest(211, 120, &depth));
    EXPECT_TRUE(control->HitTest(10, 20, nullptr));
    CGRect bounds;
    ASSERT_TRUE(control->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(10, 20, 210, 120));
    EXPECT_FALSE(control->GetBounds(nullptr));
    EXPECT_FALSE(control->Render(nullptr));
}

TEST_F(GUIPSRectTest, RecordInEveryVersion)
{
    Tree<CGUIPSRect3> control(new CGUIPSRect3);
    control->SetID(u"psrect_hint");
    control->m_rcArea = CGRect(-40, -30, 160, 70, 0.125f);
    Held<CParticleSystem> sparks(General());
    sparks->SetOnResetForceTime(0.5f);
    control->AddPlacement(Held<CGUIPS3>(Placement(sparks.get(), 0.25f, 0.5f, true)).get());
    control->AddPlacement(Held<CGUIPS3>(Placement(nullptr, 1.0f, 0.0f)).get());

    std::string bytes;
    Tree<CGUIControl3> loaded = RoundTrip(control.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    auto* copy = static_cast<CGUIPSRect3*>(loaded.get());
    ASSERT_EQ(copy->GetPlacementCount(), 2);
    ASSERT_NE(copy->GetPlacement(0)->GetPS(), nullptr);
    EXPECT_EQ(copy->GetPlacement(0)->GetPS()->GetOnResetForceTime(), 0.5f);
    EXPECT_TRUE(copy->GetPlacement(0)->m_blImmortal);
    EXPECT_EQ(copy->GetPlacement(1)->GetPS(), nullptr);
    EXPECT_EQ(copy->GetPlacement(1)->m_vPos, CGVector3(1.0f, 0.0f, 0.75f));
    EXPECT_EQ(copy->GetRunningList().GetCount(), 1); // built on load
    EXPECT_EQ(copy->GetRunningList().GetPos(0), CGVector3(50, 50, 0));

    // Without "Init on read" nothing runs after loading.
    control->m_blNeedInit = false;
    Tree<CGUIControl3> idle = RoundTrip(control.get());
    EXPECT_EQ(static_cast<CGUIPSRect3*>(idle.get())->GetRunningList().GetCount(), 0);

    // A version-1 part with a version-1 placement (no immortal byte, no "Init on read") builds on
    // load: the default is true. The common record is what precedes the 29-byte part of a control
    // without placements.
    Tree<CGUIPSRect3> bare(new CGUIPSRect3);
    std::string bareBytes;
    RoundTrip(bare.get(), &bareBytes);
    const std::string system =
        WriteWith([&](CGFile& f) { return GEParticle_SaveToStream(sparks.get(), f); }, "system.bin");
    ExpRecordTest::Bytes v1;
    v1.Raw(bareBytes.substr(0, bareBytes.size() - 29)).Int(1);
    v1.Float(0).Float(0).Float(200).Float(100).Float(0).Int(1);
    v1.Int(1).Int(1).Raw(system).Float(0.5f).Float(0.5f).Float(0);
    Tree<CGUIControl3> older = Read(v1.s);
    ASSERT_NE(older.get(), nullptr);
    auto* olderArea = static_cast<CGUIPSRect3*>(older.get());
    EXPECT_TRUE(olderArea->m_blNeedInit);
    EXPECT_FALSE(olderArea->GetPlacement(0)->m_blImmortal);
    ASSERT_EQ(olderArea->GetRunningList().GetCount(), 1);
    EXPECT_EQ(olderArea->GetRunningList().GetPos(0), CGVector3(100, 50, 0));
}

TEST_F(GUIPSRectTest, PlacementCountsBeyondTheFileEndTheRecord)
{
    Tree<CGUIPSRect3> control(new CGUIPSRect3);
    control->SetID(u"ps");
    std::string bytes;
    RoundTrip(control.get(), &bytes);
    // The part of a control without placements is its last 29 bytes: version, area, count, flag.
    const std::size_t countAt = bytes.size() - 5;
    for (std::uint32_t count : {1u, 1000000u, 0x80000000u, 0xFFFFFFFFu})
    {
        std::string bad = bytes;
        for (int i = 0; i < 4; ++i)
            bad[countAt + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        EXPECT_EQ(Read(bad).get(), nullptr) << count;
        EXPECT_EQ(Log().back(), "CGUIPSRect3::Load() error: " + std::to_string(count) +
                                    " placements of \"ps\" do not fit in the file");
    }

    // A placement whose particle system is of no known class leaves the rest out of step: the record
    // ends there. The class id follows the placement's version and presence word.
    Held<CParticleSystem> sparks(General());
    control->AddPlacement(Held<CGUIPS3>(Placement(sparks.get(), 0.5f, 0.5f)).get());
    std::string unknown = Saved(control.get());
    const std::size_t classAt = bytes.size() - 29 + 4 + 20 + 4 + 4 + 4;
    unknown.replace(classAt, 4, std::string("\x7F\x7F\0\0", 4));
    EXPECT_EQ(Read(unknown).get(), nullptr);
    EXPECT_EQ(Log().back(), "CGUIPSRect3::Load() error: \"ps\" stops at placement 0 of 1");
}

TEST_F(GUIPSRectTest, PropertyTables)
{
    Tree<CGUIPSRect3> control(new CGUIPSRect3);
    EXPECT_EQ(control->GetParamCount(), 19 + 7);
    EXPECT_EQ(std::u16string(control->GetParamName(19)), u"PSRect properties");
    EXPECT_EQ(std::u16string(control->GetParamName(25)), u"__PSRect properties");
    EXPECT_EQ(control->GetParamType(u"m_cmdInit"), EGParamType_Button);
    CEditParamValue value;
    ASSERT_TRUE(control->GetParam(u"m_cmdReset", value));
    EXPECT_TRUE(value.m_blValue);
    value.SetInt(1);
    EXPECT_FALSE(control->SetParam(u"m_rcArea", value));
    EXPECT_FALSE(control->SetParam(u"m_blNeedInit", value));

    Held<CGUIPS3> placement(new CGUIPS3);
    EXPECT_EQ(placement->GetCLSID(), 0x707);
    EXPECT_EQ(placement->GetParamCount(), 3);
    EXPECT_EQ(std::u16string(placement->GetParamName(2)), u"m_pPS");
    EXPECT_EQ(std::u16string(placement->GetParamDisplayName(u"m_blImmortal")), u"Immortal");
    EXPECT_EQ(placement->GetParamDisplayName(u"m_other"), nullptr);
    EXPECT_EQ(placement->GetParamClassID(u"m_pPS"), 1);
    Held<CParticleSystem> system(General());
    value.SetObject(system.get());
    ASSERT_TRUE(placement->SetParam(u"m_pPS", value));
    EXPECT_EQ(placement->GetPS(), system.get());
    value.SetObject(control.get()); // not a particle system
    EXPECT_FALSE(placement->SetParam(u"m_pPS", value));
    EXPECT_FALSE(placement->SetParam(u"m_vPos", value));
    // Nor a pipe piece, whose class id 0 lies in the particle systems' family.
    Held<CGPipeElement> piece(new CGPipeElement);
    value.SetObject(piece.get());
    EXPECT_FALSE(placement->SetParam(u"m_pPS", value));
    EXPECT_EQ(placement->GetPS(), system.get());
    value.SetObject(nullptr);
    ASSERT_TRUE(placement->SetParam(u"m_pPS", value));
    EXPECT_EQ(placement->GetPS(), nullptr);
}

// Systems spawned through the control's manager.
class GUIPSRectSpawnTest : public ManagerTest
{
};

TEST_F(GUIPSRectSpawnTest, SpawnedSystemsRunAtPointsOfTheAreaUntilTheyDie)
{
    Held<CParticleSystem> hint(GEParticle_CreateByClassID(EGParticleClass_General, m_renderer));
    {
        CGFile file;
        ASSERT_TRUE(file.Create(Utf8ToUtf16((m_dir / "GUI_ps_hint1.psf2").string()).c_str()));
        ASSERT_TRUE(GEParticle_SaveToStream(hint.get(), file));
    }
    const std::u16string path = Utf8ToUtf16((m_dir / "GUI_ps_hint1.psf2").string());

    Held<CGUIWnd3> wnd(new CGUIWnd3);
    m_manager->InsertWnd(wnd.get(), 0);
    auto* control = Add(wnd.get(), new CGUIPSRect3);
    control->m_rcArea = CGRect(0, 0, 200, 100);

    Tree<CGUIPSRect3> orphan(new CGUIPSRect3);
    EXPECT_FALSE(CGUIPSRect3::SpawnParticleSystem(path.c_str(), orphan.get(), 0.5f, 0.65f));
    EXPECT_FALSE(CGUIPSRect3::SpawnParticleSystem(nullptr, control, 0.5f, 0.65f));
    EXPECT_FALSE(CGUIPSRect3::SpawnParticleSystem(path.c_str(), nullptr, 0.5f, 0.65f));
    EXPECT_FALSE(CGUIPSRect3::SpawnParticleSystem(u"missing.psf2", control, 0.5f, 0.65f));
    EXPECT_EQ(control->GetRunningList().GetCount(), 0);

    ASSERT_TRUE(CGUIPSRect3::SpawnParticleSystem(path.c_str(), control, 0.5f, 0.65f));
    ASSERT_EQ(control->GetRunningList().GetCount(), 1);
    EXPECT_EQ(control->GetRunningList().GetPos(0), CGVector3(100, 65, 0));
    EXPECT_EQ(control->GetRunningList().GetName(0), nullptr);

    // Not kept: once the system is dead the next update drops it; "Reset" does not bring it back.
    Held<CParticleSystem> spawned(control->GetRunningList().GetPS(0));
    spawned->SetEnableBorn(false);
    spawned->SetDeadIfNoAlive(true);
    for (int i = 0; i < 100 && control->GetRunningList().GetCount() > 0; ++i)
        control->Update(0.1f);
    EXPECT_EQ(control->GetRunningList().GetCount(), 0);
    control->SendMessage(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0);
    EXPECT_EQ(control->GetRunningList().GetCount(), 0);
    m_manager->CloseWnd(wnd.get());
}

} // namespace
