/*
 * Moves field values between edit values and emitter parameters, one overload per field type, and
 * applies the entry's clamping rule on the way in. Reading an int field picks bool or int by the
 * entry's type code. Storing clamps floats, and each bound of a range, through ApplyRule. Colours,
 * vectors, rectangles and tracks are copied as they are.
 */
#include "anim/ParticleParamTable.h"

namespace GE20
{

namespace
{
float ApplyRule(float f, EGParticleParamRule nRule)
{
    switch (nRule)
    {
    case EGParticleParamRule_MinMass:
        return f < GEPARTICLE_MIN_MASS ? GEPARTICLE_MIN_MASS : f;
    case EGParticleParamRule_NonNegative:
        return f < 0.0f ? 0.0f : f;
    case EGParticleParamRule_MidPoint:
        // This check runs first, so a raised 0.001 then passes the >= 1 test unchanged.
        if (f <= 0.0f)
            f = GEPARTICLE_MID_POINT_MIN;
        return f >= 1.0f ? GEPARTICLE_MID_POINT_MAX : f;
    default:
        return f;
    }
}
} // namespace

void GEParticleParam_Read(int nField, EGParamType nType, CEditParamValue& value)
{
    // Any nonzero int reads as true.
    if (nType == EGParamType_Bool)
        value.SetBool(nField != 0);
    else
        value.SetInt(nField);
}

void GEParticleParam_Read(float fField, EGParamType, CEditParamValue& value)
{
    value.SetFloat(fField);
}

void GEParticleParam_Read(const SGFloatRange& field, EGParamType, CEditParamValue& value)
{
    value.SetFloatRange(field.fMin, field.fMax);
}

void GEParticleParam_Read(const CGColor& field, EGParamType, CEditParamValue& value)
{
    value.SetColor(field);
}

void GEParticleParam_Read(const CGVector3& field, EGParamType, CEditParamValue& value)
{
    value.SetVector3(field);
}

void GEParticleParam_Read(const CGRect& field, EGParamType, CEditParamValue& value)
{
    value.SetRect(field);
}

void GEParticleParam_Read(const TGKeyTrack& field, EGParamType, CEditParamValue& value)
{
    value.SetColorTrack(field);
}

void GEParticleParam_Store(int& nField, EGParticleParamRule nRule, const CEditParamValue& value)
{
    // Only Switch uses the value's bool. All other int fields take m_nValue without clamping.
    if (nRule == EGParticleParamRule_Switch)
        nField = value.m_blValue ? 1 : 0;
    else
        nField = value.m_nValue;
}

void GEParticleParam_Store(float& fField, EGParticleParamRule nRule, const CEditParamValue& value)
{
    fField = ApplyRule(value.m_fValue, nRule);
}

void GEParticleParam_Store(SGFloatRange& field, EGParticleParamRule nRule, const CEditParamValue& value)
{
    // Each bound is clamped on its own, and min is not compared against max.
    field.fMin = ApplyRule(value.m_fRangeMin, nRule);
    field.fMax = ApplyRule(value.m_fRangeMax, nRule);
}

void GEParticleParam_Store(CGColor& field, EGParticleParamRule, const CEditParamValue& value)
{
    field = value.m_Color;
}

void GEParticleParam_Store(CGVector3& field, EGParticleParamRule, const CEditParamValue& value)
{
    field = value.m_vVector3;
}

void GEParticleParam_Store(CGRect& field, EGParticleParamRule, const CEditParamValue& value)
{
    field = value.m_rcValue;
}

void GEParticleParam_Store(TGKeyTrack& field, EGParticleParamRule, const CEditParamValue& value)
{
    field.Assign(value.m_ColorTrack);
}

} // namespace GE20
