// From the last puzzle level's end to the about window, in the sample game: every frame the player sees
// on the way shows something (the level fading out, the loading window, the about window fading in),
// never an empty black screen; the loading window is the one the game shows before a level or a movie.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ClientFixture.h"
#include "Held.h"
#include "client/GUIWndAbout.h"
#include "client/GUIWndLoading.h"
#include "client/UserProfile.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "level/CmdEvent.h"
#include "platform/TestInput.h"
#include "platform/TestPresent.h"
#include "platform/Utf16.h"
#include "render/GERPostEffect.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel6Content.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

// The loading window's backdrop, as the content builder fills it.
constexpr std::uint32_t kLoadingBackdrop = 0xFF1A140Eu;
constexpr char16_t kLoadingShot[] = u"loading_frame.bmp";

// What a presented frame showed the player.
enum class Shown
{
    Nothing,
    Level,
    Loading,
    About,
    Other,
};

class StoryEndTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        StartBuiltGame();
        // The about window, once it has faded in, is left by its "Back" button.
        HookFrames(
            [this]
            {
                Held<CGUIWnd3> about(Logic().m_pGUIManager->FindWnd(CGUIWndAbout::WND_FILE));
                if (about && !Logic().m_blFadeActive)
                    about->PostMessage(u"btn_back", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
            });
        TestPresent_SetHook(&StoryEndTest::OnPresented, this);
    }
    void TearDown() override { TestPresent_SetHook(nullptr, nullptr); }

    // The last puzzle level, played from the step before the about window's, as in the sample game.
    void EnterLastPuzzleLevel()
    {
        RunSteps({{u"level", contentbuild::games6::LEVEL_FILE}, {u"about_mov", nullptr}});
        ASSERT_NE(Logic().m_pLevel, nullptr);
        ASSERT_EQ(Logic().m_nState, EGS_Level);
        Frames(10);
        m_shown.clear();
    }

    bool IsOpen(const char16_t* id)
    {
        return Held<CGUIWnd3>(Logic().m_pGUIManager->FindWnd(id)).get() != nullptr;
    }

    // What the frame just presented showed: under a finished fade-out, nothing.
    Shown WhatIsShown()
    {
        const CGERFadePostEffect* fade = Logic().m_pFade;
        if (Logic().m_blFadeActive && !fade->IsFadeIn() && fade->GetState() == EGERPostEffectState_Finished)
            return Shown::Nothing;
        if (IsOpen(CGUIWndLoading::WND_FILE))
            return Shown::Loading;
        if (IsOpen(CGUIWndAbout::WND_FILE))
            return Shown::About;
        if (Logic().m_pLevel)
            return Shown::Level;
        for (int i = 0; Held<CGUIWnd3> wnd{Logic().m_pGUIManager->GetWnd(i)}; ++i)
            if (const WCHAR* id = wnd->GetID(); !id || std::u16string_view(id) != u"hook")
                return Shown::Other;
        return Shown::Nothing;
    }

    static void OnPresented(void* pContext)
    {
        auto* self = static_cast<StoryEndTest*>(pContext);
        const Shown shown = self->WhatIsShown();
        if (shown == Shown::Loading && !self->m_loadingShot)
        {
            CUserProfile::EnterUserFolder();
            self->m_loadingShot = self->Logic().m_pRenderer->SaveScreenshot(kLoadingShot);
        }
        if (self->m_shown.empty() || self->m_shown.back().shown != shown)
            self->m_shown.push_back({shown, 0});
        ++self->m_shown.back().frames;
    }

    // What the frames showed, one entry for each run of frames alike.
    struct Run
    {
        Shown shown;
        int frames;
    };
    // The kinds of the runs, with the black ones of at most that many frames (the last frame of a
    // fade-out) left out.
    std::vector<Shown> Kinds(int nShortBlack) const
    {
        std::vector<Shown> kinds;
        for (const Run& run : m_shown)
            if (run.shown != Shown::Nothing || run.frames > nShortBlack)
                kinds.push_back(run.shown);
        return kinds;
    }
    std::string Names() const
    {
        static const char* const names[] = {"nothing", "level", "loading", "about", "other"};
        std::string text;
        for (const Run& run : m_shown)
            text += std::string(text.empty() ? "" : ", ") + names[static_cast<int>(run.shown)] + " x" +
                    std::to_string(run.frames);
        return text;
    }

    std::vector<Run> m_shown;
    bool m_loadingShot = false;
};

} // namespace

TEST_F(StoryEndTest, TheLoadingWindowBridgesTheLevelsEndAndTheAboutWindow)
{
    EnterLastPuzzleLevel();
    Held<CGCmdEvent> complete(new CGCmdEvent());
    complete->m_nCmdID = EGCEC_LevelComplete;
    Logic().OnLevelEvent(complete.get());
    ASSERT_GT(FramesUntilState(EGS_MainMenu, 1000), 0);
    // The level fades out (its last frames all black), the loading window follows, the about window
    // fades in and is left for the main menu: no black screen between them.
    const std::vector<Shown> kinds = Kinds(2);
    ASSERT_GE(kinds.size(), 3u) << Names();
    EXPECT_EQ(std::vector<Shown>(kinds.begin(), kinds.begin() + 3),
              (std::vector<Shown>{Shown::Level, Shown::Loading, Shown::About}))
        << Names();

    // The frame the player saw while the about window was made: the loading window's backdrop and its
    // text panel, not black.
    ASSERT_TRUE(m_loadingShot);
    const Screenshot shot = ReadScreenshot(m_folder.UserFolder() / Utf16ToUtf8(kLoadingShot));
    ASSERT_EQ(shot.width, 800);
    KeepScreenshot(shot, "story_end_loading");
    EXPECT_TRUE(MaterialTest::Near(shot.At(20, 20), kLoadingBackdrop, 6));
    EXPECT_LT(PixelsNear(shot, 0, 0, 800, 600, 0xFF000000u, 8), 800 * 600 / 2) << "the screen black";
}

// After the story's end the menu's Play asks whether to start the story again from the beginning; the
// box, seen over the menu, heads the question with a caption that fits it, not one about leaving.
TEST_F(StoryEndTest, AfterTheStorysEndPlayAsksToStartAgainUnderACaptionThatFits)
{
    // The logos and the intro pass in tenths of a second.
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 1000, 0.1f), 0);
    Logic().m_pProfile->m_blStoryFinished = true;
    std::u16string caption, question;
    Screenshot shot;
    int boxFrames = 0;
    HookFrames(
        [&]
        {
            Held<CGUIWnd3> box(Logic().m_pGUIManager->FindWnd(u"wnd_msgbox.gui3"));
            if (!box || ++boxFrames != 60) // its scale-in has run
                return;
            caption = box->GetChildText(u"stext_caption");
            question = box->GetChildText(u"stext_msgbox");
            shot = TakeScreenshot("story_end_replay_question");
            Logic().OnKeyDown(VK_ESCAPE, 1, 0);
        });
    // The player clicks Play where the menu draws it, once the menu has faded in.
    for (int i = 0; i < 200 && Logic().m_blFadeActive; ++i)
        Frames(1);
    Held<CGUIControl3> play(Logic().m_pGUIManager->FindControl(u"wnd_mainmenu.gui3", u"btn_play"));
    ASSERT_TRUE(play);
    CGRect rcPlay;
    ASSERT_TRUE(play->GetBounds(&rcPlay));
    int x = 0, y = 0;
    ToWindow((rcPlay.left + rcPlay.right) / 2, (rcPlay.top + rcPlay.bottom) / 2, x, y);
    ASSERT_TRUE(TestInput_SetScript("0 click " + std::to_string(x) + " " + std::to_string(y) + "\n"));
    for (int i = 0; i < 120; ++i)
    {
        ReadMessages();
        Frames(1);
    }
    EXPECT_EQ(TestInput_Pending(), 0) << "the click reached the window";
    EXPECT_NE(question.find(u"from the beginning?"), std::u16string::npos) << Utf16ToUtf8(question);
    EXPECT_EQ(caption, Logic().m_pGUIManager->GetLocString(u"MsgBoxCap_Exit"));
    EXPECT_EQ(caption.find(u"Leav"), std::u16string::npos) << Utf16ToUtf8(caption);
    EXPECT_EQ(shot.width, 800) << "the box seen";
    EXPECT_EQ(Logic().m_nState, EGS_MainMenu) << "No leaves the story as it is";
}
