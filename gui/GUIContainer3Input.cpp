// CGUIContainer3: mouse dispatch to the children, keys to the focus child, and the focus itself.

#include "gui/GUIContainer3.h"

#include "gui/GUIMessage.h"
#include "platform/WinMessages.h"

namespace GE20
{

// The field is cleared before OnMouseLeave, so a handler that re-enters sees no mouse child and
// cannot make it leave twice; the field's reference is released last.
void CGUIContainer3::LeaveMouseChild(DWORD dwKeys)
{
    CGUIControl3* pLeft = m_pMouseChild;
    if (!pLeft)
        return;
    m_pMouseChild = nullptr;
    pLeft->OnMouseLeave(dwKeys);
    pLeft->Release();
}

CGUIControl3* CGUIContainer3::DispatchMouse(float x, float y, DWORD dwKeys, int nBase, float& lx, float& ly)
{
    // Children are tested only when the base answer carries Hit, and then only Visible children
    // with WantUI. A different child makes the old one leave first; the same child stays with no
    // leave. When nothing is hit, lx and ly are left as they were.
    if (nBase & EGUIInputResult_Hit)
    {
        const CGVector2 local = ParentToLocal(x, y);
        lx = local.x;
        ly = local.y;
        if (CGUIControl3* pChild = HitChildren(lx, ly, true, true))
        {
            if (pChild != m_pMouseChild)
            {
                LeaveMouseChild(dwKeys);
                GERef_Set(m_pMouseChild, pChild);
            }
            return pChild;
        }
    }
    LeaveMouseChild(dwKeys);
    return nullptr;
}

void CGUIContainer3::PostClick(int nMsgID, CGUIControl3* pChild)
{
    if (!(m_nMsgEventFlags & EGUIMsgEventFlags_NeedMouseClick))
        return;
    // A copy of the id: the message may make a handler remove the child.
    const CGString strChildID(pChild ? pChild->GetID() : nullptr);
    PostMessage(pChild ? strChildID.GetText() : nullptr, nMsgID, EGUISysCmd3_None, nullptr, 0);
}

int CGUIContainer3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    const int nBase = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    float lx = 0.0f, ly = 0.0f;
    CGUIControl3* pChild = DispatchMouse(x, y, dwKeys, nBase, lx, ly);
    if (!pChild)
        return nBase;
    // The press moves the focus to the child, if it can take it, before the child sees the press.
    // When the child sets no cursor, the container's OnSetCursor at the local point adds its
    // answer.
    FocusChild(pChild);
    int nResult = pChild->OnLButtonDown(lx, ly, dwKeys);
    if (!(nResult & EGUIInputResult_CursorSet))
        nResult |= OnSetCursor(lx, ly, dwKeys);
    pChild->Release();
    return nResult;
}

int CGUIContainer3::DispatchButton(float x, float y, DWORD dwKeys,
                                   int (CGUIControl3::*pfnSlot)(float, float, DWORD), int nClickMsgID)
{
    const CGUIKeepAlive keepAlive(this);
    // The base slot of these buttons is the hit check alone.
    const int nBase = IsHit(x, y) ? EGUIInputResult_Hit : 0;
    float lx = 0.0f, ly = 0.0f;
    CGUIControl3* pChild = DispatchMouse(x, y, dwKeys, nBase, lx, ly);
    // A right press passes None and posts nothing. The click message goes out before the child's
    // slot runs, and also when no child is hit, naming no child.
    if (nClickMsgID != c_nGUIMsg3_None)
        PostClick(nClickMsgID, pChild);
    if (!pChild)
        return nBase;
    const int nResult = (pChild->*pfnSlot)(lx, ly, dwKeys);
    pChild->Release();
    return nResult;
}

int CGUIContainer3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    return DispatchButton(x, y, dwKeys, &CGUIControl3::OnLButtonUp, c_nGUIMsg3_MouseClicked);
}

int CGUIContainer3::OnRButtonDown(float x, float y, DWORD dwKeys)
{
    return DispatchButton(x, y, dwKeys, &CGUIControl3::OnRButtonDown, c_nGUIMsg3_None);
}

int CGUIContainer3::OnRButtonUp(float x, float y, DWORD dwKeys)
{
    return DispatchButton(x, y, dwKeys, &CGUIControl3::OnRButtonUp, c_nGUIMsg3_MouseRClicked);
}

int CGUIContainer3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    const int nBase = CGUIControl3::OnMouseMove(x, y, dwKeys);
    float lx = 0.0f, ly = 0.0f;
    CGUIControl3* pChild = DispatchMouse(x, y, dwKeys, nBase, lx, ly);
    if (!pChild)
        return nBase;
    // As with the left press, the container's cursor answer is added only when the child set none.
    int nResult = pChild->OnMouseMove(lx, ly, dwKeys);
    if (!(nResult & EGUIInputResult_CursorSet))
        nResult |= OnSetCursor(lx, ly, dwKeys);
    pChild->Release();
    return nResult;
}

void CGUIContainer3::OnMouseLeave(DWORD dwKeys)
{
    // The container's own tooltip stops counting too.
    CGUIControl3::OnMouseLeave(dwKeys);
    // The mouse child is told it was left after the container's own leave.
    LeaveMouseChild(dwKeys);
}

int CGUIContainer3::OnSetCursor(float x, float y, DWORD dwKeys)
{
    // The mouse child's cursor wins when it sets one. Otherwise the container's own answer is
    // used, or the child's answer when that is 0.
    const int nChild = m_pMouseChild ? m_pMouseChild->OnSetCursor(x, y, dwKeys) : 0;
    if (nChild & EGUIInputResult_CursorSet)
        return nChild;
    const int nOwn = CGUIControl3::OnSetCursor(x, y, dwKeys);
    return nOwn ? nOwn : nChild;
}

int CGUIContainer3::OnChar(UINT nCode, UINT nFlags)
{
    // Characters reach only the focus child; any nonzero answer becomes 1.
    return m_pFocusChild && m_pFocusChild->OnChar(nCode, nFlags) ? 1 : 0;
}

int CGUIContainer3::OnKeyDown(UINT nKey, UINT nFlags)
{
    const CGUIKeepAlive keepAlive(this);
    // KeyEsc is posted whether or not a focus child then handles the key.
    if (nKey == VK_ESCAPE)
        PostMessage(nullptr, c_nGUIMsg3_KeyEsc, EGUISysCmd3_None, nullptr, 0);
    return m_pFocusChild ? m_pFocusChild->OnKeyDown(nKey, nFlags) : 0;
}

void CGUIContainer3::OnActivate()
{
    // Every child is activated first; then the focus child gets its focus back.
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->OnActivate();
    if (m_pFocusChild)
        m_pFocusChild->OnSetFocus();
}

void CGUIContainer3::OnDeactivate()
{
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->OnDeactivate();
    if (m_pFocusChild)
        m_pFocusChild->OnKillFocus();
}

bool CGUIContainer3::CanFocus()
{
    // A container takes focus only through a child: one focusable child is enough, and an empty
    // container answers false.
    for (CGUIControl3* pChild : m_arrChildren)
        if (pChild->CanFocus())
            return true;
    return false;
}

void CGUIContainer3::OnSetFocus()
{
    // An existing focus child gets the focus back; otherwise the first child in list order that
    // can take it becomes the focus child.
    if (m_pFocusChild)
    {
        m_pFocusChild->OnSetFocus();
        return;
    }
    for (CGUIControl3* pChild : m_arrChildren)
        if (FocusChild(pChild))
            return;
}

void CGUIContainer3::OnKillFocus()
{
    if (m_pFocusChild)
        m_pFocusChild->OnKillFocus();
}

bool CGUIContainer3::FocusChild(CGUIControl3* pChild)
{
    if (!pChild || !pChild->CanFocus())
        return false;
    // The reference is taken before KillChildFocus. Focusing the current focus child therefore
    // does not free it when the old reference goes; that child gets OnKillFocus, then OnSetFocus.
    pChild->AddRef();
    KillChildFocus();
    m_pFocusChild = pChild;
    pChild->OnSetFocus();
    return true;
}

void CGUIContainer3::KillChildFocus()
{
    CGUIControl3* pOld = m_pFocusChild;
    if (!pOld)
        return;
    // The field is cleared before OnKillFocus so handlers see no focus child; its reference goes
    // last.
    m_pFocusChild = nullptr;
    pOld->OnKillFocus();
    pOld->Release();
}

} // namespace GE20
