/*
 * Caches compiled effects in an array sorted by file name, so Find and Insert bisect with
 * CompareEntries. GetMaterialFx returns a cached effect, or else compiles the file through D3DX.
 * In both cases the cache keeps one reference and the caller gets another. Each entry owns a
 * duplicated name, and RemoveAt releases both the effect and the name. A default-pool release
 * tells every effect the device is lost and empties the cache; a default-pool creation resets
 * whatever effects are cached at that time.
 */
#include "render/FxManager.h"

#include <string>

#include "core/GLog.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
#include "render/GERLog.h"
#include "render/GERResKind.h"
#include "render/GERenderer.h"
#include "render/GEStr.h"

namespace GE20
{

namespace
{

int CompareEntries(const void* key, const void* item)
{
    const auto* a = static_cast<const CFxManager::SEntry*>(key);
    const auto* b = static_cast<const CFxManager::SEntry*>(item);
    // Null names compare as empty, so a null name sorts before any non-empty one.
    return wcscmp(a->pszName ? a->pszName : u"", b->pszName ? b->pszName : u"");
}

// The effect's reference count as it stands (AddRef and Release answer the new count).
ULONG RefCount(ID3DXEffect* pEffect)
{
    // AddRef followed by Release leaves the count unchanged, and Release's answer equals the count
    // before the call.
    pEffect->AddRef();
    return pEffect->Release();
}

} // namespace

CFxManager::CFxManager() : m_arrEntries(16, CompareEntries) {}

CFxManager::~CFxManager()
{
    ReleaseAll();
    m_arrEntries.Free();
}

int CFxManager::Find(const WCHAR* pszName) const
{
    // Only the name takes part in the comparison, so the key's effect can stay null.
    SEntry key{nullptr, const_cast<WCHAR*>(pszName)};
    return pszName ? m_arrEntries.Find(&key) : -1;
}

bool CFxManager::Insert(ID3DXEffect* pEffect, const WCHAR* pszName)
{
    // The name is duplicated first, so every later failure must free the copy. A name that is
    // already present also fails, and the caller's effect is left untouched.
    SEntry entry{pEffect, GEStr_Duplicate(pszName)};
    int index = -1;
    // For a missing name, Search fills index with its sorted position, and InsertAt uses that
    // position so the order is kept.
    if (!entry.pszName || m_arrEntries.Search(&entry, &index) != EGUtilSearch_NotFound ||
        !m_arrEntries.InsertAt(index, entry))
    {
        GEStr_Free(entry.pszName);
        return false;
    }
    return true;
}

void CFxManager::RemoveAt(int i)
{
    const SEntry* address = m_arrEntries.GetItemAddress(i);
    if (!address)
        return;
    // The entry is copied before RemoveAt, because the array shifts the following items over this
    // address.
    const SEntry entry = *address;
    m_arrEntries.RemoveAt(i);
    if (entry.pEffect)
        entry.pEffect->Release();
    GEStr_Free(entry.pszName);
}

ID3DXEffect* CFxManager::GetMaterialFx(const WCHAR* pszName, CGERenderer* pRenderer)
{
    if (!pszName)
        return nullptr;
    const int found = Find(pszName);
    if (found >= 0)
    {
        ID3DXEffect* effect = m_arrEntries.GetItemAddress(found)->pEffect;
        // This is the caller's reference; the cache keeps its own.
        effect->AddRef();
        return effect;
    }
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT hr = D3DXCreateEffectFromFileW(pRenderer ? pRenderer->GetDevice() : nullptr, pszName,
                                                 nullptr, nullptr, 0, nullptr, &effect, &errors);
    // Compiler messages can arrive whatever hr is. They are converted from UTF-8, logged, and the
    // buffer is released in every case.
    if (errors)
    {
        const char* text = static_cast<const char*>(errors->GetBufferPointer());
        if (text && *text)
        {
            const std::u16string wide = Utf8ToUtf16(text);
            GELog_Print(nullptr, u"CFxManager::GetMaterialFx() ->> failed: %s", wide.c_str());
        }
        errors->Release();
    }
    if (SUCCEEDED(hr) && effect)
    {
        // The reference from creation becomes the cache's. If the insert fails, releasing that
        // reference frees the effect.
        if (!Insert(effect, pszName))
        {
            effect->Release();
            return nullptr;
        }
        effect->AddRef();
        GELog_Print(nullptr, u"CFxManager::GetMaterialFx() ->> loading succeded: [%s]", pszName);
        return effect;
    }
    GERLog_HrName(u"CFxManager::GetMaterialFx() ->> failed: hr = %s", hr);
    GERLog_HrDesc(u"CFxManager::GetMaterialFx() ->> hr = %s", hr);
    return nullptr;
}

void CFxManager::OnReleaseResources(int nKind)
{
    if (nKind != EGERResKind_DefaultPool)
        return;
    GELog_Print(nullptr, u"CFxManager::OnReleaseResources()");
    // Walking backward keeps the indices not yet visited valid while entries change.
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        SEntry* entry = m_arrEntries.GetItemAddress(i);
        if (entry->pEffect)
        {
            entry->pEffect->OnLostDevice();
            entry->pEffect->Release();
            entry->pEffect = nullptr;
        }
    }
    // The effects are already released and null here, so ReleaseAll only frees the names.
    ReleaseAll();
    GELog_Print(nullptr, u"CFxManager::OnReleaseResources() ended\n");
}

void CFxManager::OnCreateResources(int nKind)
{
    if (nKind != EGERResKind_DefaultPool)
        return;
    GELog_Print(nullptr, u"CFxManager::OnCreateResources()");
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        ID3DXEffect* effect = m_arrEntries.GetItemAddress(i)->pEffect;
        if (effect)
            effect->OnResetDevice();
    }
    GELog_Print(nullptr, u"CFxManager::OnCreateResources() ended\n");
}

void CFxManager::FreeUnusedEffects()
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        ID3DXEffect* effect = m_arrEntries.GetItemAddress(i)->pEffect;
        // A count of 1 is the cache's own reference, so no caller holds the effect.
        if (!effect || RefCount(effect) <= 1)
            RemoveAt(i);
    }
}

void CFxManager::ReleaseAll()
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
        RemoveAt(i);
}

} // namespace GE20
