// The game's dialogs on the shared parchment panels (WindowPictures.h): the message box, the name
// entry, the players list, the options and the movie window, and the loading screen. The ids are
// those the windows' handlers look for; every text is a key of the GUI string table.

#include "ContentBuild.h"
#include "WindowLayout.h"
#include "WindowPictures.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIStrList3.h"
#include "hud/GUIMovie3.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace windowlook;

constexpr float CX = 400.0f, CY = 300.0f;

// A dialog panel centred on the screen, its title (a key, or filled by the game under the id) at its
// top. Dialogs are centred by the game: everything in them lies inside the panel.
void Panel(CWindowLayout& wnd, bool blTall, const char16_t* pszTitleID, const char16_t* pszTitleKey = u"")
{
    const float w = blTall ? PANEL_TALL_W : PANEL_W, h = blTall ? PANEL_TALL_H : PANEL_H;
    wnd.Picture(u"panel", blTall ? PANEL_TALL : PANEL, w, h, CX, CY);
    const float top = CY - h / 2;
    wnd.Text(pszTitleID, u"Font_big", CGRect(CX - w / 2 + 30, top + 24, CX + w / 2 - 30, top + 66),
             pszTitleKey);
}

// A light field behind an entry or a list.
void Field(CWindowLayout& wnd, const char16_t* pszID, const CGRect& area)
{
    wnd.Fill(pszID, CGRect(area.left - 3, area.top - 3, area.right + 3, area.bottom + 3), 0xFF6B4424u);
    wnd.Fill(pszID, area, FIELD_COLOR);
}

bool MessageBox(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_msgbox.gui3");
    Panel(wnd, false, u"stext_caption");
    wnd.Text(u"stext_msgbox", u"Font_small", CGRect(170, 210, 630, 360));
    const float y = CY + PANEL_H / 2 - 50;
    wnd.Button(u"btn_ok", BUTTON, BUTTON_W, BUTTON_H, CX, y, u"GuiOk");
    wnd.Button(u"btn_yes", BUTTON, BUTTON_W, BUTTON_H, CX - 100, y, u"GuiYes");
    wnd.Button(u"btn_no", BUTTON, BUTTON_W, BUTTON_H, CX + 100, y, u"GuiNo");
    return wnd.Save(folder);
}

bool EnterName(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_entername.gui3");
    Panel(wnd, false, u"stext_title", u"EnterNameTitle");
    wnd.Text(u"stext_prompt", u"Font_small", CGRect(170, 215, 630, 245), u"EnterNamePrompt");
    const CGRect entry(220, 262, 580, 296);
    Field(wnd, u"back_name", entry);
    auto* edit = wnd.Add(new CGUIEditString3, u"edit_name");
    wnd.Check(
        CPropertySet(*edit)
            .Rect(u"m_rcTextArea", CGRect(entry.left + 8, entry.top + 4, entry.right - 8, entry.bottom - 4))
            .String(u"m_strFontName", u"Font_entry")
            .Color(u"m_dwFontColor", CGColor::ConstructFromARGB(TEXT_DARK))
            .Color(u"m_dwFontShadowColor", CGColor::ConstructFromARGB(0x00000000u))
            .Int(u"m_dwFontTextParams", 0x2)
            .Int(u"m_nMaxChars", 16));
    const float y = CY + PANEL_H / 2 - 50;
    wnd.Button(u"btn_yes", BUTTON, BUTTON_W, BUTTON_H, CX - 100, y, u"GuiOk");
    wnd.Button(u"btn_no", BUTTON, BUTTON_W, BUTTON_H, CX + 100, y, u"GuiCancel");
    return wnd.Save(folder);
}

bool Players(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_players.gui3");
    Panel(wnd, true, u"stext_title", u"PlayersTitle");
    const CGRect list(250, 140, 550, 390);
    Field(wnd, u"back_list", list);
    auto* rows = wnd.Add(new CGUIStrList3, u"strlist_players");
    wnd.Check(CPropertySet(*rows)
                  .Rect(u"m_rcListArea", CGRect(list.left + 6, list.top + 6, list.right - 6, list.bottom - 6))
                  .String(u"m_strFontName", u"Font_small")
                  .Color(u"m_dwFontColor", CGColor::ConstructFromARGB(TEXT_DARK))
                  .Color(u"m_dwFontShadowColor", CGColor::ConstructFromARGB(0x00000000u))
                  .Int(u"m_nMaxStrCount", 8)
                  .Int(u"m_nBorderLinesCount", 2)
                  .Color(u"m_dwSelBorderColors_0", CGColor::ConstructFromARGB(0xFF6B4424u))
                  .Color(u"m_dwSelBorderColors_1", CGColor::ConstructFromARGB(0xFFB07840u)));
    wnd.Button(u"btn_new", BUTTON, BUTTON_W, BUTTON_H, CX - 100, 430, u"PlayersNew");
    wnd.Button(u"btn_del", BUTTON, BUTTON_W, BUTTON_H, CX + 100, 430, u"PlayersDelete");
    wnd.Button(u"btn_ok", BUTTON, BUTTON_W, BUTTON_H, CX, 490, u"GuiOk");
    return wnd.Save(folder);
}

// The options: the two volume sliders, the three boxes, and either "btn_ok" (from the menu) or
// "btn_ok1" and "btn_menu" (from a level) shown by the game.
bool Options(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_options.gui3");
    Panel(wnd, true, u"stext_title", u"OptionsTitle");
    wnd.Slider(u"range_music", SLIDER, SLIDER_W, SLIDER_H, 490, 160, u"OptionsMusic");
    wnd.Slider(u"range_sound", SLIDER, SLIDER_W, SLIDER_H, 490, 210, u"OptionsSound");
    wnd.CheckBox(u"chkbox_fullscr", CHECK, CHECK_SIZE, 260, 280, u"OptionsFullScreen");
    wnd.CheckBox(u"chkbox_widescr", CHECK, CHECK_SIZE, 260, 325, u"OptionsWideScreen");
    wnd.CheckBox(u"chkbox_cursor", CHECK, CHECK_SIZE, 260, 370, u"OptionsCursor");
    wnd.Button(u"btn_ok", BUTTON, BUTTON_W, BUTTON_H, CX, 480, u"GuiOk");
    wnd.Button(u"btn_ok1", BUTTON, BUTTON_W, BUTTON_H, CX - 100, 480, u"GuiOk");
    wnd.Button(u"btn_menu", BUTTON, BUTTON_W, BUTTON_H, CX + 100, 480, u"OptionsMainMenu");
    return wnd.Save(folder);
}

// A movie over the whole screen, its title above it, a button to step on and one to close.
bool MovieWindow(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_mult.gui3");
    wnd.Fill(u"back", CGRect(0, 0, 800, 600), 0xFF000000u);
    auto* movie = wnd.Add(new CGUIMovie3, u"movie_scr");
    wnd.Check(CPropertySet(*movie).Rect(u"m_rcArea", CGRect(0, 0, 800, 600)));
    wnd.Text(u"stext_title", u"Font_big", CGRect(80, 12, 720, 52), u"", TEXT_LIGHT);
    wnd.Button(u"btn_next", ARROW_RIGHT, ARROW_SIZE, ARROW_SIZE, 750, 550);
    wnd.Button(u"btn_x", CLOSE, CLOSE_SIZE, CLOSE_SIZE, 770, 30);
    return wnd.Save(folder);
}

// The loading screen: the panel and one line, drawn for a frame while a level loads.
bool Loading(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_loading.gui3");
    wnd.Fill(u"back", CGRect(0, 0, 800, 600), 0xFF1A140Eu);
    Panel(wnd, false, u"stext_title", u"LoadingTitle");
    wnd.Text(u"stext_loading", u"Font_small", CGRect(170, 250, 630, 330), u"LoadingText");
    return wnd.Save(folder);
}

} // namespace

bool BuildDialogWindows(const CContentFolder& folder)
{
    return windowlook::WriteWindowPictures(folder) && MessageBox(folder) && EnterName(folder) &&
           Players(folder) && Options(folder) && MovieWindow(folder) && Loading(folder);
}

} // namespace contentbuild
