#pragma once
// CGUIControl3: the abstract base of every GUI control (windows, containers, widgets and the HUD
// controls). It carries what they share: the class id and the id, the three flag words, the local
// transform, the alpha, the show and hide animations, the parent link, the attached handler, an
// optional message queue, the system tooltip shown in a balloon, message sending and posting, the
// system commands every control obeys, default input behaviour, path lookup and the operations on a
// child by id. Its record is the common part of every ".gui3" control record.
//
// Controls are reference counted: an operation that answers a control adds a reference for the
// caller. A control holds a reference on its parent and on its tooltip balloon; it holds none on its
// handler (the handler holds one on the control). A parent and its child reference each other, and
// Clear breaks that cycle.
//
// The plain values (ids, flags, transform, alpha, animation and tooltip values) are public fields, as
// the property interface and the records see them; the links (parent, handler, queue, balloon) are
// kept behind operations that maintain their references.
//
// Input slots take (x, y, key-state flags) with the point in the space of the control's parent (the
// 800x600 game space for a window) and answer EGUIInputResult bits.

#include <cstdint>
#include <new>

#include "core/EditParams.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGChanelData;
class CGERenderer;
class CGFile;
class CGImgFontR;
class CGLevelFrame;
class CGSndManager;
class CGUIBalonMsg3;
class CGUIControlDataBlock;
class CGUICtrlHandler3;
class CGUIManager3;
class CGUIMessage3;
class CGUIMessageQueue;

// GUI class ids (m_nCLSID), the keys of the control factory.
enum EGUIClassID : int
{
    EGUIClassID_Control = 0,
    EGUIClassID_Container = 1,
    EGUIClassID_Wnd = 2,
    EGUIClassID_Static = 3,
    EGUIClassID_StaticText = 4,
    EGUIClassID_Button = 5,
    EGUIClassID_Level = 6,
    EGUIClassID_Anim = 7,
    EGUIClassID_PSRect = 8,
    EGUIClassID_CheckBox = 9,
    EGUIClassID_HidePanel = 10,
    EGUIClassID_RangeCtrl = 11,
    EGUIClassID_EditString = 12,
    EGUIClassID_StrList = 13,
    EGUIClassID_Movie = 14,
    EGUIClassID_FillButton = 15,
    EGUIClassID_BalonMsg = 16,
    EGUIClassID_TabControl = 17,
    EGUIClassID_Inventory = 18,
    EGUIClassID_TargetList = 19,
    EGUIClassID_ISpyList = 20,
    EGUIClassID_Rect = 21,
    EGUIClassID_Map = 22,
    EGUIClassID_BalonContainer = 23,
    EGUIClassID_BlackBar = 24,
};
constexpr int GEGUI_CLASS_COUNT = 25;

// State flags (m_nCtrlStateFlags).
enum EGUICtrlStateFlags : DWORD
{
    EGUICtrlStateFlags_Normal = 0x1,
    EGUICtrlStateFlags_MouseOver = 0x2,
    EGUICtrlStateFlags_MousePressed = 0x4,
    EGUICtrlStateFlags_Disabled = 0x8,
    EGUICtrlStateFlags_Checked = 0x80000000,
};

// Behaviour flags (m_nGUICtrlFlags).
enum EGUICtrlFlags : DWORD
{
    EGUICtrlFlags_Visible = 0x1,
    EGUICtrlFlags_WantTU = 0x2, // wants time updates
    EGUICtrlFlags_WantUI = 0x4, // wants user input
    EGUICtrlFlags_Group = 0x8,
    EGUICtrlFlags_SaveDataBlock = 0x10,
    EGUICtrlFlags_ConvertLBtnDownToPostCmd = 0x20,
};

// Message-event flags (m_nMsgEventFlags).
enum EGUIMsgEventFlags : DWORD
{
    EGUIMsgEventFlags_NeedMouseClick = 0x1,
};

// Handler flags (m_nHandlerFlags).
enum EGUIHandlerFlags : DWORD
{
    EGUIHandlerFlags_WantUpdate = 0x4, // the handler gets OnUpdate every update
    EGUIHandlerFlags_Bypass = 0x8,     // messages skip the handler; the queue is not drained
};

// The bits every input slot answers.
enum EGUIInputResult : int
{
    EGUIInputResult_Hit = 0x1,       // the point lies on the control
    EGUIInputResult_Consumed = 0x2,  // routing stops here
    EGUIInputResult_CursorSet = 0x4, // the control has set the mouse cursor
};

// The running show or hide animation (m_nAnimType).
enum EGUIAnimType : int
{
    EGUIAnimType_None = 0,
    EGUIAnimType_FadeIn = 1,
    EGUIAnimType_FadeOut = 2,
    EGUIAnimType_ScaleIn = 3,
    EGUIAnimType_ScaleOut = 4,
};

// The animation that ended, as handlers are told (CGUICtrlHandler3::OnAnimEnd).
enum EGUIAnimEnd : int
{
    EGUIAnimEnd_FadeIn = 0,
    EGUIAnimEnd_FadeOut = 1,
    EGUIAnimEnd_ScaleIn = 2,
    EGUIAnimEnd_ScaleOut = 3,
};

// Whether SetParam of a GUI control takes a value of that type for an entry of that type: an
// enumeration takes an int, a flag set its own type or an int, a file name its own type or a string,
// every other entry its own type.
bool GEGUI_ParamTakesType(EGParamType nEntryType, EGParamType nValueType);

// The depth order of controls and windows: the integer part, cut toward zero, of (z1 - z2) x 10000; a
// value past the int range is held at INT_MIN or INT_MAX, and one that is not a number gives 0.
int GEGUI_CompareZ(float z1, float z2);

class CGUIControl3 : public CEditParams
{
public:
    // Version of the common record this writer writes.
    static constexpr std::int32_t RECORD_VERSION = 4;
    // How deeply control records may nest (children, icons, tooltip balloons) before a reader gives up.
    static constexpr int MAX_RECORD_DEPTH = 64;

    ~CGUIControl3() override;
    CGUIControl3(const CGUIControl3&) = delete;
    CGUIControl3& operator=(const CGUIControl3&) = delete;

    // ---- Property interface: the nineteen common entries every control lists first ----
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----

    // Drops the links: the tooltip balloon (cleared and released), the parent, the handler (not
    // told), the message queue with its messages; empties the id and the cursor id. Flags, transform
    // and animation values stay.
    virtual void Clear();
    // The common record (class id first); false for a closed file.
    virtual bool Save(CGFile& file);
    // The common record after its class id; the renderer and the sound manager go on to owned
    // controls. False for a closed file, a record nested too deeply, or a tooltip balloon that could
    // not be read.
    virtual bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager);
    // A new control of the same class copying this one; the base answers null.
    CGUIControl3* Clone() override;
    // Asks for the bounds and keeps nothing (containers lay out their children).
    virtual void RecalcLayout();
    // A new data block of this control's state, or null.
    virtual CGUIControlDataBlock* CreateDataBlock();
    // The GUI flags and the id into the block; false for null.
    virtual bool SaveDataBlock(CGUIControlDataBlock* pBlock);
    // The GUI flags from the block; false for null.
    virtual bool LoadDataBlock(CGUIControlDataBlock* pBlock);
    // The manager of the window this control is in (add-ref'd), or null.
    virtual CGUIManager3* GetManager();
    // Asked up the parent chain to the window's manager; null when none answers.
    virtual CGImgFontR* GetFont(const WCHAR* pszName);
    virtual const WCHAR* GetLocString(const WCHAR* pszKey);
    // HUD controls bind to a level frame here; the base does nothing.
    virtual void SetLevelFrame(CGLevelFrame* pFrame);
    virtual bool SetText(const WCHAR* pszText);
    virtual const WCHAR* GetText();

    // ---- Messages ----

    // The oldest queued message, valid until the next pop; null without a queue or message.
    virtual CGUIMessage3* PopMessage();
    // Frees every queued message and keeps the queue.
    virtual void ClearMessageQueue();
    // Delivers a message now: system command, handler, parent, manager. The texts may be null.
    virtual int SendMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                            int nFlags);
    // Queues a message, or delivers it at once without a queue.
    virtual int PostMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                            int nFlags);
    // Show, Hide, RecalcLayout and Invert Show//Hide inside a Command message meant for this control;
    // true when the message is consumed.
    virtual bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                  const WCHAR* pszUserCmdID, int nFlags);

    // ---- Device resources, drawing, time ----

    // Passed to the handler; false without one.
    virtual bool OnRecreateResources(CGERenderer* pRenderer, int nKind);
    virtual bool OnFreeResources(CGERenderer* pRenderer, int nKind);
    virtual bool Render(CGERenderer* pRenderer);
    // Draws the tooltip balloon once the mouse has rested on the control for the delay.
    virtual bool RenderTooltip(CGERenderer* pRenderer);
    // Advances the animation, calls the handler's OnUpdate, delivers one queued message, runs the
    // tooltip countdown. dt in seconds.
    virtual void Update(float fDt);

    // ---- Input ----

    virtual int OnChar(UINT nCode, UINT nFlags);
    virtual int OnKeyDown(UINT nKey, UINT nFlags);
    virtual int OnLButtonDown(float x, float y, DWORD dwKeys);
    virtual int OnLButtonUp(float x, float y, DWORD dwKeys);
    virtual int OnRButtonDown(float x, float y, DWORD dwKeys);
    virtual int OnRButtonUp(float x, float y, DWORD dwKeys);
    virtual int OnMouseMove(float x, float y, DWORD dwKeys);
    virtual void OnMouseLeave(DWORD dwKeys);
    virtual int OnSetCursor(float x, float y, DWORD dwKeys);
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual bool CanFocus();
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // Channel commands (buttons act on them); the base answers false.
    virtual bool OnChanelCmd(CGChanelData* pData);

    // ---- Children (containers override these; the base has none) ----

    virtual bool IsContainer();
    virtual int GetChildCount();
    virtual CGUIControl3* GetChild(int nIndex);
    virtual bool AddChild(CGUIControl3* pControl);
    virtual bool InsertChild(int nIndex, CGUIControl3* pControl);
    virtual bool RemoveChildAt(int nIndex);
    virtual bool RemoveChild(CGUIControl3* pControl);
    virtual bool SwapChildren(int nIndex1, int nIndex2);
    virtual int IndexOfChild(CGUIControl3* pControl);

    // ---- Geometry and lookup ----

    // The local matrix times the parent's world matrix.
    virtual void GetWorldMatrix(CGMatrix4& mtxOut);
    // m_fAnimAlpha x m_fAlpha, times the parent's world alpha.
    virtual float GetWorldAlpha();
    // The direct child with exactly that id (add-ref'd), or null.
    virtual CGUIControl3* FindChild(const WCHAR* pszID);
    virtual CGUIControl3* ChildAtPoint(float x, float y);
    // The control a backslash path names, below and including this one (add-ref'd), or null. Each
    // level of a path ends in a backslash, as GetPath writes it; with a child id the lookup goes on
    // to that child of the control the path ends at.
    virtual CGUIControl3* FindByPath(const WCHAR* pszPath, const WCHAR* pszChildID);
    virtual void SortByZ(bool blAscending);
    virtual float GetZ();
    // Whether the point (parent space) lies on the control, and its depth there; the base has no shape.
    virtual bool HitTest(float x, float y, float* pDepth);
    // The control's bounds in its parent's space; false without an output or a shape.
    virtual bool GetBounds(CGRect* pRect);
    // The parent's path, then this id and a backslash.
    virtual void GetPath(CGString& strOut);

    // ---- Operations on a direct child by id (they fail without such a child) ----

    virtual bool SetChildText(const WCHAR* pszID, const WCHAR* pszText);
    virtual const WCHAR* GetChildText(const WCHAR* pszID);
    // The child's new flags, 0 without the child.
    virtual DWORD ModifyChildGUIFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear);
    virtual DWORD ModifyChildStateFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear);
    virtual DWORD ModifyChildMsgEventFlags(const WCHAR* pszID, DWORD dwSet, DWORD dwClear);
    // Sets or clears Visible of the child; true when it exists.
    virtual bool ShowChild(const WCHAR* pszID, bool blShow);
    virtual bool IsChildVisible(const WCHAR* pszID);

    // Copies another control: its id with "_clone" appended, the handler flags, flags, transform,
    // alpha, cursor id, animation and tooltip members, and a copy of its tooltip balloon. Not the
    // parent, the handler or the queue. Null does nothing.
    virtual void CopyFrom(CGUIControl3* pOther);

    // ---- Non-virtual operations ----

    const WCHAR* GetID() const { return m_strID.GetText(); }
    void SetID(const WCHAR* pszID) { m_strID.Assign(pszID); }
    // Unit by unit as unsigned values: -1, 0 or +1; 0 also when either side is null or this control
    // has no id text.
    int CompareID(const WCHAR* pszID) const;

    // The parent (add-ref'd), or null.
    CGUIControl3* GetParent();
    // Releases the control's old parent and holds the new one (null allowed).
    static void SetParent(CGUIControl3* pControl, CGUIControl3* pParent);
    CGUICtrlHandler3* GetHandler() const { return m_pHandler; }
    // Stores the handler without a reference (its Attach and Detach call this).
    void SetHandler(CGUICtrlHandler3* pHandler) { m_pHandler = pHandler; }
    DWORD GetHandlerFlags() const { return m_nHandlerFlags; }
    void SetHandlerFlags(DWORD dwFlags) { m_nHandlerFlags = dwFlags; }

    DWORD GetGUICtrlFlags() const { return m_nGUICtrlFlags; }
    DWORD GetCtrlStateFlags() const { return m_nCtrlStateFlags; }
    DWORD GetMsgEventFlags() const { return m_nMsgEventFlags; }
    void SetCtrlStateFlags(DWORD dwFlags) { m_nCtrlStateFlags = dwFlags; }
    // (flags OR set) AND NOT clear, stored and answered: a bit in both masks ends cleared.
    DWORD ModifyGUICtrlFlags(DWORD dwSet, DWORD dwClear)
    {
        return m_nGUICtrlFlags = (m_nGUICtrlFlags | dwSet) & ~dwClear;
    }
    DWORD ModifyCtrlStateFlags(DWORD dwSet, DWORD dwClear)
    {
        return m_nCtrlStateFlags = (m_nCtrlStateFlags | dwSet) & ~dwClear;
    }
    DWORD ModifyMsgEventFlags(DWORD dwSet, DWORD dwClear)
    {
        return m_nMsgEventFlags = (m_nMsgEventFlags | dwSet) & ~dwClear;
    }
    bool IsVisible() const { return (m_nGUICtrlFlags & EGUICtrlFlags_Visible) != 0; }

    // The show and hide animations, speeds per second. A fade-in does not set Visible: the caller
    // shows the control.
    void StartFadeIn(float fSpeed);
    void StartFadeOut(float fSpeed);
    void StartScaleIn(float fSpeed);
    void StartScaleOut(float fSpeed);

    // Sets WantTU and creates an empty queue when there is none; answers whether a queue exists.
    bool CreateMessageQueue();
    // Frees the queue and every message in it.
    void DestroyMessageQueue();
    CGUIMessageQueue* GetMessageQueue() const { return m_pMsgQueue; }

    // The tooltip balloon (no reference added), or null.
    CGUIBalonMsg3* GetToolTipBalon() const { return m_pSysToolTipBalon; }
    // Creates the tooltip balloon when there is none (its parent this control) and enables the
    // tooltip; or clears and releases it and disables the tooltip.
    void EnableSysToolTip(bool blEnable);

    // Scale by the animation factor, rotation about z, position (row vectors).
    void BuildLocalMatrix(CGMatrix4& mtxOut) const;
    // A point of the parent's space in the control's local space.
    CGVector2 ParentToLocal(float x, float y) const;
    // The bounding box, in the parent's space, of a rectangle of the local space under the local
    // matrix: left, top, right and bottom of the output; its z is not touched.
    void LocalToParentBounds(const CGRect& rcLocal, CGRect& rcOut) const;
    // The screen rectangle of the control's manager; false without a manager.
    bool GetManagerScreenRect(CGRect& rcOut);

    // ---- Common values (record and property interface) ----

    int m_nCLSID = EGUIClassID_Control;
    CGString m_strID;
    DWORD m_nCtrlStateFlags = 0;
    DWORD m_nGUICtrlFlags = EGUICtrlFlags_Visible;
    DWORD m_nMsgEventFlags = 0;
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f; // radians
    float m_fAlpha = 1.0f;
    CGString m_strMouseCurID;
    int m_nAnimType = EGUIAnimType_None;
    DWORD m_nSavedGUICtrlFlags = 0;
    float m_fAnimAlpha = 1.0f;
    float m_fFadeInSpeed = 1.0f;
    float m_fFadeOutSpeed = 1.0f;
    float m_fAnimScale = 1.0f;
    float m_fScaleInSpeed = 1.0f;
    float m_fScaleOutSpeed = 1.0f;
    bool m_blSysToolTipEnable = false;
    float m_fSysToolTipCountdown = 0.75f;
    float m_fSysToolTipDelay = 0.75f;
    CGVector2 m_vSysToolTipPlacement{0.0f, 32.0f};
    bool m_blMouseInside = false;

protected:
    // Abstract: every concrete class sets its class id and default id.
    CGUIControl3() = default;

    // The base hit: WantUI set, Disabled clear and HitTest true.
    bool IsHit(float x, float y);
    // A message that nobody below the top took: the parent's PostMessage, else the manager's routing,
    // else 0.
    int PostToParent(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                     int nFlags);
    // The child of that id (add-ref'd) passed to the operation, then released; fallback without it.
    template <typename R, typename F> R WithChild(const WCHAR* pszID, R fallback, F operation);

    CGUIControl3* m_pParent = nullptr;
    CGUICtrlHandler3* m_pHandler = nullptr;
    DWORD m_nHandlerFlags = 0;
    CGUIMessageQueue* m_pMsgQueue = nullptr;
    CGUIBalonMsg3* m_pSysToolTipBalon = nullptr;

    // Clears the tooltip balloon, which breaks its link back to this control, and lets go of it.
    void ReleaseToolTipBalon();

private:
    // Saves the flags when no animation runs, sets the type and WantTU.
    void BeginAnimation(int nType);
    void AdvanceAnimation(float fDt);
    void DeliverQueuedMessage();
    // Creates the tooltip balloon when there is none; answers it.
    CGUIBalonMsg3* EnsureToolTipBalon();
};

// Draws in a control's local space for a scope: the renderer's world matrix is pushed and the
// control's local matrix multiplied in; the matrix is popped when the scope ends.
class CGUILocalSpace
{
public:
    CGUILocalSpace(const CGUIControl3& control, CGERenderer* pRenderer);
    ~CGUILocalSpace();
    CGUILocalSpace(const CGUILocalSpace&) = delete;
    CGUILocalSpace& operator=(const CGUILocalSpace&) = delete;

private:
    CGERenderer* m_pRenderer;
};

// Holds a control for a scope, as a call hold (no holder of it): a handler called from inside the
// control may close its window and drop every other reference to it.
using CGUIKeepAlive = TGCallHold<CGUIControl3>;

// The Clone of a control class T: a new T filled by CopyFrom from the source; null when memory runs
// out.
template <class T> CGUIControl3* GEGUI_CloneAs(CGUIControl3* pSource)
{
    T* pCopy = new (std::nothrow) T;
    if (pCopy)
        pCopy->CopyFrom(pSource);
    return pCopy;
}

template <typename R, typename F> R CGUIControl3::WithChild(const WCHAR* pszID, R fallback, F operation)
{
    CGUIControl3* pChild = FindChild(pszID);
    if (!pChild)
        return fallback;
    R result = operation(pChild);
    pChild->Release();
    return result;
}

} // namespace GE20
