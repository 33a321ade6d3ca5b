// The gear train of the fifth mini-game level played as a player plays it, along the level route: the
// sample game started, the main menu's Play clicked, the scenes before the gear train left by their
// skip buttons, and every loose gear carried onto its axle by pointer events into the window: each gear
// taken where a player takes it (its hub, its rim, its teeth; by a click or by a drag) and put on by a
// click on the axle. Screenshots show each gear standing on its axle, and the whole train turning once
// it is complete; the complete train ends the level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PuzzleRoute.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel5Content.h"

using namespace ClientTest;
using namespace GE20;
namespace games5 = contentbuild::games5;

namespace
{

// The gear train's scene in the level.
constexpr int GEAR_SCENE = 5;
constexpr float PI = 3.1415927f;

class GearTrainRouteTest : public PuzzleRouteTest
{
protected:
    GearTrainRouteTest() : PuzzleRouteTest(games5::LEVEL_FILE, games5::SCENES, "gear_train_") {}

    // The level started and each scene before the gear train left by its skip button.
    void ReachGearTrain()
    {
        ASSERT_NO_FATAL_FAILURE(StartLevel());
        for (int nScene = 0; nScene < GEAR_SCENE; ++nScene)
        {
            ASSERT_TRUE(SkipScene(nScene)) << "scene " << nScene << " not left by its skip button";
            ExpectScene(nScene + 1);
        }
        RunFor(0.5f);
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
};

TEST_F(GearTrainRouteTest, EveryLooseGearGoesOnItsAxleByAClickOnTheAxle)
{
    ASSERT_NO_FATAL_FAILURE(ReachGearTrain());
    auto* pGame = Game<CGGameGearWheelLevelObject>(GEAR_SCENE);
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
    int windowX = 0, windowY = 0;
    ToWindow(400.0f, 300.0f, windowX, windowY);
    ASSERT_EQ(windowX, 400);
    for (int i = 1; i < pGame->GetWheelCount(); ++i)
    {
        const auto& take = takes[i - 1];
        SCOPED_TRACE(take.what);
        const CGGearWheel* pWheel = pGame->Wheel(i);
        const float axleX = games5::GEARS_X + games5::GearAxisX(i),
                    axleY = games5::GEARS_Y + games5::GEAR_AXIS_Y;
        const float takeX = games5::GEARS_X + pWheel->m_vCurPos.x + take.dx,
                    takeY = games5::GEARS_Y + pWheel->m_vCurPos.y + take.dy;
        const std::string name = std::to_string(i);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(TICK);
        EXPECT_LE(GearColourAround(Shot(name + "_before"), i, 24.0f), 1) << "the axle stands empty";
        if (take.drag)
            Drag(takeX, takeY, axleX, axleY + 60.0f);
        else
            Click(takeX, takeY);
        ASSERT_EQ(pGame->GetHeldWheel(), i);
        Click(axleX, axleY);
        EXPECT_EQ(pWheel->m_nAxis, i);
        EXPECT_EQ(pGame->GetHeldWheel(), -1);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
        // The gear's body all round its axle.
        EXPECT_GE(GearColourAround(Shot(name + "_on_its_axle"), i, 24.0f), 9);
    }
    ASSERT_TRUE(pGame->IsComplete());
    // The complete train turns: the driver's light mark moves round its axle.
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(TICK);
    const Screenshot first = Shot("turning_1");
    RunFor(0.3f);
    const Screenshot later = Shot("turning_2");
    const int cx = static_cast<int>(games5::GEARS_X + games5::GearAxisX(0)),
              cy = static_cast<int>(games5::GEARS_Y + games5::GEAR_AXIS_Y);
    EXPECT_GT(ChangedPixels(first, later, cx - 40, cy - 40, cx + 40, cy + 40), 100);
    // The solved train ends the level: the player goes on to the next step.
    ExpectNextStep();
}

} // namespace
