#pragma once
// CGReplaceLevelObject: the settings of the replace handler, which flies an object to another place (an
// object replacing another, an item flying into the inventory): whether the flight has a scale phase
// and a flight phase, its speed, easing and spin, the events sent at the start, at take-off and on
// landing, and the flags switched on the flown object when it lands. The logic looks the template up
// by the name an event gives, "replace_default" by default. It is never drawn.
//
// Record block after the system-handler record: int32 version (3), the start, flight and drop events
// (each an int32 count and per event a presence word and the event record), one byte eased flight,
// float flying speed and spin speed, four uint32 flag sets (on and off, available on and off), one byte
// scale phase (v >= 2), one byte flight phase (v >= 3).

#include "level/EventListParams.h"
#include "objects/SysHandlerLevelObject.h"

namespace GE20
{

class CGReplaceLevelObject : public TGEventListParams<CGSysHandlerLevelObject>
{
public:
    static constexpr int CLSID = 0x44B;
    static constexpr int VERSION = 3;
    // The name under which the logic looks the template up when an event names none.
    static constexpr LPCWSTR DEFAULT_TEMPLATE_NAME = u"replace_default";

    CGReplaceLevelObject();
    ~CGReplaceLevelObject() override = default;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The flag sets also take a Flags value.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // The system handler's fields, clones of the source's events appended to this one's, and the
    // settings. The name stays.
    void CopyFrom(CGLevelObject* pSource) override;
    // A copy by CopyFrom, named "replace_".
    CGLevelObject* Clone() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // The landing, as the handler applies it to the flown object's flags: the available set gains the
    // "on" set and 0x10000000 and loses the "off" set; the flags gain the "on" set and "Visible" and
    // lose the "off" set, each within the available set.
    DWORD LandedAvailableFlags(DWORD dwAvailable) const;
    DWORD LandedFlags(DWORD dwFlags, DWORD dwAvailable) const;

    CGEventList m_arrOnStartEvents;
    CGEventList m_arrOnFlyEvents;
    CGEventList m_arrOnDropEvents;
    // The flight progress p is eased to sin(p x pi / 2).
    bool m_blFlySin = true;
    // Units per second: a flight takes distance / speed seconds.
    float m_fFlyingSpeed = 0.5f;
    // Radians per second at the middle of the flight (the spin follows sin(p x pi)).
    float m_fAngleSpeed = 6.28f;
    DWORD m_nFlyLOFlagsOn = 0;
    DWORD m_nFlyLOFlagsOff = 0;
    DWORD m_nFlyLOAvailableFlagsOn = 0;
    DWORD m_nFlyLOAvailableFlagsOff = 0;
    bool m_blScale = true;
    bool m_blFly = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

} // namespace GE20
