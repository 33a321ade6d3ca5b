// The wide scanf of the runtime over a text: swscanf and vswscanf.

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Utf16.h"
#include "platform/WinText.h"

namespace
{
bool IsBlank(WCHAR unit)
{
    // Space, plus units 9 to 13: tab, LF, VT, FF and CR.
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

int DigitValue(WCHAR unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    // 99 exceeds every base, so the digit loops stop at any unit that is not a digit.
    return 99;
}

// The units of one field: at most `width` units of the text from the current position.
class Field
{
public:
    // substr clamps a width of npos, or one past the end, to the rest of the text. Scan builds a
    // field only when at is inside the text.
    Field(std::u16string_view text, std::size_t at, std::size_t width)
        : m_text(text.substr(at, width)), m_position(0)
    {
    }
    WCHAR Peek(std::size_t ahead = 0) const
    {
        // Past the field's end Peek answers 0, which every reader treats as a stop unit; this is
        // how the width limit takes effect.
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : 0;
    }
    void Skip(std::size_t n = 1) { m_position += n; }
    std::size_t Used() const { return m_position; }
    void Rewind(std::size_t position) { m_position = position; }
    // Consumes the word (ASCII letters, any case) when it comes next.
    bool Take(const char* word)
    {
        const std::size_t length = std::strlen(word);
        for (std::size_t i = 0; i < length; ++i)
            if ((Peek(i) | 0x20) != word[i])
                return false;
        Skip(length);
        return true;
    }

private:
    std::u16string_view m_text;
    std::size_t m_position;
};

// Reads an integer in the base (0: decimal, 0x hexadecimal or leading-0 octal); false when the field
// starts with no digit. The value wraps modulo 2^64.
bool ReadInteger(Field& field, unsigned base, std::uint64_t& value)
{
    bool negative = false;
    if (field.Peek() == u'+' || field.Peek() == u'-')
    {
        negative = field.Peek() == u'-';
        field.Skip();
    }
    // The prefix counts only when a hexadecimal digit follows. "0x" alone or "0xg" reads just the
    // 0 and leaves the x unread.
    const bool hexPrefix =
        field.Peek() == u'0' && (field.Peek(1) | 0x20) == u'x' && DigitValue(field.Peek(2)) < 16;
    if ((base == 0 || base == 16) && hexPrefix)
    {
        base = 16;
        field.Skip(2);
    }
    else if (base == 0)
    {
        // In the octal case the leading 0 is itself read as a digit, so "0" gives 0 with one
        // digit.
        base = field.Peek() == u'0' ? 8 : 10;
    }
    value = 0;
    std::size_t digits = 0;
    for (unsigned d; (d = static_cast<unsigned>(DigitValue(field.Peek()))) < base; ++digits)
    {
        // For example, %i of "0x1A" switches to base 16 and reads 1 then 10, giving 26. %i of
        // "017" reads octal, giving 15.
        value = value * base + d;
        field.Skip();
    }
    if (negative)
        value = 0 - value;
    return digits > 0;
}

// Reads a decimal floating-point number, inf, infinity or nan; false when none starts the field.
bool ReadFloat(Field& field, double& value)
{
    std::string text;
    bool negative = false;
    if (field.Peek() == u'+' || field.Peek() == u'-')
    {
        negative = field.Peek() == u'-';
        field.Skip();
    }
    if (field.Take("inf"))
    {
        // The rest of "infinity" is optional and all-or-nothing. For "infin", only "inf" is
        // consumed because Take("inity") fails and consumes nothing.
        field.Take("inity");
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (field.Take("nan"))
    {
        value = negative ? -NAN : NAN;
        return true;
    }
    // digits counts integer and fraction digits together: ".5" is a number, while "." alone or a
    // bare sign is not.
    std::size_t digits = 0;
    const auto takeDigits = [&]
    {
        for (; field.Peek() >= u'0' && field.Peek() <= u'9'; field.Skip(), ++digits)
            text += static_cast<char>(field.Peek());
    };
    takeDigits();
    if (field.Peek() == u'.')
    {
        text += '.';
        field.Skip();
        takeDigits();
    }
    if (digits == 0)
        return false;
    // For example, "1e" gives 1 and leaves the e unread, while "1e+5" gives 100000.
    if ((field.Peek() | 0x20) == u'e')
    {
        // The exponent counts only when it has digits; otherwise the number ends before the e.
        const std::size_t mark = field.Used();
        const std::size_t textMark = text.size();
        text += 'e';
        field.Skip();
        if (field.Peek() == u'+' || field.Peek() == u'-')
        {
            text += static_cast<char>(field.Peek());
            field.Skip();
        }
        const std::size_t before = digits;
        takeDigits();
        if (digits == before)
        {
            field.Rewind(mark);
            text.resize(textMark);
        }
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value unchanged when out of range; strtod on the same text supplies the
    // infinity or underflowed result instead.
    if (result.ec == std::errc::result_out_of_range)
        value = std::strtod(text.c_str(), nullptr); // HUGE_VAL or the underflowed value
    if (negative)
        value = -value;
    return true;
}

enum class Size
{
    Default,
    Char,
    Short,
    Long, // l: 32-bit integers, double for floating point
    LongLong,
    Pointer,
    SizeT,
    IntMax,
    LongDouble
};

void StoreInteger(void* target, Size size, std::uint64_t value)
{
    // Exactly the target width is written and the low bits of value kept. This gives the wrap
    // modulo 2^32 for the default size and 2^64 for the wide ones.
    switch (size)
    {
    case Size::Char:
    {
        const auto v = static_cast<std::uint8_t>(value);
        std::memcpy(target, &v, sizeof v);
        break;
    }
    case Size::Short:
    {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(target, &v, sizeof v);
        break;
    }
    case Size::LongLong:
    case Size::Pointer:
    case Size::SizeT:
    case Size::IntMax:
        std::memcpy(target, &value, sizeof value);
        break;
    // Default and Long both store 32 bits.
    default:
    {
        const auto v = static_cast<std::uint32_t>(value);
        std::memcpy(target, &v, sizeof v);
        break;
    }
    }
}

int Scan(std::u16string_view text, const WCHAR* f, va_list& args)
{
    std::size_t at = 0;
    int assigned = 0;
    // converted counts suppressed conversions too. It decides whether running out of text answers
    // EOF or the assignments made so far.
    bool converted = false;
    // The text ran out: EOF when no conversion has completed yet.
    const auto ranOut = [&] { return converted ? assigned : -1; };
    const auto skipBlanks = [&]
    {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };

    while (*f)
    {
        // A run of blanks in the format matches any run of blanks in the text, including none.
        if (IsBlank(*f))
        {
            while (IsBlank(*f))
                ++f;
            skipBlanks();
            continue;
        }
        // This handles a literal unit or %%. Before a %% the text's leading blanks are skipped,
        // and then the percent sign must match.
        if (*f != u'%' || f[1] == u'%')
        {
            if (*f == u'%')
            {
                ++f;
                skipBlanks();
            }
            if (at >= text.size())
                return ranOut();
            if (text[at] != *f)
                return assigned;
            ++at;
            ++f;
            continue;
        }
        ++f;
        const bool suppress = *f == u'*';
        if (suppress)
            ++f;
        std::size_t width = 0;
        for (; *f >= u'0' && *f <= u'9'; ++f)
            width = width > 0xFFFFFF ? width : width * 10 + static_cast<std::size_t>(*f - u'0');

        Size size = Size::Default;
        if (f[0] == u'h' && f[1] == u'h')
            size = Size::Char, f += 2;
        else if (f[0] == u'h')
            size = Size::Short, ++f;
        else if (f[0] == u'l' && f[1] == u'l')
            size = Size::LongLong, f += 2;
        else if (f[0] == u'l')
            size = Size::Long, ++f;
        else if (f[0] == u'L')
            size = Size::LongDouble, ++f;
        else if (f[0] == u'I' && f[1] == u'6' && f[2] == u'4')
            size = Size::LongLong, f += 3;
        else if (f[0] == u'I' && f[1] == u'3' && f[2] == u'2')
            size = Size::Long, f += 3;
        else if (f[0] == u'I' || f[0] == u't')
            size = Size::Pointer, ++f;
        else if (f[0] == u'z')
            size = Size::SizeT, ++f;
        else if (f[0] == u'j')
            size = Size::IntMax, ++f;

        const WCHAR conversion = *f;
        if (conversion == 0)
            return assigned;
        ++f;

        // %n skips no blanks and counts neither as assigned nor as converted. It stores at, the
        // units consumed so far.
        if (conversion == u'n')
        {
            if (!suppress)
                StoreInteger(va_arg(args, void*), size, at);
            continue;
        }
        if (conversion == u'c')
        {
            const std::size_t count = width == 0 ? 1 : width;
            // %c needs all count units present and copies them with no terminator.
            if (at + count > text.size())
                return ranOut();
            if (!suppress)
            {
                std::memcpy(va_arg(args, void*), text.data() + at, count * sizeof(WCHAR));
                ++assigned;
            }
            at += count;
            converted = true;
            continue;
        }

        skipBlanks();
        if (at >= text.size())
            return ranOut();
        // A width of 0 means the field may extend to the end of the text.
        Field field(text, at, width == 0 ? std::u16string_view::npos : width);

        switch (conversion)
        {
        case u's':
        {
            // The field is never empty here, since blanks were skipped and at is inside the text.
            // The target must hold Used() + 1 units.
            while (field.Peek() != 0 && !IsBlank(field.Peek()))
                field.Skip();
            if (!suppress)
            {
                WCHAR* target = static_cast<WCHAR*>(va_arg(args, void*));
                std::memcpy(target, text.data() + at, field.Used() * sizeof(WCHAR));
                target[field.Used()] = 0;
            }
            break;
        }
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X':
        {
            const unsigned base = conversion == u'i'                         ? 0
                                  : conversion == u'o'                       ? 8
                                  : conversion == u'x' || conversion == u'X' ? 16
                                                                             : 10;
            std::uint64_t value = 0;
            // A field with no number stops the scan; the text position is not advanced past it.
            if (!ReadInteger(field, base, value))
                return assigned;
            if (!suppress)
                StoreInteger(va_arg(args, void*), size, value);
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
        {
            double value = 0.0;
            if (!ReadFloat(field, value))
                return assigned;
            if (!suppress)
            {
                void* target = va_arg(args, void*);
                // Only l or L store a double; otherwise a float is stored.
                if (size == Size::Long || size == Size::LongDouble)
                {
                    std::memcpy(target, &value, sizeof value);
                }
                else
                {
                    const float single = static_cast<float>(value);
                    std::memcpy(target, &single, sizeof single);
                }
            }
            break;
        }
        default:
            return assigned; // unknown conversion
        }
        // Only the units the field used are consumed. For example, "%2d%d" on "1234" stores 12 and
        // then 34.
        at += field.Used();
        converted = true;
        if (!suppress)
            ++assigned;
    }
    return assigned;
}
} // namespace

int vswscanf(const WCHAR* text, const WCHAR* format, va_list args)
{
    // Null arguments answer -1 without touching any target.
    if (!text || !format)
        return -1;
    va_list copy;
    va_copy(copy, args);
    // The text's length is measured once up front, so scanning stops at its terminator through the
    // view's size.
    const int result = Scan(std::u16string_view(text, Utf16Length(text)), format, copy);
    va_end(copy);
    return result;
}

int swscanf(const WCHAR* text, const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vswscanf(text, format, args);
    va_end(args);
    return result;
}
