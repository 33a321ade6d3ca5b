// The game's dialogs and main menu as the player meets them: the message box, the name entry, the
// players window and the main menu, run in their modal loops over layouts written by the GUI writers.
// A script window, updated with every frame the loops run, plays the player's part: keys and
// characters through the application object's input entry points, clicks as the buttons post them.
// The sample game's own map is seen in full screen on a wide desktop.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientFixture.h"
#include "GameWindowLayouts.h"
#include "Held.h"
#include "ScopedFileSizeLimit.h"
#include "client/GUIWndMap.h"
#include "client/GUIWndMessageBox.h"
#include "client/GUIWndMovie.h"
#include "client/GUIWndSurvey.h"
#include "client/GUIWndTrophies.h"
#include "client/UserProfile.h"
#include "gui/GUIManager3.h"
#include "gui/GUIStrList3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMap3.h"
#include "hud/MapSample.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"
#include "level/LogicVM.h"
#include "platform/TestDesktop.h"
#include "platform/Utf16.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

constexpr char16_t kBox[] = u"wnd_msgbox.gui3";
constexpr char16_t kEntry[] = u"wnd_entername.gui3";
constexpr char16_t kPlayers[] = u"wnd_players.gui3";
constexpr char16_t kMenu[] = u"wnd_mainmenu.gui3";
constexpr char16_t kMap[] = u"wnd_map.gui3";

// Runs one step of its script on each update; a step answering false is tried again on the next.
// A step still waiting after MAX_WAIT updates, or a game running MAX_WAIT updates past the script's
// end (a window that did not close), fails the test and quits the game, which ends every loop.
class ScriptWnd : public CGUIWnd3
{
public:
    static constexpr int MAX_WAIT = 2000;

    ScriptWnd()
    {
        SetID(u"script");
        ModifyGUICtrlFlags(EGUICtrlFlags_WantTU, 0);
    }
    void Update(float fDt) override
    {
        ++updates;
        if (steps.empty())
        {
            if (++m_nIdle == MAX_WAIT)
            {
                ADD_FAILURE() << "the game ran on past the script's end";
                g_pMainLogic->Quit();
            }
        }
        else
        {
            m_nIdle = 0;
            // Taken off first: a step that opens a modal window runs the next steps from its loop.
            std::function<bool()> step = std::move(steps.front());
            steps.pop_front();
            if (step())
                m_nWaited = 0;
            else if (++m_nWaited <= MAX_WAIT)
                steps.push_front(std::move(step));
            else
            {
                ADD_FAILURE() << "a scripted step waited too long";
                steps.clear();
                g_pMainLogic->Quit();
            }
        }
        CGUIWnd3::Update(fDt);
    }

    std::deque<std::function<bool()>> steps;
    int updates = 0;

private:
    int m_nWaited = 0;
    int m_nIdle = 0;
};

class GameWindowsTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        ASSERT_TRUE(WriteGameWindowLayouts(m_folder.Gfx()));
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartWithScript();
    }
    void TearDown() override
    {
        if (m_script)
            StopWithScript();
        ClientFixture::TearDown();
    }
    // The game started over the game folder with a new script window; stopped with the script's end
    // checked.
    void StartWithScript()
    {
        StartGame();
        m_script = new ScriptWnd;
        Manager()->InsertWnd(m_script, 0);
    }
    void StopWithScript()
    {
        EXPECT_TRUE(m_script->steps.empty()) << "the script did not run to its end";
        if (g_pMainLogic && Manager())
            Manager()->CloseWnd(m_script);
        m_script->Release();
        m_script = nullptr;
        StopGame();
    }

    CGUIManager3* Manager() { return Logic().m_pGUIManager; }
    // The open window with that id (the file name), add-ref'd, or null.
    CGUIWnd3* FindWnd(const char16_t* id) { return Manager()->FindWnd(id); }
    bool IsOpen(const char16_t* id) { return Held<CGUIWnd3>(FindWnd(id)).get() != nullptr; }

    // ---- Script steps ----
    void Then(std::function<bool()> step) { m_script->steps.push_back(std::move(step)); }
    void Do(std::function<void()> action)
    {
        Then(
            [action]
            {
                action();
                return true;
            });
    }
    // Waits for the window, then lets its scale-in run.
    void WaitFor(const char16_t* id)
    {
        Then([this, id] { return IsOpen(id); });
        for (int i = 0; i < 30; ++i)
            Then([] { return true; });
    }
    // Waits for a window that fades in before its run starts: a command that ends it must come after.
    void WaitFadedIn(const char16_t* id)
    {
        Then([this, id] { return IsOpen(id) && !Logic().m_blFadeActive; });
    }
    void Key(UINT key)
    {
        Do([this, key] { Logic().OnKeyDown(key, 1, 0); });
    }
    void Type(const std::u16string& text)
    {
        for (char16_t ch : text)
            Do([this, ch] { Logic().OnChar(ch, 1, 0); });
    }
    // The button of the window posts its Command, as its click does: now, or as a step of the script.
    void Click(const char16_t* wndID, const char16_t* buttonID)
    {
        Held<CGUIWnd3> wnd(FindWnd(wndID));
        ASSERT_NE(wnd.get(), nullptr) << Utf16ToUtf8(wndID);
        Held<CGUIControl3> button(wnd->FindChild(buttonID));
        ASSERT_NE(button.get(), nullptr) << Utf16ToUtf8(buttonID);
        button->PostMessage(buttonID, c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    }
    void Press(const char16_t* wndID, const char16_t* buttonID)
    {
        Do([this, wndID, buttonID] { Click(wndID, buttonID); });
    }
    // Waits for the message box, keeps its text and presses the button.
    void AnswerBox(std::string& text, const char16_t* button)
    {
        WaitFor(kBox);
        Do([this, &text] { text = ChildText(kBox, u"stext_msgbox"); });
        Press(kBox, button);
    }
    // Waits until the window has closed.
    void WaitClosed(const char16_t* id)
    {
        Then([this, id] { return !IsOpen(id); });
    }

    // The child's text; plain text comes back as laid out, its last line break left out here.
    std::string ChildText(const char16_t* wndID, const char16_t* childID)
    {
        Held<CGUIWnd3> wnd(FindWnd(wndID));
        const WCHAR* text = wnd ? wnd->GetChildText(childID) : nullptr;
        if (!text)
            return "<none>";
        std::string shown = Utf16ToUtf8(text);
        if (!shown.empty() && shown.back() == '\n')
            shown.pop_back();
        return shown;
    }
    bool ChildVisible(const char16_t* wndID, const char16_t* childID)
    {
        Held<CGUIWnd3> wnd(FindWnd(wndID));
        return wnd && wnd->IsChildVisible(childID);
    }
    bool WndVisible(const char16_t* id)
    {
        Held<CGUIWnd3> wnd(FindWnd(id));
        return wnd && wnd->IsVisible();
    }

    // The game on its main menu with a player called "Ann".
    void MenuWithPlayer()
    {
        Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
        ASSERT_NE(Logic().m_pProfile, nullptr);
        ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    }
    // The profile files in the user folder.
    int ProfileFiles() const
    {
        int count = 0;
        if (std::filesystem::exists(m_folder.UserFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(m_folder.UserFolder()))
                count += entry.path().extension() == ".user";
        return count;
    }
    // The rows of the players window's list.
    std::vector<std::string> PlayerRows()
    {
        Held<CGUIControl3> list(Manager()->FindControl(kPlayers, u"strlist_players"));
        auto* rows = static_cast<CGUIStrList3*>(list.get());
        std::vector<std::string> names;
        for (int i = 0; rows && i < rows->GetStringCount(); ++i)
            names.push_back(Utf16ToUtf8(rows->GetString(i)));
        return names;
    }

    ScriptWnd* m_script = nullptr;
};

} // namespace

TEST_F(GameWindowsTest, MessageBoxButtonsAndResults)
{
    MenuWithPlayer();
    struct Case
    {
        const char* name;
        int buttons;
        std::function<void()> play;
        int result;
    };
    bool okShown = true, yesShown = false, noShown = false;
    const auto look = [&]
    {
        okShown = ChildVisible(kBox, u"btn_ok");
        yesShown = ChildVisible(kBox, u"btn_yes");
        noShown = ChildVisible(kBox, u"btn_no");
    };
    const Case cases[] = {
        // A second click after Yes changes nothing.
        {"yes then no", 0x6,
         [&]
         {
             Do(look);
             Press(kBox, u"btn_yes");
             Press(kBox, u"btn_no");
         },
         GWR_Yes},
        {"esc", 0x6, [&] { Key(VK_ESCAPE); }, GWR_Esc},
        {"esc then yes", 0x1,
         [&]
         {
             Do(look);
             Key(VK_ESCAPE);
             Press(kBox, u"btn_yes");
         },
         GWR_Esc},
        {"ok", 0x1, [&] { Press(kBox, u"btn_ok"); }, GWR_OK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WaitFor(kBox);
        c.play();
        EXPECT_EQ(Logic().ShowMessageBox(u"msgExitQuestion", u"MsgBoxCap_Exit", c.buttons, GAME_DIALOG_FLAGS),
                  c.result);
        EXPECT_FALSE(IsOpen(kBox));
    }
    // Mask 0x6 shows Yes and No only; mask 0x1 OK only.
    EXPECT_TRUE(okShown);
    EXPECT_FALSE(yesShown);
    EXPECT_FALSE(noShown);
    // Without a text key nothing opens.
    EXPECT_EQ(Logic().ShowMessageBox(nullptr, u"MsgBoxCap_Exit", 0x1, GAME_DIALOG_FLAGS), 0);
}

TEST_F(GameWindowsTest, MessageBoxShowsTheTextOfItsKey)
{
    MenuWithPlayer();
    std::string caption, text;
    WaitFor(kBox);
    Do(
        [&]
        {
            caption = ChildText(kBox, u"stext_caption");
            text = ChildText(kBox, u"stext_msgbox");
        });
    Key(VK_ESCAPE);
    Logic().ShowMessageBox(u"WELCOME_GUEST", u"NoSuchCaption", 0x1, GAME_DIALOG_FLAGS);
    EXPECT_EQ(text, "Welcome, guest!");
    EXPECT_EQ(caption, "NoSuchCaption"); // a key without a string is shown as it is
}

TEST_F(GameWindowsTest, FirstStartAsksForANameAndGreetsThePlayer)
{
    bool playersHidden = false;
    WaitFor(kEntry);
    Do([&] { playersHidden = IsOpen(kPlayers) && !WndVisible(kPlayers); });
    Type(u"  Ann ");
    Key(VK_RETURN); // acts as "btn_yes"
    WaitClosed(kPlayers);
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    Frames(5);

    EXPECT_TRUE(playersHidden);
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(Utf16ToUtf8(Logic().m_pProfile->m_strName.GetText()), "Ann"); // trimmed
    EXPECT_EQ(ProfileFiles(), 1);
    EXPECT_EQ(ChildText(kMenu, u"stext_welcome"), "Welcome, Ann!");
    EXPECT_FALSE(IsOpen(kPlayers));
}

// A first start on a disk that is full: the player made is told that nothing is kept, greeted, and is a
// player as one on disk is. The players window opens on its list, which holds her; her name typed again
// is refused and she keeps her progress. Once the disk has room, a save writes her file, a player made
// afterwards gets a file of its own, and the next start finds her once, where she was (a file name given
// twice would leave one file, whoever saved last).
TEST_F(GameWindowsTest, APlayerWhoseFileCannotBeWrittenIsAPlayer)
{
    std::optional<ScopedFileSizeLimit> full;
    std::string told, refused;
    std::vector<std::string> rows;
    bool entryAtOnce = true;
    int filesWhileFull = -1;
    WaitFor(kEntry);
    Do([&] { full.emplace(0); });
    Type(u"Ann");
    Key(VK_RETURN);
    AnswerBox(told, u"btn_ok");
    WaitClosed(kPlayers);
    Do(
        [&]
        {
            ASSERT_NE(Logic().m_pProfile, nullptr);
            Logic().m_pProfile->m_nStep = 7; // she plays on
        });
    Press(kMenu, u"btn_welcome");
    WaitFor(kPlayers);
    Do(
        [&]
        {
            entryAtOnce = IsOpen(kEntry) || !WndVisible(kPlayers);
            rows = PlayerRows();
        });
    Press(kPlayers, u"btn_new");
    WaitFor(kEntry);
    Type(u"Ann");
    Press(kEntry, u"btn_yes");
    AnswerBox(refused, u"btn_ok");
    WaitClosed(kBox);
    Key(VK_ESCAPE);
    WaitClosed(kPlayers);
    Do(
        [&]
        {
            filesWhileFull = ProfileFiles();
            full.reset();
        });
    // Making another player saves her first.
    Press(kMenu, u"btn_welcome");
    WaitFor(kPlayers);
    Press(kPlayers, u"btn_new");
    WaitFor(kEntry);
    Type(u"Bob");
    Press(kEntry, u"btn_yes");
    WaitClosed(kPlayers);
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    Frames(120);

    EXPECT_EQ(told, "UserNotSaved");
    EXPECT_FALSE(entryAtOnce);
    EXPECT_EQ(rows, std::vector<std::string>{"Ann"});
    EXPECT_EQ(refused, "UserNotCreated");
    EXPECT_EQ(filesWhileFull, 0);
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(Utf16ToUtf8(Logic().m_pProfile->m_strName.GetText()), "Bob");
    EXPECT_EQ(ChildText(kMenu, u"stext_welcome"), "Welcome, Bob!");
    EXPECT_EQ(ProfileFiles(), 2);

    StopWithScript();
    StartWithScript();
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    ASSERT_EQ(CUserProfile::RefreshList(), 2);
    std::vector<std::string> names;
    for (int i = 0; i < CUserProfile::GetListCount(); ++i)
        names.push_back(Utf16ToUtf8(CUserProfile::GetListItem(i)->m_strName.GetText()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    const std::unique_ptr<CUserProfile> ann(CUserProfile::LoadByName(u"Ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->m_nStep, 7);
}

TEST_F(GameWindowsTest, ABlankNameMakesNoProfile)
{
    std::string warning;
    WaitFor(kEntry);
    Type(u"   "); // three blanks
    Press(kEntry, u"btn_yes");
    AnswerBox(warning, u"btn_ok");
    WaitClosed(kPlayers); // no profile at all: the players window ends itself
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    Frames(5);

    EXPECT_EQ(warning, "UserNotCreated");
    EXPECT_EQ(Logic().m_pProfile, nullptr);
    EXPECT_EQ(ProfileFiles(), 0);
    EXPECT_EQ(ChildText(kMenu, u"stext_welcome"), "Welcome, guest!");
}

// A first start whose name entry is cancelled shows the players window, which takes the input; its Esc
// ends it without a player.
TEST_F(GameWindowsTest, ACancelledFirstNameShowsThePlayersWindow)
{
    bool shownAfterCancel = false;
    WaitFor(kEntry);
    Key(VK_ESCAPE);
    WaitClosed(kEntry);
    for (int i = 0; i < 20; ++i)
        Then([] { return true; });
    Do([&] { shownAfterCancel = IsOpen(kPlayers) && WndVisible(kPlayers); });
    Key(VK_ESCAPE);
    WaitClosed(kPlayers);
    ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
    Frames(5);

    EXPECT_TRUE(shownAfterCancel);
    EXPECT_EQ(Logic().m_pProfile, nullptr);
    EXPECT_EQ(ProfileFiles(), 0);
}

TEST_F(GameWindowsTest, PlayersWindowPicksAndAddsPlayers)
{
    MenuWithPlayer();
    Logic().SetCurrentProfile(CUserProfile::Create(u"Bob"));
    std::string selected;
    // "btn_new" with room: a third player.
    Press(kMenu, u"btn_welcome");
    WaitFor(kPlayers);
    Do(
        [&]
        {
            Held<CGUIControl3> list(Manager()->FindControl(kPlayers, u"strlist_players"));
            selected = Utf16ToUtf8(static_cast<CGUIStrList3*>(list.get())->GetSelectedString());
        });
    Press(kPlayers, u"btn_new");
    WaitFor(kEntry);
    Type(u"Cy");
    Press(kEntry, u"btn_yes");
    WaitClosed(kPlayers);
    Frames(60);
    EXPECT_EQ(selected, "Bob"); // the current player is selected
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(Utf16ToUtf8(Logic().m_pProfile->m_strName.GetText()), "Cy");
    EXPECT_EQ(ChildText(kMenu, u"stext_welcome"), "Welcome, Cy!");

    // The list is full (three rows): "TooManyUsers"; then the selected row is made current.
    std::string warning;
    Press(kMenu, u"btn_welcome");
    WaitFor(kPlayers);
    Press(kPlayers, u"btn_new");
    AnswerBox(warning, u"btn_ok");
    WaitClosed(kBox);
    Do(
        [&]
        {
            Held<CGUIControl3> list(Manager()->FindControl(kPlayers, u"strlist_players"));
            static_cast<CGUIStrList3*>(list.get())->SelectString(u"Ann");
        });
    Press(kPlayers, u"btn_ok");
    WaitClosed(kPlayers);
    Frames(60);
    EXPECT_EQ(warning, "TooManyUsers");
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(Utf16ToUtf8(Logic().m_pProfile->m_strName.GetText()), "Ann");
    StopGame();
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Ann");
}

// What "Ann" counted since her last save (play time, hint timer) is never lost in the players window:
// OK on her own row or on no row keeps her as she is in memory; choosing or making another player saves
// her first.
TEST_F(GameWindowsTest, PlayersWindowLosesNothingOfTheCurrentPlayer)
{
    MenuWithPlayer();
    Logic().SetCurrentProfile(CUserProfile::Create(u"Bob"));
    enum Way
    {
        OK_ON_ROW,
        OK_ON_NO_ROW,
        NEW_PLAYER
    };
    struct Case
    {
        const char* name;
        Way way;
        const char16_t* row; // selected for OK_ON_ROW
        const char* current; // the current player after the window
    };
    const Case cases[] = {
        {"OK on her own row", OK_ON_ROW, u"Ann", "Ann"},
        {"OK on no row", OK_ON_NO_ROW, nullptr, "Ann"},
        {"another player chosen", OK_ON_ROW, u"Bob", "Bob"},
        {"a new player made", NEW_PLAYER, nullptr, "Cy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Logic().SetCurrentProfile(CUserProfile::LoadByName(u"Ann"));
        ASSERT_NE(Logic().m_pProfile, nullptr);
        const float hintTimer = 10.0f + static_cast<float>(&c - cases);
        const float playTime = 1000.0f * hintTimer;
        Logic().m_pProfile->m_fHintTimer = hintTimer;
        Logic().m_pProfile->m_fTotalTime = playTime;
        Press(kMenu, u"btn_welcome");
        WaitFor(kPlayers);
        Do(
            [&]
            {
                Held<CGUIControl3> list(Manager()->FindControl(kPlayers, u"strlist_players"));
                auto* rows = static_cast<CGUIStrList3*>(list.get());
                if (c.way == OK_ON_ROW)
                    rows->SelectString(c.row);
                else if (c.way == OK_ON_NO_ROW)
                    rows->m_nSelected = -1;
            });
        if (c.way == NEW_PLAYER)
        {
            Press(kPlayers, u"btn_new");
            WaitFor(kEntry);
            Type(u"Cy");
            Press(kEntry, u"btn_yes");
        }
        else
            Press(kPlayers, u"btn_ok");
        WaitClosed(kPlayers);
        Frames(60);
        ASSERT_NE(Logic().m_pProfile, nullptr);
        EXPECT_EQ(Utf16ToUtf8(Logic().m_pProfile->m_strName.GetText()), c.current);
        // Ann as the game holds her: still current, or as she was saved when she stopped being so.
        std::unique_ptr<CUserProfile> saved;
        const CUserProfile* ann = Logic().m_pProfile;
        if (std::string_view(c.current) != "Ann")
        {
            saved.reset(CUserProfile::LoadByName(u"Ann"));
            ann = saved.get();
        }
        ASSERT_NE(ann, nullptr);
        EXPECT_EQ(ann->m_fHintTimer, hintTimer);
        EXPECT_GE(ann->m_fTotalTime, playTime);
    }
}

// Deleting the current player leaves no current profile: nothing writes the deleted file back.
TEST_F(GameWindowsTest, DeletingTheCurrentPlayerLeavesNoProfile)
{
    MenuWithPlayer();
    std::string question;
    Press(kMenu, u"btn_welcome");
    WaitFor(kPlayers);
    Press(kPlayers, u"btn_del");
    AnswerBox(question, u"btn_yes");
    WaitClosed(kBox);
    Key(VK_ESCAPE);
    WaitClosed(kPlayers);
    Frames(60);

    EXPECT_EQ(question, "Delete the player \"Ann\"?");
    EXPECT_EQ(Logic().m_pProfile, nullptr);
    EXPECT_EQ(ChildText(kMenu, u"stext_welcome"), "Welcome, guest!");
    StopGame();
    EXPECT_EQ(ProfileFiles(), 0);
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "");
}

TEST_F(GameWindowsTest, ExitQuestionAnsweredYesQuits)
{
    MenuWithPlayer();
    // No: the game goes on.
    Press(kMenu, u"btn_exit");
    WaitFor(kBox);
    Press(kBox, u"btn_no");
    WaitClosed(kBox);
    Frames(60);
    EXPECT_FALSE(Logic().m_blQuit);
    EXPECT_TRUE(IsOpen(kMenu));

    Press(kMenu, u"btn_exit");
    WaitFor(kBox);
    Press(kBox, u"btn_yes");
    Frames(80);
    EXPECT_TRUE(Logic().m_blQuit);
}

TEST_F(GameWindowsTest, AMovieThatDoesNotLoadClosesAtOnceWithoutFading)
{
    MenuWithPlayer();
    const int updates = m_script->updates;
    CGUIWndMovie movie;
    movie.Run(Manager(), u"missing.mov");
    EXPECT_EQ(m_script->updates, updates); // no frame ran: neither a fade nor a loop
    EXPECT_FALSE(IsOpen(u"wnd_mult.gui3"));
}

TEST_F(GameWindowsTest, MapOpensByTheTwoRules)
{
    MenuWithPlayer();
    Logic().m_pProfile->m_nMapLocation = 1;
    struct Seen
    {
        int zoomMode = -1;
        CGVector3 center;
        int location = -2;
        float zoom = 0.0f;
    };
    const auto look = [this](Seen& seen)
    {
        Held<CGUIControl3> map(Manager()->FindControl(kMap, u"map"));
        auto* m = static_cast<CGUIMap3*>(map.get());
        seen = {m->GetZoomMode(), m->GetCurCenter(), m->GetCurLocation(), m->GetCurZoom()};
    };
    const auto runMap = [&](int target, int result, Seen& first, Seen& last)
    {
        WaitFor(kMap);
        Do([&] { look(first); });
        for (int i = 0; i < 600; ++i)
            Then([] { return true; });
        Do([&] { look(last); });
        if (result == CGUIWndMap::RESULT_PLAY)
            Press(kMap, u"btn_play");
        else
            Key(VK_ESCAPE);
        CGUIWndMap map;
        EXPECT_EQ(map.Run(target, Manager()), result);
        EXPECT_TRUE(Logic().m_blFadeActive); // the screen stays black for the caller
        EXPECT_EQ(map.m_nCurrentLocation, 1);
    };

    // The player's own location: the whole map first, zooming into the location.
    Seen first, last;
    runMap(1, CGUIWndMap::RESULT_MENU, first, last);
    EXPECT_EQ(first.zoomMode, EGUIMapZoomMode_TwoPoints);
    EXPECT_EQ(last.location, 1);
    EXPECT_NEAR(last.center.x, MapSample::MarkerCenter(1).x, 1.0f);
    EXPECT_NEAR(last.center.y, MapSample::MarkerCenter(1).y, 1.0f);

    // Another target: it opens on the player's location and flies out to the whole map.
    runMap(-1, CGUIWndMap::RESULT_PLAY, first, last);
    EXPECT_NEAR(first.center.x, MapSample::MarkerCenter(1).x, 60.0f);
    EXPECT_NEAR(first.center.y, MapSample::MarkerCenter(1).y, 60.0f);
    EXPECT_EQ(last.location, -1);
    EXPECT_NEAR(last.center.x, 400.0f, 1.0f);
    EXPECT_NEAR(last.center.y, 300.0f, 1.0f);
}

// The room is the level's user handler while it is open: a kind-4 "btn_ok" event sent to the user
// handler acts as the room's button and closes it; the room unhooks itself from the level it leaves.
TEST_F(GameWindowsTest, TrophyRoomClosesOnTheLevelsOkCommand)
{
    MenuWithPlayer();
    constexpr char16_t kRoom[] = u"wnd_trophies.gui3";
    CGLogicVM* vm = nullptr; // the room level's logic, one reference kept past the room's end
    CGUIWndTrophies trophies;
    WaitFadedIn(kRoom);
    Do(
        [&]
        {
            Held<CGUIControl3> room(Manager()->FindControl(kRoom, u"level_trophies"));
            ASSERT_NE(room.get(), nullptr);
            Held<CGLevel> level(static_cast<CGUILevel3*>(room.get())->GetLevel());
            ASSERT_NE(level.get(), nullptr);
            vm = level->GetLogicVM();
            ASSERT_NE(vm, nullptr);
            EXPECT_EQ(vm->GetUserHandler(), static_cast<IUserHandler*>(&trophies));
            Held<CGCmdStringEvent> ok(new CGCmdStringEvent);
            ok->m_nFrameAddr = EGEventFrameAddr_ToUserHandler;
            ok->m_strCmdID.Assign(u"btn_ok");
            vm->SendEvent(ok.get(), nullptr);
        });
    trophies.Run(Manager());
    EXPECT_FALSE(IsOpen(kRoom));
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->GetUserHandler(), nullptr);
    vm->Release();
}

// The main menu's map: "btn_play" on it ends the map and plays on from the menu, into the step script.
TEST_F(GameWindowsTest, PlayFromTheMapStartsTheStory)
{
    MenuWithPlayer();
    Press(kMenu, u"btn_map");
    WaitFadedIn(kMap);
    Press(kMap, u"btn_play"); // the menu plays on in the frame that ends the map
    EXPECT_GE(FramesUntilState(EGS_StepScript, 100), 0);
    EXPECT_FALSE(IsOpen(kMap));
}

// The about screen's bonus entry by the profile: the cobweb shown, and what "btn_bonus" does: a
// warning while the bonus is locked, else the menu goes for the bonus level (which this game folder
// does not have: the game says so and stays on the menu).
TEST_F(GameWindowsTest, AboutScreenUnlocksTheBonusAfterTheStory)
{
    MenuWithPlayer();
    constexpr char16_t kAbout[] = u"wnd_about.gui3";
    struct Case
    {
        const char* name;
        bool storyFinished;
        bool bonusUnlocked;
        bool staticShown;
        bool outShown;
        const char* message; // of the message box that follows "btn_bonus"
    };
    const Case cases[] = {
        {"story going on", false, false, true, false, "msgBonusLevelDisable"},
        {"story just finished", true, false, false, true, "Fatal error! Level not found!"},
        {"bonus unlocked before", true, true, false, false, "Fatal error! Level not found!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CUserProfile& profile = *Logic().m_pProfile;
        profile.m_blStoryFinished = c.storyFinished;
        profile.m_blBonusUnlocked = c.bonusUnlocked;
        bool staticShown = false, outShown = false;
        std::string message;
        Press(kMenu, u"btn_about");
        WaitFadedIn(kAbout);
        Do(
            [&]
            {
                staticShown = ChildVisible(kAbout, u"pautina_static");
                outShown = ChildVisible(kAbout, u"pautina_out");
            });
        Press(kAbout, u"btn_bonus");
        AnswerBox(message, u"btn_ok");
        WaitClosed(kBox);
        if (!c.storyFinished)
            Press(kAbout, u"btn_back");
        WaitClosed(kAbout);
        Frames(100);
        EXPECT_EQ(staticShown, c.staticShown);
        EXPECT_EQ(outShown, c.outShown);
        EXPECT_EQ(profile.m_blBonusUnlocked, c.storyFinished); // unlocked once the story is done
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
        EXPECT_TRUE(IsOpen(kMenu));
    }
}

// The survey screen: the first of Esc and "btn_ok" gives the result, a second changes nothing, and the
// game quits after the screen whatever was chosen.
TEST_F(GameWindowsTest, SurveyScreenTakesTheFirstChoiceThenQuits)
{
    constexpr char16_t kSurvey[] = u"wnd_survey_screen.gui3";
    struct Case
    {
        const char* name;
        bool escFirst;
        int result;
    };
    for (const Case& c : {Case{"esc", true, GWR_Esc}, Case{"ok", false, GWR_OK}})
    {
        SCOPED_TRACE(c.name);
        if (!m_script)
        {
            StartWithScript(); // with the player of the first run
            ASSERT_GE(FramesUntilState(EGS_MainMenu, 100), 0);
        }
        else
            MenuWithPlayer();
        bool shown = false;
        WaitFadedIn(kSurvey);
        Do([&] { shown = WndVisible(kSurvey); });
        Do(
            [&]
            {
                // Both in one frame: the second reaches the screen before its run ends.
                for (bool esc : {c.escFirst, !c.escFirst})
                {
                    if (esc)
                        Logic().OnKeyDown(VK_ESCAPE, 1, 0);
                    else
                        Click(kSurvey, u"btn_ok");
                }
            });
        CGUIWndSurvey survey;
        survey.Run(Manager());
        EXPECT_TRUE(shown);
        EXPECT_EQ(survey.m_nResult, c.result);
        EXPECT_FALSE(IsOpen(kSurvey));
        EXPECT_TRUE(Logic().m_blQuit);
        StopWithScript();
    }
}

// The main menu opens the options (from the menu: its own close button, no way back to the menu) and
// the story book; the map opens the story book over itself. Esc closes each, and the menu goes on.
TEST_F(GameWindowsTest, MenuAndMapOpenTheOptionsAndTheStoryBook)
{
    MenuWithPlayer();
    ASSERT_TRUE(WriteStoryFile(m_folder.Gfx() / "story.xml", u"\xFEFF<STORY></STORY>"));
    constexpr char16_t kOptions[] = u"wnd_options.gui3";
    constexpr char16_t kStory[] = u"wnd_story.gui3";
    struct Case
    {
        const char* name;
        bool overTheMap;
        const char16_t* button;
        const char16_t* opened;
        const char* shown; // the control's text, or "shown" / "hidden" for a button
        const char16_t* control;
    };
    const Case cases[] = {
        {"menu options", false, u"btn_options", kOptions, "shown", u"btn_ok"},
        {"menu options from the menu", false, u"btn_options", kOptions, "hidden", u"btn_menu"},
        {"menu story", false, u"btn_story", kStory, "1", u"stext_pagenumber"},
        {"map story", true, u"btn_story", kStory, "1", u"stext_pagenumber"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string seen;
        if (c.overTheMap)
        {
            Press(kMenu, u"btn_map");
            WaitFadedIn(kMap);
        }
        Press(c.overTheMap ? kMap : kMenu, c.button);
        WaitFor(c.opened);
        Do(
            [&]
            {
                if (std::string_view(c.shown) == "shown" || std::string_view(c.shown) == "hidden")
                    seen = ChildVisible(c.opened, c.control) ? "shown" : "hidden";
                else
                    seen = ChildText(c.opened, c.control);
            });
        Key(VK_ESCAPE);
        WaitClosed(c.opened);
        if (c.overTheMap)
        {
            for (int i = 0; i < 30; ++i)
                Then([] { return true; });
            Do([&] { EXPECT_TRUE(IsOpen(kMap)); });
            Key(VK_ESCAPE);
            WaitClosed(kMap);
        }
        Frames(300);
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
        EXPECT_TRUE(IsOpen(kMenu));
    }
}

namespace
{

// The sample game the build made, in full screen on a desktop wider than 4:3, as a laptop's: the
// game's 4:3 area stands in the middle between black bars.
class WideScreenBuiltGameTest : public ClientFixture
{
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override
    {
        TestDesktop_SetSize(kWidth, kHeight);
        ASSERT_TRUE(m_folder.CopyBuiltGame());
        m_folder.WriteConfig("WindowedScreenMode=0\nNotFirstTimeRun=1\n");
        StartGame();
        Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
        ASSERT_NE(Logic().m_pProfile, nullptr);
    }
    ~WideScreenBuiltGameTest() override { TestDesktop_Reset(); }
};

} // namespace

// The map opened at the tower zooms in on it; there the map picture reaches the right edge of the
// game's area: no black band between the picture and the bar, under the "Play" button's end.
TEST_F(WideScreenBuiltGameTest, AtTheTowerTheMapReachesTheRightEdgeOfTheGameArea)
{
    constexpr int kTower = 2;
    Logic().m_pProfile->m_nMapLocation = kTower;
    Screenshot shot;
    HookFrames(
        [&]
        {
            Held<CGUIWnd3> wnd(Logic().m_pGUIManager->FindWnd(CGUIWndMap::WND_FILE));
            Held<CGUIControl3> map(wnd ? wnd->FindChild(u"map") : nullptr);
            if (!map || Logic().m_blFadeActive || shot.width > 0)
                return;
            const auto* m = static_cast<const CGUIMap3*>(map.get());
            if (m->GetZoomMode() != EGUIMapZoomMode_None || m->GetCurLocation() != kTower)
                return;
            shot = TakeScreenshot("wide_map_tower");
            Logic().OnKeyDown(VK_ESCAPE, 1, 0);
        });
    CGUIWndMap map;
    EXPECT_EQ(map.Run(kTower, Logic().m_pGUIManager), CGUIWndMap::RESULT_MENU);
    ASSERT_EQ(shot.width, kWidth) << "full screen on the wide desktop";
    ASSERT_EQ(shot.height, kHeight);
    // The game's area: 4:3 at the full height, in the middle.
    const int right = (kWidth + kHeight * 4 / 3) / 2;
    const int buttonsTop = kHeight * 540 / 600;
    // There the map shows its sea, never darker than its deep blue 0x2A5E8C: not the black between
    // levels, nor the menu's night behind the map.
    int darker = 0;
    for (int y = 0; y < buttonsTop; ++y)
        for (int x = right - 80; x < right - 2; ++x)
            darker += Brightness(shot.At(x, y)) < 240;
    EXPECT_EQ(darker, 0) << "pixels other than the map picture at its right edge";
    EXPECT_GT(PixelsNear(shot, right + 2, 0, kWidth, kHeight, 0xFF000000u, 4),
              (kWidth - right - 2) * kHeight * 9 / 10)
        << "the bar right of the game's area";
}
