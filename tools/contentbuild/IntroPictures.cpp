#include "IntroPictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "CanvasText.h"
#include "ContentFile.h"
#include "StartupData.h"

namespace contentbuild
{

namespace
{

constexpr std::uint32_t kPineColor = 0xFF24482Cu;

// A small seeded generator for scattering stars and trees.
class CScatter
{
public:
    explicit CScatter(std::uint32_t seed) : m_state(seed) {}
    // 0 <= value < 1.
    float Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / 16777216.0f;
    }

private:
    std::uint32_t m_state;
};

// Three colour stops down the picture: top, middle and bottom.
void Gradient3(CCanvas& canvas, std::uint32_t top, std::uint32_t middle, std::uint32_t bottom)
{
    const int h = canvas.Height();
    for (int y = 0; y < h; ++y)
    {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        const std::uint32_t c =
            t < 0.5f ? LerpColor(top, middle, t * 2.0f) : LerpColor(middle, bottom, t * 2.0f - 1.0f);
        canvas.FillRect(0, y, canvas.Width(), 1, c);
    }
}

// Textures repeat: a smoothed sample at one edge takes in the opposite edge. A band whose top is clear
// gets a clear bottom row too, so that its top edge shows no line of the ground (the movie puts its
// bottom edge below the screen).
bool WriteBand(CCanvas& canvas, const std::filesystem::path& path)
{
    canvas.FillRect(0, canvas.Height() - 1, canvas.Width(), 1, 0);
    return canvas.WritePng(path);
}

// A pine: a trunk and three stacked triangles, its foot at (x, y).
void Pine(CCanvas& canvas, float x, float y, float height, std::uint32_t argb)
{
    const float w = height * 0.42f;
    canvas.FillRect(static_cast<int>(x - height * 0.04f), static_cast<int>(y - height * 0.18f),
                    static_cast<int>(height * 0.08f) + 1, static_cast<int>(height * 0.18f) + 1, 0xFF3A2818u);
    for (int tier = 0; tier < 3; ++tier)
    {
        const float base = y - height * (0.12f + 0.24f * static_cast<float>(tier));
        const float half = w * (1.0f - 0.22f * static_cast<float>(tier));
        canvas.FillPolygon({x - half, base, x + half, base, x, base - height * 0.42f}, argb);
    }
}

bool WriteDawn(const std::filesystem::path& gfx)
{
    CCanvas canvas(256, 256);
    Gradient3(canvas, 0xFF3A3F7Au, 0xFFF08A5Au, 0xFFFFD89Au);
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::DAWN));
}

bool WriteNight(const std::filesystem::path& gfx)
{
    CCanvas canvas(512, 512);
    canvas.VerticalGradient(0xFF060A24u, 0xFF1C2A5Au);
    CScatter scatter(0x57A25u);
    for (int i = 0; i < 140; ++i)
    {
        const float x = scatter.Next() * 512.0f, y = scatter.Next() * 400.0f;
        canvas.FillCircle(x, y, 0.7f + scatter.Next() * 1.1f, 0xE0FFFFFFu);
    }
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::NIGHT));
}

// The sun: a flat core inside a glow that fades out to the picture's edge.
bool WriteSun(const std::filesystem::path& gfx)
{
    CCanvas canvas(128, 128);
    for (int r = 64; r > 40; --r)
    {
        const float t = static_cast<float>(64 - r) / 24.0f;
        canvas.FillCircle(64.0f, 64.0f, static_cast<float>(r), LerpColor(0x00FFD070u, 0x30FFE0A0u, t));
    }
    canvas.FillCircle(64.0f, 64.0f, 40.0f, startup::SUN_CORE_COLOR);
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::SUN));
}

bool WriteHills(const std::filesystem::path& gfx)
{
    CCanvas canvas(512, 256);
    canvas.FillBelow([](float x)
                     { return 112.0f + 22.0f * std::sin(x / 60.0f + 0.7f) + 9.0f * std::sin(x / 23.0f); },
                     0xFF5E7A5Au);
    canvas.FillBelow([](float x) { return 150.0f + 26.0f * std::sin(x / 85.0f + 2.1f); }, 0xFF2F4A30u);
    return WriteBand(canvas, GameFilePath(gfx, intro_pictures::HILLS));
}

// The parallax's base: sky and snowy mountains, the whole width of the pan.
bool WriteMountains(const std::filesystem::path& gfx)
{
    CCanvas canvas(1024, 512);
    canvas.VerticalGradient(0xFF6FA8DCu, 0xFFDCEBF2u);
    CScatter scatter(0x307A1u);
    for (int i = 0; i < 9; ++i)
    {
        const float x = 60.0f + 115.0f * static_cast<float>(i) + scatter.Next() * 40.0f;
        const float peak = 150.0f + scatter.Next() * 90.0f, half = 140.0f + scatter.Next() * 60.0f;
        canvas.FillPolygon({x - half, 420.0f, x, peak, x + half, 420.0f}, 0xFF7C8CA8u);
        canvas.FillPolygon({x - 28.0f, peak + 34.0f, x, peak, x + 28.0f, peak + 34.0f}, 0xFFF4F8FFu);
    }
    canvas.FillBelow([](float x) { return 400.0f + 10.0f * std::sin(x / 50.0f); }, 0xFF6E9464u);
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::MOUNTAINS));
}

// The middle distance: a band of pines on a green slope, clear above.
bool WriteForest(const std::filesystem::path& gfx)
{
    CCanvas canvas(1024, 256);
    // Pines this far away are plain spires: the notches of near ones' branches, crowded together,
    // would show as specks of sky inside the woods.
    CScatter scatter(0xF0E57u);
    for (float x = 8.0f; x < 1024.0f; x += 22.0f + scatter.Next() * 26.0f)
    {
        const float height = 100.0f + scatter.Next() * 80.0f;
        canvas.FillPolygon({x - height * 0.3f, 230.0f, x + height * 0.3f, 230.0f, x, 230.0f - height},
                           kPineColor);
    }
    canvas.FillBelow([](float x) { return 222.0f + 6.0f * std::sin(x / 40.0f); }, 0xFF3E6A3Au);
    return WriteBand(canvas, GameFilePath(gfx, intro_pictures::FOREST));
}

// The foreground: a meadow with tufts of grass and flowers, passing fastest.
bool WriteMeadow(const std::filesystem::path& gfx)
{
    CCanvas canvas(1024, 128);
    canvas.FillBelow([](float x) { return 40.0f + 12.0f * std::sin(x / 70.0f) + 5.0f * std::sin(x / 17.0f); },
                     0xFF4C8A3Eu);
    CScatter scatter(0x3EAD0u);
    for (int i = 0; i < 70; ++i)
    {
        const float x = scatter.Next() * 1024.0f, y = 70.0f + scatter.Next() * 50.0f;
        canvas.FillPolygon({x - 4.0f, y, x + 4.0f, y, x + 1.0f, y - 16.0f - scatter.Next() * 10.0f},
                           0xFF2E6A2Cu);
        if (i % 3 == 0)
            canvas.FillCircle(x + 6.0f, y - 6.0f, 3.0f, i % 2 ? 0xFFF4E060u : 0xFFF08AB0u);
    }
    return WriteBand(canvas, GameFilePath(gfx, intro_pictures::MEADOW));
}

// The clearing where Zub appears: open sky in the middle, trees at both sides, grass below.
bool WriteClearing(const std::filesystem::path& gfx)
{
    CCanvas canvas(512, 512, startup::CLEARING_SKY_COLOR);
    canvas.FillBelow([](float x) { return 300.0f + 14.0f * std::sin(x / 45.0f); }, 0xFF6E9E58u);
    for (int i = 0; i < 4; ++i)
    {
        Pine(canvas, 20.0f + 34.0f * static_cast<float>(i), 330.0f, 260.0f - 30.0f * static_cast<float>(i),
             kPineColor);
        Pine(canvas, 492.0f - 34.0f * static_cast<float>(i), 330.0f, 250.0f - 30.0f * static_cast<float>(i),
             0xFF2A5232u);
    }
    canvas.FillBelow([](float x) { return 420.0f + 8.0f * std::sin(x / 30.0f); }, 0xFF4C7E40u);
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::CLEARING));
}

// Zub: a round, friendly creature with big eyes.
bool WriteZub(const std::filesystem::path& gfx)
{
    CCanvas canvas(256, 256);
    canvas.FillPolygon({70, 80, 86, 22, 112, 66}, 0xFFD2782Eu); // ears
    canvas.FillPolygon({186, 80, 170, 22, 144, 66}, 0xFFD2782Eu);
    canvas.FillCircle(96.0f, 226.0f, 22.0f, 0xFFB0621Eu); // feet
    canvas.FillCircle(160.0f, 226.0f, 22.0f, 0xFFB0621Eu);
    canvas.FillCircle(128.0f, 140.0f, 92.0f, 0xFFE88A38u); // body
    canvas.FillCircle(128.0f, 170.0f, 54.0f, 0xFFF6C68Au); // belly
    for (float x : {98.0f, 158.0f})
    {
        canvas.FillCircle(x, 112.0f, 24.0f, 0xFFFFFFFFu);
        canvas.FillCircle(x + 4.0f, 116.0f, 12.0f, 0xFF2A1A10u);
        canvas.FillCircle(x + 8.0f, 110.0f, 4.0f, 0xFFFFFFFFu);
    }
    canvas.FillPolygon({112, 150, 144, 150, 128, 164}, 0xFF8A3A1Au); // nose
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::ZUB));
}

// The title card over the clearing: the name, and a line below it.
bool WriteTitle(const std::filesystem::path& gfx)
{
    CCanvas canvas(512, 256);
    CTextFace name, line;
    if (!name.Load("DejaVuSans-Bold.ttf", 150, "Zub") ||
        !line.Load("DejaVuSans.ttf", 26, "finds what is lost"))
        return false;
    name.DrawCentredShadowed(canvas, "Zub", 256, 8, 0xFFFFF6E0u, 0xA0203040u, 6);
    line.DrawCentredShadowed(canvas, "finds what is lost", 256, 196, 0xFFFFFFFFu, 0xA0203040u, 2);
    return canvas.WritePng(GameFilePath(gfx, intro_pictures::TITLE));
}

} // namespace

bool WriteIntroPictures(const std::filesystem::path& gfx)
{
    return WriteDawn(gfx) && WriteNight(gfx) && WriteSun(gfx) && WriteHills(gfx) && WriteMountains(gfx) &&
           WriteForest(gfx) && WriteMeadow(gfx) && WriteClearing(gfx) && WriteZub(gfx) && WriteTitle(gfx);
}

} // namespace contentbuild
