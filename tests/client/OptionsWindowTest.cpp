// The options window on the running game: the sliders and boxes it opens with, the volumes and
// switches it changes and writes into the configuration, the interface sound on releasing the effects
// slider, the buttons of the menu and the level, and full screen kept on a desktop too small for the
// window.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BuildDir.h"
#include "ClientFixture.h"
#include "GameWindowLayouts.h"
#include "Held.h"
#include "client/GUIWndOptions.h"
#include "client/GameStates.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIWnd3.h"
#include "platform/TestDesktop.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

CGUIMessage3 Slider(int nMsgID, const char16_t* id, float fPos)
{
    return ControlMessage(nMsgID, id, GEGUI_RangeFlagsFromValue(fPos));
}

class OptionsWindowTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.CopyBuiltGame());
        ASSERT_TRUE(WriteOptionsWindow(m_folder.Gfx()));
        // Without a message box window every question answers at once, as closed without a choice:
        // the tests send the window's messages themselves and run no loop that could answer one.
        std::filesystem::remove(m_folder.Gfx() / "wnd_msgbox.gui3");
    }
    ~OptionsWindowTest() override { TestDesktop_Reset(); }

    void OpenOptions(bool blFromMenu)
    {
        StartGame();
        ASSERT_TRUE(m_options.Open(Logic().m_pGUIManager, blFromMenu));
    }
    int Send(const CGUIMessage3& msg) { return m_options.OnGUIMessage(&msg); }
    float Config(const char16_t* key) { return Logic().m_pConfig->GetFloat(key, -1.0f); }
    bool Checked(const char16_t* id)
    {
        return (m_options.GetCtrl()->ModifyChildStateFlags(id, 0, 0) & EGUICtrlStateFlags_Checked) != 0;
    }
    bool Shown(const char16_t* id) { return m_options.GetCtrl()->IsChildVisible(id); }
    float SliderPos(const char16_t* id)
    {
        CGUIControl3* slider = m_options.GetCtrl()->FindChild(id);
        const float pos = static_cast<CGUIRangeCtrl3*>(slider)->GetSliderPos();
        slider->Release();
        return pos;
    }

    // The game's GUI string table written again without the key.
    void DropGuiString(const char16_t* key)
    {
        const std::u16string file = Utf8ToUtf16((m_folder.Gfx() / "default.loc").string());
        Held<CStrLocTable> table(new CStrLocTable());
        CGFile in;
        ASSERT_TRUE(in.Open(file.c_str(), GENERIC_READ));
        ASSERT_TRUE(table->ReadText(in, false, false));
        in.Close();
        ASSERT_NE(table->GetString(key), nullptr);
        Held<CStrLocTable> kept(new CStrLocTable());
        for (int i = 0; i < table->GetCount(); ++i)
            if (std::u16string_view(table->GetKeyAt(i)) != key)
                kept->SetString(table->GetKeyAt(i), table->GetValueAt(i));
        CGFile out;
        ASSERT_TRUE(out.Create(file.c_str()));
        ASSERT_TRUE(kept->WriteText(out));
        ASSERT_TRUE(out.Close());
    }

    CGUIWndOptions m_options;
};

} // namespace

TEST_F(OptionsWindowTest, OpensWithTheCurrentVolumesAndSwitches)
{
    m_folder.WriteConfig("WindowedScreenMode=1\nSoundMusic=0.3\nSoundFX=0.7\nCustomMouseCursor=1\n");
    OpenOptions(true);
    EXPECT_FLOAT_EQ(SliderPos(u"range_music"), 0.3f);
    EXPECT_FLOAT_EQ(SliderPos(u"range_sound"), 0.7f);
    EXPECT_FALSE(Checked(u"chkbox_fullscr"));
    EXPECT_TRUE(Checked(u"chkbox_cursor"));
    // From the menu one close button; from a level the other, and the way back to the menu.
    EXPECT_TRUE(Shown(u"btn_ok"));
    EXPECT_FALSE(Shown(u"btn_ok1"));
    EXPECT_FALSE(Shown(u"btn_menu"));
    m_options.Close();
    ASSERT_TRUE(m_options.Open(Logic().m_pGUIManager, false));
    EXPECT_FALSE(Shown(u"btn_ok"));
    EXPECT_TRUE(Shown(u"btn_ok1"));
    EXPECT_TRUE(Shown(u"btn_menu"));
}

TEST_F(OptionsWindowTest, SlidersSetTheVolumesWithSilenceAtTheLeftEnd)
{
    OpenOptions(true);
    CGSndManager& sound = *Logic().m_pSndManager;
    const struct
    {
        int msg;
        const char16_t* id;
        float pos;
        int group;
        const char16_t* key;
        float volume;
    } cases[] = {
        {c_nGUIMsg3_RangeCtrlChangePos, u"range_music", 0.05f, GESND_GROUP_MUSIC, u"SoundMusic", 0.0f},
        {c_nGUIMsg3_RangeCtrlChangePos, u"range_music", 0.6f, GESND_GROUP_MUSIC, u"SoundMusic", 0.6f},
        {c_nGUIMsg3_RangeCtrlChangePosMouseUp, u"range_music", 0.055f, GESND_GROUP_MUSIC, u"SoundMusic",
         0.0f},
        {c_nGUIMsg3_RangeCtrlChangePos, u"range_sound", 0.4f, GESND_GROUP_FX, u"SoundFX", 0.4f},
        {c_nGUIMsg3_RangeCtrlChangePosMouseUp, u"range_sound", 0.06f, GESND_GROUP_FX, u"SoundFX", 0.06f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(Send(Slider(c.msg, c.id, c.pos)), 1);
        EXPECT_EQ(sound.GetGroupVolume(c.group), c.volume);
        EXPECT_EQ(Config(c.key), c.volume);
    }
    // Another slider is not the window's.
    EXPECT_EQ(Send(Slider(c_nGUIMsg3_RangeCtrlChangePos, u"range_other", 0.5f)), 0);
}

TEST_F(OptionsWindowTest, ReleasingTheEffectsSliderPlaysTheSampleSound)
{
    OpenOptions(true);
    CGBassSound* sample = Logic().m_pUISounds[2];
    ASSERT_NE(sample, nullptr);
    sample->StopNow();
    Send(Slider(c_nGUIMsg3_RangeCtrlChangePos, u"range_sound", 0.5f));
    Send(Slider(c_nGUIMsg3_RangeCtrlChangePos, u"range_music", 0.5f));
    Send(Slider(c_nGUIMsg3_RangeCtrlChangePosMouseUp, u"range_music", 0.5f));
    EXPECT_FALSE(sample->IsPlaying());
    Send(Slider(c_nGUIMsg3_RangeCtrlChangePosMouseUp, u"range_sound", 0.5f));
    EXPECT_TRUE(sample->IsPlaying());
}

TEST_F(OptionsWindowTest, BoxesSwitchAndWriteTheConfiguration)
{
    OpenOptions(true);
    const int checked = static_cast<int>(EGUICtrlStateFlags_Checked);
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"chkbox_widescr", checked)), 1);
    EXPECT_EQ(Logic().m_pConfig->GetInt(u"WideScreenCorrection", -1), 1);
    EXPECT_TRUE(Logic().m_pRenderer->GetInitParams().m_blWideScreenCorrection);
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"chkbox_cursor", 0)), 1);
    EXPECT_EQ(Logic().m_pConfig->GetInt(u"CustomMouseCursor", -1), 0);
    EXPECT_FALSE(Logic().m_pRenderer->IsCustomCursorEnabled());
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"btn_other")), 0);
}

TEST_F(OptionsWindowTest, FullScreenStaysOnADesktopTooSmallForTheWindow)
{
    TestDesktop_SetSize(800, 600);
    m_folder.WriteConfig("WindowedScreenMode=0\n");
    OpenOptions(true);
    ASSERT_FALSE(Logic().m_pRenderer->IsWindowed());
    EXPECT_TRUE(Checked(u"chkbox_fullscr"));

    // The box unchecked asks for a window: refused, the box checked again, the request kept.
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"chkbox_fullscr", 0)), 1);
    EXPECT_TRUE(Checked(u"chkbox_fullscr"));
    EXPECT_FALSE(Logic().m_pRenderer->IsWindowed());
    EXPECT_EQ(Logic().m_pConfig->GetInt(u"WindowedScreenMode", -1), 1);
}

TEST_F(OptionsWindowTest, ClosesOnceWithItsResult)
{
    OpenOptions(true);
    const CGUIMessage3 esc = ControlMessage(c_nGUIMsg3_KeyEsc, u"");
    EXPECT_EQ(Send(esc), 1);
    EXPECT_EQ(m_options.GetResult(), CGUIWndOptions::RESULT_CLOSED);
    // Once a result is set nothing more is taken.
    EXPECT_EQ(Send(esc), 0);
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"btn_menu")), 0);
    EXPECT_EQ(m_options.GetResult(), CGUIWndOptions::RESULT_CLOSED);

    // Outside a level "btn_menu" goes back to the menu without a question.
    CGUIWndOptions fromLevel;
    ASSERT_TRUE(fromLevel.Open(Logic().m_pGUIManager, false));
    const CGUIMessage3 menu = ControlMessage(c_nGUIMsg3_Command, u"btn_menu");
    EXPECT_EQ(fromLevel.OnGUIMessage(&menu), 1);
    EXPECT_EQ(fromLevel.GetResult(), CGUIWndOptions::RESULT_MAIN_MENU);
}

TEST_F(OptionsWindowTest, InALevelTheWayToTheMenuWaitsForTheQuestion)
{
    OpenOptions(false);
    // In a level "btn_menu" asks first; until the player answers Yes the window stays as it is (the
    // message box here answers that it was closed without a choice).
    const int state = Logic().m_nState;
    Logic().m_nState = EGS_Level;
    EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"btn_menu")), 1);
    EXPECT_EQ(m_options.GetResult(), 0);
    EXPECT_NE(m_options.GetCtrl(), nullptr);
    Logic().m_nState = state;
}

// In a level "btn_menu" asks whether to leave the level for the main menu; a string table made without
// that question asks whether to quit the level, as the border's close does, in its place.
TEST_F(OptionsWindowTest, InALevelTheWayToTheMenuAsksAQuestionTheStringTableHolds)
{
    // Updates the message box runs before its buttons take effect (its scale-in).
    constexpr int BOX_SHOWN_UPDATES = 150;
    constexpr char16_t kBox[] = u"wnd_msgbox.gui3";
    std::filesystem::copy_file(BuildDir() / "gfx" / kBox, m_folder.Gfx() / kBox);
    const struct
    {
        const char* name;
        bool dropLeave; // the string table written without "msgLeaveLevel"
        const char16_t* asked;
    } cases[] = {
        {"the game's table", false, u"msgLeaveLevel"},
        {"a table without the question about leaving", true, u"msgQuitLevel"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.dropLeave)
        {
            ASSERT_NO_FATAL_FAILURE(DropGuiString(u"msgLeaveLevel"));
        }
        OpenOptions(false);
        const int state = Logic().m_nState;
        Logic().m_nState = EGS_Level;
        std::u16string shown;
        int updates = 0;
        HookFrames(
            [&]
            {
                Held<CGUIWnd3> box(Logic().m_pGUIManager->FindWnd(kBox));
                if (!box || ++updates != BOX_SHOWN_UPDATES)
                    return;
                shown = box->GetChildText(u"stext_msgbox");
                box->PostMessage(u"btn_no", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
            });
        EXPECT_EQ(Send(ControlMessage(c_nGUIMsg3_Command, u"btn_menu")), 1);
        EXPECT_EQ(m_options.GetResult(), 0); // No stays in the level
        const WCHAR* question = Logic().m_pGUIManager->FindLocString(c.asked);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(shown, question);
        Logic().m_nState = state;
        m_options.Close();
        StopGame();
    }
}

TEST_F(OptionsWindowTest, RunsModallyUntilEsc)
{
    StartGame();
    ASSERT_TRUE(PostMessageW(Logic().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001));
    m_options.Run(Logic().m_pGUIManager, true);
    EXPECT_EQ(m_options.GetResult(), CGUIWndOptions::RESULT_CLOSED);
    EXPECT_EQ(m_options.GetCtrl(), nullptr);
}
