#pragma once
// CGMoveEvent (event id 8): sets or shifts the position, scale, angle and shake time of the level
// objects it reaches, as its field mask selects.
//
// Block: int32 version (3); int32 m_nCmdID; int32 m_nFieldMask; m_vPos, m_vScale (three floats each);
// float m_fAngleZ (radians); from version 2 float m_fVibroTime; from version 3 one byte m_blSortByZ.

#include "core/GVector.h"
#include "level/Event.h"

namespace GE20
{

enum EGMoveEventOp : int
{
    EGMoveEventOp_Set = 0,
    EGMoveEventOp_Add = 1
};

// What a move event changes (m_nFieldMask).
enum EGMoveEventField : int
{
    EGMoveEventField_Pos = 1,
    EGMoveEventField_Scale = 2,
    EGMoveEventField_AngleZ = 4,
    EGMoveEventField_VibroTime = 8
};

class CGMoveEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 3;

    // "Set" the position (0, 0, 0), routed To Current / To LOID.
    CGMoveEvent();

    // Listed under "LogicVar properties": m_nCmdID, m_nFieldMask, m_vPos, m_vScale, m_fAngleZ (in
    // degrees), m_fVibroTime, m_blSortByZ.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nCmdID = EGMoveEventOp_Set;
    int m_nFieldMask = EGMoveEventField_Pos;
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    // Radians.
    float m_fAngleZ = 0.0f;
    // Seconds of shake.
    float m_fVibroTime = 0.0f;
    // Re-sort the object's parent afterwards.
    bool m_blSortByZ = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
