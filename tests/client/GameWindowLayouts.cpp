/*
 * Writes into a gfx folder the fonts, the string table and the window layouts that the game loads
 * in the client tests. Each window is built as a control tree in memory and saved through
 * CGUIWnd3::Save under its ID as the file name, and the tree is freed after saving.
 * WriteGameWindowLayouts attempts every file even after a failure and reports whether all of them
 * succeeded. WriteStoryFile and ControlMessage supply a story text and the messages that tests
 * send to these controls.
 */
#include "GameWindowLayouts.h"

#include <string>
#include <utility>

#include "BuildDir.h"
#include "Held.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIStrList3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMovie3.h"
#include "hud/MapSample.h"
#include "platform/Utf16.h"
#include "tools/common/WholeFile.h"

using namespace GE20;
using GUITest::Add;
using GUITest::Tree;

namespace ClientTest
{
namespace
{

// The 800x600 game space, covered by each window's filled back rectangle.
const CGRect kScreen(0, 0, 800, 600);

// The caller owns the returned window until Write saves it and frees it.
CGUIWnd3* NewWnd(const char16_t* id)
{
    auto* wnd = new CGUIWnd3;
    wnd->SetID(id);
    auto* back = Add(wnd, new CGUIRect3);
    back->SetID(u"back");
    back->m_rcArea = kScreen;
    back->m_blFillRect = true;
    return wnd;
}

// The font is a string-table key such as "Font_small", which WriteStrings maps to a file under
// fonts.
void AddText(CGUIWnd3* wnd, const char16_t* id, const char16_t* font, CGRect area)
{
    auto* text = AddControl<CGUIStaticText3>(wnd, id);
    text->m_strFontName.Assign(font);
    text->SetTextArea(area);
}

// A button that takes clicks in its active area.
void AddButton(CGUIWnd3* wnd, const char16_t* id, CGRect area)
{
    auto* button = AddControl<CGUIButton3>(wnd, id);
    button->m_blActiveAreaEnable = true;
    button->m_rcActiveArea = area;
}

// Writes the window built here and frees it.
bool Write(const std::filesystem::path& gfx, CGUIWnd3* root)
{
    // Tree owns the whole window and frees it on return, whether or not the save succeeded.
    Tree<CGUIWnd3> wnd(root);
    return SaveWindow(wnd.get(), gfx);
}

bool WriteStrings(const std::filesystem::path& file)
{
    Held<CStrLocTable> table(new CStrLocTable());
    table->SetString(u"AppWndTitle", u"Zub");
    table->SetString(u"Font_small", u"fonts\\sans12.fnt");
    table->SetString(u"Font_big", u"fonts\\sansbold24.fnt");
    table->SetString(u"WELCOME_PLAYER", u"Welcome, ");
    table->SetString(u"WELCOME_GUEST", u"Welcome, guest!");
    table->SetString(u"DelUserConfirmation", u"Delete the player");
    CGFile out;
    // A failed Create skips the writing, and Close's result counts, so a failed close also returns
    // false.
    return out.Create(Utf8ToUtf16(file.string()).c_str()) && table->WriteText(out) && out.Close();
}

} // namespace

bool SaveWindow(CGUIWnd3* wnd, const std::filesystem::path& gfx, const std::string& fileName)
{
    CGFile file;
    // An empty fileName falls back to the window's ID, so "wnd_options.gui3" is saved as
    // gfx/wnd_options.gui3.
    const std::u16string path =
        Utf8ToUtf16((gfx / (fileName.empty() ? Utf16ToUtf8(wnd->GetID()) : fileName)).string());
    return file.Create(path.c_str()) && wnd->Save(file) && file.Close();
}

bool WriteOptionsWindow(const std::filesystem::path& gfx)
{
    // These controls carry only IDs and keep their default geometry.
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetID(u"wnd_options.gui3");
    for (const char16_t* id : {u"range_music", u"range_sound"})
        AddControl<CGUIRangeCtrl3>(wnd.get(), id);
    for (const char16_t* id : {u"chkbox_fullscr", u"chkbox_widescr", u"chkbox_cursor"})
        AddControl<CGUICheckBox3>(wnd.get(), id);
    for (const char16_t* id : {u"btn_ok", u"btn_ok1", u"btn_menu"})
        AddControl<CGUIRect3>(wnd.get(), id);
    return SaveWindow(wnd.get(), gfx);
}

bool WriteStoryWindow(const std::filesystem::path& gfx, std::initializer_list<int> pictures)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetID(u"wnd_story.gui3");
    const std::pair<const char16_t*, CGRect> texts[] = {{u"stext_title", CGRect(0, 0, 400, 30)},
                                                        {u"stext_body", CGRect(0, 40, 400, 300)},
                                                        {u"stext_pagenumber", CGRect(0, 350, 100, 380)}};
    for (const auto& [id, area] : texts)
        AddText(wnd.get(), id, u"Font_small", area);
    // One picture control for each number given, so {1, 3} adds pic1 and pic3.
    for (int i : pictures)
        AddControl<CGUIRect3>(wnd.get(), u"pic" + Utf8ToUtf16(std::to_string(i)))
            ->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    for (const char16_t* id : {u"btn_left", u"btn_right", u"btn_ok"})
        AddControl<CGUIRect3>(wnd.get(), id);
    return SaveWindow(wnd.get(), gfx);
}

bool WriteStoryFile(const std::filesystem::path& file, const std::u16string& text)
{
    std::string bytes;
    // Writes UTF-16 little-endian with no byte-order mark: u'A' becomes 0x41 0x00, and 0x0416
    // becomes 0x16 0x04.
    for (char16_t unit : text)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::string error;
    return toolkit::WriteWholeFile(file.string(), bytes.data(), bytes.size(), error);
}

CGUIMessage3 ControlMessage(int nMsgID, const std::u16string& id, int nFlags)
{
    CGUIMessage3 msg;
    msg.m_nMsgID = nMsgID;
    msg.m_strCtrlID.Assign(id.c_str());
    msg.m_nFlags = nFlags;
    return msg;
}

bool WriteGameWindowLayouts(const std::filesystem::path& gfx)
{
    std::error_code ec;
    // The error_code overload reports a missing or failed font copy through ec instead of
    // throwing.
    std::filesystem::copy(
        BuildDir() / "gfx" / "fonts", gfx / "fonts",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    // A failed font copy leaves written false, yet every later file is still written.
    bool written = !ec && WriteStrings(gfx / "default.loc");

    CGUIWnd3* box = NewWnd(u"wnd_msgbox.gui3");
    AddText(box, u"stext_caption", u"Font_small", CGRect(200, 150, 600, 180));
    AddText(box, u"stext_msgbox", u"Font_small", CGRect(200, 200, 600, 300));
    AddButton(box, u"btn_ok", CGRect(350, 400, 450, 440));
    AddButton(box, u"btn_yes", CGRect(250, 400, 350, 440));
    AddButton(box, u"btn_no", CGRect(450, 400, 550, 440));
    // Write is evaluated before the && written test, so an earlier failure never skips this
    // window.
    written = Write(gfx, box) && written;

    CGUIWnd3* entry = NewWnd(u"wnd_entername.gui3");
    auto* edit = Add(entry, new CGUIEditString3);
    edit->SetID(u"edit_name");
    edit->m_strFontName.Assign(u"Font_small");
    edit->SetTextArea(CGRect(250, 250, 550, 280));
    AddButton(entry, u"btn_yes", CGRect(250, 400, 350, 440));
    AddButton(entry, u"btn_no", CGRect(450, 400, 550, 440));
    written = Write(gfx, entry) && written;

    CGUIWnd3* players = NewWnd(u"wnd_players.gui3");
    auto* list = Add(players, new CGUIStrList3);
    list->SetID(u"strlist_players");
    list->m_strFontName.Assign(u"Font_small");
    // PLAYER_ROWS caps how many names the list holds.
    list->m_nMaxStrCount = PLAYER_ROWS;
    list->m_rcListArea = CGRect(250, 150, 550, 350);
    AddButton(players, u"btn_ok", CGRect(250, 400, 350, 440));
    AddButton(players, u"btn_new", CGRect(350, 400, 450, 440));
    AddButton(players, u"btn_del", CGRect(450, 400, 550, 440));
    written = Write(gfx, players) && written;

    CGUIWnd3* movie = NewWnd(u"wnd_mult.gui3");
    auto* screen = Add(movie, new CGUIMovie3);
    screen->SetID(u"movie_scr");
    screen->m_rcArea = CGRect(100, 100, 700, 500);
    AddText(movie, u"stext_title", u"Font_small", CGRect(100, 50, 700, 90));
    AddButton(movie, u"btn_x", CGRect(700, 20, 780, 60));
    written = Write(gfx, movie) && written;

    CGUIWnd3* about = NewWnd(u"wnd_about.gui3");
    for (const char16_t* cobweb : {u"pautina_static", u"pautina_out"})
    {
        auto* rect = Add(about, new CGUIRect3);
        rect->SetID(cobweb);
        rect->m_rcArea = CGRect(300, 300, 500, 400);
        rect->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    }
    AddButton(about, u"btn_bonus", CGRect(300, 300, 500, 400));
    AddButton(about, u"btn_back", CGRect(300, 450, 500, 490));
    written = Write(gfx, about) && written;

    CGUIWnd3* mapWnd = NewWnd(u"wnd_map.gui3");
    CGUIMap3* map = Add(mapWnd, MapSample::Make());
    map->SetID(u"map");
    AddButton(mapWnd, u"btn_menu", CGRect(20, 540, 120, 580));
    AddButton(mapWnd, u"btn_play", CGRect(680, 540, 780, 580));
    AddButton(mapWnd, u"btn_story", CGRect(560, 540, 660, 580));
    written = Write(gfx, mapWnd) && written;

    CGUIWnd3* trophies = NewWnd(u"wnd_trophies.gui3");
    auto* room = Add(trophies, new CGUILevel3);
    room->SetID(u"level_trophies");
    room->m_rcArea = CGRect(100, 100, 700, 500);
    // The level file this room loads, copied next to the layouts just below.
    room->m_strFileName.Assign(u"L_garden.glv2");
    AddButton(trophies, u"btn_ok", CGRect(350, 540, 450, 580));
    written = Write(gfx, trophies) && written;
    // ec is reused here, and copy_file with ec returns false on failure instead of throwing.
    written = std::filesystem::copy_file(BuildDir() / "gfx" / "L_garden.glv2", gfx / "L_garden.glv2",
                                         std::filesystem::copy_options::overwrite_existing, ec) &&
              written;

    CGUIWnd3* survey = NewWnd(u"wnd_survey_screen.gui3");
    survey->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible); // the screen shows itself
    AddButton(survey, u"btn_ok", CGRect(350, 540, 450, 580));
    written = Write(gfx, survey) && written;

    CGUIWnd3* menu = NewWnd(u"wnd_mainmenu.gui3");
    AddText(menu, u"stext_welcome", u"Font_big", CGRect(100, 50, 700, 100));
    AddButton(menu, u"btn_play", CGRect(300, 200, 500, 240));
    AddButton(menu, u"btn_welcome", CGRect(300, 260, 500, 300));
    AddButton(menu, u"btn_exit", CGRect(300, 320, 500, 360));
    AddButton(menu, u"btn_map", CGRect(300, 380, 500, 420));
    AddButton(menu, u"btn_about", CGRect(300, 440, 500, 480));
    AddButton(menu, u"btn_options", CGRect(520, 200, 720, 240));
    AddButton(menu, u"btn_story", CGRect(520, 260, 720, 300));
    written = Write(gfx, menu) && written;
    written = WriteOptionsWindow(gfx) && written;
    // The story window is written with its default list of pictures.
    return WriteStoryWindow(gfx) && written;
}

} // namespace ClientTest
