#pragma once
// The property list of a particle kind as one table. Each entry names a property with its type code
// and label and, for an emitter parameter, the field it edits and what setting it does beyond storing;
// entries without a field (groups, atlas rectangle, tiles, material, reset button) are served by the
// kind's own code. The table serves the four list operations through GE_PARAM_LIST_IMPL:
//
//     using Param = TGParticleParam<CMyParams>;
//     constexpr auto s_Params = GEParams_JoinEntries(
//         std::to_array<Param>({
//             Param::Group(u"MyParticleSystem"),
//             Param::Field(u"m_fLifeTime", u"Life Time", &CMyParams::m_fLifeTime),
//         }),
//         GEParticleParam_MotionEntries<CMyParams>(),
//         std::to_array<Param>({Param::GroupEnd(u"__MyParticleSystem")}));
//     const TGParticleParamTable<CMyParams> s_Table(s_Params);

#include <array>
#include <type_traits>
#include <variant>

#include "anim/ParticleBody.h"
#include "anim/ParticleSystem.h"
#include "core/EditParams.h"
#include "core/KeyTrack.h"

namespace GE20
{

// What setting an entry does beyond checking the value's type.
enum EGParticleParamRule
{
    EGParticleParamRule_Store,       // the value is stored
    EGParticleParamRule_Reset,       // stored, then the system is reset
    EGParticleParamRule_Switch,      // a bool kept in an int as 1 or 0
    EGParticleParamRule_MinMass,     // each bound below 0.00001 becomes 0.00001
    EGParticleParamRule_NonNegative, // each negative bound becomes 0
    EGParticleParamRule_MidPoint,    // each bound <= 0 becomes 0.001, then each bound >= 1 becomes 0.999
};

enum EGParticleParamStore
{
    EGParticleParamStore_NoField,     // the entry has no field: the kind serves it
    EGParticleParamStore_Stored,      // stored
    EGParticleParamStore_StoredReset, // stored; the kind resets itself
};

// The bounds of the clamping rules.
constexpr float GEPARTICLE_MIN_MASS = 0.00001f;
constexpr float GEPARTICLE_MID_POINT_MIN = 0.001f;
constexpr float GEPARTICLE_MID_POINT_MAX = 0.999f;

// Value transfers of one field, the rule applied on storing. The value's type has been checked.
void GEParticleParam_Read(int nField, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(float fField, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(const SGFloatRange& field, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(const CGColor& field, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(const CGVector3& field, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(const CGRect& field, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Read(const TGKeyTrack& field, EGParamType nType, CEditParamValue& value);
void GEParticleParam_Store(int& nField, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(float& fField, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(SGFloatRange& field, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(CGColor& field, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(CGVector3& field, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(CGRect& field, EGParticleParamRule nRule, const CEditParamValue& value);
void GEParticleParam_Store(TGKeyTrack& field, EGParticleParamRule nRule, const CEditParamValue& value);

template <class TParams>
using TGParticleField =
    std::variant<std::monostate, int TParams::*, float TParams::*, SGFloatRange TParams::*,
                 CGColor TParams::*, CGVector3 TParams::*, CGRect TParams::*, TGKeyTrack TParams::*>;

// The type code a field of this type is edited as.
template <class TField> constexpr EGParamType GEParticleParam_TypeOf()
{
    if constexpr (std::is_same_v<TField, int>)
        return EGParamType_Int;
    else if constexpr (std::is_same_v<TField, float>)
        return EGParamType_Float;
    else if constexpr (std::is_same_v<TField, SGFloatRange>)
        return EGParamType_FloatRange;
    else if constexpr (std::is_same_v<TField, CGColor>)
        return EGParamType_Color;
    else if constexpr (std::is_same_v<TField, CGVector3>)
        return EGParamType_Vector3;
    else if constexpr (std::is_same_v<TField, CGRect>)
        return EGParamType_Rect;
    else
    {
        static_assert(std::is_same_v<TField, TGKeyTrack>, "no property type for this field");
        return EGParamType_ColorTrack;
    }
}

template <class TParams> struct TGParticleParam
{
    LPCWSTR pszName;
    EGParamType nType;
    // Null for entries whose label is their name.
    LPCWSTR pszDisplayName;
    TGParticleField<TParams> field;
    EGParticleParamRule nRule;

    // The field into the value; false when the entry has no field.
    bool Read(const TParams& params, CEditParamValue& value) const
    {
        return std::visit(
            [&](auto member)
            {
                if constexpr (std::is_same_v<decltype(member), std::monostate>)
                    return false;
                else
                {
                    GEParticleParam_Read(params.*member, nType, value);
                    return true;
                }
            },
            field);
    }
    // The value into the field under the entry's rule.
    EGParticleParamStore Store(TParams& params, const CEditParamValue& value) const
    {
        return std::visit(
            [&](auto member)
            {
                if constexpr (std::is_same_v<decltype(member), std::monostate>)
                    return EGParticleParamStore_NoField;
                else
                {
                    GEParticleParam_Store(params.*member, nRule, value);
                    return nRule == EGParticleParamRule_Reset ? EGParticleParamStore_StoredReset
                                                              : EGParticleParamStore_Stored;
                }
            },
            field);
    }

    // ---- Entries ----

    static constexpr TGParticleParam Group(LPCWSTR pszName)
    {
        return {pszName, EGParamType_GroupBegin, nullptr, std::monostate{}, EGParticleParamRule_Store};
    }
    static constexpr TGParticleParam GroupEnd(LPCWSTR pszName)
    {
        return {pszName, EGParamType_GroupEnd, nullptr, std::monostate{}, EGParticleParamRule_Store};
    }
    // An entry the kind serves with its own code.
    static constexpr TGParticleParam Own(LPCWSTR pszName, EGParamType nType, LPCWSTR pszLabel)
    {
        return {pszName, nType, pszLabel, std::monostate{}, EGParticleParamRule_Store};
    }
    // A field of the emitter parameters (the member may belong to a base of TParams); its type code
    // follows from its type.
    template <class TField, class TOwner>
    static constexpr TGParticleParam Field(LPCWSTR pszName, LPCWSTR pszLabel, TField TOwner::*pMember,
                                           EGParticleParamRule nRule = EGParticleParamRule_Store)
    {
        static_assert(std::is_base_of_v<TOwner, TParams>);
        return {pszName, GEParticleParam_TypeOf<TField>(), pszLabel, static_cast<TField TParams::*>(pMember),
                nRule};
    }
    // An int field edited as a bool (stored as 1 or 0).
    template <class TOwner>
    static constexpr TGParticleParam Switch(LPCWSTR pszName, LPCWSTR pszLabel, int TOwner::*pMember)
    {
        static_assert(std::is_base_of_v<TOwner, TParams>);
        return {pszName, EGParamType_Bool, pszLabel, static_cast<int TParams::*>(pMember),
                EGParticleParamRule_Switch};
    }
};

template <class TParams> class TGParticleParamTable
{
public:
    // A list joined from pieces (GEParams_JoinEntries); the array must outlive the table.
    template <std::size_t N>
    constexpr explicit TGParticleParamTable(const std::array<TGParticleParam<TParams>, N>& params)
        : m_pParams(params.data()), m_nCount(static_cast<int>(N))
    {
    }

    int GetCount() const { return m_nCount; }
    LPCWSTR GetName(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_nCount ? m_pParams[nIndex].pszName : nullptr;
    }
    // The entry of that name; null for a null or unknown name.
    const TGParticleParam<TParams>* Find(LPCWSTR pszName) const
    {
        for (int i = 0; i < m_nCount; ++i)
            if (GEParams_NameEquals(pszName, m_pParams[i].pszName))
                return &m_pParams[i];
        return nullptr;
    }
    // The entry's label; null for an entry without one and for a null or unknown name.
    LPCWSTR GetDisplayName(LPCWSTR pszName) const
    {
        const TGParticleParam<TParams>* pParam = Find(pszName);
        return pParam ? pParam->pszDisplayName : nullptr;
    }

private:
    const TGParticleParam<TParams>* m_pParams;
    int m_nCount;
};

// The entries of the motion fields every kind lists at the end of its emitter group, from the
// velocity to the global force.
template <class TParams> constexpr std::array<TGParticleParam<TParams>, 8> GEParticleParam_MotionEntries()
{
    using Param = TGParticleParam<TParams>;
    using E = CGEmitterParams;
    return {
        Param::Field(u"m_vInitVelocity", u"Init Velocity", &E::m_vInitVelocity),
        Param::Field(u"m_vInitVelocityDisp", u"Init Velocity Dispersion", &E::m_vInitVelocityDisp),
        Param::Field(u"m_vInitAccel", u"InitAccel", &E::m_vInitAccel),
        Param::Field(u"m_vInitAccelDisp", u"InitAccel Dispersion", &E::m_vInitAccelDisp),
        Param::Field(u"m_rcBornArea", u"Born rect", &E::m_rcBornArea),
        Param::Switch(u"m_nClipRectEnable", u"ClipRect Enable", &E::m_nClipRectEnable),
        Param::Field(u"m_rcClipRect", u"ClipRect", &E::m_rcClipRect),
        Param::Field(u"m_vGlobalForce", u"GlobalForce", &E::m_vGlobalForce),
    };
}

} // namespace GE20
