#pragma once
// Object IDs are often built from a stem and a suffix (obj_key_1, key_sil, key_icon); the automatic
// replace and inventory events find their objects through the stem.

#include "core/GString.h"

namespace GE20
{

// The text before the last underscore of the ID; with bCutPrefix, only the part of that text after its
// own last underscore. An ID without underscore is its own stem; a null ID gives an empty stem. The
// stem of a_b_c_d is a_b_c, or c with the prefix cut.
CGString GELevel_GetObjectIDStem(const WCHAR* pszID, bool bCutPrefix);

} // namespace GE20
