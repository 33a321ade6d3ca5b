#pragma once
// CGPosAnimList: sprite animations dropped at points of the scene to play a number of passes and then
// go. The list updates and draws its entries and passes the renderer's resource events on to them.
// Each entry holds its own reference to its animation, so one animation (or clones of it) can be
// dropped many times; entries sharing one animation object advance it once each per update.

#include <cstdint>

#include "core/GArray.h"
#include "core/GVector.h"

namespace GE20
{

class CGERenderer;
class CGSpriteAnimation;

class CGPosAnimList
{
public:
    struct SEntry
    {
        CGVector3 vPos;
        CGSpriteAnimation* pAnimation = nullptr; // one reference held
        // Passes still to play: 0 removes the entry at the next update; a negative count plays on (it
        // goes down with every pass and never reaches 0).
        std::int32_t nRepeat = 0;
    };

    // The owner sets the grow step of the entry array.
    explicit CGPosAnimList(int nGrowBy = 8) : m_arrEntries(nGrowBy) {}
    ~CGPosAnimList() { Clear(); }
    CGPosAnimList(const CGPosAnimList&) = delete;
    CGPosAnimList& operator=(const CGPosAnimList&) = delete;

    // Appends an entry holding a reference to the animation; false for a null animation (or when
    // memory ran out).
    bool Add(CGSpriteAnimation* pAnimation, const CGVector3& vPos, std::int32_t nRepeat);
    // From the last entry to the first: an entry with no pass left goes without an update; the others
    // advance, and every update that finds their animation's end flag raised counts a pass (the entry
    // goes with its last one).
    void UpdateAll(float fDt);
    // Every animation at its position, first to last, under the renderer's world matrix.
    void RenderAll(CGERenderer* pRenderer);
    void CreateResources(CGERenderer* pRenderer, int nType);
    void ReleaseResources(CGERenderer* pRenderer, int nType);
    // Releases the entry's animation and closes the gap; false out of range.
    bool RemoveAt(int nIndex);
    // Every entry released and the storage freed.
    void Clear();

    int GetCount() const { return m_arrEntries.GetCount(); }
    const SEntry* GetAt(int nIndex) const { return m_arrEntries.GetAt(nIndex); }
    void SetGrowBy(int nGrowBy) { m_arrEntries.SetGrowBy(nGrowBy); }

private:
    TGArray<SEntry*> m_arrEntries;
};

} // namespace GE20
