// The inventory's tool tip along a player's route: the garden's key taken by clicks, then pointed at in
// the border's bar through the window. Once the tool tip's delay has run, the screen shows its name for
// the player below the item, and nothing of it above, where the screen's top edge would cut it.

#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleRoute.h"
#include "tools/contentbuild/GardenPlay.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace GE20;
using namespace ClientTest;
namespace garden = contentbuild::garden;

namespace
{

const contentbuild::SGamesScene kGarden[] = {{u"Garden", nullptr, nullptr, nullptr}};

class InventoryToolTipRouteTest : public PuzzleRouteTest
{
protected:
    InventoryToolTipRouteTest() : PuzzleRouteTest(contentbuild::GARDEN_LEVEL, kGarden, "tooltip_") {}
};

} // namespace

TEST_F(InventoryToolTipRouteTest, TheKeyInTheBarIsNamedBelowThePointer)
{
    StartLevel();
    Click(garden::DOOR_X, garden::DOOR_Y, 1.5f);             // into the shed
    Click(garden::KEY_X, garden::KEY_Y, 4.0f);               // the key flies into the inventory
    Click(garden::SHED_CLOSE_X, garden::SHED_CLOSE_Y, 1.5f); // back to the garden
    Held<CGLevelFrame> root(Level().GetRootFrame());
    ASSERT_TRUE(root);
    Held<CGLevelObject> key(root->FindObject(garden::KEY_ITEM));
    ASSERT_TRUE(key);
    CGRect rc;
    ASSERT_TRUE(key->GetRect(&rc, true)) << "the key is not in the bar";

    // Pointed at: the cursor over the key, the tool tip still waiting for its delay; then shown.
    MoveTo((rc.left + rc.right) / 2.0f, (rc.top + rc.bottom) / 2.0f);
    RunFor(0.2f);
    const Screenshot pointed = Shot("key_pointed");
    RunFor(1.2f);
    const Screenshot named = Shot("key_named");

    // What the tool tip adds, in window pixels, in the columns about the key and a line's height above
    // and below it (the bar's other controls and the scene go on moving meanwhile).
    int left = 0, top = 0, right = 0, bottom = 0;
    ToWindow(rc.left, rc.top, left, top);
    ToWindow(rc.right, rc.bottom, right, bottom);
    const int x0 = std::max(0, left - 60), x1 = std::min(named.width, right + 60);
    EXPECT_EQ(ChangedPixels(pointed, named, x0, 0, x1, top), 0) << "drawn above the item";
    EXPECT_GT(ChangedPixels(pointed, named, x0, bottom, x1, bottom + 40), 100) << "no name below the item";
}
