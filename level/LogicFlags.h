#pragma once
// The logic flags of level objects as the property interface lists them (the flag set of an object's
// m_nFlags and m_nAvailableFlags, and of the masks of logic events), and the conversion of flag words
// stored by old records.

#include "level/EditParamFields.h"
#include "platform/WinTypes.h"

namespace GE20
{

// The 21 named flags, "Enable" 0x4 first, "OnDrop_DontShowModalDialog" 0x200000 last.
const SEditParamFlags& GELevel_GetLogicFlagTable();

// A flag word of an old record has bit 31 set; it reads as (flags & 0x7FFFFF3F) | 0xC0. Any other word
// stays as it is.
DWORD GELevel_ConvertOldLogicFlags(DWORD dwFlags);

} // namespace GE20
