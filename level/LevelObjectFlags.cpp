/*
 * Two parallel tables, where the same index gives a flag's property-list name and its bit value.
 * The order follows neither the bit values nor the enum, so an entry must be added or moved at the
 * same index in both. EGLevObjFlag_Detached has no entry and so is never named.
 */
#include "level/LevelObjectFlags.h"

namespace GE20
{

const LPCWSTR g_apszLevObjFlagNames[GELEVOBJ_FLAG_COUNT] = {
    u"Enable",
    u"ScaleFadeIn",
    u"ScaleFadeOut",
    u"AlphaFadeIn",
    u"AlphaFadeOut",
    u"Visible",
    u"MultiAction",
    u"AutoLogic",
    u"UILogicClick",
    u"UILogicDrag",
    u"Click",
    u"DragAndDrop",
    u"DragPair",
    u"WantUI",
    u"CatchUI",
    u"WantTU",
    u"ChangeMouseCursor",
    u"AdvModeIgnoreChangeMC",
    u"WantDropObjects",
    u"OnClick_ShowModalDialog",
    u"OnDrop_DontShowModalDialog",
};

// Must stay in step with g_apszLevObjFlagNames row for row; for example, index 0 pairs "Enable"
// with 0x4.
const DWORD g_adwLevObjFlagValues[GELEVOBJ_FLAG_COUNT] = {
    EGLevObjFlag_Enable,
    EGLevObjFlag_ScaleFadeIn,
    EGLevObjFlag_ScaleFadeOut,
    EGLevObjFlag_AlphaFadeIn,
    EGLevObjFlag_AlphaFadeOut,
    EGLevObjFlag_Visible,
    EGLevObjFlag_MultiAction,
    EGLevObjFlag_AutoLogic,
    EGLevObjFlag_UILogicClick,
    EGLevObjFlag_UILogicDrag,
    EGLevObjFlag_Click,
    EGLevObjFlag_DragAndDrop,
    EGLevObjFlag_DragPair,
    EGLevObjFlag_WantUI,
    EGLevObjFlag_CatchUI,
    EGLevObjFlag_WantTU,
    EGLevObjFlag_ChangeMouseCursor,
    EGLevObjFlag_AdvModeIgnoreChangeMC,
    EGLevObjFlag_WantDropObjects,
    EGLevObjFlag_OnClickShowModalDialog,
    EGLevObjFlag_OnDropDontShowModalDialog,
};

} // namespace GE20
