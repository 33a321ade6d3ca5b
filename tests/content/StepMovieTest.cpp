// The built step movie: one chunk of its designed length with its subtitle, sparkles, a firefly and a
// chime held until their start, and a camera that closes in on Zub along its cubic curve and holds there,
// drawn where it stands, and played and drawn at fixed times with its subtitle, sparkles and camera move.

#include <gtest/gtest.h>

#include <vector>

#include "BuiltMovieTest.h"
#include "anim/SpriteAnimation.h"
#include "movie/AnimMovieLayer.h"
#include "movie/MovieViewport.h"
#include "movie/PSMovieLayer.h"
#include "movie/TextMovieLayer.h"

using namespace ContentTest;

namespace
{

class StepMovieTest : public BuiltMovieTest
{
protected:
    StepMovieTest()
        : BuiltMovieTest(startup::STEP_MOVIE_FILE,
                         {"gfx/Step1.mov", "gfx/Intro", "gfx/antiClick", "gfx/firefly.png", "gfx/movies.loc",
                          "gfx/default.loc", "gfx/fonts"})
    {
    }
};

TEST_F(StepMovieTest, OneChunkWithItsSubtitleSparklesFireflyAndChime)
{
    ASSERT_EQ(m_movie->GetChunkCount(), 1);
    const startup::SIntroChunk& design = startup::STEP_MOVIE_CHUNK;
    EXPECT_FLOAT_EQ(Chunk(0)->GetLength(), design.length);
    ASSERT_EQ(Chunk(0)->GetTimeMarkers().GetCount(), design.markerCount);
    auto* subtitle = LayerAt<GE20::CGTextMovieLayer>(0, u"subtitle");
    ASSERT_NE(subtitle, nullptr);
    ASSERT_EQ(subtitle->GetStringIDs().GetCount(), 1);
    EXPECT_EQ(std::u16string(subtitle->GetStringIDs().GetAt(0)->GetText()), startup::STEP_SUBTITLE_ID);
    auto* sparkles = LayerAt<GE20::CGPSMovieLayer>(0, u"sparkles");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_NE(sparkles->PeekParticleSystem(), nullptr);
    auto* firefly = LayerAt<GE20::CGAnimMovieLayer>(0, u"firefly");
    ASSERT_NE(firefly, nullptr);
    ASSERT_NE(firefly->PeekAnimation(), nullptr);
    auto* chime = LayerAt<GE20::CGSndMovieLayer>(0, u"chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(std::u16string(chime->GetFileName().GetText()), startup::MOVIE_CHIME.file);
    PlayTo(0, startup::STEP_SPARKLES_START - 0.5f);
    EXPECT_TRUE(sparkles->IsPaused());
    EXPECT_FALSE(Playing(chime));
    const int heldFrame = firefly->PeekAnimation()->m_nCurFrame;
    PlayTo(0, startup::STEP_SPARKLES_START + 0.5f);
    EXPECT_FALSE(sparkles->IsPaused());
    EXPECT_TRUE(Playing(chime));
    EXPECT_NE(firefly->PeekAnimation()->m_nCurFrame, heldFrame);
}

// The camera starts on the whole clearing and ends closed in on Zub; there his belly (36 units below
// his picture's centre) is drawn where the closer camera puts it.
TEST_F(StepMovieTest, CameraClosesInOnZub)
{
    GE20::CGMovieViewport* camera = Chunk(0)->GetViewport();
    PlayTo(0, 0.01f);
    EXPECT_NEAR(camera->m_vCenterPoint.x, 0.0f, 1.0f);
    EXPECT_NEAR(camera->m_fWidth, 800.0f, 5.0f);
    const float held = startup::STEP_CAMERA_SECONDS + 1.0f;
    PlayTo(0, held);
    EXPECT_FLOAT_EQ(camera->m_vCenterPoint.x, startup::STEP_CAMERA_END_X);
    EXPECT_FLOAT_EQ(camera->m_vCenterPoint.y, startup::STEP_CAMERA_END_Y);
    EXPECT_FLOAT_EQ(camera->m_fWidth, startup::STEP_CAMERA_END_WIDTH);
    camera->Release();

    BeginFrame();
    EXPECT_TRUE(m_movie->Render(m_renderer, GE20::CGRect(0, 0, 800, 600)));
    EndFrame();
    WriteScreenshot("step_movie_closed_in");
    const float zoom = 800.0f / startup::STEP_CAMERA_END_WIDTH;
    const int bellyX = 400 + static_cast<int>((startup::STEP_ZUB_X - startup::STEP_CAMERA_END_X) * zoom);
    const int bellyY =
        300 + static_cast<int>((startup::STEP_ZUB_Y + 36.0f - startup::STEP_CAMERA_END_Y) * zoom);
    EXPECT_TRUE(Near(Rgb(bellyX, bellyY), 0xF6C68A, 12));
}

// Played as the game plays a movie, in frames of 0.01 s, and drawn at fixed times: at the start the
// whole clearing, no subtitle and no sparkles; by 2 s the subtitle is in, the sparkles shine around Zub
// and the camera is on its way; from 4 s it holds, closed in on Zub's belly.
TEST_F(StepMovieTest, PlayedFramesShowTheSubtitleSparklesAndCameraMove)
{
    constexpr std::uint32_t kBelly = 0xF6C68A;
    const auto subtitlePixels = [this]
    {
        int count = 0;
        for (D3DCOLOR pixel :
             Pixels(0, startup::SUBTITLE_TOP, 800, startup::SUBTITLE_BOTTOM - startup::SUBTITLE_TOP))
            count += Near(pixel & 0xFFFFFF, startup::SUBTITLE_COLOR & 0xFFFFFF, 24) ? 1 : 0;
        return count;
    };
    // The pixels the sparkles change: the frame drawn again with them hidden.
    auto* sparkles = LayerAt<GE20::CGPSMovieLayer>(0, u"sparkles");
    ASSERT_NE(sparkles, nullptr);
    const auto sparklePixels = [&]
    {
        const std::vector<D3DCOLOR> shown = Pixels(0, 0, 800, 600);
        sparkles->m_fAlpha = 0.0f;
        Draw();
        sparkles->m_fAlpha = 1.0f;
        const std::vector<D3DCOLOR> hidden = Pixels(0, 0, 800, 600);
        int count = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            count += Near(shown[i] & 0xFFFFFF, hidden[i] & 0xFFFFFF, 8) ? 0 : 1;
        return count;
    };
    constexpr int kLineOfText = 500;

    PlayTo(0, 0.05f);
    Draw();
    WriteScreenshot("step_movie_1_start");
    EXPECT_TRUE(Near(
        Rgb(400 + static_cast<int>(startup::STEP_ZUB_X), 300 + static_cast<int>(startup::STEP_ZUB_Y) + 36),
        kBelly, 12));
    EXPECT_EQ(subtitlePixels(), 0);
    EXPECT_EQ(sparklePixels(), 0);

    PlayTo(0, 2.0f);
    Draw();
    WriteScreenshot("step_movie_2_sparkles");
    EXPECT_GT(subtitlePixels(), kLineOfText);
    EXPECT_GT(sparklePixels(), 200);

    PlayTo(0, startup::STEP_CAMERA_SECONDS + 1.0f);
    Draw();
    WriteScreenshot("step_movie_3_closed_in");
    const float zoom = 800.0f / startup::STEP_CAMERA_END_WIDTH;
    const int bellyX = 400 + static_cast<int>((startup::STEP_ZUB_X - startup::STEP_CAMERA_END_X) * zoom);
    const int bellyY =
        300 + static_cast<int>((startup::STEP_ZUB_Y + 36.0f - startup::STEP_CAMERA_END_Y) * zoom);
    EXPECT_TRUE(Near(Rgb(bellyX, bellyY), kBelly, 12));
    EXPECT_GT(subtitlePixels(), kLineOfText);
    EXPECT_GT(sparklePixels(), 200);
}

} // namespace
