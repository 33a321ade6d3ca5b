#pragma once
// CGMovieTimeMarkers: the stop points of a movie chunk, seconds kept in ascending order. Two markers
// less than 0.0001 s apart are the same marker. The player steps the chunk from marker to marker.

#include "core/GArray.h"

namespace GE20
{

class CGMovieTimeMarkers
{
public:
    // Markers closer than this are equal.
    static constexpr float TOLERANCE = 0.0001f;

    CGMovieTimeMarkers();
    CGMovieTimeMarkers(const CGMovieTimeMarkers&) = delete;
    CGMovieTimeMarkers& operator=(const CGMovieTimeMarkers&) = delete;

    int GetCount() const { return m_arrMarkers.GetCount(); }
    float GetAt(int nIndex) const { return m_arrMarkers.GetAt(nIndex); }
    // Replaces marker i without sorting again; false out of range.
    bool SetAt(int nIndex, float fTime) { return m_arrMarkers.SetAt(nIndex, fTime); }
    // Inserts the time in order unless an equal marker exists; the index of the new or equal marker,
    // -1 when memory ran out.
    int Add(float fTime);
    // Appends without sorting (the order of a file).
    bool Append(float fTime) { return m_arrMarkers.Append(fTime); }
    // Room for a known count of markers.
    bool Reserve(int nCount) { return m_arrMarkers.Reserve(nCount); }
    // The index of the marker equal to the time, or -1.
    int Find(float fTime) const { return m_arrMarkers.Find(&fTime); }
    bool RemoveAt(int nIndex) { return m_arrMarkers.RemoveAt(nIndex); }
    void Clear() { m_arrMarkers.ClearNoRelease(); }
    // Puts the markers in ascending order.
    void Sort();

    // The marker to step to from the time, forwards or backwards: false when there is none. The
    // search position i is the index of the marker equal to the time, else the number of markers
    // below it; there is no step from i = 0 or i = count. Forwards the candidate is marker i, or the
    // next one when the time lies above marker i, and it is answered when the time lies below it;
    // backwards the candidate is marker i, or the one before when the time lies above marker i, and
    // it is answered when the time lies above it.
    bool FindNext(float fTime, float& fMarker) const;
    bool FindPrev(float fTime, float& fMarker) const;

    // The order of markers: negative, 0 or positive as trunc((a - b) x 10000) (both point at floats).
    static int Compare(const void* pKey, const void* pItem);

private:
    // The search position of the time (above), or -1 when there are no markers.
    int SearchPosition(float fTime) const;

    TGArray<float> m_arrMarkers;
};

} // namespace GE20
