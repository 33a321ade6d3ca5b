#pragma once
// The value record of the property interface: a type code and one field per kind of value. The type
// code says which field is meaningful. The setters below write the type code and their one field and
// leave the other fields as they were; property classes may also write the fields directly.

#include "core/GColor.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "core/KeyTrack.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CEditParams;

// The type codes of CEditParams::GetParamType and of the value record.
enum EGParamType : int
{
    EGParamType_None = 0,              // not a property of the class
    EGParamType_GroupBegin = 1,        // group caption entry, no value
    EGParamType_GroupEnd = 2,          // group end entry, no value
    EGParamType_Int = 3,               // m_nValue
    EGParamType_Float = 4,             // m_fValue
    EGParamType_Color = 5,             // m_Color (objects keep packed ARGB and convert)
    EGParamType_Vector2 = 6,           // m_vVector2
    EGParamType_Vector3 = 7,           // m_vVector3
    EGParamType_Matrix = 8,            // m_mtrxValue
    EGParamType_Rect = 9,              // m_rcValue
    EGParamType_String = 10,           // m_strValue
    EGParamType_Object = 11,           // m_pObject, an owned sub-object
    EGParamType_Enum = 12,             // m_nValue from the enumeration table (reported as Int)
    EGParamType_Flags = 13,            // m_nValue bit set from the flag table (reported as Int)
    EGParamType_Bool = 14,             // m_blValue
    EGParamType_FileName = 15,         // m_strValue plus the file-dialog filter m_strFilter
    EGParamType_Button = 16,           // an action, no value (reported as Bool true)
    EGParamType_TexturePixelRect = 17, // m_nTexX, m_nTexY, m_nTexWidth, m_nTexHeight
    EGParamType_StringArray = 18,      // m_pStringArray, the owner's array (not owned)
    EGParamType_Array = 19,            // elements through the array operations
    EGParamType_Face = 21,             // m_Face, a 72-byte geometry face record
    EGParamType_ObjectLink = 22,       // m_pObject, an object owned elsewhere
    EGParamType_FloatRange = 23,       // m_fRangeMin, m_fRangeMax
    EGParamType_ColorTrack = 24,       // m_ColorTrack
    EGParamType_HelpText = 25,         // m_strValue, read-only help text
};

// A geometry face as the property interface carries it: three vertices of float x, y, z, a packed
// colour and float u, v, byte for byte as the geometry stores them.
struct CEditParamFace
{
    static constexpr int FACE_SIZE = 72;
    BYTE bytes[FACE_SIZE] = {};
};

class CEditParamValue
{
public:
    EGParamType m_nType = EGParamType_None;
    bool m_blValue = false;
    int m_nValue = 0;
    float m_fValue = 0.0f;
    TGKeyTrack m_ColorTrack;
    CGColor m_Color;
    float m_fRangeMin = 0.0f;
    float m_fRangeMax = 0.0f;
    CGVector2 m_vVector2;
    CGVector3 m_vVector3;
    CGMatrix4 m_mtrxValue;
    CGRect m_rcValue;
    CGString m_strValue;
    // File-dialog filter: NUL-separated pairs of description and pattern, ending in an extra NUL.
    CGString m_strFilter;
    // One reference held.
    CEditParams* m_pObject = nullptr;
    int m_nTexX = 0;
    int m_nTexY = 0;
    int m_nTexWidth = 0;
    int m_nTexHeight = 0;
    CEditParamFace m_Face;
    // The owner's array; not owned.
    CGStringArray* m_pStringArray = nullptr;

    CEditParamValue() = default;
    // Releases the held object.
    ~CEditParamValue();

    // The record holds a reference and owns strings: it is not copied.
    CEditParamValue(const CEditParamValue&) = delete;
    CEditParamValue& operator=(const CEditParamValue&) = delete;

    // Type 10: the text field emptied, then the text appended (a null text leaves it empty).
    void SetString(LPCWSTR pszText);
    // Type 25, the text as for SetString.
    void SetHelpText(LPCWSTR pszText);
    // Type 15: the text as for SetString, and the filter copied as raw bytes (nFilterBytes of them),
    // e.g. u"Image files\0*.png\0All files *.*\0*.*\0" with its closing NUL.
    void SetFileName(LPCWSTR pszText, const WCHAR* pszFilter, int nFilterBytes);
    // The text, never null.
    LPCWSTR GetString() const;

    // Type 11: releases the held object and holds the new one (one reference); setting the object
    // already held keeps it alive.
    void SetObject(CEditParams* pObject);
    // Type 22, the object held as for SetObject.
    void SetObjectLink(CEditParams* pObject);
    // The held object with one more reference for the caller, or null.
    CEditParams* GetObject() const;

    void SetRect(const CGRect& rc);
    void GetRect(CGRect& rc) const { rc = m_rcValue; }
    const CGRect& GetRect() const { return m_rcValue; }

    void SetColor(const CGColor& color);
    // Type 5 from a packed ARGB colour.
    void SetColorARGB(DWORD dwColor);
    void GetColor(CGColor& color) const { color = m_Color; }
    const CGColor& GetColor() const { return m_Color; }
    DWORD GetColorARGB() const { return m_Color.ToARGB(); }

    void SetInt(int nValue);
    void SetFloat(float fValue);
    void SetBool(bool blValue);
    void SetVector2(const CGVector2& v);
    void SetVector3(const CGVector3& v);
    void SetMatrix(const CGMatrix4& m);
    void SetFloatRange(float fMin, float fMax);
    void SetTexturePixelRect(int x, int y, int nWidth, int nHeight);
    void SetStringArray(CGStringArray* pArray);
    void SetColorTrack(const TGKeyTrack& track);
    // Type 21 from a 72-byte face; GetFace copies the face out.
    void SetFace(const void* pFace);
    void GetFace(void* pFace) const;
};

} // namespace GE20
