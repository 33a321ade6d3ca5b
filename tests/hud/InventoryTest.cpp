// The inventory: its grid, scrolling, landing answers, change and empty messages, the level-frame
// listener protocol and the binding to the frame.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "HUDTestSupport.h"
#include "anim/ParticleFactory.h"
#include "gui/GUIMessage.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/HUDDataBlocks.h"
#include "level/EventEnums.h"

using namespace GE20;
using HUDTest::Commands;
using HUDTest::Posted;
using HUDTest::Tree;

namespace
{

constexpr int ITEMS = EGLevObjInventoryCategory_InventoryItems;

class InventoryTest : public HUDTest::HUDLevelTest
{
protected:
    void SetUp() override
    {
        HUDLevelTest::SetUp();
        m_inventory = new CGUIInventory3;
        m_inventory->m_nInventoryCategory = ITEMS;
        // 98 x 65 with 32-unit cells and gaps of 1: 3 columns of 2 rows, no centring offset.
        m_inventory->m_rcArea.Set(0, 0, 98, 65, 0);
        m_inventory->CreateMessageQueue();
    }
    void TearDown() override
    {
        if (m_inventory)
        {
            m_inventory->Clear();
            m_inventory->Release();
        }
        HUDLevelTest::TearDown();
    }
    std::vector<LevelTest::RecordingObject*> AddItems(int n, int nCategory = ITEMS)
    {
        std::vector<LevelTest::RecordingObject*> items;
        for (int i = 0; i < n; ++i)
        {
            const std::u16string name = u"item" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            items.push_back(AddItem(name.c_str(), nCategory));
        }
        return items;
    }
    SGItemLanding Landing(int nPosType)
    {
        SGItemLanding record;
        record.m_nPosType = nPosType;
        record.m_nIndex = -7;
        m_root->NotifyListeners(EGFrameCmd_WhereWillItemLand, &record);
        return record;
    }
    bool Scroll(int nSysCmd)
    {
        return m_inventory->HandleSysCommand(u"some_other_control", c_nGUIMsg3_Command, nSysCmd, nullptr, 0);
    }

    CGUIInventory3* m_inventory = nullptr;
};

TEST_F(InventoryTest, AHundredUnitAreaHasThreeColumnsCentredByOne)
{
    m_inventory->m_rcArea.Set(0, 0, 100, 32, 0);
    m_inventory->RecalcLayout();
    EXPECT_EQ(m_inventory->m_nGridCols, 3);
    EXPECT_EQ(m_inventory->m_nGridRows, 1);
    LevelTest::RecordingObject* item = AddItem(u"key", ITEMS);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    // offX = (100 - 98) / 2 = 1, the first cell centre 1 + 16.
    EXPECT_EQ(PosOf(item).x, 17.0f);
    EXPECT_EQ(PosOf(item).y, 16.0f);
    EXPECT_EQ(item->GetDragState(), EGLevObjViewMode_Inventory);
}

TEST_F(InventoryTest, SevenItemsFillTheGridAndTheSeventhCannotBeReached)
{
    std::vector<LevelTest::RecordingObject*> items = AddItems(7);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    ASSERT_EQ(m_inventory->m_nGridRows, 2);
    ASSERT_EQ(m_inventory->m_nGridCols, 3);
    const float cells[6][2] = {{16, 16}, {16, 49}, {49, 16}, {49, 49}, {82, 16}, {82, 49}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(PosOf(items[i]).x, cells[i][0]) << i;
        EXPECT_EQ(PosOf(items[i]).y, cells[i][1]) << i;
    }
    EXPECT_EQ(PosOf(items[6]).x, CGUIInventory3::PARKED);
    // 0 + 2 x (3 + 1) = 8 > 7: scrolling forward does nothing.
    EXPECT_TRUE(Scroll(EGUISysCmd3_ScrollRight));
    EXPECT_EQ(m_inventory->m_nFirstVisible, 0);

    items.push_back(AddItem(u"item7", ITEMS));
    EXPECT_TRUE(Scroll(EGUISysCmd3_ScrollRight));
    EXPECT_EQ(m_inventory->m_nFirstVisible, 2);
    m_inventory->RecalcLayout();
    EXPECT_EQ(PosOf(items[0]).x, CGUIInventory3::PARKED);
    EXPECT_EQ(PosOf(items[1]).x, CGUIInventory3::PARKED);
    for (int i = 2; i < 8; ++i)
    {
        EXPECT_EQ(PosOf(items[i]).x, cells[i - 2][0]) << i;
        EXPECT_EQ(PosOf(items[i]).y, cells[i - 2][1]) << i;
    }

    // Back one column, and no further than the start.
    EXPECT_TRUE(Scroll(EGUISysCmd3_ScrollLeft));
    EXPECT_EQ(m_inventory->m_nFirstVisible, 0);
    EXPECT_TRUE(Scroll(EGUISysCmd3_ScrollLeft));
    EXPECT_EQ(m_inventory->m_nFirstVisible, 0);
}

TEST_F(InventoryTest, ADefaultInventoryScrollsByItsOwnCategoryOnly)
{
    m_inventory->m_nInventoryCategory = EGLevObjInventoryCategory_Default;
    std::vector<LevelTest::RecordingObject*> items = AddItems(8, ITEMS);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    EXPECT_EQ(PosOf(items[5]).x, 82.0f) << "categories 2 and 3 are arranged";
    m_inventory->ScrollForward();
    EXPECT_EQ(m_inventory->m_nFirstVisible, 0) << "but only category 0 counts for the scroll limit";
    AddItems(8, EGLevObjInventoryCategory_Default);
    m_inventory->ScrollForward();
    EXPECT_EQ(m_inventory->m_nFirstVisible, 2);
}

TEST_F(InventoryTest, AnAreaWithoutAWholeCellParksEveryItem)
{
    m_inventory->m_rcArea.Set(0, 0, 20, 20, 0);
    std::vector<LevelTest::RecordingObject*> items = AddItems(3);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->m_nFirstVisible = 2;
    m_inventory->RecalcLayout();
    EXPECT_EQ(m_inventory->m_nGridRows, 0);
    for (LevelTest::RecordingObject* item : items)
        EXPECT_EQ(PosOf(item).x, CGUIInventory3::PARKED);
    m_inventory->ScrollBack();
    EXPECT_EQ(m_inventory->m_nFirstVisible, 2);
    EXPECT_EQ(Landing(EGEventInvPos_Center).m_nIndex, (3 + 0) / 2);
}

// The grid has every row and column its area holds, however many; only record values whose int
// arithmetic would overflow (a cell size or margins beyond an int, an area that is not a number or
// beyond the int range) are computed wide and bounded to the int range, and every item lands at a
// finite point.
TEST_F(InventoryTest, TheGridHoldsWhatItsAreaHoldsAndOnlyOverflowIsBounded)
{
    constexpr int BIG = std::numeric_limits<int>::max();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        CGRect area;
        int item, gap, margin;
        int rows, cols;
    } cases[] = {
        {"a 600-unit area of one-unit cells", CGRect(0, 0, 600, 600), 1, 0, 0, 600, 600},
        {"cell size plus gap beyond an int", CGRect(0, 0, 98, 65), BIG, 1, 0, 0, 0},
        // (65 + 2 x BIG + 1) / 33 and (98 + 2 x BIG + 1) / 33, computed wide.
        {"twice the margin beyond an int", CGRect(0, 0, 98, 65), 32, 1, -BIG, 130150526, 130150527},
        {"area not a number", CGRect(NaN, NaN, NaN, NaN), 32, 1, 0, 0, 0},
        {"area beyond the int range", CGRect(0, 0, 1e30f, 1e30f), 32, 1, 0, BIG, BIG},
        {"cells of negative size", CGRect(0, 0, 98, 65), -40, 1, 0, 0, 0},
    };
    std::vector<LevelTest::RecordingObject*> items = AddItems(3);
    m_inventory->SetLevelFrame(m_root);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_inventory->m_rcArea = c.area;
        m_inventory->m_nItemW = m_inventory->m_nItemH = c.item;
        m_inventory->m_nItemMargin = c.gap;
        m_inventory->m_nMarginW = m_inventory->m_nMarginH = c.margin;
        m_inventory->RecalcLayout();
        EXPECT_EQ(m_inventory->m_nGridRows, c.rows);
        EXPECT_EQ(m_inventory->m_nGridCols, c.cols);
        for (LevelTest::RecordingObject* item : items)
        {
            EXPECT_TRUE(std::isfinite(PosOf(item).x));
            EXPECT_TRUE(std::isfinite(PosOf(item).y));
        }
        // A grid of more cells than an int holds still takes the last visible cell for a landing.
        if (c.rows > 0 && c.cols > 0)
        {
            EXPECT_EQ(Landing(EGEventInvPos_Last).m_nIndex, 3);
        }
    }

    // The 600 rows of the one-unit grid are filled top to bottom before the next column starts.
    m_inventory->m_rcArea.Set(0, 0, 600, 600, 0);
    m_inventory->m_nItemW = m_inventory->m_nItemH = 1;
    m_inventory->m_nItemMargin = 0;
    m_inventory->m_nMarginW = m_inventory->m_nMarginH = 0;
    for (int i = 3; i < 601; ++i)
        AddItem(u"more", ITEMS);
    m_inventory->RecalcLayout();
    ASSERT_EQ(m_inventory->m_nGridRows, 600);
    std::vector<CGLevelObject*> all;
    for (int i = 0; i < m_root->GetObjectCount(); ++i)
        all.push_back(Held<CGLevelObject>(m_root->GetObject(i)).get());
    ASSERT_EQ(all.size(), 601u);
    EXPECT_EQ(PosOf(all[599]).y, PosOf(all[0]).y + 599.0f);
    EXPECT_EQ(PosOf(all[599]).x, PosOf(all[0]).x);
    EXPECT_EQ(PosOf(all[600]).y, PosOf(all[0]).y);
    EXPECT_EQ(PosOf(all[600]).x, PosOf(all[0]).x + 1.0f);
}

// Clearing an inventory or an I-spy list lets go of its tool-tip balloon, which holds the control as
// its parent: otherwise each keeps the other, and the control its window, alive.
TEST(BaseInventory, ClearLetsGoOfTheToolTipBalloonOnly)
{
    GUITest::RecordingHandler handler;
    for (CGUIBaseInventory3* control :
         std::initializer_list<CGUIBaseInventory3*>{new CGUIInventory3, new CGUIISpyList3})
    {
        Tree<CGUIControl3> parent(new GUITest::RectControl(u"parent"));
        control->SetParent(control, parent.get());
        control->SetID(u"hud");
        control->m_strMouseCurID.Assign(u"hand");
        control->SetHandler(&handler);
        control->CreateMessageQueue();
        control->EnableSysToolTip(true);
        EXPECT_NE(control->GetToolTipBalon(), nullptr);
        control->Clear();
        EXPECT_EQ(control->GetToolTipBalon(), nullptr);
        // The rest of the common part stays as it was.
        EXPECT_EQ(std::u16string(control->GetID()), u"hud");
        EXPECT_EQ(std::u16string(control->m_strMouseCurID.GetText()), u"hand");
        EXPECT_EQ(control->GetHandler(), &handler);
        EXPECT_NE(control->GetMessageQueue(), nullptr);
        CGUIControl3* pParent = control->GetParent();
        EXPECT_EQ(pParent, parent.get());
        GERef_Reset(pParent);
        control->SetParent(control, nullptr);
        control->Release();
    }
}

TEST_F(InventoryTest, LandingAnswers)
{
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    // An empty frame: (0 - 1) / 2 = 0 for "Center", the count 0 for "Last".
    EXPECT_EQ(Landing(EGEventInvPos_Center).m_nIndex, 0);
    EXPECT_EQ(Landing(EGEventInvPos_Last).m_nIndex, 0);

    AddItem(u"other", EGLevObjInventoryCategory_TextItems);
    AddItems(2);
    // Two visible items, fewer than the last cell: the middle of the frame from the first item, or its
    // end.
    EXPECT_EQ(Landing(EGEventInvPos_Center).m_nIndex, (3 + 1) / 2);
    EXPECT_EQ(Landing(EGEventInvPos_Last).m_nIndex, 3);

    AddItems(5);
    // A full grid: "First" still 0; "Center" and "Last" right after the fifth visible item (frame
    // index 5), so the new item takes the last cell.
    const SGItemLanding first = Landing(EGEventInvPos_First);
    EXPECT_EQ(first.m_nIndex, 0);
    EXPECT_EQ(first.m_rcCell.left, -16.0f);
    EXPECT_EQ(first.m_rcCell.bottom, 16.0f);
    EXPECT_EQ(Landing(EGEventInvPos_Center).m_nIndex, 6);
    EXPECT_EQ(Landing(EGEventInvPos_Last).m_nIndex, 6);
    // Another position type, or a record of another kind, is left as it was.
    EXPECT_EQ(Landing(7).m_nIndex, -7);
    SGItemLanding other;
    other.m_nQueryKind = 1;
    other.m_nIndex = -3;
    m_root->NotifyListeners(EGFrameCmd_WhereWillItemLand, &other);
    EXPECT_EQ(other.m_nIndex, -3);
}

TEST_F(InventoryTest, OnEmptyOncePerEmptyingAndNothingAfterARestore)
{
    HUDTest::AddMessage(m_inventory->GetOnEmptyMsgArray(), u"empty");
    HUDTest::AddMessage(m_inventory->GetOnChangeMsgArray(), u"change");
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    EXPECT_EQ(Posted(m_inventory), Commands{}) << "an empty start is no change";

    LevelTest::RecordingObject* item = AddItem(u"ring", ITEMS);
    EXPECT_EQ(Posted(m_inventory), Commands{u"change"}) << "adding to the frame lays the inventory out";
    item->m_nFlags &= ~EGLevObjFlag_Visible;
    m_inventory->RecalcLayout();
    EXPECT_EQ(Posted(m_inventory), (Commands{u"empty", u"change"}));
    m_inventory->RecalcLayout();
    EXPECT_EQ(Posted(m_inventory), Commands{});
    item->m_nFlags |= EGLevObjFlag_Visible;
    m_inventory->RecalcLayout();
    const DWORD dwOneItem = m_inventory->m_dwItemHash;
    item->m_nFlags &= ~EGLevObjFlag_Visible;
    m_inventory->RecalcLayout();
    EXPECT_EQ(Posted(m_inventory), (Commands{u"change", u"empty", u"change"}));

    // A restored inventory takes its checksum from the block: its first pass finds no change, and the
    // pending flag is not restored, so emptying then sends no OnEmpty.
    item->m_nFlags |= EGLevObjFlag_Visible;
    CGUIInventoryDataBlock block;
    block.m_dwValue = dwOneItem;
    Tree<CGUIInventory3> restored(new CGUIInventory3);
    restored->m_nInventoryCategory = ITEMS;
    restored->m_rcArea = m_inventory->m_rcArea;
    HUDTest::AddMessage(restored->GetOnEmptyMsgArray(), u"empty");
    HUDTest::AddMessage(restored->GetOnChangeMsgArray(), u"change");
    restored->CreateMessageQueue();
    ASSERT_TRUE(restored->LoadDataBlock(&block));
    restored->SetLevelFrame(m_root);
    restored->RecalcLayout();
    EXPECT_EQ(Posted(restored.get()), Commands{});
    item->m_nFlags &= ~EGLevObjFlag_Visible;
    restored->RecalcLayout();
    EXPECT_EQ(Posted(restored.get()), Commands{u"change"});
}

TEST_F(InventoryTest, AFadingOutItemKeepsItsPlaceButCounts)
{
    std::vector<LevelTest::RecordingObject*> items = AddItems(2);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    const DWORD dwBoth = m_inventory->m_dwItemHash;
    items[0]->m_nFlags |= EGLevObjFlag_AlphaFadeOut;
    items[0]->SetPos(300, 300, 0);
    m_inventory->RecalcLayout();
    EXPECT_EQ(PosOf(items[0]).x, 300.0f) << "no cell, no move";
    EXPECT_EQ(PosOf(items[1]).x, 16.0f) << "the next item takes the first cell";
    EXPECT_EQ(m_inventory->m_dwItemHash, dwBoth);
}

TEST_F(InventoryTest, ListenerCodesAndBinding)
{
    HUDTest::AddMessage(m_inventory->GetOnChangeMsgArray(), u"change");
    m_inventory->SetLevelFrame(m_root);
    EXPECT_TRUE(m_level->IsRootFrameRenderOff());
    EXPECT_TRUE(m_vm->IsRootFrameInputOff());
    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
    EXPECT_EQ(Posted(m_inventory), Commands{u"change"});
    m_root->NotifyListeners(EGFrameCmd_ActiveFrameChanged, nullptr);
    m_root->NotifyListeners(EGFrameCmd_TargetVisible, nullptr);
    m_root->NotifyListeners(EGFrameCmd_ItemChanged, nullptr);
    EXPECT_EQ(Posted(m_inventory), Commands{});

    // Rebinding leaves the old frame: it no longer reaches the control.
    Held<CGLevelFrame> other(LevelTest::NewFrame(u"Other"));
    m_inventory->SetLevelFrame(other.get());
    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
    EXPECT_EQ(Posted(m_inventory), Commands{});

    // A control destroyed while bound has left its frame: telling the frame reaches nobody.
    m_inventory->SetLevelFrame(m_root);
    m_inventory->Clear();
    EXPECT_FALSE(m_level->IsRootFrameRenderOff()) << "the level draws its root frame again";
    m_inventory->SetLevelFrame(m_root);
    m_inventory->Release();
    m_inventory = nullptr;
    AddItem(u"late", ITEMS);
    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
}

TEST_F(InventoryTest, ACopyBoundToTheFrameItTookIsRegisteredOnce)
{
    m_inventory->SetLevelFrame(m_root);
    Tree<CGUIControl3> copy(m_inventory->Clone());
    auto* pCopy = static_cast<CGUIInventory3*>(copy.get());
    pCopy->CreateMessageQueue();
    HUDTest::AddMessage(pCopy->GetOnChangeMsgArray(), u"copy");
    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
    EXPECT_EQ(Posted(pCopy), Commands{}) << "the copy holds the frame but has not been bound to it";
    pCopy->SetLevelFrame(m_root);
    pCopy->SetLevelFrame(m_root);
    m_root->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
    EXPECT_EQ(Posted(pCopy), Commands{u"copy"});
}

// A copy from an inventory with a particle rect takes a clone of it in place of the one held; from an
// inventory without one, the one held stays.
TEST_F(InventoryTest, ACopyReplacesTheParticleRectOnlyWithAClone)
{
    m_inventory->EnablePSRect(true);
    CGUIPSRect3* own = m_inventory->GetPSRect();
    Tree<CGUIInventory3> plain(new CGUIInventory3);
    m_inventory->CopyFrom(plain.get());
    EXPECT_EQ(m_inventory->GetPSRect(), own);

    Tree<CGUIInventory3> effects(new CGUIInventory3);
    effects->EnablePSRect(true);
    effects->GetPSRect()->m_rcArea = CGRect(0, 0, 40, 40);
    m_inventory->CopyFrom(effects.get());
    CGUIPSRect3* copied = m_inventory->GetPSRect();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, effects->GetPSRect());
    EXPECT_EQ(copied->m_rcArea, CGRect(0, 0, 40, 40));
    EXPECT_EQ(Held<CGUIControl3>(copied->GetParent()).get(), m_inventory);
}

} // namespace

namespace
{

TEST_F(InventoryTest, AnUnlockedItemGetsItsEffectsWhichFollowIt)
{
    m_inventory->EnablePSRect(true);
    Held<CParticleSystem> sparks(GEParticle_CreateByClassID(EGParticleClass_General, nullptr));
    Held<CGUIPS3> placement(new CGUIPS3);
    placement->SetPS(sparks.get());
    ASSERT_TRUE(m_inventory->GetPSRect()->AddPlacement(placement.get()));
    CGPosPSList& running = m_inventory->GetPSRect()->GetRunningList();
    running.Clear();
    LevelTest::RecordingObject* locked = AddItem(u"locked", EGLevObjInventoryCategory_SilhouetteItems);
    locked->m_nUserExecFlags |= 1;
    LevelTest::RecordingObject* open = AddItem(u"open", ITEMS);
    m_inventory->SetLevelFrame(m_root);

    m_root->NotifyListeners(EGFrameCmd_ItemChanged, locked);
    EXPECT_EQ(running.GetCount(), 0);
    m_root->NotifyListeners(EGFrameCmd_ItemChanged, open);
    ASSERT_EQ(running.GetCount(), 1);
    EXPECT_EQ(running.FindByName(u"open_0"), 0);
    m_inventory->RecalcLayout();
    EXPECT_EQ(running.GetPos(0).x, PosOf(open).x);
    EXPECT_EQ(running.GetPos(0).y, PosOf(open).y);
}

TEST_F(InventoryTest, TheToolTipCountdownRestartsOnAnotherItemOnly)
{
    m_inventory->m_fToolTipDelay = 1.0f;
    std::vector<LevelTest::RecordingObject*> items = AddItems(2);
    m_inventory->SetLevelFrame(m_root);
    m_inventory->RecalcLayout();
    m_inventory->OnMouseMove(16, 16, 0);
    EXPECT_EQ(m_inventory->m_pToolTipObject, items[0]);
    EXPECT_EQ(m_inventory->m_strToolTipText.Compare(u"item0"), 0);
    EXPECT_EQ(m_inventory->m_vToolTipPos.y, 16.0f - CGUIInventory3::TOOLTIP_OFFSET);
    m_inventory->m_fToolTipTimer = 0.25f;
    m_inventory->OnMouseMove(18, 18, 0);
    EXPECT_EQ(m_inventory->m_fToolTipTimer, 0.25f) << "the same item";
    m_inventory->OnMouseMove(16, 49, 0);
    EXPECT_EQ(m_inventory->m_pToolTipObject, items[1]);
    EXPECT_EQ(m_inventory->m_fToolTipTimer, 1.0f);
    m_inventory->OnMouseLeave(0);
    EXPECT_EQ(m_inventory->m_pToolTipObject, nullptr);
    EXPECT_TRUE(m_inventory->m_strToolTipText.IsEmpty());
}

// Every mouse entry with a frame bound is consumed, hit or not; a frame-less inventory answers only
// its hit test.
TEST_F(InventoryTest, MouseInputIsConsumedOnlyWithAFrame)
{
    using Entry = int (CGUIControl3::*)(float, float, DWORD);
    const Entry entries[] = {&CGUIControl3::OnMouseMove, &CGUIControl3::OnLButtonDown,
                             &CGUIControl3::OnLButtonUp, &CGUIControl3::OnRButtonDown,
                             &CGUIControl3::OnRButtonUp};
    struct Case
    {
        bool frame;
        float x;
        int result;
    };
    const Case cases[] = {
        {false, 16, EGUIInputResult_Hit},
        {false, 500, 0},
        {true, 16, EGUIInputResult_Hit | EGUIInputResult_Consumed},
        {true, 500, EGUIInputResult_Consumed},
    };
    for (const Case& c : cases)
    {
        if (c.frame)
            m_inventory->SetLevelFrame(m_root);
        for (const Entry entry : entries)
            EXPECT_EQ((m_inventory->*entry)(c.x, 16, 0), c.result) << "frame " << c.frame << " at x " << c.x;
    }
}

} // namespace
