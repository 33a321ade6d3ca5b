/*
 * Tests TGKeyTrack, a time-ordered list of colour keys: how it blends between keys, how insertion
 * orders keys and drops near-duplicates, how its storage grows, how copies behave, and how it
 * saves and loads through CGFile. The KeyTrackFile fixture works in a fresh TempDir. It writes
 * files either through the track's Save or as raw bytes (a count followed by floats), so Load can
 * be fed broken records.
 */
#include "core/KeyTrack.h"
#include "core/GFile.h"
#include "platform/Utf16.h"

#include "TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace GE20;

namespace
{

const CGColor kRed(1, 0, 0, 1);
const CGColor kBlue(0, 0, 1, 1);

// The shared starting track: red at time 0 and blue at time 1. Most cases check results against
// these two keys.
TGKeyTrack RedToBlue()
{
    TGKeyTrack track;
    track.InsertKey(0.0f, kRed);
    track.InsertKey(1.0f, kBlue);
    return track;
}

// Blended components come from float arithmetic, so each channel is compared within 1e-6 rather
// than exactly.
void ExpectColorNear(const CGColor& c, const CGColor& e)
{
    EXPECT_NEAR(c.r, e.r, 1e-6f);
    EXPECT_NEAR(c.g, e.g, 1e-6f);
    EXPECT_NEAR(c.b, e.b, 1e-6f);
    EXPECT_NEAR(c.a, e.a, 1e-6f);
}

class KeyTrackFile : public ::testing::Test
{
protected:
    // CGFile takes UTF-16 paths, so the UTF-8 path from the temp folder is converted first.
    std::u16string PathOf(const char* pszName) const { return Utf8ToUtf16((m_dir / pszName).string()); }

    bool SaveTo(const char* pszName, const TGKeyTrack& track)
    {
        CGFile file;
        if (!file.Create(PathOf(pszName).c_str()))
        {
            return false;
        }
        // The Save result is kept and the file is closed before returning, so the bytes are on
        // disk before a test reads them back.
        const bool blSaved = track.Save(file);
        file.Close();
        return blSaved;
    }

    bool LoadFrom(const char* pszName, TGKeyTrack& track)
    {
        CGFile file;
        if (!file.Open(PathOf(pszName).c_str(), GENERIC_READ))
        {
            return false;
        }
        return track.Load(file);
    }

    // A record with the given count and raw key floats.
    void WriteRecord(const char* pszName, int nCount, std::initializer_list<float> floats)
    {
        // Copies the count's 4 raw bytes, then 4 bytes per float, in host byte order. This matches
        // the layout checked in SavedRecordReadsBackEqual, so odd counts and cut-off keys can be
        // written by hand.
        std::string bytes(reinterpret_cast<const char*>(&nCount), 4);
        for (float f : floats)
        {
            bytes.append(reinterpret_cast<const char*>(&f), 4);
        }
        ASSERT_TRUE(m_dir.Write(pszName, bytes));
    }

    TempDir m_dir;
};

} // namespace

TEST(KeyTrack, EvaluateBlendsBetweenKeys)
{
    const TGKeyTrack track = RedToBlue();
    struct Case
    {
        float t;
        CGColor expected;
    };
    // Worked blends: at 0.25 red keeps weight 0.75 and blue gets 0.25. At -0.05 the same formula
    // extrapolates to 1.05 red and -0.05 blue. At -0.5 the time is more than 0.1 before the first
    // key, so all channels come out 0.
    const Case cases[] = {
        {0.5f, {0.5f, 0, 0.5f, 1}},
        {0.25f, {0.75f, 0, 0.25f, 1}},
        {0.0f, kRed},
        {-0.05f, {1.05f, 0, -0.05f, 1}}, // within 0.1 of the first key: the blend starts from it
        {1.0f, kBlue},
        {3.0f, kBlue},
        {-0.5f, {0, 0, 0, 0}}, // before the first key
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        // Filled with 9s so the zero results prove Evaluate wrote every channel.
        CGColor out(9, 9, 9, 9);
        track.Evaluate(out, c.t);
        ExpectColorNear(out, c.expected);
    }
    CGColor out(9, 9, 9, 9);
    TGKeyTrack().Evaluate(out, 0.0f);
    EXPECT_EQ(out, CGColor(0, 0, 0, 0));
}

TEST(KeyTrack, InsertKeepsTimeOrderAndDropsNearDuplicates)
{
    TGKeyTrack track;
    // InsertKey answers the index the key ends up at. 2.0 goes in first at 0, 0.5 then goes before
    // it at 0, and 1.0 lands between them at 1.
    EXPECT_EQ(track.InsertKey(2.0f, kBlue), 0);
    EXPECT_EQ(track.InsertKey(0.5f, kRed), 0);
    EXPECT_EQ(track.InsertKey(1.0f, CGColor(0, 1, 0, 1)), 1);
    ASSERT_EQ(track.GetCount(), 3);
    EXPECT_EQ(track.GetKey(0)->fTime, 0.5f);
    EXPECT_EQ(track.GetKey(2)->fTime, 2.0f);

    // 0.55 lies within 0.1 of 0.5: the stored key stays and its index is answered.
    EXPECT_EQ(track.InsertKey(0.55f, kBlue), 0);
    EXPECT_EQ(track.GetCount(), 3);
    EXPECT_EQ(track.GetKey(0)->color, kRed);
    EXPECT_EQ(track.GetKey(3), nullptr);
    EXPECT_EQ(track.GetKey(-1), nullptr);

    // Times whose tenths lie beyond the int range keep their order.
    TGKeyTrack far;
    // The tenths of 3e9 and -3e9 (±3e10) do not fit in an int; the order checks below show
    // insertion still sorts them correctly.
    for (float t : {3e9f, 0.0f, -3e9f, 1e9f})
        far.InsertKey(t, kRed);
    ASSERT_EQ(far.GetCount(), 4);
    EXPECT_EQ(far.GetKey(0)->fTime, -3e9f);
    EXPECT_EQ(far.GetKey(1)->fTime, 0.0f);
    EXPECT_EQ(far.GetKey(2)->fTime, 1e9f);
    EXPECT_EQ(far.GetKey(3)->fTime, 3e9f);
}

TEST(KeyTrack, GrowsByEightKeys)
{
    TGKeyTrack track;
    EXPECT_EQ(track.GetCapacity(), 0);
    for (int i = 0; i < 9; ++i)
    {
        track.InsertKey(static_cast<float>(i), kRed);
        // The first key allocates 8 slots, and the ninth key grows the capacity to 16.
        EXPECT_EQ(track.GetCapacity(), i < 8 ? 8 : 16);
    }
    EXPECT_EQ(track.GetCount(), 9);
}

TEST(KeyTrack, CopyAndAssignDuplicateTheKeys)
{
    const TGKeyTrack source = RedToBlue();
    TGKeyTrack copy(source);
    TGKeyTrack assigned;
    assigned.InsertKey(5.0f, kRed);
    assigned = source;
    assigned = assigned; // self-assignment keeps the keys
    for (const TGKeyTrack* t : {&copy, &assigned})
    {
        ASSERT_EQ(t->GetCount(), 2);
        EXPECT_EQ(t->GetKey(1)->color, kBlue);
        EXPECT_NE(t->GetKey(0), source.GetKey(0)); // own storage
    }
}

TEST_F(KeyTrackFile, SavedRecordReadsBackEqual)
{
    TGKeyTrack track;
    track.InsertKey(0.0f, CGColor(0.1f, 0.2f, 0.3f, 0.4f));
    track.InsertKey(0.75f, CGColor(1, 0.5f, 0.25f, 0));
    track.InsertKey(3.5f, kBlue);
    ASSERT_TRUE(SaveTo("track.bin", track));

    // int32 count, then 20 bytes per key: time, r, g, b, a.
    const std::vector<unsigned char> bytes = m_dir.ReadBytes("track.bin");
    // Three keys give 4 + 3 × 20 = 64 bytes.
    ASSERT_EQ(bytes.size(), 4u + 3 * 20);
    int nCount = 0;
    float fTime = 0;
    std::memcpy(&nCount, bytes.data(), 4);
    // The second key starts after the 4-byte count and one 20-byte key, at offset 24.
    std::memcpy(&fTime, bytes.data() + 4 + 20, 4);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(fTime, 0.75f);

    TGKeyTrack loaded;
    ASSERT_TRUE(LoadFrom("track.bin", loaded));
    ASSERT_EQ(loaded.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(loaded.GetKey(i)->fTime, track.GetKey(i)->fTime);
        EXPECT_EQ(loaded.GetKey(i)->color, track.GetKey(i)->color);
    }

    // Loading into a track that has keys merges: the stored keys stay.
    TGKeyTrack merged;
    // 0.02 lies within 0.1 of the loaded time 0.0, so the red key stays and the loaded key is
    // dropped. The result is 0.02, 0.75, 2.0, 3.5: four keys, with 2.0 at index 2.
    merged.InsertKey(0.02f, kRed);
    merged.InsertKey(2.0f, kRed);
    ASSERT_TRUE(LoadFrom("track.bin", merged));
    ASSERT_EQ(merged.GetCount(), 4);
    EXPECT_EQ(merged.GetKey(0)->color, kRed);
    EXPECT_EQ(merged.GetKey(2)->fTime, 2.0f);
}

TEST_F(KeyTrackFile, BadRecordsFailAndLeaveTheTrack)
{
    // A count of 2 needs 10 floats, but only 8 follow.
    WriteRecord("short.bin", 2, {0, 1, 0, 0, 1, 1, 0, 0}); // second key cut short
    WriteRecord("huge.bin", 0x7FFFFFFF, {0, 1, 0, 0, 1});
    WriteRecord("empty.bin", 0, {});
    WriteRecord("negative.bin", -5, {0, 1, 0, 0, 1});
    // Two bytes are too few to hold the 4-byte count.
    ASSERT_TRUE(m_dir.Write("nocount.bin", "\x01\x00", 2));

    struct Case
    {
        const char* pszName;
        bool blResult;
    };
    // Counts of zero or below load nothing and still succeed. In every case, failing or not, the
    // two existing keys must stay unchanged.
    const Case cases[] = {
        {"short.bin", false}, {"huge.bin", false},    {"nocount.bin", false},
        {"empty.bin", true},  {"negative.bin", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        TGKeyTrack track = RedToBlue();
        EXPECT_EQ(LoadFrom(c.pszName, track), c.blResult);
        ASSERT_EQ(track.GetCount(), 2);
        EXPECT_EQ(track.GetKey(1)->color, kBlue);
    }

    // A CGFile that was never opened makes both Save and Load answer false.
    CGFile closed;
    TGKeyTrack track = RedToBlue();
    EXPECT_FALSE(track.Save(closed));
    EXPECT_FALSE(track.Load(closed));
}
