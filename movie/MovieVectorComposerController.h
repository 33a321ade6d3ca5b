#pragma once
// CGMovieVectorComposerController: gathers three separately driven floats, "m_vValue.x", ".y" and
// ".z", into one vector for a vector property; a component nothing drives keeps its stored value.
//
// Kind block: int32 version (1), float32 x, y and z.

#include "movie/MovieWindowedController.h"

namespace GE20
{

class CGMovieVectorComposerController : public CGMovieWindowedController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGMovieVectorComposerController();

    // The vector back to (0, 0, 0); timing and bindings stay.
    void CleanUp() override;
    bool AcceptsParamType(int nType) override;
    // The three components can be driven (through SetParam).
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

    CGVector3 m_vValue;

protected:
    void DeliverValue() override;
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;

private:
    // The component the property names, or null.
    float* FindComponent(LPCWSTR pszName);
};

} // namespace GE20
