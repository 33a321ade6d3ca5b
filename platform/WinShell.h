#pragma once
// The shell and process-information calls the game makes to find its folders: the per-user
// application-data folder, environment strings, the executable's image path and the drive table.
//
// Linux has no drive letters: the image path is the executable's own path with "\" separators (the
// game cuts its folder off at the last one), no logical drive exists and no device name maps to a
// drive, so the game keeps that path as its folder.

#include "platform/WinTypes.h"

// SHGetFolderPathW folders and flags.
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// CSIDL_APPDATA (optionally with CSIDL_FLAG_CREATE, which makes the folder when it is missing):
// $XDG_DATA_HOME, else $HOME/.local/share, copied into path (MAX_PATH units) with its terminator.
// S_OK; E_INVALIDARG for another folder or a null path; E_FAIL when there is no such folder, it
// cannot be made, or its name does not fit.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

// Copies source with every "%NAME%" replaced by the environment variable NAME ("%USERPROFILE%" is
// $HOME). Answers the units of the result including its terminator; when that exceeds size nothing
// is written and the size needed is answered. 0 for a null source and for a name that is not
// defined (the text could not be expanded).
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

// The image path of the calling process (GetCurrentProcess() only): /proc/self/exe with "/" turned
// into "\", copied with its terminator. Answers the units copied without the terminator; 0 for
// another process, a null buffer, or a buffer that cannot hold the whole path.
DWORD GetProcessImageFileNameW(HANDLE process, LPWSTR imageFileName, DWORD size);

// The list of drive root strings, each terminated, the list closed by an empty one. There are no
// drives: an empty list is written when size allows, and 0 is answered.
DWORD GetLogicalDriveStringsW(DWORD bufferLength, LPWSTR buffer);

// The device path a drive name maps to. No drive exists: answers 0 and writes nothing.
DWORD QueryDosDeviceW(LPCWSTR deviceName, LPWSTR targetPath, DWORD maxUnits);
