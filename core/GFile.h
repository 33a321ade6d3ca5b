#pragma once
// CGFile: the thin file object through which every binary record is written and read. No
// buffering and no text mode; the only state is the handle.
//
// Create never exposes a half-written file: the data goes to a temporary file beside the target,
// which Close flushes and renames over the target in one step. When a write failed, Close throws
// the temporary file away and the previous file stays as it was. A relative name is taken in the
// folder that is current at Create, whatever the current folder is at Close.

#include <cstdint>
#include <string>

#include "platform/WinFile.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile
{
public:
    // dwShareMode: FILE_SHARE_* bits passed to every open (0: exclusive).
    explicit CGFile(DWORD dwShareMode = 0);
    ~CGFile();
    CGFile(const CGFile&) = delete;
    CGFile& operator=(const CGFile&) = delete;

    // Closes the handle; the CloseHandle result, -1 when already closed. A file made by Create is
    // put in place here (0 when that failed or a write had failed).
    int Close();
    // Opens an existing file with the given access (GENERIC_READ / GENERIC_WRITE); true when open.
    bool Open(const WCHAR* pszName, DWORD dwAccess);
    // Creates the file for writing, an existing one being replaced (at Close); true when open.
    bool Create(const WCHAR* pszName);

    // One transfer; the bytes actually moved, 0 when closed or on failure.
    DWORD Read(DWORD dwCount, void* pBuffer);
    DWORD Write(DWORD dwCount, const void* pBuffer);
    // Moves to the start (FILE_BEGIN) or the end (FILE_END); the new position, 0 when closed.
    DWORD Seek(DWORD dwOrigin);
    // Cuts the file at the current position; false when closed or on failure.
    bool SetEnd();
    // Bytes between the file pointer and the end of the file; 0 when closed or unknown. Record
    // readers bound every count they read by it before they allocate or read.
    std::int64_t GetRemaining() const;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE GetHandle() const { return m_hFile; }
    DWORD GetShareMode() const { return m_dwShareMode; }

private:
    DWORD m_dwShareMode;
    HANDLE m_hFile;
    // Set while a file made by Create is open: the name it replaces and the temporary one written.
    std::u16string m_strTarget;
    std::u16string m_strTemp;
    bool m_bWriteFailed;
};

} // namespace GE20
