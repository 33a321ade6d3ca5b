// The inventory's tool-tip pane on the offscreen device with the ten-unit test font ("ten.fnt": every
// character 10 wide, lines 20 high): its half sizes are half the text's width and half the line
// height plus the stored margins, held within the int range.

#include <gtest/gtest.h>

#include <climits>

#include "gui/GUIDeviceTestSupport.h"
#include "hud/GUIInventory3.h"

using namespace GE20;

namespace
{

class InventoryToolTipPaneTest : public GUITest::GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_inventory = GUITest::Add(InsertWnd(u"wnd"), new CGUIInventory3);
        m_inventory->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
        m_inventory->m_rcArea.Set(0, 0, 100, 100, 0);
        CEditParamValue value;
        value.SetString(u"ten.fnt");
        ASSERT_TRUE(m_inventory->SetParam(u"m_strToolTipFontName", value));
        ASSERT_NE(m_inventory->GetToolTipFont(), nullptr);
    }
    // The tip of a hovered item whose countdown has run out, "item" (40 wide) at (50, 50).
    void ShowTip()
    {
        m_inventory->m_strToolTipText.Assign(u"item");
        m_inventory->m_pToolTipObject = this;
        m_inventory->m_nToolTipCategory = EGLevObjInventoryCategory_InventoryItems;
        m_inventory->m_fToolTipTimer = 0.0f;
        m_inventory->m_vToolTipPos = CGVector2(50, 50);
    }

    CGUIInventory3* m_inventory = nullptr;
};

// A pane whose left edge lies left of the area's is moved right, with the tip, until the two meet.
TEST_F(InventoryToolTipPaneTest, HalfSizesAreHeldWithinTheIntRange)
{
    const struct
    {
        int marginW;
        int marginH;
        float tipX;
    } cases[] = {
        {40, 2, 60.0f}, // half width 20 + 40: the pane starts at -10 and is moved by 10
        {INT_MAX, 2, 50.0f + (0.0f - (50.0f - static_cast<float>(INT_MAX)))}, // INT_MAX left of the tip
        {40, INT_MAX, 60.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.marginW << " " << c.marginH);
        m_inventory->m_nToolTipMarginW = c.marginW;
        m_inventory->m_nToolTipMarginH = c.marginH;
        ShowTip();
        EXPECT_TRUE(m_inventory->Render(m_renderer));
        EXPECT_EQ(m_inventory->m_vToolTipPos.x, c.tipX);
    }
}

} // namespace
