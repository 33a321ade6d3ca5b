// Static texts and black bars with a real font from the manager's cache: wrapping, the sources of the
// text, the back rectangle, hits, records, copies and properties; the bar's layout, its fading over
// time and the times read from a file.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "GUIDeviceTestSupport.h"
#include "core/GRecord.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"
#include "render/ExpRecordBytes.h"
#include "render/ImgFontR.h"

using namespace GE20;
using namespace GUITest;
using ExpRecordTest::Bytes;

namespace
{

// 150 characters of ten-pixel words: two lines in the bar's default width.
const char16_t* const kLongText =
    u"abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi "
    u"abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi";

class GUITextTest : public GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_wnd = InsertWnd(u"wnd");
    }

    // A control of the class made by the factory, a child of the window, with the ten-pixel font.
    template <class T> T* AddText(int nCLSID)
    {
        auto* text = static_cast<T*>(GEGUI_CreateControl(nCLSID));
        Add(m_wnd, text);
        text->m_strFontName.Assign(u"ten.fnt");
        text->UpdateFont();
        EXPECT_NE(text->GetFontRef(), nullptr);
        return text;
    }

    CGUIControl3* Reload(CGUIControl3* control, std::string* pBytes = nullptr)
    {
        return GUIDeviceTest::Reload(control, m_wnd, pBytes);
    }

    // A text for the bar as the level sends it: command-string data naming the text.
    static bool Show(CGUIBlackBar3* bar, const char16_t* text)
    {
        Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
        data->m_strCmd.Assign(text);
        return bar->OnChanelCmd(data.get());
    }

    CGUIWnd3* m_wnd = nullptr;
};

TEST_F(GUITextTest, WrapWidthFollowsTheAreaButNotBelowEight)
{
    auto* text = AddText<CGUIStaticText3>(EGUIClassID_StaticText);
    EXPECT_EQ(text->GetTextBlock().GetWrapWidth(), 256.0f); // the default area
    text->SetTextArea(CGRect(0, 0, 5, 100));
    EXPECT_EQ(text->GetTextBlock().GetWrapWidth(), 8.0f);
    // A width that is not a number is not 8 or less: the area's width stands.
    text->SetTextArea(CGRect(0, 0, std::numeric_limits<float>::quiet_NaN(), 100));
    EXPECT_TRUE(std::isnan(text->GetTextBlock().GetWrapWidth()));
    text->SetTextArea(CGRect(0, 0, 100, 100));
    text->m_strTextID.Assign(u"aaaa bbbb cccc");
    ASSERT_TRUE(text->SetText(u"aaaa bbbb cccc"));
    EXPECT_EQ(text->GetTextBlock().GetLineCount(), 2);
    EXPECT_EQ(text->GetTextHeight(), 40);

    Tree<CGUIControl3> clone(text->Clone());
    auto* copy = static_cast<CGUIStaticText3*>(clone.get());
    EXPECT_EQ(copy->GetTextBlock().GetWrapWidth(), 100.0f);
    EXPECT_EQ(copy->GetTextBlock().GetLineCount(), 2); // wrapped anew with the shared font
    EXPECT_EQ(copy->GetFontRef(), text->GetFontRef());
    EXPECT_EQ(std::u16string(copy->GetText()), u"aaaa bbbb cccc");
}

TEST_F(GUITextTest, TheLastSourceOfTextWins)
{
    auto* text = AddText<CGUIStaticText3>(EGUIClassID_StaticText);
    CEditParamValue value;
    value.SetString(u"Greeting");
    ASSERT_TRUE(text->SetParam(u"m_strTextID", value));
    EXPECT_EQ(std::u16string(text->GetText()), u"Hello there"); // the string table's text

    // A key given to SetText shows its text; the text id stays, so setting the font shows it again.
    ASSERT_TRUE(text->SetText(u"Other words"));
    EXPECT_EQ(std::u16string(text->GetText()), u"Other words");
    value.SetString(u"ten.fnt");
    ASSERT_TRUE(text->SetParam(u"m_strFontName", value));
    EXPECT_EQ(std::u16string(text->GetText()), u"Hello there");

    // Literal texts add up below one another until the text is cleared.
    text->ClearText();
    ASSERT_TRUE(text->SetPlainText(u"first"));
    ASSERT_TRUE(text->SetPlainText(u"second"));
    EXPECT_EQ(std::u16string(text->GetText()), u"first\nsecond\n");
    EXPECT_EQ(text->GetTextBlock().GetLineCount(), 2);

    // Command-string data shows the text of its command key.
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"Greeting");
    EXPECT_TRUE(text->OnChanelCmd(data.get()));
    EXPECT_EQ(std::u16string(text->GetText()), u"Hello there");

    // An empty text wraps nothing; a font name the manager does not know keeps the font.
    EXPECT_FALSE(text->SetText(u""));
    EXPECT_EQ(text->GetTextBlock().GetLineCount(), 0);
    CGImgFontR* font = text->GetFontRef();
    value.SetString(u"missing.fnt");
    ASSERT_TRUE(text->SetParam(u"m_strFontName", value));
    EXPECT_EQ(text->GetFontRef(), font);

    // Not linked to a window: no font and no text.
    Tree<CGUIStaticText3> orphan(new CGUIStaticText3);
    orphan->m_strFontName.Assign(u"ten.fnt");
    orphan->UpdateFont();
    EXPECT_EQ(orphan->GetFontRef(), nullptr);
    EXPECT_FALSE(orphan->SetText(u"Greeting"));
    EXPECT_EQ(std::u16string(orphan->GetText()), u"");
    EXPECT_EQ(orphan->GetTextHeight(), 0);
}

TEST_F(GUITextTest, BackRectangleAndHits)
{
    auto* text = AddText<CGUIStaticText3>(EGUIClassID_StaticText);
    text->m_dwFontTextParams = EGFontTextParam_HCenter;
    text->SetTextArea(CGRect(100, 50, 300, 90));
    ASSERT_TRUE(text->SetText(u"abcd"));
    // The widest line (40) sets the right edge, whatever the anchor; the margins grow it all round.
    EXPECT_EQ(text->GetBackRect(), CGRect(96, 46, 144, 94));
    text->ClearText();
    EXPECT_EQ(text->GetBackRect(), CGRect(96, 46, 304, 94)); // no lines: the whole area

    text->m_vPos.Set(10, 20, 0.5f);
    float depth = 0;
    EXPECT_TRUE(text->HitTest(110, 70, &depth)); // the area's corner, edges included
    EXPECT_EQ(depth, 0.5f);
    EXPECT_TRUE(text->HitTest(310, 110, &depth));
    EXPECT_FALSE(text->HitTest(310.5f, 110, &depth));
    CGRect bounds;
    ASSERT_TRUE(text->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(110, 70, 310, 110, 0));
}

TEST_F(GUITextTest, RecordReadsTheSameFieldsWhateverItsVersion)
{
    auto* text = AddText<CGUIStaticText3>(EGUIClassID_StaticText);
    text->SetID(u"label");
    text->SetTextArea(CGRect(0, 0, 100, 40, 0.25f));
    text->m_strTextID.Assign(u"Greeting");
    text->m_dwFontColor = 0xFF102030;
    text->m_dwFontShadowColor = 0x80000000;
    text->m_dwFontTextParams = 0x402;
    text->m_dwBackColor = 0x40FFFFFF;
    text->m_blDrawBack = true;
    text->m_nBackMarginH = 6;
    text->m_nBackMarginV = -2;
    text->m_blShowRect = true;
    std::string bytes;
    CGUIControl3* loaded = Reload(text, &bytes);
    ASSERT_NE(loaded, nullptr);
    const std::string part = Bytes()
                                 .Int(1)
                                 .Float(0)
                                 .Float(0)
                                 .Float(100)
                                 .Float(40)
                                 .Float(0.25f)
                                 .Str(u"ten.fnt")
                                 .Str(u"Greeting")
                                 .Int(static_cast<std::int32_t>(0xFF102030))
                                 .Int(static_cast<std::int32_t>(0x80000000))
                                 .Int(0x402)
                                 .Int(0x40FFFFFF)
                                 .Byte(1)
                                 .Int(6)
                                 .Int(-2)
                                 .s;
    EXPECT_EQ(bytes.substr(bytes.size() - part.size()), part);
    auto* back = static_cast<CGUIStaticText3*>(loaded);
    EXPECT_FALSE(back->m_blShowRect);                           // not saved
    EXPECT_EQ(std::u16string(back->GetText()), u"Hello there"); // the font found and the text shown
    EXPECT_EQ(back->GetTextBlock().GetWrapWidth(), 100.0f);
    EXPECT_EQ(back->m_nBackMarginV, -2);

    // Version 7 reads the same fields.
    const std::size_t at = bytes.size() - part.size();
    bytes[at] = 7;
    ASSERT_TRUE(m_dir.Write("v7.bin", bytes));
    CGFile in;
    ASSERT_TRUE(in.Open(Utf8ToUtf16((m_dir / "v7.bin").string()).c_str(), GENERIC_READ));
    Tree<CGUIControl3> seven(GEGUI_LoadChildControl(in, m_wnd, m_renderer, nullptr));
    ASSERT_NE(seven.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIStaticText3*>(seven.get())->m_nBackMarginH, 6);
    EXPECT_EQ(std::u16string(seven->GetText()), u"Hello there");
}

TEST_F(GUITextTest, StaticTextProperties)
{
    auto* text = AddText<CGUIStaticText3>(EGUIClassID_StaticText);
    ASSERT_EQ(text->GetParamCount(), 32);
    EXPECT_EQ(std::u16string(text->GetParamName(19)), u"Static Text properties");
    EXPECT_EQ(std::u16string(text->GetParamName(26)), u"m_dwFontTextParams");
    EXPECT_EQ(std::u16string(text->GetParamName(31)), u"__Static Text properties");
    EXPECT_EQ(std::u16string(text->GetParamDisplayName(u"m_dwFontShadowColor")), u"Font stroke color");
    EXPECT_EQ(text->GetFlagCount(u"m_dwFontTextParams"), 14);
    EXPECT_EQ(std::u16string(text->GetFlagNames(u"m_dwFontTextParams")[10]), u"<draw_shadow>");
    EXPECT_EQ(text->GetFlagCount(u"m_nGUICtrlFlags"), 6); // the base's flags

    CEditParamValue value;
    value.SetRect(CGRect(0, 0, 50, 20));
    ASSERT_TRUE(text->SetParam(u"m_rcTextArea", value));
    EXPECT_EQ(text->GetTextBlock().GetWrapWidth(), 50.0f);
    EXPECT_FALSE(text->SetParam(u"m_strTextID", value)); // the wrong type changes nothing
    EXPECT_FALSE(text->SetParam(u"m_dwFontColor", value));
    EXPECT_EQ(text->m_dwFontColor, 0xFFFFFFFFu);
    value.SetInt(0x103);
    ASSERT_TRUE(text->SetParam(u"m_dwFontTextParams", value)); // an int is taken for the flags
    EXPECT_EQ(text->m_dwFontTextParams, 0x103u);
    value.SetColorARGB(0x80FF0000);
    ASSERT_TRUE(text->SetParam(u"m_dwBackColor", value));
    EXPECT_EQ(text->m_dwBackColor, 0x80FF0000u);
    CEditParamValue read;
    ASSERT_TRUE(text->GetParam(u"m_dwBackColor", read));
    EXPECT_EQ(read.m_nType, EGParamType_Color);
    ASSERT_TRUE(text->GetParam(u"m_dwFontTextParams", read));
    EXPECT_EQ(read.m_nType, EGParamType_Int);
    EXPECT_EQ(read.m_nValue, 0x103);
}

// ---- Black bar ----

TEST_F(GUITextTest, BarLayoutHangsFromTheTopOrStandsOnTheBottom)
{
    auto* bar = AddText<CGUIBlackBar3>(EGUIClassID_BlackBar);
    ASSERT_TRUE(Show(bar, kLongText));
    ASSERT_EQ(bar->GetTextBlock().GetLineCount(), 2);
    EXPECT_EQ(bar->GetTextArea(), CGRect(5, 9, 1019, 49));
    EXPECT_EQ(bar->GetBackRect(), CGRect(0, 5, 1024, 53));

    CEditParamValue value;
    value.SetInt(EGBlackBarAnchor_Bottom);
    ASSERT_TRUE(bar->SetParam(u"m_nAnchor", value));
    EXPECT_EQ(bar->GetTextArea(), CGRect(5, 719, 1019, 759));
    value.SetInt(20);
    ASSERT_TRUE(bar->SetParam(u"m_nMarginLeft", value));
    EXPECT_EQ(bar->GetTextArea().left, 20.0f);

    // A record read with the bottom anchor keeps its saved area until a text arrives.
    bar->SetTextArea(CGRect(1, 2, 300, 4));
    auto* loaded = static_cast<CGUIBlackBar3*>(Reload(bar)); // the window holds it
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_nAnchor, EGBlackBarAnchor_Bottom);
    EXPECT_EQ(loaded->GetTextArea(), CGRect(1, 2, 300, 4));
    ASSERT_TRUE(Show(loaded, kLongText));
    EXPECT_EQ(loaded->GetTextArea(), CGRect(20, 719, 1019, 759));

    // Margins from a file at the ends of their range are added one after the other as floats.
    loaded->m_nMarginBottom = INT_MAX;
    loaded->m_nBackMarginV = INT_MAX;
    loaded->RecalcLayout();
    EXPECT_EQ(loaded->GetTextArea().bottom, 768.0f - 2.0f * static_cast<float>(INT_MAX));
}

TEST_F(GUITextTest, BarAppearsShowsAndFades)
{
    auto* bar = AddText<CGUIBlackBar3>(EGUIClassID_BlackBar);
    bar->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    ASSERT_TRUE(Show(bar, u"News"));
    EXPECT_TRUE(bar->IsVisible());
    const struct
    {
        float at;
        int state;
        float fade;
        bool visible;
    } timeline[] = {
        {0.375f, EGBlackBarState_Appearing, 0.5f, true},
        {0.625f, EGBlackBarState_Appearing, 0.8333333f, true},
        {0.75f, EGBlackBarState_Showing, 1.0f, true},
        {4.625f, EGBlackBarState_Showing, 1.0f, true},
        {4.75f, EGBlackBarState_Disappearing, 1.0f, true},
        {5.0f, EGBlackBarState_Disappearing, 0.5f, true},
        {5.25f, EGBlackBarState_Idle, 1.0f, false},
    };
    float now = 0.0f;
    for (const auto& t : timeline)
    {
        while (now < t.at)
        {
            m_manager->Update(0.125f);
            now += 0.125f;
        }
        SCOPED_TRACE(t.at);
        EXPECT_EQ(bar->GetBarState(), t.state);
        EXPECT_NEAR(bar->GetFadeFactor(), t.fade, 1e-6);
        EXPECT_EQ(bar->IsVisible(), t.visible);
    }
    // The world alpha is the base's times the fade.
    ASSERT_TRUE(Show(bar, u"Again"));
    m_wnd->m_fAlpha = 0.5f;
    m_manager->Update(0.375f);
    EXPECT_FLOAT_EQ(bar->GetWorldAlpha(), 0.25f);
}

TEST_F(GUITextTest, ANewTextKeepsTheBarUpAndAnEmptyOneTakesItDown)
{
    auto* bar = AddText<CGUIBlackBar3>(EGUIClassID_BlackBar);
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    data->m_strCmd.Assign(u"First");
    ASSERT_TRUE(bar->OnChanelCmd(data.get()));
    for (int i = 0; i < 16; ++i) // 2 s
        m_manager->Update(0.125f);
    data->m_strCmd.Assign(u"Second");
    ASSERT_TRUE(bar->OnChanelCmd(data.get()));
    EXPECT_EQ(std::u16string(bar->m_strTextID.GetText()), u"Second");
    for (int i = 0; i < 31; ++i) // 5.875 s
        m_manager->Update(0.125f);
    EXPECT_EQ(bar->GetBarState(), EGBlackBarState_Showing);
    m_manager->Update(0.125f); // 6 s: 4 s after the second text
    EXPECT_EQ(bar->GetBarState(), EGBlackBarState_Disappearing);

    // A text while it fades out turns it back to appearing with the fade time kept.
    m_manager->Update(0.125f);
    ASSERT_TRUE(bar->OnChanelCmd(data.get()));
    EXPECT_EQ(bar->GetBarState(), EGBlackBarState_Appearing);
    EXPECT_NEAR(bar->GetFadeFactor(), 0.125f / 0.75f, 1e-6);
    m_manager->Update(0.75f);
    EXPECT_EQ(bar->GetBarState(), EGBlackBarState_Showing);

    // An empty command string starts the fade-out at once.
    data->m_strCmd.Assign(u"");
    EXPECT_FALSE(bar->OnChanelCmd(data.get()));
    EXPECT_EQ(bar->GetBarState(), EGBlackBarState_Disappearing);
    EXPECT_EQ(bar->GetFadeFactor(), 1.0f);
}

TEST_F(GUITextTest, BarTimesOfZeroFromAFileFadeWithoutNaN)
{
    auto* bar = AddText<CGUIBlackBar3>(EGUIClassID_BlackBar);
    bar->m_fAppearTime = 0.0f;
    bar->m_fDisappearTime = 0.0f;
    bar->m_fShowTime = 1.0f;
    std::string bytes;
    auto* loaded = static_cast<CGUIBlackBar3*>(Reload(bar, &bytes));
    ASSERT_NE(loaded, nullptr);
    const std::string part = Bytes()
                                 .Int(1)
                                 .Float(0)
                                 .Float(0)
                                 .Float(1024)
                                 .Float(768)
                                 .Float(0)
                                 .Int(0)
                                 .Int(5)
                                 .Int(5)
                                 .Int(5)
                                 .Int(5)
                                 .Float(1)
                                 .Float(0)
                                 .Float(0)
                                 .s;
    EXPECT_EQ(bytes.substr(bytes.size() - part.size()), part);
    ASSERT_EQ(loaded->m_fAppearTime, 0.0f);

    ASSERT_TRUE(Show(loaded, u"Now"));
    EXPECT_EQ(loaded->GetBarState(), EGBlackBarState_Appearing);
    EXPECT_EQ(loaded->GetFadeFactor(), 1.0f);
    EXPECT_FALSE(std::isnan(loaded->GetWorldAlpha()));
    loaded->Update(0.0f);
    EXPECT_EQ(loaded->GetBarState(), EGBlackBarState_Showing);
    EXPECT_FALSE(Show(loaded, u""));
    EXPECT_EQ(loaded->GetBarState(), EGBlackBarState_Disappearing);
    EXPECT_EQ(loaded->GetFadeFactor(), 0.0f);
    loaded->Update(0.0f);
    EXPECT_EQ(loaded->GetBarState(), EGBlackBarState_Idle);
    EXPECT_FALSE(loaded->IsVisible());

    // Only a part done that is not a number counts as the fade's end: times below 0 give the part
    // done as it comes (0 at the start of a fade-in, the bar still unseen).
    loaded->m_fAppearTime = -1.0f;
    ASSERT_TRUE(Show(loaded, u"Again"));
    EXPECT_EQ(loaded->GetFadeFactor(), 0.0f);
    EXPECT_EQ(loaded->GetWorldAlpha(), 0.0f);
}

TEST_F(GUITextTest, BarPropertiesAndCopies)
{
    auto* bar = AddText<CGUIBlackBar3>(EGUIClassID_BlackBar);
    ASSERT_EQ(bar->GetParamCount(), 43);
    EXPECT_EQ(std::u16string(bar->GetParamName(32)), u"Black Bar properties");
    EXPECT_EQ(std::u16string(bar->GetParamName(42)), u"__Black Bar properties");
    EXPECT_EQ(std::u16string(bar->GetParamDisplayName(u"m_rcViewport")), u"Screen Area");
    EXPECT_EQ(bar->GetParamType(u"m_nAnchor"), EGParamType_Enum);
    EXPECT_EQ(bar->GetEnumCount(u"m_nAnchor"), 2);
    EXPECT_EQ(bar->GetEnumValueType(u"m_nAnchor"), EGParamType_Int);
    EXPECT_EQ(std::u16string(bar->GetEnumNames(u"m_nAnchor")[1]), u"Bottom");
    EXPECT_EQ(bar->GetEnumValues(u"m_nAnchor")[1], 1);
    EXPECT_EQ(bar->GetEnumCount(u"m_nMarginLeft"), 0);
    EXPECT_EQ(bar->GetFlagCount(u"m_dwFontTextParams"), 14);

    CEditParamValue value;
    value.SetFloat(2.0f);
    EXPECT_FALSE(bar->SetParam(u"m_nAnchor", value));
    ASSERT_TRUE(bar->SetParam(u"m_fShowTime", value));
    EXPECT_EQ(bar->m_fShowTime, 2.0f);
    value.SetRect(CGRect(0, 0, 400, 300));
    ASSERT_TRUE(bar->SetParam(u"m_rcViewport", value));
    EXPECT_EQ(bar->GetTextArea().right, 395.0f);
    CEditParamValue read;
    ASSERT_TRUE(bar->GetParam(u"m_nAnchor", read));
    EXPECT_EQ(read.m_nType, EGParamType_Int);
    ASSERT_TRUE(bar->GetParam(u"m_rcViewport", read));
    EXPECT_EQ(read.GetRect(), CGRect(0, 0, 400, 300));

    // A copy takes the bar's own members and the text's; a static text copies from a bar too.
    bar->m_nMarginTop = 9;
    Tree<CGUIControl3> copy(bar->Clone());
    auto* barCopy = static_cast<CGUIBlackBar3*>(copy.get());
    EXPECT_EQ(barCopy->m_rcViewport, CGRect(0, 0, 400, 300));
    EXPECT_EQ(barCopy->m_nMarginTop, 9);
    EXPECT_EQ(barCopy->m_fShowTime, 2.0f);
    EXPECT_EQ(barCopy->GetFontRef(), bar->GetFontRef());
    EXPECT_EQ(barCopy->GetBarState(), EGBlackBarState_Idle);
    Tree<CGUIStaticText3> text(new CGUIStaticText3);
    text->CopyFrom(bar);
    EXPECT_EQ(text->GetTextArea(), bar->GetTextArea());
    EXPECT_EQ(std::u16string(text->m_strFontName.GetText()), u"ten.fnt");
}

} // namespace
