#pragma once
// A puzzle level played along a player's route, in the test process: the sample game the build made,
// started as the entry point starts it on the simulated clock, a player "Ann" whose step of the step
// script is the level's, and the main menu's Play clicked. Pointer input is given as the window gets
// it: mouse events of the platform's event queue (platform/TestInput.h) become the window's messages,
// which the game's window procedure maps into the game space and hands to the GUI manager, whose border
// window lies on top and passes what it does not take to the level's scene input and its game. Frames
// run on a fixed tick, each an update and a render as the main loop runs them when a frame is due;
// screenshots are the back buffer as F12 saves it, read back as pixels and kept under
// <build>/tests/screenshots/.
//
// Points are given in game units, where the content builder puts the pieces, and sent in window pixels
// through the renderer's viewport. The game's sound goes to the null output, which each frame mixes for
// the frame's time: sounds end on the frames they would (a melody's notes follow each other as heard).

#include <gtest/gtest.h>

#include <deque>
#include <span>
#include <string>

#include "ClientFixture.h"
#include "Held.h"
#include "core/StrLocTable.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "platform/TestClock.h"
#include "tools/contentbuild/GamesLevelContent.h"

namespace ClientTest
{

class PuzzleRouteTest : public ClientFixture
{
protected:
    // A frame's time: a display of 50 frames a second.
    static constexpr float TICK = 0.02f;
    // Where the pointer rests, over no piece, while the screen is looked at.
    static constexpr float AWAY_X = 40.0f, AWAY_Y = 580.0f;

    PuzzleRouteTest(const char16_t* pszLevelFile, std::span<const contentbuild::SGamesScene> scenes,
                    std::string shotPrefix);
    void SetUp() override;
    void TearDown() override;

    // The game started over the built game with "Ann", on the level's step, as its player; the logos
    // and the intro clicked away and the main menu's Play clicked: the level's first scene is shown once
    // this returns.
    void StartLevel();
    // The index of the step of the step script that plays the level file; -1 when none does.
    static int StepOfLevel(const GE20::CStrLocTable& steps, const char16_t* pszLevelFile);

    // Frames on the tick for the seconds (at least one), the window's messages read before each.
    void RunFor(float fSeconds);
    // Frames until the condition holds, for at most the seconds of the game's clock (the condition may
    // run frames itself); whether it came to hold.
    template <class TCondition> bool RunUntil(TCondition done, float fSeconds)
    {
        const LONGLONG nEnd = TestClock_ElapsedMs() + static_cast<LONGLONG>(fSeconds * 1000.0f);
        while (!done())
        {
            if (TestClock_ElapsedMs() >= nEnd)
                return false;
            RunFor(TICK);
        }
        return true;
    }

    // ---- Pointer input, at points of the game space ----
    void MoveTo(float x, float y);
    void Press(float x, float y);
    void Release(float x, float y);
    // Moved there, pressed, held for a frame and released as a hand clicks; then the time to show.
    void Click(float x, float y, float fThen = 0.1f);
    void RightClick(float x, float y, float fThen = 0.1f);
    // Pressed at the first point, moved there with the button held in the steps (a frame each), let go
    // at the last point; then the time to show.
    void Drag(float x0, float y0, float x1, float y1, int nSteps = 6, float fThen = 0.1f);

    // ---- What the player sees ----
    // The screen as F12 saves it, kept as <prefix><name>.png.
    Screenshot Shot(const std::string& name);
    // The scene shown: the level's active frame's name.
    std::string ActiveFrameName();
    // The game of the scene, held by the test.
    template <class T> T* Game(int nScene) { return static_cast<T*>(GameObject(nScene)); }
    // The scene's frame is shown (the scene before it won), within a second.
    void ExpectScene(int nScene);
    // The scene is shown once the one before was won, and the screen shows it: its rule in the rule box
    // in place of the last scene's. The last screenshot becomes the new scene's.
    void ExpectNextSceneShown(int nScene, Screenshot& last);
    // Once the last scene is won: the level completes, fades out and the step script goes on to the
    // next step, whose level is loaded within the seconds.
    void ExpectNextStep(float fSeconds = 8.0f);
    // The scene left by its skip button, clicked as a player who gives up on it clicks it until it
    // goes (the button is ready a while after the scene opens); whether the scene was left.
    bool SkipScene(int nScene);
    // The scene, whose game was played, is still shown and is left within a second after the moment a
    // won scene stays: the next scene opens or, after the last, the level completes; until then its game
    // stays drawn as it was won (shown, not fading, at its own size). A scene that stays fails the test
    // and is left by its skip button, as a player stopped there leaves it, so that the play goes on to
    // the scenes after it.
    void ExpectSceneLeft(int nScene);
    // The won scene a few frames before its moment is over and the next scene would open, the pointer
    // away: the screen then, kept as <prefix>won_<frame>.
    Screenshot ShotAsTheWonSceneEnds(int nScene);

    GE20::CGLevel& Level() { return *Logic().m_pLevel; }

    const char16_t* m_pszLevelFile;
    std::span<const contentbuild::SGamesScene> m_scenes;
    int m_nStep = -1;

private:
    GE20::CGLevelObject* GameObject(int nScene);
    // Another scene is shown, or the level has completed or ended.
    bool IsSceneLeft(int nScene);
    // Gives the event to the window now and reads the window's messages.
    void Send(const std::string& verb, float x, float y);

    std::string m_shotPrefix;
    std::deque<Held<GE20::CGLevelObject>> m_held;
};

// The share (0 to 1) of the pixels of a w x h box at (ax, ay) in the first screenshot that the box at
// (bx, by) of the second shows alike: whether a picture was drawn there again.
float SameArea(const Screenshot& a, int ax, int ay, const Screenshot& b, int bx, int by, int w, int h,
               int tolerance = 24);

} // namespace ClientTest
