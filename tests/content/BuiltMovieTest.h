#pragma once
// A built movie loaded through the movie player, with a renderer, a sound manager and a GUI manager
// over the graphics folder as the game gives them, to play, seek and draw.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "ContentTestFixture.h"
#include "gui/GUIManager3.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/SndMovieLayer.h"
#include "sound/BassSound.h"

namespace ContentTest
{

class BuiltMovieTest : public BuiltGameTest
{
protected:
    // The movie file and the built files it reads (see CGameCopy); the GUI manager reads
    // "gfx/default.loc" and the fonts of "gfx/fonts" it names.
    BuiltMovieTest(const char16_t* file, std::initializer_list<std::string_view> files)
        : BuiltGameTest(files), m_file(file)
    {
    }

    void SetUp() override
    {
        BuiltGameTest::SetUp();
        m_gui = new GE20::CGUIManager3;
        ASSERT_TRUE(m_gui->Init(m_sounds, m_renderer, Wide(m_game.Gfx()).c_str()));
        m_renderer->SetGfxFolder();
        m_movie = GE20::GEMovie_LoadFromFile(m_file, m_renderer, m_sounds, m_gui);
        ASSERT_NE(m_movie, nullptr);
    }
    void TearDown() override
    {
        if (m_movie)
            m_movie->Release();
        if (m_gui)
        {
            m_gui->CleanUp();
            m_gui->Release();
        }
        BuiltGameTest::TearDown();
    }

    GE20::CGMovieChunk* Chunk(int index) const
    {
        GE20::CGMovieChunk* chunk = m_movie->GetChunk(index);
        chunk->Release(); // the movie holds it
        return chunk;
    }

    // The layer the path names in the chunk, of the class; null when there is none of that class.
    template <class TLayer> TLayer* LayerAt(int chunk, const char16_t* path) const
    {
        GE20::CGControlable* found = Chunk(chunk)->FindByPath(path);
        if (!found)
            return nullptr;
        found->Release(); // the chunk holds it
        return dynamic_cast<TLayer*>(found);
    }

    // Whether the sound layer holds a sound that plays (on the null output a sound plays until it is
    // stopped or mixed to its end).
    static bool Playing(const GE20::CGSndMovieLayer* layer)
    {
        GE20::CGBassSound* sound = layer->GetSound();
        const bool playing = sound && sound->IsPlaying();
        if (sound)
            sound->Release();
        return playing;
    }

    // The chunk played from its start as the game plays it, in frames of 0.01 s, to the time.
    void PlayTo(int chunk, float time)
    {
        ASSERT_TRUE(m_movie->GoToChunk(chunk));
        m_movie->Play();
        WarmUp();
        while (Chunk(chunk)->GetTime() < time - 0.005f)
            m_movie->Update(0.01f);
        ASSERT_EQ(m_movie->GetCurrentChunkIndex(), chunk);
    }

    // The chunk at the time, drawn over the whole screen as the game draws a movie.
    void DrawAt(int chunk, float time)
    {
        ASSERT_TRUE(m_movie->GoToChunk(chunk));
        Chunk(chunk)->Seek(time);
        Draw();
    }
    // The movie as it stands, drawn over the whole screen.
    void Draw()
    {
        BeginFrame();
        EXPECT_TRUE(m_movie->Render(m_renderer, GE20::CGRect(0, 0, 800, 600)));
        EndFrame();
    }

    // Updates of 0.01 s until the warm-ups are over and the current chunk's time has moved.
    void WarmUp()
    {
        const int chunk = m_movie->GetCurrentChunkIndex();
        for (int i = 0; i < 10 && Chunk(chunk)->GetTime() == 0.0f; ++i)
            m_movie->Update(0.01f);
        ASSERT_GT(Chunk(chunk)->GetTime(), 0.0f);
    }

    const char16_t* m_file;
    GE20::CGUIManager3* m_gui = nullptr;
    GE20::CGMovie* m_movie = nullptr;
};

} // namespace ContentTest
