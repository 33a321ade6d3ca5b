#pragma once
// Which of a game's pieces lies under the mouse. Pieces are exported geometries authored in their
// places; a game hit-tests each one under its own matrix (its displacement, its turn) and takes either
// the nearest hit (pieces that overlap and move: the one drawn on top answers) or the first hit in
// array order (tiles that lie side by side).

#include "core/GMatrix.h"

namespace GE20
{

class CGExpGeometryR;

// Depth of a pick that found nothing: every hit is nearer.
constexpr float GEMINIGAME_PICK_FAR = 1e38f;

// Whether the geometry (null: never) is hit at (x, y) under the matrix; its depth there into *pZ.
bool GEMiniGame_HitGeometry(CGExpGeometryR* pGeometry, float x, float y, const CGMatrix4& mtx, float* pZ);

// The index among nCount candidates that hitAt(i, &z) reports hit with the smallest depth z; a later
// hit replaces the kept one only when it is strictly nearer, so of equal depths the first one wins.
// -1 when nothing is hit. The depth of the result goes to *pDepth (GEMINIGAME_PICK_FAR for none).
template <class FHit> int GEMiniGame_PickNearest(int nCount, FHit hitAt, float* pDepth = nullptr)
{
    int nFound = -1;
    float fNearest = GEMINIGAME_PICK_FAR;
    for (int i = 0; i < nCount; ++i)
    {
        float z = GEMINIGAME_PICK_FAR;
        if (hitAt(i, &z) && z < fNearest)
        {
            fNearest = z;
            nFound = i;
        }
    }
    if (pDepth)
        *pDepth = fNearest;
    return nFound;
}

// The first index among nCount candidates that hitAt(i, &z) reports hit; -1 when none.
template <class FHit> int GEMiniGame_PickFirst(int nCount, FHit hitAt)
{
    for (int i = 0; i < nCount; ++i)
    {
        float z = GEMINIGAME_PICK_FAR;
        if (hitAt(i, &z))
            return i;
    }
    return -1;
}

} // namespace GE20
