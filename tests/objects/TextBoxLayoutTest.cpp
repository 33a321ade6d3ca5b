// The text box layout shared by the balloon and the text message: the text width's floor, the frame
// and text rectangles from margins, text and icon, and the icon's placement.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objects/ActiveRectLevelObject.h"
#include "objects/TextBoxLevelObject.h"
#include "render/FontRenderTestFixture.h"

using namespace GE20;

namespace
{

// The shared layout alone, without the drawing of either owner.
class CTextBox final : public CGTextBoxLevelObject
{
public:
    CTextBox() : CGTextBoxLevelObject(u"box_", CGVector3()) {}
};

// An icon of a given rectangle about its origin, placed where the layout puts it.
class CIcon final : public CGActiveRectLevelObject
{
public:
    explicit CIcon(const CGRect& rc) { m_rcActiveRect = rc; }
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
};

// Three words of ten 10-unit characters: three lines at a width of 100, 20 units each.
constexpr const char16_t* THREE_LINES = u"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC";

void ExpectRect(const CGRect& rc, float l, float t, float r, float b)
{
    EXPECT_FLOAT_EQ(rc.left, l);
    EXPECT_FLOAT_EQ(rc.top, t);
    EXPECT_FLOAT_EQ(rc.right, r);
    EXPECT_FLOAT_EQ(rc.bottom, b);
}

class TextBoxLayoutTest : public FontTest::FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_box = new CTextBox;
        m_box->SetFont(MakeFont(FontTest::TenPixelFont())); // lines 20 high
        m_box->m_fBorderMarginH = 10.0f;
        m_box->m_fBorderMarginV = 10.0f;
    }
    void TearDown() override
    {
        m_box->Clear();
        m_box->Release();
        FontRendererTest::TearDown();
    }
    CTextBox* m_box = nullptr;
};

TEST_F(TextBoxLayoutTest, SizesTheFrameAroundTheText)
{
    ASSERT_TRUE(m_box->LayoutText(THREE_LINES));
    EXPECT_EQ(m_box->GetTextBlock().GetLineCount(), 3);
    ExpectRect(m_box->GetFrameRect(), -60.0f, -40.0f, 60.0f, 40.0f);
    ExpectRect(m_box->GetTextRect(), -50.0f, -40.0f, 50.0f, 40.0f);

    // A second layout replaces the lines rather than adding to them.
    ASSERT_TRUE(m_box->LayoutText(THREE_LINES));
    EXPECT_EQ(m_box->GetTextBlock().GetLineCount(), 3);
}

TEST_F(TextBoxLayoutTest, NarrowTextWidthLaysOutAtTheFloor)
{
    for (float fWidth : {40.0f, -5.0f})
    {
        m_box->m_fTextWidth = fWidth;
        m_box->LayoutText(THREE_LINES);
        EXPECT_FLOAT_EQ(m_box->m_fTextWidth, 100.0f) << fWidth;
        EXPECT_FLOAT_EQ(m_box->GetFrameRect().GetWidth(), 120.0f) << fWidth;
    }
    // A width that is no number is not below the floor: it stays as stored and the box has no width.
    m_box->m_fTextWidth = std::numeric_limits<float>::quiet_NaN();
    m_box->LayoutText(THREE_LINES);
    EXPECT_TRUE(std::isnan(m_box->m_fTextWidth));
    EXPECT_TRUE(std::isnan(m_box->GetFrameRect().GetWidth()));
}

TEST_F(TextBoxLayoutTest, IconSitsLeftOfTheTextCentredOnTheBox)
{
    auto* pIcon = new CIcon(CGRect(10.0f, 20.0f, 40.0f, 70.0f)); // 30 x 50, off its origin
    pIcon->SetRawPos(123.0f, 45.0f, 6.0f);
    m_box->SetIcon(pIcon);
    pIcon->Release();
    m_box->m_fIconMargin = 5.0f;

    m_box->LayoutText(THREE_LINES);
    // 100 text + 2 x 10 margins + 5 gap + 30 icon; the text (60) is higher than the icon (50).
    ExpectRect(m_box->GetFrameRect(), -77.5f, -40.0f, 77.5f, 40.0f);
    EXPECT_FLOAT_EQ(m_box->GetTextRect().left - m_box->GetFrameRect().left, 45.0f);
    EXPECT_FLOAT_EQ(m_box->GetTextRect().GetWidth(), 100.0f);

    CGRect rcIcon;
    ASSERT_TRUE(pIcon->GetRect(&rcIcon, false));
    ExpectRect(rcIcon, -67.5f, -25.0f, -37.5f, 25.0f);
    EXPECT_EQ(pIcon->GetParentObject(), m_box);
}

TEST_F(TextBoxLayoutTest, IconHigherThanTheTextSetsTheHeight)
{
    auto* pIcon = new CIcon(CGRect(0.0f, 0.0f, 20.0f, 90.0f));
    m_box->SetIcon(pIcon);
    pIcon->Release();

    m_box->LayoutText(u"A");
    ExpectRect(m_box->GetFrameRect(), -70.0f, -55.0f, 70.0f, 55.0f); // 100 + 2 x 10 + 20 across
}

TEST_F(TextBoxLayoutTest, WithoutFontOrTextTheBoxIsTheMargins)
{
    m_box->LayoutText(nullptr);
    ExpectRect(m_box->GetFrameRect(), -60.0f, -10.0f, 60.0f, 10.0f);
    m_box->SetFont(nullptr);
    m_box->LayoutText(THREE_LINES);
    EXPECT_EQ(m_box->GetTextBlock().GetLineCount(), 0);
    ExpectRect(m_box->GetFrameRect(), -60.0f, -10.0f, 60.0f, 10.0f);
}

} // namespace
