/*
 * Keeps a list of heap-allocated entries, each pairing a particle system with a position, a name
 * and a keep flag. Each entry holds one reference to its system from construction until deletion.
 * WithSystem takes an extra temporary reference around each per-entry call, so the system stays
 * valid for the duration of that call. Updates walk the list backward so that entries can be
 * removed during the same pass.
 */
#include "anim/GPosPSList.h"

#include <new>

#include "core/GMatrix.h"
#include "render/GERenderer.h"

namespace GE20
{

CGPosPSList::SEntry::SEntry(const CGVector3& vPosition, CParticleSystem* pPS, bool blKeepEntry)
    : vPos(vPosition), blKeep(blKeepEntry), pSystem(pPS)
{
    // This is the entry's own reference. pPS must be non-null, which Add checks before
    // constructing the entry.
    pSystem->AddRef();
}

CGPosPSList::SEntry::~SEntry()
{
    // Releases the reference taken in the constructor; this runs when the owning array deletes the
    // entry.
    GERef_Reset(pSystem);
}

template <class F> void CGPosPSList::WithSystem(SEntry* pEntry, F fn) const
{
    CParticleSystem* pSystem = pEntry ? GERef_Get(pEntry->pSystem) : nullptr;
    if (!pSystem)
        return;
    fn(*pSystem, *pEntry);
    // Balances the reference that GERef_Get added above.
    pSystem->Release();
}

bool CGPosPSList::Add(const CGVector3& vPos, CParticleSystem* pSystem, const WCHAR* pszName, bool blKeep)
{
    if (!pSystem)
        return false;
    auto* pEntry = new (std::nothrow) SEntry(vPos, pSystem, blKeep);
    if (!pEntry)
        return false;
    if (pszName)
        pEntry->strName.Assign(pszName);
    // If the append fails the entry is deleted here, which also drops its reference to the system.
    if (!m_arrEntries.Append(pEntry))
    {
        delete pEntry;
        return false;
    }
    return true;
}

void CGPosPSList::ResetAll()
{
    for (SEntry* pEntry : m_arrEntries)
        WithSystem(pEntry, [](CParticleSystem& system, SEntry&) { system.Reset(); });
}

void CGPosPSList::UpdateAll(float fDt)
{
    // Walking from the last index down means RemoveAt(i) only shifts entries that have already
    // been visited.
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        bool blDrop = false;
        WithSystem(m_arrEntries.GetAt(i),
                   [&](CParticleSystem& system, SEntry& entry)
                   {
                       system.Update(fDt);
                       // The drop decision is made inside the callback but acted on after it, so
                       // the entry is deleted only once WithSystem has released its temporary
                       // reference.
                       blDrop = !system.IsAlive() && !entry.blKeep;
                   });
        if (blDrop)
            RemoveAt(i);
    }
}

void CGPosPSList::RenderAll(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return;
    for (SEntry* pEntry : m_arrEntries)
    {
        WithSystem(pEntry,
                   [pRenderer](CParticleSystem& system, SEntry& entry)
                   {
                       // Push and pop bracket each entry so that its translation does not carry
                       // over to the next system.
                       pRenderer->PushWorldMatrix();
                       CGMatrix4 mtxTranslation;
                       mtxTranslation.SetTranslationVec(entry.vPos);
                       pRenderer->MultiplyWorldMatrix(mtxTranslation);
                       system.Render();
                       pRenderer->PopWorldMatrix();
                   });
    }
}

void CGPosPSList::CreateResources(CGERenderer*, int nKind)
{
    for (SEntry* pEntry : m_arrEntries)
        WithSystem(pEntry, [nKind](CParticleSystem& system, SEntry&) { system.CreateResources(nKind); });
}

void CGPosPSList::ReleaseResources(CGERenderer*, int nKind)
{
    for (SEntry* pEntry : m_arrEntries)
        WithSystem(pEntry, [nKind](CParticleSystem& system, SEntry&) { system.ReleaseResources(nKind); });
}

bool CGPosPSList::SetPos(int nIndex, const CGVector3& vPos)
{
    SEntry* pEntry = m_arrEntries.GetAt(nIndex);
    if (!pEntry)
        return false;
    pEntry->vPos = vPos;
    return true;
}

CGVector3 CGPosPSList::GetPos(int nIndex) const
{
    const SEntry* pEntry = m_arrEntries.GetAt(nIndex);
    return pEntry ? pEntry->vPos : CGVector3();
}

CParticleSystem* CGPosPSList::GetPS(int nIndex) const
{
    const SEntry* pEntry = m_arrEntries.GetAt(nIndex);
    return pEntry ? GERef_Get(pEntry->pSystem) : nullptr;
}

const WCHAR* CGPosPSList::GetName(int nIndex) const
{
    const SEntry* pEntry = m_arrEntries.GetAt(nIndex);
    return pEntry && !pEntry->strName.IsEmpty() ? pEntry->strName.GetText() : nullptr;
}

int CGPosPSList::FindByName(const WCHAR* pszName) const
{
    if (!pszName)
        return -1;
    for (int i = 0; i < m_arrEntries.GetCount(); ++i)
    {
        const SEntry* pEntry = m_arrEntries.GetAt(i);
        if (pEntry->strName.IsEmpty() || pEntry->strName.Compare(pszName) == 0)
            return i;
    }
    return -1;
}

bool CGPosPSList::RemoveAt(int nIndex)
{
    // The array owns its entries, so deleting one runs SEntry's destructor, which releases the
    // system.
    return m_arrEntries.DeleteAt(nIndex);
}

} // namespace GE20
