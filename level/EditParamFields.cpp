/*
 * Builds SEditParamField bindings and moves values between a bound field and a CEditParamValue.
 * Each maker stores the field's kind and address, plus its table, type tag, filter or help text
 * where the kind has one. Set and Get then switch on the kind and cast the stored address back to
 * its real type. Keeping the kind and the pointer in step is therefore the whole contract: a field
 * made by one maker is only ever read through the cast for its own kind.
 */
#include "level/EditParamFields.h"

namespace GE20
{

namespace
{
// The other members keep their defaults (null pointers, zero filter bytes), so each maker only
// adds what its kind uses.
SEditParamField Make(EGParamFieldKind nKind, void* pField)
{
    SEditParamField field;
    field.nKind = nKind;
    field.pField = pField;
    return field;
}
} // namespace

SEditParamField SEditParamField::Int(int& nField)
{
    return Make(EGParamFieldKind::Int, &nField);
}

SEditParamField SEditParamField::Enum(int& nField, const SEditParamEnum& table)
{
    SEditParamField field = Make(EGParamFieldKind::Enum, &nField);
    field.pEnum = &table;
    return field;
}

SEditParamField SEditParamField::Flags(int& nField, const SEditParamFlags& table)
{
    SEditParamField field = Make(EGParamFieldKind::Flags, &nField);
    field.pFlags = &table;
    return field;
}

SEditParamField SEditParamField::Flags(DWORD& dwField, const SEditParamFlags& table)
{
    // The unsigned word is bound through an int reference, so Set and Get treat it with the Int
    // cases; a word with all bits set reads back as -1.
    return Flags(reinterpret_cast<int&>(dwField), table);
}

SEditParamField SEditParamField::Float(float& fField)
{
    return Make(EGParamFieldKind::Float, &fField);
}

SEditParamField SEditParamField::Angle(float& fField)
{
    return Make(EGParamFieldKind::Angle, &fField);
}

SEditParamField SEditParamField::Bool(bool& blField)
{
    return Make(EGParamFieldKind::Bool, &blField);
}

SEditParamField SEditParamField::String(CGString& strField, LPCWSTR pszTypeTag)
{
    SEditParamField field = Make(EGParamFieldKind::String, &strField);
    field.pszTypeTag = pszTypeTag;
    return field;
}

SEditParamField SEditParamField::Vector3(CGVector3& vField)
{
    return Make(EGParamFieldKind::Vector3, &vField);
}

SEditParamField SEditParamField::HelpText(LPCWSTR pszText)
{
    SEditParamField field = Make(EGParamFieldKind::HelpText, nullptr);
    field.pszHelpText = pszText;
    return field;
}

bool SEditParamField::Set(const CEditParamValue& value) const
{
    switch (nKind)
    {
    case EGParamFieldKind::Int:
    // An enumeration or flag field takes any int; the value is not checked against its table.
    case EGParamFieldKind::Enum:
    case EGParamFieldKind::Flags:
        if (value.m_nType != EGParamType_Int)
            return false;
        *static_cast<int*>(pField) = value.m_nValue;
        return true;
    case EGParamFieldKind::Float:
    case EGParamFieldKind::Angle:
        if (value.m_nType != EGParamType_Float)
            return false;
        *static_cast<float*>(pField) =
            nKind == EGParamFieldKind::Angle ? value.m_fValue * GE_PARAM_DEG_TO_RAD : value.m_fValue;
        return true;
    case EGParamFieldKind::Bool:
        if (value.m_nType != EGParamType_Bool)
            return false;
        *static_cast<bool*>(pField) = value.m_blValue;
        return true;
    case EGParamFieldKind::String:
    case EGParamFieldKind::FileName:
        // A plain string field accepts only String; a file-name field accepts String or FileName.
        if (value.m_nType != EGParamType_String &&
            !(nKind == EGParamFieldKind::FileName && value.m_nType == EGParamType_FileName))
            return false;
        static_cast<CGString*>(pField)->Assign(value.GetString());
        return true;
    case EGParamFieldKind::Vector3:
        if (value.m_nType != EGParamType_Vector3)
            return false;
        *static_cast<CGVector3*>(pField) = value.m_vVector3;
        return true;
    case EGParamFieldKind::HelpText:
    case EGParamFieldKind::None:
        // Help texts and unbound fields fall through to false and change nothing.
        break;
    }
    return false;
}

bool SEditParamField::Get(CEditParamValue& value) const
{
    switch (nKind)
    {
    case EGParamFieldKind::Int:
    case EGParamFieldKind::Enum:
    case EGParamFieldKind::Flags:
        value.SetInt(*static_cast<const int*>(pField));
        return true;
    case EGParamFieldKind::Float:
        value.SetFloat(*static_cast<const float*>(pField));
        return true;
    case EGParamFieldKind::Angle:
        // Radians are turned back into degrees: 1.5708 reads as about 90.
        value.SetFloat(*static_cast<const float*>(pField) * GE_PARAM_RAD_TO_DEG);
        return true;
    case EGParamFieldKind::Bool:
        value.SetBool(*static_cast<const bool*>(pField));
        return true;
    case EGParamFieldKind::String:
        value.SetString(static_cast<const CGString*>(pField)->GetText());
        return true;
    case EGParamFieldKind::FileName:
        // This passes along the filter list and its byte count that the FileName maker stored.
        value.SetFileName(static_cast<const CGString*>(pField)->GetText(), pszFilter, nFilterBytes);
        return true;
    case EGParamFieldKind::Vector3:
        value.SetVector3(*static_cast<const CGVector3*>(pField));
        return true;
    case EGParamFieldKind::HelpText:
        value.SetHelpText(pszHelpText);
        return true;
    case EGParamFieldKind::None:
        break;
    }
    return false;
}

} // namespace GE20
