#pragma once
// The enumerations that several event kinds share (editors show the names; records store the values).

#include "level/EditParamFields.h"

namespace GE20
{

// Where an object that an event creates is placed (m_nPosSrc).
enum EGEventPosSrc : int
{
    EGEventPosSrc_Coords = 1,
    EGEventPosSrc_LastMousePos = 2,
    EGEventPosSrc_LastMouseClick = 3,
    EGEventPosSrc_ObjectCenter = 4,
    EGEventPosSrc_Default = 5
};

// How a flight's own start, fly and drop events combine with its template's (m_nOn...EventExec).
enum EGEventExec : int
{
    EGEventExec_NotExecute = 0,
    EGEventExec_AddEvents = 1,
    EGEventExec_ReplaceEvents = 2
};

// How a template object is found (m_nSysReplaceLOAddr, m_nSysAppearEffectLOAddr).
enum EGEventTemplateAddr : int
{
    EGEventTemplateAddr_Default = 0,
    EGEventTemplateAddr_ByObjectID = 1
};

// Where a new inventory item goes in the inventory order (m_nInvPosType).
enum EGEventInvPos : int
{
    EGEventInvPos_First = 0,
    EGEventInvPos_Center = 1,
    EGEventInvPos_Last = 2
};

// "vPos_Coords" .. "vPos_Default".
const SEditParamEnum& GELevel_GetPosSrcEnum();
// "Not Execute", "Add Events", "Replace Events".
const SEditParamEnum& GELevel_GetEventExecEnum();
// "Default", "By Object ID".
const SEditParamEnum& GELevel_GetTemplateAddrEnum();
// "First", "Center", "Last".
const SEditParamEnum& GELevel_GetInvPosEnum();

} // namespace GE20
