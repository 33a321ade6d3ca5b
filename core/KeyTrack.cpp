/*
 * Keeps colour keys in one array of m_nCapacity slots, the first m_nCount of them in time order.
 * InsertKey finds each key's place with GEUtil_BinarySearch and m_pfnCompare, shifts the tail up,
 * and calls Grow when the array is full. Copying, Assign and Load all add keys through InsertKey,
 * so they keep the order and drop any key that compares equal to a stored one. Evaluate runs the
 * same search to find the keys around a time and blends them. Save writes the count, then each
 * key's 20 bytes as they lie in memory.
 */
#include "core/KeyTrack.h"

#include "core/GArray.h"
#include "core/GFile.h"
#include "core/GRecord.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace GE20
{

TGKeyTrack::TGKeyTrack(const TGKeyTrack& other)
{
    // The members first take their defaults (no storage, grow step 8, CompareKeyTime), so the
    // other's grow step and compare function are not copied.
    Assign(other);
}

TGKeyTrack& TGKeyTrack::operator=(const TGKeyTrack& other)
{
    if (this != &other)
    {
        Assign(other);
    }
    return *this;
}

TGKeyTrack::~TGKeyTrack()
{
    Free();
}

void TGKeyTrack::Free()
{
    delete[] m_pKeys;
    m_pKeys = nullptr;
    m_nCapacity = 0;
    m_nCount = 0;
}

void TGKeyTrack::Assign(const TGKeyTrack& other)
{
    if (this == &other)
    {
        return;
    }
    Free();
    for (int i = 0; i < other.m_nCount; ++i)
    {
        InsertKey(other.m_pKeys[i]);
    }
}

const TGKeyTrack::CKey* TGKeyTrack::GetKey(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount || !m_pKeys)
    {
        return nullptr;
    }
    return &m_pKeys[nIndex];
}

bool TGKeyTrack::RemoveKey(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCount || !m_pKeys)
    {
        return false;
    }
    // Moves the keys after nIndex down over it; removing the last key moves 0 bytes. The capacity
    // is kept.
    std::memmove(&m_pKeys[nIndex], &m_pKeys[nIndex + 1],
                 sizeof(CKey) * static_cast<size_t>(m_nCount - nIndex - 1));
    --m_nCount;
    return true;
}

bool TGKeyTrack::Grow()
{
    if (m_nCapacity > INT_MAX - m_nGrowBy)
    {
        return false;
    }
    const int nNewCapacity = m_nCapacity + m_nGrowBy;
    // With nothrow a failed allocation answers false and leaves the old array and count as they
    // were.
    CKey* pNew = new (std::nothrow) CKey[nNewCapacity];
    if (!pNew)
    {
        return false;
    }
    for (int i = 0; i < m_nCount; ++i)
    {
        pNew[i] = m_pKeys[i];
    }
    delete[] m_pKeys;
    m_pKeys = pNew;
    m_nCapacity = nNewCapacity;
    return true;
}

int TGKeyTrack::InsertKey(const CKey& key)
{
    if (m_nCount >= m_nCapacity)
    {
        Grow();
    }
    // Grow's answer is not read; this test covers both a failed growth and a track that never got
    // storage.
    if (!m_pKeys || m_nCount >= m_nCapacity)
    {
        return -1;
    }
    int nIndex = -1;
    const int nResult = GEUtil_BinarySearch(&key, m_pKeys, m_nCount, sizeof(CKey), m_pfnCompare, &nIndex);
    // A result of 1 is taken as a stored key within 0.1 of the new one: that key's index is
    // answered and nothing is stored.
    if (nResult == 1)
    {
        return nIndex;
    }
    if (nResult != 2 || nIndex < 0 || nIndex > m_nCount)
    {
        return -1;
    }
    // Opens slot nIndex by moving keys nIndex..count-1 up one; the capacity test above leaves room
    // for slot count.
    std::memmove(&m_pKeys[nIndex + 1], &m_pKeys[nIndex],
                 sizeof(CKey) * static_cast<size_t>(m_nCount - nIndex));
    m_pKeys[nIndex] = key;
    ++m_nCount;
    return nIndex;
}

int TGKeyTrack::CompareKeyTime(const void* pKey, const void* pElement)
{
    // Example: times 1.25 and 1.0 give 2.5, cut to 2 (later); 1.05 and 1.0 give about 0.5, cut to
    // 0 (equal), which is why keys closer than 0.1 merge.
    const float fDiff =
        (static_cast<const CKey*>(pKey)->fTime - static_cast<const CKey*>(pElement)->fTime) * 10.0f;
    // Out-of-range differences are held at the int32 limits; a NaN time compares equal.
    if (fDiff >= 2147483520.0f)
    {
        return INT_MAX;
    }
    if (fDiff <= -2147483520.0f)
    {
        return INT_MIN;
    }
    if (std::isnan(fDiff))
    {
        return 0;
    }
    return static_cast<int>(fDiff);
}

bool TGKeyTrack::Save(CGFile& file) const
{
    if (!file.IsOpen())
    {
        return false;
    }
    const int nCount = m_nCount;
    if (file.Write(sizeof(nCount), &nCount) != sizeof(nCount))
    {
        return false;
    }
    for (int i = 0; i < m_nCount; ++i)
    {
        if (file.Write(sizeof(CKey), &m_pKeys[i]) != sizeof(CKey))
        {
            return false;
        }
    }
    return true;
}

bool TGKeyTrack::Load(CGFile& file)
{
    if (!file.IsOpen())
    {
        return false;
    }
    int nCount = 0;
    if (file.Read(sizeof(nCount), &nCount) != sizeof(nCount))
    {
        return false;
    }
    // A count of 0 or less holds no key; one that the rest of the file cannot hold is refused before
    // anything is read.
    if (!GERecord_CountFits(file, nCount, sizeof(CKey)))
    {
        return false;
    }
    // Keys are gathered first so that a record cut short leaves the track as it was; the storage grows
    // only with keys actually read, whatever the count claims.
    std::vector<CKey> keys;
    for (int i = 0; i < nCount; ++i)
    {
        CKey key;
        if (file.Read(sizeof(CKey), &key) != sizeof(CKey))
        {
            return false;
        }
        keys.push_back(key);
    }
    for (const CKey& key : keys)
    {
        InsertKey(key);
    }
    return true;
}

void TGKeyTrack::Evaluate(CGColor& out, float t) const
{
    if (m_nCount <= 0 || !m_pKeys)
    {
        out = CGColor(0, 0, 0, 0);
        return;
    }
    CKey probe;
    probe.fTime = t;
    int nIndex = -1;
    const int nResult = GEUtil_BinarySearch(&probe, m_pKeys, m_nCount, sizeof(CKey), m_pfnCompare, &nIndex);
    // k is the key at or before t: the matching key, or the one before the insertion point. With
    // keys at 0, 1 and 2, t = 1.5 gives insertion point 2 and k = 1; t = -1 gives insertion point
    // 0 and k = -1.
    int k = -1;
    if (nResult == 1)
    {
        k = nIndex;
    }
    else if (nResult == 2)
    {
        k = nIndex - 1;
    }
    if (k < 0 || k >= m_nCount)
    {
        out = CGColor(0, 0, 0, 0);
        return;
    }
    if (k == m_nCount - 1)
    {
        out = m_pKeys[k].color;
        return;
    }
    const CKey& a = m_pKeys[k];
    const CKey& b = m_pKeys[k + 1];
    // w is t's fraction of the way from a to b: a at 1, b at 2 and t = 1.5 give w = 0.5.
    const float w = (t - a.fTime) / (b.fTime - a.fTime);
    CGColor::Lerp(b.color, a.color, out, w);
}

} // namespace GE20
