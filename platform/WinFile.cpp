#include "platform/WinFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PathResolver.h"
#include "platform/TestFileTrace.h"
#include "platform/TestWriteCut.h"
#include "platform/Utf16.h"
#include "platform/WinWait.h"

namespace
{

// Bytes a read-ahead handle reads from the disk at once.
constexpr std::size_t kReadAheadBytes = 64 * 1024;

// The block read ahead of a handle that only reads a file no one may write while it is open. Record
// readers ask for a few bytes at a time; ReadFile serves them from this block, so a large level loads
// in a few dozen reads of the disk instead of one per field.
struct ReadAhead
{
    bool enabled = false;
    std::vector<char> block;
    std::size_t next = 0;   // first byte of the block not yet handed out
    std::size_t end = 0;    // bytes of the block read from the disk
    off_t diskPosition = 0; // the descriptor's own position, just past the block
    off_t fileSize = 0;     // the size at open, which no writer can change while the handle lives

    off_t Position() const { return diskPosition - static_cast<off_t>(end - next); }
    void Drop() { next = end = 0; }
};

// What stands behind a file HANDLE.
struct FileObject
{
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    DWORD access = 0;
    DWORD share = 0;
    ReadAhead ahead;
};

// What stands behind a search HANDLE: the entries found, handed out one by one.
struct FindObject
{
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

// Every live handle, so that a stale or foreign handle is refused instead of used.
struct HandleTable
{
    std::mutex mutex;
    std::unordered_map<const void*, FileObject*> files;
    std::unordered_map<const void*, FindObject*> finds;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

// Closes of file handles so far: a handle remembered before the last close may be gone.
std::atomic<std::uint64_t> g_fileCloses{0};

// The file handle this thread looked up last. Record readers call ReadFile for every few bytes of one
// handle; a repeat while no handle was closed since is answered without taking the table's lock.
struct LastLookup
{
    HANDLE handle = nullptr;
    FileObject* object = nullptr;
    std::uint64_t closes = 0;
};
thread_local LastLookup t_lastLookup;

FileObject* LookupFile(HANDLE handle)
{
    const std::uint64_t closes = g_fileCloses.load(std::memory_order_acquire);
    LastLookup& last = t_lastLookup;
    if (handle && handle == last.handle && closes == last.closes)
        return last.object;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.files.find(handle);
    if (it == table.files.end())
        return nullptr;
    last = {handle, it->second, closes};
    return it->second;
}

int LookupFd(HANDLE handle)
{
    const FileObject* object = LookupFile(handle);
    return object ? object->fd : -1;
}

// Reads until count bytes arrived or the file ended; false on an error, done counting what arrived.
bool ReadFromDisk(int fd, char* out, std::size_t count, std::size_t& done)
{
    done = 0;
    while (done < count)
    {
        const ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// ReadFile of a read-ahead handle: from the block, refilled as it runs out; a request of a whole
// block or more past the block goes straight to the caller's buffer.
bool ReadAheadInto(FileObject& object, char* out, std::size_t count, std::size_t& done)
{
    ReadAhead& ahead = object.ahead;
    done = 0;
    while (done < count)
    {
        if (ahead.next == ahead.end)
        {
            std::size_t arrived = 0;
            const std::size_t left = count - done;
            if (left >= kReadAheadBytes)
            {
                ahead.Drop();
                const bool ok = ReadFromDisk(object.fd, out + done, left, arrived);
                ahead.diskPosition += static_cast<off_t>(arrived);
                done += arrived;
                return ok;
            }
            ahead.block.resize(kReadAheadBytes);
            const bool ok = ReadFromDisk(object.fd, ahead.block.data(), kReadAheadBytes, arrived);
            ahead.diskPosition += static_cast<off_t>(arrived);
            ahead.next = 0;
            ahead.end = arrived;
            if (!ok)
                return false;
            if (arrived == 0)
                break;
        }
        const std::size_t n = std::min(ahead.end - ahead.next, count - done);
        std::copy_n(ahead.block.data() + ahead.next, n, out + done);
        ahead.next += n;
        done += n;
    }
    return true;
}

// SetFilePointer of a read-ahead handle: a move inside the block only moves the reading point.
off_t SeekReadAhead(FileObject& object, std::int64_t offset, int whence)
{
    ReadAhead& ahead = object.ahead;
    if (whence == SEEK_END)
    {
        const off_t position = ::lseek(object.fd, static_cast<off_t>(offset), SEEK_END);
        if (position >= 0)
        {
            ahead.Drop();
            ahead.diskPosition = position;
        }
        return position;
    }
    const std::int64_t target = whence == SEEK_CUR ? ahead.Position() + offset : offset;
    if (target < 0)
        return -1;
    const off_t blockStart = ahead.diskPosition - static_cast<off_t>(ahead.end);
    if (target >= blockStart && target <= ahead.diskPosition)
    {
        ahead.next = static_cast<std::size_t>(target - blockStart);
        return static_cast<off_t>(target);
    }
    const off_t position = ::lseek(object.fd, static_cast<off_t>(target), SEEK_SET);
    if (position >= 0)
    {
        ahead.Drop();
        ahead.diskPosition = position;
    }
    return position;
}

// The sharing rule of the original platform: every open handle of the file must share the access
// asked for, and the new share mode must allow every open handle's access. Called under the lock.
bool SharingAllows(const HandleTable& table, dev_t dev, ino_t ino, DWORD access, DWORD share)
{
    for (const auto& [handle, other] : table.files)
    {
        if (other->dev != dev || other->ino != ino)
            continue;
        if ((access & GENERIC_READ) && !(other->share & FILE_SHARE_READ))
            return false;
        if ((access & GENERIC_WRITE) && !(other->share & FILE_SHARE_WRITE))
            return false;
        if ((other->access & GENERIC_READ) && !(share & FILE_SHARE_READ))
            return false;
        if ((other->access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE))
            return false;
    }
    return true;
}

// A deletion needs every open handle of the file to share deletion.
bool DeletionAllowed(const HandleTable& table, dev_t dev, ino_t ino)
{
    for (const auto& [handle, other] : table.files)
    {
        if (other->dev == dev && other->ino == ino && !(other->share & FILE_SHARE_DELETE))
            return false;
    }
    return true;
}

// "*" any run of units, "?" any one unit; both texts already folded.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == u'*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::u16string_view::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

void FillFindData(const std::string& folder, const std::string& name, WIN32_FIND_DATAW& data)
{
    data = WIN32_FIND_DATAW{};
    struct stat st;
    const std::string full = folder + "/" + name;
    if (::stat(full.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        else
        {
            data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
            const auto size = static_cast<std::uint64_t>(st.st_size);
            data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
            data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        }
        if (!(st.st_mode & S_IWUSR))
            data.dwFileAttributes =
                (data.dwFileAttributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_READONLY;
    }
    else
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    const std::u16string wide = Utf8ToUtf16(name);
    const std::size_t units = std::min<std::size_t>(wide.size(), MAX_PATH - 1);
    std::copy_n(wide.begin(), units, data.cFileName);
    data.cFileName[units] = 0;
}

} // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD, HANDLE)
{
    if (!fileName || !fileName[0])
        return INVALID_HANDLE_VALUE;
    const std::string path = ResolvePath(fileName);

    int flags = O_CLOEXEC;
    const bool wantRead = desiredAccess & GENERIC_READ;
    const bool wantWrite = desiredAccess & GENERIC_WRITE;
    flags |= wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    bool truncate = false;
    switch (creationDisposition)
    {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT;
        truncate = true;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!wantWrite)
            return INVALID_HANDLE_VALUE;
        truncate = true;
        break;
    default:
        return INVALID_HANDLE_VALUE;
    }

    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
    {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    if (!wantWrite)
        TestFileTrace_Opened(path);

    // Reads ahead only where no one may write the file while this handle is open; such a handle also
    // keeps the file's size, so a record reader's bounds check asks the kernel nothing.
    ReadAhead ahead;
    ahead.enabled = !wantWrite && !(shareMode & FILE_SHARE_WRITE);
    ahead.fileSize = st.st_size;
    auto* object = new FileObject{fd, st.st_dev, st.st_ino, desiredAccess, shareMode, std::move(ahead)};
    HandleTable& table = Handles();
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        // Other processes see a handle that writes and shares nothing as an exclusive lock, any
        // other as a shared one: readers in several processes (test programs reading the same
        // built data) never refuse each other, and no one reads or writes beside such a writer.
        // Within the process the exact sharing rule applies.
        const int lockKind =
            wantWrite && !(shareMode & (FILE_SHARE_READ | FILE_SHARE_WRITE)) ? LOCK_EX : LOCK_SH;
        if (!SharingAllows(table, st.st_dev, st.st_ino, desiredAccess, shareMode) ||
            ::flock(fd, lockKind | LOCK_NB) != 0)
        {
            ::close(fd);
            delete object;
            return INVALID_HANDLE_VALUE;
        }
        table.files.emplace(object, object);
    }
    if (truncate && ::ftruncate(fd, 0) != 0)
    {
        CloseHandle(object);
        return INVALID_HANDLE_VALUE;
    }
    return object;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED)
{
    if (bytesRead)
        *bytesRead = 0;
    FileObject* object = LookupFile(file);
    if (!object || (!buffer && bytesToRead > 0))
        return FALSE;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    const bool ok = object->ahead.enabled ? ReadAheadInto(*object, out, bytesToRead, done)
                                          : ReadFromDisk(object->fd, out, bytesToRead, done);
    if (bytesRead)
        *bytesRead = static_cast<DWORD>(done);
    return ok ? TRUE : FALSE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED)
{
    if (bytesWritten)
        *bytesWritten = 0;
    const int fd = LookupFd(file);
    if (fd < 0 || (!buffer && bytesToWrite > 0))
        return FALSE;
    const auto* in = static_cast<const char*>(buffer);
    // A crash-safety test may end the process part way through (platform/TestWriteCut.h).
    const DWORD allowed = TestWriteCut_Take(bytesToWrite);
    DWORD done = 0;
    while (done < allowed)
    {
        const ssize_t n = ::write(fd, in + done, allowed - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            if (bytesWritten)
                *bytesWritten = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    TestWriteCut_EndIfCut(bytesToWrite, allowed);
    if (bytesWritten)
        *bytesWritten = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod)
{
    FileObject* object = LookupFile(file);
    if (!object)
        return INVALID_SET_FILE_POINTER;
    int whence;
    switch (moveMethod)
    {
    case FILE_BEGIN:
        whence = SEEK_SET;
        break;
    case FILE_CURRENT:
        whence = SEEK_CUR;
        break;
    case FILE_END:
        whence = SEEK_END;
        break;
    default:
        return INVALID_SET_FILE_POINTER;
    }
    std::int64_t offset = distance;
    if (distanceHigh)
        offset =
            static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                      static_cast<DWORD>(distance));
    const off_t position = object->ahead.enabled ? SeekReadAhead(*object, offset, whence)
                                                 : ::lseek(object->fd, static_cast<off_t>(offset), whence);
    if (position < 0)
        return INVALID_SET_FILE_POINTER;
    const auto value = static_cast<std::uint64_t>(position);
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(value >> 32);
    else if (value > 0xFFFFFFFEu)
        return INVALID_SET_FILE_POINTER;
    return static_cast<DWORD>(value & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file)
{
    const int fd = LookupFd(file);
    if (fd < 0)
        return FALSE;
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(fd, position) == 0;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    const FileObject* object = LookupFile(file);
    if (!object)
        return INVALID_FILE_SIZE;
    off_t fileSize = object->ahead.fileSize;
    struct stat st;
    if (!object->ahead.enabled)
    {
        if (::fstat(object->fd, &st) != 0)
            return INVALID_FILE_SIZE;
        fileSize = st.st_size;
    }
    const auto size = static_cast<std::uint64_t>(fileSize);
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE file)
{
    const int fd = LookupFd(file);
    return fd >= 0 && ::fsync(fd) == 0;
}

BOOL CloseHandle(HANDLE handle)
{
    FileObject* object = nullptr;
    {
        HandleTable& table = Handles();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.files.find(handle);
        if (it == table.files.end())
            return WinWait_CloseTimer(handle) ? TRUE : FALSE;
        object = it->second;
        table.files.erase(it);
        g_fileCloses.fetch_add(1, std::memory_order_acq_rel);
    }
    ::close(object->fd); // releases the lock with the descriptor
    delete object;
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    if (!fileName || !fileName[0])
        return FALSE;
    const std::string path = ResolvePath(fileName);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (!DeletionAllowed(table, st.st_dev, st.st_ino))
        return FALSE;
    return ::unlink(path.c_str()) == 0;
}

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags)
{
    if (!existingName || !newName || !existingName[0] || !newName[0])
        return FALSE;
    const std::string from = ResolvePath(existingName);
    const std::string to = ResolvePath(newName);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return FALSE;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(to.c_str(), &st) == 0)
        return FALSE;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES)
{
    if (!pathName || !pathName[0])
        return FALSE;
    return ::mkdir(ResolvePath(pathName).c_str(), 0755) == 0;
}

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    if (!fileName || !fileName[0])
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (::stat(ResolvePath(fileName).c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!(st.st_mode & S_IWUSR))
        attributes = (attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_READONLY;
    return attributes;
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    if (!fileName || !findData)
        return INVALID_HANDLE_VALUE;
    std::string pattern = Utf16ToUtf8(fileName);
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    const std::size_t slash = pattern.rfind('/');
    const std::string leaf = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (leaf.empty())
        return INVALID_HANDLE_VALUE;
    const std::string folder = slash == std::string::npos ? std::string(1, '.')
                               : slash == 0               ? std::string(1, '/')
                                                          : ResolvePathUtf8(pattern.substr(0, slash));

    const std::u16string folded = FoldPathName(Utf8ToUtf16(leaf));
    // "*.*" stands for every name, with or without a dot.
    const std::u16string wanted = folded == u"*.*" ? std::u16string(1, u'*') : folded;

    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return INVALID_HANDLE_VALUE;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
    {
        if (WildcardMatch(wanted, FoldPathName(Utf8ToUtf16(entry->d_name))))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (names.empty())
        return INVALID_HANDLE_VALUE;
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b)
              {
                  const int order = ComparePathNoCase(a, b);
                  return order != 0 ? order < 0 : a < b;
              });

    auto* object = new FindObject;
    object->entries.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        FillFindData(folder, names[i], object->entries[i]);
    *findData = object->entries[0];
    object->next = 1;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.finds.emplace(object, object);
    return object;
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData)
{
    if (!findData)
        return FALSE;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.finds.find(findFile);
    if (it == table.finds.end())
        return FALSE;
    FindObject* object = it->second;
    if (object->next >= object->entries.size())
        return FALSE;
    *findData = object->entries[object->next++];
    return TRUE;
}

BOOL FindClose(HANDLE findFile)
{
    FindObject* object = nullptr;
    {
        HandleTable& table = Handles();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.finds.find(findFile);
        if (it == table.finds.end())
            return FALSE;
        object = it->second;
        table.finds.erase(it);
    }
    delete object;
    return TRUE;
}

BOOL SetCurrentDirectoryW(LPCWSTR pathName)
{
    if (!pathName || !pathName[0])
        return FALSE;
    return ::chdir(ResolvePath(pathName).c_str()) == 0;
}

namespace
{

// The Win32 way of answering a path: copied with its terminator when it fits in bufferLength units
// (the units copied, terminator excluded), otherwise the units needed (terminator included).
DWORD AnswerPath(const std::u16string& path, DWORD bufferLength, LPWSTR buffer)
{
    const auto units = static_cast<DWORD>(path.size());
    if (!buffer || bufferLength <= units)
        return units + 1;
    std::copy(path.begin(), path.end(), buffer);
    buffer[units] = 0;
    return units;
}

// The process's current folder; empty on failure.
std::u16string CurrentFolder()
{
    std::vector<char> path(PATH_MAX);
    if (!::getcwd(path.data(), path.size()))
        return {};
    return Utf8ToUtf16(path.data());
}

} // namespace

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
    const std::u16string folder = CurrentFolder();
    return folder.empty() ? 0 : AnswerPath(folder, bufferLength, buffer);
}

DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart)
{
    if (filePart)
        *filePart = nullptr;
    if (!fileName || !fileName[0])
        return 0;
    std::u16string path;
    if (fileName[0] != u'/' && fileName[0] != u'\\')
    {
        path = CurrentFolder();
        if (path.empty())
            return 0;
        if (path.back() != u'/')
            path.push_back(u'/');
    }
    path += fileName;
    return AnswerPath(path, bufferLength, buffer);
}
