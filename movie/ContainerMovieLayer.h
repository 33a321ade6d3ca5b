#pragma once
// CGContainerMovieLayer: a sub-tree of a chunk's layers. Its children are placed, faded and drawn
// under its own transform block, and controllers reach them by backslash paths through it.
//
// Kind block: int32 version (1), the transform block, int32 child count, then the children's layer
// records in drawing order.

#include "movie/MovieLayerList.h"
#include "movie/MovieTransformLayer.h"

namespace GE20
{

class CGContainerMovieLayer : public CGMovieTransformLayer
{
public:
    static constexpr int BLOCK_VERSION = 1;

    CGContainerMovieLayer();
    // Releases the children.
    ~CGContainerMovieLayer() override;

    // ---- Layer tree ----
    bool IsContainer() override { return true; }
    int GetLayerCount() override { return m_children.GetCount(); }
    CGMovieLayer* GetLayer(int nIndex) override { return m_children.Get(nIndex); }
    // The child takes the container's chunk and the container as its parent layer; false for null.
    bool AddLayer(CGMovieLayer* pLayer) override;
    // The child's chunk and parent layer are cleared before it is released.
    bool RemoveLayerAt(int nIndex) override;
    bool RemoveLayer(CGMovieLayer* pLayer) override;
    int IndexOfLayer(CGMovieLayer* pLayer) override { return m_children.IndexOf(pLayer); }
    bool SwapLayers(int nIndex1, int nIndex2) override { return m_children.Swap(nIndex1, nIndex2); }
    CGMovieLayer* PickLayer(float x, float y, float* pZ) override { return m_children.Pick(x, y, pZ); }

    // ---- Layer operations ----
    // Every child's clean-up (the children stay in the list), then the base clean-up.
    void CleanUp() override;
    // The base fields and the block copied, each child's clone added.
    CGContainerMovieLayer* Clone() override;
    // Passed to every child in order.
    void Update(float fDeltaTime) override;
    // Passed to every child; nothing (false) without a renderer.
    bool RecreateGeometry(CGERenderer* pRenderer) override;
    void CreateResources(CGERenderer* pRenderer, int nKind) override;
    void ReleaseResources(CGERenderer* pRenderer, int nKind) override;
    // The children drawn under the local matrix; false without a renderer or below the drawable alpha.
    // The visibility and the viewport-space flag play no part here.
    bool Render(CGERenderer* pRenderer) override;
    // The movie's way of drawing: also nothing while hidden, and the viewport-space flag places the
    // container relative to the centre of the rectangle; the children draw into the rectangle.
    bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) override;
    // True when a child is hit, with the smallest depth among the children hit plus the position's
    // z. The point is passed on as it is: the children's hit tests place them where they are drawn,
    // under the container's transform.
    bool HitTest(float x, float y, float* pZ) override;
    // The union of the children's bounds (z of the first child that has bounds); false when no child
    // has bounds.
    bool GetBounds(CGRect* pRect) override;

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
    explicit CGContainerMovieLayer(int nKind);

    bool SaveKindBlock(CGFile& file) override;
    // Children read from the file take the chunk passed here, so nested layers reach the movie.
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;
    // Copies the base fields, the block and clones of the children into the clone.
    void CopyContainerTo(CGContainerMovieLayer& clone);

    CGMovieLayerList m_children;
};

} // namespace GE20
