#pragma once
// CGMovieLayerList: the ordered children of a chunk or a container layer, one reference held on each.
// The order is the drawing order.

#include "core/GArray.h"

namespace GE20
{

class CGMovieLayer;

class CGMovieLayerList
{
public:
    CGMovieLayerList() = default;
    // Releases every child.
    ~CGMovieLayerList();
    CGMovieLayerList(const CGMovieLayerList&) = delete;
    CGMovieLayerList& operator=(const CGMovieLayerList&) = delete;

    int GetCount() const { return m_arrLayers.GetCount(); }
    // The child without a reference added; null out of range.
    CGMovieLayer* Peek(int nIndex) const { return m_arrLayers.GetAt(nIndex); }
    // The child with a reference added; null out of range.
    CGMovieLayer* Get(int nIndex) const;
    // Appends with a reference added; false for null.
    bool Append(CGMovieLayer* pLayer);
    // Removes the child and releases it; false out of range.
    bool ReleaseAt(int nIndex);
    void ReleaseAll();
    int IndexOf(const CGMovieLayer* pLayer) const;
    bool Swap(int nIndex1, int nIndex2) { return m_arrLayers.Swap(nIndex1, nIndex2); }
    // Asks every child's hit test and keeps the hit of the smallest depth (a later child replaces the
    // kept one only with a strictly smaller depth). The child with a reference added and its depth,
    // or null and 1e38.
    CGMovieLayer* Pick(float x, float y, float* pZ) const;

private:
    TGRefArray<CGMovieLayer> m_arrLayers{8};
};

} // namespace GE20
