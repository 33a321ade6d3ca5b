#pragma once
// The Win32 file and folder calls the engine makes, on POSIX files.
//
// Every name goes through ResolvePath (platform/PathResolver.h): "\" separators and names that
// differ from the files on disk only in case are accepted. Share modes are honoured: within the
// process exactly as on the original platform (an open fails when an existing handle does not
// share the access asked for, or the new share mode does not allow an existing handle's access);
// between processes through flock, an exclusive open (share 0) taking an exclusive lock and any
// shared open a shared one. Handles are not inheritable and carry no security attributes.

#include "platform/WinTypes.h"

// Access rights.
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

// Share modes.
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

// Creation dispositions.
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

// File attributes.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Seek origins.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;

// MoveFileExW flags.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Declared for the signatures only; always passed as null.
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// One entry found by FindFirstFileW / FindNextFileW.
struct WIN32_FIND_DATAW
{
    DWORD dwFileAttributes;    // FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL (plus READONLY)
    DWORD nFileSizeHigh;       // size in bytes, high 32 bits
    DWORD nFileSizeLow;        // size in bytes, low 32 bits
    WCHAR cFileName[MAX_PATH]; // the name alone, zero-terminated (cut to fit)
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// Opens or creates a file. Only GENERIC_READ / GENERIC_WRITE access is meaningful; flags and
// attributes other than the share mode are ignored. Folders cannot be opened. Result
// INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Reads up to bytesToRead bytes at the file pointer; *bytesRead is the count moved (0 at the end).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
// Writes bytesToWrite bytes at the file pointer; *bytesWritten is the count moved.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped);
// Moves the file pointer; distanceHigh (optional) carries the upper 32 bits in and out. Result the
// low 32 bits of the new position, INVALID_SET_FILE_POINTER on failure.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
// Cuts or extends the file to the current file pointer.
BOOL SetEndOfFile(HANDLE file);
// Size of an open file: low 32 bits, the high ones in *sizeHigh when given; INVALID_FILE_SIZE on
// failure.
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
// Writes the file's data through to the disk.
BOOL FlushFileBuffers(HANDLE file);
// Closes a file handle (not a search handle: FindClose) or a timer (WinWait.h); FALSE if not open.
BOOL CloseHandle(HANDLE handle);

BOOL DeleteFileW(LPCWSTR fileName);
// Renames a file; with MOVEFILE_REPLACE_EXISTING an existing target is replaced in one step.
BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);
// Makes one folder (its parent must exist); FALSE when it exists already.
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
// Attributes of a file or folder; INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD GetFileAttributesW(LPCWSTR fileName);

// Searches a folder: the pattern is a path whose last component may hold "*" and "?" wildcards,
// matched without regard to case ("*.*" matches every name). Entries come in case-insensitive name
// order, "." and ".." included when the pattern matches them. INVALID_HANDLE_VALUE when nothing
// matches.
HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData);
BOOL FindClose(HANDLE findFile);

// The process's current folder (chdir / getcwd).
BOOL SetCurrentDirectoryW(LPCWSTR pathName);
// Copies the current folder with its terminator when it fits in bufferLength units and answers the
// units copied (terminator excluded); otherwise answers the units needed (terminator included).
// 0 on failure.
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
// The name as an absolute path: a relative name is put behind the current folder, an absolute one
// ("/" or "\" first) is kept. "." and ".." stay as they are (the file system resolves them). Copies
// the path with its terminator when it fits in bufferLength units and answers the units copied
// (terminator excluded); otherwise answers the units needed (terminator included). 0 on failure. The
// file part is not reported (filePart, when given, is set to null).
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
