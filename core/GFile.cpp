/*
 * Wraps a single Win32 handle. Open reads or writes an existing file directly. Create first checks
 * that the target could be replaced, fixes its full path and opens a temporary file beside it.
 * Write records any failed or short transfer, and Close uses that record to decide whether to
 * flush and rename the temporary file over the target or delete it. Open and Create both begin
 * with Close, so a pending created file is always settled before the object is reused.
 */
#include "core/GFile.h"

namespace GE20
{

namespace
{

// Suffix of the temporary file that Create writes beside its target.
constexpr char16_t kTempSuffix[] = u"~tmp";

} // namespace

// The handle starts invalid, so IsOpen is false and Close answers -1 until a file is opened.
CGFile::CGFile(DWORD dwShareMode)
    : m_dwShareMode(dwShareMode), m_hFile(INVALID_HANDLE_VALUE), m_bWriteFailed(false)
{
}

CGFile::~CGFile()
{
    Close();
}

int CGFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return -1;
    int result;
    // An empty target means the handle came from Open and only needs closing.
    if (m_strTarget.empty())
        result = CloseHandle(m_hFile);
    else
    {
        // Put the new file in place only when everything reached the disk.
        const bool flushed = !m_bWriteFailed && FlushFileBuffers(m_hFile);
        // The temporary file's handle is closed before the rename.
        result = CloseHandle(m_hFile);
        if (flushed && result &&
            MoveFileExW(m_strTemp.c_str(), m_strTarget.c_str(), MOVEFILE_REPLACE_EXISTING))
            result = TRUE;
        else
        {
            // On any failed step the temporary file is removed and the target is left untouched.
            DeleteFileW(m_strTemp.c_str());
            result = FALSE;
        }
        // Cleared so the next Close treats its handle as a plain open.
        m_strTarget.clear();
        m_strTemp.clear();
    }
    m_hFile = INVALID_HANDLE_VALUE;
    m_bWriteFailed = false;
    return result;
}

bool CGFile::Open(const WCHAR* pszName, DWORD dwAccess)
{
    Close();
    if (!pszName)
        return false;
    // OPEN_EXISTING never creates a missing file; that case returns false.
    m_hFile =
        CreateFileW(pszName, dwAccess, m_dwShareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

bool CGFile::Create(const WCHAR* pszName)
{
    Close();
    if (!pszName || !pszName[0])
        return false;
    // The target must be replaceable now: not a folder, and not held by a handle that refuses
    // writers.
    const DWORD attributes = GetFileAttributesW(pszName);
    // A missing target needs no probe; the file is simply new.
    if (attributes != INVALID_FILE_ATTRIBUTES)
    {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return false;
        // Opened with the same share mode as the real write, so a holder that refuses writers
        // fails Create now rather than the rename at Close.
        HANDLE probe = CreateFileW(pszName, GENERIC_WRITE, m_dwShareMode, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(probe);
    }
    // Both names are fixed now: the caller may change the current folder before Close.
    std::u16string target(GetFullPathNameW(pszName, 0, nullptr, nullptr), u'\0');
    const DWORD units = GetFullPathNameW(pszName, static_cast<DWORD>(target.size()), target.data(), nullptr);
    if (units == 0 || units >= target.size())
        return false;
    target.resize(units);
    // The temporary file sits in the target's folder, so the rename at Close stays within that
    // folder.
    std::u16string temp = target + kTempSuffix;
    // CREATE_ALWAYS truncates any temporary file left behind by an earlier run.
    m_hFile = CreateFileW(temp.c_str(), GENERIC_WRITE, m_dwShareMode, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE)
        return false;
    m_strTarget = std::move(target);
    m_strTemp = std::move(temp);
    m_bWriteFailed = false;
    return true;
}

DWORD CGFile::Read(DWORD dwCount, void* pBuffer)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, pBuffer, dwCount, &dwRead, nullptr))
        return 0;
    return dwRead;
}

DWORD CGFile::Write(DWORD dwCount, const void* pBuffer)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, pBuffer, dwCount, &dwWritten, nullptr))
    {
        // A failed or short write marks the file, so Close discards it.
        m_bWriteFailed = true;
        return 0;
    }
    if (dwWritten != dwCount)
        m_bWriteFailed = true;
    return dwWritten;
}

DWORD CGFile::Seek(DWORD dwOrigin)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return 0;
    // Only the origin moves the pointer (offset 0), and just the low 32 bits of the new position
    // are returned.
    return SetFilePointer(m_hFile, 0, nullptr, dwOrigin);
}

std::int64_t CGFile::GetRemaining() const
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD dwSizeHigh = 0;
    const DWORD dwSizeLow = GetFileSize(m_hFile, &dwSizeHigh);
    LONG nPosHigh = 0;
    const DWORD dwPosLow = SetFilePointer(m_hFile, 0, &nPosHigh, FILE_CURRENT);
    // Either query failing makes the remaining count unknown, and 0 is returned.
    if ((dwSizeLow == INVALID_FILE_SIZE && dwSizeHigh == 0) ||
        (dwPosLow == INVALID_SET_FILE_POINTER && nPosHigh == -1))
        return 0;
    const std::int64_t size = (static_cast<std::int64_t>(dwSizeHigh) << 32) | dwSizeLow;
    // The high part is cast to DWORD before widening, so it is not sign-extended: high 1, low 16
    // gives 4294967312.
    const std::int64_t position = (static_cast<std::int64_t>(static_cast<DWORD>(nPosHigh)) << 32) | dwPosLow;
    // A pointer at or past the end gives 0, never a negative count.
    return size > position ? size - position : 0;
}

bool CGFile::SetEnd()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return false;
    return SetEndOfFile(m_hFile) != FALSE;
}

} // namespace GE20
