#pragma once
// Scalar functions: curves from x to y over a range [min x, max x], with a tabulated integral. The
// one concrete kind is a spline through 2-D keys kept in increasing x; it serves as the speed
// function of the vector spline time function and is edited through the property interface.
//
// Record (little-endian; the kind first, read by GEScalarFunction_Load):
//   base:   int32 kind; int32 version 1; norm-interval byte; float min x; float max x; float step
//   spline: int32 version 1; int32 spline type; int32 key count; the keys, float x and y each

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GVector.h"

namespace GE20
{

class CGFile;

// Class ids of the curve family.
constexpr int GE_CLSID_SPLINE_SCALAR_FUNCTION = 1539;

// Kinds of the scalar-function factory.
enum EGScalarFunctionKind : int
{
    EGScalarFunction_Spline = 0,
    EGScalarFunction_None = 2, // what GEScalarFunction_GetClassIDAt answers past the list
};

// Spline types shared by the curve functions: the degree of the segments is 1, 2, 3, 4 and 1.
enum EGSplineType : int
{
    EGSplineType_Linear = 0,
    EGSplineType_BezierQuadratic = 1,
    EGSplineType_BezierCubic = 2,
    EGSplineType_BezierQuartic = 3,
    EGSplineType_BSpline = 4,
};

// Keys spanned by one segment of the spline type, less one: 1 (Linear and B-Spline), 2, 3, 4. A type
// outside 0..4 counts as Linear.
int GESpline_GetDegree(int nSplineType);

class CGScalarFunction : public CEditParams
{
public:
    // y at x.
    virtual float Evaluate(float x) = 0;
    // The integral of the function from min x to x, read from the integral table: built anew for x
    // inside the range, read as last built above it.
    virtual float Integrate(float x) = 0;
    // (f(x + 0.01) - f(x), 0.01) normalised.
    virtual CGVector2& GetTangent(CGVector2& vOut, float x) = 0;
    virtual int GetKeyCount() = 0;
    virtual int GetMaxKeyCount() = 0;
    virtual bool GetKey(int nIndex, CGVector2& vKey) = 0;
    virtual bool SetKey(int nIndex, const CGVector2& vKey) = 0;
    virtual void GetRange(float& fMinX, float& fMaxX, float& fStep) = 0;
    // Stores the range only (the integral table stays as it was last built).
    virtual void SetRange(float fMinX, float fMaxX) = 0;
    virtual void OnKeysChanged() = 0;
    // The whole record, kind first. False when the file is closed or a write failed.
    virtual bool Save(CGFile& file) = 0;
    // The record after the kind. False when the file is closed or the record is short or corrupt.
    virtual bool Load(CGFile& file) = 0;
};

class CGBaseScalarFunction : public CGScalarFunction
{
public:
    CGBaseScalarFunction() = default;

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float Evaluate(float x) override;
    float Integrate(float x) override;
    CGVector2& GetTangent(CGVector2& vOut, float x) override;
    int GetKeyCount() override;
    int GetMaxKeyCount() override;
    bool GetKey(int nIndex, CGVector2& vKey) override;
    bool SetKey(int nIndex, const CGVector2& vKey) override;
    void GetRange(float& fMinX, float& fMaxX, float& fStep) override;
    void SetRange(float fMinX, float fMaxX) override;
    void OnKeysChanged() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    int GetKind() const { return m_nCLSID; }
    float GetIntegralStep() const { return m_fIntegralStep; }
    // Stores the step only.
    void SetIntegralStep(float fStep);
    bool IsNormInterval() const { return m_blNormInterval; }
    // Cleared by every key change, set by every build of the table.
    bool IsIntegralValid() const { return m_blIntegralValid; }
    // Entries of the integral table as last built.
    int GetIntegralCount() const { return m_arrIntegral.GetCount(); }

protected:
    // Rebuilds the integral table from empty with the trapezoid rule, ten sub-steps per entry. The
    // sub-steps are bounded by the work budget (CGWorkBudget, a unit a sub-step), so that a range too
    // wide for its step still ends; a sub-step lost against x ends the walk where it is.
    void BuildIntegral();

    int m_nCLSID = -1;
    bool m_blNormInterval = false;
    float m_fMinX = 0.0f;
    float m_fMaxX = 1.0f;
    bool m_blIntegralValid = false;
    float m_fIntegralStep = 0.1f;
    // Entry k: the integral from min x to min x + (k + 1) x step.
    TGArray<float> m_arrIntegral;
};

class CGSplineScalarFinction : public CGBaseScalarFunction
{
public:
    CGSplineScalarFinction();

    int GetCLSID() override { return GE_CLSID_SPLINE_SCALAR_FUNCTION; }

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

    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    float Evaluate(float x) override;
    int GetKeyCount() override;
    int GetMaxKeyCount() override;
    bool GetKey(int nIndex, CGVector2& vKey) override;
    // The first key takes the point's y at x = min x and the last key its y at x = max x; a middle
    // key takes the point only when its x lies strictly between the neighbours' x.
    bool SetKey(int nIndex, const CGVector2& vKey) override;
    void GetRange(float& fMinX, float& fMaxX, float& fStep) override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    int GetSplineType() const { return m_nSplineType; }
    void SetSplineType(int nType);

private:
    bool IsKeyArray(LPCWSTR pszName) const;
    // The key at the index; (0, 0) outside the keys.
    CGVector2 KeyAt(int nIndex) const;
    // x for a new key: min x without keys, else a tenth of the way from the last key to max x.
    float NewKeyX() const;

    int m_nSplineType = EGSplineType_Linear;
    TGArray<CGVector2> m_arrPoints;
};

// Factory of scalar functions.
int GEScalarFunction_GetClassCount();
// 0 -> 0 (spline); any other index -> 2 (none).
int GEScalarFunction_GetClassIDAt(int nIndex);
// 0 -> "Spline"; null for any other kind.
LPCWSTR GEScalarFunction_GetClassName(int nKind);
// A new function of the kind with one reference for the caller; null for an unknown kind.
CGScalarFunction* GEScalarFunction_Create(int nKind);
// Reads the kind, creates the function and lets it read the rest of its record. Null when the file is
// closed, the kind cannot be read or is unknown, or the record is bad.
CGScalarFunction* GEScalarFunction_Load(CGFile& file);

} // namespace GE20
