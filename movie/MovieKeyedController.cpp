/*
 * Keeps the ordered list of keys for keyed movie controllers and exposes it to an editor under the
 * name "m_arrPoints". GetArraySize, GetArrayElement, SetArrayElement, AddArrayElement,
 * InsertArrayElement, RemoveArrayElement, ClearArray and SwapArrayElements handle that name and
 * send every other name to CGMovieParamController. Each change that succeeds ends in
 * OnKeysChanged, or OnKeysSwapped for a swap, so the kind can derive its state again. Keys are
 * created, copied, stored and loaded through the kind's virtual hooks, and SaveKeys and LoadKeys
 * frame them with a count.
 */
#include "movie/MovieKeyedController.h"

#include <algorithm>
#include <memory>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

bool IsPoints(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_arrPoints");
}

// Drops the caller's reference to a key whatever became of it.
struct SKeyReleaser
{
    // Used for keys from CreateKey. The array takes its own reference when it appends, so the
    // creation reference is dropped on every return and the array keeps the key.
    void operator()(CGMovieKey* pKey) const { pKey->Release(); }
};
using TKeyHolder = std::unique_ptr<CGMovieKey, SKeyReleaser>;

} // namespace

bool CGMovieKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, KEY_TIME_ENTRY.pszName))
        return GEMovieParam_SetFloat(value, m_fKeyTime);
    return CEditParams::SetParam(pszName, value);
}

bool CGMovieKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!GEParams_NameEquals(pszName, KEY_TIME_ENTRY.pszName))
        return CEditParams::GetParam(pszName, value);
    value.SetFloat(m_fKeyTime);
    return true;
}

void GEMovieKey_AppendNumber(CGString& str, float fValue)
{
    str.AppendFloat(fValue, 5);
}

void GEMovieKey_AppendVector(CGString& str, const CGVector3& v)
{
    str.AppendChar(u'(');
    GEMovieKey_AppendNumber(str, v.x);
    str.Append(u", ");
    GEMovieKey_AppendNumber(str, v.y);
    str.Append(u", ");
    GEMovieKey_AppendNumber(str, v.z);
    str.AppendChar(u')');
}

CGMovieKeyedController::~CGMovieKeyedController()
{
    // Only releases the keys; OnKeysChanged is not called here.
    ReleaseKeys();
}

bool CGMovieKeyedController::AppendKey(CGMovieKey* pKey)
{
    // When the append fails, no derived state is rebuilt.
    if (!m_arrPoints.AppendRef(pKey))
        return false;
    OnKeysChanged();
    return true;
}

void CGMovieKeyedController::ReleaseKeys()
{
    // Every key's CleanUp runs before its reference is dropped, so the key lets go of what it owns
    // even if it is held elsewhere.
    for (CGMovieKey* pKey : m_arrPoints)
        pKey->CleanUp();
    m_arrPoints.ReleaseAll();
}

bool CGMovieKeyedController::GetBoundValue(EGParamType nType, CEditParamValue& value)
{
    const CGControlBinding* pBinding = GetBindingRecord(0);
    if (!pBinding || !pBinding->m_pTarget)
        return false;
    if (const float* pValue = pBinding->m_pValue)
    {
        // A Vector3 is read from three consecutive floats at the pointer.
        if (nType == EGParamType_Vector3)
            value.SetVector3(CGVector3(pValue[0], pValue[1], pValue[2]));
        else
            value.SetFloat(*pValue);
        return true;
    }
    // A target's answer counts only when its type is the one asked for.
    return pBinding->m_pTarget->GetParam(pBinding->m_strParamName.GetText(), value) && value.m_nType == nType;
}

bool CGMovieKeyedController::SaveKeys(CGFile& file)
{
    // The count is written first, and every key is written even after an earlier write failed.
    bool ok = GERecord_WriteInt(file, m_arrPoints.GetCount());
    for (CGMovieKey* pKey : m_arrPoints)
        ok = SaveKey(file, *pKey) && ok;
    return ok;
}

bool CGMovieKeyedController::LoadKeys(CGFile& file)
{
    std::int32_t nCount = 0;
    // The count is bounded by the bytes left in the file before any memory is reserved.
    if (!GERecord_ReadInt(file, nCount) || !GERecord_CountFits(file, nCount, GetKeyRecordBytes()))
        return false;
    // A negative count reserves nothing more, and the loop below then reads no keys.
    m_arrPoints.Reserve(m_arrPoints.GetCount() + std::max(nCount, 0));
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        TKeyHolder pKey(CreateKey());
        // Derived state is not rebuilt here; the caller does that after loading.
        if (!pKey || !LoadKey(file, *pKey) || !m_arrPoints.AppendRef(pKey.get()))
            return false;
    }
    return true;
}

EGParamType CGMovieKeyedController::GetArrayElementType(LPCWSTR pszName)
{
    return IsPoints(pszName) ? EGParamType_Object : CGMovieParamController::GetArrayElementType(pszName);
}

int CGMovieKeyedController::GetArraySize(LPCWSTR pszName)
{
    return IsPoints(pszName) ? m_arrPoints.GetCount() : CGMovieParamController::GetArraySize(pszName);
}

bool CGMovieKeyedController::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::GetArrayElement(pszName, nIndex, value);
    CGMovieKey* pKey = PeekKey(nIndex);
    if (!pKey)
        return false;
    value.SetObject(pKey);
    return true;
}

bool CGMovieKeyedController::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::SetArrayElement(pszName, nIndex, value);
    CGMovieKey* pKey = PeekKey(nIndex);
    CEditParams* pSource = value.m_nType == EGParamType_Object ? value.m_pObject : nullptr;
    // Only a key of this controller's own key class is accepted as a source.
    if (!pKey || !pSource || pSource->GetCLSID() != GetKeyCLSID())
        return false;
    CopyKeyFrom(*pKey, *pSource);
    OnKeysChanged();
    return true;
}

int CGMovieKeyedController::AddArrayElement(LPCWSTR pszName)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::AddArrayElement(pszName);
    TKeyHolder pKey(CreateKey());
    if (!pKey)
        return -1;
    // Only added keys get InitAddedKey; inserted keys keep CreateKey's defaults.
    InitAddedKey(*pKey);
    if (!m_arrPoints.AppendRef(pKey.get()))
        return -1;
    OnKeysChanged();
    // The new key is last, so its index is count - 1.
    return m_arrPoints.GetCount() - 1;
}

bool CGMovieKeyedController::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::InsertArrayElement(pszName, nIndex);
    // The kind can refuse insertion before any key is created.
    if (!AllowsInsert())
        return false;
    TKeyHolder pKey(CreateKey());
    if (!pKey || !m_arrPoints.InsertAtRef(nIndex, pKey.get()))
        return false;
    OnKeysChanged();
    return true;
}

bool CGMovieKeyedController::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::RemoveArrayElement(pszName, nIndex);
    if (!m_arrPoints.ReleaseAt(nIndex))
        return false;
    OnKeysChanged();
    return true;
}

bool CGMovieKeyedController::ClearArray(LPCWSTR pszName)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::ClearArray(pszName);
    m_arrPoints.ReleaseAll();
    OnKeysChanged();
    return true;
}

bool CGMovieKeyedController::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsPoints(pszName))
        return CGMovieParamController::SwapArrayElements(pszName, nIndex1, nIndex2);
    // Out-of-range indices fail in Swap, and then nothing is re-derived.
    if (!m_arrPoints.Swap(nIndex1, nIndex2))
        return false;
    OnKeysSwapped();
    return true;
}

void CGMovieKeyedController::OnParamsChanged()
{
    OnKeysChanged();
}

} // namespace GE20
