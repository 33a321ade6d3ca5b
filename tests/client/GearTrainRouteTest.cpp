// The gear train of the fifth mini-game level played as a player plays it: the game's application
// object over the sample game the build made, the level started by its step, the gear scene opened,
// and every loose gear carried onto its axle by window-pixel input to the window procedure's entry
// points (the GUI manager, the level's scene input, the game): each gear taken where a player takes it
// (its hub, its rim, its teeth; by a click or by a drag) and put on by a click on the axle. Screenshots
// show each gear standing on its axle, and the whole train turning once it is complete.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClientFixture.h"
#include "Held.h"
#include "client/UserProfile.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "platform/Utf16.h"
#include "platform/WinMessages.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel5Content.h"

using namespace ClientTest;
using namespace GE20;
namespace games5 = contentbuild::games5;

namespace
{

constexpr const char16_t* GEAR_SCENE = u"Root\\Gears";
// The fifth mini-game level's step in the sample game's step script.
constexpr int GAMES5_STEP = 11;
constexpr float PI = 3.1415927f;

class GearTrainRouteTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.CopyBuiltGame());
        m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
        StartGame();
        Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
        ASSERT_NE(Logic().m_pProfile, nullptr);
        // The logos and the intro, each cut short by a click as a player does.
        for (int i = 0; i < 100 && Logic().m_nState != EGS_MainMenu; ++i)
        {
            Logic().OnLButtonDown(400, 300, MK_LBUTTON);
            Logic().OnLButtonUp(400, 300, 0);
            FramesUntilState(EGS_MainMenu, 50);
        }
        ASSERT_EQ(Logic().m_nState, EGS_MainMenu);
        Logic().m_pProfile->m_nStep = GAMES5_STEP;
        ASSERT_NE(Logic().GetStepData(), nullptr);
        ASSERT_EQ(std::u16string(Logic().GetStepData()), games5::LEVEL_FILE);
        Logic().m_blStepPending = true;
        Logic().RunNextStep();
        ASSERT_GE(FramesUntilState(EGS_Level, 400), 0);
        ASSERT_NE(Logic().m_pLevel, nullptr);
        ASSERT_TRUE(Logic().m_pLevel->SetActiveFrameByPath(GEAR_SCENE));
        // The scene's fade-in.
        Frames(200);
    }

    // The window pixel of a point of the game space.
    POINT Pixel(float x, float y)
    {
        const D3DVIEWPORT9& viewport = Logic().m_pRenderer->GetViewport();
        return {static_cast<LONG>(std::lround(viewport.X + x * viewport.Width / 800.0f)),
                static_cast<LONG>(std::lround(viewport.Y + y * viewport.Height / 600.0f))};
    }
    // The pointer moved to the game point in a few steps from where it was, as a hand moves it, with the
    // buttons held.
    void MoveTo(float x, float y, WPARAM keys = 0)
    {
        constexpr int STEPS = 4;
        for (int i = 1; i <= STEPS; ++i)
        {
            const float t = static_cast<float>(i) / STEPS;
            const POINT p = Pixel(m_lastX + (x - m_lastX) * t, m_lastY + (y - m_lastY) * t);
            Logic().OnMouseMove(p.x, p.y, keys);
            Frames(1);
        }
        m_lastX = x;
        m_lastY = y;
    }
    void Press(float x, float y)
    {
        MoveTo(x, y);
        const POINT p = Pixel(x, y);
        Logic().OnLButtonDown(p.x, p.y, MK_LBUTTON);
        Frames(3);
    }
    void Release()
    {
        const POINT p = Pixel(m_lastX, m_lastY);
        Logic().OnLButtonUp(p.x, p.y, 0);
        Frames(3);
    }
    void Click(float x, float y)
    {
        Press(x, y);
        Release();
    }

    CGGameGearWheelLevelObject* Game()
    {
        Held<CGLevelFrame> scene(Logic().m_pLevel->GetActiveFrame());
        Held<CGLevelObject> game(scene->FindObject(games5::SCENES[5].game));
        return static_cast<CGGameGearWheelLevelObject*>(game.get());
    }
    // The points round the axle of gear i at the radius (game space) that show the gear's colour.
    static int GearColourAround(const Screenshot& shot, int i, float fRadius)
    {
        const float cx = games5::GEARS_X + games5::GearAxisX(i), cy = games5::GEARS_Y + games5::GEAR_AXIS_Y;
        int count = 0;
        for (int k = 0; k < 12; ++k)
        {
            const float a = 2.0f * PI * static_cast<float>(k) / 12.0f;
            count += MaterialTest::Near(shot.At(static_cast<int>(cx + fRadius * std::cos(a)),
                                                static_cast<int>(cy + fRadius * std::sin(a))),
                                        games5::GEAR_COLOURS[i], 24)
                         ? 1
                         : 0;
        }
        return count;
    }

    float m_lastX = 400.0f, m_lastY = 300.0f;
};

TEST_F(GearTrainRouteTest, EveryLooseGearGoesOnItsAxleByAClickOnTheAxle)
{
    CGGameGearWheelLevelObject* pGame = Game();
    ASSERT_NE(pGame, nullptr);
    ASSERT_FALSE(pGame->IsComplete());
    // Where each loose gear is taken, from its centre: the hub, the rim, the upper left of its body.
    const struct
    {
        const char* what;
        float dx, dy;
        bool drag;
    } takes[] = {{"the hub, by a click", 0.0f, 0.0f, false},
                 {"the rim, by a drag", 0.0f, 26.0f, true},
                 {"the upper left of its body, by a click", -30.0f, -30.0f, false}};
    // The window this 800x600 game runs in shows the game space pixel for pixel.
    ASSERT_EQ(Pixel(400.0f, 300.0f).x, 400);
    for (int i = 1; i < pGame->GetWheelCount(); ++i)
    {
        const auto& take = takes[i - 1];
        SCOPED_TRACE(take.what);
        const CGGearWheel* pWheel = pGame->Wheel(i);
        const float axleX = games5::GEARS_X + games5::GearAxisX(i),
                    axleY = games5::GEARS_Y + games5::GEAR_AXIS_Y;
        const std::string name = "gears_route_" + std::to_string(i);
        EXPECT_LE(GearColourAround(TakeScreenshot(name + "_before"), i, 24.0f), 1) << "the axle stands empty";
        Press(games5::GEARS_X + pWheel->m_vCurPos.x + take.dx,
              games5::GEARS_Y + pWheel->m_vCurPos.y + take.dy);
        if (take.drag)
        {
            MoveTo(axleX, axleY + 60.0f, MK_LBUTTON);
            Release();
        }
        else
            Release();
        ASSERT_EQ(pGame->GetHeldWheel(), i);
        Click(axleX, axleY);
        EXPECT_EQ(pWheel->m_nAxis, i);
        EXPECT_EQ(pGame->GetHeldWheel(), -1);
        MoveTo(400.0f, 500.0f);
        // The gear's body all round its axle.
        EXPECT_GE(GearColourAround(TakeScreenshot(name + "_on_its_axle"), i, 24.0f), 9);
    }
    EXPECT_TRUE(pGame->IsComplete());
    // The complete train turns: the driver's light mark moves round its axle.
    const Screenshot first = TakeScreenshot("gears_route_turning_1");
    Frames(30);
    const Screenshot later = TakeScreenshot("gears_route_turning_2");
    int moved = 0;
    const float cx = games5::GEARS_X + games5::GearAxisX(0), cy = games5::GEARS_Y + games5::GEAR_AXIS_Y;
    for (int y = static_cast<int>(cy) - 40; y < static_cast<int>(cy) + 40; ++y)
        for (int x = static_cast<int>(cx) - 40; x < static_cast<int>(cx) + 40; ++x)
            moved += MaterialTest::Near(first.At(x, y), later.At(x, y), 24) ? 0 : 1;
    EXPECT_GT(moved, 100);
    // The solved train ends the level: the player goes on to the next step.
    for (int i = 0; i < 600 && Logic().m_pProfile->m_nStep == GAMES5_STEP; ++i)
        Frames(1);
    EXPECT_EQ(Logic().m_pProfile->m_nStep, GAMES5_STEP + 1);
}

} // namespace
