/*
 * Keeps a chunk's or container's children in a reference array; lookups compare pointers, and Pick
 * asks each child's hit test.
 */
#include "movie/MovieLayerList.h"

#include "movie/MovieDefs.h"
#include "movie/MovieLayer.h"

namespace GE20
{

CGMovieLayerList::~CGMovieLayerList() = default;

CGMovieLayer* CGMovieLayerList::Get(int nIndex) const
{
    return m_arrLayers.GetItemAddRef(nIndex);
}

bool CGMovieLayerList::Append(CGMovieLayer* pLayer)
{
    return m_arrLayers.AppendRef(pLayer);
}

bool CGMovieLayerList::ReleaseAt(int nIndex)
{
    return m_arrLayers.ReleaseAt(nIndex);
}

void CGMovieLayerList::ReleaseAll()
{
    m_arrLayers.ReleaseAll();
}

int CGMovieLayerList::IndexOf(const CGMovieLayer* pLayer) const
{
    // Null never matches.
    if (!pLayer)
        return -1;
    for (int i = 0; i < m_arrLayers.GetCount(); ++i)
        if (m_arrLayers.GetAt(i) == pLayer)
            return i;
    return -1;
}

CGMovieLayer* CGMovieLayerList::Pick(float x, float y, float* pZ) const
{
    CGMovieLayer* pPicked = nullptr;
    float fBest = GEMOVIE_NO_DEPTH;
    for (int i = 0; i < m_arrLayers.GetCount(); ++i)
    {
        CGMovieLayer* pLayer = m_arrLayers.GetAt(i);
        float z = GEMOVIE_NO_DEPTH;
        // The first hit is taken at any depth, later ones only when strictly nearer: depths 5, 3,
        // 3 pick index 1.
        if (pLayer->HitTest(x, y, &z) && (!pPicked || z < fBest))
        {
            pPicked = pLayer;
            fBest = z;
        }
    }
    // With no hit, fBest is still GEMOVIE_NO_DEPTH.
    if (pZ)
        *pZ = fBest;
    return GERef_Get(pPicked);
}

} // namespace GE20
