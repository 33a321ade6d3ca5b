// The sample game's first level drawn on the offscreen device: the close-up "Shed" over its parent
// "Garden", mid fade, the hints in the garden (the text hint's balloon and a hint's markers) and the
// river scene. The frames are written to <build>/tests/screenshots/ as level_shed_mid_fade.png,
// hint_text_balloon.png, hint_markers.png and level_river.png.

#include <gtest/gtest.h>

#include "Held.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "objects/BalonMsgLevelObject.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/RiverSceneContent.h"

using namespace GE20;
using MaterialTest::Near;

namespace
{

class LevelDrawTest : public MaterialTest::MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        m_forward.gfxFolder = MaterialTest::BuildDir() / "gfx";
        const std::u16string path =
            Utf8ToUtf16((MaterialTest::BuildDir() / "gfx" / "L_garden.glv2").string());
        m_level = CGLevel::LoadFromFile(path.c_str(), m_renderer, nullptr, nullptr);
        ASSERT_NE(m_level, nullptr);
    }
    void TearDown() override
    {
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        MaterialRendererTest::TearDown();
    }

    // The level's two layers drawn into a cleared frame.
    void Draw()
    {
        BeginFrame();
        m_level->Render(m_renderer);
        m_level->RenderTopLayer(m_renderer);
        EndFrame();
    }

    CGLevel* m_level = nullptr;
};

struct Probe
{
    const char* what;
    int x, y;
};

} // namespace

TEST_F(LevelDrawTest, TheShedFadesInOverTheGarden)
{
    // On the panel (away from its plank lines and the key) and in the garden beside the panel.
    const Probe probes[] = {{"panel", 300, 240}, {"garden", 60, 60}};
    std::uint32_t before[2], middle[2], after[2];

    Draw();
    for (int i = 0; i < 2; ++i)
        before[i] = Rgb(probes[i].x, probes[i].y);

    ASSERT_TRUE(m_level->SetActiveFrameByPath(u"Root\\Garden\\Shed\\"));
    Held<CGLevelFrame> shed(m_level->GetActiveFrame());
    EXPECT_EQ(shed->GetFadeState(), EGLevFrameFade_In);
    m_level->Update(0.5f);
    EXPECT_FLOAT_EQ(shed->GetAlpha(), 0.5f);
    Draw();
    SaveScreenshot("level_shed_mid_fade.png");
    for (int i = 0; i < 2; ++i)
        middle[i] = Rgb(probes[i].x, probes[i].y);

    m_level->Update(1.0f);
    EXPECT_EQ(shed->GetFadeState(), EGLevFrameFade_None);
    Draw();
    for (int i = 0; i < 2; ++i)
        after[i] = Rgb(probes[i].x, probes[i].y);

    // Mid fade every point of the close-up lies halfway between the garden and the finished close-up;
    // the garden around it is drawn unchanged.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(probes[i].what);
        std::uint32_t half = 0;
        for (int shift : {0, 8, 16})
            half |= ((((before[i] >> shift) & 0xFF) + ((after[i] >> shift) & 0xFF)) / 2) << shift;
        EXPECT_TRUE(Near(middle[i], half, 4)) << std::hex << before[i] << " " << after[i];
    }
    EXPECT_FALSE(Near(before[0], after[0], 20));
    EXPECT_TRUE(Near(after[1], before[1], 1));
}

// The level's text hint in the balloon of its "blmsg_DefTextHint" template, in the balloon's colour
// where the garden was; then the automatic hint's fireflies on the tree, made hintable.
TEST_F(LevelDrawTest, HintsShowTheTextBalloonAndTheMarkers)
{
    Held<CGLogicVM> vm(m_level->GetLogicVM());
    Held<CGLevelFrame> garden(m_level->GetActiveFrame());
    ASSERT_TRUE(garden && garden->m_strName.Compare(u"Garden") == 0);
    Draw();
    // Inside the balloon, left of its text.
    const std::uint32_t inBalloon = Rgb(400, 300);
    const std::uint32_t onTree = Rgb(150, 330);

    vm->ShowTextHint(m_level->GetTextHint(), CGLogicVM::TEXT_HINT_X, CGLogicVM::TEXT_HINT_Y);
    Held<CGLevelObject> dialog(garden->FindObject(CGLogicVM::TEXT_HINT_DIALOG));
    ASSERT_TRUE(dialog);
    m_level->Update(1.0f);
    Draw();
    SaveScreenshot("hint_text_balloon.png");
    const CGRect& box = static_cast<CGBalonMsgLevelObject*>(dialog.get())->GetFrameRect();
    EXPECT_GT(box.right - box.left, 100.0f) << "the text is laid out";
    EXPECT_TRUE(Near(Rgb(400, 300), 0xDBEDFF, 12)) << std::hex << Rgb(400, 300) << " was " << inBalloon;

    static_cast<CGBalonMsgLevelObject*>(dialog.get())->Close();
    Held<CGLevelObject> tree(garden->FindObject(u"tree"));
    tree->m_nFlags |= EGLevObjFlag_Enable | EGLevObjFlag_UILogicClick;
    // The tree is the only thing to hint at: the garden's own rules give no hints.
    for (int i = 0; i < garden->GetPredicateCount(); ++i)
        garden->GetPredicate(i)->SetHintable(false);
    auto* pPredicate = new CGPredicate();
    pPredicate->m_strName.Assign(u"look at the tree");
    pPredicate->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Hint;
    auto* pLetter = new CGSimpleLetter();
    pLetter->m_strName.Assign(u"tree");
    pLetter->m_blHint = true;
    pPredicate->AddLeftLetter(pLetter);
    garden->AddPredicate(pPredicate);
    EXPECT_EQ(vm->DoAutoHint(true), CGLogicVM::EGHintResult_Marked);
    m_level->Update(0.5f);
    Draw();
    SaveScreenshot("hint_markers.png");
    EXPECT_FALSE(Near(Rgb(150, 330), onTree, 30)) << "a firefly glows over the tree";
}

// The river: the boat sails its spline, the cloud circles its ellipse and the fish cross the water,
// each drawn where its object stands. The frame is written to <build>/tests/screenshots/level_river.png.
TEST_F(LevelDrawTest, TheRiverSceneSailsAndSwims)
{
    ASSERT_TRUE(m_level->SetActiveFrameByPath(u"Root\\River\\"));
    Held<CGLevelFrame> river(m_level->GetActiveFrame());
    for (int i = 0; i < 60; ++i)
        m_level->Update(0.1f);
    Draw();
    SaveScreenshot("level_river.png");

    // Each probe stands below or at the object's centre, on its body: the hull, the cloud, a fish.
    const struct
    {
        const char16_t* name;
        float dy;
        std::uint32_t rgb;
    } probes[] = {{u"boat_path\\boat", 12.0f, 0x8A4B22}, {u"cloud_path\\cloud", 0.0f, 0xFFFFFF}};
    for (const auto& p : probes)
    {
        Held<CGLevelObject> object(river->FindObjectByPath(p.name));
        ASSERT_TRUE(object) << "missing object";
        CGVector3 v;
        object->GetWorldPos(v);
        const std::uint32_t rgb = Rgb(static_cast<int>(v.x), static_cast<int>(v.y + p.dy));
        EXPECT_TRUE(Near(rgb, p.rgb, 24)) << std::hex << rgb << " at " << std::dec << v.x << ", " << v.y;
    }
    Held<CGLevelObject> layer(river->FindObject(u"river_fish_layer"));
    ASSERT_TRUE(layer);
    int nFishSeen = 0;
    for (int i = 0; i < layer->GetObjectCount(); ++i)
    {
        Held<CGLevelObject> fish(layer->GetObject(i));
        CGVector3 v;
        fish->GetPos(v);
        if (v.x > 10.0f && v.x < 790.0f &&
            Near(Rgb(static_cast<int>(v.x), static_cast<int>(v.y)), 0xF08A24, 24))
            ++nFishSeen;
    }
    EXPECT_GE(nFishSeen, 1);

    // The boat's run ends where it moors, upright and wholly in sight, and it stays there.
    Held<CGLevelObject> boat(river->FindObjectByPath(u"boat_path\\boat"));
    for (int i = 0; i < 200; ++i)
        m_level->Update(0.1f);
    CGVector3 v;
    boat->GetWorldPos(v);
    EXPECT_NEAR(v.x, contentbuild::BOAT_MOORING_X, 1.0f);
    EXPECT_NEAR(v.y, contentbuild::BOAT_MOORING_Y, 1.0f);
    CGRect rc;
    boat->GetRect(&rc, true);
    EXPECT_GE(rc.left, 0.0f);
    EXPECT_LE(rc.right, 800.0f);
    EXPECT_FLOAT_EQ(rc.right - rc.left, 128.0f) << "upright";
}
