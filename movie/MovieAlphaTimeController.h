#pragma once
// CGMovieAlphaTimeController: turns time into a ramp: it delivers rate x local time (the time since
// its start delay) while it is active, the rate being the controllable input "m_fAlpha". The tick that
// passes the end still delivers, with the local time past the action time.
//
// Kind block: int32 version (1), float32 rate.

#include "movie/MovieWindowedController.h"

namespace GE20
{

class CGMovieAlphaTimeController : public CGMovieWindowedController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGMovieAlphaTimeController();

    // The rate back to 1; timing and bindings stay.
    void CleanUp() override;
    bool AcceptsParamType(int nType) override;
    // The rate can be driven (through SetParam).
    bool IsControllableParam(LPCWSTR pszName) override;

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float m_fAlpha = 1.0f;

protected:
    void DeliverValue() override;
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;
};

} // namespace GE20
