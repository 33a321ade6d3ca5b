#pragma once
// What makes the first level playable: the door opens the shed, the key there flies into the
// inventory, dragged onto the garden gate it unlocks the orchard (a locked frame with its padlock
// "_lock" and message until then), the orchard's apples fly onto their silhouette counter and, when the
// basket has taken its place, the level is complete; the garden's flowers and stone are an I-spy list
// with its count, and the tree and failed drops talk in balloons.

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
constexpr float GATE_X = 780.0f, GATE_Y = 460.0f;
constexpr float TREE_X = 150.0f, TREE_Y = 300.0f;
constexpr float KEY_ITEM_X = 60.0f, KEY_ITEM_Y = 568.0f;
constexpr float APPLE_SILHOUETTE_X = 140.0f, APPLE_SILHOUETTE_Y = 568.0f;
constexpr float APPLE_X[] = {250.0f, 420.0f, 600.0f};
constexpr float APPLE_Y = 400.0f;
constexpr float ORCHARD_BACK_X = 400.0f, ORCHARD_BACK_Y = 520.0f;
// Seconds from the last apple picked to the level's end: its flight and the basket's have landed.
constexpr float BASKET_LANDED_S = 4.5f;
// The colour of an apple at its centre, 0xRRGGBB.
constexpr unsigned APPLE_COLOUR = 0xD83A2A;
} // namespace garden

// The pictures the play adds (padlock, apples, their silhouette, flowers, stone, basket, inventory bar).
bool WriteGardenPlayPictures(const CContentFolder& folder);
// The objects, variables and rules of the play, in the level's frames.
void AddGardenPlay(CLevelBuilder& b, const SGardenFrames& frames);

} // namespace contentbuild
