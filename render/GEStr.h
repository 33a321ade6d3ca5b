#pragma once
// Owned copies of wide texts, as the texture and effect caches keep their file names.

#include "platform/WinTypes.h"

namespace GE20
{

// A new buffer holding a copy of the text, with room for 4 more units than its length (the terminator
// among them); null for null or when memory runs out. Free it with GEStr_Free.
WCHAR* GEStr_Duplicate(const WCHAR* pszText);
void GEStr_Free(WCHAR* pszText);

} // namespace GE20
