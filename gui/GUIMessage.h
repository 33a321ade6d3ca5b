#pragma once
// GUI messages: the record that controls, their handlers and the game pass to each other
// (CGUIMessage3), the message ids and system commands it carries, and its editable wrapper
// (CGUIMessage3CPI), the element of message arrays.
//
// Record in files (no version): int32 m_nMsgID, int32 m_nSysCmdID, int32 m_nFlags, string
// m_strCtrlID, string m_strUserCmdID.

#include <cstdint>

#include "core/EditParams.h"
#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// Message ids (m_nMsgID); the enumerator names are the names the property interface shows.
enum EGUIMsg3 : int
{
    c_nGUIMsg3_None = 0,
    c_nGUIMsg3_MouseMoved = 1,
    c_nGUIMsg3_MouseClicked = 2,
    c_nGUIMsg3_MouseRClicked = 3,
    c_nGUIMsg3_KeyEsc = 4,
    c_nGUIMsg3_KeyReturn = 5,
    c_nGUIMsg3_Command = 6,
    c_nGUIMsg3_RangeCtrlChangePos = 7,
    c_nGUIMsg3_RangeCtrlChangePosMouseUp = 8,
    c_nGUIMsg3_MovieCtrlPlayEnd = 9,
    c_nGUIMsg3_Anim3DEndCycle = 10,
    c_nGUIMsg3_MapOnAddZoomPercent = 11,
    c_nGUIMsg3_FillComplete = 12,
    c_nGUIMsg3_CloseWnd = 13,
    c_nGUIMsg3_CreateWnd = 14,
};
constexpr int GEGUI_MSG_COUNT = 15;

// System commands (m_nSysCmdID), obeyed only inside a Command message whose ctrl id is null or names
// the receiving control.
enum EGUISysCmd3 : int
{
    EGUISysCmd3_None = 0,
    EGUISysCmd3_UserCommand = 1,
    EGUISysCmd3_FixHidePanel = 2,
    EGUISysCmd3_SetTabPanelSheet = 3,
    EGUISysCmd3_DoFill = 4,
    EGUISysCmd3_Show = 5,
    EGUISysCmd3_Hide = 6,
    EGUISysCmd3_RecalcLayout = 7,
    EGUISysCmd3_ShowTabPanelSheet = 8,
    EGUISysCmd3_SetFullScreenRect = 9,
    EGUISysCmd3_SetNormalRect = 10,
    EGUISysCmd3_InvertShowHide = 11,
    EGUISysCmd3_Reset = 12,
    EGUISysCmd3_ScrollLeft = 13,
    EGUISysCmd3_ScrollRight = 14,
    EGUISysCmd3_ScrollUp = 15,
    EGUISysCmd3_ScrollDown = 16,
};
constexpr int GEGUI_SYSCMD_COUNT = 17;

// Editor class codes of the message classes.
constexpr int GEGUI_MESSAGE_CLSID = 0x717;
constexpr int GEGUI_MESSAGEARRAY_CLSID = 0x718;

// The display names of the two enumerations, in value order (GEGUI_MSG_COUNT and GEGUI_SYSCMD_COUNT
// entries).
const LPCWSTR* GEGUI_GetMsgNames();
const LPCWSTR* GEGUI_GetSysCmdNames();
// The values of the system commands in the same order (0 to GEGUI_SYSCMD_COUNT - 1).
const int* GEGUI_GetSysCmdValues();

// A text argument of the message operations as the record keeps it, and back: an empty text stands
// for "none" (a null ctrl id addresses whoever sees the message first).
inline const WCHAR* GEGUI_TextOrNull(const CGString& str)
{
    return str.IsEmpty() ? nullptr : str.GetText();
}

class CGUIMessage3
{
public:
    // The smallest record: three words and two empty strings.
    static constexpr std::int64_t MIN_RECORD_BYTES = 5 * 4;

    // All five fields of the other record.
    void Assign(const CGUIMessage3& other);
    // The five fields of a message operation; a null text is an empty one.
    void Set(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID, int nFlags);

    // False for a closed file.
    bool Save(CGFile& file);
    bool Load(CGFile& file);

    int m_nMsgID = c_nGUIMsg3_None;
    int m_nSysCmdID = EGUISysCmd3_None;
    int m_nFlags = 0;
    CGString m_strCtrlID;
    CGString m_strUserCmdID;
};

// One message as an editable, reference-counted object.
class CGUIMessage3CPI : public CEditParams
{
public:
    CGUIMessage3CPI() = default;
    explicit CGUIMessage3CPI(const CGUIMessage3& msg) { m_Msg.Assign(msg); }
    CGUIMessage3CPI(const CGUIMessage3CPI&) = delete;
    CGUIMessage3CPI& operator=(const CGUIMessage3CPI&) = delete;

    // The message record; false for a closed file.
    bool Save(CGFile& file) { return m_Msg.Save(file); }
    bool Load(CGFile& file) { return m_Msg.Load(file); }

    // ---- Property interface: five entries, no groups ----
    int GetCLSID() override { return GEGUI_MESSAGE_CLSID; }
    void* GetObjectPtr() override { return this; }
    // A new message object holding a copy of the record.
    CEditParams* Clone() override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    CGUIMessage3 m_Msg;
};

} // namespace GE20
