// Objects moved by paths and a school of fish, drawn on the offscreen device; each test writes its
// frame to <build>/tests/screenshots/ and probes the pixels where the objects must be.

#include <cmath>

#include "ObjectDrawFixture.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/TimeFunction.h"
#include "objects/AnimLevelObject.h"
#include "objects/FishLayerLevelObject.h"
#include "objects/PathLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

constexpr std::uint32_t YELLOW = 0xFFFF00, ORANGE = 0xFF8000;

class PathFishDrawTest : public DrawTest
{
protected:
    // A static square of that colour, 30 units wide.
    CGStaticLevelObject* Square(const char16_t* name, DWORD dwColor)
    {
        auto* p = new CGStaticLevelObject();
        p->m_pGeometry =
            QuadGeometry::MakeDrawable(QuadGeometry::Desc(name).Size(30, 30).Color(dwColor), m_renderer);
        return p;
    }
    // Attaches the object with its clock at the time.
    static void Attach(CGPathLevelObject* pPath, CGLevelObject* pObject, float fTime)
    {
        pPath->AddObject(pObject);
        pObject->Release();
        pPath->GetAttachment(pPath->GetObjectCount() - 1)->fTime = fTime;
    }
    // A fish of 60 x 30 units blinking orange and yellow every 0.2 s.
    CGAnimLevelObject* Fish()
    {
        Held<CGSpriteAnimation> animation(new CGSpriteAnimation());
        animation->SetID(u"fish");
        Held<CGExpSimpleGeometryR> quad(AnimTest::MakeQuad(m_renderer, u"fish_body", -30, -15, 30, 15, 0.0f));
        animation->AddGeometry(quad.get());
        for (DWORD dwColor : {0xFFFF8000u, 0xFFFFFF00u})
        {
            CGSpriteAnimFrameLayer* pLayer = AnimTest::MakeLayer(quad.get());
            pLayer->m_dwColor = dwColor;
            AnimTest::AddFrame(*animation.get(), AnimTest::MakeFrame(0.2f, {pLayer}));
        }
        auto* p = new CGAnimLevelObject();
        p->SetAnimation(animation.get());
        return p;
    }
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }

    int m_nStamp = 0;
};

} // namespace

TEST_F(PathFishDrawTest, ObjectsAlongASplineAndAnEllipse)
{
    // A spline from (100, 100) right 500 units, then down 200, at 100 units per second.
    auto* pSpline = static_cast<CGSplineVectorFinction*>(GETimeFunction_Create(EGTimeFunction_Spline));
    for (const CGVector3& key : {CGVector3(0, 0, 0), CGVector3(500, 0, 0), CGVector3(500, 200, 0)})
        pSpline->AddKey(key);
    pSpline->SetSpeed(100.0f);
    HeldObject<CGPathLevelObject> spline(new CGPathLevelObject());
    spline->m_vPos.Set(100, 100, 0);
    spline->SetFunction(pSpline);
    pSpline->Release();
    Attach(spline.get(), Square(u"red", 0xFFFF0000u), 0.0f);
    Attach(spline.get(), Square(u"green", 0xFF00FF00u), 3.0f);
    Attach(spline.get(), Square(u"blue", 0xFF0000FFu), 5.0f);

    // An ellipse of 150 by 80 round (400, 420): a yellow and a white square half a turn apart.
    auto* pEllipse = static_cast<CGEllipseTimeFinction*>(GETimeFunction_Create(EGTimeFunction_Ellipse));
    pEllipse->m_fA = 150.0f;
    pEllipse->m_fB = 80.0f;
    HeldObject<CGPathLevelObject> ellipse(new CGPathLevelObject());
    ellipse->m_vPos.Set(400, 420, 0);
    ellipse->SetFunction(pEllipse);
    pEllipse->Release();
    Attach(ellipse.get(), Square(u"yellow", 0xFFFFFF00u), 0.0f);
    Attach(ellipse.get(), Square(u"white", 0xFFFFFFFFu), 3.1415927f);

    Tick(spline.get(), 1.0f);
    Tick(ellipse.get(), 1.0f);
    BeginFrame();
    spline->Render(m_renderer);
    ellipse->Render(m_renderer);
    EndFrame();
    SaveScreenshot("objects_paths.png");

    const float c = 150.0f * std::cos(1.0f), s = 80.0f * std::sin(1.0f);
    const struct
    {
        int x, y;
        std::uint32_t rgb;
    } probes[] = {
        {200, 100, RED},   // 100 units along
        {500, 100, GREEN}, // 400 units along
        {600, 200, BLUE},  // 600 units along: 100 down the second segment
        {static_cast<int>(400 + c), static_cast<int>(420 + s), YELLOW},
        {static_cast<int>(400 - c), static_cast<int>(420 - s), WHITE},
        {100, 100, BLACK}, // the spline's start: nobody left there
        {400, 420, BLACK}, // the ellipse's centre
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Near(Rgb(p.x, p.y), p.rgb, 8)) << p.x << ", " << p.y << ": " << std::hex << Rgb(p.x, p.y);
}

TEST_F(PathFishDrawTest, ASchoolOfFishCrossing)
{
    HeldObject<CGFishLayerLevelObject> layer(new CGFishLayerLevelObject());
    layer->m_rcGame = CGRect(0, 250, 800, 550, 0);
    layer->m_nMinFishCount = 5;
    layer->m_nMaxFishCount = 6;
    for (int i = 0; i < 6; ++i)
    {
        CGAnimLevelObject* pFish = Fish();
        layer->AddObject(pFish);
        pFish->Release();
    }
    WinSrand(3);
    layer->InitFishes();
    ASSERT_EQ(layer->GetSwimming().GetCount(), 5);
    for (int i = 0; i < 30; ++i)
        Tick(layer.get(), 0.1f);

    BeginFrame();
    layer->Render(m_renderer);
    EndFrame();
    SaveScreenshot("objects_fish.png");

    int nInside = 0;
    for (const CGFishInfo* pFish : layer->GetSwimming())
    {
        CGVector3 v;
        pFish->pFish->GetPos(v);
        if (v.x < 5 || v.x > 795)
            continue; // still entering or leaving beside the water
        ++nInside;
        const std::uint32_t rgb = Rgb(static_cast<int>(v.x), static_cast<int>(v.y));
        EXPECT_TRUE(Near(rgb, ORANGE, 8) || Near(rgb, YELLOW, 8))
            << v.x << ", " << v.y << ": " << std::hex << rgb;
    }
    EXPECT_GE(nInside, 3);
    EXPECT_EQ(LitPixels(0, 0, 799, 230), 0); // nothing above the water
}
