#pragma once
// CGLogicVM: the rule machine of one loaded level. The level gives it its root frame (the inventory
// objects) and its templates frame (the objects the logic clones) and tells it which frame is active.
// Every tick it lets the object on the mouse cursor run, fires the first ready automatic predicate
// found from the active frame outward, counts down to the next automatic hint and advances its system
// handlers. It routes every event that predicates, frames, objects and the GUI send, runs predicates,
// takes the click and drag logic of the scene, and reports to the client through IUserHandler.
//
// It writes "LogicVM.log" in the logger's work folder: failure lines always, tracing lines only while
// the verbose switch is on (nothing in the game turns it on; tests do).
//
// Links: the VM holds one reference on each frame and object it keeps and owns its system handlers;
// the user handler is borrowed. The frames it is given hold the VM in turn: SetFrames(null, null) or
// CleanUp breaks those links.

#include "core/GArray.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "core/RefCounter.h"
#include "level/EventList.h"
#include "level/SysHandler.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGActiveRectLevelObject;
class CGChanelData;
class CGCmdEvent;
class CGERenderer;
class CGEvent;
class CGFlightEvent;
class CGLevel;
class CGLevelFrame;
class CGLevelObject;
class CGPredicate;
class CGReplaceHandler;
class CGReplaceLevelObject;
class IGLVCAPI;
class IUserHandler;

// The name under which every line of the VM's log is written.
const WCHAR* GELevel_GetLogicVMLogName();

class CGLogicVM : public CRefCounter
{
public:
    // The name of the root-frame variable that mirrors advanced mode.
    static constexpr const WCHAR* ADVANCED_MODE_VARIABLE = u"SysVar_AdvancedMode";
    static constexpr float DEFAULT_AUTO_HINT_INTERVAL = 60.0f;

    CGLogicVM() = default;
    // CleanUp.
    ~CGLogicVM() override;
    CGLogicVM(const CGLogicVM&) = delete;
    CGLogicVM& operator=(const CGLogicVM&) = delete;

    // ---- Set-up ----
    // Empties the log, unlinks the VM from the old frame trees, keeps the new frames (each may be null)
    // and links the VM into their trees; the click logic is switched on. True when both were given.
    bool SetFrames(CGLevelFrame* pTemplates, CGLevelFrame* pRoot);
    // Releases the hover, cursor and active objects and frames, unlinks the frame trees, forgets the
    // user handler, zeroes the scene-input counters and destroys the system handlers. The VM stays
    // usable.
    void CleanUp();
    // From the current active frame to the given one: on-close and on-active events, fades, then the
    // inventory refresh. A null frame leaves the VM without active frame.
    void SetActiveFrame(CGLevelFrame* pFrame);
    // With a reference added; null when absent.
    CGLevelFrame* GetActiveFrame();
    CGLevelFrame* GetRootFrame();
    CGLevelFrame* GetTemplatesFrame();
    bool IsRootFrame(CGLevelFrame* pFrame) const { return pFrame && pFrame == m_pRootFrame; }
    void SetUserHandler(IUserHandler* pHandler) { m_pUserHandler = pHandler; }
    IUserHandler* GetUserHandler() const { return m_pUserHandler; }
    void SetGUIPresent(bool blPresent) { m_blGUIPresent = blPresent; }
    bool IsGUIPresent() const { return m_blGUIPresent; }
    void SetRootFrameInputOff(bool blOff) { m_nRootFrameInputOff = blOff ? 1 : 0; }
    bool IsRootFrameInputOff() const { return m_nRootFrameInputOff != 0; }
    // The scene's click and drag logic (not the level's UI-logic flag).
    void SetClickLogic(bool blOn) { m_blClickLogicOn = blOn; }
    bool IsClickLogicOn() const { return m_blClickLogicOn; }
    void SetVerboseLog(bool blVerbose) { m_blVerboseLog = blVerbose; }
    bool IsVerboseLog() const { return m_blVerboseLog; }

    // ---- Advanced mode and the automatic hint ----
    // Stores the flag and mirrors it, constant, in the root frame's variable "SysVar_AdvancedMode"
    // (made when missing). Advanced mode stops the automatic hint timer.
    void SetAdvancedMode(bool blAdvanced);
    bool IsAdvancedMode() const { return m_blAdvancedMode; }
    // The timer is not touched.
    void SetAutoHintInterval(float fSeconds) { m_fAutoHintInterval = fSeconds; }
    float GetAutoHintInterval() const { return m_fAutoHintInterval; }
    float GetAutoHintTimer() const { return m_fAutoHintTimer; }
    // A press that acted in the scene starts the wait for the next automatic hint again.
    void ResetAutoHintTimer() { m_fAutoHintTimer = 0.0f; }

    // ---- Per tick ----
    // The cursor object's tick; the first ready automatic predicate from the active frame outward runs
    // (true then); the automatic hint timer; the system handlers from the last to the first, the
    // finished ones destroyed.
    bool OnTimeUpdate(int nStamp, float fDt);
    // Every system handler, then the cursor object; the cursor object's answer, false without one.
    bool RenderTopLayer(CGERenderer* pRenderer);

    // ---- System handlers (owned; an event's handler index is a position in the list) ----
    // Takes ownership; the handler's index, -1 for null.
    int AddSysHandler(CGSysHandler* pHandler);
    int GetSysHandlerCount() const { return m_arrSysHandlers.GetCount(); }
    // Null out of range.
    CGSysHandler* GetSysHandler(int nIndex) const { return m_arrSysHandlers.GetAt(nIndex); }
    // Every handler's Skip, in list order (before a level save).
    void SkipSysHandlers();

    // ---- Inventory ----
    // The root frame's listeners hear code 0.
    void NotifyInventoryChanged();
    // For every silhouette item of the root frame: bit 0 of its m_nUserExecFlags marks that it has no
    // counterpart in the active frame; an item that is visible and gets one back is told to the root
    // frame's listeners (code 3). Nothing without root or active frame.
    void UpdateInventory();
    // The first object shown or fading in the frame (the active frame for null), else the first object
    // a replace handler flies, whose name's second-to-last "_" segment is the item name cut before its
    // last "_". With a reference; null when none.
    CGLevelObject* FindSceneCounterpart(CGLevelFrame* pFrame, const WCHAR* pszItemName);

    // ---- Channel data from the GUI ----
    // "LVM Events" data sent with "Method Send" to "To System": its events are sent in order from the
    // active frame. False for null data and when a channel id is given (a non-empty text); true
    // otherwise, also for data that sends nothing.
    bool OnChanelData(const WCHAR* pszChanelID, CGChanelData* pData);

    // ---- Predicates (each search walks from the active frame outward, predicates in stored order,
    // and answers the first that passes with its letters bound, and its frame with a reference) ----
    CGPredicate* FindAutoPredicate(CGLevelFrame** ppFrame);
    CGPredicate* FindHintPredicate(CGLevelFrame** ppFrame);
    CGPredicate* FindClickPredicate(CGLevelObject* pObject, CGLevelFrame** ppFrame);
    // Null unless both objects are given, differ and there is an active frame.
    CGPredicate* FindPairPredicate(CGLevelObject* pDragged, CGLevelObject* pTarget, CGLevelFrame** ppFrame);
    // Runs an enabled predicate in the frame: every left-hand letter resolved (none is consumed when
    // one cannot be: false, logged), consumed, the right-hand letters produced, the events sent, the
    // client told; then the letters are unbound and a once predicate disabled. True when it ran.
    bool ExecPredicate(CGLevelFrame* pFrame, CGPredicate* pPredicate);

    // ---- Event routing ----
    // Routes by frame address and, inside a frame, by handler kind; an event nobody processed goes to
    // the client as well. The answer of the delivery or of the system; false for null, for "To User
    // Handler" and for unknown addresses. Channel-data events go to the GUI only.
    bool SendEvent(CGEvent* pEvent, CGLevelFrame* pSender);
    // In-frame delivery by handler kind; the frame itself gets what is still unprocessed. False for a
    // null frame or event.
    bool SendEventToFrame(CGEvent* pEvent, CGLevelFrame* pFrame);
    // To the object at the path in the frame; false when it is not found.
    bool SendEventToFrameLOID(CGLevelFrame* pFrame, CGEvent* pEvent, const WCHAR* pszObjectID);
    // An appear event's logic copy first, then the event.
    bool DeliverToFrame(CGLevelFrame* pFrame, CGEvent* pEvent);
    // The children first (each with its own children first), then the frame; the OR of the answers.
    bool SendEventToTree(CGLevelFrame* pFrame, CGEvent* pEvent);
    // A predicate's event for the object a letter is bound to, with the object's name standing in the
    // event's m_strLOID while it is delivered.
    bool SendEventToLetterObject(CGEvent* pEvent, CGLevelObject* pObject);
    // The event's channel data to the GUI through the level; false without root frame or level.
    bool SendChanelDataEvent(CGEvent* pEvent);

    // ---- System events, templates and dialogs ----
    // Executes an event addressed to the system: commands, deleting objects, targets, particle effects,
    // template clones, dialogs, flights and predicate rule changes, by event kind. The answer each
    // execution gives; false for a null frame or event and for kinds the system does not take (those
    // stay unprocessed).
    bool ExecSystemEvent(CGLevelFrame* pFrame, CGEvent* pEvent);
    // Changes the frame's predicates named by the event's object IDs: the hint bit (kind 15), the
    // flags (kind 18) or the I-spy draw of their letters (kind 21). True and processed for those kinds.
    bool ExecRuleEvent(CGEvent* pEvent, CGLevelFrame* pFrame);
    // The templates frame's first object of the class whose name is exactly the given one, with a
    // reference; null without templates frame or when none fits. Not strict, a null or empty name
    // stands for the class's default template (a class without one finds nothing).
    CGLevelObject* FindTemplate(const WCHAR* pszName, int nClassID, bool blStrict);
    // Shows the level's text of the key (a drop dialog and a click whose key has no text take one of the
    // level's default texts) in a modal clone of the balloon template, or else on the GUI's black bar.
    // Always false.
    bool ShowDialog(const WCHAR* pszTextKey, const WCHAR* pszTemplate, float x, float y,
                    const WCHAR* pszOnCloseVar, bool blDrag, bool blPointAt, const WCHAR* pszCloneName);
    // Places an object by a position source of the creating events; false for an unknown source, a
    // missing object or frame.
    bool ExecSysEventSetObjectPos(int nSource, CGLevelFrame* pFrame, CGLevelObject* pObject,
                                  const CGVector3& vPos, const WCHAR* pszObjectID);
    // "DeleteObject": the event's objects leave the frame its address names; true when one was removed.
    bool ExecDeleteObjectEvent(CGLevelFrame* pFrame, CGEvent* pEvent);
    bool ExecDeleteObjectEventLOID(CGLevelFrame* pFrame, CGEvent* pEvent, const WCHAR* pszObjectID);
    // The level's target string of the event's object ID, added once or removed. False without level.
    bool ExecAddTarget(CGEvent* pEvent);
    bool ExecDelTarget(CGEvent* pEvent);

    // ---- Flights (each runs as a CGReplaceHandler in the handler list) ----
    // False only when no replace template is found; true also when nothing flies.
    static bool ExecReplaceLOEvent(CGEvent* pEvent, CGLogicVM* pVM);
    static bool ExecAutoReplaceLOEvent(CGLogicVM* pVM, CGEvent* pEvent);
    static bool ExecAddToInventoryEvent(CGLogicVM* pVM, CGEvent* pEvent);
    static bool ExecAutoAddToInventoryEvent(CGLogicVM* pVM, CGEvent* pEvent);
    // The events in order, each with the handler's index, sent from the active frame.
    void SendHandlerEvents(const CGEventList& events, int nHandlerIndex);

    // ---- Hints ----
    // The balloon template of the text hint and the name of the dialogs cloned from it.
    static constexpr const WCHAR* TEXT_HINT_TEMPLATE = u"blmsg_DefTextHint";
    static constexpr const WCHAR* TEXT_HINT_DIALOG = u"blmsg_DefTextHintDialog";
    // The command word with which the text hint goes to the client when no balloon can show it.
    static constexpr const WCHAR* SHOW_HINT_MSG = u"SHOW_HINT_MSG";
    // Where the text-hint balloon is placed unless its template keeps its own position.
    static constexpr float TEXT_HINT_X = 512.0f;
    static constexpr float TEXT_HINT_Y = 300.0f;

    // What DoAutoHint placed: at least one marker, and one in the root frame (the inventory).
    enum EGHintResult : int
    {
        EGHintResult_Marked = 0x1,
        EGHintResult_InInventory = 0x2,
    };

    // The hint the player asks for: markers on the hinted objects (the inventory is told when one lies
    // there), else the level's text hint in a balloon; true when either was shown. Without the balloon
    // template the text is handed to the client as "SHOW_HINT_MSG" (false: the level showed nothing).
    bool DoHint();
    // Shows the translated text in a modal balloon cloned from "blmsg_DefTextHint" in the active frame,
    // closing the frame's other modal balloons. True when the balloon was shown.
    bool ShowTextHint(const WCHAR* pszText, float x, float y);
    // The root frame's listeners hear that a hint points into the inventory (code 4).
    void NotifyInventoryHint();
    // Every hint marker among the frame's objects loses "Visible"; nothing for a null frame.
    void HideHintMarkers(CGLevelFrame* pFrame);
    // Marks the hinted objects of the first hint predicate from the active frame outward with clones of
    // the first hint template serving that many objects and that kind of hint (automatic or asked
    // for); nothing unless one of them lies in the active frame. The EGHintResult bits of what was
    // marked.
    int DoAutoHint(bool blAutomatic);
    bool OnAutoHintTimer() { return DoAutoHint(true) != 0; }

    // ---- Scene input (the press result bits are EGScenePress, level/ScenePress.h) ----
    bool HasCursorObject() const { return m_pCursorObject != nullptr; }
    // The object on the mouse cursor, with a reference added; null without one.
    CGLevelObject* GetCursorObject();
    // Puts an object on the mouse cursor: the current one goes back to the inventory first, the object
    // leaves the given frame (may be null), shows its cursor view and stands at the pointer; the root
    // frame's variable "OnSetObjToCursor_<name>" becomes true. False for null.
    bool AttachCursorObject(CGLevelObject* pObject, CGLevelFrame* pFrame);
    // The cursor object goes back to the inventory at its initial position, in its inventory view, and
    // "OnSetObjToCursor_<name>" becomes false. The parked flag is cleared. The cursor at once shows what
    // lies under the pointer, no longer the carrying cursor. False without one.
    bool DetachCursorObject();
    // Stores the pointer position; the cursor object follows it, keeping its z.
    void SetMousePos(float x, float y);
    // The level-wide mouse entries: the active frame, then the root frame unless it is the active frame
    // or its input is off. The left press reports its result bits to the client.
    bool OnSetCursor(float x, float y, DWORD dwKeys);
    bool OnMouseMove(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnUp(float x, float y, DWORD dwKeys);
    // The same steps on one frame only (the HUD controls that show a frame); no client report.
    bool OnFrameMouseMove(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    bool OnFrameMouseLBtnDown(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    bool OnFrameMouseLBtnUp(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    bool OnFrameMouseRBtnDown(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    bool OnFrameMouseRBtnUp(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);

    // ---- Log ----
    // One line in "LogicVM.log", always / only while the verbose switch is on.
    void Log(const WCHAR* pszFormat, ...);
    void LogVerbose(const WCHAR* pszFormat, ...);

private:
    // Frame activation: on-close events of the old frame, on-active events of the new, its fade-out
    // (kept among the level's fading frames while it is drawn with its parent) and fade-in.
    void ActivateFrame(CGLevelFrame* pOld, CGLevelFrame* pNew);
    // Runs the automatic predicate, with the cursor object parked in the inventory meanwhile.
    void ExecAutoPredicate(CGLevelFrame* pFrame, CGPredicate* pPredicate);
    // The level of the root frame, with a reference; null without.
    CGLevel* GetLevel();
    // Unlinks the VM from a frame tree and drops the frame.
    void DropFrameTree(CGLevelFrame*& pFrame);
    // A predicate search: the first predicate of the frames from the active frame outward that passes.
    template <class TTest> CGPredicate* FindPredicateIf(CGLevelFrame** ppFrame, TTest test);
    // The hint's markers for the predicate found, its letters bound; the EGHintResult bits.
    int MarkHintedObjects(CGPredicate& predicate, bool blAutomatic);
    // Delivers the event to one object under the enable rule; false when the object is disabled.
    bool DeliverToObject(CGEvent* pEvent, CGLevelObject* pObject, CGLevelFrame* pFrame, const WCHAR* pszRule);

    // The path of a frame or object for the log lines; empty for null.
    static CGString PathOf(IGLVCAPI* pHolder);

    // ---- System events (LogicVMSystemEvents.cpp, LogicVMTemplates.cpp) ----
    bool ExecCmdEvent(CGLevelFrame* pFrame, CGCmdEvent* pEvent);
    bool ExecSetActiveFrame(CGCmdEvent* pEvent);
    bool ExecShowDialogEvent(CGLevelFrame* pFrame, CGEvent* pEvent);
    bool ExecCreatePSLOEvent(CGLevelFrame* pFrame, CGEvent* pEvent, CGERenderer* pRenderer);
    bool ExecCloneTemplateLOEvent(CGLevelFrame* pFrame, CGEvent* pEvent, CGERenderer* pRenderer);
    // Hidden and shown again, so that the object's show transition runs.
    static void RestartShow(CGLevelObject* pObject);
    // A modal clone of the balloon template with the text in the active frame, whose other modal
    // balloons close: at the point (or pointing at it) unless the template keeps its own place. False
    // when no balloon was shown.
    bool ShowModalBalloon(CGLevelObject* pTemplate, const WCHAR* pszText, float x, float y, bool blPointAt,
                          const WCHAR* pszOnCloseVar, const WCHAR* pszCloneName);
    // A made object goes to the handler a "To LVM Handler" event names, else into the frame; then its
    // show transition starts.
    void PlaceCreatedObject(CGLevelFrame* pFrame, CGEvent* pEvent, CGLevelObject* pObject, bool blSort);

    // ---- Flights (LogicVMFlights.cpp) ----
    // By exact name in the active frame, then in the root frame; with a reference.
    CGLevelObject* FindFlightObject(const WCHAR* pszID);
    CGReplaceLevelObject* FindFlightTemplate(CGFlightEvent* pEvent);
    bool StartReplaceFlight(CGFlightEvent* pEvent, const WCHAR* pszFlyID, const WCHAR* pszReplacedID,
                            CGLevelObject* pReplaced, CGLevelObject* pNew, bool blDelReplaced);
    bool StartInventoryFlight(CGFlightEvent* pEvent, const WCHAR* pszFlyID, CGLevelObject* pNew,
                              int nInvPosType);
    // An inventory item without a name that draws nothing and is disabled; it keeps the cell until the
    // flight lands, where the inventory lays it out as it hears of it.
    static CGActiveRectLevelObject* NewInventoryPlaceholder();
    // Appends the handler, enters its first stage, then sends the start events.
    void LaunchFlight(CGFlightEvent* pEvent, CGReplaceLevelObject* pTemplate, CGReplaceHandler* pHandler,
                      int nFirstState);

    // ---- Scene input steps (LogicVMSceneInput.cpp) ----
    // Runs the step on the active frame, then on the root frame where the level-wide entries reach it.
    template <class TStep> void ForEachInputFrame(TStep step);
    void UpdateHover(CGLevelObject* pHit, float x, float y, DWORD dwKeys);
    void CursorStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    bool MoveStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    int PressStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys);
    int ClickObject(CGLevelFrame* pFrame, CGLevelObject* pObject, float x, float y, DWORD dwKeys);
    int DropOnto(CGLevelFrame* pFrame, CGLevelObject* pTarget, float x, float y, DWORD dwKeys);
    // Runs a predicate found for the press with the press's key flags (none: false): the object
    // becomes the hover object, the hint markers of the frame walked go out.
    bool RunFoundPredicate(CGLevelFrame* pWalked, CGLevelObject* pHover, CGPredicate* pPredicate,
                           CGLevelFrame* pFound, DWORD dwKeys);
    // Finds and runs the object's click predicate; true when one ran.
    bool RunClickPredicate(CGLevelFrame* pWalked, CGLevelObject* pObject, DWORD dwKeys);
    // Finds and runs the pair predicate of the dragged object and the target; true when one ran.
    bool RunPairPredicate(CGLevelFrame* pWalked, CGLevelObject* pDragged, CGLevelObject* pTarget,
                          DWORD dwKeys);
    void PlayClickSound(CGLevelObject* pObject, CGLevelFrame* pFrame);
    void SetCursorVariable(CGLevelObject* pObject, bool blOnCursor);
    // The detach itself, without choosing the cursor again: a dragged object parked in the inventory
    // while a drop or an automatic predicate runs may come back onto the cursor.
    bool LetGoOfCursorObject();
    // An object has left the cursor: the cursor for what lies under the last pointer position.
    void RefreshCursor();
    template <class TNotify>
    bool ReleaseStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys, const WCHAR* pszLog,
                     TNotify notify);

    int m_nRootFrameInputOff = 0;
    CGLevelFrame* m_pRootFrame = nullptr;
    CGLevelFrame* m_pTemplatesFrame = nullptr;
    bool m_blClickLogicOn = true;
    IUserHandler* m_pUserHandler = nullptr;
    bool m_blVerboseLog = false;
    bool m_blCursorSet = false;
    TGOwnArray<CGSysHandler> m_arrSysHandlers;
    float m_fLastPointerX = 0.0f;
    float m_fLastPointerY = 0.0f;
    float m_fLastClickX = 0.0f;
    float m_fLastClickY = 0.0f;
    bool m_blGUIPresent = false;
    int m_nSceneInputCounter = 0;
    int m_nHoverStamp = 0;
    CGLevelObject* m_pHoverObject = nullptr;
    CGLevelObject* m_pCursorObject = nullptr;
    CGLevelFrame* m_pActiveFrame = nullptr;
    bool m_blParked = false;
    bool m_blAdvancedMode = false;
    float m_fAutoHintInterval = DEFAULT_AUTO_HINT_INTERVAL;
    float m_fAutoHintTimer = 0.0f;
};

} // namespace GE20
