// CGUIAnim3: the animation control's entries of the property interface.

#include "gui/GUIAnim3.h"

#include "anim/SpriteAnimation.h"

namespace GE20
{

namespace
{

// Describes the animation control's seven editor entries in one table and serves them through the
// shared parameter-list macro. The setters and getters are written by hand and keyed by each
// entry's index in that table. SetParam first checks the value's type against what the entry's
// setter takes, then writes the member. For the animation and the loop flag, it also passes the
// change on to the animation it holds. The event mask's single flag is served from two parallel
// arrays.
const SEditParamEntry s_Entries[] = {
    {u"Anim properties", EGParamType_GroupBegin, nullptr},
    {u"m_pAnim", EGParamType_String, u"Animation"},
    {u"m_dwColor", EGParamType_Color, u"Color"},
    {u"m_blPlayLooping", EGParamType_Bool, u"Play looping"},
    {u"m_blDrawFiltered", EGParamType_Bool, u"Draw Filtered"},
    {u"m_nGUIMsgEventsMask", EGParamType_Flags, u"GUIMsg Events Mask"},
    {u"__Anim properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Each value is the entry's index in s_Entries, and the group opener holds index 0, so the first
// value entry is 1. Adding or reordering an entry means renumbering here, or IndexOf lands on the
// wrong case.
enum EParam
{
    EParam_Anim = 1,
    EParam_Color,
    EParam_PlayLooping,
    EParam_DrawFiltered,
    EParam_EventsMask,
};

// Parallel to s_EventValues; GetFlagCount answers 1, the length of both.
const LPCWSTR s_EventNames[] = {u"End Of Cycle"};
const DWORD s_EventValues[] = {EGUIAnimEvents_EndOfCycle};

bool IsEventsMask(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nGUIMsgEventsMask");
}

// The value type each entry's setter takes: the animation an object, the mask an int.
EGParamType SetterType(const SEditParamEntry& entry)
{
    // The table lists the animation as a string because GetParam reads it back as an ID, but
    // SetParam needs the object itself; the mask, shown as flags, is set from an int.
    switch (entry.nType)
    {
    case EGParamType_String:
        return EGParamType_Object;
    case EGParamType_Flags:
        return EGParamType_Int;
    default:
        return entry.nType;
    }
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIAnim3, CGUIControl3, s_Table);

int CGUIAnim3::GetParamClassID(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pAnim") ? CGSpriteAnimation::CLSID
                                                    : CGUIControl3::GetParamClassID(pszName);
}

bool CGUIAnim3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // A value of the wrong type is refused before any member changes.
    if (value.m_nType != SetterType(*pEntry))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Anim:
    {
        // Only a sprite animation (or none) can be held.
        CEditParams* pObject = value.m_pObject;
        // The class id is checked before the static_cast below, so no other editable object is
        // treated as a sprite animation.
        if (pObject && pObject->GetCLSID() != CGSpriteAnimation::CLSID)
            return false;
        SetAnimation(pObject ? static_cast<CGSpriteAnimation*>(pObject) : nullptr);
        return true;
    }
    case EParam_Color:
        m_dwColor = value.GetColorARGB();
        return true;
    case EParam_PlayLooping:
        m_blPlayLooping = value.m_blValue;
        // Pushes the flag into an animation already held, so the change applies without a reload.
        ApplyLooping();
        return true;
    case EParam_DrawFiltered:
        m_blDrawFiltered = value.m_blValue;
        return true;
    case EParam_EventsMask:
        // An int of -1 becomes 0xFFFFFFFF, with every flag set.
        m_nGUIMsgEventsMask = static_cast<DWORD>(value.m_nValue);
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIAnim3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Anim:
        value.SetString(m_pAnim ? m_pAnim->GetID() : u"NULL");
        return true;
    case EParam_Color:
        value.SetColorARGB(m_dwColor);
        return true;
    case EParam_PlayLooping:
        value.SetBool(m_blPlayLooping);
        return true;
    case EParam_DrawFiltered:
        value.SetBool(m_blDrawFiltered);
        return true;
    case EParam_EventsMask:
        value.SetInt(static_cast<int>(m_nGUIMsgEventsMask));
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

int CGUIAnim3::GetFlagCount(LPCWSTR pszName)
{
    return IsEventsMask(pszName) ? 1 : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIAnim3::GetFlagNames(LPCWSTR pszName)
{
    return IsEventsMask(pszName) ? s_EventNames : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIAnim3::GetFlagValues(LPCWSTR pszName)
{
    return IsEventsMask(pszName) ? s_EventValues : CGUIControl3::GetFlagValues(pszName);
}

} // namespace GE20
