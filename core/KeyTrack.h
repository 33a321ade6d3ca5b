#pragma once
// A time-sorted list of colours with linear blending between them: the colour-over-life line of the
// particle systems and the colour-track value of the property interface. Keys are held by value in
// time order; two keys whose times differ by less than 0.1 count as the same key.
//
// Record: int32 count, then count keys of 20 bytes each (float time, float r, g, b, a), little-endian,
// in time order.

#include "core/GColor.h"

namespace GE20
{

class CGFile;

class TGKeyTrack
{
public:
    struct CKey
    {
        float fTime = 0.0f;
        CGColor color;
    };
    static_assert(sizeof(CKey) == 20);

    using CompareFunc = int (*)(const void*, const void*);

    // An empty track (grow step 8).
    TGKeyTrack() = default;
    // An empty track, then every key of the other inserted.
    TGKeyTrack(const TGKeyTrack& other);
    TGKeyTrack& operator=(const TGKeyTrack& other);
    ~TGKeyTrack();

    // Frees the storage (count 0), then inserts every key of the other in order.
    void Assign(const TGKeyTrack& other);
    // Frees the storage; the track is empty.
    void Free();

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // Key i, or null out of range.
    const CKey* GetKey(int nIndex) const;
    bool RemoveKey(int nIndex);

    // Inserts the key in time order. When a stored key compares equal (its time within 0.1) the stored
    // key stays and the new one is dropped. Answers the index of the equal or the new key; -1 when no
    // storage could be had.
    int InsertKey(const CKey& key);
    int InsertKey(float fTime, const CGColor& color)
    {
        CKey key;
        key.fTime = fTime;
        key.color = color;
        return InsertKey(key);
    }

    // The track record; false when the file is closed or a write fails.
    bool Save(CGFile& file) const;
    // Reads the record and inserts each key (keys already in the track stay). False when the file is
    // closed or the record is cut short; the track is then unchanged.
    bool Load(CGFile& file);

    // The colour at time t: (0, 0, 0, 0) without keys or more than 0.1 before the first key; the last
    // key's colour at or after it; otherwise the blend of the key at or before t and the next one.
    void Evaluate(CGColor& out, float t) const;

    // The difference of the key times x 10 cut toward zero (within the int32 range).
    static int CompareKeyTime(const void* pKey, const void* pElement);

private:
    bool Grow();

    int m_nGrowBy = 8;
    int m_nCapacity = 0;
    int m_nCount = 0;
    CKey* m_pKeys = nullptr;
    CompareFunc m_pfnCompare = &TGKeyTrack::CompareKeyTime;
};

} // namespace GE20
