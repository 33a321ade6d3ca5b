#include "movie/MovieTimeMarkers.h"

#include <algorithm>
#include <cmath>

namespace GE20
{

CGMovieTimeMarkers::CGMovieTimeMarkers() : m_arrMarkers(16, &CGMovieTimeMarkers::Compare) {}

int CGMovieTimeMarkers::Compare(const void* pKey, const void* pItem)
{
    // trunc((a - b) x 10000) keeps only its sign here: a difference of a whole 10,000th or more
    // orders the two, anything less (and NaN) makes them equal. Far apart values would overflow the
    // conversion to int.
    const float d = (*static_cast<const float*>(pKey) - *static_cast<const float*>(pItem)) * 10000.0f;
    if (d >= 1.0f)
        return 1;
    if (d <= -1.0f)
        return -1;
    return 0;
}

int CGMovieTimeMarkers::Add(float fTime)
{
    return m_arrMarkers.InsertSorted(fTime);
}

void CGMovieTimeMarkers::Sort()
{
    // A total order (NaN last), so that any values sort safely.
    std::sort(m_arrMarkers.begin(), m_arrMarkers.end(),
              [](float a, float b) { return std::isnan(b) ? !std::isnan(a) : a < b; });
}

int CGMovieTimeMarkers::SearchPosition(float fTime) const
{
    if (m_arrMarkers.GetCount() == 0)
        return -1;
    int nIndex = -1;
    m_arrMarkers.Search(&fTime, &nIndex);
    return nIndex;
}

bool CGMovieTimeMarkers::FindNext(float fTime, float& fMarker) const
{
    const int nCount = m_arrMarkers.GetCount();
    int i = SearchPosition(fTime);
    if (i <= 0 || i >= nCount)
        return false;
    if (fTime > m_arrMarkers.GetAt(i) && i + 1 < nCount)
        ++i;
    if (!(fTime < m_arrMarkers.GetAt(i)))
        return false;
    fMarker = m_arrMarkers.GetAt(i);
    return true;
}

bool CGMovieTimeMarkers::FindPrev(float fTime, float& fMarker) const
{
    const int nCount = m_arrMarkers.GetCount();
    int i = SearchPosition(fTime);
    if (i <= 0 || i >= nCount)
        return false;
    if (fTime > m_arrMarkers.GetAt(i))
        --i;
    if (!(fTime > m_arrMarkers.GetAt(i)))
        return false;
    fMarker = m_arrMarkers.GetAt(i);
    return true;
}

} // namespace GE20
