// The built intro through the movie player, with a renderer and a sound manager as the game gives
// them: it loads with its music and its sounds, its chunks last what their controllers give and it
// plays to its end; time markers and chunks step it as a click and Esc do; drawn at known times, its
// pictures stand where their controllers put them.

#include <gtest/gtest.h>

#include <array>

#include "BuiltMovieTest.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieViewport.h"
#include "movie/PSMovieLayer.h"
#include "movie/TextMovieLayer.h"
#include "sound/BassSound.h"
#include "sound/SoundCPI.h"

using namespace ContentTest;

namespace
{

constexpr std::size_t kChunks = startup::INTRO_CHUNKS.size();

class IntroMovieTest : public BuiltMovieTest
{
protected:
    IntroMovieTest()
        : BuiltMovieTest(startup::INTRO_FILE,
                         {"gfx/Intro.mov", "gfx/Intro", "gfx/movies.loc", "gfx/default.loc", "gfx/fonts"})
    {
    }
};

TEST_F(IntroMovieTest, LoadsWithItsChunksMarkersAndMusic)
{
    ASSERT_EQ(m_movie->GetChunkCount(), static_cast<int>(kChunks));
    for (std::size_t i = 0; i < kChunks; ++i)
    {
        const startup::SIntroChunk& design = startup::INTRO_CHUNKS[i];
        GE20::CGMovieChunk* chunk = Chunk(static_cast<int>(i));
        EXPECT_FLOAT_EQ(chunk->GetLength(), design.length) << "chunk " << i;
        ASSERT_EQ(chunk->GetTimeMarkers().GetCount(), design.markerCount) << "chunk " << i;
        for (int m = 0; m < design.markerCount; ++m)
            EXPECT_FLOAT_EQ(chunk->GetTimeMarkers().GetAt(m), design.markers[static_cast<std::size_t>(m)]);
    }
    EXPECT_EQ(std::u16string(m_movie->GetMusicFileName().GetText()), startup::INTRO_MUSIC.file);
    GE20::CGBassSound* music = m_movie->GetMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->m_dwHandle, 0u);
    music->Release();
}

// Played with frames of 0.01 s, each chunk runs for its length and the movie ends after the last.
TEST_F(IntroMovieTest, PlaysEveryChunkForItsLengthToTheEnd)
{
    constexpr float kFrame = 0.01f;
    std::array<int, kChunks> advancing{};
    m_movie->Play();
    int result = GE20::EGMovieResult_Running;
    for (int frame = 0; frame < 10000 && result != GE20::EGMovieResult_Ended; ++frame)
    {
        const int index = m_movie->GetCurrentChunkIndex();
        const float before = Chunk(index)->GetTime();
        result = m_movie->Update(kFrame);
        if (m_movie->GetCurrentChunkIndex() == index && Chunk(index)->GetTime() > before)
            ++advancing[static_cast<std::size_t>(index)];
    }
    ASSERT_EQ(result, GE20::EGMovieResult_Ended);
    EXPECT_EQ(m_movie->GetCurrentChunkIndex(), static_cast<int>(kChunks) - 1);
    for (std::size_t i = 0; i < kChunks; ++i)
    {
        const float played = static_cast<float>(advancing[i]) * kFrame;
        EXPECT_NEAR(played, startup::INTRO_CHUNKS[i].length, 1.5f * kFrame) << "chunk " << i;
    }
}

// A click steps to the chunk's next time marker and, after the last one, to the next chunk; Esc goes
// to the next chunk, and on the last one there is none.
TEST_F(IntroMovieTest, MarkersAndChunksStepIt)
{
    m_movie->Play();
    WarmUp();
    const startup::SIntroChunk& first = startup::INTRO_CHUNKS[0];
    for (int m = 1; m < first.markerCount; ++m)
    {
        ASSERT_TRUE(m_movie->Next());
        EXPECT_EQ(m_movie->GetCurrentChunkIndex(), 0);
        EXPECT_FLOAT_EQ(Chunk(0)->GetTime(), first.markers[static_cast<std::size_t>(m)]);
        m_movie->Update(0.01f);
    }
    ASSERT_TRUE(m_movie->Next());
    EXPECT_EQ(m_movie->GetCurrentChunkIndex(), 1);
    EXPECT_EQ(m_movie->NextChunk(), GE20::EGMovieResult_Running);
    EXPECT_EQ(m_movie->GetCurrentChunkIndex(), 2);
    EXPECT_EQ(m_movie->NextChunk(), GE20::EGMovieResult_Ended);
    EXPECT_EQ(m_movie->GetCurrentChunkIndex(), 2);
    // Past the last chunk's last marker a click has nowhere to go: the game then leaves the intro.
    WarmUp();
    const startup::SIntroChunk& last = startup::INTRO_CHUNKS[kChunks - 1];
    Chunk(2)->Seek(last.markers[static_cast<std::size_t>(last.markerCount - 1)] + 0.5f);
    EXPECT_FALSE(m_movie->Next());
}

// Every chunk shows its line of the movie table in a top-level text layer (only those are laid out),
// fading in from its delay.
TEST_F(IntroMovieTest, EveryChunkHasItsSubtitle)
{
    for (std::size_t i = 0; i < kChunks; ++i)
    {
        auto* subtitle = LayerAt<GE20::CGTextMovieLayer>(static_cast<int>(i), u"subtitle");
        ASSERT_NE(subtitle, nullptr) << "chunk " << i;
        GE20::CGMovieLayer* topLevel = Chunk(static_cast<int>(i))->FindLayer(u"subtitle");
        EXPECT_EQ(topLevel, subtitle) << "chunk " << i;
        if (topLevel)
            topLevel->Release();
        ASSERT_EQ(subtitle->GetStringIDs().GetCount(), 1);
        EXPECT_EQ(std::u16string(subtitle->GetStringIDs().GetAt(0)->GetText()),
                  startup::INTRO_SUBTITLE_IDS[i]);
        PlayTo(static_cast<int>(i), startup::SUBTITLE_DELAY);
        EXPECT_NEAR(subtitle->m_fAlpha, 0.0f, 0.02f);
        PlayTo(static_cast<int>(i), startup::SUBTITLE_DELAY + startup::SUBTITLE_FADE_SECONDS + 0.1f);
        EXPECT_FLOAT_EQ(subtitle->m_fAlpha, 1.0f);
    }
}

// The birds sing from the moment the intro is loaded, while its first chunk runs (an "AutoPlay" sound
// of that chunk); the chime of the last chunk waits for the title, when its sound controller rings it.
TEST_F(IntroMovieTest, BirdsSingFromTheLoadAndTheChimeRingsWithTheTitle)
{
    auto* birds = LayerAt<GE20::CGSndMovieLayer>(0, u"birds");
    auto* chime = LayerAt<GE20::CGSndMovieLayer>(2, u"chime");
    ASSERT_NE(birds, nullptr);
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(std::u16string(birds->GetFileName().GetText()), startup::MOVIE_BIRDS.file);
    EXPECT_EQ(birds->GetSndFlags(), GE20::GESNDCPI_STATIC_SOUND | GE20::GESNDCPI_AUTO_PLAY);
    EXPECT_EQ(std::u16string(chime->GetFileName().GetText()), startup::MOVIE_CHIME.file);
    EXPECT_EQ(chime->GetSndFlags(), GE20::GESNDCPI_STATIC_SOUND);
    for (auto* layer : {birds, chime})
        EXPECT_EQ(layer->GetSndType(), GE20::GESNDCPI_TYPE_FX);

    EXPECT_TRUE(Playing(birds));
    PlayTo(0, 1.0f);
    EXPECT_TRUE(Playing(birds));
    EXPECT_FALSE(Playing(chime));
    PlayTo(2, startup::SPARKLES_START - 0.1f);
    EXPECT_FALSE(Playing(chime));
    PlayTo(2, startup::SPARKLES_START + 0.1f);
    EXPECT_TRUE(Playing(chime));
}

// The valley's camera eases along its cubic curve from x -400 to 400: a quarter of the way through
// the pan (fraction 0.25) it stands at -275, half way at the centre, and it stays at the end.
TEST_F(IntroMovieTest, ValleyCameraFollowsItsCubicCurve)
{
    GE20::CGMovieChunk* valley = Chunk(1);
    GE20::CGMovieViewport* camera = valley->GetViewport();
    const struct
    {
        float time;
        float x;
    } cases[] = {{0.0f, -400.0f},
                 {startup::CAMERA_PAN_SECONDS / 4.0f, -275.0f},
                 {startup::CAMERA_PAN_SECONDS / 2.0f, 0.0f},
                 {startup::CAMERA_PAN_SECONDS + 0.25f, 400.0f}};
    for (const auto& c : cases)
    {
        PlayTo(1, c.time);
        EXPECT_NEAR(camera->m_vCenterPoint.x, c.x, 0.01f) << "at " << c.time << " s";
        EXPECT_FLOAT_EQ(camera->m_vCenterPoint.y, 0.0f);
        EXPECT_FLOAT_EQ(camera->m_fWidth, 800.0f);
    }
    camera->Release();
}

// The sparkles are held until the title comes in, then run.
TEST_F(IntroMovieTest, SparklesStartWithTheTitle)
{
    auto* sparkles = LayerAt<GE20::CGPSMovieLayer>(2, u"scene\\sparkles");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_NE(sparkles->PeekParticleSystem(), nullptr);
    const struct
    {
        float time;
        bool held;
    } cases[] = {{0.1f, true}, {startup::SPARKLES_START + 0.1f, false}};
    for (const auto& c : cases)
    {
        PlayTo(2, c.time);
        EXPECT_EQ(sparkles->IsPaused(), c.held) << "at " << c.time << " s";
    }
}

// Where the sun stands on its way up, the clearing's fade from black, and Zub on the walk in.
TEST_F(IntroMovieTest, PicturesStandWhereTheirControllersPutThem)
{
    const auto sunY = [](float t)
    { return startup::SUN_START_Y + (startup::SUN_END_Y - startup::SUN_START_Y) * (t - 0.5f) / 7.5f; };
    // The sun's core spans 50 pixels around its centre; 40 above the centre at 6.5 s lies inside it,
    // and at 5.0 s (the sun 60 pixels lower) outside the whole sun.
    const int probeY = 300 + static_cast<int>(sunY(6.5f)) - 40;
    DrawAt(0, 6.5f);
    EXPECT_TRUE(Near(Rgb(400, probeY), startup::SUN_CORE_COLOR, 6));
    WriteScreenshot("intro_1_dawn");
    DrawAt(0, 5.0f);
    EXPECT_FALSE(Near(Rgb(400, probeY), startup::SUN_CORE_COLOR, 40));

    DrawAt(1, 4.5f);
    WriteScreenshot("intro_2_valley");

    // Half way through the fade the clearing's sky shows at half its colour over black.
    const std::uint32_t sky = startup::CLEARING_SKY_COLOR & 0xFFFFFF;
    DrawAt(2, startup::CLEARING_FADE_SECONDS / 2.0f);
    EXPECT_TRUE(Near(Rgb(400, 80), Scaled(sky, 0.5f), 3));
    // At 2 s Zub has walked half way, from x -520 to -170: his belly's centre is 36 pixels below the
    // picture's centre.
    DrawAt(2, 2.0f);
    EXPECT_TRUE(Near(Rgb(400, 80), sky, 3));
    constexpr std::uint32_t kBelly = 0xF6C68A;
    EXPECT_TRUE(Near(Rgb(400 - 345, 300 + 120 + 36), kBelly, 12));
    EXPECT_FALSE(Near(Rgb(400 - 170, 300 + 120 + 36), kBelly, 40));
    DrawAt(2, 5.5f);
    WriteScreenshot("intro_3_zub");
}

} // namespace
