#pragma once
// The logic flags of level objects (m_nFlags, masked by m_nAvailableFlags) and the sets of them that
// frames, containers and the logic read. Property lists name them through GELevel_GetLogicFlagTable
// (level/LogicFlags.h).

#include "platform/WinTypes.h"

namespace GE20
{

enum EGLevObjFlag : DWORD
{
    EGLevObjFlag_AutoLogic = 0x1,
    EGLevObjFlag_Visible = 0x2,
    EGLevObjFlag_Enable = 0x4,
    EGLevObjFlag_DragAndDrop = 0x8,
    EGLevObjFlag_DragPair = 0x10,
    EGLevObjFlag_Click = 0x20,
    EGLevObjFlag_UILogicClick = 0x40,
    EGLevObjFlag_UILogicDrag = 0x80,
    EGLevObjFlag_MultiAction = 0x100,
    EGLevObjFlag_CatchUI = 0x200,
    EGLevObjFlag_WantDropObjects = 0x400,
    EGLevObjFlag_AdvModeIgnoreChangeMC = 0x100000,
    EGLevObjFlag_OnDropDontShowModalDialog = 0x200000,
    EGLevObjFlag_OnClickShowModalDialog = 0x400000,
    // Not in the table: set while the object is flown or replaced by a system handler. It then counts
    // as not shown and does not take its parent's alpha.
    EGLevObjFlag_Detached = 0x800000,
    EGLevObjFlag_ScaleFadeIn = 0x1000000,
    EGLevObjFlag_ScaleFadeOut = 0x2000000,
    EGLevObjFlag_ChangeMouseCursor = 0x4000000,
    EGLevObjFlag_AlphaFadeIn = 0x8000000,
    EGLevObjFlag_AlphaFadeOut = 0x10000000,
    EGLevObjFlag_WantTU = 0x20000000,
    EGLevObjFlag_WantUI = 0x40000000,
};

// The four fade bits.
constexpr DWORD GELEVOBJ_FADE_FLAGS = EGLevObjFlag_ScaleFadeIn | EGLevObjFlag_ScaleFadeOut |
                                      EGLevObjFlag_AlphaFadeIn | EGLevObjFlag_AlphaFadeOut;
// An object is shown or fading with any of these and without EGLevObjFlag_Detached.
constexpr DWORD GELEVOBJ_SHOWN_FLAGS = EGLevObjFlag_Visible | GELEVOBJ_FADE_FLAGS;
// What makes a frame or a container run an object's time update: a wish for it or a running fade.
constexpr DWORD GELEVOBJ_UPDATE_FLAGS = EGLevObjFlag_WantTU | GELEVOBJ_FADE_FLAGS;
// Together these make an object actual in the scene's logic.
constexpr DWORD GELEVOBJ_ACTUAL_FLAGS =
    EGLevObjFlag_AutoLogic | EGLevObjFlag_Visible | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;
// The available set of a new object.
constexpr DWORD GELEVOBJ_DEFAULT_AVAILABLE =
    EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_AlphaFadeIn | EGLevObjFlag_AlphaFadeOut;
// Both flag sets of the push buttons: shown, enabled, taking the mouse and its updates, no fades.
constexpr DWORD GELEVOBJ_BUTTON_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_CatchUI |
                                        EGLevObjFlag_Enable | EGLevObjFlag_Visible;

} // namespace GE20
