// The movie control with the sample game's intro movie: loaded from its record and started, its end
// told by message 9 (once per update without Loop, once and again from the start with Loop), chunk
// steps, shared clones, and the movie drawn into a rectangle of a window
// (<build>/tests/screenshots/hud_movie_in_window.png).

#include <gtest/gtest.h>

#include "Held.h"
#include "HudDeviceTest.h"
#include "gui/GUIMessage.h"
#include "hud/GUIMovie3.h"
#include "movie/Movie.h"

using namespace GE20;
using namespace GUITest;
using namespace HudTest;

namespace
{

class MovieControlTest : public HudDeviceTest
{
protected:
    void SetUp() override
    {
        HudDeviceTest::SetUp();
        m_control = Add(m_wnd, new CGUIMovie3);
        m_control->SetID(u"movie_intro");
        m_control->m_rcArea = CGRect(100, 80, 500, 380);
    }
    void TearDown() override
    {
        m_handler.Detach();
        HudDeviceTest::TearDown();
    }

    // The play-end messages the control has posted.
    int PlayEnds() const
    {
        return static_cast<int>(
            std::count_if(m_handler.messages.begin(), m_handler.messages.end(),
                          [](const SeenMessage& m) {
                              return m == SeenMessage{u"movie_intro", c_nGUIMsg3_MovieCtrlPlayEnd, 0, u"", 0};
                          }));
    }
    // Updates of a long frame until the movie has ended once; the updates it took.
    int PlayToTheEnd()
    {
        int updates = 0;
        while (PlayEnds() == 0 && updates < 100)
        {
            m_control->Update(100.0f);
            ++updates;
        }
        return updates;
    }
    int Chunk()
    {
        Held<CGMovie> movie(m_control->GetMovie());
        return movie->GetCurrentChunkIndex();
    }

    CGUIMovie3* m_control = nullptr;
    RecordingHandler m_handler{1};
};

TEST_F(MovieControlTest, LoadsItsMovieFromItsRecord)
{
    m_control->m_strFilename.Assign(u"Intro.mov");
    auto* loaded = static_cast<CGUIMovie3*>(Reload(m_control, m_wnd));
    ASSERT_NE(loaded, nullptr);
    Held<CGMovie> movie(loaded->GetMovie());
    ASSERT_NE(movie.get(), nullptr);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(movie->GetCurrentChunkIndex(), 0);
    float depth = 1;
    EXPECT_TRUE(loaded->HitTest(500, 380, &depth));
    EXPECT_FALSE(loaded->HitTest(501, 380, &depth));

    // An empty or unknown name loads nothing; the control then has no movie to step or hit.
    m_control->m_strFilename.Assign(u"");
    auto* empty = static_cast<CGUIMovie3*>(Reload(m_control, m_wnd));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Held<CGMovie>(empty->GetMovie()).get(), nullptr);
    EXPECT_FALSE(empty->LoadMovie(nullptr));
    EXPECT_FALSE(empty->LoadMovie(u"missing.mov"));
    EXPECT_FALSE(empty->NextChunk());
    EXPECT_FALSE(empty->StepNext());
    EXPECT_FALSE(empty->HitTest(300, 200, &depth));
    EXPECT_TRUE(empty->Render(m_renderer));
}

// Without Loop every update past the end posts message 9 again.
TEST_F(MovieControlTest, WithoutLoopEveryUpdatePastTheEndPostsTheEnd)
{
    ASSERT_TRUE(m_control->LoadMovie(u"Intro.mov"));
    m_handler.Attach(m_control);
    PlayToTheEnd();
    ASSERT_EQ(PlayEnds(), 1);
    m_control->Update(0.1f);
    m_control->Update(0.1f);
    EXPECT_EQ(PlayEnds(), 3);
    EXPECT_EQ(m_handler.messages.size(), 3u);
}

// With Loop the end posts once and the movie starts again from its first chunk.
TEST_F(MovieControlTest, WithLoopTheEndPostsOnceAndRestarts)
{
    m_control->m_dwMovieFlags = EGUIMovieFlags_Loop;
    ASSERT_TRUE(m_control->LoadMovie(u"Intro.mov"));
    m_handler.Attach(m_control);
    PlayToTheEnd();
    ASSERT_EQ(PlayEnds(), 1);
    EXPECT_EQ(Chunk(), 0);
    m_control->Update(0.1f);
    EXPECT_EQ(PlayEnds(), 1);
    // It plays through to its end again.
    m_handler.messages.clear();
    PlayToTheEnd();
    EXPECT_EQ(PlayEnds(), 1);
}

// NextChunk on the last chunk posts the end and still answers true; with Loop the movie restarts.
TEST_F(MovieControlTest, NextChunkOnTheLastChunkPostsTheEnd)
{
    ASSERT_TRUE(m_control->LoadMovie(u"Intro.mov"));
    m_handler.Attach(m_control);
    Held<CGMovie> movie(m_control->GetMovie());
    const int last = movie->GetChunkCount() - 1;
    for (int i = 0; i < last; ++i)
        EXPECT_TRUE(m_control->NextChunk());
    EXPECT_EQ(PlayEnds(), 0);
    EXPECT_EQ(Chunk(), last);
    EXPECT_TRUE(m_control->NextChunk());
    EXPECT_EQ(PlayEnds(), 1);
    EXPECT_EQ(Chunk(), last);

    m_control->m_dwMovieFlags = EGUIMovieFlags_Loop;
    EXPECT_TRUE(m_control->NextChunk());
    EXPECT_EQ(PlayEnds(), 2);
    EXPECT_EQ(Chunk(), 0);
    EXPECT_TRUE(m_control->StepNext()); // the first chunk's next time marker
}

TEST_F(MovieControlTest, ClonesShareTheMovie)
{
    ASSERT_TRUE(m_control->LoadMovie(u"Intro.mov"));
    const Tree<CGUIControl3> clone(m_control->Clone());
    auto* copy = static_cast<CGUIMovie3*>(clone.get());
    EXPECT_EQ(Held<CGMovie>(copy->GetMovie()).get(), Held<CGMovie>(m_control->GetMovie()).get());
    EXPECT_EQ(copy->m_rcArea, m_control->m_rcArea);
    ASSERT_TRUE(copy->NextChunk());
    EXPECT_EQ(Chunk(), 1);

    // Copied from itself, a control keeps its movie where it stands.
    Held<CGMovie> movie(m_control->GetMovie());
    m_control->CopyFrom(m_control);
    EXPECT_EQ(std::u16string(m_control->GetID()), u"movie_intro_clone");
    EXPECT_EQ(Held<CGMovie>(m_control->GetMovie()).get(), movie.get());
    EXPECT_EQ(Chunk(), 1);
}

// The intro's first scene drawn into the control's rectangle, nothing outside it.
TEST_F(MovieControlTest, DrawsIntoItsRectangle)
{
    ASSERT_TRUE(m_control->LoadMovie(u"Intro.mov"));
    for (int i = 0; i < 40; ++i)
        m_manager->Update(0.1f);
    ASSERT_EQ(Chunk(), 0);
    Frame();
    SaveScreenshot("hud_movie_in_window.png", 0, 0, 600, 460);
    EXPECT_GT(Lit(100, 80, 400, 300), 400 * 300 * 9 / 10);
    EXPECT_EQ(Lit(0, 0, 800, 78), 0);
    EXPECT_EQ(Lit(0, 382, 800, 218), 0);
    EXPECT_EQ(Lit(0, 0, 98, 600), 0);
    EXPECT_EQ(Lit(502, 0, 298, 600), 0);
}

} // namespace
