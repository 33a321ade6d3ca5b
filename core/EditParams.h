#pragma once
// The property interface that every editable engine class implements. Through it an editor, the
// controllers and the logic's property events list an object's properties by name, ask their types
// and labels, and read or write them through one value record, CEditParamValue.
//
// Each class answers for its own properties and passes every other name (and every index below its
// base's count) to its base class, so that a derived class's list is its base's list followed by its
// own. A class's own list is a group-begin entry named by the group's title, its member entries, and a
// group-end entry named "__" followed by the title. CEditParamTable below serves such a list.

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
// The list operations of a class CMy over its base CBase then read:
//
//     int CMy::GetParamCount() { return CBase::GetParamCount() + s_Table.GetCount(); }
//     LPCWSTR CMy::GetParamName(int i)
//     {
//         const int nBase = CBase::GetParamCount();
//         return i < nBase ? CBase::GetParamName(i) : s_Table.GetName(i - nBase);
//     }
//     EGParamType CMy::GetParamType(LPCWSTR pszName)
//     {
//         const SEditParamEntry* pEntry = s_Table.Find(pszName);
//         return pEntry ? pEntry->nType : CBase::GetParamType(pszName);
//     }
//     LPCWSTR CMy::GetParamDisplayName(LPCWSTR pszName)
//     {
//         const SEditParamEntry* pEntry = s_Table.Find(pszName);
//         return pEntry && pEntry->pszDisplayName ? pEntry->pszDisplayName :
//         CBase::GetParamDisplayName(pszName);
//     }
class CEditParamTable
{
public:
    template <int N>
    constexpr explicit CEditParamTable(const SEditParamEntry (&entries)[N]) : m_pEntries(entries), m_nCount(N)
    {
    }

    int GetCount() const { return m_nCount; }
    // Entry i of the own list; null out of range.
    const SEditParamEntry* GetAt(int nIndex) const;
    LPCWSTR GetName(int nIndex) const;
    // The entry of that name; null for a null or unknown name.
    const SEditParamEntry* Find(LPCWSTR pszName) const;
    // Index of the entry in the own list, or -1.
    int IndexOf(LPCWSTR pszName) const;

private:
    const SEditParamEntry* m_pEntries;
    int m_nCount;
};

} // namespace GE20
