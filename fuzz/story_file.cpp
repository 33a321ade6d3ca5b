// Fuzz target: the story book's tag scanner, fed arbitrary UTF-16LE text, then paged through from
// the first page to the last unlocked one and back with every page query asked on the way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/Book.h"
#include "fuzz/FuzzScratch.h"

namespace
{

using fuzz::Check;

int Length(const WCHAR* text)
{
    return static_cast<int>(std::char_traits<char16_t>::length(text));
}

// Asks every query of the current page; the texts cannot be longer than the story.
void QueryPage(const CGBook& book, int nUnits)
{
    const WCHAR* title = book.GetPageTitle();
    Check(!title || Length(title) <= nUnits);
    book.GetPageImage();
    Check(book.GetPageNumber() >= 0);
    for (int i = 0; i < book.GetTextCount(); ++i)
    {
        const WCHAR* text = book.GetText(i);
        Check(text && Length(text) <= nUnits);
        book.GetTextControlID(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The story's UTF-16 text as it stands in a file, zero-terminated as the loader leaves it.
    const int nUnits = static_cast<int>(size / 2);
    std::vector<WCHAR> units(static_cast<std::size_t>(nUnits) + 2, 0);
    if (nUnits > 0)
        std::memcpy(units.data(), data, static_cast<std::size_t>(nUnits) * sizeof(WCHAR));

    CGBook* book = new CGBook;
    book->Parse(units.data(), nUnits);
    const int nChapters = book->GetChapterCount();
    book->GetImageCount();

    // The pages are numbered over the whole book in file order.
    int nPages = 0;
    for (int c = 0; c < nChapters; ++c)
    {
        const CGBookChapter* chapter = book->GetChapter(c);
        for (int p = 0; p < chapter->m_arrPages.GetCount(); ++p)
            Check(chapter->m_arrPages.GetAt(p)->m_nPageNumber == nPages++);
    }

    // Forward through the unlocked chapters from the start, then all the way back.
    CGBookMark mark;
    mark.m_nChapters = nChapters;
    mark.m_nChapter = 0;
    mark.m_nPage = 0;
    book->SetBookMark(mark);
    int nSteps = 0;
    for (; book->CanGoForward(); ++nSteps)
    {
        QueryPage(*book, nUnits);
        book->NextPage();
        Check(nSteps <= nPages + nChapters); // a chapter without pages costs a step too
    }
    QueryPage(*book, nUnits);
    for (nSteps = 0; book->CanGoBack(); ++nSteps)
    {
        book->PrevPage();
        QueryPage(*book, nUnits);
        Check(nSteps <= nPages + nChapters);
    }
    book->Release();
    return 0;
}
