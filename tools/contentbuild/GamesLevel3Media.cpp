// The pictures and sounds of the third mini-game level (GamesLevel3Content.h): the lever's handle and
// foot, the two kinds of ball, the lamps dark and lit, numbered, play and throw buttons in three looks,
// bells with their glow, the dice trays and the bout marks; and the bells' three notes.

#include <cmath>
#include <string>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "GamePath.h"
#include "GamesLevel3Content.h"
#include "OggVorbisWrite.h"
#include "SoundGen.h"

namespace contentbuild
{

namespace
{

using namespace games3;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t INK = 0xFF3A2812u;
const char* const LOOKS[] = {"normal", "over", "pressed"};

// The handle: a wooden stick standing on the bottom edge with a red knob; over, it glows.
CCanvas Handle(bool blOver)
{
    CCanvas c(64, 256, CLEAR);
    if (blOver)
        c.FillRadialGlow(32.0f, 40.0f, 32, 0xC0FFF0A0u, 0x00FFF0A0u);
    // The stick stops short of the bottom edge, so that filtering never carries it round to the top.
    c.FillRect(26, 40, 12, 212, blOver ? 0xFFC8A070u : 0xFFA07848u);
    c.FillRect(26, 40, 3, 212, 0xFF704A20u);
    c.FillCircle(32.0f, 36.0f, 24.0f, blOver ? 0xFFF05050u : 0xFFC82828u);
    c.FillCircle(25.0f, 28.0f, 7.0f, 0x80FFFFFFu);
    return c;
}

// The lever's foot: an iron half-disc with the three positions marked, the last in green. Its lowest
// rows stay clear, so that filtering never carries the disc round to the top edge.
CCanvas Foot()
{
    CCanvas c(256, 128, CLEAR);
    c.FillCircle(128.0f, 128.0f, 100.0f, 0xFF505860u);
    c.FillCircle(128.0f, 128.0f, 88.0f, 0xFF707880u);
    for (int y = 124; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            c.Set(x, y, CLEAR);
    for (int i = 0; i < 3; ++i)
    {
        const float a = LEVER_ANGLES[i];
        const float x = 128.0f + 94.0f * std::sin(a), y = 128.0f - 94.0f * std::cos(a);
        c.FillCircle(x, y, 9.0f, i == LEVER_TRUE_STATE ? 0xFF30C040u : 0xFFC03030u);
    }
    return c;
}

// A ball of each kind side by side: blue (kind 0) on the left half, red (kind 1) on the right.
CCanvas Balls()
{
    CCanvas c(64, 32, CLEAR);
    const std::uint32_t colours[] = {0xFF2060E0u, 0xFFE03020u};
    for (int k = 0; k < 2; ++k)
    {
        c.FillCircle(16.0f + 32.0f * k, 16.0f, 15.0f, colours[k]);
        c.FillCircle(11.0f + 32.0f * k, 11.0f, 4.0f, 0xA0FFFFFFu);
    }
    return c;
}

// A lamp: a round glass on a stand, dark or lit with a glow.
CCanvas Lamp(bool blLit)
{
    CCanvas c(128, 128, CLEAR);
    if (blLit)
        c.FillRadialGlow(64.0f, 56.0f, 63, 0xE0FFE070u, 0x00FFE070u);
    c.FillRect(52, 96, 24, 28, 0xFF404040u);
    c.FillCircle(64.0f, 56.0f, 38.0f, blLit ? 0xFFFFE890u : 0xFF505A64u);
    c.FillCircle(52.0f, 44.0f, 9.0f, blLit ? 0xFFFFFFF0u : 0xFF78828Cu);
    return c;
}

// A round button face in three looks, the symbol drawn by the function on top.
template <class Symbol> CCanvas RoundButton(int nLook, std::uint32_t face, Symbol symbol)
{
    const std::uint32_t faces[] = {face, LerpColor(face, WHITE, 0.35f), LerpColor(face, 0xFF000000u, 0.25f)};
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 30.0f, INK);
    c.FillCircle(32.0f, 32.0f, 27.0f, faces[nLook]);
    symbol(c, nLook == 2 ? 1 : 0);
    return c;
}

// A bell of the colour; nLook 0 normal, 1 over, 2 pressed (a bell face is pressed by a ring).
CCanvas Bell(std::uint32_t colour, int nLook)
{
    const std::uint32_t body = nLook == 1 ? LerpColor(colour, WHITE, 0.3f) : colour;
    CCanvas c(128, 128, CLEAR);
    c.FillPolygon({40.0f, 30.0f, 88.0f, 30.0f, 108.0f, 100.0f, 20.0f, 100.0f}, body);
    c.FillCircle(64.0f, 32.0f, 24.0f, body);
    c.FillRect(16, 98, 96, 8, LerpColor(body, 0xFF000000u, 0.3f));
    c.FillCircle(64.0f, 112.0f, nLook == 2 ? 12.0f : 10.0f, 0xFF5A4020u);
    c.FillCircle(64.0f, 10.0f, 6.0f, 0xFF5A4020u);
    return c;
}

CCanvas BellGlow()
{
    CCanvas c(128, 128, CLEAR);
    c.FillRadialGlow(64.0f, 64.0f, 63, 0xD0FFF8C0u, 0x00FFF8C0u);
    return c;
}

// A dice tray: green felt in a wooden frame.
CCanvas Tray()
{
    // Square, so that the texture is not padded to a power of two below the picture.
    CCanvas c(256, 256, 0xFF2E7A3Au);
    c.Noise(31u, 2, 0xFF3A8C46u, 0.2f);
    c.FrameRect(0, 0, 256, 256, 12, 0xFF7A4A20u);
    return c;
}

// The bout marks: the loser's grey cross on the top half, the winner's gold star on the bottom half.
CCanvas DiceMarks()
{
    CCanvas c(64, 128, CLEAR);
    c.FillPolygon({10.0f, 16.0f, 16.0f, 10.0f, 54.0f, 48.0f, 48.0f, 54.0f}, 0xFF8A8A8Au);
    c.FillPolygon({48.0f, 10.0f, 54.0f, 16.0f, 16.0f, 54.0f, 10.0f, 48.0f}, 0xFF8A8A8Au);
    std::vector<float> star;
    for (int i = 0; i < 10; ++i)
    {
        const float a = 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? 11.0f : 28.0f;
        star.push_back(32.0f + r * std::sin(a));
        star.push_back(98.0f - r * std::cos(a));
    }
    c.FillPolygon(star, 0xFFFFC820u);
    return c;
}

bool WriteLooks(const std::filesystem::path& gfx, const std::string& stem,
                const std::function<CCanvas(int nLook)>& draw)
{
    for (int nLook = 0; nLook < 3; ++nLook)
        if (!draw(nLook).WritePng(gfx / (stem + "_" + LOOKS[nLook] + ".png")))
            return false;
    return true;
}

// A bell's note: a bright triangle tone that rings out.
bool WriteNote(const CContentFolder& folder, int nNote)
{
    static const int s_Pitches[] = {72, 76, 79};
    SInstrument bell;
    bell.wave = EWave::Triangle;
    bell.envelope = {0.004f, 0.2f, 0.4f, 0.12f};
    bell.octaveMix = 0.3f;
    CSoundClip clip(NOTE_SECONDS, 1);
    AddTone(clip, bell,
            {.length = NOTE_SECONDS - 0.15f, .frequency = NoteHz(s_Pitches[nNote]), .volume = 0.6f});
    clip.Normalize(0.7f);
    clip.FadeEdges(0.003f);
    return WriteOggVorbis(GameFilePath(folder.Snd(), NOTE_FILES[nNote]), clip);
}

} // namespace

bool WriteGamesLevel3Media(const CContentFolder& folder)
{
    CTextFace digits;
    if (!digits.Load("DejaVuSans-Bold.ttf", 30, "123"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    bool ok = Handle(false).WritePng(gfx / "games3_lever.png") &&
              Handle(true).WritePng(gfx / "games3_lever_over.png") &&
              Foot().WritePng(gfx / "games3_lever_foot.png") && Balls().WritePng(gfx / "games3_balls.png") &&
              Lamp(false).WritePng(gfx / "games3_lamp_off.png") &&
              Lamp(true).WritePng(gfx / "games3_lamp_on.png") &&
              BellGlow().WritePng(gfx / "games3_bell_glow.png") && Tray().WritePng(gfx / "games3_tray.png") &&
              DiceMarks().WritePng(gfx / "games3_dice_marks.png");
    for (int i = 0; ok && i < 3; ++i)
    {
        const std::string label = std::to_string(i + 1);
        ok = WriteLooks(gfx, "games3_num_" + label,
                        [&](int nLook)
                        {
                            return RoundButton(nLook, 0xFFD8C090u,
                                               [&](CCanvas& c, int d) {
                                                   digits.DrawCentred(c, label, 32 + d,
                                                                      32 + d - digits.Ascent() / 2 - 2, INK);
                                               });
                        });
        static const std::uint32_t s_BellColours[] = {0xFFE0B030u, 0xFFC0C8D0u, 0xFFD08040u};
        ok = ok && WriteLooks(gfx, "games3_bell_" + label,
                              [&](int nLook) { return Bell(s_BellColours[i], nLook); });
        ok = ok && WriteNote(folder, i);
    }
    return ok &&
           WriteLooks(gfx, "games3_play",
                      [](int nLook)
                      {
                          return RoundButton(nLook, 0xFFB0D890u,
                                             [](CCanvas& c, int d)
                                             {
                                                 const float f = static_cast<float>(d);
                                                 c.FillPolygon({24.0f + f, 16.0f + f, 48.0f + f, 32.0f + f,
                                                                24.0f + f, 48.0f + f},
                                                               INK);
                                             });
                      }) &&
           WriteLooks(gfx, "games3_throw",
                      [](int nLook)
                      {
                          return RoundButton(nLook, 0xFFF0F0F0u,
                                             [](CCanvas& c, int d)
                                             {
                                                 const float f = static_cast<float>(d);
                                                 for (float x : {22.0f, 42.0f})
                                                     for (float y : {22.0f, 42.0f})
                                                         c.FillCircle(x + f, y + f, 5.0f, INK);
                                                 c.FillCircle(32.0f + f, 32.0f + f, 5.0f, INK);
                                             });
                      });
}

} // namespace contentbuild
