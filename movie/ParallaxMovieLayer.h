#pragma once
// CGParallaxMovieLayer: a container that scrolls its children at different rates as the chunk's camera
// pans across its first child, the base picture. With the camera's left edge at the base's left
// edge every further child has its left edge there too; as the camera reaches the base's right end,
// each further child has moved left by its width difference to the base.
//
// Record: the container's, then int32 version (1).

#include "movie/ContainerMovieLayer.h"

namespace GE20
{

class CGParallaxMovieLayer : public CGContainerMovieLayer
{
public:
    static constexpr int PARALLAX_VERSION = 1;

    CGParallaxMovieLayer();

    CGParallaxMovieLayer* Clone() override;
    // Draws the base child and the further children shifted by the camera's place on the base (the
    // base's width less the camera's: t 0 at its left end, 1 at its right end). Nothing without a
    // renderer, a chunk with a camera or a child, or below the drawable alpha. Always false.
    bool Render(CGERenderer* pRenderer) override;
    // Render: the rectangle and the viewport-space flag play no part.
    bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) override { return Render(pRenderer); }

    // Where the camera stands on the base, from 0 to 1, for a base bounds and the camera's rectangle
    // in the scene (its left edge and its width): the camera's offset from the base's left edge,
    // clamped to 0 and then to the base's width less the camera's, over that width. 0 for a base as
    // wide as the camera; 1 for a narrower one.
    static float GetScrollFraction(const CGRect& rcBase, float fCameraLeft, float fCameraWidth);

    int GetCLSID() override;

protected:
    // Drawn through the scene whatever its viewport-space flag.
    bool IsDrawnInViewportSpace() override { return false; }
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;
};

} // namespace GE20
