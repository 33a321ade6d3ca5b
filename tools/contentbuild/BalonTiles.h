#pragma once
// The speech balloons' tile atlas, "balon_tiles.png": 4 x 4 tiles of TILE texels that the balloon lays
// around its body. Each edge tile is a band of fill along the side that meets the body, then a dark
// outline, then clear texels to the tile's outer side, so a tail drawn in the same strip reaches past
// the outline: out of the frame, towards the speaker. Every texel a tile shares with a tile that is not
// its neighbour on the screen is clear, so the linear filtering at a tile's edge reads nothing of
// another piece: the frame shows no seams at any position or scale.

#include "Canvas.h"

namespace contentbuild
{

namespace balon
{
constexpr const char* FILE = "balon_tiles.png";
constexpr int TILE = 32;
// Texels beyond the body: the fill band, then the outline.
constexpr int BAND = 8;
constexpr int OUTLINE = 3;
// The tail's root along the edge and its tip, in the bottom tail's tile (the side that meets the body
// on top): a tail pointing down and to the left, ending well inside the tile.
constexpr float TAIL_ROOT_LEFT = 6.0f, TAIL_ROOT_RIGHT = 26.0f, TAIL_ROOT_DEPTH = 5.0f;
constexpr float TAIL_TIP_ALONG = 3.0f, TAIL_TIP_DEPTH = 30.0f;
} // namespace balon

// The atlas, white where the balloon tints it with its colours and dark on its outlines.
CCanvas BalonTiles();

} // namespace contentbuild
