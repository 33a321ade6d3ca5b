// The game run by the harness over the sample game the build made: a first run through both logos and
// the whole intro to the main menu, with screenshots at fixed frames checked against the generated
// pictures (a logo's colour at its centre, fades at known frames, the intro's pictures where their
// controllers put them at known times) and kept for people to look at.

#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "GameHarness.h"
#include "render/MaterialTestFixture.h"
#include "render/ScaledColour.h"
#include "tools/contentbuild/StartupData.h"

using namespace ClientTest;
using MaterialTest::Near;
using RenderTest::Scaled;
namespace startup = contentbuild::startup;

namespace
{

// The script's times. The game starts 500 ms after its window with logo 1 fading in (1.2 of alpha per
// second); a click on it shows logo 2, a click on that starts the intro. Each chunk of the intro
// starts on the simulated clock where these say: the second click, the game's 100 ms pause before
// the intro plays, and the warm-up frames the movie gives each chunk before its time moves.
constexpr long long kLogoFadeStartMs = 500;
constexpr long long kLogo2ClickMs = 2100;
constexpr long long kIntroClickMs = 2300;
constexpr long long kChunkStartMs[] = {2480, 10490, 19040};
constexpr long long kIntroEndMs = kChunkStartMs[2] + 8000;

long long IntroMs(int chunk, float seconds)
{
    return kChunkStartMs[chunk] + static_cast<long long>(seconds * 1000.0f);
}

// The pixels of the subtitle band that show the subtitle's white (near white in every channel: the
// intro's pictures hold no such colour there).
int SubtitlePixels(const Screenshot& shot)
{
    int count = 0;
    for (int y = startup::SUBTITLE_TOP; y < startup::SUBTITLE_BOTTOM; ++y)
        for (int x = 0; x < shot.width; ++x)
            count += Near(shot.At(x, y), startup::SUBTITLE_COLOR, 24) ? 1 : 0;
    return count;
}

// The pixels of the sky where the sparkles drift (their born band and the way down they drift) that
// the sparkles' added light brightens well above the sky's red and green.
int SparklePixels(const Screenshot& shot)
{
    const auto channel = [](std::uint32_t argb, int shift)
    { return static_cast<int>((argb >> shift) & 0xFF); };
    const std::uint32_t sky = startup::CLEARING_SKY_COLOR;
    const int left = 400 + static_cast<int>(startup::SPARKLES_X - startup::SPARKLES_HALF_WIDTH);
    const int right = 400 + static_cast<int>(startup::SPARKLES_X + startup::SPARKLES_HALF_WIDTH);
    const int top = 300 + static_cast<int>(startup::SPARKLES_Y - startup::SPARKLES_HALF_HEIGHT);
    const int bottom = 300 + static_cast<int>(startup::SPARKLES_Y + startup::SPARKLES_HALF_HEIGHT) + 60;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const std::uint32_t pixel = shot.At(x, y);
            count += channel(pixel, 16) >= channel(sky, 16) + 40 && channel(pixel, 8) >= channel(sky, 8) + 30;
        }
    return count;
}

// The pixels of the valley's mountains, woods and meadow (the rows between the sky and the subtitle
// band) that differ between two screenshots.
int ValleyPixelsMoved(const Screenshot& a, const Screenshot& b)
{
    int count = 0;
    for (int y = 150; y < startup::SUBTITLE_TOP; ++y)
        for (int x = 0; x < a.width; ++x)
            count += Near(a.At(x, y), b.At(x, y), 8) ? 0 : 1;
    return count;
}

class SampleGamePlayTest : public HarnessTest
{
protected:
    SampleGamePlayTest() : HarnessTest("sample")
    {
        m_copied = m_folder.CopyBuiltGame();
        m_folder.WriteConfig("WindowedScreenMode=1\n");
    }

    bool m_copied = false;
};

TEST_F(SampleGamePlayTest, FirstRunShowsTheLogosAndTheIntroToTheMainMenu)
{
    struct SStep
    {
        long long ms;
        const char* input;
    };
    const SStep steps[] = {
        {900, "key F12"},
        {1600, "key F12"},
        {kLogo2ClickMs, "click 400 300"},
        {2200, "key F12"},
        {kIntroClickMs, "click 400 300"},
        {IntroMs(0, 5.0f), "key F12"},
        {IntroMs(0, 6.5f), "key F12"},
        {IntroMs(1, 0.5f), "key F12"},
        {IntroMs(1, 4.0f), "key F12"},
        {IntroMs(1, 4.5f), "key F12"},
        {IntroMs(1, startup::CAMERA_PAN_SECONDS + 0.1f), "key F12"},
        {IntroMs(1, startup::CAMERA_PAN_SECONDS + 0.4f), "key F12"},
        {IntroMs(2, 0.5f), "key F12"},
        {IntroMs(2, 2.0f), "key F12"},
        {IntroMs(2, 5.5f), "key F12"},
        {kIntroEndMs + 500, "key F12"},
        {kIntroEndMs + 600, "close"},
    };
    ASSERT_TRUE(m_copied);
    std::string script;
    for (const SStep& step : steps)
        script += std::to_string(step.ms) + " " + step.input + "\n";
    ASSERT_EQ(m_harness.Run(script), 0);

    // Logo 1 fading in, 0.4 s after the game's start: at 48 % of its colour.
    const float shown = 1.2f * static_cast<float>(900 - kLogoFadeStartMs) / 1000.0f;
    EXPECT_TRUE(
        Near(Shot(900, "logo1_fading").At(400, 300), Scaled(startup::LOGOS[0].centreColor, shown), 8));
    EXPECT_TRUE(Near(Shot(1600, "logo1").At(400, 300), startup::LOGOS[0].centreColor, 4));
    EXPECT_TRUE(Near(Shot(2200, "logo2").At(400, 300), startup::LOGOS[1].centreColor, 4));

    // Dawn: the sun's core spans 50 pixels around its centre, which rises in a straight line from 0.5 s
    // to 8 s. 40 pixels above the centre at 6.5 s lies in the core; 1.5 s earlier the whole sun is
    // lower.
    const float sunY = startup::SUN_START_Y + (startup::SUN_END_Y - startup::SUN_START_Y) * 6.0f / 7.5f;
    const int probeY = 300 + static_cast<int>(sunY) - 40;
    EXPECT_FALSE(
        Near(Shot(IntroMs(0, 5.0f), "intro1_dawn_early").At(400, probeY), startup::SUN_CORE_COLOR, 40));
    EXPECT_TRUE(Near(Shot(IntroMs(0, 6.5f), "intro1_dawn").At(400, probeY), startup::SUN_CORE_COLOR, 6));

    // The valley: a black veil lifts over its first second; half way the sky shows at half its colour
    // (the sky's gradient at that height: 0x7FB2DF).
    constexpr std::uint32_t kValleySky = 0x7FB2DF;
    EXPECT_TRUE(Near(Shot(IntroMs(1, 0.5f), "intro2_valley_veil").At(400, 80), Scaled(kValleySky, 0.5f), 10));
    EXPECT_TRUE(Near(Shot(IntroMs(1, 4.5f), "intro2_valley").At(400, 80), kValleySky, 4));

    // The camera pans along its curve until the pan's end, then holds: the valley moves between 4.0 s
    // and 4.5 s and stands still between 8.1 s and 8.4 s.
    const float panEnd = startup::CAMERA_PAN_SECONDS;
    EXPECT_GT(ValleyPixelsMoved(Shot(IntroMs(1, 4.0f), "intro2_valley_panning"),
                                Shot(IntroMs(1, 4.5f), "intro2_valley")),
              20000);
    EXPECT_EQ(ValleyPixelsMoved(Shot(IntroMs(1, panEnd + 0.1f), "intro2_valley_end"),
                                Shot(IntroMs(1, panEnd + 0.4f), "intro2_valley_end_held")),
              0);

    // Zub: the clearing fades in over its first second; at 2 s Zub has walked half way, his belly 345
    // pixels left of the centre.
    const std::uint32_t sky = startup::CLEARING_SKY_COLOR;
    EXPECT_TRUE(Near(Shot(IntroMs(2, 0.5f), "intro3_clearing_fade").At(400, 80), Scaled(sky, 0.5f), 10));
    const Screenshot walking = Shot(IntroMs(2, 2.0f), "intro3_zub_walking");
    EXPECT_TRUE(Near(walking.At(400, 80), sky, 3));
    EXPECT_TRUE(Near(walking.At(400 - 345, 300 + 120 + 36), 0xF6C68A, 12));
    const Screenshot titled = Shot(IntroMs(2, 5.5f), "intro3_zub");
    EXPECT_TRUE(Near(titled.At(400, 80), sky, 3));
    // The sparkles start with the title: none before it, a scatter of them once it is in.
    EXPECT_EQ(SparklePixels(walking), 0);
    EXPECT_GT(SparklePixels(titled), 200);

    // Each chunk's subtitle fades in from half a second: none on the valley's first frames, a line of
    // text in the band once it is in.
    constexpr int kLineOfText = 500;
    EXPECT_GT(SubtitlePixels(Shot(IntroMs(0, 5.0f), "intro1_dawn_early")), kLineOfText);
    EXPECT_EQ(SubtitlePixels(Shot(IntroMs(1, 0.5f), "intro2_valley_veil")), 0);
    EXPECT_GT(SubtitlePixels(Shot(IntroMs(1, 4.5f), "intro2_valley")), kLineOfText);
    EXPECT_GT(SubtitlePixels(walking), kLineOfText);

    // After its last chunk the intro gives way to the main menu, where a first start asks for the new
    // player's name: the name entry's white field stands in the middle of the screen.
    EXPECT_TRUE(Near(Shot(kIntroEndMs + 500, "main_menu").At(400, 279), 0xFFFFFBF0, 6));
}

} // namespace
