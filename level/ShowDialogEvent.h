#pragma once
// CGShowDialogEvent (event id 14): the system shows a line of the level's string table in a balloon
// cloned from a balloon template (or, without such a template, on the black bar).
//
// Block: int32 version (2); int32 m_nPosSrc; m_vPos (three floats); m_strLocID; m_strOnCloseVarName;
// m_strTemplateDlgName; from version 2 one byte m_blPosByAppendix.

#include "core/GVector.h"
#include "level/Event.h"
#include "level/EventEnums.h"

namespace GE20
{

class CGShowDialogEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 2;

    // At the last mouse click by the balloon's pointer, template "blmsg_default", routed To System /
    // To System.
    CGShowDialogEvent();

    // "ShowDialog properties": m_nPosSrc, m_vPos, m_blPosByAppendix, m_strLocID, m_strOnCloseVarName,
    // m_strTemplateDlgName.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nPosSrc = EGEventPosSrc_LastMouseClick;
    CGVector3 m_vPos;
    // Place the balloon by the tip of its pointer rather than by its own position.
    bool m_blPosByAppendix = true;
    // Key of the line in the level's string table.
    CGString m_strLocID;
    // Logic variable that the balloon sets when it closes.
    CGString m_strOnCloseVarName;
    CGString m_strTemplateDlgName;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
