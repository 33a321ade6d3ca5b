#pragma once
// Sets the properties of an object of the sample game through its property interface, as the editor
// would, and remembers whether one was refused (each refusal is printed with the part's name).

#include <cstdio>

#include "core/EditParamValue.h"
#include "core/EditParams.h"
#include "core/GRect.h"
#include "core/GVector.h"
#include "platform/Utf16.h"

namespace contentbuild
{

class CPropertySetter
{
public:
    CPropertySetter(const char* pszPart, GE20::CEditParams* pObject) : m_pszPart(pszPart), m_pObject(pObject)
    {
    }

    CPropertySetter& Vector(const char16_t* pszName, float x, float y, float z)
    {
        GE20::CEditParamValue value;
        value.SetVector3(GE20::CGVector3(x, y, z));
        return Apply(pszName, value);
    }
    CPropertySetter& Int(const char16_t* pszName, int n)
    {
        GE20::CEditParamValue value;
        value.SetInt(n);
        return Apply(pszName, value);
    }
    CPropertySetter& Bool(const char16_t* pszName, bool bl)
    {
        GE20::CEditParamValue value;
        value.SetBool(bl);
        return Apply(pszName, value);
    }
    CPropertySetter& Float(const char16_t* pszName, float f)
    {
        GE20::CEditParamValue value;
        value.SetFloat(f);
        return Apply(pszName, value);
    }
    CPropertySetter& String(const char16_t* pszName, const char16_t* pszText)
    {
        GE20::CEditParamValue value;
        value.SetString(pszText);
        return Apply(pszName, value);
    }
    CPropertySetter& FileName(const char16_t* pszName, const char16_t* pszFile)
    {
        GE20::CEditParamValue value;
        value.SetFileName(pszFile, nullptr, 0);
        return Apply(pszName, value);
    }
    CPropertySetter& Rect(const char16_t* pszName, const GE20::CGRect& rc)
    {
        GE20::CEditParamValue value;
        value.SetRect(rc);
        return Apply(pszName, value);
    }
    CPropertySetter& Object(const char16_t* pszName, GE20::CEditParams* pObject)
    {
        GE20::CEditParamValue value;
        value.SetObject(pObject);
        return Apply(pszName, value);
    }
    // Appends a new element of the class to the array property; the element (null when refused),
    // without a reference of its own.
    GE20::CEditParams* AddElement(const char16_t* pszArray, int nClassID)
    {
        GE20::CEditParamValue value;
        if (m_pObject->AddArrayElementOfClass(pszArray, nClassID) &&
            m_pObject->GetArrayElement(pszArray, m_pObject->GetArraySize(pszArray) - 1, value) &&
            value.m_pObject)
            return value.m_pObject; // the array keeps its own reference
        Refused(pszArray);
        return nullptr;
    }
    bool Ok() const { return m_blOk; }

private:
    CPropertySetter& Apply(const char16_t* pszName, const GE20::CEditParamValue& value)
    {
        if (!m_pObject->SetParam(pszName, value))
            Refused(pszName);
        return *this;
    }
    void Refused(const char16_t* pszName)
    {
        std::fprintf(stderr, "%s: %s was refused\n", m_pszPart, Utf16ToUtf8(pszName).c_str());
        m_blOk = false;
    }

    const char* m_pszPart;
    GE20::CEditParams* m_pObject;
    bool m_blOk = true;
};

} // namespace contentbuild
