#pragma once
// CGUIPSRect3 (class id 8): particle systems running inside a rectangular area of a GUI layout. The
// layout lists placements (CGUIPS3: a template system at a point given as fractions of the area); the
// control runs copies of them in a positioned list, updates and draws them in the area, rebuilds them
// on "Reset", and lets the game spawn further systems from ".psf2" files at points of the area. The
// positions of the running systems are relative to the area's top-left corner.
//
// Record (after the common record): int32 version (2); m_rcArea (5 x float32); uint32 placement count
// and each placement's record; from version 2 uint8 m_blNeedInit.

#include "anim/GPosPSList.h"
#include "core/GArray.h"
#include "gui/GUIControl3.h"
#include "gui/GUIPS3.h"

namespace GE20
{

class CGUIPSRect3 : public CGUIControl3
{
public:
    static constexpr std::int32_t PS_RECT_RECORD_VERSION = 2;
    static constexpr int GROW_BY = 8;

    CGUIPSRect3();
    ~CGUIPSRect3() override;

    // ---- Property interface: the common entries, then 7 of the area ----
    int GetCLSID() override { return 0x708; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The two buttons take any value: "m_cmdInit" runs InitSystems, "m_cmdReset" resets the running
    // systems. Other entries take their own type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_arrPS", the placements as objects. Adding, removing and clearing rebuild the running systems;
    // swapping does not; setting and inserting are not offered.
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    int FindArrayValue(LPCWSTR pszName, const CEditParamValue& value) override;

    // ---- Control slots ----
    // Empties the running list and releases the placements, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, each placement's system read with the renderer; then InitSystems when m_blNeedInit
    // is set. False (with a log line) for a placement count the rest of the file cannot hold or a
    // placement that cannot be read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // "Reset" in a Command message for this control (or for none) rebuilds the running systems.
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    // The templates, the running systems, then the base (the handler is told).
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    // The base, the templates, then the running systems.
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The running systems in the area under the local matrix; false only without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // The running systems (dropping the dead ones not kept), then the base update.
    void Update(float fDt) override;
    // Inside the area under the local matrix, at the control's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The area under the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a particle-area control also the area, m_blNeedInit and the same placement
    // objects. The running list is not rebuilt. A copy from itself keeps its placements.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Particle-area operations ----

    // The running list rebuilt: a copy of each placement's template at its point, kept when the
    // placement is immortal; then every running system is reset.
    void InitSystems();
    // Loads a ".psf2" file from the graphics folder into the control's running list at the fractions of
    // its area, resets it, and lets it go when it dies. False for no name or control, a control outside
    // a manager with a renderer, or a file that cannot be read.
    static bool SpawnParticleSystem(const WCHAR* pszFile, CGUIPSRect3* pControl, float fx, float fy);

    // The placements.
    int GetPlacementCount() const { return m_arrPS.GetCount(); }
    // Placement i (no reference added), or null.
    CGUIPS3* GetPlacement(int nIndex) const { return m_arrPS.GetAt(nIndex); }
    // Appends the placement with a reference; false for null.
    bool AddPlacement(CGUIPS3* pPlacement);
    CGPosPSList& GetRunningList() { return m_List; }

    CGRect m_rcArea;
    bool m_blNeedInit = true;

private:
    // The point of the area at the fractions, relative to its top-left corner.
    CGVector3 AreaPoint(float fx, float fy) const;

    CGPosPSList m_List{GROW_BY};
    TGRefArray<CGUIPS3> m_arrPS{GROW_BY};
};

} // namespace GE20
