// The frame's property list: its name, visibility, flags, fade speeds, lock dialog, on-close path and
// the two event arrays.

#include "core/EditParamValue.h"
#include "level/EventArray.h"
#include "level/LevelFrame.h"

namespace GE20
{

namespace
{

// The values follow the order of s_Entries, counting the group begin as 0, so Name is 1 and
// OnCloseEvents is 13. Reordering the entries without these values breaks every lookup in
// FindField, SetParam and GetParam.
enum EParam
{
    EParam_Name = 1,
    EParam_Visible,
    EParam_DrawWithParent,
    EParam_Flags,
    EParam_FadeInAlphaSpeed,
    EParam_FadeOutAlphaSpeed,
    EParam_LockedDialogId,
    EParam_LockedDialogText,
    EParam_OnClosePath,
    EParam_OnActiveEventsOn,
    EParam_OnActiveEvents,
    EParam_OnCloseEventsOn,
    EParam_OnCloseEvents,
};

// The 15 entries in the order the property list shows them, between the group begin and end
// markers; the two object entries have no display name.
const SEditParamEntry s_Entries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_strName", EGParamType_String, u"Frame Name"},
    {u"m_blVisible", EGParamType_Bool, u"Visible"},
    {u"m_blDrawWithParent", EGParamType_Bool, u"Draw with Parent"},
    {u"m_nFlags", EGParamType_Flags, u"Flags"},
    {u"m_fFadeInAlphaSpeed", EGParamType_Float, u"FadeInAlphaSpeed"},
    {u"m_fFadeOutAlphaSpeed", EGParamType_Float, u"FadeOutAlphaSpeed"},
    {u"m_strLockedDialogId", EGParamType_String, u"Locked Dialog Name"},
    {u"m_strLockedDialogText", EGParamType_String, u"Locked Dialog Text"},
    {u"m_strOnCloseSetActiveFramePath", EGParamType_String, u"OnClose SetActiveFramePath"},
    {u"bl_OnActiveEvents", EGParamType_Bool, u"Enable OnActiveEvents"},
    {u"m_pOnAciveEvents", EGParamType_Object, nullptr},
    {u"bl_OnCloseEvents", EGParamType_Bool, u"Enable OnCloseEvents"},
    {u"m_pOnCloseEvents", EGParamType_Object, nullptr},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair up by position: the editor's "AlphaFadeIn" is bit 0x1, and so on.
const LPCWSTR s_FlagNames[] = {u"AlphaFadeIn", u"AlphaFadeOut", u"Locked"};
const DWORD s_FlagValues[] = {EGLevFrameFlag_AlphaFadeIn, EGLevFrameFlag_AlphaFadeOut, EGLevFrameFlag_Locked};
const SEditParamFlags s_FlagTable = GEParams_MakeFlags(s_FlagNames, s_FlagValues);

// The event array behind one of the two switches or object properties; null for another entry.
CGEventArray** FindEvents(CGLevelFrame& frame, int nParam)
{
    // Both the switch and the object entry of each event list lead to the same member pointer.
    switch (nParam)
    {
    case EParam_OnActiveEventsOn:
    case EParam_OnActiveEvents:
        return &frame.m_pOnAciveEvents;
    case EParam_OnCloseEventsOn:
    case EParam_OnCloseEvents:
        return &frame.m_pOnCloseEvents;
    default:
        return nullptr;
    }
}

} // namespace

GE_PARAM_LIST_IMPL(CGLevelFrame, IGLVCAPI, s_Table);

// Plain members map to typed fields; the event entries and unknown names fall through to the base
// class.
SEditParamField CGLevelFrame::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Name:
        return SEditParamField::String(m_strName);
    case EParam_Visible:
        return SEditParamField::Bool(m_blVisible);
    case EParam_DrawWithParent:
        return SEditParamField::Bool(m_blDrawWithParent);
    case EParam_Flags:
        return SEditParamField::Flags(GEParams_FlagWord(m_nFlags), s_FlagTable);
    case EParam_FadeInAlphaSpeed:
        return SEditParamField::Float(m_fFadeInAlphaSpeed);
    case EParam_FadeOutAlphaSpeed:
        return SEditParamField::Float(m_fFadeOutAlphaSpeed);
    case EParam_LockedDialogId:
        // The dialog id is hinted as a template object name and the on-close path as a frame path,
        // for the editor's pickers.
        return SEditParamField::String(m_strLockedDialogId, u"CGString_TemplateObjectName");
    case EParam_LockedDialogText:
        return SEditParamField::String(m_strLockedDialogText);
    case EParam_OnClosePath:
        return SEditParamField::String(m_strOnCloseSetActiveFramePath, u"CGString_FramePath");
    default:
        return TGEditParamFields<IGLVCAPI>::FindField(pszName);
    }
}

bool CGLevelFrame::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    // Entries that are not event entries take the base class path.
    CGEventArray** ppEvents = FindEvents(*this, nParam);
    if (!ppEvents)
        return TGEditParamFields<IGLVCAPI>::SetParam(pszName, value);
    // The object entries cannot be set: only the two switches reach the code below.
    if (nParam != EParam_OnActiveEventsOn && nParam != EParam_OnCloseEventsOn)
        return false;
    if (value.m_nType != EGParamType_Bool)
        return false;
    // False drops the array with its events. True creates an empty one only when none exists, so
    // setting true twice keeps the same array and its events.
    if (!value.m_blValue)
        GERef_Reset(*ppEvents);
    else if (!*ppEvents)
        *ppEvents = new CGEventArray();
    return true;
}

bool CGLevelFrame::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    CGEventArray** ppEvents = FindEvents(*this, nParam);
    if (!ppEvents)
        return TGEditParamFields<IGLVCAPI>::GetParam(pszName, value);
    // A switch reads whether its array exists; an object entry answers the pointer itself, which
    // may be null.
    if (nParam == EParam_OnActiveEventsOn || nParam == EParam_OnCloseEventsOn)
        value.SetBool(*ppEvents != nullptr);
    else
        value.SetObject(*ppEvents);
    return true;
}

} // namespace GE20
