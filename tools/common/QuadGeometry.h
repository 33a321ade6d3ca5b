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

// What the quad looks like: Desc(u"door").Size(40, 80).Texture(u"door.png").Offset(300, 200, 0).
struct Desc
{
    explicit Desc(const char16_t* pszID = u"quad") : id(pszID) {}

    Desc& Texture(const char16_t* pszFile)
    {
        texture = pszFile;
        return *this;
    }
    Desc& Size(float fWidth, float fHeight)
    {
        width = fWidth;
        height = fHeight;
        return *this;
    }
    Desc& Z(float fZ)
    {
        z = fZ;
        return *this;
    }
    Desc& Offset(float x, float y, float fZ)
    {
        offset.Set(x, y, fZ);
        return *this;
    }
    Desc& Color(DWORD dwColor)
    {
        vertexColor = dwColor;
        return *this;
    }
    Desc& Filtered(bool blFiltered)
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
inline GE20::TVFG* MakeMesh(const Desc& desc)
{
    const float l = -desc.width / 2.0f, r = desc.width / 2.0f;
    const float t = -desc.height / 2.0f, b = desc.height / 2.0f;
    const DWORD c = desc.vertexColor;
    GE20::SGExpFace top;
    top.v[0].Set(l, t, desc.z, c, 0.0f, 0.0f);
    top.v[1].Set(r, t, desc.z, c, 1.0f, 0.0f);
    top.v[2].Set(l, b, desc.z, c, 0.0f, 1.0f);
    GE20::SGExpFace bottom;
    bottom.v[0].Set(r, t, desc.z, c, 1.0f, 0.0f);
    bottom.v[1].Set(r, b, desc.z, c, 1.0f, 1.0f);
    bottom.v[2].Set(l, b, desc.z, c, 0.0f, 1.0f);
    auto* pMesh = new GE20::TVFG();
    pMesh->AppendFace(top);
    pMesh->AppendFace(bottom);
    auto* pMaterial = new GE20::CGSimpleExpMaterial();
    pMaterial->m_strTexDiffuse.Assign(desc.texture);
    pMaterial->m_blDrawFiltered = desc.filtered;
    pMesh->SetMaterial(pMaterial);
    pMaterial->Release();
    return pMesh;
}

// The exported geometry, with one reference for the caller.
inline GE20::CGExpSimpleGeometry* MakeExported(const Desc& desc)
{
    auto* pGeometry = new GE20::CGExpSimpleGeometry();
    pGeometry->SetID(desc.id);
    pGeometry->m_mtrxWorld.SetTranslationVec(desc.offset);
    GE20::TVFG* pMesh = MakeMesh(desc);
    pGeometry->SetVFG(pMesh);
    pMesh->Release();
    return pGeometry;
}

// The drawable geometry made with the renderer (a renderer without a device gives one that answers
// geometry questions and draws nothing), with one reference for the caller.
inline GE20::CGExpSimpleGeometryR* MakeDrawable(const Desc& desc, GE20::CGERenderer* pRenderer)
{
    GE20::CGExpSimpleGeometry* pExported = MakeExported(desc);
    GE20::CGExpSimpleGeometryR* pGeometry = GE20::GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    return pGeometry;
}

} // namespace QuadGeometry
