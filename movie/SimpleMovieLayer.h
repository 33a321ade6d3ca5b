#pragma once
// CGSimpleMovieLayer: a piece of exported geometry (a textured mesh) placed by the transform block:
// the pictures, backgrounds and props of a scene.
//
// Kind block: int32 version (1), the transform block, int32 geometry flag, then, when the flag is not
// 0, an exported-geometry record.

#include "movie/MovieTransformLayer.h"

namespace GE20
{

class CGExpSimpleGeometryR;

class CGSimpleMovieLayer : public CGMovieTransformLayer
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGSimpleMovieLayer();
    ~CGSimpleMovieLayer() override;

    // Releases the geometry, then the base clean-up.
    void CleanUp() override;
    // Shares the geometry.
    CGSimpleMovieLayer* Clone() override;
    // Nothing without a renderer, while hidden, without geometry or below the drawable alpha (false).
    // Otherwise the geometry drawn with the world alpha under the local matrix (applied first, or
    // alone in viewport space); the geometry's answer.
    bool Render(CGERenderer* pRenderer) override;
    // As Render; in viewport space the layer is placed relative to the centre of the rectangle, in
    // game units, whatever the camera does.
    bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) override;
    // The geometry's alpha (the next draw sets the world alpha again) and colour.
    void SetAlpha(float fAlpha) override;
    void SetColor(DWORD dwColor) override;
    // The geometry's depth at the point where it is drawn (GetHitTransform), the depth taken under
    // the layer's transform; false without geometry.
    bool HitTest(float x, float y, float* pZ) override;
    // The geometry's bounds under the layer's transform; false without geometry.
    bool GetBounds(CGRect* pRect) override;
    // The geometry's render material made again; false without geometry.
    bool RecreateGeometry(CGERenderer* pRenderer) override;
    void CreateResources(CGERenderer* pRenderer, int nKind) override;
    void ReleaseResources(CGERenderer* pRenderer, int nKind) override;

    // Holds the geometry (a reference added; null leaves none).
    void SetGeometry(CGExpSimpleGeometryR* pGeometry);
    CGExpSimpleGeometryR* PeekGeometry() const { return m_pGeometry; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

protected:
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;

private:
    // Whether the layer draws now; the world alpha in fAlpha.
    bool CanDraw(CGERenderer* pRenderer, float& fAlpha);
    bool DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect);

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
};

} // namespace GE20
