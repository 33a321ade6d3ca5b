#pragma once
// A map of four locations built in code: the whole map is 800 x 600 map units (a filled picture in
// the back layer), drawn into the screen area (100, 50)-(500, 350); each location is a container
// whose marker "rc" is a 100 x 100 rectangle, and whose overlay covers that marker: a filled plate,
// or, made with a renderer, a quad of exported geometry (which fades with its location, as a plate
// keeps its own alpha).

#include <array>

#include "gui/GUIContainer3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStatic3.h"
#include "gui/GUITestSupport.h"
#include "hud/GUIMap3.h"
#include "tools/common/QuadGeometry.h"

namespace MapSample
{

inline const GE20::CGRect kViewport(0, 0, 800, 600);
inline const GE20::CGRect kDrawRect(100, 50, 500, 350);
// The locations' markers (left, top); each is 100 x 100.
inline const std::array<GE20::CGVector2, 4> kMarkers = {GE20::CGVector2(100, 100), GE20::CGVector2(550, 100),
                                                        GE20::CGVector2(100, 400), GE20::CGVector2(600, 400)};
constexpr DWORD kPictureColor = 0xFF306030;
constexpr std::array<DWORD, 4> kOverlayColors = {0xFFE04040, 0xFF4040E0, 0xFFE0E040, 0xFFE040E0};

inline GE20::CGVector3 MarkerCenter(int i)
{
    const GE20::CGVector2& m = kMarkers[static_cast<std::size_t>(i)];
    return GE20::CGVector3(m.x + 50, m.y + 50, 0);
}

inline GE20::CGUIRect3* FilledRect(const char16_t* id, GE20::CGRect area, DWORD color, bool fill = true)
{
    auto* rect = new GE20::CGUIRect3;
    rect->SetID(id);
    rect->m_rcArea = area;
    rect->m_dwColor = color;
    rect->m_blFillRect = fill;
    return rect;
}

// Location i's overlay: a plate, or with a renderer a quad of geometry.
inline GE20::CGUIControl3* Overlay(int i, GE20::CGERenderer* renderer)
{
    const GE20::CGVector2& m = kMarkers[static_cast<std::size_t>(i)];
    const DWORD color = kOverlayColors[static_cast<std::size_t>(i)];
    if (!renderer)
        return FilledRect(u"overlay", GE20::CGRect(m.x, m.y, m.x + 100, m.y + 100), color);
    auto* overlay = new GE20::CGUIStatic3;
    overlay->SetID(u"overlay");
    GE20::CGExpSimpleGeometryR* quad =
        QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"overlay").Size(100, 100).Color(color), renderer);
    overlay->SetGeometry(quad);
    quad->Release();
    overlay->m_vPos.Set(m.x + 50, m.y + 50, 0); // the quad is centred on its origin
    return overlay;
}

// The map described above (the caller holds it; clear it to break the parent links).
inline GE20::CGUIMap3* Make(GE20::CGERenderer* renderer = nullptr)
{
    auto* map = new GE20::CGUIMap3;
    map->SetID(u"map_world");
    map->m_rcInitViewport = kViewport;
    map->m_rcMapDrawRect = kDrawRect;
    GUITest::Add(map->GetBackContainer(), FilledRect(u"picture", kViewport, kPictureColor));
    for (int i = 0; i < 4; ++i)
    {
        const GE20::CGVector2& m = kMarkers[static_cast<std::size_t>(i)];
        auto* location = GUITest::Add(map->GetLocationsContainer(), new GE20::CGUIContainer3);
        const GE20::CGRect marker(m.x, m.y, m.x + 100, m.y + 100);
        GUITest::Add(location, FilledRect(u"rc", marker, 0xFFFFFFFF, false));
        GUITest::Add(location, Overlay(i, renderer));
    }
    map->SetLocation(-1);
    return map;
}

// Location i's container (no reference added).
inline GE20::CGUIControl3* Location(GE20::CGUIMap3* map, int i)
{
    GE20::CGUIControl3* location = map->GetLocationsContainer()->GetChild(i);
    location->Release();
    return location;
}

} // namespace MapSample
