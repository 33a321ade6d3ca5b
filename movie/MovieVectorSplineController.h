#pragma once
// CGMovieVectorSplineController: a 3-D point moved along a chain of keys (the key-spline machinery of
// CGMovieKeySplineController), such as a layer's position. Its keys, CGMVSplineKey, each hold a key
// time and a point.
//
// Key record: float32 key time, 3 x float32 point.

#include "movie/MovieKeySpline.h"

namespace GE20
{

class CGMVSplineKey : public CGMovieSplineKey
{
public:
    // " (x, y, z) - t sec".
    LPCWSTR GetCaption() override;
    // A key with the same start, key time and point.
    CGMVSplineKey* Clone() override;

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    CGVector3 m_vPos;
};

class CGMovieVectorSplineController : public CGMovieKeySplineController
{
public:
    CGMovieVectorSplineController();

    bool AcceptsParamType(int nType) override;
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }

protected:
    CGMovieKey* CreateKey() override { return new CGMVSplineKey(); }
    int GetKeyCLSID() override;
    int GetKeyRecordBytes() override { return 16; }
    bool SaveKey(CGFile& file, CGMovieKey& key) override;
    bool LoadKey(CGFile& file, CGMovieKey& key) override;
    void CopyKeyFrom(CGMovieKey& key, CEditParams& source) override;
    // The point the first binding's property holds now.
    void InitAddedKey(CGMovieKey& key) override;
    void DeliverSegment(int nFirst, float fFraction) override;
    void DeliverStart() override;

private:
    const CGVector3& PointOf(int nKey) const { return static_cast<CGMVSplineKey*>(PeekKey(nKey))->m_vPos; }
};

} // namespace GE20
