// Stored counts: an int32 count of 0 or less holds no record and the reading goes on in step; a
// uint32 count is that many records, refused when they cannot follow in what remains of the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TempDir.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "platform/Utf16.h"

using namespace GE20;

TEST(RecordCount, EachKindOfCountIsBoundedByWhatRemains)
{
    TempDir dir;
    const std::u16string path = Utf8ToUtf16((dir / "counts.bin").string());
    {
        CGFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        const std::vector<BYTE> bytes(40, 0);
        ASSERT_TRUE(GERecord_WriteBytes(file, bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    CGFile file;
    ASSERT_TRUE(file.Open(path.c_str(), GENERIC_READ));
    std::int32_t skipped = 0;
    ASSERT_TRUE(GERecord_ReadInt(file, skipped)); // 36 bytes remain

    struct IntCase
    {
        std::int32_t count;
        int minBytes;
        bool fits;
    };
    for (const IntCase& c : {IntCase{0, 4, true}, IntCase{9, 4, true}, IntCase{10, 4, false},
                             IntCase{-1, 4, true}, IntCase{INT32_MIN, 4, true}, IntCase{INT32_MAX, 4, false}})
        EXPECT_EQ(GERecord_CountFits(file, c.count, c.minBytes), c.fits) << "int32 count " << c.count;

    struct DwordCase
    {
        DWORD count;
        int minBytes;
        bool fits;
    };
    for (const DwordCase& c :
         {DwordCase{0, 4, true}, DwordCase{9, 4, true}, DwordCase{10, 4, false}, DwordCase{36, 1, true},
          DwordCase{37, 1, false}, DwordCase{0xFFFFFFFFu, 4, false}, DwordCase{0xFFFFFFFFu, 1, false},
          DwordCase{0x80000000u, 0, true}})
        EXPECT_EQ(GERecord_DwordCountFits(file, c.count, c.minBytes), c.fits) << "uint32 count " << c.count;
}
