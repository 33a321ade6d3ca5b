// Record blocks: fixed fields written in one transfer read back in order; a block that does not fit
// in the file, or a field past the block's end, leaves the fields as they were.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GVector.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;

TEST(RecordBlock, FieldsGoOutAndComeBackInOneTransfer)
{
    TempDir dir;
    const std::u16string path = Utf8ToUtf16((dir / "block.bin").string());
    {
        CGRecordBlock block;
        block.Put(std::int32_t{-7});
        block.Put(CGVector3(1.5f, 2.5f, 3.5f));
        block.Put(DWORD{0x80FF0000u});
        for (int i = 0; i < 20; ++i)
            block.Put(0.25f); // fills the block; the last ones find no room
        CGFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        EXPECT_TRUE(block.Write(file));
    }
    EXPECT_EQ(dir.Read("block.bin").size(), static_cast<std::size_t>(CGRecordBlock::CAPACITY));

    CGFile file;
    ASSERT_TRUE(file.Open(path.c_str(), GENERIC_READ));
    CGRecordBlock block;
    ASSERT_TRUE(block.Read(file, 20));
    std::int32_t n = 0;
    CGVector3 v;
    DWORD dw = 0;
    float past = 9.0f;
    block.Take(n);
    block.Take(v);
    block.Take(dw);
    block.Take(past);
    EXPECT_EQ(n, -7);
    EXPECT_EQ(v, CGVector3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(dw, 0x80FF0000u);
    EXPECT_EQ(past, 9.0f) << "past the block's end";

    EXPECT_FALSE(block.Read(file, CGRecordBlock::CAPACITY)) << "more than the file holds";
    EXPECT_FALSE(block.Read(file, CGRecordBlock::CAPACITY + 1));
    float none = 4.0f;
    block.Take(none);
    EXPECT_EQ(none, 4.0f);
}
