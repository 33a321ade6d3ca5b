#pragma once
// The logger: appends one formatted UTF-16LE line at a time to a log file, opening and closing the
// file for every line so that the log is complete on disk whatever happens afterwards. It also owns
// the process's work folder, made current before every log operation so that relative log names
// resolve against it (the folder stays current afterwards).
//
// Log file: the byte-order mark FF FE, then lines, each the formatted text and CR LF.

#include <cstdarg>

#include "platform/WinTypes.h"

namespace GE20
{

// Units of the shared line buffer, CR LF and the terminator included: a longer line is cut.
constexpr int GE_LOG_LINE_UNITS = 4096;

// Forgets the previous work folder; with a folder, keeps a copy and makes it current.
void GELog_SetWorkFolder(const WCHAR* pszFolder);

// Creates or empties a log file and writes the byte-order mark. With bRemember and a name, the name
// becomes the file of later calls that name none; otherwise the name, or "log.txt" without one, is
// used this once. True when the file could be created.
bool GELog_Reset(const WCHAR* pszFileName, bool bRemember);

// Appends one line, formatted as vswprintf_s does ("%s" takes a wide string), to the named file,
// else the remembered one, else "log.txt". A missing file is created with the byte-order mark. An
// empty text writes no line. A line the file does not take whole (it can be neither opened nor
// created, or the write fails) goes to the standard error stream instead, in UTF-8.
void GELog_Print(const WCHAR* pszFileName, const WCHAR* pszFormat, ...);
void GELog_PrintV(const WCHAR* pszFileName, const WCHAR* pszFormat, va_list args);

// Frees the remembered work folder and log path.
void GELog_Shutdown();

} // namespace GE20
