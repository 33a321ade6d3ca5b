// The movie: playback and warm-up, moves between chunks and markers, the end-of-movie music fade,
// strings and fonts through the table, the resource context and the GUI manager, alpha and colour, the
// property table.

#include "MovieTestFixture.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "movie/ResContext.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"

using namespace GE20;
using namespace MovieTest;

namespace
{

// A movie of chunks whose lengths are given by one controller each, with a renderer without a device
// (logic only), on its first chunk as a load leaves it.
struct TimedMovie
{
    explicit TimedMovie(std::initializer_list<float> lengths)
    {
        movie->SetRenderer(renderer.get());
        for (float length : lengths)
        {
            CGMovieChunk* chunk = AddChunk(*movie);
            AddTo(*chunk, FloatCtrl(u"clock", 0.0f, length, 0.0f, 1.0f), 0);
        }
        movie->GoToChunk(0);
    }
    ~TimedMovie() { movie->Release(); }
    CGMovieChunk* Current() const
    {
        CGMovieChunk* chunk = movie->GetChunk(movie->GetCurrentChunkIndex());
        chunk->Release();
        return chunk;
    }

    Held<CGERenderer> renderer{new CGERenderer()};
    CGMovie* movie = new CGMovie();
};

} // namespace

// After a chunk change two movie updates and four chunk updates move nothing; the fifth update
// advances. A chunk that has reached its length moves the movie on; after the last one Update
// answers 0 and the movie stays there.
TEST(MovieTest, PlaybackThroughChunks)
{
    TimedMovie m({1.0f, 0.5f});
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running); // warm-up, even when not playing
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_NotPlaying);
    m.movie->Play();
    EXPECT_TRUE(m.movie->IsPlaying());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
        EXPECT_EQ(m.Current()->GetTime(), 0.0f);
    }
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f})
    {
        EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
        EXPECT_FLOAT_EQ(m.Current()->GetTime(), t);
    }
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running); // chunk 0 ends: on to chunk 1
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
    EXPECT_EQ(m.Current()->GetTime(), 0.0f);
    m.movie->Pause();
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_NotPlaying);
    m.movie->Play();
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Running);
    EXPECT_FLOAT_EQ(m.Current()->GetTime(), 0.5f);
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Ended);
    EXPECT_EQ(m.movie->Update(0.25f), EGMovieResult_Ended);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 1);

    m.movie->Stop();
    EXPECT_FALSE(m.movie->IsPlaying());
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 0);
    EXPECT_EQ(m.movie->GetWarmUp(), CGMovie::WARM_UP_UPDATES);
}

// Moving between chunks: before the first answers 3 and stays, past the last 0 and stays; without a
// renderer 2 and nothing moves.
TEST(MovieTest, ChunkSteps)
{
    TimedMovie m({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(m.movie->PrevChunk(), EGMovieResult_AtFirst);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 0);
    EXPECT_EQ(m.movie->StepNextChunk(), EGMovieResult_Running);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 1);
    EXPECT_EQ(m.movie->StepPrevChunk(), EGMovieResult_Running);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 0);
    EXPECT_TRUE(m.movie->GoToChunk(2));
    EXPECT_EQ(m.movie->NextChunk(), EGMovieResult_Ended);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 2);
    EXPECT_FALSE(m.movie->GoToChunk(3));
    EXPECT_FALSE(m.movie->GoToChunk(-1));
    EXPECT_FALSE(m.movie->RestartChunk(3));
    m.movie->SetRenderer(nullptr);
    EXPECT_EQ(m.movie->NextChunk(), EGMovieResult_NoRenderer);
    EXPECT_EQ(m.movie->PrevChunk(), EGMovieResult_NoRenderer);
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 2);
}

// Next and Back step through the current chunk's markers first, then through the chunks.
TEST(MovieTest, NextAndBack)
{
    TimedMovie m({4.0f, 4.0f});
    CGMovieChunk* first = m.Current();
    first->GetTimeMarkers().Add(1.0f);
    first->GetTimeMarkers().Add(2.0f);
    first->SetTime(1.5f);
    EXPECT_TRUE(m.movie->Next());
    EXPECT_FLOAT_EQ(first->GetTime(), 2.0f);
    EXPECT_TRUE(m.movie->Next()); // no marker after: the next chunk
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 1);
    EXPECT_FALSE(m.movie->Next());
    EXPECT_TRUE(m.movie->Back());
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 0);
    EXPECT_TRUE(m.movie->Back());
    EXPECT_EQ(m.movie->GetCurrentChunkIndex(), 0);
}

// A movie without chunks: 4 once warmed up, nothing drawn, no next.
TEST(MovieTest, NoChunks)
{
    TempDir dir;
    Held<CGERenderer> renderer(new CGERenderer());
    ExpRecordTest::Bytes file;
    file.Int(1).Str(u"").Int(0).Int(2).Int(0);
    Held<CGMovie> movie(LoadMovie(dir, file.s, renderer.get()));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->GetChunkCount(), 0);
    EXPECT_EQ(movie->GetCurrentChunkIndex(), -1);
    movie->Play();
    EXPECT_EQ(movie->Update(0.1f), EGMovieResult_Running);
    EXPECT_EQ(movie->Update(0.1f), EGMovieResult_Running);
    EXPECT_EQ(movie->Update(0.1f), EGMovieResult_NotPlaying);
    EXPECT_FALSE(movie->Render(renderer.get(), CGRect(0, 0, 800, 600)));
    EXPECT_FALSE(movie->RenderBackground(renderer.get()));
    EXPECT_FALSE(movie->Next());
    EXPECT_EQ(movie->GetMusic(), nullptr);
    EXPECT_TRUE(movie->SetParam(u"m_blPlay", CEditParamValue()));
}

// The alpha and colour of the movie reach each chunk's top-level layers; a container keeps them from
// its children. Recreated resources restart the warm-up.
TEST(MovieTest, AlphaColourAndResources)
{
    TimedMovie m({1.0f});
    CGMovieChunk* chunk = m.Current();
    auto* pic = AddTo(*chunk, QuadLayer(m.renderer.get(), u"pic", 0, 0, 10, 10, 0xFFFFFFFF));
    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box"));
    auto* inner = AddTo(*box, QuadLayer(m.renderer.get(), u"inner", 0, 0, 10, 10, 0xFFFFFFFF));
    m.movie->SetAlpha(0.3f);
    m.movie->SetColor(0xFF102030u);
    EXPECT_FLOAT_EQ(pic->PeekGeometry()->PeekVFGR()->m_fAlpha, 0.3f);
    EXPECT_EQ(pic->PeekGeometry()->PeekVFGR()->m_dwColor, 0xFF102030u);
    EXPECT_FLOAT_EQ(inner->PeekGeometry()->PeekVFGR()->m_fAlpha, 0.0f);
    EXPECT_EQ(box->m_fAlpha, 1.0f);

    for (int i = 0; i < 8; ++i)
        m.movie->Update(0.0f);
    EXPECT_EQ(m.movie->GetWarmUp(), 0);
    m.movie->OnRecreateResources(m.renderer.get(), 16);
    EXPECT_EQ(m.movie->GetWarmUp(), CGMovie::WARM_UP_UPDATES);
    EXPECT_EQ(chunk->GetWarmUp(), CGMovieChunk::WARM_UP_UPDATES);
}

// Strings come from the movie table ("movies.loc" of the current folder), then the resource context,
// then the id itself.
TEST(MovieTest, TranslateString)
{
    TempDir dir;
    ScopedCurrentDir inDir(dir.Path());
    ASSERT_TRUE(dir.WriteUtf16("movies.loc", u"title=The Title\nshared=From the movie\n"));
    auto* table = new CStrLocTable();
    table->SetString(u"shared", u"From the context");
    table->SetString(u"credits", u"Credits");
    auto* context = new CGResContext();
    context->SetTable(table);
    table->Release();

    ExpRecordTest::Bytes file;
    file.Int(1).Str(u"").Int(0).Int(2).Int(0);
    ASSERT_TRUE(dir.Write("empty.mov", file.s));
    CGFile in;
    ASSERT_TRUE(in.Open(u"empty.mov", GENERIC_READ));
    auto* movie = new CGMovie();
    ASSERT_TRUE(movie->LoadWithResContext(in, nullptr, nullptr, context, u"movies"));
    context->Release();
    const struct
    {
        const char16_t* id;
        const char16_t* text;
    } cases[] = {
        {u"title", u"The Title"}, {u"shared", u"From the movie"}, {u"credits", u"Credits"}, {u"x", u"x"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(movie->TranslateString(c.id)), c.text);
    CGResContext* held = movie->GetResContext();
    EXPECT_EQ(held->PeekTable()->GetCount(), 2);
    EXPECT_EQ(movie->GetFont(u"none.fnt"), nullptr); // no file, no renderer
    movie->SetResContext(nullptr);
    EXPECT_EQ(std::u16string(movie->TranslateString(u"credits")), u"credits");
    EXPECT_EQ(movie->GetFont(u"none.fnt"), nullptr);
    EXPECT_EQ(movie->GetGUIManager(), nullptr);

    // Without a context the GUI manager's table answers what the movie's does not; a context set
    // again has the last word, the id itself included.
    ASSERT_TRUE(dir.WriteUtf16("default.loc", u"credits=From the GUI\nshared=Not this one\n"));
    auto* gui = new CGUIManager3();
    ASSERT_TRUE(gui->Init(nullptr, nullptr, Utf8ToUtf16(dir.Path().string()).c_str()));
    movie->SetGUIManager(gui);
    gui->Release();
    EXPECT_EQ(std::u16string(movie->TranslateString(u"credits")), u"From the GUI");
    EXPECT_EQ(std::u16string(movie->TranslateString(u"shared")), u"From the movie");
    EXPECT_EQ(std::u16string(movie->TranslateString(u"x")), u"x");
    movie->SetResContext(held);
    EXPECT_EQ(std::u16string(movie->TranslateString(u"credits")), u"Credits");
    EXPECT_EQ(std::u16string(movie->TranslateString(u"title2")), u"title2");
    held->Release();
    movie->Release();
}

// The movie's property table; the sound flags and type take their names from the music's description.
TEST(MovieTest, Properties)
{
    Held<CGMovie> movie(new CGMovie());
    MaterialTest::ExpectParamTable(*movie.get(),
                                   {
                                       {u"Movie properties", EGParamType_GroupBegin, u"Movie properties"},
                                       {u"m_strFilename", EGParamType_FileName, u"File name"},
                                       {u"m_dwSndFlags", EGParamType_Flags, u"Sound flags"},
                                       {u"m_dwSndType", EGParamType_Enum, u"Sound type"},
                                       {u"m_blPlay", EGParamType_Button, u"Play"},
                                       {u"m_blStop", EGParamType_Button, u"Stop"},
                                       {u"__Movie properties", EGParamType_GroupEnd, u"__Movie properties"},
                                   });
    ASSERT_EQ(movie->GetFlagCount(u"m_dwSndFlags"), 6);
    EXPECT_EQ(std::u16string(movie->GetFlagNames(u"m_dwSndFlags")[4]), u"OnStopFadeOut");
    EXPECT_EQ(movie->GetFlagValues(u"m_dwSndFlags")[4], 0x20000000u);
    ASSERT_EQ(movie->GetEnumCount(u"m_dwSndType"), 2);
    EXPECT_EQ(std::u16string(movie->GetEnumNames(u"m_dwSndType")[0]), u"SndType_Music");
    EXPECT_EQ(movie->GetEnumValues(u"m_dwSndType")[1], 2);
    EXPECT_EQ(movie->GetEnumValueType(u"m_dwSndType"), EGParamType_Int);
    EXPECT_EQ(movie->GetFlagCount(u"m_dwSndType"), 0);

    CEditParamValue value;
    value.SetFileName(u"theme.ogg", u"", 0);
    EXPECT_TRUE(movie->SetParam(u"m_strFilename", value));
    value.SetInt(0x20000001);
    EXPECT_FALSE(movie->SetParam(u"m_strFilename", value));
    EXPECT_TRUE(movie->SetParam(u"m_dwSndFlags", value));
    value.m_nType = EGParamType_Flags;
    EXPECT_TRUE(movie->SetParam(u"m_dwSndFlags", value));
    EXPECT_FALSE(movie->SetParam(u"m_dwSndType", value));
    value.SetInt(1);
    EXPECT_TRUE(movie->SetParam(u"m_dwSndType", value));
    EXPECT_EQ(movie->GetBassFlags(0x20000003), 0xA0000001u);
    ASSERT_TRUE(movie->GetParam(u"m_strFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_String);
    EXPECT_EQ(std::u16string(value.GetString()), u"theme.ogg");
    EXPECT_EQ(movie->GetSndFlags(), 0x20000001u);
    EXPECT_EQ(movie->GetSndType(), 1);
    EXPECT_EQ(movie->QueryInterface(EGInterfaceID_Controlable), nullptr);
    EXPECT_EQ(movie->GetCLSID(), 514);
    movie->CleanUp();
    EXPECT_EQ(movie->GetSndFlags(), 0u);
    EXPECT_EQ(movie->GetSndType(), 2);
    EXPECT_EQ(std::u16string(movie->GetMusicFileName().GetText()), u"theme.ogg");
}

// The music with its fade-out flag fades out in the last chunk on the first update (past the movie's
// warm-up) that finds the time left at most the music's fade-out lead (5 s x group volume 0.2 = 1 s);
// a last chunk shorter than the lead fades at once.
class MovieMusicTest : public SoundTest
{
protected:
    // A movie of chunks of the lengths with the music "music.wav" in the music group, playing.
    CGMovie* MusicMovie(std::initializer_list<float> lengths, DWORD flags)
    {
        auto* movie = new CGMovie();
        movie->SetRenderer(m_renderer.get());
        movie->SetSoundManager(m_pManager);
        SetInt(*movie, u"m_dwSndType", 1);
        SetInt(*movie, u"m_dwSndFlags", static_cast<int>(flags));
        CEditParamValue name;
        name.SetString(u"music.wav");
        EXPECT_TRUE(movie->SetParam(u"m_strFilename", name));
        for (float length : lengths)
            AddTo(*AddChunk(*movie), FloatCtrl(u"clock", 0.0f, length, 0.0f, 1.0f), 0);
        movie->GoToChunk(0);
        movie->Play();
        return movie;
    }
    static bool FadingOut(CGMovie* movie)
    {
        Held<CGBassSound> music(movie->GetMusic());
        return music && (music->m_dwState & GESND_STATE_FADEOUT) != 0;
    }
    // The updates of a chunk change: the movie's and the chunk's warm-up.
    static void WarmUp(CGMovie* movie)
    {
        for (int i = 0; i < CGMovie::WARM_UP_UPDATES + CGMovieChunk::WARM_UP_UPDATES; ++i)
            EXPECT_EQ(movie->Update(0.0f), EGMovieResult_Running);
    }

    Held<CGERenderer> m_renderer{new CGERenderer()};
};

TEST_F(MovieMusicTest, FadeOutLead)
{
    m_pManager->SetGroupVolume(1, 0.2f);
    Held<CGMovie> movie(MusicMovie({1.0f, 3.0f}, GESNDCPI_ON_STOP_FADE_OUT));
    Held<CGBassSound> music(movie->GetMusic());
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetFadeOutLead(), 1.0f);
    WarmUp(movie.get());
    for (int i = 0; i < 5; ++i)
        movie->Update(0.25f);
    EXPECT_EQ(movie->GetCurrentChunkIndex(), 1);
    WarmUp(movie.get());
    for (float t : {0.5f, 1.0f, 1.5f})
    {
        movie->Update(0.5f);
        EXPECT_FALSE(FadingOut(movie.get())) << t;
    }
    movie->Update(0.5f); // 2 s of 3: 1 s left
    EXPECT_TRUE(FadingOut(movie.get()));
    EXPECT_FALSE(movie->IsFadeArmed());

    Held<CGMovie> shortLast(MusicMovie({0.5f}, GESNDCPI_ON_STOP_FADE_OUT));
    for (int i = 0; i < CGMovie::WARM_UP_UPDATES; ++i)
        shortLast->Update(0.0f);
    EXPECT_FALSE(FadingOut(shortLast.get()));
    shortLast->Update(0.0f);
    EXPECT_TRUE(FadingOut(shortLast.get()));

    Held<CGMovie> noFlag(MusicMovie({0.5f}, 0));
    WarmUp(noFlag.get());
    noFlag->Update(0.5f);
    Held<CGBassSound> plain(noFlag->GetMusic());
    EXPECT_TRUE(plain->IsPlaying());
    EXPECT_TRUE(noFlag->IsFadeArmed());
    noFlag->Pause();
    EXPECT_FALSE(plain->IsPlaying());
}
