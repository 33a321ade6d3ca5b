#pragma once
// CGTimeredLogicVariable: a logic variable that becomes true a random delay after it was set true.
// Setting it true arms it, draws a delay between m_fDelayMin and m_fDelayMax and restarts its count;
// its ticks count the time while armed; it reads true once the count has reached the delay. Setting it
// false disarms it. Combining operations go through SetValue, so a result of true arms it again.
//
// Block after the variable record: int32 version (2), float delay, int32 armed, then (v > 1) float
// minimum and maximum delay. The elapsed time is not stored: a loaded armed variable counts from the
// load.

#include "level/LogicVariable.h"

namespace GE20
{

class CGTimeredLogicVariable : public CGBasicLogicVariable
{
public:
    static constexpr int CLSID = 0x431;
    static constexpr int VERSION = 2;

    // "WantTU" is set.
    CGTimeredLogicVariable();

    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The value sets the armed state alone; a delay bound draws a new delay and leaves the rest. Every
    // other name goes to the base, after which "WantTU" is set again.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;

    void SetValue(bool blValue) override;
    // Armed and the delay reached.
    bool GetValue() override { return m_blValue && m_fDelay <= m_fElapsed; }
    bool Or(bool blValue) override;
    bool And(bool blValue) override;
    bool Xor(bool blValue) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    // Once per tick stamp: the time counts while armed.
    void OnTimeUpdate(int nStamp, float fDt) override;
    void LogText(LPCWSTR pszLog) override;

    float GetDelay() const { return m_fDelay; }
    float GetElapsed() const { return m_fElapsed; }

    // Armed: set true and waiting for (or past) its delay.
    bool m_blValue = false;
    float m_fDelayMin = 1.0f;
    float m_fDelayMax = 1.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // A delay between the bounds.
    void DrawDelay();

    int m_nLastStamp = -1;
    float m_fDelay = 1.0f;
    float m_fElapsed = 0.0f;
};

} // namespace GE20
