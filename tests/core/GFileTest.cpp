#include "core/GFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "core/GBuffer.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

class GFileTest : public ::testing::Test
{
protected:
    std::u16string PathOf(const std::string& name) const { return Utf8ToUtf16((m_dir / name).string()); }

    TempDir m_dir;
};

} // namespace

TEST_F(GFileTest, ClosedFileAnswersNothing)
{
    CGFile file;
    char byte = 0;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Close(), -1);
    EXPECT_EQ(file.Read(1, &byte), 0u);
    EXPECT_EQ(file.Write(1, &byte), 0u);
    EXPECT_EQ(file.Seek(FILE_END), 0u);
    EXPECT_FALSE(file.SetEnd());
    EXPECT_FALSE(file.Open(PathOf("missing.bin").c_str(), GENERIC_READ));
    EXPECT_FALSE(file.Open(nullptr, GENERIC_READ));
    EXPECT_FALSE(file.Create(nullptr));
    EXPECT_FALSE(file.Create(PathOf("no/such/folder.bin").c_str()));
    CGBuffer buffer;
    EXPECT_FALSE(buffer.LoadFile(file));
}

TEST_F(GFileTest, CreateWriteSeekReadBack)
{
    CGFile file;
    ASSERT_TRUE(file.Create(PathOf("rec.bin").c_str()));
    EXPECT_EQ(file.Write(6, "abcdef"), 6u);
    EXPECT_EQ(file.Seek(FILE_BEGIN), 0u);
    EXPECT_EQ(file.Write(2, "XY"), 2u);
    EXPECT_EQ(file.Seek(FILE_END), 6u);
    EXPECT_EQ(file.Close(), TRUE);
    EXPECT_EQ(m_dir.Read("rec.bin"), "XYcdef");

    // Opening again closes the previous handle first; the same object reads the record back.
    ASSERT_TRUE(file.Open(PathOf("rec.bin").c_str(), GENERIC_READ | GENERIC_WRITE));
    ASSERT_TRUE(file.Open(PathOf("rec.bin").c_str(), GENERIC_READ)); // exclusive: only one handle
    char data[8] = {};
    EXPECT_EQ(file.Read(8, data), 6u);
    EXPECT_EQ(std::string(data, 6), "XYcdef");
    EXPECT_EQ(file.Write(1, "z"), 0u); // opened for reading only
    EXPECT_EQ(file.Close(), TRUE);
    EXPECT_EQ(file.Close(), -1);

    // Cutting at the current position.
    ASSERT_TRUE(file.Open(PathOf("rec.bin").c_str(), GENERIC_WRITE));
    EXPECT_EQ(file.Write(3, "123"), 3u);
    EXPECT_TRUE(file.SetEnd());
    file.Close();
    EXPECT_EQ(m_dir.Read("rec.bin"), "123");
}

TEST_F(GFileTest, CreateReplacesTheOldFileOnlyWhenClosed)
{
    ASSERT_TRUE(m_dir.Write("save.dat", "good old data"));
    {
        CGFile file;
        ASSERT_TRUE(file.Create(PathOf("save.dat").c_str()));
        EXPECT_EQ(file.Seek(FILE_END), 0u); // the new file starts empty
        EXPECT_EQ(file.Write(3, "new"), 3u);
        EXPECT_EQ(m_dir.Read("save.dat"), "good old data"); // still whole while writing
    } // the destructor closes and puts the new file in place
    EXPECT_EQ(m_dir.Read("save.dat"), "new");
    EXPECT_FALSE(m_dir.Exists("save.dat~tmp"));

    // A target held exclusively by another handle cannot be replaced, as on the original platform.
    CGFile reader;
    ASSERT_TRUE(reader.Open(PathOf("save.dat").c_str(), GENERIC_READ));
    CGFile writer;
    EXPECT_FALSE(writer.Create(PathOf("save.dat").c_str()));
    reader.Close();
    // Nor can a folder.
    ASSERT_TRUE(CreateDirectoryW(PathOf("folder").c_str(), nullptr));
    EXPECT_FALSE(writer.Create(PathOf("folder").c_str()));
}

TEST_F(GFileTest, FailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(m_dir.Write("keep.dat", "precious"));
    CGFile file;
    ASSERT_TRUE(file.Create(PathOf("keep.dat").c_str()));
    EXPECT_EQ(file.Write(4, "part"), 4u);
    EXPECT_EQ(file.Write(4, nullptr), 0u); // a failed transfer
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(m_dir.Read("keep.dat"), "precious");
    EXPECT_FALSE(m_dir.Exists("keep.dat~tmp"));
}

TEST_F(GFileTest, ARelativeNameKeepsItsFolderWhenTheCurrentFolderChanges)
{
    std::filesystem::create_directory(m_dir / "saves");
    std::filesystem::create_directory(m_dir / "other");
    ASSERT_TRUE(m_dir.Write("saves/profile.dat", "old"));
    {
        ScopedCurrentDir inSaves(m_dir / "saves");
        CGFile file;
        ASSERT_TRUE(file.Create(u"profile.dat"));
        EXPECT_EQ(file.Write(3, "new"), 3u);
        // A loader enters another folder before the file is closed.
        ScopedCurrentDir inOther(m_dir / "other");
        EXPECT_EQ(file.Close(), TRUE);
    }
    EXPECT_EQ(m_dir.Read("saves/profile.dat"), "new");
    EXPECT_FALSE(m_dir.Exists("saves/profile.dat~tmp"));
    EXPECT_FALSE(m_dir.Exists("other/profile.dat"));
    EXPECT_FALSE(m_dir.Exists("other/profile.dat~tmp"));
}

TEST(GBuffer, ResizeKeepsOrReplacesTheBlock)
{
    CGBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    ASSERT_TRUE(buffer.Resize(8));
    EXPECT_EQ(buffer.GetCapacity(), 8);
    std::memcpy(buffer.GetData(), "01234567", 8);
    BYTE* block = buffer.GetData();
    ASSERT_TRUE(buffer.Resize(4)); // smaller: same block, same bytes
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetSize(), 4);
    EXPECT_EQ(buffer.GetCapacity(), 8);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "0123", 4), 0);
    ASSERT_TRUE(buffer.Resize(16)); // larger than the capacity: a new block of exactly that size
    EXPECT_EQ(buffer.GetSize(), 16);
    EXPECT_EQ(buffer.GetCapacity(), 16);
    EXPECT_FALSE(buffer.Resize(-1));
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

TEST_F(GFileTest, LoadFileAddsFourZeroBytes)
{
    ASSERT_TRUE(m_dir.Write("ten.bin", "0123456789"));
    ASSERT_TRUE(m_dir.Write("empty.bin", ""));
    CGFile file;
    CGBuffer buffer;
    ASSERT_TRUE(buffer.Resize(64)); // a larger old block is reused and zeroed over its capacity
    std::memset(buffer.GetData(), 0xEE, 64);
    ASSERT_TRUE(file.Open(PathOf("ten.bin").c_str(), GENERIC_READ));
    ASSERT_TRUE(buffer.LoadFile(file));
    EXPECT_EQ(buffer.GetSize(), 10);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "0123456789", 10), 0);
    for (int i = 10; i < buffer.GetCapacity(); ++i)
        EXPECT_EQ(buffer.GetData()[i], 0) << i;

    CGBuffer fresh;
    ASSERT_TRUE(file.Open(PathOf("ten.bin").c_str(), GENERIC_READ));
    ASSERT_TRUE(fresh.LoadFile(file));
    EXPECT_EQ(fresh.GetCapacity(), 14);

    ASSERT_TRUE(file.Open(PathOf("empty.bin").c_str(), GENERIC_READ));
    EXPECT_FALSE(fresh.LoadFile(file));
    // A file not at its start is read short: false.
    ASSERT_TRUE(file.Open(PathOf("ten.bin").c_str(), GENERIC_READ));
    file.Seek(FILE_END);
    EXPECT_FALSE(fresh.LoadFile(file));

    // Sizes a block of int32 size cannot hold with its four zero bytes are refused, among them a file
    // of 4 GiB and 10 bytes, whose low 32 bits of size would read as a whole file of 10 bytes.
    for (const std::uintmax_t size : {std::uintmax_t{0x7FFFFFFD}, std::uintmax_t{0x10000000A}})
    {
        SCOPED_TRACE(size);
        std::error_code ec;
        std::filesystem::resize_file(m_dir / "ten.bin", size, ec); // sparse: no space taken
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(file.Open(PathOf("ten.bin").c_str(), GENERIC_READ));
        EXPECT_FALSE(fresh.LoadFile(file));
        file.Close();
    }
}
