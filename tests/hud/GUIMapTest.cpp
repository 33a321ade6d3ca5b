// The map control's camera: jumps, the two- and three-point flights with their overlays, where they
// stop, what ZoomToLocation refuses, and mouse input converted to map space.

#include <gtest/gtest.h>

#include "MapSample.h"

using namespace GE20;
using namespace GUITest;
using MapSample::MarkerCenter;

namespace
{

class MapTest : public ::testing::Test
{
protected:
    Tree<CGUIMap3> m_map{MapSample::Make()};

    // Visible, fading in, fading out or hidden, for each overlay.
    std::string Overlays()
    {
        std::string states;
        for (int i = 0; i < m_map->GetLocationsContainer()->GetChildCount(); ++i)
        {
            CGUIControl3* location = MapSample::Location(m_map.get(), i);
            if (location->m_nAnimType == EGUIAnimType_FadeOut)
                states += 'o';
            else if (!location->IsVisible())
                states += '-';
            else
                states += location->m_nAnimType == EGUIAnimType_FadeIn ? 'i' : 'V';
        }
        return states;
    }
};

void ExpectNear(const CGVector3& actual, const CGVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(MapTest, JumpsToALocationOrToTheWholeMap)
{
    EXPECT_EQ(m_map->GetCurLocation(), -1);
    ExpectNear(m_map->GetCurCenter(), CGVector3(400, 300, 0));
    EXPECT_EQ(m_map->GetCurZoom(), 1.0f);
    EXPECT_EQ(Overlays(), "----");

    EXPECT_TRUE(m_map->SetLocation(2));
    ExpectNear(m_map->GetCurCenter(), MarkerCenter(2));
    EXPECT_EQ(m_map->GetCurZoom(), 1.5f);
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_None);
    EXPECT_EQ(Overlays(), "--i-");
}

// From location 1 to location 3 the path passes the whole map's centre; half way the zoom is
// 0.25 x 1.5 + 0.5 x 1 + 0.25 x 1.5 = 1.25. The flight ends with the values of t = 0.5, its last t
// below 1.
TEST_F(MapTest, ThreePointFlightPassesTheWholeMap)
{
    m_map->SetLocation(1);
    m_map->m_fSpeedZoom3 = 0.5f;
    ASSERT_TRUE(m_map->ZoomToLocation(3));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_ThreePoints);
    EXPECT_EQ(m_map->GetCurLocation(), 3);
    EXPECT_EQ(Overlays(), "-o-i");

    m_map->Update(1.0f); // evaluates t = 0
    ExpectNear(m_map->GetCurCenter(), MarkerCenter(1));
    EXPECT_FLOAT_EQ(m_map->GetCurZoom(), 1.5f);
    m_map->Update(1.0f); // evaluates t = 0.5, then t reaches 1
    EXPECT_FLOAT_EQ(m_map->GetCurZoom(), 1.25f);
    const CGVector3 expected =
        MarkerCenter(1) * 0.25f + CGVector3(400, 300, 0) * 0.5f + MarkerCenter(3) * 0.25f;
    ExpectNear(m_map->GetCurCenter(), expected);
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_None);
    EXPECT_EQ(m_map->GetZoomProgress(), CGUIMap3::PARKED_PROGRESS);

    m_map->Update(1.0f);
    EXPECT_FLOAT_EQ(m_map->GetCurZoom(), 1.25f);
}

// Frames of 0.3 s at speed 0.5: t runs 0, 0.15, ... 0.9 over seven updates; then it reaches 1.05 and
// the camera stays where t = 0.9 left it.
TEST_F(MapTest, TwoPointFlightStopsAtItsLastProgressBelowOne)
{
    ASSERT_TRUE(m_map->ZoomToLocation(0));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_TwoPoints);
    EXPECT_EQ(Overlays(), "i---");
    int updates = 0;
    while (m_map->GetZoomMode() != EGUIMapZoomMode_None && updates < 100)
    {
        m_map->Update(0.3f);
        ++updates;
    }
    EXPECT_EQ(updates, 7);
    const CGVector3 from(400, 300, 0);
    ExpectNear(m_map->GetCurCenter(), from + (MarkerCenter(0) - from) * 0.9f);
    EXPECT_NEAR(m_map->GetCurZoom(), 1.0f + 0.9f * 0.5f, 1e-5f);
}

TEST_F(MapTest, FliesBackToTheWholeMapFadingTheLocationOut)
{
    m_map->SetLocation(2);
    ASSERT_TRUE(m_map->ZoomToLocation(-1));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_TwoPoints);
    EXPECT_EQ(m_map->GetCurLocation(), -1);
    EXPECT_EQ(Overlays(), "--o-");
    // Over 1 / m_fSpeedZoom2 = 2 s: the overlay fades out at 2.5 per second and hides itself.
    for (int i = 0; i < 20; ++i)
        m_map->Update(0.1f);
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_None);
    EXPECT_NEAR(m_map->GetCurZoom(), 1.0f, 0.06f);
    EXPECT_EQ(Overlays(), "----");
}

// What ZoomToLocation refuses, and the jumps it makes instead of a flight.
TEST_F(MapTest, ZoomToLocationRefusesOrJumps)
{
    // The location already selected: nothing changes.
    m_map->SetLocation(1);
    EXPECT_FALSE(m_map->ZoomToLocation(1));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_None);
    EXPECT_EQ(Overlays(), "-i--");

    // From the whole map to an index past the locations: a jump, which keeps the centre.
    m_map->SetLocation(-1);
    EXPECT_TRUE(m_map->ZoomToLocation(4));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_None);
    EXPECT_EQ(m_map->GetCurLocation(), 4);
    EXPECT_EQ(m_map->GetCurZoom(), 1.5f);
    ExpectNear(m_map->GetCurCenter(), CGVector3(400, 300, 0));

    // A child of the locations that is no container is no location.
    m_map->SetLocation(-1);
    Add(m_map->GetLocationsContainer(), MapSample::FilledRect(u"stray", CGRect(0, 0, 5, 5), 0xFFFFFFFF));
    EXPECT_FALSE(m_map->ZoomToLocation(4));
    EXPECT_EQ(m_map->GetCurLocation(), -1);
    EXPECT_TRUE(m_map->SetLocation(4));
    EXPECT_EQ(m_map->GetCurZoom(), 1.5f);
    ExpectNear(m_map->GetCurCenter(), CGVector3(400, 300, 0));

    // Without a locations container nothing can start. Clear lets go of the containers and the
    // tool-tip balloon, and leaves the rest of the common part.
    m_map->EnableSysToolTip(true);
    ASSERT_NE(m_map->GetToolTipBalon(), nullptr);
    const std::u16string id(m_map->GetID());
    m_map->Clear();
    EXPECT_FALSE(m_map->ZoomToLocation(0));
    EXPECT_EQ(m_map->GetChild(1), nullptr);
    EXPECT_EQ(m_map->GetChildCount(), 2);
    EXPECT_EQ(m_map->GetToolTipBalon(), nullptr);
    EXPECT_EQ(std::u16string(m_map->GetID()), id);
}

// A new flight starts from wherever the running one has brought the camera.
TEST_F(MapTest, ANewFlightStartsWhereTheRunningOneIs)
{
    ASSERT_TRUE(m_map->ZoomToLocation(0));
    m_map->Update(0.5f);
    m_map->Update(0.5f); // at t = 0.25
    const CGVector3 reached = m_map->GetCurCenter();
    ASSERT_TRUE(m_map->ZoomToLocation(2));
    EXPECT_EQ(m_map->GetZoomMode(), EGUIMapZoomMode_ThreePoints);
    m_map->Update(0.0f);
    ExpectNear(m_map->GetCurCenter(), reached);
}

// A click at the draw rectangle's centre lands on the camera's centre, whatever the zoom; the
// locations container gets it in map space, the map answers its own hit.
TEST_F(MapTest, MouseInputReachesTheLocationsInMapSpace)
{
    m_map->SetLocation(0);
    auto* target =
        Add(MapSample::Location(m_map.get(), 0), new RectControl(u"target", CGRect(100, 100, 200, 200)));
    const CGVector2 drawCenter = MapSample::kDrawRect.GetCenter();
    EXPECT_EQ(m_map->OnLButtonDown(drawCenter.x, drawCenter.y, 0), EGUIInputResult_Hit);
    ASSERT_EQ(target->points.size(), 1u);
    EXPECT_FLOAT_EQ(target->points[0].x, 150.0f);
    EXPECT_FLOAT_EQ(target->points[0].y, 150.0f);

    // Mid flight the centre of the draw rectangle is still the camera's centre; a corner is half the
    // viewport away, divided by the zoom.
    ASSERT_TRUE(m_map->ZoomToLocation(3));
    m_map->Update(0.7f);
    m_map->Update(0.7f);
    CGVector2 p;
    ASSERT_TRUE(m_map->ScreenToMap(drawCenter.x, drawCenter.y, p));
    EXPECT_FLOAT_EQ(p.x, m_map->GetCurCenter().x);
    EXPECT_FLOAT_EQ(p.y, m_map->GetCurCenter().y);
    ASSERT_TRUE(m_map->ScreenToMap(MapSample::kDrawRect.left, MapSample::kDrawRect.top, p));
    EXPECT_NEAR(p.x, m_map->GetCurCenter().x - 400.0f / m_map->GetCurZoom(), 1e-3f);
    EXPECT_NEAR(p.y, m_map->GetCurCenter().y - 300.0f / m_map->GetCurZoom(), 1e-3f);
}

// A camera that shows nothing (zoom 0, an empty viewport or draw rectangle) passes no input on.
TEST_F(MapTest, ACameraShowingNothingPassesNoInput)
{
    auto* target =
        Add(MapSample::Location(m_map.get(), 0), new RectControl(u"target", CGRect(0, 0, 800, 600)));
    const CGVector2 drawCenter = MapSample::kDrawRect.GetCenter();
    struct Case
    {
        const char* what;
        float locationZoom;
        CGRect viewport, drawRect;
    };
    const Case cases[] = {
        {"zoom 0", 0.0f, MapSample::kViewport, MapSample::kDrawRect},
        {"empty viewport", 1.5f, CGRect(0, 0, 0, 600), MapSample::kDrawRect},
        {"empty draw rect", 1.5f, MapSample::kViewport, CGRect(100, 50, 500, 50)},
    };
    for (const Case& c : cases)
    {
        m_map->m_fLocationZoom = c.locationZoom;
        m_map->m_rcInitViewport = c.viewport;
        m_map->m_rcMapDrawRect = c.drawRect;
        m_map->SetLocation(0);
        EXPECT_EQ(m_map->OnLButtonDown(drawCenter.x, drawCenter.y, 0), EGUIInputResult_Hit) << c.what;
        CGVector2 p;
        EXPECT_FALSE(m_map->ScreenToMap(drawCenter.x, drawCenter.y, p)) << c.what;
    }
    EXPECT_TRUE(target->points.empty());
}

// A mirrored viewport (a side from right to left or bottom to top) maps as any other: the draw
// rectangle's top-left corner shows the viewport's left and top, wherever they lie. A mirrored draw
// rectangle likewise.
TEST_F(MapTest, AMirroredViewportMapsMirrored)
{
    const CGRect& d = MapSample::kDrawRect;
    struct Case
    {
        const char* what;
        CGRect viewport, drawRect;
        CGVector2 atCorner; // the map point at the draw rectangle's (left, top)
    };
    const Case cases[] = {
        {"left and right swapped", CGRect(800, 0, 0, 600), d, CGVector2(800, 0)},
        {"upside down", CGRect(0, 600, 800, 0), d, CGVector2(0, 600)},
        {"both", CGRect(800, 600, 0, 0), d, CGVector2(800, 600)},
        {"draw rect mirrored", MapSample::kViewport, CGRect(d.right, d.top, d.left, d.bottom), CGVector2(0, 0)},
    };
    for (const Case& c : cases)
    {
        m_map->m_rcInitViewport = c.viewport;
        m_map->m_rcMapDrawRect = c.drawRect;
        m_map->SetLocation(-1);
        CGVector2 p;
        ASSERT_TRUE(m_map->ScreenToMap(c.drawRect.left, c.drawRect.top, p)) << c.what;
        EXPECT_FLOAT_EQ(p.x, c.atCorner.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.atCorner.y) << c.what;
        ASSERT_TRUE(m_map->ScreenToMap(d.GetCenter().x, d.GetCenter().y, p)) << c.what;
        EXPECT_FLOAT_EQ(p.x, 400.0f) << c.what;
        EXPECT_FLOAT_EQ(p.y, 300.0f) << c.what;
    }
}

TEST_F(MapTest, ChildrenAreTheTwoContainers)
{
    EXPECT_EQ(m_map->IndexOfChild(m_map->GetBackContainer()), 0);
    EXPECT_EQ(m_map->IndexOfChild(m_map->GetLocationsContainer()), 1);
    EXPECT_FALSE(m_map->AddChild(m_map->GetBackContainer()));
    EXPECT_FALSE(m_map->RemoveChildAt(0));
    Held<CGUIControl3> picture(m_map->FindChild(u"picture"));
    EXPECT_NE(picture.get(), nullptr);
    EXPECT_EQ(Held<CGUIControl3>(m_map->FindChild(u"nothing")).get(), nullptr);
    // The bounds are the back picture's, moved with the map.
    m_map->m_vPos.Set(10, 20, 0.5f);
    CGRect bounds;
    ASSERT_TRUE(m_map->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(10, 20, 810, 620, 0));
    float depth = 0;
    EXPECT_TRUE(m_map->HitTest(810, 620, &depth));
    EXPECT_EQ(depth, 0.5f);
    EXPECT_FALSE(m_map->HitTest(9, 20, &depth));
}

} // namespace
