// The map window and the trophy room. The map shows Zub's world with its three places (the garden,
// the river, the tower), each a location of the map control: a container whose "rc" rectangle is what
// the map zooms to and whose golden ring shows where Zub is. The trophy room is a small level of its
// own ("L_trophies.glv2", written with the level writer) shown in its window: a wall of shelves with
// Zub's finds, and the variable "var_enable_rakushka" the window sets from the player's trophies; a
// click on its door sends the level's "btn_ok" command, which closes the room as the window's button
// does.

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "LevelBuilder.h"
#include "WindowLayout.h"
#include "WindowPictures.h"
#include "gui/GUIContainer3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMap3.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"
#include "level/Predicate.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace windowlook;

// ---- The map ----

struct SPlace
{
    const char* label;
    float x, y;
};
constexpr SPlace PLACES[] = {
    {"Garden", 210.0f, 400.0f}, {"River", 420.0f, 260.0f}, {"Tower", 630.0f, 150.0f}};
constexpr float MARKER_W = 160.0f, MARKER_H = 120.0f;
// The map picture, shown whole at zoom 1, and the zoom at which a place is shown.
constexpr float MAP_W = 800.0f, MAP_H = 600.0f, PLACE_ZOOM = 2.0f;

// The point the map centres on to show the place: the place itself where the view at the place's zoom
// stays on the picture, else moved in just far enough that the view ends at the picture's edge, so
// that no view, and no view on the way between two of them, looks past the picture.
CGVector2 ZoomCentre(const SPlace& place)
{
    const float halfW = MAP_W / PLACE_ZOOM / 2, halfH = MAP_H / PLACE_ZOOM / 2;
    return CGVector2(std::clamp(place.x, halfW, MAP_W - halfW), std::clamp(place.y, halfH, MAP_H - halfH));
}

// Land in a sea, a path from place to place, and each place drawn with its name.
bool MapPictures(const CContentFolder& folder)
{
    CCanvas c(static_cast<int>(MAP_W), static_cast<int>(MAP_H));
    c.VerticalGradient(0xFF3A78A8u, 0xFF2A5E8Cu);
    c.Noise(0x3A9u, 40, 0xFF5A98C8u, 0.25f);
    c.FillPolygon(
        {60, 520, 90, 300, 250, 180, 430, 90, 640, 50, 760, 110, 740, 300, 560, 420, 380, 560, 140, 580},
        0xFFD8C890u);
    c.FillPolygon(
        {80, 500, 110, 310, 260, 200, 440, 110, 630, 70, 730, 120, 715, 290, 545, 400, 370, 540, 150, 560},
        0xFF7AAA5Cu);
    c.Noise(0x3AAu, 24, 0xFF5A8A40u, 0.3f);
    // The river from the hills to the sea, past the second place.
    for (float t = 0.0f; t < 1.0f; t += 0.002f)
        c.FillCircle(300.0f + 260.0f * t, 120.0f + 300.0f * t + 30.0f * std::sin(t * 9.0f), 7.0f,
                     0xFF3A88C0u);
    for (int i = 0; i + 1 < 3; ++i)
        for (float t = 0.0f; t < 1.0f; t += 0.04f)
            c.FillCircle(PLACES[i].x + (PLACES[i + 1].x - PLACES[i].x) * t,
                         PLACES[i].y + (PLACES[i + 1].y - PLACES[i].y) * t, 3.0f, 0xFF8A5A2Eu);
    c.FillCircle(PLACES[0].x, PLACES[0].y, 26.0f, 0xFF3E7A34u);
    c.FillCircle(PLACES[0].x - 14, PLACES[0].y + 6, 14.0f, 0xFFF07AB0u);
    c.FillRect(static_cast<int>(PLACES[1].x) - 24, static_cast<int>(PLACES[1].y) - 6, 48, 12, 0xFF7A4A20u);
    c.FillRect(static_cast<int>(PLACES[2].x) - 10, static_cast<int>(PLACES[2].y) - 34, 20, 52, 0xFF6A6060u);
    c.FillPolygon({PLACES[2].x - 14, PLACES[2].y - 32, PLACES[2].x + 14, PLACES[2].y - 32, PLACES[2].x,
                   PLACES[2].y - 56},
                  0xFF9A3A2Au);
    CTextFace label;
    if (!label.Load("DejaVuSans-Bold.ttf", 20, "GardenRivTow"))
        return false;
    for (const SPlace& place : PLACES)
        label.DrawCentredShadowed(c, place.label, static_cast<int>(place.x), static_cast<int>(place.y) + 26,
                                  0xFFFFF4DCu, 0xC0000000u, 2);
    CCanvas ring(static_cast<int>(MARKER_W), static_cast<int>(MARKER_H), 0x00000000u);
    for (float a = 0.0f; a < 6.2832f; a += 0.004f)
        for (float r = 0.0f; r < 4.0f; r += 0.5f)
            ring.Blend(static_cast<int>(80.0f + (74.0f - r) * std::cos(a)),
                       static_cast<int>(60.0f + (54.0f - r) * std::sin(a)), 0xFFFFD040u);
    return c.AtTextureSize().WriteJpeg(folder.Gfx() / "map_world.jpg") &&
           ring.AtTextureSize().WritePng(folder.Gfx() / "map_marker.png");
}

bool MapWindow(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_map.gui3");
    auto* map = wnd.Add(new CGUIMap3, u"map");
    wnd.Check(CPropertySet(*map)
                  .Rect(u"m_rcInitViewport", CGRect(0, 0, MAP_W, MAP_H))
                  .Rect(u"m_rcMapDrawRect", CGRect(0, 0, 800, 600))
                  .Float(u"m_fLocationZoom", PLACE_ZOOM));
    wnd.Picture(u"picture", u"map_world.jpg", MAP_W, MAP_H, MAP_W / 2, MAP_H / 2, map->GetBackContainer());
    for (const SPlace& place : PLACES)
    {
        auto* location =
            wnd.Add(new CGUIContainer3, Utf8ToUtf16(place.label).c_str(), map->GetLocationsContainer());
        // The map zooms to the centre of "rc"; the ring stays on the place.
        const CGVector2 centre = ZoomCentre(place);
        CWindowLayout::Hide(wnd.Fill(u"rc",
                                     CGRect(centre.x - MARKER_W / 2, centre.y - MARKER_H / 2,
                                            centre.x + MARKER_W / 2, centre.y + MARKER_H / 2),
                                     0x40FFFFFFu, location));
        wnd.Picture(u"overlay", u"map_marker.png", MARKER_W, MARKER_H, place.x, place.y, location);
    }
    map->SetLocation(-1);
    wnd.Button(u"btn_menu", BUTTON, BUTTON_W, BUTTON_H, 110, 565, u"MapMenu");
    wnd.Button(u"btn_story", BUTTON, BUTTON_W, BUTTON_H, 400, 565, u"MenuStory");
    wnd.Button(u"btn_play", BUTTON, BUTTON_W, BUTTON_H, 690, 565, u"MapPlay");
    return wnd.Save(folder);
}

// ---- The trophy room ----

bool TrophyPictures(const CContentFolder& folder)
{
    CCanvas wall(800, 600);
    wall.VerticalGradient(0xFF8A5A34u, 0xFF5A3A20u);
    for (int x = 0; x < 800; x += 64)
        wall.FillRect(x, 0, 2, 600, 0xFF4A2E18u);
    wall.Noise(0x7A0Fu, 32, 0xFF6A4024u, 0.3f);
    for (int shelf : {200, 360})
    {
        wall.FillRect(90, shelf, 620, 18, 0xFF3E2612u);
        wall.FillRect(90, shelf, 620, 5, 0xFFB07840u);
    }
    // The door, bottom right.
    wall.FillRect(640, 420, 110, 180, 0xFF3E2612u);
    wall.FillRect(648, 428, 94, 172, 0xFF7A4A20u);
    wall.FillCircle(728.0f, 515.0f, 6.0f, 0xFFE0C060u);
    CCanvas cup(96, 112, 0x00000000u);
    cup.FillCircle(48.0f, 38.0f, 34.0f, 0xFFE8C040u);
    cup.FillRect(40, 66, 16, 26, 0xFFC8A030u);
    cup.FillRect(22, 92, 52, 16, 0xFF8A6A20u);
    CCanvas shell(96, 80, 0x00000000u);
    shell.FillPolygon({48, 6, 90, 60, 48, 76, 6, 60}, 0xFFF4C8B8u);
    for (float dx : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f})
        shell.FillPolygon({48.0f, 10.0f, 48.0f + dx + 2.0f, 70.0f, 48.0f + dx - 2.0f, 70.0f}, 0xFFC88878u);
    return wall.AtTextureSize().WriteJpeg(folder.Gfx() / "trophy_room.jpg") &&
           cup.AtTextureSize().WritePng(folder.Gfx() / "trophy_cup.png") &&
           shell.AtTextureSize().WritePng(folder.Gfx() / "trophy_shell.png");
}

bool TrophyLevel(const CContentFolder& folder)
{
    constexpr DWORD CLICKABLE =
        EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick;
    CLevelBuilder b;
    auto* pLevel = new CGLevel();
    CGLevelFrame* pRoot = b.Frame(u"Root", false, 0, 0.8f);
    pLevel->SetRootFrame(pRoot);
    CGLevelFrame* pRoom = b.Frame(u"Trophies", false, 0, 0.8f);
    pRoot->AddChild(pRoom);
    b.Picture(pRoom, u"wall", u"trophy_room.jpg", 800.0f, 600.0f, 400.0f, 300.0f, 100.0f);
    b.Picture(pRoom, u"cup", u"trophy_cup.png", 96.0f, 112.0f, 240.0f, 144.0f, 50.0f);
    b.Picture(pRoom, u"rakushka", u"trophy_shell.png", 96.0f, 80.0f, 520.0f, 320.0f, 50.0f);
    // The window sets the shell's variable from the player's trophies on the root frame, where the
    // level looks it up.
    b.Variable(pRoot, EGLogicVarKind_Plain, u"var_enable_rakushka");
    b.Area(pRoom, u"rect_trophies_door", CGRect(-55.0f, -90.0f, 55.0f, 90.0f, 0.0f), 695.0f, 510.0f,
           CLICKABLE);
    // The door: the room's own "btn_ok", handed to the window that shows the level.
    auto* pLeave = new CGPredicate();
    pLeave->m_strName.Assign(u"leave the room");
    pLeave->m_nFlags = EGPredicateFlag_Enabled;
    pLeave->AddLeftLetter(NewLetter(u"rect_trophies_door"));
    pLeave->AddRightLetter(NewLetter(u"rect_trophies_door"));
    auto* pClose = new CGCmdStringEvent();
    pClose->m_strEventName.Assign(u"close the room");
    pClose->m_nFrameAddr = EGEventFrameAddr_ToUserHandler;
    pClose->m_strCmdID.Assign(u"btn_ok");
    pLeave->m_arrEvents.Append(pClose);
    pRoom->AddPredicate(pLeave);
    pLevel->SetActiveFrame(pRoom);
    pRoot->Release();
    pRoom->Release();

    return b.Save(pLevel, folder.Gfx() / "L_trophies.glv2");
}

bool TrophyWindow(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_trophies.gui3");
    auto* room = wnd.Add(new CGUILevel3, u"level_trophies");
    wnd.Check(CPropertySet(*room)
                  .FileName(u"m_strFileName", u"L_trophies.glv2")
                  .Rect(u"m_rcArea", CGRect(0, 0, 800, 600))
                  .Bool(u"m_blNeedMouseInput", true));
    wnd.Text(u"stext_title", u"Font_big", CGRect(100, 40, 700, 90), u"TrophiesTitle", TEXT_LIGHT);
    wnd.Button(u"btn_ok", CLOSE, CLOSE_SIZE, CLOSE_SIZE, 765, 35);
    return wnd.Save(folder);
}

} // namespace

bool BuildMapAndTrophies(const CContentFolder& folder)
{
    return MapPictures(folder) && MapWindow(folder) && TrophyPictures(folder) && TrophyLevel(folder) &&
           TrophyWindow(folder);
}

} // namespace contentbuild
