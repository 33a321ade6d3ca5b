// Edit strings with a font from the manager's cache (glyphs for the codes 32 to 126 only): typing
// within the font and the maximum, Backspace and Enter, the caret's place, the focus mark, texts from
// the string table, the record, copies and properties.

#include <gtest/gtest.h>

#include <climits>

#include "GUIDeviceTestSupport.h"
#include "gui/GUIEditString3.h"
#include "platform/WinMessages.h"
#include "render/ImgFontR.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// The flags word of a key message: the repeat count in the low half, the key data in the high half.
constexpr UINT Keys(UINT count, UINT data = 0)
{
    return (data << 16) | count;
}

class GUIEditStringTest : public GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_wnd = InsertWnd(u"wnd");
        m_edit = static_cast<CGUIEditString3*>(GEGUI_CreateControl(EGUIClassID_EditString));
        Add(m_wnd, m_edit);
        m_edit->SetID(u"name");
        m_edit->m_strFontName.Assign(u"ten.fnt");
        ASSERT_TRUE(m_edit->UpdateFont());
    }

    void Type(const std::u16string& text)
    {
        for (char16_t ch : text)
            EXPECT_EQ(m_edit->OnChar(ch, Keys(1)), 1);
    }
    std::u16string Text() const { return m_edit->GetText(); }

    CGUIWnd3* m_wnd = nullptr;
    CGUIEditString3* m_edit = nullptr;
};

TEST_F(GUIEditStringTest, TypingKeepsToTheFontAndTheMaximum)
{
    m_edit->m_nMaxChars = 3;
    Type(u"abcd");
    EXPECT_EQ(Text(), u"abc");

    const struct
    {
        const char16_t* before;
        UINT code, count;
        const char16_t* after;
    } chars[] = {
        {u"", u'x', 3, u"xxx"},     // the repeat count
        {u"ab", u'x', 5, u"abxxx"}, // stops at the maximum
        {u"ab", 0xE9, 3, u"ab"},    // no glyph: dropped with its repeats
        {u"ab", VK_BACK, 1, u"ab"}, // control characters have no glyph
        {u"ab", u'~', 1, u"ab~"},   // the last glyph
        {u"ab", 0x10041, 1, u"ab"}, // no UTF-16 unit
        {u"ab", u'x', 0, u"ab"},    // a repeat count of 0
    };
    m_edit->m_nMaxChars = 5;
    for (const auto& c : chars)
    {
        m_edit->m_strText.Assign(c.before);
        EXPECT_EQ(m_edit->OnChar(c.code, Keys(c.count)), 1) << c.code;
        EXPECT_EQ(Text(), c.after) << c.code;
    }

    // Lowering the maximum later does not shorten the text.
    CEditParamValue value;
    value.SetInt(2);
    ASSERT_TRUE(m_edit->SetParam(u"m_nMaxChars", value));
    EXPECT_EQ(Text(), u"ab");
    m_edit->m_strText.Assign(u"abc");
    Type(u"d");
    EXPECT_EQ(Text(), u"abc");

    // Without a font typing is ignored and still answered.
    Tree<CGUIEditString3> plain(new CGUIEditString3);
    EXPECT_EQ(plain->OnChar(u'a', Keys(1)), 1);
    EXPECT_EQ(std::u16string(plain->GetText()), u"");
}

TEST_F(GUIEditStringTest, BackspaceRemovesAndEnterPostsKeyReturn)
{
    m_edit->m_strText.Assign(u"ab");
    EXPECT_EQ(m_edit->OnKeyDown(VK_BACK, Keys(5)), 1);
    EXPECT_EQ(Text(), u"");
    m_edit->m_strText.Assign(u"abc");
    EXPECT_EQ(m_edit->OnKeyDown(VK_BACK, Keys(1)), 1);
    EXPECT_EQ(Text(), u"ab");

    RecordingHandler handler(1);
    handler.Attach(m_edit);
    EXPECT_EQ(m_edit->OnKeyDown(VK_RETURN, Keys(1, 0x1C)), 0); // the key goes on up
    EXPECT_EQ(m_edit->OnKeyDown(VK_ESCAPE, Keys(1)), 0);
    EXPECT_EQ(m_edit->OnKeyDown(u'A', Keys(1)), 0);
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"name", c_nGUIMsg3_KeyReturn, EGUISysCmd3_None, u"", 0x1C}));
    EXPECT_EQ(Text(), u"ab");
    handler.Detach();

    // Keys reach it through the window that focused it.
    m_wnd->OnActivate();
    ASSERT_EQ(m_wnd->GetFocusChild(), m_edit);
    m_wnd->OnChar(u'c', Keys(2));
    EXPECT_EQ(Text(), u"abcc");
}

TEST_F(GUIEditStringTest, CaretStandsBehindTheTextAsTheAnchorsSay)
{
    const struct
    {
        const char16_t* text;
        DWORD params;
        int width;
        CGVector2 caret;
    } cases[] = {
        {u"abcd", 0, 40, CGVector2(41, 0)},
        {u"abcd", EGFontTextParam_HCenter, 40, CGVector2(20, 0)}, // 41 halved down
        {u"abcd", EGFontTextParam_Right, 40, CGVector2(1, 0)},    // the text ends at the anchor
        {u"abcd", EGFontTextParam_DrawStroke4, 40, CGVector2(43, 0)},
        {u"abcd", EGFontTextParam_DrawStroke8 | EGFontTextParam_HCenter, 40, CGVector2(21, 0)},
        {u"abcd", EGFontTextParam_VCenter, 40, CGVector2(41, -10)}, // up by half the line height
        {u"", EGFontTextParam_DrawStroke4, 0, CGVector2(1, 0)},     // no stroke without text
        {u"", EGFontTextParam_HCenter, 0, CGVector2(0, 0)},
        // An advance at the end of the int range holds the caret there.
        {u"abcd", 0, INT_MAX, CGVector2(2147483647.0f, 0)},
        {u"abcd", EGFontTextParam_DrawStroke4, INT_MAX, CGVector2(2147483647.0f, 0)},
        {u"abcd", EGFontTextParam_HCenter, INT_MAX, CGVector2(1073741823.0f, 0)},
    };
    for (const auto& c : cases)
    {
        m_edit->m_strText.Assign(c.text);
        m_edit->m_dwFontTextParams = c.params;
        EXPECT_EQ(m_edit->GetCaretOffset(c.width), c.caret) << Utf16ToUtf8(c.text) << " " << c.params;
    }

    // A new control draws its caret before any focus call; the focus calls switch it.
    Tree<CGUIEditString3> fresh(new CGUIEditString3);
    EXPECT_TRUE(fresh->IsFocused());
    fresh->OnKillFocus();
    EXPECT_FALSE(fresh->IsFocused());
    fresh->OnSetFocus();
    EXPECT_TRUE(fresh->IsFocused());
    EXPECT_TRUE(fresh->CanFocus());
}

TEST_F(GUIEditStringTest, TextsFromTheStringTableAreCutToTheMaximum)
{
    m_edit->m_nMaxChars = 5;
    EXPECT_TRUE(m_edit->SetText(u"Greeting")); // "Hello there"
    EXPECT_EQ(Text(), u"Hello");
    EXPECT_TRUE(m_edit->SetText(u"Hi")); // not a key: the key itself
    EXPECT_EQ(Text(), u"Hi");
    EXPECT_TRUE(m_edit->SetText(m_edit->GetText())); // its own text as the key
    EXPECT_EQ(Text(), u"Hi");

    // Outside a window nothing answers: an empty text.
    Tree<CGUIEditString3> orphan(new CGUIEditString3);
    orphan->m_strText.Assign(u"old");
    EXPECT_FALSE(orphan->SetText(u"Greeting"));
    EXPECT_EQ(std::u16string(orphan->GetText()), u"");

    // Clear keeps the text and the font name and drops the font.
    Tree<CGUIControl3> clone(m_edit->Clone());
    auto* copy = static_cast<CGUIEditString3*>(clone.get());
    EXPECT_EQ(std::u16string(copy->GetText()), u"Hi");
    EXPECT_EQ(copy->GetFontRef(), m_edit->GetFontRef());
    copy->Clear();
    EXPECT_EQ(std::u16string(copy->GetText()), u"Hi");
    EXPECT_EQ(std::u16string(copy->m_strFontName.GetText()), u"ten.fnt");
    EXPECT_EQ(copy->GetFontRef(), nullptr);
}

TEST_F(GUIEditStringTest, RecordLeavesOutTheTextAndTheFocus)
{
    m_edit->SetTextArea(CGRect(-60, -12, 60, 12, 0.25f));
    m_edit->m_dwFontColor = 0xFF203040;
    m_edit->m_dwFontShadowColor = 0xFF000001;
    m_edit->m_dwFontTextParams = 0x402;
    m_edit->m_nMaxChars = 12;
    m_edit->m_strText.Assign(u"typed");
    m_edit->OnKillFocus();

    std::string bytes;
    auto* loaded = static_cast<CGUIEditString3*>(Reload(m_edit, m_wnd, &bytes));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTextArea(), m_edit->GetTextArea());
    EXPECT_EQ(loaded->m_nMaxChars, 12);
    EXPECT_EQ(loaded->m_dwFontTextParams, 0x402u);
    EXPECT_EQ(std::u16string(loaded->GetText()), u"");
    EXPECT_TRUE(loaded->IsFocused());
    EXPECT_NE(loaded->GetFontRef(), nullptr);
    std::string again;
    Reload(loaded, m_wnd, &again);
    EXPECT_EQ(again, bytes);

    // Hits on the area, edges included, at the control's z.
    loaded->m_vPos.Set(100, 100, 0.5f);
    float depth = 0.0f;
    EXPECT_TRUE(loaded->HitTest(160, 112, &depth));
    EXPECT_EQ(depth, 0.5f);
    EXPECT_FALSE(loaded->HitTest(161, 100, &depth));
    CGRect bounds;
    ASSERT_TRUE(loaded->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(40, 88, 160, 112, 0.25f));
}

TEST_F(GUIEditStringTest, PropertyTable)
{
    EXPECT_EQ(m_edit->GetParamCount(), 19 + 8);
    EXPECT_EQ(std::u16string(m_edit->GetParamName(19)), u"Edit string properties");
    EXPECT_EQ(std::u16string(m_edit->GetParamName(26)), u"__Edit string properties");
    EXPECT_EQ(std::u16string(m_edit->GetParamDisplayName(u"m_nMaxChars")), u"Max Chars");
    EXPECT_EQ(m_edit->GetFlagCount(u"m_dwFontTextParams"), 14);
    EXPECT_EQ(m_edit->GetFlagCount(u"m_nGUICtrlFlags"), 6);

    CEditParamValue value;
    value.SetRect(CGRect(1, 2, 3, 4, 5));
    ASSERT_TRUE(m_edit->SetParam(u"m_rcTextArea", value));
    EXPECT_EQ(m_edit->GetTextArea(), CGRect(1, 2, 3, 4, 5));
    EXPECT_FALSE(m_edit->SetParam(u"m_nMaxChars", value));
    value.SetString(u"missing.fnt");
    CGImgFontR* font = m_edit->GetFontRef();
    ASSERT_TRUE(m_edit->SetParam(u"m_strFontName", value));
    EXPECT_EQ(m_edit->GetFontRef(), font); // an unknown name keeps the font
    EXPECT_FALSE(m_edit->UpdateFont());
    ASSERT_TRUE(m_edit->GetParam(u"m_dwFontColor", value));
    EXPECT_EQ(value.m_nType, EGParamType_Color);
}

} // namespace
