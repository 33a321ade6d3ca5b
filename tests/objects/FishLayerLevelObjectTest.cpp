// The fish layer without a device, with seeded random draws: target and wanted counts, launches,
// feeding, chasing away, pointing and clicking, the fish's own updates, the property list and records.

#include <climits>
#include <cmath>
#include <vector>

#include "core/EditParamValue.h"
#include "level/CmdStringEvent.h"
#include "level/LevelTestFixture.h"
#include "objects/FishLayerLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Each test fish's quad size; the launch checks use half of it, so a fish entering from the left
// starts at -20 - 10 = -30 and one from the right at 800 + 20 + 10 = 830.
constexpr float FISH_W = 40.0f, FISH_H = 20.0f;

// A 40 x 20 picture that records the time steps of the updates it accepted.
class CRecordingFish : public CGStaticLevelObject
{
public:
    // Counts only updates that the base class reports as not already done (a zero return), so the
    // size of m_steps is the number of updates the fish accepted.
    int OnTimeUpdate(int nStamp, float fDt) override
    {
        const int nDone = CGStaticLevelObject::OnTimeUpdate(nStamp, fDt);
        if (!nDone)
            m_steps.push_back(fDt);
        return nDone;
    }
    // The time steps of the accepted updates; the animation test reads them to tell a speed-scaled
    // step (0.05) from the layer's raw step (0.1).
    std::vector<float> m_steps;
};

class FishLayerTest : public LevelObjectTest
{
protected:
    // A layer over the water (0, 0) - (800, 400) with n fish, its school launched with the seed.
    CGFishLayerLevelObject* Layer(int nFish, unsigned seed = 1)
    {
        // The layer is given a fixed 800 by 400 water rectangle, so every position check below can
        // use those edges.
        auto* p = new CGFishLayerLevelObject();
        p->m_rcGame = CGRect(0.0f, 0.0f, 800.0f, 400.0f, 0.0f);
        for (int i = 0; i < nFish; ++i)
        {
            auto* pFish = new CRecordingFish();
            pFish->m_pGeometry = Quad(QuadGeometry::Desc(u"fish").Size(FISH_W, FISH_H));
            p->AddObject(pFish);
            // The fixture drops its own reference once the layer has taken the fish; from here on
            // the fish are reached through the layer only.
            pFish->Release();
        }
        // Seeding just before InitFishes makes the launch draw the same random numbers for the
        // same seed, so a test's school repeats from run to run.
        WinSrand(seed);
        p->InitFishes();
        return p;
    }
    // The stamp is raised before every update, so no two ticks share a stamp.
    void Tick(CGLevelObject* p, float fDt) { p->OnTimeUpdate(++m_nStamp, fDt); }
    static CGVector3 PosOf(const CGFishInfo* pFish)
    {
        CGVector3 v;
        pFish->pFish->GetPos(v);
        return v;
    }
    static float ScaleXOf(const CGFishInfo* pFish)
    {
        CGVector3 v;
        pFish->pFish->GetScale(v);
        return v.x;
    }
    static bool Command(CGLevelObject* p, const char16_t* pszWord)
    {
        Held<CGCmdStringEvent> event(new CGCmdStringEvent());
        event->m_strCmdID.Assign(pszWord);
        p->OnEvent(event.get());
        return event->IsProcessed();
    }

    int m_nStamp = 0;
};

} // namespace

TEST_F(FishLayerTest, TheDefaultCountsAlwaysTargetThree)
{
    // With the default counts, every seed from 1 to 40 gives a target of 3: five fish split into
    // three swimming and two waiting in the pool.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        HeldObject<CGFishLayerLevelObject> layer(Layer(5, seed));
        ASSERT_EQ(layer->GetTargetCount(), 3) << seed;
        EXPECT_EQ(layer->GetSwimming().GetCount(), 3);
        EXPECT_EQ(layer->GetPool().GetCount(), 2);
    }
    HeldObject<CGFishLayerLevelObject> empty(Layer(0));
    EXPECT_EQ(empty->GetSwimming().GetCount(), 0);
}

// Counts and depths from a record may lie at the ends of the int range or far beyond it: the target,
// the wanted count and the depth order stay ints at those ends instead of overflowing.
TEST_F(FishLayerTest, CountsAndDepthsAtTheEndsOfTheRangeStayInts)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(3));
    // A target of INT_MAX launches only as many fish as the pool holds, here 3.
    layer->m_nMinFishCount = layer->m_nMaxFishCount = INT_MAX;
    layer->InitFishes();
    EXPECT_EQ(layer->GetTargetCount(), INT_MAX);
    EXPECT_EQ(layer->GetSwimming().GetCount(), 3) << "as many as the pool holds";
    layer->m_fTimeFactor = 1.0f;
    Tick(layer.get(), 1.5707964f); // the top of the wave: 1.9 times the target
    EXPECT_EQ(layer->GetWantedCount(), INT_MAX);
    CGLevelObject* pFar = layer->GetSwimming().GetAt(2)->pFish;
    // A depth of 1e30 makes this fish the farthest by far, so the re-sort that feed triggers must
    // put it first.
    pFar->SetPos(0.0f, 100.0f, 1e30f);
    Command(layer.get(), u"feed"); // sorts the school again
    EXPECT_EQ(layer->GetSwimming().GetAt(0)->pFish, pFar) << "the farthest is drawn first";
}

TEST_F(FishLayerTest, LaunchedFishEnterBesideTheWaterFacingTheirWayFarthestFirst)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(8, 7));
    layer->m_nMinFishCount = layer->m_nMaxFishCount = 8;
    layer->InitFishes();
    const CGFishInfoArray& swimming = layer->GetSwimming();
    ASSERT_EQ(swimming.GetCount(), 8);
    // Indexed by blFromLeft: slot 0 for fish coming from the right and slot 1 for those from the
    // left; with seed 7 both sides must occur.
    bool blBothSides[2] = {false, false};
    for (int i = 0; i < swimming.GetCount(); ++i)
    {
        const CGFishInfo* pFish = swimming.GetAt(i);
        const CGVector3 v = PosOf(pFish);
        const bool blFromLeft = pFish->vDirection.x > 0.0f;
        blBothSides[blFromLeft] = true;
        EXPECT_FLOAT_EQ(v.x, blFromLeft ? -FISH_W / 2 - 10 : 800 + FISH_W / 2 + 10);
        EXPECT_FLOAT_EQ(ScaleXOf(pFish), blFromLeft ? -1.0f : 1.0f); // mirrored when heading right
        // The fish stays fully inside the water, with y between 10 and 390.
        EXPECT_GE(v.y, FISH_H / 2);
        EXPECT_LE(v.y, 400 - FISH_H / 2);
        EXPECT_GE(pFish->fSpeed, 15.0f);
        EXPECT_LT(pFish->fSpeed, 95.0f);
        EXPECT_LT(pFish->fAccel, 5.0f);
        if (i > 0)
        {
            // Each z may exceed the previous one by at most 0.01, so depths fall along the list
            // and the farthest fish comes first.
            EXPECT_GT(PosOf(swimming.GetAt(i - 1)).z - v.z, -0.01f);
        }
    }
    EXPECT_TRUE(blBothSides[0] && blBothSides[1]);
}

// Where a fish was and at what scale it was left (a loaded fish keeps the scale of its last launch)
// change nothing of its launch: it is launched as one at home at its own scale.
TEST_F(FishLayerTest, AFishIsLaunchedAsOneAtHomeWhereverAndHoweverLargeItWasLeft)
{
    const struct
    {
        const char* name;
        float y;
        float scale;
    } cases[] = {
        {"at home", 0.0f, 1.0f},
        // So far off that rounding swallows the fish's height in its rectangle.
        {"far away", 1e35f, 1.0f},
        {"left at another scale", 0.0f, 2.5f},
    };
    std::vector<CGVector3> home;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGFishLayerLevelObject> layer(Layer(3));
        // Every case uses the same scale factor and seed, so the cases differ only in where the
        // fish were left and at what scale.
        layer->m_fScaleFactor = 0.5f;
        for (int i = 0; i < layer->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> fish(layer->GetObject(i));
            fish->SetPos(0.0f, c.y, 0.0f);
            fish->SetScale(c.scale, c.scale, c.scale);
        }
        WinSrand(4);
        layer->InitFishes();
        std::vector<CGVector3> launched;
        for (const CGFishInfo* pFish : layer->GetSwimming())
            launched.push_back(PosOf(pFish));
        // The first case's launch positions become the reference that the other cases must equal
        // exactly.
        if (home.empty())
            home = launched;
        EXPECT_EQ(launched, home);
    }
}

TEST_F(FishLayerTest, TheCountWaveAsksForMoreAndFewerFish)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(8));
    EXPECT_EQ(layer->GetWantedCount(), 2); // trunc(0.9 x 3) at phase 0
    for (int i = 0; i < 5; ++i)
        Tick(layer.get(), 0.5f); // the first top-up at 2.5 s: phase 0.625
    EXPECT_EQ(layer->GetWantedCount(), 4);
    EXPECT_EQ(layer->GetSwimming().GetCount(), 4);

    const struct
    {
        float phase;
        int wanted;
    } cases[] = {{0.5f, 4}, {1.5707964f, 5}, {4.712389f, 0}};
    for (const auto& c : cases)
    {
        HeldObject<CGFishLayerLevelObject> wave(Layer(8));
        wave->m_fTimeFactor = 1.0f;
        // A period of 1000 s keeps the single tick from reaching a top-up, so only the wanted
        // count is measured.
        wave->m_fUpdatePriod = 1000.0f;
        Tick(wave.get(), c.phase);
        EXPECT_EQ(wave->GetWantedCount(), c.wanted) << c.phase;
    }
    // Near the bottom of the wave nothing is launched, and nobody is taken out.
    HeldObject<CGFishLayerLevelObject> low(Layer(8));
    low->m_fTimeFactor = 1.0f;
    // A period of 4.7 s lies just under the 4.712389 s step, so this tick does reach a top-up,
    // right where the wanted count is 0.
    low->m_fUpdatePriod = 4.7f;
    Tick(low.get(), 4.712389f);
    EXPECT_EQ(low->GetSwimming().GetCount(), 3);
}

TEST_F(FishLayerTest, FeedLaunchesAsManyAgainAndOtherWordsChangeNothing)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(5));
    ASSERT_EQ(layer->GetSwimming().GetCount(), 3);
    EXPECT_TRUE(Command(layer.get(), u"hello"));
    EXPECT_EQ(layer->GetSwimming().GetCount(), 3);
    // Command passes the null on to Assign, so the event carries no text at all.
    EXPECT_TRUE(Command(layer.get(), nullptr)) << "a command string never given text";
    EXPECT_EQ(layer->GetSwimming().GetCount(), 3);
    EXPECT_TRUE(Command(layer.get(), u"feed"));
    // Feed asks for as many again as are swimming (3), but the pool holds only 2, so 5 swim and
    // the pool is empty.
    EXPECT_EQ(layer->GetSwimming().GetCount(), 5);
    EXPECT_EQ(layer->GetPool().GetCount(), 0);
    EXPECT_TRUE(Command(layer.get(), u"feed"));
    EXPECT_EQ(layer->GetSwimming().GetCount(), 5);
}

TEST_F(FishLayerTest, FishThatCrossedReturnToThePool)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(3));
    // The long period stops any relaunch; 100 s at a launch speed of at least 15 covers more than
    // the 860 between the two entry lines.
    layer->m_fUpdatePriod = 1000.0f;
    for (int i = 0; i < 100; ++i)
        Tick(layer.get(), 1.0f);
    EXPECT_EQ(layer->GetSwimming().GetCount(), 0);
    EXPECT_EQ(layer->GetPool().GetCount(), 3);
}

TEST_F(FishLayerTest, GoAwayTurnsOnlyTheFishHeadingForTheSceneLine)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(5));
    const CGFishInfoArray& swimming = layer->GetSwimming();
    CGFishInfo* pAway = swimming.GetAt(0);
    CGFishInfo* pToward = swimming.GetAt(1);
    for (CGFishInfo* pFish : {pAway, pToward})
    {
        // Both fish get the same heading, mirroring, speed and acceleration, so only their x
        // positions decide which one is turned.
        pFish->vDirection.Set(1.0f, 0.0f, 0.0f);
        pFish->pFish->SetScale(-1.0f, 1.0f, 1.0f);
        pFish->fSpeed = 20.0f;
        pFish->fAccel = 1.0f;
    }
    pAway->pFish->SetPos(500.0f, 100.0f, 0.5f);
    pToward->pFish->SetPos(100.0f, 100.0f, 0.5f);
    EXPECT_TRUE(Command(layer.get(), u"go_away"));
    EXPECT_FLOAT_EQ(pAway->vDirection.x, 1.0f);
    EXPECT_FLOAT_EQ(ScaleXOf(pAway), -1.0f);
    EXPECT_FLOAT_EQ(pToward->vDirection.x, -1.0f);
    EXPECT_FLOAT_EQ(ScaleXOf(pToward), 1.0f);
    // The boost reaches both fish, turned or not: +560 speed and +60 acceleration for each
    // go_away.
    EXPECT_FLOAT_EQ(pAway->fSpeed, 20.0f + 7 * 80.0f);
    EXPECT_FLOAT_EQ(pToward->fAccel, 1.0f + 12 * 5.0f);
    Command(layer.get(), u"go_away");
    // A second go_away adds the same boost again instead of replacing it.
    EXPECT_FLOAT_EQ(pAway->fSpeed, 20.0f + 14 * 80.0f);
}

TEST_F(FishLayerTest, AClickOnAFishTurnsItAndIsConsumed)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(5));
    CGFishInfo* pFish = layer->GetSwimming().GetAt(0);
    // The click at (310, 205) lies within 20 and 10 of this position, which is half the fish's 40
    // by 20 size.
    pFish->pFish->SetPos(300.0f, 200.0f, 0.5f);
    const float fDirection = pFish->vDirection.x;
    const float fScale = ScaleXOf(pFish);

    EXPECT_TRUE(layer->OnMouseLBtnDown(310.0f, 205.0f, 0));
    EXPECT_FLOAT_EQ(pFish->vDirection.x, -fDirection);
    EXPECT_FLOAT_EQ(ScaleXOf(pFish), -fScale);
    EXPECT_TRUE(layer->IsClickConsumed());
    // Reading the consumed flag clears it, so a second read right after gives false.
    EXPECT_FALSE(layer->IsClickConsumed());

    EXPECT_FALSE(layer->OnMouseLBtnDown(600.0f, 100.0f, 0)); // open water
    EXPECT_FALSE(layer->IsClickConsumed());
    float fDepth = 1.0f;
    // Open water still counts as a hit, at depth 0; y = 401 lies below the 400-high water and
    // misses.
    EXPECT_TRUE(layer->HitTest(600.0f, 100.0f, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 0.0f);
    EXPECT_FALSE(layer->HitTest(600.0f, 401.0f, &fDepth));
}

TEST_F(FishLayerTest, PointingSpeedsUpTheNearestFishOnly)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(5));
    CGFishInfo* pFar = layer->GetSwimming().GetAt(0);
    CGFishInfo* pNear = layer->GetSwimming().GetAt(1);
    pFar->pFish->SetPos(300.0f, 200.0f, 0.7f);
    // Both fish cover the pointer at (302, 200); the one at z 0.2 counts as nearer than the one at
    // 0.7, matching the far-first sorting above.
    pNear->pFish->SetPos(305.0f, 200.0f, 0.2f);
    const float fFarSpeed = pFar->fSpeed, fNearSpeed = pNear->fSpeed, fNearAccel = pNear->fAccel;
    EXPECT_TRUE(layer->OnMouseMove(302.0f, 200.0f, 0));
    EXPECT_FLOAT_EQ(pFar->fSpeed, fFarSpeed);
    EXPECT_FLOAT_EQ(pNear->fSpeed, fNearSpeed + 15.0f);
    EXPECT_FLOAT_EQ(pNear->fAccel, fNearAccel + 5.0f);
    // Pointing at empty water touches no fish and is not taken.
    EXPECT_FALSE(layer->OnMouseMove(600.0f, 100.0f, 0));
}

TEST_F(FishLayerTest, FishAnimateAtASpeedScaledRateUnlessTheyWantUpdatesOfTheirOwn)
{
    const struct
    {
        float speedOne;
        bool wantTU;
        int calls;
        bool scaled;
    } cases[] = {
        {0.0f, false, 0, false}, {140.0f, false, 1, true}, {0.0f, true, 1, false}, {140.0f, true, 1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speedOne << " " << c.wantTU);
        HeldObject<CGFishLayerLevelObject> layer(Layer(1));
        layer->m_nMinFishCount = layer->m_nMaxFishCount = 1;
        layer->m_fFishSpeedOne = c.speedOne;
        layer->InitFishes();
        CGFishInfo* pInfo = layer->GetSwimming().GetAt(0);
        ASSERT_NE(pInfo, nullptr);
        auto* pFish = static_cast<CRecordingFish*>(pInfo->pFish);
        if (c.wantTU)
            pFish->m_nFlags |= EGLevObjFlag_WantTU;
        // Fixing the speed at 70 and the acceleration at 0 makes the scale exactly 0.5 for the 140
        // case.
        pInfo->fSpeed = 70.0f;
        pInfo->fAccel = 0.0f;
        Tick(layer.get(), 0.1f);
        ASSERT_EQ(static_cast<int>(pFish->m_steps.size()), c.calls);
        if (c.calls)
        {
            EXPECT_FLOAT_EQ(pFish->m_steps[0], c.scaled ? 0.05f : 0.1f);
        }
    }
}

TEST_F(FishLayerTest, PropertiesActOnLaterLaunches)
{
    HeldObject<CGFishLayerLevelObject> layer(Layer(6));
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    EXPECT_EQ(layer->GetParamCount(), container->GetParamCount() + 14);
    CEditParamValue value;
    // The rectangle's fifth value becomes the layer's depth.
    value.SetRect(CGRect(10.0f, 20.0f, 30.0f, 40.0f, 0.5f));
    EXPECT_TRUE(layer->SetParam(u"m_rcGame", value));
    EXPECT_FLOAT_EQ(layer->GetDepth(), 0.5f);
    value.SetFloat(5.0f);
    // A float value does not fit an int property and is refused.
    EXPECT_FALSE(layer->SetParam(u"m_nMinFishCount", value));
    value.SetInt(5);
    EXPECT_TRUE(layer->SetParam(u"m_nMinFishCount", value));
    layer->m_nMaxFishCount = 6;
    // Changing the counts does not relaunch; the school launched earlier stays at 3.
    EXPECT_EQ(layer->GetSwimming().GetCount(), 3); // nothing restarted
    value.SetString(u"any");
    // Setting m_btnInit with any value relaunches the school under the new counts.
    EXPECT_TRUE(layer->SetParam(u"m_btnInit", value));
    EXPECT_EQ(layer->GetSwimming().GetCount(), 5);
    EXPECT_TRUE(layer->GetParam(u"m_btnInit", value));
    // Read back, the button property is a bool set to true.
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    EXPECT_TRUE(value.m_blValue);
    EXPECT_EQ(layer->Clone(), nullptr);
}

TEST_F(FishLayerTest, RecordsKeepTheSettingsButNotTheSchool)
{
    // The block after the container's record: version, rectangle, two counts and eight floats.
    constexpr std::size_t BLOCK_BYTES = 4 + 20 + 8 + 32;
    HeldObject<CGFishLayerLevelObject> layer(Layer(4));
    layer->m_nMinFishCount = 2;
    layer->m_nMaxFishCount = 3;
    layer->m_fScaleFactor = 0.5f;
    layer->m_fFishSpeedOne = 90.0f;
    const std::string bytes = Save(layer.get());

    // A load launches a fresh school, which moves the children; with the same seed the same one.
    std::string again[2];
    for (std::string& out : again)
    {
        // The same seed before both loads gives identical launches, and so identical records. Only
        // the final settings block is compared with the original, since loading moves the
        // children.
        WinSrand(9);
        bool blLoaded = false;
        HeldObject<CGFishLayerLevelObject> loaded(LoadAs<CGFishLayerLevelObject>(bytes, &blLoaded));
        ASSERT_TRUE(blLoaded);
        EXPECT_EQ(loaded->GetObjectCount(), 4);
        EXPECT_EQ(loaded->GetSwimming().GetCount(), 2);
        // A mirrored fish has a negative x scale, so only its size is compared with the 0.5 scale
        // factor.
        EXPECT_FLOAT_EQ(std::fabs(ScaleXOf(loaded->GetSwimming().GetAt(0))), 0.5f);
        out = Save(loaded.get());
    }
    EXPECT_EQ(again[0], again[1]);
    ASSERT_EQ(again[0].size(), bytes.size());
    EXPECT_EQ(again[0].substr(bytes.size() - BLOCK_BYTES), bytes.substr(bytes.size() - BLOCK_BYTES));

    // Without fish the whole record comes back byte for byte.
    HeldObject<CGFishLayerLevelObject> empty(Layer(0));
    empty->m_fTimeFactor = 0.75f;
    const std::string bare = Save(empty.get());
    HeldObject<CGLevelObject> bareLoaded(Load(bare));
    EXPECT_EQ(Save(bareLoaded.get()), bare);

    // Cutting 1 or 30 bytes leaves the 64-byte settings block incomplete, and each load must
    // report failure.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 30})
    {
        bool blCut = true;
        HeldObject<CGLevelObject> shortened(Load(bytes.substr(0, cut), &blCut));
        EXPECT_FALSE(blCut) << cut;
    }
}
