#pragma once
// CGReplaceHandler: one flight of a found object, run by the logic VM as a system handler. The object
// scales out where it was found (optional), flies to its target (the replaced object: a silhouette in
// the scene or the I-spy list, or an inventory cell held by a placeholder), lands there, lingers while
// it fades out and finishes. On landing the target is counted down or hidden, a new object takes its
// place and counters and list entries are updated. A replace template object gives the speeds and the
// events of each stage; the flight event adds events of its own.
//
// While it flies, the object carries EGLevObjFlag_Detached: its frame neither draws nor counts it and
// the handler draws it in the VM's top layer. Objects attached to the handler follow the flying object.

#include "core/GRect.h"
#include "core/GVector.h"
#include "level/EventList.h"
#include "level/SysHandler.h"

namespace GE20
{

class CGLogicVM;
class CGReplaceLevelObject;
class IGLVCAPI;

enum EGReplaceState : int
{
    EGReplaceState_None = 0,
    // The object's scale-out pulse runs where it was found.
    EGReplaceState_ScaleOut = 2,
    EGReplaceState_Flight = 3,
    EGReplaceState_Landed = 4,
    EGReplaceState_Finished = 5,
};

class CGReplaceHandler : public CGSysHandler
{
public:
    // Time from landing to the end of the handler.
    static constexpr float LINGER_SECONDS = 1.5f;

    CGReplaceHandler() : CGSysHandler(EGSysHandlerType_Replace) {}
    // Clear, then the event lists.
    ~CGReplaceHandler() override;

    // Releases the replaced, flying, new and template objects and the flying object's parent, then
    // the attached objects.
    void Clear() override;
    // The flying object when it is detached or a shown clone, then the attached objects. False without
    // renderer.
    bool Render(CGERenderer* pRenderer) override;
    int Update(int nStamp, int nIndex, float fDt) override;
    bool IsFinished() override { return m_nState == EGReplaceState_Finished; }
    // Runs the remaining stages at once: a saved level holds no half-done flight.
    void Skip(int nIndex) override;
    CGLevelObject* GetFlyingObject() override { return m_pFlying; }

    // Enters a stage and does what it starts with (Update and Skip call it; the VM once to begin).
    void SetState(int nState, int nIndex);
    int GetState() const { return m_nState; }

    // Each holds the object with a reference; the flying object's parent is taken with it.
    void SetReplacedObject(CGLevelObject* pObject);
    void SetFlyingObject(CGLevelObject* pObject);
    void SetNewObject(CGLevelObject* pObject);
    void SetTemplate(CGReplaceLevelObject* pTemplate);
    CGLevelObject* GetReplacedObject() const { return m_pReplaced; }
    CGLevelObject* GetNewObject() const { return m_pNew; }

    CGVector3 m_vStartPos;
    float m_fElapsed = 0.0f;
    float m_fAngle = 0.0f;
    float m_fTargetScale = 0.0f;
    bool m_blDelReplaced = false;
    bool m_blDelFlying = false;
    bool m_blClone = false;
    bool m_blRotate = false;
    bool m_blScale = false;
    int m_nFlyExec = 0;
    int m_nDropExec = 0;
    CGEventList m_arrFlyEvents;
    CGEventList m_arrDropEvents;
    float m_fLinger = 0.0f;

private:
    // One tick of the flight towards the replaced object's current position.
    void Fly(int nIndex, float fDt);
    // The stage's events: the handler's own when exec is "Add" or "Replace", then the template's
    // unless it is "Replace"; each with the handler's index, from the VM's active frame.
    void SendStageEvents(CGLogicVM* pVM, int nIndex, const CGEventList& own, int nExec,
                         const CGEventList& shared);
    void StartScaleOut();
    void Land();
    // The replaced object is counted down; false when it stays as it is (the landing ends there).
    bool CountDownReplaced();
    void PutNewObject();
    void Finish();

    CGLevelObject* m_pReplaced = nullptr;
    CGLevelObject* m_pFlying = nullptr;
    CGLevelObject* m_pNew = nullptr;
    IGLVCAPI* m_pFlyingParent = nullptr;
    CGReplaceLevelObject* m_pTemplate = nullptr;
    int m_nState = EGReplaceState_None;
};

// The scale that takes the object's size to the target's: the smaller of the two ratios; 1 for an
// object without width or height.
float GELevel_FlightTargetScale(const CGRect& rcTarget, const CGRect& rcObject);

} // namespace GE20
