// The map control drawn by the GUI manager on the offscreen device: the whole map filling its draw
// rectangle, then mid-flight from one location to another with the overlay left fading out and the
// one reached fading in, clipped to the draw rectangle. Written to
// <build>/tests/screenshots/hud_map_mid_flight.png.

#include <gtest/gtest.h>

#include <cmath>

#include "MapSample.h"
#include "gui/GUIDeviceTestSupport.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr D3DCOLOR kBackground = 0xFF203040;
constexpr std::uint32_t kBackgroundRgb = kBackground & 0xFFFFFF;
constexpr std::uint32_t kPictureRgb = MapSample::kPictureColor & 0xFFFFFF;

class MapRenderTest : public GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_map = Add(InsertWnd(u"wnd_map"), MapSample::Make(m_renderer));
    }

    void Frame()
    {
        BeginFrame(kBackground);
        ASSERT_TRUE(m_manager->Render());
        EndFrame();
    }

    // Where a map point is drawn: the draw rectangle's centre plus the offset from the camera's centre,
    // scaled by the zoom and the draw rectangle's size over the viewport's (one half).
    CGVector2 OnScreen(const CGVector3& p) const
    {
        const CGVector2 center = MapSample::kDrawRect.GetCenter();
        const float scale = m_map->GetCurZoom() * 0.5f;
        return CGVector2(center.x + (p.x - m_map->GetCurCenter().x) * scale,
                         center.y + (p.y - m_map->GetCurCenter().y) * scale);
    }
    std::uint32_t RgbAt(const CGVector2& p) const
    {
        return Rgb(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    CGUIMap3* m_map = nullptr;
};

int Channel(std::uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}

TEST_F(MapRenderTest, WholeMapFillsTheDrawRectangle)
{
    Frame();
    const CGRect& d = MapSample::kDrawRect;
    EXPECT_EQ(Rgb(static_cast<int>(d.left) + 2, static_cast<int>(d.top) + 2), kPictureRgb);
    EXPECT_EQ(Rgb(static_cast<int>(d.right) - 2, static_cast<int>(d.bottom) - 2), kPictureRgb);
    EXPECT_EQ(Rgb(static_cast<int>(d.left) - 2, 200), kBackgroundRgb);
    EXPECT_EQ(Rgb(static_cast<int>(d.right) + 2, 200), kBackgroundRgb);
    // No location is selected: no overlay is drawn.
    EXPECT_EQ(RgbAt(OnScreen(MapSample::MarkerCenter(0))), kPictureRgb);

    // A camera of zoom 0 draws nothing.
    m_map->m_fLocationZoom = 0.0f;
    m_map->SetLocation(0);
    Frame();
    EXPECT_EQ(Rgb(300, 200), kBackgroundRgb);

    // A draw rectangle that maps to a negative device origin, or to less than a pixel, draws nothing
    // either, rather than over the whole screen; the next map drawn sees the viewport it had.
    m_map->SetLocation(-1);
    for (const CGRect& rc : {CGRect(-10, 40, 300, 300), CGRect(100, 100, 100.5f, 300)})
    {
        m_map->m_rcMapDrawRect = rc;
        Frame();
        EXPECT_EQ(Rgb(300, 200), kBackgroundRgb);
        EXPECT_EQ(Rgb(2, 300), kBackgroundRgb);
    }
    m_map->m_rcMapDrawRect = d;
    Frame();
    EXPECT_EQ(Rgb(static_cast<int>(d.left) + 2, static_cast<int>(d.top) + 2), kPictureRgb);
}

// A mirrored viewport draws the map mirrored, still filling the draw rectangle.
TEST_F(MapRenderTest, AMirroredViewportIsDrawn)
{
    const CGRect& d = MapSample::kDrawRect;
    for (const CGRect& viewport : {CGRect(800, 0, 0, 600), CGRect(0, 600, 800, 0)})
    {
        m_map->m_rcInitViewport = viewport;
        m_map->SetLocation(-1);
        Frame();
        EXPECT_EQ(Rgb(static_cast<int>(d.left) + 2, static_cast<int>(d.top) + 2), kPictureRgb);
        EXPECT_EQ(Rgb(static_cast<int>(d.right) - 2, static_cast<int>(d.bottom) - 2), kPictureRgb);
        EXPECT_EQ(Rgb(static_cast<int>(d.left) - 2, 200), kBackgroundRgb);
    }
}

TEST_F(MapRenderTest, MidFlightTheOverlaysFade)
{
    m_map->SetLocation(1);
    for (int i = 0; i < 20; ++i)
        m_manager->Update(0.1f); // location 1's overlay fully faded in
    m_map->m_fSpeedZoom3 = 2.0f;
    ASSERT_TRUE(m_map->ZoomToLocation(2));
    for (int i = 0; i < 4; ++i)
        m_manager->Update(0.08f); // the camera at t = 0.48, near the whole map's centre
    ASSERT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_ThreePoints);
    EXPECT_NEAR(m_map->GetCurZoom(), 1.25f, 0.01f);

    Frame();
    SaveScreenshot("hud_map_mid_flight.png", 0, 0, 600, 400);

    // Each overlay blended over the picture by its location's alpha: location 1 fading out (2.5 per
    // second for 0.32 s), location 2 fading in (0.8 per second).
    struct Fading
    {
        int location;
        float alpha;
    };
    for (const Fading& f : {Fading{1, 1.0f - 2.5f * 0.32f}, Fading{2, 0.8f * 0.32f}})
    {
        const std::uint32_t rgb = RgbAt(OnScreen(MapSample::MarkerCenter(f.location)));
        const std::uint32_t overlay = MapSample::kOverlayColors[static_cast<std::size_t>(f.location)];
        for (const int shift : {0, 8, 16})
        {
            const float expected =
                f.alpha * Channel(overlay, shift) + (1.0f - f.alpha) * Channel(kPictureRgb, shift);
            EXPECT_NEAR(Channel(rgb, shift), expected, 8.0f)
                << "location " << f.location << " shift " << shift;
        }
    }
    // The other overlays are hidden; the picture, larger than the draw rectangle now, is clipped to it.
    EXPECT_EQ(RgbAt(OnScreen(MapSample::MarkerCenter(0))), kPictureRgb);
    EXPECT_EQ(Rgb(300, 52), kPictureRgb);
    EXPECT_EQ(Rgb(300, 47), kBackgroundRgb);
    EXPECT_EQ(Rgb(97, 200), kBackgroundRgb);
    EXPECT_EQ(Rgb(503, 200), kBackgroundRgb);
}

} // namespace
