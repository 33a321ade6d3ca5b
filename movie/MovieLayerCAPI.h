#pragma once
// IGMovieLayerCAPI: what a movie chunk and the movie layers share as nodes of a chunk's layer tree.
// A chunk and a container layer hold children; a leaf layer answers as an empty node. Every object of
// the tree can be driven by movie controllers (CGControlable).

#include "core/Controlable.h"
#include "core/GMatrix.h"

namespace GE20
{

class CGMovieLayer;

class IGMovieLayerCAPI : public CGControlable
{
public:
    virtual bool IsContainer() = 0;
    // The node this one hangs from (the parent layer, else the chunk) with a reference added; null at
    // the top.
    virtual IGMovieLayerCAPI* GetParent() = 0;
    virtual int GetLayerCount() = 0;
    // The child with a reference added; null out of range.
    virtual CGMovieLayer* GetLayer(int nIndex) = 0;
    // Appends the child (one reference held); false for null.
    virtual bool AddLayer(CGMovieLayer* pLayer) = 0;
    // Releases and removes the child; false out of range.
    virtual bool RemoveLayerAt(int nIndex) = 0;
    virtual bool RemoveLayer(CGMovieLayer* pLayer) = 0;
    // The child's index, or -1.
    virtual int IndexOfLayer(CGMovieLayer* pLayer) = 0;
    virtual bool SwapLayers(int nIndex1, int nIndex2) = 0;
    // The child hit at the point with the smallest depth (the earlier one among equal depths), with a
    // reference added, its depth in *pZ; null and 1e38 when none is hit.
    virtual CGMovieLayer* PickLayer(float x, float y, float* pZ) = 0;
    // The transform under which this node's children are placed (hit tests and bounds use it).
    virtual void GetParentTransform(CGMatrix4& mtx) = 0;
};

} // namespace GE20
