#pragma once
// The flag table of the "m_dwFontTextParams" property that every text object offers: the font's text
// parameters, listed as the GUI controls list them.

#include "level/EditParamFields.h"

namespace GE20
{

const SEditParamFlags& GELevel_TextParamFlags();

} // namespace GE20
