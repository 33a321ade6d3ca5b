#pragma once
// The sample game's sixth mini-game level, gfx/L_games_6.glv2, Zub's workshop: a scene per game, played
// in turn: a window to rub clean, shapes to put into their places, a house to assemble, a house to
// colour and stars to find with a scanner. Each solved game opens the next scene; the last ends the
// level. Where the play finds the games and their pieces.

#include "GamesLevelContent.h"

namespace contentbuild::games6
{

constexpr const char16_t* LEVEL_FILE = u"L_games_6.glv2";

constexpr SGamesScene SCENES[] = {
    {u"Cleaning", u"Root\\Cleaning", u"cleaning_window", u"skipbtn_cleaning"},
    {u"Puzzle", u"Root\\Puzzle", u"logicpuzzle_shapes", u"skipbtn_puzzle"},
    {u"Construct", u"Root\\Construct", u"construct_house", u"skipbtn_construct"},
    {u"Painting", u"Root\\Painting", u"painting_house", u"skipbtn_painting"},
    {u"Scanner", u"Root\\Scanner", u"scanner_stars", u"skipbtn_scanner"},
};

// The window to clean: a picture of WINDOW_W x WINDOW_H centred at (WINDOW_X, WINDOW_Y), rubbed with a
// soft pen of PEN texels.
constexpr float WINDOW_X = 400.0f, WINDOW_Y = 340.0f;
constexpr int WINDOW_W = 256, WINDOW_H = 192, PEN = 32;

// Pictures are drawn on textures of power-of-two sides, which their quads cover whole: a shape drawn
// smaller sits in the middle of its quad.
// The shapes: three pieces on quads of SHAPE units with their places in a row at SHAPES_Y, each
// scattered to another column of the row below, SHAPES_DROP lower. Each place shows the outline and the
// shadow of its own shape; a shape off its own place is drawn dimmed (SHAPE_WRONG of its colour).
constexpr float SHAPES_X[] = {250.0f, 400.0f, 550.0f};
constexpr float SHAPES_Y = 220.0f, SHAPES_DROP = 190.0f, SHAPE = 128.0f;
constexpr float SHAPE_WRONG = 0.55f;
// The column each shape starts in.
constexpr int SHAPES_START[] = {2, 0, 1};

// The house to assemble: walls standing on the table's edge (FLOOR_Y), drawn behind the slots; the roof
// and the door lie on the left, and are built onto the walls: the roof's eaves rest on the walls' top,
// the door stands on the floor. Rows are those of the pictures, counted from their top.
constexpr float FLOOR_Y = 467.0f;
// The walls fill rows WALLS_TOP to WALLS_BOTTOM of their HOUSE_W x HOUSE_H picture.
constexpr float HOUSE_X = 520.0f, HOUSE_W = 256.0f, HOUSE_H = 256.0f, WALLS_TOP = 60.0f,
                WALLS_BOTTOM = 240.0f;
constexpr float HOUSE_Y = FLOOR_Y - WALLS_BOTTOM + HOUSE_H / 2.0f;
// The roof's picture is ROOF_W x ROOF_H, its eaves in row ROOF_EAVES, sunk EAVES_OVERLAP into the walls.
constexpr float ROOF_W = 256.0f, ROOF_H = 128.0f, ROOF_EAVES = ROOF_H - 2.0f, EAVES_OVERLAP = 3.0f;
// The door's picture is DOOR_W x DOOR_H, the door itself in rows DOOR_TOP to DOOR_BOTTOM.
constexpr float DOOR_W = 64.0f, DOOR_H = 128.0f, DOOR_TOP = 19.0f, DOOR_BOTTOM = 109.0f;
struct SPart
{
    const char16_t* name;
    float srcX, srcY;   // where it lies
    float slotX, slotY; // where it is built in
    float w, h;
};
constexpr SPart PARTS[] = {
    {u"roof", 170.0f, 230.0f, HOUSE_X,
     HOUSE_Y - HOUSE_H / 2.0f + WALLS_TOP + EAVES_OVERLAP - (ROOF_EAVES - ROOF_H / 2.0f), ROOF_W, ROOF_H},
    {u"door", 170.0f, 420.0f, HOUSE_X, FLOOR_Y - (DOOR_BOTTOM - DOOR_H / 2.0f), DOOR_W, DOOR_H},
};

// The house to colour: three elements, each with its true paint, and three paints along the bottom.
struct SElement
{
    const char16_t* name;
    float x, y, w, h;
    int paint;
};
constexpr SElement ELEMENTS[] = {
    {u"wall", 330.0f, 380.0f, 256.0f, 256.0f, 2},
    {u"roof", 330.0f, 255.0f, 256.0f, 128.0f, 1},
    {u"sun", 590.0f, 230.0f, 128.0f, 128.0f, 0},
};
struct SPaint
{
    const char16_t* name;
    float x, y;
    unsigned colour; // 0xAARRGGBB
};
constexpr SPaint PAINTS[] = {
    {u"yellow", 560.0f, 440.0f, 0xFFF2C832u},
    {u"red", 640.0f, 440.0f, 0xFFD23C32u},
    {u"blue", 720.0f, 440.0f, 0xFF3C6ED2u},
};
constexpr float PAINT_SIZE = 64.0f;

// The stars hidden under the shade: positions in the frame; the scanner's area is centred at
// (SCAN_X, SCAN_Y).
constexpr float SCAN_X = 400.0f, SCAN_Y = 307.0f, SCAN_RADIUS = 110.0f;
// The scanner's area: SCAN_W x SCAN_H about (SCAN_X, SCAN_Y); the found stars fly to SCAN_DONE_Y.
constexpr float SCAN_W = 600.0f, SCAN_H = 300.0f, SCAN_DONE_Y = 157.0f;
constexpr float STARS_X[] = {230.0f, 560.0f, 420.0f};
constexpr float STARS_Y[] = {250.0f, 300.0f, 410.0f};
constexpr float STAR = 64.0f;

} // namespace contentbuild::games6
