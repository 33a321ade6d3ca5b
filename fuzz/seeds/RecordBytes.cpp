/*
 * Writes the engine's record bytes and finds words of known value in a written record. Word copies
 * the value's bytes in host order with memcpy.
 */
#include "fuzz/seeds/RecordBytes.h"

#include <cstring>

#include "core/GString.h"
#include "fuzz/seeds/SeedFolder.h"

namespace fuzzseeds
{

std::string Word(std::uint32_t value)
{
    std::string bytes(WORD_BYTES, '\0');
    std::memcpy(bytes.data(), &value, WORD_BYTES);
    return bytes;
}

std::string StringRecord(const GE20::CGString& text)
{
    const std::u16string units(text.GetText());
    // A string record is its unit count as a word, followed by its UTF-16LE units.
    return Word(static_cast<std::uint32_t>(units.size())) + Utf16LE(units);
}

std::string FloatWord(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, WORD_BYTES);
    return Word(bits);
}

std::size_t WordBeforeEnd(const std::string& record, std::size_t nWordsAfter, std::int32_t nValue)
{
    // The word and the nWordsAfter words after it fill the tail. For example, nWordsAfter 5 gives
    // a 24-byte tail, so the value must start 24 bytes before the end.
    const std::size_t nTail = (nWordsAfter + 1) * WORD_BYTES;
    if (record.size() < nTail ||
        record.compare(record.size() - nTail, WORD_BYTES, Word(static_cast<std::uint32_t>(nValue))) != 0)
        return std::string::npos;
    return record.size() - nTail;
}

std::size_t WordAfter(const std::string& record, const std::string& before, std::int32_t nValue)
{
    const std::size_t nAt = record.find(before + Word(static_cast<std::uint32_t>(nValue)));
    // Offset moved past the leading bytes so it points at the word itself.
    return nAt == std::string::npos ? nAt : nAt + before.size();
}

std::size_t WordBefore(const std::string& record, std::int32_t nValue, const std::string& after)
{
    // rfind takes the last match, and the match already starts at the word.
    return record.rfind(Word(static_cast<std::uint32_t>(nValue)) + after);
}

} // namespace fuzzseeds
