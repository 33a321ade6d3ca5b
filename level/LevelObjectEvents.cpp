// What the level-object base does with events: logic and appear events switch its flags, move events
// change its placement and shake, change-property events its cursors, dialogs, sounds and inventory
// category. Other kinds are left unprocessed.

#include "level/ChangePropertyEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicEvent.h"
#include "level/LogicVM.h"
#include "level/MoveEvent.h"
#include "objects/AppearEffectLevelObject.h"

namespace GE20
{

namespace
{

// Changes the available set first, then clears set flags that left it, and only then applies the
// event's own on/off bits through ChangeFlags.
void ApplyLogic(CGLevelObject& object, const CGLogicEvent& event)
{
    // Off is applied after On, so a bit named in both ends up unavailable. For example, available
    // 0x6 with on 0x1 and off 0x4 gives (0x7) & ~0x4 = 0x3.
    object.m_nAvailableFlags = (object.m_nAvailableFlags | static_cast<DWORD>(event.m_nAvailableOn)) &
                               ~static_cast<DWORD>(event.m_nAvailableOff);
    // Drops set flags that are no longer available, before ChangeFlags runs.
    object.m_nFlags &= object.m_nAvailableFlags;
    object.ChangeFlags(static_cast<DWORD>(event.m_nOn), static_cast<DWORD>(event.m_nOff));
}

// The event's vector with "Set", else the object's present one plus it.
CGVector3 MovedVector(CGLevelObject& object, void (CGLevelObject::*pfnGet)(CGVector3&),
                      const CGVector3& vEvent, bool blSet)
{
    // With Set the getter is never called and the event's vector is taken as is.
    if (blSet)
        return vEvent;
    CGVector3 vNow;
    (object.*pfnGet)(vNow);
    return vNow + vEvent;
}

// Only Set and Add change fields, and each field only when its bit is in the mask. The sort
// request is honoured for any command.
void ApplyMove(CGLevelObject& object, const CGMoveEvent& event)
{
    const bool blSet = event.m_nCmdID == EGMoveEventOp_Set;
    if (blSet || event.m_nCmdID == EGMoveEventOp_Add)
    {
        if (event.m_nFieldMask & EGMoveEventField_Pos)
        {
            const CGVector3 v = MovedVector(object, &CGLevelObject::GetPos, event.m_vPos, blSet);
            object.SetPos(v.x, v.y, v.z);
        }
        if (event.m_nFieldMask & EGMoveEventField_Scale)
        {
            const CGVector3 v = MovedVector(object, &CGLevelObject::GetScale, event.m_vScale, blSet);
            object.SetScale(v.x, v.y, v.z);
        }
        // Add sums the angles, so angle 10 with event angle 5 gives 15.
        if (event.m_nFieldMask & EGMoveEventField_AngleZ)
            object.SetAngleZ(blSet ? event.m_fAngleZ : object.GetAngleZ() + event.m_fAngleZ);
        // Written straight to the member, with no setter, unlike the other fields.
        if (event.m_nFieldMask & EGMoveEventField_VibroTime)
            object.m_fVibroTime = blSet ? event.m_fVibroTime : object.m_fVibroTime + event.m_fVibroTime;
    }
    // Outside the Set/Add branch, so the re-sort also happens for commands that change nothing.
    if (event.m_blSortByZ)
        if (IGLVCAPI* pParent = object.GetParent())
        {
            pParent->SortObjects(false);
            // Released right after sorting; the pointer is not kept.
            pParent->Release();
        }
}

// Each row pairs a mask bit with the object's string and the event's string; strings are copied by
// their text.
void ApplyChangeProperty(CGLevelObject& object, const CGChangePropertyEvent& event)
{
    const struct
    {
        int nField;
        CGString& strObject;
        const CGString& strEvent;
    } strings[] = {
        {EGChangePropertyField_MouseCur, object.m_strMouseCur, event.m_strMouseCur},
        {EGChangePropertyField_MouseCurDisable, object.m_strMouseCurDisable, event.m_strMouseCurDisable},
        {EGChangePropertyField_EnableModalDialog, object.m_strEnableModalDialog,
         event.m_strEnableModalDialog},
        {EGChangePropertyField_DisableModalDialog, object.m_strDisableModalDialog,
         event.m_strDisableModalDialog},
        {EGChangePropertyField_EnableModalDlgOnCloseVar, object.m_strEnableModalDlgOnCloseVarName,
         event.m_strEnableModalDlgOnCloseVarName},
        {EGChangePropertyField_DisableModalDlgOnCloseVar, object.m_strDisableModalDlgOnCloseVarName,
         event.m_strDisableModalDlgOnCloseVarName},
        {EGChangePropertyField_EnableSound, object.m_strEnableSound, event.m_strEnableSound},
        {EGChangePropertyField_DisableSound, object.m_strDisableSound, event.m_strDisableSound},
    };
    for (const auto& s : strings)
    {
        if ((event.m_nFieldMask & s.nField) == 0)
            continue;
        // Set always writes. SetIfEmpty writes only into an empty object string, so a cursor
        // already holding text is kept. Any other command writes no string.
        const bool blWrite = event.m_nCmdID == EGChangePropertyOp_Set ||
                             (event.m_nCmdID == EGChangePropertyOp_SetIfEmpty && s.strObject.IsEmpty());
        if (blWrite)
            s.strObject.Assign(s.strEvent.GetText());
    }
    // Taken for any command, Set or not, as long as its bit is in the mask.
    if (event.m_nFieldMask & EGChangePropertyField_InventoryCategory)
        object.m_nInventoryCategory = event.m_nInventoryCategory;
}

// The events of the level's appear template "appear_default" for the object; the inventory hears
// first when the object lies in the root frame. Nothing without template.
void PlayAppearEffect(CGLevelObject& object, bool blAppear)
{
    // Without a logic VM no effect plays; the VM is released at the end of the function.
    CGLogicVM* pVM = object.GetLogicVM();
    if (!pVM)
        return;
    CGLevelObject* pTemplate =
        pVM->FindTemplate(CGAppearEffectLevelObject::DEFAULT_TEMPLATE_NAME, EGLevObjClass_AppearEffect, true);
    if (pTemplate)
    {
        // The inventory is notified before the appear events are sent, and only for objects whose
        // frame is the root frame.
        if (pVM->IsRootFrame(GELevel_AsLevelFrame(object.GetFrame())))
            pVM->NotifyInventoryChanged();
        CGAppearEffectLevelObject::SendAppearEvents(static_cast<CGAppearEffectLevelObject*>(pTemplate),
                                                    &object, blAppear);
        // Released inside the branch, because a missing template has nothing to release.
        pTemplate->Release();
    }
    pVM->Release();
}

} // namespace

// Answers true and marks the event processed only for the four kinds it handles.
bool CGLevelObject::OnEvent(CGEvent* pEvent)
{
    // A null event is left alone and reported unhandled.
    if (!pEvent)
        return false;
    switch (pEvent->GetEventID())
    {
    case EGEventID_Logic:
        ApplyLogic(*this, *static_cast<CGLogicEvent*>(pEvent));
        break;
    case EGEventID_AppearLO:
        // The appear event is handled as a logic event, so its flags change before the effect
        // plays.
        ApplyLogic(*this, *static_cast<CGAppearLOEvent*>(pEvent));
        PlayAppearEffect(*this, static_cast<CGAppearLOEvent*>(pEvent)->m_blAppear);
        break;
    case EGEventID_Move:
        ApplyMove(*this, *static_cast<CGMoveEvent*>(pEvent));
        break;
    case EGEventID_ChangeProperty:
        ApplyChangeProperty(*this, *static_cast<CGChangePropertyEvent*>(pEvent));
        break;
    // Other kinds answer false and stay unprocessed, so other handlers can still take them.
    default:
        return false;
    }
    pEvent->SetProcessed(true);
    return true;
}

} // namespace GE20
