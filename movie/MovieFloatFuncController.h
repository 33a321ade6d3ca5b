#pragma once
// CGMovieFloatFuncController: A x Fn(B x x) for one of eight functions, the three inputs A, B and x
// being controllable (x is normally driven by another controller; time does not enter the formula).
// With v = B x x:
//   0 A sin v, 1 A cos v, 2 A tan v (radians), 3 A v,
//   4 A / v, or 1e38 whatever the sign of A while |v| is below 0.00001,
//   5 A + v, 6 A - v, 7 A sqrt v, or 0 for a negative v; any other id gives A.
//
// Kind block: int32 version (1), int32 function id, float32 A, B and x.

#include "movie/MovieWindowedController.h"

namespace GE20
{

enum EGMovieFunc : int
{
    EGMovieFunc_Sin = 0,
    EGMovieFunc_Cos = 1,
    EGMovieFunc_Tan = 2,
    EGMovieFunc_Mul = 3,
    EGMovieFunc_Div = 4,
    EGMovieFunc_Add = 5,
    EGMovieFunc_Sub = 6,
    EGMovieFunc_Sqrt = 7,
    EGMovieFunc_Count = 8,
};

class CGMovieFloatFuncController : public CGMovieWindowedController
{
public:
    static constexpr int BLOCK_VERSION = 1;
    // What A / (B x x) gives while B x x is too near 0 to divide by.
    static constexpr float DIVISION_GUARD_VALUE = 1e38f;

    CGMovieFloatFuncController();

    // The function's value for the current inputs.
    float Evaluate() const;

    // Function 0 and the inputs back to 1; timing and bindings stay.
    void CleanUp() override;
    bool AcceptsParamType(int nType) override;
    // A, B and x can be driven (through SetParam).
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
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    int m_nFuncID = EGMovieFunc_Sin;
    float m_fA = 1.0f;
    float m_fB = 1.0f;
    float m_fX = 1.0f;

protected:
    void DeliverValue() override;
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;
};

} // namespace GE20
