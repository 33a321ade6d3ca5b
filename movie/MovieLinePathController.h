#pragma once
// CGMovieLinePathController: a 3-D point running along a straight line from a start position at the
// start delay to an end position at the end of the action time, delivered on every tick from the
// start delay on (the end position once the window is over).
//
// Kind block: int32 version (1), start position and end position as 3 x float32 each.

#include "movie/MovieParamController.h"

namespace GE20
{

class CGMovieLinePathController : public CGMovieParamController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGMovieLinePathController();

    // As the interval-float controller's tick, component by component; with an action time of
    // exactly 0 the answer is false.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The drivers' resets, then the start position delivered.
    void ResetControl() override;
    bool AcceptsParamType(int nType) override;

    const CGVector3& GetPosition() const { return m_vPosition; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGVector3 m_vStartPos;
    CGVector3 m_vEndPos;

protected:
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;

private:
    // The last position computed, the one delivered.
    CGVector3 m_vPosition;
};

} // namespace GE20
