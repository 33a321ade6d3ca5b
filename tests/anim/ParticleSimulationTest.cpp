// Seeded simulations of the particle kinds, their expected values worked out by hand from the birth and
// update rules: emission cycles and pre-simulation of the base, the draw order of a birth (checked
// against the known start of the random sequence), motion, growth, fading, the three-point curves,
// the colour line, deaths by age, size and clip, life cycles and the alive flag.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ParticleTestFixture.h"
#include "RecordingParticleSystem.h"

using namespace GE20;
using ParticleTest::CRecordingParticleSystem;
using ParticleTest::ParticleRecordTest;
using ParticleTest::S;
using ParticleTest::U;

namespace
{

// Births without randomness: at the emitter, with the mean velocity and acceleration, no spin.
void Steady(CGEmitterParams& e, int nCount)
{
    e.m_nParticlesCount = nCount;
    e.m_rcBornArea = CGRect(0, 0, 0, 0);
    e.m_vInitVelocityDisp = CGVector3();
    e.m_vInitAccelDisp = CGVector3();
    e.m_fInitAngelVelocity = 0.0f;
}

template <class TSystem> int CountAlive(TSystem& ps)
{
    int n = 0;
    for (int i = 0; i < ps.GetParticleCount(); ++i)
        n += ps.GetParticle(i)->nState == EGParticleLife_Alive ? 1 : 0;
    return n;
}

} // namespace

// ---- Base ----

TEST_F(ParticleRecordTest, EmissionCyclesDrawTheDelayThenTheCount)
{
    CRecordingParticleSystem ps(7);
    ps.StartEmissionCycle();
    EXPECT_EQ(ps.GetEmissionDelayLeft(), -1.0f); // the defaults: no wait, no limit
    EXPECT_EQ(ps.GetBornLeft(), -1);

    // From draw 2 of the seeded sequence: delay 0.5 + 1 x 6334 / 32768, count trunc(2 + 3 x 26500 /
    // 32768) = 4; then trunc(2 + 3 x 15724 / 32768) = 3: the maximum 5 is reached only when min equals
    // max.
    ps.SetBornCounts(2, 5);
    ps.SetEmissionDelay({0.5f, 1.5f});
    ps.StartEmissionCycle();
    EXPECT_EQ(ps.GetEmissionDelayLeft(), 0.5f + 1.0f * U(2));
    EXPECT_EQ(ps.GetBornLeft(), 4);
    ps.StartEmissionCycle();
    EXPECT_EQ(ps.GetBornLeft(), 3);

    // Limits whose difference does not fit in 32 bits wrap round as the record's integers do, and the
    // count stays within the int32 range.
    ps.SetBornCounts(INT_MIN, INT_MAX);
    ps.StartEmissionCycle();
    EXPECT_EQ(ps.GetBornLeft(), INT_MIN);
    ps.SetBornCounts(INT_MAX, INT_MIN);
    ps.StartEmissionCycle();
    EXPECT_EQ(ps.GetBornLeft(), INT_MAX);
}

TEST_F(ParticleRecordTest, ResetPreSimulatesAQuarterOfTheForcedTime)
{
    // A pre-simulation runs whole up to ten million particle updates (a step of an empty pool counts
    // one); beyond that it runs the steps that many updates hold.
    const struct
    {
        float forced;
        int particles;
        std::size_t steps;
    } cases[] = {
        {0.1f, 0, 2},          {1.0f, 0, 25},       {0.0f, 0, 0},
        {-3.0f, 0, 0},         {NAN, 0, 0},         {1000.0f, 0, 25000},
        {400.0f, 200, 10000},  {1.0f, 100000, 25},  {4000.0f, 100, 100000},
        {400.0f, 100000, 100}, {1e30f, 3, 3333333}, {1e30f, 0, 10000000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.forced << " s, " << c.particles << " particles");
        CRecordingParticleSystem ps(7);
        ps.particles = c.particles;
        ps.SetOnResetForceTime(c.forced);
        ps.Reset();
        EXPECT_TRUE(ps.IsAlive());
        ASSERT_EQ(ps.steps.size(), c.steps);
        for (float dt : ps.steps)
            ASSERT_EQ(dt, 0.01f);
    }
    EXPECT_TRUE(
        Logged("CParticleSystem::Reset() ->> forced time 400 s over 100000 particles is cut to 100 steps"));
    EXPECT_TRUE(
        Logged("CParticleSystem::Reset() ->> forced time 1e+30 s over 0 particles is cut to 10000000 steps"));
    EXPECT_FALSE(
        Logged("CParticleSystem::Reset() ->> forced time 4000 s over 100 particles is cut to 100000 steps"));
}

TEST_F(ParticleRecordTest, UpdateStepsRunsEveryStep)
{
    CRecordingParticleSystem ps(7, 0); // dead from the start: every update answers true
    EXPECT_TRUE(ps.UpdateSteps(3, 0.0f));
    EXPECT_EQ(ps.steps, (std::vector<float>{0.1f, 0.1f, 0.1f}));
    ps.steps.clear();
    EXPECT_TRUE(ps.UpdateSteps(0, 0.5f));
    EXPECT_TRUE(ps.steps.empty());
    ps.lives = INT_MAX; // every update answers false now
    EXPECT_FALSE(ps.UpdateSteps(2, -0.00002f));
    EXPECT_EQ(ps.steps, (std::vector<float>{-0.00002f, -0.00002f}));
}

// ---- General kind ----

// Seeded from 1, one particle with the default spread: Reset draws a queued birth (17 draws, the wait
// last) and the emission cycle (2 draws); the first Update then bears it with draws 19 to 35 in the
// order tile, x, y, three velocity spreads, three acceleration spreads, angle, spin, growth speed,
// growth acceleration (spread, then share), start size, maximum size, life time.
TEST_F(ParticleRecordTest, GeneralBirthDrawsInOrder)
{
    auto* ps = Create<CGeneralParticleSystem>();
    ps->GetParams().m_nParticlesCount = 1;
    ps->SetPos(CGVector3(400, 300, 0.5f));
    ps->Reset();
    EXPECT_EQ(ps->GetParticle(0)->nState, EGParticleLife_Queued);
    EXPECT_EQ(ps->GetParticle(0)->fTimeLimit, 0.0f);
    EXPECT_FALSE(ps->Update(0.01f));

    const CGeneralParticle& p = *ps->GetParticle(0);
    EXPECT_EQ(p.nState, EGParticleLife_Alive);
    EXPECT_EQ(p.vPos, CGVector3(400 + (-8 + 16 * U(20)), 300 + (-8 + 16 * U(21)), 0.5f));
    EXPECT_EQ(p.vVelocity, CGVector3(80 * S(22), 80 * S(23), 0));
    EXPECT_EQ(p.vAccel, CGVector3(16 + 8 * S(25), 16 + 8 * S(26), 0));
    EXPECT_EQ(p.fAngle, U(28) * 6.2831855f);
    EXPECT_EQ(p.fAngleVelocity, 12 * S(29));
    EXPECT_EQ(p.fSizeVelocity, 48 + 16 * S(30));
    EXPECT_EQ(p.fSizeAccel, (8 + 4 * S(31)) * U(32));
    EXPECT_EQ(p.fSize, 10 + 2 * U(33));
    EXPECT_EQ(p.fStartSize, p.fSize);
    EXPECT_EQ(p.fMaxSize, 32.0f);
    EXPECT_EQ(p.fTimeLimit, 7 + 9 * U(35));
    EXPECT_EQ(p.fAge, 0.0f);
    EXPECT_EQ(p.dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(p.uv, (SGTexRect{0, 1, 0, 1}));
    ps->Release();
}

// One particle from (100, 200, 0.5) with velocity (10, -20), acceleration (2, 4), global force (0, 8),
// life time 4, size 4 growing at 2 per second, red fading to blue, two lives; steps of 0.5 s.
TEST_F(ParticleRecordTest, GeneralParticleMovesGrowsAndFadesAsWorkedOut)
{
    auto* ps = Create<CGeneralParticleSystem>();
    CGeneralEmitterParams& e = ps->GetParams();
    Steady(e, 1);
    e.m_vInitVelocity = CGVector3(10, -20, 0);
    e.m_vInitAccel = CGVector3(2, 4, 0);
    e.m_vGlobalForce = CGVector3(0, 8, 0);
    e.m_fLifeTime = {4, 4};
    e.m_fStartSize = {4, 4};
    e.m_fInitSizeVelocity = 2;
    e.m_fInitSizeVelocityDisp = 0;
    e.m_fInitSizeAccel = 0;
    e.m_fInitSizeAccelDisp = 0;
    e.m_vColorStart = CGColor(1, 0, 0, 1);
    e.m_vColorEnd = CGColor(0, 0, 1, 1);
    e.m_nMaxLifeCycles = 2;
    ps->SetPos(CGVector3(100, 200, 0.5f));
    ps->Reset();

    const CGeneralParticle& p = *ps->GetParticle(0);
    // Born in the first update, not moved until the next.
    EXPECT_FALSE(ps->Update(0.5f));
    EXPECT_EQ(p.vPos, CGVector3(100, 200, 0.5f));
    EXPECT_EQ(p.dwColor, 0xFFFF0000u);
    const struct
    {
        CGVector3 pos;
        CGVector3 velocity;
        float size;
        D3DCOLOR color; // t = age / 4 of red x (1 - t) + blue x t, each channel x 255 cut
    } steps[] = {
        {{105, 190, 0.5f}, {11, -18, 0}, 5, 0xFFDF001F},    // t = 0.125
        {{110.5f, 181, 0.5f}, {12, -14, 0}, 6, 0xFFBF003F}, // t = 0.25
        {{116.5f, 174, 0.5f}, {13, -8, 0}, 7, 0xFF9F005F},  // t = 0.375
    };
    for (const auto& step : steps)
    {
        EXPECT_FALSE(ps->Update(0.5f));
        EXPECT_EQ(p.vPos, step.pos);
        EXPECT_EQ(p.vVelocity, step.velocity);
        EXPECT_EQ(p.fSize, step.size);
        EXPECT_EQ(p.dwColor, step.color);
    }
    // Age 4 in the ninth update: dead, queued again for its second life (not alive but not all dead).
    for (int i = 5; i <= 9; ++i)
        EXPECT_FALSE(ps->Update(0.5f));
    EXPECT_EQ(p.nState, EGParticleLife_Queued);
    EXPECT_EQ(p.nLifeCycles, 1);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->Update(0.5f));
    EXPECT_EQ(p.vPos, CGVector3(100, 200, 0.5f));
    // The second death ends it: every record dead, the system no longer alive.
    for (int i = 11; i < 18; ++i)
        EXPECT_FALSE(ps->Update(0.5f));
    EXPECT_TRUE(ps->Update(0.5f));
    EXPECT_EQ(p.nState, EGParticleLife_Dead);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->Update(0.5f));
    // Reset brings it back.
    ps->Reset();
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(p.nState, EGParticleLife_Queued);
    ps->Release();
}

TEST_F(ParticleRecordTest, DeadIfNoAliveCountsOnlyLivingParticles)
{
    auto* ps = Create<CGeneralParticleSystem>();
    Steady(ps->GetParams(), 1);
    ps->GetParams().m_fLifeTime = {1, 1};
    ps->GetParams().m_fBornWaiting = {0.5f, 0.5f};
    ps->SetDeadIfNoAlive(true);
    ps->Reset();
    EXPECT_FALSE(ps->Update(0.25f)); // still waiting: nothing lives
    EXPECT_FALSE(ps->IsAlive());
    ps->Reset();
    ps->Update(1.0f); // born
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->Update(1.0f)); // died and queued again
    EXPECT_FALSE(ps->IsAlive());
    ps->Release();
}

// Cycles of two births after a delay of 0.5 s: the delay counts down first, a cycle's last birth
// draws the next cycle and ends the births of that update.
TEST_F(ParticleRecordTest, GeneralBearsInEmissionCycles)
{
    auto* ps = Create<CGeneralParticleSystem>();
    Steady(ps->GetParams(), 4);
    ps->GetParams().m_fLifeTime = {10, 10};
    ps->SetBornCounts(2, 2);
    ps->SetEmissionDelay({0.5f, 0.5f});
    ps->Reset();
    EXPECT_EQ(ps->GetBornLeft(), 2);
    std::vector<int> alive;
    for (int i = 0; i < 6; ++i)
    {
        ps->Update(0.25f);
        alive.push_back(CountAlive(*ps));
    }
    EXPECT_EQ(alive, (std::vector<int>{0, 0, 2, 2, 2, 4}));

    // A maximum above 0 with a drawn count of 0 bears nothing until the next Reset.
    ps->SetBornCounts(0, 1);
    ps->SetEmissionDelay({0, 0});
    ps->Reset();
    EXPECT_EQ(ps->GetBornLeft(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ps->Update(1.0f));
    EXPECT_EQ(CountAlive(*ps), 0);
    EXPECT_TRUE(ps->IsAlive());

    // No born switch: nothing is born, and records stay queued.
    ps->SetBornCounts(-1, -1);
    ps->Reset();
    ps->SetEnableBorn(false);
    ps->Update(1.0f);
    EXPECT_EQ(CountAlive(*ps), 0);
    ps->Release();
}

TEST_F(ParticleRecordTest, GeneralDefaultsBearEveryRecordInTheFirstUpdate)
{
    auto* ps = Create<CGeneralParticleSystem>();
    ps->SetPos(CGVector3(400, 300, 0));
    ps->Reset();
    ASSERT_EQ(ps->GetParticleCount(), 32);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(ps->GetParticle(i)->nState, EGParticleLife_Queued);
        EXPECT_EQ(ps->GetParticle(i)->fTimeLimit, 0.0f);
    }
    ps->Update(10.0f);
    EXPECT_EQ(CountAlive(*ps), 32);
    for (int i = 0; i < 32; ++i)
    {
        const CGVector3& pos = ps->GetParticle(i)->vPos;
        EXPECT_TRUE(pos.x >= 392 && pos.x <= 408 && pos.y >= 292 && pos.y <= 308) << i; // not moved
    }
    ps->Release();
}

// Growth: without zero-size death the size bounces between the start and the maximum size; with it a
// particle dies at size 0 only while shrinking after it met the maximum.
TEST_F(ParticleRecordTest, GeneralSizeBouncesOrDies)
{
    constexpr float kDies = -100.0f;
    const struct
    {
        const char* name;
        int smallSizeDead;
        float speed;
        float maxSize;
        std::vector<float> sizes; // after each update from the second on; kDies marks the death
    } cases[] = {
        {"held at the start size", 0, -2, 32, {4, 4, 4}},
        {"shrinking from birth lives on", 1, -2, 32, {3, 2, 1, 0, -1, -2}},
        {"shrinks after the maximum, dies at 0", 1, 2, 5, {5, 5, 4, 3, 2, 1, kDies}},
        {"bounces back at the start size", 0, 2, 5, {5, 5, 4, 4, 5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* ps = Create<CGeneralParticleSystem>();
        CGeneralEmitterParams& e = ps->GetParams();
        Steady(e, 1);
        e.m_fLifeTime = {100, 100};
        e.m_fStartSize = {4, 4};
        e.m_fMaxSize = {c.maxSize, c.maxSize};
        e.m_fInitSizeVelocity = c.speed;
        e.m_fInitSizeVelocityDisp = 0;
        e.m_fInitSizeAccel = 0;
        e.m_fInitSizeAccelDisp = 0;
        e.m_nEnableSmallSizeDead = c.smallSizeDead;
        ps->Reset();
        ps->Update(0.5f);
        const CGeneralParticle& p = *ps->GetParticle(0);
        for (float size : c.sizes)
        {
            ps->Update(0.5f);
            if (size == kDies)
            {
                EXPECT_EQ(p.nState, EGParticleLife_Queued); // died and queued again
                break;
            }
            EXPECT_EQ(p.nState, EGParticleLife_Alive);
            EXPECT_EQ(p.fSize, size);
        }
        ps->Release();
    }
}

TEST_F(ParticleRecordTest, ParticleLeavingTheClipRectangleDiesAndIsQueuedAgain)
{
    auto* ps = Create<CGeneralParticleSystem>();
    CGeneralEmitterParams& e = ps->GetParams();
    Steady(e, 1);
    e.m_vInitVelocity = CGVector3(10, 0, 0);
    e.m_vInitAccel = CGVector3();
    e.m_vGlobalForce = CGVector3();
    e.m_fLifeTime = {100, 100};
    e.m_nClipRectEnable = 1;
    e.m_rcClipRect = CGRect(90, 0, 110, 1000);
    ps->SetPos(CGVector3(100, 200, 0));
    ps->Reset();
    const CGeneralParticle& p = *ps->GetParticle(0);
    ps->Update(0.5f); // born at x 100
    ps->Update(0.5f);
    ps->Update(0.5f);
    EXPECT_EQ(p.vPos.x, 110.0f); // on the edge: inside
    EXPECT_EQ(p.nState, EGParticleLife_Alive);
    ps->Update(0.5f);
    EXPECT_EQ(p.nState, EGParticleLife_Queued);
    EXPECT_EQ(p.nLifeCycles, 1);
    CGRect rc;
    EXPECT_TRUE(ps->GetClipRect(rc));
    EXPECT_EQ(rc, CGRect(90, 0, 110, 1000));
    ps->Release();
}

// A 2 x 2 atlas over the right half of the texture: each particle shows one quarter; more tiles than
// the atlas holds pick rows past its bottom, a negative count tiles before its start; rows and columns
// of 0 are taken as 1 instead of dividing by zero.
TEST_F(ParticleRecordTest, TilesPickQuartersOfTheAtlas)
{
    auto* ps = Create<CGeneralParticleSystem>();
    ps->SetTexRect({0.5f, 1, 0, 1});
    ps->GetParams().m_nParticlesCount = 64;
    ps->SetTiles(4, 2, 2);
    const SGTexRect quarters[] = {
        {0.5f, 0.75f, 0, 0.5f}, {0.75f, 1, 0, 0.5f}, {0.5f, 0.75f, 0.5f, 1}, {0.75f, 1, 0.5f, 1}};
    int seen[4] = {};
    for (int i = 0; i < 64; ++i)
    {
        const SGTexRect& uv = ps->GetParticle(i)->uv;
        int found = -1;
        for (int q = 0; q < 4; ++q)
            if (uv == quarters[q])
                found = q;
        ASSERT_GE(found, 0) << i;
        ++seen[found];
    }
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(seen[q], 0) << q;

    ps->SetTiles(8, 2, 2);
    bool pastBottom = false;
    for (int i = 0; i < 64; ++i)
        pastBottom = pastBottom || ps->GetParticle(i)->uv.fBottomV > 1.0f;
    EXPECT_TRUE(pastBottom);

    ps->SetTiles(-3, 2, 2);
    bool beforeStart = false;
    for (int i = 0; i < 64; ++i)
    {
        const SGTexRect& uv = ps->GetParticle(i)->uv;
        beforeStart = beforeStart || uv.fLeftU < 0.5f || uv.fTopV < 0.0f;
    }
    EXPECT_TRUE(beforeStart);
    EXPECT_FALSE(Logged("CTiledParticleSystem::Reset() ->> tiles 2 x 2: a size of 0 taken as 1"));

    ps->SetTiles(0, 0, 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(ps->GetParticle(i)->uv, (SGTexRect{0.5f, 1, 0, 1}));
    EXPECT_TRUE(Logged("CTiledParticleSystem::Reset() ->> tiles 0 x 0: a size of 0 taken as 1"));
    ps->Release();
}

// A pool takes the count it is given, up to the records that 256 MB hold (a count read from a file
// must not make the game allocate gigabytes); a negative count gives an empty pool.
TEST_F(ParticleRecordTest, PoolSizeIsHeldWithinItsBounds)
{
    auto* ps = Create<C3StateParticleSystem>();
    EXPECT_TRUE(ps->SetParticlesCount(-5));
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->Update(0.1f)); // an empty pool is all dead
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->SetParticlesCount(200000));
    EXPECT_EQ(ps->GetParticleCount(), 200000);
    EXPECT_FALSE(
        Logged("C3StateParticleSystem::Reset() ->> particles count 200000 is more than a pool holds"));

    const std::size_t n3State = (256u << 20) / sizeof(C3StateParticle);
    EXPECT_EQ(GEParticle_PoolSize(2000000000, sizeof(C3StateParticle), u"C3StateParticleSystem"),
              static_cast<int>(n3State));
    EXPECT_TRUE(Logged("C3StateParticleSystem::Reset() ->> particles count 2000000000 is more than a pool "
                       "holds, " +
                       std::to_string(n3State) + " used"));
    EXPECT_EQ(
        GEParticle_PoolSize(static_cast<int>(n3State), sizeof(C3StateParticle), u"C3StateParticleSystem"),
        static_cast<int>(n3State));
    EXPECT_EQ(GEParticle_PoolSize(-5, sizeof(C3StateParticle), u"C3StateParticleSystem"), 0);
    EXPECT_FALSE(
        Logged("C3StateParticleSystem::Reset() ->> particles count -5 is more than a pool holds, 0 used"));

    // A life time of 0: the particle ends its life at once, no value divides by zero.
    EXPECT_TRUE(ps->SetParticlesCount(1));
    ps->GetParams().m_fLifeTime = {0, 0};
    ps->GetParams().m_nMaxLifeCycles = 1;
    ps->Reset();
    ps->Update(0.0f);
    EXPECT_TRUE(ps->Update(0.0f));
    EXPECT_EQ(ps->GetParticle(0)->fSize, 32.0f);
    EXPECT_EQ(ps->GetParticle(0)->nState, EGParticleLife_Dead);
    // A negative life time has a fraction: an age of 0.5 over -1 is -0.5, before the start of the size
    // curve (10 at 0, 24 at 0.5).
    ps->GetParams().m_fLifeTime = {-1, -1};
    ps->GetParams().m_fStartSize = {10, 10};
    ps->Reset();
    ps->Update(0.0f);
    ps->Update(0.5f);
    EXPECT_EQ(ps->GetParticle(0)->fSize, -4.0f);
    ps->Release();
}

// The three-point curve as written, but where a side of it would divide by zero (a mid point of
// exactly 0 or 1): that side gives the value at its far end. Start 10, mid 20, end 40.
TEST(ParticleCurveTest, ThreePointCurveDividesOnlyByWhatIsNotZero)
{
    const struct
    {
        float t;
        float p;
        float value;
    } cases[] = {
        {0.125f, 0.25f, 15.0f}, {0.625f, 0.25f, 30.0f}, {1.5f, 2.0f, 17.5f}, {3.0f, 2.0f, 0.0f},
        {-1.0f, -0.5f, 30.0f},  {2.0f, 1.0f, 40.0f},    {0.0f, 0.0f, 20.0f}, {-0.5f, 0.0f, 20.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GEParticle_ThreePoint(c.t, c.p, 10.0f, 20.0f, 40.0f), c.value) << c.t << " at " << c.p;

    SGParticleBody body{};
    body.fAge = 1.0f;
    body.fTimeLimit = -2.0f;
    EXPECT_EQ(body.LifeFraction(), -0.5f);
    body.fTimeLimit = 0.0f;
    EXPECT_EQ(body.LifeFraction(), 1.0f);
}

TEST_F(ParticleRecordTest, CloneCopiesParametersNotParticles)
{
    auto* ps = Create<CGeneralParticleSystem>();
    ps->GetParams().m_nParticlesCount = 5;
    ps->GetParams().m_fLifeTime = {1, 2};
    ps->SetTiles(4, 2, 2);
    ps->SetColor(CGColor(1, 0.5f, 0.5f, 0.25f));
    ps->SetPos(CGVector3(10, 20, 0));
    ps->SetBornCounts(1, 3);
    ps->SetDeadIfNoAlive(true);
    ASSERT_TRUE(ps->CreateParamObject(u"m_pMaterial", 2));
    ps->Reset();
    ps->Update(1.0f);

    auto* clone = static_cast<CGeneralParticleSystem*>(ps->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRefCount(), 1);
    EXPECT_EQ(clone->GetParams().m_fLifeTime, (SGFloatRange{1, 2}));
    EXPECT_EQ(clone->GetTilesCount(), 4);
    EXPECT_EQ(clone->GetColor(), CGColor(1, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(clone->GetAlpha(), 0.25f);
    EXPECT_EQ(clone->GetPos(), CGVector3(10, 20, 0));
    EXPECT_EQ(clone->GetMaxBornCount(), 3);
    EXPECT_TRUE(clone->GetDeadIfNoAlive());
    ASSERT_NE(clone->GetMaterial(), nullptr);
    EXPECT_NE(clone->GetMaterial(), ps->GetMaterial());
    ASSERT_EQ(clone->GetParticleCount(), 5);
    EXPECT_EQ(CountAlive(*clone), 0); // its own pool, freshly reset
    clone->Release();
    ps->Release();
}

// ---- Three-state kind ----

// Size from 10 through 20 at a quarter of the life to 40, colour from red through green at half the
// life to blue, a life of 8 s.
TEST_F(ParticleRecordTest, ThreeStateCurvesFollowTheAge)
{
    const auto make = [this](float sizeMid)
    {
        auto* ps = Create<C3StateParticleSystem>();
        C3StateEmitterParams& e = ps->GetParams();
        Steady(e, 1);
        e.m_fLifeTime = {8, 8};
        e.m_fStartSize = {10, 10};
        e.m_fMidSize = {20, 20};
        e.m_fEndSize = {40, 40};
        e.m_fSizeMidPercent = {sizeMid, sizeMid};
        e.m_vColorStart = CGColor(1, 0, 0, 1);
        e.m_vColorMid = CGColor(0, 1, 0, 1);
        e.m_vColorEnd = CGColor(0, 0, 1, 1);
        ps->SetColor(CGColor(1, 1, 1, 0.5f));
        ps->Reset();
        ps->Update(1.0f); // born
        return ps;
    };
    C3StateParticleSystem* ps = make(0.25f);
    const C3StateParticle& p = *ps->GetParticle(0);
    EXPECT_EQ(p.fSize, 10.0f);
    EXPECT_EQ(p.dwColor, 0x7FFF0000u); // the start colour times the system's colour
    ps->Update(1.0f);                  // t = 0.125
    EXPECT_EQ(p.fSize, 15.0f);
    EXPECT_EQ(p.dwColor, 0xFFBF3F00u); // red x 0.75 + green x 0.25
    for (int i = 0; i < 4; ++i)
        ps->Update(1.0f); // t = 0.625
    EXPECT_EQ(p.fSize, 30.0f);
    EXPECT_EQ(p.dwColor, 0xFF00BF3Fu); // green x 0.75 + blue x 0.25

    // Size and colour depend on the age only: two steps of 0.5 s give what one of 1 s gives.
    C3StateParticleSystem* halves = make(0.25f);
    halves->Update(0.5f);
    halves->Update(0.5f);
    EXPECT_EQ(halves->GetParticle(0)->fSize, 15.0f);
    EXPECT_EQ(halves->GetParticle(0)->dwColor, 0xFFBF3F00u);

    // Mid points of exactly 0 or 1 from a file: the curve takes the mid or the end value at them.
    C3StateParticleSystem* atStart = make(0.0f);
    atStart->Update(0.0f);
    EXPECT_EQ(atStart->GetParticle(0)->fSize, 20.0f);
    C3StateParticleSystem* atEnd = make(1.0f);
    atEnd->GetParams().m_nMaxLifeCycles = 1; // so that no new birth follows the death
    atEnd->Update(9.0f);
    EXPECT_EQ(atEnd->GetParticle(0)->fSize, 40.0f);
    for (C3StateParticleSystem* s : {ps, halves, atStart, atEnd})
        s->Release();
}

// ---- Extended kind ----

TEST_F(ParticleRecordTest, ExtendedColourLineAndSimpleBirths)
{
    auto* ps = Create<CExtParticleSystem>();
    CExtEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = 8;
    ps->Reset();
    ps->Update(0.5f);
    ps->Update(0.5f);
    EXPECT_EQ(CountAlive(*ps), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ps->GetParticle(i)->dwColor, 0u); // no colour line: transparent

    // One key at time 0: red for the whole life. Born counts and delays play no part.
    e.m_vColorLine.InsertKey(0.0f, CGColor(1, 0, 0, 1));
    ps->SetBornCounts(0, 1);
    ps->SetEmissionDelay({5, 5});
    ps->Reset();
    for (int step = 0; step < 4; ++step)
    {
        ps->Update(0.5f);
        EXPECT_EQ(CountAlive(*ps), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(ps->GetParticle(i)->dwColor, 0xFFFF0000u);
    }

    // Without a wait, a dying particle is alive again in the same update, born at a new point.
    Steady(e, 1);
    e.m_rcBornArea = CGRect(0, 0, 100, 0);
    e.m_vLifeTime = {1, 1};
    e.m_fStartSizeMin = e.m_fStartSizeMax = 4;
    ps->Reset();
    ps->Update(1.0f);
    const CExtParticle& p = *ps->GetParticle(0);
    const float firstX = p.vPos.x;
    ps->Update(1.0f);
    EXPECT_EQ(p.nState, EGParticleLife_Alive);
    EXPECT_EQ(p.nLifeCycles, 1);
    EXPECT_EQ(p.fAge, 0.0f);
    EXPECT_EQ(p.fSize, 4.0f);
    EXPECT_NE(p.vPos.x, firstX);

    // With dead-if-no-alive on, the system is alive while any record is not dead.
    e.m_nMaxLifeCycles = 1;
    e.m_vBornWaiting = {0.5f, 0.5f};
    ps->SetDeadIfNoAlive(true);
    ps->Reset();
    EXPECT_FALSE(ps->Update(0.25f));
    EXPECT_TRUE(ps->IsAlive());
    ps->Update(0.25f); // born
    EXPECT_TRUE(ps->Update(1.0f));
    EXPECT_FALSE(ps->IsAlive());
    ps->Release();
}
