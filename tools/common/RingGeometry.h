#pragma once
// Flat rings as exported and as drawable geometry, centred on their origin: a plain annulus, or a
// gear wheel whose outer edge carries teeth. Coloured by vertex (the material is untextured), with an
// arc of another colour that marks where the ring's angle 0 points (to the right). Built with the
// engine's own geometry classes only, beside QuadGeometry; the tests and the content builder share it.

#include <cmath>

#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpMaterial.h"

namespace RingGeometry
{

// Desc(u"ring_1").Radii(40, 80).Color(0xFF3070C0).Mark(0xFFFFFFFF, 0.3f); Teeth(12, 6) makes a gear.
struct Desc
{
    explicit Desc(const char16_t* pszID = u"ring") : id(pszID) {}

    Desc& Radii(float fInner, float fOuter)
    {
        inner = fInner;
        outer = fOuter;
        return *this;
    }
    Desc& Color(DWORD dwColor)
    {
        color = dwColor;
        return *this;
    }
    // The arc about angle 0, of fArc radians, in the mark's colour.
    Desc& Mark(DWORD dwColor, float fArc)
    {
        markColor = dwColor;
        markArc = fArc;
        return *this;
    }
    // Teeth on the outer edge, each fDepth deep (the outer radius is their tips).
    Desc& Teeth(int nTeeth, float fDepth)
    {
        teeth = nTeeth;
        toothDepth = fDepth;
        return *this;
    }
    Desc& Segments(int nSegments)
    {
        segments = nSegments;
        return *this;
    }

    const char16_t* id;
    float inner = 40.0f;
    float outer = 80.0f;
    DWORD color = 0xFFFFFFFFu;
    DWORD markColor = 0xFFFFFFFFu;
    float markArc = 0.0f;
    int teeth = 0;
    float toothDepth = 0.0f;
    // Segments round the ring; a gear takes four per tooth.
    int segments = 72;
};

// The outer radius at segment i of n: the tooth tips over the middle half of each tooth's pitch.
inline float OuterRadius(const Desc& desc, int i, int n)
{
    if (desc.teeth <= 0)
        return desc.outer;
    const int nPerTooth = n / desc.teeth;
    const int nPhase = nPerTooth > 0 ? i % nPerTooth : 0;
    return nPhase == 1 || nPhase == 2 ? desc.outer : desc.outer - desc.toothDepth;
}

// The mesh: two faces per segment between the inner and the outer edge, with a simple untextured
// material.
inline GE20::TVFG* MakeMesh(const Desc& desc)
{
    constexpr float TWO_PI = 6.2831855f;
    const int n = desc.teeth > 0 ? desc.teeth * 4 : (desc.segments > 2 ? desc.segments : 3);
    auto* pMesh = new GE20::TVFG();
    for (int i = 0; i < n; ++i)
    {
        const float a0 = TWO_PI * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = TWO_PI * static_cast<float>(i + 1) / static_cast<float>(n);
        const float mid = (a0 + a1) / 2.0f;
        const float fromZero = std::fmin(mid, TWO_PI - mid);
        const DWORD c = fromZero <= desc.markArc / 2.0f ? desc.markColor : desc.color;
        const float ro = OuterRadius(desc, i, n);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        GE20::SGExpFace first;
        first.v[0].Set(desc.inner * c0, desc.inner * s0, 0.0f, c, 0.0f, 0.0f);
        first.v[1].Set(ro * c0, ro * s0, 0.0f, c, 0.0f, 0.0f);
        first.v[2].Set(desc.inner * c1, desc.inner * s1, 0.0f, c, 0.0f, 0.0f);
        GE20::SGExpFace second;
        second.v[0].Set(ro * c0, ro * s0, 0.0f, c, 0.0f, 0.0f);
        second.v[1].Set(ro * c1, ro * s1, 0.0f, c, 0.0f, 0.0f);
        second.v[2].Set(desc.inner * c1, desc.inner * s1, 0.0f, c, 0.0f, 0.0f);
        pMesh->AppendFace(first);
        pMesh->AppendFace(second);
    }
    auto* pMaterial = new GE20::CGSimpleExpMaterial();
    pMesh->SetMaterial(pMaterial);
    pMaterial->Release();
    return pMesh;
}

// The exported geometry, with one reference for the caller.
inline GE20::CGExpSimpleGeometry* MakeExported(const Desc& desc)
{
    auto* pGeometry = new GE20::CGExpSimpleGeometry();
    pGeometry->SetID(desc.id);
    pGeometry->m_mtrxWorld.SetIdentity();
    GE20::TVFG* pMesh = MakeMesh(desc);
    pGeometry->SetVFG(pMesh);
    pMesh->Release();
    return pGeometry;
}

// The drawable geometry made with the renderer, with one reference for the caller.
inline GE20::CGExpSimpleGeometryR* MakeDrawable(const Desc& desc, GE20::CGERenderer* pRenderer)
{
    GE20::CGExpSimpleGeometry* pExported = MakeExported(desc);
    GE20::CGExpSimpleGeometryR* pGeometry = GE20::GEExp_CreateRenderGeometry(pExported, pRenderer, true);
    pExported->Release();
    return pGeometry;
}

} // namespace RingGeometry
