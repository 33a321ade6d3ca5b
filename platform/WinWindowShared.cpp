// Windows seen from other processes of the same user. FindWindowW finds the windows of every running
// program of this layer, not only its own: the game lets a second copy hand over to the first one and
// quit. Each window publishes a record in a private folder of the user:
//   <folder>/<pid>.<serial>        class (folded), title and whether it is minimised, NUL-separated;
//                                  the owner holds an exclusive lock on it while the window lives, so a
//                                  record whose lock can be taken is left over from a program that
//                                  ended without destroying its window, and is removed
//   <folder>/<pid>.<serial>.sock   a datagram socket on which the owner receives the requests other
//                                  processes make of the window (ShowWindow, SetForegroundWindow); it
//                                  reads them whenever it looks for messages
// The folder is $XDG_RUNTIME_DIR/ge-windows, or /tmp/ge-windows-<uid> without one, readable by the
// user alone; a folder that is not the user's own private folder is not used.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/PathResolver.h"
#include "platform/Utf16.h"
#include "platform/WinWindowSDL.h"

namespace
{

constexpr std::size_t kMaxRecordBytes = 16 * 1024;
// Requests: one byte of kind and a 32-bit show command.
constexpr char kRequestShow = 'S';
constexpr char kRequestForeground = 'F';

unsigned g_serial = 0;

std::vector<std::unique_ptr<HWND__>>& Proxies()
{
    static std::vector<std::unique_ptr<HWND__>> proxies;
    return proxies;
}

// The private folder of the records, made when missing; empty when there is no safe one.
const std::string& Folder()
{
    static const std::string folder = []
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string path;
        struct stat st
        {
        };
        if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
            path = std::string(runtime) + "/ge-windows";
        else
            path = "/tmp/ge-windows-" + std::to_string(getuid());
        mkdir(path.c_str(), 0700);
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
            (st.st_mode & 0077) != 0)
            return std::string();
        return path;
    }();
    return folder;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::string RecordOf(HWND hwnd)
{
    const bool iconic = IsIconic(hwnd) != FALSE;
    std::string record = Utf16ToUtf8(FoldPathName(hwnd->className));
    record += '\0';
    record += Utf16ToUtf8(hwnd->title);
    record += '\0';
    record += iconic ? '1' : '0';
    record += '\0';
    return record;
}

bool WriteRecord(int fd, const std::string& record)
{
    if (pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size()))
        return false;
    return ftruncate(fd, static_cast<off_t>(record.size())) == 0;
}

struct Record
{
    std::string foldedClass;
    std::string title;
    bool iconic = false;
};

// Reads a live record; false when it is gone, unreadable or left over (then it is removed).
bool ReadRecord(const std::string& path, Record& out)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_SH | LOCK_NB) == 0)
    {
        // Nobody holds it: its program ended without destroying the window.
        unlink(path.c_str());
        unlink((path + ".sock").c_str());
        close(fd);
        return false;
    }
    std::string bytes(kMaxRecordBytes, '\0');
    const ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
    close(fd);
    if (n <= 0)
        return false;
    bytes.resize(static_cast<std::size_t>(n));
    const std::size_t first = bytes.find('\0');
    const std::size_t second = first == std::string::npos ? first : bytes.find('\0', first + 1);
    if (second == std::string::npos || second + 1 >= bytes.size())
        return false;
    out.foldedClass = bytes.substr(0, first);
    out.title = bytes.substr(first + 1, second - first - 1);
    out.iconic = bytes[second + 1] == '1';
    return true;
}

bool IsRecordName(const char* name, pid_t& pid)
{
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    if (end == name || *end != '.' || value <= 0)
        return false;
    const char* serial = end + 1;
    if (*serial == '\0')
        return false;
    for (const char* c = serial; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    pid = static_cast<pid_t>(value);
    return true;
}

HWND ProxyFor(const std::string& path)
{
    for (const auto& proxy : Proxies())
        if (proxy->sharedPath == path)
            return proxy.get();
    auto proxy = std::make_unique<HWND__>();
    proxy->foreign = true;
    proxy->alive = false;
    proxy->sharedPath = path;
    Proxies().push_back(std::move(proxy));
    return Proxies().back().get();
}

void Send(HWND proxy, char kind, int value)
{
    sockaddr_un address{};
    if (!FillAddress(proxy->sharedPath + ".sock", address))
        return;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    char request[1 + sizeof(int)];
    request[0] = kind;
    std::memcpy(request + 1, &value, sizeof(int));
    sendto(fd, request, sizeof(request), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
           sizeof(address));
    close(fd);
}

// Removes what programs that ended without destroying their windows left behind: records nobody
// holds, with their sockets, and records that were never finished.
void SweepLeftovers(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> records;
    std::vector<std::string> unfinished;
    while (const dirent* entry = readdir(dir))
    {
        pid_t pid = 0;
        if (IsRecordName(entry->d_name, pid) && pid != getpid())
            records.emplace_back(entry->d_name);
        else if (entry->d_name[0] == '.' && IsRecordName(entry->d_name + 1, pid) && kill(pid, 0) != 0 &&
                 errno == ESRCH)
            unfinished.emplace_back(entry->d_name);
    }
    closedir(dir);
    Record record;
    for (const std::string& name : records)
        ReadRecord(folder + "/" + name, record);
    for (const std::string& name : unfinished)
        unlink((folder + "/" + name).c_str());
}

} // namespace

bool WinShared_IsProxy(HWND hwnd)
{
    // By address alone: a handle may be one of a window already destroyed and freed.
    for (const auto& proxy : Proxies())
        if (proxy.get() == hwnd)
            return true;
    return false;
}

void WinShared_Publish(HWND hwnd)
{
    if (!hwnd || hwnd->foreign)
        return;
    if (hwnd->sharedRecord >= 0)
    {
        WriteRecord(hwnd->sharedRecord, RecordOf(hwnd));
        return;
    }
    const std::string& folder = Folder();
    if (folder.empty())
        return;
    if (g_serial == 0)
        SweepLeftovers(folder);
    const std::string name = std::to_string(getpid()) + "." + std::to_string(++g_serial);
    const std::string path = folder + "/" + name;
    // Written and locked under a name no reader looks at, then moved into place: a reader never sees
    // a live record unlocked.
    const std::string making = folder + "/." + name;
    const int fd = open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    sockaddr_un address{};
    int sock = -1;
    if (FillAddress(path + ".sock", address))
    {
        unlink(address.sun_path);
        sock = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (sock >= 0 && bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        {
            close(sock);
            sock = -1;
        }
    }
    if (sock < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteRecord(fd, RecordOf(hwnd)) ||
        rename(making.c_str(), path.c_str()) != 0)
    {
        if (sock >= 0)
        {
            close(sock);
            unlink(address.sun_path);
        }
        unlink(making.c_str());
        close(fd);
        return;
    }
    hwnd->sharedRecord = fd;
    hwnd->sharedSocket = sock;
    hwnd->sharedPath = path;
}

void WinShared_Withdraw(HWND hwnd)
{
    if (!hwnd || hwnd->foreign || hwnd->sharedRecord < 0)
        return;
    unlink(hwnd->sharedPath.c_str());
    unlink((hwnd->sharedPath + ".sock").c_str());
    close(hwnd->sharedSocket);
    close(hwnd->sharedRecord);
    hwnd->sharedRecord = hwnd->sharedSocket = -1;
    hwnd->sharedPath.clear();
}

HWND WinShared_Find(const std::u16string* className, const std::u16string* title)
{
    const std::string& folder = Folder();
    if (folder.empty())
        return nullptr;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return nullptr;
    const std::string wantedClass = className ? Utf16ToUtf8(FoldPathName(*className)) : std::string();
    const std::string wantedTitle = title ? Utf16ToUtf8(*title) : std::string();
    const pid_t self = getpid();
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir))
    {
        pid_t pid = 0;
        if (IsRecordName(entry->d_name, pid) && pid != self)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& name : names)
    {
        const std::string path = folder + "/" + name;
        Record record;
        if (!ReadRecord(path, record))
            continue;
        if ((className && record.foldedClass != wantedClass) || (title && record.title != wantedTitle))
            continue;
        return ProxyFor(path);
    }
    return nullptr;
}

bool WinShared_IsAlive(HWND proxy)
{
    Record record;
    return WinShared_IsProxy(proxy) && ReadRecord(proxy->sharedPath, record);
}

bool WinShared_IsIconic(HWND proxy)
{
    Record record;
    return WinShared_IsProxy(proxy) && ReadRecord(proxy->sharedPath, record) && record.iconic;
}

void WinShared_RequestShow(HWND proxy, int cmdShow)
{
    if (WinShared_IsProxy(proxy))
        Send(proxy, kRequestShow, cmdShow);
}

void WinShared_RequestForeground(HWND proxy)
{
    if (WinShared_IsProxy(proxy))
        Send(proxy, kRequestForeground, 0);
}

void WinShared_ServeRequests()
{
    // A copy of the list: a request runs the window procedure, which may make or destroy windows.
    const std::vector<HWND> windows = WinWindow_List();
    for (HWND hwnd : windows)
    {
        char request[1 + sizeof(int)];
        while (IsWindow(hwnd) && hwnd->sharedSocket >= 0 &&
               recv(hwnd->sharedSocket, request, sizeof(request), MSG_DONTWAIT) ==
                   static_cast<ssize_t>(sizeof(request)))
        {
            int value = 0;
            std::memcpy(&value, request + 1, sizeof(int));
            if (request[0] == kRequestShow)
                ShowWindow(hwnd, value);
            else if (request[0] == kRequestForeground)
                SetForegroundWindow(hwnd);
        }
    }
}
