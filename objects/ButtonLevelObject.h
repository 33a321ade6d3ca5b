#pragma once
// CGButtonLevelObject: a push button in a scene. It shows one of four exported geometries, by its
// state (normal, mouse over, pressed, disabled), and sends its event lists through the logic VM when
// it is pressed, when the mouse enters it and when the mouse leaves it; the events carry the effect,
// no click predicate is needed. Moving into the button with the left button held presses it.
//
// Record block after the base record: int32 version (3), the name, position, int32 geometry count
// (4 written) and per geometry an int32 presence word and an exported geometry record, then the click
// events, the over events (v >= 2) and the leave events (v >= 3), each an int32 count and per event a
// presence word and the event record. A reader keeps four geometries: a smaller count leaves the rest
// absent, further ones are read and dropped, and a count beyond the file fails the read.

#include "level/EventListParams.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGExpSimpleGeometryR;

// The states of a button, which name the geometry drawn. A button never disables itself.
enum EGButtonState : int
{
    EGButtonState_Normal = 0,
    EGButtonState_Over = 1,
    EGButtonState_Pressed = 2,
    EGButtonState_Disabled = 3,
    EGButtonState_Count = 4,
};

class CGButtonLevelObject : public TGEventListParams<CGLevelObject>
{
public:
    static constexpr int CLSID = 0x405;
    static constexpr int VERSION = 3;

    CGButtonLevelObject();
    ~CGButtonLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The geometries take an Object value holding a drawable geometry (or none).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetParamClassID(LPCWSTR pszName) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // Entering: over (pressed with the left button held), then the over events. Nothing while the
    // mouse is over the button already.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    // The state's geometry offset lands on the point.
    void SetPos(float x, float y, float z) override;
    void GetPos(CGVector3& vOut) override;
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
    CGLevelObject* Clone() override;
    // Geometries and events released, position 0, state normal; the base part, links included, stays.
    void Clear() override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    // Within the joined bounds of the geometries at the position; the depth is always given.
    bool HitTest(float x, float y, float* pDepth) override;
    // The joined bounds at the position, moved by the holder's world position when asked for the world
    // (where the button is drawn); false only without an output. The button's world position
    // (GetWorldPos) is its holder's, the origin of its hint position.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    int GetState() const { return m_nState; }
    void SetState(int nState) { m_nState = nState; }
    bool IsHovering() const { return m_blHovering; }
    // Holds the geometry (one reference) for the state; null empties it.
    void SetGeometry(int nState, CGExpSimpleGeometryR* pGeometry);
    CGExpSimpleGeometryR* GetGeometry(int nState) const;

    CGString m_strID{u"btn_"};
    // Before the geometry's own offset.
    CGVector3 m_vPos{100.0f, 100.0f, 100.0f};
    CGEventList m_arrOnClickEvents;
    CGEventList m_arrOnOverEvents;
    CGEventList m_arrOnMouseLeaveEvents;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;

private:
    // The geometry property of that name; null for another name.
    CGExpSimpleGeometryR** GeometryField(LPCWSTR pszName);
    // The bounds of the normal geometry (all zeros without one) widened by the others', translated to
    // the point.
    CGRect JoinedBounds(const CGVector3& vAt) const;

    // Indexed by state; each holds one reference.
    CGExpSimpleGeometryR* m_arrGeometry[EGButtonState_Count] = {};
    int m_nState = EGButtonState_Normal;
    bool m_blHovering = false;
};

} // namespace GE20
