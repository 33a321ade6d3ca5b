/*
 * Type-checked stores for hand-written SetParam bodies: a Color value is packed to ARGB, and a
 * Flags or Int value is stored as its raw bits.
 */
#include "core/EditParamSetters.h"

namespace GE20
{

bool GEParam_SetColor(const CEditParamValue& value, DWORD& dwMember)
{
    if (value.m_nType != EGParamType_Color)
        return false;
    dwMember = value.GetColorARGB();
    return true;
}

bool GEParam_SetFlagWord(const CEditParamValue& value, DWORD& dwMember)
{
    if (value.m_nType != EGParamType_Flags && value.m_nType != EGParamType_Int)
        return false;
    dwMember = static_cast<DWORD>(value.m_nValue);
    return true;
}

} // namespace GE20
