#pragma once
// CGMovieIntervalFloatParamController: a float running from a start value at the start delay to an
// end value at the end of the action time, delivered on every tick from the start delay on (the end
// value once the window is over).
//
// Kind block: int32 version (1), float32 start value, float32 end value.

#include "movie/MovieParamController.h"

namespace GE20
{

class CGMovieIntervalFloatParamController : public CGMovieParamController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGMovieIntervalFloatParamController();

    // Nothing (false) for a repeated stamp; with an action time of exactly 0 nothing advances or is
    // delivered. Otherwise the clock advances and, from the start delay on, the value at
    // (time - delay) / action time (at most 1) is delivered.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The drivers' resets, then the start value delivered, whatever the clock says.
    void ResetControl() override;
    bool AcceptsParamType(int nType) override;

    float GetValue() const { return m_fValue; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float m_fStartValue = 0.0f;
    float m_fEndValue = 0.0f;

protected:
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;

private:
    // The last value computed, the one delivered.
    float m_fValue = 0.0f;
};

} // namespace GE20
