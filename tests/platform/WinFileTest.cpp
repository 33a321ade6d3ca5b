/*
 * Exercises the Windows file API on a temporary folder. It covers reading, writing, seeking and
 * truncating, creation dispositions, and share modes within one process and across forked ones. It
 * also covers folder calls, attributes, renames, full paths and wildcard search. The fixture's
 * PathOf turns a name inside the folder into a UTF-16 path, and Open passes it to CreateFileW with
 * normal attributes. Results are checked through the API and also directly on disk through
 * TempDir.
 */
#include "platform/WinFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Utf16.h"

namespace
{

// Converts a UTF-8 test name to the UTF-16 the API takes.
std::u16string W(const std::string& utf8)
{
    return Utf8ToUtf16(utf8);
}

class WinFileTest : public ::testing::Test
{
protected:
    std::u16string PathOf(const std::string& name) const { return W((m_dir / name).string()); }
    HANDLE Open(const std::string& name, DWORD access, DWORD share, DWORD disposition) const
    {
        return CreateFileW(PathOf(name).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }

    // Each test object holds its own TempDir, which every path in the test is built on.
    TempDir m_dir;
};

} // namespace

TEST_F(WinFileTest, WriteSeekReadRoundTrip)
{
    HANDLE file = Open("data.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    // moved receives the count of bytes written here and of bytes read below.
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &moved, nullptr));
    EXPECT_EQ(moved, 11u);
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);
    // SetFilePointer returns the new position counted from the start; 6 puts it on the "w".
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &moved, nullptr));
    EXPECT_EQ(moved, 5u); // a short read at the end is not a failure
    EXPECT_EQ(std::string(buffer, moved), "world");
    ASSERT_TRUE(ReadFile(file, buffer, 4, &moved, nullptr));
    // At the end of the file a read succeeds with 0 bytes, which is how the end is recognised.
    EXPECT_EQ(moved, 0u);

    // 11 - 3 = 8 counted from the end, then 8 + 1 = 9 from the current position.
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 8u);
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 9u);
    // 9 - 20 would land before the start, so the move is refused.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(file, 5, nullptr, FILE_BEGIN), 5u);
    // Truncates at the current position 5, leaving "hello".
    EXPECT_TRUE(SetEndOfFile(file));
    // high starts at 7, so the check shows that GetFileSize writes the high word.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(file, &high), 5u);
    EXPECT_EQ(high, 0u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(m_dir.Read("data.bin"), "hello");

    // A closed handle is refused by every call.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &moved, nullptr));
    // A refused read still sets moved to 0.
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
}

// Reads and moves of every size on a file several read-ahead blocks long: a read-only handle serves
// small reads from a block it reads ahead, and must hand out the same bytes and positions as a handle
// that reads straight from the disk.
TEST_F(WinFileTest, ReadOnlyHandlesReadTheSameBytesAndPositionsAsReadWriteOnes)
{
    // The i / 251 term shifts the byte pattern every 251 bytes, so the content does not repeat
    // every 256 bytes. Bytes read from a wrong offset therefore differ from the expected ones.
    std::string content(200000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    m_dir.Write("big.bin", content);

    struct Step
    {
        enum Kind
        {
            Read,
            Begin,
            Current,
            End
        } kind;
        long value;
    };
    // Traced: reads of 3, 1 and 65533 end at 65537, and Current -10 goes back to 65532. End -5
    // puts the position at 199995, so Read 10 returns 5 bytes and Read 4 none. Current -300000
    // from 200000 is refused, and Read 6 returns 0. The last steps read 65536 bytes from 65536.
    const Step steps[] = {
        {Step::Read, 3},          {Step::Read, 1},       {Step::Read, 65533},  {Step::Read, 5},
        {Step::Current, -10},     {Step::Read, 20},      {Step::Current, 0},   {Step::Read, 70000},
        {Step::Read, 2},          {Step::Begin, 150000}, {Step::Read, 100},    {Step::Current, -200},
        {Step::Read, 300},        {Step::End, -5},       {Step::Read, 10},     {Step::Read, 4},
        {Step::Current, -300000}, {Step::Read, 6},       {Step::Begin, 65536}, {Step::Read, 65536},
    };
    // The same steps run on a read-only handle and on a read-write one, and each must match the
    // content.
    for (const DWORD access : {DWORD(GENERIC_READ), DWORD(GENERIC_READ | GENERIC_WRITE)})
    {
        SCOPED_TRACE(access);
        HANDLE file = Open("big.bin", access, 0, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // The expected position, tracked beside the handle's own.
        long position = 0;
        for (const Step& step : steps)
        {
            SCOPED_TRACE(::testing::Message() << "step " << int(step.kind) << " " << step.value);
            if (step.kind == Step::Read)
            {
                std::string buffer(static_cast<std::size_t>(step.value), '\0');
                DWORD moved = 0;
                ASSERT_TRUE(ReadFile(file, buffer.data(), static_cast<DWORD>(step.value), &moved, nullptr));
                // A read is clipped at the end of the file, so it returns the smaller of the
                // request and the bytes left.
                const long expected =
                    std::min<long>(step.value, static_cast<long>(content.size()) - position);
                ASSERT_EQ(static_cast<long>(moved), expected);
                EXPECT_EQ(buffer.substr(0, moved), content.substr(static_cast<std::size_t>(position), moved));
                position += expected;
                continue;
            }
            const DWORD method = step.kind == Step::Begin     ? FILE_BEGIN
                                 : step.kind == Step::Current ? FILE_CURRENT
                                                              : FILE_END;
            // base is the point the move counts from, used to work out the expected position.
            const long base = step.kind == Step::Begin     ? 0
                              : step.kind == Step::Current ? position
                                                           : static_cast<long>(content.size());
            const DWORD answer = SetFilePointer(file, static_cast<LONG>(step.value), nullptr, method);
            // A move before the start must be refused, and position is left unchanged to match.
            if (base + step.value < 0)
            {
                EXPECT_EQ(answer, INVALID_SET_FILE_POINTER); // the position stays where it was
                continue;
            }
            position = base + step.value;
            EXPECT_EQ(answer, static_cast<DWORD>(position));
        }
        EXPECT_TRUE(CloseHandle(file));
    }
}

// A handle that reads a file no one may write while it is open keeps the size the file had at open;
// any other handle asks for the size each time. A write from outside the API shows which is which.
TEST_F(WinFileTest, ReadOnlyUnsharedHandlesKeepTheirSize)
{
    // sizeAfterGrowth is the size GetFileSize must report after three bytes are appended from
    // outside the API: 4 when the handle kept its size, 7 when it asks again.
    struct Case
    {
        DWORD access, share;
        DWORD sizeAfterGrowth;
    };
    // Only read-only handles that refuse write sharing keep their size. Sharing write, or opening
    // for write, makes the handle ask again.
    const Case cases[] = {
        {GENERIC_READ, 0, 4},
        {GENERIC_READ, FILE_SHARE_READ, 4},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 7},
        {GENERIC_READ | GENERIC_WRITE, 0, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.access << "/" << c.share);
        // The file is rewritten to four bytes before each case, undoing the previous case's
        // growth.
        ASSERT_TRUE(m_dir.Write("grows.bin", "data"));
        HANDLE file = Open("grows.bin", c.access, c.share, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // high starts at 9, so the check shows that it is set to 0.
        DWORD high = 9;
        EXPECT_EQ(GetFileSize(file, &high), 4u);
        EXPECT_EQ(high, 0u);
        {
            // The stream is closed at the end of this block, before the size is asked for.
            std::ofstream grow(m_dir / "grows.bin", std::ios::binary | std::ios::app);
            grow << "abc";
        }
        EXPECT_EQ(GetFileSize(file, nullptr), c.sizeAfterGrowth);
        EXPECT_TRUE(CloseHandle(file));
    }
}

TEST_F(WinFileTest, CreationDispositions)
{
    ASSERT_TRUE(m_dir.Write("old.txt", "previous"));
    struct Case
    {
        const char* name;
        DWORD disposition;
        bool opens;
        const char* contentAfter; // null: the file does not exist afterwards
    };
    // The cases run in order in the same folder. old.txt keeps "previous" until the last case,
    // where CREATE_ALWAYS empties it.
    const Case cases[] = {
        {"old.txt", OPEN_EXISTING, true, "previous"}, {"new1.txt", OPEN_EXISTING, false, nullptr},
        {"old.txt", OPEN_ALWAYS, true, "previous"},   {"new2.txt", OPEN_ALWAYS, true, ""},
        {"old.txt", CREATE_NEW, false, "previous"},   {"new3.txt", CREATE_NEW, true, ""},
        {"new4.txt", CREATE_ALWAYS, true, ""},        {"old.txt", CREATE_ALWAYS, true, ""},
    };
    for (const Case& c : cases)
    {
        // Every case opens for writing with no sharing, and its handle is closed before the next
        // case.
        HANDLE file = Open(c.name, GENERIC_WRITE, 0, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
        CloseHandle(file);
        // The failed OPEN_EXISTING on new1.txt must not create the file.
        EXPECT_EQ(m_dir.Exists(c.name), c.contentAfter != nullptr) << c.name;
        if (c.contentAfter)
        {
            EXPECT_EQ(m_dir.Read(c.name), c.contentAfter) << c.name << " " << c.disposition;
        }
    }
    // Folders cannot be opened as files.
    ASSERT_TRUE(CreateDirectoryW(PathOf("sub").c_str(), nullptr));
    // An existing folder is refused even for read access with OPEN_EXISTING.
    EXPECT_EQ(Open("sub", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
}

TEST_F(WinFileTest, ShareModesFollowTheOriginalRule)
{
    ASSERT_TRUE(m_dir.Write("f.txt", "x"));
    struct Case
    {
        DWORD firstAccess, firstShare, secondAccess, secondShare;
        bool secondOpens;
    };
    // A second open succeeds only when each handle allows the other's access. The first's share
    // must cover the second's access, and the second's share must cover the first's access.
    const Case cases[] = {
        {GENERIC_READ, 0, GENERIC_READ, 0, false},                              // exclusive holder
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, 0, false},                // newcomer refuses the reader
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},   // two sharing readers
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false}, // writing not shared
        {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_WRITE, true}, // two appending loggers
        {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_READ, 0, false},
        {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_READ, FILE_SHARE_WRITE, false}, // reading not shared
    };
    for (const Case& c : cases)
    {
        // No handle on f.txt is open at the start of a case, since the previous case closed both
        // of its own.
        HANDLE first = Open("f.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        HANDLE second = Open("f.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens)
            << std::hex << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
            << c.secondShare;
        // A file held without delete sharing cannot be deleted.
        EXPECT_FALSE(DeleteFileW(PathOf("f.txt").c_str()));
        CloseHandle(second);
        CloseHandle(first);
    }
    // Once every handle is closed the exclusive open succeeds again, and the file can be deleted.
    HANDLE again = Open("f.txt", GENERIC_READ, 0, OPEN_EXISTING);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
    EXPECT_TRUE(DeleteFileW(PathOf("f.txt").c_str()));
    EXPECT_FALSE(m_dir.Exists("f.txt"));
    // A second delete fails because the file is already gone.
    EXPECT_FALSE(DeleteFileW(PathOf("f.txt").c_str()));
}

// Another process: readers never refuse each other, whatever they share; a writer that shares nothing
// refuses every other process, and is refused while another process has the file open.
TEST_F(WinFileTest, OtherProcessesReadBesideReadersButNotBesideAnExclusiveWriter)
{
    ASSERT_TRUE(m_dir.Write("shared.bin", "data"));
    // The child drops the handle it inherited, as a process of its own would not have it; the lock
    // stays with the parent's descriptor.
    auto openInChild = [&](DWORD access, HANDLE inherited)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            CloseHandle(inherited);
            HANDLE file = Open("shared.bin", access, 0, OPEN_EXISTING);
            ::_exit(file == INVALID_HANDLE_VALUE ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // True only when the child exited normally with 0, that is, when its open succeeded.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    HANDLE reader = Open("shared.bin", GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The parent holds the file for reading with no sharing, yet a reader in another process still
    // opens it.
    EXPECT_TRUE(openInChild(GENERIC_READ, reader));
    // A writer in another process is refused beside the parent's reader.
    EXPECT_FALSE(openInChild(GENERIC_WRITE, reader));
    EXPECT_TRUE(CloseHandle(reader));

    HANDLE writer = Open("shared.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // An exclusive writer in the parent refuses a reader in another process.
    EXPECT_FALSE(openInChild(GENERIC_READ, writer));
    EXPECT_TRUE(CloseHandle(writer));
    // With the parent's writer closed, a child writer opens. It has no handle to drop, hence
    // INVALID_HANDLE_VALUE.
    EXPECT_TRUE(openInChild(GENERIC_WRITE, INVALID_HANDLE_VALUE));
}

TEST_F(WinFileTest, FolderCallsAndAttributes)
{
    const std::u16string sub = PathOf("Sub");
    EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr)); // exists already
    // A folder whose parent is missing is not created, since only one level is made.
    EXPECT_FALSE(CreateDirectoryW(PathOf("missing/deeper").c_str(), nullptr));
    // A folder reports exactly FILE_ATTRIBUTE_DIRECTORY and a plain file exactly
    // FILE_ATTRIBUTE_NORMAL, with no other bits set.
    EXPECT_EQ(GetFileAttributesW(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    ASSERT_TRUE(m_dir.Write("Sub/a.txt", "abc"));
    EXPECT_EQ(GetFileAttributesW(PathOf("Sub/a.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(PathOf("Sub/none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(DeleteFileW(sub.c_str())); // folders are not files

    // Rename: no replacement without the flag, an atomic one with it.
    ASSERT_TRUE(m_dir.Write("Sub/b.txt", "bbb"));
    // Without MOVEFILE_REPLACE_EXISTING, the rename onto the existing b.txt fails and a.txt stays
    // in place.
    EXPECT_FALSE(MoveFileExW(PathOf("Sub/a.txt").c_str(), PathOf("Sub/b.txt").c_str(), 0));
    EXPECT_TRUE(
        MoveFileExW(PathOf("Sub/a.txt").c_str(), PathOf("Sub/b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(m_dir.Read("Sub/b.txt"), "abc");
    EXPECT_FALSE(m_dir.Exists("Sub/a.txt"));

    // Current folder: set through a Windows-style path, read back with the buffer-size protocol.
    ScopedCurrentDir keep(m_dir.Path());
    // The lowercase "sub" after a backslash reaches the folder Sub through the case mapping.
    EXPECT_TRUE(SetCurrentDirectoryW((PathOf("") + u"\\sub").c_str()));
    // With no buffer the call returns the size needed, including the terminating null. With a big
    // enough buffer it returns the length without the null, hence needed - 1.
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::vector<WCHAR> buffer(needed);
    EXPECT_EQ(GetCurrentDirectoryW(needed, buffer.data()), needed - 1);
    // The current folder reads back with its case on disk, Sub.
    EXPECT_EQ(Utf16ToUtf8(buffer.data()), (m_dir / "Sub").string());
    EXPECT_FALSE(SetCurrentDirectoryW(u"no-such-folder"));

    // Full paths: a relative name goes behind the current folder, an absolute one stays.
    const std::u16string full = Utf8ToUtf16((m_dir / "Sub").string()) + u"/x\\y.dat";
    // The size query returns the length plus one for the terminator, and the filled call returns
    // the length. The relative name is appended after a slash with its backslash kept, as full
    // shows.
    std::vector<WCHAR> fullBuffer(GetFullPathNameW(u"x\\y.dat", 0, nullptr, nullptr));
    EXPECT_EQ(fullBuffer.size(), full.size() + 1);
    EXPECT_EQ(
        GetFullPathNameW(u"x\\y.dat", static_cast<DWORD>(fullBuffer.size()), fullBuffer.data(), nullptr),
        full.size());
    EXPECT_EQ(std::u16string(fullBuffer.data()), full);
    WCHAR absolute[16] = {};
    // An absolute name is returned as given: 4 characters.
    EXPECT_EQ(GetFullPathNameW(u"\\a\\b", 16, absolute, nullptr), 4u);
    EXPECT_EQ(std::u16string(absolute), u"\\a\\b");
    // An empty name gives 0.
    EXPECT_EQ(GetFullPathNameW(u"", 16, absolute, nullptr), 0u);
}

TEST_F(WinFileTest, FindFilesByWildcard)
{
    // Every file holds five bytes, which the size check in find relies on.
    for (const char* name : {"b.user", "A.USER", "c.txt", "noext", "d.user.bak"})
        ASSERT_TRUE(m_dir.Write(std::string("list/") + name, "12345"));
    ASSERT_TRUE(CreateDirectoryW(PathOf("list/dir.user").c_str(), nullptr));

    // Collects the names in the order the search yields them and marks folders with a trailing
    // slash. The first FindClose must succeed and the second must be refused.
    auto find = [&](const std::u16string& pattern)
    {
        std::vector<std::string> found;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(pattern.c_str(), &data);
        // A pattern that matches nothing, or a folder that does not exist, gives an empty list.
        if (search == INVALID_HANDLE_VALUE)
            return found;
        do
        {
            std::string entry = Utf16ToUtf8(data.cFileName);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                entry += "/";
            else
            {
                EXPECT_EQ(data.nFileSizeLow, 5u) << entry;
            }
            found.push_back(entry);
        } while (FindNextFileW(search, &data));
        EXPECT_TRUE(FindClose(search));
        EXPECT_FALSE(FindClose(search));
        return found;
    };
    using List = std::vector<std::string>;
    const std::u16string folder = PathOf("LIST"); // the folder is matched without regard to case
    // "*.user" matches the extension without regard to case and includes the folder dir.user, but
    // not d.user.bak.
    EXPECT_EQ(find(folder + u"\\*.user"), (List{"A.USER", "b.user", "dir.user/"}));
    // "?" matches exactly one character.
    EXPECT_EQ(find(folder + u"\\?.TXT"), (List{"c.txt"}));
    // "*.*" also matches names without a dot, and the search yields the "." and ".." entries.
    EXPECT_EQ(find(folder + u"\\*.*"),
              (List{"./", "../", "A.USER", "b.user", "c.txt", "d.user.bak", "dir.user/", "noext"}));
    EXPECT_EQ(find(folder + u"\\*.none"), List{});
    EXPECT_EQ(find(PathOf("nowhere") + u"\\*"), List{});

    ScopedCurrentDir keep(m_dir / "list");
    // A relative pattern is searched in the current folder.
    EXPECT_EQ(find(u".\\b*"), (List{"b.user"}));
}
