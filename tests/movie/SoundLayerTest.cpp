// The sound layer on the null audio output: its sound made through the movie's sound manager, played
// and stopped by its play property and by a sound controller's setter, restarted only with
// "PlayMulti", faded out with "OnStopFadeOut", auto-played at load whichever chunk holds it.

#include "MovieTestFixture.h"
#include "platform/AudioMixer.h"
#include "platform/BassDevice.h"

using namespace GE20;
using namespace MovieTest;

namespace
{

class MovieSoundLayerTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        m_movie->SetSoundManager(m_pManager);
        m_chunk = AddChunk(*m_movie);
    }
    void TearDown() override
    {
        m_movie->Release();
        SoundTest::TearDown();
    }

    // A sound layer of the file and flags in the chunk.
    CGSndMovieLayer* AddSound(const char16_t* id, const char16_t* file, DWORD flags)
    {
        auto* layer = AddTo(*m_chunk, Layer<CGSndMovieLayer>(id));
        SetInt(*layer, u"m_dwSndFlags", static_cast<int>(flags));
        CEditParamValue name;
        name.SetString(file);
        EXPECT_TRUE(layer->SetParam(u"m_strFilename", name));
        return layer;
    }
    static bool Playing(CGSndMovieLayer* layer)
    {
        CGBassSound* sound = layer->GetSound();
        const bool playing = sound && sound->IsPlaying();
        if (sound)
            sound->Release();
        return playing;
    }

    CGMovie* m_movie = new CGMovie();
    CGMovieChunk* m_chunk = nullptr;
};

} // namespace

// Without a file name there is no sound and the commands do nothing; the property table names the
// sound files in its file filter and shares the sound description's flag and type tables.
TEST_F(MovieSoundLayerTest, NoFileNoSound)
{
    auto* layer = AddSound(u"quiet", u"", 0);
    EXPECT_EQ(layer->GetSound(), nullptr);
    SetInt(*layer, u"m_dwSndPlay", CGSndMovieLayer::PLAY_PLAY);
    CEditParamValue value;
    EXPECT_TRUE(layer->SetParam(u"m_blPlay", value));
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 0u);

    ASSERT_TRUE(layer->GetParam(u"m_strFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    const std::u16string filter(value.m_strFilter.GetText(),
                                static_cast<size_t>(value.m_strFilter.GetLength()));
    static const char16_t expected[] =
        u"Sound file *.ogg,*.mp3,*.wav\0*.ogg;*.mp3;*.wav\0All files *.*\0*.*\0";
    EXPECT_EQ(filter, std::u16string(expected, std::size(expected)));
    EXPECT_EQ(layer->GetFlagCount(u"m_dwSndFlags"), 6);
    EXPECT_EQ(std::u16string(layer->GetEnumNames(u"m_dwSndType")[0]), u"SndType_Music");
    EXPECT_EQ(std::u16string(layer->GetEnumNames(u"m_dwSndPlay")[2]), u"Stop");
    EXPECT_EQ(layer->GetEnumValues(u"m_dwSndPlay")[2], 4);
    EXPECT_EQ(layer->GetParamCount(), 14);
    EXPECT_TRUE(layer->IsControllableParam(u"m_dwSndPlay"));
}

// "Play" twice while the sound plays starts a second playback only with "PlayMulti".
TEST_F(MovieSoundLayerTest, PlayRestartsOnlyWithPlayMulti)
{
    for (bool multi : {false, true})
    {
        SCOPED_TRACE(multi ? "PlayMulti" : "single");
        auto* layer =
            AddSound(u"hit", u"hit.wav", GESNDCPI_STATIC_SOUND | (multi ? GESNDCPI_PLAY_MULTI : 0u));
        SetInt(*layer, u"m_dwSndPlay", CGSndMovieLayer::PLAY_PLAY);
        EXPECT_EQ(layer->GetPlayCommand(), CGSndMovieLayer::PLAY_PLAY);
        Mix(10);
        SetInt(*layer, u"m_dwSndPlay", CGSndMovieLayer::PLAY_PLAY);
        EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), multi ? 2u : 1u);
        layer->CleanUp();
        Mix(kHitFrames);
        EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 0u);
    }
}

// A sound controller plays the sound at its start delay and stops it at the end of its window through
// the layer's setter, which stores nothing; with "OnStopFadeOut" the stop is a fade, without it a cut.
TEST_F(MovieSoundLayerTest, ControllerPlaysAndStops)
{
    for (bool fade : {false, true})
    {
        SCOPED_TRACE(fade ? "fades" : "cuts");
        auto* layer = AddSound(u"voice", u"music.wav", fade ? GESNDCPI_ON_STOP_FADE_OUT : 0u);
        auto* say = AddTo(*m_chunk, SoundCtrl(u"say", 0.5f, 1.0f), 0);
        ASSERT_TRUE(say->Bind(layer, u"m_dwSndPlay"));
        say->Tick(1, 0.25f);
        EXPECT_FALSE(Playing(layer));
        say->Tick(2, 0.5f);
        EXPECT_TRUE(Playing(layer));
        EXPECT_EQ(layer->GetPlayCommand(), CGSndMovieLayer::PLAY_NONE);
        say->Tick(3, 1.0f);
        EXPECT_EQ(Playing(layer), fade);
        if (fade)
        {
            CGBassSound* sound = layer->GetSound();
            EXPECT_TRUE(sound->m_dwState & GESND_STATE_FADEOUT);
            sound->Release();
        }
        layer->CleanUp();
        EXPECT_FALSE(Playing(layer));
        EXPECT_EQ(layer->GetSndFlags(), 0u);
        EXPECT_EQ(layer->GetSndType(), GESNDCPI_TYPE_FX);
    }
}

// An "AutoPlay" sound in the third chunk plays as soon as the movie is loaded, while the first chunk
// runs, and goes on when the movie moves between chunks.
TEST_F(MovieSoundLayerTest, AutoPlayInTheThirdChunk)
{
    AddChunk(*m_movie);
    m_chunk = AddChunk(*m_movie);
    AddSound(u"theme", u"music.wav", GESNDCPI_AUTO_PLAY | GESNDCPI_PLAY_LOOPING);
    for (int i = 0; i < 3; ++i)
    {
        Held<CGMovieChunk> chunk(m_movie->GetChunk(i));
        AddTo(*chunk.get(), FloatCtrl(u"clock", 0.0f, 1.0f, 0.0f, 1.0f), 0);
    }
    const std::string bytes = SaveMovie(*m_movie, m_dir);
    EXPECT_EQ(BassDevice_GetMixer().PlayingCount(), 0u);

    Held<CGMovie> loaded(LoadMovie(m_dir, bytes, nullptr, m_pManager));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetCurrentChunkIndex(), 0);
    Held<CGMovieChunk> third(loaded->GetChunk(2));
    Held<CGMovieLayer> theme(third->FindLayer(u"theme"));
    auto* sound = static_cast<CGSndMovieLayer*>(theme.get());
    EXPECT_TRUE(Playing(sound));
    ASSERT_TRUE(loaded->GoToChunk(1));
    Mix(1000);
    EXPECT_TRUE(Playing(sound));
    loaded->CleanUp();
    EXPECT_FALSE(Playing(sound));
}
