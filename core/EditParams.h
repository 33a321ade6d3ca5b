#pragma once
// The property interface that every editable engine class implements. Through it an editor, the
// controllers and the logic's property events list an object's properties by name, ask their types
// and labels, and read or write them through one value record, CEditParamValue.
//
// Each class answers for its own properties and passes every other name (and every index below its
// base's count) to its base class, so that a derived class's list is its base's list followed by its
// own. A class's own list is a group-begin entry named by the group's title, its member entries, and a
// group-end entry named "__" followed by the title. CEditParamTable below serves such a list.

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/EditParamValue.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

// Class-id families: a class id rounded down to a multiple of 0x100 names its family.
enum EGClassFamily : int
{
    EGClassFamily_ParticleSystem = 0x000,
    EGClassFamily_SpriteAnimation = 0x100,
    EGClassFamily_Movie = 0x200,
    EGClassFamily_Geometry = 0x300,
    EGClassFamily_Level = 0x400,
    EGClassFamily_RenderMaterial = 0x500,
    EGClassFamily_Curve = 0x600,
    EGClassFamily_GUI = 0x700,
    EGClassFamily_ChanelData = 0x800,
    EGClassFamily_Sound = 0x900,
};

constexpr int GEParams_GetClassFamily(int nCLSID)
{
    return nCLSID & ~0xFF;
}

// Interface ids of CEditParams::QueryInterface.
enum EGInterfaceID : int
{
    EGInterfaceID_EditParams = 0,
    EGInterfaceID_Controlable = 1,
    EGInterfaceID_TimeFunction = 2,
    EGInterfaceID_ScalarFunction = 3,
};

// Names are compared exactly, unit by unit; a null name matches nothing.
bool GEParams_NameEquals(LPCWSTR pszA, LPCWSTR pszB);

class CEditParams : public CRefCounter
{
public:
    ~CEditParams() override = default;

    virtual int GetCLSID() = 0;
    // The complete object (the most derived one).
    virtual void* GetObjectPtr() = 0;
    // Text shown for the object as an array element; null by default.
    virtual LPCWSTR GetCaption();
    // A new copy with one reference for the caller; null by default.
    virtual CEditParams* Clone();

    // The property list. The root answers 0 entries, null names, type EGParamType_None and, as the
    // display name, the name itself.
    virtual int GetParamCount();
    virtual LPCWSTR GetParamName(int nIndex);
    virtual int GetParamClassID(LPCWSTR pszName);
    virtual LPCWSTR GetParamTypeName(LPCWSTR pszName);
    virtual EGParamType GetParamType(LPCWSTR pszName);
    virtual LPCWSTR GetParamDisplayName(LPCWSTR pszName);
    // Stores a value of the member's own type code and answers true; another type code answers false
    // and changes nothing. The root answers false.
    virtual bool SetParam(LPCWSTR pszName, const CEditParamValue& value);
    // Writes the member's type code and field and answers true; the root answers false.
    virtual bool GetParam(LPCWSTR pszName, CEditParamValue& value);

    // Enumerations (type 12) and flag sets (type 13): n display names and n values in the same order;
    // the tables are not terminated.
    virtual int GetEnumCount(LPCWSTR pszName);
    virtual int GetEnumValueType(LPCWSTR pszName);
    virtual const LPCWSTR* GetEnumNames(LPCWSTR pszName);
    virtual const int* GetEnumValues(LPCWSTR pszName);
    virtual int GetFlagCount(LPCWSTR pszName);
    virtual const LPCWSTR* GetFlagNames(LPCWSTR pszName);
    virtual const DWORD* GetFlagValues(LPCWSTR pszName);

    // Object properties (type 11): the classes of the family that can be created for the property.
    virtual int GetParamClassCount(LPCWSTR pszName);
    virtual int GetParamClassIDAt(LPCWSTR pszName, int nIndex);
    virtual LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex);
    virtual bool CreateParamObject(LPCWSTR pszName, int nKindID);

    // This object with one more reference when it implements the interface, else null.
    virtual CEditParams* QueryInterface(int nInterfaceID);

    // Array properties (type 19).
    virtual EGParamType GetArrayElementType(LPCWSTR pszName);
    virtual int GetArraySize(LPCWSTR pszName);
    virtual bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value);
    virtual bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value);
    virtual int FindArrayValue(LPCWSTR pszName, const CEditParamValue& value);
    virtual int AddArrayElement(LPCWSTR pszName);
    virtual bool InsertArrayElement(LPCWSTR pszName, int nIndex);
    virtual bool RemoveArrayElement(LPCWSTR pszName, int nIndex);
    virtual bool ClearArray(LPCWSTR pszName);
    virtual bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2);

    // Re-derives the object's state after an editor changed its properties.
    virtual void OnParamsChanged();

    virtual int GetArrayClassCount(LPCWSTR pszName);
    virtual int GetArrayClassIDAt(LPCWSTR pszName, int nIndex);
    virtual LPCWSTR GetArrayClassNameAt(LPCWSTR pszName, int nIndex);
    // By default an element of the array's one kind is appended; the kind id is ignored.
    virtual bool AddArrayElementOfClass(LPCWSTR pszName, int nKindID);
};

// What QueryInterface answers for a class that implements the property interface and, when given,
// one interface of its own: the object with one more reference for EGInterfaceID_EditParams or
// nOwnInterfaceID, else null.
CEditParams* GEParams_QueryInterface(CEditParams* pObject, int nInterfaceID,
                                     int nOwnInterfaceID = EGInterfaceID_EditParams);

// One entry of a class's own property list.
struct SEditParamEntry
{
    LPCWSTR pszName;
    EGParamType nType;
    // The editor's label; null for group entries, whose label is their name.
    LPCWSTR pszDisplayName;
};

// A class's own property list as a static table, group entries included:
//
//     const SEditParamEntry s_Entries[] = {
//         {u"Ellipse Time Function", EGParamType_GroupBegin, nullptr},
//         {u"m_fA", EGParamType_Float, u"A [x = A cos(t)]"},
//         {u"__Ellipse Time Function", EGParamType_GroupEnd, nullptr},
//     };
//     const CEditParamTable s_Table(s_Entries);
//
// The class declares the four list operations as usual (GetParamCount, GetParamName, GetParamType,
// GetParamDisplayName, each an override) and defines them in its source file with one line:
//
//     GE_PARAM_LIST_IMPL(CMy, CBase, s_Table);
//
// which gives (the table may also be another type with the same four operations, whose Find answers
// an entry with a type code nType):
// - GetParamCount: the base's count plus the table's;
// - GetParamName: below the base's count the base's name, then the table's entries in order;
// - GetParamType: the entry's type, or the base's answer for a name the table does not hold;
// - GetParamDisplayName: the entry's label, or the base's answer for a name the table does not hold
//   and for a group entry (which has no label: the root then answers the name itself).
class CEditParamTable
{
public:
    template <int N>
    constexpr explicit CEditParamTable(const SEditParamEntry (&entries)[N]) : m_pEntries(entries), m_nCount(N)
    {
    }
    // A list joined from pieces (GEParams_JoinEntries); the array must outlive the table.
    template <std::size_t N>
    constexpr explicit CEditParamTable(const std::array<SEditParamEntry, N>& entries)
        : m_pEntries(entries.data()), m_nCount(static_cast<int>(N))
    {
    }

    int GetCount() const { return m_nCount; }
    // Entry i of the own list; null out of range.
    const SEditParamEntry* GetAt(int nIndex) const;
    LPCWSTR GetName(int nIndex) const;
    // The label of the entry of that name; null for a group entry and for a null or unknown name.
    LPCWSTR GetDisplayName(LPCWSTR pszName) const;
    // The entry of that name; null for a null or unknown name.
    const SEditParamEntry* Find(LPCWSTR pszName) const;
    // Index of the entry in the own list, or -1.
    int IndexOf(LPCWSTR pszName) const;

private:
    const SEditParamEntry* m_pEntries;
    int m_nCount;
};

// One own list made of pieces in order, for classes whose lists share runs of entries (the shared run
// is written once, as an std::array, by the class that binds those properties):
//
//     constexpr auto s_Entries = GEParams_JoinEntries(
//         std::to_array<SEditParamEntry>({{u"My properties", EGParamType_GroupBegin, nullptr}}),
//         CMyBase::SHARED_ENTRIES,
//         std::to_array<SEditParamEntry>({{u"__My properties", EGParamType_GroupEnd, nullptr}}));
//     const CEditParamTable s_Table(s_Entries);
//
// Any other entry type joins the same way (the particle kinds' tables, which also bind fields).
template <class TEntry, std::size_t... N>
constexpr std::array<TEntry, (N + ...)> GEParams_JoinEntries(const std::array<TEntry, N>&... parts)
{
    std::array<TEntry, (N + ...)> joined{};
    auto out = joined.begin();
    ((out = std::copy(parts.begin(), parts.end(), out)), ...);
    return joined;
}

} // namespace GE20

// Defines the four list operations of CClass over its base CBase and its table (see above). Used at
// namespace scope in the class's source file, followed by a semicolon.
#define GE_PARAM_LIST_IMPL(CClass, CBase, table)                                                             \
    int CClass::GetParamCount()                                                                              \
    {                                                                                                        \
        return CBase::GetParamCount() + (table).GetCount();                                                  \
    }                                                                                                        \
    LPCWSTR CClass::GetParamName(int nIndex)                                                                 \
    {                                                                                                        \
        const int nBase = CBase::GetParamCount();                                                            \
        return nIndex < nBase ? CBase::GetParamName(nIndex) : (table).GetName(nIndex - nBase);               \
    }                                                                                                        \
    GE20::EGParamType CClass::GetParamType(LPCWSTR pszName)                                                  \
    {                                                                                                        \
        const auto* pEntry = (table).Find(pszName);                                                          \
        return pEntry ? pEntry->nType : CBase::GetParamType(pszName);                                        \
    }                                                                                                        \
    LPCWSTR CClass::GetParamDisplayName(LPCWSTR pszName)                                                     \
    {                                                                                                        \
        const LPCWSTR pszLabel = (table).GetDisplayName(pszName);                                            \
        return pszLabel ? pszLabel : CBase::GetParamDisplayName(pszName);                                    \
    }                                                                                                        \
    static_assert(true, "")
