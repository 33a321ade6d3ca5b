#pragma once
// CGUICtrlHandler3: the object through which game code reacts to one control. Attached to the
// control, it gets the control's GUI messages before they climb to the parent, may take a callback
// every update and around device-resource events, and is told when a show or hide animation ends.
//
// A handler is not reference counted: the game code that makes it owns it. It holds one reference on
// the attached control; the control keeps a plain pointer back.

#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGUIControl3;
class CGUIMessage3;

class CGUICtrlHandler3
{
public:
    CGUICtrlHandler3() = default;
    // Detaches.
    virtual ~CGUICtrlHandler3();
    CGUICtrlHandler3(const CGUICtrlHandler3&) = delete;
    CGUICtrlHandler3& operator=(const CGUICtrlHandler3&) = delete;

    // Detaches.
    virtual void Close();
    // Detaches, then becomes the control's handler and holds it. False for null.
    virtual bool Attach(CGUIControl3* pControl);
    // Clears the control's handler (when it is still this one), releases the control and forgets it.
    virtual void Detach();
    // PostMessage on the attached control, and its answer; 0 without a control.
    virtual int PostMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                            int nFlags);
    // A message of the control, owned by it for the duration of the call. 1 means taken; anything else
    // lets the control pass the message on. The base takes nothing.
    virtual int OnGUIMessage(const CGUIMessage3* pMsg);
    // Called every update while the control's handler flags have WantUpdate; dt in seconds.
    virtual int OnUpdate(float fDt);
    virtual void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    virtual void OnFreeResources(CGERenderer* pRenderer, int nKind);
    // Two slots that every handler leaves empty; they keep OnAnimEnd and the window handler's show and
    // hide operations in their places in the table.
    virtual void ReservedSlot1();
    virtual void ReservedSlot2();
    // The animation that ended (EGUIAnimEnd).
    virtual void OnAnimEnd(int nKind);

    // The attached control (no reference added), or null.
    CGUIControl3* GetCtrl() const { return m_pCtrl; }

protected:
    CGUIControl3* m_pCtrl = nullptr;
};

} // namespace GE20
