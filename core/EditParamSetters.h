#pragma once
// For properties a class sets by hand in its SetParam: each stores the value into the member and
// answers true when the value's type code is one the member takes; otherwise false and the member is
// untouched.

#include "core/EditParamValue.h"
#include "platform/WinTypes.h"

namespace GE20
{

// A colour: Color, kept as packed ARGB.
bool GEParam_SetColor(const CEditParamValue& value, DWORD& dwMember);
// A flag word: Flags from the property editor, or Int from a script.
bool GEParam_SetFlagWord(const CEditParamValue& value, DWORD& dwMember);

} // namespace GE20
