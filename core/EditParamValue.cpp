/*
 * Each setter writes the type code and only its own field, so stale data stays in the other
 * fields. The record owns one reference to m_pObject. SetObject takes it and drops the old one,
 * and the destructor drops the last. GetObject hands the caller an extra reference to release,
 * while the string-array pointer carries no reference at all.
 */
#include "core/EditParamValue.h"

#include "core/EditParams.h"

#include <cstring>

namespace GE20
{

CEditParamValue::~CEditParamValue()
{
    // Drops the one reference the record holds; a record that never held an object releases
    // nothing.
    if (m_pObject)
    {
        m_pObject->Release();
        m_pObject = nullptr;
    }
}

void CEditParamValue::SetString(LPCWSTR pszText)
{
    m_nType = EGParamType_String;
    m_strValue.Assign(pszText);
}

void CEditParamValue::SetHelpText(LPCWSTR pszText)
{
    m_nType = EGParamType_HelpText;
    m_strValue.Assign(pszText);
}

void CEditParamValue::SetFileName(LPCWSTR pszText, const WCHAR* pszFilter, int nFilterBytes)
{
    m_nType = EGParamType_FileName;
    m_strValue.Assign(pszText);
    // Emptied before the copy, so a null filter or a byte count of 0 or less does not keep the
    // previous filter.
    m_strFilter.Clear();
    if (pszFilter && nFilterBytes > 0)
    {
        // The block carries its own closing NULs; one more after it keeps a block that lacks them
        // from running into whatever the storage held before.
        if (m_strFilter.AssignBytes(pszFilter, nFilterBytes) &&
            m_strFilter.GetLength() < m_strFilter.GetCapacity())
        {
            m_strFilter.GetBuffer()[m_strFilter.GetLength()] = 0;
        }
    }
}

LPCWSTR CEditParamValue::GetString() const
{
    return m_strValue.GetText();
}

void CEditParamValue::SetObject(CEditParams* pObject)
{
    m_nType = EGParamType_Object;
    // The new reference is taken before the old one is dropped, so setting the held object keeps it.
    if (pObject)
    {
        pObject->AddRef();
    }
    if (m_pObject)
    {
        m_pObject->Release();
    }
    m_pObject = pObject;
}

void CEditParamValue::SetObjectLink(CEditParams* pObject)
{
    // SetObject writes type 11, so the type code must be overwritten after it; reversing the two
    // calls would leave the record reporting an owned object.
    SetObject(pObject);
    m_nType = EGParamType_ObjectLink;
}

CEditParams* CEditParamValue::GetObject() const
{
    if (m_pObject)
    {
        // The caller receives its own reference and must release it; the record keeps the one it
        // holds.
        m_pObject->AddRef();
    }
    return m_pObject;
}

void CEditParamValue::SetRect(const CGRect& rc)
{
    m_nType = EGParamType_Rect;
    m_rcValue = rc;
}

void CEditParamValue::SetColor(const CGColor& color)
{
    m_nType = EGParamType_Color;
    m_Color = color;
}

void CEditParamValue::SetColorARGB(DWORD dwColor)
{
    m_nType = EGParamType_Color;
    m_Color.SetFromARGB(dwColor);
}

void CEditParamValue::SetInt(int nValue)
{
    m_nType = EGParamType_Int;
    m_nValue = nValue;
}

void CEditParamValue::SetFloat(float fValue)
{
    m_nType = EGParamType_Float;
    m_fValue = fValue;
}

void CEditParamValue::SetBool(bool blValue)
{
    m_nType = EGParamType_Bool;
    m_blValue = blValue;
}

void CEditParamValue::SetVector2(const CGVector2& v)
{
    m_nType = EGParamType_Vector2;
    m_vVector2 = v;
}

void CEditParamValue::SetVector3(const CGVector3& v)
{
    m_nType = EGParamType_Vector3;
    m_vVector3 = v;
}

void CEditParamValue::SetMatrix(const CGMatrix4& m)
{
    m_nType = EGParamType_Matrix;
    m_mtrxValue = m;
}

void CEditParamValue::SetFloatRange(float fMin, float fMax)
{
    m_nType = EGParamType_FloatRange;
    m_fRangeMin = fMin;
    m_fRangeMax = fMax;
}

void CEditParamValue::SetTexturePixelRect(int x, int y, int nWidth, int nHeight)
{
    m_nType = EGParamType_TexturePixelRect;
    m_nTexX = x;
    m_nTexY = y;
    m_nTexWidth = nWidth;
    m_nTexHeight = nHeight;
}

void CEditParamValue::SetStringArray(CGStringArray* pArray)
{
    m_nType = EGParamType_StringArray;
    // Only the pointer is stored, with no reference or copy, so the owner's array must outlive the
    // record's use of it.
    m_pStringArray = pArray;
}

void CEditParamValue::SetColorTrack(const TGKeyTrack& track)
{
    m_nType = EGParamType_ColorTrack;
    m_ColorTrack.Assign(track);
}

void CEditParamValue::SetFace(const void* pFace)
{
    m_nType = EGParamType_Face;
    // A null face still sets type 21 but keeps the previous 72 bytes.
    if (pFace)
    {
        std::memcpy(m_Face.bytes, pFace, sizeof(m_Face.bytes));
    }
}

void CEditParamValue::GetFace(void* pFace) const
{
    // A null destination copies nothing; otherwise the destination needs room for 72 bytes.
    if (pFace)
    {
        std::memcpy(pFace, m_Face.bytes, sizeof(m_Face.bytes));
    }
}

} // namespace GE20
