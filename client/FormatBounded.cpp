/*
 * Formats wide text into a bounded buffer, measuring the full length first so that a cut text is
 * reported rather than passed off as whole.
 */
#include "client/FormatBounded.h"

#include <cstdarg>

#include "platform/WinText.h"

namespace
{

constexpr std::size_t kMaxUnits = 2147483647;

} // namespace

HRESULT FormatBounded(WCHAR* buffer, std::size_t size, const WCHAR* format, ...)
{
    if (size == 0 || size > kMaxUnits || !buffer)
        return E_INVALIDARG;
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses its own copy of the arguments, so args still starts at the first
    // argument for the real write.
    va_copy(measure, args);
    const int needed = _vscwprintf(format, measure);
    va_end(measure);
    vswprintf_s(buffer, size, format, args);
    va_end(args);
    // For example, size 5 and a 7-unit text give needed 7 > 4, so unit 4 becomes 0 and the cut is
    // answered.
    if (needed < 0 || static_cast<std::size_t>(needed) > size - 1)
    {
        buffer[size - 1] = 0;
        return STRSAFE_E_INSUFFICIENT_BUFFER;
    }
    return S_OK;
}
