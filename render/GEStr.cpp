/*
 * Copies a wide text into a new array of its length plus four units, all four zeroed. GEStr_Free
 * releases such copies with delete[]. A null text yields null.
 */
#include "render/GEStr.h"

#include <cstring>
#include <new>

#include "platform/Utf16.h"

namespace GE20
{

WCHAR* GEStr_Duplicate(const WCHAR* pszText)
{
    if (!pszText)
        return nullptr;
    const std::size_t length = Utf16Length(pszText);
    WCHAR* copy = new (std::nothrow) WCHAR[length + 4];
    if (!copy)
        return nullptr;
    std::memcpy(copy, pszText, length * sizeof(WCHAR));
    for (std::size_t i = length; i < length + 4; ++i)
        copy[i] = 0;
    return copy;
}

void GEStr_Free(WCHAR* pszText)
{
    delete[] pszText;
}

} // namespace GE20
