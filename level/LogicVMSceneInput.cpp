// The logic VM's side of the mouse: the pointer position, the object on the cursor and the scene
// entries the level and the HUD frames call.

#include "level/LevelObject.h"
#include "level/LogicVM.h"

namespace GE20
{

void CGLogicVM::SetMousePos(float x, float y)
{
    m_fLastPointerX = x;
    m_fLastPointerY = y;
    if (!m_pCursorObject)
        return;
    CGVector3 vPos;
    m_pCursorObject->GetPos(vPos);
    m_pCursorObject->SetPos(x, y, vPos.z);
}

bool CGLogicVM::AttachCursorObject(CGLevelObject*, CGLevelFrame*)
{
    return false;
}

bool CGLogicVM::DetachCursorObject()
{
    m_blParked = false;
    return false;
}

bool CGLogicVM::OnSetCursor(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnMouseMove(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnMouseLBtnDown(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnMouseLBtnUp(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnMouseRBtnDown(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnMouseRBtnUp(float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnFrameMouseMove(CGLevelFrame*, float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnFrameMouseLBtnDown(CGLevelFrame*, float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnFrameMouseLBtnUp(CGLevelFrame*, float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnFrameMouseRBtnDown(CGLevelFrame*, float, float, DWORD)
{
    return false;
}

bool CGLogicVM::OnFrameMouseRBtnUp(CGLevelFrame*, float, float, DWORD)
{
    return false;
}

} // namespace GE20
