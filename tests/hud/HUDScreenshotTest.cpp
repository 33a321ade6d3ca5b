// The three HUD controls bound to a level's root frame, drawn in one window on the offscreen device: an
// inventory with cell backgrounds, a locked item under its lock mark and a tool tip; an I-spy list of
// text strings in three columns; a target list with one target fading in. Pixels are checked at each;
// the picture goes to <build>/tests/screenshots/hud_controls.png.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gui/GUIDeviceTestSupport.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/TargetString.h"
#include "objects/TextStringLevelObject.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;

namespace
{

constexpr D3DCOLOR BACKGROUND = 0xFF203040;
constexpr D3DCOLOR CELL = 0xFF505050;
constexpr std::uint32_t RED = 0xE03030, GREEN = 0x30C040, YELLOW = 0xFFE000, PANE = 0x102030;

// An inventory item drawn as a filled square of its colour around its position.
class ColourBox : public CGLevelObject
{
public:
    ColourBox(const char16_t* pszName, D3DCOLOR dwColor) : m_strName(pszName), m_dwColor(dwColor)
    {
        m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
        m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    }
    LPCWSTR GetName() override { return m_strName.GetText(); }
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    float GetDepth() override { return 0.0f; }
    bool HitTest(float x, float y, float* pDepth) override
    {
        if (std::fabs(x - m_vPos.x) > HALF || std::fabs(y - m_vPos.y) > HALF)
            return false;
        if (pDepth)
            *pDepth = 0.0f;
        return true;
    }
    bool Render(CGERenderer* pRenderer) override
    {
        CGRect rc;
        rc.SetFromCenter(m_vPos, HALF, HALF, 0.0f);
        pRenderer->ApplyTransforms();
        return SUCCEEDED(pRenderer->DrawTexturedQuad(rc, nullptr, m_dwColor, 0, 0, 0, 0));
    }

private:
    static constexpr float HALF = 16.0f;
    CGString m_strName;
    D3DCOLOR m_dwColor;
    CGVector3 m_vPos;
};

class HUDScreenshotTest : public GUITest::GUIDeviceTest
{
protected:
    void TearDown() override
    {
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        GUIDeviceTest::TearDown();
    }
    void AddObject(CGLevelObject* pObject)
    {
        m_root->AddObject(pObject);
        pObject->Release();
    }
    CGTextStringLevelObject* AddText(const char16_t* pszID)
    {
        auto* pText = new CGTextStringLevelObject;
        pText->m_strLocID.Assign(pszID);
        pText->m_strFontName.Assign(u"ten.fnt");
        pText->m_dwFontColor = 0xFFFFFFFF;
        AddObject(pText);
        return pText;
    }
    void AddTarget(const char16_t* pszID, const char16_t* pszText)
    {
        Held<CGTargetString> target(new CGTargetString);
        target->m_strID.Assign(pszID);
        target->m_strText.Assign(pszText);
        m_level->AddTarget(target.get(), false);
    }
    // Pixels of the rectangle brighter than the background.
    int LitPixels(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += (Rgb(x, y) & 0xFF) > 0x60;
        return n;
    }
    // Pixels of the rectangle near the colour.
    int Count(int x0, int y0, int x1, int y1, std::uint32_t rgb)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const std::uint32_t p = Rgb(x, y);
                n += std::abs(int(p >> 16) - int(rgb >> 16)) < 12 &&
                     std::abs(int((p >> 8) & 0xFF) - int((rgb >> 8) & 0xFF)) < 12 &&
                     std::abs(int(p & 0xFF) - int(rgb & 0xFF)) < 12;
            }
        return n;
    }

    CGLevel* m_level = nullptr;
    CGLevelFrame* m_root = nullptr;
};

TEST_F(HUDScreenshotTest, InventoryISpyListAndTargetListInOneWindow)
{
    m_level = new CGLevel;
    m_level->SetGUIManager(m_manager);
    Held<CGLevelFrame> root(new CGLevelFrame);
    root->m_strName.Assign(u"Root");
    m_level->SetRootFrame(root.get());
    m_root = root.get();

    CGUIWnd3* wnd = InsertWnd(u"wnd_border");

    // Inventory: 3 x 2 cells of 40 with gaps of 4 in (20, 20)-(160, 108).
    auto* inventory = GUITest::Add(wnd, new CGUIInventory3);
    inventory->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    inventory->m_rcArea.Set(20, 20, 160, 108, 0);
    inventory->m_nItemW = inventory->m_nItemH = 40;
    inventory->m_nItemMargin = 4;
    inventory->m_blDrawInvBack = true;
    inventory->m_dwInvBackColor = CELL;
    inventory->m_fToolTipDelay = 0.5f;
    inventory->m_nToolTipPlacement = EGUIToolTipPlacement_Bottom;
    inventory->m_dwToolTipPaneColor = 0xFF000000 | PANE;
    CEditParamValue value;
    value.SetString(u"sans16.fnt");
    ASSERT_TRUE(inventory->SetParam(u"m_strToolTipFontName", value));
    ASSERT_NE(inventory->GetToolTipFont(), nullptr);
    Held<CGExpSimpleGeometryR> lock(QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(u"lock").Size(16, 16).Color(0xFF000000 | YELLOW), m_renderer));
    value.SetObject(lock.get());
    ASSERT_TRUE(inventory->SetParam(u"m_pItemLockGeometry", value));
    AddObject(new ColourBox(u"Greeting", 0xFF000000 | RED));
    auto* locked = new ColourBox(u"locked", 0xFF000000 | GREEN);
    locked->m_nUserExecFlags |= 1;
    AddObject(locked);
    AddObject(new ColourBox(u"third", 0xFF000000 | RED));

    // I-spy list: three columns of 120 with gaps of 10.
    auto* ispy = GUITest::Add(wnd, new CGUIISpyList3);
    ispy->m_rcArea.Set(300, 20, 700, 200, 0);
    ispy->m_fTextWidth = 120.0f;
    ispy->m_fTextMarginW = 10.0f;
    for (const char16_t* id : {u"Cup", u"Key", u"Lamp", u"Rope", u"Coin"})
        AddText(id);

    // Target list at (20, 300), one target shown and one fading in.
    auto* targets = GUITest::Add(wnd, new CGUITargetList3);
    targets->m_vPos.Set(20, 300, 0);
    targets->m_rcArea.Set(0, 0, 300, 100, 0);
    targets->m_fCurWidth = 300.0f;
    targets->m_dwFontColor = 0xFFFFFFFF;
    Held<CGImgFontR> font(targets->GetFont(u"sans16.fnt"));
    targets->SetFont(font.get());
    AddTarget(u"cup", u"Find the cup");

    wnd->SetLevelFrame(m_root);
    EXPECT_EQ(Held<CGLevelFrame>(inventory->GetLevelFrame()).get(), m_root);
    AddTarget(u"lamp", u"Light the lamp");
    targets->Update(0.5f);
    ASSERT_EQ(targets->GetItemCount(), 2);
    EXPECT_FLOAT_EQ(targets->GetItem(0).fAlpha, 0.5f);
    inventory->Update(0.0f);
    ispy->Update(0.0f);
    inventory->OnMouseMove(46, 42, 0); // over "Greeting" in the first cell
    inventory->Update(0.6f);

    BeginFrame(BACKGROUND);
    ASSERT_TRUE(m_manager->Render());
    EndFrame();
    SaveScreenshot("hud_controls.png", 0, 0, 800, 600);

    // Cells centred 6 units in: item 0 (red) at (46, 42), item 1 (green, locked) below it at (46, 86)
    // with the tool tip's pane over its top, item 2 (red) in the second column, the third column empty.
    EXPECT_GT(Count(30, 30, 54, 54, RED), 300);
    EXPECT_GT(Count(138, 30, 150, 54, CELL & 0xFFFFFF), 100);
    EXPECT_GT(Count(38, 86, 54, 94, YELLOW), 100) << "the lock mark over the locked item";
    EXPECT_GT(Count(30, 96, 62, 100, GREEN), 100) << "the locked item around its mark";
    EXPECT_GT(Count(74, 30, 98, 54, RED), 300);
    // The tool tip below the mouse, on its pane, "Hello there" from the string table.
    EXPECT_GT(Count(0, 64, 140, 84, PANE), 50);
    // I-spy: text in each of three columns of the first row, and a second row.
    EXPECT_GT(Count(300, 20, 420, 45, 0xFFFFFF), 20);
    EXPECT_GT(Count(430, 20, 550, 45, 0xFFFFFF), 20);
    EXPECT_GT(Count(560, 20, 680, 45, 0xFFFFFF), 20);
    EXPECT_GT(Count(300, 45, 550, 80, 0xFFFFFF), 20);
    // Target list: the shown target in full white, the one fading in at half alpha, above it.
    EXPECT_GT(Count(20, 320, 160, 340, 0xFFFFFF), 20);
    EXPECT_EQ(Count(20, 300, 160, 318, 0xFFFFFF), 0);
    EXPECT_GT(LitPixels(20, 300, 160, 318), 50);
}

} // namespace
