#pragma once
// Which of a game's pieces lies under the mouse. Pieces are exported geometries authored in their
// places; a game hit-tests each one under its own matrix (its displacement, its turn) and takes the
// nearest hit (pieces at depths of their own), the topmost (pieces that overlap and move: the one drawn
// on top answers, of equal depths the one drawn later), the last hit in array order (pieces drawn in
// array order, the later over the earlier) or the first hit (tiles that lie side by side).

#include <functional>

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

// The index among nCount candidates that hitAt(i, &z) reports hit with the smallest depth z, where of
// equal depths the later one wins: with pieces drawn in array order under a less-or-equal depth test
// (or none), the one drawn on top. isNearer(a, b) tells whether depth a is nearer than b (by default
// a < b; a game whose order counts close depths as equal gives its own). A hit counts only when it is
// nearer than GEMINIGAME_PICK_FAR (a depth that is not a number never is). -1 when nothing is hit; its
// depth into *pDepth as above.
template <class FHit, class FNearer = std::less<float>>
int GEMiniGame_PickTopmost(int nCount, FHit hitAt, float* pDepth = nullptr, FNearer isNearer = {})
{
    int nFound = -1;
    float fNearest = GEMINIGAME_PICK_FAR;
    for (int i = nCount - 1; i >= 0; --i)
    {
        float z = GEMINIGAME_PICK_FAR;
        if (hitAt(i, &z) && isNearer(z, fNearest))
        {
            fNearest = z;
            nFound = i;
        }
    }
    if (pDepth)
        *pDepth = fNearest;
    return nFound;
}

// The last index among nCount candidates that hitAt(i, &z) reports hit (tried from the last to the
// first); -1 when none.
template <class FHit> int GEMiniGame_PickLast(int nCount, FHit hitAt)
{
    for (int i = nCount - 1; i >= 0; --i)
    {
        float z = GEMINIGAME_PICK_FAR;
        if (hitAt(i, &z))
            return i;
    }
    return -1;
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
