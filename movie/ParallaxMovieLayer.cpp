/*
 * Draws a parallax container. The first child is the base and is drawn under the layer's local
 * matrix. Each further child is shifted left by a share of its width difference to the base, and
 * that share is set by where the chunk's camera stands on the base. The camera's left edge and
 * width are read from the chunk's viewport every frame. A child without bounds counts as an empty
 * rectangle.
 */
#include "movie/ParallaxMovieLayer.h"

#include <cmath>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/MovieViewport.h"
#include "render/GERenderer.h"

namespace GE20
{

CGParallaxMovieLayer::CGParallaxMovieLayer() : CGContainerMovieLayer(EGMovieLayerKind_Parallax) {}

int CGParallaxMovieLayer::GetCLSID()
{
    return EGMovieCLSID_ParallaxLayer;
}

CGParallaxMovieLayer* CGParallaxMovieLayer::Clone()
{
    auto* pClone = new (std::nothrow) CGParallaxMovieLayer();
    if (pClone)
        CopyContainerTo(*pClone);
    return pClone;
}

float CGParallaxMovieLayer::GetScrollFraction(const CGRect& rcBase, float fCameraLeft, float fCameraWidth)
{
    const float fRange = rcBase.GetWidth() - fCameraWidth;
    // A base exactly as wide as the camera leaves no room to scroll: the children stay on its left
    // edge. (A narrower base clamps the offset to its negative range below: its children stand as at
    // the right end.)
    if (fRange == 0.0f)
        return 0.0f;
    // Example: a base 2000 wide from 0 and a camera 800 wide give a range of 1200; a camera left
    // edge of 600 gives 600 / 1200, so t is 0.5. A base 500 wide gives a range of -300; an offset
    // of 100 stays positive, is then capped to -300, and t comes out as 1.
    float fOffset = fCameraLeft - rcBase.left;
    if (fOffset < 0.0f)
        fOffset = 0.0f;
    if (fOffset > fRange)
        fOffset = fRange;
    return fOffset / fRange;
}

bool CGParallaxMovieLayer::Render(CGERenderer* pRenderer)
{
    CGMovieChunk* pChunk = GetChunk();
    if (!pChunk)
        return false;
    CGMovieViewport* pViewport = pChunk->GetViewport();
    // The chunk's reference is released as soon as its viewport is taken. The viewport is kept
    // only until its values have been read.
    pChunk->Release();
    CGMovieLayer* pBase = m_children.Peek(0);
    if (!pRenderer || !pViewport || !pBase || GetWorldAlpha() < GEMOVIE_MIN_ALPHA)
    {
        if (pViewport)
            pViewport->Release();
        return false;
    }
    // The camera's left edge is its centre x less half its width.
    const float fCameraLeft = pViewport->m_vCenterPoint.x - pViewport->m_fWidth * 0.5f;
    const float fCameraWidth = pViewport->m_fWidth;
    pViewport->Release();

    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    CGRect rcBase;
    if (!pBase->GetBounds(&rcBase))
        rcBase = CGRect();
    pBase->Render(pRenderer);
    const float t = GetScrollFraction(rcBase, fCameraLeft, fCameraWidth);
    for (int i = 1; i < m_children.GetCount(); ++i)
    {
        CGMovieLayer* pChild = m_children.Peek(i);
        CGRect rcChild;
        if (!pChild->GetBounds(&rcChild))
            rcChild = CGRect();
        // Example: a base 2000 wide and a child 1400 wide, both with left edge 0, at t 0.5 give a
        // shift of 0.5 * 600 + 0 = 300, so the child is drawn 300 further left. The left-edge term
        // aligns the child with the base's left edge when t is 0.
        const float fShift =
            t * std::fabs(rcBase.GetWidth() - rcChild.GetWidth()) + (rcChild.left - rcBase.left);
        CGMatrix4 mtxShift;
        mtxShift.SetTranslation(-fShift, 0.0f, 0.0f);
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxShift);
        pChild->Render(pRenderer);
        pRenderer->PopWorldMatrix();
    }
    pRenderer->PopWorldMatrix();
    return false;
}

bool CGParallaxMovieLayer::SaveKindBlock(CGFile& file)
{
    const bool ok = CGContainerMovieLayer::SaveKindBlock(file);
    return GERecord_WriteInt(file, PARALLAX_VERSION) && ok;
}

bool CGParallaxMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                                         CGSndManager* pSndManager)
{
    std::int32_t nVersion = 0;
    // The version is read to consume it; its value does not change the layout.
    return CGContainerMovieLayer::LoadKindBlock(file, pChunk, pRenderer, pSndManager) &&
           GERecord_ReadInt(file, nVersion);
}

} // namespace GE20
