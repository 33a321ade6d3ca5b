#pragma once
// CGUITabControl3 (class id 17): a container of tab sheets and the buttons that switch them. A sheet
// is a child with the GUI flag Group, named by its id; a tab button is a button child (class id 5)
// without Group, naming its sheet by its user command id; other children are left alone. One sheet is
// shown at a time: the active one, or for a while a temporary one after which the active one comes
// back. The button of the shown sheet can be disabled, and a tab button can be made to blink.
//
// The control is switched by the Command messages of its buttons ("SetTabPanelSheet",
// "ShowTabPanelSheet"), by command-string channel data (the sheet in the command, the sub-command
// empty or "default", "set_active_tab" or "blink"), by the game through SetActiveSheet and
// ShowTemporarySheet, and by its data block.
//
// Record (after the container's): int32 version (3); string m_strActiveSheetName; from version 2
// uint8 m_blDisableActiveBtn; from version 3 float32 m_fShowTabSheetTime.

#include "gui/GUIContainer3.h"

namespace GE20
{

// What the tab control shows (m_nSheetState).
enum EGUITabSheetState : int
{
    EGUITabSheetState_None = 0,      // nothing switched yet
    EGUITabSheetState_Active = 1,    // the active sheet
    EGUITabSheetState_Temporary = 2, // a temporary sheet, until the time runs out
};

class CGUITabControl3 : public CGUIContainer3
{
public:
    static constexpr std::int32_t TAB_CONTROL_RECORD_VERSION = 3;
    // How long a "ShowTabPanelSheet" command shows its sheet, and how fast a "blink" command makes a
    // tab button blink.
    static constexpr float SHOW_SHEET_COMMAND_TIME = 2.0f;
    static constexpr float BLINK_SPEED = 0.75f;
    // The text of the "str_help" property.
    static const WCHAR HELP_TEXT[];

    CGUITabControl3();
    ~CGUITabControl3() override;

    // ---- Property interface: the container's entries, then 6 of the tab control ----
    int GetCLSID() override { return 0x70E; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False for a value of the wrong type; the help text cannot be set. Setting the active sheet's name
    // switches nothing.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    bool Save(CGFile& file) override;
    // The container's record without switching sheets while its children are read, then the tab
    // control's part; then the active sheet is shown once. False when the container's part fails.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    CGUIControlDataBlock* CreateDataBlock() override;
    // The container's part, then the active sheet's name; false for a block of another type.
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    // The container's part, then the block's sheet becomes active; false for a block of another type.
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    // "SetTabPanelSheet" and "ShowTabPanelSheet" from any control inside, whatever their ctrl id.
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    // The container's update, then the temporary sheet's time.
    void Update(float fDt) override;
    // Command-string data (true); false for anything else.
    bool OnChanelCmd(CGChanelData* pData) override;
    // The container's copy (with clones of the children); from a tab control also the active sheet's
    // name and the disable switch.
    void CopyFrom(CGUIControl3* pOther) override;
    // Shows the active sheet again.
    void OnChildrenChanged() override;

    // ---- Tab control operations ----

    // The sheet becomes the active one and is shown (a null name stores nothing and hides every
    // sheet).
    void SetActiveSheet(const WCHAR* pszName);
    // Shows the sheet for that many seconds, then the active one again; nothing for a null name or the
    // active sheet's own.
    void ShowTemporarySheet(const WCHAR* pszName, float fSeconds);
    // Shows the sheet of that name and hides the others (every sheet for no name), and sets the states
    // of the tab buttons.
    void ApplySheet(const WCHAR* pszName);

    const WCHAR* GetActiveSheetName() const { return m_strActiveSheetName.GetText(); }
    int GetSheetState() const { return m_nSheetState; }
    float GetTempSheetTimeLeft() const { return m_fTempSheetTimeLeft; }

    CGString m_strActiveSheetName;
    bool m_blDisableActiveBtn = true;
    float m_fShowTabSheetTime = -1.0f;

private:
    int m_nSheetState = EGUITabSheetState_None;
    float m_fTempSheetTimeLeft = 0.0f;
};

} // namespace GE20
