/*
 * Implements the shell and process-information calls on top of helpers that return whole strings:
 * the application-data folder, the user profile folder and the executable path. Each result
 * reaches the caller's buffer through CopyWhole, which writes everything or nothing.
 * ExpandEnvironmentStringsW scans the text for pairs of "%" and resolves each name through
 * LookUpVariable, which checks the user-profile name before the process environment. The
 * drive-table calls always answer 0.
 */
#include "platform/WinShell.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/PathResolver.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinThread.h"

namespace
{

// Copies text and its terminator when the buffer holds both; false otherwise (nothing written).
bool CopyWhole(const std::u16string& text, LPWSTR buffer, std::size_t size)
{
    // The text and its terminator must fit: five units need size 6, so size 5 fails and the buffer
    // stays untouched.
    if (!buffer || text.size() + 1 > size)
        return false;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return true;
}

// The value of an environment variable as the Windows names stand for it; false when undefined.
bool LookUpVariable(const std::u16string& name, std::u16string& value)
{
    if (FoldPathName(name) == u"userprofile")
    {
        value = GetUserProfileFolderW();
        return !value.empty();
    }
    const char* text = std::getenv(Utf16ToUtf8(name).c_str());
    if (!text)
        return false;
    value = Utf8ToUtf16(text);
    return true;
}

} // namespace

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path)
{
    // Only the application-data folder is accepted, alone or with the create flag (0x801A passes
    // and asks for creation). Owner, token and flags are not consulted.
    if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA)
        return E_INVALIDARG;
    const std::u16string found = GetAppDataFolderW((folder & CSIDL_FLAG_CREATE) != 0);
    if (found.empty() || !CopyWhole(found, path, MAX_PATH))
        return E_FAIL;
    return S_OK;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size)
{
    if (!source)
        return 0;
    const std::u16string text(source, Utf16Length(source));
    std::u16string result;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const std::size_t open = text.find(u'%', pos);
        // A lone "%" or no "%" at all leaves close at npos, and the rest is kept literally: "50%"
        // stays "50%".
        const std::size_t close = open == std::u16string::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string::npos)
        {
            result.append(text, pos, std::u16string::npos);
            break;
        }
        result.append(text, pos, open - pos);
        std::u16string value;
        // One undefined name fails the whole call with 0, and nothing is written.
        if (!LookUpVariable(text.substr(open + 1, close - open - 1), value))
            return 0;
        result += value;
        pos = close + 1;
    }
    // The needed count includes the terminator. The copy's result is ignored, so a caller whose
    // buffer is too small learns that only by comparing this count with its size.
    const DWORD needed = static_cast<DWORD>(result.size() + 1);
    CopyWhole(result, destination, size);
    return needed;
}

DWORD GetProcessImageFileNameW(HANDLE process, LPWSTR imageFileName, DWORD size)
{
    if (process != GetCurrentProcess())
        return 0;
    std::u16string path = GetExecutablePathW();
    if (path.empty())
        return 0;
    std::replace(path.begin(), path.end(), u'/', u'\\');
    // Success answers the length without the terminator; an unfit or null buffer answers 0.
    return CopyWhole(path, imageFileName, size) ? static_cast<DWORD>(path.size()) : 0;
}

DWORD GetLogicalDriveStringsW(DWORD bufferLength, LPWSTR buffer)
{
    // An empty list is just its closing empty string, written when at least one unit fits.
    if (buffer && bufferLength > 0)
        buffer[0] = 0;
    return 0;
}

DWORD QueryDosDeviceW(LPCWSTR deviceName, LPWSTR targetPath, DWORD maxUnits)
{
    return 0;
}
