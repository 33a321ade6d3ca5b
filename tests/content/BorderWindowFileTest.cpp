// The built in-level border window read back as the game reads it: every control its handler reaches,
// by id or by path, is there and of its class; the window's data block carries the blocks of the HUD
// controls and the fill buttons through every container on their paths; and bound to the first level's
// root frame it frames the scene along the top of the screen (written for people to look at, see
// WriteScreenshot).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "gui/GUIContainerDataBlock.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIManager3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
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

    CGUIWnd3* m_wnd = nullptr;
};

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
