#pragma once
// Bounded wide formatting with the results of the platform's safe string functions.

#include <cstddef>

#include "platform/WinTypes.h"

// Formats into buffer (size units, terminator included) by the platform's wide-format rules. Size 0
// or above 2147483647: E_INVALIDARG, nothing written. A text of more than size - 1 units, or a format
// error: the text is cut, the unit at size - 1 becomes 0 and STRSAFE_E_INSUFFICIENT_BUFFER is
// answered. Otherwise S_OK.
HRESULT FormatBounded(WCHAR* buffer, std::size_t size, const WCHAR* format, ...);
