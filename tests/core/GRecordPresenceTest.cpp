// The presence word of an optional part: read as written while it is whole, and as absent when the
// end of the file cuts it; the record reads on, so a field that follows the cut still fails it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TempDir.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "platform/Utf16.h"

using namespace GE20;

TEST(RecordPresence, AWordTheFileCutsReadsAsAbsent)
{
    TempDir dir;
    const std::u16string path = Utf8ToUtf16((dir / "presence.bin").string());
    // Answers whether the reader is still good after the word; the flag is preset to true.
    const auto readFrom = [&](const std::string& bytes, bool& present, bool& fieldAfter)
    {
        {
            CGFile out;
            EXPECT_TRUE(out.Create(path.c_str()));
            EXPECT_TRUE(bytes.empty() ||
                        GERecord_WriteBytes(out, bytes.data(), static_cast<DWORD>(bytes.size())));
        }
        CGFile in;
        EXPECT_TRUE(in.Open(path.c_str(), GENERIC_READ));
        CGRecordReader reader(in);
        present = true;
        const bool ok = reader.Presence(present).Ok();
        std::int32_t after = 0;
        fieldAfter = reader.Int(after).Ok();
        return ok;
    };
    const struct
    {
        const char* name;
        std::string bytes;
        bool present;
        bool fieldAfter;
    } cases[] = {
        {"absent", std::string("\0\0\0\0\5\0\0\0", 8), false, true},
        {"present, any non-zero word", std::string("\7\0\0\0\5\0\0\0", 8), true, true},
        {"cut inside", std::string("\1\0", 2), false, false},
        {"cut before", std::string(), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool present = true;
        bool fieldAfter = false;
        EXPECT_TRUE(readFrom(c.bytes, present, fieldAfter));
        EXPECT_EQ(present, c.present);
        EXPECT_EQ(fieldAfter, c.fieldAfter);
    }

    // A reader that has already failed reads nothing and leaves the flag as it was.
    CGFile closed;
    CGRecordReader failed(closed);
    bool present = true;
    EXPECT_FALSE(failed.Presence(present).Ok());
    EXPECT_TRUE(present);
}
