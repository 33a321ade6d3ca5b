#pragma once
// CGLeverLevelObject: a switch of several positions placed in a scene (a lever, a dial, a valve). It
// shows one state at a time, each with its own placement, a normal and a hovered geometry and events
// sent when the lever enters it. A click moves it to the next state (cycling), sends that state's
// events and, when the state has none or always when the lever says so, the lever's default events.
// One state can be the true one: entering it raises the solved bits 0xC1, entering another lowers
// them, so that predicates can test the lever's position. Command strings drive it from the level's
// logic ("next_state_with_events", "prev_state_with_events", "next_state", "prev_state",
// "set_true_state", or a state number). It has no skip and no play reset: the state saved with the
// level is the one it starts in. A state without a hovered geometry shows its normal one under the
// mouse.
//
// Record block after the base record: int32 version (5), name, position, scale and angle (v >= 2),
// the states (int32 count, per state a presence word and the state record), the default events (an
// int32 count, per event a presence word and the event record), int32 true state (v >= 3), int32
// current state (v >= 4), int32 "always send the default events" (v >= 5). A state record: int32
// version (2), int32 geometry count (2 written) and per geometry a presence word and an exported
// geometry record (a reader keeps the first two and reads past the others), the events as above, then
// position, scale and angle (v >= 2).

#include "level/EditParamFields.h"
#include "level/EventListParams.h"
#include "minigames/ElementClassArrayParams.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGExpSimpleGeometryR;

// The geometries a lever state keeps.
enum EGLeverLook : int
{
    EGLeverLook_Normal = 0,
    EGLeverLook_Over = 1,
    EGLeverLook_Count = 2,
};

class CGLeverState : public TGEventListParams<TGEditParamFields<CEditParams>>
{
public:
    static constexpr int CLSID = 0x433;
    static constexpr int VERSION = 2;
    static constexpr LPCWSTR CLASS_NAME = u"Lever State";

    ~CGLeverState() override { Clear(); }
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The geometries take an Object value holding a drawable geometry (or none).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetParamClassID(LPCWSTR pszName) override;

    // Both geometries and every event released.
    void Clear();
    void OnCreateResources(CGERenderer* pRenderer, int nKind);
    void OnReleaseResources(CGERenderer* pRenderer, int nKind);
    bool SaveBinary(CGFile& file);
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer);
    // A new state at the same place sharing the geometries and holding clones of the events.
    CGLeverState* CloneState() const;

    // The geometry of the look (the normal one for a hovered lever whose state has no over geometry).
    CGExpSimpleGeometryR* GetLook(bool blHovered) const;
    void SetGeometry(int nLook, CGExpSimpleGeometryR* pGeometry);
    CGExpSimpleGeometryR* GetGeometry(int nLook) const;
    // The state's matrix: scale, turn about z, then the move to its position.
    CGMatrix4 GetMatrix() const;

    CGEventList m_arrEvents;
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;

private:
    CGExpSimpleGeometryR** GeometryField(LPCWSTR pszName);

    CGExpSimpleGeometryR* m_arrGeometry[EGLeverLook_Count] = {};
};

class CGLeverLevelObject;
using CGLeverBase =
    TGEventListParams<TGElementClassArrayParams<CGMiniGameLevelObject, CGLeverState, CGLeverLevelObject>>;

class CGLeverLevelObject : public CGLeverBase
{
public:
    static constexpr int CLSID = 0x432;
    static constexpr int VERSION = 5;

    CGLeverLevelObject();
    ~CGLeverLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "m_nNumStates[ReadOnly]" reads the state count and cannot be set.
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    TGElementArray<CGLeverState>* ElementClassArray(LPCWSTR pszName, CGLeverState*);

    // ---- Level object ----
    bool CanSkip() const override { return false; }
    // The command strings above, then every event goes to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // The object matrix times the holder's world matrix.
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    // Every state and default event released, position 0, state 0, not hovered; frame and parent stay.
    void Clear() override;
    // Keeps neither the renderer nor the sound manager.
    void AttachResources(CGERenderer*, CGSndManager*) override {}
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // The next state, its flags and events.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    // The position the shown geometry's offset lands on.
    void SetPos(float x, float y, float z) override;
    void GetPos(CGVector3& vOut) override;
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
    void SetScale(float x, float y, float z) override { m_vScale.Set(x, y, z); }
    void GetScale(CGVector3& vOut) override { vOut = m_vScale; }
    void SetAngleZ(float fAngle) override { m_fAngleZ = fAngle; }
    float GetAngleZ() override { return m_fAngleZ; }
    CGLevelObject* Clone() override;
    bool Render(CGERenderer* pRenderer) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    // Within the joined bounds of every state's geometries.
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // ---- The lever ----
    // Sends the events as they stand through the logic VM of the frame; false without one.
    bool SendEvents(const CGEventList& events);
    bool SendEvents(CGEventArray* pEvents) override { return SendEventsAsTheyStand(pEvents); }
    // Enters the state: the current state set, the flags when there is a true state, and with
    // blEvents the state's events and the default ones by their rule.
    void EnterState(int nState, bool blFlags, bool blEvents);
    int NextState() const;
    int PrevState() const;
    // Appends a state at that position; answers it (held by the array).
    CGLeverState* AddState(const CGVector3& vPos);

    CGLeverState* GetCurrent() const { return m_arrLeverStates.GetAt(m_nCurState); }
    int GetCurState() const { return m_nCurState; }
    bool IsHovered() const { return m_blHovered; }
    // The object matrix: scale, turn about z, then the move to the position.
    CGMatrix4 GetObjectMatrix() const;

    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    float m_fAngleZ = 0.0f;
    int m_nTrueStateID = -1;
    TGElementArray<CGLeverState> m_arrLeverStates;
    CGEventList m_arrDefaultEvents;
    bool m_blAlwaysSendDefaultEvents = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // The joined bounds of every state's geometries under the matrix into rcJoined (an empty rectangle
    // at 0 without any); whether there is a geometry to join.
    bool JoinedBounds(const CGMatrix4& mtxObject, CGRect& rcJoined) const;

    int m_nCurState = 0;
    bool m_blHovered = false;
};

} // namespace GE20
