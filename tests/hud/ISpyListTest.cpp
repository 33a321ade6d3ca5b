// The I-spy list: its columns and rows, which objects are items, its change and empty messages, what it
// draws and how it passes mouse input on.

#include <gtest/gtest.h>

#include "HUDTestSupport.h"
#include "hud/GUIISpyList3.h"
#include "level/LevelObjectFactory.h"
#include "objects/TextStringLevelObject.h"

using namespace GE20;
using HUDTest::Commands;
using HUDTest::Posted;
using HUDTest::Tree;

namespace
{

// A text string of a fixed height whose rectangle is centred on its position; it counts how often it
// was asked to refresh its text and drawn.
class SizedText : public CGTextStringLevelObject
{
public:
    SizedText(const char16_t* pszName, float fHeight) : m_fHeight(fHeight)
    {
        m_strLocID.Assign(pszName);
        m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
    }
    void RefreshText() override { ++refreshes; }
    bool GetRect(CGRect* pRect, bool) override
    {
        pRect->Set(m_vPos.x - m_fTextWidth * 0.5f, m_vPos.y - m_fHeight * 0.5f,
                   m_vPos.x + m_fTextWidth * 0.5f, m_vPos.y + m_fHeight * 0.5f, 0.0f);
        return true;
    }
    bool Render(CGERenderer*) override
    {
        ++renders;
        return true;
    }

    int refreshes = 0;
    int renders = 0;

private:
    float m_fHeight;
};

class ISpyListTest : public HUDTest::HUDLevelTest
{
protected:
    void SetUp() override
    {
        HUDLevelTest::SetUp();
        m_list = new CGUIISpyList3;
        m_list->m_rcArea.Set(0, 0, 200, 100, 0);
        m_list->m_fTextWidth = 100.0f;
        m_list->CreateMessageQueue();
        HUDTest::AddMessage(m_list->GetOnEmptyMsgArray(), u"empty");
        HUDTest::AddMessage(m_list->GetOnChangeMsgArray(), u"change");
    }
    void TearDown() override
    {
        m_list->Clear();
        m_list->Release();
        HUDLevelTest::TearDown();
    }
    SizedText* AddText(IGLVCAPI* pHolder, const char16_t* pszName, float fHeight,
                       int nCategory = EGLevObjInventoryCategory_Default)
    {
        auto* pText = new SizedText(pszName, fHeight);
        pText->m_nInventoryCategory = nCategory;
        pHolder->AddObject(pText);
        pText->Release();
        return pText;
    }

    CGUIISpyList3* m_list = nullptr;
};

TEST_F(ISpyListTest, ColumnsFromAreaWidthAndMargin)
{
    struct Case
    {
        float fArea, fWidth, fMargin;
        int nColumns;
    };
    const Case cases[] = {
        {300, 100, 0, 3}, {310, 100, 5, 3}, {309, 100, 5, 2}, {50, 100, 0, 0}, {0, 0, 0, 0}, {100, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_list->m_rcArea.Set(0, 0, c.fArea, 50, 0);
        m_list->m_fTextWidth = c.fWidth;
        m_list->m_fTextMarginW = c.fMargin;
        EXPECT_EQ(m_list->GetColumnCount(), c.nColumns) << c.fArea << " " << c.fWidth << " " << c.fMargin;
    }
}

TEST_F(ISpyListTest, RowsStartBelowTheTallestItemMetSoFar)
{
    // Two columns; heights 20, 30, 20, 10, 10.
    SizedText* items[] = {AddText(m_root, u"a", 20), AddText(m_root, u"b", 30), AddText(m_root, u"c", 20),
                          AddText(m_root, u"d", 10), AddText(m_root, u"e", 10)};
    m_list->SetLevelFrame(m_root);
    m_list->RecalcLayout();
    const float expected[5][2] = {{50, 10}, {150, 15}, {50, 40}, {150, 35}, {50, 65}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(PosOf(items[i]).x, expected[i][0]) << i;
        EXPECT_EQ(PosOf(items[i]).y, expected[i][1]) << i;
        EXPECT_EQ(items[i]->m_fTextWidth, 100.0f);
        EXPECT_EQ(items[i]->refreshes, 1);
    }

    // Below one column every item has a row of its own.
    m_list->m_fTextWidth = 0.0f;
    m_list->RecalcLayout();
    EXPECT_EQ(PosOf(items[1]).x, 0.0f);
    EXPECT_EQ(PosOf(items[1]).y, 35.0f);
}

TEST_F(ISpyListTest, CategoryOneObjectsAndTextStringsAreItemsAndContainersAreOpened)
{
    SizedText* first = AddText(m_root, u"first", 10, EGLevObjInventoryCategory_TextItems);
    // A category-1 object that is no text string is an item too: it takes the next place (its
    // rectangle is 20 high) and keeps its own text settings.
    LevelTest::RecordingObject* plain = AddItem(u"plain", EGLevObjInventoryCategory_TextItems);
    plain->SetPos(500, 20, 0);
    Held<CGLevelObject> box(GELevel_CreateLevelObject(EGLevObjClass_Container));
    box->m_nInventoryCategory = EGLevObjInventoryCategory_TextItems;
    box->m_nFlags |= EGLevObjFlag_Visible;
    SizedText* inner1 = AddText(box.get(), u"inner1", 10);
    SizedText* inner2 = AddText(box.get(), u"inner2", 10);
    m_root->AddObject(box.get());
    SizedText* elsewhere = AddText(m_root, u"elsewhere", 10, EGLevObjInventoryCategory_InventoryItems);
    elsewhere->SetPos(20, 20, 0);
    m_list->SetLevelFrame(m_root);
    m_list->RecalcLayout();
    EXPECT_EQ(PosOf(first).x, 50.0f);
    EXPECT_EQ(PosOf(plain).x, 150.0f);
    EXPECT_EQ(PosOf(plain).y, 10.0f);
    EXPECT_EQ(PosOf(inner1).x, 50.0f);
    EXPECT_EQ(PosOf(inner1).y, 25.0f) << "the second row starts below the 20-high object";
    EXPECT_EQ(PosOf(inner2).x, 150.0f);
    EXPECT_EQ(PosOf(elsewhere).x, 20.0f) << "a text string of category 2 is not laid out";
    EXPECT_EQ(m_list->GetShownItemCount(), 4);

    // Drawn: the shown text strings and category-1 objects directly in the frame that end above the
    // area's bottom (the container draws its own children).
    CGERenderer renderer;
    elsewhere->SetPos(20, 150, 0);
    EXPECT_TRUE(m_list->Render(&renderer));
    EXPECT_EQ(first->renders, 1);
    EXPECT_EQ(plain->renders, 1);
    EXPECT_EQ(elsewhere->renders, 0) << "below the area";
    elsewhere->SetPos(20, 20, 0);
    m_list->Render(&renderer);
    EXPECT_EQ(elsewhere->renders, 1);
    box->Clear();
}

TEST_F(ISpyListTest, ContainersAreOpenedAsDeepAsTheyNest)
{
    // Twenty containers of category 1, each inside the one before, the last holding a text.
    Held<CGLevelObject> outer(GELevel_CreateLevelObject(EGLevObjClass_Container));
    CGLevelObject* holder = outer.get();
    for (int i = 0; i < 20; ++i)
    {
        holder->m_nInventoryCategory = EGLevObjInventoryCategory_TextItems;
        holder->m_nFlags |= EGLevObjFlag_Visible;
        if (i == 19)
            break;
        CGLevelObject* box = GELevel_CreateLevelObject(EGLevObjClass_Container);
        holder->AddObject(box);
        box->Release(); // held by its container
        holder = box;
    }
    SizedText* deep = AddText(holder, u"deep", 10);
    deep->SetPos(500, 500, 0);
    m_root->AddObject(outer.get());
    m_list->SetLevelFrame(m_root);
    m_list->RecalcLayout();
    EXPECT_EQ(PosOf(deep).x, 50.0f);
    EXPECT_EQ(PosOf(deep).y, 5.0f);
    outer->Clear();
}

TEST_F(ISpyListTest, ChangesAndEmptying)
{
    SizedText* item = AddText(m_root, u"cup", 10);
    item->m_nCounter = 3;
    m_list->SetLevelFrame(m_root);
    m_list->RecalcLayout(); // what every update does first
    EXPECT_EQ(Posted(m_list), Commands{u"change"});
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), Commands{});
    item->m_nCounter = 2;
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), Commands{u"change"});
    // The last item starts fading out: the checksum is 0 at once, while the item still shows.
    item->m_nFlags |= EGLevObjFlag_AlphaFadeOut;
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), (Commands{u"empty", u"change"}));
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), Commands{});
}

TEST_F(ISpyListTest, AShownCategoryOneObjectKeepsTheListFromEmptying)
{
    SizedText* text = AddText(m_root, u"cup", 10);
    LevelTest::RecordingObject* plain = AddItem(u"shell", EGLevObjInventoryCategory_TextItems);
    m_list->SetLevelFrame(m_root);
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), Commands{u"change"});
    // The text string goes; the other item still counts, so the list has changed but is not empty.
    text->m_nFlags &= ~EGLevObjFlag_Visible;
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), Commands{u"change"});
    EXPECT_EQ(m_list->GetShownItemCount(), 1);
    // Once it is hidden as well, the list is empty.
    plain->m_nFlags &= ~EGLevObjFlag_Visible;
    m_list->RecalcLayout();
    EXPECT_EQ(Posted(m_list), (Commands{u"empty", u"change"}));
    EXPECT_EQ(m_list->GetShownItemCount(), 0);
}

TEST_F(ISpyListTest, APressOnTheListIsConsumed)
{
    m_list->SetLevelFrame(m_root);
    EXPECT_EQ(m_list->OnLButtonDown(50, 50, 0), EGUIInputResult_Hit | EGUIInputResult_Consumed);
    EXPECT_EQ(m_list->OnLButtonDown(250, 50, 0), 0);
    EXPECT_EQ(m_list->OnLButtonUp(250, 50, 0), 0);
    EXPECT_EQ(m_list->OnMouseMove(50, 50, 0), EGUIInputResult_Hit);
}

} // namespace
