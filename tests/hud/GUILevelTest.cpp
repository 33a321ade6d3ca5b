// The level control with the sample game's first level: the forced run before the first frame, the
// bound on the work of a forced time too large to run, loads that fail, mouse input, two clones sharing one
// level, and the level drawn small inside a window (<build>/tests/screenshots/hud_level_in_control.png).

#include <gtest/gtest.h>

#include "Held.h"
#include "HudDeviceTest.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "core/WorkBudget.h"
#include "gui/GUIMessage.h"
#include "hud/GUILevel3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/PSLevelObject.h"

using namespace GE20;
using namespace GUITest;
using namespace HudTest;

namespace
{

class LevelControlTest : public HudDeviceTest
{
protected:
    void SetUp() override
    {
        HudDeviceTest::SetUp();
        m_control = Add(m_wnd, new CGUILevel3);
        m_control->SetID(u"level_trophies");
        // By its whole path: fonts loaded with the level leave the current folder elsewhere.
        m_control->m_strFileName.Assign(GfxPath("L_garden.glv2").c_str());
        m_control->m_rcArea = CGRect(0, 0, 800, 600);
    }

    // The ticks the held level has run.
    int Ticks()
    {
        Held<CGLevel> level(m_control->GetLevel());
        return level ? level->GetTickCount() : -1;
    }

    CGUILevel3* m_control = nullptr;
};

// t and the step are floats, so the count of 0.04 s steps follows the float sum.
TEST_F(LevelControlTest, ForcedRunStepsByTheFloatSum)
{
    struct Case
    {
        float forced;
        int steps;
    };
    for (const Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.04f, 1}, Case{0.1f, 3}, Case{0.2f, 6},
                         Case{1.0f, 25}, Case{2.0f, 51}})
    {
        m_control->m_fForcedTime = c.forced;
        m_control->LoadLevel();
        EXPECT_EQ(Ticks(), c.steps) << c.forced;
    }
}

// The work one step of the level counts (CGWorkMeter), measured on a step of its own.
std::int64_t StepWork(CGLevel* level)
{
    const std::int64_t before = CGWorkMeter::Read();
    level->Update(CGUILevel3::FORCED_STEP);
    return CGWorkMeter::Read() - before;
}

// The steps of 0.04 s that a forced time takes by the float sum.
int FloatSumSteps(float forced)
{
    int steps = 0;
    for (float t = 0.0f; t < forced; t += CGUILevel3::FORCED_STEP)
        ++steps;
    return steps;
}

// A holder of the class given, ticked with its children.
CGLevelObject* Ticking(EGLevObjClass nClass)
{
    CGLevelObject* object = GELevel_CreateLevelObject(nClass);
    object->m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    return object;
}

// A forced time whose work stays within the bound runs whole, however many steps it takes; one from a
// file too large to run stops where the work its steps counted reaches the bound, with a log line. The
// work is what a step ticks, however deeply nested: the children of containers inside containers and
// the records of a particle pool among them.
TEST_F(LevelControlTest, TheForcedRunIsBoundedByItsWork)
{
    m_control->m_fForcedTime = 120.0f;
    m_control->LoadLevel();
    EXPECT_EQ(Ticks(), FloatSumSteps(120.0f));
    EXPECT_GT(Ticks(), 2500);
    EXPECT_FALSE(LogHas("CGUILevel3::LoadLevel() forced time"));
    {
        Held<CGLevel> garden(m_control->GetLevel());
        EXPECT_LT(StepWork(garden.get()) * Ticks(), CGWorkBudget::UNITS) << "the run above fits the budget";
    }

    // The root frame holds a container that holds a container of 4,000 still rects and a particle
    // object of 3,000 records.
    constexpr int RECTS = 4000, RECORDS = 3000;
    {
        Held<CGLevel> crowded(new CGLevel);
        Held<CGLevelFrame> root(new CGLevelFrame);
        root->m_strName.Assign(u"Root");
        {
            Held<CGLevelObject> outer(Ticking(EGLevObjClass_Container));
            Held<CGLevelObject> inner(Ticking(EGLevObjClass_Container));
            for (int i = 0; i < RECTS; ++i)
            {
                Held<CGLevelObject> rect(GELevel_CreateLevelObject(EGLevObjClass_ActiveRect));
                inner->AddObject(rect.get());
            }
            Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
            static_cast<C3StateParticleSystem*>(system.get())->GetParams().m_nParticlesCount = RECORDS;
            Held<CGLevelObject> sparks(CGPSLevelObject::CreateForParticleSystem(system.get()));
            sparks->m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
            inner->AddObject(sparks.get());
            outer->AddObject(inner.get());
            root->AddObject(outer.get());
        }
        // The frame is the objects' last holder: its clean-up takes them apart.
        crowded->SetRootFrame(root.get());
        ASSERT_TRUE(crowded->SaveToFile(GfxPath("L_crowded.glv2").c_str()));
        crowded->CleanUp();
    }
    m_control->m_strFileName.Assign(GfxPath("L_crowded.glv2").c_str());
    m_control->m_fForcedTime = 1.0e9f;
    m_control->LoadLevel();
    EXPECT_TRUE(LogHas("CGUILevel3::LoadLevel() forced time"));
    const int steps = Ticks();
    Held<CGLevel> level(m_control->GetLevel());
    const std::int64_t work = StepWork(level.get());
    EXPECT_GT(work, RECTS + RECORDS) << "every nested child and every particle record counts";
    // The run stops at the step whose work reaches the budget.
    EXPECT_EQ(steps, (CGWorkBudget::UNITS + work - 1) / work);
}

TEST_F(LevelControlTest, AFailedLoadKeepsTheLevelHeld)
{
    m_control->LoadLevel();
    Held<CGLevel> first(m_control->GetLevel());
    ASSERT_NE(first.get(), nullptr);
    m_control->m_strFileName.Assign(u"missing.glv2");
    m_control->LoadLevel();
    EXPECT_EQ(Held<CGLevel>(m_control->GetLevel()).get(), first.get());

    // Without a level, nothing is drawn and nothing is hit.
    Tree<CGUILevel3> empty(new CGUILevel3);
    empty->m_rcArea = CGRect(0, 0, 800, 600);
    empty->ModifyGUICtrlFlags(EGUICtrlFlags_WantUI, 0);
    empty->m_blNeedMouseInput = true;
    EXPECT_FALSE(empty->Render(m_renderer));
    EXPECT_EQ(empty->OnLButtonDown(10, 10, 0), 0);
}

// A hit goes to the level only with m_blNeedMouseInput; the control then consumes it.
TEST_F(LevelControlTest, MouseInputReachesTheLevelWhenWanted)
{
    m_control->LoadLevel();
    m_control->ModifyGUICtrlFlags(EGUICtrlFlags_WantUI, 0);
    m_control->m_vPos.Set(200, 150, 0);
    m_control->m_vScale.Set(0.5f, 0.5f, 1.0f);
    EXPECT_EQ(m_control->OnLButtonDown(400, 300, 0), EGUIInputResult_Hit);
    EXPECT_EQ(m_control->OnMouseMove(100, 100, 0), 0); // outside the scaled area
    m_control->m_blNeedMouseInput = true;
    for (const auto slot :
         {&CGUIControl3::OnLButtonDown, &CGUIControl3::OnLButtonUp, &CGUIControl3::OnRButtonDown,
          &CGUIControl3::OnRButtonUp, &CGUIControl3::OnMouseMove})
    {
        EXPECT_EQ((m_control->*slot)(400, 300, 0), EGUIInputResult_Hit | EGUIInputResult_Consumed);
        EXPECT_EQ((m_control->*slot)(100, 100, 0), 0);
    }
    float depth = 1;
    EXPECT_TRUE(m_control->HitTest(600, 450, &depth)); // the corner, edges included
    EXPECT_EQ(depth, 0.0f);
    // The bounds are the area under the control's matrix, with the area's own z.
    m_control->m_rcArea.z = 0.25f;
    CGRect bounds;
    ASSERT_TRUE(m_control->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(200, 150, 600, 450, 0.25f));
    m_control->m_rcArea.z = 0.0f;

    // Every event runs the left-button-down test: with "Convert LBtnDown to Post Cmd " a mouse move
    // posts the Command message as a click would.
    RecordingHandler handler(1);
    handler.Attach(m_control);
    m_control->ModifyGUICtrlFlags(EGUICtrlFlags_ConvertLBtnDownToPostCmd, 0);
    m_control->OnMouseMove(400, 300, 0);
    handler.Detach();
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"level_trophies", c_nGUIMsg3_Command, 0, u"", 0}));
}

// Clones share the level: each one's update ticks it.
TEST_F(LevelControlTest, ClonesShareTheLevel)
{
    m_control->LoadLevel();
    const Tree<CGUIControl3> clone(m_control->Clone());
    Held<CGLevel> level(m_control->GetLevel());
    EXPECT_EQ(Held<CGLevel>(static_cast<CGUILevel3*>(clone.get())->GetLevel()).get(), level.get());
    const int before = level->GetTickCount();
    m_control->Update(0.02f);
    clone->Update(0.02f);
    EXPECT_EQ(level->GetTickCount(), before + 2);

    // Copied from itself, a control keeps showing its level, whole and ticking.
    m_control->CopyFrom(m_control);
    EXPECT_EQ(std::u16string(m_control->GetID()), u"level_trophies_clone");
    EXPECT_EQ(Held<CGLevel>(m_control->GetLevel()).get(), level.get());
    EXPECT_NE(Held<CGLevelFrame>(level->GetRootFrame()).get(), nullptr);
    m_control->Update(0.02f);
    EXPECT_EQ(level->GetTickCount(), before + 3);
}

// A reload lets go of the old level: a clone that still shows it keeps it whole and ticking; once no
// control shows it, it is cleaned up (LeakSanitizer would find it otherwise).
TEST_F(LevelControlTest, AReloadLeavesTheLevelACloneStillShowsWhole)
{
    m_control->LoadLevel();
    auto* clone = static_cast<CGUILevel3*>(Add(m_wnd, m_control->Clone()));
    Held<CGLevel> shared(m_control->GetLevel());
    m_control->LoadLevel();
    EXPECT_NE(Held<CGLevel>(m_control->GetLevel()).get(), shared.get());
    EXPECT_EQ(Held<CGLevel>(clone->GetLevel()).get(), shared.get());
    EXPECT_NE(Held<CGLevelFrame>(shared->GetRootFrame()).get(), nullptr);
    const int before = shared->GetTickCount();
    clone->Update(0.02f);
    EXPECT_EQ(shared->GetTickCount(), before + 1);

    clone->LoadLevel();
    EXPECT_EQ(Held<CGLevelFrame>(shared->GetRootFrame()).get(), nullptr);

    // A copy taken over a control lets go of its level the same way: a level a clone still shows stays
    // whole and ticking; one no other control shows is cleaned up.
    auto* twin = static_cast<CGUILevel3*>(Add(m_wnd, m_control->Clone()));
    Held<CGLevel> kept(m_control->GetLevel());
    m_control->CopyFrom(clone);
    EXPECT_EQ(Held<CGLevel>(m_control->GetLevel()).get(), Held<CGLevel>(clone->GetLevel()).get());
    EXPECT_EQ(Held<CGLevel>(twin->GetLevel()).get(), kept.get());
    EXPECT_NE(Held<CGLevelFrame>(kept->GetRootFrame()).get(), nullptr);
    const int keptTicks = kept->GetTickCount();
    twin->Update(0.02f);
    EXPECT_EQ(kept->GetTickCount(), keptTicks + 1);

    twin->CopyFrom(m_control);
    EXPECT_EQ(Held<CGLevelFrame>(kept->GetRootFrame()).get(), nullptr);
}

// The level drawn inside the window at half size: within the control's scaled area only.
TEST_F(LevelControlTest, DrawsTheLevelInsideItsArea)
{
    m_control->m_fForcedTime = 0.5f;
    m_control->LoadLevel();
    m_control->m_vPos.Set(200, 150, 0);
    m_control->m_vScale.Set(0.5f, 0.5f, 1.0f);
    m_manager->Update(0.02f);
    Frame();
    SaveScreenshot("hud_level_in_control.png", 0, 0, 800, 600);
    EXPECT_GT(Lit(200, 150, 400, 300), 400 * 300 * 9 / 10);
    EXPECT_EQ(Lit(0, 0, 800, 148), 0);
    // (The level opens a window of its own at the bottom right.)
    EXPECT_EQ(Lit(0, 452, 640, 148), 0);
    EXPECT_EQ(Lit(0, 0, 198, 600), 0);
    EXPECT_EQ(Lit(602, 0, 198, 500), 0);
}

} // namespace
