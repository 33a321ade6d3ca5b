#pragma once
// CGMovieFloatSplineController: a float moved along a chain of keys (the key-spline machinery of
// CGMovieKeySplineController). Its keys, CGMFSplineKey, each hold a key time and a value.
//
// Key record: float32 key time, float32 value.

#include "movie/MovieKeySpline.h"

namespace GE20
{

class CGMFSplineKey : public CGMovieSplineKey
{
public:
    // " ( v ) - t sec".
    LPCWSTR GetCaption() override;
    // A key with the same start, key time and value.
    CGMFSplineKey* Clone() override;

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float m_fValue = 0.0f;
};

class CGMovieFloatSplineController : public CGMovieKeySplineController
{
public:
    CGMovieFloatSplineController();

    bool AcceptsParamType(int nType) override;
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }

protected:
    CGMovieKey* CreateKey() override { return new CGMFSplineKey(); }
    int GetKeyCLSID() override;
    int GetKeyRecordBytes() override { return 8; }
    bool SaveKey(CGFile& file, CGMovieKey& key) override;
    bool LoadKey(CGFile& file, CGMovieKey& key) override;
    void CopyKeyFrom(CGMovieKey& key, CEditParams& source) override;
    // The value the first binding's property holds now.
    void InitAddedKey(CGMovieKey& key) override;
    void DeliverSegment(int nFirst, float fFraction) override;
    void DeliverStart() override;

private:
    const float* ValueOf(int nKey) const { return &static_cast<CGMFSplineKey*>(PeekKey(nKey))->m_fValue; }
};

} // namespace GE20
