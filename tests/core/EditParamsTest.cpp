/*
 * Tests the editable-parameter interface by declaring two sample classes, a base with two members
 * and a derived shape with one member of each value kind plus an int array, and driving them
 * through name lookup, typed set and get, enumeration tables, array edits and reference counting.
 * Each class keeps a static entry table bracketed by group-begin and group-end entries; the
 * macro-supplied list methods are expected to place the base list before the class's own group.
 * Named members are handled first by each override, and anything else falls through to the parent
 * and finally to the shared defaults. Objects are held by counted references, so each test owns
 * its objects through the Owned helper.
 */
#include "core/EditParams.h"
#include "platform/Utf16.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace GE20;

namespace
{

// Turns a null pointer into a visible marker, so that null and real texts can be compared and
// printed by the same EXPECT_EQ; a real text spelled the same as the marker would also compare
// equal.
std::u16string Str(LPCWSTR psz)
{
    return psz ? std::u16string(psz) : std::u16string(u"<null>");
}

// A base class with a group of two members.
class CSampleBase : public CEditParams
{
public:
    int m_nCount = 0;
    float m_fSpeed = 1.0f;

    // The tests compare no class id of the base directly; the shape's id is the one checked for
    // its family.
    int GetCLSID() override { return 0x6FF; }
    void* GetObjectPtr() override { return this; }

    // These four are declared here and defined by GE_PARAM_LIST_IMPL below from the static table,
    // chained to the parent named in the macro.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // A value is accepted only when its type code matches the member exactly, with no conversion
    // between int and float; unknown names go to the shared default, which the tests expect to
    // refuse them.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& v) override
    {
        if (GEParams_NameEquals(pszName, u"m_nCount"))
        {
            if (v.m_nType != EGParamType_Int)
            {
                return false;
            }
            m_nCount = v.m_nValue;
            return true;
        }
        if (GEParams_NameEquals(pszName, u"m_fSpeed"))
        {
            if (v.m_nType != EGParamType_Float)
            {
                return false;
            }
            m_fSpeed = v.m_fValue;
            return true;
        }
        return CEditParams::SetParam(pszName, v);
    }
    // Reads fill the record with the member's own type, so a caller can check m_nType after the
    // call.
    bool GetParam(LPCWSTR pszName, CEditParamValue& v) override
    {
        if (GEParams_NameEquals(pszName, u"m_nCount"))
        {
            v.SetInt(m_nCount);
            return true;
        }
        if (GEParams_NameEquals(pszName, u"m_fSpeed"))
        {
            v.SetFloat(m_fSpeed);
            return true;
        }
        return CEditParams::GetParam(pszName, v);
    }
    // Hands out the same object with one extra reference, which the caller must Release; every
    // other interface id yields null and no reference.
    CEditParams* QueryInterface(int nID) override
    {
        if (nID == EGInterfaceID_EditParams)
        {
            AddRef();
            return this;
        }
        return nullptr;
    }

private:
    // The entries are defined outside the class because an array of unknown bound needs its size
    // from the initializer.
    static const SEditParamEntry s_Entries[];
    static const CEditParamTable s_Table;
};

// Four entries, so the base alone reports a count of 4; the group entries carry no label and are
// expected to report their own name as the display name.
const SEditParamEntry CSampleBase::s_Entries[] = {
    {u"Sample Base", EGParamType_GroupBegin, nullptr},
    {u"m_nCount", EGParamType_Int, u"Count"},
    {u"m_fSpeed", EGParamType_Float, u"Speed"},
    {u"__Sample Base", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable CSampleBase::s_Table(CSampleBase::s_Entries);
// Names CEditParams as the parent, which ends the chain of lists at the base.
GE_PARAM_LIST_IMPL(CSampleBase, CEditParams, s_Table);

// A derived class with one member of every kind of value, and an array of ints.
class CSampleShape : public CSampleBase
{
public:
    int m_nMode = 0;
    DWORD m_dwFlags = 0;
    // Starts as all ones, so a later read of another value shows the set took effect.
    DWORD m_dwColor = 0xFFFFFFFF;
    CGVector2 m_vSize;
    CGVector3 m_vPos;
    CGMatrix4 m_mtrx;
    CGRect m_rcArea;
    CGString m_strName;
    CGString m_strTexture;
    // Holds one counted reference of its own, taken in SetParam and dropped there on replacement
    // or in the destructor.
    CEditParams* m_pChild = nullptr;
    CEditParams* m_pLink = nullptr; // not owned
    bool m_blVisible = false;
    int m_nResets = 0;
    // Stores the texture pixel rectangle as x, y, width and height, in that order, matching the
    // m_rcTex entry.
    int m_nTex[4] = {};
    CGStringArray m_arrNames;
    float m_fMin = 0, m_fMax = 0;
    TGKeyTrack m_ColorLine;
    // Holds the fixed 72-byte block that the Face kind copies in and out.
    BYTE m_Face[72] = {};
    // Backs the m_arrValues entry; it has no scalar value and is reached only through the array
    // methods.
    std::vector<int> m_arrValues;

    // Drops the reference taken when the child was set; m_pLink is left alone because no reference
    // was taken for it.
    ~CSampleShape() override
    {
        if (m_pChild)
        {
            m_pChild->Release();
        }
    }

    int GetCLSID() override { return 0x700; }
    void* GetObjectPtr() override { return this; }

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SetParam(LPCWSTR pszName, const CEditParamValue& v) override
    {
        // Looks the name up in this class's table only, so base members such as m_fSpeed give -1
        // here and are handled by CSampleBase.
        const int i = s_Table.IndexOf(pszName);
        if (i < 0)
        {
            return CSampleBase::SetParam(pszName, v);
        }
        // Each type code occurs once in this class's table, so the entry's type alone picks the
        // member to write.
        const EGParamType nType = s_Entries[i].nType;
        // Enumerations and flags travel as ints; a string also takes a file name; a button acts on any value.
        const bool blFits =
            v.m_nType == nType ||
            ((nType == EGParamType_Enum || nType == EGParamType_Flags) && v.m_nType == EGParamType_Int) ||
            (nType == EGParamType_String && v.m_nType == EGParamType_FileName) || nType == EGParamType_Button;
        // A refused value leaves every member unchanged.
        if (!blFits)
        {
            return false;
        }
        switch (nType)
        {
        case EGParamType_Enum:
            m_nMode = v.m_nValue;
            break;
        case EGParamType_Flags:
            m_dwFlags = static_cast<DWORD>(v.m_nValue);
            break;
        case EGParamType_Color:
            m_dwColor = v.GetColorARGB();
            break;
        case EGParamType_Vector2:
            m_vSize = v.m_vVector2;
            break;
        case EGParamType_Vector3:
            m_vPos = v.m_vVector3;
            break;
        case EGParamType_Matrix:
            m_mtrx = v.m_mtrxValue;
            break;
        case EGParamType_Rect:
            v.GetRect(m_rcArea);
            break;
        case EGParamType_String:
            m_strName.Assign(v.GetString());
            break;
        case EGParamType_FileName:
            m_strTexture.Assign(v.GetString());
            break;
        // Releases the old child before storing the new one; GetObject returns the object with a
        // reference added, which the member then owns.
        case EGParamType_Object:
            if (m_pChild)
            {
                m_pChild->Release();
            }
            m_pChild = v.GetObject();
            break;
        // Copies the pointer as it is, without taking a reference.
        case EGParamType_ObjectLink:
            m_pLink = v.m_pObject;
            break;
        case EGParamType_Bool:
            m_blVisible = v.m_blValue;
            break;
        // Counts presses; the incoming value is never read, so any kind of value presses the
        // button.
        case EGParamType_Button:
            ++m_nResets;
            break;
        case EGParamType_TexturePixelRect:
            m_nTex[0] = v.m_nTexX;
            m_nTex[1] = v.m_nTexY;
            m_nTex[2] = v.m_nTexWidth;
            m_nTex[3] = v.m_nTexHeight;
            break;
        case EGParamType_FloatRange:
            m_fMin = v.m_fRangeMin;
            m_fMax = v.m_fRangeMax;
            break;
        case EGParamType_ColorTrack:
            m_ColorLine = v.m_ColorTrack;
            break;
        case EGParamType_Face:
            v.GetFace(m_Face);
            break;
        default:
            return false; // help text, string array and array are not set as values
        }
        return true;
    }

    // Reads follow the same lookup as writes, with the kind chosen by the entry type rather than
    // by the name.
    bool GetParam(LPCWSTR pszName, CEditParamValue& v) override
    {
        const int i = s_Table.IndexOf(pszName);
        if (i < 0)
        {
            return CSampleBase::GetParam(pszName, v);
        }
        switch (s_Entries[i].nType)
        {
        // The help text is built here and has no member behind it, which is why SetParam refuses
        // it.
        case EGParamType_HelpText:
            v.SetHelpText(u"Shapes for the tests");
            break;
        case EGParamType_Enum:
            v.SetInt(m_nMode);
            break;
        case EGParamType_Flags:
            v.SetInt(static_cast<int>(m_dwFlags));
            break;
        case EGParamType_Color:
            v.SetColorARGB(m_dwColor);
            break;
        case EGParamType_Vector2:
            v.SetVector2(m_vSize);
            break;
        case EGParamType_Vector3:
            v.SetVector3(m_vPos);
            break;
        case EGParamType_Matrix:
            v.SetMatrix(m_mtrx);
            break;
        case EGParamType_Rect:
            v.SetRect(m_rcArea);
            break;
        case EGParamType_String:
            v.SetString(m_strName.GetText());
            break;
        case EGParamType_FileName:
            // sizeof counts bytes, including the embedded separators and the final terminator, so
            // the whole list is passed; a length taken up to the first null would stop after the
            // first label.
            v.SetFileName(m_strTexture.GetText(), s_szFilter, sizeof(s_szFilter));
            break;
        case EGParamType_Object:
            // Hands the child pointer to the record, which counts its own reference as the
            // reference-count test shows.
            v.SetObject(m_pChild);
            break;
        case EGParamType_ObjectLink:
            v.SetObjectLink(m_pLink);
            break;
        case EGParamType_Bool:
            v.SetBool(m_blVisible);
            break;
        // A button has no stored state, so it is read back as a Bool that is always true.
        case EGParamType_Button:
            v.SetBool(true);
            break;
        case EGParamType_TexturePixelRect:
            v.SetTexturePixelRect(m_nTex[0], m_nTex[1], m_nTex[2], m_nTex[3]);
            break;
        case EGParamType_StringArray:
            // Passes the member's address rather than a copy; the test checks that the very same
            // array is returned.
            v.SetStringArray(&m_arrNames);
            break;
        case EGParamType_FloatRange:
            v.SetFloatRange(m_fMin, m_fMax);
            break;
        case EGParamType_ColorTrack:
            v.SetColorTrack(m_ColorLine);
            break;
        case EGParamType_Face:
            v.SetFace(m_Face);
            break;
        default:
            return false;
        }
        return true;
    }

    // Only m_nMode has an enumeration table; any other name defers to the base, which the tests
    // expect to return zero and null.
    int GetEnumCount(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_nMode") ? 3 : CSampleBase::GetEnumCount(pszName);
    }
    int GetEnumValueType(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_nMode") ? EGParamType_Int
                                                        : CSampleBase::GetEnumValueType(pszName);
    }
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override
    {
        // Names and values are parallel arrays of three; the values are not indices, so Blink has
        // the value 5 and not 2.
        return GEParams_NameEquals(pszName, u"m_nMode") ? s_ModeNames : CSampleBase::GetEnumNames(pszName);
    }
    const int* GetEnumValues(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_nMode") ? s_ModeValues : CSampleBase::GetEnumValues(pszName);
    }

    // Array answers are given only for m_arrValues; every other name, including m_arrNames, goes
    // to the defaults.
    EGParamType GetArrayElementType(LPCWSTR pszName) override
    {
        return IsValues(pszName) ? EGParamType_Int : CSampleBase::GetArrayElementType(pszName);
    }
    int GetArraySize(LPCWSTR pszName) override
    {
        return IsValues(pszName) ? static_cast<int>(m_arrValues.size()) : CSampleBase::GetArraySize(pszName);
    }
    bool GetArrayElement(LPCWSTR pszName, int i, CEditParamValue& v) override
    {
        // Out-of-range indices are passed on to the base rather than refused here, and the tests
        // expect the default to return false.
        if (!IsValues(pszName) || !InRange(i))
        {
            return CSampleBase::GetArrayElement(pszName, i, v);
        }
        v.SetInt(m_arrValues[i]);
        return true;
    }
    bool SetArrayElement(LPCWSTR pszName, int i, const CEditParamValue& v) override
    {
        // A value whose type is not Int is refused in the same way, through the default.
        if (!IsValues(pszName) || !InRange(i) || v.m_nType != EGParamType_Int)
        {
            return CSampleBase::SetArrayElement(pszName, i, v);
        }
        m_arrValues[i] = v.m_nValue;
        return true;
    }
    int AddArrayElement(LPCWSTR pszName) override
    {
        if (!IsValues(pszName))
        {
            return CSampleBase::AddArrayElement(pszName);
        }
        // New elements start at zero, and the returned index is the last one, so the first call on
        // an empty array gives 0.
        m_arrValues.push_back(0);
        return static_cast<int>(m_arrValues.size()) - 1;
    }
    bool RemoveArrayElement(LPCWSTR pszName, int i) override
    {
        if (!IsValues(pszName) || !InRange(i))
        {
            return CSampleBase::RemoveArrayElement(pszName, i);
        }
        // Erasing shifts the later elements down by one, so indices taken before a removal no
        // longer refer to the same elements.
        m_arrValues.erase(m_arrValues.begin() + i);
        return true;
    }
    bool SwapArrayElements(LPCWSTR pszName, int i, int j) override
    {
        if (!IsValues(pszName) || !InRange(i) || !InRange(j))
        {
            return CSampleBase::SwapArrayElements(pszName, i, j);
        }
        // Swapping an index with itself leaves the array as it was.
        std::swap(m_arrValues[i], m_arrValues[j]);
        return true;
    }

    // A filter list of label and pattern pairs separated by nulls and ended by an extra null; the
    // file-name test compares it byte for byte.
    static constexpr WCHAR s_szFilter[] = u"Image files\0*.png;*.jpg\0All files *.*\0*.*\0";

private:
    // Case-sensitive match through GEParams_NameEquals, like every other name test in these
    // classes.
    static bool IsValues(LPCWSTR pszName) { return GEParams_NameEquals(pszName, u"m_arrValues"); }
    // Rejects negative indices as well as those at or past the end, so -1 and the size itself both
    // fail.
    bool InRange(int i) const { return i >= 0 && i < static_cast<int>(m_arrValues.size()); }

    static const SEditParamEntry s_Entries[];
    static const CEditParamTable s_Table;
    static const LPCWSTR s_ModeNames[];
    static const int s_ModeValues[];
};

// Twenty-two entries in list order; index 4 of the combined list is this group's first entry and
// index 25 its last.
const SEditParamEntry CSampleShape::s_Entries[] = {
    {u"Sample Shape", EGParamType_GroupBegin, nullptr},
    {u"str_object_help", EGParamType_HelpText, u"Object Help"},
    {u"m_nMode", EGParamType_Enum, u"Mode"},
    {u"m_dwFlags", EGParamType_Flags, u"Flags"},
    {u"m_dwColor", EGParamType_Color, u"Colour"},
    {u"m_vSize", EGParamType_Vector2, u"Size"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_mtrx", EGParamType_Matrix, u"Matrix"},
    {u"m_rcArea", EGParamType_Rect, u"Area"},
    {u"m_strName", EGParamType_String, u"Name"},
    {u"m_strTexture", EGParamType_FileName, u"Texture"},
    {u"m_pChild", EGParamType_Object, u"Child"},
    {u"m_pLink", EGParamType_ObjectLink, u"Link"},
    {u"m_blVisible", EGParamType_Bool, u"Visible"},
    {u"m_btnReset", EGParamType_Button, u"Reset"},
    {u"m_rcTex", EGParamType_TexturePixelRect, u"Texture Rect"},
    {u"m_arrNames", EGParamType_StringArray, u"Names"},
    {u"m_arrValues", EGParamType_Array, u"Values"},
    {u"m_Face", EGParamType_Face, u"Face"},
    {u"m_Range", EGParamType_FloatRange, u"Range"},
    {u"m_ColorLine", EGParamType_ColorTrack, u"Colour Line"},
    {u"__Sample Shape", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable CSampleShape::s_Table(CSampleShape::s_Entries);
// Names CSampleBase as the parent, so the combined list begins with the base's four entries.
GE_PARAM_LIST_IMPL(CSampleShape, CSampleBase, s_Table);
const LPCWSTR CSampleShape::s_ModeNames[] = {u"Off", u"On", u"Blink"};
// Index 2 of both arrays belongs to the same choice.
const int CSampleShape::s_ModeValues[] = {0, 1, 5};

// Owns one reference to a new object and drops it at the end of the scope.
template <class T> struct Owned
{
    // A new object is taken to start with one reference, which the destructor gives back.
    T* p = new T;
    ~Owned() { p->Release(); }
    T* operator->() const { return p; }
};

} // namespace

// Checks the combined list: base entries at 0 to 3, the shape's group at 4 to 25, and null for any
// index outside 0 to 25.
TEST(EditParams, PropertyListIsTheBaseListFollowedByTheOwnGroup)
{
    Owned<CSampleShape> shape;
    ASSERT_EQ(shape->CSampleBase::GetParamCount(), 4);
    // Twenty-six in all: the base's four followed by the shape's twenty-two.
    ASSERT_EQ(shape->GetParamCount(), 4 + 22);
    struct Case
    {
        int nIndex;
        const char16_t* pszName;
    };
    // Index 26 is one past the end and -1 is below the start; both are expected to give null.
    const Case cases[] = {
        {0, u"Sample Base"},     {1, u"m_nCount"},        {3, u"__Sample Base"}, {4, u"Sample Shape"},
        {5, u"str_object_help"}, {25, u"__Sample Shape"}, {26, nullptr},         {-1, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Str(shape->GetParamName(c.nIndex)), Str(c.pszName)) << c.nIndex;
    }
}

TEST(EditParams, TypesAndLabelsByName)
{
    Owned<CSampleShape> shape;
    struct Case
    {
        const char16_t* pszName;
        EGParamType nType;
        const char16_t* pszLabel;
    };
    // An unknown name reports type None and its own name as its label, a null name reports null
    // for both, and a lookup that differs only in case counts as unknown.
    const Case cases[] = {
        {u"Sample Shape", EGParamType_GroupBegin, u"Sample Shape"},
        {u"__Sample Shape", EGParamType_GroupEnd, u"__Sample Shape"},
        {u"m_fSpeed", EGParamType_Float, u"Speed"}, // a base member
        {u"m_vPos", EGParamType_Vector3, u"Position"},
        {u"str_object_help", EGParamType_HelpText, u"Object Help"},
        {u"m_nmode", EGParamType_None, u"m_nmode"}, // names are case-sensitive
        {u"m_unknown", EGParamType_None, u"m_unknown"},
        {nullptr, EGParamType_None, nullptr},
    };
    for (const Case& c : cases)
    {
        // Tags each failure with the case's name so a failing row can be told apart.
        SCOPED_TRACE(std::string(Utf16ToUtf8(c.pszName)));
        EXPECT_EQ(shape->GetParamType(c.pszName), c.nType);
        EXPECT_EQ(Str(shape->GetParamDisplayName(c.pszName)), Str(c.pszLabel));
    }
}

// Writes each settable kind, reads it back through the same name, and checks both the returned
// type code and the value.
TEST(EditParams, EveryValueKindSetAndReadBack)
{
    Owned<CSampleShape> shape;
    Owned<CSampleBase> child;
    TGKeyTrack track;
    track.InsertKey(0.0f, CGColor(1, 0, 0, 1));
    track.InsertKey(2.0f, CGColor(0, 0, 1, 0.5f));
    CGMatrix4 m;
    m.SetScaleRotationTranslation(CGVector3(1, 2, 3), CGVector3(0.1f, 0.2f, 0.3f), CGVector3(4, 5, 6));
    BYTE face[72];
    for (int i = 0; i < 72; ++i)
    {
        // Fills the block with i*3+1, from 1 at index 0 to 214 at index 71, so no byte wraps and a
        // shifted or truncated copy would show in the comparison.
        face[i] = static_cast<BYTE>(i * 3 + 1);
    }

    CEditParamValue in;
    CEditParamValue out;
    // Both records live outside the lambda, so each step sets in, calls it, and then checks out.
    auto roundTrip = [&](LPCWSTR pszName)
    {
        EXPECT_TRUE(shape->SetParam(pszName, in)) << Utf16ToUtf8(pszName);
        EXPECT_TRUE(shape->GetParam(pszName, out)) << Utf16ToUtf8(pszName);
    };

    in.SetInt(-42);
    roundTrip(u"m_nCount");
    EXPECT_EQ(out.m_nType, EGParamType_Int);
    EXPECT_EQ(out.m_nValue, -42);

    in.SetFloat(2.5f);
    roundTrip(u"m_fSpeed");
    EXPECT_EQ(out.m_nType, EGParamType_Float);
    EXPECT_EQ(out.m_fValue, 2.5f);

    in.SetInt(5); // enumerations travel as ints
    roundTrip(u"m_nMode");
    EXPECT_EQ(out.m_nType, EGParamType_Int);
    EXPECT_EQ(out.m_nValue, 5);

    // Flags travel as an int, so a value with the top bit set becomes negative on the way and is
    // compared as a DWORD after the round trip.
    in.SetInt(static_cast<int>(0x80000011u));
    roundTrip(u"m_dwFlags");
    EXPECT_EQ(out.m_nType, EGParamType_Int);
    EXPECT_EQ(static_cast<DWORD>(out.m_nValue), 0x80000011u);

    // The expected 0x80FF7F00 puts alpha 128 in the top byte, then red 255, green 0x7F from 0.5,
    // and blue 0.
    in.SetColor(CGColor(1, 0.5f, 0, 128 / 255.0f));
    roundTrip(u"m_dwColor");
    EXPECT_EQ(shape->m_dwColor, 0x80FF7F00u);
    EXPECT_EQ(out.m_nType, EGParamType_Color);
    EXPECT_EQ(out.GetColorARGB(), 0x80FF7F00u);

    in.SetVector2(CGVector2(3, -4));
    roundTrip(u"m_vSize");
    EXPECT_EQ(out.m_nType, EGParamType_Vector2);
    EXPECT_EQ(out.m_vVector2, CGVector2(3, -4));

    in.SetVector3(CGVector3(1, 2, 3));
    roundTrip(u"m_vPos");
    EXPECT_EQ(out.m_nType, EGParamType_Vector3);
    EXPECT_EQ(out.m_vVector3, CGVector3(1, 2, 3));

    in.SetMatrix(m);
    roundTrip(u"m_mtrx");
    EXPECT_EQ(out.m_nType, EGParamType_Matrix);
    EXPECT_EQ(out.m_mtrxValue, m);

    in.SetRect(CGRect(1, 2, 3, 4, 5));
    roundTrip(u"m_rcArea");
    EXPECT_EQ(out.m_nType, EGParamType_Rect);
    EXPECT_EQ(out.GetRect(), CGRect(1, 2, 3, 4, 5));

    in.SetString(u"Circle \u00e9");
    roundTrip(u"m_strName");
    EXPECT_EQ(out.m_nType, EGParamType_String);
    EXPECT_EQ(Str(out.GetString()), u"Circle \u00e9");

    // No filter is sent, yet the read brings back the class's own filter, because GetParam sets it
    // from s_szFilter.
    in.SetFileName(u"gfx/ring.png", nullptr, 0);
    roundTrip(u"m_strTexture");
    EXPECT_EQ(out.m_nType, EGParamType_FileName);
    EXPECT_EQ(Str(out.GetString()), u"gfx/ring.png");
    ASSERT_NE(out.m_strFilter.GetBuffer(), nullptr);
    EXPECT_EQ(
        std::memcmp(out.m_strFilter.GetBuffer(), CSampleShape::s_szFilter, sizeof(CSampleShape::s_szFilter)),
        0);

    // Once set, the shape holds its own reference to the child, which keeps the child alive until
    // the shape drops it.
    in.SetObject(child.p);
    roundTrip(u"m_pChild");
    EXPECT_EQ(out.m_nType, EGParamType_Object);
    EXPECT_EQ(out.m_pObject, child.p);

    // A link stores the same pointer in m_pLink; it is read back through the same m_pObject field
    // as an object.
    in.SetObjectLink(child.p);
    roundTrip(u"m_pLink");
    EXPECT_EQ(out.m_nType, EGParamType_ObjectLink);
    EXPECT_EQ(out.m_pObject, child.p);

    in.SetBool(true);
    roundTrip(u"m_blVisible");
    EXPECT_EQ(out.m_nType, EGParamType_Bool);
    EXPECT_TRUE(out.m_blValue);

    in.SetTexturePixelRect(8, 16, 32, 64);
    roundTrip(u"m_rcTex");
    EXPECT_EQ(out.m_nType, EGParamType_TexturePixelRect);
    EXPECT_EQ(out.m_nTexX, 8);
    EXPECT_EQ(out.m_nTexY, 16);
    EXPECT_EQ(out.m_nTexWidth, 32);
    EXPECT_EQ(out.m_nTexHeight, 64);

    // The copy in and the copy out are both checked against the original pattern with memcmp.
    in.SetFace(face);
    roundTrip(u"m_Face");
    EXPECT_EQ(out.m_nType, EGParamType_Face);
    BYTE faceOut[72] = {};
    out.GetFace(faceOut);
    EXPECT_EQ(std::memcmp(face, faceOut, 72), 0);

    in.SetFloatRange(-1.5f, 7.25f);
    roundTrip(u"m_Range");
    EXPECT_EQ(out.m_nType, EGParamType_FloatRange);
    EXPECT_EQ(out.m_fRangeMin, -1.5f);
    EXPECT_EQ(out.m_fRangeMax, 7.25f);

    in.SetColorTrack(track);
    roundTrip(u"m_ColorLine");
    EXPECT_EQ(out.m_nType, EGParamType_ColorTrack);
    // Two keys were inserted, at 0 and 2; key 1 is the later one, so its colour is the
    // half-transparent blue.
    ASSERT_EQ(out.m_ColorTrack.GetCount(), 2);
    EXPECT_EQ(out.m_ColorTrack.GetKey(1)->color, CGColor(0, 0, 1, 0.5f));

    // Read-only kinds: the help text, the owner's string array, the button (read as Bool true).
    EXPECT_TRUE(shape->GetParam(u"str_object_help", out));
    EXPECT_EQ(out.m_nType, EGParamType_HelpText);
    EXPECT_EQ(Str(out.GetString()), u"Shapes for the tests");
    EXPECT_TRUE(shape->GetParam(u"m_arrNames", out));
    EXPECT_EQ(out.m_nType, EGParamType_StringArray);
    EXPECT_EQ(out.m_pStringArray, &shape->m_arrNames);
    EXPECT_TRUE(shape->GetParam(u"m_btnReset", out));
    EXPECT_EQ(out.m_nType, EGParamType_Bool);
    EXPECT_TRUE(out.m_blValue);
}

// A refused set returns false and leaves the member as it was; unknown and null names are refused
// for both set and get.
TEST(EditParams, SetParamRefusesAnotherTypeCode)
{
    Owned<CSampleShape> shape;
    shape->m_fSpeed = 3.0f;
    CEditParamValue v;
    v.SetInt(7);
    // An int is not taken for a float member, so m_fSpeed keeps its 3.0.
    EXPECT_FALSE(shape->SetParam(u"m_fSpeed", v));
    EXPECT_EQ(shape->m_fSpeed, 3.0f);

    v.SetVector2(CGVector2(1, 1));
    EXPECT_FALSE(shape->SetParam(u"m_vPos", v));
    EXPECT_FALSE(shape->SetParam(u"m_unknown", v));
    EXPECT_FALSE(shape->SetParam(nullptr, v));
    EXPECT_FALSE(shape->GetParam(u"m_unknown", v));

    // A string member also takes a file name; a button acts whatever the value.
    v.SetFileName(u"a.png", nullptr, 0);
    // The String entry also takes a FileName record, and the text is stored as it is.
    EXPECT_TRUE(shape->SetParam(u"m_strName", v));
    EXPECT_EQ(Str(shape->m_strName.GetText()), u"a.png");
    // The same file-name record presses the button once, raising m_nResets from 0 to 1.
    EXPECT_TRUE(shape->SetParam(u"m_btnReset", v));
    EXPECT_EQ(shape->m_nResets, 1);
}

// Only m_nMode answers with a table; m_vPos and the flag queries fall back to the defaults.
TEST(EditParams, EnumerationTables)
{
    Owned<CSampleShape> shape;
    ASSERT_EQ(shape->GetEnumCount(u"m_nMode"), 3);
    EXPECT_EQ(shape->GetEnumValueType(u"m_nMode"), EGParamType_Int);
    EXPECT_EQ(Str(shape->GetEnumNames(u"m_nMode")[2]), u"Blink");
    // The third value is 5, confirming that the values are not simply 0, 1 and 2.
    EXPECT_EQ(shape->GetEnumValues(u"m_nMode")[2], 5);
    EXPECT_EQ(shape->GetEnumCount(u"m_vPos"), 0);
    EXPECT_EQ(shape->GetEnumNames(u"m_vPos"), nullptr);
    EXPECT_EQ(shape->GetFlagCount(u"m_dwFlags"), 0); // not overridden: the shared default
}

// The array steps through sizes 0, 1, 2 and back to 1: add twice, fill with 11 and 22, swap to 22
// and 11, then remove index 0 to leave 11.
TEST(EditParams, ArrayOperations)
{
    Owned<CSampleShape> shape;
    LPCWSTR pszArr = u"m_arrValues";
    EXPECT_EQ(shape->GetArrayElementType(pszArr), EGParamType_Int);
    EXPECT_EQ(shape->AddArrayElement(pszArr), 0);
    // The second element is added through the default, which the test expects to add an element
    // whatever id is given.
    EXPECT_TRUE(shape->AddArrayElementOfClass(pszArr, 99)); // the kind id is ignored by default
    EXPECT_EQ(shape->GetArraySize(pszArr), 2);

    CEditParamValue v;
    v.SetInt(11);
    EXPECT_TRUE(shape->SetArrayElement(pszArr, 0, v));
    v.SetInt(22);
    EXPECT_TRUE(shape->SetArrayElement(pszArr, 1, v));
    // Index 2 equals the size of 2, so it is out of range and the set is refused.
    EXPECT_FALSE(shape->SetArrayElement(pszArr, 2, v));
    EXPECT_TRUE(shape->SwapArrayElements(pszArr, 0, 1));
    EXPECT_FALSE(shape->SwapArrayElements(pszArr, 0, -1));
    ASSERT_TRUE(shape->GetArrayElement(pszArr, 0, v));
    EXPECT_EQ(v.m_nValue, 22);
    EXPECT_TRUE(shape->RemoveArrayElement(pszArr, 0));
    // After the removal the size is 1, so index 1 is now out of range.
    EXPECT_FALSE(shape->RemoveArrayElement(pszArr, 1));
    EXPECT_EQ(shape->GetArraySize(pszArr), 1);

    // Names that are no array, and the operations the class leaves to the defaults.
    EXPECT_EQ(shape->GetArrayElementType(u"m_vPos"), EGParamType_None);
    EXPECT_EQ(shape->GetArraySize(u"m_vPos"), 0);
    EXPECT_EQ(shape->AddArrayElement(u"m_vPos"), -1);
    EXPECT_FALSE(shape->AddArrayElementOfClass(u"m_vPos", 0));
    // These methods are not overridden by the shape, and the tests expect the defaults to refuse
    // them or report nothing.
    EXPECT_FALSE(shape->InsertArrayElement(pszArr, 0));
    EXPECT_FALSE(shape->ClearArray(pszArr));
    EXPECT_EQ(shape->FindArrayValue(pszArr, v), -1);
    EXPECT_EQ(shape->GetArrayClassCount(pszArr), 0);
}

// Follows the count: new gives 1, SetObject raises it to 2, Release lowers it to 1, setting the
// same object again keeps it at 1, GetObject raises it to 2, and Release brings it back to 1.
TEST(EditParams, ObjectReferencesAreCounted)
{
    CSampleBase* pChild = new CSampleBase;
    {
        CEditParamValue v;
        v.SetObject(pChild);
        EXPECT_EQ(pChild->GetRefCount(), 2);
        pChild->Release();   // the record now holds the only reference
        // The record must take the new reference before dropping the old one; releasing first
        // would take the count from 1 to 0 and delete the object.
        v.SetObject(pChild); // setting the object already held keeps it alive
        ASSERT_EQ(pChild->GetRefCount(), 1);
        CEditParams* pGot = v.GetObject();
        EXPECT_EQ(pGot, pChild);
        EXPECT_EQ(pChild->GetRefCount(), 2);
        pGot->Release();
        // Setting another kind changes the type code but keeps the pointer, so the record still
        // holds its reference until it is destroyed.
        v.SetInt(3); // another kind leaves the object field as it was
        EXPECT_EQ(v.m_pObject, pChild);
    } // the record's destruction releases it (AddressSanitizer reports a leak otherwise)

    CEditParamValue empty;
    EXPECT_EQ(empty.GetObject(), nullptr);
    empty.SetObject(nullptr);
    // A null object still sets the type to Object, and GetObject on it gives null.
    EXPECT_EQ(empty.m_nType, EGParamType_Object);
}

TEST(EditParams, QueryInterfaceAndSharedDefaults)
{
    Owned<CSampleShape> shape;
    // The interface is the shape itself with one extra reference, raising the count from 1 to 2.
    CEditParams* pItf = shape->QueryInterface(EGInterfaceID_EditParams);
    ASSERT_EQ(pItf, shape.p);
    EXPECT_EQ(shape->GetRefCount(), 2);
    pItf->Release();
    EXPECT_EQ(shape->QueryInterface(EGInterfaceID_Controlable), nullptr);
    EXPECT_EQ(shape->GetCaption(), nullptr);
    EXPECT_EQ(shape->Clone(), nullptr);
    EXPECT_EQ(shape->GetParamClassID(u"m_pChild"), 0);
    EXPECT_EQ(shape->GetParamTypeName(u"m_pChild"), nullptr);
    EXPECT_EQ(shape->GetParamClassCount(u"m_pChild"), 0);
    EXPECT_FALSE(shape->CreateParamObject(u"m_pChild", 0));
    // The family is derived from the class id alone, so the shape's id is expected to give the GUI
    // family and 1539 the Curve family.
    EXPECT_EQ(GEParams_GetClassFamily(shape->GetCLSID()), EGClassFamily_GUI);
    EXPECT_EQ(GEParams_GetClassFamily(1539), EGClassFamily_Curve);
}

TEST(EditParams, FreshValueRecord)
{
    CEditParamValue v;
    EXPECT_EQ(v.m_nType, EGParamType_None);
    EXPECT_FALSE(v.m_blValue);
    EXPECT_EQ(v.m_nValue, 0);
    // Every field of a fresh record starts as zero, false, null or empty, with the type set to
    // None.
    EXPECT_EQ(v.m_Color, CGColor(0, 0, 0, 0));
    EXPECT_EQ(v.m_mtrxValue, CGMatrix4());
    EXPECT_EQ(v.m_ColorTrack.GetCount(), 0);
    EXPECT_EQ(v.m_pObject, nullptr);
    EXPECT_EQ(v.m_pStringArray, nullptr);
    // A null text leaves the string empty.
    v.SetString(nullptr);
    EXPECT_EQ(v.m_nType, EGParamType_String);
    EXPECT_EQ(Str(v.GetString()), u"");
}
