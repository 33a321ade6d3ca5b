/*
 * Builds and draws the device-side form of exported geometry. TVFGR holds a TVFG mesh, a renderer
 * material built from the mesh's exported material, and, for meshes of at least STATIC_MIN_FACES
 * faces, a static vertex buffer; drawing uses that buffer when one exists and otherwise streams
 * the faces through the renderer's dynamic buffer. CGExpSimpleGeometryR is filled by
 * CreateFromExp, wraps each draw in its world matrix, answers hit tests, bounds and depth from the
 * mesh faces, and writes itself back through a temporary CGExpSimpleGeometry. Device resource
 * events pass from the geometry to its TVFGR, which rebuilds or drops its buffer when the pool
 * kind matches. Editable properties are found by name in two static tables, whose entry positions
 * serve as indices.
 */
#include "render/ExpGeometryR.h"

#include <climits>
#include <cstring>
#include <new>

#include "core/GFile.h"
#include "render/ExpMaterial.h"
#include "render/GERDynamicVB.h"
#include "render/GERMaterial.h"
#include "render/GERStaticVB.h"
#include "render/GERenderer.h"

namespace GE20
{

// ---- TVFGR --------------------------------------------------------------------------------------

TVFGR::~TVFGR()
{
    // Clear drops the mesh, material and static buffer, so destruction releases every reference
    // the object holds.
    Clear();
}

void TVFGR::Clear()
{
    GERef_Reset(m_pVFG);
    GERef_Reset(m_pMaterial);
    ReleaseStaticVB();
    // Colour and alpha are reset to zero, not to the exported defaults, and the pool goes back to
    // the default pool.
    m_dwColor = 0;
    m_fAlpha = 0.0f;
    m_nPool = D3DPOOL_DEFAULT;
}

bool TVFGR::Create(TVFG* pVFG, CGERenderer* pRenderer, bool blCreateNow)
{
    // Clearing first means a null mesh leaves the object empty and answers false. When blCreateNow
    // is false, the material and buffer wait for BuildBuffers, which OnCreateResources or
    // RecreateMaterial call.
    Clear();
    if (!pVFG)
        return false;
    GERef_Set(m_pVFG, pVFG);
    return blCreateNow ? BuildBuffers(pRenderer, true) : true;
}

void TVFGR::ReleaseStaticVB()
{
    GERef_Reset(m_pStaticVB);
    m_nStaticFaces = 0;
}

// Buffers in the default pool answer default-pool events, and managed or system-memory buffers
// answer managed events; any other pool answers none.
bool TVFGR::PoolMatches(int nType) const
{
    if (m_nPool == D3DPOOL_DEFAULT)
        return nType == EGERResKind_DefaultPool;
    if (m_nPool == D3DPOOL_MANAGED || m_nPool == D3DPOOL_SYSTEMMEM)
        return nType == EGERResKind_Managed;
    return false;
}

bool TVFGR::BuildBuffers(CGERenderer* pRenderer, bool blRecreateMaterial)
{
    if (!pRenderer || !m_pVFG)
        return false;
    // The material is rebuilt only on request. It is reset before GERender_CreateMaterial, so a
    // failed creation, or a mesh with no exported material, leaves no material.
    if (blRecreateMaterial)
    {
        GERef_Reset(m_pMaterial);
        if (CGExpMaterial* pExp = m_pVFG->GetMaterial())
            m_pMaterial = GERender_CreateMaterial(pRenderer, pExp);
    }
    const int nFaces = m_pVFG->GetFaceCount();
    // A mesh below STATIC_MIN_FACES faces gets no static buffer and answers false; DrawAll then
    // streams it through the dynamic buffer.
    if (nFaces < STATIC_MIN_FACES)
    {
        ReleaseStaticVB();
        return false;
    }
    // The buffer's size is counted in 32 bits: a mesh too large for that gets no buffer of its own.
    if (static_cast<unsigned>(nFaces) > UINT_MAX / SGExpFace::SIZE)
        return false;
    const UINT nBytes = static_cast<UINT>(nFaces) * SGExpFace::SIZE;
    // A buffer is reused while the face count is unchanged, but its contents are copied again on
    // every call, so edited faces reach the buffer here.
    if (!m_pStaticVB || nFaces != m_nStaticFaces)
    {
        ReleaseStaticVB();
        m_pStaticVB = pRenderer->CreateStaticVB(nBytes, m_nPool);
        if (!m_pStaticVB)
            return false;
        m_nStaticFaces = nFaces;
    }
    void* pData = m_pStaticVB->Lock(0, 0, 0);
    // A failed lock keeps the buffer and its recorded count but answers false.
    if (!pData)
        return false;
    std::memcpy(pData, m_pVFG->GetFaces(), nBytes);
    m_pStaticVB->Unlock();
    return true;
}

// nFaces is the triangle count handed to DrawPrimitive, starting at vertex 0 of the stream source
// the caller set. With a material, every pass from Begin draws the same range, so m_pMaterial must
// be non-null whenever blWithMaterial is true.
void TVFGR::DrawFaces(CGERenderer* pRenderer, UINT nFaces, bool blWithMaterial)
{
    IDirect3DDevice9* pDevice = pRenderer->GetDevice();
    if (!pDevice)
        return;
    if (!blWithMaterial)
    {
        pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, nFaces);
        return;
    }
    const UINT nPasses = m_pMaterial->Begin();
    for (UINT i = 0; i < nPasses; ++i)
    {
        m_pMaterial->BeginPass(i);
        pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, nFaces);
        m_pMaterial->EndPass();
    }
    m_pMaterial->End();
}

bool TVFGR::DrawAll(CGERenderer* pRenderer, bool blWithMaterial)
{
    // The static buffer takes precedence whenever it holds faces; m_pVFG is not consulted on that
    // path.
    if (m_pStaticVB && m_nStaticFaces > 0)
    {
        pRenderer->SetStreamSource(m_pStaticVB);
        DrawFaces(pRenderer, static_cast<UINT>(m_nStaticFaces), blWithMaterial);
        return true;
    }
    if (!m_pVFG)
        return false;
    CGERDynamicVB* pVB = pRenderer->GetDynamicVB();
    if (!pVB)
        return false;
    pRenderer->SetStreamSource(pVB);
    const SGExpFace* pFaces = m_pVFG->GetFaces();
    int nRemaining = m_pVFG->GetFaceCount();
    int nFirst = 0;
    bool blDrawn = false;
    // Each round locks as much of the dynamic buffer as the remaining faces need, capped at the
    // whole buffer, and draws what was copied. For example, with room for 100 faces, 250 faces are
    // drawn as 100, 100 and 50.
    while (nRemaining > 0)
    {
        // Asking for more than the buffer holds locks all of it.
        const UINT nAsk = nRemaining > static_cast<int>(CGERDynamicVB::SIZE / SGExpFace::SIZE)
                              ? CGERDynamicVB::SIZE
                              : static_cast<UINT>(nRemaining) * SGExpFace::SIZE;
        void* pData = pVB->Lock(nAsk);
        if (!pData)
            break;
        // The number of faces copied comes from what the lock actually granted, so a shorter lock
        // gives a smaller chunk and another round.
        int nChunk = static_cast<int>(pVB->GetLockedCount() / SGExpFace::SIZE);
        if (nChunk > nRemaining)
            nChunk = nRemaining;
        // A lock that grants less than one face would never reduce nRemaining, so the loop stops.
        if (nChunk <= 0)
        {
            pVB->Unlock();
            break;
        }
        std::memcpy(pData, pFaces + nFirst, static_cast<std::size_t>(nChunk) * SGExpFace::SIZE);
        pVB->Unlock();
        DrawFaces(pRenderer, static_cast<UINT>(nChunk), blWithMaterial);
        blDrawn = true;
        nRemaining -= nChunk;
        nFirst += nChunk;
    }
    // Every path past the null check reaches this release of the dynamic buffer, including the
    // breaks.
    pVB->Release();
    // Material draws answer true even when no chunk was drawn. Outline draws answer true only when
    // at least one chunk was drawn.
    return blWithMaterial || blDrawn;
}

bool TVFGR::Draw(CGERenderer* pRenderer)
{
    // Without a material nothing is drawn, because DrawFaces needs one for its passes.
    if (!m_pMaterial || !pRenderer)
        return false;
    pRenderer->SetVertexFmt();
    return DrawAll(pRenderer, true);
}

bool TVFGR::DrawOutline(CGERenderer* pRenderer, D3DCOLOR dwColor)
{
    if (!pRenderer)
        return false;
    // Texturing is cleared and wireframe states with the given colour are set for the draw; solid
    // fill is restored whether or not anything was drawn.
    pRenderer->SetTextureBlendStates(nullptr);
    pRenderer->SetWireframeStates(dwColor);
    pRenderer->SetVertexFmt();
    const bool blDrawn = DrawAll(pRenderer, false);
    pRenderer->RestoreSolidFill();
    return blDrawn;
}

void TVFGR::SetMaterial(CGERMaterial* pMaterial)
{
    // The mesh's exported material is replaced by the one the renderer material carries, or by
    // null, so a later write-back stores the material being drawn. The reference from
    // GetExpMaterial is dropped once TVFG::SetMaterial holds its own.
    GERef_Set(m_pMaterial, pMaterial);
    CGExpMaterial* pExp = pMaterial ? pMaterial->GetExpMaterial() : nullptr;
    if (m_pVFG)
        m_pVFG->SetMaterial(pExp);
    if (pExp)
        pExp->Release();
}

void TVFGR::OnCreateResources(CGERenderer* pRenderer, int nType)
{
    // The material hears every event; the buffer is rebuilt only for its own pool kind, and the
    // material is not recreated.
    if (m_pMaterial)
        m_pMaterial->OnCreateResources(nType);
    if (PoolMatches(nType))
        BuildBuffers(pRenderer, false);
}

void TVFGR::OnReleaseResources(CGERenderer* pRenderer, int nType)
{
    if (m_pMaterial)
        m_pMaterial->OnReleaseResources(nType);
    // Dropping the buffer here makes DrawAll stream through the dynamic buffer until
    // OnCreateResources rebuilds it.
    if (PoolMatches(nType))
        ReleaseStaticVB();
}

// ---- CGExpGeometryR -----------------------------------------------------------------------------

namespace
{
// The entry names are the property keys. IndexOf positions count from the group-begin entry at 0,
// so the class comes at 1 and the ID at 2, as GetParam expects.
const SEditParamEntry s_BaseEntries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"Geometry class"},
    {u"m_strID", EGParamType_String, u"Geometry ID"},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_BaseTable(s_BaseEntries);

const SEditParamEntry s_SimpleEntries[] = {
    {u"GExpSimpleGeometryR", EGParamType_GroupBegin, nullptr},
    {u"m_pVFGR->m_pMaterial", EGParamType_Object, u"Material"},
    {u"m_mtrxWorld", EGParamType_Matrix, u"World matrix"},
    {u"m_pVFGR->m_pVFG->m_arrayFaces", EGParamType_Array, u"Faces"},
    {u"__GExpSimpleGeometryR", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_SimpleTable(s_SimpleEntries);

// These values are entry positions in s_SimpleEntries, so reordering that table means renumbering
// them.
enum ESimpleEntry
{
    ESimpleEntry_Material = 1,
    ESimpleEntry_World = 2,
    ESimpleEntry_Faces = 3,
};

bool IsFacesKey(LPCWSTR pszName)
{
    return s_SimpleTable.IndexOf(pszName) == ESimpleEntry_Faces;
}
} // namespace

CGExpGeometryR::~CGExpGeometryR()
{
    GERef_Reset(m_pRenderer);
}

void CGExpGeometryR::CleanUp()
{
    // The class id is kept; only the ID and the renderer are cleared.
    m_strID.Clear();
    GERef_Reset(m_pRenderer);
}

bool CGExpGeometryR::CreateFromExp(CGExpGeometry* pGeometry, CGERenderer* pRenderer, bool blCreateNow)
{
    // Any non-null geometry answers true. The class id and ID are copied and the renderer is held;
    // the result of the ID append is not checked.
    if (!pGeometry)
        return false;
    m_nCLSID = pGeometry->GetClassID();
    m_strID.Clear();
    m_strID.Append(pGeometry->GetID());
    GERef_Set(m_pRenderer, pRenderer);
    return true;
}

bool CGExpGeometryR::SetID(const WCHAR* pszID)
{
    m_strID.Clear();
    return m_strID.Append(pszID);
}

GE_PARAM_LIST_IMPL(CGExpGeometryR, CEditParams, s_BaseTable);

bool CGExpGeometryR::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_BaseTable.IndexOf(pszName))
    {
    // The class id is shown as its name, and an id without a name answers false.
    case 1:
    {
        const WCHAR* pszClass = GEExp_GetGeometryClassName(m_nCLSID);
        if (!pszClass)
            return false;
        value.SetString(pszClass);
        return true;
    }
    case 2:
        value.SetString(m_strID.GetText());
        return true;
    default:
        return CEditParams::GetParam(pszName, value);
    }
}

// ---- CGExpSimpleGeometryR -----------------------------------------------------------------------

CGExpSimpleGeometryR::CGExpSimpleGeometryR() : CGExpGeometryR(EGExpGeometryClass_Simple)
{
    m_mtrxWorld.SetIdentity();
}

CGExpSimpleGeometryR::~CGExpSimpleGeometryR()
{
    GERef_Reset(m_pVFGR);
}

void CGExpSimpleGeometryR::CleanUp()
{
    GERef_Reset(m_pVFGR);
    m_mtrxWorld.SetIdentity();
    CGExpGeometryR::CleanUp();
}

bool CGExpSimpleGeometryR::CreateFromExp(CGExpGeometry* pGeometry, CGERenderer* pRenderer, bool blCreateNow)
{
    // The class id check is what makes the static_cast below valid, and a null renderer is refused
    // as well.
    if (!pGeometry || !pRenderer || pGeometry->GetClassID() != EGExpGeometryClass_Simple)
        return false;
    CGExpGeometryR::CreateFromExp(pGeometry, pRenderer, blCreateNow);
    auto* pSimple = static_cast<CGExpSimpleGeometry*>(pGeometry);
    m_mtrxWorld = pSimple->m_mtrxWorld;
    // A geometry without a mesh leaves the mesh held as it is; a new mesh replaces it.
    if (TVFG* pVFG = pSimple->PeekVFG())
    {
        GERef_Reset(m_pVFGR);
        // If the allocation fails, the geometry has no mesh, yet CreateFromExp still answers true;
        // Create's own answer is not used either.
        m_pVFGR = new (std::nothrow) TVFGR();
        if (m_pVFGR)
            m_pVFGR->Create(pVFG, pRenderer, blCreateNow);
    }
    return true;
}

bool CGExpSimpleGeometryR::RecreateMaterial(CGERenderer* pRenderer)
{
    // BuildBuffers is called with the material flag set, so this rebuilds both the material and
    // the static buffer.
    return pRenderer && m_pVFGR && m_pVFGR->BuildBuffers(pRenderer, true);
}

void CGExpSimpleGeometryR::OnCreateResources(CGERenderer* pRenderer, int nType)
{
    if (m_pVFGR)
        m_pVFGR->OnCreateResources(pRenderer, nType);
}

void CGExpSimpleGeometryR::OnReleaseResources(CGERenderer* pRenderer, int nType)
{
    if (m_pVFGR)
        m_pVFGR->OnReleaseResources(pRenderer, nType);
}

bool CGExpSimpleGeometryR::Draw(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pVFGR)
        return false;
    // The world matrix is pushed, multiplied by this geometry's matrix and popped afterwards, so
    // the caller's transform is left as it was. The answer is true even when the TVFGR drew
    // nothing.
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(m_mtrxWorld);
    m_pVFGR->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

bool CGExpSimpleGeometryR::DrawOutline(CGERenderer* pRenderer, D3DCOLOR dwColor)
{
    if (!pRenderer || !m_pVFGR)
        return false;
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(m_mtrxWorld);
    // The outline path applies the transforms explicitly before drawing.
    pRenderer->ApplyTransforms();
    m_pVFGR->DrawOutline(pRenderer, dwColor);
    pRenderer->PopWorldMatrix();
    return true;
}

float CGExpSimpleGeometryR::GetMinZ(const CGMatrix4& mtx)
{
    // Without a TVFGR the answer is GEEXP_NO_MIN_Z, but a TVFGR without a mesh answers 0.
    if (!m_pVFGR)
        return GEEXP_NO_MIN_Z;
    if (!m_pVFGR->GetVFG())
        return 0.0f;
    CGMatrix4 mtxFull;
    m_mtrxWorld.Multiply(mtx, mtxFull);
    return GEExp_MeshMinZ(m_pVFGR->GetVFG(), &mtxFull);
}

float CGExpSimpleGeometryR::GetMinZ()
{
    if (!m_pVFGR)
        return GEEXP_NO_MIN_Z;
    if (!m_pVFGR->GetVFG())
        return 0.0f;
    // The no-matrix form still applies the world matrix, unlike the exported geometry's GetMinZ(),
    // which uses the coordinates as stored.
    return GEExp_MeshMinZ(m_pVFGR->GetVFG(), &m_mtrxWorld);
}

// pCount must not be null; it is always written. A null pointer is returned when there is no mesh
// or no face.
SGExpFace* CGExpSimpleGeometryR::Faces(int* pCount) const
{
    TVFG* pVFG = m_pVFGR ? m_pVFGR->GetVFG() : nullptr;
    *pCount = pVFG ? pVFG->GetFaceCount() : 0;
    return pVFG && *pCount > 0 ? pVFG->GetFaces() : nullptr;
}

// The first triangle in list order whose x,y projection contains the point wins, not the nearest
// one. Its reported z is the mean of the three transformed z values, so z values of 1, 2 and 3
// give 2.
bool CGExpSimpleGeometryR::HitTest(float x, float y, float* pZ, const CGMatrix4& mtx)
{
    int nFaces = 0;
    const SGExpFace* pFaces = Faces(&nFaces);
    if (!pFaces)
        return false;
    const CGVector2 point(x, y);
    for (int i = 0; i < nFaces; ++i)
    {
        CGVector3 p[3];
        for (int k = 0; k < 3; ++k)
        {
            const CVertexCT1& v = pFaces[i].v[k];
            CGVector3(v.x, v.y, v.z).TransformCoordTo(mtx, p[k]);
        }
        if (GEMath_PointInTriangle2D(point, CGVector2(p[0].x, p[0].y), CGVector2(p[1].x, p[1].y),
                                     CGVector2(p[2].x, p[2].y)))
        {
            if (pZ)
                *pZ = (p[0].z + p[1].z + p[2].z) / 3.0f;
            return true;
        }
    }
    return false;
}

bool CGExpSimpleGeometryR::HitTestZ(float x, float y, float* pZ, const CGMatrix4& mtx)
{
    CGMatrix4 mtxFull;
    // mtx is applied after the geometry's own world matrix; the overload without a matrix uses the
    // world matrix alone.
    m_mtrxWorld.Multiply(mtx, mtxFull);
    return HitTest(x, y, pZ, mtxFull);
}

bool CGExpSimpleGeometryR::HitTestZ(float x, float y, float* pZ)
{
    return HitTest(x, y, pZ, m_mtrxWorld);
}

// The rectangle spans the x,y range of the transformed vertices, and the first vertex seeds both
// corners. The fifth value is the mean of the stored vertex z over all 3·n vertices, so one face
// with z values of 0, 3 and 6 gives 3.
bool CGExpSimpleGeometryR::Bounds(CGRect* pRect, const CGMatrix4& mtx)
{
    int nFaces = 0;
    const SGExpFace* pFaces = Faces(&nFaces);
    if (!pFaces || !pRect)
        return false;
    CGVector2 vMin;
    CGVector2 vMax;
    float fSumZ = 0.0f;
    for (int i = 0; i < nFaces; ++i)
        for (int k = 0; k < 3; ++k)
        {
            const CVertexCT1& v = pFaces[i].v[k];
            CGVector3 p;
            CGVector3(v.x, v.y, v.z).TransformCoordTo(mtx, p);
            if (i == 0 && k == 0)
            {
                vMin.Set(p.x, p.y);
                vMax = vMin;
            }
            else
            {
                vMin.MinimizeVec3(p);
                vMax.MaximizeVec3(p);
            }
            fSumZ += v.z;
        }
    pRect->Set(vMin.x, vMin.y, vMax.x, vMax.y, fSumZ / static_cast<float>(3 * nFaces));
    return true;
}

bool CGExpSimpleGeometryR::GetBounds(CGRect* pRect, const CGMatrix4& mtx)
{
    CGMatrix4 mtxFull;
    m_mtrxWorld.Multiply(mtx, mtxFull);
    return Bounds(pRect, mtxFull);
}

bool CGExpSimpleGeometryR::GetBounds(CGRect* pRect)
{
    return Bounds(pRect, m_mtrxWorld);
}

bool CGExpSimpleGeometryR::IntersectsObject(CGExpGeometryR* pOther)
{
    // Both geometries are compared in their own world coordinates, with the other geometry
    // measured through its virtual GetBounds.
    if (!m_pVFGR || !pOther)
        return false;
    // A geometry without faces has no rectangle and overlaps nothing.
    CGRect a;
    CGRect b;
    if (!GetBounds(&a) || !pOther->GetBounds(&b))
        return false;
    return a.Intersect(b);
}

bool CGExpSimpleGeometryR::Intersects(const CGMatrix4& mtx, CGExpGeometryR* pOther, const CGMatrix4& mtxOther)
{
    // A geometry without faces fails GetBounds, so it intersects nothing.
    if (!pOther)
        return false;
    CGRect a;
    CGRect b;
    if (!GetBounds(&a, mtx) || !pOther->GetBounds(&b, mtxOther))
        return false;
    return a.Intersect(b);
}

void CGExpSimpleGeometryR::SetAlpha(float fAlpha)
{
    if (!m_pVFGR)
        return;
    // The alpha is kept in the TVFGR for CreateExpGeometry and copied into the material colour
    // when a material exists.
    m_pVFGR->m_fAlpha = fAlpha;
    if (CGERMaterial* pMaterial = m_pVFGR->GetMaterial())
        pMaterial->m_vColor.a = fAlpha;
}

void CGExpSimpleGeometryR::SetColor(DWORD dwColor)
{
    if (!m_pVFGR)
        return;
    m_pVFGR->m_dwColor = dwColor;
    if (CGERMaterial* pMaterial = m_pVFGR->GetMaterial())
    {
        // Only the RGB bytes are used, each scaled to 0..1, and the alpha byte is ignored. For
        // example, 0x00FF8040 gives r = 1, g = 128/255 ≈ 0.502 and b = 64/255 ≈ 0.251.
        pMaterial->m_vColor.r = static_cast<float>((dwColor >> 16) & 0xFF) / 255.0f;
        pMaterial->m_vColor.g = static_cast<float>((dwColor >> 8) & 0xFF) / 255.0f;
        pMaterial->m_vColor.b = static_cast<float>(dwColor & 0xFF) / 255.0f;
    }
}

void CGExpSimpleGeometryR::SetDrawFiltered(bool blFiltered)
{
    // Without a mesh wrapper or a material, the request is ignored.
    if (m_pVFGR && m_pVFGR->GetMaterial())
        m_pVFGR->GetMaterial()->SetDrawFiltered(blFiltered);
}

bool CGExpSimpleGeometryR::SetVFGR(TVFGR* pVFGR)
{
    GERef_Set(m_pVFGR, pVFGR);
    return pVFGR != nullptr;
}

CGExpSimpleGeometryR* CGExpSimpleGeometryR::CloneSharingMesh()
{
    // The copy shares this geometry's TVFGR and renderer by reference, so edits to the faces,
    // material, colour or buffers show in both; the ID and world matrix are copied.
    auto* pCopy = new CGExpSimpleGeometryR();
    pCopy->m_nCLSID = m_nCLSID;
    pCopy->m_strID = m_strID;
    GERef_Set(pCopy->m_pRenderer, m_pRenderer);
    pCopy->m_mtrxWorld = m_mtrxWorld;
    GERef_Set(pCopy->m_pVFGR, m_pVFGR);
    return pCopy;
}

bool CGExpSimpleGeometryR::CreateExpGeometry(CGFile& file)
{
    // A temporary exported geometry carries the world matrix, ID, colour, alpha and mesh into
    // Write and is released afterwards. Without a TVFGR, it writes no mesh and the exported
    // default colour and alpha.
    CGExpSimpleGeometry* pGeometry = new (std::nothrow) CGExpSimpleGeometry();
    if (!pGeometry)
        return false;
    pGeometry->m_mtrxWorld = m_mtrxWorld;
    pGeometry->SetID(m_strID.GetText());
    if (m_pVFGR)
    {
        pGeometry->m_dwColor = m_pVFGR->m_dwColor;
        pGeometry->m_fAlpha = m_pVFGR->m_fAlpha;
        pGeometry->SetVFG(m_pVFGR->GetVFG());
    }
    const bool ok = pGeometry->Write(file);
    pGeometry->Release();
    return ok;
}

bool CGExpSimpleGeometryR::WriteID(CGFile& file)
{
    // Only the ID string record is written, with no class id or version in front.
    return m_strID.Write(file);
}

// ---- Property interface -------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGExpSimpleGeometryR, CGExpGeometryR, s_SimpleTable);

bool CGExpSimpleGeometryR::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only the world matrix can be set, and only from a matrix-typed value; every other name
    // answers false without reaching the base class.
    if (s_SimpleTable.IndexOf(pszName) == ESimpleEntry_World && value.m_nType == EGParamType_Matrix)
    {
        m_mtrxWorld = value.m_mtrxValue;
        return true;
    }
    return false;
}

bool CGExpSimpleGeometryR::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_SimpleTable.IndexOf(pszName))
    {
    case ESimpleEntry_Material:
        // The material may be null; faces are not returned here but go to the base class, and are
        // reached through the array calls instead.
        value.SetObject(m_pVFGR ? m_pVFGR->GetMaterial() : nullptr);
        return true;
    case ESimpleEntry_World:
        value.SetMatrix(m_mtrxWorld);
        return true;
    default:
        return CGExpGeometryR::GetParam(pszName, value);
    }
}

int CGExpSimpleGeometryR::GetParamClassCount(LPCWSTR pszName)
{
    // The material property offers the exported material kinds; all other names go to the base
    // class.
    return s_SimpleTable.IndexOf(pszName) == ESimpleEntry_Material
               ? GEEXP_MATERIAL_KIND_COUNT
               : CGExpGeometryR::GetParamClassCount(pszName);
}

int CGExpSimpleGeometryR::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return s_SimpleTable.IndexOf(pszName) == ESimpleEntry_Material
               ? GEExp_MaterialKindByIndex(nIndex)
               : CGExpGeometryR::GetParamClassIDAt(pszName, nIndex);
}

LPCWSTR CGExpSimpleGeometryR::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    // Kind names are looked up by nIndex + 1, while kind ids come from
    // GEExp_MaterialKindByIndex(nIndex).
    return s_SimpleTable.IndexOf(pszName) == ESimpleEntry_Material
               ? GEExp_GetMaterialKindName(nIndex + 1)
               : CGExpGeometryR::GetParamClassNameAt(pszName, nIndex);
}

bool CGExpSimpleGeometryR::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (s_SimpleTable.IndexOf(pszName) != ESimpleEntry_Material)
        return CGExpGeometryR::CreateParamObject(pszName, nKindID);
    if (!m_pVFGR)
        return false;
    // A kind without a material (or a material that cannot be built) leaves the mesh with none.
    CGExpMaterial* pExp = GEExp_CreateMaterial(nKindID);
    CGERMaterial* pMaterial = GERender_CreateMaterial(m_pRenderer, pExp);
    // SetMaterial also replaces the mesh's exported material. The creation references from
    // GEExp_CreateMaterial and GERender_CreateMaterial are both dropped once the mesh holds them.
    m_pVFGR->SetMaterial(pMaterial);
    if (pExp)
        pExp->Release();
    if (!pMaterial)
        return false;
    pMaterial->Release();
    return true;
}

EGParamType CGExpSimpleGeometryR::GetArrayElementType(LPCWSTR pszName)
{
    // The faces array has a fixed length: its elements can be read and overwritten in place, but
    // the calls from AddArrayElement down refuse it.
    return IsFacesKey(pszName) ? EGParamType_Face : CGExpGeometryR::GetArrayElementType(pszName);
}

int CGExpSimpleGeometryR::GetArraySize(LPCWSTR pszName)
{
    if (!IsFacesKey(pszName))
        return CGExpGeometryR::GetArraySize(pszName);
    int nFaces = 0;
    Faces(&nFaces);
    return nFaces;
}

bool CGExpSimpleGeometryR::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    if (!IsFacesKey(pszName))
        return CGExpGeometryR::SetArrayElement(pszName, nIndex, value);
    int nFaces = 0;
    SGExpFace* pFaces = Faces(&nFaces);
    if (!pFaces || nIndex < 0 || nIndex >= nFaces)
        return false;
    // The face is overwritten in the mesh itself; a static buffer keeps the old contents until
    // BuildBuffers runs again.
    value.GetFace(&pFaces[nIndex]);
    return true;
}

bool CGExpSimpleGeometryR::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsFacesKey(pszName))
        return CGExpGeometryR::GetArrayElement(pszName, nIndex, value);
    int nFaces = 0;
    const SGExpFace* pFaces = Faces(&nFaces);
    if (!pFaces || nIndex < 0 || nIndex >= nFaces)
        return false;
    value.SetFace(&pFaces[nIndex]);
    return true;
}

int CGExpSimpleGeometryR::AddArrayElement(LPCWSTR pszName)
{
    // Adding a face is refused with -1, the add call's failure value.
    return IsFacesKey(pszName) ? -1 : CGExpGeometryR::AddArrayElement(pszName);
}

bool CGExpSimpleGeometryR::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    return IsFacesKey(pszName) ? false : CGExpGeometryR::InsertArrayElement(pszName, nIndex);
}

bool CGExpSimpleGeometryR::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    return IsFacesKey(pszName) ? false : CGExpGeometryR::RemoveArrayElement(pszName, nIndex);
}

bool CGExpSimpleGeometryR::ClearArray(LPCWSTR pszName)
{
    return IsFacesKey(pszName) ? false : CGExpGeometryR::ClearArray(pszName);
}

bool CGExpSimpleGeometryR::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    return IsFacesKey(pszName) ? false : CGExpGeometryR::SwapArrayElements(pszName, nIndex1, nIndex2);
}

CGExpSimpleGeometryR* GEExp_CreateRenderGeometry(CGExpGeometry* pGeometry, CGERenderer* pRenderer,
                                                 bool blCreateNow)
{
    // Only simple geometry is accepted. CreateFromExp's answer is not checked, so a null renderer
    // still returns an object, with nothing copied into it.
    if (!pGeometry || pGeometry->GetClassID() != EGExpGeometryClass_Simple)
        return nullptr;
    CGExpSimpleGeometryR* pGeometryR = new (std::nothrow) CGExpSimpleGeometryR();
    if (pGeometryR)
        pGeometryR->CreateFromExp(pGeometry, pRenderer, blCreateNow);
    return pGeometryR;
}

bool GEExp_TakeGeometryParam(const CEditParamValue& value, CGExpSimpleGeometryR*& pField)
{
    CEditParams* pObject = value.GetObject();
    // An object of another class is refused, and the reference from GetObject is released. A null
    // object is accepted and simply empties the field.
    if (pObject && pObject->GetCLSID() != CGExpSimpleGeometryR::CLSID)
    {
        pObject->Release();
        return false;
    }
    // The field's previous geometry is released, and the field takes over the reference from
    // GetObject.
    GERef_Reset(pField);
    pField = static_cast<CGExpSimpleGeometryR*>(pObject);
    return true;
}

} // namespace GE20
