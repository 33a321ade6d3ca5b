#pragma once
// Textured quads as exported and as drawable geometry: the simplest picture a level object carries.
// Built with the engine's own geometry classes only, so that tests and the content builder share it.

#include "core/GMatrix.h"
#include "core/GVector.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpMaterial.h"

namespace QuadGeometry
{

// What the quad looks like: Spec(u"door").Size(40, 80).Texture(u"door.png").Offset(300, 200, 0).
struct Spec
{
    explicit Spec(const char16_t* pszID = u"quad") : id(pszID) {}

    Spec& Texture(const char16_t* pszFile)
    {
        texture = pszFile;
        return *this;
    }
    Spec& Size(float fWidth, float fHeight)
    {
        width = fWidth;
        height = fHeight;
        return *this;
    }
    Spec& Z(float fZ)
    {
        z = fZ;
        return *this;
    }
    Spec& Offset(float x, float y, float fZ)
    {
        offset.Set(x, y, fZ);
        return *this;
    }
    Spec& Color(DWORD dwColor)
    {
        vertexColor = dwColor;
        return *this;
    }
    Spec& Filtered(bool blFiltered)
    {
        filtered = blFiltered;
        return *this;
    }

    // The geometry's ID: the name of the static object that shows it.
    const char16_t* id;
    // Texture file of the simple material; empty for an untextured (white) quad.
    const char16_t* texture = u"";
    // The quad is centred on its origin.
    float width = 64.0f;
    float height = 64.0f;
    float z = 0.0f;
    // The translation of the geometry's own matrix (its offset).
    GE20::CGVector3 offset;
    DWORD vertexColor = 0xFFFFFFFFu;
    bool filtered = false;
};

// The mesh: two faces over the quad, uv 0..1 from the top left, with a simple material.
inline GE20::TVFG* MakeMesh(const Spec& spec)
{
    const float l = -spec.width / 2.0f, r = spec.width / 2.0f;
    const float t = -spec.height / 2.0f, b = spec.height / 2.0f;
    const DWORD c = spec.vertexColor;
    GE20::SGExpFace top;
    top.v[0].Set(l, t, spec.z, c, 0.0f, 0.0f);
    top.v[1].Set(r, t, spec.z, c, 1.0f, 0.0f);
    top.v[2].Set(l, b, spec.z, c, 0.0f, 1.0f);
    GE20::SGExpFace bottom;
    bottom.v[0].Set(r, t, spec.z, c, 1.0f, 0.0f);
    bottom.v[1].Set(r, b, spec.z, c, 1.0f, 1.0f);
    bottom.v[2].Set(l, b, spec.z, c, 0.0f, 1.0f);
    auto* pMesh = new GE20::TVFG();
    pMesh->AppendFace(top);
    pMesh->AppendFace(bottom);
    auto* pMaterial = new GE20::CGSimpleExpMaterial();
    pMaterial->m_strTexDiffuse.Assign(spec.texture);
    pMaterial->m_blDrawFiltered = spec.filtered;
    pMesh->SetMaterial(pMaterial);
    pMaterial->Release();
    return pMesh;
}

// The exported geometry, with one reference for the caller.
inline GE20::CGExpSimpleGeometry* MakeExported(const Spec& spec)
{
    auto* pGeometry = new GE20::CGExpSimpleGeometry();
    pGeometry->SetID(spec.id);
    pGeometry->m_mtrxWorld.SetTranslationVec(spec.offset);
    GE20::TVFG* pMesh = MakeMesh(spec);
    pGeometry->SetVFG(pMesh);
    pMesh->Release();
    return pGeometry;
}

// The drawable geometry made with the renderer (a renderer without a device gives one that answers
// geometry questions and draws nothing), with one reference for the caller.
inline GE20::CGExpSimpleGeometryR* MakeDrawable(const Spec& spec, GE20::CGERenderer* pRenderer)
{
    GE20::CGExpSimpleGeometry* pExported = MakeExported(spec);
    GE20::CGExpSimpleGeometryR* pGeometry = GE20::GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    return pGeometry;
}

} // namespace QuadGeometry
