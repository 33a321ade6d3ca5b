/*
 * Routes results of graphics calls to the log: the DirectX error library gives each result's name
 * or description, and GELog_Print puts it into the caller's format.
 */
#include "render/GERLog.h"

#include "core/GLog.h"
#include "platform/DxErr.h"

namespace GE20
{

const WCHAR* GERLog_GetHrName(HRESULT hr)
{
    return DXGetErrorStringW(hr);
}

const WCHAR* GERLog_GetHrDescription(HRESULT hr)
{
    return DXGetErrorDescriptionW(hr);
}

void GERLog_HrName(const WCHAR* pszFormat, HRESULT hr)
{
    GELog_Print(nullptr, pszFormat, DXGetErrorStringW(hr));
}

void GERLog_HrDesc(const WCHAR* pszFormat, HRESULT hr)
{
    GELog_Print(nullptr, pszFormat, DXGetErrorDescriptionW(hr));
}

void GERLog_HrLines(const WCHAR* pszFormat, HRESULT hr)
{
    // The name line comes first, then the description line.
    GERLog_HrName(pszFormat, hr);
    GERLog_HrDesc(pszFormat, hr);
}

} // namespace GE20
