#pragma once
// The two kinds that fly an object into the inventory, where a new inventory object (its icon) takes
// its place.
//
// CGAddToInventoryEvent (event id 11) names the flying object and the new one.
//   Block: int32 version (3); m_strNewLOID, m_strFlyLOID; the fly flags; int32 m_nInvPosType; from
//   version 2 the fly and drop piece; from version 3 the start and template piece (CGFlightEvent).
// CGAutoAddToInventoryEvent (event id 17) flies the object it is addressed to (m_strLOID); the new
// object's ID is that object's ID stem (GELevel_GetObjectIDStem) and a suffix.
//   Block: int32 version (1); m_strNewLOIDSuff; the fly flags; int32 m_nInvPosType; the fly and drop
//   piece; the start and template piece.

#include "level/FlightEvent.h"

namespace GE20
{

class CGAddToInventoryEvent : public CGFlightEvent
{
public:
    static constexpr int KIND_VERSION = 3;

    CGAddToInventoryEvent();

    // "AddToInventory properties": m_strNewLOID, m_strFlyLOID, the four fly flags, m_nInvPosType, the
    // three execution types with their event lists, the template address and name.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    // False also when an event list does not load whole.
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // The inventory icon.
    CGString m_strNewLOID;
    CGString m_strFlyLOID;
    int m_nInvPosType = EGEventInvPos_First;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGAutoAddToInventoryEvent : public CGFlightEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    CGAutoAddToInventoryEvent();

    // "AutoAddToInventory properties": m_strNewLOIDSuff, the four fly flags, m_nInvPosType, the three
    // execution types with their event lists, the template address and name.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    CGString m_strNewLOIDSuff;
    int m_nInvPosType = EGEventInvPos_First;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
