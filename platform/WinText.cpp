// Code-page conversion, number-to-text, the wide C-string helpers and rand.

#include "platform/WinText.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Utf16.h"

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    // Both accepted code pages are decoded as UTF-8, and the flags are not consulted.
    if (CodePage != CP_ACP && CodePage != CP_UTF8)
        return 0;
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0)
        return 0;
    if (!lpWideCharStr && cchWideChar != 0)
        return 0;
    // With -1 the counted length includes the terminating zero, so the zero goes to the decoder
    // along with the text.
    const std::size_t bytes =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    const std::u16string units = Utf8ToUtf16(std::string_view(lpMultiByteStr, bytes));
    if (units.size() > static_cast<std::size_t>(INT_MAX))
        return 0;
    const int needed = static_cast<int>(units.size());
    // A zero cchWideChar is a size query: it answers the unit count and writes nothing.
    if (cchWideChar == 0)
        return needed;
    // A buffer that is too small gets no partial copy, and the call answers 0.
    if (needed > cchWideChar)
        return 0;
    std::memcpy(lpWideCharStr, units.data(), units.size() * sizeof(WCHAR));
    return needed;
}

char* _gcvt(double value, int digits, char* buffer)
{
    if (!buffer)
        return nullptr;
    if (std::isnan(value))
    {
        std::strcpy(buffer, "nan");
        return buffer;
    }
    if (std::isinf(value))
    {
        std::strcpy(buffer, value < 0 ? "-inf" : "inf");
        return buffer;
    }
    // Digits are clamped into 1..GE_GCVT_MAX_DIGITS, so 0 or a negative count behaves as 1.
    digits = digits < 1 ? 1 : (digits > GE_GCVT_MAX_DIGITS ? GE_GCVT_MAX_DIGITS : digits);
    // Sign, "0." and three zeros or an exponent of up to five characters, the digits and the zero.
    char text[GE_GCVT_MAX_DIGITS + 16];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    // The mantissa keeps its decimal point even when the value is integral.
    char* exponent = std::strchr(text, 'e');
    const std::size_t mantissaLength =
        exponent ? static_cast<std::size_t>(exponent - text) : std::strlen(text);
    std::memcpy(buffer, text, mantissaLength);
    std::size_t out = mantissaLength;
    // A point is added when the mantissa has none: 100 with 3 digits prints "100" and becomes
    // "100.", and 1e20 prints "1e+20" and becomes "1.e+20".
    if (!std::memchr(text, '.', mantissaLength))
        buffer[out++] = '.';
    std::strcpy(buffer + out, exponent ? exponent : "");
    return buffer;
}

// ---- Wide C strings ----------------------------------------------------------------------------------

std::size_t wcslen(const WCHAR* text)
{
    return Utf16Length(text);
}

namespace
{
int Sign(int difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Compares at most count units, each passed through map first.
template <typename Map> int CompareUnits(const WCHAR* a, const WCHAR* b, std::size_t count, Map map)
{
    // Two nulls compare equal, and a null string sorts before any non-null one.
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (std::size_t i = 0; i < count; ++i)
    {
        const int ua = map(a[i]);
        const int ub = map(b[i]);
        // The loop stops at the first difference or at a shared terminator (equal units with ua at
        // 0). The answer is the sign of the mapped difference, so the case-blind "ABC" against
        // "abd" gives -1.
        if (ua != ub || ua == 0)
            return Sign(ua - ub);
    }
    return 0;
}

int Same(WCHAR unit)
{
    return unit;
}
int Lower(WCHAR unit)
{
    return towlower(unit);
}

bool IsBlankUnit(WCHAR unit)
{
    // Blank means space or the controls tab through carriage return (0x09 to 0x0D).
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}
} // namespace

int wcscmp(const WCHAR* a, const WCHAR* b)
{
    // SIZE_MAX leaves the terminator as the only bound.
    return CompareUnits(a, b, SIZE_MAX, Same);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t count)
{
    return CompareUnits(a, b, count, Same);
}

int _wcsicmp(const WCHAR* a, const WCHAR* b)
{
    return CompareUnits(a, b, SIZE_MAX, Lower);
}

int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t count)
{
    return CompareUnits(a, b, count, Lower);
}

int wcscpy_s(WCHAR* dest, std::size_t size, const WCHAR* src)
{
    if (!dest || size == 0)
        return WIN_EINVAL;
    if (!src)
    {
        dest[0] = 0;
        return WIN_EINVAL;
    }
    const std::size_t length = Utf16Length(src);
    // The text plus its terminator must fit: "abc" needs 4 units, so size 3 empties dest and
    // answers WIN_ERANGE.
    if (length >= size)
    {
        dest[0] = 0;
        return WIN_ERANGE;
    }
    // memmove still copies correctly when the source and destination overlap.
    std::memmove(dest, src, (length + 1) * sizeof(WCHAR));
    return 0;
}

int wcscat_s(WCHAR* dest, std::size_t size, const WCHAR* src)
{
    if (!dest || size == 0)
        return WIN_EINVAL;
    std::size_t used = 0;
    // If no terminator lies within size, used reaches size, and the call empties dest and answers
    // WIN_EINVAL.
    while (used < size && dest[used])
        ++used;
    if (used == size || !src)
    {
        dest[0] = 0;
        return WIN_EINVAL;
    }
    const std::size_t length = Utf16Length(src);
    // The room left (size - used) must hold src and its terminator: size 8 holding "abc" leaves 5,
    // so a 4-unit src fits and a 5-unit one fails.
    if (length >= size - used)
    {
        dest[0] = 0;
        return WIN_ERANGE;
    }
    std::memmove(dest + used, src, (length + 1) * sizeof(WCHAR));
    return 0;
}

WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, std::size_t count)
{
    std::size_t i = 0;
    // Copies up to count units and pads the rest with zeros. No terminator is written when src has
    // count units or more.
    for (; i < count && src[i]; ++i)
        dest[i] = src[i];
    for (; i < count; ++i)
        dest[i] = 0;
    return dest;
}

const WCHAR* wcschr(const WCHAR* text, WCHAR unit)
{
    if (!text)
        return nullptr;
    for (;; ++text)
    {
        // The unit is tested before the terminator, so searching for 0 returns a pointer to the
        // terminator.
        if (*text == unit)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

WCHAR* wcschr(WCHAR* text, WCHAR unit)
{
    return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(text), unit));
}

const WCHAR* wcsrchr(const WCHAR* text, WCHAR unit)
{
    if (!text)
        return nullptr;
    const WCHAR* found = nullptr;
    for (;; ++text)
    {
        // The last match wins; searching for 0 again finds the terminator.
        if (*text == unit)
            found = text;
        if (*text == 0)
            return found;
    }
}

WCHAR* wcsrchr(WCHAR* text, WCHAR unit)
{
    return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(text), unit));
}

const WCHAR* wcsstr(const WCHAR* text, const WCHAR* needle)
{
    if (!text || !needle)
        return nullptr;
    const std::u16string_view haystack(text, Utf16Length(text));
    // An empty needle matches at 0 and returns text itself.
    const std::size_t at = haystack.find(std::u16string_view(needle, Utf16Length(needle)));
    return at == std::u16string_view::npos ? nullptr : text + at;
}

WCHAR* wcsstr(WCHAR* text, const WCHAR* needle)
{
    return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(text), needle));
}

// ---- Case mapping ------------------------------------------------------------------------------------

WCHAR towlower(WCHAR unit)
{
    const unsigned u = unit;
    const auto is = [u](unsigned first, unsigned last) { return u >= first && u <= last; };
    int delta = 0;
    // The first matching case wins, and units outside every case come back unchanged. The
    // multiplication sign 0xD7 is excluded from the Latin-1 block. In the paired blocks the
    // capital is the even or the odd unit, so 0x100 becomes 0x101 and 0x139 becomes 0x13A. Offsets
    // that are not 1 shift whole ranges: 0x388 plus 37 is 0x3AD, and 0x400 plus 80 is 0x450.
    if (is('A', 'Z') || (is(0xC0, 0xDE) && u != 0xD7))
        delta = 32;
    else if (u == 0x130)
        return u'i';
    else if (u == 0x178)
        return 0xFF;
    else if ((is(0x100, 0x12F) || is(0x132, 0x137) || is(0x14A, 0x177)) && u % 2 == 0)
        delta = 1;
    else if ((is(0x139, 0x148) || is(0x179, 0x17E)) && u % 2 == 1)
        delta = 1;
    else if (u == 0x386)
        return 0x3AC;
    else if (is(0x388, 0x38A))
        delta = 37;
    else if (u == 0x38C)
        return 0x3CC;
    else if (is(0x38E, 0x38F))
        delta = 63;
    else if (is(0x391, 0x3A1) || is(0x3A3, 0x3AB))
        delta = 32;
    else if (is(0x400, 0x40F))
        delta = 80;
    else if (is(0x410, 0x42F))
        delta = 32;
    else if ((is(0x460, 0x481) || is(0x48A, 0x4BF) || is(0x4D0, 0x52F)) && u % 2 == 0)
        delta = 1;
    else if (u == 0x4C0)
        return 0x4CF;
    else if (is(0x4C1, 0x4CE) && u % 2 == 1)
        delta = 1;
    return static_cast<WCHAR>(u + delta);
}

WCHAR towupper(WCHAR unit)
{
    const unsigned u = unit;
    const auto is = [u](unsigned first, unsigned last) { return u >= first && u <= last; };
    int delta = 0;
    // This mirrors towlower, subtracting the same deltas. The division sign 0xF7 is skipped, 0xFF
    // goes to 0x178, and final sigma 0x3C2 has no case of its own, so it maps straight to 0x3A3.
    if (is('a', 'z') || (is(0xE0, 0xFE) && u != 0xF7))
        delta = 32;
    else if (u == 0xFF)
        return 0x178;
    else if (u == 0x131)
        return u'I';
    else if ((is(0x101, 0x12F) || is(0x133, 0x137) || is(0x14B, 0x177)) && u % 2 == 1)
        delta = 1;
    else if ((is(0x13A, 0x148) || is(0x17A, 0x17E)) && u % 2 == 0)
        delta = 1;
    else if (u == 0x3AC)
        return 0x386;
    else if (is(0x3AD, 0x3AF))
        delta = 37;
    else if (u == 0x3C2)
        return 0x3A3;
    else if (u == 0x3CC)
        return 0x38C;
    else if (is(0x3CD, 0x3CE))
        delta = 63;
    else if (is(0x3B1, 0x3C1) || is(0x3C3, 0x3CB))
        delta = 32;
    else if (is(0x450, 0x45F))
        delta = 80;
    else if (is(0x430, 0x44F))
        delta = 32;
    else if ((is(0x461, 0x481) || is(0x48B, 0x4BF) || is(0x4D1, 0x52F)) && u % 2 == 1)
        delta = 1;
    else if (u == 0x4CF)
        return 0x4C0;
    else if (is(0x4C2, 0x4CE) && u % 2 == 0)
        delta = 1;
    return static_cast<WCHAR>(u - delta);
}

// ---- Text to number ----------------------------------------------------------------------------------

int _wtoi(const WCHAR* text)
{
    if (!text)
        return 0;
    while (IsBlankUnit(*text))
        ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-')
        negative = *text++ == u'-';
    long long value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text)
    {
        value = value * 10 + (*text - u'0');
        // Saturating at INT_MAX + 1 keeps value * 10 + 9 well within long long. It also lets
        // "-2147483648" give INT_MIN, while "-99999999999" clamps to INT_MIN and "99999999999" to
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated; further digits change nothing
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double _wtof(const WCHAR* text)
{
    double value = 0.0;
    // A null text or one that swscanf cannot read as a number answers 0.0.
    if (text && swscanf(text, u"%lf", &value) != 1)
        value = 0.0;
    return value;
}

// ---- rand --------------------------------------------------------------------------------------------

namespace
{
// The state is per thread, so each thread starts from 1 and repeats the same sequence until it
// seeds.
thread_local std::uint32_t g_randState = 1;
}

int WinRand()
{
    // A linear congruential step on 32 bits, which wraps modulo 2^32. The answer is bits 16 to 30,
    // in the range 0 to 32767.
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

void WinSrand(unsigned seed)
{
    // Seeding changes only the calling thread's sequence.
    g_randState = seed;
}
