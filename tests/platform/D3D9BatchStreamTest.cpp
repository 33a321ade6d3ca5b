// Draws from the dynamic buffer stream through the device's own buffers, which are written again once
// the draws reading them are done: a frame of many more vertices than those buffers hold shows every
// draw as it was made.

#include <vector>

#include "tests/platform/GLTestFixture.h"

namespace
{

class D3D9BatchStreamTest : public GLTestFixture
{
protected:
    // The colour of the one-pixel quad number q, different for every neighbour.
    static D3DCOLOR QuadColor(int q) { return 0xFF000000u | ((static_cast<D3DCOLOR>(q) * 2654435761u) >> 8); }
};

TEST_F(D3D9BatchStreamTest, AFrameOfManyBuffersFullShowsEveryDraw)
{
    // 100 locks of 910 quads of one pixel each, row after row: about 13 MB of vertices in one frame.
    constexpr int kQuadsPerDraw = 910;
    constexpr int kDraws = 100;
    constexpr int kQuads = kQuadsPerDraw * kDraws;
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    std::vector<GLTestVertex> vertices(kQuadsPerDraw * 6);
    for (int d = 0; d < kDraws; ++d)
    {
        for (int i = 0; i < kQuadsPerDraw; ++i)
        {
            const int q = d * kQuadsPerDraw + i;
            const float l = static_cast<float>(q % kWidth) - 0.5f;
            const float t = static_cast<float>(q / kWidth) - 0.5f;
            const D3DCOLOR c = QuadColor(q);
            const GLTestVertex lt{l, t, 0, c, 0, 0}, rt{l + 1, t, 0, c, 0, 0}, lb{l, t + 1, 0, c, 0, 0},
                rb{l + 1, t + 1, 0, c, 0, 0};
            GLTestVertex* v = &vertices[static_cast<std::size_t>(i) * 6];
            v[0] = lb;
            v[1] = lt;
            v[2] = rb;
            v[3] = rb;
            v[4] = lt;
            v[5] = rt;
        }
        ASSERT_EQ(Draw(D3DPT_TRIANGLELIST, vertices.data(), kQuadsPerDraw * 6, kQuadsPerDraw * 2), D3D_OK);
    }
    const int rows = (kQuads + kWidth - 1) / kWidth;
    const std::vector<D3DCOLOR> frame = ReadRect(0, 0, kWidth, rows);
    int wrong = 0;
    for (int q = 0; q < kQuads; ++q)
        wrong += (frame[static_cast<std::size_t>(q)] & 0xFFFFFFu) != (QuadColor(q) & 0xFFFFFFu);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(frame[static_cast<std::size_t>(rows) * kWidth - 1] & 0xFFFFFFu, 0u); // past the last quad
}

} // namespace
