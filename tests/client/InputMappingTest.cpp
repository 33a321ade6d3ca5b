// Window pixels into the game space through the renderer's viewport.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/InputMapping.h"

TEST(InputMapping, ThroughTheViewport)
{
    struct Case
    {
        D3DVIEWPORT9 viewport;
        int x, y;
        float gameX, gameY;
    };
    const Case cases[] = {
        {{0, 0, 800, 600, 0, 1}, 123, 456, 123, 456},     // a window of the game's size
        {{240, 0, 1440, 1080, 0, 1}, 960, 540, 400, 300}, // 1920 x 1080 pillarbox: the centre
        {{240, 0, 1440, 1080, 0, 1}, 240, 1079, 0, 599.44446f},
        {{240, 0, 1440, 1080, 0, 1}, 100, 0, -77.77778f, 0}, // in the black bar: outside the game space
        {{0, 0, 1024, 768, 0, 1}, 512, 384, 400, 300},
    };
    for (const Case& c : cases)
    {
        float x = -1, y = -1;
        MapWindowToGame(c.viewport, 800, 600, c.x, c.y, x, y);
        EXPECT_FLOAT_EQ(x, c.gameX);
        EXPECT_FLOAT_EQ(y, c.gameY);
    }
}

// A viewport of no width or height is divided by as it stands: a point off its corner maps to an
// infinity on that side, a point on it to no number.
TEST(InputMapping, AViewportOfNoSizeIsDividedByAsItStands)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    float x = -1, y = -1;
    MapWindowToGame({0, 0, 0, 600, 0, 1}, 800, 600, 10, 10, x, y);
    EXPECT_EQ(x, inf);
    EXPECT_EQ(y, 10.0f);
    MapWindowToGame({20, 30, 0, 0, 0, 1}, 800, 600, 10, 30, x, y);
    EXPECT_EQ(x, -inf);
    EXPECT_TRUE(std::isnan(y));
}
