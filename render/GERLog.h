#pragma once
// The renderer's log lines for results of graphics calls: a format whose one %s takes the result's
// name ("D3DERR_DEVICELOST") or its one-line description.

#include "platform/WinTypes.h"

namespace GE20
{

const WCHAR* GERLog_GetHrName(HRESULT hr);
const WCHAR* GERLog_GetHrDescription(HRESULT hr);

// One line: the format with the result's name.
void GERLog_HrName(const WCHAR* pszFormat, HRESULT hr);
// One line: the format with the result's description.
void GERLog_HrDesc(const WCHAR* pszFormat, HRESULT hr);
// The "hr lines": the same format twice, first with the name, then with the description.
void GERLog_HrLines(const WCHAR* pszFormat, HRESULT hr);

} // namespace GE20
