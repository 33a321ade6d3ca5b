/*
 * Builds the four enumerations shared by event kinds as paired name and value tables, each held in
 * one namespace-scope object that its getter returns by reference.
 */
#include "level/EventEnums.h"

namespace GE20
{

namespace
{

// Each name pairs with the value at the same position, so both arrays must keep one order.
// Position 0 here maps to value 1 (vPos_Coords), because this enumeration starts at 1 and ends at
// vPos_Default = 5.
const LPCWSTR s_PosSrcNames[] = {u"vPos_Coords", u"vPos_LastMousePos", u"vPos_LastMouseClick",
                                 u"vPos_ObjectCenter", u"vPos_Default"};
const int s_PosSrcValues[] = {EGEventPosSrc_Coords, EGEventPosSrc_LastMousePos, EGEventPosSrc_LastMouseClick,
                              EGEventPosSrc_ObjectCenter, EGEventPosSrc_Default};
const SEditParamEnum s_PosSrcEnum = GEParams_MakeEnum(s_PosSrcNames, s_PosSrcValues);

// Unlike the position table, these values equal their positions: "Not Execute" is 0 and "Replace
// Events" is 2.
const LPCWSTR s_ExecNames[] = {u"Not Execute", u"Add Events", u"Replace Events"};
const int s_ExecValues[] = {EGEventExec_NotExecute, EGEventExec_AddEvents, EGEventExec_ReplaceEvents};
const SEditParamEnum s_ExecEnum = GEParams_MakeEnum(s_ExecNames, s_ExecValues);

const LPCWSTR s_TemplateAddrNames[] = {u"Default", u"By Object ID"};
const int s_TemplateAddrValues[] = {EGEventTemplateAddr_Default, EGEventTemplateAddr_ByObjectID};
const SEditParamEnum s_TemplateAddrEnum = GEParams_MakeEnum(s_TemplateAddrNames, s_TemplateAddrValues);

// These give the order slot for a new inventory item: "First" 0, "Center" 1, "Last" 2.
const LPCWSTR s_InvPosNames[] = {u"First", u"Center", u"Last"};
const int s_InvPosValues[] = {EGEventInvPos_First, EGEventInvPos_Center, EGEventInvPos_Last};
const SEditParamEnum s_InvPosEnum = GEParams_MakeEnum(s_InvPosNames, s_InvPosValues);

} // namespace

const SEditParamEnum& GELevel_GetPosSrcEnum()
{
    return s_PosSrcEnum;
}

const SEditParamEnum& GELevel_GetEventExecEnum()
{
    return s_ExecEnum;
}

const SEditParamEnum& GELevel_GetTemplateAddrEnum()
{
    return s_TemplateAddrEnum;
}

const SEditParamEnum& GELevel_GetInvPosEnum()
{
    return s_InvPosEnum;
}

} // namespace GE20
