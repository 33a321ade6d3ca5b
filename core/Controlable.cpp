/*
 * Implements two-sided controller bindings. Bind stores a CGControlBinding in the controller and
 * has the target add a CGControllerLink back to it; Unbind, UnbindAll and RemoveBindingAt take
 * both sides down again, while ClearBindings only empties this object's own lists. Tick and
 * ResetControl walk from a target to the controllers that drive it, guarded by a frame stamp and a
 * re-entry flag. SaveBindings and LoadBindings write and read the binding record, and loaded
 * bindings carry no target until an owner resolves them.
 */
#include "core/Controlable.h"

#include <memory>
#include <vector>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{
// A binding or link without a name stands for every name.
bool NameMatches(const CGString& strStored, LPCWSTR pszName)
{
    // An empty stored name matches every name; for example, a binding stored with "" matches a
    // request for "Alpha".
    return strStored.IsEmpty() || GEParams_NameEquals(strStored.GetText(), pszName);
}

// The smallest binding record: version, two empty strings, type.
constexpr int MIN_BINDING_BYTES = 16;
} // namespace

CGControlBinding::~CGControlBinding()
{
    // Drops the one reference the binding holds on its target.
    GERef_Reset(m_pTarget);
}

CGControlable* CGControlBinding::GetObject() const
{
    return GERef_Get(m_pTarget);
}

CGControllerLink::~CGControllerLink()
{
    GERef_Reset(m_pController);
}

CGControlable::CGControlable() = default;

CGControlable::~CGControlable()
{
    ClearBindings();
}

void CGControlable::ClearBindings()
{
    // Each entry leaves its list before it is destroyed: releasing a target or a controller may
    // destroy it, and its destructor may reach back into this object.
    while (m_arrBindings.GetCount() > 0)
        m_arrBindings.DeleteAt(m_arrBindings.GetCount() - 1);
    while (m_arrControllers.GetCount() > 0)
        m_arrControllers.DeleteAt(m_arrControllers.GetCount() - 1);
}

bool CGControlable::SaveBindings(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Writes the list version (1), the count, then each binding with its own version 1.
    bool ok = GERecord_WriteInt(file, 1);
    ok = GERecord_WriteInt(file, m_arrBindings.GetCount()) && ok;
    for (CGControlBinding* pBinding : m_arrBindings)
    {
        // A bound target is written under its id as it is now: renamed since binding, the id kept at
        // binding would name nothing, or another object, when the record is resolved.
        CGString strTargetID(pBinding->m_strTargetID);
        // A placeholder has no target, so it keeps the id it was read with.
        if (pBinding->m_pTarget)
        {
            LPCWSTR pszID = pBinding->m_pTarget->GetControlID();
            strTargetID.Assign(pszID ? pszID : u"");
        }
        // Every write is tried even after an earlier one failed, because the call comes before "&&
        // ok". The answer is false if any write failed, but the remaining fields still reach the
        // file.
        ok = GERecord_WriteInt(file, 1) && ok;
        ok = strTargetID.Write(file) && ok;
        ok = pBinding->m_strParamName.Write(file) && ok;
        ok = GERecord_WriteInt(file, pBinding->m_nType) && ok;
    }
    return ok;
}

bool CGControlable::LoadBindings(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    std::int32_t nCount = 0;
    // The version numbers are read but not checked.
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadInt(file, nCount))
        return false;
    // Rejects a count that cannot fit in the bytes left at 16 bytes per binding, before anything
    // is allocated.
    if (!GERecord_CountFits(file, nCount, MIN_BINDING_BYTES))
        return false;
    // Read the whole list first, so that a bad record adds nothing.
    std::vector<std::unique_ptr<CGControlBinding>> loaded;
    if (nCount > 0)
        loaded.reserve(static_cast<std::size_t>(nCount));
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        auto pBinding = std::make_unique<CGControlBinding>();
        std::int32_t nBindingVersion = 1;
        std::int32_t nType = EGParamType_None;
        // Returning here lets the vector destroy every binding read so far.
        if (!GERecord_ReadInt(file, nBindingVersion) || !pBinding->m_strTargetID.Read(file) ||
            !pBinding->m_strParamName.Read(file) || !GERecord_ReadInt(file, nType))
            return false;
        pBinding->m_nType = nType;
        loaded.push_back(std::move(pBinding));
    }
    // Ownership moves one binding at a time and is released only after Append accepts the pointer,
    // so a refused binding is still destroyed by the vector.
    for (auto& pBinding : loaded)
    {
        if (!m_arrBindings.Append(pBinding.get()))
            return false;
        pBinding.release();
    }
    return true;
}

void CGControlable::ResetControl()
{
    // Stops a cycle of controllers: when A drives B and B drives A, the reset that comes back to A
    // returns here.
    if (m_blResetting)
        return;
    m_blResetting = true;
    for (int i = 0; i < m_arrControllers.GetCount(); ++i)
    {
        CGControllerLink* pLink = m_arrControllers.GetAt(i);
        CGControlable* pController = GERef_Get(pLink->m_pController);
        if (pController)
        {
            pController->ResetControl();
            // GERef_Get added a reference for this call; it is given back once the controller's
            // reset is done.
            pController->Release();
        }
    }
    m_blResetting = false;
}

bool CGControlable::IsControllableParam(LPCWSTR)
{
    return false;
}

bool CGControlable::AcceptsParamType(int)
{
    return false;
}

float* CGControlable::GetParamPtr(LPCWSTR)
{
    return nullptr;
}

GEParamSetterFunc CGControlable::GetParamSetter(LPCWSTR)
{
    return nullptr;
}

bool CGControlable::HasBinding(CGControlable* pTarget, LPCWSTR pszName)
{
    for (const CGControlBinding* pBinding : m_arrBindings)
    {
        // Targets are compared by pointer, so a null target matches placeholders.
        if (pBinding->m_pTarget == pTarget && NameMatches(pBinding->m_strParamName, pszName))
            return true;
    }
    return false;
}

int CGControlable::GetBindingCount()
{
    return m_arrBindings.GetCount();
}

CGControlable* CGControlable::GetBinding(int nIndex, CGString& strName)
{
    const CGControlBinding* pBinding = m_arrBindings.GetAt(nIndex);
    if (!pBinding)
        return nullptr;
    strName.Assign(pBinding->m_strParamName);
    return pBinding->GetObject();
}

bool CGControlable::Bind(CGControlable* pTarget, LPCWSTR pszName)
{
    if (!pTarget || !pszName)
        return false;
    // The target reports the type and the controller decides whether to accept it; a refusal
    // returns before anything is created.
    const int nType = pTarget->GetParamType(pszName);
    if (!AcceptsParamType(nType))
        return false;

    auto pBinding = std::make_unique<CGControlBinding>();
    GERef_Set(pBinding->m_pTarget, pTarget);
    LPCWSTR pszID = pTarget->GetControlID();
    pBinding->m_strTargetID.Assign(pszID ? pszID : u"");
    pBinding->m_strParamName.Assign(pszName);
    pBinding->m_nType = nType;
    pBinding->m_pValue = pTarget->GetParamPtr(pszName);
    pBinding->m_pfnSetter = pTarget->GetParamSetter(pszName);

    // The back-link is made first. If Append then fails, the link is taken back and the unique_ptr
    // destroys the binding, which releases the target.
    if (!pTarget->AddController(this, pszName))
        return false;
    if (!m_arrBindings.Append(pBinding.get()))
    {
        pTarget->RemoveController(this, pszName);
        return false;
    }
    pBinding.release();
    return true;
}

bool CGControlable::Unbind(CGControlable* pTarget, LPCWSTR pszName)
{
    if (!pTarget || !pszName)
        return false;
    // The target stays alive until the walk ends, whatever the bindings held.
    pTarget->AddRef();
    for (int i = m_arrBindings.GetCount() - 1; i >= 0; --i)
    {
        const CGControlBinding* pBinding = m_arrBindings.GetAt(i);
        if (!pBinding || pBinding->m_pTarget != pTarget || !NameMatches(pBinding->m_strParamName, pszName))
            continue;
        // The caller's name is passed on, so every link under a matching name goes, not only one.
        pTarget->RemoveController(this, pszName);
        m_arrBindings.DeleteAt(i);
        // Deleting a binding releases a reference, and code run by that release may shrink the
        // list; the clamp keeps i within the new count before the next step down.
        if (i > m_arrBindings.GetCount())
            i = m_arrBindings.GetCount();
    }
    pTarget->Release();
    return true;
}

bool CGControlable::UnbindAll(CGControlable* pTarget)
{
    if (!pTarget)
        return false;
    pTarget->AddRef();
    for (int i = m_arrBindings.GetCount() - 1; i >= 0; --i)
    {
        const CGControlBinding* pBinding = m_arrBindings.GetAt(i);
        if (!pBinding || pBinding->m_pTarget != pTarget)
            continue;
        // Each binding's own name is used, so a binding to "Alpha" removes the target's links
        // under "Alpha" and any unnamed links.
        pTarget->RemoveController(this, pBinding->m_strParamName.GetText());
        m_arrBindings.DeleteAt(i);
        if (i > m_arrBindings.GetCount())
            i = m_arrBindings.GetCount();
    }
    pTarget->Release();
    return true;
}

bool CGControlable::AddController(CGControlable* pController, LPCWSTR pszName)
{
    if (!pController || !pszName)
        return false;
    auto pLink = std::make_unique<CGControllerLink>();
    GERef_Set(pLink->m_pController, pController);
    pLink->m_strParamName.Assign(pszName);
    if (!m_arrControllers.Append(pLink.get()))
        return false;
    pLink.release();
    return true;
}

bool CGControlable::RemoveController(CGControlable* pController, LPCWSTR pszName)
{
    if (!pController || !pszName)
        return false;
    pController->AddRef();
    for (int i = m_arrControllers.GetCount() - 1; i >= 0; --i)
    {
        const CGControllerLink* pLink = m_arrControllers.GetAt(i);
        if (!pLink || pLink->m_pController != pController || !NameMatches(pLink->m_strParamName, pszName))
            continue;
        m_arrControllers.DeleteAt(i);
        // The same clamp as in Unbind, because deleting a link releases its controller.
        if (i > m_arrControllers.GetCount())
            i = m_arrControllers.GetCount();
    }
    pController->Release();
    return true;
}

int CGControlable::GetControllerCount()
{
    return m_arrControllers.GetCount();
}

CGControlable* CGControlable::GetController(int nIndex, CGString& strName)
{
    const CGControllerLink* pLink = m_arrControllers.GetAt(nIndex);
    if (!pLink)
        return nullptr;
    strName.Assign(pLink->m_strParamName);
    return GERef_Get(pLink->m_pController);
}

bool CGControlable::Tick(int nStamp, float fDeltaTime)
{
    // m_nLastTickStamp starts at -1, so a first tick with stamp 0 goes ahead. A second call with
    // the same stamp, say 5 and then 5, answers false.
    if (nStamp == m_nLastTickStamp)
        return false;
    m_nLastTickStamp = nStamp;
    for (int i = 0; i < m_arrControllers.GetCount(); ++i)
    {
        const CGControllerLink* pLink = m_arrControllers.GetAt(i);
        CGControlable* pController = pLink ? GERef_Get(pLink->m_pController) : nullptr;
        if (pController)
        {
            // A controller that drives several targets is reached once per target, and its own
            // stamp makes only the first of those ticks do anything.
            pController->Tick(nStamp, fDeltaTime);
            pController->Release();
        }
    }
    return true;
}

bool CGControlable::RemoveBindingAt(int nIndex)
{
    const CGControlBinding* pBinding = m_arrBindings.GetAt(nIndex);
    if (!pBinding)
        return false;
    CGControlable* pTarget = GERef_Get(pBinding->m_pTarget);
    CGString strName(pBinding->m_strParamName);
    m_arrBindings.DeleteAt(nIndex);
    if (pTarget)
    {
        // Every binding has one back-link: the last link of this controller under that name goes.
        TGOwnArray<CGControllerLink>& arrLinks = pTarget->m_arrControllers;
        // Walks from the last link and deletes only one of them, unlike RemoveController. Names
        // are compared directly, so an unnamed link matches only an empty name.
        for (int i = arrLinks.GetCount() - 1; i >= 0; --i)
        {
            const CGControllerLink* pLink = arrLinks.GetAt(i);
            if (pLink->m_pController == this &&
                GEParams_NameEquals(pLink->m_strParamName.GetText(), strName.GetText()))
            {
                arrLinks.DeleteAt(i);
                break;
            }
        }
        pTarget->Release();
    }
    return true;
}

} // namespace GE20
