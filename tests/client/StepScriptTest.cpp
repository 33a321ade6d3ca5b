// The step script over small step tables of the tests' own: the command matched in a step's value,
// the step index wrapping after the last step, the story chapters a step unlocks, the chain of steps
// run one per frame end and the commands that halt it; a level step loading the build's garden level,
// its completion (0.75 s, the fade-out, the next step), a level that is missing, and a level resumed
// from its save, also after a crash in the middle of saving it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClientFixture.h"
#include "GameWindowLayouts.h"
#include "Held.h"
#include "LogLines.h"
#include "client/UserProfile.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "level/CmdEvent.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "platform/TestWriteCut.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERPostEffect.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

constexpr char16_t kGarden[] = u"L_garden.glv2";
constexpr char16_t kBox[] = u"wnd_msgbox.gui3";

// The named object of the frame or of a frame below it (add-ref'd), or null.
CGLevelObject* FindInFrames(CGLevelFrame* pFrame, const WCHAR* pszName)
{
    if (!pFrame)
        return nullptr;
    if (CGLevelObject* pObject = pFrame->FindObject(pszName))
        return pObject;
    for (int i = 0; i < pFrame->GetChildCount(); ++i)
    {
        Held<CGLevelFrame> child(pFrame->GetChild(i));
        if (CGLevelObject* pObject = FindInFrames(child.get(), pszName))
            return pObject;
    }
    return nullptr;
}

// Where the level's tree stands (x, y); (-1, -1) without it.
std::pair<float, float> TreePos(CGLevel* pLevel)
{
    if (!pLevel)
        return {-1.0f, -1.0f};
    Held<CGLevelFrame> root(pLevel->GetRootFrame());
    Held<CGLevelObject> tree(FindInFrames(root.get(), u"tree"));
    if (!tree)
        return {-1.0f, -1.0f};
    CGVector3 pos;
    tree->GetPos(pos);
    return {pos.x, pos.y};
}

void MoveTree(CGLevel* pLevel, float x, float y)
{
    Held<CGLevelFrame> root(pLevel->GetRootFrame());
    Held<CGLevelObject> tree(FindInFrames(root.get(), u"tree"));
    ASSERT_TRUE(tree);
    tree->SetPos(x, y, 60.0f);
}

class StepScriptTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        ASSERT_TRUE(WriteGameWindowLayouts(m_folder.Gfx()));
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartGame();
        // A player first: the main menu asks for one otherwise.
        Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
        ASSERT_NE(Logic().m_pProfile, nullptr);
        ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    }

    CUserProfile& Profile() { return *Logic().m_pProfile; }
    // The step table replaced by the rows.
    void Steps(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows)
    {
        Logic().m_pStepTable->Clear();
        for (const auto& [key, value] : rows)
            Logic().m_pStepTable->SetString(key, value);
    }
    // The step command runs as at the end of a frame.
    void RunStep()
    {
        Logic().m_blStepPending = true;
        Logic().RunNextStep();
    }
    // The profile as its file holds it.
    std::unique_ptr<CUserProfile> OnDisk()
    {
        auto profile = std::make_unique<CUserProfile>();
        EXPECT_TRUE(profile->Load(Profile().m_strFileName.GetText()));
        return profile;
    }
    bool IsOpen(const char16_t* id)
    {
        return Held<CGUIWnd3>(Logic().m_pGUIManager->FindWnd(id)).get() != nullptr;
    }
    void ReportLevelComplete()
    {
        Held<CGCmdEvent> event(new CGCmdEvent());
        event->m_nCmdID = EGCEC_LevelComplete;
        Logic().OnLevelEvent(event.get());
    }
};

} // namespace

TEST_F(StepScriptTest, TheFirstCommandTextInTheValueGivesTheCommand)
{
    const struct
    {
        const char16_t* value; // null: no command key
        int command;
    } cases[] = {
        {u"level", EGStepCmd_Level},
        {u"movie", EGStepCmd_Movie},
        {u"book", EGStepCmd_Book},
        {u"map", EGStepCmd_Map},
        {u"about_mov", EGStepCmd_AboutMovie},
        {u"next", EGStepCmd_Next},
        {u"replay_question", EGStepCmd_ReplayQuestion},
        {u"loading_screen", EGStepCmd_LoadingScreen},
        {u"survey_screen", EGStepCmd_SurveyScreen},
        {u"bitmapped", EGStepCmd_Map},   // "map" inside a longer word
        {u"map_movie", EGStepCmd_Movie}, // two texts: the first in table order
        {u"play level 2", EGStepCmd_Level},
        {u"Map", EGStepCmd_None}, // case counts
        {u"dance", EGStepCmd_None},
        {u"", EGStepCmd_None},
        {nullptr, EGStepCmd_None},
    };
    Profile().m_nStep = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? Utf16ToUtf8(c.value) : "<missing>");
        if (c.value)
            Steps({{u"2_step_cmd", c.value}, {u"1_step_cmd", u"book"}});
        else
            Steps({{u"1_step_cmd", u"book"}});
        EXPECT_EQ(Logic().GetStepCommand(), c.command);
    }
}

TEST_F(StepScriptTest, AdvanceStepWrapsToTheFirstStepOffTheMap)
{
    Steps({{u"num_steps", u"3"}});
    Profile().m_nMapLocation = 5;
    EXPECT_EQ(Logic().AdvanceStep(), 1);
    EXPECT_EQ(Profile().m_nMapLocation, 5);
    Profile().m_nStep = 2;
    EXPECT_EQ(Logic().AdvanceStep(), 0);
    EXPECT_EQ(Profile().m_nMapLocation, -1);
    const std::unique_ptr<CUserProfile> disk = OnDisk();
    EXPECT_EQ(disk->m_nStep, 0);
    EXPECT_EQ(disk->m_nMapLocation, -1);

    // Without "num_steps" every advance wraps.
    Steps({});
    Profile().m_nStep = 1;
    EXPECT_EQ(Logic().AdvanceStep(), 0);
    EXPECT_EQ(Logic().AdvanceStep(), 0);
}

TEST_F(StepScriptTest, WithoutProfileEveryGetterFails)
{
    Steps({{u"num_steps", u"3"}, {u"-1_step_cmd", u"next"}, {u"-1_step_data", u"4"}});
    Logic().SetCurrentProfile(nullptr);
    EXPECT_EQ(Logic().GetStepCommand(), EGStepCmd_None);
    EXPECT_EQ(Logic().GetStepData(), nullptr);
    EXPECT_EQ(Logic().GetStepDataInt(), 0);
    EXPECT_EQ(Logic().GetStepMaxBook(), -1);
    EXPECT_EQ(Logic().AdvanceStep(), -1);
    RunStep();
    EXPECT_FALSE(Logic().m_blStepPending);
}

TEST_F(StepScriptTest, StepDataAndTheChaptersAStepUnlocks)
{
    Steps({{u"0_step_data", u"7"}});
    EXPECT_EQ(Utf16ToUtf8(Logic().GetStepData()), "7");
    EXPECT_EQ(Logic().GetStepDataInt(), 7);
    Steps({});
    EXPECT_EQ(Logic().GetStepData(), nullptr);
    EXPECT_EQ(Logic().GetStepDataInt(), -1);

    // "_step_maxbook" raises the unlocked chapters before the step runs and never lowers them.
    const struct
    {
        const char16_t* maxBook; // null: no key
        int unlocked;            // chapters unlocked afterwards, from 4
    } cases[] = {{u"2", 4}, {u"4", 4}, {u"6", 6}, {nullptr, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.maxBook ? Utf16ToUtf8(c.maxBook) : "<missing>");
        Profile().m_nStep = 0;
        Profile().m_bookMark.m_nChapters = 4;
        Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"next"}});
        if (c.maxBook)
            Logic().m_pStepTable->SetString(u"0_step_maxbook", c.maxBook);
        EXPECT_EQ(Logic().GetStepMaxBook(), c.unlocked);
        RunStep();
        EXPECT_EQ(Profile().m_bookMark.m_nChapters, c.unlocked);
        EXPECT_EQ(OnDisk()->m_bookMark.m_nChapters, c.unlocked);
    }
}

TEST_F(StepScriptTest, BookStepUnlocksItsChaptersBeforeTheBookOpens)
{
    // The book opens over the unlocked chapters; an Esc waiting in the queue closes it, and the script
    // goes on.
    for (const auto& [before, after] : {std::pair{1, 5}, std::pair{7, 7}})
    {
        SCOPED_TRACE(before);
        Profile().m_nStep = 0;
        Profile().m_bookMark.m_nChapters = before;
        Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"book"}, {u"0_step_data", u"5"}});
        ASSERT_TRUE(PostMessageW(Logic().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001));
        RunStep();
        EXPECT_EQ(Logic().m_nState, EGS_Book);
        EXPECT_EQ(Profile().m_bookMark.m_nChapters, after);
        EXPECT_EQ(Profile().m_nStep, 1);
        EXPECT_TRUE(Logic().m_blStepPending);
    }
}

TEST_F(StepScriptTest, StepsRunOnePerFrameUntilACommandHaltsTheChain)
{
    Steps({{u"num_steps", u"5"},
           {u"0_step_cmd", u"next"},
           {u"1_step_cmd", u"loading_screen"},
           {u"2_step_cmd", u"next"},
           {u"3_step_cmd", u"replay_question"}});
    Logic().m_blStepPending = true;
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i)
    {
        Frames(1);
        steps.push_back(Profile().m_nStep);
    }
    // The replay question halts on its own step, nothing pending.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(Logic().m_blStepPending);

    // A command the script does not know halts it too.
    Steps({{u"num_steps", u"5"}, {u"3_step_cmd", u"dance"}});
    Frames(1);
    RunStep();
    EXPECT_EQ(Profile().m_nStep, 3);
    EXPECT_FALSE(Logic().m_blStepPending);
}

TEST_F(StepScriptTest, LevelStepLoadsTheLevelIntoTheGame)
{
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    EXPECT_FALSE(Logic().OnCloseRequest(false)); // no level: the window closes
    Logic().m_nClickCount = 3;
    RunStep();
    CGLevel* level = Logic().m_pLevel;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Logic().m_nState, EGS_Level);
    EXPECT_EQ(Utf16ToUtf8(level->GetLevelName().GetText()), "L_garden.glv2");
    // The level joined the GUI manager, which updates it with every frame.
    const int ticks = level->GetTickCount();
    Frames(2);
    EXPECT_GT(level->GetTickCount(), ticks);
    Held<CGLogicVM> vm(level->GetLogicVM());
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->GetUserHandler(), static_cast<IUserHandler*>(&Logic()));
    EXPECT_EQ(Logic().m_nClickCount, 0u);
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, -1.0f);
    EXPECT_FALSE(Logic().m_blFadeActive); // faded in
    // The level waits for the player: the step stays until the level is complete.
    EXPECT_EQ(Profile().m_nStep, 0);
    EXPECT_FALSE(Logic().m_blStepPending);
    // While a level runs, closing the window is the border window's exit button.
    EXPECT_TRUE(Logic().OnCloseRequest(false));

    // Leaving the level state releases the level, in the GUI manager too.
    level->AddRef();
    Logic().GoToMainMenu(false);
    EXPECT_EQ(Logic().m_pLevel, nullptr);
    EXPECT_EQ(level->GetRefCount(), 1);
    level->Release();
}

TEST_F(StepScriptTest, LevelCompleteFadesOutAfterThreeQuartersOfASecondAndRunsTheNextStep)
{
    Steps({{u"num_steps", u"3"},
           {u"0_step_cmd", u"level"},
           {u"0_step_data", kGarden},
           {u"1_step_cmd", u"replay_question"}});
    RunStep();
    ASSERT_NE(Logic().m_pLevel, nullptr);
    ReportLevelComplete();
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, CMainLogic::LEVEL_COMPLETE_DELAY);
    Frames(2, 0.25f);
    // A second report sets the time back to 0.75 s.
    ReportLevelComplete();
    Frames(2, 0.25f);
    EXPECT_NE(Logic().m_pLevel, nullptr);
    EXPECT_EQ(Profile().m_nStep, 0);

    // The frames of the fade-out still show the level, on its own step.
    std::set<std::pair<bool, int>> duringFade;
    HookFrames(
        [&]
        {
            if (Logic().m_blFadeActive)
                duringFade.insert({Logic().m_pLevel != nullptr, Profile().m_nStep});
        });
    Frames(1, 0.25f);
    EXPECT_EQ(duringFade, (std::set<std::pair<bool, int>>{{true, 0}}));
    ASSERT_NE(Logic().m_pFade, nullptr);
    EXPECT_FALSE(Logic().m_pFade->IsFadeIn());
    EXPECT_EQ(Logic().m_pFade->GetState(), EGERPostEffectState_Finished);
    // Then the level is gone and the next step ran (the replay question: the chain halts there).
    EXPECT_EQ(Logic().m_pLevel, nullptr);
    EXPECT_EQ(Profile().m_nStep, 1);
    EXPECT_EQ(OnDisk()->m_nStep, 1);
    EXPECT_FALSE(Logic().m_blStepPending);
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, -1000.0f);
}

TEST_F(StepScriptTest, AMissingLevelIsReportedBeforeTheNextStepRuns)
{
    Steps({{u"num_steps", u"3"},
           {u"0_step_cmd", u"level"},
           {u"0_step_data", u"L_missing.glv2"},
           {u"1_step_cmd", u"next"}});
    std::string shown;
    int stepWhileShown = -1;
    HookFrames(
        [&]
        {
            Held<CGUIWnd3> box(Logic().m_pGUIManager->FindWnd(kBox));
            if (!box || !shown.empty())
                return;
            const WCHAR* text = box->GetChildText(u"stext_msgbox");
            shown = text ? Utf16ToUtf8(text) : "<none>";
            stepWhileShown = Profile().m_nStep;
            Logic().OnKeyDown(VK_ESCAPE, 1, 0);
        });
    RunStep();
    EXPECT_EQ(shown, "Fatal error! Level not found!");
    EXPECT_EQ(stepWhileShown, 0);
    EXPECT_FALSE(IsOpen(kBox));
    EXPECT_EQ(Logic().m_pLevel, nullptr);
    // The failed step is passed over; the next one runs at the end of the next frame.
    EXPECT_EQ(Profile().m_nStep, 1);
    EXPECT_TRUE(Logic().m_blStepPending);
    Frames(1);
    EXPECT_EQ(Profile().m_nStep, 2);
}

TEST_F(StepScriptTest, ALevelResumesFromItsSaveAndStartsFreshWithout)
{
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    EXPECT_FALSE(Logic().SaveLevelState()); // no level yet
    RunStep();
    const std::pair<float, float> start = TreePos(Logic().m_pLevel);
    ASSERT_NE(start.first, -1.0f);
    MoveTree(Logic().m_pLevel, 111.0f, 222.0f);
    ASSERT_TRUE(Logic().SaveLevelState());
    const std::unique_ptr<CUserProfile> disk = OnDisk();
    const CUserLevelSave* save = disk->GetLevelSave(kGarden, false);
    ASSERT_NE(save, nullptr);
    ASSERT_GT(save->m_strSaveFile.GetLength(), 0);
    const std::filesystem::path saveFile = m_folder.UserFolder() / Utf16ToUtf8(save->m_strSaveFile.GetText());
    EXPECT_TRUE(std::filesystem::exists(saveFile));

    // Played again: from the save.
    Logic().GoToMainMenu(false);
    RunStep();
    EXPECT_EQ(TreePos(Logic().m_pLevel), std::make_pair(111.0f, 222.0f));

    // A save that no longer opens: the level file, afresh.
    Logic().GoToMainMenu(false);
    std::filesystem::remove(saveFile);
    RunStep();
    EXPECT_EQ(TreePos(Logic().m_pLevel), start);

    // A player without saves starts from the level file.
    Logic().GoToMainMenu(false);
    Logic().SetCurrentProfile(CUserProfile::Create(u"Bo"));
    RunStep();
    EXPECT_EQ(TreePos(Logic().m_pLevel), start);
}

// A save that is there but cannot be read counts as missing: the level starts afresh from its file,
// both saves are dropped from the profile, and the log says why.
TEST_F(StepScriptTest, ASaveThatCannotBeReadIsDroppedAndTheLevelStartsAfresh)
{
    std::filesystem::copy_file(m_folder.Gfx() / "L_garden.glv2", m_folder.Gfx() / "L_about.glv2");
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    bool boxShown = false;
    HookFrames(
        [&]
        {
            if (!IsOpen(kBox))
                return;
            boxShown = true;
            Logic().OnKeyDown(VK_ESCAPE, 1, 0);
        });
    for (const bool bonus : {false, true})
    {
        SCOPED_TRACE(bonus);
        auto enter = [&]
        {
            if (bonus)
                Logic().EnterState(EGS_BonusLevel);
            else
                RunStep();
        };
        auto saveOf = [&](CUserProfile& profile) -> const CUserLevelSave&
        { return bonus ? profile.m_bonusSave : *profile.GetLevelSave(kGarden, false); };
        enter();
        ASSERT_NE(Logic().m_pLevel, nullptr);
        const std::pair<float, float> start = TreePos(Logic().m_pLevel);
        MoveTree(Logic().m_pLevel, 111.0f, 222.0f);
        ASSERT_TRUE(Logic().SaveLevelState());
        const std::string name = Utf16ToUtf8(saveOf(*OnDisk()).m_strSaveFile.GetText());
        const std::string gui = Utf16ToUtf8(saveOf(*OnDisk()).m_strGuiSaveFile.GetText());
        ASSERT_FALSE(name.empty());
        const std::filesystem::path file = m_folder.UserFolder() / name;
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        Logic().GoToMainMenu(false);

        enter();
        EXPECT_FALSE(boxShown);
        ASSERT_NE(Logic().m_pLevel, nullptr);
        EXPECT_EQ(TreePos(Logic().m_pLevel), start);
        EXPECT_EQ(saveOf(*OnDisk()).m_strSaveFile.GetLength(), 0);
        EXPECT_EQ(saveOf(*OnDisk()).m_strGuiSaveFile.GetLength(), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(!gui.empty() && std::filesystem::exists(m_folder.UserFolder() / gui));
        const std::string level = Utf16ToUtf8(Logic().m_pLevel->GetLevelName().GetText());
        const std::vector<std::string> log = ReadLogLines(m_folder.UserFolder() / "Zub_log.txt");
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "CMainLogic: the save \"" + name + "\" of level \"" + level +
                                "\" cannot be read; the level starts afresh"),
                  log.end());
        Logic().GoToMainMenu(false);
    }
}

// A termination signal while a modal window's loop runs over a level: nobody is there to answer a
// question, so the level is saved and the game quits.
TEST_F(StepScriptTest, ATerminationSignalInAModalLoopSavesTheLevelAndQuits)
{
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    RunStep();
    ASSERT_NE(Logic().m_pLevel, nullptr);
    MoveTree(Logic().m_pLevel, 111.0f, 222.0f);
    bool raised = false;
    bool asked = false;
    HookFrames(
        [&]
        {
            Held<CGUIWnd3> box(Logic().m_pGUIManager->FindWnd(kBox));
            if (!box)
                return;
            if (!raised)
            {
                raised = true;
                ::raise(SIGTERM);
                return;
            }
            const WCHAR* text = box->GetChildText(u"stext_msgbox");
            asked = asked || (text && std::u16string_view(text) == box->GetLocString(u"msgQuitLevel"));
            // A question nobody answers would hold the loops for ever: once asked, every box is closed.
            if (asked)
                Logic().OnKeyDown(VK_ESCAPE, 1, 0);
        });
    Logic().ShowMessageBox(u"msgNoHint", u"MsgBoxCap_Hint", 1, 0x80000007);
    EXPECT_TRUE(raised);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Logic().m_blQuit);
    const std::unique_ptr<CUserProfile> disk = OnDisk();
    const CUserLevelSave* save = disk->GetLevelSave(kGarden, false);
    ASSERT_NE(save, nullptr);
    ASSERT_GT(save->m_strSaveFile.GetLength(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder.UserFolder() / Utf16ToUtf8(save->m_strSaveFile.GetText())));
}

TEST_F(StepScriptTest, AHintNeedsALevelThatGivesOne)
{
    EXPECT_FALSE(Logic().UseHint());
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    RunStep();
    ASSERT_NE(Logic().m_pLevel, nullptr);
    // With its logic off the level gives no hint, and the hint timer keeps counting.
    Logic().m_pLevel->SetUILogic(false);
    EXPECT_FALSE(Logic().UseHint());
    EXPECT_EQ(Profile().m_fHintTimer, CUserProfile::HINT_TIMER_START);
    // A hint given restarts the hint timer, saved at once.
    Logic().m_pLevel->SetUILogic(true);
    EXPECT_TRUE(Logic().UseHint());
    EXPECT_EQ(Profile().m_fHintTimer, 0.0f);
    EXPECT_EQ(OnDisk()->m_fHintTimer, 0.0f);
}

TEST_F(StepScriptTest, TheBonusLevelSavesIntoTheBonusEntryAndEndsInTheMainMenu)
{
    std::filesystem::copy_file(m_folder.Gfx() / "L_garden.glv2", m_folder.Gfx() / "L_about.glv2");
    Logic().EnterState(EGS_BonusLevel);
    ASSERT_NE(Logic().m_pLevel, nullptr);
    EXPECT_EQ(Utf16ToUtf8(Logic().m_pLevel->GetLevelName().GetText()), "L_about.glv2");
    MoveTree(Logic().m_pLevel, 111.0f, 222.0f);
    ASSERT_TRUE(Logic().SaveLevelState());
    EXPECT_GT(OnDisk()->m_bonusSave.m_strSaveFile.GetLength(), 0);
    EXPECT_EQ(OnDisk()->m_arrLevelSaves.GetCount(), 0);

    // Entered again: from the save.
    Logic().GoToMainMenu(false);
    Logic().EnterState(EGS_BonusLevel);
    EXPECT_EQ(TreePos(Logic().m_pLevel), std::make_pair(111.0f, 222.0f));

    ReportLevelComplete();
    Frames(1);
    EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
    EXPECT_EQ(Logic().m_pLevel, nullptr);
    EXPECT_TRUE(OnDisk()->m_blBonusDone);
}

// A process killed while it saves a level leaves a profile that names the old saves or the new ones,
// whole: the level resumes from one of them, never from neither.
TEST_F(StepScriptTest, ALevelSaveCutAtAnyPointResumesFromTheOldOrTheNewSave)
{
    Steps({{u"num_steps", u"2"}, {u"0_step_cmd", u"level"}, {u"0_step_data", kGarden}});
    RunStep();
    ASSERT_NE(Logic().m_pLevel, nullptr);
    MoveTree(Logic().m_pLevel, 101.0f, 201.0f);
    ASSERT_TRUE(Logic().SaveLevelState());
    MoveTree(Logic().m_pLevel, 303.0f, 404.0f);

    // The user folder as the old save left it, put back before every cut.
    const std::filesystem::path user = m_folder.UserFolder();
    const std::filesystem::path kept = m_folder.Root() / "user_before";
    std::filesystem::copy(user, kept);
    auto reset = [&]
    {
        std::filesystem::remove_all(user);
        std::filesystem::copy(kept, user);
    };
    // The tree of the level the profile on disk resumes from.
    auto resumed = [&]
    {
        const std::unique_ptr<CUserProfile> disk = OnDisk();
        const CUserLevelSave* save = disk->GetLevelSave(kGarden, false);
        if (!save || save->m_strSaveFile.GetLength() == 0)
            return std::make_pair(-1.0f, -1.0f);
        const std::u16string path = Utf8ToUtf16((user / Utf16ToUtf8(save->m_strSaveFile.GetText())).string());
        Held<CGLevel> level(CGLevel::LoadFromFile(path.c_str(), Logic().m_pRenderer, Logic().m_pGUIManager,
                                                  Logic().m_pSndManager));
        const std::pair<float, float> tree = TreePos(level.get());
        if (level)
            level->CleanUp(); // the frames hold the level: cleaned up before it goes
        return tree;
    };

    std::set<std::pair<float, float>> seen;
    bool cut = true;
    // Cuts ever further into the save, until it runs whole.
    for (long long budget = 0; cut; budget += 1 + budget / 2)
    {
        SCOPED_TRACE(budget);
        reset();
        const pid_t child = ::fork();
        if (child == 0)
        {
            TestWriteCut_SetBudget(budget);
            Logic().SaveLevelState();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        cut = WEXITSTATUS(status) == TESTWRITECUT_EXIT_CODE;
        ASSERT_TRUE(cut || WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
        const std::pair<float, float> tree = resumed();
        EXPECT_TRUE(tree == std::make_pair(101.0f, 201.0f) || tree == std::make_pair(303.0f, 404.0f))
            << tree.first << ", " << tree.second;
        seen.insert(tree);
    }
    EXPECT_EQ(seen.size(), 2u);
}
