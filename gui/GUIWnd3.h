#pragma once
// CGUIWnd3 (class id 2): the container at the root of every ".gui3" file, a top-level window linked to
// the manager that loaded it, with the window flags that decide modality, stacking and shading (the
// manager acts on them).
//
// Record: the container record, then int32 version (1) and uint32 m_nGUIWndFlags. A ".gui3" file is
// exactly one window record, class id 2 first.

#include "gui/GUIContainer3.h"

namespace GE20
{

// Window flags (m_nGUIWndFlags).
enum EGUIWndFlags : DWORD
{
    EGUIWndFlags_ModalMode = 0x1,  // input stops at this window while it is active
    EGUIWndFlags_Topmost = 0x2,    // sorted before other windows
    EGUIWndFlags_ShadeOther = 0x4, // a dark shade is drawn under the window while it is active
    EGUIWndFlags_ViewOnly = 0x8,   // while active, only this window is drawn
    EGUIWndFlags_ScreenCentered = 0x80000000,
};

class CGUIWnd3 : public CGUIContainer3
{
public:
    static constexpr std::int32_t WND_RECORD_VERSION = 1;

    CGUIWnd3();
    ~CGUIWnd3() override;

    // ---- Property interface: the container's entries, then the window flags ----
    int GetCLSID() override { return 0x701; }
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
    // Drops the manager link, the window flags become 0, then the container's Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIManager3* GetManager() override;
    CGImgFontR* GetFont(const WCHAR* pszName) override;
    const WCHAR* GetLocString(const WCHAR* pszKey) override;
    // The container's activation, then the window's own focus (the first child that can take it).
    void OnActivate() override;
    void OnDeactivate() override;

    // Releases the old manager link and holds the new one (null allowed).
    void SetManager(CGUIManager3* pManager);

    DWORD m_nGUIWndFlags = 0;

protected:
    CGUIManager3* m_pManager = nullptr;
};

} // namespace GE20
