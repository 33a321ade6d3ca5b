// The wide printf of the runtime: vswprintf_s, swprintf_s and _vscwprintf.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Utf16.h"
#include "platform/WinText.h"

namespace
{
// Collects the formatted units: stores what fits in the room it has and counts everything.
class Output
{
public:
    // room is how many units may be stored. vswprintf_s passes count - 1 so the terminator always
    // has a slot. _vscwprintf passes a null buffer with room 0, so nothing is stored and only the
    // count grows.
    Output(WCHAR* buffer, std::size_t room) : m_buffer(buffer), m_room(room) {}

    void Put(WCHAR unit)
    {
        // Units past the room are counted but dropped. Total can therefore exceed the room and
        // gives the full length, which vswprintf_s compares with count - 1 to detect a cut.
        if (m_total < m_room)
            m_buffer[m_total] = unit;
        ++m_total;
    }
    void Repeat(WCHAR unit, long long count)
    {
        // A count of zero or below emits nothing, so callers pass computed padding without
        // checking its sign.
        for (; count > 0; --count)
            Put(unit);
    }
    void PutAscii(const char* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            Put(static_cast<WCHAR>(static_cast<unsigned char>(text[i])));
    }
    std::size_t Total() const { return m_total; }

private:
    WCHAR* m_buffer;
    std::size_t m_room;
    std::size_t m_total = 0;
};

enum class Size
{
    Default,
    Char,     // hh
    Short,    // h
    Long,     // l: 32 bits, as the runtime's long
    LongLong, // ll, I64
    Int32,    // I32
    Pointer,  // I, t
    SizeT,    // z
    IntMax,   // j
    LongDouble
};

struct Spec
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    long long width = 0;
    long long precision = -1; // -1: none
    Size size = Size::Default;
};

// Reads a decimal number of a width or precision; false when it overflows an int.
bool ReadNumber(const WCHAR*& f, long long& value)
{
    value = 0;
    while (*f >= u'0' && *f <= u'9')
    {
        // The check follows each digit, so value stays below INT_MAX * 10 + 10 and fits a long
        // long. "2147483648" fails on its last digit.
        value = value * 10 + (*f++ - u'0');
        if (value > INT_MAX)
            return false;
    }
    return true;
}

// Pads a field of `length` units to the width, calling body to emit the field.
template <typename Body> void Field(Output& out, const Spec& spec, long long length, Body body)
{
    const long long pad = spec.width > length ? spec.width - length : 0;
    // Zero padding goes in front of the whole body, so a field that carries a sign must not reach
    // here with spec.zero set. FormatFloat clears it and FormatInteger pads by itself.
    if (!spec.left)
        out.Repeat(spec.zero ? u'0' : u' ', pad);
    body();
    if (spec.left)
        out.Repeat(u' ', pad);
}

void FormatInteger(Output& out, Spec spec, std::uint64_t magnitude, bool negative, bool isSigned,
                   unsigned base, bool upper)
{
    char digits[72];
    int count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Digits come out least significant first and are emitted in reverse below. A magnitude of 0
    // yields no digits: the default precision 1 then prints a single zero, while precision 0
    // prints nothing for it.
    for (std::uint64_t v = magnitude; v != 0; v /= base)
        digits[count++] = set[v % base];
    long long precision = spec.precision < 0 ? 1 : spec.precision;
    if (spec.alternate && base == 8 && precision <= count)
        precision = count + 1; // the first digit must be a zero
    const long long zeros = precision > count ? precision - count : 0;

    char prefix[3] = {};
    int prefixLength = 0;
    if (isSigned && negative)
        prefix[prefixLength++] = '-';
    else if (isSigned && spec.plus)
        prefix[prefixLength++] = '+';
    else if (isSigned && spec.space)
        prefix[prefixLength++] = ' ';
    // As in C, the 0x prefix is added only for a non-zero value.
    if (spec.alternate && base == 16 && magnitude != 0)
    {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }

    const long long length = prefixLength + zeros + count;
    const long long pad = spec.width > length ? spec.width - length : 0;
    // The 0 flag is dropped when a precision is given or the field is left-justified; spaces pad
    // instead. For example, %05d of -42 has length 3 and pad 2, giving "-", "00", "42", so
    // "-0042".
    const bool zeroPad = spec.zero && !spec.left && spec.precision < 0;
    if (!spec.left && !zeroPad)
        out.Repeat(u' ', pad);
    out.PutAscii(prefix, static_cast<std::size_t>(prefixLength));
    if (zeroPad)
        out.Repeat(u'0', pad);
    // Precision zeros sit between the prefix (or the zero padding) and the digits.
    out.Repeat(u'0', zeros);
    while (count > 0)
        out.Put(static_cast<WCHAR>(digits[--count]));
    if (spec.left)
        out.Repeat(u' ', pad);
}

void FormatFloat(Output& out, const Spec& spec, double value, char conversion)
{
    // The C library formats the number; width and padding are applied here.
    char format[16];
    int n = 0;
    format[n++] = '%';
    if (spec.plus)
        format[n++] = '+';
    if (spec.space)
        format[n++] = ' ';
    if (spec.alternate)
        format[n++] = '#';
    format[n++] = '.';
    format[n++] = '*';
    format[n++] = conversion;
    format[n] = 0;
    // A negative precision is treated by snprintf as omitted, so %a without a precision prints the
    // exact hexadecimal form, while the other conversions default to 6.
    const int precision = spec.precision < 0 ? (conversion == 'a' || conversion == 'A' ? -1 : 6)
                                             : static_cast<int>(spec.precision);
    // The first call only measures. A length of 0 or below (an encoding error) emits nothing for
    // this conversion.
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    if (length <= 0)
        return;
    // One extra byte holds the terminator snprintf writes; the string is trimmed back to length
    // afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(length));

    const long long pad = spec.width > length ? spec.width - length : 0;
    const bool finite = std::isfinite(value);
    // Only finite values get zeros; inf and nan are padded with spaces. For example, %08.2f of
    // -3.5 gives text "-3.50" (length 5, pad 3), emitted as "-0003.50".
    if (spec.zero && !spec.left && finite && pad > 0)
    {
        // Zeros go after the sign and, for hexadecimal floats, after the 0x.
        std::size_t head = (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
        // For %a the zeros also go after the "0x", so head covers the sign plus those two
        // characters.
        if ((conversion == 'a' || conversion == 'A') && text.size() >= head + 2)
            head += 2;
        out.PutAscii(text.data(), head);
        out.Repeat(u'0', pad);
        out.PutAscii(text.data() + head, text.size() - head);
        return;
    }
    // Only left and width are passed on, so Field pads with spaces; snprintf has already applied
    // the sign and # flags.
    Field(out, Spec{spec.left, false, false, false, false, spec.width}, length,
          [&] { out.PutAscii(text.data(), text.size()); });
}

void FormatText(Output& out, const Spec& spec, std::u16string_view text)
{
    // The precision counts UTF-16 units, the same measure the width uses.
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size())
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
    Field(out, spec, static_cast<long long>(text.size()),
          [&]
          {
              for (WCHAR unit : text)
                  out.Put(unit);
          });
}

// Signed and unsigned integer arguments by size prefix.
std::int64_t SignedArgument(Size size, va_list& args)
{
    switch (size)
    {
    // Arguments narrower than int arrive promoted to int, so they are read as int and then
    // truncated. For example, %hhd of 300 prints 44.
    case Size::Char:
        return static_cast<signed char>(va_arg(args, int));
    case Size::Short:
        return static_cast<short>(va_arg(args, int));
    case Size::LongLong:
        return va_arg(args, long long);
    case Size::Pointer:
        return va_arg(args, std::ptrdiff_t);
    case Size::SizeT:
        return static_cast<std::int64_t>(va_arg(args, std::size_t));
    case Size::IntMax:
        return va_arg(args, std::intmax_t);
    // Default, Long, Int32 and LongDouble all read a 32-bit int, matching the runtime's 32-bit
    // long.
    default:
        return va_arg(args, int);
    }
}

std::uint64_t UnsignedArgument(Size size, va_list& args)
{
    switch (size)
    {
    case Size::Char:
        return static_cast<unsigned char>(va_arg(args, unsigned));
    case Size::Short:
        return static_cast<unsigned short>(va_arg(args, unsigned));
    case Size::LongLong:
        return va_arg(args, unsigned long long);
    case Size::Pointer:
    case Size::SizeT:
        return va_arg(args, std::size_t);
    case Size::IntMax:
        return va_arg(args, std::uintmax_t);
    default:
        return va_arg(args, unsigned);
    }
}

// Formats the whole text; false on a format error.
bool Format(Output& out, const WCHAR* f, va_list& args)
{
    while (*f)
    {
        if (*f != u'%')
        {
            out.Put(*f++);
            continue;
        }
        ++f;
        Spec spec;
        // Flags may come in any order and may repeat.
        for (;; ++f)
        {
            if (*f == u'-')
                spec.left = true;
            else if (*f == u'+')
                spec.plus = true;
            else if (*f == u' ')
                spec.space = true;
            else if (*f == u'0')
                spec.zero = true;
            else if (*f == u'#')
                spec.alternate = true;
            else
                break;
        }
        if (*f == u'*')
        {
            ++f;
            const int width = va_arg(args, int);
            if (width < 0)
                spec.left = true;
            // The width is widened before negation, so INT_MIN turns into a positive width without
            // overflow.
            spec.width = width < 0 ? -static_cast<long long>(width) : width;
        }
        else if (!ReadNumber(f, spec.width))
        {
            return false;
        }
        if (*f == u'.')
        {
            ++f;
            if (*f == u'*')
            {
                ++f;
                const int precision = va_arg(args, int);
                // A negative precision argument means no precision, as -1 does throughout.
                spec.precision = precision < 0 ? -1 : precision;
            }
            else if (!ReadNumber(f, spec.precision))
            {
                return false;
            }
        }

        // sizeGiven records that h, l or w was written; %C and %S use it to pick wide text only
        // when l or w was given. Plain %c and %s are wide unless h is given.
        bool wide = true; // %s and %c take UTF-16 unless a size prefix says 8-bit
        bool sizeGiven = false;
        if (f[0] == u'h' && f[1] == u'h')
            spec.size = Size::Char, f += 2;
        else if (f[0] == u'h')
            spec.size = Size::Short, wide = false, sizeGiven = true, ++f;
        else if (f[0] == u'l' && f[1] == u'l')
            spec.size = Size::LongLong, f += 2;
        else if (f[0] == u'l' || f[0] == u'w')
            spec.size = Size::Long, sizeGiven = true, ++f;
        else if (f[0] == u'L')
            spec.size = Size::LongDouble, ++f;
        else if (f[0] == u'I' && f[1] == u'6' && f[2] == u'4')
            spec.size = Size::LongLong, f += 3;
        else if (f[0] == u'I' && f[1] == u'3' && f[2] == u'2')
            spec.size = Size::Int32, f += 3;
        else if (f[0] == u'I' || f[0] == u't')
            spec.size = Size::Pointer, ++f;
        else if (f[0] == u'z')
            spec.size = Size::SizeT, ++f;
        else if (f[0] == u'j')
            spec.size = Size::IntMax, ++f;

        const WCHAR conversion = *f;
        // A format ending right after the percent sign, flags or size prefix is a format error.
        if (conversion == 0)
            return false;
        ++f;
        switch (conversion)
        {
        case u'%':
            out.Put(u'%');
            break;
        case u'd':
        case u'i':
        {
            const std::int64_t value = SignedArgument(spec.size, args);
            const std::uint64_t magnitude =
                value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            FormatInteger(out, spec, magnitude, value < 0, true, 10, false);
            break;
        }
        case u'u':
            FormatInteger(out, spec, UnsignedArgument(spec.size, args), false, false, 10, false);
            break;
        case u'o':
            FormatInteger(out, spec, UnsignedArgument(spec.size, args), false, false, 8, false);
            break;
        case u'x':
        case u'X':
            FormatInteger(out, spec, UnsignedArgument(spec.size, args), false, false, 16, conversion == u'X');
            break;
        case u'p':
        {
            const auto value = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
            Spec pointer = spec;
            // The precision forces two digits per pointer byte, with leading zeros and upper case.
            // Clearing # keeps out the 0x prefix, while width and the - flag still apply.
            pointer.precision = static_cast<long long>(sizeof(void*) * 2);
            pointer.alternate = false;
            FormatInteger(out, pointer, value, false, false, 16, true);
            break;
        }
        case u'c':
        case u'C':
        {
            // For example, %C of 0x141 keeps only the low byte and prints U+0041, while %lC prints
            // U+0141.
            const bool wideChar = conversion == u'c' ? wide : (sizeGiven && wide);
            const int value = va_arg(args, int);
            const WCHAR unit =
                wideChar ? static_cast<WCHAR>(value) : static_cast<WCHAR>(static_cast<unsigned char>(value));
            Field(out, spec, 1, [&] { out.Put(unit); });
            break;
        }
        case u's':
        case u'S':
        {
            const bool wideText = conversion == u's' ? wide : (sizeGiven && wide);
            if (wideText)
            {
                const WCHAR* text = va_arg(args, const WCHAR*);
                // A null pointer prints "(null)", which the precision can cut like any other text.
                FormatText(out, spec, text ? std::u16string_view(text, Utf16Length(text)) : u"(null)");
            }
            else
            {
                const char* text = va_arg(args, const char*);
                // The 8-bit text is converted with Utf8ToUtf16 first, so width and precision count
                // the resulting UTF-16 units, not bytes.
                FormatText(out, spec, text ? Utf8ToUtf16(text) : u"(null)");
            }
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            // Float arguments arrive promoted to double; the L prefix also reads a double here.
            FormatFloat(out, spec, va_arg(args, double), static_cast<char>(conversion));
            break;
        default:
            return false; // %n and unknown conversions
        }
    }
    return true;
}
} // namespace

int vswprintf_s(WCHAR* buffer, std::size_t count, const WCHAR* format, va_list args)
{
    // With no usable buffer nothing is written at all.
    if (!buffer || count == 0)
        return -1;
    if (!format)
    {
        buffer[0] = 0;
        return -1;
    }
    Output out(buffer, count - 1);
    va_list copy;
    // Format advances the copy through its reference, leaving the caller's va_list untouched.
    va_copy(copy, args);
    const bool ok = Format(out, format, copy);
    va_end(copy);
    // A length beyond INT_MAX cannot be returned as an int, so it is reported as an error.
    if (!ok || out.Total() > static_cast<std::size_t>(INT_MAX))
    {
        buffer[0] = 0;
        return -1;
    }
    std::size_t kept = out.Total();
    if (kept > count - 1)
    {
        // Cut: keep what fits, never the first half of a surrogate pair.
        kept = count - 1;
        // For example, with count 4 and the text "ab" followed by a surrogate pair, units "ab" and
        // the high surrogate are stored. The high surrogate is then dropped, so the result is "ab"
        // and 2.
        if (kept > 0 && buffer[kept - 1] >= 0xD800 && buffer[kept - 1] <= 0xDBFF)
            --kept;
    }
    buffer[kept] = 0;
    return static_cast<int>(kept);
}

int swprintf_s(WCHAR* buffer, std::size_t count, const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vswprintf_s(buffer, count, format, args);
    va_end(args);
    return result;
}

int _vscwprintf(const WCHAR* format, va_list args)
{
    if (!format)
        return -1;
    // Counting only: with room 0, Put never touches the null buffer.
    Output out(nullptr, 0);
    va_list copy;
    va_copy(copy, args);
    const bool ok = Format(out, format, copy);
    va_end(copy);
    if (!ok || out.Total() > static_cast<std::size_t>(INT_MAX))
        return -1;
    return static_cast<int>(out.Total());
}
