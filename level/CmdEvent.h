#pragma once
// CGCmdEvent (event id 0): one numbered command with two string arguments and a float argument. Most
// commands are executed by the system; "Close Frame", "Lock Frame" and "Unlock Frame" by the frame that
// receives the event, "Skip" by mini-games, "LevelComplete" in the end by the client.
//
// Block: int32 version (3); int32 m_nCmdID; from version 2 m_strArg1, m_strArg2; from version 3 float
// m_fFloatArg.

#include "level/Event.h"

namespace GE20
{

// Commands (m_nCmdID). The editor's list has 20 entries: 2 and 8 have none, but stored values keep them.
enum EGCmdEventCmd : int
{
    EGCEC_None = 0,
    EGCEC_SetActiveFrame = 1,
    // Selects the mouse cursor named by the event's m_strLOID.
    EGCEC_SelectMouseCursor = 2,
    EGCEC_DeleteObject = 3,
    EGCEC_LevelComplete = 4,
    EGCEC_DropDraggedObjectToInventory = 5,
    EGCEC_AddTarget = 6,
    EGCEC_DelTarget = 7,
    // Does nothing.
    EGCEC_Unused8 = 8,
    EGCEC_DisableUILogic = 9,
    EGCEC_EnableUILogic = 10,
    EGCEC_SendMouseLBtnDown = 11,
    EGCEC_CloseFrame = 12,
    EGCEC_Skip = 13,
    EGCEC_Hint = 14,
    EGCEC_LockFrame = 15,
    EGCEC_UnlockFrame = 16,
    EGCEC_CloseAllModalDialogs = 17,
    EGCEC_SetTextHint = 18,
    EGCEC_UpdateInventory = 19,
    EGCEC_SetCursorObjectFromInventory = 20,
    EGCEC_SetCursorObjectFromActiveFrm = 21
};

class CGCmdEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 3;

    // "None", routed To System / To System.
    CGCmdEvent();
    // The same with another command: a closing frame sends "SetActiveFrame" with its on-close path in
    // m_strFrameID.
    explicit CGCmdEvent(int nCmdID);

    // "Command params": m_nCmdID, m_strArg1, m_strArg2, m_fFloatArg, str_help (read-only help text).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nCmdID = EGCEC_None;
    CGString m_strArg1;
    CGString m_strArg2;
    float m_fFloatArg = 0.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
