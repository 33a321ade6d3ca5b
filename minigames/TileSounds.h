#pragma once
// The three sounds of the tile games: a group or pair closing, a pair or selection opening, and a tile
// selected. They are made again together whenever one of their names changes, in the order close,
// open, select, each an effect-group sample (none for an empty name or one that cannot be loaded).

#include "core/GString.h"
#include "minigames/MiniGame.h"

namespace GE20
{

struct SGTileSounds
{
    CGString strCloseFilename;
    CGString strOpenFilename;
    CGString strSelectFilename;
    CGBassSound* pClose = nullptr;
    CGBassSound* pOpen = nullptr;
    CGBassSound* pSelect = nullptr;

    ~SGTileSounds() { Release(); }

    void Create(CGSndManager* pSndManager)
    {
        GEMiniGame_CreateSound(pSndManager, strCloseFilename, pClose);
        GEMiniGame_CreateSound(pSndManager, strOpenFilename, pOpen);
        GEMiniGame_CreateSound(pSndManager, strSelectFilename, pSelect);
    }
    void Release()
    {
        GEMiniGame_ReleaseSound(pClose);
        GEMiniGame_ReleaseSound(pOpen);
        GEMiniGame_ReleaseSound(pSelect);
    }
};

} // namespace GE20
