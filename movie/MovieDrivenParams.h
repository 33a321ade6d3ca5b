#pragma once
// CGMovieDrivenParams: one record per driven property (target object and property name) with the
// earliest start delay among the controllers that drive it, ordered by target identity and then by
// name. A chunk's seek uses it so that each property gets the start value of the controller that
// starts first.

#include "core/GArray.h"
#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGControlable;

class CGMovieDrivenParams
{
public:
    // The start of a record no controller has claimed since the last ResetStarts.
    static constexpr float NO_START = 1e38f;

    struct SRecord
    {
        SRecord(CGControlable* pTarget, LPCWSTR pszName, float fStart);
        ~SRecord();
        SRecord(const SRecord&) = delete;
        SRecord& operator=(const SRecord&) = delete;

        // One reference held.
        CGControlable* m_pTarget;
        CGString m_strName;
        float m_fEarliestStart;
    };

    CGMovieDrivenParams();
    CGMovieDrivenParams(const CGMovieDrivenParams&) = delete;
    CGMovieDrivenParams& operator=(const CGMovieDrivenParams&) = delete;

    int GetCount() const { return m_arrRecords.GetCount(); }
    // Every record's earliest start becomes NO_START.
    void ResetStarts();
    // The record of the pair, or null.
    SRecord* Find(CGControlable* pTarget, LPCWSTR pszName) const;
    // Inserts a record for the pair (which has none); false when memory ran out.
    bool Insert(CGControlable* pTarget, LPCWSTR pszName, float fStart);
    // Destroys every record, releasing the targets.
    void Clear();

private:
    static int Compare(const void* pKey, const void* pItem);

    TGSortedOwnArray<SRecord> m_arrRecords;
};

} // namespace GE20
