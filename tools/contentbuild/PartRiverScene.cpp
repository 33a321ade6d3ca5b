// The sample game's river (RiverSceneContent.h): its pictures, the fish animation gfx/river_fish.sat
// (a fish beating its tail, two poses), and the scene itself: a boat on a spline path along the water,
// a cloud on an ellipse and a fish layer of five animated fish. Objects are made by the factory and set
// by property name, as an editor would.

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "Canvas.h"
#include "ContentFile.h"
#include "LevelObjectBuild.h"
#include "PropertySet.h"
#include "RiverSceneContent.h"
#include "anim/SpriteAnimFrame.h"
#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/TimeFunction.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/AnimLevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

constexpr const char* PART = "river";
constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr int FISH_COUNT = 5;

// ---- Pictures (power-of-two sizes; cut-outs keep a clear border) ----

CCanvas RiverBackdrop()
{
    CCanvas c(512, 512);
    c.VerticalGradient(0xFF8CC4EEu, 0xFFE4F2FAu);
    c.FillBelow([](float x) { return 250.0f + 14.0f * std::sin(x / 45.0f); }, 0xFF6AA457u);
    c.FillRect(0, 300, 512, 212, 0xFF2F6FA8u);
    c.FillBelow([](float x) { return 470.0f + 8.0f * std::sin(x / 30.0f); }, 0xFF7A6A48u);
    c.Noise(23u, 6, 0xFF1C4A78u, 0.08f);
    return c;
}

CCanvas Boat()
{
    CCanvas c(128, 64, CLEAR);
    c.FillPolygon({8.0f, 34.0f, 120.0f, 34.0f, 100.0f, 58.0f, 26.0f, 58.0f}, 0xFF8A4B22u);
    c.FillRect(62, 6, 4, 30, 0xFF5A3A1Au);
    c.FillPolygon({68.0f, 8.0f, 68.0f, 32.0f, 100.0f, 32.0f}, 0xFFF4F0E4u);
    return c;
}

CCanvas Cloud()
{
    CCanvas c(128, 64, CLEAR);
    for (const auto& [x, y, r] :
         {std::tuple{40.0f, 38.0f, 20.0f}, {64.0f, 28.0f, 24.0f}, {90.0f, 38.0f, 20.0f}})
        c.FillCircle(x, y, r, 0xF0FFFFFFu);
    c.FillRect(40, 38, 50, 20, 0xF0FFFFFFu);
    return c;
}

// A fish facing left; the tail up or down.
CCanvas FishPicture(bool blTailUp)
{
    CCanvas c(64, 32, CLEAR);
    c.FillCircle(26.0f, 16.0f, 11.0f, 0xFFF08A24u);
    c.FillCircle(36.0f, 16.0f, 9.0f, 0xFFF08A24u);
    const float fTip = blTailUp ? 6.0f : 26.0f;
    c.FillPolygon({42.0f, 16.0f, 60.0f, fTip, 60.0f, 32.0f - fTip}, 0xFFD8661Au);
    c.FillCircle(20.0f, 13.0f, 2.5f, 0xFF202020u);
    return c;
}

bool WritePictures(const CContentFolder& folder)
{
    const struct
    {
        const char* file;
        CCanvas picture;
    } pictures[] = {
        {"river_bg.png", RiverBackdrop()},
        {"river_boat.png", Boat()},
        {"river_cloud.png", Cloud()},
        {"river_fish_a.png", FishPicture(true)},
        {"river_fish_b.png", FishPicture(false)},
    };
    for (const auto& p : pictures)
        if (!p.picture.WritePng(folder.Gfx() / p.file))
            return false;
    return true;
}

// ---- The fish animation: two poses, 0.18 s each, looping ----

CGSpriteAnimation* FishAnimation(CGERenderer* pRenderer)
{
    auto* pAnimation = new CGSpriteAnimation();
    pAnimation->SetID(u"river_fish");
    pAnimation->m_dwFlags = GESPRITEANIM_LOOP;
    for (const char16_t* pszTexture : {u"river_fish_a.png", u"river_fish_b.png"})
    {
        CGExpSimpleGeometryR* pPose = QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszTexture).Texture(pszTexture).Size(64.0f, 32.0f).Filtered(true), pRenderer);
        pAnimation->AddGeometry(pPose);
        auto* pLayer = new CGSpriteAnimFrameLayer();
        pLayer->SetGeometry(pPose);
        auto* pFrame = new CGSpriteAnimFrame();
        pFrame->m_fDelay = 0.18f;
        pFrame->m_arrLayers.Append(pLayer);
        pAnimation->AddFrame(pFrame);
        pFrame->Release();
        pPose->Release();
    }
    return pAnimation;
}

// ---- The scene ----

class CRiverBuilder
{
public:
    CRiverBuilder(const CContentFolder& folder, CGERenderer* pRenderer)
        : m_folder(folder), m_pRenderer(pRenderer)
    {
    }

    // A new object of the class, set by the function, put in the holder (which keeps the reference).
    template <typename Set> CGLevelObject* Add(IGLVCAPI& holder, int nClassID, Set set)
    {
        return AddLevelObject(holder, nClassID, m_blOk, set);
    }

    // A static picture of that size.
    CGLevelObject* Picture(IGLVCAPI& holder, const char16_t* pszName, const char16_t* pszTexture, float w,
                           float h, float x, float y, float z)
    {
        CGExpSimpleGeometryR* pQuad = QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszName).Texture(pszTexture).Size(w, h).Filtered(true), m_pRenderer);
        CGLevelObject* pObject = Add(holder, EGLevObjClass_Static,
                                     [&](CPropertySet& set, CGLevelObject*)
                                     { set.Object(u"m_pGeometry", pQuad).Vector(u"m_vPos", x, y, z); });
        pQuad->Release();
        return pObject;
    }

    // A path at the point whose curve is made by its property list (kind 0 ellipse, 1 spline), set up
    // by the function (false when the curve refused something).
    template <typename SetCurve>
    CGLevelObject* Path(IGLVCAPI& holder, const char16_t* pszName, int nKind, float x, float y,
                        SetCurve setCurve)
    {
        return Add(holder, EGLevObjClass_Path,
                   [&](CPropertySet& set, CGLevelObject* pPath)
                   {
                       set.String(u"m_nOBJID", pszName).Vector(u"m_vPos", x, y, 0.0f);
                       CEditParamValue curve;
                       if (!pPath->CreateParamObject(u"m_pFunc", nKind) ||
                           !pPath->GetParam(u"m_pFunc", curve) || !curve.m_pObject)
                       {
                           Fail("a path refused its curve");
                           return;
                       }
                       CPropertySet curveSet(*curve.m_pObject);
                       if (!setCurve(curveSet, *curve.m_pObject))
                           Fail("a spline refused a key");
                       Check(curveSet);
                   });
    }

    // A fish animation imported from its file; one reference for the caller, null (printed) when the
    // file does not load.
    CGLevelObject* Fish(float fTimeFactor)
    {
        const std::u16string path = Utf8ToUtf16((m_folder.Gfx() / "river_fish.sat").string());
        CGSpriteAnimation* pAnimation = GESpriteAnim_LoadFromFile(m_pRenderer, path.c_str());
        if (!pAnimation)
        {
            Fail("gfx/river_fish.sat does not load");
            return nullptr;
        }
        CGLevelObject* pFish = GELevel_CreateLevelObject(EGLevObjClass_Anim);
        static_cast<CGAnimLevelObject*>(pFish)->SetAnimation(pAnimation);
        pAnimation->Release();
        Check(CPropertySet(*pFish).Float(u"m_fTimeFactor", fTimeFactor).Bool(u"m_blDrawFiltered", true));
        return pFish;
    }

    void Check(const CPropertySet& set) { m_blOk = set.Ok() && m_blOk; }
    void Fail(const char* pszWhat)
    {
        std::fprintf(stderr, "%s: %s\n", PART, pszWhat);
        m_blOk = false;
    }
    bool Ok() const { return m_blOk; }

private:
    const CContentFolder& m_folder;
    CGERenderer* m_pRenderer;
    bool m_blOk = true;
};

// Appends a spline key at the point through the curve's key list; false when refused.
bool AddKey(CEditParams& curve, float x, float y)
{
    CEditParamValue key;
    if (curve.AddArrayElement(u"m_arrPoints") < 0 ||
        !curve.GetArrayElement(u"m_arrPoints", curve.GetArraySize(u"m_arrPoints") - 1, key) || !key.m_pObject)
        return false;
    CEditParamValue pos;
    pos.SetVector3(CGVector3(x, y, 0.0f));
    return key.m_pObject->SetParam(u"m_vPos", pos);
}

} // namespace

bool BuildRiverAssets(const CContentFolder& folder)
{
    if (!WritePictures(folder))
        return false;
    auto* pRenderer = new CGERenderer();
    CGSpriteAnimation* pFish = FishAnimation(pRenderer);
    const bool blWritten =
        WriteEngineFile(folder.Gfx() / "river_fish.sat", [&](CGFile& file) { return pFish->Save(file); });
    pFish->Release();
    pRenderer->Release();
    return blWritten;
}

bool AddRiverScene(const CContentFolder& folder, CGERenderer* pRenderer, CGLevelFrame& parent)
{
    auto* pRiver = new CGLevelFrame();
    parent.AddChild(pRiver);
    pRiver->Release();
    CRiverBuilder b(folder, pRenderer);
    b.Check(CPropertySet(*pRiver).String(u"m_strName", u"River").Float(u"m_fFadeInAlphaSpeed", 0.8f));
    b.Picture(*pRiver, u"river_bg", u"river_bg.png", 800.0f, 600.0f, 400.0f, 300.0f, 100.0f);

    // The boat sails in from the left bank in about 10 s and moors in the middle of the river, where
    // it stays in sight: the path stops itself at the end of its run and leaves the boat at the path's
    // origin, which is where its run ends (the last key repeated, so that the curve ends on it).
    CGLevelObject* pBoatPath =
        b.Path(*pRiver, u"boat_path", EGTimeFunction_Spline, BOAT_MOORING_X, BOAT_MOORING_Y,
               [](CPropertySet& set, CEditParams& curve)
               {
                   bool blKeys = true;
                   for (const auto& [x, y] : {std::pair{-60.0f - BOAT_MOORING_X, 0.0f},
                                              {-360.0f, 20.0f},
                                              {-180.0f, -10.0f},
                                              {-50.0f, 5.0f},
                                              {0.0f, 0.0f},
                                              {0.0f, 0.0f}})
                       blKeys = AddKey(curve, x, y) && blKeys;
                   set.Int(u"m_nSplineType", EGSplineType_BSpline).Float(u"m_fSpeed", 65.0f);
                   curve.OnParamsChanged();
                   return blKeys;
               });
    // The boat stays upright: the water is level, and where the run ends the curve has no direction.
    b.Check(CPropertySet(*pBoatPath).Bool(u"m_blUseDirection", false));
    b.Picture(*pBoatPath, u"boat", u"river_boat.png", 128.0f, 64.0f, 0.0f, 0.0f, 20.0f);

    // The cloud circles the sky for ever, without turning.
    CGLevelObject* pCloudPath = b.Path(*pRiver, u"cloud_path", EGTimeFunction_Ellipse, 420.0f, 120.0f,
                                       [](CPropertySet& set, CEditParams&)
                                       {
                                           set.Float(u"m_fA", 260.0f).Float(u"m_fB", 50.0f);
                                           return true;
                                       });
    b.Check(CPropertySet(*pCloudPath).Bool(u"m_blUseDirection", false));
    b.Picture(*pCloudPath, u"cloud", u"river_cloud.png", 128.0f, 64.0f, 0.0f, 0.0f, 90.0f);

    // The fish cross the water under the boat; "feed" and "go_away" command strings reach them.
    CGLevelObject* pLayer = b.Add(*pRiver, EGLevObjClass_FishLayer,
                                  [](CPropertySet& set, CGLevelObject*)
                                  {
                                      set.String(u"m_nOBJID", u"river_fish_layer")
                                          .Rect(u"m_rcGame", CGRect(0.0f, 420.0f, 800.0f, 560.0f, 30.0f))
                                          .Int(u"m_nMinFishCount", 2)
                                          .Int(u"m_nMaxFishCount", 4)
                                          .Float(u"m_fFishSpeedOne", 60.0f)
                                          .Float(u"m_fScaleFactor", 0.9f);
                                  });
    for (int i = 0; i < FISH_COUNT; ++i)
        if (CGLevelObject* pFish = b.Fish(1.0f + 0.1f * static_cast<float>(i)))
        {
            pLayer->AddObject(pFish);
            pFish->Release();
        }

    return b.Ok();
}

} // namespace contentbuild
