// HUD controls copied from themselves: each copies as from any other control (its id gains "_clone",
// an inventory's particle rect is replaced by a clone of itself) and keeps what it shares (its frame,
// level or movie) and its message lists, which a copy into themselves would empty before reading.

#include <gtest/gtest.h>

#include <string>

#include "HUDTestSupport.h"
#include "gui/GUIPS3.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUISelfCopyCase.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMovie3.h"
#include "hud/GUITargetList3.h"
#include "level/CmdListener.h"
#include "level/Level.h"

using namespace GE20;
using GUITest::SelfCopyCase;
using HUDTest::Commands;
using HUDTest::Posted;

namespace
{

class HUDSelfCopyTest : public HUDTest::HUDLevelTest
{
protected:
    // Bound to the root frame, with a particle rect of one placement and a message in each list.
    SelfCopyCase Inventory()
    {
        auto* inventory = new CGUIInventory3;
        inventory->SetID(u"inventory");
        inventory->m_nGridCols = 4;
        inventory->CreateMessageQueue();
        inventory->SetLevelFrame(m_root);
        inventory->EnablePSRect(true);
        Held<CGUIPS3> placement(new CGUIPS3);
        inventory->GetPSRect()->AddPlacement(placement.get());
        HUDTest::AddMessage(inventory->GetOnChangeMsgArray(), u"change");
        HUDTest::AddMessage(inventory->GetOnEmptyMsgArray(), u"empty");
        const CGUIPSRect3* rect = inventory->GetPSRect();
        const CGUIPS3* first = placement.get();
        return {"inventory", inventory,
                [this, inventory, rect, first]
                {
                    EXPECT_EQ(inventory->m_nGridCols, 4);
                    EXPECT_EQ(Held<CGLevelFrame>(inventory->GetLevelFrame()).get(), m_root);
                    // Still registered with the frame, once: a hint posts the change messages once.
                    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
                    EXPECT_EQ(Posted(inventory), Commands{u"change"});
                    CGUIPSRect3* now = inventory->GetPSRect();
                    ASSERT_NE(now, nullptr);
                    EXPECT_NE(now, rect);
                    EXPECT_EQ(Held<CGUIControl3>(now->GetParent()).get(), inventory);
                    ASSERT_EQ(now->GetPlacementCount(), 1);
                    EXPECT_EQ(now->GetPlacement(0), first);
                    EXPECT_EQ(inventory->GetOnEmptyMsgArray()->GetCount(), 1);
                }};
    }

    SelfCopyCase ISpyList()
    {
        auto* list = new CGUIISpyList3;
        list->SetID(u"ispy");
        list->m_fTextWidth = 120.0f;
        HUDTest::AddMessage(list->GetOnChangeMsgArray(), u"change");
        HUDTest::AddMessage(list->GetOnEmptyMsgArray(), u"empty");
        return {"I-spy list", list,
                [list]
                {
                    EXPECT_EQ(list->m_fTextWidth, 120.0f);
                    EXPECT_EQ(list->GetOnChangeMsgArray()->GetCount(), 1);
                    EXPECT_EQ(list->GetOnEmptyMsgArray()->GetCount(), 1);
                }};
    }

    SelfCopyCase TargetList()
    {
        auto* list = new CGUITargetList3;
        list->SetID(u"targets");
        list->SetLevel(m_level);
        list->m_nMaxPriority = 2;
        HUDTest::AddMessage(list->GetOnChangeMsgArray(), u"change");
        HUDTest::AddMessage(list->GetOnRecalcLayoutMsgArray(), u"layout");
        HUDTest::AddMessage(list->GetOnRecalcLayoutMsgArray(), u"again");
        return {"target list", list,
                [this, list]
                {
                    EXPECT_EQ(Held<CGLevel>(list->GetLevel()).get(), m_level);
                    EXPECT_EQ(list->m_nMaxPriority, 2);
                    EXPECT_EQ(list->GetOnChangeMsgArray()->GetCount(), 1);
                    EXPECT_EQ(list->GetOnRecalcLayoutMsgArray()->GetCount(), 2);
                }};
    }

    // Without a level loaded (the level control's own tests copy one that shows a level).
    static SelfCopyCase LevelControl()
    {
        auto* control = new CGUILevel3;
        control->SetID(u"level_trophies");
        control->m_strFileName.Assign(u"L_garden.glv2");
        control->m_fForcedTime = 0.5f;
        return {"level control", control,
                [control]
                {
                    EXPECT_EQ(std::u16string(control->m_strFileName.GetText()), u"L_garden.glv2");
                    EXPECT_EQ(control->m_fForcedTime, 0.5f);
                }};
    }

    // Without a movie loaded (the movie control's own tests copy one that plays a movie).
    static SelfCopyCase MovieControl()
    {
        auto* control = new CGUIMovie3;
        control->SetID(u"movie_intro");
        control->m_strFilename.Assign(u"Intro.mov");
        control->m_rcArea = CGRect(100, 80, 500, 380);
        return {"movie control", control,
                [control]
                {
                    EXPECT_EQ(std::u16string(control->m_strFilename.GetText()), u"Intro.mov");
                    EXPECT_EQ(control->m_rcArea, CGRect(100, 80, 500, 380));
                }};
    }
};

TEST_F(HUDSelfCopyTest, AControlCopiedFromItselfCopiesAsFromAnyOther)
{
    SelfCopyCase cases[] = {Inventory(), ISpyList(), TargetList(), LevelControl(), MovieControl()};
    GUITest::RunSelfCopies(cases);
}

} // namespace
