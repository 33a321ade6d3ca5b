#include "core/GLog.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

constexpr WCHAR kDefaultLogName[] = u"log.txt";
constexpr BYTE kByteOrderMark[2] = {0xFF, 0xFE};

// Process-wide logger state. A mutex keeps lines from threads other than the game's whole.
struct LogState
{
    std::mutex mutex;
    bool hasWorkFolder = false;
    std::u16string workFolder;
    bool hasRememberedPath = false;
    std::u16string rememberedPath;
    WCHAR line[GE_LOG_LINE_UNITS];
};

LogState& State()
{
    static LogState state;
    return state;
}

void EnterWorkFolder(const LogState& state)
{
    if (state.hasWorkFolder)
        SetCurrentDirectoryW(state.workFolder.c_str());
}

} // namespace

void GELog_SetWorkFolder(const WCHAR* pszFolder)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hasWorkFolder = false;
    state.workFolder.clear();
    if (!pszFolder)
        return;
    state.workFolder = pszFolder;
    state.hasWorkFolder = true;
    SetCurrentDirectoryW(pszFolder);
}

bool GELog_Reset(const WCHAR* pszFileName, bool bRemember)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    EnterWorkFolder(state);

    std::u16string name;
    if (bRemember && pszFileName)
    {
        state.rememberedPath = pszFileName;
        state.hasRememberedPath = true;
        name = state.rememberedPath;
    }
    else
        name = pszFileName ? pszFileName : kDefaultLogName;

    // Emptied in place: a log is not a save, so it is neither written beside and renamed over nor
    // flushed to the disk (a flush per start-up bought nothing a log needs).
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, kByteOrderMark, sizeof kByteOrderMark, &written, nullptr);
    CloseHandle(file);
    return true;
}

void GELog_PrintV(const WCHAR* pszFileName, const WCHAR* pszFormat, va_list args)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    EnterWorkFolder(state);

    const WCHAR* name = pszFileName;
    if (!name)
        name = state.hasRememberedPath ? state.rememberedPath.c_str() : kDefaultLogName;

    CGFile file(FILE_SHARE_WRITE);
    if (!file.Open(name, GENERIC_WRITE) && file.Create(name))
        file.Write(sizeof kByteOrderMark, kByteOrderMark);
    file.Seek(FILE_END);

    // Room is kept for CR LF and the terminator: a longer text is cut, never written past the buffer.
    int length = -1;
    if (pszFormat)
        length = vswprintf_s(state.line, GE_LOG_LINE_UNITS - 2, pszFormat, args);
    if (length < 1)
        return;
    state.line[length] = u'\r';
    state.line[length + 1] = u'\n';
    state.line[length + 2] = 0;
    const DWORD bytes = static_cast<DWORD>(2 * length + 4);
    const bool logged = file.Write(bytes, state.line) == bytes;
    file.Close();
    // A line the file does not take (no file, a folder that cannot be written, a full disk) goes to
    // the standard error stream, so that it is not lost.
    if (!logged)
        std::fprintf(stderr, "%s\n", Utf16ToUtf8(std::u16string_view(state.line, length)).c_str());
}

void GELog_Print(const WCHAR* pszFileName, const WCHAR* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    GELog_PrintV(pszFileName, pszFormat, args);
    va_end(args);
}

void GELog_Shutdown()
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hasWorkFolder = false;
    state.workFolder = std::u16string();
    state.hasRememberedPath = false;
    state.rememberedPath = std::u16string();
}

} // namespace GE20
