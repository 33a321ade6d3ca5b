#pragma once
// CGLevelFrame: one node of a level's frame tree. The root frame holds the inventory objects, the
// templates frame the objects the logic copies, the other frames are the scenes and close-ups among
// which the player moves. A frame owns its level objects (in drawing order, farthest first), its
// logic variables, its predicates and its child frames. It draws and updates its objects, answers the
// look-ups and hit tests through which the logic VM finds objects and frames (IGLVCAPI), fades itself
// in and out, can be locked (a message instead of entry) and can close itself after a delay by asking
// the system to activate another frame. Listeners (the HUD inventory) hear when its object list
// changes. The frame is also the way from an object to its level (strings, fonts, cursors, renderer)
// and to the logic VM.
//
// Links: the parent, level and logic-VM links hold one reference each; listeners are held without.
// Frames, their children, their objects, the level and the VM reference each other, so the owner
// breaks the cycles with CleanUp before it drops a frame.
//
// Record (written at version 6): int32 version; the name; uint8 draw-with-parent (v >= 2); on-close
// path and float close timer (v >= 3); uint32 flags, float fade-in and fade-out speeds (v >= 4); locked
// dialog id, float lock timer, locked dialog text (v >= 5); int32 presence and event array of the
// on-active, then of the on-close events (v >= 6); int32 visible; int32 count and the object records;
// int32 count and the variable records; int32 count and the predicate records; int32 count and the
// child frame records.

#include "level/EditParamFields.h"
#include "level/GLVCAPI.h"
#include "level/LevelObject.h"
#include "level/LogicVariable.h"
#include "level/Predicate.h"

namespace GE20
{

class CGERenderer;
class CGEventArray;
class CGImgFontR;
class CGLevel;
class CGLogicVM;
class CGSndManager;
class IGCmdListener;

// Frame flags (m_nFlags).
enum EGLevFrameFlag : DWORD
{
    // Activation fades the frame in.
    EGLevFrameFlag_AlphaFadeIn = 0x1,
    // Leaving it fades it out.
    EGLevFrameFlag_AlphaFadeOut = 0x2,
    // Entering shows the lock message.
    EGLevFrameFlag_Locked = 0x4,
};

enum EGLevFrameFade : int
{
    EGLevFrameFade_None = 0,
    EGLevFrameFade_In = 1,
    EGLevFrameFade_Out = 2,
};

using CGLevelFrameArray = TGRefArray<CGLevelFrame>;
using CGLogicVariableArray = TGRefArray<CGBasicLogicVariable>;

class CGLevelFrame : public TGEditParamFields<IGLVCAPI>
{
public:
    static constexpr int CLSID = 0x400;
    static constexpr int VERSION = 6;
    // The fewest bytes of a record: a version-1 record with an empty name and four empty lists.
    static constexpr int MIN_RECORD_BYTES = 28;
    // The name of the object that shows a locked frame's lock sign.
    static constexpr const WCHAR* LOCK_OBJECT = u"_lock";
    // The name of the balloon that shows the lock message.
    static constexpr const WCHAR* LOCK_MESSAGE = u"__blmsg_lock";

    CGLevelFrame();
    // CleanUp.
    ~CGLevelFrame() override;
    CGLevelFrame(const CGLevelFrame&) = delete;
    CGLevelFrame& operator=(const CGLevelFrame&) = delete;

    // ---- Property interface: 15 entries, "Common properties" ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "bl_OnActiveEvents" and "bl_OnCloseEvents" create an empty event array when set true (and there
    // is none) and drop it when set false; the arrays read as objects and cannot be set.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    LPCWSTR GetControlID() override { return GetName(); }

    // ---- IGLVCAPI ----
    LPCWSTR GetName() override { return m_strName.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strName.Assign(pszName); }
    // Variable events, the frame commands (close, lock, unlock) and I-spy events.
    bool OnEvent(CGEvent* pEvent) override;
    bool ListOutputVariables(CGStringArray&) override { return false; }
    bool IsContainer() override { return true; }
    // The parent frame.
    IGLVCAPI* GetParent() override;
    int GetObjectCount() override { return m_arrObjects.GetCount(); }
    CGLevelObject* GetObject(int nIndex) override { return m_arrObjects.GetItemAddRef(nIndex); }
    // Links the object to this frame and appends it; the listeners hear code 0 while notifying.
    bool AddObject(CGLevelObject* pObject) override;
    // Links the object to this frame and inserts it at the index (0 to the count), moving the later
    // objects up; the listeners hear code 0 while notifying. False for null or an index outside.
    bool SetObject(int nIndex, CGLevelObject* pObject) override;
    // Unlinks the object and releases it; the listeners hear code 0 while notifying.
    bool RemoveObjectAt(int nIndex) override;
    bool RemoveObject(CGLevelObject* pObject) override;
    bool SwapObjects(int nIndex1, int nIndex2) override { return m_arrObjects.Swap(nIndex1, nIndex2); }
    int IndexOfObject(CGLevelObject* pObject) override;
    void GetWorldPos(CGVector3& vOut) override { vOut.Set(0.0f, 0.0f, 0.0f); }
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    // The path starts with this frame's name; a trailing backslash is allowed.
    CGLevelFrame* FindFrameByPath(LPCWSTR pszPath) override;
    // Asks each object in order.
    CGLevelObject* FindObjectByPath(LPCWSTR pszPath) override;
    CGLevelObject* FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded) override;
    CGLevelObject* FindObjectByMask(LPCWSTR pszName, DWORD dwMask) override;
    CGLevelObject* FindObject(LPCWSTR pszName) override;
    // On equal hit depths the earlier object wins.
    CGLevelObject* HitTestObjects(float x, float y, DWORD dwMask) override;
    int CollectObjectsAtPoint(CGLevelObjectArray& arrList, float x, float y, DWORD dwMask) override;
    // The parent's path, then the name and a backslash.
    bool GetPath(CGString& strOut) override;
    // By depth (nearest first when ascending); containers sort their own objects, then the child
    // frames sort theirs.
    void SortObjects(bool blAscending) override;
    float GetSortDepth() override { return 0.0f; }
    // The current alpha while the frame fades, else 1.
    float GetAlpha() override;

    // ---- Child frames ----
    int GetChildCount() const { return m_arrChildren.GetCount(); }
    CGLevelFrame* GetChild(int nIndex) { return m_arrChildren.GetItemAddRef(nIndex); }
    // The child gets this frame as its parent and this frame's level (its whole tree).
    bool AddChild(CGLevelFrame* pFrame);
    // The child is released; it keeps its parent link (a holder elsewhere still finds its path).
    bool RemoveChildAt(int nIndex);
    bool RemoveChild(CGLevelFrame* pFrame);
    int IndexOfChild(CGLevelFrame* pFrame);

    // ---- Records ----
    // False for a closed file or a failed write.
    bool SaveBinary(CGFile& file);
    // False without renderer, for a closed file and for a record that does not load whole: cut short,
    // a count beyond the file, an object, variable, predicate, event array or child frame that cannot
    // be read (records carry no length, so nothing after it could be read in step; logged), or frames
    // nested deeper than CGLevelRecordNesting allows. What was read stays.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGLevel* pLevel);

    // ---- Listeners (held without a reference; a listener removes itself before it goes away) ----
    // Appends the listener unless it is registered; null is ignored.
    void AddCmdListener(IGCmdListener* pListener);
    void RemoveCmdListener(IGCmdListener* pListener);
    // OnCmd(code, data) on every listener in registration order, as the list stood when the notice
    // began: listeners that remove themselves while told leave the others hearing it; one removed
    // before its turn is not called.
    void NotifyListeners(int nCode, void* pData);
    // Whether changes of the object list are told to the listeners (true after construction).
    void SetNotify(bool blNotify) { m_blNotify = blNotify; }
    bool GetNotify() const { return m_blNotify; }

    // ---- Links ----
    // On this frame and on every child, recursively.
    void SetLevel(CGLevel* pLevel);
    // With a reference added; null without.
    CGLevel* GetLevel();
    void SetParentFrame(CGLevelFrame* pFrame);
    // Without a reference added.
    CGLevelFrame* GetParentFrame() const { return m_pParent; }
    // On this frame and on every child, recursively.
    void SetLogicVM(CGLogicVM* pVM);
    // With a reference added; null without.
    CGLogicVM* GetLogicVM();
    // Whether the VM has an object on the mouse cursor; false without VM.
    bool HasCursorObject();

    // ---- Through the level (nothing, or null, without one) ----
    // The level's translation; the id itself without a level.
    LPCWSTR GetLocString(LPCWSTR pszID);
    // The level's font (with a reference); null without a level.
    CGImgFontR* GetFont(LPCWSTR pszName);
    void SelectMouseCursor(LPCWSTR pszName);
    void SelectMouseCursorStr(const CGString& strName);
    void SetTextHint(LPCWSTR pszID);
    LPCWSTR GetTextHint();
    // With a reference added.
    CGERenderer* GetRenderer();

    // ---- Objects, variables and predicates ----
    // Reset of every object, then of every child frame's.
    void ResetObjects();
    // The same call on every object, then on every child frame.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    void OnFreeResources(CGERenderer* pRenderer, int nKind);
    // Objects shown or fading of the inventory category; for category 0 text strings do not count.
    int CountShownObjectsInCategory(int nCategory);
    // Asks every balloon message among the frame's objects to close and counts those that did.
    int CloseAllModalBalloons();
    // A variable of that name (with a reference), any value, true ones or false ones; null for a null
    // name or none.
    CGBasicLogicVariable* FindLogicVariable(LPCWSTR pszName);
    CGBasicLogicVariable* FindTrueVariable(LPCWSTR pszName);
    CGBasicLogicVariable* FindFalseVariable(LPCWSTR pszName);
    // Appends with a reference; false for null.
    bool AddVariable(CGBasicLogicVariable* pVariable) { return m_arrVariables.AppendRef(pVariable); }
    int GetVariableCount() const { return m_arrVariables.GetCount(); }
    CGBasicLogicVariable* GetVariable(int nIndex) const { return m_arrVariables.GetAt(nIndex); }
    // The first predicate whose name equals the given one (a predicate without a name answers every
    // name); null for a null name.
    CGPredicate* FindPredicate(LPCWSTR pszName);
    // Takes ownership; false for null.
    bool AddPredicate(CGPredicate* pPredicate) { return m_arrPredicates.Append(pPredicate); }
    int GetPredicateCount() const { return m_arrPredicates.GetCount(); }
    CGPredicate* GetPredicate(int nIndex) const { return m_arrPredicates.GetAt(nIndex); }
    // The first enabled predicate with a left-hand letter for the object (and, for a pair, another for
    // the other object) whose other left-hand letters resolve here with the click (drag) mask; its
    // letters stay bound. Null when none.
    CGPredicate* FindClickPredicate(CGLevelObject* pObject);
    CGPredicate* FindPairPredicate(CGLevelObject* pObject, CGLevelObject* pOther);

    // ---- Activation, lock and closing ----
    // With "AlphaFadeIn": fade in from 0 at the speed; otherwise opaque at once.
    void StartFadeIn(float fSpeed);
    // With "AlphaFadeOut": fade out from 1 at the speed; otherwise transparent at once.
    void StartFadeOut(float fSpeed);
    int GetFadeState() const { return m_nFadeState; }
    float GetCurAlpha() const { return m_fCurAlpha; }
    // Shows the "_lock" object's sign and starts the delay before the lock message.
    void ShowLock();
    // Hides the "_lock" object's sign.
    void HideLock();
    // Asks the system to activate the on-close path ("SetActiveFrame" sent To System).
    void CloseNow();
    float GetCloseTimer() const { return m_fCloseTimer; }
    float GetLockTimer() const { return m_fLockTimer; }

    // ---- Mouse entries for the HUD controls that show this frame: the logic VM's scene input on
    // this frame alone, while the level's UI logic is on; false otherwise ----
    bool OnMouseMove(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnUp(float x, float y, DWORD dwKeys);

    // ---- Frame ----
    // Nothing while hidden. The parent first when drawn with it, then every object shown or fading.
    void Render(CGERenderer* pRenderer);
    // One tick: objects (dead ones dropped while the level's UI logic is on), variables, children
    // when asked, the lock delay, the fade and the close delay.
    void OnTimeUpdate(int nStamp, float fDt, bool blWithChildren);
    // Releases the event arrays, the links and every object (each cleared first; one still referenced
    // elsewhere is logged), the predicates, the variables and the child frames (each cleaned up), and
    // the listener list.
    void CleanUp();

    bool m_blVisible = true;
    bool m_blDrawWithParent = false;
    CGString m_strOnCloseSetActiveFramePath;
    DWORD m_nFlags = 0;
    CGString m_strLockedDialogId;
    CGString m_strLockedDialogText;
    CGString m_strName;
    // Alpha per second.
    float m_fFadeInAlphaSpeed = 0.8f;
    float m_fFadeOutAlphaSpeed = 2.5f;
    // Sent when the frame becomes active and when it is left; owned, or null.
    CGEventArray* m_pOnAciveEvents = nullptr;
    CGEventArray* m_pOnCloseEvents = nullptr;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // The first object of that name that passes the flag test, with a reference; null for a null name.
    template <class TTest> CGLevelObject* FindObjectIf(LPCWSTR pszName, TTest test);
    template <class TTest> CGBasicLogicVariable* FindVariableIf(LPCWSTR pszName, TTest test);
    // The objects in order, from one time update: each alive one updated, dead ones dropped. True
    // when the lock message ended.
    bool UpdateObjects(int nStamp, float fDt);
    void UpdateFade(float fDt);
    // Shows the lock message through the logic VM, at the "_lock" object or at (300, 300).
    void ShowLockMessage();
    bool IsUILogicOn();

    CGLogicVM* m_pVM = nullptr;
    CGLevelFrame* m_pParent = nullptr;
    CGLevel* m_pLevel = nullptr;
    TGArray<IGCmdListener*> m_arrListeners;
    bool m_blNotify = true;
    float m_fCloseTimer = -1.0f;
    int m_nFadeState = EGLevFrameFade_None;
    float m_fCurAlpha = 1.0f;
    float m_fLockTimer = -1.0f;
    CGLevelFrameArray m_arrChildren;
    CGLevelObjectArray m_arrObjects;
    CGPredicateArray m_arrPredicates;
    CGLogicVariableArray m_arrVariables;
};

// The level frame behind a frame link (its property class id is 0x400), without a reference added;
// null for null or another receiver.
CGLevelFrame* GELevel_AsLevelFrame(IGLVCAPI* pFrame);

// Reads a frame record: a new frame reads it (LoadBinary). The frame with one reference for the
// caller; null without renderer, for a closed file and for a record that does not load whole.
CGLevelFrame* GELevel_ReadLevelFrame(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                     CGLevel* pLevel);

// A walk up the frame tree: Begin stores the start frame, each Next answers the walk's frame (with a
// reference) and moves to its parent; after the root Next answers null.
struct SGFrameChainWalk
{
    SGFrameChainWalk() = default;
    ~SGFrameChainWalk();
    SGFrameChainWalk(const SGFrameChainWalk&) = delete;
    SGFrameChainWalk& operator=(const SGFrameChainWalk&) = delete;

    CGLevelFrame* m_pCurrent = nullptr;
};
void GELevel_FrameChainBegin(SGFrameChainWalk& walk, CGLevelFrame* pFrame);
CGLevelFrame* GELevel_FrameChainNext(SGFrameChainWalk& walk);

} // namespace GE20
