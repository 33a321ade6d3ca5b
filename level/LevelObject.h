#pragma once
// CGLevelObject: the base of every object that lives in a level frame (scene objects, mini-games,
// markers). It owns what all of them share: the logic flags that predicates and events switch, the
// alpha and scale fades that run when an object is shown or hidden, a short shake, the per-object
// cursors, click sounds and modal dialogs, the object's place in the inventory, its hint and initial
// positions, the links to its frame and to a parent container, the base part of every object record
// and of every property list, and the default answers of IGLVCAPI.
//
// Class id (m_nCLSID) is the key of the object factory (level/LevelObjectFactory.h); the base alone is
// class 0. The base keeps no name: every concrete class keeps its own and answers GetName / SetName.
//
// Links: the frame link and the parent link hold one reference each. A container and its children
// reference each other, so an owner breaks the cycle with Clear before it drops its reference.
//
// Base record (little-endian; the class id is read by the factory, the rest by LoadBinary):
//   int32 class id, int32 version (23), uint32 flags, uint32 available flags (v >= 2), mouse cursor
//   (v >= 3), float alpha speed in and scale speed in (v >= 4), int32 view mode (v >= 5), float shake
//   time (v >= 6), float min and max alpha (v >= 7), int32 inventory category (v >= 8), hint position
//   and int32 hint flag (v >= 9), float alpha speed out and scale speed out (v >= 16), disabled dialog
//   (v >= 17), disabled cursor (v >= 18), enabled dialog (v >= 19), the two on-close variables
//   (v >= 20), enabled and disabled sounds (v >= 21), int32 user flags (v >= 22), initial position
//   (v >= 23). Strings are string records.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "level/EditParamFields.h"
#include "level/GLVCAPI.h"
#include "level/LevelObjectFlags.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGEventArray;
class CGFile;
class CGLogicVM;
class CGSndManager;

// Where an object is shown (m_nViewMode).
enum EGLevObjViewMode : int
{
    EGLevObjViewMode_Frame = 0,
    EGLevObjViewMode_MouseCursor = 1,
    EGLevObjViewMode_Inventory = 2,
};

// The object's place in an inventory (m_nInventoryCategory).
enum EGLevObjInventoryCategory : int
{
    EGLevObjInventoryCategory_Default = 0,
    EGLevObjInventoryCategory_TextItems = 1,
    EGLevObjInventoryCategory_InventoryItems = 2,
    EGLevObjInventoryCategory_SilhouetteItems = 3,
    EGLevObjInventoryCategory_NoArrangeableItems = 4,
};

// "Default" .. "No Arrangeable Items", the categories above.
const SEditParamEnum& GELevel_GetInventoryCategoryEnum();

class CGLevelObject : public TGEditParamFields<IGLVCAPI>
{
public:
    // The property class id of the base.
    static constexpr int CLSID = 0x42F;
    static constexpr int RECORD_VERSION = 23;
    // The depth of an object that has nothing to place.
    static constexpr float NO_DEPTH = 1e38f;
    // A pulse grows the scale to this and shrinks it back to 1; six half-pulses make three beats.
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr int PULSE_HALF_BEATS = 6;

    CGLevelObject();
    // Clear, then the strings and the controller bindings.
    ~CGLevelObject() override;
    CGLevelObject(const CGLevelObject&) = delete;
    CGLevelObject& operator=(const CGLevelObject&) = delete;

    // ---- Property interface: the base's 28 entries ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The class name, the name, the flag sets, the depth and the view mode; every other field through
    // FindField.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Controller bindings name the object by its name ----
    LPCWSTR GetControlID() override { return GetName(); }
    // The properties a class offers the address of (GetParamPtr).
    bool IsControllableParam(LPCWSTR pszName) override { return GetParamPtr(pszName) != nullptr; }

    // ---- IGLVCAPI, as a plain object answers it ----
    LPCWSTR GetName() override { return nullptr; }
    void SetName(LPCWSTR) override {}
    // Logic, move, appear and change-property events.
    bool OnEvent(CGEvent* pEvent) override;
    // Appends "OnSetObjToCursor_" and the name.
    bool ListOutputVariables(CGStringArray& arrNames) override;
    bool IsContainer() override { return false; }
    IGLVCAPI* GetParent() override;
    int GetObjectCount() override { return 0; }
    CGLevelObject* GetObject(int) override { return nullptr; }
    bool AddObject(CGLevelObject*) override { return false; }
    bool SetObject(int, CGLevelObject*) override { return false; }
    bool RemoveObjectAt(int) override { return false; }
    bool RemoveObject(CGLevelObject*) override { return false; }
    bool SwapObjects(int, int) override { return false; }
    int IndexOfObject(CGLevelObject*) override { return -1; }
    // The holder's world position; zero without one.
    void GetWorldPos(CGVector3& vOut) override;
    // The holder's world matrix; false without one.
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    CGLevelFrame* FindFrameByPath(LPCWSTR) override { return nullptr; }
    // This object when the path is its name.
    CGLevelObject* FindObjectByPath(LPCWSTR pszPath) override;
    CGLevelObject* FindObjectByFlags(LPCWSTR, DWORD, DWORD) override { return nullptr; }
    CGLevelObject* FindObjectByMask(LPCWSTR, DWORD) override { return nullptr; }
    CGLevelObject* FindObject(LPCWSTR) override { return nullptr; }
    CGLevelObject* HitTestObjects(float, float, DWORD) override { return nullptr; }
    int CollectObjectsAtPoint(CGLevelObjectArray&, float, float, DWORD) override { return 0; }
    bool GetPath(CGString&) override { return false; }
    void SortObjects(bool) override {}
    float GetSortDepth() override { return GetDepth(); }
    // Alpha factor x current alpha, times the holder's alpha unless detached or without holder.
    float GetAlpha() override;

    // ---- Operations every class may override ----
    // Drops both links and puts the logic state back to its defaults (strings, speeds and view mode
    // stay).
    virtual void Clear();
    // Holds the frame (one reference) in place of the old one; false for null, the link then empty.
    virtual bool SetFrame(IGLVCAPI* pFrame);
    virtual bool IsSysHandler() { return false; }
    // With "ChangeMouseCursor" and a frame: the enabled cursor (even an empty name) while enabled,
    // else the disabled one when it has a name. True when a cursor was chosen.
    virtual bool UpdateMouseCursor(float x, float y, DWORD dwKeys);
    virtual bool OnMouseLeave(float, float, DWORD) { return false; }
    virtual bool OnMouseMove(float, float, DWORD) { return false; }
    virtual bool OnMouseLBtnDown(float, float, DWORD) { return false; }
    virtual bool OnMouseLBtnUp(float, float, DWORD) { return false; }
    virtual bool OnMouseRBtnDown(float, float, DWORD) { return false; }
    virtual bool OnMouseRBtnUp(float, float, DWORD) { return false; }
    virtual bool IsClickConsumed() { return false; }
    // What the scene input does after a drop onto this object; 0 is "nothing".
    virtual int OnDropObject(CGLevelObject*, float, float, DWORD) { return 0; }
    virtual void SetDragState(int nMode) { m_nViewMode = nMode; }
    virtual int GetDragState() { return m_nViewMode; }
    virtual void SetPos(float, float, float) {}
    virtual void SetRawPos(float, float, float) {}
    virtual void GetPos(CGVector3& vOut) { vOut.Set(0.0f, 0.0f, 0.0f); }
    virtual void GetRawPos(CGVector3& vOut) { vOut.Set(0.0f, 0.0f, 0.0f); }
    virtual void SetScale(float, float, float) {}
    virtual void GetScale(CGVector3& vOut) { vOut.Set(1.0f, 1.0f, 1.0f); }
    virtual void SetAngleZ(float) {}
    virtual float GetAngleZ() { return 0.0f; }
    virtual int GetObjectClass() { return m_nCLSID; }
    // A copy named "<name>_clone" with one reference, or null for a class that cannot be copied.
    CGLevelObject* Clone() override { return nullptr; }
    virtual void AttachResources(CGERenderer*, CGSndManager*) {}
    virtual void OnLoaded() {}
    virtual void Reset() {}
    // Sends the events through the logic VM of the object's frame, from that frame, "To Current Object"
    // events addressed to this object; false without frame or VM. The events may free the object and
    // the array (GELevel_SendEventList).
    virtual bool SendEvents(CGEventArray* pEvents);
    virtual bool Render(CGERenderer*) { return false; }
    // Once per tick stamp: counts the shake down and runs the fades and the pulse. Answers 1 for a
    // stamp already seen (derived classes then return at once), else 0.
    virtual int OnTimeUpdate(int nStamp, float fDt);
    virtual bool IsAlive() { return true; }
    virtual void OnRecreateResources(CGERenderer*, int) {}
    virtual void OnFreeResources(CGERenderer*, int) {}
    // Nearer is smaller.
    virtual float GetDepth() { return NO_DEPTH; }
    // Whether the point, in the holder's space, hits the object; the depth there when it does.
    virtual bool HitTest(float, float, float*) { return false; }
    // The bounds in world space (blWorld) or in the holder's space.
    virtual bool GetRect(CGRect*, bool) { return false; }
    // The enabled or disabled modal-dialog template; null when unnamed.
    virtual LPCWSTR GetModalDialogID();
    // The enabled or disabled click sound; null when unnamed.
    virtual LPCWSTR GetClickSoundID();
    // The class id and the base record. False when the file is closed or a write failed.
    virtual bool SaveBinary(CGFile& file);
    // AttachResources, then the base record (the class id was read by the factory). False when the
    // file is closed or ends inside the record; the fields read so far are kept, the rest keep their
    // values.
    virtual bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager);
    // Starts the fades and the pulse when "Visible" turns on or off.
    virtual void OnFlagsChanged(DWORD dwSet, DWORD dwCleared);
    // The base fields that a clone takes over (not the class id, the name, the links, the user flags,
    // the update stamp or the alpha factor).
    virtual void CopyFrom(CGLevelObject* pSource);

    // ---- Shared operations ----
    // Switches bits on and off within the available set (a bit in both ends off) and tells
    // OnFlagsChanged, every time, the bits newly set and newly cleared (none when nothing changed).
    // Answers the new flags.
    DWORD ChangeFlags(DWORD dwOn, DWORD dwOff);
    // Clears "Enable" when it is available.
    void ClearEnableFlag();
    // Holds the parent container (one reference) in place of the old one; false for null, the link
    // then empty.
    bool SetParentObject(CGLevelObject* pParent);
    // The logic VM of the object's level frame, with a reference; null without one.
    CGLogicVM* GetLogicVM();
    void ResetToInitialPos() { SetPos(m_vInitialPos.x, m_vInitialPos.y, m_vInitialPos.z); }
    bool IsShownOrFading() const
    {
        return (m_nFlags & GELEVOBJ_SHOWN_FLAGS) != 0 && (m_nFlags & EGLevObjFlag_Detached) == 0;
    }
    // The name followed by "_e" while enabled, else "_d".
    CGString GetModalDialogKey();
    // The enabled or disabled dialog's on-close variable; null when unnamed.
    LPCWSTR GetModalDialogOnCloseVar();

    // The links, without a reference added.
    IGLVCAPI* GetFrame() const { return m_pFrame; }
    CGLevelObject* GetParentObject() const { return m_pParentObject; }

    // The factor GetAlpha applies to the current alpha (a holder that fades its children sets it).
    void SetAlphaFactor(float fFactor) { m_fAlphaFactor = fFactor; }
    float GetAlphaFactor() const { return m_fAlphaFactor; }
    float GetCurAlpha() const { return m_fCurAlpha; }
    float GetCurScale() const { return m_fCurScale; }
    int GetPulseCount() const { return m_nPulseCount; }
    int GetLastUpdateStamp() const { return m_nLastUpdateStamp; }

    // ---- The state that the logic VM, frames and events read and write ----
    int m_nCLSID = 0;
    DWORD m_nFlags = 0;
    DWORD m_nAvailableFlags = GELEVOBJ_DEFAULT_AVAILABLE;
    // The logic VM's own bookkeeping; bit 0 marks silhouette items.
    int m_nUserExecFlags = 0;
    // Shake time left, in seconds.
    float m_fVibroTime = 0.0f;
    float m_fMinAlphaValue = 0.0f;
    float m_fMaxAlphaValue = 1.0f;
    // Alpha and scale per second.
    float m_fFadeAlphaSpeedIn = 1.7f;
    float m_fFadeAlphaSpeedOut = 1.7f;
    float m_fFadeScaleSpeedIn = 1.025f;
    float m_fFadeScaleSpeedOut = 1.025f;
    CGString m_strMouseCur;
    CGString m_strMouseCurDisable;
    CGString m_strDisableModalDialog;
    CGString m_strEnableModalDialog;
    CGString m_strEnableModalDlgOnCloseVarName;
    CGString m_strDisableModalDlgOnCloseVarName;
    CGString m_strDisableSound;
    CGString m_strEnableSound;
    int m_nViewMode = EGLevObjViewMode_Frame;
    int m_nInventoryCategory = EGLevObjInventoryCategory_Default;
    CGVector3 m_vHintPos;
    bool m_blHintPosEnable = false;
    // Where a dragged object returns to.
    CGVector3 m_vInitialPos{-10000.0f, -10000.0f, 0.0f};

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    // For shakes: a random offset in [-1, 1) drawn afresh at every call.
    static float RandomShake();

    IGLVCAPI* m_pFrame = nullptr;
    CGLevelObject* m_pParentObject = nullptr;
    float m_fCurAlpha = 1.0f;
    float m_fCurScale = 1.0f;
    int m_nPulseCount = 0;
    int m_nLastUpdateStamp = -1;
    // Multiplies the current alpha in GetAlpha; set by derived classes, never saved.
    float m_fAlphaFactor = 1.0f;

    // The holder: the parent container, else the frame; null without either. No reference added.
    IGLVCAPI* Holder() const;

private:
    // One step of the pulse; true when the pulse has ended.
    bool StepPulse(float fDt);
    // Chooses a cursor by name through the frame.
    void SelectFrameCursor(const CGString& strName);
};

// The comparison by which hit lists are sorted nearest first: the sign of the difference of the two
// sort depths, equal within 0.00001 (0 when either is null).
int GELevel_CompareObjectsByDepth(CGLevelObject* pA, CGLevelObject* pB);
// -1, 0 or +1 by the sign of (a - b) x scale; equal when that is below one in size, and for NaN. The
// difference is never converted to an integer, so any two depths compare.
int GELevel_CompareDepths(float fA, float fB, float fScale);
// Sorts objects by GetDepth, nearest first when ascending, else farthest first; depths within 0.0001
// of each other count as equal and keep no defined order.
void GELevel_SortObjectsByDepth(CGLevelObjectArray& arrObjects, bool blAscending);

} // namespace GE20
