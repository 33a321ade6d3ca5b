#pragma once
// CGCloneTemplateLOEvent (event id 9): the system clones a template object of the level's templates
// frame into the sending frame (or into a flight's system handler), placed by the position source.
//
// Block: int32 version (2); m_strCreatedLOID; m_strTemplateID; int32 m_nPosSrc; m_vPos (three floats);
// from version 2 one byte m_blSortFrameObjByZ.

#include "core/GVector.h"
#include "level/Event.h"
#include "level/EventEnums.h"

namespace GE20
{

class CGCloneTemplateLOEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 2;

    // "Cloned Object" at the last mouse click, routed To Current / To System.
    CGCloneTemplateLOEvent();

    // "CloneTemplateObj properties": m_strCreatedLOID, m_strTemplateID, m_nPosSrc, m_vPos,
    // m_blSortFrameObjByZ.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    CGString m_strCreatedLOID;
    CGString m_strTemplateID;
    int m_nPosSrc = EGEventPosSrc_LastMouseClick;
    CGVector3 m_vPos;
    bool m_blSortFrameObjByZ = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
