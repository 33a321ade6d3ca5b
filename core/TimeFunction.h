#pragma once
// Time functions: paths that map a time (or a parameter) to a 3-D point. Two kinds exist: an
// ellipse, and a vector spline through control keys driven by arc length, so that a "Uniform"
// movement at a given speed covers equal distances in equal times whatever the spacing of the keys,
// and a "Uniformly Accelerated" one follows s = v t + a t^2 / 2.
//
// Records (little-endian; the kind first, read by GETimeFunction_Load):
//   base:    int32 kind; int32 version 1
//   ellipse: int32 version 1; float A; float B
//   spline:  int32 version 1; closed byte; int32 spline type; int32 movement type; float speed;
//            float acceleration; int32 has-speed-function, then the speed function's record when
//            non-zero; float delta time; int32 key count; per key int32 version 1, position and
//            normal (3 floats each)
// Key times and segment lengths are not stored: they are recomputed after loading.

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "core/ScalarFunction.h"

namespace GE20
{

class CGFile;
class CGWorkBudget;

// Class ids of the curve family.
constexpr int GE_CLSID_ELLIPSE_TIME_FUNCTION = 1536;
constexpr int GE_CLSID_SPLINE_KEY = 1537;
constexpr int GE_CLSID_SPLINE_VECTOR_FUNCTION = 1538;

// Kinds of the time-function factory.
enum EGTimeFunctionKind : int
{
    EGTimeFunction_Ellipse = 0,
    EGTimeFunction_Spline = 1,
    EGTimeFunction_None = 3, // what GETimeFunction_GetClassIDAt answers past the list
};

// How the spline turns time into a distance along its path.
enum EGMovementType : int
{
    EGMovement_Uniform = 1,     // s = v t
    EGMovement_Accelerated = 2, // s = v t + a t^2 / 2
    EGMovement_SpeedFunction = 3,
};

class CGTimeFunction : public CEditParams
{
public:
    // The point at time t.
    virtual CGVector3& Evaluate(CGVector3& vOut, float t) = 0;
    // Evaluate (t + 0.01) - Evaluate (t), normalised (left as it is when shorter than the epsilon).
    virtual CGVector3& GetDirection(CGVector3& vOut, float t) = 0;
    virtual int GetKeyCount() = 0;
    virtual int GetMaxTime() = 0;
    virtual bool GetKey(int nIndex, CGVector3& vKey) = 0;
    virtual bool SetKey(int nIndex, const CGVector3& vKey) = 0;
    virtual void GetTimeRange(float& fStart, float& fEnd, float& fStep) = 0;
    virtual void ReleaseSubObjects() = 0;
    // The whole record, kind first. False when the file is closed or a write failed.
    virtual bool Save(CGFile& file) = 0;
    // The record after the kind. False when the file is closed or the record is short or corrupt.
    virtual bool Load(CGFile& file) = 0;
};

class CGBaseTimeFunction : public CGTimeFunction
{
public:
    CGBaseTimeFunction() = default;

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGVector3& Evaluate(CGVector3& vOut, float t) override;
    CGVector3& GetDirection(CGVector3& vOut, float t) override;
    int GetKeyCount() override;
    int GetMaxTime() override;
    bool GetKey(int nIndex, CGVector3& vKey) override;
    bool SetKey(int nIndex, const CGVector3& vKey) override;
    void GetTimeRange(float& fStart, float& fEnd, float& fStep) override;
    void ReleaseSubObjects() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    int GetKind() const { return m_nCLSID; }

protected:
    int m_nCLSID = -1;
};

class CGEllipseTimeFinction : public CGBaseTimeFunction
{
public:
    CGEllipseTimeFinction();

    int GetCLSID() override { return GE_CLSID_ELLIPSE_TIME_FUNCTION; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // (A cos t, B sin t, 0).
    CGVector3& Evaluate(CGVector3& vOut, float t) override;
    // (0, 2 pi, min (A, B) / (pi / 2)).
    void GetTimeRange(float& fStart, float& fEnd, float& fStep) override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    float m_fA = 1.0f;
    float m_fB = 1.0f;
};

// A control key of the vector spline.
class CGTFVSplineKey : public CEditParams
{
public:
    CGTFVSplineKey() = default;

    int GetCLSID() override { return GE_CLSID_SPLINE_KEY; }
    void* GetObjectPtr() override { return this; }
    // " (x, y, z)", each coordinate with 5 significant digits.
    LPCWSTR GetCaption() override;
    CEditParams* QueryInterface(int nInterfaceID) override;

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Only the position and the normal are settable.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // The arc-length distance at which the key is reached (computed).
    float m_fKeyTime = 0.0f;
    // Arc length of the segment that starts at this key (computed).
    float m_fSegmentLength = 0.0f;
    CGVector3 m_vPos;
    // Stored and edited; evaluation does not use it.
    CGVector3 m_vNormal;

private:
    CGString m_strCaption;
};

class CGSplineVectorFinction : public CGBaseTimeFunction
{
public:
    // The parameter step of the length measurement when the delta time is 0, negative or not a
    // number (such a step would never reach the end of a segment).
    static constexpr float FALLBACK_DELTA_TIME = 0.0001f;

    CGSplineVectorFinction();
    ~CGSplineVectorFinction() override;

    int GetCLSID() override { return GE_CLSID_SPLINE_VECTOR_FUNCTION; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    LPCWSTR GetParamTypeName(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;

    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;
    void OnParamsChanged() override;

    // The point at the distance that time t gives; (0, 0, -1) past the end of an open path (or past
    // the closing segment of a closed one), which callers take as no position.
    CGVector3& Evaluate(CGVector3& vOut, float t) override;
    int GetKeyCount() override;
    int GetMaxTime() override;
    // Position of the key after wrapping (closed) or clamping (open); false without keys.
    bool GetKey(int nIndex, CGVector3& vKey) override;
    // Sets the key's position; false when the index is not one of the keys. Key times are not
    // recomputed (editors recompute them through OnParamsChanged).
    bool SetKey(int nIndex, const CGVector3& vKey) override;
    // Uniform movement: (0, total length / speed, 0.1); other movement types (0, 0, 0).
    void GetTimeRange(float& fStart, float& fEnd, float& fStep) override;
    void ReleaseSubObjects() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    // Key times, segment lengths and the total length from the keys; without keys nothing changes.
    // The curve samples of one computation are bounded by the work budget (CGWorkBudget), so that a
    // step too fine to move u on still ends.
    void RecomputeLength();
    // The total arc length, recomputed first when out of date.
    float GetLength();
    // The start key of the segment holding distance s, or -1 past the end.
    int FindSegment(float s);

    // Appends a key at the position (one reference held by the spline); lengths are out of date
    // until next needed.
    bool AddKey(const CGVector3& vPos);
    CGTFVSplineKey* GetKeyObject(int nIndex) const { return m_arrPoints.GetAt(nIndex); }
    // The speed function, held with one reference (null clears it).
    void SetInstantSpeed(CGScalarFunction* pFunction);
    CGScalarFunction* GetInstantSpeed() const { return m_pInstantSpeed; }
    bool IsLengthValid() const { return m_blLengthValid; }

    int GetSplineType() const { return m_nSplineType; }
    bool IsClosed() const { return m_blClosed; }
    int GetMovementType() const { return m_nMovementType; }
    float GetSpeed() const { return m_fSpeed; }
    float GetAcceleration() const { return m_fAcceleration; }
    float GetDeltaTime() const { return m_fDeltaTime; }
    // The type and the closing of the path recompute the lengths; the step makes them out of date.
    void SetSplineType(int nType);
    void SetClosed(bool blClosed);
    void SetDeltaTime(float fDeltaTime);
    void SetMovementType(int nType) { m_nMovementType = nType; }
    void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    void SetAcceleration(float fAcceleration) { m_fAcceleration = fAcceleration; }

private:
    bool IsKeyArray(LPCWSTR pszName) const;
    // The key index after wrapping (closed path) or clamping (open path); -1 without keys.
    int WrapIndex(int nIndex) const;
    const CGVector3& PosAt(int nIndex) const;
    // The parameter step of the length measurement: the delta time, or FALLBACK_DELTA_TIME for one
    // that is 0, negative or not a number.
    float SampleStep() const;
    // Arc length of the segment starting at key i, measured as the spline type draws it: a curve is
    // sampled at u = 0, fStep, 2 fStep, ... while u <= 1, a sample a unit of the budget. Once the
    // budget is spent the rest of the segment is one chord to its end.
    float MeasureSegment(int i, float fStep, CGWorkBudget& budget);
    // The point of the segment starting at key i at parameter u.
    CGVector3& SegmentPoint(CGVector3& vOut, int i, float u) const;

    int m_nSplineType = EGSplineType_Linear;
    TGRefArray<CGTFVSplineKey> m_arrPoints;
    CGScalarFunction* m_pInstantSpeed = nullptr;
    float m_fSpeed = 100.0f;
    float m_fAcceleration = 5.0f;
    float m_fTotalLength = 0.0f;
    int m_nMovementType = EGMovement_Uniform;
    float m_fDeltaTime = 0.01f;
    bool m_blClosed = false;
    bool m_blLengthValid = false;
};

// Factory of time functions.
int GETimeFunction_GetClassCount();
// 0 -> 0 (ellipse), 1 -> 1 (spline); any other index -> 3 (none).
int GETimeFunction_GetClassIDAt(int nIndex);
// 0 -> "Ellipse", 1 -> "Spline"; null for any other kind.
LPCWSTR GETimeFunction_GetClassName(int nKind);
// A new function of the kind with one reference for the caller; null for an unknown kind.
CGTimeFunction* GETimeFunction_Create(int nKind);
// Reads the kind, creates the function and lets it read the rest of its record. Null when the file is
// closed, the kind cannot be read or is unknown, or the record is bad.
CGTimeFunction* GETimeFunction_Load(CGFile& file);

} // namespace GE20
