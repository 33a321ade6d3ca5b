#pragma once
// CGUILevel3 (class id 6): a second, small level shown inside a window. It loads a level file of its
// own, runs it forward by a fixed "forced" time before its first frame, then ticks it, draws it inside
// the window's transform and, when asked to, hands it the mouse. The trophy room finds it by its id
// and drives its level.
//
// Record (after the common record): int32 version (1); float32 m_fForcedTime; uint8
// m_blNeedMouseInput; m_rcArea (5 x float32); m_strFileName (string).

#include "gui/GUIControl3.h"
#include "hud/SharedShow.h"

namespace GE20
{

class CGLevel;

class CGUILevel3 : public CGUIControl3
{
public:
    static constexpr std::int32_t LEVEL_RECORD_VERSION = 1;
    // The level time of one forced step, seconds.
    static constexpr float FORCED_STEP = 0.04f;

    // The id "level_" and WantTU; mouse input also needs WantUI, which comes with the record.
    CGUILevel3();
    ~CGUILevel3() override;

    // ---- Property interface: the common entries, then the level's settings and a reload button ----
    int GetCLSID() override { return 0x705; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Each member only with a value of its own type; the file name and the forced time do not reload
    // the level. The button "m_btnReloadLevel" reloads it and answers false.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Lets go of the level (cleaned up unless a copy of this control still shows it), then the common
    // part.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then LoadLevel: true whether or not the level could be loaded.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    // 0 when a level is held, else the common answer.
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The level inside the control's local matrix; false without a renderer or a level.
    bool Render(CGERenderer* pRenderer) override;
    // The level's tick, then the common update.
    void Update(float fDt) override;
    // The common left-button-down test for every event; on a hit with m_blNeedMouseInput the event goes
    // to the level (the point unchanged) and the answer is marked consumed.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnRButtonDown(float x, float y, DWORD dwKeys) override;
    int OnRButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    // False without a level; else inside the bounds (edges included), at the control's own z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The area under the local matrix; z unchanged.
    bool GetBounds(CGRect* pRect) override;
    // The common part; from a level control also the settings and its level itself (shared).
    void CopyFrom(CGUIControl3* pOther) override;

    // The level (add-ref'd), or null.
    CGLevel* GetLevel();
    // Loads m_strFileName from the current folder with the manager's renderer and sound manager, runs
    // it forward by m_fForcedTime and shows it in place of the old one (cleaned up unless a copy of
    // this control still shows it). A file that cannot be loaded leaves everything as it was.
    void LoadLevel();

    bool m_blNeedMouseInput = false;
    CGRect m_rcArea;
    CGString m_strFileName;
    float m_fForcedTime = 0.0f; // seconds

private:
    CGLevel* Level() const { return m_level.Get(); }
    // Runs the level forward by m_fForcedTime in steps of FORCED_STEP, within a work budget that each
    // step spends by the work it counted (CGWorkMeter).
    void RunForced(CGLevel* pLevel) const;
    // The common left-button-down test; on a hit with mouse input wanted the level's handler runs
    // and the answer gets Consumed.
    int PassToLevel(float x, float y, DWORD dwKeys, bool (CGLevel::*pfnHandler)(float, float, DWORD));

    // Shown together with the copies of this control: the last of them to let go cleans it up.
    TGSharedShow<CGLevel> m_level;
};

} // namespace GE20
