// The story book window on the running game: where it opens, what its controls show page by page, the
// arrows' states, closing with the bookmark saved into the profile, and the refusal without a profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "GameWindowLayouts.h"
#include "LogLines.h"
#include "client/Book.h"
#include "client/GUIWndStoryBook.h"
#include "client/UserProfile.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIWnd3.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

// Five chapters of 4, 3, 2, 2 and 2 pages; page k is titled "Page<k>", shows picture k % 3 and has one
// text "Text<k>" in "stext_body".
std::u16string FiveChapterStory()
{
    std::u16string story = u"\xFEFF<STORY img_count=\"3\">\r\n";
    int page = 0;
    for (int count : {4, 3, 2, 2, 2})
    {
        story += u"<CHAPTER>";
        for (int i = 0; i < count; ++i, ++page)
        {
            const std::u16string k = Utf8ToUtf16(std::to_string(page));
            story += u"<PAGE title=\"Page" + k + u"\" image=\"" + Utf8ToUtf16(std::to_string(page % 3)) +
                     u"\"><TEXT ctrl_id=\"stext_body\">Text" + k + u"</TEXT></PAGE>\r\n";
        }
        story += u"</CHAPTER>\r\n";
    }
    return story + u"</STORY>";
}

CGUIMessage3 Command(const char16_t* id)
{
    return ControlMessage(c_nGUIMsg3_Command, id);
}

class StoryBookWindowTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.CopyBuiltGame());
        ASSERT_TRUE(WriteStoryWindow(m_folder.Gfx()));
        ASSERT_TRUE(WriteStoryFile(m_folder.Gfx() / "story.xml", FiveChapterStory()));
        // Without a message box window the book's refusal answers at once, as closed without a choice.
        std::filesystem::remove(m_folder.Gfx() / "wnd_msgbox.gui3");
        StartGame();
    }

    // A new profile, current, with the bookmark given.
    CUserProfile* Reader(int nChapters, int nChapter, int nPage)
    {
        CUserProfile* profile = CUserProfile::Create(u"Reader");
        EXPECT_NE(profile, nullptr);
        if (profile)
            profile->m_bookMark = CGBookMark{nChapters, nChapter, nPage};
        Logic().SetCurrentProfile(profile);
        return profile;
    }

    std::u16string ChildText(const char16_t* id)
    {
        const WCHAR* text = m_book.GetCtrl() ? m_book.GetCtrl()->GetChildText(id) : nullptr;
        if (!text)
            return u"<none>";
        // Plain text comes back as laid out, each line ended by a line break.
        std::u16string shown = text;
        if (!shown.empty() && shown.back() == u'\n')
            shown.pop_back();
        return shown;
    }
    bool Disabled(const char16_t* id)
    {
        return (m_book.GetCtrl()->ModifyChildStateFlags(id, 0, 0) & EGUICtrlStateFlags_Disabled) != 0;
    }
    // The picture controls shown, as their indices in a string ("1").
    std::string PicturesShown()
    {
        std::string shown;
        for (int i = 0; i < STORY_PICTURES; ++i)
            if (m_book.GetCtrl()->IsChildVisible((u"pic" + Utf8ToUtf16(std::to_string(i))).c_str()))
                shown += std::to_string(i);
        return shown;
    }
    // The page shown: title, text, page number and the pictures shown.
    void ExpectPage(const std::u16string& title, const std::u16string& number, const std::string& picture)
    {
        EXPECT_EQ(ChildText(u"stext_title"), title);
        EXPECT_EQ(ChildText(u"stext_pagenumber"), number);
        EXPECT_EQ(PicturesShown(), picture);
    }
    void Send(const CGUIMessage3& msg) { EXPECT_EQ(m_book.OnGUIMessage(&msg), 1); }

    CGUIWndStoryBook m_book;
};

} // namespace

TEST_F(StoryBookWindowTest, ANewProfileOpensAtTheFirstPage)
{
    Reader(1, 1, 0);
    ASSERT_TRUE(m_book.Open(Logic().m_pGUIManager));
    ExpectPage(u"Page0", u"1", "0");
    EXPECT_EQ(ChildText(u"stext_body"), u"Text0");
    EXPECT_TRUE(Disabled(u"btn_left"));
    EXPECT_FALSE(Disabled(u"btn_right"));
}

TEST_F(StoryBookWindowTest, PagesOverTheUnlockedChaptersAndSavesTheBookmarkOnClose)
{
    // Two chapters unlocked of five: the book opens at the first page of chapter 1, whatever page the
    // profile last showed.
    Reader(2, 0, 3);
    ASSERT_TRUE(m_book.Open(Logic().m_pGUIManager));
    ExpectPage(u"Page4", u"5", "1");
    EXPECT_FALSE(Disabled(u"btn_left"));

    Send(Command(u"btn_right"));
    Send(Command(u"btn_right"));
    ExpectPage(u"Page6", u"7", "0");
    EXPECT_EQ(ChildText(u"stext_body"), u"Text6");
    EXPECT_TRUE(Disabled(u"btn_right"));

    // Back over the chapter boundary to the last page of chapter 0.
    for (int i = 0; i < 3; ++i)
        Send(Command(u"btn_left"));
    ExpectPage(u"Page3", u"4", "0");
    EXPECT_FALSE(Disabled(u"btn_right"));

    // A command from another control or without an id is not the book's.
    const CGUIMessage3 other = Command(u"btn_other");
    EXPECT_EQ(m_book.OnGUIMessage(&other), 0);
    const CGUIMessage3 unnamed = Command(u"");
    EXPECT_EQ(m_book.OnGUIMessage(&unnamed), 0);

    CGUIMessage3 esc;
    esc.m_nMsgID = c_nGUIMsg3_KeyEsc;
    Send(esc);
    EXPECT_EQ(m_book.GetResult(), 1);
    m_book.Finish();
    EXPECT_EQ(m_book.GetCtrl(), nullptr);
    EXPECT_EQ(m_book.GetBook(), nullptr);

    // The bookmark went into the profile and its file.
    CUserProfile* saved = CUserProfile::LoadByName(u"Reader");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_bookMark.m_nChapters, 2);
    EXPECT_EQ(saved->m_bookMark.m_nChapter, 0);
    EXPECT_EQ(saved->m_bookMark.m_nPage, 3);
    delete saved;
}

TEST_F(StoryBookWindowTest, AStoryFileWithoutAStoryShowsAnEmptyBook)
{
    ASSERT_TRUE(
        WriteStoryFile(m_folder.Gfx() / "story.xml", u"<CHAPTER><PAGE title=\"x\"></PAGE></CHAPTER>"));
    Reader(1, 1, 0);
    ASSERT_TRUE(m_book.Open(Logic().m_pGUIManager));
    ExpectPage(u"", u"1", "");
    EXPECT_TRUE(Disabled(u"btn_left"));
    EXPECT_TRUE(Disabled(u"btn_right"));
}

// A story naming more pictures than the window has (a damaged or hostile story file) opens at once,
// showing the pictures the window has, and says so in the log.
TEST_F(StoryBookWindowTest, AStoryNamingMorePicturesThanTheWindowHasShowsThoseItHas)
{
    std::u16string story = FiveChapterStory();
    const std::u16string count = u"img_count=\"3\"";
    story.replace(story.find(count), count.size(), u"img_count=\"2000000000\"");
    ASSERT_TRUE(WriteStoryFile(m_folder.Gfx() / "story.xml", story));
    Reader(2, 0, 0);
    ASSERT_TRUE(m_book.Open(Logic().m_pGUIManager));
    ExpectPage(u"Page4", u"5", "1");
    const std::vector<std::string> lines = ReadLogLines(m_folder.UserFolder() / "Zub_log.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Story book: the story names 2000000000 pictures, the window shows " +
                            std::to_string(STORY_PICTURES)),
              lines.end());
}

// Every "picN" below the story's count is shown or hidden, a gap in the window's numbering included:
// here the window has "pic0" and "pic2" only.
TEST_F(StoryBookWindowTest, APictureAfterAGapInTheNumberingIsShown)
{
    ASSERT_TRUE(WriteStoryWindow(m_folder.Gfx(), {0, 2}));
    Reader(2, 0, 0);
    ASSERT_TRUE(m_book.Open(Logic().m_pGUIManager));
    ExpectPage(u"Page4", u"5", ""); // picture 1, which the window lacks
    Send(Command(u"btn_right"));
    ExpectPage(u"Page5", u"6", "2");
    Send(Command(u"btn_right"));
    ExpectPage(u"Page6", u"7", "0");
}

TEST_F(StoryBookWindowTest, DoesNotOpenWithoutAProfile)
{
    Logic().SetCurrentProfile(nullptr);
    EXPECT_FALSE(m_book.Open(Logic().m_pGUIManager));
    EXPECT_EQ(m_book.Run(Logic().m_pGUIManager), 0);
    EXPECT_EQ(m_book.GetCtrl(), nullptr);
    EXPECT_FALSE(m_book.Open(nullptr));
}

TEST_F(StoryBookWindowTest, RunsModallyUntilEscAndSavesThePlaceReached)
{
    Reader(2, 0, 0);
    // The key waits in the window's queue; the book's modal loop reads it and scales the window out.
    ASSERT_TRUE(PostMessageW(Logic().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001));
    EXPECT_EQ(m_book.Run(Logic().m_pGUIManager), 1);
    EXPECT_EQ(m_book.GetCtrl(), nullptr);
    EXPECT_EQ(Logic().m_pProfile->m_bookMark.m_nChapter, 1);
    EXPECT_EQ(Logic().m_pProfile->m_bookMark.m_nPage, 0);
}
