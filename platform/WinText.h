#pragma once
// Text services of the Windows C runtime and API that the engine calls, on UTF-16 text (WCHAR is
// char16_t): code-page conversion, wide printf and scanf, _gcvt, the wide C-string helpers and the
// runtime's rand. Behaviour follows that runtime where the engine relies on it; where it differs from
// the C library of this system, the comment on the declaration says so.
//
// The wide C-string helpers are overloads for const WCHAR*; the <cwchar> functions of the same names
// take wchar_t (32 bits here) and are unrelated.

#include <cstdarg>
#include <cstddef>

#include "platform/WinTypes.h"

// ---- Code pages --------------------------------------------------------------------------------------

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Converts 8-bit text to UTF-16. CP_ACP and CP_UTF8 both decode UTF-8; a byte that does not start a
// valid UTF-8 sequence stands for itself (Latin-1), so legacy 8-bit text survives. dwFlags is ignored.
// cbMultiByte -1 converts up to and including the terminating zero byte. cchWideChar 0 asks the size
// (lpWideCharStr may then be null). Answers the units written (or needed); 0 on failure: another code
// page, null input, cbMultiByte 0 or below -1, a negative cchWideChar, or a buffer too small for the
// whole result (the buffer is then left untouched).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// ---- Formatted output --------------------------------------------------------------------------------
//
// The wide-format conventions of the runtime:
//   %s  const WCHAR* (UTF-16); a null pointer prints "(null)". %ls and %ws are the same.
//   %S  const char* (8-bit, decoded as CP_ACP); %hs is the same. Null prints "(null)".
//   %c  a WCHAR (passed as int); %C and %hc take an 8-bit char.
//   %d %i %u %x %X %o  int / unsigned int. Size prefixes: hh, h, l (32 bits, as the runtime's long),
//       ll, I64 (64 bits), I32, I, z, j, t (pointer-sized / 64 bits).
//   %f %F %e %E %g %G %a %A  double (L is accepted and also reads a double).
//   %p  a pointer as 16 upper-case hexadecimal digits. %%  a percent sign.
//   Flags - + space 0 #, width and precision, each also given as * (an int argument; a negative width
//   means left-justified, a negative precision none). Exponents have at least two digits; infinities
//   and NaNs print as inf and nan (INF, NAN for the upper-case conversions).
// %n and unknown conversions are format errors.

// Formats into buffer, which holds count units including the terminator. Answers the units written,
// terminator excluded. A text that does not fit is CUT: the first count - 1 units are kept (never half
// of a surrogate pair), the buffer is terminated and the units kept are answered, so a caller that
// writes what it got writes the cut line. Answers -1 for a null buffer, count 0, a null format or a
// format error (the buffer then holds an empty text when it has room for the terminator).
int vswprintf_s(WCHAR* buffer, std::size_t count, const WCHAR* format, va_list args);
int swprintf_s(WCHAR* buffer, std::size_t count, const WCHAR* format, ...);

// The number of units the formatted text needs, terminator excluded; -1 on a null format or a format
// error.
int _vscwprintf(const WCHAR* format, va_list args);

// ---- Formatted input ---------------------------------------------------------------------------------
//
// Conversions: %d, %i (0x / 0X prefix hexadecimal, leading 0 octal, else decimal), %u, %o, %x / %X (an
// optional 0x prefix), each into int* (hh: signed char*, h: short*, l: 32-bit int* as the runtime's long,
// ll / I64: 64-bit); %f %e %g %E %G into float* (l or L: double*), accepting inf, infinity and nan; %s
// into WCHAR* (a run of non-blank units, terminated); %c into WCHAR* (width units, default 1, no
// terminator, blanks not skipped); %n stores the units consumed so far (not counted); %% matches a
// percent sign. * suppresses the assignment; a width limits the units of the field.
// Every conversion except %c and %n skips leading blanks (space, tab, LF, VT, FF, CR). A blank in the
// format matches any run of blanks in the text, including none; any other unit must match itself.
// A number is the longest prefix of the field that reads as one: "12x" gives 12, "x12" converts
// nothing, "1e" gives 1. Integers that overflow wrap modulo 2^32 (2^64 for 64-bit targets).
// Answers the number of fields assigned; -1 (EOF) when the text ends before the first conversion
// completes; stops at the first unit that does not match. -1 also for a null text or format.
int swscanf(const WCHAR* text, const WCHAR* format, ...);
int vswscanf(const WCHAR* text, const WCHAR* format, va_list args);

// ---- Number to text ----------------------------------------------------------------------------------

// The value with `digits` significant digits of its exact decimal expansion in the shorter of fixed and
// exponent notation, as %.*g chooses (digits below 1 count as 1, above GE_GCVT_MAX_DIGITS as that),
// trailing zeros removed. The mantissa always keeps its decimal point: 3 gives "3.", 1e20 gives "1.e+20"
// at 7 digits and "100000000000000000000." at 32, 0.5 gives "0.5". Infinities and NaNs give "inf",
// "-inf" and "nan". The buffer must hold digits + 9 bytes (349 for any digits). Answers buffer.
constexpr int GE_GCVT_MAX_DIGITS = 340;
char* _gcvt(double value, int digits, char* buffer);

// ---- Wide C strings ----------------------------------------------------------------------------------

// Error results of the bounded copies.
constexpr int WIN_EINVAL = 22;
constexpr int WIN_ERANGE = 34;

std::size_t wcslen(const WCHAR* text);
// Unit by unit as unsigned 16-bit values; answer -1, 0 or +1.
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t count);
// As wcscmp after towlower of both units. A null text orders before every text (two nulls are equal).
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t count);

// Copies src with its terminator into dest, which holds size units. Answers 0; WIN_EINVAL for a null
// dest, size 0 or a null src (dest emptied when possible); WIN_ERANGE when src does not fit (dest
// emptied).
int wcscpy_s(WCHAR* dest, std::size_t size, const WCHAR* src);
template <std::size_t N> int wcscpy_s(WCHAR (&dest)[N], const WCHAR* src)
{
    return wcscpy_s(dest, N, src);
}
// Appends src to the text in dest (size units in all). Answers 0; WIN_EINVAL for null arguments, size 0
// or a dest without a terminator within size (dest emptied when it is valid); WIN_ERANGE when the result
// does not fit (dest emptied).
int wcscat_s(WCHAR* dest, std::size_t size, const WCHAR* src);
template <std::size_t N> int wcscat_s(WCHAR (&dest)[N], const WCHAR* src)
{
    return wcscat_s(dest, N, src);
}
// C's strncpy: at most count units of src; the rest of the count is filled with zeros; no terminator
// is added when src has count units or more. Answers dest.
WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, std::size_t count);

// First / last occurrence of a unit (the terminator itself can be found); null when absent.
const WCHAR* wcschr(const WCHAR* text, WCHAR unit);
WCHAR* wcschr(WCHAR* text, WCHAR unit);
const WCHAR* wcsrchr(const WCHAR* text, WCHAR unit);
WCHAR* wcsrchr(WCHAR* text, WCHAR unit);
// First occurrence of a text; an empty needle is found at the start.
const WCHAR* wcsstr(const WCHAR* text, const WCHAR* needle);
WCHAR* wcsstr(WCHAR* text, const WCHAR* needle);

// Case mapping of one unit: ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic (U+0400 to
// U+052F). Other units map to themselves. Pass a WCHAR (an int argument would be ambiguous with the
// wint_t functions).
WCHAR towlower(WCHAR unit);
WCHAR towupper(WCHAR unit);

// Leading blanks skipped, an optional sign, decimal digits; 0 when there are none. Out-of-range values
// saturate to the int range.
int _wtoi(const WCHAR* text);
// A decimal floating-point number as swscanf's %lf reads it; 0 when there is none.
double _wtof(const WCHAR* text);

// ---- Pseudo-random numbers ---------------------------------------------------------------------------

constexpr int WIN_RAND_MAX = 0x7FFF;

// The runtime's rand: state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF. Each thread has
// its own state, seeded with 1 until WinSrand.
int WinRand();
void WinSrand(unsigned seed);
