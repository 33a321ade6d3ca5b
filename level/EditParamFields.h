#pragma once
// Property binding by field. A class answers, for each name of its property list, which of its
// members holds the property and how an editor sees it (SEditParamField: an int, an enumeration with
// its table, a flag set with its table, a float, an angle, a bool, a string, a file name, a vector or
// a help text). TGEditParamFields then serves the value, enumeration, flag and type-tag slots of the
// property interface for every bound property of every class in the chain at once, so that a class
// lists its fields once instead of answering each slot by hand.
//
// The value rules are those of every engine property: SetParam stores a value only when its type code
// is the one the field needs (Int for ints, enumerations and flag sets; Float for floats and angles;
// Bool; String, and for a file name also FileName; Vector3) and answers true; another type code
// answers false and changes nothing. GetParam reports enumerations and flag sets as Int. Angles are
// kept in radians and edited in degrees.

#include "core/EditParams.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

// Degrees entered in property tables to radians, and back.
constexpr float GE_PARAM_DEG_TO_RAD = 0.017453292f;
constexpr float GE_PARAM_RAD_TO_DEG = 57.29578f;

// An enumeration: n names and n values in listing order (the values need not be sorted).
struct SEditParamEnum
{
    int nCount;
    const LPCWSTR* pszNames;
    const int* pnValues;
};

// A flag set: n names and n bit values in listing order.
struct SEditParamFlags
{
    int nCount;
    const LPCWSTR* pszNames;
    const DWORD* pdwValues;
};

// A flag word of unsigned bits as the field bindings see it (ints and unsigned ints of one size share
// their storage).
inline int& GEParams_FlagWord(DWORD& dwFlags)
{
    return reinterpret_cast<int&>(dwFlags);
}

template <int N> constexpr SEditParamEnum GEParams_MakeEnum(const LPCWSTR (&names)[N], const int (&values)[N])
{
    return {N, names, values};
}

template <int N>
constexpr SEditParamFlags GEParams_MakeFlags(const LPCWSTR (&names)[N], const DWORD (&values)[N])
{
    return {N, names, values};
}

enum class EGParamFieldKind
{
    None,
    Int,
    Enum,
    Flags,
    Float,
    Angle,
    Bool,
    String,
    FileName,
    Vector3,
    HelpText,
};

// A property's field, made by the static makers below; a default one is bound to nothing.
struct SEditParamField
{
    EGParamFieldKind nKind = EGParamFieldKind::None;
    void* pField = nullptr;
    const SEditParamEnum* pEnum = nullptr;
    const SEditParamFlags* pFlags = nullptr;
    // The tag GetParamTypeName gives the property (what a string names, such as an object ID).
    LPCWSTR pszTypeTag = nullptr;
    // File names: the file-dialog filter list (NUL-separated, ending in a double NUL) and its bytes.
    const WCHAR* pszFilter = nullptr;
    int nFilterBytes = 0;
    // Help texts: the read-only text.
    LPCWSTR pszHelpText = nullptr;

    static SEditParamField Int(int& nField);
    static SEditParamField Enum(int& nField, const SEditParamEnum& table);
    static SEditParamField Flags(int& nField, const SEditParamFlags& table);
    // A flag word kept unsigned (ints and unsigned ints of one size share their storage).
    static SEditParamField Flags(DWORD& dwField, const SEditParamFlags& table);
    static SEditParamField Float(float& fField);
    // Radians in the field, degrees in the property interface.
    static SEditParamField Angle(float& fField);
    static SEditParamField Bool(bool& blField);
    static SEditParamField String(CGString& strField, LPCWSTR pszTypeTag = nullptr);
    template <int N> static SEditParamField FileName(CGString& strField, const WCHAR (&filter)[N])
    {
        SEditParamField field = String(strField);
        field.nKind = EGParamFieldKind::FileName;
        field.pszFilter = filter;
        field.nFilterBytes = static_cast<int>(sizeof filter);
        return field;
    }
    static SEditParamField Vector3(CGVector3& vField);
    static SEditParamField HelpText(LPCWSTR pszText);

    bool IsBound() const { return nKind != EGParamFieldKind::None; }
    // The property interface's SetParam and GetParam on the field (see the value rules above). A help
    // text is read only: setting it answers false.
    bool Set(const CEditParamValue& value) const;
    bool Get(CEditParamValue& value) const;
};

// Serves the slots of the property interface that SEditParamField describes, for the names that
// FindField binds; every other name goes to CBase. The property list itself (names, types and labels)
// stays the class's table (GE_PARAM_LIST_IMPL).
template <class CBase> class TGEditParamFields : public CBase
{
public:
    using CBase::CBase;

    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override
    {
        const SEditParamField field = FindField(pszName);
        return field.IsBound() ? field.Set(value) : CBase::SetParam(pszName, value);
    }
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override
    {
        const SEditParamField field = FindField(pszName);
        return field.IsBound() ? field.Get(value) : CBase::GetParam(pszName, value);
    }
    LPCWSTR GetParamTypeName(LPCWSTR pszName) override
    {
        const SEditParamField field = FindField(pszName);
        return field.pszTypeTag ? field.pszTypeTag : CBase::GetParamTypeName(pszName);
    }

    int GetEnumCount(LPCWSTR pszName) override
    {
        const SEditParamEnum* pEnum = FindField(pszName).pEnum;
        return pEnum ? pEnum->nCount : CBase::GetEnumCount(pszName);
    }
    int GetEnumValueType(LPCWSTR pszName) override
    {
        return FindField(pszName).pEnum ? EGParamType_Int : CBase::GetEnumValueType(pszName);
    }
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override
    {
        const SEditParamEnum* pEnum = FindField(pszName).pEnum;
        return pEnum ? pEnum->pszNames : CBase::GetEnumNames(pszName);
    }
    const int* GetEnumValues(LPCWSTR pszName) override
    {
        const SEditParamEnum* pEnum = FindField(pszName).pEnum;
        return pEnum ? pEnum->pnValues : CBase::GetEnumValues(pszName);
    }
    int GetFlagCount(LPCWSTR pszName) override
    {
        const SEditParamFlags* pFlags = FindField(pszName).pFlags;
        return pFlags ? pFlags->nCount : CBase::GetFlagCount(pszName);
    }
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override
    {
        const SEditParamFlags* pFlags = FindField(pszName).pFlags;
        return pFlags ? pFlags->pszNames : CBase::GetFlagNames(pszName);
    }
    const DWORD* GetFlagValues(LPCWSTR pszName) override
    {
        const SEditParamFlags* pFlags = FindField(pszName).pFlags;
        return pFlags ? pFlags->pdwValues : CBase::GetFlagValues(pszName);
    }

protected:
    // The field of one of this class's properties; unbound for any other name. A class answers for its
    // own names and passes the others to its base class's FindField.
    virtual SEditParamField FindField(LPCWSTR pszName) { return {}; }
};

} // namespace GE20
