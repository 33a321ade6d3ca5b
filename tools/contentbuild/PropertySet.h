#pragma once
// Setting an engine object's properties by name, the way an editor does, for content built in code.
// Each set goes through the object's property interface; a set the object refuses is printed with its
// name and remembered, so a part can fail when its content is not what it asked for.

#include "core/EditParamValue.h"
#include "core/EditParams.h"
#include "core/GColor.h"
#include "core/GRect.h"
#include "core/GVector.h"

namespace contentbuild
{

class CPropertySet
{
public:
    explicit CPropertySet(GE20::CEditParams& object) : m_object(object) {}

    CPropertySet& Int(const char16_t* name, int value);
    CPropertySet& Bool(const char16_t* name, bool value);
    CPropertySet& Float(const char16_t* name, float value);
    CPropertySet& FloatRange(const char16_t* name, float min, float max);
    CPropertySet& Vector(const char16_t* name, float x, float y, float z = 0.0f);
    CPropertySet& Color(const char16_t* name, const GE20::CGColor& color);
    CPropertySet& Rect(const char16_t* name, const GE20::CGRect& rect);
    CPropertySet& String(const char16_t* name, const char16_t* text);
    CPropertySet& FileName(const char16_t* name, const char16_t* file);
    CPropertySet& Object(const char16_t* name, GE20::CEditParams* object);
    // Appends a new element of the class to the array property; the element (null when refused),
    // without a reference of its own: the array keeps it.
    GE20::CEditParams* AddElement(const char16_t* array, int classID);

    // Whether the object took every value so far.
    bool Ok() const { return m_ok; }

private:
    CPropertySet& Apply(const char16_t* name, const GE20::CEditParamValue& value);
    void Refused(const char16_t* name);

    GE20::CEditParams& m_object;
    bool m_ok = true;
};

} // namespace contentbuild
