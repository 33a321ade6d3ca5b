#pragma once
// CGISpyEvent (event id 21): makes the I-spy letters of the predicates it names draw a new I-spy list
// into a container of the inventory frame.
//
// Block: int32 version (4); one byte m_blGenerateRootStrings; m_strTemplateStringName; from version 2
// int32 m_nSubSetElementsCount; from version 3 m_strISpyContainerID; from version 4
// m_strNumberObjectID.

#include "level/Event.h"

namespace GE20
{

class CGISpyEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 4;

    // Routed To Current / To Frame. Its class id, 0x42B, is the rule-parameters kind's as well.
    CGISpyEvent();

    // "ISpy properties": m_nSubSetElementsCount, m_blGenerateRootStrings, m_strISpyContainerID,
    // m_strTemplateStringName, m_strNumberObjectID.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // How many groups of the full item set are drawn.
    int m_nSubSetElementsCount = 0;
    // Edited, copied and stored; no receiver reads it.
    bool m_blGenerateRootStrings = true;
    CGString m_strISpyContainerID;
    // The text-string template of the list entries; empty, the event draws no list.
    CGString m_strTemplateStringName;
    // The number object that shows how many items were drawn.
    CGString m_strNumberObjectID;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
