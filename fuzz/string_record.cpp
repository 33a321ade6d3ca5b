// Fuzzes the string record reader: the input is a file of consecutive string records, read until a
// record fails. Each text read then goes through the string's editing and parsing operations and the
// wide formatter and scanner, and is written back and read again.

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "core/GString.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinText.h"

using namespace GE20;
using fuzz::Check;
using fuzz::WriteWhole;

namespace
{
// The invariants every operation must keep.
void CheckShape(const CGString& s)
{
    if (!s.GetBuffer())
    {
        Check(s.GetLength() == 0 && s.GetCapacity() == 0);
        return;
    }
    Check(s.GetLength() >= 0 && s.GetLength() < s.GetCapacity());
    Check(s.GetBuffer()[s.GetLength()] == 0);
}

void Exercise(const CGString& text)
{
    CGString s(text);
    CheckShape(s);
    s.GetHash();
    s.ToInt();
    s.ToFloat(0.0f);
    s.Compare(text.GetText());
    s.FindBackslash();
    s.ReverseFind(u'.');

    // The text as input to the scanner and as an argument of the formatter.
    int i = 0;
    unsigned u = 0;
    double d = 0.0;
    WCHAR word[512];
    swscanf(s.GetText(), u"%i %x %lf", &i, &u, &d);
    if (s.GetLength() < 512)
        swscanf(s.GetText(), u"%s", word);
    WCHAR line[256];
    Check(swprintf_s(line, 256, u"[%s] %d %.3f %-20.5s", s.GetText(), i, d, s.GetText()) < 256);

    CGString edited(text);
    edited.Trim();
    CheckShape(edited);
    edited.AssignRange(s.GetText(), s.GetLength() / 3, s.GetLength() / 2);
    CheckShape(edited);
    edited.AssignLeft(s.GetText(), s.GetLength() / 2 + 1);
    edited.Truncate(s.GetLength() / 4);
    edited.RemoveLast();
    CheckShape(edited);
    edited.Append(s.GetText());
    edited.AppendAnsi(Utf16ToUtf8(s.GetText()).c_str());
    edited.AppendFloat(d, 32);
    CheckShape(edited);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFiles scratch("string");
    const std::string& inputPath = scratch.input;
    const std::string& outputPath = scratch.output;
    if (!WriteWhole(inputPath, data, size))
        return 0;

    CGFile in;
    if (!in.Open(Utf8ToUtf16(inputPath).c_str(), GENERIC_READ))
        return 0;
    // The output file is emptied and rewritten in place (Create would flush a replacement to disk on
    // every run).
    if (!WriteWhole(outputPath, data, 0))
        return 0;
    CGFile out;
    if (!out.Open(Utf8ToUtf16(outputPath).c_str(), GENERIC_WRITE))
        return 0;
    CGStringArray texts;
    for (;;)
    {
        CGString s;
        if (!s.Read(in))
            break;
        CheckShape(s);
        Exercise(s);
        texts.AppendString(s.GetText());
        s.Write(out);
    }
    out.Close();

    // What was written reads back as the same texts.
    CGFile again;
    if (!again.Open(Utf8ToUtf16(outputPath).c_str(), GENERIC_READ))
        return 0;
    for (const CGString* text : texts)
    {
        CGString s;
        Check(s.Read(again));
        Check(s.Compare(text->GetText()) == 0 && s.GetLength() == text->GetLength());
    }
    CGString end;
    Check(!end.Read(again));
    return 0;
}
