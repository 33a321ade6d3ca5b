#pragma once
// Bytes of records as the engine writes them, for seeds made by changing a field of a record the engine
// wrote: a 32-bit word, a string record, and where a word of known value lies.

#include <cstddef>
#include <cstdint>
#include <string>

namespace GE20
{
class CGString;
}

namespace fuzzseeds
{

constexpr std::size_t WORD_BYTES = 4;

// The value's four bytes, low first.
std::string Word(std::uint32_t value);
// The string's record: its unit count and its units.
std::string StringRecord(const GE20::CGString& text);
// A float's four bytes.
std::string FloatWord(float value);

// The offset of the word of that value followed by nWordsAfter words that end the record; npos when
// the record does not end so.
std::size_t WordBeforeEnd(const std::string& record, std::size_t nWordsAfter, std::int32_t nValue);
// The offset of the first word of that value right after the given bytes; npos when there is none.
std::size_t WordAfter(const std::string& record, const std::string& before, std::int32_t nValue);
// The offset of the last word of that value right before the given bytes; npos when there is none.
std::size_t WordBefore(const std::string& record, std::int32_t nValue, const std::string& after);

} // namespace fuzzseeds
