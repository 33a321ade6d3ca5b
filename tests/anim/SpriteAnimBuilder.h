#pragma once
// Sprite animations built in code for the animation tests: quad meshes, layers, frames and timelines
// of frames without layers.

#include <initializer_list>

#include "anim/SpriteAnimation.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/MaterialTestFixture.h"

namespace AnimTest
{

// A mesh of two faces over (l, t) - (r, b) at depth z, white, with a simple material of the texture
// (none: the texels read white), drawn filtered or not.
inline GE20::CGExpSimpleGeometryR* MakeQuad(GE20::CGERenderer* pRenderer, const char16_t* id, float l,
                                            float t, float r, float b, float z = 0.5f,
                                            const char16_t* texture = u"")
{
    auto* pExp = new GE20::CGExpSimpleGeometry();
    pExp->SetID(id);
    auto* pVFG = new GE20::TVFG();
    MaterialTest::AppendQuad(*pVFG, l, t, r, b, z, 0xFFFFFFFF);
    GE20::CGSimpleExpMaterial* pMaterial = MaterialTest::MakeSimpleExp(texture, u"", false);
    pVFG->SetMaterial(pMaterial);
    pMaterial->Release();
    pExp->SetVFG(pVFG);
    pVFG->Release();
    GE20::CGExpSimpleGeometryR* pGeometry = GE20::GEExp_CreateRenderGeometry(pExp, pRenderer, true);
    pExp->Release();
    return pGeometry;
}

// A layer showing the geometry (may be null) with a translation.
inline GE20::CGSpriteAnimFrameLayer* MakeLayer(GE20::CGExpSimpleGeometryR* pGeometry,
                                               GE20::CGVector3 vPos = GE20::CGVector3())
{
    auto* pLayer = new GE20::CGSpriteAnimFrameLayer();
    pLayer->SetGeometry(pGeometry);
    pLayer->m_vPos = vPos;
    return pLayer;
}

// A frame of the delay holding the layers (their creator's references pass to the frame).
inline GE20::CGSpriteAnimFrame* MakeFrame(float fDelay,
                                          std::initializer_list<GE20::CGSpriteAnimFrameLayer*> layers,
                                          const char16_t* marker = nullptr)
{
    auto* pFrame = new GE20::CGSpriteAnimFrame();
    pFrame->m_fDelay = fDelay;
    for (GE20::CGSpriteAnimFrameLayer* pLayer : layers)
        pFrame->m_arrLayers.Append(pLayer);
    pFrame->SetMarkerID(marker);
    return pFrame;
}

// Appends the frame (the creator's reference passes to the animation).
inline void AddFrame(GE20::CGSpriteAnimation& animation, GE20::CGSpriteAnimFrame* pFrame)
{
    animation.AddFrame(pFrame);
    pFrame->Release();
}

// An animation of frames without layers, one per delay, with the flags.
inline GE20::CGSpriteAnimation* MakeTimeline(std::initializer_list<float> delays, DWORD dwFlags)
{
    auto* pAnimation = new GE20::CGSpriteAnimation();
    for (float fDelay : delays)
        AddFrame(*pAnimation, MakeFrame(fDelay, {}));
    pAnimation->m_dwFlags = dwFlags;
    return pAnimation;
}

} // namespace AnimTest
