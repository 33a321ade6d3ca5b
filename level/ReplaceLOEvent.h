#pragma once
// The two kinds that fly an object onto another object, which it replaces (a silhouette in the scene,
// a slot of a list), while a new object takes the target's place.
//
// CGReplaceLOEvent (event id 10) names the three objects.
//   Block: int32 version (3); m_strReplacedLOID, m_strNewLOID, m_strFlyLOID; one byte
//   m_blDelReplacedLO, then the fly flags; from version 2 the fly and drop piece; from version 3 the
//   start and template piece (CGFlightEvent).
// CGAutoReplaceLOEvent (event id 16) flies the object it is addressed to (m_strLOID) and builds the
// other two IDs from that object's ID stem (GELevel_GetObjectIDStem) and two suffixes.
//   Block: int32 version (3); m_strReplacedLOIDSuff, m_strNewLOIDSuff; one byte m_blDelReplacedLO,
//   the fly flags; the fly and drop piece; the start and template piece; from version 2 one byte
//   m_blCutPrefix; from version 3 m_strISpyListContainerID.

#include "level/FlightEvent.h"

namespace GE20
{

class CGReplaceLOEvent : public CGFlightEvent
{
public:
    static constexpr int KIND_VERSION = 3;

    CGReplaceLOEvent();

    // "ReplaceLO properties": the three object IDs, the five flags, the three execution types with
    // their event lists, the template address and name.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    // False also when an event list does not load whole.
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // The target that the flight replaces.
    CGString m_strReplacedLOID;
    // The object that takes the target's place.
    CGString m_strNewLOID;
    CGString m_strFlyLOID;
    bool m_blDelReplacedLO = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGAutoReplaceLOEvent : public CGFlightEvent
{
public:
    static constexpr int KIND_VERSION = 3;

    CGAutoReplaceLOEvent();

    // "AutoReplaceLO properties": the two suffixes, m_blCutPrefix, the five flags, the three execution
    // types with their event lists, the template address and name, m_strISpyListContainerID.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    CGString m_strReplacedLOIDSuff;
    CGString m_strNewLOIDSuff;
    // The stem keeps only its last part (GELevel_GetObjectIDStem).
    bool m_blCutPrefix = true;
    bool m_blDelReplacedLO = true;
    // The I-spy list container of the inventory frame that holds the replaced objects.
    CGString m_strISpyListContainerID;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
