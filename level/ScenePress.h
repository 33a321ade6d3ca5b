#pragma once
// What a left press in the scene did: the bits the logic VM's press answers and the client's
// IUserHandler::OnSceneClick receives.

namespace GE20
{

enum EGScenePress : int
{
    // An object that wants the mouse got OnMouseLBtnDown.
    EGScenePress_MouseDown = 0x1,
    // That object consumed the press.
    EGScenePress_Consumed = 0x2,
    // A drop target got OnDropObject.
    EGScenePress_Dropped = 0x4,
    EGScenePress_ClickPredicate = 0x8,
    EGScenePress_PairPredicate = 0x10,
    EGScenePress_Attached = 0x20,
    // The object's modal dialog or the default drag dialog.
    EGScenePress_Dialog = 0x40,
    EGScenePress_DisabledSound = 0x80,
    EGScenePress_EnabledSound = 0x100,
};

// A press stops walking the objects under the pointer once its result holds any of these.
constexpr int GESCENEPRESS_STOP_BITS = 0x1FA;
// A press whose result holds any of these acted in the scene: the automatic hint waits again.
constexpr int GESCENEPRESS_ACTED_BITS = 0x3A;

// The answer of CGLevelObject::OnDropObject: how a drop onto the object is treated.
enum EGLevObjOnDropRet : int
{
    EGLevObjOnDropRet_Nothing = 0,
    EGLevObjOnDropRet_FindClickPredicate = 1,
    EGLevObjOnDropRet_FindDragPredicate = 2,
    EGLevObjOnDropRet_DropCursorObjectToInventory = 3,
};

} // namespace GE20
