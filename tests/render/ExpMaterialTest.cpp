/*
 * Checks exported material records against byte layouts built by hand. Each record is an int32
 * kind, an int32 version, then the kind's own fields as strings, bytes, floats and colours. The
 * fixture writes a material through its Write into a temporary file, reads the bytes back through
 * the kind-dispatching factory GEExp_ReadMaterial, and checks that the stream ends exactly at the
 * record's last byte. Materials from the factory or from GEExp_CreateMaterial arrive holding one
 * reference, and the test releases them. Further cases cover older versions, unknown kinds,
 * corrupt counts, Clear, and the kind name and index tables.
 */
#include "render/ExpMaterial.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "ExpRecordBytes.h"

using namespace GE20;
using ExpRecordTest::Bytes;

namespace
{

// Fixture that adds a write-then-read round trip to the shared helpers, which build files from
// hand-made bytes.
class ExpMaterialRecord : public ExpRecordTest::RecordFileTest
{
protected:
    // Writes the material and reads it back with the factory.
    CGExpMaterial* RoundTrip(CGExpMaterial* pMaterial, std::string* pBytes = nullptr)
    {
        // WriteWith expects Write to answer true and returns the whole file, so a failed write
        // shows as a test failure rather than a short record.
        const std::string bytes = WriteWith([&](CGFile& f) { return pMaterial->Write(f); });
        if (pBytes)
            *pBytes = bytes;
        CGFile file;
        OpenBytes(file, bytes, "back.bin");
        // The factory reads the kind first and hands off to that kind's reader; the caller owns
        // the returned material and must Release it.
        CGExpMaterial* pRead = GEExp_ReadMaterial(file);
        // Zero bytes left shows the reader consumes exactly what the writer produced, no more and
        // no less.
        EXPECT_EQ(Remaining(file), 0);
        return pRead;
    }
};

// Copies the string's text into a std::u16string so gtest can compare it with a literal and print
// it on failure.
std::u16string Text(const CGString& s)
{
    return s.GetText();
}

} // namespace

// Each kind's default record, byte for byte, in the order and version the writers use.
TEST_F(ExpMaterialRecord, DefaultRecordsOfEveryKind)
{
    // Simple, version 3: two empty texture strings, the filtered byte as 1, then a white colour of
    // four floats.
    Bytes simple;
    simple.Int(1).Int(3).Str(u"").Str(u"").Byte(1).Color(1, 1, 1, 1);
    Bytes particle;
    // Particle, version 1: twelve int defaults, then the two texture strings.
    particle.Int(2).Int(1);
    for (int v : {2, 1, 0, 1, 5, 6, 4, 2, 0, 4, 2, 0})
        particle.Int(v);
    particle.Str(u"").Str(u"");
    // Mask, version 1: the colour comes before its five strings, whereas simple puts its colour
    // last.
    Bytes mask;
    mask.Int(3).Int(1).Color(1, 1, 1, 1).Str(u"").Str(u"").Str(u"").Str(u"").Str(u"");
    Bytes electric;
    // Electric is the only kind at version 2: eight floats, the colour, then the noise texture
    // string that version 1 lacks.
    electric.Int(4).Int(2);
    for (float f : {2.5f, 0.35f, 0.15f, 32.0f, 0.0001f, 0.5f, 1.15f, 0.01f})
        electric.Float(f);
    electric.Color(1, 1, 1, 1).Str(u"");
    Bytes spot;
    // Spot, version 1: the dark colour, the light colour with alpha 0, and a radius of 64.
    spot.Int(5).Int(1).Color(0, 0, 0, 1).Color(1, 1, 1, 0).Float(64.0f);

    const struct
    {
        int kind;
        std::string expected;
    } cases[] = {{1, simple.s}, {2, particle.s}, {3, mask.s}, {4, electric.s}, {5, spot.s}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CGExpMaterial* pMaterial = GEExp_CreateMaterial(c.kind);
        ASSERT_NE(pMaterial, nullptr);
        EXPECT_EQ(pMaterial->GetKind(), c.kind);
        // A created material starts with one reference, so the single Release below balances it.
        EXPECT_EQ(pMaterial->GetRefCount(), 1);
        std::string written;
        CGExpMaterial* pRead = RoundTrip(pMaterial, &written);
        EXPECT_EQ(written, c.expected);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->GetKind(), c.kind);
        pRead->Release();
        pMaterial->Release();
    }
}

// Every field of every kind survives a write and a read.
TEST_F(ExpMaterialRecord, ChangedFieldsRoundTrip)
{
    // These materials live on the stack; only the copies the factory returns are released.
    CGSimpleExpMaterial simple;
    simple.m_strTexDiffuse.Assign(u"faces\\hero.png");
    simple.m_strTexDiffuse_mask.Assign(u"faces\\hero_a.jpg");
    simple.m_blDrawFiltered = false;
    simple.m_vColor.Set(0.25f, 0.5f, 0.75f, 0.125f);
    auto* pSimple = GEExp_MaterialCast<CGSimpleExpMaterial>(RoundTrip(&simple));
    ASSERT_NE(pSimple, nullptr);
    EXPECT_EQ(Text(pSimple->m_strTexDiffuse), u"faces\\hero.png");
    EXPECT_EQ(Text(pSimple->m_strTexDiffuse_mask), u"faces\\hero_a.jpg");
    EXPECT_FALSE(pSimple->m_blDrawFiltered);
    EXPECT_EQ(pSimple->m_vColor, CGColor(0.25f, 0.5f, 0.75f, 0.125f));
    pSimple->Release();

    CGParticleExpMaterial particle;
    // Distinct values from 100 upward catch any state written or read in the wrong slot.
    for (int i = 0; i < EGParticleState_Count; ++i)
        particle.m_anStates[i] = 100 + i;
    particle.m_strTexDiffuse.Assign(u"spark.png");
    particle.m_strTexDiffuse_mask.Assign(u"spark_a.png");
    auto* pParticle = GEExp_MaterialCast<CGParticleExpMaterial>(RoundTrip(&particle));
    ASSERT_NE(pParticle, nullptr);
    for (int i = 0; i < EGParticleState_Count; ++i)
        EXPECT_EQ(pParticle->m_anStates[i], 100 + i);
    EXPECT_EQ(Text(pParticle->m_strTexDiffuse), u"spark.png");
    EXPECT_EQ(Text(pParticle->m_strTexDiffuse_mask), u"spark_a.png");
    pParticle->Release();

    CGMaskExpMaterial mask;
    mask.m_strTexBtm.Assign(u"b");
    mask.m_strTexBtm_mask.Assign(u"ba");
    mask.m_strTexMask.Assign(u"m");
    mask.m_strTexTop.Assign(u"t");
    mask.m_strTexTop_mask.Assign(u"ta");
    mask.m_vColor.Set(0.1f, 0.2f, 0.3f, 0.4f);
    auto* pMask = GEExp_MaterialCast<CGMaskExpMaterial>(RoundTrip(&mask));
    ASSERT_NE(pMask, nullptr);
    EXPECT_EQ(Text(pMask->m_strTexBtm), u"b");
    EXPECT_EQ(Text(pMask->m_strTexBtm_mask), u"ba");
    EXPECT_EQ(Text(pMask->m_strTexMask), u"m");
    EXPECT_EQ(Text(pMask->m_strTexTop), u"t");
    EXPECT_EQ(Text(pMask->m_strTexTop_mask), u"ta");
    EXPECT_EQ(pMask->m_vColor, CGColor(0.1f, 0.2f, 0.3f, 0.4f));
    pMask->Release();

    CGElectricExpMaterial electric;
    electric.m_fGlowStrength = 1;
    electric.m_fHeight = 2;
    electric.m_fGlowFallOff = 3;
    electric.m_fSpeed = 4;
    electric.m_fSampleDist = 5;
    electric.m_fAmbientGlow = 6;
    electric.m_fAmbientGlowHeightScale = 7;
    electric.m_fVertNoise = 8;
    electric.m_vColor.Set(0.5f, 0.5f, 0.5f, 0.5f);
    electric.m_strTexNoise.Assign(u"noise.png");
    auto* pElectric = GEExp_MaterialCast<CGElectricExpMaterial>(RoundTrip(&electric));
    ASSERT_NE(pElectric, nullptr);
    // Values 1 to 8 in field order, so swapping any two fields fails at that field's index.
    const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const float actual[] = {pElectric->m_fGlowStrength,
                            pElectric->m_fHeight,
                            pElectric->m_fGlowFallOff,
                            pElectric->m_fSpeed,
                            pElectric->m_fSampleDist,
                            pElectric->m_fAmbientGlow,
                            pElectric->m_fAmbientGlowHeightScale,
                            pElectric->m_fVertNoise};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
    EXPECT_EQ(pElectric->m_vColor, CGColor(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Text(pElectric->m_strTexNoise), u"noise.png");
    pElectric->Release();

    CGSpotLightExpMaterial spot;
    spot.m_vColorDark.Set(0.1f, 0.1f, 0.1f, 0.9f);
    spot.m_vColorLight.Set(0.9f, 0.8f, 0.7f, 0.1f);
    spot.m_fRadius = 12.5f;
    auto* pSpot = GEExp_MaterialCast<CGSpotLightExpMaterial>(RoundTrip(&spot));
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(pSpot->m_vColorDark, CGColor(0.1f, 0.1f, 0.1f, 0.9f));
    EXPECT_EQ(pSpot->m_vColorLight, CGColor(0.9f, 0.8f, 0.7f, 0.1f));
    EXPECT_EQ(pSpot->m_fRadius, 12.5f);
    pSpot->Release();
}

// Older simple records stop early: the fields they lack keep their construction values. Written
// again, each comes out as a version-3 record that reads back equal.
TEST_F(ExpMaterialRecord, SimpleMaterialVersions)
{
    // Version 1 ends after the strings, so filtered keeps its constructed true and the colour its
    // white. Version 2 adds the byte 0, which reads as false. Version 3 adds the colour.
    const struct
    {
        int version;
        bool filtered;
        CGColor color;
    } cases[] = {
        {1, true, CGColor(1, 1, 1, 1)},
        {2, false, CGColor(1, 1, 1, 1)},
        {3, false, CGColor(0.5f, 0.25f, 0.125f, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.Int(1).Int(c.version).Str(u"tex.png").Str(u"alpha.png");
        if (c.version > 1)
            b.Byte(0);
        if (c.version > 2)
            b.Color(0.5f, 0.25f, 0.125f, 1);
        b.Int(0x12345678); // what follows the record stays unread
        CGFile file;
        OpenBytes(file, b.s);
        auto* p = GEExp_MaterialCast<CGSimpleExpMaterial>(GEExp_ReadMaterial(file));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->m_strTexDiffuse), u"tex.png");
        EXPECT_EQ(Text(p->m_strTexDiffuse_mask), u"alpha.png");
        EXPECT_EQ(p->m_blDrawFiltered, c.filtered);
        EXPECT_EQ(p->m_vColor, c.color);
        // The 4 bytes left are exactly the trailing int, so the reader stopped at the version's
        // last field.
        EXPECT_EQ(Remaining(file), 4);

        std::string written;
        auto* pBack = GEExp_MaterialCast<CGSimpleExpMaterial>(RoundTrip(p, &written));
        ASSERT_NE(pBack, nullptr);
        // Whatever version was read, the writer emits kind 1 and version 3 in the first 8 bytes.
        EXPECT_EQ(written.substr(0, 8), Bytes().Int(1).Int(3).s);
        EXPECT_EQ(Text(pBack->m_strTexDiffuse), u"tex.png");
        EXPECT_EQ(Text(pBack->m_strTexDiffuse_mask), u"alpha.png");
        EXPECT_EQ(pBack->m_blDrawFiltered, c.filtered);
        EXPECT_EQ(pBack->m_vColor, c.color);
        pBack->Release();
        p->Release();
    }
}

TEST_F(ExpMaterialRecord, ElectricVersionOneHasNoNoiseFile)
{
    Bytes b;
    b.Int(4).Int(1);
    // Floats 0 to 7 fill the eight float fields in order, so the last one, m_fVertNoise, gets 7.
    for (int i = 0; i < 8; ++i)
        b.Float(static_cast<float>(i));
    b.Color(0.5f, 0.5f, 0.5f, 1).Str(u"not read");
    CGFile file;
    OpenBytes(file, b.s);
    auto* p = GEExp_MaterialCast<CGElectricExpMaterial>(GEExp_ReadMaterial(file));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_fVertNoise, 7.0f);
    EXPECT_EQ(p->m_vColor, CGColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(p->m_strTexNoise.IsEmpty());
    // Version 1 stops after the colour. The unread string is a 4-byte count plus 8 UTF-16 units of
    // 2 bytes each, leaving 4 + 16 = 20 bytes.
    EXPECT_EQ(Remaining(file), 4 + 16);
    p->Release();
}

// An unknown kind gives no material and leaves the stream right after the kind.
TEST_F(ExpMaterialRecord, UnknownKindsAndFailedReads)
{
    for (int kind : {0, 6, -1, INT_MAX})
    {
        SCOPED_TRACE(kind);
        CGFile file;
        OpenBytes(file, Bytes().Int(kind).Int(3).Str(u"x").s);
        EXPECT_EQ(GEExp_ReadMaterial(file), nullptr);
        // Only the kind is consumed. The version (4 bytes) and the one-unit string (4-byte count
        // plus 2 bytes) remain, giving 4 + 6.
        EXPECT_EQ(Remaining(file), 4 + 6);
        EXPECT_EQ(GEExp_CreateMaterial(kind), nullptr);
    }

    // An empty file reads the kind as 0.
    CGFile empty;
    OpenBytes(empty, "", "empty.bin");
    EXPECT_EQ(GEExp_ReadMaterial(empty), nullptr);

    // A closed file: nothing is written or read.
    CGFile closed;
    // A CGFile that was never opened makes Write, Read and the factory all fail.
    CGSimpleExpMaterial simple;
    EXPECT_FALSE(simple.Write(closed));
    EXPECT_FALSE(simple.Read(closed));
    EXPECT_EQ(GEExp_ReadMaterial(closed), nullptr);
}

// A string count beyond the end of the file is a corrupt record: the read fails without allocating
// for the count, and the fields after it are not read.
TEST_F(ExpMaterialRecord, CountsBeyondTheFileFail)
{
    CGFile file;
    // A count of 0x7FFFFFF0 UTF-16 units needs far more bytes than the file holds, so the string
    // read fails.
    OpenBytes(file, Bytes().Int(1).Int(3).Int(0x7FFFFFF0).Str(u"abc").s);
    CGExpMaterial* p = GEExp_ReadMaterial(file);
    ASSERT_NE(p, nullptr); // the factory answers the material whatever its read answered
    auto* pSimple = GEExp_MaterialCast<CGSimpleExpMaterial>(p);
    EXPECT_TRUE(pSimple->m_strTexDiffuse.IsEmpty());
    // Filtered stays at its constructed true, which shows the read stopped at the bad string.
    EXPECT_TRUE(pSimple->m_blDrawFiltered);
    p->Release();

    CGFile truncated;
    OpenBytes(truncated, Bytes().Int(2).Int(1).Int(7).Int(8).s, "short.bin");
    CGParticleExpMaterial particle;
    std::int32_t kind = 0;
    // The kind is read by hand so that the particle's own Read starts at the version, as it would
    // when called from the factory.
    ASSERT_EQ(truncated.Read(4, &kind), 4u);
    EXPECT_FALSE(particle.Read(truncated));
    // The two states present in the file are read before the record runs out, and Read still
    // answers false.
    EXPECT_EQ(particle.m_anStates[0], 7);
    EXPECT_EQ(particle.m_anStates[1], 8);
    EXPECT_EQ(particle.m_anStates[2], 0); // the default stays where the record ended
}

TEST(ExpMaterial, ClearResetsEachKindsOwnFields)
{
    CGSimpleExpMaterial simple;
    simple.m_strTexDiffuse.Assign(u"a");
    simple.m_strTexDiffuse_mask.Assign(u"b");
    simple.m_vColor.Set(0.5f, 0.5f, 0.5f, 0.5f);
    // Clear empties the strings and sets filtered to false, unlike the constructed true, but
    // leaves the colour alone.
    simple.Clear();
    EXPECT_TRUE(simple.m_strTexDiffuse.IsEmpty());
    EXPECT_TRUE(simple.m_strTexDiffuse_mask.IsEmpty());
    EXPECT_FALSE(simple.m_blDrawFiltered);
    EXPECT_EQ(simple.m_vColor, CGColor(0.5f, 0.5f, 0.5f, 0.5f));

    CGParticleExpMaterial particle;
    particle.m_anStates[EGParticleState_AlphaBlendDst] = 2;
    particle.m_strTexDiffuse.Assign(u"a");
    particle.Clear();
    // Clear writes 6 into this state, overriding the 2 set above.
    EXPECT_EQ(particle.m_anStates[EGParticleState_AlphaBlendDst], 6);
    EXPECT_TRUE(particle.m_strTexDiffuse.IsEmpty());

    CGMaskExpMaterial mask;
    mask.m_strTexTop.Assign(u"t");
    mask.m_strTexMask.Assign(u"m");
    mask.Clear();
    EXPECT_TRUE(mask.m_strTexTop.IsEmpty());
    EXPECT_TRUE(mask.m_strTexMask.IsEmpty());

    CGElectricExpMaterial electric;
    electric.m_strTexNoise.Assign(u"n");
    electric.m_fSpeed = 1.0f;
    electric.Clear();
    EXPECT_TRUE(electric.m_strTexNoise.IsEmpty());
    // Electric's Clear resets only the noise texture; its floats keep their values.
    EXPECT_EQ(electric.m_fSpeed, 1.0f);
}

TEST(ExpMaterial, KindNamesAndIndices)
{
    // Kinds 0 and 6 lie outside the five kinds 1 to 5 and have no name.
    const char16_t* names[] = {nullptr,
                               u"GSimpleExpMaterial",
                               u"GParticleExpMaterial",
                               u"GMaskExpMaterial",
                               u"GElectricExpMaterial",
                               u"GSpotLightExpMaterial",
                               nullptr};
    for (int kind = 0; kind <= 6; ++kind)
    {
        const WCHAR* name = GEExp_GetMaterialKindName(kind);
        if (!names[kind])
        {
            EXPECT_EQ(name, nullptr) << kind;
        }
        else
        {
            EXPECT_EQ(std::u16string(name), names[kind]) << kind;
        }
    }
    // Indices 0 to 4 map to kinds 1 to 5, and any other index answers 0x7FFFFFFF instead of a
    // kind.
    EXPECT_EQ(GEExp_MaterialKindByIndex(-1), 0x7FFFFFFF);
    EXPECT_EQ(GEExp_MaterialKindByIndex(0), 1);
    EXPECT_EQ(GEExp_MaterialKindByIndex(4), 5);
    EXPECT_EQ(GEExp_MaterialKindByIndex(5), 0x7FFFFFFF);
    EXPECT_EQ(GEEXP_MATERIAL_KIND_COUNT, 5);
}
