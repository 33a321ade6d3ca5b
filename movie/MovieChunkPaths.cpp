// The chunk's paths: finding objects by control id and binding the controllers to what their
// bindings name.

#include "movie/MovieChunk.h"
#include "movie/MovieLayer.h"
#include "movie/MovieParamController.h"
#include "movie/MovieViewport.h"

namespace GE20
{

namespace
{

// Index of the first backslash of the text, or -1.
int FindBackslash(const WCHAR* pszText)
{
    for (int i = 0; pszText[i]; ++i)
        if (pszText[i] == u'\\')
            return i;
    return -1;
}

// Whether the layer's control id is the container id, a backslash and the first n units of the rest
// (the whole rest when n is negative).
bool IsChildPath(CGMovieLayer* pLayer, const CGString& strContainerID, const WCHAR* pszRest, int n)
{
    CGString strPath(strContainerID);
    strPath.AppendChar(u'\\');
    if (n < 0)
        strPath.Append(pszRest);
    else
    {
        CGString strHead;
        strHead.AssignLeft(pszRest, n);
        strPath.Append(strHead);
    }
    return GEParams_NameEquals(pLayer->GetControlID(), strPath.GetText());
}

} // namespace

CGControlable* CGMovieChunk::FindInContainer(CGMovieLayer* pContainer, const WCHAR* pszRest)
{
    const CGString strContainerID(pContainer->GetControlID());
    const int nSlash = FindBackslash(pszRest);
    const int nChildren = pContainer->GetLayerCount();
    for (int i = 0; i < nChildren; ++i)
    {
        CGMovieLayer* pChild = pContainer->GetLayer(i);
        CGControlable* pFound = nullptr;
        if (nSlash <= 0)
        {
            if (IsChildPath(pChild, strContainerID, pszRest, -1))
                pFound = GERef_Get(pChild);
        }
        else if (pChild->IsContainer() && IsChildPath(pChild, strContainerID, pszRest, nSlash))
            pFound = FindInContainer(pChild, pszRest + nSlash + 1);
        pChild->Release();
        if (pFound)
            return pFound;
    }
    return nullptr;
}

CGControlable* CGMovieChunk::FindByPath(LPCWSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    if (GEParams_NameEquals(pszPath, CONTROL_ID))
        return GERef_Get(this);
    if (CGMovieLayer* pLayer = FindLayer(pszPath))
        return pLayer;
    for (CGMovieParamController* pController : m_arrControllers)
        if (GEParams_NameEquals(pController->GetControlID(), pszPath))
            return GERef_Get(pController);
    if (m_pViewport && GEParams_NameEquals(m_pViewport->GetControlID(), pszPath))
        return GERef_Get(m_pViewport);

    const int nSlash = FindBackslash(pszPath);
    if (nSlash <= 0)
        return nullptr;
    CGString strHead;
    strHead.AssignLeft(pszPath, nSlash);
    for (int i = 0; i < m_layers.GetCount(); ++i)
    {
        CGMovieLayer* pLayer = m_layers.Peek(i);
        if (!pLayer->IsContainer() || !GEParams_NameEquals(pLayer->GetControlID(), strHead.GetText()))
            continue;
        if (CGControlable* pFound = FindInContainer(pLayer, pszPath + nSlash + 1))
            return pFound;
    }
    return nullptr;
}

CGMovieLayer* CGMovieChunk::FindLayer(LPCWSTR pszID)
{
    for (int i = 0; i < m_layers.GetCount(); ++i)
    {
        CGMovieLayer* pLayer = m_layers.Peek(i);
        if (GEParams_NameEquals(pLayer->GetControlID(), pszID))
            return GERef_Get(pLayer);
    }
    return nullptr;
}

bool CGMovieChunk::ResolveBindings()
{
    for (CGMovieParamController* pController : m_arrControllers)
    {
        // Each binding is taken from the front and bound again at the back to what its id names now.
        const int nCount = pController->GetBindingCount();
        for (int i = 0; i < nCount; ++i)
        {
            const CGControlBinding* pBinding = pController->GetBindingRecord(0);
            if (!pBinding)
                break;
            const CGString strTargetID(pBinding->m_strTargetID);
            const CGString strName(pBinding->m_strParamName);
            if (CGControlable* pTarget = FindByPath(strTargetID.GetText()))
            {
                pController->Bind(pTarget, strName.GetText());
                pTarget->Release();
            }
            pController->RemoveBindingAt(0);
        }
    }
    GetLength();
    return true;
}

} // namespace GE20
