#pragma once
// CGMovieViewportController: moves a chunk's camera. Its keys, CGMVPSplineKey, each hold a whole camera;
// between keys the centre, aspect ratio, width and angle run along the key-spline machinery
// (CGMovieKeySplineController), measured from the origin of the controller's clock (chunk time 0: the
// start delay only keeps it idle until then), into a work camera that is handed to every binding that
// has a setter: the chunk's "m_pMovieViewport", which copies those four values into its camera. A
// key's id and visible frame take no part.
//
// Key record: float32 key time, then the camera's record (CGMovieViewport).

#include "movie/MovieKeySpline.h"

namespace GE20
{

class CGMovieViewport;

class CGMVPSplineKey : public CGMovieSplineKey
{
public:
    // A key with a camera of the camera defaults.
    CGMVPSplineKey();
    ~CGMVPSplineKey() override;

    // Releases the camera.
    void CleanUp() override;
    // " (cx, cy, cz) w - t sec".
    LPCWSTR GetCaption() override;
    // A key with a camera of its own holding the same centre, aspect, width and angle.
    CGMVPSplineKey* Clone() override;

    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Only the key time is set; the camera is edited as the object "m_pVP" reads.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // Owned; null after CleanUp.
    CGMovieViewport* m_pVP;
};

class CGMovieViewportController : public CGMovieKeySplineController
{
public:
    CGMovieViewportController();
    ~CGMovieViewportController() override;

    // The key-spline clean-up, then the work camera released (the controller then delivers nothing).
    void CleanUp() override;
    bool AcceptsParamType(int nType) override;
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }

    // The camera of the last evaluation, without a reference added; null after CleanUp.
    const CGMovieViewport* PeekWorkViewport() const { return m_pWorkViewport; }

protected:
    CGMovieKey* CreateKey() override { return new CGMVPSplineKey(); }
    int GetKeyCLSID() override;
    int GetKeyRecordBytes() override;
    bool SaveKey(CGFile& file, CGMovieKey& key) override;
    bool LoadKey(CGFile& file, CGMovieKey& key) override;
    void CopyKeyFrom(CGMovieKey& key, CEditParams& source) override;
    void DeliverSegment(int nFirst, float fFraction) override;
    // The first key's camera (when there is a key), then the work camera delivered.
    void DeliverStart() override;

private:
    void DeliverWorkViewport();

    CGMovieViewport* m_pWorkViewport;
};

} // namespace GE20
