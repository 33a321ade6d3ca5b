// The game windows the build wrote, read back by the GUI manager as the game reads them: every control
// the windows' handlers look for is there under its id and of its class, every text key the windows
// show is a GUI string, the map's three locations each hold their "rc" rectangle, and the trophy
// room's level answers a click on its door with the "btn_ok" command its window closes on. Each window
// is drawn alone and written for people to look at (see WriteScreenshot). Drawn as the player sees them,
// the map shows its picture to every edge of the screen at each place it zooms to, and a typed name
// is written large enough to read in its field.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestFixture.h"
#include "Held.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIMap3.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"
#include "level/UserHandler.h"

using namespace ContentTest;
using namespace GE20;

namespace
{

struct SControl
{
    const char16_t* id;
    int clsid;
};

struct SWindowFile
{
    const char16_t* file;
    std::vector<SControl> controls;
};

const SWindowFile kWindows[] = {
    {u"wnd_msgbox.gui3",
     {{u"stext_caption", EGUIClassID_StaticText},
      {u"stext_msgbox", EGUIClassID_StaticText},
      {u"btn_ok", EGUIClassID_Button},
      {u"btn_yes", EGUIClassID_Button},
      {u"btn_no", EGUIClassID_Button}}},
    {u"wnd_entername.gui3",
     {{u"edit_name", EGUIClassID_EditString},
      {u"btn_yes", EGUIClassID_Button},
      {u"btn_no", EGUIClassID_Button}}},
    {u"wnd_players.gui3",
     {{u"strlist_players", EGUIClassID_StrList},
      {u"btn_ok", EGUIClassID_Button},
      {u"btn_new", EGUIClassID_Button},
      {u"btn_del", EGUIClassID_Button}}},
    {u"wnd_mainmenu.gui3",
     {{u"stext_welcome", EGUIClassID_StaticText},
      {u"btn_welcome", EGUIClassID_Button},
      {u"btn_play", EGUIClassID_Button},
      {u"btn_map", EGUIClassID_Button},
      {u"btn_story", EGUIClassID_Button},
      {u"btn_options", EGUIClassID_Button},
      {u"btn_about", EGUIClassID_Button},
      {u"btn_exit", EGUIClassID_Button}}},
    {u"wnd_options.gui3",
     {{u"range_music", EGUIClassID_RangeCtrl},
      {u"range_sound", EGUIClassID_RangeCtrl},
      {u"chkbox_fullscr", EGUIClassID_CheckBox},
      {u"chkbox_widescr", EGUIClassID_CheckBox},
      {u"chkbox_cursor", EGUIClassID_CheckBox},
      {u"btn_ok", EGUIClassID_Button},
      {u"btn_ok1", EGUIClassID_Button},
      {u"btn_menu", EGUIClassID_Button}}},
    {u"wnd_story.gui3",
     {{u"stext_title", EGUIClassID_StaticText},
      {u"stext_text", EGUIClassID_StaticText},
      {u"stext_pagenumber", EGUIClassID_StaticText},
      {u"pic0", EGUIClassID_Static},
      {u"pic1", EGUIClassID_Static},
      {u"pic2", EGUIClassID_Static},
      {u"btn_left", EGUIClassID_Button},
      {u"btn_right", EGUIClassID_Button},
      {u"btn_ok", EGUIClassID_Button}}},
    {u"wnd_mult.gui3",
     {{u"movie_scr", EGUIClassID_Movie},
      {u"stext_title", EGUIClassID_StaticText},
      {u"btn_x", EGUIClassID_Button},
      {u"btn_next", EGUIClassID_Button}}},
    {u"wnd_loading.gui3", {}},
    {u"wnd_about.gui3",
     {{u"pautina_static", EGUIClassID_Static},
      {u"pautina_out", EGUIClassID_Anim},
      {u"btn_bonus", EGUIClassID_Button},
      {u"btn_back", EGUIClassID_Button}}},
    {u"wnd_survey_screen.gui3", {{u"btn_ok", EGUIClassID_Button}}},
    {u"wnd_map.gui3",
     {{u"map", EGUIClassID_Map},
      {u"btn_menu", EGUIClassID_Button},
      {u"btn_play", EGUIClassID_Button},
      {u"btn_story", EGUIClassID_Button}}},
    {u"wnd_trophies.gui3", {{u"level_trophies", EGUIClassID_Level}, {u"btn_ok", EGUIClassID_Button}}},
};

class GameWindowFilesTest : public BuiltGuiTest
{
protected:
    // The window drawn alone over black, as the game shows it, written for people to look at.
    void Draw(const std::string& name)
    {
        m_gui->Update(1.0f);
        BeginFrame();
        m_gui->Render();
        EndFrame();
        WriteScreenshot(name);
    }
    // The pixels of [x0, x1) x [y0, y1) whose channels add up to less than the brightness.
    int DarkPixels(int x0, int y0, int x1, int y1, int nBrightness) const
    {
        int n = 0;
        for (const D3DCOLOR c : Pixels(x0, y0, x1 - x0, y1 - y0))
            n += static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) < nBrightness;
        return n;
    }
    // The rows of [x0, x1) x [y0, y1) that hold a pixel darker than the brightness.
    int DarkRows(int x0, int y0, int x1, int y1, int nBrightness) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += DarkPixels(x0, y, x1, y + 1, nBrightness) > 0;
        return n;
    }

    // The text keys of a static text or of a control's caption that the GUI strings do not hold.
    void ExpectKeyKnown(CGUIStaticText3* pText, const std::u16string& where)
    {
        if (!pText || pText->m_strTextID.IsEmpty())
            return;
        const std::u16string key = pText->m_strTextID.GetText();
        EXPECT_NE(std::u16string(m_gui->GetLocString(key.c_str())), key)
            << Utf16ToUtf8(where) << ": no GUI string " << Utf16ToUtf8(key);
    }

    // Every text under the control, its captions included, shows a known key.
    void ExpectKeysKnown(CGUIControl3* pControl, const std::u16string& file)
    {
        const std::u16string where = file + u" " + pControl->GetID();
        switch (pControl->m_nCLSID)
        {
        case EGUIClassID_StaticText:
            ExpectKeyKnown(static_cast<CGUIStaticText3*>(pControl), where);
            break;
        case EGUIClassID_Button:
            ExpectKeyKnown(static_cast<CGUIButton3*>(pControl)->GetCaption(), where);
            break;
        case EGUIClassID_CheckBox:
            ExpectKeyKnown(static_cast<CGUICheckBox3*>(pControl)->GetCaption(), where);
            break;
        case EGUIClassID_RangeCtrl:
            ExpectKeyKnown(static_cast<CGUIRangeCtrl3*>(pControl)->GetCaption(), where);
            break;
        default:
            break;
        }
        for (int i = 0; i < pControl->GetChildCount(); ++i)
            if (Held<CGUIControl3> child(pControl->GetChild(i)); child)
                ExpectKeysKnown(child.get(), file);
    }
};

TEST_F(GameWindowFilesTest, EveryWindowHoldsTheControlsItsHandlerLooksFor)
{
    for (const SWindowFile& window : kWindows)
    {
        SCOPED_TRACE(Utf16ToUtf8(window.file));
        Held<CGUIWnd3> wnd(m_gui->LoadWnd(window.file, 0));
        ASSERT_TRUE(wnd);
        EXPECT_EQ(std::u16string(wnd->GetID()), window.file);
        for (const SControl& control : window.controls)
        {
            Held<CGUIControl3> found(wnd->FindChild(control.id));
            ASSERT_TRUE(found) << Utf16ToUtf8(control.id);
            EXPECT_EQ(found->m_nCLSID, control.clsid) << Utf16ToUtf8(control.id);
        }
        ExpectKeysKnown(wnd.get(), window.file);

        const std::string name = Utf16ToUtf8(window.file);
        Draw("window_" + name.substr(0, name.find('.')));
        EXPECT_TRUE(m_gui->CloseWnd(wnd.get()));
    }
}

TEST_F(GameWindowFilesTest, TheMapHasThreeLocationsEachWithItsRectangle)
{
    Held<CGUIWnd3> wnd(m_gui->LoadWnd(u"wnd_map.gui3", 0));
    ASSERT_TRUE(wnd);
    Held<CGUIControl3> found(wnd->FindChild(u"map"));
    ASSERT_TRUE(found && found->m_nCLSID == EGUIClassID_Map);
    CGUIControl3* locations = static_cast<CGUIMap3*>(found.get())->GetLocationsContainer();
    ASSERT_EQ(locations->GetChildCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        Held<CGUIControl3> location(locations->GetChild(i));
        Held<CGUIControl3> rc(location->FindChild(u"rc"));
        ASSERT_TRUE(rc) << "location " << i;
        EXPECT_EQ(rc->m_nCLSID, EGUIClassID_Rect);
    }
}

// At each place the map zooms to, the view stays on the map picture: no black shows along any edge of
// the screen, where the view would look past the picture.
TEST_F(GameWindowFilesTest, TheMapShowsItsPictureToEveryEdgeAtEachPlace)
{
    Held<CGUIWnd3> wnd(m_gui->LoadWnd(u"wnd_map.gui3", 0));
    ASSERT_TRUE(wnd);
    Held<CGUIControl3> found(wnd->FindChild(u"map"));
    ASSERT_TRUE(found && found->m_nCLSID == EGUIClassID_Map);
    auto* map = static_cast<CGUIMap3*>(found.get());
    constexpr int kEdge = 8, kBlack = 60;
    for (int place = -1; place < 3; ++place)
    {
        SCOPED_TRACE("place " + std::to_string(place));
        map->SetLocation(place);
        Draw("map_place_" + std::to_string(place + 1));
        EXPECT_EQ(DarkPixels(0, 0, kEdge, 600, kBlack), 0) << "left";
        EXPECT_EQ(DarkPixels(800 - kEdge, 0, 800, 600, kBlack), 0) << "right";
        EXPECT_EQ(DarkPixels(0, 0, 800, kEdge, kBlack), 0) << "top";
        EXPECT_EQ(DarkPixels(0, 600 - kEdge, 800, 600, kBlack), 0) << "bottom";
    }
}

// The name the player types stands in the prompt's field in letters large enough to read: its
// capitals at least two fifths of the field's height (the prompt's small print stays below that).
TEST_F(GameWindowFilesTest, TheTypedNameIsLargeEnoughToReadInItsField)
{
    Held<CGUIWnd3> wnd(m_gui->LoadWnd(u"wnd_entername.gui3", 0));
    ASSERT_TRUE(wnd);
    Held<CGUIControl3> edit(wnd->FindChild(u"edit_name"));
    Held<CGUIControl3> field(wnd->FindChild(u"back_name"));
    ASSERT_TRUE(edit && field);
    for (const char16_t c : std::u16string(u"NIM"))
        edit->OnChar(c, 1);
    ASSERT_EQ(std::u16string(edit->GetText()), u"NIM");
    edit->OnKillFocus(); // no caret line among the letters
    Draw("entername_typed");
    // The field's frame, 3 units wide round the light field the name is written on.
    CGRect rc;
    ASSERT_TRUE(field->GetBounds(&rc));
    const int top = static_cast<int>(rc.top) + 3, bottom = static_cast<int>(rc.bottom) - 3;
    constexpr int kInk = 300;
    const int capitals =
        DarkRows(static_cast<int>(rc.left) + 4, top + 1, static_cast<int>(rc.right) - 4, bottom - 1, kInk);
    EXPECT_GE(capitals * 5, (bottom - top) * 2)
        << capitals << " rows of letters in a field " << bottom - top << " high";
}

// Records the command strings that reach the client and, as the trophy room does, marks them handled.
class CRecordingUserHandler : public IUserHandler
{
public:
    void OnLevelEvent(CGEvent* pEvent) override
    {
        if (pEvent->GetEventID() != EGEventID_CmdString)
            return;
        commands.push_back(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.GetText());
        pEvent->SetProcessed(true);
    }
    void OnSceneClick(int, float, float, DWORD) override {}
    void OnPredicateExecuted(CGPredicate*) override {}

    std::vector<std::u16string> commands;
};

TEST_F(GameWindowFilesTest, TheTrophyRoomsDoorSendsItsWindowTheOkCommand)
{
    Held<CGLevel> room(
        CGLevel::LoadFromFile(Wide(m_game.Gfx() / "L_trophies.glv2").c_str(), m_renderer, m_gui, m_sounds));
    ASSERT_TRUE(room);
    CRecordingUserHandler handler;
    room->SetUserHandler(&handler);
    // The window sets the room's shell variable through the level, which finds it on the root frame.
    ASSERT_TRUE(room->SetLogicVariable(u"var_enable_rakushka", true));
    room->Update(0.5f);
    // Elsewhere on the wall nothing happens; the door closes the room.
    for (const auto& [x, y] : {std::pair{200.0f, 300.0f}, {695.0f, 510.0f}})
    {
        room->OnMouseMove(x, y, 0);
        room->OnMouseLBtnDown(x, y, MK_LBUTTON);
        room->OnMouseLBtnUp(x, y, 0);
        room->Update(0.1f);
    }
    EXPECT_EQ(handler.commands, std::vector<std::u16string>{u"btn_ok"});
    room->SetUserHandler(nullptr);
    room->CleanUp();
}

} // namespace
