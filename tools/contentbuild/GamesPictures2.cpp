// The pictures and effects of the second mini-game level (GamesLevel2Content.h): the clock's dial and
// hands, the jigsaw's picture cut into its pieces and its pale outline, the memorizer's card faces and
// backs, the similarity game's stars and moons in their plain, highlighted and selected looks, a burst
// of sparks (particle file) and a flash (sprite animation) for the games' moments.

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "ContentFile.h"
#include "GamesLevel2Content.h"
#include "ParticleFile.h"
#include "anim/SpriteAnimFrame.h"
#include "anim/SpriteAnimation.h"
#include "core/GColor.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

using namespace games2;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t INK = 0xFF20303Au;
// Texels of a jigsaw piece.
constexpr int PIECE_TEXELS = 128;

// The dial: a cream face in a brass ring with twelve numbers and the minute ticks.
CCanvas Dial(const CTextFace& digits)
{
    CCanvas c(256, 256, CLEAR);
    c.FillCircle(128.0f, 128.0f, 126.0f, 0xFF8A6A2Au);
    c.FillCircle(128.0f, 128.0f, 116.0f, 0xFFFFF6E0u);
    for (int m = 0; m < 60; ++m)
    {
        const float a = 6.2831853f * static_cast<float>(m) / 60.0f;
        const float r = m % 5 == 0 ? 104.0f : 108.0f;
        c.FillCircle(128.0f + r * std::sin(a), 128.0f - r * std::cos(a), m % 5 == 0 ? 3.0f : 1.5f, INK);
    }
    for (int h = 1; h <= 12; ++h)
    {
        const float a = 6.2831853f * static_cast<float>(h) / 12.0f;
        const int x = static_cast<int>(128.0f + 84.0f * std::sin(a));
        const int y = static_cast<int>(128.0f - 84.0f * std::cos(a));
        digits.DrawCentred(c, std::to_string(h), x, y - digits.Ascent() / 2 - 2, INK);
    }
    c.FillCircle(128.0f, 128.0f, 7.0f, INK);
    return c;
}

// A hand pointing right (3 o'clock) across the whole texture, tapering to its tip.
CCanvas Hand(int w, int h, std::uint32_t argb)
{
    CCanvas c(w, h, CLEAR);
    const float fh = static_cast<float>(h), fw = static_cast<float>(w);
    c.FillPolygon(
        {0.0f, fh * 0.15f, fw * 0.8f, fh * 0.3f, fw, fh * 0.5f, fw * 0.8f, fh * 0.7f, 0.0f, fh * 0.85f},
        argb);
    return c;
}

// The jigsaw's picture: a garden under the sun with a red-roofed house; 3 x 2 pieces of 128 texels.
// Every piece shows which way is up: the top pieces the grass along their foot under the sky, the roof,
// the chimney, a cloud and the sun; the bottom ones the house's door, flowers on their stems, a tree on
// its trunk and the fence's pickets pointing up.
CCanvas GardenPicture()
{
    constexpr std::uint32_t SKY_TOP = 0xFF4E9EE8u, SKY_HORIZON = 0xFFCDEBFFu, GRASS = 0xFF58A040u;
    constexpr std::uint32_t WALL = 0xFFF0E0C0u, WOOD = 0xFF7A4A22u, FENCE = 0xFFF4EEE0u;
    CCanvas c(PIECE_TEXELS * PIECE_COLS, PIECE_TEXELS * PIECE_ROWS);
    c.VerticalGradient(SKY_TOP, SKY_HORIZON);
    // The sun with its rays, top right.
    for (int ray = 0; ray < 8; ++ray)
    {
        const float a = 0.7853982f * static_cast<float>(ray), s = std::sin(a), k = std::cos(a);
        c.FillPolygon({330.0f + 30.0f * k - 4.0f * s, 46.0f + 30.0f * s + 4.0f * k, 330.0f + 44.0f * k,
                       46.0f + 44.0f * s, 330.0f + 30.0f * k + 4.0f * s, 46.0f + 30.0f * s - 4.0f * k},
                      0xFFFFD040u);
    }
    c.FillCircle(330.0f, 46.0f, 24.0f, 0xFFFFD040u);
    // A cloud, round on top and flat underneath.
    for (const auto& [x, y, r] : {std::tuple{190.0f, 36.0f, 14.0f}, std::tuple{208.0f, 28.0f, 18.0f},
                                  std::tuple{228.0f, 36.0f, 12.0f}})
        c.FillCircle(x, y, r, WHITE);
    c.FillRect(176, 36, 64, 14, WHITE);
    // The grass from the horizon down.
    c.FillBelow([](float x) { return 100.0f + 8.0f * std::sin(x / 30.0f); }, GRASS);
    // The house: its chimney, walls, roof, windows and door on the grass.
    c.FillRect(132, 44, 16, 40, 0xFF8A3A2Au);
    c.FillRect(40, 96, 112, 100, WALL);
    c.FillPolygon({28.0f, 100.0f, 96.0f, 40.0f, 164.0f, 100.0f}, 0xFFC03828u);
    for (const int x : {52, 116})
    {
        c.FillRect(x, 116, 24, 22, 0xFF9AD0F0u);
        c.FrameRect(x, 116, 24, 22, 3, WOOD);
    }
    c.FillRect(80, 146, 30, 50, WOOD);
    c.FillCircle(104.0f, 172.0f, 3.0f, 0xFFE0C040u);
    // Flowers on their stems.
    for (const auto& [x, petals] : {std::pair{176, 0xFFE04060u}, std::pair{200, 0xFFF0C020u},
                                    std::pair{224, 0xFFB050D0u}, std::pair{248, 0xFFE04060u}})
    {
        c.FillRect(x - 1, 170, 3, 34, 0xFF2E7A30u);
        c.FillCircle(static_cast<float>(x), 168.0f, 8.0f, petals);
        c.FillCircle(static_cast<float>(x), 168.0f, 3.0f, 0xFFFFF0A0u);
    }
    // A tree: its crown on its trunk.
    c.FillRect(314, 160, 14, 50, 0xFF6A4020u);
    c.FillCircle(321.0f, 146.0f, 34.0f, 0xFF2E7A30u);
    // The fence along the foot: two rails and pickets pointing up.
    c.FillRect(0, 222, c.Width(), 5, FENCE);
    c.FillRect(0, 238, c.Width(), 5, FENCE);
    for (int x = 4; x < c.Width(); x += 22)
    {
        const float l = static_cast<float>(x), r = l + 12.0f;
        c.FillPolygon({l, 252.0f, l, 214.0f, l + 6.0f, 204.0f, r, 214.0f, r, 252.0f}, FENCE);
    }
    return c;
}

// Piece (col, row) of the picture, framed in dark ink so that its edges show where it lies.
CCanvas Piece(const CCanvas& picture, int col, int row)
{
    CCanvas c(PIECE_TEXELS, PIECE_TEXELS);
    for (int y = 0; y < PIECE_TEXELS; ++y)
        for (int x = 0; x < PIECE_TEXELS; ++x)
            c.Set(x, y, picture.At(col * PIECE_TEXELS + x, row * PIECE_TEXELS + y));
    c.FrameRect(0, 0, PIECE_TEXELS, PIECE_TEXELS, 3, INK);
    return c;
}

// The picture drawn pale in a frame: where the pieces belong.
CCanvas Outline(const CCanvas& picture)
{
    CCanvas c = picture.Resized(512, 256);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, (LerpColor(c.At(x, y), WHITE, 0.7f) & 0x00FFFFFFu) | 0xB0000000u);
    c.FrameRect(0, 0, 512, 256, 6, 0xFF5A3A1Au);
    return c;
}

// A card face with its picture: a cup, a key or a bell.
CCanvas Card(const std::string& what)
{
    CCanvas c(128, 128, CLEAR);
    c.FillRect(4, 4, 120, 120, 0xFFFFFCF0u);
    c.FrameRect(4, 4, 120, 120, 4, 0xFF8A6A2Au);
    if (what == "cup")
    {
        c.FillCircle(88.0f, 62.0f, 16.0f, 0xFF2060B0u);
        c.FillCircle(88.0f, 62.0f, 9.0f, 0xFFFFFCF0u);
        c.FillPolygon({34.0f, 40.0f, 90.0f, 40.0f, 82.0f, 96.0f, 42.0f, 96.0f}, 0xFF2060B0u);
    }
    else if (what == "key")
    {
        c.FillCircle(40.0f, 64.0f, 18.0f, 0xFFC09020u);
        c.FillCircle(40.0f, 64.0f, 8.0f, 0xFFFFFCF0u);
        c.FillRect(56, 59, 46, 10, 0xFFC09020u);
        c.FillRect(86, 69, 8, 14, 0xFFC09020u);
        c.FillRect(98, 69, 6, 10, 0xFFC09020u);
    }
    else
    {
        c.FillPolygon({64.0f, 24.0f, 92.0f, 44.0f, 98.0f, 88.0f, 30.0f, 88.0f, 36.0f, 44.0f}, 0xFFD0A020u);
        c.FillCircle(64.0f, 96.0f, 9.0f, 0xFF8A6A2Au);
    }
    return c;
}

// The back of a card: a blue pattern; highlighted, paler.
CCanvas CardBack(bool blOver)
{
    CCanvas c(128, 128, CLEAR);
    const std::uint32_t blue = blOver ? 0xFF6A9AE0u : 0xFF2A4A90u;
    c.FillRect(4, 4, 120, 120, blue);
    for (int i = 0; i < 6; ++i)
        c.FrameRect(14 + i * 8, 14 + i * 8, 100 - i * 16, 100 - i * 16, 2,
                    blOver ? 0xFFE0ECFFu : 0xFF90B0F0u);
    c.FrameRect(4, 4, 120, 120, 4, 0xFFF0E8D0u);
    return c;
}

// A night-sky tile with a star or a moon; nLook 0 plain, 1 highlighted, 2 selected (a golden frame).
CCanvas SkyTile(const std::string& what, int nLook)
{
    CCanvas c(128, 128, CLEAR);
    const std::uint32_t sky = nLook == 1 ? 0xFF3A4A8Au : 0xFF1A2450u;
    c.FillRect(4, 4, 120, 120, sky);
    if (what == "star")
    {
        std::vector<float> points;
        for (int i = 0; i < 10; ++i)
        {
            const float a = 3.14159265f * static_cast<float>(i) / 5.0f;
            const float r = i % 2 == 0 ? 48.0f : 20.0f;
            points.push_back(64.0f + r * std::sin(a));
            points.push_back(66.0f - r * std::cos(a));
        }
        c.FillPolygon(points, 0xFFFFE040u);
    }
    else
    {
        c.FillCircle(64.0f, 64.0f, 40.0f, 0xFFF4F0D0u);
        c.FillCircle(84.0f, 52.0f, 36.0f, sky);
    }
    c.FrameRect(4, 4, 120, 120, nLook == 2 ? 8 : 3, nLook == 2 ? 0xFFFFC020u : 0xFF8090C0u);
    return c;
}

// A flash: a glow that grows and fades over four frames, once.
GE20::CGSpriteAnimation* Flash(GE20::CGERenderer* pRenderer)
{
    auto* pAnimation = new GE20::CGSpriteAnimation();
    pAnimation->SetID(u"games2_flash");
    pAnimation->m_dwFlags = 0;
    GE20::CGExpSimpleGeometryR* pGlow = QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(u"games2_flash_glow").Texture(u"firefly.png").Size(96.0f, 96.0f).Filtered(true),
        pRenderer);
    pAnimation->AddGeometry(pGlow);
    for (int i = 0; i < 4; ++i)
    {
        auto* pLayer = new GE20::CGSpriteAnimFrameLayer();
        pLayer->SetGeometry(pGlow);
        const float fScale = 0.6f + 0.3f * static_cast<float>(i);
        pLayer->m_vScale.Set(fScale, fScale, 1.0f);
        pLayer->m_fAlpha = 1.0f - 0.22f * static_cast<float>(i);
        auto* pFrame = new GE20::CGSpriteAnimFrame();
        pFrame->m_fDelay = 0.08f;
        pFrame->m_arrLayers.Append(pLayer);
        pAnimation->AddFrame(pFrame);
        pFrame->Release();
    }
    pGlow->Release();
    return pAnimation;
}

bool WritePng(const CCanvas& c, const std::filesystem::path& path)
{
    if (c.WritePng(path))
        return true;
    std::fprintf(stderr, "games level 2: cannot write %s\n", path.string().c_str());
    return false;
}

} // namespace

bool WriteGames2Pictures(const CContentFolder& folder)
{
    CTextFace digits;
    if (!digits.Load("DejaVuSans-Bold.ttf", 20, "0123456789"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    bool ok = WritePng(Dial(digits), gfx / "games2_dial.png") &&
              WritePng(Hand(64, 16, 0xFF20303Au), gfx / "games2_hour.png") &&
              WritePng(Hand(128, 8, 0xFF203A60u), gfx / "games2_minute.png");
    const CCanvas picture = GardenPicture();
    ok = ok && WritePng(Outline(picture), gfx / "games2_jigsaw_outline.png");
    for (int row = 0; row < PIECE_ROWS; ++row)
        for (int col = 0; col < PIECE_COLS; ++col)
            ok = ok && WritePng(Piece(picture, col, row),
                                gfx / ("games2_piece_" + std::to_string(row * PIECE_COLS + col) + ".png"));
    for (const char* what : {"cup", "key", "bell"})
        ok = ok && WritePng(Card(what), gfx / (std::string("games2_") + what + ".png"));
    ok = ok && WritePng(CardBack(false), gfx / "games2_back.png") &&
         WritePng(CardBack(true), gfx / "games2_back_over.png");
    const char* looks[] = {"", "_over", "_select"};
    for (const char* what : {"star", "moon"})
        for (int nLook = 0; nLook < 3; ++nLook)
            ok = ok && WritePng(SkyTile(what, nLook),
                                gfx / (std::string("games2_") + what + looks[nLook] + ".png"));
    if (!ok)
        return false;

    // A renderer without a device: materials keep their exported record, which is what is written.
    auto* pRenderer = new GE20::CGERenderer();
    GE20::CGSpriteAnimation* pFlash = Flash(pRenderer);
    // Sparks burst from the spot, golden fading out, and are gone within a second.
    ok =
        WriteParticleSystem(gfx / "games2_burst.psf2", pRenderer, u"antiClick\\spark.png", PARTICLE_BLEND_ONE,
                            [](CPropertySet& set)
                            {
                                set.Int(u"m_nParticlesCount", 16)
                                    .FloatRange(u"m_fLifeTime", 0.4f, 0.8f)
                                    .FloatRange(u"m_fStartSize", 6.0f, 9.0f)
                                    .FloatRange(u"m_fMaxSize", 10.0f, 14.0f)
                                    .Float(u"m_fInitSizeVelocity", 10.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 4.0f)
                                    .Vector(u"m_vInitVelocityDisp", 120.0f, 120.0f)
                                    .Color(u"m_vColorStart", GE20::CGColor(1.0f, 0.9f, 0.5f, 1.0f))
                                    .Color(u"m_vColorEnd", GE20::CGColor(1.0f, 0.6f, 0.2f, 0.0f));
                            }) &&
        WriteEngineFile(gfx / "games2_flash.sat", [&](GE20::CGFile& file) { return pFlash->Save(file); });
    pFlash->Release();
    pRenderer->Release();
    return ok;
}

} // namespace contentbuild
