// The chunk's property table (the time markers as an array, the camera as a linked object) and its
// controllable camera property.

#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/MovieViewport.h"

namespace GE20
{

namespace
{

// These are the indices of s_Entries and must follow its order.
enum EEntry
{
    EEntry_Group,
    EEntry_Markers,
    EEntry_Viewport,
};

const SEditParamEntry s_Entries[] = {
    {u"Movie chunk", EGParamType_GroupBegin, nullptr},
    {u"m_arrTimeMarkers", EGParamType_Array, u"Time markers"},
    {u"m_pMovieViewport", EGParamType_ObjectLink, u"Viewport"},
    {u"__Movie chunk", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

bool IsMarkers(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_Markers;
}

bool IsViewport(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_Viewport;
}

} // namespace

int CGMovieChunk::GetCLSID()
{
    return EGMovieCLSID_Chunk;
}

GE_PARAM_LIST_IMPL(CGMovieChunk, IGMovieLayerCAPI, s_Table);

bool CGMovieChunk::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Every name in the table is refused, the group names included. The markers change only
    // through the array methods, and the camera only through its setter. Any other name goes to
    // the base.
    if (s_Table.IndexOf(pszName) >= 0)
        return false;
    return IGMovieLayerCAPI::SetParam(pszName, value);
}

bool CGMovieChunk::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Only the camera is answered here; the marker array and group names go to the base.
    if (IsViewport(pszName))
    {
        value.SetObjectLink(m_pViewport);
        return true;
    }
    return IGMovieLayerCAPI::GetParam(pszName, value);
}

CEditParams* CGMovieChunk::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

EGParamType CGMovieChunk::GetArrayElementType(LPCWSTR pszName)
{
    return IsMarkers(pszName) ? EGParamType_Float : IGMovieLayerCAPI::GetArrayElementType(pszName);
}

int CGMovieChunk::GetArraySize(LPCWSTR pszName)
{
    return IsMarkers(pszName) ? m_markers.GetCount() : IGMovieLayerCAPI::GetArraySize(pszName);
}

bool CGMovieChunk::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    if (!IsMarkers(pszName))
        return IGMovieLayerCAPI::SetArrayElement(pszName, nIndex, value);
    // A value that is not a float is refused before the marker is touched. The index check is left
    // to SetAt.
    return value.m_nType == EGParamType_Float && m_markers.SetAt(nIndex, value.m_fValue);
}

bool CGMovieChunk::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsMarkers(pszName))
        return IGMovieLayerCAPI::GetArrayElement(pszName, nIndex, value);
    // Out-of-range indices are refused here, before GetAt is reached.
    if (nIndex < 0 || nIndex >= m_markers.GetCount())
        return false;
    value.SetFloat(m_markers.GetAt(nIndex));
    return true;
}

int CGMovieChunk::FindArrayValue(LPCWSTR pszName, const CEditParamValue& value)
{
    if (!IsMarkers(pszName))
        return IGMovieLayerCAPI::FindArrayValue(pszName, value);
    // A value that is not a float finds nothing and gives -1.
    return value.m_nType == EGParamType_Float ? m_markers.Find(value.m_fValue) : -1;
}

int CGMovieChunk::AddArrayElement(LPCWSTR pszName)
{
    // The new marker is at 0 seconds and stays unsorted until OnParamsChanged.
    return IsMarkers(pszName) ? m_markers.Add(0.0f) : IGMovieLayerCAPI::AddArrayElement(pszName);
}

bool CGMovieChunk::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    return IsMarkers(pszName) ? m_markers.RemoveAt(nIndex)
                              : IGMovieLayerCAPI::RemoveArrayElement(pszName, nIndex);
}

bool CGMovieChunk::ClearArray(LPCWSTR pszName)
{
    if (!IsMarkers(pszName))
        return IGMovieLayerCAPI::ClearArray(pszName);
    m_markers.Clear();
    return true;
}

void CGMovieChunk::OnParamsChanged()
{
    m_markers.Sort();
}

bool CGMovieChunk::IsControllableParam(LPCWSTR pszName)
{
    return IsViewport(pszName);
}

GEParamSetterFunc CGMovieChunk::GetParamSetter(LPCWSTR pszName)
{
    // Every other name gets no setter, matching IsControllableParam.
    return IsViewport(pszName) ? &CGMovieChunk::SetViewportParam : nullptr;
}

void CGMovieChunk::SetViewportParam(void* pObject, const void* pValue)
{
    auto* pChunk = static_cast<CGMovieChunk*>(pObject);
    const auto* pCamera = static_cast<const CGMovieViewport*>(pValue);
    // The driven camera's values are copied into the chunk's own camera; the camera object itself
    // is not replaced. Nothing happens without a chunk camera or a value.
    if (pChunk && pChunk->m_pViewport && pCamera)
        pChunk->m_pViewport->CopyCamera(*pCamera);
}

} // namespace GE20
