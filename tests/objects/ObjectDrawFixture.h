#pragma once
// What the tests that draw scene objects on the offscreen device share: the material renderer of the
// render tests, pixel probes; screenshots go to <build>/tests/screenshots/ through the material fixture.

#include <cstdint>
#include <string>

#include "level/LevelTestFixture.h"
#include "render/MaterialTestFixture.h"

namespace ObjectDraw
{

constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

class DrawTest : public MaterialTest::MaterialRendererTest
{
protected:
    // Whether some pixel of the row between x0 and x1 has that colour.
    bool RowHas(int y, int x0, int x1, std::uint32_t rgb)
    {
        for (int x = x0; x <= x1; ++x)
            if (MaterialTest::Near(Rgb(x, y), rgb, 8))
                return true;
        return false;
    }
    // One frame with the object drawn (its Render answering true), written to the screenshot named.
    void DrawShot(GE20::CGLevelObject* pObject, const std::string& shot)
    {
        BeginFrame();
        EXPECT_TRUE(pObject->Render(m_renderer));
        EndFrame();
        SaveScreenshot(shot);
    }
    // Pixels of the rectangle [x0, x1] x [y0, y1] that are not black.
    int LitPixels(int x0, int y0, int x1, int y1)
    {
        int lit = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                lit += Rgb(x, y) != BLACK;
        return lit;
    }
};

} // namespace ObjectDraw
