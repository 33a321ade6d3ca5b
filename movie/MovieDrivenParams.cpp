/*
 * Keeps driven-property records in an owning array sorted by Compare, so Find and Insert both work
 * by target address and then property name.
 */
#include "movie/MovieDrivenParams.h"

#include <cstdint>
#include <new>

#include "core/Controlable.h"

namespace GE20
{

CGMovieDrivenParams::SRecord::SRecord(CGControlable* pTarget, LPCWSTR pszName, float fStart)
    : m_pTarget(GERef_Get(pTarget)), m_strName(pszName), m_fEarliestStart(fStart)
{
}

CGMovieDrivenParams::SRecord::~SRecord()
{
    GERef_Reset(m_pTarget);
}

CGMovieDrivenParams::CGMovieDrivenParams() : m_arrRecords(&CGMovieDrivenParams::Compare, 32) {}

int CGMovieDrivenParams::Compare(const void* pKey, const void* pItem)
{
    const SRecord* a = *static_cast<SRecord* const*>(pKey);
    const SRecord* b = *static_cast<SRecord* const*>(pItem);
    // Targets order by address, and only records of the same target go on to compare names.
    const auto ta = reinterpret_cast<std::uintptr_t>(a->m_pTarget);
    const auto tb = reinterpret_cast<std::uintptr_t>(b->m_pTarget);
    if (ta != tb)
        return ta < tb ? -1 : 1;
    return a->m_strName.Compare(b->m_strName);
}

void CGMovieDrivenParams::ResetStarts()
{
    for (SRecord* pRecord : m_arrRecords)
        pRecord->m_fEarliestStart = NO_START;
}

CGMovieDrivenParams::SRecord* CGMovieDrivenParams::Find(CGControlable* pTarget, LPCWSTR pszName) const
{
    // A key record that holds no reference: only its target's identity and its name are compared.
    SRecord key(nullptr, pszName, 0.0f);
    // The key was built with a null target, so it took no reference. The target is set only for
    // the lookup and cleared again, so the key's destructor has nothing to release.
    key.m_pTarget = pTarget;
    const SRecord* pKey = &key;
    const int nIndex = m_arrRecords.Find(&pKey);
    key.m_pTarget = nullptr;
    return m_arrRecords.GetAt(nIndex);
}

bool CGMovieDrivenParams::Insert(CGControlable* pTarget, LPCWSTR pszName, float fStart)
{
    SRecord* pRecord = new (std::nothrow) SRecord(pTarget, pszName, fStart);
    if (!pRecord)
        return false;
    const int nIndex = m_arrRecords.InsertSorted(pRecord);
    // A negative index, or a slot holding another record for the same pair, means the new record
    // did not go in. Deleting it releases the reference its constructor took.
    if (nIndex < 0 || m_arrRecords.GetAt(nIndex) != pRecord)
    {
        delete pRecord;
        return false;
    }
    return true;
}

void CGMovieDrivenParams::Clear()
{
    m_arrRecords.DeleteAndFree();
}

} // namespace GE20
