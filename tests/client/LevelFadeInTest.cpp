// A level fades in as it is then played, in the sample game: the waterworks' pipes, laid solved in the
// level file, are dealt before the level fades in, so that the last frame of the fade-in shows the
// pipes the player then turns; a level resumed from its save fades in as it was saved, not dealt anew.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientFixture.h"
#include "Held.h"
#include "client/UserProfile.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "minigames/GamePipeLevelObject.h"
#include "platform/TestPresent.h"
#include "platform/Utf16.h"
#include "render/GERPostEffect.h"
#include "render/GERenderer.h"
#include "tools/contentbuild/GamesLevel4Content.h"

using namespace GE20;
using namespace ClientTest;
namespace games4 = contentbuild::games4;

namespace
{

constexpr char16_t kFadeInShot[] = u"fade_in_frame.bmp";
// The pipes' board: two by two cells.
constexpr int kPipesLeft = static_cast<int>(games4::PIPES_X), kPipesTop = static_cast<int>(games4::PIPES_Y);
constexpr int kPipesRight = kPipesLeft + 2 * static_cast<int>(games4::PIPE_CELL);
constexpr int kPipesBottom = kPipesTop + 2 * static_cast<int>(games4::PIPE_CELL);

class LevelFadeInTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        StartBuiltGame();
        TestPresent_SetHook(&LevelFadeInTest::OnPresented, this);
    }
    void TearDown() override { TestPresent_SetHook(nullptr, nullptr); }

    // The last frames of a level's fade-in, the picture nearly clear, are kept in the same file: the
    // last one stays.
    static void OnPresented(void* pContext)
    {
        CMainLogic& logic = static_cast<LevelFadeInTest*>(pContext)->Logic();
        if (!logic.m_blFadeActive || !logic.m_pFade->IsFadeIn() || logic.m_pFade->GetColor().a > 0.05f ||
            !logic.m_pLevel || logic.m_nState != EGS_Level)
            return;
        CUserProfile::EnterUserFolder();
        logic.m_pRenderer->SaveScreenshot(kFadeInShot);
    }

    // The waterworks played as the step script starts it; the last frame of its fade-in, and the level
    // as the player then sees it.
    void Play(Screenshot& fadedIn, Screenshot& played, const std::string& name)
    {
        const std::filesystem::path shot = m_folder.UserFolder() / Utf16ToUtf8(kFadeInShot);
        std::filesystem::remove(shot);
        RunSteps({{u"level", games4::LEVEL_FILE}, {u"level", games4::LEVEL_FILE}});
        ASSERT_NE(Logic().m_pLevel, nullptr);
        ASSERT_TRUE(std::filesystem::exists(shot)) << "no frame of the fade-in";
        fadedIn = ReadScreenshot(shot);
        KeepScreenshot(fadedIn, "fade_in_" + name + "_last_frame");
        Frames(5);
        played = TakeScreenshot("fade_in_" + name + "_played");
    }

    // The pipes' pieces not at their solved turn; -1 without the pipes.
    int PipesWrong()
    {
        Held<CGLevelFrame> root(Logic().m_pLevel->GetRootFrame());
        Held<CGLevelFrame> scene(root ? root->FindFrameByPath(games4::SCENES[0].path) : nullptr);
        Held<CGLevelObject> pipes(scene ? scene->FindObject(games4::SCENES[0].game) : nullptr);
        return pipes ? static_cast<CGGamePipeLevelObject*>(pipes.get())->GetWrongCount() : -1;
    }
};

TEST_F(LevelFadeInTest, TheLevelFadesInDealtAsItIsThenPlayedAndASaveAsItWasSaved)
{
    Screenshot fadedIn, played;
    ASSERT_NO_FATAL_FAILURE(Play(fadedIn, played, "fresh"));
    EXPECT_GT(PipesWrong(), 0) << "the pipes dealt";
    EXPECT_EQ(ChangedPixels(fadedIn, played, kPipesLeft, kPipesTop, kPipesRight, kPipesBottom), 0)
        << "the pipes that faded in are not those played";

    ASSERT_TRUE(Logic().SaveLevelState());
    Logic().GoToMainMenu(false);
    Screenshot resumedFadedIn, resumed;
    ASSERT_NO_FATAL_FAILURE(Play(resumedFadedIn, resumed, "resumed"));
    EXPECT_EQ(ChangedPixels(resumedFadedIn, resumed, kPipesLeft, kPipesTop, kPipesRight, kPipesBottom), 0)
        << "the pipes that faded in are not those played";
    EXPECT_EQ(ChangedPixels(played, resumed, kPipesLeft, kPipesTop, kPipesRight, kPipesBottom), 0)
        << "the pipes resumed are not those saved";
}

} // namespace
