/*
 * Implements a layer that holds an ordered list of child layers and passes most layer operations
 * on to each child in list order. AddLayer gives a child the container's chunk and makes the
 * container its parent. RemoveLayerAt clears both links before releasing the child. Cloning and
 * loading both add children through AddLayer, so every child they add gets the same links. Drawing
 * wraps the children's draws between BeginPlacement and EndPlacement with the container's local
 * matrix. The saved kind block is the version, the transform block, the child count and each
 * child's record, and LoadKindBlock reads them back in that order.
 */
#include "movie/ContainerMovieLayer.h"

#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/MovieLayerFactory.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The parameter table is the transform entries wrapped in one group; the closing entry carries the
// group's name with a leading double underscore.
constexpr auto s_Entries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({{u"Container Movie Layer", EGParamType_GroupBegin, nullptr}}),
    CGMovieTransformLayer::TRANSFORM_ENTRIES,
    std::to_array<SEditParamEntry>({{u"__Container Movie Layer", EGParamType_GroupEnd, nullptr}}));
const CEditParamTable s_Table(s_Entries);

} // namespace

CGContainerMovieLayer::CGContainerMovieLayer() : CGMovieTransformLayer(EGMovieLayerKind_Container) {}

CGContainerMovieLayer::CGContainerMovieLayer(int nKind) : CGMovieTransformLayer(nKind) {}

CGContainerMovieLayer::~CGContainerMovieLayer() = default;

int CGContainerMovieLayer::GetCLSID()
{
    return EGMovieCLSID_ContainerLayer;
}

bool CGContainerMovieLayer::AddLayer(CGMovieLayer* pLayer)
{
    if (!pLayer)
        return false;
    CGMovieChunk* pChunk = GetChunk();
    pLayer->SetChunk(pChunk);
    // The chunk from GetChunk is released once the child has been handed it; a null chunk is
    // passed on to the child as null.
    if (pChunk)
        pChunk->Release();
    pLayer->SetParentLayer(this);
    // The caller still releases its own reference after this call, as CopyContainerTo and
    // LoadKindBlock do.
    return m_children.Append(pLayer);
}

bool CGContainerMovieLayer::RemoveLayerAt(int nIndex)
{
    CGMovieLayer* pLayer = m_children.Peek(nIndex);
    if (!pLayer)
        return false;
    // Both links are cleared before ReleaseAt, so the child no longer points at this container or
    // its chunk once the list lets go of it.
    pLayer->SetChunk(nullptr);
    pLayer->SetParentLayer(nullptr);
    return m_children.ReleaseAt(nIndex);
}

bool CGContainerMovieLayer::RemoveLayer(CGMovieLayer* pLayer)
{
    // Looks the layer up and removes it by index, so its links are cleared exactly as in
    // RemoveLayerAt.
    return RemoveLayerAt(m_children.IndexOf(pLayer));
}

void CGContainerMovieLayer::CleanUp()
{
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->CleanUp();
    CGMovieTransformLayer::CleanUp();
}

void CGContainerMovieLayer::CopyContainerTo(CGContainerMovieLayer& clone)
{
    // The base fields and the transform block are copied first. Each child is then cloned and
    // added through AddLayer, so every clone takes the new container's chunk and parent.
    CopyBaseTo(clone);
    CopyTransformTo(clone);
    for (int i = 0; i < m_children.GetCount(); ++i)
    {
        // A child whose Clone returns null is skipped, so the copy can hold fewer children than
        // the original.
        if (CGMovieLayer* pChild = m_children.Peek(i)->Clone())
        {
            clone.AddLayer(pChild);
            // Drops the reference Clone created; this happens whether or not AddLayer succeeded.
            pChild->Release();
        }
    }
}

CGContainerMovieLayer* CGContainerMovieLayer::Clone()
{
    // A failed allocation returns null instead of throwing.
    auto* pClone = new (std::nothrow) CGContainerMovieLayer();
    if (pClone)
        CopyContainerTo(*pClone);
    return pClone;
}

void CGContainerMovieLayer::Update(float fDeltaTime)
{
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->Update(fDeltaTime);
}

bool CGContainerMovieLayer::RecreateGeometry(CGERenderer* pRenderer)
{
    // A null renderer returns false without visiting children; the children's own results are
    // ignored, so any non-null renderer gives true.
    if (!pRenderer)
        return false;
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->RecreateGeometry(pRenderer);
    return true;
}

void CGContainerMovieLayer::CreateResources(CGERenderer* pRenderer, int nKind)
{
    if (!pRenderer)
        return;
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->CreateResources(pRenderer, nKind);
}

void CGContainerMovieLayer::ReleaseResources(CGERenderer* pRenderer, int nKind)
{
    if (!pRenderer)
        return;
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->ReleaseResources(pRenderer, nKind);
}

bool CGContainerMovieLayer::Render(CGERenderer* pRenderer)
{
    // Below GEMOVIE_MIN_ALPHA the whole sub-tree is skipped and no child is asked to draw.
    if (!pRenderer || GetWorldAlpha() < GEMOVIE_MIN_ALPHA)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    // No rectangle and no viewport-space placement here; EndPlacement must follow with the same
    // null rectangle to close this placement.
    BeginPlacement(pRenderer, mtxLocal, nullptr, false);
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->Render(pRenderer);
    EndPlacement(pRenderer, nullptr);
    return true;
}

bool CGContainerMovieLayer::RenderInRect(CGERenderer* pRenderer, const CGRect& rect)
{
    // An m_nVisible of zero or less hides the container together with all its children.
    if (!pRenderer || m_nVisible <= 0 || GetWorldAlpha() < GEMOVIE_MIN_ALPHA)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    BeginPlacement(pRenderer, mtxLocal, &rect, m_blViewportSpace);
    for (int i = 0; i < m_children.GetCount(); ++i)
        m_children.Peek(i)->RenderInRect(pRenderer, rect);
    EndPlacement(pRenderer, &rect);
    return true;
}

bool CGContainerMovieLayer::HitTest(float x, float y, float* pZ)
{
    // blHit keeps the first hit's depth from being compared with the starting GEMOVIE_NO_DEPTH.
    float fNearest = GEMOVIE_NO_DEPTH;
    bool blHit = false;
    for (int i = 0; i < m_children.GetCount(); ++i)
    {
        float z = GEMOVIE_NO_DEPTH;
        if (m_children.Peek(i)->HitTest(x, y, &z))
        {
            // For example, hits at z 5, then 2, then 7 leave 2: the first hit takes its z
            // outright, and later hits keep the smaller value.
            fNearest = blHit && fNearest < z ? fNearest : z;
            blHit = true;
        }
    }
    if (blHit && pZ)
        *pZ = fNearest + m_vPos.z;
    return blHit;
}

bool CGContainerMovieLayer::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    bool blAny = false;
    for (int i = 0; i < m_children.GetCount(); ++i)
    {
        CGRect rc;
        if (!m_children.Peek(i)->GetBounds(&rc))
            continue;
        // The first child that has bounds sets the rectangle, so whatever *pRect held on entry
        // never enters the union.
        if (!blAny)
        {
            *pRect = rc;
            blAny = true;
            continue;
        }
        // For example, children with (0,0,10,10) and (5,-3,20,8) give (0,-3,20,10).
        pRect->left = rc.left < pRect->left ? rc.left : pRect->left;
        pRect->top = rc.top < pRect->top ? rc.top : pRect->top;
        pRect->right = rc.right > pRect->right ? rc.right : pRect->right;
        pRect->bottom = rc.bottom > pRect->bottom ? rc.bottom : pRect->bottom;
    }
    return blAny;
}

bool CGContainerMovieLayer::SaveKindBlock(CGFile& file)
{
    // Each write runs even after an earlier one fails; ok ends false if any of them failed.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = SaveTransform(file) && ok;
    ok = GERecord_WriteInt(file, m_children.GetCount()) && ok;
    for (int i = 0; i < m_children.GetCount(); ++i)
        ok = m_children.Peek(i)->Save(file) && ok;
    return ok;
}

bool CGContainerMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                                          CGSndManager* pSndManager)
{
    std::int32_t nVersion = 0;
    std::int32_t nCount = 0;
    // The count must pass GERecord_CountFits at MIN_RECORD_BYTES per child before any child is
    // read, so an impossible count fails before any allocation.
    if (!GERecord_ReadInt(file, nVersion) || !LoadTransform(file) || !GERecord_ReadInt(file, nCount) ||
        !GERecord_CountFits(file, nCount, CGMovieLayer::MIN_RECORD_BYTES))
        return false;
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGMovieLayer* pChild = GEMovie_ReadLayer(file, pChunk, pRenderer, pSndManager);
        // A child that does not read stops the load with false; children already added stay in the
        // list.
        if (!pChild)
            return false;
        AddLayer(pChild);
        // Runs after AddLayer, so the child ends up with pChunk even when the container's own
        // chunk differs or is null.
        pChild->SetChunk(pChunk);
        pChild->Release();
    }
    return true;
}

GE_PARAM_LIST_IMPL(CGContainerMovieLayer, CGMovieTransformLayer, s_Table);

bool CGContainerMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    bool blResult = false;
    // A true return means the transform handled the name, with its outcome in blResult; any other
    // name goes to the base.
    if (SetTransformParam(pszName, value, blResult))
        return blResult;
    return CGMovieTransformLayer::SetParam(pszName, value);
}

bool CGContainerMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    return GetTransformParam(pszName, value) || CGMovieTransformLayer::GetParam(pszName, value);
}

} // namespace GE20
