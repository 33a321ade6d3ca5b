#pragma once
// Conversions between the engine's UTF-16 text and the UTF-8 that Linux APIs take.

#include <string>
#include <string_view>

#include "platform/WinTypes.h"

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Length in units of a zero-terminated UTF-16 text; 0 for null.
std::size_t Utf16Length(const WCHAR* text);

// A zero-terminated UTF-16 text (null reads as empty) as UTF-8.
inline std::string Utf16ToUtf8(const WCHAR* text)
{
    return Utf16ToUtf8(std::u16string_view(text ? text : u"", Utf16Length(text)));
}

// 8-bit text to UTF-16: valid UTF-8 sequences are decoded; every byte that does not start a valid
// sequence stands for itself (Latin-1), so legacy 8-bit text survives unchanged.
std::u16string Utf8ToUtf16(std::string_view text);
