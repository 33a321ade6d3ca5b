/*
 * Each typed setter wraps its value in a CEditParamValue and passes it to Apply, which gives it to
 * the object's SetParam. A refusal goes through Refused, which prints the property name to stderr
 * and clears m_ok. Setters return the set itself so calls chain. A refusal does not stop the later
 * calls in a chain, so checking Ok() once at the end tells whether any of them failed.
 */
#include "PropertySet.h"

#include <cstdio>

#include "platform/Utf16.h"

namespace contentbuild
{

CPropertySet& CPropertySet::Apply(const char16_t* name, const GE20::CEditParamValue& value)
{
    if (!m_object.SetParam(name, value))
        Refused(name);
    return *this;
}

void CPropertySet::Refused(const char16_t* name)
{
    // The UTF-16 name is converted to UTF-8 because %s in fprintf takes narrow text.
    std::fprintf(stderr, "contentbuild: the object refused \"%s\"\n", Utf16ToUtf8(name).c_str());
    // Nothing sets m_ok back to true, so one refusal marks the whole set as failed.
    m_ok = false;
}

CPropertySet& CPropertySet::Int(const char16_t* name, int value)
{
    GE20::CEditParamValue v;
    v.SetInt(value);
    return Apply(name, v);
}

CPropertySet& CPropertySet::Bool(const char16_t* name, bool value)
{
    GE20::CEditParamValue v;
    v.SetBool(value);
    return Apply(name, v);
}

CPropertySet& CPropertySet::Float(const char16_t* name, float value)
{
    GE20::CEditParamValue v;
    v.SetFloat(value);
    return Apply(name, v);
}

CPropertySet& CPropertySet::FloatRange(const char16_t* name, float min, float max)
{
    GE20::CEditParamValue v;
    v.SetFloatRange(min, max);
    return Apply(name, v);
}

// Always sends a three-component vector. Two-dimensional callers get z = 0 from the header's
// default.
CPropertySet& CPropertySet::Vector(const char16_t* name, float x, float y, float z)
{
    GE20::CEditParamValue v;
    v.SetVector3(GE20::CGVector3(x, y, z));
    return Apply(name, v);
}

CPropertySet& CPropertySet::Color(const char16_t* name, const GE20::CGColor& color)
{
    GE20::CEditParamValue v;
    v.SetColor(color);
    return Apply(name, v);
}

CPropertySet& CPropertySet::Rect(const char16_t* name, const GE20::CGRect& rect)
{
    GE20::CEditParamValue v;
    v.SetRect(rect);
    return Apply(name, v);
}

CPropertySet& CPropertySet::String(const char16_t* name, const char16_t* text)
{
    GE20::CEditParamValue v;
    v.SetString(text);
    return Apply(name, v);
}

CPropertySet& CPropertySet::FileName(const char16_t* name, const char16_t* file)
{
    GE20::CEditParamValue v;
    v.SetFileName(file, nullptr, 0);
    return Apply(name, v);
}

GE20::CEditParams* CPropertySet::AddElement(const char16_t* array, int classID)
{
    GE20::CEditParamValue v;
    // The new element is found by reading back the last index after the append: an array growing
    // from 2 to 3 elements is read at index 2. A failed append, a failed read or a null object
    // pointer each count as a refusal under the array's name.
    if (m_object.AddArrayElementOfClass(array, classID) &&
        m_object.GetArrayElement(array, m_object.GetArraySize(array) - 1, v) && v.m_pObject)
        return v.m_pObject;
    Refused(array);
    return nullptr;
}

CPropertySet& CPropertySet::Object(const char16_t* name, GE20::CEditParams* object)
{
    GE20::CEditParamValue v;
    v.SetObject(object);
    return Apply(name, v);
}

} // namespace contentbuild
