// Fuzz target: the key=value table reader, fed arbitrary UTF-16LE text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/StrLocTable.h"

using namespace GE20;

namespace
{

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int Length(const WCHAR* text)
{
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is the table's UTF-16 text as it stands in a file (an odd last byte is not text).
    std::vector<WCHAR> units(size / 2 + 2, 0);
    if (size >= 2)
        std::memcpy(units.data(), data, size / 2 * 2);

    CStrLocTable* table = new CStrLocTable;
    table->ReadUnits(units.data(), static_cast<int>(size / 2));

    // What the scan promises about every stored entry.
    const WCHAR* previous = nullptr;
    for (int i = 0; i < table->GetCount(); ++i)
    {
        const WCHAR* key = table->GetKeyAt(i);
        const WCHAR* value = table->GetValueAt(i);
        Check(key && value);
        const int keyLength = Length(key);
        const int valueLength = Length(value);
        Check(keyLength >= 1 && keyLength < GE_STRLOC_MAX_UNITS);
        Check(valueLength < GE_STRLOC_MAX_UNITS);
        for (int k = 0; k < keyLength; ++k)
            Check(key[k] != u'=');
        for (int k = 0; k < valueLength; ++k)
            Check(value[k] != u'\n');
        Check(key[0] != u' ' && key[0] != u'\t' && key[0] != u'\r' && key[0] != u'\n');
        if (previous)
        {
            CGString a;
            a.Assign(previous);
            Check(a.Compare(key) < 0);
        }
        previous = key;
        Check(table->GetString(key) == value);
        if (i < 4)
        {
            int number = 0;
            table->TryGetInt(key, &number);
            table->GetFloat(key, 0.0f);
        }
    }
    table->Release();
    return 0;
}
