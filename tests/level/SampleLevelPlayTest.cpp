// A scripted play of the sample game's first level on the offscreen device, on a fixed tick of 20 ms
// with a fixed random seed: a hint marks the shed's door, the player opens the shed, takes the key (it flies
// into the inventory), uses it on the gate (the orchard unlocks and says so in a balloon), enters the
// orchard and picks the five apples, which fly onto their silhouette counter until the basket takes its
// place, each counted by the orchard's counter as it is clicked and taking off at once; once the basket
// has landed the level is complete. The garden's three targets go one by one as the play does them. A
// listener on the root frame answers where items land, as the inventory control does. Frames are
// written to <build>/tests/screenshots/play_*.png and checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Held.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LevelPlay.h"
#include "level/LogicVM.h"
#include "objects/CounterLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GardenPlay.h"

using namespace GE20;
using MaterialTest::Near;
namespace garden = contentbuild::garden;

namespace
{

// Answers where an item lands: the next cell of the inventory bar, at the end of the root frame.
class InventoryCells : public IGCmdListener
{
public:
    explicit InventoryCells(CGLevelFrame* pRoot) : m_pRoot(pRoot) {}
    void OnCmd(int nCode, void* pData) override
    {
        if (nCode != EGFrameCmd_WhereWillItemLand)
            return;
        auto* pLanding = static_cast<SGItemLanding*>(pData);
        pLanding->m_rcCell = CGRect(garden::KEY_ITEM_X - 24, garden::KEY_ITEM_Y - 24, garden::KEY_ITEM_X + 24,
                                    garden::KEY_ITEM_Y + 24, 10.0f);
        pLanding->m_nIndex = m_pRoot->GetObjectCount();
    }

private:
    CGLevelFrame* m_pRoot;
};

class SampleLevelPlayTest : public MaterialTest::MaterialRendererTest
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
        m_level->SetUserHandler(&m_handler);
        m_play.m_pLevel = m_level;
        m_root = m_level->GetRootFrame();
        m_cells = std::make_unique<InventoryCells>(m_root);
        m_root->AddCmdListener(m_cells.get());
        WinSrand(24);
    }
    void TearDown() override
    {
        if (m_root)
        {
            m_root->RemoveCmdListener(m_cells.get());
            m_root->Release();
        }
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        MaterialRendererTest::TearDown();
    }

    void RunTo(float fSeconds) { m_play.RunTo(fSeconds); }
    void Click(float x, float y) { m_play.Click(x, y); }
    void MoveTo(float x, float y) { m_play.MoveTo(x, y); }
    int Completions() const
    {
        return static_cast<int>(
            std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"));
    }
    // The frame as the game draws it, written for people to look at.
    void Shot(const std::string& name)
    {
        BeginFrame();
        m_level->Render(m_renderer);
        m_level->RenderTopLayer(m_renderer);
        EndFrame();
        SaveScreenshot("play_" + name + ".png");
    }
    // The apple-red pixels where the apple grows, the frame drawn as the game draws it.
    int ApplePixels(int nApple)
    {
        BeginFrame();
        m_level->Render(m_renderer);
        m_level->RenderTopLayer(m_renderer);
        EndFrame();
        const int x = static_cast<int>(garden::APPLE_X[nApple]), y = static_cast<int>(garden::APPLE_Y);
        int n = 0;
        for (int dy = -24; dy < 24; ++dy)
            for (int dx = -24; dx < 24; ++dx)
                n += Near(Rgb(x + dx, y + dy), garden::APPLE_COLOUR, 40);
        return n;
    }
    std::string ActiveFrameName()
    {
        CGLevelFrame* pFrame = m_level->GetActiveFrame();
        const std::string name = pFrame ? LevelTest::Text(pFrame->GetName()) : "";
        if (pFrame)
            pFrame->Release();
        return name;
    }
    int AppleCount()
    {
        CGLevelObject* pCounter = m_root->FindObject(u"apple_sil");
        const int nValue = pCounter ? static_cast<CGCounterLevelObject*>(pCounter)->GetValue() : -1;
        if (pCounter)
            pCounter->Release();
        return nValue;
    }
    // The value of the orchard's counter or number of that name.
    int OrchardValue(const char16_t* pszName)
    {
        Held<CGLevelFrame> orchard(m_root->FindFrameByPath(u"Root\\Orchard"));
        Held<CGLevelObject> object(orchard ? orchard->FindObject(pszName) : nullptr);
        if (!object)
            return -100;
        return object->GetObjectClass() == EGLevObjClass_Counter
                   ? static_cast<CGCounterLevelObject*>(object.get())->GetValue()
                   : static_cast<CGNumberLevelObject*>(object.get())->m_nValue;
    }
    // The hint markers shown in the garden.
    int HintMarkers()
    {
        CGLevelFrame* pGarden = m_root->FindFrameByPath(u"Root\\Garden");
        int nCount = 0;
        for (int i = 0; pGarden && i < pGarden->GetObjectCount(); ++i)
        {
            CGLevelObject* pObject = pGarden->GetObject(i);
            nCount += pObject->GetObjectClass() == EGLevObjClass_Hint && pObject->IsShownOrFading();
            pObject->Release();
        }
        if (pGarden)
            pGarden->Release();
        return nCount;
    }
    bool IsShown(const char16_t* pszName)
    {
        CGLevelObject* pObject = m_root->FindObject(pszName);
        const bool blShown = pObject && (pObject->m_nFlags & EGLevObjFlag_Visible);
        if (pObject)
            pObject->Release();
        return blShown;
    }

    CGLevel* m_level = nullptr;
    CGLevelFrame* m_root = nullptr;
    std::unique_ptr<InventoryCells> m_cells;
    LevelTest::RecordingUserHandler m_handler;
    LevelTest::CLevelPlay m_play;
};

} // namespace

TEST_F(SampleLevelPlayTest, ThePlayerOpensTheOrchardWithTheKeyAndPicksTheApples)
{
    RunTo(0.5f);
    Shot("garden");
    EXPECT_EQ(ActiveFrameName(), "Garden");
    EXPECT_EQ(m_level->GetTargetCount(), 3) << "the shed, the gate, the apples";

    // A hint marks the shed's door, the first thing to do.
    EXPECT_TRUE(m_level->DoHint());
    EXPECT_EQ(HintMarkers(), 1);
    RunTo(1.0f);
    Shot("hint");

    // The tree talks.
    Click(garden::TREE_X, garden::TREE_Y);
    EXPECT_EQ(m_handler.clicks.back() & 0x40, 0x40) << "its dialog";
    RunTo(1.5f);
    Shot("tree_dialog");
    // The balloon, modal, takes the next click and closes.
    Click(400, 100);
    RunTo(2.0f);

    // The shed opens (the hint marker goes); its key flies into the inventory.
    Click(garden::DOOR_X, garden::DOOR_Y);
    EXPECT_EQ(ActiveFrameName(), "Shed");
    RunTo(3.0f);
    EXPECT_EQ(HintMarkers(), 0);
    Click(garden::KEY_X, garden::KEY_Y);
    EXPECT_EQ(m_handler.clicks.back() & 0x8, 0x8) << "the key's predicate ran";
    RunTo(3.4f);
    Shot("key_flying");
    EXPECT_FALSE(IsShown(u"key_inv"));
    RunTo(6.5f);
    Shot("key_in_inventory");
    EXPECT_EQ(m_level->GetTargetCount(), 2) << "the shed done";
    EXPECT_TRUE(IsShown(u"key_inv"));
    EXPECT_TRUE(Near(Rgb(static_cast<int>(garden::KEY_ITEM_X) + 15, static_cast<int>(garden::KEY_ITEM_Y)),
                     0xD8B040, 40))
        << "the key's shaft in the inventory";

    // Back in the garden the key is used on the gate.
    Click(200, 200);
    EXPECT_EQ(ActiveFrameName(), "Garden");
    RunTo(7.0f);
    Click(garden::KEY_ITEM_X, garden::KEY_ITEM_Y);
    Held<CGLogicVM> vm(m_level->GetLogicVM());
    EXPECT_TRUE(vm->HasCursorObject());
    MoveTo(600, 400);
    RunTo(7.3f);
    Shot("key_dragged");
    MoveTo(garden::GATE_X, garden::GATE_Y);
    Click(garden::GATE_X, garden::GATE_Y);
    EXPECT_EQ(m_handler.clicks.back() & 0x10, 0x10) << "the pair predicate ran";
    EXPECT_FALSE(vm->HasCursorObject());
    EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), "unlock gate"), 1);
    EXPECT_EQ(m_level->GetTargetCount(), 1) << "the gate done";
    RunTo(8.0f);
    Shot("gate_opened");

    // Into the orchard: no lock any more; the apples fly onto their counter.
    Click(garden::GATE_X, garden::GATE_Y);
    Click(garden::GATE_X, garden::GATE_Y);
    EXPECT_EQ(ActiveFrameName(), "Orchard");
    RunTo(10.0f);
    Shot("orchard");
    EXPECT_EQ(AppleCount(), garden::APPLE_COUNT);
    EXPECT_EQ(OrchardValue(u"counter_apples"), 0);
    for (int i = 0; i < garden::APPLE_COUNT; ++i)
    {
        const int onTheGrass = ApplePixels(i);
        EXPECT_GT(onTheGrass, 500) << "apple " << i + 1 << " on the grass";
        Click(garden::APPLE_X[i], garden::APPLE_Y);
        EXPECT_EQ(OrchardValue(u"counter_apples"), i + 1) << "each apple counted";
        EXPECT_EQ(OrchardValue(u"num_apples_left"), garden::APPLE_COUNT - i - 1);
        // Counted, it takes off at once: a fifth of a second on, most of it has left its place.
        RunTo(m_play.Now() + 0.2f);
        EXPECT_LT(ApplePixels(i) * 2, onTheGrass) << "apple " << i + 1 << " still on the grass";
        RunTo(m_play.Now() + 0.2f);
    }
    Shot("apples_flying");
    EXPECT_EQ(Completions(), 0) << "not before the basket has landed";
    RunTo(m_play.Now() + 5.0f);
    EXPECT_EQ(AppleCount(), -1) << "counted down to 0, the silhouette left the inventory";
    EXPECT_TRUE(IsShown(u"apple_inv")) << "the basket took the silhouette's place";
    RunTo(m_play.Now() + 2.0f);
    Shot("basket");
    EXPECT_TRUE(Near(
        Rgb(static_cast<int>(garden::APPLE_SILHOUETTE_X), static_cast<int>(garden::APPLE_SILHOUETTE_Y) - 6),
        garden::APPLE_COLOUR, 60))
        << "an apple in the basket";
    EXPECT_EQ(Completions(), 1) << "the level ends once";
    EXPECT_EQ(m_level->GetTargetCount(), 0) << "the apples done";
}
