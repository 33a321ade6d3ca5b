#pragma once
// Window pixels to the game space: the renderer draws the game space into its viewport (the whole
// client area, or a centred pillarbox in full screen), so a point maps through the viewport's rectangle.

#include "platform/D3D9Types.h"

// gameX = (x - viewport x) * game width / viewport width, likewise y; computed in floating point from
// the integer values. A viewport of no width or height is divided by as it stands: the point is not
// finite there.
void MapWindowToGame(const D3DVIEWPORT9& viewport, int nGameWidth, int nGameHeight, int x, int y,
                     float& fGameX, float& fGameY);
