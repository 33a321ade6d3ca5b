#pragma once
// CGCreatePSLOEvent (event id 5): the system loads a particle emitter file and adds a new
// particle-system object for it to the sending frame, placed by the position source.
//
// Block: int32 version (2); m_strCreatedLOID; m_strEmitterFilename; int32 m_nPosSrc; m_vPos (three
// floats); int32 m_blPaused; from version 2 int32 m_blSortFrameObjByZ.

#include "core/GVector.h"
#include "level/Event.h"
#include "level/EventEnums.h"

namespace GE20
{

class CGCreatePSLOEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 2;

    // "new PS" at the last mouse click, routed To Current / To System.
    CGCreatePSLOEvent();

    // "CreatePSLO properties": m_strCreatedLOID, m_strEmitterFilename (a file name, "*.psf2"),
    // m_nPosSrc, m_vPos, m_blPaused, m_blSortFrameObjByZ.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    CGString m_strCreatedLOID;
    CGString m_strEmitterFilename;
    int m_nPosSrc = EGEventPosSrc_LastMouseClick;
    // The coordinates, and the z of every position source.
    CGVector3 m_vPos;
    bool m_blPaused = false;
    bool m_blSortFrameObjByZ = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
