/*
 * Maps a window pixel into the 800 by 600 style game space through the renderer's viewport
 * rectangle.
 */
#include "client/InputMapping.h"

void MapWindowToGame(const D3DVIEWPORT9& viewport, int nGameWidth, int nGameHeight, int x, int y,
                     float& fGameX, float& fGameY)
{
    // The subtraction is done in int and the scaling in double. For example, x 500 in a viewport
    // at 100 of width 1000 with game width 800 gives 320.
    fGameX = static_cast<float>(static_cast<double>(x - static_cast<int>(viewport.X)) * nGameWidth /
                                viewport.Width);
    fGameY = static_cast<float>(static_cast<double>(y - static_cast<int>(viewport.Y)) * nGameHeight /
                                viewport.Height);
}
