#pragma once
// What makes the first level playable: the door opens the shed (a close-up with a close button), the
// key there flies into the inventory, taken from there and used on the garden gate (drawn at the
// right, the orchard seen through its bars) it unlocks the orchard (a locked frame with its padlock
// "_lock" and message until then), the orchard's five apples fly onto their silhouette counter, each
// counted by the orchard's counter, and, when the basket has taken its place, the level is complete.
// Three targets tell the player what to do (the shed, the gate, the apples), each gone once done; the
// hint marks the next thing; the cursor shows what a click uses or takes; the tree and failed drops
// talk in balloons.

#include <iterator>

#include "ContentBuild.h"

namespace GE20
{
class CGLevelFrame;
} // namespace GE20

namespace contentbuild
{

class CLevelBuilder;

struct SGardenFrames
{
    GE20::CGLevelFrame* root;
    GE20::CGLevelFrame* garden;
    GE20::CGLevelFrame* shed;
    GE20::CGLevelFrame* orchard;
};

// Where the sample play finds things (the inventory bar, the objects the player uses).
namespace garden
{
constexpr float DOOR_X = 630.0f, DOOR_Y = 378.0f;
constexpr float KEY_X = 420.0f, KEY_Y = 330.0f;
constexpr float GATE_X = 735.0f, GATE_Y = 500.0f;
constexpr float GATE_W = 112.0f, GATE_H = 144.0f;
// The shed close-up's close button.
constexpr float SHED_CLOSE_X = 612.0f, SHED_CLOSE_Y = 148.0f;
constexpr float TREE_X = 150.0f, TREE_Y = 300.0f;
constexpr float KEY_ITEM_X = 60.0f, KEY_ITEM_Y = 568.0f;
// The objects of the root frame that the border's inventory takes in: the key, the apples' silhouette
// counter and the basket that takes its place. The GUI string table names each for the player: the
// inventory's tool tip is the entry keyed by the object's name.
constexpr const char16_t* KEY_ITEM = u"key_inv";
constexpr const char16_t* APPLE_COUNTER = u"apple_sil";
constexpr const char16_t* BASKET_ITEM = u"apple_inv";
constexpr float APPLE_SILHOUETTE_X = 140.0f, APPLE_SILHOUETTE_Y = 568.0f;
constexpr float APPLE_X[] = {160.0f, 290.0f, 410.0f, 530.0f, 650.0f};
constexpr int APPLE_COUNT = static_cast<int>(std::size(APPLE_X));
constexpr float APPLE_Y = 470.0f;
// The sign at the orchard's bottom left that leads back to the garden.
constexpr float ORCHARD_BACK_X = 70.0f, ORCHARD_BACK_Y = 548.0f;
// Seconds from the last apple picked to the level's end: its flight and the basket's have landed.
constexpr float BASKET_LANDED_S = 4.5f;
// The colour of an apple at its centre, 0xRRGGBB.
constexpr unsigned APPLE_COLOUR = 0xD83A2A;
// The colours of the gate's wood and of its lock plate, 0xRRGGBB.
constexpr unsigned GATE_WOOD_COLOUR = 0x6A4424;
constexpr unsigned GATE_LOCK_COLOUR = 0xE0B848;
// The targets the garden shows while it runs, in the order the play does them.
constexpr const char16_t* TARGET_SHED = u"target_garden_shed";
constexpr const char16_t* TARGET_GATE = u"target_garden_gate";
constexpr const char16_t* TARGET_APPLES = u"target_garden_apples";
} // namespace garden

// The pictures the play adds (gate, close button, padlock, apples, their silhouette, flowers, stone,
// basket, inventory bar).
bool WriteGardenPlayPictures(const CContentFolder& folder);
// The objects, variables and rules of the play, in the level's frames.
void AddGardenPlay(CLevelBuilder& b, const SGardenFrames& frames);

} // namespace contentbuild
