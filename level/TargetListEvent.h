#pragma once
// CGTargetListEvent (event id 20): a command and a list of target names. Nothing in the level acts on
// it: sent, it stays unprocessed and goes on to the client.
//
// Block: int32 version (1); int32 m_nCmd; int32 count; that many target names (strings).

#include "level/Event.h"

namespace GE20
{

enum EGTargetListCmd : int
{
    EGTargetListCmd_Add = 1,
    EGTargetListCmd_Del = 2
};

class CGTargetListEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // "Add Target List", no names, routed To Current / To LOID.
    CGTargetListEvent();

    // "TargetList properties": m_nCmd, m_arrTargets (an array of strings whose elements can be added,
    // removed and swapped but not set).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    // Appends the names read to m_arrTargets. False also when the count of names cannot fit in what
    // remains of the file (logged).
    bool LoadBinary(CGFile& file) override;
    // From a target-list event: m_nCmd, and a copy of every name appended.
    void CopyFrom(CGEvent* pSource) override;

    int m_nCmd = EGTargetListCmd_Add;
    CGStringArray m_arrTargets;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGStringArray* FindStringList(LPCWSTR pszName, bool* pblSettable) override;
};

} // namespace GE20
