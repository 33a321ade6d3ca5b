/*
 * Implements a layer that draws one render geometry, held by reference in m_pGeometry, under the
 * layer's transform. Render and RenderInRect share one path that checks visibility, geometry and
 * world alpha, places the local matrix through the base placement helpers and draws with the world
 * alpha. Hit tests and bounds use the parent transform, and resources, alpha and colour pass
 * straight to the geometry. The kind block stores the transform and an optional exported geometry,
 * which loading converts back into a render geometry using the renderer it is given.
 */
#include "movie/SimpleMovieLayer.h"

#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The table runs: the group header, the shared transform entries, the geometry object, then the
// group end.
constexpr auto s_Entries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({{u"Simple Movie Layer", EGParamType_GroupBegin, nullptr}}),
    CGMovieTransformLayer::TRANSFORM_ENTRIES,
    std::to_array<SEditParamEntry>({
        {u"m_pGeometry", EGParamType_Object, u"Geometry"},
        {u"__Simple Movie Layer", EGParamType_GroupEnd, nullptr},
    }));
const CEditParamTable s_Table(s_Entries);

bool IsGeometryName(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pGeometry");
}

} // namespace

CGSimpleMovieLayer::CGSimpleMovieLayer() : CGMovieTransformLayer(EGMovieLayerKind_Simple) {}

CGSimpleMovieLayer::~CGSimpleMovieLayer()
{
    GERef_Reset(m_pGeometry);
}

int CGSimpleMovieLayer::GetCLSID()
{
    return EGMovieCLSID_SimpleLayer;
}

void CGSimpleMovieLayer::CleanUp()
{
    GERef_Reset(m_pGeometry);
    CGMovieTransformLayer::CleanUp();
}

CGSimpleMovieLayer* CGSimpleMovieLayer::Clone()
{
    auto* pClone = new (std::nothrow) CGSimpleMovieLayer();
    if (!pClone)
        return nullptr;
    CopyBaseTo(*pClone);
    CopyTransformTo(*pClone);
    // The clone shares the same geometry with a reference added; it does not copy it.
    pClone->SetGeometry(m_pGeometry);
    return pClone;
}

void CGSimpleMovieLayer::SetGeometry(CGExpSimpleGeometryR* pGeometry)
{
    GERef_Set(m_pGeometry, pGeometry);
}

bool CGSimpleMovieLayer::CanDraw(CGERenderer* pRenderer, float& fAlpha)
{
    // An m_nVisible of 0 hides the layer.
    if (!pRenderer || m_nVisible == 0 || !m_pGeometry)
        return false;
    fAlpha = GetWorldAlpha();
    // fAlpha is written even when it falls below the threshold; callers use it only when the
    // result is true.
    return fAlpha >= GEMOVIE_MIN_ALPHA;
}

bool CGSimpleMovieLayer::DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect)
{
    float fAlpha = 0.0f;
    if (!CanDraw(pRenderer, fAlpha))
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    // BeginPlacement and EndPlacement take the same rect and always run as a pair, even when Draw
    // fails, so the placement is undone.
    BeginPlacement(pRenderer, mtxLocal, pRect, m_blViewportSpace);
    // The world alpha replaces whatever SetAlpha last gave the geometry.
    m_pGeometry->SetAlpha(fAlpha);
    const bool ok = m_pGeometry->Draw(pRenderer);
    EndPlacement(pRenderer, pRect);
    return ok;
}

bool CGSimpleMovieLayer::Render(CGERenderer* pRenderer)
{
    return DrawPlaced(pRenderer, nullptr);
}

bool CGSimpleMovieLayer::RenderInRect(CGERenderer* pRenderer, const CGRect& rect)
{
    return DrawPlaced(pRenderer, &rect);
}

void CGSimpleMovieLayer::SetAlpha(float fAlpha)
{
    if (m_pGeometry)
        m_pGeometry->SetAlpha(fAlpha);
}

void CGSimpleMovieLayer::SetColor(DWORD dwColor)
{
    if (m_pGeometry)
        m_pGeometry->SetColor(dwColor);
}

bool CGSimpleMovieLayer::HitTest(float x, float y, float* pZ)
{
    if (!m_pGeometry)
        return false;
    // Where it is drawn, at the depth the geometry has under the layer's transform.
    CGMatrix4 mtxDepth;
    // The parent transform feeds GetHitTransform, which yields the matrix the geometry's depth hit
    // test uses.
    GetParentTransform(mtxDepth);
    CGMatrix4 mtx;
    GetHitTransform(mtxDepth, mtx);
    return m_pGeometry->HitTestZ(x, y, pZ, mtx);
}

bool CGSimpleMovieLayer::GetBounds(CGRect* pRect)
{
    if (!m_pGeometry || !pRect)
        return false;
    CGMatrix4 mtx;
    GetParentTransform(mtx);
    return m_pGeometry->GetBounds(pRect, mtx);
}

bool CGSimpleMovieLayer::RecreateGeometry(CGERenderer* pRenderer)
{
    // The result is false without a geometry.
    return m_pGeometry && m_pGeometry->RecreateMaterial(pRenderer);
}

void CGSimpleMovieLayer::CreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pGeometry)
        m_pGeometry->OnCreateResources(pRenderer, nKind);
}

void CGSimpleMovieLayer::ReleaseResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pGeometry)
        m_pGeometry->OnReleaseResources(pRenderer, nKind);
}

bool CGSimpleMovieLayer::SaveKindBlock(CGFile& file)
{
    // Each write still runs after an earlier failure; ok collects the results.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = SaveTransform(file) && ok;
    ok = GERecord_WriteInt(file, m_pGeometry ? 1 : 0) && ok;
    if (m_pGeometry)
        ok = m_pGeometry->CreateExpGeometry(file) && ok;
    return ok;
}

bool CGSimpleMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk*, CGERenderer* pRenderer, CGSndManager*)
{
    std::int32_t nVersion = 0;
    std::int32_t nGeometry = 0;
    // The version is read but does not change what follows.
    if (!GERecord_ReadInt(file, nVersion) || !LoadTransform(file) || !GERecord_ReadInt(file, nGeometry))
        return false;
    // The old geometry is dropped first, so a block without a geometry clears the layer.
    GERef_Reset(m_pGeometry);
    if (nGeometry == 0)
        return true;
    CGExpGeometry* pExported = GEExp_ReadGeometry(file);
    if (!pExported)
        return false;
    // The exported form is converted with the given renderer and then released. A failed read or a
    // failed conversion makes the load fail.
    m_pGeometry = GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    return m_pGeometry != nullptr;
}

GE_PARAM_LIST_IMPL(CGSimpleMovieLayer, CGMovieTransformLayer, s_Table);

bool CGSimpleMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    bool blResult = false;
    // Transform properties are handled first, and blResult carries their outcome.
    if (SetTransformParam(pszName, value, blResult))
        return blResult;
    if (!IsGeometryName(pszName))
        return CGMovieTransformLayer::SetParam(pszName, value);
    // Only a drawable geometry replaces the one held (null removes it); anything else changes nothing.
    if (value.m_nType == EGParamType_Object)
    {
        CEditParams* pObject = value.m_pObject;
        if (!pObject)
            SetGeometry(nullptr);
        else if (pObject->GetCLSID() == CGExpSimpleGeometryR::CLSID)
            SetGeometry(static_cast<CGExpSimpleGeometryR*>(pObject->GetObjectPtr()));
    }
    // Setting the geometry property reports true even when the value is ignored.
    return true;
}

bool CGSimpleMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GetTransformParam(pszName, value))
        return true;
    if (!IsGeometryName(pszName))
        return CGMovieTransformLayer::GetParam(pszName, value);
    // The value holds the geometry object, or null when there is none.
    value.SetObject(m_pGeometry);
    return true;
}

} // namespace GE20
