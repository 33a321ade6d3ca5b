// String lists with a font from the manager's cache: rows and their selection by the mouse, the keys
// and the game's operations, the record, copies and properties.

#include <gtest/gtest.h>

#include <climits>

#include "GUIDeviceTestSupport.h"
#include "core/WorkBudget.h"
#include "gui/GUIStrList3.h"
#include "platform/WinMessages.h"

using namespace GE20;
using namespace GUITest;

namespace
{

class GUIStrListTest : public GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_wnd = InsertWnd(u"wnd");
        // Made by the factory, a child of the window, with the ten-pixel font (lines 20 high).
        m_list = static_cast<CGUIStrList3*>(GEGUI_CreateControl(EGUIClassID_StrList));
        Add(m_wnd, m_list);
        m_list->m_strFontName.Assign(u"ten.fnt");
        m_list->UpdateFont();
        ASSERT_NE(m_list->GetFontRef(), nullptr);
    }

    std::vector<std::u16string> Rows(CGUIStrList3* list) const
    {
        std::vector<std::u16string> rows;
        for (int i = 0; i < list->GetStringCount(); ++i)
            rows.emplace_back(list->GetString(i));
        return rows;
    }

    CGUIWnd3* m_wnd = nullptr;
    CGUIStrList3* m_list = nullptr;
};

TEST_F(GUIStrListTest, ANewListHasFiveRowsAndIsFull)
{
    EXPECT_EQ(Rows(m_list), (std::vector<std::u16string>{u"String one", u"String two", u"String three",
                                                         u"String four", u"String five"}));
    EXPECT_EQ(m_list->GetSelected(), 0);
    EXPECT_EQ(std::u16string(m_list->GetSelectedString()), u"String one");
    EXPECT_FALSE(m_list->CanAddString());
    EXPECT_FALSE(m_list->AddString(u"six"));
    EXPECT_EQ(m_list->GetStringCount(), 5);
    EXPECT_TRUE(m_list->CanFocus());
    EXPECT_EQ(m_list->GetGUICtrlFlags(), EGUICtrlFlags_Visible | EGUICtrlFlags_WantUI);

    m_list->ClearStrings();
    EXPECT_FALSE(m_list->AddString(nullptr));
    EXPECT_TRUE(m_list->AddString(u"Ann"));
    EXPECT_EQ(Rows(m_list), std::vector<std::u16string>{u"Ann"});
}

TEST_F(GUIStrListTest, ClicksSelectTheRowUnderThePoint)
{
    // Rows 20 + 2 x 3 + 2 = 28 high from the top of the area, which lies at y 50 - 128 in the window.
    EXPECT_EQ(m_list->GetRowHeight(), 28.0f);
    m_list->m_vPos.Set(200, 50, 0);
    const float top = 50.0f - 128.0f;
    const struct
    {
        float y;
        int selected; // afterwards, starting from row 0
        int result;
    } clicks[] = {
        {top + 60.0f, 2, EGUIInputResult_Hit},  // 60 / 28 = 2.1
        {top, 0, EGUIInputResult_Hit},          // the top edge is row 0
        {top + 139.0f, 4, EGUIInputResult_Hit}, // the last row's bottom pixel
        {top + 141.0f, 0, EGUIInputResult_Hit}, // below the last row: the area, no row
        {top + 256.0f, 0, EGUIInputResult_Hit}, // the area's bottom edge
        {top + 257.0f, 0, 0},                   // outside the area
    };
    for (const auto& c : clicks)
    {
        m_list->SetSelected(0);
        EXPECT_EQ(m_list->OnLButtonDown(200, c.y, MK_LBUTTON), c.result) << c.y - top;
        EXPECT_EQ(m_list->GetSelected(), c.selected) << c.y - top;
    }

    // Through the window: the press reaches the list as its nearest child.
    m_list->SetSelected(0);
    m_wnd->OnLButtonDown(200, top + 100.0f, MK_LBUTTON);
    EXPECT_EQ(m_list->GetSelected(), 3);

    // Rows of a negative height (a border count read from a file) count upwards: a point just below
    // the top is row 0 all the same.
    m_list->m_nBorderLinesCount = -12;
    EXPECT_EQ(m_list->GetRowHeight(), -2.0f);
    m_list->SetSelected(3);
    m_list->OnLButtonDown(200, top + 1.0f, MK_LBUTTON);
    EXPECT_EQ(m_list->GetSelected(), 0);
    m_list->m_nBorderLinesCount = 3;

    // Without a font nothing is selected: a click is a hit and changes nothing.
    Tree<CGUIStrList3> plain(new CGUIStrList3);
    EXPECT_EQ(plain->OnLButtonDown(0, 0, MK_LBUTTON), EGUIInputResult_Hit);
    EXPECT_EQ(plain->OnLButtonDown(0, -100, MK_LBUTTON), EGUIInputResult_Hit);
    EXPECT_EQ(plain->GetSelected(), 0);
}

TEST_F(GUIStrListTest, UpAndDownStayWithinTheRows)
{
    const struct
    {
        int rows, from;
        UINT key;
        int to, answer;
    } keys[] = {
        {5, 2, VK_UP, 1, 1},         {5, 0, VK_UP, 0, 1},
        {5, 2, VK_DOWN, 3, 1},       {5, 4, VK_DOWN, 4, 1},
        {5, 9, VK_UP, 8, 1},         {5, 9, VK_DOWN, 4, 1},
        {5, 2, VK_LEFT, 2, 0},       {5, 2, VK_RETURN, 2, 0},
        {5, -3, VK_DOWN, -2, 1}, // a selection read from a file below 0 moves on by one
        {5, INT_MAX, VK_DOWN, 4, 1}, {5, INT_MIN, VK_UP, 0, 1},
        {0, 0, VK_DOWN, -1, 1}, // not above the last row: on an empty list no row
        {0, -1, VK_UP, 0, 1},        {0, 0, VK_UP, 0, 1},
    };
    for (const auto& k : keys)
    {
        m_list->ClearStrings();
        for (int i = 0; i < k.rows; ++i)
            m_list->AddString(u"row");
        m_list->m_nSelected = k.from;
        EXPECT_EQ(m_list->OnKeyDown(k.key, 1), k.answer) << k.rows << " " << k.from << " " << k.key;
        EXPECT_EQ(m_list->GetSelected(), k.to) << k.rows << " " << k.from << " " << k.key;
    }
    m_list->OnKeyDown(VK_DOWN, 1);
    EXPECT_EQ(m_list->GetSelected(), -1);
    EXPECT_EQ(m_list->GetSelectedString(), nullptr); // no row on an empty list
    EXPECT_EQ(m_list->OnChar(u'a', 1), 0);
}

TEST_F(GUIStrListTest, WindowsFillTheListAndReadTheSelectionBack)
{
    m_list->ClearStrings();
    for (const char16_t* name : {u"Ann", u"Bob", u"Cid"})
        ASSERT_TRUE(m_list->AddString(name));
    const struct
    {
        int index, selected;
    } selections[] = {{7, 2}, {-4, 0}, {1, 1}, {3, 2}};
    for (const auto& s : selections)
    {
        m_list->SetSelected(s.index);
        EXPECT_EQ(m_list->GetSelected(), s.selected) << s.index;
    }

    EXPECT_TRUE(m_list->SelectString(u"Bob"));
    EXPECT_EQ(std::u16string(m_list->GetSelectedString()), u"Bob");
    EXPECT_FALSE(m_list->SelectString(u"bob")); // unit by unit: no row, the selection stays
    EXPECT_FALSE(m_list->SelectString(nullptr));
    EXPECT_EQ(m_list->GetSelected(), 1);
    m_list->m_nSelected = -1;
    EXPECT_EQ(m_list->GetSelectedString(), nullptr);

    // "Max string count" fills the list to its new size for the editor.
    CEditParamValue value;
    value.SetInt(3);
    ASSERT_TRUE(m_list->SetParam(u"m_nMaxStrCount", value));
    EXPECT_EQ(Rows(m_list), (std::vector<std::u16string>{u"Tov. Bodkin", u"Tov. Bodkin", u"Tov. Bodkin"}));
    EXPECT_EQ(m_list->GetSelected(), 0);

    // A copy has the look and the font, and the rows of a new list.
    Tree<CGUIControl3> clone(m_list->Clone());
    auto* copy = static_cast<CGUIStrList3*>(clone.get());
    EXPECT_EQ(Rows(copy).size(), 5u);
    EXPECT_EQ(std::u16string(copy->GetString(0)), u"String one");
    EXPECT_EQ(copy->GetFontRef(), m_list->GetFontRef());
    EXPECT_EQ(copy->m_nMaxStrCount, 3);

    // A count past the work budget (a row takes a unit and one for each unit of its text) fills the
    // rows the budget holds, where filling 2^31 - 1 rows would hold the editor for good.
    value.SetInt(INT_MAX);
    ASSERT_TRUE(m_list->SetParam(u"m_nMaxStrCount", value));
    const int nRows = static_cast<int>(CGWorkBudget::UNITS / 12);
    EXPECT_EQ(m_list->GetStringCount(), nRows);
    EXPECT_EQ(std::u16string(m_list->GetString(nRows - 1)), u"Tov. Bodkin");
    EXPECT_EQ(m_list->m_nMaxStrCount, INT_MAX);
}

TEST_F(GUIStrListTest, RecordReadsBackByteForByteWithoutTheRows)
{
    m_list->SetID(u"players");
    m_list->m_rcListArea = CGRect(-50, -20, 150, 180, 0.5f);
    m_list->m_dwFontColor = 0xFF102030;
    m_list->m_dwFontShadowColor = 0x80405060;
    m_list->m_dwFontTextParams = 0x41;
    m_list->m_nMaxStrCount = 7;
    m_list->m_nBorderLinesCount = 2;
    m_list->m_dwSelBorderColors_0 = 0xFF010203;
    m_list->m_dwSelBorderColors_1 = 0xFF040506;
    m_list->m_dwSelBorderColors_2 = 0xFF070809;
    m_list->ClearStrings();
    m_list->AddString(u"Ann");
    m_list->m_nSelected = 3; // kept as stored, whatever the rows

    std::string bytes;
    auto* loaded = static_cast<CGUIStrList3*>(Reload(m_list, m_wnd, &bytes));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_rcListArea, m_list->m_rcListArea);
    EXPECT_EQ(loaded->m_nSelected, 3);
    EXPECT_EQ(loaded->m_dwSelBorderColors_2, 0xFF070809u);
    EXPECT_EQ(loaded->GetFontRef(), m_list->GetFontRef()); // resolved on load
    EXPECT_EQ(loaded->GetStringCount(), 5);                // the constructor's rows
    std::string again;
    Reload(loaded, m_wnd, &again);
    EXPECT_EQ(again, bytes);
}

TEST_F(GUIStrListTest, PropertyTable)
{
    EXPECT_EQ(m_list->GetParamCount(), 19 + 12);
    EXPECT_EQ(std::u16string(m_list->GetParamName(19)), u"StrList properties");
    EXPECT_EQ(std::u16string(m_list->GetParamName(30)), u"__StrList properties");
    EXPECT_EQ(std::u16string(m_list->GetParamDisplayName(u"m_dwSelBorderColors_2")), u"SelBorderColor 3");
    EXPECT_EQ(m_list->GetFlagCount(u"m_dwFontTextParams"), 14);

    CEditParamValue value;
    value.SetInt(0x44); // the text parameters take an int as well as flags
    EXPECT_TRUE(m_list->SetParam(u"m_dwFontTextParams", value));
    EXPECT_EQ(m_list->m_dwFontTextParams, 0x44u);
    EXPECT_FALSE(m_list->SetParam(u"m_dwFontColor", value)); // a colour only as a colour
    EXPECT_FALSE(m_list->SetParam(u"m_rcListArea", value));
    value.SetColorARGB(0x80FF0000);
    EXPECT_TRUE(m_list->SetParam(u"m_dwSelBorderColors_1", value));
    EXPECT_EQ(m_list->m_dwSelBorderColors_1, 0x80FF0000u);
    ASSERT_TRUE(m_list->GetParam(u"m_dwFontTextParams", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);

    // An unknown font name keeps the font.
    CGImgFontR* font = m_list->GetFontRef();
    value.SetString(u"missing.fnt");
    ASSERT_TRUE(m_list->SetParam(u"m_strFontName", value));
    EXPECT_EQ(m_list->GetFontRef(), font);
}

} // namespace
