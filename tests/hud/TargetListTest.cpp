// The target list on the offscreen device with the ten-unit test font ("ten.fnt": every character 10
// wide, lines 20 high): synchronising with the level's targets, fading, numbering, the change messages,
// the wrap width and the height of the sized rectangle.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "gui/GUIDeviceTestSupport.h"
#include "gui/GUIMessageArray.h"
#include "hud/GUITargetList3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/TargetString.h"

using namespace GE20;
using GUITest::SeenMessage;
using GUITest::Tree;

namespace
{

class TargetListTest : public GUITest::GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_wnd = InsertWnd(u"wnd_border");
        m_list = new CGUITargetList3;
        m_list->m_rcArea.Set(0, 0, 100, 0, 0);
        m_list->m_fCurWidth = 100.0f;
        m_wnd->AddChild(m_list);
        m_list->Release();
        CGImgFontR* font = m_list->GetFont(u"ten.fnt");
        ASSERT_NE(font, nullptr);
        m_list->SetFont(font);
        font->Release();
        m_handler.Attach(m_list);
        m_level = new CGLevel;
    }
    void TearDown() override
    {
        m_handler.Detach();
        m_level->CleanUp();
        m_level->Release();
        GUIDeviceTest::TearDown();
    }
    // A new level without targets in place of the old one.
    void NewLevel()
    {
        m_level->CleanUp();
        m_level->Release();
        m_level = new CGLevel;
    }
    // A target added to the level as the level's events add one: at the front, age 0.
    CGTargetString* AddTarget(const char16_t* pszID, const char16_t* pszText, bool blAge = false)
    {
        Held<CGTargetString> target(new CGTargetString);
        target->m_strID.Assign(pszID);
        target->m_strText.Assign(pszText);
        m_level->AddTarget(target.get(), blAge);
        return target.get();
    }
    void RemoveTarget(const char16_t* pszID)
    {
        Held<CGTargetString> target(m_level->FindTargetByID(pszID));
        ASSERT_TRUE(m_level->RemoveTarget(target.get()));
    }
    std::vector<std::u16string> Displays() const
    {
        std::vector<std::u16string> texts;
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            texts.emplace_back(m_list->GetItem(i).strDisplay.GetText());
        return texts;
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            states.push_back(m_list->GetItem(i).nState);
        return states;
    }
    std::vector<std::u16string> UserCommands()
    {
        std::vector<std::u16string> commands;
        for (const SeenMessage& m : m_handler.messages)
            commands.push_back(m.userCmdID);
        m_handler.messages.clear();
        return commands;
    }

    GUITest::RecordingHandler m_handler{1};
    CGUIWnd3* m_wnd = nullptr;
    CGUITargetList3* m_list = nullptr;
    CGLevel* m_level = nullptr;
};

using Texts = std::vector<std::u16string>;

TEST_F(TargetListTest, WrapWidthBetweenMinimumAndMaximum)
{
    m_list->m_blFixedRect = false;
    m_list->m_fMinWidth = 100.0f;
    m_list->m_fMaxWidth = 300.0f;
    // "1) " and the text: 240, 50 and 400 units wide.
    const struct
    {
        const char16_t* text;
        float fWidth;
    } cases[] = {{u"abcdefghijklmnopqrstu", 240.0f},
                 {u"ab", 100.0f},
                 {u"abcdefghijklmnopqrstuvwxyzabcdefghijklm", 300.0f}};
    for (const auto& c : cases)
    {
        NewLevel();
        AddTarget(u"t", c.text);
        m_list->SetLevel(m_level);
        EXPECT_EQ(m_list->m_fCurWidth, c.fWidth);
        EXPECT_EQ(m_list->m_rcArea.GetWidth(), c.fWidth);
        EXPECT_EQ(m_list->GetItem(0).block.GetWrapWidth(), c.fWidth);
    }

    // With the defaults (fixed, 100 both ways) nothing is sized.
    Tree<CGUITargetList3> fixed(new CGUITargetList3);
    fixed->m_rcArea.Set(0, 0, 170, 0, 0);
    fixed->m_fCurWidth = 170.0f;
    fixed->SetFont(m_list->GetFont());
    fixed->SetLevel(m_level);
    EXPECT_EQ(fixed->m_rcArea.GetWidth(), 170.0f);
    EXPECT_EQ(fixed->GetItem(0).block.GetWrapWidth(), 170.0f);
}

TEST_F(TargetListTest, NewTargetsFadeInAtTheTopAndVanishedOnesFadeOut)
{
    m_list->m_strUserCmdID.Assign(u"targets_changed");
    CGUIMessage3 change;
    change.Set(u"", c_nGUIMsg3_Command, EGUISysCmd3_None, u"change", 0);
    m_list->GetOnChangeMsgArray()->AppendMessage(change);
    AddTarget(u"old", u"Old");
    m_list->SetLevel(m_level);
    EXPECT_EQ(Displays(), Texts{u"1) Old"});
    EXPECT_EQ(States(), std::vector<int>{SGTargetListItem::Shown});
    m_list->Update(0.0f);
    EXPECT_EQ(UserCommands(), (Texts{u"targets_changed", u"change"}));

    // Two added in one step: at the top in the level's order, fading in, the old one renumbered.
    AddTarget(u"n1", u"First");
    AddTarget(u"n2", u"Second");
    m_list->Update(0.25f);
    EXPECT_EQ(Displays(), (Texts{u"1) Second", u"2) First", u"3) Old"}));
    EXPECT_EQ(States(), (std::vector<int>{SGTargetListItem::FadingIn, SGTargetListItem::FadingIn,
                                          SGTargetListItem::Shown}));
    EXPECT_FLOAT_EQ(m_list->GetItem(0).fAlpha, 0.25f);
    EXPECT_EQ(UserCommands(), (Texts{u"targets_changed", u"change"}));
    m_list->Update(1.0f);
    EXPECT_EQ(States()[0], SGTargetListItem::Shown);
    EXPECT_EQ(Held<CGTargetString>(m_level->FindTargetByID(u"n2"))->GetState(), EGTargetState_Shown);

    // A removed target fades out from 1, keeps its number, and only its deletion is a change.
    RemoveTarget(u"n1");
    m_list->Update(0.5f);
    EXPECT_EQ(Displays(), (Texts{u"1) Second", u"2) First", u"3) Old"}));
    EXPECT_EQ(States()[1], SGTargetListItem::FadingOut);
    EXPECT_FLOAT_EQ(m_list->GetItem(1).fAlpha, 0.5f);
    EXPECT_EQ(UserCommands(), Texts{});
    m_list->Update(0.5f);
    EXPECT_EQ(Displays(), (Texts{u"1) Second", u"3) Old"}));
    EXPECT_EQ(UserCommands(), Texts{});
    m_list->Update(0.0f);
    EXPECT_EQ(Displays(), (Texts{u"1) Second", u"2) Old"}));
    EXPECT_EQ(UserCommands(), (Texts{u"targets_changed", u"change"}));

    // The last item gone: the checksum becomes 0 with nothing posted.
    RemoveTarget(u"n2");
    RemoveTarget(u"old");
    m_list->Update(1.0f);
    m_list->Update(0.0f);
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_list->m_dwHashCode, 0u);
    EXPECT_EQ(UserCommands(), Texts{});

    // A target whose id was never given text is an item of its own, not the item of every id.
    AddTarget(nullptr, u"Nameless");
    m_list->Update(0.0f);
    AddTarget(u"cup", u"Cup");
    m_list->Update(1.0f);
    EXPECT_EQ(Displays(), (Texts{u"1) Cup", u"2) Nameless"}));
}

TEST_F(TargetListTest, StringCountAndPriorityShapeTheSizedRect)
{
    // Lines of 2, 2 and 1 at width 100 with a cap of 3: only the first counts in the height.
    AddTarget(u"c", u"c");
    AddTarget(u"b", u"bbbb bbbbbbb");
    AddTarget(u"a", u"aaaa aaaaaaa");
    m_list->m_nMaxStringCount = 3;
    m_list->SetLevel(m_level);
    m_list->SizeRect();
    EXPECT_EQ(m_list->GetItem(0).block.GetLineCount(), 2);
    EXPECT_EQ(m_list->GetItem(2).block.GetLineCount(), 1);
    EXPECT_EQ(m_list->m_rcArea.top, -20.0f);
    EXPECT_EQ(m_list->m_rcArea.bottom, 20.0f);

    // Ages 1 and 0 in that order with a maximum priority of 0: the width from the second item, the
    // height from the first item by position.
    NewLevel();
    CGTargetString* young = AddTarget(u"young", u"short one");
    CGTargetString* aged = AddTarget(u"aged", u"a much longer text");
    young->m_nAge = 0;
    aged->m_nAge = 1;
    m_list->m_nMaxStringCount = 0;
    m_list->m_nMaxPriority = 0;
    m_list->m_blFixedRect = false;
    m_list->m_fMinWidth = 10.0f;
    m_list->m_fMaxWidth = 500.0f;
    m_list->SetLevel(m_level);
    EXPECT_EQ(m_list->m_fCurWidth, 120.0f) << "\"2) short one\"";
    EXPECT_EQ(m_list->m_rcArea.GetHeight(),
              static_cast<float>(m_list->GetItem(0).block.GetHeight(m_list->GetFont())));
    EXPECT_EQ(m_list->m_rcArea.GetHeight(), 40.0f);
}

// A font without a line height counts no lines (there is no height to divide by); a negative line
// height divides as any other: the one-line item fits the cap of one line, the two-line one does not.
TEST_F(TargetListTest, OnlyAFontWithoutLineHeightCountsNoLines)
{
    AddTarget(u"a", u"aaaa aaaaaaa");
    AddTarget(u"b", u"b");
    for (const auto& [nLineHeight, fAreaHeight] : {std::pair{0, 0.0f}, {-20, -20.0f}})
    {
        FontTest::FontFile font = FontTest::TenPixelFont();
        font.lineHeight = nLineHeight;
        m_list->SetFont(MakeFont(font, "lines" + std::to_string(-nLineHeight) + ".fnt"));
        m_list->m_nMaxStringCount = 1;
        m_list->SetLevel(m_level);
        m_list->SizeRect();
        ASSERT_EQ(m_list->GetItemCount(), 2);
        EXPECT_EQ(m_list->GetItem(0).block.GetLineCount(), 1) << nLineHeight;
        EXPECT_EQ(m_list->GetItem(1).block.GetLineCount(), 2) << nLineHeight;
        BeginFrame();
        EXPECT_TRUE(m_list->Render(m_renderer));
        EndFrame();
        EXPECT_EQ(m_list->m_rcArea.GetHeight(), fAreaHeight) << nLineHeight;
    }
}

} // namespace
