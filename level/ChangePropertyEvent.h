#pragma once
// CGChangePropertyEvent (event id 13): sets the cursors, modal-dialog templates, on-close variables,
// click sounds and inventory category of the level objects it reaches, as its field mask selects.
//
// Block: int32 version (5); int32 m_nCmdID; int32 m_nFieldMask; m_strMouseCur; m_strMouseCurDisable;
// m_strDisableModalDialog; from version 2 m_strEnableModalDialog; from version 3
// m_strEnableModalDlgOnCloseVarName, m_strDisableModalDlgOnCloseVarName; from version 4 int32
// m_nInventoryCategory; from version 5 m_strEnableSound, m_strDisableSound.

#include "level/Event.h"

namespace GE20
{

enum EGChangePropertyOp : int
{
    // Always assigns.
    EGChangePropertyOp_Set = 0,
    // Assigns a string only where the object's is empty (the inventory category always).
    EGChangePropertyOp_SetIfEmpty = 1
};

// What a change-property event changes (m_nFieldMask).
enum EGChangePropertyField : int
{
    EGChangePropertyField_MouseCur = 0x1,
    EGChangePropertyField_MouseCurDisable = 0x2,
    EGChangePropertyField_DisableModalDialog = 0x4,
    EGChangePropertyField_EnableModalDialog = 0x8,
    EGChangePropertyField_EnableModalDlgOnCloseVar = 0x10,
    EGChangePropertyField_DisableModalDlgOnCloseVar = 0x20,
    EGChangePropertyField_InventoryCategory = 0x40,
    EGChangePropertyField_DisableSound = 0x80,
    EGChangePropertyField_EnableSound = 0x100
};

class CGChangePropertyEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 5;

    // "Set if empty" the cursor, routed To Current / To LOID.
    CGChangePropertyEvent();

    // "Change properties": m_nCmdID, m_nFieldMask, the eight strings, m_nInventoryCategory.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nCmdID = EGChangePropertyOp_SetIfEmpty;
    int m_nFieldMask = EGChangePropertyField_MouseCur;
    CGString m_strMouseCur;
    CGString m_strMouseCurDisable;
    CGString m_strEnableModalDialog;
    CGString m_strDisableModalDialog;
    CGString m_strEnableModalDlgOnCloseVarName;
    CGString m_strDisableModalDlgOnCloseVarName;
    CGString m_strEnableSound;
    CGString m_strDisableSound;
    // "Default" 0, "Text Items" 1, "Inventory Items" 2, "Silhouette Items" 3, "No Arrangeable Items" 4.
    int m_nInventoryCategory = 0;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
