// The built in-level border window read back as the game reads it: every control its handler reaches,
// by id or by path, is there and of its class; the window's data block carries the blocks of the HUD
// controls and the fill buttons through every container on their paths; and bound to the first level's
// root frame it frames the scene along the top of the screen (written for people to look at, see
// WriteScreenshot). Drawn as the player sees it: the targets panel, hidden, shows only its tab below
// the bar, and the bonus level's moon stands clear of it; the lamp beside the panel stays off the
// list's first line when the panel is down; a fill button still filling looks unlike a ready one; the
// inventory's tool tip names each item of the sample levels for the player, below the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "gui/GUIContainerDataBlock.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "render/ImgFontR.h"
#include "tools/contentbuild/GardenPlay.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace ContentTest;
using namespace GE20;

namespace
{

struct SControlPath
{
    const char16_t* path;
    int clsid;
};

// The window's direct children the handler finds by id, and the HUD controls it finds by path.
const SControlPath kControls[] = {
    {u"wnd_border\\stext_location\\", EGUIClassID_StaticText},
    {u"wnd_border\\fillbtn_skip\\", EGUIClassID_FillButton},
    {u"wnd_border\\fillbtn_hint\\", EGUIClassID_FillButton},
    {u"wnd_border\\psrect_hint\\", EGUIClassID_PSRect},
    {u"wnd_border\\anim_idol\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_target\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_hint\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_say\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_sleep\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_anticlick\\", EGUIClassID_Anim},
    {u"wnd_border\\anim_lamp\\", EGUIClassID_Anim},
    {u"wnd_border\\btn_menu\\", EGUIClassID_Button},
    {u"wnd_border\\btn_story\\", EGUIClassID_Button},
    {u"wnd_border\\btn_trophies\\", EGUIClassID_Button},
    {u"wnd_border\\btn_exit\\", EGUIClassID_Button},
    {u"wnd_border\\tabctrl_obj\\", EGUIClassID_TabControl},
    {u"wnd_border\\tabctrl_obj\\container_inventory\\invext_obj\\", EGUIClassID_Inventory},
    {u"wnd_border\\tabctrl_obj\\container_ispy\\ispylist_ispy\\", EGUIClassID_ISpyList},
    {u"wnd_border\\hidepanel_all_targets\\", EGUIClassID_HidePanel},
    {u"wnd_border\\hidepanel_all_targets\\targetlist_target\\", EGUIClassID_TargetList},
};

// The ids of every block in the tree under the block.
void CollectIDs(const CGUIControlDataBlock& block, std::set<std::u16string>& ids)
{
    ids.insert(block.m_strCtrlID.GetText() ? block.m_strCtrlID.GetText() : u"");
    if (block.m_nBlockType != EGUIDataBlock_Container && block.m_nBlockType != EGUIDataBlock_TabControl)
        return;
    const auto& container = static_cast<const CGUIContainerDataBlock&>(block);
    for (const CGUIControlDataBlock* child : container.m_arrChildren)
        CollectIDs(*child, ids);
}

class BorderWindowFileTest : public BuiltGuiTest
{
protected:
    static constexpr int kScreenW = 800, kScreenH = 600;

    void SetUp() override
    {
        BuiltGuiTest::SetUp();
        m_wnd = m_gui->LoadWnd(u"wnd_border.gui3", 0);
        ASSERT_NE(m_wnd, nullptr);
    }
    void TearDown() override
    {
        if (m_wnd)
        {
            m_gui->CloseWnd(m_wnd);
            m_wnd->Release();
        }
        BuiltGuiTest::TearDown();
    }

    // The targets panel once its first closing has run, then held down or hidden; null when missing.
    CGUIHidePanel3* SettleTargetsPanel(bool blDown)
    {
        Held<CGUIControl3> found(m_gui->FindControl(u"wnd_border\\hidepanel_all_targets\\", nullptr));
        if (!found || found->m_nCLSID != EGUIClassID_HidePanel)
            return nullptr;
        auto* panel = static_cast<CGUIHidePanel3*>(found.get());
        for (int i = 0; i < 40; ++i)
            m_gui->Update(0.05f);
        panel->m_vPos = blDown ? panel->m_vPosActive : panel->m_vPosHide;
        return panel;
    }
    // The border drawn alone over black.
    void Draw(const std::string& name)
    {
        m_gui->Update(0.05f);
        BeginFrame();
        m_gui->Render();
        EndFrame();
        WriteScreenshot(name);
    }
    // The box round the pixels of [x0, x1) x [y0, y1) of the frame drawn that differ from the picture
    // (the whole screen's) by more than the tolerance; left > right when none does.
    CGRect BoxOfChanges(const std::vector<D3DCOLOR>& picture, int x0, int y0, int x1, int y1,
                        int tolerance) const
    {
        const std::vector<D3DCOLOR> frame = Pixels(0, 0, kScreenW, kScreenH);
        CGRect box(1e9f, 1e9f, -1e9f, -1e9f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y) * kScreenW + x;
                if (Near(frame[i] & 0xFFFFFFu, picture[i] & 0xFFFFFFu, tolerance))
                    continue;
                box = CGRect(std::min(box.left, static_cast<float>(x)),
                             std::min(box.top, static_cast<float>(y)), std::max(box.right, x + 1.0f),
                             std::max(box.bottom, y + 1.0f));
            }
        return box;
    }
    // The pixels of [x0, x1) x [y0, y1) near the colour.
    int PixelsNear(int x0, int y0, int x1, int y1, std::uint32_t rgb, int tolerance) const
    {
        int n = 0;
        for (const D3DCOLOR c : Pixels(x0, y0, x1 - x0, y1 - y0))
            n += Near(c & 0xFFFFFFu, rgb, tolerance);
        return n;
    }

    CGUIWnd3* m_wnd = nullptr;
};

bool Overlap(const CGRect& a, const CGRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST_F(BorderWindowFileTest, HoldsEveryControlItsHandlerReaches)
{
    EXPECT_EQ(std::u16string(m_wnd->GetID()), u"wnd_border");
    EXPECT_NE(m_wnd->m_nGUIWndFlags & EGUIWndFlags_Topmost, 0u) << "the border takes the keys";
    for (const SControlPath& control : kControls)
    {
        SCOPED_TRACE(Utf16ToUtf8(control.path));
        Held<CGUIControl3> found(m_gui->FindControl(control.path, nullptr));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->m_nCLSID, control.clsid);
    }
    // The character starts idle, the lamp and the skip button hidden.
    for (const char16_t* id : {u"anim_target", u"anim_hint", u"anim_say", u"anim_sleep", u"anim_anticlick",
                               u"anim_lamp", u"fillbtn_skip"})
        EXPECT_FALSE(m_wnd->IsChildVisible(id)) << Utf16ToUtf8(id);
    EXPECT_TRUE(m_wnd->IsChildVisible(u"anim_idol"));
}

TEST_F(BorderWindowFileTest, ItsDataBlockReachesTheHUDThroughEveryContainer)
{
    std::unique_ptr<CGUIControlDataBlock> block(m_wnd->CreateDataBlock());
    ASSERT_NE(block, nullptr);
    std::set<std::u16string> ids;
    CollectIDs(*block, ids);
    for (const char16_t* id :
         {u"tabctrl_obj", u"container_inventory", u"invext_obj", u"container_ispy", u"ispylist_ispy",
          u"hidepanel_all_targets", u"targetlist_target", u"fillbtn_hint", u"fillbtn_skip"})
        EXPECT_EQ(ids.count(id), 1u) << Utf16ToUtf8(id);
}

TEST_F(BorderWindowFileTest, FramesTheFirstLevelAlongTheTop)
{
    m_wnd->SetChildText(u"stext_location", u"AppWndTitle");
    m_gui->Update(0.05f);
    BeginFrame();
    m_gui->Render();
    EndFrame();
    WriteScreenshot("window_border_alone");
    // The wooden bar along the top (brown: more red than blue), Zub green in its corner, nothing below.
    const std::uint32_t bar = Rgb(240, 32);
    EXPECT_GT((bar >> 16) & 0xFF, (bar & 0xFF) + 30) << std::hex << bar;
    const std::uint32_t zub = Rgb(30, 45);
    EXPECT_GT((zub >> 8) & 0xFF, (zub >> 16) & 0xFF) << std::hex << zub;
    EXPECT_EQ(Rgb(300, 400), 0u);

    Held<CGLevel> level(
        CGLevel::LoadFromFile(Wide(m_game.Gfx() / "L_garden.glv2").c_str(), m_renderer, m_gui, m_sounds));
    ASSERT_TRUE(level);
    {
        Held<CGLevelFrame> root(level->GetRootFrame());
        m_wnd->SetLevelFrame(root.get());
    }
    for (int i = 0; i < 40; ++i)
    {
        level->Update(0.05f);
        m_gui->Update(0.05f);
    }
    BeginFrame();
    level->Render(m_renderer);
    m_gui->Render();
    level->RenderTopLayer(m_renderer);
    EndFrame();
    WriteScreenshot("window_border_garden");
    // The scene shows below the bar, the bar's picture stays over it.
    EXPECT_NE(Rgb(300, 400), 0u);
    EXPECT_EQ(Rgb(30, 45), zub);
    m_wnd->SetLevelFrame(nullptr);
    level->CleanUp();
}

TEST_F(BorderWindowFileTest, EveryLevelsTitleFitsOnTheBarsOneLine)
{
    Held<CGUIControl3> location(m_gui->FindControl(u"wnd_border\\stext_location\\", nullptr));
    ASSERT_TRUE(location);
    const auto& text = static_cast<const CGUIStaticText3&>(*location.get());
    for (const contentbuild::SLevelTitle& level : contentbuild::LEVEL_TITLES)
    {
        m_wnd->SetChildText(u"stext_location", level.file);
        m_gui->Update(0.05f);
        EXPECT_EQ(text.GetTextBlock().GetLineCount(), 1) << Utf16ToUtf8(level.title);
    }
}

// Hidden under the bar, the targets panel shows its tab alone below it: the scene shows on both sides
// of the tab. The bonus level's moon stands clear of the tab.
TEST_F(BorderWindowFileTest, BelowTheBarTheHiddenTargetsPanelShowsOnlyItsTabClearOfTheMoon)
{
    ASSERT_NE(SettleTargetsPanel(false), nullptr);
    Draw("window_border_targets_hidden");
    // Below the bar's right half, where Zub's corner is not.
    const int bar = static_cast<int>(contentbuild::BORDER_BAR_HEIGHT);
    const CGRect tab =
        BoxOfChanges(std::vector<D3DCOLOR>(kScreenW * kScreenH, 0), 400, bar, 800, bar + 60, 8);
    Held<CGUIControl3> panel(
        m_gui->FindControl(u"wnd_border\\hidepanel_all_targets\\static_targets\\", nullptr));
    ASSERT_TRUE(panel);
    CGRect rcPanel;
    ASSERT_TRUE(panel->GetBounds(&rcPanel));
    ASSERT_GT(tab.right, tab.left) << "the tab below the bar";
    EXPECT_LT(tab.right - tab.left, (rcPanel.right - rcPanel.left) / 2)
        << "only the tab, not the panel's width";

    Held<CGLevel> level(CGLevel::LoadFromFile(Wide(m_game.Gfx() / contentbuild::ABOUT_LEVEL).c_str(),
                                              m_renderer, m_gui, m_sounds));
    ASSERT_TRUE(level);
    level->Update(0.05f);
    BeginFrame();
    level->Render(m_renderer);
    EndFrame();
    WriteScreenshot("level_about_sky");
    // The tab and a margin round it, on the screen.
    const int x0 = std::max(static_cast<int>(tab.left) - 8, 0), y0 = static_cast<int>(tab.top);
    const int x1 = std::min(static_cast<int>(tab.right) + 8, 800), y1 = static_cast<int>(tab.bottom) + 8;
    EXPECT_GT(PixelsNear(0, bar, 800, 300, contentbuild::about::MOON_COLOUR, 24), 1000) << "the moon";
    EXPECT_EQ(PixelsNear(x0, y0, x1, y1, contentbuild::about::MOON_COLOUR, 24), 0)
        << "the moon under the tab";
    level->CleanUp();
}

// With the panel down, the lamp that lights on a new target stays off the list's first line.
TEST_F(BorderWindowFileTest, TheLampStaysOffTheTargetsFirstLineWhenThePanelIsDown)
{
    ASSERT_NE(SettleTargetsPanel(true), nullptr);
    Held<CGUIControl3> list(
        m_gui->FindControl(u"wnd_border\\hidepanel_all_targets\\targetlist_target\\", nullptr));
    ASSERT_TRUE(list);
    const auto& targets = static_cast<const CGUITargetList3&>(*list.get());
    ASSERT_NE(targets.GetFont(), nullptr);
    CGRect firstLine = targets.m_rcArea;
    firstLine.bottom = firstLine.top + static_cast<float>(targets.GetFont()->GetLineHeight());

    Draw("window_border_targets_down");
    const std::vector<D3DCOLOR> without = Pixels(0, 0, kScreenW, kScreenH);
    m_wnd->ShowChild(u"anim_lamp", true);
    Draw("window_border_targets_lamp");
    const CGRect lamp = BoxOfChanges(without, 0, 0, kScreenW, kScreenH, 8);
    ASSERT_GT(lamp.right, lamp.left) << "the lamp shows";
    EXPECT_FALSE(Overlap(lamp, firstLine))
        << "lamp " << lamp.left << "," << lamp.top << " - " << lamp.right << "," << lamp.bottom
        << "; first line " << firstLine.left << "," << firstLine.top << " - " << firstLine.right << ","
        << firstLine.bottom;
}

// The hint button, nearly filled, does not look ready yet: most of its face differs from the ready
// button's, which shows at once when the fill completes.
TEST_F(BorderWindowFileTest, AFillButtonStillFillingLooksUnlikeAReadyOne)
{
    Held<CGUIControl3> found(m_gui->FindControl(u"wnd_border\\fillbtn_hint\\", nullptr));
    ASSERT_TRUE(found);
    auto* hint = static_cast<CGUIFillButton3*>(found.get());
    CGRect rc;
    ASSERT_TRUE(hint->GetBounds(&rc));
    const int x0 = static_cast<int>(rc.left), y0 = static_cast<int>(rc.top);
    const int w = static_cast<int>(rc.right - rc.left), h = static_cast<int>(rc.bottom - rc.top);
    const auto face = [&](float fFraction, const std::string& name)
    {
        hint->SetFillFraction(fFraction);
        Draw(name);
        return Pixels(x0, y0, w, h);
    };
    const std::vector<D3DCOLOR> filling = face(0.97f, "window_border_hint_filling");
    EXPECT_TRUE(hint->m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled) << "it cannot be pressed yet";
    const std::vector<D3DCOLOR> ready = face(1.0f, "window_border_hint_ready");
    int differing = 0;
    for (std::size_t i = 0; i < ready.size(); ++i)
        differing += !Near(filling[i] & 0xFFFFFFu, ready[i] & 0xFFFFFFu, 24);
    EXPECT_GT(differing * 2, w * h) << differing << " of " << w * h << " pixels differ";
}

// Every object of a sample level that the bar's inventory takes in (its items and its silhouettes) has a
// name for the player in the table the inventory reads its tool tips from. Hovered in the bar, an item
// shows that name below the pointer, its whole line on the screen.
TEST_F(BorderWindowFileTest, TheInventoryNamesEachItemBelowThePointer)
{
    Held<CGUIControl3> found(
        m_gui->FindControl(u"wnd_border\\tabctrl_obj\\container_inventory\\invext_obj\\", nullptr));
    ASSERT_TRUE(found && found->m_nCLSID == EGUIClassID_Inventory);
    auto* inventory = static_cast<CGUIInventory3*>(found.get());
    ASSERT_NE(inventory->GetToolTipFont(), nullptr);
    const float fHalfLine = static_cast<float>(inventory->GetToolTipFont()->GetLineHeight()) / 2.0f;
    std::set<std::u16string> named;
    for (const contentbuild::SLevelTitle& title : contentbuild::LEVEL_TITLES)
    {
        SCOPED_TRACE(Utf16ToUtf8(title.file));
        Held<CGLevel> level(
            CGLevel::LoadFromFile(Wide(m_game.Gfx() / title.file).c_str(), m_renderer, m_gui, m_sounds));
        ASSERT_TRUE(level);
        Held<CGLevelFrame> root(level->GetRootFrame());
        m_wnd->SetLevelFrame(root.get());
        for (int i = 0; i < root->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(root->GetObject(i));
            const int nCategory = object->m_nInventoryCategory;
            if (nCategory != EGLevObjInventoryCategory_InventoryItems &&
                nCategory != EGLevObjInventoryCategory_SilhouetteItems)
                continue;
            const std::u16string name = object->GetName();
            SCOPED_TRACE(Utf16ToUtf8(name));
            const WCHAR* pszShown = inventory->GetLocString(name.c_str());
            const std::u16string shown = pszShown ? pszShown : u"";
            EXPECT_FALSE(shown.empty());
            EXPECT_NE(shown, name) << "the object's name in place of the player's";
            named.insert(name);
            if (nCategory != EGLevObjInventoryCategory_InventoryItems)
                continue;
            // In its cell, hovered.
            object->m_nFlags |= EGLevObjFlag_Visible;
            inventory->RecalcLayout();
            CGRect rc;
            ASSERT_TRUE(object->GetRect(&rc, true));
            const float x = (rc.left + rc.right) / 2.0f, y = (rc.top + rc.bottom) / 2.0f;
            Draw("inventory_" + Utf16ToUtf8(name));
            const std::vector<D3DCOLOR> unhovered = Pixels(0, 0, kScreenW, kScreenH);
            inventory->OnMouseMove(x, y, 0);
            EXPECT_EQ(std::u16string(inventory->m_strToolTipText.GetText()), shown);
            EXPECT_GT(inventory->m_vToolTipPos.y - fHalfLine, y) << "the line below the pointer";
            EXPECT_LT(inventory->m_vToolTipPos.y + fHalfLine, static_cast<float>(kScreenH));
            // As the player sees it, once the tool tip's delay has run: drawn below the item, and nothing
            // of it above.
            for (float t = 0.0f; t <= inventory->m_fToolTipDelay; t += 0.05f)
                m_gui->Update(0.05f);
            Draw("inventory_" + Utf16ToUtf8(name) + "_hovered");
            // The columns of a line about the item (other controls of the bar go on moving meanwhile).
            const int nLeft = std::max(0, static_cast<int>(rc.left) - 100);
            const int nRight = std::min(kScreenW, static_cast<int>(rc.right) + 100);
            const int nTop = static_cast<int>(rc.top), nBottom = static_cast<int>(rc.bottom);
            const CGRect above = BoxOfChanges(unhovered, nLeft, 0, nRight, nTop, 24);
            const CGRect below = BoxOfChanges(unhovered, nLeft, nBottom, nRight, kScreenH, 24);
            EXPECT_GT(above.left, above.right) << "drawn above the item";
            EXPECT_LE(below.left, below.right) << "nothing drawn below the item";
            inventory->OnMouseLeave(0);
            object->m_nFlags &= ~EGLevObjFlag_Visible;
        }
        m_wnd->SetLevelFrame(nullptr);
        level->CleanUp();
    }
    EXPECT_EQ(named.count(contentbuild::garden::KEY_ITEM), 1u) << "the garden's key";
}
