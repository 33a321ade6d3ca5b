/*
 * Finds the executable's folder and builds the user's folder through the Win32 process, drive and
 * shell calls.
 */
#include "client/GameFolders.h"

#include "client/FormatBounded.h"
#include "platform/WinFile.h"
#include "platform/WinShell.h"
#include "platform/WinText.h"
#include "platform/WinThread.h"

using namespace GE20;

namespace
{

constexpr DWORD kImageUnits = 4096;
constexpr DWORD kDriveListUnits = 511;
constexpr DWORD kDeviceUnits = MAX_PATH;

} // namespace

void GetExeFolder(CGString& strFolder)
{
    WCHAR image[kImageUnits] = {};
    // This call gives a device path such as "\Device\HarddiskVolume2\Games\Zub\zub.exe", which the
    // cut below turns into "\Device\HarddiskVolume2\Games\Zub".
    GetProcessImageFileNameW(GetCurrentProcess(), image, kImageUnits);
    strFolder.Assign(image);
    const int cut = strFolder.ReverseFind(u'\\');
    if (cut >= 0 && !strFolder.AssignLeft(image, cut))
        strFolder.Clear();

    WCHAR drives[kDriveListUnits + 1] = {};
    if (GetLogicalDriveStringsW(kDriveListUnits, drives) == 0)
        return;
    // The drive list holds "C:\", "D:\" and so on, each ended by a zero and the whole list by a
    // second zero. The first drive whose device, for example "\Device\HarddiskVolume2", begins the
    // image path (case ignored) turns the example into "C:\Games\Zub".
    for (const WCHAR* drive = drives; *drive; drive += wcslen(drive) + 1)
    {
        const WCHAR name[] = {drive[0], u':', 0};
        WCHAR target[kDeviceUnits] = {};
        if (!QueryDosDeviceW(name, target, kDeviceUnits))
            continue;
        const std::size_t length = wcslen(target);
        if (length >= kDeviceUnits || _wcsnicmp(image, target, length) != 0)
            continue;
        WCHAR folder[kDeviceUnits] = {};
        const WCHAR* rest =
            static_cast<int>(length) < strFolder.GetLength() ? strFolder.GetText() + length : u"";
        FormatBounded(folder, kDeviceUnits, u"%s%s", name, rest);
        strFolder.Assign(folder);
        return;
    }
}

void BuildUserFolder(const WCHAR* pszMakerFolder, CGString& strFolder)
{
    strFolder.Clear();
    WCHAR path[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
    {
        // The count includes the terminator; a count above MAX_PATH means the path did not fit,
        // and the folder stays empty.
        const DWORD units = ExpandEnvironmentStringsW(u"%USERPROFILE%", path, MAX_PATH);
        if (units == 0 || units > MAX_PATH)
            return;
    }
    strFolder.Assign(path);
    strFolder.AppendChar(u'\\');
    strFolder.Append(pszMakerFolder);
    // The results are not checked, so a folder that already exists is fine.
    CreateDirectoryW(strFolder.GetText(), nullptr);
    strFolder.Append(u"\\Zub\\");
    CreateDirectoryW(strFolder.GetText(), nullptr);
}
