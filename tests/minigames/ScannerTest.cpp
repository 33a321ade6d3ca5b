// The scanner search: targets shown only inside the scan radius and faded towards its edge, the beep
// rate, one click finding every target under it and sending the OnFound events once per find, the
// completion sequence (delay, flight to the complete point, effects dying out, then the solved bits),
// the skip in each state, the object properties emptying only what they let go, its records (byte for
// byte, and a version-1 record without events), and the shade window drawn on the offscreen device
// with the active rectangle left as it was.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "MiniGameFixture.h"
#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "level/EventArray.h"
#include "level/EventEnums.h"
#include "level/LevelLogicFixture.h"
#include "minigames/GameScannerLevelObject.h"
#include "objects/ObjectDrawFixture.h"

using namespace GE20;
using LevelTest::HeldObject;

namespace
{

// A target that counts its drawings and keeps the alpha it was drawn with; a point within 10 units of
// its position hits it.
class CountingTarget : public CGLevelObject
{
public:
    explicit CountingTarget(float x, float y)
    {
        m_nFlags = m_nAvailableFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
        m_vAt.Set(x, y, 0.0f);
    }
    void GetPos(CGVector3& vOut) override { vOut = m_vAt; }
    bool HitTest(float x, float y, float* pDepth) override
    {
        if (pDepth)
            *pDepth = 0.0f;
        return std::fabs(x - m_vAt.x) <= 10.0f && std::fabs(y - m_vAt.y) <= 10.0f;
    }
    bool Render(CGERenderer*) override
    {
        ++nDrawn;
        fDrawnAlpha = GetAlpha();
        return true;
    }

    CGVector3 m_vAt;
    int nDrawn = 0;
    float fDrawnAlpha = -1.0f;
};

// A scanner at the origin (its active rectangle centred there) holding the targets, scanning.
CGGameScannerLevelObject* NewScanner(std::initializer_list<CountingTarget*> targets)
{
    auto* p = LevelTest::Create<CGGameScannerLevelObject>(EGLevObjClass_GameScanner);
    p->SetPos(0, 0, 0);
    for (CountingTarget* pTarget : targets)
    {
        p->AddObject(pTarget);
        pTarget->Release();
    }
    p->Init();
    return p;
}

class ScannerTest : public LevelTest::LevelLogicTest
{
};

TEST_F(ScannerTest, TargetsShowInsideTheRadiusFadingToItsEdge)
{
    auto* pEdge = new CountingTarget(64, 0);
    auto* pHalf = new CountingTarget(0, 32);
    auto* pFound = new CountingTarget(-100, -100);
    HeldObject<CGGameScannerLevelObject> scanner(NewScanner({pEdge, pHalf, pFound}));
    pFound->m_nUserExecFlags |= CGGameScannerLevelObject::FOUND_MARK;
    scanner->OnMouseMove(0, 0, 0);
    EXPECT_TRUE(scanner->Render(m_renderer));
    EXPECT_EQ(pEdge->nDrawn, 0) << "exactly at the radius: hidden";
    EXPECT_EQ(pHalf->nDrawn, 1);
    EXPECT_FLOAT_EQ(pHalf->fDrawnAlpha, 0.5f);
    EXPECT_EQ(pFound->nDrawn, 1);
    EXPECT_FLOAT_EQ(pFound->fDrawnAlpha, 1.0f);
    EXPECT_TRUE(scanner->Render(nullptr));
}

// The rate stays 1 while the nearest target is beyond the beep radius, jumps to 128 / 10 at distance 0
// and decays by 2.5 % of the difference an update once the pointer is away again.
TEST_F(ScannerTest, TheBeepRateFollowsTheNearestTarget)
{
    HeldObject<CGGameScannerLevelObject> scanner(NewScanner({new CountingTarget(500, 0)}));
    int nStamp = 0;
    const auto tick = [&] { scanner->OnTimeUpdate(++nStamp, 0.02f); };
    scanner->OnMouseMove(0, 0, 0);
    tick();
    EXPECT_FLOAT_EQ(scanner->GetBeepRate(), 1.0f);
    scanner->OnMouseMove(500, 0, 0);
    EXPECT_FLOAT_EQ(scanner->GetNearestDistance(), 0.0f);
    tick();
    EXPECT_FLOAT_EQ(scanner->GetBeepRate(), 12.8f);
    scanner->OnMouseMove(0, 0, 0);
    tick();
    EXPECT_FLOAT_EQ(scanner->GetBeepRate(), 12.8f - 11.8f * 0.025f);
}

// Finds send the OnFound events once each, so one click on two targets sends them twice; then the
// delay, the flight of the fly effects to the complete point and their dying out come before the
// solved bits.
TEST_F(ScannerTest, FindsSendEventsAndTheBitsComeAfterTheFlight)
{
    auto* pFirst = new CountingTarget(-50, 0);
    auto* pSecond = new CountingTarget(50, 0);
    auto* pThird = new CountingTarget(52, 0);
    CGGameScannerLevelObject* pScanner = NewScanner({pFirst, pSecond, pThird});
    m_scene->AddObject(pScanner);
    pScanner->Release();
    pScanner->m_vCompletePos = CGVector2(100, 100);
    pScanner->m_pCompletePS = GEParticle_CreateByClassID(1, m_renderer);
    pScanner->GetOnFoundEvents()->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"found", EGEventFrameAddr_ToUserHandler, EGEventHandler_ToAll));

    EXPECT_TRUE(pScanner->OnMouseLBtnDown(-50, 0, 1));
    const std::size_t nOneFind = m_handler.events.size();
    ASSERT_GT(nOneFind, 0u);
    EXPECT_EQ(pScanner->GetState(), EGScannerState_Scanning);
    EXPECT_TRUE(pScanner->OnMouseLBtnDown(51, 0, 1));
    EXPECT_EQ(m_handler.events.size(), 3 * nOneFind) << "two targets under one click: twice";
    EXPECT_TRUE(CGGameScannerLevelObject::IsFound(pThird));
    EXPECT_EQ(pScanner->GetState(), EGScannerState_PreComplete);
    // Clicks now move only the scan point.
    EXPECT_TRUE(pScanner->OnMouseLBtnDown(-50, 0, 1));
    EXPECT_EQ(m_handler.events.size(), 3 * nOneFind);

    int nStamp = 0;
    const auto runFor = [&](float fSeconds)
    {
        for (float t = 0.0f; t < fSeconds - 0.001f; t += 0.1f)
            pScanner->OnTimeUpdate(++nStamp, 0.1f);
    };
    runFor(1.5f);
    EXPECT_EQ(pScanner->GetState(), EGScannerState_Flying);
    EXPECT_FALSE(pFirst->m_nFlags & EGLevObjFlag_Visible);
    ASSERT_EQ(pScanner->GetEffects().GetCount(), 3);
    runFor(1.8f);
    // Halfway (1.8 of 3.5 s, after the first step): each fly effect's emitter on its line.
    Held<CParticleSystem> fly(pScanner->GetEffects().GetPS(0));
    EXPECT_NEAR(fly->GetPos().x, (100 - (-50)) * 1.8f / 3.5f, 0.01f);
    EXPECT_NEAR(fly->GetPos().y, 100 * 1.8f / 3.5f, 0.01f);
    EXPECT_FALSE((pScanner->m_nFlags & GEMINIGAME_SOLVED_FLAGS));
    runFor(1.8f);
    // The flight is over: the effects stop emitting and the bits wait until the last has died.
    int nTicks = 0;
    while (pScanner->GetState() != EGScannerState_Idle && nTicks++ < 1000)
    {
        EXPECT_FALSE((pScanner->m_nFlags & GEMINIGAME_SOLVED_FLAGS));
        pScanner->OnTimeUpdate(++nStamp, 0.1f);
    }
    EXPECT_EQ(pScanner->GetEffects().GetCount(), 0);
    EXPECT_EQ(pScanner->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
}

// A skip does nothing unless the game is scanning; there it finds everything without sending events.
TEST_F(ScannerTest, SkipRunsOnlyWhileScanning)
{
    HeldObject<CGGameScannerLevelObject> idle(
        LevelTest::Create<CGGameScannerLevelObject>(EGLevObjClass_GameScanner));
    auto* pSkipString = new CGCmdStringEvent();
    pSkipString->m_strCmdID.Assign(u"skip_btn");
    Held<CGEvent> skip(pSkipString);
    EXPECT_TRUE(idle->OnEvent(skip.get()));
    EXPECT_EQ(idle->GetState(), EGScannerState_Idle);

    auto* pTarget = new CountingTarget(0, 0);
    CGGameScannerLevelObject* pScanner = NewScanner({pTarget});
    m_scene->AddObject(pScanner);
    pScanner->Release();
    pScanner->GetOnFoundEvents()->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"found", EGEventFrameAddr_ToUserHandler, EGEventHandler_ToAll));
    Held<CGEvent> skipCommand(new CGCmdEvent(EGCEC_Skip));
    EXPECT_TRUE(pScanner->OnEvent(skipCommand.get()));
    EXPECT_TRUE(skipCommand->IsProcessed());
    EXPECT_TRUE(CGGameScannerLevelObject::IsFound(pTarget));
    EXPECT_EQ(pScanner->GetState(), EGScannerState_PreComplete);
    EXPECT_TRUE(m_handler.events.empty());
    EXPECT_FALSE((pScanner->m_nFlags & GEMINIGAME_SOLVED_FLAGS));
}

// An animation or the rectangle geometry set anew lets the old one go emptied (the animation cleared,
// the geometry cleaned up); the one held, set again, stays whole, and an object of another class is
// refused and leaves the held one whole.
TEST_F(ScannerTest, ObjectPropertiesEmptyOnlyWhatTheyLetGo)
{
    HeldObject<CGGameScannerLevelObject> scanner(NewScanner({}));
    const Held<CGExpSimpleGeometryR> rect(Quad(QuadGeometry::Desc(u"rect").Size(40, 40)));
    const Held<CGExpSimpleGeometryR> otherRect(Quad(QuadGeometry::Desc(u"other").Size(40, 40)));
    CEditParamValue value;
    const struct
    {
        const char16_t* name;
        const char* what;
    } animations[] = {
        {u"m_pAnimScanner", "scanner"}, {u"m_pAnimScannerBeep", "beep"}, {u"m_pAnimScannerFound", "found"}};
    for (const auto& [name, what] : animations)
    {
        SCOPED_TRACE(what);
        const Held<CGSpriteAnimation> first(AnimTest::MakeTimeline({0.1f, 0.1f}, 0));
        const Held<CGSpriteAnimation> second(AnimTest::MakeTimeline({0.1f}, 0));
        for (int i = 0; i < 2; ++i)
        {
            value.SetObject(first.get());
            EXPECT_TRUE(scanner->SetParam(name, value));
            EXPECT_EQ(first->GetFrameCount(), 2) << "set again, kept whole";
        }
        value.SetObject(rect.get());
        EXPECT_FALSE(scanner->SetParam(name, value));
        EXPECT_EQ(first->GetFrameCount(), 2) << "another class refused";
        value.SetObject(second.get());
        EXPECT_TRUE(scanner->SetParam(name, value));
        EXPECT_EQ(first->GetFrameCount(), 0) << "let go cleared";
        EXPECT_EQ(second->GetFrameCount(), 1);
    }
    for (int i = 0; i < 2; ++i)
    {
        value.SetObject(rect.get());
        EXPECT_TRUE(scanner->SetParam(u"m_pScannerRectGeom", value));
        EXPECT_NE(rect->PeekVFGR(), nullptr) << "set again, kept whole";
    }
    const Held<CGSpriteAnimation> animation(AnimTest::MakeTimeline({0.1f}, 0));
    value.SetObject(animation.get());
    EXPECT_FALSE(scanner->SetParam(u"m_pScannerRectGeom", value));
    EXPECT_EQ(scanner->m_pScannerRectGeom, rect.get());
    EXPECT_NE(rect->PeekVFGR(), nullptr) << "another class refused";
    value.SetObject(otherRect.get());
    EXPECT_TRUE(scanner->SetParam(u"m_pScannerRectGeom", value));
    EXPECT_EQ(rect->PeekVFGR(), nullptr) << "let go cleaned up";
    EXPECT_NE(otherRect->PeekVFGR(), nullptr);
}

// A record without animations, geometry or particle systems (each presence word 0) read into a scanner
// leaves those it holds.
TEST_F(ScannerTest, ARecordLackingItsEffectsLeavesThoseHeld)
{
    HeldObject<CGGameScannerLevelObject> plain(NewScanner({}));
    const std::string bytes = Save(plain.get());
    HeldObject<CGGameScannerLevelObject> scanner(NewScanner({}));
    const Held<CGSpriteAnimation> animation(AnimTest::MakeTimeline({0.1f}, 0));
    const Held<CGExpSimpleGeometryR> rect(Quad(QuadGeometry::Desc(u"rect").Size(40, 40)));
    const Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_General, m_renderer));
    scanner->m_pAnimScanner = GERef_Get(animation.get());
    scanner->m_pScannerRectGeom = GERef_Get(rect.get());
    scanner->m_pFoundPS = GERef_Get(system.get());

    CGFile file;
    OpenBytes(file, bytes);
    std::int32_t nClassID = 0;
    ASSERT_TRUE(GERecord_ReadInt(file, nClassID));
    ASSERT_TRUE(scanner->LoadBinary(file, m_renderer, nullptr));
    EXPECT_EQ(scanner->m_pAnimScanner, animation.get());
    EXPECT_EQ(animation->GetFrameCount(), 1);
    EXPECT_EQ(scanner->m_pScannerRectGeom, rect.get());
    EXPECT_EQ(scanner->m_pFoundPS, system.get());
}

// The found sound is a String row: a file-name value is not one and goes to the container.
TEST_F(ScannerTest, TheFoundSoundTakesOnlyAString)
{
    HeldObject<CGGameScannerLevelObject> scanner(NewScanner({}));
    CEditParamValue value;
    value.SetString(u"found.wav");
    EXPECT_TRUE(scanner->SetParam(u"m_strSndFilename", value));
    value.SetFileName(u"other.wav", nullptr, 0);
    EXPECT_FALSE(scanner->SetParam(u"m_strSndFilename", value));
    EXPECT_EQ(std::u16string(scanner->m_strSndFilename.GetText()), u"found.wav");
    ASSERT_TRUE(scanner->GetParam(u"m_strSndFilename", value));
    EXPECT_EQ(value.m_nType, EGParamType_String);
}

TEST_F(ScannerTest, RecordsKeepTheSearchAndOldOnesTheirEmptyEvents)
{
    HeldObject<CGGameScannerLevelObject> scanner(
        LevelTest::Create<CGGameScannerLevelObject>(EGLevObjClass_GameScanner));
    for (float x : {-40.0f, 40.0f})
    {
        Held<CGLevelObject> target(GELevel_CreateLevelObject(EGLevObjClass_ActiveRect));
        target->SetPos(x, 0, 0);
        scanner->AddObject(target.get());
    }
    scanner->Init();
    Held<CGLevelObject> first(scanner->GetObject(0));
    first->m_nUserExecFlags |= CGGameScannerLevelObject::FOUND_MARK;
    scanner->m_blShadePlaneEnable = true;
    scanner->m_vShadePlaneColor = 0x80000040u;
    scanner->m_pFoundPS = GEParticle_CreateByClassID(1, m_renderer);
    scanner->GetOnFoundEvents()->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"found", EGEventFrameAddr_ToUserHandler, EGEventHandler_ToAll));
    const std::string bytes = Save(scanner.get());
    bool blLoaded = false;
    HeldObject<CGGameScannerLevelObject> back(LoadAs<CGGameScannerLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), bytes);
    EXPECT_EQ(back->GetState(), EGScannerState_Scanning);
    Held<CGLevelObject> firstBack(back->GetObject(0));
    EXPECT_TRUE(CGGameScannerLevelObject::IsFound(firstBack.get()));
    EXPECT_EQ(back->GetOnFoundEvents()->m_arrEvents.GetCount(), 1);

    // Version 1: the block ends after the particle systems' presence words, without events.
    HeldObject<CGGameScannerLevelObject> plain(
        LevelTest::Create<CGGameScannerLevelObject>(EGLevObjClass_GameScanner));
    plain->GetOnFoundEvents()->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"found", EGEventFrameAddr_ToUserHandler, EGEventHandler_ToAll));
    const std::string v2 = Save(plain.get());
    const std::string events = WriteWith([&](CGFile& f) { return plain->GetOnFoundEvents()->SaveBinary(f); });
    // Version, rect, four floats, state, colour, byte, point, empty name, seven presence words.
    const std::size_t nBlock = 4 + 20 + 16 + 4 + 4 + 1 + 8 + 4 + 7 * 4;
    const std::size_t nTail = 4 + events.size();
    ASSERT_GT(v2.size(), nBlock + nTail);
    std::string v1 = v2.substr(0, v2.size() - nTail);
    v1.replace(v1.size() - nBlock, 4, std::string("\x01\0\0\0", 4));
    HeldObject<CGGameScannerLevelObject> old(LoadAs<CGGameScannerLevelObject>(v1, &blLoaded));
    EXPECT_TRUE(blLoaded);
    ASSERT_NE(old->GetOnFoundEvents(), nullptr);
    EXPECT_EQ(old->GetOnFoundEvents()->m_arrEvents.GetCount(), 0);
}

// The active rectangle is relative to the position, off-centre too: the world rectangle (where a hint
// marker goes) and the rectangle a click hits are the same one, moved by the holder's world position.
TEST_F(ScannerTest, AnOffCentreActiveRectangleLiesWhereItIsPlaced)
{
    const struct
    {
        const char* what;
        float holderX, holderY;
    } cases[] = {{"in a frame", 0, 0}, {"in a container", 10, 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGContainerLevelObject> holder(
            LevelTest::Create<CGContainerLevelObject>(EGLevObjClass_Container));
        holder->SetPos(c.holderX, c.holderY, 0);
        HeldObject<CGGameScannerLevelObject> scanner(NewScanner({}));
        scanner->m_rcActiveRect = CGRect(100, 100, 356, 356, 0);
        if (c.holderX != 0)
            holder->AddObject(scanner.get());
        CGRect local, world;
        ASSERT_TRUE(scanner->GetRect(&local, false));
        ASSERT_TRUE(scanner->GetRect(&world, true));
        EXPECT_EQ(local.left, 100.0f);
        EXPECT_EQ(local.bottom, 356.0f);
        EXPECT_EQ(world.left, 100.0f + c.holderX);
        EXPECT_EQ(world.top, 100.0f + c.holderY);
        EXPECT_EQ(world.right, 356.0f + c.holderX);
        EXPECT_EQ(world.bottom, 356.0f + c.holderY);
        // The game's own origin is the rectangle's centre.
        CGVector3 vOrigin;
        scanner->GetWorldPos(vOrigin);
        EXPECT_EQ(vOrigin.x, 228.0f + c.holderX);
        EXPECT_TRUE(scanner->HitTest(101, 101, nullptr));
        EXPECT_FALSE(scanner->HitTest(99, 228, nullptr));
        if (c.holderX != 0)
            holder->RemoveObject(scanner.get());
    }
}

class ScannerDrawTest : public ObjectDraw::DrawTest
{
};

// The shade covers the active rectangle but a 250-unit window around the scanner; the rectangle keeps
// its own z for saves and bounds.
TEST_F(ScannerDrawTest, TheShadeLeavesAWindowAroundTheScanner)
{
    HeldObject<CGGameScannerLevelObject> scanner(
        LevelTest::Create<CGGameScannerLevelObject>(EGLevObjClass_GameScanner));
    scanner->SetPos(400, 300, 0);
    scanner->m_rcActiveRect = CGRect(-300, -200, 300, 200, 0);
    scanner->m_blShadePlaneEnable = true;
    scanner->m_vShadePlaneColor = 0xFF2040A0u;
    scanner->Init();
    scanner->OnMouseMove(400, 300, 0);
    BeginFrame();
    EXPECT_TRUE(scanner->Render(m_renderer));
    EndFrame();
    SaveScreenshot("minigame_scanner_shade.png");
    EXPECT_FLOAT_EQ(scanner->m_rcActiveRect.z, 0.0f);
    CGRect rc;
    ASSERT_TRUE(scanner->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(rc.z, 0.0f);
    // The window spans 275..525 and 175..425: shade just outside each edge, none just inside.
    const std::uint32_t shade = 0x2040A0;
    for (const auto& [xOut, yOut, xIn, yIn] : {std::array<int, 4>{270, 300, 280, 300},
                                               {530, 300, 520, 300},
                                               {400, 170, 400, 180},
                                               {400, 430, 400, 420}})
    {
        SCOPED_TRACE(testing::Message() << xOut << ", " << yOut);
        EXPECT_TRUE(MaterialTest::Near(Rgb(xOut, yOut), shade));
        EXPECT_TRUE(MaterialTest::Near(Rgb(xIn, yIn), ObjectDraw::BLACK));
    }
    EXPECT_TRUE(MaterialTest::Near(Rgb(95, 95), ObjectDraw::BLACK)) << "outside the active rectangle";
    EXPECT_TRUE(MaterialTest::Near(Rgb(110, 110), shade));
}

} // namespace
