// ".psf2" records of the three kinds: every field at its place, the bytes written again unchanged after
// a load, older record versions loading with their defaults, and the reader refusing what it cannot
// make or hold.

#include <gtest/gtest.h>

#include <climits>

#include "ParticleTestFixture.h"
#include "ScopedFileSizeLimit.h"
#include "core/GFile.h"
#include "render/ExpMaterial.h"
#include "render/GERParticleMaterial.h"

using namespace GE20;
using ExpRecordTest::Bytes;
using ParticleTest::ParticleRecordTest;

namespace
{

// The base record as every kind starts it.
Bytes BaseRecord(int nClassID, float fForcedTime, int nMinBorn, int nMaxBorn, float fDelayMin,
                 float fDelayMax)
{
    // Builds the seven numbers every record opens with: the class id, the base record's version 2,
    // the forced reset time, the two born counts and the two ends of the emission delay. At four
    // bytes each that is 28 bytes. Version 1 stops after the reset time.
    Bytes b;
    b.Int(nClassID).Int(2).Float(fForcedTime).Int(nMinBorn).Int(nMaxBorn).Float(fDelayMin).Float(fDelayMax);
    return b;
}

// The motion fields of every emitter record, as FillMotion sets them.
Bytes& MotionFields(Bytes& b)
{
    // Twelve floats for the initial velocity, its dispersion, the acceleration and its dispersion,
    // three each. They match the 1 to 12 that FillMotion gives the four vectors.
    b.Float(1)
        .Float(2)
        .Float(3)
        .Float(4)
        .Float(5)
        .Float(6)
        .Float(7)
        .Float(8)
        .Float(9)
        .Float(10)
        .Float(11)
        .Float(12);
    // The born rectangle's five floats, the clip switch as an int, then the clip rectangle's five
    // floats. With the global force below that makes 26 numbers, 104 bytes of each emitter size
    // the tests check.
    b.Float(-1)
        .Float(-2)
        .Float(3)
        .Float(4)
        .Float(0.5f)
        .Int(1)
        .Float(-10)
        .Float(-20)
        .Float(30)
        .Float(40)
        .Float(0.25f);
    return b.Float(0).Float(-9).Float(1);
}

// Sets the values MotionFields writes. The two must change together, or the byte comparisons of
// all three kinds fail.
void FillMotion(CGEmitterParams& e)
{
    e.m_vInitVelocity = CGVector3(1, 2, 3);
    e.m_vInitVelocityDisp = CGVector3(4, 5, 6);
    e.m_vInitAccel = CGVector3(7, 8, 9);
    e.m_vInitAccelDisp = CGVector3(10, 11, 12);
    e.m_rcBornArea = CGRect(-1, -2, 3, 4, 0.5f);
    e.m_nClipRectEnable = 1;
    e.m_rcClipRect = CGRect(-10, -20, 30, 40, 0.25f);
    e.m_vGlobalForce = CGVector3(0, -9, 1);
}

// These values reach the file as BaseRecord(..., 0.5, 3, 7, 0.25, 0.75) in each kind test.
void FillBase(CParticleSystem& ps)
{
    ps.SetOnResetForceTime(0.5f);
    ps.SetBornCounts(3, 7);
    ps.SetEmissionDelay({0.25f, 0.75f});
}

// The exported particle material record with a diffuse file and one state changed.
Bytes& ParticleMaterialRecord(Bytes& b)
{
    // The material kind and version 1 come first, then one int per particle state. Every state is
    // at its default except the blend destination, which GiveMaterial sets to 2.
    b.Int(EGExpMaterialKind_Particle).Int(1);
    for (int i = 0; i < EGParticleState_Count; ++i)
        b.Int(i == EGParticleState_AlphaBlendDst ? 2 : g_anParticleStateDefaults[i]);
    // Two strings follow: the diffuse file GiveMaterial assigns, then an empty one.
    return b.Str(u"spark.png").Str(u"");
}

void GiveMaterial(CQuadParticleSystem& ps)
{
    // An ASSERT in a void helper returns only from the helper. The calling test goes on, but it is
    // already marked failed.
    ASSERT_TRUE(ps.CreateParamObject(u"m_pMaterial", EGExpMaterialKind_Particle));
    auto* material = static_cast<CGERParticleMaterial*>(ps.GetMaterial());
    ASSERT_NE(material, nullptr);
    // The exported material is changed in place, so its record differs from the defaults in two
    // known fields that ParticleMaterialRecord mirrors.
    material->PeekExpMaterial()->m_strTexDiffuse.Assign(u"spark.png");
    material->PeekExpMaterial()->m_anStates[EGParticleState_AlphaBlendDst] = 2;
}

} // namespace

TEST_F(ParticleRecordTest, GeneralRecordHoldsEveryFieldInPlace)
{
    auto* ps = Create<CGeneralParticleSystem>();
    FillBase(*ps);
    ps->SetTexRect({0.125f, 0.875f, 0.25f, 0.75f});
    ps->SetTiles(6, 3, 2);
    GiveMaterial(*ps);
    CGeneralEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = 40;
    e.m_fLifeTime = {2, 3};
    e.m_fBornWaiting = {0.5f, 1.5f};
    e.m_nMaxLifeCycles = 9;
    e.m_fStartSize = {4, 5};
    e.m_fMaxSize = {20, 24};
    e.m_vColorStart = CGColor(1, 0.5f, 0.25f, 1);
    e.m_vColorEnd = CGColor(0, 0.25f, 0.5f, 0.75f);
    e.m_fInitAngelVelocity = 3;
    e.m_fInitSizeVelocity = 6;
    e.m_fInitSizeVelocityDisp = 2;
    e.m_fInitSizeAccel = 1.5f;
    e.m_fInitSizeAccelDisp = 0.5f;
    FillMotion(e);
    e.m_nEnableSmallSizeDead = 0;

    Bytes expected = BaseRecord(0, 0.5f, 3, 7, 0.25f, 0.75f);
    // The kind's block is version 2. The atlas rectangle is written first, third, second, fourth
    // of its initializer (0.125, 0.875, 0.25, 0.75 becomes 0.125, 0.25, 0.875, 0.75). Then come
    // the three tile values as SetTiles got them, and 1 because a material record follows.
    expected.Int(2).Float(0.125f).Float(0.25f).Float(0.875f).Float(0.75f).Int(6).Int(3).Int(2).Int(1);
    ParticleMaterialRecord(expected);
    // Only the emitter record is sized, from here to the end.
    const std::size_t emitterStart = expected.s.size();
    // The emitter version, pool size and life time come first. Of the born-waiting range only 1.5
    // is written here, before the cycles and the four size bounds.
    expected.Int(1).Int(40).Float(2).Float(3).Float(1.5f).Int(9).Float(4).Float(5).Float(20).Float(24);
    expected.Color(1, 0.5f, 0.25f, 1)
        .Color(0, 0.25f, 0.5f, 0.75f)
        .Float(3)
        .Float(6)
        .Float(2)
        .Float(1.5f)
        .Float(0.5f);
    MotionFields(expected).Float(0.5f).Int(0);
    // Counting four bytes per Int or Float and sixteen per Color: 40 up to the sizes, 32 for the
    // two colours, 20 for the five floats, 104 of motion and 8 at the end, 204 in all.
    EXPECT_EQ(expected.s.size() - emitterStart, 204u);

    const std::string bytes = Save(ps);
    // The save must match byte for byte, so a moved or added field fails here before the round
    // trip.
    EXPECT_EQ(bytes, expected.s);
    ps->Release();

    // The loaded system is built from the saved bytes alone; the saving one is already released.
    CParticleSystem* loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassID(), EGParticleClass_General);
    auto* general = static_cast<CGeneralParticleSystem*>(loaded);
    EXPECT_EQ(general->GetTilesW(), 3);
    EXPECT_EQ(general->GetParams().m_vColorEnd, CGColor(0, 0.25f, 0.5f, 0.75f));
    ASSERT_NE(general->GetMaterial(), nullptr);
    // Position, colour and the two switches are not saved.
    EXPECT_EQ(loaded->GetPos(), CGVector3());
    EXPECT_TRUE(loaded->GetEnableBorn());
    EXPECT_FALSE(loaded->GetDeadIfNoAlive());
    // A second save under another name must give the same bytes, so loading dropped nothing that
    // writing needs.
    EXPECT_EQ(Save(loaded, "again.psf2"), bytes);
    loaded->Release();
}

TEST_F(ParticleRecordTest, ThreeStateRecordHoldsEveryFieldInPlace)
{
    auto* ps = Create<C3StateParticleSystem>();
    FillBase(*ps);
    ps->SetTiles(4, 2, 2);
    C3StateEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = 12;
    e.m_fLifeTime = {2, 3};
    e.m_fBornWaiting = {0.5f, 1.5f};
    e.m_nMaxLifeCycles = 9;
    e.m_fMass = {2, 2.5f};
    e.m_fViscosity = {0.125f, 0.25f};
    e.m_fStartSize = {4, 5};
    e.m_fMidSize = {14, 15};
    e.m_fEndSize = {20, 24};
    e.m_fSizeMidPercent = {0.25f, 0.375f};
    e.m_vColorStart = CGColor(1, 0.5f, 0.25f, 1);
    e.m_vColorMid = CGColor(0.5f, 0.5f, 0.5f, 0.5f);
    e.m_vColorEnd = CGColor(0, 0.25f, 0.5f, 0.75f);
    e.m_fColorMidPercent = {0.625f, 0.75f};
    e.m_fInitAngelVelocity = 3;
    FillMotion(e);

    Bytes expected = BaseRecord(1, 0.5f, 3, 7, 0.25f, 0.75f);
    // No rectangle was set, so the default one is written, 0, 0, 1, 1 in file order. Then come the
    // tiles (4, 2, 2) and 0 because no material was given.
    expected.Int(2).Float(0).Float(0).Float(1).Float(1).Int(4).Int(2).Int(2).Int(0);
    const std::size_t emitterStart = expected.s.size();
    // The emitter record is version 4, the newest one the older-versions test reads.
    expected.Int(4).Int(12).Float(2).Float(3).Float(1.5f).Int(9).Float(4).Float(5).Float(20).Float(24);
    expected.Color(1, 0.5f, 0.25f, 1).Color(0, 0.25f, 0.5f, 0.75f).Float(3);
    // The motion fields are followed by 0.5, the mid colour with its alpha, the colour and size
    // mid points, and the mid size. Mass and viscosity come last; older versions cut the record
    // from that end.
    MotionFields(expected).Float(0.5f).Color(0.5f, 0.5f, 0.5f, 0.5f);
    expected.Float(0.625f).Float(0.75f).Float(14).Float(15).Float(0.25f).Float(0.375f);
    expected.Float(2).Float(2.5f).Float(0.125f).Float(0.25f);
    // 40 + 32 + 4 + 104 + 4 + 16 + 24 + 16 = 240, at four bytes per number and sixteen per colour.
    EXPECT_EQ(expected.s.size() - emitterStart, 240u);

    const std::string bytes = Save(ps);
    EXPECT_EQ(bytes, expected.s);
    ps->Release();
    CParticleSystem* loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassID(), EGParticleClass_3State);
    EXPECT_EQ(Save(loaded, "again.psf2"), bytes);
    loaded->Release();
}

TEST_F(ParticleRecordTest, ExtendedRecordHoldsEveryFieldAndTheColourLine)
{
    auto* ps = Create<CExtParticleSystem>();
    FillBase(*ps);
    ps->SetTexRect({0.5f, 1, 0, 0.5f});
    CExtEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = 12;
    e.m_vLifeTime = {2, 3};
    e.m_vBornWaiting = {0.5f, 1.5f};
    e.m_nMaxLifeCycles = 9;
    e.m_vMass = {2, 2.5f};
    e.m_vViscosity = {0.125f, 0.25f};
    e.m_fStartSizeMin = 4;
    e.m_fStartSizeMax = 5;
    e.m_fMidSizeMin = 14;
    e.m_fMidSizeMax = 15;
    e.m_fEndSizeMin = 20;
    e.m_fEndSizeMax = 24;
    e.m_fSizeMidPercentMin = 0.25f;
    e.m_fSizeMidPercentMax = 0.375f;
    e.m_vColorLine.InsertKey(1.0f, CGColor(0, 0, 1, 0));
    e.m_vColorLine.InsertKey(0.0f, CGColor(1, 0, 0, 1));
    e.m_vColorLine.InsertKey(0.5f, CGColor(0, 1, 0, 0.5f));
    e.m_fInitAngelVelocity = 3;
    FillMotion(e);

    Bytes expected = BaseRecord(2, 0.5f, 3, 7, 0.25f, 0.75f);
    // The extended block is version 1 with no tile fields. The rectangle (0.5, 1, 0, 0.5) is
    // written as 0.5, 0, 1, 0.5, then 0 for no material.
    expected.Int(1).Float(0.5f).Float(0).Float(1).Float(0.5f).Int(0);
    const std::size_t emitterStart = expected.s.size();
    // Unlike the other two kinds, both ends of the born-waiting range are stored side by side
    // here.
    expected.Int(1)
        .Int(12)
        .Float(2)
        .Float(3)
        .Float(0.5f)
        .Float(1.5f)
        .Int(9)
        .Float(4)
        .Float(5)
        .Float(20)
        .Float(24);
    // The colour line is a key count, then each key as its time and colour. The keys come out
    // sorted by time although they were inserted as 1, 0, 0.5.
    expected.Int(3).Float(0).Color(1, 0, 0, 1).Float(0.5f).Color(0, 1, 0, 0.5f).Float(1).Color(0, 0, 1, 0);
    MotionFields(expected.Float(3)).Float(14).Float(15).Float(0.25f).Float(0.375f);
    expected.Float(2).Float(2.5f).Float(0.125f).Float(0.25f);
    // Each key is one float and one colour, 20 bytes. The fixed part is 44 + 4 + 4 + 104 + 16 + 16
    // = 188.
    EXPECT_EQ(expected.s.size() - emitterStart, 188u + 3 * 20u);

    const std::string bytes = Save(ps);
    EXPECT_EQ(bytes, expected.s);
    ps->Release();
    auto* loaded = static_cast<CExtParticleSystem*>(Load(bytes));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetParams().m_vColorLine.GetCount(), 3);
    // After sorting, key 1 is the one at time 0.5.
    EXPECT_EQ(loaded->GetParams().m_vColorLine.GetKey(1)->color, CGColor(0, 1, 0, 0.5f));
    EXPECT_EQ(Save(loaded, "again.psf2"), bytes);
    loaded->Release();
}

// Older records: the base record of version 1 (the reset time only), kind blocks of version 1 without
// tile counts, and three-state emitter records of versions 1 to 3 (mid colour without alpha, then mass,
// then viscosity). Fields a version lacks keep their defaults; saving writes the current versions.
TEST_F(ParticleRecordTest, OlderVersionsLoadWithTheirDefaults)
{
    // Builds a three-state file whose emitter record carries the given number in its version
    // field. Only the fields that version has are present.
    const auto threeState = [](int version)
    {
        Bytes b;
        b.Int(1).Int(1).Float(2.5f);                                 // base record, version 1
        b.Int(1).Float(0.25f).Float(0).Float(0.75f).Float(1).Int(0); // block version 1, no tiles
        b.Int(version).Int(12).Float(2).Float(3).Float(1.5f).Int(9).Float(4).Float(5).Float(20).Float(24);
        b.Color(1, 1, 1, 1).Color(0, 0, 0, 1).Float(3);
        MotionFields(b).Float(0.5f).Float(0.25f).Float(0.5f).Float(0.75f);
        // Version 4 is the first to carry the mid colour's alpha, so the cases expect 1 below it.
        if (version >= 4)
            b.Float(0.125f);
        b.Float(0.625f).Float(0.75f).Float(14).Float(15).Float(0.25f).Float(0.375f);
        if (version >= 2)
            b.Float(2).Float(2.5f);
        if (version >= 3)
            b.Float(0.125f).Float(0.25f);
        return b.s;
    };
    // Expected values per version: without mass the range reads {1, 1}, without viscosity {0, 0},
    // and without the alpha, 1.
    const struct
    {
        int version;
        SGFloatRange mass;
        SGFloatRange viscosity;
        float midAlpha;
    } cases[] = {
        {1, {1, 1}, {0, 0}, 1.0f},
        {2, {2, 2.5f}, {0, 0}, 1.0f},
        {3, {2, 2.5f}, {0.125f, 0.25f}, 1.0f},
        {4, {2, 2.5f}, {0.125f, 0.25f}, 0.125f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        auto* ps = static_cast<C3StateParticleSystem*>(Load(threeState(c.version)));
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->GetOnResetForceTime(), 2.5f);
        // The version-1 base record holds no born counts or delay, so these keep -1.
        EXPECT_EQ(ps->GetMinBornCount(), -1);
        EXPECT_EQ(ps->GetMaxBornCount(), -1);
        EXPECT_EQ(ps->GetEmissionDelay(), (SGFloatRange{-1, -1}));
        EXPECT_EQ(ps->GetTexRect(), (SGTexRect{0.25f, 0.75f, 0, 1}));
        // Block version 1 has no tile fields, so the count stays at a single tile.
        EXPECT_EQ(ps->GetTilesCount(), 1);
        const C3StateEmitterParams& e = ps->GetParams();
        EXPECT_EQ(e.m_vColorMid, CGColor(0.25f, 0.5f, 0.75f, c.midAlpha));
        EXPECT_EQ(e.m_fColorMidPercent, (SGFloatRange{0.625f, 0.75f}));
        EXPECT_EQ(e.m_fSizeMidPercent, (SGFloatRange{0.25f, 0.375f}));
        EXPECT_EQ(e.m_fMass, c.mass);
        EXPECT_EQ(e.m_fViscosity, c.viscosity);

        // Written again as the current versions, and read back to the same values.
        auto* again = static_cast<C3StateParticleSystem*>(Load(Save(ps), "again.psf2"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetParams().m_vColorMid, e.m_vColorMid);
        EXPECT_EQ(again->GetParams().m_fViscosity, e.m_fViscosity);
        // The -1 born count also survives a save in the current version.
        EXPECT_EQ(again->GetMaxBornCount(), -1);
        again->Release();
        ps->Release();
    }

    // A general block of version 1: the material flag follows the atlas rectangle at once.
    Bytes general;
    // Class 0 (general), base version 1 with reset time 0, block version 1, the rectangle 0, 0,
    // 0.5, 0.5 in file order, then 0 for no material.
    general.Int(0).Int(1).Float(0).Int(1).Float(0).Float(0).Float(0.5f).Float(0.5f).Int(0);
    // Emitter version 1 and a pool size of 7, with nothing after them.
    general.Int(1).Int(7);
    auto* ps = static_cast<CGeneralParticleSystem*>(Load(general.s));
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->GetTexRect(), (SGTexRect{0, 0.5f, 0, 0.5f}));
    EXPECT_EQ(ps->GetTilesCount(), 1);
    EXPECT_EQ(ps->GetParams().m_nParticlesCount, 7);
    // The record ends there: the rest keeps the defaults.
    EXPECT_EQ(ps->GetParams().m_fLifeTime, (SGFloatRange{7, 16}));
    EXPECT_EQ(ps->GetParams().m_vGlobalForce, CGVector3(0, 80, 0));
    ps->Release();
}

TEST_F(ParticleRecordTest, ReaderRefusesWhatItCannotMake)
{
    // A class id the factory does not make, an empty file, a missing file, a closed stream.
    EXPECT_EQ(Load(Bytes().Int(4).Int(2).Float(0).s), nullptr);
    // A class id of -1 with nothing after it.
    EXPECT_EQ(Load(Bytes().Int(-1).s), nullptr);
    EXPECT_EQ(Load(""), nullptr);
    EXPECT_EQ(GEParticle_LoadFromFile(PathOf("missing.psf2").c_str(), m_renderer), nullptr);
    EXPECT_EQ(GEParticle_LoadFromFile(nullptr, m_renderer), nullptr);
    CGFile closed;
    EXPECT_EQ(GEParticle_LoadFromStream(closed, m_renderer), nullptr);
    // Saving a null system also answers false.
    EXPECT_FALSE(GEParticle_SaveToStream(nullptr, closed));

    // A colour line claiming more keys than the file holds is refused before anything is allocated.
    for (int count : {0x7FFFFFFF, 2})
    {
        // 0x7FFFFFFF asks for far more keys than any file holds; 2 is one more than the single key
        // present. Both fail the whole load.
        SCOPED_TRACE(count);
        Bytes ext = BaseRecord(2, 0, -1, -1, -1, -1);
        ext.Int(1).Float(0).Float(0).Float(1).Float(1).Int(0);
        ext.Int(1).Int(12).Float(2).Float(3).Float(0).Float(0).Int(9).Float(4).Float(5).Float(20).Float(24);
        ext.Int(count).Float(0).Color(1, 0, 0, 1);
        EXPECT_EQ(Load(ext.s), nullptr);
    }
    // The refusals above leave this text in the log.
    EXPECT_TRUE(Logged("CExtParticleSystem::Load() ->> the colour line cannot be read"));
    // A record that the file ends in before its colour line loads with what it holds.
    Bytes cut = BaseRecord(2, 0, -1, -1, -1, -1);
    cut.Int(1).Float(0).Float(0).Float(1).Float(1).Int(0);
    cut.Int(1).Int(12).Float(2).Float(3).Float(0).Float(0).Int(9).Float(4).Float(5).Float(20).Float(24);
    // The same record, ending exactly where the colour count would start, loads. A missing count
    // is not an error, unlike a count the bytes cannot back.
    auto* pCut = static_cast<CExtParticleSystem*>(Load(cut.s));
    ASSERT_NE(pCut, nullptr);
    EXPECT_EQ(pCut->GetParams().m_nParticlesCount, 12);
    EXPECT_EQ(pCut->GetParams().m_nMaxLifeCycles, 9);
    EXPECT_EQ(pCut->GetParams().m_vColorLine.GetCount(), 0);
    // Fields after the colour line keep their defaults, as the global force of (0, 80, 0) shows.
    EXPECT_EQ(pCut->GetParams().m_vGlobalForce, CGVector3(0, 80, 0));
    pCut->Release();

    // Without a renderer the material record is read past but no material is made.
    auto* ps = Create<CGeneralParticleSystem>();
    GiveMaterial(*ps);
    const std::string bytes = Save(ps);
    ps->Release();
    CGFile file;
    OpenBytes(file, bytes);
    // With a null renderer, the material record's bytes are still consumed, so Remaining is zero
    // below.
    CParticleSystem* bare = GEParticle_LoadFromStream(file, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(static_cast<CGeneralParticleSystem*>(bare)->GetMaterial(), nullptr);
    // The pool size was never changed. Reading the default 32 shows that the emitter record after
    // the skipped material was still found in place.
    EXPECT_EQ(static_cast<CGeneralParticleSystem*>(bare)->GetParams().m_nParticlesCount, 32);
    EXPECT_EQ(Remaining(file), 0);
    bare->Release();
}

// A save that cannot write its whole record (a full disk) answers false, whatever part it lost: the
// base record, the kind's block or the material in it.
TEST_F(ParticleRecordTest, ASaveThatCannotWriteItAllAnswersFalse)
{
    for (int kind : {EGParticleClass_General, EGParticleClass_3State, EGParticleClass_Ext})
    {
        CParticleSystem* ps = GEParticle_CreateByClassID(kind, m_renderer);
        ASSERT_NE(ps, nullptr);
        GiveMaterial(*static_cast<CQuadParticleSystem*>(ps));
        // The size of a full save, measured with no limit, is what each room below is chosen
        // against.
        const std::size_t whole = Save(ps).size();
        // 0 and 20 bytes stop inside the 28-byte base record, half and one byte short stop further
        // in, and only the whole size fits.
        for (std::size_t room : {std::size_t{0}, std::size_t{20}, whole / 2, whole - 1, whole})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", room " << room);
            CGFile file;
            // The file is made before the limit is set, so only the save's own writes meet it.
            ASSERT_TRUE(file.Create(PathOf("limited.psf2").c_str()));
            bool saved = false;
            {
                ScopedFileSizeLimit limit(room);
                // Without the limit in force the writes would not fail, and the expectation below
                // would test nothing.
                ASSERT_TRUE(limit.IsSet());
                saved = GEParticle_SaveToStream(ps, file);
            }
            // The inner block has already put back the old limit and SIGXFSZ handling, before the
            // file is closed.
            file.Close();
            // Any room smaller than the record must answer false, even one byte short.
            EXPECT_EQ(saved, room == whole);
        }
        ps->Release();
    }
}

TEST_F(ParticleRecordTest, FactoryNamesAndClassIds)
{
    // Each kind's index equals its class id, and its CLSID is one higher.
    const struct
    {
        int id;
        const char16_t* name;
        int clsid;
    } kinds[] = {
        {0, u"General particle system", 1},
        {1, u"3-State particle system", 2},
        {2, u"Extended particle system", 3},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(std::u16string(GEParticle_GetClassName(k.id)), k.name);
        EXPECT_EQ(GEParticle_ClassIDByIndex(k.id), k.id);
        CParticleSystem* ps = GEParticle_CreateByClassID(k.id, m_renderer);
        ASSERT_NE(ps, nullptr);
        // A new system starts with one reference, the caller's.
        EXPECT_EQ(ps->GetRefCount(), 1);
        EXPECT_EQ(ps->GetClassID(), k.id);
        EXPECT_EQ(ps->GetCLSID(), k.clsid);
        EXPECT_EQ(ps->GetObjectPtr(), ps);
        ps->Release();
    }
    EXPECT_EQ(GEParticle_GetClassName(3), nullptr);
    // Any index outside 0 to 2, negatives and INT_MIN included, maps to 4. That is the id the
    // factory refuses further down.
    for (int nIndex : {3, 5, -1, INT_MIN})
        EXPECT_EQ(GEParticle_ClassIDByIndex(nIndex), 4) << nIndex;
    // The classes a particle-system property offers.
    EXPECT_EQ(GEPSParam_GetParamClassCount(u"m_pPS"), 3);
    EXPECT_EQ(std::u16string(GEPSParam_GetParamClassNameAt(u"m_pPS", 2)), u"Extended particle system");
    EXPECT_EQ(GEPSParam_GetParamClassNameAt(u"m_pPS", 3), nullptr);
    // A property that holds no object offers no classes.
    EXPECT_EQ(GEPSParam_GetParamClassCount(u"m_pMaterial"), 0);
    EXPECT_EQ(GEPSParam_GetParamClassNameAt(u"m_pMaterial", 0), nullptr);
    EXPECT_EQ(GEParticle_CreateByClassID(4, m_renderer), nullptr);
    // The renderer is held for the system's life.
    const int before = m_renderer->GetRefCount();
    CParticleSystem* ps = GEParticle_CreateByClassID(0, m_renderer);
    EXPECT_EQ(m_renderer->GetRefCount(), before + 1);
    ps->Release();
    EXPECT_EQ(m_renderer->GetRefCount(), before);
    // The filter size is in bytes, so halving it gives 26 UTF-16 units. The units include the null
    // separators and the final double null, which the length-taking constructors keep.
    EXPECT_EQ(std::u16string(g_szParticleFileFilter, GEPARTICLE_FILE_FILTER_BYTES / 2),
              std::u16string(u"PS Emitter *.psf2\0*.psf2\0\0", 26));
}
